// The airfields' moving objects on flat terrain: routes, start state, speed targets, the motion
// models, launches and releases, the queue, the thermal choice, the dispatcher with counting motion
// routines and a recording drawing, and a long run of a winch and an aerotow airfield.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Tasten_Optionen.h"
#include "Aufwind.h"
#include "Kumpelinfo.h"
#include "Landschafttools.h"
#include "fliegen_Start.h"
#include "Variablen.h"
#include "Win_Verwaltung_Hilfsroutinen.h"
#include "fliegen.h"
#include "moveobjekte.h"
#include "moveobjekte_Flugplatz.h"

namespace {

constexpr float kBoden = -100.0f;  // flat ground 100 m up
constexpr float kViertel = 1.5706806f;
constexpr int kTypSegler = 0, kTypSchlepper = 1, kTypSeilende = 2;

class FlugplatzobjekteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetzeVariablenZurueck();
    SetzeOptionstastenZurueck();
    SetzeKumpelinfoZurueck();
    SetzeLandschafttoolsZurueck();
    SetzeAufwindZurueck();
    SetzeMoveobjekteZurueck();
    SetzeLandschaftsgrenzen(0.0f, 57000.0f, 0.0f, 59000.0f);
    for (auto& spalte : Hoehengitter)
      for (float& z : spalte) z = kBoden;
    Framerate = 25.0f;
    AnzahlKumpelDefinitionen = 3;
    KumpelDefinition& segler = KumpelDefinitionen[kTypSegler];
    segler.Modell = 2;
    segler.IstFlugzeug = 1;
    segler.Zeichenweite = 6000;
    segler.Ueberlagerungsweite = 3000;
    segler.Polarpunkte[0][0] = 22, segler.Polarpunkte[0][1] = 0.62f;
    segler.Polarpunkte[1][0] = 28, segler.Polarpunkte[1][1] = 0.70f;
    segler.Polarpunkte[2][0] = 42, segler.Polarpunkte[2][1] = 1.55f;
    segler.Zugwert = 5;
    segler.Standnickwinkel = 4;
    KumpelDefinition& schlepper = KumpelDefinitionen[kTypSchlepper];
    schlepper.Modell = 3;
    schlepper.IstFlugzeug = 1;
    schlepper.Zeichenweite = 8000;
    schlepper.Polarpunkte[0][0] = 25, schlepper.Polarpunkte[0][1] = 1;
    schlepper.Polarpunkte[1][0] = 33, schlepper.Polarpunkte[1][1] = 4;
    schlepper.Polarpunkte[2][0] = 45, schlepper.Polarpunkte[2][1] = 2;
    schlepper.Punktefaktor = 0.17f;
    KumpelDefinition& seilende = KumpelDefinitionen[kTypSeilende];
    seilende.Modell = 7;
    seilende.Zeichenweite = 1500;
    FlugzeugModelle[2].Basisversatz = -0.9f;
    FlugzeugModelle[3].Basisversatz = -1.2f;
    ObjektModelle[7].Basisversatz = -0.1f;
    // The eye far away, unless a test brings it near.
    AugeX = FlugzeugX = 0;
    AugeY = FlugzeugY = 0;
    EigenerFlugplatz = AktuellerFlugplatz = 5;
  }
  void TearDown() override { SetzeMoveobjekteZurueck(); }

  // Airfield i: runway north from A = (x, 30000), B 300 m and D 320 m along it; winch at L.
  static FlugplatzTyp& platz(int i, int32_t startart, int32_t segler, float x = 20000.0f, int32_t seite = 1) {
    FlugplatzTyp& a = Flugplaetze[i];
    a.Bahnpunkt1 = {x, 30000, 0};
    a.Bezugspunkt = {x, 29700, 0};
    a.Bahnpunkt2 = {x, 29680, 0};
    a.Bahnrichtung = 0;
    a.Platzrundenseite = seite;
    a.Startart = startart;
    a.Schlepptyp = kTypSchlepper;
    a.SeilendeDefinition = kTypSeilende;
    a.Startabstand = 1000;
    a.Startpunkt = {x, 29000, kBoden};
    a.Seilanker = a.Startpunkt;
    a.Seglerzahl = segler;
    for (int j = 1; j <= segler; ++j) a.Seglertypen[j] = kTypSegler;
    AnzahlFlugplaetze = std::max(AnzahlFlugplaetze, i + 1);
    return a;
  }
};

TEST_F(FlugplatzobjekteTest, WinkelDifferenzWrapsTheTurnIntoMinusPiToPi) {
  struct Fall {
    float bezug, winkel, d;
  };
  const Fall faelle[] = {
      {7.0f, 0.5f, -0.216815f},  // the reference is brought into 0..2 pi first
      {0.1f, 6.2f, -0.183185f},  {0.0f, 1.5708f, 1.5708f}, {1.5708f, 0.0f, -1.5708f},
      {-0.5f, 0.2f, 0.7f},       // -0.5 raised once to 5.783185
      {6.0f, 0.2f, 0.483185f},
      {13.0f, 0.5f, 0.06637f},  // reduced once only, to 6.716815
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << f.bezug << " -> " << f.winkel);
    EXPECT_NEAR(WinkelDifferenz(f.bezug, f.winkel), f.d, 1e-5f);
  }
}

struct Routenpunkt {
  float x, y, z;
  int32_t fahrt, steig;
  int16_t modus;
  float roll;
};

void vergleicheRoute(const RoutenpunktTyp* ist, const std::vector<Routenpunkt>& soll) {
  for (size_t k = 0; k < soll.size(); ++k) {
    SCOPED_TRACE(testing::Message() << "point " << k);
    EXPECT_NEAR(ist[k].X, soll[k].x, 0.15f);
    EXPECT_NEAR(ist[k].Y, soll[k].y, 0.15f);
    EXPECT_NEAR(ist[k].Z, soll[k].z, 0.01f);
    EXPECT_EQ(ist[k].Fahrtstufe, soll[k].fahrt);
    EXPECT_EQ(ist[k].Steigstufe, soll[k].steig);
    EXPECT_EQ(ist[k].Modus, soll[k].modus);
    EXPECT_FLOAT_EQ(ist[k].Rollwinkel, soll[k].roll);
  }
}

// Points 8..29, the same for both launch kinds (circuit to the east).
const std::vector<Routenpunkt> kPlatzrunde = {
    {20600, 30000, -260, 1, 1, 0, 0},      {20600, 30900, -220, 1, 1, 0, 0},
    {20450, 31050, -210, 1, 1, 0, 0},      {20150, 30750, -200, 1, 1, 0, 0},
    {20000, 30600, -190, 1, 1, 0, 0},      {20000, 29800, -115, 1, 1, 0, 0},
    {20000, 29700, -100, 1, 1, 0, 0},      {20000, 29570, -100, 0, 0, 0, 0},
    {20000, 29570, -100, 5, 0, 10, 0.08726004f}, {20000, 29720, -100, 0, 0, 1, 0},
    {20000, 29902, -100, 0, 0, 1, 0},      {20000, 30051, -100, 0, 0, 1, 0},
    {20000, 30051, -100, 5, 0, 10, 0.1745201f}, {20000, 30041, -100, 0, 0, 1, 0},
    {20000, 30041, -100, 5, 0, 10, 0.1745201f}, {20000, 30031, -100, 0, 0, 1, 0},
    {20000, 30031, -100, 5, 0, 10, 0.1745201f}, {20000, 30021, -100, 0, 0, 1, 0},
    {20000, 30021, -100, 5, 0, 10, 0.1745201f}, {20000, 30011, -100, 0, 0, 1, 0},
    {20000, 30011, -100, 5, 0, 10, 0.1745201f}, {20000, 30000, -100, 0, 0, 1, 0},
};

TEST_F(FlugplatzobjekteTest, GoldenRoutesOfAWinchAndAnAerotowAirfield) {
  platz(0, 1, 0);
  platz(1, 2, 0, 40000);
  BaueFlugplatzRouten();

  const FlugplatzTyp& winde = Flugplaetze[0];
  EXPECT_EQ(winde.AnzahlSeglerpunkte, 30);
  EXPECT_EQ(winde.AnzahlSchlepppunkte, 17);  // also without a tow plane
  EXPECT_FLOAT_EQ(winde.Schlepproute[1].X, 0.0f);
  EXPECT_FLOAT_EQ(winde.Bahnpunkt1.z, kBoden);
  std::vector<Routenpunkt> w = {
      {20000, 30000, -100, 5, 0, 10, 0.066401064f}, {20000, 29970, -100, 1, 1, 0, 0},
      {20000, 29940, -110, 1, 1, 0, 0},             {20000, 29070, -595, 1, 1, 0, 0},
      {20000, 29020, -600, 1, 1, 0, 0},  // half the winch distance as height
      {20000, 28950, -595, 2, 2, 2, 0},             {20600, 29200, -260, 2, 2, 3, 0},
      {20400, 29560, -250, 1, 1, 0, 0},
  };
  w.insert(w.end(), kPlatzrunde.begin(), kPlatzrunde.end());
  vergleicheRoute(winde.Seglerroute, w);
  EXPECT_NEAR(winde.Seglerroute[8].Kurs, 3.141361f, 1e-6f);
  EXPECT_NEAR(winde.Seglerroute[10].Kurs, kViertel + 3.141361f, 1e-6f);
  EXPECT_FLOAT_EQ(winde.Seglerroute[13].Kurs, 0.0f);

  const FlugplatzTyp& f = Flugplaetze[1];
  std::vector<Routenpunkt> s = {
      {40000, 30000, -100, 5, 0, 10, 0.08726004f}, {40000, 29850, -100, 2, 2, 0, 0},
      {40000, 29820, -101, 2, 2, 0, 0},            {40000, 29000, -195, 1, 1, 0, 0},
      {40000, 27500, -400, 1, 1, 0, 0},            {40000, 24950, -705, 1, 1, 0, 0},
      {40600, 29200, -260, 2, 2, 2, 0},            {40400, 29560, -250, 2, 2, 3, 0},
  };
  for (Routenpunkt r : kPlatzrunde) {
    r.x += 20000;
    s.push_back(r);
  }
  vergleicheRoute(f.Seglerroute, s);
  EXPECT_NEAR(f.Schleppwartepunkt.y, 29950, 0.01f);
  vergleicheRoute(f.Schlepproute, {
                                      {40000, 29950, -100, 10, 0, 10, 0}, {40000, 29800, -100, 2, 2, 0, 0},
                                      {40000, 29070, -200, 2, 2, 0, 0},   {40500, 29510, -300, 2, 2, 0, 0},
                                      {40500, 29950, -290, 3, 3, 0, 0},   {40500, 31250, -270, 2, 2, 0, 0},
                                      {40400, 31350, -267, 2, 2, 0, 0},   {40000, 31280, -265, 2, 2, 0, 0},
                                      {40000, 30980, -260, 2, 2, 0, 0},   {40000, 29780, -115, 1, 1, 0, 0},
                                      {40000, 29680, -100, 1, 1, 0, 0},   {40000, 29480, -100, 0, 0, 0, 0},
                                      {40000, 29729, -100, 0, 0, 1, 0},   {40000, 30002.5f, -100, 0, 0, 1, 0},
                                      {40000, 29985.6f, -100, 0, 0, 1, 0}, {40000, 29950.4f, -100, 0, 0, 1, 0},
                                      {40000, 29950.3f, -100, 1, 0, 10, 0},
                                  });
}

TEST_F(FlugplatzobjekteTest, CircuitSideAndRoutesInsideTheLandscape) {
  platz(0, 1, 0, 20000, 0);   // side 0: right
  platz(1, 1, 0, 20000, -1);  // left
  platz(2, 2, 0, 800);        // 800 m from the west edge: the circuit's points stay inside
  BaueFlugplatzRouten();
  EXPECT_NEAR(Flugplaetze[0].Seglerroute[8].X, 20600, 0.15f);
  EXPECT_NEAR(Flugplaetze[1].Seglerroute[8].X, 19400, 0.15f);
  const FlugplatzTyp& rand = Flugplaetze[2];
  for (int k = 0; k < 30; ++k) EXPECT_GE(rand.Seglerroute[k].X, 500.0f) << k;
  for (int k = 0; k < 17; ++k) EXPECT_GE(rand.Schlepproute[k].X, 500.0f) << k;
}

TEST_F(FlugplatzobjekteTest, SpeedTargetsOfRoutePoints) {
  FlugplatzTyp& a = platz(0, 2, 1);
  const int32_t codes[] = {0, 1, 2, 3, 5, 10};
  const float schlepperFahrt[] = {0.5f, 25, 33, 45, 0, 0}, schlepperSteigen[] = {0, 1, 4, 2, 0, 0};
  const float seglerFahrt[] = {0.5f, 22, 28, 42, 0, 0}, seglerSteigen[] = {0, 0.62f, 0.70f, 1.55f, 0, 0};
  for (int k = 0; k < 6; ++k) {
    a.Schlepproute[3].Fahrtstufe = a.Schlepproute[3].Steigstufe = codes[k];
    a.Seglerroute[3].Fahrtstufe = a.Seglerroute[3].Steigstufe = codes[k];
    SCOPED_TRACE(codes[k]);
    EXPECT_FLOAT_EQ(FlugplatzObjektFahrt(0, 0, 3), schlepperFahrt[k]);
    EXPECT_FLOAT_EQ(FlugplatzObjektSteigen(0, 0, 3), schlepperSteigen[k]);
    EXPECT_FLOAT_EQ(FlugplatzObjektFahrt(0, 1, 3), seglerFahrt[k]);
    EXPECT_FLOAT_EQ(FlugplatzObjektSteigen(0, 1, 3), seglerSteigen[k]);
  }
}

TEST_F(FlugplatzobjekteTest, StartStateOfTheAirfieldObjects) {
  platz(0, 2, 9);                 // aerotow, another airfield than the own one
  platz(1, 1, 3, 40000);          // winch
  FlugzeugModelle[3].Animationsbilder = 4;
  FlugzeugModelle[3].Animationsdauer = 400;
  BaueFlugplatzRouten();
  InitBewegteObjekte();
  const FlugplatzTyp& a = Flugplaetze[0];
  const int16_t routenpunkte[] = {0, 27, 23, 7, 10, 6, 5, 19, 1, 1};
  for (int j = 1; j <= 9; ++j) {
    const FlugplatzObjektTyp& s = FlugplatzObjekte[0][j];
    SCOPED_TRACE(j);
    EXPECT_EQ(s.Routenpunkt, routenpunkte[j]);
    EXPECT_FLOAT_EQ(s.MaxQuerneigung, 1.1343805f);
    EXPECT_EQ(s.Thermik, kKeineThermik);
    EXPECT_FLOAT_EQ(s.Standnickwinkel, 4 / 57.3f);
    const bool inDerLuft = j >= 3 && j <= 6;
    const float boden = a.Seglerroute[s.Routenpunkt == 0 ? 29 : s.Routenpunkt - 1].Z;
    EXPECT_FLOAT_EQ(s.Z, inDerLuft ? boden : boden - 0.9f);
  }
  // The tow plane taxis back from point 13 on its own; slot 6 starts on tow behind it.
  const FlugplatzObjektTyp& t = FlugplatzObjekte[0][0];
  EXPECT_EQ(t.Routenpunkt, 14);
  EXPECT_FLOAT_EQ(t.X, a.Schlepproute[13].X);
  EXPECT_FLOAT_EQ(t.Z, kBoden - 1.2f);
  EXPECT_FLOAT_EQ(t.Standnickwinkel, 0.17f);
  EXPECT_FLOAT_EQ(t.MaxQuerneigung, 1.0471205f);
  EXPECT_EQ(t.Schleppling, 6);
  EXPECT_EQ(a.SchleppflugzeugUnterwegs, 0);
  EXPECT_LE(t.Animation.Animationsphase, -1);
  EXPECT_GE(t.Animation.Animationsphase, -4);
  // The winch airfield's cable end takes model, model table and base offset from its definition.
  const FlugplatzObjektTyp& e = FlugplatzObjekte[1][0];
  EXPECT_EQ(e.Modell, 7);
  EXPECT_EQ(e.Flugzeugmodell, 0);
  EXPECT_FLOAT_EQ(e.Hoehenversatz, -0.1f);
  EXPECT_EQ(e.SeilendeFaellt, 0);
  EXPECT_EQ(e.Schleppling, kKeinSchleppling);
}

TEST_F(FlugplatzobjekteTest, TowPlaneFlagsAtStartUp) {
  // Without a glider on tow the tow plane of a foreign airfield moves, so gliders are not stuck.
  platz(0, 2, 3);
  // The own aerotow airfield: the start scenario put the tow plane before the own glider; no
  // airfield glider may take it, not even slot 6 which would start on tow.
  platz(1, 2, 7, 40000);
  EigenerFlugplatz = AktuellerFlugplatz = Schleppflugplatz = 1;
  FSchlepp = 1;
  Ausgeklinkt = 0;
  FlugplatzObjekte[1][0].X = 40000;
  FlugplatzObjekte[1][0].Y = 29950;
  FlugplatzObjekte[1][0].Routenpunkt = 1;
  BaueFlugplatzRouten();
  InitBewegteObjekte();
  EXPECT_EQ(Flugplaetze[0].SchleppflugzeugUnterwegs, 1);
  EXPECT_EQ(Flugplaetze[0].SchleppflugzeugBereit, 0);
  EXPECT_EQ(FlugplatzObjekte[0][0].Schleppling, kKeinSchleppling);
  const FlugplatzObjektTyp& t = FlugplatzObjekte[1][0];
  EXPECT_EQ(t.Schleppling, kKeinSchleppling);
  EXPECT_EQ(Flugplaetze[1].SchleppflugzeugUnterwegs, 0);
  EXPECT_FLOAT_EQ(t.Y, 29950);
  EXPECT_FLOAT_EQ(t.Z, kBoden - 1.2f);
  EXPECT_FLOAT_EQ(t.Nickwinkel, 0.17f);
  // Slot 6 reaching its release point leaves the tow plane where it is.
  FlugplatzObjektTyp& s6 = FlugplatzObjekte[1][6];
  s6.X = Flugplaetze[1].Seglerroute[5].X;
  s6.Y = Flugplaetze[1].Seglerroute[5].Y + 1;
  s6.Z = Flugplaetze[1].Seglerroute[5].Z;
  s6.Fahrt = 30;
  FliegeFlugplatzSegler(1, 6, 5);
  EXPECT_EQ(s6.Routenpunkt, 6);
  EXPECT_EQ(t.Routenpunkt, 2);
  EXPECT_EQ(Flugplaetze[1].SchleppflugzeugUnterwegs, 0);
}

TEST_F(FlugplatzobjekteTest, TooManyGlidersOrAnUnknownTypeAreCut) {
  platz(0, 1, 29).Seglerzahl = 31;
  platz(1, 1, 4, 40000).Seglertypen[3] = 77;
  BaueFlugplatzRouten();
  InitBewegteObjekte();
  EXPECT_EQ(Flugplaetze[0].Seglerzahl, 29);
  EXPECT_EQ(Flugplaetze[1].Seglerzahl, 2);
}

TEST_F(FlugplatzobjekteTest, TurnPitchAndGroundTurnModels) {
  FlugplatzObjektTyp o;
  o.MaxQuerneigung = 1.1343805f;
  struct Kurve {
    float kurs, quer, ziel, v, querDanach, kursDanach;
  };
  const Kurve kurven[] = {
      {0.0f, -0.01f, 1.0f, 20, 0.010942f, 0.0f},               // bank builds at 30 deg/s, straight up to 0.02
      {0.0f, 0.5f, 1.0f, 20, 0.520942f, 0.011258f},             // turning right: v^2 / (g tan bank)
      {0.0f, 1.2f, 3.0f, 20, 1.1343805f, 0.042066f},            // beyond the limit: held at the limit
      {0.0f, 0.01f, 0.005f, 20, 0.005f, 0.0f},                 // the error itself is the target bank
      {0.0f, -0.5f, -1.0f, 0, -0.520942f, 0.0f},               // no speed: no turn, no 0/0
  };
  for (const Kurve& k : kurven) {
    SCOPED_TRACE(testing::Message() << k.quer << " -> " << k.ziel << " at " << k.v);
    o.Kurs = k.kurs;
    o.Querneigung = k.quer;
    Kurvenflug(o, k.ziel, k.v);
    EXPECT_NEAR(o.Querneigung, k.querDanach, 1e-5f);
    EXPECT_NEAR(o.Kurs, k.kursDanach, 1e-5f);
  }
  // Pitch towards the glide path to the point 100 m away and 10 m lower, 20 deg/s; a zero distance
  // counts as 0.02 m.
  RoutenpunktTyp P;
  P.Z = -90;
  o.Z = -100;
  o.Nickwinkel = 0;
  o.AbstandZiel = 100;
  Nickfuehrung(o, P);
  EXPECT_NEAR(o.Nickwinkel, -20 / 25.0f / 57.3f, 1e-6f);
  o.Nickwinkel = std::atan(-0.1f);
  Nickfuehrung(o, P);
  EXPECT_FLOAT_EQ(o.Nickwinkel, std::atan(-0.1f));
  o.AbstandZiel = 0;
  o.Nickwinkel = 0;
  Nickfuehrung(o, P);
  EXPECT_TRUE(std::isfinite(o.Nickwinkel));
  // On the ground: 15 deg/s, snapping within 5 deg.
  o.Kurs = 0;
  EXPECT_TRUE(Bodendrehung(o, 1.0f));
  EXPECT_NEAR(o.Kurs, 15 / 25.0f / 57.3f, 1e-6f);
  o.Kurs = 0.95f;
  EXPECT_FALSE(Bodendrehung(o, 1.0f));
  EXPECT_FLOAT_EQ(o.Kurs, 1.0f);
  o.Kurs = 0.2f;
  EXPECT_TRUE(Bodendrehung(o, 6.0f));  // the short way round, to the left
  EXPECT_LT(o.Kurs, 0.2f);
}

TEST_F(FlugplatzobjekteTest, SlopingGroundBanksTheStandingObject) {
  // Ground falling towards the east (z grows with x): heading north, the right wing is on the low side.
  for (int i = 0; i < kHoehengitterSpalten; ++i)
    for (int k = 0; k < kHoehengitterZeilen; ++k) Hoehengitter[i][k] = 0.1f * static_cast<float>(i) * 223.080215f;
  const float nord = Bodenquerneigung(20000, 30000, 0.0f);
  const float ost = Bodenquerneigung(20000, 30000, kViertel);
  EXPECT_NEAR(nord, std::atan(-0.1f), 1e-3f);
  EXPECT_NEAR(ost, 0.0f, 1e-3f);  // along the slope: level
  EXPECT_NEAR(Bodenquerneigung(20000, 30000, 2 * 3.14159f), nord, 1e-3f);
  EXPECT_NEAR(Bodenquerneigung(20000, 30000, 3.14159f), -nord, 1e-3f);
}

TEST_F(FlugplatzobjekteTest, WinchReleaseStartsTheSinkingCableEnd) {
  FlugplatzTyp& a = platz(0, 1, 1);
  BaueFlugplatzRouten();
  InitBewegteObjekte();
  a.WindeBelegt = 1;
  FlugplatzObjektTyp& s = FlugplatzObjekte[0][1];
  const RoutenpunktTyp& drei = a.Seglerroute[3];
  s.X = drei.X;
  s.Y = drei.Y + 1;
  s.Z = drei.Z;
  s.Fahrt = 25;
  s.AbstandZiel = 1;
  s.Routenpunkt = 3;
  FliegeFlugplatzSegler(0, 1, 3);
  ASSERT_EQ(s.Routenpunkt, 4);
  const FlugplatzObjektTyp& e = FlugplatzObjekte[0][0];
  EXPECT_EQ(e.SeilendeFaellt, 1);
  EXPECT_FLOAT_EQ(e.X, s.X);
  EXPECT_FLOAT_EQ(e.Z, s.Z + 10);
  EXPECT_FLOAT_EQ(e.Kurs, kViertel);
  // Pitch from the height above the winch (495 m over 70 m), not from the absolute height.
  const float weg = std::hypot(s.X - a.Startpunkt.x, s.Y - a.Startpunkt.y);
  EXPECT_NEAR(e.Nickwinkel, std::atan((a.Startpunkt.z - s.Z) / weg) - kViertel, 1e-5f);
  EXPECT_NEAR(SeilendeDrift.y, (a.Startpunkt.y - s.Y) / 20 / 25, 1e-5f);
  EXPECT_NEAR(SeilendeDrift.z, (a.Startpunkt.z - s.Z) / 20 / 25, 1e-5f);
}

TEST_F(FlugplatzobjekteTest, AerotowStartAndRelease) {
  FlugplatzTyp& a = platz(0, 2, 1);
  BaueFlugplatzRouten();
  InitBewegteObjekte();
  FlugplatzObjektTyp& s = FlugplatzObjekte[0][1];
  FlugplatzObjektTyp& t = FlugplatzObjekte[0][0];
  // At point 0 the glider waits for the tow plane, then takes it with a random tow route.
  s.X = a.Seglerroute[0].X;
  s.Y = a.Seglerroute[0].Y;
  s.Kurs = 0;
  s.Routenpunkt = 0;
  s.Wartezaehler = 1;
  a.SchleppflugzeugBereit = 0;
  RolleFlugplatzSegler(0, 1, 0);
  EXPECT_EQ(s.Routenpunkt, 0);
  a.SchleppflugzeugBereit = 1;
  a.SchleppflugzeugUnterwegs = 0;
  s.Wartezaehler = 1;
  RandSeed = 11;
  RolleFlugplatzSegler(0, 1, 0);
  ASSERT_EQ(s.Routenpunkt, 1);
  EXPECT_EQ(t.Schleppling, 1);
  EXPECT_EQ(t.Routenpunkt, 6);
  EXPECT_EQ(a.SchleppflugzeugBereit, 0);
  const RoutenpunktTyp &drei = a.Seglerroute[3], &vier = a.Seglerroute[4], &fuenf = a.Seglerroute[5];
  EXPECT_NEAR(std::hypot(vier.X - drei.X, vier.Y - drei.Y), 2000, 0.5f);
  EXPECT_NEAR(std::hypot(fuenf.X - vier.X, fuenf.Y - vier.Y), 2000, 0.5f);
  EXPECT_FLOAT_EQ(vier.Z, kBoden - 230);
  EXPECT_FLOAT_EQ(fuenf.Z, kBoden - 500);
  EXPECT_FLOAT_EQ(a.Schlepproute[5].X, fuenf.X);
  // Reaching point 5 releases it: the tow plane turns for home by a rewritten point 6.
  s.X = fuenf.X;
  s.Y = fuenf.Y + 1;
  s.Z = fuenf.Z;
  s.Fahrt = 25;
  t.X = s.X;
  t.Y = s.Y - 50;
  t.Z = s.Z + 1.5f;
  FliegeFlugplatzSegler(0, 1, 5);
  ASSERT_EQ(s.Routenpunkt, 6);
  EXPECT_EQ(t.Schleppling, kKeinSchleppling);
  EXPECT_EQ(t.Routenpunkt, 6);
  EXPECT_EQ(a.SchleppflugzeugUnterwegs, 1);
  const RoutenpunktTyp& sechs = a.Schlepproute[6];
  EXPECT_NEAR(std::hypot(sechs.X - t.X, sechs.Y - t.Y), 300, 0.5f);
  EXPECT_FLOAT_EQ(sechs.Z, t.Z + 100);
  EXPECT_EQ(sechs.Fahrtstufe, 3);
  EXPECT_EQ(sechs.Modus, 0);
  const float zurVier = Peilung(t.X, t.Y, a.Schlepproute[4].X, a.Schlepproute[4].Y);
  EXPECT_NEAR(Peilung(t.X, t.Y, sechs.X, sechs.Y), zurVier, 0.1f);
}

TEST_F(FlugplatzobjekteTest, QueueWaitsForTheFreePlaceAheadAndForTheOwnLaunch) {
  FlugplatzTyp& a = platz(0, 1, 2);
  BaueFlugplatzRouten();
  InitBewegteObjekte();
  struct Fall {
    int32_t p;           // waiting point of slot 1
    int16_t anderer;     // Routenpunkt of slot 2
    uint8_t simulation;  // SimulationLaeuft
    int32_t aktuell;     // AktuellerFlugplatz
    bool wartet;
  };
  const Fall faelle[] = {
      {24, 25, 1, 5, true},  {24, 26, 1, 5, true},  {24, 27, 1, 5, false},
      {28, 29, 1, 5, true},  {28, 0, 1, 5, true},   {28, 1, 1, 5, false},
      {28, 1, 0, 0, true},   {28, 1, 0, 5, false},  {28, 1, 1, 0, false},
  };
  Windenstart = 1;
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << f.p << " / " << f.anderer << " / " << int(f.simulation) << " / " << f.aktuell);
    FlugplatzObjektTyp& s = FlugplatzObjekte[0][1];
    s.X = a.Seglerroute[f.p].X;
    s.Y = a.Seglerroute[f.p].Y;
    s.Kurs = 0;
    s.Routenpunkt = static_cast<int16_t>(f.p);
    s.Wartezaehler = 1;
    FlugplatzObjekte[0][2].Routenpunkt = f.anderer;
    SimulationLaeuft = f.simulation;
    AktuellerFlugplatz = f.aktuell;
    RolleFlugplatzSegler(0, 1, f.p);
    EXPECT_EQ(s.Routenpunkt, f.wartet ? f.p : f.p + 1);
    EXPECT_FLOAT_EQ(s.Querneigung, f.wartet ? 0.1745201f : 0.0f);
  }
  // At point 0 the winch launch waits for the winch.
  FlugplatzObjektTyp& s = FlugplatzObjekte[0][1];
  s.X = a.Bahnpunkt1.x;
  s.Y = a.Bahnpunkt1.y;
  s.Routenpunkt = 0;
  s.Wartezaehler = 1;
  a.WindeBelegt = 1;
  RolleFlugplatzSegler(0, 1, 0);
  EXPECT_EQ(s.Routenpunkt, 0);
  s.Wartezaehler = 1;
  a.WindeBelegt = 0;
  RolleFlugplatzSegler(0, 1, 0);
  EXPECT_EQ(s.Routenpunkt, 1);
}

TEST_F(FlugplatzobjekteTest, ThermalChoice) {
  platz(0, 1, 1);
  FlugplatzObjektTyp& s = FlugplatzObjekte[0][1];
  s.X = 20000;
  s.Y = 29000;
  s.Z = -700;
  AnzahlThermiken = 5;
  auto thermik = [](int k, float x, float y, float unten, float front) {
    Thermiken[k] = ThermikTyp{};
    Thermiken[k].X = x;
    Thermiken[k].Y = y;
    Thermiken[k].Untergrenze = unten;
    Thermiken[k].Steigfront = front;
    Thermiken[k].Drehsinn = 1;
  };
  thermik(0, 20100, 29000, -250, -2000);  // glider only 450 m above its lower end
  thermik(1, 20200, 29000, 0, -500);      // its front is still below the glider
  thermik(2, 25100, 29000, 0, -2000);     // more than 5000 m east
  thermik(3, 21000, 29000, 0, -2000);     // qualifies, 1000 m
  thermik(4, 20000, 30500, 0, -2000);     // qualifies, 1500 m
  EXPECT_EQ(NaechsteThermik(0, 1), 3);
  thermik(4, 20000, 28000, 0, -2000);     // 1000 m as well: the first one wins
  EXPECT_EQ(NaechsteThermik(0, 1), 3);
  // The pilot circles left in it: the airfield gliders circle left too.
  AktuelleThermik = 3;
  Vertikalwind = 1;
  Schraeglage = -0.3f;
  EXPECT_EQ(NaechsteThermik(0, 1), 3);
  EXPECT_EQ(Thermiken[3].Drehsinn, -1);
  Schraeglage = 0.05f;  // wings nearly level: no change
  Thermiken[3].Drehsinn = 1;
  NaechsteThermik(0, 1);
  EXPECT_EQ(Thermiken[3].Drehsinn, 1);
  AnzahlThermiken = 0;
  EXPECT_EQ(NaechsteThermik(0, 1), kKeineThermik);
}

TEST_F(FlugplatzobjekteTest, WithoutAThermalTheGliderGoesOnWithItsRoute) {
  FlugplatzTyp& a = platz(0, 1, 1);
  BaueFlugplatzRouten();
  InitBewegteObjekte();
  FlugplatzObjektTyp& s = FlugplatzObjekte[0][1];
  s.X = a.Seglerroute[5].X;
  s.Y = a.Seglerroute[5].Y;
  s.Z = -500;
  s.Kurs = 0.3f;
  s.Fahrt = 28;
  s.Routenpunkt = 5;
  KreiseFlugplatzSegler(0, 1, 5);
  EXPECT_EQ(s.Routenpunkt, 6);
  EXPECT_FLOAT_EQ(s.Kurs, 0.3f);
  EXPECT_NEAR(s.Y, a.Seglerroute[5].Y - 28 * std::cos(0.3f) / 25, 1e-3f);
}

TEST_F(FlugplatzobjekteTest, DeletedThermalsRenumberTheGlidersThermals) {
  platz(0, 1, 3);
  AnzahlThermiken = 4;
  FlugplatzObjekte[0][1].Thermik = 3;
  FlugplatzObjekte[0][2].Thermik = 1;
  FlugplatzObjekte[0][3].Thermik = 0;
  LoescheThermik(1);
  EXPECT_EQ(FlugplatzObjekte[0][1].Thermik, 2);
  EXPECT_EQ(FlugplatzObjekte[0][2].Thermik, kKeineThermik);
  EXPECT_EQ(FlugplatzObjekte[0][3].Thermik, 0);
}

// ---- The dispatcher -------------------------------------------------------------------------------

struct Aufruf {
  std::string was;
  int32_t platz, slot, p;
};
std::vector<Aufruf> g_bewegt;
std::vector<std::string> g_gezeichnet;

FlugplatzBewegung zaehlendeBewegung() {
  return {[](int32_t i, int32_t j, int32_t p) { g_bewegt.push_back({"fliege", i, j, p}); },
          [](int32_t i, int32_t j, int32_t p) { g_bewegt.push_back({"rolle", i, j, p}); },
          [](int32_t i, int32_t j, int32_t p) { g_bewegt.push_back({"kreise", i, j, p}); },
          [](int32_t i, int32_t p) { g_bewegt.push_back({"fliegeSchlepper", i, 0, p}); },
          [](int32_t i, int32_t p) { g_bewegt.push_back({"rolleSchlepper", i, 0, p}); }};
}

ObjektZeichnung aufzeichnendeZeichnung() {
  ObjektZeichnung z;
  z.modell = [](Animationszustand*, int32_t modell, bool, float, float, float, float, float, float, float, float) {
    g_gezeichnet.push_back("modell " + std::to_string(modell));
  };
  z.schleppseil = [](const Punkt3D&, const Punkt3D&) { g_gezeichnet.push_back("schleppseil"); };
  z.objektseil = [](const Punkt3D&, const Punkt3D&) { g_gezeichnet.push_back("objektseil"); };
  z.losesSeil = [](const Punkt3D&, const Punkt3D&) { g_gezeichnet.push_back("losesSeil"); };
  z.windenseil = [](const Punkt3D&, const Punkt3D&) { g_gezeichnet.push_back("windenseil"); };
  return z;
}

class DispatcherTest : public FlugplatzobjekteTest {
 protected:
  void SetUp() override {
    FlugplatzobjekteTest::SetUp();
    g_bewegt.clear();
    g_gezeichnet.clear();
    SetzeFlugplatzBewegung(zaehlendeBewegung());
    SetzeObjektZeichnung(aufzeichnendeZeichnung());
  }
};

TEST_F(DispatcherTest, AnAirfieldAtTenKilometresIsNeitherMovedNorDrawn) {
  platz(0, 1, 2);
  BaueFlugplatzRouten();
  InitBewegteObjekte();
  for (int j = 1; j <= 2; ++j) FlugplatzObjekte[0][j].AbstandAuge = 100;
  AugeX = 20000;
  AugeY = 30000 + 10000;
  BewegeUndZeichneObjekte();
  EXPECT_TRUE(g_bewegt.empty());
  EXPECT_TRUE(g_gezeichnet.empty());
  EXPECT_FLOAT_EQ(Flugplaetze[0].AbstandAugeFlugplatz, 10000);
  AugeY = 30000 + 9999;
  BewegeUndZeichneObjekte();
  EXPECT_EQ(g_bewegt.size(), 2u);
  EXPECT_EQ(g_gezeichnet.size(), 2u);
}

TEST_F(DispatcherTest, SubStepsMoveEveryObjectByItsModeAndDrawItOnce) {
  FlugplatzTyp& a = platz(0, 2, 4);
  BaueFlugplatzRouten();
  InitBewegteObjekte();
  AugeX = 20000;
  AugeY = 30000;
  // Slot 1 waits (mode 10), 2 circles (point 6, mode 2), 3 flies (mode 3), 4 heads for a point of an
  // unknown mode; the tow plane flies its circuit.
  const int16_t punkte[] = {0, 20, 6, 7, 9};
  for (int j = 1; j <= 4; ++j) {
    FlugplatzObjekte[0][j].Routenpunkt = punkte[j];
    FlugplatzObjekte[0][j].AbstandAuge = 100;
  }
  a.Seglerroute[9].Modus = 7;
  FlugplatzObjekte[0][0].AbstandAuge = 100;
  FlugplatzObjekte[0][0].Routenpunkt = 8;
  FlugplatzObjekte[0][0].Schleppling = kKeinSchleppling;
  a.SchleppflugzeugUnterwegs = 1;
  Zeitfaktor = 4;
  Ausgeklinkt = 1;
  BewegeUndZeichneObjekte();
  std::vector<std::string> soll;
  for (int k = 0; k < 4; ++k) {
    soll.insert(soll.end(), {"fliegeSchlepper", "rolle", "kreise", "fliege"});
  }
  std::vector<std::string> ist;
  for (const Aufruf& c : g_bewegt) ist.push_back(c.was);
  EXPECT_EQ(ist, soll);
  // Four gliders, the tow plane and the rope it trails on its way back (two pieces).
  EXPECT_EQ(g_gezeichnet, (std::vector<std::string>{"modell 2", "modell 2", "modell 2", "modell 2", "modell 3",
                                                    "losesSeil", "losesSeil"}));
  // On the map page they move but are not drawn.
  g_bewegt.clear();
  g_gezeichnet.clear();
  Kartenseite = 1;
  BewegeUndZeichneObjekte();
  EXPECT_EQ(g_bewegt.size(), 16u);
  EXPECT_TRUE(g_gezeichnet.empty());
}

TEST_F(DispatcherTest, TheTowPlaneFliesAheadOfTheGliderItTowsOnly) {
  FlugplatzTyp& a = platz(0, 2, 2);
  BaueFlugplatzRouten();
  InitBewegteObjekte();
  AugeX = 20000;
  AugeY = 30000;
  FlugplatzObjektTyp& t = FlugplatzObjekte[0][0];
  FlugplatzObjektTyp &s1 = FlugplatzObjekte[0][1], &s2 = FlugplatzObjekte[0][2];
  a.SchleppflugzeugUnterwegs = 0;
  t.Schleppling = 2;
  t.AbstandAuge = 100;
  s1.Routenpunkt = 3;
  s1.X = 19000;
  s2.Routenpunkt = 4;
  s2.X = 21000;
  s2.Y = 29000;
  s2.Z = -150;
  s2.Kurs = 0.5f;
  s2.Querneigung = 0.2f;
  Ausgeklinkt = 1;
  BewegeUndZeichneObjekte();
  EXPECT_NEAR(t.X, 21000 + 50 * std::sin(0.5f), 1e-3f);
  EXPECT_NEAR(t.Y, 29000 - 50 * std::cos(0.5f), 1e-3f);
  EXPECT_FLOAT_EQ(t.Z, -148.5f);
  EXPECT_FLOAT_EQ(t.Kurs, 0.5f);
  EXPECT_FLOAT_EQ(t.Querneigung, 0.2f);
  EXPECT_EQ(std::count(g_gezeichnet.begin(), g_gezeichnet.end(), "objektseil"), 1);
  // Low over the ground it stays on it.
  s2.Z = kBoden - 0.5f;
  BewegeUndZeichneObjekte();
  EXPECT_FLOAT_EQ(t.Z, kBoden - 1.2f);
  // The own glider on tow at this airfield: the rope from its hook instead.
  g_gezeichnet.clear();
  Ausgeklinkt = 0;
  AktuellerFlugplatz = 0;
  BewegeUndZeichneObjekte();
  EXPECT_EQ(std::count(g_gezeichnet.begin(), g_gezeichnet.end(), "schleppseil"), 1);
  EXPECT_EQ(std::count(g_gezeichnet.begin(), g_gezeichnet.end(), "objektseil"), 0);
}

TEST_F(DispatcherTest, TheCableEndSinksAndFreesTheWinch) {
  FlugplatzTyp& a = platz(0, 1, 1);
  BaueFlugplatzRouten();
  InitBewegteObjekte();
  AugeX = 20000;
  AugeY = 29000;
  FlugplatzObjektTyp& e = FlugplatzObjekte[0][0];
  FlugplatzObjekte[0][1].Routenpunkt = 20;
  e.SeilendeFaellt = 1;
  e.X = 20000;
  e.Y = 29000;
  e.Z = kBoden - 60;
  e.AbstandAuge = 100;
  SeilendeDrift = {0, 0, 5};
  Zeitfaktor = 4;
  BewegeUndZeichneObjekte();
  EXPECT_FLOAT_EQ(e.Z, kBoden - 40);
  EXPECT_EQ(a.WindeBelegt, 1);
  EXPECT_EQ(SeilImBild, 1);
  EXPECT_EQ(std::count(g_gezeichnet.begin(), g_gezeichnet.end(), "windenseil"), 1);
  EXPECT_EQ(std::count(g_gezeichnet.begin(), g_gezeichnet.end(), "modell 7"), 1);
  g_gezeichnet.clear();
  BewegeUndZeichneObjekte();  // 20 m above the winch: gone, the winch is free
  EXPECT_EQ(e.SeilendeFaellt, 0);
  EXPECT_EQ(a.WindeBelegt, 0);
  EXPECT_EQ(SeilImBild, 0);
  EXPECT_EQ(std::count(g_gezeichnet.begin(), g_gezeichnet.end(), "modell 7"), 0);
  // A glider behind the winch holds it and draws its cable.
  FlugplatzObjekte[0][1].Routenpunkt = 2;
  FlugplatzObjekte[0][1].AbstandAuge = 100;
  BewegeUndZeichneObjekte();
  EXPECT_EQ(a.WindeBelegt, 1);
  EXPECT_EQ(SeilImBild, 1);
  EXPECT_EQ(std::count(g_gezeichnet.begin(), g_gezeichnet.end(), "windenseil"), 1);
}

// ---- A long run ---------------------------------------------------------------------------------

TEST_F(FlugplatzobjekteTest, TwentyMinutesOfAWinchAndAnAerotowAirfield) {
  FlugplatzTyp& winde = platz(0, 1, 5);
  winde.Startabstand = 600;
  winde.Startpunkt = winde.Seilanker = {20000, 29400, kBoden};
  platz(1, 2, 7, 27000);
  BaueFlugplatzRouten();
  // A strong thermal over the aerotow airfield's climb-out, out of the winch gliders' reach.
  AnzahlThermiken = 1;
  ThermikTyp& t = Thermiken[0];
  t.X = 27300;
  t.Y = 28500;
  t.Staerke = 4;
  t.Obergrenze = -1200;
  t.Untergrenze = 5000;
  t.Steigfront = -5000;
  t.Radiusfaktor1 = t.Radiusfaktor2 = 1.5f;
  t.Steigzeit = 100;  // a core of some 70 m with 3 m/s
  t.Art = 'a';
  RandSeed = 1234;
  InitBewegteObjekte();
  AugeX = 23500;
  AugeY = 30000;
  AugeZ = -500;
  HoeheUeberGrund = -400;  // the pilot is in the air: the thermals lift fully
  SimulationLaeuft = 1;
  SetzeObjektZeichnung({});
  // Per glider: 1 launched, 2 on final, 3 back in the queue.
  int phase[2][8] = {};
  bool windeFreiNachStart = false, sahKreisen = false;
  // Tows begun: slot 6 starts on tow; each further one needs the tow plane back and ready.
  int schlepps = 1;
  int16_t schleppling = FlugplatzObjekte[1][0].Schleppling;
  ASSERT_EQ(schleppling, 6);
  for (int bild = 1; bild <= 20 * 60 * 25; ++bild) {
    Bildzaehler = bild;
    Aufrufzaehler = bild;
    BewegeUndZeichneObjekte();
    for (int i = 0; i < 2; ++i) {
      const FlugplatzTyp& a = Flugplaetze[i];
      for (int j = 0; j <= a.Seglerzahl; ++j) {
        const FlugplatzObjektTyp& o = FlugplatzObjekte[i][j];
        if (i == 0 && j == 0 && o.SeilendeFaellt == 0) continue;  // the cable end is out of sight
        ASSERT_TRUE(std::isfinite(o.X) && std::isfinite(o.Y) && std::isfinite(o.Z) && std::isfinite(o.Kurs) &&
                    std::isfinite(o.Querneigung) && std::isfinite(o.Nickwinkel) && std::isfinite(o.Fahrt))
            << i << "/" << j << " frame " << bild;
        ASSERT_LE(o.Z, GelaendeHoehe(o.X, o.Y) + o.Hoehenversatz + 1e-3f) << i << "/" << j << " frame " << bild;
        if (j == 0) continue;
        if (o.Thermik != kKeineThermik) sahKreisen = true;
        const int p = o.Routenpunkt;
        int& ph = phase[i][j];
        if (ph == 0 && p >= 2 && p <= (a.Startart == 1 ? 3 : 5)) ph = 1;
        if (ph == 1 && p >= 12 && p <= 14) ph = 2;
        if (ph == 2 && p >= 19) ph = 3;
      }
      if (i == 0) {
        if (phase[0][1] + phase[0][2] > 0 && a.WindeBelegt == 0 && FlugplatzObjekte[0][0].SeilendeFaellt == 0)
          windeFreiNachStart = true;
      } else {
        const int16_t jetzt = FlugplatzObjekte[1][0].Schleppling;
        if (jetzt != kKeinSchleppling && schleppling == kKeinSchleppling) ++schlepps;
        schleppling = jetzt;
      }
    }
  }
  int rundum = 0;
  for (auto& p : phase)
    for (int ph : p) rundum += ph == 3;
  EXPECT_GE(rundum, 1) << "no glider went from its launch through the circuit into the queue";
  EXPECT_TRUE(windeFreiNachStart);
  EXPECT_GE(schlepps, 2) << "the tow plane never came back ready for the next glider";
  EXPECT_TRUE(sahKreisen);
}

}  // namespace
