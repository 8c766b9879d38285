/*
 * Turns a quantity code into its name in German, English or French and words a range refusal
 * around it. kNamen is indexed by the number of a Groesse, so its rows must stay in the enum's
 * order. Name falls back to the first row for codes outside the table. Bereichsfehler packs a
 * quantity, the refused value and its range into a Lesefehler of kind Bereich, with English words
 * in `detail`. Bereichstext rebuilds those words later, in any of the three languages, from the
 * same fields.
 */
#include "Groessen.h"

#include <array>

#include "Codepage.h"

namespace kx::groessen {
namespace {

// One row per quantity: its name with article and unit in the three languages, as constant
// literals, so the table needs no construction at run time.
struct Namen {
  const char* de;
  const char* en;
  const char* fr;
};

// In the order of Groesse.
constexpr Namen kNamen[] = {
    {"der Wert", "the value", "la valeur"},
    {"die Thermikst\u00e4rke", "the thermal strength", "la force des thermiques"},
    {"die Windst\u00e4rke (m/s)", "the wind speed (m/s)", "la vitesse du vent (m/s)"},
    {"die Windrichtung (Grad)", "the wind direction (degrees)", "la direction du vent (degr\u00e9s)"},
    {"die B\u00f6enst\u00e4rke", "the gust strength", "la force des rafales"},
    {"die Startzeit (s nach Mitternacht)", "the start time (s after midnight)",
     "l'heure de d\u00e9part (s apr\u00e8s minuit)"},
    {"der Wasserballast (kg)", "the water ballast (kg)", "le ballast d'eau (kg)"},
    {"das Startszenario", "the start scenario", "le sc\u00e9nario de d\u00e9part"},
    {"die Nummer des eigenen Flugplatzes", "the own airfield number",
     "le num\u00e9ro de l'a\u00e9rodrome de d\u00e9part"},
    {"die Nummer des Zielflugplatzes", "the goal airfield number",
     "le num\u00e9ro de l'a\u00e9rodrome d'arriv\u00e9e"},
    {"die Zahl der Konkurrenten", "the number of competitors", "le nombre de concurrents"},
    {"die Nummer der Konkurrenten-Definition", "the competitor definition number",
     "le num\u00e9ro de d\u00e9finition du concurrent"},
    {"die Definitionsnummer des Segelflugzeugtyps", "the glider type's definition number",
     "le num\u00e9ro de d\u00e9finition du type de planeur"},
    {"die Definitionsnummer der Winde", "the winch type's definition number",
     "le num\u00e9ro de d\u00e9finition du treuil"},
    {"die Definitionsnummer des Schleppflugzeugs", "the tow plane's definition number",
     "le num\u00e9ro de d\u00e9finition de l'avion remorqueur"},
    {"die Definitionsnummer des Seilendes", "the cable end's definition number",
     "le num\u00e9ro de d\u00e9finition de l'extr\u00e9mit\u00e9 du c\u00e2ble"},
    {"die Zahl der W\u00f6lbklappenstellungen", "the number of flap settings", "le nombre de positions de volets"},
    {"eine H\u00f6chstgeschwindigkeit (m/s)", "a maximum speed (m/s)", "une vitesse maximale (m/s)"},
    {"der Auftriebsbeiwert der Polarzeile", "the lift coefficient of the drag polar row",
     "le coefficient de portance de la ligne de polaire"},
    {"ein Widerstandsbeiwert", "a drag coefficient", "un coefficient de tra\u00een\u00e9e"},
    {"ein Widerstandsbeiwert mit laufendem Motor (negativ)", "a drag coefficient with the engine running (negative)",
     "un coefficient de tra\u00een\u00e9e moteur en marche (n\u00e9gatif)"},
    {"der Anstellwinkel bei CAmax (Grad)", "the angle of attack at CLmax (degrees)",
     "l'angle d'incidence \u00e0 CZmax (degr\u00e9s)"},
    {"CAmax", "CLmax", "CZmax"},
    {"der Anstellwinkel (Grad)", "the angle of attack (degrees)", "l'angle d'incidence (degr\u00e9s)"},
    {"ein Auftriebsbeiwert", "a lift coefficient", "un coefficient de portance"},
    {"eine Trimmgrenze (Grad)", "a trim limit (degrees)", "une limite de compensation (degr\u00e9s)"},
    {"der ungenutzte Wert", "the unused value", "la valeur inutilis\u00e9e"},
    {"der Seitenkraftfaktor", "the side-force factor", "le facteur de force lat\u00e9rale"},
    {"der K-Faktor", "the K-factor", "le facteur K"},
    {"die Streckung", "the aspect ratio", "l'allongement"},
    {"die Bezugsfl\u00e4che (m^2)", "the reference area (m^2)", "la surface de r\u00e9f\u00e9rence (m^2)"},
    {"die Startmasse (kg)", "the take-off mass (kg)", "la masse au d\u00e9collage (kg)"},
    {"der Widerstandszuwachs voll ausgefahrener Bremsklappen", "the drag increment of full airbrakes",
     "l'augmentation de tra\u00een\u00e9e des a\u00e9rofreins sortis"},
    {"der Bremsklappenschritt", "the airbrake step", "le pas des a\u00e9rofreins"},
    {"der gr\u00f6\u00dfte Wasserballast (kg)", "the largest water ballast (kg)", "le ballast d'eau maximal (kg)"},
    {"der Tr\u00e4gheitsfaktor", "the inertia factor", "le facteur d'inertie"},
    {"die Nickratengrenze", "the pitch-rate limit", "la limite de tangage"},
    {"der Nickratenfaktor (rad/s)", "the pitch-rate factor (rad/s)", "le facteur de tangage (rad/s)"},
    {"der Rollratenfaktor (rad/s)", "the roll-rate factor (rad/s)", "le facteur de roulis (rad/s)"},
    {"der Rollbeschleunigungsfaktor (rad/s^2)", "the roll acceleration factor (rad/s^2)",
     "le facteur d'acc\u00e9l\u00e9ration en roulis (rad/s^2)"},
    {"der Spiralstabilit\u00e4tswert", "the spiral stability term", "le terme de stabilit\u00e9 spirale"},
    {"der gr\u00f6\u00dfte Seitenruder-Schiebewinkel (rad)", "the largest rudder sideslip (rad)",
     "le d\u00e9rapage maximal \u00e0 la gouverne de direction (rad)"},
    {"die Seitenruderrate (rad/s)", "the rudder rate (rad/s)", "la vitesse de la gouverne de direction (rad/s)"},
    {"der Seitenruder-Rollfaktor", "the rudder roll factor", "le facteur de roulis de la gouverne de direction"},
    {"der Faktor des negativen Wendemoments", "the adverse yaw factor", "le facteur de lacet inverse"},
    {"die Abrei\u00dfreserve (Grad)", "the stall margin (degrees)", "la marge de d\u00e9crochage (degr\u00e9s)"},
    {"der Sch\u00fcttelbeginn (Grad)", "the buffet onset (degrees)", "le d\u00e9but des vibrations (degr\u00e9s)"},
    {"die Trudelschwelle", "the spin entry threshold", "le seuil d'entr\u00e9e en vrille"},
    {"die Trudel-Gierrate (rad/s)", "the spin yaw rate (rad/s)", "la vitesse de lacet en vrille (rad/s)"},
    {"die Trudelart", "the spin kind", "le type de vrille"},
    {"die Trudel-Nickrate (rad/s)", "the spin pitch rate (rad/s)", "la vitesse de tangage en vrille (rad/s)"},
    {"die Trudel-Rollrate (rad/s)", "the spin roll rate (rad/s)", "la vitesse de roulis en vrille (rad/s)"},
    {"die Federst\u00e4rke des Force-Feedback", "the force-feedback spring strength",
     "la force du ressort \u00e0 retour de force"},
    {"die Abkipp-Nickrate (rad/s)", "the nose-drop rate in the stall (rad/s)",
     "la vitesse d'abatt\u00e9e au d\u00e9crochage (rad/s)"},
    {"der Anstellwinkel am Boden (rad)", "the angle of attack on the ground (rad)",
     "l'angle d'incidence au sol (rad)"},
    {"die Grenze des Lastvielfachen", "the load-factor limit", "le facteur de charge limite"},
    {"der Einstellwinkel (Grad)", "the wing incidence (degrees)", "le calage de l'aile (degr\u00e9s)"},
    {"der Schiebewiderstand", "the sideslip drag", "la tra\u00een\u00e9e de d\u00e9rapage"},
    {"die Fl\u00fcgelbiegung", "the wing flex", "la flexion de l'aile"},
    {"eine Koordinate der Windenkupplung (m)", "a winch hook coordinate (m)",
     "une coordonn\u00e9e du crochet de treuillage (m)"},
    {"eine Koordinate der Schleppkupplung (m)", "a tow hook coordinate (m)",
     "une coordonn\u00e9e du crochet de remorquage (m)"},
    {"der Wertungsfaktor", "the scoring factor", "le facteur de classement"},
    {"der Windger\u00e4uschfaktor", "the wind-noise factor", "le facteur de bruit du vent"},
    {"die Doppelsitzer-Angabe", "the two-seater flag", "l'indication biplace"},
    {"der Motorwert", "the engine value", "la valeur du moteur"},
    {"die h\u00f6chste Motorstartgeschwindigkeit (m/s)", "the highest engine start speed (m/s)",
     "la vitesse maximale de d\u00e9marrage du moteur (m/s)"},
    {"der Kraftstoff", "the fuel", "le carburant"},
    {"die Flugzeugklasse", "the aircraft class", "la classe de l'appareil"},
    {"die Aufgabenl\u00e4nge", "the task length", "la longueur de l'\u00e9preuve"},
    {"eine Breite (Grad)", "a latitude (degrees)", "une latitude (degr\u00e9s)"},
    {"eine L\u00e4nge (Grad)", "a longitude (degrees)", "une longitude (degr\u00e9s)"},
    {"eine Uhrzeit (s)", "a time of day (s)", "une heure (s)"},
    {"die Abflugh\u00f6he (m)", "the departure height (m)", "la hauteur de d\u00e9part (m)"},
    {"die Flugdauer (s)", "the elapsed time (s)", "la dur\u00e9e du vol (s)"},
    {"die Strecke", "the distance", "la distance"},
    {"die Geschwindigkeit", "the speed", "la vitesse"},
    {"die Punktzahl", "the points", "les points"},
    {"die Flugnummer", "the flight number", "le num\u00e9ro du vol"},
    {"die Motorlaufzeit (s)", "the engine time (s)", "la dur\u00e9e de marche du moteur (s)"},
};
// Only the count is checked. An enumerator without a row, or a row without an enumerator, stops
// the build. Two swapped rows would still compile and give each quantity its neighbour's name.
// Keine takes row 0, "the value", which is also Name's fallback.
static_assert(std::size(kNamen) == static_cast<size_t>(Groesse::Anzahl), "one name per quantity");

}  // namespace

// The row is picked by the enumerator's number: Groesse::Thermikstaerke is 1 and yields "the
// thermal strength" in language 2.
std::string Name(Groesse g, int32_t Sprache) {
  const auto i = static_cast<size_t>(g);
  // A code at or past Anzahl, or a negative one that turns into a huge size_t, lands on row 0 and
  // reads "the value" instead of indexing past the table.
  const Namen& n = i < std::size(kNamen) ? kNamen[i] : kNamen[0];
  // Only 1 and 3 pick German and French; 2 and every other value give English.
  return Sprache == 1 ? n.de : Sprache == 3 ? n.fr : n.en;
}

kx::files::Lesefehler Bereichsfehler(const Bereich& b, const std::string& wert, int zeile) {
  // The fields hold the raw facts and not only text, so a program can word the same refusal again
  // in its user's language with Bereichstext.
  kx::files::Lesefehler f;
  f.art = kx::files::Fehlerart::Bereich;
  f.zeile = zeile;
  f.wert = wert;
  // The quantity travels as its number; Bereichstext casts it back to a Groesse.
  f.groesse = static_cast<int32_t>(b.groesse);
  f.von = b.min;
  f.bis = b.max;
  // Language 2 fills `detail` with the English words. E.g. Flugzeugmasse with range 50..5000 and
  // value "30" gives "the take-off mass (kg) is 30; it must be 50 to 5000".
  f.detail = Bereichstext(f, 2);
  return f;
}

std::string Bereichstext(const kx::files::Lesefehler& f, int32_t Sprache) {
  // A stored number that names no quantity, including a negative one, comes out as "the value"
  // through Name's fallback.
  const std::string name = Name(static_cast<Groesse>(f.groesse), Sprache);
  // The value is shown as the file spelled it, passed through cp1252ToUtf8 before it joins the
  // UTF-8 names. Both limits are written with zahlText.
  const std::string wert = kx::files::cp1252ToUtf8(f.wert);
  const std::string von = kx::files::zahlText(f.von), bis = kx::files::zahlText(f.bis);
  // A range of one value, min equal to max, is worded as the only allowed value instead of a span.
  // E.g. min = max = 1 in English gives "...; it must be 1".
  const bool einer = f.von == f.bis;
  switch (Sprache) {
    case 1:
      // German: "die Startmasse (kg) ist 30; erlaubt sind 50 bis 5000", or "erlaubt ist nur 1"
      // when min equals max.
      return name + " ist " + wert + (einer ? "; erlaubt ist nur " + von : "; erlaubt sind " + von + " bis " + bis);
    case 3:
      // French puts a blank before the semicolon and the colon, e.g. "la masse au décollage (kg)
      // vaut 30 ; valeurs admises : de 50 à 5000".
      return name + " vaut " + wert +
             (einer ? " ; seule valeur admise : " + von : " ; valeurs admises : de " + von + " \u00e0 " + bis);
    default:
      // English serves language 2 and every value other than 1 and 3, so Bereichsfehler's `detail`
      // and an unknown language read the same.
      return name + " is " + wert + "; it must be " + von + (einer ? std::string() : " to " + bis);
  }
}

}  // namespace kx::groessen
