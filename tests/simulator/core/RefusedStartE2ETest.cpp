// A simulator program refuses to start on a damaged demo installation copied below a folder whose
// name holds an umlaut and blanks: its message (on stderr, as in the box) names the file byte for
// byte as the system gives it, says what is wrong in the pilot's language and the step that mends it.
// A warning before it names its file the same way.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "DemoInstallation.h"

namespace {
namespace fs = std::filesystem;

std::string lies(const fs::path& datei) {
  std::ifstream in(datei, std::ios::binary);
  std::stringstream alles;
  alles << in.rdbuf();
  return alles.str();
}

// Sets the integer of the settings line whose comment begins with `kommentar`.
void setzeEinstellung(const fs::path& root, const std::string& kommentar, int wert) {
  const fs::path datei = root / "Daten" / "KSXInfo.txt";
  std::string text = lies(datei);
  const size_t marke = text.find(kommentar);
  ASSERT_NE(marke, std::string::npos) << kommentar;
  const size_t ende = text.find_last_of("0123456789", marke) + 1;
  const size_t anfang = text.find_last_not_of("-0123456789", ende - 1) + 1;
  const std::string zahl = std::to_string(wert);
  text.replace(anfang, ende - anfang, std::string(ende - anfang - zahl.size(), ' ') + zahl);
  std::ofstream(datei, std::ios::binary) << text;
}

class RefusedStart : public ::testing::Test {
 protected:
  void SetUp() override {
    ordner_ = fs::temp_directory_path() / ("kx_refused_" + std::to_string(::getpid()));
    fs::remove_all(ordner_);
    const fs::path erzeugt = ordner_ / "demo";
    const std::string demo = std::string(KX_BUILD_DIR) + "/bin/kestrix_demo '" + erzeugt.string() + "' > /dev/null";
    ASSERT_EQ(std::system(demo.c_str()), 0) << demo;
    root_ = ordner_ / "Kestrix f\u00fcr Piloten" / "Segel Flug";
    fs::create_directories(root_.parent_path());
    fs::copy(erzeugt, root_, fs::copy_options::recursive);
    fs::remove_all(erzeugt);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(ordner_, ec);
  }
  // Runs the program to its end; its exit status, stderr in `fehlerausgabe`.
  int starte(const std::string& programm, std::string& fehlerausgabe) {
    const fs::path log = ordner_ / "stderr.txt";
    const std::string befehl = "cd '" + (root_ / "EXE").string() + "' && KESTRIX_ROOT='" + root_.string() +
                               "' SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy timeout 120 '" +
                               std::string(KX_EXE_DIR) + "/" + programm + "' 2> '" + log.string() + "'";
    const int status = std::system(befehl.c_str());
    fehlerausgabe = lies(log);
    return status;
  }
  fs::path ordner_, root_;
};

TEST_F(RefusedStart, NamesTheFileAsItIsAndSaysWhatToDoInThePilotsLanguage) {
  const fs::path airportinfo = root_ / "Daten" / "Landschaften";
  fs::path flugplaetze;
  for (const auto& e : fs::directory_iterator(airportinfo)) flugplaetze = e.path() / "Airportinfo.txt";
  ASSERT_TRUE(fs::exists(flugplaetze)) << flugplaetze;
  const std::string typ = kx::demo::kGliderType;
  const fs::path acdata = root_ / "Daten" / "AC-Daten" / typ / (typ + "ACData.txt");
  ASSERT_TRUE(fs::exists(acdata)) << acdata;
  // German: the landscape's airfield file is missing, and the background picture is none.
  setzeEinstellung(root_, "!Sprache", 1);
  fs::rename(flugplaetze, ordner_ / "Airportinfo.txt");
  fs::path bild;
  for (const auto& e : fs::directory_iterator(root_ / "Daten" / "Allgemeines")) {
    std::string name = e.path().filename().string();
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name == "schreibtisch.jpg") bild = e.path();
  }
  ASSERT_FALSE(bild.empty());
  std::ofstream(bild, std::ios::binary) << "kein Bild";
  std::string err;
  int status = starte("Kestrix_Soft", err);
  ASSERT_TRUE(WIFEXITED(status)) << status << "\n" << err;
  EXPECT_EQ(WEXITSTATUS(status), 1) << err;
  EXPECT_NE(err.find("Kestrix: background picture " + bild.string() + ": "), std::string::npos) << err;
  EXPECT_NE(err.find("Kestrix: Der Simulator kann nicht starten:\n" + flugplaetze.string() +
                     ": kann nicht gelesen werden (" + std::strerror(ENOENT) +
                     "); bitte die Landschaft neu installieren oder im Men\u00fc (Menu) eine andere w\u00e4hlen\n"),
            std::string::npos)
      << err;
  fs::rename(ordner_ / "Airportinfo.txt", flugplaetze);

  // French: the aircraft data hold a word where a number belongs.
  setzeEinstellung(root_, "!Sprache", 3);
  std::string daten = lies(acdata);
  size_t zeile86 = 0;
  for (int z = 1; z < 86; ++z) zeile86 = daten.find('\n', zeile86) + 1;
  const size_t anfang = daten.find_first_not_of(" \t", zeile86);
  daten.replace(anfang, daten.find_first_of(" \t\r\n", anfang) - anfang, "zehn");
  std::ofstream(acdata, std::ios::binary) << daten;
  status = starte("Kestrix_Soft", err);
  ASSERT_TRUE(WIFEXITED(status)) << status << "\n" << err;
  EXPECT_EQ(WEXITSTATUS(status), 1) << err;
  EXPECT_NE(err.find("Le simulateur ne peut pas d\u00e9marrer :\n" + acdata.string() +
                     ":86: pas un nombre : \"zehn\" ; r\u00e9installez le type de planeur ou choisissez-en un autre "
                     "dans le menu (Menu)\n"),
            std::string::npos)
      << err;
}

}  // namespace
