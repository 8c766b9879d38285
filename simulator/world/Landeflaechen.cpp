#include "Landeflaechen.h"

#include <cmath>

#include "Kumpelinfo.h"
#include "Landschafttools.h"
#include "Variablen.h"
#include "Win_Verwaltung_Hilfsroutinen.h"

LandeflaecheTyp Landeflaechen[kLandeflaechenMax];
LandeflaecheTyp Anflugpunkte;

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
  const float o = f.Platzrundenseite < 0 ? -kQuer : kQuer;
  const Vektor2 u = richtung(h), vPlus = richtung(h + o), vMinus = richtung(h - o);
  const float L = f.Bahnlaenge, B = f.Bahnbreite;
  const float z = GelaendeHoehe(p.x, p.y);

  LandeflaecheTyp& bahn = Landeflaechen[0];
  bahn.X = p.x;
  bahn.Y = p.y;
  bahn.Z = z;
  setzeEcke(bahn.Ecken[0], p, u, -60.0f, vPlus, -0.66f * B, 0.5f);
  setzeEcke(bahn.Ecken[1], p, u, L - 60.0f, vPlus, -0.66f * B, 0.5f);
  setzeEcke(bahn.Ecken[2], p, u, L - 60.0f, vMinus, -0.33f * B, 0.5f);
  setzeEcke(bahn.Ecken[3], p, u, -60.0f, vMinus, -0.33f * B, 0.5f);

  Anflugpunkte.X = p.x;
  Anflugpunkte.Y = p.y;
  Anflugpunkte.Z = z;
  setzeEcke(Anflugpunkte.Ecken[0], p, u, -5.0f, vPlus, -10.0f, 0.3f);
  setzeEcke(Anflugpunkte.Ecken[1], p, u, 60.0f, vPlus, -10.0f, 0.3f);
  setzeEcke(Anflugpunkte.Ecken[2], p, u, 60.0f, vMinus, -10.0f, 0.3f);
  setzeEcke(Anflugpunkte.Ecken[3], p, u, -5.0f, vMinus, -10.0f, 0.3f);
}

void SucheNaechstenFlugplatz() {
  float best = 9999999.0f;
  for (int32_t i = 0; i < AnzahlFlugplaetze; ++i) {
    FlugplatzTyp& f = Flugplaetze[i];
    f.Flugplatzabstand = abstandZumGleiter(f);
    if (f.Flugplatzabstand < best) {
      best = f.Flugplatzabstand;
      VorherigerFlugplatz = static_cast<float>(AktuellerFlugplatz);
      AktuellerFlugplatz = i;
    }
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
      if (Flugplaetze[AktuellerFlugplatz].Flugplatzabstand - kFlugplatzWechselgewinn > Flugplaetze[i].Flugplatzabstand) {
        AktuellerFlugplatz = i;
      }
    }
  }
  BaueLandebahnFlaeche(AktuellerFlugplatz);
}

void SetzeLandeflaechenZurueck() {
  for (LandeflaecheTyp& f : Landeflaechen) f = LandeflaecheTyp{};
  Anflugpunkte = LandeflaecheTyp{};
}
