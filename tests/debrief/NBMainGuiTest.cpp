/*
 * Drives the debriefing window end to end on a demo installation generated once per suite in the
 * temp folder. SetUp installs fakes for process start, disk space, audio and message boxes, and
 * TearDown removes them. Tests choose a language by rewriting the settings file, open the window
 * and click buttons found by object name. They then check the active page, captions, pixels of
 * grabbed images, PDF page counts, PCX screenshots and Highscore.txt. Tests that change the shared
 * results or track file copy it aside first and copy it back at the end, because every test reads
 * the same tree.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QLabel>
#include <QTimer>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "AtomicWrite.h"
#include "Buffer.h"
#include "DemoInstallation.h"
#include "DiskSpace.h"
#include "NBBarograph.h"
#include "NBDoku.h"
#include "NBLandschafttools.h"
#include "NBWegplot.h"
#include "NBEndergebnis.h"
#include "NBHighscore.h"
#include "NBgrafik.h"
#include "Pictures.h"
#include "Printing.h"
#include "Ergebnisdatei.h"
#include "Flugwegdatei.h"
#include "FakeAudio.h"
#include "Messages.h"
#include "NBMain.h"
#include "NBSoundU.h"
#include "NBVariablen.h"
#include "Layout.h"
#include "Paths.h"
#include "Process.h"
#include "SetupFile.h"

namespace {
namespace fs = std::filesystem;

// One application for the whole process, made on first use; SetUp calls this before any widget
// exists.
nb::NBApplication& app() {
  static int argc = 1;
  static char name[] = "test_debrief_gui";
  static char* argv[] = {name, nullptr};
  // Never destroyed: input devices the events registered would outlive it at exit.
  static auto* a = new nb::NBApplication(argc, argv);
  return *a;
}

// The debriefing on a generated demo installation (made once per suite).
class NBMainGuiTest : public ::testing::Test {
 protected:
  static const fs::path& root() {
    // The process id keeps concurrent runs of the suite from sharing one tree.
    static const fs::path tree = fs::temp_directory_path() / ("kx_debrief_" + std::to_string(::getpid()));
    return tree;
  }
  static void SetUpTestSuite() {
    std::string error;
    // Clears a tree left behind by an earlier run with the same process id before generating.
    fs::remove_all(root());
    ASSERT_TRUE(kx::demo::generateDemoInstallation(root(), error)) << error;
  }
  static void TearDownTestSuite() { fs::remove_all(root()); }

  void SetUp() override {
    app();
    kx::files::setInstallationRoot(root());
    kx::files::clearPathCache();
    // The fakes are installed before any window opens, so everything the window does goes to them.
    kx::system::setProcessStarter(&starter);
    kx::forms::setMessageHandler([this](const QString& t) { messages.push_back(t); });
    nb::SetzeAudio(&audio);
    kx::system::setDiskSpace(&disk);
    disk.bytes = 100'000'000;
  }
  void TearDown() override {
    // The window goes first, while the fakes are still installed, so anything it does on closing
    // still reaches them.
    window.reset();
    kx::forms::setPrintToPdf({});
    kx::system::setDiskSpace(nullptr);
    nb::SetzeAudio(nullptr);
    kx::forms::setMessageHandler({});
    kx::system::setProcessStarter(nullptr);
    kx::files::setInstallationRoot({});
  }
  // Changes only Sprache in the shared settings file and keeps every other setting.
  void setLanguage(int sprache) {
    SetupType s;
    const fs::path file = root() / "Daten/KSXInfo.txt";
    ASSERT_TRUE(LeseSetupDatei(s, file));
    s.Sprache = sprache;
    ASSERT_TRUE(SchreibeSetupDatei(s, file));
  }
  void open(std::vector<std::string> arguments = {}) {
    // Assigning to window destroys any earlier window after the new one is made. Tests pass {"1"}
    // where the flight is to be entered in the high scores.
    window = std::make_unique<nb::TNachbesprechung>(std::move(arguments));
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
  QPushButton* menuButton(const char* name) { return window->TForm1()->Knopf(name); }

  // Renders the window as it shows now.
  QImage shot() { return window->grab().toImage(); }
  // Prints through the page's print button into a PDF; the number of pages of the file.
  int printPage(nb::TSeite* page, const char* button) {
    const QString pdf = QString::fromStdString((root() / "print.pdf").string());
    // Removed first, so a print that writes nothing reads as an empty file and counts 0 pages.
    fs::remove(root() / "print.pdf");
    kx::forms::setPrintToPdf(pdf);
    // The wait hook is swapped for one that returns at once during the click, then reset to the
    // default.
    nb::SetzeWarten([](int) {});
    QTest::mouseClick(page->Knopf(button), Qt::LeftButton);
    nb::SetzeWarten({});
    std::ifstream in(root() / "print.pdf", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int pages = 0;
    // Each "/Type /Page" is counted except the "/Type /Pages" tree node. A file holding one Pages
    // node and one page object counts 1.
    for (size_t p = bytes.find("/Type /Page"); p != std::string::npos; p = bytes.find("/Type /Page", p + 1)) {
      if (bytes.compare(p, 12, "/Type /Pages") != 0) ++pages;
    }
    return pages;
  }
  // "f" on the page; the screenshot file it wrote.
  kx::kit::Picture screenshot(nb::TSeite* page, const char* suffix) {
    QTest::keyClick(page, Qt::Key_F, Qt::NoModifier);
    char name[64];
    // The flight number is padded to five characters with spaces; 123 with "_Baro.PCX" gives "
    // 123_Baro.PCX".
    std::snprintf(name, sizeof name, "%5d%s", static_cast<int>(nb::Flugnummer), suffix);
    return kx::kit::readPcx(root() / "Daten/Fotos/ShootsDebrief" / name);
  }

  kx::system::FakeDiskSpace disk;
  kx::system::FakeProcessStarter starter;
  kx::audio::FakeAudio audio;
  std::vector<QString> messages;
  std::unique_ptr<nb::TNachbesprechung> window;
};

TEST_F(NBMainGuiTest, MenuCaptionsPagesAndBack) {
  setLanguage(2);
  open();
  EXPECT_EQ(window->size(), QSize(800, 600));
  EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(window->AktiveForm(), window->TForm1());
  EXPECT_FALSE(window->Image1()->pixmap().isNull());
  const std::pair<const char*, const char*> captions[] = {
      {"BitBtn7", "Debriefing"},          {"BitBtn2", "Flightpath Analyses"}, {"BitBtn3", "Barograph"},
      {"BitBtn4", "Flight Documentation"}, {"BitBtn5", "Results of Competition"},
      {"BitBtn6", "Highscore List"},      {"BitBtn1", "To Main Menu"}};
  for (const auto& [button, text] : captions) EXPECT_EQ(menuButton(button)->text(), text) << button;
  EXPECT_EQ(menuButton("BitBtn2")->geometry(), QRect(202, 121, 396, 41));
  EXPECT_EQ(menuButton("BitBtn7")->focusPolicy(), Qt::NoFocus);
  // Sound opened with the settings' volume as the application's gain.
  EXPECT_TRUE(audio.isOpen());
  // The gain is the settings' volume divided by 6, then by 100; for example, 300 gives 50 and then
  // 0.5.
  EXPECT_FLOAT_EQ(audio.masterGain, static_cast<float>(nb::Lautstaerke / 6) / 100.0f);

  struct Page {
    const char* menu;
    nb::NBSeite page;
    const char* back;
    const char* print;
    const char* printText;
  };
  // On the Highscore page the two buttons swap roles: BitBtn2 leaves and BitBtn1 prints.
  const Page pages[] = {{"BitBtn2", nb::NBSeite::Flugweg, "BitBtn1", "BitBtn2", "Print track"},
                        {"BitBtn3", nb::NBSeite::Barograph, "BitBtn1", "BitBtn2", "Print"},
                        {"BitBtn4", nb::NBSeite::Doku, "BitBtn1", "BitBtn2", "Print"},
                        {"BitBtn5", nb::NBSeite::Wettkampf, "BitBtn1", "BitBtn2", "Print"},
                        {"BitBtn6", nb::NBSeite::Highscore, "BitBtn2", "BitBtn1", "Print"}};
  // Each page is opened from its menu button, shows its captions and focuses its leave button, and
  // that button brings back the menu.
  for (const Page& p : pages) {
    QTest::mouseClick(menuButton(p.menu), Qt::LeftButton);
    nb::TSeite* page = window->Seite(p.page);
    ASSERT_EQ(window->AktiveForm(), page) << p.menu;
    EXPECT_EQ(page->Knopf(p.back)->text(), "Leave chart");
    EXPECT_EQ(page->Knopf(p.print)->text(), p.printText);
    EXPECT_TRUE(page->Knopf(p.back)->hasFocus()) << p.menu;
    QTest::mouseClick(page->Knopf(p.back), Qt::LeftButton);
    EXPECT_EQ(window->AktiveForm(), window->TForm1()) << p.menu;
  }
  EXPECT_EQ(window->Seite(nb::NBSeite::Wettkampf)->Knopf("BitBtn3")->text(), "sort by points");
  EXPECT_EQ(window->windowTitle(), "Debriefing");
  EXPECT_EQ(QGuiApplication::applicationDisplayName(), "Debriefing");
  EXPECT_EQ(window->Seite(nb::NBSeite::Doku)->Knopf("BitBtn3")->text(), "view photographs");
  // Moving through the pages starts no process and shows no message.
  EXPECT_TRUE(starter.requests.empty());
  EXPECT_TRUE(messages.empty());
}

// No caption is wider or taller than its control and no control lies over another, on the menu and
// on every page, in every language.
TEST_F(NBMainGuiTest, CaptionsFitTheirControlsInEveryLanguage) {
  const std::pair<const char*, nb::NBSeite> pages[] = {{"BitBtn2", nb::NBSeite::Flugweg},
                                                       {"BitBtn3", nb::NBSeite::Barograph},
                                                       {"BitBtn4", nb::NBSeite::Doku},
                                                       {"BitBtn5", nb::NBSeite::Wettkampf},
                                                       {"BitBtn6", nb::NBSeite::Highscore}};
  // A fresh window for each language; reset at the loop's end, so the next open builds one with
  // the new setting.
  for (int language : {1, 2, 3}) {
    setLanguage(language);
    open();
    EXPECT_EQ(kx::forms::describe(kx::forms::captionsThatDoNotFit(window->TForm1())).toStdString(), "")
        << language;
    EXPECT_EQ(kx::forms::describe(kx::forms::controlsCoveredBySiblings(window->TForm1())).toStdString(), "")
        << language;
    for (const auto& [menu, id] : pages) {
      QTest::mouseClick(menuButton(menu), Qt::LeftButton);
      nb::TSeite* page = window->Seite(id);
      EXPECT_EQ(kx::forms::describe(kx::forms::captionsThatDoNotFit(page)).toStdString(), "")
          << language << " " << menu;
      EXPECT_EQ(kx::forms::describe(kx::forms::controlsCoveredBySiblings(page)).toStdString(), "")
          << language << " " << menu;
      // A disabled button (the photo page without photos) does not look enabled.
      for (QPushButton* b : page->findChildren<QPushButton*>()) {
        // Compares the two palette entries directly, so a style that draws disabled text like
        // enabled text fails here.
        EXPECT_NE(b->palette().color(QPalette::Disabled, QPalette::ButtonText),
                  b->palette().color(QPalette::Active, QPalette::ButtonText))
            << b->objectName().toStdString();
      }
      // The leave button is BitBtn2 on the Highscore page and BitBtn1 on the others.
      QTest::mouseClick(page->Knopf(id == nb::NBSeite::Highscore ? "BitBtn2" : "BitBtn1"), Qt::LeftButton);
      ASSERT_EQ(window->AktiveForm(), window->TForm1()) << language << " " << menu;
    }
    window.reset();
  }
  // Leaves the shared settings at language 2.
  setLanguage(2);
}

TEST_F(NBMainGuiTest, LeavingStartsMenuInTheExeFolder) {
  setLanguage(1);
  open();
  EXPECT_EQ(menuButton("BitBtn1")->text(), "zum Hauptmenue");
  QTest::mouseClick(menuButton("BitBtn1"), Qt::LeftButton);
  ASSERT_EQ(starter.requests.size(), 1u);
  const kx::system::ProcessRequest& r = starter.requests[0];
  // The launcher is started from the installation's EXE folder with no arguments and normal
  // priority, and the debriefing hides itself.
  EXPECT_EQ(r.program, root() / "EXE" / "Menu");
  EXPECT_TRUE(r.arguments.empty());
  EXPECT_EQ(r.workingFolder, root() / "EXE");
  EXPECT_EQ(r.priority, kx::system::Priority::Normal);
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(messages.empty());
}

TEST_F(NBMainGuiTest, FailedLauncherStartIsReported) {
  setLanguage(1);
  // Makes the fake starter report a failed start.
  starter.result = {false, -1, "no such file"};
  open();
  QTest::mouseClick(menuButton("BitBtn1"), Qt::LeftButton);
  ASSERT_EQ(messages.size(), 1u);
  // The settings are at language 1, so the message text is German.
  EXPECT_TRUE(messages[0].startsWith("Fehler beim Aufruf von ")) << messages[0].toStdString();
  EXPECT_TRUE(messages[0].contains("Menu"));
}

TEST_F(NBMainGuiTest, RankingPage) {
  setLanguage(2);
  open();
  QTest::mouseClick(menuButton("BitBtn5"), Qt::LeftButton);
  nb::TSeite* page = window->Seite(nb::NBSeite::Wettkampf);
  ASSERT_EQ(window->AktiveForm(), page);
  // The demo pilot is ranked second after one competitor: red text on row 2 (y 267).
  const QImage image = shot();
  int red = 0;
  // Counts exact pure-red pixels over the text of that row; more than 20 means the row is drawn in
  // red.
  for (int y = 250; y <= 268; ++y) {
    for (int x = 120; x < 300; ++x) red += image.pixelColor(x, y) == QColor(255, 0, 0);
  }
  EXPECT_GT(red, 20);
  // The pointer scrolls the page.
  QTest::mouseMove(page, QPoint(500, 599));
  EXPECT_EQ(printPage(page, "BitBtn2"), 1);
  const kx::kit::Picture pcx = screenshot(page, "_result.PCX");
  ASSERT_TRUE(pcx.ok());
  EXPECT_EQ(pcx.image.width(), 800);
  EXPECT_EQ(pcx.image.height(), 1162);
  // The screenshot plays audio slot 6 exactly once.
  EXPECT_EQ(audio.slot(6).plays, 1);
  QTest::mouseClick(page->Knopf("BitBtn1"), Qt::LeftButton);
  EXPECT_EQ(window->AktiveForm(), window->TForm1());
  // Leaving releases the page's buffer, which resets its handle to -1.
  EXPECT_EQ(nb::Wettkampfpuffer, -1);
}

TEST_F(NBMainGuiTest, HighscorePage) {
  setLanguage(2);
  open();
  QTest::mouseClick(menuButton("BitBtn6"), Qt::LeftButton);
  nb::TSeite* page = window->Seite(nb::NBSeite::Highscore);
  ASSERT_EQ(window->AktiveForm(), page);
  // The demo's last flight is the list's second row (y 160): red.
  const QImage image = shot();
  int red = 0;
  for (int y = 148; y <= 160; ++y) {
    for (int x = 50; x < 400; ++x) red += image.pixelColor(x, y) == QColor(255, 0, 0);
  }
  EXPECT_GT(red, 20);
  EXPECT_EQ(printPage(page, "BitBtn1"), 1);
  const kx::kit::Picture pcx = screenshot(page, "_Highscore.PCX");
  ASSERT_TRUE(pcx.ok());
  EXPECT_EQ(pcx.image.width(), 800);
  EXPECT_EQ(pcx.image.height(), 600);
  // Removed while the page is shown, so the file's existence afterwards proves it was written on
  // leaving.
  fs::remove(root() / "Daten/Allgemeines/Highscore.txt");
  QTest::mouseClick(page->Knopf("BitBtn2"), Qt::LeftButton);
  EXPECT_EQ(window->AktiveForm(), window->TForm1());
  EXPECT_TRUE(fs::exists(root() / "Daten/Allgemeines/Highscore.txt"));  // written on back
}

// After a run without points (kept out of the list) no row of the demo's list is drawn in red as
// if that run had gone in.
TEST_F(NBMainGuiTest, HighscorePageAfterARunWithoutPointsHasNoRedRow) {
  setLanguage(2);
  // The results are copied aside and rewritten with zero distance, speed and points, then copied
  // back at the end.
  const fs::path results = root() / "Daten/Allgemeines/results.txt";
  const fs::path saved = root() / "results.scored";
  fs::copy_file(results, saved, fs::copy_options::overwrite_existing);
  {
    kx::flightfiles::Ergebnisdatei r;
    ASSERT_TRUE(kx::flightfiles::readResultFile(saved, r).ok());
    r.Strecke = r.Schnitt = r.Punkte = 0;
    ASSERT_TRUE(kx::flightfiles::writeResultFile(results, r));
  }
  open();
  QTest::mouseClick(menuButton("BitBtn6"), Qt::LeftButton);
  nb::TSeite* page = window->Seite(nb::NBSeite::Highscore);
  ASSERT_EQ(window->AktiveForm(), page);
  const QImage image = shot();
  int red = 0, black = 0;
  // The rows, inside the red frame and below the red title.
  for (int y = 125; y <= 545; ++y) {
    for (int x = 10; x < 790; ++x) {
      red += image.pixelColor(x, y) == QColor(255, 0, 0);
      black += image.pixelColor(x, y) == QColor(0, 0, 0);
    }
  }
  EXPECT_EQ(red, 0);
  EXPECT_GT(black, 200);
  QTest::mouseClick(page->Knopf("BitBtn2"), Qt::LeftButton);
  window.reset();
  fs::copy_file(saved, results, fs::copy_options::overwrite_existing);
}

// The high scores show bounded figures only: results beyond any flight are refused with their
// line and leave no field in Highscore.txt wider than its number can be; the largest figures a
// flight can give are entered whole and drawn as the flight's red row.
TEST_F(NBMainGuiTest, HighScoresShowBoundedFiguresOnly) {
  setLanguage(2);
  const fs::path file = root() / "Daten/Allgemeines/Highscore.txt";
  const fs::path results = root() / "Daten/Allgemeines/results.txt";
  const fs::path saved = root() / "results.scored";
  fs::copy_file(results, saved, fs::copy_options::overwrite_existing);
  kx::flightfiles::Ergebnisdatei demo;
  ASSERT_TRUE(kx::flightfiles::readResultFile(saved, demo).ok());
  // Splits Highscore.txt at whitespace, so each field can be checked on its own.
  const auto woerter = [&] {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> w;
    for (std::string s; in >> s;) w.push_back(s);
    return w;
  };
  {
    SCOPED_TRACE("an elapsed time of 3e38 s");
    fs::remove(file);
    kx::flightfiles::Ergebnisdatei r = demo;
    // A time far beyond any flight must be refused with a message naming results.txt. No field
    // written to the list may then exceed 20 characters.
    r.Flugdauer = 3e38;
    ASSERT_TRUE(kx::flightfiles::writeResultFile(results, r));
    messages.clear();
    open({"1"});
    // The flight is entered only on leaving through the menu's BitBtn1, so the message appears
    // then.
    QTest::mouseClick(menuButton("BitBtn1"), Qt::LeftButton);
    window.reset();
    ASSERT_FALSE(messages.empty());
    EXPECT_TRUE(messages[0].contains("results.txt")) << messages[0].toStdString();
    for (const std::string& w : woerter()) EXPECT_LE(w.size(), 20u) << w;
  }
  {
    SCOPED_TRACE("the largest figures a flight gives");
    fs::remove(file);
    kx::flightfiles::Ergebnisdatei r = demo;
    // 359999 s is 99:59:59, the largest duration checked; the other figures are likewise all
    // nines.
    r.Flugdauer = 359999;
    r.Strecke = 9999.9;
    r.Schnitt = 9999.9;
    r.Punkte = 999999;
    ASSERT_TRUE(kx::flightfiles::writeResultFile(results, r));
    messages.clear();
    open({"1"});
    // The streamed message is evaluated only when the expectation fails, which is exactly when
    // messages has an entry.
    EXPECT_TRUE(messages.empty()) << messages[0].toStdString();
    QTest::mouseClick(menuButton("BitBtn6"), Qt::LeftButton);
    nb::TSeite* page = window->Seite(nb::NBSeite::Highscore);
    ASSERT_EQ(window->AktiveForm(), page);
    // The flight heads the list: its row (y 140) is red.
    const QImage image = shot();
    int red = 0;
    for (int y = 128; y <= 140; ++y) {
      for (int x = 50; x < 780; ++x) red += image.pixelColor(x, y) == QColor(255, 0, 0);
    }
    EXPECT_GT(red, 20);
    QTest::mouseClick(page->Knopf("BitBtn2"), Qt::LeftButton);
    QTest::mouseClick(menuButton("BitBtn1"), Qt::LeftButton);
    window.reset();
    const std::vector<std::string> w = woerter();
    // The figures must appear whole, with Strecke and Schnitt written with two decimals.
    for (const char* zahl : {"9999.90", "359999", "999999"}) {
      EXPECT_NE(std::find(w.begin(), w.end(), zahl), w.end()) << zahl;
    }
  }
  fs::copy_file(saved, results, fs::copy_options::overwrite_existing);
}

TEST_F(NBMainGuiTest, BarogramPage) {
  setLanguage(2);
  open();
  QTest::mouseClick(menuButton("BitBtn3"), Qt::LeftButton);
  nb::TSeite* page = window->Seite(nb::NBSeite::Barograph);
  ASSERT_EQ(window->AktiveForm(), page);
  const QImage image = shot();
  int black = 0;
  for (int y = 62; y < 597; ++y) {
    for (int x = 3; x < 797; ++x) black += image.pixelColor(x, y) == QColor(0, 0, 0);
  }
  EXPECT_GT(black, 700);  // the altitude curve across the chart
  QTest::mousePress(page, Qt::LeftButton, Qt::NoModifier, QPoint(400, 300));
  QTest::mouseRelease(page, Qt::LeftButton, Qt::NoModifier, QPoint(400, 300));
  EXPECT_EQ(shot().pixelColor(400, 200), QColor(0, 0, 0));  // the read-out's line
  EXPECT_EQ(printPage(page, "BitBtn2"), 1);
  const kx::kit::Picture pcx = screenshot(page, "_Baro.PCX");
  ASSERT_TRUE(pcx.ok());
  EXPECT_EQ(pcx.image.width(), 800);
  QTest::mouseClick(page->Knopf("BitBtn1"), Qt::LeftButton);
  EXPECT_EQ(window->AktiveForm(), window->TForm1());
  EXPECT_EQ(nb::Barographpuffer, -1);
}

TEST_F(NBMainGuiTest, ArgumentOneStoresTheFlightEvenWhenLeavingFromTheMenu) {
  setLanguage(1);
  const fs::path file = root() / "Daten/Allgemeines/Highscore.txt";
  // Removed so the file holds only what this test enters.
  fs::remove(file);
  // A run that never departed scores nothing and is no high score.
  const fs::path results = root() / "Daten/Allgemeines/results.txt";
  const fs::path saved = root() / "results.scored";
  fs::copy_file(results, saved, fs::copy_options::overwrite_existing);
  {
    kx::flightfiles::Ergebnisdatei r;
    ASSERT_TRUE(kx::flightfiles::readResultFile(saved, r).ok());
    ASSERT_GT(r.Punkte, 0);
    r.Strecke = r.Schnitt = r.Punkte = 0;
    ASSERT_TRUE(kx::flightfiles::writeResultFile(results, r));
  }
  open({"1"});
  QTest::mouseClick(menuButton("BitBtn1"), Qt::LeftButton);
  {
    std::ifstream in(file, std::ios::binary);
    std::string line;
    // Passes whether the run left no file or an empty one; in both cases getline fails.
    EXPECT_FALSE(std::getline(in, line)) << line;
  }
  window.reset();
  // The original scored results come back, so the second run enters exactly one line.
  fs::copy_file(saved, results, fs::copy_options::overwrite_existing);

  open({"1"});
  QTest::mouseClick(menuButton("BitBtn1"), Qt::LeftButton);
  std::ifstream in(file, std::ios::binary);
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  // The first ten characters are the pilot's name field.
  EXPECT_EQ(line.substr(0, 10), "Demo Pilot");
  EXPECT_FALSE(std::getline(in, line));
}

TEST_F(NBMainGuiTest, FlightPathPage) {
  setLanguage(2);
  // A shorter copy of the demo track keeps the full replay quick.
  const fs::path track = root() / "Daten/Allgemeines/flightpath.trs";
  const fs::path saved = root() / "flightpath.full";
  fs::copy_file(track, saved, fs::copy_options::overwrite_existing);
  {
    kx::flightfiles::Flugwegdatei t;
    ASSERT_TRUE(kx::flightfiles::readTrackFile(saved, t).ok());
    // Only the first 300 samples are kept, so the replay below ends quickly.
    t.Punkte.resize(300);
    ASSERT_TRUE(kx::flightfiles::writeTrackFile(track, t.Punkte, t.Zusammenfassung));
  }
  open();
  QTest::mouseClick(menuButton("BitBtn2"), Qt::LeftButton);
  nb::TSeite* page = window->Seite(nb::NBSeite::Flugweg);
  ASSERT_EQ(window->AktiveForm(), page);
  EXPECT_TRUE(messages.empty());
  // Red dots at the map pixels of three samples, shown through the window.
  const QImage image = shot();
  // Each sample's map pixel is its metre position converted to map coordinates, minus the shown
  // section's top-left corner.
  for (int i : {1, 40, 80}) {
    const FlugwegpunktTyp& p = nb::Flugweg[i];
    const int x = nb::MeterZuKartenX(nb::LaengeZuMeterNB(p.Laengengrad)) - nb::Kartenausschnitt.links;
    const int y = nb::MeterZuKartenY(nb::BreiteZuMeterNB(p.Breitengrad)) - nb::Kartenausschnitt.oben;
    // Sample 1 is always skipped because the arrow covers it; samples under the 20-pixel frame are
    // skipped too.
    if (x < 20 || x > 780 || y < 20 || y > 420 || (i == 1)) continue;  // under the frame or the arrow
    bool red = false;
    // A 5 by 5 neighbourhood allows for the dot's size and rounding.
    for (int dy = -2; dy <= 2; ++dy) {
      for (int dx = -2; dx <= 2; ++dx) red |= image.pixelColor(x + dx, y + dy) == QColor(255, 0, 0);
    }
    EXPECT_TRUE(red) << i;
  }
  // The arrow at the first sample: its white disc.
  EXPECT_EQ(image.pixelColor(nb::Kartenausschnitt.flugzeugX, nb::Kartenausschnitt.flugzeugY - 3).red(), 255);

  // A full replay, then the flown area printed and saved.
  QTest::mouseClick(page, Qt::RightButton, Qt::NoModifier, QPoint(400, 200));
  auto* timer = page->findChild<QTimer*>("Wiedergabe");
  ASSERT_NE(timer, nullptr);
  QTRY_VERIFY_WITH_TIMEOUT(!timer->isActive(), 20000);
  EXPECT_EQ(nb::Wiedergabeprobe, 300);
  EXPECT_EQ(printPage(page, "BitBtn2"), 1);
  const kx::kit::Rect area = nb::Flugbereich();
  const kx::kit::Picture pcx = screenshot(page, "_track.PCX");
  ASSERT_TRUE(pcx.ok());
  // The saved track picture has exactly the size of the flown area, not the window's.
  EXPECT_EQ(pcx.image.width(), area.width());
  EXPECT_EQ(pcx.image.height(), area.height());
  QTest::mouseClick(page->Knopf("BitBtn1"), Qt::LeftButton);
  EXPECT_EQ(window->AktiveForm(), window->TForm1());
  EXPECT_EQ(nb::Spurpuffer, -1);
  fs::copy_file(saved, track, fs::copy_options::overwrite_existing);
}

// The message names the file byte for byte as the system gives it, below a folder with an umlaut.
TEST_F(NBMainGuiTest, MissingMapDescriptionKeepsTheMenu) {
  setLanguage(1);
  // Renaming the whole tree puts the installation below a folder with an umlaut.
  const fs::path ordner = root().string() + " f\u00fcr Piloten";
  fs::remove_all(ordner);
  fs::rename(root(), ordner);
  kx::files::setInstallationRoot(ordner);
  kx::files::clearPathCache();
  const fs::path inf = ordner / "Daten/Landschaften/Hochwald/HochwaldICAO.inf";
  // The map description is moved away so opening the flight path page fails.
  fs::rename(inf, ordner / "ICAO.saved");
  open();
  QTest::mouseClick(menuButton("BitBtn2"), Qt::LeftButton);
  // The tree is restored before any assertion, so a failing ASSERT cannot leave it renamed.
  fs::rename(ordner / "ICAO.saved", inf);
  fs::rename(ordner, root());
  kx::files::setInstallationRoot(root());
  kx::files::clearPathCache();
  EXPECT_EQ(window->AktiveForm(), window->TForm1());
  ASSERT_EQ(messages.size(), 1u);
  // inf was built from the renamed folder, so this checks the path with the umlaut exactly as the
  // system spelt it.
  EXPECT_TRUE(messages[0].contains(QString::fromStdString(inf.string()))) << messages[0].toStdString();
}

TEST_F(NBMainGuiTest, DocumentationPages) {
  setLanguage(2);
  {
    SetupType s;
    const fs::path file = root() / "Daten/KSXInfo.txt";
    ASSERT_TRUE(LeseSetupDatei(s, file));
    // Turning on the turnpoint documentation gives the photo sheet that BitBtn3 opens.
    s.WPDokumentation = 1;
    ASSERT_TRUE(SchreibeSetupDatei(s, file));
  }
  open();
  QTest::mouseClick(menuButton("BitBtn4"), Qt::LeftButton);
  nb::TSeite* page = window->Seite(nb::NBSeite::Doku);
  ASSERT_EQ(window->AktiveForm(), page);
  EXPECT_EQ(nb::Dokublatt, 1);
  ASSERT_TRUE(page->Knopf("BitBtn3")->isEnabled());  // photos chosen, a triangle
  QImage image = shot();
  // The pilot's name written at (174, 153) on the page, scrolled by 1 below the button strip.
  int ink = 0;
  // Counts dark pixels (lightness below 80) where the name is drawn; more than 10 counts as
  // written text.
  for (int y = 140 + 29; y < 152 + 29; ++y) {
    for (int x = 174; x < 260; ++x) ink += image.pixelColor(x, y).lightness() < 80;
  }
  EXPECT_GT(ink, 10);
  // However the pointer scrolls the page, the buttons lie on the plain strip above it, never on an
  // entry or a photo, and the page down to the last printed row comes into view below the strip.
  auto verdeckt = [&](const kx::kit::Buffer& blatt) {
    int n = 0;
    for (int zeile : {0, 150, 300, 450, 599}) {
      QTest::mouseMove(page, QPoint(700, zeile));
      const int versatz = nb::DokuVersatz(zeile);
      const kx::kit::Buffer& schirm = *kx::kit::bufferByHandle(nb::Bildschirmpuffer);
      for (const char* name : {"BitBtn1", "BitBtn2", "BitBtn3"}) {
        const QRect r = page->Knopf(name)->geometry();
        for (int y = r.top(); y <= r.bottom(); ++y)
          for (int x = r.left(); x <= r.right(); ++x) n += schirm.at(x, y) != nb::kDokuLeistenfarbe;
      }
      for (int x = 0; x < 800; ++x) {
        n += schirm.at(x, nb::kDokuKnopfleiste) != blatt.at(x, versatz);
        n += schirm.at(x, 599) != blatt.at(x, versatz + 599 - nb::kDokuKnopfleiste);
      }
    }
    // With the pointer at the bottom, the last screen row shows page row 1131.
    EXPECT_EQ(nb::DokuVersatz(599) + 599 - nb::kDokuKnopfleiste, 1131);
    return n;
  };
  EXPECT_EQ(verdeckt(*kx::kit::bufferByHandle(nb::Bestaetigungspuffer)), 0);
  EXPECT_EQ(printPage(page, "BitBtn2"), 1);
  kx::kit::Picture pcx = screenshot(page, "_Doku1.PCX");
  ASSERT_TRUE(pcx.ok());
  EXPECT_EQ(pcx.image.height(), 1162);

  // The third button switches to the photo sheet and then offers the way back to the
  // documentation.
  QTest::mouseClick(page->Knopf("BitBtn3"), Qt::LeftButton);
  EXPECT_EQ(nb::Dokublatt, 2);
  EXPECT_EQ(page->Knopf("BitBtn3")->text(), "Flight Documentation");
  image = shot();
  EXPECT_EQ(verdeckt(*kx::kit::bufferByHandle(nb::Fotopuffer)), 0);
  // Grey photo pixels inside the four frames.
  const int corners[4][2] = {{66, 633}, {418, 632}, {68, 922}, {421, 921}};
  const kx::kit::Buffer& photos = *kx::kit::bufferByHandle(nb::Fotopuffer);
  for (const auto& c : corners) {
    // The photo buffer is checked directly. Each frame corner is moved by (+170, -200) into it,
    // and the pixel there must be a grey (equal red, green and blue) brighter than 40.
    const kx::kit::Pixel p = photos.at(c[0] + 170, c[1] - 200);
    EXPECT_TRUE(kx::kit::redOf(p) == kx::kit::greenOf(p) && kx::kit::greenOf(p) == kx::kit::blueOf(p))
        << c[0] << "," << c[1];
    EXPECT_GT(kx::kit::redOf(p), 40);
  }
  pcx = screenshot(page, "_Doku2.PCX");
  ASSERT_TRUE(pcx.ok());
  EXPECT_EQ(printPage(page, "BitBtn2"), 1);
  QTest::mouseClick(page->Knopf("BitBtn1"), Qt::LeftButton);
  EXPECT_EQ(window->AktiveForm(), window->TForm1());
  // Leaving resets the sheet to 0 and releases the photo buffer.
  EXPECT_EQ(nb::Dokublatt, 0);
  EXPECT_EQ(nb::Fotopuffer, -1);
}

class Throwing : public QObject {
 public:
  // Every event sent to this object throws.
  bool event(QEvent*) override { throw std::runtime_error("handler failed"); }
};

TEST_F(NBMainGuiTest, ExceptionInAnEventHandlerIsCaughtAndTheProgramGoesOn) {
  Throwing object;
  QEvent event(QEvent::User);
  // sendEvent must come back with false instead of letting the exception escape the test.
  EXPECT_FALSE(QCoreApplication::sendEvent(&object, &event));
}

}  // namespace

// Two debriefings open at once: while the first shows the list, the second enters its flight;
// leaving the first's page keeps both flights, each once.
TEST_F(NBMainGuiTest, LeavingTheHighscorePageKeepsAnotherDebriefingsFlight) {
  setLanguage(2);
  const fs::path file = root() / "Daten/Allgemeines/Highscore.txt";
  fs::remove(file);
  // Opening with "1" enters the demo flight into Highscore.txt, which the next assertion confirms.
  open({"1"});
  QTest::mouseClick(menuButton("BitBtn6"), Qt::LeftButton);
  nb::TSeite* page = window->Seite(nb::NBSeite::Highscore);
  ASSERT_EQ(window->AktiveForm(), page);
  std::string bytes;
  ASSERT_TRUE(kx::files::readFile(file, bytes));
  ASSERT_NE(bytes.find("Demo Pilot"), std::string::npos);
  // A copy of a listed entry, renamed and with 100 more points, stands in for a flight entered by
  // a second debriefing while this page is shown.
  nb::BestenlisteEintrag andere = nb::Bestenliste[1];
  andere.Name = "Other Pilot         ";
  andere.Punkte += 100;
  // The other flight is put at the file's head and written atomically under the open page.
  ASSERT_TRUE(kx::files::writeFileAtomic(file, nb::HighscoreZeile(andere) + "\r\n" + bytes));
  // Leaving must merge the file on disk rather than overwrite it with the list shown, so each name
  // appears once and the higher score comes first.
  QTest::mouseClick(page->Knopf("BitBtn2"), Qt::LeftButton);
  ASSERT_EQ(window->AktiveForm(), window->TForm1());
  ASSERT_TRUE(kx::files::readFile(file, bytes));
  const auto zaehle = [&](const std::string& name) {
    size_t n = 0;
    for (size_t p = bytes.find(name); p != std::string::npos; p = bytes.find(name, p + 1)) ++n;
    return n;
  };
  EXPECT_EQ(zaehle("Other Pilot"), 1u) << bytes;
  EXPECT_EQ(zaehle("Demo Pilot"), 1u) << bytes;
  EXPECT_LT(bytes.find("Other Pilot"), bytes.find("Demo Pilot"));
}
