#include "NBHighscore.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "AtomicWrite.h"
#include "Fonts.h"
#include "Buffer.h"
#include "LineFile.h"
#include "LockWaitNotice.h"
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

// The list as last read from the file or written to it: what this run added is what the list
// holds beyond it.
std::array<BestenlisteEintrag, kBestenlistePlaetze + 1> Gelesen;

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
  Gelesen = {};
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
  Gelesen = Bestenliste;
}

std::string HighscoreZeile(const BestenlisteEintrag& e) {
  using kx::files::padRight;
  return padRight(e.Name, 20) + "  " + padRight(e.Datum, 8) + "  " + padRight(e.Flugzeug, 20) + "  " +
         Zahl(e.Strecke, 6, 2) + "  " + Zahl(e.Dauer, 6, 0) + "  " + Zahl(e.Schnitt, 6, 2) + "  " +
         std::to_string(e.Aufgabentyp) + "  " + Zahl(e.Reservewert, 7, 0) + "  " +
         std::to_string(e.Thermik) + "  " + std::to_string(e.Wind) + "  " + std::to_string(e.Punkte) + "  ";
}

namespace {

// Puts `e` below every entry with as many points or more; false when the list is full of them.
bool FuegeEin(const BestenlisteEintrag& e) {
  int platz = 1;
  while (platz <= kBestenlistePlaetze && !Bestenliste[platz].Name.empty() && Bestenliste[platz].Punkte >= e.Punkte) {
    ++platz;
  }
  if (platz > kBestenlistePlaetze) return false;
  for (int i = kBestenlistePlaetze; i > platz; --i) Bestenliste[i] = Bestenliste[i - 1];
  Bestenliste[platz] = e;
  return true;
}

bool Enthaelt(const std::array<BestenlisteEintrag, kBestenlistePlaetze + 1>& liste, const BestenlisteEintrag& e) {
  const std::string zeile = HighscoreZeile(e);
  for (int i = 1; i <= kBestenlistePlaetze; ++i) {
    if (!liste[i].Name.empty() && HighscoreZeile(liste[i]) == zeile) return true;
  }
  return false;
}

}  // namespace

bool WriteHighscoreFile() {
  // The list is read again under the lock of its folder: what another debriefing entered since
  // this one read it stays, and the entries this run added are entered where they are missing.
  std::string fehler;
  kx::files::WriteFault fehlerArt = kx::files::WriteFault::None;
  const bool geschrieben =
      !Pfade.Highscoredatei.empty() &&
      kx::files::withFolderLock(
          Pfade.Highscoredatei.parent_path(),
          [&] {
            const auto eigen = Bestenliste;
            const auto gelesen = Gelesen;
            ReadHighscoreFile();
            for (int i = 1; i <= kBestenlistePlaetze; ++i) {
              const BestenlisteEintrag& e = eigen[i];
              if (!e.Name.empty() && !Enthaelt(gelesen, e) && !Enthaelt(Bestenliste, e)) FuegeEin(e);
            }
            std::string bytes;
            for (int i = 1; i <= kBestenlistePlaetze; ++i) {
              if (!Bestenliste[i].Name.empty()) bytes += HighscoreZeile(Bestenliste[i]) + "\r\n";
            }
            if (!kx::files::writeFileAtomic(Pfade.Highscoredatei, bytes, &fehler, &fehlerArt)) return false;
            Gelesen = Bestenliste;
            return true;
          },
          &fehler, &fehlerArt);
  if (!geschrieben) {
    ZeigeNBMeldung(NBMeldungstext(NBMeldung::BestenlisteNichtGeschrieben) + "\n" +
                   (fehler.empty() ? std::string("Highscore.txt")
                                   : kx::forms::writeFaultText(Sprache, fehlerArt, Pfade.Highscoredatei.parent_path(),
                                                               fehler)
                                         .toStdString()));
    return false;
  }
  return true;
}

void InsertHighscore() {
  // Only a scored flight is entered: a run that never departed, or ended damaged on the ground,
  // has no points.
  if (Wertungspunkte <= 0) return;
  BestenlisteEintrag e;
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
  FuegeEin(e);
}

void GibHighscorepufferFrei() {
  if (Highscorepuffer >= 0) kx::kit::freeBuffer(Highscorepuffer);
  Highscorepuffer = -1;
  kx::kit::selectBuffer(Bildschirmpuffer);
}

std::vector<HighscoreSpalte> HighscoreSpalten() {
  // The heading's words in order: position, name, date, aircraft, task type, distance, time,
  // speed, points. A word's place in the heading (its blanks, in the heading font) is where its
  // column starts, unless the column before it needs more room for its widest value.
  const std::string& kopf = Langtexte[15];
  std::vector<std::pair<size_t, std::string>> woerter;
  for (size_t i = 0; i < kopf.size();) {
    if (kopf[i] == ' ') {
      ++i;
      continue;
    }
    const size_t ende = std::min(kopf.find(' ', i), kopf.size());
    woerter.emplace_back(i, kopf.substr(i, ende - i));
    i = ende;
  }
  // Without the heading of the language (other language values) the columns just follow on.
  if (woerter.size() != 9) woerter.assign(9, {0, ""});
  std::vector<HighscoreSpalte> spalten;
  const kx::kit::Font* kopfschrift = SchriftNachName("ocra11f");
  const kx::kit::Font* zeilenschrift = SchriftNachName("ocra10");
  auto breite = [](const kx::kit::Font* f, std::string_view t) {
    return f ? f->textWidth(t) : 7 * static_cast<int>(t.size());
  };
  std::string typtext;
  for (int i = 92; i <= 96; ++i) {
    const std::string t = kx::files::trim(Meldungstexte[i]);
    if (t.size() > typtext.size()) typtext = t;
  }
  // The widest value of each column: the file's field widths and the numbers' widths.
  const std::string breitester[9] = {"20",           std::string(20, 'W'), std::string(8, '0'),
                                     std::string(20, 'W'), typtext,       "9999.9",
                                     "99 :59 :59",   "9999.9",             "999999"};
  constexpr bool rechts[9] = {true, false, false, false, false, true, false, true, true};
  constexpr int kLuecke = 8;
  int frei = 0;  // first x the next column may take
  for (size_t i = 0; i < woerter.size(); ++i) {
    HighscoreSpalte s;
    s.Ueberschrift = woerter[i].second;
    s.x = std::max(kHighscoreLinks + breite(kopfschrift, kopf.substr(0, woerter[i].first)), frei);
    s.Breite = std::max(breite(kopfschrift, s.Ueberschrift), breite(zeilenschrift, breitester[i]));
    s.Rechtsbuendig = rechts[i];
    frei = s.x + s.Breite + kLuecke;
    spalten.push_back(s);
  }
  return spalten;
}

void DrawHighscoreList() {
  if (!kx::kit::selectBuffer(Highscorepuffer)) return;
  ZeichneRechteck(0, 0, 799, 599, 241, 246, 186);
  ZeichneRahmen(0, 0, 799, 599, 3, 3, 255, 0, 0);
  WaehleSchrift("ocra16f");
  ZeichneText(400, 60, 0, 255, 0, 0, Meldungstexte[119]);
  const std::vector<HighscoreSpalte> spalten = HighscoreSpalten();
  WaehleSchrift("ocra11f");
  // Each word over its column, so every value stands under its own heading.
  for (const HighscoreSpalte& s : spalten) {
    if (s.Ueberschrift.empty()) continue;
    ZeichneText(s.Rechtsbuendig ? s.x + s.Breite : s.x, 115, s.Rechtsbuendig ? 1 : -1, 0, 0, 0, s.Ueberschrift);
  }
  WaehleSchrift("ocra10");
  for (int i = 1; i <= kBestenlistePlaetze; ++i) {
    const BestenlisteEintrag& e = Bestenliste[i];
    if (e.Name.empty()) continue;
    const int y = 20 * i + 120;
    const int r = e.Punkte == Wertungspunkte ? 255 : 0;
    const std::string typ =
        e.Aufgabentyp >= 1 && e.Aufgabentyp <= 5 ? kx::files::trim(Meldungstexte[91 + e.Aufgabentyp]) : "";
    const std::string werte[9] = {kx::files::trim(Zahl(i, 2, 0)),
                                  kx::files::trim(e.Name),
                                  kx::files::trim(e.Datum),
                                  kx::files::trim(e.Flugzeug),
                                  typ,
                                  kx::files::trim(Zahl(e.Strecke, 6, 1)),
                                  SekundenZuZeittext(e.Dauer),
                                  kx::files::trim(Zahl(e.Schnitt, 6, 1)),
                                  kx::files::trim(Zahl(e.Punkte, 6, 0))};
    for (size_t k = 0; k < spalten.size(); ++k) {
      const HighscoreSpalte& s = spalten[k];
      ZeichneText(s.Rechtsbuendig ? s.x + s.Breite : s.x, y, s.Rechtsbuendig ? 1 : -1, r, 0, 0, werte[k]);
    }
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
