// The demo glider's cockpit view drawn as the frame draws it (the whole scene, the cockpit model,
// the panel, the instruments, the lamps and the cockpit parts, in the program's order) through the
// software rasteriser (Kestrix_Soft) and the kit's OpenGL path (Kestrix_D3D): every needle shows in
// its colour where its value puts it and moves with the value, and the airbrake lever shows inside
// the cockpit and slides with the airbrakes, and nothing dark crosses the sky ahead; the panel's face
// shows under the sky; the MacCready readout and the data band read at a glance, the readout's digits
// as tall as the panel's other reading at 1280 x 1024. With KX_FRAME_DIR set the pictures are written
// there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "AC.h"
#include "Cockpit_Instrumente.h"
#include "DemoCockpitFixture.h"
#include "DemoInstallation.h"
#include "DemoSettings.h"
#include "FakeServices.h"
#include "Kit3DGLContext.h"
#include "Kit3DOpenGL.h"
#include "ObjekteTools.h"
#include "Navigationsanzeige.h"
#include "ObjekteTools_Cockpitteile.h"
#include "Pictures.h"
#include "SceneryPictures.h"
#include "SettingsFixture.h"
#include "Sollfahrttools.h"
#include "Tasten_Optionen.h"
#include "Transformationen.h"
#include "Variablen.h"
#include "Win_Verwaltung.h"
#include "Win_Verwaltung_Anzeige.h"
#include "Zeichenroutinen.h"
#include "fliegen.h"

namespace {

using kx::kit::Pixel;

void Speichere(const kx::kit::Buffer& bild, const std::string& name) {
  if (const char* ordner = std::getenv("KX_FRAME_DIR")) kx::kit::writeBmp(std::filesystem::path(ordner) / name, bild);
}

// One needle: the instrument record, what sets its value, and the needle's angle at that value.
struct Nadel {
  const char* name;
  int record;
  float a, b;  // the two values
  std::function<void(float)> setze;
  std::function<float(const InstrumentTyp&, float)> winkel;
};

const Nadel kNadeln[] = {
    {"airspeed", 0, 25, 50, [](float v) { Fahrt = v; },
     [](const InstrumentTyp& i, float v) { return airspeedAngle(i, v, 0, 0, 0, 0); }},
    {"altimeter", 1, 300, 700, [](float v) { Hoehenmesserversatz = FlugzeugZ + v; },
     [](const InstrumentTyp& i, float v) { return altimeterAngle(v, i.Nullwinkel, 1000, 0, 0); }},
    {"variometer", 3, -3, 3, [](float v) { EnergievarioMittel = v; },
     [](const InstrumentTyp& i, float v) { return varioAngle(i, v, false, 0); }},
    {"third variometer", 8, -3, 3, [](float v) { EnergievarioMittel = v; },
     [](const InstrumentTyp& i, float v) { return thirdVarioAngle(i, v, false, 0); }},
    {"clock", 4, 10 * 3600 + 20, 10 * 3600 + 30 * 60 + 20, [](float v) { Simulationszeit = v; },
     [](const InstrumentTyp&, float v) { return clockAngles(v).Minute; }},
    {"compass", 5, 30, 200, [](float v) { Kompasskurs = v; },
     [](const InstrumentTyp&, float v) { return compassAngle(v, 0, 0); }},
    {"averager", 6, -3, 3, [](float v) { Mittelsteigen = v; },
     [](const InstrumentTyp& i, float v) { return averagerAngle(i, v); }},
    {"second variometer", 7, -3, 3, [](float v) { VarioMittel = v; },
     [](const InstrumentTyp& i, float v) { return secondVarioAngle(i, v); }},
};

// The pixel of a panel point `tief` mm below and `quer` mm beside Panelursprung.
bool Panelpixel(float quer, float tief, int& px, int& py) {
  const Punkt3D& o = Cockpitdaten.Panelursprung;
  Punkt3D s;
  CockpitpunktZuSicht(o.x, o.y + quer / 1000, o.z + tief / 1000, s.x, s.y, s.z);
  return kx::kit::renderer3D()->projectPoint(kitPunkt(s), px, py);
}

bool Nahe(Pixel p, int rot, int gruen, int blau) {
  return std::abs(kx::kit::redOf(p) - rot) <= 10 && std::abs(kx::kit::greenOf(p) - gruen) <= 10 &&
         std::abs(kx::kit::blueOf(p) - blau) <= 10;
}

// A pixel of the needle's colour within a pixel of (px, py).
bool NadelfarbeBei(const kx::kit::Buffer& bild, const InstrumentTyp& i, int px, int py) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (Nahe(bild.at(px + dx, py + dy), i.Zeigerfarbe[0], i.Zeigerfarbe[1], i.Zeigerfarbe[2])) return true;
  return false;
}

class CockpitansichtBild : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string fehler;
    SetupType einstellungen = kx::demo::demoAirStartSettings();
    einstellungen.Aufloesung = Aufloesung();
    ASSERT_TRUE(kx::demo::generateDemoInstallation(inst_.root(), einstellungen, fehler)) << fehler;
    SetzeVariablenZurueck();
    FormCreate();
    seite_ = kx::kit::bufferByHandle(Bildschirmpuffer);
    ASSERT_NE(seite_, nullptr);
    soft_ = kx::kit::renderer3D();
    Cockpitansicht = 1;
    CockpitAnzeigeAn = 1;
    Fremdansicht = 0;
    Variomodus = 0;
    Sollfahrtmodus = 0;
    Drehmatrizen();
  }
  // The settings' screen size: 800 x 600.
  virtual int32_t Aufloesung() const { return 2; }
  void TearDown() override {
    kx::kit::setRenderer3D(soft_);
    GebeAnzeigeFrei();
  }

  // The frame's scene as the running program draws it, through the renderer installed now.
  kx::kit::Buffer Bild() {
    ZeichneSzeneMitKit();
    if (gl_) {
      kx::kit::Buffer b(seite_->width(), seite_->height());
      gl_->readBack({b.pixels(), b.width(), b.height(), b.width()});
      return b;
    }
    return *seite_;
  }

  // Switches to the kit's OpenGL path; false (the test skipped) without an OpenGL context.
  bool NachD3D() {
    context_.emplace(seite_->width(), seite_->height());
    if (!context_->ok()) return false;
    gl_.emplace(&kx::kit::test::GLContext::load, seite_->width(), seite_->height());
    if (!gl_->ok()) return false;
    kx::kit::setRenderer3D(&*gl_);
    kx::test::BereiteKitRendererVor(*gl_);
    kx::test::DefiniereModelltexturenNeu();
    LadeInstrumententextur();
    LadeInstrumentenbrett();
    LadeSchrifttextur();
    return true;
  }

  void PruefeNadeln(const char* build) {
    for (const Nadel& n : kNadeln) {
      const InstrumentTyp& i = Cockpitdaten.Instrumente[n.record];
      n.setze(n.a);
      const kx::kit::Buffer bei_a = Bild();
      n.setze(n.b);
      const kx::kit::Buffer bei_b = Bild();
      Speichere(bei_a, std::string(build) + "_" + n.name + ".bmp");
      // Halfway along the needle: its colour at the first value, the dial at the second.
      const float w = n.winkel(i, n.a);
      int px, py;
      ASSERT_TRUE(Panelpixel(i.MitteQuer + 0.5f * i.Zeigerlaenge * std::sin(w),
                             i.MitteTief - 0.5f * i.Zeigerlaenge * std::cos(w), px, py));
      ASSERT_TRUE(px > 1 && py > 1 && px < seite_->width() - 2 && py < seite_->height() - 2) << n.name;
      EXPECT_TRUE(NadelfarbeBei(bei_a, i, px, py)) << build << ": no " << n.name << " needle at " << px << "," << py;
      EXPECT_NE(bei_a.at(px, py), bei_b.at(px, py)) << build << ": the " << n.name << " needle does not move";
    }
  }

  // Pixels of the airbrake lever's colour in the picture, and their centre.
  struct Hebel {
    int anzahl = 0;
    double x = 0, y = 0;
  };
  static Hebel Hebelpixel(const kx::kit::Buffer& b) {
    const ObjektModellTyp& m = ObjektModelle[BremsklappenhebelModell];
    const ModellFlaecheTyp& f = m.Flaechen[0];
    Hebel h;
    for (int y = 0; y < b.height(); ++y)
      for (int x = 0; x < b.width(); ++x)
        if (b.at(x, y) == kx::kit::rgb(f.Rot, f.Gruen, f.Blau)) {
          ++h.anzahl;
          h.x += x;
          h.y += y;
        }
    if (h.anzahl > 0) {
      h.x /= h.anzahl;
      h.y /= h.anzahl;
    }
    return h;
  }

  void PruefeHebel(const char* build) {
    ASSERT_GE(BremsklappenhebelModell, 0);
    Bremsklappen = 0;
    const kx::kit::Buffer zu = Bild();
    Bremsklappen = BremsklappenMax;
    const kx::kit::Buffer auf = Bild();
    Speichere(zu, std::string(build) + "_airbrakes_in.bmp");
    Speichere(auf, std::string(build) + "_airbrakes_out.bmp");
    const Hebel a = Hebelpixel(zu), b = Hebelpixel(auf);
    // A lever a pilot sees: dozens of pixels, in the lower half beside the panel's middle.
    EXPECT_GT(a.anzahl, 40) << build;
    EXPECT_GT(b.anzahl, 40) << build;
    EXPECT_GT(a.y, zu.height() / 2) << build;
    EXPECT_LT(a.x, zu.width() / 2) << build;
    // Pulling the airbrakes brings the lever back towards the pilot: lower in the picture.
    EXPECT_GT(b.y - a.y, 5) << build;
    // Nothing of the cockpit crosses the sky straight ahead (no frame or thread across the view).
    int dunkel = 0;
    for (int y = 0; y < zu.height() / 4; ++y)
      for (int x = zu.width() / 2 - 40; x <= zu.width() / 2 + 40; ++x) {
        const Pixel p = zu.at(x, y);
        dunkel += kx::kit::redOf(p) < 80 && kx::kit::greenOf(p) < 80 && kx::kit::blueOf(p) < 80;
      }
    EXPECT_EQ(dunkel, 0) << build;
    // The sky above the panel, and the panel's face between its dials.
    EXPECT_GT(kx::test::anteil(zu, 20, zu.height() * 3 / 10, kx::test::himmel), 0.5) << build;
    EXPECT_GT(kx::test::Panelflaechenanteil(zu, zu.height() * 62 / 100), 0.4) << build;
  }

  // The words of a panel text in a picture with and without it, around its baseline centre (the
  // clock's second hand elsewhere follows the real time); the height of its tallest word in rows.
  std::vector<kx::test::Wort> Paneltext(const kx::kit::Buffer& mit, const kx::kit::Buffer& ohne,
                                        const TextanzeigeTyp& t, int& hoehe) {
    int px = 0, py = 0;
    EXPECT_TRUE(Panelpixel(t.Quer, t.Tief, px, py));
    const int r = seite_->width() / 16;
    std::vector<kx::test::Wort> woerter = kx::test::Woerter(mit, ohne, px - r, py - r / 2, px + r, py + r / 4);
    hoehe = 0;
    for (const kx::test::Wort& w : woerter) hoehe = std::max(hoehe, w.y1 - w.y0 + 1);
    return woerter;
  }

  // The MacCready readout "2.5" on the panel, every word at a contrast of 4.5 or more, and the
  // heights of its digits and of those of the panel's other reading, the altimeter's pressure window.
  // The picture is saved as build + name.
  void Ziffernhoehen(const char* build, const char* name, int& ziffern, int& druckziffern) {
    Sollfahrtmodus = 1;
    MacCready = 2.5f;
    const kx::kit::Buffer mit = Bild();
    Cockpitdaten.Schalter[9] = 0;
    const kx::kit::Buffer ohne = Bild();
    Cockpitdaten.Schalter[9] = 1;
    Sollfahrtmodus = 0;
    Speichere(mit, std::string(build) + name);
    const std::vector<kx::test::Wort> anzeige = Paneltext(mit, ohne, Cockpitdaten.MacCreadyAnzeige, ziffern);
    EXPECT_FALSE(anzeige.empty()) << build << ": no MacCready readout";
    for (const kx::test::Wort& w : anzeige)
      EXPECT_GE(w.kontrast, 4.5) << build << ": readout columns " << w.x0 << " .. " << w.x1;
    // The pressure window shows on every fifth frame only while the altimeter is being set.
    DruckEinstellen = 1;
    Bildzaehler = 5;
    const kx::kit::Buffer druck = Bild();
    Bildzaehler = 6;
    const kx::kit::Buffer ohneDruck = Bild();
    DruckEinstellen = 0;
    EXPECT_FALSE(Paneltext(druck, ohneDruck, Cockpitdaten.Druckfenster, druckziffern).empty()) << build;
  }

  // The MacCready readout on the panel, its digits as tall as those of the pressure window, also
  // zoomed in, and (the software build: the page's 2D is the same in both) every word of the data
  // band, against their grounds at a contrast of 4.5 or more; a height just below zero reads "0" as
  // one just above it does.
  void PruefeAnzeigen(const char* build, bool band) {
    ASSERT_EQ(Cockpitdaten.Schalter[9], 1);
    int ziffern = 0, druckziffern = 0;
    Ziffernhoehen(build, "_maccready.bmp", ziffern, druckziffern);
    // As tall as the other reading, within a fifth: neither a mark nor a magnified blur.
    EXPECT_NEAR(ziffern, druckziffern, std::max(2, druckziffern / 5))
        << build << ": the readout's digits against the pressure window's, in rows at " << seite_->width() << " x "
        << seite_->height();
    // Zoomed in (Alt+F11), the readout grows with the panel.
    const float bildwinkel = Bildwinkel;
    Bildwinkel = 0.75f * bildwinkel;
    int nah = 0, drucknah = 0;
    Ziffernhoehen(build, "_maccready_zoomed.bmp", nah, drucknah);
    Bildwinkel = bildwinkel;
    EXPECT_GE(nah, ziffern * 6 / 5) << build << ": zoomed in";
    EXPECT_NEAR(nah, drucknah, std::max(2, drucknah / 5)) << build << ": zoomed in";
    if (!band) return;

    DatenboxImCockpit = 1;
    const kx::kit::Buffer b = Bild();
    Speichere(b, std::string(build) + "_data_band.bmp");
    const int unten = StatustextHoehe(b.width()) + 1;
    const std::vector<kx::test::Wort> woerter =
        kx::test::Woerter(b, kx::test::Zeilengrund(b, 0, unten), 0, 0, b.width() - 1, unten);
    EXPECT_GE(woerter.size(), 8u) << build;
    for (const kx::test::Wort& w : woerter)
      EXPECT_GE(w.kontrast, 4.5) << build << ": band columns " << w.x0 << " .. " << w.x1;
    for (const uint8_t ueberGrund : {0, 1}) {
      HoeheUeberGrundAnzeigen = ueberGrund;
      const float hug = HoeheUeberGrund;
      Hoehenmesserversatz = FlugzeugZ - 0.3f;
      HoeheUeberGrund = 0.3f;
      const kx::kit::Buffer minus = Bild();
      Hoehenmesserversatz = FlugzeugZ + 0.3f;
      HoeheUeberGrund = -0.3f;
      const kx::kit::Buffer plus = Bild();
      HoeheUeberGrund = hug;
      int anders = 0;
      for (int y = 0; y <= unten; ++y)
        for (int x = 0; x < b.width(); ++x) anders += minus.at(x, y) != plus.at(x, y);
      EXPECT_EQ(anders, 0) << build << ": height above the ground " << int(ueberGrund);
    }
    HoeheUeberGrundAnzeigen = 0;
    DatenboxImCockpit = 0;
  }

  kxtest::TempInstallation inst_;
  kxtest::FakeServices fake_;
  kx::kit::Buffer* seite_ = nullptr;
  kx::kit::Renderer3D* soft_ = nullptr;
  std::optional<kx::kit::test::GLContext> context_;
  std::optional<kx::kit::OpenGLRenderer3D> gl_;
};

TEST_F(CockpitansichtBild, EveryNeedleShowsWhereItsValuePutsItInBothKitBuilds) {
  PruefeNadeln("soft");
  if (!NachD3D()) GTEST_SKIP() << "no OpenGL context";
  PruefeNadeln("d3d");
}

TEST_F(CockpitansichtBild, TheAirbrakeLeverShowsInTheCockpitAndSlidesWithTheAirbrakesInBothKitBuilds) {
  PruefeHebel("soft");
  if (!NachD3D()) GTEST_SKIP() << "no OpenGL context";
  PruefeHebel("d3d");
}

// At 1280 x 1024.
class CockpitansichtBildGross : public CockpitansichtBild {
 protected:
  int32_t Aufloesung() const override { return 4; }
};

TEST_F(CockpitansichtBildGross, TheMacCreadyReadoutAndTheDataBandReadInBothKitBuilds) {
  PruefeAnzeigen("soft", true);
  if (!NachD3D()) GTEST_SKIP() << "no OpenGL context";
  PruefeAnzeigen("d3d", false);
}

}  // namespace
