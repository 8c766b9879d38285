// The serial position output end to end: the demo installation's settings name the slave side of
// a pseudo-terminal as the device, the software build flies a short run (Space starts the flight,
// Esc and Enter end it) and the master side receives GGA and RMC sentences in turn, about one
// pair a second, each with its checksum.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <vector>

#include "DemoSettings.h"
#include "SetupFile.h"

namespace {
namespace fs = std::filesystem;

std::string pruefsumme(const std::string& koerper) {
  unsigned char x = 0;
  for (char c : koerper) x = static_cast<unsigned char>(x ^ static_cast<unsigned char>(c));
  const char* hex = "0123456789ABCDEF";
  return {hex[x >> 4], hex[x & 15]};
}

TEST(KavirE2ETest, AMovingMapOnAPseudoTerminalReceivesThePositionEverySecond) {
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  const std::string slave = ::ptsname(master);
  // Held open so that the pseudo-terminal keeps what was written after the simulator ends.
  const int halter = ::open(slave.c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(halter, 0);

  const fs::path root = fs::temp_directory_path() / ("kx_e2e_kavir_" + std::to_string(::getpid()));
  fs::remove_all(root);
  const std::string demo = std::string(KX_BUILD_DIR) + "/bin/kestrix_demo '" + root.string() + "'";
  ASSERT_EQ(std::system(demo.c_str()), 0) << demo;
  SetupType setup;
  const fs::path einstellungen = root / "Daten" / "KSXInfo.txt";
  ASSERT_TRUE(LeseSetupDatei(setup, einstellungen));
  EXPECT_TRUE(setup.KavirPort.empty()) << "off in the demo installation";
  // In the air from the start, so that the position moves at once.
  setup = kx::demo::demoAirStartSettings();
  setup.KavirPort = slave;
  ASSERT_TRUE(SchreibeSetupDatei(setup, einstellungen));
  std::ofstream(root / "EXE" / "Auswahl") << "#!/bin/sh\n";
  fs::permissions(root / "EXE" / "Auswahl", fs::perms::owner_all);

  const std::string command = "cd '" + (root / "EXE").string() + "' && KESTRIX_ROOT='" + root.string() +
                              "' SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy "
                              "KESTRIX_KEY_SCRIPT='57@3000-3500,1@8000-8500,28@9500-10000' timeout 120 '" +
                              std::string(KX_EXE_DIR) + "/Kestrix_Soft'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);

  std::string empfangen;
  for (;;) {
    pollfd p{master, POLLIN, 0};
    if (::poll(&p, 1, 200) <= 0) break;
    char b[4096];
    const ssize_t n = ::read(master, b, sizeof b);
    if (n <= 0) break;
    empfangen.append(b, static_cast<size_t>(n));
  }
  ::close(halter);
  ::close(master);
  fs::remove_all(root);

  const std::regex gga(R"(\$(GPGGA,\d{6}\.00,\d{4}\.\d{4},[NS],\d{5}\.\d{4},[EW],1,07,1\.1,-?\d+\.\d,M,,M,,)\*([0-9A-F]{2}))");
  const std::regex rmc(R"(\$(GPRMC,\d{6}\.00,A,\d{4}\.\d{4},[NS],\d{5}\.\d{4},[EW],-?\d+\.\d,-?\d+\.\d,\d{6},,)\*([0-9A-F]{2}))");
  std::vector<std::string> zeilen;
  std::istringstream in(empfangen);
  for (std::string z; std::getline(in, z);) {
    ASSERT_FALSE(z.empty());
    ASSERT_EQ(z.back(), '\r') << "CR LF line ends";
    z.pop_back();
    zeilen.push_back(z);
  }
  ASSERT_GE(zeilen.size(), 6u) << empfangen;
  for (size_t i = 0; i < zeilen.size(); ++i) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(zeilen[i], m, i % 2 == 0 ? gga : rmc)) << zeilen[i];
    EXPECT_EQ(m[2].str(), pruefsumme(m[1].str())) << zeilen[i];
  }
  // The glider flies after Space: the position of the last fix is not that of the first.
  const auto position = [](const std::string& z) { return z.substr(17, 24); };
  EXPECT_NE(position(zeilen.front()), position(zeilen[zeilen.size() - 2 + zeilen.size() % 2]))
      << empfangen;
}

}  // namespace
