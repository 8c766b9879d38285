/*
 * Tests the window shown after a flight, against a temporary installation whose paths, process
 * starts and messages are redirected. The fixture builds EXE and Daten folders, installs a Menu
 * program stub, sends starts to a fake that records each request and returns a chosen result, and
 * collects shown messages. The tests check which program each button starts, with which arguments
 * and working folder, whether the window closes, and that the language comes from the settings
 * file.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "AuswahlForm.h"
#include "Messages.h"
#include "Paths.h"
#include "Process.h"
#include "SetupFile.h"

namespace fs = std::filesystem;

namespace {

// One QApplication for the whole process, never deleted; argc and argv are static because
// QApplication keeps referring to them.
QApplication& app() {
  static int argc = 1;
  static char name[] = "test_auswahl_gui";
  static char* argv[] = {name, nullptr};
  static QApplication* a = new QApplication(argc, argv);
  return *a;
}

class AuswahlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app();
    // The process id keeps the folders of test processes running side by side apart.
    root_ = fs::temp_directory_path() / ("kx_auswahl_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "EXE");
    fs::create_directories(root_ / "Daten");
    // Menu is always present, so the fly-again start has a target.
    programm("Menu");
    kx::files::setInstallationRoot(root_);
    kx::files::clearPathCache();
    kx::system::setProcessStarter(&fake_);
    kx::forms::setMessageHandler([this](const QString& t) { shown_.push_back(t); });
  }
  void TearDown() override {
    // Undoing the handlers stops later code from calling a lambda that captures this finished
    // fixture.
    kx::forms::setMessageHandler({});
    kx::system::setProcessStarter(nullptr);
    kx::files::setInstallationRoot({});
    fs::remove_all(root_);
  }
  // Writes an owner-executable shell stub and clears the path cache, so a lookup made after this
  // call finds the new program.
  void programm(const char* name) {
    std::ofstream(root_ / "EXE" / name) << "#!/bin/sh\n";
    fs::permissions(root_ / "EXE" / name, fs::perms::owner_all);
    kx::files::clearPathCache();
  }

  fs::path root_;
  kx::system::FakeProcessStarter fake_;
  std::vector<QString> shown_;
};

TEST_F(AuswahlTest, FlyAgainStartsTheLauncherInTheExeFolderAndCloses) {
  TAuswahlForm form(2);
  form.show();
  QTest::mouseClick(form.FliegenButton, Qt::LeftButton);
  ASSERT_EQ(fake_.requests.size(), 1u);
  EXPECT_EQ(fake_.requests[0].program, root_ / "EXE" / "Menu");
  EXPECT_TRUE(fake_.requests[0].arguments.empty());
  EXPECT_EQ(fake_.requests[0].workingFolder, root_ / "EXE");
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.FliegenButton->text(), "&Fly again");
}

TEST_F(AuswahlTest, DebriefIsOfferedOnlyWhenTheProgramIsInstalledAndAddsTheFlightToTheList) {
  {
    TAuswahlForm form(1);
    EXPECT_FALSE(form.NachbesprechungButton->isEnabled());
    EXPECT_TRUE(form.NachbesprechungButton->toolTip().contains("nicht installiert"));
  }
  programm("Nachbesprechung");
  TAuswahlForm form(1);
  ASSERT_TRUE(form.NachbesprechungButton->isEnabled());
  EXPECT_TRUE(form.NachbesprechungButton->toolTip().isEmpty());
  QTest::mouseClick(form.NachbesprechungButton, Qt::LeftButton);
  ASSERT_EQ(fake_.requests.size(), 1u);
  EXPECT_EQ(fake_.requests[0].program, root_ / "EXE" / "Nachbesprechung");
  // The argument is the number the form was built with.
  EXPECT_EQ(fake_.requests[0].arguments, std::vector<std::string>{"1"});
}

TEST_F(AuswahlTest, QuitStartsNothingAndAFailedStartKeepsTheWindowWithAMessage) {
  {
    TAuswahlForm form(2);
    form.show();
    QTest::mouseClick(form.BeendenButton, Qt::LeftButton);
    EXPECT_TRUE(fake_.requests.empty());
    EXPECT_FALSE(form.isVisible());
  }
  // Every later start fails, so the form must stay visible and report the reason.
  fake_.result = {false, -1, "Permission denied"};
  TAuswahlForm form(3);
  form.show();
  EXPECT_FALSE(form.Starte(MenuAufruf()));
  EXPECT_TRUE(form.isVisible());
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_TRUE(shown_[0].startsWith("Impossible de lancer Menu.EXE")) << shown_[0].toStdString();
  EXPECT_TRUE(shown_[0].contains("Permission denied"));
}

TEST_F(AuswahlTest, LanguageComesFromTheSettingsFile) {
  EXPECT_EQ(SpracheDerEinstellungen(), 2);  // no file: English
  SetupType s;
  s.Sprache = 1;
  ASSERT_TRUE(SchreibeSetupDatei(s, root_ / "Daten" / "KSXInfo.txt"));
  // The cache is cleared so the newly written settings file is found and read.
  kx::files::clearPathCache();
  EXPECT_EQ(SpracheDerEinstellungen(), 1);
}

}  // namespace
