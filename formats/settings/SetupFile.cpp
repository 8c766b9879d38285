/*
 * Reads, checks, writes and merges the settings file. Tables of Line entries map each line outside
 * the competitor block to a SetupType member and its kind. Reader takes one value per line and
 * collects faults; readFile drives it through the head, the N competitor lines and the tail;
 * bringIntoRange then replaces index values outside their ranges; leseSetup turns the faults into
 * one message. The writer walks the same tables to produce fixed-width CR LF lines, and
 * GleicheSetupAb merges two changed versions value by value against the one read.
 */
#include "SetupFile.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string_view>
#include <system_error>
#include <vector>

#include "AtomicWrite.h"
#include "FileMerge.h"
#include "Codepage.h"
#include "LineFile.h"
#include "NumberFormat.h"
#include "Paths.h"
#include "TextReader.h"

namespace fs = std::filesystem;

// The competitors setBuiltInCompetitors copies into the slots: name, definition number and skill.
const std::array<SetupCompetitor, kSetupMaxCompetitors> kSetupBuiltInCompetitors = {{
    {"Bruno K.", 0, 3},  {"Greta W.", 1, 2},   {"Jonas R.", 2, 4},   {"Paula B.", 14, 3},
    {"Rolf T.", 15, 5},  {"Karla V.", 16, 10}, {"Timo", 0, 8},       {"Ilse", 1, 7},
    {"Kuno", 2, 1},      {"Frida", 14, 5},     {"O. Lenz", 15, 8},   {"P. Quast", 16, 8},
    {"Berta", 0, 4},     {"Egon", 1, 4},       {"G. Sommer", 2, 10}, {"L. Winter", 14, 8},
    {"Vera D.", 15, 5},  {"Hedi", 16, 10},     {"Ludwig", 0, 7},     {"F. Herbst", 1, 10},
}};

namespace {

// One line of the file outside the competitor block. Comments are written here in UTF-8 and go
// to the file in code page 1252.
// Single: a whole number here that the simulator reads as a real in single precision.
enum class Kind { Text, Int, Single, Real, Path };

// One entry of the layout; of the three member pointers only the one matching `kind` is set
// (`text` for both Text and Path).
struct Line {
  int number;  // in the file's numbering (34..79 after the competitor block)
  Kind kind;
  std::string SetupType::*text = nullptr;
  int32_t SetupType::*integer = nullptr;
  double SetupType::*real = nullptr;
  const char* comment = "";
  int32_t preset = 0;  // lines 52..78: the value when the file ends after line 51
};

constexpr Line T(int n, std::string SetupType::*f, const char* c) { return {n, Kind::Text, f, nullptr, nullptr, c, 0}; }
constexpr Line I(int n, int32_t SetupType::*f, const char* c, int32_t preset = 0) {
  return {n, Kind::Int, nullptr, f, nullptr, c, preset};
}
// G stores into an int32 member like I, but readLine reads it through Reader::single, so a written
// real is rounded.
constexpr Line G(int n, int32_t SetupType::*f, const char* c) { return {n, Kind::Single, nullptr, f, nullptr, c, 0}; }
constexpr Line R(int n, double SetupType::*f, const char* c) { return {n, Kind::Real, nullptr, nullptr, f, c, 0}; }

using S = SetupType;

// Lines 1..33.
constexpr Line kHead[] = {
    T(1, &S::Pilotenname, " !Name des Spielers (35 Zeichen)"),
    T(2, &S::Verein, " !Verein des Spielers (35 Zeichen)"),
    T(3, &S::Flugzeugkennung, " !Kennung des Flugzeugs (35 Zeichen)"),
    I(4, &S::Aufloesung, " !Aufloesung 1=640*480 / 2=800*600 / 3=1024*768"),
    T(5, &S::Landschaftsname, " !Landschaftsname (35 Zeichen)"),
    T(6, &S::Flugzeugtyp, " !Flugzeugtyp (35 Zeichen)"),
    I(7, &S::Thermikstaerke, " !Thermikstaerke 1-10 (1=schlecht / 10=max)"),
    G(8, &S::Windstaerke, " !Windstaerke 0-10 (0=ohne Wind / 10 = 5m/s)"),
    G(9, &S::Windrichtung, " !Windrichtung in Grad (0° ist Wind nach Norden)"),
    G(10, &S::Boeenstaerke, " !Boeenstaerke 0-10 (0=ohne Boeen / 10=unfliegbar)"),
    I(11, &S::Startzeit, " !Tageszeit in Sekunden ab Mitternacht"),
    G(12, &S::Wasserballast, " !Wasserballast[kg]"),
    I(13, &S::SoundAn, " !1=Sound an / 0=Sound aus"),
    I(14, &S::Zufallssteuerung, " !Zufallssteuerung: 0=ohne / 1=mit Randomize"),
    I(15, &S::Flugmodell, " !Flugmodell: 0=realistisch/1=easy"),
    I(16, &S::Navmodell, " !Navmodell: 0=kein Karteneintrag/1=vereinfacht"),
    I(17, &S::WPDokumentation, " !WP-Dokumentation: 0=GPS/1=mit Fotos"),
    I(18, &S::Startszenario, " !Startscenario"),
    I(19, &S::EigenerFlugplatz, " !eigene Flugplatznummer falls Scenario <> 0"),
    I(20, &S::Zielflugplatz, " !Nummer des Zielflugplatzes"),
    R(21, &S::StartortBreite, " !Startort Breite bei Luftstart"),
    R(22, &S::StartortLaenge, " !Startort Laenge bei Luftstart"),
    R(23, &S::StartlinieBreite, " !Startlinie Breite"),
    R(24, &S::StartlinieLaenge, " !Startlinie Laenge"),
    R(25, &S::Wendepunkt1Breite, " !Wendepunkt1 Breite"),
    R(26, &S::Wendepunkt1Laenge, " !Wendepunkt1 Laenge"),
    R(27, &S::Wendepunkt2Breite, " !Wendepunkt2 Breite"),
    R(28, &S::Wendepunkt2Laenge, " !Wendepunkt2 Laenge"),
    I(29, &S::Abflughoehe, " !Abflughoehe bei Wertungsflug"),
    I(30, &S::MindestAnkunftshoehe, " !Mindest-Ankunfthoehe bei Wertungsflug"),
    I(31, &S::Eingabegeraet, " !0=Tast./1=Joy./2=Joy.+Ruder/3=FFB-Joy./4=FFB-Joy.+Ruder"),
    I(32, &S::Mogelfaktor, " !Dev-Mogelfaktor"),
    I(kSetupCompetitorCountLine, &S::AnzahlKonkurrenten, " !Anzahl der Konkurrenten"),
};

// Written after every competitor line; it is converted to code page 1252 once per write.
constexpr const char* kCompetitorComment =
    " !Name (15 Zeichen) / Nummer der Kumpeldefinition / Geschick des Konkurrenten (1=schlecht/10=gut)";

// Lines 34..78, entry i is line 34 + i.
constexpr Line kTail[] = {
    I(34, &S::Aussenansicht, " !Aussenansicht"),
    I(35, &S::KumpelInfo, " !KumpelInfo"),
    I(36, &S::Wolkenhilfe, " !Wolkenhilfe"),
    I(37, &S::Landestoss, " !Landestoss"),
    I(38, &S::Trudeln, " !Trudeln"),
    I(39, &S::Unzerbrechlich, " !Unzerbrechlich"),
    I(40, &S::Grafiktreiber, " !3D-Treiber: 1=OpenGL 2=Direct3D 3=Software"),
    I(41, &S::Lautstaerke, " !Lautstaerke 0..600"),
    I(42, &S::LetzteKarteikarte, " !zuletzt gewaehlte Menu-Karteikarte"),
    I(43, &S::Sprache, " !Sprache: 1=deutsch 2=englisch"),
    I(44, &S::Einheiten, " !Einheiten: 1=metrisch 2=US"),
    I(45, &S::StartZeitzaehlung, " !Start Zeitzaehlung:0=bei Ueberflug 1=bei Programmstart"),
    I(46, &S::WendepunkteEinzeichnen, " !Wendepunkte einzeichnen: 0=Nein 1=Ja"),
    I(47, &S::DokuKamera, " !Position der Doku-Kamera: 0=links 1=rechts"),
    I(48, &S::Copilot, " !Copilot: 0=nicht vorhanden 1=vorhanden"),
    I(49, &S::SeilrissWahrscheinlichkeit, " !Seilriss-Wahrscheinlichkeit: 0=nie 10=immer"),
    I(50, &S::Wolkengrafik, " !Wolkengrafik: 1=einfach 0=realistisch"),
    I(51, &S::Animationen, " !Animationen: 1=abspielen 0=nicht abspielen"),
    I(52, &S::SichtweitenFaktor, " !Sichtweite: 9000+400*Distancefactor", 7),
    I(53, &S::SichtweiteObjekte, " !Sichtweite Objekte: 2000+Viewdistance/10*Sichtweite", 10),
    I(54, &S::Objektdichte, " !Objekt-Dichte: Objektdichte/10*maximale Anzahl", 10),
    I(55, &S::Bremsklappenbedienung, " !Bremsklappen-Bedienung 0=mit Drosselregler 1=mit Tasten", 0),
    I(56, &S::JoystickKennung, " !Windows-Controllerkennung des Joysticks", 1),
    I(57, &S::ZeitrafferSperre, " !Zeitraffer erlauben: 0=ja 1=nein", 0),
    I(58, &S::SeitenruderEmpfindlichkeit, " !Empfindlichkeit auf Seitenruder: 1=schwach 10=stark", 5),
    I(59, &S::AutoGenDichte1, " !Objektdichte 1 für AutoGen-Objekte  1..10", 8),
    I(60, &S::AutoGenDichte2, " !Objektdichte 2 für AutoGen-Objekte  1..10", 10),
    I(61, &S::AviBreite, " !AVI Breite in Pixel", 320),
    I(62, &S::AviHoehe, " !AVI Höhe in Pixel", 240),
    I(63, &S::AviBildrate, " !AVI Frames pro Sekunde", 8),
    I(64, &S::AviKompression, " !AVI Kompression 0..10000", 10000),
    I(65, &S::AviGroesse, " !AVI File-Größe [MB]", 300),
    I(66, &S::AviCodec, " !AVI Codec [lfd. Nummer]", 0),
    I(67, &S::SichtweiteMitHoehe, " !Sichtweite Objekte mit Höhe ändern: 0=Nein 1=Ja", 1),
    {68, Kind::Path, &S::Videopfad, nullptr, nullptr, " !Pfad zum Speichern der Video-Mitschnitte (80 Zeichen)", 0},
    I(69, &S::VolleDetails, " !volle Details auch für entfernte Objekte: 0=Nein 1=Ja", 0),
    I(70, &S::Cockpitbewegung, " !Stärke der Cockpitbewegungen: 0(keine)..10", 7),
    I(71, &S::Kanzelreflexionen, " !Reflexionen in der Kanzel:  0=Nein 1=ja", 1),
    I(72, &S::MotorErlaubt, " !Motor erlauben: 0=Nein 1=Ja (bei Motorflugz.)", 1),
    I(73, &S::Selbststart, " !0=Winden/Schleppstart, 1=Selbststart (bei Motorflugz.)", 1),
    I(74, &S::Texturfarbtiefe, " !Textur-Farbtiefe: 16=16 Bit, 32=32 Bit", 16),
    I(75, &S::MaxFramerate, " !0=ohne Frameratebegrenzung  >0=maximale Framerate in Hz", 25),
    I(76, &S::GrafikkartenModus, " !0=keine Änderung (GeForce)  1=ATI-Modus", 0),
    I(77, &S::ZweiFensterEinstellung, " !2-Fenster-Modus: 0=aus 1=an 2=an mit Cockpitanpassung", 0),
    I(78, &S::Grasbueschel, " !Grasbüschel auf Landeplatz darstellen: 0=aus 1=an", 1),
    T(79, &S::KavirPort, " !KAVIR-Ausgabe (NMEA): serielles Gerät, leer=aus"),
};

// Fixed column widths of the written file: text values, the video path and the comment padding.
constexpr int kTextWidth = 35;
constexpr int kPathWidth = 80;
constexpr int kCommentWidth = 58;
// Put into every name slot before reading; it is 15 characters long, filling the name column.
constexpr const char* kDefaultName = "DEFAULT        ";

const Line& tail(int number) { return kTail[number - 34]; }

// ---- Reading --------------------------------------------------------------------------------

// What the reader found wrong; put into words in the user's language only when it is reported.
using FaultKind = SetupFaultKind;
using Fault = SetupReadFault;

// Builds a fault without a line, entry or competitor; Reader::fault or the caller stamps these
// afterwards.
Fault makeFault(FaultKind k, std::string t = {}, int32_t v = 0, int32_t lo = 0, int32_t hi = 0, int32_t fb = 0) {
  Fault f;
  f.kind = k;
  f.text = std::move(t);
  f.value = v;
  f.low = lo;
  f.high = hi;
  f.fallback = fb;
  return f;
}

// The name a report gives a value brought into range.
std::string fieldName(const Fault& f, int sprache);

// The texts of the reports (UTF-8): German, English, French.
std::string faultText(const Fault& f, int sprache) {
  // Language 2 gives English, 3 French, every other value German.
  const auto pick = [&](const std::string& de, const std::string& en, const std::string& fr) {
    return sprache == 2 ? en : sprache == 3 ? fr : de;
  };
  const std::string v = std::to_string(f.value);
  switch (f.kind) {
    case FaultKind::Missing:
      return pick("die Datei fehlt", "the file does not exist", "le fichier n'existe pas");
    case FaultKind::Unreadable:
      return pick("die Datei ist nicht lesbar", "the file cannot be read", "le fichier est illisible");
    case FaultKind::Empty:
      return pick("die Datei ist leer; es gelten die Voreinstellungen", "the file is empty; the presets are used",
                  "le fichier est vide ; les valeurs par d\u00e9faut sont utilis\u00e9es");
    case FaultKind::NumberMissing: return pick("Zahl fehlt", "number missing", "nombre manquant");
    case FaultKind::NotANumber:
      return pick("keine Zahl: \"", "not a number: \"", "pas un nombre : \"") + f.text + "\"";
    case FaultKind::NotAWholeNumber:
      // Used for a token that is not an integer where one is needed, and for a real that does not
      // fit int32 once rounded.
      return pick("keine ganze Zahl: \"", "not a whole number: \"", "pas un nombre entier : \"") + f.text + "\"";
    case FaultKind::NegativeCount:
      return pick("Anzahl der Konkurrenten ", "competitor count ", "nombre de concurrents ") + v +
             pick(" ist negativ: 0 wird verwendet", " is negative: 0 is used", " n\u00e9gatif : 0 est utilis\u00e9");
    // With value 25 and high 20 this reads, in English, "25 competitors, the table holds 20: the
    // first 20 are kept".
    case FaultKind::TooManyCompetitors: {
      const std::string h = std::to_string(f.high);
      return v + pick(" Konkurrenten, die Tabelle fasst ", " competitors, the table holds ",
                      " concurrents, la table en contient ") +
             h + pick(": die ersten " + h + " werden \u00fcbernommen", ": the first " + h + " are kept",
                      " : les " + h + " premiers sont gard\u00e9s");
    }
    // With a language of 9, range 1..3 and fallback 1 the English text is the field name followed
    // by " 9 is outside 1..3: 1 is used".
    case FaultKind::Outside: {
      const std::string bereich = std::to_string(f.low) + ".." + std::to_string(f.high);
      const std::string ersatz = std::to_string(f.fallback);
      return fieldName(f, sprache) + " " + v +
             pick(" liegt au\u00dferhalb " + bereich + ": " + ersatz + " wird verwendet",
                  " is outside " + bereich + ": " + ersatz + " is used",
                  " hors de " + bereich + " : " + ersatz + " est utilis\u00e9");
    }
  }
  // Reached only for a kind the switch does not name.
  return {};
}

// Reads the file line by line: every value is taken from its own line, so a malformed or empty
// line never pulls the values of the next lines out of place.
class Reader {
 public:
  // in_ is declared before name_, so it is built from `name` before name_ moves the string away.
  Reader(std::string content, std::string name) : in_(std::move(content), name), name_(std::move(name)) {}

  bool atEnd() const { return in_.eof(); }
  int lastLine() const { return lastLine_; }

  // The setting read next (its line in the layout's numbering), or competitor k (1-based).
  void entry(int number) {
    // Set before each read so that any fault raised during it names this setting; the competitor
    // is cleared so the two never mix.
    entry_ = number;
    competitor_ = 0;
  }
  void competitorEntry(int k) {
    entry_ = 0;
    competitor_ = k;
  }
  // The file's line each setting and competitor line was read from; 0: not read.
  std::array<int, 80> lineOf{};
  std::array<int, kSetupMaxCompetitors + 1> competitorLineOf{};

  // A text value: the part of the line before its first "!", trimmed; no "!" gives "".
  std::string text() {
    // Past the end every reader returns its zero or empty value without consuming a line or
    // recording a fault, so a short file reads as trailing zeros.
    if (atEnd()) return {};
    const std::string line = next();
    const size_t bang = line.find('!');
    // "  Anna Berg   !Name" gives "Anna Berg"; a line without any "!" gives "" even when it holds
    // text.
    return bang == std::string::npos ? std::string() : kx::files::trim(std::string_view(line).substr(0, bang));
  }

  int32_t integer() {
    if (atEnd()) return 0;
    const std::string line = next();
    std::string_view rest(line);
    // Only the first blank-separated word is taken; the rest of the line, such as the comment, is
    // ignored.
    return parseInt(rest);
  }

  // A whole number as written; another real as the simulator reads it (single precision), to the
  // nearest whole number.
  int32_t single() {
    if (atEnd()) return 0;
    const std::string line = next();
    std::string_view rest(line);
    const std::string_view tok = token(rest);
    int32_t ganz = 0;
    // A whole number is taken exactly, so a value beyond float precision such as 16777217 is not
    // rounded to 16777216.
    if (kx::files::parseInt(tok, ganz)) return ganz;
    float value = 0;
    if (!kx::files::parseReal(tok, value)) {
      // Unlike integer(), an unparsable token here is reported as NotANumber; an empty one is
      // NumberMissing.
      fault(lastLine_, tok.empty() ? makeFault(FaultKind::NumberMissing) : makeFault(FaultKind::NotANumber, std::string(tok)));
      return 0;
    }
    // nearbyint uses the current rounding mode; under the default round-to-nearest-even, 2.5 gives
    // 2 and 3.5 gives 4.
    const float gerundet = std::nearbyint(value);
    // The bounds are the int32 range, -2^31 inclusive and 2^31 exclusive; the negated test also
    // refuses NaN.
    if (!(gerundet >= -2147483648.0f && gerundet < 2147483648.0f)) {
      fault(lastLine_, makeFault(FaultKind::NotAWholeNumber, std::string(tok)));
      return 0;
    }
    return static_cast<int32_t>(gerundet);
  }

  // Keeps the parsed double without rounding; the fault handling matches single().
  double real() {
    if (atEnd()) return 0.0;
    const std::string line = next();
    std::string_view rest(line);
    const std::string_view tok = token(rest);
    double value = 0.0;
    if (!kx::files::parseReal(tok, value)) {
      fault(lastLine_, tok.empty() ? makeFault(FaultKind::NumberMissing) : makeFault(FaultKind::NotANumber, std::string(tok)));
      return 0.0;
    }
    return value;
  }

  // A competitor line: the name in the first 15 characters, then definition and skill.
  void competitor(SetupType& s, size_t k) {
    // Past the end the slot is emptied with definition and skill 0 instead of keeping the built-in
    // competitor.
    if (atEnd()) {
      s.KonkurrentName[k].clear();
      s.KonkurrentDefinition[k] = 0;
      s.KonkurrentGeschick[k] = 0;
      return;
    }
    const std::string line = next();
    // Recorded only for a line actually read, so bringIntoRange can point its reports at it.
    competitorLineOf[k + 1] = lastLine_;
    std::string_view rest(line);
    // A line shorter than the name column is all name, and both numbers then report NumberMissing.
    const size_t nameLength = std::min<size_t>(kSetupCompetitorNameWidth, rest.size());
    s.KonkurrentName[k] = kx::files::trim(rest.substr(0, nameLength));
    rest.remove_prefix(nameLength);
    // The numbers are read right after the name column, not from the line's end, so "Max
    // Mustermann-Lang  3 7" gives definition 0 with NotAWholeNumber for "Lang", and skill 3.
    s.KonkurrentDefinition[k] = parseInt(rest);
    s.KonkurrentGeschick[k] = parseInt(rest);
  }

  // Consumes one line without reading a value or recording its line number.
  void skip() {
    if (!atEnd()) next();
  }

  // Stamps the fault with the setting or competitor set by the last entry or competitorEntry call.
  void fault(int line, Fault f) {
    f.line = line;
    f.entry = entry_;
    f.competitor = competitor_;
    faults.push_back(std::move(f));
  }

  std::vector<Fault> faults;

 private:
  std::string next() {
    // lastLine_ takes in_.line() as it is before the read, the number every fault of this line is
    // given.
    lastLine_ = in_.line();
    return in_.readLine();
  }

  // Skips blanks, then takes the characters up to the next blank or the line end.
  static std::string_view token(std::string_view& rest) {
    // Given "  12  !x" it returns "12" and leaves "  !x" in `rest`, so the next call reads on from
    // there.
    size_t b = 0;
    while (b < rest.size() && (rest[b] == ' ' || rest[b] == '\t')) ++b;
    size_t e = b;
    while (e < rest.size() && rest[e] != ' ' && rest[e] != '\t') ++e;
    const std::string_view tok = rest.substr(b, e - b);
    rest.remove_prefix(e);
    return tok;
  }

  int32_t parseInt(std::string_view& rest) {
    const std::string_view tok = token(rest);
    int32_t value = 0;
    // An empty token is reported as NumberMissing, any other unparsable one as NotAWholeNumber;
    // either way 0 is stored.
    if (!kx::files::parseInt(tok, value)) {
      fault(lastLine_,
            tok.empty() ? makeFault(FaultKind::NumberMissing) : makeFault(FaultKind::NotAWholeNumber, std::string(tok)));
      return 0;
    }
    return value;
  }

  kx::files::TextReader in_;
  std::string name_;
  int lastLine_ = 0;
  // The setting or competitor being read, copied into each fault.
  int entry_ = 0, competitor_ = 0;
};

void readLine(Reader& r, SetupType& s, const Line& l) {
  r.entry(l.number);
  // Checked before the read, so lineOf is set only for a line that existed in the file.
  const bool read = !r.atEnd();
  switch (l.kind) {
    case Kind::Text:
    case Kind::Path: s.*l.text = r.text(); break;
    case Kind::Int: s.*l.integer = r.integer(); break;
    case Kind::Single: s.*l.integer = r.single(); break;
    case Kind::Real: s.*l.real = r.real(); break;
  }
  if (read) r.lineOf[static_cast<size_t>(l.number)] = r.lastLine();
}

void readTail(Reader& r, SetupType& s, int first, int last) {
  for (int n = first; n <= last; ++n) readLine(r, s, tail(n));
}

void readFile(Reader& r, SetupType& s) {
  for (const Line& l : kHead) readLine(r, s, l);
  const int countLine = r.lastLine();

  // N lines follow line 33 whatever N is; entries beyond the table's capacity are skipped.
  const int32_t n = s.AnzahlKonkurrenten;
  // The slots get the built-in competitors, replacing the DEFAULT presets; the competitor lines
  // read below overwrite the first N.
  setBuiltInCompetitors(s);
  // n keeps the count as read, so the loop below still consumes every written competitor line; a
  // negative n reads none, and with a count above the table size the extra lines are skipped.
  if (n < 0) {
    r.fault(countLine, makeFault(FaultKind::NegativeCount, {}, n));
    s.AnzahlKonkurrenten = 0;
  } else if (n > kSetupMaxCompetitors) {
    r.fault(countLine, makeFault(FaultKind::TooManyCompetitors, {}, n, 0, kSetupMaxCompetitors));
    s.AnzahlKonkurrenten = kSetupMaxCompetitors;
  }
  for (int32_t k = 0; k < n; ++k) {
    if (k < kSetupMaxCompetitors) {
      r.competitorEntry(k + 1);
      r.competitor(s, static_cast<size_t>(k));
    } else if (r.atEnd()) {
      break;
    } else {
      r.skip();
    }
  }

  readTail(r, s, 34, 51);
  if (r.atEnd()) {  // a file of an older version
    for (int l = 52; l <= 78; ++l) {
      const Line& line = tail(l);
      if (line.kind == Kind::Path) {
        s.*line.text = std::string(kPathWidth, ' ');
      } else {
        s.*line.integer = line.preset;
      }
    }
    return;
  }
  // Each later group is read only when the file reaches it; within a group, lines past the end
  // read as zero or empty without a fault.
  readTail(r, s, 52, 58);
  if (r.atEnd()) return;
  readTail(r, s, 59, 76);
  if (!r.atEnd()) readTail(r, s, 77, 77);
  if (!r.atEnd()) readTail(r, s, 78, 78);
  if (!r.atEnd()) readTail(r, s, 79, 79);
}

// Values other programs use as an index into their tables.
struct Range {
  // The member checked, the layout line that reports name it by, and its inclusive range and
  // replacement.
  int32_t SetupType::*field;
  int entry;  // its line in the layout's numbering
  int32_t low, high, fallback;
};

// With languagesFromTwoAreEnglish a language of 5 has already become 2 before this table is
// checked; without that rule, 5 is reported and becomes 1.
constexpr Range kRanges[] = {
    {&S::Startszenario, 18, 1, 99, 1},
    {&S::Eingabegeraet, 31, 0, 4, 0},
    {&S::Grafiktreiber, 40, 1, 3, 1},
    {&S::LetzteKarteikarte, 42, 0, 7, 0},
    {&S::Sprache, 43, 1, 3, 1},
    {&S::Einheiten, 44, 1, 2, 1},
};

std::string fieldName(const Fault& f, int sprache) {
  // A competitor fault is named by competitor number and value, any other by its layout line
  // through setupEntryName.
  if (f.competitor > 0) return setupCompetitorValueName(f.competitor, f.competitorValue, sprache);
  return setupEntryName(f.entry, sprache);
}

// `r`: the reader that read the values, for the lines they came from (none: the file was not read).
void bringIntoRange(SetupType& s, std::vector<Fault>* faults, const SetupReadRules& rules, const Reader* r) {
  // report records nothing when `faults` is null; with a reader it takes the file line from
  // competitorLineOf or lineOf, which is 0 for a value that was not read.
  auto report = [&](int entry, int competitor, SetupCompetitorValue which, int32_t value, int32_t low, int32_t high,
                    int32_t fallback) {
    if (!faults) return;
    Fault f = makeFault(FaultKind::Outside, {}, value, low, high, fallback);
    f.entry = entry;
    f.competitor = competitor;
    f.competitorValue = which;
    if (r) f.line = competitor > 0 ? r->competitorLineOf[static_cast<size_t>(competitor)] : r->lineOf[static_cast<size_t>(entry)];
    faults->push_back(std::move(f));
  };
  // The simulator also takes -6..-1 as the resolutions 1..6.
  if (s.Aufloesung == 0 || s.Aufloesung < -6 || s.Aufloesung > 6) {
    // 0, 7 or -7 is reported against 1..6 and replaced by 2; -3 passes unchanged.
    report(4, 0, SetupCompetitorValue::Line, s.Aufloesung, 1, 6, 2);
    s.Aufloesung = 2;
  }
  // This runs before the range check, so under the rule any language from 2 up ends as 2 without a
  // report.
  if (rules.languagesFromTwoAreEnglish && s.Sprache >= 2) s.Sprache = 2;
  for (const Range& range : kRanges) {
    int32_t& v = s.*range.field;
    if (v < range.low || v > range.high) {
      report(range.entry, 0, SetupCompetitorValue::Line, v, range.low, range.high, range.fallback);
      v = range.fallback;
    }
  }
  // All kSetupMaxCompetitors slots are checked, including those beyond AnzahlKonkurrenten; a slot
  // emptied at the end of the file has skill 0 and is reported.
  for (int k = 0; k < kSetupMaxCompetitors; ++k) {
    int32_t& d = s.KonkurrentDefinition[static_cast<size_t>(k)];
    // A definition outside 0..1000 becomes 1; a skill outside 1..10 below becomes 1 as well.
    if (d < 0 || d > 1000) {
      report(0, k + 1, SetupCompetitorValue::Definition, d, 0, 1000, 1);
      d = 1;
    }
    int32_t& g = s.KonkurrentGeschick[static_cast<size_t>(k)];
    if (g < 1 || g > 10) {
      report(0, k + 1, SetupCompetitorValue::Skill, g, 1, 10, 1);
      g = 1;
    }
  }
}

// ---- Writing --------------------------------------------------------------------------------

// A "!" would end the value when the file is read again, a line end would shift every later line.
std::string valueText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // "A!B\r" becomes "AB"; all other characters are kept as they are.
    if (c != '!' && c != '\r' && c != '\n') out += c;
  }
  return out;
}

std::string padded(std::string text, int width) {
  // FuelleAuf trims first, so leading blanks are dropped; a text longer than `width` is not cut
  // here.
  FuelleAuf(text, width);
  return text;
}

// The comment in code page 1252, padded to 58 characters (a longer one is not cut).
std::string comment(const char* utf8) {
  std::string c = kx::files::utf8ToCp1252(utf8);
  if (c.size() < kCommentWidth) c.resize(kCommentWidth, ' ');
  return c;
}

void writeLine(std::string& out, const SetupType& s, const Line& l) {
  switch (l.kind) {
    // A text longer than 35 characters is written whole and pushes its comment to the right.
    case Kind::Text: out += padded(valueText(s.*l.text), kTextWidth); break;
    case Kind::Path: {
      std::string path = padded(valueText(s.*l.text), kPathWidth);
      // Unlike text values, the path is cut as well as padded, so it fills exactly 80 characters.
      path.resize(kPathWidth);
      out += path;
      break;
    }
    case Kind::Int:
    // Single lines are written as whole numbers, the form single() takes exactly on the next read.
    case Kind::Single: out += kx::files::formatInt(s.*l.integer, 10); break;
    case Kind::Real: out += kx::files::formatReal(s.*l.real, 10, 5); break;
  }
  out += comment(l.comment);
  out += "\r\n";
}

std::string fileBytes(const SetupType& s) {
  std::string out;
  out.reserve(9000);
  // The count written matches the competitor lines written: -3 gives 0, and a count above the
  // table size gives the table size.
  const int32_t n = std::clamp<int32_t>(s.AnzahlKonkurrenten, 0, kSetupMaxCompetitors);
  for (const Line& l : kHead) {
    // The count line is written from the clamped n, not from the field itself.
    if (l.integer == &S::AnzahlKonkurrenten) {
      out += kx::files::formatInt(n, 10) + comment(l.comment) + "\r\n";
    } else {
      writeLine(out, s, l);
    }
  }
  const std::string competitorComment = kx::files::utf8ToCp1252(kCompetitorComment);
  for (size_t k = 0; k < static_cast<size_t>(n); ++k) {
    std::string name = padded(valueText(s.KonkurrentName[k]), kSetupCompetitorNameWidth);
    // Each name is cut or padded to exactly the name width, so the numbers start in the column the
    // reader expects.
    name.resize(kSetupCompetitorNameWidth);
    out += name;
    out += kx::files::formatInt(s.KonkurrentDefinition[k], 5);
    out += kx::files::formatInt(s.KonkurrentGeschick[k], 5);
    out += competitorComment;
    out += "\r\n";
  }
  for (const Line& l : kTail) writeLine(out, s, l);
  return out;
}

}  // namespace

// Copies all built-in entries into the slots; AnzahlKonkurrenten is left unchanged.
void setBuiltInCompetitors(SetupType& Setup) {
  for (size_t k = 0; k < kSetupBuiltInCompetitors.size(); ++k) {
    Setup.KonkurrentName[k] = kSetupBuiltInCompetitors[k].Name;
    Setup.KonkurrentDefinition[k] = kSetupBuiltInCompetitors[k].Definition;
    Setup.KonkurrentGeschick[k] = kSetupBuiltInCompetitors[k].Geschick;
  }
}

fs::path setupFilePath() { return kx::files::resolve("..\\Daten\\KSXInfo.txt"); }

namespace {

// Reads `bytes` (nullptr: the file named `name` could not be read, for the reason `fehlt`).
// Reads `bytes` (nullptr: the file named `name` could not be read, for the reason `fehlt`) and
// returns the faults found.
std::vector<Fault> leseFehler(SetupType& Setup, std::string* bytesOrNull, const std::string& name, FaultKind fehlt,
                              const SetupReadRules* rules) {
  // A file that cannot be read leaves every slot as DEFAULT with definition 1 and skill 1;
  // readFile replaces these with the built-in competitors.
  for (size_t k = 0; k < kSetupMaxCompetitors; ++k) {
    Setup.KonkurrentName[k] = kDefaultName;
    Setup.KonkurrentDefinition[k] = 1;
    Setup.KonkurrentGeschick[k] = 1;
  }
  Setup.Videopfad = std::string(kTextWidth, ' ');
  Setup.KavirPort.clear();  // only a file with line 79 switches the position output on

  std::vector<Fault> faults;
  // A missing or unreadable file is a single fault; with rules, the values are still brought into
  // range, but without reports.
  if (!bytesOrNull) {
    faults.push_back(makeFault(fehlt));
    if (rules) bringIntoRange(Setup, nullptr, *rules, nullptr);
  } else {
    std::string& bytes = *bytesOrNull;
    // Blank lines and blanks at the end do not count as lines: a file that ends after line 51
    // with an empty line is still a file of the older version.
    while (!bytes.empty() && static_cast<unsigned char>(bytes.back()) <= ' ') bytes.pop_back();
    // Taken before the bytes are moved into the reader.
    const bool leer = bytes.empty();
    Reader reader(std::move(bytes), name);
    readFile(reader, Setup);
    faults = std::move(reader.faults);
    // An empty file is one report; the zeros it reads as are brought into range silently.
    if (leer) faults.push_back(makeFault(FaultKind::Empty));
    if (rules) bringIntoRange(Setup, leer ? nullptr : &faults, *rules, &reader);
  }
  return faults;
}

// Returns true only when there is no fault; otherwise one message is built, headed by
// setupReadErrorText, with one line per fault, for example "KSXInfo.txt:18: Scenario 0 is outside
// 1..99: 1 is used" when the language is English.
bool leseSetup(SetupType& Setup, std::string* bytesOrNull, const std::string& name, FaultKind fehlt,
               const SetupWarning& warn, const SetupReadRules* rules) {
  const std::vector<Fault> faults = leseFehler(Setup, bytesOrNull, name, fehlt, rules);
  if (faults.empty()) return true;
  // In the language the file names where it names one the program knows; German otherwise.
  const int sprache = Setup.Sprache >= 1 && Setup.Sprache <= 3 ? Setup.Sprache : 1;
  // The language is read after bringIntoRange, so under rules a language outside 1..3 has already
  // become 1 and the message is German.
  std::string message = setupReadErrorText(sprache);
  for (const Fault& f : faults) {
    // A fault without a file line, such as Missing or Empty, is shown with the name alone.
    message += "\n" + name + (f.line > 0 ? ":" + std::to_string(f.line) : std::string()) + ": " + faultText(f, sprache);
  }
  // Without a warn callback the message goes to standard error.
  if (warn) {
    warn(message);
  } else {
    std::cerr << message << '\n';
  }
  return false;
}

bool leseSetupDatei(SetupType& Setup, const fs::path& file, const SetupWarning& warn, const SetupReadRules* rules) {
  std::string bytes;
  std::error_code ec;
  const bool gelesen = kx::files::readFile(file, bytes);
  // An existing file that cannot be read is Unreadable, an absent one Missing; the error_code form
  // of exists does not throw.
  return leseSetup(Setup, gelesen ? &bytes : nullptr, file.string(),
                   fs::exists(file, ec) ? FaultKind::Unreadable : FaultKind::Missing, warn, rules);
}

}  // namespace

// Any language other than 2 or 3 gets kSetupReadError.
std::string setupReadErrorText(int32_t Sprache) {
  switch (Sprache) {
    case 2: return "Error reading KSXINFO.TXT!";
    case 3: return "Erreur de lecture de KSXINFO.TXT !";
    default: return kSetupReadError;
  }
}

bool LeseSetupDatei(SetupType& Setup, const fs::path& file, const SetupWarning& warn, const SetupReadRules& rules) {
  return leseSetupDatei(Setup, file, warn, &rules);
}

// Without rules nothing is brought into range, so the values stay as written in the file.
bool LeseSetupDateiWieGeschrieben(SetupType& Setup, const fs::path& file, const SetupWarning& warn) {
  return leseSetupDatei(Setup, file, warn, nullptr);
}

// Reads the whole file with a silent warning and the default rules argument, and keeps only the
// language.
int32_t LeseSpracheVorab(const fs::path& file) {
  SetupType vorab;
  LeseSetupDatei(vorab, file, [](const std::string&) {});
  return vorab.Sprache;
}

bool LeseSetupBytes(SetupType& Setup, std::string bytes, const std::string& name, const SetupWarning& warn,
                    const SetupReadRules& rules) {
  // Bytes are always given here, so FaultKind::Missing is passed only to fill the parameter and is
  // never reported.
  return leseSetup(Setup, &bytes, name, FaultKind::Missing, warn, &rules);
}

bool LeseSetupBytes(SetupType& Setup, std::string bytes, std::vector<SetupReadFault>& faults,
                    const SetupReadRules& rules) {
  // Returns the faults as data under the name KSXInfo.txt; no message is built.
  faults = leseFehler(Setup, &bytes, "KSXInfo.txt", FaultKind::Missing, &rules);
  return faults.empty();
}

std::string SetupDateiBytes(const SetupType& Setup) { return fileBytes(Setup); }

// `error` is set only on failure: kSetupWriteError, a line break, then the reason from
// writeFileAtomic.
bool SchreibeSetupDatei(const SetupType& Setup, const fs::path& file, std::string* error) {
  std::string why;
  if (kx::files::writeFileAtomic(file, fileBytes(Setup), &why)) return true;
  if (error) *error = std::string(kSetupWriteError) + "\n" + why;
  return false;
}

namespace {

// The file as the writer writes it: one entry per line, the competitor count line and its
// competitor lines together.
std::vector<std::string> setupZeilen(const SetupType& Setup) {
  std::vector<std::string> zeilen = kx::files::splitLines(fileBytes(Setup));
  // Index of the count line; its N competitor lines are appended to it with CR LF and then erased,
  // so index i is layout line i + 1 in every list.
  const size_t block = kSetupCompetitorCountLine - 1;
  const size_t n = static_cast<size_t>(std::clamp<int32_t>(Setup.AnzahlKonkurrenten, 0, kSetupMaxCompetitors));
  for (size_t k = 1; k <= n; ++k) zeilen[block] += "\r\n" + zeilen[block + k];
  zeilen.erase(zeilen.begin() + static_cast<std::ptrdiff_t>(block + 1),
               zeilen.begin() + static_cast<std::ptrdiff_t>(block + 1 + n));
  return zeilen;
}

// The values a merge keeps or replaces whole, as entries of setupZeilen: the task (landscape,
// scenario, airfields and points, which mean nothing apart) is one, every other entry one each.
std::vector<std::vector<size_t>> setupWerte(size_t zeilen) {
  const std::vector<size_t> aufgabe = {4, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27};
  // The task group is value 0; every other entry follows as a value of its own, in order.
  std::vector<std::vector<size_t>> werte = {aufgabe};
  for (size_t i = 0; i < zeilen; ++i) {
    if (std::find(aufgabe.begin(), aufgabe.end(), i) == aufgabe.end()) werte.push_back({i});
  }
  return werte;
}

std::vector<std::string> werteTexte(const std::vector<std::string>& zeilen,
                                    const std::vector<std::vector<size_t>>& werte) {
  std::vector<std::string> texte;
  for (const auto& wert : werte) {
    std::string t;
    // Each value is the text of its lines, each followed by "\n", so two values are equal exactly
    // when their texts are.
    for (size_t i : wert) t += zeilen[i] + "\n";
    texte.push_back(std::move(t));
  }
  return texte;
}

}  // namespace

SetupAbgleich GleicheSetupAb(const SetupType& Gelesen, const SetupType& Eigen, const std::string& Jetzt,
                             bool EigeneVorziehen, const SetupReadRules& rules) {
  // jetzt starts from Gelesen, so anything the current bytes do not set keeps the read value;
  // faults in Jetzt are dropped.
  SetupType jetzt = Gelesen;
  LeseSetupBytes(jetzt, Jetzt, "KSXInfo.txt", [](const std::string&) {}, rules);
  const std::vector<std::string> gelesen = setupZeilen(Gelesen), eigen = setupZeilen(Eigen),
                                 fremd = setupZeilen(jetzt);
  // All three lists come from fileBytes and setupZeilen, so they share one layout and Eigen's
  // length serves for all.
  const std::vector<std::vector<size_t>> werte = setupWerte(eigen.size());
  const std::vector<std::string> eigeneWerte = werteTexte(eigen, werte);
  const kx::files::ThreeWayMerge m =
      kx::files::mergeThreeWay(werteTexte(gelesen, werte), eigeneWerte, werteTexte(fremd, werte));
  SetupAbgleich a;
  a.Konflikt = !m.conflicts.empty();
  a.Fremd = m.theirsChanged;
  // The other side's lines are the base; a value takes our lines where the merge chose our text,
  // or on a conflict when EigeneVorziehen is set.
  std::vector<std::string> zeilen = fremd;
  for (size_t w = 0; w < werte.size(); ++w) {
    const bool konflikt = std::find(m.conflicts.begin(), m.conflicts.end(), w) != m.conflicts.end();
    if (m.merged[w] == eigeneWerte[w] || (konflikt && EigeneVorziehen)) {
      for (size_t i : werte[w]) zeilen[i] = eigen[i];
    }
  }
  for (const std::string& zeile : zeilen) a.Bytes += zeile + "\r\n";
  a.Setup = Eigen;
  // The merged bytes are read back over Eigen, so Setup holds the values Bytes holds.
  LeseSetupBytes(a.Setup, a.Bytes, "KSXInfo.txt", [](const std::string&) {}, rules);
  return a;
}

void FuelleAuf(std::string& Text, int32_t Breite) {
  // " ab " with Breite 4 gives "ab  "; a longer text, or a Breite of 0 or less, is only trimmed.
  Text = kx::files::trim(Text);
  if (Breite > 0 && Text.size() < static_cast<size_t>(Breite)) Text.resize(static_cast<size_t>(Breite), ' ');
}

int32_t recordedAviCodec(int32_t AviCodec) {
  // The four listed codes are recorded as kAviCodecMotionJpeg; any other value passes unchanged.
  for (int32_t alt : {fourCC('I', 'V', '3', '2'), fourCC('M', 'S', 'V', 'C'), fourCC('M', 'R', 'L', 'E'),
                      fourCC('C', 'V', 'I', 'D')}) {
    if (AviCodec == alt) return kAviCodecMotionJpeg;
  }
  return AviCodec;
}

std::string setupEntryName(int entry, int32_t Sprache) {
  static const char* const namen[][3] = {
      {"Ihr Name", "Your name", "Nom"},
      {"Verein", "Club", "Club"},
      {"Flugzeug-Kennung", "Plane sign", "Identifiant"},
      {"Aufl\u00f6sung", "Resolution", "R\u00e9solution"},
      {"Landschaft", "Landscape", "Paysage"},
      {"Flugzeugtyp", "Plane type", "Type de planeur"},
      {"Thermikst\u00e4rke", "Thermals strength", "Forces des thermiques"},
      {"Windst\u00e4rke", "Wind speed", "Vitesse du vent"},
      {"Windrichtung", "Wind direction", "Direction du vent"},
      {"B\u00f6enst\u00e4rke", "Gust strength", "Force des rafales"},
      {"Startzeit (s nach Mitternacht)", "Departure time (s after midnight)", "Heure de d\u00e9part (s apr\u00e8s minuit)"},
      {"Ballast [l]", "Ballast [l]", "Ballast [l]"},
      {"Ger\u00e4usche", "Sound", "Son"},
      {"reproduzierbares Wetter", "reproducable weather", "M\u00e9t\u00e9o reproductible"},
      {"vereinfachter Flug", "easy flight", "Vol facile"},
      {"vereinfachte Navigation", "easy navigation", "Navigation facile"},
      {"Dokumentation", "Documentation", "Documentation"},
      {"Szenario", "Scenario", "Circuit"},
      {"Startflugplatz", "Start airfield", "A\u00e9rodrome de d\u00e9part"},
      {"Zielflugplatz", "Goal airfield", "A\u00e9rodrome d'arriv\u00e9e"},
      {"Luftstart, Breite", "Air start, latitude", "D\u00e9part en vol, latitude"},
      {"Luftstart, L\u00e4nge", "Air start, longitude", "D\u00e9part en vol, longitude"},
      {"Startlinie, Breite", "Start line, latitude", "Ligne de d\u00e9part, latitude"},
      {"Startlinie, L\u00e4nge", "Start line, longitude", "Ligne de d\u00e9part, longitude"},
      {"Wendepunkt 1, Breite", "Turn point 1, latitude", "Point de virage 1, latitude"},
      {"Wendepunkt 1, L\u00e4nge", "Turn point 1, longitude", "Point de virage 1, longitude"},
      {"Wendepunkt 2, Breite", "Turn point 2, latitude", "Point de virage 2, latitude"},
      {"Wendepunkt 2, L\u00e4nge", "Turn point 2, longitude", "Point de virage 2, longitude"},
      {"max.Abflugh\u00f6he [m]", "max. departure altitude [m]", "Altitude de d\u00e9part max.[m]"},
      {"Mindest-Ankunftsh\u00f6he [m]", "min. arrival altitude [m]", "Altitude d'arriv\u00e9e min.[m]"},
      {"Steuerung", "Control", "Contr\u00f4le"},
      {"Mogelfaktor", "Cheat factor", "Facteur de triche"},
      {"Anzahl der computergesteuerten Mitflieger", "Number of computer controlled competitors",
       "Nombre d'appareils g\u00e9r\u00e9s par l'ordinateur"},
      {"Au\u00dfenansicht erlauben", "allow outside view", "Vue ext\u00e9rieure"},
      {"Info \u00fcber Mitflieger einblenden", "display info about competitors", "Affichage infos comp\u00e9titeurs"},
      {"Thermikhilfe erlauben", "allow visible thermals", "Visualiser les thermiques"},
      {"harten Landesto\u00df tolerieren", "tolerate landing shock", "Tol\u00e9rer les chocs \u00e0 l'atterrissage"},
      {"Trudeln nicht zulassen", "do not allow spinning", "Ne pas permettre les vrilles"},
      {"unzerbrechliches Flugzeug", "unbreakable plane", "Planeur incassable"},
      {"3D-Treiber", "3D-Driver", "Driver-3D"},
      {"Lautst\u00e4rke", "Volume", "Volume"},
      {"zuletzt gezeigte Seite", "Page shown last", "Derni\u00e8re page affich\u00e9e"},
      {"Sprache", "Language", "Langue"},
      {"Einheiten", "Units", "Unit\u00e9s"},
      {"Beginn der Zeitmessung", "Start of elapsed time", "D\u00e9part chrono"},
      {"Wendepunkte einzeichnen", "show turning points", "Afficher les points de virages"},
      {"Kameraposition", "Camera position", "Position de l'appareil photo"},
      {"mit Passagier", "with Passenger", "Passager"},
      {"Seilriss-Wahrscheinlichkeit", "rope break probability", "Rupture du c\u00e2ble"},
      {"vereinfachte Wolken", "simplified Clouds", "Nuages simples"},
      {"Animationen", "Animations", "Animations"},
      {"Sichtweite", "Landscape view range", "Distance vue horizontale"},
      {"Objekt-Sichtweite", "View range of objects", "Distance visibilit\u00e9 des objets"},
      {"Objektdichte", "Density of objects", "Nombre d'objets"},
      {"Drosselregler verwenden", "use throttle lever", "Manette des gaz"},
      {"Joystick-Kennung", "Joystick id", "Identifiant du manche"},
      {"Zeitraffer erlauben", "allow time compression", "Permettre l'acc\u00e9l\u00e9ration du temps"},
      {"Empfindlichkeit der Ruderachse", "Sensitivity of rudder axis", "Sensibilit\u00e9 des palonniers"},
      {"Auto-Objekt-Sichtweite", "View range of AutoGen objects", "Dist. vis. d' objets automatiques"},
      {"Auto-Objektdichte", "Density of AutoGen objects", "Nombre d'objets automatiques"},
      {"AVI-Aufzeichnung: Breite", "AVI Recorder: Width", "Enregistrement : Largeur"},
      {"AVI-Aufzeichnung: H\u00f6he", "AVI Recorder: Height", "Enregistrement : Hauteur"},
      {"AVI-Aufzeichnung: Bilder pro Sekunde", "AVI Recorder: Frames per second", "Enregistrement : IPS"},
      {"AVI-Aufzeichnung: Kompressionsfaktor", "AVI Recorder: Compression Factor", "Enregistrement : Compression"},
      {"AVI-Aufzeichnung: Max. Gr\u00f6\u00dfe [MB]", "AVI Recorder: Max. filesize [MB]", "Enregistrement : Taille Max. [MB]"},
      {"AVI-Aufzeichnung: Codec", "AVI Recorder: codec", "Enregistrement : codec"},
      {"Sichtweite mit Flugh\u00f6he \u00e4ndern", "altitude changes view range", "Dist. vis. change avec altitude de vol"},
      {"Pfad und Name der AVI-Datei", "Path and name of AVI file", "Vid\u00e9o AVI"},
      {"volle Details bei fernen Objekten", "full detail for distant objects", "Objets lointains d\u00e9taill\u00e9s"},
      {"Cockpitbewegung", "Cockpit movement", "Mouvement cockpit"},
      {"keine Spiegelungen in der Kanzel", "no reflections in canopy", "Instruments non reflet\u00e9s dans la visi\u00e8re"},
      {"Motoreinsatz erlauben", "allow engine use", "Utilisation du moteur"},
      {"Selbststart", "take off with engine", "D\u00e9marrer avec moteur"},
      {"Farbtiefe der Texturen", "Color depth of textures", "Qualit\u00e9 couleur des textures"},
      {"max. Bilder pro Sekunde", "Max. frames per second", "max. IPS"},
      {"Grafik optimiert f\u00fcr", "Graphics optimized for", "Graphique optim\u00e9 pour"},
      {"2-Fenster", "2 Windows", "2 fen\u00eatre"},
      {"Grasb\u00fcschel auf Landeplatz", "grass tufts on airfield", "grass tufts on airfield"},
      {"Positionsausgabe (NMEA)", "Position output (NMEA)", "Sortie de position (NMEA)"},
  };
  // Language 2 selects English, 3 French, anything else German.
  const int s = Sprache == 2 ? 1 : Sprache == 3 ? 2 : 0;
  // `entry` is the layout line, so 1 gives the player's name and 33 the competitor count; an entry
  // outside the table, such as 0, gives the generic word for a setting.
  if (entry >= 1 && entry <= static_cast<int>(std::size(namen))) return namen[entry - 1][s];
  static const char* const setting[3] = {"Einstellung", "setting", "r\u00e9glage"};
  return setting[s];
}

std::string setupCompetitorName(int k, int32_t Sprache) {
  static const char* const name[3] = {"Mitflieger Nr ", "Competitor Nr ", "Pilote N\u00b0 "};
  // Competitor 3 in English gives "Competitor Nr 3".
  return name[Sprache == 2 ? 1 : Sprache == 3 ? 2 : 0] + std::to_string(k);
}

std::string setupCompetitorValueName(int k, SetupCompetitorValue v, int32_t Sprache) {
  static const char* const typ[3] = {", Flugzeugtyp", ", Plane type", ", Type de planeur"};
  static const char* const geschick[3] = {", Geschicklichkeit", ", Skill", ", Niveau"};
  const int s = Sprache == 2 ? 1 : Sprache == 3 ? 2 : 0;
  switch (v) {
    case SetupCompetitorValue::Definition: return setupCompetitorName(k, Sprache) + typ[s];
    case SetupCompetitorValue::Skill: return setupCompetitorName(k, Sprache) + geschick[s];
    // Line gives the competitor's name alone, without a value suffix.
    case SetupCompetitorValue::Line: break;
  }
  return setupCompetitorName(k, Sprache);
}
