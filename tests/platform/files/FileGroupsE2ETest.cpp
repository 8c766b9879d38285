// Every program that finishes file groups at its start, started in turn on a fresh demo
// installation with journals that hide a NUL or another control character in a name: each journal
// is refused with its message on standard error and kept (the launcher, started last, sets each aside
// beside it byte for byte), and the files they name are unchanged.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "AtomicWrite.h"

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

  for (const char* name : {"Cairnset", "Nachbesprechung", "Kestrix_Soft", "Tallyview", "Menu"}) {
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
      for (const auto& [journal, text] : journale) {
        if (e.find(journal + ": unfinished file group not finished and left as it is: line 3 holds a control character") ==
            std::string::npos)
          return false;
        if (name == "Menu"s && e.find(journal + ": set aside as ") == std::string::npos) return false;
      }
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
    const bool beiseite = name == "Menu"s;
    for (const auto& [journal, text] : journale) {
      EXPECT_TRUE(lies(daten / (beiseite ? journal + ".damaged" : journal)) == "kestrix file group\n" + text) << journal << " changed";
      EXPECT_EQ(fs::exists(daten / journal), !beiseite) << journal;
    }
  }
}

// Space starts the flight, Esc pauses it, Enter ends the run. Its standard error, and whether it
// ended well.
bool fliege(const fs::path& root, std::string& fehlerText) {
  const fs::path fehler = root / "simulator.stderr";
  const std::string befehl = "cd '" + (root / "EXE").string() + "' && KESTRIX_ROOT='" + root.string() +
                             "' SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy "
                             "KESTRIX_KEY_SCRIPT='57@500-900,1@1500-1900,28@2300-2700' timeout " +
                             std::to_string(120 * KX_TEST_TIME_FACTOR) + " '" + KX_EXE_DIR + "/Kestrix_Soft' 2> '" +
                             fehler.string() + "' >/dev/null";
  const int status = std::system(befehl.c_str());
  fehlerText = lies(fehler);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

int zaehle(const std::string& text, const std::string& was) {
  int n = 0;
  for (size_t at = text.find(was); at != std::string::npos; at = text.find(was, at + 1)) ++n;
  return n;
}

struct FremdesJournal {
  const char* was;
  std::string text;
  std::uintmax_t groesse = 0;  // grown to this size, sparse
};

// A flight flown on an installation whose flight-file journal the simulator cannot finish as its
// own is written: the journal is said once at the start, set aside beside it byte for byte, and
// the track and result files are the new flight's.
void fliegeMitJournalen(const fs::path& root, const std::vector<FremdesJournal>& faelle) {
  const fs::path daten = root / "Daten", journal = daten / "flightfiles.pending",
                 aside = daten / "flightfiles.pending.damaged", allgemein = daten / "Allgemeines";
  // The selection program the end of the run starts does nothing here.
  std::ofstream(root / "EXE" / "Auswahl") << "#!/bin/sh\n";
  fs::permissions(root / "EXE" / "Auswahl", fs::perms::owner_all);
  for (const FremdesJournal& f : faelle) {
    SCOPED_TRACE(f.was);
    std::ofstream(journal, std::ios::binary) << f.text;
    if (f.groesse) fs::resize_file(journal, f.groesse);
    // The last flight's files go, so that only this flight can leave them.
    fs::remove(allgemein / "flightpath.trs");
    fs::remove(allgemein / "results.txt");
    std::string e;
    ASSERT_TRUE(fliege(root, e)) << e;
    EXPECT_EQ(e.find("not written"), std::string::npos) << e;
    EXPECT_EQ(zaehle(e, "flightfiles.pending: "), 2) << e;
    EXPECT_EQ(zaehle(e, "left as it is"), 1) << e;
    EXPECT_EQ(zaehle(e, "set aside as "), 1) << e;
    EXPECT_NE(e.find("flightfiles.pending.damaged"), std::string::npos) << e;
    EXPECT_FALSE(fs::exists(fs::symlink_status(journal)));
    if (f.groesse) {
      EXPECT_NE(e.find("larger than any journal"), std::string::npos) << e;
      EXPECT_EQ(fs::file_size(aside), f.groesse);
    } else {
      EXPECT_TRUE(lies(aside) == f.text) << lies(aside);
    }
    EXPECT_FALSE(lies(allgemein / "flightpath.trs").empty());
    EXPECT_FALSE(lies(allgemein / "results.txt").empty());
    fs::remove(aside);
  }
}

// No whole journal: damaged, or larger than any journal (only its head is read).
TEST_F(FileGroupsAtStart, ADamagedFlightFileJournalIsSetAsideAndTheFlightWritten) {
  fliegeMitJournalen(root_, {
      {"empty", ""},
      {"CR LF", "kestrix file group\r\ncommitted\r\nAllgemeines/results.txt.newAbC123\tAllgemeines/results.txt\r\n"},
      {"control byte", "kestrix file group\nprepared\nAllgemeines/results.txt\x01.newAbC123\tAllgemeines/results.txt\x01\n"},
      {"4 GB", "kestrix file group\nprepared\n", 4ull << 30},
  });
}

// A whole journal that names other files or temporaries than the simulator's own.
TEST_F(FileGroupsAtStart, AFlightFileJournalOfOtherFilesIsSetAsideAndTheFlightWritten) {
  const std::string r = "Allgemeines/results.txt", t = "\tAllgemeines/results.txt\n";
  fs::create_directory(root_ / "Daten" / "Allgemeines" / "results.txt.newFolder");
  fliegeMitJournalen(root_, {
      {"file outside", "kestrix file group\ncommitted\n/tmp/results.txt.newAbC123\t/tmp/results.txt\n"},
      {"dot-dot", "kestrix file group\ncommitted\n../Daten/" + r + ".newAbC123\t../Daten/" + r + "\n"},
      {"temporary of another form", "kestrix file group\ncommitted\n" + r + ".tmpAbC123" + t},
      {"one byte of a name changed", "kestrix file group\ncommitted\n" + r + ".newAbC123\tAllgemeines/results.txT\n"},
      {"folder as temporary", "kestrix file group\ncommitted\n" + r + ".newFolder" + t},
  });
}

// With the results folder a link the user made to a folder elsewhere, a flight's files are written
// there.
TEST_F(FileGroupsAtStart, AFlightIsWrittenIntoAResultsFolderLinkedElsewhere) {
  const fs::path allgemein = root_ / "Daten" / "Allgemeines", woanders = root_.string() + "_results";
  std::ofstream(root_ / "EXE" / "Auswahl") << "#!/bin/sh\n";
  fs::permissions(root_ / "EXE" / "Auswahl", fs::perms::owner_all);
  fs::remove_all(woanders);
  fs::rename(allgemein, woanders);
  fs::create_directory_symlink(woanders, allgemein);
  fs::remove(woanders / "flightpath.trs");
  fs::remove(woanders / "results.txt");
  std::string e;
  ASSERT_TRUE(fliege(root_, e)) << e;
  EXPECT_EQ(e.find("not written"), std::string::npos) << e;
  EXPECT_TRUE(fs::is_symlink(allgemein));
  EXPECT_FALSE(lies(woanders / "flightpath.trs").empty());
  EXPECT_FALSE(lies(woanders / "results.txt").empty());
  EXPECT_FALSE(fs::exists(root_ / "Daten" / "flightfiles.pending"));
  fs::remove_all(woanders);
}

// A simulator started in `root` with `tasten` as its key script (none: the window's keys) and
// its standard error in `fehler`; it reports its first frame there.
pid_t starteSimulator(const fs::path& root, const fs::path& fehler, const char* tasten) {
  const std::string program = std::string(KX_EXE_DIR) + "/Kestrix_Soft";
  // Emptied here, not by the child: what an earlier run said there must not be read as this one's.
  std::ofstream(fehler, std::ios::trunc).flush();
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int err = ::open(fehler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int out = ::open("/dev/null", O_WRONLY);
    ::dup2(err, 2);
    ::dup2(out, 1);
    if (::chdir((root / "EXE").c_str()) != 0) ::_exit(127);
    ::setenv("KESTRIX_ROOT", root.c_str(), 1);
    ::setenv("KESTRIX_STARTUP_TIMING", "1", 1);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("ALSOFT_DRIVERS", "null", 1);
    if (tasten) ::setenv("KESTRIX_KEY_SCRIPT", tasten, 1);
    ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return pid;
}

// Waits until `bedingung` holds (true) or the time is up (false).
bool warteBis(const std::function<bool()>& bedingung) {
  const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(120 * KX_TEST_TIME_FACTOR);
  while (!bedingung()) {
    if (std::chrono::steady_clock::now() > ende) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// The exit status of `pid` once it ended (-1 when it was killed or not ended in time).
int endeVon(pid_t pid) {
  int status = 0;
  if (!warteBis([&] { return ::waitpid(pid, &status, WNOHANG) == pid; })) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Holds the lock the writers of `ordner` take turns with, as another Kestrix program at work there.
class AndererSchreiber {
 public:
  explicit AndererSchreiber(const fs::path& ordner) : fd_(::open(ordner.c_str(), O_RDONLY | O_DIRECTORY)) {
    EXPECT_EQ(::flock(fd_, LOCK_EX), 0);
  }
  ~AndererSchreiber() { fertig(); }
  void fertig() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

// Two runs that end while another Kestrix program writes in the data folder, with something at the
// name of the lock file earlier versions used (a link to a file outside, to a missing file, to
// /dev/zero, a socket): each says that it waits for another Kestrix program, then they take turns
// and both flights are written; nothing outside is touched.
TEST_F(FileGroupsAtStart, TwoRunsEndingTogetherTakeTurnsWhateverStandsAtTheLockName) {
  const fs::path daten = root_ / "Daten", sperre = daten / "filegroups.lock", draussen = root_.string() + "_outside",
                 allgemein = daten / "Allgemeines";
  fs::create_directories(draussen);
  std::ofstream(root_ / "EXE" / "Auswahl") << "#!/bin/sh\n";
  fs::permissions(root_ / "EXE" / "Auswahl", fs::perms::owner_all);
  struct Fremd {
    const char* was;
    std::function<void()> lege;
  } faelle[] = {
      {"a link to a file outside", [&] { fs::create_symlink(draussen / "lock", sperre); }},
      {"a link to a missing file", [&] { fs::create_symlink(draussen / "missing", sperre); }},
      {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", sperre); }},
      {"a socket", [&] {
         const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un a{};
         a.sun_family = AF_UNIX;
         std::snprintf(a.sun_path, sizeof a.sun_path, "%s", sperre.c_str());
         ASSERT_EQ(::bind(s, reinterpret_cast<const sockaddr*>(&a), sizeof a), 0) << sperre;
         ::close(s);
       }},
  };
  const std::string wartet = "waits for another Kestrix program that writes in the folder " + daten.string();
  for (const Fremd& f : faelle) {
    SCOPED_TRACE(f.was);
    fs::remove(sperre);
    std::ofstream(draussen / "lock") << "outside";
    f.lege();
    fs::remove(allgemein / "flightpath.trs");
    fs::remove(allgemein / "results.txt");
    const fs::path fehlerA = root_ / "a.stderr", fehlerB = root_ / "b.stderr";
    // Space starts each flight; the end comes from the window's close (SIGTERM).
    const pid_t a = starteSimulator(root_, fehlerA, "57@500-900"), b = starteSimulator(root_, fehlerB, "57@500-900");
    const bool gestartet = warteBis([&] {
      return lies(fehlerA).find("first frame after") != std::string::npos &&
             lies(fehlerB).find("first frame after") != std::string::npos;
    });
    AndererSchreiber anderer(daten);
    // One may have waited for the other at its start already: each must now wait at its end.
    const int vorA = zaehle(lies(fehlerA), wartet), vorB = zaehle(lies(fehlerB), wartet);
    ::kill(a, SIGTERM);
    ::kill(b, SIGTERM);
    const bool warten = gestartet && warteBis([&] {
      return zaehle(lies(fehlerA), wartet) > vorA && zaehle(lies(fehlerB), wartet) > vorB;
    });
    anderer.fertig();
    EXPECT_EQ(endeVon(a), 0) << lies(fehlerA);
    EXPECT_EQ(endeVon(b), 0) << lies(fehlerB);
    ASSERT_TRUE(gestartet && warten) << lies(fehlerA) << lies(fehlerB);
    for (const fs::path& e : {fehlerA, fehlerB}) EXPECT_EQ(lies(e).find("not written"), std::string::npos) << lies(e);
    EXPECT_FALSE(lies(allgemein / "flightpath.trs").empty());
    EXPECT_FALSE(lies(allgemein / "results.txt").empty());
    EXPECT_FALSE(fs::exists(daten / "flightfiles.pending"));
    EXPECT_EQ(lies(draussen / "lock"), "outside");
    EXPECT_FALSE(fs::exists(draussen / "missing"));
    if (::testing::Test::HasFailure()) break;
  }
  fs::remove_all(draussen);
}

// A start while a program writes the high-score list of the results folder (its temporary there):
// the start waits for it and says so, the entry is written, and the flight goes on.
TEST_F(FileGroupsAtStart, AStartWhileTheHighScoresAreWrittenKeepsTheirTemporary) {
  const fs::path allgemein = root_ / "Daten" / "Allgemeines", liste = allgemein / "Highscore.txt";
  std::ofstream(root_ / "EXE" / "Auswahl") << "#!/bin/sh\n";
  fs::permissions(root_ / "EXE" / "Auswahl", fs::perms::owner_all);
  const std::string eintrag = lies(liste) + "Neuer Eintrag\r\n";
  int gehalten[2], los[2];
  ASSERT_EQ(::pipe(gehalten), 0);
  ASSERT_EQ(::pipe(los), 0);
  std::fflush(nullptr);
  // The debriefing's writer, held with its temporary written, before it is put in place.
  const pid_t schreiber = ::fork();
  if (schreiber == 0) {
    kx::files::setWriteStepHook([&](std::string_view step, const fs::path&) {
      char b = 'h';
      if (step == "rename" && (::write(gehalten[1], &b, 1) != 1 || ::read(los[0], &b, 1) != 1)) ::_exit(3);
      return true;
    });
    ::_exit(kx::files::writeFileAtomic(liste, eintrag) ? 0 : 1);
  }
  char b = 0;
  ASSERT_EQ(::read(gehalten[0], &b, 1), 1);
  const fs::path fehler = root_ / "simulator.stderr";
  const pid_t simulator = starteSimulator(root_, fehler, "57@500-900");
  const bool wartet = warteBis([&] {
    return lies(fehler).find("waits for another Kestrix program that writes in the folder " + allgemein.string()) !=
           std::string::npos;
  });
  EXPECT_EQ(::write(los[1], &b, 1), 1);
  EXPECT_EQ(endeVon(schreiber), 0);
  EXPECT_TRUE(wartet) << lies(fehler);
  EXPECT_EQ(lies(liste), eintrag);
  EXPECT_TRUE(warteBis([&] { return lies(fehler).find("first frame after") != std::string::npos; })) << lies(fehler);
  ::kill(simulator, SIGTERM);
  EXPECT_EQ(endeVon(simulator), 0) << lies(fehler);
  for (int fd : {gehalten[0], gehalten[1], los[0], los[1]}) ::close(fd);
}

}  // namespace
