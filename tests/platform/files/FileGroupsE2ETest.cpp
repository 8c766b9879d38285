// Every program that finishes file groups at its start, started in turn on a fresh demo
// installation with journals that hide a NUL or another control character in a name: each journal
// is refused with its message on standard error and kept, and the files they name are unchanged.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

namespace {
namespace fs = std::filesystem;
using namespace std::string_literals;

std::string lies(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class FileGroupsAtStart : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("kx_groups_e2e_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    const std::string demo = std::string(KX_BUILD_DIR) + "/bin/kestrix_demo '" + root_.string() + "' 4 >/dev/null";
    ASSERT_EQ(std::system(demo.c_str()), 0) << demo;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  fs::path root_;
};

TEST_F(FileGroupsAtStart, AJournalWithAControlCharacterIsRefusedByEveryProgramAndTheFilesStay) {
  const fs::path daten = root_ / "Daten", archiv = root_ / "Archiv" / "Dreieck-A.rst",
                 programm = root_ / "EXE" / "Tallyview";
  std::ofstream(programm) << "program";
  std::ofstream(daten / "KSXInfo.txt\x01.newAbC123") << "payload";
  const std::string a = archiv.string(), p = programm.string();
  const std::map<std::string, std::string> journale = {
      {"settings.pending", "prepared\nKSXInfo.txt\0/x.newAAAAAA\tKSXInfo.txt\0/x\n"s},
      {"result.pending", "prepared\nAllgemeines/results.txt\0/x.newAAAAAA\tAllgemeines/results.txt\0/x\n"s},
      {"archive.pending", "prepared\n"s + a + "\0/x.newAAAAAA\t"s + a + "\0/x\n"s},
      {"program.pending", "committed\n"s + p + "\0/x.newAAAAAA\t"s + p + "\0/x\n"s},
      {"soh.pending", "prepared\nKSXInfo.txt\x01.newAbC123\tKSXInfo.txt\x01\n"},
  };
  for (const auto& [name, text] : journale) std::ofstream(daten / name, std::ios::binary) << "kestrix file group\n" << text;
  const std::vector<fs::path> genannt = {daten / "KSXInfo.txt", daten / "Allgemeines" / "results.txt", archiv,
                                         programm, daten / "KSXInfo.txt\x01.newAbC123"};
  std::map<fs::path, std::string> vorher;
  for (const fs::path& f : genannt) vorher[f] = lies(f);

  for (const char* name : {"Menu", "Cairnset", "Nachbesprechung", "Kestrix_Soft", "Tallyview"}) {
    SCOPED_TRACE(name);
    const std::string program = std::string(KX_EXE_DIR) + "/" + name;
    ASSERT_TRUE(fs::exists(program)) << program;
    const fs::path fehler = root_ / (std::string(name) + ".stderr");
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::setpgid(0, 0);
      const int err = ::open(fehler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int out = ::open("/dev/null", O_WRONLY);
      ::dup2(err, 2);
      ::dup2(out, 1);
      if (::chdir((root_ / "EXE").c_str()) != 0) ::_exit(127);
      ::setenv("KESTRIX_ROOT", root_.c_str(), 1);
      ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
      ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
      ::setenv("SDL_AUDIODRIVER", "dummy", 1);
      ::setenv("ALSOFT_DRIVERS", "null", 1);
      ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::setpgid(pid, pid);
    // The program runs on (a window, a question, a message box) once the journals are looked at:
    // it is ended when every journal was said, or when it ended by itself.
    const auto allesGesagt = [&] {
      const std::string e = lies(fehler);
      for (const auto& [journal, text] : journale)
        if (e.find(journal + ": unfinished file group not finished and left as it is: line 3 holds a control character") ==
            std::string::npos)
          return false;
      return true;
    };
    bool beendet = false;
    const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(60 * KX_TEST_TIME_FACTOR);
    while (!allesGesagt() && std::chrono::steady_clock::now() < ende) {
      if (::waitpid(pid, nullptr, WNOHANG) == pid) {
        beendet = true;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ::kill(-pid, SIGKILL);
    if (!beendet) ::waitpid(pid, nullptr, 0);

    EXPECT_TRUE(allesGesagt()) << lies(fehler);
    for (const fs::path& f : genannt) EXPECT_TRUE(lies(f) == vorher[f]) << f << " changed";
    for (const auto& [journal, text] : journale) EXPECT_TRUE(lies(daten / journal) == "kestrix file group\n" + text) << journal << " changed";
  }
}

}  // namespace
