/*
 * Draws the barogram chart once into its own 800 x 600 buffer, copies it to the screen and draws a
 * help box over it there; later read-outs for a pointer column are drawn over it the same way.
 * DrawBarogram re-reads the track and paints the background, height grid, time grid, header texts,
 * red terrain area and black altitude curve, all placed by the shared scale from Zeitskala.
 * ShowBarogramValues first copies the clean chart back, which erases the previous read-out or help
 * box, then draws a cursor line and a value box for the sample BarographProbe picks.
 * NeuerBarographpuffer must run before DrawBarogram, and GibBarographpufferFrei ends the page.
 */
#include "NBBarograph.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Buffer.h"
#include "NBAllgemeines.h"
#include "NBVariablen.h"
#include "NBWegplot.h"
#include "NBZeichnen.h"
#include "NBgrafik.h"
#include "NBstrings.h"

namespace nb {

// -1 means no buffer; GibBarographpufferFrei frees only a handle of 0 or above and then resets it
// to -1, so freeing twice does nothing more.
int Barographpuffer = -1;

namespace {

// More lines of one period than this would fill the chart solid: the period is left out (and a
// file's absurd time span cannot keep the drawing busy for hours).
constexpr double kGitterlinienMax = 10000;

// Red, green and blue of every grid line and grid label.
constexpr int kGitter[3] = {180, 185, 126};

// Puts the whole chart on the screen buffer and leaves the screen selected, so drawing after it
// lands on the screen above the chart and not in the chart buffer.
void KopiereAufSchirm() {
  const kx::kit::Buffer* chart = kx::kit::bufferByHandle(Barographpuffer);
  kx::kit::Buffer* schirm = kx::kit::bufferByHandle(Bildschirmpuffer);
  kx::kit::selectBuffer(Bildschirmpuffer);
  if (chart && schirm) kx::kit::copyRect(*chart, chart->bounds(), *schirm, 0, kBildHoehe - 1);
}

}  // namespace

Barographskala Zeitskala() {
  Barographskala k;
  if (Flugwegpunkte < 3) return k;  // fewer than two samples
  k.t1 = Flugweg[1].Uhrzeit;
  k.tL = Flugweg[Flugwegpunkte - 1].Uhrzeit;
  // Equal first and last times would divide by zero; because it is written as two comparisons, it
  // also returns an invalid scale for a NaN time, where both comparisons fail.
  if (!(k.tL > k.t1) && !(k.tL < k.t1)) return k;
  // 794 columns span the track: with t1 = 36000 and tL = 43200, s = 794 / 7200 ≈ 0.110, so the
  // first sample lands at column 3 and the last at 797.
  k.s = 794.0 / (k.tL - k.t1);
  k.gueltig = true;
  return k;
}

int BarographSpalte(const Barographskala& skala, double zeit) { return Runde((zeit - skala.t1) * skala.s) + 3; }
// 0.15 rows per metre: 1000 m gives row 600 - 150 - 5 = 445, and 3500 m gives row 70.
int BarographZeile(double hoehe) { return 600 - Runde(0.15 * hoehe) - 5; }
int BarographGitterzeile(double hoehe) { return 600 - Runde(0.15 * hoehe) - 4; }

void NeuerBarographpuffer() {
  // Freeing first keeps a reopened page from holding two chart buffers.
  GibBarographpufferFrei();
  Barographpuffer = kx::kit::allocateBuffer(kBildBreite, kBildHoehe);
}

void GibBarographpufferFrei() {
  if (Barographpuffer >= 0) kx::kit::freeBuffer(Barographpuffer);
  Barographpuffer = -1;
  kx::kit::selectBuffer(Bildschirmpuffer);
}

void DrawBarogram() {
  // Its returned text is not used here; ZeichneFlugweghinweis at the end draws the track's note.
  LeseFlugwegDatei();
  // Without an allocated chart buffer, nothing is drawn or shown.
  if (!kx::kit::selectBuffer(Barographpuffer)) return;
  ZeichneRechteck(0, 0, 799, 60, 250, 250, 250);
  ZeichneRechteck(0, 60, 799, 599, 241, 246, 186);
  ZeichneRahmen(0, 57, 799, 599, 3, 3, 190, 195, 136);
  ZeichneRahmen(0, 0, 799, 60, 3, 3, 190, 195, 136);

  WaehleSchrift("ocra10");
  // Height lines every 100 m up to 3500 m: multiples of 500 are solid and labelled at both edges,
  // the rest are dashed.
  for (int h = 100; h <= 3500; h += 100) {
    const int y = BarographGitterzeile(h);
    if (h % 500 == 0) {
      ZeichneLinie(40, y, 760, y, kGitter[0], kGitter[1], kGitter[2]);
      ZeichneText(6, y + 3, -1, kGitter[0], kGitter[1], kGitter[2], Zahl(h, 4, 0));
      ZeichneText(794, y + 3, 1, kGitter[0], kGitter[1], kGitter[2], Zahl(h, 4, 0));
    } else {
      ZeichneStrichlinie(4, y, 796, y, 13107, kGitter[0], kGitter[1], kGitter[2]);
    }
  }

  const Barographskala k = Zeitskala();
  if (k.gueltig) {
    struct Periode {
      double p;
      uint16_t muster;  // 0: solid
    };
    for (const Periode& periode : {Periode{300, 12336}, Periode{900, 13107}, Periode{3600, 0}}) {
      const double p = periode.p;
      // t0 is the first multiple of p after t1: t1 = 36100 and p = 900 give trunc(37000 / 900) =
      // 41, so t0 = 36900; versatz is its column.
      const double t0 = std::trunc((k.t1 + p) / p) * p;
      const int versatz = Runde((t0 - k.t1) * k.s) + 3;
      // Two more than the whole periods in the span, so the lines reach the right edge; a count
      // that is not positive or is above kGitterlinienMax draws none for this period.
      const double anzahl = std::trunc((k.tL - k.t1) / p) + 2;
      const int linien = anzahl > 0 && anzahl <= kGitterlinienMax ? static_cast<int>(anzahl) : 0;
      // The solid hourly period comes last in the list, so the label font is set once, after the
      // dashed periods.
      if (periode.muster == 0) WaehleSchrift("ocra14");
      for (int w = 0; w < linien; ++w) {
        const int x = Runde(k.s * p * w) + versatz;
        if (periode.muster != 0) {
          ZeichneStrichlinie(x, 62, x, 596, periode.muster, kGitter[0], kGitter[1], kGitter[2]);
        } else {
          ZeichneLinie(x, 62, x, 596, kGitter[0], kGitter[1], kGitter[2]);
          const double zeit = t0 + w * p;
          // zeit is a whole multiple of 3600, so the label is its hour number followed by :00.
          ZeichneText(x, 85, 0, kGitter[0], kGitter[1], kGitter[2], Zahl(Runde(zeit / 3600), 2, 0) + ":00");
        }
      }
    }
  }

  WaehleSchrift("smf14");
  ZeichneText(10, 38, -1, 40, 40, 40, Datumstext);
  ZeichneText(400, 38, 0, 40, 40, 40, Pilotenname);
  ZeichneText(789, 38, 1, 40, 40, 40, "Nr. " + Zahl(Flugnummer, 5, 0));

  if (k.gueltig) {
    // One red quad for each pair of neighbouring samples, from the terrain height down to row 597,
    // fills the ground under the curve.
    for (int i = 1; i + 1 <= Flugwegpunkte - 1; ++i) {
      const FlugwegpunktTyp& a = Flugweg[i];
      const FlugwegpunktTyp& b = Flugweg[i + 1];
      const int xa = BarographSpalte(k, a.Uhrzeit), xb = BarographSpalte(k, b.Uhrzeit);
      const kx::kit::Point ecken[4] = {
          {xa, BarographZeile(a.Gelaendehoehe)}, {xb, BarographZeile(b.Gelaendehoehe)}, {xb, 597}, {xa, 597}};
      ZeichneViereck(ecken, 255, 0, 0);
    }
    std::vector<kx::kit::Point> kurve;
    kurve.reserve(Flugwegpunkte);
    // The altitude curve over samples 1..N-1, drawn after the terrain so it lies on top.
    for (int i = 1; i <= Flugwegpunkte - 1; ++i) {
      kurve.push_back({BarographSpalte(k, Flugweg[i].Uhrzeit), BarographZeile(Flugweg[i].Flughoehe)});
    }
    ZeichnePolylinie(kurve, 0, 0, 0);
  }

  // The chart buffer is finished; the help box and its texts go on the screen only, so the next
  // read-out's copy removes them.
  KopiereAufSchirm();
  ZeichneRechteck(180, 249, 620, 339, 241, 246, 186);
  WaehleSchrift("arial12");
  for (int i = 0; i < 4; ++i) ZeichneText(400, 269 + 20 * i, 0, 255, 0, 0, Meldungstexte[134 + i]);
  ZeichneFlugweghinweis(380);
  ZeigeBildschirm();
}

int BarographProbe(int spalte) {
  const Barographskala k = Zeitskala();
  if (!k.gueltig) return 0;
  spalte = std::clamp(spalte, 3, 796);
  // The column's time less two: column 3 gives round(t1) - 2, so sample 1 is the first sample
  // later than it; past the last time the loop ends and the last sample is taken.
  const double ziel = Runde((spalte - 3) / k.s + k.t1) - 2;
  for (int i = 1; i <= Flugwegpunkte - 1; ++i) {
    if (Flugweg[i].Uhrzeit > ziel) return i;
  }
  return Flugwegpunkte - 1;
}

void ShowBarogramValues(int spalte) {
  spalte = std::clamp(spalte, 3, 796);
  // Restoring the clean chart erases the previous cursor and box.
  KopiereAufSchirm();
  const int probe = BarographProbe(spalte);
  if (probe > 0) {
    const Barographskala k = Zeitskala();
    const FlugwegpunktTyp& p = Flugweg[probe];
    ZeichneLinie(spalte, 60, spalte, 596, 0, 0, 0);
    // Centre of the 150-column box at the sample's offset, held to 75..720 so the box spans at
    // most 0..794.
    const int m = Runde(std::min(720.0, std::max(75.0, k.s * (p.Uhrzeit - k.t1))));
    ZeichneRechteck(m - 75, 62, m + 74, 122, 255, 255, 255);
    ZeichneRahmen(m - 75, 62, m + 74, 122, 1, 1, 0, 0, 0);
    WaehleSchrift("ocra10");
    const std::string werte[4] = {Zahl(p.Flughoehe * Einheitenfaktoren[0], 5, 0),
                                  Zahl(p.Luftgeschwindigkeit * 3.6 * Einheitenfaktoren[1], 5, 1),
                                  Zahl(p.Variometer * Einheitenfaktoren[2], 5, 2),
                                  Zahl(p.Luftmassensteigen * Einheitenfaktoren[2], 5, 2)};
    // Indexes into Einheitentexte for height, speed and the two climb rates; the last two share a
    // unit, as they share Einheitenfaktoren[2].
    const int einheiten[4] = {7, 3, 9, 9};
    for (int i = 0; i < 4; ++i) {
      const int y = 72 + 15 * i;
      ZeichneText(m - 70, y, -1, 0, 0, 0, Meldungstexte[128 + i]);
      ZeichneText(m + 40, y, 1, 255, 0, 0, werte[i]);
      ZeichneText(m + 70, y, 1, 0, 0, 0, Einheitentexte[einheiten[i]]);
    }
  }
  ZeigeBildschirm();
}

}  // namespace nb
