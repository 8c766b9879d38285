/*
 * Builds a throwaway installation tree in the temp directory and points the path lookup at it. It
 * also writes the settings file KSXInfo.txt in its fixed-column text format: each line is a value
 * padded to a set width, then a " !" comment padded to 58, ended by CRLF. The constructor sets the
 * installation root and clears the path cache; the destructor undoes both and deletes the tree.
 */
#include "SettingsFixture.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>

#include "Paths.h"

namespace kxtest {
namespace fs = std::filesystem;

TempInstallation::TempInstallation(const std::string& unterordner) {
  static std::atomic<int> counter{0};
  // The folder name joins the process id with a counter shared by every instance, so installations
  // in one process, or in different processes, get different folders.
  ordner_ = fs::temp_directory_path() / ("kx_sim_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
  // Any folder left under that name is removed first. With a subfolder the root lies below
  // ordner_, but the destructor deletes all of ordner_.
  fs::remove_all(ordner_);
  root_ = unterordner.empty() ? ordner_ : ordner_ / unterordner;
  fs::create_directories(root_ / "EXE");
  fs::create_directories(root_ / "Daten" / "Videos");
  fs::create_directories(root_ / "Daten" / "Anim");
  fs::create_directories(root_ / "Daten" / "Allgemeines");
  kx::files::setInstallationRoot(root_);
  // Cleared after the root changes, so no path found under the earlier root is used again.
  kx::files::clearPathCache();
}

TempInstallation::~TempInstallation() {
  kx::files::setInstallationRoot({});
  kx::files::clearPathCache();
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  fs::remove_all(ordner_, ec);
}

namespace {

// Pads with spaces to at least n characters; longer strings are kept whole, not cut.
std::string pad(std::string s, size_t n) {
  if (s.size() < n) s.append(n - s.size(), ' ');
  return s;
}
std::string comment(const char* c) { return pad(std::string(" !") + c, 58); }
// Right-aligned in 10 columns: 1 becomes nine spaces and a 1. Wider values take more columns.
std::string num(int64_t v) {
  char b[32];
  std::snprintf(b, sizeof b, "%10lld", static_cast<long long>(v));
  return b;
}
// Ten columns with five decimals: 48.5 gives two spaces and 48.50000.
std::string real(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%10.5f", v);
  return b;
}

}  // namespace

// Lines are built in file order, with texts padded to 35 columns and integers to 10. A positive
// lines keeps only that many first lines, for a cut-short file; 0 or less keeps them all.
std::string SettingsFixture::text(int lines) const {
  std::vector<std::string> l;
  auto t = [&](const std::string& s, const char* c) { l.push_back(pad(s, 35) + comment(c)); };
  auto i = [&](int64_t v, const char* c) { l.push_back(num(v) + comment(c)); };
  t(pilot, "Name des Spielers (35 Zeichen)");
  t(club, "Verein des Spielers (35 Zeichen)");
  t(registration, "Kennung des Flugzeugs (35 Zeichen)");
  i(resolution, "Aufloesung 1=640*480 / 2=800*600 / 3=1024*768");
  t(landscape, "Landschaftsname (35 Zeichen)");
  t(gliderType, "Flugzeugtyp (35 Zeichen)");
  i(thermals, "Thermikstaerke 1-10 (1=schlecht / 10=max)");
  i(wind, "Windstaerke 0-10 (0=ohne Wind / 10 = 5m/s)");
  i(windDirection, "Windrichtung in Grad");
  i(gusts, "Boeenstaerke 0-10 (0=ohne Boeen / 10=unfliegbar)");
  i(startTime, "Tageszeit in Sekunden ab Mitternacht");
  i(ballast, "Wasserballast[kg]");
  i(sound, "1=Sound an / 0=Sound aus");
  i(randomControl, "Zufallssteuerung: 0=ohne / 1=mit Randomize");
  i(flightModel, "Flugmodell: 0=realistisch/1=easy");
  i(navModel, "Navmodell: 0=kein Karteneintrag/1=vereinfacht");
  i(documentation, "WP-Dokumentation: 0=GPS/1=mit Fotos");
  i(scenario, "Startscenario");
  i(ownAirfield, "eigene Flugplatznummer falls Scenario <> 0");
  i(goalAirfield, "Nummer des Zielflugplatzes");
  for (double v : lat) l.push_back(real(v) + comment("Koordinate"));
  i(departureHeight, "Abflughoehe bei Wertungsflug");
  i(arrivalHeight, "Mindest-Ankunfthoehe bei Wertungsflug");
  i(inputDevice, "0=Tast./1=Joy./2=Joy.+Ruder/3=FFB-Joy./4=FFB-Joy.+Ruder");
  i(cheat, "Dev-Mogelfaktor");
  // INT32_MIN means no override, and the count follows the competitor list. Any other value is
  // written as it stands, so the count can differ from the competitor lines that follow.
  i(countOverride != INT32_MIN ? countOverride : static_cast<int32_t>(competitors.size()),
    "Anzahl der Konkurrenten");
  for (const Competitor& c : competitors) {
    char b[32];
    // Definition and skill take 5 columns each after the name, which is padded to 15 but not cut.
    std::snprintf(b, sizeof b, "%5d%5d", c.definition, c.skill);
    l.push_back(pad(c.name, 15) + b + " !Name (15 Zeichen) / Nummer der Kumpeldefinition");
  }
  const int32_t rest[] = {outside,     buddyInfo,       cloudHelp,     landingShock,  spin,
                          unbreakable, driver,          volume,        menuPage,      language,
                          units,       timeFromStart,   drawTurnPoints, docCamera,    copilot,
                          ropeBreak,   cloudGraphics,   animations,    sightFactor,   objectSight,
                          objectDensity, airbrakes,     joystickId,    noTimeLapse,   rudder,
                          autoGen1,    autoGen2,        aviWidth,      aviHeight,     aviRate,
                          aviQuality,  aviSize,         aviCodec,      sightWithHeight};
  for (int32_t v : rest) i(v, "Einstellung");
  // The only field cut to its width: padded, then cut to exactly 80 columns.
  l.push_back(pad(videoPath, 80).substr(0, 80) +
              comment("Pfad zum Speichern der Video-Mitschnitte (80 Zeichen)"));
  const int32_t tail[] = {reduced,       cockpitMotion, reflections, engine,   selfLaunch,
                          textureDepth,  maxFramerate,  cardMode,    twoWindow, grass};
  for (int32_t v : tail) i(v, "Einstellung");

  std::string out;
  const size_t n = lines > 0 ? std::min<size_t>(static_cast<size_t>(lines), l.size()) : l.size();
  for (size_t k = 0; k < n; ++k) out += l[k] + "\r\n";
  return out;
}

void SettingsFixture::write(const fs::path& root, int lines) const {
  // Binary mode keeps the \r\n line ends as written. The temporary stream closes at the end of its
  // statement, so the file is complete before the path cache is cleared.
  std::ofstream(root / "Daten" / "KSXInfo.txt", std::ios::binary) << text(lines);
  kx::files::clearPathCache();
}

}  // namespace kxtest
