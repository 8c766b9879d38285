#pragma once
// The picture tests of the placed scenery in every build: one fixed view of the demo landscape and
// where an object shows in a picture.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Buffer.h"
#include "Kit3D.h"

namespace kx::test {

// The orbit camera (no cockpit, no navigation page) with its eye at (x, y, z), `abstand` m from the
// glider, at `azimut` and `elevation` (rad, in the frame of Kurswinkel).
void SetzeOrbitkamera(float x, float y, float z, float abstand, float azimut, float elevation);

// The orbit camera at (x, y), 20 m above the ground, looking along compass bearing `peilung`
// (degrees) at the glider 20 m ahead of it; the grids are built around the eye.
void setzeSzenenblick(float x, float y, float peilung);

// The eye and bearing of the scenery pictures: south of the home airfield, looking north past its
// hangar and windsock at the village.
inline constexpr float kSzeneX = 21880.0f, kSzeneY = 26100.0f, kSzenePeilung = 8.0f;

// The pixels that differ between two pictures inside a window of (2 rx + 1) x (2 ry + 1) around
// (px, py), and their centre.
struct Fleck {
  int anzahl = 0;
  double x = 0, y = 0;
};
Fleck unterschied(const kx::kit::Buffer& mit, const kx::kit::Buffer& ohne, int px, int py, int rx, int ry);

// A colour and how far each channel may stray from it.
struct Farbton {
  int rot, gruen, blau, toleranz;
  bool operator()(kx::kit::Pixel p) const;
};
// The pixels that differ between the two pictures inside the window of `unterschied` and whose
// colour in `mit` `farbe` accepts.
int farbpixel(const kx::kit::Buffer& mit, const kx::kit::Buffer& ohne, int px, int py, int rx, int ry,
              const std::function<bool(kx::kit::Pixel)>& farbe);

// The flat colours of the scenery pictures' objects: the hangar's walls and roof, the windsock's
// mast, the church tower's walls and the nave's roof.
inline constexpr Farbton kHallenwand{200, 204, 208, 12}, kHallendach{136, 140, 146, 12}, kWindsackmast{120, 120, 125, 12},
    kKirchturm{222, 214, 196, 12}, kKirchendach{160, 72, 48, 12};
// The marker texture's red and white (turn-point cylinders, the approach aid's diamonds) and the
// diamond's orange underside.
inline constexpr Farbton kMarkierungsrot{216, 48, 32, 12}, kMarkierungsweiss{240, 240, 240, 12},
    kRautenorange{240, 140, 20, 12};
// The tow plane's red nose and fin, shaded.
inline constexpr Farbton kSchlepprot{200, 40, 30, 30};

// Letters against their ground. The contrast ratio of two colours is WCAG's, (L1 + 0.05) / (L2 +
// 0.05) of their relative luminances, 1 to 21; text reads at a glance from 4.5 on (WCAG's level
// AA for normal text). Pixels that differ from the ground (the picture without the text) by a
// ratio of 1.3 or more group into words at gaps of 4 empty columns. A word's letters are its pixels
// on the side of the ground (lighter or darker) that most of them take, the rest an outline or a
// fringe; its contrast is that of the mean colour of the quarter of its letter pixels furthest from
// the ground (the strokes' cores: the edges blend with the ground by design) against the ground
// under them. y0 .. y1 are the rows of its letter pixels that stand out at 4.5 or more (-1 for
// none): the height a reader sees.
double Kontrast(kx::kit::Pixel a, kx::kit::Pixel b);
struct Wort {
  int x0 = 0, x1 = 0, y0 = 0, y1 = 0, pixel = 0;
  double kontrast = 0;
};
std::vector<Wort> Woerter(const kx::kit::Buffer& mit, const kx::kit::Buffer& ohne, int x0, int y0, int x1, int y1);
// Letters of one bright colour (`schrift` takes their pixels, their darker blended edges too)
// somewhere in the box [x0, x1] x [y0, y1], against what lies around them: the pixels that
// `schrift` does not take within two pixels of the letters' bounding box, by their median
// luminance. The letters' colour is the mean of the brightest quarter of their pixels, the strokes'
// cores in the colour as drawn. 0 when the box holds none.
double Schriftkontrast(const kx::kit::Buffer& bild, int x0, int y0, int x1, int y1,
                       const std::function<bool(kx::kit::Pixel)>& schrift);
// The ground of a band of text: the picture with each of the rows [y0, y1] filled with its median
// colour (by luminance); the text covers less than half of every row.
kx::kit::Buffer Zeilengrund(const kx::kit::Buffer& bild, int y0, int y1);

// The demo's sky (blue over everything), ground and trees (green over blue and red), and the white
// of the gliders and the tow plane (light and grey).
bool himmel(kx::kit::Pixel p);
bool boden(kx::kit::Pixel p);
bool gruen(kx::kit::Pixel p);
bool weiss(kx::kit::Pixel p);
// The share of the pixels of rows [y0, y1) that `farbe` accepts.
double anteil(const kx::kit::Buffer& bild, int y0, int y1, const std::function<bool(kx::kit::Pixel)>& farbe);
// A view of the landscape: at least half of the rows below the data band down to `himmelBis` show
// the sky (clouds may hide the rest), and nine tenths of the lowest three tenths the ground.
::testing::AssertionResult zeigtHimmelUndBoden(const kx::kit::Buffer& bild, int himmelBis);

// Hands `renderer` (the current 3D renderer after a switch) the view and defines the scene's
// textures in it anew: terrain tiles, sky, sun, clouds, ground patches.
void BereiteKitRendererVor(kx::kit::Renderer3D& renderer);
// Empties the model texture cache and every model's texture slots, so the models define their
// textures anew in the kit renderer now installed.
void DefiniereModelltexturenNeu();

// The name-label pictures: two competitors in the air in front of the scene's eye.
struct Namensschild {
  const char* name;
  float abstand, peilung;  // m from the eye; degrees off the view's bearing
  float hoch;              // degrees above the eye's level, so the label stands against the sky
  int rot, gruen, blau;    // the competitor's colour
};
inline constexpr Namensschild kNamensschilder[2] = {{"Anna", 500, -8, 7, 189, 178, 3},
                                                    {"Bert", 3000, 6, 8, 254, 101, 30}};
// Adds the two as competitors 0 and 1 behind the traffic table's objects (which must have room for
// two more), flying the own glider's model (number 1); their names are the caller's.
void SetzeNamensschildKonkurrenten();

}  // namespace kx::test
