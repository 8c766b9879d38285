#include "GLBild.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "AC.h"
#include "Aufgabenkarte.h"
#include "Flugaufgaben.h"
#include "GLAufrufe.h"
#include "GLKontext.h"
#include "GLText.h"
#include "Kartenseite.h"
#include "Paths.h"
#include "Pictures.h"
#include "Strings.h"
#include "Variablen.h"
#include "Win_Verwaltung_Foto.h"
#include "Zeichenroutinen2D.h"

std::vector<uint8_t> Bildpufferspeicher;
SzenenteileGL Szenenteile;

namespace {

using kx::gl::Context;
using kx::gl::gl;

void teil(const std::function<void()>& schritt) {
  if (schritt) schritt();
}

// What the main window showed last: a 3D frame (its back buffer then holds nothing defined) or a
// kit page (drawn into both buffers).
enum class Gezeigt { Nichts, Bild, Seite };
Gezeigt g_gezeigt = Gezeigt::Nichts;
// Whether a 3D frame has been drawn since the last kit page was shown.
bool g_bildSeitSeite = false;

size_t speichergroesse() {
  return Bildbreite > 0 && Bildhoehe > 0 ? static_cast<size_t>(Bildbreite) * Bildhoehe * 3 : 0;
}

void ortho(double right, double top) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluOrtho2D(0, right, 0, top);
}

}  // namespace

void BereiteBildVorGL() {
  g_bildSeitSeite = true;
  const bool zweiFenster = ZweiFensterModus == 1;
  gl().viewport(0, 0, Bildbreite, Bildhoehe);
  gl().clear(GL_DEPTH_BUFFER_BIT);

  // The map page replaces the 3D view; moving objects keep moving.
  if (Kartenseite == 1) {
    teil(Szenenteile.ZeichneWindenseilGL);
    teil(Szenenteile.BewegeUndZeichneObjekte);
    return;
  }

  if (zweiFenster) {
    gl().makeCurrent(Context::Main);
    gl().viewport(0, 0, Bildbreite, Bildhoehe);
    gl().clear(GL_DEPTH_BUFFER_BIT);
    Bildwinkel = 60.0f;  // Sichtwinkel of the main view in two-window mode
  }

  // Far scene without depth test.
  gl().disable(GL_DEPTH_TEST);
  SetzeProjektionGL(5000, 2000000);
  teil(Szenenteile.ZeichneHimmelGL);
  teil(Szenenteile.ZeichneSonneGL);
  teil(Szenenteile.ZeichneGrobgelaende);

  // Near scene. z points down: the eye is below the cloud base when -Wolkenbasis < AugeZ.
  SetzeProjektionGL(0.5f, 15000);
  gl().depthRange(0.0, 1.0);
  gl().enable(GL_DEPTH_TEST);
  if (-Wolkenbasis < AugeZ) teil(Szenenteile.ZeichneWolkenGL);
  teil(Szenenteile.ZeichneNahgelaende);
  teil(Szenenteile.ZeichneLandehilfeGL);
  if (-Wolkenbasis > AugeZ) teil(Szenenteile.ZeichneWolkenGL);
  teil(Szenenteile.ZeichneStartlinieGL);
  teil(Szenenteile.ZeichneZiellinieGL);
  teil(Szenenteile.ZeichneThermikhilfe);
  teil(Szenenteile.ZeichneWindenseilGL);
  teil(Szenenteile.ZeichneSchlepperStaubGL);
  teil(Szenenteile.BewegeUndZeichneObjekte);

  if ((Fremdansicht == 0 && Cockpitansicht == 1) || zweiFenster) {
    if (CockpitAnzeigeAn == 1 || zweiFenster) {
      if (!zweiFenster) {
        teil(Szenenteile.ZeichneFlugspur);
        teil(Szenenteile.ZeichneBallastspur);
        gl().clear(GL_DEPTH_BUFFER_BIT);
        SetzeProjektionGL(0.05f, 30);
        gl().enable(GL_DEPTH_TEST);
        gl().depthRange(0.005, 1.0);
        teil(Szenenteile.ZeichneCockpitModell);
      } else {
        gl().makeCurrent(Context::Cockpit);
        SetzeNahprojektionGL();
        gl().clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      }
      gl().disable(GL_DEPTH_TEST);
      teil(Szenenteile.ZeichneInstrumentenbrettGL);
      teil(Szenenteile.ZeichneInstrumente);
      if (!zweiFenster) teil(Szenenteile.ZeichneCockpitHilfslinienGL);
      teil(Szenenteile.ZeichneCockpitAnzeigenGL);
      gl().clear(GL_DEPTH_BUFFER_BIT);
      gl().enable(GL_DEPTH_TEST);
      if (!zweiFenster) teil(Szenenteile.ZeichneCockpitTeileGL);
      else gl().makeCurrent(Context::Main);
    } else {
      gl().disable(GL_DEPTH_TEST);
    }
    teil(Szenenteile.ZeichneStatustexteGL);
    teil(Szenenteile.ErneuereMeldungenGL);
  } else {
    teil(Szenenteile.ZeichneFlugzeugStaubGL);
    teil(Szenenteile.ZeichneEigenesFlugzeug);
    teil(Szenenteile.ZeichneBallastspur);
    teil(Szenenteile.ZeichneFlugspur);
    teil(Szenenteile.ZeichneStatustexteGL);
    teil(Szenenteile.ErneuereMeldungenGL);
  }

  teil(Szenenteile.ZeichneNavigationsanzeige);
}

void ZeigeFertigesBildGL() {
  if (Bildzaehler <= 2) return;
  // A kit page shown after the frame's drawing (the pause question) stays on screen: both buffers
  // hold it, and it is what an end of the run fades.
  if (g_gezeigt == Gezeigt::Seite && !g_bildSeitSeite) return;
  gl().swap(Context::Main);
  g_gezeigt = Gezeigt::Bild;
  if (ZweiFensterModus == 1) {
    // A window's buffers are swapped with its own context current, so that the drawing of that
    // context reaches them first.
    gl().makeCurrent(Context::Cockpit);
    gl().swap(Context::Cockpit);
    gl().makeCurrent(Context::Main);
  }
}

void ZeichneBildpufferGL() {
  if (Bildpufferspeicher.size() < speichergroesse() || speichergroesse() == 0) return;
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_FOG);
  ortho(Bildbreite - 1, Bildhoehe - 1);
  glRasterPos2i(0, 0);
  glDrawBuffer(GL_BACK);
  // The page is not hidden by the depth of the frame drawn before it.
  glPushAttrib(GL_ENABLE_BIT);
  glDisable(GL_DEPTH_TEST);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glDrawPixels(Bildbreite, Bildhoehe, GL_RGB, GL_UNSIGNED_BYTE, Bildpufferspeicher.data());
  glPopAttrib();
}

void LiesBildpufferGL() {
  Bildpufferspeicher.resize(speichergroesse());
  if (Bildpufferspeicher.empty()) return;
  // The front buffer is not read: many drivers hand back zeros for it without an error. After a
  // 3D frame the frame is drawn again; a kit page is in both buffers already.
  if (g_gezeigt == Gezeigt::Bild) BereiteBildVorGL();
  glFinish();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, Bildbreite, Bildhoehe, GL_RGB, GL_UNSIGNED_BYTE, Bildpufferspeicher.data());
}

void LiesFensterbildGL() {
  Bildpufferspeicher.resize(speichergroesse());
  if (Bildpufferspeicher.empty()) return;
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glReadPixels(0, 0, Bildbreite, Bildhoehe, GL_BGR, GL_UNSIGNED_BYTE, Bildpufferspeicher.data());
}

void BlendeAusGL() {
  // The frame shown last, captured once; drawn again under every step of the veil.
  LiesBildpufferGL();
  const float r = static_cast<float>(Sichtfenster[1]), b = static_cast<float>(Sichtfenster[3]);
  auto schleier = [&](float alpha) {
    ortho(Bildbreite - 1, Bildhoehe - 1);
    glColor4f(0, 0, 0, alpha);
    glBegin(GL_QUADS);
    glVertex2f(0, 0);
    glVertex2f(0, b);
    glVertex2f(r, b);
    glVertex2f(r, 0);
    glEnd();
  };
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_FOG);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  for (int i = 0; i < 20; ++i) {
    ZeichneBildpufferGL();
    schleier(static_cast<float>(i) / 20.0f);
    gl().swap(Context::Main);
    gl().sleep(80);
  }
  glDisable(GL_BLEND);
  // The end of the fade: black.
  schleier(1.0f);
  gl().swap(Context::Main);
  glEnable(GL_DEPTH_TEST);
}

void SeiteInBildpufferspeicher(const kx::kit::Buffer& page) {
  Bildpufferspeicher.assign(speichergroesse(), 0);
  for (int32_t y = 0; y < Bildhoehe; ++y) {
    // Memory row 0 is the page's bottom row.
    uint8_t* zeile = Bildpufferspeicher.data() + static_cast<size_t>(Bildhoehe - 1 - y) * Bildbreite * 3;
    for (int32_t x = 0; x < Bildbreite; ++x) {
      const kx::kit::Pixel p = page.at(x, y);
      zeile[x * 3 + 0] = static_cast<uint8_t>(kx::kit::blueOf(p));
      zeile[x * 3 + 1] = static_cast<uint8_t>(kx::kit::greenOf(p));
      zeile[x * 3 + 2] = static_cast<uint8_t>(kx::kit::redOf(p));
    }
  }
}

void BildpufferspeicherInSeite(kx::kit::Buffer& page) {
  if (Bildpufferspeicher.size() < speichergroesse()) return;
  for (int32_t y = 0; y < Bildhoehe && y < page.height(); ++y) {
    const uint8_t* zeile = Bildpufferspeicher.data() + static_cast<size_t>(Bildhoehe - 1 - y) * Bildbreite * 3;
    kx::kit::Pixel* ziel = page.row(y);
    for (int32_t x = 0; x < Bildbreite && x < page.width(); ++x)
      ziel[x] = kx::kit::rgb(zeile[x * 3 + 2], zeile[x * 3 + 1], zeile[x * 3 + 0]);
  }
}

void TauscheRotBlau(kx::kit::Buffer& page, int32_t width, int32_t height) {
  for (int32_t y = 0; y < height && y < page.height(); ++y) {
    kx::kit::Pixel* zeile = page.row(y);
    for (int32_t x = 0; x < width && x < page.width(); ++x) {
      const kx::kit::Pixel p = zeile[x];
      zeile[x] = kx::kit::rgb(kx::kit::blueOf(p), kx::kit::greenOf(p), kx::kit::redOf(p));
    }
  }
}

void ZeigeSeiteGL(const kx::kit::Buffer& page, bool both) {
  kx::kit::Buffer kopie = page;
  TauscheRotBlau(kopie, Bildbreite, Bildhoehe);
  SeiteInBildpufferspeicher(kopie);
  ZeichneBildpufferGL();
  gl().swap(Context::Main);
  if (both) ZeichneBildpufferGL();
  g_gezeigt = both ? Gezeigt::Seite : Gezeigt::Bild;
  g_bildSeitSeite = false;
}

void ZeichneKartenseiteGL() {
  kx::kit::Buffer* seite = kx::kit::bufferByHandle(Bildschirmpuffer);
  if (!seite) return;
  if (Aufgabentyp == 5) {
    kx::kit::selectBuffer(Bildschirmpuffer);
    const int32_t x = MeterZuKartenX(ZielX) - Kartenfenster[0], y = MeterZuKartenY(ZielY) - Kartenfenster[2];
    // The white disc first: the kit's disc covers an outline of its radius, and the ring is to
    // show (red, once exchanged).
    ZeichneKreisGefuellt(x, y, 10, 255, 255, 255);
    ZeichneKreis(x, y, 10, 0, 0, 255);
  }
  SeiteInBildpufferspeicher(*seite);
  ZeichneBildpufferGL();
}

void ZeigePausenbildGL() {
  if (const kx::kit::Buffer* seite = kx::kit::bufferByHandle(Bildschirmpuffer)) ZeigeSeiteGL(*seite, true);
}

void LiesBildInBildschirmpufferGL() {
  kx::kit::Buffer* seite = kx::kit::bufferByHandle(Bildschirmpuffer);
  if (!seite) return;
  LiesFensterbildGL();
  BildpufferspeicherInSeite(*seite);
}

void ZeigeLademeldungGL() {
  ZeichneTextGL(Bildbreite / 2, Bildhoehe - 50, 16, 0, 0.9f, 0.98f, 0.23f, TxtLadeLandschaft);
  gl().swap(Context::Main);
}

void LadeLogoGL() {
  kx::kit::Buffer bild(128, 128);
  const std::filesystem::path pfad = kx::files::resolve(Datenpfade.Logo);
  const kx::kit::PictureStatus status = kx::kit::loadPcx(bild, pfad);
  if (status != kx::kit::PictureStatus::Ok)
    std::fprintf(stderr, "Kestrix: logo %s: %s\n", pfad.string().c_str(), kx::kit::pictureStatusText(status));
  std::vector<uint8_t> feld(128 * 128 * 4);
  for (int y = 0; y < 128; ++y) {
    for (int x = 0; x < 128; ++x) {
      const kx::kit::Pixel p = bild.at(x, y);
      uint8_t* t = &feld[(static_cast<size_t>(y) * 128 + x) * 4];
      t[0] = static_cast<uint8_t>(kx::kit::redOf(p));
      t[1] = static_cast<uint8_t>(kx::kit::greenOf(p));
      t[2] = static_cast<uint8_t>(kx::kit::blueOf(p));
      t[3] = (p & 0xFFFFFFu) == 0 ? 0 : 135;
    }
  }
  ErzeugeTexturGL(128, 128, 0, 0, GL_RGBA, GL_RGBA, feld.data(), Logotextur);
}

void ZeichneLogoGL() {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_FOG);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_GREATER, 0.1f);
  ortho(Bildbreite, Bildhoehe);
  glColor4f(0, 0, 0, 0.5f);
  glBindTexture(GL_TEXTURE_2D, Logotextur);
  const float links = static_cast<float>(Bildbreite - 137), rechts = static_cast<float>(Bildbreite - 10);
  const float oben = static_cast<float>(Bildhoehe - 20), unten = static_cast<float>(Bildhoehe - 147);
  // Texture row 0 is the picture's top row.
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0);
  glVertex2f(links, oben);
  glTexCoord2f(1, 0);
  glVertex2f(rechts, oben);
  glTexCoord2f(1, 1);
  glVertex2f(rechts, unten);
  glTexCoord2f(0, 1);
  glVertex2f(links, unten);
  glEnd();
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_ALPHA_TEST);
}

void NimmVideobildAufGL() {
  // A recording stopped at its limit stays switched on in this build: the status texts say it has
  // finished until the pilot switches it off.
  if (AviOffen == 1 && VideospeicherVoll == 1) return;
  NimmVideobild([](std::vector<uint8_t>& bild) {
    LiesFensterbildGL();
    if (Bildpufferspeicher.size() >= bild.size()) std::copy_n(Bildpufferspeicher.begin(), bild.size(), bild.begin());
  });
}

void SetzeGLBildZurueck() {
  Bildpufferspeicher.clear();
  g_gezeigt = Gezeigt::Nichts;
  g_bildSeitSeite = false;
  Logotextur = 9999;
  Szenenteile = SzenenteileGL{};
}
