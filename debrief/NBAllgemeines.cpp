/*
 * Reads the debriefing's settings, builds its installation paths, and then reads the result file,
 * the track file and the aircraft data into the debriefing's shared globals. The order of calls
 * matters. LeseEinstellungenNB sets Landschaftsname, Flugzeugtyp and Sprache, which InitPaths
 * turns into Pfade. LeseErgebnisDatei, LeseFlugwegDatei and LeseFlugzeugdatenNB each read their
 * file from a path in Pfade. Each of them returns early when that path is empty. User-facing
 * messages go to the handler set by SetzeMeldungsAusgabe, or to stderr while none is set, and
 * reader warnings always go to stderr.
 */
#include "NBAllgemeines.h"
#include "AtomicWrite.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

#include "Codepage.h"
#include "Ergebnisdatei.h"
#include "Flugwegdatei.h"
#include "Flugzeugdaten.h"
#include "NBVariablen.h"
#include "NBstrings.h"
#include "NumberFormat.h"
#include "Paths.h"
#include "SetupFile.h"

namespace nb {
namespace fs = std::filesystem;

namespace {

// Holds the handler set by SetzeMeldungsAusgabe. While it tests false, ZeigeNBMeldung falls back
// to Warnung on stderr.
MeldungsAusgabe& ausgabe() {
  static MeldungsAusgabe a;
  return a;
}

// Turns a backslash-separated installation path into a filesystem path through kx::files::resolve.
fs::path Datei(const std::string& windowsPfad) { return kx::files::resolve(windowsPfad); }

// Trims spaces only, not tabs or carriage returns. For example "  ab " gives "ab", and empty or
// all-space text gives an empty string.
std::string Getrimmt(const std::string& text) {
  const size_t a = text.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  const size_t b = text.find_last_not_of(' ');
  return text.substr(a, b - a + 1);
}

void Warnung(const std::string& text) { std::cerr << "Nachbesprechung: " << text << '\n'; }

}  // namespace

void SetzeMeldungsAusgabe(MeldungsAusgabe a) { ausgabe() = std::move(a); }

void ZeigeNBMeldung(const std::string& text) {
  if (ausgabe()) {
    ausgabe()(text);
  } else {
    Warnung(text);
  }
}

// Cuts to n characters before trimming, so leading spaces count toward n. For example "  Max
// Muster" with n = 5 gives "  Max" and then "Max".
std::string ErsteZeichenGetrimmt(const std::string& text, size_t n) {
  return Getrimmt(text.substr(0, std::min(n, text.size())));
}

// Trims first, then pads on the right to n characters.
std::string AufBreite(const std::string& text, size_t n) { return kx::files::padRight(Getrimmt(text), n); }

// Resets Pfade first. Any folder whose name is rejected therefore stays empty, and the readers
// below use that to skip their files.
void InitPaths() {
  Pfade = {};
  const std::string basis = kx::files::basePathWindows();
  Pfade.Basisverzeichnis = basis;
  // An empty name (no settings) is no folder and needs no message of its own.
  if (kx::files::isPlainName(Landschaftsname)) {
    // Reached only for a landscape name that isPlainName accepts. Otherwise the four landscape
    // paths stay empty.
    Pfade.Landschaftsordner = Datei(basis + "daten\\Landschaften\\" + Landschaftsname + "\\");
    Pfade.Airportdatei = Datei(basis + "daten\\Landschaften\\" + Landschaftsname + "\\Airportinfo.txt");
    Pfade.Kartenbeschreibung =
        Datei(basis + "daten\\Landschaften\\" + Landschaftsname + "\\" + Landschaftsname + "ICAO.inf");
    Pfade.Hoehendatei = Datei(basis + "daten\\Landschaften\\" + Landschaftsname + "\\heights.txh");
  } else if (!Landschaftsname.empty()) {
    // The name is converted from cp1252 to UTF-8 only for the message text.
    ZeigeNBMeldung(NBMeldungstext(NBMeldung::LandschaftKeinOrdner) + kx::files::cp1252ToUtf8(Landschaftsname) +
                   NBMeldungstext(NBMeldung::KeinOrdnerNach));
  }
  if (kx::files::isPlainName(Flugzeugtyp)) {
    Pfade.Flugzeugordner = Datei(basis + "Daten\\AC-Daten\\" + Flugzeugtyp + "\\");
  } else if (!Flugzeugtyp.empty()) {
    ZeigeNBMeldung(NBMeldungstext(NBMeldung::FlugzeugKeinOrdner) + kx::files::cp1252ToUtf8(Flugzeugtyp) +
                   NBMeldungstext(NBMeldung::KeinOrdnerNach));
  }
  Pfade.Fotoordner = Datei(basis + "daten\\Fotos\\");
  Pfade.Screenshotordner = Datei(basis + "daten\\Fotos\\ShootsDebrief\\");
  Pfade.Soundordner = Datei(basis + "daten\\Sound\\");
  const std::string allgemein = basis + "Daten\\Allgemeines\\";
  Pfade.Allgemeinordner = Datei(allgemein);
  Pfade.Fontordner = Datei(allgemein + "Fonts\\");
  Pfade.Flugwegdatei = Datei(allgemein + "flightpath.trs");
  Pfade.Ergebnisdatei = Datei(allgemein + "results.txt");
  Pfade.Highscoredatei = Datei(allgemein + "Highscore.txt");
  // Sprache 1 takes no suffix, 2 takes "_e" and 3 takes "_f". Any other value leaves the three
  // background paths empty.
  const char* endung = Sprache == 1 ? "" : Sprache == 2 ? "_e" : Sprache == 3 ? "_f" : nullptr;
  if (endung) {
    Pfade.Bestaetigungshintergrund = Datei(allgemein + "Flugbestaetigung" + endung + ".JPG");
    Pfade.Fotoseitenhintergrund = Datei(allgemein + "Fotodokumentation" + endung + ".JPG");
    Pfade.Wettkampfhintergrund = Datei(allgemein + "Wettkampfliste" + endung + ".jpg");
  }
  Pfade.Menubild = Datei(basis + "Daten\\Menu\\Nachbesprechung.jpg");
  // A bare file name, not resolved against any folder.
  Pfade.Kamerasound = "camera.wav";
}

void LeseEinstellungenNB() {
  SetupType s;
  const fs::path datei = Datei(kx::files::basePathWindows() + "Daten\\ksxinfo.txt");
  // A flight's files or an import that a crash cut off are completed or put back before reading.
  kx::files::finishFileGroups(datei.parent_path());
  // Values outside the ranges stay as written: the debriefing has its own rule for each.
  std::error_code ec;
  // Every later file is named after the settings: a missing one is said first, in a box.
  const bool fehlt = !fs::is_regular_file(datei, ec);
  // Whether the file is missing is decided before reading. The reader's messages go to the user in
  // a box only in that case; otherwise they go to stderr.
  LeseSetupDateiWieGeschrieben(s, datei, [fehlt](const std::string& m) {
    if (fehlt) {
      ZeigeNBMeldung(m);
    } else {
      Warnung(m);
    }
  });
  // Text fields are cut to their widths (20 or 35 characters) and then trimmed.
  Pilotenname = ErsteZeichenGetrimmt(s.Pilotenname, 20);
  Verein = ErsteZeichenGetrimmt(s.Verein, 35);
  Flugzeugkennung = ErsteZeichenGetrimmt(s.Flugzeugkennung, 20);
  Aufloesung = s.Aufloesung;
  Landschaftsname = ErsteZeichenGetrimmt(s.Landschaftsname, 20);
  Flugzeugtyp = ErsteZeichenGetrimmt(s.Flugzeugtyp, 20);
  Thermikstaerke = s.Thermikstaerke;
  Windstaerke = s.Windstaerke;
  Windrichtung = static_cast<float>(s.Windrichtung);
  // Sound is on only for the value 1.
  SoundAn = s.SoundAn == 1;
  Flugmodell = s.Flugmodell;
  Navmodell = s.Navmodell;
  WPDokumentation = s.WPDokumentation;
  EigenerFlugplatz = s.EigenerFlugplatz;
  Zielflugplatz = s.Zielflugplatz;
  StartlinieBreite = static_cast<float>(s.StartlinieBreite);
  StartlinieLaenge = static_cast<float>(s.StartlinieLaenge);
  Wendepunkt1Breite = static_cast<float>(s.Wendepunkt1Breite);
  Wendepunkt1Laenge = static_cast<float>(s.Wendepunkt1Laenge);
  Wendepunkt2Breite = static_cast<float>(s.Wendepunkt2Breite);
  Wendepunkt2Laenge = static_cast<float>(s.Wendepunkt2Laenge);
  Abflughoehe = s.Abflughoehe;
  Mogelfaktor = s.Mogelfaktor;
  // Clamped so that a negative or oversized count from the file cannot exceed the Konkurrenten
  // array.
  AnzahlKonkurrenten = std::clamp(s.AnzahlKonkurrenten, 0, kMaxKonkurrenten);
  // Every entry the settings reader fills (the file's N lines, then its built-in competitors),
  // so a result file with more competitor lines than N still finds names, as the simulator did.
  for (int i = 0; i < kMaxKonkurrenten; ++i) {
    KonkurrentTyp& k = Konkurrenten[i];
    // Every entry takes at most 15 characters of its name and a fixed Faktor of 1.1, whatever the
    // count above.
    k.Name = s.KonkurrentName[i].substr(0, std::min<size_t>(15, s.KonkurrentName[i].size()));
    k.Definition = s.KonkurrentDefinition[i];
    k.Geschick = s.KonkurrentGeschick[i];
    k.Faktor = 1.1f;
  }
  Lautstaerke = s.Lautstaerke;
  Sprache = s.Sprache;
  // Any value other than 1 switches units. Without the switch all four factors are 1.
  Einheitenflag = s.Einheiten != 1;
  Einheitenfaktoren = Einheitenflag ? std::array<float, 4>{3.281f, 0.5396f, 3.28167f, 0.5396f}
                                    : std::array<float, 4>{1.0f, 1.0f, 1.0f, 1.0f};
}

// e is seeded with the current globals, so whatever the file does not give keeps the settings'
// value. Flugstrecke and Landeerfolg are reset before any early return, so a missing file leaves
// them at 0 and false.
void LeseErgebnisDatei() {
  kx::flightfiles::Ergebnisdatei e;
  // What the file does not give keeps the settings' values.
  e.Pilotenname = Pilotenname;
  e.Verein = Verein;
  e.Flugzeugname = Flugzeugname;
  e.Flugzeugkennung = Flugzeugkennung;
  e.Flugzeugklasse = Flugzeugklasse;
  e.Aufgabentyp = Aufgabentyp;
  e.Startpunkt = {StartlinieBreite, StartlinieLaenge};
  e.Wendepunkt1 = {Wendepunkt1Breite, Wendepunkt1Laenge};
  e.Wendepunkt2 = {Wendepunkt2Breite, Wendepunkt2Laenge};
  e.Abflughoehe = Abflughoehe;
  e.Zufallsstartwert = Zufallsstartwert;
  e.Flugnummer = Flugnummer;
  Flugstrecke = 0;
  Landeerfolg = false;
  // An empty path returns with the settings' values only.
  if (Pfade.Ergebnisdatei.empty()) return;
  const kx::flightfiles::ReadReport bericht = kx::flightfiles::readResultFile(Pfade.Ergebnisdatei, e);
  for (const std::string& w : bericht.warnings) Warnung(w);
  // No result (no flight yet): the pages show the settings' names and task, and the user is told.
  if (bericht.status == kx::flightfiles::ReadStatus::kMissing) {
    Warnung(bericht.error);
    ZeigeNBMeldung(NBMeldungstext(NBMeldung::ErgebnisNichtLesbar) + Pfade.Ergebnisdatei.string() + "\n" +
                   bericht.text(Sprache) + "\n" + NBMeldungstext(NBMeldung::ErgebnisRat));
    return;
  }
  // A faulty file is reported, but reading goes on with whatever the reader filled into e.
  if (!bericht.ok()) ZeigeNBMeldung(Lesefehlertext(Pfade.Ergebnisdatei, bericht.text(Sprache)));

  Datumstext = e.Datum;
  Pilotenname = ErsteZeichenGetrimmt(e.Pilotenname, 20);
  // Verein and the aircraft fields are cut to width but not trimmed, unlike Pilotenname.
  Verein = e.Verein.substr(0, std::min<size_t>(35, e.Verein.size()));
  Flugzeugname = e.Flugzeugname.substr(0, std::min<size_t>(20, e.Flugzeugname.size()));
  Flugzeugkennung = e.Flugzeugkennung.substr(0, std::min<size_t>(20, e.Flugzeugkennung.size()));
  Flugzeugklasse = e.Flugzeugklasse;
  Aufgabentyp = e.Aufgabentyp;
  Aufgabenlaenge = e.Aufgabenlaenge;
  Aufgabenname = Getrimmt(e.Aufgabenname);
  Landeerfolg = e.Gelandet;
  Startflugplatzname = Getrimmt(e.Startflugplatz);
  // A free flight's line 12 is "0000   0000": the start point reads as zeros.
  const kx::flightfiles::Position start = Aufgabentyp == 1 ? kx::flightfiles::Position{} : e.Startpunkt;
  StartlinieBreite = static_cast<float>(start.Breite);
  StartlinieLaenge = static_cast<float>(start.Laenge);
  // Task types from 3 upward take turnpoint 1, and only type 4 takes turnpoint 2. Lower types keep
  // the settings' turnpoints.
  if (Aufgabentyp >= 3) {
    Wendepunkt1Breite = static_cast<float>(e.Wendepunkt1.Breite);
    Wendepunkt1Laenge = static_cast<float>(e.Wendepunkt1.Laenge);
  }
  if (Aufgabentyp == 4) {
    Wendepunkt2Breite = static_cast<float>(e.Wendepunkt2.Breite);
    Wendepunkt2Laenge = static_cast<float>(e.Wendepunkt2.Laenge);
  }
  Zielflugplatzname = Getrimmt(e.Zielflugplatz);
  Startzeittext = e.Zeittexte[0];
  WP1Zeittext = e.Zeittexte[1];
  WP2Zeittext = e.Zeittexte[2];
  Zielzeittext = e.Zeittexte[3];
  Abflughoehe = kx::files::saturateInt32(e.Abflughoehe);
  Flugdauer = e.Flugdauer;
  Flugstrecke = e.Strecke;
  Schnitt = e.Schnitt;
  Wertungspunkte = kx::files::saturateInt32(e.Punkte);
  // The competitor lines only when the reader got to them; the names stay those of the settings,
  // paired by order.
  if (bericht.ok() || !e.Konkurrenten.empty()) {
    // The count comes from the file and is capped at kMaxKonkurrenten. Entries past it keep their
    // settings data.
    AnzahlKonkurrenten = std::min<int>(static_cast<int>(e.Konkurrenten.size()), kMaxKonkurrenten);
    for (int i = 0; i < AnzahlKonkurrenten; ++i) {
      const kx::flightfiles::KonkurrentenZeile& z = e.Konkurrenten[i];
      KonkurrentTyp& k = Konkurrenten[i];
      // Pads the name taken from the settings to 15 characters, so the names pair with result
      // lines by index.
      k.Name = AufBreite(k.Name, 15);
      k.Faktor = 1.1f;
      k.Strecke = static_cast<float>(z.Strecke);
      k.Schnitt = static_cast<float>(z.Schnitt);
      k.Punkte = kx::files::saturateInt32(z.Punkte);
      k.Flugzeugtyp = AufBreite(z.Typname, 10);
    }
  }
  Zufallsstartwert = e.Zufallsstartwert;
  Flugnummer = e.Flugnummer;
}

// Builds the read-error text: the fixed prefix, the path, the fixed suffix, then the reader's
// error on a new line.
std::string Lesefehlertext(const fs::path& datei, const std::string& fehler) {
  return NBMeldungstext(NBMeldung::LesefehlerVor) + datei.string() + NBMeldungstext(NBMeldung::LesefehlerNach) + "\n" +
         fehler;
}

// The track file's hint in cp1252. It is cleared on every call, so it describes only the latest
// read.
std::string Flugweghinweis;

std::string LeseFlugwegDatei() {
  Flugweghinweis.clear();
  // Without a path, Flugweg and Flugwegpunkte are left unchanged.
  if (Pfade.Flugwegdatei.empty()) {
    Flugweghinweis = "flightpath.trs: no installation folder";
    return {};
  }
  kx::flightfiles::Flugwegdatei track;
  const kx::flightfiles::ReadReport bericht = kx::flightfiles::readTrackFile(Pfade.Flugwegdatei, track);
  for (const std::string& w : bericht.warnings) Warnung(w);
  if (!bericht.ok()) {
    Warnung(bericht.error);
    // Converted to cp1252, unlike the UTF-8 messages of InitPaths.
    Flugweghinweis = kx::files::utf8ToCp1252(Pfade.Flugwegdatei.filename().string() +
                                             NBMeldungstext(NBMeldung::LesefehlerNach) + " " + bericht.text(Sprache));
  }
  // Index 0 is a default placeholder and the points start at 1. Flugwegpunkte counts the
  // placeholder, so 5 points give 6 and no points give 0. Points are taken even after a failed
  // read.
  Flugweg.assign(1, FlugwegpunktTyp{});
  Flugweg.insert(Flugweg.end(), track.Punkte.begin(), track.Punkte.end());
  Flugwegpunkte = track.Punkte.empty() ? 0 : static_cast<int32_t>(track.Punkte.size()) + 1;
  // Only a kFaulty status returns an error text. Other failures leave just the hint.
  if (bericht.status != kx::flightfiles::ReadStatus::kFaulty) return {};
  return Lesefehlertext(Pfade.Flugwegdatei, bericht.text(Sprache));
}

// An empty folder or an unreadable data file keeps the previous Flugzeugname, Wertungsfaktor and
// Flugzeugklasse.
void LeseFlugzeugdatenNB() {
  if (Pfade.Flugzeugordner.empty()) return;
  Flugzeugdaten daten;
  std::string fehler;
  const fs::path datei =
      kx::files::resolve(kx::aircraft::aircraftDataFileName(Flugzeugtyp), Pfade.Flugzeugordner);
  if (!kx::aircraft::readAircraftData(datei, daten, fehler)) {
    Warnung(fehler);
    return;
  }
  std::string name = daten.Flugzeugname;
  while (!name.empty() && (name.back() == '\r' || name.back() == ' ')) name.pop_back();
  // Trailing carriage returns and spaces are stripped before the cut to 20, so "Kestrel 15 \r"
  // becomes "Kestrel 15".
  Flugzeugname = name.substr(0, std::min<size_t>(20, name.size()));
  Wertungsfaktor = daten.Wertungsfaktor;
  Flugzeugklasse = daten.Flugzeugklasse;
}

}  // namespace nb
