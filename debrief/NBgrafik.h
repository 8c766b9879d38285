#pragma once
// NBgrafik: the screen buffer and fonts of the debriefing, the ranking's exchange sort, the
// printing notice and the screenshot writer.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace kx::kit {
class Font;
}

namespace nb {

// Kit handle of the 800 x 600 screen buffer every page draws into; -1 before InitialisiereGrafikNB.
extern int Bildschirmpuffer;

// Allocates Bildschirmpuffer and selects it. The colour depth is the kit's own (32 bits).
void InitialisiereGrafikNB(int farbtiefe);
// Loads the ten kit fonts of the pages (smf14, arial8 .. ocra16f). A font that cannot be loaded
// is reported on stderr; selecting it later selects nothing.
void LoadFonts();
// Selects one of the ten fonts by name; false when it was not loaded.
bool WaehleSchrift(std::string_view name);
// A loaded font by name, for measuring; nullptr when it was not loaded.
const kx::kit::Font* SchriftNachName(std::string_view name);
// Frees every buffer and font (leaving the program).
void GibGrafikFrei();

// Sorts the n + 1 pairs at 0..n in place: richtung <= 0 descending, > 0 ascending. Equal keys are
// never exchanged directly. n >= 1.
void SortByKey(int n, int richtung, double* schluessel, int16_t* nummern);

// How the window shows Bildschirmpuffer, and how the program waits while it still repaints
// (the window shows it through a Qt event loop that ignores input; tests replace both).
using Anzeige = std::function<void()>;
using Warten = std::function<void(int millisekunden)>;
void SetzeAnzeige(Anzeige anzeige);
void SetzeWarten(Warten warten);
// Waits while the window still repaints (the installed wait, else a plain sleep).
void Warte(int millisekunden);
// Shows Bildschirmpuffer in the window.
void ZeigeBildschirm();

// The printing notice drawn into Bildschirmpuffer and shown for 3 s; the caller restores the view.
void ZeichneDruckhinweis();
// The printing notice over the page for 3 s, then the top 800 x 600 of the page buffer again.
void ShowPrintingNotice(int seitenpuffer);

struct Screenshot {
  std::string Dateiname;     // full path as built (the kind's suffix behind the flight number)
  bool Geschrieben = false;  // false: no space, or the folder could not be made or written
  bool Gesperrt = false;     // not written as another program kept writing in the folder
};
// Writes a PCX screenshot of the kind (1 "_Doku1", 2 "_Doku2", 3 "_result", 4 "_Baro",
// 5 "_Highscore", 7 "_track") into the screenshot folder when the disk has more than
// 1,000,000 bytes free. Kinds 4 and 5 take Bildschirmpuffer (800 x 600), the others the selected
// buffer's 0..breite-1 x 0..hoehe-1.
Screenshot SaveScreenshot(int art, int breite, int hoehe);
// SaveScreenshot, then the shutter (camera.wav, slot 6) when it was written, else a short notice.
Screenshot SpeichereScreenshotMitAusloeser(int art, int breite, int hoehe);

}  // namespace nb
