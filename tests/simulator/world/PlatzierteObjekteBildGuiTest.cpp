// The demo landscape's placed objects after the whole start-up, from a fixed eye south of the home
// airfield looking north: the hangar and the windsock beside the runway and the village behind,
// drawn through the software rasteriser (Kestrix_Soft) and the kit's OpenGL path (Kestrix_D3D) at
// the same places, in their own colours, under the sky and on the ground. A triangle task's turn-point marker stands until the point is reached. With
// KX_FRAME_DIR set the pictures are written there as BMP files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

#include "Aufwind_Wolken.h"
#include "Autogen.h"
#include "Bodentexturen.h"
#include "Cockpit.h"
#include "DemoInstallation.h"
#include "DemoScenery.h"
#include "DemoSettings.h"
#include "FakeServices.h"
#include "Flugaufgaben.h"
#include "Gelaende.h"
#include "Himmel.h"
#include "Kit3DGLContext.h"
#include "Kit3DOpenGL.h"
#include "Kumpelinfo.h"
#include "Landschafttools.h"
#include "ObjekteTools.h"
#include "ObjekteTools_Platziert.h"
#include "ObjekteTools_Texturen.h"
#include "Pictures.h"
#include "SceneryPictures.h"
#include "SettingsFixture.h"
#include "Tasten_Optionen.h"
#include "Transformationen.h"
#include "Variablen.h"
#include "Win_Verwaltung.h"
#include "Win_Verwaltung_Anzeige.h"
#include "Zeichenroutinen.h"
#include "fliegen_Bodenkontakt.h"

namespace {

using kx::demo::DemoSceneryPoint;

using kx::test::Fleck;
using kx::test::unterschied;

// The scenery view of every build; the kit builds apply their haze around the eye.
void SetzeBlick(float x, float y, float peilung) {
  kx::test::setzeSzenenblick(x, y, peilung);
  WendeDunstAn();
}

bool Bildpunkt(float x, float y, float z, int& px, int& py) {
  Punkt3D s;
  WeltpunktZuAussensicht(x, y, z, s.x, s.y, s.z);
  return kx::kit::renderer3D()->projectPoint(kitPunkt(s), px, py);
}

void Speichere(const kx::kit::Buffer& bild, const char* name) {
  if (const char* ordner = std::getenv("KX_FRAME_DIR")) kx::kit::writeBmp(std::filesystem::path(ordner) / name, bild);
}

struct Ziel {
  const char* name;
  DemoSceneryPoint p;
  float hoehe;  // m above the foot to look at
  int rx, ry, mindestens;
  std::vector<std::pair<kx::test::Farbton, int>> farben;  // the object's own colours, at least so many pixels each
};

class Bilder {
 public:
  // Draws the scene with and without the placed objects and finds each target in it.
  std::vector<Fleck> zeichne(const std::vector<Ziel>& ziele, kx::kit::Buffer& mit, kx::kit::Buffer& ohne,
                             const std::function<void(kx::kit::Buffer&)>& lies) {
    ZeichneSzeneMitKit();
    lies(mit);
    const std::vector<int32_t> zellen = Zellobjektindex;
    std::fill(Zellobjektindex.begin(), Zellobjektindex.end(), 0);
    ZeichneSzeneMitKit();
    lies(ohne);
    Zellobjektindex = zellen;
    std::vector<Fleck> flecken;
    for (const Ziel& z : ziele) {
      const float gz = GelaendeHoehe(static_cast<float>(z.p.x), static_cast<float>(z.p.y));
      int px = 0, py = 0;
      EXPECT_TRUE(Bildpunkt(static_cast<float>(z.p.x), static_cast<float>(z.p.y), gz - z.hoehe, px, py)) << z.name;
      flecken.push_back(unterschied(mit, ohne, px, py, z.rx, z.ry));
      EXPECT_GE(flecken.back().anzahl, z.mindestens) << z.name << " at " << px << "," << py;
      for (const auto& [farbe, anzahl] : z.farben)
        EXPECT_GE(kx::test::farbpixel(mit, ohne, px, py, z.rx, z.ry, farbe), anzahl)
            << z.name << ": pixels of " << farbe.rot << " " << farbe.gruen << " " << farbe.blau;
    }
    return flecken;
  }
};

TEST(PlatzierteObjekteBildGuiTest, HangarWindsockAndVillageShowAtTheSamePlacesInSoftAndD3D) {
  kxtest::TempInstallation inst;
  std::string fehler;
  ASSERT_TRUE(kx::demo::generateDemoInstallation(inst.root(), kx::demo::demoAirStartSettings(), fehler)) << fehler;
  kxtest::FakeServices fake;
  SetzeVariablenZurueck();
  FormCreate();
  ASSERT_GT(AnzahlPlatzierteObjekte, 40);
  kx::kit::Buffer* seite = kx::kit::bufferByHandle(Bildschirmpuffer);
  ASSERT_NE(seite, nullptr);
  const int w = seite->width(), h = seite->height();
  FlugzeugModelle[0].AnzahlFlaechen = 0;
  FlugzeugModelle[0].AnzahlSchattenpolygone = 0;
  // Only the placed objects differ between the pictures: moving objects stand still, and the
  // generated scenery (which takes the cells the comparison empties) is left out.
  Zeitfaktor = 0;
  for (auto& spalte : AutoGenZellen)
    for (AutoGenZelleTyp& z : spalte) z.Modell = -1;

  using namespace kx::test;
  const std::vector<Ziel> ziele = {
      {"hangar", kx::demo::demoHangar(0), 4.0f, 60, 40, 400, {{kHallenwand, 1000}, {kHallendach, 400}}},
      {"windsock", kx::demo::demoWindsock(0), 5.5f, 12, 12, 4, {{kWindsackmast, 10}}},
      {"church", kx::demo::demoChurch(), 15.0f, 12, 30, 60, {{kKirchturm, 30}, {kKirchendach, 15}}},
  };
  SetzeBlick(kx::test::kSzeneX, kx::test::kSzeneY, kx::test::kSzenePeilung);
  Bilder bilder;
  kx::kit::Buffer soft(w, h), softOhne(w, h);
  const auto ausSeite = [&](kx::kit::Buffer& b) { b = *seite; };
  const std::vector<Fleck> s = bilder.zeichne(ziele, soft, softOhne, ausSeite);
  Speichere(soft, "placed_soft.bmp");
  Speichere(softOhne, "placed_soft_without.bmp");
  EXPECT_TRUE(kx::test::zeigtHimmelUndBoden(soft, h / 5));
  EXPECT_GT(AnzahlObjektInstanzen, 20);  // the village's houses took instances on their first draw

  // The same frame through the kit's OpenGL path; the textures are defined there anew.
  kx::kit::test::GLContext context(w, h);
  ASSERT_TRUE(context.ok()) << context.error();
  kx::kit::OpenGLRenderer3D gl(&kx::kit::test::GLContext::load, w, h);
  ASSERT_TRUE(gl.ok());
  kx::kit::Renderer3D* alt = kx::kit::renderer3D();
  kx::kit::setRenderer3D(&gl);
  kx::test::BereiteKitRendererVor(gl);
  kx::test::DefiniereModelltexturenNeu();
  SetzeBlick(kx::test::kSzeneX, kx::test::kSzeneY, kx::test::kSzenePeilung);
  kx::kit::Buffer d3d(w, h), d3dOhne(w, h);
  const auto ausGL = [&](kx::kit::Buffer& b) { gl.readBack({b.pixels(), w, h, w}); };
  const std::vector<Fleck> d = bilder.zeichne(ziele, d3d, d3dOhne, ausGL);
  Speichere(d3d, "placed_d3d.bmp");
  EXPECT_TRUE(kx::test::zeigtHimmelUndBoden(d3d, h / 5));
  kx::kit::setRenderer3D(alt);

  for (size_t k = 0; k < ziele.size(); ++k) {
    EXPECT_NEAR(s[k].x, d[k].x, 3.0) << ziele[k].name;
    EXPECT_NEAR(s[k].y, d[k].y, 3.0) << ziele[k].name;
  }
  GebeAnzeigeFrei();
}

// A triangle task: turn point 1's cylinder stands in the landscape until the glider reaches the
// point, then the turn-point check hides it.
TEST(PlatzierteObjekteBildGuiTest, TurnPointMarkerStandsUntilThePointIsReached) {
  kxtest::TempInstallation inst;
  std::string fehler;
  ASSERT_TRUE(kx::demo::generateDemoInstallation(inst.root(), fehler)) << fehler;
  ASSERT_TRUE(kx::demo::writeDemoSettings(inst.root(), kx::demo::demoTaskSettings(4, 0), fehler)) << fehler;
  kxtest::FakeServices fake;
  SetzeVariablenZurueck();
  FormCreate();
  ASSERT_GE(Wendepunktmarke1, 0);
  ASSERT_GE(Wendepunktmarke2, 0);
  const PlatziertesObjektTyp& marke = PlatzierteObjekte[Wendepunktmarke1];
  EXPECT_EQ(marke.Modellname, "WP-ZylinderD3D.DDD");
  EXPECT_NEAR(marke.X, Wendepunkt1X, 1.0);
  EXPECT_NEAR(marke.Y, Wendepunkt1Y, 1.0);
  kx::kit::Buffer* seite = kx::kit::bufferByHandle(Bildschirmpuffer);
  ASSERT_NE(seite, nullptr);
  FlugzeugModelle[0].AnzahlFlaechen = 0;
  FlugzeugModelle[0].AnzahlSchattenpolygone = 0;

  // From 2 km south of the turn point, looking north at it.
  const float ex = Wendepunkt1X, ey = Wendepunkt1Y + 2000;
  const std::vector<Ziel> ziele = {{"marker",
                                    {Wendepunkt1X, Wendepunkt1Y + 500},
                                    300.0f,
                                    30,
                                    30,
                                    1000,
                                    {{kx::test::kMarkierungsrot, 500}, {kx::test::kMarkierungsweiss, 500}}}};
  SetzeBlick(ex, ey, 0.0f);
  Bilder bilder;
  kx::kit::Buffer mit(seite->width(), seite->height()), ohne(mit);
  const auto ausSeite = [&](kx::kit::Buffer& b) { b = *seite; };
  bilder.zeichne(ziele, mit, ohne, ausSeite);
  Speichere(mit, "marker_before.bmp");

  // The glider crosses the turn point after a valid departure.
  AbflugGueltig = 1;
  FlugzeugX = Wendepunkt1X;
  FlugzeugY = Wendepunkt1Y + 100;
  PruefeWendepunkte();
  ASSERT_EQ(Wendepunkt1Erreicht, 1);
  EXPECT_EQ(marke.Namenspraefix1, "*");
  // The check's message window is no part of the scene.
  SetzeMeldungenZurueck();
  SetzeBlick(ex, ey, 0.0f);
  ZeichneSzeneMitKit();
  Speichere(*seite, "marker_after.bmp");
  int px = 0, py = 0;
  ASSERT_TRUE(Bildpunkt(Wendepunkt1X, Wendepunkt1Y + 500, GelaendeHoehe(Wendepunkt1X, Wendepunkt1Y + 500) - 300, px, py));
  EXPECT_EQ(unterschied(*seite, ohne, px, py, 30, 30).anzahl, 0);
  // Turn point 2's marker still stands.
  EXPECT_NE(PlatzierteObjekte[Wendepunktmarke2].Namenspraefix1, "*");
  GebeAnzeigeFrei();
}

}  // namespace
