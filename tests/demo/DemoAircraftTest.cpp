// The demo glider: its files load through the simulator's readers, and its polar reproduces the
// published figures of a 15 m standard-class glider.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "AC.h"
#include "DemoAircraft.h"
#include "DemoInstallation.h"
#include "DemoMotorGlider.h"
#include "PolarDatei.h"
#include "Paths.h"

namespace {
namespace fs = std::filesystem;

class DemoAircraftTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root_ = fs::temp_directory_path() / ("kx_demo_aircraft_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    std::string error;
    fs::create_directories(root_ / "Daten" / "AC-Daten" / kx::demo::kGliderType);
    ASSERT_TRUE(kx::demo::writeDemoAircraft(root_, error)) << error;
    ASSERT_TRUE(kx::demo::writeDemoMotorGlider(root_, error)) << error;
  }
  static void TearDownTestSuite() { fs::remove_all(root_); }

  void SetUp() override {
    SetzeVariablenZurueck();
    SetzeACZurueck();
    kx::files::setInstallationRoot(root_);
    Basisverzeichnis = kx::files::basePathWindows();
    Flugzeugtyp = kx::demo::kGliderType;
    BaueDatenpfade();
  }
  void TearDown() override { kx::files::setInstallationRoot({}); }

  static fs::path folder() { return root_ / "Daten" / "AC-Daten" / kx::demo::kGliderType; }

  static fs::path root_;
};
fs::path DemoAircraftTest::root_;

std::vector<std::string> lines(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> out;
  for (std::string s; std::getline(in, s);) {
    if (!s.empty() && s.back() == '\r') s.pop_back();
    out.push_back(s);
  }
  return out;
}

// Drag coefficient at lift coefficient ca as the flight model looks it up: the first or last
// value outside the table, else linear interpolation between the neighbouring rows.
float dragAt(const CwTabelleTyp& t, float ca) {
  if (ca <= t.Ca[0]) return t.Cw[0];
  if (ca >= t.Ca[kCwPunkte - 1]) return t.Cw[kCwPunkte - 1];
  int k = 1;
  while (t.Ca[k] <= ca) ++k;
  const float x0 = t.Ca[k - 1], x1 = t.Ca[k];
  if (x1 == x0) return (t.Cw[k - 1] + t.Cw[k]) / 2;
  return t.Cw[k - 1] + (t.Cw[k] - t.Cw[k - 1]) * (ca - x0) / (x1 - x0);
}

// Sink (m/s, positive down) at airspeed v (km/h) at sea level with the dry take-off mass.
float sinkAt(float kmh) {
  const float v = kmh / 3.6f;
  const float ca = 2.0f * Flugzeugmasse * 9.81f / (1.225f * Flaechengroesse * v * v);
  return v * dragAt(CwTabelle[1], ca) / ca;
}

TEST_F(DemoAircraftTest, FilesLoadThroughTheSimulatorsReaders) {
  Bildbreite = 1024;
  std::string error;
  ASSERT_TRUE(LeseFlugzeugdaten(error)) << error;
  EXPECT_EQ(Flugzeugname, "Kestrel 15");
  EXPECT_EQ(Klappenzahl, 1);
  EXPECT_EQ(HatKlappen, 0);
  EXPECT_FLOAT_EQ(Motorwert, 0.0f);
  EXPECT_FLOAT_EQ(Flugzeugmasse, kx::demo::kAircraftMass);
  EXPECT_FLOAT_EQ(Flaechengroesse, kx::demo::kAircraftWingArea);
  EXPECT_EQ(CockpitdateiName, kx::demo::kAircraftCockpitFile);
  // The final-glide and polar tools rely on the grid CL -1.0 .. 2.0 and -20 .. 20 degrees.
  EXPECT_FLOAT_EQ(CwTabelle[1].Ca[0], -1.0f);
  EXPECT_FLOAT_EQ(CwTabelle[1].Ca[16], 0.6f);
  EXPECT_FLOAT_EQ(CwTabelle[1].Ca[30], 2.0f);
  EXPECT_FLOAT_EQ(CaTabelle[1].Alpha[0], -20 / 57.3f);
  EXPECT_FLOAT_EQ(CaTabelle[1].Alpha[40], 20 / 57.3f);
  ASSERT_TRUE(LeseCockpitdatei(error)) << error;
  EXPECT_EQ(Cockpitdaten.Instrumentenzahl, 9);
  EXPECT_FLOAT_EQ(Panelmassstab, 500.0f / 512.0f);
  EXPECT_GT(Bildwinkel, 20.0f);
  EXPECT_EQ(FahrwerkslampeSichtbar, 1);
}

// Published speed polar of a 15 m standard-class glider at 350 kg: 0.72 m/s at 104 km/h,
// 1.55 m/s at 156 km/h, 3.1 m/s at 190 km/h; best glide near 40, minimum sink near 0.6 m/s. The
// whole range from 90 to 200 km/h keeps to a smooth curve through them: no high-speed end better
// than the class flies.
TEST_F(DemoAircraftTest, PolarFollowsThePublishedFigures) {
  std::string error;
  ASSERT_TRUE(LeseFlugzeugdaten(error)) << error;
  struct Punkt {
    float kmh, sinken;
  };
  const Punkt punkte[] = {{90, 0.64f},  {104, 0.72f}, {120, 0.93f}, {140, 1.22f},
                          {156, 1.55f}, {170, 2.1f},  {190, 3.1f},  {200, 3.8f}};
  for (const Punkt& p : punkte) {
    EXPECT_NEAR(sinkAt(p.kmh), p.sinken, 0.1f * p.sinken) << p.kmh << " km/h";
  }
  float bestesGleiten = 0, besteFahrt = 0, minSinken = 99;
  for (float kmh = 70; kmh <= 250; kmh += 1) {
    const float s = sinkAt(kmh);
    minSinken = std::min(minSinken, s);
    if (kmh / 3.6f / s > bestesGleiten) {
      bestesGleiten = kmh / 3.6f / s;
      besteFahrt = kmh;
    }
  }
  EXPECT_NEAR(bestesGleiten, 40.0f, 2.0f);
  EXPECT_NEAR(besteFahrt, 100.0f, 8.0f);
  EXPECT_NEAR(minSinken, 0.6f, 0.03f);
}

TEST_F(DemoAircraftTest, CatalogueEntryAsTheLauncherReadsIt) {
  const auto ini = lines(folder() / "Flugzeug.ini");
  ASSERT_GE(ini.size(), 9u);
  EXPECT_EQ(ini[1].substr(0, 20), kx::demo::kGliderType);
  EXPECT_LE(ini[2].size(), 12u);
  EXPECT_TRUE(fs::exists(folder() / ini[3].substr(0, 12)));  // German description
  EXPECT_TRUE(fs::exists(folder() / ini[4].substr(0, 12)));  // English description
  EXPECT_EQ(ini[5].substr(0, 4), "TRUE");                    // ballast tanks
  EXPECT_NE(ini[6].substr(0, 4), "TRUE");                    // no passenger
  EXPECT_GE(ini[7].size(), 3u);                              // the launcher's format test
  EXPECT_TRUE(fs::exists(folder() / ini[7].substr(0, 12)));  // French description
  EXPECT_NE(ini[8].substr(0, 4), "TRUE");                    // no self launch
  // The launcher reads the maximum ballast as the integer on line 90 of the data file.
  const auto data = lines(folder() / "Kestrel15ACData.txt");
  ASSERT_GT(data.size(), 90u);
  EXPECT_EQ(std::stoi(data[90]), 180);
  for (const auto& s : data) EXPECT_EQ(s.find(','), std::string::npos) << s;
}

}  // namespace

// The polar tool stores each demo type unedited without changing a byte: the tables and the
// keyword lines are in its number layout.
TEST_F(DemoAircraftTest, PolarToolStoresTheFileUnchanged) {
  for (const fs::path& datei : {folder() / "Kestrel15ACData.txt",
                                root_ / "Daten" / "AC-Daten" / kx::demo::kMotorGliderType / "Kestrel15EACData.txt"}) {
    SCOPED_TRACE(datei.filename().string());
    std::ifstream in(datei, std::ios::binary);
    const std::string original((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    kx::aircraft::PolarDaten daten;
    std::string error, gespeichert;
    ASSERT_TRUE(kx::aircraft::parsePolarDaten(original, "demo", daten, error)) << error;
    ASSERT_TRUE(kx::aircraft::schreibePolarDaten(original, daten, gespeichert, error)) << error;
    EXPECT_EQ(gespeichert, original);
  }
}

// The motor glider: the demo glider's wing with the engine's mass, values and cockpit part, and a
// catalogue entry that offers the self launch.
TEST_F(DemoAircraftTest, MotorGliderLoadsWithItsEngine) {
  const fs::path ordner = root_ / "Daten" / "AC-Daten" / kx::demo::kMotorGliderType;
  std::string error;
  ASSERT_TRUE(LeseFlugzeugdaten(error)) << error;
  const float fluegel = CwTabelle[1].Cw[16];
  SetzeACZurueck();
  Flugzeugtyp = kx::demo::kMotorGliderType;
  SelbststartErlaubt = 1;
  Wasserballast = 500;
  BaueDatenpfade();
  Bildbreite = 1024;
  ASSERT_TRUE(LeseFlugzeugdaten(error)) << error;
  EXPECT_FLOAT_EQ(CwTabelle[1].Cw[16], fluegel) << "the demo glider's wing";
  EXPECT_EQ(Flugzeugname, kx::demo::kMotorGliderName);
  EXPECT_FLOAT_EQ(Flugzeugmasse, kx::demo::kMotorGliderMass);
  EXPECT_FLOAT_EQ(Wasserballast, kx::demo::kMotorGliderMaxBallast);
  EXPECT_FLOAT_EQ(Motorwert, kx::demo::kMotorGliderEngine);
  EXPECT_FLOAT_EQ(MotorstartMaxFahrt, kx::demo::kMotorGliderStartSpeed);
  EXPECT_FLOAT_EQ(Kraftstoff, kx::demo::kMotorGliderFuel);
  EXPECT_EQ(SelbststartAktiv, 1);
  EXPECT_EQ(CockpitdateiName, kx::demo::kMotorGliderCockpitFile);
  EXPECT_EQ(AussenModellDatei, kx::demo::kMotorGliderExteriorModel);

  // The cockpit's engine part: the switches of the indicators, lamps and readouts, and the lamps
  // placed apart on the panel.
  ASSERT_TRUE(LeseCockpitdatei(error)) << error;
  for (int s = 17; s <= 20; ++s) EXPECT_EQ(Cockpitdaten.Schalter[s], 1) << "switch " << s;
  EXPECT_GT(Cockpitdaten.Drehzahlanzeige.Breite, 0);
  EXPECT_GT(Cockpitdaten.DrehzahlanzeigeWeg[0], 0);
  EXPECT_GT(Cockpitdaten.MotorschalterAn.Breite, 0);
  EXPECT_NE(Cockpitdaten.MotorschalterAn.QuadX, Cockpitdaten.MotorschalterAus.QuadX);
  EXPECT_NE(Cockpitdaten.Zuendlampe[0], Cockpitdaten.Anlasserlampe[0]);
  EXPECT_NE(Cockpitdaten.Anlasserlampe[0], Cockpitdaten.Motorlampe[0]);
  EXPECT_GT(Cockpitdaten.KraftstoffText[2], 0);
  EXPECT_TRUE(fs::exists(ordner / InstrumentenbildName));
  EXPECT_TRUE(fs::exists(ordner / InstrumentenbrettName));

  const auto ini = lines(ordner / "Flugzeug.ini");
  ASSERT_GE(ini.size(), 9u);
  EXPECT_EQ(ini[1].substr(0, 20), kx::demo::kMotorGliderType);
  EXPECT_EQ(ini[5].substr(0, 4), "TRUE");  // ballast tanks
  EXPECT_EQ(ini[8].substr(0, 4), "TRUE");  // self launch
  for (int i : {3, 4, 7}) EXPECT_TRUE(fs::exists(ordner / ini[static_cast<size_t>(i)].substr(0, 12)));
}
