/*
 * Turns model BMP pictures into RGBA textures in the shared texture cache and resolves each
 * model's two texture slots. A resolver first looks up folder plus name with SucheTextur and, on a
 * miss, loads through LadeObjektTexturGL; it then writes the slot, or -1, into the model. Failed
 * paths are recorded, so a path is read from disk at most once until the record is cleared.
 * VergissModelltexturenGL empties the cache and resets every model's slots, so the next textured
 * face loads its picture again.
 */
#include "GLModelltexturen.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "GLKontext.h"
#include "NumberFormat.h"
#include "ObjekteTools.h"
#include "ObjekteTools_Texturen.h"
#include "Paths.h"
#include "Pictures.h"
#include "Variablen.h"

int32_t FreieTexturplaetze = 0;

namespace {

// The RGBA texels of one load, reused (256 x 256 covers both sizes).
std::vector<uint8_t>& texelpuffer() {
  // Allocated once at 256 * 256 * 4 bytes; a 128-texel load uses only the first quarter.
  static std::vector<uint8_t> puffer(256 * 256 * 4);
  return puffer;
}

const std::string& objektordner(const ObjektModellTyp& m) {
  // An empty Ordner falls back to the common object folder.
  return m.Ordner.empty() ? Datenpfade.Objektordner : m.Ordner;
}

// Steps 1-4 of every resolver: the cache by path, else a load with the model's flags (or the tree
// rule's), the result into slot k.
template <class M>
void loese(M& m, int32_t k, const std::string& ordner, bool baumregel) {
  const std::string& name = k == 0 ? m.Texturname1 : m.Texturname2;
  int32_t& ziel = k == 0 ? m.Texturslot1 : m.Texturslot2;
  // A cache hit reuses the slot of any model with the same path, and this model's filter flags are
  // not applied.
  int32_t slot = SucheTextur(ordner + name);
  if (slot < 0) {
    uint8_t filter = m.TexturflagA, mipmaps = m.TexturflagB;
    if (baumregel && BaumTexturGL(name)) {
      filter = 0;
      mipmaps = 1;
    }
    slot = LadeObjektTexturGL(m.Texturgroesse, filter, mipmaps, ordner, name);
  }
  // A failed load also writes -1 here, so the resolver runs again on the next textured face. The
  // failure record then returns -1 without reading the file.
  ziel = slot;
}

template <class M>
bool offen(const M& m, int32_t k) {
  return k == 0 ? m.Texturslot1 < 0 : m.Texturslot2 < 0;
}

}  // namespace

uint8_t TexelAlphaGL(uint8_t r, uint8_t g, uint8_t b, uint32_t schluessel) {
  // Only the low 24 bits of the key count. Other texels take their mean brightness as alpha,
  // floored at 10: (30, 60, 90) gives 60 and black gives 10, whose 10/255 still passes the
  // renderers' alpha test of 0.02.
  if ((static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | b) == (schluessel & 0xFFFFFFu)) return 0;
  const double mittel = (static_cast<double>(r) + g + b) / 3.0;
  return static_cast<uint8_t>(kx::files::pascalRound(std::max(mittel, 10.0)));
}

bool BaumTexturGL(const std::string& name) {
  // compare with a length checks only the prefix; shorter names compare unequal.
  return name.compare(0, 10, "Laubbaeume") == 0 || name.compare(0, 11, "Nadelbaeume") == 0;
}

void TexturkoordinateGL(float u, float v, int32_t groesse, float& s, float& t) {
  const float g = groesse > 0 ? static_cast<float>(groesse) : 1.0f;
  // Adding 0.5 addresses the texel centre, and t is flipped because texture rows are stored bottom
  // first. With groesse 256 and v = 0, t = 1 - 0.5/256. A groesse of 0 or less divides by 1.
  s = (u + 0.5f) / g;
  t = 1.0f - (v + 0.5f) / g;
}

int32_t LadeObjektTexturGL(int32_t groesse, uint8_t filter, uint8_t mipmaps, const std::string& ordner,
                           const std::string& name) {
  int32_t slot = -1;
  // Takes the first slot whose SlotId is -1.
  for (int32_t s = 0; s < kTexturCacheMax && slot < 0; ++s) {
    if (TexturCache.SlotId[s] == -1) slot = s;
  }
  // The load is also refused once AnzahlTexturen reaches the cache size, even if a slot looked
  // free.
  if (slot < 0 || AnzahlTexturen >= kTexturCacheMax) {
    FreieTexturplaetze = 0;
    return -1;
  }
  FreieTexturplaetze = kTexturCacheMax - 1 - slot;

  const std::string vollerName = ordner + name;
  // Paths that failed before return -1 at once, without touching the file.
  if (TexturGescheitert(vollerName)) return -1;
  // Empty names, names containing a path separator, and ".." are refused and recorded as failed.
  if (name.empty() || name.find_first_of("/\\") != std::string::npos || name == "..")
    return MerkeGescheiterteTextur(vollerName, "not a plain file name");
  const kx::kit::Picture bild = kx::kit::readBmp(kx::files::resolve(vollerName));
  if (!bild.ok()) return MerkeGescheiterteTextur(vollerName, kx::kit::pictureStatusText(bild.status));
  // Any size other than 128 means 256, and the picture must match that size exactly.
  const int seite = groesse == 128 ? 128 : 256;
  if (bild.image.width() != seite || bild.image.height() != seite) {
    return MerkeGescheiterteTextur(vollerName, std::to_string(bild.image.width()) + " x " +
                                                   std::to_string(bild.image.height()) +
                                                   " texels, the model declares " + std::to_string(seite) + " x " +
                                                   std::to_string(seite));
  }

  // Picture row y goes to texture row seite - 1 - y: OpenGL's first row is the bottom one.
  std::vector<uint8_t>& texel = texelpuffer();
  const uint32_t schluessel = bild.image.at(0, 0) & 0xFFFFFFu;
  for (int x = 0; x < seite; ++x) {
    for (int y = 0; y < seite; ++y) {
      const kx::kit::Pixel p = bild.image.at(x, y);
      const auto r = static_cast<uint8_t>(kx::kit::redOf(p)), g = static_cast<uint8_t>(kx::kit::greenOf(p)),
                 b = static_cast<uint8_t>(kx::kit::blueOf(p));
      uint8_t* t = texel.data() + (static_cast<size_t>(seite - 1 - y) * seite + x) * 4;
      t[0] = r;
      t[1] = g;
      t[2] = b;
      t[3] = TexelAlphaGL(r, g, b, schluessel);
    }
  }
  uint32_t textur = 0;
  ErzeugeTexturGL(seite, seite, mipmaps, filter, GL_RGBA, GL_RGBA, texel.data(), textur);
  TexturCache.Handle[slot] = static_cast<int32_t>(textur);
  TexturCache.Name[slot] = vollerName;
  // Setting SlotId to the slot's own index marks it as taken; free slots hold -1.
  TexturCache.SlotId[slot] = slot;
  TexturCache.LetzteNutzung[slot] = Bildzaehler;
  ++AnzahlTexturen;
  return slot;
}

void TexturFuerObjektModellGL(int32_t modell, int32_t k) {
  if (modell < 0 || modell >= kObjektModelleMax) return;
  ObjektModellTyp& m = ObjektModelle[modell];
  if (offen(m, k)) loese(m, k, objektordner(m), true);
}

void TexturFuerFlugzeugModellGL(int32_t modell, int32_t k) {
  if (modell < 0 || modell >= kFlugzeugModelleMax) return;
  FlugzeugModellTyp& m = FlugzeugModelle[modell];
  const std::string& ordner = modell < kEigeneFlugzeugModelle ? Datenpfade.Flugzeugordner : Datenpfade.Objektordner;
  if (offen(m, k)) loese(m, k, ordner, false);
}

void TexturFuerAutoGenModellGL(int32_t modell, int32_t k) {
  if (modell < 0 || modell >= kAutoGenModelleMax) return;
  AutoGenModellTyp& m = AutoGenModelle[modell];
  // Unlike the other resolvers this one does not check the slot first, so each call looks the name
  // up in the cache again. Names of zero or one character are skipped.
  if ((k == 0 ? m.Texturname1 : m.Texturname2).size() > 1) loese(m, k, Datenpfade.Objektordner, true);
}

void TexturFuerBodenflaecheGL(int32_t modell, int32_t k) {
  if (modell < 0 || modell >= kObjektModelleMax) return;
  ObjektModellTyp& m = ObjektModelle[modell];
  if (offen(m, k)) loese(m, k, objektordner(m), false);
}

void VergissModelltexturenGL() {
  // The slots are reset after the cache, so no model keeps a slot pointing into the emptied cache.
  SetzeTexturCacheZurueck();
  FreieTexturplaetze = 0;
  auto vergiss = [](auto& modelle) {
    for (auto& m : modelle) m.Texturslot1 = m.Texturslot2 = -1;
  };
  vergiss(ObjektModelle);
  vergiss(FlugzeugModelle);
  vergiss(AutoGenModelle);
}
