// The landing areas in the pictures of the kit builds, after the whole start-up on the demo
// installation with the final-approach start: the approach aid (on with that start, N switches it
// off, N again on) outlines the runway in blue and the approach markers in yellow and draws the
// circuit diamonds with their orange undersides; Ctrl+N outlines the
// emergency fields in red. Through the software rasteriser (Kestrix_Soft) and the kit's OpenGL
// path (Kestrix_D3D). With KX_FRAME_DIR set the pictures are written there as BMP files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <set>

#include "Bodentexturen.h"
#include "DemoInstallation.h"
#include "DemoSettings.h"
#include "FakeServices.h"
#include "Gelaende.h"
#include "Himmel.h"
#include "Kit3DGLContext.h"
#include "Kit3DOpenGL.h"
#include "Kumpelinfo.h"
#include "FlugplatzSzene.h"
#include "Landeflaechen.h"
#include "Landeflaechen_Zeichnen.h"
#include "Landschafttools.h"
#include "Navigationsanzeige.h"
#include "ObjekteTools.h"
#include "Pictures.h"
#include "SceneryPictures.h"
#include "SettingsFixture.h"
#include "Tasten.h"
#include "Tasten_Optionen.h"
#include "Transformationen.h"
#include "Variablen.h"
#include "Win_Verwaltung.h"
#include "Win_Verwaltung_Anzeige.h"
#include "fliegen_Bodenkontakt.h"

namespace {

using kx::kit::Pixel;

// An outside eye `hoehe` m above the ground, `abstand` m south-west of `ziel`, looking at it.
void SchaueAuf(float zielX, float zielY, float abstand, float hoehe) {
  AugeX = zielX - abstand * 0.7071f;
  AugeY = zielY + abstand * 0.7071f;
  AugeZ = GelaendeHoehe(AugeX, AugeY) - hoehe;
  Augenhoehe = AugeZ - GelaendeHoehe(AugeX, AugeY);
  HoeheUeberGrund = Augenhoehe;
  Cockpitansicht = 0;
  Navigationsseite = 0;
  KameraAzimut = (45.0f - 90.0f) / 57.3f;
  KameraElevation = -std::atan(hoehe / abstand);
  Blickkurs = 45.0f;
  Drehmatrizen();
  BaueNahgitter();
  BerechneZellabstaende();
  BaueGrobgitter();
  WendeDunstAn();
}

void Speichere(const kx::kit::Buffer& bild, const std::string& name) {
  if (const char* ordner = std::getenv("KX_FRAME_DIR")) kx::kit::writeBmp(std::filesystem::path(ordner) / name, bild);
}

// Pixels that differ between the two pictures and are of the colour `farbe` tells in `mit`.
int NeueFarbpixel(const kx::kit::Buffer& mit, const kx::kit::Buffer& ohne, const std::function<bool(Pixel)>& farbe) {
  int n = 0;
  for (int y = 0; y < mit.height(); ++y)
    for (int x = 0; x < mit.width(); ++x) n += mit.at(x, y) != ohne.at(x, y) && farbe(mit.at(x, y));
  return n;
}

bool blau(Pixel p) { return kx::kit::blueOf(p) > kx::kit::redOf(p) + 80 && kx::kit::blueOf(p) > kx::kit::greenOf(p) + 80; }
bool gelb(Pixel p) { return kx::kit::redOf(p) > kx::kit::blueOf(p) + 80 && kx::kit::greenOf(p) > kx::kit::blueOf(p) + 80; }
bool rot(Pixel p) { return kx::kit::redOf(p) > kx::kit::greenOf(p) + 80 && kx::kit::redOf(p) > kx::kit::blueOf(p) + 80; }

class LandeflaechenBildGuiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string fehler;
    ASSERT_TRUE(kx::demo::generateDemoInstallation(inst_.root(), fehler)) << fehler;
    SetupType s = kx::demo::demoSettings();
    s.Startszenario = 11;  // final approach: the approach aid is on
    s.MaxFramerate = 0;
    ASSERT_TRUE(kx::demo::writeDemoSettings(inst_.root(), s, fehler)) << fehler;
    SetzeVariablenZurueck();
    FormCreate();
  }
  void TearDown() override { GebeAnzeigeFrei(); }
  // Frames without a key past the keys' repeat guard, one frame with `tasten` held, one without.
  void Taste(std::initializer_list<int> tasten) {
    for (int i = 0; i < 20; ++i) {
      fake_.clock.now += 100'000;
      ASSERT_FALSE(AppIdle());
    }
    fake_.keys.down = std::set<int>(tasten);
    fake_.clock.now += 100'000;
    ASSERT_FALSE(AppIdle());
    fake_.keys.down.clear();
    fake_.clock.now += 100'000;
    ASSERT_FALSE(AppIdle());
  }
  // The emergency field nearest the home airfield.
  static const LandeflaecheTyp& NahesFeld() {
    const Punkt3D& p = Flugplaetze[AktuellerFlugplatz].Bezugspunkt;
    int32_t feld = 1;
    for (int32_t i = 2; i <= AnzahlNotlandeplaetze; ++i)
      if (std::hypot(Landeflaechen[i].X - p.x, Landeflaechen[i].Y - p.y) <
          std::hypot(Landeflaechen[feld].X - p.x, Landeflaechen[feld].Y - p.y))
        feld = i;
    return Landeflaechen[feld];
  }
  // The two scenes of the test in the renderer in use: the runway with and without the approach
  // aid, the field with and without its outline. `tasten` switches with the keys.
  struct Bilder {
    kx::kit::Buffer hilfe, ohneHilfe, feld, ohneFeld, rauten, ohneRauten;
  };
  Bilder Zeichne(bool tasten, const std::function<kx::kit::Buffer()>& lies) {
    Bilder b;
    const LandeflaecheTyp& bahn = Landeflaechen[0];
    auto runway = [&] {
      SchaueAuf(bahn.X, bahn.Y, 700.0f, 150.0f);
      ZeichneSzeneMitKit();
      return lies();
    };
    const LandeflaecheTyp& f = NahesFeld();
    auto feld = [&] {
      SchaueAuf(f.X, f.Y, 600.0f, 150.0f);
      ZeichneSzeneMitKit();
      return lies();
    };
    EXPECT_EQ(Landehilfe, 1);
    b.hilfe = runway();
    if (tasten) Taste({scan::kN});
    else Landehilfe = 0;
    EXPECT_EQ(Landehilfe, 0);
    b.ohneHilfe = runway();
    b.ohneFeld = feld();
    if (tasten) Taste({scan::kCtrl, scan::kN});
    else NotlandefelderZeigen = 1;
    EXPECT_EQ(NotlandefelderZeigen, 1);
    b.feld = feld();
    // N again: the approach aid with its circuit diamonds, seen from behind the start of the
    // downwind leg at their height. The demo's placed objects registered the diamond's model.
    if (tasten) Taste({scan::kN});
    else Landehilfe = 1;
    EXPECT_EQ(Landehilfe, 1);
    EXPECT_GE(DiamantModell, 0);
    Punkt3D p[6];
    float kurs[6];
    EXPECT_TRUE(Platzrundenpunkte(AktuellerFlugplatz, p, kurs));
    kx::test::SetzeBlickAufPunkt(p[0].x, p[0].y, kurs[0] + 3.1415927f, 80, GelaendeHoehe(p[0].x, p[0].y) - p[0].z - 10);
    ZeichneSzeneMitKit();
    b.rauten = lies();
    const int32_t diamant = DiamantModell;
    DiamantModell = -1;
    ZeichneSzeneMitKit();
    b.ohneRauten = lies();
    DiamantModell = diamant;
    return b;
  }

  kxtest::TempInstallation inst_;
  kxtest::FakeServices fake_;
};

void Pruefe(const char* build, const kx::kit::Buffer& hilfe, const kx::kit::Buffer& ohneHilfe,
            const kx::kit::Buffer& feld, const kx::kit::Buffer& ohneFeld, const kx::kit::Buffer& rauten,
            const kx::kit::Buffer& ohneRauten) {
  SCOPED_TRACE(build);
  Speichere(hilfe, std::string("landehilfe_") + build + ".bmp");
  Speichere(feld, std::string("notlandefeld_") + build + ".bmp");
  EXPECT_GT(NeueFarbpixel(hilfe, ohneHilfe, blau), 300);
  EXPECT_GT(NeueFarbpixel(hilfe, ohneHilfe, gelb), 10);
  EXPECT_GT(NeueFarbpixel(feld, ohneFeld, rot), 300);
  EXPECT_EQ(NeueFarbpixel(ohneHilfe, hilfe, blau), 0);
  Speichere(rauten, std::string("platzrunde_") + build + ".bmp");
  EXPECT_GT(NeueFarbpixel(rauten, ohneRauten, [](Pixel) { return true; }), 100);
  EXPECT_GT(NeueFarbpixel(rauten, ohneRauten, kx::test::kRautenorange), 30) << "the diamonds' orange underside";
}

TEST_F(LandeflaechenBildGuiTest, ApproachAidAndEmergencyFieldInSoftAndD3D) {
  kx::kit::Buffer* seite = kx::kit::bufferByHandle(Bildschirmpuffer);
  ASSERT_NE(seite, nullptr);
  const int w = seite->width(), h = seite->height();
  const Bilder soft = Zeichne(true, [&] { return *seite; });
  Pruefe("soft", soft.hilfe, soft.ohneHilfe, soft.feld, soft.ohneFeld, soft.rauten, soft.ohneRauten);

  kx::kit::test::GLContext context(w, h);
  ASSERT_TRUE(context.ok()) << context.error();
  kx::kit::OpenGLRenderer3D gl(&kx::kit::test::GLContext::load, w, h);
  ASSERT_TRUE(gl.ok());
  kx::kit::Renderer3D* alt = kx::kit::renderer3D();
  kx::kit::setRenderer3D(&gl);
  gl.setView({Sichtfenster[0], Sichtfenster[1], Sichtfenster[2], Sichtfenster[3]}, Sichtmassstab());
  ErzeugeTexturHandles();
  LadeLRTexturen(LRKachelSpalte, LRKachelZeile);
  if (HRTexturenAn == 1) LadeHRTexturen(HRKachelSpalte, HRKachelZeile);
  LadeHimmelTexturen();
  LadeSonnenTextur();
  OrdnePatchesZu();
  Landehilfe = 1;
  NotlandefelderZeigen = 0;
  const Bilder d3d = Zeichne(false, [&] {
    kx::kit::Buffer b(w, h);
    gl.readBack({b.pixels(), w, h, w});
    return b;
  });
  kx::kit::setRenderer3D(alt);
  Pruefe("d3d", d3d.hilfe, d3d.ohneHilfe, d3d.feld, d3d.ohneFeld, d3d.rauten, d3d.ohneRauten);
}

}  // namespace
