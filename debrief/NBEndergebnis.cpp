/*
 * Builds the competition ranking on a page 800 wide and 1162 rows high, then shows a window-high
 * slice of it, chosen by the pointer. The page is first filled white and given its background
 * picture. The competitors and the pilot are then ranked by points or speed and drawn onto it. A
 * scroll offset picks which rows are copied into the screen buffer. Wettkampfpuffer is the shared
 * handle, so LadeWettkampfHintergrund must run before DrawResultList, and GibWettkampfpufferFrei
 * ends its life. The drawing steps select the page buffer and leave Bildschirmpuffer selected
 * afterwards.
 */
#include "NBEndergebnis.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <vector>

#include "Buffer.h"
#include "NBAllgemeines.h"
#include "NBVariablen.h"
#include "NBZeichnen.h"
#include "NBgrafik.h"
#include "NBstrings.h"
#include "Pictures.h"

namespace nb {

// Kit handle of the page, or -1 while none exists; each user looks it up through the kit before
// touching pixels.
int Wettkampfpuffer = -1;

void GibWettkampfpufferFrei() {
  if (Wettkampfpuffer >= 0) kx::kit::freeBuffer(Wettkampfpuffer);
  Wettkampfpuffer = -1;
  // The screen buffer is selected again so later drawing never goes to the released handle.
  kx::kit::selectBuffer(Bildschirmpuffer);
}

void LadeWettkampfHintergrund() {
  // Any earlier page is released first, so sorting again reallocates instead of stacking buffers.
  GibWettkampfpufferFrei();
  Wettkampfpuffer = kx::kit::allocateBuffer(kBildBreite, kWettkampfHoehe);
  kx::kit::Buffer* seite = kx::kit::bufferByHandle(Wettkampfpuffer);
  if (!seite) return;
  // A missing background leaves the page white, so the rows stay readable.
  kx::kit::clear(*seite, kx::kit::rgb(255, 255, 255));
  // Without a background path the white page stays as it is.
  if (Pfade.Wettkampfhintergrund.empty()) return;
  const kx::kit::PictureStatus s = kx::kit::loadJpeg(*seite, Pfade.Wettkampfhintergrund);
  // A load failure is only logged; the rows are still drawn on the white page.
  if (s != kx::kit::PictureStatus::Ok) {
    std::cerr << "Nachbesprechung: " << Pfade.Wettkampfhintergrund.string() << ": "
              << kx::kit::pictureStatusText(s) << '\n';
  }
}

void DrawResultList(int sortierart) {
  // When the page cannot be selected nothing is drawn at all.
  if (!kx::kit::selectBuffer(Wettkampfpuffer)) return;
  WaehleSchrift("ocra14");
  ZeichneText(135, 150, -1, 0, 0, 0, Meldungstexte[147]);
  ZeichneText(435, 150, -1, 0, 0, 0, Datumstext);
  ZeichneText(135, 170, -1, 0, 0, 0, Meldungstexte[148]);
  // Task types 1 to 5 take their names from message entries 92 to 96; any other type shows no task
  // name.
  const std::string aufgabe = Aufgabentyp >= 1 && Aufgabentyp <= 5 ? Meldungstexte[91 + Aufgabentyp] : "";
  ZeichneText(435, 170, -1, 0, 0, 0, aufgabe + " " + Zahl(Aufgabenlaenge, 6, 2) + " " + Einheitentexte[2]);
  ZeichneText(85, 220, -1, 0, 0, 0, Langtexte[0]);
  ZeichneStrichlinie(80, 223, 740, 223, 3333, 0, 0, 0);

  // The count is clamped so every index into Konkurrenten stays inside its table.
  const int n = std::clamp(AnzahlKonkurrenten, 0, kMaxKonkurrenten);
  if (n == 0) {
    // With no competitors only message 149 is drawn, centred; the pilot gets no row.
    ZeichneText(400, 400, 0, 0, 0, 0, Meldungstexte[149]);
    kx::kit::selectBuffer(Bildschirmpuffer);
    return;
  }
  // There are n + 1 slots: competitors use 0 to n-1 and the pilot uses slot n, so a sorted number
  // equal to n marks the pilot's row.
  std::vector<double> schluessel(n + 1);
  std::vector<int16_t> nummern(n + 1);
  for (int i = 0; i <= n; ++i) {
    nummern[i] = static_cast<int16_t>(i);
    if (i < n) {
      schluessel[i] = sortierart == 2 ? Konkurrenten[i].Schnitt : static_cast<double>(Konkurrenten[i].Punkte);
    } else {
      schluessel[i] = sortierart == 2 ? Schnitt : static_cast<double>(Wertungspunkte);
    }
  }
  // SortByKey reorders nummern together with the keys, and the drawing loop takes nummern as the
  // row order.
  SortByKey(n, 0, schluessel.data(), nummern.data());
  for (int e = 0; e <= n; ++e) {
    // Rows are 22 pixels apart from y 245; for example, the fourth place (e = 3) is drawn at y
    // 311.
    const int y = 245 + 22 * e;
    const int k = nummern[e];
    const bool pilot = k == n;
    // The pilot's row is drawn in red and every competitor's row in black.
    const int r = pilot ? 255 : 0;
    const std::string name = pilot ? Pilotenname : Konkurrenten[k].Name;
    const std::string typ = pilot ? AufBreite(Flugzeugname, 10) : Konkurrenten[k].Flugzeugtyp;
    const double schnitt = pilot ? Schnitt : Konkurrenten[k].Schnitt;
    const double punkte = pilot ? Wertungspunkte : Konkurrenten[k].Punkte;
    ZeichneText(100, y, 1, r, 0, 0, Zahl(e + 1, 2, 0));
    ZeichneText(120, y, -1, r, 0, 0, name);
    ZeichneText(330, y, -1, r, 0, 0, typ);
    ZeichneText(570, y, 1, r, 0, 0, Zahl(schnitt, 6, 2) + " " + Einheitentexte[3]);
    ZeichneText(700, y, 1, r, 0, 0, Zahl(punkte, 6, 0));
  }
  kx::kit::selectBuffer(Bildschirmpuffer);
}

int WettkampfVersatz(int zeile) {
  // Turns the pointer row into a scroll offset. Row 300 gives round(282.0) = 282. Row 599 gives
  // 563, which is clamped to 532.
  return std::clamp(static_cast<int>(std::nearbyint(zeile * 0.94)), 0, kMaxWettkampfversatz);
}

void ZeigeWettkampfliste(int versatz) {
  // The offset is clamped to 0 to 532, so the copied rows stay within the page's 1162 rows (532 +
  // 599 = 1131).
  versatz = std::clamp(versatz, 0, kMaxWettkampfversatz);
  const kx::kit::Buffer* seite = kx::kit::bufferByHandle(Wettkampfpuffer);
  kx::kit::Buffer* schirm = kx::kit::bufferByHandle(Bildschirmpuffer);
  if (!seite || !schirm) return;
  kx::kit::copyRect(*seite, {0, kBildBreite - 1, versatz, versatz + kBildHoehe - 1}, *schirm, 0,
                    kBildHoehe - 1);
  ZeigeBildschirm();
}

}  // namespace nb
