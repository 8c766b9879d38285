// Drawing the generated scenery against a recording kit: when a village model becomes its ground
// patch and which one, the range with height, face thinning, the instances (cap, placement,
// freeing, far unloading) and what one near cell draws.
#include "Autogen_Zeichnen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Gelaende.h"
#include "Kit3D.h"
#include "Landschafttools.h"
#include "ObjekteTools_Texturen.h"
#include "Tasten_Optionen.h"
#include "Transformationen.h"
#include "Variablen.h"
#include "fliegen.h"
#include "fliegen_Bodenkontakt.h"

namespace {

using kx::kit::Point3;
using kx::kit::TexPoint3;

// Logs "S<state>", "M<texture mode>", "P<red>" (flat polygon in the colour's red), "T" textured.
class RecordingRenderer : public kx::kit::Renderer3D {
 public:
  void setDepthRange(double, double) override {}
  void setRenderState(int32_t flags) override { log.push_back("S" + std::to_string(flags)); }
  void setTextureMode(int32_t mode) override { log.push_back("M" + std::to_string(mode)); }
  void setColourRGB(int red, int, int) override { colour = red; }
  void drawPolygon(const Point3*, int) override { log.push_back("P" + std::to_string(colour)); }
  void drawTexturedPolygon(const TexPoint3*, int) override { log.push_back("T"); }
  void drawLine(const Point3&, const Point3&) override { log.push_back("L"); }
  kx::kit::TextureHandle createTexture(const uint32_t*, int, int, std::optional<uint32_t>) override { return 1; }
  void selectTexture(kx::kit::TextureHandle) override {}
  void releaseTexture(kx::kit::TextureHandle) override {}
  void releaseAllTextures() override {}
  void clearDepth() override {}
  std::vector<int> reds() const {
    std::vector<int> r;
    for (const std::string& s : log)
      if (s[0] == 'P') r.push_back(std::stoi(s.substr(1)));
    return r;
  }
  std::vector<std::string> log;
  int colour = 0;
};

// Faces over vertices 0..2 with the given reds and part types.
template <class M>
void SetzeFlaechen(M& m, std::vector<std::pair<int, int32_t>> flaechen) {
  m.AnzahlPunkte = 3;
  m.Punkte[0] = {2, 0, 0};
  m.Punkte[1] = {0, 3, 0};
  m.Punkte[2] = {0, 0, -4};
  m.AnzahlFlaechen = 0;
  for (auto [rot, teil] : flaechen) {
    ModellFlaecheTyp& f = m.Flaechen[m.AnzahlFlaechen++];
    f.Punktzahl = 3;
    f.Punkte[0] = 0;
    f.Punkte[1] = 1;
    f.Punkte[2] = 2;
    f.Rot = static_cast<uint8_t>(rot);
    f.Teiltyp = teil;
  }
}

class AutogenZeichnenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetzeVariablenZurueck();
    SetzeObjektModelleZurueck();
    SetzeTexturCacheZurueck();
    SetzeAutoGenZurueck();
    SetzeAutoGenZeichnenZurueck();
    SetzeOptionstastenZurueck();
    SetzeOptionstastenZurueck();
    SetzeLandschafttoolsZurueck();
    SetzeLandschaftsgrenzen(0.0f, 20000.0f, 0.0f, 20000.0f);
    kx::kit::setRenderer3D(&r_);
    AnzahlAutoGenModelle = 10;
    for (int k : {6, 7}) {
      AutoGenModellTyp& m = AutoGenModelle[k];
      m.Dateiname = "B_Haus.DDD";
      m.Namenspraefix1 = "B";
      m.Namenspraefix5 = "B_Hau";
      SetzeFlaechen(m, {{10, 0}, {11, 0}, {12, 0}});
    }
    AutoGenModelle[8].Namenspraefix1 = "B";
    AutoGenModelle[8].Namenspraefix5 = "B_Fab";
    SetzeFlaechen(AutoGenModelle[3], {{30, 0}, {31, 0}, {32, 0}, {33, 0}, {34, 10}});
    AutoGenModelle[3].Namenspraefix1 = "T";
    AnzahlObjektModelle = 3;
    Ortsboden1Modell = 0;
    Ortsboden2Modell = 1;
    FabrikbodenModell = 2;
    for (int k = 0; k < 3; ++k) SetzeFlaechen(ObjektModelle[k], {{200 + k, 0}});
    AutoGenDichte1 = 6000.0f;
    AutoGenSichtweiteHalb = 3000.0f;
    DunstNah = 5500.0f;
    Ortschaftendichte = 4;
    Framerate = 50.0f;
    // Near cell (0, 0) is landscape cell (5, 6), 100 m deep straight ahead.
    Nahzellen[0][0].Spalte = 5;
    Nahzellen[0][0].Zeile = 6;
    Nahsicht[0][0][0] = Nahsicht[1][1][0] = 100.0f;
    Nahsicht[0][0][1] = Nahsicht[1][1][1] = 0.0f;
    Nahgitter[0][0][0] = Nahgitter[1][0][0] = 1000.0f;
    Nahgitter[0][1][0] = 1000.0f + static_cast<float>(kZellbreite);
    Nahgitter[0][0][1] = Nahgitter[0][1][1] = 2000.0f;
    Nahgitter[1][0][1] = 2000.0f + static_cast<float>(kZellhoehe);
    AugeX = 1100.0f;
    AugeY = 1900.0f;
    AugeZ = -500.0f;
    HoeheUeberGrund = -500.0f;
    Drehmatrizen();
  }
  void TearDown() override { kx::kit::setRenderer3D(nullptr); }

  // Draws near cell (0, 0) holding model `m` at distance d.
  std::vector<int> Zeichne(int32_t m, float d) {
    AutoGenZellen[5][6].Modell = m;
    Nahzellen[0][0].Abstand = d;
    r_.log.clear();
    ZeichneAutoGenZelle(0, 0);
    return r_.reds();
  }
  RecordingRenderer r_;
};

TEST(AutogenRegeln, VillageModelsBecomeGroundPatches) {
  AutoGenModellTyp haus;
  haus.Namenspraefix1 = "B";
  AutoGenModellTyp baum;
  baum.Namenspraefix1 = "T";
  struct Fall {
    const AutoGenModellTyp* m;
    int32_t stufe;
    float d;
    int32_t dichte;
    bool reduziert, patch;
  };
  const Fall faelle[] = {
      {&haus, 0, 300, 0, false, true},      // level 0: every village a patch
      {&haus, 3, 6500, 0, false, true},
      {&haus, 0, 300, 4, false, false},     // level 4: objects up to 6000 m
      {&haus, 3, 6000, 4, true, false},
      {&haus, 3, 6001, 4, false, false},    // and beyond, unless distant objects are reduced
      {&haus, 0, 6001, 4, true, true},
      {&haus, 2, 300, 2, false, true},      // a village level at or above the density
      {&haus, 1, 300, 2, false, false},
      {&haus, 1, 6001, 2, true, true},
      {&baum, 3, 300, 0, true, false},      // only "B" models
  };
  for (const Fall& f : faelle) {
    AutoGenModellTyp m = *f.m;
    m.Ortschaftsstufe = f.stufe;
    EXPECT_EQ(AlsBodenflaeche(m, f.d, f.dichte, f.reduziert), f.patch)
        << m.Namenspraefix1 << " level " << f.stufe << " at " << f.d << " density " << f.dichte;
  }
}

TEST(AutogenRegeln, RangeWithHeightAndFaceThinning) {
  struct Hoehe {
    float hug, reichweite;
  };
  for (const Hoehe& h : {Hoehe{0, 3000}, Hoehe{-200, 3600}, Hoehe{-500, 4500}, Hoehe{-1000, 6000},
                         Hoehe{-2500, 6000}, Hoehe{50, 3000}})
    EXPECT_FLOAT_EQ(AutoGenReichweite(6000, true, h.hug), h.reichweite) << h.hug;
  EXPECT_FLOAT_EQ(AutoGenReichweite(6000, false, 0), 6000);

  struct Duenn {
    int32_t k;
    float d;
    bool reduziert;
    const char* praefix;
    bool weg;
  };
  const Duenn faelle[] = {
      {0, 5001, true, "T_Wal", true},  {3, 5001, true, "T_Wal", true},   {1, 5001, true, "T_Wal", false},
      {2, 5001, true, "T_Wal", false}, {2, 7001, true, "T_Wal", true},   {1, 7001, true, "T_Wal", false},
      {0, 5000, true, "T_Wal", false}, {0, 9000, false, "T_Wal", false}, {0, 9000, true, "G_4_L", false},
      {0, 9000, true, "G_6_T", false},
  };
  for (const Duenn& f : faelle)
    EXPECT_EQ(FlaecheAusgeduennt(f.k, f.d, f.reduziert, f.praefix), f.weg) << f.k << " at " << f.d;
}

TEST_F(AutogenZeichnenTest, PatchModelsByFactoryNameAndIndexParity) {
  Ortschaftendichte = 0;
  EXPECT_EQ(Zeichne(7, 300), std::vector<int>{200});  // odd: village ground 1
  EXPECT_EQ(r_.log.front(), "M16");
  EXPECT_EQ(r_.log.back(), "S0");
  EXPECT_EQ(Zeichne(6, 300), std::vector<int>{201});  // even: village ground 2
  EXPECT_EQ(Zeichne(8, 300), std::vector<int>{202});  // "B_Fab": factory ground
  EXPECT_EQ(AnzahlAutoGenInstanzen, 0);               // patches keep no instance
  // The minus key's other value shows the houses.
  Ortschaftendichte = 4;
  EXPECT_EQ(Zeichne(7, 300), (std::vector<int>{10, 11, 12}));
  EXPECT_EQ(AnzahlAutoGenInstanzen, 1);
}

TEST_F(AutogenZeichnenTest, CullingRangeAndThinning) {
  EXPECT_EQ(Zeichne(3, 300), (std::vector<int>{30, 31, 32, 33, 34}));
  EXPECT_EQ(r_.log.back(), "S0");
  // Beyond the haze distance + 1000 m nothing, whatever the range.
  AutoGenDichte1 = 20000.0f;
  EXPECT_TRUE(Zeichne(3, 6501).empty());
  EXPECT_EQ(r_.log, std::vector<std::string>{"S0"});
  AutoGenDichte1 = 6000.0f;
  // Eye 500 m above the ground with the range by height: 4500 m.
  SichtweiteMitHoehe = 1;
  EXPECT_FALSE(Zeichne(3, 4400).empty());
  EXPECT_TRUE(Zeichne(3, 4600).empty());
  SichtweiteMitHoehe = 0;
  // The size factor scales the range; type-10 faces go at half of it.
  AutoGenModelle[3].Groessenfaktor = 0.5f;
  EXPECT_TRUE(Zeichne(3, 3100).empty());
  EXPECT_EQ(Zeichne(3, 1600), (std::vector<int>{30, 31, 32, 33}));
  AutoGenModelle[3].Groessenfaktor = 1.0f;
  // Reduced distant objects: beyond 5000 m faces 0 and 3 go (face 4, type 10, beyond half the
  // range), beyond 7000 m (with the haze farther) the even ones too.
  ObjekteReduziert = 1;
  EXPECT_EQ(Zeichne(3, 5100), (std::vector<int>{31, 32}));
  DunstNah = 9000.0f;
  AutoGenDichte1 = 9000.0f;
  AutoGenSichtweiteHalb = 4500.0f;
  EXPECT_EQ(Zeichne(3, 7100), (std::vector<int>{31}));
  // Behind the eye, or beyond 1000 m outside the view cone: nothing.
  ObjekteReduziert = 0;
  Nahsicht[0][0][0] = Nahsicht[1][1][0] = -300.0f;
  EXPECT_TRUE(Zeichne(3, 300).empty());
  Nahsicht[0][0][0] = Nahsicht[1][1][0] = 100.0f;
  Nahsicht[0][0][1] = Nahsicht[1][1][1] = 200.0f;
  Sichtkegelfaktor = 1.0f;
  EXPECT_FALSE(Zeichne(3, 999).empty());
  EXPECT_TRUE(Zeichne(3, 1000).empty());
}

TEST_F(AutogenZeichnenTest, InstancesTakenOnceCappedFreedAndUnloadedWhenFar) {
  AutoGenModellTyp& m = AutoGenModelle[3];
  m.Animationsart = -1;
  m.Animationsbilder = 2;
  m.Animationsdauer = 1000;
  SetzeFlaechen(m, {{40, -1}, {41, -2}, {42, 0}});
  // The first draw takes slot 0 at the cell centre and starts the animation at frame -1.
  AutoGenZellen[5][6].NaechsterAnimationsschritt = 1000;
  Aufrufzaehler = 10;
  EXPECT_EQ(Zeichne(3, 300), (std::vector<int>{40, 42}));
  const AutoGenZelleTyp& z = AutoGenZellen[5][6];
  ASSERT_EQ(z.Instanz, 0);
  EXPECT_EQ(z.Belegt, 1);
  const AutoGenInstanzTyp& inst = AutoGenInstanzen[0];
  EXPECT_EQ(inst.Zustand, 0);
  EXPECT_EQ(inst.Modell, 3);
  EXPECT_NEAR(inst.MitteX, 1000.0f + kZellbreite / 2, 1e-3);
  EXPECT_NEAR(inst.MitteY, 2000.0f + kZellhoehe / 2, 1e-3);
  // The frame advances once its step is due: 1000 ms / 2 frames at 50 frames/s = 25 steps.
  Aufrufzaehler = 1001;
  EXPECT_EQ(Zeichne(3, 300), (std::vector<int>{41, 42}));
  EXPECT_EQ(z.NaechsterAnimationsschritt, 1026);
  EXPECT_EQ(AnzahlAutoGenInstanzen, 1);  // drawn again: the same instance

  // Freeing clears the cell and keeps its animation.
  GibAutoGenObjektFrei(0);
  EXPECT_EQ(z.Instanz, -1);
  EXPECT_EQ(z.Belegt, 0);
  EXPECT_EQ(z.Animationsphase, -2);
  EXPECT_EQ(AnzahlAutoGenInstanzen, 0);
  EXPECT_EQ(inst.Zustand, -1);

  // With 2999 instances in use a cell without one is not drawn.
  AnzahlAutoGenInstanzen = 2999;
  EXPECT_TRUE(Zeichne(3, 300).empty());
  EXPECT_EQ(z.Belegt, 0);
  AutoGenInstanzenGrenze = 4000;  // the OpenGL build's table
  EXPECT_FALSE(Zeichne(3, 300).empty());
  AnzahlAutoGenInstanzen = 1;
  AutoGenInstanzenGrenze = 3000;

  // The unloading frees the instance once the eye is farther than range x size + 500 m.
  AutoGenEntladezeiger = 0;
  AugeX = inst.MitteX + 6400.0f;
  for (int k = 0; k < 3; ++k) EntladeFerneAutoGenObjekte();
  EXPECT_EQ(z.Belegt, 1);
  AugeX = inst.MitteX + 6600.0f;
  for (int k = 0; k < 3000; ++k) EntladeFerneAutoGenObjekte();
  EXPECT_EQ(z.Belegt, 0);
  EXPECT_EQ(AnzahlAutoGenInstanzen, 0);
}

TEST_F(AutogenZeichnenTest, PlacementByKindHeadingAndScale) {
  // A kind-3 model in the wind turns its back to it: the same points as a kind-1 model set to
  // that heading.
  Windstaerke = 5.0f;
  Windrichtung = 1.0f;
  AutoGenModellTyp& wind = AutoGenModelle[3];
  wind.Animationsart = 3;
  wind.SkalierungX = 2.0f;
  AutoGenModellTyp& fest = AutoGenModelle[4];
  fest = wind;
  fest.Animationsart = 1;
  fest.Kurs = (1.0f + 3.141361f) * 57.3f;
  Zeichne(3, 300);
  const Punkt3D a = AutoGenInstanzen[0].Punkte[0];
  GibAutoGenObjektFrei(0);
  Zeichne(4, 300);
  const Punkt3D b = AutoGenInstanzen[0].Punkte[0];
  EXPECT_NEAR(a.x, b.x, 1e-3);
  EXPECT_NEAR(a.y, b.y, 1e-3);
  // Scaled by 2 along x: vertex 0 (2, 0, 0) lies 4 m from the centre.
  EXPECT_NEAR(std::hypot(a.x - AutoGenInstanzen[0].MitteX, a.y - AutoGenInstanzen[0].MitteY), 4.0f, 1e-3);
  // Kinds other than 1, 2 and 3 stand on the ground at the centre like kind 1.
  GibAutoGenObjektFrei(0);
  fest.Animationsart = 4;
  Zeichne(4, 300);
  EXPECT_NEAR(AutoGenInstanzen[0].Punkte[2].z, AutoGenInstanzen[0].BodenZ - 4.0f, 1e-3);
}

}  // namespace
