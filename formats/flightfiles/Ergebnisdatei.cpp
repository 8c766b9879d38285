/*
 * Writes and reads the flight result file, a fixed sequence of CR LF lines whose layout between
 * the landing flag and the totals depends on the task type 1 to 5, followed by competitor lines,
 * the random seed, the flight number and the engine time. formatResultFile builds the text in that
 * order, and writeResultFile stores it in one atomic step. readResult walks the same order through
 * a Leser, which takes one line per item and checks each number against its Bereich. The first
 * fault is kept twice: as text in the Zeilenleser's ReadReport, and as an Ergebnisfehler naming
 * the item, the line and the value. kPosten gives each Ergebnisposten its three-language name for
 * those messages.
 */
#include "Ergebnisdatei.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "AtomicWrite.h"
#include "LineFile.h"
#include "NumberFormat.h"
#include "Zeilenleser.h"

namespace kx::flightfiles {

using kx::files::formatInt;
using kx::files::formatReal;

namespace {

// The reader only skips kKeinPunkt, kKeinWendepunkt and kKeinStartflugplatz lines, so their text
// does not matter, only how many lines there are.
constexpr const char* kKeinPunkt = "0000   0000";  // a task point the type does not have
// These lines go through time() and real(), so the text is a colon-free zero, which parseTimeText
// accepts as 0 seconds.
constexpr const char* kKeineZeit = "0000";          // a time or height the type does not have
constexpr const char* kKeinWendepunkt = "  -----  ";
constexpr const char* kKeinStartflugplatz = "  ----  ";  // type 5: four dashes

// Every line, the last included, ends with CR LF.
void put(std::string& s, std::string_view line) {
  s += line;
  s += "\r\n";
}

// Latitude, then longitude, each right-aligned in 10 characters with 5 decimals on one line; the
// reader takes them as the first two numbers.
std::string position(const Position& p) { return formatReal(p.Breite, 10, 5) + formatReal(p.Laenge, 10, 5); }

// The value takes 10 characters, then one blank, then the unit; the reader's withUnit drops
// exactly that one blank, so a unit with leading blanks comes back unchanged.
std::string withUnit(double value, int decimals, const std::string& unit) {
  return formatReal(value, 10, decimals) + " " + unit;
}

}  // namespace

// Rounds to whole seconds and writes "h :mm :ss". For example, 3725.4 gives 3725, then h 1, m 2, s
// 5, so "1 :02 :05"; hours do not wrap at 24.
std::string formatTimeText(double seconds) {
  // Negative values, NaN and values at or above kLaengsteZeit + 0.5 give "-"; the extra half
  // second lets a value that rounds to kLaengsteZeit still print.
  if (!(seconds >= 0 && seconds < kLaengsteZeit + 0.5)) return "-";
  const int64_t total = kx::files::pascalRound(seconds);
  const int64_t h = total / 3600;
  const int64_t m = (total % 3600) / 60;
  const int64_t s = total % 60;
  return std::to_string(h) + (m < 10 ? " :0" : " :") + std::to_string(m) + (s < 10 ? " :0" : " :") +
         std::to_string(s);
}

// Without a colon, only an integer equal to zero is taken (such as "0000"). Otherwise the text
// needs three colon-separated, trimmed, non-negative integers: "1 :02 :05" gives 3600 + 120 + 5 =
// 3725. Minutes and seconds are not capped at 59 here; the caller checks the total.
bool parseTimeText(std::string_view text, double& seconds) {
  const std::string t = kx::files::trim(text);
  if (t.find(':') == std::string::npos) {
    int32_t v = -1;
    if (!kx::files::parseInt(t, v) || v != 0) return false;
    seconds = 0;
    return true;
  }
  int64_t parts[3];
  std::string_view rest = t;
  for (int i = 0; i < 3; ++i) {
    const size_t colon = rest.find(':');
    // A colon must follow the first two parts and must not follow the third, so "1:2" and
    // "1:2:3:4" both fail here.
    if ((i < 2) != (colon != std::string_view::npos)) return false;
    int32_t v = 0;
    if (!kx::files::parseInt(kx::files::trim(rest.substr(0, colon)), v) || v < 0) return false;
    parts[i] = v;
    if (i < 2) rest.remove_prefix(colon + 1);
  }
  // The parts are int64, so even the largest int32 hour count does not overflow the sum.
  seconds = static_cast<double>(parts[0] * 3600 + parts[1] * 60 + parts[2]);
  return true;
}

std::string formatShortDate(int year, int month, int day) {
  char buf[32];
  // Writes day, month and a two-digit year; the double modulo keeps negative years in 00..99, so
  // year -1 gives 99 and year 123 gives 23.
  std::snprintf(buf, sizeof buf, "%02d.%02d.%02d", day, month, ((year % 100) + 100) % 100);
  return buf;
}

// Returns an empty string for a task type outside 1..5.
std::string formatResultFile(const Ergebnisdatei& r) {
  const int typ = r.Aufgabentyp;
  if (typ < 1 || typ > 5) return {};
  // Types 2..4 carry a start point plus no, one or two turn points: type 3 adds turn point 1, type
  // 4 adds both.
  const bool aufgabe = typ >= 2 && typ <= 4;
  std::string s;
  s.reserve(1024 + r.Konkurrenten.size() * 96);
  put(s, r.Datum);
  put(s, r.Pilotenname);
  put(s, r.Verein);
  put(s, r.Flugzeugname);
  put(s, r.Flugzeugkennung);
  put(s, std::to_string(r.Flugzeugklasse));
  put(s, std::to_string(typ));
  // Type 1 always writes task length 0, whatever Aufgabenlaenge holds.
  put(s, formatReal(typ == 1 ? 0.0 : r.Aufgabenlaenge, 10, 2));
  put(s, r.Aufgabenname);
  put(s, r.Gelandet ? "1" : "0");

  // Type 5 writes a dashed start airfield, the start point, two absent points and the goal
  // airfield; of Zeiten it writes only the start time [0] and the finish time [3].
  if (typ == 5) {
    put(s, kKeinStartflugplatz);
    put(s, position(r.Startpunkt));
    put(s, kKeinPunkt);
    put(s, kKeinPunkt);
    put(s, r.Zielflugplatz);
    put(s, formatTimeText(r.Zeiten[0]));
    put(s, kKeineZeit);
    put(s, kKeineZeit);
    put(s, formatTimeText(r.Zeiten[3]));
    put(s, formatReal(r.Abflughoehe, 10, 0));
  } else if (aufgabe) {
    put(s, r.Startflugplatz);
    put(s, position(r.Startpunkt));
    put(s, typ >= 3 ? position(r.Wendepunkt1) : kKeinWendepunkt);
    put(s, typ == 4 ? position(r.Wendepunkt2) : kKeinWendepunkt);
    put(s, r.Zielflugplatz);
    for (double t : r.Zeiten) put(s, formatTimeText(t));
    put(s, formatReal(r.Abflughoehe, 10, 0));
  } else {
    put(s, r.Startflugplatz);
    for (int i = 0; i < 3; ++i) put(s, kKeinPunkt);
    put(s, kKeinWendepunkt);
    for (int i = 0; i < 5; ++i) put(s, kKeineZeit);
  }

  // For type 1, speed and points are written as 0.
  const bool frei = typ == 1;
  put(s, withUnit(r.Flugdauer, 0, r.EinheitZeit));
  put(s, withUnit(r.Strecke, 1, r.EinheitStrecke));
  put(s, withUnit(frei ? 0.0 : r.Schnitt, 2, r.EinheitFahrt));
  put(s, withUnit(frei ? 0.0 : r.Punkte, 0, r.Punktetext));

  // Only type 5 has this empty line; the reader's skip(P::Leerzeile) matches it.
  if (typ == 5) put(s, "");
  // Competitor lines are written only for types 2..4; other types, and an empty list, get the
  // count "0".
  if (!aufgabe || r.Konkurrenten.empty()) {
    put(s, "0");
  } else {
    put(s, formatInt(static_cast<int64_t>(r.Konkurrenten.size()), 3));
    for (const KonkurrentenZeile& k : r.Konkurrenten) {
      // These fixed columns are what competitor() relies on: three blanks after the number, name
      // in 15, three numbers, three blanks, type in 10, two blanks, then the status.
      put(s, formatInt(k.Nummer, 3) + "   " + kx::files::padRight(k.Name, 15) + formatReal(k.Strecke, 10, 1) +
                 formatReal(k.Schnitt, 10, 2) + formatReal(k.Punkte, 10, 0) + "   " +
                 kx::files::padRight(k.Typname, 10) + "  " + k.Status);
    }
  }

  put(s, std::to_string(r.Zufallsstartwert));
  put(s, std::to_string(r.Flugnummer));
  // The line has a '.' only when MitMotor is set, because of the one decimal; engine() reads
  // MitMotor back from that dot.
  put(s, r.MitMotor ? withUnit(r.Motorlaufzeit, 1, r.EinheitZeit) : "0 " + r.EinheitZeit);
  return s;
}

bool writeResultFile(const std::filesystem::path& path, const Ergebnisdatei& result, std::string* error) {
  // Checking the type before formatting means the empty text of formatResultFile is never stored;
  // error is filled only when it is non-null.
  if (result.Aufgabentyp < 1 || result.Aufgabentyp > 5) {
    if (error) *error = "task type " + std::to_string(result.Aufgabentyp) + " is not 1 to 5";
    return false;
  }
  return kx::files::writeFileAtomic(path, formatResultFile(result), error);
}

namespace {

using detail::satz;

// The items in the order of Ergebnisposten.
const Dreisprachig kPosten[] = {
    {"das Datum", "the date", "la date"},
    {"der Pilot", "the pilot", "le pilote"},
    {"der Verein", "the club", "le club"},
    {"das Flugzeug", "the aircraft", "l'appareil"},
    {"das Kennzeichen", "the registration", "l'immatriculation"},
    {"die Flugzeugklasse", "the aircraft class", "la classe de l'appareil"},
    {"die Aufgabenart", "the task type", "le type d'\u00e9preuve"},
    {"die Aufgabenl\u00e4nge", "the task length", "la longueur de l'\u00e9preuve"},
    {"der Name der Aufgabe", "the task name", "le nom de l'\u00e9preuve"},
    {"die Landekennung", "the landing flag", "l'indicateur d'atterrissage"},
    {"der Startflugplatz", "the start airfield", "l'a\u00e9rodrome de d\u00e9part"},
    {"der Startpunkt", "the start point", "le point de d\u00e9part"},
    {"Wendepunkt 1", "turn point 1", "le point de virage 1"},
    {"Wendepunkt 2", "turn point 2", "le point de virage 2"},
    {"der Zielflugplatz", "the goal airfield", "l'a\u00e9rodrome d'arriv\u00e9e"},
    {"die Startzeit", "the start time", "l'heure de d\u00e9part"},
    {"die Zeit an Wendepunkt 1", "the time of turn point 1", "l'heure au point de virage 1"},
    {"die Zeit an Wendepunkt 2", "the time of turn point 2", "l'heure au point de virage 2"},
    {"die Zielzeit", "the finish time", "l'heure d'arriv\u00e9e"},
    {"die Abflugh\u00f6he", "the departure height", "la hauteur de d\u00e9part"},
    {"die Flugdauer", "the elapsed time", "la dur\u00e9e du vol"},
    {"die Strecke", "the distance", "la distance"},
    {"die Geschwindigkeit", "the speed", "la vitesse"},
    {"die Punktzahl", "the points", "le nombre de points"},
    {"die Leerzeile vor den Konkurrenten", "the empty line before the competitors",
     "la ligne vide avant les concurrents"},
    {"die Zahl der Konkurrenten", "the number of competitors", "le nombre de concurrents"},
    {"eine Konkurrentenzeile", "a competitor line", "une ligne de concurrent"},
    {"der Zufallsstartwert", "the random seed", "la graine du hasard"},
    {"die Flugnummer", "the flight number", "le num\u00e9ro de vol"},
    {"die Motorlaufzeit", "the engine time", "la dur\u00e9e de marche du moteur"},
};
// ergebnispostenText indexes kPosten by enum value, so a new Ergebnisposten needs its row here at
// the same position.
static_assert(std::size(kPosten) == static_cast<size_t>(Ergebnisposten::Motorlaufzeit) + 1, "one name per item");

// Reads the result file's lines in order; every routine returns false after recording a fault.
class Leser {
 public:
  using P = Ergebnisposten;
  using Art = kx::files::Fehlerart;

  Leser(std::string_view bytes, const std::string& name) : z_(bytes, name) {}

  ReadReport& report() { return z_.report(); }
  const Ergebnisfehler& fehler() const { return fehler_; }

  // Records the fault of the line read last; always false.
  bool fail(P p, Art art, const Dreisprachig& what, std::string_view wert = {}, int64_t a = 0, int64_t b = 0) {
    // fehler_ is filled only while the report is still ok, so it keeps the first fault's item,
    // line and value.
    if (z_.report().ok()) {
      fehler_.posten = p;
      fehler_.ort.art = art;
      fehler_.ort.zeile = z_.line();
      fehler_.ort.wert = std::string(wert);
      fehler_.ort.a = a;
      fehler_.ort.b = b;
      // detail takes the second of the three texts.
      fehler_.ort.detail = what[1];
    }
    return z_.fail(what);
  }

  // The value of the line read last within its range.
  bool within(P p, double v, const Bereich& b) {
    // On a range fault, the value text and the bounds, saturated to int64, go into a and b.
    if (b.enthaelt(v)) return true;
    const kx::files::Lesefehler f = groessen::Bereichsfehler(b, kx::files::zahlText(v), z_.line());
    // erster is read before fail() changes the report, so groesse, von and bis are set only for
    // the first fault.
    const bool erster = z_.report().ok();
    const Dreisprachig what = {groessen::Bereichstext(f, 1), f.detail, groessen::Bereichstext(f, 3)};
    fail(p, Art::Bereich, what, f.wert, kx::files::saturateInt64(b.min), kx::files::saturateInt64(b.max));
    if (erster) {
      fehler_.ort.groesse = f.groesse;
      fehler_.ort.von = f.von;
      fehler_.ort.bis = f.bis;
    }
    return false;
  }

  // Takes the whole line as written, blanks included.
  bool text(std::string& out, P p) {
    std::string_view line;
    if (!next(line, p)) return false;
    out = std::string(line);
    return true;
  }
  // Consumes a placeholder line without looking at it; it fails only past the end of the file.
  bool skip(P p) {
    std::string_view line;
    return next(line, p);
  }
  bool integer(int32_t& out, P p) {
    std::string_view line;
    if (!next(line, p)) return false;
    kx::files::LineFields f(line);
    // A second LineFields reads the same first word for the message only, so f is not advanced
    // before readInt.
    const std::string_view wort = kx::files::LineFields(line).next();
    int32_t v = 0;
    if (!f.readInt(v)) {
      return fail(p, Art::KeineGanzeZahl, detail::keineGanzeZahl(was(p)), wort);
    }
    out = v;
    return true;
  }
  bool real(double& out, P p, const Bereich& b) {
    std::string_view line;
    if (!next(line, p)) return false;
    double v = 0;
    // Only the first word counts; anything behind it on the line is ignored.
    const std::string_view wort = kx::files::LineFields(line).next();
    if (!kx::files::parseReal(wort, v)) return fail(p, Art::KeineZahl, detail::keineZahl(was(p)), wort);
    if (!within(p, v, b)) return false;
    out = v;
    return true;
  }
  bool position(Position& out, P p) {
    std::string_view line;
    if (!next(line, p)) return false;
    double v[2] = {0, 0};
    int found = 0;
    // On a fault, a is 2 (the numbers needed) and b is how many were found.
    if (!detail::readNumbers(line, v, 2, found)) {
      return fail(p, Art::ZuWenigeWerte,
                  satz({}, was(p), {" braucht eine Breite und eine L\u00e4nge", " needs a latitude and a longitude",
                                    " exige une latitude et une longitude"}),
                  line, 2, found);
    }
    if (!within(p, v[0], kBereichBreite) || !within(p, v[1], kBereichLaenge)) return false;
    out = {v[0], v[1]};
    return true;
  }
  bool time(Ergebnisdatei& r, int i, P p) {
    std::string_view line;
    if (!next(line, p)) return false;
    double t = 0;
    if (!parseTimeText(line, t)) {
      return fail(p, Art::Fehlerhaft,
                  satz({}, was(p), {" ist weder \"h :mm :ss\" noch \"0000\"", " is neither \"h :mm :ss\" nor \"0000\"",
                                    " n'est ni \"h :mm :ss\" ni \"0000\""}),
                  line);
    }
    if (!within(p, t, kBereichZeitpunkt)) return false;
    r.Zeiten[i] = t;
    // The trimmed text is kept next to the seconds in Zeittexte[i].
    r.Zeittexte[i] = kx::files::trim(line);
    return true;
  }
  bool withUnit(double& value, std::string& unit, P p, const Bereich& b) {
    std::string_view line;
    if (!next(line, p)) return false;
    kx::files::LineFields f(line);
    double v = 0;
    const std::string_view wort = f.next();
    if (!kx::files::parseReal(wort, v)) return fail(p, Art::KeineZahl, detail::keineZahl(was(p)), wort);
    if (!within(p, v, b)) return false;
    value = v;
    // The text stands as written behind the one blank (the language texts carry blanks of their own).
    std::string_view rest = f.rest();
    if (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    unit = std::string(rest);
    return true;
  }
  bool engine(Ergebnisdatei& r) {
    std::string_view line;
    // The unit is not read here; the engine line's unit is not stored.
    if (!next(line, P::Motorlaufzeit)) return false;
    const std::string_view word = kx::files::LineFields(line).next();
    double v = 0;
    if (!kx::files::parseReal(word, v)) {
      return fail(P::Motorlaufzeit, Art::KeineZahl, detail::keineZahl(was(P::Motorlaufzeit)), word);
    }
    if (!within(P::Motorlaufzeit, v, kBereichMotorlaufzeit)) return false;
    // An aircraft without engine writes a plain "0", one with an engine 10/1.
    r.MitMotor = word.find('.') != std::string_view::npos;
    r.Motorlaufzeit = v;
    return true;
  }
  bool competitors(Ergebnisdatei& r) {
    int32_t n = 0;
    if (!integer(n, P::Konkurrentenzahl)) return false;
    // A negative count fails with the range 0..INT32_MAX.
    if (n < 0) {
      return fail(P::Konkurrentenzahl, Art::Bereich,
                  {"die Zahl der Konkurrenten ist negativ", "the number of competitors is negative",
                   "le nombre de concurrents est n\u00e9gatif"},
                  std::to_string(n), 0, INT32_MAX);
    }
    // Clearing first means a reused result holds only this file's lines.
    r.Konkurrenten.clear();
    for (int32_t i = 0; i < n; ++i) {
      std::string_view line;
      // konkurrent holds the 1-based number of the line being read so a fault can name it; it is
      // reset to 0 only after all lines pass.
      fehler_.konkurrent = i + 1;
      if (!z_.take(line)) {
        const bool erster = z_.report().ok();
        const std::string von = std::to_string(i + 1), bis = std::to_string(n);
        z_.failAtEnd({"Konkurrentenzeile " + von + " von " + bis, "competitor line " + von + " of " + bis,
                      "la ligne de concurrent " + von + " sur " + bis});
        if (erster) {
          fehler_.posten = P::Konkurrentenzeile;
          fehler_.ort.art = Art::Dateiende;
          fehler_.ort.zeile = z_.line();
          // a records how many competitor lines the count promised.
          fehler_.ort.a = n;
        }
        return false;
      }
      // Lines past kMaxKonkurrentenzeilen are still consumed, so the seed and flight number are
      // read from the right lines, but they are not stored; the warning is given once, at the
      // first extra line.
      if (i >= kMaxKonkurrentenzeilen) {
        if (i == kMaxKonkurrentenzeilen) {
          z_.warn(std::to_string(n) + " competitor lines, the table holds " +
                  std::to_string(kMaxKonkurrentenzeilen) + ": the rest is skipped");
        }
        continue;
      }
      KonkurrentenZeile k;
      if (!competitor(line, k, n)) return false;
      r.Konkurrenten.push_back(std::move(k));
    }
    fehler_.konkurrent = 0;
    return true;
  }

 private:
  static const Dreisprachig& was(P p) { return ergebnispostenText(p); }

  // The next line; false with a fault past the last one.
  bool next(std::string_view& line, P p) {
    if (z_.take(line)) return true;
    // As in fail(), the item and line are recorded only for the first fault.
    const bool erster = z_.report().ok();
    z_.failAtEnd(was(p));
    if (erster) {
      fehler_.posten = p;
      fehler_.ort.art = Art::Dateiende;
      fehler_.ort.zeile = z_.line();
    }
    return false;
  }

  bool competitorFail(Konkurrententeil teil, const Dreisprachig& what, std::string_view line, int32_t n) {
    const bool erster = z_.report().ok();
    fail(P::Konkurrentenzeile, Art::Fehlerhaft, what, line, n);
    // teil says which part of the competitor line failed; like the rest of fehler_, it is set only
    // for the first fault.
    if (erster) fehler_.teil = teil;
    return false;
  }

  // index, "   ", name (15), distance, speed, points, "   ", type (10), "  ", status.
  bool competitor(std::string_view line, KonkurrentenZeile& k, int32_t n) {
    kx::files::LineFields f(line);
    if (!f.readInt(k.Nummer)) {
      return competitorFail(Konkurrententeil::Nummer,
                            {"eine Konkurrentenzeile beginnt mit ihrer Nummer",
                             "a competitor line begins with its number",
                             "une ligne de concurrent commence par son num\u00e9ro"},
                            line, n);
    }
    // rest starts right behind the number, where the writer put three blanks before the name.
    const std::string_view rest = f.rest();
    // 18 is 3 blanks plus 15 name characters; taking the name by column lets it contain blanks.
    if (rest.size() < 18) {
      return competitorFail(Konkurrententeil::Name,
                            {"der Name des Konkurrenten (15 Zeichen) ist abgeschnitten",
                             "the competitor's name (15 characters) is cut short",
                             "le nom du concurrent (15 caract\u00e8res) est tronqu\u00e9"},
                            line, n);
    }
    k.Name = std::string(rest.substr(3, 15));
    // Behind the name, distance, speed and points are read as words.
    kx::files::LineFields g(rest.substr(18));
    if (!kx::files::parseReal(g.next(), k.Strecke) || !kx::files::parseReal(g.next(), k.Schnitt) ||
        !kx::files::parseReal(g.next(), k.Punkte)) {
      return competitorFail(Konkurrententeil::Werte,
                            {"eine Konkurrentenzeile braucht Strecke, Geschwindigkeit und Punkte",
                             "a competitor line needs its distance, speed and points",
                             "une ligne de concurrent exige la distance, la vitesse et les points"},
                            line, n);
    }
    if (!within(P::Konkurrentenzeile, k.Strecke, kBereichStrecke) ||
        !within(P::Konkurrentenzeile, k.Schnitt, kBereichSchnitt) ||
        !within(P::Konkurrentenzeile, k.Punkte, kBereichPunkte)) {
      return false;
    }
    const std::string_view tail = g.rest();
    // 15 is 3 blanks, 10 type characters and 2 blanks; the status is everything after that and may
    // be empty.
    if (tail.size() < 15) {
      return competitorFail(Konkurrententeil::Typ,
                            {"der Flugzeugtyp des Konkurrenten (10 Zeichen) ist abgeschnitten",
                             "the competitor's aircraft type (10 characters) is cut short",
                             "le type d'appareil du concurrent (10 caract\u00e8res) est tronqu\u00e9"},
                            line, n);
    }
    k.Typname = std::string(tail.substr(3, 10));
    k.Status = std::string(tail.substr(15));
    return true;
  }

  detail::Zeilenleser z_;
  Ergebnisfehler fehler_;
};

// Reads the items in the order formatResultFile writes them and stops at the first failure, which
// leaves r partly filled.
bool readResult(Leser& l, Ergebnisdatei& r) {
  using P = Ergebnisposten;
  if (!l.text(r.Datum, P::Datum) || !l.text(r.Pilotenname, P::Pilot) || !l.text(r.Verein, P::Verein) ||
      !l.text(r.Flugzeugname, P::Flugzeug) || !l.text(r.Flugzeugkennung, P::Kennung) ||
      !l.integer(r.Flugzeugklasse, P::Flugzeugklasse)) {
    return false;
  }
  int32_t typ = 0;
  if (!l.integer(typ, P::Aufgabentyp)) return false;
  if (typ < 1 || typ > 5) {
    // The rest of the layout depends on the type: nothing after it can be read.
    const std::string t = std::to_string(typ);
    return l.fail(P::Aufgabentyp, kx::files::Fehlerart::Bereich,
                  {"die Aufgabenart " + t + " ist nicht 1 bis 5", "task type " + t + " is not 1 to 5",
                   "le type d'\u00e9preuve " + t + " n'est pas entre 1 et 5"},
                  t, 1, 5);
  }
  r.Aufgabentyp = typ;
  int32_t gelandet = 0;
  if (!l.real(r.Aufgabenlaenge, P::Aufgabenlaenge, kBereichAufgabenlaenge) || !l.text(r.Aufgabenname, P::Aufgabenname) ||
      !l.integer(gelandet, P::Landung)) {
    return false;
  }
  // Only 1 means landed; any other integer reads as not landed.
  r.Gelandet = gelandet == 1;

  bool ok = true;
  // Each branch consumes the same five lines the writer produces for that type, whether it stores
  // them or only skips them.
  if (typ == 1) {
    ok = l.text(r.Startflugplatz, P::Startflugplatz) && l.skip(P::Startpunkt) && l.skip(P::Wendepunkt1) &&
         l.skip(P::Wendepunkt2) && l.skip(P::Zielflugplatz);
  } else if (typ == 5) {
    ok = l.skip(P::Startflugplatz) && l.position(r.Startpunkt, P::Startpunkt) && l.skip(P::Wendepunkt1) &&
         l.skip(P::Wendepunkt2) && l.text(r.Zielflugplatz, P::Zielflugplatz);
  } else {
    ok = l.text(r.Startflugplatz, P::Startflugplatz) && l.position(r.Startpunkt, P::Startpunkt) &&
         (typ >= 3 ? l.position(r.Wendepunkt1, P::Wendepunkt1) : l.skip(P::Wendepunkt1)) &&
         (typ == 4 ? l.position(r.Wendepunkt2, P::Wendepunkt2) : l.skip(P::Wendepunkt2)) &&
         l.text(r.Zielflugplatz, P::Zielflugplatz);
  }
  if (!ok) return false;
  if (!l.time(r, 0, P::Startzeit) || !l.time(r, 1, P::Wendezeit1) || !l.time(r, 2, P::Wendezeit2) ||
      !l.time(r, 3, P::Zielzeit) || !l.real(r.Abflughoehe, P::Abflughoehe, kBereichAbflughoehe)) {
    return false;
  }
  if (!l.withUnit(r.Flugdauer, r.EinheitZeit, P::Flugdauer, kBereichFlugdauer) ||
      !l.withUnit(r.Strecke, r.EinheitStrecke, P::Strecke, kBereichStrecke) ||
      !l.withUnit(r.Schnitt, r.EinheitFahrt, P::Schnitt, kBereichSchnitt) ||
      !l.withUnit(r.Punkte, r.Punktetext, P::Punkte, kBereichPunkte)) {
    return false;
  }
  // The extra empty line of type 5 must be consumed before the competitor count.
  if (typ == 5 && !l.skip(P::Leerzeile)) return false;
  // The flight number is range-checked after it is read; the random seed has no range check.
  return l.competitors(r) && l.integer(r.Zufallsstartwert, P::Zufallsstartwert) &&
         l.integer(r.Flugnummer, P::Flugnummer) && l.within(P::Flugnummer, r.Flugnummer, kBereichFlugnummer) &&
         l.engine(r);
}

}  // namespace

ReadReport parseResultFile(std::string_view bytes, const std::string& name, Ergebnisdatei& result) {
  Ergebnisfehler fehler;
  // The structured fault is thrown away; only the report is returned.
  return parseResultFile(bytes, name, result, fehler);
}

ReadReport parseResultFile(std::string_view bytes, const std::string& name, Ergebnisdatei& result,
                           Ergebnisfehler& fehler) {
  Leser l(bytes, name);
  // fehler is copied only when reading stopped on a recorded fault; on success the caller's fehler
  // stays as it was passed in.
  if (!readResult(l, result) && !l.report().ok()) fehler = l.fehler();
  return l.report();
}

// posten must be a valid enum value, since it indexes kPosten directly.
const Dreisprachig& ergebnispostenText(Ergebnisposten posten) { return kPosten[static_cast<size_t>(posten)]; }

ReadReport readResultFile(const std::filesystem::path& path, Ergebnisdatei& result) {
  ReadReport report;
  std::string bytes;
  // If loading fails, the loader's report is returned without parsing; otherwise the path's text
  // names the file in messages.
  if (!detail::loadFile(path, bytes, report)) return report;
  return parseResultFile(bytes, path.string(), result);
}

}  // namespace kx::flightfiles
