/*
 * Builds the three-language message shown when importing a KSX-PC-4.1 result archive is refused,
 * from the reader's result record. ImportAbgelehntText chooses a heading, then a fault line. The
 * fault line names the archive part and line through ort and sets the found value against what is
 * allowed through istErlaubt. It ends with a notice that nothing changed and a next step. A
 * structural fault of the archive takes precedence; otherwise the fault kind selects the helpers
 * for the settings, aircraft or results block. Values read from the archive are code page 1252 and
 * are converted to UTF-8 before they are quoted.
 */
#include "Importmeldung.h"

#include <cstdio>
#include <vector>

#include "Codepage.h"
#include "Groessen.h"
#include "LockWaitNotice.h"
#include "NumberFormat.h"
#include "Sprachtexte.h"

namespace {

namespace rf = kx::resultfile;
using kx::files::Fehlerart;

// 0 German, 1 English, 2 French.
int idx(int32_t Sprache) { return (Sprache >= 1 && Sprache <= 3) ? Sprache - 1 : 0; }

// s is the index from idx: 0 German, 1 English, 2 French. Any other value falls back to German.
// The chosen text is copied into the returned string before any temporary argument, such as a
// c_str() of a concatenation, ends.
struct Worte {
  int s;
  std::string operator()(const char* de, const char* en, const char* fr) const { return s == 1 ? en : s == 2 ? fr : de; }
};

// A value from a file (code page 1252), quoted.
std::string zitat(const std::string& wert) { return "\"" + kx::files::cp1252ToUtf8(wert) + "\""; }

// French puts "de" before the lower bound ("de 1 à 10"). German and English give "1 bis 10" and "1
// to 10".
std::string bis(const Worte& w, const std::string& min, const std::string& max) {
  return w(min.c_str(), min.c_str(), ("de " + min).c_str()) + w(" bis ", " to ", " \u00e0 ") + max;
}

// "<name> ist <wert>; erlaubt: <erlaubt>".
std::string istErlaubt(const Worte& w, const std::string& name, const std::string& wert, const std::string& erlaubt) {
  // For example, English gives "the size is 0; allowed: at least 1 byte".
  return name + w(" ist ", " is ", " : ") + wert + w("; erlaubt: ", "; allowed: ", " ; autoris\u00e9 : ") + erlaubt;
}

// The values a range fault allows: "50 bis 5000", or the one value.
std::string erlaubt(const Worte& w, const kx::files::Lesefehler& f) {
  const std::string von = kx::files::zahlText(f.von);
  return f.von == f.bis ? von : bis(w, von, kx::files::zahlText(f.bis));
}

std::string ganzeZahl(const Worte& w) { return w("eine ganze Zahl", "a whole number", "un nombre entier"); }
std::string zahl(const Worte& w) { return w("eine Zahl", "a number", "un nombre"); }
std::string leer(const Worte& w) { return w("leer", "empty", "vide"); }

std::string teilName(const Worte& w, rf::Teil t, const std::string& typ) {
  const std::string name = kx::files::trim(typ);
  // The aircraft data file name is added only for a non-blank type, and only the Flugzeugdaten
  // part shows it.
  const std::string acdaten =
      name.empty() ? std::string() : " (" + kx::files::cp1252ToUtf8(kx::aircraft::aircraftDataFileName(name)) + ")";
  switch (t) {
    case rf::Teil::Archiv: return w("Archiv", "Archive", "Archive");
    case rf::Teil::Kopf: return w("Kopf des Archivs", "Archive header", "En-t\u00eate de l'archive");
    case rf::Teil::Typname: return w("Block Flugzeugtyp", "Plane type block", "Bloc du type de planeur");
    case rf::Teil::Einstellungen:
      return w("Block Einstellungen (KSXInfo.txt)", "Settings block (KSXInfo.txt)", "Bloc des r\u00e9glages (KSXInfo.txt)");
    case rf::Teil::Ergebnisse:
      return w("Block Flugergebnisse (results.txt)", "Flight results block (results.txt)",
               "Bloc des r\u00e9sultats des vols (results.txt)");
    case rf::Teil::Flugzeugdaten:
      return w("Block Flugzeugdaten", "Aircraft data block", "Bloc des d\u00e9finitions du planeur") + acdaten;
    case rf::Teil::Schluss:
      return w("Abschluss vor dem Pr\u00fcfwert", "End mark before the check value",
               "Marque de fin avant la valeur de contr\u00f4le");
    case rf::Teil::Pruefwert: return w("Pr\u00fcfwert", "Check value", "Valeur de contr\u00f4le");
    case rf::Teil::Nachspann:
      return w("Hinter dem Pr\u00fcfwert", "After the check value", "Apr\u00e8s la valeur de contr\u00f4le");
  }
  // Reached only for a Teil value outside the listed cases, and gives an empty name.
  return {};
}

// "<part>, Zeile <n>: ".
std::string ort(const Worte& w, rf::Teil t, const std::string& typ, int zeile) {
  return teilName(w, t, typ) + (zeile > 0 ? w(", Zeile ", ", line ", ", ligne ") + std::to_string(zeile) : std::string()) +
         w(": ", ": ", " : ");
}

std::string hex(uint16_t v) {
  char b[8];
  // %04X pads to four upper-case hex digits; 0x1A2B gives "1A2B" and 10 gives "000A".
  std::snprintf(b, sizeof b, "%04X", v);
  return b;
}

// ---- The archive's structure ----------------------------------------------------------------------

std::string strukturText(const Worte& w, const rf::Ergebnis& e) {
  const rf::Strukturbefund& b = e.struktur;
  // erwartet and vorhanden are used by the Truncated, BadLayout and TooLarge texts.
  const std::string erwartet = std::to_string(b.erwartet), vorhanden = std::to_string(b.vorhanden);
  switch (e.status) {
    case rf::Status::InvalidHeader:
      return istErlaubt(w, w("der Anfang", "the beginning", "le d\u00e9but"), zitat(b.gefunden),
                        "\"" + std::string(rf::kKopf) + "\"");
    case rf::Status::Truncated:
      // For example, erwartet 200 and vorhanden 150 give "the file ends before it: 200 bytes are
      // needed, 150 follow".
      return w("die Datei endet vorher: ", "the file ends before it: ", "le fichier se termine avant : ") + erwartet +
             w(" Bytes werden gebraucht, ", " bytes are needed, ", " octets sont n\u00e9cessaires, ") + vorhanden +
             w(" folgen", " follow", " suivent");
    case rf::Status::BadCheckValue:
      // Both check values show as four hex digits. A mismatch means the contents changed after the
      // export.
      return istErlaubt(w, w("der gespeicherte Pr\u00fcfwert", "the stored check value", "la valeur de contr\u00f4le enregistr\u00e9e"),
                        hex(b.gespeichert),
                        hex(b.berechnet) + w(" (berechnet aus dem Inhalt: das Archiv wurde nach dem Export ver\u00e4ndert)",
                                             " (computed from the contents: the archive was changed after its export)",
                                             " (calcul\u00e9e sur le contenu : l'archive a \u00e9t\u00e9 modifi\u00e9e apr\u00e8s son exportation)"));
    case rf::Status::BadLayout:
      // Bytes after the check value: vorhanden is their count, and only 0 is allowed.
      if (b.teil == rf::Teil::Nachspann) {
        return istErlaubt(w, w("die Zahl der Bytes", "the number of bytes", "le nombre d'octets"), vorhanden, "0");
      }
      // Shows the first byte found as "0x" plus two hex digits. hex() gives four digits and
      // substr(2) drops the leading "00", so 13 shows "0x0D". An empty finding shows 0x00.
      return istErlaubt(w, w("das Trennzeichen", "the separator", "le s\u00e9parateur"),
                        "0x" + hex(static_cast<unsigned char>(b.gefunden.empty() ? 0 : b.gefunden[0])).substr(2),
                        w("CR (0x0D)", "CR (0x0D)", "CR (0x0D)"));
    case rf::Status::BadName:
      return istErlaubt(w, w("der Name", "the name", "le nom"), zitat(b.gefunden),
                        w("ein einfacher Ordnername ohne \"/\", \"\\\", \"..\", \":\" und Steuerzeichen",
                          "a plain folder name without \"/\", \"\\\", \"..\", \":\" and control characters",
                          "un simple nom de dossier sans \"/\", \"\\\", \"..\", \":\" ni caract\u00e8res de contr\u00f4le"));
    case rf::Status::EmptyBlock:
      return istErlaubt(w, w("die Gr\u00f6\u00dfe", "the size", "la taille"), "0",
                        w("mindestens 1 Byte", "at least 1 byte", "au moins 1 octet"));
    case rf::Status::TooLarge:
      return istErlaubt(w, w("die Gr\u00f6\u00dfe", "the size", "la taille"), erwartet + w(" Bytes", " bytes", " octets"),
                        w("h\u00f6chstens ", "at most ", "au plus ") + std::to_string(rf::kGroessteDatei) +
                            w(" Bytes", " bytes", " octets"));
    // Ok yields an empty text. ImportAbgelehntText calls this only for other statuses.
    case rf::Status::Ok: break;
  }
  return {};
}

std::string strukturKopf(const Worte& w, rf::Status s) {
  // Truncated and BadCheckValue are reported as manipulation, numbered (1) and (2). Every other
  // structural status is reported as an invalid file.
  switch (s) {
    case rf::Status::Truncated:
      return w("Manipuliertes KSX-PC-4.1-Resultfile! (1)", "Manipulated KSX-PC-4.1 resultfile! (1)",
               "Fichier de r\u00e9sultats KSX-PC-4.1 manipul\u00e9 ! (1)");
    case rf::Status::BadCheckValue:
      return w("Manipuliertes KSX-PC-4.1-Resultfile! (2)", "Manipulated KSX-PC-4.1 resultfile! (2)",
               "Fichier de r\u00e9sultats KSX-PC-4.1 manipul\u00e9 ! (2)");
    default:
      return w("Ung\u00fcltiges KSX-PC-4.1-Resultfile!", "Invalid KSX-PC-4.1 resultfile!",
               "Fichier de r\u00e9sultats KSX-PC-4.1 non valide !");
  }
}

// ---- The settings block ---------------------------------------------------------------------------

std::string konkurrentName(const Worte& w, int k) { return setupCompetitorName(k, w.s + 1); }

// w.s + 1 turns the 0-based index back into Sprache 1 to 3 for the setup name helpers.
std::string konkurrentWert(const Worte& w, int k, SetupCompetitorValue v) { return setupCompetitorValueName(k, v, w.s + 1); }

std::string konkurrentForm(const Worte& w) {
  return w("Name (15 Zeichen), Nummer des Flugzeugtyps, Geschicklichkeit 1 bis 10",
           "name (15 characters), plane type number, skill 1 to 10",
           "nom (15 caract\u00e8res), num\u00e9ro du type de planeur, niveau de 1 \u00e0 10");
}

std::string einstellungsfehlerText(const Worte& w, int32_t Sprache, const SetupReadFault& f) {
  // A fault on a competitor's value (competitor > 0) is named by that value. Any other fault is
  // named by its settings entry.
  const std::string name = f.competitor > 0 ? konkurrentWert(w, f.competitor, f.competitorValue)
                                            : setupEntryName(f.entry, Sprache);
  const std::string v = std::to_string(f.value);
  switch (f.kind) {
    // Missing, unreadable and empty settings all get the same text: the contents are blanks only
    // where a settings file is allowed.
    case SetupFaultKind::Missing:
    case SetupFaultKind::Unreadable:
    case SetupFaultKind::Empty:
      return istErlaubt(w, w("der Inhalt", "the contents", "le contenu"), w("nur Leerzeichen", "blanks only", "que des espaces"),
                        w("eine Einstellungsdatei", "a settings file", "un fichier de r\u00e9glages"));
    case SetupFaultKind::NumberMissing:
      // Lines 21 to 28 hold degrees, every other number line a whole number.
      return istErlaubt(w, name, leer(w), f.entry >= 21 && f.entry <= 28 ? zahl(w) : ganzeZahl(w));
    case SetupFaultKind::NotANumber: return istErlaubt(w, name, zitat(f.text), zahl(w));
    case SetupFaultKind::NotAWholeNumber: return istErlaubt(w, name, zitat(f.text), ganzeZahl(w));
    // Both faults name the competitor count line, against the range 0 to kSetupMaxCompetitors.
    case SetupFaultKind::NegativeCount:
    case SetupFaultKind::TooManyCompetitors:
      return istErlaubt(w, setupEntryName(kSetupCompetitorCountLine, Sprache), v,
                        bis(w, "0", std::to_string(kSetupMaxCompetitors)));
    case SetupFaultKind::Outside:
      // A value the block ends before reads as 0.
      if (f.line == 0) {
        return name + w(" fehlt: der Block endet vorher", " is missing: the block ends before it",
                        " manque : le bloc se termine avant");
      }
      // The launcher also takes the resolutions -6..-1; it offers only 1..6.
      return istErlaubt(w, name, v, bis(w, std::to_string(f.low), std::to_string(f.high)));
  }
  return {};
}

// The faults worth naming: a competitor count past the table makes every later line a competitor
// line, so it alone is named then; otherwise those the reader found on a line.
std::vector<const SetupReadFault*> genannteFehler(const std::vector<SetupReadFault>& alle) {
  std::vector<const SetupReadFault*> out;
  for (const SetupReadFault& f : alle) {
    // A count fault is returned on its own, even if other faults come before it in the list.
    if (f.kind == SetupFaultKind::TooManyCompetitors || f.kind == SetupFaultKind::NegativeCount) return {&f};
  }
  for (const SetupReadFault& f : alle)
    if (f.line > 0 || f.kind == SetupFaultKind::Empty) out.push_back(&f);
  if (out.empty())
    for (const SetupReadFault& f : alle) out.push_back(&f);
  return out;
}

std::string unbrauchbarText(const Worte& w, int32_t Sprache, const rf::Ergebnis& e) {
  using U = rf::Unbrauchbar;
  // e.zeile is the settings line of the unusable value, and its entry name labels most cases
  // below.
  const std::string name = setupEntryName(e.zeile, Sprache);
  const std::string wert = zitat(e.wert);
  switch (e.grund) {
    case U::LandschaftsnameUngueltig:
    case U::TypnameUngueltig:
      return istErlaubt(w, name, wert,
                        w("ein einfacher Ordnername von h\u00f6chstens 20 Zeichen",
                          "a plain folder name of at most 20 characters",
                          "un simple nom de dossier de 20 caract\u00e8res au plus"));
    case U::LandschaftFehlt:
      return istErlaubt(w, name, wert, w("eine hier installierte Landschaft", "a landscape installed here",
                                         "un paysage install\u00e9 ici"));
    case U::TypFehlt:
      return istErlaubt(w, name, wert, w("ein hier installierter Flugzeugtyp", "a plane type installed here",
                                         "un type de planeur install\u00e9 ici"));
    case U::FlugplatzFehlt:
      // anzahl is the number of the landscape's airfields, so valid numbers run from 0 to anzahl -
      // 1. For example, anzahl 5 allows "0 to 4". A count of 0 gets its own text.
      if (e.anzahl == 0) {
        return istErlaubt(w, name, e.wert, w("keiner: die Landschaft hat hier keinen Flugplatz",
                                             "none: the landscape has no airfield here",
                                             "aucun : le paysage n'a pas d'a\u00e9rodrome ici"));
      }
      return istErlaubt(w, name, e.wert,
                        bis(w, "0", std::to_string(e.anzahl - 1)) +
                            w(" (die Flugpl\u00e4tze der Landschaft hier)", " (the landscape's airfields here)",
                              " (les a\u00e9rodromes du paysage ici)"));
    case U::AufgabenpunktAusserhalb: {
      // Rows are the language index w.s. Columns are e.punkt: air start, goal, turn point 1, turn
      // point 2.
      const char* p[3][4] = {
          {"der Luftstartpunkt", "der Zielpunkt", "Wendepunkt 1", "Wendepunkt 2"},
          {"the air-start point", "the goal point", "turn point 1", "turn point 2"},
          {"le point de d\u00e9part en vol", "le point d'arriv\u00e9e", "le point de virage 1", "le point de virage 2"},
      };
      return istErlaubt(w, std::string(p[w.s][static_cast<int>(e.punkt)]) + w(" der Aufgabe", " of the task", " de l'\u00e9preuve"),
                        kx::files::cp1252ToUtf8(e.wert),
                        w("ein Punkt im befliegbaren Bereich der Landschaft", "a point inside the flyable area of the landscape",
                          "un point dans la zone de vol du paysage"));
    }
    case U::WertAusserhalb:
      // A competitor's plane-type value is named by the competitor. Its range is described as the
      // competitors' plane types installed here.
      if (e.konkurrent > 0) {
        return istErlaubt(w, konkurrentWert(w, e.konkurrent, SetupCompetitorValue::Definition), e.wert,
                          bis(w, e.min, e.max) +
                              w(" (die hier installierten Mitflieger-Flugzeugtypen)",
                                " (the competitors' plane types installed here)",
                                " (les types de planeur des concurrents install\u00e9s ici)"));
      }
      return istErlaubt(w, name, e.wert, bis(w, e.min, e.max));
    case U::KonkurrentFehlerhaft: return istErlaubt(w, konkurrentName(w, e.konkurrent), wert, konkurrentForm(w));
    case U::Keine: break;
  }
  return {};
}

// Faults that an installation here mends, not a new archive.
bool fehltHier(const rf::Ergebnis& e) {
  using U = rf::Unbrauchbar;
  // Decides the closing step. True asks the user to install what is missing rather than ask for a
  // new export. Settings faults count only when they point to something absent here: the
  // landscape, the type, the airfield, or a competitor's plane-type range.
  if (e.fehler == rf::Fehler::TypNichtInstalliert) return true;
  if (e.fehler == rf::Fehler::EinstellungenUnbrauchbar) {
    return e.grund == U::LandschaftFehlt || e.grund == U::TypFehlt || e.grund == U::FlugplatzFehlt ||
           (e.grund == U::WertAusserhalb && e.konkurrent > 0);
  }
  if (e.fehler == rf::Fehler::FlugzeugdatenFehlerhaft) {
    // A missing aircraft file, or a faulty cockpit file installed here.
    return static_cast<bool>(e.fehlendeDatei) || e.cockpit.art == kx::aircraft::Cockpitbefund::Art::Fehlerhaft;
  }
  return false;
}

// ---- The aircraft block ---------------------------------------------------------------------------

// A reader's fault in a line of a data file, without its place.
std::string lesefehlerText(const Worte& w, const kx::files::Lesefehler& f) {
  const std::string wert = zitat(f.wert);
  const std::string diese = w("diese Zeile", "this line", "cette ligne");
  switch (f.art) {
    case Fehlerart::Dateiende:
      return w("die Zeile fehlt: der Block endet vorher", "the line is missing: the block ends before it",
               "la ligne manque : le bloc se termine avant");
    // An empty value is shown as the word for empty rather than as a pair of quotes.
    case Fehlerart::KeineZahl: return istErlaubt(w, w("der Wert", "the value", "la valeur"), f.wert.empty() ? leer(w) : wert, zahl(w));
    case Fehlerart::KeineGanzeZahl:
      return istErlaubt(w, w("der Wert", "the value", "la valeur"), f.wert.empty() ? leer(w) : wert, ganzeZahl(w));
    case Fehlerart::ZuWenigeWerte:
      // b is the number of values found and a the number allowed.
      return istErlaubt(w, w("die Zahl der Werte", "the number of values", "le nombre de valeurs"), std::to_string(f.b),
                        std::to_string(f.a));
    case Fehlerart::Bereich:
      // With a known quantity (groesse), that quantity's name and its allowed von/bis are used.
      // Otherwise the plain value is set against a to b.
      if (f.groesse != 0) {
        return istErlaubt(w, kx::groessen::Name(static_cast<kx::groessen::Groesse>(f.groesse), w.s + 1),
                          kx::files::cp1252ToUtf8(f.wert), erlaubt(w, f));
      }
      return istErlaubt(w, w("der Wert", "the value", "la valeur"), wert, bis(w, std::to_string(f.a), std::to_string(f.b)));
    case Fehlerart::KeinName:
      return istErlaubt(w, w("der Dateiname", "the file name", "le nom de fichier"), wert,
                        w("ein einfacher Dateiname im Flugzeugordner", "a plain file name inside the aircraft folder",
                          "un simple nom de fichier dans le dossier du planeur"));
    case Fehlerart::NichtLesbar:
      // grund, when present, is added in parentheses.
      return w("nicht lesbar", "cannot be read", "illisible") + (f.grund.empty() ? std::string() : " (" + f.grund + ")");
    // Fehlerhaft and Keiner fall through to the general "this line cannot be used" text, with the
    // value when there is one.
    case Fehlerart::Fehlerhaft:
    case Fehlerart::Keiner:
      break;
  }
  return diese + w(" ist nicht verwendbar", " cannot be used", " est inutilisable") +
         (f.wert.empty() ? std::string() : w(": ", ": ", " : ") + wert);
}

std::string flugzeugText(const Worte& w, const rf::Ergebnis& e, const std::string& typ) {
  // Checks run in order: a missing file, then an engine value the cockpit file has no engine part
  // for, then any other cockpit fault. Only when none applies is the aircraft block's own fault
  // shown.
  if (e.fehlendeDatei) {
    // Rows are the language index and columns the missing file's art. Column 0 is empty.
    const char* was[3][6] = {
        {"", "das Instrumentenbild", "die Cockpitdatei", "das Bild des Instrumentenbretts", "das Innenmodell", "das Au\u00dfenmodell"},
        {"", "the instrument sheet", "the cockpit file", "the panel picture", "the inside model", "the outside model"},
        {"", "l'image des instruments", "le fichier du cockpit", "l'image du tableau de bord", "le mod\u00e8le int\u00e9rieur",
         "le mod\u00e8le ext\u00e9rieur"},
    };
    const kx::aircraft::FehlendeDatei& d = e.fehlendeDatei;
    // German wraps the folder ("im Ordner X installiert ist"). English and French end with the
    // folder, so their last part is empty.
    return ort(w, rf::Teil::Flugzeugdaten, typ, d.zeile) +
           istErlaubt(w, was[w.s][static_cast<int>(d.art)], d.datei.empty() ? leer(w) : zitat(d.datei),
                      w("eine Datei, die im Ordner ", "a file installed in the folder ", "un fichier install\u00e9 dans le dossier ") +
                          d.ordner.string() + w(" installiert ist", "", ""));
  }
  if (e.cockpit.art == kx::aircraft::Cockpitbefund::Art::KeinMotorteil) {
    char wert[32];
    // %g prints the engine value compactly, so 1.5 gives "1.5" and 2.0 gives "2".
    std::snprintf(wert, sizeof wert, "%g", static_cast<double>(e.cockpit.motorwert));
    return ort(w, rf::Teil::Flugzeugdaten, typ, 128) +
           istErlaubt(w, w("der Motorwert", "the engine value", "la valeur du moteur"), wert,
                      w("0 (kein Motor), denn die hier installierte Cockpitdatei ", "0 (no engine), since the cockpit file ",
                        "0 (pas de moteur), car le fichier du cockpit ") +
                          zitat(e.cockpitdatei) +
                          w(" hat keinen Motorteil", " installed here has no engine part",
                            " install\u00e9 ici n'a pas de partie moteur"));
  }
  if (e.cockpit) {
    // The installed cockpit file is at fault, not the archive.
    const kx::files::Lesefehler& f = e.cockpit.fehler;
    // The file name f.datei is added as stored, without conversion to UTF-8.
    return w("Die hier installierte Cockpitdatei ", "The cockpit file installed here ", "Le fichier du cockpit install\u00e9 ici ") +
           f.datei + (f.zeile > 0 ? w(", Zeile ", ", line ", ", ligne ") + std::to_string(f.zeile) : std::string()) +
           w(": ", ": ", " : ") + lesefehlerText(w, f);
  }
  return ort(w, rf::Teil::Flugzeugdaten, typ, e.flugzeugfehler.zeile) + lesefehlerText(w, e.flugzeugfehler);
}

// ---- The results block ----------------------------------------------------------------------------

std::string postenName(const Worte& w, const kx::flightfiles::Ergebnisfehler& f) {
  using P = kx::flightfiles::Ergebnisposten;
  // Row i serves the Ergebnisposten value i, with columns by language index.
  static const char* const namen[][3] = {
      {"Datum", "date", "date"},
      {"Pilot", "pilot", "pilote"},
      {"Verein", "club", "club"},
      {"Flugzeug", "plane", "planeur"},
      {"Flugzeug-Kennung", "plane sign", "identifiant"},
      {"Flugzeugklasse", "plane class", "classe du planeur"},
      {"Aufgabentyp", "task type", "type d'\u00e9preuve"},
      {"Aufgabenl\u00e4nge", "task length", "longueur de l'\u00e9preuve"},
      {"Name der Aufgabe", "task name", "nom de l'\u00e9preuve"},
      {"Landung", "landing", "atterrissage"},
      {"Startflugplatz", "start airfield", "a\u00e9rodrome de d\u00e9part"},
      {"Startpunkt", "start point", "point de d\u00e9part"},
      {"Wendepunkt 1", "turn point 1", "point de virage 1"},
      {"Wendepunkt 2", "turn point 2", "point de virage 2"},
      {"Zielflugplatz", "goal airfield", "a\u00e9rodrome d'arriv\u00e9e"},
      {"Zeit an der Startlinie", "start time", "heure de d\u00e9part"},
      {"Zeit an Wendepunkt 1", "time of turn point 1", "heure au point de virage 1"},
      {"Zeit an Wendepunkt 2", "time of turn point 2", "heure au point de virage 2"},
      {"Zielzeit", "finish time", "heure d'arriv\u00e9e"},
      {"Abflugh\u00f6he", "departure altitude", "altitude de d\u00e9part"},
      {"Flugzeit", "elapsed time", "dur\u00e9e du vol"},
      {"Strecke", "distance", "distance"},
      {"Schnitt", "speed", "vitesse"},
      {"Punkte", "points", "points"},
      {"Leerzeile vor den Mitfliegern", "empty line before the competitors", "ligne vide avant les concurrents"},
      {"Anzahl der Mitflieger", "number of competitors", "nombre de concurrents"},
      {"Mitflieger-Zeile", "competitor line", "ligne de concurrent"},
      {"Zufallsstartwert", "random seed", "valeur de d\u00e9part al\u00e9atoire"},
      {"Flugnummer", "flight number", "num\u00e9ro du vol"},
      {"Motorlaufzeit", "engine running time", "dur\u00e9e de fonctionnement du moteur"},
  };
  const int i = static_cast<int>(f.posten);
  // A posten outside the table gets an empty name.
  std::string name = i >= 0 && i < static_cast<int>(std::size(namen)) ? namen[i][w.s] : "";
  if (f.posten == P::Konkurrentenzeile && f.konkurrent > 0) {
    name += " " + std::to_string(f.konkurrent) + w(" von ", " of ", " sur ") + std::to_string(f.ort.a);
  }
  return name;
}

std::string ergebnisText(const Worte& w, const kx::flightfiles::Ergebnisfehler& f) {
  using P = kx::flightfiles::Ergebnisposten;
  using T = kx::flightfiles::Konkurrententeil;
  const std::string name = postenName(w, f);
  const std::string wert = f.ort.wert.empty() ? leer(w) : zitat(f.ort.wert);
  switch (f.ort.art) {
    case Fehlerart::Dateiende:
      return name + w(" fehlt: der Block endet vorher", " is missing: the block ends before it",
                      " manque : le bloc se termine avant");
    case Fehlerart::KeineZahl: return istErlaubt(w, name, wert, zahl(w));
    case Fehlerart::KeineGanzeZahl: return istErlaubt(w, name, wert, ganzeZahl(w));
    case Fehlerart::ZuWenigeWerte:
      return istErlaubt(w, name, wert, w("Breite und L\u00e4nge in Grad", "latitude and longitude in degrees",
                                         "latitude et longitude en degr\u00e9s"));
    case Fehlerart::Bereich:
      if (f.ort.groesse != 0) return istErlaubt(w, name, f.ort.wert, erlaubt(w, f.ort));
      // b == INT32_MAX marks a range with no upper bound, shown as "0 or more".
      if (f.ort.b == INT32_MAX) return istErlaubt(w, name, f.ort.wert, w("0 oder mehr", "0 or more", "0 ou plus"));
      return istErlaubt(w, name, f.ort.wert, bis(w, std::to_string(f.ort.a), std::to_string(f.ort.b)));
    default: break;
  }
  // The four time entries accept "h :mm :ss" or "0000".
  if (f.posten == P::Startzeit || f.posten == P::Wendezeit1 || f.posten == P::Wendezeit2 || f.posten == P::Zielzeit) {
    return istErlaubt(w, name, wert, w("\"h :mm :ss\" oder \"0000\"", "\"h :mm :ss\" or \"0000\"", "\"h :mm :ss\" ou \"0000\""));
  }
  if (f.posten == P::Konkurrentenzeile) {
    std::string was;
    // T::Zeile adds no detail, leaving only the value against the expected layout.
    switch (f.teil) {
      case T::Nummer: was = w("ihre Nummer fehlt", "its number is missing", "son num\u00e9ro manque"); break;
      case T::Name: was = w("der Name ist abgeschnitten", "the name is cut short", "le nom est coup\u00e9"); break;
      case T::Werte:
        was = w("Strecke, Schnitt oder Punkte fehlen", "distance, speed or points are missing",
                "distance, vitesse ou points manquent");
        break;
      case T::Typ: was = w("der Flugzeugtyp ist abgeschnitten", "the plane type is cut short", "le type de planeur est coup\u00e9"); break;
      case T::Zeile: break;
    }
    return istErlaubt(w, name, wert + (was.empty() ? std::string() : " (" + was + ")"),
                      w("Nummer, Name (15 Zeichen), Strecke, Schnitt, Punkte, Flugzeugtyp (10 Zeichen)",
                        "number, name (15 characters), distance, speed, points, plane type (10 characters)",
                        "num\u00e9ro, nom (15 caract\u00e8res), distance, vitesse, points, type de planeur (10 caract\u00e8res)"));
  }
  // Any other fault on a plain entry shows its value as unusable.
  return name + w(" ist nicht verwendbar: ", " cannot be used: ", " est inutilisable : ") + wert;
}

}  // namespace


std::string ImportAbgelehntText(int32_t Sprache, const rf::Ergebnis& e, const std::string& archiv,
                                const std::string& typ) {
  // Sprache outside 1 to 3 gives German.
  const Worte w{idx(Sprache)};
  std::string kopf = w("Import nicht m\u00f6glich:", "Import not possible:", "Importation impossible :");
  std::string was;
  // A structural fault takes precedence over any content fault. The part is named with the
  // caller's type or, when that is blank, the type name found in the archive.
  if (e.status != rf::Status::Ok) {
    kopf = strukturKopf(w, e.status);
    was = ort(w, e.struktur.teil, typ.empty() ? e.struktur.typname : typ, 0) + strukturText(w, e);
  } else {
    switch (e.fehler) {
      case rf::Fehler::Keiner:
        // No fault gives an empty string rather than a message.
        return {};
      case rf::Fehler::DateiFehlt:
        was = w("das Archiv ist nicht lesbar", "the archive cannot be read", "l'archive est illisible");
        break;
      case rf::Fehler::SchreibFehler:
        was = w("Fehler beim Schreiben von ", "Error writing ", "Erreur d'\u00e9criture de ") + e.datei.string();
        // When names are taken, the shared names-taken text replaces the system message.
        if (e.namenBelegt) {
          was += "\n" + kx::forms::namesTakenText(Sprache, e.datei).toStdString();
        } else if (!e.meldung.empty()) {
          was += ": " + e.meldung;
        }
        break;
      case rf::Fehler::Gesperrt:
        // Another Kestrix program kept the data folder: nothing is wrong with the archive.
        return kx::forms::lockBusyText(Sprache, e.datei).toStdString();
      case rf::Fehler::TypNichtInstalliert:
        was = ort(w, rf::Teil::Typname, typ, 0) +
              istErlaubt(w, setupEntryName(6, Sprache), zitat(rf::Gekuerzt(kx::files::trim(typ))),
                         w("ein hier installierter Flugzeugtyp", "a plane type installed here",
                           "un type de planeur install\u00e9 ici"));
        break;
      case rf::Fehler::EinstellungenFehlerhaft: {
        // Each named settings fault gets its own line with its own place. Lines are joined by
        // newlines, with none before the first.
        const std::vector<const SetupReadFault*> genannt = genannteFehler(e.einstellungsfehler);
        for (const SetupReadFault* f : genannt) {
          if (!was.empty()) was += "\n";
          was += ort(w, rf::Teil::Einstellungen, typ, f->line) + einstellungsfehlerText(w, Sprache, *f);
        }
        break;
      }
      case rf::Fehler::EinstellungenUnbrauchbar:
        was = ort(w, rf::Teil::Einstellungen, typ, e.zeile) + unbrauchbarText(w, Sprache, e);
        break;
      case rf::Fehler::FlugzeugdatenFehlerhaft:
        was = flugzeugText(w, e, typ);
        break;
      case rf::Fehler::ErgebnisseFehlerhaft:
        was = ort(w, rf::Teil::Ergebnisse, typ, e.ergebnisfehler.ort.zeile) + ergebnisText(w, e.ergebnisfehler);
        break;
    }
  }
  const std::string nichts =
      w("Es wurde nichts importiert: Einstellungen, Flugergebnisse und Flugzeugdaten bleiben, wie sie waren.",
        "Nothing was imported: the settings, flight results and aircraft data stay as they were.",
        "Rien n'a \u00e9t\u00e9 import\u00e9 : les r\u00e9glages, les r\u00e9sultats des vols et les d\u00e9finitions du planeur "
        "restent inchang\u00e9s.");
  std::string schritt;
  // Write errors point to disk space, faults that installing here mends point to installation, and
  // everything else to a fresh export.
  if (e.fehler == rf::Fehler::SchreibFehler) {
    schritt = w("Bitte pr\u00fcfen Sie, ob auf dem Datentr\u00e4ger Platz ist, und importieren Sie das Archiv erneut.",
                "Please check that the disk has room, then import the archive again.",
                "Veuillez v\u00e9rifier que le disque a de la place, puis importez l'archive de nouveau.");
  } else if (fehltHier(e)) {
    schritt = w("Bitte installieren Sie, was hier fehlt, und importieren Sie das Archiv erneut.",
                "Please install what is missing here, then import the archive again.",
                "Veuillez installer ce qui manque ici, puis importez l'archive de nouveau.");
  } else {
    schritt = w("Bitte lassen Sie das Archiv von seinem Absender neu exportieren und importieren Sie es erneut.",
                "Please ask its sender to export the archive again, then import it again.",
                "Veuillez demander \u00e0 son exp\u00e9diteur d'exporter l'archive de nouveau, puis importez-la de nouveau.");
  }
  // Five parts separated by newlines: heading, archive name, fault text, the nothing-imported
  // notice and the step. Keiner and Gesperrt return earlier without them.
  return kopf + "\n" + archiv + "\n" + was + "\n" + nichts + "\n" + schritt;
}
