/*
 * Tests the preview: reading a model file into a Vorschaumodell, drawing it into TVorschau's
 * image, and moving the view by steps and the mouse. Reading tests write one temp file and parse
 * it. They check the parsed fields, and check that files beyond the limits fail with a message
 * while the model read before stays intact. Drawing tests build a 2 m square in code, set the
 * model and optionally a texture, draw a straight view and sample pixels around the image centre.
 * View tests call DreheAnsicht and VorschauMaus directly on a VorschauAnsicht.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "Vorschau.h"

namespace fs = std::filesystem;

namespace {

// Two polygons: a textured triangle and a flat glass quad. Texture 2's name is one character.
const char* const kZweiPolygone =
    "Testmodell\r\n1\r\n128\r\nHaut.bmp\r\nX\r\nModell\r\n"
    "5\r\n0 1.5 2\r\n1 -2 0\r\n2 0 0\r\n3 0 0.5\r\n4 4 4\r\n"
    "2\r\n3 0 1 2 1 0 1.0 10 20 30\r\n4 1 2 3 4 0 0 0.5 300 -5 40\r\n"
    "3\r\n-10 5\r\n20 -30\r\n0 0\r\n"
    "2\r\n3 0 1 2\r\n0\r\n0\r\n";

// Gives each reading test one temp file path, which is removed after the test.
class VorschauModellTest : public ::testing::Test {
 protected:
  // The process id in the name keeps test processes running at the same time from sharing a file.
  void SetUp() override { datei_ = fs::temp_directory_path() / ("kx_vorschau_" + std::to_string(::getpid()) + ".mdl"); }
  void TearDown() override { fs::remove(datei_); }
  // Binary mode keeps the \r\n line ends exactly as written.
  void schreibe(const std::string& text) { std::ofstream(datei_, std::ios::binary) << text; }
  fs::path datei_;
};

TEST_F(VorschauModellTest, ReadsTheTwoPolygonModel) {
  schreibe(kZweiPolygone);
  Vorschaumodell m;
  std::string fehler;
  ASSERT_TRUE(LeseVorschaumodell(datei_, m, fehler)) << fehler;
  EXPECT_EQ(m.T, 128);
  EXPECT_EQ(m.Texturname[0], "Haut.bmp");
  // The one-character name "X" is read as an empty name.
  EXPECT_EQ(m.Texturname[1], "");
  ASSERT_EQ(m.Punkte.size(), 5u);
  // Each vertex line holds three coordinates and the second is negated, so "0 1.5 2" becomes {0,
  // -1.5, 2}.
  EXPECT_EQ(m.Punkte[0], (std::array<double, 3>{0, -1.5, 2}));
  EXPECT_EQ(m.Punkte[1], (std::array<double, 3>{1, 2, 0}));
  ASSERT_EQ(m.Polygone.size(), 2u);
  const VorschauPolygon& a = m.Polygone[0];
  EXPECT_EQ(a.Ecken, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(a.Texturnummer, 1);
  // A polygon line reads the corner count, the corners, the texture number, a field not checked
  // here, the opacity and then red, green, blue.
  EXPECT_EQ(a.Deckkraft, 1.0);
  EXPECT_EQ(a.Texturecken, (std::vector<int>{0, 1, 2}));
  const VorschauPolygon& b = m.Polygone[1];
  EXPECT_EQ(b.Ecken, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(b.Deckkraft, 0.5);
  // Colours are clamped to 0 .. 255, so 300 becomes 255 and -5 becomes 0.
  EXPECT_EQ((std::array<int, 3>{b.Rot, b.Gruen, b.Blau}), (std::array<int, 3>{255, 0, 40}));
  EXPECT_TRUE(b.Texturecken.empty());
  // Texture coordinates are read as absolute values, so (-10, 5) becomes (10, 5) and (20, -30)
  // becomes (20, 30).
  EXPECT_EQ(m.Texturkoordinaten, (std::vector<std::array<int, 2>>{{10, 5}, {20, 30}, {0, 0}}));
}

// Each case first loads the good model, so a refused file can be seen to leave it unchanged.
TEST_F(VorschauModellTest, AModelBeyondItsTablesIsRefusedAndTheOldOneKept) {
  const std::string kopf = "M\r\n1\r\n64\r\nX\r\nX\r\nM\r\n";
  const std::string dreieck = "3\r\n0 0 0\r\n1 0 0\r\n0 1 0\r\n";
  const struct {
    const char* fall;
    std::string text;
  } faelle[] = {
      {"texture size 257", "M\r\n1\r\n257\r\nX\r\nX\r\nM\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"},
      {"10001 vertices", kopf + "10001\r\n"},
      {"11 corners", kopf + dreieck + "1\r\n11 0 1 2 0 1 2 0 1 2 0 1 0 0 1.0 1 1 1\r\n0\r\n0\r\n0\r\n"},
      {"vertex index 3", kopf + dreieck + "1\r\n3 0 1 3 0 0 1.0 1 1 1\r\n0\r\n0\r\n0\r\n"},
      {"negative vertex index", kopf + dreieck + "1\r\n3 0 -1 2 0 0 1.0 1 1 1\r\n0\r\n0\r\n0\r\n"},
      {"texture number 3", kopf + dreieck + "1\r\n3 0 1 2 3 0 1.0 1 1 1\r\n0\r\n0\r\n0\r\n"},
      {"texture coordinate index 1", kopf + dreieck + "1\r\n3 0 1 2 1 0 1.0 1 1 1\r\n1\r\n0 0\r\n1\r\n3 0 0 1\r\n0\r\n"},
      {"more mapping lines than polygons", kopf + dreieck + "1\r\n3 0 1 2 0 0 1.0 1 1 1\r\n0\r\n2\r\n0\r\n0\r\n0\r\n"},
      {"10001 polygons", kopf + dreieck + "10001\r\n"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.fall);
    schreibe(kZweiPolygone);
    Vorschaumodell m;
    std::string fehler;
    ASSERT_TRUE(LeseVorschaumodell(datei_, m, fehler));
    schreibe(f.text);
    EXPECT_FALSE(LeseVorschaumodell(datei_, m, fehler));
    EXPECT_FALSE(fehler.empty());
    // Polygone and T still come from kZweiPolygone, not from the refused file.
    EXPECT_EQ(m.Polygone.size(), 2u);
    EXPECT_EQ(m.T, 128);
  }
  // A file that does not exist is also refused.
  fs::remove(datei_);
  Vorschaumodell m;
  std::string fehler;
  EXPECT_FALSE(LeseVorschaumodell(datei_, m, fehler));
}

// A square of 2 x 2 m facing the eye, seen without any turn.
Vorschaumodell quadrat(double deckkraft, int textur = 0) {
  Vorschaumodell m;
  // T = 4 matches texture coordinates 0 .. 3, and each of the four corners maps to one texture
  // corner.
  m.T = 4;
  m.Punkte = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
  m.Texturkoordinaten = {{0, 0}, {3, 0}, {3, 3}, {0, 3}};
  // Fields in order: corners, texture number, opacity, red, green, blue, texture corners, so the
  // fill is pure red.
  m.Polygone = {{{0, 1, 2, 3}, textur, deckkraft, 255, 0, 0, {0, 1, 2, 3}}};
  return m;
}

TEST(VorschauZeichnen, AQuadFacingTheEyeCoversTheCentreAndGlassHidesWithTheCanopy) {
  const VorschauAnsicht gerade{0, 0, 0, 20, false, true};
  const int mx = kVorschauBreite / 2, my = kVorschauHoehe / 2;
  const struct {
    double deckkraft;
    bool kanzel;
    bool sichtbar;
  } faelle[] = {{1.0, true, true}, {1.0, false, true}, {0.99, false, false}, {0.99, true, true}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(testing::Message() << f.deckkraft << (f.kanzel ? " canopy shown" : " canopy hidden"));
    TVorschau v;
    v.setzeModell(quadrat(f.deckkraft));
    VorschauAnsicht a = gerade;
    a.Kanzel = f.kanzel;
    v.ZeichneVorschau(a);
    const QRgb mitte = v.bild().pixel(mx, my);
    // The corner pixel stays background because the square covers only the middle of the image.
    EXPECT_EQ(v.bild().pixel(0, 0), TVorschau::kHintergrund);
    if (!f.sichtbar) {
      EXPECT_EQ(mitte, TVorschau::kHintergrund);
    } else {
      EXPECT_GT(qRed(mitte), 240);
      // Glass lets the fill through.
      EXPECT_EQ(qBlue(mitte) > 0, f.deckkraft < 1.0);
    }
  }
}

TEST(VorschauZeichnen, ATexturedQuadShowsItsTexelsAndANearerPolygonHidesAFarther) {
  QImage textur(8, 8, QImage::Format_RGB32);
  textur.fill(Qt::green);
  // Blue fills columns 0 .. 1 of rows 0 .. 3, and the rest stays green.
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 2; ++x) textur.setPixel(x, y, qRgb(0, 0, 255));
  }
  TVorschau v;
  Vorschaumodell m = quadrat(1.0, 1);
  // A white square 1 m nearer over the right half only.
  m.Punkte.insert(m.Punkte.end(), {{0.5, -1, -1}, {1, -1, -1}, {1, 1, -1}, {0.5, 1, -1}});
  // Texture 0 with no texture corners draws this square flat in white.
  m.Polygone.push_back({{4, 5, 6, 7}, 0, 1.0, 255, 255, 255, {}});
  v.setzeModell(m);
  v.setzeTextur(1, Texturblock(textur, 4));
  v.ZeichneVorschau({0, 0, 0, 20, false, true});
  const int mx = kVorschauBreite / 2, my = kVorschauHoehe / 2;
  // The square spans 50 pixels for texels 0 .. 3 (u = 2 at 8 pixels right of the centre); the nearer one covers x 13 .. 26 right of the centre.
  EXPECT_EQ(v.bild().pixel(mx - 15, my - 10), qRgb(0, 0, 255));  // texel column 0..1
  EXPECT_EQ(v.bild().pixel(mx + 10, my - 10), qRgb(0, 255, 0));  // texel column 2
  EXPECT_EQ(v.bild().pixel(mx + 20, my), qRgb(255, 255, 255));   // the nearer square
  EXPECT_EQ(v.bild().pixel(mx + 40, my), TVorschau::kHintergrund);
  // Without its texture the polygon is drawn flat in its colour.
  v.setzeTextur(1, QImage());
  v.ZeichneVorschau({0, 0, 0, 20, false, true});
  EXPECT_EQ(v.bild().pixel(mx - 15, my - 10), qRgb(255, 0, 0));
}

TEST(VorschauAnsichtTest, StepsAndMouse) {
  VorschauAnsicht a;
  a.Drehung = 359;
  // A step of 2 turns 359 past 360 to 1.
  DreheAnsicht(a);
  EXPECT_EQ(a.Drehung, 1);
  // Right button: the distance from the height in the image, 5 .. 30.
  const int L = 10, T = 300, W = 529, H = 256;
  // y = H + 40 lies past the bottom and stays at the upper limit of 30.
  for (const auto& [y, abstand] : std::vector<std::pair<int, double>>{{0, 5}, {H, 30}, {H / 2, 15}, {H + 40, 30}}) {
    VorschauMaus(a, false, true, 100, y, L, T, W, H);
    EXPECT_EQ(a.Abstand, abstand) << y;
    // A right-button move stops the automatic turn, so the next DreheAnsicht leaves Drehung
    // unchanged.
    EXPECT_FALSE(a.AutoDrehung);
  }
  const double vorher = a.Drehung;
  DreheAnsicht(a);
  EXPECT_EQ(a.Drehung, vorher);
  // Left button: both angles from the position against the image's centre.
  VorschauMaus(a, true, false, 300, 400, L, T, W, H);
  // The centre is (L + 265, T + 128). x = 300 gives 300 - 275 + 180 = 205, and y = 400 gives 428 -
  // 400 - 180 = -152.
  EXPECT_EQ(a.Winkel2, 300 - (L + 265) + 180);
  EXPECT_EQ(a.Winkel1, (T + 128) - 400 - 180);
  // No button: the starting view, turning again.
  VorschauMaus(a, false, false, 0, 0, L, T, W, H);
  EXPECT_EQ(a.Winkel1, 80);
  EXPECT_EQ(a.Winkel2, 0);
  EXPECT_TRUE(a.AutoDrehung);
}

}  // namespace
