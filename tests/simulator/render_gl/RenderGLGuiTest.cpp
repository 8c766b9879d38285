// The OpenGL build's base on a real context (SDL offscreen driver, EGL + llvmpipe): the resting
// render state after every drawing routine, textures, and pixels of presented pages, read-back,
// text, the logo and the fade. Pixel comparisons allow +-2.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "AC.h"
#include "Avi.h"
#include "Buffer.h"
#include "DiskSpace.h"
#include "Draw.h"
#include "Aufgabenkarte.h"
#include "Flugaufgaben.h"
#include "GLAufgabenlinien.h"
#include "GLAufrufe.h"
#include "GLBild.h"
#include "GLKontext.h"
#include "GLKontextTest.h"
#include "GLLinien.h"
#include "GLStaubSeile.h"
#include "Kumpelinfo.h"
#include "fliegen_Bodenkontakt.h"
#include "moveobjekte_Staub.h"
#include "GLText.h"
#include "Kartenseite.h"
#include "Pictures.h"
#include "Transformationen.h"
#include "Variablen.h"
#include "Win_Verwaltung_Foto.h"

namespace {

namespace fs = std::filesystem;
using kx::kit::Buffer;
using kx::kit::rgb;

// Window size shared by the context, the viewport and every pixel position below; readPixel counts
// y from the bottom, so page row r lies at y = kH - 1 - r.
constexpr int kW = 200, kH = 160;

// One folder per process, named by its pid so two runs at once keep their files apart; each call
// creates it if absent and returns the same path, and TearDownTestSuite removes it with everything
// written there.
fs::path tempFolder() {
  const fs::path p = fs::temp_directory_path() / ("kx_render_gl_" + std::to_string(::getpid()));
  fs::create_directories(p);
  return p;
}

// True when the two values differ by at most 2 either way: near(128, 130) holds, near(128, 131)
// does not.
bool near(int a, int b) { return a - b <= 2 && b - a <= 2; }

// The pixel (x, y) of the current read buffer, y counted from the bottom.
struct Rgb {
  int r, g, b;
};
// The buffer starts zeroed, so a read that writes nothing yields black; alpha is dropped. Callers
// pick the read buffer first, mostly GL_BACK.
Rgb readPixel(int x, int y) {
  unsigned char p[4] = {};
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
  return {p[0], p[1], p[2]};
}
::testing::AssertionResult isColour(Rgb p, int r, int g, int b) {
  if (near(p.r, r) && near(p.g, g) && near(p.b, b)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << p.r << ", " << p.g << ", " << p.b << ") instead of (" << r << ", "
                                       << g << ", " << b << ")";
}

// Clears the depth buffer too, so depth left by an earlier drawing cannot hide the next one.
void clearTo(float r, float g, float b) {
  glClearColor(r, g, b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glClearColor(0, 0, 0, 0);  // the build never sets a clear colour
}


// A width of 0 makes InitialisiereOpenGL fail; an error text and no main window are expected.
// Resetting the variables before and after keeps that width from reaching later tests.
TEST(KontextFehlerGuiTest, AWindowThatCannotBeOpenedIsReported) {
  SetzeVariablenZurueck();
  Bildbreite = 0;
  std::string error;
  EXPECT_FALSE(InitialisiereOpenGL(error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(HauptfensterDC, nullptr);
  SetzeVariablenZurueck();
}

// All tests of the suite share one context, opened once in SetUpTestSuite; SetUp puts the drawing
// modules and picture variables back to the flight's values before each test, and TearDown drops
// any replaced swap and sleep hooks.
class RenderGLGuiTest : public GLKontextTest {
 protected:
  // BereiteKontextVor runs before OeffneKontext, and Sichtweite[0] is set between them, before the
  // context opens.
  static void SetUpTestSuite() {
    BereiteKontextVor(kW, kH);
    Sichtweite[0] = 4000;
    OeffneKontext();
  }
  // The error_code overload of remove_all keeps a folder that cannot be removed from throwing out
  // of the suite teardown.
  static void TearDownTestSuite() {
    GLKontextTest::TearDownTestSuite();
    std::error_code ec;
    fs::remove_all(tempFolder(), ec);
  }
  void SetUp() override {
    GLKontextTest::SetUp();
    // After a fatal failure in the base SetUp the rest is skipped, since it uses HauptfensterDC.
    if (HasFatalFailure()) return;
    // Each test starts from the flight's values on the one context.
    SetzeGLBildZurueck();
    SetzeGLTextZurueck();
    SetzeGLLinienZurueck();
    Bildbreite = kW;
    Bildhoehe = kH;
    // Sichtfenster holds the inclusive last column and row: 199 and 159 for this window.
    Sichtfenster[1] = kW - 1;
    Sichtfenster[3] = kH - 1;
    Bildwinkel = 50;
    Bildseitenverhaeltnis = static_cast<float>(kW) / kH;
    Texturfilterung = 1;
    MipmapsAn = 1;
    GrafikkartenModus = 0;
    // The viewport belongs to a context, so the main window's context is made current before it is
    // set.
    HauptfensterDC->makeCurrent();
    glViewport(0, 0, kW, kH);
  }
  // Tests install their own swap and sleep hooks through installGLCalls; resetting them here keeps
  // one test's hooks out of the next.
  void TearDown() override { kx::gl::resetGLCalls(); }
};

// Checks the start-up state itself: no resting-state fault, fog starting at 2000, a fog colour
// whose first component is 225 / 255 with alpha 1, and at least 16 depth bits.
TEST_F(RenderGLGuiTest, StartUpStateIsTheRestingState) {
  SetzeStartzustandGL();
  EXPECT_EQ(restingStateFaults(), "");
  GLfloat start = 0;
  glGetFloatv(GL_FOG_START, &start);
  EXPECT_FLOAT_EQ(start, 2000);
  EXPECT_FLOAT_EQ(Nebelfarbe[0], 225.0f / 255);
  EXPECT_FLOAT_EQ(Nebelfarbe[3], 1.0f);
  GLint depthBits = 0;
  glGetIntegerv(GL_DEPTH_BITS, &depthBits);
  EXPECT_GE(depthBits, 16);
}

TEST_F(RenderGLGuiTest, EveryRoutineReturnsToTheRestingState) {
  // The font and logo paths name files never written, so the loading routines run on absent files
  // and must still leave the resting state.
  const fs::path folder = tempFolder();
  Datenpfade.Fontbild = (folder / "missing.pcx").string();
  Datenpfade.Logo = (folder / "missing_logo.pcx").string();
  uint32_t texture = 0;
  std::vector<uint8_t> texels(64 * 64 * 4, 200);
  // A negative handle means no page, hence the ASSERT before it becomes Bildschirmpuffer.
  const int page = kx::kit::allocateBuffer(kW, kH);
  ASSERT_GE(page, 0);
  Bildschirmpuffer = page;
  // depthTest false tells restingStateFaults to expect depth testing off afterwards; only the
  // ZeichneLogoGL row sets it.
  struct Row {
    const char* name;
    std::function<void()> draw;
    bool depthTest = true;
  } const rows[] = {
      {"ErzeugeTexturGL", [&] { ErzeugeTexturGL(64, 64, 1, 1, GL_RGBA, GL_RGBA, texels.data(), texture); }},
      {"FuelleRechteck2DGL opaque", [] { FuelleRechteck2DGL(1, 1, 20, 20, 1, 0, 0, 1); }},
      {"FuelleRechteck2DGL translucent", [] { FuelleRechteck2DGL(1, 1, 20, 20, 1, 0, 0, 0.5f); }},
      {"ZeichneRahmen2DGL", [] { ZeichneRahmen2DGL(1, 1, 20, 20, 2, 2, 0, 1, 0, 0.5f); }},
      {"LadeSchrifttexturGL", [] { LadeSchrifttexturGL(); }},
      {"ZeichneTextGL", [] { ZeichneTextGL(10, 10, 12, 0, 1, 1, 1, "Abc 1"); }},
      {"ZeichneLinie3DGL", [] { ZeichneLinie3DGL(10, -1, 0, 20, 1, 0, 3, 1, 1, 1); }},
      {"LiesBildpufferGL", [] { LiesBildpufferGL(); }},
      {"ZeichneBildpufferGL", [] { ZeichneBildpufferGL(); }},
      {"LiesFensterbildGL", [] { LiesFensterbildGL(); }},
      {"ZeigeLademeldungGL", [] { ZeigeLademeldungGL(); }},
      {"BlendeAusGL", [] { BlendeAusGL(); }},
      {"LadeLogoGL", [] { LadeLogoGL(); }},
      {"LiesBildInBildschirmpufferGL", [] { LiesBildInBildschirmpufferGL(); }},
      {"ZeigePausenbildGL", [] { ZeigePausenbildGL(); }},
      {"ZeichneLogoGL", [] { ZeichneLogoGL(); }, false},
      {"ZeichneText3DGL", [] { ZeichneText3DGL(12, "Abc 1", 1, 0, 0, 0.2f, 0.02f, 0.7f, 0.7f, 0.7f); }},
      {"ZeichneText3DGedrehtGL outside",
       [] {
         // The rows share the globals: this row leaves Cockpitansicht at 1, which the following
         // cockpit row relies on.
         Cockpitansicht = 0;
         ZeichneText3DGedrehtGL(24, "Name", 0, -60, -10, 8, 12, 1, 1, 0);
         Cockpitansicht = 1;
       }},
      {"ZeichneText3DGedrehtGL cockpit", [] { ZeichneText3DGedrehtGL(24, "Name", 0, -60, -10, 8, 12, 1, 1, 0); }},
      {"ZeichneZeigerGL 0", [] { ZeichneZeigerGL(0, 0, 0, 2, 30, 2, 255, 255, 255, 0.3f); }},
      {"ZeichneZeigerGL 1", [] { ZeichneZeigerGL(1, 0, 0, 2, 30, 2, 255, 255, 255, 0.3f); }},
      {"ZeichneZeigerGL 2", [] { ZeichneZeigerGL(2, 0, 0, 2, 30, 2, 255, 255, 255, 0.3f); }},
      {"ZeichneZeigerGL 3", [] { ZeichneZeigerGL(3, 0, 0, 2, 30, 2, 255, 255, 255, 0.3f); }},
      {"ZeichneZeigerGL 4", [] { ZeichneZeigerGL(4, 0, 0, 2, 30, 2, 255, 255, 255, 0.3f); }},
      {"ZeichneZeigerGL 5", [] { ZeichneZeigerGL(5, 0, 0, 2, 30, 2, 255, 255, 255, 0.3f); }},
      {"ZeichneZeigerGL 6", [] { ZeichneZeigerGL(6, 0, 0, 2, 30, 2, 255, 255, 255, 0.3f); }},
      {"ZeichneZeigerGL 7", [] { ZeichneZeigerGL(7, 0, 0, 2, 30, 2, 255, 255, 255, 0.3f); }},
      {"ZeichneWeltlinie3DGL opaque", [] { ZeichneWeltlinie3DGL(-5, -50, -2, 5, -50, -2, 2, 0, 0, 0.9f, 1); }},
      {"ZeichneWeltlinie3DGL translucent",
       [] { ZeichneWeltlinie3DGL(-5, -50, -2, 5, -50, -2, 1, 0.66f, 0.66f, 0.66f, 0.5f); }},
      {"ZeichneHaloLinie3DGL", [] { ZeichneHaloLinie3DGL(0, -10, 0, 0, -110, 0, 0.66f, 0.66f, 0.66f, 0.5f); }},
      {"ZeichneHaloLinie3DGL short", [] { ZeichneHaloLinie3DGL(0, -10, 0, 0, -13, 0, 0.66f, 0.66f, 0.66f, 0.5f); }},
      {"ZeichnePunktlinie3DGL", [] { ZeichnePunktlinie3DGL(10, 0, -100, 0, 0, -100, -300, 1, 0, 0); }},
      {"ZeichnePunktlinie3DGL one dot", [] { ZeichnePunktlinie3DGL(1, 0, -100, 0, 0, -100, -300, 1, 0, 0); }},
      {"ZeichneTexturflaecheGL", [] { ZeichneTexturflaecheGL(100, 300, 90, 1, 0, 0, 0, 0, 224, 20, 10); }},
      {"ZeichneObjektseilGL", [] { ZeichneObjektseilGL(0, -100, 0, 0, -100, -300); }},
      {"ZeichneSeilDurchhangGL", [] { ZeichneSeilDurchhangGL(-5, -50, -2, 5, -50, -2, 1); }},
      {"ZeichneSeilDurchhangGL cockpit",
       [] {
         // The cockpit view holds for this one call and is back at 0 after it.
         Cockpitansicht = 1;
         ZeichneSeilDurchhangGL(-5, -50, -2, 5, -50, -2, 1);
         Cockpitansicht = 0;
       }},
      // Crash dust: sizes 0 to 10, a size of 0 draws nothing and leaves no error.
      {"ZeichneFlugzeugStaubGL",
       [] {
         Rollgeschwindigkeit = 5;
         Crashstaub = 1;
         // Particle k = 10 lands at x = 10 % 7 - 3 = 0, y = -30; x cycles through -3..3 while y
         // steps 1 m further per particle.
         for (int k = 0; k < kStaubpartikel; ++k) FlugzeugStaub[k] = {static_cast<float>(k % 7 - 3), -20.0f - k, 0, 0, 0};
         ZeichneFlugzeugStaubGL();
         // Clearing the dust and the rolling and crash values lets later rows and tests start
         // without particles.
         SetzeStaubZurueck();
         Rollgeschwindigkeit = 0;
         Crashstaub = 0;
       }},
      // The tow plane's dust beyond 1000 m has size 0 throughout.
      {"ZeichneSchlepperStaubGL far",
       [] {
         // One airfield whose first object and all tow-plane dust lie at y -1500 and beyond, past
         // the 1000 m of the comment above.
         AnzahlFlugplaetze = 1;
         AktuellerFlugplatz = 0;
         Flugplaetze[0].Startart = 2;
         FlugplatzObjekte[0][0] = FlugplatzObjektTyp{};
         FlugplatzObjekte[0][0].Y = -1500;
         FlugplatzObjekte[0][0].AbstandAuge = 100;
         for (int k = 0; k < kStaubpartikel; ++k) SchlepperStaub[k] = {1, -1500.0f - k, 0, 0, 0};
         ZeichneSchlepperStaubGL();
         SetzeStaubZurueck();
         // Both resets return the dust and the airfield data to their defaults for the rows and
         // tests after this one.
         SetzeKumpelinfoZurueck();
       }},
  };
  // No-op swap and sleep hooks, so routines that present and pause, as BlendeAusGL does, run at
  // once and leave the back buffer alone.
  kx::gl::GLCalls quiet;
  quiet.swap = [](kx::gl::Context) {};
  quiet.sleep = [](int) {};
  kx::gl::installGLCalls(quiet);
  // The panel 1 m ahead of the pilot's eye; the eye at the landscape origin.
  SetzeTransformationenZurueck();
  BerechneWinkelfunktionen();
  BerechneDrehmatrizen();
  Cockpitdaten.Panelursprung = {1, 0, 0};
  Panelmassstab = 1;
  // Each row starts from SetzeStartzustandGL, and the ASSERT ties a fault to the row that caused
  // it; a failed ASSERT ends the test, since every later row would report the same fault.
  for (const Row& r : rows) {
    SetzeStartzustandGL();
    ASSERT_EQ(restingStateFaults(), "") << "before " << r.name;
    r.draw();
    EXPECT_EQ(restingStateFaults(r.depthTest), "") << r.name;
  }
  // Depth testing back on and the aircraft data reset for the tests that follow.
  glEnable(GL_DEPTH_TEST);
  SetzeACZurueck();
  kx::kit::freeBuffer(page);
}

// With mipmaps, Texturfilterung 1 gives GL_LINEAR_MIPMAP_NEAREST and 0 gives
// GL_NEAREST_MIPMAP_NEAREST; without them plain GL_LINEAR and a level 1 width of 0, while a built
// chain has level 1 at 64 / 2 = 32. GrafikkartenModus 1 selects GL_REPEAT, 0 clamping to the edge.
TEST_F(RenderGLGuiTest, TexturesFollowTheFilterWrapAndMipmapSettings) {
  std::vector<uint8_t> texels(64 * 64 * 3, 90);
  struct Row {
    uint8_t mipmaps, filter, texturfilterung;
    int32_t grafikkartenModus;
    GLint min, wrap, level1;
  } const rows[] = {
      {1, 1, 1, 0, GL_LINEAR_MIPMAP_NEAREST, GL_CLAMP_TO_EDGE, 32},
      {1, 1, 0, 1, GL_NEAREST_MIPMAP_NEAREST, GL_REPEAT, 32},
      {0, 1, 1, 0, GL_LINEAR, GL_CLAMP_TO_EDGE, 0},
  };
  for (const Row& r : rows) {
    Texturfilterung = r.texturfilterung;
    GrafikkartenModus = r.grafikkartenModus;
    uint32_t t = 0;
    ErzeugeTexturGL(64, 64, r.mipmaps, r.filter, GL_RGB, GL_RGB, texels.data(), t);
    GLint bound = 0, min = 0, wrap = 0, level1 = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    // ErzeugeTexturGL must leave the new texture bound, which the parameter queries below rely on.
    EXPECT_EQ(static_cast<uint32_t>(bound), t);  // stays bound
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &min);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &level1);
    EXPECT_EQ(min, r.min) << int(r.mipmaps) << int(r.texturfilterung);
    EXPECT_EQ(wrap, r.wrap) << r.grafikkartenModus;
    EXPECT_EQ(level1, r.level1) << int(r.mipmaps);
    glDeleteTextures(1, &t);
  }
  // One error check after all rows catches a GL error raised by any of them.
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(RenderGLGuiTest, AMagnifiedClampedTextureKeepsItsColourToItsEdges) {
  // Textures laid side by side (the panel's four pieces) meet without a dark seam.
  std::vector<uint8_t> texels(8 * 8 * 3, 200);
  Texturfilterung = 1;
  GrafikkartenModus = 0;
  uint32_t t = 0;
  // An 8 x 8 texture without mipmaps, filter 1, stretched over a 160 x 160 quad, so each texel
  // covers 20 pixels.
  ErzeugeTexturGL(8, 8, 0, 1, GL_RGB, GL_RGB, texels.data(), t);
  // Blue background: any pixel the quad misses reads blue and fails the check.
  clearTo(0, 0, 1);
  // Depth testing is off for the bare quad and back on after it, as in the resting state.
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_TEXTURE_2D);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // One unit per pixel, so the quad's corner 160 is the pixel boundary after column 159.
  glOrtho(0, kW, 0, kH, -1, 1);
  glBegin(GL_QUADS);  // clockwise, the front side
  glTexCoord2f(0, 0);
  glVertex2f(0, 0);
  glTexCoord2f(0, 1);
  glVertex2f(0, 160);
  glTexCoord2f(1, 1);
  glVertex2f(160, 160);
  glTexCoord2f(1, 0);
  glVertex2f(160, 0);
  glEnd();
  glDisable(GL_TEXTURE_2D);
  glEnable(GL_DEPTH_TEST);
  glReadBuffer(GL_BACK);
  // The left edge, the middle and the last column, then the top row, must all keep the texel value
  // 200.
  for (int x : {0, 80, 159}) EXPECT_TRUE(isColour(readPixel(x, 80), 200, 200, 200)) << x;
  EXPECT_TRUE(isColour(readPixel(80, 159), 200, 200, 200));
  glDeleteTextures(1, &t);
}

TEST_F(RenderGLGuiTest, MapPageMarksTheOrientationFlightsGoalWithARedRing) {
  Bildbreite = kW;
  Bildhoehe = kH;
  Bildschirmpuffer = kx::kit::allocateBuffer(kW, kH);
  // 1000 picture pixels over 10000 m give 10 m a pixel: ZielX 5000 is picture column 500, and the
  // window offset (400, 300) moves it to page (100, 80).
  KartenBreite = KartenHoehe = 1000;
  Kartengrenzen = {0, 10000, 0, 10000};
  Kartenfenster[0] = 400;
  Kartenfenster[2] = 300;
  ZielX = 5000;  // picture (500, 380): the page's (100, 80)
  ZielY = 3800;
  for (int32_t typ : {4, 5}) {
    SCOPED_TRACE(typ);
    Aufgabentyp = typ;
    // Each type starts from a grey page.
    kx::kit::clear(*kx::kit::bufferByHandle(Bildschirmpuffer), rgb(90, 90, 90));
    ZeichneKartenseiteGL();
    glReadBuffer(GL_BACK);
    // Page row 80 is GL row 160 - 1 - 80 = 79. Type 5 shows white at the goal and red 10 pixels
    // right of it; type 4 leaves both grey, and (40, 40) stays grey for both.
    EXPECT_TRUE(isColour(readPixel(100, kH - 1 - 80), typ == 5 ? 255 : 90, typ == 5 ? 255 : 90, typ == 5 ? 255 : 90));
    EXPECT_TRUE(isColour(readPixel(110, kH - 1 - 80), typ == 5 ? 255 : 90, typ == 5 ? 0 : 90, typ == 5 ? 0 : 90));
    EXPECT_TRUE(isColour(readPixel(40, 40), 90, 90, 90));
  }
  kx::kit::freeBuffer(Bildschirmpuffer);
  Bildschirmpuffer = -1;
}

TEST_F(RenderGLGuiTest, PresentedPageIsUprightWithItsColoursAfterTheExchangePass) {
  Buffer page(kW, kH, rgb(90, 90, 90));
  kx::kit::fillRect(page, 0, 0, 49, 39, rgb(250, 20, 0));            // top-left: red
  kx::kit::fillRect(page, kW - 50, kH - 40, kW - 1, kH - 1, rgb(0, 30, 240));  // bottom-right: blue
  // The unchanged copy is the reference for the presented pixels.
  const Buffer original = page;

  // Without the exchange pass the kit's memory shows red and blue exchanged.
  SeiteInBildpufferspeicher(original);
  ZeichneBildpufferGL();
  glReadBuffer(GL_BACK);
  EXPECT_TRUE(isColour(readPixel(10, kH - 10), 0, 20, 250));

  // A no-op swap keeps the drawn back buffer for readPixels.
  kx::gl::GLCalls quiet;
  quiet.swap = [](kx::gl::Context) {};
  kx::gl::installGLCalls(quiet);
  ZeigeSeiteGL(page, true);
  Buffer shown;
  ASSERT_TRUE(HauptfensterDC->readPixels(shown));
  ASSERT_EQ(shown.width(), kW);
  // The corners (0, 0) and (199, 159) catch a flip that is off by one row or column.
  const struct {
    int x, y;
  } points[] = {{10, 10}, {kW - 10, kH - 10}, {kW / 2, kH / 2}, {0, 0}, {kW - 1, kH - 1}};
  for (const auto& p : points) {
    const kx::kit::Pixel a = shown.at(p.x, p.y), b = original.at(p.x, p.y);
    EXPECT_TRUE(isColour({kx::kit::redOf(a), kx::kit::greenOf(a), kx::kit::blueOf(a)}, kx::kit::redOf(b),
                         kx::kit::greenOf(b), kx::kit::blueOf(b)))
        << p.x << ", " << p.y;
  }
}

TEST_F(RenderGLGuiTest, FrameReadBackIsBgrBottomRowFirst) {
  clearTo(0, 0, 0);
  // Upper corner first: the rectangle then runs clockwise, its front side to the viewer.
  FuelleRechteck2DGL(0, 39, 49, 0, 1, 0, 0, 1);                      // bottom-left: red
  FuelleRechteck2DGL(kW - 50, kH - 1, kW - 1, kH - 40, 0, 0, 1, 1);  // top-right: blue
  LiesFensterbildGL();
  // Three bytes a pixel with no row padding: 200 * 160 * 3 = 96000 bytes.
  ASSERT_EQ(Bildpufferspeicher.size(), static_cast<size_t>(kW * kH * 3));
  // Pixel (5, 5) from the bottom starts at byte (5 * 200 + 5) * 3 = 3015.
  auto at = [](int x, int yFromBottom) { return &Bildpufferspeicher[(static_cast<size_t>(yFromBottom) * kW + x) * 3]; };
  EXPECT_TRUE(isColour({at(5, 5)[2], at(5, 5)[1], at(5, 5)[0]}, 255, 0, 0));  // blue, green, red bytes
  EXPECT_EQ(at(5, 5)[0], 0);
  EXPECT_TRUE(isColour({at(kW - 5, kH - 5)[2], at(kW - 5, kH - 5)[1], at(kW - 5, kH - 5)[0]}, 0, 0, 255));
  // Into a kit page the frame lands the right way up.
  Buffer page(kW, kH);
  // Memory row 5 becomes page row kH - 1 - 5 = 154, so the red block sits at the page's
  // bottom-left.
  BildpufferspeicherInSeite(page);
  EXPECT_EQ(page.at(5, kH - 6), rgb(255, 0, 0));
  EXPECT_EQ(page.at(kW - 6, 5), rgb(0, 0, 255));
}

TEST_F(RenderGLGuiTest, PhotoAndVideoFrameOfAKnownFrameAreUprightWithTheirColours) {
  kx::system::FakeDiskSpace space;
  // 2^40 bytes of reported free space for the photo and video routines.
  space.bytes = uint64_t(1) << 40;
  kx::system::setDiskSpace(&space);
  Bildschirmpuffer = kx::kit::allocateBuffer(kW, kH);
  Datenpfade.Fotoordner = tempFolder().string() + "/";
  Landschaftsname = "Hochwald";
  // The green clear leaves the middle green between the two blocks.
  clearTo(0, 1, 0);
  FuelleRechteck2DGL(0, 39, 49, 0, 1, 0, 0, 1);                      // bottom-left: red
  FuelleRechteck2DGL(kW - 50, kH - 1, kW - 1, kH - 40, 0, 0, 1, 1);  // top-right: blue
  glReadBuffer(GL_BACK);

  // The frame goes to Bildschirmpuffer; Bildschirmfoto(3) returns the file name, which is read
  // back as PCX and compared upright, the red block at page row kH - 6.
  LiesBildInBildschirmpufferGL();
  const std::string name = Bildschirmfoto(3);
  const kx::kit::Picture photo = kx::kit::readPcx(name);
  ASSERT_TRUE(photo.ok()) << name;
  EXPECT_EQ(photo.image.at(5, kH - 6), rgb(255, 0, 0));
  EXPECT_EQ(photo.image.at(kW - 6, 5), rgb(0, 0, 255));
  EXPECT_EQ(photo.image.at(kW / 2, kH / 2), rgb(0, 255, 0));

  // The video frame straight from OpenGL: the DIB's first row is the window's bottom row.
  SetzeFotoZurueck();
  Videodatei = (tempFolder() / "gl.avi").string();
  AviBreite = kW;
  AviHoehe = kH;
  AviBildrate = 25;
  AviGroesse = 10;
  AviCodec = kx::kit::kAviUncompressed;
  VideoaufnahmeLaeuft = 1;
  // Two recording calls, and the file is expected to hold one frame.
  NimmVideobildAufGL();
  NimmVideobildAufGL();
  BeendeVideoaufnahme();
  // The fake disk space is dropped before the file is read, so it cannot reach later tests.
  kx::system::setDiskSpace(nullptr);
  const kx::kit::AviInfo info = kx::kit::readAvi(tempFolder() / "gl.avi");
  ASSERT_TRUE(info.ok) << info.error;
  ASSERT_EQ(info.frames.size(), 1u);
  const std::string& f = info.frames[0];
  auto bgr = [&](int x, int yFromBottom) {
    // The same layout as the frame memory: BGR, bottom row first, 3 bytes a pixel.
    const size_t i = (static_cast<size_t>(yFromBottom) * kW + x) * 3;
    return Rgb{uint8_t(f[i + 2]), uint8_t(f[i + 1]), uint8_t(f[i])};
  };
  EXPECT_TRUE(isColour(bgr(5, 5), 255, 0, 0));
  EXPECT_TRUE(isColour(bgr(kW - 5, kH - 5), 0, 0, 255));
  // All kit buffers are freed, Bildschirmpuffer among them, whose handle goes to 0.
  kx::kit::freeAllBuffers();
  Bildschirmpuffer = 0;
}

TEST_F(RenderGLGuiTest, StartLineAndArrowAppearInTheViewAndGoWithTheDeparture) {
  // Flat ground at sea level; the eye 300 m west of the start point, 100 m up, looking east.
  SetzeFlugaufgabenZurueck();
  SetzeTransformationenZurueck();
  Aufgabentyp = 3;
  Abfluganmeldung = 1;
  AbflugGueltig = 0;
  Sichtweite[0] = 9000;
  StartpunktX = 5000;
  StartpunktY = 5000;
  StartlinieA = {5000, 4000, -5};
  StartlinieB = {5000, 6000, -5};
  StartpfeilSpitze = {5100, 5000, -5};
  StartpfeilEnde = {4900, 5000, -5};
  StartpfeilLinks = {5065, 4970, -5};
  StartpfeilRechts = {5065, 5030, -5};
  Cockpitansicht = 0;
  // Eye and aircraft share one position: 300 m west of the start point, z -100 being 100 m up
  // since z grows downward.
  AugeX = FlugzeugX = 4700;
  AugeY = FlugzeugY = 5000;
  AugeZ = FlugzeugZ = -100;
  KameraAzimut = 0;
  KameraElevation = 0;
  Kurswinkel = 0;
  Drehmatrizen();
  // Counts strongly red and strongly green pixels in the whole back buffer: one channel above 200,
  // the other two below 60.
  auto farben = [] {
    std::vector<unsigned char> bild(kW * kH * 4);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, bild.data());
    int rot = 0, gruen = 0;
    for (size_t i = 0; i < bild.size(); i += 4) {
      rot += bild[i] > 200 && bild[i + 1] < 60 && bild[i + 2] < 60;
      gruen += bild[i + 1] > 200 && bild[i] < 60 && bild[i + 2] < 60;
    }
    return std::pair{rot, gruen};
  };
  SetzeProjektionGL(0.5f, 15000);
  clearTo(0, 0, 0);
  ZeichneStartlinieGL();
  const auto [rot, gruen] = farben();
  // Before the departure is valid the view holds over 50 red and over 10 green pixels, and the
  // routine leaves the resting state.
  EXPECT_GT(rot, 50);
  EXPECT_GT(gruen, 10);
  EXPECT_EQ(restingStateFaults(), "");
  // A valid departure removes the drawing: no red or green pixel remains.
  AbflugGueltig = 1;
  clearTo(0, 0, 0);
  ZeichneStartlinieGL();
  EXPECT_EQ(farben(), std::pair(0, 0));
  // Restores the task data and type for later tests.
  SetzeFlugaufgabenZurueck();
  AbflugGueltig = 0;
  Aufgabentyp = 1;
}

// The flight trail: a line 2 pixels wide in (0, 0, 0.9), opaque.
TEST_F(RenderGLGuiTest, FlightTrailIsATwoPixelDarkBlueLine) {
  SetzeTransformationenZurueck();
  Cockpitansicht = 0;
  AugeX = FlugzeugX = 4700;
  AugeY = FlugzeugY = 5000;
  AugeZ = FlugzeugZ = -100;
  KameraAzimut = KameraElevation = Kurswinkel = 0;
  Drehmatrizen();
  // Across the view 300 m ahead, at the eye's height.
  for (int i = 0; i < kFlugspurpunkte; ++i) Flugspurpunkte[i] = {5000, 4950 + 0.5f * i, -100};
  Framerate = 10;
  FlugspurAn = 1;
  SetzeProjektionGL(0.5f, 15000);
  clearTo(1, 1, 1);
  ZeichneFlugspurGL();
  EXPECT_EQ(restingStateFaults(), "");
  int blau = 0, anders = 0;
  // Scans the centre column from the bottom: white is background, every other pixel must be the
  // trail colour, 0.9 * 255 = 229.5, within near of 230.
  for (int y = 0; y < kH; ++y) {
    const Rgb p = readPixel(kW / 2, y);
    if (p.r == 255 && p.g == 255 && p.b == 255) continue;
    // The conditional picks which counter to increment.
    ++(p.r == 0 && p.g == 0 && near(p.b, 230) ? blau : anders);
  }
  // A 2-pixel line covers exactly two rows of the column.
  EXPECT_EQ(blau, 2);
  EXPECT_EQ(anders, 0);
  // With the trail off nothing is drawn and the centre stays white.
  FlugspurAn = 0;
  clearTo(1, 1, 1);
  ZeichneFlugspurGL();
  EXPECT_TRUE(near(readPixel(kW / 2, kH / 2).b, 255));
  SetzeTransformationenZurueck();
}

TEST_F(RenderGLGuiTest, GlyphLightsItsColumnsInTheSheetsOwnColour) {
  // A sheet whose glyph "a" (first cell of the 12 x 16 band: texels 0..11, rows 41..56) has a red
  // bar in columns 4..7, rows 43..54.
  Buffer sheet(256, 256);
  kx::kit::fillRect(sheet, 4, 43, 7, 54, rgb(255, 0, 0));
  // Datenpfade.Fontbild is pointed at this file, so writePcx must succeed before loading.
  const fs::path file = tempFolder() / "Font6_12_9.PCX";
  ASSERT_EQ(kx::kit::writePcx(file, sheet), kx::kit::PictureStatus::Ok);
  Datenpfade.Fontbild = file.string();
  LadeSchrifttexturGL();
  clearTo(0, 0, 1);
  // Left-aligned (-1), size 12, at (20, 30): a 12-pixel quad for a 12-texel cell, one texel a
  // pixel, so bar columns 4..7 land on x 24..27.
  ZeichneTextGL(20, 30, 12, -1, 1, 1, 1, "a");
  glReadBuffer(GL_BACK);
  // The quad covers x 20..31 and y 30..45; sheet row 43 + j lies at y = 45 - (j + 2).
  for (int x = 16; x < 36; ++x) {
    const bool lit = x >= 24 && x <= 27;
    EXPECT_TRUE(lit ? isColour(readPixel(x, 38), 255, 0, 0) : isColour(readPixel(x, 38), 0, 0, 255)) << "x " << x;
  }
  // y 32 gives sheet row 54, the bar's last row; y 44 gives row 42, just above the bar.
  EXPECT_TRUE(isColour(readPixel(25, 32), 255, 0, 0));
  EXPECT_TRUE(isColour(readPixel(25, 44), 0, 0, 255));  // sheet row 42: black, cut out
  // The text colour multiplies the sheet's.
  clearTo(0, 0, 1);
  // Text red 0.5 times the sheet's 255 gives about 128.
  ZeichneTextGL(20, 30, 12, -1, 0.5f, 1, 1, "a");
  EXPECT_TRUE(isColour(readPixel(25, 38), 128, 0, 0));
}

TEST_F(RenderGLGuiTest, LogoIsUprightAndItsBlackIsTransparent) {
  // Top half green, bottom half black.
  Buffer logo(128, 128);
  // Rows 0..63 are the picture's top half.
  kx::kit::fillRect(logo, 0, 0, 127, 63, rgb(0, 200, 0));
  const fs::path file = tempFolder() / "Logo.pcx";
  ASSERT_EQ(kx::kit::writePcx(file, logo), kx::kit::PictureStatus::Ok);
  Datenpfade.Logo = file.string();
  LadeLogoGL();
  // Loading must change the texture name from 9999.
  EXPECT_NE(Logotextur, 9999u);
  clearTo(0, 0, 1);
  ZeichneLogoGL();
  // ZeichneLogoGL leaves depth testing off, as its row in the resting-state test expects, so it is
  // re-enabled here.
  glEnable(GL_DEPTH_TEST);
  glReadBuffer(GL_BACK);
  // The quad spans x W-137 .. W-10 and y H-147 .. H-20 (from the bottom).
  EXPECT_TRUE(isColour(readPixel(kW - 70, kH - 40), 0, 200, 0));   // upper half: the picture's top
  EXPECT_TRUE(isColour(readPixel(kW - 70, kH - 130), 0, 0, 255));  // lower half: black cut out
  EXPECT_TRUE(isColour(readPixel(kW - 5, kH - 40), 0, 0, 255));    // outside the quad
}

TEST_F(RenderGLGuiTest, FadeDarkensTheCapturedFrameAndEndsBlack) {
  // Both buffers start white: clear, swap, clear again.
  clearTo(1, 1, 1);
  HauptfensterDC->swap();
  clearTo(1, 1, 1);
  std::vector<int> shade;
  int sleeps = 0, slept = 0;
  kx::gl::GLCalls rec;
  // Each swap records the centre's green from the back buffer, so shade holds one value per
  // presented step.
  rec.swap = [&](kx::gl::Context c) {
    EXPECT_EQ(c, kx::gl::Context::Main);
    glReadBuffer(GL_BACK);
    shade.push_back(readPixel(kW / 2, kH / 2).g);
  };
  rec.sleep = [&](int ms) {
    ++sleeps;
    slept += ms;
  };
  kx::gl::installGLCalls(rec);
  BlendeAusGL();
  // 21 presentations and 20 pauses totalling 1600 ms, 1600 / 20 = 80 ms each on average.
  ASSERT_EQ(shade.size(), 21u);
  EXPECT_EQ(sleeps, 20);
  EXPECT_EQ(slept, 1600);
  // Step i must lie near 255 * (20 - i) / 20: step 5 gives 191.25, within 2.5; the last
  // presentation is black.
  for (int i = 0; i < 20; ++i) EXPECT_NEAR(shade[i], 255 * (20 - i) / 20.0, 2.5) << "step " << i;
  EXPECT_EQ(shade[20], 0);
}

TEST_F(RenderGLGuiTest, APageShownAgainKeepsItsColours) {
  // The slide show shows the same page every 100 ms: the exchange pass must not toggle it.
  const Buffer page(kW, kH, rgb(220, 10, 0));
  kx::gl::GLCalls quiet;
  quiet.swap = [](kx::gl::Context) {};
  kx::gl::installGLCalls(quiet);
  // The same const page three times; each showing must read (220, 10, 0), and the page itself must
  // keep its colour.
  for (int i = 0; i < 3; ++i) {
    ZeigeSeiteGL(page, false);
    glReadBuffer(GL_BACK);
    EXPECT_TRUE(isColour(readPixel(kW / 2, kH / 2), 220, 10, 0)) << "showing " << i;
  }
  EXPECT_EQ(page.at(0, 0), rgb(220, 10, 0));
}

TEST_F(RenderGLGuiTest, NeedleTurnsClockwiseFromUp) {
  // The panel 1 m ahead of the eye; a bar needle 100 mm long and 40 mm wide from the centre.
  SetzeTransformationenZurueck();
  BerechneWinkelfunktionen();
  BerechneDrehmatrizen();
  Cockpitdaten.Panelursprung = {1, 0, 0};
  SetzeProjektionGL(0.05f, 30);
  // Angle 0 lights a pixel 10 above the centre, pi / 2 one 10 to the right, pi one 10 below, the
  // opposite pixel staying black each time: clockwise with y up.
  struct Row {
    float angle;
    int dx, dy;  // a pixel on the needle, from the window centre (y up)
  } const rows[] = {{0, 0, 10}, {1.5707964f, 10, 0}, {3.1415927f, 0, -10}};
  for (const Row& r : rows) {
    clearTo(0, 0, 0);
    // Shape 4 at the panel centre with inner length 0, length 100 and width 20, in red.
    ZeichneZeigerGL(4, 0, 0, 0, 100, 20, 255, 0, 0, r.angle);
    glReadBuffer(GL_BACK);
    EXPECT_TRUE(isColour(readPixel(kW / 2 + r.dx, kH / 2 + r.dy), 255, 0, 0)) << r.angle;
    EXPECT_TRUE(isColour(readPixel(kW / 2 - r.dx, kH / 2 - r.dy), 0, 0, 0)) << r.angle;
  }
  // Resets the aircraft data for later tests.
  SetzeACZurueck();
}

TEST_F(RenderGLGuiTest, TwoWindowsShareTextureNames) {
  std::string error;
  // Skipped where a second window cannot be opened.
  if (!InitialisiereCockpitOpenGL(error)) GTEST_SKIP() << "no second window here: " << error;
  std::vector<uint8_t> texels(16 * 16 * 4, 255);
  uint32_t t = 0;
  // A texture created in the main context must also be a texture in the cockpit context, and
  // switching must leave the resting state.
  ErzeugeTexturGL(16, 16, 0, 0, GL_RGBA, GL_RGBA, texels.data(), t);
  MacheCockpitfensterAktuell();
  EXPECT_EQ(glIsTexture(t), GL_TRUE);
  EXPECT_EQ(restingStateFaults(), "");
  // The main window is current again for the next test, whose SetUp also makes it current before
  // setting the viewport.
  MacheHauptfensterAktuell();
}

}  // namespace
