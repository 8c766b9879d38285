#pragma once
// The texture cache of the model textures: 200 slots shared by every model that names the same
// picture (folder + file name), loaded on a model's first draw and freed again when no face has
// drawn with them for about 100 seconds. The own glider's textures (aircraft models 0 and 1)
// stay for the whole run.
//
// The kit builds load a slot with ErzeugeTextur through the graphics kit and free it there; a build
// with textures of its own (OpenGL) sets how its textures are freed and shares the slots.
#include <cstdint>
#include <string>

inline constexpr int kTexturCacheMax = 200;

// The cache as parallel arrays, slot 0..199.
struct TexturCacheTyp {
  TexturCacheTyp() {
    for (int32_t& s : SlotId) s = -1;
  }
  int32_t Handle[kTexturCacheMax] = {};  // the build's texture handle
  std::string Name[kTexturCacheMax];     // folder + file name, the lookup key; empty when free
  int32_t SlotId[kTexturCacheMax];       // -1 free, else the slot's own index
  int32_t LetzteNutzung[kTexturCacheMax] = {};  // Bildzaehler when a face last drew with it
};

extern TexturCacheTyp TexturCache;
extern int32_t AnzahlTexturen;     // occupied slots
extern int32_t TexturCacheZeiger;  // the slot RaeumeTexturCache looks at next, 0..199

// The slot holding `vollerName` (folder + file name, compared exactly), or -1.
int32_t SucheTextur(const std::string& vollerName);
// Loads the BMP `ordner` (Windows form) + `name` into the first free slot and returns it; -1 when
// the cache is full (nothing changes) or the picture cannot be used. `groesse` 128 takes a
// 128 x 128 picture, any other value a 256 x 256 one; every texel of the corner texel's colour
// becomes black, the transparent colour. A picture that is missing, unreadable or of another size
// gives one console line and is not tried again. The flags are accepted and not used.
int32_t ErzeugeTextur(int32_t groesse, uint8_t flagA, uint8_t flagB, const std::string& ordner,
                      const std::string& name);
// Pictures that could not be used, by full name: not tried again until SetzeTexturCacheZurueck.
// MerkeGescheiterteTextur remembers one with a console line giving the reason and returns -1.
bool TexturGescheitert(const std::string& vollerName);
int32_t MerkeGescheiterteTextur(const std::string& vollerName, const std::string& warum);
// Looks at slot TexturCacheZeiger, frees it when it is occupied, has not been drawn for more than
// 100 x Framerate frames and is none of the own glider's slots, and resets every model's
// reference to it; then moves the cursor on (wrapping at 200). Once per simulation sub-step.
void RaeumeTexturCache();

// All slots free, the cursor at 0, the failed pictures forgotten (the textures are not released).
void SetzeTexturCacheZurueck();

// How a slot's texture is freed, by its handle: by default through the graphics kit's 3D renderer.
using ModelTextureRelease = void (*)(int32_t handle);
void setModelTextureRelease(ModelTextureRelease release);
