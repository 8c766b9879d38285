/*
 * Holds the model textures in the 200-slot parallel arrays of TexturCache. ladeTexturen finds a
 * picture with SucheTextur by its folder + file name, or loads it with ErzeugeTextur, which reads
 * the BMP, checks its size, makes the corner colour transparent, hands the texels to the kit and
 * stamps the slot with Bildzaehler. Drawing refreshes that stamp. RaeumeTexturCache checks one
 * slot per call, releases a stale one through g_freigabe and clears every model's Texturslot1/2
 * that pointed at it, so the next draw looks it up or loads it again. Names that failed are kept
 * in a set and skipped until SetzeTexturCacheZurueck.
 */
#include "ObjekteTools_Texturen.h"

#include <set>
#include <vector>

#include "Kit3D.h"
#include "ObjekteTools.h"
#include "Paths.h"
#include "Pictures.h"
#include "SimulatorServices.h"
#include "Variablen.h"

TexturCacheTyp TexturCache;
int32_t AnzahlTexturen = 0;
int32_t TexturCacheZeiger = 0;

namespace {

// With no 3D renderer, releasing does nothing.
void releaseThroughKit(int32_t handle) {
  if (kx::kit::Renderer3D* r = kx::kit::renderer3D()) r->releaseTexture(handle);
}

// The release function RaeumeTexturCache calls; setModelTextureRelease swaps it, and nullptr
// restores the kit path.
ModelTextureRelease g_freigabe = releaseThroughKit;

// Pictures that could not be used, by full name: not tried again.
std::set<std::string> g_fehlgeschlagen;

// The texels handed to the kit, allocated once (the kit keeps its own copy).
std::vector<uint32_t>& arbeitspuffer() {
  // Sized for the larger side, 256 x 256; a 128 picture uses only the first 128 x 128 entries.
  static std::vector<uint32_t> puffer(256 * 256);
  return puffer;
}

// Setting a reference back to -1 makes ladeTexturen look the texture up again, or reload it, on
// the model's next draw.
template <class M>
void gibFrei(M& m, int32_t s) {
  if (m.Texturslot1 == s) m.Texturslot1 = -1;
  if (m.Texturslot2 == s) m.Texturslot2 = -1;
}

}  // namespace

bool TexturGescheitert(const std::string& vollerName) { return g_fehlgeschlagen.count(vollerName) != 0; }

int32_t MerkeGescheiterteTextur(const std::string& vollerName, const std::string& warum) {
  g_fehlgeschlagen.insert(vollerName);
  kx::sim::warn(kx::files::resolve(vollerName).string() + ": " + warum + "; the model is drawn without this texture");
  return -1;
}

int32_t SucheTextur(const std::string& vollerName) {
  // Occupied slots need not be contiguous, because freeing leaves holes, so the scan covers all
  // 200.
  if (AnzahlTexturen < 1) return -1;
  for (int32_t s = 0; s < kTexturCacheMax; ++s) {
    if (TexturCache.SlotId[s] >= 0 && TexturCache.Name[s] == vollerName) return s;
  }
  return -1;
}

int32_t ErzeugeTextur(int32_t groesse, uint8_t, uint8_t, const std::string& ordner,
                      const std::string& name) {
  // Takes the lowest free slot; the count test below also refuses when AnzahlTexturen already says
  // the cache is full.
  int32_t slot = -1;
  for (int32_t s = 0; s < kTexturCacheMax && slot < 0; ++s) {
    if (TexturCache.SlotId[s] == -1) slot = s;
  }
  if (slot < 0 || AnzahlTexturen >= kTexturCacheMax) return -1;

  const std::string vollerName = ordner + name;
  if (TexturGescheitert(vollerName)) return -1;
  // Only a plain file name is accepted. An empty name, one with a slash or backslash, or ".." is
  // remembered as failed.
  if (name.empty() || name.find_first_of("/\\") != std::string::npos || name == "..") {
    return MerkeGescheiterteTextur(vollerName, "not a plain file name");
  }
  const kx::kit::Picture bild = kx::kit::readBmp(kx::files::resolve(vollerName));
  if (!bild.ok()) return MerkeGescheiterteTextur(vollerName, kx::kit::pictureStatusText(bild.status));
  // Every groesse other than 128, even 0 or 64, asks for 256 x 256.
  const int seite = groesse == 128 ? 128 : 256;
  if (bild.image.width() != seite || bild.image.height() != seite) {
    return MerkeGescheiterteTextur(vollerName, std::to_string(bild.image.width()) + " x " +
                                     std::to_string(bild.image.height()) + " texels, the model declares " +
                                     std::to_string(seite) + " x " + std::to_string(seite));
  }
  // The corner texel's colour becomes black, the transparent colour.
  std::vector<uint32_t>& texel = arbeitspuffer();
  const uint32_t* quelle = bild.image.pixels();
  // Colours are compared without the top byte. With a corner of 0x00FF00FF, every texel of that
  // colour becomes 0; texels already black stay 0 and are transparent too.
  const uint32_t ecke = quelle[0] & 0xFFFFFFu;
  for (int i = 0; i < seite * seite; ++i) {
    const uint32_t c = quelle[i] & 0xFFFFFFu;
    texel[static_cast<size_t>(i)] = c == ecke ? 0u : c;
  }
  kx::kit::Renderer3D* r = kx::kit::renderer3D();
  const kx::kit::TextureHandle handle =
      r ? r->createTexture(texel.data(), seite, seite, 0x000000u) : kx::kit::kNoTexture;
  if (handle == kx::kit::kNoTexture) {
    kx::sim::warn(kx::files::resolve(vollerName).string() + ": no texture can be defined; the model is drawn without it");
    return -1;
  }
  TexturCache.Handle[slot] = handle;
  TexturCache.Name[slot] = vollerName;
  TexturCache.SlotId[slot] = slot;
  // Stamped on creation so the age in RaeumeTexturCache starts now, not at frame 0.
  TexturCache.LetzteNutzung[slot] = Bildzaehler;
  ++AnzahlTexturen;
  return slot;
}

void RaeumeTexturCache() {
  const int32_t s = TexturCacheZeiger;
  // Slots held by the own glider's models 0 .. kEigeneFlugzeugModelle-1 are never freed.
  const bool eigene = [&] {
    for (int k = 0; k < kEigeneFlugzeugModelle; ++k) {
      if (FlugzeugModelle[k].Texturslot1 == s || FlugzeugModelle[k].Texturslot2 == s) return true;
    }
    return false;
  }();
  // The age is in frames: at Framerate 50 the slot must go unused for more than 5000 frames.
  const double alter = static_cast<double>(Bildzaehler) - TexturCache.LetzteNutzung[s];
  if (TexturCache.SlotId[s] >= 0 && !eigene && alter > 100.0 * Framerate) {
    g_freigabe(TexturCache.Handle[s]);
    TexturCache.Handle[s] = 0;
    TexturCache.SlotId[s] = -1;
    TexturCache.Name[s].clear();
    --AnzahlTexturen;
    // The own glider's models are left out of the loop; reaching here means none of them holds
    // slot s.
    for (int32_t k = 0; k < AnzahlObjektModelle && k < kObjektModelleMax; ++k) gibFrei(ObjektModelle[k], s);
    for (int32_t k = 0; k < AnzahlAutoGenModelle && k < kAutoGenModelleMax; ++k) gibFrei(AutoGenModelle[k], s);
    for (int32_t k = kEigeneFlugzeugModelle; k < AnzahlFlugzeugModelle && k < kFlugzeugModelleMax; ++k) {
      gibFrei(FlugzeugModelle[k], s);
    }
  }
  // The cursor moves on whether or not anything was freed, so 200 calls cover the whole cache.
  TexturCacheZeiger = (s + 1) % kTexturCacheMax;
}

void setModelTextureRelease(ModelTextureRelease release) {
  g_freigabe = release ? release : releaseThroughKit;
}

void SetzeTexturCacheZurueck() {
  // Handles are dropped without calling g_freigabe.
  TexturCache = TexturCacheTyp{};
  AnzahlTexturen = 0;
  TexturCacheZeiger = 0;
  g_fehlgeschlagen.clear();
}
