/*
 * Drives the flight-planning page's export and import buttons on a real TMenuForm inside one
 * shared QApplication. Messages, questions, file dialogs and process starts are replaced by
 * recorders. Each test gets a fresh demo installation under the temporary directory, with its
 * settings file written and the path layer pointed at it. The test then clicks buttons by object
 * name and checks the files on disk, the recorded texts and the restart request. start() must run
 * before klick(), because the button is looked up on the form that start() creates.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "AtomicWrite.h"
#include "DemoAircraft.h"
#include "DemoInstallation.h"
#include "DemoLandscape.h"
#include "DemoLauncher.h"
#include "DemoFlight.h"
#include "DemoModels.h"
#include "Dialogs.h"
#include "MenuForm.h"
#include "MeldungForm.h"
#include "Messages.h"
#include "Paths.h"
#include "Process.h"
#include "Resultfile.h"
#include "SetupFile.h"

namespace fs = std::filesystem;

namespace {

// Qt keeps references to argc and argv for the application's lifetime, so both are static. The
// application is built on the first call and reused by every later test.
QApplication& app() {
  static int argc = 1;
  static char name[] = "test_launcher_kx41_gui";
  static char* argv[] = {name, nullptr};
  static QApplication* a = new QApplication(argc, argv);
  return *a;
}

// Returns whatever readFile left in the buffer; the call's result is not checked.
std::string lies(const fs::path& p) {
  std::string b;
  kx::files::readFile(p, b);
  return b;
}

// The flight-planning page's export and import buttons, with fake dialogs and process starts.
class ResultExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app();
    // The root carries the process id and the test's name, so each test and each parallel run
    // works in its own tree.
    root_ = fs::temp_directory_path() / ("kx_kx41_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    for (const char* d : {"EXE", "Daten/Menu", "Daten/Objekte", "Daten/Anim", "Daten/Allgemeines"})
      fs::create_directories(root_ / d);
    fs::create_directories(root_ / "Daten" / "AC-Daten" / kx::demo::kGliderType);
    std::string error;
    // The && stops at the first writer that fails, and the text it put in error is printed.
    ASSERT_TRUE(kx::demo::writeDemoLauncher(root_, error) && kx::demo::writeDemoAircraft(root_, error) &&
                kx::demo::writeDemoFlight(root_, error) && kx::demo::writeDemoLandscape(root_, error) &&
                kx::demo::writeDemoModels(root_ / "Daten" / "AC-Daten" / kx::demo::kGliderType,
                                          root_ / "Daten" / "Objekte", error))
        << error;
    std::ofstream(root_ / "Daten" / "Menu" / "gelesen.txt") << "README wurde gelesen.\r\n";
    // Only these fields differ from a default SetupType, and the competitors are the built-in
    // ones.
    SetupType s;
    s.Pilotenname = "Erika";
    s.Flugzeugtyp = kx::demo::kGliderType;
    s.Landschaftsname = kx::demo::kLandscapeName;
    s.Aufloesung = 2;
    s.Sprache = 1;
    s.Einheiten = 1;
    s.Grafiktreiber = 2;
    s.Startszenario = 1;
    setBuiltInCompetitors(s);
    ASSERT_TRUE(SchreibeSetupDatei(s, root_ / "Daten" / "KSXInfo.txt"));
    kx::files::setInstallationRoot(root_);
    // The path cache is cleared after the root changes, so paths resolved for an earlier test's
    // tree are not reused.
    kx::files::clearPathCache();
    TMeldungForm::setDauerMs(0);
    // Messages and questions are recorded as text, and every question is answered yes. Each file
    // dialog records its request and returns answer_, which a test sets before the click.
    kx::forms::setMessageHandler([this](const QString& t) { shown_.push_back(t.toStdString()); });
    kx::forms::setQuestionHandler([this](const QString& t) {
      asked_.push_back(t.toStdString());
      return true;
    });
    kx::forms::setFileDialogHandler([this](const kx::forms::FileDialogRequest& r) {
      requests_.push_back(r);
      return answer_;
    });
    // From here on, process starts go to fake_, which records them instead of running anything.
    kx::system::setProcessStarter(&fake_);
  }
  void TearDown() override {
    // The form is destroyed first. Then every hook is set back to its default and the tree is
    // removed, so the next test starts from nothing.
    form_.reset();
    kx::system::setProcessStarter(nullptr);
    kx::forms::setMessageHandler({});
    kx::forms::setQuestionHandler({});
    kx::forms::setFileDialogHandler({});
    kx::files::setInstallationRoot({});
    fs::remove_all(root_);
  }
  TMenuForm& start() {
    form_ = std::make_unique<TMenuForm>();
    form_->FormCreate();
    // Messages shown while the form starts are dropped, so shown_ holds only what the clicks
    // cause.
    shown_.clear();
    return *form_;
  }
  // findChild returns null for an unknown name, so the name must be a button on the current form.
  void klick(const char* name) { form_->findChild<QPushButton*>(name)->click(); }

  fs::path root_;
  std::vector<std::string> shown_, asked_;
  std::vector<kx::forms::FileDialogRequest> requests_;
  // The path the fake file dialog returns; it stays empty until a test sets it.
  QString answer_;
  kx::system::FakeProcessStarter fake_;
  std::unique_ptr<TMenuForm> form_;
};

TEST_F(ResultExportTest, ExportWritesTheFileAndImportRestoresItAndRestartsOnce) {
  start();
  const fs::path settings = root_ / "Daten" / "KSXInfo.txt";
  const fs::path results = root_ / "Daten" / "Allgemeines" / "results.txt";
  const std::string vorherSettings = lies(settings), vorherResults = lies(results);
  // The answer has no extension, so the export must add .KX41, as the exists check below shows.
  answer_ = QString::fromStdString((root_ / "flug").string());
  klick("ExportResultsButton2");
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].kind, kx::forms::FileDialogRequest::Kind::Save);
  EXPECT_EQ(requests_[0].filter, "KSX-PC 4.1 Resultfiles (*.KX41)");
  EXPECT_TRUE(shown_.empty()) << shown_.front();
  ASSERT_TRUE(fs::exists(root_ / "flug.KX41"));
  // An export must not restart the launcher.
  EXPECT_TRUE(fake_.requests.empty());

  // Both files are changed first, so the import has something to restore.
  kx::files::writeFileAtomic(settings, "verändert\r\n");
  kx::files::writeFileAtomic(results, "verändert\r\n");
  answer_ = QString::fromStdString((root_ / "flug.KX41").string());
  klick("ImportResultsButton2");
  // The import asks exactly one question, whose text begins with the warning, and the handler's
  // yes lets it continue.
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_EQ(asked_[0].rfind("Achtung! Das Einlesen", 0), 0u);
  EXPECT_EQ(lies(settings), vorherSettings);
  EXPECT_EQ(lies(results), vorherResults);
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0].rfind("Menü-Einstellungen, Flugergebnisse und Flugzeugdaten wurden importiert.", 0), 0u);
  // A successful import starts EXE/Menu once, without arguments, and ends the current form.
  ASSERT_EQ(fake_.requests.size(), 1u);
  EXPECT_EQ(fake_.requests[0].program, root_ / "EXE" / "Menu");
  EXPECT_TRUE(fake_.requests[0].arguments.empty());
  EXPECT_TRUE(form_->beendet());

  // The restarted launcher reads the imported files.
  start();
  EXPECT_EQ(form_->Setup.Flugzeugtyp, kx::demo::kGliderType);
  EXPECT_EQ(form_->Setup.Pilotenname, "Erika");
}

TEST_F(ResultExportTest, NoFlightYetAndADamagedFileAreReported) {
  start();
  // Without results.txt the export names that file and creates no archive.
  fs::remove(root_ / "Daten" / "Allgemeines" / "results.txt");
  answer_ = QString::fromStdString((root_ / "x.KX41").string());
  klick("ExportResultsButton2");
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_NE(shown_[0].find("results.txt"), std::string::npos);
  EXPECT_FALSE(fs::exists(root_ / "x.KX41"));

  kx::resultfile::Inhalt i{"Kestrel15", "a", "b", "c"};
  std::string b = kx::resultfile::Baue(i);
  // One bit flipped in a built archive must be reported as manipulated and must not restart the
  // launcher.
  b[40] ^= 1;
  kx::files::writeFileAtomic(root_ / "y.KX41", b);
  answer_ = QString::fromStdString((root_ / "y.KX41").string());
  klick("ImportResultsButton2");
  EXPECT_EQ(shown_.back().rfind("Manipuliertes KSX-PC-4.1-Resultfile!", 0), 0u);
  EXPECT_TRUE(fake_.requests.empty());

  // A type that is not installed: the type is named and nothing is replaced.
  const std::string settings = lies(root_ / "Daten" / "KSXInfo.txt");
  // Merlin18 has no folder in this installation.
  kx::files::writeFileAtomic(root_ / "z.KX41", kx::resultfile::Baue({"Merlin18", "neu", "neu", "neu"}));
  answer_ = QString::fromStdString((root_ / "z.KX41").string());
  klick("ImportResultsButton2");
  EXPECT_NE(shown_.back().find("Merlin18"), std::string::npos);
  EXPECT_EQ(lies(root_ / "Daten" / "KSXInfo.txt"), settings);
  EXPECT_TRUE(fake_.requests.empty());
  EXPECT_FALSE(form_->beendet());
}

}  // namespace
