#pragma once
// Unit Cockpit: the message line. Short messages to the pilot ("STALL!!", "Towing released")
// appear in a small window at the top right of the screen; a kept message stays for two seconds of
// frames (counted in Bildzaehler at the frame rate of the moment it was given) and is then dropped.
#include <cstdint>
#include <string_view>

#include "FixedText.h"

// One remembered message, indexed by its row.
struct MeldungTyp {
  int32_t Zeile = 0;        // row 0..5, drawn at y = 16 * row + 30 in the window
  int32_t Ablauf = 0;       // Bildzaehler up to which it is shown: live while Bildzaehler < Ablauf
  ShortText Text;           // code page 1252, at most 38 characters
  int32_t Farbe = 0;        // 0 normal (10, 10, 10), 1 highlighted (255, 10, 10)
  int32_t Ausrichtung = 0;  // -1 left at x = 0, 0 centred on the window
};

inline constexpr int kMeldungszeilen = 6;
extern MeldungTyp Meldungen[kMeldungszeilen];  // a row holds only its latest kept message

// Graphics-kit handles, -1 until the display set-up allocates or loads them. The window's size
// and its background's place in the instrument sheet are Cockpitdaten.Meldungsbereich (X, Y, W, H).
extern int32_t Meldungspuffer;          // the message window (W x H), composed here
extern int32_t Meldungsschrift;         // its font, arial12
extern int32_t Instrumentenbildpuffer;  // the instrument texture sheet (640 x 480)

// Shows a text in the message window at once; with Merken = 1 keeps it for two seconds of frames.
// Does nothing at all while the free camera is on or a video is being recorded. A row outside
// 0..5 is drawn but never kept. An empty text kept blanks its row for two seconds.
void ZeigeMeldung(int32_t Zeile, int32_t Ausrichtung, int32_t Farbe, int32_t Merken,
                  std::string_view Text);

// Once per frame after the cockpit: when any live message has text, redraws the window with the
// live messages and puts it on the screen page (rows blanked by an empty text show no empty box).
void ErneuereMeldungen();
// The first half of ErneuereMeldungen: when any live message has text, the window's background and
// the live messages into Meldungspuffer (true); false and nothing done otherwise.
bool BereiteMeldungsfensterVor();

// The six rows' expiry := -1 (the flight initialisation's reset).
void SetzeMeldungenZurueck();
// Program-start state of the message line: rows reset, no buffers or font.
void SetzeCockpitZurueck();
