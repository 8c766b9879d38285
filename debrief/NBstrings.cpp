/*
 * Fills the pages' fixed-size text tables for the chosen language and unit system, converting each
 * string from UTF-8 to code page 1252. InitStringTable reads Sprache and Einheitenflag, so both
 * must be set before it runs; LeereStringTable empties all three tables again. Only the numbers
 * listed here get a text; every other slot keeps what it held. NBMeldungstext works apart from the
 * tables: it picks a notice of the program's own straight from its table and returns it
 * unconverted.
 */
#include "NBstrings.h"

#include "Codepage.h"
#include "NBVariablen.h"

namespace nb {

// These are indexed by the entry numbers below, so each number must lie below its table's size.
std::array<std::string, kMeldungstexte> Meldungstexte;
std::array<std::string, kLangtexte> Langtexte;
std::array<std::string, kEinheitentexte> Einheitentexte;

namespace {

// One numbered text in three languages, chosen by Sprache 1, 2 or 3.
struct Eintrag {
  int nummer;
  const char* texte[3];  // German, English, French (UTF-8 here, code page 1252 once filled)
};

// Only the entries a page of this program shows. 92..96 keep their padding to 13 characters so
// that the task length behind them lines up.
constexpr Eintrag kMeldungen[] = {
    {20, {"START/ZIEL", "START/FINISH", "DEPART/ARRIVEE"}},
    {21, {"WP1", "WP1", "PV1"}},
    {22, {"WP2", "WP2", "PV2"}},
    {33, {"START", "START", "DEPART"}},
    {34, {"ZIEL", "FINISH", "ARRET"}},
    {57, {"Zurück", "Leave chart", "Quitter la vue"}},
    {69, {"Flugbereich drucken", "Print track", "Afficher le tracé de vol"}},
    {70, {"Drucken", "Print", "Imprimer"}},
    {72, {"zur Fotodokumentation", "view photographs", "Visualiser les photos"}},
    {73, {"Flugbahn analysieren", "Flightpath Analyses", "Analyse de la trajectoire"}},
    {80, {"Barographenausschrieb", "Barograph", "Voir le Barographe "}},
    {81, {"Flugdokumentation", "Flight Documentation", "Documentation du vol"}},
    {82, {"Wettbewerbsergebnis", "Results of Competition", "Résultats de la Compétition"}},
    {84, {"Highscoreliste", "Highscore List", "Meilleurs scores"}},
    {89, {"zum Hauptmenue", "To Main Menu", "Menu principal"}},
    {92, {"freier Flug  ", "free flight  ", "  Vol libre  "}},
    {93, {"Zielflug     ", "Target       ", "    cible    "}},
    {94, {"Ziel/Rueck   ", "Out/In       ", "entré/sortie "}},
    {95, {"Dreieck      ", "Triangle     ", "   Triangle  "}},
    {96, {"Orientierung ", "Orientation  ", " Orientation "}},
    {110, {"RECHTE MAUSTASTE drücken", "Press RIGHT MOUSE BUTTON over map", "Clic droit dans la carte"}},
    {111, {"um Animation zu starten", "to start track-plot", "pour afficher le tracé du vol"}},
    {112, {"LINKE MAUSTASTE drücken um", "Press LEFT MOUSE BUTTON over barograph",
           "Clic gauche sur le baro"}},
    {113, {"mit Maus aktuelle Position zu wählen", "to select a track position",
           "pour sélectionner une position"}},
    {119, {"Die allerbesten Flüge mit KSX4", "THE VERY BEST FLIGHTS WITH KSX4",
           "Les meilleurs vols de KSX4"}},
    {120, {"Profi", "Profi", "Prof."}},
    {121, {"Amat.", "Amat.", "Amat."}},
    {122, {"nein", "no", "non"}},
    {123, {"ja  ", "yes  ", "oui "}},
    {124, {"Luft   ", "in air ", "En l'air"}},
    {125, {"Winde  ", "Winch  ", "Treuil"}},
    {126, {"F-Schl.", "Towplane", "Remorqueur"}},
    {128, {"Höhe    :", "Height  :", "Altitude:"}},
    {129, {"Fahrt   :", "Speed   :", "Vitesse :"}},
    {130, {"Sinkrate:", "Sinkrate:", "Taux Chute:"}},
    {131, {"Thermik :", "Thermal :", "thermiques:"}},
    {132, {"Druckvorgang gestartet!", "Printing initiated!", "Lancement de l'impression!"}},
    {133, {"Bitte etwas Geduld...", "Please be patient...", "soyez patient..."}},
    {134, {"LINKE MAUSTASTE drücken und", "Press and hold LEFT MOUSE BUTTON,",
           "Appuyez et maintenir le bouton GAUCHE,"}},
    {135, {"festhalten, dabei Maus ", "then move mouse sideways", "puis bouger la souris en biais "}},
    {136, {"seitlich bewegen um Details", "to display track details", "pour afficher le détail"}},
    {137, {"der Flugbahn anzuzeigen....", "", "de la trajectoire...."}},
    {143, {"Nachflugbesprechung", "Debriefing", "Debriefing"}},
    {144, {"sortieren nach Punkten", "sort by points", "Trier par points"}},
    {145, {"sortieren nach Geschwindigkeit", "sort by speed", "Trier par vitesse"}},
    {147, {"Veranstaltungsdatum: ", "Date : ", "Date : "}},
    {148, {"Aufgabe :", "Type : ", "Type :"}},
    {149, {"ohne Konkurenz geflogen!", "without competition!", "Vol libre!"}},
};

// Column headings; their blanks set the columns.
constexpr Eintrag kLangtexteTabelle[] = {
    {0,
     {"Nr.      Teilnehmer             AC-Typ       Durchschnitt     Punktwertung",
      "No.      Competitor            AC-Type           Average               Points",
      "No.    Compétiteur           Type                  Moyenne              Points"}},
    {15,
     {"Nr        Pilot              Datum        Flugzeug           Flugart        KM       Zeit    "
      "Schnitt  Punkte",
      "No        Pilot              Date         A/C-Type        Comp-Type      Dist      Time    "
      "Average  Points",
      "No        Pilote             Date          Type               Comp-Type    Dist     Temps    "
      "Moyenne  Points"}},
};

// Indexed by unit number; InitStringTable never copies entry 0.
constexpr const char* kEinheitenMetrisch[kEinheitentexte] = {
    "", "sek", "km", "km/h", "H[m]", "v[km/h]", "w[m/s]", "m", "°", "m/s"};
// Same order as the metric units, so an index names the same quantity in both systems: 3 is km/h
// or kts, 7 is m or ft.
constexpr const char* kEinheitenUS[kEinheitentexte] = {
    "", "sec", "nm", "kts", "H[ft]", "v[kts]", "w[ft/s]", "ft", "°", "ft/s"};

}  // namespace

// Returns the text in UTF-8 as written here, unlike the tables, which hold code page 1252.
std::string NBMeldungstext(NBMeldung m) {
  // Rows follow the order of NBMeldung, because the enum value is cast to the row index, so a new
  // message needs a row at the matching position.
  static const std::array<const char*, 3> texte[] = {
      {"Das Ergebnis des letzten Flugs kann nicht gelesen werden: ", "The result of the last flight cannot be read: ",
       "Le résultat du dernier vol ne peut pas être lu : "},
      {"Die Seiten zeigen die Angaben der Einstellungen, bis ein Flug sein Ergebnis schreibt.",
       "The pages show the data of the settings until a flight writes its result.",
       "Les pages montrent les données des réglages jusqu'à ce qu'un vol écrive son résultat."},
      {"Fehler beim Lesen von ", "Error reading ", "Erreur de lecture de "},
      {":", ":", " :"},
      {"Der Landschaftsname \"", "The landscape name \"", "Le nom du paysage \""},
      {"Der Flugzeugtyp \"", "The aircraft type \"", "Le type d'appareil \""},
      {"\" ist kein einfacher Ordnername.", "\" is not a plain folder name.", "\" n'est pas un simple nom de dossier."},
      {"Die Seite kann nicht geöffnet werden: ", "The page cannot be opened: ", "La page ne peut pas être ouverte : "},
      {"Keine Kartenbeschreibung der Landschaft in ", "No map description of the landscape in ",
       "Aucune description de carte du paysage dans "},
      {"Die Karte ist zu groß: ", "The map is too large: ", "La carte est trop grande : "},
      {"Bildschirmfoto nicht gespeichert: ", "Screenshot not saved: ", "Capture d'écran non enregistrée : "},
      {"Die Bestenliste kann nicht gespeichert werden:", "The high-score list cannot be saved:",
       "La liste des meilleurs scores ne peut pas être enregistrée :"},
  };
  // Sprache 1, 2 or 3 picks German, English or French, e.g. Sprache 2 gives column 1, English; any
  // other value falls back to German.
  const size_t s = Sprache >= 1 && Sprache <= 3 ? static_cast<size_t>(Sprache - 1) : 0;
  return texte[static_cast<size_t>(m)][s];
}

// Assigning {} resets every string to empty, including the slots InitStringTable never writes.
void LeereStringTable() {
  Meldungstexte = {};
  Langtexte = {};
  Einheitentexte = {};
}

void InitStringTable() {
  // With any other Sprache, the message and heading tables keep their current contents and only
  // the units are refilled.
  if (Sprache >= 1 && Sprache <= 3) {
    const int s = Sprache - 1;
    // Entries are written by number, so gaps such as 23..32 keep what they held before, which is
    // empty after LeereStringTable.
    for (const Eintrag& e : kMeldungen) Meldungstexte[e.nummer] = kx::files::utf8ToCp1252(e.texte[s]);
    for (const Eintrag& e : kLangtexteTabelle) Langtexte[e.nummer] = kx::files::utf8ToCp1252(e.texte[s]);
  }
  // Any nonzero Einheitenflag picks the US units: nautical miles, knots and feet.
  const auto& einheiten = Einheitenflag ? kEinheitenUS : kEinheitenMetrisch;
  // The loop starts at 1, so Einheitentexte[0] keeps its previous value.
  for (int i = 1; i < kEinheitentexte; ++i) Einheitentexte[i] = kx::files::utf8ToCp1252(einheiten[i]);
}

}  // namespace nb
