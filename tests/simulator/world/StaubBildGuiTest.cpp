// Dust and the water plume in the demo installation through the software rasteriser (Kestrix_Soft)
// and the kit's OpenGL path (Kestrix_D3D): the aerotow airfield's tow plane on its ground roll
// leaves discs of dust in the two dust colours behind it, and the own glider dumping water leaves a
// white plume. With KX_FRAME_DIR set the pictures are written there as BMP files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "Aufwind_Wolken.h"
#include "Bodentexturen.h"
#include "DemoInstallation.h"
#include "FakeServices.h"
#include "FlugplatzSzene.h"
#include "Gelaende.h"
#include "Himmel.h"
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
#include "moveobjekte_Staub.h"

namespace {

void Speichere(const kx::kit::Buffer& bild, const char* name) {
  if (const char* ordner = std::getenv("KX_FRAME_DIR")) kx::kit::writeBmp(std::filesystem::path(ordner) / name, bild);
}

int Anzahl(const kx::kit::Buffer& b, std::initializer_list<kx::kit::Pixel> farben) {
  int n = 0;
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x)
      for (kx::kit::Pixel f : farben) n += b.at(x, y) == f;
  return n;
}

struct Bilder {
  kx::kit::Buffer staub, wasser;
};

// Both scenes drawn by `zeichne`, which returns the picture.
Bilder ZeichneSzenen(const std::function<kx::kit::Buffer()>& zeichne) {
  Bilder b;
  SetzeStaubZurueck();
  EXPECT_GE(kx::test::SetzeSchlepperStaubSzene(), 0);
  b.staub = zeichne();
  SetzeStaubZurueck();
  kx::test::SetzeWasserablassSzene();
  b.wasser = zeichne();
  SetzeStaubZurueck();
  return b;
}

void PruefeBilder(const Bilder& b, const char* name) {
  EXPECT_GE(Anzahl(b.staub, {kx::kit::rgb(89, 115, 9), kx::kit::rgb(115, 71, 9)}), 30) << name;
  EXPECT_GE(Anzahl(b.wasser, {kx::kit::rgb(250, 250, 250)}), 30) << name;
}

TEST(StaubBildGuiTest, SoftAndD3DShowTheTowPlanesDustAndTheWaterPlume) {
  kxtest::TempInstallation inst;
  std::string fehler;
  ASSERT_TRUE(kx::demo::generateDemoInstallation(inst.root(), kx::demo::demoAirStartSettings(), fehler)) << fehler;
  kxtest::FakeServices fake;
  SetzeVariablenZurueck();
  FormCreate();
  kx::kit::Buffer* seite = kx::kit::bufferByHandle(Bildschirmpuffer);
  ASSERT_NE(seite, nullptr);
  const int w = seite->width(), h = seite->height();
  FlugzeugModelle[0].AnzahlFlaechen = 0;
  FlugzeugModelle[0].AnzahlSchattenpolygone = 0;
  const int32_t zeitfaktor = Zeitfaktor;
  Zeitfaktor = 0;  // nothing moves while the pictures are drawn

  const Bilder soft = ZeichneSzenen([&] {
    kx::kit::clear(*seite, kx::kit::rgb(0, 0, 0));  // what the scene leaves undrawn stays black
    ZeichneSzeneMitKit();
    return *seite;
  });
  Speichere(soft.staub, "dust_soft.bmp");
  Speichere(soft.wasser, "water_soft.bmp");
  PruefeBilder(soft, "soft");

  kx::kit::test::GLContext context(w, h);
  ASSERT_TRUE(context.ok()) << context.error();
  kx::kit::OpenGLRenderer3D gl(&kx::kit::test::GLContext::load, w, h);
  ASSERT_TRUE(gl.ok());
  kx::kit::Renderer3D* alt = kx::kit::renderer3D();
  kx::kit::setRenderer3D(&gl);
  gl.setView({Sichtfenster[0], Sichtfenster[1], Sichtfenster[2], Sichtfenster[3]}, Sichtmassstab());
  GelaendeFlagsNachTiefe = 0;
  ErzeugeTexturHandles();
  LadeLRTexturen(LRKachelSpalte, LRKachelZeile);
  LadeHimmelTexturen();
  LadeSonnenTextur();
  ErzeugeWolkenTexturen();
  OrdnePatchesZu();
  kx::test::DefiniereModelltexturenNeu();
  // As Kestrix_D3D presents it: the 3D frame read back under the page's 2D drawing (key colour).
  const kx::kit::Pixel schluessel = kx::kit::rgb(1, 2, 3);
  const Bilder d3d = ZeichneSzenen([&] {
    kx::kit::clear(*seite, schluessel);
    ZeichneSzeneMitKit();
    kx::kit::Buffer szene(w, h);
    gl.readBack({szene.pixels(), w, h, w});
    kx::kit::fillKeyFrom(*seite, szene, schluessel);
    return *seite;
  });
  Speichere(d3d.staub, "dust_d3d.bmp");
  Speichere(d3d.wasser, "water_d3d.bmp");
  PruefeBilder(d3d, "d3d");
  kx::kit::setRenderer3D(alt);
  Zeitfaktor = zeitfaktor;
  GebeAnzeigeFrei();
}

}  // namespace
