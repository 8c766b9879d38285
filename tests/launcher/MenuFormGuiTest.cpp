#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>

#include "DemoAircraft.h"
#include "DemoInstallation.h"
#include "DemoLauncher.h"
#include "JoystickDialog.h"
#include "MeldungForm.h"
#include "MenuForm.h"
#include "Messages.h"
#include "Paths.h"
#include "Process.h"
#include "SetupFile.h"
#include "Sprachtexte.h"

namespace fs = std::filesystem;

namespace {

QApplication& app() {
  static int argc = 1;
  static char name[] = "test_launcher_gui";
  static char* argv[] = {name, nullptr};
  static QApplication a(argc, argv);
  return a;
}

// The launcher on a copy of the demo installation with a settings file of our own.
class MenuFormTest : public ::testing::Test {
 protected:
  // The parts of the demo installation the launcher reads (the sounds take long to make).
  static const fs::path& demo() {
    static const fs::path tree = [] {
      const fs::path p = fs::temp_directory_path() / ("kx_menu_demo_" + std::to_string(::getpid()));
      fs::remove_all(p);
      for (const char* d : {"EXE", "Daten/Menu", "Daten/Objekte", "Daten/Anim"}) fs::create_directories(p / d);
      fs::create_directories(p / "Daten" / "AC-Daten" / kx::demo::kGliderType);
      std::string error;
      if (!kx::demo::writeDemoLauncher(p, error) || !kx::demo::writeDemoAircraft(p, error)) ADD_FAILURE() << error;
      return p;
    }();
    return tree;
  }
  static void TearDownTestSuite() { fs::remove_all(demo()); }
  void SetUp() override {
    app();
    root_ = fs::temp_directory_path() /
            ("kx_menu_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::copy(demo(), root_, fs::copy_options::recursive);
    kx::files::setInstallationRoot(root_);
    kx::files::clearPathCache();
    fs::create_directories(root_ / "Daten" / "Menu");
    // Marks the read-me as read, so the start-up shows no notice.
    std::ofstream(root_ / "Daten" / "Menu" / "gelesen.txt") << "README wurde gelesen.\r\n";
    // What other parts of the demo installation provide, when they do not yet.
    const fs::path kumpel = root_ / "Daten" / "Objekte" / "Kumpelinfo.txt";
    if (!fs::exists(kumpel)) {
      fs::create_directories(kumpel.parent_path());
      std::ofstream(kumpel) << "Kumpel\r\n2\r\nNr\r\n0  Kestrel15           0\r\n1  Schlepper           1\r\n";
    }
    const fs::path acdata = root_ / "Daten" / "AC-Daten" / "Kestrel15" / "Kestrel15ACData.txt";
    if (!fs::exists(acdata)) {
      std::ofstream out(acdata);
      for (int i = 0; i < 90; ++i) out << "0\r\n";
      out << "150\r\n";
    }
    TMeldungForm::setDauerMs(0);
    kx::forms::setMessageHandler([this](const QString& t) { shown_.push_back(t); });
    kx::system::setProcessStarter(&fake_);
  }
  void TearDown() override {
    form_.reset();
    kx::system::setProcessStarter(nullptr);
    kx::forms::setMessageHandler({});
    kx::files::setInstallationRoot({});
    fs::remove_all(root_);
  }
  void writeSetup(const SetupType& s) {
    ASSERT_TRUE(SchreibeSetupDatei(s, root_ / "Daten" / "KSXInfo.txt"));
  }
  SetupType baseSetup() {
    SetupType s;
    s.Pilotenname = "Erika";
    s.Flugzeugtyp = kx::demo::kGliderType;
    s.Landschaftsname = kx::demo::kLandscapeName;
    s.Aufloesung = 2;
    s.Sprache = 1;
    s.Einheiten = 1;
    s.Grafiktreiber = 2;
    s.Startszenario = 1;
    s.Startzeit = 43200;
    s.Windstaerke = 4;
    s.Windrichtung = 90;
    s.Thermikstaerke = 5;
    s.AviGroesse = 300;
    setBuiltInCompetitors(s);
    return s;
  }
  TMenuForm& start(std::vector<std::string> argumente = {}) {
    form_ = std::make_unique<TMenuForm>(std::move(argumente));
    form_->FormCreate();
    return *form_;
  }
  QString textOf(QWidget* root, const Beschriftung& b) {
    QWidget* w = root->objectName() == b.Control ? root : root->findChild<QWidget*>(b.Control);
    if (!w) return "<missing " + QString(b.Control) + ">";
    if (b.Art == TextArt::Hint) return w->toolTip();
    if (w == root) return w->windowTitle();
    if (auto* x = qobject_cast<QAbstractButton*>(w)) return x->text();
    if (auto* x = qobject_cast<QLabel*>(w)) return x->text();
    if (auto* x = qobject_cast<QGroupBox*>(w)) return x->title();
    auto* tabs = root->findChild<QTabWidget*>("PageControl1");
    return tabs->tabText(tabs->indexOf(w));
  }

  fs::path root_;
  std::vector<QString> shown_;
  kx::system::FakeProcessStarter fake_;
  std::unique_ptr<TMenuForm> form_;
};

TEST_F(MenuFormTest, LanguageSwitchSetsEveryCaptionOfTheTable) {
  writeSetup(baseSetup());
  TMenuForm& f = start();
  // Every control of the table exists under its name.
  for (const Beschriftung& b : Beschriftungstabelle()) {
    EXPECT_TRUE(f.objectName() == b.Control || f.findChild<QWidget*>(b.Control)) << b.Control;
  }
  for (int32_t sprache : {2, 3, 1}) {
    f.SpracheRadioButton[sprache - 1]->setChecked(true);
    EXPECT_EQ(f.Setup.Sprache, sprache);
    // The text each control must show: its last entry that sets one in this language, or what it
    // showed in the language before (entries "not set").
    for (const Beschriftung& b : Beschriftungstabelle()) {
      if (!b.Text[sprache - 1]) continue;
      EXPECT_EQ(textOf(&f, b), QString::fromUtf8(b.Text[sprache - 1])) << b.Control << " " << sprache;
    }
  }
  EXPECT_EQ(f.findChild<QLabel*>("AVIBreiteLabel")->text(), "Breite");
  f.SpracheRadioButton[2]->setChecked(true);
  EXPECT_EQ(f.findChild<QLabel*>("AVIBreiteLabel")->text(), "Largeur");
  EXPECT_EQ(f.findChild<QLabel*>("AVIHoeheLabel")->text(), "Hauteur");
  // "not set" in French: the English hint stays from before? No: the German one, shown last.
  EXPECT_EQ(f.findChild<QWidget*>("FarbtiefeRadioButton1")->toolTip(), "16 Bits pro Pixel = 65536 Farben");
  EXPECT_EQ(f.WindrichtungTextLabel->text(), "Vent en provenance de l'Ouest");
  EXPECT_TRUE(f.SzenarioListBox->item(0)->text().startsWith("1: Vol au but"));
  EXPECT_TRUE(shown_.empty()) << shown_.front().toStdString();
}

TEST_F(MenuFormTest, StartUpShowsTheSettingsInEnglishForAFrenchFile) {
  SetupType s = baseSetup();
  s.Sprache = 3;
  s.Einheiten = 2;
  s.Abflughoehe = 1000;
  s.Startszenario = 3;
  s.LetzteKarteikarte = 3;
  writeSetup(s);
  TMenuForm& f = start();
  EXPECT_EQ(f.Setup.Sprache, 2);
  EXPECT_FALSE(f.SpracheRadioButton[2]->isVisibleTo(&f));
  EXPECT_EQ(f.findChild<QLabel*>("AbflughoeheLabel")->text(), "max. departure altitude [ft]:");
  EXPECT_EQ(f.findChild<QWidget*>("FlughoeheSpinEdit1")->property("value").toInt(), 3281);
  EXPECT_EQ(f.PageControl1->currentIndex(), 3);
  EXPECT_EQ(f.SzenarioListBox->currentRow(), 2);
  EXPECT_EQ(f.StartzeitWertLabel->text(), "12:00");
  EXPECT_EQ(f.WindstaerkeWertLabel->text(), "4.0 m/s = 7.8 knots");
  EXPECT_EQ(f.WindrichtungWertLabel->text(), QString::fromUtf8("270°"));
  EXPECT_EQ(f.FlugzeugListBox->currentItem()->text(), kx::demo::kGliderType);
  EXPECT_EQ(f.BallastRegler->maximum(), 180);  // line 90 of the demo glider's data file
  EXPECT_TRUE(f.FlugzeugMemo->property("plainText").toString().startsWith("Kestrel 15\nSingle-seat"));
  EXPECT_EQ(f.HomepageButton->text(), "Visit homepage https://kestrix.example.org/");
  EXPECT_TRUE(f.PageControl1->isVisibleTo(&f));
}

TEST_F(MenuFormTest, StartButtonWritesTheSettingsFileBeforeStarting) {
  writeSetup(baseSetup());
  TMenuForm& f = start();
  f.PageControl1->setCurrentIndex(5);
  f.Setup.Pilotenname = "Neuer Name";
  const fs::path datei = root_ / "Daten" / "KSXInfo.txt";
  SetupType gelesen;
  fake_.onStart = [&](const kx::system::ProcessRequest&) { LeseSetupDatei(gelesen, datei); };
  f.StartBitBtn->click();
  ASSERT_EQ(fake_.requests.size(), 1u);
  EXPECT_EQ(gelesen.Pilotenname, "Neuer Name");
  EXPECT_EQ(gelesen.LetzteKarteikarte, 5);
  const auto& r = fake_.requests[0];
  EXPECT_EQ(r.program, root_ / "EXE" / "Kestrix_D3D");
  EXPECT_EQ(r.arguments, (std::vector<std::string>{"0", "0"}));
  EXPECT_EQ(r.workingFolder, root_ / "EXE");
  EXPECT_EQ(r.priority, kx::system::Priority::High);
  EXPECT_EQ(r.wait, kx::system::Wait::UntilIdle);
  EXPECT_TRUE(f.beendet());
}

TEST_F(MenuFormTest, FailedStartsKeepTheLauncherOpen) {
  writeSetup(baseSetup());
  TMenuForm& f = start();
  fake_.result = {false, -1, "No such file or directory"};
  const char* knoepfe[] = {"StartBitBtn", "CairnsetBitBtn", "NachBesprBitBtn"};
  for (const char* name : knoepfe) {
    shown_.clear();
    f.findChild<QPushButton*>(name)->click();
    EXPECT_FALSE(f.beendet()) << name;
    ASSERT_EQ(shown_.size(), 1u) << name;
    EXPECT_TRUE(shown_[0].startsWith("Fehler beim Aufruf von " + QString::fromStdString((root_ / "EXE").string())))
        << shown_[0].toStdString();
    EXPECT_TRUE(f.PageControl1->isVisibleTo(&f)) << name;
    EXPECT_TRUE(f.StartBitBtn->isVisibleTo(&f)) << name;
  }
  EXPECT_EQ(fake_.requests[1].program, root_ / "EXE" / "Cairnset");
  EXPECT_EQ(fake_.requests[2].program, root_ / "EXE" / "Nachbesprechung");
}

TEST_F(MenuFormTest, UnknownDriverIsRefusedWithoutStarting) {
  SetupType s = baseSetup();
  writeSetup(s);
  TMenuForm& f = start();
  f.Setup.Grafiktreiber = 7;
  f.StartBitBtn->click();
  EXPECT_TRUE(fake_.requests.empty());
  EXPECT_EQ(shown_.size(), 1u);
  EXPECT_FALSE(f.beendet());
}

TEST_F(MenuFormTest, PolarToolStartsWithTheTypeAndBallastAndTheLauncherStays) {
  SetupType s = baseSetup();
  s.Wasserballast = 80;
  writeSetup(s);
  TMenuForm& f = start();
  f.findChild<QPushButton*>("CurvanaButton")->click();
  ASSERT_EQ(fake_.requests.size(), 1u);
  EXPECT_EQ(fake_.requests[0].arguments,
            (std::vector<std::string>{"..\\Daten\\AC-Daten\\Kestrel15\\Kestrel15ACData.txt,80"}));
  EXPECT_FALSE(f.beendet());
}

TEST_F(MenuFormTest, LeavingTheExitButtonByFocusDoesNotEndTheLauncher) {
  writeSetup(baseSetup());
  TMenuForm& f = start();
  f.activateWindow();
  f.ExitBitBtn->setFocus(Qt::TabFocusReason);
  f.StartBitBtn->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_FALSE(f.beendet());
  EXPECT_TRUE(fs::exists(root_ / "Daten" / "KSXInfo.txt"));
  const auto vorher = fs::last_write_time(root_ / "Daten" / "KSXInfo.txt");
  f.ExitBitBtn->click();
  EXPECT_TRUE(f.beendet());
  EXPECT_EQ(fs::last_write_time(root_ / "Daten" / "KSXInfo.txt"), vorher);  // not written
}

TEST_F(MenuFormTest, MissingFilesGiveMessagesNotAnAbort) {
  writeSetup(baseSetup());
  fs::remove(root_ / "Daten" / "Menu" / "MENU_D.HLP");
  fs::remove(root_ / "Daten" / "AC-Daten" / "Kestrel15" / "Beschr_D.txt");
  fs::remove(root_ / "Daten" / "Menu" / "gelesen.txt");
  TMenuForm& f = start();
  std::vector<std::string> texte;
  for (const auto& t : shown_) texte.push_back(t.toStdString());
  const auto enthaelt = [&](const std::string& s) {
    return std::any_of(texte.begin(), texte.end(), [&](const std::string& t) { return t.find(s) != std::string::npos; });
  };
  EXPECT_TRUE(enthaelt("Beschr_D.txt"));
  EXPECT_TRUE(enthaelt("MENU_D.HLP"));
  EXPECT_TRUE(enthaelt("Please read carefully the text in the help window"));
  EXPECT_TRUE(f.FlugzeugMemo->property("plainText").toString().isEmpty());
  EXPECT_EQ(f.PageControl1->currentIndex(), 7);  // the read-me on the help page
  EXPECT_TRUE(fs::exists(root_ / "Daten" / "Menu" / "gelesen.txt"));
  EXPECT_FALSE(f.beendet());
}

TEST_F(MenuFormTest, IntroPlaysOnlyWhenAskedAndStartedWithOne) {
  writeSetup(baseSetup());
  std::ofstream(root_ / "EXE" / "MENU.INI") << "x\r\n..\\Daten\\Menu\\\r\n..\\Daten\\\r\n0\r\n0\r\n1\r\n";
  start();
  EXPECT_TRUE(fake_.requests.empty());
  start({"2"});
  EXPECT_TRUE(fake_.requests.empty());
  start({"1"});
  ASSERT_EQ(fake_.requests.size(), 1u);
  const auto& r = fake_.requests[0];
  EXPECT_EQ(r.program, root_ / "Daten" / "Anim" / "Clipshow");
  EXPECT_EQ(r.arguments, std::vector<std::string>{"INTRO.AVI"});
  EXPECT_EQ(r.workingFolder, root_ / "Daten" / "Anim");
  EXPECT_EQ(r.wait, kx::system::Wait::UntilExit);
}

TEST_F(MenuFormTest, HelpAndJoystickButtons) {
  SetupType s = baseSetup();
  s.Sprache = 2;
  writeSetup(s);
  TMenuForm& f = start();
  f.findChild<QPushButton*>("CurvanaHilfeButton")->click();
  EXPECT_EQ(f.PageControl1->currentIndex(), 7);
  EXPECT_TRUE(f.HilfeMemo->toPlainText().startsWith("Curvana\n\nEdits the polars"));
  f.findChild<QPushButton*>("TastaturbelegungSpeedButton")->click();
  EXPECT_TRUE(f.HilfeMemo->toPlainText().startsWith("Keyboard mapping"));
  f.findChild<QPushButton*>("KalibrierButton")->click();
  auto* dialog = f.findChild<JoystickDialog*>("JoystickDialog");
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  dialog->close();
  EXPECT_TRUE(fake_.requests.empty());
  EXPECT_TRUE(shown_.empty());
}

}  // namespace
