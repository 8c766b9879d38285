#include "NBHighscore.h"

#include <cmath>
#include <iostream>

#include "AtomicWrite.h"
#include "Buffer.h"
#include "LineFile.h"
#include "NBAllgemeines.h"
#include "NBVariablen.h"
#include "NBZeichnen.h"
#include "NBgrafik.h"
#include "NBstrings.h"
#include "NumberFormat.h"

namespace nb {

std::array<BestenlisteEintrag, kBestenlistePlaetze + 1> Bestenliste;
int Highscorepuffer = -1;

namespace {

bool LeseEintrag(const std::string& zeile, BestenlisteEintrag& e) {
  if (zeile.size() <= 54) return false;
  const std::string_view z(zeile);
  e.Name = kx::files::padRight(z, 20);
  e.Datum = kx::files::padRight(z.substr(22), 8);
  e.Flugzeug = kx::files::padRight(z.substr(32), 20);
  kx::files::LineFields f(z.substr(54));
  return f.readReal(e.Strecke) && f.readReal(e.Dauer) && f.readReal(e.Schnitt) &&
         f.readInt(e.Aufgabentyp) && f.readReal(e.Reservewert) && f.readInt(e.Thermik) &&
         f.readInt(e.Wind) && f.readInt(e.Punkte);
}

}  // namespace

void ReadHighscoreFile() {
  Bestenliste = {};
  std::string bytes;
  if (Pfade.Highscoredatei.empty() || !kx::files::readFile(Pfade.Highscoredatei, bytes)) return;
  int platz = 1;
  int zeilennummer = 0;
  size_t pos = 0;
  while (pos < bytes.size() && platz <= kBestenlistePlaetze) {
    size_t ende = bytes.find('\n', pos);
    if (ende == std::string::npos) ende = bytes.size();
    std::string zeile = bytes.substr(pos, ende - pos);
    pos = ende + 1;
    ++zeilennummer;
    if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
    if (zeile.find_first_not_of(' ') == std::string::npos) continue;
    BestenlisteEintrag e;
    if (!LeseEintrag(zeile, e)) {
      std::cerr << "Nachbesprechung: " << Pfade.Highscoredatei.string() << ":" << zeilennummer
                << ": not a high-score line, left out\n";
      continue;
    }
    Bestenliste[platz++] = e;
  }
  // Blank lines behind the last entry are no further entries.
  if (pos < bytes.size() && bytes.find_first_not_of(" \r\n", pos) != std::string::npos) {
    std::cerr << "Nachbesprechung: " << Pfade.Highscoredatei.string() << ": more than "
              << kBestenlistePlaetze << " entries, the first are kept\n";
  }
}

std::string HighscoreZeile(const BestenlisteEintrag& e) {
  using kx::files::padRight;
  return padRight(e.Name, 20) + "  " + padRight(e.Datum, 8) + "  " + padRight(e.Flugzeug, 20) + "  " +
         Zahl(e.Strecke, 6, 2) + "  " + Zahl(e.Dauer, 6, 0) + "  " + Zahl(e.Schnitt, 6, 2) + "  " +
         std::to_string(e.Aufgabentyp) + "  " + Zahl(e.Reservewert, 7, 0) + "  " +
         std::to_string(e.Thermik) + "  " + std::to_string(e.Wind) + "  " + std::to_string(e.Punkte) + "  ";
}

bool WriteHighscoreFile() {
  std::string bytes;
  for (int i = 1; i <= kBestenlistePlaetze; ++i) {
    if (!Bestenliste[i].Name.empty()) bytes += HighscoreZeile(Bestenliste[i]) + "\r\n";
  }
  std::string fehler;
  if (Pfade.Highscoredatei.empty() || !kx::files::writeFileAtomic(Pfade.Highscoredatei, bytes, &fehler)) {
    ZeigeNBMeldung("Highscore.txt: " + fehler);
    return false;
  }
  return true;
}

void InsertHighscore() {
  int platz = 1;
  while (platz <= kBestenlistePlaetze && !Bestenliste[platz].Name.empty() &&
         Bestenliste[platz].Punkte >= Wertungspunkte) {
    ++platz;
  }
  if (platz > kBestenlistePlaetze) return;
  for (int i = kBestenlistePlaetze; i > platz; --i) Bestenliste[i] = Bestenliste[i - 1];
  BestenlisteEintrag& e = Bestenliste[platz];
  e.Name = kx::files::padRight(Pilotenname, 20);
  e.Datum = kx::files::padRight(Datumstext, 8);
  e.Flugzeug = kx::files::padRight(Flugzeugname, 20);
  e.Strecke = static_cast<float>(Flugstrecke);
  e.Dauer = static_cast<float>(Flugdauer);
  e.Schnitt = static_cast<float>(nb::Schnitt);
  e.Aufgabentyp = Aufgabentyp;
  e.Reservewert = 10000;
  e.Thermik = Thermikstaerke;
  e.Wind = static_cast<int32_t>(std::nearbyint(2 * Windstaerke));
  e.Punkte = Wertungspunkte;
}

void GibHighscorepufferFrei() {
  if (Highscorepuffer >= 0) kx::kit::freeBuffer(Highscorepuffer);
  Highscorepuffer = -1;
  kx::kit::selectBuffer(Bildschirmpuffer);
}

void DrawHighscoreList() {
  if (!kx::kit::selectBuffer(Highscorepuffer)) return;
  ZeichneRechteck(0, 0, 799, 599, 241, 246, 186);
  ZeichneRahmen(0, 0, 799, 599, 3, 3, 255, 0, 0);
  WaehleSchrift("ocra16f");
  ZeichneText(400, 60, 0, 255, 0, 0, Meldungstexte[119]);
  WaehleSchrift("ocra11f");
  ZeichneText(20, 115, -1, 0, 0, 0, Langtexte[15]);
  WaehleSchrift("ocra10");
  for (int i = 1; i <= kBestenlistePlaetze; ++i) {
    const BestenlisteEintrag& e = Bestenliste[i];
    if (e.Name.empty()) continue;
    const int y = 20 * i + 120;
    const int r = e.Punkte == Wertungspunkte ? 255 : 0;
    std::string zeile = e.Name + " " + e.Datum + "   " + e.Flugzeug + " ";
    if (e.Aufgabentyp >= 1 && e.Aufgabentyp <= 5) zeile += Meldungstexte[91 + e.Aufgabentyp] + " ";
    zeile += Zahl(e.Strecke, 6, 1) + "   " + SekundenZuZeittext(e.Dauer) + "   " + Zahl(e.Schnitt, 6, 1);
    ZeichneText(30, y, 1, r, 0, 0, Zahl(i, 2, 0));
    ZeichneText(50, y, -1, r, 0, 0, zeile);
    ZeichneText(780, y, 1, r, 0, 0, Zahl(e.Punkte, 6, 0));
  }
  ZeigeHighscoreliste();
}

void ZeigeHighscoreliste() {
  const kx::kit::Buffer* seite = kx::kit::bufferByHandle(Highscorepuffer);
  kx::kit::Buffer* schirm = kx::kit::bufferByHandle(Bildschirmpuffer);
  kx::kit::selectBuffer(Bildschirmpuffer);
  if (!seite || !schirm) return;
  kx::kit::copyRect(*seite, seite->bounds(), *schirm, 0, kBildHoehe - 1);
  ZeigeBildschirm();
}

}  // namespace nb
