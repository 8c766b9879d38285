/*
 * Simulates thermals and gusts. LeseThermikkarte fills Thermikkarte, in 2000 m cells, from the
 * landscape's .tvi picture. InitThermik derives the maximum thermal count from the area and
 * Thermikstaerke, and ThermikAnzahlNachZeit derives the target count for the time of day.
 * ErzeugeThermik either builds the start-up population or refills one slot, placing thermals by
 * class and terrain. AktualisiereThermik runs each step: it sets the cloud base, visits a few
 * thermals round-robin to drift, age, replace or delete them, adds one when below target, and
 * reports a change through ThermikEreignis and ThermikEreignisIndex; ThermikSteigen gives the
 * vertical air motion at a point and BerechneBoeen the gust value Boee.
 */
#include "Aufwind.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Buffer.h"
#include "Flugverkehr.h"
#include "Kumpelinfo.h"
#include "LineFile.h"
#include "NumberFormat.h"
#include "Paths.h"
#include "Pictures.h"
#include "SimulatorServices.h"
#include "Variablen.h"
#include "Win_Verwaltung_Hilfsroutinen.h"
#include "fliegen.h"

ThermikTyp Thermiken[kThermikenMax];
// ThermikZeiger is AktualisiereThermik's round-robin cursor and ThermikenProSchritt its visits per
// call.
int32_t AnzahlThermiken, ThermikAnzahlMax, ThermikAnzahlSoll, ThermikZeiger, ThermikenProSchritt;
// ThermikEreignis is 0 for no change, 1 for a thermal appended, 2 for one recreated in place and
// -1 for one deleted; ThermikEreignisIndex names that slot.
int32_t ThermikEreignis, ThermikEreignisIndex;
BereichTyp Thermikbereich;
// Indexed [column][row], 2000 m cells from the origin, holding the class read from the map or 6
// outside it.
uint16_t Thermikkarte[kThermikkarteSpalten][kThermikkarteZeilen];
int32_t AktuelleThermik;
float Boee;
uint8_t BoeAktiv;
float BoeAmplitude;
int32_t BoeStart, BoeMitte, BoeEnde;

namespace {

using kx::files::pascalRound;

// A class-6 cell stands for every point beyond the thermal map.
constexpr int32_t kKlasseAusserhalb = 6;
// Candidate points one creation tries before it takes the last one as it is.
constexpr int32_t kVersucheJeThermik = 200000;

// Occupancy of the start-up population, 1 km cells from the origin.
uint8_t g_belegt[kBelegungZellen][kBelegungZellen];
bool g_aufgabeGemeldet = false;

// Runs SetzeAufwindZurueck during static initialisation; the globals it writes are defined earlier
// in this file and so already exist.
[[maybe_unused]] const bool g_initialised = (SetzeAufwindZurueck(), true);

int32_t runde(double x) { return static_cast<int32_t>(pascalRound(x)); }

// std::trunc rounds toward zero, so a point up to 2000 m west or north of the origin still maps to
// cell 0: x = -500 gives -0.0, which passes the range test.
bool kartenzelle(float x, float y, int& j, int& i) {
  const double fj = std::trunc(static_cast<double>(x) / 2000.0);
  const double fi = std::trunc(static_cast<double>(y) / 2000.0);
  // NaN fails both tests as well.
  if (!(fj >= 0 && fj < kThermikkarteSpalten && fi >= 0 && fi < kThermikkarteZeilen)) return false;
  j = static_cast<int>(fj);
  i = static_cast<int>(fi);
  return true;
}

bool belegungszelle(float x, float y, int& cx, int& cy) {
  const double fx = std::trunc(static_cast<double>(x) / 1000.0);
  const double fy = std::trunc(static_cast<double>(y) / 1000.0);
  if (!(fx >= 0 && fx < kBelegungZellen && fy >= 0 && fy < kBelegungZellen)) return false;
  cx = static_cast<int>(fx);
  cy = static_cast<int>(fy);
  return true;
}

// Cells outside the grid count as free.
bool belegt(int cx, int cy) {
  return cx >= 0 && cx < kBelegungZellen && cy >= 0 && cy < kBelegungZellen && g_belegt[cx][cy] != 0;
}

// Any occupied 1 km cell among the point's cell and its eight neighbours rejects a start-up
// candidate.
bool nachbarschaftBelegt(float x, float y) {
  const int cx = static_cast<int>(std::trunc(x / 1000.0f));
  const int cy = static_cast<int>(std::trunc(y / 1000.0f));
  for (int a = -1; a <= 1; ++a)
    for (int b = -1; b <= 1; ++b)
      if (belegt(cx + a, cy + b)) return true;
  return false;
}

// The test is a square of 2 km side, not a circle; when a slot is refilled, the old thermal still
// in it counts too.
bool zuNahAnAnderen(float x, float y) {
  for (int32_t k = 0; k < AnzahlThermiken; ++k) {
    if (std::fabs(Thermiken[k].X - x) < 1000.0f && std::fabs(Thermiken[k].Y - y) < 1000.0f) return true;
  }
  return false;
}

// A thermal of no strength ends at its next visit, like the negative ones: its rise time is 0.
float steigzeit(float obergrenze, float staerke) {
  // Obergrenze -1300 and Staerke 2 give a rise time of 650.
  return staerke != 0.0f ? -obergrenze / staerke : 0.0f;
}

// One thermal in slot `index`; `alle` for the start-up population.
void erzeugeEine(int32_t index, bool alle, float breite, float hoehe) {
  const BereichTyp& b = Thermikbereich;
  float x = 0, y = 0, w = 0;
  int32_t c = 0;
  bool genommen = false;
  // Class c gives v = (c - 1) squared, 0 for class 0, and the terrain factor w scales it: class 3
  // at w = 1.5 gives a = 6, and the point is taken when Random(a) returns 0. A point with w below
  // 0.4 gets a = 0 and rewrites its map cell to class 0, which later candidates there read.
  for (int32_t versuch = 0; versuch < kVersucheJeThermik && !genommen; ++versuch) {
    x = static_cast<float>(RandomReal() * breite + b.xmin);
    y = static_cast<float>(b.ymax - RandomReal() * hoehe);
    if (alle ? (index > 0 && nachbarschaftBelegt(x, y)) : zuNahAnAnderen(x, y)) continue;
    c = ThermikklasseBei(x, y);
    const double v = c == 0 ? 0.0 : static_cast<double>(c - 1) * (c - 1);
    w = GelaendeFaktor(x, y);
    int32_t a = 0;
    if (w < 0.4f) {
      if (c != 0) SetzeThermikklasse(0, x, y);
    } else {
      a = runde(v * w);
    }
    genommen = Random(a) == 0;
  }
  if (!genommen) {
    // Spacing or classes leave no room: the last candidate is taken as it is.
    if (!g_aufgabeGemeldet) {
      kx::sim::warn("thermals: no acceptable point found after " + std::to_string(kVersucheJeThermik) +
                    " tries; a thermal is placed without the spacing and class rules");
      g_aufgabeGemeldet = true;
    }
    c = ThermikklasseBei(x, y);
    w = GelaendeFaktor(x, y);
  }

  ThermikTyp& t = Thermiken[index];
  t.Lebensfaktor = w > 0.5f ? static_cast<float>(4.0 + 4.0 * RandomReal()) : 4.0f;
  t.Wolkenform = Random(50);
  t.Art = 'b';
  // Type 'a' is chosen more often in higher Thermikstaerke bands; its strength is later scaled by
  // 3/4, type 'b' by 4/3.
  const int32_t s = Thermikstaerke;
  if ((s >= 1 && s <= 4 && Random(10) <= 1) || (s >= 5 && s <= 7 && Random(10) <= 4) ||
      (s >= 8 && s <= 10 && Random(10) <= 7)) {
    t.Art = 'a';
  }
  const float S = static_cast<float>(s);
  // Thermikstaerke 5, class 4 and RandomReal() 0.5 give (2.5 + 10 - 4) x 0.4 = 3.4, then 4.53 for
  // type 'b' or 2.55 for type 'a'.
  if (c <= 1) {
    t.Staerke = static_cast<float>(S / 2 + RandomReal() * S / 2);
  } else {
    t.Staerke = static_cast<float>((RandomReal() * S + 2 * S - c) * 0.4);
  }
  t.Staerke *= t.Art == 'b' ? 4.0f / 3.0f : 3.0f / 4.0f;
  t.Klasse = c;
  t.Radiusfaktor1 = static_cast<float>(180 - Random(100)) / 100.0f;
  t.Radiusfaktor2 = static_cast<float>(180 - Random(100)) / 100.0f;
  t.X = x;
  t.Y = y;
  // Ground 400 with cloud base 1500 gives Obergrenze -1300.
  t.Obergrenze = GelaendeHoehe(x, y) / 2 - Wolkenbasis;
  t.Steigzeit = steigzeit(t.Obergrenze, t.Staerke);
  t.Drehsinn = index % 2 == 1 ? 1 : -1;
  // A refilled slot starts at age 0; a start-up thermal gets a random age up to (L + 2) T from
  // Simulationszeit 36000 on, and up to L T before.
  if (!alle) {
    t.Alter = 0;
  } else if (Simulationszeit >= 36000) {
    t.Alter = static_cast<float>(Random(runde(t.Steigzeit * (t.Lebensfaktor + 2))));
  } else {
    t.Alter = static_cast<float>((1.0 - RandomReal()) * t.Lebensfaktor * t.Steigzeit);
  }
  t.Sichtbar = 0;
  t.Schwach = 0;
  // Staerke 4, T 300 and age 100 give Steigfront -400 and Untergrenze 8400 - 400 = 8000.
  t.Steigfront = -t.Staerke * t.Alter;
  t.Untergrenze = 7 * t.Steigzeit * t.Staerke + t.Steigfront;
  // Only the start-up population marks occupancy; single refills use zuNahAnAnderen instead.
  if (alle) {
    int cx, cy;
    if (belegungszelle(x, y, cx, cy)) g_belegt[cx][cy] = 1;
  }
}

}  // namespace

// The colour is read as 0xRRGGBB: pure red and pure blue give 8, pure green 4, red 0 with green
// 161..199 gives 2, red 255 with green 111..149 gives 6, white 255 and every other colour 10.
// AktualisiereThermik does not age thermals over class 255.
int32_t ThermikklasseAusFarbe(uint32_t farbe) {
  const uint32_t r = (farbe >> 16) & 0xFF, g = (farbe >> 8) & 0xFF, b = farbe & 0xFF;
  if (r == 255 && g == 0 && b == 0) return 8;
  if (r == 255 && g > 110 && g < 150 && b == 0) return 6;
  if (r == 0 && g == 255 && b == 0) return 4;
  if (r == 0 && g > 160 && g < 200 && b == 0) return 2;
  if (r == 255 && g == 255 && b == 255) return 255;
  if (r == 0 && g == 0 && b == 255) return 8;
  return 10;
}

// The default map is the landscape folder plus landscape name plus ".tvi"; the string overloads
// turn the structured fault into text through alsText.
bool LeseThermikkarte(kx::files::Lesefehler& fehler) {
  return LeseThermikkarte(kx::files::resolve(Datenpfade.Landschaftsordner + Landschaftsname + ".tvi"),
                          fehler);
}

bool LeseThermikkarte(std::string& fehler) {
  return kx::files::alsText(fehler, [&](kx::files::Lesefehler& f) { return LeseThermikkarte(f); });
}

bool LeseThermikkarte(const std::filesystem::path& tvi, std::string& fehler) {
  return kx::files::alsText(fehler, [&](kx::files::Lesefehler& f) { return LeseThermikkarte(tvi, f); });
}

// The file gives the picture name, its width and height, then the west, east, south and north
// edges; a bad name, size or edge order fails the read.
bool LeseThermikkarte(const std::filesystem::path& tvi, kx::files::Lesefehler& fehler) {
  kx::files::LineFile lines;
  if (!lines.open(tvi)) {
    fehler = lines.fault();
    return false;
  }
  const std::string bild = kx::files::trim(lines.text());
  const int32_t breite = lines.integer();
  const int32_t hoehe = lines.integer();
  const float west = lines.real(), ost = lines.real(), sued = lines.real(), nord = lines.real();
  if (lines.ok() && !kx::files::isPlainName(bild)) {
    lines.fail(1, kx::files::Fehlerart::KeinName, bild, "the map picture must be a plain file name");
  }
  if (lines.ok() && (breite <= 0 || hoehe <= 0 || breite > 20000 || hoehe > 20000)) {
    lines.fail(2, "the map picture's size must be 1..20000 pixels");
  }
  const float xWest = LaengeZuMeter(west), xOst = LaengeZuMeter(ost);
  const float ySued = BreiteZuMeter(sued), yNord = BreiteZuMeter(nord);
  // Metres per pixel column and per row; rows run from the north edge southward, so both must be
  // positive.
  const double px = (static_cast<double>(xOst) - xWest) / breite;
  const double py = (static_cast<double>(ySued) - yNord) / hoehe;
  if (lines.ok() && !(px > 0 && py > 0)) lines.fail(4, "the east edge must lie east of the west edge and the north edge north of the south edge");
  if (!lines.ok()) {
    fehler = lines.fault();
    return false;
  }

  kx::kit::Buffer karte(breite, hoehe);
  const std::filesystem::path pfad = kx::files::resolve(bild, tvi.parent_path());
  const kx::kit::PictureStatus status = kx::kit::loadPcx(karte, pfad);
  // A failed picture load only warns; the read still succeeds and the map is filled from the
  // buffer.
  if (status != kx::kit::PictureStatus::Ok) {
    kx::sim::warn(pfad.string() + ": " + kx::kit::pictureStatusText(status) +
                  "; every cell of the thermal map reads as class 10");
  }
  for (int i = 0; i < kThermikkarteZeilen; ++i) {
    for (int j = 0; j < kThermikkarteSpalten; ++j) {
      // Each cell is sampled at its corner point (2000 j, 2000 i) by the nearest pixel: with xWest
      // 0 and 50 m per pixel, x = 4000 reads column 80.
      const double x = 2000.0 * j, y = 2000.0 * i;
      // Far outside the picture (or NaN, from edges beyond float range) a quotient is not
      // rounded: it fits no integer.
      const double qSpalte = (x - xWest) / px, qZeile = (y - yNord) / py;
      const bool imBereich = std::fabs(qSpalte) < 1e9 && std::fabs(qZeile) < 1e9;
      const int64_t spalte = imBereich ? pascalRound(qSpalte) : -1;
      const int64_t zeile = imBereich ? pascalRound(qZeile) : -1;
      uint16_t klasse = kKlasseAusserhalb;
      if (spalte >= 0 && zeile >= 0 && spalte < breite && zeile < hoehe) {
        klasse = static_cast<uint16_t>(
            ThermikklasseAusFarbe(karte.at(static_cast<int>(spalte), static_cast<int>(zeile))));
      }
      Thermikkarte[j][i] = klasse;
    }
  }
  return true;
}

int32_t ThermikklasseBei(float x, float y) {
  int j, i;
  return kartenzelle(x, y, j, i) ? Thermikkarte[j][i] : kKlasseAusserhalb;
}

void SetzeThermikklasse(int32_t klasse, float x, float y) {
  int j, i;
  if (kartenzelle(x, y, j, i)) Thermikkarte[j][i] = static_cast<uint16_t>(klasse);
}

void InitThermik() {
  const BereichTyp& g = Landschaftsgrenzen;
  Thermikbereich = {g.xmin + 500, g.xmax - 500, g.ymin + 500, g.ymax - 500};
  // Thermikstaerke 5 gives sin 45 degrees x 0.1, about 0.071 per km squared, so a 50 by 40 km
  // landscape allows round(2000 x 0.071) = 141.
  const float s = static_cast<float>(std::sin(Thermikstaerke * 9 / 57.3) * 0.1);
  const double km2 = std::max(0.0, std::trunc((g.xmax - g.xmin) / 1000.0)) *
                     std::max(0.0, std::trunc((g.ymax - g.ymin) / 1000.0));
  // The table holds kThermikenMax records.
  ThermikAnzahlMax = std::clamp(runde(km2 * s), 0, kThermikenMax);
  ThermikAnzahlNachZeit(static_cast<double>(Startzeit));
  ThermikZeiger = 0;
  ThermikEreignisIndex = kKeineThermik;
  ThermikEreignis = 0;
}

// The target is 0 outside 32400..72000; it rises to 0.6 M by 36000 and to M by 43200, holds until
// 54000 and falls to 0 at 72000. M 141 at t 39600 gives 28.2 + 84.6, so 113. The branches test the
// rounded time, the formulas use the exact one.
void ThermikAnzahlNachZeit(double t) {
  const double M = ThermikAnzahlMax;
  const int64_t r = pascalRound(t);
  int32_t n = 0;
  if (r < 32400 || r > 72000) {
    n = 0;
  } else if (r <= 36000) {
    n = runde(std::max(0.0, M * 0.6 * (t - 32400) / 3600));
  } else if (r <= 43200) {
    n = runde(M * 0.4 * (t - 36000) / 7200 + M * 0.6);
  } else if (r <= 54000) {
    n = ThermikAnzahlMax;
  } else {
    n = runde(std::max(0.0, M - M * (t - 54000) / 18000));
  }
  // The clamp keeps at least 2 even where the formula gives 0.
  ThermikAnzahlSoll = std::clamp(n, 2, kThermikenMax);
  // A quarter of the target per sub-step, so each thermal is visited every few sub-steps through
  // the day; a count fixed at an early start would let a full sky drift and age in long jumps.
  ThermikenProSchritt = std::max(1, ThermikAnzahlSoll / 4);
}

// f1 follows the north-south slope over 400 m (zN - zS = -30 gives 0.8), and f2 the slope along
// the wind scaled by Windstaerke; the product is clamped to 0.02..2.
float GelaendeFaktor(float x, float y) {
  const float zS = GelaendeHoehe(x, y + 200), zN = GelaendeHoehe(x, y - 200);
  const float f1 = 1 - (zN - zS) / -150.0f;
  const float dx = std::sin(Windrichtung) * 200, dy = -std::cos(Windrichtung) * 200;
  const float zD = GelaendeHoehe(x + dx, y + dy), zU = GelaendeHoehe(x - dx, y - dy);
  const float f2 = 1 - (zD - zU) / -2500.0f * Windstaerke;
  return std::min(2.0f, std::max(0.02f, f1 * f2));
}

// kKeineThermik as index rebuilds the whole population from slot 0 and sets AnzahlThermiken; any
// other index refills that one slot and leaves the count to the caller.
bool ErzeugeThermik(int32_t index) {
  const BereichTyp& g = Landschaftsgrenzen;
  Thermikbereich = {g.xmin + 500, g.xmax - 500, g.ymin + 500, g.ymax - 500};
  const float breite = std::trunc(Thermikbereich.xmax - Thermikbereich.xmin);
  const float hoehe = std::trunc(Thermikbereich.ymax - Thermikbereich.ymin);
  const bool alle = index == kKeineThermik;
  // The count is cleared before the area check, so an empty area leaves no thermals.
  if (alle) AnzahlThermiken = 0;
  if (!(breite > 0 && hoehe > 0)) {
    if (alle) kx::sim::warn("thermals: the landscape leaves no area for thermals");
    return false;
  }
  if (alle) {
    std::memset(g_belegt, 0, sizeof g_belegt);
    const int32_t soll = std::clamp(ThermikAnzahlSoll, 0, kThermikenMax);
    for (int32_t k = 0; k < soll; ++k) erzeugeEine(k, true, breite, hoehe);
    AnzahlThermiken = soll;
    return true;
  }
  if (index < 0 || index >= kThermikenMax) return false;
  erzeugeEine(index, false, breite, hoehe);
  return true;
}

// Deleting slot 3 turns index 5 into 4 and index 3 into kKeineThermik, and leaves 2 as it is.
void NummeriereThermikindexUm(int32_t& index, int32_t geloescht) {
  if (index == kKeineThermik) return;
  if (index == geloescht) {
    index = kKeineThermik;
  } else if (index > geloescht) {
    index -= 1;
  }
}

void LoescheThermik(int32_t index) {
  if (index < 0 || index >= AnzahlThermiken) return;
  // std::copy may shift left within one array because the destination starts before the source
  // range.
  std::copy(Thermiken + index + 1, Thermiken + AnzahlThermiken, Thermiken + index);
  AnzahlThermiken -= 1;
  // The airfield objects' thermal indexes follow the same rule.
  NummeriereThermikindexUm(AktuelleThermik, index);
  for (int32_t i = 0; i < AnzahlFlugplaetze && i < kFlugplaetzeMax; ++i) {
    for (FlugplatzObjektTyp& o : FlugplatzObjekte[i]) NummeriereThermikindexUm(o.Thermik, index);
  }
  NummeriereVerkehrsthermikenUm(index);
}

void AktualisiereThermik() {
  ThermikEreignis = 0;

  // The cloud base rises linearly to WolkenbasisMax at WolkenbasisZeit, then falls as
  // WolkenbasisMax T / t, clamped to 700..3200: with maximum 2000 and T 40000, t 20000 and t 80000
  // both give 1000.
  const float t = static_cast<float>(Simulationszeit), T = WolkenbasisZeit;
  if (t < T) {
    Wolkenbasis = WolkenbasisMax * t / T;
  } else {
    Wolkenbasis = t > 0 ? WolkenbasisMax * T / t : WolkenbasisMax;
  }
  Wolkenbasis = std::clamp(Wolkenbasis, 700.0f, 3200.0f);

  const int32_t k = std::max(1, ThermikenProSchritt);
  if (AnzahlThermiken > 0) {
    // Each thermal is visited once every N / k sub-steps, so it moves and ages N / k steps at once.
    const float N = static_cast<float>(AnzahlThermiken);
    // With 100 thermals and 25 visits per call, each visit moves a thermal by 4 frames of wind
    // drift.
    const float dx = N * WindgeschwX / k / Framerate;
    const float dy = N * WindgeschwY / k / Framerate;
    const float a = N / k / Framerate / 2;
    const BereichTyp& b = Thermikbereich;
    for (int32_t besuch = 0; besuch < k && ThermikEreignis == 0 && AnzahlThermiken > 0; ++besuch) {
      if (ThermikZeiger >= AnzahlThermiken || ThermikZeiger < 0) ThermikZeiger = 0;
      const int32_t i = ThermikZeiger;
      ThermikTyp& th = Thermiken[i];
      th.X += dx;
      th.Y += dy;
      if (th.X < b.xmin) th.X = b.xmax;
      else if (th.X > b.xmax) th.X = b.xmin;
      if (th.Y < b.ymin) th.Y = b.ymax;
      else if (th.Y > b.ymax) th.Y = b.ymin;
      th.Obergrenze = GelaendeHoehe(th.X, th.Y) / 2 - Wolkenbasis;
      th.Steigzeit = steigzeit(th.Obergrenze, th.Staerke);
      const int32_t c = ThermikklasseBei(th.X, th.Y);
      // Class c scales ageing by (c - 1) / 10 + 1: class 0 ages at 0.9, class 1 at 1 and class 8
      // at 1.7; class 255 does not age.
      if (c != 255) th.Alter += ((c - 1) / 10.0f + 1) * a;
      // At (L + 3) T a thermal expires: above the target count it is deleted, otherwise it is
      // recreated in its slot. The loop stops after this event, so each call reports at most one.
      if ((th.Lebensfaktor + 3) * th.Steigzeit <= th.Alter) {
        if (AnzahlThermiken > ThermikAnzahlSoll) {
          LoescheThermik(i);
          ThermikEreignis = -1;
        } else {
          ErzeugeThermik(i);
          ThermikEreignis = 2;
        }
        ThermikEreignisIndex = i;
      }
      // After a deletion slot i can lie past the end, so its fronts are updated only while it
      // exists.
      if (i < AnzahlThermiken) {
        ThermikTyp& jetzt = Thermiken[i];
        jetzt.Steigfront = -jetzt.Staerke * jetzt.Alter;
        jetzt.Untergrenze = jetzt.Steigzeit * jetzt.Lebensfaktor * jetzt.Staerke + jetzt.Steigfront;
      }
      ThermikZeiger += 1;
      if (ThermikZeiger >= AnzahlThermiken) ThermikZeiger = 0;
    }
  }

  // A call that reported an event neither recomputes the target nor adds a thermal.
  if (ThermikEreignis != 0) return;
  if (Bildzaehler % 50 == 0) ThermikAnzahlNachZeit(Simulationszeit);
  if (AnzahlThermiken < ThermikAnzahlSoll && AnzahlThermiken < kThermikenMax) {
    const int32_t neu = AnzahlThermiken;
    if (ErzeugeThermik(neu)) {
      ThermikEreignis = 1;
      ThermikEreignisIndex = neu;
      AnzahlThermiken += 1;
    }
  }
}

float ThermikAbstand(int32_t index, float x, float y) {
  if (index < 0 || index >= kThermikenMax) return 1.0e9f;
  return Entfernung2D(x, y, Thermiken[index].X, Thermiken[index].Y);
}

float ThermikRadius(int32_t index, float z) {
  if (index < 0 || index >= kThermikenMax) return 0.0f;
  const ThermikTyp& t = Thermiken[index];
  const float r1 = t.Steigzeit * t.Radiusfaktor1, r2 = t.Steigzeit * t.Radiusfaktor2;
  // Linear in z from r1 at 0 to r2 at Obergrenze, halved with a floor of 10 and scaled by type: T
  // 400 with factors 1.2 and 0.8 gives 400 at half height, so 600 for type 'b'.
  const float rz = t.Obergrenze != 0 ? r1 + (r2 - r1) * z / t.Obergrenze : r1;
  return std::max(10.0f, rz / 2) * (t.Art == 'b' ? 3.0f : 1.7f);
}

float ThermikSteigen(int32_t index, float x, float y, float z, float hoeheUeberGrund) {
  if (index < 0 || index >= AnzahlThermiken) return 0.0f;
  ThermikTyp& t = Thermiken[index];
  // Lift exists only between Obergrenze - 100 and Untergrenze.
  if (z <= t.Obergrenze - 100 || z >= t.Untergrenze) return 0.0f;

  const float d = ThermikAbstand(index, x, y);
  float r1 = t.Steigzeit * t.Radiusfaktor1;
  const float r2 = t.Steigzeit * t.Radiusfaktor2;
  const float rz = t.Obergrenze != 0 ? r1 + (r2 - r1) * z / t.Obergrenze : r1;
  const float rm = (r1 + r2) / 2;
  float R = std::max(10.0f, rz / 2) * (t.Art == 'b' ? 3.0f : 1.3f);
  // Flugmodell above 0 doubles R and r1 and, at the end, quarters any sink.
  if (Flugmodell > 0) {
    R *= 2;
    r1 *= 2;
  }

  float steigen = 0.0f;
  // Type 'a' gives s at the centre, 0.8 s at 0.7 R, 0 at R, its deepest sink -s / (4 f) at 2 R and
  // 0 again at 5 R; type 'b' falls from s to 0 at R, reaches -s / 8 at 2 R and returns to 0 at 5
  // R. Beyond 5 R there is none.
  if (d < 5 * R) {
    float s = 0.0f;
    if (t.Art == 'a') {
      s = rm != 0 ? t.Staerke * rz / rm : 0.0f;
      // The sink ring of thermals with index mod 8 = 4..7 is 2 to 5 times weaker.
      const float f = static_cast<float>(std::max(1, index % 8 - 2));
      if (d <= 0.7f * R) steigen = 0.8f * s + 0.2f * s * (0.7f * R - d) / (0.7f * R);
      else if (d < R) steigen = 0.8f * s * (R - d) / (0.3f * R);
      else if (d < 2 * R) steigen = -(d - R) * s / (4 * R * f);
      else steigen = -(5 * R - d) * s / (12 * R * f);
    } else if (t.Art == 'b') {
      s = t.Staerke * r1 / (2 * R);
      if (d < R) steigen = s - s * d / R;
      else if (d < 2 * R) steigen = -(d - R) * s / (8 * R);
      else steigen = -(5 * R - d) * s / (24 * R);
    }
    // Fading after 7 rise times, weak in its first half.
    const float w = t.Alter - 7 * t.Steigzeit;
    if (w > 0) {
      if (w >= t.Steigzeit) {
        steigen = 0.0f;
      } else {
        steigen *= 1 - w / t.Steigzeit;
        if (w / t.Steigzeit < 0.5f) t.Schwach = 1;
      }
    }
    // Schwach is written here as a side effect when the point is inside R and the core strength s
    // is below Thermikstaerke / 3.
    if (d < R && static_cast<float>(Thermikstaerke) / 3 > s) t.Schwach = 1;
  }
  if (Flugmodell > 0 && steigen < 0) steigen /= 4;
  if (t.Alter < t.Steigzeit) {
    // The rising front has not reached the top: the air just above it starts to move.
    const float dz = z - t.Steigfront;
    // Only points within 100 m on the negative-z side of the front are scaled: dz = -25 keeps 25
    // %.
    if (dz > -100 && dz < 0) steigen *= -dz / 100;
  }
  // Near the ground lift fades: hoeheUeberGrund -20 keeps 40 %, and 0 or more removes it.
  if (hoeheUeberGrund > -50) steigen *= std::min(0.0f, hoeheUeberGrund) / -50.0f;
  if (Bildzaehler % 64 == 0 && steigen > 0 && std::fabs(Schraeglage) > 0.2617801f &&
      AktuelleThermik >= 0 && AktuelleThermik < AnzahlThermiken) {
    // The computer-flown gliders circle the way the pilot circles.
    Thermiken[AktuelleThermik].Drehsinn = Schraeglage > 0 ? 1 : -1;
  }
  return steigen;
}

float ThermikSteigen(int32_t index, float x, float y, float z) {
  return ThermikSteigen(index, x, y, z, HoeheUeberGrund);
}

float SteigenAktuelleThermik(float x, float y, float z) { return ThermikSteigen(AktuelleThermik, x, y, z); }

void BerechneBoeen() {
  // None in the first 4 s (100 frames at 25 frames a second).
  if (Bildzaehler <= BilderIn(4.0f) || Flugmodell > 0 || Boeenstaerke <= 0) return;
  // During a gust Boee rises linearly from 0 at BoeStart to BoeAmplitude at BoeMitte and falls
  // back to 0 at BoeEnde.
  const int32_t f = Bildzaehler;
  if (BoeAktiv == 1) {
    if (f < BoeEnde) {
      if (f <= BoeMitte) {
        Boee = BoeMitte > BoeStart
                   ? BoeAmplitude * static_cast<float>(f - BoeStart) / static_cast<float>(BoeMitte - BoeStart)
                   : BoeAmplitude;
      } else {
        Boee = BoeAmplitude *
               (1 - static_cast<float>(f - BoeMitte) / static_cast<float>(BoeEnde - BoeMitte));
      }
    } else {
      Boee = 0;
      BoeAktiv = 0;
    }
    return;
  }
  const float B = Boeenstaerke;
  // A strength above 10 or a very low frame rate would give a period of 0: at least every frame.
  const int32_t g = std::max(1, runde((Random(2) + 1) * (101 - B * B) * Framerate / 4));
  if (f % g != 0) return;
  BoeAmplitude = static_cast<float>((0.5 - RandomReal()) * Thermikstaerke / 30 * B);
  BoeStart = f;
  // Gusts are shorter at higher Fahrt: with Random(10) giving 2, Fahrt 40 and 25 frames a second,
  // (2 + 3) x 250 / 50 x 25 = 625 frames.
  BoeEnde = f + runde((Random(10) + 3) * 250 / (Fahrt + 10) * Framerate);
  BoeMitte = BoeStart + (BoeEnde - BoeStart) / 2;
  BoeAktiv = 1;
}

// Fills the class map with 6, the value for outside the map, and rearms the one-time placement
// warning.
void SetzeAufwindZurueck() {
  std::fill(Thermiken, Thermiken + kThermikenMax, ThermikTyp{});
  AnzahlThermiken = ThermikAnzahlMax = ThermikAnzahlSoll = ThermikZeiger = 0;
  ThermikenProSchritt = 1;
  ThermikEreignis = 0;
  ThermikEreignisIndex = kKeineThermik;
  Thermikbereich = {};
  for (auto& spalte : Thermikkarte) std::fill(std::begin(spalte), std::end(spalte), kKlasseAusserhalb);
  AktuelleThermik = kKeineThermik;
  Boee = 0;
  BoeAktiv = 0;
  BoeAmplitude = 0;
  BoeStart = BoeMitte = BoeEnde = 0;
  std::memset(g_belegt, 0, sizeof g_belegt);
  g_aufgabeGemeldet = false;
}
