// The demo landscape's generated scenery after the whole start-up: the land-class map placed forest
// and village models, the red cell stayed empty, and a forest edge seen from 500 m above the
// ground shows its trees in their green where they stand, through the software rasteriser (Kestrix_Soft) and the
// kit's OpenGL path (Kestrix_D3D). With KX_FRAME_DIR set the pictures are written there as BMP
// files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "Autogen.h"
#include "Autogen_Zeichnen.h"
#include "Aufwind_Wolken.h"
#include "Bodentexturen.h"
#include "DemoAutogen.h"
#include "DemoInstallation.h"
#include "FakeServices.h"
#include "Gelaende.h"
#include "Himmel.h"
#include "Kit3DGLContext.h"
#include "Kit3DOpenGL.h"
#include "Landschafttools.h"
#include "ObjekteTools.h"
#include "ObjekteTools_Texturen.h"
#include "Pictures.h"
#include "SceneryPictures.h"
#include "SettingsFixture.h"
#include "Transformationen.h"
#include "Variablen.h"
#include "Win_Verwaltung.h"
#include "Win_Verwaltung_Anzeige.h"
#include "Zeichenroutinen.h"
#include "fliegen.h"
#include "fliegen_Bodenkontakt.h"
#include "fliegen_Kamera.h"

namespace {

constexpr float kHoehe = 500.0f, kAbstand = 800.0f;  // eye above the ground and west of the cell, m

// A forest-edge cell of the demo map away from the airfields: its landscape column and row.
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

// The eye 500 m above the ground, 800 m west of the cell centre, looking at it.
void SetzeSzene(float x, float y) {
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
  WendeDunstAn();
}

void Speichere(const kx::kit::Buffer& bild, const char* name) {
  if (const char* ordner = std::getenv("KX_FRAME_DIR")) kx::kit::writeBmp(std::filesystem::path(ordner) / name, bild);
}

// The pixels of the middles of the instance's trees (two crossed quads of eight vertices each,
// after the reference vertices 0 and 1).
std::vector<std::pair<int, int>> Baumpunkte(const AutoGenInstanzTyp& inst, int32_t punkte) {
  std::vector<std::pair<int, int>> p;
  for (int32_t k = 2; k + 7 < punkte; k += 8) {
    const Punkt3D& oben = inst.Punkte[k];
    const Punkt3D& unten = inst.Punkte[k + 2];
    Punkt3D s;
    WeltpunktZuAussensicht((oben.x + unten.x) / 2, (oben.y + unten.y) / 2, (oben.z + unten.z) / 2, s.x, s.y, s.z);
    int px, py;
    if (kx::kit::renderer3D()->projectPoint(kitPunkt(s), px, py)) p.emplace_back(px, py);
  }
  return p;
}

// How many of the points show a tree's green where the picture without generated scenery differs,
// within two pixels.
int Gruen(const kx::kit::Buffer& mit, const kx::kit::Buffer& ohne, const std::vector<std::pair<int, int>>& punkte) {
  int n = 0;
  for (auto [x, y] : punkte) n += kx::test::farbpixel(mit, ohne, x, y, 2, 2, kx::test::gruen) > 0;
  return n;
}

// How many of the points show something else than the picture without generated scenery, within
// two pixels.
int Getroffen(const kx::kit::Buffer& mit, const kx::kit::Buffer& ohne, const std::vector<std::pair<int, int>>& punkte) {
  int n = 0;
  for (auto [x, y] : punkte) {
    bool anders = false;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        const int px = x + dx, py = y + dy;
        if (px >= 0 && py >= 0 && px < mit.width() && py < mit.height())
          anders = anders || mit.at(px, py) != ohne.at(px, py);
      }
    n += anders;
  }
  return n;
}

TEST(AutogenBildGuiTest, ForestEdgeFrom500mInSoftAndD3D) {
  kxtest::TempInstallation inst;
  std::string fehler;
  ASSERT_TRUE(kx::demo::generateDemoInstallation(inst.root(), kx::demo::demoAirStartSettings(), fehler)) << fehler;
  kxtest::FakeServices fake;
  SetzeVariablenZurueck();
  FormCreate();

  // The start-up read the demo's models and classes and placed forests and villages.
  ASSERT_EQ(AnzahlAutoGenModelle, 15);
  ASSERT_EQ(AnzahlAutoGenKlassen, 3);
  ASSERT_GE(Ortsboden1Modell, 0);
  EXPECT_GT(ObjektModelle[FabrikbodenModell].AnzahlFlaechen, 0);
  int wald = 0, dorf = 0, fabrik = 0;
  for (int c = 0; c < 256; ++c)
    for (int r = 0; r < 256; ++r) {
      const int32_t m = AutoGenZellen[c][r].Modell;
      wald += m >= 0 && m < 10;
      dorf += m == 10 || m == 11;
      fabrik += m == 12;
    }
  EXPECT_GT(wald, 1000);
  EXPECT_GT(dorf, 50);
  EXPECT_GT(fabrik, 10);
  int rc, rr;
  kx::demo::demoRedCell(rc, rr);
  EXPECT_EQ(AutoGenZellen[rc][rr].Modell, -1);
  EXPECT_EQ(AutoGenKlassenkarte[rc][rr], kFuellklasse);

  int32_t c, r;
  ASSERT_TRUE(FindeWaldrand(c, r));
  const float x = static_cast<float>(Landschaftsgrenzen.xmin + (c + 0.5) * kZellbreite);
  const float y = static_cast<float>(Landschaftsgrenzen.ymin + (r + 0.5) * kZellhoehe);
  FlugzeugModellTyp& glider = FlugzeugModelle[0];
  glider.AnzahlFlaechen = 0;  // only the scenery
  kx::kit::Buffer* seite = kx::kit::bufferByHandle(Bildschirmpuffer);
  ASSERT_NE(seite, nullptr);
  const float reichweite = AutoGenDichte1;
  auto zeichne = [&](bool mitScenery) {
    AutoGenDichte1 = mitScenery ? reichweite : 0.0f;
    SetzeSzene(x, y);
    ZeichneSzeneMitKit();
    AutoGenDichte1 = reichweite;
    return *seite;
  };

  const kx::kit::Buffer soft = zeichne(true);
  const AutoGenZelleTyp& zelle = AutoGenZellen[c][r];
  ASSERT_EQ(zelle.Belegt, 1);
  const int32_t punkte = AutoGenModelle[zelle.Modell].AnzahlPunkte;
  const std::vector<std::pair<int, int>> baeume = Baumpunkte(AutoGenInstanzen[zelle.Instanz], punkte);
  ASSERT_GE(baeume.size(), 4u);
  const kx::kit::Buffer softOhne = zeichne(false);
  Speichere(soft, "autogen_soft.bmp");
  EXPECT_EQ(Getroffen(soft, softOhne, baeume), static_cast<int>(baeume.size()));
  EXPECT_EQ(Gruen(soft, softOhne, baeume), static_cast<int>(baeume.size()));

  // The same frame through the kit's OpenGL path; the textures are defined there anew.
  const int w = seite->width(), h = seite->height();
  kx::kit::test::GLContext context(w, h);
  ASSERT_TRUE(context.ok()) << context.error();
  kx::kit::OpenGLRenderer3D gl(&kx::kit::test::GLContext::load, w, h);
  ASSERT_TRUE(gl.ok());
  kx::kit::Renderer3D* alt = kx::kit::renderer3D();
  kx::kit::setRenderer3D(&gl);
  kx::test::BereiteKitRendererVor(gl);
  kx::test::DefiniereModelltexturenNeu();
  zeichne(true);
  kx::kit::Buffer d3d(w, h);
  gl.readBack({d3d.pixels(), w, h, w});
  zeichne(false);
  kx::kit::Buffer d3dOhne(w, h);
  gl.readBack({d3dOhne.pixels(), w, h, w});
  Speichere(d3d, "autogen_d3d.bmp");
  EXPECT_EQ(Getroffen(d3d, d3dOhne, baeume), static_cast<int>(baeume.size()));
  EXPECT_EQ(Gruen(d3d, d3dOhne, baeume), static_cast<int>(baeume.size()));
  kx::kit::setRenderer3D(alt);
  GebeAnzeigeFrei();
}

}  // namespace
