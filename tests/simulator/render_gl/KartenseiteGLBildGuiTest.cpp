// The map page of the demo triangle task after the whole start-up, in Kestrix_GL and in the kit
// builds (Kestrix_Soft and Kestrix_D3D draw the page with the same kit routines into the page they
// present): the heading arrow where the glider is, the task's legs, the airfields. Kestrix_GL's
// window shows the same picture as the kit builds' page, apart from the clicked point's magenta,
// which this build hands over unexchanged; at the largest screen (1600 x 1200) the map fills the
// window. With KX_FRAME_DIR set both pictures are written there.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include <unistd.h>

#include "GLRueckpuffer.h"
#include "AnzeigeBackend.h"
#include "Aufgabenkarte.h"
#include "DemoInstallation.h"
#include "DemoSettings.h"
#include "Flugaufgaben.h"
#include "GLBild.h"
#include "Kartenseite.h"
#include "Kumpelinfo.h"
#include "Paths.h"
#include "Pictures.h"
#include "Tasten_Optionen.h"
#include "Variablen.h"
#include "Win_Verwaltung.h"
#include "Win_Verwaltung_Anzeige.h"

namespace {

namespace fs = std::filesystem;
using kx::kit::Pixel;
using kx::kit::rgb;

// The back buffer as a kit picture, top row first.
kx::kit::Buffer LiesBild() {
  return LiesRueckpuffer();
}

void Speichere(const kx::kit::Buffer& bild, const char* name) {
  if (const char* ordner = std::getenv("KX_FRAME_DIR")) kx::kit::writeBmp(fs::path(ordner) / name, bild);
}

// Screen position of a landscape point on the page.
KartenXY AufSeite(float x, float y) {
  return {MeterZuKartenX(x) - Kartenfenster[0], MeterZuKartenY(y) - Kartenfenster[2]};
}

bool WeissBei(const kx::kit::Buffer& b, int x, int y) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (b.at(x + dx, y + dy) == rgb(255, 255, 255)) return true;
  return false;
}

TEST(KartenseiteGLBildGuiTest, GliderLegsAndAirfieldsAppearAsInTheKitBuilds) {
  const fs::path root = fs::temp_directory_path() / ("kx_gl_karte_" + std::to_string(::getpid()));
  fs::remove_all(root);
  std::string fehler;
  ASSERT_TRUE(kx::demo::generateDemoInstallation(root, fehler)) << fehler;
  SetupType s = kx::demo::demoTaskSettings(4, 0);
  s.Navmodell = 1;
  s.Aufloesung = 6;  // 1600 x 1200, the largest screen the launcher offers
  ASSERT_TRUE(kx::demo::writeDemoSettings(root, s, fehler)) << fehler;
  kx::files::setInstallationRoot(root);
  kx::files::clearPathCache();
  SetzeVariablenZurueck();
  FormCreate();
  ASSERT_EQ(Aufgabentyp, 4);
  ASSERT_GE(KartenPuffer, 0);

  Kartenseite = 1;
  FlugplaetzeAufKarte = 1;
  const KartenXY gleiter = ZielAufSchirm({MeterZuKartenX(FlugzeugX), MeterZuKartenY(FlugzeugY)});
  auto zeichne = [&] {
    // Where the window stops at the picture's edge the copy leaves the page's last column: both
    // pages start black.
    kx::kit::clear(*kx::kit::bufferByHandle(Bildschirmpuffer), rgb(0, 0, 0));
    Kartenversatz = {0, 0};
    Kartenursprung = {gleiter.x + 40, gleiter.y + 120};
    Kartenklick = {MeterZuKartenX(FlugzeugX) + 150, MeterZuKartenY(FlugzeugY)};
    RandSeed = 7;
    DrawMapPage();
  };
  zeichne();
  const kx::kit::Buffer gl = LiesBild();

  // The kit builds' page from the same picture: the task map as loaded, without the exchange.
  kx::kit::Buffer* karte = kx::kit::bufferByHandle(KartenPuffer);
  TauscheRotBlau(*karte, karte->width(), karte->height());
  kx::sim::resetBackend();
  zeichne();
  const kx::kit::Buffer kit = *kx::kit::bufferByHandle(Bildschirmpuffer);
  kx::sim::setBackend(kx::sim::programBackend());
  Speichere(gl, "map_gl.bmp");
  Speichere(kit, "map_kit.bmp");

  // The heading arrow's white disc where the glider is; it is on the screen.
  ASSERT_TRUE(gleiter.x > 30 && gleiter.x < Bildbreite - 30 && gleiter.y > 30 && gleiter.y < Bildhoehe - 30);
  EXPECT_EQ(kit.at(gleiter.x, gleiter.y), rgb(255, 255, 255));
  // Its red head points along the heading.
  const double kurs = Kompasskurs / 57.3;
  EXPECT_EQ(kit.at(gleiter.x + static_cast<int>(std::lround(20 * std::sin(kurs))),
                   gleiter.y - static_cast<int>(std::lround(20 * std::cos(kurs)))),
            rgb(255, 0, 0));
  // The legs start point - turn point 1 - turn point 2 - start point, white, three pixels wide.
  const KartenXY ecken[] = {AufSeite(StartpunktX, StartpunktY), AufSeite(Wendepunkt1X, Wendepunkt1Y),
                                  AufSeite(Wendepunkt2X, Wendepunkt2Y), AufSeite(StartpunktX, StartpunktY)};
  for (int leg = 0; leg < 3; ++leg) {
    for (double t = 0.3; t <= 0.71; t += 0.1) {
      const int x = static_cast<int>(std::lround(ecken[leg].x + t * (ecken[leg + 1].x - ecken[leg].x)));
      const int y = static_cast<int>(std::lround(ecken[leg].y + t * (ecken[leg + 1].y - ecken[leg].y)));
      if (x < 2 || y < 40 || x >= Bildbreite - 2 || y >= Bildhoehe - 2) continue;
      EXPECT_TRUE(WeissBei(kit, x, y)) << "leg " << leg << " at " << x << ", " << y;
    }
  }
  // Every airfield on the screen: a yellow disc.
  int plaetze = 0;
  for (int32_t i = 0; i < AnzahlFlugplaetze; ++i) {
    const KartenXY p = AufSeite(Flugplaetze[i].Bahnpunkt1.x, Flugplaetze[i].Bahnpunkt1.y);
    if (p.x < 8 || p.y < 40 || p.x >= Bildbreite - 8 || p.y >= Bildhoehe - 8) continue;
    // The heading arrow lies over the airfield the glider stands on.
    if (std::hypot(p.x - gleiter.x, p.y - gleiter.y) < 35) continue;
    EXPECT_EQ(kit.at(p.x, p.y), rgb(255, 240, 5)) << i;
    ++plaetze;
  }
  EXPECT_GE(plaetze, 1);

  // Kestrix_GL: the same picture, only the clicked point's disc shows red and blue exchanged.
  int anders = 0, magenta = 0;
  for (int y = 0; y < Bildhoehe; ++y)
    for (int x = 0; x < Bildbreite; ++x) {
      const Pixel a = kit.at(x, y), b = gl.at(x, y);
      if (a == rgb(247, 0, 250)) {
        magenta += b == rgb(250, 0, 247);
      } else if (a != b) {
        if (anders++ < 5)
          ADD_FAILURE() << x << ", " << y << ": " << kx::kit::redOf(a) << " " << kx::kit::greenOf(a) << " "
                        << kx::kit::blueOf(a) << " / " << kx::kit::redOf(b) << " " << kx::kit::greenOf(b) << " "
                        << kx::kit::blueOf(b);
      }
    }
  EXPECT_EQ(anders, 0);
  EXPECT_GT(magenta, 100);
  // The map fills the window: no column is black (the lines the page draws over it in black are
  // shorter, and the cursor crosses every column).
  ASSERT_EQ(gl.width(), 1600);
  int schwarz = 0;
  for (int x = 0; x < gl.width(); ++x) {
    int n = 0;
    for (int y = 0; y < gl.height(); ++y) n += gl.at(x, y) == rgb(0, 0, 0);
    if (n > gl.height() * 19 / 20 && schwarz++ < 5) ADD_FAILURE() << "column " << x << " black in " << n << " rows";
  }
  EXPECT_EQ(schwarz, 0);

  GebeAnzeigeFrei();
  std::error_code ec;
  fs::remove_all(root, ec);
}

}  // namespace
