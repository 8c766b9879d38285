#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "AC.h"
#include "Buffer.h"
#include "DemoInstallation.h"
#include "DemoAircraft.h"
#include "DemoMotorGlider.h"
#include "DemoSettings.h"
#include "DemoPictures.h"
#include "FakeServices.h"
#include "Fonts.h"
#include "Kit3D.h"
#include "Paths.h"
#include "Pictures.h"
#include "SettingsFixture.h"
#include "Variablen.h"
#include "Win_Verwaltung.h"
#include "Win_Verwaltung_Anzeige.h"
#include "Win_Verwaltung_Bildschirme.h"

namespace {
using kx::kit::rgb;
namespace fs = std::filesystem;

class Anzeige : public ::testing::Test {
 protected:
  void SetUp() override {
    SetzeVariablenZurueck();
    kx::kit::freeAllBuffers();
  }
  void TearDown() override { kx::kit::freeAllBuffers(); }
  // A page and a background of the screen size, as the display set-up makes them.
  kx::kit::Buffer& seite(int32_t w, int32_t h) {
    Bildbreite = w;
    Bildhoehe = h;
    Bildschirmpuffer = kx::kit::allocateBuffer(w, h);
    Hintergrundpuffer = kx::kit::allocateBuffer(w, h);
    kx::kit::clear(*kx::kit::bufferByHandle(Hintergrundpuffer), rgb(1, 2, 3));
    return *kx::kit::bufferByHandle(Bildschirmpuffer);
  }
  kxtest::FakeServices fake;
};

// The kit's viewport ratio gives the vertical field of view Bildwinkel over the whole view, as the
// OpenGL build's perspective does: a point on the upper edge of the view cone lands on the top
// row, one on the side edge of the horizontal field on the last column.
TEST_F(Anzeige, SichtmassstabGivesTheViewAngleOverTheViewHeight) {
  struct Fall {
    int32_t w, h;
    float winkel;
  };
  for (const Fall f : {Fall{800, 600, 54}, Fall{1024, 768, 60}, Fall{1280, 1024, 48}, Fall{1600, 1200, 20}}) {
    SCOPED_TRACE(f.w);
    Sichtfenster[0] = 0;
    Sichtfenster[1] = f.w - 1;
    Sichtfenster[2] = 0;
    Sichtfenster[3] = f.h - 1;
    Bildwinkel = f.winkel;
    kx::kit::Projection p;
    p.setView({0, f.w - 1, 0, f.h - 1}, Sichtmassstab());
    const double t = std::tan(f.winkel / 2 / 57.29577951308232);
    double x = 0, y = 0;
    ASSERT_TRUE(p.project({0, t * 100, 100}, x, y));
    EXPECT_NEAR(y, 0.0, 1e-3);
    ASSERT_TRUE(p.project({t * f.w / f.h * 100, 0, 100}, x, y));
    EXPECT_NEAR(x, f.w, 1e-3);
  }
  // No view angle read: 90 degrees across.
  Bildwinkel = 0;
  EXPECT_FLOAT_EQ(Sichtmassstab(), 1.0f);
}

TEST_F(Anzeige, WipeTakesOnePresentedStepPerEightPixels) {
  kx::kit::Buffer& s = seite(800, 600);
  WischeBildschirm();
  EXPECT_EQ(fake.display.count("present"), 100);
  const kx::kit::Pixel grau = rgb(40, 40, 40);
  for (int x : {0, 3, 399, 401, 799}) EXPECT_EQ(s.at(x, 300), grau) << x;
}

TEST_F(Anzeige, LoadingBarEnds) {
  for (int32_t w : {640, 800, 1024, 1280, 1400, 1600}) {
    const LadeboxLayout b = LadeboxFuer(w);
    EXPECT_LT(LadebalkenEnde(b, 0), b.links + 21) << w;  // no bar
    EXPECT_EQ(LadebalkenEnde(b, 100), b.rechts - 20) << w;
  }
  EXPECT_STREQ(LadeboxFuer(640).aufloesungstext, "resolution 640x480");
  EXPECT_STREQ(LadeboxFuer(1024).aufloesungstext, "1024x768");
}

TEST_F(Anzeige, LoadingScreenDrawsFrameAndBarOverTheBackground) {
  kx::kit::Buffer& s = seite(800, 600);
  const LadeboxLayout b = LadeboxFuer(800);
  const int y = b.oben + (b.balkenOben + b.balkenUnten) / 2;
  const kx::kit::Pixel gruen = rgb(0, 255, 0);
  ShowLoadingProgress(0);
  EXPECT_EQ(fake.display.count("present"), 1);
  EXPECT_EQ(s.at(b.links + 21, y), rgb(1, 2, 3));  // no bar at 0 %
  EXPECT_EQ(s.at(b.links + 20, y), rgb(255, 255, 255));  // the frame's left edge
  EXPECT_EQ(Ladebox[2], b.rechts);
  ShowLoadingProgress(50);
  EXPECT_EQ(s.at(b.links + 21, y), gruen);
  EXPECT_EQ(s.at(LadebalkenEnde(b, 50), y), gruen);
  EXPECT_EQ(s.at(LadebalkenEnde(b, 50) + 1, y), rgb(1, 2, 3));
  ShowLoadingProgress(100);
  EXPECT_EQ(s.at(b.rechts - 20, y), gruen);  // up to the frame's right edge
  EXPECT_EQ(s.at(b.rechts - 19, y), rgb(1, 2, 3));
}

TEST_F(Anzeige, VersionLineOnlyWhereTheBuildHasOne) {
  LadeSchriften();
  const LadeboxLayout b = LadeboxFuer(800);
  auto weissInZeile = [&](const kx::kit::Buffer& s) {
    int n = 0;
    for (int y = b.oben + b.versionszeile - 8; y <= b.oben + b.versionszeile; ++y)
      for (int x = b.links; x <= b.rechts; ++x) n += s.at(x, y) == rgb(255, 255, 255);
    return n;
  };
  kx::kit::Buffer& s = seite(800, 600);
  Grafikversion = "OpenGL version 4.5";
  ShowLoadingProgress(10);
  EXPECT_GT(weissInZeile(s), 20);
  Grafikversion.clear();
  ShowLoadingProgress(10);
  EXPECT_EQ(weissInZeile(s), 0);
  kx::kit::freeAllFonts();
}

TEST_F(Anzeige, MissingBackgroundGivesAPlainPicture) {
  kxtest::TempInstallation inst;
  seite(640, 480);
  LadeHintergrundbild(Hintergrundpuffer, "..\\Daten\\Allgemeines\\fehlt.jpg");
  const kx::kit::Buffer& h = *kx::kit::bufferByHandle(Hintergrundpuffer);
  EXPECT_NE(h.at(0, 0), rgb(1, 2, 3));
  EXPECT_EQ(h.at(0, 0), h.at(639, 479));
}

// The loading screen's white text stays readable on the demo's background at every screen size:
// behind the whole loading box the picture is dark enough for white (contrast ratio 3 or more).
TEST_F(Anzeige, LoadingBoxTextIsReadableOnTheDemoBackground) {
  kxtest::TempInstallation inst;
  fs::create_directories(inst.daten() / "Allgemeines");
  std::string fehler;
  ASSERT_TRUE(kx::demo::writeDemoPictures(inst.root(), fehler)) << fehler;
  auto leuchtdichte = [](kx::kit::Pixel p) {
    auto linear = [](int c) {
      const double v = c / 255.0;
      return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(kx::kit::redOf(p)) + 0.7152 * linear(kx::kit::greenOf(p)) +
           0.0722 * linear(kx::kit::blueOf(p));
  };
  for (auto [w, h] : {std::pair{640, 480}, {800, 600}, {1024, 768}, {1280, 1024}, {1600, 1200}}) {
    SCOPED_TRACE(w);
    seite(w, h);
    LadeHintergrundbild(Hintergrundpuffer, (inst.daten() / "Allgemeines" / "schreibtisch.jpg").string());
    const kx::kit::Buffer& bild = *kx::kit::bufferByHandle(Hintergrundpuffer);
    const LadeboxLayout b = LadeboxFuer(w);
    double hellste = 0;
    for (int y = b.oben; y <= b.unten; ++y)
      for (int x = b.links; x <= b.rechts; ++x) hellste = std::max(hellste, leuchtdichte(bild.at(x, y)));
    EXPECT_GE(1.05 / (hellste + 0.05), 3.0) << hellste;
    kx::kit::freeAllBuffers();
  }
}

TEST_F(Anzeige, FirstPictureIsShownInTheBoxThenZoomedToTheScreen) {
  kx::kit::Buffer& s = seite(800, 600);
  kx::kit::clear(s, rgb(200, 0, 0));  // the first 3D picture
  ShowLoadingProgress(98);
  kx::kit::clear(s, rgb(200, 0, 0));
  const int64_t start = fake.clock.now;
  KopiereHintergrundbild();
  EXPECT_GE(fake.clock.now - start, 2'000'000);
  EXPECT_EQ(fake.display.count("present"), 1 + 1 + 10);
  for (auto [x, y] : {std::pair{0, 0}, {799, 599}, {400, 300}}) EXPECT_EQ(s.at(x, y), rgb(200, 0, 0));
}

TEST_F(Anzeige, PauseScreenBox) {
  kx::kit::Buffer& s = seite(800, 600);
  ZeichnePausenbild();
  EXPECT_EQ(s.at(10, 10), rgb(170, 170, 170));
  EXPECT_EQ(s.at(400, 300), rgb(255, 255, 255));
  EXPECT_EQ(s.at(150, 300), rgb(0, 0, 0));  // frame, 2 pixels wide
  EXPECT_EQ(s.at(151, 300), rgb(0, 0, 0));
  EXPECT_EQ(s.at(152, 300), rgb(255, 255, 255));
}

TEST_F(Anzeige, SlideShowCyclesThePhotosAndSpaceSkips) {
  kxtest::TempInstallation inst;
  Basisverzeichnis = kx::files::basePathWindows();
  BaueDatenpfade();
  std::filesystem::create_directories(inst.daten() / "Fotos");
  const kx::kit::Pixel farben[3] = {rgb(200, 0, 0), rgb(0, 200, 0), rgb(0, 0, 200)};
  for (int i = 0; i < 3; ++i) {
    // A photo larger than the screen: it is read at its own size and scaled down.
    kx::kit::Buffer foto(900, 700, farben[i]);
    kx::kit::writePcx(inst.daten() / "Fotos" / ("Hochwald0000" + std::to_string(i + 1) + ".PCX"), foto);
  }
  kx::kit::Buffer& s = seite(800, 600);
  std::vector<kx::kit::Pixel> gezeigt;
  fake.keys.onPump = [&] {
    const int64_t t = fake.clock.now / 1000;
    fake.keys.down.clear();
    if (t < 300) fake.keys.down.insert(kx::sim::kScanP);  // the key that opened the show
    if (t >= 1000 && t < 1050) fake.keys.down.insert(kx::sim::kScanSpace);
    if (t >= 13000 && t < 13300) fake.keys.down.insert(kx::sim::kScanP);
    if (gezeigt.empty() || gezeigt.back() != s.at(5, 5)) gezeigt.push_back(s.at(5, 5));
  };
  ZeigeDiaschau();
  // Photo 1 from 0.3 s, Space at 1 s brings photo 2, then every 4.1 s: 3 and 1 again; P at 13 s.
  const std::vector<kx::kit::Pixel> erwartet = {0, farben[0], farben[1], farben[2], farben[0]};
  EXPECT_EQ(gezeigt, erwartet);
  EXPECT_GE(fake.clock.now, 13'300'000);  // left only once P is up again
}

TEST(Programmstart, MissingSettingsEndTheStartWithOneMessageAndTheLauncherAgain) {
  kxtest::TempInstallation inst;
  kxtest::FakeServices fake;
  std::filesystem::create_directories(inst.exe());
  std::ofstream(inst.exe() / "Menu") << "#!/bin/sh\n";
  SetzeVariablenZurueck();
  EXPECT_EQ(Programmblock(), 1);
  // The user is brought back to the launcher, after the message.
  ASSERT_EQ(fake.processes.requests.size(), 1u);
  EXPECT_EQ(fake.processes.requests[0].program.filename(), "Menu");
  EXPECT_TRUE(fake.processes.requests[0].arguments.empty());
  ASSERT_EQ(fake.messages.shown.size(), 1u);
  // A lead line, then the file as the launcher writes it and what to do.
  EXPECT_EQ(fake.messages.shown[0].rfind("The simulator cannot start:\n", 0), 0u) << fake.messages.shown[0];
  EXPECT_NE(fake.messages.shown[0].find("KSXInfo.txt: the settings file is missing"), std::string::npos)
      << fake.messages.shown[0];
  EXPECT_EQ(Hauptfenster(), nullptr);
}

// An airfield the airfield file does not hold: the file as it lies on disk, in the user's language.
TEST(Programmstart, AnAirfieldTheFileLacksIsNamedWithTheFileOnDisk) {
  kxtest::TempInstallation inst;
  std::string fehler;
  ASSERT_TRUE(kx::demo::generateDemoInstallation(inst.root(), fehler)) << fehler;
  std::ofstream(inst.exe() / "Menu") << "#!/bin/sh\n";
  for (const int32_t sprache : {2, 1}) {
    SetupType s = kx::demo::demoSettings();
    s.Sprache = sprache;
    s.EigenerFlugplatz = 90;
    ASSERT_TRUE(kx::demo::writeDemoSettings(inst.root(), s, fehler)) << fehler;
    kxtest::FakeServices fake;
    SetzeVariablenZurueck();
    EXPECT_EQ(Programmblock(), 1);
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    const std::string& text = fake.messages.shown[0];
    const std::string datei =
        (inst.root() / "Daten" / "Landschaften" / kx::demo::kLandscapeName / "Airportinfo.txt").string();
    EXPECT_TRUE(fs::exists(datei)) << datei;
    EXPECT_NE(text.find(datei + (sprache == 2 ? ": airfield number 90 of the settings is missing"
                                                : ": Flugplatz Nummer 90 der Einstellungen fehlt")),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find('\\'), std::string::npos) << text;
  }
}

// A task point the glider cannot reach: the settings line of the coordinate outside, which
// point and the landscape, in the user's language. A task-2 installation with the triangle
// scenario (turn point 2 still at 0 deg), and an air start inside the landscape but east of the
// area the glider is held in.
TEST(Programmstart, ATaskPointOffTheFlyableAreaIsRefusedNamingItsSettingsLine) {
  kxtest::TempInstallation inst;
  std::string fehler;
  ASSERT_TRUE(kx::demo::generateDemoInstallation(inst.root(), fehler)) << fehler;
  std::ofstream(inst.exe() / "Menu") << "#!/bin/sh\n";
  struct Fall {
    int32_t szenario, sprache;
    double laenge;  // of the air start (scenario 8)
    std::string erwartet;
  };
  const std::string landschaft = kx::demo::kLandscapeName;
  const Fall faelle[] = {
      {5, 2, 0, ":27: turn point 2 of the task (0.00000\u00b0N, 0.00000\u00b0" "E) lies outside the flyable area of the landscape " +
                    landschaft},
      {8, 1, 9.73, ":24: der Luftstartpunkt der Aufgabe ("},
  };
  for (const Fall& f : faelle) {
    SetupType s = kx::demo::demoTaskSettings(2, 0);
    s.Startszenario = f.szenario;
    s.Sprache = f.sprache;
    if (f.szenario == 8) s.StartlinieLaenge = f.laenge;
    ASSERT_TRUE(kx::demo::writeDemoSettings(inst.root(), s, fehler)) << fehler;
    kxtest::FakeServices fake;
    SetzeVariablenZurueck();
    EXPECT_EQ(Programmblock(), 1);
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    const std::string& text = fake.messages.shown[0];
    EXPECT_NE(text.find((inst.daten() / "KSXInfo.txt").string() + f.erwartet), std::string::npos) << text;
  }
}

// A model of the chosen glider that is missing (its outside model, a cockpit part) ends the start
// with one message naming the file where it should lie, and the launcher again; the run would show
// the glider invisible or its cockpit without its controls.
TEST(Programmstart, AMissingModelOfTheChosenGliderIsNamedWithItsFile) {
  kxtest::TempInstallation inst;
  std::string fehler;
  ASSERT_TRUE(kx::demo::generateDemoInstallation(inst.root(), fehler)) << fehler;
  std::ofstream(inst.exe() / "Menu") << "#!/bin/sh\n";
  const struct {
    const char* typ;
    const char* datei;
  } faelle[] = {{kx::demo::kMotorGliderType, kx::demo::kMotorGliderExteriorModel},
                {kx::demo::kGliderType, "stick.DDD"}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.datei);
    const fs::path modell = inst.root() / "Daten" / "AC-Daten" / f.typ / f.datei;
    ASSERT_TRUE(fs::exists(modell));
    fs::rename(modell, inst.root() / "beiseite");
    SetupType s = kx::demo::demoSettings();
    s.Flugzeugtyp = f.typ;
    ASSERT_TRUE(kx::demo::writeDemoSettings(inst.root(), s, fehler)) << fehler;
    kxtest::FakeServices fake;
    fake.keys.close = true;  // a run that started ends at its first frame
    SetzeVariablenZurueck();
    EXPECT_EQ(Programmblock(), 1);
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    const std::string& text = fake.messages.shown[0];
    EXPECT_NE(text.find(modell.string() + ": the model file of the chosen glider cannot be opened"), std::string::npos)
        << text;
    EXPECT_EQ(text.find('\\'), std::string::npos) << text;
    ASSERT_EQ(fake.processes.requests.size(), 1u);
    EXPECT_EQ(fake.processes.requests[0].program.filename(), "Menu");
    fs::rename(inst.root() / "beiseite", modell);
  }
}

// Settings or aircraft data the flight would not keep finite end the start with one message naming
// the file and the line, and the launcher again: the glider is never flown with them.
TEST(Programmstart, ValuesTheFlightCannotKeepFiniteAreRefusedNamingFileAndLine) {
  kxtest::TempInstallation inst;
  std::string fehler;
  ASSERT_TRUE(kx::demo::generateDemoInstallation(inst.root(), fehler)) << fehler;
  std::ofstream(inst.exe() / "Menu") << "#!/bin/sh\n";
  const fs::path acdaten =
      inst.daten() / "AC-Daten" / kx::demo::kGliderType / (std::string(kx::demo::kGliderType) + "ACData.txt");
  std::stringstream inhalt;
  inhalt << std::ifstream(acdaten, std::ios::binary).rdbuf();
  const std::string gut = inhalt.str();
  // Line `n` (from 1) of the demo glider's file replaced by `text`.
  const auto mitZeile = [&](int n, const std::string& text) {
    std::string b = gut;
    size_t a = 0;
    for (int i = 1; i < n; ++i) a = b.find("\r\n", a) + 2;
    return b.replace(a, b.find("\r\n", a) - a, text);
  };
  const struct {
    const char* was;
    std::function<void(SetupType&)> einstellungen;
    std::string daten;
    std::string erwartet;
  } faelle[] = {
      {"wind 2147483647", [](SetupType& s) { s.Windstaerke = INT32_MAX; }, gut,
       (inst.daten() / "KSXInfo.txt").string() + ":8: the wind speed (m/s) is 2147483648; it must be 0 to 50"},
      {"start time -2^31", [](SetupType& s) { s.Startzeit = INT32_MIN; }, gut,
       (inst.daten() / "KSXInfo.txt").string() + ":11: the start time"},
      {"aspect ratio 0", [](SetupType&) {}, mitZeile(85, "0   Aspect ratio"),
       acdaten.string() + ":85: the aspect ratio is 0; it must be 3 to 60"},
      {"wing area 3e38", [](SetupType&) {}, mitZeile(86, "3e38"), acdaten.string() + ":86: the reference area"},
      {"a polar row off the CL grid", [](SetupType&) {}, mitZeile(17, "0.05\t0.0208"),
       acdaten.string() + ":17: the lift coefficient of the drag polar row is 0.05; it must be 0"},
      // Values their lines cannot mean.
      {"wind direction 2^31-1", [](SetupType& s) { s.Windrichtung = INT32_MAX; }, gut,
       (inst.daten() / "KSXInfo.txt").string() + ":9: the wind direction (degrees) is 2147483648; it must be 0 to 360"},
      {"start scenario 99", [](SetupType& s) { s.Startszenario = 99; }, gut,
       (inst.daten() / "KSXInfo.txt").string() + ":18: the start scenario is 99; it must be 0 to 11"},
      {"a whole polar of -4.9", [](SetupType&) {}, mitZeile(7, "-1.0\t-4.9"),
       acdaten.string() + ":7: a drag coefficient with the engine running (negative) is -4.9"},
      {"engine value -1", [](SetupType&) {}, mitZeile(128, "-1   engine"),
       acdaten.string() + ":128: the engine value is -1; it must be 0 to 5000"},
      {"load-factor limit -1", [](SetupType&) {}, mitZeile(113, "-1   load factor limit"),
       acdaten.string() + ":113: the load-factor limit is -1; it must be 0 to 20"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.was);
    SetupType s = kx::demo::demoSettings();
    f.einstellungen(s);
    ASSERT_TRUE(kx::demo::writeDemoSettings(inst.root(), s, fehler)) << fehler;
    std::ofstream(acdaten, std::ios::binary) << f.daten;
    kxtest::FakeServices fake;
    fake.keys.close = true;  // a run that started ends at its first frame
    SetzeVariablenZurueck();
    EXPECT_EQ(Programmblock(), 1);
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_NE(fake.messages.shown[0].find(f.erwartet), std::string::npos) << fake.messages.shown[0];
    ASSERT_EQ(fake.processes.requests.size(), 1u);
    EXPECT_EQ(fake.processes.requests[0].program.filename(), "Menu");
  }
}

}  // namespace

namespace {

// Replaces the first value of line `zeile` (counted from 1) of `datei` by `wort`.
void ersetzeWert(const fs::path& datei, int zeile, const std::string& wort) {
  std::ifstream in(datei, std::ios::binary);
  std::stringstream alles;
  alles << in.rdbuf();
  in.close();
  std::string text = alles.str();
  size_t anfang = 0;
  for (int z = 1; z < zeile; ++z) anfang = text.find('\n', anfang) + 1;
  anfang = text.find_first_not_of(" \t", anfang);
  const size_t ende = text.find_first_of(" \t\r\n", anfang);
  text.replace(anfang, ende - anfang, wort);
  std::ofstream(datei, std::ios::binary) << text;
}

}  // namespace

// A start refused for a missing or damaged file says, in the pilot's language, which file (as it
// lies on disk, under an installation path with an umlaut and blanks), what is wrong with it and
// the step that mends it; in German and French no word of the program stays English, only the
// system's reason may.
TEST(Programmstart, ARefusalSaysWhatIsWrongAndWhatToDoInThePilotsLanguage) {
  kxtest::TempInstallation inst("Kestrix f\u00fcr Piloten/Segel Flug");
  std::string fehler;
  ASSERT_TRUE(kx::demo::generateDemoInstallation(inst.root(), fehler)) << fehler;
  std::ofstream(inst.exe() / "Menu") << "#!/bin/sh\n";
  const fs::path land = inst.daten() / "Landschaften" / kx::demo::kLandscapeName;
  const std::string typ = kx::demo::kGliderType;
  const fs::path einstellungen = inst.daten() / "KSXInfo.txt";
  using Sprachen = std::array<std::string, 3>;  // German, English, French
  const Sprachen landschaft = {"bitte die Landschaft neu installieren oder im Men\u00fc (Menu) eine andere w\u00e4hlen",
                               "install the landscape again or choose another one in the launcher (Menu)",
                               "r\u00e9installez le paysage ou choisissez-en un autre dans le menu (Menu)"};
  const Sprachen flugzeug = {"bitte den Flugzeugtyp neu installieren", "install the glider type again",
                             "r\u00e9installez le type de planeur"};
  const Sprachen menu = {"bitte den Flug im Men\u00fc (Menu) neu vorbereiten",
                         "prepare the flight again in the launcher (Menu)",
                         "pr\u00e9parez de nouveau le vol dans le menu (Menu)"};
  const std::string fehlt = std::strerror(ENOENT);
  const Sprachen nichtLesbar = {"kann nicht gelesen werden (" + fehlt + ")", "cannot be read (" + fehlt + ")",
                                "ne peut pas \u00eatre lu (" + fehlt + ")"};
  struct Fall {
    fs::path datei;
    int zeile;         // 0: the file is removed
    std::string wort;  // else the first value of the line becomes this
    Sprachen was, schritt;
  };
  const Fall faelle[] = {
      {land / "Airportinfo.txt", 0, "", nichtLesbar, landschaft},
      {inst.daten() / "Objekte" / "Kumpelinfo.txt", 0, "", nichtLesbar,
       {"bitte Kestrix neu installieren", "install Kestrix again", "r\u00e9installez Kestrix"}},
      {inst.daten() / "AC-Daten" / typ / (typ + "ACData.txt"), 86, "zehn",
       {"keine Zahl: \"zehn\"", "not a number: \"zehn\"", "pas un nombre : \"zehn\""}, flugzeug},
      {land / "heights.txh", 9, "1x5", {"keine Zahl: \"1x5\"", "not a number: \"1x5\"", "pas un nombre : \"1x5\""},
       landschaft},
      // A value outside its range: the quantity, the value and both bounds.
      {inst.daten() / "AC-Daten" / typ / (typ + "ACData.txt"), 88, "30",
       {"die Startmasse (kg) ist 30; erlaubt sind 50 bis 5000", "the take-off mass (kg) is 30; it must be 50 to 5000",
        "la masse au d\u00e9collage (kg) vaut 30 ; valeurs admises : de 50 \u00e0 5000"},
       flugzeug},
      {inst.daten() / "AC-Daten" / typ / (typ + "ACData.txt"), 5, "7",
       {"die Zahl der W\u00f6lbklappenstellungen ist 7; erlaubt sind 1 bis 6",
        "the number of flap settings is 7; it must be 1 to 6",
        "le nombre de positions de volets vaut 7 ; valeurs admises : de 1 \u00e0 6"},
       flugzeug},
      {inst.daten() / "AC-Daten" / typ / (typ + "ACData.txt"), 17, "0.05",
       {"der Auftriebsbeiwert der Polarzeile ist 0.05; erlaubt ist nur 0",
        "the lift coefficient of the drag polar row is 0.05; it must be 0",
        "le coefficient de portance de la ligne de polaire vaut 0.05 ; seule valeur admise : 0"},
       flugzeug},
      {einstellungen, 8, "2147483647",
       {"die Windst\u00e4rke (m/s) ist 2147483648; erlaubt sind 0 bis 50",
        "the wind speed (m/s) is 2147483648; it must be 0 to 50",
        "la vitesse du vent (m/s) vaut 2147483648 ; valeurs admises : de 0 \u00e0 50"},
       menu},
      // Before the settings reach their language line: said in the language all the same.
      {einstellungen, 7, "zehn",
       {"keine ganze Zahl: \"zehn\"", "not a whole number: \"zehn\"", "pas un nombre entier : \"zehn\""}, menu},
  };
  const Sprachen kopf = {"Der Simulator kann nicht starten:\n", "The simulator cannot start:\n",
                         "Le simulateur ne peut pas d\u00e9marrer :\n"};
  for (const Fall& f : faelle) {
    for (const int32_t sprache : {1, 2, 3}) {
      SCOPED_TRACE(f.datei.string() + " in language " + std::to_string(sprache));
      SetupType s = kx::demo::demoSettings();
      s.Sprache = sprache;
      ASSERT_TRUE(kx::demo::writeDemoSettings(inst.root(), s, fehler)) << fehler;
      const fs::path beiseite = inst.root() / "beiseite";
      fs::copy_file(f.datei, beiseite, fs::copy_options::overwrite_existing);
      if (f.zeile == 0) fs::remove(f.datei);
      else ersetzeWert(f.datei, f.zeile, f.wort);
      kx::files::clearPathCache();
      kxtest::FakeServices fake;
      SetzeVariablenZurueck();
      EXPECT_EQ(Programmblock(), 1);
      fs::copy_file(beiseite, f.datei, fs::copy_options::overwrite_existing);
      ASSERT_EQ(fake.messages.shown.size(), 1u);
      std::string text = fake.messages.shown[0];
      const size_t i = static_cast<size_t>(sprache - 1);
      EXPECT_EQ(text.rfind(kopf[i], 0), 0u) << text;
      // The path byte for byte, as the system gives it.
      const std::string ort = f.datei.string() + (f.zeile > 0 ? ":" + std::to_string(f.zeile) : "") + ": ";
      EXPECT_NE(text.find(ort + f.was[i]), std::string::npos) << text;
      EXPECT_NE(text.find(f.schritt[i]), std::string::npos) << text;
      EXPECT_EQ(text.find('\\'), std::string::npos) << text;
      if (sprache == 2) continue;
      text.erase(0, text.find(ort) + ort.size());
      if (const size_t g = text.find(fehlt); g != std::string::npos) text.erase(g, fehlt.size());
      for (const char* englisch : {"cannot", "not a", "number", "file", "install ", "launcher", "the "}) {
        EXPECT_EQ(text.find(englisch), std::string::npos) << englisch << " in: " << text;
      }
    }
  }
}
