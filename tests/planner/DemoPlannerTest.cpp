#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <unistd.h>

#include "CairnsetIni.h"
#include "DemoInstallation.h"
#include "DemoLandscape.h"
#include "DemoPlanner.h"
#include "Kalibrierung.h"
#include "Landschafttools.h"
#include "Listen.h"
#include "Paths.h"
#include "GeoConvert.h"

namespace fs = std::filesystem;
using namespace cairnset;

// The planner's files of the demo agree with the landscape the simulator flies.
TEST(DemoPlannerFiles, CalibrationListsAndAirfieldsAgreeWithTheLandscape) {
  const fs::path root = fs::temp_directory_path() / ("kx_demo_planner_" + std::to_string(::getpid()));
  fs::remove_all(root);
  for (const char* d : {"EXE", "Daten/Menu"}) fs::create_directories(root / d);
  std::string error;
  ASSERT_TRUE(kx::demo::writeDemoLandscape(root, error) && kx::demo::writeDemoPlanner(root, error)) << error;
  kx::files::setInstallationRoot(root);
  kx::files::clearPathCache();

  INIType ini;
  ASSERT_TRUE(LeseCairnsetIni(kx::files::resolve("CAIRNSET.INI"), ini));
  ASSERT_TRUE(LeseKalibrierung(kx::files::resolve(ini.Menupfad + ini.Kalibrierdatei), Kalibrierung, error)) << error;
  std::vector<std::string> meldungen;
  const Melder melde = [&](const std::string& t) { meldungen.push_back(t); };
  SetzeListenZurueck();
  LeseWPListe(ini.Menupfad, melde);
  LeseUserWPListe(ini.Menupfad, melde);
  LeseFlugplatzListe(ini.Flugplatzpfad, melde);
  EXPECT_TRUE(meldungen.empty()) << meldungen.front();

  ASSERT_EQ(FlugplatzAnzahl, static_cast<int32_t>(std::size(kx::demo::kDemoAirfields)));
  for (int32_t i = 0; i < FlugplatzAnzahl; ++i) {
    const kx::demo::DemoAirfield& a = kx::demo::kDemoAirfields[i];
    const AirportInfoType& f = FlugplatzListe[static_cast<size_t>(i + 1)];
    EXPECT_EQ(f.Nummer, i);
    // The simulator's degrees of the runway centre fall on the map pixel of its metres.
    const double laenge = kx::demo::kOriginLongitude + a.x / kMeterProGradLaenge;
    const double breite = kx::demo::kOriginLatitude - a.y / kMeterProGradBreite;
    EXPECT_NEAR(LaengeNachPixelX(laenge), a.x / kx::demo::kPlannerMetresPerPixelX, 1.0) << a.name;
    EXPECT_NEAR(BreiteNachPixelY(breite), a.y / kx::demo::kPlannerMetresPerPixelY, 1.0) << a.name;
    EXPECT_TRUE(FernVomKartenrand(f.Laenge, f.Breite)) << a.name;
    EXPECT_TRUE(ImErlaubtenBereich(LaengeNachPixelX(f.Laenge), BreiteNachPixelY(f.Breite))) << a.name;
    // Its "TS" list point lies on it, and the airfield search finds the airfield.
    const int32_t mx = LaengeNachPixelX(f.Laenge), my = BreiteNachPixelY(f.Breite);
    EXPECT_EQ(PruefeListenpunkt(mx, my), 2) << a.name;
    const int32_t k = NaechsterFlugplatzpunkt(mx, my, 1, melde);
    ASSERT_GE(k, 0);
    EXPECT_LT(Distance(WPListe[k].Laenge, WPListe[k].Breite, f.Laenge, f.Breite), 1.0) << a.name;
    EXPECT_EQ(WPListe[k].Name, std::string(a.name) + " (LP)");
  }
  // Every airfield and every turn point, a landing place not modelled, the user's point; the
  // point at the edge is left out.
  EXPECT_EQ(WPAnzahl, static_cast<int32_t>(std::size(kx::demo::kDemoAirfields)) + 6);
  kx::files::setInstallationRoot({});
  fs::remove_all(root);
}
