#pragma once
// NBBarograph: the barogram page, altitude and terrain over time on a barograph chart, with a
// read-out of one moment under the pointer.

namespace nb {

extern int Barographpuffer;  // the chart without read-out, 800 x 600; -1 while closed

// The time scale from samples 1 and N-1: column = round((t - t1) x s) + 3, s = 794 / (tL - t1).
// Not valid for fewer than two samples or equal first and last times.
struct Barographskala {
  bool gueltig = false;
  double t1 = 0, tL = 0, s = 0;
};
Barographskala Zeitskala();
int BarographSpalte(const Barographskala& skala, double zeit);
// Rows of a height in metres: the curves, and the height grid one row lower.
int BarographZeile(double hoehe);
int BarographGitterzeile(double hoehe);

// Allocates Barographpuffer anew (the opening).
void NeuerBarographpuffer();
// Re-reads the track, draws the chart, copies it to the screen with the help box and shows it.
void DrawBarogram();
// The read-out for a pointer column (3..796); nothing but the chart without a time scale.
void ShowBarogramValues(int spalte);
// The sample the read-out shows for a column (1..N-1); 0 without a time scale.
int BarographProbe(int spalte);
void GibBarographpufferFrei();

}  // namespace nb
