// The cockpit's pictures: the instrument sheet and the panel, the kit builds' textures from them,
// and the panel quad's placement.
#include <vector>

#include "Buffer.h"
#include "Cockpit.h"
#include "Cockpit_Instrumente.h"
#include "Win_Verwaltung_Anzeige.h"
#include "Zeichenroutinen.h"

namespace {

kx::kit::Renderer3D* kit3D() { return kx::kit::renderer3D(); }

// A kit texture of w x h texels cut from a buffer at (left, top); pure black is transparent.
kx::kit::TextureHandle texturAus(const kx::kit::Buffer& b, int left, int top, int w, int h) {
  kx::kit::Renderer3D* r = kit3D();
  if (!r) return kx::kit::kNoTexture;
  std::vector<uint32_t> texel(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) texel[static_cast<size_t>(y) * w + x] = b.at(left + x, top + y);
  return r->createTexture(texel.data(), w, h, 0u);
}

// Loads a picture of the aircraft folder into a kit buffer; false (reported) when it cannot.
bool ladeBild(int32_t puffer, const std::string& name) {
  if (puffer < 0 || name.empty()) return false;
  const std::string pfad = Datenpfade.Flugzeugordner + name;
  return LadeBMPBild(puffer, pfad) == 0;
}

}  // namespace

// ---- Loading --------------------------------------------------------------------------------------

void LadeInstrumententextur() {
  ladeBild(Instrumentenbildpuffer, InstrumentenbildName);
  kx::sim::backend::createInstrumentSheetTexture();
}

void ErzeugeZweitblatttextur() {
  const kx::kit::Buffer* blatt = kx::kit::bufferByHandle(Instrumentenbildpuffer);
  if (!blatt) return;
  if (kx::kit::Renderer3D* r = kit3D(); r && Zweitblatttextur != kx::kit::kNoTexture) r->releaseTexture(Zweitblatttextur);
  Zweitblatttextur = texturAus(*blatt, 0, 224, 256, 256);
}

void LadeInstrumentenbrett() {
  if (Instrumentenbrettpuffer < 0) Instrumentenbrettpuffer = kx::kit::allocateBuffer(512, 512);
  ladeBild(Instrumentenbrettpuffer, InstrumentenbrettName);
  kx::sim::backend::createPanelTextures();

  // The panel square: W millimetres wide at depth Panelursprung.x, hanging down from its top edge.
  Punkt3D& o = Cockpitdaten.Panelursprung;
  float halb = static_cast<float>(Cockpitdaten.Panelbreite) / 2000;
  if (ZweiFensterModus == 1) {
    // The cockpit window shows the panel one metre ahead of the eye, 512 mm wide.
    const float hoch = ZweiFensterEinstellung == 1 || Bildbreite <= 0
                           ? 0.256f
                           : 0.256f * static_cast<float>(Bildhoehe) / static_cast<float>(Bildbreite);
    o = {Cockpitauge.x + 1, Cockpitauge.y, Cockpitauge.z - hoch};
    halb = 0.256f;
  }
  for (int zeile = 0; zeile < 3; ++zeile)
    for (int spalte = 0; spalte < 3; ++spalte)
      Panelpunkte[zeile * 3 + spalte] = {o.x, o.y - halb + spalte * halb, o.z + zeile * halb};
}

void ErzeugeInstrumentenbretttexturen() {
  const kx::kit::Buffer* bild = kx::kit::bufferByHandle(Instrumentenbrettpuffer);
  if (!bild) return;
  kx::kit::Renderer3D* r = kit3D();
  for (int c = 0; c < 2; ++c) {
    for (int z = 0; z < 2; ++z) {
      kx::kit::TextureHandle& t = Instrumentenbretttexturen[c][z];
      if (r && t != kx::kit::kNoTexture) r->releaseTexture(t);
      t = texturAus(*bild, 256 * c, 256 * z, 256, 256);
    }
  }
}

