/*
 * Reads the generated-model list and the class definitions, loads each model, and then makes one
 * pass over the landscape cells of the land-class map to decide each cell's model.
 * ErzeugeAutoGenObjekte fixes the order: free all instances, clear the cells, read the models,
 * read the classes, load the map, fill the cells. Model choice goes through eintrag and
 * gueltigesModell. An index outside a class's clipped list sizes, or one not below
 * AnzahlAutoGenModelle, comes back as -1. So a bad file entry leaves a cell empty instead of
 * naming a model that was never loaded.
 */
#include "Autogen.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "Gelaende.h"
#include "Hilfsroutinen.h"
#include "Kumpelinfo.h"
#include "Landschafttools.h"
#include "LineFile.h"
#include "NumberFormat.h"
#include "ObjekteTools.h"
#include "Paths.h"
#include "Pictures.h"
#include "SimulatorServices.h"

AutoGenKlasseTyp AutoGenKlassen[kAutoGenKlassenMax];
int32_t AnzahlAutoGenKlassen;
AutoGenZelleTyp AutoGenZellen[kAutoGenSpalten][kAutoGenZeilen];
int32_t AutoGenKlassenkarte[kAutoGenSpalten][kAutoGenZeilen];
AutoGenInstanzTyp AutoGenInstanzen[kAutoGenInstanzenRaum];
int32_t AnzahlAutoGenInstanzen;
int32_t AutoGenInstanzenGrenze = 3000;

namespace {

using kx::files::LineFields;
using kx::files::LineFile;

// A colour value no pixel has: the second edge colour of a landscape with fewer than two.
constexpr int32_t kKeineFarbe = std::numeric_limits<int32_t>::min();

// Model index of a list entry, -1 for an entry beyond the class's list length or a model that was
// not read.
int32_t gueltigesModell(int32_t modell) { return modell >= 0 && modell < AnzahlAutoGenModelle ? modell : -1; }

// The bounds are the clipped Listenzahl and Listenlaenge, so entries the reader discarded can
// never be returned.
int32_t eintrag(const AutoGenKlasseTyp& k, int32_t liste, int32_t e) {
  if (liste < 0 || liste >= k.Listenzahl || e < 0 || e >= k.Listenlaenge) return -1;
  return gueltigesModell(k.Listen[liste][e]);
}

// Entry e of a list drawn at random.
int32_t zufallseintrag(const AutoGenKlasseTyp& k, int32_t e) { return eintrag(k, Random(k.Listenzahl), e); }

// The density draw of single-entry and filler classes (the density already known to be > 0).
bool dichteUndSeltenheit(int32_t dichte, const AutoGenKlasseTyp& k) {
  // Both draws must come out 0. The first range shrinks as the density grows: it is Random(10) at
  // dichte 1 and Random(1) at dichte 10. The rarity draw then thins the result by Seltenheit,
  // which the reader keeps at 1 or more.
  return Random(11 - dichte) == 0 && Random(k.Seltenheit) == 0;
}

// The eight neighbours N1..N8 (index 0..7): NW, N, NE, E, SE, S, SW, W.
void nachbarn(const AutoGenKarte& karte, int32_t c, int32_t r, int32_t n[8]) {
  // A neighbour outside the map comes back from pixel as -1, so border cells see fewer matching
  // neighbours.
  n[0] = karte.pixel(c - 1, r - 1);
  n[1] = karte.pixel(c, r - 1);
  n[2] = karte.pixel(c + 1, r - 1);
  n[3] = karte.pixel(c + 1, r);
  n[4] = karte.pixel(c + 1, r + 1);
  n[5] = karte.pixel(c, r + 1);
  n[6] = karte.pixel(c - 1, r + 1);
  n[7] = karte.pixel(c - 1, r);
}

// At most kFlugplaetzeMax airfields are checked, even when AnzahlFlugplaetze is larger. Only the
// horizontal distance is compared.
bool nahAmFlugplatz(float x, float y) {
  for (int32_t k = 0; k < std::min(AnzahlFlugplaetze, kFlugplaetzeMax); ++k) {
    const Punkt3D& z = Flugplaetze[k].Flugplatzzentrum;
    if (Entfernung2D(x, y, z.x, z.y) < kFlugplatzfreiraum) return true;
  }
  return false;
}

int32_t objektzelle(int32_t c, int32_t r) {
  return ZellobjektindexBei(c, r);
}

// In field order this sets Modell -1, Instanz -1, Belegt 0, Animationsphase -1 and
// NaechsterAnimationsschritt 0.
void leereZellen() {
  for (auto& spalte : AutoGenZellen)
    for (AutoGenZelleTyp& z : spalte) z = {-1, -1, 0, -1, 0};
  for (auto& spalte : AutoGenKlassenkarte) std::fill(std::begin(spalte), std::end(spalte), 0);
}

// Covers the full room of kAutoGenInstanzenRaum slots, not only the slots below
// AutoGenInstanzenGrenze.
void gibAlleInstanzenFrei() {
  for (AutoGenInstanzTyp& i : AutoGenInstanzen) {
    i.Zustand = -1;
    i.Modell = -1;
  }
  AnzahlAutoGenInstanzen = 0;
}

}  // namespace

// Keeps the top 5, 6 and 5 bits. For example (255, 0, 0) gives 31 << 11 = 63488, which is
// kRotmarke.
int32_t Farbwert16(int rot, int gruen, int blau) {
  return ((rot >> 3) << 11) | ((gruen >> 2) << 5) | (blau >> 3);
}

AutoGenKarte::AutoGenKarte(int breite, int hoehe, std::vector<uint16_t> werte)
    : breite_(breite), hoehe_(hoehe), werte_(std::move(werte)) {
  // Values that do not fill breite x hoehe exactly give an empty map, so pixel then returns -1 for
  // every cell.
  if (werte_.size() != static_cast<size_t>(breite) * static_cast<size_t>(std::max(hoehe, 0))) {
    breite_ = hoehe_ = 0;
    werte_.clear();
  }
}

bool AutoGenKarte::lade(const std::filesystem::path& datei) {
  // The map is cleared before reading, so a failed read leaves an empty map, not the previous one.
  breite_ = hoehe_ = 0;
  werte_.clear();
  const kx::kit::Picture bild = kx::kit::readPcx(datei);
  if (!bild.ok()) return false;
  breite_ = bild.image.width();
  hoehe_ = bild.image.height();
  werte_.resize(static_cast<size_t>(breite_) * hoehe_);
  for (int y = 0; y < hoehe_; ++y)
    for (int x = 0; x < breite_; ++x) {
      const kx::kit::Pixel p = bild.image.at(x, y);
      werte_[static_cast<size_t>(y) * breite_ + x] = static_cast<uint16_t>(
          Farbwert16(kx::kit::redOf(p), kx::kit::greenOf(p), kx::kit::blueOf(p)));
    }
  return true;
}

int32_t AutoGenKarte::pixel(int32_t spalte, int32_t zeile) const {
  if (spalte < 0 || zeile < 0 || spalte >= breite_ || zeile >= hoehe_) return -1;
  return werte_[static_cast<size_t>(zeile) * breite_ + spalte];
}

// Returns false only when the file cannot be opened. A bad count, header or line gives a warning
// and keeps the models read before it.
bool LeseAutoGenObjekte(const std::filesystem::path& datei) {
  LineFile f;
  if (!f.open(datei)) return false;
  int32_t n = f.integer();
  f.text();  // header
  if (!f.ok()) {
    kx::sim::warn(f.error());
    // Returns before AnzahlAutoGenModelle is set, so the count stays at whatever the caller left
    // there.
    return true;
  }
  if (n > kAutoGenModelleMax) {
    kx::sim::warn(f.name() + ": " + std::to_string(n) + " generated models, the table holds " +
                  std::to_string(kAutoGenModelleMax) + "; the rest is left out");
    n = kAutoGenModelleMax;
  }
  // A negative count reads no model lines.
  n = std::max(n, 0);
  for (int32_t i = 0; i < n; ++i) {
    const std::string zeile = f.text();
    if (!f.ok()) {
      kx::sim::warn(f.error() + "; " + std::to_string(i) + " generated models read");
      n = i;
      break;
    }
    LineFields felder(zeile);
    float w[8] = {};
    bool gut = true;
    // Once one read fails, the && stops any further reads on that line.
    for (float& v : w) gut = gut && felder.readReal(v);
    std::string name = kx::files::trim(felder.rest());
    if (!gut || name.empty()) {
      kx::sim::warn(f.name() + ":" + std::to_string(f.line()) + ": expected 8 numbers and a model name");
      n = i;
      break;
    }
    AutoGenModellTyp& m = AutoGenModelle[i];
    // Roll and pitch go from degrees to radians by dividing by 57.3. The heading w[3] stays in
    // degrees, and w[0] is not used.
    m.Rollwinkel = w[1] / 57.3f;
    m.Nickwinkel = w[2] / 57.3f;
    m.Kurs = w[3];
    m.SkalierungX = w[4];
    m.SkalierungY = w[5];
    m.SkalierungZ = w[6];
    m.Groessenfaktor = w[7];
    m.Ortschaftsstufe = Random(4);
    // After cutting the name to kModellNameMax, it is trimmed again in case the cut ended on
    // blanks.
    if (name.size() > kModellNameMax) name = kx::files::trim(std::string_view(name).substr(0, kModellNameMax));
    // The model's index is its line order i, which is what the class lists refer to.
    LoadDddModel(Datenpfade.Objektordner, name, i);
  }
  AnzahlAutoGenModelle = n;
  return true;
}

bool LeseAutoGenDefinition(const std::filesystem::path& datei) {
  LineFile f;
  if (!f.open(datei)) return false;
  int32_t k = std::max(f.integer(), 0);
  if (k > kAutoGenKlassenMax) {
    kx::sim::warn(f.name() + ": " + std::to_string(k) + " classes, the table holds " +
                  std::to_string(kAutoGenKlassenMax) + "; the rest is left out");
    k = kAutoGenKlassenMax;
  }
  int32_t gelesen = 0;
  // gelesen counts only classes whose header and every list line were read. A class broken partway
  // is filled in the table but left out of AnzahlAutoGenKlassen.
  for (; gelesen < k && f.ok(); ++gelesen) {
    AutoGenKlasseTyp& kl = AutoGenKlassen[gelesen];
    kl.Farbwert = f.integer();
    int32_t kopf[4] = {};
    if (!f.ints(kopf, 4)) break;
    const int32_t n = std::max(kopf[0], 0), m = std::max(kopf[1], 0);
    if (n > kAutoGenListenMax || m > kAutoGenListenlaengeMax)
      kx::sim::warn(f.name() + ":" + std::to_string(f.line()) + ": " + std::to_string(n) + " lists of " +
                    std::to_string(m) + ", the class holds " + std::to_string(kAutoGenListenMax) + " of " +
                    std::to_string(kAutoGenListenlaengeMax) + "; the rest is left out");
    kl.Listenzahl = std::min(n, kAutoGenListenMax);
    kl.Listenlaenge = std::min(m, kAutoGenListenlaengeMax);
    kl.Randklasse = kopf[2];
    kl.Seltenheit = std::max(kopf[3], 1);
    for (int32_t l = 0; l < n && f.ok(); ++l) {
      const std::string zeile = f.text();
      LineFields felder(zeile);
      // All m values of the line are read to check it, but values beyond the clipped sizes are
      // dropped.
      for (int32_t e = 0; e < m; ++e) {
        int32_t v = -1;
        if (!felder.readInt(v)) {
          f.fail(f.line(), "expected " + std::to_string(m) + " model indexes");
          break;
        }
        if (l < kl.Listenzahl && e < kl.Listenlaenge) kl.Listen[l][e] = v;
      }
    }
    if (!f.ok()) break;
  }
  if (!f.ok()) kx::sim::warn(f.error() + "; " + std::to_string(gelesen) + " classes read");
  AnzahlAutoGenKlassen = gelesen;
  return true;
}

// A class that is not an edge class always takes entry 0 of a random list. For an edge class, s
// counts the neighbours whose colour is the cell's own or that of another edge class.
int32_t WaehleKlassenModell(const AutoGenKarte& karte, int32_t k, int32_t c, int32_t r) {
  const AutoGenKlasseTyp& kl = AutoGenKlassen[k];
  int32_t ergebnis = zufallseintrag(kl, 0);
  if (kl.Randklasse != 1) return ergebnis;
  const int32_t C = karte.pixel(c, r);
  int32_t n[8];
  nachbarn(karte, c, r, n);
  const int32_t &N1 = n[0], &N2 = n[1], &N3 = n[2], &N4 = n[3], &N5 = n[4], &N6 = n[5], &N7 = n[6], &N8 = n[7];
  std::vector<int32_t> andere;  // the other edge colours
  for (int32_t j = 0; j < AnzahlAutoGenKlassen; ++j)
    if (AutoGenKlassen[j].Randklasse == 1 && AutoGenKlassen[j].Farbwert != C) andere.push_back(AutoGenKlassen[j].Farbwert);
  auto inL = [&](int32_t v) { return v == C || std::find(andere.begin(), andere.end(), v) != andere.end(); };
  int32_t s = 0;
  for (int32_t v : n) {
    s += v == C;
    s += static_cast<int32_t>(std::count(andere.begin(), andere.end(), v));
  }
  // With no such neighbour the cell is alone (entry 5). With all eight matching it is a full cell
  // (entry 0).
  if (s == 0) return zufallseintrag(kl, 5);
  if (s == 8) return zufallseintrag(kl, 0);
  // Later tests override earlier ones: N4 wins over N8, N8 over N2, and N2 over N6. For example,
  // with only N2 and N6 in the set, the cell takes entry 7.
  if (s >= 1 && s <= 3) {
    if (inL(N6)) ergebnis = zufallseintrag(kl, 6);
    if (inL(N2)) ergebnis = zufallseintrag(kl, 7);
    if (inL(N8)) ergebnis = zufallseintrag(kl, 8);
    if (inL(N4)) return zufallseintrag(kl, 9);
    return ergebnis;
  }
  // For each other edge colour X, a corner pattern replaces the result, and the last one that
  // matches wins. When none matches, the entry-0 draw from the start stays.
  if (s >= 4 && s <= 7) {
    for (int32_t X : andere)
      if (C != N8 && C != N6 && C == N2 && X != N8 && X != N7 && X != N6) ergebnis = zufallseintrag(kl, 1);
    for (int32_t X : andere)
      if (C != N4 && C != N6 && C == N2 && X != N4 && X != N5 && X != N6) ergebnis = zufallseintrag(kl, 2);
    for (int32_t X : andere)
      if (C != N2 && C != N8 && C == N6 && X != N1 && X != N2 && X != N8) ergebnis = zufallseintrag(kl, 3);
    for (int32_t X : andere)
      if (C != N2 && C != N4 && C == N6 && X != N2 && X != N3 && X != N4) ergebnis = zufallseintrag(kl, 4);
  }
  return ergebnis;
}

// E holds the colours of the first two edge classes in class order. A missing one is kKeineFarbe,
// which no pixel equals.
int32_t WaehleUebergangsModell(const AutoGenKarte& karte, int32_t c, int32_t r) {
  int32_t E[2] = {kKeineFarbe, kKeineFarbe};
  int32_t gefunden = 0;
  bool n1Rand = false;
  int32_t n[8];
  nachbarn(karte, c, r, n);
  for (int32_t j = 0; j < AnzahlAutoGenKlassen; ++j) {
    if (AutoGenKlassen[j].Randklasse != 1) continue;
    if (gefunden < 2) E[gefunden++] = AutoGenKlassen[j].Farbwert;
    n1Rand = n1Rand || AutoGenKlassen[j].Farbwert == n[0];
  }
  // A transition is tried only when the north-west neighbour has an edge colour.
  if (!n1Rand) return -1;
  int32_t a = 0, b = 0;
  for (int32_t v : n) {
    a += v == E[0];
    b += v == E[1];
  }
  int32_t modell = -1;
  // a and b count the neighbours of each colour. With all eight on the two colours, the larger
  // count of the second colour picks one model. With seven, the single other neighbour is looked
  // for at S, N, W and E in that order, and the model then depends on whether the opposite
  // neighbour has the first colour.
  if (a + b == 8) {
    modell = a < b ? 91 : 92;
  } else if (a + b == 7) {
    auto fremd = [&](int32_t v) { return v != E[0] && v != E[1]; };
    if (fremd(n[5])) modell = n[1] == E[0] ? 213 : 209;
    else if (fremd(n[1])) modell = n[5] == E[0] ? 214 : 210;
    else if (fremd(n[7])) modell = n[3] == E[0] ? 215 : 211;
    else if (fremd(n[3])) modell = n[7] == E[0] ? 216 : 212;
  }
  return modell < 0 ? -1 : gueltigesModell(modell);
}

void ErzeugeAutoGenZellen(const AutoGenKarte& karte) {
  // The density is clamped to 0..10 and rounded, so 4.6 becomes 5.
  const int32_t dichte = static_cast<int32_t>(std::nearbyint(std::clamp(AutoGenDichte2, 0.0f, 10.0f)));
  const BereichTyp& g = Landschaftsgrenzen;
  // Partial cells at the landscape edge are dropped by truncation.
  int32_t spalten = static_cast<int32_t>(std::trunc((g.xmax - g.xmin) / kZellbreite));
  int32_t zeilen = static_cast<int32_t>(std::trunc((g.ymax - g.ymin) / kZellhoehe));
  if (spalten > kAutoGenSpalten || zeilen > kAutoGenZeilen) {
    kx::sim::warn("generated scenery: the landscape has " + std::to_string(spalten) + " x " +
                  std::to_string(zeilen) + " cells, the table holds " + std::to_string(kAutoGenSpalten) + " x " +
                  std::to_string(kAutoGenZeilen) + "; the rest stays empty");
  }
  spalten = std::clamp(spalten, 0, kAutoGenSpalten);
  zeilen = std::clamp(zeilen, 0, kAutoGenZeilen);
  for (int32_t r = 0; r < zeilen; ++r) {
    for (int32_t c = 0; c < spalten; ++c) {
      // Cells that already hold an object cell are skipped and keep the values that leereZellen
      // gave them.
      if (objektzelle(c, r) != 0) continue;
      int32_t klasse = 0, modell = -1;
      // The test point is the cell's corner at (xmin + c x width, ymin + r x height), not its
      // centre.
      const float px = static_cast<float>(g.xmin + c * kZellbreite), py = static_cast<float>(g.ymin + r * kZellhoehe);
      if (!nahAmFlugplatz(px, py)) {
        const int32_t farbe = karte.pixel(c, r);
        if (farbe == kRotmarke) {
          klasse = kFuellklasse;
        } else {
          bool getroffen = false;
          // Every class with the pixel's colour runs in turn, so when several share a colour a
          // later one can replace the model.
          for (int32_t k = 0; k < AnzahlAutoGenKlassen; ++k) {
            const AutoGenKlasseTyp& kl = AutoGenKlassen[k];
            if (kl.Farbwert != farbe) continue;
            getroffen = true;
            if (kl.Listenlaenge < 2) {
              // With density 0, a matched class still sets klasse but places no model.
              if (dichte > 0 && dichteUndSeltenheit(dichte, kl)) modell = zufallseintrag(kl, 0);
            } else if (dichte > 0) {
              modell = WaehleKlassenModell(karte, k, c, r);
            }
            klasse = farbe;
          }
          if (!getroffen) {
            // Transition models do not depend on the density draw. Only when no transition applies
            // does the first filler class that wins its draw place a model.
            modell = WaehleUebergangsModell(karte, c, r);
            if (modell != -1) {
              klasse = farbe;
            } else {
              for (int32_t k = 0; k < AnzahlAutoGenKlassen && modell == -1; ++k) {
                const AutoGenKlasseTyp& kl = AutoGenKlassen[k];
                if (kl.Farbwert != kFuellklasse) continue;
                if (dichte > 0 && dichteUndSeltenheit(dichte, kl)) {
                  modell = zufallseintrag(kl, 0);
                  klasse = kFuellklasse;
                }
              }
            }
          }
        }
      }
      // Cells near an airfield are written too, with no model and klasse 0.
      AutoGenZelleTyp& z = AutoGenZellen[c][r];
      z.Modell = modell;
      z.Instanz = -1;
      z.Belegt = 0;
      AutoGenKlassenkarte[c][r] = klasse;
    }
  }
}

void ErzeugeAutoGenObjekte() {
  // Instances and cells are cleared before any file is read, so a missing file leaves no generated
  // scenery at all.
  gibAlleInstanzenFrei();
  leereZellen();
  AnzahlAutoGenModelle = AnzahlAutoGenKlassen = 0;
  if (!LeseAutoGenObjekte(kx::files::resolve(Datenpfade.AutoGenObjekte))) {
    kx::sim::warn(kx::files::resolve(Datenpfade.AutoGenObjekte).string() + " Data not found !!??");
    return;
  }
  if (!LeseAutoGenDefinition(kx::files::resolve(Datenpfade.AutoGenDefinition))) {
    kx::sim::warn(kx::files::resolve(Datenpfade.AutoGenDefinition).string() + " Data not found !!??");
    return;
  }
  AutoGenKarte karte;
  if (!karte.lade(kx::files::resolve(Datenpfade.AutoGenKarte)))
    kx::sim::warn(kx::files::resolve(Datenpfade.AutoGenKarte).string() + " Data not found !!??");
  ErzeugeAutoGenZellen(karte);
}

// This resets the classes, cells and instances, and sets the instance limit back to 3000.
// AnzahlAutoGenModelle is left as it was.
void SetzeAutoGenZurueck() {
  AnzahlAutoGenKlassen = 0;
  for (AutoGenKlasseTyp& k : AutoGenKlassen) k = AutoGenKlasseTyp{};
  leereZellen();
  gibAlleInstanzenFrei();
  AutoGenInstanzenGrenze = 3000;
}
