/*
 * Turns ground pictures into OpenGL textures and maps world coordinates to texture coordinates
 * inside a tile. A loaded HR or LR block goes from kit pixels to an RGB byte image (HRBlockbild,
 * LRBlockbild) and is cut tile by tile with SchneideKachelGL. HR tiles are uploaded at once. LR
 * tiles are kept in LRTexturspeicher, and only the window chosen by WaehleLRTexturfensterGL is
 * uploaded, so moving the window needs no reload. Patch and cloud pictures become RGBA textures,
 * patches with faded edges and clouds with alpha derived from their colour. Each texture name
 * lives in a global slot that is deleted before it is refilled.
 */
#include "GLBodentexturen.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "Bodentexturen.h"
#include "GLKontext.h"
#include "NumberFormat.h"
#include "Paths.h"
#include "Pictures.h"
#include "Variablen.h"

uint32_t HRTexturen[5][5];
uint32_t LRTexturen[9][9];
uint32_t Patchtexturen[100];
uint32_t Wolkentextur;
std::vector<uint8_t> HRBlockbild;
std::vector<uint8_t> LRBlockbild;
std::vector<uint8_t> LRTexturspeicher[9][9];

namespace {

using kx::kit::Pixel;

// A block of kit pixels as RGB bytes.
void alsRGB(const std::vector<Pixel>& block, std::vector<uint8_t>& rgb) {
  // Three bytes per pixel in block order; an empty block gives an empty image, which the size
  // check in SchneideLRTexturenGL then rejects.
  rgb.resize(block.size() * 3);
  uint8_t* z = rgb.data();
  for (const Pixel p : block) {
    *z++ = static_cast<uint8_t>(kx::kit::redOf(p));
    *z++ = static_cast<uint8_t>(kx::kit::greenOf(p));
    *z++ = static_cast<uint8_t>(kx::kit::blueOf(p));
  }
}

// Tile (i, j) of a block cut at `schritt` with `anzahl` tiles a side: interior tiles take 256
// pixels, the last column and row the remaining 64.
void schneide(const std::vector<uint8_t>& block, int seite, int schritt, int anzahl, int i, int j, uint8_t* kachel) {
  // Example: with anzahl 5, tiles 0 to 3 are kTexturseite texels a side and tile 4 is kRestpixel;
  // a tile in the last column but an inner row is kRestpixel wide and kTexturseite high.
  const int breite = i == anzahl - 1 ? kRestpixel : kTexturseite;
  const int hoehe = j == anzahl - 1 ? kRestpixel : kTexturseite;
  SchneideKachelGL(block.data(), seite, i * schritt, j * schritt, breite, hoehe, kachel);
}

void ersetzeTextur(uint32_t& name, int seite, uint8_t mipmaps, uint8_t filter, GLint format, const void* texel) {
  // Deleting the old name first means reloading a slot never leaves the previous texture
  // allocated, and zeroing it means the slot never holds a deleted name.
  if (name != 0) {
    // glDeleteTextures takes a GLuint array, so the stored uint32_t is copied into one.
    const GLuint n = name;
    glDeleteTextures(1, &n);
    name = 0;
  }
  ErzeugeTexturGL(seite, seite, mipmaps, filter, format, format, texel, name);
}

void loeschen(uint32_t& name) {
  // Zero marks an empty slot, so an empty or already freed slot is left alone and no name is
  // deleted twice.
  if (name == 0) return;
  const GLuint n = name;
  glDeleteTextures(1, &n);
  name = 0;
}

}  // namespace

// ---- Pure parts -------------------------------------------------------------------------------

void SchneideKachelGL(const uint8_t* block, int seite, int links, int oben, int breite, int hoehe, uint8_t* kachel) {
  // Every one of the 256 x 256 texels is written: past the area's last row or column the min
  // repeats that row or column, and the clamp keeps each read inside the block even when the area
  // would reach past its edge. Example: breite 64 gives texel columns 64..255 a copy of column
  // links + 63.
  for (int v = 0; v < kTexturseite; ++v) {
    const int y = std::clamp(oben + std::min(v, hoehe - 1), 0, seite - 1);
    const uint8_t* zeile = block + static_cast<size_t>(y) * seite * 3;
    uint8_t* ziel = kachel + static_cast<size_t>(v) * kTexturseite * 3;
    for (int u = 0; u < kTexturseite; ++u) {
      const int x = std::clamp(links + std::min(u, breite - 1), 0, seite - 1);
      std::copy_n(zeile + static_cast<size_t>(x) * 3, 3, ziel + static_cast<size_t>(u) * 3);
    }
  }
}

uint8_t WolkenalphaGL(int rot, int gruen, int blau, int32_t wolkengrafik) {
  // Hard mode: a texel is opaque when any channel reaches 230 and clear otherwise. Every other
  // mode uses the soft formula: red 100 gives 150, and red 170 or more gives 255 after the cap.
  if (wolkengrafik == 1) return (rot >= 230 || gruen >= 230 || blau >= 230) ? 255 : 0;
  return static_cast<uint8_t>(std::min<int64_t>(255, kx::files::pascalRound(1.5 * rot)));
}

void BlendePatchraenderGL(uint8_t* rgba, bool west, bool ost, bool nord, bool sued) {
  constexpr int n = kPatchseite;
  // Texel (spalte, zeile) of the row-major RGBA image; the returned reference is its alpha byte.
  auto alpha = [&](int spalte, int zeile) -> uint8_t& { return rgba[(static_cast<size_t>(zeile) * n + spalte) * 4 + 3]; };
  for (int k = 0; k < 16; ++k) {
    // k texels from the edge: at most 16 k, so the edge itself is clear and texel 16 opaque.
    const auto grenze = [k](uint8_t& a) { a = static_cast<uint8_t>(std::min<int>(a, 16 * k)); };
    // Min rather than assignment keeps the lower alpha, so a corner where two faded sides meet
    // takes the stronger fade and an already faded texel is never raised. Example: the texel 5
    // from the west edge is capped at 80.
    for (int t = 0; t < n; ++t) {
      if (west) grenze(alpha(k, t));
      if (ost) grenze(alpha(n - 1 - k, t));
      if (nord) grenze(alpha(t, k));
      if (sued) grenze(alpha(t, n - 1 - k));
    }
  }
}

float TexturkoordinateGL(double pixel, int32_t kachelNr, int schritt) {
  // GrafikkartenModus 1 truncates the pixel position and other modes round it; then the tile's
  // first pixel, kachelNr x schritt, is subtracted. Example: pixel 300.6 in tile 1 with step S
  // rounds and gives (301 - S) / 256.
  const double p = GrafikkartenModus == 1 ? std::trunc(pixel) : static_cast<double>(kx::files::pascalRound(pixel));
  const float s = static_cast<float>((p - static_cast<double>(kachelNr) * schritt) / kTexturseite);
  // With GrafikkartenModus 1 the coordinate is held at 0.002 or more, so it never lies exactly on
  // the tile's left or top border.
  return GrafikkartenModus == 1 ? std::max(s, 0.002f) : s;
}

float HRTexturPixelXGL(float x) {
  // The negated test also catches a NaN width, so an unset block gives 0 instead of a division by
  // zero.
  if (!(HRBlock.Breite > 0.0f)) return 0.0f;
  // Offset from the block's west edge as a fraction of its width, scaled to block pixels: halfway
  // across gives kHRBlockseite / 2.
  const double p = (static_cast<double>(x) - HRBlock.x0) / HRBlock.Breite * kHRBlockseite;
  return TexturkoordinateGL(p, HRKachelNrX(x), kHRSchritt);
}

float HRTexturPixelYGL(float y) {
  if (!(HRBlock.Hoehe > 0.0f)) return 0.0f;
  const double p = (static_cast<double>(y) - HRBlock.y0) / HRBlock.Hoehe * kHRBlockseite;
  return TexturkoordinateGL(p, HRKachelNrY(y), kHRSchritt);
}

float LRTexturPixelXGL(float x) {
  if (!(LRBlock.Breite > 0.0f)) return 0.0f;
  const double p = (static_cast<double>(x) - LRBlock.x0) / LRBlock.Breite * kLRBlockseite;
  return TexturkoordinateGL(p, LRKachelNrX(x), kLRSchritt);
}

float LRTexturPixelYGL(float y) {
  if (!(LRBlock.Hoehe > 0.0f)) return 0.0f;
  const double p = (static_cast<double>(y) - LRBlock.y0) / LRBlock.Hoehe * kLRBlockseite;
  return TexturkoordinateGL(p, LRKachelNrY(y), kLRSchritt);
}

// ---- Loaders ----------------------------------------------------------------------------------

void LadeHRTexturenGL(int32_t spalte, int32_t zeile) {
  // One reusable tile buffer is cut and uploaded per tile, and each HRTexturen slot the loops
  // reach is replaced, so the old block's textures are deleted as the new ones appear.
  std::vector<Pixel> block;
  LadeBildblock(true, spalte, zeile, block);
  alsRGB(block, HRBlockbild);
  std::vector<uint8_t> kachel(kRGBTexturBytes);
  for (int j = 0; j < kHRTexturseite; ++j) {
    for (int i = 0; i < kHRTexturseite; ++i) {
      schneide(HRBlockbild, kHRBlockseite, kHRSchritt, kHRTexturseite, i, j, kachel.data());
      ersetzeTextur(HRTexturen[i][j], kTexturseite, MipmapsAn, Texturfilterung, GL_RGB, kachel.data());
    }
  }
  // The loaded block is recorded only after all its tiles are uploaded; FramerateNeustart is then
  // set and the kit returns to Bildschirmpuffer.
  GeladeneHRSpalte = spalte;
  GeladeneHRZeile = zeile;
  FramerateNeustart = 1;
  kx::kit::selectBuffer(Bildschirmpuffer);
}

void LadeLRTexturenGL(int32_t spalte, int32_t zeile) {
  {
    // The kit pixel block lives only in this scope, so it is freed before the tiles are cut.
    std::vector<Pixel> block;
    LadeBildblock(false, spalte, zeile, block);
    alsRGB(block, LRBlockbild);
  }
  SchneideLRTexturenGL();
  FramerateNeustart = 1;
}

void SchneideLRTexturenGL() {
  // An empty or wrongly sized image, such as the one SetzeGLBodentexturenZurueck leaves, is
  // ignored, and the stored tiles and the window stay as they were.
  if (LRBlockbild.size() != static_cast<size_t>(kLRBlockseite) * kLRBlockseite * 3) return;
  for (int j = 0; j < kLRSpeicherseite; ++j) {
    for (int i = 0; i < kLRSpeicherseite; ++i) {
      // Cut tiles stay in main memory. Only the window chosen next becomes textures, so a later
      // window move uploads from here without reading the picture again.
      std::vector<uint8_t>& kachel = LRTexturspeicher[i][j];
      kachel.resize(kRGBTexturBytes);
      schneide(LRBlockbild, kLRBlockseite, kLRSchritt, kLRSpeicherseite, i, j, kachel.data());
    }
  }
  WaehleLRTexturfensterGL();
  kx::kit::selectBuffer(Bildschirmpuffer);
}

void WaehleLRTexturfensterGL() {
  // Clamped at both ends: an eye within the sight range of the west or north block edge would
  // otherwise ask for store column or row -1.
  WaehleLRFensterlage(Sichtweite[0] + 500.0f);
  // Window cell (i, j) takes store tile (ErsteSpalte + i, ErsteZeile + j); a store tile that was
  // never cut is skipped, and the cell keeps the texture it already had.
  for (int j = 0; j < kFensterseite; ++j) {
    for (int i = 0; i < kFensterseite; ++i) {
      const std::vector<uint8_t>& bild = LRTexturspeicher[LRFenster.ErsteSpalte + i][LRFenster.ErsteZeile + j];
      if (bild.size() != kRGBTexturBytes) continue;
      ersetzeTextur(LRTexturen[i][j], kTexturseite, MipmapsAn, Texturfilterung, GL_RGB, bild.data());
    }
  }
}

void ErzeugeTexturHandlesGL() {}

void ErzeugeWolkenTexturenGL() {
  // Any other Wolkengrafik value builds nothing and keeps the current Wolkentextur.
  if (Wolkengrafik != 0 && Wolkengrafik != 1) return;
  const std::string pfad = Datenpfade.Allgemeinordner + (Wolkengrafik == 0 ? "wolke128.pcx" : "wolke128rund.pcx");
  kx::kit::Buffer puffer(kPatchseite, kPatchseite);
  const kx::kit::PictureStatus status = kx::kit::loadPcx(puffer, kx::files::resolve(pfad));
  // A missing picture leaves the buffer black: a cloud texture that is clear everywhere.
  if (status != kx::kit::PictureStatus::Ok) MeldeBild(pfad, kx::kit::pictureStatusText(status));
  std::vector<uint8_t> texel(static_cast<size_t>(kPatchseite) * kPatchseite * 4);
  for (int x = 0; x < kPatchseite; ++x) {
    for (int y = 0; y < kPatchseite; ++y) {
      const Pixel p = puffer.at(x, y);
      const int r = kx::kit::redOf(p), g = kx::kit::greenOf(p), b = kx::kit::blueOf(p);
      // Texel row x, column y: the picture transposed.
      uint8_t* t = texel.data() + (static_cast<size_t>(x) * kPatchseite + y) * 4;
      t[0] = static_cast<uint8_t>(r);
      t[1] = static_cast<uint8_t>(g);
      t[2] = static_cast<uint8_t>(b);
      t[3] = WolkenalphaGL(r, g, b, Wolkengrafik);
    }
  }
  // The previous cloud texture is freed first. The new one has no mipmaps and gets filter argument
  // 1 for Wolkengrafik 0 and 0 for Wolkengrafik 1.
  loeschen(Wolkentextur);
  ErzeugeTexturGL(kPatchseite, kPatchseite, 0, Wolkengrafik == 0 ? 1 : 0, GL_RGBA, GL_RGBA, texel.data(), Wolkentextur);
}

void LadePatchTexturGL(int32_t p, int32_t c, int32_t r) {
  kx::kit::Buffer puffer(kPatchseite, kPatchseite);
  // A negative result leaves Patches[p] untouched and uploads nothing; otherwise s is the slot the
  // texture goes into.
  const int32_t s = LesePatchbild(p, puffer);
  if (s < 0) return;
  patchtexinfo& q = Patches[p];
  // Cleared before the edge test, so a reload after a neighbour has gained a patch can drop the
  // fade flag.
  q.Verblasst = 0;
  std::vector<uint8_t> rgba(static_cast<size_t>(kPatchseite) * kPatchseite * 4);
  for (int y = 0; y < kPatchseite; ++y) {
    for (int x = 0; x < kPatchseite; ++x) {
      const Pixel px = puffer.at(x, y);
      uint8_t* t = rgba.data() + (static_cast<size_t>(y) * kPatchseite + x) * 4;
      t[0] = static_cast<uint8_t>(kx::kit::redOf(px));
      t[1] = static_cast<uint8_t>(kx::kit::greenOf(px));
      t[2] = static_cast<uint8_t>(kx::kit::blueOf(px));
      // Fully opaque to start; only BlendePatchraenderGL lowers alpha, and only at the edges.
      t[3] = 255;
    }
  }
  // A side fades only where the neighbouring landscape cell holds no patch (-1), so adjoining
  // patches meet with hard edges.
  const bool west = PatchAnZelle(c - 1, r) == -1, ost = PatchAnZelle(c + 1, r) == -1;
  const bool nord = PatchAnZelle(c, r - 1) == -1, sued = PatchAnZelle(c, r + 1) == -1;
  BlendePatchraenderGL(rgba.data(), west, ost, nord, sued);
  if (west || ost || nord || sued) q.Verblasst = 1;
  // Always 128 x 128, whatever patchinfo.txt records for the picture.
  ersetzeTextur(Patchtexturen[s], kPatchseite, GrafikkartenModus == 1 ? 0 : MipmapsAn, 1, GL_RGBA, rgba.data());
  // Geladen and Slot are set after the upload, so the patch counts as loaded only once its texture
  // exists.
  ++GeladenePatches;
  kx::kit::selectBuffer(Bildschirmpuffer);
  q.Geladen = 1;
  q.Slot = s;
}

void GebePatchtexturFreiGL(int32_t slot) {
  // Slots outside 0..kPatchslots-1, a negative one included, are ignored.
  if (slot >= 0 && slot < kPatchslots) loeschen(Patchtexturen[slot]);
}

void SetzeGLBodentexturenZurueck() {
  // Names are forgotten, not deleted, since no context is current; zero makes every later load
  // create a fresh name.
  for (auto& spalte : HRTexturen)
    for (uint32_t& n : spalte) n = 0;
  for (auto& spalte : LRTexturen)
    for (uint32_t& n : spalte) n = 0;
  for (uint32_t& n : Patchtexturen) n = 0;
  Wolkentextur = 0;
  HRBlockbild.clear();
  LRBlockbild.clear();
  for (auto& spalte : LRTexturspeicher)
    for (auto& bild : spalte) bild.clear();
}
