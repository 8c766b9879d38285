#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolButton>
#include <filesystem>
#include <unistd.h>

#include "AtomicWrite.h"
#include "CairnsetU.h"
#include "DemoInstallation.h"
#include "DemoLandscape.h"
#include "DemoPlanner.h"
#include "DemoLauncher.h"
#include "DemoSettings.h"
#include "Kalibrierung.h"
#include "Listen.h"
#include "Messages.h"
#include "Paths.h"
#include "Process.h"
#include "SetupFile.h"

namespace fs = std::filesystem;
using namespace cairnset;

namespace {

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
  static const fs::path& demo() {
    static const fs::path tree = fs::temp_directory_path() / ("kx_cairnset_demo_" + std::to_string(::getpid()));
    if (!fs::exists(tree)) {
      for (const char* d : {"EXE", "Daten/Menu", "Daten/Objekte"}) fs::create_directories(tree / d);
      std::string error;
      if (!kx::demo::writeDemoSettings(tree, error) || !kx::demo::writeDemoLandscape(tree, error) ||
          !kx::demo::writeDemoLauncher(tree, error) || !kx::demo::writeDemoPlanner(tree, error)) {
        ADD_FAILURE() << error;
      }
    }
    return tree;
  }
  static void TearDownTestSuite() { fs::remove_all(demo()); }
  void SetUp() override {
    app();
    root_ = demo();
    kx::files::setInstallationRoot(root_);
    kx::files::clearPathCache();
    kx::forms::setMessageHandler([this](const QString& t) { meldungen_.push_back(t); });
    kx::system::setProcessStarter(&starter_);
    SetzeListenZurueck();
  }
  void TearDown() override {
    kx::forms::setMessageHandler({});
    kx::system::setProcessStarter(nullptr);
    kx::files::setInstallationRoot({});
  }
  // Writes the settings file with `aendern` applied; returns its bytes.
  std::string settings(const std::function<void(SetupType&)>& aendern) {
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

TEST_F(CairnsetGuiTest, StartUpOnTheDemoAndCancelStartsTheLauncherOnce) {
  const std::string vorher = settings([](SetupType& s) {
    s.Sprache = 2;
    s.Einheiten = 1;
    s.Startszenario = 5;
  });
  TCairnsetForm f;
  ASSERT_TRUE(f.FormCreate()) << meldungen_.join("\n").toStdString();
  const QStringList erwartet = {"CAIRNSET.INI lesen..", "KSXINFO.TXT lesen..", "SZENARIO2.INI lesen..",
                                "Bitmaps anlegen..", "Bitmaps laden..", "Karte laden..",
                                "Kalibrationsdaten der Karte lesen..", "WP-Liste lesen..", "User-WP-Liste lesen..",
                                "Showing last used track. OK or Delete WPs?"};
  ASSERT_EQ(f.Statusprotokoll.size(), erwartet.size() + 1);
  EXPECT_TRUE(f.Statusprotokoll[0].startsWith("Pfad: "));
  EXPECT_EQ(f.Statusprotokoll.mid(1), erwartet);
  EXPECT_EQ(f.Panel1->text(), "Showing last used track. OK or Delete WPs?");
  ASSERT_EQ(meldungen_.size(), 1);
  EXPECT_TRUE(meldungen_[0].startsWith("Selected task: Triangle, ground start\n \nThe map shows old waypoints."));

  // The picture: the allowed-area frame and the airfield circles, in map pixels.
  EXPECT_EQ(f.Kartengroesse, QSize(kx::demo::kPlannerMapWidth, kx::demo::kPlannerMapHeight));
  const Bereich b = ErlaubterBereich();
  EXPECT_EQ(f.Image1->Bild.pixel(b.links, (b.oben + b.unten) / 2), qRgb(0, 0, 255));
  EXPECT_EQ(f.Image1->Bild.pixel(b.rechts, b.unten), qRgb(0, 0, 255));
  ASSERT_EQ(FlugplatzAnzahl, 2);
  for (int i = 1; i <= 2; ++i) {
    const int mx = LaengeNachPixelX(FlugplatzListe[i].Laenge), my = BreiteNachPixelY(FlugplatzListe[i].Breite);
    EXPECT_EQ(f.Image1->Bild.pixel(mx, my - 9), qRgb(255, 255, 0)) << i;
  }
  // The list: the demo's airfields and turn points inside the area, then the user's point.
  QStringList zeilen;
  for (int i = 0; i < f.WPListBox->count(); ++i) zeilen << f.WPListBox->item(i)->text();
  EXPECT_EQ(zeilen, (QStringList{"Waldwiese (LP)", "Eulenheide (LP)", "Hohe Kuppe (WP)", "Burgruine Falkenstein (WP)",
                                 "Flussbruecke Auen (WP)", "Kirche Tannrode (WP)", "Kuhweide Moorhof",
                                 "Aussichtsturm (UWP)"}));
  // Controls after start-up.
  EXPECT_EQ(f.windowTitle(), "KSX-PC 4 WP Editor");
  EXPECT_TRUE(f.RastenRadioButton3->isChecked());
  EXPECT_TRUE(f.ICAOSpeedButton->isChecked());
  EXPECT_FALSE(f.MassbandSpeedButton->isChecked());
  EXPECT_FALSE(f.OKBtn->isEnabled());
  EXPECT_FALSE(f.DefWPBtn->isEnabled());
  EXPECT_FALSE(f.SaveWPsBtn->isEnabled());

  f.CancelBtn->click();
  ASSERT_EQ(starter_.requests.size(), 1u);
  EXPECT_EQ(starter_.requests[0].program, kx::system::programPath("Menu.EXE"));
  f.close();
  EXPECT_EQ(starter_.requests.size(), 1u);
  std::string nachher;
  kx::files::readFile(root_ / "Daten" / "KSXInfo.txt", nachher);
  EXPECT_EQ(nachher, vorher);
}

TEST_F(CairnsetGuiTest, ClosingTheWindowStartsTheLauncherAndReportsAFailedStart) {
  starter_.result = {false, -1, "No such file"};
  TCairnsetForm f;
  ASSERT_TRUE(f.FormCreate());
  meldungen_.clear();
  f.close();
  EXPECT_EQ(starter_.requests.size(), 1u);
  EXPECT_EQ(meldungen_, QStringList{"Fehler beim Aufruf von Menu.EXE\nNo such file"});
}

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
    EXPECT_EQ(f.Edit1->text(), "n/a");
  }
  TCairnsetForm f;
  f.SetzePlanerTexte(3);
  EXPECT_EQ(f.windowTitle(), "KSX-PC 4 Editeur de points");
  EXPECT_EQ(f.RastenGroupBox->title(), " coller ");
  EXPECT_EQ(f.WP1Btn->toolTip(), "accepter position comme point de virage");
}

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
    EXPECT_TRUE(meldungen_.back().contains(datei)) << meldungen_.back().toStdString();
  }
}

TEST(CairnsetLayout, WindowOnTwoScreensTakesTheLeftHalf) {
  const Fensterlayout breit = Form1Layout(QSize(3200, 1200), QRect(500, 40, 800, 600));
  EXPECT_EQ(breit.Fenster, QRect(0, 40, 1600, 600));
  EXPECT_EQ(breit.ScrollBox.width(), 1209);
  EXPECT_EQ(breit.GroupBox, QRect(1208, 0, 392, 562));
  const Fensterlayout normal = Form1Layout(QSize(1920, 1080), QRect(10, 10, 1000, 700));
  EXPECT_EQ(normal.Fenster, QRect(10, 10, 1000, 700));
  EXPECT_EQ(normal.ScrollBox, QRect(0, 0, 609, 656));
}
