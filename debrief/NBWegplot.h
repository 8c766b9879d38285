#pragma once
// NBWegplot: the flight-path page: the track as dots over the landscape's task map with the task
// markers, a profile strip of terrain and altitude, the replay, the read-out and the flown area.
#include <string>

#include "Buffer.h"

namespace nb {

inline constexpr int kKartenansichtHoehe = 440;  // rows 0..439 show the map

extern int KartenPuffer, Spurpuffer;  // -1 while the page is closed
extern int KartenBreite, KartenHoehe;  // pixels
struct KartengrenzenTyp {
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0;  // local m: west, east, north, south edge
};
extern KartengrenzenTyp Kartengrenzen;

// The window of the map shown (left, right, top, bottom map pixel; copied are left..right-1 and
// top..bottom-1) and the glider's position on the screen.
struct KartenausschnittTyp {
  int links = 0, rechts = 0, oben = 0, unten = 0;
  int flugzeugX = 399, flugzeugY = 220;
};
extern KartenausschnittTyp Kartenausschnitt;

int MeterZuKartenX(double x);
int MeterZuKartenY(double y);

// Reads the map description, allocates both map buffers, loads the picture and draws the task
// markers. False (with a message naming the file) when the description cannot be used; the
// page then stays closed.
bool DrawSceneryMap();
// The window around a map pixel (d, h) for a map of `breite` x `hoehe`.
KartenausschnittTyp BerechneKartenausschnitt(int d, int h, int breite, int hoehe);
// The window around a point (local m); ZeigeKartenausschnitt also copies it into rows 0..439 of
// Bildschirmpuffer (black where the map does not reach).
void SetzeKartenausschnitt(double x, double y);
void ZeigeKartenausschnitt(double x, double y);

// Profile strip: r = min(1, 794 / N); a sample's column and a height's row.
double StreifenFaktor();
int StreifenSpalte(int probe);
int StreifenZeile(double hoehe);

// The still plot.
void PlotFlightPath();
// The replay, one sample per call: BeginneWiedergabe, then WiedergabeSchritt(1 .. N-1);
// BeendeWiedergabe(k) draws the whole track with the window at sample k (Esc, or the end).
void BeginneWiedergabe();
extern int Wiedergabeprobe;  // the sample the replay reached last
void WiedergabeSchritt(int probe);
void BeendeWiedergabe(int probe);
// Draws every track dot into Spurpuffer again.
void ZeichneSpurpunkte();
// The sample a strip column shows (1..N-1); 0 for an empty track.
int StreifenProbe(int spalte);
// The read-out of the moment under a strip column.
void ShowTrackSample(int spalte);

// The flown area: the map pixels of all samples widened by 100 and kept inside the map.
kx::kit::Rect Flugbereich();
// The flown area of Spurpuffer as "_track.PCX", then the shutter.
void SpeichereFlugbereich();
// The printing notice over the map view, 3 s, then the view again.
void ZeigeDruckhinweisKarte();
void GibKartenpufferFrei();

// When the track could not be read whole: a box with the reason, centred on row y.
void ZeichneFlugweghinweis(int y);

}  // namespace nb
