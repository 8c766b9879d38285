#pragma once
// Utility routines the whole simulator uses: time texts, distances, bearings, the polygon test,
// the file test, the millisecond clock, waits and program start.
// Positions are landscape metres (x east, y south, z down); bearings are compass degrees 0..360.
#include <cstdint>
#include <string>

#include "Hilfsroutinen.h"  // SekundenZuZeittext, Entfernung2D, DateiVorhanden

// The computer's date as the result file and the photo viewfinder show it: "dd.mm.yy" in every
// locale (the debriefing keeps 8 characters of it).
std::string KurzesDatum();

float Entfernung3D(float x1, float y1, float z1, float x2, float y2, float z2);
// Distances to the eye point (AugeX, AugeY, AugeZ).
float EntfernungZumAuge2D(float x, float y);
float EntfernungZumAuge3D(float x, float y, float z);

// Compass bearing from point 1 to point 2 (north 0, east 90, south 180, west 270). An east-west
// offset below 0.02 m counts as +0.02 m.
float Peilung(float x1, float y1, float x2, float y2);
// The same rule with another smallest east-west offset (the view and nose headings use 0.2 m).
float PeilungMitMindestabstand(float x1, float y1, float x2, float y2, float MinDx);

// Compass headings of the cockpit view (from the eye point) and of the glider's nose (from the
// glider): the bearing to the point 100 m ahead in the view or body frame, with the 0.2 m rule.
// Both need the rotation matrices of the frame (BerechneDrehmatrizen).
float BerechneBlickkurs();
float BerechneKompasskurs();

// 1, 0 or -1.
int32_t Vorzeichen(float x);

// True when (x, y) lies on the non-negative side of every edge of the polygon P[0..n-1]
// (three Singles per point, the third unused): exact for convex polygons whose corners run
// clockwise on the map (x east, y south); points on an edge are inside. n < 1 is never inside.
bool PunktImPolygon(int32_t n, const float P[][3], float x, float y);

// Milliseconds of the frame counter (monotonic, from the services' clock).
int64_t LiesMillisekunden();

// Waits `ms` milliseconds on the monotonic clock; window events are processed meanwhile.
void Warte(float ms);

// Starts a program of the installation. `Befehlszeile` is "NAME.EXE arg ...": the program is the
// executable NAME in the EXE folder (no shell, no PATH search), the arguments are split at
// blanks. `Ordner` is the working folder (Windows path; empty: the current folder).
// `Prioritaet` 0 idle, 1 normal, 2 high, 3 real-time (other values normal; advisory).
// `Wartemodus` 0 no wait, 1 until the program has started, 2 until it ends.
// A failure shows "Fehler beim Aufruf von " + the command line and returns false; never throws.
bool StarteProgramm(const std::string& Befehlszeile, const std::string& Ordner, int32_t Prioritaet,
                    int32_t Wartemodus);

// The executable a command's program name stands for (NAME.EXE -> <root>/EXE/NAME, matched
// case-insensitively); empty when the name is not a plain name.
std::string ProgrammPfad(const std::string& Programmname);
