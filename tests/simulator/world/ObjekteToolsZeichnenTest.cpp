// The model renderer against a recording kit: which faces it draws, in which passes and render
// states, the animation frames, the view-cone test, the shadow's place and the wing flex.
#include "ObjekteTools_Zeichnen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AC.h"
#include "Himmel.h"
#include "Kit3D.h"
#include "Landschafttools.h"
#include "ObjekteTools_Texturen.h"
#include "Transformationen.h"
#include "Variablen.h"
#include "Gelaende.h"
#include "fliegen.h"
#include "fliegen_Bodenkontakt.h"

namespace {

using kx::kit::Point3;
using kx::kit::TexPoint3;

// Logs every call as a short word: "S13" render state, "P<red>" flat polygon in the colour's red,
// "T<handle>" textured polygon with the selected texture, "L<red>" line.
class RecordingRenderer : public kx::kit::Renderer3D {
 public:
  void setDepthRange(double, double) override {}
  void setRenderState(int32_t flags) override { log.push_back("S" + std::to_string(flags)); }
  void setColourRGB(int red, int, int) override { colour = red; }
  void drawPolygon(const Point3* p, int n) override {
    log.push_back("P" + std::to_string(colour));
    polygons.emplace_back(p, p + n);
  }
  void drawTexturedPolygon(const TexPoint3*, int) override { log.push_back("T" + std::to_string(selected)); }
  void drawLine(const Point3&, const Point3&) override { log.push_back("L" + std::to_string(colour)); }
  kx::kit::TextureHandle createTexture(const uint32_t*, int, int, std::optional<uint32_t>) override { return 1; }
  void selectTexture(kx::kit::TextureHandle h) override { selected = h; }
  void releaseTexture(kx::kit::TextureHandle) override {}
  void releaseAllTextures() override {}
  void clearDepth() override {}

  // The reds of the flat polygons drawn, in order.
  std::vector<int> flatReds() const {
    std::vector<int> r;
    for (const std::string& s : log)
      if (s[0] == 'P') r.push_back(std::stoi(s.substr(1)));
    return r;
  }
  std::vector<std::string> log;
  std::vector<std::vector<Point3>> polygons;
  int colour = 0;
  kx::kit::TextureHandle selected = 0;
};

// A face over vertices 0..2, coloured by `red`, of part type `teil`.
ModellFlaecheTyp Flaeche(int red, int32_t teil, float sichtbarkeit = 1.0f, uint16_t textur = 0) {
  ModellFlaecheTyp f;
  f.Punktzahl = 3;
  f.Punkte[0] = 0;
  f.Punkte[1] = 1;
  f.Punkte[2] = 2;
  f.Texturnummer = textur;
  f.Sichtbarkeit = sichtbarkeit;
  f.Rot = static_cast<uint8_t>(red);
  f.Teiltyp = teil;
  return f;
}

template <class M>
void SetzeDreieck(M& m, std::initializer_list<ModellFlaecheTyp> flaechen) {
  m.AnzahlPunkte = 3;
  m.Punkte[0] = {1, -1, 0};
  m.Punkte[1] = {1, 1, 0};
  m.Punkte[2] = {-1, 0, -1};
  m.AnzahlFlaechen = 0;
  for (const ModellFlaecheTyp& f : flaechen) m.Flaechen[m.AnzahlFlaechen++] = f;
}

class ModellRenderer : public ::testing::Test {
 protected:
  void SetUp() override {
    SetzeVariablenZurueck();
    SetzeTransformationenZurueck();
    SetzeObjektModelleZurueck();
    SetzeTexturCacheZurueck();
    for (auto& spalte : Hoehengitter) std::fill(std::begin(spalte), std::end(spalte), 0.0f);  // flat at z 0
    kx::kit::setRenderer3D(&kit);
    AugeX = AugeY = 0;
    AugeZ = -100;  // 100 m up, looking east (x is the depth)
    Cockpitansicht = 0;
    Kartenseite = 0;
    Sichtkegelfaktor = 1.0f;
    Framerate = 25.0f;
    Schattenrichtung[0] = Schattenrichtung[1] = 0.0f;
    AnzahlObjektModelle = 3;
    AnzahlFlugzeugModelle = 3;
  }
  void TearDown() override { kx::kit::setRenderer3D(nullptr); }
  RecordingRenderer kit;
};

TEST_F(ModellRenderer, OwnGliderFacesFollowTheAircraftState) {
  FlugzeugModellTyp& m = FlugzeugModelle[0];
  SetzeDreieck(m, {Flaeche(2, 2), Flaeche(3, 3), Flaeche(4, 4), Flaeche(7, 7), Flaeche(99, 0, 0.99f),
                   Flaeche(100, 0, 1.0f)});
  FlugzeugX = 50;
  FlugzeugZ = -100;
  HoeheUeberGrund = -100;  // no shadow
  struct Fall {
    uint8_t einziehfahrwerk, ausgefahren, bruch;
    int32_t copilot;
    uint8_t motor;
    std::vector<int> gezeichnet;
  } faelle[] = {
      {1, 0, 0, 0, 0, {3, 100}},           // gear in, no second seat, engine off
      {1, 1, 1, 1, 1, {2, 4, 7, 100}},     // gear out, broken structure hidden, all the rest on
      {0, 0, 0, 1, 0, {2, 3, 4, 100}},     // a fixed gear is always drawn
  };
  for (const Fall& f : faelle) {
    Einziehfahrwerk = f.einziehfahrwerk;
    FahrwerkAusgefahren = f.ausgefahren;
    Strukturbruch = f.bruch;
    Copilot = f.copilot;
    MotorLaeuft = f.motor;
    kit.log.clear();
    ZeichneEigenesFlugzeug();
    EXPECT_EQ(kit.flatReds(), f.gezeichnet) << int(f.einziehfahrwerk) << int(f.ausgefahren) << int(f.bruch)
                                            << f.copilot << int(f.motor);
  }
}

TEST_F(ModellRenderer, GearFacesOfOtherModelsOnlyNearTheGroundWithShadows) {
  ObjektModellTyp& m = ObjektModelle[0];
  SetzeDreieck(m, {Flaeche(2, 2), Flaeche(5, 0)});
  struct Fall {
    int32_t schatten;
    float z;  // ground at 0: the height value
    std::vector<int> gezeichnet;
  } faelle[] = {{1, -74, {60, 2, 5}}, {1, -76, {60, 5}}, {1, -99, {60, 5}}, {0, -10, {5}}, {1, -100, {5}}};
  for (const Fall& f : faelle) {
    m.AnzahlSchattenpolygone = f.schatten;
    m.Schattenpolygone[0] = {3, {0, 1, 2}};
    kit.log.clear();
    ZeichneModell(nullptr, 0, false, 50, 0, f.z, 0, 0, 0, 50, 350);
    // The shadow is the grey polygon (red 60) drawn first.
    EXPECT_EQ(kit.flatReds(), f.gezeichnet) << f.schatten << " " << f.z;
  }
}

TEST_F(ModellRenderer, AnimationFramesAdvanceOncePerThirdOfThePeriod) {
  ObjektModellTyp& m = ObjektModelle[0];
  SetzeDreieck(m, {Flaeche(1, -1), Flaeche(2, -2), Flaeche(3, -3), Flaeche(9, 0)});
  m.Animationsbilder = 3;
  m.Animationsdauer = 3000;  // 1 s per frame: 25 calls at 25 frames/s
  Animationszustand a;
  struct Schritt {
    int32_t aufruf;
    std::vector<int> gezeichnet;
  } schritte[] = {{1, {2, 9}},  {26, {2, 9}}, {27, {3, 9}}, {52, {3, 9}},
                  {53, {1, 9}}, {78, {1, 9}}, {79, {2, 9}}};
  for (const Schritt& s : schritte) {
    Aufrufzaehler = s.aufruf;
    kit.log.clear();
    ZeichneModell(&a, 0, false, 50, 0, -200, 0, 0, 0, 50, 350);
    EXPECT_EQ(kit.flatReds(), s.gezeichnet) << s.aufruf;
  }
  // One frame: every face; no animation state (the own glider): every frame at once.
  m.Animationsbilder = 1;
  kit.log.clear();
  ZeichneModell(&a, 0, false, 50, 0, -200, 0, 0, 0, 50, 350);
  EXPECT_EQ(kit.flatReds(), (std::vector<int>{1, 2, 3, 9}));
  m.Animationsbilder = 3;
  kit.log.clear();
  ZeichneModell(nullptr, 0, false, 50, 0, -200, 0, 0, 0, 50, 350);
  EXPECT_EQ(kit.flatReds(), (std::vector<int>{1, 2, 3, 9}));
}

TEST_F(ModellRenderer, ViewConeAppliesFrom150Metres) {
  SetzeDreieck(ObjektModelle[0], {Flaeche(5, 0)});
  struct Fall {
    float x, y, abstand;
    bool gezeichnet;
  } faelle[] = {{-100, 0, 100, true}, {-200, 0, 200, false}, {200, 0, 200, true},
                {200, 190, 276, true}, {200, 210, 290, false}};
  for (const Fall& f : faelle) {
    kit.log.clear();
    ZeichneModell(nullptr, 0, false, f.x, f.y, -100, 0, 0, 0, f.abstand, 350);
    EXPECT_EQ(!kit.flatReds().empty(), f.gezeichnet) << f.x << " " << f.y;
  }
  Kartenseite = 1;  // the map page hides every model
  kit.log.clear();
  ZeichneModell(nullptr, 0, false, 50, 0, -100, 0, 0, 0, 50, 350);
  EXPECT_TRUE(kit.log.empty());
}

TEST_F(ModellRenderer, PassesOfTexturedFlatAndLineFaces) {
  TexturCache.SlotId[5] = 5;
  TexturCache.Handle[5] = 42;
  TexturCache.Name[5] = "x";
  AnzahlTexturen = 1;
  Bildzaehler = 777;
  ModellFlaecheTyp linie = Flaeche(8, 0);
  linie.Punktzahl = 2;
  auto bereite = [&](auto& m, const char* name) {
    SetzeDreieck(m, {Flaeche(1, 0, 1.0f, 1), Flaeche(2, 0), linie});
    m.Dateiname = name;
    m.Namenspraefix1 = std::string(name, 1);
    m.Texturgroesse = 128;
    m.Texturname1 = "tree.bmp";
    m.Texturslot1 = 5;
  };
  bereite(ObjektModelle[1], "Tanne.DDD");
  bereite(FlugzeugModelle[2], "Tschlepp.DDD");
  bereite(ObjektModelle[2], "Haus.DDD");
  struct Fall {
    int32_t modell;
    bool flugzeug;
    float abstand;
    std::vector<std::string> log;
  } faelle[] = {
      // a "T" object beyond the overlay distance: the flat pass under the texture
      {1, false, 400, {"S14", "P1", "S13", "T42", "S12", "P2", "S14", "P2", "S14", "L8"}},
      // a "T" aircraft: the flat pass over the texture
      {2, true, 400, {"S13", "T42", "S14", "P1", "S12", "P2", "S14", "P2", "S14", "L8"}},
      // within the overlay distance, or no "T": no flat pass
      {1, false, 300, {"S13", "T42", "S12", "P2", "S14", "L8"}},
      {2, false, 400, {"S13", "T42", "S12", "P2", "S14", "L8"}},
  };
  for (const Fall& f : faelle) {
    kit.log.clear();
    TexturCache.LetzteNutzung[5] = 0;
    ZeichneModell(nullptr, f.modell, f.flugzeug, 50, 0, -200, 0, 0, 0, f.abstand, 350);
    EXPECT_EQ(kit.log, f.log) << f.modell << " " << f.flugzeug << " " << f.abstand;
    EXPECT_EQ(TexturCache.LetzteNutzung[5], 777);
  }
  // A texture that cannot be loaded (missing here) leaves the slot at -1: the face is drawn flat.
  ObjektModelle[2].Texturslot1 = -1;
  kit.log.clear();
  testing::internal::CaptureStderr();
  ZeichneModell(nullptr, 2, false, 50, 0, -200, 0, 0, 0, 400, 350);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("tree.bmp"), std::string::npos);
  EXPECT_EQ(ObjektModelle[2].Texturslot1, -1);
  EXPECT_EQ(kit.log, (std::vector<std::string>{"S12", "P1", "S12", "P2", "S14", "L8"}));
}

TEST_F(ModellRenderer, OwnShadowLiesOnTheGroundShiftedAlongTheSun) {
  FlugzeugModellTyp& m = FlugzeugModelle[0];
  SetzeDreieck(m, {});
  m.AnzahlSchattenpolygone = 1;
  m.Schattenpolygone[0] = {3, {0, 1, 2}};
  Schattenrichtung[0] = 0.5f;
  Schattenrichtung[1] = 0.25f;
  FlugzeugX = 50;
  FlugzeugZ = -40;
  HoeheUeberGrund = -40;
  ZeichneEigenesFlugzeug();
  ASSERT_EQ(kit.log, (std::vector<std::string>{"S8", "P60"}));
  // world x = 50 + vx + 0.5 * -40, y = vy + 0.25 * -40, z = ground - 0.02; the kit gets
  // (y - eye y, -(z - eye z), x - eye x).
  for (int i = 0; i < 3; ++i) {
    const Punkt3D& v = m.Punkte[i];
    EXPECT_NEAR(kit.polygons[0][i].x, v.y - 10.0f, 1e-4);
    EXPECT_NEAR(kit.polygons[0][i].y, -99.98, 1e-3);
    EXPECT_NEAR(kit.polygons[0][i].z, 30.0f + v.x, 1e-4);
  }
  // From 100 m up no shadow.
  kit.log.clear();
  HoeheUeberGrund = -100;
  ZeichneEigenesFlugzeug();
  EXPECT_TRUE(kit.log.empty());
}

TEST_F(ModellRenderer, WingFlexBendsOnlyBeyondTwoMetres) {
  FlugzeugModellTyp& m = FlugzeugModelle[0];
  m.AnzahlPunkte = 5;
  m.Punkte[0] = {0, 0, 0};
  m.Punkte[1] = {1, 2, 0};
  m.Punkte[2] = {0, -1.5f, 0.5f};
  m.Punkte[3] = {0, 3, 0};
  m.Punkte[4] = {0, -4, -0.5f};
  Fluegelbiegung = 150;  // k = 1
  Lastvielfaches = 2;
  Boeensumme = 0;
  FlugzeugX = 10;
  FlugzeugY = 20;
  FlugzeugZ = -200;
  Punkt3D p[5];
  struct Fall {
    uint8_t gebrochen;
    float z3, z4;  // body z of the two wing vertices after the flex
  } faelle[] = {{0, -2.0f, -0.5f - 8.0f}, {1, 0.3f, -0.5f + 0.6f}};
  for (const Fall& f : faelle) {
    Fluegelgebrochen = f.gebrochen;
    BerechneFluegelbiegung(p);
    for (int i = 0; i < 3; ++i) {
      EXPECT_FLOAT_EQ(p[i].x, m.Punkte[i].x + 10);
      EXPECT_FLOAT_EQ(p[i].y, m.Punkte[i].y + 20);
      EXPECT_FLOAT_EQ(p[i].z, m.Punkte[i].z - 200);
    }
    EXPECT_FLOAT_EQ(p[3].z, f.z3 - 200);
    EXPECT_FLOAT_EQ(p[4].z, f.z4 - 200);
  }
  // A gust sum of 1 takes between a quarter and a half of the load factor off each side.
  Fluegelgebrochen = 0;
  Lastvielfaches = 1;
  Boeensumme = 1;
  BerechneFluegelbiegung(p);
  EXPECT_GE(p[3].z, -200.75f - 1e-4f);
  EXPECT_LT(p[3].z, -200.5f);

  // On the ground after a landing (flat ground at z 0): every vertex at least 0.1 m above it.
  Boeensumme = 0;
  Lastvielfaches = 1;
  FlugzeugZ = 0.3f;
  Landezustand = 3;
  BerechneFluegelbiegung(p);
  for (int i = 0; i < 5; ++i) EXPECT_LE(p[i].z, -0.1f + 1e-6f) << i;
  EXPECT_FLOAT_EQ(p[0].z, -0.1f);
  EXPECT_FLOAT_EQ(p[3].z, 0.3f - 1.0f);  // already higher: kept
  // After take-off only vertices below the ground are lifted.
  Landezustand = 0;
  Abgehoben = 1;
  BerechneFluegelbiegung(p);
  EXPECT_FLOAT_EQ(p[0].z, -0.1f);
  EXPECT_FLOAT_EQ(p[3].z, 0.3f - 1.0f);
}

}  // namespace
