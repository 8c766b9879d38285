/*
 * Holds the planner's interface texts in three languages and picks one by the language number
 * Sprache. Text maps 1, 2 and 3 to the three slots of a Dreisprachig, German, English and French
 * by their contents, and every other value to the first slot. PlanerTexttabelle lists widget texts
 * keyed by object name, each row marked W::Text or W::Hinweis and given a number that separates km
 * and nm variants. PunktText and MeldungText index fixed arrays by enum value, and Startmeldung
 * joins the pieces of the start message.
 */
#include "PlanerTexte.h"

namespace cairnset {

namespace {

using W = PlanerTextZeile::Was;

}  // namespace

const char* Text(const Dreisprachig& t, int32_t Sprache) {
  // Sprache 3 gives slot 2, while Sprache 0 or 7 falls back to slot 0, the German text.
  return t[(Sprache >= 1 && Sprache <= 3) ? static_cast<size_t>(Sprache - 1) : 0];
}

const std::vector<PlanerTextZeile>& PlanerTexttabelle() {
  // Built once on first call as a function-local static and returned by reference, so callers may
  // keep the reference for the whole run. A name may appear in several rows: OKBtn has one
  // W::Hinweis and one W::Text row, and Label7 and Label8 each have a km row numbered 1 and an nm
  // row numbered 2. Rows numbered 0 have no such variant, and the first row has an empty name.
  static const std::vector<PlanerTextZeile> tabelle = {
      {"", W::Text, 0, {"KSX-PC 4 WP Editor", "KSX-PC 4 WP Editor", "KSX-PC 4 Editeur de points"}},
      {"Label1", W::Text, 0, {"Start/Ziel :", "Start/Dest.:", "Départ/Dest.:"}},
      {"Label2", W::Text, 0, {"Wendepkt 1:", "Turnpnt 1:", "PV 1:"}},
      {"Label3", W::Text, 0, {"Wendepkt 2:", "Turnpnt 2:", "PV 2:"}},
      {"Label7", W::Text, 1, {"Strecke [km]:", "Distance [km]:", "Distance [km]:"}},
      {"Label7", W::Text, 2, {"Strecke [nm]:", "Distance [nm]:", "Distance [nm]:"}},
      {"Label8", W::Text, 1, {"gem. Strecke [km] :", "meas. Distance [km] :", "Mesure de la Distance [km] :"}},
      {"Label8", W::Text, 2, {"gem. Strecke [nm] :", "meas. Distance [nm] :", "Mesure de la Distance [nm] :"}},
      {"Label10", W::Text, 0, {"Wendepunktliste", "Turning point list", "Liste des points de virages"}},
      {"ICAOSpeedButton", W::Text, 0, {" ICAO-Karte   ", " ICAO-Map   ", " Carte-OACI   "}},
      {"SATSpeedButton", W::Text, 0, {"Satellitenbild", "Satellite picture", "Photo Satellite"}},
      {"MassbandSpeedButton", W::Text, 0, {"Maßband", "Ruler", "Règle"}},
      {"WP1Btn", W::Hinweis, 0, {"Markierung als Wegpunkt übernehmen", "accept marked position as waypoint", "accepter position comme point de virage"}},
      {"WP2Btn", W::Hinweis, 0, {"Markierung als Wegpunkt übernehmen", "accept marked position as waypoint", "accepter position comme point de virage"}},
      {"WP3Btn", W::Hinweis, 0, {"Markierung als Wegpunkt übernehmen", "accept marked position as waypoint", "accepter position comme point de virage"}},
      {"OKBtn", W::Hinweis, 0, {"Einstellungen speichern und für nächsten Flug verwenden", "save settings and use them for next flight", "sauvegarde des choix et utiliser pour le prochain vol"}},
      {"OKBtn", W::Text, 0, {"OK", "OK", "OK"}},
      {"CancelBtn", W::Hinweis, 0, {"alle Änderungen verwerfen", "reject all changes", "Ne pas accepter les modifications"}},
      {"CancelBtn", W::Text, 0, {"Abbrechen", "Cancel", "Annuler"}},
      {"ClearWPsBtn", W::Hinweis, 0, {"alle Wegpunkte löschen", "clear all waypoints", "Effacer tous les points de virages"}},
      {"ClearWPsBtn", W::Text, 0, {"WPs löschen", "delete WPs", "Supprimer les pts de virages"}},
      {"Edit1", W::Hinweis, 0, {"geografische Länge des Startpunktes", "Longitude of start location", "Longitude du départ"}},
      {"Edit2", W::Hinweis, 0, {"geografische Breite des Startpunktes", "Latitude of start location", "Latitude du départ"}},
      {"Edit3", W::Hinweis, 0, {"geografische Länge des 1. Wendepunktes", "Longitude of turning point 1", "Longitude du point de virage 1"}},
      {"Edit7", W::Hinweis, 0, {"rechnerische Gesamtstrecke dieses Flugplanes", "Total distance", "Distance totale"}},
      {"Edit8", W::Hinweis, 0, {"mit Maßband abgemessene Strecke", "Ruler distance", "Distance règle"}},
      {"LoadWPsBtn", W::Hinweis, 0, {"Wegpunkte aus Datei laden", "load waypoints from file", "charger les points à partir du fichier"}},
      {"LoadWPsBtn", W::Text, 0, {"WPs laden", "load WPs", "charger les points de virages"}},
      {"SaveWPsBtn", W::Hinweis, 0, {"Wegpunkte in Datei speichern", "save waypoints to file", "Sauvegarder les points de virages dans le fichier"}},
      {"SaveWPsBtn", W::Text, 0, {"WPs speichern", "save WPs", "Sauvegarder les pts de virages"}},
      {"ZoomInBtn", W::Hinweis, 0, {"Karte heranzoomen", "zoom map in", "augmenter zoom carte"}},
      {"ZoomInBtn", W::Text, 0, {"Zoom +", "Zoom +", "Zoom +"}},
      {"ZoomOutBtn", W::Hinweis, 0, {"aus Karte herauszoomen", "zoom map out", "diminuer zoom carte"}},
      {"ZoomOutBtn", W::Text, 0, {"Zoom -", "Zoom -", "Zoom -"}},
      {"ZoomResetBtn", W::Text, 0, {"Res", "Res", "RAZ"}},
      {"DefWPBtn", W::Hinweis, 0, {"Markierung als neuen WP übernehmen und in WP-Liste speichern", "accept marked location as new listed turning point and append to list", "Accepter la position comme nouveau point de virage et ajouter dans la liste."}},
      {"DefWPBtn", W::Text, 0, {"-> Liste", "-> List", "-> Liste"}},
      {"AlleWPSpeedButton", W::Text, 0, {"alle Wendepunkte einzeichnen", "plot all listed turning points in map", "Afficher tous les points de virages sur la carte"}},
      {"AlleFPSpeedButton", W::Text, 0, {"alle Flugplätze einzeichnen", "plot all listed airfields in map", "Afficher tous les aérodromes listés dans la carte"}},
      {"HardCopyBitBtn", W::Text, 0, {"Bild speichern", "save map section to file", "Sauvegardez zone dans fichier"}},
      {"LoadKSXTrackButton", W::Text, 0, {"KSX-Track einzeichnen", "plot KSX track", "Tracé KSXPC"}},
      {"LoadTrackButton", W::Text, 0, {"GPS-Track einzeichnen", "plot GPS track", "Tracé GPS"}},
      {"SaveTrackButton", W::Text, 0, {"GPS-Track exportieren", "export GPS track", "Exporter le vol"}},
      {"RastenGroupBox", W::Text, 0, {" Rasten ", " Snap ", " coller "}},
      {"RastenRadioButton1", W::Text, 0, {"nicht rasten", "don`t snap", "Ne pas coller"}},
      {"RastenRadioButton2", W::Text, 0, {"auf WP rasten", "snap on Waypoints", "Coller sur PV "}},
      {"RastenRadioButton3", W::Text, 0, {"auf LP rasten", "snap on Airfields", "Coller sur aérodromes"}},
  };
  // The same vector object is returned on every call.
  return tabelle;
}

// Returns a pointer to a string literal, which stays valid for the whole run and must not be
// freed.
const char* PunktText(Punktname p, int32_t Sprache) {
  // p's value indexes these five rows directly, so Punktname's values must run from 0 to 4 in this
  // order: start, target, turn point, turn point 1, turn point 2.
  static const Dreisprachig texte[] = {
      {"-> Start", "-> Start", "-> Départ"},
      {"-> Ziel", "-> Target", "-> cible"},
      {"-> Wendepunkt", "-> Turnpoint", "-> PV"},
      {"-> Wendepunkt 1", "-> Turnpoint 1", "-> PV 1"},
      {"-> Wendepunkt 2", "-> Turnpoint 2", "-> PV 2"},
  };
  // The chosen row then goes through Text, so an unknown language gives the German text.
  return Text(texte[static_cast<size_t>(p)], Sprache);
}

// Returns a pointer to a string literal that lives as long as the program, like PunktText.
const char* MeldungText(Meldung m, int32_t Sprache) {
  // Twenty-one rows indexed by m's value, which must stay in step with Meldung's order. Several
  // texts begin or end with a blank, such as "Cursor zeigt auf: " or " fehlt.", so they can be
  // joined directly to a name, a path or a position.
  static const Dreisprachig texte[] = {
      {"Startort festgelegt", "Start set", "Point de départ placé"},
      {"Zielort festgelegt", "Target set", "Point de cible placé"},
      {"Start-/Zielort festgelegt", "Start-/target set", "Point de départ/cible placé"},
      {"Wendepunkt festgelegt", "Turning point set", "PV placé"},
      {"Zuletzt gewählte Strecke angezeigt. OK oder WPs löschen?", "Showing last used track. OK or Delete WPs?",
       "Affichage dernière trajectoire. OK ou supprimer les points de virages ?"},
      {"Cursor zeigt auf: ", "Cursor points to: ", "Le curseur pointe vers : "},
      {"Keine Wegpunkte festgelegt. Bitte Ort auf Karte auswählen!", "No waypoints set. Please choose location on map!",
       "Pas de point placé. Veuillez choisir un endroit sur la carte !"},
      {"Neuer WP bei: ", "New waypoint at: ", "Nouveau point à : "},
      {"Neuen WP definieren", "Define new waypoint", "Définir le nouveau point"},
      {"Name des WP (max. 40 Zeichen):", "Name of waypoint (max. 40 chars):", "Nom du point de virage (max. 40 chars):"},
      {"neuer WP gespeichert als ", "New waypoint saved as ", "Nouveau point sauvegarder sous "},
      {"Die Aufgabe konnte nicht gespeichert werden!", "The task could not be saved!",
       "La tâche n'a pas pu être enregistrée !"},
      {"Fehler beim Lesen der WP-Datei!", "Error reading the waypoint file!",
       "Erreur de lecture du fichier des points de virage !"},
      {"Fehler beim Schreiben der WP-Datei!", "Error writing the waypoint file!",
       "Erreur d'écriture du fichier des points de virage !"},
      {"Fehler beim Lesen von ", "Error reading ", "Erreur de lecture de "},
      {"Fehler beim Schreiben von ", "Error writing ", "Erreur d'écriture de "},
      {" existiert bereits. Ersetzen?", " already exists. Replace it?", " existe déjà. Le remplacer ?"},
      {"Ungültiger Dateiname: ", "Invalid file name: ", "Nom de fichier non valide : "},
      {"Bitte nur einen Namen ohne Ordner angeben.", "Please give a name only, without a folder.",
       "Veuillez indiquer un nom seulement, sans dossier."},
      {"Noch kein Flug aufgezeichnet: ", "No flight recorded yet: ", "Aucun vol enregistré pour l'instant : "},
      {" fehlt.", " is missing.", " est absent."},
  };
  return Text(texte[static_cast<size_t>(m)], Sprache);
}

// Sprache 2, the name "Alpen" and altePunkte false give "Selected task: Alpen". With altePunkte
// true, a line holding a single blank follows, then the old-points sentence and the advice, each
// on its own line.
std::string Startmeldung(int32_t Sprache, const std::string& szenarioname, bool altePunkte) {
  static const Dreisprachig vorsatz = {"Gewählte Aufgabe: ", "Selected task: ", "Mission choisi: "};
  static const Dreisprachig altePunkteText = {"Alte Wegpunkte werden dargestellt.", "The map shows old waypoints.",
                                          "La carte affiche des anciens points de virages."};
  static const Dreisprachig rat = {
      "Wenn Sie eine neue Strecke definieren möchten, löschen Sie zuerst die alten Wegpunkte mit \"WPs löschen\".",
      "If you want to define a new course, first delete the old waypoints with \"delete WPs\".",
      "Si vous souhaitez définir une nouvelle route, il faut supprimer les anciens points de virages avec "
      "\"Supprimer les PV\"."};
  // Unlike Text, a language outside 1..3 gives an empty string instead of the German text.
  if (Sprache < 1 || Sprache > 3) return {};
  // Without old points the result is only the prefix and the name, with no line breaks.
  if (!altePunkte) return std::string(Text(vorsatz, Sprache)) + szenarioname;
  return std::string(Text(vorsatz, Sprache)) + szenarioname + "\n \n" + Text(altePunkteText, Sprache) + "\n" +
         Text(rat, Sprache);
}

}  // namespace cairnset
