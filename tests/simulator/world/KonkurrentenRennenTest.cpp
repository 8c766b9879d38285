// Three competitors created by the start-up's routine fly a triangle over flat ground with a grid
// of thermals, from a fixed seed, for two simulated hours without drawing: every value stays
// finite and inside the landscape, and each competitor finishes or lands out.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Aufwind.h"
#include "Cockpit.h"
#include "Flugaufgaben.h"
#include "Flugverkehr.h"
#include "Konkurrenten.h"
#include "Kumpelinfo.h"
#include "Landschafttools.h"
#include "Strings.h"
#include "Variablen.h"
#include "Win_Verwaltung_Einstellungen.h"
#include "Win_Verwaltung_Hilfsroutinen.h"
#include "fliegen.h"

namespace {

constexpr float kFps = 25;

// Flat ground at z = 0 over 60 x 60 km, a long-lived wide thermal every 5 km, the triangle
// (30, 40) -> (40, 25) -> (20, 25) km with the home airfield 2 km south of the start.
void baueWelt() {
  SetzeVariablenZurueck();
  SetzeLandschafttoolsZurueck();
  SetzeAufwindZurueck();
  SetzeFlugverkehrZurueck();
  SetzeKumpelinfoZurueck();
  SetzeKonkurrentenZurueck();
  SetzeMeldungenZurueck();
  SetzeLandschaftsgrenzen(0, 60000, 0, 60000);
  Sprache = 2;
  SetzeSprachtexte();
  Framerate = MittlereFramerate = kFps;
  Zeitfaktor = 1;
  Bildzaehler = 1;
  Simulationszeit = 11 * 3600;
  Thermikstaerke = 5;
  Wolkenbasis = 1500;
  Windstaerke = 2;
  Windrichtung = 1.5706806f;  // towards east
  WindversatzX = Windstaerke / kFps;
  WindversatzY = 0;
  KumpelInfo = 1;
  Abflughoehe = 1000;
  MindestAnkunftshoehe = 0;
  // The own glider flies high above: the thermals' lift is not damped near the ground.
  HoeheUeberGrund = -1000;
  FlugzeugX = AugeX = 30000;
  FlugzeugY = AugeY = 42000;
  Sichtweite[0] = 10000;
  Sichtweite[1] = 13000;

  for (float x = 2500; x < 60000; x += 5000) {
    for (float y = 2500; y < 60000; y += 5000) {
      ThermikTyp& T = Thermiken[AnzahlThermiken];
      T.Art = 'b';
      T.X = x;
      T.Y = y;
      T.Staerke = 12;  // 4 m/s in the core
      T.Steigzeit = 400;
      T.Lebensfaktor = 8;
      T.Alter = 2000;
      T.Steigfront = -T.Staerke * T.Alter;
      T.Obergrenze = -Wolkenbasis;
      T.Untergrenze = 0;
      T.Drehsinn = AnzahlThermiken % 2 == 0 ? 1 : -1;
      ++AnzahlThermiken;
    }
  }

  Aufgabentyp = 4;
  StartpunktX = ZielX = 30000;
  StartpunktY = ZielY = 40000;
  Wendepunkt1X = 40000;
  Wendepunkt1Y = 25000;
  Wendepunkt2X = 20000;
  Wendepunkt2Y = 25000;
  Schenkel1 = Entfernung2D(StartpunktX, StartpunktY, Wendepunkt1X, Wendepunkt1Y);
  Schenkel2 = Entfernung2D(Wendepunkt1X, Wendepunkt1Y, Wendepunkt2X, Wendepunkt2Y);
  Schenkel3 = Entfernung2D(Wendepunkt2X, Wendepunkt2Y, ZielX, ZielY);
  Aufgabenlaenge = Schenkel1 + Schenkel2 + Schenkel3;

  AnzahlFlugplaetze = 1;
  Zielflugplatz = 0;
  FlugplatzTyp& A = Flugplaetze[0];
  A.Bezugspunkt = {30000, 42000, 0};
  A.Bahnpunkt1 = {30000, 42300, 0};
  A.Bahnrichtung = 0;

  // Standard class, 18 m and two-seater gliders.
  const float polaren[3][3][2] = {{{22, 0.62f}, {28, 0.70f}, {42, 1.55f}},
                                  {{21, 0.55f}, {27, 0.62f}, {42, 1.40f}},
                                  {{23, 0.65f}, {29, 0.75f}, {42, 1.70f}}};
  AnzahlKumpelDefinitionen = 3;
  for (int d = 0; d < 3; ++d) {
    KumpelDefinition& D = KumpelDefinitionen[d];
    D.IstFlugzeug = 1;
    D.Modell = -1;
    D.Zeichenweite = 6000;
    D.Grundmasse = 350;
    D.Maximalmasse = 550;
    for (int i = 0; i < 3; ++i) {
      D.Polarpunkte[i][0] = polaren[d][i][0];
      D.Polarpunkte[i][1] = polaren[d][i][1];
    }
  }
  AnzahlKonkurrenten = 3;
  const char* namen[] = {"Anna", "Bert", "Cleo"};
  for (int k = 0; k < 3; ++k) {
    Konkurrenten[k].Typ = k;
    Konkurrenten[k].Koennen = 3 + 3 * k;
    Konkurrenten[k].Konkurrentenname = std::string(namen[k]) + std::string(11, ' ');
  }
}

TEST(KonkurrentenRennenTest, ThreeCompetitorsFlyTheTriangleForTwoHours) {
  baueWelt();
  RandSeed = 20261214;
  ErzeugeKonkurrenten();
  InitVerkehrsobjekte();
  ASSERT_EQ(AnzahlVerkehrsobjekte, 3);

  int gestartet = 0;
  for (int32_t bild = 0; bild < kFps * 7200; ++bild) {
    for (int32_t k = 0; k < AnzahlVerkehrsobjekte; ++k) {
      VerkehrsobjektTyp& o = Verkehrsobjekte[k];
      if (o.Aktiv == 1) BewegeVerkehrsobjekt(k);
      const bool endlich = std::isfinite(o.X) && std::isfinite(o.Y) && std::isfinite(o.Z) && std::isfinite(o.Kurs) &&
                           std::isfinite(o.Fahrt) && std::isfinite(o.Querneigung) && std::isfinite(o.Nickwinkel) &&
                           std::isfinite(o.Steigrate) && std::isfinite(o.Polarpunkte[2][0]);
      ASSERT_TRUE(endlich) << "competitor " << k << " at frame " << bild;
      ASSERT_TRUE(o.X >= 0 && o.X <= 60000 && o.Y >= 0 && o.Y <= 60000)
          << "competitor " << k << " at " << o.X << ", " << o.Y << " at frame " << bild;
      ASSERT_LE(o.Z, o.Hoehenversatz + 0.01f) << "competitor " << k << " under the ground at frame " << bild;
      ASSERT_GE(o.Routenpunkt, 0);
      ASSERT_LT(o.Routenpunkt, o.AnzahlRoutenpunkte);
    }
    ++Bildzaehler;
    Simulationszeit += 1 / kFps;
  }
  for (int c = 0; c < 3; ++c) {
    const KonkurrentTyp& kon = Konkurrenten[c];
    SCOPED_TRACE(kon.Konkurrentenname);
    EXPECT_TRUE(kon.ImZiel == 1 || kon.Feldlandung == 1);
    EXPECT_TRUE(std::isfinite(kon.Schnitt) && std::isfinite(kon.Strecke));
    if (kon.Startuhrzeit > 0) ++gestartet;
    if (kon.ImZiel == 1) {
      EXPECT_FLOAT_EQ(kon.Strecke, Aufgabenlaenge);
      EXPECT_GT(kon.Schnitt, 20);
      EXPECT_LT(kon.Schnitt, 200);
    }
  }
  EXPECT_EQ(gestartet, 3);
}

}  // namespace

namespace {

// The landing at the home airfield (runway to the north from (30000, 42000)): the first ten stop
// 130 m + 15 m each past the reference point and turn off to the west, the 11th and 12th stop
// 130 m and 145 m past it and turn off to the east. Free flights create no competitors.
TEST(KonkurrentenRennenTest, LandingsAreStaggeredAndOtherTasksCreateNone) {
  baueWelt();
  AnzahlKonkurrenten = 12;
  for (int k = 0; k < 12; ++k) {
    Konkurrenten[k].Typ = k % 3;
    Konkurrenten[k].Koennen = k < 11 ? 5 : 10;
  }
  Thermikstaerke = 10;
  RandSeed = 7;
  ErzeugeKonkurrenten();
  const float L = 300;  // Bahnpunkt1 to Bezugspunkt
  for (int k = 0; k < 12; ++k) {
    const VerkehrsobjektTyp& o = Verkehrsobjekte[k];
    SCOPED_TRACE(k);
    ASSERT_EQ(o.Aktiv, 1);
    const RoutenpunktTyp& rollEnde = o.Route[5 + 7];
    const RoutenpunktTyp& park = o.Route[5 + 11];
    const float weg = k < 10 ? 130 + 15.0f * k : 130 + 15.0f * (k - 10);
    EXPECT_EQ(rollEnde.Modus, 11);
    EXPECT_NEAR(42000 - rollEnde.Y, weg, 0.01f);
    EXPECT_NEAR(rollEnde.X, 30000, 0.01f);
    EXPECT_EQ(park.Modus, 99);
    EXPECT_NEAR(park.X - 30000, k < 10 ? -L / 3 : L / 3, 0.01f);
    EXPECT_NEAR(42000 - park.Y, weg + 5, 0.01f);
  }
  // Skill 10 on a day of strength 10 carries all the ballast.
  EXPECT_FLOAT_EQ(Verkehrsobjekte[11].Flugmasse, 550);

  for (int32_t typ : {1, 5}) {
    baueWelt();
    Aufgabentyp = typ;
    ErzeugeKonkurrenten();
    EXPECT_EQ(Verkehrsobjekte[0].Aktiv, 0) << typ;
    EXPECT_EQ(Verkehrsobjekte[0].AnzahlRoutenpunkte, 0) << typ;
  }
}

}  // namespace
