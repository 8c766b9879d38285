#include "Kartenseite.h"

#include "Aufgabenkarte.h"
#include "Buffer.h"
#include "Kumpelinfo.h"
#include "Variablen.h"
#include "Zeichenroutinen2D.h"

int32_t Kartenfenster[4];
KartenXY Kartenversatz, Kartenziel, Kartenursprung, Kartenklick;
float Kartenpunkt[2];

namespace {

bool folgtGleiter() { return Aufgabentyp != 5 && Navmodell != 0; }

KartenXY gleiterAufKarte() { return {MeterZuKartenX(FlugzeugX), MeterZuKartenY(FlugzeugY)}; }

// The window of the picture on the screen page, its lower-left corner at the page's bottom row.
void kopiereFenster() {
  kx::kit::Buffer* bild = kx::kit::bufferByHandle(KartenPuffer);
  kx::kit::Buffer* seite = kx::kit::bufferByHandle(Bildschirmpuffer);
  if (bild == nullptr || seite == nullptr) return;
  kx::kit::copyRect(*bild, {Kartenfenster[0], Kartenfenster[1] - 1, Kartenfenster[2], Kartenfenster[3] - 1}, *seite,
                    0, Bildhoehe - 1);
}

// Left/top and right/bottom of the window for the offset, then clamped into the picture.
void setzeFenster(KartenXY p, KartenXY& t) {
  const KartenXY x = KartenfensterAchse(p.x, Kartenversatz.x, Bildbreite, KartenBreite, t.x);
  const KartenXY y = KartenfensterAchse(p.y, Kartenversatz.y, Bildhoehe, KartenHoehe, t.y);
  Kartenfenster[0] = x.x;
  Kartenfenster[1] = x.y;
  Kartenfenster[2] = y.x;
  Kartenfenster[3] = y.y;
}

}  // namespace

KartenXY KartenfensterAchse(int32_t p, int32_t& versatz, int32_t n, int32_t k, int32_t& t) {
  int32_t erst = p - n / 2 + versatz;
  int32_t letzt = n / 2 + p + versatz;
  if (erst <= 0) {
    versatz = n / 2 - p;
    // The target lies left of the screen centre by as much as the window would reach past the edge.
    t += erst;
    erst = 0;
    letzt = n - 1;
  }
  if (letzt >= k - 1) {
    versatz = k - n / 2 - p;
    t += letzt - k;
    letzt = k - 1;
    erst = letzt - n + 1;
  }
  return {erst, letzt};
}

int32_t Randverschiebung(int32_t c, int32_t n) {
  if (c < 15) return -15;
  if (c < 30) return -5;
  if (c > n - 15) return 15;
  if (c > n - 30) return 5;
  return 0;
}

void ZentriereKarte() {
  const int32_t ziel = Zielflugplatz >= 0 && Zielflugplatz < kFlugplaetzeMax ? Zielflugplatz : 0;
  const KartenXY p = folgtGleiter() ? gleiterAufKarte()
                                    : KartenXY{MeterZuKartenX(Flugplaetze[ziel].Bezugspunkt.x),
                                               MeterZuKartenY(Flugplaetze[ziel].Bezugspunkt.y)};
  Kartenversatz = {0, 0};
  KartenXY c{Sichtfenster[1] / 2, Sichtfenster[3] / 2};
  setzeFenster(p, c);
  kopiereFenster();
  Kartenursprung = c;
  Kartenklick = {p.x - 1, p.y - 1};
  Kartenziel = p;
}

void DrawMapPage() {
  kx::kit::selectBuffer(Bildschirmpuffer);
  Kartenversatz.x += Randverschiebung(Kartenursprung.x, Bildbreite);
  Kartenversatz.y += Randverschiebung(Kartenursprung.y, Bildhoehe);
  const KartenXY p = folgtGleiter() ? gleiterAufKarte() : Kartenziel;
  KartenXY t{Sichtfenster[1] / 2 - Kartenversatz.x, Sichtfenster[3] / 2 - Kartenversatz.y};
  setzeFenster(p, t);
  kopiereFenster();
  // The clicked point: a magenta disc in green rings under a green cross three pixels thick.
  const KartenXY k{Kartenklick.x - Kartenfenster[0], Kartenklick.y - Kartenfenster[2]};
  ZeichneKreisGefuellt(k.x, k.y, 10, 247, 0, 250);
  for (int32_t r = 10; r <= 12; ++r) ZeichneKreis(k.x, k.y, r, 0, 255, 0);
  for (int32_t d = -1; d <= 1; ++d) {
    ZeichneLinie(k.x + d, k.y - 20, k.x + d, k.y + 20, 0, 255, 0);
    ZeichneLinie(k.x - 20, k.y + d, k.x + 20, k.y + d, 0, 255, 0);
  }
  if (folgtGleiter()) ZeichneRichtungspfeil(t.x, t.y, Kompasskurs);
  ZeichneLinie(Kartenursprung.x, 0, Kartenursprung.x, Bildhoehe - 1, 255, 255, 255);
  ZeichneLinie(0, Kartenursprung.y, Bildbreite - 1, Kartenursprung.y, 255, 255, 255);
}
