// The demo's winch airfield after two minutes of its life, seen from beside the runway through the
// software rasteriser (Kestrix_Soft) and the kit's OpenGL path (Kestrix_D3D): the airfield's gliders
// waiting in the queue stand in the picture in their white where their positions project, under
// the sky and on the ground. With KX_FRAME_DIR set
// the pictures are written there as BMP files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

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
#include "Landschafttools.h"
#include "ObjekteTools.h"
#include "ObjekteTools_Texturen.h"
#include "Pictures.h"
#include "SceneryPictures.h"
#include "SettingsFixture.h"
#include "Tasten_Optionen.h"
#include "Transformationen.h"
#include "Variablen.h"
#include "Win_Verwaltung.h"
#include "Win_Verwaltung_Anzeige.h"
#include "fliegen_Bodenkontakt.h"
#include "Zeichenroutinen.h"
#include "moveobjekte.h"
#include "moveobjekte_Flugplatz.h"

namespace {

constexpr int kPlatz = 0;  // the demo's winch airfield

bool Bildpunkt(float x, float y, float z, int& px, int& py) {
  Punkt3D s;
  WeltpunktZuAussensicht(x, y, z, s.x, s.y, s.z);
  return kx::kit::renderer3D()->projectPoint(kitPunkt(s), px, py);
}

void Speichere(const kx::kit::Buffer& bild, const char* name) {
  if (const char* ordner = std::getenv("KX_FRAME_DIR")) kx::kit::writeBmp(std::filesystem::path(ordner) / name, bild);
}

// The gliders standing on the ground in the picture, each where its fuselage projects.
void PruefeBild(const kx::kit::Buffer& mit, const kx::kit::Buffer& ohne, const char* name) {
  const FlugplatzTyp& a = Flugplaetze[kPlatz];
  int gesehen = 0, stehend = 0;
  for (int j = 1; j <= a.Seglerzahl; ++j) {
    const FlugplatzObjektTyp& o = FlugplatzObjekte[kPlatz][j];
    if (!kx::test::SeglerAmBoden(kPlatz, j)) continue;
    int px, py;
    if (!Bildpunkt(o.X, o.Y, o.Z - 0.3f, px, py)) continue;
    if (px < 2 || py < 2 || px >= mit.width() - 2 || py >= mit.height() - 2) continue;
    ++stehend;
    int anders = 0;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) anders += mit.at(px + dx, py + dy) != ohne.at(px + dx, py + dy);
    // In the glider's white, not only something else than the ground.
    if (anders >= 5 && kx::test::farbpixel(mit, ohne, px, py, 6, 6, kx::test::weiss) >= 3) ++gesehen;
  }
  EXPECT_GE(stehend, 1) << name;
  EXPECT_EQ(gesehen, stehend) << name;
  EXPECT_TRUE(kx::test::zeigtHimmelUndBoden(mit, mit.height() / 10)) << name;
}

TEST(FlugplatzBildGuiTest, SoftAndD3DShowTheWinchAirfieldsGliders) {
  kxtest::TempInstallation inst;
  std::string fehler;
  ASSERT_TRUE(kx::demo::generateDemoInstallation(inst.root(), kx::demo::demoAirStartSettings(), fehler)) << fehler;
  kxtest::FakeServices fake;
  SetzeVariablenZurueck();
  FormCreate();
  ASSERT_EQ(Flugplaetze[kPlatz].Startart, 1);
  ASSERT_GE(Flugplaetze[kPlatz].Seglerzahl, 3);
  kx::kit::Buffer* seite = kx::kit::bufferByHandle(Bildschirmpuffer);
  ASSERT_NE(seite, nullptr);
  const int w = seite->width(), h = seite->height();
  FlugzeugModellTyp& eigenes = FlugzeugModelle[0];
  eigenes.AnzahlFlaechen = 0;
  eigenes.AnzahlSchattenpolygone = 0;
  kx::test::SetzeFlugplatzSzene(kPlatz);
  kx::test::LasseFlugplatzLeben(2);
  std::vector<float> weiten;
  auto ohneSegler = [&] {
    for (int j = 1; j <= Flugplaetze[kPlatz].Seglerzahl; ++j) {
      weiten.push_back(FlugplatzObjekte[kPlatz][j].Zeichenweite);
      FlugplatzObjekte[kPlatz][j].Zeichenweite = 0;
    }
    kx::test::SetzeFlugplatzSzene(kPlatz);
    ZeichneSzeneMitKit();
    for (int j = 1; j <= Flugplaetze[kPlatz].Seglerzahl; ++j) FlugplatzObjekte[kPlatz][j].Zeichenweite = weiten[j - 1];
    weiten.clear();
  };
  // Drawing moves them one step more; the two pictures of a build show the same positions.
  const int32_t zeitfaktor = Zeitfaktor;
  Zeitfaktor = 0;
  kx::test::SetzeFlugplatzSzene(kPlatz);
  ZeichneSzeneMitKit();
  const kx::kit::Buffer soft = *seite;
  ohneSegler();
  const kx::kit::Buffer softOhne = *seite;
  Speichere(soft, "airfield_soft.bmp");
  PruefeBild(soft, softOhne, "soft");

  kx::kit::test::GLContext context(w, h);
  ASSERT_TRUE(context.ok()) << context.error();
  kx::kit::OpenGLRenderer3D gl(&kx::kit::test::GLContext::load, w, h);
  ASSERT_TRUE(gl.ok());
  kx::kit::Renderer3D* alt = kx::kit::renderer3D();
  kx::kit::setRenderer3D(&gl);
  kx::test::BereiteKitRendererVor(gl);
  kx::test::DefiniereModelltexturenNeu();
  kx::test::SetzeFlugplatzSzene(kPlatz);
  ZeichneSzeneMitKit();
  kx::kit::Buffer d3d(w, h);
  gl.readBack({d3d.pixels(), w, h, w});
  ohneSegler();
  kx::kit::Buffer d3dOhne(w, h);
  gl.readBack({d3dOhne.pixels(), w, h, w});
  Speichere(d3d, "airfield_d3d.bmp");
  PruefeBild(d3d, d3dOhne, "d3d");
  kx::kit::setRenderer3D(alt);
  Zeitfaktor = zeitfaktor;
  GebeAnzeigeFrei();
}

}  // namespace
