/*
 * Tests the system layer against the real operating system: shell scripts written into a per-test
 * temporary installation tree are started, and their exit code, working folder and arguments are
 * checked, as well as starts that don't wait. It also checks how program names map into that tree,
 * that a fake starter records its requests, and that disk space is found for paths that don't
 * exist. A serial port is opened on a pseudo-terminal, and its line settings are read back before,
 * while and after it is open. Each ProcessTest points the installation root at its own folder in
 * SetUp and resets it in TearDown, so name lookups inside a test resolve under that folder.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include "DiskSpace.h"
#include "Paths.h"
#include "Process.h"
#include "SerialPort.h"

namespace fs = std::filesystem;
using namespace kx::system;

namespace {

class ProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name together keep parallel runs and successive tests out of
    // each other's folders.
    dir_ = fs::temp_directory_path() /
           ("kx_system_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears whatever an earlier run with the same id and name left behind before the folders are
    // made again.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "EXE");
    fs::create_directories(dir_ / "work");
    kx::files::setInstallationRoot(dir_);
    // Paths remembered under an earlier root would otherwise still be returned after the root
    // changes.
    kx::files::clearPathCache();
  }
  void TearDown() override {
    // An empty root keeps later tests from resolving names into this folder, which is deleted
    // next.
    kx::files::setInstallationRoot({});
    fs::remove_all(dir_);
  }
  // Mode 0644 leaves the script without execute permission, which gives a program that exists but
  // cannot run.
  fs::path script(const std::string& name, const std::string& body, bool executable = true) {
    const fs::path p = dir_ / "EXE" / name;
    std::ofstream(p) << "#!/bin/sh\n" << body << "\n";
    ::chmod(p.c_str(), executable ? 0755 : 0644);
    return p;
  }
  // Only the first line is returned; a missing file gives an empty string.
  static std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    std::string s;
    std::getline(in, s);
    return s;
  }
  fs::path dir_;
};

TEST_F(ProcessTest, WaitUntilExitRunsInTheWorkingFolderWithTheArguments) {
  // The script writes its working folder and both arguments, joined by '|', to out.txt in its
  // working folder, and then exits with 3. The exit code, the folder and the argument passing are
  // therefore checked in one run.
  const fs::path prog = script("Probe", "pwd > out.txt; echo \"$1|$2\" >> out.txt; exit 3");
  RealProcessStarter starter;
  const ProcessResult r =
      starter.start({prog, {"a b", "c;d"}, dir_ / "work", Priority::Normal, Wait::UntilExit});
  ASSERT_TRUE(r.started) << r.error;
  EXPECT_EQ(r.exitCode, 3);
  std::ifstream in(dir_ / "work" / "out.txt");
  std::string folder, args;
  std::getline(in, folder);
  std::getline(in, args);
  // Both sides are made canonical because the temporary path can contain symbolic links that pwd
  // resolves.
  EXPECT_EQ(fs::canonical(folder), fs::canonical(dir_ / "work"));
  EXPECT_EQ(args, "a b|c;d");  // passed as they stand, no shell in between
}

TEST_F(ProcessTest, BinTrueEndsWithZero) {
  RealProcessStarter starter;
  const ProcessResult r = starter.start({"/bin/true", {}, {}, Priority::Idle, Wait::UntilExit});
  EXPECT_TRUE(r.started);
  EXPECT_EQ(r.exitCode, 0);
}

TEST_F(ProcessTest, ProgramsThatCannotRunAreNotStarted) {
  const fs::path notExecutable = script("Plain", "true", false);
  struct Case {
    fs::path program;
    fs::path folder;
    Wait wait;
  };
  // Each case fails in another way: a missing file, checked both waiting and not waiting, a file
  // without execute permission, a real program in a missing folder, and an empty path. Even with
  // Wait::None the failure must show up as not started, with error text.
  const Case cases[] = {
      {dir_ / "EXE" / "Missing", {}, Wait::UntilExit},
      {dir_ / "EXE" / "Missing", {}, Wait::None},
      {notExecutable, {}, Wait::UntilIdle},
      {"/bin/true", dir_ / "no-such-folder", Wait::UntilExit},
      {"", {}, Wait::None},
  };
  RealProcessStarter starter(std::chrono::milliseconds(10));
  for (const Case& c : cases) {
    const ProcessResult r = starter.start({c.program, {}, c.folder, Priority::Normal, c.wait});
    EXPECT_FALSE(r.started) << c.program;
    EXPECT_FALSE(r.error.empty()) << c.program;
  }
}

TEST_F(ProcessTest, DetachedStartReturnsWhileTheProgramRuns) {
  const fs::path prog = script("Slow", "sleep 1; echo done > slow.txt");
  RealProcessStarter starter(std::chrono::milliseconds(50));
  const auto t0 = std::chrono::steady_clock::now();
  // The script sleeps one second, so both starts returning with exit code -1, within 900 ms in all
  // and before slow.txt exists, shows that neither start waited for the program to end.
  for (Wait w : {Wait::None, Wait::UntilIdle}) {
    const ProcessResult r = starter.start({prog, {}, dir_ / "work", Priority::High, w});
    EXPECT_TRUE(r.started) << r.error;
    EXPECT_EQ(r.exitCode, -1);
  }
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(900));
  EXPECT_FALSE(fs::exists(dir_ / "work" / "slow.txt"));
}

TEST_F(ProcessTest, ProgramNamesMapToTheExeFolder) {
  script("Kestrix_GL", "true");
  EXPECT_EQ(programPath("Kestrix_GL.EXE"), dir_ / "EXE" / "Kestrix_GL");
  // Lookup ignores case, and the result uses the spelling found on disk.
  EXPECT_EQ(programPath("kestrix_gl.exe"), dir_ / "EXE" / "Kestrix_GL");  // spelling on disk
  // A name without the suffix maps into the EXE folder even though no such file was written.
  EXPECT_EQ(programPath("Cairnset"), dir_ / "EXE" / "Cairnset");
  fs::create_directories(dir_ / "Daten" / "Anim");
  // Backslash paths are taken relative to the EXE folder, so ".." leads to the root, and each part
  // matches the folders on disk regardless of case.
  EXPECT_EQ(programPath("..\\daten\\ANIM\\Clipshow.EXE"), dir_ / "Daten" / "Anim" / "Clipshow");
  // A path that ends at the root itself names no program; ".EXE" leaves an empty name.
  EXPECT_TRUE(programPath("..\\Daten\\..").empty());
  EXPECT_TRUE(programPath(".EXE").empty());
  EXPECT_TRUE(programPath("").empty());
}

TEST_F(ProcessTest, FakeRecordsRequestsAndTheSettingIsRestored) {
  FakeProcessStarter fake;
  fake.result = {false, -1, "refused"};
  // The fake is installed for every caller of processStarter(); passing nullptr puts the real
  // starter back, which the address check below confirms.
  setProcessStarter(&fake);
  const ProcessResult r = processStarter().start({"/bin/true", {"x"}, {}, Priority::High, Wait::UntilIdle});
  setProcessStarter(nullptr);
  EXPECT_FALSE(r.started);
  ASSERT_EQ(fake.requests.size(), 1u);
  // The program and its arguments are joined by a single space.
  EXPECT_EQ(commandText(fake.requests[0]), "/bin/true x");
  EXPECT_NE(&processStarter(), &fake);
}

TEST_F(ProcessTest, FreeSpaceOfAMissingPathIsThatOfItsNearestFolder) {
  RealDiskSpace space;
  const auto here = space.freeBytes(dir_);
  // The missing path is measured at its nearest existing folder, here dir_, so both values come
  // from the same file system.
  const auto below = space.freeBytes(dir_ / "no" / "such" / "file.avi");
  ASSERT_TRUE(here.has_value());
  ASSERT_TRUE(below.has_value());
  EXPECT_GT(*here, 0u);
  // Same file system: equal up to what other processes wrote meanwhile.
  EXPECT_NEAR(static_cast<double>(*here), static_cast<double>(*below), 64.0 * 1024 * 1024);
}

}  // namespace

// ---- Serial port ----------------------------------------------------------------------------

namespace {

// A pseudo-terminal pair: the port opens the slave side, the test reads the master side.
struct Pty {
  Pty() {
    master = ::posix_openpt(O_RDWR | O_NOCTTY);
    // slave is set only when all three calls succeed; an empty name therefore means no
    // pseudo-terminal, which the test asserts.
    if (master >= 0 && ::grantpt(master) == 0 && ::unlockpt(master) == 0) slave = ::ptsname(master);
  }
  ~Pty() {
    if (master >= 0) ::close(master);
  }
  // What arrives within about a second, up to `n` bytes.
  std::string read(size_t n) {
    std::string got;
    // At most 100 polls of 10 ms each; the loop stops early once n bytes have arrived, and a poll
    // that times out or fails is simply skipped.
    for (int i = 0; i < 100 && got.size() < n; ++i) {
      pollfd p{master, POLLIN, 0};
      if (::poll(&p, 1, 10) <= 0) continue;
      char b[256];
      const ssize_t k = ::read(master, b, sizeof b);
      if (k > 0) got.append(b, static_cast<size_t>(k));
    }
    return got;
  }
  int master = -1;
  std::string slave;
};

TEST(SerialPortTest, WritesThroughAPseudoTerminalAt57600Baud8N1WithoutFlowControl) {
  Pty pty;
  ASSERT_FALSE(pty.slave.empty());
  // The line settings as the slave side holds them.
  const auto einstellungen = [&] {
    termios t{};
    // Opened non-blocking and without becoming the controlling terminal, only to read the
    // settings.
    const int fd = ::open(pty.slave.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(::tcgetattr(fd, &t), 0);
    ::close(fd);
    return t;
  };
  // Taken before the port opens, so the settings after close can be compared with it.
  const termios vorher = einstellungen();
  kx::system::TermiosSerialPort port;
  std::string error;
  ASSERT_TRUE(port.open(pty.slave, error)) << error;
  EXPECT_TRUE(port.isOpen());

  const termios t = einstellungen();
  EXPECT_EQ(::cfgetospeed(&t), static_cast<speed_t>(B57600));
  EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  // No parity, one stop bit and no hardware flow control.
  EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
  EXPECT_EQ(t.c_iflag & (IXON | IXOFF), 0u);
  EXPECT_EQ(t.c_oflag & OPOST, 0u) << "raw: CR LF goes out as it is";

  const std::string bytes = "$GPGGA,1*00\r\n$GPRMC,2*00\r\n";
  ASSERT_TRUE(port.write(bytes, error)) << error;
  EXPECT_EQ(pty.read(bytes.size()), bytes);

  port.close();
  EXPECT_FALSE(port.isOpen());
  // Writing after close fails.
  EXPECT_FALSE(port.write("x", error));
  // Closed, the terminal has its own settings back.
  const termios nachher = einstellungen();
  EXPECT_EQ(::cfgetospeed(&nachher), ::cfgetospeed(&vorher));
  EXPECT_EQ(nachher.c_lflag, vorher.c_lflag);
  EXPECT_EQ(nachher.c_oflag, vorher.c_oflag);
  EXPECT_EQ(nachher.c_iflag, vorher.c_iflag);
}

// A missing device, and a file that is no device, are refused and named; the file is untouched.
TEST(SerialPortTest, OnlyADeviceOpens) {
  const std::string datei = (std::filesystem::temp_directory_path() /
                             ("kx_serial_" + std::to_string(::getpid()) + ".txt")).string();
  { std::ofstream(datei) << "kept"; }
  // Both cases must fail, and the error text must name the device it was given.
  for (const std::string& geraet : {std::string("/nonexistent/ttyKX0"), datei}) {
    SCOPED_TRACE(geraet);
    kx::system::TermiosSerialPort port;
    std::string error;
    EXPECT_FALSE(port.open(geraet, error));
    EXPECT_NE(error.find(geraet), std::string::npos) << error;
    EXPECT_FALSE(port.isOpen());
  }
  // The unchanged "kept" shows that the failed open neither wrote to the file nor truncated it.
  std::ifstream in(datei);
  std::string inhalt;
  std::getline(in, inhalt);
  EXPECT_EQ(inhalt, "kept");
  std::filesystem::remove(datei);
}

}  // namespace
