#pragma once
// The main window unit: the frame loop run from the idle handler, the simulated time and frame
// rate, and the end of the run.
//
// Platform services (clock, keys, program start, messages, display) come from
// kx::sim::services(), so tests drive the loop with fakes.
#include <cstdint>

// The program: the start-up, then frames until the run has ended. A start-up fault is shown
// once (naming the file and line), the display restored, and 1 returned; 0 after a run.
int Programmblock();

// The start-up of a flight in its fixed order, under the loading screen. Throws StartupError.
// It begins with SetzeEinheitenZurueck.
void FormCreate();
// Every unit of the core, the flight and the world back at its program-start state: settings,
// flight state, loaded data, caches and the handles kept into the kit's textures, fonts and
// buffers. A second run in one process starts as the first did.
void SetzeEinheitenZurueck();

// Runs one frame, or the end of the run once `LaufZuEnde` is set: the frame, its presentation and,
// with a frame-rate cap, the wait until the whole frame has lasted its share. Returns "done": true
// once the run has ended and the window is closed. An exception in a frame is logged (rate-limited) and
// the loop goes on; with the developer `Mogelfaktor` each one is shown as a message instead.
bool AppIdle();

// One frame: controls, simulation sub-steps, drawing, simulated time, pause check.
void BerechneBild();

// The render routine of the build (kx::sim::backend::renderScene).
void ZeichneSzene();
// The render routine of the kit builds: one frame through the kit into `Bildschirmpuffer`.
// `nach3D` runs after the 3D scene, before the 2D overlays of the page.
void ZeichneSzeneMitKit(void (*nach3D)() = nullptr);

// Frame-rate measurement and time advance, once per frame after `Bildzaehler` += 1.
void ErhoeheSimulationszeit();
// Every 20th frame: a new `Framerate` (at least 2) from the last 20 frames' duration.
void MesseFramerate();
// Frames per second of the last 20 frames; the current `Framerate` when no time has passed.
float MesseBildzeit();
// Every sub-step: after a faulty ground contact the cockpit view gives way to the orbit view.
void WechsleZurAussensicht();
// End of start-up: one full turn of drawn (not presented) frames so that every direction's
// data is resident before the first real frame.
void Aufwaermrunde();

// The end of the run: runs once (later calls do nothing); each step is guarded and a failing
// step is shown to the user; the close always follows.
void BeendeLauf();
// The end video the run earns ("absturz.avi", "aussenlandung.avi", "geschafft.avi") or "" for
// none (never lifted off, or ended in the air).
const char* Endvideo();

// Duration of the last 20 frames, ms.
extern double Bildblockdauer;
// Frames whose exception was caught since the start of the run.
extern int64_t AbgefangeneFehler;

// Start values of this unit's state (tests).
void SetzeBildschleifeZurueck();
