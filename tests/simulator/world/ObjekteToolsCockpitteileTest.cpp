// The parked glider's rest on a wing tip and the cockpit levers' positions.
#include "ObjekteTools_Cockpitteile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "AC.h"
#include "Kit3D.h"
#include "Landschafttools.h"
#include "ObjekteTools.h"
#include "Transformationen.h"
#include "Variablen.h"

namespace {

class FluegelspitzeAuf : public ::testing::Test {
 protected:
  void SetUp() override {
    SetzeVariablenZurueck();
    SetzeTransformationenZurueck();
    SetzeObjektModelleZurueck();
    FlugzeugModellTyp& m = FlugzeugModelle[0];
    m.AnzahlPunkte = 5;
    m.Punkte[0] = {0, 0, 0};
    m.Punkte[1] = {0, 0, 0.5f};      // wheel bottom
    m.Punkte[2] = {-0.2f, 7.5f, -0.4f};  // right tip
    m.Punkte[3] = {-0.2f, -7.5f, -0.4f}; // left tip
    m.Punkte[4] = {0.5f, 0, -0.3f};
    AnzahlFlugzeugModelle = 1;
    SucheFluegelspitzen();
    ASSERT_TRUE(wingTipsKnown());
    FlugzeugX = 5000;
    FlugzeugY = 5000;
    Kurswinkel = Schraeglage = Nickwinkel = 0;  // heading east: the right wing points south (+y)
  }
  // Ground z = -neigung x row: the ground rises southwards (z down) by neigung per grid row.
  void SetzeGelaende(float neigung) {
    for (int i = 0; i < kHoehengitterSpalten; ++i)
      for (int j = 0; j < kHoehengitterZeilen; ++j) Hoehengitter[i][j] = -neigung * j;
  }
  float Spitze(int seite, float& boden) {
    const Punkt3D p = wingTipPoint(seite);
    float x, y, z;
    RumpfpunktInWelt(p.x, p.y, p.z, x, y, z);
    boden = GelaendeHoehe(x, y);
    return z;
  }
};

TEST_F(FluegelspitzeAuf, RollsOntoTheTipOverTheHigherGroundBoundedAt30Degrees) {
  struct Fall {
    float neigung;       // ground rise southwards per grid row, m
    float hoch;          // wheel above the ground at the glider, m
    int seite;           // 0 right, 1 left
    bool aufgesetzt;     // the tip reaches the ground within 30 degrees
  } faelle[] = {{0, 0, 1, true}, {20, 0, 0, true}, {-20, 0, 1, true}, {0, 10, 1, false}};
  for (const Fall& f : faelle) {
    SetzeGelaende(f.neigung);
    FlugzeugZ = GelaendeHoehe(FlugzeugX, FlugzeugY) - 0.5f - f.hoch;
    Schraeglage = 0;
    Drehmatrizen();
    float boden;
    Spitze(f.seite, boden);  // the ground below the tip before the roll
    const float lage = LegeFluegelspitzeAuf();
    EXPECT_EQ(lage, Schraeglage);
    EXPECT_EQ(lage > 0, f.seite == 0) << f.neigung;  // positive roll: right wing down
    float jetzt;
    const float z = Spitze(f.seite, jetzt);
    if (f.aufgesetzt) {
      EXPECT_GE(z, boden - 0.1f) << f.neigung;
      EXPECT_LT(z, boden - 0.1f + 7.5f * 0.2f / 57.3f + 1e-3f) << f.neigung;
    } else {
      EXPECT_NEAR(std::fabs(lage), 30.0f / 57.3f, 0.2f / 57.3f + 1e-5f);
      EXPECT_LT(z, boden - 0.1f);
    }
  }
  // A model without tips stands as it is.
  FlugzeugModelle[0].Fluegelspitzen[0] = FlugzeugModelle[0].Fluegelspitzen[1] = -1;
  Schraeglage = 0.05f;
  EXPECT_EQ(LegeFluegelspitzeAuf(), 0.05f);
}

// Records the depth (body x for an unturned eye) of every drawn polygon's first point.
class Tiefen : public kx::kit::Renderer3D {
 public:
  void setDepthRange(double, double) override {}
  void setRenderState(int32_t) override {}
  void setColourRGB(int red, int, int) override { rot = red; }
  void drawPolygon(const kx::kit::Point3* p, int) override { tiefen.push_back({rot, p[0].z}); }
  void drawTexturedPolygon(const kx::kit::TexPoint3*, int) override {}
  void drawLine(const kx::kit::Point3&, const kx::kit::Point3&) override {}
  kx::kit::TextureHandle createTexture(const uint32_t*, int, int, std::optional<uint32_t>) override { return 1; }
  void selectTexture(kx::kit::TextureHandle) override {}
  void releaseTexture(kx::kit::TextureHandle) override {}
  void releaseAllTextures() override {}
  void clearDepth() override {}
  struct Eintrag {
    int rot;
    double tiefe;
  };
  std::vector<Eintrag> tiefen;
  int rot = 0;
};

TEST(CockpitTeile, LeversSlideWithAirbrakesAndFlaps) {
  SetzeVariablenZurueck();
  SetzeTransformationenZurueck();
  SetzeObjektModelleZurueck();
  SetzeCockpitteileZurueck();
  Cockpitdaten = CockpitdatenTyp{};
  Drehmatrizen();
  // Two one-face parts: the airbrake lever (red 1) and the flap lever (red 2).
  for (int k : {0, 1}) {
    ObjektModellTyp& m = ObjektModelle[k];
    m.AnzahlPunkte = 3;
    m.Punkte[0] = {0, 0, 0};
    m.Punkte[1] = {0, 0.1f, 0};
    m.Punkte[2] = {0, 0, 0.1f};
    m.AnzahlFlaechen = 1;
    m.Flaechen[0].Punktzahl = 3;
    m.Flaechen[0].Punkte[0] = 0;
    m.Flaechen[0].Punkte[1] = 1;
    m.Flaechen[0].Punkte[2] = 2;
    m.Flaechen[0].Rot = static_cast<uint8_t>(k + 1);
  }
  AnzahlObjektModelle = 2;
  BremsklappenhebelModell = 0;
  WoelbklappenhebelModell = 1;
  Cockpitdaten.BremsklappenHebel[0] = 0.2f;  // travel K
  Cockpitdaten.BremsklappenHebel[1] = 2.0f;  // scale S
  Cockpitdaten.WoelbklappenHebel[0] = 0.1f;
  Cockpitdaten.WoelbklappenHebel[1] = 1.0f;
  Cockpitdaten.Bremsklappenkasten.Position = {1.0f, 0, 0};
  Cockpitdaten.Woelbklappenkasten.Position = {1.0f, 0, 0};
  BremsklappenMax = 0.8f;
  Tiefen kit;
  kx::kit::setRenderer3D(&kit);
  // Depth of lever `rot` for the settings, relative to the box.
  auto tiefe = [&](float bremsklappen, int32_t stellung, int32_t zahl, int32_t flaps, int rot) {
    Bremsklappen = bremsklappen;
    Klappenstellung = stellung;
    Klappenzahl = zahl;
    Cockpitdaten.Schalter[12] = flaps;
    kit.tiefen.clear();
    ZeichneCockpitTeile();
    for (const auto& e : kit.tiefen)
      if (e.rot == rot) return e.tiefe - 1.0;
    return -99.0;
  };
  const double eye = -Cockpitauge.x;  // the cockpit view's depth is counted from the eye
  struct Fall {
    float bremsklappen;
    int32_t stellung, zahl, flaps, rot;
    double erwartet;  // x' of the lever's vertex 0, m
  } faelle[] = {
      {0.0f, 1, 1, 0, 1, 0.1 * 2},    // closed: +K/2, scaled by S
      {0.8f, 1, 1, 0, 1, -0.1 * 2},   // fully out: -K/2
      {0.4f, 1, 1, 0, 1, 0.0},
      {0.0f, 1, 3, 1, 2, 0.05},       // flap lever per setting
      {0.0f, 2, 3, 1, 2, 0.0},
      {0.0f, 3, 3, 1, 2, -0.05},
      {0.0f, 1, 1, 1, 2, 0.05},       // a single flap setting: no division by zero
      {0.0f, 3, 3, 0, 2, -99.0 - eye},  // no flaps: no flap lever
  };
  for (const Fall& f : faelle) {
    EXPECT_NEAR(tiefe(f.bremsklappen, f.stellung, f.zahl, f.flaps, f.rot), f.erwartet + eye, 1e-5)
        << f.bremsklappen << " " << f.stellung << "/" << f.zahl << " flaps " << f.flaps;
  }
  kx::kit::setRenderer3D(nullptr);
}

}  // namespace
