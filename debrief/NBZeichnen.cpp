#include "NBZeichnen.h"

#include <cmath>
#include <cstdio>

#include "Buffer.h"
#include "Fonts.h"

namespace nb {

namespace {

bool protokollAn = false;
std::vector<Zeichenelement> protokoll;
std::string aktuelleSchrift;

void Merke(Zeichenelement e) {
  if (!protokollAn) return;
  e.schrift = aktuelleSchrift;
  protokoll.push_back(std::move(e));
}

kx::kit::Buffer& Ziel() { return kx::kit::activeBuffer(); }

}  // namespace

void ProtokollAn(bool an) {
  protokollAn = an;
  protokoll.clear();
}
const std::vector<Zeichenelement>& Zeichenprotokoll() { return protokoll; }
void LeereZeichenprotokoll() { protokoll.clear(); }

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
  const auto a = ausrichtung < 0 ? kx::kit::AlignX::Left : ausrichtung == 0 ? kx::kit::AlignX::Centre
                                                                             : kx::kit::AlignX::Right;
  kx::kit::drawText(Ziel(), x, y, kx::kit::rgb(r, g, b), text, a, kx::kit::AlignY::Bottom);
}

void ZeichneRechteck(int x1, int y1, int x2, int y2, int r, int g, int b) {
  Zeichenelement e;
  e.art = Zeichenelement::Art::Rechteck;
  e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2, e.r = r, e.g = g, e.b = b;
  Merke(e);
  kx::kit::fillRect(Ziel(), x1, y1, x2, y2, kx::kit::rgb(r, g, b));
}

void ZeichneRahmen(int x1, int y1, int x2, int y2, int breiteX, int breiteY, int r, int g, int b) {
  Zeichenelement e;
  e.art = Zeichenelement::Art::Rahmen;
  e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2, e.r = r, e.g = g, e.b = b;
  e.breiteX = breiteX, e.breiteY = breiteY;
  Merke(e);
  kx::kit::drawFrame(Ziel(), x1, y1, x2, y2, breiteX, breiteY, kx::kit::rgb(r, g, b));
}

void ZeichneLinie(int x1, int y1, int x2, int y2, int r, int g, int b) {
  Zeichenelement e;
  e.art = Zeichenelement::Art::Linie;
  e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2, e.r = r, e.g = g, e.b = b;
  Merke(e);
  kx::kit::drawLine(Ziel(), x1, y1, x2, y2, kx::kit::rgb(r, g, b));
}

void ZeichneStrichlinie(int x1, int y1, int x2, int y2, uint16_t muster, int r, int g, int b) {
  Zeichenelement e;
  e.art = Zeichenelement::Art::Strichlinie;
  e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2, e.r = r, e.g = g, e.b = b, e.muster = muster;
  Merke(e);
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
  kx::kit::drawCircle(Ziel(), x, y, radius, kx::kit::rgb(r, g, b));
}

void ZeichneKreisGefuellt(int x, int y, int radius, int r, int g, int b) {
  Zeichenelement e;
  e.art = Zeichenelement::Art::Scheibe;
  e.x1 = x, e.y1 = y, e.x2 = radius, e.r = r, e.g = g, e.b = b;
  Merke(e);
  kx::kit::fillCircle(Ziel(), x, y, radius, kx::kit::rgb(r, g, b));
}

namespace {

// Screen offset of a distance r along a direction (radians clockwise from up).
kx::kit::Point Versatz(int x, int y, double r, double richtung) {
  return {x + static_cast<int>(std::nearbyint(r * std::sin(richtung))),
          y - static_cast<int>(std::nearbyint(r * std::cos(richtung)))};
}

// Triangle with its tip `spitze` and its base centre `basis` pixels along the direction, the base
// corners `halb` pixels to either side.
void Pfeildreieck(int x, int y, double richtung, double basis, double spitze, double halb, kx::kit::Point out[3]) {
  const kx::kit::Point b = Versatz(x, y, basis, richtung);
  const kx::kit::Point rechts = Versatz(0, 0, halb, richtung + 90 / 57.3);
  out[0] = Versatz(x, y, spitze, richtung);
  out[1] = {b.x + rechts.x, b.y + rechts.y};
  out[2] = {b.x - rechts.x, b.y - rechts.y};
}

}  // namespace

void ZeichneRichtungspfeil(int x, int y, float richtung) {
  Zeichenelement e;
  e.art = Zeichenelement::Art::Pfeil;
  e.x1 = x, e.y1 = y, e.x2 = static_cast<int>(std::nearbyint(richtung));
  Merke(e);
  kx::kit::Buffer& b = Ziel();
  const kx::kit::Pixel schwarz = kx::kit::rgb(0, 0, 0), weiss = kx::kit::rgb(255, 255, 255),
                       rot = kx::kit::rgb(255, 0, 0);
  kx::kit::fillCircle(b, x, y, 11, schwarz);
  kx::kit::fillCircle(b, x, y, 10, weiss);
  kx::kit::drawCircle(b, x, y, 9, rot);
  const double a = richtung / 57.3;
  kx::kit::Point d[3];
  Pfeildreieck(x, y, a, 15, 27, 5.5, d);
  kx::kit::fillPolygon(b, d, rot);
  Pfeildreieck(x, y, a, 14, 29, 7, d);
  kx::kit::drawPolygon(b, d, weiss);
  Pfeildreieck(x, y, a, 12, 31, 9.3, d);
  kx::kit::drawPolygon(b, d, schwarz);
}

void MerkeKopie(int x1, int y1, int x2, int y2) {
  Zeichenelement e;
  e.art = Zeichenelement::Art::Kopie;
  e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2;
  Merke(e);
}

std::string Zahl(double wert, int breite, int nachkomma) {
  // Halves go to the even neighbour, as the system's formatting does.
  const double faktor = std::pow(10.0, nachkomma);
  const double gerundet = std::nearbyint(wert * faktor) / faktor;
  char text[64];
  std::snprintf(text, sizeof text, "%*.*f", breite, nachkomma, gerundet == 0 ? 0.0 : gerundet);
  return text;
}

std::string SekundenZuZeittext(double sekunden) {
  const long gesamt = std::lround(std::max(0.0, sekunden));
  char text[32];
  std::snprintf(text, sizeof text, "%ld :%02ld :%02ld", gesamt / 3600, (gesamt / 60) % 60, gesamt % 60);
  return text;
}

}  // namespace nb
