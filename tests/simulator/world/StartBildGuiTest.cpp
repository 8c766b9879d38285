// The own launches in the pictures of the kit builds (Kestrix_Soft through the software rasteriser,
// Kestrix_D3D through the kit's OpenGL path), after the whole start-up on the demo installation
// with its own start, the winch launch: the winch launch 100 m up from the chase camera shows the
// grey cable running down from the glider to the winch; the aerotow from the cockpit shows the tow
// plane's red ahead on its rope; from the seat before the winch launch the cable runs to the winch.
// With KX_FRAME_DIR set the pictures are written there as BMP files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "Cockpit_Instrumente.h"
#include "DemoInstallation.h"
#include "FakeServices.h"
#include "FlugplatzSzene.h"
#include "Kit3DGLContext.h"
#include "Kit3DOpenGL.h"
#include "Kumpelinfo.h"
#include "ObjekteTools.h"
#include "ObjekteTools_Texturen.h"
#include "Pictures.h"
#include "SceneryPictures.h"
#include "SettingsFixture.h"
#include "Variablen.h"
#include "Win_Verwaltung.h"
#include "Win_Verwaltung_Anzeige.h"
#include "Zeichenroutinen.h"
#include "fliegen_Start.h"
#include "moveobjekte.h"

namespace {

void Speichere(const kx::kit::Buffer& bild, const std::string& name) {
  if (const char* ordner = std::getenv("KX_FRAME_DIR")) kx::kit::writeBmp(std::filesystem::path(ordner) / name, bild);
}

struct Bilder {
  kx::kit::Buffer seil, ohneSeil, schlepp, ohneSchlepper;
  kx::test::Seilbefund sitz;
};

bool Sichtpixel(float f, float r, float d, int& px, int& py) {
  return f > 0 && kx::kit::renderer3D()->projectPoint(kitPunkt({f, r, d}), px, py);
}

// The two launch scenes, each with and without what the launch adds to it.
Bilder Zeichne(const char* name, const std::function<kx::kit::Buffer()>& lies) {
  Bilder b;
  EXPECT_GE(kx::test::SetzeWindenstartSzene(), 0);
  // The airfields' distances from the eye, which decide whether the cable is drawn, are measured
  // while a frame is drawn: one frame at the new eye first.
  ZeichneSzeneMitKit();
  ZeichneSzeneMitKit();
  b.seil = lies();
  Ausgeklinkt = 1;
  ZeichneSzeneMitKit();
  b.ohneSeil = lies();

  const int32_t platz = kx::test::SetzeSchleppSzene();
  EXPECT_GE(platz, 0);
  ZeichneSzeneMitKit();
  b.schlepp = lies();
  FlugplatzObjekte[platz][0].AbstandAuge = 1e9f;  // beyond its drawing range: neither it nor the rope
  ZeichneSzeneMitKit();
  b.ohneSchlepper = lies();

  EXPECT_GE(kx::test::SetzeWindenbodenSzene(), 0);
  ZeichneSzeneMitKit();
  ZeichneSzeneMitKit();
  const kx::kit::Buffer sitz = lies();
  Speichere(sitz, std::string("winch_cable_cockpit_") + name + ".bmp");
  b.sitz = kx::test::SeilVomSitz(sitz, Sichtpixel);
  Cockpitansicht = 0;
  return b;
}

void Pruefe(const char* build, const Bilder& b) {
  SCOPED_TRACE(build);
  Speichere(b.seil, std::string("winch_launch_") + build + ".bmp");
  Speichere(b.schlepp, std::string("aerotow_") + build + ".bmp");
  const int w = b.seil.width(), h = b.seil.height();
  // The cable runs from the glider in the middle down towards the winch ahead: below the middle,
  // nothing of it in the sky.
  const kx::test::Fleck seil = kx::test::unterschied(b.seil, b.ohneSeil, w / 2, h / 2, w / 2 - 1, h / 2 - 1);
  EXPECT_GT(seil.anzahl, 30);
  EXPECT_GT(seil.y, h / 2);
  EXPECT_EQ(kx::test::unterschied(b.seil, b.ohneSeil, w / 2, h / 8, w / 2 - 1, h / 8 - 1).anzahl, 0);
  // The tow plane and its rope straight ahead.
  const kx::test::Fleck schlepper =
      kx::test::unterschied(b.schlepp, b.ohneSchlepper, w / 2, h / 2, w / 2 - 1, h / 2 - 1);
  EXPECT_GT(schlepper.anzahl, 30);
  EXPECT_NEAR(schlepper.x, w / 2, w / 10);
  // In their colours: the cable's grey, the tow plane's red nose and fin; the landscape around.
  EXPECT_GT(kx::test::farbpixel(b.seil, b.ohneSeil, w / 2, h / 2, w / 2 - 1, h / 2 - 1, kx::test::Farbton{150, 150, 150, 6}),
            20);
  EXPECT_GE(kx::test::farbpixel(b.schlepp, b.ohneSchlepper, w / 2, h / 2, w / 2 - 1, h / 2 - 1, kx::test::kSchlepprot), 5);
  EXPECT_TRUE(kx::test::zeigtHimmelUndBoden(b.seil, h / 5));
  // From the seat before the winch launch: the grey cable over the grass all the way up to the winch.
  const kx::test::Seilbefund& s = b.sitz;
  EXPECT_GE(s.zeilen, 8) << "below the winch's row " << s.winde;
  EXPECT_GE(s.sichtbar, s.zeilen * 9 / 10) << "of " << s.zeilen << " rows below the winch's row " << s.winde;
}

TEST(StartBildGuiTest, WinchLaunchFromTheChaseCameraAndAerotowFromTheCockpit) {
  kxtest::TempInstallation inst;
  std::string fehler;
  ASSERT_TRUE(kx::demo::generateDemoInstallation(inst.root(), fehler)) << fehler;
  kxtest::FakeServices fake;
  SetzeVariablenZurueck();
  FormCreate();
  ASSERT_EQ(Windenstart, 1);  // the demo's own start
  const int32_t zeitfaktor = Zeitfaktor;
  Zeitfaktor = 0;  // nothing moves between the pictures compared
  kx::kit::Buffer* seite = kx::kit::bufferByHandle(Bildschirmpuffer);
  ASSERT_NE(seite, nullptr);
  const int w = seite->width(), h = seite->height();
  Pruefe("soft", Zeichne("soft", [&] { return *seite; }));

  kx::kit::test::GLContext context(w, h);
  ASSERT_TRUE(context.ok()) << context.error();
  kx::kit::OpenGLRenderer3D gl(&kx::kit::test::GLContext::load, w, h);
  ASSERT_TRUE(gl.ok());
  kx::kit::Renderer3D* alt = kx::kit::renderer3D();
  kx::kit::setRenderer3D(&gl);
  kx::test::BereiteKitRendererVor(gl);
  kx::test::DefiniereModelltexturenNeu();
  LadeInstrumententextur();
  LadeInstrumentenbrett();
  LadeSchrifttextur();
  const Bilder d3d = Zeichne("d3d", [&] {
    kx::kit::Buffer b(w, h);
    gl.readBack({b.pixels(), w, h, w});
    return b;
  });
  kx::kit::setRenderer3D(alt);
  Pruefe("d3d", d3d);
  Zeitfaktor = zeitfaktor;
  GebeAnzeigeFrei();
}

}  // namespace
