#pragma once
// CAIRNSET.INI, the planner's own configuration: its folders and picture names.
#include <cstdint>
#include <filesystem>
#include <string>

namespace cairnset {

struct INIType {
  std::string Menupfad = "..\\DATEN\\MENU\\";  // pictures, calibration, lists, task files
  std::string Datenpfad = "..\\DATEN\\";       // KSXInfo.txt and Allgemeines\FLIGHTPATH.TRS
  std::string Kartendatei = "HuegellandMAP.bmp";
  std::string Satellitendatei = "HuegellandSAT.bmp";
  std::string Kalibrierdatei = "HuegellandMAP.cal";
  int32_t Maximieren = 0;  // 1: the window starts maximised
  std::string Flugplatzpfad;  // folder of AIRPORTINFO.TXT (the landscape folder)
};

inline constexpr const char* kIniLesefehler = "Fehler beim Lesen der INI-Datei!";

// Line 1 is a comment; lines 2 to 6 and 8 are taken whole (nothing trimmed), line 7 is a number.
// False, with `ini` at the presets above, when the file cannot be read.
bool LeseCairnsetIni(const std::filesystem::path& datei, INIType& ini);

}  // namespace cairnset
