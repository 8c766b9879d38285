// The OpenGL model renderer and its texture loader on a real context (SDL offscreen, llvmpipe): a
// textured square 3 m in front of the eye shows its picture upright with the key colour cut out; a
// face whose picture cannot be loaded is drawn in its colour; "T" models show outlines from afar;
// translucent and double-sided faces; the texture cache's slots and flags; the resting state.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

#include "AC.h"
#include "Buffer.h"
#include "GLKontext.h"
#include "GLKontextTest.h"
#include "GLLandschaft.h"
#include "GLModelle.h"
#include "GLCockpitteile.h"
#include "GLHimmel.h"
#include "GLModelltexturen.h"
#include "GLSchatten.h"
#include "Gelaende.h"
#include "Landschafttools.h"
#include "ObjekteTools.h"
#include "ObjekteTools_Cockpitteile.h"
#include "ObjekteTools_Texturen.h"
#include "Pictures.h"
#include "Transformationen.h"
#include "Variablen.h"

namespace {

namespace fs = std::filesystem;

constexpr int kW = 64, kH = 48;
constexpr float kTiefe = 3.0f;  // the square's distance in front of the eye, m

fs::path tempFolder() {
  return fs::path(KX_BUILD_DIR) / "test_tmp" / ("GLModelle_" + std::to_string(getpid()));
}

// A 128 picture: magenta key block in the top-left corner (32 x 32), the rest of the left half red
// above and green below, the right half blue.
void schreibeQuadrate(const fs::path& p) {
  kx::kit::Buffer b(128, 128, 0);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x)
      b.row(y)[x] = x < 32 && y < 32 ? kx::kit::rgb(255, 0, 255)
                    : x >= 64       ? kx::kit::rgb(0, 0, 255)
                    : y < 64        ? kx::kit::rgb(255, 0, 0)
                                    : kx::kit::rgb(0, 255, 0);
  fs::create_directories(p.parent_path());
  ASSERT_EQ(kx::kit::writeBmp(p, b), kx::kit::PictureStatus::Ok);
}

struct Farbe {
  int r, g, b;
};

class GLModelleGuiTest : public GLKontextTest {
 protected:
  static void SetUpTestSuite() { OeffneKontext(kW, kH); }
  void SetUp() override {
    GLKontextTest::SetUp();
    if (HasFatalFailure()) return;
    SetzeObjektModelleZurueck();
    SetzeTexturCacheZurueck();
    SetzeGelaendeZurueck();
    ordner = (tempFolder() / "objekte").string() + "/";
    schreibeQuadrate(tempFolder() / "objekte" / "quad.bmp");
    AugeX = 1000.0f;
    AugeY = 1000.0f;
    AugeZ = -100.0f;
    Cockpitansicht = 0;
    KameraAzimut = KameraElevation = 0;
    Drehmatrizen();
    Bildwinkel = 45.0f;
    Bildseitenverhaeltnis = static_cast<float>(kW) / kH;
    Blickwinkelfaktor = 57.3f / Bildwinkel * 1.05f;
    glViewport(0, 0, kW, kH);
    SetzeProjektionGL(0.5f, 15000);
    glClearColor(0.5f, 0.5f, 0.5f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(tempFolder(), ec);
  }

  // World point of the view point (depth f, lateral r, vertical d) relative to the eye.
  static Punkt3D welt(float f, float r, float d) {
    const Drehmatrix& a = Aussensichtmatrix;
    return {a.m00 * f + a.m01 * r + a.m02 * d, a.m10 * f + a.m11 * r + a.m12 * d, a.m20 * f + a.m21 * r + a.m22 * d};
  }

  // Object model `index`: a 2 x 2 m square facing the eye at kTiefe, in two faces of `farbe`,
  // textured with quad.bmp when `texturiert`; corners top-left, top-right, bottom-right, bottom-left.
  ObjektModellTyp& Quadrat(int32_t index, const char* textur, Farbe farbe, float alpha = 1.0f) {
    AnzahlObjektModelle = std::max(AnzahlObjektModelle, index + 1);
    ObjektModellTyp& m = ObjektModelle[index];
    m.Ordner = ordner;
    return Quadrat(m, textur, farbe, alpha);
  }
  template <class M>
  static M& Quadrat(M& m, const char* textur, Farbe farbe, float alpha) {
    m.Dateiname = "quadrat.DDD";
    m.Namenspraefix1 = "q";
    m.Texturgroesse = textur ? 128 : 0;
    m.Texturname1 = textur ? textur : "-";
    m.Texturname2 = "-";
    m.AnzahlPunkte = 5;
    m.Punkte[0] = {0, 0, 0};
    const float ecken[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 4; ++i) m.Punkte[i + 1] = welt(0, ecken[i][0], ecken[i][1]);
    const float uv[4][2] = {{0, 0}, {127, 0}, {127, 127}, {0, 127}};
    m.AnzahlTexturkoordinaten = 4;
    for (int i = 0; i < 4; ++i) m.Texturkoordinaten[i] = {uv[i][0], uv[i][1]};
    const uint16_t dreiecke[2][3] = {{0, 1, 2}, {0, 2, 3}};
    m.AnzahlFlaechen = m.AnzahlTexturlisten = 2;
    for (int k = 0; k < 2; ++k) {
      ModellFlaecheTyp& f = m.Flaechen[k];
      f.Punktzahl = 3;
      for (int i = 0; i < 3; ++i) f.Punkte[i] = static_cast<uint16_t>(dreiecke[k][i] + 1);
      f.Texturnummer = textur ? 1 : 0;
      f.Sichtbarkeit = alpha;
      f.Rot = static_cast<uint8_t>(farbe.r);
      f.Gruen = static_cast<uint8_t>(farbe.g);
      f.Blau = static_cast<uint8_t>(farbe.b);
      m.Texturlisten[k] = {3, {dreiecke[k][0], dreiecke[k][1], dreiecke[k][2]}};
    }
    return m;
  }

  static void Zeichne(int32_t index, float abstand = kTiefe, float nahbereich = 350.0f) {
    const Punkt3D p = welt(kTiefe, 0, 0);
    ZeichneModellGL(nullptr, index, false, AugeX + p.x, AugeY + p.y, AugeZ + p.z, 0, 0, 0, abstand, 5000.0f,
                    nahbereich);
  }

  // The pixel at (fx, fy) of the square, from its top-left corner.
  static Farbe Pixel(float fx, float fy) {
    const float s = (kH / 2.0f) / (kTiefe * std::tan(22.5f / 57.29578f));
    const int x = static_cast<int>(kW / 2.0f + (-1.0f + 2.0f * fx) * s);
    const int y = static_cast<int>(kH / 2.0f + (-1.0f + 2.0f * fy) * s);
    unsigned char p[3] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, kH - 1 - y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2]};
  }

  static void ErwarteFarbe(float fx, float fy, Farbe soll, const char* was) {
    const Farbe ist = Pixel(fx, fy);
    EXPECT_TRUE(std::abs(ist.r - soll.r) <= 2 && std::abs(ist.g - soll.g) <= 2 && std::abs(ist.b - soll.b) <= 2)
        << was << ": " << ist.r << "," << ist.g << "," << ist.b;
  }

  std::string ordner;
};

constexpr Farbe kGrau = {128, 128, 128};  // the cleared background (127.5)

TEST_F(GLModelleGuiTest, TexturedFacesShowThePictureUprightWithTheKeyCutOut) {
  ObjektModellTyp& m = Quadrat(0, "quad.bmp", {10, 200, 10});
  Zeichne(0);
  EXPECT_EQ(restingStateFaults(), "");
  EXPECT_EQ(m.Texturslot1, 0);
  EXPECT_EQ(TexturCache.Name[0], ordner + "quad.bmp");
  EXPECT_EQ(FreieTexturplaetze, 199);
  glFinish();
  ErwarteFarbe(0.1f, 0.1f, kGrau, "key colour");
  ErwarteFarbe(0.4f, 0.4f, {255, 0, 0}, "top left");
  ErwarteFarbe(0.8f, 0.3f, {0, 0, 255}, "right");
  ErwarteFarbe(0.3f, 0.8f, {0, 255, 0}, "bottom left");

  // Beyond its near range an object model's textured faces are not drawn.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  Zeichne(0, 400.0f, 350.0f);
  glFinish();
  ErwarteFarbe(0.4f, 0.4f, kGrau, "beyond the near range");
}

TEST_F(GLModelleGuiTest, AFaceWhosePictureCannotBeLoadedIsDrawnInItsColourAndTheFileTriedOnce) {
  ObjektModellTyp& m = Quadrat(0, "fehlt.bmp", {10, 200, 10});
  testing::internal::CaptureStderr();
  Zeichne(0);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("fehlt.bmp"), std::string::npos);
  EXPECT_EQ(m.Texturslot1, -1);
  EXPECT_EQ(AnzahlTexturen, 0);
  glFinish();
  ErwarteFarbe(0.1f, 0.1f, {10, 200, 10}, "missing picture");
  ErwarteFarbe(0.8f, 0.8f, {10, 200, 10}, "missing picture");
  testing::internal::CaptureStderr();
  Zeichne(0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(restingStateFaults(), "");
}

TEST_F(GLModelleGuiTest, ThinModelsShowOutlinesFromAfar) {
  ObjektModellTyp& m = Quadrat(0, "quad.bmp", {200, 10, 10});
  m.Namenspraefix1 = "T";
  Zeichne(0, 400.0f, 350.0f);
  glFinish();
  ErwarteFarbe(0.75f, 0.25f, kGrau, "inside, off the diagonal");
  int rand = 0;
  for (float t = 0.05f; t < 1.0f; t += 0.1f) {
    const Farbe p = Pixel(t, 0.0f), q = Pixel(0.0f, t);
    rand += p.r > 150 && p.g < 50;
    rand += q.r > 150 && q.g < 50;
  }
  EXPECT_GE(rand, 10);
  EXPECT_EQ(restingStateFaults(), "");
}

TEST_F(GLModelleGuiTest, TranslucentAndDoubleSidedFaces) {
  // Half-transparent red over the grey background.
  Quadrat(0, nullptr, {255, 0, 0}, 0.5f);
  Zeichne(0);
  glFinish();
  ErwarteFarbe(0.5f, 0.5f, {191, 64, 64}, "translucent");
  EXPECT_EQ(restingStateFaults(), "");

  // Seen from behind (corners reversed) a face shows only when it is double-sided.
  struct Fall {
    int32_t beidseitig;
    bool sichtbar;
  };
  for (const Fall f : {Fall{0, false}, Fall{1, true}}) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ObjektModellTyp& m = Quadrat(0, nullptr, {10, 10, 200});
    for (int k = 0; k < 2; ++k) {
      std::swap(m.Flaechen[k].Punkte[1], m.Flaechen[k].Punkte[2]);
      m.Flaechen[k].Reserviert = f.beidseitig;
    }
    Zeichne(0);
    glFinish();
    ErwarteFarbe(0.5f, 0.5f, f.sichtbar ? Farbe{10, 10, 200} : kGrau, f.beidseitig ? "double-sided" : "one side");
    EXPECT_EQ(restingStateFaults(), "");
  }
}

TEST_F(GLModelleGuiTest, TranslucentTexturedAircraftFacesReflectWhiteWhileReflectionsAreOn) {
  // A competitor's aircraft model (textures from the objects folder) with a translucent textured
  // square; the glider heading 1.57 rad, level: reflection alpha 0.6.
  Datenpfade.Objektordner = ordner;
  AnzahlFlugzeugModelle = 3;
  Quadrat(FlugzeugModelle[2], "quad.bmp", {0, 0, 0}, 0.5f);
  Kurswinkel = 1.57f;
  Schraeglage = Nickwinkel = 0.0f;
  struct Fall {
    uint8_t reflexionen;
    Farbe rot;  // where the picture is red (texel alpha 85 / 255)
  };
  // White at alpha 0.6 x 1/3 over grey 127.5: 127.5 + 127.5 x 0.2 = 153; opaque: the picture.
  for (const Fall& f : {Fall{1, {153, 153, 153}}, Fall{0, {255, 0, 0}}}) {
    Kanzelreflexionen = f.reflexionen;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const Punkt3D p = welt(kTiefe, 0, 0);
    ZeichneModellGL(nullptr, 2, true, AugeX + p.x, AugeY + p.y, AugeZ + p.z, 0, 0, 0, kTiefe, 5000.0f, 350.0f);
    glFinish();
    ErwarteFarbe(0.4f, 0.4f, f.rot, f.reflexionen ? "reflecting" : "opaque");
    ErwarteFarbe(0.1f, 0.1f, kGrau, "key colour");
    EXPECT_EQ(restingStateFaults(), "");
  }
  SetzeVariablenZurueck();
}

TEST_F(GLModelleGuiTest, AnimatedFacesShowTheOwnersFrameOrAllFramesWithoutOwner) {
  // Frame -1 the top-right triangle (red), frame -2 the bottom-left one (blue).
  ObjektModellTyp& m = Quadrat(0, nullptr, {200, 0, 0});
  m.Animationsart = -1;
  m.Animationsbilder = 2;
  m.Animationsdauer = 1000;
  m.Flaechen[0].Teiltyp = -1;
  m.Flaechen[1].Teiltyp = -2;
  m.Flaechen[1].Rot = 0;
  m.Flaechen[1].Blau = 200;
  Aufrufzaehler = 10;
  Framerate = 20.0f;
  struct Fall {
    const char* was;
    bool mitZustand;
    int32_t phase, naechster;
    Farbe oben, unten;
    int32_t phaseDanach;
  };
  const Fall faelle[] = {
      {"no owner: every frame", false, 0, 0, {200, 0, 0}, {0, 0, 200}, 0},
      {"frame -1, not due", true, -1, 10, {200, 0, 0}, kGrau, -1},
      {"due: on to frame -2", true, -1, 9, kGrau, {0, 0, 200}, -2},
      {"due after the last: back to -1", true, -2, 9, {200, 0, 0}, kGrau, -1},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Animationszustand zustand{f.phase, f.naechster};
    const Punkt3D p = welt(kTiefe, 0, 0);
    ZeichneModellGL(f.mitZustand ? &zustand : nullptr, 0, false, AugeX + p.x, AugeY + p.y, AugeZ + p.z, 0, 0, 0,
                    kTiefe, 5000.0f, 350.0f);
    glFinish();
    ErwarteFarbe(0.8f, 0.2f, f.oben, "top right");
    ErwarteFarbe(0.2f, 0.8f, f.unten, "bottom left");
    if (f.mitZustand) {
      EXPECT_EQ(zustand.Animationsphase, f.phaseDanach);
      // 1000 ms / 2 frames at 20 frames per second: the next step 10 frames on.
      if (f.naechster < Aufrufzaehler) {
        EXPECT_EQ(zustand.NaechsterAnimationsschritt, 20);
      }
    }
  }
}

TEST_F(GLModelleGuiTest, ShadowsDarkenTheGroundByTheirAlphaAndOnlyBelow100Metres) {
  // The eye looks down 0.5 rad; the ground point in the middle of the picture.
  KameraElevation = -0.5f;
  Drehmatrizen();
  const Punkt3D d = welt(1, 0, 0);
  const float boden = GelaendeHoehe(AugeX, AugeY);
  const float t = (boden - AugeZ) / d.z;
  const float gx = AugeX + t * d.x, gy = AugeY + t * d.y;
  Sonnenrichtung[0] = Sonnenrichtung[1] = 0.0f;
  // One shadow triangle 60 m around the reference point, in both models.
  auto schatten = [](auto& m) {
    m.AnzahlPunkte = 3;
    m.Punkte[0] = {60, 0, 0};
    m.Punkte[1] = {-40, 60, 0};
    m.Punkte[2] = {-40, -60, 0};
    m.AnzahlSchattenpolygone = 1;
    m.Schattenpolygone[0] = {3, {0, 1, 2}};
  };
  AnzahlObjektModelle = 1;
  schatten(ObjektModelle[0]);
  AnzahlFlugzeugModelle = 1;
  schatten(FlugzeugModelle[0]);
  struct Fall {
    const char* was;
    int art;  // 0 object, 1 other aircraft, 2 own glider
    float hoehe;  // m above the ground
    int grau;     // the middle pixel's grey
  };
  const Fall faelle[] = {
      {"object 20 m up", 0, 20, 77},    {"aircraft 20 m up", 1, 20, 89}, {"object 150 m up", 0, 150, 128},
      {"own glider 99 m up", 2, 99, 77}, {"own glider 100 m up", 2, 100, 128},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SetzeObjektwinkel(0, 0, 0);
    BerechneObjektmatrix();
    float schattenhoehe = 0;
    if (f.art == 2) {
      FlugzeugX = gx;
      FlugzeugY = gy;
      HoeheUeberGrund = -f.hoehe;
      Kurswinkel = Schraeglage = Nickwinkel = 0;
      Drehmatrizen();
      ZeichneSchattenEigenesFlugzeugGL();
      GLint funktion = 0;
      glGetIntegerv(GL_DEPTH_FUNC, &funktion);
      EXPECT_EQ(funktion, f.hoehe < 100 ? GL_LEQUAL : GL_LESS);
      glDepthFunc(GL_LESS);
    } else {
      if (f.art == 0) ZeichneObjektschattenGL(0, schattenhoehe, gx, gy, boden - f.hoehe);
      else ZeichneFlugzeugschattenGL(0, schattenhoehe, gx, gy, boden - f.hoehe);
      EXPECT_FLOAT_EQ(schattenhoehe, -f.hoehe);
    }
    glFinish();
    unsigned char p[3] = {};
    glReadPixels(kW / 2, kH / 2, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, p);
    EXPECT_NEAR(p[0], f.grau, 2);
    EXPECT_EQ(restingStateFaults(), "");
  }
}

TEST_F(GLModelleGuiTest, CockpitPartsStickSeenFromBothSidesBoxesFromTheFrontFlapsOnlyWithTheSwitch) {
  Cockpitansicht = 1;
  Drehmatrizen();
  glViewport(0, 0, kW, kH);
  SetzeProjektionGL(0.05f, 30);
  // Each part one big triangle 5 m ahead across the view, in its own colour; `gedreht` reverses
  // the corners.
  auto teil = [](int32_t index, Farbe farbe, bool gedreht) {
    ObjektModellTyp& m = ObjektModelle[index];
    m.AnzahlPunkte = 3;
    m.Punkte[0] = {5, 0, -40};
    m.Punkte[gedreht ? 2 : 1] = {5, 40, 30};
    m.Punkte[gedreht ? 1 : 2] = {5, -40, 30};
    m.AnzahlFlaechen = 1;
    m.Flaechen[0] = {};
    m.Flaechen[0].Punktzahl = 3;
    m.Flaechen[0].Punkte[1] = 1;
    m.Flaechen[0].Punkte[2] = 2;
    m.Flaechen[0].Rot = static_cast<uint8_t>(farbe.r);
    m.Flaechen[0].Gruen = static_cast<uint8_t>(farbe.g);
    m.Flaechen[0].Blau = static_cast<uint8_t>(farbe.b);
  };
  auto mitte = [] {
    glFinish();
    unsigned char p[3] = {};
    glReadPixels(kW / 2, kH / 2, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, p);
    return Farbe{p[0], p[1], p[2]};
  };
  AnzahlObjektModelle = 1;
  SetzeCockpitteileZurueck();
  Cockpitdaten = CockpitdatenTyp{};
  // Which way round the front of a one-sided face lies: the box decides.
  BremsklappenkastenModell = 0;
  teil(0, {0, 0, 200}, false);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  ZeichneCockpitTeileGL();
  const bool vorn = mitte().b == 200;
  teil(0, {0, 0, 200}, true);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  ZeichneCockpitTeileGL();
  EXPECT_NE(mitte().b == 200, vorn) << "a box face shows from both sides";
  EXPECT_EQ(restingStateFaults(), "");
  // The stick shows either way round.
  BremsklappenkastenModell = -1;
  KnueppelModell = 0;
  for (bool gedreht : {false, true}) {
    teil(0, {200, 0, 0}, gedreht);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ZeichneCockpitTeileGL();
    EXPECT_EQ(mitte().r, 200) << gedreht;
    EXPECT_EQ(restingStateFaults(), "");
  }
  // The flap lever (one flap setting: no division by zero) only with the flaps switch.
  KnueppelModell = -1;
  WoelbklappenhebelModell = 0;
  Klappenzahl = 1;
  Klappenstellung = 1;
  Cockpitdaten.WoelbklappenHebel[0] = 0.1f;  // travel, m
  Cockpitdaten.WoelbklappenHebel[1] = 1.0f;  // scale
  BerechneWoelbklappenkastenMatrix(0, 0, 0);
  for (int32_t schalter : {0, 1}) {
    Cockpitdaten.Schalter[kSchalterWoelbklappen] = schalter;
    teil(0, {0, 200, 0}, !vorn);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ZeichneCockpitTeileGL();
    EXPECT_EQ(mitte().g, schalter == 1 ? 200 : 128) << schalter;
  }
  SetzeCockpitteileZurueck();
  Cockpitdaten = CockpitdatenTyp{};
}

TEST_F(GLModelleGuiTest, CacheSlotsArePerPathAndTheTreeRuleSetsTheFilters) {
  MipmapsAn = 1;
  Texturfilterung = 1;
  const std::string flugzeugordner = (tempFolder() / "flugzeug").string() + "/";
  schreibeQuadrate(tempFolder() / "flugzeug" / "Laubbaeume_1.bmp");
  schreibeQuadrate(tempFolder() / "objekte" / "Laubbaeume_1.bmp");
  Datenpfade.Flugzeugordner = flugzeugordner;
  Datenpfade.Objektordner = ordner;
  for (int32_t i : {0, 1}) {
    ObjektModellTyp& m = Quadrat(i, "Laubbaeume_1.bmp", {0, 0, 0});
    m.TexturflagA = 1;  // filter
    m.TexturflagB = 0;  // no mipmaps
    TexturFuerObjektModellGL(i, 0);
  }
  AnzahlFlugzeugModelle = 1;
  FlugzeugModellTyp& f = FlugzeugModelle[0];
  f.Texturgroesse = 128;
  f.Texturname1 = "Laubbaeume_1.bmp";
  f.TexturflagA = 1;
  f.TexturflagB = 0;
  TexturFuerFlugzeugModellGL(0, 0);
  // Two object models share a slot; the aircraft folder's picture of the same name has its own.
  EXPECT_EQ(ObjektModelle[0].Texturslot1, 0);
  EXPECT_EQ(ObjektModelle[1].Texturslot1, 0);
  EXPECT_EQ(f.Texturslot1, 1);
  EXPECT_EQ(AnzahlTexturen, 2);
  auto minFilter = [](int32_t slot) {
    GLint v = 0;
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(TexturCache.Handle[slot]));
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &v);
    return v;
  };
  EXPECT_EQ(minFilter(0), WaehleTexturfilterGL(1, 0, 1).minification);  // tree rule: mipmaps, no filter
  EXPECT_EQ(minFilter(1), WaehleTexturfilterGL(0, 1, 1).minification);  // the aircraft model's flags
  EXPECT_NE(minFilter(0), minFilter(1));

  // A full cache loads nothing.
  AnzahlTexturen = kTexturCacheMax;
  EXPECT_EQ(LadeObjektTexturGL(128, 0, 0, ordner, "quad.bmp"), -1);
  EXPECT_EQ(FreieTexturplaetze, 0);
  SetzeVariablenZurueck();
}

}  // namespace
