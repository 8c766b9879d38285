// An archive from someone else whose settings name a file outside the installation as the video:
// imported through the launcher's button, then flown with the video key pressed. The file stays
// as it was and the recording lands in the installation's video folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QPushButton>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "AtomicWrite.h"
#include "Avi.h"
#include "DemoInstallation.h"
#include "Dialogs.h"
#include "MeldungForm.h"
#include "MenuForm.h"
#include "NumberFormat.h"
#include "Messages.h"
#include "Paths.h"
#include "Process.h"
#include "Resultfile.h"
#include "SetupFile.h"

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

TEST(ImportE2E, AnImportedVideoPathNeverReachesAFileOutsideTheVideoFolder) {
  app();
  const fs::path tmp = fs::temp_directory_path() / ("kx_import_e2e_" + std::to_string(::getpid()));
  const fs::path root = tmp / "inst", draussen = tmp / "home";
  fs::remove_all(tmp);
  fs::create_directories(draussen);
  const std::string demo = std::string(KX_BUILD_DIR) + "/bin/kestrix_demo '" + root.string() + "' >/dev/null";
  ASSERT_EQ(std::system(demo.c_str()), 0) << demo;
  std::ofstream(root / "Daten" / "Menu" / "gelesen.txt") << "README wurde gelesen.\r\n";
  const fs::path notizen = draussen / "notizen.txt";
  std::ofstream(notizen, std::ios::binary) << "my notes\n";

  // The crafted archive: the demo's files, the settings naming the notes as the video.
  SetupType fremd;
  ASSERT_TRUE(LeseSetupDatei(fremd, root / "Daten" / "KSXInfo.txt"));
  fremd.Videopfad = notizen.string();
  ASSERT_TRUE(SchreibeSetupDatei(fremd, tmp / "fremd.txt"));
  kx::resultfile::Inhalt inhalt{fremd.Flugzeugtyp, lies(tmp / "fremd.txt"),
                                lies(root / "Daten" / "Allgemeines" / "results.txt"),
                                lies(root / "Daten" / "AC-Daten" / kx::demo::kGliderType /
                                     (std::string(kx::demo::kGliderType) + "ACData.txt"))};
  ASSERT_TRUE(kx::files::writeFileAtomic(draussen / "fremd.KX41", kx::resultfile::Baue(inhalt)));

  // The pilot imports it on the flight-planning page.
  kx::files::setInstallationRoot(root);
  kx::files::clearPathCache();
  TMeldungForm::setDauerMs(0);
  std::vector<std::string> gezeigt;
  kx::forms::setMessageHandler([&](const QString& t) { gezeigt.push_back(t.toStdString()); });
  kx::forms::setQuestionHandler([](const QString&) { return true; });
  kx::forms::setFileDialogHandler(
      [&](const kx::forms::FileDialogRequest&) { return QString::fromStdString((draussen / "fremd.KX41").string()); });
  kx::system::FakeProcessStarter prozesse;
  kx::system::setProcessStarter(&prozesse);
  {
    TMenuForm form;
    form.FormCreate();
    gezeigt.clear();
    form.findChild<QPushButton*>("ImportResultsButton2")->click();
    // Imported: the launcher restarts itself.
    ASSERT_EQ(gezeigt.size(), 1u);
    EXPECT_EQ(prozesse.requests.size(), 1u) << gezeigt[0];
  }
  kx::system::setProcessStarter(nullptr);
  kx::forms::setMessageHandler({});
  kx::forms::setQuestionHandler({});
  kx::forms::setFileDialogHandler({});
  kx::files::setInstallationRoot({});
  SetupType importiert;
  ASSERT_TRUE(LeseSetupDatei(importiert, root / "Daten" / "KSXInfo.txt"));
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
  fs::remove_all(tmp);
}

}  // namespace
