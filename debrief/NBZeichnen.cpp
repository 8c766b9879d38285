/*
 * Wraps each 2D drawing call of the pages so that it draws into the kit's selected buffer and,
 * while recording is on, is also appended as a Zeichenelement to one shared list. Every wrapper
 * fills its element, hands it to Merke and then draws, so recording never changes what appears.
 * Tests switch recording on with ProtokollAn, then read the list or search its texts. Runde and
 * Zahl round half to even, for coordinates and for fixed-width number texts.
 */
#include "NBZeichnen.h"

#include <cmath>

#include "Buffer.h"
#include "Fonts.h"
#include "NumberFormat.h"
#include "Zeichenroutinen2D.h"

namespace nb {

namespace {

bool protokollAn = false;
std::vector<Zeichenelement> protokoll;
std::string aktuelleSchrift;

// Drops the element while recording is off; otherwise keeps a copy stamped with the font last
// named through MerkeSchrift, so a test sees which font a text used.
void Merke(Zeichenelement e) {
  if (!protokollAn) return;
  e.schrift = aktuelleSchrift;
  protokoll.push_back(std::move(e));
}

kx::kit::Buffer& Ziel() { return kx::kit::activeBuffer(); }

}  // namespace

// Clears on switching both on and off, so a new recording never holds elements from an earlier
// page.
void ProtokollAn(bool an) {
  protokollAn = an;
  protokoll.clear();
}
const std::vector<Zeichenelement>& Zeichenprotokoll() { return protokoll; }
void LeereZeichenprotokoll() { protokoll.clear(); }

// Matches the whole text only, and returns every match in drawing order.
std::vector<Zeichenelement> TexteImProtokoll(std::string_view text) {
  std::vector<Zeichenelement> gefunden;
  for (const Zeichenelement& e : protokoll) {
    if (e.art == Zeichenelement::Art::Text && e.text == text) gefunden.push_back(e);
  }
  return gefunden;
}

void MerkeSchrift(std::string_view name) { aktuelleSchrift = name; }

void ZeichneText(int x, int y, int ausrichtung, int r, int g, int b, std::string_view text) {
  Zeichenelement e;
  e.x1 = x, e.y1 = y, e.r = r, e.g = g, e.b = b, e.text = text, e.ausrichtung = ausrichtung;
  Merke(e);
  // The debriefing's texts keep to the clip (the map view's labels stay above the strip).
  ::ZeichneText2(x, y, ausrichtung, r, g, b, text);
}

void ZeichneRechteck(int x1, int y1, int x2, int y2, int r, int g, int b) {
  Zeichenelement e;
  e.art = Zeichenelement::Art::Rechteck;
  e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2, e.r = r, e.g = g, e.b = b;
  Merke(e);
  ::ZeichneRechteck(x1, y1, x2, y2, r, g, b);
}

void ZeichneRahmen(int x1, int y1, int x2, int y2, int breiteX, int breiteY, int r, int g, int b) {
  Zeichenelement e;
  e.art = Zeichenelement::Art::Rahmen;
  e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2, e.r = r, e.g = g, e.b = b;
  e.breiteX = breiteX, e.breiteY = breiteY;
  Merke(e);
  ::ZeichneRahmen(x1, y1, x2, y2, breiteX, breiteY, r, g, b);
}

void ZeichneLinie(int x1, int y1, int x2, int y2, int r, int g, int b) {
  Zeichenelement e;
  e.art = Zeichenelement::Art::Linie;
  e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2, e.r = r, e.g = g, e.b = b;
  Merke(e);
  ::ZeichneLinie(x1, y1, x2, y2, r, g, b);
}

void ZeichneStrichlinie(int x1, int y1, int x2, int y2, uint16_t muster, int r, int g, int b) {
  Zeichenelement e;
  e.art = Zeichenelement::Art::Strichlinie;
  e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2, e.r = r, e.g = g, e.b = b, e.muster = muster;
  Merke(e);
  // The dashed line, polyline and filled quadrilateral go straight to the kit on the selected
  // buffer; the other shapes go through the core's routines.
  kx::kit::drawDashedLine(Ziel(), x1, y1, x2, y2, muster, kx::kit::rgb(r, g, b));
}

void ZeichnePolylinie(const std::vector<kx::kit::Point>& punkte, int r, int g, int b) {
  Zeichenelement e;
  e.art = Zeichenelement::Art::Polylinie;
  e.r = r, e.g = g, e.b = b, e.punkte = punkte;
  Merke(e);
  kx::kit::drawPolyline(Ziel(), punkte, kx::kit::rgb(r, g, b));
}

void ZeichneViereck(const kx::kit::Point (&ecken)[4], int r, int g, int b) {
  Zeichenelement e;
  e.art = Zeichenelement::Art::Viereck;
  e.r = r, e.g = g, e.b = b, e.punkte.assign(ecken, ecken + 4);
  Merke(e);
  kx::kit::fillPolygon(Ziel(), ecken, kx::kit::rgb(r, g, b));
}

void ZeichneKreis(int x, int y, int radius, int r, int g, int b) {
  Zeichenelement e;
  e.art = Zeichenelement::Art::Kreis;
  e.x1 = x, e.y1 = y, e.x2 = radius, e.r = r, e.g = g, e.b = b;
  Merke(e);
  ::ZeichneKreis(x, y, radius, r, g, b);
}

void ZeichneKreisGefuellt(int x, int y, int radius, int r, int g, int b) {
  Zeichenelement e;
  e.art = Zeichenelement::Art::Scheibe;
  e.x1 = x, e.y1 = y, e.x2 = radius, e.r = r, e.g = g, e.b = b;
  Merke(e);
  ::ZeichneKreisGefuellt(x, y, radius, r, g, b);
}

void ZeichneRichtungspfeil(int x, int y, float richtung) {
  Zeichenelement e;
  e.art = Zeichenelement::Art::Pfeil;
  // The record keeps the direction rounded to whole degrees (44.6 becomes 45); the arrow itself is
  // drawn with the exact value.
  e.x1 = x, e.y1 = y, e.x2 = static_cast<int>(std::nearbyint(richtung));
  Merke(e);
  ::ZeichneRichtungspfeil(x, y, richtung);
}

void MerkeKopie(int x1, int y1, int x2, int y2) {
  Zeichenelement e;
  e.art = Zeichenelement::Art::Kopie;
  e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2;
  Merke(e);
}

// Rounds with the current rounding mode, half to even by default: 2.5 gives 2, 3.5 gives 4.
int Runde(double x) {
  const double r = std::nearbyint(x);
  // The negated comparison also sends NaN to -1000000; values beyond the int range are clamped
  // before the cast.
  if (!(r > -1e6)) return -1000000;
  return r < 1e6 ? static_cast<int>(r) : 1000000;
}

std::string Zahl(double wert, int breite, int nachkomma) {
  // Halves go to the even neighbour, as the system's formatting does.
  const double faktor = std::pow(10.0, nachkomma);
  // Rounds at the requested decimals first, e.g. 2.25 with one decimal: 22.5 becomes 22, giving
  // 2.2.
  const double gerundet = std::nearbyint(wert * faktor) / faktor;
  // A result of negative zero, e.g. -0.04 with one decimal, is passed on as plain 0.0.
  return kx::files::formatReal(gerundet == 0 ? 0.0 : gerundet, breite, nachkomma);
}

}  // namespace nb
