// Kestrix_GL draws the demo landscape after the whole start-up: sky above, fogged textured ground
// below, from the same fixed eye as the kit builds' picture test (GelaendeBildGuiTest), with the
// horizon in the same rows. With KX_FRAME_DIR set the picture is written there as a BMP file.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "DemoInstallation.h"
#include "GLBild.h"
#include "Gelaende.h"
#include "Himmel.h"
#include "Kumpelinfo.h"
#include "Landschafttools.h"
#include "Paths.h"
#include "Pictures.h"
#include "Transformationen.h"
#include "Variablen.h"
#include "Win_Verwaltung.h"
#include "Win_Verwaltung_Anzeige.h"
#include "fliegen_Bodenkontakt.h"

namespace {

using kx::kit::Pixel;

int Helligkeit(Pixel p) { return kx::kit::redOf(p) + kx::kit::greenOf(p) + kx::kit::blueOf(p); }

// The first row from the top in column x that shows green ground.
int Horizontzeile(const kx::kit::Buffer& b, int x) {
  for (int y = 0; y < b.height(); ++y) {
    const Pixel p = b.at(x, y);
    if (kx::kit::greenOf(p) > kx::kit::blueOf(p) + 10) return y;
  }
  return b.height();
}

TEST(KestrixGLBildGuiTest, DemoLandscapeFromAFixedEye) {
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("kx_gl_bild_" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  std::string fehler;
  ASSERT_TRUE(kx::demo::generateDemoInstallation(root, fehler)) << fehler;
  kx::files::setInstallationRoot(root);
  kx::files::clearPathCache();
  SetzeVariablenZurueck();
  FormCreate();

  const Punkt3D& platz = Flugplaetze[AktuellerFlugplatz].Bezugspunkt;
  AugeX = platz.x - 3000.0f;
  AugeY = platz.y + 1500.0f;
  AugeZ = GelaendeHoehe(AugeX, AugeY) - 600.0f;
  Augenhoehe = HoeheUeberGrund = AugeZ - GelaendeHoehe(AugeX, AugeY);
  Cockpitansicht = 0;
  KameraAzimut = (45.0f - 90.0f) / 57.3f;
  KameraElevation = -0.12f;
  Blickkurs = 45.0f;
  Drehmatrizen();
  BaueNahgitter();
  BerechneZellabstaende();
  BaueGrobgitter();
  BereiteBildVorGL();
  glFinish();

  const int w = Bildbreite, h = Bildhoehe;
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  kx::kit::Buffer bild(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint8_t* p = rgb.data() + (static_cast<size_t>(h - 1 - y) * w + x) * 3;
      bild.row(y)[x] = kx::kit::rgb(p[0], p[1], p[2]);
    }
  if (const char* ordner = std::getenv("KX_FRAME_DIR")) kx::kit::writeBmp(std::filesystem::path(ordner) / "gelaende_gl.bmp", bild);

  const Pixel oben = bild.at(w / 2, 5), unten = bild.at(w / 2, h - 5);
  EXPECT_GT(kx::kit::blueOf(oben), kx::kit::redOf(oben) + 20) << std::hex << oben;
  EXPECT_LT(Helligkeit(unten), Helligkeit(kx::kit::rgb(225, 235, 235)) - 60) << std::hex << unten;
  // Where the kit builds' picture of this view (800 x 600) first shows green ground in three
  // columns; the fog of this build may lift it a few rows.
  const double kit[3] = {264.0 / 600, 274.0 / 600, 282.0 / 600};
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(Horizontzeile(bild, (k + 1) * w / 4), kit[k] * h, 0.05 * h) << k;
  GebeAnzeigeFrei();
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
}

}  // namespace
