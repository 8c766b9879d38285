#pragma once
// The flight recorder and the result file: samples the glider every 2 s of simulated time into
// `Flugweg` and, at the end of the run, writes the track file (Daten\Allgemeines\flightpath.trs)
// and the result file (results.txt). Their layouts live in the flight-file library (kx_flightfiles),
// which the debriefing, the evaluation tool, the planner and the launcher read them with; this unit
// decides what goes into them and when.
#include <cstdint>
#include <string>
#include <vector>

#include "AtomicWrite.h"
#include "Ergebnisdatei.h"
#include "Flugwegdatei.h"

// Samples 1..FlugwegAnzahl - 1; index 0 is not used. Room for 30000 samples (16 h 40 min).
extern FlugwegpunktTyp Flugweg[kx::flightfiles::kMaxFlugwegpunkte + 1];
extern int32_t FlugwegAnzahl;           // index of the next free entry: samples stored + 1
extern int32_t NaechsterFlugwegFrame;   // Bildzaehler at which the next sample is due
// LiesMillisekunden when loading ended: the track file's summary gives the real time since then.
extern int64_t Laufzeitbeginn;

// Frame 3: the first sample falls due two seconds of frames later.
void StarteFlugwegAufzeichnung();
// Every frame from frame 6: stores a sample when it is due (every 2 s of simulated time, also in
// time lapse). A full table takes no more samples.
void SpeichereFlugwegpunkt();

// End of the run, before the result file: adds the track file (its path and bytes) to the group
// SchreibeFlugdateien writes.
void SchreibeFlugwegDatei(std::vector<kx::files::GroupFile>& gruppe);

// The result of the run from the shared state, without the date and the flight number. Credits the
// distance flown into Aufgabenlaenge (task types 2 to 5) and adds the last stretch of competitors
// still under way to their Strecke.
kx::flightfiles::Ergebnisdatei BerechneErgebnis();

// One competitor's figures of the result file (distance m, speed km/h, whole points). `objekt`
// tells whether the competitor's traffic object is in the traffic table, `aktiv` whether it still
// flies, `weg` its distance from the route point it passed last (m), added to the Strecke of a
// competitor still under way; a competitor without an object counts as not started.
struct KonkurrentenWertung {
  float Strecke = 0, Schnitt = 0, Punkte = 0;
};
KonkurrentenWertung WerteKonkurrentAus(int32_t i, bool objekt, bool aktiv, float weg, float L0);

// End of the run, after the track file: adds the result file to the group, BerechneErgebnis with
// the day's short date and a flight number drawn from a freshly seeded generator. False, with
// `fehler` naming the file and the cause, when the task type has no result layout.
bool SchreibeErgebnisDatei(std::vector<kx::files::GroupFile>& gruppe, std::string& fehler);

// End of the run: the track file and the result file, as the two routines above make them, written
// as one group: after a failure or a crash both are new or both are as they were. False, with
// `fehler` naming the cause, when they cannot be written.
bool SchreibeFlugdateien(std::string& fehler);
// The group's journal in the data folder (see kx::files::writeFileGroup).
inline constexpr const char* kFlugdateienJournal = "flightfiles.pending";

// Start values of the recorder.
void SetzeFlugschreiberZurueck();
