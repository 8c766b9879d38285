// A task planned in Cairnset on the generated demo, read back by the settings module, the
// simulator's settings reader and airfield table, and the launcher's last-task reader.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <unistd.h>

#include "AndererSchreiber.h"
#include "CairnsetU.h"
#include "DemoInstallation.h"
#include "DemoLandscape.h"
#include "DemoLauncher.h"
#include "DemoPlanner.h"
#include "DemoSettings.h"
#include "Hinweisfenster.h"
#include "Kalibrierung.h"
#include "Kumpelinfo.h"
#include "Listen.h"
#include "MenuDateien.h"
#include "Messages.h"
#include "Dialogs.h"
#include "NumberFormat.h"
#include "Paths.h"
#include "PlanerFenster.h"
#include "PlanerTexte.h"
#include "Process.h"
#include "Resultfile.h"
#include "AtomicWrite.h"
#include "Aufgabendateien.h"
#include "SetupFile.h"
#include "Variablen.h"
#include "Win_Verwaltung_Einstellungen.h"

namespace fs = std::filesystem;

namespace {

QApplication& app() {
  static int argc = 1;
  static char name[] = "test_planner_e2e";
  static char* argv[] = {name, nullptr};
  static QApplication* a = new QApplication(argc, argv);
  return *a;
}

struct Reihe {
  int szenario;
  std::vector<const char*> punkte;  // list entries clicked for point 1, 2, 3
  int eigener, ziel;                // airfield numbers expected (-1: not checked)
};

class CairnsetE2ETest : public ::testing::TestWithParam<Reihe> {
 protected:
  void SetUp() override {
    app();
    root_ = fs::temp_directory_path() / ("kx_cairnset_e2e_" + std::to_string(::getpid()) + "_" +
                                         std::to_string(GetParam().szenario));
    fs::remove_all(root_);
    for (const char* d : {"EXE", "Daten/Menu", "Daten/Objekte"}) fs::create_directories(root_ / d);
    std::string error;
    ASSERT_TRUE(kx::demo::writeDemoSettings(root_, error) && kx::demo::writeDemoLandscape(root_, error) &&
                kx::demo::writeDemoLauncher(root_, error) && kx::demo::writeDemoPlanner(root_, error))
        << error;
    kx::files::setInstallationRoot(root_);
    kx::files::clearPathCache();
    SetupType s;
    LeseSetupDatei(s, root_ / "Daten" / "KSXInfo.txt");
    s.Startszenario = GetParam().szenario;
    s.Sprache = 2;
    s.StartlinieLaenge = 9.4;  // the start line the air start takes
    s.StartlinieBreite = 51.8;
    ASSERT_TRUE(SchreibeSetupDatei(s, root_ / "Daten" / "KSXInfo.txt"));
    kx::forms::setMessageHandler([this](const QString& t) { meldungen_ << t; });
    cairnset::setPopupHandler([](const QString&, const QString&) {});
    cairnset::setStartmethodeHandler([](const cairnset::StartmethodeTexte&) { return 1; });
    kx::system::setProcessStarter(&starter_);
  }
  void TearDown() override {
    kx::forms::setMessageHandler({});
    cairnset::setPopupHandler({});
    cairnset::setStartmethodeHandler({});
    kx::system::setProcessStarter(nullptr);
    kx::files::setInstallationRoot({});
    fs::remove_all(root_);
  }
  // Runs the planner's entry function; `schritte` drive the window once its loop runs.
  int starte(const std::function<void(cairnset::TCairnsetForm&)>& schritte) {
    return kxtest::fahrePlaner(schritte);
  }
  static QPoint pixel(const char* name) {
    for (int i = 0; i < cairnset::WPAnzahl; ++i) {
      const auto& e = cairnset::WPListe[static_cast<size_t>(i)];
      if (e.Name == name) return {cairnset::LaengeNachPixelX(e.Laenge), cairnset::BreiteNachPixelY(e.Breite)};
    }
    ADD_FAILURE() << name;
    return {};
  }
  // Clears the task and places the row's two airfields, as the user clicks them.
  void planeZielflug(cairnset::TCairnsetForm& f) {
    f.ClearWPsBtn->click();
    QToolButton* knoepfe[2] = {f.WP1Btn, f.WP2Btn};
    for (size_t i = 0; i < 2; ++i) {
      f.RastenRadioButton3->setChecked(true);
      const QPoint p = pixel(GetParam().punkte[i]);
      QTest::mouseClick(f.Image1, Qt::LeftButton, {}, QPoint(f.ViewVonKarte(p.x()), f.ViewVonKarte(p.y())));
      knoepfe[i]->click();
    }
  }
  fs::path root_;
  QStringList meldungen_;
  kx::system::FakeProcessStarter starter_;
};

}  // namespace

TEST_P(CairnsetE2ETest, PlannedTaskReachesSimulatorAndLauncher) {
  const Reihe& r = GetParam();
  std::vector<QPoint> gesetzt;
  QString name1;
  const int status = starte([&](cairnset::TCairnsetForm& f) {
    f.ClearWPsBtn->click();
    QToolButton* knoepfe[3] = {f.WP1Btn, f.WP2Btn, f.WP3Btn};
    for (size_t i = 0; i < r.punkte.size(); ++i) {
      // Airfields by airfield snapping, turn points without snapping.
      const bool flugplatz = std::string(r.punkte[i]).find("(LP)") != std::string::npos;
      (flugplatz ? f.RastenRadioButton3 : f.RastenRadioButton1)->setChecked(true);
      const QPoint p = pixel(r.punkte[i]);
      QTest::mouseClick(f.Image1, Qt::LeftButton, {}, QPoint(f.ViewVonKarte(p.x()), f.ViewVonKarte(p.y())));
      knoepfe[i]->click();
      gesetzt.push_back(f.Aufgabenpunkte[i]);
    }
    name1 = f.Edit4->text();
    EXPECT_TRUE(f.OKBtn->isEnabled());
    f.OKBtn->click();
  });
  EXPECT_EQ(status, 0);
  ASSERT_EQ(starter_.requests.size(), 1u);
  EXPECT_EQ(starter_.requests[0].program, kx::system::programPath("Menu.EXE"));

  // The settings module.
  SetupType s;
  ASSERT_TRUE(LeseSetupDatei(s, root_ / "Daten" / "KSXInfo.txt"));
  if (r.eigener >= 0) {
    EXPECT_EQ(s.EigenerFlugplatz, r.eigener);
  }
  if (r.ziel >= 0) {
    EXPECT_EQ(s.Zielflugplatz, r.ziel);
  }
  const double laengen[3] = {s.StartlinieLaenge, s.Wendepunkt1Laenge, s.Wendepunkt2Laenge};
  const double breiten[3] = {s.StartlinieBreite, s.Wendepunkt1Breite, s.Wendepunkt2Breite};
  for (size_t i = 0; i < gesetzt.size(); ++i) {
    EXPECT_NEAR(cairnset::LaengeNachPixelX(laengen[i]), gesetzt[i].x(), 1) << i;
    EXPECT_NEAR(cairnset::BreiteNachPixelY(breiten[i]), gesetzt[i].y(), 1) << i;
  }
  if (r.szenario == 8) {
    EXPECT_DOUBLE_EQ(s.StartortLaenge, 9.4);
    EXPECT_DOUBLE_EQ(s.StartortBreite, 51.8);
  }

  // The simulator's settings reader and airfield table.
  LeseEinstellungen();
  EXPECT_EQ(EigenerFlugplatz, s.EigenerFlugplatz);
  EXPECT_EQ(Zielflugplatz, s.Zielflugplatz);
  EXPECT_NEAR(cairnset::LaengeNachPixelX(StartpunktLaenge), gesetzt[0].x(), 1);
  EXPECT_NEAR(cairnset::BreiteNachPixelY(StartpunktBreite), gesetzt[0].y(), 1);
  if (gesetzt.size() > 1) {
    EXPECT_NEAR(cairnset::LaengeNachPixelX(Wendepunkt1Laenge), gesetzt[1].x(), 1);
    EXPECT_NEAR(cairnset::BreiteNachPixelY(Wendepunkt1Breite), gesetzt[1].y(), 1);
  }
  std::string fehler;
  ASSERT_TRUE(LeseKumpelInfo(root_ / "Daten" / "Objekte" / "Kumpelinfo.txt", fehler)) << fehler;
  ASSERT_TRUE(LeseAirportInfo(root_ / "Daten" / "Landschaften" / kx::demo::kLandscapeName / "Airportinfo.txt", 0,
                              fehler))
      << fehler;
  if (r.eigener >= 0) {
    // The demo's winch airfield and its aerotow airfield: the start set there chooses the launch.
    const char* namen[2] = {"Waldwiese", "Eulenheide"};
    EXPECT_EQ(Flugplaetze[r.eigener].Flugplatzname, namen[r.eigener]);
    EXPECT_EQ(Flugplaetze[r.eigener].Startart, r.eigener + 1);
  }
  if (r.ziel == 1) {
    EXPECT_EQ(Flugplaetze[r.ziel].Flugplatzname, "Eulenheide");
  }

  // The launcher's last task, in km and converted once to nm.
  Meldungsliste m;
  const auto km = LeseLetzteAufgabe("..\\Daten\\Menu\\", r.szenario, 1, 2, m);
  EXPECT_TRUE(m.empty());
  EXPECT_EQ(QString::fromStdString(km[0]).section(':', 0, 0), name1);
  if (r.punkte.size() > 1) {
    EXPECT_TRUE(km[3].ends_with(" km")) << km[3];
    const auto nm = LeseLetzteAufgabe("..\\Daten\\Menu\\", r.szenario, 2, 2, m);
    EXPECT_TRUE(nm[3].ends_with(" nm")) << nm[3];
  }

  // Opening the planner again on the scenario shows the task of the last-task file.
  starter_.requests.clear();
  const int wieder = starte([&](cairnset::TCairnsetForm& f) {
    EXPECT_EQ(f.Edit4->text(), name1);
    EXPECT_EQ(f.Aufgabenpunkte[0], gesetzt[0]);
    EXPECT_TRUE(f.StartGesetzt);
    f.CancelBtn->click();
  });
  EXPECT_EQ(wieder, 0);
  EXPECT_EQ(starter_.requests.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Szenarien, CairnsetE2ETest,
                         ::testing::Values(Reihe{1, {"Waldwiese (LP)", "Eulenheide (LP)"}, 0, 1},
                                           Reihe{5, {"Waldwiese (LP)", "Hohe Kuppe (WP)", "Kirche Tannrode (WP)"}, 0, 0},
                                           Reihe{8, {"Burgruine Falkenstein (WP)"}, -1, -1},
                                           Reihe{9, {"Eulenheide (LP)"}, 1, -1}),
                         [](const ::testing::TestParamInfo<Reihe>& i) { return "Szenario" + std::to_string(i.param.szenario); });

// OK with a journal at the planner's own journal name that it cannot finish as its own (damaged,
// or naming a file outside or a temporary it never makes): the journal is set aside beside it byte
// for byte, and the settings and the last task are written as without it.
class CairnsetJournalE2ETest : public CairnsetE2ETest {};

TEST_P(CairnsetJournalE2ETest, OkSetsAForeignTaskJournalAsideAndSavesTheTask) {
  const fs::path daten = root_ / "Daten", journal = daten / cairnset::kAufgabeJournal,
                 aside = daten / (std::string(cairnset::kAufgabeJournal) + ".damaged");
  for (const std::string fremd : {"kestrix file gr", "kestrix file group\ncommitted\n/tmp/KSXInfo.txt.newAbC123\t/tmp/KSXInfo.txt\n",
                                  "kestrix file group\ncommitted\nKSXInfo.txt.tmpAbC123\tKSXInfo.txt\n"}) {
    SCOPED_TRACE(fremd);
    { std::ofstream(journal, std::ios::binary) << fremd; }
    meldungen_.clear();
    starter_.requests.clear();
    const int status = starte([&](cairnset::TCairnsetForm& f) {
      planeZielflug(f);
      f.OKBtn->click();
      // A refused OK keeps the window open.
      if (!f.Beendet) f.CancelBtn->click();
    });
    EXPECT_EQ(status, 0);
    for (const QString& m : meldungen_)
      EXPECT_FALSE(m.startsWith(cairnset::MeldungText(cairnset::Meldung::AufgabeNichtGeschrieben, 2))) << m.toStdString();
    EXPECT_EQ(starter_.requests.size(), 1u);
    SetupType s;
    ASSERT_TRUE(LeseSetupDatei(s, daten / "KSXInfo.txt"));
    EXPECT_EQ(s.EigenerFlugplatz, GetParam().eigener);
    EXPECT_EQ(s.Zielflugplatz, GetParam().ziel);
    EXPECT_FALSE(fs::exists(fs::symlink_status(journal)));
    std::ifstream in(aside, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), fremd);
    fs::remove(aside);
  }
}

INSTANTIATE_TEST_SUITE_P(Zielflug, CairnsetJournalE2ETest,
                         ::testing::Values(Reihe{1, {"Waldwiese (LP)", "Eulenheide (LP)"}, 0, 1}),
                         [](const ::testing::TestParamInfo<Reihe>&) { return std::string("Szenario1"); });

// The launcher's import while the planner is open, then the planner's OK: the settings file is
// read again, so the imported settings stay beside the planned task. Where the import brought a
// task of its own, the user is asked: kept, the file stays as imported and the planner open;
// overwritten, the planned task replaces the imported one and the rest of the import stays.
class CairnsetImportE2ETest : public CairnsetE2ETest {};

TEST_P(CairnsetImportE2ETest, OkAfterAnImportKeepsTheImportedSettings) {
  const fs::path daten = root_ / "Daten", einstellungen = daten / "KSXInfo.txt",
                 letzte = daten / "Menu" / LetzteStreckeName(GetParam().szenario);
  std::string fehler;
  ASSERT_TRUE(kx::demo::generateDemoInstallation(root_, fehler)) << fehler;
  SetupType vorher;
  ASSERT_TRUE(LeseSetupDatei(vorher, einstellungen));
  vorher.Startszenario = GetParam().szenario;
  vorher.Sprache = 2;
  // A task neither the planner nor an archive plans.
  vorher.EigenerFlugplatz = vorher.Zielflugplatz = 1;
  kx::files::clearPathCache();
  const auto lies = [](const fs::path& p) {
    std::string b;
    kx::files::readFile(p, b);
    return b;
  };
  struct Fall {
    const char* was;
    bool aufgabe;                        // the archive brings another task
    std::optional<bool> behalten;        // the answer to the question; none: no question
  } faelle[] = {{"pilot and weather imported", false, std::nullopt},
                {"a task imported, kept", true, true},
                {"a task imported, overwritten", true, false}};
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.was);
    ASSERT_TRUE(SchreibeSetupDatei(vorher, einstellungen));
    fs::remove(letzte);
    SetupType fremd = vorher;
    fremd.Pilotenname = "Imported Pilot";
    fremd.Thermikstaerke = vorher.Thermikstaerke == 9 ? 8 : 9;
    if (fall.aufgabe) {
      fremd.EigenerFlugplatz = 1;
      fremd.Zielflugplatz = 0;
    }
    const fs::path archiv = root_ / "fremd.KX41";
    const kx::resultfile::Inhalt inhalt{vorher.Flugzeugtyp, SetupDateiBytes(fremd),
                                        lies(daten / "Allgemeines" / "results.txt"),
                                        lies(daten / "AC-Daten" / kx::demo::kGliderType /
                                             (std::string(kx::demo::kGliderType) + "ACData.txt"))};
    ASSERT_TRUE(kx::files::writeFileAtomic(archiv, kx::resultfile::Baue(inhalt)));
    QStringList fragen;
    kx::forms::setQuestionHandler([&](const QString& t) {
      fragen << t;
      return fall.behalten.value_or(true);
    });
    meldungen_.clear();
    std::string importiert;
    bool offen = false;
    const int status = starte([&](cairnset::TCairnsetForm& f) {
      planeZielflug(f);
      // The launcher imports meanwhile.
      std::string typ;
      const kx::resultfile::Ergebnis e = kx::resultfile::Importiere(archiv, f.Ini.Datenpfad, typ);
      EXPECT_TRUE(e.ok()) << e.meldung;
      importiert = lies(einstellungen);
      f.OKBtn->click();
      offen = !f.Beendet;
      if (offen) f.CancelBtn->click();
    });
    kx::forms::setQuestionHandler({});
    EXPECT_EQ(status, 0);
    for (const QString& m : meldungen_)
      EXPECT_FALSE(m.startsWith(cairnset::MeldungText(cairnset::Meldung::AufgabeNichtGeschrieben, 2))) << m.toStdString();
    ASSERT_EQ(fragen.size(), fall.behalten.has_value() ? 1 : 0);
    if (!fragen.isEmpty()) {
      EXPECT_TRUE(fragen[0].contains(QString::fromStdString(einstellungen.string())));
    }
    if (fall.behalten.value_or(false)) {
      EXPECT_TRUE(offen);
      EXPECT_EQ(lies(einstellungen), importiert);
      EXPECT_FALSE(fs::exists(letzte));
      continue;
    }
    EXPECT_FALSE(offen);
    SetupType s;
    ASSERT_TRUE(LeseSetupDatei(s, einstellungen));
    EXPECT_EQ(kx::files::trim(s.Pilotenname), "Imported Pilot");
    EXPECT_EQ(s.Thermikstaerke, fremd.Thermikstaerke);
    EXPECT_EQ(s.EigenerFlugplatz, GetParam().eigener);
    EXPECT_EQ(s.Zielflugplatz, GetParam().ziel);
    EXPECT_TRUE(fs::exists(letzte));
  }
}

INSTANTIATE_TEST_SUITE_P(Zielflug, CairnsetImportE2ETest,
                         ::testing::Values(Reihe{1, {"Waldwiese (LP)", "Eulenheide (LP)"}, 0, 1}),
                         [](const ::testing::TestParamInfo<Reihe>&) { return std::string("Szenario1"); });

// OK while another Kestrix program writes in the data folder (holds its lock): the planner's window
// stays alive and a notice says that it waits for another Kestrix program, and the task is saved
// once the other lets go. Where it gives up, nothing is written, the planner stays open and its
// message, in German with the settings in German, names the folder the other program kept.
class CairnsetLockE2ETest : public CairnsetE2ETest {};

TEST_P(CairnsetLockE2ETest, OkWaitsVisiblyForAnotherProgramAndSaysWhyItGaveUp) {
  const fs::path daten = root_ / "Daten", einstellungen = daten / "KSXInfo.txt";
  bool offen = true;
  const auto planeUndOK = [&](cairnset::TCairnsetForm& f, const std::function<void(const std::function<void()>&)>& so) {
    planeZielflug(f);
    so([&] { f.OKBtn->click(); });
    offen = !f.Beendet;
    if (offen) f.CancelBtn->click();
  };
  kxtest::WarteHinweis hinweis;
  EXPECT_EQ(starte([&](cairnset::TCairnsetForm& f) {
              planeUndOK(f, [&](const std::function<void()>& ok) { kxtest::wartetAufAnderen(daten, hinweis, ok); });
            }),
            0);
  EXPECT_TRUE(hinweis.sichtbar);
  EXPECT_EQ(hinweis.text.toStdString(), "Waiting for another Kestrix program..");
  EXPECT_FALSE(offen);
  const auto nichtGeschrieben = [&](int sprache) {
    return meldungen_.filter(QString::fromStdString(cairnset::MeldungText(cairnset::Meldung::AufgabeNichtGeschrieben, sprache)));
  };
  EXPECT_TRUE(nichtGeschrieben(2).isEmpty()) << nichtGeschrieben(2).join("\n").toStdString();
  EXPECT_EQ(starter_.requests.size(), 1u);
  SetupType s;
  ASSERT_TRUE(LeseSetupDatei(s, einstellungen));
  EXPECT_EQ(s.EigenerFlugplatz, GetParam().eigener);
  EXPECT_EQ(s.Zielflugplatz, GetParam().ziel);

  // Given up, with the settings in German.
  s.Sprache = 1;
  s.EigenerFlugplatz = s.Zielflugplatz = 1;
  ASSERT_TRUE(SchreibeSetupDatei(s, einstellungen));
  std::string vorher, nachher;
  ASSERT_TRUE(kx::files::readFile(einstellungen, vorher));
  EXPECT_EQ(starte([&](cairnset::TCairnsetForm& f) {
              planeUndOK(f, [&](const std::function<void()>& ok) { kxtest::gibtAnderemNach(daten, ok); });
            }),
            0);
  EXPECT_TRUE(offen);
  ASSERT_EQ(nichtGeschrieben(1).size(), 1);
  EXPECT_EQ(nichtGeschrieben(1)[0].toStdString(), std::string(cairnset::MeldungText(cairnset::Meldung::AufgabeNichtGeschrieben, 1)) +
                                             "\nEin anderes Kestrix-Programm hat 60 s lang in den Ordner\n" + daten.string() +
                                             "\ngeschrieben; es wurde nichts geschrieben.\nBitte beenden Sie die anderen "
                                             "Kestrix-Programme und versuchen Sie es noch einmal.");
  ASSERT_TRUE(kx::files::readFile(einstellungen, nachher));
  EXPECT_EQ(nachher, vorher);
}

INSTANTIATE_TEST_SUITE_P(Zielflug, CairnsetLockE2ETest,
                         ::testing::Values(Reihe{1, {"Waldwiese (LP)", "Eulenheide (LP)"}, 0, 1}),
                         [](const ::testing::TestParamInfo<Reihe>&) { return std::string("Szenario1"); });
