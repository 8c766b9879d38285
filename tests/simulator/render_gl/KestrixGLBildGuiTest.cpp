// Kestrix_GL draws the demo landscape after the whole start-up: sky above, fogged textured ground
// below, from the same fixed eye as the kit builds' picture test (GelaendeBildGuiTest), with the
// horizon in the same rows; the demo glider in its white from the chase camera with its shadow, and
// from its cockpit the sky, the panel's face, the airframe, the stick and the airbrake lever; the
// winch airfield's white gliders after two minutes of its life; the tow plane's dust on its ground
// roll and the white water plume; the circuit diamonds' orange, the winch cable's grey and the tow
// plane's red. After the start-up: this build's object ranges and sight cap, no haze table, the
// display mode of the picture's size, the task map red-blue exchanged, and a stale model texture
// deleted from OpenGL. The whole winch cable from the seat; the data band and the MacCready readout
// against their grounds.
// With KX_FRAME_DIR set the pictures are written there as BMP files.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <tuple>
#include <vector>

#include "DemoInstallation.h"
#include "AC.h"
#include "Cockpit_Instrumente.h"
#include "Aufgabenkarte.h"
#include "Flugverkehr.h"
#include "GLBild.h"
#include "GLCockpit.h"
#include "GLHimmel.h"
#include "GLKontext.h"
#include "GLRueckpuffer.h"
#include "GLModelltexturen.h"
#include "ObjekteTools.h"
#include "ObjekteTools_Cockpitteile.h"
#include "ObjekteTools_Platziert.h"
#include "ObjekteTools_Texturen.h"
#include "Gelaende.h"
#include "DemoModels.h"
#include "FlugplatzSzene.h"
#include "Himmel.h"
#include "Kumpelinfo.h"
#include "Landeflaechen.h"
#include "Landeflaechen_Zeichnen.h"
#include "Landschafttools.h"
#include "Paths.h"
#include "Pictures.h"
#include "DemoCockpitFixture.h"
#include "SceneryPictures.h"
#include "Sollfahrttools.h"
#include "Tasten_Optionen.h"
#include "Transformationen.h"
#include "Variablen.h"
#include "Win_Verwaltung.h"
#include "Win_Verwaltung_Anzeige.h"
#include "fliegen_Bodenkontakt.h"
#include "fliegen_Kamera.h"
#include "moveobjekte.h"
#include "moveobjekte_Staub.h"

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

// The frame drawn last (back buffer) as a kit picture, top row first.
kx::kit::Buffer LiesBild() {
  return LiesRueckpuffer();
}

void Speichere(const kx::kit::Buffer& bild, const char* name) {
  if (const char* ordner = std::getenv("KX_FRAME_DIR")) kx::kit::writeBmp(std::filesystem::path(ordner) / name, bild);
}

// The demo installation in a folder of its own, started up as Kestrix_GL starts.
class DemoStart {
 public:
  // The settings' screen size: 2 = 800 x 600, 6 = 1600 x 1200.
  explicit DemoStart(int32_t aufloesung = 2)
      : root_(std::filesystem::temp_directory_path() / ("kx_gl_modelle_" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(root_);
    std::string fehler;
    SetupType einstellungen = kx::demo::demoAirStartSettings();
    einstellungen.Aufloesung = aufloesung;
    ok_ = kx::demo::generateDemoInstallation(root_, einstellungen, fehler);
    EXPECT_TRUE(ok_) << fehler;
    if (!ok_) return;
    kx::files::setInstallationRoot(root_);
    kx::files::clearPathCache();
    SetzeVariablenZurueck();
    FormCreate();
  }
  ~DemoStart() {
    GebeAnzeigeFrei();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  bool ok() const { return ok_; }

 private:
  std::filesystem::path root_;
  bool ok_ = false;
};

constexpr float kHoehe = 8.0f;                  // glider above the ground, m
constexpr float kHinten = 20.0f, kOben = 6.0f;  // chase camera behind and above it, m

// The kit builds' chase scene (EigenesFlugzeugBildGuiTest): the glider flying east 8 m above the
// ground west of the home airfield, the camera behind it looking at its reference point.
void SetzeVerfolgerszene() {
  const Punkt3D& platz = Flugplaetze[AktuellerFlugplatz].Bezugspunkt;
  FlugzeugX = platz.x - 3000.0f;
  FlugzeugY = platz.y + 1500.0f;
  FlugzeugZ = GelaendeHoehe(FlugzeugX, FlugzeugY) - kHoehe;
  HoeheUeberGrund = -kHoehe;
  Kurswinkel = 0.0f;
  Schraeglage = Nickwinkel = 0.0f;
  kx::test::SetzeOrbitkamera(FlugzeugX - kHinten, FlugzeugY, FlugzeugZ - kOben, std::hypot(kHinten, kOben), 0.0f,
                             -std::atan(kOben / kHinten));
  Blickkurs = 90.0f;
  Drehmatrizen();
  BaueNahgitter();
  BerechneZellabstaende();
  BaueGrobgitter();
}

// Pixel (from the top-left) of a view-frame point (depth, right, down) in the near scene's projection.
bool Sichtpixel(float f, float r, float d, int& px, int& py) {
  SetzeProjektionGL(0.5f, 15000);
  GLdouble projektion[16], modell[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  glGetDoublev(GL_PROJECTION_MATRIX, projektion);
  const GLint fenster[4] = {0, 0, Bildbreite, Bildhoehe};
  GLdouble wx, wy, wz;
  if (f <= 0 || gluProject(r, -d, -f, modell, projektion, fenster, &wx, &wy, &wz) != GL_TRUE) return false;
  px = static_cast<int>(std::lround(wx));
  py = Bildhoehe - 1 - static_cast<int>(std::lround(wy));
  return true;
}

// The words of a panel text in a cockpit picture with and without it, around its baseline centre
// (the clock's second hand elsewhere follows the real time); the height of its tallest word in rows.
std::vector<kx::test::Wort> Paneltext(const kx::kit::Buffer& mit, const kx::kit::Buffer& ohne, const TextanzeigeTyp& t,
                                      int& hoehe) {
  const Punkt3D& o = Cockpitdaten.Panelursprung;
  Punkt3D s;
  CockpitpunktZuSicht(o.x, o.y + t.Quer / 1000, o.z + t.Tief / 1000, s.x, s.y, s.z);
  int px = 0, py = 0;
  EXPECT_TRUE(Sichtpixel(s.x, s.y, s.z, px, py));
  const int r = mit.width() / 16;
  std::vector<kx::test::Wort> woerter = kx::test::Woerter(mit, ohne, px - r, py - r / 2, px + r, py + r / 4);
  hoehe = 0;
  for (const kx::test::Wort& w : woerter) hoehe = std::max(hoehe, w.y1 - w.y0 + 1);
  return woerter;
}

// Pixel (from the top-left) of a world point in the near scene's projection.
bool Bildpunkt(float x, float y, float z, int& px, int& py) {
  Punkt3D s;
  WeltpunktZuAussensicht(x, y, z, s.x, s.y, s.z);
  return Sichtpixel(s.x, s.y, s.z, px, py);
}

TEST(KestrixGLBildGuiTest, ChaseViewShowsTheGliderInTheMiddleWingTipToWingTipAndItsShadowBelow) {
  DemoStart start;
  ASSERT_TRUE(start.ok());
  FlugzeugModellTyp& glider = FlugzeugModelle[0];
  ASSERT_GT(glider.AnzahlFlaechen, 0);
  const uint16_t flaechen = glider.AnzahlFlaechen;
  const int32_t schatten = glider.AnzahlSchattenpolygone;
  SetzeVerfolgerszene();
  BereiteBildVorGL();
  const kx::kit::Buffer mit = LiesBild();
  // The glider wears the registration texture the launcher paints, loaded on its first frame.
  EXPECT_GE(glider.Texturslot1, 0);
  glider.AnzahlFlaechen = 0;
  glider.AnzahlSchattenpolygone = 0;
  SetzeVerfolgerszene();
  BereiteBildVorGL();
  const kx::kit::Buffer ohne = LiesBild();
  glider.AnzahlFlaechen = flaechen;
  glider.AnzahlSchattenpolygone = schatten;
  Speichere(mit, "glider_gl.bmp");
  const int w = mit.width(), h = mit.height();

  // The reference point in the middle of the picture, as in the kit builds' picture, is covered.
  int mx, my;
  ASSERT_TRUE(Bildpunkt(FlugzeugX, FlugzeugY, FlugzeugZ, mx, my));
  EXPECT_NEAR(mx, w / 2, 2);
  EXPECT_NEAR(my, h / 2, 2);
  int anders = 0;
  for (int dy = -3; dy <= 3; ++dy)
    for (int dx = -3; dx <= 3; ++dx) anders += mit.at(mx + dx, my + dy) != ohne.at(mx + dx, my + dy);
  EXPECT_EQ(anders, 49) << "the glider does not cover the middle";
  EXPECT_GE(kx::test::farbpixel(mit, ohne, mx, my, 3, 3, kx::test::weiss), 40) << "the glider's white in the middle";
  EXPECT_TRUE(kx::test::zeigtHimmelUndBoden(mit, h / 10));
  // The wings reach out to the wing tips' pixels: the changed pixels of the wing's rows span them.
  const float spanne = kx::demo::kDemoGliderHalfSpan;
  int lx, ly, rx, ry;
  ASSERT_TRUE(Bildpunkt(FlugzeugX - 0.1f, FlugzeugY - spanne, FlugzeugZ - 0.6f, lx, ly));
  ASSERT_TRUE(Bildpunkt(FlugzeugX - 0.1f, FlugzeugY + spanne, FlugzeugZ - 0.6f, rx, ry));
  int links = w, rechts = -1;
  for (int y = std::min(ly, ry) - 6; y <= std::max(ly, ry) + 6; ++y)
    for (int x = 0; x < w; ++x)
      if (y >= 0 && y < h && mit.at(x, y) != ohne.at(x, y)) {
        links = std::min(links, x);
        rechts = std::max(rechts, x);
      }
  EXPECT_NEAR(links, lx, 4);
  EXPECT_NEAR(rechts, rx, 4);

  // The right wing's shadow on the ground, pushed away from the sun: darker than the ground there.
  const float sx = FlugzeugX - 0.15f + Sonnenrichtung[0] * HoeheUeberGrund;
  const float sy = FlugzeugY + 3.5f + Sonnenrichtung[1] * HoeheUeberGrund;
  int px, py;
  ASSERT_TRUE(Bildpunkt(sx, sy, GelaendeHoehe(sx, sy), px, py));
  ASSERT_TRUE(px > 3 && px < w - 3 && py > 3 && py < h - 3) << px << " " << py;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -3; dx <= 3; ++dx) {
      const kx::kit::Pixel a = mit.at(px + dx, py + dy), b = ohne.at(px + dx, py + dy);
      // Black at alpha 0.4 over the ground: 0.6 of its brightness.
      EXPECT_NEAR(Helligkeit(a), 0.6 * Helligkeit(b), 6) << px + dx << "," << py + dy;
    }
}

TEST(KestrixGLBildGuiTest, CockpitViewShowsTheAirframeTheStickAndTheAirbrakeLeverSlidingWithTheAirbrakes) {
  DemoStart start;
  ASSERT_TRUE(start.ok());
  for (int32_t teil : {KnueppelModell, BremsklappenkastenModell, BremsklappenhebelModell}) ASSERT_GE(teil, 0);
  SetzeVerfolgerszene();
  Cockpitansicht = 1;
  CockpitAnzeigeAn = 1;
  HoeheUeberGrund = -500.0f;  // no shadow: only the parts differ
  Drehmatrizen();
  auto bild = [] {
    BereiteBildVorGL();
    return LiesBild();
  };
  const kx::kit::Buffer mit = bild();
  Speichere(mit, "cockpit_gl.bmp");
  EXPECT_GT(kx::test::anteil(mit, 20, mit.height() * 3 / 10, kx::test::himmel), 0.5);
  EXPECT_GT(kx::test::Panelflaechenanteil(mit, mit.height() * 62 / 100), 0.4) << "the panel's face";
  auto verschieden = [](const kx::kit::Buffer& a, const kx::kit::Buffer& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) n += a.at(x, y) != b.at(x, y);
    return n;
  };
  FlugzeugModellTyp& innen = FlugzeugModelle[1];
  const uint16_t flaechen = innen.AnzahlFlaechen;
  ASSERT_GT(flaechen, 0);
  innen.AnzahlFlaechen = 0;
  const kx::kit::Buffer ohneInnen = bild();
  innen.AnzahlFlaechen = flaechen;
  EXPECT_GT(verschieden(mit, ohneInnen), mit.width() * mit.height() / 50);

  // The stick over the panel.
  ObjektModellTyp& knueppel = ObjektModelle[KnueppelModell];
  const uint16_t kf = knueppel.AnzahlFlaechen;
  knueppel.AnzahlFlaechen = 0;
  const kx::kit::Buffer ohneKnueppel = bild();
  knueppel.AnzahlFlaechen = kf;
  EXPECT_GT(verschieden(mit, ohneKnueppel), 100);

  // The airbrake lever in its colour inside the cockpit, beside the panel's lower left; it comes
  // back towards the pilot, lower in the picture, as the airbrakes open (as in the kit builds).
  const ModellFlaecheTyp& f = ObjektModelle[BremsklappenhebelModell].Flaechen[0];
  auto hebel = [&f](const kx::kit::Buffer& b) {
    int n = 0;
    double x = 0, y = 0;
    for (int py = 0; py < b.height(); ++py)
      for (int px = 0; px < b.width(); ++px) {
        const kx::kit::Pixel p = b.at(px, py);
        if (std::abs(kx::kit::redOf(p) - f.Rot) + std::abs(kx::kit::greenOf(p) - f.Gruen) +
                std::abs(kx::kit::blueOf(p) - f.Blau) < 40) {
          ++n;
          x += px;
          y += py;
        }
      }
    return std::tuple{n, n ? x / n : 0.0, n ? y / n : 0.0};
  };
  Bremsklappen = 0;
  const auto [n0, x0, y0] = hebel(bild());
  Bremsklappen = BremsklappenMax;
  const kx::kit::Buffer auf = bild();
  Speichere(auf, "cockpit_gl_airbrakes_out.bmp");
  const auto [n1, x1, y1] = hebel(auf);
  EXPECT_GT(n0, 40);
  EXPECT_GT(n1, 40);
  EXPECT_LT(x0, mit.width() / 2);
  EXPECT_GT(y0, mit.height() / 2);
  EXPECT_GT(y1 - y0, 5);
}

TEST(KestrixGLBildGuiTest, TheWinchAirfieldsGlidersStandWhereTheyAre) {
  DemoStart start;
  ASSERT_TRUE(start.ok());
  constexpr int32_t kPlatz = 0;  // the demo's winch airfield
  ASSERT_EQ(Flugplaetze[kPlatz].Startart, 1);
  FlugzeugModellTyp& eigenes = FlugzeugModelle[0];
  eigenes.AnzahlFlaechen = 0;
  eigenes.AnzahlSchattenpolygone = 0;
  kx::test::SetzeFlugplatzSzene(kPlatz);
  kx::test::LasseFlugplatzLeben(2);
  // No motion while the two pictures are drawn.
  const int32_t zeitfaktor = Zeitfaktor;
  Zeitfaktor = 0;
  kx::test::SetzeFlugplatzSzene(kPlatz);
  BereiteBildVorGL();
  const kx::kit::Buffer mit = LiesBild();
  const int32_t segler = Flugplaetze[kPlatz].Seglerzahl;
  Flugplaetze[kPlatz].Seglerzahl = 0;
  BereiteBildVorGL();
  const kx::kit::Buffer ohne = LiesBild();
  Flugplaetze[kPlatz].Seglerzahl = segler;
  Zeitfaktor = zeitfaktor;
  Speichere(mit, "airfield_gl.bmp");
  int stehend = 0, gesehen = 0;
  for (int32_t j = 1; j <= segler; ++j) {
    if (!kx::test::SeglerAmBoden(kPlatz, j)) continue;
    const FlugplatzObjektTyp& o = FlugplatzObjekte[kPlatz][j];
    int px, py;
    if (!Bildpunkt(o.X, o.Y, o.Z - 0.3f, px, py)) continue;
    if (px < 2 || py < 2 || px >= mit.width() - 2 || py >= mit.height() - 2) continue;
    ++stehend;
    int anders = 0;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) anders += mit.at(px + dx, py + dy) != ohne.at(px + dx, py + dy);
    if (anders >= 5 && kx::test::farbpixel(mit, ohne, px, py, 6, 6, kx::test::weiss) >= 3) ++gesehen;
  }
  EXPECT_GE(stehend, 1);
  EXPECT_EQ(gesehen, stehend) << "gliders in their white where they stand";
  EXPECT_TRUE(kx::test::zeigtHimmelUndBoden(mit, mit.height() / 10));
}

// A glider standing at the winch airfield casts both wings' shadows (this build culls a shadow
// triangle wound the other way; the kit builds draw both). Seen from 60 m to its side, with the
// airfield gliders' faces left out, the ground under the middle of each wing is darker than in the
// picture without their shadows.
TEST(KestrixGLBildGuiTest, AStandingGliderCastsBothWingsShadows) {
  DemoStart start;
  ASSERT_TRUE(start.ok());
  constexpr int32_t kPlatz = 0;
  FlugzeugModellTyp& eigenes = FlugzeugModelle[0];
  eigenes.AnzahlFlaechen = 0;
  eigenes.AnzahlSchattenpolygone = 0;
  kx::test::SetzeFlugplatzSzene(kPlatz);
  kx::test::LasseFlugplatzLeben(2);
  const int32_t zeitfaktor = Zeitfaktor;
  Zeitfaktor = 0;
  int32_t j = 1;
  while (j <= Flugplaetze[kPlatz].Seglerzahl && !kx::test::SeglerAmBoden(kPlatz, j)) ++j;
  ASSERT_LE(j, Flugplaetze[kPlatz].Seglerzahl);
  const FlugplatzObjektTyp& o = FlugplatzObjekte[kPlatz][j];
  ASSERT_NE(o.Flugzeugmodell, 0);
  FlugzeugModellTyp& modell = FlugzeugModelle[o.Modell];
  ASSERT_GT(modell.AnzahlSchattenpolygone, 0);
  kx::test::SetzeBlickAufPunkt(o.X, o.Y, o.Kurs + 1.57f, 60.0f);
  const uint16_t flaechen = modell.AnzahlFlaechen;
  const int32_t schatten = modell.AnzahlSchattenpolygone;
  modell.AnzahlFlaechen = 0;
  BereiteBildVorGL();
  const kx::kit::Buffer mit = LiesBild();
  modell.AnzahlSchattenpolygone = 0;
  BereiteBildVorGL();
  const kx::kit::Buffer ohne = LiesBild();
  modell.AnzahlFlaechen = flaechen;
  modell.AnzahlSchattenpolygone = schatten;
  Zeitfaktor = zeitfaktor;
  Speichere(mit, "wing_shadows_gl.bmp");
  // The middle of each wing's shadow: the model turned as drawn, moved away from the sun by its
  // height above the ground, on the ground.
  SetzeObjektwinkel(o.Kurs - 1.57f, o.Querneigung, o.Nickwinkel);
  BerechneObjektmatrix();
  const Drehmatrix& m = Objektmatrix;
  const float hoehe = o.Z - GelaendeHoehe(o.X, o.Y);
  for (const float seite : {-4.0f, 4.0f}) {
    SCOPED_TRACE(seite);
    const float bx = -0.14f, by = seite;
    const float x = m.m00 * bx + m.m01 * by + o.X + Sonnenrichtung[0] * hoehe;
    const float y = m.m10 * bx + m.m11 * by + o.Y + Sonnenrichtung[1] * hoehe;
    int px, py;
    ASSERT_TRUE(Bildpunkt(x, y, GelaendeHoehe(x, y), px, py));
    ASSERT_TRUE(px > 3 && py > 3 && px < mit.width() - 3 && py < mit.height() - 3) << px << ", " << py;
    int dunkler = 0;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const Pixel a = mit.at(px + dx, py + dy), b = ohne.at(px + dx, py + dy);
        const int ha = kx::kit::redOf(a) + kx::kit::greenOf(a) + kx::kit::blueOf(a);
        const int hb = kx::kit::redOf(b) + kx::kit::greenOf(b) + kx::kit::blueOf(b);
        dunkler += ha < hb * 8 / 10;
      }
    EXPECT_EQ(dunkler, 9) << "shadow at " << px << ", " << py;
  }
}

int Unterschiede(const kx::kit::Buffer& a, const kx::kit::Buffer& b) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.at(x, y) != b.at(x, y);
  return n;
}

TEST(KestrixGLBildGuiTest, TheTowPlanesDustAndTheWaterPlumeShow) {
  DemoStart start;
  ASSERT_TRUE(start.ok());
  FlugzeugModelle[0].AnzahlFlaechen = 0;
  FlugzeugModelle[0].AnzahlSchattenpolygone = 0;
  const int32_t zeitfaktor = Zeitfaktor;
  Zeitfaktor = 0;
  SetzeStaubZurueck();
  ASSERT_GE(kx::test::SetzeSchlepperStaubSzene(), 0);
  BereiteBildVorGL();
  const kx::kit::Buffer staub = LiesBild();
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  SetzeStaubZurueck();
  BereiteBildVorGL();
  const kx::kit::Buffer ohneStaub = LiesBild();
  Speichere(staub, "dust_gl.bmp");
  EXPECT_GE(Unterschiede(staub, ohneStaub), 30);
  // The dust's green-yellow and brown over the grass: less blue than the ground behind it.
  int staubfarben = 0;
  for (int y = 0; y < staub.height(); ++y)
    for (int x = 0; x < staub.width(); ++x)
      staubfarben += kx::kit::blueOf(staub.at(x, y)) + 10 < kx::kit::blueOf(ohneStaub.at(x, y)) &&
                     kx::kit::greenOf(staub.at(x, y)) >= 80;
  EXPECT_GE(staubfarben, 300) << "of " << Unterschiede(staub, ohneStaub) << " changed pixels";

  kx::test::SetzeWasserablassSzene();
  BereiteBildVorGL();
  const kx::kit::Buffer wasser = LiesBild();
  WasserAblassen = 0;
  BereiteBildVorGL();
  const kx::kit::Buffer ohneWasser = LiesBild();
  Speichere(wasser, "water_gl.bmp");
  EXPECT_GE(Unterschiede(wasser, ohneWasser), 30);
  // The plume is white spray: it lightens what lies behind it.
  int heller = 0;
  for (int y = 0; y < wasser.height(); ++y)
    for (int x = 0; x < wasser.width(); ++x)
      heller += Helligkeit(wasser.at(x, y)) > Helligkeit(ohneWasser.at(x, y)) + 60;
  EXPECT_GE(heller, 30);
  SetzeStaubZurueck();
  Zeitfaktor = zeitfaktor;
}

TEST(KestrixGLBildGuiTest, DemoLandscapeFromAFixedEye) {
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("kx_gl_bild_" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  std::string fehler;
  ASSERT_TRUE(kx::demo::generateDemoInstallation(root, kx::demo::demoAirStartSettings(), fehler)) << fehler;
  kx::files::setInstallationRoot(root);
  kx::files::clearPathCache();
  SetzeVariablenZurueck();
  FormCreate();
  // The demo's sight range 11800 m gives 480 m a step: objects 10, generated scenery 8.
  EXPECT_FLOAT_EQ(SichtweiteObjekte, 2000.0f + 480.0f * 10);
  EXPECT_FLOAT_EQ(AutoGenDichte1, 3000.0f + 480.0f * 8);
  // The placed objects keep the file's 6000 m below that cap of 6800 m.
  ASSERT_GT(AnzahlPlatzierteObjekte, 0);
  EXPECT_FLOAT_EQ(PlatzierteObjekte[0].Sichtweite, 6000.0f);
  // Fog stands in for the haze table: none is computed.
  EXPECT_TRUE(Dunsttabelle.empty());
  // One-window mode: full screen in a display mode of the picture's size (the offscreen display
  // takes any size).
  ASSERT_EQ(ZweiFensterModus, 0);
  ASSERT_NE(Hauptfenster(), nullptr);
  EXPECT_TRUE(Hauptfenster()->inDisplayMode());
  // The task map's yellow frame (255, 241, 40) is kept red-blue exchanged from its loading on.
  const kx::kit::Buffer* karte = kx::kit::bufferByHandle(KartenPuffer);
  ASSERT_NE(karte, nullptr);
  int gelb = 0, getauscht = 0;
  for (int y = 0; y < karte->height(); ++y)
    for (int x = 0; x < karte->width(); ++x) {
      gelb += karte->at(x, y) == kx::kit::rgb(255, 241, 40);
      getauscht += karte->at(x, y) == kx::kit::rgb(40, 241, 255);
    }
  EXPECT_EQ(gelb, 0);
  EXPECT_GT(getauscht, 100);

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

  const int w = Bildbreite, h = Bildhoehe;
  const kx::kit::Buffer bild = LiesRueckpuffer();
  if (const char* ordner = std::getenv("KX_FRAME_DIR")) kx::kit::writeBmp(std::filesystem::path(ordner) / "gelaende_gl.bmp", bild);

  const Pixel oben = bild.at(w / 2, 5), unten = bild.at(w / 2, h - 5);
  EXPECT_GT(kx::kit::blueOf(oben), kx::kit::redOf(oben) + 20) << std::hex << oben;
  EXPECT_LT(Helligkeit(unten), Helligkeit(kx::kit::rgb(225, 235, 235)) - 60) << std::hex << unten;
  // Where the kit builds' picture of this view (800 x 600) first shows green ground in three
  // columns; the fog of this build may lift it a few rows.
  const double kit[3] = {264.0 / 600, 274.0 / 600, 282.0 / 600};
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(Horizontzeile(bild, (k + 1) * w / 4), kit[k] * h, 0.05 * h) << k;

  // A model texture left unused for long goes from OpenGL when the cache is cleared.
  int32_t modell = -1;
  for (int32_t k = 0; k < AnzahlObjektModelle && modell < 0; ++k)
    if (ObjektModelle[k].Texturgroesse > 0 && ObjektModelle[k].Texturslot1 < 0) modell = k;
  ASSERT_GE(modell, 0);
  TexturFuerObjektModellGL(modell, 0);
  const int32_t slot = ObjektModelle[modell].Texturslot1;
  ASSERT_GE(slot, 0);
  const GLuint name = static_cast<GLuint>(TexturCache.Handle[slot]);
  EXPECT_EQ(glIsTexture(name), GL_TRUE);
  Bildzaehler += static_cast<int32_t>(1000 * Framerate);
  for (int k = 0; k < kTexturCacheMax; ++k) RaeumeTexturCache();
  EXPECT_EQ(ObjektModelle[modell].Texturslot1, -1);
  EXPECT_EQ(glIsTexture(name), GL_FALSE);
  GebeAnzeigeFrei();
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
}

// An outside eye `hoehe` m above the ground, `abstand` m south-west of (x, y), looking at it.
void SchaueAufGL(float x, float y, float abstand, float hoehe) {
  AugeX = x - abstand * 0.7071f;
  AugeY = y + abstand * 0.7071f;
  AugeZ = GelaendeHoehe(AugeX, AugeY) - hoehe;
  Augenhoehe = HoeheUeberGrund = AugeZ - GelaendeHoehe(AugeX, AugeY);
  FlugzeugX = AugeX;  // the fields are drawn by their distance from the glider
  FlugzeugY = AugeY;
  Cockpitansicht = 0;
  Fremdansicht = 0;
  Navigationsseite = 0;
  KameraAzimut = (45.0f - 90.0f) / 57.3f;
  KameraElevation = -std::atan(hoehe / abstand);
  Blickkurs = 45.0f;
  Drehmatrizen();
  BaueNahgitter();
  BerechneZellabstaende();
  BaueGrobgitter();
}

// Pixels that differ between the two pictures and are of the colour `farbe` tells in `mit`.
template <class F>
int NeueFarbpixel(const kx::kit::Buffer& mit, const kx::kit::Buffer& ohne, F farbe) {
  int n = 0;
  for (int y = 0; y < mit.height(); ++y)
    for (int x = 0; x < mit.width(); ++x) n += mit.at(x, y) != ohne.at(x, y) && farbe(mit.at(x, y));
  return n;
}

// The approach aid outlines the runway in blue and the approach markers in yellow; with the
// emergency fields shown, the nearest field of the home airfield gets its red outline.
TEST(KestrixGLBildGuiTest, ApproachAidAndEmergencyFieldOutlines) {
  DemoStart start;
  ASSERT_TRUE(start.ok());
  ASSERT_GT(AnzahlNotlandeplaetze, 0);
  auto bild = [](float x, float y, float abstand) {
    SchaueAufGL(x, y, abstand, 150.0f);
    BereiteBildVorGL();
    glFinish();
    return LiesBild();
  };
  const LandeflaecheTyp& bahn = Landeflaechen[0];
  Landehilfe = 0;
  const kx::kit::Buffer ohneHilfe = bild(bahn.X, bahn.Y, 700.0f);
  Landehilfe = 1;
  const kx::kit::Buffer hilfe = bild(bahn.X, bahn.Y, 700.0f);
  Speichere(hilfe, "landehilfe_gl.bmp");
  auto blau = [](Pixel p) { return kx::kit::blueOf(p) > kx::kit::redOf(p) + 80 && kx::kit::blueOf(p) > kx::kit::greenOf(p) + 80; };
  auto gelb = [](Pixel p) { return kx::kit::redOf(p) > kx::kit::blueOf(p) + 80 && kx::kit::greenOf(p) > kx::kit::blueOf(p) + 80; };
  auto rot = [](Pixel p) { return kx::kit::redOf(p) > kx::kit::greenOf(p) + 80 && kx::kit::redOf(p) > kx::kit::blueOf(p) + 80; };
  EXPECT_GT(NeueFarbpixel(hilfe, ohneHilfe, blau), 100);
  EXPECT_GT(NeueFarbpixel(hilfe, ohneHilfe, gelb), 5);
  // The circuit diamonds, seen from behind the start of the downwind leg at their height: the
  // demo's placed objects registered their model at the start-up.
  ASSERT_GE(DiamantModell, 0);
  Punkt3D p8[6];
  float kurs[6];
  ASSERT_TRUE(Platzrundenpunkte(AktuellerFlugplatz, p8, kurs));
  kx::test::SetzeBlickAufPunkt(p8[0].x, p8[0].y, kurs[0] + 3.1415927f, 80,
                               GelaendeHoehe(p8[0].x, p8[0].y) - p8[0].z - 10);
  BereiteBildVorGL();
  glFinish();
  const kx::kit::Buffer rauten = LiesBild();
  const int32_t diamant = DiamantModell;
  DiamantModell = -1;
  BereiteBildVorGL();
  glFinish();
  const kx::kit::Buffer ohneRauten = LiesBild();
  DiamantModell = diamant;
  Speichere(rauten, "platzrunde_gl.bmp");
  EXPECT_GT(Unterschiede(rauten, ohneRauten), 100);
  EXPECT_GT(NeueFarbpixel(rauten, ohneRauten, kx::test::kRautenorange), 30) << "the diamonds' orange underside";

  Landehilfe = 0;
  const Punkt3D& p = Flugplaetze[AktuellerFlugplatz].Bezugspunkt;
  int32_t feld = 1;
  for (int32_t i = 2; i <= AnzahlNotlandeplaetze; ++i)
    if (std::hypot(Landeflaechen[i].X - p.x, Landeflaechen[i].Y - p.y) <
        std::hypot(Landeflaechen[feld].X - p.x, Landeflaechen[feld].Y - p.y))
      feld = i;
  const LandeflaecheTyp& f = Landeflaechen[feld];
  NotlandefelderZeigen = 0;
  const kx::kit::Buffer ohneFeld = bild(f.X, f.Y, 600.0f);
  NotlandefelderZeigen = 1;
  const kx::kit::Buffer mitFeld = bild(f.X, f.Y, 600.0f);
  Speichere(mitFeld, "notlandefeld_gl.bmp");
  EXPECT_GT(NeueFarbpixel(mitFeld, ohneFeld, rot), 100);
  NotlandefelderZeigen = 0;
}


// The own launches as Kestrix_GL draws them: the winch launch 100 m up from the chase camera shows
// the cable running down from the glider towards the winch; the aerotow from the cockpit shows the
// tow plane and its sagging rope straight ahead.
TEST(KestrixGLBildGuiTest, WinchLaunchFromTheChaseCameraAndAerotowFromTheCockpit) {
  DemoStart start;
  ASSERT_TRUE(start.ok());
  const int32_t zeitfaktor = Zeitfaktor;
  Zeitfaktor = 0;  // nothing moves between the pictures compared
  auto bild = [] {
    BereiteBildVorGL();
    glFinish();
    return LiesBild();
  };
  // Differing pixels inside the rows [oben, unten) and their mean column and row.
  struct Fleck {
    int anzahl = 0;
    double x = 0, y = 0;
  };
  auto unterschied = [](const kx::kit::Buffer& a, const kx::kit::Buffer& b, int oben, int unten) {
    Fleck f;
    for (int y = oben; y < unten; ++y)
      for (int x = 0; x < a.width(); ++x)
        if (a.at(x, y) != b.at(x, y)) {
          ++f.anzahl;
          f.x += x;
          f.y += y;
        }
    if (f.anzahl) f.x /= f.anzahl, f.y /= f.anzahl;
    return f;
  };
  ASSERT_GE(kx::test::SetzeWindenstartSzene(), 0);
  // The airfields' distances from the eye, which decide whether the cable is drawn, are measured
  // while a frame is drawn: one frame at the new eye first.
  bild();
  const kx::kit::Buffer seil = bild();
  Ausgeklinkt = 1;
  const kx::kit::Buffer ohneSeil = bild();
  Speichere(seil, "winch_launch_gl.bmp");
  const int w = seil.width(), h = seil.height();
  const Fleck kabel = unterschied(seil, ohneSeil, 0, h);
  EXPECT_GT(kabel.anzahl, 30);
  EXPECT_GT(kabel.y, h / 2);
  EXPECT_EQ(unterschied(seil, ohneSeil, 0, h / 4).anzahl, 0);
  // The grey cable over the grass: most of it bluer than the ground behind it.
  int grau = 0;
  for (int y = h / 2; y < h; ++y)
    for (int x = 0; x < w; ++x) grau += kx::kit::blueOf(seil.at(x, y)) > kx::kit::blueOf(ohneSeil.at(x, y)) + 20;
  EXPECT_GT(grau, kabel.anzahl / 2) << "of " << kabel.anzahl << " changed pixels";

  const int32_t platz = kx::test::SetzeSchleppSzene();
  ASSERT_GE(platz, 0);
  const kx::kit::Buffer schlepp = bild();
  FlugplatzObjekte[platz][0].AbstandAuge = 1e9f;  // beyond its drawing range: neither it nor the rope
  const kx::kit::Buffer ohneSchlepper = bild();
  Speichere(schlepp, "aerotow_gl.bmp");
  const Fleck schlepper = unterschied(schlepp, ohneSchlepper, 0, h);
  EXPECT_GT(schlepper.anzahl, 30);
  EXPECT_NEAR(schlepper.x, w / 2, w / 10);
  EXPECT_GE(kx::test::farbpixel(schlepp, ohneSchlepper, w / 2, h / 2, w / 2 - 1, h / 2 - 1, kx::test::kSchlepprot), 5)
      << "the tow plane's red";
  EXPECT_TRUE(kx::test::zeigtHimmelUndBoden(schlepp, h / 5));
  Zeitfaktor = zeitfaktor;
}

// The readings a pilot reads at a glance: every word of the data band over the sky (the chase
// camera) and the MacCready readout on the dark panel (the cockpit) stand out from their ground
// at a contrast of 4.5 or more, as in the kit builds (CockpitansichtBildGuiTest); a height just
// below zero reads "0" as one just above it does. At 1600 x 1200 the readout's digits are as tall as
// the panel's other reading's, also zoomed in; the viewed aircraft's band reads dark, without "-0".
TEST(KestrixGLBildGuiTest, TheDataBandAndTheMacCreadyReadoutRead) {
  DemoStart start(6);
  ASSERT_TRUE(start.ok());
  const int32_t zeitfaktor = Zeitfaktor;
  Zeitfaktor = 0;
  auto bild = [] {
    BereiteBildVorGL();
    glFinish();
    return LiesBild();
  };
  SetzeVerfolgerszene();
  const kx::kit::Buffer b = bild();
  Speichere(b, "data_band_gl.bmp");
  const int unten = StatustextMasse(Bildbreite).n;  // the band's last full row of letters
  const std::vector<kx::test::Wort> woerter = kx::test::Woerter(b, kx::test::Zeilengrund(b, 1, unten), 0, 1, b.width() - 1, unten);
  EXPECT_GE(woerter.size(), 8u);
  for (const kx::test::Wort& w : woerter) EXPECT_GE(w.kontrast, 4.5) << "band columns " << w.x0 << " .. " << w.x1;

  // -0.3 m and +0.3 m: the same picture of the band, as altitude and as height above the ground.
  for (const uint8_t ueberGrund : {0, 1}) {
    HoeheUeberGrundAnzeigen = ueberGrund;
    const float z = FlugzeugZ, hug = HoeheUeberGrund;
    Hoehenmesserversatz = z - 0.3f;
    HoeheUeberGrund = 0.3f;
    const kx::kit::Buffer minus = bild();
    Hoehenmesserversatz = z + 0.3f;
    HoeheUeberGrund = -0.3f;
    const kx::kit::Buffer plus = bild();
    HoeheUeberGrund = hug;
    int anders = 0;
    for (int y = 0; y <= unten; ++y)
      for (int x = 0; x < b.width(); ++x) anders += minus.at(x, y) != plus.at(x, y);
    EXPECT_EQ(anders, 0) << "height above the ground: " << int(ueberGrund);
  }
  HoeheUeberGrundAnzeigen = 0;

  // Viewing an aircraft: its band at the bottom, every word dark on the pale band at a contrast of
  // 4.5 or more; parked (height, speed, climb and course 0) or just off zero either way, the same
  // band, without "-0".
  ASSERT_GT(AnzahlVerkehrsobjekte, 0);
  Fremdansicht = 1;
  FremdobjektNr = 0;
  const auto fremd = [&bild](float wert) {
    VerkehrsobjektTyp& o = Verkehrsobjekte[0];
    o.Z = o.Fahrt = o.Steigrate = o.Kurs = wert;
    return bild();
  };
  const kx::kit::Buffer geparkt = fremd(0), darunter = fremd(-0.001f), darueber = fremd(0.001f);
  Speichere(geparkt, "viewed_band_gl.bmp");
  const int oben = Bildhoehe - 39, unterste = Bildhoehe - 1;  // the band's rows
  const std::vector<kx::test::Wort> leiste =
      kx::test::Woerter(geparkt, kx::test::Zeilengrund(geparkt, oben, unterste), 0, oben, Bildbreite - 1, unterste);
  EXPECT_GE(leiste.size(), 5u);
  for (const kx::test::Wort& w : leiste) EXPECT_GE(w.kontrast, 4.5) << "viewed band columns " << w.x0 << " .. " << w.x1;
  int anders[2] = {0, 0};
  for (int y = oben; y < Bildhoehe; ++y)
    for (int x = 0; x < Bildbreite; ++x) {
      anders[0] += geparkt.at(x, y) != darueber.at(x, y);
      anders[1] += darunter.at(x, y) != darueber.at(x, y);
    }
  EXPECT_EQ(anders[0], 0) << "parked";
  EXPECT_EQ(anders[1], 0) << "just below zero";
  Fremdansicht = 0;

  Cockpitansicht = 1;
  CockpitAnzeigeAn = 1;
  Drehmatrizen();
  ASSERT_EQ(Cockpitdaten.Schalter[9], 1);
  // The readout "2.5", every word at a contrast of 4.5 or more, and the heights of its digits and of
  // those of the panel's other reading, the altimeter's pressure window.
  const auto ziffernhoehen = [&bild](const char* name, int& ziffern, int& druckziffern) {
    Sollfahrtmodus = 1;
    MacCready = 2.5f;
    const kx::kit::Buffer mit = bild();
    Cockpitdaten.Schalter[9] = 0;
    const kx::kit::Buffer ohne = bild();
    Cockpitdaten.Schalter[9] = 1;
    Sollfahrtmodus = 0;
    Speichere(mit, name);
    const std::vector<kx::test::Wort> anzeige = Paneltext(mit, ohne, Cockpitdaten.MacCreadyAnzeige, ziffern);
    EXPECT_FALSE(anzeige.empty()) << "no MacCready readout";
    for (const kx::test::Wort& w : anzeige) EXPECT_GE(w.kontrast, 4.5) << "readout columns " << w.x0 << " .. " << w.x1;
    // The pressure window shows on every fifth frame only while the altimeter is being set.
    DruckEinstellen = 1;
    Bildzaehler = 5;
    const kx::kit::Buffer druck = bild();
    Bildzaehler = 6;
    const kx::kit::Buffer ohneDruck = bild();
    DruckEinstellen = 0;
    EXPECT_FALSE(Paneltext(druck, ohneDruck, Cockpitdaten.Druckfenster, druckziffern).empty());
  };
  int ziffern = 0, druckziffern = 0;
  ziffernhoehen("maccready_gl.bmp", ziffern, druckziffern);
  // As tall as the other reading, within a fifth: neither a mark nor a magnified blur.
  EXPECT_NEAR(ziffern, druckziffern, std::max(2, druckziffern / 5))
      << "the readout's digits against the pressure window's, in rows at " << Bildbreite << " x " << Bildhoehe;
  // Zoomed in (Alt+F11), the readout grows with the panel.
  const float bildwinkel = Bildwinkel;
  Bildwinkel = 0.75f * bildwinkel;
  int nah = 0, drucknah = 0;
  ziffernhoehen("maccready_zoomed_gl.bmp", nah, drucknah);
  Bildwinkel = bildwinkel;
  EXPECT_GE(nah, ziffern * 6 / 5) << "zoomed in";
  EXPECT_NEAR(nah, drucknah, std::max(2, drucknah / 5)) << "zoomed in";
  Zeitfaktor = zeitfaktor;
}

// The panel point `quer`, `tief` mm from the panel origin in the cockpit picture, and the pixels a
// millimetre of the panel takes there.
bool Panelpixel(float quer, float tief, int& px, int& py, double& proMm) {
  const Punkt3D& o = Cockpitdaten.Panelursprung;
  Punkt3D s, t;
  CockpitpunktZuSicht(o.x, o.y + quer / 1000, o.z + tief / 1000, s.x, s.y, s.z);
  CockpitpunktZuSicht(o.x, o.y + quer / 1000, o.z + (tief + 10) / 1000, t.x, t.y, t.z);
  int qx = 0, qy = 0;
  if (!Sichtpixel(s.x, s.y, s.z, px, py) || !Sichtpixel(t.x, t.y, t.z, qx, qy)) return false;
  proMm = std::hypot(qx - px, qy - py) / 10.0;
  return true;
}

// The picture with each row of the box [x0, x1] x [y0, y1] filled with its median colour in the
// box: the ground of a short text on a face that changes only from row to row.
kx::kit::Buffer Boxgrund(const kx::kit::Buffer& bild, int x0, int y0, int x1, int y1) {
  kx::kit::Buffer grund = bild;
  for (int y = y0; y <= y1; ++y) {
    std::vector<Pixel> zeile;
    for (int x = x0; x <= x1; ++x) zeile.push_back(bild.at(x, y));
    std::nth_element(zeile.begin(), zeile.begin() + static_cast<long>(zeile.size() / 2), zeile.end(),
                     [](Pixel a, Pixel b) { return Helligkeit(a) < Helligkeit(b); });
    for (int x = x0; x <= x1; ++x) grund.row(y)[x] = zeile[zeile.size() / 2];
  }
  return grund;
}

// Within the box a pixel of the ground with ink to its left, right, above and below: an open ring.
bool HatRing(const kx::kit::Buffer& bild, const kx::kit::Buffer& grund, int x0, int y0, int x1, int y1) {
  const auto tinte = [&](int x, int y) { return kx::test::Kontrast(bild.at(x, y), grund.at(x, y)) >= 2.0; };
  for (int y = y0 + 1; y < y1; ++y)
    for (int x = x0 + 1; x < x1; ++x) {
      if (tinte(x, y)) continue;
      bool l = false, r = false, o = false, u = false;
      for (int i = x0; i < x; ++i) l = l || tinte(i, y);
      for (int i = x + 1; i <= x1; ++i) r = r || tinte(i, y);
      for (int j = y0; j < y; ++j) o = o || tinte(x, j);
      for (int j = y + 1; j <= y1; ++j) u = u || tinte(x, j);
      if (l && r && o && u) return true;
    }
  return false;
}

// At the launcher's smallest screen size, the demo's and the largest: every field of the data band
// and of the viewed aircraft's band whole, inside its band and clear of the screen's edges, and the
// degree sign an open ring; the start prompt's red on a dark band at a contrast of 4.5 or more, the
// band clear of both edges; at the demo's size the panel's "MC" caption as readable.
TEST(KestrixGLBildGuiTest, EveryBandShowsEveryFieldWholeAtEverySizeAndThePromptAndCaptionsRead) {
  const auto rot = [](Pixel p) {
    return kx::kit::redOf(p) > 100 && 3 * kx::kit::greenOf(p) < kx::kit::redOf(p) &&
           3 * kx::kit::blueOf(p) < kx::kit::redOf(p);
  };
  for (const int32_t aufloesung : {1, 2, 3, 4, 5, 6}) {
    DemoStart start(aufloesung);
    ASSERT_TRUE(start.ok());
    SCOPED_TRACE(std::to_string(Bildbreite) + " x " + std::to_string(Bildhoehe));
    const int32_t zeitfaktor = Zeitfaktor;
    Zeitfaktor = 0;
    auto bild = [] {
      BereiteBildVorGL();
      glFinish();
      return LiesBild();
    };
    SetzeVerfolgerszene();
    FramerateAnzeigen = 0;
    SimulationLaeuft = 1;
    Bildzaehler = 500;
    Kompasskurs = 270;
    const int W = Bildbreite, H = Bildhoehe;
    const StatustextMasseGL g = StatustextMasse(W);
    const auto inBand = [&](const kx::kit::Buffer& b, int oben, int unten, const char* band) {
      const std::vector<kx::test::Wort> woerter =
          kx::test::Woerter(b, kx::test::Zeilengrund(b, oben, unten), 0, oben, W - 1, unten);
      EXPECT_GE(woerter.size(), 4u) << band;
      for (const kx::test::Wort& w : woerter) {
        EXPECT_GE(w.x0, 2) << band;
        EXPECT_LE(w.x1, W - 3) << band << " columns " << w.x0 << " .. " << w.x1;
        EXPECT_GE(w.y0, oben + 1) << band << " columns " << w.x0 << " .. " << w.x1;
      }
    };

    // The data band along the top: its letters below the top row.
    const kx::kit::Buffer daten = bild();
    Speichere(daten, ("data_band_" + std::to_string(W) + "_gl.bmp").c_str());
    const int datenUnten = DatenleisteAbstandGL(g) + 1;
    inBand(daten, 0, datenUnten, "data band");
    const DatenleisteGL d = DatenleistePositionen(g.k);
    const int mb = DatenleisteSchriftGL(g);
    EXPECT_TRUE(HatRing(daten, kx::test::Zeilengrund(daten, 0, datenUnten), d.gradEinheit, 0, d.gradEinheit + mb - 1,
                        datenUnten))
        << "the degree sign";

    // The viewed aircraft's band along the bottom; its name inside it.
    ASSERT_GT(AnzahlVerkehrsobjekte, 0);
    Fremdansicht = 1;
    FremdobjektNr = 0;
    VerkehrsobjektTyp& o = Verkehrsobjekte[0];
    o.Z = -1234.5f;
    o.Fahrt = 30;
    o.Steigrate = -2.5f;
    o.Kurs = 270 / 57.3f;
    const kx::kit::Buffer fremd = bild();
    Speichere(fremd, ("viewed_band_" + std::to_string(W) + "_gl.bmp").c_str());
    // The band's top row: the pale rows up from the bottom in its first column.
    const auto blass = [](Pixel p) {
      return kx::kit::redOf(p) > 180 && kx::kit::greenOf(p) > 190 && kx::kit::blueOf(p) + 20 < kx::kit::greenOf(p);
    };
    int bandOben = H - 1;
    while (bandOben > H / 2 && blass(fremd.at(1, bandOben - 1))) --bandOben;
    EXPECT_GE(H - bandOben, 38) << "the band's rows";
    inBand(fremd, bandOben, H - 1, "viewed band");
    const std::string name = o.Name;
    o.Name = "";
    const kx::kit::Buffer ohneName = bild();
    o.Name = name;
    int ueber = 0, drin = 0;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x)
        if (fremd.at(x, y) != ohneName.at(x, y)) ++(y < bandOben ? ueber : drin);
    EXPECT_GT(drin, 20) << "the name";
    EXPECT_EQ(ueber, 0) << "the name's pixels above the band";
    Fremdansicht = 0;

    // Before the start: the prompt.
    SimulationLaeuft = 0;
    Schraeglage = 0;
    const kx::kit::Buffer hinweis = bild();
    Speichere(hinweis, ("start_prompt_" + std::to_string(W) + "_gl.bmp").c_str());
    EXPECT_GE(kx::test::Schriftkontrast(hinweis, W / 8, 30, W - W / 8, 70, rot), 4.5) << "the start prompt";
    // Its band inside the window: the columns along both edges show the scene as without it.
    int randpunkte = 0;
    for (int y = 30; y <= 70; ++y)
      for (int x : {0, 1, 2, 3, W - 4, W - 3, W - 2, W - 1}) randpunkte += hinweis.at(x, y) != daten.at(x, y);
    EXPECT_EQ(randpunkte, 0) << "the prompt's band at the window's edges";
    SimulationLaeuft = 1;

    if (aufloesung == 2) {
      // The "MC" caption above the MacCready readout (hidden), against the panel's face around it.
      Cockpitansicht = 1;
      CockpitAnzeigeAn = 1;
      Cockpitdaten.Schalter[9] = 0;
      Drehmatrizen();
      const kx::kit::Buffer cockpit = bild();
      Speichere(cockpit, "mc_caption_gl.bmp");
      int px = 0, py = 0;
      double proMm = 0;
      ASSERT_TRUE(Panelpixel(0, 175 * 500.0f / 512, px, py, proMm));
      const int x0 = px - static_cast<int>(10 * proMm), x1 = px + static_cast<int>(10 * proMm);
      const int y0 = py - static_cast<int>(4 * proMm), y1 = py + static_cast<int>(4 * proMm);
      const std::vector<kx::test::Wort> mc = kx::test::Woerter(cockpit, Boxgrund(cockpit, x0, y0, x1, y1), x0, y0, x1, y1);
      EXPECT_FALSE(mc.empty()) << "no caption at " << px << ", " << py;
      for (const kx::test::Wort& w : mc) EXPECT_GE(w.kontrast, 4.5) << "caption columns " << w.x0 << " .. " << w.x1;
      Cockpitdaten.Schalter[9] = 1;
      Cockpitansicht = 0;
    }
    Zeitfaktor = zeitfaktor;
  }
}

// From the seat at the start of a winch launch the grey cable shows over the grass all the way up to
// the winch, as the kit builds draw it (StartBildGuiTest).
TEST(KestrixGLBildGuiTest, TheWholeWinchCableFromTheSeat) {
  DemoStart start;
  ASSERT_TRUE(start.ok());
  const int32_t zeitfaktor = Zeitfaktor;
  Zeitfaktor = 0;
  ASSERT_GE(kx::test::SetzeWindenbodenSzene(), 0);
  BereiteBildVorGL();  // the airfields' distances from the eye
  BereiteBildVorGL();
  glFinish();
  const kx::kit::Buffer seil = LiesBild();
  Speichere(seil, "winch_cable_cockpit_gl.bmp");
  const kx::test::Seilbefund b = kx::test::SeilVomSitz(seil, Sichtpixel);
  EXPECT_GE(b.zeilen, 8) << "below the winch's row " << b.winde;
  EXPECT_GE(b.sichtbar, b.zeilen * 9 / 10) << "of " << b.zeilen << " rows below the winch's row " << b.winde;
  Zeitfaktor = zeitfaktor;
}

}  // namespace
