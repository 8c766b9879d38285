/*
 * Builds the two documentation pages as 800 x 1162 buffers over background pictures, fills them
 * from the flight's result globals, and shows a scrolled slice of either below the button strip.
 * LadeDokuHintergruende must come first. FillConfirmationPage must run before FillPhotoPage,
 * because it sets ZeitGueltig, from which GezeigteFotos picks the photos to place.
 * ZeigeBestaetigung and ZeigeFotoseite copy 570 page rows from the offset DokuVersatz gives, and
 * GibDokupufferFrei releases both pages and marks the view closed.
 */
#include "NBDoku.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "Buffer.h"
#include "Draw.h"
#include "NBAllgemeines.h"
#include "NBEndergebnis.h"
#include "NBLandschafttools.h"
#include "NBVariablen.h"
#include "NBZeichnen.h"
#include "NBgrafik.h"
#include "NBstrings.h"
#include "Paths.h"
#include "Pictures.h"

namespace nb {

// -1 while no page buffer exists; NeueSeite also returns -1 when it cannot get a buffer, and the
// Fill functions then draw nothing because selecting fails.
int Bestaetigungspuffer = -1, Fotopuffer = -1;
int Dokublatt = 0;
std::array<bool, 4> ZeitGueltig{};

namespace {

// The printed region ends at row 1131, so the last 30 rows never scroll into view.
constexpr int kSeitenhoehe = 1162;

void Eintrag(int x, int y, const std::string& text) { ZeichneText(x, y, -1, 0, 0, 0, text); }

// A white page with the JPEG background loaded over it; an empty path skips loading, and a
// background that fails to load leaves the page white with a warning on stderr.
int NeueSeite(const std::filesystem::path& hintergrund) {
  const int h = kx::kit::allocateBuffer(kBildBreite, kSeitenhoehe);
  kx::kit::Buffer* b = kx::kit::bufferByHandle(h);
  if (!b) return -1;
  kx::kit::clear(*b, kx::kit::rgb(255, 255, 255));
  if (!hintergrund.empty()) {
    const kx::kit::PictureStatus s = kx::kit::loadJpeg(*b, hintergrund);
    if (s != kx::kit::PictureStatus::Ok) {
      std::cerr << "Nachbesprechung: " << hintergrund.string() << ": " << kx::kit::pictureStatusText(s) << '\n';
    }
  }
  return h;
}

// The time text, or "  ----  " for a point not reached; the flag says which.
std::string Zeit(const std::string& text, bool& gueltig) {
  // The result file gives this text for a zero time, which marks a point not reached.
  gueltig = text != "0 :00 :00";
  return gueltig ? text : "  ----  ";
}

// Latitude first, then longitude, each nine characters wide with four decimals.
std::string Position(float breite, float laenge) { return Zahl(breite, 9, 4) + Zahl(laenge, 9, 4); }

void Zeige(int puffer, int versatz) {
  // With kMaxDokuversatz = 562, the largest offset shows page rows 562..1131, putting the last
  // printed row at the window's bottom.
  versatz = std::clamp(versatz, 0, kMaxDokuversatz);
  const kx::kit::Buffer* seite = kx::kit::bufferByHandle(puffer);
  kx::kit::Buffer* schirm = kx::kit::bufferByHandle(Bildschirmpuffer);
  if (!seite || !schirm) return;
  // The strip is repainted on every call, so the buttons keep a grey background while the page
  // scrolls below them.
  kx::kit::fillRect(*schirm, 0, 0, kBildBreite - 1, kDokuKnopfleiste - 1, kDokuLeistenfarbe);
  kx::kit::copyRect(*seite, {0, kBildBreite - 1, versatz, versatz + kBildHoehe - kDokuKnopfleiste - 1}, *schirm, 0,
                    kBildHoehe - 1);
  ZeigeBildschirm();
}

}  // namespace

void GibDokupufferFrei() {
  if (Bestaetigungspuffer >= 0) kx::kit::freeBuffer(Bestaetigungspuffer);
  if (Fotopuffer >= 0) kx::kit::freeBuffer(Fotopuffer);
  Bestaetigungspuffer = Fotopuffer = -1;
  Dokublatt = 0;
  kx::kit::selectBuffer(Bildschirmpuffer);
}

void LadeDokuHintergruende() {
  // Freeing first lets the pages be loaded again without keeping the earlier buffers.
  GibDokupufferFrei();
  Bestaetigungspuffer = NeueSeite(Pfade.Bestaetigungshintergrund);
  Fotopuffer = NeueSeite(Pfade.Fotoseitenhintergrund);
}

void SetzeKreuz(int x, int y) { ZeichneText(x, y + 7, 0, 0, 0, 0, "X"); }

double BestaetigteAufgabenlaenge() {
  if (Aufgabentyp != 5) return Aufgabenlaenge;
  if (!FlugplatzVorhanden(Zielflugplatz)) {
    std::cerr << "Nachbesprechung: goal airfield " << Zielflugplatz << " is not in the airfield file\n";
    return 0;
  }
  const FPDefinition& ziel = Flugplaetze[Zielflugplatz];
  // The reference point through degrees and back, as the start point is given.
  const double zx = LaengeZuMeterNB(MeterZuLaengeNB(ziel.X)), zy = BreiteZuMeterNB(MeterZuBreiteNB(ziel.Y));
  // Both points in metres on the same projection; the distance in metres divided by 1000 gives
  // kilometres.
  const double sx = LaengeZuMeterNB(StartlinieLaenge), sy = BreiteZuMeterNB(StartlinieBreite);
  return std::hypot(zx - sx, zy - sy) / 1000.0;
}

void FillConfirmationPage() {
  // Cleared first: for a task type of 1 or less no time is read, so every photo stays hidden.
  ZeitGueltig = {};
  if (!kx::kit::selectBuffer(Bestaetigungspuffer)) return;
  WaehleSchrift("smf14");
  Eintrag(504, 97, Zahl(Flugnummer, 5, 0));
  Eintrag(174, 153, Pilotenname);
  Eintrag(174, 182, Verein);
  Eintrag(643, 182, Datumstext);
  Eintrag(174, 210, Flugzeugname);
  Eintrag(456, 210, Flugzeugkennung);
  Eintrag(643, 210, Zahl(Wertungsfaktor, 4, 2));
  const int klasse[4][2] = {{192, 311}, {369, 311}, {538, 312}, {715, 312}};
  // Classes 5..8 map to the four class boxes, and any other class marks none; task types 2..5
  // select the four type boxes the same way.
  if (Flugzeugklasse >= 5 && Flugzeugklasse <= 8) SetzeKreuz(klasse[Flugzeugklasse - 5][0], klasse[Flugzeugklasse - 5][1]);
  const int typ[4][2] = {{160, 389}, {326, 387}, {437, 388}, {586, 387}};
  if (Aufgabentyp >= 2 && Aufgabentyp <= 5) SetzeKreuz(typ[Aufgabentyp - 2][0], typ[Aufgabentyp - 2][1]);
  Eintrag(620, 393, Zahl(BestaetigteAufgabenlaenge(), 6, 1) + " " + Einheitentexte[2]);
  Eintrag(230, 465, Startflugplatzname);

  if (Aufgabentyp > 1) {
    Eintrag(230, 495, Position(StartlinieBreite, StartlinieLaenge));
    Eintrag(618, 495, Zeit(Startzeittext, ZeitGueltig[0]));
    if (Aufgabentyp == 3 || Aufgabentyp == 4) {
      Eintrag(230, 523, Position(Wendepunkt1Breite, Wendepunkt1Laenge));
      Eintrag(618, 523, Zeit(WP1Zeittext, ZeitGueltig[1]));
    }
    if (Aufgabentyp == 4) {
      Eintrag(230, 553, Position(Wendepunkt2Breite, Wendepunkt2Laenge));
      Eintrag(618, 553, Zeit(WP2Zeittext, ZeitGueltig[2]));
    }
    // Tasks without turn points show dashes in both turn-point rows.
    if (Aufgabentyp == 2 || Aufgabentyp == 5) {
      for (int y : {523, 553}) {
        Eintrag(230, y, "  ----  ");
        Eintrag(618, y, "  ----  ");
      }
    }
    // An orientation flight still prints its start time, but only its finish time counts as valid,
    // so at most the finish photo is placed.
    if (Aufgabentyp == 5) ZeitGueltig[0] = ZeitGueltig[1] = ZeitGueltig[2] = false;
    Eintrag(250, 583, Zielflugplatzname);
    Eintrag(618, 583, Zeit(Zielzeittext, ZeitGueltig[3]));
  }

  Eintrag(205, 660, Landschaftsname);
  Eintrag(248, 688, Zahl(Thermikstaerke, 2, 0) + "/10");
  Eintrag(448, 688, Zahl(Windstaerke, 2, 0) + "/10");
  // A value other than 0 or 1 repeats the text drawn just before it.
  std::string text = Meldungstexte[StartartWinde ? 125 : StartartSchlepp ? 126 : 124];
  Eintrag(205, 719, text);
  if (Navmodell == 0 || Navmodell == 1) text = Meldungstexte[Navmodell == 0 ? 120 : 121];
  Eintrag(490, 719, text);
  if (Flugmodell == 0 || Flugmodell == 1) text = Meldungstexte[Flugmodell == 0 ? 120 : 121];
  Eintrag(657, 689, text);
  Eintrag(252, 796, Zahl(Flugstrecke, 6, 2) + " " + Einheitentexte[2]);
  // Landeerfolg picks 123 or 122; Mogelfaktor below maps 0 to 122 and 1 to 123, and otherwise
  // repeats this landing text.
  text = Meldungstexte[Landeerfolg ? 123 : 122];
  Eintrag(612, 795, text);
  if (Mogelfaktor == 0 || Mogelfaktor == 1) text = Meldungstexte[Mogelfaktor == 0 ? 122 : 123];
  Eintrag(677, 719, text);
  Eintrag(252, 824, Zahl(Schnitt, 6, 2) + " " + Einheitentexte[3]);
  Eintrag(612, 825, Zahl(Wertungspunkte, 6, 0));
  // With turn-point photos, the photo-documentation box is crossed; otherwise the track box is
  // crossed and the track file's name is written.
  if (WPDokumentation != 0) {
    SetzeKreuz(576, 936);
  } else {
    SetzeKreuz(207, 907);
    Eintrag(426, 912, "Flightpath.trs");
  }
}

void FotopufferGroesse(int aufloesung, int& breite, int& hoehe) {
  // Aufloesung 1..6 picks a row, so 3 gives 1024 x 768.
  static constexpr int groessen[6][2] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 1024}, {1400, 1050}, {1600, 1200}};
  if (aufloesung >= 1 && aufloesung <= 6) {
    breite = groessen[aufloesung - 1][0];
    hoehe = groessen[aufloesung - 1][1];
  } else {
    breite = hoehe = 0;
  }
}

std::array<bool, 4> GezeigteFotos() {
  // The start photo only for types below 5, turn point 1 for types 3 and 4, turn point 2 for type
  // 4, and the finish whenever its time was valid.
  return {Aufgabentyp < 5 && ZeitGueltig[0], (Aufgabentyp == 3 || Aufgabentyp == 4) && ZeitGueltig[1],
          Aufgabentyp == 4 && ZeitGueltig[2], ZeitGueltig[3]};
}

void GrauUndGamma(int puffer) {
  kx::kit::Buffer* b = kx::kit::bufferByHandle(puffer);
  if (!b || b->empty()) return;
  std::span<kx::kit::Pixel> pixel(b->pixels(), static_cast<size_t>(b->width()) * b->height());
  kx::kit::convertToGrey(pixel);
  int tabelle[256];
  // The exponent 0.6 lifts mid tones and keeps the ends: 0 stays 0, 255 stays 255, and 128 becomes
  // round(255 x 0.661) = 169.
  for (int v = 0; v < 256; ++v) tabelle[v] = static_cast<int>(std::nearbyint(255 * std::pow(v / 255.0, 0.6)));
  for (kx::kit::Pixel& p : pixel) {
    p = kx::kit::rgb(tabelle[kx::kit::redOf(p)], tabelle[kx::kit::greenOf(p)], tabelle[kx::kit::blueOf(p)]);
  }
}

void FillPhotoPage() {
  if (!kx::kit::selectBuffer(Fotopuffer)) return;
  WaehleSchrift("smf14");
  Eintrag(503, 125, Zahl(Flugnummer, 5, 0));
  Eintrag(178, 167, Pilotenname);
  Eintrag(178, 197, Verein);
  Eintrag(654, 192, Datumstext);
  Eintrag(178, 226, Flugzeugname);
  Eintrag(457, 224, Flugzeugkennung);
  Eintrag(654, 221, Zahl(Wertungsfaktor, 4, 2));
  const int typ[4][2] = {{193, 307}, {370, 304}, {538, 303}, {717, 303}};
  if (Aufgabentyp >= 2 && Aufgabentyp <= 5) SetzeKreuz(typ[Aufgabentyp - 2][0], typ[Aufgabentyp - 2][1]);

  int breite = 0, hoehe = 0;
  FotopufferGroesse(Aufloesung, breite, hoehe);
  const int temp = kx::kit::allocateBuffer(breite, hoehe);
  struct Foto {
    const char* endung;
    int x, y;  // lower-left corner
  };
  constexpr Foto fotos[4] = {{"-Start.PCX", 66, 633}, {"-WP1.PCX", 418, 632}, {"-WP2.PCX", 68, 922}, {"-Finish.PCX", 421, 921}};
  const std::array<bool, 4> zeigen = GezeigteFotos();
  kx::kit::Buffer* puffer = kx::kit::bufferByHandle(temp);
  kx::kit::Buffer* seite = kx::kit::bufferByHandle(Fotopuffer);
  // The loop runs only while both the photo buffer and the page buffer exist.
  for (int i = 0; i < 4 && puffer && seite; ++i) {
    // A landscape name that is not a plain name gives no photo file name, so no photos are loaded.
    if (!zeigen[i] || !kx::files::isPlainName(Landschaftsname)) continue;
    // Cleared before each load so no pixels of the previous photo remain.
    kx::kit::clear(*puffer, 0);
    const std::filesystem::path datei = kx::files::resolve(Landschaftsname + fotos[i].endung, Pfade.Fotoordner);
    if (kx::kit::loadPcx(*puffer, datei) != kx::kit::PictureStatus::Ok) {
      std::cerr << "Nachbesprechung: " << datei.string() << ": no photo\n";
      continue;
    }
    GrauUndGamma(temp);
    // The whole photo, read from its lower-left corner, is scaled to 347 x 260 and written with
    // its lower-left corner at the slot's position.
    const kx::kit::Block block = kx::kit::readBlock(*puffer, 0, hoehe - 1, breite, hoehe);
    kx::kit::writeBlock(*seite, kx::kit::scaleBlock(block, 347, 260), fotos[i].x, fotos[i].y);
  }
  // Selecting the screen buffer again ends drawing on the photo page.
  if (temp >= 0) kx::kit::freeBuffer(temp);
  kx::kit::selectBuffer(Bildschirmpuffer);
}

// Needs turn-point photos and a task of type 2..4.
bool FotoseiteErlaubt() { return WPDokumentation != 0 && Aufgabentyp >= 2 && Aufgabentyp <= 4; }

int DokuVersatz(int zeile) {
  // Row 300 gives 282; row 598 gives round(562.12) = 562, the largest offset, so the pointer at
  // the window's bottom shows the end of the page.
  return std::clamp(static_cast<int>(std::nearbyint(zeile * 0.94)), 0, kMaxDokuversatz);
}

void ZeigeBestaetigung(int versatz) { Zeige(Bestaetigungspuffer, versatz); }
void ZeigeFotoseite(int versatz) { Zeige(Fotopuffer, versatz); }

}  // namespace nb
