/*
 * Tests the launcher's main form as a real Qt widget tree, each test on a fresh copy of a
 * generated demo installation. MenuFormTest builds that copy, points the path layer at it, and
 * routes user messages into shown_ and process starts into a fake that only records them. A test
 * writes a settings file, builds the form with start(), drives widgets directly and then checks
 * shown_, fake_.requests or the files on disk. SettingsPagesTest adds fakes for free disk space,
 * file dialogs and yes/no questions, and checks that every settings field goes from the file
 * through the controls and back unchanged. The hooks must be installed before start() and removed
 * only after the form is destroyed, which SetUp and TearDown keep in that order.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QMouseEvent>
#include <QSpinBox>
#include <QTest>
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
#include <functional>
#include <map>
#include <unistd.h>

#include "DemoAircraft.h"
#include "DemoInstallation.h"
#include "DemoLauncher.h"
#include "DemoMotorGlider.h"
#include "DemoPreview.h"
#include "Dialogs.h"
#include "DiskSpace.h"
#include "FormText.h"
#include "JoystickDialog.h"
#include "MeldungForm.h"
#include "Layout.h"
#include "MenuForm.h"
#include "Messages.h"
#include "PageRules.h"
#include "NumberFormat.h"
#include "Paths.h"
#include "Process.h"
#include "SetupFile.h"
#include "Sprachtexte.h"

namespace fs = std::filesystem;

namespace {

// One QApplication for the whole test process, made on first use. argc and argv are static because
// QApplication keeps references to them for as long as it exists.
QApplication& app() {
  static int argc = 1;
  static char name[] = "test_launcher_gui";
  static char* argv[] = {name, nullptr};
  // Never destroyed: input devices the events registered would outlive it at exit.
  static QApplication* a = new QApplication(argc, argv);
  return *a;
}

// The launcher on a copy of the demo installation with a settings file of our own.
class MenuFormTest : public ::testing::Test {
 protected:
  // The parts of the demo installation the launcher reads (the sounds take long to make).
  // Made again for each test suite, as the suite's end removes it.
  static const fs::path& demo() {
    // The folder name carries the process id, so two runs at the same time do not share a tree.
    // The path is computed once, but the folder itself can be removed and rebuilt.
    static const fs::path tree = fs::temp_directory_path() / ("kx_menu_demo_" + std::to_string(::getpid()));
    // TearDownTestSuite deletes the tree after each suite, so the second suite, SettingsPagesTest,
    // finds it gone and builds it again here.
    if (!fs::exists(tree)) {
      for (const char* d : {"EXE", "Daten/Menu", "Daten/Objekte", "Daten/Anim"}) fs::create_directories(tree / d);
      fs::create_directories(tree / "Daten" / "AC-Daten" / kx::demo::kGliderType);
      std::string error;
      if (!kx::demo::writeDemoLauncher(tree, error) || !kx::demo::writeDemoAircraft(tree, error) ||
          !kx::demo::writeDemoMotorGlider(tree, error) || !kx::demo::writeDemoPreview(tree, error)) {
        // ADD_FAILURE rather than ASSERT, because this function returns a value. The test goes on,
        // and later checks fail on whatever is missing.
        ADD_FAILURE() << error;
      }
    }
    return tree;
  }
  // Runs once after the suite's last test and removes the shared template. The per-test copies are
  // removed in TearDown.
  static void TearDownTestSuite() { fs::remove_all(demo()); }
  void SetUp() override {
    // Makes sure the QApplication exists before any widget is built.
    app();
    // Each test gets its own folder, named after the process id and the test name. A copy of the
    // same name left by an aborted run is removed first, so fs::copy does not meet existing files.
    root_ = fs::temp_directory_path() /
            ("kx_menu_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::copy(demo(), root_, fs::copy_options::recursive);
    // Sets the root and then clears the path cache, in that order, so no path resolved against the
    // previous test's root is reused.
    kx::files::setInstallationRoot(root_);
    kx::files::clearPathCache();
    fs::create_directories(root_ / "Daten" / "Menu");
    // Marks the read-me as read, so the start-up shows no notice.
    std::ofstream(root_ / "Daten" / "Menu" / "gelesen.txt") << "README wurde gelesen.\r\n";
    // What other parts of the demo installation provide, when they do not yet.
    const fs::path kumpel = root_ / "Daten" / "Objekte" / "Kumpelinfo.txt";
    if (!fs::exists(kumpel)) {
      fs::create_directories(kumpel.parent_path());
      // Two competitor types, numbers 0 and 1. everyField relies on type 0 existing.
      std::ofstream(kumpel) << "Kumpel\r\n2\r\nNr\r\n0  Kestrel15           0\r\n1  Schlepper           1\r\n";
    }
    const fs::path acdata = root_ / "Daten" / "AC-Daten" / "Kestrel15" / "Kestrel15ACData.txt";
    if (!fs::exists(acdata)) {
      std::ofstream out(acdata);
      for (int i = 0; i < 90; ++i) out << "0\r\n";
      out << "150\r\n";
    }
    // Sets the notice form's duration to 0 ms, so no test waits on it.
    TMeldungForm::setDauerMs(0);
    // Every message the form would show is appended to shown_ in order. Tests count and compare
    // these entries instead of dialogs.
    kx::forms::setMessageHandler([this](const QString& t) { shown_.push_back(t); });
    // fake_ records each ProcessRequest and answers with fake_.result, and calls onStart if a test
    // set it. No program is actually run.
    kx::system::setProcessStarter(&fake_);
  }
  void TearDown() override {
    // The form is destroyed first, while the message handler and process starter it may still call
    // are installed. Only then are the hooks and the root reset, so nothing points at this
    // fixture's members.
    form_.reset();
    kx::system::setProcessStarter(nullptr);
    kx::forms::setMessageHandler({});
    kx::files::setInstallationRoot({});
    fs::remove_all(root_);
  }
  void writeSetup(const SetupType& s) {
    // An ASSERT inside a void helper only leaves the helper. The calling test continues, so a
    // failed write appears as this failure plus whatever follows from it.
    ASSERT_TRUE(SchreibeSetupDatei(s, root_ / "Daten" / "KSXInfo.txt"));
  }
  SetupType baseSetup() {
    // Starts from SetupType's defaults, so only the fields set below differ. Sprache 1 gives the
    // German messages and Einheiten 1 the metric controls that the tests built on this record
    // expect.
    SetupType s;
    s.Pilotenname = "Erika";
    s.Flugzeugtyp = kx::demo::kGliderType;
    s.Landschaftsname = kx::demo::kLandscapeName;
    s.Aufloesung = 2;
    s.Sprache = 1;
    s.Einheiten = 1;
    s.Grafiktreiber = 2;
    s.Startszenario = 1;
    // Seconds after midnight: 43200 / 3600 = 12, shown as "12:00".
    s.Startzeit = 43200;
    s.Windstaerke = 4;
    // The direction label shows the stored value plus 180: 90 is shown as "270°" and described as
    // wind from the west.
    s.Windrichtung = 90;
    s.Thermikstaerke = 5;
    s.AviGroesse = 300;
    setBuiltInCompetitors(s);
    return s;
  }
  TMenuForm& start(std::vector<std::string> argumente = {}) {
    // make_unique builds the new form before the assignment destroys the previous one, so a test
    // calling start() twice has two forms alive for a moment. FormCreate runs after construction,
    // and the start-up messages the tests check are recorded during this call.
    form_ = std::make_unique<TMenuForm>(std::move(argumente));
    form_->FormCreate();
    return *form_;
  }
  QString textOf(QWidget* root, const Beschriftung& b) {
    // b.Control names either the form itself or a child widget, which is found by objectName.
    QWidget* w = root->objectName() == b.Control ? root : root->findChild<QWidget*>(b.Control);
    // A missing control yields a marker text instead of null, so the comparison fails with the
    // control's name shown.
    if (!w) return "<missing " + QString(b.Control) + ">";
    // Hint entries are always compared with the tooltip, whatever the widget's type.
    if (b.Art == TextArt::Hint) return w->toolTip();
    if (w == root) return w->windowTitle();
    if (auto* x = qobject_cast<QAbstractButton*>(w)) return x->text();
    if (auto* x = qobject_cast<QLabel*>(w)) return x->text();
    if (auto* x = qobject_cast<QGroupBox*>(w)) return x->title();
    // Any other widget in the table is taken as a page of PageControl1, and its tab text is
    // compared. The tab widget is not null-checked, so it must exist whenever such an entry is
    // reached.
    auto* tabs = root->findChild<QTabWidget*>("PageControl1");
    return tabs->tabText(tabs->indexOf(w));
  }

  // The current test's copy of the installation, which is also the installation root while the
  // test runs.
  fs::path root_;
  // Messages the form showed, in order. Tests clear it before the step they want to count.
  std::vector<QString> shown_;
  kx::system::FakeProcessStarter fake_;
  // The form under test. It is null until start() is called and replaced on each further call.
  std::unique_ptr<TMenuForm> form_;
};

TEST_F(MenuFormTest, LanguageSwitchSetsEveryCaptionOfTheTable) {
  writeSetup(baseSetup());
  TMenuForm& f = start();
  // Every control of the table exists under its name.
  for (const Beschriftung& b : Beschriftungstabelle()) {
    // Checks the table against the form before any text is compared, so a control missing from the
    // form is reported by its name.
    EXPECT_TRUE(f.objectName() == b.Control || f.findChild<QWidget*>(b.Control)) << b.Control;
  }
  // Language n is selected through button n - 1 and read from Text[n - 1]. The order 2, 3, 1 ends
  // in German, which the checks after the loop start from.
  for (int32_t sprache : {2, 3, 1}) {
    f.SpracheRadioButton[sprache - 1]->setChecked(true);
    EXPECT_EQ(f.Setup.Sprache, sprache);
    // The text each control must show: its last entry that sets one in this language, or what it
    // showed in the language before (entries "not set").
    for (const Beschriftung& b : Beschriftungstabelle()) {
      // A null entry leaves the control's text as the previous language set it, so it is not
      // compared for this language.
      if (!b.Text[sprache - 1]) continue;
      EXPECT_EQ(textOf(&f, b), QString::fromUtf8(b.Text[sprache - 1])) << b.Control << " " << sprache;
    }
  }
  EXPECT_EQ(f.findChild<QLabel*>("AVIBreiteLabel")->text(), "Breite");
  // Button index 2 is language 3, French. The checks below compare against the French texts, and
  // against the German tooltip where French sets none.
  f.SpracheRadioButton[2]->setChecked(true);
  EXPECT_EQ(f.findChild<QLabel*>("AVIBreiteLabel")->text(), "Largeur");
  EXPECT_EQ(f.findChild<QLabel*>("AVIHoeheLabel")->text(), "Hauteur");
  // "not set" in French: the English hint stays from before? No: the German one, shown last.
  EXPECT_EQ(f.findChild<QWidget*>("FarbtiefeRadioButton1")->toolTip(), "16 Bits pro Pixel = 65536 Farben");
  // Stored direction 90 still reads as wind from the west, now in French.
  EXPECT_EQ(f.WindrichtungTextLabel->text(), "Vent en provenance de l'Ouest");
  // The scenario list is filled again in the new language, numbered from 1.
  EXPECT_TRUE(f.SzenarioListBox->item(0)->text().startsWith("1: Vol au but"));
  // gtest builds the streamed text only when the expectation fails, so front() is read only when
  // shown_ holds an entry.
  EXPECT_TRUE(shown_.empty()) << shown_.front().toStdString();
}

// No caption is wider or taller than its control on any page, in either language of the launcher.
TEST_F(MenuFormTest, CaptionsFitTheirControlsInEveryLanguage) {
  // No writeSetup here; only the layout is checked.
  TMenuForm& f = start();
  for (int sprache : {1, 2}) {
    // Only languages 1 and 2. The French button stays hidden, as
    // StartUpShowsTheSettingsInEnglishForAFrenchFile checks.
    f.SpracheWechseln(sprache);
    for (int seite = 0; seite < f.PageControl1->count(); ++seite) {
      // Each page is made current and events are processed, so its layout is computed before
      // anything is measured.
      f.PageControl1->setCurrentIndex(seite);
      QApplication::processEvents();
      // describe() turns the list into text, and an empty list gives "". Comparing strings prints
      // the offending captions when the check fails.
      EXPECT_EQ(kx::forms::describe(kx::forms::captionsThatDoNotFit(f.PageControl1->currentWidget())).toStdString(), "")
          << sprache << " page " << seite;
    }
  }
}

// French, or a language the launcher does not know (a hand-edited file), starts in English without
// a warning, and the next settings file holds 2.
// On every page, in both languages: no control lies over another and every caption fits, also
// with the controls shown that the glider type, the codec or the settings show only at times.
TEST_F(MenuFormTest, NoControlCoversAnotherInEveryLanguage) {
  TMenuForm& f = start();
  for (int sprache : {1, 2}) {
    f.SpracheWechseln(sprache);
    for (int seite = 0; seite < f.PageControl1->count(); ++seite) {
      f.PageControl1->setCurrentIndex(seite);
      QWidget* page = f.PageControl1->currentWidget();
      // Shows controls that only some glider types, codecs or settings reveal, so overlaps among
      // them are found too. SpracheRadioButton3 is excluded and stays hidden.
      kx::forms::showHiddenControls(page, {"SpracheRadioButton3"});
      QApplication::processEvents();
      EXPECT_EQ(kx::forms::describe(kx::forms::controlsCoveredBySiblings(page)).toStdString(), "")
          << sprache << " page " << seite;
      EXPECT_EQ(kx::forms::describe(kx::forms::captionsThatDoNotFit(page)).toStdString(), "")
          << sprache << " page " << seite;
    }
  }
  // Finally the form's own children, which also covers controls outside the tab widget.
  EXPECT_EQ(kx::forms::describe(kx::forms::controlsCoveredBySiblings(&f)).toStdString(), "");
}

// The weather sliders keep their length whatever their value labels say, in either language.
TEST_F(MenuFormTest, WeatherSlidersKeepTheirLength) {
  TMenuForm& f = start();
  // Page 3 holds the five weather sliders named below.
  f.PageControl1->setCurrentIndex(3);
  const char* reglerNamen[] = {"StartzeitTrackBar", "ThermikTrackBar", "WindstaerkeRegler", "WindrichtungRegler",
                               "BoeenstaerkeRegler"};
  std::vector<QSlider*> regler;
  for (const char* name : reglerNamen) regler.push_back(f.findChild<QSlider*>(name));
  QApplication::processEvents();
  std::vector<int> laengen;
  // The widths after the first layout, before any language switch or value change, are the
  // reference.
  for (QSlider* r : regler) laengen.push_back(r->width());
  for (int sprache : {1, 2}) {
    f.SpracheWechseln(sprache);
    for (int stufe : {0, 10, 5}) {
      // Puts each slider at 0 %, 100 % and 50 % of its range. For a range 0..20 at step 5 this
      // gives 0 + 20 * 5 / 10 = 10. Integer division rounds down the middle of an odd range.
      for (QSlider* r : regler) r->setValue(r->minimum() + (r->maximum() - r->minimum()) * stufe / 10);
      // Lets the value labels update and the layout run again before the widths are read.
      QApplication::processEvents();
      for (size_t i = 0; i < regler.size(); ++i) {
        EXPECT_EQ(regler[i]->width(), laengen[i]) << reglerNamen[i] << " language " << sprache << " step " << stufe;
      }
    }
  }
}

TEST_F(MenuFormTest, StartUpShowsTheSettingsInEnglishForAFrenchFile) {
  // 3 is French and 4 a language the launcher does not know. Both must come up as 2, English.
  for (int32_t sprache : {3, 4}) {
    SetupType s = baseSetup();
    s.Sprache = sprache;
    // Einheiten 2 is feet. 1000 m is shown as 1000 / 0.3048 = 3280.8, rounded to 3281 ft.
    s.Einheiten = 2;
    s.Abflughoehe = 1000;
    // Scenario numbers start at 1, so scenario 3 is list row 2. The last page is stored as the tab
    // index itself, so 3 gives index 3.
    s.Startszenario = 3;
    s.LetzteKarteikarte = 3;
    writeSetup(s);
    // Each round's start() replaces the previous round's form.
    TMenuForm& f = start();
    EXPECT_EQ(f.Setup.Sprache, 2);
    EXPECT_FALSE(f.SpracheRadioButton[2]->isVisibleTo(&f));
    EXPECT_TRUE(f.SpracheRadioButton[1]->isChecked());
    EXPECT_EQ(f.findChild<QLabel*>("AbflughoeheLabel")->text(), "max. departure altitude [ft]:");
    EXPECT_EQ(f.findChild<QWidget*>("FlughoeheSpinEdit1")->property("value").toInt(), 3281);
    EXPECT_EQ(f.PageControl1->currentIndex(), 3);
    EXPECT_EQ(f.SzenarioListBox->currentRow(), 2);
    EXPECT_EQ(f.StartzeitWertLabel->text(), "12:00");
    // 4 m/s × 1.944 = 7.78, shown with one decimal as 7.8 knots.
    EXPECT_EQ(f.WindstaerkeWertLabel->text(), "4.0 m/s = 7.8 knots");
    EXPECT_EQ(f.WindrichtungWertLabel->text(), QString::fromUtf8("270°"));
    EXPECT_EQ(f.FlugzeugListBox->currentItem()->text(), kx::demo::kGliderType);
    EXPECT_EQ(f.BallastRegler->maximum(), 180);  // line 90 of the demo glider's data file
    EXPECT_TRUE(f.FlugzeugMemo->property("plainText").toString().startsWith("Kestrel 15\nSingle-seat"));
    EXPECT_EQ(f.HomepageButton->text(), "Visit homepage https://kestrix.example.org/");
    EXPECT_TRUE(f.PageControl1->isVisibleTo(&f));
    EXPECT_TRUE(shown_.empty()) << sprache << ": " << shown_.front().toStdString();
  }
}

// The demo's motor glider is the catalogue's second type: choosing it offers the self launch, its
// own ballast limit, and the reminder that the engine must be allowed.
TEST_F(MenuFormTest, TheMotorGliderIsOfferedWithItsSelfLaunch) {
  SetupType s = baseSetup();
  s.Sprache = 2;
  // The engine is not allowed, so choosing the motor glider must bring up the reminder.
  s.MotorErlaubt = 0;
  writeSetup(s);
  TMenuForm& f = start();
  ASSERT_EQ(f.FlugzeugListBox->count(), 2);
  EXPECT_EQ(f.FlugzeugListBox->item(1)->text(), kx::demo::kMotorGliderType);
  QWidget* selbststart = f.findChild<QWidget*>("SelbststartCheckBox");
  ASSERT_NE(selbststart, nullptr);
  // Start-up selects the first type, a pure glider, so the self-launch box is hidden.
  EXPECT_TRUE(selbststart->isHidden());
  // Start-up messages are dropped, so that only the message caused by the selection is counted.
  shown_.clear();
  // Changing the row is enough. The handler sets Setup.Flugzeugtyp, shows the self-launch box and
  // reloads the ballast limit and the description.
  f.FlugzeugListBox->setCurrentRow(1);
  EXPECT_EQ(f.Setup.Flugzeugtyp, kx::demo::kMotorGliderType);
  EXPECT_FALSE(selbststart->isHidden());
  EXPECT_EQ(f.BallastRegler->maximum(), 120);
  EXPECT_TRUE(f.FlugzeugMemo->property("plainText").toString().startsWith("Kestrel 15E\nSelf-launching"));
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0].toStdString(), Text(Meldung::MotorHinweis, 2));
}

TEST_F(MenuFormTest, StartButtonWritesTheSettingsFileBeforeStarting) {
  writeSetup(baseSetup());
  TMenuForm& f = start();
  // The page current at the click is what the file stores as LetzteKarteikarte, here 5.
  f.PageControl1->setCurrentIndex(5);
  // Changed in the record directly, not through a control, so the written value must come from
  // Setup as it stands at the click.
  f.Setup.Pilotenname = "Neuer Name";
  const fs::path datei = root_ / "Daten" / "KSXInfo.txt";
  SetupType gelesen;
  // Reads the settings file at the moment the start is requested. Finding the new name there shows
  // the file is written before the process is started, not afterwards.
  fake_.onStart = [&](const kx::system::ProcessRequest&) { LeseSetupDatei(gelesen, datei); };
  f.StartBitBtn->click();
  ASSERT_EQ(fake_.requests.size(), 1u);
  EXPECT_EQ(gelesen.Pilotenname, "Neuer Name");
  EXPECT_EQ(gelesen.LetzteKarteikarte, 5);
  const auto& r = fake_.requests[0];
  EXPECT_EQ(r.program, root_ / "EXE" / "Kestrix_D3D");
  // With driver 2 from baseSetup, the request names Kestrix_D3D with arguments "0" "0", runs in
  // EXE at high priority, and waits until the program is idle.
  EXPECT_EQ(r.arguments, (std::vector<std::string>{"0", "0"}));
  EXPECT_EQ(r.workingFolder, root_ / "EXE");
  EXPECT_EQ(r.priority, kx::system::Priority::High);
  EXPECT_EQ(r.wait, kx::system::Wait::UntilIdle);
  // A start that succeeds ends the launcher.
  EXPECT_TRUE(f.beendet());
}

TEST_F(MenuFormTest, FailedStartsKeepTheLauncherOpen) {
  writeSetup(baseSetup());
  TMenuForm& f = start();
  // Every request fails as if the program file did not exist.
  fake_.result = {false, -1, "No such file or directory"};
  const char* knoepfe[] = {"StartBitBtn", "CairnsetBitBtn", "NachBesprBitBtn"};
  // Requests pile up over the loop: index 0 is the simulator, 1 Cairnset and 2 Nachbesprechung, in
  // button order.
  for (const char* name : knoepfe) {
    shown_.clear();
    f.findChild<QPushButton*>(name)->click();
    EXPECT_FALSE(f.beendet()) << name;
    ASSERT_EQ(shown_.size(), 1u) << name;
    // The German message begins with the EXE folder's full path.
    EXPECT_TRUE(shown_[0].startsWith("Fehler beim Aufruf von " + QString::fromStdString((root_ / "EXE").string())))
        << shown_[0].toStdString();
    EXPECT_TRUE(f.PageControl1->isVisibleTo(&f)) << name;
    EXPECT_TRUE(f.StartBitBtn->isVisibleTo(&f)) << name;
  }
  EXPECT_EQ(fake_.requests[1].program, root_ / "EXE" / "Cairnset");
  EXPECT_EQ(fake_.requests[2].program, root_ / "EXE" / "Nachbesprechung");
}

TEST_F(MenuFormTest, AnEmptySettingsFileStartsWithNamesOfWhatIsInstalled) {
  // Truncates the settings file to zero bytes.
  std::ofstream(root_ / "Daten" / "KSXInfo.txt", std::ios::trunc);
  fs::create_directories(root_ / "Daten" / "Landschaften" / "Alpen");  // no heights: not a landscape
  // Hochwald has HEIGHTS.TXH in upper case and Zugspitze has heights.txh in lower case. Both count
  // as landscapes, and the written file must name Hochwald.
  fs::create_directories(root_ / "Daten" / "Landschaften" / "Hochwald");
  std::ofstream(root_ / "Daten" / "Landschaften" / "Hochwald" / "HEIGHTS.TXH") << "x";
  fs::create_directories(root_ / "Daten" / "Landschaften" / "Zugspitze");
  std::ofstream(root_ / "Daten" / "Landschaften" / "Zugspitze" / "heights.txh") << "x";
  TMenuForm& f = start();
  SetupType gelesen;
  fake_.onStart = [&](const kx::system::ProcessRequest&) {
    // Read at start time, so it holds what start-up chose for the empty file.
    LeseSetupDatei(gelesen, root_ / "Daten" / "KSXInfo.txt");
  };
  f.StartBitBtn->click();
  ASSERT_EQ(fake_.requests.size(), 1u);
  EXPECT_EQ(gelesen.Landschaftsname, "Hochwald");
  EXPECT_EQ(gelesen.Flugzeugtyp, kx::demo::kGliderType);
}

TEST_F(MenuFormTest, SettingsThatCannotBeWrittenStartNothing) {
  writeSetup(baseSetup());
  TMenuForm& f = start();
  // After start-up the file is replaced by a folder of the same name, so reading succeeded but
  // every later write fails.
  fs::remove(root_ / "Daten" / "KSXInfo.txt");
  fs::create_directories(root_ / "Daten" / "KSXInfo.txt");  // a folder cannot be replaced by a file
  // English, so the write error below is compared against its English text.
  f.SpracheRadioButton[1]->setChecked(true);
  for (const char* name : {"StartBitBtn", "CairnsetBitBtn", "NachBesprBitBtn"}) {
    shown_.clear();
    f.findChild<QPushButton*>(name)->click();
    // No button starts its program when the settings cannot be written, and the launcher stays
    // open.
    EXPECT_TRUE(fake_.requests.empty()) << name;
    EXPECT_FALSE(f.beendet()) << name;
    ASSERT_EQ(shown_.size(), 1u) << name;
    EXPECT_TRUE(shown_[0].startsWith("Error writing the settings file!")) << shown_[0].toStdString();
  }
  EXPECT_TRUE(f.PageControl1->isVisibleTo(&f));
}

TEST_F(MenuFormTest, AWrongRootIsOneMessageNamingItAndWhatIsMissing) {
  // A root that holds nothing but an empty EXE folder.
  const fs::path leer = root_ / "nirgends";
  fs::create_directories(leer / "EXE");
  kx::files::setInstallationRoot(leer);
  TMenuForm& f = start();
  // Everything that is missing is reported in a single message.
  ASSERT_EQ(shown_.size(), 1u);
  const std::string text = shown_[0].toStdString();
  EXPECT_NE(text.find(leer.string()), std::string::npos) << text;
  // Paths in the message are relative to the root and use "/".
  EXPECT_NE(text.find("EXE/MENU.INI"), std::string::npos) << text;
  EXPECT_NE(text.find("Daten/"), std::string::npos) << text;
  EXPECT_TRUE(f.beendet());
  // fehlstart marks the failed start-up, in addition to beendet.
  EXPECT_TRUE(f.fehlstart());
  EXPECT_TRUE(fake_.requests.empty());
}

TEST_F(MenuFormTest, MessagesAndTitlesFollowTheLanguage) {
  SetupType s = baseSetup();
  s.Sprache = 2;
  writeSetup(s);
  TMenuForm& f = start();
  fake_.result = {false, -1, "No such file or directory"};
  f.StartBitBtn->click();
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_TRUE(shown_[0].startsWith("Error starting " + QString::fromStdString((root_ / "EXE").string())))
      << shown_[0].toStdString();
  shown_.clear();
  // A driver code that no branch knows. The message names the code, in English.
  f.Setup.Grafiktreiber = 7;
  f.StartBitBtn->click();
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0], "Error starting the simulator: unknown 3D driver 7");
}

TEST_F(MenuFormTest, AMissingPreviewFileIsReportedAndTheLauncherGoesOn) {
  writeSetup(baseSetup());
  const fs::path typ = root_ / "Daten" / "AC-Daten" / kx::demo::kGliderType;
  // The texture's name is built from the type: "<type>_256_2.BMP".
  const std::string textur2 = std::string(kx::demo::kGliderType) + "_256_2.BMP";
  // A texture the model names is missing: a line in the description memo.
  fs::remove(typ / "Kestrel15_256_2.OK.BMP");
  fs::remove(typ / textur2);
  TMenuForm& f = start();
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_TRUE(shown_[0].startsWith("Error reading ")) << shown_[0].toStdString();
  // The message names the missing template, the .OK.BMP, while the description memo names the
  // texture file. These are two different files.
  EXPECT_TRUE(shown_[0].endsWith("Kestrel15_256_2.OK.BMP")) << shown_[0].toStdString();
  EXPECT_TRUE(f.FlugzeugMemo->toPlainText().endsWith(QString::fromStdString("Konnte Texturdatei nicht lesen: " + textur2)))
      << f.FlugzeugMemo->toPlainText().toStdString();
  // The model itself is missing: a message, and the preview keeps what it showed.
  shown_.clear();
  fs::remove(typ / kx::demo::kAircraftPreviewModel);
  // Page 1 is the aircraft page, where the preview is drawn.
  f.PageControl1->setCurrentIndex(1);
  const QImage vorher = f.FlugzeugImage->pixmap().toImage();
  // Row -1 first, so that setting row 0 is a change and the selection handler runs again.
  f.FlugzeugListBox->setCurrentRow(-1);
  f.FlugzeugListBox->setCurrentRow(0);
  // Two messages after the clear. The second names the missing model with its full path and a
  // closing "!".
  ASSERT_EQ(shown_.size(), 2u);
  EXPECT_EQ(shown_[1], QString::fromStdString("Fehler beim Lesen von " + (typ / kx::demo::kAircraftPreviewModel).string() + "!"));
  // qWaitFor processes events and polls for up to 3000 ms.
  EXPECT_TRUE(QTest::qWaitFor([&] { return f.FlugzeugImage->pixmap().toImage() != vorher; }, 3000));
}

TEST_F(MenuFormTest, TheAircraftPreviewTurnsFollowsTheMouseAndHidesTheCanopy) {
  writeSetup(baseSetup());
  TMenuForm& f = start();
  // The demo installation is complete with baseSetup, so start-up shows nothing.
  EXPECT_TRUE(shown_.empty());
  // The form is shown for this test, because the preview is driven by a timer and by mouse events
  // on the picture label.
  f.show();
  f.PageControl1->setCurrentIndex(1);
  QLabel* bild = f.FlugzeugImage;
  auto aufnahme = [&] { return bild->pixmap().toImage(); };
  // Two ticks of the timer turn the model.
  const QImage vorher = aufnahme();
  const double drehung = f.Vorschauansicht().Drehung;
  // Waits until the turn angle has grown by at least 4 from its starting value.
  EXPECT_TRUE(QTest::qWaitFor([&] { return f.Vorschauansicht().Drehung >= drehung + 4; }, 3000));
  EXPECT_NE(aufnahme(), vorher);
  // Any page but the aircraft page stops it.
  f.PageControl1->setCurrentIndex(0);
  const double steht = f.Vorschauansicht().Drehung;
  // 140 ms of waiting, during which the timer would tick, must leave the angle unchanged while
  // another page is current.
  QTest::qWait(140);
  EXPECT_EQ(f.Vorschauansicht().Drehung, steht);
  f.PageControl1->setCurrentIndex(1);

  // The right button at the top edge brings it nearest and stops the turning.
  auto maus = [&](Qt::MouseButtons tasten, int x, int y) {
    // A move event with no triggering button and tasten as the held buttons, which is how Qt
    // reports a drag. The position is in the label's own coordinates.
    QMouseEvent e(QEvent::MouseMove, QPointF(x, y), bild->mapToGlobal(QPointF(x, y)), Qt::NoButton, tasten,
                  Qt::NoModifier);
    QApplication::sendEvent(bild, &e);
  };
  // A right-button drag at the top edge gives distance 5, at the bottom edge 30. A third of the
  // way down gives a distance in between, which the redrawn picture shows.
  maus(Qt::RightButton, 10, 0);
  EXPECT_EQ(f.Vorschauansicht().Abstand, 5);
  EXPECT_FALSE(f.Vorschauansicht().AutoDrehung);
  maus(Qt::RightButton, 10, bild->height());
  EXPECT_EQ(f.Vorschauansicht().Abstand, 30);
  maus(Qt::RightButton, 10, bild->height() / 3);
  const QImage vorDemTakt = aufnahme();
  // Waits until the picture is redrawn at the new distance.
  ASSERT_TRUE(QTest::qWaitFor([&] { return aufnahme() != vorDemTakt; }, 3000));
  const QImage mitKanzel = aufnahme();
  // "Kanzel weg" hides the glass: the picture changes while the model stands still.
  auto* kanzel = f.findChild<QCheckBox*>("TransparenzCheckBox");
  // The canopy box must be enabled for the demo glider.
  ASSERT_TRUE(kanzel->isEnabled());
  kanzel->click();
  EXPECT_FALSE(f.Vorschauansicht().Kanzel);
  EXPECT_TRUE(QTest::qWaitFor([&] { return aufnahme() != mitKanzel; }, 3000));
  kanzel->click();
  // A second click brings the canopy back. The picture must then equal the earlier one exactly,
  // which holds only because the right-button drag stopped the turning.
  EXPECT_TRUE(QTest::qWaitFor([&] { return aufnahme() == mitKanzel; }, 3000));
  // No button: the starting view, turning again.
  maus(Qt::NoButton, 10, 10);
  EXPECT_TRUE(f.Vorschauansicht().AutoDrehung);
  EXPECT_EQ(f.Vorschauansicht().Winkel1, 80);
  EXPECT_TRUE(shown_.empty());
}

TEST_F(MenuFormTest, SwitchingUnitsNeverChangesTheStoredDepartureHeight) {
  SetupType s = baseSetup();
  s.Abflughoehe = 5000;
  s.Einheiten = 2;
  writeSetup(s);
  TMenuForm& f = start();
  auto* box = f.findChild<QSpinBox*>("FlughoeheSpinEdit1");
  // 5000 m in feet is 5000 / 0.3048 = 16404.2, shown as 16404.
  EXPECT_EQ(box->value(), 16404);
  EXPECT_EQ(f.Setup.Abflughoehe, 5000);
  // Two rounds, because converting back and forth must not let the value drift. The box is
  // recomputed for display while Setup keeps 5000.
  for (int runde = 0; runde < 2; ++runde) {
    f.findChild<QRadioButton*>("MetrischRadioButton1")->click();
    EXPECT_EQ(box->value(), 5000);
    EXPECT_EQ(f.Setup.Abflughoehe, 5000);
    f.findChild<QRadioButton*>("MetrischRadioButton2")->click();
    EXPECT_EQ(box->value(), 16404);
    EXPECT_EQ(f.Setup.Abflughoehe, 5000);
  }
  // The whole metric range is reachable in feet.
  box->setValue(box->maximum());
  EXPECT_EQ(f.Setup.Abflughoehe, 15000);
  box->setValue(box->minimum());
  EXPECT_EQ(f.Setup.Abflughoehe, 10);
}

TEST_F(MenuFormTest, UnknownDriverIsRefusedWithoutStarting) {
  SetupType s = baseSetup();
  writeSetup(s);
  TMenuForm& f = start();
  f.Setup.Grafiktreiber = 7;
  f.StartBitBtn->click();
  EXPECT_TRUE(fake_.requests.empty());
  // Exactly one message, the refusal, and no process request.
  EXPECT_EQ(shown_.size(), 1u);
  EXPECT_FALSE(f.beendet());
}

TEST_F(MenuFormTest, PolarToolStartsWithTheTypeAndBallastAndTheLauncherStays) {
  SetupType s = baseSetup();
  // The ballast, 80, is passed after a comma behind the data file's path.
  s.Wasserballast = 80;
  writeSetup(s);
  TMenuForm& f = start();
  f.findChild<QPushButton*>("CurvanaButton")->click();
  ASSERT_EQ(fake_.requests.size(), 1u);
  // A Windows-style path relative to EXE, pointing at the type's data file.
  const std::string datei = "..\\Daten\\AC-Daten\\Kestrel15\\Kestrel15ACData.txt,80";
  // baseSetup has Sprache 1, so the tool gets "-de" here.
  const std::string sprache = s.Sprache == 1 ? "-de" : "-en";
  EXPECT_EQ(fake_.requests[0].arguments, (std::vector<std::string>{sprache, datei}));
  EXPECT_FALSE(f.beendet());
  // The language switched in the launcher goes with it, before any settings file is written.
  f.SpracheWechseln(s.Sprache == 1 ? 2 : 1);
  f.findChild<QPushButton*>("CurvanaButton")->click();
  ASSERT_EQ(fake_.requests.size(), 2u);
  EXPECT_EQ(fake_.requests[1].arguments[0], s.Sprache == 1 ? "-en" : "-de");
}

TEST_F(MenuFormTest, LeavingTheExitButtonByFocusDoesNotEndTheLauncher) {
  writeSetup(baseSetup());
  TMenuForm& f = start();
  // Activates the window, so the focus changes below are real focus moves.
  f.activateWindow();
  // Tab focus enters the exit button and then leaves it. Merely leaving it must not count as
  // pressing it.
  f.ExitBitBtn->setFocus(Qt::TabFocusReason);
  f.StartBitBtn->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_FALSE(f.beendet());
  EXPECT_TRUE(fs::exists(root_ / "Daten" / "KSXInfo.txt"));
  // writeSetup created the file; its write time is the reference.
  const auto vorher = fs::last_write_time(root_ / "Daten" / "KSXInfo.txt");
  // Only the click ends the launcher, and the exit writes no settings file.
  f.ExitBitBtn->click();
  EXPECT_TRUE(f.beendet());
  EXPECT_EQ(fs::last_write_time(root_ / "Daten" / "KSXInfo.txt"), vorher);  // not written
}

TEST_F(MenuFormTest, MissingFilesGiveMessagesNotAnAbort) {
  writeSetup(baseSetup());
  // Removes the help file, the type's description and the read marker, and adds an empty type
  // folder.
  fs::remove(root_ / "Daten" / "Menu" / "MENU_D.HLP");
  fs::remove(root_ / "Daten" / "AC-Daten" / "Kestrel15" / "Beschr_D.txt");
  // Without gelesen.txt, start-up shows the first-start pointer to the notes and writes the marker
  // again, as the checks below expect.
  fs::remove(root_ / "Daten" / "Menu" / "gelesen.txt");
  fs::create_directories(root_ / "Daten" / "AC-Daten" / "Leer");  // a type folder without its Flugzeug.ini
  TMenuForm& f = start();
  std::vector<std::string> texte;
  for (const auto& t : shown_) texte.push_back(t.toStdString());
  // True when any recorded message contains s.
  const auto enthaelt = [&](const std::string& s) {
    return std::any_of(texte.begin(), texte.end(), [&](const std::string& t) { return t.find(s) != std::string::npos; });
  };
  EXPECT_TRUE(enthaelt("Beschr_D.txt"));
  EXPECT_TRUE(enthaelt("MENU_D.HLP"));
  EXPECT_TRUE(enthaelt("Leer/Flugzeug.ini kann nicht geöffnet werden!"));
  // The first start's pointer says, in the user's language, what the page holds and where it is
  // found again; the page holds the notes it names.
  EXPECT_TRUE(enthaelt("er enthält die Hinweise zu dieser Version.\nSie finden ihn jederzeit wieder auf der Seite "
                       "\"Hilfe\" unter \"Hinweise zu Version 4.14\"."));
  EXPECT_EQ(f.findChild<QAbstractButton*>("ReadMeSpeedButton")->text(), "Hinweise zu Version 4.14");
  EXPECT_TRUE(f.findChild<QPlainTextEdit*>("HilfeMemo")->toPlainText().startsWith("Kestrix: Hinweise zu dieser Version"));
  // The memo stays empty, because the description file is gone.
  EXPECT_TRUE(f.FlugzeugMemo->property("plainText").toString().isEmpty());
  EXPECT_EQ(f.PageControl1->currentIndex(), 7);  // the read-me on the help page
  EXPECT_TRUE(fs::exists(root_ / "Daten" / "Menu" / "gelesen.txt"));
  EXPECT_FALSE(f.beendet());
}

// A last-task file that is there but cannot be read is named once, in the user's language and in
// either units, and the settings' task is shown as it is without the file.
TEST_F(MenuFormTest, AnUnreadableLastTaskIsNamedOnceAndTheSettingsTaskShown) {
  // The last-task file read at start-up when Startszenario is 9.
  const fs::path datei = root_ / "Daten" / "Menu" / "LastWP9.ini";
  // Three ways the file can be present but unreadable. Each has a text for the trace and a
  // function that creates it.
  const struct {
    const char* art;
    std::function<void()> lege;
  } dateien[] = {
      {"a folder", [&] { fs::create_directories(datei); }},
      {"3 lines", [&] { std::ofstream(datei) << "KSX-PC 4: Wegpunkt-Info f\xFCr MENU.EXE\r\n9\r\nWaldwiese\r\n"; }},
      {"letters for a latitude",
       [&] {
         std::ofstream out(datei);
         for (const char* z : {"KSX-PC 4", "9", "Waldwiese", "Nord", "9.5", "x", "n/a", "0", "0", "n/a", "n/a", "0",
                               "0", "n/a", "n/a"})
           out << z << "\r\n";
       }},
  };
  const struct {
    int32_t sprache;
    QString meldung;
  } sprachen[] = {{1, "Fehler beim Lesen von LastWP9.ini"}, {2, "Error reading LastWP9.ini"}};
  for (const int32_t einheiten : {1, 2}) {
    for (const auto& sp : sprachen) {
      SetupType s = baseSetup();
      s.Startszenario = 9;
      s.Sprache = sp.sprache;
      s.Einheiten = einheiten;
      writeSetup(s);
      // First without the file: the labels' texts become the reference, and no message may be
      // shown.
      fs::remove_all(datei);
      shown_.clear();
      QStringList ohne;
      // Read right after start(); the first label must hold some text.
      for (QLabel* l : start().LastWPLabels) ohne << l->text();
      ASSERT_FALSE(ohne[0].isEmpty());
      EXPECT_TRUE(shown_.empty());
      for (const auto& d : dateien) {
        SCOPED_TRACE(std::string(d.art) + ", language " + std::to_string(sp.sprache) + ", units " +
                     std::to_string(einheiten));
        // Each case starts from no file, so a folder left by the previous case is gone.
        fs::remove_all(datei);
        d.lege();
        shown_.clear();
        TMenuForm& f = start();
        int gezeigt = 0;
        // Counts the messages naming the file. There must be exactly one, and it must be the first
        // message.
        for (const QString& t : shown_) gezeigt += t.contains("LastWP9.ini") ? 1 : 0;
        EXPECT_EQ(gezeigt, 1);
        ASSERT_FALSE(shown_.empty());
        EXPECT_TRUE(shown_[0].startsWith(sp.meldung)) << shown_[0].toStdString();
        QStringList mit;
        for (QLabel* l : f.LastWPLabels) mit << l->text();
        // The labels must show the same task as without the file.
        EXPECT_EQ(mit, ohne);
      }
    }
  }
  // Removes what the last case left.
  fs::remove_all(datei);
}

// A start finishes no file group whose journal (an add-on could bring one) names a file outside
// the installation: one message, the outside file as it was, the journal kept. What a painting
// of the registration cut off is gone.
TEST_F(MenuFormTest, AStartRefusesAForeignJournalAndClearsCutOffPaintings) {
  writeSetup(baseSetup());
  // A folder beside the root, outside the installation.
  const fs::path aussen = root_.string() + "_aussen";
  fs::create_directories(aussen);
  std::ofstream(aussen / "victim.txt") << "victim";
  // A staged new content lying next to its target file.
  std::ofstream(aussen / "victim.txt.newAbC123") << "payload";
  const fs::path journal = root_ / "Daten" / "addon.pending";
  // The journal text: a header line, the state "committed", then a staged file and its target
  // separated by a tab. Both lie outside the root.
  std::ofstream(journal) << "kestrix file group\ncommitted\n" << (aussen / "victim.txt.newAbC123").string() << "\t"
                         << (aussen / "victim.txt").string() << "\n";
  // A temporary left over from painting the registration into a texture. Its name is the texture's
  // name plus ".tmp" and a suffix.
  const fs::path rest = root_ / "Daten" / "AC-Daten" / kx::demo::kGliderType /
                        (std::string(kx::demo::kGliderType) + "_256_1.BMP.tmpAbC123");
  std::ofstream(rest) << "cut off";
  start();
  int meldungen = 0;
  // Only messages naming the journal count. Each must start with the journal's full path and the
  // German explanation.
  for (const QString& t : shown_) {
    if (!t.contains("addon.pending")) continue;
    ++meldungen;
    EXPECT_TRUE(t.startsWith(QString::fromStdString(journal.string() + ":\nDieses Journal einer unterbrochenen Schreibung "
                                                                       "nennt Dateien, die Kestrix nicht anrührt")))
        << t.toStdString();
  }
  EXPECT_EQ(meldungen, 1);
  std::ifstream in(aussen / "victim.txt");
  std::string inhalt;
  std::getline(in, inhalt);
  // The target keeps its old first line, so the staged file was not moved over it.
  EXPECT_EQ(inhalt, "victim");
  EXPECT_TRUE(fs::exists(aussen / "victim.txt.newAbC123"));
  EXPECT_TRUE(fs::exists(journal));
  // The temporary beside the texture is removed by the start.
  EXPECT_FALSE(fs::exists(rest));
  // TearDown removes only root_, so the outside folder is removed here.
  fs::remove_all(aussen);
}

// A file at a journal's name that is no journal (an old copy, a crashed editor's leftover) is
// said in the user's language, naming it as on disk, and set aside once: the next start is quiet.
TEST_F(MenuFormTest, AStartSetsADamagedJournalAsideOnceAndSaysSoInTheUsersLanguage) {
  // Moves the root to a name with a non-ASCII letter. root_ is updated so that TearDown removes
  // the renamed folder.
  const fs::path ordner = root_.string() + " f\u00fcr Piloten";
  fs::remove_all(ordner);
  fs::rename(root_, ordner);
  root_ = ordner;
  kx::files::setInstallationRoot(root_);
  kx::files::clearPathCache();
  const fs::path daten = root_ / "Daten";
  struct Fall {
    int32_t sprache;
    const char* name;
    std::string inhalt;
    const char* anfang;
    const char* ende;
  } faelle[] = {
      {1, "alt.pending", "Hallo\r\n", "Diese Datei ist kein vollständiges Journal", "Kestrix braucht sie nicht: Sie können sie löschen."},
      {2, "import.pending", "", "This file is no whole journal", "Kestrix does not need it: you may delete it."},
      {1, "flightfiles.pending", "kestrix file group\nprepared\nAllgemeines/results.txt\x01.newAbC123\tAllgemeines/results.txt\n",
       "Diese Datei ist kein vollständiges Journal", "Sie können sie löschen."},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    SetupType s = baseSetup();
    s.Sprache = f.sprache;
    writeSetup(s);
    // A damaged journal is set aside under its own name plus ".damaged".
    const fs::path journal = daten / f.name, beiseite = daten / (std::string(f.name) + ".damaged");
    // Written in binary, so the content, including "\r\n", stays byte for byte what is compared
    // later.
    std::ofstream(journal, std::ios::binary) << f.inhalt;
    shown_.clear();
    start();
    QStringList genannt;
    for (const QString& t : shown_)
      if (t.contains(f.name)) genannt << t;
    ASSERT_EQ(genannt.size(), 1) << genannt.join("\n---\n").toStdString();
    const QString t = genannt[0];
    EXPECT_TRUE(t.startsWith(QString::fromStdString(journal.string() + ":\n" + f.anfang))) << t.toStdString();
    // The message names the new path on a line of its own.
    EXPECT_TRUE(t.contains(QString::fromStdString("\n" + beiseite.string() + "\n"))) << t.toStdString();
    EXPECT_TRUE(t.endsWith(QString::fromUtf8(f.ende))) << t.toStdString();
    // symlink_status, so that even a link left at the old name would count as present.
    EXPECT_FALSE(fs::exists(fs::symlink_status(journal)));
    std::ifstream in(beiseite, std::ios::binary);
    // Reads the whole file. Setting it aside must not change its content.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), f.inhalt);

    // The second start finds no journal at that name, so no message may name it.
    shown_.clear();
    start();
    for (const QString& m : shown_) EXPECT_FALSE(m.contains(f.name)) << m.toStdString();
    // Removes the set-aside file, so the next case starts clean.
    fs::remove(beiseite);
  }
}

// File names are UTF-8 on disk; a message naming one shows it as it is spelt there.
TEST_F(MenuFormTest, SettingsFileMessagesSpellTheFileNameAsOnDisk) {
  // A root with "ü" written as its two UTF-8 bytes.
  const fs::path umlaut = root_.string() + "_M\xC3\xBCller";
  fs::remove_all(umlaut);
  fs::rename(root_, umlaut);
  root_ = umlaut;
  kx::files::setInstallationRoot(root_);
  // No settings file and no help files, so start-up reports both.
  fs::remove(root_ / "Daten" / "KSXInfo.txt");
  for (const auto& e : fs::directory_iterator(root_ / "Daten" / "Menu"))
    if (e.path().extension() == ".HLP") fs::remove(e.path());
  TMenuForm& f = start();
  const QString name = QString::fromStdString((root_ / "Daten" / "KSXInfo.txt").string());
  ASSERT_FALSE(shown_.empty());
  EXPECT_TRUE(shown_[0].startsWith(kSetupReadError));
  EXPECT_TRUE(shown_[0].contains(name)) << shown_[0].toStdString();
  // The help file of the page, as the folder on disk spells it, with "/".
  const QString menu = QString::fromStdString((root_ / "Daten" / "Menu").string() + "/MENU_");
  bool hilfe = false;
  // Some message must name the menu folder followed by "/MENU_" and hold no backslash at all.
  for (const QString& t : shown_) hilfe = hilfe || (t.contains(menu) && !t.contains('\\'));
  EXPECT_TRUE(hilfe) << QStringList(shown_.begin(), shown_.end()).join("\n").toStdString();

  fs::create_directories(root_ / "Daten" / "KSXInfo.txt");  // a folder cannot be replaced by a file
  shown_.clear();
  // Cairnset writes the settings before starting, so the write error comes first.
  f.findChild<QPushButton*>("CairnsetBitBtn")->click();
  ASSERT_FALSE(shown_.empty());
  EXPECT_TRUE(shown_[0].startsWith(kSetupWriteError));
  EXPECT_TRUE(shown_[0].contains(name)) << shown_[0].toStdString();
}

TEST_F(MenuFormTest, IntroPlaysOnlyWhenAskedAndStartedWithOne) {
  writeSetup(baseSetup());
  // With this MENU.INI, the start argument decides: none and "2" start nothing, "1" starts
  // Clipshow.
  std::ofstream(root_ / "EXE" / "MENU.INI") << "x\r\n..\\Daten\\Menu\\\r\n..\\Daten\\\r\n0\r\n0\r\n1\r\n";
  start();
  EXPECT_TRUE(fake_.requests.empty());
  start({"2"});
  EXPECT_TRUE(fake_.requests.empty());
  start({"1"});
  ASSERT_EQ(fake_.requests.size(), 1u);
  const auto& r = fake_.requests[0];
  // Clipshow plays INTRO.AVI from the Anim folder, and the launcher waits until it exits.
  EXPECT_EQ(r.program, root_ / "EXE" / "Clipshow");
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
  // Index 7 is the help page, and the help text is in English.
  EXPECT_EQ(f.PageControl1->currentIndex(), 7);
  EXPECT_TRUE(f.HilfeMemo->toPlainText().startsWith("Curvana\n\nEdits the polars"));
  f.findChild<QPushButton*>("TastaturbelegungSpeedButton")->click();
  EXPECT_TRUE(f.HilfeMemo->toPlainText().startsWith("Keyboard mapping"));
  EXPECT_TRUE(f.HilfeMemo->toPlainText().contains("\nF9, F10\n    choose the next competitor"));
  // In German the keys have their German names.
  f.SpracheRadioButton[0]->click();
  f.findChild<QPushButton*>("TastaturbelegungSpeedButton")->click();
  const QString deutsch = f.HilfeMemo->toPlainText();
  EXPECT_TRUE(deutsch.startsWith("Tastaturbelegung"));
  EXPECT_TRUE(deutsch.contains("\nEingabetaste\n    nach F9 oder F10: das gewählte Flugzeug")) << deutsch.toStdString();
  EXPECT_TRUE(deutsch.contains("\nKomma / Punkt\n"));
  EXPECT_FALSE(deutsch.contains("keypad"));
  f.findChild<QPushButton*>("KalibrierButton")->click();
  // The dialog is found by its object name as a child of the form.
  auto* dialog = f.findChild<JoystickDialog*>("JoystickDialog");
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  // Closed, so it does not stay open into the next test.
  dialog->close();
  EXPECT_TRUE(fake_.requests.empty());
  EXPECT_TRUE(shown_.empty());
}

// ---------------------------------------------------------------------------------------------
// The settings pages.

// Controls on pages other than the current one are never visible: "shown" is whether the
// control itself is hidden.
class SettingsPagesTest : public MenuFormTest {
 protected:
  void SetUp() override {
    MenuFormTest::SetUp();
    disk_.bytes = uint64_t{20000} * 1024 * 1024;  // 20000 MB: the size edit may hold 10000
    kx::system::setDiskSpace(&disk_);
    // Each file dialog is recorded and answered with answer_. An empty answer_ acts as cancel.
    kx::forms::setFileDialogHandler([this](const kx::forms::FileDialogRequest& r) {
      requests_.push_back(r);
      return answer_;
    });
    // Each question is recorded and answered with yes_, which is false unless a test sets it.
    kx::forms::setQuestionHandler([this](const QString& t) {
      questions_.push_back(t);
      return yes_;
    });
  }
  void TearDown() override {
    // The base TearDown destroys the form first, while these hooks are still installed.
    MenuFormTest::TearDown();
    kx::forms::setQuestionHandler({});
    kx::forms::setFileDialogHandler({});
    kx::system::setDiskSpace(nullptr);
  }

  fs::path setupFile() const { return root_ / "Daten" / "KSXInfo.txt"; }
  // The expected lines, made by the same writer from a record. They go to a separate file, so the
  // real settings file is untouched.
  std::vector<std::string> lines(const SetupType& s) {
    const fs::path p = root_ / "vergleich.txt";
    EXPECT_TRUE(SchreibeSetupDatei(s, p));
    return fileLines(p);
  }
  static std::vector<std::string> fileLines(const fs::path& p) {
    // Binary, so "\r" stays at each line's end on both sides and the comparison is exact.
    std::ifstream in(p, std::ios::binary);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
  }
  // The settings file the start button writes.
  std::vector<std::string> writtenByStart(TMenuForm& f) {
    // The start click writes the settings file; the fake stops the simulator from running.
    f.StartBitBtn->click();
    return fileLines(setupFile());
  }
  static void expectSameLines(const std::vector<std::string>& ist, const std::vector<std::string>& soll) {
    // On a length mismatch the helper returns early. Line numbers are reported counting from 1.
    ASSERT_EQ(ist.size(), soll.size());
    for (size_t i = 0; i < soll.size(); ++i) EXPECT_EQ(ist[i], soll[i]) << "line " << i + 1;
  }
  template <class T>
  T* w(TMenuForm& f, const char* name) {
    // Looked up by objectName. A missing control fails with its name and yields null.
    T* x = f.findChild<T*>(name);
    EXPECT_NE(x, nullptr) << name;
    return x;
  }

  // A value in every field that differs from the presets and from what the controls start with.
  SetupType everyField() {
    SetupType s;
    setBuiltInCompetitors(s);
    s.Pilotenname = "Erika Mustermann";
    s.Verein = "LSV Hochwald";
    s.Flugzeugkennung = "D-4711";
    s.KavirPort = "/dev/ttyUSB1";
    s.Aufloesung = 5;
    s.Landschaftsname = kx::demo::kLandscapeName;
    s.Flugzeugtyp = kx::demo::kGliderType;
    s.Thermikstaerke = 8;
    s.Windstaerke = 7;
    s.Windrichtung = 200;
    s.Boeenstaerke = 3;
    s.Startzeit = 45000;
    s.Wasserballast = 120;
    s.SoundAn = 1;
    // -1 is what the randomize box stores when it is checked.
    s.Zufallssteuerung = -1;
    s.Flugmodell = 1;
    s.Navmodell = 1;
    s.WPDokumentation = 1;
    s.Startszenario = 8;
    s.EigenerFlugplatz = 3;
    s.Zielflugplatz = 4;
    s.StartortBreite = 47.12345;
    s.StartortLaenge = 11.5;
    s.StartlinieBreite = 47.2;
    s.StartlinieLaenge = 11.6;
    s.Wendepunkt1Breite = 47.3;
    s.Wendepunkt1Laenge = 11.7;
    s.Wendepunkt2Breite = 47.4;
    s.Wendepunkt2Laenge = 11.8;
    s.Abflughoehe = 1200;
    s.MindestAnkunftshoehe = 250;
    s.Eingabegeraet = 4;
    s.Mogelfaktor = 7;
    s.AnzahlKonkurrenten = 3;
    const char* namen[3] = {"Anna", "Bert", "Carla"};
    const int32_t geschick[3] = {4, 9, 2};
    for (size_t k = 0; k < 3; ++k) {
      s.KonkurrentName[k] = namen[k];
      s.KonkurrentDefinition[k] = 0;  // the one competitor type of the test's Kumpelinfo.txt
      s.KonkurrentGeschick[k] = geschick[k];
    }
    s.Aussenansicht = 1;
    s.KumpelInfo = 1;
    s.Wolkenhilfe = 1;
    s.Landestoss = 1;
    s.Trudeln = 0;
    s.Unzerbrechlich = 1;
    s.Grafiktreiber = 3;
    s.Lautstaerke = 420;
    s.LetzteKarteikarte = 4;
    s.Sprache = 2;
    s.Einheiten = 2;
    s.StartZeitzaehlung = 1;
    s.WendepunkteEinzeichnen = 1;
    s.DokuKamera = 1;
    s.Copilot = 1;
    s.SeilrissWahrscheinlichkeit = 6;
    s.Wolkengrafik = 1;
    s.Animationen = 1;
    s.SichtweitenFaktor = 3;
    s.SichtweiteObjekte = 4;
    s.Objektdichte = 6;
    s.Bremsklappenbedienung = 1;
    s.JoystickKennung = 2;
    s.ZeitrafferSperre = 1;
    // Stored as slider value 8 with the reverse box checked.
    s.SeitenruderEmpfindlichkeit = -8;
    s.AutoGenDichte1 = 2;
    s.AutoGenDichte2 = 9;
    s.AviBreite = 640;
    s.AviHoehe = 480;
    s.AviBildrate = 15;
    s.AviKompression = 7000;
    s.AviGroesse = 250;
    // Motion JPEG, which checks AVIRadioButton1 and shows the compression slider.
    s.AviCodec = kCodecMJPEG;
    s.SichtweiteMitHoehe = 0;
    s.Videopfad = "\\Daten\\Videos\\Flug7.avi";
    s.VolleDetails = 1;
    s.Cockpitbewegung = 3;
    s.Kanzelreflexionen = 0;
    s.MotorErlaubt = 0;
    s.Selbststart = 0;
    s.Texturfarbtiefe = 32;
    s.MaxFramerate = 60;
    s.GrafikkartenModus = 1;
    s.ZweiFensterEinstellung = 0;  // photo documentation needs one window
    s.Grasbueschel = 0;
    return s;
  }

  // The same record with every field a control sets changed back to the presets.
  SetupType presetsOf(const SetupType& a) {
    // Starts as a copy, so fields not reset here keep a's values and reach the form through the
    // file.
    SetupType b = a;
    setBuiltInCompetitors(b);
    b.AnzahlKonkurrenten = 0;
    b.Pilotenname = "Max";
    b.Verein = "Club";
    b.KavirPort.clear();
    b.Flugzeugkennung = "X";
    b.Aufloesung = 2;
    b.Thermikstaerke = 7;
    b.Windstaerke = 2;
    b.Windrichtung = 45;
    b.Boeenstaerke = 0;
    b.Startzeit = 36000;
    b.Wasserballast = 0;
    b.SoundAn = 0;
    b.Zufallssteuerung = 0;
    b.Flugmodell = b.Navmodell = b.WPDokumentation = 0;
    b.Abflughoehe = 500;
    b.Eingabegeraet = 0;
    b.Aussenansicht = b.KumpelInfo = b.Wolkenhilfe = b.Landestoss = b.Unzerbrechlich = 0;
    b.Trudeln = 1;
    b.Grafiktreiber = 1;
    b.Lautstaerke = 100;
    b.Sprache = 1;
    b.Einheiten = 1;
    b.StartZeitzaehlung = b.WendepunkteEinzeichnen = b.DokuKamera = b.Copilot = 0;
    b.SeilrissWahrscheinlichkeit = 0;
    b.Wolkengrafik = b.Animationen = 0;
    b.SichtweitenFaktor = 7;
    b.SichtweiteObjekte = b.Objektdichte = 10;
    b.Bremsklappenbedienung = b.ZeitrafferSperre = 0;
    b.SeitenruderEmpfindlichkeit = 5;
    b.AutoGenDichte1 = 8;
    b.AutoGenDichte2 = 10;
    b.AviBreite = 320;
    b.AviHoehe = 240;
    b.AviBildrate = 8;
    b.AviKompression = 10000;
    b.AviGroesse = 300;
    b.AviCodec = 0;
    b.SichtweiteMitHoehe = 1;
    b.VolleDetails = 0;
    b.Cockpitbewegung = 7;
    b.Kanzelreflexionen = b.MotorErlaubt = b.Selbststart = 1;
    b.Texturfarbtiefe = 16;
    b.MaxFramerate = 25;
    b.GrafikkartenModus = 0;
    b.Grasbueschel = 1;
    return b;
  }

  kx::system::FakeDiskSpace disk_;
  std::vector<kx::forms::FileDialogRequest> requests_;
  std::vector<QString> questions_;
  QString answer_;
  bool yes_ = false;
};

TEST_F(SettingsPagesTest, EveryFieldGoesThroughTheControlsAndBack) {
  const SetupType a = everyField();
  // The lines any path through the controls must reproduce.
  const std::vector<std::string> soll = lines(a);

  // The start-up sets every control from the file, and the record the controls leave is written.
  writeSetup(a);
  {
    TMenuForm& f = start();
    EXPECT_TRUE(w<QCheckBox>(f, "CopilotCheckBox")->isChecked());
    EXPECT_TRUE(w<QCheckBox>(f, "RealismusCheckBox8")->isChecked());
    EXPECT_EQ(w<QCheckBox>(f, "RealismusCheckBox8")->text(), "do not allow spinning");
    // 1200 m in feet: 1200 / 0.3048 = 3937.0.
    EXPECT_EQ(w<QSpinBox>(f, "FlughoeheSpinEdit1")->value(), 3937);
    // Scenario 8 hides the competitors but shows the departure height.
    EXPECT_TRUE(w<QWidget>(f, "KumpelGroupBox")->isHidden());
    EXPECT_FALSE(w<QWidget>(f, "FlughoeheSpinEdit1")->isHidden());
    EXPECT_TRUE(w<QWidget>(f, "FarbtiefeGroupBox")->isHidden());
    EXPECT_TRUE(w<QCheckBox>(f, "ForceFeedbackCheckBox")->isEnabled());
    // Checked because the stored rudder value -8 is negative; the slider shows 8.
    EXPECT_TRUE(w<QCheckBox>(f, "ReverseCheckBox")->isChecked());
    EXPECT_EQ(w<QSlider>(f, "RuderstaerkeTrackBar")->value(), 8);
    EXPECT_TRUE(w<QRadioButton>(f, "AVIRadioButton1")->isChecked());
    EXPECT_FALSE(w<QWidget>(f, "AVICompressionTrackBar")->isHidden());
    EXPECT_EQ(f.KumpelnameEdit->text(), "Anna");
    // The skill combo is indexed from 0, so skill 4 is index 3.
    EXPECT_EQ(f.KumpelComboBox4->currentIndex(), 3);
    EXPECT_EQ(f.FPSLimitLabel->text(), "60");
    // The position output's device, on the page whatever the cheat factor.
    EXPECT_EQ(w<QLineEdit>(f, "NMEAPortEdit")->text(), "/dev/ttyUSB1");
    // isVisibleTo the page, because controls on pages that are not current are never visible.
    EXPECT_TRUE(w<QWidget>(f, "NMEAGroupBox")->isVisibleTo(w<QWidget>(f, "TabSheet7")));
    expectSameLines(writtenByStart(f), soll);
  }

  // From a file with the presets, every control set to the record's values by its handler alone.
  writeSetup(presetsOf(a));
  TMenuForm& f = start();
  // SetzeBedienelemente sets controls from a. The edits, spin boxes and competitor choices below
  // are set by hand, each through its own change handler.
  f.SetzeBedienelemente(a);
  w<QLineEdit>(f, "PilotnameEdit")->setText("Erika Mustermann");
  w<QLineEdit>(f, "VereinEdit")->setText("LSV Hochwald");
  // Padded with spaces, yet the file must read "D-4711", so the handler trims the text.
  w<QLineEdit>(f, "KennungEdit")->setText(" D-4711 ");
  f.BallastSpinEdit->setValue(120);
  w<QLineEdit>(f, "AVIMaxFileSizeEdit")->setText("250");
  f.KumpelSpinEdit1->setValue(3);
  const char* namen[3] = {"Anna", "Bert", "Carla"};
  for (int k = 0; k < 3; ++k) {
    f.KumpelComboBox2->setCurrentIndex(k);
    // setCurrentIndex does not emit activated in Qt, so it is emitted by hand to run the handler
    // as a user's choice would.
    emit f.KumpelComboBox2->activated(k);
    f.KumpelnameEdit->setText(namen[k]);
    f.KumpelComboBox3->setCurrentIndex(0);
    emit f.KumpelComboBox3->activated(0);
    // Skills are stored from 1 and indexed from 0: skill 9 is index 8.
    const int skill = a.KonkurrentGeschick[static_cast<size_t>(k)] - 1;
    f.KumpelComboBox4->setCurrentIndex(skill);
    emit f.KumpelComboBox4->activated(skill);
  }
  expectSameLines(writtenByStart(f), soll);
  EXPECT_TRUE(shown_.empty()) << shown_.front().toStdString();
}

TEST_F(SettingsPagesTest, StartUpEdgeValues) {
  SetupType s = baseSetup();
  s.SeitenruderEmpfindlichkeit = -1;  // the slider already stands at 1
  // Expected to come up as Motion JPEG.
  s.AviCodec = fourCC('C', 'V', 'I', 'D');
  s.Eingabegeraet = 3;
  s.Startszenario = 3;
  s.Thermikstaerke = 4;
  // Two-window setting 2 with driver 1: both kept, with driver button 5 checked.
  s.ZweiFensterEinstellung = 2;
  s.Grafiktreiber = 1;
  writeSetup(s);
  TMenuForm& f = start();
  EXPECT_EQ(f.Setup.SeitenruderEmpfindlichkeit, -1);
  EXPECT_EQ(f.Setup.AviCodec, kCodecMJPEG);  // an older compressed codec: Motion JPEG
  EXPECT_EQ(f.Setup.Eingabegeraet, 3);
  EXPECT_TRUE(w<QRadioButton>(f, "SteuerungRadioButton2")->isChecked());
  EXPECT_EQ(f.Setup.Thermikstaerke, 7);  // scenario 3 raises the thermals
  EXPECT_EQ(w<QSlider>(f, "ThermikTrackBar")->value(), 7);
  EXPECT_TRUE(w<QRadioButton>(f, "TreiberRadioButton5")->isChecked());
  EXPECT_EQ(f.Setup.ZweiFensterEinstellung, 2);
  EXPECT_TRUE(shown_.empty()) << shown_.front().toStdString();

  // A code the recorder does not know checks no option and keeps the compression controls.
  s.AviCodec = 12345;
  writeSetup(s);
  TMenuForm& g = start();
  EXPECT_EQ(g.Setup.AviCodec, 12345);
  EXPECT_FALSE(w<QRadioButton>(g, "AVIRadioButton0")->isChecked());
  EXPECT_FALSE(w<QRadioButton>(g, "AVIRadioButton1")->isChecked());
  EXPECT_FALSE(w<QWidget>(g, "AVICompressionTrackBar")->isHidden());

  // A value out of its range is named as the pages name it, in the launcher's language.
  s.Sprache = 2;
  s.AnzahlKonkurrenten = 2;
  // Skill 0 is below 1..10. It is set to 1 with one message, which names the competitor counting
  // from 1 ("Nr 2").
  s.KonkurrentGeschick[1] = 0;
  writeSetup(s);
  shown_.clear();
  TMenuForm& h = start();
  EXPECT_EQ(h.Setup.KonkurrentGeschick[1], 1);
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_TRUE(shown_[0].endsWith(": Competitor Nr 2, Skill 0 is outside 1..10: 1 is used")) << shown_[0].toStdString();
}

TEST_F(SettingsPagesTest, InterlocksOnThePages) {
  SetupType s = baseSetup();
  s.WPDokumentation = 1;
  s.Grafiktreiber = 1;
  s.Thermikstaerke = 4;
  s.Startszenario = 9;
  writeSetup(s);
  TMenuForm& f = start();

  // Two windows B with photo documentation: the message, and GPS.
  w<QRadioButton>(f, "TreiberRadioButton5")->click();
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_TRUE(shown_[0].startsWith("Bei 2-Fenster-Betrieb ist das Fotografieren"));
  EXPECT_EQ(f.Setup.WPDokumentation, 0);
  EXPECT_EQ(f.Setup.ZweiFensterEinstellung, 2);
  EXPECT_EQ(f.Setup.Grafiktreiber, 1);
  EXPECT_TRUE(w<QRadioButton>(f, "DocButton2")->isChecked());
  EXPECT_TRUE(w<QWidget>(f, "FarbtiefeGroupBox")->isHidden());
  // Photos in two-window mode are refused.
  w<QRadioButton>(f, "DocButton3")->click();
  ASSERT_EQ(shown_.size(), 2u);
  EXPECT_EQ(shown_[1], "Nicht bei 2-Fenster-Modus!");
  EXPECT_EQ(f.Setup.WPDokumentation, 0);
  EXPECT_TRUE(w<QRadioButton>(f, "DocButton2")->isChecked());
  // Back to driver button 1, where photos are allowed again without a message.
  w<QRadioButton>(f, "TreiberRadioButton1")->click();
  w<QRadioButton>(f, "DocButton3")->click();
  EXPECT_EQ(f.Setup.WPDokumentation, 1);
  EXPECT_FALSE(w<QWidget>(f, "FarbtiefeGroupBox")->isHidden());
  EXPECT_EQ(shown_.size(), 2u);

  // Scenarios: 9 hides the competitors and the departure height; 3 shows them and raises the
  // thermals to 7.
  EXPECT_TRUE(w<QWidget>(f, "KumpelGroupBox")->isHidden());
  EXPECT_TRUE(w<QWidget>(f, "FlughoeheSpinEdit1")->isHidden());
  // Scenario 9 leaves the thermals at 4.
  EXPECT_EQ(w<QSlider>(f, "ThermikTrackBar")->value(), 4);
  // Row 2 is scenario 3.
  f.SzenarioListBox->setCurrentRow(2);
  EXPECT_EQ(f.Setup.Startszenario, 3);
  EXPECT_FALSE(w<QWidget>(f, "KumpelGroupBox")->isHidden());
  EXPECT_FALSE(w<QWidget>(f, "AbflughoeheLabel")->isHidden());
  EXPECT_EQ(w<QSlider>(f, "ThermikTrackBar")->value(), 7);
  EXPECT_EQ(f.Setup.Thermikstaerke, 7);
  EXPECT_EQ(w<QLabel>(f, "ThermikWertLabel")->text(), "7");
  // With scenario 3, moving the slider to 3 leaves Setup.Thermikstaerke at 7.
  w<QSlider>(f, "ThermikTrackBar")->setValue(3);
  EXPECT_EQ(f.Setup.Thermikstaerke, 7);
  // Row 7 is scenario 8.
  f.SzenarioListBox->setCurrentRow(7);
  EXPECT_TRUE(w<QWidget>(f, "KumpelGroupBox")->isHidden());
  EXPECT_FALSE(w<QWidget>(f, "FlughoeheSpinEdit1")->isHidden());
  // The language switch fills the list again and keeps the scenario.
  f.SpracheRadioButton[1]->click();
  EXPECT_EQ(f.Setup.Startszenario, 8);
  EXPECT_EQ(f.SzenarioListBox->currentRow(), 7);
  f.SpracheRadioButton[0]->click();

  // Units: the departure height in feet, stored in metres.
  f.Setup.Abflughoehe = 1000;
  w<QRadioButton>(f, "MetrischRadioButton2")->click();
  EXPECT_EQ(w<QSpinBox>(f, "FlughoeheSpinEdit1")->value(), 3281);
  EXPECT_EQ(w<QLabel>(f, "AbflughoeheLabel")->text(), QString::fromUtf8("max.Abflughöhe [ft]:"));
  w<QSpinBox>(f, "FlughoeheSpinEdit1")->setValue(3000);
  // 3000 ft × 0.3048 = 914.4, stored as 914 m.
  EXPECT_EQ(f.Setup.Abflughoehe, 914);
  w<QRadioButton>(f, "MetrischRadioButton1")->click();
  EXPECT_EQ(w<QSpinBox>(f, "FlughoeheSpinEdit1")->value(), 914);
  EXPECT_EQ(f.Setup.Abflughoehe, 914);

  // Input device and force feedback.
  w<QRadioButton>(f, "SteuerungRadioButton3")->click();
  EXPECT_EQ(f.Setup.Eingabegeraet, 2);
  w<QCheckBox>(f, "ForceFeedbackCheckBox")->click();
  EXPECT_EQ(f.Setup.Eingabegeraet, 4);
  w<QRadioButton>(f, "SteuerungRadioButton2")->click();
  EXPECT_EQ(f.Setup.Eingabegeraet, 3);
  w<QCheckBox>(f, "ForceFeedbackCheckBox")->click();
  // Unchecking force feedback on button 2 returns to 1.
  EXPECT_EQ(f.Setup.Eingabegeraet, 1);
  w<QRadioButton>(f, "SteuerungRadioButton1")->click();
  EXPECT_EQ(f.Setup.Eingabegeraet, 0);
  // With button 1 every joystick-only control is disabled.
  for (const char* name : {"ForceFeedbackCheckBox", "DrosselreglerCheckBox", "RuderstaerkeTrackBar",
                           "RuderstaerkeLabel1", "ReverseCheckBox"}) {
    EXPECT_FALSE(w<QWidget>(f, name)->isEnabled()) << name;
  }
  // Rudder: the reverse box gives the sign.
  w<QRadioButton>(f, "SteuerungRadioButton2")->click();
  // The slider gives the size; the reverse box turns it negative, also for later slider moves.
  w<QSlider>(f, "RuderstaerkeTrackBar")->setValue(6);
  EXPECT_EQ(f.Setup.SeitenruderEmpfindlichkeit, 6);
  w<QCheckBox>(f, "ReverseCheckBox")->click();
  EXPECT_EQ(f.Setup.SeitenruderEmpfindlichkeit, -6);
  w<QSlider>(f, "RuderstaerkeTrackBar")->setValue(9);
  EXPECT_EQ(f.Setup.SeitenruderEmpfindlichkeit, -9);

  // "Trudeln nicht zulassen" checked: 0 on line 38 of the settings file.
  auto* trudeln = w<QCheckBox>(f, "RealismusCheckBox8");
  // Clicked only when not yet checked, so the box ends up checked either way.
  if (!trudeln->isChecked()) trudeln->click();
  EXPECT_EQ(f.Setup.Trudeln, 0);
  f.Setup.AnzahlKonkurrenten = 0;
  const auto zeilen = writtenByStart(f);
  ASSERT_GE(zeilen.size(), 38u);
  EXPECT_EQ(kx::files::trim(zeilen[37].substr(0, 10)), "0");
  EXPECT_NE(zeilen[37].find("Trudeln"), std::string::npos) << zeilen[37];
}

TEST_F(SettingsPagesTest, WindRoseAndWeather) {
  writeSetup(baseSetup());
  TMenuForm& f = start();
  QWidget* rose = w<QWidget>(f, "WindroseImage");
  // 121 pixels wide, so the centre is at 60.
  ASSERT_EQ(rose->width(), 121);
  // 50 pixels right of the centre with the left button held.
  QMouseEvent zug(QEvent::MouseMove, QPointF(110, 60), rose->mapToGlobal(QPointF(110, 60)), Qt::NoButton,
                  Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(rose, &zug);
  // The test expects strength 10 and direction 92 from this point; the labels then show 92 + 180 =
  // 272°.
  EXPECT_EQ(f.Setup.Windstaerke, 10);
  EXPECT_EQ(f.Setup.Windrichtung, 92);
  EXPECT_EQ(w<QSlider>(f, "WindstaerkeRegler")->value(), 10);
  EXPECT_EQ(w<QSlider>(f, "WindrichtungRegler")->value(), 92);
  EXPECT_EQ(f.WindrichtungWertLabel->text(), QString::fromUtf8("272°"));
  EXPECT_EQ(f.WindrichtungTextLabel->text(), "Wind kommt aus West");
  // 10 m/s × 1.944 = 19.44, shown as 19.4 knots.
  EXPECT_EQ(f.WindstaerkeWertLabel->text(), "10.0 m/s = 19.4 Knoten");
  // Without the button nothing changes.
  QMouseEvent schweben(QEvent::MouseMove, QPointF(60, 10), rose->mapToGlobal(QPointF(60, 10)), Qt::NoButton,
                       Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(rose, &schweben);
  EXPECT_EQ(f.Setup.Windrichtung, 92);

  w<QSlider>(f, "BoeenstaerkeRegler")->setValue(6);
  EXPECT_EQ(f.Setup.Boeenstaerke, 6);
  EXPECT_EQ(w<QLabel>(f, "BoeenWertLabel")->text(), "6");
  w<QSlider>(f, "StartzeitTrackBar")->setValue(50400);
  EXPECT_EQ(f.Setup.Startzeit, 50400);
  // 50400 / 3600 = 14, shown as "14:00 Uhr".
  EXPECT_EQ(f.StartzeitWertLabel->text(), "14:00 Uhr");
  w<QCheckBox>(f, "RandomizeCheckBox")->click();
  EXPECT_EQ(f.Setup.Zufallssteuerung, -1);
  w<QSlider>(f, "FPSLimitTrackBar")->setValue(0);
  // 0 means no limit.
  EXPECT_EQ(f.FPSLimitLabel->text(), "unbegrenzt");
}

TEST_F(SettingsPagesTest, VideoSettings) {
  SetupType s = baseSetup();
  s.AviCodec = kCodecMJPEG;
  s.AviGroesse = 300;
  writeSetup(s);
  disk_.bytes = uint64_t{1000} * 1024 * 1024;  // half of it: 500 MB
  TMenuForm& f = start();

  // Button 0 is codec 0, uncompressed: it warns about the file size and hides the compression
  // slider.
  w<QRadioButton>(f, "AVIRadioButton0")->click();
  EXPECT_EQ(f.Setup.AviCodec, 0);
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0], QString::fromUtf8("Hinweis: die entstehende Videodatei kann sehr groß werden!"));
  EXPECT_TRUE(w<QWidget>(f, "AVICompressionTrackBar")->isHidden());
  EXPECT_FALSE(w<QWidget>(f, "AVILabel1")->isEnabled());
  w<QRadioButton>(f, "AVIRadioButton1")->click();
  EXPECT_EQ(f.Setup.AviCodec, kCodecMJPEG);
  EXPECT_FALSE(w<QWidget>(f, "AVICompressionTrackBar")->isHidden());
  // Going back to Motion JPEG adds no message.
  EXPECT_EQ(shown_.size(), 1u);

  auto* breite = w<QLineEdit>(f, "AVIBreiteEdit");
  // Text that is not a number is replaced by 1.
  breite->setText("abc");
  EXPECT_EQ(breite->text(), "1");
  EXPECT_EQ(f.Setup.AviBreite, 1);
  breite->setText("800");
  EXPECT_EQ(f.Setup.AviBreite, 800);
  auto* groesse = w<QLineEdit>(f, "AVIMaxFileSizeEdit");
  // 9000 is above the limit, half of the 1000 MB free, so the edit holds 500.
  groesse->setText("9000");
  EXPECT_EQ(groesse->text(), "500");
  EXPECT_EQ(f.Setup.AviGroesse, 500);

  // The path dialog: an existing recording is asked about and never emptied.
  const fs::path videos = root_ / "videos";
  fs::create_directories(videos);
  const fs::path alt = videos / "flug.avi";
  std::ofstream(alt, std::ios::binary) << "RIFF old recording";
  const QString altName = QString::fromStdString(alt.string());
  answer_ = altName;
  // The question about the existing file is answered no.
  yes_ = false;
  w<QPushButton>(f, "AVIPathButton")->click();
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].kind, kx::forms::FileDialogRequest::Kind::Save);
  EXPECT_EQ(requests_[0].title, "AVI-Aufzeichnung speichern unter:");
  ASSERT_EQ(questions_.size(), 1u);
  EXPECT_TRUE(questions_[0].contains(altName));
  // Compared trimmed, since the stored path may carry padding.
  EXPECT_EQ(kx::files::trim(f.Setup.Videopfad), "\\Daten\\Videos\\KSX4.AVI");  // kept
  yes_ = true;
  // Answered yes this time: the path is taken and the file keeps its size.
  w<QPushButton>(f, "AVIPathButton")->click();
  EXPECT_EQ(f.Setup.Videopfad, alt.string());
  EXPECT_EQ(w<QLineEdit>(f, "AVIPathEdit")->text(), altName);
  EXPECT_EQ(w<QLineEdit>(f, "AVIPathEdit")->toolTip(), altName);
  EXPECT_EQ(fs::file_size(alt), std::string("RIFF old recording").size());
  // Free space is queried for the chosen path and shown in MByte.
  EXPECT_EQ(disk_.lastPath, alt);
  EXPECT_EQ(f.FreierSpeicherLabel->text(), "Freier Speicherplatz: 1000 MByte");
  EXPECT_EQ(shown_.size(), 1u);

  // A new file in a folder that is not there cannot be written.
  answer_ = QString::fromStdString((videos / "fehlt" / "neu.avi").string());
  questions_.clear();
  w<QPushButton>(f, "AVIPathButton")->click();
  EXPECT_TRUE(questions_.empty());
  ASSERT_EQ(shown_.size(), 2u);
  EXPECT_EQ(shown_[1], "Error writing " + answer_ + "!\nPlease select another path or name");
  // Longer than 80 characters: refused, the path stays.
  const std::string vorher = f.Setup.Videopfad;
  // A path longer than 80 characters.
  answer_ = QString::fromStdString((videos / std::string(90, 'x')).string() + ".avi");
  w<QPushButton>(f, "AVIPathButton")->click();
  ASSERT_EQ(shown_.size(), 3u);
  EXPECT_EQ(shown_[2], "Pfad ist zu lang! (max. 80 Zeichen)");
  EXPECT_EQ(f.Setup.Videopfad, vorher);
  // A "!" would cut the path in the settings file: refused, the path stays.
  answer_ = QString::fromStdString((videos / "los!.avi").string());
  w<QPushButton>(f, "AVIPathButton")->click();
  ASSERT_EQ(shown_.size(), 4u);
  EXPECT_EQ(shown_[3], "Error writing " + answer_ + "!\nPlease select another path or name");
  EXPECT_EQ(f.Setup.Videopfad, vorher);
  EXPECT_FALSE(fs::exists(videos / "los!.avi"));
  // Cancelled: nothing.
  answer_.clear();
  w<QPushButton>(f, "AVIPathButton")->click();
  EXPECT_EQ(shown_.size(), 4u);
  EXPECT_EQ(f.Setup.Videopfad, vorher);
}

TEST_F(SettingsPagesTest, PilotPageAndAircraftPage) {
  writeSetup(baseSetup());
  TMenuForm& f = start();

  // Text edits refuse "!".
  auto* name = w<QLineEdit>(f, "PilotnameEdit");
  name->clear();
  // keyClicks types each character; the "!" is dropped.
  QTest::keyClicks(name, "Max!Muster");
  EXPECT_EQ(name->text(), "MaxMuster");
  EXPECT_EQ(f.Setup.Pilotenname, "MaxMuster");
  auto* kennung = w<QLineEdit>(f, "KennungEdit");
  kennung->clear();
  const fs::path typ = root_ / "Daten" / "AC-Daten" / kx::demo::kGliderType;
  const fs::path gemalt = typ / (std::string(kx::demo::kGliderType) + "_256_1.BMP");
  // The texture is read before the registration is typed, to be compared afterwards.
  const QImage leer = kx::forms::loadPicture(gemalt);
  QTest::keyClicks(kennung, "D-!12345");
  EXPECT_EQ(kennung->text(), "D-12345");
  EXPECT_EQ(f.Setup.Flugzeugkennung, "D-12345");
  // The registration is painted into the type's textures as it is typed; the template stays.
  EXPECT_NE(kx::forms::loadPicture(gemalt), leer);
  // Both images are converted to one pixel format before comparing, since QImage equality also
  // compares the format.
  EXPECT_EQ(kx::forms::loadPicture(typ / (std::string(kx::demo::kGliderType) + "_256_1.OK.BMP")).convertToFormat(leer.format()),
            leer.convertToFormat(leer.format()));

  // The pilot picture: at most 1024 x 1024.
  const fs::path gross = root_ / "gross.bmp";
  const fs::path klein = root_ / "klein.bmp";
  // 1025 pixels wide, one more than the limit allows.
  QImage(1025, 20, QImage::Format_RGB32).save(QString::fromStdString(gross.string()), "BMP");
  QImage bild(40, 30, QImage::Format_RGB32);
  bild.fill(Qt::red);
  bild.save(QString::fromStdString(klein.string()), "BMP");
  const fs::path pilot = root_ / "Daten" / "Menu" / "PILOT.BMP";
  answer_ = QString::fromStdString(gross.string());
  w<QPushButton>(f, "PilotBildButton")->click();
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0], QString::fromUtf8("Bild ist zu groß! / Picture size to big!"));
  EXPECT_EQ(kx::forms::loadPicture(pilot).size(), QSize(64, 64));
  answer_ = QString::fromStdString(klein.string());
  w<QPushButton>(f, "PilotBildButton")->click();
  EXPECT_EQ(shown_.size(), 1u);
  // 40 x 30 fits, so it replaces PILOT.BMP.
  EXPECT_EQ(kx::forms::loadPicture(pilot).size(), QSize(40, 30));
  EXPECT_FALSE(w<QLabel>(f, "PilotImage")->pixmap().isNull());

  // Ballast: slider and spin edit follow each other and clamp to the type's maximum.
  f.BallastSpinEdit->setValue(50);
  EXPECT_EQ(f.BallastRegler->value(), 50);
  EXPECT_EQ(f.Setup.Wasserballast, 50);
  // 170 lies within the demo glider's maximum of 180.
  f.BallastRegler->setValue(170);
  EXPECT_EQ(f.BallastSpinEdit->value(), 170);
  // 500 is clamped to the maximum, 180.
  f.BallastSpinEdit->setValue(500);
  EXPECT_EQ(f.Setup.Wasserballast, 180);
  // Copilot and self-launch.
  w<QCheckBox>(f, "CopilotCheckBox")->click();
  EXPECT_EQ(f.Setup.Copilot, 1);
  w<QCheckBox>(f, "SelbststartCheckBox")->click();
  EXPECT_EQ(f.Setup.Selbststart, 1);
  // Choosing the type again: the type's name, its description and no engine message for a
  // glider without self-launch.
  f.Setup.Flugzeugtyp = "anders";
  f.FlugzeugListBox->setCurrentRow(-1);
  f.FlugzeugListBox->setCurrentRow(0);
  EXPECT_EQ(f.Setup.Flugzeugtyp, kx::demo::kGliderType);
  // Still one message: no engine reminder for this glider.
  EXPECT_EQ(shown_.size(), 1u);
}

TEST_F(SettingsPagesTest, CompetitorEditorWithCountZero) {
  SetupType s = baseSetup();
  s.AnzahlKonkurrenten = 0;
  writeSetup(s);
  TMenuForm& f = start();
  // A copy of the names, compared after the edits.
  const auto namen = f.Setup.KonkurrentName;
  EXPECT_EQ(f.KumpelSpinEdit1->value(), 0);
  EXPECT_FALSE(f.KumpelnameEdit->isEnabled());
  EXPECT_FALSE(f.KumpelComboBox2->isEnabled());
  // With count 0 there is no competitor number to choose.
  EXPECT_EQ(f.KumpelComboBox2->count(), 0);
  f.KumpelnameEdit->setText("Niemand");
  // activated is emitted by hand while the controls are off. The handlers must not write anything.
  emit f.KumpelComboBox3->activated(0);
  emit f.KumpelComboBox4->activated(8);
  EXPECT_EQ(f.Setup.KonkurrentName, namen);
  EXPECT_EQ(f.Setup.KonkurrentGeschick[0], kSetupBuiltInCompetitors[0].Geschick);

  // Raising the count: numbers 1 .. N, the last chosen and shown from the built-in table.
  f.KumpelSpinEdit1->setValue(2);
  EXPECT_EQ(f.Setup.AnzahlKonkurrenten, 2);
  EXPECT_TRUE(f.KumpelnameEdit->isEnabled());
  EXPECT_EQ(f.KumpelComboBox2->count(), 2);
  // Index 1 is competitor 2, the last one.
  EXPECT_EQ(f.KumpelComboBox2->currentIndex(), 1);
  EXPECT_EQ(f.KumpelnameEdit->text(), QString(kSetupBuiltInCompetitors[1].Name).trimmed());
  EXPECT_EQ(f.KumpelComboBox4->currentIndex(), kSetupBuiltInCompetitors[1].Geschick - 1);
  f.KumpelnameEdit->setText("Zweiter");
  // The name is stored padded with spaces to 15 characters.
  EXPECT_EQ(f.Setup.KonkurrentName[1], "Zweiter        ");
  EXPECT_EQ(f.Setup.KonkurrentName[0], namen[0]);
  // Back to 0: the controls are off again and keep every name.
  f.KumpelSpinEdit1->setValue(0);
  EXPECT_FALSE(f.KumpelnameEdit->isEnabled());
  f.KumpelnameEdit->setText("Niemand");
  // Count 0 again: the edit is ignored and the stored name stays.
  EXPECT_EQ(f.Setup.KonkurrentName[1], "Zweiter        ");
}

}  // namespace
