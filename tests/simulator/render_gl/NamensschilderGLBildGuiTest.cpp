// Kestrix_GL draws two competitors' name labels in the demo landscape, 500 m and 3 km from the eye:
// each name stands centred on the point 10 m above its glider, turned to the eye, in its colour,
// its letters growing with the distance so the far one still reads. With KX_FRAME_DIR set the
// pictures are written there as BMP files.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <unistd.h>

#include "AC.h"
#include "DemoInstallation.h"
#include "Flugverkehr.h"
#include "GLBild.h"
#include "GLKontext.h"
#include "GLRueckpuffer.h"
#include "GLObjekte.h"
#include "Paths.h"
#include "Pictures.h"
#include "SceneryPictures.h"
#include "Tasten_Optionen.h"
#include "Transformationen.h"
#include "Variablen.h"
#include "Win_Verwaltung.h"
#include "Win_Verwaltung_Anzeige.h"
#include "Win_Verwaltung_Einstellungen.h"
#include "Win_Verwaltung_Hilfsroutinen.h"

namespace {

// The picture pixel of a world point through this build's projection.
bool Bildpunkt(float x, float y, float z, int& px, int& py) {
  float f, r, d;
  WeltpunktZuAussensicht(x, y, z, f, r, d);
  if (f <= 1) return false;
  GLdouble projektion[16], modell[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, wx, wy, wz;
  GLint ansicht[4];
  SetzeProjektionGL(0.5f, 15000);
  glGetDoublev(GL_PROJECTION_MATRIX, projektion);
  glGetIntegerv(GL_VIEWPORT, ansicht);
  if (gluProject(r, -d, -f, modell, projektion, ansicht, &wx, &wy, &wz) != GL_TRUE) return false;
  px = static_cast<int>(wx);
  py = Bildhoehe - 1 - static_cast<int>(wy);
  return true;
}

kx::kit::Buffer Zeichne() {
  kx::test::setzeSzenenblick(kx::test::kSzeneX, kx::test::kSzeneY, kx::test::kSzenePeilung);
  BereiteBildVorGL();
  return LiesRueckpuffer();
}

using Schild = kx::test::Namensschild;
constexpr const Schild* kSchilder = kx::test::kNamensschilder;

struct Fund {
  int anzahl = 0, oben = 1 << 20, unten = -1;
  double mitte = 0;
  int naechsteFarbe = 1 << 20;  // smallest colour distance to the label's colour
};

// The differing pixels above the anchor point (the label stands on it).
Fund Suche(const kx::kit::Buffer& mit, const kx::kit::Buffer& ohne, int px, int py, const Schild& s) {
  Fund f;
  for (int y = std::max(0, py - 60); y <= std::min(mit.height() - 1, py + 4); ++y) {
    for (int x = std::max(0, px - 60); x <= std::min(mit.width() - 1, px + 60); ++x) {
      const kx::kit::Pixel p = mit.at(x, y);
      if (p == ohne.at(x, y)) continue;
      ++f.anzahl;
      f.mitte += x;
      f.oben = std::min(f.oben, y);
      f.unten = std::max(f.unten, y);
      const int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
      f.naechsteFarbe = std::min(f.naechsteFarbe, std::abs(r - s.rot) + std::abs(g - s.gruen) + std::abs(b - s.blau));
    }
  }
  if (f.anzahl) f.mitte /= f.anzahl;
  return f;
}

TEST(NamensschilderGLBildGuiTest, TwoCompetitorsLabelsStandOnTheirGliders) {
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("kx_gl_namen_" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  std::string fehler;
  ASSERT_TRUE(kx::demo::generateDemoInstallation(root, fehler)) << fehler;
  kx::files::setInstallationRoot(root);
  kx::files::clearPathCache();
  SetzeVariablenZurueck();
  FormCreate();
  FlugzeugModelle[0].AnzahlFlaechen = 0;
  FlugzeugModelle[0].AnzahlSchattenpolygone = 0;
  Zeitfaktor = 0;
  kx::test::setzeSzenenblick(kx::test::kSzeneX, kx::test::kSzeneY, kx::test::kSzenePeilung);

  ASSERT_LE(AnzahlVerkehrsobjekte + 2, kVerkehrsobjekteMax);
  kx::test::SetzeNamensschildKonkurrenten();  // the own glider's model, emptied above
  for (int i = 0; i < 2; ++i) {
    const Schild& s = kSchilder[i];
    Konkurrenten[i].Konkurrentenname = std::string(s.name) + std::string(15 - std::string(s.name).size(), ' ');
  }
  AktualisiereVerkehrsabstaende();
  KumpelInfo = 1;
  NamenAnzeigen = 1;
  const kx::kit::Buffer mit = Zeichne();
  NamenAnzeigen = 0;
  const kx::kit::Buffer ohne = Zeichne();
  if (const char* ordner = std::getenv("KX_FRAME_DIR")) {
    kx::kit::writeBmp(std::filesystem::path(ordner) / "names_gl.bmp", mit);
  }

  Fund funde[2];
  for (int i = 0; i < 2; ++i) {
    const VerkehrsobjektTyp& o = Verkehrsobjekte[AnzahlVerkehrsobjekte - 2 + i];
    int px = 0, py = 0;
    ASSERT_TRUE(Bildpunkt(o.X, o.Y, o.Z - 10, px, py)) << kSchilder[i].name;
    funde[i] = Suche(mit, ohne, px, py, kSchilder[i]);
    EXPECT_GE(funde[i].anzahl, 20) << kSchilder[i].name << " at " << px << "," << py;
    EXPECT_NEAR(funde[i].mitte, px, 6.0) << kSchilder[i].name;
    EXPECT_LE(funde[i].unten, py + 3) << kSchilder[i].name;
  }
  EXPECT_LE(funde[0].naechsteFarbe, 40) << "the near label in its colour";
  // 13.3 x 20 m letters at 500 m, 40 x 60 m at 3 km: the near label is about twice as tall.
  const int h0 = funde[0].unten - funde[0].oben, h1 = funde[1].unten - funde[1].oben;
  EXPECT_GT(h0, h1 + 4);
  EXPECT_LT(h0, 3 * h1);

  // A label reads over whatever lies between it and the eye (a cloud, a hill), as in the kit
  // builds: drawn over a depth buffer that holds the nearest depth everywhere, it still shows.
  NamenAnzeigen = 1;
  SetzeProjektionGL(0.5f, 15000);
  glClearColor(0, 0, 0, 1);
  glClearDepth(0.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glClearDepth(1.0);
  glEnable(GL_DEPTH_TEST);
  ZeichneNamensschildGL(AnzahlVerkehrsobjekte - 2);
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  const kx::kit::Buffer verdeckt = LiesRueckpuffer();
  int zeichen = 0;
  for (int y = 0; y < verdeckt.height(); ++y)
    for (int x = 0; x < verdeckt.width(); ++x) zeichen += (verdeckt.at(x, y) & 0xFFFFFF) != 0;
  EXPECT_GE(zeichen, 20) << "the near label behind something nearer";
  GebeAnzeigeFrei();
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
}

TEST(NamensschilderGLBildGuiTest, LetterSizeGrowsWithDistanceAndStaysSmallCloseUp) {
  // A view 60 degrees high and 4:3: 1.54 m wide per metre of distance.
  Bildwinkel = 60;
  Bildseitenverhaeltnis = 4.0f / 3.0f;
  const struct {
    float abstand, breite;
  } faelle[] = {{20, 0.7698f}, {100, 3.849f}, {300, 8}, {450, 12}, {900, 24}, {1500, 40}, {6000, 40}};
  for (const auto& f : faelle) {
    float b = 0, h = 0;
    NamensschildGroesseGL(f.abstand, b, h);
    EXPECT_NEAR(b, f.breite, 1e-3) << f.abstand;
    EXPECT_FLOAT_EQ(h, 1.5f * b) << f.abstand;
  }
}

}  // namespace
