// The OpenGL model renderer's rules without a context: part types, the canopy's reflection, texel
// alpha, the tree rule and the texture coordinates.
#include <gtest/gtest.h>

#include <cmath>

#include "AC.h"
#include "GLModelle.h"
#include "GLModelltexturen.h"
#include "Variablen.h"

namespace {

// Each case sets the aircraft-state globals and expects whether a part type is drawn. Own
// aircraft: type 2 follows the retractable-gear and gear-down flags, 3 is hidden on structural
// failure, 4 needs a copilot, 7 a running engine, and 8 only inside with canopy reflections on.
// Another aircraft's gear needs a shadow height above -76 (-74 shows, -76 and -10000 don't); its
// engine part stays hidden even when running.
TEST(GLModelleTest, PartTypesByModelAndAircraftState) {
  struct Fall {
    const char* was;
    int32_t teiltyp;
    bool eigenes, innen;
    float schattenhoehe;
    uint8_t einziehfahrwerk, fahrwerkAus, strukturbruch;
    int32_t copilot;
    uint8_t motor, reflexionen;
    bool sichtbar;
  };
  const Fall faelle[] = {
      {"own: plain face", 0, true, false, -10000, 0, 0, 0, 0, 0, 0, true},
      {"own: fixed gear", 2, true, false, -10000, 0, 0, 0, 0, 0, 0, true},
      {"own: retracted gear", 2, true, false, -10000, 1, 0, 0, 0, 0, 0, false},
      {"own: extended gear", 2, true, false, -10000, 1, 1, 0, 0, 0, 0, true},
      {"own: structure failed", 3, true, false, -10000, 0, 0, 1, 1, 0, 0, false},
      {"own: structure whole", 3, true, false, -10000, 0, 0, 0, 1, 0, 0, true},
      {"own: no copilot", 4, true, false, -10000, 0, 0, 0, 0, 0, 0, false},
      {"own: copilot", 4, true, false, -10000, 0, 0, 0, 1, 0, 0, true},
      {"own: engine off", 7, true, false, -10000, 0, 0, 0, 0, 0, 0, false},
      {"own: engine running", 7, true, false, -10000, 0, 0, 0, 0, 1, 0, true},
      {"outside: reflections off", 8, true, false, -10000, 0, 0, 0, 0, 0, 0, true},
      {"inside: reflections off", 8, true, true, -10000, 0, 0, 0, 0, 0, 0, false},
      {"inside: reflections on", 8, true, true, -10000, 0, 0, 0, 0, 0, 1, true},
      {"other: gear 74 m up", 2, false, false, -74, 0, 0, 0, 0, 0, 0, true},
      {"other: gear 76 m up", 2, false, false, -76, 0, 0, 0, 0, 0, 0, false},
      {"other: no shadow routine", 2, false, false, -10000, 0, 0, 0, 0, 0, 0, false},
      {"other: engine", 7, false, false, -10, 0, 0, 0, 0, 1, 0, false},
      {"other: no copilot", 4, false, false, -10, 0, 0, 0, 0, 0, 0, true},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    // The globals carry over from case to case, so every case sets all six before the call.
    Einziehfahrwerk = f.einziehfahrwerk;
    FahrwerkAusgefahren = f.fahrwerkAus;
    Strukturbruch = f.strukturbruch;
    Copilot = f.copilot;
    MotorLaeuft = f.motor;
    Kanzelreflexionen = f.reflexionen;
    EXPECT_EQ(TeiltypSichtbarGL(f.teiltyp, f.eigenes, f.innen, f.schattenhoehe), f.sichtbar);
  }
  SetzeVariablenZurueck();
}

// The expected values add cos(heading - 1.57)/3, a constant 0.1, a bank term and cos(pitch)/5,
// then clamp the sum to 0..0.6.
TEST(GLModelleTest, CanopyReflectionFromAttitude) {
  // Heading 1.57: cos 0 = 1 -> 1/3, + 0.1, + pitch cos(0)/5 = 0.2 -> 0.633, clamped to 0.6.
  EXPECT_FLOAT_EQ(KanzelreflexionGL(1.57f, 0.0f, 0.0f), 0.6f);
  // Heading 1.57 + pi with a bank of 0.2: -1/3 + 0.1 + 0.2 + 0.2.
  EXPECT_NEAR(KanzelreflexionGL(1.57f + 3.14159265f, 0.2f, 0.0f), -1.0f / 3.0f + 0.5f, 1e-5);
  // A bank of 0.1 adds 0.1, a bank of 0.5 only 0.2; pitched up steeply the pitch term goes.
  EXPECT_NEAR(KanzelreflexionGL(0.0f, 0.1f, 0.0f), std::cos(-1.57f) / 3.0f + 0.1f + 0.1f + 0.2f, 1e-5);
  // At heading 1.57 + pi/2 the heading term is about zero. A bank of -0.5 still adds 0.2, so the
  // bank term takes the magnitude, capped at 0.2. The pitch of pi/2 leaves the sum at 0.3.
  EXPECT_NEAR(KanzelreflexionGL(1.57f + 1.5707963f, -0.5f, 1.5707963f), 0.1f + 0.2f, 1e-3);
  // Never below 0.
  EXPECT_FLOAT_EQ(KanzelreflexionGL(1.57f + 3.14159265f, 0.0f, 3.14159265f), 0.0f);
}

TEST(GLModelleTest, TexelAlphaIsTheKeyOrTheMeanBrightnessAtLeastTen) {
  // Only (255, 0, 255) matches this key and gets alpha 0.
  const uint32_t schluessel = 0xFF00FFu;
  struct Fall {
    uint8_t r, g, b, alpha;
  };
  // Other texels get the mean of r, g and b rounded to nearest, at least 10: 10.33 gives 10,
  // 100.67 gives 101.
  const Fall faelle[] = {
      {255, 0, 255, 0},      // the key
      {0, 0, 0, 10},         // black is not the key: at least 10
      {255, 255, 255, 255},  // white
      {255, 0, 0, 85},       // mean 85
      {1, 1, 2, 10},
      {10, 10, 11, 10},      // 10.33
      {100, 101, 101, 101},  // 100.67
      {3, 3, 1, 10},
      {254, 0, 255, 170},    // next to the key: 169.67
  };
  // The unary plus prints the bytes as numbers, not characters.
  for (const Fall& f : faelle) EXPECT_EQ(TexelAlphaGL(f.r, f.g, f.b, schluessel), f.alpha) << +f.r << "," << +f.g << "," << +f.b;
}

// The name must start with the whole capitalised word, so lower case and the shorter "Laubbaum"
// fail.
TEST(GLModelleTest, TreeRuleByTheNamesBeginning) {
  EXPECT_TRUE(BaumTexturGL("Laubbaeume_1.bmp"));
  EXPECT_TRUE(BaumTexturGL("Nadelbaeume.bmp"));
  EXPECT_FALSE(BaumTexturGL("laubbaeume.bmp"));
  EXPECT_FALSE(BaumTexturGL("Laubbaum.bmp"));
  EXPECT_FALSE(BaumTexturGL("Haus.bmp"));
  EXPECT_FALSE(BaumTexturGL(""));
}

// Texel (x, y) of an n-wide picture gets s = (x + 0.5) / n and t = 1 - (y + 0.5) / n. Texel 255 of
// 256 gives s = 255.5 / 256 and t = 0.5 / 256.
TEST(GLModelleTest, TextureCoordinatesAddressTexelCentresOfTheFlippedPicture) {
  float s, t;
  TexturkoordinateGL(0, 0, 128, s, t);  // top-left texel: the top row is OpenGL's last
  EXPECT_FLOAT_EQ(s, 0.5f / 128);
  EXPECT_FLOAT_EQ(t, 1.0f - 0.5f / 128);
  TexturkoordinateGL(255, 255, 256, s, t);
  EXPECT_FLOAT_EQ(s, 1.0f - 0.5f / 256);
  EXPECT_FLOAT_EQ(t, 0.5f / 256);
}

}  // namespace
