#include "StartupError.h"

#include <algorithm>
#include <cstdio>

std::string Startfehlertext(Startfehler fehler, int32_t Sprache) {
  // German, English, French.
  static const char* const kTexte[4][3] = {
      {"Der Simulator kann nicht starten:", "The simulator cannot start:",
       "Le simulateur ne peut pas d\xE9marrer :"},
      {"die Einstellungsdatei fehlt oder ist nicht lesbar; bitte den Flug im Men\xFC (Menu) "
       "vorbereiten und von dort starten",
       "the settings file is missing or cannot be read; prepare the flight in the launcher (Menu) "
       "and start it from there",
       "le fichier des r\xE9glages manque ou est illisible ; pr\xE9parez le vol dans le menu (Menu) "
       "et lancez-le depuis l\xE0"},
      {"keine Landschaft angegeben; bitte den Flug im Men\xFC (Menu) neu starten",
       "no landscape named; start the flight again from the launcher (Menu)",
       "aucun paysage indiqu\xE9 ; relancez le vol depuis le menu (Menu)"},
      {"kein Flugzeugtyp angegeben; bitte den Flug im Men\xFC (Menu) neu starten",
       "no glider type named; start the flight again from the launcher (Menu)",
       "aucun type de planeur indiqu\xE9 ; relancez le vol depuis le menu (Menu)"},
  };
  const int sprache = (Sprache >= 1 && Sprache <= 3) ? Sprache - 1 : 1;
  return kTexte[static_cast<int>(fehler)][sprache];
}

std::string Flugplatzfehlertext(const std::string& datei, bool ziel, int32_t nummer, int32_t anzahl,
                                int32_t Sprache) {
  const std::string n = std::to_string(nummer), m = std::to_string(anzahl);
  switch ((Sprache >= 1 && Sprache <= 3) ? Sprache : 2) {
    case 1:
      return datei + ": " + (ziel ? "Zielflugplatz" : "Flugplatz") + " Nummer " + n +
             " der Einstellungen fehlt, die Datei enth\xE4lt " + m +
             " Flugpl\xE4tze; bitte die Aufgabe im Men\xFC (Menu) neu w\xE4hlen";
    case 3:
      return datei + " : " + (ziel ? "l'a\xE9rodrome d'arriv\xE9" "e" : "l'a\xE9rodrome") + " num\xE9ro " + n +
             " des r\xE9glages manque, le fichier en contient " + m +
             " ; choisissez de nouveau la t\xE2" "che dans le menu (Menu)";
    default:
      return datei + ": " + (ziel ? "goal airfield" : "airfield") + " number " + n +
             " of the settings is missing, the file holds " + m +
             "; choose the task again in the launcher (Menu)";
  }
}

std::string Aufgabenpunktfehlertext(const std::string& datei, int zeile, int punkt, double breite, double laenge,
                                    const std::string& landschaft, int32_t Sprache) {
  static const char* const kPunkte[3][4] = {
      {"der Luftstartpunkt", "der Zielpunkt", "Wendepunkt 1", "Wendepunkt 2"},
      {"the air-start point", "the goal point", "turn point 1", "turn point 2"},
      {"le point de d\xE9part en vol", "le point d'arriv\xE9" "e", "le point de virage 1", "le point de virage 2"},
  };
  const int sprache = (Sprache >= 1 && Sprache <= 3) ? Sprache - 1 : 1;
  char grad[64];
  std::snprintf(grad, sizeof grad, "%.5f\xB0N, %.5f\xB0" "E", breite, laenge);
  const std::string wo = datei + ":" + std::to_string(zeile) + ": ";
  const std::string was = kPunkte[sprache][std::clamp(punkt, 0, 3)];
  switch (sprache) {
    case 0:
      return wo + was + " der Aufgabe (" + grad + ") liegt au\xDF" "erhalb des befliegbaren Bereichs der Landschaft " +
             landschaft + "; bitte die Aufgabe im Planer (Cairnset) neu festlegen";
    case 2:
      return wo + was + " de l'\xE9preuve (" + grad + ") est hors de la zone de vol du paysage " + landschaft +
             " ; planifiez de nouveau l'\xE9preuve (Cairnset)";
    default:
      return wo + was + " of the task (" + grad + ") lies outside the flyable area of the landscape " + landschaft +
             "; plan the task again in the planner (Cairnset)";
  }
}
