#include "StartupError.h"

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
