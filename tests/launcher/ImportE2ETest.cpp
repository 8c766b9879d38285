// An archive from someone else whose settings name a file outside the installation as the video:
// imported through the launcher's button, then flown with the video key pressed. The file stays
// as it was and the recording lands in the installation's video folder.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "AtomicWrite.h"
#include "KillAtEachStep.h"
#include "LockWaitNotice.h"
#include "Avi.h"
#include "DemoInstallation.h"
#include "Dialogs.h"
#include "Ergebnisdatei.h"
#include "Flugwegdatei.h"
#include "MeldungForm.h"
#include "MenuForm.h"
#include "NumberFormat.h"
#include "Messages.h"
#include "Paths.h"
#include "Process.h"
#include "Resultfile.h"
#include "SetupFile.h"
#include "Sprachtexte.h"

namespace fs = std::filesystem;

namespace {

QApplication& app() {
  static int argc = 1;
  static char name[] = "test_launcher_import_e2e";
  static char* argv[] = {name, nullptr};
  static QApplication* a = new QApplication(argc, argv);
  return *a;
}

std::string lies(const fs::path& p) {
  std::string b;
  kx::files::readFile(p, b);
  return b;
}

// Line `n` (from 1) of CR LF text replaced by `text`.
std::string mitZeile(std::string b, int n, const std::string& text) {
  size_t a = 0;
  for (int i = 1; i < n; ++i) a = b.find("\r\n", a) + 2;
  return b.replace(a, b.find("\r\n", a) - a, text);
}

// A demo installation of the test's own, and the launcher on it with its messages collected, every
// question answered yes, the file dialog answering `archiv` and process starts only recorded.
class ImportE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    app();
    fs::remove_all(tmp);
    const std::string demo = std::string(KX_BUILD_DIR) + "/bin/kestrix_demo '" + root.string() + "' >/dev/null";
    ASSERT_EQ(std::system(demo.c_str()), 0) << demo;
    std::ofstream(root / "Daten" / "Menu" / "gelesen.txt") << "README wurde gelesen.\r\n";
    kx::files::setInstallationRoot(root);
    kx::files::clearPathCache();
    TMeldungForm::setDauerMs(0);
    kx::forms::setMessageHandler([this](const QString& t) { gezeigt.push_back(t.toStdString()); });
    kx::forms::setQuestionHandler([](const QString&) { return true; });
    kx::forms::setFileDialogHandler(
        [this](const kx::forms::FileDialogRequest&) { return QString::fromStdString(archiv.string()); });
    kx::system::setProcessStarter(&prozesse);
  }
  void TearDown() override {
    kx::system::setProcessStarter(nullptr);
    kx::forms::setMessageHandler({});
    kx::forms::setQuestionHandler({});
    kx::forms::setFileDialogHandler({});
    kx::files::setInstallationRoot({});
    fs::remove_all(tmp);
  }
  // The launcher started afresh and its import button pressed, `vorher` done between the two: what
  // it said and started then.
  void importiere(const std::function<void()>& vorher = {}) {
    TMenuForm form;
    form.FormCreate();
    if (vorher) vorher();
    gezeigt.clear();
    prozesse.requests.clear();
    form.findChild<QPushButton*>("ImportResultsButton2")->click();
  }

  const fs::path tmp = fs::temp_directory_path() / ("kx_import_e2e_" + std::to_string(::getpid()));
  const fs::path root = tmp / "inst";
  const fs::path einstellungen = root / "Daten" / "KSXInfo.txt", allgemein = root / "Daten" / "Allgemeines";
  const fs::path flugzeugdaten =
      root / "Daten" / "AC-Daten" / kx::demo::kGliderType / (std::string(kx::demo::kGliderType) + "ACData.txt");
  fs::path archiv;
  std::vector<std::string> gezeigt;
  kx::system::FakeProcessStarter prozesse;
};

TEST_F(ImportE2E, AnImportedVideoPathNeverReachesAFileOutsideTheVideoFolder) {
  const fs::path draussen = tmp / "home";
  fs::create_directories(draussen);
  const fs::path notizen = draussen / "notizen.txt";
  std::ofstream(notizen, std::ios::binary) << "my notes\n";

  // The crafted archive: the demo's files, the settings naming the notes as the video.
  SetupType fremd;
  ASSERT_TRUE(LeseSetupDatei(fremd, einstellungen));
  fremd.Videopfad = notizen.string();
  ASSERT_TRUE(SchreibeSetupDatei(fremd, tmp / "fremd.txt"));
  kx::resultfile::Inhalt inhalt{fremd.Flugzeugtyp, lies(tmp / "fremd.txt"), lies(allgemein / "results.txt"),
                                lies(flugzeugdaten)};
  archiv = draussen / "fremd.KX41";
  ASSERT_TRUE(kx::files::writeFileAtomic(archiv, kx::resultfile::Baue(inhalt)));

  // The pilot imports it on the flight-planning page; imported, the launcher restarts itself.
  importiere();
  ASSERT_EQ(gezeigt.size(), 1u);
  EXPECT_EQ(prozesse.requests.size(), 1u) << gezeigt[0];
  SetupType importiert;
  ASSERT_TRUE(LeseSetupDatei(importiert, einstellungen));
  EXPECT_EQ(kx::files::trim(importiert.Videopfad), "");

  // Then flies: Space starts, J records a while, Esc and Enter end the run.
  std::ofstream(root / "EXE" / "Auswahl") << "#!/bin/sh\nexit 0\n";
  fs::permissions(root / "EXE" / "Auswahl", fs::perms::owner_all);
  const std::string flug = "cd '" + (root / "EXE").string() + "' && KESTRIX_ROOT='" + root.string() +
                           "' SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy "
                           "KESTRIX_KEY_SCRIPT='57@4000-4500,36@5000-5100,1@6500-7000,28@7500-8000' "
                           "timeout 120 '" KX_EXE_DIR "/Kestrix_Soft' >/dev/null 2>&1";
  const int status = std::system(flug.c_str());
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);

  EXPECT_EQ(lies(notizen), "my notes\n");
  int dateien = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(draussen)) ++dateien;
  EXPECT_EQ(dateien, 2);
  EXPECT_TRUE(kx::kit::isRecordedAvi(root / "Daten" / "Videos" / "KSX4.avi"));
}

// An import on an installation with a journal at the import's journal name that it cannot finish as
// its own (damaged, naming a file outside or a temporary it never makes): each is set aside beside
// it byte for byte and the archive is imported.
TEST_F(ImportE2E, AForeignImportJournalIsSetAsideAndTheArchiveImported) {
  const fs::path journal = root / "Daten" / kx::resultfile::kImportJournal, aside = journal.string() + ".damaged";
  const std::string vorher = lies(einstellungen);
  SetupType setup;
  ASSERT_TRUE(LeseSetupDatei(setup, einstellungen));
  ASSERT_NE(setup.Windstaerke, 7);
  setup.Windstaerke = 7;
  ASSERT_TRUE(SchreibeSetupDatei(setup, tmp / "setup.txt"));
  kx::resultfile::Inhalt inhalt{setup.Flugzeugtyp, lies(tmp / "setup.txt"), lies(allgemein / "results.txt"),
                                lies(flugzeugdaten)};
  archiv = tmp / "flug.KX41";
  ASSERT_TRUE(kx::files::writeFileAtomic(archiv, kx::resultfile::Baue(inhalt)));

  for (const std::string fremd : {"kestrix file gr", "kestrix file group\ncommitted\n/tmp/KSXInfo.txt.newAbC123\t/tmp/KSXInfo.txt\n",
                                  "kestrix file group\ncommitted\nKSXInfo.txt.tmpAbC123\tKSXInfo.txt\n"}) {
    SCOPED_TRACE(fremd);
    ASSERT_TRUE(kx::files::writeFileAtomic(einstellungen, vorher));
    // Put there once the launcher has started, so that the import's own writer meets it.
    importiere([&] { ASSERT_TRUE(kx::files::writeFileAtomic(journal, fremd)); });
    // Imported: the launcher restarts itself.
    EXPECT_EQ(prozesse.requests.size(), 1u) << (gezeigt.empty() ? "" : gezeigt[0]);
    SetupType importiert;
    ASSERT_TRUE(LeseSetupDatei(importiert, einstellungen));
    EXPECT_EQ(importiert.Windstaerke, 7);
    EXPECT_FALSE(fs::exists(fs::symlink_status(journal)));
    EXPECT_EQ(lies(aside), fremd);
    fs::remove(aside);
  }
}

// Archives the import refuses: settings the launcher's reader refuses or the simulator could not
// fly here, aircraft data the simulator cannot read, results the result reader refuses, and broken
// archives. The import through the launcher's button, in German and in English, refuses each with
// one message in that language naming the archive's block and line, the value and what is allowed
// there, and that nothing was imported; the settings, the results, the aircraft data and the
// launcher stay as they were.
TEST_F(ImportE2E, EveryRefusalNamesBlockLineValueAndWhatIsAllowedInTheLaunchersLanguage) {
  const fs::path ergebnisse = allgemein / "results.txt";
  const std::string vorherEinstellungen = lies(einstellungen), vorherErgebnisse = lies(ergebnisse),
                    vorherFlugzeugdaten = lies(flugzeugdaten);
  SetupType demoSetup;
  ASSERT_TRUE(LeseSetupDatei(demoSetup, einstellungen));
  // The line of a setting behind the competitor block.
  const int nach = demoSetup.AnzahlKonkurrenten;

  const std::string einst = "Block Einstellungen (KSXInfo.txt), Zeile ", settings = "Settings block (KSXInfo.txt), line ";
  const std::string acDe = "Block Flugzeugdaten (Kestrel15ACData.txt), Zeile ",
                    acEn = "Aircraft data block (Kestrel15ACData.txt), line ";
  const std::string ergDe = "Block Flugergebnisse (results.txt), Zeile ", ergEn = "Flight results block (results.txt), line ";
  struct Fall {
    const char* was;
    std::vector<std::string> deutsch, englisch;  // parts of the message
    std::function<void(SetupType&)> aendere = {};
    std::function<void(std::string&)> roh = {};  // changes the settings bytes as written
    std::function<std::string(const std::string&)> daten = {};  // the aircraft block from the installed file
    std::string ergebnisse = "";  // the results block, when not the installed file
    std::function<void(std::string&)> archiv = {};  // changes the archive's bytes
  };
  const auto z = [](int n) { return std::to_string(n) + ": "; };
  const Fall faelle[] = {
      {"a landscape not installed",
       {einst + z(5) + "Landschaft ist \"Nowhere\"; erlaubt: eine hier installierte Landschaft", "Bitte installieren Sie"},
       {settings + z(5) + "Landscape is \"Nowhere\"; allowed: a landscape installed here", "Please install"},
       [](SetupType& s) { s.Landschaftsname = "Nowhere"; }},
      {"a landscape outside its folder",
       {einst + z(5) + "Landschaft ist \"/etc\"; erlaubt: ein einfacher Ordnername"},
       {settings + z(5) + "Landscape is \"/etc\"; allowed: a plain folder name"},
       [](SetupType& s) { s.Landschaftsname = "/etc"; }},
      {"a glider type outside its folder",
       {einst + z(6) + "Flugzeugtyp ist \"../x\"; erlaubt: ein einfacher Ordnername"},
       {settings + z(6) + "Plane type is \"../x\"; allowed: a plain folder name"},
       [](SetupType& s) { s.Flugzeugtyp = "../x"; }},
      {"an airfield the landscape lacks",
       {einst + z(19) + "Startflugplatz ist 999; erlaubt: 0 bis "}, {settings + z(19) + "Start airfield is 999; allowed: 0 to "},
       [](SetupType& s) { s.EigenerFlugplatz = 999; }},
      // The launcher's writer trims what its reader would: the byte goes in behind it.
      {"a landscape name behind a control byte",
       {einst + z(5) + "Landschaft ist \"\x01" "Hochwald\"; erlaubt: ein einfacher Ordnername"},
       {settings + z(5) + "Landscape is \"\x01" "Hochwald\"; allowed: a plain folder name"}, {},
       [](std::string& b) { b.insert(b.find("Hochwald"), "\x01"); }},
      // The launcher reads the name before the "!", the simulator the line's first 20 characters.
      {"a landscape name followed by \"!x\"",
       {einst + z(5) + "Landschaft ist \"Hochwald!x\"; erlaubt: eine hier installierte Landschaft"},
       {settings + z(5) + "Landscape is \"Hochwald!x\"; allowed: a landscape installed here"}, {},
       [](std::string& b) { b.insert(b.find("Hochwald") + 8, "!x"); }},
      // Named as the simulator reads it, in single precision.
      {"a wind of 2147483647", {einst + z(8) + "Windst\u00e4rke ist 2147483648; erlaubt: 0 bis 50"},
       {settings + z(8) + "Wind speed is 2147483648; allowed: 0 to 50"}, [](SetupType& s) { s.Windstaerke = INT32_MAX; }},
      {"a start time of -2^31",
       {einst + z(11) + "Startzeit (s nach Mitternacht) ist -2147483648; erlaubt: 0 bis 86400"},
       {settings + z(11) + "Departure time (s after midnight) is -2147483648; allowed: 0 to 86400"},
       [](SetupType& s) { s.Startzeit = INT32_MIN; }},
      {"a wind that is no number", {einst + z(8) + "Windst\u00e4rke ist \"stark\"; erlaubt: eine Zahl"},
       {settings + z(8) + "Wind speed is \"stark\"; allowed: a number"}, {},
       [](std::string& b) { b = mitZeile(b, 8, "     stark !"); }},
      {"units 5", {einst + z(44 + nach) + "Einheiten ist 5; erlaubt: 1 bis 2"},
       {settings + z(44 + nach) + "Units is 5; allowed: 1 to 2"}, [](SetupType& s) { s.Einheiten = 5; }},
      {"settings that end after line 40",
       {"Block Einstellungen (KSXInfo.txt): Sprache fehlt: der Block endet vorher"},
       {"Settings block (KSXInfo.txt): Language is missing: the block ends before it"}, {},
       [nach](std::string& b) {
         size_t e = 0;
         for (int i = 0; i < 40 + nach; ++i) e = b.find("\r\n", e) + 2;
         b.resize(e);
       }},
      // Every line after line 33 would be a competitor line: the count alone is named.
      {"a competitor count of 2^31-1",
       {einst + z(33) + "Anzahl der computergesteuerten Mitflieger ist 2147483647; erlaubt: 0 bis 20"},
       {settings + z(33) + "Number of computer controlled competitors is 2147483647; allowed: 0 to 20"}, {},
       [](std::string& b) { b = mitZeile(b, 33, "2147483647 !"); }},
      {"a competitor skill of 0",
       {einst + z(35) + "Mitflieger Nr 2, Geschicklichkeit ist 0; erlaubt: 1 bis 10"},
       {settings + z(35) + "Competitor Nr 2, Skill is 0; allowed: 1 to 10"},
       [](SetupType& s) {
         s.AnzahlKonkurrenten = 2;
         s.KonkurrentName[0] = "Anna";
         s.KonkurrentName[1] = "Bert";
         s.KonkurrentDefinition[0] = s.KonkurrentDefinition[1] = 3;
         s.KonkurrentGeschick[0] = 5;
         s.KonkurrentGeschick[1] = 0;
       }},
      {"a competitor definition the installation lacks",
       {einst + z(34) + "Mitflieger Nr 1, Flugzeugtyp ist 19; erlaubt: 0 bis 18"},
       {settings + z(34) + "Competitor Nr 1, Plane type is 19; allowed: 0 to 18"},
       [](SetupType& s) {
         s.AnzahlKonkurrenten = 1;
         s.KonkurrentName[0] = "Anna";
         s.KonkurrentDefinition[0] = 19;
         s.KonkurrentGeschick[0] = 5;
       }},
      {"a turn point at 0N 0E",
       {einst + z(25) + "Wendepunkt 1 der Aufgabe ist 0.00000\u00B0N, 0.00000\u00B0E; erlaubt: ein Punkt im befliegbaren Bereich"},
       {settings + z(25) + "turn point 1 of the task is 0.00000\u00B0N, 0.00000\u00B0E; allowed: a point inside the flyable area"},
       [](SetupType& s) {
         s.Startszenario = 3;
         s.Wendepunkt1Breite = s.Wendepunkt1Laenge = 0;
       }},
      {"aircraft data cut to a third", {acDe, "der Block endet vorher"}, {acEn, "the block ends before it"}, {}, {},
       [](const std::string& d) { return d.substr(0, d.size() / 3); }},
      {"an aspect ratio of 0", {acDe + z(85)}, {acEn + z(85)}, {}, {},
       [](const std::string& d) { return mitZeile(d, 85, "0   Aspect ratio"); }},
      {"a wing area of 1e-30", {acDe + z(86)}, {acEn + z(86)}, {}, {},
       [](const std::string& d) { return mitZeile(d, 86, "1e-30"); }},
      {"a cockpit file that is not installed",
       {acDe + z(124) + "die Cockpitdatei ist \"Fremd.txt\"; erlaubt: eine Datei, die im Ordner "},
       {acEn + z(124) + "the cockpit file is \"Fremd.txt\"; allowed: a file installed in the folder "}, {}, {},
       [](const std::string& d) { return mitZeile(d, 124, "Fremd.txt"); }},
      {"an engine for a glider whose cockpit has none",
       {acDe + z(128) + "der Motorwert ist 1; erlaubt: 0 (kein Motor)"},
       {acEn + z(128) + "the engine value is 1; allowed: 0 (no engine)"},
       {}, {}, [](const std::string& d) { return mitZeile(d, 128, "1"); }},
      {"results with task type 9", {ergDe + z(7) + "Aufgabentyp ist 9; erlaubt: 1 bis 5"},
       {ergEn + z(7) + "task type is 9; allowed: 1 to 5"}, {}, {}, {}, mitZeile(vorherErgebnisse, 7, "9")},
      {"results with a distance that is no number", {ergDe + z(22) + "Strecke ist \"viel\"; erlaubt: eine Zahl"},
       {ergEn + z(22) + "distance is \"viel\"; allowed: a number"}, {}, {}, {}, mitZeile(vorherErgebnisse, 22, "viel km")},
      // Figures beyond any flight, and values their lines cannot mean.
      {"an elapsed time of 3e38 s", {ergDe + z(21), "3e+38; erlaubt: 0 bis 359999"},
       {ergEn + z(21), "3e+38; allowed: 0 to 359999"}, {}, {}, {}, mitZeile(vorherErgebnisse, 21, "3e38  s")},
      {"3e38 points", {ergDe + z(24), "3e+38; erlaubt: 0 bis 999999"}, {ergEn + z(24), "3e+38; allowed: 0 to 999999"},
       {}, {}, {}, mitZeile(vorherErgebnisse, 24, "3e38  Punkte")},
      {"a whole polar of -4.9",
       {acDe + z(7) + "ein Widerstandsbeiwert mit laufendem Motor (negativ) ist -4.9; erlaubt: -1 bis -0.001"},
       {acEn + z(7) + "a drag coefficient with the engine running (negative) is -4.9; allowed: -1 to -0.001"}, {}, {},
       [](const std::string& d) { return mitZeile(d, 7, "-1.0\t-4.9"); }},
      {"an engine value of -1", {acDe + z(128) + "der Motorwert ist -1; erlaubt: 0 bis 5000"},
       {acEn + z(128) + "the engine value is -1; allowed: 0 to 5000"}, {}, {},
       [](const std::string& d) { return mitZeile(d, 128, "-1"); }},
      {"a load-factor limit of -1", {acDe + z(113) + "die Grenze des Lastvielfachen ist -1; erlaubt: 0 bis 20"},
       {acEn + z(113) + "the load-factor limit is -1; allowed: 0 to 20"}, {}, {},
       [](const std::string& d) { return mitZeile(d, 113, "-1"); }},
      // Read in single precision, as the simulator reads it.
      {"a wind direction of 2^31-1", {einst + z(9) + "Windrichtung ist 2147483648; erlaubt: 0 bis 360"},
       {settings + z(9) + "Wind direction is 2147483648; allowed: 0 to 360"},
       [](SetupType& s) { s.Windrichtung = INT32_MAX; }},
      {"start scenario 99", {einst + z(18) + "Szenario ist 99; erlaubt: 0 bis 11"},
       {settings + z(18) + "Scenario is 99; allowed: 0 to 11"}, [](SetupType& s) { s.Startszenario = 99; }},
      {"a changed byte",
       {"Manipuliertes KSX-PC-4.1-Resultfile! (2)", "Pr\u00fcfwert: der gespeicherte Pr\u00fcfwert ist "},
       {"Manipulated KSX-PC-4.1 resultfile! (2)", "Check value: the stored check value is "}, {}, {}, {}, "",
       [](std::string& a) { a[a.size() / 2] ^= 1; }},
      {"an archive cut short",
       {"Manipuliertes KSX-PC-4.1-Resultfile! (1)", "Block Flugzeugdaten (Kestrel15ACData.txt): die Datei endet vorher"},
       {"Manipulated KSX-PC-4.1 resultfile! (1)", "Aircraft data block (Kestrel15ACData.txt): the file ends before it"}, {},
       {}, {}, "", [](std::string& a) { a.resize(a.size() - 10); }},
      {"another file", {"Ung\u00fcltiges KSX-PC-4.1-Resultfile!", "Kopf des Archivs: der Anfang ist \"##KSX-PC 4.0 Resultfile\""},
       {"Invalid KSX-PC-4.1 resultfile!", "Archive header: the beginning is \"##KSX-PC 4.0 Resultfile\""}, {}, {}, {}, "",
       [](std::string& a) { a[11] = '0'; }},
  };
  const std::string nichtsDe = "Es wurde nichts importiert", nichtsEn = "Nothing was imported";
  {
    TMenuForm form;
    form.FormCreate();
    for (const Fall& f : faelle) {
      SCOPED_TRACE(f.was);
      SetupType fremd = demoSetup;
      if (f.aendere) f.aendere(fremd);
      ASSERT_TRUE(SchreibeSetupDatei(fremd, tmp / "fremd.txt"));
      archiv = tmp / (std::string("fremd") + std::to_string(&f - faelle) + ".KX41");
      const std::string daten = f.daten ? f.daten(vorherFlugzeugdaten) : vorherFlugzeugdaten;
      std::string einstellungenFremd = lies(tmp / "fremd.txt");
      if (f.roh) f.roh(einstellungenFremd);
      std::string bytes = kx::resultfile::Baue(
          {demoSetup.Flugzeugtyp, einstellungenFremd, f.ergebnisse.empty() ? vorherErgebnisse : f.ergebnisse, daten});
      if (f.archiv) f.archiv(bytes);
      ASSERT_TRUE(kx::files::writeFileAtomic(archiv, bytes));
      for (int sprache : {1, 2}) {
        SCOPED_TRACE(sprache);
        form.findChild<QRadioButton*>(sprache == 1 ? "SpracheRadioButton1" : "SpracheRadioButton2")->click();
        gezeigt.clear();
        form.findChild<QPushButton*>("ImportResultsButton2")->click();
        ASSERT_EQ(gezeigt.size(), 1u);
        const std::string& m = gezeigt[0];
        EXPECT_NE(m.find(archiv.string()), std::string::npos) << m;
        for (const std::string& teil : sprache == 1 ? f.deutsch : f.englisch) EXPECT_NE(m.find(teil), std::string::npos) << m;
        EXPECT_NE(m.find(sprache == 1 ? nichtsDe : nichtsEn), std::string::npos) << m;
        // One language throughout, and no name of a variable.
        const std::vector<std::string> fremdeWorte =
            sprache == 1 ? std::vector<std::string>{" is ", "allowed", "Nothing", "Invalid", "the "}
                         : std::vector<std::string>{" ist ", "erlaubt", "nichts", "Zeile"};
        for (const std::string& fremdesWort : fremdeWorte) {
          EXPECT_EQ(m.find(fremdesWort), std::string::npos) << fremdesWort << "\n" << m;
        }
        for (const char* variable : {"Konkurrent", "Windstaerke", "Aufloesung", "["}) {
          EXPECT_EQ(m.find(variable), std::string::npos) << variable << "\n" << m;
        }
        EXPECT_EQ(lies(einstellungen), vorherEinstellungen);
        EXPECT_EQ(lies(ergebnisse), vorherErgebnisse);
        EXPECT_EQ(lies(flugzeugdaten), vorherFlugzeugdaten);
        EXPECT_TRUE(prozesse.requests.empty());
        EXPECT_FALSE(form.beendet());
      }
    }
  }
}

// Archives at the edges of the ranges the simulator takes (a small heavy glider in a wind of
// 50.0000001 m/s, 50 as the simulator reads it, from midnight, a large light one in the strongest
// thermals and gusts, the aircraft data with CR line ends only) are imported through the launcher's
// button and flown: the run ends normally and leaves a track and results the project's own readers
// take, so every value stayed finite.
TEST_F(ImportE2E, ArchivesAtTheEdgesOfTheRangesAreImportedAndFlown) {
  std::ofstream(root / "EXE" / "Auswahl") << "#!/bin/sh\nexit 0\n";
  fs::permissions(root / "EXE" / "Auswahl", fs::perms::owner_all);
  const std::string flugzeugdatenVorher = lies(flugzeugdaten);
  SetupType demoSetup;
  ASSERT_TRUE(LeseSetupDatei(demoSetup, einstellungen));
  const std::string ergebnisse = lies(allgemein / "results.txt");

  struct Fall {
    const char* was;
    std::function<void(SetupType&)> wetter;
    std::string daten;
    std::function<std::string(const std::string&)> roh = {};  // changes the settings bytes as written
  };
  std::string nurCR = mitZeile(mitZeile(mitZeile(mitZeile(mitZeile(flugzeugdatenVorher, 85, "60"), 86, "5"), 88, "5000"),
                                        39, "3"),
                               40, "-20\t-3");
  nurCR.erase(std::remove(nurCR.begin(), nurCR.end(), '\n'), nurCR.end());
  const Fall faelle[] = {
      {"small and heavy, a wind of 50.0000001 m/s from midnight", [](SetupType& s) { s.Startzeit = 0; }, nurCR,
       [](const std::string& b) { return mitZeile(b, 8, "50.0000001 !Windstaerke"); }},
      {"large and light, strongest thermals and gusts, a day's end start",
       [](SetupType& s) {
         s.Thermikstaerke = 20;
         s.Boeenstaerke = 50;
         s.Startzeit = 86400;
       },
       mitZeile(mitZeile(mitZeile(flugzeugdatenVorher, 85, "3"), 86, "50"), 88, "50")},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    SetupType fremd = demoSetup;
    f.wetter(fremd);
    ASSERT_TRUE(SchreibeSetupDatei(fremd, tmp / "fremd.txt"));
    archiv = tmp / "fremd.KX41";
    const std::string einstellungenFremd = f.roh ? f.roh(lies(tmp / "fremd.txt")) : lies(tmp / "fremd.txt");
    ASSERT_TRUE(kx::files::writeFileAtomic(
        archiv, kx::resultfile::Baue({demoSetup.Flugzeugtyp, einstellungenFremd, ergebnisse, f.daten})));

    importiere();
    ASSERT_EQ(gezeigt.size(), 1u);
    EXPECT_EQ(prozesse.requests.size(), 1u) << gezeigt[0];
    ASSERT_EQ(lies(flugzeugdaten), f.daten);

    // Space starts the launch once the start-up has levelled the wings; Esc and Enter end the run
    // a few seconds later.
    fs::remove(allgemein / "flightpath.trs");
    const std::string flug = "cd '" + (root / "EXE").string() + "' && KESTRIX_ROOT='" + root.string() +
                             "' SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy "
                             "KESTRIX_KEY_SCRIPT='57@3000-3500,1@12000-12500,28@13000-13500' "
                             "timeout 120 '" KX_EXE_DIR "/Kestrix_Soft' >/dev/null 2>&1";
    const int status = std::system(flug.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    kx::flightfiles::Flugwegdatei track;
    const auto t = kx::flightfiles::readTrackFile(allgemein / "flightpath.trs", track);
    EXPECT_TRUE(t.ok()) << t.error;
    EXPECT_FALSE(track.Punkte.empty());
    kx::flightfiles::Ergebnisdatei ergebnis;
    const auto r = kx::flightfiles::readResultFile(allgemein / "results.txt", ergebnis);
    EXPECT_TRUE(r.ok()) << r.error;
  }
}

// The archive the tests below import: the demo's files with the wind strength 7.
std::string windSieben(const fs::path& tmp, const fs::path& einstellungen, const fs::path& allgemein,
                       const fs::path& flugzeugdaten) {
  SetupType setup;
  EXPECT_TRUE(LeseSetupDatei(setup, einstellungen));
  EXPECT_NE(setup.Windstaerke, 7);
  setup.Windstaerke = 7;
  EXPECT_TRUE(SchreibeSetupDatei(setup, tmp / "setup.txt"));
  kx::resultfile::Inhalt inhalt{setup.Flugzeugtyp, lies(tmp / "setup.txt"), lies(allgemein / "results.txt"),
                                lies(flugzeugdaten)};
  const fs::path archiv = tmp / "wind7.KX41";
  EXPECT_TRUE(kx::files::writeFileAtomic(archiv, kx::resultfile::Baue(inhalt)));
  return archiv.string();
}

// An import pressed while a run ends and another Kestrix program writes in the data folder, with a
// link to /dev/zero at the name of the lock file earlier versions used: the launcher's notice says
// it waits for another Kestrix program while its window takes events, then the run and the import
// take turns and both are written. Where it gives up waiting, it says why, naming the folder, in
// the user's language.
TEST_F(ImportE2E, AnImportWaitsVisiblyForAnotherProgramAndTakesTurnsWithARunsEnd) {
  const fs::path daten = root / "Daten";
  archiv = windSieben(tmp, einstellungen, allgemein, flugzeugdaten);
  fs::create_symlink("/dev/zero", daten / "filegroups.lock");
  std::ofstream(root / "EXE" / "Auswahl") << "#!/bin/sh\nexit 0\n";
  fs::permissions(root / "EXE" / "Auswahl", fs::perms::owner_all);
  fs::remove(allgemein / "flightpath.trs");

  // A run that ends (its window closed) while the other program holds its lock on the data folder.
  const fs::path fehler = tmp / "simulator.stderr";
  std::fflush(nullptr);
  const pid_t simulator = ::fork();
  if (simulator == 0) {
    const int err = ::open(fehler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(err, 2);
    if (::chdir((root / "EXE").c_str()) != 0) ::_exit(127);
    ::setenv("KESTRIX_ROOT", root.c_str(), 1);
    ::setenv("KESTRIX_STARTUP_TIMING", "1", 1);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("ALSOFT_DRIVERS", "null", 1);
    ::setenv("KESTRIX_KEY_SCRIPT", "57@500-900", 1);
    ::execl(KX_EXE_DIR "/Kestrix_Soft", KX_EXE_DIR "/Kestrix_Soft", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  const auto warteBis = [&](const std::string& text) {
    const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (lies(fehler).find(text) == std::string::npos && std::chrono::steady_clock::now() < ende) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return lies(fehler).find(text) != std::string::npos;
  };
  ASSERT_TRUE(warteBis("first frame after")) << lies(fehler);
  int anderer = -1;
  std::string hinweis;
  bool sichtbar = false;
  importiere([&] {
    anderer = ::open(daten.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(::flock(anderer, LOCK_EX), 0);
    ::kill(simulator, SIGTERM);
    EXPECT_TRUE(warteBis("waits for another Kestrix program that writes in the folder " + daten.string())) << lies(fehler);
    // While the import waits, a timer of the launcher's own event loop sees the notice and lets
    // the other program end, which has set this machine's video file meanwhile.
    QTimer::singleShot(100, [&] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() != "LockWaitNotice") continue;
        sichtbar = w->isVisible();
        hinweis = w->findChild<QLabel*>("Text")->text().toStdString();
      }
      SetupType s;
      EXPECT_TRUE(LeseSetupDatei(s, einstellungen));
      s.Videopfad = "Flug.avi";
      std::ofstream(einstellungen, std::ios::binary | std::ios::trunc) << SetupDateiBytes(s);
      ::close(anderer);
    });
  });
  EXPECT_TRUE(sichtbar);
  EXPECT_EQ(hinweis, "Waiting for another Kestrix program..");
  ASSERT_EQ(prozesse.requests.size(), 1u) << (gezeigt.empty() ? "" : gezeigt[0]);
  SetupType importiert;
  ASSERT_TRUE(LeseSetupDatei(importiert, einstellungen));
  EXPECT_EQ(importiert.Windstaerke, 7);
  EXPECT_EQ(kx::files::trim(importiert.Videopfad), "Flug.avi");
  int status = 0;
  ASSERT_EQ(::waitpid(simulator, &status, 0), simulator);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << lies(fehler);
  EXPECT_EQ(lies(fehler).find("not written"), std::string::npos) << lies(fehler);
  EXPECT_FALSE(lies(allgemein / "flightpath.trs").empty());
  EXPECT_FALSE(fs::exists(daten / kx::resultfile::kImportJournal));
  EXPECT_FALSE(fs::exists(daten / "flightfiles.pending"));

  // Given up: in English, and in German with the settings in German.
  for (const int32_t sprache : {2, 1}) {
    SCOPED_TRACE(sprache);
    SetupType s;
    ASSERT_TRUE(LeseSetupDatei(s, einstellungen));
    s.Sprache = sprache;
    s.Windstaerke = 3;
    ASSERT_TRUE(SchreibeSetupDatei(s, einstellungen));
    const std::string vorher = lies(einstellungen);
    importiere([&] {
      anderer = ::open(daten.c_str(), O_RDONLY | O_DIRECTORY);
      ASSERT_EQ(::flock(anderer, LOCK_EX), 0);
      kx::files::setWriteStepHook([](std::string_view step, const fs::path&) { return step != "wait for lock"; });
    });
    kx::files::setWriteStepHook({});
    ::close(anderer);
    ASSERT_EQ(gezeigt.size(), 1u);
    EXPECT_EQ(gezeigt[0], kx::forms::lockBusyText(sprache, daten).toStdString());
    EXPECT_NE(gezeigt[0].find(sprache == 1 ? "Ein anderes Kestrix-Programm hat 60 s lang in den Ordner\n" + daten.string()
                                           : "Another Kestrix program kept writing in the folder\n" + daten.string()),
              std::string::npos)
        << gezeigt[0];
    EXPECT_TRUE(prozesse.requests.empty());
    EXPECT_EQ(lies(einstellungen), vorher);
  }
}

// An import killed at any step, with the results folder a link the user made to a folder
// elsewhere, then the launcher's start: the three files are all imported or all as they were, and
// no message asks the user to delete the import's journal.
TEST_F(ImportE2E, AnImportKilledThroughALinkedResultsFolderIsWholeAfterTheNextStart) {
  const fs::path woanders = tmp / "results_elsewhere";
  archiv = windSieben(tmp, einstellungen, allgemein, flugzeugdaten);
  fs::rename(allgemein, woanders);
  fs::create_directory_symlink(woanders, allgemein);
  const std::string alt[3] = {lies(einstellungen), lies(woanders / "results.txt"), lies(flugzeugdaten)};
  std::string neu[3];
  {
    kx::resultfile::Inhalt inhalt;
    ASSERT_EQ(kx::resultfile::Zerlege(lies(archiv), inhalt), kx::resultfile::Status::Ok);
    neu[1] = inhalt.Ergebnisse;
    neu[2] = inhalt.Flugzeugdaten;
  }
  int nachDemCommit = 0;
  kxtest::killAtEachStep(
      [&] {
        std::string typ;
        if (!kx::resultfile::Importiere(archiv, "..\\Daten\\", typ).ok()) std::abort();
      },
      [&] {
        gezeigt.clear();
        TMenuForm form;
        form.FormCreate();
      },
      [&](int) {
        const std::string jetzt[3] = {lies(einstellungen), lies(woanders / "results.txt"), lies(flugzeugdaten)};
        SetupType s;
        ASSERT_TRUE(LeseSetupDatei(s, einstellungen));
        const bool importiert = s.Windstaerke == 7;
        if (importiert) ++nachDemCommit;
        EXPECT_EQ(jetzt[0] == alt[0], !importiert);
        EXPECT_EQ(jetzt[1], importiert ? neu[1] : alt[1]);
        EXPECT_EQ(jetzt[2], importiert ? neu[2] : alt[2]);
        for (const std::string& m : gezeigt) EXPECT_EQ(m.find(kx::resultfile::kImportJournal), std::string::npos) << m;
        EXPECT_TRUE(kxtest::leftovers(root).empty()) << kxtest::leftovers(root).front();
        EXPECT_TRUE(kxtest::leftovers(woanders).empty()) << kxtest::leftovers(woanders).front();
        ASSERT_TRUE(kx::files::writeFileAtomic(einstellungen, alt[0]));
        ASSERT_TRUE(kx::files::writeFileAtomic(woanders / "results.txt", alt[1]));
        ASSERT_TRUE(kx::files::writeFileAtomic(flugzeugdaten, alt[2]));
      });
  EXPECT_GT(nachDemCommit, 1);
  EXPECT_TRUE(fs::is_symlink(allgemein));
}

}  // namespace
