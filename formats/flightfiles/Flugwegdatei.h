#pragma once
// The track file "Daten\Allgemeines\flightpath.trs": the simulator's flight recorder writes it at the
// end of a run; the debriefing (barogram, plot, replay), the evaluation tool, the planner's track
// overlay and the launcher's export read it through this module only.
//
// Layout (code page 1252, CR LF, every number right-aligned in a field of 10 characters with a fixed
// number of decimals; a wider number widens its field to the left, a minus sign stands directly
// before the digits; no separators between the fields):
//
//   line 1          N = number of samples + 1, a plain integer without leading blanks
//   lines 2 .. N    one sample each, 13 fields (130 characters):
//                     1 sample number (0 decimals)   2 time of day, s (0)   3 latitude, deg (5)
//                     4 longitude, deg (5)   5 altitude, m (2)   6 ground elevation, m (2)
//                     7 bank, deg (2)   8 pitch, deg (2)   9 heading + 90, deg (1, not wrapped)
//                    10 airspeed, m/s (2)   11 vario, m/s (2)   12 air-mass vertical speed, m/s (2)
//                    13 engine running 1.0 / 0.0 (1)
//                   The ground elevation comes sixth in the file, last in the record.
//   line N + 1      summary, 3 fields: elapsed real time, s (0); task length, m (1);
//                   average task speed, km/h (2)
//
// With fields of 10 the planner's fixed columns 12-20 (time), 23-30 (latitude) and 33-40
// (longitude) hold their values.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Lesebericht.h"

// One track sample: twelve singles, in the recorder's record order.
struct FlugwegpunktTyp {
  float Uhrzeit = 0;              // time of day, s
  float Breitengrad = 0;          // latitude, deg (north positive)
  float Laengengrad = 0;          // longitude, deg (east positive)
  float Flughoehe = 0;            // altitude above sea level, m
  float Querlage = 0;             // bank, deg
  float Laengslage = 0;           // pitch, deg
  float Steuerkurs = 0;           // compass heading, deg: 57.3 x Kurswinkel + 90, not wrapped
  float Luftgeschwindigkeit = 0;  // airspeed, m/s
  float Variometer = 0;           // climb rate of the glider, m/s, up positive
  float Luftmassensteigen = 0;    // vertical speed of the air at the glider, m/s, up positive
  float Gelaendehoehe = 0;        // ground elevation under the glider, m
  float MotorAn = 0;              // 1.0 while an engine runs, else 0.0
};

namespace kx::flightfiles {

// The file's place below the installation root (Windows form: resolve with kx::files::resolve).
inline constexpr const char* kFlugwegdateiPfad = "Daten\\Allgemeines\\flightpath.trs";

// The recorder's capacity: samples 1..30000. Readers keep no more.
inline constexpr int kMaxFlugwegpunkte = 30000;

// The closing line. None of the readers uses it; it is kept for the round trip.
struct FlugwegZusammenfassung {
  float Flugzeit = 0;        // elapsed real time of the run, s
  float Aufgabenlaenge = 0;  // task length, m (before the result file credits the distance)
  float Schnitt = 0;         // task length over the elapsed real time, km/h; 0 when that is 0
};

struct Flugwegdatei {
  std::vector<FlugwegpunktTyp> Punkte;  // Punkte[i - 1] is sample i of the file
  FlugwegZusammenfassung Zusammenfassung;
};

// The file's bytes for the samples (sample 1 first) and the summary.
std::string formatTrackFile(std::span<const FlugwegpunktTyp> samples,
                            const FlugwegZusammenfassung& summary);
inline std::string formatTrackFile(const Flugwegdatei& track) {
  return formatTrackFile(track.Punkte, track.Zusammenfassung);
}
// One sample line without its line end (i = the sample number).
std::string formatTrackSample(int32_t i, const FlugwegpunktTyp& sample);

// Writes the file through a temporary file renamed over the old one: on failure the old file is
// untouched, false is returned and `error` says why.
bool writeTrackFile(const std::filesystem::path& path, std::span<const FlugwegpunktTyp> samples,
                    const FlugwegZusammenfassung& summary, std::string* error = nullptr);

// Reads the file into `track`. Line 1 gives the number of sample lines; each sample line needs its
// 13 numbers (blank-separated, anything behind them ignored), then the summary line its three.
// A value out of range is a fault naming its line: latitude beyond +-90, longitude beyond +-180,
// altitudes beyond +-1e5 m, speeds beyond +-1e4 m/s, anything else beyond +-1e7.
// Samples past kMaxFlugwegpunkte are skipped with a warning. On a fault the samples read before it
// stay in `track.Punkte` and the summary keeps the value it had; `track.Punkte` is replaced only
// from line 2 on, so a missing file or a bad first line leaves the caller's samples in place.
ReadReport readTrackFile(const std::filesystem::path& path, Flugwegdatei& track);
// The same for file contents in memory; `name` heads the error texts.
ReadReport parseTrackFile(std::string_view bytes, const std::string& name, Flugwegdatei& track);

}  // namespace kx::flightfiles
