// The task the launcher shows at the start is the task the simulator flies and scores, on the
// paths a pilot takes on the demo: a scenario chosen in the launcher, the README's aerotow set-up
// in the planner, the planner's OK with points left unplaced. The launcher's and the planner's
// windows run in this process; the simulator runs as a program and writes the result file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "AtomicWrite.h"
#include "Aufgabendateien.h"
#include "CairnsetU.h"
#include "Dialogs.h"
#include "Ergebnisdatei.h"
#include "Flugplatzdatei.h"
#include "Hinweisfenster.h"
#include "Kalibrierung.h"
#include "Listen.h"
#include "MeldungForm.h"
#include "NumberFormat.h"
#include "MenuForm.h"
#include "Messages.h"
#include "Paths.h"
#include "PlanerFenster.h"
#include "Process.h"
#include "SetupFile.h"

namespace fs = std::filesystem;

namespace {

QApplication& app() {
  static int argc = 1;
  static char name[] = "test_launcher_aufgabe_e2e";
  static char* argv[] = {name, nullptr};
  static QApplication* a = new QApplication(argc, argv);
  return *a;
}

// "51°53.123N, 9°24.000E" (code page 1252 or UTF-8) to degrees.
bool grad(const std::string& text, double& breite, double& laenge) {
  int gb = 0, gl = 0;
  double mb = 0, ml = 0;
  std::string t;
  for (char c : text) t += (c == ',' || (c & 0x80)) ? ' ' : c;
  if (std::sscanf(t.c_str(), "%d %lfN %d %lfE", &gb, &mb, &gl, &ml) != 4) return false;
  breite = gb + mb / 60;
  laenge = gl + ml / 60;
  return true;
}

struct Gezeigt {
  std::string name[3];
  double breite[3] = {}, laenge[3] = {};
  double km = -1;
};

class AufgabeE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    app();
    root_ = fs::temp_directory_path() / ("kx_aufgabe_e2e_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    kx::files::setInstallationRoot(root_);
    TMeldungForm::setDauerMs(0);
    kx::forms::setMessageHandler([this](const QString& t) { meldungen_.push_back(t.toStdString()); });
    cairnset::setPopupHandler([](const QString&, const QString&) {});
    cairnset::setStartmethodeHandler([](const cairnset::StartmethodeTexte&) { return 1; });
    kx::system::setProcessStarter(&prozesse_);
  }
  void TearDown() override {
    kx::system::setProcessStarter(nullptr);
    kx::forms::setMessageHandler({});
    kx::forms::setFileDialogHandler({});
    cairnset::setPopupHandler({});
    cairnset::setStartmethodeHandler({});
    kx::files::setInstallationRoot({});
    fs::remove_all(root_);
  }
  // A fresh demo installation as `./run` (task 4) or `kestrix_demo ROOT TASK` writes it.
  void demo(int aufgabe) {
    fs::remove_all(root_);
    const std::string befehl = std::string(KX_BUILD_DIR) + "/bin/kestrix_demo '" + root_.string() + "' " +
                               std::to_string(aufgabe) + " >/dev/null";
    ASSERT_EQ(std::system(befehl.c_str()), 0) << befehl;
    std::ofstream(root_ / "Daten" / "Menu" / "gelesen.txt") << "README wurde gelesen.\r\n";
    std::ofstream(root_ / "EXE" / "Auswahl") << "#!/bin/sh\nexit 0\n";
    fs::permissions(root_ / "EXE" / "Auswahl", fs::perms::owner_all);
    kx::files::clearPathCache();
  }
  // The launcher as the pilot opens it; `schritte` act on its window.
  void launcher(const std::function<void(TMenuForm&)>& schritte) {
    prozesse_.requests.clear();
    TMenuForm form;
    form.FormCreate();
    schritte(form);
  }
  static Gezeigt gezeigt(TMenuForm& f) {
    Gezeigt g;
    for (size_t i = 0; i < 3; ++i) {
      const std::string t = f.LastWPLabels[i]->text().toStdString();
      const size_t doppelpunkt = t.find(": ");
      if (doppelpunkt == std::string::npos) continue;
      g.name[i] = t.substr(0, doppelpunkt);
      EXPECT_TRUE(grad(t.substr(doppelpunkt + 2), g.breite[i], g.laenge[i])) << t;
    }
    const std::string d = f.LastWPLabels[3]->text().toStdString();
    if (const size_t gleich = d.find("= "); gleich != std::string::npos) g.km = std::atof(d.c_str() + gleich + 2);
    return g;
  }
  // Chooses scenario `n` in the list as a click does.
  static void waehle(TMenuForm& f, int n) { f.SzenarioListBox->setCurrentRow(n - 1); }
  // The start button: the settings are written and the simulator asked for.
  void starte(TMenuForm& f) {
    f.StartBitBtn->click();
    ASSERT_EQ(prozesse_.requests.size(), 1u) << (meldungen_.empty() ? "" : meldungen_.back());
  }
  // The planner's window, driven by `schritte` once its loop runs.
  int planer(const std::function<void(cairnset::TCairnsetForm&)>& schritte) {
    return kxtest::fahrePlaner(schritte);
  }
  // Marks a list entry on the map (airfields with airfield snapping) and presses a point button.
  static void setze(cairnset::TCairnsetForm& f, const char* eintrag, QToolButton* knopf) {
    const bool flugplatz = std::string(eintrag).find("(LP)") != std::string::npos;
    (flugplatz ? f.RastenRadioButton3 : f.RastenRadioButton1)->setChecked(true);
    for (int i = 0; i < cairnset::WPAnzahl; ++i) {
      const auto& e = cairnset::WPListe[static_cast<size_t>(i)];
      if (e.Name != eintrag) continue;
      const QPoint p(cairnset::LaengeNachPixelX(e.Laenge), cairnset::BreiteNachPixelY(e.Breite));
      QTest::mouseClick(f.Image1, Qt::LeftButton, {}, QPoint(f.ViewVonKarte(p.x()), f.ViewVonKarte(p.y())));
      knopf->click();
      return;
    }
    ADD_FAILURE() << eintrag;
  }
  // Runs the simulator on the settings as written: Esc and Enter end the run, which writes the
  // result file.
  int fliege(std::string* fehler = nullptr) {
    fs::remove(root_ / "Daten" / "Allgemeines" / "results.txt");
    const std::string flug = "cd '" + (root_ / "EXE").string() + "' && KESTRIX_ROOT='" + root_.string() +
                             "' SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy "
                             "KESTRIX_KEY_SCRIPT='1@3000-3500,28@4000-4500' timeout 120 '" KX_EXE_DIR
                             "/Kestrix_Soft' >/dev/null 2>'" +
                             (root_ / "stderr.txt").string() + "'";
    const int status = std::system(flug.c_str());
    if (fehler) kx::files::readFile(root_ / "stderr.txt", *fehler);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // The result file's task against what the launcher showed: task type, start and goal airfield,
  // turn points to a few metres, length to the display's rounding plus the runway's offset. The
// planner names a list point with its kind ("Hohe Kuppe (WP)").
  void ergebnisWieGezeigt(const Gezeigt& g, int32_t typ) {
    ASSERT_EQ(fliege(), 0);
    kx::flightfiles::Ergebnisdatei e;
    const auto r = kx::flightfiles::readResultFile(root_ / "Daten" / "Allgemeines" / "results.txt", e);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(e.Aufgabentyp, typ);
    EXPECT_EQ(kx::files::trim(e.Startflugplatz), g.name[0]);
    // The start shown is where the simulator starts the task (runway point 1 of the runway flown).
    EXPECT_NEAR(e.Startpunkt.Breite, g.breite[0], 2e-4);
    EXPECT_NEAR(e.Startpunkt.Laenge, g.laenge[0], 2e-4);
    if (typ == 2) {
      EXPECT_EQ(kx::files::trim(e.Zielflugplatz), g.name[1]);
    }
    const kx::flightfiles::Position* wende[2] = {&e.Wendepunkt1, &e.Wendepunkt2};
    for (int i = 0; i < typ - 2; ++i) {
      EXPECT_NEAR(wende[i]->Breite, g.breite[i + 1], 2e-4) << i;
      EXPECT_NEAR(wende[i]->Laenge, g.laenge[i + 1], 2e-4) << i;
    }
    // The length shown, to its 0.1 km, is the length scored.
    EXPECT_NEAR(e.Aufgabenlaenge, g.km, 0.1);
  }

  fs::path root_;
  std::vector<std::string> meldungen_;
  kx::system::FakeProcessStarter prozesse_;
};

}  // namespace

// The demo's triangle; the pilot chooses the goal flight in the launcher and starts. Then a
// scenario without a planned task, and a settings file whose task leaves the landscape.
TEST_F(AufgabeE2E, AScenarioChosenInTheLauncherFliesTheTaskItShows) {
  demo(4);
  Gezeigt g;
  launcher([&](TMenuForm& f) {
    waehle(f, 1);
    g = gezeigt(f);
    starte(f);
  });
  EXPECT_EQ(g.name[0], "Waldwiese");
  EXPECT_EQ(g.name[1], "Eulenheide");
  EXPECT_NEAR(g.km, 16.3, 0.05);
  ergebnisWieGezeigt(g, 2);

  // No last task for the triangle and none in the settings: the launcher says so, and starts
  // nothing.
  fs::remove(root_ / "Daten" / "Menu" / "LastWP5.ini");
  launcher([&](TMenuForm& f) {
    waehle(f, 5);
    EXPECT_EQ(f.LastWPLabels[0]->text(), "No task planned for this scenario yet:");
    meldungen_.clear();
    f.StartBitBtn->click();
    EXPECT_TRUE(prozesse_.requests.empty());
    ASSERT_EQ(meldungen_.size(), 1u);
    EXPECT_EQ(meldungen_[0], "No task planned for this scenario yet:\nplan it with the planner first");
  });

  // The same settings edited by hand to the triangle: its turn point 2 at 0 deg is refused.
  SetupType s;
  ASSERT_TRUE(LeseSetupDatei(s, root_ / "Daten" / "KSXInfo.txt"));
  s.Startszenario = 5;
  ASSERT_TRUE(SchreibeSetupDatei(s, root_ / "Daten" / "KSXInfo.txt"));
  std::string fehler;
  EXPECT_NE(fliege(&fehler), 0);
  EXPECT_NE(fehler.find("KSXInfo.txt:27: turn point 2 of the task (0.00000\u00B0N, 0.00000\u00B0E) lies outside"),
            std::string::npos)
      << fehler;
}

// The README's aerotow set-up: the triangle planned from Eulenheide; the status line names the
// point still missing while OK cannot be pressed.
TEST_F(AufgabeE2E, TheReadmesAerotowSetUpFliesTheTaskTheLauncherShows) {
  demo(4);
  launcher([&](TMenuForm& f) { f.findChild<QPushButton*>("CairnsetBitBtn")->click(); });
  EXPECT_EQ(planer([&](cairnset::TCairnsetForm& f) {
              f.ClearWPsBtn->click();
              setze(f, "Eulenheide (LP)", f.WP1Btn);
              EXPECT_FALSE(f.OKBtn->isEnabled());
              EXPECT_EQ(f.Panel1->text(), "Still to place: turn point 1");
              setze(f, "Hohe Kuppe (WP)", f.WP2Btn);
              EXPECT_EQ(f.Panel1->text(), "Still to place: turn point 2");
              setze(f, "Kirche Tannrode (WP)", f.WP3Btn);
              EXPECT_TRUE(f.OKBtn->isEnabled());
              f.OKBtn->click();
            }),
            0);
  Gezeigt g;
  launcher([&](TMenuForm& f) {
    g = gezeigt(f);
    starte(f);
  });
  EXPECT_EQ(g.name[0], "Eulenheide");
  EXPECT_EQ(g.name[1], "Hohe Kuppe (WP)");
  EXPECT_EQ(g.name[2], "Kirche Tannrode (WP)");
  ergebnisWieGezeigt(g, 4);
}

// The free flight's OK leaves the turn points unplaced: they are written as no points, and the
// triangle chosen afterwards in the launcher flies its own last task, the one shown.
TEST_F(AufgabeE2E, ThePlannersOkWithPointsUnplacedWritesNoneAndTheLauncherShowsWhatIsFlown) {
  demo(4);
  launcher([&](TMenuForm& f) {
    waehle(f, 9);
    f.findChild<QPushButton*>("CairnsetBitBtn")->click();
  });
  EXPECT_EQ(planer([&](cairnset::TCairnsetForm& f) {
              f.ClearWPsBtn->click();
              setze(f, "Eulenheide (LP)", f.WP1Btn);
              EXPECT_TRUE(f.OKBtn->isEnabled());
              f.OKBtn->click();
            }),
            0);
  SetupType s;
  ASSERT_TRUE(LeseSetupDatei(s, root_ / "Daten" / "KSXInfo.txt"));
  EXPECT_EQ(s.Wendepunkt1Laenge, 0);
  EXPECT_EQ(s.Wendepunkt1Breite, 0);
  EXPECT_EQ(s.Wendepunkt2Laenge, 0);
  EXPECT_EQ(s.Wendepunkt2Breite, 0);
  Gezeigt g;
  launcher([&](TMenuForm& f) {
    EXPECT_TRUE(f.LastWPLabels[0]->text().startsWith("Eulenheide: "));
    EXPECT_TRUE(f.LastWPLabels[1]->text().isEmpty());
    waehle(f, 5);
    g = gezeigt(f);
    starte(f);
  });
  EXPECT_EQ(g.name[0], "Waldwiese");
  EXPECT_EQ(g.name[1], "Hohe Kuppe");
  EXPECT_EQ(g.name[2], "Kirche Tannrode");
  ergebnisWieGezeigt(g, 4);
}

// The goal flight with the demo's triangle file loaded: its goal, a turn point, is no airfield, so
// the load is refused as placing it by hand is and the task planned before stays; a goal flight
// file between the two airfields is taken and flown as shown. Then the last task as a planner
// that took such a file wrote it: the launcher names the goal the settings fly, not the file's.
TEST_F(AufgabeE2E, ALoadedWaypointFileFliesWhatTheLauncherShows) {
  demo(4);
  const fs::path menu = root_ / "Daten" / "Menu";
  fs::path datei;
  kx::forms::setFileDialogHandler(
      [&](const kx::forms::FileDialogRequest&) { return QString::fromStdString(datei.string()); });
  launcher([&](TMenuForm& f) {
    waehle(f, 1);
    f.findChild<QPushButton*>("CairnsetBitBtn")->click();
  });
  EXPECT_EQ(planer([&](cairnset::TCairnsetForm& f) {
              const auto punkte = f.Aufgabenpunkte;
              datei = menu / "Dreieck.WPS";
              const size_t vorher = meldungen_.size();
              f.LoadWPsBtn->click();
              ASSERT_EQ(meldungen_.size(), vorher + 1);
              EXPECT_EQ(meldungen_.back().rfind("The goal of the file is not on an airfield: ", 0), 0u) << meldungen_.back();
              EXPECT_NE(meldungen_.back().find("The task planned before stays."), std::string::npos) << meldungen_.back();
              EXPECT_EQ(f.Aufgabenpunkte, punkte);
              EXPECT_EQ(f.Edit5->text().toStdString(), "Eulenheide");
              EXPECT_EQ(f.Setup.Zielflugplatz, 1);
              // Back the other way: from the aerotow airfield to the winch airfield.
              WPSDatei w;
              std::string fehler;
              ASSERT_TRUE(LeseWPSDatei(menu / "Dreieck.WPS", w, fehler)) << fehler;
              w.Name = {"Eulenheide (LP)", "Waldwiese (LP)", "n/a"};
              for (size_t p = 0; p < 2; ++p) {
                for (int i = 0; i < cairnset::WPAnzahl; ++i) {
                  const auto& e = cairnset::WPListe[static_cast<size_t>(i)];
                  if (e.Name != w.Name[p]) continue;
                  w.Laenge[p] = e.Laenge;
                  w.Breite[p] = e.Breite;
                }
              }
              datei = menu / "Rueckweg.WPS";
              ASSERT_TRUE(SchreibeWPSDatei(datei, w, fehler)) << fehler;
              f.LoadWPsBtn->click();
              EXPECT_EQ(f.Edit4->text().toStdString(), "Eulenheide");
              EXPECT_EQ(f.Edit5->text().toStdString(), "Waldwiese");
              f.OKBtn->click();
            }),
            0);
  Gezeigt g;
  launcher([&](TMenuForm& f) {
    g = gezeigt(f);
    starte(f);
  });
  EXPECT_EQ(g.name[0], "Eulenheide");
  EXPECT_EQ(g.name[1], "Waldwiese");
  ergebnisWieGezeigt(g, 2);

  LetzteStrecke s;
  std::string fehler;
  ASSERT_TRUE(LeseLetzteStreckeDatei(menu / "LastWP1.ini", s, fehler)) << fehler;
  WPSDatei w;
  ASSERT_TRUE(LeseWPSDatei(menu / "Dreieck.WPS", w, fehler)) << fehler;
  for (size_t i = 0; i < 3; ++i) {
    s.Name[i] = w.Name[i];
    s.Laenge[i] = w.Laenge[i];
    s.Breite[i] = w.Breite[i];
    s.Position[i] = LetzteStreckePosition(w.Laenge[i], w.Breite[i]);
  }
  s.Entfernung = "8.2";
  ASSERT_TRUE(SchreibeLetzteStreckeDatei(menu / "LastWP1.ini", s, fehler)) << fehler;
  launcher([&](TMenuForm& f) {
    waehle(f, 5);
    waehle(f, 1);
    g = gezeigt(f);
    starte(f);
  });
  EXPECT_EQ(g.name[0], "Waldwiese");
  EXPECT_EQ(g.name[1], "Waldwiese");
  ergebnisWieGezeigt(g, 2);
}

// A goal flight's file the planner saved, loaded in the triangle: it lacks turn point 2, so the
// load is refused naming it, and OK keeps the triangle planned before in the settings and the last
// task, which the launcher shows.
TEST_F(AufgabeE2E, AGoalFlightsFileLoadedInTheTriangleIsRefusedAndTheTriangleStays) {
  demo(4);
  const fs::path menu = root_ / "Daten" / "Menu", datei = menu / "Zielflug.WPS";
  kx::forms::setFileDialogHandler(
      [&](const kx::forms::FileDialogRequest&) { return QString::fromStdString(datei.string()); });
  launcher([&](TMenuForm& f) {
    waehle(f, 1);
    f.findChild<QPushButton*>("CairnsetBitBtn")->click();
  });
  EXPECT_EQ(planer([&](cairnset::TCairnsetForm& f) {
              f.SaveWPsBtn->click();
              f.CancelBtn->click();
            }),
            0);
  WPSDatei w;
  std::string fehler;
  ASSERT_TRUE(LeseWPSDatei(datei, w, fehler)) << fehler;
  ASSERT_EQ(w.Name[2], "n/a");
  std::string wps;
  ASSERT_TRUE(kx::files::readFile(datei, wps));
  SetupType vorher;
  launcher([&](TMenuForm& f) {
    waehle(f, 5);
    vorher = f.Setup;
    f.findChild<QPushButton*>("CairnsetBitBtn")->click();
  });
  EXPECT_EQ(planer([&](cairnset::TCairnsetForm& f) {
              meldungen_.clear();
              f.LoadWPsBtn->click();
              EXPECT_EQ(meldungen_, std::vector<std::string>{"Turn point 2 is missing from the file.\n"
                                                             "The task planned before stays."});
              EXPECT_EQ(f.Edit6->text().toStdString(), "Kirche Tannrode");
              f.OKBtn->click();
            }),
            0);
  std::string jetzt;
  ASSERT_TRUE(kx::files::readFile(datei, jetzt));
  EXPECT_EQ(jetzt, wps);
  LetzteStrecke a;
  ASSERT_TRUE(LeseLetzteStreckeDatei(menu / "LastWP5.ini", a, fehler)) << fehler;
  SetupType s;
  ASSERT_TRUE(LeseSetupDatei(s, root_ / "Daten" / "KSXInfo.txt"));
  // The points as the map's pixels (50 m) hold them: the triangle before.
  const double pixel = 0.001;
  EXPECT_NEAR(s.Wendepunkt1Laenge, vorher.Wendepunkt1Laenge, pixel);
  EXPECT_NEAR(s.Wendepunkt1Breite, vorher.Wendepunkt1Breite, pixel);
  EXPECT_NEAR(s.Wendepunkt2Laenge, vorher.Wendepunkt2Laenge, pixel);
  EXPECT_NEAR(s.Wendepunkt2Breite, vorher.Wendepunkt2Breite, pixel);
  EXPECT_EQ(s.EigenerFlugplatz, vorher.EigenerFlugplatz);
  EXPECT_EQ(a.Name, (std::array<std::string, 3>{"Waldwiese", "Hohe Kuppe", "Kirche Tannrode"}));
  launcher([&](TMenuForm& f) {
    const Gezeigt g = gezeigt(f);
    EXPECT_EQ(g.name[2], "Kirche Tannrode");
    EXPECT_NEAR(g.laenge[2], vorher.Wendepunkt2Laenge, pixel);
    EXPECT_NEAR(g.breite[2], vorher.Wendepunkt2Breite, pixel);
  });
}

// The planner stores a task while the launcher stays open; then the launcher's start after a
// change of its own. The launcher reads the settings again: the planned task is what is written,
// beside the launcher's change. A scenario chosen in the launcher too changes the task both ways:
// the user is asked, and the planned task stays unless the user overwrites it.
TEST_F(AufgabeE2E, TheLaunchersStartKeepsTheTaskThePlannerStoredMeanwhile) {
  struct Fall {
    const char* was;
    bool szenario;                 // the launcher chooses the goal flight as well
    std::optional<bool> behalten;  // the answer to the question; none: no question
  } faelle[] = {{"the weather changed in the launcher", false, std::nullopt},
                {"a scenario chosen, the planned task kept", true, true},
                {"a scenario chosen, the planned task overwritten", true, false}};
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.was);
    demo(4);
    SetupType vorher;
    ASSERT_TRUE(LeseSetupDatei(vorher, root_ / "Daten" / "KSXInfo.txt"));
    QStringList fragen;
    kx::forms::setQuestionHandler([&](const QString& t) {
      fragen << t;
      return fall.behalten.value_or(true);
    });
    int thermik = 0;
    launcher([&](TMenuForm& f) {
      EXPECT_EQ(planer([&](cairnset::TCairnsetForm& p) {
                  p.ClearWPsBtn->click();
                  setze(p, "Eulenheide (LP)", p.WP1Btn);
                  setze(p, "Hohe Kuppe (WP)", p.WP2Btn);
                  setze(p, "Kirche Tannrode (WP)", p.WP3Btn);
                  p.OKBtn->click();
                }),
                0);
      prozesse_.requests.clear();
      if (fall.szenario) waehle(f, 1);
      auto* regler = f.findChild<QSlider*>("ThermikTrackBar");
      thermik = regler->value() == 9 ? 8 : 9;
      regler->setValue(thermik);
      starte(f);
    });
    kx::forms::setQuestionHandler({});
    ASSERT_EQ(fragen.size(), fall.behalten.has_value() ? 1 : 0);
    SetupType s;
    ASSERT_TRUE(LeseSetupDatei(s, root_ / "Daten" / "KSXInfo.txt"));
    EXPECT_EQ(s.Thermikstaerke, thermik);
    if (fall.behalten.value_or(true)) {
      EXPECT_EQ(s.Startszenario, vorher.Startszenario);
      EXPECT_EQ(s.EigenerFlugplatz, 1);  // Eulenheide
      EXPECT_NE(s.Wendepunkt2Laenge, 0);
    } else {
      EXPECT_EQ(s.Startszenario, 1);
      EXPECT_EQ(s.EigenerFlugplatz, 0);  // Waldwiese, the goal flight's last task
    }
  }
}

// Every task kind of the demo from a ground start and an air start, placed by hand with airfield
// snapping, loaded from a file that has an airfield at its runway's other end (where an older
// point list put it), or the settings' own triangle the launcher falls back on: the planner and
// the launcher show the length the simulator scores, also after the wind is turned in the
// launcher so that the other runway is flown.
TEST_F(AufgabeE2E, TheDistanceShownIsTheLengthScored) {
  enum class Wie { Hand, Datei, Einstellungen };
  struct Fall {
    int szenario;
    Wie wie;
    std::vector<const char*> punkte;  // list entries of points 1 to 3
    int32_t typ;                      // the result file's task type
    int wind = -1;                    // set in the launcher before the start (-1: the demo's)
  } const faelle[] = {
      {5, Wie::Einstellungen, {}, 4},
      {3, Wie::Hand, {"Waldwiese (LP)", "Hohe Kuppe (WP)"}, 3},
      {4, Wie::Datei, {"Eulenheide (LP)", "Burgruine Falkenstein (WP)"}, 3},
      {2, Wie::Hand, {"Eulenheide (LP)", "Waldwiese (LP)"}, 2, 270},
      {6, Wie::Datei, {"Waldwiese (LP)", "Kirche Tannrode (WP)", "Hohe Kuppe (WP)"}, 4, 270},
  };
  demo(4);
  const fs::path menu = root_ / "Daten" / "Menu", datei = menu / "Aufgabe.WPS";
  kx::forms::setFileDialogHandler(
      [&](const kx::forms::FileDialogRequest&) { return QString::fromStdString(datei.string()); });
  for (const Fall& c : faelle) {
    SCOPED_TRACE(c.szenario);
    double planerKm = -1;
    if (c.wie == Wie::Einstellungen) {
      fs::remove(menu / "LastWP5.ini");
    } else {
      std::vector<FlugplatzBlock> plaetze;
      launcher([&](TMenuForm& f) {
        waehle(f, c.szenario);
        plaetze = f.Flugplaetze;
        f.findChild<QPushButton*>("CairnsetBitBtn")->click();
      });
      EXPECT_EQ(planer([&](cairnset::TCairnsetForm& f) {
                  f.ClearWPsBtn->click();
                  QToolButton* knoepfe[3] = {f.WP1Btn, f.WP2Btn, f.WP3Btn};
                  WPSDatei w;
                  w.Name.fill("n/a");
                  for (size_t p = 0; p < c.punkte.size(); ++p) {
                    if (c.wie == Wie::Hand) {
                      setze(f, c.punkte[p], knoepfe[p]);
                      continue;
                    }
                    const std::string name = c.punkte[p];
                    for (int i = 0; i < cairnset::WPAnzahl; ++i) {
                      const auto& e = cairnset::WPListe[static_cast<size_t>(i)];
                      if (e.Name != name) continue;
                      w.Laenge[p] = e.Laenge;
                      w.Breite[p] = e.Breite;
                    }
                    w.Name[p] = name;
                    for (const FlugplatzBlock& b : plaetze) {
                      if (kx::files::trim(b.Name) + " (LP)" != name) continue;
                      w.Laenge[p] = b.Bahnen[1].Punkte[1][0];
                      w.Breite[p] = b.Bahnen[1].Punkte[1][1];
                    }
                  }
                  if (c.wie == Wie::Datei) {
                    std::string fehler;
                    EXPECT_TRUE(SchreibeWPSDatei(datei, w, fehler)) << fehler;
                    f.LoadWPsBtn->click();
                  }
                  planerKm = f.Edit7->text().toDouble();
                  EXPECT_TRUE(f.OKBtn->isEnabled());
                  f.OKBtn->click();
                }),
                0);
    }
    Gezeigt g;
    launcher([&](TMenuForm& f) {
      if (c.wind >= 0) f.findChild<QSlider*>("WindrichtungRegler")->setValue(c.wind);
      g = gezeigt(f);
      starte(f);
    });
    if (c.wie != Wie::Einstellungen && c.wind < 0) {
      EXPECT_DOUBLE_EQ(g.km, planerKm);
    }
    ergebnisWieGezeigt(g, c.typ);
  }
}

// The demo's goal flight in winds that fly the other runway at one airfield or both: the points
// shown beside the distance are the start and the goal it is measured between, where the airfield
// file puts them in that wind; flown in one of the winds, the start is where the simulator starts.
TEST_F(AufgabeE2E, ThePointsShownBesideTheDistanceAreThePointsFlown) {
  demo(4);
  for (int wind : {0, 180, 270}) {
    SCOPED_TRACE(wind);
    Gezeigt g;
    std::vector<FlugplatzBlock> plaetze;
    launcher([&](TMenuForm& f) {
      waehle(f, 1);
      f.findChild<QSlider*>("WindrichtungRegler")->setValue(wind);
      g = gezeigt(f);
      plaetze = f.Flugplaetze;
      if (wind == 180) starte(f);
    });
    ASSERT_EQ(plaetze.size(), 2u);
    EXPECT_EQ(g.name[0], "Waldwiese");
    EXPECT_EQ(g.name[1], "Eulenheide");
    const Ort start = FlugplatzImWind(plaetze[0], static_cast<float>(wind)).Start,
              ziel = FlugplatzImWind(plaetze[1], static_cast<float>(wind)).Ziel;
    // To the labels' thousandth of a minute.
    EXPECT_NEAR(g.laenge[0], start.Laenge, 2e-5);
    EXPECT_NEAR(g.breite[0], start.Breite, 2e-5);
    EXPECT_NEAR(g.laenge[1], ziel.Laenge, 2e-5);
    EXPECT_NEAR(g.breite[1], ziel.Breite, 2e-5);
    EXPECT_NEAR(EbeneEntfernung({g.laenge[0], g.breite[0]}, {g.laenge[1], g.breite[1]}), g.km, 0.06);
    if (wind == 180) ergebnisWieGezeigt(g, 2);
  }
}
