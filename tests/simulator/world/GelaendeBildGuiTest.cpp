// The demo landscape from a fixed eye, drawn after the whole start-up: through the software
// rasteriser (Kestrix_Soft) and through the kit's OpenGL path (Kestrix_D3D, llvmpipe). Sky above,
// textured and hazed ground below, and the two pictures alike. With KX_FRAME_DIR set the two
// pictures are written there as BMP files to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "Aufwind_Wolken.h"
#include "Bodentexturen.h"
#include "DemoInstallation.h"
#include "FakeServices.h"
#include "Gelaende.h"
#include "Himmel.h"
#include "Kit3DGLContext.h"
#include "Kit3DOpenGL.h"
#include "Kit3DSoftware.h"
#include "Kumpelinfo.h"
#include "Landschafttools.h"
#include "Pictures.h"
#include "SceneryPictures.h"
#include "Tasten_Optionen.h"
#include "SettingsFixture.h"
#include "Transformationen.h"
#include "Variablen.h"
#include "Win_Verwaltung.h"
#include "Win_Verwaltung_Anzeige.h"
#include "fliegen_Bodenkontakt.h"

namespace {

using kx::kit::Pixel;

// The eye `hoehe` m above the ground near the home airfield, looking `kurs` degrees (compass) and
// slightly down.
void SetzeAuge(float kurs, float hoehe = 600.0f) {
  const Punkt3D& platz = Flugplaetze[AktuellerFlugplatz].Bezugspunkt;
  AugeX = platz.x - 3000.0f;
  AugeY = platz.y + 1500.0f;
  AugeZ = GelaendeHoehe(AugeX, AugeY) - hoehe;
  Augenhoehe = AugeZ - GelaendeHoehe(AugeX, AugeY);
  HoeheUeberGrund = Augenhoehe;
  Cockpitansicht = 0;
  Navigationsseite = 0;  // no navigation page over the view
  KameraAzimut = (kurs - 90.0f) / 57.3f;
  KameraElevation = -0.12f;
  Blickkurs = kurs;
  Drehmatrizen();
  BaueNahgitter();
  BerechneZellabstaende();
  BaueGrobgitter();
  WendeDunstAn();
}

void Speichere(const kx::kit::Buffer& bild, const char* name) {
  if (const char* ordner = std::getenv("KX_FRAME_DIR")) {
    kx::kit::writeBmp(std::filesystem::path(ordner) / name, bild);
  }
}

// Mean of the per-channel absolute differences over the view.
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

int Helligkeit(Pixel p) { return kx::kit::redOf(p) + kx::kit::greenOf(p) + kx::kit::blueOf(p); }

TEST(GelaendeBildGuiTest, SoftAndD3DDrawTheDemoLandscapeAlike) {
  kxtest::TempInstallation inst;
  std::string fehler;
  ASSERT_TRUE(kx::demo::generateDemoInstallation(inst.root(), kx::demo::demoAirStartSettings(), fehler)) << fehler;
  kxtest::FakeServices fake;
  SetzeVariablenZurueck();
  FormCreate();
  // The far grid built during the start-up carries the haze colours, not black.
  for (const auto& zeile : Grobzellen) {
    for (const GrobzelleTyp& z : zeile) {
      uint8_t r = 0, g = 0, b = 0;
      Grobfarbe(static_cast<float>(z.Abstand), r, g, b);
      ASSERT_GT(r + g + b, 600);
      ASSERT_EQ(z.Rot, r);
      ASSERT_EQ(z.Gruen, g);
      ASSERT_EQ(z.Blau, b);
    }
  }
  kx::kit::Buffer* seite = kx::kit::bufferByHandle(Bildschirmpuffer);
  ASSERT_NE(seite, nullptr);
  const int w = seite->width(), h = seite->height();

  SetzeAuge(45.0f);
  ZeichneSzeneMitKit();
  const kx::kit::Buffer soft = *seite;
  Speichere(soft, "gelaende_soft.bmp");

  // Sky below the data band at the top: bluish; ground at the bottom: neither the sky nor the haze
  // colour.
  const Pixel oben = soft.at(w / 2, h / 10), unten = soft.at(w / 2, h - 5);
  EXPECT_GT(kx::kit::blueOf(oben), kx::kit::redOf(oben) + 20) << std::hex << oben;
  EXPECT_LT(Helligkeit(unten), Helligkeit(kx::kit::rgb(225, 235, 235)) - 60) << std::hex << unten;

  // Drawn by one thread and by many, with the software build's texture modes, high and low (with
  // close-up cells): the same picture to the pixel.
  auto* weich = dynamic_cast<kx::kit::SoftwareRenderer3D*>(kx::kit::renderer3D());
  ASSERT_NE(weich, nullptr);
  GelaendeFlagsNachTiefe = 1;
  // The moving objects hold still between the two pictures (no motion sub-steps).
  const int32_t zeitfaktor = Zeitfaktor;
  Zeitfaktor = 0;
  for (float hoehe : {600.0f, 40.0f}) {
    SCOPED_TRACE(hoehe);
    weich->setThreadCount(1);
    SetzeAuge(45.0f, hoehe);
    ZeichneSzeneMitKit();
    const kx::kit::Buffer einer = *seite;
    weich->setThreadCount(7);
    SetzeAuge(45.0f, hoehe);
    ZeichneSzeneMitKit();
    int abweichend = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) abweichend += einer.at(x, y) != seite->at(x, y);
    EXPECT_EQ(abweichend, 0);
  }
  Zeitfaktor = zeitfaktor;

  // The software build's texture modes reach the rasteriser: close-up cells low over the ground,
  // the ground farther off in mode 16, and no mode after the terrain.
  struct Modi final : kx::kit::SoftwareRenderer3D {
    std::set<int32_t> gesetzt;
    int32_t zuletzt = -1;
    void setTextureMode(int32_t modus) override {
      gesetzt.insert(modus);
      zuletzt = modus;
      SoftwareRenderer3D::setTextureMode(modus);
    }
  } modi;
  modi.setTarget({seite->pixels(), w, h, w});
  modi.setView({Sichtfenster[0], Sichtfenster[1], Sichtfenster[2], Sichtfenster[3]}, Sichtmassstab());
  kx::kit::setRenderer3D(&modi);
  ErzeugeTexturHandles();
  LadeLRTexturen(LRKachelSpalte, LRKachelZeile);
  if (HRTexturenAn == 1) LadeHRTexturen(HRKachelSpalte, HRKachelZeile);
  LadeHimmelTexturen();
  LadeSonnenTextur();
  SetzeAuge(45.0f, 40.0f);
  ZeichneSzeneMitKit();
  EXPECT_TRUE(modi.gesetzt.count(4));
  EXPECT_TRUE(modi.gesetzt.count(16));
  EXPECT_EQ(modi.zuletzt, 0);

  // Sky and sun drawn after the terrain into what it left uncovered: the same picture to the
  // pixel as from a renderer without coverage, which draws them first.
  struct OhneAbdeckung final : kx::kit::SoftwareRenderer3D {
    bool setCoverage(kx::kit::Coverage) override { return false; }
  } zuerst;
  kx::kit::SoftwareRenderer3D spaet;
  kx::kit::Buffer bilder[2] = {kx::kit::Buffer(w, h), kx::kit::Buffer(w, h)};
  kx::kit::SoftwareRenderer3D* renderer[2] = {&zuerst, &spaet};
  Zeitfaktor = 0;
  for (int k = 0; k < 2; ++k) {
    renderer[k]->setTarget({seite->pixels(), w, h, w});
    kx::kit::setRenderer3D(renderer[k]);
    kx::test::BereiteKitRendererVor(*renderer[k]);
    GelaendeFlagsNachTiefe = 1;
    SetzeAuge(45.0f, 40.0f);
    ZeichneSzeneMitKit();
    renderer[k]->flush();
    bilder[k] = *seite;
  }
  Zeitfaktor = zeitfaktor;
  EXPECT_TRUE(spaet.setCoverage(kx::kit::Coverage::Off));
  int himmelAbweichend = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) himmelAbweichend += bilder[0].at(x, y) != bilder[1].at(x, y);
  EXPECT_EQ(himmelAbweichend, 0);

  kx::kit::setRenderer3D(weich);
  GelaendeFlagsNachTiefe = 0;

  // The same picture through the kit's OpenGL path.
  kx::kit::test::GLContext context(w, h);
  ASSERT_TRUE(context.ok()) << context.error();
  kx::kit::OpenGLRenderer3D gl(&kx::kit::test::GLContext::load, w, h);
  ASSERT_TRUE(gl.ok());
  kx::kit::Renderer3D* alt = kx::kit::renderer3D();
  kx::kit::setRenderer3D(&gl);
  kx::test::BereiteKitRendererVor(gl);
  Zeitfaktor = 0;
  SetzeAuge(45.0f);
  ZeichneSzeneMitKit();
  kx::kit::Buffer d3d(w, h);
  gl.readBack({d3d.pixels(), w, h, w});
  EXPECT_TRUE(gl.setCoverage(kx::kit::Coverage::Off));  // drawn with the sky last
  {
    struct OhneAbdeckungGL final : kx::kit::OpenGLRenderer3D {
      using OpenGLRenderer3D::OpenGLRenderer3D;
      bool setCoverage(kx::kit::Coverage) override { return false; }
    } zuerstGL(&kx::kit::test::GLContext::load, w, h);
    kx::kit::setRenderer3D(&zuerstGL);
    kx::test::BereiteKitRendererVor(zuerstGL);
    SetzeAuge(45.0f);
    ZeichneSzeneMitKit();
    kx::kit::Buffer d3dZuerst(w, h);
    zuerstGL.readBack({d3dZuerst.pixels(), w, h, w});
    int abweichend = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) abweichend += d3d.at(x, y) != d3dZuerst.at(x, y);
    EXPECT_EQ(abweichend, 0);
    kx::kit::setRenderer3D(&gl);
    kx::test::BereiteKitRendererVor(gl);
  }
  Zeitfaktor = zeitfaktor;
  kx::kit::setRenderer3D(alt);
  Speichere(d3d, "gelaende_d3d.bmp");

  EXPECT_LT(MittlereAbweichung(soft, d3d), 12.0);
  GebeAnzeigeFrei();
}

}  // namespace
