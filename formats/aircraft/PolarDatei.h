#pragma once
// The polar tool's view of the aircraft data file: the tables of lines 6 to 79 and the values of
// the keyword lines, read into doubles and written back in place.
//
// Reading takes lines 0 to 79 by the shared reader's rules (Flugzeugdaten.h), then looks for the
// keywords "trimm region", "dcl/dc", "reference area", "K-factor", "Aspect ratio",
// "Takeoff weight", "dCDmax", "dCDsteps" and "maximum possible waterballast" in every later line.
// Writing replaces lines 6 to 79 and the numbers in front of four keywords; every other line
// passes through byte for byte. Numbers are written with "." whatever the locale.
#include <string>
#include <string_view>

#include "Flugzeugdaten.h"

namespace kx::aircraft {

// Rows of the drag polar: CL = (r - 10) / 10 for r = 0..30.
inline constexpr int kPolarZeilen = 31;
// Rows of the lift table: angles -20..20, then row 21 (angle at CLmax) and row 22 (CLmax).
inline constexpr int kAlfaMin = -20;
inline constexpr int kAlfaMax = 22;
// Lines 0..79 are rewritten or copied from the start; a shorter file cannot be stored.
inline constexpr int kTabellenZeilen = 80;

struct PolarDaten {
  std::string Flugzeugname;  // line 0
  int KlappenAnzahl = 0;     // N, 1..6
  // Column 0: CL of the row as read; columns 1..N: CD of each flap (exactly 1: no value; a
  // negative value marks a setting with a running engine).
  double CaCwTabelle[kPolarZeilen][kMaxKlappen + 1] = {};
  // Row a (-20..20): column 0 the angle (degrees), columns 1..N the CL; row 21 columns 1..N the
  // angle at CLmax (whole degrees); row 22 CLmax. Use CaAlfa(a, k).
  double CaAlfaTabelle[kAlfaMax - kAlfaMin + 1][kMaxKlappen + 1] = {};
  double Bezugsflaeche = 0;  // m^2 ("reference area")
  double KFaktor = 0;        // induced-drag factor K ("K-factor")
  double Streckung = 0;      // aspect ratio ("Aspect ratio")
  double Startgewicht = 0;   // kg without water ballast ("Takeoff weight")
  double MaxBallast = 0;     // kg ("maximum possible waterballast")
  double CaAnstieg = 0;      // dCL/dalpha per radian ("dcl/dc")
  float TrimmKopf = 0, TrimmSchwanz = 0;  // the two values of the "trimm region" line
  float DCwMax = 0;    // airbrake drag increase ("dCDmax")
  float DCwStufe = 0;  // its step ("dCDsteps")

  double& CaAlfa(int a, int k) { return CaAlfaTabelle[a - kAlfaMin][k]; }
  double CaAlfa(int a, int k) const { return CaAlfaTabelle[a - kAlfaMin][k]; }
};

// x with one (four) decimals, halves away from zero, "." as decimal point.
std::string ZahlText1(double x);
std::string ZahlText4(double x);
// x rounded to `decimals` places (halves to even); the integer part right-aligned in `width`
// characters ("-0" for -1 < x < 0), then "." and exactly `decimals` digits (none and no "." for 0).
std::string ZahlFeld(double x, int width, int decimals);

// Reads the tables and keyword values. False with `error` ("name:line: what") when lines 0..79
// do not hold what the shared reader expects; `data` is untouched then. A missing keyword line
// leaves its value at 0.
bool parsePolarDaten(std::string content, const std::string& name, PolarDaten& data,
                     std::string& error);

// Builds the new file contents from the old ones and `data`: lines 0..5 copied, 6..79 written
// from the tables (TAB-separated), the leading numbers of the "dcl/d", "trimm region", "dCDmax"
// and "dCDsteps" lines replaced (the text behind them keeps its column where there is room), every
// other line copied; all lines end with CR LF. False with `error` when the file has fewer than 80
// lines or lacks one of the four keyword lines, or when the old contents pass the shared reader
// and the new ones do not (the error names the line).
bool schreibePolarDaten(std::string_view original, const PolarDaten& data, std::string& out,
                        std::string& error);

}  // namespace kx::aircraft
