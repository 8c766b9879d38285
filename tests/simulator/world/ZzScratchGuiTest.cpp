/*
 * Renders simulator scene frames from a generated demo installation into BMP files in the folder
 * named by KX_FRAME_DIR, using fake services. It first draws the start view, then draws it again
 * with the view heading taken from the course angle. It then draws three views from near the
 * current airfield at 40, 150 and 2000 above ground, rebuilding the setup calls before each draw.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include "Bodentexturen.h"
#include "DemoInstallation.h"
#include "FakeServices.h"
#include "Gelaende.h"
#include "Himmel.h"
#include "Kumpelinfo.h"
#include "Landschafttools.h"
#include "Pictures.h"
#include "SettingsFixture.h"
#include "Transformationen.h"
#include "Variablen.h"
#include "Win_Verwaltung.h"
#include "Win_Verwaltung_Anzeige.h"
#include "fliegen_Bodenkontakt.h"
TEST(ZzScratch, Frames) {
  kxtest::TempInstallation inst;
  std::string fehler;
  ASSERT_TRUE(kx::demo::generateDemoInstallation(inst.root(), fehler)) << fehler;
  kxtest::FakeServices fake;
  SetzeVariablenZurueck();
  FormCreate();
  kx::kit::Buffer* seite = kx::kit::bufferByHandle(Bildschirmpuffer);
  std::filesystem::path o = std::getenv("KX_FRAME_DIR");
  ZeichneSzeneMitKit();
  kx::kit::writeBmp(o / "start.bmp", *seite);
  // Turns the course from radians to degrees (57.3 per radian) and adds 90; a course of 0 gives
  // 90.
  Blickkurs = Kurswinkel * 57.3f + 90.0f;
  ZeichneSzeneMitKit();
  kx::kit::writeBmp(o / "start2.bmp", *seite);
  printf("HR %d Blickkurs %f Kurs %f Auge %f %f %f Augenhoehe %f cockpit %d\n", HRTexturenAn, Blickkurs, Kurswinkel, AugeX, AugeY, AugeZ, Augenhoehe, Cockpitansicht);
  const Punkt3D& platz = Flugplaetze[AktuellerFlugplatz].Bezugspunkt;
  float hs[] = {40, 150, 2000};
  int n = 0;
  for (float hh : hs) {
    AugeX = platz.x + 500; AugeY = platz.y - 800;
    // AugeZ is the ground height minus hh, so Augenhoehe is -hh: for 150 it is -150.
    AugeZ = GelaendeHoehe(AugeX, AugeY) - hh;
    Augenhoehe = AugeZ - GelaendeHoehe(AugeX, AugeY);
    HoeheUeberGrund = Augenhoehe; Cockpitansicht = 0; SimulationLaeuft = 1; Ausgeklinkt = 1;
    // (200 - 90) / 57.3 is about 1.92, the azimuth that Blickkurs 200 corresponds to under the
    // conversion above; the 2000 view looks down more steeply.
    KameraAzimut = (200 - 90.0f) / 57.3f; KameraElevation = hh > 1000 ? -0.4f : -0.15f; Blickkurs = 200;
    Drehmatrizen(); BaueNahgitter(); BerechneZellabstaende(); BaueGrobgitter(); WendeDunstAn();
    ZeichneSzeneMitKit();
    kx::kit::writeBmp(o / ("h" + std::to_string(n++) + ".bmp"), *seite);
  }
  GebeAnzeigeFrei();
}
