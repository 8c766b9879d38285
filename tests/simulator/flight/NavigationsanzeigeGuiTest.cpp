// The navigation page and the status texts over an outside view, drawn by the kit's software
// renderer (Kestrix_Soft) and its OpenGL renderer (Kestrix_D3D, SDL offscreen with EGL +
// llvmpipe): the page sits on its instrument-sheet background with its text, the data band runs
// along the top, the start prompt reads on its dark band, and both pictures match; the viewed
// aircraft's band holds its name and readings at the smallest and the largest screen size. With
// KX_NAVIGATION_PICTURES set to a folder both
// pictures are written there as BMP for a look.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "AC.h"
#include "Buffer.h"
#include "Cockpit.h"
#include "Cockpit_Instrumente.h"
#include "DemoCockpitFixture.h"
#include "Flugaufgaben.h"
#include "Flugverkehr.h"
#include "Fonts.h"
#include "Kit3DGLContext.h"
#include "Kit3DOpenGL.h"
#include "Kartenseite.h"
#include "Kit3DSoftware.h"
#include "Navigationsanzeige.h"
#include "Pictures.h"
#include "SceneryPictures.h"
#include "Tasten_Ansicht.h"
#include "Strings.h"
#include "Tasten_Optionen.h"
#include "UnitEndanflug.h"
#include "Variablen.h"
#include "Win_Verwaltung_Anzeige.h"
#include "Zeichenroutinen.h"
#include "fliegen_Kamera.h"

namespace {

namespace fs = std::filesystem;
using kx::kit::Pixel;

constexpr Pixel kHimmel = kx::kit::rgb(120, 170, 230);

// The red of the start prompt, its blended edges too.
bool rot(Pixel p) {
  return kx::kit::redOf(p) > 100 && 3 * kx::kit::greenOf(p) < kx::kit::redOf(p) && 3 * kx::kit::blueOf(p) < kx::kit::redOf(p);
}

class NavigationsBild : public ::testing::Test {
 protected:
  // The screen's width; its height is three quarters of it.
  virtual int breite() const { return 800; }

  void SetUp() override {
    kW = breite();
    kH = kW * 3 / 4;
    root_ = fs::temp_directory_path() / ("kx_navigation_" + std::to_string(::getpid()));
    ASSERT_TRUE(kx::test::LadeDemoCockpit(root_, kW, kH, false,
                                          {SetzeFlugaufgabenZurueck, SetzeNavigationsanzeigeZurueck,
                                           SetzeEndanflugZurueck}));
    Sprache = 2;
    SetzeSprachtexte();
    for (float& f : Einheitenfaktoren) f = 1.0f;
    Sichtfenster[0] = 0;
    Sichtfenster[1] = kW - 1;
    Sichtfenster[2] = 0;
    Sichtfenster[3] = kH - 1;
    LadeInstrumententextur();
    LadeSchriften();
    LegeNavigationspufferAn();
    ASSERT_GE(Navigationspuffer, 0);

    // An outside view before the start, the page in mode 1, airbrakes out, a hard landing shown.
    Cockpitansicht = 0;
    Navigationsseite = 1;
    Navigationsmodus = 1;
    Aufgabentyp = 2;
    FlugzeugBreite = 47.1234f;
    FlugzeugLaenge = 8.5678f;
    Fahrt = 25;
    FlugzeugZ = -1234;
    HoeheUeberGrund = -734;
    EnergievarioMittel = 2.4f;
    Kompasskurs = 75;
    FramerateAnzeigen = 1;
    Framerate = 42.5f;
    Landezustand = 3;
    Bildzaehler = 11;
    SimulationLaeuft = 0;
    Bremsklappen = 0.5f;
  }
  void TearDown() override {
    kx::kit::setRenderer3D(nullptr);
    kx::kit::freeAllBuffers();
    kx::kit::freeAllFonts();
    fs::remove_all(root_);
  }

  // A flat sky through the renderer, then the overlays into the page as the frame draws them.
  void zeichne(kx::kit::Renderer3D& r) {
    kx::kit::setRenderer3D(&r);
    r.setView({0, kW - 1, 0, kH - 1}, Sichtmassstab());
    kx::kit::selectBuffer(Bildschirmpuffer);
    r.setDepthRange(1, 100);
    r.setRenderState(0);
    r.setColourRGB(kx::kit::redOf(kHimmel), kx::kit::greenOf(kHimmel), kx::kit::blueOf(kHimmel));
    const kx::kit::Point3 himmel[4] = {{-100, 100, 50}, {100, 100, 50}, {100, -100, 50}, {-100, -100, 50}};
    r.drawPolygon(himmel, 4);
    r.flush();
    ZeichneStatustexte();
    ZeichneNavigationsanzeige();
  }

  void speichere(const kx::kit::Buffer& b, const char* name) {
    kx::test::speichereBild("KX_NAVIGATION_PICTURES", b, name);
  }

  // The viewed aircraft's band at the bottom: its name and its four readings inside the band and
  // clear of the screen's edges, dark at a contrast of 4.5 or more.
  void fremdleisteImBand() {
    kx::kit::Buffer* seite = kx::kit::bufferByHandle(Bildschirmpuffer);
    ASSERT_NE(seite, nullptr);
    SetzeFlugverkehrZurueck();
    AnzahlVerkehrsobjekte = 1;
    VerkehrsobjektTyp& o = Verkehrsobjekte[0];
    o.Z = -1234.5f;
    o.Fahrt = 30;
    o.Steigrate = -2.5f;
    o.Kurs = 270 / 57.3f;
    Fremdansicht = 1;
    FremdobjektNr = 0;
    const auto band = [&](const char* name) {
      o.Name = name;
      kx::kit::clear(*seite, kHimmel);
      ZeichneStatustexte();
      return *seite;
    };
    const kx::kit::Buffer mit = band("Platzrunde"), ohne = band("");
    speichere(mit, ("viewed_band_" + std::to_string(kW) + ".bmp").c_str());
    int oben = kH - 1;
    while (oben > 0 && mit.at(kW - 1, oben - 1) != kHimmel) --oben;
    EXPECT_GE(kH - oben, 38) << "the band's rows";
    int ueber = 0, drin = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        if (mit.at(x, y) != ohne.at(x, y)) ++(y < oben ? ueber : drin);
    EXPECT_GT(drin, 20) << "the name";
    EXPECT_EQ(ueber, 0) << "the name's pixels above the band";
    const std::vector<kx::test::Wort> woerter =
        kx::test::Woerter(mit, kx::test::Zeilengrund(mit, oben, kH - 1), 0, oben, kW - 1, kH - 1);
    EXPECT_GE(woerter.size(), 5u);
    for (const kx::test::Wort& w : woerter) {
      EXPECT_GE(w.kontrast, 4.5) << "columns " << w.x0 << " .. " << w.x1;
      EXPECT_GE(w.x0, 2);
      EXPECT_LE(w.x1, kW - 3) << "columns " << w.x0 << " .. " << w.x1;
    }
    Fremdansicht = 0;
    SetzeFlugverkehrZurueck();
  }

  fs::path root_;
  int kW = 0, kH = 0;
};

class NavigationsBildKlein : public NavigationsBild {
 protected:
  int breite() const override { return 640; }
};
class NavigationsBildGross : public NavigationsBild {
 protected:
  int breite() const override { return 1600; }
};

int zaehle(const kx::kit::Buffer& b, int x1, int y1, int x2, int y2, Pixel farbe) {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) n += b.at(x, y) == farbe ? 1 : 0;
  return n;
}

TEST_F(NavigationsBild, SoftwareAndOpenGLDrawTheSamePageAndBand) {
  kx::kit::SoftwareRenderer3D soft;
  kx::kit::Buffer* seite = kx::kit::bufferByHandle(Bildschirmpuffer);
  ASSERT_NE(seite, nullptr);
  soft.setTarget({seite->pixels(), kW, kH, kW});
  zeichne(soft);
  const kx::kit::Buffer weich = *seite;
  speichere(weich, "navigation_soft.bmp");

  // The data band: grey over the top rows, black numbers in it.
  const int h = StatustextHoehe(kW);
  EXPECT_EQ(weich.at(kW - 5, 1), kx::kit::rgb(170, 170, 170));
  EXPECT_GT(zaehle(weich, 0, 0, kW - 1, h + 2, kx::kit::rgb(0, 0, 0)), 30);
  // The page: its sheet background copied to (8, 25) with green-grey text on it.
  const int W = Cockpitdaten.Navigationsseite[2], H = Cockpitdaten.Navigationsseite[3];
  const kx::kit::Buffer* blatt = kx::kit::bufferByHandle(Instrumentenbildpuffer);
  ASSERT_NE(blatt, nullptr);
  const Pixel grund = blatt->at(Cockpitdaten.Navigationsseite[0] + W / 2, Cockpitdaten.Navigationsseite[1] + H - 3);
  EXPECT_EQ(weich.at(8 + W / 2, 26 + H - 3), grund);
  EXPECT_GT(zaehle(weich, 8, 26, 8 + W - 1, 25 + H, kx::kit::rgb(40, 60, 40)), 100);
  // The white verdict in the middle; the start prompt red on a dark band over the sky.
  EXPECT_GE(kx::test::Schriftkontrast(weich, kW / 8, 30, kW - kW / 8, 70, rot), 4.5) << "the start prompt";
  EXPECT_GT(zaehle(weich, kW / 4, kH / 2 - 170, 3 * kW / 4, kH / 2 - 145, kx::kit::rgb(255, 255, 255)), 20);

  // The viewfinder closes the page.
  Fotosucher = 1;
  Simulationszeit = 14 * 3600 + 30 * 60 + 10;
  ZeichneStatustexte();
  EXPECT_EQ(Navigationsseite, 0);
  EXPECT_GT(zaehle(*seite, 80, 60, 160, 100, kx::kit::rgb(247, 239, 115)), 20);
  speichere(*seite, "navigation_viewfinder.bmp");
  Fotosucher = 0;
  Navigationsseite = 1;

  // The start hint from frame 11 on, while the flight waits for the space bar.
  const auto hinweis = [&](int32_t bild, uint8_t laeuft) {
    kx::kit::clear(*seite, kHimmel);
    Bildzaehler = bild;
    SimulationLaeuft = laeuft;
    ZeichneStatustexte();
    return zaehle(*seite, 0, 40, kW - 1, 64, kx::kit::rgb(255, 0, 0));
  };
  EXPECT_EQ(hinweis(10, 0), 0);
  EXPECT_GT(hinweis(11, 0), 50);
  EXPECT_EQ(hinweis(500, 1), 0);
  // Once the flight runs, the red status lines where the prompt was.
  EXPECT_GT(zaehle(*seite, kW / 4, 3 * h, 3 * kW / 4, 5 * h, kx::kit::rgb(255, 5, 5)), 20);
  // A Space pressed before the wings are level: the prompt says the start is coming, drawn as the
  // prompt is.
  const auto prompt = [&](uint8_t vorgemerkt) {
    StartVorgemerkt = vorgemerkt;
    hinweis(11, 0);
    StartVorgemerkt = 0;
    return kx::kit::Buffer(*seite);
  };
  const kx::kit::Buffer aufLeertaste = prompt(0), startFolgt = prompt(1);
  const std::string leertaste(TxtStartDurchLeertaste.view());
  TxtStartDurchLeertaste = TxtStartFolgt.view();
  const kx::kit::Buffer alsPrompt = prompt(0);
  TxtStartDurchLeertaste = leertaste;
  EXPECT_FALSE(TxtStartFolgt.empty());
  EXPECT_EQ(kx::test::mittlererUnterschied(startFolgt, alsPrompt), 0.0);
  EXPECT_GT(kx::test::mittlererUnterschied(startFolgt, aufLeertaste), 0.0);
  Bildzaehler = 11;
  SimulationLaeuft = 0;

  kx::kit::test::GLContext context(kW, kH);
  if (!context.ok()) GTEST_SKIP() << context.error();
  kx::kit::OpenGLRenderer3D gl(&kx::kit::test::GLContext::load, kW, kH);
  ASSERT_TRUE(gl.ok());
  // The page's 2D over the read-back 3D, as Kestrix_D3D lays it: its key colour is none the
  // overlays draw (they draw black).
  const Pixel schluessel = kx::kit::rgb(1, 2, 3);
  kx::kit::clear(*seite, schluessel);
  zeichne(gl);
  kx::kit::Buffer hart(kW, kH);
  gl.readBack({hart.pixels(), kW, kH, kW});
  kx::kit::fillKeyFrom(*seite, hart, schluessel);
  speichere(*seite, "navigation_gl.bmp");
  EXPECT_GE(kx::test::Schriftkontrast(*seite, kW / 8, 30, kW - kW / 8, 70, rot), 4.5) << "the start prompt";
  EXPECT_LT(kx::test::mittlererUnterschied(weich, *seite), 2.0);
}

TEST_F(NavigationsBild, TheChosenObjectsBoxAndTheViewedAircraftsBand) {
  kx::kit::Buffer* seite = kx::kit::bufferByHandle(Bildschirmpuffer);
  ASSERT_NE(seite, nullptr);
  SetzeFlugverkehrZurueck();
  AnzahlVerkehrsobjekte = 2;
  Verkehrsobjekte[1].Name = "Platzrunde";
  Verkehrsobjekte[1].Z = -500;
  Verkehrsobjekte[1].Fahrt = 30;
  const Pixel gelb = kx::kit::rgb(241, 246, 186);
  const int h = StatustextHoehe(kW);

  // Every word of a band against the band: dark letters at a contrast of 4.5 or more.
  const auto liest = [&](int x0, int y0, int x1, int y1, const char* band) {
    const kx::kit::Buffer b = *seite;
    const std::vector<kx::test::Wort> woerter = kx::test::Woerter(b, kx::test::Zeilengrund(b, y0, y1), x0, y0, x1, y1);
    EXPECT_FALSE(woerter.empty()) << band;
    for (const kx::test::Wort& w : woerter)
      EXPECT_GE(w.kontrast, 4.5) << band << " columns " << w.x0 << " .. " << w.x1;
  };

  // F10 chose object 1: its name, dark on a pale box at the centre.
  Objektwahl = 1;
  GewaehltesObjekt = 1;
  kx::kit::clear(*seite, kHimmel);
  ZeichneStatustexte();
  EXPECT_GT(zaehle(*seite, kW / 2 - 20 * h, kH / 2 - h, kW / 2 + 20 * h, kH / 2 + h, gelb), 20 * h * 2 * h);
  EXPECT_GT(zaehle(*seite, kW / 2 - 20 * h, kH / 2 - h, kW / 2 + 20 * h, kH / 2 + h, kx::kit::rgb(5, 5, 5)), 20);
  EXPECT_EQ(seite->at(kW / 2, kH / 2 - h), kx::kit::rgb(0, 0, 0)) << "its frame";
  liest(kW / 2 - 20 * h + 1, kH / 2 - h + 1, kW / 2 + 20 * h - 1, kH / 2 + h - 1, "the chosen object's box");

  // Viewing it: the band at the bottom in place of the own data band at the top, its readings dark.
  Objektwahl = 0;
  Fremdansicht = 1;
  FremdobjektNr = 1;
  kx::kit::clear(*seite, kHimmel);
  ZeichneStatustexte();
  EXPECT_EQ(seite->at(kW / 2, kH - 30), gelb);
  EXPECT_GT(zaehle(*seite, 0, kH - 38, kW - 1, kH - 1, kx::kit::rgb(5, 5, 5)), 20);
  EXPECT_EQ(zaehle(*seite, 0, 0, kW - 1, h + 2, kx::kit::rgb(170, 170, 170)), 0);
  liest(0, kH - 38, kW - 1, kH - 1, "the viewed aircraft's band");
  // Parked (height, speed, climb and course 0), or just off zero either way: the same band, no "-0".
  const auto band = [&](float wert) {
    VerkehrsobjektTyp& o = Verkehrsobjekte[1];
    o.Z = o.Fahrt = o.Steigrate = o.Kurs = wert;
    kx::kit::clear(*seite, kHimmel);
    ZeichneStatustexte();
    return *seite;
  };
  const kx::kit::Buffer geparkt = band(0), darunter = band(-0.001f), darueber = band(0.001f);
  EXPECT_EQ(kx::test::mittlererUnterschied(geparkt, darueber), 0.0) << "parked";
  EXPECT_EQ(kx::test::mittlererUnterschied(darunter, darueber), 0.0) << "just below zero";
  speichere(geparkt, "viewed_band_parked.bmp");
  Fremdansicht = 0;
  SetzeFlugverkehrZurueck();
}

TEST_F(NavigationsBildKlein, TheViewedAircraftsBandHoldsItsNameAndReadings) { fremdleisteImBand(); }
TEST_F(NavigationsBildGross, TheViewedAircraftsBandHoldsItsNameAndReadings) { fremdleisteImBand(); }

// The white verdict over a white cloud still reads: a dark ring lies around its letters.
TEST_F(NavigationsBild, TheWhiteVerdictReadsOverAWhiteCloud) {
  kx::kit::Buffer* seite = kx::kit::bufferByHandle(Bildschirmpuffer);
  ASSERT_NE(seite, nullptr);
  kx::kit::clear(*seite, kx::kit::rgb(255, 255, 255));
  Bildzaehler = 500;
  SimulationLaeuft = 1;
  FramerateAnzeigen = 0;
  Navigationsseite = 0;
  ZeichneStatustexte();
  EXPECT_GT(zaehle(*seite, kW / 4, kH / 2 - 172, 3 * kW / 4, kH / 2 - 140, kx::kit::rgb(0, 0, 0)), 100);
}

// Every line the page can show fits the demo cockpit's page in every language, with long numbers:
// each mode in each of its branches (the final-glide modes reachable with a flap line, high above
// the glide path, and out of reach).
TEST_F(NavigationsBild, EveryLineOfThePageFitsItInEveryLanguage) {
  const kx::kit::Font* schrift = kx::kit::fontByHandle(ff9x11);
  ASSERT_NE(schrift, nullptr);
  const int32_t W = Cockpitdaten.Navigationsseite[2], tx = Cockpitdaten.NavigationsTextX;
  Aufgabentyp = 4;
  Startszenario = 1;
  FlugzeugX = 1000;
  FlugzeugY = 1000;
  StartpunktX = Wendepunkt1X = Wendepunkt2X = ZielX = 120000;
  StartpunktY = Wendepunkt1Y = Wendepunkt2Y = ZielY = 50000;
  StartpunktBreite = Wendepunkt1Breite = Wendepunkt2Breite = ZielBreite = 47.9999f;
  StartpunktLaenge = Wendepunkt1Laenge = Wendepunkt2Laenge = ZielLaenge = 118.9999f;
  Kartenpunkt[0] = 120000;
  Kartenpunkt[1] = 50000;
  FlugzeugZ = -2345;
  Fahrt = 69;
  EnergievarioMittel = -12.34f;
  Kompasskurs = 359.9f;
  Abfluganmeldung = Wendepunkt1Erreicht = Wendepunkt2Erreicht = ZielErreicht = 1;
  Abflughoehe = 1000;
  Abflugzeit = 0;
  Simulationszeit = 3600;
  Schenkel1 = Schenkel2 = Aufgabenlaenge = 300000;
  EndanflugFahrt = 188.8f;
  EndanflugKlappe = 3;
  EndanflugMacCready = -10.5f;
  EndanflugSteuerkurs = 179.9f;
  struct Zustand {
    uint8_t abflug;
    int32_t klappen;
    float reserve;
    uint8_t ueberGleitpfad;
  } const zustaende[] = {{0, 1, 50, 0}, {1, 4, 50, 0}, {1, 1, -500, 0}, {1, 1, 500, 1}};
  for (int32_t sprache = 1; sprache <= 3; ++sprache) {
    Sprache = sprache;
    for (uint8_t einheiten : {0, 1}) {
      Einheitenflag = einheiten;
      SetzeSprachtexte();
      for (const Zustand& z : zustaende) {
        AbflugGueltig = z.abflug;
        Klappenzahl = z.klappen;
        EndanflugReserve = z.reserve;
        EndanflugUeberGleitpfad = z.ueberGleitpfad;
        for (int32_t modus = 1; modus <= 10; ++modus) {
          Navigationsmodus = modus;
          FuelleSeitenzeilen();
          for (const std::string& zeile : Seitenzeilen) {
            EXPECT_LE(tx + schrift->textWidth(zeile), W - 2)
                << "language " << sprache << ", mode " << modus << ": \"" << zeile << "\"";
          }
        }
      }
    }
  }
  EndanflugUeberGleitpfad = 0;
}

}  // namespace
