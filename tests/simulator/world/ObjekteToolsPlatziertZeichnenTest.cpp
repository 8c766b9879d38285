// The kit builds' drawing of placed objects and landing areas against a recording kit: the view
// test, the instance on the first draw, the thinning of distant faces, the windsock's frames and
// the landing-area model laid on the terrain.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Tasten_Optionen.h"
#include "Gelaende.h"
#include "Kit3D.h"
#include "Landeflaechen.h"
#include "Landschafttools.h"
#include "ObjekteTools_Platziert.h"
#include "ObjekteTools_Texturen.h"
#include "Transformationen.h"
#include "Variablen.h"

namespace {

using kx::kit::Point3;

// Logs the render states ("S12") and the reds of the flat polygons drawn ("P<red>").
class RecordingRenderer : public kx::kit::Renderer3D {
 public:
  void setDepthRange(double, double) override {}
  void setRenderState(int32_t flags) override { log.push_back("S" + std::to_string(flags)); }
  void setColourRGB(int red, int, int) override { colour = red; }
  void drawPolygon(const Point3* p, int n) override {
    log.push_back("P" + std::to_string(colour));
    polygons.emplace_back(p, p + n);
  }
  void drawTexturedPolygon(const kx::kit::TexPoint3*, int) override { log.push_back("T"); }
  void drawLine(const Point3&, const Point3&) override { log.push_back("L" + std::to_string(colour)); }
  kx::kit::TextureHandle createTexture(const uint32_t*, int, int, std::optional<uint32_t>) override { return 1; }
  void selectTexture(kx::kit::TextureHandle) override {}
  void releaseTexture(kx::kit::TextureHandle) override {}
  void releaseAllTextures() override {}
  void clearDepth() override {}

  std::vector<int> flatReds() const {
    std::vector<int> r;
    for (const std::string& s : log)
      if (s[0] == 'P') r.push_back(std::stoi(s.substr(1)));
    return r;
  }
  void clear() {
    log.clear();
    polygons.clear();
  }
  std::vector<std::string> log;
  std::vector<std::vector<Point3>> polygons;
  int colour = 0;
};

// Model 0: `n` flat faces over one triangle, face k in red 10 + k with part type `teil(k)`.
template <class F>
void SetzeModell(int n, F teil) {
  ObjektModellTyp& m = ObjektModelle[0];
  m.AnzahlPunkte = 3;
  m.Punkte[0] = {1, -1, 0};
  m.Punkte[1] = {1, 1, 0};
  m.Punkte[2] = {-1, 0, -1};
  m.AnzahlFlaechen = static_cast<uint16_t>(n);
  for (int k = 0; k < n; ++k) {
    ModellFlaecheTyp& f = m.Flaechen[k];
    f = ModellFlaecheTyp{};
    f.Punktzahl = 3;
    f.Punkte[0] = 0;
    f.Punkte[1] = 1;
    f.Punkte[2] = 2;
    f.Rot = static_cast<uint8_t>(10 + k);
    f.Teiltyp = teil(k);
  }
}

class PlatziertZeichnen : public ::testing::Test {
 protected:
  void SetUp() override {
    SetzeVariablenZurueck();
    SetzeOptionstastenZurueck();
    SetzeTransformationenZurueck();
    SetzeLandschafttoolsZurueck();
    SetzeObjektModelleZurueck();
    SetzeTexturCacheZurueck();
    SetzePlatzierteObjekteZurueck();
    SetzeLandschaftsgrenzen(0, 57000, 0, 59000);
    // Rising 1 m per grid column eastwards.
    for (int i = 0; i < kHoehengitterSpalten; ++i)
      std::fill(std::begin(Hoehengitter[i]), std::end(Hoehengitter[i]), -static_cast<float>(i));
    kx::kit::setRenderer3D(&kit);
    AugeX = AugeY = 10000;
    AugeZ = -500;  // looking east: x is the depth
    Cockpitansicht = 0;
    Sichtkegelfaktor = 1.0f;
    Framerate = 25.0f;
    DunstNah = 5500;
    AnzahlObjektModelle = 1;
    SetzeModell(1, [](int) { return 0; });
  }
  void TearDown() override { kx::kit::setRenderer3D(nullptr); }

  // Object `o` of model 0 at (x, y) from the eye, 100 m up.
  void Objekt(int32_t o, float x, float y, float sicht = 7000) {
    PlatziertesObjektTyp& p = PlatzierteObjekte[o];
    p = PlatziertesObjektTyp{};
    p.X = AugeX + x;
    p.Y = AugeY + y;
    p.Z = -400;
    p.Modell = 0;
    p.Sichtweite = sicht;
    p.Modellname = "Mast.DDD";
    p.Namenspraefix1 = "M";
    p.Namenspraefix5 = "Mast.";
    AnzahlPlatzierteObjekte = std::max(AnzahlPlatzierteObjekte, o + 1);
  }
  RecordingRenderer kit;
};

TEST_F(PlatziertZeichnen, ViewTestAndTheInstanceTakenOnTheFirstDraw) {
  struct Fall {
    float x, y, abstand;
    bool gezeichnet;
  } faelle[] = {
      {-350, 0, 350, false},     // 350 m behind
      {-200, 0, 200, true},      // 200 m behind, nearer than 1000 m
      {700, 750, 990, true},     // outside the view cone, nearer than 1000 m
      {1200, 1500, 1920, false}, // outside the view cone from 1000 m
      {2000, 500, 2060, true},
  };
  int32_t o = 0;
  for (const Fall& f : faelle) {
    Objekt(o, f.x, f.y);
    kit.clear();
    ZeichnePlatziertesObjekt(o, f.abstand, 7000);
    EXPECT_EQ(!kit.flatReds().empty(), f.gezeichnet) << f.x << " " << f.y;
    EXPECT_EQ(PlatzierteObjekte[o].HatInstanz, f.gezeichnet ? 1 : 0) << f.x << " " << f.y;
    ++o;
  }
  // Every slot taken: not drawn this frame, drawn once a slot is free.
  for (ObjektInstanzTyp& i : ObjektInstanzen) i.Zustand = 0;
  Objekt(o, 100, 0);
  kit.clear();
  ZeichnePlatziertesObjekt(o, 100, 7000);
  EXPECT_TRUE(kit.flatReds().empty());
  ObjektInstanzen[7].Zustand = -1;
  ZeichnePlatziertesObjekt(o, 100, 7000);
  EXPECT_EQ(kit.flatReds(), std::vector<int>{10});
  EXPECT_EQ(PlatzierteObjekte[o].Instanzslot, 7);
}

TEST_F(PlatziertZeichnen, DistantFacesThinnedWithTheSettingAndNoneBeyondTheHaze) {
  SetzeModell(8, [](int k) { return k == 7 ? 10 : 0; });
  Objekt(0, 3000, 0);
  struct Fall {
    uint8_t reduziert;
    float abstand;
    std::vector<int> gezeichnet;
  } faelle[] = {
      {0, 3000, {10, 11, 12, 13, 14, 15, 16, 17}},
      {1, 2400, {10, 11, 12, 13, 14, 15, 16, 17}},
      {1, 2500, {11, 12, 14, 15, 17}},  // every third face from 0.35 v
      {1, 2900, {11, 12, 14, 15}},      // type 10 from 0.4 v
      {1, 5000, {11, 15}},              // and every even face from 0.7 v
      {0, 6499, {10, 11, 12, 13, 14, 15, 16, 17}},
      {0, 6500, {}},                    // DunstNah + 1000
  };
  for (const Fall& f : faelle) {
    ObjekteReduziert = f.reduziert;
    kit.clear();
    ZeichnePlatziertesObjekt(0, f.abstand, 7000);
    EXPECT_EQ(kit.flatReds(), f.gezeichnet) << int(f.reduziert) << " " << f.abstand;
    EXPECT_EQ(kit.log.back(), "S0");
  }
}

TEST_F(PlatziertZeichnen, WindsockHangsInFrameOneWithoutWindAndTurnsItsFramesWithWind) {
  SetzeModell(4, [](int k) { return k < 3 ? -(k + 1) : 0; });
  ObjektModelle[0].Animationsart = -3;
  ObjektModelle[0].Animationsbilder = 3;
  ObjektModelle[0].Animationsdauer = 3000;  // 25 calls per frame at 25 frames/s
  Objekt(0, 100, 0);
  WindVorhanden = 0;
  for (int32_t aufruf : {1, 40, 80}) {
    Aufrufzaehler = aufruf;
    kit.clear();
    ZeichnePlatziertesObjekt(0, 100, 7000);
    EXPECT_EQ(kit.flatReds(), (std::vector<int>{10, 13})) << aufruf;
  }
  WindVorhanden = 1;
  std::vector<int> bilder;
  for (int32_t aufruf = 81; aufruf < 200; aufruf += 13) {
    Aufrufzaehler = aufruf;
    kit.clear();
    ZeichnePlatziertesObjekt(0, 100, 7000);
    const std::vector<int> r = kit.flatReds();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[1], 13);
    bilder.push_back(r[0]);
  }
  // Every frame shows in turn.
  for (int rot : {10, 11, 12}) EXPECT_NE(std::find(bilder.begin(), bilder.end(), rot), bilder.end()) << rot;
}

TEST_F(PlatziertZeichnen, LandingAreaModelLiesOnTheTerrainAtEveryVertex) {
  ObjektModellTyp& m = ObjektModelle[0];
  m.AnzahlPunkte = 4;
  m.Punkte[0] = {-100, -20, -0.1f};
  m.Punkte[1] = {100, -20, -0.1f};
  m.Punkte[2] = {100, 20, -0.1f};
  m.Punkte[3] = {-100, 20, -0.1f};
  m.AnzahlFlaechen = 2;
  m.Flaechen[1] = m.Flaechen[0];
  m.Flaechen[1].Punktzahl = 2;  // a line
  m.Flaechen[0].Punkte[2] = 3;
  LandeflaecheTyp& l = Landeflaechen[5];
  l.X = AugeX + 400;
  l.Y = AugeY;
  l.Z = GelaendeHoehe(l.X, l.Y);
  l.Modell = 0;
  kit.clear();
  ZeichneLandeflaeche(5);
  EXPECT_EQ(kit.log, (std::vector<std::string>{"S12", "P10", "S14", "L10", "S0"}));
  ASSERT_EQ(kit.polygons.size(), 1u);
  for (int i = 0; i < 3; ++i) {
    const int v = i < 2 ? i : 3;
    const float x = l.X + m.Punkte[v].x, y = l.Y + m.Punkte[v].y;
    // The kit point (right, up, depth) of the world point.
    EXPECT_NEAR(kit.polygons[0][i].y, -(GelaendeHoehe(x, y) - 0.1f - AugeZ), 1e-2) << i;
    EXPECT_NEAR(kit.polygons[0][i].z, x - AugeX, 1e-2) << i;
  }
  EXPECT_GT(std::fabs(kit.polygons[0][0].y - kit.polygons[0][1].y), 0.5);

  // Its centre 80 m behind the eye: nothing.
  l.X = AugeX - 80;
  kit.clear();
  ZeichneLandeflaeche(5);
  EXPECT_TRUE(kit.log.empty());
}

}  // namespace
