/*
 * Loads the horizon, sky and flare pictures into OpenGL textures, draws the sun as three blended
 * flare quads, and sets the distances of linear fog. ZeichneSonneGL puts a point far along the
 * sun's direction into the cockpit or outside view, draws only when it lies more than 100 000 m
 * ahead, and then refreshes Sonnenrichtung for that time. The load functions need a current OpenGL
 * context; SetzeGLHimmelZurueck only sets the names to 0.
 */
#include "GLHimmel.h"

#include <GL/gl.h>

#include <cmath>
#include <string>

#include "AC.h"
#include "GLKontext.h"
#include "Paths.h"
#include "Pictures.h"
#include "SimulatorServices.h"
#include "Transformationen.h"
#include "Variablen.h"

float Sonnenrichtung[2];
uint32_t Sonnentexturen[4];
uint32_t HorizonttexturGL, HimmeltexturGL;

namespace {

constexpr float kNeigung = 0.17452f;  // 10 degrees towards the south
constexpr float kSonnenweite = 1200000.0f;

// Seconds to minutes, taken from noon (720 min), with 1080 minutes per 180 degrees, then to
// radians: 43200 s gives 0, and 64800 s gives 60 degrees, about 1.047.
float stundenwinkel(float zeit) { return (zeit / 60.0f - 720.0f) * 180.0f / 1080.0f / 57.3f; }

// A picture file in a buffer of its texture's size; a missing one leaves the buffer black.
kx::kit::Buffer ladeBild(const std::string& datei, int seite) {
  kx::kit::Buffer puffer(seite, seite, 0);
  const kx::kit::PictureStatus status = kx::kit::loadPcx(puffer, kx::files::resolve(datei));
  if (status != kx::kit::PictureStatus::Ok) kx::sim::warn(kx::files::resolve(datei).string() + ": " + kx::kit::pictureStatusText(status));
  return puffer;
}

}  // namespace

void SonnenrichtungFuer(float zeit, float& ost, float& sued) {
  const float a = stundenwinkel(zeit);
  // At noon the east part is 0; the south part does not depend on the time.
  ost = std::sin(a) * std::cos(kNeigung);
  sued = std::sin(kNeigung);
}

void NebelweitenGL(float dunstweite, float sichtwinkel, float& start, float& ende) {
  // Dunstweite 10000 and Sichtwinkel 60 give a start of 4400 - 1800 = 2600 and an end of 8200; a
  // short Dunstweite can make the start negative.
  start = 0.44f * dunstweite - 30.0f * sichtwinkel;
  ende = dunstweite - 30.0f * sichtwinkel;
}

std::vector<uint8_t> HimmeltexelGL(const kx::kit::Buffer& bild) {
  const int w = bild.width(), h = bild.height();
  std::vector<uint8_t> texel(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y) {
    const kx::kit::Pixel* zeile = bild.row(y);
    for (int x = 0; x < w; ++x) {
      uint8_t* t = texel.data() + (static_cast<size_t>(y) * w + x) * 3;
      t[0] = static_cast<uint8_t>(kx::kit::redOf(zeile[x]));
      t[1] = static_cast<uint8_t>(kx::kit::greenOf(zeile[x]));
      t[2] = static_cast<uint8_t>(kx::kit::blueOf(zeile[x]));
    }
  }
  return texel;
}

std::vector<uint8_t> FlaretexelGL(const kx::kit::Buffer& bild, uint8_t rot, uint8_t gruen, uint8_t blau) {
  const int w = bild.width(), h = bild.height();
  std::vector<uint8_t> texel(static_cast<size_t>(w) * h * 4);
  for (int k = 0; k < h; ++k) {
    const kx::kit::Pixel* zeile = bild.row(h - 1 - k);  // read from the lower-left corner
    for (int x = 0; x < w; ++x) {
      uint8_t* t = texel.data() + (static_cast<size_t>(k) * w + x) * 4;
      t[0] = rot;
      t[1] = gruen;
      t[2] = blau;
      // Only the blue channel shapes the flare; colour comes from the fixed arguments.
      t[3] = static_cast<uint8_t>(kx::kit::blueOf(zeile[x]));
    }
  }
  return texel;
}

void ZeichneSonneGL(float zeit) {
  const float a = stundenwinkel(zeit);
  const float x = AugeX + std::sin(a) * std::cos(kNeigung) * kSonnenweite;
  const float y = AugeY + std::sin(kNeigung) * kSonnenweite;
  const float z = -std::cos(a) * kSonnenweite;
  float f = 0, r = 0, d = 0;
  if (Cockpitansicht == 1) {
    WeltpunktZuCockpitsicht(x, y, z, f, r, d);
  } else {
    WeltpunktZuAussensicht(x, y, z, f, r, d);
  }
  if (f > 100000.0f) {
    // The quad is 2h square with the projected sun at its top-left corner, spreading right and
    // down in view coordinates.
    constexpr float h = 200000.0f;
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The three layers lie on the same quad and blend by their alpha in the order 1, 2, 3.
    for (int k = 1; k <= 3; ++k) {
      glBindTexture(GL_TEXTURE_2D, Sonnentexturen[k]);
      glBegin(GL_QUADS);
      glTexCoord2f(0, 0);
      glVertex3f(r, -d, -f);
      glTexCoord2f(1, 0);
      glVertex3f(r + 2 * h, -d, -f);
      glTexCoord2f(1, 1);
      glVertex3f(r + 2 * h, -d - 2 * h, -f);
      glTexCoord2f(0, 1);
      glVertex3f(r, -d - 2 * h, -f);
      glEnd();
    }
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
  }
  // Updated on every call, whether or not the flares were drawn.
  SonnenrichtungFuer(zeit, Sonnenrichtung[0], Sonnenrichtung[1]);
}

void LadeHimmelTexturenGL() {
  const std::vector<uint8_t> horizont = HimmeltexelGL(ladeBild(Datenpfade.Landschaftsordner + "horizont.PCX", 256));
  ErzeugeTexturGL(256, 256, 0, 0, GL_RGB, GL_RGB, horizont.data(), HorizonttexturGL);
  const std::vector<uint8_t> himmel = HimmeltexelGL(ladeBild(Datenpfade.Landschaftsordner + "himmel_hell.PCX", 256));
  ErzeugeTexturGL(256, 256, 0, 0, GL_RGB, GL_RGB, himmel.data(), HimmeltexturGL);
}

void LadeSonnenTexturGL() {
  // Row 0 is unused, matching Sonnentexturen[0].
  static constexpr uint8_t kFarben[4][3] = {{0, 0, 0}, {241, 244, 198}, {255, 255, 255}, {255, 255, 255}};
  for (int k = 1; k <= 3; ++k) {
    // A missing flare file stays black, so every texel gets alpha 0 and the layer draws nothing.
    const kx::kit::Buffer bild = ladeBild(Datenpfade.Allgemeinordner + "Flare" + std::to_string(k) + ".PCX", 128);
    const std::vector<uint8_t> texel = FlaretexelGL(bild, kFarben[k][0], kFarben[k][1], kFarben[k][2]);
    ErzeugeTexturGL(128, 128, 0, 0, GL_RGBA, GL_RGBA, texel.data(), Sonnentexturen[k]);
  }
}

void SetzeNebelGL(int32_t modus) {
  // Any other mode leaves the fog distances as they were.
  if (modus != 1) return;
  float start = 0, ende = 0;
  NebelweitenGL(Sichtweite[0], Bildwinkel, start, ende);
  glFogf(GL_FOG_START, start);
  glFogf(GL_FOG_END, ende);
}

void SetzeGLHimmelZurueck() {
  Sonnenrichtung[0] = Sonnenrichtung[1] = 0;
  for (uint32_t& t : Sonnentexturen) t = 0;
  HorizonttexturGL = HimmeltexturGL = 0;
}
