/*
 * Turns wind values into the weather page's displays: a strength text in m/s and knots, a
 * direction name from one of eight 45-degree sectors, a label turned by 180 degrees, and the
 * twelve corners of a wind arrow that is scaled by strength and rotated about the rose's centre.
 * The functions share no state.
 */
#include "Wetteranzeige.h"

#include <cmath>

#include "NumberFormat.h"
#include "Sprachtexte.h"

namespace {
std::string einNachkomma(double v) { return kx::files::trim(kx::files::formatReal(v, 0, 1)); }
}  // namespace

std::string ZeigeWindstaerkeText(int32_t Staerke, int32_t Sprache) {
  const double v = Staerke;
  // Knots are m/s divided by 0.5144, so a strength of 5 gives about 9.72 knots.
  return einNachkomma(v) + " m/s = " + einNachkomma(v / 0.5144) + Text(Meldung::Knoten, Sprache);
}

int WindrichtungSektor(float d) {
  static const float grenzen[8] = {22.5f, 67.5f, 112.5f, 157.5f, 202.5f, 247.5f, 292.5f, 337.5f};
  for (int i = 0; i < 8; ++i) {
    // 22.5 is still sector 0 and 22.6 is sector 1. Negative values fall in 0.
    if (d <= grenzen[i]) return i;
  }
  return 0;  // above 337.5 up to 360: south again
}

std::string WindrichtungText(float Richtung, int32_t Sprache) {
  return Windrichtungsname(WindrichtungSektor(Richtung), Sprache);
}

std::string WindrichtungAnzeige(int32_t d) {
  return std::to_string(d < 180 ? d + 180 : d - 180) + "°";
}

std::array<Pixelpunkt, 12> WindpfeilPunkte(float Staerke, float Winkel, int w, int h) {
  // Offsets as fractions of the width (across) and the height (down).
  static const float form[12][2] = {{0, -0.4f},     {-0.1f, -0.2f},  {-0.03f, -0.3f},
                                    {-0.03f, 0.2f}, {-0.07f, 0.3f},  {-0.07f, 0.4f},
                                    {0, 0.3f},      {0.07f, 0.4f},   {0.07f, 0.3f},
                                    {0.03f, 0.2f},  {0.03f, -0.3f},  {0.1f, -0.2f}};
  const float f = Staerke / 12.0f;
  const float s = std::sin(Winkel);
  const float c = std::cos(Winkel);
  std::array<Pixelpunkt, 12> p{};
  for (int i = 0; i < 12; ++i) {
    const float dx = form[i][0] * static_cast<float>(w) * f;
    const float dy = form[i][1] * static_cast<float>(h) * f;
    // The shape scales with Staerke / 12 and turns in screen coordinates, where y grows downward.
    // At angle 0 and strength 12 on a 100 x 100 rose, the tip (0, -0.4) lands at (50, 10).
    const float x = s * dy + c * dx;
    const float y = c * dy - s * dx;
    p[static_cast<size_t>(i)] = {
        static_cast<int>(kx::files::pascalRound(static_cast<float>(w) / 2 + x)),
        static_cast<int>(kx::files::pascalRound(static_cast<float>(h) / 2 + y))};
  }
  return p;
}
