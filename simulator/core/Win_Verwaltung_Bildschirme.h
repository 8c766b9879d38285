#pragma once
// The loading screen, the first-picture reveal and the pause screen with its key wait.
#include <cstdint>
#include <string>

// Loading box in screen pixels: left, top, right, bottom (kept for KopiereHintergrundbild).
extern int32_t Ladebox[4];

// Layout of the loading box for a screen width (the 800 layout for widths outside the table).
struct LadeboxLayout {
  int32_t links, oben, rechts, unten;
  int32_t titelzeile, geraetezeile, aufloesungszeile, versionszeile;  // text lines below the top
  int32_t rahmenOben, rahmenUnten, balkenOben, balkenUnten;
  int32_t titelgroesse, kleingroesse;   // arial sizes: title font and small font
  const char* aufloesungstext;
};
LadeboxLayout LadeboxFuer(int32_t breite);
// Right end of the progress bar for p per cent; less than left + 21 means no bar.
int32_t LadebalkenEnde(const LadeboxLayout& box, int32_t prozent);

// Loads a JPEG (Windows path) at its own size and writes it scaled to the screen size into the
// target buffer. A missing or broken picture gives a plain dark background (reported once).
void LadeHintergrundbild(int32_t puffer, const std::string& datei);
// Draws the loading screen with the bar at `prozent` and presents it.
void ShowLoadingProgress(int32_t prozent);
// Frame 2 before the start: the first 3D picture shown in the loading box for two seconds, then
// zoomed to the full screen in ten presented steps.
void KopiereHintergrundbild();
// The pause question, drawn into the page.
void ZeichnePausenbild();

// The pause with the pilot's photos: every PCX of the photo folder in turn, scaled to the screen,
// a new one every 41 steps of 100 ms (Space: the next at once), until P or Esc is pressed again.
// The key that opened it must be released first, so holding it does not end the show at once.
void ZeigeDiaschau();
// An information the pilot confirms: a box with the text and an OK button over the middle of the
// page, presented at once, until Enter has been pressed and released, the box is clicked or the
// window is asked to close; then the page is put back. Keys reach the main window, so the box can
// neither hide behind it nor miss them. False without a page.
bool ZeigeHinweisbox(const std::string& text);

// The "loading landscape" notice over whatever the page holds, presented at once.
void ZeigeLademeldung();

// Waits for the answer to the pause question. After 200 ms (and once the Esc that opened the
// screen is up) it polls until Esc, N, Enter or a digit 1..4 is down. Enter or a digit (also
// together with Esc or N) sets `BeendenGewaehlt` := 1 and returns at once; Esc or N returns
// after 200 ms more, once the key is up again, so a held key does not reopen the screen.
// A request to close the window counts as Enter.
void WarteAufPausentaste();
