// The competitors' decisions on a flat stub landscape: thermal choice, nearest thermal, polar fit and
// speed to fly.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Aufwind.h"
#include "Flugverkehr.h"
#include "Konkurrenten.h"
#include "Landschafttools.h"
#include "Variablen.h"
#include "Win_Verwaltung_Hilfsroutinen.h"

namespace {

// A thermal every filter passes for the glider of the fixture (2000 m up at the centre).
ThermikTyp GuteThermik(float x, float y) {
  ThermikTyp T;
  T.X = x;
  T.Y = y;
  T.Staerke = 3;
  T.Steigzeit = 1000;
  T.Lebensfaktor = 6;
  T.Alter = 100;
  T.Steigfront = -3000;
  T.Untergrenze = 0;
  return T;
}

class KonkurrentenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetzeVariablenZurueck();
    SetzeLandschafttoolsZurueck();
    SetzeAufwindZurueck();
    SetzeFlugverkehrZurueck();
    SetzeLandschaftsgrenzen(0, 60000, 0, 60000);  // flat ground at z = 0
    Thermikstaerke = 5;
    Windstaerke = 0;
    Windrichtung = 0;
    RandSeed = 4711;
  }
  void Setze(const std::vector<ThermikTyp>& t) {
    AnzahlThermiken = static_cast<int32_t>(t.size());
    for (size_t i = 0; i < t.size(); ++i) Thermiken[i] = t[i];
  }
};

TEST_F(KonkurrentenTest, WaehleThermikFilterEinBedingungJeZeile) {
  struct Fall {
    std::string name;
    void (*aendern)(ThermikTyp&);
    float dx, dy, radius, fahrt, sinken;
    int32_t erwartet;
  };
  const auto nichts = [](ThermikTyp&) {};
  const std::vector<Fall> faelle = {
      {"passes", nichts, 0, -3000, 8000, 30, 1, 0},
      {"weak", [](ThermikTyp& t) { t.Schwach = 1; }, 0, -3000, 8000, 30, 1, kKeineThermik},
      {"front below glider", [](ThermikTyp& t) { t.Steigfront = -1000; }, 0, -3000, 8000, 30, 1,
       kKeineThermik},
      {"near its end", [](ThermikTyp& t) { t.Alter = 4000; }, 0, -3000, 8000, 30, 1, kKeineThermik},
      {"too weak for skill", [](ThermikTyp& t) { t.Staerke = 5.0f / 3.0f; }, 0, -3000, 8000, 30, 1,
       kKeineThermik},
      {"20 km north", nichts, 0, -20000, 50000, 30, 1, kKeineThermik},
      {"just inside 20 km", nichts, 0, -19990, 50000, 30, 1, 0},
      // Abeam the heading factor is 3: the cost passes the 100000 that any choice must beat.
      {"cost above 100000", nichts, 19990, 0, 50000, 30, 1, kKeineThermik},
      {"999 m", nichts, 0, -999, 8000, 30, 1, kKeineThermik},
      {"exactly 1000 m", nichts, 0, -1000, 8000, 30, 1, kKeineThermik},
      {"at the radius", nichts, 0, -3000, 3000, 30, 1, kKeineThermik},
      // 3000 m at 1 m/s: arrives at age 6000 = Lebensfaktor x Steigzeit.
      {"dead on arrival", [](ThermikTyp& t) { t.Alter = 3000; }, 0, -3000, 8000, 1, 0,
       kKeineThermik},
      {"arrives exactly 200 m up", nichts, 0, -3000, 8000, 30, 18, 0},
      {"arrives below 200 m", nichts, 0, -3000, 8000, 30, 18.1f, kKeineThermik},
  };
  for (const Fall& f : faelle) {
    ThermikTyp T = GuteThermik(30000 + f.dx, 30000 + f.dy);
    f.aendern(T);
    Setze({T});
    EXPECT_EQ(WaehleThermik(10, 30000, 30000, -2000, 0, f.radius, f.fahrt, f.sinken), f.erwartet)
        << f.name;
  }
}

TEST_F(KonkurrentenTest, WaehleThermikStaerkeSchwelleNachKoennen) {
  Thermikstaerke = 9;
  ThermikTyp T = GuteThermik(30000, 27000);
  Setze({T});
  EXPECT_EQ(WaehleThermik(10, 30000, 30000, -2000, 0, 8000, 30, 1), kKeineThermik);
  Thermiken[0].Staerke = 3.01f;
  EXPECT_EQ(WaehleThermik(10, 30000, 30000, -2000, 0, 8000, 30, 1), 0);
  // Skill 1 lowers the bar to 0.73 x 9 / 3 = 2.19 m/s.
  Thermiken[0].Staerke = 2.2f;
  EXPECT_EQ(WaehleThermik(1, 30000, 30000, -2000, 0, 8000, 30, 1), 0);
  EXPECT_EQ(WaehleThermik(10, 30000, 30000, -2000, 0, 8000, 30, 1), kKeineThermik);
}

TEST_F(KonkurrentenTest, WaehleThermikKostenordnung) {
  // Behind (index 0) and ahead (index 1) at equal distance, heading north: ahead wins.
  Setze({GuteThermik(30000, 33000), GuteThermik(30000, 27000)});
  EXPECT_EQ(WaehleThermik(10, 30000, 30000, -2000, 0, 8000, 30, 1), 1);
  // Heading south the other one is ahead.
  EXPECT_EQ(WaehleThermik(10, 30000, 30000, -2000, 3.14159f, 8000, 30, 1), 0);
  // Equal cost: the earlier index.
  Setze({GuteThermik(30000, 27000), GuteThermik(30000, 27000)});
  EXPECT_EQ(WaehleThermik(10, 30000, 30000, -2000, 0, 8000, 30, 1), 0);
  // A much stronger thermal behind beats a weak one ahead.
  ThermikTyp stark = GuteThermik(30000, 32000);
  stark.Staerke = 30;
  Setze({GuteThermik(30000, 28000), stark});
  EXPECT_EQ(WaehleThermik(10, 30000, 30000, -2000, 0, 8000, 30, 1), 1);
  // An older thermal ahead loses against a young one of equal place and strength.
  ThermikTyp alt = GuteThermik(30000, 27000);
  alt.Alter = 2000;
  Setze({alt, GuteThermik(30000, 27000)});
  EXPECT_EQ(WaehleThermik(10, 30000, 30000, -2000, 0, 8000, 30, 1), 1);
}

TEST_F(KonkurrentenTest, NaechsteThermikImUmkreisBandUndAbstand) {
  ThermikTyp T = GuteThermik(30500, 30000);
  T.Steigfront = -1500;
  T.Untergrenze = -200;
  Setze({T});
  struct Fall {
    float z, radius;
    int32_t erwartet;
  };
  for (const Fall& f : {Fall{-1000, 1000, 0}, Fall{-1500, 1000, kKeineThermik},
                        Fall{-200, 1000, kKeineThermik}, Fall{-1000, 500, kKeineThermik},
                        Fall{-1000, 500.5f, 0}}) {
    EXPECT_EQ(NaechsteThermikImUmkreis(30000, 30000, f.z, f.radius), f.erwartet)
        << f.z << " " << f.radius;
  }
  // Inside the square but outside the circle.
  Setze({GuteThermik(30900, 30900)});
  EXPECT_EQ(NaechsteThermikImUmkreis(30000, 30000, -1000, 1000), kKeineThermik);
  // The nearer wins whatever the order; at equal distance the earlier.
  Setze({GuteThermik(30800, 30000), GuteThermik(30000, 30300), GuteThermik(29700, 30000)});
  EXPECT_EQ(NaechsteThermikImUmkreis(30000, 30000, -1000, 1000), 1);
}

TEST_F(KonkurrentenTest, PolareDurchDreiPunkte) {
  struct Fall {
    float p[3][2];
    float gleitzahl;
  };
  const Fall faelle[] = {
      {{{22.2f, 0.6f}, {27.8f, 0.65f}, {41.7f, 1.5f}}, 27.8f / 0.65f},
      {{{20, 0.7f}, {25, 0.6f}, {45, 2.2f}}, 25 / 0.6f},
  };
  for (const Fall& f : faelle) {
    VerkehrsobjektTyp& V = Verkehrsobjekte[0];
    for (int i = 0; i < 3; ++i) {
      V.Polarpunkte[i][0] = f.p[i][0];
      V.Polarpunkte[i][1] = f.p[i][1];
    }
    BerechneKonkurrentPolare(0);
    const float a = V.Polarkoeffizienten[0], b = V.Polarkoeffizienten[1],
                c = V.Polarkoeffizienten[2];
    EXPECT_GT(a, 0);
    for (int i = 0; i < 3; ++i) {
      const float v = f.p[i][0];
      EXPECT_NEAR(a * v * v + b * v + c, f.p[i][1], 1e-4f) << i;
    }
    EXPECT_NEAR(V.Gleitzahl, f.gleitzahl, 1e-4f);
  }
}

TEST_F(KonkurrentenTest, EntartetePolareBleibtEndlich) {
  VerkehrsobjektTyp& V = Verkehrsobjekte[0];
  // Equal first speeds: the line through points 1 and 3.
  const float p1[3][2] = {{25, 0.6f}, {25, 0.7f}, {45, 2.6f}};
  for (int i = 0; i < 3; ++i) V.Polarpunkte[i][0] = p1[i][0], V.Polarpunkte[i][1] = p1[i][1];
  BerechneKonkurrentPolare(0);
  EXPECT_EQ(V.Polarkoeffizienten[0], 0);
  EXPECT_NEAR(V.Polarkoeffizienten[1], 0.1f, 1e-6f);
  EXPECT_NEAR(V.Polarkoeffizienten[2], -1.9f, 1e-5f);
  // One speed: level; sink 0 at point 2: Gleitzahl 0.
  for (int i = 0; i < 3; ++i) V.Polarpunkte[i][0] = 30, V.Polarpunkte[i][1] = 0;
  BerechneKonkurrentPolare(0);
  EXPECT_EQ(V.Gleitzahl, 0);
  for (float k : V.Polarkoeffizienten) EXPECT_TRUE(std::isfinite(k));
  // Collinear points: a = 0; the speed to fly falls back to point 2.
  const float p2[3][2] = {{20, 0.5f}, {30, 1.0f}, {40, 1.5f}};
  for (int i = 0; i < 3; ++i) V.Polarpunkte[i][0] = p2[i][0], V.Polarpunkte[i][1] = p2[i][1];
  V.Route[1].X = 30000;
  V.Route[1].Y = 0;
  BerechneKonkurrentPolare(0);
  EXPECT_EQ(V.Polarkoeffizienten[0], 0);
  BerechneKonkurrentSollfahrt(0, 1);
  EXPECT_EQ(V.Polarpunkte[2][0], 30);
  EXPECT_EQ(V.Polarpunkte[2][1], 1.0f);
}

class KonkurrentSollfahrtTest : public KonkurrentenTest {
 protected:
  // Competitor 0 at (30000, 30000, z) of skill k heading for point 1 to the north.
  float Sollfahrt(float z, int32_t koennen, double zeit, uint32_t seed = 4711) {
    VerkehrsobjektTyp& V = Verkehrsobjekte[0];
    const float p[3][2] = {{22, 0.6f}, {28, 0.65f}, {42, 1.5f}};
    for (int i = 0; i < 3; ++i) V.Polarpunkte[i][0] = p[i][0], V.Polarpunkte[i][1] = p[i][1];
    V.X = V.Y = 30000;
    V.Z = z;
    V.Koennen = koennen;
    V.Route[1].X = 30000;
    V.Route[1].Y = 10000;
    BerechneKonkurrentPolare(0);
    Simulationszeit = zeit;
    RandSeed = seed;
    BerechneKonkurrentSollfahrt(0, 1);
    const float v = V.Polarpunkte[2][0];
    const float* c = V.Polarkoeffizienten;
    EXPECT_NEAR(V.Polarpunkte[2][1], c[0] * v * v + c[1] * v + c[2], 1e-4f);
    return v;
  }
};

TEST_F(KonkurrentSollfahrtTest, GrenzenUndEinfluesse) {
  // Clamps: very high -> 65; poor skill, low, far from mid-afternoon -> V2 - 3.
  EXPECT_EQ(Sollfahrt(-40000, 10, 50000), 65);
  EXPECT_EQ(Sollfahrt(0, 1, 0), 25);
  for (uint32_t seed : {1u, 2u, 3u, 99u}) {
    const float v = Sollfahrt(-1000, 5, 40000, seed);
    EXPECT_GE(v, 25);
    EXPECT_LE(v, 65);
  }
  // The time of day: nothing at 50000 s, 1 m/s per 7000 s either side.
  const float mittag = Sollfahrt(-1500, 8, 50000);
  EXPECT_NEAR(Sollfahrt(-1500, 8, 57000), mittag - 1, 1e-4f);
  EXPECT_NEAR(Sollfahrt(-1500, 8, 43000), mittag - 1, 1e-4f);
  // 900 m higher: 2 m/s faster; one skill step: 1.7 m/s.
  EXPECT_NEAR(Sollfahrt(-2400, 8, 50000), mittag + 2, 1e-4f);
  EXPECT_NEAR(Sollfahrt(-1500, 9, 50000), mittag + 1.7f, 1e-4f);
  // Wind 6 m/s: a tail wind (blowing north, leg north) slows by 2, a head wind speeds up by 2.
  Windstaerke = 6;
  Windrichtung = 0;
  EXPECT_NEAR(Sollfahrt(-1500, 8, 50000), mittag - 2, 1e-3f);
  Windrichtung = 3.1415927f;
  EXPECT_NEAR(Sollfahrt(-1500, 8, 50000), mittag + 2, 1e-3f);
}

}  // namespace

namespace {

// Start line at the centre, turn point 1 20 km north; the search point lies 2000 m south of the
// start (+/-500 m), where the glider also is.
class LuftstartTest : public KonkurrentenTest {
 protected:
  void SetUp() override {
    KonkurrentenTest::SetUp();
    StartpunktLaenge = MeterZuLaenge(30000);
    StartpunktBreite = MeterZuBreite(30000);
    Wendepunkt1Laenge = MeterZuLaenge(30000);
    Wendepunkt1Breite = MeterZuBreite(10000);
    Wolkenbasis = 2000;
    Abflughoehe = 1000;
    Windrichtung = 3.1415927f;  // the search heads north, into the wind
    FlugzeugX = 30000;
    FlugzeugY = 32000;
    Fahrt = 30;
    Steigen = 0;
  }
};

TEST_F(LuftstartTest, KursZurGewaehltenThermik) {
  // North-east of the glider, 3.5..4.5 km from the search point.
  Setze({GuteThermik(31000, 28000)});
  SetzeLuftstart();
  const float erwartet = Peilung(30000, 32000, 31000, 28000) / 57.3f - 90.0f / 57.3f;
  EXPECT_NEAR(Kurswinkel, erwartet, 1e-5f);
  EXPECT_EQ(Aufwaermkurs, Kurswinkel);
}

TEST_F(LuftstartTest, OhneThermikZufallskurs) {
  // Only a thermal too weak for the day: every seed gives a whole-degree heading in range, and the
  // seeds do not all agree.
  Thermikstaerke = 10;
  Setze({GuteThermik(31000, 28000)});
  Abflughoehe = 200;  // below 300 m: no room below, still a valid height
  float erster = 0;
  bool verschieden = false;
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    RandSeed = seed;
    SetzeLuftstart();
    const float grad = (Kurswinkel + 90.0f / 57.3f) * 57.3f;
    EXPECT_GE(grad, -1e-3f);
    EXPECT_LT(grad, 360.0f);
    EXPECT_NEAR(grad, std::round(grad), 1e-3f);
    EXPECT_EQ(Aufwaermkurs, Kurswinkel);
    if (seed == 1) erster = Kurswinkel;
    verschieden = verschieden || Kurswinkel != erster;
  }
  EXPECT_TRUE(verschieden);
}

}  // namespace
