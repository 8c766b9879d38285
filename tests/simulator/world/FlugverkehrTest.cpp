// The traffic unit on a flat stub landscape: the traffic file's reader, the start state and each
// motion routine as the dispatcher drives it, frame by frame.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "Flugverkehr.h"
#include "Kumpelinfo.h"
#include "Landschafttools.h"
#include "ObjekteTools.h"
#include "Variablen.h"
#include "Win_Verwaltung_Einstellungen.h"
#include "Win_Verwaltung_Hilfsroutinen.h"
#include "fliegen.h"
#include "fliegen_Kamera.h"

namespace {

// Frames per second of the fixture's clock, so one frame is 1/25 s and n seconds are n * kFps
// frames.
constexpr float kFps = 25;
// A quarter turn in radians as 90 / 57.3, the same degrees-per-radian factor the start-state test
// uses for its easterly course; a one-point route heads this far to the left of the wind
// direction.
constexpr float kViertel = 1.5706806f;

// Runs the traffic routines on the shared globals directly, with no window or start-up; every test
// adds its objects with objekt(), calls InitVerkehrsobjekte() and then drives them with frames().
class FlugverkehrTest : public ::testing::Test {
 protected:
  // The traffic unit keeps all its state in globals, so each test starts from the reset variables,
  // landscape tools, definitions and traffic table before the flat landscape is set.
  void SetUp() override {
    SetzeVariablenZurueck();
    SetzeLandschafttoolsZurueck();
    SetzeKumpelinfoZurueck();
    SetzeFlugverkehrZurueck();
    // Flat ground at z = 0 over 60 km; the flying area is 13.9 km inside.
    SetzeLandschaftsgrenzen(0, 60000, 0, 60000);
    // With a time factor of 1 each call of BewegeVerkehrsobjekt advances one 1/25 s frame.
    Framerate = MittlereFramerate = kFps;
    Zeitfaktor = 1;
    // The far-car test sets the counter back to 1 and relies on the frame number at which the eye
    // distance is refreshed.
    Bildzaehler = 1;
    Sichtweite[0] = 10000;
    Sichtweite[1] = 13000;
    // The eye sits at the middle of the 60 km square, 2 m up: z grows downwards, so heights above
    // the flat ground are negative.
    AugeX = AugeY = 30000;
    AugeZ = -2;
    Windrichtung = 0;
    WindversatzX = WindversatzY = 0;
    // A fixed seed, so routes that choose at random take the same choices on every run.
    RandSeed = 4711;
    AnzahlKumpelDefinitionen = 3;
    // 0 a car, 1 a powered aircraft (standing pitch 0.1 rad), 2 a balloon.
    KumpelDefinition& auto_ = KumpelDefinitionen[0];
    auto_.Zeichenweite = 3000;
    // Polarpunkte[i][0] is the speed of speed code i + 1; for example code 2 of the aircraft gives
    // 33 m/s, the start speed the start-state test expects.
    auto_.Polarpunkte[0][0] = 8;
    auto_.Polarpunkte[1][0] = 14;
    KumpelDefinition& flieger = KumpelDefinitionen[1];
    flieger.IstFlugzeug = 1;
    flieger.Zeichenweite = 8000;
    flieger.Punktefaktor = 0.1f;
    flieger.Polarpunkte[0][0] = 25;
    flieger.Polarpunkte[1][0] = 33;
    flieger.Polarpunkte[2][0] = 45;
    KumpelDefinitionen[2].Zeichenweite = 15000;
  }

  // Object k of definition `typ` with the given route, started as the start-up starts it.
  static VerkehrsobjektTyp& objekt(int32_t typ, std::initializer_list<RoutenpunktTyp> route, int16_t start = 0) {
    // Appends to the traffic table without bounds checks; the object is not moving until
    // InitVerkehrsobjekte() has set its position, course and speed.
    VerkehrsobjektTyp& o = Verkehrsobjekte[AnzahlVerkehrsobjekte++];
    o.Typ = typ;
    o.Flugzeugmodell = KumpelDefinitionen[typ].IstFlugzeug;
    o.Modell = -1;
    o.AnzahlRoutenpunkte = static_cast<int32_t>(route.size());
    std::copy(route.begin(), route.end(), o.Route);
    // The start index names the point the object stands on; the start-up then aims it at the
    // following point, so start 0 gives Routenpunkt 1.
    o.Routenpunkt = start;
    return o;
  }

  // One competitor behind no traffic on a straight route east, on a 10 km task of type 2 whose
  // start and finish it books at its points 1 and 2.
  static VerkehrsobjektTyp& konkurrentAufStrecke() {
    // Four points 1000 m apart at 500 m height with speed code 2 (33 m/s): start is booked at
    // 30000 m, finish at 31000 m, each about 30.3 s of flight after the one before.
    VerkehrsobjektTyp& o = objekt(1, {punkt(29000, 30000, -500, 0, 2), punkt(30000, 30000, -500, 0, 2),
                                      punkt(31000, 30000, -500, 0, 2), punkt(32000, 30000, -500, 0, 2)});
    // Runs before the competitor count is set, so no competitors are appended; the object already
    // in slot 0 is then counted as competitor 0.
    InitVerkehrsobjekte();
    Aufgabentyp = 2;
    AnzahlKonkurrenten = 1;
    KumpelInfo = 0;
    Aufgabenlaenge = 10000;
    Konkurrenten[0] = KonkurrentTyp{};
    // The booked start time is this clock value plus the time to reach point 1, about 36000 + 1000
    // / 33 s.
    Simulationszeit = 36000;
    return o;
  }

  static RoutenpunktTyp punkt(float x, float y, float z, int16_t modus, int32_t fahrtstufe = 0, float punktfahrt = 0) {
    RoutenpunktTyp p;
    p.X = x;
    p.Y = y;
    p.Z = z;
    p.Modus = modus;
    p.Fahrtstufe = fahrtstufe;
    p.Punktfahrt = punktfahrt;
    // The ground clearance defaults to the point height; tests that need a separate floor
    // overwrite it.
    p.Grundabstand = z;
    return p;
  }

  // n frames of the object pass's motion.
  static void frames(int n) {
    // Mirrors the dispatcher: only active objects move, each object is checked for finite values
    // right after its move, and the frame counter advances once per frame.
    for (int i = 0; i < n; ++i) {
      for (int32_t k = 0; k < AnzahlVerkehrsobjekte; ++k) {
        if (Verkehrsobjekte[k].Aktiv == 1) BewegeVerkehrsobjekt(k);
        const VerkehrsobjektTyp& o = Verkehrsobjekte[k];
        ASSERT_TRUE(std::isfinite(o.X) && std::isfinite(o.Y) && std::isfinite(o.Z) && std::isfinite(o.Fahrt) &&
                    std::isfinite(o.Kurs))
            << "object " << k << " at frame " << Bildzaehler;
      }
      ++Bildzaehler;
    }
  }
};

std::filesystem::path schreibe(const std::string& name, const std::string& text) {
  // The process id keeps files of tests running in parallel apart; binary mode keeps the CRLF line
  // ends exactly as written.
  const auto p = std::filesystem::temp_directory_path() / ("kx_verkehr_" + std::to_string(getpid()) + "_" + name);
  std::ofstream(p, std::ios::binary) << text;
  return p;
}

// ---- The traffic file ---------------------------------------------------------------------------

TEST_F(FlugverkehrTest, ReadsObjectsWithTheirRoutesAndTheDefinitionsModel) {
  LandschaftUrsprung = {9.0f, 52.0f};
  KumpelDefinitionen[1].Modell = 7;
  // The layout, traced through the first object: a count line, a trimmed name, "definition
  // file-value", "point-count start", then per point latitude, longitude, height, speed code,
  // climb code, mode, clearance, point speed and point climb. So 300 becomes Z -300, 150 becomes
  // clearance -150, and mode 11 is kRollen.
  const auto datei = schreibe("ok.txt",
                              "2\r\n"
                              "  Platzrunde  \r\n"
                              "1 42\r\n"
                              "2 1\r\n"
                              "51.9 9.1 300 2 1 0 150 0 0\r\n"
                              "51.8 9.2 0 0 0 11 0 12.5 1.5\r\n"
                              "Auto\r\n"
                              "0 0\r\n"
                              "1 0\r\n"
                              "51.95 9.05 0 0 0 1 0 12 0\r\n");
  std::string fehler;
  ASSERT_TRUE(LoadZusatzVerkehr(datei, fehler)) << fehler;
  ASSERT_EQ(AnzahlVerkehrsobjekte, 2);
  const VerkehrsobjektTyp& o = Verkehrsobjekte[0];
  EXPECT_EQ(o.Name, "Platzrunde");
  EXPECT_EQ(o.Typ, 1);
  EXPECT_EQ(o.Dateiwert, 42);
  EXPECT_EQ(o.AnzahlRoutenpunkte, 2);
  EXPECT_EQ(o.Routenpunkt, 1);
  // The model number comes from the object's definition (7), not from the file.
  EXPECT_EQ(o.Modell, 7);
  EXPECT_EQ(o.Flugzeugmodell, 1);
  EXPECT_NEAR(o.Route[0].X, LaengeZuMeter(9.1f), 0.01);
  EXPECT_NEAR(o.Route[0].Y, BreiteZuMeter(51.9f), 0.01);
  EXPECT_FLOAT_EQ(o.Route[0].Z, -300);
  EXPECT_FLOAT_EQ(o.Route[0].Grundabstand, -150);
  EXPECT_EQ(o.Route[0].Fahrtstufe, 2);
  EXPECT_EQ(o.Route[0].Steigstufe, 1);
  EXPECT_EQ(o.Route[1].Modus, modus::kRollen);
  EXPECT_FLOAT_EQ(o.Route[1].Punktfahrt, 12.5f);
  EXPECT_FLOAT_EQ(o.Route[1].Punktsteigen, 1.5f);
  EXPECT_EQ(Verkehrsobjekte[1].Name, "Auto");
  std::filesystem::remove(datei);
}

// A bad definition, 52 points, no points or a start beyond the route only drop that object, and
// the following "Gut" still loads; a bad number, a short point line or an early end refuses the
// whole file, leaves no objects and names the file in the error.
TEST_F(FlugverkehrTest, ObjectsOutsideTheTablesAreSkippedAndBadFilesRefused) {
  const std::string gut = "Gut\r\n0 0\r\n1 0\r\n50 9 0 0 0 1 0 5 0\r\n";
  std::string punkte52;
  for (int i = 0; i < 52; ++i) punkte52 += "50 9 0 0 0 1 0 5 0\r\n";
  struct Fall {
    const char* was;
    std::string text;
    bool ok;
    int anzahl;
  } faelle[] = {
      {"unknown definition", "2\r\nX\r\n3 0\r\n1 0\r\n50 9 0 0 0 1 0 5 0\r\n" + gut, true, 1},
      {"52 route points", "2\r\nX\r\n0 0\r\n52 0\r\n" + punkte52 + gut, true, 1},
      {"no route point", "2\r\nX\r\n0 0\r\n0 0\r\n" + gut, true, 1},
      {"start beyond the route", "2\r\nX\r\n0 0\r\n1 1\r\n50 9 0 0 0 1 0 5 0\r\n" + gut, true, 1},
      {"negative definition", "2\r\nX\r\n-1 0\r\n1 0\r\n50 9 0 0 0 1 0 5 0\r\n" + gut, true, 1},
      {"malformed number", "1\r\nX\r\n0 0\r\n1 0\r\n50 9 x 0 0 1 0 5 0\r\n", false, 0},
      {"short point line", "1\r\nX\r\n0 0\r\n1 0\r\n50 9 0 0 0 1\r\n", false, 0},
      {"file ends early", "2\r\n" + gut, false, 0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    const auto datei = schreibe("bad.txt", f.text);
    std::string fehler;
    EXPECT_EQ(LoadZusatzVerkehr(datei, fehler), f.ok);
    EXPECT_EQ(AnzahlVerkehrsobjekte, f.anzahl);
    if (f.ok) {
      EXPECT_EQ(Verkehrsobjekte[0].Name, "Gut");
    } else {
      EXPECT_NE(fehler.find("bad.txt:"), std::string::npos) << fehler;
    }
    std::filesystem::remove(datei);
  }
  std::string fehler;
  // A missing traffic file is no error, only empty traffic.
  EXPECT_TRUE(LoadZusatzVerkehr("/nonexistent/MoveObjects.txt", fehler)) << "a missing file is no traffic";
  EXPECT_EQ(AnzahlVerkehrsobjekte, 0);
}

// With 20 competitors, only the first 400 of the 405 objects are kept, in file order.
TEST_F(FlugverkehrTest, TheCountIsCutToTheTableBesideTheCompetitors) {
  AnzahlKonkurrenten = 20;
  std::string text = "405\r\n";
  for (int i = 0; i < 405; ++i) text += "O" + std::to_string(i) + "\r\n0 0\r\n1 0\r\n50 9 0 0 0 99 0 0 0\r\n";
  const auto datei = schreibe("viele.txt", text);
  std::string fehler;
  ASSERT_TRUE(LoadZusatzVerkehr(datei, fehler)) << fehler;
  EXPECT_EQ(AnzahlVerkehrsobjekte, 400);
  EXPECT_EQ(Verkehrsobjekte[399].Name, "O399");
  std::filesystem::remove(datei);
}

// ---- Start state --------------------------------------------------------------------------------

TEST_F(FlugverkehrTest, StartStateOnTheStartPointHeadingForTheNext) {
  // Wind from 1 rad; one-point routes take 1 - kViertel as their course.
  Windrichtung = 1.0f;
  VerkehrsobjektTyp& kreis = objekt(1, {punkt(1000, 1000, -300, 0, 2), punkt(2000, 1000, -300, 0, 1)});
  VerkehrsobjektTyp& ballon = objekt(2, {punkt(3000, 3000, -700, 4)});
  // The point lies at 700 m and its clearance at 250 m; the start height is the higher of the two,
  // so Z is -700.
  ballon.Route[0].Grundabstand = -250;
  VerkehrsobjektTyp& park = objekt(1, {punkt(4000, 4000, 0, 99)});
  Aufgabentyp = 4;
  AnzahlKonkurrenten = 3;
  // Task type 4 with three competitors appends three objects after the three traffic objects,
  // giving six.
  InitVerkehrsobjekte();

  EXPECT_EQ(kreis.Routenpunkt, 1);
  EXPECT_NEAR(kreis.Kurs, 90 / 57.3f, 1e-4) << "east towards point 1";
  EXPECT_FLOAT_EQ(kreis.Fahrt, 33) << "the start point's speed code 2";
  EXPECT_FLOAT_EQ(kreis.Z, -300);
  EXPECT_FLOAT_EQ(kreis.AbstandZiel, 1000);
  EXPECT_FLOAT_EQ(kreis.Standnickwinkel, 0.1f);
  // 1.0471205 is 60 / 57.3, sixty degrees in the same convention.
  EXPECT_FLOAT_EQ(kreis.MaxQuerneigung, 1.0471205f);
  EXPECT_EQ(kreis.Aktiv, 1);
  // 9999 marks that no thermal is in use, as in the renumbering test.
  EXPECT_EQ(kreis.Thermik, 9999);
  for (const VerkehrsobjektTyp* o : {&ballon, &park}) {
    EXPECT_EQ(o->Routenpunkt, 0);
    EXPECT_FLOAT_EQ(o->Kurs, 1.0f - kViertel) << "one point: across the wind";
  }
  EXPECT_FLOAT_EQ(ballon.Z, -700) << "the higher of the point and its clearance above the ground";
  EXPECT_EQ(AnzahlVerkehrsobjekte, 6) << "the competitors follow the traffic";

  SetzeFlugverkehrZurueck();
  objekt(1, {punkt(4000, 4000, 0, 99)});
  Aufgabentyp = 1;
  InitVerkehrsobjekte();
  EXPECT_EQ(AnzahlVerkehrsobjekte, 1) << "free flight has no competitors";
}

// Speed code 0 gives 0.5, code n gives Polarpunkte[n-1][0] (25 and 45 here), and code 7 gives 0;
// climb code 3 reads Polarpunkte[2][1].
TEST_F(FlugverkehrTest, SpeedCodesOfTheRoutePoints) {
  VerkehrsobjektTyp& o = objekt(1, {punkt(0, 0, 0, 0, 0), punkt(0, 0, 0, 0, 1), punkt(0, 0, 0, 0, 3),
                                    punkt(0, 0, 0, 0, 7)});
  o.Polarpunkte[0][0] = 25;
  o.Polarpunkte[2][0] = 45;
  o.Route[2].Steigstufe = 3;
  o.Polarpunkte[2][1] = 2.5f;
  EXPECT_FLOAT_EQ(VerkehrsobjektFahrt(0, 0), 0.5f);
  EXPECT_FLOAT_EQ(VerkehrsobjektFahrt(0, 1), 25);
  EXPECT_FLOAT_EQ(VerkehrsobjektFahrt(0, 2), 45);
  EXPECT_FLOAT_EQ(VerkehrsobjektFahrt(0, 3), 0);
  EXPECT_FLOAT_EQ(VerkehrsobjektSteigen(0, 0), 0.5f);
  EXPECT_FLOAT_EQ(VerkehrsobjektSteigen(0, 2), 2.5f);
}

// ---- Motion -------------------------------------------------------------------------------------

TEST_F(FlugverkehrTest, ACarDrivesItsLoopWaitsAtTheStopAndComesBack) {
  // A square of 200 m at 12 m/s; a 3-second stop where a point of mode 1 and one of mode 10 meet.
  const float x = 30000, y = 30000;
  // Points 3 and 4 share a spot; point 4 is the mode-10 stop, whose speed code 3 is the 3-second
  // wait.
  VerkehrsobjektTyp& car = objekt(0, {punkt(x, y, 0, 1, 0, 12), punkt(x + 200, y, 0, 1, 0, 12),
                                      punkt(x + 200, y + 200, 0, 1, 0, 12), punkt(x + 100, y + 200, 0, 1, 0, 12),
                                      punkt(x + 100, y + 200, 0, 10, 3), punkt(x, y + 200, 0, 1, 0, 12)});
  InitVerkehrsobjekte();
  int gewartet = 0, stopps = 0, runden = 0, zuletzt = car.Routenpunkt;
  float hoechst = 0;
  // 330 s of driving, enough for at least two laps.
  for (int i = 0; i < 25 * 330; ++i) {
    frames(1);
    // While the car aims at the stop point it must stand on it within 0.2 m, and from its second
    // waiting frame on with speed 0.
    if (car.Route[car.Routenpunkt].Modus == modus::kWarten) {
      if (car.Route[zuletzt].Modus != modus::kWarten) ++stopps;
      ++gewartet;
      if (car.Route[zuletzt].Modus == modus::kWarten) {
        EXPECT_FLOAT_EQ(car.Fahrt, 0);
      }
      EXPECT_NEAR(car.X, x + 100, 0.2f);
      EXPECT_NEAR(car.Y, y + 200, 0.2f);
    }
    // A lap is counted when the target changes from point 0 to point 1, that is when the car has
    // reached the start again.
    if (car.Routenpunkt == 1 && zuletzt == 0) {
      ++runden;
      EXPECT_NEAR(car.X, x, 0.2f) << "back at the start";
      EXPECT_NEAR(car.Y, y, 0.2f);
    }
    zuletzt = car.Routenpunkt;
    hoechst = std::max(hoechst, car.Fahrt);
    // On flat ground with no height offset the car never leaves z = 0.
    ASSERT_FLOAT_EQ(car.Z, 0);
  }
  // 1000 m a lap at up to 12 m/s with the stop and the corners: about 100 s.
  EXPECT_GE(runden, 2);
  EXPECT_GE(stopps, runden);
  EXPECT_GT(hoechst, 11.5f);
  EXPECT_LE(hoechst, 12.01f);
  // The wait, then the turn onto the next street at 15 degrees a second.
  EXPECT_GE(gewartet / static_cast<float>(stopps), 3 * kFps) << "frames waited at each stop";
  // At most the 3-second wait plus a half turn at 15 degrees a second, 3 + 12 = 15 s, or 375
  // frames plus 2.
  EXPECT_LE(gewartet / static_cast<float>(stopps), (3 + 180 / 15) * kFps + 2) << "frames waited at each stop";
}

TEST_F(FlugverkehrTest, AFarCarStandsButItsDistanceIsRefreshed) {
  VerkehrsobjektTyp& car = objekt(0, {punkt(1000, 1000, 0, 1, 0, 12), punkt(1200, 1000, 0, 1, 0, 12)});
  InitVerkehrsobjekte();
  const float x = car.X, abstand = car.AbstandAuge;
  // At 1000, 1000 the car is about 41 km from the eye, beyond the 10 km sight range.
  ASSERT_GT(abstand, Sichtweite[0]);
  AugeX = 1000;
  AugeY = 1500;
  Bildzaehler = 1;
  // Frames 1 to 14 keep the old distance; frames 15 and 16 bring the refresh to the new 500 m, and
  // the car has not moved yet.
  frames(14);
  EXPECT_FLOAT_EQ(car.AbstandAuge, abstand);
  frames(2);  // frame 16
  EXPECT_NEAR(car.AbstandAuge, 500, 1);
  EXPECT_FLOAT_EQ(car.X, x);
}

TEST_F(FlugverkehrTest, TheCircuitFlyerRollsOutLandsAndTakesOffAgain) {
  // Touchdown T, roll out to R (mode 11), lift-off L, climb-out C at 150 m, then back to T.
  const float y = 30000;
  VerkehrsobjektTyp& o = objekt(1, {punkt(30000, y, 0, 0, 1), punkt(30350, y, 0, 11, 1), punkt(30780, y, 0, 0, 1),
                                    punkt(32500, y, -150, 0, 2), punkt(32500, y - 1500, -250, 0, 2),
                                    punkt(28500, y - 1500, -250, 0, 2), punkt(28500, y, -100, 0, 1)},
                                5);
  // Starting at point 5, the flyer aims at point 6 and then at the touchdown point 0.
  InitVerkehrsobjekte();
  // The ground level of this object is 1.3 m above z = 0, so Z may never exceed -1.3.
  o.Hoehenversatz = -1.3f;
  bool gerollt = false, abgehoben = false;
  float ausrollen = 99;
  for (int i = 0; i < 25 * 600 && !abgehoben; ++i) {
    const int vorher = o.Routenpunkt;
    frames(1);
    ASSERT_LE(o.Z, -1.3f + 1e-3f) << "never below the ground";
    // Leaving the roll-out point (mode 11) must happen at 30350 m and below 0.5 m/s.
    if (vorher == 1 && o.Routenpunkt == 2) {
      gerollt = true;
      ausrollen = o.Fahrt;
      EXPECT_NEAR(o.X, 30350, 3);
    }
    // Lift-off is counted once the flyer, after the roll, heads for the climb-out point and is
    // above 20 m.
    if (gerollt && o.Routenpunkt == 3 && o.Z < -20) abgehoben = true;
  }
  EXPECT_TRUE(gerollt);
  EXPECT_LT(ausrollen, 0.5f) << "the roll ends nearly stopped";
  EXPECT_TRUE(abgehoben) << "climbs out after the take-off roll";
}

TEST_F(FlugverkehrTest, TheBalloonRisesAndSinksBetweenItsHeightsAndDrifts) {
  VerkehrsobjektTyp& b = objekt(2, {punkt(30000, 30000, -300, 4)});
  b.Route[0].Grundabstand = -100;
  b.Route[0].Punktsteigen = 2;
  // The balloon moves between 300 m and its 100 m floor at 2 m/s, so each leg of 200 m takes 100 s
  // and 400 s give about four turns.
  InitVerkehrsobjekte();
  b.Aufwaerts = 1;
  WindversatzX = 0.2f;
  float hoch = 0, tief = -1000;
  int wenden = 0;
  uint8_t richtung = b.Aufwaerts;
  for (int i = 0; i < 25 * 400; ++i) {
    frames(1);
    hoch = std::min(hoch, b.Z);
    tief = std::max(tief, b.Z);
    if (b.Aufwaerts != richtung) ++wenden;
    richtung = b.Aufwaerts;
  }
  EXPECT_GE(wenden, 3);
  EXPECT_NEAR(hoch, -300, 0.2f);
  EXPECT_NEAR(tief, -100, 0.2f);
  // The wind offset is metres per frame: 0.2 m times 10000 frames gives 2000 m of drift.
  EXPECT_NEAR(b.X, 30000 + 0.2f * 25 * 400, 10) << "float steps of 0.2 m at 30 km";
  EXPECT_FLOAT_EQ(b.Kurs, -kViertel) << "across the wind";
}

TEST_F(FlugverkehrTest, TheBalloonWrapsAtTheFlyingAreaOnlyOutOfSight) {
  VerkehrsobjektTyp& b = objekt(2, {punkt(45000, 30000, -300, 4)});
  InitVerkehrsobjekte();
  WindversatzX = 50;
  // The eye rides along: it sees the balloon until the landscape's edge.
  float weitest = 0;
  // At 50 m a frame the balloon crosses the flying area's east edge at 46.1 km, and, kept in sight
  // by the forced 300 m distance, drifts to the landscape edge before it wraps.
  for (int i = 0; i < 400; ++i) {
    AugeX = b.X;
    AugeY = b.Y;
    b.AbstandAuge = 300;
    frames(1);
    weitest = std::max(weitest, b.X);
  }
  EXPECT_GT(weitest, 59900) << "beyond the flying area while in sight";
  EXPECT_LE(weitest, 60000 + 50) << "never beyond the landscape";
  EXPECT_LT(b.X, 30000) << "then at the opposite edge";
  // Out of sight it wraps as soon as it leaves the flying area.
  b.X = Flugbereich.xmax - 10;
  b.AbstandAuge = 99999;
  frames(1);
  EXPECT_FLOAT_EQ(b.X, Flugbereich.xmin);
}

TEST_F(FlugverkehrTest, ParkedStaysAndRandomRoutesOfOnePointDoNotHang) {
  // Parked (mode 99) stays on its point at its height offset; single-point routes of the random
  // modes 60 and 50 keep point 0 for a minute without looping forever, and two equal points are
  // not merged.
  VerkehrsobjektTyp& park = objekt(1, {punkt(30000, 30000, 0, 99)});
  VerkehrsobjektTyp& zufall = objekt(0, {punkt(30010, 30000, 0, 60, 1)});
  VerkehrsobjektTyp& gelaende = objekt(1, {punkt(30020, 30000, -100, 50, 2)});
  VerkehrsobjektTyp& doppelt = objekt(0, {punkt(30030, 30000, 0, 1, 0, 10), punkt(30030, 30000, 0, 1, 0, 10)});
  InitVerkehrsobjekte();
  park.Hoehenversatz = -0.9f;
  frames(25 * 60);
  EXPECT_FLOAT_EQ(park.X, 30000);
  EXPECT_FLOAT_EQ(park.Y, 30000);
  EXPECT_FLOAT_EQ(park.Z, -0.9f);
  EXPECT_FLOAT_EQ(park.Fahrt, 0);
  EXPECT_EQ(zufall.Routenpunkt, 0);
  EXPECT_EQ(gelaende.Routenpunkt, 0);
  EXPECT_EQ(doppelt.AnzahlRoutenpunkte, 2);
}

TEST_F(FlugverkehrTest, ARemovedThermalRenumbersTheObjectsThermals) {
  VerkehrsobjektTyp& a = objekt(1, {punkt(0, 0, 0, 0)});
  VerkehrsobjektTyp& b = objekt(1, {punkt(0, 0, 0, 0)});
  a.Thermik = 5;
  a.Sichtthermik = 3;
  b.Thermik = 9999;
  b.Sichtthermik = 2;
  // Removing thermal 3 moves higher numbers down by one (5 to 4), sets uses of 3 to 9999, and
  // leaves lower numbers and 9999 alone.
  NummeriereVerkehrsthermikenUm(3);
  EXPECT_EQ(a.Thermik, 4);
  EXPECT_EQ(a.Sichtthermik, 9999) << "the removed thermal is no longer in use";
  EXPECT_EQ(b.Thermik, 9999);
  EXPECT_EQ(b.Sichtthermik, 2);
}

TEST_F(FlugverkehrTest, ACompetitorPassingItsStartAndFinishIsBooked) {
  VerkehrsobjektTyp& o = konkurrentAufStrecke();
  ASSERT_TRUE(IstKonkurrent(0));
  ASSERT_EQ(Konkurrentennummer(0), 0);
  while (o.Routenpunkt == 1) {
    frames(1);
    // frames() does not advance the simulation clock, so the test adds one frame's time by hand.
    Simulationszeit += 1 / kFps;
  }
  const float start = Konkurrenten[0].Startuhrzeit;
  EXPECT_NEAR(start, 36000 + 1000 / 33.0f, 1.0f);
  EXPECT_FLOAT_EQ(o.Route[1].Passierzeit, start);
  EXPECT_EQ(Konkurrenten[0].ImZiel, 0);
  while (o.Routenpunkt == 2) {
    frames(1);
    Simulationszeit += 1 / kFps;
  }
  EXPECT_EQ(Konkurrenten[0].ImZiel, 1);
  EXPECT_FLOAT_EQ(Konkurrenten[0].Strecke, 10000);
  const float t = o.Route[2].Passierzeit - start;
  EXPECT_NEAR(t, 1000 / 33.0f, 1.0f);
  // 10 km over about 30.3 s gives about 1188 km/h.
  EXPECT_NEAR(Konkurrenten[0].Schnitt, 10.0f / t * 3600, 0.5f);
  AnzahlKonkurrenten = 0;
}

TEST_F(FlugverkehrTest, StartAndFinishBookedAtOneInstantGiveAFiniteAverageSpeed) {
  // The clock stands still between the start and the finish booking: the flight time counts as
  // one frame, not zero.
  VerkehrsobjektTyp& o = konkurrentAufStrecke();
  while (o.Routenpunkt <= 2 && Bildzaehler < 10000) frames(1);
  ASSERT_EQ(Konkurrenten[0].ImZiel, 1);
  EXPECT_FLOAT_EQ(Konkurrenten[0].Startuhrzeit, 36000);
  EXPECT_TRUE(std::isfinite(Konkurrenten[0].Schnitt));
  // With the clock stopped, the flight time counts as 1/25 s, so 10 km give 10 * 25 * 3600 =
  // 900000 km/h.
  EXPECT_NEAR(Konkurrenten[0].Schnitt, 10.0f * kFps * 3600, 1.0f);
  AnzahlKonkurrenten = 0;
}

// ---- The cameras on another aircraft ------------------------------------------------------------

TEST_F(FlugverkehrTest, OrbitAndFlyByCamerasKeepTheViewedObjectInView) {
  VerkehrsobjektTyp& o = objekt(1, {punkt(30000, 30000, -300, 0, 2), punkt(34000, 30000, -300, 0, 2)});
  InitVerkehrsobjekte();
  FremdobjektNr = 0;
  Fremdansicht = 1;
  KameraAbstand = 40;
  KameraAzimut = 0.3f;
  KameraElevation = 0.2f;
  for (int i = 0; i < 50; ++i) {
    frames(1);
    KameraOrbitObjekt();
    ASSERT_NEAR(Entfernung3D(AugeX, AugeY, AugeZ, o.X, o.Y, o.Z), 40, 0.01f);
  }
  // The camera azimuth of 0.3 rad, turned to compass degrees: 17.19 + 90 = 107.19.
  EXPECT_NEAR(Blickkurs, 57.3f * 0.3f + 90, 1e-3);

  Vorbeiflugdistanz = 100;
  for (int i = 0; i < 25 * 30; ++i) {
    frames(1);
    KameraVorbeiflugObjekt();
    // The camera looks at the object: its azimuth is the bearing from the eye to it.
    const float richtung = std::atan2(o.Y - AugeY, o.X - AugeX);
    // The remainder over a full turn folds differences near ±2π to zero, so the comparison holds
    // across the wrap.
    ASSERT_NEAR(std::remainder(KameraAzimut - richtung, 6.283185f), 0, 0.01f);
    // The fly-by camera may drift up to half the 100 m fly-by distance beyond it.
    ASSERT_LE(Entfernung3D(AugeX, AugeY, AugeZ, o.X, o.Y, o.Z), 150);
  }
}

}  // namespace
