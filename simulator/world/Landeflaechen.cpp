/*
 * Builds and keeps the four-cornered landing areas. Entry 0 of Landeflaechen and Anflugpunkte are
 * rebuilt from the current airfield's reference point, runway heading, length, width and circuit
 * side. Entries 1 and up are emergency fields, scattered at start-up over flat, empty landscape
 * cells. SucheNaechstenFlugplatz and PruefeNaechstenFlugplatz choose AktuellerFlugplatz from the
 * glider's distance to each runway point 1, then rebuild entry 0 through BaueLandebahnFlaeche.
 * LeseNotlandeplatzModelle has to run before ErzeugeNotlandeplaetze, because each field draws its
 * model from NotlandeModelle. ErzeugeNotlandeplaetze writes each field's negative index into the
 * cell it occupies, and SetzeLandeflaechenZurueck clears all of this state.
 */
#include "Landeflaechen.h"

#include <cmath>
#include <string>

#include "Autogen.h"
#include "Gelaende.h"
#include "Kumpelinfo.h"
#include "Landschafttools.h"
#include "LineFile.h"
#include "NumberFormat.h"
#include "ObjekteTools.h"
#include "Paths.h"
#include "SimulatorServices.h"
#include "Variablen.h"
#include "Win_Verwaltung_Hilfsroutinen.h"

// Entry 0 is the runway area of AktuellerFlugplatz and entries 1..AnzahlNotlandeplaetze are the
// emergency fields; the other entries stay default-constructed.
LandeflaecheTyp Landeflaechen[kLandeflaechenMax];
LandeflaecheTyp Anflugpunkte;
int32_t NotlandeModelle[kNotlandeModelleMax];
int32_t AnzahlNotlandeModelle;
int32_t AnzahlNotlandeplaetze;

namespace {

// "Right angle" of the circuit side, as the airfield data were laid out with it: 90 / 57.3.
constexpr float kQuer = 1.5706806f;

struct Vektor2 {
  float x, y;
};

// Unit vector of compass angle a in the (x east, y south) plane.
Vektor2 richtung(float a) { return {std::sin(a), -std::cos(a)}; }

// Corner p + a * u + b * v, with its z `ueberGrund` metres above the ground there.
void setzeEcke(float (&ecke)[3], const Punkt3D& p, Vektor2 u, float a, Vektor2 v, float b,
               float ueberGrund) {
  ecke[0] = p.x + a * u.x + b * v.x;
  ecke[1] = p.y + a * u.y + b * v.y;
  ecke[2] = GelaendeHoehe(ecke[0], ecke[1]) - ueberGrund;
}

// Distances are measured from the runway's Bahnpunkt1, not from the airfield centre or the
// reference point.
float abstandZumGleiter(const FlugplatzTyp& f) {
  return Entfernung2D(f.Bahnpunkt1.x, f.Bahnpunkt1.y, FlugzeugX, FlugzeugY);
}

}  // namespace

void BaueLandebahnFlaeche(int32_t platz) {
  if (!validAirfield(platz)) {
    Landeflaechen[0] = LandeflaecheTyp{};
    Anflugpunkte = LandeflaecheTyp{};
    return;
  }
  const FlugplatzTyp& f = Flugplaetze[platz];
  const Punkt3D& p = f.Bezugspunkt;
  const float h = f.Bahnrichtung;
  // The circuit side only picks the sign of the sideways quarter turn, so vPlus and vMinus point
  // to opposite sides of the runway axis.
  const float o = f.Platzrundenseite < 0 ? -kQuer : kQuer;
  const Vektor2 u = richtung(h), vPlus = richtung(h + o), vMinus = richtung(h - o);
  const float L = f.Bahnlaenge, B = f.Bahnbreite;
  const float z = GelaendeHoehe(p.x, p.y);

  LandeflaecheTyp& bahn = Landeflaechen[0];
  bahn.X = p.x;
  bahn.Y = p.y;
  bahn.Z = z;
  // With L = 800 and B = 30, the area runs from 60 m before the reference point to 740 m beyond
  // it. It spans 19.8 m along -vPlus and 9.9 m along -vMinus, with its corners 0.5 m above the
  // ground.
  setzeEcke(bahn.Ecken[0], p, u, -60.0f, vPlus, -0.66f * B, 0.5f);
  setzeEcke(bahn.Ecken[1], p, u, L - 60.0f, vPlus, -0.66f * B, 0.5f);
  setzeEcke(bahn.Ecken[2], p, u, L - 60.0f, vMinus, -0.33f * B, 0.5f);
  setzeEcke(bahn.Ecken[3], p, u, -60.0f, vMinus, -0.33f * B, 0.5f);

  Anflugpunkte.X = p.x;
  Anflugpunkte.Y = p.y;
  Anflugpunkte.Z = z;
  // The approach-marker area is 65 m long (from 5 m before to 60 m beyond the reference point),
  // reaches 10 m out on each side and sits 0.3 m above the ground.
  setzeEcke(Anflugpunkte.Ecken[0], p, u, -5.0f, vPlus, -10.0f, 0.3f);
  setzeEcke(Anflugpunkte.Ecken[1], p, u, 60.0f, vPlus, -10.0f, 0.3f);
  setzeEcke(Anflugpunkte.Ecken[2], p, u, 60.0f, vMinus, -10.0f, 0.3f);
  setzeEcke(Anflugpunkte.Ecken[3], p, u, -5.0f, vMinus, -10.0f, 0.3f);
}

void SucheNaechstenFlugplatz() {
  // No airfield farther than this from the glider is chosen, and with no airfields
  // AktuellerFlugplatz keeps its value.
  float best = 9999999.0f;
  for (int32_t i = 0; i < AnzahlFlugplaetze; ++i) {
    FlugplatzTyp& f = Flugplaetze[i];
    f.Flugplatzabstand = abstandZumGleiter(f);
    if (f.Flugplatzabstand < best) {
      best = f.Flugplatzabstand;
      // VorherigerFlugplatz changes only when a nearer airfield is found, so it holds the index
      // that was current just before that find.
      VorherigerFlugplatz = static_cast<float>(AktuellerFlugplatz);
      AktuellerFlugplatz = i;
    }
    // This runs inside the loop, so once the index has moved, the area is rebuilt on this pass and
    // on each later pass.
    if (static_cast<float>(AktuellerFlugplatz) != VorherigerFlugplatz) BaueLandebahnFlaeche(AktuellerFlugplatz);
  }
}

void PruefeNaechstenFlugplatz() {
  if (Bildzaehler % kFlugplatzPruefabstand != 0) return;
  // The distances are measured again: those of the start-up would keep the departure airfield
  // current for the whole flight.
  for (int32_t i = 0; i < AnzahlFlugplaetze; ++i) Flugplaetze[i].Flugplatzabstand = abstandZumGleiter(Flugplaetze[i]);
  if (validAirfield(AktuellerFlugplatz)) {
    for (int32_t i = 0; i < AnzahlFlugplaetze; ++i) {
      // AktuellerFlugplatz changes inside the loop, so each later airfield is compared with the
      // one just chosen. The candidate must be more than kFlugplatzWechselgewinn nearer: 1050 m
      // against a current 1200 m switches, 1150 m does not.
      if (Flugplaetze[AktuellerFlugplatz].Flugplatzabstand - kFlugplatzWechselgewinn > Flugplaetze[i].Flugplatzabstand) {
        AktuellerFlugplatz = i;
      }
    }
  }
  // The area is rebuilt on every check, switched or not; an invalid index empties both areas.
  BaueLandebahnFlaeche(AktuellerFlugplatz);
}

void LeseNotlandeplatzModelle() {
  AnzahlNotlandeModelle = 0;
  kx::files::LineFile datei;
  if (!datei.open(kx::files::resolve(Datenpfade.Notlandeplaetze))) {
    kx::sim::warn(datei.name() + " Data not found !!??");
    return;
  }
  // Discards the first line, because the count is on the second.
  datei.text();
  int32_t n = 0;
  // A count that does not parse, or a negative one, leaves no models.
  if (!kx::files::LineFields(datei.text()).readInt(n) || n < 0) {
    kx::sim::warn(datei.name() + ":2: not a count; no emergency-field models");
    return;
  }
  if (n > kNotlandeModelleMax) {
    kx::sim::warn(datei.name() + ": " + std::to_string(n) + " models, the first " +
                  std::to_string(kNotlandeModelleMax) + " are used");
    n = kNotlandeModelleMax;
  }
  for (int32_t k = 0; k < n; ++k) {
    std::string name = datei.text();
    if (!datei.ok()) {
      kx::sim::warn(datei.error());
      return;
    }
    // The name is cut to kModellNameMax characters before it is trimmed.
    name = kx::files::trim(name.substr(0, kModellNameMax));
    // Each line registers a model of its own: the fields' models are not shared with others.
    if (AnzahlObjektModelle >= kObjektModelleMax) {
      kx::sim::warn(datei.name() + ": the object-model table is full; " + name + " dropped");
      return;
    }
    // The model is appended to the shared ObjektModelle table and NotlandeModelle keeps its index.
    // Models loaded before an early return stay registered.
    const int32_t index = AnzahlObjektModelle++;
    ObjektModelle[index] = ObjektModellTyp{};
    ObjektModelle[index].Dateiname = name;
    LeseObjektModell(Datenpfade.Objektordner, index);
    NotlandeModelle[AnzahlNotlandeModelle++] = index;
  }
}

// Entry 0 is the runway area, so only 1..AnzahlNotlandeplaetze count as fields.
bool NotlandeplatzBenutzt(int32_t feld) { return feld >= 1 && feld <= AnzahlNotlandeplaetze; }

void ErzeugeNotlandeplaetze() {
  const BereichTyp& g = Landschaftsgrenzen;
  const float W = g.xmax - g.xmin, H = g.ymax - g.ymin;
  float best = 100000.0f;
  AnzahlNotlandeplaetze = 0;
  for (int32_t i = 1; i < kLandeflaechenMax; ++i) Landeflaechen[i] = LandeflaecheTyp{};
  // The attempts are bounded, so a landscape with too few flat, empty cells still starts.
  int64_t versuche = static_cast<int64_t>(kPlatzierungsversucheProFeld) * kNotlandeplaetze;
  // The attempt budget is shared by all fields: a field that needs many attempts leaves fewer for
  // the rest, and once the budget is gone the outer loop ends too.
  for (int32_t i = 1; i < kLandeflaechenMax && versuche > 0; ++i) {
    bool gesetzt = false;
    while (!gesetzt && versuche-- > 0) {
      // Candidate points lie at least 500 m inside each landscape edge.
      const float x = static_cast<float>(RandomReal()) * (W - 1000.0f) + g.xmin + 500.0f;
      const float y = static_cast<float>(RandomReal()) * (H - 1000.0f) + g.ymin + 500.0f;
      bool nahePlatz = false;
      for (int32_t a = 0; a < AnzahlFlugplaetze && !nahePlatz; ++a) {
        const Punkt3D& z = Flugplaetze[a].Flugplatzzentrum;
        nahePlatz = Entfernung2D(z.x, z.y, x, y) < 5000.0f;
      }
      if (nahePlatz) continue;
      int32_t c = 0, r = 0;
      GelaendeZelle(x, y, c, r);
      int32_t* zelle = ZellobjektindexEintrag(c, r);
      // A cell outside the grid (null entry) or a cell that already holds an object is skipped.
      if (!zelle || *zelle != 0) continue;
      if (c < kAutoGenSpalten && r < kAutoGenZeilen && AutoGenKlassenkarte[c][r] != 0) continue;  // generated scenery
      LandeflaecheTyp f;
      // The field is centred on its cell, not on the random point.
      f.X = static_cast<float>(g.xmin + c * kZellbreite + kZellbreite / 2.0);
      f.Y = static_cast<float>(g.ymin + r * kZellhoehe + kZellhoehe / 2.0);
      f.Z = GelaendeHoehe(f.X, f.Y);
      constexpr float e = kNotlandeplatzHalbbreite;
      const float versatz[4][2] = {{-e, -e}, {e, -e}, {e, e}, {-e, e}};
      bool eben = true;
      for (int k = 0; k < 4; ++k) {
        f.Ecken[k][0] = f.X + versatz[k][0];
        f.Ecken[k][1] = f.Y + versatz[k][1];
        f.Ecken[k][2] = GelaendeHoehe(f.Ecken[k][0], f.Ecken[k][1]) - 1.0f;
        // Each corner's z is the ground minus 1 m, so a corner passes when its ground z lies
        // between 4 less and 6 more than the centre's.
        eben = eben && std::fabs(f.Ecken[k][2] - f.Z) < 5.0f;
      }
      if (!eben) continue;
      f.Abstand = Entfernung2D(f.X, f.Y, FlugzeugX, FlugzeugY);
      if (f.Abstand < best) {
        best = f.Abstand;
        NaechsteNotlandeflaeche = i;
      }
      // With no models loaded the field gets -1, meaning no model.
      f.Modell = AnzahlNotlandeModelle > 0 ? NotlandeModelle[Random(AnzahlNotlandeModelle)] : -1;
      Landeflaechen[i] = f;
      *zelle = -i;
      // Fields are filled in index order without gaps, so this count is also the highest index in
      // use.
      AnzahlNotlandeplaetze = i;
      gesetzt = true;
    }
  }
  if (AnzahlNotlandeplaetze < kNotlandeplaetze) {
    kx::sim::warn(std::to_string(AnzahlNotlandeplaetze) + " of " + std::to_string(kNotlandeplaetze) +
                  " emergency fields placed: the landscape has too few flat, empty cells");
  }
  // Entry 0 is not cleared above; it is rebuilt here for the current airfield.
  BaueLandebahnFlaeche(AktuellerFlugplatz);
}

void SetzeLandeflaechenZurueck() {
  // This also clears entry 0, the runway area.
  for (LandeflaecheTyp& f : Landeflaechen) f = LandeflaecheTyp{};
  Anflugpunkte = LandeflaecheTyp{};
  for (int32_t& m : NotlandeModelle) m = -1;
  AnzahlNotlandeModelle = 0;
  AnzahlNotlandeplaetze = 0;
}
