// Creation of the computer-flown competitors at start-up: aircraft data, mass and polar, first
// thermal and position, the route over the task to the finish and the landing circuit at the goal
// airfield.
#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>

#include "Aufwind.h"
#include "Flugaufgaben.h"
#include "Flugverkehr.h"
#include "Konkurrenten.h"
#include "Kumpelinfo.h"
#include "Landschafttools.h"
#include "NumberFormat.h"
#include "ObjekteTools.h"
#include "Strings.h"
#include "Variablen.h"
#include "Win_Verwaltung_Einstellungen.h"
#include "Win_Verwaltung_Hilfsroutinen.h"

namespace {

constexpr float kGrad = 57.3f;
constexpr float kViertelkreis = 1.5707f;
constexpr size_t kNameMax = 50;

float zufall() { return static_cast<float>(RandomReal()); }
// Random(n) of a rounded span; a span below 1 gives 0.
float zufallBis(float spanne) {
  const auto n = static_cast<int32_t>(std::max<int64_t>(0, kx::files::pascalRound(static_cast<double>(spanne))));
  return static_cast<float>(Random(n));
}

RoutenpunktTyp aufgabenpunkt(float x, float y, float ueberGrund, int16_t modus, float grundabstand) {
  RoutenpunktTyp P;
  P.X = x;
  P.Y = y;
  P.Z = GelaendeHoehe(x, y) - ueberGrund;
  P.Modus = modus;
  P.Grundabstand = grundabstand;
  P.Fahrtstufe = 3;
  P.Steigstufe = 3;
  P.Erreicht = 0;
  return P;
}

float basisversatz(const KumpelDefinition& d) {
  if (d.IstFlugzeug != 0) {
    return d.Modell >= 0 && d.Modell < AnzahlFlugzeugModelle ? FlugzeugModelle[d.Modell].Basisversatz : 0.0f;
  }
  return d.Modell >= 0 && d.Modell < AnzahlObjektModelle ? ObjektModelle[d.Modell].Basisversatz : 0.0f;
}

// Points inside the landscape, as the free flight keeps them.
float imBereichX(float x) { return std::clamp(x, Landschaftsgrenzen.xmin + 1, Landschaftsgrenzen.xmax - 1); }
float imBereichY(float y) { return std::clamp(y, Landschaftsgrenzen.ymin + 1, Landschaftsgrenzen.ymax - 1); }

void erzeuge(int32_t k) {
  const int32_t R = AnzahlVerkehrsobjekte + k;
  VerkehrsobjektTyp& o = Verkehrsobjekte[R];
  o = VerkehrsobjektTyp{};
  KonkurrentTyp& kon = Konkurrenten[k];
  kon.Schnitt = 100000;
  kon.Strecke = 0;
  kon.ImZiel = 0;
  kon.Feldlandung = 0;
  const bool typOk = kon.Typ >= 0 && kon.Typ < AnzahlKumpelDefinitionen;
  if (!typOk || !KonkurrentenPolarBrauchbar(KumpelDefinitionen[kon.Typ].Polarpunkte)) {
    // The record stays empty: not moved, never drawn, counted as not started.
    std::cerr << "competitor " << k + 1 << " (" << kx::files::trim(kon.Konkurrentenname)
              << "): definition " << kon.Typ << " has no usable polar; it does not fly\n";
    return;
  }
  const KumpelDefinition& D = KumpelDefinitionen[kon.Typ];

  // 1., 2. Aircraft data with a little scatter of the polar speeds; the results reset.
  o.Typ = kon.Typ;
  o.Zeichenweite = D.Zeichenweite;
  o.Ueberlagerungsweite = D.Ueberlagerungsweite;
  o.Modell = D.Modell;
  o.Flugzeugmodell = D.IstFlugzeug;
  o.Flugmasse = D.Grundmasse;
  o.Polarpunkte[0][0] = D.Polarpunkte[0][0] + 1 - 2 * zufall();
  o.Polarpunkte[0][1] = D.Polarpunkte[0][1];
  o.Polarpunkte[1][0] = D.Polarpunkte[1][0] + 1 - 2 * zufall();
  o.Polarpunkte[1][1] = D.Polarpunkte[1][1];
  o.Polarpunkte[2][0] = D.Polarpunkte[2][0] + 0.5f - zufall();
  o.Polarpunkte[2][1] = D.Polarpunkte[2][1];
  o.Grundabstand = -2.0f / 3.0f * Wolkenbasis;
  o.Hoehenversatz = basisversatz(D);
  o.Koennen = kon.Koennen;
  o.Aktiv = 1;
  o.Thermikflug = 1;
  o.Sollfahrtflug = 1;
  kon.Punktefaktor = D.Punktefaktor;
  kon.Typname = D.Typname.substr(0, 10);

  // 3. The route: start, the task's points, the finish and the 12 points of the landing.
  o.AnzahlRoutenpunkte = Aufgabentyp + 13;
  o.Routenpunkt = 0;

  // 4. Where to look for the first thermal: 1000 m behind the start point, scattered.
  const float b = Peilung(Wendepunkt1X, Wendepunkt1Y, StartpunktX, StartpunktY) / kGrad;
  float x = StartpunktX + 1000 * std::sin(b) + 3000 - static_cast<float>(Random(6000));
  float y = StartpunktY - 1000 * std::cos(b) + 3000 - static_cast<float>(Random(6000));
  float z = -(300 + zufallBis(Wolkenbasis - 500));
  float kurs = Windrichtung + 180 / kGrad;
  if (kurs < 0) kurs += 6.283f;
  if (kurs > 6.283f) kurs -= 6.283f;

  // 5., 6. The first thermal, searched higher up to the cloud base.
  RoutenpunktTyp& P0 = o.Route[0];
  P0.Modus = modus::kFliegen;
  P0.Grundabstand = -200;
  P0.Fahrtstufe = 2;
  P0.Steigstufe = 2;
  P0.Erreicht = 0;
  const float fahrt = VerkehrsobjektFahrt(R, 0), sinken = VerkehrsobjektSteigen(R, 0);
  int32_t T = WaehleThermik(10, x, y, z, kurs, 15000, fahrt, sinken);
  while (T == kKeineThermik && z > -Wolkenbasis) {
    z -= 100;
    T = WaehleThermik(10, x, y, z, kurs, 15000, fahrt, sinken);
  }

  // 7. Route point 0 near that thermal (without one: at the search point).
  if (T != kKeineThermik) {
    x = Thermiken[T].X + 3000 - static_cast<float>(Random(6000));
    y = Thermiken[T].Y + 3000 - static_cast<float>(Random(6000));
  }
  P0.X = imBereichX(x);
  P0.Y = imBereichY(y);
  P0.Z = std::max(-Wolkenbasis + 50, GelaendeHoehe(P0.X, P0.Y) - 400 - zufallBis(0.5f * Abflughoehe));

  // 8. The start, 9. the task's points.
  RoutenpunktTyp& P1 = o.Route[1];
  P1 = aufgabenpunkt(StartpunktX + 200 - static_cast<float>(Random(400)),
                     StartpunktY + 200 - static_cast<float>(Random(400)), Abflughoehe, 666, 0);
  P1.Grundabstand = P1.Z;
  // The final glide compares the finish's Grundabstand with the glider's z: it is the z of the
  // lowest arrival, MindestAnkunftshoehe above the ground there (as the start's is its z).
  const auto ankunft = [](float px, float py) { return GelaendeHoehe(px, py) - MindestAnkunftshoehe; };
  switch (Aufgabentyp) {
    case 2:
      o.Route[2] = aufgabenpunkt(ZielX, ZielY, 600, 666, ankunft(ZielX, ZielY));
      break;
    case 3:
      o.Route[2] = aufgabenpunkt(Wendepunkt1X, Wendepunkt1Y, 600, 66, -400);
      o.Route[3] = aufgabenpunkt(P1.X, P1.Y, 200, 666, ankunft(P1.X, P1.Y));
      break;
    default:
      o.Route[2] = aufgabenpunkt(Wendepunkt1X, Wendepunkt1Y, 600, 66, -400);
      o.Route[3] = aufgabenpunkt(Wendepunkt2X, Wendepunkt2Y, 600, 66, -400);
      o.Route[4] = aufgabenpunkt(P1.X, P1.Y, 200, 666, ankunft(P1.X, P1.Y));
      break;
  }
  BaueLanderunde(R);

  // 11. Name.
  o.Name = std::string(std::string_view(TxtKonkurrentName)) + kon.Konkurrentenname;
  if (o.Name.size() > kNameMax) o.Name.resize(kNameMax);

  // 12. Position and state: at route point 0, heading for the start.
  o.X = P0.X;
  o.Y = P0.Y;
  o.Z = P0.Z;
  o.Kurs = Peilung(P0.X, P0.Y, P1.X, P1.Y) / kGrad;
  o.Querneigung = o.Nickwinkel = 0;
  o.Fahrt = o.Polarpunkte[0][0];
  o.Steigen = o.Polarpunkte[0][1];
  o.AbstandAuge = Entfernung2D(o.X, o.Y, FlugzeugX, FlugzeugY);
  o.AbstandZiel = Entfernung2D(o.X, o.Y, P1.X, P1.Y);
  o.Suchrichtung = 9999;
  o.MaxQuerneigung = 0.8726f;
  o.Routenpunkt = 1;
  o.Thermik = T;
  o.Sichtthermik = kKeineThermik;

  // 13. Water ballast by skill and the day: the polar scales with the square root of the mass.
  const float anteil = static_cast<float>(o.Koennen) * static_cast<float>(Thermikstaerke) / 100;
  const float ballast = (D.Maximalmasse - D.Grundmasse) * anteil;
  if (o.Flugmasse > 0 && o.Flugmasse + ballast > 0) {
    const float faktor = std::sqrt((o.Flugmasse + ballast) / o.Flugmasse);
    o.Flugmasse += ballast;
    for (auto& punkt : o.Polarpunkte) {
      punkt[0] *= faktor;
      punkt[1] *= faktor;
    }
  }

  // 14. Polar fit and the speed to fly towards the start.
  BerechneKonkurrentPolare(R);
  BerechneKonkurrentSollfahrt(R, 1);
}

}  // namespace

void BaueLanderunde(int32_t R) {
  VerkehrsobjektTyp& o = Verkehrsobjekte[R];
  const int32_t n = Aufgabentyp + 1;
  if (!validAirfield(Zielflugplatz)) {
    // No landing airfield: the competitor parks at its finish.
    const RoutenpunktTyp& ziel = o.Route[Aufgabentyp];
    for (int32_t i = 0; i < 12; ++i) {
      RoutenpunktTyp& P = o.Route[n + i];
      P = RoutenpunktTyp{};
      P.X = ziel.X;
      P.Y = ziel.Y;
      P.Z = GelaendeHoehe(P.X, P.Y);
      P.Modus = modus::kParken;
    }
    return;
  }
  const FlugplatzTyp& A = Flugplaetze[Zielflugplatz];
  const float h = A.Bahnrichtung;
  const float s = A.Platzrundenseite >= 0 ? kViertelkreis : -kViertelkreis;
  const Punkt3D& B1 = A.Bahnpunkt1;
  const Punkt3D& B2 = A.Bezugspunkt;
  const float L = Entfernung2D(B1.x, B1.y, B2.x, B2.y);
  const int32_t k = R - AnzahlVerkehrsobjekte;
  float D = 15.0f * static_cast<float>(k), E = -L / 3;
  if (!(AnzahlKonkurrenten < 11 || k < 10)) {
    D -= 150;
    E = L / 3;
  }
  struct Zeile {
    const Punkt3D* bezug;
    float a, c, ueberGrund;
    int32_t fahrtstufe, steigstufe;
    int16_t modus;
    float rollwinkel;
  };
  const Zeile zeilen[12] = {
      {&B1, 0, 400, 140, 1, 1, modus::kFliegen, 0},
      {&B1, -900, 400, 120, 1, 1, modus::kFliegen, 0},
      {&B1, -1000, 300, 117, 1, 1, modus::kFliegen, 0},
      {&B2, -1000, 100, 115, 1, 1, modus::kFliegen, 0},
      {&B2, -900, 0, 110, 1, 1, modus::kFliegen, 0},
      {&B2, -100, 0, 15, 1, 1, modus::kFliegen, 0},
      {&B2, 0, 0, 0, 1, 1, modus::kFliegen, 0},
      {&B2, 130 + D, 0, 0, 0, 0, modus::kRollen, 0},
      {&B2, 130 + D, 0, 0, 3, 0, modus::kWarten, -0.0872f},
      {&B2, 135 + D, 0, 0, 0, 0, modus::kFahren, 0},
      {&B2, 135 + D, 0, 0, 1, 0, modus::kWarten, -0.0872f},
      {&B2, 135 + D, 0, 0, 0, 0, modus::kParken, -0.0872f},
  };
  // Turning off the runway: |E| metres to the side of E's sign.
  const float seite = h + (E < 0 ? -kViertelkreis : kViertelkreis);
  for (int32_t i = 0; i < 12; ++i) {
    const Zeile& z = zeilen[i];
    RoutenpunktTyp& P = o.Route[n + i];
    P = RoutenpunktTyp{};
    P.X = z.bezug->x + z.a * std::sin(h) + z.c * std::sin(h + s);
    P.Y = z.bezug->y - z.a * std::cos(h) - z.c * std::cos(h + s);
    if (i >= 9) {
      P.X += std::fabs(E) * std::sin(seite);
      P.Y -= std::fabs(E) * std::cos(seite);
    }
    P.Z = GelaendeHoehe(P.X, P.Y) - z.ueberGrund;
    P.Fahrtstufe = z.fahrtstufe;
    P.Steigstufe = z.steigstufe;
    P.Modus = z.modus;
    P.Rollwinkel = z.rollwinkel;
    if (i == 9) P.Punktfahrt = 1.0f;
  }
}

void ErzeugeKonkurrenten() {
  if (Aufgabentyp < 2 || Aufgabentyp > 4 || AnzahlKonkurrenten < 1) return;
  // The competitors follow the traffic file's objects in the table.
  const int32_t anzahl = std::min(AnzahlKonkurrenten, kVerkehrsobjekteMax - AnzahlVerkehrsobjekte);
  for (int32_t k = 0; k < anzahl; ++k) erzeuge(k);
}
