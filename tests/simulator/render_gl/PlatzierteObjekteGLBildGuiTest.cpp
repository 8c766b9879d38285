// Kestrix_GL draws the demo landscape's placed objects after the whole start-up, from the same
// fixed eye as the kit builds' picture test (PlatzierteObjekteBildGuiTest): the hangar, the windsock
// and the village stand in their own colours where this build's projection puts their places, as in the kit builds
// (whose field of view differs). With KX_FRAME_DIR set the pictures are written there as BMP files.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

#include "DemoInstallation.h"
#include "DemoScenery.h"
#include "GLBild.h"
#include "GLKontext.h"
#include "GLRueckpuffer.h"
#include "Gelaende.h"
#include "Landschafttools.h"
#include "Transformationen.h"
#include "ObjekteTools_Platziert.h"
#include "Paths.h"
#include "Pictures.h"
#include "SceneryPictures.h"
#include "Variablen.h"
#include "Win_Verwaltung.h"
#include "Win_Verwaltung_Anzeige.h"

namespace {

// The picture pixel of a world point through this build's projection (view point (f, r, d) as the
// vertex (r, -d, -f), the modelview the identity).
bool Bildpunkt(float x, float y, float z, int& px, int& py) {
  float f, r, d;
  WeltpunktZuAussensicht(x, y, z, f, r, d);
  if (f <= 1) return false;
  GLdouble projektion[16], modell[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, wx, wy, wz;
  GLint ansicht[4];
  SetzeProjektionGL(0.5f, 15000);  // the near scene's
  glGetDoublev(GL_PROJECTION_MATRIX, projektion);
  glGetIntegerv(GL_VIEWPORT, ansicht);
  if (gluProject(r, -d, -f, modell, projektion, ansicht, &wx, &wy, &wz) != GL_TRUE) return false;
  px = static_cast<int>(wx);
  py = Bildhoehe - 1 - static_cast<int>(wy);
  return true;
}

kx::kit::Buffer Zeichne() {
  kx::test::setzeSzenenblick(kx::test::kSzeneX, kx::test::kSzeneY, kx::test::kSzenePeilung);
  BereiteBildVorGL();
  return LiesRueckpuffer();
}

TEST(PlatzierteObjekteGLBildGuiTest, HangarWindsockAndVillageAtTheirProjectedPlaces) {
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("kx_gl_objekte_" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  std::string fehler;
  ASSERT_TRUE(kx::demo::generateDemoInstallation(root, kx::demo::demoAirStartSettings(), fehler)) << fehler;
  kx::files::setInstallationRoot(root);
  kx::files::clearPathCache();
  SetzeVariablenZurueck();
  FormCreate();
  ASSERT_EQ(Bildbreite, 800);
  ASSERT_EQ(Bildhoehe, 600);
  ASSERT_GT(AnzahlPlatzierteObjekte, 40);
  FlugzeugModelle[0].AnzahlFlaechen = 0;
  FlugzeugModelle[0].AnzahlSchattenpolygone = 0;

  const kx::kit::Buffer mit = Zeichne();
  const std::vector<int32_t> zellen = Zellobjektindex;
  std::fill(Zellobjektindex.begin(), Zellobjektindex.end(), 0);
  const kx::kit::Buffer ohne = Zeichne();
  Zellobjektindex = zellen;
  if (const char* ordner = std::getenv("KX_FRAME_DIR")) {
    kx::kit::writeBmp(std::filesystem::path(ordner) / "placed_gl.bmp", mit);
    kx::kit::writeBmp(std::filesystem::path(ordner) / "placed_gl_without.bmp", ohne);
  }
  EXPECT_GT(AnzahlObjektInstanzen, 20);
  EXPECT_TRUE(kx::test::zeigtHimmelUndBoden(mit, Bildhoehe / 5));

  // Each object changes the picture around its projected place, centred on it across the view.
  struct Ziel {
    const char* name;
    kx::demo::DemoSceneryPoint p;
    float hoehe;  // m above the foot to look at
    int rx, ry, mindestens;
    double quer;  // largest offset of the centre across the view, pixels
    std::vector<std::pair<kx::test::Farbton, int>> farben;  // the object's own colours, at least so many pixels each
  };
  using namespace kx::test;
  const Ziel ziele[] = {
      {"hangar", kx::demo::demoHangar(0), 4.0f, 60, 40, 400, 6, {{kHallenwand, 1000}, {kHallendach, 400}}},
      {"windsock", kx::demo::demoWindsock(0), 5.5f, 12, 12, 4, 6, {{kWindsackmast, 10}}},
      {"church", kx::demo::demoChurch(), 15.0f, 12, 30, 60, 8, {{kKirchturm, 30}, {kKirchendach, 15}}},
  };
  for (const Ziel& z : ziele) {
    const float x = static_cast<float>(z.p.x), y = static_cast<float>(z.p.y);
    int px = 0, py = 0;
    ASSERT_TRUE(Bildpunkt(x, y, GelaendeHoehe(x, y) - z.hoehe, px, py)) << z.name;
    const kx::test::Fleck f = kx::test::unterschied(mit, ohne, px, py, z.rx, z.ry);
    EXPECT_GE(f.anzahl, z.mindestens) << z.name << " at " << px << "," << py;
    EXPECT_NEAR(f.x, px, z.quer) << z.name;
    for (const auto& [farbe, anzahl] : z.farben)
      EXPECT_GE(kx::test::farbpixel(mit, ohne, px, py, z.rx, z.ry, farbe), anzahl)
          << z.name << ": pixels of " << farbe.rot << " " << farbe.gruen << " " << farbe.blau;
  }
  GebeAnzeigeFrei();
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
}

}  // namespace
