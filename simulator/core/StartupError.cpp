/*
 * Builds the simulator's startup and data-file error messages in German, English or French, with
 * English for any unknown language number. A Startmeldung combines a failure kind, a Lesefehler
 * with file, line, values and reason, and a remedy. Startfehlertext joins the place, the
 * description from dateifehler or its own cases, and the remedy from schritt with a separator for
 * the language. StartupError keeps the Startmeldung so its text can be rebuilt in any language,
 * while what() holds the English text. The remaining functions format the write-wait notice and
 * errors about missing airfields and misplaced task points.
 */
#include "StartupError.h"

#include <algorithm>
#include <cstdio>

#include "Codepage.h"
#include "Groessen.h"

namespace {

using kx::files::Fehlerart;
using kx::files::cp1252ToUtf8;

// 0 German, 1 English, 2 French; English when the language is not known.
int sprachindex(int32_t Sprache) { return (Sprache >= 1 && Sprache <= 3) ? Sprache - 1 : 1; }

// Index 0 picks German and 2 French; every other index picks English.
std::string waehle(int s, const char* de, const char* en, const char* fr) { return s == 0 ? de : s == 2 ? fr : en; }

// A value from a data file, quoted.
std::string zitat(const std::string& wert) { return "\"" + cp1252ToUtf8(wert) + "\""; }

// What is wrong with a data file, without its place.
std::string dateifehler(const kx::files::Lesefehler& f, int s) {
  // These numbers fill the ZuWenigeWerte text, where a is the expected and b the found count.
  const std::string a = std::to_string(f.a), b = std::to_string(f.b);
  // French sets a space before the colon.
  const std::string fr = s == 2 ? " : " : ": ";
  const std::string grund = f.grund.empty() ? std::string() : " (" + f.grund + ")";
  // In English the reader's own words, where it has them, say most; a number's words name the value.
  const bool zahl = f.art == Fehlerart::KeineZahl || f.art == Fehlerart::KeineGanzeZahl;
  // With English and a reader detail, that detail alone is the message, plus the reason only for
  // NichtLesbar. Number and range errors still use the composed text, since it quotes or names the
  // value.
  if (s == 1 && !f.detail.empty() && !zahl && f.art != Fehlerart::Bereich) {
    return f.detail + (f.art == Fehlerart::NichtLesbar ? grund : std::string());
  }
  switch (f.art) {
    case Fehlerart::NichtLesbar:
      return waehle(s, "kann nicht gelesen werden", "cannot be read", "ne peut pas \u00eatre lu") + grund;
    case Fehlerart::Dateiende:
      return waehle(s, "die Datei endet vor dieser Zeile", "the file ends before this line",
                    "le fichier se termine avant cette ligne");
    case Fehlerart::KeineZahl: return waehle(s, "keine Zahl", "not a number", "pas un nombre") + fr + zitat(f.wert);
    case Fehlerart::KeineGanzeZahl:
      return waehle(s, "keine ganze Zahl", "not a whole number", "pas un nombre entier") + fr + zitat(f.wert);
    case Fehlerart::ZuWenigeWerte:
      // The word order differs: a = 4 and b = 3 give "expected 4 values, found 3" in English but
      // "4 Werte erwartet, 3 gefunden" in German.
      return waehle(s, "", "expected ", "") + a + waehle(s, " Werte erwartet, ", " values, found ", " valeurs attendues, ") +
             b + waehle(s, " gefunden", "", " trouv\u00e9es");
    case Fehlerart::Bereich:
      // Bereichstext takes the 1-based language number, so s + 1 turns the index back into a
      // Sprache value.
      return kx::groessen::Bereichstext(f, s + 1);
    case Fehlerart::KeinName:
      return waehle(s, "kein einfacher Dateiname", "not a plain file name", "pas un simple nom de fichier") + fr +
             zitat(f.wert);
    case Fehlerart::Fehlerhaft:
    // These two kinds fall through to the generic line text, which quotes the value only when
    // there is one.
    case Fehlerart::Keiner:
      break;
  }
  return waehle(s, "diese Zeile ist nicht verwendbar", "this line cannot be used", "cette ligne est inutilisable") +
         (f.wert.empty() ? std::string() : fr + zitat(f.wert));
}

}  // namespace

// Before giving up the text says the simulator is waiting; afterwards it gives the seconds waited
// and warns that the flight may not be saved.
std::string Wartetext(const std::string& ordner, bool aufgegeben, int sekunden, int32_t Sprache) {
  const int s = sprachindex(Sprache);
  const std::string t = std::to_string(sekunden);
  if (!aufgegeben) {
    return waehle(s, "Der Simulator wartet auf ein anderes Kestrix-Programm, das in den Ordner ",
                  "The simulator waits for another Kestrix program that writes in the folder ",
                  "Le simulateur attend un autre programme de Kestrix qui \u00e9crit dans le dossier ") +
           ordner + waehle(s, " schreibt..", "..", "..");
  }
  switch (s) {
    case 0:
      return "Ein anderes Kestrix-Programm hat " + t + " s lang in den Ordner " + ordner +
             " geschrieben. Der Simulator wartet nicht l\u00e4nger; unterbrochene Schreibungen darin werden "
             "diesmal nicht abgeschlossen.\nBitte beenden Sie die anderen Kestrix-Programme, bevor Sie den Flug "
             "beenden, sonst kann er nicht gespeichert werden.";
    case 2:
      return "Un autre programme de Kestrix a \u00e9crit dans le dossier " + ordner + " pendant " + t +
             " s. Le simulateur n'attend plus ; les \u00e9critures interrompues n'y sont pas achev\u00e9es "
             "cette fois.\nVeuillez quitter les autres programmes de Kestrix avant de terminer le vol, sinon il "
             "ne pourra pas \u00eatre enregistr\u00e9.";
    default:
      return "Another Kestrix program kept writing in the folder " + ordner + " for " + t +
             " s. The simulator waits no longer; writes cut off there are not finished this time.\nPlease end "
             "the other Kestrix programs before you end the flight, or it cannot be saved.";
  }
}

namespace {

std::string ortVon(const kx::files::Lesefehler& f) {
  // Without a file there is no place prefix; a line is shown only when positive, as in
  // "data.txt:12: ".
  if (f.datei.empty()) return {};
  return f.datei + (f.zeile > 0 ? ":" + std::to_string(f.zeile) : std::string()) + ": ";
}

// A kind outside the listed remedies yields an empty step.
std::string schritt(Abhilfe abhilfe, int s) {
  switch (abhilfe) {
    case Abhilfe::Menu:
      return waehle(s, "bitte den Flug im Men\u00fc (Menu) neu vorbereiten und von dort starten",
                    "prepare the flight again in the launcher (Menu) and start it from there",
                    "pr\u00e9parez de nouveau le vol dans le menu (Menu) et lancez-le depuis l\u00e0");
    case Abhilfe::Landschaft:
      return waehle(s, "bitte die Landschaft neu installieren oder im Men\u00fc (Menu) eine andere w\u00e4hlen",
                    "install the landscape again or choose another one in the launcher (Menu)",
                    "r\u00e9installez le paysage ou choisissez-en un autre dans le menu (Menu)");
    case Abhilfe::Flugzeugtyp:
      return waehle(s, "bitte den Flugzeugtyp neu installieren oder im Men\u00fc (Menu) einen anderen w\u00e4hlen",
                    "install the glider type again or choose another one in the launcher (Menu)",
                    "r\u00e9installez le type de planeur ou choisissez-en un autre dans le menu (Menu)");
    case Abhilfe::Daten:
      return waehle(s, "bitte Kestrix neu installieren", "install Kestrix again", "r\u00e9installez Kestrix");
    case Abhilfe::Anzeige:
      return waehle(s, "bitte im Men\u00fc (Menu) eine andere Bildschirmgr\u00f6\u00dfe oder einen anderen Grafiktreiber w\u00e4hlen",
                    "choose another screen size or graphics driver in the launcher (Menu)",
                    "choisissez une autre taille d'\u00e9cran ou un autre pilote graphique dans le menu (Menu)");
    case Abhilfe::Planer:
      return waehle(s, "bitte die Aufgabe im Planer (Cairnset) neu festlegen", "plan the task again in the planner (Cairnset)",
                    "planifiez de nouveau l'\u00e9preuve (Cairnset)");
  }
  return {};
}

std::string mitGrund(const std::string& text, const std::string& grund) {
  return grund.empty() ? text : text + ": " + grund;
}

}  // namespace

Startmeldung Anzeigefehler(Startfehler art, const std::string& grund) {
  // Display errors carry no file place, only the reason, and always suggest another screen size or
  // driver.
  Startmeldung m{art, {}, Abhilfe::Anzeige};
  m.ort.grund = grund;
  return m;
}

// Sprache 2 maps to the English index, so what() always holds the English text.
StartupError::StartupError(Startmeldung meldung)
    : std::runtime_error(Startfehlertext(meldung, 2)), meldung_(std::move(meldung)) {}

std::string StartupError::text(int32_t Sprache) const {
  // Without a stored message the text given to std::runtime_error is returned unchanged in every
  // language.
  return meldung_ ? Startfehlertext(*meldung_, Sprache) : std::string(what());
}

std::string Startfehlertext(Startfehler fehler, int32_t Sprache) {
  const int s = sprachindex(Sprache);
  switch (fehler) {
    case Startfehler::Kopf:
      return waehle(s, "Der Simulator kann nicht starten:", "The simulator cannot start:",
                    "Le simulateur ne peut pas d\u00e9marrer :");
    case Startfehler::EinstellungenFehlen:
      return waehle(s,
                    "die Einstellungsdatei fehlt oder ist nicht lesbar; bitte den Flug im Men\u00fc (Menu) "
                    "vorbereiten und von dort starten",
                    "the settings file is missing or cannot be read; prepare the flight in the launcher (Menu) "
                    "and start it from there",
                    "le fichier des r\u00e9glages manque ou est illisible ; pr\u00e9parez le vol dans le menu (Menu) "
                    "et lancez-le depuis l\u00e0");
    case Startfehler::KeineLandschaft:
      return waehle(s, "keine Landschaft angegeben; bitte den Flug im Men\u00fc (Menu) neu starten",
                    "no landscape named; start the flight again from the launcher (Menu)",
                    "aucun paysage indiqu\u00e9 ; relancez le vol depuis le menu (Menu)");
    case Startfehler::KeinFlugzeugtyp:
      return waehle(s, "kein Flugzeugtyp angegeben; bitte den Flug im Men\u00fc (Menu) neu starten",
                    "no glider type named; start the flight again from the launcher (Menu)",
                    "aucun type de planeur indiqu\u00e9 ; relancez le vol depuis le menu (Menu)");
    default:
      // The other kinds go to the full overload with no place and the Menu remedy. That overload
      // calls back here only for the four kinds handled above, so the two never loop.
      return Startfehlertext(Startmeldung{fehler, {}, Abhilfe::Menu}, Sprache);
  }
}

std::string Startfehlertext(const Startmeldung& m, int32_t Sprache) {
  const int s = sprachindex(Sprache);
  const kx::files::Lesefehler& f = m.ort;
  // French separates the description from the remedy with " ; ".
  const std::string trenner = s == 2 ? " ; " : "; ";
  std::string was;
  switch (m.art) {
    case Startfehler::Kopf:
      return Startfehlertext(m.art, Sprache);
    case Startfehler::EinstellungenFehlen:
      // The reader's reason, if any, follows in parentheses.
      return ortVon(f) + Startfehlertext(m.art, Sprache) + (f.grund.empty() ? "" : " (" + f.grund + ")");
    case Startfehler::KeineLandschaft:
    case Startfehler::KeinFlugzeugtyp:
      // No remedy is appended, because these texts already name one.
      return ortVon(f) + Startfehlertext(m.art, Sprache);
    case Startfehler::Datei:
      was = ortVon(f) + dateifehler(f, s);
      break;
    case Startfehler::Fenster:
      was = mitGrund(waehle(s, "das Hauptfenster l\u00e4sst sich nicht \u00f6ffnen", "the main window cannot be opened",
                            "la fen\u00eatre principale ne peut pas \u00eatre ouverte"),
                     f.grund);
      break;
    case Startfehler::Cockpitfenster:
      was = mitGrund(waehle(s, "das Cockpitfenster l\u00e4sst sich nicht \u00f6ffnen", "the cockpit window cannot be opened",
                            "la fen\u00eatre du cockpit ne peut pas \u00eatre ouverte"),
                     f.grund);
      break;
    case Startfehler::Darstellung3D:
      was = mitGrund(waehle(s, "die 3D-Darstellung l\u00e4sst sich nicht einrichten", "the 3D renderer cannot be set up",
                            "le rendu 3D ne peut pas \u00eatre pr\u00e9par\u00e9"),
                     f.grund);
      break;
    case Startfehler::Speicher:
      // Here a and b are the picture's width and height in pixels.
      was = ortVon(f) + waehle(s, "Bilder von ", "pictures of ", "des images de ") + std::to_string(f.a) + " x " +
            std::to_string(f.b) +
            waehle(s, " Pixeln passen nicht in den Speicher", " pixels do not fit in memory",
                   " pixels ne tiennent pas en m\u00e9moire");
      break;
    case Startfehler::Konkurrententyp:
      // Reads "competitor definition number a, but <wert> holds b definitions".
      was = ortVon(f) + waehle(s, "Konkurrenten-Definition Nummer ", "competitor definition number ",
                               "d\u00e9finition de concurrent num\u00e9ro ") +
            std::to_string(f.a) + waehle(s, ", aber ", ", but ", ", mais ") + f.wert +
            waehle(s, " enth\u00e4lt ", " holds ", " en contient ") + std::to_string(f.b) +
            waehle(s, " Definitionen", " definitions", "");
      break;
  }
  // For example "file.txt:3: not a number: "x"; install the glider type again ...".
  return was + trenner + schritt(m.abhilfe, s);
}

// ziel switches the wording between the goal airfield and a plain airfield.
std::string Flugplatzfehlertext(const std::string& datei, bool ziel, int32_t nummer, int32_t anzahl,
                                int32_t Sprache) {
  const std::string n = std::to_string(nummer), m = std::to_string(anzahl);
  switch (sprachindex(Sprache)) {
    case 0:
      return datei + ": " + (ziel ? "Zielflugplatz" : "Flugplatz") + " Nummer " + n +
             " der Einstellungen fehlt, die Datei enth\u00e4lt " + m +
             " Flugpl\u00e4tze; bitte die Aufgabe im Men\u00fc (Menu) neu w\u00e4hlen";
    case 2:
      return datei + " : " + (ziel ? "l'a\u00e9rodrome d'arriv\u00e9e" : "l'a\u00e9rodrome") + " num\u00e9ro " + n +
             " des r\u00e9glages manque, le fichier en contient " + m +
             " ; choisissez de nouveau la t\u00e2che dans le menu (Menu)";
    default:
      return datei + ": " + (ziel ? "goal airfield" : "airfield") + " number " + n +
             " of the settings is missing, the file holds " + m +
             "; choose the task again in the launcher (Menu)";
  }
}

std::string Aufgabenpunktfehlertext(const std::string& datei, int zeile, int punkt, double breite, double laenge,
                                    const std::string& landschaft, int32_t Sprache) {
  // Rows by language index, columns by point kind; punkt is clamped to 0..3 so any value picks one
  // of the four.
  static const char* const kPunkte[3][4] = {
      {"der Luftstartpunkt", "der Zielpunkt", "Wendepunkt 1", "Wendepunkt 2"},
      {"the air-start point", "the goal point", "turn point 1", "turn point 2"},
      {"le point de d\u00e9part en vol", "le point d'arriv\u00e9e", "le point de virage 1", "le point de virage 2"},
  };
  const int sprache = sprachindex(Sprache);
  char grad[64];
  // Latitude and longitude are printed with five decimals.
  std::snprintf(grad, sizeof grad, "%.5f\u00b0N, %.5f\u00b0" "E", breite, laenge);
  const std::string wo = datei + ":" + std::to_string(zeile) + ": ";
  const std::string was = kPunkte[sprache][std::clamp(punkt, 0, 3)];
  // The landscape name is converted from Windows-1252 to UTF-8, like the quoted file values.
  const std::string name = cp1252ToUtf8(landschaft);
  switch (sprache) {
    case 0:
      return wo + was + " der Aufgabe (" + grad + ") liegt au\u00dferhalb des befliegbaren Bereichs der Landschaft " +
             name + "; " + schritt(Abhilfe::Planer, 0);
    case 2:
      return wo + was + " de l'\u00e9preuve (" + grad + ") est hors de la zone de vol du paysage " + name + " ; " +
             schritt(Abhilfe::Planer, 2);
    default:
      return wo + was + " of the task (" + grad + ") lies outside the flyable area of the landscape " + name + "; " +
             schritt(Abhilfe::Planer, 1);
  }
}
