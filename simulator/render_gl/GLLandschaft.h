#pragma once
// The OpenGL build's landscape: the sky dome, the flat-coloured far terrain and the near terrain
// with its ground textures, hi-res patches and cloud shadows, drawn from the world's grids
// (Gelaende.h) back to front.
#include <cstdint>
#include <vector>

#include "GLWolken.h"
#include "Gelaende.h"

extern float HRFerngrenze;          // depth all corners of a distant cell exceed for its LR texture, m
extern float Blickwinkelfaktor;     // 57.3 / Sichtwinkel x 1.05
extern int32_t GebundeneTextur;     // ground texture bound last, -1 none
extern float Grobgitterfarben[kGrobpunkte][kGrobpunkte][3];  // [row][column], 0..1
extern float FernfarbeGL[3];        // the far terrain's last colour, 0..1

void ZeichneHimmelGL();
// The far terrain: the far grid transformed, then its cells back to front with flat shading.
void ZeichneGrobgelaendeGL();
void ZeichneGrobzelleGL(int32_t i, int32_t j);
void BerechneGitterFarbenGL();
// The near terrain: the near grid transformed, then ZeichneLandschaftGL.
void ZeichneNahgelaendeGL();
void ZeichneLandschaftGL();
void ZeichneGelaendezelleGL(int32_t c, int32_t r);
void ZeichneLRZelleGL(int32_t c, int32_t r);
void ZeichneHRZelleGL(int32_t c, int32_t r);
// Start of a flight: the far colour.
void SetzeFernfarbeGL();
// Start values of this unit's state: no ground texture bound, no colours computed.
void SetzeGLLandschaftZurueck();

// ---- Pure parts -----------------------------------------------------------------------------------

struct GrenzenGL {
  float Nahgrenze, HRFerngrenze, Sichtkegelfaktor;
};
// The per-frame limits for the eye's height over the ground (m, positive up).
GrenzenGL GrenzenFuerGL(float h, bool fremdansicht, bool ausgeklinkt, bool laeuft, bool hrAn);
// The lateral test of a cell corner.
bool SeitlichSichtbarGL(float tiefe, float quer, float sichtkegelfaktor, float sichtwinkel);

enum class BodenGL { Nichts, HR, LR };
enum class PatchGL { Keiner, Geladen, Verblasst, NichtGeladen };
struct ZelleGL {
  float d = 0;
  int32_t k = 0;              // corners deeper than Nahgrenze
  bool alleHinterFerngrenze = false;
  bool hrAn = false;
  bool seitlich = true;
  PatchGL patch = PatchGL::Keiner;
  bool fensterGueltig = true;  // the LR window index lies in 0..4
  bool hrGueltig = true;       // the HR index lies in 0..4
};
struct WahlGL {
  BodenGL boden = BodenGL::Nichts;
  bool patch = false;  // the patch texture is drawn
};
// Ground and patch of a cell (Dunstweite dw).
WahlGL GelaendewahlGL(const ZelleGL& z, float dw);
// One step of the near terrain loop: a cell, the shadow of a cloud-list entry, or the objects of a
// line (its index in i for columns, j for rows).
struct LandschaftsschrittGL {
  enum Art { Zelle, Schatten, Objekte } art = Zelle;
  int32_t i = 0, j = 0;  // cell; for a shadow the list entry in i
  bool operator==(const LandschaftsschrittGL&) const = default;
};
// The loop's order for a view heading (degrees) on nx x ny cells with the valid shadows' keys
// (ErsteSpalte, LetzteSpalte, ErsteZeile, LetzteZeile per list entry): each line far to near from
// both ends to its centre, then the shadows keyed to it on its far side, then the objects of the
// line drawn before it.
std::vector<LandschaftsschrittGL> LandschaftsfolgeGL(float blickkurs, int32_t nx, int32_t ny,
                                                     const std::vector<WolkenschattenTyp>& schatten);
// The far-point colour for a distance.
void GrobfarbeGL(float a, float dunstweite, float fernsichtweite, const float dunst[3], const float fern[3],
                 float farbe[3]);
