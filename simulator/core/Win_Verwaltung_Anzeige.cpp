/*
 * Sets up the display and hands the frame loop its page presentation. RichteBildschirmEin opens
 * the main window, allocates the page (`Bildschirmpuffer`) and background buffers, creates the
 * build's 3D renderer and installs `KitAnzeige` through kx::sim::setServices. The window and
 * renderer live in file-local owners that `KitAnzeige`, ZeigeBild and Hauptfenster read, and
 * GebeAnzeigeFrei resets them together with fonts and buffers. Until RichteBildschirmEin has run,
 * ZeigeBild does nothing, because it needs both the window and the page buffer. The picture
 * loaders share LadeBild, which reports each failing file once and reselects the page afterwards.
 */
#include "Win_Verwaltung_Anzeige.h"

#include <cmath>
#include <memory>
#include <set>

#include "AC.h"
#include "AnzeigeBackend.h"
#include "Cockpit.h"
#include "Cockpitfenster.h"
#include "Buffer.h"
#include "Draw.h"
#include "Fonts.h"
#include "Kit3D.h"
#include "Navigationsanzeige.h"
#include "Paths.h"
#include "Pictures.h"
#include "SimulatorServices.h"
#include "StartupError.h"
#include "Variablen.h"
#include "Win_Verwaltung_Bildschirme.h"

std::string Geraetename;
std::string Grafikversion;
// Every handle starts at -1, the "not loaded" value, and GebeAnzeigeFrei sets each one back to -1.
int32_t ff9x11 = -1, ff12 = -1, arial8 = -1, arial10 = -1, arial12 = -1, arial14 = -1, arial16 = -1,
        arial18 = -1, arial20 = -1, digi13 = -1, digi20 = -1;

namespace {

std::unique_ptr<kx::window::Window> g_fenster;
std::unique_ptr<kx::kit::Renderer3D> g_renderer;

// The page presentation of the frame loop on the kit and the main window.
class KitAnzeige final : public kx::sim::Display {
 public:
  void selectPage() override { kx::kit::selectBuffer(Bildschirmpuffer); }
  void clearPage() override {
    if (kx::kit::Buffer* b = kx::kit::bufferByHandle(Bildschirmpuffer)) kx::kit::clear(*b, 0);
  }
  void present() override { ZeigeBild(Bildschirmpuffer); }
  void wipe() override {
    if (kx::sim::backend::wipesScreen()) WischeBildschirm();
  }
  void drawPauseScreen() override {
    // The page is copied before the pause picture overwrites it, so that leavePause can put back
    // the frame that was showing.
    if (const kx::kit::Buffer* seite = kx::kit::bufferByHandle(Bildschirmpuffer)) seiteVorPause_ = *seite;
    ZeichnePausenbild();
  }
  void leavePause() override {
    kx::kit::Buffer* seite = kx::kit::bufferByHandle(Bildschirmpuffer);
    // The saved page is restored only if its size still matches the page; otherwise the page is
    // cleared to 0. Either way the saved copy is then dropped.
    if (seite && seiteVorPause_.width() == seite->width() && seiteVorPause_.height() == seite->height()) {
      *seite = seiteVorPause_;
    } else if (seite) {
      kx::kit::clear(*seite, 0);
    }
    seiteVorPause_ = kx::kit::Buffer();
  }
  void revealFirstPicture() override { KopiereHintergrundbild(); }
  void showWindow() override {
    if (g_fenster) {
      g_fenster->show();
      g_fenster->raise();
    }
  }
  void freeTexturesAndFonts() override {
    if (g_renderer) g_renderer->releaseAllTextures();
    kx::kit::freeAllFonts();
  }
  void freeBuffers() override {
    GebeCockpitfensterFrei();
    // The kit's renderer pointer is cleared before the renderer is destroyed, so the kit never
    // points at a freed renderer.
    kx::kit::setRenderer3D(nullptr);
    g_renderer.reset();
    Tiefenpuffer3D = 0;
    kx::kit::freeAllBuffers();
  }
  void restoreDisplay() override { GebeAnzeigeFrei(); }

 private:
  kx::kit::Buffer seiteVorPause_;
};

KitAnzeige g_anzeige;

// Each missing picture is reported once.
void MeldeBild(const std::string& datei, kx::kit::PictureStatus status) {
  // The set lives for the whole process, so a file that keeps failing produces a warning only on
  // its first failure.
  static std::set<std::string> gemeldet;
  if (gemeldet.insert(datei).second) {
    kx::sim::warn("picture " + kx::files::resolve(datei).string() + ": " + kx::kit::pictureStatusText(status));
  }
}

using Lader = kx::kit::PictureStatus (*)(kx::kit::Buffer&, const std::filesystem::path&, int*, int*);

int32_t LadeBild(Lader lader, int32_t puffer, const std::string& datei) {
  kx::kit::Buffer* ziel = kx::kit::bufferByHandle(puffer);
  // Without a target buffer the status is NotFound, and nothing is reported.
  if (!ziel) return static_cast<int32_t>(kx::kit::PictureStatus::NotFound);
  const kx::kit::PictureStatus s = lader(*ziel, kx::files::resolve(datei), nullptr, nullptr);
  if (s != kx::kit::PictureStatus::Ok) MeldeBild(datei, s);
  // The page is selected again as the drawing target after every load, whether or not it
  // succeeded.
  kx::kit::selectBuffer(Bildschirmpuffer);
  return static_cast<int32_t>(s);
}

}  // namespace

float Sichtmassstab() {
  const double breite = Sichtfenster[1] - Sichtfenster[0] + 1, hoehe = Sichtfenster[3] - Sichtfenster[2] + 1;
  // The negated range test also catches a NaN angle. Example: a 640 x 480 view at 60 degrees gives
  // 0.75 / tan(30 degrees) = 0.75 / 0.577 = 1.299.
  if (!(Bildwinkel > 0.0f && Bildwinkel < 180.0f) || breite <= 0 || hoehe <= 0) return 1.0f;
  return static_cast<float>(hoehe / breite / std::tan(Bildwinkel / 2.0 * 3.14159265358979 / 180.0));
}

void SetzeSichtfenster3D() {
  if (kx::kit::Renderer3D* r = kx::kit::renderer3D())
    r->setView({Sichtfenster[0], Sichtfenster[1], Sichtfenster[2], Sichtfenster[3]}, Sichtmassstab());
}

void RichteBildschirmEin() {
  // The view rectangle uses inclusive pixel bounds over the whole picture, for example 0..639 by
  // 0..479.
  Sichtfenster[0] = 0;
  Sichtfenster[1] = Bildbreite - 1;
  Sichtfenster[2] = 0;
  Sichtfenster[3] = Bildhoehe - 1;

  kx::window::WindowOptions o;
  o.title = "Segelflugsimulator > KSX 4 <";
  o.width = Bildbreite;
  o.height = Bildhoehe;
  o.presentation = kx::sim::backend::presentation();
  o.hideCursor = true;
  if (ZweiFensterModus == 1) {
    o.borderless = true;  // at (0, 0); the cockpit window lies to its right
    o.centred = false;
  } else {
    // Full screen only when the desktop has the picture's size. Otherwise the picture gets a
    // borderless window of its own size in the middle: a full-screen window that the system does
    // not resize (no window manager) would show a scaled page cut to the window.
    int w = 0, h = 0;
    // If desktopSize fails or reports another size, the borderless centred window is used.
    if (kx::window::desktopSize(w, h) && w == Bildbreite && h == Bildhoehe) {
      o.fullscreenDesktop = true;
    } else {
      o.borderless = true;
      o.centred = true;
    }
  }
  // The back-end gets the last word on the window options before the window opens.
  kx::sim::backend::adjustWindow(o);
  std::string fehler;
  g_fenster = kx::window::Window::open(o, &fehler);
  if (!g_fenster) throw StartupError(Anzeigefehler(Startfehler::Fenster, fehler));

  Bildschirmpuffer = kx::kit::allocateBuffer(Bildbreite, Bildhoehe);
  Hintergrundpuffer = kx::kit::allocateBuffer(Bildbreite, Bildhoehe);
  Instrumentenbildpuffer = kx::kit::allocateBuffer(640, 480);
  // Only a failed page or background buffer stops the start-up, and the error reports the size
  // that was asked for. A failed 640 x 480 instrument buffer does not stop it.
  if (Bildschirmpuffer < 0 || Hintergrundpuffer < 0) {
    Startmeldung m{Startfehler::Speicher, {}, Abhilfe::Anzeige};
    m.ort.a = Bildbreite;
    m.ort.b = Bildhoehe;
    throw StartupError(m);
  }
  Geraetename = kx::sim::backend::deviceLabel();
  Grafikversion = kx::sim::backend::graphicsVersionLine(*g_fenster);
  g_renderer = kx::sim::backend::createRenderer(*g_fenster, *kx::kit::bufferByHandle(Bildschirmpuffer),
                                                fehler);
  // A null renderer with an empty error means the build draws without 3D. The start-up goes on
  // with `Tiefenpuffer3D` at 0.
  if (!g_renderer && !fehler.empty()) throw StartupError(Anzeigefehler(Startfehler::Darstellung3D, fehler));
  kx::kit::setRenderer3D(g_renderer.get());
  Tiefenpuffer3D = g_renderer ? 1 : 0;
  // From here on, the frame loop's display calls reach `g_anzeige` through the back-end's display
  // wrapper.
  kx::sim::setServices({.display = &kx::sim::backend::display(g_anzeige)});

  kx::kit::selectBuffer(Bildschirmpuffer);
  // The window's first presented picture is the page cleared to 0.
  g_anzeige.clearPage();
  ZeigeBild(Bildschirmpuffer);
}

void LadeSchriften() {
  struct Eintrag {
    int32_t* griff;
    const char* name;
  };
  const Eintrag schriften[] = {{&ff9x11, "ff9x11.fgf"}, {&ff12, "ff12.fgf"},     {&arial8, "arial8.fgf"},
                               {&arial10, "arial10.fgf"}, {&arial12, "arial12.fgf"},
                               {&arial14, "arial14.fgf"}, {&arial16, "arial16.fgf"},
                               {&arial18, "arial18.fgf"}, {&arial20, "arial20.fgf"},
                               {&digi13, "digi13.fgf"},   {&digi20, "digi20.fgf"}};
  for (const Eintrag& e : schriften) {
    std::string fehler;
    *e.griff = kx::kit::loadFont(e.name, &fehler);
    // A font that fails to load keeps its negative handle, and the start-up goes on.
    if (*e.griff < 0) kx::sim::warn(std::string("font ") + e.name + ": " + fehler);
  }
  // `Meldungsschrift` copies the handle, so it is -1 when arial12 failed to load.
  Meldungsschrift = arial12;
}

void LegeAnzeigepufferAn() {
  // Elements 2 and 3 of `Meldungsbereich` are used as the buffer's width and height. A failure is
  // only warned about.
  Meldungspuffer = kx::kit::allocateBuffer(Cockpitdaten.Meldungsbereich[2], Cockpitdaten.Meldungsbereich[3]);
  if (Meldungspuffer < 0) {
    kx::sim::warn("message window of " + std::to_string(Cockpitdaten.Meldungsbereich[2]) + " x " +
                  std::to_string(Cockpitdaten.Meldungsbereich[3]) + " pixels cannot be allocated");
  }
  LegeNavigationspufferAn();
  kx::kit::selectBuffer(Bildschirmpuffer);
}

int32_t LadeBMPBild(int32_t puffer, const std::string& datei) {
  return LadeBild(&kx::kit::loadBmp, puffer, datei);
}
int32_t LadePCXBild(int32_t puffer, const std::string& datei) {
  return LadeBild(&kx::kit::loadPcx, puffer, datei);
}

void ZeigeBild(int32_t puffer) {
  const kx::kit::Buffer* b = kx::kit::bufferByHandle(puffer);
  if (!g_fenster || !b) return;
  // The renderer is flushed first, so its pending drawing is in the page before the page is shown.
  if (g_renderer) g_renderer->flush();
  g_fenster->present(*b);
}

void WischeBildschirm() {
  kx::kit::Buffer* seite = kx::kit::bufferByHandle(Bildschirmpuffer);
  if (!seite) return;
  const kx::kit::Pixel grau = kx::kit::rgb(40, 40, 40);
  // There are Bildbreite / 8 steps, and each step adds one 4-pixel stripe from each side and
  // presents it. At width 640 that is 80 presents, and the left stripes reach x = 319.
  for (int32_t i = 0; i < Bildbreite / 8; ++i) {
    kx::kit::fillRect(*seite, 4 * i, 0, 4 * i + 3, Bildhoehe - 1, grau);
    kx::kit::fillRect(*seite, Bildbreite - 4 * i - 3, 0, Bildbreite - 4 * i, Bildhoehe - 1, grau);
    kx::sim::services().display->present();
  }
}

// Teardown runs from the cockpit window and the back-end's drawing down to the window, which is
// released last.
void GebeAnzeigeFrei() {
  GebeCockpitfensterFrei();
  kx::sim::backend::releaseDrawing();
  kx::kit::setRenderer3D(nullptr);
  g_renderer.reset();
  kx::kit::freeAllFonts();
  for (int32_t* schrift : {&ff9x11, &ff12, &arial8, &arial10, &arial12, &arial14, &arial16, &arial18, &arial20,
                           &digi13, &digi20})
    *schrift = -1;
  kx::kit::freeAllBuffers();
  Tiefenpuffer3D = 0;
  g_fenster.reset();
}

kx::window::Window* Hauptfenster() { return g_fenster.get(); }
