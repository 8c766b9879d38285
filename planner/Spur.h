#pragma once
// Track overlays: the GPS track files *.TRK (one point per line in fixed columns) and the track
// drawn over the map.
//
// TRK columns (1-based): 1 latitude letter, 2..3 degrees, 4 "\xB0", 5..9 minutes, 11 longitude
// letter, 12..14 degrees, 15 "\xB0", 16..20 minutes, 22..38 "dd.MM.yy hh:mm:ss".
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class QImage;
class QColor;

namespace cairnset {

struct TRKType {
  double Laenge = 0, Breite = 0;   // degrees, east and north positive
  std::string BreiteBuchstabe = "N";
  std::string LaengeBuchstabe = "E";
  double Zeit = 0;  // days since 30 December 1899 (time of day only for a simulator track)
};

inline constexpr size_t kSpurMax = 30000;
// The track last loaded (empty: none).
extern std::vector<TRKType> Spur;

// Days since 30 December 1899 of "dd.MM.yy hh:mm:ss" (years 00..49 are 2000..2049); false when
// the text is not in that form.
bool LeseDatumZeit(const std::string& text, double& tage);
std::string DatumZeitText(double tage);

// One line of a TRK file, without its line end (code page 1252).
std::string TRKZeile(const TRKType& p);

struct Spurlesung {
  std::vector<TRKType> Punkte;
  bool Gekuerzt = false;  // more than kSpurMax points: the first kSpurMax are kept
  std::string Fehler;     // "file, Zeile n: ..." of a line that does not convert; reading stops there
};
// Reads a TRK file; the hemisphere letters S and W make the degrees negative. A file that cannot
// be opened gives Fehler and no points.
Spurlesung LeseTRK(const std::filesystem::path& datei);
// Writes the points (times of 0 or less replaced by `jetzt`, also in `punkte`) through a
// temporary file; false with `fehler` when it cannot be written.
bool SchreibeTRK(const std::filesystem::path& datei, std::vector<TRKType>& punkte, double jetzt,
                 std::string& fehler);

// Lines of width 2 from map pixel to map pixel of the points.
void ZeichneSpur(QImage& bild, const std::vector<TRKType>& punkte, const QColor& farbe);

}  // namespace cairnset
