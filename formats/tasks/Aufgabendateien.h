#pragma once
// The task files of the planner: the last-task file LastWP<n>.ini of a start scenario (which the
// launcher shows) and the task files *.WPS. Numbers are written in the 23-character scientific
// notation; readers take any real notation with ".". Texts are code page 1252.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

inline constexpr const char* kLetzteStreckeKopf = "KSX-PC 4: Wegpunkt-Info f\xFCr MENU.EXE";
inline constexpr const char* kWPSKopf = "WPs f\xFCr KSX 4";

// "LastWP" + scenario number + ".ini".
std::string LetzteStreckeName(int32_t Szenario);

struct LetzteStrecke {
  int32_t Szenario = 0;
  std::array<std::string, 3> Name;      // of point 1, 2, 3, "n/a" when none
  std::array<double, 3> Breite{}, Laenge{};  // degrees
  std::array<std::string, 3> Position;  // position texts
  std::string Entfernung;               // the task distance in km ("n/a" when none)
  bool operator==(const LetzteStrecke&) const = default;
  // Every coordinate 0: a file written before any task was planned; it holds no task.
  bool OhneAufgabe() const;
};

// A point's position text as the planner writes it into the file: "52°15.402N, 9°12.198E" (code
// page 1252), degrees and minutes with three decimals.
std::string LetzteStreckePosition(double laenge, double breite);

// The 15 lines: heading, scenario, then per point name, latitude, longitude and position text,
// then the distance. False with "name, Zeile n: ..." when the file is short or a coordinate does
// not convert (nothing is taken then); an unreadable file gives "name: ...".
// The reason in `fehler` is in Sprache 1 German, 2 English, 3 French (German otherwise).
bool LeseLetzteStreckeDatei(const std::filesystem::path& datei, LetzteStrecke& s, std::string& fehler,
                            int32_t Sprache = 1);
// The file's bytes.
std::string LetzteStreckeText(const LetzteStrecke& s);
// Writes through a temporary file; false with the reason when it cannot be written.
bool SchreibeLetzteStreckeDatei(const std::filesystem::path& datei, const LetzteStrecke& s, std::string& fehler);

struct WPSDatei {
  std::array<double, 3> Laenge{}, Breite{};
  std::array<std::string, 3> Name;
  bool operator==(const WPSDatei&) const = default;
};

// Line 1 the heading, lines 2..4 longitude and latitude of the points (anything behind them is a
// comment), lines 5..7 the names. The reason in `fehler` is in Sprache 1 .. 3, as above.
bool LeseWPSDatei(const std::filesystem::path& datei, WPSDatei& w, std::string& fehler, int32_t Sprache = 1);
bool SchreibeWPSDatei(const std::filesystem::path& datei, const WPSDatei& w, std::string& fehler);
