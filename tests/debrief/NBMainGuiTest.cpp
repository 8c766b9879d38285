#include <gtest/gtest.h>
#include <unistd.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "DemoInstallation.h"
#include "FakeAudio.h"
#include "Messages.h"
#include "NBMain.h"
#include "NBSoundU.h"
#include "NBVariablen.h"
#include "Paths.h"
#include "Process.h"
#include "SetupFile.h"

namespace {
namespace fs = std::filesystem;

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
    static const fs::path tree = fs::temp_directory_path() / ("kx_debrief_" + std::to_string(::getpid()));
    return tree;
  }
  static void SetUpTestSuite() {
    std::string error;
    fs::remove_all(root());
    ASSERT_TRUE(kx::demo::generateDemoInstallation(root(), error)) << error;
  }
  static void TearDownTestSuite() { fs::remove_all(root()); }

  void SetUp() override {
    app();
    kx::files::setInstallationRoot(root());
    kx::files::clearPathCache();
    kx::system::setProcessStarter(&starter);
    kx::forms::setMessageHandler([this](const QString& t) { messages.push_back(t); });
    nb::SetzeAudio(&audio);
  }
  void TearDown() override {
    window.reset();
    nb::SetzeAudio(nullptr);
    kx::forms::setMessageHandler({});
    kx::system::setProcessStarter(nullptr);
    kx::files::setInstallationRoot({});
  }
  void setLanguage(int sprache) {
    SetupType s;
    const fs::path file = root() / "Daten/KSXInfo.txt";
    ASSERT_TRUE(LeseSetupDatei(s, file));
    s.Sprache = sprache;
    ASSERT_TRUE(SchreibeSetupDatei(s, file));
  }
  void open(std::vector<std::string> arguments = {}) {
    window = std::make_unique<nb::TNachbesprechung>(std::move(arguments));
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
  QPushButton* menuButton(const char* name) { return window->TForm1()->Knopf(name); }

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
  EXPECT_FLOAT_EQ(audio.masterGain, static_cast<float>(nb::Lautstaerke / 6) / 100.0f);

  struct Page {
    const char* menu;
    nb::NBSeite page;
    const char* back;
    const char* print;
    const char* printText;
  };
  const Page pages[] = {{"BitBtn2", nb::NBSeite::Flugweg, "BitBtn1", "BitBtn2", "Print track"},
                        {"BitBtn3", nb::NBSeite::Barograph, "BitBtn1", "BitBtn2", "Print"},
                        {"BitBtn4", nb::NBSeite::Doku, "BitBtn1", "BitBtn2", "Print"},
                        {"BitBtn5", nb::NBSeite::Wettkampf, "BitBtn1", "BitBtn2", "Print"},
                        {"BitBtn6", nb::NBSeite::Highscore, "BitBtn2", "BitBtn1", "Print"}};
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
  EXPECT_EQ(window->Seite(nb::NBSeite::Doku)->Knopf("BitBtn3")->text(), "view photographs");
  EXPECT_TRUE(starter.requests.empty());
  EXPECT_TRUE(messages.empty());
}

TEST_F(NBMainGuiTest, LeavingStartsMenuInTheExeFolder) {
  setLanguage(1);
  open();
  EXPECT_EQ(menuButton("BitBtn1")->text(), "zum Hauptmenue");
  QTest::mouseClick(menuButton("BitBtn1"), Qt::LeftButton);
  ASSERT_EQ(starter.requests.size(), 1u);
  const kx::system::ProcessRequest& r = starter.requests[0];
  EXPECT_EQ(r.program, root() / "EXE" / "Menu");
  EXPECT_TRUE(r.arguments.empty());
  EXPECT_EQ(r.workingFolder, root() / "EXE");
  EXPECT_EQ(r.priority, kx::system::Priority::Normal);
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(messages.empty());
}

TEST_F(NBMainGuiTest, FailedLauncherStartIsReported) {
  setLanguage(1);
  starter.result = {false, -1, "no such file"};
  open();
  QTest::mouseClick(menuButton("BitBtn1"), Qt::LeftButton);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].startsWith("Fehler beim Aufruf von ")) << messages[0].toStdString();
  EXPECT_TRUE(messages[0].contains("Menu"));
}

class Throwing : public QObject {
 public:
  bool event(QEvent*) override { throw std::runtime_error("handler failed"); }
};

TEST_F(NBMainGuiTest, ExceptionInAnEventHandlerIsCaughtAndTheProgramGoesOn) {
  Throwing object;
  QEvent event(QEvent::User);
  EXPECT_FALSE(QCoreApplication::sendEvent(&object, &event));
}

}  // namespace
