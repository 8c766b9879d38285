#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "DemoFlight.h"
#include "DemoLandscape.h"
#include "DemoSettings.h"
#include "NumberFormat.h"
#include "SetupFile.h"

namespace fs = std::filesystem;
using namespace kx::demo;
using namespace kx::flightfiles;

namespace {

struct Flug {
  Flugwegdatei track;
  Ergebnisdatei result;
  SetupType settings;
};

// The demo's last flight as the other programs see it: read back from the installation's files.
const Flug& flug() {
  static const Flug f = [] {
    const fs::path root = fs::temp_directory_path() / ("kx_demo_flight_" + std::to_string(::getpid()));
    fs::remove_all(root);
    std::string error;
    Flug g;
    EXPECT_TRUE(writeDemoFlight(root, error)) << error;
    EXPECT_TRUE(writeDemoSettings(root, error)) << error;
    const ReadReport t = readTrackFile(root / "Daten" / "Allgemeines" / "flightpath.trs", g.track);
    EXPECT_TRUE(t.ok()) << t.error;
    const ReadReport r = readResultFile(root / "Daten" / "Allgemeines" / "results.txt", g.result);
    EXPECT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(LeseSetupDatei(g.settings, root / "Daten" / "KSXInfo.txt"));
    fs::remove_all(root);
    return g;
  }();
  return f;
}

double east(const FlugwegpunktTyp& p) { return demoEastOf(p.Laengengrad); }
double south(const FlugwegpunktTyp& p) { return demoSouthOf(p.Breitengrad); }

}  // namespace

TEST(DemoFlight, ATriangleFromTheHomeAirfieldWithItsLaunchAndLanding) {
  const Flug& f = flug();
  const auto& p = f.track.Punkte;
  ASSERT_GT(p.size(), 100u);
  EXPECT_EQ(f.result.Aufgabentyp, 4);
  EXPECT_NEAR(f.result.Aufgabenlaenge, 90.0, 5.0);
  const double dauer = f.result.Zeiten[3] - f.result.Zeiten[0];
  EXPECT_NEAR(dauer, 1.5 * 3600, 0.3 * 3600);
  EXPECT_EQ(f.result.Datum.size(), 8u);
  EXPECT_EQ(f.result.Flugnummer, kDemoFlightNumber);
  EXPECT_TRUE(f.result.Gelandet);
  EXPECT_EQ(f.result.Startflugplatz, kDemoAirfields[0].name);

  // A winch launch begins on the ground; the flight ends standing on the home airfield.
  EXPECT_LT(p.front().Flughoehe - p.front().Gelaendehoehe, 50.0f);
  EXPECT_NEAR(p.back().Flughoehe, p.back().Gelaendehoehe, 0.01f);
  EXPECT_EQ(p.back().Luftgeschwindigkeit, 0.0f);
  EXPECT_LT(std::hypot(east(p.back()) - kDemoAirfields[0].x, south(p.back()) - kDemoAirfields[0].y), 800.0);

  for (size_t i = 0; i < p.size(); ++i) {
    // One sample every 2 s, the terrain of the demo landscape under it, never below it.
    if (i > 0) {
      EXPECT_EQ(p[i].Uhrzeit - p[i - 1].Uhrzeit, 2.0f) << i;
    }
    EXPECT_NEAR(p[i].Gelaendehoehe, demoElevation(east(p[i]), south(p[i])), 2.0) << i;
    EXPECT_GE(p[i].Flughoehe, p[i].Gelaendehoehe - 0.01f) << i;
    // Straight glides on the task at 100 to 130 km/h.
    if (p[i].Uhrzeit > f.result.Zeiten[0] && p[i].Uhrzeit < f.result.Zeiten[3] && p[i].Querlage == 0) {
      EXPECT_GE(p[i].Luftgeschwindigkeit * 3.6f, 99.9f) << i;
      EXPECT_LE(p[i].Luftgeschwindigkeit * 3.6f, 130.1f) << i;
    }
  }
}

// The recorded times are those of the samples where the track passes each point.
TEST(DemoFlight, PassesEachTaskPointAtTheTimeItRecords) {
  const Flug& f = flug();
  const Position punkte[4] = {f.result.Startpunkt, f.result.Wendepunkt1, f.result.Wendepunkt2,
                              f.result.Startpunkt};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    ASSERT_GT(f.result.Zeiten[k], 0);
    if (k > 0) {
      EXPECT_GT(f.result.Zeiten[k], f.result.Zeiten[k - 1]);
    }
    bool gefunden = false;
    for (const FlugwegpunktTyp& p : f.track.Punkte) {
      if (p.Uhrzeit != f.result.Zeiten[k]) continue;
      gefunden = true;
      EXPECT_LT(std::hypot(east(p) - demoEastOf(punkte[k].Laenge), south(p) - demoSouthOf(punkte[k].Breite)), 500.0);
    }
    EXPECT_TRUE(gefunden);
  }
}

TEST(DemoFlight, ThermalsAreCircledBankedAndDriftWithTheWind) {
  const Flug& f = flug();
  const DemoFlight synthese = synthesiseDemoFlight();
  ASSERT_GE(synthese.thermals.size(), 3u);
  const auto& p = f.track.Punkte;
  for (const DemoFlight::Thermal& t : synthese.thermals) {
    int banked = 0;
    for (size_t i = t.first; i < t.end; ++i) banked += std::fabs(p[i].Querlage) > 20.0f ? 1 : 0;
    EXPECT_GE(banked, 5) << "thermal from sample " << t.first;
    EXPECT_GT(p[t.end - 1].Flughoehe, p[t.first].Flughoehe + 200.0f) << "thermal from sample " << t.first;
  }

  // One turn takes 20 s (10 samples): the mean of a turn's samples is the circle's centre. After
  // 30 s the centre has moved by the wind times 30 s.
  const SetupType s = demoSettings();
  const double windX = s.Windstaerke * std::sin(s.Windrichtung / 57.29578);
  const double windY = -s.Windstaerke * std::cos(s.Windrichtung / 57.29578);
  const DemoFlight::Thermal& t = synthese.thermals.front();
  ASSERT_GE(t.end - t.first, 40u);
  const auto centre = [&](size_t from) {
    double x = 0, y = 0;
    for (size_t i = from; i < from + 10; ++i) {
      x += east(p[i]) / 10.0;
      y += south(p[i]) / 10.0;
    }
    return std::pair{x, y};
  };
  const auto [x0, y0] = centre(t.first + 4);
  const auto [x1, y1] = centre(t.first + 19);
  EXPECT_NEAR(x1 - x0, windX * 30.0, 3.0);
  EXPECT_NEAR(y1 - y0, windY * 30.0, 3.0);
}

// The ranking pairs the result's competitor lines with the settings' names by order.
TEST(DemoFlight, CompetitorsAreTheFirstThreeOfTheSettings) {
  const Flug& f = flug();
  ASSERT_EQ(f.result.Konkurrenten.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(f.result.Konkurrenten[i].Nummer, i);
    EXPECT_EQ(f.result.Konkurrenten[i].Name, kx::files::padRight(f.settings.KonkurrentName[i], 15));
  }
}

TEST(DemoFlight, TwoRunsWriteTheSameBytes) {
  const DemoFlight a = synthesiseDemoFlight(), b = synthesiseDemoFlight();
  EXPECT_EQ(formatTrackFile(a.track), formatTrackFile(b.track));
  EXPECT_EQ(formatResultFile(a.result), formatResultFile(b.result));
}
