// Kestrix_GL draws the demo's objects as Kestrix_Soft draws them: the same views of one start-up
// drawn first by this build and then by the software rasteriser (whose pictures every build
// follows), each object found as what differs with it and without it. Silhouettes and the colour
// of their upper part (a roof, the top of the turn-point cylinder, the fin) agree; an object drawn
// inside out shows its far faces there instead. The cockpit's lower corners show the airframe's
// walls in both. From an eye just above the ground a distant cloud shadow (a Kestrix_GL feature) is
// faded out: seen edge-on it would lie across the terrain as a long dark line that the software
// build does not show. With KX_FRAME_DIR set the pictures are written there as BMP files.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "AnzeigeBackend.h"
#include "DemoInstallation.h"
#include "DemoScenery.h"
#include "DemoSettings.h"
#include "Flugaufgaben.h"
#include "GLBild.h"
#include "GLKontext.h"
#include "GLRueckpuffer.h"
#include "GLWolken.h"
#include "Gelaende.h"
#include "Himmel.h"
#include "Kit3DSoftware.h"
#include "Landeflaechen.h"
#include "Landeflaechen_Zeichnen.h"
#include "Landschafttools.h"
#include "ObjekteTools.h"
#include "ObjekteTools_Platziert.h"
#include "Paths.h"
#include "Pictures.h"
#include "SceneryPictures.h"
#include "Transformationen.h"
#include "Variablen.h"
#include "Win_Verwaltung.h"
#include "Win_Verwaltung_Anzeige.h"
#include "fliegen_Bodenkontakt.h"
#include "moveobjekte.h"

namespace {

using kx::kit::Buffer;
using kx::kit::Pixel;

void Speichere(const Buffer& bild, const std::string& name) {
  if (const char* ordner = std::getenv("KX_FRAME_DIR")) kx::kit::writeBmp(std::filesystem::path(ordner) / name, bild);
}

// The eye at (x, y, z) looking along compass bearing `peilung` (degrees), `neigung` degrees down.
void Blick(float x, float y, float z, float peilung, float neigung) {
  const float h = peilung / 57.3f;
  FlugzeugX = x + 20 * std::sin(h);
  FlugzeugY = y - 20 * std::cos(h);
  FlugzeugZ = z;
  HoeheUeberGrund = -500;  // no shadow of the own glider
  Kurswinkel = (peilung - 90.0f) / 57.3f;
  Schraeglage = Nickwinkel = 0.0f;
  kx::test::SetzeOrbitkamera(x, y, z, 20, Kurswinkel, -neigung / 57.3f);
  Blickkurs = peilung;
  Drehmatrizen();
  BaueNahgitter();
  BerechneZellabstaende();
  BaueGrobgitter();
}

// The glider flying east 8 m above the ground west of the home airfield, the camera 20 m behind it
// and 6 m up, 30 degrees to its left, so that the fin shows its side.
void Verfolger() {
  const Punkt3D& platz = Flugplaetze[AktuellerFlugplatz].Bezugspunkt;
  const float gx = platz.x - 3000.0f, gy = platz.y + 1500.0f, gz = GelaendeHoehe(gx, gy) - 8.0f;
  Blick(gx - 17.3f, gy - 10.0f, gz - 6.0f, 120.0f, std::atan(6.0f / 20.0f) * 57.3f);
  FlugzeugX = gx;
  FlugzeugY = gy;
  FlugzeugZ = gz;
  Kurswinkel = 0.0f;
  KameraAbstand = std::hypot(20.0f, 6.0f);
  Drehmatrizen();
}

struct Fenster {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // inclusive
};

// A picture pixel of a world point (the same projection in both builds: one view angle).
Fenster UmPunkt(float x, float y, float z, int rx, int ry) {
  float f, r, d;
  WeltpunktZuAussensicht(x, y, z, f, r, d);
  GLdouble projektion[16], modell[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, wx, wy, wz;
  GLint ansicht[4];
  SetzeProjektionGL(0.5f, 15000);
  glGetDoublev(GL_PROJECTION_MATRIX, projektion);
  glGetIntegerv(GL_VIEWPORT, ansicht);
  EXPECT_GT(f, 1);
  EXPECT_EQ(gluProject(r, -d, -f, modell, projektion, ansicht, &wx, &wy, &wz), GL_TRUE);
  const int px = static_cast<int>(wx), py = Bildhoehe - 1 - static_cast<int>(wy);
  return {std::max(0, px - rx), std::max(20, py - ry), std::min(Bildbreite - 1, px + rx),
          std::min(Bildhoehe - 1, py + ry)};
}

// One view with an object in it: how to look, how to take the object out and put it back.
struct Szene {
  std::string name;
  std::function<void()> blick;
  std::function<void(bool)> zeige;
  std::function<Fenster()> fenster;
  double farbtoleranz = 40;  // largest difference of the upper part's mean colour, per channel
};

struct Bilder {
  Buffer mit, ohne;
};

bool verschieden(Pixel a, Pixel b) {
  return std::abs(kx::kit::redOf(a) - kx::kit::redOf(b)) + std::abs(kx::kit::greenOf(a) - kx::kit::greenOf(b)) +
             std::abs(kx::kit::blueOf(a) - kx::kit::blueOf(b)) > 24;
}

struct Farbe {
  double r = 0, g = 0, b = 0;
  int n = 0;
  void add(Pixel p) {
    r += kx::kit::redOf(p), g += kx::kit::greenOf(p), b += kx::kit::blueOf(p);
    ++n;
  }
  Farbe mittel() const { return n ? Farbe{r / n, g / n, b / n, n} : Farbe{}; }
  std::string text() const {
    return "(" + std::to_string(int(r)) + ", " + std::to_string(int(g)) + ", " + std::to_string(int(b)) + ")";
  }
};

double abstand(const Farbe& a, const Farbe& b) {
  return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
}

// The object's pixels in the window, and the mean colour of its upper quarter.
std::vector<bool> Maske(const Bilder& b, const Fenster& w) {
  std::vector<bool> m;
  for (int y = w.y0; y <= w.y1; ++y)
    for (int x = w.x0; x <= w.x1; ++x) m.push_back(verschieden(b.mit.at(x, y), b.ohne.at(x, y)));
  return m;
}

Farbe Oben(const Bilder& b, const std::vector<bool>& maske, const Fenster& w) {
  const int breite = w.x1 - w.x0 + 1;
  int oben = -1, unten = -1;
  for (size_t i = 0; i < maske.size(); ++i)
    if (maske[i]) {
      const int y = static_cast<int>(i) / breite;
      if (oben < 0) oben = y;
      unten = y;
    }
  Farbe f;
  if (oben < 0) return f;
  const int grenze = oben + std::max(1, (unten - oben + 1) / 4);
  for (size_t i = 0; i < maske.size(); ++i) {
    const int y = static_cast<int>(i) / breite, x = static_cast<int>(i) % breite;
    if (maske[i] && y < grenze) f.add(b.mit.at(w.x0 + x, w.y0 + y));
  }
  return f.mittel();
}

Farbe Ecke(const Buffer& b, int x0, int y0, int x1, int y1) {
  Farbe f;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) f.add(b.at(x, y));
  return f.mittel();
}

TEST(SoftVergleichGLBildGuiTest, ObjectsAndTheCockpitLookAsInTheSoftwareBuild) {
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("kx_gl_soft_" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  std::string fehler;
  // A triangle task: its turn points stand as cylinders.
  ASSERT_TRUE(kx::demo::generateDemoInstallation(root, kx::demo::demoTaskSettings(4, 0), fehler)) << fehler;
  kx::files::setInstallationRoot(root);
  kx::files::clearPathCache();
  SetzeVariablenZurueck();
  FormCreate();
  ASSERT_GE(Wendepunktmarke1, 0);
  ASSERT_GE(DiamantModell, 0);
  Zeitfaktor = 0;  // moving objects stand still
  const int32_t diamant = DiamantModell;
  const uint16_t gliderFlaechen = FlugzeugModelle[0].AnzahlFlaechen;
  const std::vector<int32_t> zellen = Zellobjektindex;
  auto platziert = [&zellen](bool an) {
    if (an) Zellobjektindex = zellen;
    else std::fill(Zellobjektindex.begin(), Zellobjektindex.end(), 0);
  };
  const float wx = Wendepunkt1X, wy = Wendepunkt1Y, wz = GelaendeHoehe(wx, wy);
  const kx::demo::DemoSceneryPoint halle = kx::demo::demoHangar(0);
  Punkt3D runde[6];
  float kurs[6];
  ASSERT_TRUE(Platzrundenpunkte(AktuellerFlugplatz, runde, kurs));

  const std::vector<Szene> szenen = {
      {"hangar", [] { kx::test::setzeSzenenblick(kx::test::kSzeneX, kx::test::kSzeneY, kx::test::kSzenePeilung); },
       platziert,
       [&] {
         const float x = static_cast<float>(halle.x), y = static_cast<float>(halle.y);
         return UmPunkt(x, y, GelaendeHoehe(x, y) - 4.0f, 70, 45);
       }},
      // From 3 km south of turn point 1 and 1500 m up: its top shows.
      {"cylinder", [&] { Blick(wx, wy + 3000, wz - 1500, 0, 9.5f); }, platziert,
       [&] { return UmPunkt(wx, wy, wz - 500, 130, 150); }},
      {"diamond",
       [&] {
         Landehilfe = 1;
         FlugzeugModelle[0].AnzahlFlaechen = 0;
         // 80 m behind the start of the downwind leg, along its heading, 4 m below the marker.
         const float k = kurs[0];
         Blick(runde[0].x - 80 * std::sin(k), runde[0].y + 80 * std::cos(k), runde[0].z + 4,
               std::fmod(k * 57.3f + 720.0f, 360.0f), 0.0f);
       },
       [diamant](bool an) { DiamantModell = an ? diamant : -1; },
       [&] { return UmPunkt(runde[0].x, runde[0].y, runde[0].z, 60, 60); },
       // Kestrix_GL blends the marker over what lies behind it (the texture's alpha is its
       // brightness), so its red top shows paler.
       70},
      {"glider tail",
       [&] {
         FlugzeugModelle[0].AnzahlFlaechen = gliderFlaechen;
         Verfolger();
       },
       [gliderFlaechen](bool an) { FlugzeugModelle[0].AnzahlFlaechen = an ? gliderFlaechen : 0; },
       [] { return UmPunkt(FlugzeugX - 4.6f, FlugzeugY, FlugzeugZ - 0.8f, 25, 30); }},
  };

  // Kestrix_GL's pictures.
  auto zeichneGL = [] {
    BereiteBildVorGL();
    return LiesRueckpuffer();
  };
  std::vector<Bilder> gl;
  std::vector<Fenster> fenster;
  for (const Szene& s : szenen) {
    s.blick();
    fenster.push_back(s.fenster());
    s.zeige(false);
    Bilder b;
    b.ohne = zeichneGL();
    s.zeige(true);
    b.mit = zeichneGL();
    Speichere(b.mit, "vergleich_" + s.name + "_gl.bmp");
    gl.push_back(std::move(b));
  }
  Verfolger();
  Cockpitansicht = 1;
  CockpitAnzeigeAn = 1;
  Drehmatrizen();
  const Buffer cockpitGL = zeichneGL();
  Speichere(cockpitGL, "vergleich_cockpit_gl.bmp");

  // The first cloud's shadow from 8 km (beyond the sight range less 4 km), looked at from two
  // sides: its dark pixels near where its centre projects, drawn with and without the shadows.
  Cockpitansicht = 0;
  ASSERT_GT(AnzahlSichtbare, 0);
  ASSERT_EQ(Wolkenschatten[0].Gueltig, 1);
  const Punkt3D* schattenquad = Wolkenschattenquads[0][0];
  const float sx = (schattenquad[0].x + schattenquad[2].x) / 2, sy = (schattenquad[0].y + schattenquad[2].y) / 2;
  auto schattenpunkte = [&](float augenhoehe, int richtung) {
    const float a = richtung * 45 / 57.3f;
    const float ex = sx + 8030 * std::sin(a), ey = sy - 8030 * std::cos(a);
    Blick(ex, ey, GelaendeHoehe(ex, ey) + augenhoehe, std::fmod(richtung * 45.0f + 180.0f, 360.0f), 0.3f);
    Augenhoehe = augenhoehe;
    BereiteWolkenVorGL();
    const Fenster w = UmPunkt(sx, sy, GelaendeHoehe(sx, sy), 200, 40);
    WolkenschattenAn = 1;
    const Buffer mit = zeichneGL();
    WolkenschattenAn = 0;
    const Buffer ohne = zeichneGL();
    WolkenschattenAn = 1;
    Speichere(mit, "vergleich_wolkenschatten_" + std::to_string(richtung) + "_" + std::to_string(int(-augenhoehe)) + ".bmp");
    int dunkel = 0;
    for (int y = w.y0; y <= w.y1; ++y)
      for (int x = w.x0; x <= w.x1; ++x) dunkel += kx::kit::greenOf(ohne.at(x, y)) - kx::kit::greenOf(mit.at(x, y)) > 6;
    return dunkel;
  };
  for (int richtung : {6, 7}) {
    SCOPED_TRACE(richtung);
    // From 300 m up the shadow is in view ...
    EXPECT_GT(schattenpunkte(-300.0f, richtung), 20);
    // ... and from 2 m it has faded out.
    EXPECT_EQ(schattenpunkte(-2.0f, richtung), 0);
  }

  // The same views through the software rasteriser, the textures defined there anew.
  kx::sim::resetBackend();
  SetzeObjektZeichnung(KitObjektZeichnung());
  Buffer* seite = kx::kit::bufferByHandle(Bildschirmpuffer);
  ASSERT_NE(seite, nullptr);
  kx::kit::SoftwareRenderer3D weich;
  weich.setTarget({seite->pixels(), seite->width(), seite->height(), seite->width()});
  kx::kit::setRenderer3D(&weich);
  kx::test::BereiteKitRendererVor(weich);
  kx::test::DefiniereModelltexturenNeu();
  BerechneDunstTabelle();
  auto zeichneSoft = [seite] {
    WendeDunstAn();
    ZeichneSzeneMitKit();
    return *seite;
  };
  Cockpitansicht = 0;
  for (size_t k = 0; k < szenen.size(); ++k) {
    const Szene& s = szenen[k];
    SCOPED_TRACE(s.name);
    s.blick();
    s.zeige(false);
    Bilder soft;
    soft.ohne = zeichneSoft();
    s.zeige(true);
    soft.mit = zeichneSoft();
    Speichere(soft.mit, "vergleich_" + s.name + "_soft.bmp");

    const Fenster& w = fenster[k];
    const std::vector<bool> mg = Maske(gl[k], w), ms = Maske(soft, w);
    int beide = 0, eines = 0, soft_ = 0, gleich = 0;
    const int breite = w.x1 - w.x0 + 1;
    for (size_t i = 0; i < mg.size(); ++i) {
      beide += mg[i] && ms[i];
      eines += mg[i] || ms[i];
      soft_ += ms[i];
      if (mg[i] && ms[i]) {
        const int x = w.x0 + static_cast<int>(i) % breite, y = w.y0 + static_cast<int>(i) / breite;
        Farbe a, b;
        a.add(gl[k].mit.at(x, y));
        b.add(soft.mit.at(x, y));
        gleich += abstand(a, b) < 48;
      }
    }
    ASSERT_GT(soft_, 20) << "the object is not in its window";
    EXPECT_GT(static_cast<double>(beide) / eines, 0.6) << "silhouettes: " << beide << " of " << eines << " pixels shared";
    // Pixel by pixel the object shows the same faces (not a mirrored far side).
    EXPECT_GT(static_cast<double>(gleich) / std::max(beide, 1), 0.6) << "alike: " << gleich << " of " << beide;
    const Farbe og = Oben(gl[k], mg, w), os = Oben(soft, ms, w);
    EXPECT_LT(abstand(og, os), s.farbtoleranz) << "upper part: " << og.text() << " against " << os.text();
  }
  Verfolger();
  Cockpitansicht = 1;
  CockpitAnzeigeAn = 1;
  Drehmatrizen();
  const Buffer cockpitSoft = zeichneSoft();
  Speichere(cockpitSoft, "vergleich_cockpit_soft.bmp");
  const int w = Bildbreite, h = Bildhoehe;
  for (const auto& [name, x0] : {std::pair<const char*, int>{"left", 0}, {"right", w - 40}}) {
    const Farbe g = Ecke(cockpitGL, x0, h - 40, x0 + 39, h - 1), s = Ecke(cockpitSoft, x0, h - 40, x0 + 39, h - 1);
    EXPECT_LT(abstand(g, s), 30) << name << " corner: " << g.text() << " against " << s.text();
  }
  kx::kit::setRenderer3D(nullptr);
  GebeAnzeigeFrei();
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
}

}  // namespace
