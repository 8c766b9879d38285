// Kestrix_Soft on a demo installation whose sound folder lacks one of the sounds played during the
// run (the launch crew's call, the birds, the ground roll, the camera): the missing file is
// reported once, the run goes on silent for that sound, and Esc with Enter, or SIGTERM, ends it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {
namespace fs = std::filesystem;
using Uhr = std::chrono::steady_clock;

std::string lies(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

size_t anzahl(const std::string& text, const std::string& teil) {
  size_t n = 0;
  for (size_t i = text.find(teil); i != std::string::npos; i = text.find(teil, i + 1)) ++n;
  return n;
}

struct Fall {
  const char* datei;
  const char* tasten;  // the key script: what plays the sound, then Esc and Enter where asked for
  bool sigterm;        // ended by SIGTERM instead of the keys
};

// One demo installation for all cases; each case takes one sound away and puts it back.
class MissingSound : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root_ = fs::temp_directory_path() / ("kx_e2e_klang_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    const std::string demo = std::string(KX_BUILD_DIR) + "/bin/kestrix_demo '" + root_.string() + "' >/dev/null";
    ASSERT_EQ(std::system(demo.c_str()), 0) << demo;
    std::ofstream(root_ / "EXE" / "Auswahl") << "#!/bin/sh\nexit 0\n";
    fs::permissions(root_ / "EXE" / "Auswahl", fs::perms::owner_all);
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  void TearDown() override {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
    std::error_code ec;
    if (!beiseite_.empty()) fs::rename(beiseite_, sound_, ec);
    beiseite_.clear();
  }
  // Waits for the program's end; false when it is still running after `sekunden`.
  bool warteAufEnde(int sekunden, int& status) {
    const auto ende = Uhr::now() + std::chrono::seconds(sekunden);
    while (Uhr::now() < ende) {
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  void fliegeOhne(const Fall& fall);
  static inline fs::path root_;
  fs::path sound_, beiseite_;
  pid_t pid_ = -1;
};

// Runs the program without the case's sound, ended as the case says.
void MissingSound::fliegeOhne(const Fall& fall) {
  for (const auto& e : fs::directory_iterator(root_ / "Daten" / "Sound")) {
    if (e.path().filename() == fall.datei) sound_ = e.path();
  }
  ASSERT_FALSE(sound_.empty()) << fall.datei << " is not in the demo";
  beiseite_ = root_ / fall.datei;
  fs::rename(sound_, beiseite_);

  const fs::path log = root_ / "stderr.txt";
  fs::remove(log);  // the last case's
  const std::string befehl = "cd '" + (root_ / "EXE").string() + "' && KESTRIX_ROOT='" + root_.string() +
                             "' SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy KESTRIX_KEY_SCRIPT='" +
                             fall.tasten + "' exec '" + KX_EXE_DIR + "/Kestrix_Soft' 2> '" + log.string() + "'";
  pid_ = ::fork();
  ASSERT_GE(pid_, 0);
  if (pid_ == 0) {
    ::execl("/bin/sh", "sh", "-c", befehl.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // The sound was asked for: its file is named.
  const std::string gemeldet = std::string(fall.datei) + ": cannot be opened";
  int status = 0;
  bool beendet = false;
  const auto bis = Uhr::now() + std::chrono::seconds(120);
  while (!beendet && lies(log).find(gemeldet) == std::string::npos && Uhr::now() < bis) {
    beendet = ::waitpid(pid_, &status, WNOHANG) == pid_;
    if (beendet) pid_ = -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_FALSE(beendet) << "ended before the sound was played:\n" << lies(log);
  ASSERT_NE(lies(log).find(gemeldet), std::string::npos) << lies(log);

  if (fall.sigterm) ::kill(pid_, SIGTERM);
  ASSERT_TRUE(warteAufEnde(60, status)) << "still running:\n" << lies(log);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << lies(log);
  const std::string text = lies(log);
  EXPECT_EQ(anzahl(text, gemeldet), 1u) << text;
  EXPECT_EQ(text.find("error in frame"), std::string::npos) << text;
}

// F takes a screenshot (the camera); Space starts the launch (the ground roll) once the crew has
// levelled the wings, so it is pressed until it does; Esc then Enter end the run, late enough for
// the launch crew's call at frame 10 on a loaded machine.
TEST_F(MissingSound, IsReportedOnceAndTheRunEndsAsAsked) {
  const Fall faelle[] = {
      {"ausein.wav", "1@9000-9500,28@10000-10500", false},
      {"ausein.wav", "", true},
      {"voegel.wav", "", true},
      {"camera.wav", "33@2000-3000,1@6000-6500,28@7000-7500", false},
      {"rollen.wav",
       "57@3000-3300,57@4000-4300,57@5000-5300,57@6000-6300,57@7000-7300,57@8000-8300,57@9000-9300,"
       "57@10000-10300,57@12000-12300,57@14000-14300,57@16000-16300,57@19000-19300,57@22000-22300,"
       "57@26000-26300,57@30000-30300",
       true},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(std::string(fall.datei) + (fall.sigterm ? ", SIGTERM" : ", Esc"));
    fliegeOhne(fall);
    TearDown();
  }
}

}  // namespace
