#pragma once
// Small utilities of the simulator core that other programs use too.
#include <string>

// Elapsed time as "h :mm :ss" (hours without leading zeros). Minutes and seconds come from the
// same rounded total (halves to even), so 3599.7 s reads "1 :00 :00".
std::string SekundenZuZeittext(float Sekunden);

// Planar distance (m).
float Entfernung2D(float x1, float y1, float x2, float y2);

// True when the file (a Windows path; relative paths start in EXE) can be opened for reading.
bool DateiVorhanden(const std::string& Dateiname);
