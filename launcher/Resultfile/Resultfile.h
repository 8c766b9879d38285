#pragma once
// The exported result file "*.KX41": the settings file, the last flight's result file and the
// aircraft data file of the glider type that flew it, in one byte file with a CRC-16 at its end.
//
// Layout (integers 32-bit little-endian, CR = 0x0D):
//   "##KSX-PC 4.1 Resultfile" (23 bytes), CR,
//   La, the type name (La bytes, as the settings hold it, not trimmed), CR,
//   then three file blocks, each Lx, CR, Lx bytes: settings, results, aircraft data,
//   a final CR, and the check value (2 bytes, low byte first) over every byte before it.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include <vector>

#include "Cockpitdatei.h"
#include "Ergebnisdatei.h"
#include "Flugbereich.h"
#include "Flugzeugdaten.h"
#include "Lesefehler.h"
#include "SetupFile.h"

namespace kx::resultfile {

inline constexpr std::string_view kKopf = "##KSX-PC 4.1 Resultfile";
// The CRC register's start value; export and import must agree on it, so it never changes.
inline constexpr uint16_t kPruefStart = 0x4B58;  // "KX"

// CRC-16, polynomial 0x1021, no reflection, no final exclusive-or.
uint16_t Pruefwert(std::string_view bytes, uint16_t start = kPruefStart);

struct Inhalt {
  std::string Typname;        // as written (trailing blanks kept)
  std::string Einstellungen;  // KSXInfo.txt
  std::string Ergebnisse;     // results.txt
  std::string Flugzeugdaten;  // <type>ACData.txt
  bool operator==(const Inhalt&) const = default;
};

enum class Status {
  Ok,
  InvalidHeader,  // "Invalid KSX-PC-4.1 resultfile!"
  Truncated,      // "Manipulated KSX-PC-4.1 resultfile! (1)"
  BadCheckValue,  // "Manipulated KSX-PC-4.1 resultfile! (2)"
  BadName,        // the type name is no plain folder name: "Invalid KSX-PC-4.1 resultfile!"
  EmptyBlock,     // a file block is empty: "Invalid KSX-PC-4.1 resultfile!"
  BadLayout,      // a separator is no CR, or bytes follow the check value: "Invalid KSX-PC-4.1 resultfile!"
  TooLarge,       // the file or a declared size passes kGroessteDatei: "Invalid KSX-PC-4.1 resultfile!"
};

// The largest archive (and block) the import takes: far above the three text files it carries.
inline constexpr uint64_t kGroessteDatei = 16u << 20;

// The part of an archive a refusal is about, in file order.
enum class Teil {
  Archiv,         // the file as a whole
  Kopf,           // the header text and its CR
  Typname,        // the type name, its length and its CR
  Einstellungen,  // the settings block (KSXInfo.txt)
  Ergebnisse,     // the results block (results.txt)
  Flugzeugdaten,  // the aircraft block (<type>ACData.txt)
  Schluss,        // the CR before the check value
  Pruefwert,      // the check value
  Nachspann,      // bytes after the check value
};

// Where and why Zerlege refused the bytes.
struct Strukturbefund {
  Teil teil = Teil::Archiv;
  uint64_t erwartet = 0;   // Truncated: the bytes the part needs; TooLarge: its declared size or the file's
  uint64_t vorhanden = 0;  // Truncated: the bytes left for it; Nachspann: the bytes behind the check value
  std::string gefunden;    // InvalidHeader: the file's first bytes; BadLayout: the separator byte;
                           // BadName: the type name
  uint16_t gespeichert = 0, berechnet = 0;  // BadCheckValue
  std::string typname;     // the type name, once its part was read
};

std::string Baue(const Inhalt& inhalt);
// Checks and splits a file's bytes. Never reads past `bytes` and allocates no more than it holds;
// `inhalt` is filled only with Ok, `befund` (when given) says where a refusal lies.
Status Zerlege(std::string_view bytes, Inhalt& inhalt, Strukturbefund* befund = nullptr);

// A type name that may become a folder and file name once trimmed: not empty, no "/", "\", "..",
// ":" or control bytes.
bool GueltigerTypname(std::string_view typname);

// The three files of an installation, from its data folder (Windows form, ending in "\").
struct Dateien {
  std::filesystem::path Einstellungen, Ergebnisse, Flugzeugdaten;
};
Dateien DateienVon(const std::string& Datenpfad, const std::string& Typname);

enum class Fehler {
  Keiner,
  DateiFehlt,        // a source file of the export cannot be read: `datei` names it
  SchreibFehler,     // a file cannot be written: `datei` names it, `meldung` says why
  Gesperrt,          // another Kestrix program kept writing in the folder `datei` past the wait
  TypNichtInstalliert,  // the imported type's folder does not exist: `datei` names the folder
  EinstellungenFehlerhaft,  // the settings reader refuses the imported settings: `meldung` says why
  EinstellungenUnbrauchbar,  // the simulator would refuse them: `grund`, `zeile`, `wert` say why
  FlugzeugdatenFehlerhaft,   // the aircraft data reader refuses the aircraft block: `meldung` says why
  ErgebnisseFehlerhaft,      // the result file reader refuses the results block: `meldung` says why
};
// What the simulator would refuse in settings the launcher's reader takes.
enum class Unbrauchbar {
  Keine,
  LandschaftsnameUngueltig,  // line 5 is no plain folder name of at most 20 characters, as the
                             // launcher reads it or as the simulator does (blanks trimmed only)
  LandschaftFehlt,           // no such landscape is installed (its heights file)
  TypnameUngueltig,          // line 6 is no plain folder name of at most 20 characters
  TypFehlt,                  // no such glider type is installed (its aircraft data file)
  FlugplatzFehlt,            // lines 19, 20: the landscape has `anzahl` airfields, not this one
  AufgabenpunktAusserhalb,   // lines 23..28: the task point `punkt` (`wert` its degrees) lies
                             // outside the landscape's flyable area
  WertAusserhalb,            // a weather or start value (lines 7..12) or a competitor's definition
                             // number: `wert` as the simulator reads it lies outside `bereich`
  KonkurrentFehlerhaft,      // a competitor line the simulator cannot read
};
struct Ergebnis {
  Fehler fehler = Fehler::Keiner;
  Status status = Status::Ok;
  Strukturbefund struktur;  // status not Ok: where
  // EinstellungenFehlerhaft: the settings reader's faults.
  std::vector<SetupReadFault> einstellungsfehler;
  // FlugzeugdatenFehlerhaft: the aircraft reader's fault, or the file the block names that the
  // type's folder lacks, or the installed cockpit file's refusal of the block's engine.
  kx::files::Lesefehler flugzeugfehler;
  kx::aircraft::FehlendeDatei fehlendeDatei;
  kx::aircraft::Cockpitbefund cockpit;
  std::string cockpitdatei;  // the cockpit file the block names
  // ErgebnisseFehlerhaft: the result reader's fault.
  kx::flightfiles::Ergebnisfehler ergebnisfehler;
  std::filesystem::path datei;
  std::string meldung;
  Unbrauchbar grund = Unbrauchbar::Keine;
  int zeile = 0;       // the settings line at fault
  std::string wert;    // its value, code page 1252 as read
  size_t anzahl = 0;   // FlugplatzFehlt: the airfields of the landscape
  std::string bereich;  // WertAusserhalb: the values the simulator takes, "0..50"
  std::string min, max;  // WertAusserhalb: the same bounds as texts
  int konkurrent = 0;    // the competitor (from 1) of a competitor line at fault
  bool namenBelegt = false;  // SchreibFehler: a file at the journal's name (`datei`) could not be set
                             // aside, every ".damaged" name being taken
  kx::landscape::Aufgabenpunkt punkt = kx::landscape::Aufgabenpunkt::Luftstart;  // AufgabenpunktAusserhalb
  bool ok() const { return fehler == Fehler::Keiner && status == Status::Ok; }
};

// Builds the export of the installation's files and writes it to `ziel` through a temporary
// file: on any failure no export file is left.
Ergebnis Exportiere(const std::string& Datenpfad, const std::string& Typname, const std::filesystem::path& ziel);
// The import's journal in the data folder (see kx::files::writeFileGroup).
inline constexpr const char* kImportJournal = "import.pending";

// Reads and checks `quelle`, then writes the three files (the settings keep this machine's video
// path and serial port). Nothing is written unless the file is sound, the type is installed, the
// settings reader takes the settings to be written without a fault, the simulator could fly
// them here (their landscape, glider type and airfields installed under the names as the
// simulator reads them, the task points flown inside the flyable area, the weather and start
// values within the simulator's ranges, the competitors' definitions installed), the aircraft
// data reader takes the aircraft block and the type's files it names are installed, and the
// result file reader takes the results block; the three are
// written as one group, so a failure or a crash leaves all three imported or all as they were.
// `typname` receives the imported type name.
Ergebnis Importiere(const std::filesystem::path& quelle, const std::string& Datenpfad, std::string& typname);

// The settings bytes `importiert` with the value of their video line (68 + N, its first 80
// characters) taken from `eigene`, the settings on this machine: the video path names a file here
// and is the user's own choice. Without such a line in `eigene` the value becomes blanks (the
// default video file).
std::string MitEigenemVideopfad(std::string_view importiert, std::string_view eigene);

// The settings bytes `importiert` with the value of their serial-port line (79 + N, the position
// output's device, the text before "!" padded to 35) taken from `eigene`: the device is this
// machine's choice, never an archive's. Without such a line in `eigene` the value becomes blanks
// (no output); an archive without the line gets this machine's whole line.
std::string MitEigenemPort(std::string_view importiert, std::string_view eigene);

// A name as a message shows it: at most 40 characters, a longer one cut with "..." behind.
std::string Gekuerzt(const std::string& name);

// The export name: ".KX41" appended unless the name ends with it (exact case).
std::string MitEndung(const std::string& name);

}  // namespace kx::resultfile
