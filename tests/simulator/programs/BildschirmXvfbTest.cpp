// Under a real X server (Xvfb) the build's main window shows the page unscaled: in its own
// window in the middle of a larger screen, or as the whole screen when the sizes agree. The
// picture is read back from the X server's root window, as the user would see it.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "AnzeigeBackend.h"
#include "Buffer.h"
#include "Draw.h"
#include "Kit3D.h"
#include "SimulatorServices.h"
#include "Variablen.h"
#include "Win_Verwaltung_Anzeige.h"
#include "Window.h"

namespace {

struct Screen {
  Display* display = nullptr;
  int width = 0, height = 0;
  Screen() {
    display = XOpenDisplay(nullptr);
    if (display) {
      width = DisplayWidth(display, DefaultScreen(display));
      height = DisplayHeight(display, DefaultScreen(display));
    }
  }
  ~Screen() {
    if (display) XCloseDisplay(display);
  }
  // The root window's pixel at (x, y) as 0xRRGGBB.
  unsigned long pixel(XImage* image, int x, int y) const { return XGetPixel(image, x, y) & 0xFFFFFF; }
};

constexpr unsigned long kRot = 0xFF0000, kGruen = 0x00FF00, kBlau = 0x0000FF, kGelb = 0xFFFF00;

// Quadrants red, green / blue, yellow.
void ZeichneMuster(kx::kit::Buffer& seite) {
  const int w = seite.width(), h = seite.height();
  kx::kit::fillRect(seite, 0, 0, w / 2 - 1, h / 2 - 1, kx::kit::rgb(255, 0, 0));
  kx::kit::fillRect(seite, w / 2, 0, w - 1, h / 2 - 1, kx::kit::rgb(0, 255, 0));
  kx::kit::fillRect(seite, 0, h / 2, w / 2 - 1, h - 1, kx::kit::rgb(0, 0, 255));
  kx::kit::fillRect(seite, w / 2, h / 2, w - 1, h - 1, kx::kit::rgb(255, 255, 0));
}

void PruefeBild(int breite, int hoehe) {
  SCOPED_TRACE(std::to_string(breite) + " x " + std::to_string(hoehe));
  Screen screen;
  ASSERT_NE(screen.display, nullptr) << "no X display";
  SetzeVariablenZurueck();
  ZweiFensterModus = 0;
  Bildbreite = breite;
  Bildhoehe = hoehe;
  RichteBildschirmEin();
  kx::kit::Buffer* seite = kx::kit::bufferByHandle(Bildschirmpuffer);
  ASSERT_NE(seite, nullptr);
  ZeichneMuster(*seite);
  const int x0 = (screen.width - breite) / 2, y0 = (screen.height - hoehe) / 2;
  // The window may need a moment to be mapped: show the page until the server shows its last
  // corner (at most about five seconds), then look at the whole picture.
  XImage* bild = nullptr;
  for (int i = 0; i < 100; ++i) {
    ZeigeBild(Bildschirmpuffer);
    kx::window::pumpEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    XSync(screen.display, False);
    if (bild) XDestroyImage(bild);
    bild = XGetImage(screen.display, DefaultRootWindow(screen.display), 0, 0, screen.width, screen.height,
                     AllPlanes, ZPixmap);
    if (bild && i >= 3 && screen.pixel(bild, x0 + breite - 2, y0 + hoehe - 2) == kGelb) break;
  }
  ASSERT_NE(bild, nullptr);
  // The software build's page is copied to the screen: no OpenGL (Mesa's threads) behind it.
  ASSERT_NE(Hauptfenster(), nullptr);
  if (Hauptfenster()->presentation() == kx::window::Presentation::Software) {
    EXPECT_FALSE(Hauptfenster()->usesOpenGL());
  }
  const struct {
    int x, y;
    unsigned long farbe;
  } punkte[] = {
      {x0 + 1, y0 + 1, kRot},
      {x0 + breite / 2 - 2, y0 + hoehe / 2 - 2, kRot},
      {x0 + breite / 2 + 1, y0 + 1, kGruen},
      {x0 + breite - 2, y0 + hoehe / 2 - 2, kGruen},
      {x0 + 1, y0 + hoehe / 2 + 1, kBlau},
      {x0 + breite / 2 - 2, y0 + hoehe - 2, kBlau},
      {x0 + breite / 2 + 1, y0 + hoehe / 2 + 1, kGelb},
      {x0 + breite - 2, y0 + hoehe - 2, kGelb},
  };
  for (const auto& p : punkte) {
    EXPECT_EQ(screen.pixel(bild, p.x, p.y), p.farbe) << "at " << p.x << ", " << p.y;
  }
  if (x0 > 0) {
    EXPECT_EQ(screen.pixel(bild, x0 - 2, y0 + 1), 0u) << "left of the picture";
  }
  if (y0 > 0) {
    EXPECT_EQ(screen.pixel(bild, x0 + 1, y0 - 2), 0u) << "above the picture";
  }
  XDestroyImage(bild);
  GebeAnzeigeFrei();
}

TEST(BildschirmXvfb, PictureOfEightHundredInTheMiddleOfTheScreenUnscaled) { PruefeBild(800, 600); }

TEST(BildschirmXvfb, PictureOfTheScreensSizeFillsIt) {
  Screen screen;
  ASSERT_NE(screen.display, nullptr);
  const int w = screen.width, h = screen.height;
  PruefeBild(w, h);
}

// Frames of the frame loop: a 3D picture (the quadrants as polygons), the build's scene step, a 2D
// overlay on the page, the frame's presentation. What the screen shows is the page, pixel for
// pixel, in every frame (the hardware path brings only the page's tiles that differ from the
// scene it leaves on the drawable).
TEST(BildschirmXvfb, EachFrameShowsThePageOverTheScene) {
  Screen screen;
  ASSERT_NE(screen.display, nullptr) << "no X display";
  SetzeVariablenZurueck();
  ZweiFensterModus = 0;
  Bildbreite = 640;
  Bildhoehe = 480;
  RichteBildschirmEin();
  kx::kit::Buffer* seite = kx::kit::bufferByHandle(Bildschirmpuffer);
  kx::kit::Renderer3D* r = kx::kit::renderer3D();
  ASSERT_NE(seite, nullptr);
  ASSERT_NE(r, nullptr);
  const int x0 = (screen.width - Bildbreite) / 2, y0 = (screen.height - Bildhoehe) / 2;
  for (int frame = 0; frame < 4; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    // The quadrants at 10 m, each a little darker every frame.
    r->setView({0, Bildbreite - 1, 0, Bildhoehe - 1}, 1.0);
    r->setDepthRange(1, 100);
    r->setRenderState(0);
    const int d = 20 * frame;
    const struct {
      double x0, y0;
      int rot, gruen, blau;
    } viertel[] = {{-10, 0, 255 - d, 0, 0}, {0, 0, 0, 255 - d, 0}, {-10, -10, 0, 0, 255 - d}, {0, -10, 255 - d, 255 - d, 0}};
    for (const auto& v : viertel) {
      r->setColourRGB(v.rot, v.gruen, v.blau);
      const kx::kit::Point3 p[4] = {{v.x0, v.y0, 10}, {v.x0 + 10, v.y0, 10}, {v.x0 + 10, v.y0 + 10, 10}, {v.x0, v.y0 + 10, 10}};
      r->drawPolygon(p, 4);
    }
    kx::sim::backend::renderScene();
    // An overlay that moves from frame to frame.
    kx::kit::fillRect(*seite, 30 + 50 * frame, 40, 90 + 50 * frame, 70, kx::kit::rgb(250, 250, 250));
    kx::sim::services().display->presentFrame();
    kx::window::pumpEvents();
    XImage* bild = nullptr;
    int falsch = 0;
    for (int versuch = 0; versuch < 60; ++versuch) {  // the server may show it a moment later
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      XSync(screen.display, False);
      if (bild) XDestroyImage(bild);
      bild = XGetImage(screen.display, DefaultRootWindow(screen.display), x0, y0, Bildbreite, Bildhoehe, AllPlanes,
                       ZPixmap);
      ASSERT_NE(bild, nullptr);
      falsch = 0;
      for (int y = 0; y < Bildhoehe; ++y)
        for (int x = 0; x < Bildbreite; ++x) falsch += screen.pixel(bild, x, y) != (seite->at(x, y) & 0xFFFFFFu);
      if (falsch == 0) break;
    }
    XDestroyImage(bild);
    EXPECT_EQ(falsch, 0) << "pixels of the screen that differ from the page";
    EXPECT_EQ(seite->at(60 + 50 * frame, 50), kx::kit::rgb(250, 250, 250));
  }
  GebeAnzeigeFrei();
}

}  // namespace
