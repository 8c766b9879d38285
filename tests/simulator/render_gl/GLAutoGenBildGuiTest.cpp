// Kestrix_GL draws the demo landscape's generated scenery after the whole start-up: a forest edge
// seen from 500 m above the ground (the same eye as the kit builds' test, AutogenBildGuiTest) shows
// its trees in their green at the pixels where the build's projection puts them, and the range follows the eye's
// height. With KX_FRAME_DIR set the picture is written there as a BMP file.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "GLRueckpuffer.h"
#include "AC.h"
#include "Autogen.h"
#include "DemoAutogen.h"
#include "DemoInstallation.h"
#include "GLAutoGen.h"
#include "GLBild.h"
#include "Gelaende.h"
#include "Landschafttools.h"
#include "ObjekteTools.h"
#include "Paths.h"
#include "Pictures.h"
#include "SceneryPictures.h"
#include "Transformationen.h"
#include "Variablen.h"
#include "Win_Verwaltung.h"
#include "Win_Verwaltung_Anzeige.h"
#include "Zeichenroutinen.h"
#include "fliegen.h"
#include "fliegen_Bodenkontakt.h"
#include "fliegen_Kamera.h"

namespace {

constexpr float kHoehe = 500.0f, kAbstand = 800.0f;

TEST(GLAutoGenRegeln, RangeFollowsTheEyeHeight) {
  // 6000 m: a cell 4000 m away is in range 500 m above the ground (4500 m), not at 200 m (3600 m).
  EXPECT_FLOAT_EQ(AutoGenReichweiteGL(6000, true, 500), 4500);
  EXPECT_FLOAT_EQ(AutoGenReichweiteGL(6000, true, 200), 3600);
  EXPECT_FLOAT_EQ(AutoGenReichweiteGL(6000, true, 0), 3000);
  EXPECT_FLOAT_EQ(AutoGenReichweiteGL(6000, true, 1500), 6000);
  EXPECT_FLOAT_EQ(AutoGenReichweiteGL(6000, false, 0), 6000);
}

bool FindeWaldrand(int32_t& c, int32_t& r) {
  // Near the start position, inside the ground textures loaded at the start.
  int32_t c0, r0;
  GelaendeZelle(FlugzeugX, FlugzeugY, c0, r0);
  for (int32_t weite = 4; weite < 30; ++weite)
    for (r = std::max(r0 - weite, 5); r <= std::min(r0 + weite, 250); ++r)
      for (c = std::max(c0 - weite, 5); c <= std::min(c0 + weite, 250); ++c)
        for (int m : kx::demo::kForestEdgeModels)
          if (AutoGenZellen[c][r].Modell == m && AutoGenZellen[c - 4][r].Modell == -1) return true;
  return false;
}

kx::kit::Buffer Bild() {
  return LiesRueckpuffer();
}

TEST(GLAutoGenBildGuiTest, ForestEdgeFrom500mWhereTheKitBuildsDrawIt) {
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("kx_gl_autogen_" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  std::string fehler;
  ASSERT_TRUE(kx::demo::generateDemoInstallation(root, kx::demo::demoAirStartSettings(), fehler)) << fehler;
  kx::files::setInstallationRoot(root);
  kx::files::clearPathCache();
  SetzeVariablenZurueck();
  FormCreate();
  EXPECT_EQ(AutoGenInstanzenGrenze, 4000);

  int32_t c, r;
  ASSERT_TRUE(FindeWaldrand(c, r));
  const float x = static_cast<float>(Landschaftsgrenzen.xmin + (c + 0.5) * kZellbreite);
  const float y = static_cast<float>(Landschaftsgrenzen.ymin + (r + 0.5) * kZellhoehe);
  FlugzeugModelle[0].AnzahlFlaechen = 0;  // only the scenery
  const float reichweite = AutoGenDichte1;
  auto zeichne = [&](bool mitScenery) {
    AutoGenDichte1 = mitScenery ? reichweite : 0.0f;
    const float boden = GelaendeHoehe(x, y);
    FlugzeugX = x;
    FlugzeugY = y;
    FlugzeugZ = boden;
    HoeheUeberGrund = -kHoehe;
    Kurswinkel = Schraeglage = Nickwinkel = 0.0f;
    AugeX = x - kAbstand;
    AugeY = y;
    AugeZ = boden - kHoehe;
    Augenhoehe = AugeZ - GelaendeHoehe(AugeX, AugeY);
    Cockpitansicht = Fremdansicht = 0;
    Orbitansicht = 1;
    KameraAbstand = std::hypot(kAbstand, kHoehe);
    KameraAzimut = 0.0f;
    KameraElevation = -std::atan(kHoehe / kAbstand);
    Blickkurs = 90.0f;
    Drehmatrizen();
    BaueNahgitter();
    BerechneZellabstaende();
    BaueGrobgitter();
    BereiteBildVorGL();
    glFinish();
    AutoGenDichte1 = reichweite;
    return Bild();
  };
  const kx::kit::Buffer mit = zeichne(true);
  const AutoGenZelleTyp& zelle = AutoGenZellen[c][r];
  ASSERT_EQ(zelle.Belegt, 1);
  const kx::kit::Buffer ohne = zeichne(false);
  if (const char* ordner = std::getenv("KX_FRAME_DIR")) kx::kit::writeBmp(std::filesystem::path(ordner) / "autogen_gl.bmp", mit);

  // The middles of the trees (two crossed quads of eight vertices after vertices 0 and 1) where this
  // build's projection of the near scene (Bildwinkel high, Bildseitenverhaeltnis) puts them.
  const double brennweite = 1.0 / std::tan(Bildwinkel / 2.0 / 57.29577951);
  const double breite = mit.width() / 2.0, hoehe = mit.height() / 2.0;
  const AutoGenInstanzTyp& inst = AutoGenInstanzen[zelle.Instanz];
  int baeume = 0, getroffen = 0, gruen = 0;
  for (int32_t k = 2; k + 7 < AutoGenModelle[zelle.Modell].AnzahlPunkte; k += 8) {
    const Punkt3D& oben = inst.Punkte[k];
    const Punkt3D& unten = inst.Punkte[k + 2];
    Punkt3D s;
    WeltpunktZuAussensicht((oben.x + unten.x) / 2, (oben.y + unten.y) / 2, (oben.z + unten.z) / 2, s.x, s.y, s.z);
    if (!(s.x > 1.0f)) continue;
    const int px = static_cast<int>(std::floor(breite + breite * brennweite / Bildseitenverhaeltnis * s.y / s.x));
    const int py = static_cast<int>(std::floor(hoehe + hoehe * brennweite * s.z / s.x));
    ++baeume;
    bool anders = false;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx)
        if (px + dx >= 0 && py + dy >= 0 && px + dx < mit.width() && py + dy < mit.height())
          anders = anders || mit.at(px + dx, py + dy) != ohne.at(px + dx, py + dy);
    getroffen += anders;
    gruen += kx::test::farbpixel(mit, ohne, px, py, 2, 2, kx::test::gruen) > 0;
  }
  EXPECT_GE(baeume, 4);
  EXPECT_EQ(getroffen, baeume);
  EXPECT_EQ(gruen, baeume) << "trees in their green";
  GebeAnzeigeFrei();
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
}

}  // namespace
