// The demo glider from the chase camera over the demo landscape, drawn after the whole start-up
// through the software rasteriser (Kestrix_Soft) and the kit's OpenGL path (Kestrix_D3D): the glider
// covers the middle of the picture, its shadow lies whole on the ground below it, and the two
// pictures agree; the warm-up turn of the start-up loads without drawing. With KX_FRAME_DIR set
// the pictures are written there as BMP files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "Aufwind_Wolken.h"
#include "Bodentexturen.h"
#include "Cockpit_Instrumente.h"
#include "DemoInstallation.h"
#include "DemoMotorGlider.h"
#include "FakeServices.h"
#include "Gelaende.h"
#include "Himmel.h"
#include "Kit3DGLContext.h"
#include "Kit3DOpenGL.h"
#include "Kumpelinfo.h"
#include "Landschafttools.h"
#include "ObjekteTools.h"
#include "ObjekteTools_Cockpitteile.h"
#include "ObjekteTools_Texturen.h"
#include "Pictures.h"
#include "SceneryPictures.h"
#include "SettingsFixture.h"
#include "Tasten_Optionen.h"
#include "fliegen_Bodenkontakt.h"
#include "Transformationen.h"
#include "Variablen.h"
#include "Win_Verwaltung.h"
#include "Win_Verwaltung_Anzeige.h"
#include "Zeichenroutinen.h"

namespace {

using kx::kit::Pixel;

constexpr float kHoehe = 8.0f;                        // glider above the ground, m
constexpr float kHinten = 20.0f, kOben = 6.0f;        // chase camera behind and above it, m
const Pixel kSchatten = kx::kit::rgb(60, 60, 60);

// The glider flying east 8 m above the ground west of the home airfield; the camera behind it
// looking at its reference point.
void SetzeSzene() {
  const Punkt3D& platz = Flugplaetze[AktuellerFlugplatz].Bezugspunkt;
  FlugzeugX = platz.x - 3000.0f;
  FlugzeugY = platz.y + 1500.0f;
  FlugzeugZ = GelaendeHoehe(FlugzeugX, FlugzeugY) - kHoehe;
  HoeheUeberGrund = -kHoehe;
  Kurswinkel = 0.0f;  // east
  Schraeglage = Nickwinkel = 0.0f;
  kx::test::SetzeOrbitkamera(FlugzeugX - kHinten, FlugzeugY, FlugzeugZ - kOben, std::hypot(kHinten, kOben), 0.0f,
                             -std::atan(kOben / kHinten));
  Blickkurs = 90.0f;
  Drehmatrizen();
  BaueNahgitter();
  BerechneZellabstaende();
  BaueGrobgitter();
  WendeDunstAn();
}

// Pixel of a world point in the picture.
bool Bildpunkt(float x, float y, float z, int& px, int& py) {
  Punkt3D s;
  WeltpunktZuAussensicht(x, y, z, s.x, s.y, s.z);
  return kx::kit::renderer3D()->projectPoint(kitPunkt(s), px, py);
}

void Speichere(const kx::kit::Buffer& bild, const char* name) {
  if (const char* ordner = std::getenv("KX_FRAME_DIR")) kx::kit::writeBmp(std::filesystem::path(ordner) / name, bild);
}

double MittlereAbweichung(const kx::kit::Buffer& a, const kx::kit::Buffer& b) {
  double summe = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const Pixel p = a.at(x, y), q = b.at(x, y);
      summe += std::abs(kx::kit::redOf(p) - kx::kit::redOf(q)) + std::abs(kx::kit::greenOf(p) - kx::kit::greenOf(q)) +
               std::abs(kx::kit::blueOf(p) - kx::kit::blueOf(q));
    }
  }
  return summe / (3.0 * a.width() * a.height());
}

// What each picture must show: the glider over the middle (against the picture without it), the
// middle of the right wing's shadow on the ground in a block of shadow colour without a terrain
// pixel through it.
void PruefeBild(const kx::kit::Buffer& mit, const kx::kit::Buffer& ohne, const char* name) {
  const int w = mit.width(), h = mit.height();
  int mx, my;
  ASSERT_TRUE(Bildpunkt(FlugzeugX, FlugzeugY, FlugzeugZ, mx, my));
  EXPECT_NEAR(mx, w / 2, 2);
  EXPECT_NEAR(my, h / 2, 2);
  int anders = 0;
  for (int dy = -3; dy <= 3; ++dy)
    for (int dx = -3; dx <= 3; ++dx) anders += mit.at(mx + dx, my + dy) != ohne.at(mx + dx, my + dy);
  EXPECT_EQ(anders, 49) << name << ": the glider does not cover the middle";
  const float sx = FlugzeugX - 0.15f + Schattenrichtung[0] * HoeheUeberGrund;
  const float sy = FlugzeugY + 3.5f + Schattenrichtung[1] * HoeheUeberGrund;
  int px, py;
  ASSERT_TRUE(Bildpunkt(sx, sy, GelaendeHoehe(sx, sy), px, py));
  ASSERT_TRUE(px > 3 && px < w - 3 && py > 3 && py < h - 3) << px << " " << py;
  int schatten = 0;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -3; dx <= 3; ++dx) schatten += mit.at(px + dx, py + dy) == kSchatten;
  EXPECT_EQ(schatten, 21) << name << ": shadow at " << px << "," << py;
  EXPECT_NE(ohne.at(px, py), kSchatten);
}

// The cockpit view shows the panel's own picture: at sample points all over the panel, the
// picture has the colour of the panel picture's texel there (or of a texel next to it), but for
// the few that the needles and the yaw string cover. Black is the panel texture's transparent
// colour: the view shows through there.
void PruefeInstrumentenbrett(const kx::kit::Buffer& bild) {
  constexpr Pixel kDurchsichtig = 0;
  const kx::kit::Buffer* brett = kx::kit::bufferByHandle(Instrumentenbrettpuffer);
  ASSERT_NE(brett, nullptr);
  const int bw = brett->width(), bh = brett->height();
  const Punkt3D& o = Panelpunkte[0];
  const Punkt3D quer = {Panelpunkte[2].x - o.x, Panelpunkte[2].y - o.y, Panelpunkte[2].z - o.z};
  const Punkt3D tief = {Panelpunkte[6].x - o.x, Panelpunkte[6].y - o.y, Panelpunkte[6].z - o.z};
  int proben = 0, getroffen = 0;
  for (int v = 4; v < bh - 4; v += 12) {
    for (int u = 4; u < bw - 4; u += 12) {
      const float a = (u + 0.5f) / bw, b = (v + 0.5f) / bh;
      Punkt3D s;
      CockpitpunktZuSicht(o.x + a * quer.x + b * tief.x, o.y + a * quer.y + b * tief.y, o.z + a * quer.z + b * tief.z,
                          s.x, s.y, s.z);
      int px, py;
      if (!kx::kit::renderer3D()->projectPoint(kitPunkt(s), px, py)) continue;
      if (px < 0 || py < 0 || px >= bild.width() || py >= bild.height()) continue;
      bool gleich = false, durchsichtig = false;
      for (int dv = -2; dv <= 2; ++dv) {
        for (int du = -2; du <= 2; ++du) {
          const Pixel t = brett->at(u + du, v + dv);
          durchsichtig |= t == kDurchsichtig;
          gleich |= bild.at(px, py) == t;
        }
      }
      if (durchsichtig) continue;
      ++proben;
      getroffen += gleich;
    }
  }
  ASSERT_GT(proben, 500) << "the panel is out of view";
  EXPECT_GT(getroffen, proben * 9 / 10) << "of " << proben << " points of the panel";
}

// Counts what is drawn; textures get handles counted from 1.
class ZaehlRenderer final : public kx::kit::Renderer3D {
 public:
  void setDepthRange(double, double) override {}
  void setRenderState(int32_t) override {}
  void setColourRGB(int, int, int) override {}
  void drawPolygon(const kx::kit::Point3*, int) override { ++gezeichnet; }
  void drawTexturedPolygon(const kx::kit::TexPoint3*, int) override { ++gezeichnet; }
  void drawLine(const kx::kit::Point3&, const kx::kit::Point3&) override { ++gezeichnet; }
  kx::kit::TextureHandle createTexture(const uint32_t*, int, int, std::optional<uint32_t>) override {
    return ++texturen;
  }
  void selectTexture(kx::kit::TextureHandle) override {}
  void releaseTexture(kx::kit::TextureHandle) override {}
  void releaseAllTextures() override {}
  void clearDepth() override {}
  int gezeichnet = 0, texturen = 0;
};

TEST(EigenesFlugzeugBildGuiTest, SoftAndD3DShowTheGliderAndItsShadowFromTheChaseCamera) {
  kxtest::TempInstallation inst;
  std::string fehler;
  ASSERT_TRUE(kx::demo::generateDemoInstallation(inst.root(), kx::demo::demoAirStartSettings(), fehler)) << fehler;
  kxtest::FakeServices fake;
  SetzeVariablenZurueck();
  FormCreate();
  ASSERT_GT(FlugzeugModelle[0].AnzahlFlaechen, 0);
  kx::kit::Buffer* seite = kx::kit::bufferByHandle(Bildschirmpuffer);
  ASSERT_NE(seite, nullptr);
  const int w = seite->width(), h = seite->height();
  FlugzeugModellTyp& glider = FlugzeugModelle[0];
  const uint16_t flaechen = glider.AnzahlFlaechen;
  const int32_t schatten = glider.AnzahlSchattenpolygone;
  auto ohneGlider = [&] {
    glider.AnzahlFlaechen = 0;
    glider.AnzahlSchattenpolygone = 0;
    SetzeSzene();
    ZeichneSzeneMitKit();
    glider.AnzahlFlaechen = flaechen;
    glider.AnzahlSchattenpolygone = schatten;
  };

  SetzeSzene();
  ZeichneSzeneMitKit();
  const kx::kit::Buffer soft = *seite;
  // The glider wears the registration texture the launcher paints into its type folder.
  EXPECT_EQ(glider.Texturname1, std::string(kx::demo::kGliderType) + "_256_1.BMP");
  EXPECT_GE(glider.Texturslot1, 0);
  ohneGlider();
  const kx::kit::Buffer softOhne = *seite;
  Speichere(soft, "glider_soft.bmp");
  PruefeBild(soft, softOhne, "soft");

  // The same frame through the kit's OpenGL path; the textures are defined there anew.
  kx::kit::test::GLContext context(w, h);
  ASSERT_TRUE(context.ok()) << context.error();
  kx::kit::OpenGLRenderer3D gl(&kx::kit::test::GLContext::load, w, h);
  ASSERT_TRUE(gl.ok());
  kx::kit::Renderer3D* alt = kx::kit::renderer3D();
  kx::kit::setRenderer3D(&gl);
  kx::test::BereiteKitRendererVor(gl);
  kx::test::DefiniereModelltexturenNeu();
  SetzeSzene();
  ZeichneSzeneMitKit();
  kx::kit::Buffer d3d(w, h);
  gl.readBack({d3d.pixels(), w, h, w});
  ohneGlider();
  kx::kit::Buffer d3dOhne(w, h);
  gl.readBack({d3dOhne.pixels(), w, h, w});
  Speichere(d3d, "glider_d3d.bmp");
  PruefeBild(d3d, d3dOhne, "d3d");
  kx::kit::setRenderer3D(alt);

  EXPECT_LT(MittlereAbweichung(soft, d3d), 12.0);

  // The warm-up turn draws nothing, yet what it loads on first use is loaded (the glider's
  // texture); a frame afterwards draws through the renderer it found again.
  ZaehlRenderer zaehler;
  kx::kit::setRenderer3D(&zaehler);
  SetzeTexturCacheZurueck();
  glider.Texturslot1 = glider.Texturslot2 = -1;
  SetzeSzene();
  Aufwaermrunde();
  EXPECT_EQ(zaehler.gezeichnet, 0);
  EXPECT_GE(glider.Texturslot1, 0);
  EXPECT_GT(zaehler.texturen, 0);
  ASSERT_EQ(kx::kit::renderer3D(), &zaehler);
  ZeichneSzeneMitKit();
  EXPECT_GT(zaehler.gezeichnet, 0);
  kx::kit::setRenderer3D(alt);
  GebeAnzeigeFrei();
}

// Every glider type of the demo in the software build: parked on a wing tip; from the chase camera
// the glider covers the middle over its shadow (the motor glider's engine out while it runs); from
// above its canopy closes the fuselage; the cockpit view shows the airframe and the stick, and
// looking left or right the wing from its root outwards.
TEST(EigenesFlugzeugBildGuiTest, EachGliderTypeParksOnAWingTipAndShowsItselfOutsideAndFromTheSeat) {
  kxtest::TempInstallation inst;
  std::string fehler;
  ASSERT_TRUE(kx::demo::generateDemoInstallation(inst.root(), fehler)) << fehler;
  for (const char* typ : {kx::demo::kGliderType, kx::demo::kMotorGliderType}) {
    SCOPED_TRACE(typ);
    kxtest::SettingsFixture einstellungen;  // a start on the ground at the home airfield
    einstellungen.scenario = 9;
    einstellungen.gliderType = typ;
    einstellungen.write(inst.root());
    kxtest::FakeServices fake;
    SetzeVariablenZurueck();
    testing::internal::CaptureStderr();
    FormCreate();
    const std::string konsole = testing::internal::GetCapturedStderr();
    EXPECT_EQ(konsole.find("Data not found"), std::string::npos) << konsole;
    // The glider standing at the start rests on a wing tip.
    ASSERT_EQ(Abgehoben, 0);
    ASSERT_TRUE(wingTipsKnown());
    EXPECT_NE(Schraeglage, 0.0f);
    const Punkt3D spitze = wingTipPoint(Schraeglage > 0 ? 0 : 1);
    float sx, sy, sz;
    RumpfpunktInWelt(spitze.x, spitze.y, spitze.z, sx, sy, sz);
    EXPECT_NEAR(sz, GelaendeHoehe(sx, sy) - 0.1f, 0.1f);
    // The cockpit parts of the demo glider (no flaps) are read.
    for (int32_t teil : {KnueppelModell, BremsklappenkastenModell, BremsklappenhebelModell}) {
      ASSERT_GE(teil, 0);
      EXPECT_GT(ObjektModelle[teil].AnzahlFlaechen, 0);
    }
    EXPECT_EQ(WoelbklappenhebelModell, -1);
    FlugzeugModellTyp& aussen = FlugzeugModelle[0];
    FlugzeugModellTyp& innen = FlugzeugModelle[1];
    ASSERT_GT(aussen.AnzahlFlaechen, 0);
    ASSERT_GT(innen.AnzahlFlaechen, 0);
    kx::kit::Buffer* seite = kx::kit::bufferByHandle(Bildschirmpuffer);
    ASSERT_NE(seite, nullptr);

    // From the chase camera, with and without the glider.
    SetzeSzene();
    ZeichneSzeneMitKit();
    const kx::kit::Buffer aussenMit = *seite;
    const uint16_t af = aussen.AnzahlFlaechen;
    const int32_t as = aussen.AnzahlSchattenpolygone;
    aussen.AnzahlFlaechen = 0;
    aussen.AnzahlSchattenpolygone = 0;
    ZeichneSzeneMitKit();
    aussen.AnzahlFlaechen = af;
    aussen.AnzahlSchattenpolygone = as;
    PruefeBild(aussenMit, *seite, typ);
    // The motor glider's engine stands above the fuselage while the engine runs.
    MotorLaeuft = 1;
    ZeichneSzeneMitKit();
    MotorLaeuft = 0;
    float ex, ey, ez;
    RumpfpunktInWelt(-0.9f, 0.0f, -1.12f, ex, ey, ez);
    int mx, my;
    ASSERT_TRUE(Bildpunkt(ex, ey, ez, mx, my));
    int motor = 0;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) motor += aussenMit.at(mx + dx, my + dy) != seite->at(mx + dx, my + dy);
    EXPECT_EQ(motor, std::string(typ) == kx::demo::kMotorGliderType ? 25 : 0) << "engine at " << mx << ", " << my;

    // From 6 m above the glider, looking down on the cockpit: the canopy's colour over it.
    float kx_, ky_, kz_;
    RumpfpunktInWelt(0.75f, 0.0f, -0.6f, kx_, ky_, kz_);
    kx::test::SetzeOrbitkamera(kx_ - 0.5f, ky_, kz_ - 6.0f, std::hypot(0.5f, 6.0f), 0.0f, -std::atan(6.0f / 0.5f));
    Drehmatrizen();
    ZeichneSzeneMitKit();
    int px, py;
    ASSERT_TRUE(Bildpunkt(kx_, ky_, kz_, px, py));
    int kanzel = 0;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) kanzel += kx::test::Farbton{90, 110, 140, 25}(seite->at(px + dx, py + dy));
    Speichere(*seite, (std::string("canopy_") + typ + ".bmp").c_str());
    EXPECT_EQ(kanzel, 25) << "canopy at " << px << ", " << py;

    // The cockpit view.
    SetzeSzene();
    Cockpitansicht = 1;
    CockpitAnzeigeAn = 1;
    HoeheUeberGrund = -500.0f;  // no shadow: only the interior differs
    Drehmatrizen();
    ZeichneSzeneMitKit();
    const kx::kit::Buffer mit = *seite;
    const uint16_t flaechen = innen.AnzahlFlaechen;
    innen.AnzahlFlaechen = 0;
    ZeichneSzeneMitKit();
    innen.AnzahlFlaechen = flaechen;
    const kx::kit::Buffer ohneInnen = *seite;
    // The stick's grip shows in the view (the airbrake lever: CockpitansichtBildGuiTest).
    ObjektModellTyp& knueppel = ObjektModelle[KnueppelModell];
    const uint16_t kf = knueppel.AnzahlFlaechen;
    knueppel.AnzahlFlaechen = 0;
    ZeichneSzeneMitKit();
    knueppel.AnzahlFlaechen = kf;
    int teile = 0;
    for (int y = 0; y < mit.height(); ++y)
      for (int x = 0; x < mit.width(); ++x) teile += mit.at(x, y) != seite->at(x, y);
    EXPECT_GT(teile, 100);
    *seite = ohneInnen;
    Speichere(mit, (std::string("cockpit_") + typ + ".bmp").c_str());
    PruefeInstrumentenbrett(mit);
    int anders = 0;
    for (int y = 0; y < mit.height(); ++y)
      for (int x = 0; x < mit.width(); ++x) anders += mit.at(x, y) != seite->at(x, y);
    EXPECT_GT(anders, mit.width() * mit.height() / 50);

    // Looking left and right from the seat: the wing's upper side, white, a quarter and a half of
    // the half span out, where the view without the interior shows the landscape.
    for (const float gier : {1.5f, -1.5f}) {
      SCOPED_TRACE(gier);
      ViewInputs blick = viewInputs();
      blick.Sichtgier = -gier;
      blick.KopfdrehungGier = gier;
      setViewInputs(blick);
      Drehmatrizen();
      ZeichneSzeneMitKit();
      const kx::kit::Buffer seitlich = *seite;
      innen.AnzahlFlaechen = 0;
      ZeichneSzeneMitKit();
      innen.AnzahlFlaechen = flaechen;
      Speichere(seitlich, (std::string("wing_") + typ + (gier > 0 ? "_a.bmp" : "_b.bmp")).c_str());
      int gesehen = 0;
      for (const float y : {-3.75f, -1.9f, 1.9f, 3.75f}) {
        // The middle of the chord on the upper side.
        const float z = -0.2f - (std::fabs(y) - 0.32f) * std::tan(3.0f / 57.3f) - 0.04f;
        Punkt3D v;
        CockpitpunktZuSicht(-0.14f, y, z - 0.01f, v.x, v.y, v.z);
        int wx, wy;
        if (v.x <= 0.5f || !kx::kit::renderer3D()->projectPoint(kitPunkt(v), wx, wy) || wx < 2 || wy < 2 ||
            wx >= seitlich.width() - 2 || wy >= seitlich.height() - 2)
          continue;
        ++gesehen;
        EXPECT_TRUE(kx::test::weiss(seitlich.at(wx, wy))) << "wing at " << y << " m: " << wx << ", " << wy;
        EXPECT_NE(seitlich.at(wx, wy), seite->at(wx, wy)) << wx << ", " << wy;
      }
      EXPECT_EQ(gesehen, 2);
    }
    ViewInputs gerade = viewInputs();
    gerade.Sichtgier = gerade.KopfdrehungGier = 0;
    setViewInputs(gerade);
    Cockpitansicht = 0;
    GebeAnzeigeFrei();
  }
}

}  // namespace
