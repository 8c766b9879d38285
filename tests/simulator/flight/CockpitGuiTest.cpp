// The demo glider's cockpit view drawn through the kit's software renderer (Kestrix_Soft) and its
// OpenGL renderer (Kestrix_D3D, SDL offscreen with EGL + llvmpipe): both pictures show the panel's
// face with its instruments, and they match. With KX_COCKPIT_PICTURES set to a folder both pictures
// are written there as BMP for a look.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "AC.h"
#include "Buffer.h"
#include "Cockpit.h"
#include "Cockpit_Instrumente.h"
#include "DemoCockpitFixture.h"
#include "Kit3DGLContext.h"
#include "Kit3DOpenGL.h"
#include "Kit3DSoftware.h"
#include "Pictures.h"
#include "Sollfahrttools.h"
#include "Steuerung.h"
#include "Transformationen.h"
#include "Variablen.h"
#include "Win_Verwaltung_Anzeige.h"
#include "Zeichenroutinen.h"
#include "fliegen.h"

namespace {

namespace fs = std::filesystem;
using kx::kit::Pixel;

constexpr int kW = 640, kH = 480;
constexpr Pixel kHimmel = kx::kit::rgb(120, 170, 230);

class CockpitBild : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("kx_cockpit_" + std::to_string(::getpid()));
    ASSERT_TRUE(kx::test::LadeDemoCockpit(root_, kW, kH, true,
                                          {SetzeSollfahrttoolsZurueck, SetzeZeichenroutinenZurueck,
                                           SetzeTransformationenZurueck}));

    // A glider in a climbing turn: every needle away from its rest.
    Fahrt = 25;  // 90 km/h
    FlugzeugZ = -1234;
    Hoehenmesserversatz = 0;
    Hoehenmesserdruck = 1013;
    EnergievarioMittel = 2.4f;
    VarioMittel = 1.6f;
    Mittelsteigen = 1.1f;
    Kompasskurs = 75;
    Simulationszeit = 14 * 3600 + 30 * 60 + 10;
    Wasserballast = 100;
    Trimmung = 3 / 57.3f;
    FahrwerkAusgefahren = 1;
    Sollfahrtmodus = 0;
    MacCready = 2.5f;
    Drehmatrizen();
  }
  void TearDown() override {
    kx::kit::setRenderer3D(nullptr);
    kx::kit::freeAllBuffers();
    fs::remove_all(root_);
  }

  // The cockpit branch of the frame over a flat sky; 2D parts go to the page buffer.
  void zeichne(kx::kit::Renderer3D& r) {
    kx::kit::setRenderer3D(&r);
    r.setView({0, kW - 1, 0, kH - 1}, Sichtmassstab());
    LadeInstrumententextur();
    LadeInstrumentenbrett();
    LadeSchrifttextur();
    kx::kit::selectBuffer(Bildschirmpuffer);
    r.setDepthRange(1, 100);
    r.setRenderState(0);
    r.setColourRGB(kx::kit::redOf(kHimmel), kx::kit::greenOf(kHimmel), kx::kit::blueOf(kHimmel));
    const kx::kit::Point3 himmel[4] = {{-100, 100, 50}, {100, 100, 50}, {100, -100, 50}, {-100, -100, 50}};
    r.drawPolygon(himmel, 4);
    r.setDepthRange(0.05, 30);
    r.clearDepth();
    ZeichneInstrumentenbrett();
    ZeichneInstrumente();
    ZeichneCockpitHilfslinien();
    ZeichneCockpitAnzeigen();
    r.flush();
  }

  void speichere(const kx::kit::Buffer& b, const char* name) {
    kx::test::speichereBild("KX_COCKPIT_PICTURES", b, name);
  }

  fs::path root_;
};

TEST_F(CockpitBild, SoftwareAndOpenGLDrawTheSamePanel) {
  // Software: everything into the page.
  kx::kit::SoftwareRenderer3D soft;
  kx::kit::Buffer* seite = kx::kit::bufferByHandle(Bildschirmpuffer);
  ASSERT_NE(seite, nullptr);
  soft.setTarget({seite->pixels(), kW, kH, kW});
  zeichne(soft);
  const kx::kit::Buffer weich = *seite;
  speichere(weich, "cockpit_soft.bmp");

  // The panel covers the lower middle of the view; the canopy above shows the sky.
  EXPECT_EQ(weich.at(kW / 2, 20), kHimmel);
  int panel = 0, flaeche = 0;
  for (int y = kH * 4 / 5; y < kH; ++y)
    for (int x = kW * 3 / 10; x < kW * 7 / 10; ++x, ++flaeche) panel += weich.at(x, y) != kHimmel ? 1 : 0;
  EXPECT_GT(panel, flaeche * 95 / 100);
  // What covers it is the panel: its face between the dials over much of it.
  EXPECT_GT(kx::test::Panelflaechenanteil(weich, kH * 4 / 5), 0.4);
  // The yaw string is red on the canopy, above the panel.
  int rot = 0;
  for (int y = 0; y < kH / 2; ++y)
    for (int x = 0; x < kW; ++x) rot += weich.at(x, y) == kx::kit::rgb(220, 0, 0) ? 1 : 0;
  EXPECT_GT(rot, 10);

  // OpenGL: the 3D drawing read back, the page's 2D parts laid over it.
  kx::kit::test::GLContext context(kW, kH);
  if (!context.ok()) GTEST_SKIP() << context.error();
  kx::kit::OpenGLRenderer3D gl(&kx::kit::test::GLContext::load, kW, kH);
  ASSERT_TRUE(gl.ok());
  kx::kit::clear(*seite, 0);
  zeichne(gl);
  kx::kit::Buffer hart(kW, kH);
  gl.readBack({hart.pixels(), kW, kH, kW});
  kx::kit::fillKeyFrom(*seite, hart, 0);  // the page's 2D over the read-back 3D, as Kestrix_D3D lays it
  speichere(*seite, "cockpit_gl.bmp");
  EXPECT_LT(kx::test::mittlererUnterschied(weich, *seite), 4.0);
}

}  // namespace
