#include "Cockpitfenster.h"

#include <cmath>
#include <memory>
#include <string>

#include "AnzeigeBackend.h"
#include "Buffer.h"
#include "Cockpit_Instrumente.h"
#include "Kit3D.h"
#include "ObjekteTools_Cockpitteile.h"
#include "StartupError.h"
#include "Variablen.h"
#include "Win_Verwaltung.h"
#include "Win_Verwaltung_Anzeige.h"
#include "Zeichenroutinen.h"

namespace {

std::unique_ptr<kx::window::Window> g_fenster;
std::unique_ptr<kx::kit::Renderer3D> g_renderer;
int32_t g_seite = -1;  // the window's page: a kit buffer of Bildbreite x Bildhoehe

void macheHauptfensterAktuell() {
  if (kx::window::Window* haupt = Hauptfenster()) haupt->makeCurrent();
}

// The panel's textures of the main window's renderer: the main window no longer draws the panel,
// and their handles are taken by the cockpit renderer's copies.
void gibPaneltexturenFrei(kx::kit::Renderer3D* r) {
  auto frei = [r](kx::kit::TextureHandle& t) {
    if (r && t != kx::kit::kNoTexture) r->releaseTexture(t);
    t = kx::kit::kNoTexture;
  };
  frei(Zweitblatttextur);
  frei(Schrifttextur);
  for (auto& spalte : Instrumentenbretttexturen)
    for (kx::kit::TextureHandle& t : spalte) frei(t);
}

}  // namespace

double CockpitfensterSichtwinkel(int32_t zweiFensterEinstellung) { return zweiFensterEinstellung == 1 ? 28.7 : 19.7; }

void CockpitfensterFormCreate() {
  if (ZweiFensterModus != 1 || !kx::sim::backend::drawsCockpitWindowWithKit()) return;
  GebeCockpitfensterFrei();

  kx::window::WindowOptions o;
  o.title = kCockpitfensterTitel;
  o.width = Bildbreite;
  o.height = Bildhoehe;
  o.presentation = kx::window::Presentation::OpenGL;
  o.borderless = true;
  o.centred = false;  // to the right of the main window, which lies at (0, 0)
  o.x = Bildbreite;
  o.y = 0;
  o.depthBits = 32;
  std::string fehler;
  g_fenster = kx::window::Window::open(o, &fehler);
  if (!g_fenster) {
    macheHauptfensterAktuell();
    throw StartupError(Anzeigefehler(Startfehler::Cockpitfenster, fehler));
  }
  g_seite = kx::kit::allocateBuffer(Bildbreite, Bildhoehe);
  kx::kit::Buffer* seite = kx::kit::bufferByHandle(g_seite);
  if (seite) g_renderer = kx::sim::backend::createRenderer(*g_fenster, *seite, fehler);
  if (!g_renderer) {
    GebeCockpitfensterFrei();
    throw StartupError(Anzeigefehler(Startfehler::Darstellung3D, fehler));
  }
  kx::kit::clear(*seite, 0);
  g_fenster->present(*seite);
  g_fenster->show();

  // The cockpit's pictures again, into the window's own renderer.
  kx::kit::Renderer3D* haupt = kx::kit::renderer3D();
  macheHauptfensterAktuell();
  gibPaneltexturenFrei(haupt);
  g_fenster->makeCurrent();
  kx::kit::setRenderer3D(g_renderer.get());
  LadeInstrumententextur();
  LadeInstrumentenbrett();
  LadeCockpitTeile();
  LadeSchrifttextur2();
  kx::kit::setRenderer3D(haupt);
  macheHauptfensterAktuell();
  kx::kit::selectBuffer(Bildschirmpuffer);
  Aufwaermrunde();
}

void ZeichneImCockpitfenster(void (*teil)()) {
  kx::kit::Buffer* seite = kx::kit::bufferByHandle(g_seite);
  if (!g_fenster || !g_renderer || !seite) {
    teil();
    return;
  }
  kx::kit::Renderer3D* haupt = kx::kit::renderer3D();
  // The warm-up's pages are never shown and the panel loads nothing as it draws.
  if (dynamic_cast<kx::kit::DiscardingRenderer3D*>(haupt)) return;
  // What the main renderer has queued is drawn in its own context before the switch.
  if (haupt) haupt->flush();
  const int32_t hauptseite = Bildschirmpuffer;
  struct Zurueck {
    kx::kit::Renderer3D* haupt;
    int32_t seite;
    ~Zurueck() {
      Bildschirmpuffer = seite;
      kx::kit::selectBuffer(seite);
      kx::kit::setRenderer3D(haupt);
      macheHauptfensterAktuell();
    }
  } zurueck{haupt, hauptseite};

  g_fenster->makeCurrent();
  kx::kit::Renderer3D& r = *g_renderer;
  kx::kit::setRenderer3D(&r);
  Bildschirmpuffer = g_seite;
  kx::kit::selectBuffer(g_seite);
  kx::sim::backend::beginCockpitPage(r, *seite);
  // The whole window, with the panel view's vertical field of view.
  const double halb = std::tan(CockpitfensterSichtwinkel(ZweiFensterEinstellung) / 2 * 3.14159265358979 / 180);
  r.setView({0, Bildbreite - 1, 0, Bildhoehe - 1},
            static_cast<double>(Bildhoehe) / (static_cast<double>(Bildbreite) * halb));
  r.setDepthRange(0.05, 30);
  r.clearDepth();
  r.setRenderState(0);
  teil();
  kx::sim::backend::finishCockpitPage(r, *seite);
}

void ZeigeCockpitfenster() {
  const kx::kit::Buffer* seite = kx::kit::bufferByHandle(g_seite);
  if (!g_fenster || !seite) return;
  g_fenster->present(*seite);
  macheHauptfensterAktuell();
}

void GebeCockpitfensterFrei() {
  if (g_renderer) {
    if (kx::kit::renderer3D() == g_renderer.get()) kx::kit::setRenderer3D(nullptr);
    if (g_fenster) g_fenster->makeCurrent();
    g_renderer.reset();
  }
  // The page goes with the kit's buffers.
  g_seite = -1;
  if (g_fenster) {
    g_fenster.reset();
    macheHauptfensterAktuell();
  }
}

kx::window::Window* Cockpitfenster() { return g_fenster.get(); }
