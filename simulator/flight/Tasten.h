#pragma once
// Unit Tasten: the simulator's keyboard.
//
// VerarbeiteTasten runs once per frame, right after VerarbeiteJoystick. It computes the control
// rates of the frame, then walks one ordered list of entries. Keys are polled by PC scan code
// (set 1) at the moment of the call: there are no key events, and a key pressed and released
// between two frames is not seen. Each entry names its key, the modifiers it tests (left-hand
// Ctrl, Shift and Alt, each held or up; a modifier it does not name is not looked at), an optional
// repeat-guard slot and its action. An entry sees what the entries before it did in the same frame.
//
// The flying keys are built here; the view and camera keys and the display, sound, language and
// option keys take their places in the same list (Tasten.cpp marks each place) with their units.
#include <cstdint>

// ---- Scan codes (set 1) -------------------------------------------------------------------------

namespace scan {
inline constexpr int kEsc = 1, kBackspace = 14, kTab = 15, kEnter = 28, kSpace = 57;
inline constexpr int kCtrl = 29, kShift = 42, kAlt = 56;  // the left-hand keys only
inline constexpr int kQ = 16, kW = 17, kE = 18, kR = 19, kT = 20, kY = 21, kU = 22, kI = 23,
                     kO = 24, kP = 25;
inline constexpr int kA = 30, kS = 31, kD = 32, kF = 33, kG = 34, kH = 35, kJ = 36, kK = 37,
                     kL = 38;
inline constexpr int kZ = 44, kX = 45, kC = 46, kV = 47, kB = 48, kN = 49, kM = 50;
inline constexpr int kKomma = 51, kPunkt = 52, kMinus = 12;
// Digits 1 .. 9 are 2 .. 10, the 0 is 11.
inline constexpr int kZiffer1 = 2, kZiffer0 = 11;
inline constexpr int kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63, kF6 = 64, kF7 = 65,
                     kF8 = 66, kF9 = 67, kF10 = 68, kF11 = 87, kF12 = 88;
inline constexpr int kNum7 = 71, kNum8 = 72, kNum9 = 73, kNumMinus = 74, kNum4 = 75, kNum6 = 77,
                     kNumPlus = 78, kNum1 = 79, kNum2 = 80, kNum3 = 81, kNum0 = 82,
                     kNumKomma = 83, kNumMal = 55;
}  // namespace scan

// ---- State ----------------------------------------------------------------------------------------

// Repeat guard: per slot the Bildzaehler at which its entry last acted. Kept for the whole run.
inline constexpr int kTastensperren = 80;
extern int32_t Tastensperre[kTastensperren];
// Per slot: the toggle's key combination has been held since the entry last acted, so it waits for
// the key to come up before it acts again.
extern bool TasteGehalten[kTastensperren];

extern float SchlepperKurvenrate;       // rad per sub-step, tow plane turn commanded by Z and X
extern uint8_t FahrwerkWarAusgefahren;  // undercarriage state before the last U

// ---- The entry list ---------------------------------------------------------------------------------

// How an entry tests a modifier.
enum class Halten : uint8_t { egal, gedrueckt, los };

// What an action did with its press: a guarded entry's slot takes Bildzaehler (verbraucht), or
// keeps its value because the press counted for nothing (behalten: tried again next frame).
enum class Druck : uint8_t { verbraucht, behalten };

inline constexpr int kKeineSperre = -1;

struct Tasteneintrag {
  int32_t Taste = 0;                  // scan code
  Halten Strg = Halten::egal, Umschalt = Halten::egal, Alt = Halten::egal;
  int32_t Sperre = kKeineSperre;      // guard slot, or kKeineSperre
  int32_t Teiler = 4;                 // the guard holds for Framerate / Teiler frames
  // Tested before the key: while it fails the entry is skipped and its slot keeps its value.
  bool (*Gruppe)() = nullptr;
  // Tested with the key, like a modifier.
  bool (*Mitbedingung)() = nullptr;
  Druck (*Aktion)() = nullptr;        // with the conditions tested after the guard
  // A stepping key (flaps, airbrakes, zoom, altimeter, throttle, MacCready and the volumes) acts
  // once per press and again every guard period
  // while held; any other guarded entry is a toggle and acts once per press.
  bool Wiederholen = false;
  // A guarded entry that acts only in flight: pressed while a Space waits for the wings to be level
  // (or together with the Space that starts the flight), the press acts as the flight starts.
  bool NachStart = false;
};

// One pass over `eintraege`: the guard and the modifiers as the keyboard handler applies them.
// A guarded entry acts when its guard period (Framerate / Teiler frames, about 1/Teiler s) has
// passed since it last acted and, unless it repeats, its key combination has come up in between.
void verarbeiteEintraege(const Tasteneintrag* eintraege, int anzahl);

// ---- Routines ---------------------------------------------------------------------------------------

// After the pause screen: the answer key (N) still held, or reported once more, does not act as
// its own entry (the landing aids) until it has come up.
void HalteTastenNachPause();

// The keyboard, once per frame (both branches of the frame step, after VerarbeiteJoystick).
void VerarbeiteTasten();
// Keeps the wings level while the glider waits for the start (every sub-step, from the position
// step while SimulationLaeuft = 0 and Abgehoben = 0).
void RichteFluegelAus();

// Start values: every slot 0 and no key held, no tow-plane turn.
void SetzeTastenZurueck();
