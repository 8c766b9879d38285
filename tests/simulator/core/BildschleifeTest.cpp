#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <fstream>
#include <map>
#include <stdexcept>

#include "AC.h"
#include "Buffer.h"
#include "Flugschreiber.h"
#include "FakeServices.h"
#include "Paths.h"
#include "SettingsFixture.h"
#include "Steuerung.h"
#include "Transformationen.h"
#include "Variablen.h"
#include "Win_Verwaltung.h"
#include "Win_Verwaltung_Bildschirme.h"
#include "Win_Verwaltung_Hilfsroutinen.h"

namespace {
namespace fs = std::filesystem;

class Bildschleife : public ::testing::Test {
 protected:
  void SetUp() override {
    SetzeVariablenZurueck();
    SetzeBildschleifeZurueck();
    Basisverzeichnis = kx::files::basePathWindows();
    // End of start-up.
    Bildzaehler = 0;
    FramerateMesszeit = static_cast<double>(LiesMillisekunden());
    SimulationLaeuft = 1;
  }

  // Runs `n` frames that each take `us` microseconds of (fake) real time.
  void frames(int n, int64_t us) {
    for (int i = 0; i < n; ++i) {
      fake.clock.now += us;
      ASSERT_FALSE(AppIdle());
    }
  }

  kxtest::TempInstallation inst;
  kxtest::FakeServices fake;
};

TEST_F(Bildschleife, SimulatedTimeAndFrameRateTable) {
  struct Case {
    int32_t zeitfaktor;
    uint8_t motor;
    int64_t frameUs;
    float rateAfter20;
  };
  const Case cases[] = {
      {1, 0, 10'000, 100.0f},     // 100 fps
      {4, 1, 10'000, 100.0f},     // time lapse with the engine running
      {1, 1, 1'000'000, 2.0f},    // 1 fps is floored at 2
      {1, 0, 25'000, 40.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zeitfaktor * 1000 + c.frameUs);
    SetUp();
    Startzeit = 36000;
    Simulationszeit = 36000;
    Zeitfaktor = c.zeitfaktor;
    MotorLaeuft = c.motor;
    frames(19, c.frameUs);
    // Before the first measurement the rate is the start value 15.
    EXPECT_NEAR(Simulationszeit - 36000, 19.0 * c.zeitfaktor / 15.0, 1e-9);
    EXPECT_NEAR(Motorlaufzeit, c.motor ? 19.0 * c.zeitfaktor / 15.0 : 0.0, 1e-4);
    EXPECT_FLOAT_EQ(Framerate, 15.0f);
    frames(1, c.frameUs);
    EXPECT_FLOAT_EQ(Framerate, c.rateAfter20);
    EXPECT_EQ(FramerateGanzzahl, static_cast<int32_t>(std::lround(c.rateAfter20)));
    const double vorher = Simulationszeit;
    frames(20, c.frameUs);
    EXPECT_NEAR(Simulationszeit - vorher, 20.0 * c.zeitfaktor / c.rateAfter20, 1e-6);
    EXPECT_FLOAT_EQ(MittlereFramerate, 15.0f);
  }
}

TEST_F(Bildschleife, LongRunAtHighFrameRateKeepsTimeMoving) {
  // 19:00, 1000 frames a second for 60 real seconds: a Single time of day would stand still.
  Startzeit = 68400;
  Simulationszeit = 68400;
  frames(60'000, 1'000);
  // The first 19 frames run at the start rate 15, the rest at the measured 1000.
  const double erwartet = 19.0 / 15.0 + (60'000 - 19) / 1000.0;
  EXPECT_NEAR(Simulationszeit - 68400, erwartet, 1e-3);
  EXPECT_NEAR(Framerate, 1000.0f, 0.5f);
  EXPECT_NEAR(MittlereFramerate, 60'000 / erwartet, 0.1);
}

TEST_F(Bildschleife, MeasurementRestartAndStandingClock) {
  frames(19, 10'000);
  FramerateNeustart = 1;
  frames(1, 10'000);
  EXPECT_FLOAT_EQ(Framerate, 15.0f);  // only the clock restarted
  EXPECT_EQ(FramerateNeustart, 0);
  EXPECT_DOUBLE_EQ(FramerateMesszeit, 200.0);
  // No measurable time for 20 frames: the rate stays, nothing divides by zero.
  frames(20, 0);
  EXPECT_FLOAT_EQ(Framerate, 15.0f);
  frames(20, 5'000);
  EXPECT_FLOAT_EQ(Framerate, 200.0f);
  EXPECT_DOUBLE_EQ(Bildblockdauer, 100.0);
}

TEST_F(Bildschleife, FrameRateCapTimesTheWholeFrameWithItsPresentation) {
  MaxFramerate = 25;
  Bilddauer = 1'000'000 / MaxFramerate;
  fake.clock.tick = 10;  // the busy wait's clock reads take time
  Bildzaehler = 10;      // past frame 2: every frame is presented
  // The presentation takes 15 ms of the frame (a slow buffer copy or swap).
  fake.display.onPresent = [this] { fake.clock.now += 15'000; };
  for (int i = 0; i < 10; ++i) {
    const int64_t anfang = fake.clock.now;
    AppIdle();
    EXPECT_GE(fake.clock.now - anfang, 40'000);
    EXPECT_LT(fake.clock.now - anfang, 40'100) << "25 frames a second, not 18";
  }
  EXPECT_EQ(fake.display.count("present"), 10);
  // A frame longer than its share is not held back.
  fake.display.onPresent = [this] { fake.clock.now += 50'000; };
  const int64_t anfang = fake.clock.now;
  AppIdle();
  EXPECT_LT(fake.clock.now - anfang, 50'100);
  fake.display.onPresent = nullptr;
  MaxFramerate = 0;
  fake.clock.tick = 0;
  fake.clock.reads = 0;
  Bildzaehler = 0;
  frames(10, 3'000);  // frames 1..10 (no frame-rate measurement before 20)
  EXPECT_EQ(fake.clock.reads, 0);
}

TEST_F(Bildschleife, PresentsFromFrameThreeAndShowsTheWindowThen) {
  SimulationLaeuft = 0;
  frames(1, 1000);
  frames(1, 1000);
  EXPECT_EQ(fake.display.count("present"), 0);
  EXPECT_EQ(fake.display.count("revealFirstPicture"), 1);
  frames(1, 1000);
  EXPECT_EQ(fake.display.count("present"), 1);
  EXPECT_EQ(fake.display.count("showWindow"), 1);
  // After a crash the picture stands still: no frame is counted any more.
  Bruch = 1;
  frames(5, 1000);
  EXPECT_EQ(Bildzaehler, 3);
}

TEST_F(Bildschleife, RecorderStartsAtFrameThreeAndSamplesFromFrameSix) {
  SetzeFlugschreiberZurueck();
  Framerate = 15;
  frames(2, 66667);
  EXPECT_EQ(FlugwegAnzahl, 0);
  frames(1, 66667);
  EXPECT_EQ(Bildzaehler, 3);
  EXPECT_EQ(FlugwegAnzahl, 1);
  EXPECT_EQ(NaechsterFlugwegFrame, 33);
  frames(29, 66667);
  EXPECT_EQ(FlugwegAnzahl, 1);
  frames(1, 66667);
  EXPECT_EQ(FlugwegAnzahl, 2);
  EXPECT_EQ(Flugweg[1].Uhrzeit, static_cast<float>(Simulationszeit));
}

TEST_F(Bildschleife, WechsleZurAussensichtAfterAFaultyGroundContact) {
  Bildbreite = 1024;
  Bildhoehe = 768;
  Cockpitansicht = 1;
  Kartenseite = 1;
  WechsleZurAussensicht();
  EXPECT_EQ(Cockpitansicht, 1);  // no faulty contact
  Landezustand = 3;
  Zeitfaktor = 4;
  frames(1, 1000);
  EXPECT_EQ(Cockpitansicht, 0);
  EXPECT_EQ(Orbitansicht, 1);
  EXPECT_EQ(Kartenseite, 0);
  EXPECT_FLOAT_EQ(KameraAbstand, 25.0f);
  EXPECT_FLOAT_EQ(Bildseitenverhaeltnis, 1024.0f / 768.0f);
}

TEST_F(Bildschleife, TwoWindowModeLooksStraightAhead) {
  Cockpitansicht = 0;
  Kopfwinkel = 0.4f;
  KopfwinkelNeutral = 0.3f;
  KopfwinkelGier = 1.2f;
  frames(1, 1000);
  EXPECT_FLOAT_EQ(KopfwinkelGier, 1.2f);  // one window: the look stays
  ZweiFensterModus = 1;
  frames(1, 1000);
  EXPECT_EQ(Cockpitansicht, 1);
  EXPECT_FLOAT_EQ(Kopfwinkel, 0.0f);
  EXPECT_FLOAT_EQ(KopfwinkelNeutral, 0.0f);
  EXPECT_FLOAT_EQ(KopfwinkelGier, 0.0f);
}

// Keys from a schedule over fake time: from each time on, the given keys are down.
void schedule(kxtest::FakeServices& f, std::map<int64_t, std::set<int>> plan) {
  f.keys.onPump = [&f, plan] {
    for (const auto& [t, keys] : plan) {
      if (f.clock.now >= t) f.keys.down = keys;
    }
  };
  f.keys.onPump();
}

TEST_F(Bildschleife, PauseKeyTable) {
  using namespace kx::sim;
  struct Case {
    const char* what;
    std::map<int64_t, std::set<int>> plan;
    uint8_t ends;
    int64_t notBefore;  // µs
  };
  const Case cases[] = {
      {"Esc released, then N", {{0, {kScanEsc}}, {500'000, {}}, {900'000, {kScanN}}, {1'000'000, {}}},
       0, 1'100'000},
      {"Esc released, then Esc again", {{0, {kScanEsc}}, {100'000, {}}, {300'000, {kScanEsc}}, {700'000, {}}},
       0, 700'000},  // returns only once the second Esc is up
      {"Enter", {{0, {kScanEsc}}, {50'000, {}}, {400'000, {kScanEnter}}}, 1, 400'000},
      {"Enter together with Esc", {{0, {kScanEsc, kScanEnter}}}, 1, 200'000},
      {"digit 1", {{0, {}}, {300'000, {kScan1}}}, 1, 300'000},
      {"digit 4 while Esc still held", {{0, {kScanEsc}}, {600'000, {kScanEsc, kScan4}}}, 1, 600'000},
      {"P is no answer", {{0, {}}, {250'000, {kScanP}}, {350'000, {kScanN}}, {360'000, {}}}, 0, 550'000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fake.clock.now = 0;
    schedule(fake, c.plan);
    BeendenGewaehlt = 7;
    WarteAufPausentaste();
    EXPECT_EQ(BeendenGewaehlt, c.ends);
    EXPECT_GE(fake.clock.now, c.notBefore);
    EXPECT_LT(fake.clock.now, c.notBefore + 250'000);
  }
  // A request to close the window answers like Enter.
  fake.keys.onPump = nullptr;
  fake.keys.down.clear();
  fake.keys.close = true;
  WarteAufPausentaste();
  EXPECT_EQ(BeendenGewaehlt, 1);
}

// The start-up's information box: drawn over the page's middle with its OK button, shown until
// Enter has come up again, then the page as it was.
TEST_F(Bildschleife, TheInformationBoxWaitsForEnterAndPutsThePageBack) {
  using kx::kit::rgb;
  Bildbreite = 800;
  Bildhoehe = 600;
  Bildschirmpuffer = kx::kit::allocateBuffer(800, 600);
  kx::kit::Buffer& seite = *kx::kit::bufferByHandle(Bildschirmpuffer);
  kx::kit::clear(seite, rgb(0, 0, 200));
  kx::kit::Buffer gezeigt;
  fake.display.onPresent = [&] {
    if (gezeigt.width() == 0) gezeigt = seite;
  };
  fake.clock.now = 0;
  schedule(fake, {{0, {}}, {300'000, {kx::sim::kScanEnter}}, {400'000, {}}});
  ASSERT_TRUE(ZeigeHinweisbox("no joystick found, switching to keyboard!!"));
  EXPECT_GE(fake.clock.now, 400'000) << "closed before Enter came up";
  EXPECT_LT(fake.clock.now, 450'000);
  ASSERT_EQ(gezeigt.width(), 800);
  EXPECT_EQ(gezeigt.at(400, 262), rgb(255, 255, 255));  // the box
  EXPECT_EQ(gezeigt.at(150, 300), rgb(0, 0, 0));        // its frame
  EXPECT_EQ(gezeigt.at(365, 310), rgb(212, 208, 200));  // the OK button
  EXPECT_EQ(gezeigt.at(100, 300), rgb(0, 0, 200));      // the page beside it
  EXPECT_EQ(seite.at(400, 262), rgb(0, 0, 200)) << "the page is put back";
  EXPECT_EQ(fake.display.count("present"), 2);
  kx::kit::freeAllBuffers();
}

TEST_F(Bildschleife, EscInTheFrameShowsThePauseScreenAndEnterEndsTheRun) {
  schedule(fake, {{0, {kx::sim::kScanEsc}}, {300'000, {kx::sim::kScanEnter}}});
  EXPECT_FALSE(AppIdle());
  EXPECT_EQ(fake.display.count("drawPauseScreen"), 1);
  EXPECT_EQ(LaufZuEnde, 1);
  EXPECT_EQ(Flugende, 1);
  fake.keys.onPump = nullptr;
  fake.keys.down.clear();
  EXPECT_TRUE(AppIdle());
}

TEST_F(Bildschleife, LeavingThePauseWithNPutsThePageBackAndShowsIt) {
  schedule(fake, {{0, {kx::sim::kScanEsc}}, {100'000, {}}, {300'000, {kx::sim::kScanN}}, {400'000, {}}});
  EXPECT_FALSE(AppIdle());
  EXPECT_EQ(LaufZuEnde, 0);
  const auto& c = fake.display.calls;
  const auto pause = std::find(c.begin(), c.end(), "drawPauseScreen");
  ASSERT_NE(pause, c.end());
  const auto zurueck = std::find(pause, c.end(), "leavePause");
  ASSERT_NE(zurueck, c.end());
  // The restored page is shown at once, not only with the next frame.
  EXPECT_NE(std::find(zurueck, c.end(), "present"), c.end());
}

TEST_F(Bildschleife, FrameExceptionsAreCaughtUnlessDeveloperCheat) {
  fake.display.throwOn = "selectPage";
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(AppIdle());
  EXPECT_EQ(AbgefangeneFehler, 3);
  EXPECT_EQ(Aufrufzaehler, 3);
  EXPECT_TRUE(fake.messages.shown.empty());
  // The developer cheat shows each one to the user, and the run goes on.
  Mogelfaktor = kMogelfaktorEntwickler;
  EXPECT_FALSE(AppIdle());
  EXPECT_FALSE(AppIdle());
  ASSERT_EQ(fake.messages.shown.size(), 2u);
  EXPECT_NE(fake.messages.shown[0].find("selectPage"), std::string::npos) << fake.messages.shown[0];
  EXPECT_EQ(Aufrufzaehler, 5);
}

// A step that fails in every frame, before the frame reaches its keys: Esc and the window's
// close request still end the run.
TEST_F(Bildschleife, AFrameFailingEveryTimeStillTakesEscAndTheCloseRequest) {
  fake.display.throwOn = "selectPage";
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(AppIdle());
  EXPECT_EQ(fake.keys.pumps, 3) << "the events are pumped once a frame";
  EXPECT_EQ(LaufZuEnde, 0);
  schedule(fake, {{0, {kx::sim::kScanEsc}}, {300'000, {kx::sim::kScanEnter}}});
  EXPECT_FALSE(AppIdle());
  EXPECT_EQ(fake.display.count("drawPauseScreen"), 1);
  EXPECT_EQ(LaufZuEnde, 1);
  EXPECT_EQ(AbgefangeneFehler, 4);

  SetzeBildschleifeZurueck();
  LaufZuEnde = Flugende = 0;
  fake.keys.onPump = nullptr;
  fake.keys.down.clear();
  EXPECT_FALSE(AppIdle());
  fake.keys.close = true;
  EXPECT_FALSE(AppIdle());
  EXPECT_EQ(LaufZuEnde, 1);
}

TEST_F(Bildschleife, StickMatrixTakesTheNeutralAnglesOfTheCockpitFile) {
  SetzeTransformationenZurueck();
  KnueppelLaengs = KnueppelQuer = 0;
  Cockpitdaten.Knueppel.Winkel[0] = 0;
  Cockpitdaten.Knueppel.Winkel[1] = 0;
  Cockpitdaten.Knueppel.Winkel[2] = 30;  // D0: yaw -30 degrees
  SimulationLaeuft = 0;
  frames(1, 1000);
  EXPECT_NEAR(Knueppelmatrix.m10, std::sin(-30 / 57.3f), 1e-5f);
  EXPECT_NEAR(Knueppelmatrix.m00, std::cos(-30 / 57.3f), 1e-5f);
  Cockpitdaten = {};
}

class Laufende : public Bildschleife {
 protected:
  void SetUp() override {
    Bildschleife::SetUp();
    std::ofstream(inst.exe() / "Clipshow") << "#!/bin/sh\n";
    std::ofstream(inst.exe() / "Auswahl") << "#!/bin/sh\n";
    BaueDatenpfade();
    fs::create_directories(inst.daten() / "Allgemeines");
    LaufZuEnde = 1;
  }
  std::vector<std::string> programs() const {
    std::vector<std::string> out;
    for (const auto& r : fake.processes.requests) {
      out.push_back(r.program.filename().string() + (r.arguments.empty() ? "" : " " + r.arguments[0]));
    }
    return out;
  }
};

TEST_F(Laufende, EndVideoTable) {
  struct Case {
    uint8_t bruch, abgehoben, amBoden, aussen;
    int32_t animationen;
    const char* video;
  };
  const Case cases[] = {
      {1, 1, 1, 0, 1, "absturz.avi"},        // a crash wins even after a landing
      {1, 0, 0, 0, 1, "absturz.avi"},
      {0, 1, 1, 1, 1, "aussenlandung.avi"},
      {0, 1, 1, 0, 1, "geschafft.avi"},
      {0, 0, 1, 0, 1, ""},                   // never lifted off
      {0, 1, 0, 0, 1, ""},                   // ended in the air
      {1, 1, 1, 0, 0, ""},                   // no videos wanted
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("video ") + c.video);
    SetzeBildschleifeZurueck();
    fake.processes.requests.clear();
    fake.display.calls.clear();
    Bruch = c.bruch;
    Abgehoben = c.abgehoben;
    AmBoden = c.amBoden;
    Aussenlandung = c.aussen;
    Animationen = c.animationen;
    const int64_t start = fake.clock.now;
    EXPECT_TRUE(AppIdle());
    EXPECT_GE(fake.clock.now - start, 2'000'000);  // the two one-second waits stay
    std::vector<std::string> expected;
    if (*c.video) expected.push_back(std::string("Clipshow ") + c.video);
    expected.push_back("Auswahl");
    EXPECT_EQ(programs(), expected);
    const auto& last = fake.processes.requests.back();
    EXPECT_EQ(last.priority, kx::system::Priority::Normal);  // normal, never idle
    EXPECT_EQ(last.wait, kx::system::Wait::UntilIdle);
    EXPECT_EQ(last.workingFolder, inst.exe());
    if (*c.video) {
      const auto& v = fake.processes.requests.front();
      EXPECT_EQ(v.priority, kx::system::Priority::High);
      EXPECT_EQ(v.wait, kx::system::Wait::UntilExit);
      EXPECT_EQ(v.workingFolder, inst.daten() / "Anim");
    }
  }
}

TEST_F(Laufende, DisplayOrder) {
  AppIdle();
  const std::vector<std::string> expected = {"wipe",       "selectPage", "clearPage",
                                             "present",    "freeTexturesAndFonts",
                                             "selectPage", "clearPage",  "present",
                                             "freeBuffers", "restoreDisplay"};
  EXPECT_EQ(fake.display.calls, expected);
}

TEST_F(Laufende, RunsOnceEvenWhenAStepFails) {
  Bruch = 1;
  Animationen = 1;
  fake.display.throwOn = "freeBuffers";
  EXPECT_TRUE(AppIdle());
  EXPECT_TRUE(AppIdle());
  EXPECT_EQ(programs(), (std::vector<std::string>{"Clipshow absturz.avi", "Auswahl"}));
  EXPECT_EQ(fake.display.count("freeBuffers"), 1);
  EXPECT_EQ(fake.display.count("restoreDisplay"), 1);
  ASSERT_EQ(fake.messages.shown.size(), 1u);
  EXPECT_NE(fake.messages.shown[0].find("freeBuffers failed"), std::string::npos);
}

TEST_F(Laufende, MissingProgramsAreSkippedAndFailedStartsShown) {
  fs::remove(inst.exe() / "Clipshow");
  Bruch = 1;
  Animationen = 1;
  fake.processes.result = {false, -1, "refused"};
  EXPECT_TRUE(AppIdle());
  EXPECT_EQ(programs(), (std::vector<std::string>{"Auswahl"}));
  EXPECT_EQ(fake.messages.shown, (std::vector<std::string>{"Fehler beim Aufruf von Auswahl.EXE"}));
}

// The end of the run writes the track file, then the result file; one that cannot be written is
// reported and the run still ends.
TEST_F(Laufende, WritesTheTrackAndResultFilesAndReportsAFailedWrite) {
  EXPECT_TRUE(AppIdle());
  EXPECT_TRUE(fs::is_regular_file(inst.daten() / "Allgemeines" / "flightpath.trs"));
  EXPECT_TRUE(fs::is_regular_file(inst.daten() / "Allgemeines" / "results.txt"));
  EXPECT_TRUE(fake.messages.shown.empty());

  SetzeBildschleifeZurueck();
  fs::remove_all(inst.daten() / "Allgemeines");
  fs::create_directories(inst.daten() / "Allgemeines" / "results.txt" / "kept");
  EXPECT_TRUE(AppIdle());
  ASSERT_EQ(fake.messages.shown.size(), 1u);
  EXPECT_NE(fake.messages.shown[0].find("results.txt"), std::string::npos) << fake.messages.shown[0];
  EXPECT_TRUE(fs::is_directory(inst.daten() / "Allgemeines" / "results.txt" / "kept"));
  // The two files belong together: without the result file no new track file either.
  EXPECT_FALSE(fs::exists(inst.daten() / "Allgemeines" / "flightpath.trs"));
  EXPECT_EQ(programs(), (std::vector<std::string>{"Auswahl", "Auswahl"}));
}

}  // namespace
