// Dust, the trails and the winch cable on flat terrain: particle ageing and the height profile, the
// emission conditions of the tow plane and the glider, the dot size by distance with a scripted
// generator, crash dust, the water plume's and the flight trail's extent, the trail's shift and the
// winch cable's airfield.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Tasten_Optionen.h"
#include "Kumpelinfo.h"
#include "Landschafttools.h"
#include "Variablen.h"
#include "fliegen_Bodenkontakt.h"
#include "moveobjekte.h"
#include "moveobjekte_Staub.h"

namespace {

// Heights grow downwards: the ground lies at z = -100, and a point 1 m above it has z = kBoden -
// 1.
constexpr float kBoden = -100.0f;  // flat ground 100 m up

// Sets the generator so that its next state is `wert`: Random(n) then gives (wert * n) >> 32.
void naechsterZug(uint32_t wert) {
  // The generator's step is implied by the `wert - 1u`: next = seed × 134775813 + 1. So the seed
  // is (wert − 1) times the multiplier's inverse modulo 2^32. Any odd number is its own inverse
  // modulo 8, which gives 3 correct bits. Each Newton step doubles them (6, 12, 24, 48), so five
  // steps cover all 32 bits.
  uint32_t inv = 134775813u;  // Newton's iteration for the inverse modulo 2^32 (odd multiplier)
  for (int i = 0; i < 5; ++i) inv *= 2u - 134775813u * inv;
  RandSeed = (wert - 1u) * inv;
}

// Each test starts from reset module state on flat ground. Airfield 1 of 3 is current, and the
// glider and the eye sit at the same spot 1 m above the ground.
class StaubTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetzeVariablenZurueck();
    SetzeOptionstastenZurueck();
    SetzeKumpelinfoZurueck();
    SetzeLandschafttoolsZurueck();
    SetzeMoveobjekteZurueck();
    SetzeStaubZurueck();
    SetzeBodenkontaktZurueck();
    SetzeLandschaftsgrenzen(0.0f, 57000.0f, 0.0f, 59000.0f);
    // Every cell of the height grid is set to kBoden, so the terrain height is the same
    // everywhere.
    for (auto& spalte : Hoehengitter)
      for (float& z : spalte) z = kBoden;
    Framerate = 25.0f;
    // A fixed seed makes the random scatter of the particles repeat from run to run.
    RandSeed = 12345;
    AnzahlFlugplaetze = 3;
    AktuellerFlugplatz = 1;
    FlugzeugX = AugeX = 20000;
    FlugzeugY = AugeY = 30000;
    FlugzeugZ = AugeZ = kBoden - 1;
  }

  // The current airfield as an aerotow airfield, its tow plane on the ground near the eye.
  static FlugplatzObjektTyp& schlepper(int16_t routenpunkt = 0) {
    // Startart 2 marks an aerotow airfield; the winch case below switches it to 1.
    Flugplaetze[1].Startart = 2;
    FlugplatzObjektTyp& s = FlugplatzObjekte[1][0];
    s.X = 20050;
    s.Y = 30000;
    s.Z = kBoden - 1;
    s.Kurs = 0;
    // 50 m from the eye is well inside the range in which the tow plane still makes dust; the 1000
    // m case falls outside it.
    s.AbstandAuge = 50;
    s.Routenpunkt = routenpunkt;
    s.Schleppling = kKeinSchleppling;
    return s;
  }

  // An x of 0 marks an empty slot, so the newest generation (the first kStaubGeneration slots) is
  // empty when all of its x are 0.
  static bool generationNullLeer(const StaubpartikelTyp* t) {
    for (int j = 0; j < kStaubGeneration; ++j)
      if (t[j].x != 0) return false;
    return true;
  }
};

TEST_F(StaubTest, AgeingShiftsTheGenerationsAndLiftsThemAlongTheProfile) {
  for (int j = 0; j < kStaubGeneration; ++j) SchlepperStaub[j] = {100.0f + j, 200, 0, -50, -1.0f};
  // The numbers show ten slots per generation: particle 3 of the first generation (x = 103) ends
  // up at 9 × 10 + 3 = 93.
  for (int g = 0; g < 9; ++g) AltereStaub(SchlepperStaub);
  // After nine ageings the first generation's particles sit in generation 9.
  EXPECT_FLOAT_EQ(SchlepperStaub[93].x, 103);
  EXPECT_FLOAT_EQ(SchlepperStaub[93].bodenZ, -50);
  // z = ground z + rise x t(i) / 50, t rising to particle 50, then falling.
  struct Fall { int i; float z; };
  // Worked cases with rise −1: at i = 10 the profile gives 10, so z = −50 − 10/50 = −50.2. At i =
  // 51 it gives 100 − 51 = 49, so z = −50.98. At i = 99 it gives 1, so z = −50.02.
  for (const Fall& f : std::vector<Fall>{{10, -50.2f}, {49, -50.98f}, {50, -51.0f}, {51, -50.98f}, {99, -50.02f}}) {
    // One ageing moves slot i − 10 into slot i, so setting slot i − 10 first lets the profile be
    // read at exactly i.
    SchlepperStaub[f.i - 10].bodenZ = -50;  // ageing brings it to particle i
    SchlepperStaub[f.i - 10].aufstieg = -1;
    AltereStaub(SchlepperStaub);
    EXPECT_NEAR(SchlepperStaub[f.i].z, f.z, 1e-4) << f.i;
  }
  EXPECT_EQ(StaubProfil(0), 0);
  EXPECT_EQ(StaubProfil(50), 50);
  EXPECT_EQ(StaubProfil(99), 1);
}

TEST_F(StaubTest, TheGlidersPlumeIsFlatStandingAndReachesAThirdOfAMetreAt20) {
  AmBoden = 1;
  Grundgeschwindigkeit = 0;
  for (int k = 0; k < 10; ++k) ErzeugeFlugzeugStaub();
  for (const StaubpartikelTyp& p : FlugzeugStaub) {
    ASSERT_NE(p.x, 0);
    EXPECT_FLOAT_EQ(p.z, kBoden - 0.05f);
    EXPECT_FLOAT_EQ(p.aufstieg, 0);
  }
  Grundgeschwindigkeit = 20;
  float hoechste = 0;
  for (int k = 0; k < 200; ++k) {
    ErzeugeFlugzeugStaub();
    for (const StaubpartikelTyp& p : FlugzeugStaub) {
      EXPECT_GE(p.aufstieg, -0.35f - 1e-6f);
      // Up is negative, so the highest particle is the smallest z above its ground, which is why
      // min is used.
      hoechste = std::min(hoechste, p.z - p.bodenZ);
    }
  }
  EXPECT_LT(hoechste, -0.3f);
  EXPECT_GE(hoechste, -0.35f - 1e-6f);
}

TEST_F(StaubTest, EmissionConditionsOfTheTowPlaneAndTheGlider) {
  enum Ergebnis { Unberuehrt, Leer, Staub };
  struct Fall {
    std::string name;
    bool schlepperTabelle;
    std::function<void()> lage;
    Ergebnis erwartet;
  };
  // Unberuehrt means the table is neither aged nor filled. Leer means it is aged but gets no new
  // particles. Staub means the newest generation is filled near the tow plane or the glider, whose
  // x lie around 20000.
  const std::vector<Fall> faelle{
      {"tow plane rolling at route point 0", true, [] { schlepper(0); }, Staub},
      {"tow plane at route point 12 on the ground", true, [] { schlepper(12); }, Staub},
      {"tow plane at route point 5 on the ground", true, [] { schlepper(5); }, Leer},
      {"tow plane 20 m up at route point 0", true, [] { schlepper(0).Z = kBoden - 20; }, Leer},
      {"tow plane 40 m up", true, [] { schlepper(0).Z = kBoden - 40; }, Unberuehrt},
      {"tow plane 1000 m from the eye", true, [] { schlepper(0).AbstandAuge = 1000; }, Unberuehrt},
      {"winch airfield", true, [] { schlepper(0); Flugplaetze[1].Startart = 1; }, Unberuehrt},
      {"tow plane towing a launching glider, 20 m up", true,
       [] {
         // While towing a glider that is still at route point 3, the tow plane makes dust even 20
         // m up.
         FlugplatzObjektTyp& s = schlepper(5);
         s.Z = kBoden - 20;
         s.Schleppling = 2;
         FlugplatzObjekte[1][2].Routenpunkt = 3;
       },
       Staub},
      {"slot 0 as the towed glider counts as none", true,
       [] {
         // Slot 0 is the tow plane itself, so a Schleppling of 0 is treated like no towed glider.
         FlugplatzObjektTyp& s = schlepper(5);
         s.Schleppling = 0;
         FlugplatzObjekte[1][0].Routenpunkt = 5;
       },
       Leer},
      {"glider standing before the start", false, [] { Abgehoben = 0; }, Staub},
      {"glider rolling after landing", false, [] { Abgehoben = 1; AmBoden = 1; }, Staub},
      {"glider airborne low", false, [] { Abgehoben = 1; AmBoden = 0; HoeheUeberGrund = -10; }, Leer},
      {"glider 30 m up", false, [] { Abgehoben = 1; HoeheUeberGrund = -30; }, Unberuehrt},
      {"glider after a crash, standing", false, [] { Landezustand = 2; Grundgeschwindigkeit = 1; }, Leer},
      {"glider after a crash, sliding", false, [] { Landezustand = 2; Grundgeschwindigkeit = 8; }, Staub},
  };
  for (const Fall& f : faelle) {
    // Every case changes globals in its lambda, so the fixture state is rebuilt before each one.
    SetUp();
    StaubpartikelTyp* t = f.schlepperTabelle ? SchlepperStaub : FlugzeugStaub;
    // Every slot gets x = 1, so ageing (slot 10 still 1, slot 0 emptied) and emission (slot 0 far
    // from 1) can each be told apart from an untouched table.
    for (int i = 0; i < kStaubpartikel; ++i) t[i] = {1, 1, 1, 1, 0};
    f.lage();
    if (f.schlepperTabelle) ErzeugeSchlepperStaub();
    else ErzeugeFlugzeugStaub();
    if (f.erwartet == Unberuehrt) {
      EXPECT_FLOAT_EQ(t[0].x, 1) << f.name;
      EXPECT_FLOAT_EQ(t[10].x, 1) << f.name;
    } else if (f.erwartet == Leer) {
      EXPECT_TRUE(generationNullLeer(t)) << f.name;
      EXPECT_FLOAT_EQ(t[10].x, 1) << f.name;  // aged all the same
    } else {
      for (int j = 0; j < kStaubGeneration; ++j) EXPECT_GT(t[j].x, 1000) << f.name;
    }
  }
}

TEST_F(StaubTest, CrashDustScattersFourMetresRoundTheGlider) {
  Landezustand = 2;
  Grundgeschwindigkeit = 10;
  ErzeugeFlugzeugStaub();
  for (int j = 0; j < kStaubGeneration; ++j) {
    EXPECT_LE(std::abs(FlugzeugStaub[j].x - FlugzeugX), 4.0f);
    EXPECT_LE(std::abs(FlugzeugStaub[j].y - FlugzeugY), 4.0f);
    EXPECT_LE(FlugzeugStaub[j].aufstieg, 0);
    EXPECT_GE(FlugzeugStaub[j].aufstieg, -5.0f);
  }
}

TEST_F(StaubTest, TheTowPlanesSpreadDustLiesBehindItWhileItTows) {
  FlugplatzObjektTyp& s = schlepper(5);
  // Heading 0 is north, so the spread dust must lie 1.5 to 15.5 m to the south (larger y) and
  // within 2 m to either side.
  s.Kurs = 0;  // heading north: behind is south (y grows)
  s.Z = kBoden - 10;
  s.Schleppling = 2;
  FlugplatzObjekte[1][2].Routenpunkt = 4;
  SimulationLaeuft = 1;
  for (int k = 0; k < 20; ++k) {
    ErzeugeSchlepperStaub();
    for (int j = 0; j < kStaubGeneration; ++j) {
      const StaubpartikelTyp& p = SchlepperStaub[j];
      EXPECT_GE(p.y - s.Y, 1.5f - 1e-3f);
      EXPECT_LE(p.y - s.Y, 15.5f);
      EXPECT_LE(std::abs(p.x - s.X), 2.0f + 1e-3f);
      EXPECT_GE(p.aufstieg, -0.5f);
    }
  }
}

TEST_F(StaubTest, DotSizeByDistanceWithAScriptedGenerator) {
  struct Fall { int32_t m, schlepper, segler; };
  // The largest draw: Random(n) gives n - 1, the real draw rounds to 1.
  for (const Fall& f : std::vector<Fall>{{0, 7, 7}, {10, 7, 7}, {11, 5, 5}, {20, 5, 5}, {21, 4, 4}, {30, 4, 4},
                                          {31, 3, 3}, {50, 3, 3}, {51, 2, 2}, {150, 2, 2}, {151, 1, 1},
                                          {1000, 1, 1}, {1001, 0, 1}}) {
    // With state 0xFFFFFFFF, (0xFFFFFFFF × n) >> 32 = n − 1 for every n ≥ 1, which is the largest
    // draw.
    naechsterZug(0xFFFFFFFFu);
    EXPECT_EQ(SchlepperStaubgroesse(f.m), f.schlepper) << f.m;
    naechsterZug(0xFFFFFFFFu);
    EXPECT_EQ(FlugzeugStaubgroesse(f.m), f.segler) << f.m;
  }
  // The smallest draw gives 0 up to 1000 m for the tow plane; the glider keeps 1 from 151 m on.
  naechsterZug(0);
  EXPECT_EQ(SchlepperStaubgroesse(500), 0);
  naechsterZug(0);
  EXPECT_EQ(FlugzeugStaubgroesse(500), 1);
  // Crash dust: up to 10 at any distance.
  Crashstaub = 1;
  naechsterZug(0xFFFFFFFFu);
  EXPECT_EQ(FlugzeugStaubgroesse(5000), 10);
}

TEST_F(StaubTest, DrawingConditionsOfTheDust) {
  Rollgeschwindigkeit = 5;
  HoeheUeberGrund = -1;
  EXPECT_FALSE(FlugzeugStaubSichtbar());  // empty table
  // Any filled slot counts, even the last one (slot 99).
  FlugzeugStaub[99].x = 1;
  EXPECT_TRUE(FlugzeugStaubSichtbar());
  Rollgeschwindigkeit = 4;
  EXPECT_FALSE(FlugzeugStaubSichtbar());
  Rollgeschwindigkeit = 5;
  HoeheUeberGrund = -20;
  EXPECT_FALSE(FlugzeugStaubSichtbar());

  SchlepperStaub[0].x = 1;
  struct Fall { int16_t routenpunkt; int16_t schleppling; uint8_t unterwegs; float abstand; bool sichtbar; };
  // The tow plane's dust shows at route points 0 and 14. At route point 5 it shows only while
  // towing, and not while the airfield's tow plane is under way. At 500 m from the eye it is
  // hidden.
  for (const Fall& f : std::vector<Fall>{{0, kKeinSchleppling, 0, 100, true},
                                          {14, kKeinSchleppling, 0, 100, true},
                                          {5, kKeinSchleppling, 0, 100, false},
                                          {5, 2, 0, 100, true},
                                          {5, 2, 1, 100, false},
                                          {0, kKeinSchleppling, 0, 500, false}}) {
    FlugplatzObjektTyp& s = schlepper(f.routenpunkt);
    s.Schleppling = f.schleppling;
    s.AbstandAuge = f.abstand;
    Flugplaetze[1].SchleppflugzeugUnterwegs = f.unterwegs;
    EXPECT_EQ(SchlepperStaubSichtbar(), f.sichtbar) << f.routenpunkt << " " << f.schleppling;
  }
}

TEST_F(StaubTest, WaterPlumeAndFlightTrailStayInsideTheTrail) {
  struct Fall { float framerate; int32_t ende, anfang; };
  // The plume's end follows the frame rate truncated (2.9 → 2, 3.5 → 3) up to 198. The trail's
  // start is half the frame rate, at least 1 (2.9 → 1, 240 → 120).
  for (const Fall& f : std::vector<Fall>{{2.0f, 2, 1}, {2.9f, 2, 1}, {3.5f, 3, 1}, {10, 10, 5}, {240, 198, 120},
                                          {1000, 198, 500}}) {
    Framerate = f.framerate;
    EXPECT_EQ(WasserablassEnde(), f.ende) << f.framerate;
    EXPECT_EQ(FlugspurAnfang(), f.anfang) << f.framerate;
  }
}

TEST_F(StaubTest, TheTrailMovesOnOnlyWhileShown) {
  for (int i = 0; i < kFlugspurpunkte; ++i) Flugspurpunkte[i] = {static_cast<float>(i), 0, 0};
  // With the trail hidden and no water being dumped, the points stay where they are.
  VerschiebeFlugspur();
  EXPECT_FLOAT_EQ(Flugspurpunkte[1].x, 1);
  FlugspurAn = 1;
  // Each point moves up one slot, point 0 takes the glider's position, and the old point 199 is
  // dropped.
  VerschiebeFlugspur();
  EXPECT_FLOAT_EQ(Flugspurpunkte[0].x, FlugzeugX);
  EXPECT_FLOAT_EQ(Flugspurpunkte[1].x, 0);
  EXPECT_FLOAT_EQ(Flugspurpunkte[199].x, 198);
  FlugspurAn = 0;
  WasserAblassen = 1;
  // Dumping water shifts the trail as well: point 2 takes the old point 1, which held 0 after the
  // previous shift.
  VerschiebeFlugspur();
  EXPECT_FLOAT_EQ(Flugspurpunkte[2].x, 0);
}

TEST_F(StaubTest, TheWinchCableHangsOnlyFromThePilotsAirfield) {
  // Airfields 0 and 2 are winch airfields close by too, yet only the current airfield 1 is
  // returned.
  for (int i = 0; i < 3; ++i) {
    Flugplaetze[i].Startart = 1;
    Flugplaetze[i].AbstandAugeFlugplatz = 1000;
  }
  Windenstart = 1;
  EXPECT_EQ(WindenseilFlugplatz(), 1);
  struct Fall { std::string name; std::function<void()> aenderung; };
  for (const Fall& f : std::vector<Fall>{{"released", [] { Ausgeklinkt = 1; }},
                                          {"broken", [] { Seilriss = 1; }},
                                          {"no winch launch", [] { Windenstart = 0; }},
                                          {"3000 m away", [] { Flugplaetze[1].AbstandAugeFlugplatz = 3000; }},
                                          {"aerotow airfield", [] { Flugplaetze[1].Startart = 2; }}}) {
    // Restores the state in which the cable hangs, so each case changes exactly one condition.
    Ausgeklinkt = Seilriss = 0;
    Windenstart = 1;
    Flugplaetze[1].AbstandAugeFlugplatz = 1000;
    Flugplaetze[1].Startart = 1;
    f.aenderung();
    EXPECT_EQ(WindenseilFlugplatz(), -1) << f.name;
  }
}

}  // namespace
