// The demo triangle flown against its three competitors through the whole simulator: the pilot
// views the first competitor with the orbit camera and presses I, and its name stands over it in
// its colour; I again takes it away. With the time lapse on, the competitors set out across the
// start line; when the pilot closes the window the result file lists them with their figures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <set>
#include <string>

#include "DemoInstallation.h"
#include "DemoSettings.h"
#include "Ergebnisdatei.h"
#include "FakeServices.h"
#include "Pilot.h"
#include "Flugverkehr.h"
#include "NumberFormat.h"
#include "Pictures.h"
#include "SettingsFixture.h"
#include "Tasten.h"
#include "Tasten_Ansicht.h"
#include "Tasten_Optionen.h"
#include "Variablen.h"
#include "Win_Verwaltung.h"
#include "Win_Verwaltung_Anzeige.h"
#include "Win_Verwaltung_Einstellungen.h"
#include "Win_Verwaltung_Hilfsroutinen.h"
#include "fliegen_Kamera.h"

namespace {

using kxtest::Pilot;

// Pixels of the page in exactly the colour of competitor 0's label.
int LabelPixel() {
  const kx::kit::Buffer* seite = kx::kit::bufferByHandle(Bildschirmpuffer);
  if (seite == nullptr) return -1;
  if (const char* ordner = std::getenv("KX_FRAME_DIR")) {
    kx::kit::writeBmp(std::filesystem::path(ordner) / ("competitor_names_" + std::to_string(NamenAnzeigen) + ".bmp"),
                      *seite);
  }
  int n = 0;
  for (int y = 0; y < seite->height(); ++y)
    for (int x = 0; x < seite->width(); ++x) n += seite->at(x, y) == kx::kit::rgb(189, 178, 3);
  return n;
}

TEST(KonkurrentenNamenE2ETest, NamesOverTheCompetitorsAndTheirResults) {
  kxtest::TempInstallation inst;
  std::string fehler;
  ASSERT_TRUE(kx::demo::generateDemoInstallation(inst.root(), fehler)) << fehler;
  SetupType s = kx::demo::demoTaskSettings(4);
  s.Startszenario = 6;  // in the air near the start point
  s.MaxFramerate = 0;
  ASSERT_TRUE(kx::demo::writeDemoSettings(inst.root(), s, fehler)) << fehler;

  kxtest::FakeServices fake;
  SetzeVariablenZurueck();
  FormCreate();
  ASSERT_EQ(AnzahlKonkurrenten, 3);
  ASSERT_EQ(KumpelInfo, 1);
  const int32_t erster = AnzahlVerkehrsobjekte - 3;
  Pilot pilot(fake);
  pilot.frames(60);
  for (int k = 0; k < 3; ++k) pilot.frame({scan::kSpace});
  pilot.frames(5);

  // F9 chooses the first competitor, Enter views it from the orbit camera.
  for (int i = 0; i < AnzahlVerkehrsobjekte && GewaehltesObjekt != erster; ++i) pilot.press(scan::kF9);
  ASSERT_EQ(GewaehltesObjekt, erster);
  pilot.press(scan::kEnter);
  ASSERT_EQ(Fremdansicht, 1);
  ASSERT_EQ(FremdobjektNr, erster);
  EXPECT_EQ(LabelPixel(), 0) << "no names before I";
  pilot.press(scan::kI);
  ASSERT_EQ(NamenAnzeigen, 1);
  EXPECT_GT(LabelPixel(), 20) << "I: the name over the viewed competitor";
  pilot.press(scan::kI);
  ASSERT_EQ(NamenAnzeigen, 0);
  EXPECT_EQ(LabelPixel(), 0);

  // The time lapse until the competitors have set out across the start line.
  for (int k = 0; k < 2; ++k) pilot.frame({scan::kT});
  ASSERT_EQ(Zeitfaktor, 4);
  int gestartet = 0;
  for (int n = 0; n < 25 * 60 * 20 && gestartet < 3; ++n) {
    pilot.frame();
    gestartet = 0;
    for (int i = 0; i < 3; ++i) gestartet += Konkurrenten[i].Startuhrzeit > 0;
  }
  ASSERT_EQ(gestartet, 3);
  // Three minutes more on course.
  pilot.frames(25 * 45);

  fake.keys.close = true;
  pilot.frame();
  fake.keys.close = false;
  for (int ende = 0; ende < 10 && !AppIdle(); ++ende) {
  }

  kx::flightfiles::Ergebnisdatei ergebnis;
  const auto r = kx::flightfiles::readResultFile(inst.daten() / "Allgemeines" / "results.txt", ergebnis);
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_EQ(ergebnis.Konkurrenten.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const kx::flightfiles::KonkurrentenZeile& z = ergebnis.Konkurrenten[static_cast<size_t>(i)];
    SCOPED_TRACE(z.Name);
    EXPECT_EQ(kx::files::trim(z.Name), kx::files::trim(Konkurrenten[i].Konkurrentenname));
    // Started and on course: the distance flown so far at a glider's speed, with points.
    EXPECT_GT(z.Strecke, 1.0);
    EXPECT_LT(z.Strecke, ergebnis.Aufgabenlaenge);
    EXPECT_GT(z.Schnitt, 20);
    EXPECT_LT(z.Schnitt, 250);
    EXPECT_GT(z.Punkte, 0);
  }
}

}  // namespace
