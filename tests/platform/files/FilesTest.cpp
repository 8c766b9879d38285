#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "AtomicWrite.h"
#include "Codepage.h"
#include "KillAtEachStep.h"
#include "NumberFormat.h"
#include "Paths.h"
#include "TextReader.h"

namespace fs = std::filesystem;
using namespace kx::files;

namespace {

class TempTree : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("kx_files_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "EXE");
    fs::create_directories(root_ / "Daten" / "AC-Daten" / "Kestrel15");
    std::ofstream(root_ / "Daten" / "KSXInfo.txt") << "x";
    setInstallationRoot(root_);
    clearPathCache();
  }
  void TearDown() override {
    setInstallationRoot({});
    fs::remove_all(root_);
  }
  fs::path root_;
};

TEST_F(TempTree, ResolvesWindowsPathsCaseInsensitively) {
  struct Case {
    const char* in;
    fs::path expected;
  } cases[] = {
      {"..\\Daten\\KSXInfo.txt", root_ / "Daten/KSXInfo.txt"},
      {"..\\daten\\ksxinfo.TXT", root_ / "Daten/KSXInfo.txt"},
      {"../DATEN/ac-daten/KESTREL15/", root_ / "Daten/AC-Daten/Kestrel15"},
      {"..\\Daten\\Allgemeines\\results.txt", root_ / "Daten/Allgemeines/results.txt"},  // missing: kept
      {"..\\Daten\\.\\\\KSXInfo.txt", root_ / "Daten/KSXInfo.txt"},
  };
  for (const auto& c : cases) EXPECT_EQ(resolve(c.in), c.expected) << c.in;

  // An absolute path in the backslash form the programs build from the installation root.
  EXPECT_EQ(resolve(basePathWindows() + "daten\\KSXINFO.txt"), root_ / "Daten/KSXInfo.txt");
  EXPECT_EQ(basePathWindows().back(), '\\');
}

TEST(Paths, PlainNames) {
  for (const char* good : {"Kestrel15", "Hügelland", "a b.txt", "x..y"}) EXPECT_TRUE(isPlainName(good)) << good;
  for (const char* bad : {"", ".", "..", "a/b", "a\\b", "../x", "c:x", "a\nb"}) EXPECT_FALSE(isPlainName(bad)) << bad;
}

TEST(Codepage, RoundTripsTheWholeAssignedRange) {
  EXPECT_EQ(cp1252ToUtf8("Gr\xFC\xDF" "e \x80"), "Grüße €");
  EXPECT_EQ(utf8ToCp1252("Höhe – „x“"), "H\xF6he \x96 \x84x\x93");
  EXPECT_EQ(utf8ToCp1252("日"), "?");
  std::string all;
  for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
  EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(all)), all);
}

TEST(TextReader, ReadsLikePascal) {
  TextReader r("  12 !comment\r\n-3.25\r\n\r\n  Name with blanks  \r\n7\n+4 9", "t.txt");
  EXPECT_EQ(r.readIntLine(), 12);
  EXPECT_EQ(r.line(), 2);
  EXPECT_DOUBLE_EQ(r.readRealLine(), -3.25);
  EXPECT_EQ(r.readLine(), "");
  EXPECT_EQ(r.readLine(), "  Name with blanks  ");
  EXPECT_EQ(r.readInt(), 7);  // Read crosses line ends
  EXPECT_EQ(r.readInt(), 4);
  EXPECT_EQ(r.readInt(), 9);
  EXPECT_TRUE(r.eof());
  // At the end: 0 and empty texts, no fault.
  EXPECT_EQ(r.readInt(), 0);
  EXPECT_DOUBLE_EQ(r.readReal(), 0.0);
  EXPECT_EQ(r.readLine(), "");
  EXPECT_FALSE(r.failed());
}

TEST(TextReader, MalformedNumberGivesZeroAndNamesTheLine) {
  TextReader r("1\r\n1,5\r\nabc\r\n4\r\n", "KSXInfo.txt");
  EXPECT_EQ(r.readIntLine(), 1);
  EXPECT_DOUBLE_EQ(r.readRealLine(), 0.0);
  EXPECT_EQ(r.readIntLine(), 0);
  EXPECT_EQ(r.readIntLine(), 4);
  EXPECT_TRUE(r.failed());
  EXPECT_EQ(r.error(), "KSXInfo.txt:2: not a number: \"1,5\"");
}

TEST(TextReader, MissingFile) {
  TextReader r;
  EXPECT_FALSE(r.open("/nonexistent/kx/file.txt"));
  EXPECT_FALSE(r.isOpen());
  EXPECT_EQ(r.readInt(), 0);
}

// A folder opens as a stream but cannot be read; it is refused, not thrown at the caller.
TEST_F(TempTree, AFolderIsNoFile) {
  const fs::path folder = root_ / "Daten";
  std::string bytes;
  EXPECT_FALSE(readFile(folder, bytes));
  TextReader r;
  EXPECT_FALSE(r.open(folder));
  EXPECT_FALSE(r.isOpen());
  EXPECT_EQ(r.readInt(), 0);
}

TEST(NumberFormat, FieldsAndRounding) {
  EXPECT_EQ(formatInt(42, 10), "        42");
  EXPECT_EQ(formatInt(-7, 5), "   -7");
  EXPECT_EQ(formatInt(12345678901, 5), "12345678901");
  EXPECT_EQ(formatReal(52.25, 10, 5), "  52.25000");
  EXPECT_EQ(formatReal(-0.5, 10, 5), "  -0.50000");
  EXPECT_EQ(padRight("abc", 5), "abc  ");
  EXPECT_EQ(padRight("abcdef", 3), "abc");
  EXPECT_EQ(trim("  a b \t"), "a b");
  struct { double x; int64_t r; } rounds[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.6, 3}};
  for (auto c : rounds) EXPECT_EQ(pascalRound(c.x), c.r) << c.x;
  EXPECT_EQ(pascalTrunc(-2.7), -2);
  EXPECT_EQ(pascalDiv(-7, 2), -3);
  EXPECT_EQ(pascalMod(-7, 2), -1);
  struct { double x; int32_t r; } saturated[] = {
      {-2.7, -2}, {2.7, 2}, {2147483647.5, INT32_MAX}, {1e20, INT32_MAX}, {-2147483648.5, INT32_MIN},
      {-1e20, INT32_MIN}, {std::numeric_limits<double>::infinity(), INT32_MAX},
      {std::numeric_limits<double>::quiet_NaN(), 0}};
  for (auto c : saturated) EXPECT_EQ(saturateInt32(c.x), c.r) << c.x;
}

// Qt programs take the user's locale (setlocale(LC_ALL, "")); a German one has "," as its
// decimal point, which must never reach a data file.
TEST(NumberFormat, RealsKeepTheDecimalPointUnderACommaLocale) {
  const fs::path folder = fs::temp_directory_path() / ("kx_locale_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const std::string build = "localedef -i de_DE -f UTF-8 -c " + (folder / "de_DE.UTF-8").string() + " >/dev/null 2>&1";
  const char* oldPath = std::getenv("LOCPATH");
  const std::string saved = oldPath ? oldPath : "";
  ::setenv("LOCPATH", folder.c_str(), 1);
  const bool haveLocale = std::system(build.c_str()) == 0 && std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  if (haveLocale) {
    EXPECT_EQ(formatReal(51.83125, 10, 5), "  51.83125");
    EXPECT_EQ(formatReal(-1234567.5, 3, 1), "-1234567.5");
    EXPECT_EQ(formatReal(0.125, 0, 2), "0.12");
    std::setlocale(LC_NUMERIC, "C");
  }
  if (oldPath) {
    ::setenv("LOCPATH", saved.c_str(), 1);
  } else {
    ::unsetenv("LOCPATH");
  }
  fs::remove_all(folder);
  if (!haveLocale) GTEST_SKIP() << "no German locale can be built here";
}

TEST_F(TempTree, AtomicWriteReplacesOrLeavesTheOldFile) {
  const fs::path file = root_ / "Daten" / "KSXInfo.txt";
  std::string error;
  ASSERT_TRUE(writeFileAtomic(file, "new contents", &error)) << error;
  std::string back;
  ASSERT_TRUE(readFile(file, back));
  EXPECT_EQ(back, "new contents");

  // A full disk at any step before the rename: the old file stays, the failure is reported and no
  // temporary is left.
  for (const char* failing : {"write", "sync", "rename"}) {
    SCOPED_TRACE(failing);
    setWriteStepHook([&](std::string_view step, const fs::path&) { return step != failing; });
    EXPECT_FALSE(writeFileAtomic(file, "lost", &error));
    setWriteStepHook({});
    EXPECT_NE(error.find("KSXInfo.txt"), std::string::npos);
    EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
    ASSERT_TRUE(readFile(file, back));
    EXPECT_EQ(back, "new contents");
    EXPECT_TRUE(kxtest::leftovers(root_).empty());
  }
}

// Three files written as one group: every crash leaves all three old or all three new, and the
// next start (finishFileGroups) leaves no temporary or journal behind.
TEST_F(TempTree, AGroupCutOffAtAnyStepIsWholeAfterTheNextStart) {
  const fs::path daten = root_ / "Daten", a = daten / "KSXInfo.txt", b = daten / "Allgemeines" / "results.txt",
                 c = daten / "AC-Daten" / "Kestrel15" / "Kestrel15ACData.txt";
  fs::create_directories(b.parent_path());
  const auto alle = [&](const std::string& wert) {
    for (const fs::path& p : {a, b, c}) ASSERT_TRUE(writeFileAtomic(p, wert + p.filename().string()));
  };
  const auto lies = [](const fs::path& p) {
    std::string t;
    readFile(p, t);
    return t;
  };
  alle("old ");
  const std::vector<std::string> schritte = kxtest::killAtEachStep(
      [&] {
        std::string error;
        if (!writeFileGroup(daten / "test.pending", {{a, "new KSXInfo.txt"}, {b, "new results.txt"},
                                                     {c, "new Kestrel15ACData.txt"}}, &error))
          std::abort();
      },
      [&] { finishFileGroups(daten); },
      [&](int) {
        const std::string wert = lies(a).substr(0, 4);
        EXPECT_TRUE(wert == "old " || wert == "new ") << lies(a);
        for (const fs::path& p : {a, b, c}) EXPECT_EQ(lies(p), wert + p.filename().string());
        EXPECT_TRUE(kxtest::leftovers(root_).empty()) << kxtest::leftovers(root_).front();
        alle("old ");
      });
  // Every file is written and synced before any is renamed, and the folders are synced after.
  EXPECT_EQ(std::count(schritte.begin(), schritte.end(), "rename"), 3 + 2);  // three files, the journal twice
  EXPECT_GE(std::count(schritte.begin(), schritte.end(), "sync folder"), 3);
}

// A full disk at any step: all three files keep their old bytes, nothing is left behind.
TEST_F(TempTree, AGroupThatCannotBeWrittenChangesNothing) {
  const fs::path daten = root_ / "Daten", a = daten / "KSXInfo.txt", b = daten / "AC-Daten" / "Kestrel15" / "x.txt";
  ASSERT_TRUE(writeFileAtomic(a, "old"));
  ASSERT_TRUE(writeFileAtomic(b, "old"));
  int schritte = 0;
  setWriteStepHook([&](std::string_view, const fs::path&) { return ++schritte > 0; });
  ASSERT_TRUE(writeFileGroup(daten / "test.pending", {{a, "new"}, {b, "new"}}));
  setWriteStepHook({});
  ASSERT_TRUE(writeFileAtomic(a, "old"));
  ASSERT_TRUE(writeFileAtomic(b, "old"));
  for (int failing = 1; failing <= schritte; ++failing) {
    SCOPED_TRACE(failing);
    int n = 0;
    setWriteStepHook([&](std::string_view, const fs::path&) { return ++n != failing; });
    std::string error;
    const bool ok = writeFileGroup(daten / "test.pending", {{a, "new"}, {b, "new"}}, &error);
    setWriteStepHook({});
    std::string ta, tb;
    readFile(a, ta);
    readFile(b, tb);
    if (ok) {
      // A failing folder sync after a rename only weakens durability; the files are new.
      EXPECT_EQ(ta + tb, "newnew");
    } else {
      EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
    }
    finishFileGroups(daten);
    readFile(a, ta);
    readFile(b, tb);
    // A rename that failed after the commit is finished by the next start; before it nothing changed.
    EXPECT_TRUE(ta + tb == "oldold" || ta + tb == "newnew") << ta << tb;
    EXPECT_TRUE(kxtest::leftovers(root_).empty());
    ASSERT_TRUE(writeFileAtomic(a, "old"));
    ASSERT_TRUE(writeFileAtomic(b, "old"));
  }
}

// A temporary of the group removed (by hand, say) after its bytes were written: the write is never
// reported as done. Removed while the journal commits, both files keep their old bytes, then and
// after the next start; removed while the others are put in place, the write fails naming it and
// its journal is kept beside the files (so no start removes it unsaid). A start that finds a
// committed group with such a file (its writer killed) puts the rest in place, says which file
// keeps its old bytes and keeps the journal; one whose files were all put in place ends unsaid.
TEST_F(TempTree, AGroupWhoseTemporaryVanishesIsNotReportedWritten) {
  const fs::path daten = root_ / "Daten", a = daten / "KSXInfo.txt", b = daten / "AC-Daten" / "Kestrel15" / "x.txt",
                 journal = daten / "test.pending", aside = daten / "test.unfinished";
  const auto lies = [](const fs::path& p) {
    std::string t;
    readFile(p, t);
    return t;
  };
  const auto entferne = [&] {
    for (const auto& e : fs::directory_iterator(b.parent_path())) {
      if (e.path().filename().string().rfind("x.txt.new", 0) == 0) fs::remove(e.path());
    }
  };
  struct Case {
    const char* what;
    std::string step;  // removed before this step of the writer
    const fs::path* at;
    int nth;
    std::string after;  // a and b afterwards
  } cases[] = {
      {"while the journal commits", "rename", &journal, 2, "oldold"},
      {"while the files are put in place", "rename", &a, 1, "newold"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(writeFileAtomic(a, "old"));
    ASSERT_TRUE(writeFileAtomic(b, "old"));
    int n = 0;
    setWriteStepHook([&](std::string_view step, const fs::path& datei) {
      if (step == c.step && datei == *c.at && ++n == c.nth) entferne();
      return true;
    });
    std::string error;
    const bool ok = writeFileGroup(journal, {{a, "new"}, {b, "new"}}, &error);
    setWriteStepHook({});
    EXPECT_FALSE(ok);
    EXPECT_NE(error.find("x.txt: "), std::string::npos) << error;
    EXPECT_NE(error.find(" were removed before they were in place"), std::string::npos) << error;
    EXPECT_EQ(lies(a) + lies(b), c.after);
    const std::vector<std::string> said = finishFileGroups(daten);
    EXPECT_TRUE(said.empty()) << said.front();
    EXPECT_EQ(lies(a) + lies(b), c.after);
    EXPECT_FALSE(fs::exists(journal));
    if (c.after == "oldold") {
      EXPECT_TRUE(kxtest::leftovers(root_).empty()) << kxtest::leftovers(root_).front();
    } else {
      EXPECT_NE(error.find(aside.string()), std::string::npos) << error;
      EXPECT_NE(lies(aside).find("committed\n"), std::string::npos);
      fs::remove(aside);
    }
  }

  // The writer killed after its commit, then a temporary removed before the next start.
  const std::string text = "kestrix file group\ncommitted\nKSXInfo.txt.newAbC123\tKSXInfo.txt\n"
                           "AC-Daten/Kestrel15/x.txt.newAbC123\tAC-Daten/Kestrel15/x.txt\n";
  ASSERT_TRUE(writeFileAtomic(a, "old"));
  ASSERT_TRUE(writeFileAtomic(b, "old"));
  // The journal is committed after the files were last changed: on a coarse clock, a tick later.
  struct stat alt {}, probe {};
  ASSERT_EQ(::stat(b.c_str(), &alt), 0);
  do {
    ASSERT_TRUE(writeFileAtomic(daten / "probe", "x"));
    ASSERT_EQ(::stat((daten / "probe").c_str(), &probe), 0);
  } while (probe.st_mtim.tv_sec == alt.st_ctim.tv_sec && probe.st_mtim.tv_nsec == alt.st_ctim.tv_nsec);
  fs::remove(daten / "probe");
  ASSERT_TRUE(writeFileAtomic(a.string() + ".newAbC123", "new"));
  ASSERT_TRUE(writeFileAtomic(journal, text));
  std::vector<GroupNotice> notices;
  const std::vector<std::string> said = finishFileGroups(daten, &notices);
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find("x.txt were removed before they were in place"), std::string::npos) << said[0];
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].kind, GroupNotice::Kind::Lost);
  EXPECT_EQ(notices[0].aside, aside);
  EXPECT_EQ(lies(a) + lies(b), "newold");
  EXPECT_EQ(lies(aside), text);
  EXPECT_FALSE(fs::exists(journal));
  EXPECT_TRUE(finishFileGroups(daten).empty());
  fs::remove(aside);
  // Killed after putting both in place: nothing to say.
  ASSERT_TRUE(writeFileAtomic(journal, text));
  ASSERT_TRUE(writeFileAtomic(a, "newer"));
  ASSERT_TRUE(writeFileAtomic(b, "newer"));
  EXPECT_TRUE(finishFileGroups(daten).empty());
  EXPECT_TRUE(kxtest::leftovers(root_).empty()) << kxtest::leftovers(root_).front();
}

// A second writer of the folder (the same journal, another journal with a file in common, a
// program's start) while the first (a group, or one file of a sub-folder) is held before any of
// its steps: the second waits for the first to end, both report success and every group ends
// whole; a start never removes the live writer's temporary. So whatever stands at the name of
// the lock file earlier versions used (a link to a file outside, to a missing file, to
// /dev/zero, a socket), and nothing outside is touched.
TEST_F(TempTree, WritersOfOneFolderTakeTurns) {
  const fs::path daten = root_ / "Daten", x = daten / "KSXInfo.txt", y = daten / "AC-Daten" / "Kestrel15" / "y.txt",
                 z = daten / "Highscore.txt", w = daten / "Allgemeines" / "Highscore.txt",
                 sperre = daten / "filegroups.lock", outside = root_.string() + "_outside";
  fs::create_directories(w.parent_path());
  fs::create_directories(outside);
  const auto lies = [](const fs::path& p) {
    std::string t;
    readFile(p, t);
    return t;
  };
  const auto gruppe = [&] { return writeFileGroup(daten / "first.pending", {{x, "A"}, {y, "A"}}); };
  struct Case {
    const char* what;
    std::function<bool()> first, second;
    std::string x, y, z, w;  // afterwards
  } cases[] = {
      {"same journal", gruppe, [&] { return writeFileGroup(daten / "first.pending", {{x, "B"}, {y, "B"}}); },
       "B", "B", "old", "old"},
      {"other journal", gruppe, [&] { return writeFileGroup(daten / "second.pending", {{y, "B"}, {z, "B"}}); },
       "A", "B", "B", "old"},
      {"a start", gruppe, [&] { return finishFileGroups(daten).empty(); }, "A", "A", "old", "old"},
      {"a start while one file is written", [&] { return writeFileAtomic(w, "A"); },
       [&] {
         removeStaleTemporaries(w.parent_path());
         return finishFileGroups(daten).empty();
       },
       "old", "old", "old", "A"},
      // A program writing back what it read reads it again under the lock: the first group's bytes.
      {"read and write back", gruppe,
       [&] { return withFolderLock(daten, [&] { return writeFileAtomic(z, lies(x) + lies(y) + "B"); }); }, "A", "A",
       "AAB", "old"},
      // A group written under the lock held writes at once.
      {"group under the lock held", gruppe,
       [&] {
         return withFolderLock(daten, [&] { return writeFileGroup(daten / "second.pending", {{z, lies(y) + "B"}}); });
       },
       "A", "A", "AB", "old"},
  };
  struct Fremd {
    const char* what;
    std::function<void()> make;
  } fremde[] = {
      {"nothing", [] {}},
      {"a link to a file outside", [&] { fs::create_symlink(outside / "lock", sperre); }},
      {"a link to a missing file", [&] { fs::create_symlink(outside / "missing", sperre); }},
      {"a dangling link", [&] { fs::create_symlink(outside / "no" / "such" / "folder", sperre); }},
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
  const auto kind = [](const std::function<bool()>& work) {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(work() ? 0 : 1);
    return pid;
  };
  for (const Fremd& f : fremde) {
  SCOPED_TRACE(f.what);
  fs::remove(sperre);
  ASSERT_TRUE(writeFileAtomic(outside / "lock", "outside"));
  f.make();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bool weiter = true;
    // With something at that name, the first held once, with its temporary there (a group's
    // journal, the one file's).
    const bool fremd = &f != &fremde[0];
    for (int n = fremd ? 3 : 1; weiter && n < (fremd ? 4 : 100); ++n) {
      SCOPED_TRACE("first writer held before step " + std::to_string(n));
      for (const fs::path& p : {x, y, z, w}) ASSERT_TRUE(writeFileAtomic(p, "old"));
      int gehalten[2], los[2], wartet[2];
      ASSERT_EQ(::pipe(gehalten), 0);
      ASSERT_EQ(::pipe(los), 0);
      ASSERT_EQ(::pipe(wartet), 0);
      const pid_t erster = kind([&] {
        ::close(wartet[1]);  // the parent sees the second writer end
        int schritt = 0;
        setWriteStepHook([&](std::string_view, const fs::path&) {
          if (++schritt == n) {
            char b = 'h';
            if (::write(gehalten[1], &b, 1) != 1 || ::read(los[0], &b, 1) != 1) ::_exit(3);
          }
          return true;
        });
        return c.first();
      });
      ::close(gehalten[1]);
      char b = 0;
      // Nothing to read: the first writer ended before step n, having done all its steps.
      weiter = ::read(gehalten[0], &b, 1) == 1;
      pid_t zweiter = -1;
      if (weiter) {
        zweiter = kind([&] {
          setWriteStepHook([&](std::string_view step, const fs::path&) {
            char zeichen = 'w';
            if (step == "wait for lock" && ::write(wartet[1], &zeichen, 1) != 1) ::_exit(3);
            return true;
          });
          return c.second();
        });
        ::close(wartet[1]);
        // Until the second waits for the first, or has ended.
        (void)!::read(wartet[0], &b, 1);
      } else {
        ::close(wartet[1]);
      }
      b = 'g';
      EXPECT_EQ(::write(los[1], &b, 1), 1);
      int status = 0;
      ::waitpid(erster, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "first writer: " << status;
      if (zweiter > 0) {
        ::waitpid(zweiter, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "second writer: " << status;
        EXPECT_EQ(lies(x), c.x);
        EXPECT_EQ(lies(y), c.y);
        EXPECT_EQ(lies(z), c.z);
        EXPECT_EQ(lies(w), c.w);
      }
      EXPECT_TRUE(kxtest::leftovers(root_).empty()) << kxtest::leftovers(root_).front();
      for (int fd : {gehalten[0], los[0], los[1], wartet[0]}) ::close(fd);
      if (::testing::Test::HasFailure()) return;
    }
  }
  EXPECT_EQ(lies(outside / "lock"), "outside");
  EXPECT_FALSE(fs::exists(outside / "missing"));
  EXPECT_FALSE(fs::exists(outside / "no"));
  }
  fs::remove_all(outside);
  // A writer that gives up waiting for a lock another keeps writes nothing and says so.
  const std::string vorher = lies(x) + lies(y);
  const int fd = ::open(daten.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  setWriteStepHook([](std::string_view step, const fs::path&) { return step != "wait for lock"; });
  std::string error;
  EXPECT_FALSE(writeFileGroup(daten / "first.pending", {{x, "C"}, {y, "C"}}, &error));
  std::string errorOfLocked;
  bool ran = false;
  EXPECT_FALSE(withFolderLock(daten, [&] { return ran = true; }, &errorOfLocked));
  EXPECT_FALSE(ran);
  EXPECT_NE(errorOfLocked.find(daten.string() + ": another Kestrix program kept writing in this folder"), std::string::npos)
      << errorOfLocked;
  const std::vector<std::string> said = finishFileGroups(daten);
  setWriteStepHook({});
  ::close(fd);
  EXPECT_NE(error.find(daten.string() + ": another Kestrix program kept writing in this folder"), std::string::npos) << error;
  EXPECT_EQ(said.size(), 1u);
  EXPECT_EQ(lies(x) + lies(y), vorher);
}

// A journal that names files outside its folder and the installation, by an absolute path or by
// "..", with a temporary the writer never makes or one another user put there, is refused whole:
// nothing is renamed or removed, the journal stays, and one message says why. What the folder
// reaches through a link the user made in it is what a writer writes there: a start finishes it.
TEST_F(TempTree, AJournalIsFinishedOnlyInsideItsInstallation) {
  const fs::path daten = root_ / "Daten", outside = root_.string() + "_outside";
  fs::create_directories(outside);
  fs::create_directory_symlink(outside, daten / "Addon");
  const auto lies = [](const fs::path& p) {
    std::string t;
    readFile(p, t);
    return t;
  };
  const std::string o = outside.string();
  struct Case {
    const char* what;
    std::string state, tmp, file;
  } cases[] = {
      {"absolute path outside", "committed", o + "/victim.txt.newAbC123", o + "/victim.txt"},
      {"absolute temporary outside", "prepared", o + "/victim.txt", o + "/victim.txt"},
      {"dot-dot", "prepared", "../../" + outside.filename().string() + "/victim.txt",
       "../../" + outside.filename().string() + "/victim.txt"},
      {"dot-dot inside", "committed", "Addon/../KSXInfo.txt.newAbC123", "Addon/../KSXInfo.txt"},
      {"temporary of another user", "committed", "Addon/victim.txt.newOther1", "Addon/victim.txt"},
      {"temporary of another name", "committed", "KSXInfo.txt", "Highscore.txt"},
      {"temporary of another file", "committed", "payload.txt.newAbC123", "KSXInfo.txt"},
      {"temporary in another folder", "committed", o + "/KSXInfo.txt.newAbC123", daten.string() + "/KSXInfo.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(writeFileAtomic(outside / "victim.txt", "victim"));
    ASSERT_TRUE(writeFileAtomic(outside / "victim.txt.newAbC123", "payload"));
    ASSERT_TRUE(writeFileAtomic(outside / "KSXInfo.txt.newAbC123", "payload"));
    ASSERT_TRUE(writeFileAtomic(outside / "victim.txt.newOther1", "payload"));
    ASSERT_EQ(::chown((outside / "victim.txt.newOther1").c_str(), ::geteuid() + 1, ::getegid()), 0);
    ASSERT_TRUE(writeFileAtomic(daten / "KSXInfo.txt", "settings"));
    ASSERT_TRUE(writeFileAtomic(daten / "KSXInfo.txt.newAbC123", "payload"));
    ASSERT_TRUE(writeFileAtomic(daten / "payload.txt.newAbC123", "payload"));
    const fs::path journal = daten / "crafted.pending";
    ASSERT_TRUE(writeFileAtomic(journal, "kestrix file group\n" + c.state + "\n" + c.tmp + "\t" + c.file + "\n"));
    const std::vector<std::string> refused = finishFileGroups(daten);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_NE(refused[0].find("crafted.pending"), std::string::npos) << refused[0];
    EXPECT_EQ(lies(outside / "victim.txt"), "victim");
    EXPECT_EQ(lies(outside / "victim.txt.newAbC123"), "payload");
    EXPECT_EQ(lies(outside / "KSXInfo.txt.newAbC123"), "payload");
    EXPECT_EQ(lies(daten / "KSXInfo.txt"), "settings");
    EXPECT_EQ(lies(daten / "payload.txt.newAbC123"), "payload");
    EXPECT_FALSE(fs::exists(daten / "Highscore.txt"));
    EXPECT_TRUE(fs::exists(journal));
    fs::remove(journal);
  }
  // The writer's own journals still finish, also one naming a file elsewhere in the installation.
  const fs::path menu = root_ / "Menu" / "LastTask.txt";
  fs::create_directories(menu.parent_path());
  ASSERT_TRUE(writeFileAtomic(daten / "KSXInfo.txt.newAbC123", "new settings"));
  ASSERT_TRUE(writeFileAtomic(menu.string() + ".newXyZ789", "new task"));
  ASSERT_TRUE(writeFileAtomic(daten / "ours.pending", "kestrix file group\ncommitted\nKSXInfo.txt.newAbC123\tKSXInfo.txt\n" +
                                                           menu.string() + ".newXyZ789\t" + menu.string() + "\n"));
  EXPECT_TRUE(finishFileGroups(daten).empty());
  EXPECT_EQ(lies(daten / "KSXInfo.txt"), "new settings");
  EXPECT_EQ(lies(menu), "new task");
  EXPECT_FALSE(fs::exists(daten / "ours.pending"));
  // A group of a file outside cannot be written at all.
  std::string error;
  EXPECT_FALSE(writeFileGroup(daten / "test.pending", {{daten / "KSXInfo.txt", "x"}, {outside / "victim.txt", "x"}}, &error));
  EXPECT_EQ(lies(outside / "victim.txt"), "victim");

  // A start finishes a group committed through that link.
  ASSERT_TRUE(writeFileAtomic(outside / "victim.txt.newAbC123", "new"));
  ASSERT_TRUE(writeFileAtomic(daten / "linked.pending", "kestrix file group\ncommitted\nAddon/victim.txt.newAbC123\tAddon/victim.txt\n"));
  EXPECT_TRUE(finishFileGroups(daten).empty());
  EXPECT_EQ(lies(outside / "victim.txt"), "new");
  EXPECT_FALSE(fs::exists(daten / "linked.pending"));
  ASSERT_TRUE(writeFileAtomic(outside / "victim.txt", "victim"));

  // A writer writes through a folder of its folder that the user linked elsewhere, and finishes
  // its own group there that a crash cut off after the commit.
  const fs::path ergebnis = daten / "Addon" / "results.txt";
  ASSERT_TRUE(writeFileGroup(daten / "flight.pending", {{ergebnis, "first"}, {daten / "KSXInfo.txt", "first"}}, &error))
      << error;
  EXPECT_EQ(lies(outside / "results.txt"), "first");
  ASSERT_TRUE(writeFileAtomic(outside / "results.txt.newAbC123", "second"));
  ASSERT_TRUE(writeFileAtomic(daten / "flight.pending", "kestrix file group\ncommitted\nAddon/results.txt.newAbC123\tAddon/results.txt\n"));
  setWriteStepHook([](std::string_view step, const fs::path& f) { return step != "write" || f.filename() != "KSXInfo.txt"; });
  EXPECT_FALSE(writeFileGroup(daten / "flight.pending", {{ergebnis, "third"}, {daten / "KSXInfo.txt", "third"}}, &error));
  setWriteStepHook({});
  EXPECT_EQ(lies(outside / "results.txt"), "second");
  EXPECT_EQ(lies(daten / "KSXInfo.txt"), "first");
  EXPECT_FALSE(fs::exists(daten / "flight.pending"));
  EXPECT_FALSE(fs::exists(daten / "flight.pending.damaged"));
  fs::remove_all(outside);
}

// A journal line with a control character is refused whole, the journal kept and one message
// naming it and the line: a NUL would make the system calls see a shorter name than the checks
// (the "temporary" removed would be the named file itself).
TEST_F(TempTree, AJournalLineWithAControlCharacterIsRefused) {
  using namespace std::string_literals;
  const fs::path daten = root_ / "Daten", archiv = root_ / "Archiv" / "Flug1.rst";
  fs::create_directories(archiv.parent_path());
  const auto lies = [](const fs::path& p) {
    std::string t;
    readFile(p, t);
    return t;
  };
  const std::string a = archiv.string();
  struct Case {
    const char* what;
    std::string text, line;
  } cases[] = {
      {"NUL, prepared", "prepared\nKSXInfo.txt\0/x.newAAAAAA\tKSXInfo.txt\0/x\n"s, "line 3"},
      {"NUL, committed", "committed\nKSXInfo.txt\0/x.newAAAAAA\tKSXInfo.txt\0/x\n"s, "line 3"},
      {"NUL in an absolute path", "prepared\n"s + a + "\0/x.newAAAAAA\t"s + a + "\0/x\n"s, "line 3"},
      {"NUL in the second line of files",
       "prepared\nHighscore.txt.newAbC123\tHighscore.txt\nKSXInfo.txt\0/x.newAAAAAA\tKSXInfo.txt\0/x\n"s, "line 4"},
      {"SOH", "prepared\nKSXInfo.txt\x01.newAbC123\tKSXInfo.txt\x01\n", "line 3"},
      {"CR at the end", "committed\nKSXInfo.txt.newAbC123\tKSXInfo.txt\r\n", "line 3"},
      {"DEL", "prepared\nKSXInfo.txt\x7f.newAbC123\tKSXInfo.txt\x7f\n", "line 3"},
      {"two tabs", "prepared\nKSXInfo.txt.newAbC123\tKSXInfo.txt\tKSXInfo.txt\n", "line 3"},
      {"no tab", "prepared\nKSXInfo.txt.newAbC123\n", "line 3"},
      {"CR after the state", "committed\r\nKSXInfo.txt.newAbC123\tKSXInfo.txt\n", "line 2"},
      {"cut off", "committed\nKSXInfo.txt.newAbC123\tKSXInfo.txt", "line 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(writeFileAtomic(daten / "KSXInfo.txt", "settings"));
    ASSERT_TRUE(writeFileAtomic(archiv, "archived"));
    for (const char* name : {"KSXInfo.txt.newAbC123", "KSXInfo.txt\x01.newAbC123", "KSXInfo.txt\x7f.newAbC123"})
      ASSERT_TRUE(writeFileAtomic(daten / name, "payload"));
    const fs::path journal = daten / "crafted.pending";
    ASSERT_TRUE(writeFileAtomic(journal, "kestrix file group\n" + c.text));
    const std::vector<std::string> refused = finishFileGroups(daten);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_NE(refused[0].find("crafted.pending"), std::string::npos) << refused[0];
    EXPECT_NE(refused[0].find(c.line), std::string::npos) << refused[0];
    EXPECT_EQ(lies(daten / "KSXInfo.txt"), "settings");
    EXPECT_EQ(lies(archiv), "archived");
    for (const char* name : {"KSXInfo.txt.newAbC123", "KSXInfo.txt\x01.newAbC123", "KSXInfo.txt\x7f.newAbC123"})
      EXPECT_EQ(lies(daten / name), "payload") << name;
    EXPECT_EQ(lies(journal), "kestrix file group\n" + c.text);
    fs::remove(journal);
  }
  // A file of that ending that is no journal at all is said as well and left as it is.
  const std::string fremd = "prepared\nKSXInfo.txt\0/x.newAAAAAA\tKSXInfo.txt\0/x\n"s;
  ASSERT_TRUE(writeFileAtomic(daten / "other.pending", fremd));
  const std::vector<std::string> said = finishFileGroups(daten);
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find("other.pending"), std::string::npos) << said[0];
  EXPECT_EQ(lies(daten / "other.pending"), fremd);
  EXPECT_EQ(lies(daten / "KSXInfo.txt"), "settings");
  // No group is written whose journal could not name its files.
  std::string error;
  EXPECT_FALSE(writeFileGroup(daten / "test.pending", {{daten / "KSXInfo.txt", "x"}, {daten / "a\x01.txt", "x"}}, &error));
  EXPECT_NE(error.find("cannot be named in a journal"), std::string::npos) << error;
  EXPECT_EQ(lies(daten / "KSXInfo.txt"), "settings");
  EXPECT_FALSE(fs::exists(daten / "test.pending"));
}

// A committed group with a folder in a file's place can never be finished: said once, its files
// left as they are, the journal set aside (never over an earlier one). A rename that fails now is
// said at each start until the group is finished.
TEST_F(TempTree, ACommittedGroupThatCannotBeFinishedIsSaid) {
  const fs::path daten = root_ / "Daten";
  const auto lies = [](const fs::path& p) {
    std::string t;
    readFile(p, t);
    return t;
  };
  ASSERT_TRUE(writeFileAtomic(daten / "KSXInfo.txt", "settings"));
  ASSERT_TRUE(writeFileAtomic(daten / "KSXInfo.txt.newAbC123", "new settings"));
  ASSERT_TRUE(writeFileAtomic(root_ / "Daten.newAbC123", "payload"));
  const std::string text = "kestrix file group\ncommitted\nKSXInfo.txt.newAbC123\tKSXInfo.txt\n" +
                           (root_ / "Daten.newAbC123").string() + "\t" + daten.string() + "\n";
  for (const char* aside : {"crafted.unfinished", "crafted.unfinished2"}) {
    SCOPED_TRACE(aside);
    ASSERT_TRUE(writeFileAtomic(daten / "crafted.pending", text));
    const std::vector<std::string> said = finishFileGroups(daten);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("crafted.pending"), std::string::npos) << said[0];
    EXPECT_NE(said[0].find("can never be finished"), std::string::npos) << said[0];
    EXPECT_NE(said[0].find(aside), std::string::npos) << said[0];
    EXPECT_EQ(lies(daten / aside), text);
    EXPECT_FALSE(fs::exists(daten / "crafted.pending"));
    EXPECT_TRUE(fs::is_directory(daten));
    EXPECT_EQ(lies(daten / "KSXInfo.txt"), "settings");
    EXPECT_EQ(lies(daten / "KSXInfo.txt.newAbC123"), "new settings");
    EXPECT_EQ(lies(root_ / "Daten.newAbC123"), "payload");
    EXPECT_TRUE(finishFileGroups(daten).empty());
  }

  ASSERT_TRUE(writeFileAtomic(daten / "ours.pending", "kestrix file group\ncommitted\nKSXInfo.txt.newAbC123\tKSXInfo.txt\n"));
  setWriteStepHook([](std::string_view step, const fs::path&) { return step != "rename"; });
  const std::vector<std::string> said = finishFileGroups(daten);
  setWriteStepHook({});
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find("ours.pending"), std::string::npos) << said[0];
  EXPECT_NE(said[0].find("No space left on device"), std::string::npos) << said[0];
  EXPECT_EQ(lies(daten / "KSXInfo.txt"), "settings");
  EXPECT_TRUE(finishFileGroups(daten).empty());
  EXPECT_EQ(lies(daten / "KSXInfo.txt"), "new settings");
  EXPECT_FALSE(fs::exists(daten / "ours.pending"));
}

// A file at a journal's name that is no whole journal is said, naming it, and left as it is; the
// writer whose journal name it bears sets it aside beside it (never over an earlier one) and
// writes its files. A whole journal it cannot finish still keeps the writer from writing.
TEST_F(TempTree, ADamagedJournalIsSaidAndItsWriterSetsItAside) {
  using namespace std::string_literals;
  const fs::path daten = root_ / "Daten", journal = daten / "test.pending", a = daten / "KSXInfo.txt";
  const auto lies = [](const fs::path& p) {
    std::string t;
    readFile(p, t);
    return t;
  };
  const auto datei = [&](const std::string& text) { return [&, text] { std::ofstream(journal, std::ios::binary) << text; }; };
  struct Case {
    const char* what;
    std::function<void()> make;
    std::string text;  // of a plain file
  } cases[] = {
      {"empty", datei(""), ""},
      {"one byte", datei("k"), "k"},
      {"first line cut off", datei("kestrix file"), "kestrix file"},
      {"CR LF", datei("kestrix file group\r\nprepared\r\n"), "kestrix file group\r\nprepared\r\n"},
      {"byte-order mark", datei("\xEF\xBB\xBFkestrix file group\nprepared\n"), "\xEF\xBB\xBFkestrix file group\nprepared\n"},
      {"control character", datei("kestrix file group\nprepared\nKSXInfo.txt\0/x.newAAAAAA\tKSXInfo.txt\0/x\n"s),
       "kestrix file group\nprepared\nKSXInfo.txt\0/x.newAAAAAA\tKSXInfo.txt\0/x\n"s},
      {"folder", [&] { fs::create_directory(journal); std::ofstream(journal / "inside.txt") << "inside"; }, ""},
      {"FIFO", [&] { ASSERT_EQ(::mkfifo(journal.c_str(), 0644), 0); }, ""},
      {"dangling link", [&] { fs::create_symlink(daten / "nowhere", journal); }, ""},
      // Whole journals the writer refuses to finish.
      {"file outside", datei("kestrix file group\ncommitted\n/victim.txt.newAbC123\t/victim.txt\n"),
       "kestrix file group\ncommitted\n/victim.txt.newAbC123\t/victim.txt\n"},
      {"dot-dot", datei("kestrix file group\nprepared\n../KSXInfo.txt.newAbC123\t../KSXInfo.txt\n"),
       "kestrix file group\nprepared\n../KSXInfo.txt.newAbC123\t../KSXInfo.txt\n"},
      {"temporary of another form", datei("kestrix file group\ncommitted\nKSXInfo.txt.tmpAbC123\tKSXInfo.txt\n"),
       "kestrix file group\ncommitted\nKSXInfo.txt.tmpAbC123\tKSXInfo.txt\n"},
      {"one byte of a name changed", datei("kestrix file group\ncommitted\nKSXInfo.txt.newAbC123\tKSXInnfo.txt\n"),
       "kestrix file group\ncommitted\nKSXInfo.txt.newAbC123\tKSXInnfo.txt\n"},
      {"folder as temporary",
       [&] {
         fs::create_directory(daten / "KSXInfo.txt.newAbC123");
         std::ofstream(journal, std::ios::binary) << "kestrix file group\ncommitted\nKSXInfo.txt.newAbC123\tKSXInfo.txt\n";
       },
       "kestrix file group\ncommitted\nKSXInfo.txt.newAbC123\tKSXInfo.txt\n"},
      // Larger than any journal: only its head is read (sparse, so it costs no disk).
      {"3 GB", [&] {
         std::ofstream(journal, std::ios::binary) << "kestrix file group\nprepared\n";
         fs::resize_file(journal, 3ull << 30);
       }, ""},
  };
  // An earlier file set aside is never replaced.
  ASSERT_TRUE(writeFileAtomic(daten / "test.pending.damaged", "earlier"));
  int nummer = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.make();
    ASSERT_TRUE(writeFileAtomic(a, "settings"));
    const std::vector<std::string> said = finishFileGroups(daten);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find(journal.string() + ": "), std::string::npos) << said[0];
    EXPECT_TRUE(fs::exists(fs::symlink_status(journal)));
    EXPECT_EQ(lies(a), "settings");

    std::string error;
    ASSERT_TRUE(writeFileGroup(journal, {{a, "new settings"}}, &error)) << error;
    EXPECT_EQ(lies(a), "new settings");
    EXPECT_FALSE(fs::exists(fs::symlink_status(journal)));
    const fs::path aside = daten / ("test.pending.damaged" + std::to_string(nummer++));
    if (c.what == "folder"s) {
      EXPECT_EQ(lies(aside / "inside.txt"), "inside");
    } else if (c.what == "FIFO"s) {
      EXPECT_TRUE(fs::is_fifo(fs::symlink_status(aside)));
    } else if (c.what == "dangling link"s) {
      EXPECT_TRUE(fs::is_symlink(fs::symlink_status(aside)));
      EXPECT_EQ(fs::read_symlink(aside), daten / "nowhere");
    } else if (c.what == "3 GB"s) {
      EXPECT_NE(said[0].find("larger than any journal"), std::string::npos) << said[0];
      EXPECT_EQ(fs::file_size(aside), 3ull << 30);
      fs::remove(aside);
    } else {
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(aside)));
      EXPECT_EQ(lies(aside), c.text);
    }
    EXPECT_EQ(lies(daten / "test.pending.damaged"), "earlier");
    EXPECT_TRUE(finishFileGroups(daten).empty());
  }
  EXPECT_TRUE(fs::is_directory(daten / "KSXInfo.txt.newAbC123"));

  // Its own group that cannot be finished now keeps the writer from writing; the journal stays.
  const std::string eigen = "kestrix file group\ncommitted\nKSXInfo.txt.newXyZ789\tKSXInfo.txt\n";
  ASSERT_TRUE(writeFileAtomic(daten / "KSXInfo.txt.newXyZ789", "earlier group"));
  ASSERT_TRUE(writeFileAtomic(journal, eigen));
  setWriteStepHook([](std::string_view step, const fs::path&) { return step != "rename"; });
  std::string error;
  EXPECT_FALSE(writeFileGroup(journal, {{a, "newer settings"}}, &error));
  setWriteStepHook({});
  EXPECT_NE(error.find("an earlier write of these files could not be finished"), std::string::npos) << error;
  EXPECT_EQ(lies(journal), eigen);
  EXPECT_EQ(lies(a), "new settings");
  EXPECT_FALSE(fs::exists(daten / ("test.pending.damaged" + std::to_string(nummer))));
}

TEST_F(TempTree, TheNextStartRemovesTemporariesOfCutOffWrites) {
  const fs::path daten = root_ / "Daten";
  for (const char* name : {"KSXInfo.txt.tmpAb12Cd", "Highscore.txt.tmpZZZZZZ"}) std::ofstream(daten / name) << "x";
  std::ofstream(daten / "notes.tmp") << "kept";
  std::ofstream(daten / "KSXInfo.txt.tmpAb12Cd.bak") << "kept";
  finishFileGroups(daten);
  EXPECT_TRUE(kxtest::leftovers(root_).empty());
  EXPECT_TRUE(fs::exists(daten / "notes.tmp"));
  EXPECT_TRUE(fs::exists(daten / "KSXInfo.txt.tmpAb12Cd.bak"));
}

// Fails for root too: a folder in the file's place cannot be replaced. Nothing is left behind.
TEST_F(TempTree, AtomicWriteOverAFolderFailsAndLeavesNoTemporaryFile) {
  const fs::path target = root_ / "Daten" / "Blocked.txt";
  fs::create_directories(target);
  std::ofstream(target / "inside") << "kept";
  std::string error;
  EXPECT_FALSE(writeFileAtomic(target, "lost", &error));
  EXPECT_NE(error.find("Blocked.txt"), std::string::npos) << error;
  EXPECT_TRUE(fs::exists(target / "inside"));
  for (const auto& e : fs::directory_iterator(root_ / "Daten")) {
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
  }
}

TEST_F(TempTree, AtomicWriteIntoMissingFolderFails) {
  std::string error;
  EXPECT_FALSE(writeFileAtomic(root_ / "nope" / "x.txt", "data", &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
