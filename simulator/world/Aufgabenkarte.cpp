/*
 * Builds the task map picture once: LadeAufgabenkarte reads the map description, replaces the kit
 * buffer, clears it white and loads the picture. It then sets Kartengrenzen from the description's
 * edges, draws the course by Aufgabentyp and three frames round the flyable area into the buffer,
 * and hands the buffer to the backend. MeterZuKartenX and MeterZuKartenY read Kartengrenzen,
 * KartenBreite and KartenHoehe, so their results fit the picture only after LadeAufgabenkarte has
 * set them.
 */
#include "Aufgabenkarte.h"

#include <algorithm>
#include <cmath>

#include "Buffer.h"
#include "FixedText.h"
#include "Fonts.h"
#include "Flugaufgaben.h"
#include "Kartenbeschreibung.h"
#include "NumberFormat.h"
#include "Paths.h"
#include "SimulatorServices.h"
#include "StartupError.h"
#include "Strings.h"
#include "Variablen.h"
#include "Win_Verwaltung_Anzeige.h"
#include "Win_Verwaltung_Hilfsroutinen.h"
#include "Zeichenroutinen2D.h"

int32_t KartenPuffer = -1;
std::string Kartenbildname;
int32_t KartenBreite, KartenHoehe;
BereichTyp Kartengrenzen;

namespace {

struct Kartenpunkt {
  int32_t x, y;
};

Kartenpunkt aufKarte(float x, float y) { return {MeterZuKartenX(x), MeterZuKartenY(y)}; }

// A yellow label over the point in the label font; a box too narrow for its text (a language's
// longer word) is widened to hold it.
void schild(const Kartenpunkt& p, int32_t breite, std::string_view text) {
  // A 100 px text widens a half width of 20 to 54 px; without a current font the given half width
  // stands.
  if (const kx::kit::Font* f = kx::kit::currentFont()) breite = std::max(breite, f->textWidth(text) / 2 + 4);
  ZeichneRechteck(p.x - breite, p.y - 40, p.x + breite, p.y - 20, 255, 240, 5);
  ZeichneRahmen(p.x - breite, p.y - 40, p.x + breite, p.y - 20, 1, 1, 0, 0, 0);
  ZeichneText(p.x, p.y - 25, 0, 5, 5, 5, text);
}

// A line three pixels wide.
void strecke(const Kartenpunkt& a, const Kartenpunkt& b) {
  // The centre and its four neighbours form a plus-shaped pen three pixels across.
  static constexpr int32_t kVersatz[5][2] = {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  for (const auto& v : kVersatz) ZeichneLinie(a.x + v[0], a.y + v[1], b.x + v[0], b.y + v[1], 255, 255, 255);
}

void ring(const Kartenpunkt& p) {
  // Circles of radius 10, 11 and 12 make a ring three pixels thick.
  for (int32_t r = 10; r <= 12; ++r) ZeichneKreis(p.x, p.y, r, 255, 255, 255);
}

// The picture under the name ICAO.inf gives, or under the other of the two endings.
void ladeBild(const std::string& ordner, const std::string& name) {
  // A name too short to hold a four-character ending loads nothing, and the buffer stays white.
  if (name.size() < 4) return;
  const std::string endung = name.substr(name.size() - 4);
  const bool pcx = endung == ".PCX" || endung == ".pcx";
  const bool bmp = endung == ".BMP" || endung == ".bmp";
  if (!pcx && !bmp) return;
  // The dot is kept and the other ending is written in capitals: "Map.pcx" gives "Map.BMP".
  const std::string andere = name.substr(0, name.size() - 3) + (pcx ? "BMP" : "PCX");
  const bool vorhanden = DateiVorhanden(ordner + name);
  const std::string datei = ordner + (vorhanden ? name : andere);
  // A named PCX that exists, or a missing named BMP whose PCX alternative is then tried, goes to
  // the PCX loader; the other two cases load as BMP.
  if (pcx == vorhanden) LadePCXBild(KartenPuffer, datei);
  else LadeBMPBild(KartenPuffer, datei);
}

}  // namespace

int32_t MeterZuKartenX(float x) {
  // With xmin 0, xmax 100000 and a width of 1000, x = 25000 gives column 250; points outside the
  // bounds give columns below 0 or past the width, unclamped.
  return static_cast<int32_t>(kx::files::pascalRound((x - Kartengrenzen.xmin) / (Kartengrenzen.xmax - Kartengrenzen.xmin) * KartenBreite));
}

int32_t MeterZuKartenY(float y) {
  // ymin holds the north edge, so rows count from the north.
  return static_cast<int32_t>(kx::files::pascalRound((y - Kartengrenzen.ymin) / (Kartengrenzen.ymax - Kartengrenzen.ymin) * KartenHoehe));
}

void LadeAufgabenkarte() {
  const std::string& ordner = Datenpfade.Landschaftsordner;
  kx::landscape::Kartenbeschreibung k;
  kx::files::Lesefehler fehler;
  const std::filesystem::path beschreibung = kx::files::resolve(Datenpfade.Aufgabenkarte);
  if (!kx::landscape::readMapDescription(beschreibung, k, fehler)) throw StartupError(fehler, Abhilfe::Landschaft);
  Kartenbildname = k.Bildname;
  KartenBreite = k.Breite;
  KartenHoehe = k.Hoehe;
  if (KartenPuffer >= 0) kx::kit::freeBuffer(KartenPuffer);
  KartenPuffer = kx::kit::allocateBuffer(KartenBreite, KartenHoehe);
  // A failed allocation is reported as a memory error naming the description file and the
  // requested width and height.
  if (KartenPuffer < 0) {
    Startmeldung m{Startfehler::Speicher, {}, Abhilfe::Landschaft};
    m.ort.datei = beschreibung.string();
    m.ort.a = KartenBreite;
    m.ort.b = KartenHoehe;
    throw StartupError(m);
  }
  // White where the picture leaves the buffer empty (a missing picture).
  kx::kit::clear(*kx::kit::bufferByHandle(KartenPuffer), kx::kit::rgb(255, 255, 255));
  ladeBild(ordner, Kartenbildname);

  // All drawing below goes into the map buffer until the screen buffer is selected again at the
  // end; the font is selected first so that schild measures with it.
  kx::kit::selectBuffer(KartenPuffer);
  kx::kit::selectFont(arial12);
  Kartengrenzen.xmin = LaengeZuMeter(static_cast<float>(k.West));
  Kartengrenzen.xmax = LaengeZuMeter(static_cast<float>(k.Ost));
  Kartengrenzen.ymin = BreiteZuMeter(static_cast<float>(k.Nord));
  Kartengrenzen.ymax = BreiteZuMeter(static_cast<float>(k.Sued));

  const Kartenpunkt S = aufKarte(StartpunktX, StartpunktY);
  const Kartenpunkt T1 = aufKarte(Wendepunkt1X, Wendepunkt1Y);
  const Kartenpunkt T2 = aufKarte(Wendepunkt2X, Wendepunkt2Y);
  const Kartenpunkt G = aufKarte(ZielX, ZielY);
  // Case 2 joins start and goal; case 3 joins the start, labelled as start and goal, with turn
  // point 1; case 4 closes a triangle through both turn points back to the start. Other values
  // draw no course.
  switch (Aufgabentyp) {
    case 2:
      schild(S, 30, TxtStart.view());
      strecke(S, G);
      ring(S);
      schild(G, 20, TxtZiel.view());
      ring(G);
      break;
    case 3:
      schild(S, 77, TxtStartZiel.view());
      strecke(S, T1);
      ring(S);
      schild(T1, 20, TxtWP1.view());
      ring(T1);
      break;
    case 4:
      schild(S, 77, TxtStartZiel.view());
      strecke(S, T1);
      ring(S);
      schild(T1, 20, TxtWP1.view());
      strecke(T1, T2);
      ring(T1);
      schild(T2, 20, TxtWP2.view());
      strecke(T2, S);
      ring(T2);
      break;
    default:
      break;
  }

  const Kartenpunkt a = aufKarte(Flugbereich.xmin, Flugbereich.ymin);
  const Kartenpunkt b = aufKarte(Flugbereich.xmax, Flugbereich.ymax);
  // Three nested frames 3 px apart, black inside, yellow, then black outside.
  ZeichneRahmen(a.x, a.y, b.x, b.y, 3, 3, 0, 0, 0);
  ZeichneRahmen(a.x - 3, a.y - 3, b.x + 3, b.y + 3, 3, 3, 255, 241, 40);
  ZeichneRahmen(a.x - 6, a.y - 6, b.x + 6, b.y + 6, 3, 3, 0, 0, 0);
  kx::sim::backend::taskMapDrawn(KartenPuffer);
  kx::kit::selectBuffer(Bildschirmpuffer);
}

void SetzeAufgabenkarteZurueck() {
  if (KartenPuffer >= 0) kx::kit::freeBuffer(KartenPuffer);
  KartenPuffer = -1;
  Kartenbildname.clear();
  KartenBreite = KartenHoehe = 0;
  Kartengrenzen = {};
}
