/*
 * Qt widget tests for the waypoint planner window, run against a demo installation that is
 * generated once per test suite under the temporary folder. CairnsetGuiTest points the
 * installation root at that tree, collects every message box text in meldungen_ and puts a fake
 * process starter in place of the real launcher start. CairnsetKarteTest adds a created planner
 * form to each test, and CairnsetAufgabeTest adds counters for beeps, airfield popups and
 * launch-method dialogs. The tree and several globals are shared between tests, so a test that
 * changes the settings file writes the demo settings back at its end. A last test checks the
 * window layout function on its own.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "AtomicWrite.h"
#include "Aufgabendateien.h"
#include "CairnsetU.h"
#include "DemoInstallation.h"
#include "DemoLandscape.h"
#include "DemoPlanner.h"
#include "DemoLauncher.h"
#include "DemoSettings.h"
#include "DemoTasks.h"
#include "GeoConvert.h"
#include "Kalibrierung.h"
#include "NumberFormat.h"
#include "Layout.h"
#include "Listen.h"
#include "Messages.h"
#include "Paths.h"
#include "PlanerTexte.h"
#include "Process.h"
#include "Dialogs.h"
#include "Spur.h"
#include "Hinweisfenster.h"
#include "KillAtEachStep.h"
#include "Flugwegdatei.h"
#include "FormText.h"
#include "SetupFile.h"

namespace fs = std::filesystem;
using namespace cairnset;

namespace {

// QApplication keeps references to argc and argv, so both are static; the application is created
// on the first call and kept for the rest of the process.
QApplication& app() {
  static int argc = 1;
  static char name[] = "test_planner_gui";
  static char* argv[] = {name, nullptr};
  static QApplication* a = new QApplication(argc, argv);
  return *a;
}

// Cairnset on the parts of the demo installation it reads, with collected messages and a fake
// process starter.
class CairnsetGuiTest : public ::testing::Test {
 protected:
  // The folder name carries the process id so that test processes running side by side get
  // separate trees; the four demo writers run only when the folder does not exist yet.
  static const fs::path& demo() {
    static const fs::path tree = fs::temp_directory_path() / ("kx_cairnset_demo_" + std::to_string(::getpid()));
    if (!fs::exists(tree)) {
      for (const char* d : {"EXE", "Daten/Menu", "Daten/Objekte"}) fs::create_directories(tree / d);
      std::string error;
      // The || chain stops at the first writer that fails, and its error text is recorded as a
      // test failure; the path is returned either way.
      if (!kx::demo::writeDemoSettings(tree, error) || !kx::demo::writeDemoLandscape(tree, error) ||
          !kx::demo::writeDemoLauncher(tree, error) || !kx::demo::writeDemoPlanner(tree, error)) {
        ADD_FAILURE() << error;
      }
    }
    return tree;
  }
  // Fixtures derived from this one inherit this static, so the tree is removed after each suite
  // that uses it, and demo() builds it again for the next suite.
  static void TearDownTestSuite() { fs::remove_all(demo()); }
  // The application must exist before any widget is made. The path cache is cleared after the root
  // is set so that no path resolved under an earlier root is reused.
  void SetUp() override {
    app();
    root_ = demo();
    kx::files::setInstallationRoot(root_);
    kx::files::clearPathCache();
    kx::forms::setMessageHandler([this](const QString& t) { meldungen_.push_back(t); });
    kx::system::setProcessStarter(&starter_);
    SetzeListenZurueck();
  }
  // Every handler is reset here because the message handler captures this fixture; a call after
  // the fixture is gone would reach a destroyed object.
  void TearDown() override {
    kx::forms::setInputHandler({});
    kx::forms::setQuestionHandler({});
    kx::forms::setFileDialogHandler({});
    kx::forms::setMessageHandler({});
    kx::system::setProcessStarter(nullptr);
    kx::files::setInstallationRoot({});
  }
  // Writes the settings file with `aendern` applied; returns its bytes.
  std::string settings(const std::function<void(SetupType&)>& aendern) {
    // The read result is not checked: the change is applied to whatever was read, and the returned
    // bytes serve as the baseline that later comparisons use.
    SetupType s;
    LeseSetupDatei(s, root_ / "Daten" / "KSXInfo.txt");
    aendern(s);
    EXPECT_TRUE(SchreibeSetupDatei(s, root_ / "Daten" / "KSXInfo.txt"));
    std::string bytes;
    kx::files::readFile(root_ / "Daten" / "KSXInfo.txt", bytes);
    return bytes;
  }
  fs::path root_;
  QStringList meldungen_;
  kx::system::FakeProcessStarter starter_;
};

}  // namespace

// The planner starts with English texts, kilometres and the triangle scenario, and Cancel must
// leave the settings file byte for byte as it was.
TEST_F(CairnsetGuiTest, StartUpOnTheDemoAndCancelStartsTheLauncherOnce) {
  const std::string vorher = settings([](SetupType& s) {
    s.Sprache = 2;
    s.Einheiten = 1;
    s.Startszenario = 5;
  });
  TCairnsetForm f;
  ASSERT_TRUE(f.FormCreate()) << meldungen_.join("\n").toStdString();
  // The status lines FormCreate logs in order; the empty entries are part of the expected
  // sequence.
  const QStringList erwartet = {"CAIRNSET.INI lesen..", "KSXINFO.TXT lesen..", "SZENARIO2.INI lesen..",
                                "Bitmaps anlegen..", "Bitmaps laden..", "Karte laden..",
                                "Kalibrationsdaten der Karte lesen..", "WP-Liste lesen..", "User-WP-Liste lesen..",
                                "alte Strecke einzeichnen..", "zeichne Strecke..", "", "berechne Entfernung..", "",
                                "Showing last used track. OK or Delete WPs?"};
  // One more entry than expected, because the first entry holds the data path, which depends on
  // the temporary folder and is checked by its prefix only.
  ASSERT_EQ(f.Statusprotokoll.size(), erwartet.size() + 1);
  EXPECT_TRUE(f.Statusprotokoll[0].startsWith("Pfad: "));
  EXPECT_EQ(f.Statusprotokoll.mid(1), erwartet);
  EXPECT_EQ(f.Panel1->text(), "Showing last used track. OK or Delete WPs?");
  // Exactly one box at start-up, the task description, and it mentions the old waypoints because
  // the demo has a stored task.
  ASSERT_EQ(meldungen_.size(), 1);
  EXPECT_TRUE(meldungen_[0].startsWith("Selected task: Triangle, ground start\n \nThe map shows old waypoints."));

  // The picture: the allowed-area frame and the airfield circles, in map pixels.
  EXPECT_EQ(f.Kartengroesse, QSize(kx::demo::kPlannerMapWidth, kx::demo::kPlannerMapHeight));
  const Bereich b = ErlaubterBereich();
  // Blue is expected at the frame's left edge halfway down and at its bottom-right corner, both in
  // map pixels.
  EXPECT_EQ(f.Image1->Bild.pixel(b.links, (b.oben + b.unten) / 2), qRgb(0, 0, 255));
  EXPECT_EQ(f.Image1->Bild.pixel(b.rechts, b.unten), qRgb(0, 0, 255));
  // The airfield list is read from index 1 to FlugplatzAnzahl, so two airfields means entries 1
  // and 2.
  ASSERT_EQ(FlugplatzAnzahl, 2);
  for (int i = 1; i <= 2; ++i) {
    const int mx = LaengeNachPixelX(FlugplatzListe[i].Laenge), my = BreiteNachPixelY(FlugplatzListe[i].Breite);
    // A yellow pixel 9 rows above each airfield's centre shows that its circle was drawn.
    EXPECT_EQ(f.Image1->Bild.pixel(mx, my - 9), qRgb(255, 255, 0)) << i;
  }
  // The stored task's marker and "-> Start" label are in the first picture, drawn during the
  // start-up before the window is shown: the marker's ring at the start point, the yellow label
  // below and right of it (beyond the airfield circles, which reach 10 pixels).
  const QPoint start = f.Aufgabenpunkte[0];
  // The ring colour three pixels right of the start point shows that the stored task's marker was
  // drawn during FormCreate.
  EXPECT_EQ(f.Image1->Bild.pixel(start + QPoint(3, 0)), qRgb(255, 230, 0));
  EXPECT_EQ(f.WP1Btn->text(), "-> Start");
  // The label is searched in a box 33 pixels wide and 15 high, below and right of the start point;
  // 20 or more pixels that are nearly yellow count as text, which allows for smoothed edges over
  // the map.
  int gelb = 0;
  for (int y = start.y() + 5; y < start.y() + 20; ++y)
    for (int x = start.x() + 12; x < start.x() + 45; ++x) {
      const QRgb p = f.Image1->Bild.pixel(x, y);  // yellow, or the text's smoothed edge on the map
      gelb += qRed(p) > 220 && qGreen(p) > 220 && qBlue(p) < 100;
    }
  EXPECT_GE(gelb, 20);
  // The list: the demo's airfields and turn points inside the area, then the user's point.
  QStringList zeilen;
  // The list is expected to hold airfields first, then turn points, then an entry without a
  // suffix, then the user's point.
  for (int i = 0; i < f.WPListBox->count(); ++i) zeilen << f.WPListBox->item(i)->text();
  EXPECT_EQ(zeilen, (QStringList{"Waldwiese (LP)", "Eulenheide (LP)", "Hohe Kuppe (WP)", "Burgruine Falkenstein (WP)",
                                 "Flussbruecke Auen (WP)", "Kirche Tannrode (WP)", "Kuhweide Moorhof",
                                 "Aussichtsturm (UWP)"}));
  // Controls after start-up.
  EXPECT_EQ(f.windowTitle(), "KSX-PC 4 WP Editor");
  EXPECT_TRUE(f.RastenRadioButton3->isChecked());
  EXPECT_TRUE(f.ICAOSpeedButton->isChecked());
  EXPECT_FALSE(f.MassbandSpeedButton->isChecked());
  // The demo's last triangle, not the settings' unplanned turn points at 0 deg N 0 deg E.
  EXPECT_EQ(f.Edit4->text(), "Waldwiese");
  EXPECT_EQ(f.Edit6->text(), "Kirche Tannrode");
  // The distance text is parsed as a number and allowed to differ by up to 1.0 from 36.7.
  EXPECT_NEAR(f.Edit7->text().toDouble(), 36.7, 1.0);
  // The stored triangle counts as placed.
  EXPECT_TRUE(f.OKBtn->isEnabled());
  EXPECT_TRUE(f.SaveWPsBtn->isEnabled());
  EXPECT_FALSE(f.DefWPBtn->isEnabled());
  EXPECT_EQ(f.WP3Btn->text(), "-> Turnpoint 2");

  // Cancel starts Menu.EXE once; the close() after it must not start it a second time, which the
  // unchanged request count checks.
  f.CancelBtn->click();
  ASSERT_EQ(starter_.requests.size(), 1u);
  EXPECT_EQ(starter_.requests[0].program, kx::system::programPath("Menu.EXE"));
  f.close();
  EXPECT_EQ(starter_.requests.size(), 1u);
  std::string nachher;
  kx::files::readFile(root_ / "Daten" / "KSXInfo.txt", nachher);
  // Cancel writes nothing, so the settings bytes equal those written before the form was made.
  EXPECT_EQ(nachher, vorher);
}

// Turn points at 0 deg N 0 deg E, from the settings or from a last-task file of zeros, were never
// planned: nothing is shown as placed and the start-up message speaks of no old waypoints.
TEST_F(CairnsetGuiTest, AZeroTaskIsNoStoredTask) {
  // Both turn points are set to 0/0 so that the settings alone hold no planned task.
  settings([](SetupType& s) {
    s.Sprache = 2;
    s.Startszenario = 5;
    s.Wendepunkt1Laenge = s.Wendepunkt1Breite = s.Wendepunkt2Laenge = s.Wendepunkt2Breite = 0;
  });
  // The demo's LastWP5.ini is kept here and written back at the end, because the tree is shared by
  // the suite.
  const fs::path letzte = root_ / "Daten" / "Menu" / "LastWP5.ini";
  std::string demoDatei;
  ASSERT_TRUE(kx::files::readFile(letzte, demoDatei));
  // First pass: no last-task file at all. Second pass: a file whose names, positions and distance
  // all read n/a.
  for (bool nullDatei : {false, true}) {
    if (nullDatei) {
      LetzteStrecke nullen;
      nullen.Szenario = 5;
      nullen.Name.fill("n/a");
      nullen.Position.fill("n/a");
      nullen.Entfernung = "n/a";
      std::string fehler;
      ASSERT_TRUE(SchreibeLetzteStreckeDatei(letzte, nullen, fehler)) << fehler;
    } else {
      fs::remove(letzte);
    }
    meldungen_.clear();
    TCairnsetForm f;
    ASSERT_TRUE(f.FormCreate());
    // Only the task description is expected, without the part about old waypoints.
    EXPECT_EQ(meldungen_, QStringList{"Selected task: Triangle, ground start"}) << nullDatei;
    EXPECT_FALSE(f.StartGesetzt || f.WP1Gesetzt || f.WP2Gesetzt) << nullDatei;
    EXPECT_FALSE(f.WP3Btn->isChecked()) << nullDatei;
    EXPECT_FALSE(f.OKBtn->isEnabled()) << nullDatei;
    EXPECT_EQ(f.Edit7->text(), "n/a") << nullDatei;
    EXPECT_EQ(f.Edit3->text(), "n/a") << nullDatei;
  }
  // Both the last-task file and the demo settings are restored for the tests that follow.
  kx::files::writeFileAtomic(letzte, demoDatei);
  settings([](SetupType& s) { s = kx::demo::demoSettings(); });
}

// In every language, at the window's smallest size: the start-up message and every other message
// of the status line fit beside the cursor position, inside the window; a goal flight's third
// point, which it does not have, reads "n/a" rather than a position near 0 deg N 0 deg E.
TEST_F(CairnsetGuiTest, StatusLineFitsTheWindowAndAGoalFlightHasNoThirdPoint) {
  // Each language runs against a goal flight whose second turn point is 0/0, which also covers the
  // third point's "n/a".
  for (int sprache : {1, 2, 3}) {
    SCOPED_TRACE(sprache);
    settings([&](SetupType& s) {
      s.Sprache = sprache;
      s.Startszenario = 1;
      s.Wendepunkt2Laenge = s.Wendepunkt2Breite = 0;
    });
    TCairnsetForm f;
    ASSERT_TRUE(f.FormCreate());
    // The form is shown and exposed so that the labels get their real geometry before anything is
    // measured.
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_EQ(f.Edit3->text(), "n/a");
    // The cursor position beside it, with two-digit degrees.
    f.Panel0->setText(kx::forms::fromCp1252(Cursortext(MeldungText(Meldung::CursorVorsatz, sprache), 10.2567, 52.2567)));
    // The start-up message and seven other status messages are each placed in the right panel in
    // turn.
    QStringList texte = {f.Panel1->text()};
    for (Meldung m : {Meldung::NachStart, Meldung::NachLoeschen, Meldung::StartGesetzt, Meldung::ZielGesetzt,
                      Meldung::StartZielGesetzt, Meldung::WendepunktGesetzt, Meldung::NeuerWPGespeichert}) {
      texte << QString::fromUtf8(MeldungText(m, sprache));
    }
    for (const QString& t : texte) {
      // Events are processed after each text so that the layout has settled before the labels are
      // measured.
      f.ZeigeStatus(t);
      QApplication::processEvents();
      for (QLabel* l : {f.Panel0, f.Panel1}) {
        const QRect r(l->mapTo(&f, QPoint(0, 0)), l->size());
        // The text is measured with word wrap inside the label's contents rectangle; it must fit
        // there, and the label must lie inside the window.
        const QRect text = l->fontMetrics().boundingRect(l->contentsRect(), l->alignment() | Qt::TextWordWrap, l->text());
        EXPECT_TRUE(l->contentsRect().contains(text)) << l->text().toStdString() << ": " << text.width() << " x "
                                                      << text.height() << " in " << l->contentsRect().width() << " x "
                                                      << l->contentsRect().height();
        EXPECT_LE(r.right(), f.width() - 1) << l->text().toStdString();
        EXPECT_LE(r.bottom(), f.height() - 1) << l->text().toStdString();
      }
      EXPECT_GE(f.Panel1->x(), f.Panel0->x() + f.Panel0->width()) << "the two panels side by side";
      // Below the map and the panel, which keep their places.
      EXPECT_GE(f.StatusBar1->geometry().top(), f.GroupBox2->mapTo(&f, QPoint(0, f.GroupBox2->height())).y());
      EXPECT_EQ(f.ScrollBox1->height(), f.height() - 44);
    }
  }
  settings([](SetupType& s) { s = kx::demo::demoSettings(); });
}

// The fake starter is set to fail before the form exists. Closing must try to start the launcher
// once and show one box that joins the fixed text with the starter's error text.
TEST_F(CairnsetGuiTest, ClosingTheWindowStartsTheLauncherAndReportsAFailedStart) {
  starter_.result = {false, -1, "No such file"};
  TCairnsetForm f;
  ASSERT_TRUE(f.FormCreate());
  meldungen_.clear();
  f.close();
  EXPECT_EQ(starter_.requests.size(), 1u);
  EXPECT_EQ(meldungen_, QStringList{"Fehler beim Aufruf von Menu.EXE\nNo such file"});
}

// FormCreate is not called here, so only SetzePlanerTexte sets the captions; Edit7 is first given
// "vorher" to see which languages overwrite it.
TEST_F(CairnsetGuiTest, TextsFollowLanguageAndUnits) {
  struct Fall {
    int sprache, einheiten;
    const char *label7, *label8, *cancel, *edit7, *edit8;
  } faelle[] = {
      {1, 2, "Strecke [nm]:", "gem. Strecke [nm] :", "Abbrechen", "n/a", "n/a"},
      {2, 1, "Distance [km]:", "meas. Distance [km] :", "Cancel", "n/a", "n/a"},
      {3, 1, "Distance [km]:", "Mesure de la Distance [km] :", "Annuler", "vorher", "pas applicable"},
  };
  for (const Fall& c : faelle) {
    TCairnsetForm f;
    f.Setup.Einheiten = c.einheiten;
    f.Edit7->setText("vorher");
    f.SetzePlanerTexte(c.sprache);
    EXPECT_EQ(f.Label7->text(), QString::fromUtf8(c.label7));
    EXPECT_EQ(f.Label8->text(), QString::fromUtf8(c.label8));
    EXPECT_EQ(f.CancelBtn->text(), QString::fromUtf8(c.cancel));
    EXPECT_EQ(f.Edit7->text(), QString::fromUtf8(c.edit7));
    EXPECT_EQ(f.Edit8->text(), QString::fromUtf8(c.edit8));
    // Edit1 reads "n/a" in every language.
    EXPECT_EQ(f.Edit1->text(), "n/a");
  }
  // A fresh form in French: the title, the snapping group's title and a tool tip are also expected
  // to be translated.
  TCairnsetForm f;
  f.SetzePlanerTexte(3);
  EXPECT_EQ(f.windowTitle(), "KSX-PC 4 Editeur de points");
  EXPECT_EQ(f.RastenGroupBox->title(), " coller ");
  EXPECT_EQ(f.WP1Btn->toolTip(), "accepter position comme point de virage");
}

// No caption is wider or taller than its control and no control lies over another, in every
// language and both units, with the point buttons of every task type.
TEST_F(CairnsetGuiTest, CaptionsFitTheirControlsInEveryLanguage) {
  // Three languages, two units and five scenarios make 30 forms. describe() of an empty list is an
  // empty string, so a failure prints the offending controls along with the combination.
  for (int sprache : {1, 2, 3}) {
    for (int einheiten : {1, 2}) {
      for (int szenario : {1, 3, 5, 7, 8}) {
        settings([&](SetupType& s) {
          s.Sprache = sprache;
          s.Einheiten = einheiten;
          s.Startszenario = szenario;
        });
        TCairnsetForm f;
        ASSERT_TRUE(f.FormCreate());
        EXPECT_EQ(kx::forms::describe(kx::forms::captionsThatDoNotFit(&f)).toStdString(), "")
            << sprache << " " << einheiten << " " << szenario;
        EXPECT_EQ(kx::forms::describe(kx::forms::controlsCoveredBySiblings(&f)).toStdString(), "")
            << sprache << " " << einheiten << " " << szenario;
      }
    }
  }
  // The settings are put back to the demo's, since they were last left on French, nautical miles
  // and scenario 8.
  settings([](SetupType& s) { s = kx::demo::demoSettings(); });
}

// Each file is renamed away in turn, and the path cache is cleared after every rename so that the
// planner looks the file up again.
TEST_F(CairnsetGuiTest, MissingCalibrationOrPictureEndsWithTheFileNamed) {
  for (const char* datei : {kx::demo::kPlannerCalibration, kx::demo::kPlannerMap, "PIN.BMP"}) {
    const fs::path p = root_ / "Daten" / "Menu" / datei;
    const fs::path weg = p.string() + ".weg";
    fs::rename(p, weg);
    kx::files::clearPathCache();
    meldungen_.clear();
    starter_.requests.clear();
    {
      TCairnsetForm f;
      EXPECT_FALSE(f.FormCreate());
      EXPECT_EQ(starter_.requests.size(), 1u) << datei;
    }
    fs::rename(weg, p);
    kx::files::clearPathCache();
    ASSERT_FALSE(meldungen_.empty());
    // The last box shown must name the missing file.
    EXPECT_TRUE(meldungen_.back().contains(datei)) << meldungen_.back().toStdString();
  }
  // The INI file's message names it too.
  const fs::path ini = root_ / "EXE" / "CAIRNSET.INI";
  fs::rename(ini, ini.string() + ".weg");
  kx::files::clearPathCache();
  meldungen_.clear();
  {
    TCairnsetForm f;
    f.FormCreate();
  }
  fs::rename(ini.string() + ".weg", ini);
  kx::files::clearPathCache();
  ASSERT_FALSE(meldungen_.empty());
  EXPECT_TRUE(meldungen_[0].startsWith("Fehler beim Lesen der INI-Datei!\n")) << meldungen_[0].toStdString();
  EXPECT_TRUE(meldungen_[0].endsWith("CAIRNSET.INI")) << meldungen_[0].toStdString();
}

// The planner started on the demo, start-up message collected.
class CairnsetKarteTest : public CairnsetGuiTest {
 protected:
  // The base setup must run first because it sets the installation root the form reads; start-up
  // messages are cleared so that each test sees only its own.
  void SetUp() override {
    CairnsetGuiTest::SetUp();
    f_ = std::make_unique<TCairnsetForm>();
    ASSERT_TRUE(f_->FormCreate());
    meldungen_.clear();
  }
  // The form is destroyed before the base fixture resets the handlers, and the shared track list
  // is emptied so that no track carries over into the next test.
  void TearDown() override {
    f_.reset();
    Spur.clear();
    CairnsetGuiTest::TearDown();
  }
  // The map pixel of list entry i.
  QPoint pixel(int i) const {
    return {LaengeNachPixelX(WPListe[static_cast<size_t>(i)].Laenge), BreiteNachPixelY(WPListe[static_cast<size_t>(i)].Breite)};
  }
  // Linear search by exact name; on a miss it records a failure and returns 0, so the test goes on
  // with the first entry.
  int index(const std::string& name) const {
    for (int i = 0; i < WPAnzahl; ++i)
      if (WPListe[static_cast<size_t>(i)].Name == name) return i;
    ADD_FAILURE() << name;
    return 0;
  }
  void klick(QPoint view) { QTest::mouseClick(f_->Image1, Qt::LeftButton, {}, view); }
  std::unique_ptr<TCairnsetForm> f_;
};

// The zoom factor halves and doubles between 0.5 and 4 and stays put at either end; the image
// widget's width is the map width divided by the factor.
TEST_F(CairnsetKarteTest, ZoomLevelsAndViewToMapPixels) {
  struct Schritt {
    void (TCairnsetForm::*knopf)();
    double zoom;
  } schritte[] = {
      {&TCairnsetForm::ZoomInBtnClick, 0.5},  {&TCairnsetForm::ZoomInBtnClick, 0.5},
      {&TCairnsetForm::ZoomResetBtnClick, 1}, {&TCairnsetForm::ZoomOutBtnClick, 2},
      {&TCairnsetForm::ZoomOutBtnClick, 4},   {&TCairnsetForm::ZoomOutBtnClick, 4},
      {&TCairnsetForm::ZoomInBtnClick, 2},
  };
  // Each zoom handler is called directly through a pointer to member.
  for (const Schritt& s : schritte) {
    (f_.get()->*s.knopf)();
    EXPECT_EQ(f_->Image1->Zoomfaktor, s.zoom);
    EXPECT_EQ(f_->Image1->width(), static_cast<int>(f_->Kartengroesse.width() / s.zoom));
  }
  f_->RastenRadioButton1->setChecked(true);
  // At zoom 2, a click at view (400, 300) marks map pixel (800, 600): each view coordinate is
  // multiplied by the factor.
  klick(QPoint(400, 300));
  EXPECT_TRUE(f_->MarkeGesetzt);
  EXPECT_EQ(QPoint(f_->MarkeX, f_->MarkeY), QPoint(800, 600));
  EXPECT_TRUE(f_->WP1Btn->isEnabled());
  EXPECT_TRUE(f_->DefWPBtn->isEnabled());
  // The pin's needle point is the marked pixel.
  EXPECT_NE(f_->Image1->Bild.pixel(800, 599), f_->Nadelpuffer.pixel(25, 31));
}

// Scenario 9 with its start line at 0/0 gives a picture with no start point, so only the pin and
// the tape change it.
TEST_F(CairnsetKarteTest, PinAndRulerLeaveThePictureAsItWas) {
  // The map without a start point, so that only the pin and the tape touch the picture.
  settings([](SetupType& s) {
    s.Startszenario = 9;
    s.StartlinieLaenge = s.StartlinieBreite = 0;
  });
  f_ = std::make_unique<TCairnsetForm>();
  ASSERT_TRUE(f_->FormCreate());
  const QImage vorher = f_->Image1->Bild;
  // Drawing the pin changes the picture; moving it and then removing it with (0, 0, 0) must
  // restore every pixel it covered.
  f_->ZeichneNadel(1, 500, 500);
  EXPECT_NE(f_->Image1->Bild, vorher);
  f_->ZeichneNadel(1, 520, 510);
  f_->ZeichneNadel(0, 0, 0);
  EXPECT_EQ(f_->Image1->Bild, vorher);

  // Units 2 gives nautical miles, so the tape's text is the plane distance in km divided by 1.852
  // and formatted at width 10 with one decimal.
  f_->Setup.Einheiten = 2;
  f_->MassbandSpeedButtonClick();
  EXPECT_TRUE(f_->MassbandSpeedButton->isChecked());
  EXPECT_FALSE(f_->WP1Btn->isChecked());
  f_->RastenRadioButton1->setChecked(true);
  // A drag of 185 pixels due east; the tape starts at the press and shows its length during the
  // move.
  const QPoint a(400, 400), b(400 + 185, 400);  // about 9.25 km east
  QTest::mousePress(f_->Image1, Qt::LeftButton, {}, a);
  QTest::mouseMove(f_->Image1, b);
  EXPECT_EQ(f_->Image1->MassbandVon, a);
  const double km = Distance(PixelXNachLaenge(a.x()), PixelYNachBreite(a.y()), PixelXNachLaenge(b.x()),
                             PixelYNachBreite(b.y()));
  EXPECT_EQ(f_->Edit8->text().toStdString(), kx::files::formatReal(km / 1.852, 10, 1));
  // Releasing clears the tape's start point but keeps the last distance in Edit8.
  QTest::mouseRelease(f_->Image1, Qt::LeftButton, {}, b);
  EXPECT_TRUE(f_->Image1->MassbandVon.isNull());
  EXPECT_EQ(f_->Edit8->text().toStdString(), kx::files::formatReal(km / 1.852, 10, 1));
  // The press also set the pin, so it is removed before the picture is compared with the original.
  f_->ZeichneNadel(0, 0, 0);  // the press also marked the position
  EXPECT_EQ(f_->Image1->Bild, vorher);
  EXPECT_TRUE(f_->Panel0->text().startsWith("Cursor points to: "));
  // Clicking a point button leaves tape mode.
  f_->WP1Btn->click();
  EXPECT_FALSE(f_->MassbandSpeedButton->isChecked());
}

// The click lies 3 km straight below the airfield, with 3 km converted to pixels and truncated.
TEST_F(CairnsetKarteTest, MarkingSnapsByMode) {
  const int wald = index("Waldwiese (LP)"), weide = index("Kuhweide Moorhof");
  const QPoint flugplatz = pixel(wald);
  const int dreiKm = static_cast<int>(3 * PixelProKm());
  const QPoint daneben = flugplatz + QPoint(0, dreiKm);
  struct Fall {
    QRadioButton* modus;
    QPoint klick, marke;
    int zeile;
    int meldungen;
  } faelle[] = {
      {f_->RastenRadioButton3, daneben, flugplatz, wald, 0},
      {f_->RastenRadioButton1, daneben, daneben, wald, 0},
      {f_->RastenRadioButton2, daneben, flugplatz, wald, 0},
      {f_->RastenRadioButton3, pixel(weide), pixel(weide), weide, 1},
  };
  for (const Fall& c : faelle) {
    meldungen_.clear();
    c.modus->setChecked(true);
    klick(c.klick);
    EXPECT_EQ(QPoint(f_->MarkeX, f_->MarkeY), c.marke) << c.modus->objectName().toStdString();
    EXPECT_EQ(f_->WPListBox->currentRow(), c.zeile);
    EXPECT_EQ(meldungen_.size(), c.meldungen);
  }
  EXPECT_TRUE(meldungen_[0].startsWith("This airfield is not implemented in KSX."));
  EXPECT_EQ(f_->WPListBox->toolTip(), "Kuhweide Moorhof");

  // Nothing within range: the mark stays at the click, no row selected.
  WPAnzahl = 0;
  klick(daneben);
  EXPECT_EQ(QPoint(f_->MarkeX, f_->MarkeY), daneben);
  EXPECT_EQ(f_->WPListBox->currentRow(), -1);
  // Outside the allowed area nothing happens.
  klick(QPoint(10, 10));
  EXPECT_EQ(QPoint(f_->MarkeX, f_->MarkeY), daneben);
}

// A two-point track file is written and chosen through the fake file dialog; white at the midpoint
// shows the track line between its points.
TEST_F(CairnsetKarteTest, PictureSwitchKeepsTheMarkAndDropsTheTrack) {
  const fs::path trk = root_ / "Daten" / "test.TRK";
  std::vector<TRKType> punkte = {{9.30, 51.75, "N", "E", 1}, {9.45, 51.75, "N", "E", 1}};
  std::string fehler;
  ASSERT_TRUE(SchreibeTRK(trk, punkte, 1, fehler));
  kx::forms::setFileDialogHandler([&](const kx::forms::FileDialogRequest&) { return QString::fromStdString(trk.string()); });
  f_->LoadTrackButton->click();
  const QPoint mitte((LaengeNachPixelX(9.30) + LaengeNachPixelX(9.45)) / 2, BreiteNachPixelY(51.75));
  EXPECT_EQ(f_->Image1->Bild.pixel(mitte), qRgb(255, 255, 255));
  f_->RastenRadioButton1->setChecked(true);
  klick(QPoint(500, 500));
  // Switching to the other picture erases the track line but keeps the track points for export.
  // The pin and mark survive, and the pen colour is yellow.
  f_->SATSpeedButton->click();
  EXPECT_TRUE(f_->SATSpeedButton->isChecked());
  EXPECT_FALSE(f_->ICAOSpeedButton->isChecked());
  EXPECT_NE(f_->Image1->Bild.pixel(mitte), qRgb(255, 255, 255));
  EXPECT_TRUE(f_->MarkeGesetzt);
  EXPECT_TRUE(f_->NadelGezeichnet);
  EXPECT_EQ(f_->Stiftfarbe, QColor(255, 255, 0));
  EXPECT_EQ(Spur.size(), 2u);  // still there to export
  fs::remove(trk);

  // Markers of all turn points on and off.
  const QPoint kuppe = pixel(index("Hohe Kuppe (WP)"));
  const QRgb ohne = f_->Image1->Bild.pixel(kuppe);
  f_->AlleWPSpeedButton->click();
  EXPECT_TRUE(f_->AlleWPSpeedButton->isChecked());
  EXPECT_NE(f_->Image1->Bild.pixel(kuppe + QPoint(0, 3)), ohne);
  f_->AlleWPSpeedButton->click();
  EXPECT_FALSE(f_->AlleWPSpeedButton->isChecked());
  EXPECT_EQ(f_->Image1->Bild.pixel(kuppe), ohne);
}

// Before the recorder file exists, one box starting with the no-flight text is expected.
TEST_F(CairnsetKarteTest, SimulatorTrackFromTheRecordersFile) {
  const fs::path datei = root_ / "Daten" / "Allgemeines" / "flightpath.trs";
  fs::create_directories(datei.parent_path());
  f_->LoadKSXTrackButton->click();
  ASSERT_EQ(meldungen_.size(), 1);
  EXPECT_TRUE(meldungen_[0].startsWith(MeldungText(Meldung::KeinFlugVor, f_->Setup.Sprache)));

  // Three samples two seconds apart from 43200 s; the track stores time as a fraction of a day, so
  // the second sample reads 43202 / 86400.
  std::vector<FlugwegpunktTyp> proben(3);
  const float laengen[3] = {9.30f, 9.40f, 9.45f};
  for (int i = 0; i < 3; ++i) {
    proben[i].Uhrzeit = 43200.0f + 2.0f * i;
    proben[i].Breitengrad = 51.75f;
    proben[i].Laengengrad = laengen[i];
  }
  ASSERT_TRUE(kx::flightfiles::writeTrackFile(datei, proben, {}));
  meldungen_.clear();
  f_->LoadKSXTrackButton->click();
  EXPECT_TRUE(meldungen_.isEmpty());
  ASSERT_EQ(Spur.size(), 3u);
  EXPECT_EQ(Spur[2].BreiteBuchstabe, "N");
  EXPECT_NEAR(Spur[1].Zeit, 43202.0 / 86400.0, 1e-12);
  const int y = BreiteNachPixelY(51.75);
  // Yellow between the first two samples shows the loaded track's line.
  EXPECT_EQ(f_->Image1->Bild.pixel((LaengeNachPixelX(9.30) + LaengeNachPixelX(9.40)) / 2, y), qRgb(255, 255, 0));

  // A line that does not convert: named, the samples before it drawn.
  std::string bytes;
  kx::files::readFile(datei, bytes);
  // A decimal comma in the second sample's longitude makes that line fail to convert: only the
  // sample before it is kept, and the message gives the line and the value number.
  bytes.replace(bytes.find("9.40000"), 7, "9,40000");
  kx::files::writeFileAtomic(datei, bytes);
  meldungen_.clear();
  f_->LoadKSXTrackButton->click();
  EXPECT_EQ(Spur.size(), 1u);
  ASSERT_EQ(meldungen_.size(), 1);
  EXPECT_EQ(meldungen_[0], QString::fromStdString("Error reading " + datei.string() +
                                                   "\nline 3: a sample line needs 13 numbers, value 4 is missing or malformed"))
      << meldungen_[0].toStdString();

  // The first line 1: no samples, no line.
  kx::files::writeFileAtomic(datei, "1\r\n         0         0         0\r\n");
  meldungen_.clear();
  f_->LoadKSXTrackButton->click();
  EXPECT_TRUE(Spur.empty());
  EXPECT_TRUE(meldungen_.isEmpty());
  fs::remove(datei);
}

// The input handler returns the name and checks that the suggested default is Strecke1.BMP; the
// file must then hold a readable image.
TEST_F(CairnsetKarteTest, HardCopyWritesAPlainNameInTheMenuFolder) {
  const fs::path datei = root_ / "Daten" / "Menu" / "Strecke1.BMP";
  QString antwort = "Strecke1.BMP";
  QStringList fragen;
  kx::forms::setInputHandler([&](const kx::forms::InputRequest& r) -> std::optional<QString> {
    EXPECT_EQ(r.defaultText, "Strecke1.BMP");
    return antwort;
  });
  kx::forms::setQuestionHandler([&](const QString& t) {
    fragen << t;
    return false;
  });
  f_->HardCopyBitBtn->click();
  ASSERT_TRUE(fs::exists(datei));
  EXPECT_FALSE(QImage(QString::fromStdString(datei.string())).isNull());
  const auto groesse = fs::file_size(datei);
  // The question handler answers No, so the second save leaves the file's size unchanged.
  f_->HardCopyBitBtn->click();  // asks, and keeps the file on No
  EXPECT_EQ(fragen.size(), 1);
  EXPECT_EQ(fs::file_size(datei), groesse);
  // A name with a folder part is refused with one box, and nothing is written into Daten.
  antwort = "..\\x.bmp";
  f_->HardCopyBitBtn->click();
  EXPECT_FALSE(fs::exists(root_ / "Daten" / "x.bmp"));
  ASSERT_EQ(meldungen_.size(), 1);
  EXPECT_TRUE(meldungen_[0].startsWith(MeldungText(Meldung::UngueltigerNameVor, f_->Setup.Sprache)));
  fs::remove(datei);
}

// The planner's own boxes speak the session's language: the simulator track not yet recorded, a
// picture name with a folder, the question before a picture is replaced, a picture or a GPS track
// that cannot be written.
TEST_F(CairnsetKarteTest, BoxesSpeakTheSessionsLanguage) {
  struct Fall {
    int32_t sprache;
    const char* keinFlug;
    const char* name;
    const char* ersetzen;
    const char* schreiben;
  };
  const Fall faelle[] = {
      {1, "Noch kein Flug aufgezeichnet: ", "Ungültiger Dateiname: ..\\x.bmp\nBitte nur einen Namen ohne Ordner angeben.",
       "Strecke1.BMP existiert bereits. Ersetzen?", "Fehler beim Schreiben von "},
      {2, "No flight recorded yet: ", "Invalid file name: ..\\x.bmp\nPlease give a name only, without a folder.",
       "Strecke1.BMP already exists. Replace it?", "Error writing "},
      {3, "Aucun vol enregistré pour l'instant : ",
       "Nom de fichier non valide : ..\\x.bmp\nVeuillez indiquer un nom seulement, sans dossier.",
       "Strecke1.BMP existe déjà. Le remplacer ?", "Erreur d'écriture de "},
  };
  // German words that must not appear in the English or French texts.
  const char* const deutsch[] = {"existiert", "Ersetzen", "Ungültig", "Dateiname", "Bitte", "Fehler",
                                 "Schreiben", "Noch kein", "aufgezeichnet", "fehlt", "Ordner"};
  const fs::path track = root_ / "Daten" / "Allgemeines" / "flightpath.trs";
  // A folder under the picture's name, so that writing the picture and the exported track both
  // fail.
  const fs::path ordner = root_ / "Daten" / "Menu" / "Strecke1.BMP";  // a folder: nothing is written there
  fs::remove(track);
  fs::create_directories(ordner);
  QString antwort;
  QStringList fragen;
  // The question handler answers yes, so the replace question leads on to the failing write.
  kx::forms::setInputHandler([&](const kx::forms::InputRequest&) -> std::optional<QString> { return antwort; });
  kx::forms::setQuestionHandler([&](const QString& t) {
    fragen << t;
    return true;
  });
  kx::forms::setFileDialogHandler(
      [&](const kx::forms::FileDialogRequest&) { return QString::fromStdString(ordner.string()); });
  // Per language, four boxes in order: no flight recorded, invalid name, picture write failed,
  // track export failed. The replace question is collected separately.
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.sprache);
    f_->Setup.Sprache = f.sprache;
    meldungen_.clear();
    fragen.clear();
    f_->LoadKSXTrackButton->click();
    antwort = "..\\x.bmp";
    f_->HardCopyBitBtn->click();
    antwort = "Strecke1.BMP";
    f_->HardCopyBitBtn->click();
    // The track is given one point so that the export is attempted rather than refused as empty.
    Spur = {TRKType{9.3, 51.75, "N", "E", 1.5}};
    f_->SaveTrackButton->click();
    Spur.clear();
    ASSERT_EQ(meldungen_.size(), 4) << meldungen_.join("\n").toStdString();
    EXPECT_TRUE(meldungen_[0].startsWith(f.keinFlug)) << meldungen_[0].toStdString();
    EXPECT_TRUE(meldungen_[0].endsWith(MeldungText(Meldung::KeinFlugNach, f.sprache))) << meldungen_[0].toStdString();
    EXPECT_TRUE(meldungen_[0].contains("FLIGHTPATH.TRS", Qt::CaseInsensitive)) << meldungen_[0].toStdString();
    EXPECT_EQ(meldungen_[1], f.name);
    EXPECT_EQ(fragen, QStringList{f.ersetzen});
    EXPECT_TRUE(meldungen_[2].startsWith(f.schreiben + QString::fromStdString(ordner.string())))
        << meldungen_[2].toStdString();
    EXPECT_TRUE(meldungen_[3].startsWith(f.schreiben + QString::fromStdString(ordner.string())))
        << meldungen_[3].toStdString();
    // German is skipped for the word check, since those words belong there.
    if (f.sprache == 1) continue;
    for (const QString& text : meldungen_ + fragen) {
      for (const char* wort : deutsch) EXPECT_FALSE(text.contains(wort)) << text.toStdString();
    }
  }
  fs::remove_all(ordner);
}

// Zoomed out to 2, the click at (300, 300) marks map pixel (600, 600) without snapping; DefWP asks
// for the name, appends it to the file and the list, and reports it in Panel1.
TEST_F(CairnsetKarteTest, NewUserPointGoesToTheFileAndTheList) {
  const fs::path liste = root_ / "Daten" / "Menu" / "UserWPListe.txt";
  std::string vorher;
  kx::files::readFile(liste, vorher);
  f_->ZoomOutBtnClick();
  f_->RastenRadioButton1->setChecked(true);
  klick(QPoint(300, 300));
  kx::forms::setInputHandler([](const kx::forms::InputRequest&) -> std::optional<QString> { return QString("Mein Punkt"); });
  const int zeilen = f_->WPListBox->count();
  f_->DefWPBtn->click();
  std::string nachher;
  kx::files::readFile(liste, nachher);
  EXPECT_NE(nachher.find("Mein Punkt"), std::string::npos);
  ASSERT_EQ(f_->WPListBox->count(), zeilen + 1);
  EXPECT_EQ(f_->WPListBox->item(zeilen)->text().trimmed(), "Mein Punkt");
  EXPECT_EQ(f_->Panel1->text(), "New waypoint saved as ");

  // Another planner adds its point while this one waits to write: both points stay.
  int bereit[2], los[2];
  ASSERT_EQ(::pipe(bereit), 0);
  ASSERT_EQ(::pipe(los), 0);
  // Buffered output is flushed before fork so that the child does not write it a second time.
  std::fflush(nullptr);
  const pid_t anderer = ::fork();
  // The child takes an exclusive flock on the Menu folder, reports through "bereit", waits for a
  // byte on "los", appends its line and exits when its process ends. It exits with 1 if any step
  // fails.
  if (anderer == 0) {
    const int ordner = ::open(liste.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    char b = 'r';
    if (ordner < 0 || ::flock(ordner, LOCK_EX) != 0 || ::write(bereit[1], &b, 1) != 1 || ::read(los[0], &b, 1) != 1)
      ::_exit(1);
    std::ofstream(liste, std::ios::app | std::ios::binary) << "      Anderer Punkt\r\n";
    ::_exit(0);
  }
  char b = 0;
  // The parent goes on only once the child holds the folder lock.
  ASSERT_EQ(::read(bereit[0], &b, 1), 1);
  // At the planner's first "wait for lock" step the hook sends 'g' so that the child writes and
  // lets go; b marks that the byte was sent, and returning true lets every step go on.
  kx::files::setWriteStepHook([&](std::string_view step, const fs::path&) {
    if (step == "wait for lock" && b != 'g') {
      b = 'g';
      EXPECT_EQ(::write(los[1], &b, 1), 1);
    }
    return true;
  });
  kx::forms::setInputHandler([](const kx::forms::InputRequest&) -> std::optional<QString> { return QString("Zweiter"); });
  klick(QPoint(320, 320));
  f_->DefWPBtn->click();
  kx::files::setWriteStepHook({});
  int status = -1;
  // Status 0 means the child got the lock and both pipe steps worked.
  ASSERT_EQ(::waitpid(anderer, &status, 0), anderer);
  EXPECT_EQ(status, 0);
  for (int fd : {bereit[0], bereit[1], los[0], los[1]}) ::close(fd);
  kx::files::readFile(liste, nachher);
  // All three names must be in the file: the planner's write, made after the child let go, kept
  // the child's line.
  for (const char* punkt : {"Mein Punkt", "Anderer Punkt", "Zweiter"})
    EXPECT_NE(nachher.find(punkt), std::string::npos) << punkt << " lost:\n" << nachher;
  // The user list is restored for later tests.
  kx::files::writeFileAtomic(liste, vorher);
}

// ---- The task -----------------------------------------------------------------------------------

class CairnsetAufgabeTest : public CairnsetKarteTest {
 protected:
  // The handlers are installed before the base setup because that setup creates the form, and its
  // start-up may already beep, show popups or ask for a launch method.
  void SetUp() override {
    kx::forms::setBeepHandler([this] { ++beeps_; });
    setPopupHandler([this](const QString& a, const QString& b) { popups_ << a + " " + b; });
    setStartmethodeHandler([this](const StartmethodeTexte& t) {
      dialoge_ << t.Titel;
      return startmethode_;
    });
    CairnsetKarteTest::SetUp();
  }
  void TearDown() override {
    kx::forms::setBeepHandler({});
    setPopupHandler({});
    setStartmethodeHandler({});
    CairnsetKarteTest::TearDown();
  }
  // Scenario n with a fresh, empty task.
  void szenario(int n) {
    f_->Setup.Startszenario = n;
    f_->RichteAufgabeEin();
    f_->ClearWPsBtnClick();
    meldungen_.clear();
    popups_.clear();
  }
  // A mark at list entry `name`, snapped to airfields or not snapped.
  void markiere(const std::string& name, bool flugplatz = true) {
    (flugplatz ? f_->RastenRadioButton3 : f_->RastenRadioButton1)->setChecked(true);
    klick(pixel(index(name)));
  }
  int beeps_ = 0;
  int startmethode_ = 1;
  QStringList popups_, dialoge_;
};

// Each row pairs a scenario with its task type; the visible point buttons are expected enabled and
// checked, with the given captions.
TEST_F(CairnsetAufgabeTest, PointButtonsFollowTheTaskType) {
  struct Fall {
    int szenario, art;
    bool sichtbar[3];
    const char* text[3];
  } faelle[] = {
      {9, 0, {true, false, false}, {"-> Start", "", ""}},
      {1, 1, {true, true, false}, {"-> Start", "-> Target", ""}},
      {3, 2, {true, true, false}, {"-> Start", "-> Turnpoint", ""}},
      {5, 3, {true, true, true}, {"-> Start", "-> Turnpoint 1", "-> Turnpoint 2"}},
      {7, 1, {true, false, false}, {"-> Target", "", ""}},
  };
  for (const Fall& c : faelle) {
    f_->Setup.Startszenario = c.szenario;
    ASSERT_EQ(f_->Szenario().Aufgabenart, c.art);
    f_->RichteAufgabeEin();
    QToolButton* k[3] = {f_->WP1Btn, f_->WP2Btn, f_->WP3Btn};
    const bool gesetzt[3] = {f_->StartGesetzt, f_->WP1Gesetzt, f_->WP2Gesetzt};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(!k[i]->isHidden(), c.sichtbar[i]) << c.szenario << " " << i;
      EXPECT_EQ(k[i]->isEnabled(), c.sichtbar[i]) << c.szenario << " " << i;
      // Scenario 7 keeps the flags of its task type.
      EXPECT_EQ(gesetzt[i], i == 0 || (i == 1 && c.art >= 1) || (i == 2 && c.art == 3)) << c.szenario << " " << i;
      if (c.sichtbar[i]) {
        EXPECT_TRUE(k[i]->isChecked());
        EXPECT_EQ(k[i]->text(), c.text[i]);
      }
    }
  }
}

// In a goal flight a turn point is refused as a start with a beep, yet its name stays in Edit4.
TEST_F(CairnsetAufgabeTest, PlacingAGoalFlight) {
  szenario(1);  // goal flight: both points on airfields
  markiere("Hohe Kuppe (WP)", false);
  f_->WP1Btn->click();
  EXPECT_FALSE(f_->StartGesetzt);
  EXPECT_EQ(f_->Panel1->text(), "Not an airfield!");
  EXPECT_EQ(f_->Edit4->text(), "Hohe Kuppe (WP)");
  EXPECT_EQ(beeps_, 1);

  // Snapping to the winch airfield shows one popup; placing the start clears the mark, and OK
  // stays off until the goal is set.
  markiere("Waldwiese (LP)");
  EXPECT_EQ(popups_, QStringList{"Waldwiese: This airfield offers take off by winch!"});
  f_->WP1Btn->click();
  EXPECT_TRUE(f_->StartGesetzt);
  EXPECT_FALSE(f_->MarkeGesetzt);
  EXPECT_EQ(f_->Setup.EigenerFlugplatz, 0);
  EXPECT_EQ(f_->Edit4->text(), "Waldwiese");
  EXPECT_EQ(f_->Aufgabenpunkte[0], pixel(index("Waldwiese (LP)")));
  EXPECT_FALSE(f_->OKBtn->isEnabled());

  markiere("Eulenheide (LP)");
  EXPECT_EQ(popups_.size(), 1);  // no notice once the start is placed
  // A second start is refused with a beep; WP2 sets the goal and enables OK and Save.
  f_->WP1Btn->click();
  EXPECT_EQ(f_->Panel1->text(), "Waypoint already set!");
  EXPECT_EQ(beeps_, 2);
  f_->WP2Btn->click();
  EXPECT_TRUE(f_->WP1Gesetzt);
  EXPECT_EQ(f_->Setup.Zielflugplatz, 1);
  EXPECT_EQ(f_->Edit5->text(), "Eulenheide");
  EXPECT_TRUE(f_->OKBtn->isEnabled());
  EXPECT_TRUE(f_->SaveWPsBtn->isEnabled());
  // The length the simulator scores: from where it starts at Waldwiese to Eulenheide's runway.
  EXPECT_EQ(f_->Edit7->text().toStdString(), kx::files::formatReal(kx::demo::demoTask(2).length / 1000, 5, 1));
  EXPECT_TRUE(meldungen_.isEmpty());
}

// The answers 0.5 (below one) and "abc" (not a number) are refused, and 5 is taken after three
// prompts.
TEST_F(CairnsetAufgabeTest, ScenarioSevenAsksTheRadiusUntilItIsANumberOfAtLeastOne) {
  szenario(7);
  QStringList antworten = {"0.5", "abc", "5"};
  int fragen = 0;
  kx::forms::setInputHandler([&](const kx::forms::InputRequest& r) -> std::optional<QString> {
    EXPECT_EQ(r.caption, "Input radius");
    ++fragen;
    return antworten.takeFirst();
  });
  markiere("Eulenheide (LP)");
  f_->WP1Btn->click();
  EXPECT_EQ(fragen, 3);
  EXPECT_EQ(f_->Radius, 5);
  EXPECT_EQ(f_->Setup.Zielflugplatz, 1);
  EXPECT_EQ(f_->Edit4->text(), "Eulenheide");
  EXPECT_TRUE(f_->OKBtn->isEnabled());
  // The hatched ring between 4 and 6 km around the goal.
  const QPoint ziel = f_->Aufgabenpunkte[0];
  // For radius 5 the ring runs from 4 to 6 km. Red pixels are counted one row below the goal
  // between inner+2 and outer-1, while a point inside the inner circle must not be red.
  const int innen = static_cast<int>(std::nearbyint(PixelProKm() * 4)), aussen = static_cast<int>(std::nearbyint(PixelProKm() * 6));
  int rot = 0;
  for (int x = ziel.x() + innen + 2; x < ziel.x() + aussen - 1; ++x) rot += f_->Image1->Bild.pixel(x, ziel.y() + 1) == qRgb(255, 0, 0);
  EXPECT_GT(rot, 0);
  EXPECT_NE(f_->Image1->Bild.pixel(ziel.x() + innen / 2, ziel.y() + innen / 2), qRgb(255, 0, 0));

  // A decimal comma is read as 2.5, and a cancelled prompt gives 10 with a true result.
  kx::forms::setInputHandler([](const kx::forms::InputRequest&) -> std::optional<QString> { return QString("2,5"); });
  double r = 0;
  EXPECT_TRUE(f_->FrageRadius(r));
  EXPECT_EQ(r, 2.5);
  kx::forms::setInputHandler([](const kx::forms::InputRequest&) -> std::optional<QString> { return std::nullopt; });
  EXPECT_TRUE(f_->FrageRadius(r));
  EXPECT_EQ(r, 10);
}

// Reference point 9.5 E 51.75 N; platz fills list entry pos, counted from 1, with its number set
// to pos - 1.
TEST_F(CairnsetAufgabeTest, AirfieldOfAPoint) {
  constexpr double l = 9.5, b = 51.75;
  const auto platz = [](int pos, const char* name, int art, double dl) {
    AirportInfoType& a = FlugplatzListe[static_cast<size_t>(pos)];
    a.Laenge = l + dl;
    a.Breite = b;
    a.Nummer = pos - 1;
    a.Name = name;
    a.Startart = art;
  };
  struct Fall {
    std::vector<std::tuple<const char*, int, double>> plaetze;
    int modus;
    bool startGesetzt;
    int ergebnis;
    int popups, dialoge, meldungen;
  } faelle[] = {
      {{{"Fern", 1, 1.0}}, 0, false, 0, 0, 0, 1},                               // none within 50 km
      {{{"Winde", 1, 0.01}}, 1, false, 0, 1, 0, 0},
      {{{"A", 2, 0.3}, {"Schlepp", 2, 0.01}}, 1, false, 1, 1, 0, 0},
      {{{"Platz_W", 1, 0.01}, {"Platz_F", 2, 0.011}}, 2, false, 1, 0, 1, 0},  // F-Schlepp chosen
      {{{"Platz_W", 1, 0.01}, {"Platz_F", 2, 0.011}}, 1, false, 0, 1, 0, 0},
      {{{"Platz_W", 1, 0.01}, {"Platz_F", 2, 0.011}}, 0, false, 0, 0, 0, 0},
      {{{"Segel", 3, 0.01}}, 0, false, 0, 0, 0, 1},                            // neither launch
      {{{"Erster", 1, 0.01}, {"Zweiter", 2, -0.01}}, 1, true, 0, 0, 0, 0},     // equal: the first
  };
  // The dialog answers 2, so the row with argument 2 and two airfields returns Platz_F at index 1.
  startmethode_ = 2;
  for (const Fall& c : faelle) {
    // The whole list is cleared before each row so that entries from the previous row cannot be
    // found.
    for (auto& a : FlugplatzListe) a = AirportInfoType{};
    int pos = 1;
    for (const auto& [name, art, dl] : c.plaetze) platz(pos++, name, art, dl);
    FlugplatzAnzahl = pos - 1;
    f_->StartGesetzt = c.startGesetzt;
    popups_.clear();
    dialoge_.clear();
    meldungen_.clear();
    EXPECT_EQ(f_->BestimmeFlugplatz(c.modus, l, b), c.ergebnis) << std::get<0>(c.plaetze[0]);
    EXPECT_EQ(popups_.size(), c.popups) << std::get<0>(c.plaetze[0]);
    EXPECT_EQ(dialoge_.size(), c.dialoge) << std::get<0>(c.plaetze[0]);
    EXPECT_EQ(meldungen_.size(), c.meldungen) << std::get<0>(c.plaetze[0]);
  }
  // One airfield 2 degrees east is outside 50 km, so it is taken anyway, with the German message
  // naming it.
  for (auto& a : FlugplatzListe) a = AirportInfoType{};
  platz(1, "Eichenhang", 1, 2.0);
  FlugplatzAnzahl = 1;
  meldungen_.clear();
  EXPECT_EQ(f_->BestimmeFlugplatz(0, l, b), 0);
  EXPECT_EQ(meldungen_, QStringList{"Kein Flugplatz in 50 km Umkreis gefunden, nehme Eichenhang!"});
}

TEST_F(CairnsetAufgabeTest, DistanceOfOutAndReturnAndTriangle) {
  // A pixel `km` from a (within 2 m) in the landscape's plane.
  const Bereich bereich = ErlaubterBereich();
  const QPoint a(bereich.links + 10, bereich.oben + 10);
  // Searches from the right side of the area leftward, and from a's row downward, for the first
  // pixel whose plane distance from a is within 0.002 km of the wanted value.
  const auto imAbstand = [&](double km) {
    for (int x = bereich.rechts - 10; x > a.x(); --x)
      for (int y = a.y(); y < bereich.unten - 10; ++y)
        if (std::abs(EbeneEntfernung({PixelXNachLaenge(a.x()), PixelYNachBreite(a.y())},
                                     {PixelXNachLaenge(x), PixelYNachBreite(y)}) - km) < 0.002)
          return QPoint(x, y);
    return QPoint();
  };
  const QPoint b = imAbstand(30);
  ASSERT_FALSE(b.isNull());
  for (int n : {3, 5}) {  // anywhere on the map, not only on airfields
    // Only this form's copy of scenarios 3 and 5 is changed, so that start and goal may lie
    // anywhere on the map.
    f_->Szenarien.Szenarien[static_cast<size_t>(n - 1)].Startpunktart = 0;
    f_->Szenarien.Szenarien[static_cast<size_t>(n - 1)].StartGleichZiel = false;
  }
  struct Fall {
    double schenkel;  // km
    int einheiten;
    const char* anzeige;  // Edit7
    // Worked values: a 30 km leg gives 60.0 km, or 60 / 1.852 = 32.4 nm. A 10.05 km leg gives 20.1
    // km and 10.9 nm, while the stored line keeps 20.1 km.
    const char* zeile15;  // km whatever the units shown
  } faelle[] = {
      {30, 1, " 60.0", "60.0"},
      {30, 2, " 32.4", "60.0"},
      // 20.1 km show as 10.9 nm, which would be 20.2 km again.
      {10.05, 2, " 10.9", "20.1"},
  };
  for (const Fall& c : faelle) {
    SCOPED_TRACE(c.anzeige);
    const QPoint ziel = imAbstand(c.schenkel);
    ASSERT_FALSE(ziel.isNull());
    f_->Setup.Einheiten = c.einheiten;
    szenario(3);
    f_->RastenRadioButton1->setChecked(true);
    klick(a);
    f_->WP1Btn->click();
    EXPECT_FALSE(f_->OKBtn->isEnabled());
    klick(ziel);
    f_->WP2Btn->click();
    EXPECT_EQ(f_->Edit7->text(), c.anzeige);
    EXPECT_TRUE(f_->OKBtn->isEnabled());
    EXPECT_EQ(f_->LetzteStreckeJetzt().Entfernung, c.zeile15);
  }
  std::string fehler;
  // The last task is written in km and read back. Edit7 must show the file's 20.1 while Einheiten
  // is still 2 from the last row.
  ASSERT_TRUE(SchreibeLetzteStreckeDatei(root_ / "Daten" / "Menu" / "LastWP3.ini", f_->LetzteStreckeJetzt(), fehler))
      << fehler;
  // Read back, the km of the file stay km when nothing is computed again.
  f_->LeseLetzteStrecke();
  EXPECT_EQ(f_->Edit7->text(), "20.1");
  EXPECT_EQ(f_->LetzteStreckeJetzt().Entfernung, "20.1");
  fs::remove(root_ / "Daten" / "Menu" / "LastWP3.ini");
  f_->Setup.Einheiten = 1;
  // In the triangle the distance stays "n/a" and OK stays disabled until the third point is
  // placed.
  szenario(5);
  f_->RastenRadioButton1->setChecked(true);
  for (QPoint p : {a, b}) {
    klick(p);
    (p == a ? f_->WP1Btn : f_->WP2Btn)->click();
    EXPECT_EQ(f_->Edit7->text(), "n/a");
    EXPECT_FALSE(f_->OKBtn->isEnabled());
  }
  klick(QPoint(a.x() + 100, a.y() + 200));
  f_->WP3Btn->click();
  EXPECT_NE(f_->Edit7->text(), "n/a");
  EXPECT_TRUE(f_->OKBtn->isEnabled());
}

TEST_F(CairnsetAufgabeTest, TaskFilesLoadAndSave) {
  // A triangle file loaded into an out-and-return: points 1 and 2 count as placed, and the third's
  // coordinates are still stored.
  szenario(3);  // an out-and-return: of a triangle file only points 1 and 2 count as placed
  const fs::path dreieck = root_ / "Daten" / "Menu" / "Dreieck.WPS";
  const fs::path kopie = root_ / "Daten" / "kopie";
  kx::forms::FileDialogRequest gefragt;
  fs::path antwort = dreieck;
  kx::forms::setFileDialogHandler([&](const kx::forms::FileDialogRequest& r) {
    gefragt = r;
    return QString::fromStdString(antwort.string());
  });
  f_->LoadWPsBtn->click();
  EXPECT_EQ(gefragt.filter, "Waypoint File (*.WPS)");
  EXPECT_TRUE(f_->StartGesetzt);
  EXPECT_TRUE(f_->WP1Gesetzt);
  EXPECT_FALSE(f_->WP2Gesetzt);
  EXPECT_FALSE(f_->WP3Btn->isChecked());
  EXPECT_EQ(f_->Edit4->text(), "Waldwiese");
  EXPECT_EQ(f_->Edit6->text(), "Kirche Tannrode");
  EXPECT_EQ(f_->Setup.EigenerFlugplatz, 0);
  EXPECT_TRUE(f_->OKBtn->isEnabled());
  WPSDatei gelesen;
  std::string fehler;
  ASSERT_TRUE(LeseWPSDatei(dreieck, gelesen, fehler));
  EXPECT_EQ(f_->Aufgabenpunkte[2], QPoint(LaengeNachPixelX(gelesen.Laenge[2]), BreiteNachPixelY(gelesen.Breite[2])));

  // A second task file replaces the first one's line on the map.
  const QPoint mitte = (f_->Aufgabenpunkte[0] + f_->Aufgabenpunkte[1]) / 2;
  EXPECT_EQ(f_->Image1->Bild.pixel(mitte), f_->Stiftfarbe.rgb());
  WPSDatei anders = gelesen;
  anders.Laenge[1] = gelesen.Laenge[2];
  anders.Breite[1] = gelesen.Breite[2];
  std::string schreibfehler;
  ASSERT_TRUE(SchreibeWPSDatei(kopie.string() + "2.WPS", anders, schreibfehler));
  antwort = kopie.string() + "2.WPS";
  f_->LoadWPsBtn->click();
  EXPECT_NE(f_->Image1->Bild.pixel(mitte), f_->Stiftfarbe.rgb());
  fs::remove(kopie.string() + "2.WPS");
  antwort = dreieck;
  f_->LoadWPsBtn->click();

  // A save name without a suffix gets ".WPS", and the saved file must equal the one loaded.
  antwort = kopie;  // without a suffix: ".WPS" is added
  f_->SaveWPsBtn->click();
  EXPECT_EQ(gefragt.kind, kx::forms::FileDialogRequest::Kind::Save);
  WPSDatei gespeichert;
  ASSERT_TRUE(LeseWPSDatei(kopie.string() + ".WPS", gespeichert, fehler)) << fehler;
  EXPECT_EQ(gespeichert, gelesen);  // the unplaced third point keeps its coordinates
  fs::remove(kopie.string() + ".WPS");

  // A short file: named, and the task stays as it was.
  kx::files::writeFileAtomic(kopie, "WPs\r\n9.5 51.7\r\n");
  antwort = kopie;
  const auto vorher = f_->Aufgabenpunkte;
  meldungen_.clear();
  f_->LoadWPsBtn->click();
  ASSERT_EQ(meldungen_.size(), 1);
  EXPECT_EQ(meldungen_[0], "Error reading the waypoint file!\nkopie, line 3: the file ends before line 7");
  EXPECT_EQ(f_->Aufgabenpunkte, vorher);
  // In the user's language, the reason too.
  const int32_t sprache = f_->Setup.Sprache;
  // The same file in German: the heading and the reason both follow the language setting.
  f_->Setup.Sprache = 1;
  f_->LoadWPsBtn->click();
  ASSERT_EQ(meldungen_.size(), 2);
  EXPECT_EQ(meldungen_[1], "Fehler beim Lesen der WP-Datei!\nkopie, Zeile 3: die Datei endet vor Zeile 7");
  f_->Setup.Sprache = sprache;
  fs::remove(kopie);

  // Without a track there is nothing to export.
  meldungen_.clear();
  Spur.clear();
  f_->SaveTrackButton->click();
  EXPECT_EQ(meldungen_, QStringList{"Kein Track geladen! / No Track loaded!"});
}

// A loaded point passes the checks of placing it by hand: where the scenario wants an airfield a
// point that is none refuses the whole file and the task stays; so does a point the scenario flies
// that the file lacks (0/0) or puts where no point may be placed, named in the message. The
// airfields the settings then fly name the points, as by hand.
TEST_F(CairnsetAufgabeTest, ALoadedTaskPassesTheChecksOfPlacingItByHand) {
  // A point: a list entry, "0/0" (none: what the planner saves for an unplaced point) or "Ecke"
  // (the map's corner, outside the area a task may use).
  struct Fall {
    int szenario;
    // Each row gives a scenario, two or three points, whether the file is refused, the refusal's
    // start, the expected names, and the airfield numbers afterwards.
    const char* punkte[3];  // nullptr as point 3: a point beside the other two
    bool abgelehnt;
    const char* meldung;   // the refusal's start
    const char* namen[2];  // Edit4, Edit5 after the load
    int eigener, ziel;     // airfield numbers then (-1: kept)
  } faelle[] = {
      {1, {"Waldwiese (LP)", "Hohe Kuppe (WP)"}, true, "The goal of the file is not on an airfield: ", {}, -1, -1},
      {1, {"Hohe Kuppe (WP)", "Eulenheide (LP)"}, true, "The start of the file is not on an airfield: ", {}, -1, -1},
      {1, {"Eulenheide (LP)", "Waldwiese (LP)"}, false, nullptr, {"Eulenheide", "Waldwiese"}, 1, 0},
      {1, {"Waldwiese (LP)", "0/0"}, true, "The goal is missing from the file.", {}, -1, -1},
      {3, {"Waldwiese (LP)", "Hohe Kuppe (WP)"}, false, nullptr, {"Waldwiese", "Hohe Kuppe (WP)"}, 0, 0},
      {3, {"Waldwiese (LP)", "Hohe Kuppe (WP)", "0/0"}, false, nullptr, {"Waldwiese", "Hohe Kuppe (WP)"}, 0, 0},
      {3, {"Waldwiese (LP)", "Ecke"}, true, "The turn point of the file lies outside the area a task may use: ", {}, -1, -1},
      // A goal flight's file, as the planner saves it, in a triangle.
      {5, {"Waldwiese (LP)", "Hohe Kuppe (WP)", "0/0"}, true, "Turn point 2 is missing from the file.", {}, -1, -1},
      {5, {"Waldwiese (LP)", "Hohe Kuppe (WP)", "Ecke"}, true,
       "Turn point 2 of the file lies outside the area a task may use: ", {}, -1, -1},
      {5, {"Waldwiese (LP)", "Hohe Kuppe (WP)"}, false, nullptr, {"Waldwiese", "Hohe Kuppe (WP)"}, 0, 0},
      {9, {"Kirche Tannrode (WP)", "Waldwiese (LP)"}, true, "The start of the file is not on an airfield: ", {}, -1, -1},
      // The orientation flight's goal is the airfield nearest to its point.
      {7, {"Hohe Kuppe (WP)", "Eulenheide (LP)"}, false, nullptr, {"Waldwiese", "Eulenheide (LP)"}, -1, 0},
      {7, {"0/0", "Eulenheide (LP)"}, true, "The goal is missing from the file.", {}, -1, -1},
  };
  const fs::path datei = root_ / "Daten" / "Menu" / "Fall.WPS";
  kx::forms::setFileDialogHandler(
      [&](const kx::forms::FileDialogRequest&) { return QString::fromStdString(datei.string()); });
  for (const Fall& c : faelle) {
    szenario(c.szenario);
    // Both airfield numbers are set to 7 so that a refused load can be seen to keep them.
    f_->Setup.EigenerFlugplatz = f_->Setup.Zielflugplatz = 7;
    WPSDatei w;
    w.Name[2] = "drei";
    for (size_t p = 0; p < 3; ++p) {
      const std::string punkt = c.punkte[p] ? c.punkte[p] : "";
      if (punkt.empty()) {
        // A null third point is built from point 2's longitude and point 1's latitude.
        w.Laenge[2] = w.Laenge[1];
        w.Breite[2] = w.Breite[0];
      } else if (punkt == "0/0") {
        w.Laenge[p] = w.Breite[p] = 0;
        w.Name[p] = "n/a";
      } else if (punkt == "Ecke") {
        // "Ecke" is map pixel (0, 0), converted back to degrees.
        w.Laenge[p] = PixelXNachLaenge(0);
        w.Breite[p] = PixelYNachBreite(0);
        w.Name[p] = punkt;
      } else {
        const WPListType& e = WPListe[static_cast<size_t>(index(c.punkte[p]))];
        w.Laenge[p] = e.Laenge;
        w.Breite[p] = e.Breite;
        w.Name[p] = e.Name;
      }
    }
    std::string fehler;
    ASSERT_TRUE(SchreibeWPSDatei(datei, w, fehler)) << fehler;
    const int beeps = beeps_;
    meldungen_.clear();
    f_->LoadWPsBtn->click();
    const std::string fall = std::to_string(c.szenario) + " " + c.punkte[0] + " " + c.punkte[1];
    if (c.abgelehnt) {
      ASSERT_EQ(meldungen_.size(), 1) << fall;
      EXPECT_TRUE(meldungen_[0].startsWith(c.meldung)) << fall << ": " << meldungen_[0].toStdString();
      EXPECT_TRUE(meldungen_[0].endsWith("\nThe task planned before stays.")) << fall;
      // Not on an airfield: the point's position, what the task needs, and a beep as by hand.
      if (meldungen_[0].contains("not on an airfield")) {
        // A refusal naming the goal concerns file point 1, and any other refusal point 0; the
        // message must hold that point's position text.
        const size_t p = meldungen_[0].startsWith("The goal") ? 1 : 0;
        EXPECT_TRUE(meldungen_[0].contains(kx::forms::fromCp1252(Positionstext(w.Laenge[p], w.Breite[p]) +
                                                                 "\nThis task needs an airfield there.\n")))
            << fall << ": " << meldungen_[0].toStdString();
        EXPECT_EQ(beeps_, beeps + 1) << fall;
      }
      EXPECT_FALSE(f_->StartGesetzt) << fall;
      // After a refusal the points are all zero, as szenario() left them, the name fields read
      // "n/a" and both airfield numbers stay 7.
      EXPECT_EQ(f_->Aufgabenpunkte, (std::array<QPoint, 3>{})) << fall;
      for (QLineEdit* e : {f_->Edit1, f_->Edit4, f_->Edit5, f_->Edit7}) {
        EXPECT_EQ(e->text().toStdString(), "n/a") << fall;
      }
      EXPECT_EQ(f_->Setup.EigenerFlugplatz, 7) << fall;
      EXPECT_EQ(f_->Setup.Zielflugplatz, 7) << fall;
      EXPECT_FALSE(f_->OKBtn->isEnabled()) << fall;
      continue;
    }
    EXPECT_TRUE(meldungen_.empty()) << fall;
    EXPECT_TRUE(f_->StartGesetzt) << fall;
    EXPECT_TRUE(f_->OKBtn->isEnabled()) << fall;
    EXPECT_EQ(f_->Edit4->text().toStdString(), c.namen[0]) << fall;
    EXPECT_EQ(f_->Edit5->text().toStdString(), c.namen[1]) << fall;
    // A third point never placed (0/0, as OK stores it) reads "n/a", not a position near 0/0.
    const bool nie = c.punkte[2] && std::string(c.punkte[2]) == "0/0";
    EXPECT_EQ(f_->Edit3->text() == "n/a", nie) << fall << ": " << f_->Edit3->text().toStdString();
    EXPECT_EQ(f_->Setup.EigenerFlugplatz, c.eigener < 0 ? 7 : c.eigener) << fall;
    EXPECT_EQ(f_->Setup.Zielflugplatz, c.ziel < 0 ? 7 : c.ziel) << fall;
  }
  // The message in the planner's other languages (the last file lacks its first point).
  szenario(5);
  f_->Setup.Sprache = 1;
  meldungen_.clear();
  f_->LoadWPsBtn->click();
  ASSERT_EQ(meldungen_.size(), 1);
  EXPECT_EQ(meldungen_[0], QString::fromUtf8("Der Start fehlt in der Datei.\nDie zuvor geplante Aufgabe bleibt."));
  f_->Setup.Sprache = 3;
  f_->LoadWPsBtn->click();
  ASSERT_EQ(meldungen_.size(), 2);
  EXPECT_EQ(meldungen_[1], QString::fromUtf8("Le départ manque dans le fichier.\nL'épreuve planifiée avant reste."));
  // A goal flight's start on no airfield, in French.
  szenario(1);
  WPSDatei w;
  for (size_t p = 0; p < 2; ++p) {
    const WPListType& e = WPListe[static_cast<size_t>(index(p == 0 ? "Hohe Kuppe (WP)" : "Eulenheide (LP)"))];
    w.Laenge[p] = e.Laenge;
    w.Breite[p] = e.Breite;
  }
  std::string fehler;
  ASSERT_TRUE(SchreibeWPSDatei(datei, w, fehler)) << fehler;
  f_->LoadWPsBtn->click();
  ASSERT_EQ(meldungen_.size(), 1);
  EXPECT_EQ(meldungen_[0], QString::fromUtf8("Le départ du fichier n'est pas sur un aérodrome : ") +
                               kx::forms::fromCp1252(Positionstext(w.Laenge[0], w.Breite[0])) +
                               QString::fromUtf8("\nCette épreuve exige un aérodrome à cet endroit.\n"
                                                 "L'épreuve planifiée avant reste."));
  f_->Setup.Sprache = 2;
  fs::remove(datei);
}

// A task that cannot be stored (no data folder, a full disk while the last task is written) is
// reported in the user's language; the planner stays open and neither file changes.
TEST_F(CairnsetAufgabeTest, AnUnwritableTaskKeepsThePlannerOpenAndBothFilesAsTheyWere) {
  const fs::path einstellungen = root_ / "Daten" / "KSXInfo.txt";
  const fs::path letzte = root_ / "Daten" / "Menu" / ("LastWP" + std::to_string(f_->Setup.Startszenario) + ".ini");
  std::string vorher, vorherLetzte;
  kx::files::readFile(einstellungen, vorher);
  const bool letzteDa = kx::files::readFile(letzte, vorherLetzte);
  struct Fall {
    const char* was;
    int32_t sprache;
    std::string datenpfad;
    const char* anfang;
  } const faelle[] = {
      {"no data folder", 1, "..\\Fehlt\\Nirgends\\", "Die Aufgabe konnte nicht gespeichert werden!"},
      {"full disk", 2, f_->Ini.Datenpfad, "The task could not be saved!"},
      {"full disk", 3, f_->Ini.Datenpfad, "La tâche n'a pas pu être enregistrée !"},
  };
  const std::string datenpfad = f_->Ini.Datenpfad;
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.was);
    f_->Ini.Datenpfad = fall.datenpfad;
    f_->Setup.Sprache = fall.sprache;
    meldungen_.clear();
    // The hook refuses only the "write" step of the file named like the last-task file, which
    // stands in for a full disk.
    kx::files::setWriteStepHook([&](std::string_view schritt, const fs::path& datei) {
      return !(schritt == "write" && datei.filename() == letzte.filename());
    });
    // OKBtnClick must return false, leave the form open and not start the launcher.
    EXPECT_FALSE(f_->OKBtnClick());
    kx::files::setWriteStepHook({});
    ASSERT_EQ(meldungen_.size(), 1);
    EXPECT_TRUE(meldungen_[0].startsWith(QString::fromUtf8(fall.anfang))) << meldungen_[0].toStdString();
    EXPECT_FALSE(f_->Beendet);
    EXPECT_TRUE(starter_.requests.empty());
    std::string jetzt, jetztLetzte;
    kx::files::readFile(einstellungen, jetzt);
    EXPECT_EQ(jetzt, vorher);
    // The last-task file must exist exactly when it existed before, with the same bytes, and no
    // temporary files may be left.
    EXPECT_EQ(kx::files::readFile(letzte, jetztLetzte), letzteDa);
    EXPECT_EQ(jetztLetzte, vorherLetzte);
    EXPECT_TRUE(kxtest::leftovers(root_).empty());
  }
  f_->Ini.Datenpfad = datenpfad;
}

// Killed at any step of OK, the planner's next start finds the settings and the last task both
// stored or both as they were, and nothing left behind.
TEST_F(CairnsetAufgabeTest, OkKilledAtAnyStepLeavesSettingsAndLastTaskTogether) {
  const fs::path einstellungen = root_ / "Daten" / "KSXInfo.txt";
  const fs::path letzte = root_ / "Daten" / "Menu" / ("LastWP" + std::to_string(f_->Setup.Startszenario) + ".ini");
  std::string alt, altLetzte;
  kx::files::readFile(einstellungen, alt);
  LetzteStrecke frueher;
  // A distance of 999.9 makes the old last task differ from what OK writes, just as the changed
  // pilot name does for the settings.
  frueher.Szenario = f_->Setup.Startszenario;
  frueher.Entfernung = "999.9";
  altLetzte = LetzteStreckeText(frueher);
  const auto zurueck = [&] {
    kx::files::writeFileAtomic(einstellungen, alt);
    kx::files::writeFileAtomic(letzte, altLetzte);
  };
  zurueck();
  f_->Setup.Pilotenname = "Neu";
  // The callbacks are the action, a fresh planner start and a check; the check requires the
  // settings to be old exactly when the last task is old, with no leftovers, and then restores
  // both files.
  kxtest::killAtEachStep(
      [&] { f_->OKBtnClick(); },
      [&] {
        TCairnsetForm neu;
        neu.FormCreate();
      },
      [&](int) {
        std::string jetzt, jetztLetzte;
        kx::files::readFile(einstellungen, jetzt);
        kx::files::readFile(letzte, jetztLetzte);
        EXPECT_EQ(jetzt == alt, jetztLetzte == altLetzte);
        EXPECT_TRUE(kxtest::leftovers(root_).empty()) << kxtest::leftovers(root_).front();
        zurueck();
      });
  fs::remove(letzte);
}

// On a 3200 by 1200 screen the window takes the left half: x 0, width 1600, with its y and height
// kept. The group box of width 392 sits right of a 1208-wide scroll box (1208 + 392 = 1600). On
// 1920 by 1080 the rectangle is kept as given.
TEST(CairnsetLayout, WindowOnTwoScreensTakesTheLeftHalf) {
  const Fensterlayout breit = Form1Layout(QSize(3200, 1200), QRect(500, 40, 800, 600));
  EXPECT_EQ(breit.Fenster, QRect(0, 40, 1600, 600));
  EXPECT_EQ(breit.ScrollBox.width(), 1208);
  EXPECT_EQ(breit.GroupBox, QRect(1208, 0, 392, 562));
  const Fensterlayout normal = Form1Layout(QSize(1920, 1080), QRect(10, 10, 1000, 700));
  EXPECT_EQ(normal.Fenster, QRect(10, 10, 1000, 700));
  EXPECT_EQ(normal.ScrollBox, QRect(0, 0, 608, 656));
}
