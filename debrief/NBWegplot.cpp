/*
 * Draws the flight-path page into Bildschirmpuffer: a map view at the top that follows the
 * aircraft, and an altitude strip below it. DrawSceneryMap loads the landscape map with the task
 * legs into KartenPuffer and allocates Spurpuffer of the same size. The plotting functions copy
 * the map into Spurpuffer, add a red dot per track sample, and copy the window around the current
 * sample to the screen. Until DrawSceneryMap has succeeded, the map view stays black. Playback
 * runs BeginneWiedergabe, then WiedergabeSchritt for each sample, then BeendeWiedergabe.
 */
#include "NBWegplot.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "Fonts.h"
#include "Kartenbeschreibung.h"
#include "NBAllgemeines.h"
#include "NBLandschafttools.h"
#include "NBVariablen.h"
#include "NBZeichnen.h"
#include "NBgrafik.h"
#include "NBstrings.h"
#include "Paths.h"
#include "Pictures.h"

namespace nb {

// kx::kit handles, -1 while not allocated; Spurpuffer holds the map plus the track dots.
int KartenPuffer = -1, Spurpuffer = -1;
int KartenBreite = 0, KartenHoehe = 0;
KartengrenzenTyp Kartengrenzen;
KartenausschnittTyp Kartenausschnitt;
int Wiedergabeprobe = 0;

namespace {

kx::kit::Buffer* Schirm() { return kx::kit::bufferByHandle(Bildschirmpuffer); }

// The map view's drawing stays above the strip.
void ClipKarte(bool an) {
  if (kx::kit::Buffer* s = Schirm()) {
    if (an) {
      s->setClip({0, kBildBreite - 1, 0, kKartenansichtHoehe - 1});
    } else {
      s->resetClip();
    }
  }
}

double xVon(const FlugwegpunktTyp& p) { return LaengeZuMeterNB(p.Laengengrad); }
double yVon(const FlugwegpunktTyp& p) { return BreiteZuMeterNB(p.Breitengrad); }

// Draws into Spurpuffer, not onto the screen: a red circle of radius 2 at the sample's map pixel.
// It only appears with the next ZeigeKartenausschnitt.
void ZeichneSpurpunkt(int i) {
  if (!kx::kit::selectBuffer(Spurpuffer)) return;
  ZeichneKreis(MeterZuKartenX(xVon(Flugweg[i])), MeterZuKartenY(yVon(Flugweg[i])), 2, 255, 0, 0);
  kx::kit::selectBuffer(Bildschirmpuffer);
}

// Overwrites the whole track buffer with the map, which wipes every earlier dot.
void KopiereKarteAufSpur() {
  const kx::kit::Buffer* karte = kx::kit::bufferByHandle(KartenPuffer);
  kx::kit::Buffer* spur = kx::kit::bufferByHandle(Spurpuffer);
  if (karte && spur) kx::kit::copyRect(*karte, karte->bounds(), *spur, 0, spur->height() - 1);
}

void Streifenhintergrund() {
  kx::kit::selectBuffer(Bildschirmpuffer);
  ZeichneRechteck(2, 442, 799, 599, 241, 246, 186);
  ZeichneRahmen(0, 442, 799, 599, 3, 3, 0, 0, 255);
  // Dashed lines one row below StreifenZeile(1000) = 545 and StreifenZeile(2000) = 495.
  ZeichneStrichlinie(40, 546, 796, 546, 13107, 201, 206, 146);
  ZeichneStrichlinie(40, 496, 796, 496, 13107, 201, 206, 146);
  WaehleSchrift("arial8");
  ZeichneText(6, 549, -1, 201, 206, 146, "1000");
  ZeichneText(6, 499, -1, 201, 206, 146, "2000");
}

void Gelaendelinie(int i) {
  const int x = StreifenSpalte(i);
  ZeichneLinie(x, StreifenZeile(Flugweg[i].Gelaendehoehe), x, 597, 255, 0, 0);
}
// Drawn before Gelaendelinie in the loops, so a sample at or below terrain height ends up covered
// red.
void Hoehenpunkt(int i) {
  const int x = StreifenSpalte(i), y = StreifenZeile(Flugweg[i].Flughoehe);
  ZeichneLinie(x, y, x, y, 0, 0, 0);
}

void Rahmen() {
  ClipKarte(false);
  ZeichneRahmen(0, 0, 799, 440, 3, 3, 255, 255, 255);
}

void Pfeil(int i) {
  // Clipped so that an arrow near the bottom edge does not spill into the strip; flugzeugX/Y put
  // it at the aircraft inside the shown window.
  ClipKarte(true);
  ZeichneRichtungspfeil(Kartenausschnitt.flugzeugX, Kartenausschnitt.flugzeugY, Flugweg[i].Steuerkurs);
  ClipKarte(false);
}

// Centre in metres of the last view; ZeigeDruckhinweisKarte uses it to restore the view.
double letztesX = 0, letztesY = 0;

}  // namespace

// Linear from Kartengrenzen to map pixels: with xmin 0, xmax 20000 and KartenBreite 1000, x = 5000
// m lands in column 250. ymin comes from the north edge, so rows grow southward.
int MeterZuKartenX(double x) {
  return Runde((x - Kartengrenzen.xmin) / (Kartengrenzen.xmax - Kartengrenzen.xmin) * KartenBreite);
}
int MeterZuKartenY(double y) {
  return Runde((y - Kartengrenzen.ymin) / (Kartengrenzen.ymax - Kartengrenzen.ymin) * KartenHoehe);
}

void GibKartenpufferFrei() {
  if (Spurpuffer >= 0) kx::kit::freeBuffer(Spurpuffer);
  if (KartenPuffer >= 0) kx::kit::freeBuffer(KartenPuffer);
  Spurpuffer = KartenPuffer = -1;
  ClipKarte(false);
  kx::kit::selectBuffer(Bildschirmpuffer);
}

bool DrawSceneryMap() {
  // Frees the buffers of a previous call; an allocation failure below also leaves both handles at
  // -1.
  GibKartenpufferFrei();
  kx::landscape::Kartenbeschreibung karte;
  std::string fehler;
  if (Pfade.Kartenbeschreibung.empty() ||
      !kx::landscape::readMapDescription(Pfade.Kartenbeschreibung, karte, fehler)) {
    ZeigeNBMeldung(fehler.empty() ? NBMeldungstext(NBMeldung::KeineKarte) + Pfade.Landschaftsordner.string() : fehler);
    return false;
  }
  KartenBreite = karte.Breite;
  KartenHoehe = karte.Hoehe;
  Spurpuffer = kx::kit::allocateBuffer(KartenBreite, KartenHoehe);
  KartenPuffer = kx::kit::allocateBuffer(KartenBreite, KartenHoehe);
  if (Spurpuffer < 0 || KartenPuffer < 0) {
    ZeigeNBMeldung(NBMeldungstext(NBMeldung::KarteZuGross) + Pfade.Kartenbeschreibung.string());
    GibKartenpufferFrei();
    return false;
  }

  // The named picture, else the same name as the other kind.
  const std::string& name = karte.Bildname;
  const size_t punkt = name.rfind('.');
  std::string endung = punkt == std::string::npos ? "" : name.substr(punkt + 1);
  for (char& c : endung) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  kx::kit::Buffer& kp = *kx::kit::bufferByHandle(KartenPuffer);
  if (endung == "PCX" || endung == "BMP") {
    const std::filesystem::path datei = kx::files::resolve(name, Pfade.Landschaftsordner);
    const std::string anderer = name.substr(0, punkt + 1) + (endung == "PCX" ? "BMP" : "PCX");
    const std::filesystem::path ersatz = kx::files::resolve(anderer, Pfade.Landschaftsordner);
    // When the named file exists it is loaded by its own kind; otherwise the same stem with the
    // other extension is tried, so a missing "gebiet.pcx" loads "gebiet.BMP" as BMP. A failed load
    // is only logged, and the function still returns true.
    const bool pcx = (endung == "PCX") == std::filesystem::exists(datei);
    const std::filesystem::path laden = std::filesystem::exists(datei) ? datei : ersatz;
    const kx::kit::PictureStatus s = pcx ? kx::kit::loadPcx(kp, laden) : kx::kit::loadBmp(kp, laden);
    if (s != kx::kit::PictureStatus::Ok) {
      std::cerr << "Nachbesprechung: " << laden.string() << ": " << kx::kit::pictureStatusText(s) << '\n';
    }
  } else {
    std::cerr << "Nachbesprechung: " << name << ": not a PCX or BMP picture\n";
  }

  Kartengrenzen.xmin = LaengeZuMeterNB(karte.West);
  Kartengrenzen.xmax = LaengeZuMeterNB(karte.Ost);
  Kartengrenzen.ymin = BreiteZuMeterNB(karte.Nord);
  Kartengrenzen.ymax = BreiteZuMeterNB(karte.Sued);

  struct Punkt {
    int u, v;
  };
  auto kartenpunkt = [](float breite, float laenge) {
    return Punkt{MeterZuKartenX(LaengeZuMeterNB(laenge)), MeterZuKartenY(BreiteZuMeterNB(breite))};
  };
  const Punkt start = kartenpunkt(StartlinieBreite, StartlinieLaenge);
  const Punkt wp1 = kartenpunkt(Wendepunkt1Breite, Wendepunkt1Laenge);
  const Punkt wp2 = kartenpunkt(Wendepunkt2Breite, Wendepunkt2Laenge);
  struct Marke {
    Punkt p;
    int halb;
    int eintrag;
    const Punkt* nach;
  };
  std::vector<Marke> marken;
  // Aufgabentyp 2 and 3 mark the start and the first turnpoint with one leg; 4 draws the triangle
  // start, wp1, wp2, start. Other types get no marks. halb is the label box's half width, eintrag
  // its Meldungstexte entry.
  switch (Aufgabentyp) {
    case 2:
      marken = {{start, 35, 33, &wp1}, {wp1, 25, 34, nullptr}};
      break;
    case 3:
      marken = {{start, 45, 20, &wp1}, {wp1, 25, 21, nullptr}};
      break;
    case 4:
      marken = {{start, 67, 20, &wp1}, {wp1, 25, 21, &wp2}, {wp2, 25, 22, &start}};
      break;
    default:
      break;
  }
  kx::kit::selectBuffer(KartenPuffer);
  WaehleSchrift("arial10");
  for (const Marke& m : marken) {
    const int u = m.p.u, v = m.p.v;
    ZeichneRechteck(u - m.halb, v - 40, u + m.halb, v - 20, 255, 240, 5);
    ZeichneRahmen(u - m.halb, v - 40, u + m.halb, v - 20, 1, 1, 0, 0, 0);
    ZeichneText(u, v - 25, 0, 5, 5, 5, Meldungstexte[m.eintrag]);
    if (m.nach) {
      const int u2 = m.nach->u, v2 = m.nach->v;
      // Five copies, each offset by one pixel, make a leg about three pixels wide.
      ZeichneLinie(u, v, u2, v2, 255, 255, 255);
      ZeichneLinie(u - 1, v, u2 - 1, v2, 255, 255, 255);
      ZeichneLinie(u + 1, v, u2 + 1, v2, 255, 255, 255);
      ZeichneLinie(u, v - 1, u2, v2 - 1, 255, 255, 255);
      ZeichneLinie(u, v + 1, u2, v2 + 1, 255, 255, 255);
    }
    for (int r = 10; r <= 12; ++r) ZeichneKreisGefuellt(u, v, r, 255, 255, 255);
  }
  kx::kit::selectBuffer(Bildschirmpuffer);
  return true;
}

// d and h are the aircraft in map pixels. The window is centred on them, 800 wide, then shifted to
// stay on the map; rechts and unten lie one past the last column and row. With breite 2000: d 1000
// gives links 600 and flugzeugX 399, d 1900 gives links 1200 and flugzeugX 699, d 100 gives links
// 0 and flugzeugX 99.
KartenausschnittTyp BerechneKartenausschnitt(int d, int h, int breite, int hoehe) {
  KartenausschnittTyp k;
  k.links = d - 400, k.rechts = d + 400, k.oben = h - 220, k.unten = h + 220;
  if (k.links <= 0 || breite < kBildBreite) {
    k.links = 0, k.rechts = kBildBreite;
  } else if (k.rechts >= breite - 1) {
    k.rechts = breite, k.links = breite - kBildBreite;
  }
  if (k.oben <= 0 || hoehe < kKartenansichtHoehe) {
    k.oben = 0, k.unten = kKartenansichtHoehe;
  } else if (k.unten >= hoehe - 1) {
    k.unten = hoehe, k.oben = hoehe - kKartenansichtHoehe;
  }
  // Off the centre by what the window was moved at an edge.
  k.flugzeugX = d - k.links - 1;
  k.flugzeugY = h - k.oben;
  return k;
}

void SetzeKartenausschnitt(double x, double y) {
  letztesX = x, letztesY = y;
  Kartenausschnitt = BerechneKartenausschnitt(MeterZuKartenX(x), MeterZuKartenY(y), KartenBreite, KartenHoehe);
}

void ZeigeKartenausschnitt(double x, double y) {
  SetzeKartenausschnitt(x, y);
  kx::kit::Buffer* schirm = Schirm();
  const kx::kit::Buffer* spur = kx::kit::bufferByHandle(Spurpuffer);
  if (!schirm) return;
  kx::kit::fillRect(*schirm, 0, 0, kBildBreite - 1, kKartenansichtHoehe - 1, 0);
  if (!spur) return;
  const KartenausschnittTyp& k = Kartenausschnitt;
  MerkeKopie(k.links, k.oben, k.rechts - 1, k.unten - 1);
  // Only what lies on the map is copied; the rest of the view stays black.
  kx::kit::copyRect(*spur, {k.links, k.rechts - 1, k.oben, k.unten - 1}, *schirm, 0, kKartenansichtHoehe - 1);
}

// 794 strip columns: up to 794 samples take one column each, and longer tracks are squeezed. For
// example, 1588 samples give 0.5, so sample 800 lands in column 403.
double StreifenFaktor() { return Flugwegpunkte > 0 ? std::min(1.0, 794.0 / Flugwegpunkte) : 1.0; }
int StreifenSpalte(int probe) { return Runde(probe * StreifenFaktor()) + 3; }
// 20 m per pixel above row 595.
int StreifenZeile(double hoehe) { return 600 - Runde(0.05 * hoehe) - 5; }

void ZeichneSpurpunkte() {
  for (int i = 1; i < Flugwegpunkte; ++i) ZeichneSpurpunkt(i);
}

void ZeichneFlugweghinweis(int y) {
  if (Flugweghinweis.empty()) return;
  ZeichneRechteck(20, y - 14, 779, y + 14, 241, 246, 186);
  ZeichneRahmen(20, y - 14, 779, y + 14, 2, 2, 255, 0, 0);
  WaehleSchrift("arial12");
  ZeichneText(400, y + 7, 0, 255, 0, 0, Flugweghinweis);
}

void PlotFlightPath() {
  // The track buffer is reset to the map and every dot is added before the view is copied to the
  // screen. With fewer than two samples the view centres on 0, 0 m and no arrow is drawn.
  LeseFlugwegDatei();
  kx::kit::selectBuffer(Bildschirmpuffer);
  Streifenhintergrund();
  const bool spur = Flugwegpunkte > 1;
  const double x0 = spur ? xVon(Flugweg[1]) : 0, y0 = spur ? yVon(Flugweg[1]) : 0;
  KopiereKarteAufSpur();
  ZeichneSpurpunkte();
  ZeigeKartenausschnitt(x0, y0);
  Rahmen();
  ZeichneRechteck(200, 290, 600, 390, 241, 246, 186);
  WaehleSchrift("arial12");
  const int zeilen[4] = {310, 330, 355, 375};
  for (int i = 0; i < 4; ++i) ZeichneText(400, zeilen[i], 0, 255, 0, 0, Meldungstexte[110 + i]);
  ZeichneFlugweghinweis(420);
  Streifenhintergrund();
  for (int i = 1; i < Flugwegpunkte; ++i) {
    Hoehenpunkt(i);
    Gelaendelinie(i);
  }
  if (spur) Pfeil(1);
  ZeigeBildschirm();
}

// Starts with a bare map and a strip holding only the terrain; each WiedergabeSchritt then adds
// one sample.
void BeginneWiedergabe() {
  LeseFlugwegDatei();
  Wiedergabeprobe = 0;
  kx::kit::selectBuffer(Bildschirmpuffer);
  KopiereKarteAufSpur();
  Streifenhintergrund();
  for (int i = 1; i < Flugwegpunkte; ++i) Gelaendelinie(i);
}

// Out-of-range samples are ignored. Each step adds only its own dot and altitude pixel, so earlier
// steps' drawing stays.
void WiedergabeSchritt(int i) {
  if (i < 1 || i >= Flugwegpunkte) return;
  ZeichneSpurpunkt(i);
  ZeigeKartenausschnitt(xVon(Flugweg[i]), yVon(Flugweg[i]));
  Pfeil(i);
  Rahmen();
  Hoehenpunkt(i);
  ZeigeBildschirm();
}

// Redraws every dot and the full strip; for an out-of-range k the map view on screen is not
// refreshed.
void BeendeWiedergabe(int k) {
  Streifenhintergrund();
  for (int i = 1; i < Flugwegpunkte; ++i) {
    ZeichneSpurpunkt(i);
    Hoehenpunkt(i);
    Gelaendelinie(i);
  }
  if (k >= 1 && k < Flugwegpunkte) {
    ZeigeKartenausschnitt(xVon(Flugweg[k]), yVon(Flugweg[k]));
    Pfeil(k);
  }
  Rahmen();
  ZeigeBildschirm();
}

// Column divided by StreifenFaktor, rounded and clamped to 1 .. Flugwegpunkte - 1. With factor
// 0.5, column 403 gives sample 806; 0 means fewer than two samples.
int StreifenProbe(int spalte) {
  if (Flugwegpunkte < 2) return 0;
  return std::clamp(Runde(spalte / StreifenFaktor()), 1, Flugwegpunkte - 1);
}

void ShowTrackSample(int spalte) {
  LeseFlugwegDatei();
  const int k = StreifenProbe(spalte);
  if (k == 0) return;
  ZeigeKartenausschnitt(xVon(Flugweg[k]), yVon(Flugweg[k]));
  Pfeil(k);
  Streifenhintergrund();
  Rahmen();
  for (int i = 1; i < Flugwegpunkte; ++i) {
    Hoehenpunkt(i);
    Gelaendelinie(i);
  }
  // The altitude with its unit (the strip's scale is in metres); the box fits the text and stays
  // inside the strip's frame.
  const std::string text = Zahl(Flugweg[k].Flughoehe, 4, 0) + " m";
  const kx::kit::Font* schrift = SchriftNachName("arial10");
  // Without the font the text counts as 30 wide, giving a half width of 18.
  const int halb = std::max(15, (schrift ? schrift->textWidth(text) : 30) / 2 + 3);
  // Keeps the box centre between 3 + halb and 756; halb 20 and column 5 give centre 23, a box from
  // 3 to 43.
  const int m = Runde(std::min(756, std::max(spalte, 3 + halb)));
  ZeichneRechteck(m - halb, 445, m + halb, 462, 255, 255, 255);
  ZeichneRahmen(m - halb, 445, m + halb, 462, 1, 1, 0, 0, 0);
  WaehleSchrift("arial10");
  ZeichneText(m, 458, 0, 0, 0, 0, text);
  ZeichneLinie(spalte, 596, spalte, 468, 0, 0, 255);
  ZeigeBildschirm();
}

kx::kit::Rect Flugbereich() {
  if (Flugwegpunkte < 2 || KartenBreite <= 0 || KartenHoehe <= 0) return {0, KartenBreite - 1, 0, KartenHoehe - 1};
  int x1 = MeterZuKartenX(xVon(Flugweg[1])), x2 = x1;
  int y1 = MeterZuKartenY(yVon(Flugweg[1])), y2 = y1;
  for (int i = 2; i < Flugwegpunkte; ++i) {
    const int x = MeterZuKartenX(xVon(Flugweg[i])), y = MeterZuKartenY(yVon(Flugweg[i]));
    x1 = std::min(x1, x), x2 = std::max(x2, x), y1 = std::min(y1, y), y2 = std::max(y2, y);
  }
  // The track's bounding box in map pixels, widened by 100 and cut to the map: columns 300..500 on
  // a 1000-wide map give 200..600.
  kx::kit::Rect r{std::max(0, x1 - 100), std::min(KartenBreite - 1, x2 + 100), std::max(0, y1 - 100),
                  std::min(KartenHoehe - 1, y2 + 100)};
  if (r.empty()) r = {0, KartenBreite - 1, 0, KartenHoehe - 1};
  return r;
}

// Only the flown part of the track buffer is saved. It is copied into a temporary buffer of that
// size, which is selected while the screenshot is taken and then freed.
void SpeichereFlugbereich() {
  const kx::kit::Buffer* spur = kx::kit::bufferByHandle(Spurpuffer);
  if (!spur) return;
  const kx::kit::Rect bereich = Flugbereich();
  const int temp = kx::kit::allocateBuffer(bereich.width(), bereich.height());
  kx::kit::Buffer* ziel = kx::kit::bufferByHandle(temp);
  if (!ziel) return;
  kx::kit::copyRect(*spur, bereich, *ziel, 0, ziel->height() - 1);
  kx::kit::selectBuffer(temp);
  SpeichereScreenshotMitAusloeser(7, bereich.width(), bereich.height());
  kx::kit::selectBuffer(Bildschirmpuffer);
  kx::kit::freeBuffer(temp);
  kx::kit::selectBuffer(Bildschirmpuffer);
}

// The notice is drawn first, then the map view at the last centre and its frame go back on top.
void ZeigeDruckhinweisKarte() {
  ZeichneDruckhinweis();
  ZeigeKartenausschnitt(letztesX, letztesY);
  Rahmen();
  ZeigeBildschirm();
}

}  // namespace nb
