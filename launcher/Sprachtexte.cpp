/*
 * Holds the launcher's texts in German, English and French and picks one by a language number: 1
 * German, 2 English, 3 French, and idx sends any other number to German. Control captions and
 * hints sit in one table keyed by control name and text kind. Fixed messages are looked up by
 * their Meldung value. The remaining functions splice a file, folder or journal path into a
 * sentence for the chosen language. JournalMeldung turns a notice about an interrupted group write
 * into the message shown to the user, choosing the sentence by the notice's kind and flags.
 */
#include "Sprachtexte.h"

namespace {

// Maps the language number to a column of the three-text tables: 1 gives 0 (German), 2 gives 1
// (English), 3 gives 2 (French). 0, negative and larger numbers also give 0, so an unknown
// language shows German instead of indexing past a three-element array.
int idx(int32_t Sprache) { return (Sprache >= 1 && Sprache <= 3) ? Sprache - 1 : 0; }

// Short aliases keep each table row below on one line: C marks the texts as a control's caption, H
// as its hint.
constexpr TextArt C = TextArt::Caption;
constexpr TextArt H = TextArt::Hint;

}  // namespace

// Returns the one table of control texts. The vector is a function-local static built on the first
// call, so the returned reference stays valid for the whole run. Each row gives a control name,
// whether its texts are the caption or the hint, and the German, English and French text in that
// order. Some controls have two rows, one with C and one with H (DrosselreglerCheckBox,
// GrasbueschelCheckBox, DistancefactorLabel), so a row is identified by name and kind together,
// never by name alone.
const std::vector<Beschriftung>& Beschriftungstabelle() {
  // Blanks at the start and end of texts, as in the tab sheet captions and some group box titles,
  // belong to the text and are shown as they stand. They differ between the languages of one row,
  // so each language's padding is set on its own.
  static const std::vector<Beschriftung> tabelle = {
      {"MenuForm", C, {"KSX-PC 4.14 Menü", "KSX-PC 4.14 Menu", "Menu KSX-PC 4.14"}},
      {"Label1", C, {"KSX-PC 4.14 Menü", "KSX-PC 4.14 Menu", "Menu KSX-PC 4.14"}},
      {"VereinLabel", C, {"Verein:", "Club:", "Club :"}},
      {"KennungLabel", C, {"Flugzeug-Kennung:", "Plane sign:", "Identifiant:"}},
      {"RandomizeCheckBox", C, {"reproduzierbares Wetter", "reproducable weather", "Météo reproductible"}},
      {"KameraGroupBox", C, {"Kameraposition", "Camera position", "Position de l'appareil photo"}},
      {"KameraRadioButton1", C, {"linke Cockpitseite", "left side of cockpit", "À gauche du cockpit"}},
      {"KameraRadioButton2", C, {"rechte Cockpitseite", "right side of cockpit", "À droite du cockpit"}},
      {"ZeitmessungGroupBox", C, {" Beginn der Zeitmessung ", " Start of elapsed time ", " Départ chrono"}},
      {"ZeitMessungRadioButton1", C, {"bei Überflug", "when crossing the line", "Passage de ligne"}},
      {"ZeitMessungRadioButton2", C, {"bei Programmstart", "when program starts", "Lancement programme"}},
      {"StartBitBtn", C, {"Simulation starten", "Start Simulation", "Lancez la Simulation"}},
      {"ExitBitBtn", C, {"Programm beenden", "Exit Program", "Quittez le Programme"}},
      {"TabSheet1", C, {"  Pilot  ", "   Pilot   ", "  Pilote  "}},
      {"Label6", C, {"Ihr Name:", "Your name:", "Nom :"}},
      {"KumpelGroupBox", C, {" computergesteuerte Mitflieger ", " computer controlled competitors ", " Appareils gérés par l'ordinateur"}},
      {"Label2", C, {"Anzahl", "How many?", "Nombre ?"}},
      {"Label5", C, {"Geschicklichkeit", "Skill", "Niveau"}},
      {"Label4", C, {"Flugzeugtyp", "Plane type", "Type de planeur"}},
      {"Label7", C, {"Name", "Name", "Nom"}},
      {"Label3", C, {"Mitflieger Nr", "Competitor Nr", "Pilote N°"}},
      {"Label8", C, {"1=schwach, 10=gut", "1=weak, 10=good", "1=Mauvais, 10=Bon"}},
      {"TransparenzCheckBox", C, {"Kanzel weg", "Canopy off", "Verrière"}},
      {"TabSheet2", C, {"   Flugzeug   ", "   Plane   ", "   Planeur   "}},
      {"BallastLabel", C, {"Ballast [l]", "Ballast [l]", "Ballast [l]"}},
      {"BallastRegler", H, {"Ballastmenge einstellen", "set amount of ballast", "Quantité de ballast"}},
      {"CopilotCheckBox", C, {"mit Passagier", "with Passenger", "Passager"}},
      {"SelbststartCheckBox", C, {"Selbststart", "take off with engine", "Démarrer avec moteur"}},
      {"TabSheet3", C, {"  Flugplanung  ", "  Flight Planning  ", "  Planificateur  "}},
      {"AbflughoeheLabel", C, {"max.Abflughöhe [m]:", "max. departure altitude [m]:", "Altitude de départ max.[m]:"}},
      {"Label13", C, {"Szenario", "Scenario", "Circuit"}},
      {"CairnsetBitBtn", C, {"Flugplaner / Wegpunkte festlegen", "Task Planner / Define Waypoints", "Planificateur de tâche/ choix des points de virages"}},
      {"LastWPLabel", C, {"zuletzt festgelegte Wegpunkte:", "Currently defined waypoints:", "Points de virage defini:"}},
      {"NachBesprBitBtn", C, {"Nachbesprechung des Fluges", "Debriefing", "Debriefing"}},
      {"TabSheet4", C, {"  Wetter  ", "   Weather   ", "   Météo   "}},
      {"StartzeitLabel", C, {"Startzeit", "Departure time", "Heure de départ"}},
      {"ThermikLabel", C, {"Thermikstärke", "Thermals strength", "Forces des thermiques"}},
      {"ThermikLabel3", C, {"nur bei freiem Flug", "free flight only", "Vol libre seulement"}},
      {"WindrichtungLabel", C, {"Windrichtung", "Wind direction", "Direction du vent"}},
      {"WindstaerkeLabel", C, {"Windstärke", "Wind speed", "Vitesse du vent"}},
      {"BoeenLabel", C, {"Böenstärke", "Gust strength", "Force des rafales"}},
      {"WindstaerkeRegler", H, {"Einstellung der Windstärke in m/s", "set wind speed in m/s", "Afficher la vitesse du vent en m/s"}},
      {"WindrichtungRegler", H, {"Einstellung der Windrichtung", "set wind direction", "Afficher la direction du vent"}},
      {"TabSheet5", C, {"  Realismus  ", "   Realism   ", "  Réalisme  "}},
      {"RealismusCheckBox1", C, {"vereinfachter Flug", "easy flight", "Vol facile"}},
      {"RealismusCheckBox2", C, {"vereinfachte Navigation", "easy navigation", "Navigation facile"}},
      {"RealismusCheckBox4", C, {"Außenansicht erlauben", "allow outside view", "Vue extérieure"}},
      {"RealismusCheckBox5", C, {"Info über Mitflieger einblenden", "display info about competitors", "Affichage infos compétiteurs"}},
      {"RealismusCheckBox6", C, {"Thermikhilfe erlauben", "allow visible thermals", "Visualiser les thermiques"}},
      {"RealismusCheckBox7", C, {"harten Landestoß tolerieren", "tolerate landing shock", "Tolérer les chocs à l'atterrissage"}},
      {"RealismusCheckBox8", C, {"Trudeln nicht zulassen", "do not allow spinning", "Ne pas permettre les vrilles"}},
      {"RealismusCheckBox9", C, {"unzerbrechliches Flugzeug", "unbreakable plane", "Planeur incassable"}},
      {"RealismusCheckBox10", C, {"Wendepunkte einzeichnen", "show turning points", "Afficher les points de virages"}},
      {"RealismusCheckBox11", C, {"vereinfachte Wolken", "simplified Clouds", "Nuages simples"}},
      {"RealismusCheckBox12", C, {"Zeitraffer erlauben", "allow time compression", "Permettre l'accélération du temps"}},
      {"RealismusCheckBox13", C, {"keine Spiegelungen in der Kanzel", "no reflections in canopy", "Instruments non refletés dans la visière"}},
      {"RealismusCheckBox14", C, {"Motoreinsatz erlauben", "allow engine use", "Utilisation du moteur"}},
      {"DokuGroupBox", C, {"Dokumentation", "Documentation", "Documentation"}},
      {"DocButton2", C, {"automatisch mit GPS", "automatically by GPS", "Automatiquement par GPS"}},
      {"DocButton3", C, {"WPs müssen fotografiert werden", "WPs must be photographed", "Les points doivent être photographiés"}},
      {"MetrischGroupBox", C, {"Einheiten", "Units", "Unités"}},
      {"MetrischRadioButton1", C, {"metrisch", "metric", "Métrique"}},
      {"MetrischRadioButton2", C, {"US", "US", "US"}},
      {"TabSheet6", C, {"   Grafik   ", " Graphics ", " Graphiques "}},
      {"SteuerungGroupBox", C, {"Steuerung", "Control", "Contrôle"}},
      {"SteuerungRadioButton1", C, {"Tastatur", "Keyboard", "Clavier"}},
      {"SteuerungRadioButton2", C, {"Joystick", "Joystick", "Manche"}},
      {"SteuerungRadioButton3", C, {"Joystick + Pedale", "Joystick + Pedals", "Manche + Pédales"}},
      {"DrosselreglerCheckBox", C, {"Drosselregler verwenden", "use throttle lever", "Manette des gaz"}},
      {"DrosselreglerCheckBox", H, {"Joystick-Drosselregler für Bremsklappen verwenden", "use joystick throttle lever for spoilers", "Utiliser manette des gaz pour actionner les aérofreins"}},
      {"RuderstaerkeLabel1", C, {"Empfindlichkeit der Ruderachse", "Sensitivity of rudder axis", "Sensibilité des palonniers"}},
      {"RuderstaerkeLabel2", C, {"gering", "low", "Basse"}},
      {"RuderstaerkeLabel3", C, {"hoch", "high", "Élevée"}},
      {"ReverseCheckBox", C, {"Seitenruder umdrehen", "reverse rudder", "Inverser les palonniers"}},
      {"KalibrierButton", C, {"Geräte kalibrieren", "Calibrate devices", "Calibrer manche et pédales !"}},
      {"DetailsGroupBox", C, {"Detailstufe", "Detail level", "Niveau de détail"}},
      {"DistancefactorLabel", C, {"Sichtweite", "Landscape view range", "Distance vue horizontale"}},
      {"ViewdistanceLabel", C, {"Objekt-Sichtweite", "View range of objects", "Distance visibilité des objets"}},
      {"GrasbueschelCheckBox", C, {"Grasbüschel auf Landeplatz", "grass tufts on airfield", "grass tufts on airfield"}},
      {"GrasbueschelCheckBox", H, {"Grasbüschel zur besseren Abschätzung des Bodenabstandes darstellen", "draw grass tufts which help judging the ground distance", "draw grass tufts which help judging the ground distance"}},
      {"ViewdistFactorCheckBox", C, {"Sichtweite mit Flughöhe ändern", "altitude changes view range", "Dist. vis. change avec altitude de vol"}},
      {"ViewdistFactorCheckBox", H, {"mit größerer Flughöhe wird die Objekt-Sichtweite vergrößert", "higher altitude means greater view range for objects", "Distance visibilité des objets change avec altitude de vol"}},
      {"ObjektDetailsCheckBox", C, {"volle Details bei fernen Objekten", "full detail for distant objects", "Objets lointains détaillés"}},
      {"ObjektDetailsCheckBox", H, {"Sollen weit entfernte Objekte mit allen Details dargestellt werden?", "Shall distant objects be drawn with full detail?", "Shall distant objects be drawn with full detail?"}},
      {"ObjektdichteLabel", C, {"Objektdichte", "Density of objects", "Nombre d'objets"}},
      {"AutoObjectLevel1Label", C, {"Auto-Objekt-Sichtweite", "View range of AutoGen objects", "Dist. vis. d' objets automatiques"}},
      {"AutoObjectLevel2Label", C, {"Auto-Objektdichte", "Density of AutoGen objects", "Nombre d'objets automatiques"}},
      {"DistancefactorLabel", H, {"max. Sichtweite der Landschaft einstellen", "adjust max. visibility range for landscape", "Ajuster visibilité maximale pour le paysage"}},
      {"ViewdistanceLabel", H, {"max. Sichtentfernung für Objekte einstellen", "adjust max. visibility range for objects", "Ajuster visibilité maximale pour objets"}},
      {"ObjektdichteLabel", H, {"Dichte der Objekte einstellen", "adjust density of objects", "Ajuster le nombre d'objets"}},
      {"AutoObjectLevel1Label", H, {"max. Sichtentfernung für AutoGen-Objekte einstellen", "adjust max. visibility range for AutoGen objects", "Ajuster visibilité maximale pour objets 'AutoGen'"}},
      {"AutoObjectLevel2Label", H, {"Dichte der AutoGen-Objekte einstellen", nullptr, "Ajuster le nombre d'objets 'AutoGen'"}},
      {"GeringLabel", C, {"gering", "low", "Basse"}},
      {"HochLabel", C, {"hoch", "high", "Haute"}},
      {"CockpitGroupBox", C, {"Cockpitbewegung", "Cockpit movement", "Mouvement cockpit"}},
      {"CockpitLabel1", C, {"keine", "none", "aucun"}},
      {"CockpitLabel2", C, {"stark", "strong", "fort"}},
      {"GrafikGroupBox", C, {"Auflösung", "Resolution", "Résolution"}},
      {"GrafikRadioButton1", C, {"640 x 480", "640 x 480", "640 x 480"}},
      {"GrafikRadioButton2", C, {"800 x 600", "800 x 600", "800 x 600"}},
      {"GrafikRadioButton3", C, {"1024 x 768", "1024 x 768", "1024 x 768"}},
      {"GrafikRadioButton4", C, {"1280 x 1024", "1280 x 1024", "1280 x 1024"}},
      {"TonGroupBox", C, {"Geräusche", "Sound", "Son"}},
      {"Label12", C, {"Lautstärke", "Volume", "Volume"}},
      {"TonRadioButton1", C, {"kein Ton", "no Sound", "Non"}},
      {"TonRadioButton2", C, {"mit Ton", "with Sound", "Oui"}},
      {"TreiberGroupBox", C, {"3D-Treiber", "3D-Driver", "Driver-3D"}},
      {"TreiberRadioButton1", C, {"OpenGL (empfohlen)", "OpenGL (recommended)", "OpenGL (recommandé)"}},
      {"TreiberRadioButton2", C, {"Direct3D", "Direct3D", "Direct3D"}},
      {"TreiberRadioButton3", C, {"Software", "Software", "Logiciel"}},
      {"TreiberRadioButton4", C, {"2-Fenster A", "2 Windows A", "2 fenêtre A"}},
      {"TreiberRadioButton5", C, {"2-Fenster B", "2 Windows B", "2 fenêtre B"}},
      {"TreiberRadioButton4", H, {"Anzeige von 3D-Welt und Cockpit in getrennten Fenstern", "displays 3d world and cockpit in separate windows", "displays 3d world and cockpit in separate windows"}},
      {"TreiberRadioButton5", H, {"wie \"2-Fenster A\", aber mit Anpassung der Cockpitbreite", "like \"2 Windows A\", but adapts cockpit width to window", "like \"2 Windows A\", but with adaption to cockpit width"}},
      {"FarbtiefeGroupBox", C, {"Farbtiefe", "Color depth", "Qualité couleur"}},
      {"FarbtiefeRadioButton1", C, {"16 bpp", "16 bpp", "16 bpp"}},
      {"FarbtiefeRadioButton2", C, {"24/32 bpp", "24/32 bpp", "24/32 bpp"}},
      {"FarbtiefeGroupBox", H, {"Anzahl der Farben einstellen", "Select number of colors", "Ajuster nombre de couleurs"}},
      {"FarbtiefeRadioButton1", H, {"16 Bits pro Pixel = 65536 Farben", "16 bits per pixel = 65536 colors", nullptr}},
      {"FarbtiefeRadioButton2", H, {"32 (24) Bits pro Pixel = 16,7 Millionen Farben", "32 (24) bits per pixel = 16,7 million colors", "32 (24) bits par pixel = 16,7 millions de couleurs"}},
      {"ATIGroupBox", C, {"Grafik optimiert für", "Graphics optimized for", "Graphique optimé pour"}},
      {"FPSGroupBox", C, {"max. Bilder pro Sekunde", "Max. frames per second", "max. IPS"}},
      {"FPSLimitTrackBar", H, {"Framerate-Begrenzung einstellen", "adjust framerate limit", "ajuster IPS limit"}},
      {"SpracheGroupBox", C, {" Sprache ", " Language ", " Langue "}},
      {"SpracheRadioButton1", C, {"deutsch", "deutsch", "Deutsch"}},
      {"SpracheRadioButton2", C, {"english", "english", "English"}},
      {"SpracheRadioButton3", C, {"français", "français", "Français"}},
      {"DiversesGroupBox", C, {" Diverses ", " Various Items ", " Divers "}},
      {"FramerateCheckBox", C, {"Framerate begrenzen", "limit framerate", "Limite"}},
      {"KAVIRCheckBox", C, {"KAVIR-Ausgabe", "KAVIR output", "KAVIR"}},
      {"NMEAGroupBox", C, {" Positionsausgabe (NMEA) ", " Position output (NMEA) ", " Sortie de position (NMEA) "}},
      {"NMEALabel", C,
       {"Serielles Gerät, z. B. /dev/ttyUSB0 (leer = aus):", "Serial device, e.g. /dev/ttyUSB0 (empty = off):",
        "Port série, p. ex. /dev/ttyUSB0 (vide = arrêt) :"}},
      {"NMEAPortEdit", H,
       {"Das Simulationsprogramm sendet jede Sekunde $GPGGA und $GPRMC an dieses Gerät",
        "The simulator sends $GPGGA and $GPRMC to this device once a second",
        "Le simulateur envoie $GPGGA et $GPRMC à ce port chaque seconde"}},
      {"CurvanaButton", C, {"Curvana", "Curvana", "Lancez Curvana"}},
      {"CurvanaButton", H, {"Programm Curvana von Tolvik aufrufen", "Launch program Curvana by Tolvik", "Logiciel Curvana de Tolvik"}},
      {"CurvanaHilfeButton", C, {"Hilfe zu Curvana", "Help for Curvana", "Aide de Curvana"}},
      {"ExportResultsButton2", C, {"Einstellungen+Ergebnisse exportieren", "Export settings and results", "Exporter les réglages+résultats"}},
      {"ImportResultsButton2", C, {"Einstellungen+Ergebnisse importieren", "Import settings and results", "Importer les réglages+résultats"}},
      {"SeilrissLabel1", C, {"Seilriss-Wahrscheinlichkeit:", "rope break probability:", "Rupture du câble :"}},
      {"SeilrissLabel2", C, {"nie", "never", "Jamais"}},
      {"SeilrissLabel3", C, {"immer", "always", "Toujours"}},
      {"PilotBildButton", C, {"Bild laden", "Load picture", "Charger photo"}},
      {"PilotBildGroupBox", C, {" Bild des Piloten ", " Pilot picture ", " Photo du pilote "}},
      {"AnimGroupBox", C, {"Animationen", "Animations", "Animations"}},
      {"AnimRadioButton1", C, {"an", "on", "Activées"}},
      {"AnimRadioButton2", C, {"aus", "off", "Désactivées"}},
      {"AVIGroupBox", C, {"AVI-Aufzeichnung", "AVI Recorder", "Enregistrement"}},
      // French: "Largeur" is the width and "Hauteur" the height.
      {"AVIBreiteLabel", C, {"Breite", "Width", "Largeur"}},
      {"AVIHoeheLabel", C, {"Höhe", "Height", "Hauteur"}},
      {"AVIFPSLabel", C, {"Bilder pro Sekunde", "Frames per second", "IPS"}},
      {"AVIMaxFileSizeLabel", C, {"Max. Größe [MB]", "Max. filesize [MB]", "Taille Max. [MB]"}},
      {"AVICompressionLabel", C, {"Kompressionsfaktor", "Compression Factor", "Compression"}},
      {"AVILabel1", C, {"max", "max", "Max"}},
      {"AVILabel2", C, {"keine", "none", "None"}},
      {"AVIRadioButton0", C, {"unkomprimiert", "uncompressed", "Aucun"}},
      {"AVIPathLabel", C, {"Pfad und Name der AVI-Datei", "Path and name of AVI file", "Vidéo AVI"}},
      {"AVIPathButton", C, {"Pfad ändern", "Change path", "Enregistrer sous"}},
      {"TabSheet7", C, {"  Steuerung / Ton  ", " Control / Sound ", " Contrôle / Son "}},
      {"TabSheet8", C, {"  Hilfe  ", "   Help    ", "   Aide    "}},
      {"HilfeLabel", C, {"(Alle Tasten des Simulators: \"Tastaturbelegung anzeigen\")", "(Every key of the simulator: \"Show keyboard mapping\")", "(Toutes les touches du simulateur : \"Description des touches de contrôle\")"}},
      {"ReadMeSpeedButton", C, {"Hinweise zu Version 4.14", "Information about version 4.14", "Informations sur la version 4.14"}},
      {"MenuHilfeSpeedButton", C, {"Menü-Kurzbeschreibung", "Menu short description", "Description sommaire du menu"}},
      {"CairnsetHilfeSpeedButton", C, {"Flugplaner-Kurzbeschreibung", "Task Planner short description", "Description planificateur de tâche"}},
      {"TastaturbelegungSpeedButton", C, {"Tastaturbelegung anzeigen", "Show keyboard mapping", "Description des touches de contrôle"}},
  };
  return tabelle;
}

// Returns the departure altitude label for US units in the chosen language. Like the other lookups
// it goes through idx, so a language number outside 1..3 gets the German text.
const char* AbflughoeheUSText(int32_t Sprache) {
  // A static array of pointers to string literals: nothing is copied or built per call, and the
  // returned pointer stays valid for the whole run.
  static const char* const texte[3] = {"max.Abflughöhe [ft]:", "max. departure altitude [ft]:",
                                       "Altitude de départ max.[m]:"};
  // Indexing through idx keeps the access inside the three elements for any language number, e.g.
  // 7 reads element 0.
  return texte[idx(Sprache)];
}

// Finds a fixed message by its Meldung value with a linear scan of the table below and returns a
// copy of its text in the chosen language. If a Meldung has no row, the result is an empty string
// rather than an error, so a new enumerator needs a row here or its message shows as nothing. If a
// value had two rows, the first would win.
std::string Text(Meldung m, int32_t Sprache) {
  // One row per message: the Meldung it answers and its German, English and French texts, in the
  // column order that idx returns.
  struct Eintrag {
    Meldung m;
    const char* t[3];
  };
  // Texts ending in a blank or in "..", and the pairs named ...Vor and ...Nach, are fragments that
  // a caller joins with another text, so their blanks must be kept. Where a language needs nothing
  // after the joined text, its Nach text is empty: HomepageNach gives " besuchen" in German but ""
  // in English and French, whose verb already stands in the Vor text.
  static const Eintrag eintraege[] = {
      {Meldung::SimulatorStart, {"Der Simulator wird gestartet..", "Loading Simulator..", "Démarrer le Simulateur.."}},
      {Meldung::PlanerStart, {"Der Wegpunkt-Editor wird gestartet..", "Loading Waypoint Editor..", "Démarrer Planificateur de tâche.."}},
      {Meldung::NachbesprechungStart, {"Nachbesprechung wird gestartet..", "Loading Record Viewer..", "Démarrer Rapport.."}},
      {Meldung::SystemsteuerungStart, {"Systemsteuerung wird aufgerufen..", "Loading System Control..", "Démarrer System Control.."}},
      {Meldung::Unbegrenzt, {"unbegrenzt", "unlimited", "illimité"}},
      {Meldung::Knoten, {" Knoten", " knots", " noeuds"}},
      {Meldung::Entfernung, {"Entfernung = ", "Distance = ", "Distance = "}},
      {Meldung::MotorHinweis,
       {"Um den Motor verwenden zu können, muss auf der Karteikarte REALISMUS die Option \"Motoreinsatz erlauben\" aktiv sein.",
        "The option \"allow engine use\" on filecard REALISM must be checked when you want to use the engine.",
        "Cliquez sur l'option \"Utilisation du moteur\" sur RÉALISME quand vous voulez utiliser le moteur."}},
      {Meldung::NichtZweiFenster, {"Nicht bei 2-Fenster-Modus!", "Not in 2-windows-mode!", "Not in 2-windows-mode!"}},
      {Meldung::ZweiFensterFoto,
       {"Bei 2-Fenster-Betrieb ist das Fotografieren der Wendepunkte nicht möglich.\nDie Dokumentation der Wendepunkte wird daher auf \"automatisch durch GPS\" gesetzt.",
        "It is not possible to photograph waypointsin 2-windows-mode.\nTherefore the documentation of waypoints will now be set to \"automatically by GPS\".",
        "It is not possible to photograph waypointsin 2-windows-mode.\nTherefore the documentation of waypoints will now be set to \"automatically by GPS\"."}},
      {Meldung::Unkomprimiert, {"Hinweis: die entstehende Videodatei kann sehr groß werden!", "Please note: the video file may become very big!", "Nota Bene : Le fichier vidéo peut devenir très gros!"}},
      {Meldung::VideoDialogTitel, {"AVI-Aufzeichnung speichern unter:", "Save AVI recording as:", "Sauvegarder vidéo AVI comme:"}},
      {Meldung::PfadZuLang, {"Pfad ist zu lang! (max. 80 Zeichen)", "Path too long! (max. 80 characters)", "Nom est trop long! (max. 80 lettres)"}},
      {Meldung::FreierSpeicherVor, {"Freier Speicherplatz: ", "Free disk space: ", "Espace disque libre: "}},
      {Meldung::FreierSpeicherNach, {" MByte", " MBytes", " méga-octet"}},
      {Meldung::HomepageVor, {"Homepage ", "Visit homepage ", "Visitez le site "}},
      {Meldung::HomepageNach, {" besuchen", "", ""}},
      {Meldung::EMailVor, {"E-Mail an ", "Email to ", "Envoyer un courriel à "}},
      {Meldung::EMailNach, {" schreiben", "", ""}},
      {Meldung::HinweisTitel, {"Hinweis", "Note", "Remarque"}},
      {Meldung::ReadMeHinweis,
       {"Bitte lesen Sie den Text im Hilfe-Fenster aufmerksam durch: er enthält die Hinweise zu dieser "
        "Version.\nSie finden ihn jederzeit wieder auf der Seite \"Hilfe\" unter \"Hinweise zu Version 4.14\".",
        "Please read the text in the help window carefully: it holds the notes on this version.\nYou "
        "will find it again at any time on the page \"Help\" under \"Information about version 4.14\".",
        "Veuillez lire attentivement le texte dans la fenêtre d'aide : il contient les remarques sur cette "
        "version.\nVous le retrouverez à tout moment sur la page \"Aide\" sous \"Informations sur la version "
        "4.14\"."}},
      {Meldung::LeseFehler, {"Fehler beim Lesen von ", "Error reading ", "Erreur de lecture de "}},
      {Meldung::SchreibFehler,
       {"Fehler beim Schreiben der Setup-Datei!", "Error writing the settings file!",
        "Erreur d'écriture du fichier des réglages !"}},
      {Meldung::AufrufFehler, {"Fehler beim Aufruf von ", "Error starting ", "Erreur au lancement de "}},
      {Meldung::SimulatorTreiber,
       {"Fehler beim Aufruf des Simulators: 3D-Treiber ", "Error starting the simulator: unknown 3D driver ",
        "Erreur au lancement du simulateur : pilote 3D inconnu "}},
      {Meldung::KeineInstallation,
       {"Keine KSX-Installation gefunden in ", "No KSX installation found in ",
        "Aucune installation KSX trouvée dans "}},
      {Meldung::ImportWarnung,
       {"Achtung! Das Einlesen eines ungültigen Resultfiles kann Menü- und Flugzeugeinstellungen zerstören! Weiter?",
        "Caution! Reading of an invalid resultfile can corrupt menu and aircraft settings! Continue?",
        "Attention ! La lecture d'un fichier non valide peut corrompre les choix ! Continuer ?"}},
      {Meldung::ImportFertig,
       {"Menü-Einstellungen, Flugergebnisse und Flugzeugdaten wurden importiert.\nDas Menü wird nun neu gestartet, damit die neuen Einstellungen aktiviert werden.",
        "Menu settings, flight results and aircraft data have been imported.\nThe menu will now be restarted in order to activate the new settings.",
        "Les choix de menu, les résultats des vols et les définitions du planeur ont été importés.\nLe programme sera relancé pour activer les nouveaux réglages."}},
      {Meldung::ExportDateiFehlt,
       {"Export nicht möglich, die Datei fehlt: ", "Export not possible, the file is missing: ",
        "Exportation impossible, le fichier manque : "}},
      {Meldung::DateiSchreibFehler,
       {"Fehler beim Schreiben von ", "Error writing ", "Erreur d'écriture de "}},
  };
  // The scan costs one comparison per row, a few dozen at most. Row order matters only if a
  // Meldung were listed twice.
  for (const auto& e : eintraege) {
    // The const char* is turned into a std::string on return, so each caller gets its own copy to
    // extend or join.
    if (e.m == m) return e.t[idx(Sprache)];
  }
  // No row for m: the empty string cannot be told apart from a text that is empty on purpose, such
  // as English HomepageNach.
  return {};
}

// Names where the wind comes from, for one of eight sectors. Sector 0 is South and the names then
// go clockwise through Southwest, West, Northwest, North, Northeast and East to Southeast at 7.
std::string Windrichtungsname(int Sektor, int32_t Sprache) {
  // Rows are in sector order and columns in language order; both indices are checked before the
  // array is read.
  static const char* const namen[8][3] = {
      {"Wind kommt aus Süd", "Wind comes from South", "Vent en provenance du Sud"},
      {"Wind kommt aus Südwest", "Wind comes from Southwest", "Vent en provenance du Sud Ouest"},
      {"Wind kommt aus West", "Wind comes from West", "Vent en provenance de l'Ouest"},
      {"Wind kommt aus Nordwest", "Wind comes from Northwest", "Vent en provenance du Nord Ouest"},
      {"Wind kommt aus Nord", "Wind comes from North", "Vent en provenance du Nord"},
      {"Wind kommt aus Nordost", "Wind comes from Northeast", "Vent en provenance du Nord Est"},
      {"Wind kommt aus Ost", "Wind comes from East", "Vent en provenance de l'Est"},
      {"Wind kommt aus Südost", "Wind comes from SouthEast", "Vent en provenance du Sud Est"},
  };
  // A sector outside 0..7 is read as 0 and yields the South text instead of reading outside the
  // array. This is not a wrap-around: -1 gives South here, where a modulo would give Southeast.
  if (Sektor < 0 || Sektor > 7) Sektor = 0;
  return namen[Sektor][idx(Sprache)];
}

// Asks whether the next video recording may overwrite the existing file Datei, spliced in
// unchanged. The switch works on idx, so case 1 is English, case 2 French and the default German.
std::string VideoUeberschreibenText(int32_t Sprache, const std::string& Datei) {
  switch (idx(Sprache)) {
    case 1:
      return "The file " + Datei + " exists already.\nShall the next recording overwrite it?";
    case 2:
      return "Le fichier " + Datei + " existe déjà.\nLe prochain enregistrement doit-il le remplacer ?";
    // The default branch takes idx 0: German, and with it every language number outside 1..3.
    default:
      return "Die Datei " + Datei + " gibt es schon.\nSoll die nächste Aufzeichnung sie überschreiben?";
  }
}

// Builds the warning for a glider type whose file cannot be opened: ordner names the type's folder
// and datei the file. The text tells the user the type is left out of the selection list.
std::string KatalogDateiFehlt(int32_t Sprache, const std::string& ordner, const std::string& datei) {
  switch (idx(Sprache)) {
    case 1:
      return "Warning:\nError loading plane type " + ordner + ":\nThe file " + datei +
             " cannot be opened!\nThe plane will not be available.";
    case 2:
      return "Avertissement:\nErreur pendant lecture du fichier " + ordner + ":\nLe fichier " + datei +
             " ne peut pas être ouvert !\nPlaneur ne sera pas dans la liste.";
    // The German text is the default here too, reached by any language number idx maps to 0.
    default:
      return "Warnung:\nFehler beim Laden des Flugzeugtyps " + ordner + ":\nDie Datei " + datei +
             " kann nicht geöffnet werden!\nDas Flugzeug wird nicht in die Auswahlliste übernommen.";
  }
}

// Builds the same kind of warning as KatalogDateiFehlt, for a type whose file format does not suit
// version 4.14; it names only the folder.
std::string KatalogWarnung(int32_t Sprache, const std::string& ordner) {
  switch (idx(Sprache)) {
    case 1:
      // Adding the last literal compiles only because the left side is already a std::string,
      // built from the literal plus ordner. Reordering so that two literals meet first would be a
      // pointer addition and would not compile.
      return "Warning:\nError loading plane type " + ordner + ":\nFile format not for version 4.14!" +
             "\nThe plane will not be available.";
    case 2:
      return "Avertissement:\nErreur pendant lecture du fichier " + ordner +
             ":\nLe format n'est pas qualifié pour version 4.14!\nPlaneur ne sera pas dans la liste.";
    default:
      return "Warnung:\nFehler beim Laden des Flugzeugtyps " + ordner +
             ":\nDas Dateiformat ist nicht für Version 4.14 geeignet!" +
             "\nDas Flugzeug wird nicht in die Auswahlliste übernommen.";
  }
}

// Most cases start with the journal's path and a colon line, then say whether any file changed and
// what the user may or must do. The kind picks the sentence; aside, committed, namesTaken and
// reason refine it. NotNow, and any kind value the switch does not name, end at the shared text
// after the switch.
std::string JournalMeldung(int32_t Sprache, const kx::files::GroupNotice& n) {
  using Art = kx::files::GroupNotice::Kind;
  // s is the table column. The lambda w picks one of three literals by s, with German as the
  // default just like idx, so every call below lists German, English, French in that order.
  const int s = idx(Sprache);
  const auto w = [s](const char* de, const char* en, const char* fr) { return std::string(s == 1 ? en : s == 2 ? fr : de); };
  // datei heads most messages: the journal path and a colon, then a line break. French has a blank
  // before the colon, following French typography.
  const std::string datei = n.journal.string() + w(":\n", ":\n", " :\n");
  // ordner, the journal's folder, appears only in the final text, which asks the user to check
  // write access to that folder.
  const std::string ordner = n.journal.parent_path().string();
  // name is the journal's bare file name. It is used only to spell out the .damaged names in
  // warum.
  const std::string name = n.journal.filename().string();
  // warum explains why a damaged journal could not be renamed. With namesTaken it spells out the
  // range of names and asks for the old files to be deleted; otherwise it shows reason in
  // parentheses, or nothing when reason is empty. Example: for import.pending with every name
  // taken, the English text reads ": every name from import.pending.damaged to
  // import.pending.damaged9999 is taken, please delete the old ones".
  const std::string warum =
      n.namesTaken ? w(": alle Namen von ", ": every name from ", " : tous les noms de ") + name + ".damaged" +
                         w(" bis ", " to ", " à ") + name + ".damaged9999" +
                         w(" sind vergeben, bitte löschen Sie die alten", " is taken, please delete the old ones",
                           " sont pris, veuillez supprimer les anciens")
      : n.reason.empty() ? std::string()
                         : " (" + n.reason + ")";
  switch (n.kind) {
    // Damaged: the file is not a whole journal and no file was changed.
    case Art::Damaged:
      // A non-empty aside means the journal was renamed to that path. The text names the new path
      // and says the file may be deleted.
      if (!n.aside.empty()) {
        return datei +
               w("Diese Datei ist kein vollständiges Journal einer Schreibung zusammengehörender Dateien; "
                 "keine Datei wurde verändert. Sie liegt jetzt als\n",
                 "This file is no whole journal of a write of files that belong together; no file was changed. "
                 "It now lies as\n",
                 "Ce fichier n'est pas un journal complet d'une écriture de fichiers liés ; aucun fichier "
                 "n'a été modifié. Il se trouve maintenant sous\n") +
               n.aside.string() +
               w("\nKestrix braucht sie nicht: Sie können sie löschen.",
                 "\nKestrix does not need it: you may delete it.",
                 "\nKestrix n'en a pas besoin : vous pouvez le supprimer.");
      }
      // Without an aside path the rename failed: warum adds why, and the text says the file is
      // reported at every start until the user deletes it.
      return datei +
             w("Diese Datei ist kein vollständiges Journal einer Schreibung zusammengehörender Dateien; "
               "keine Datei wurde verändert. Sie lässt sich nicht umbenennen",
               "This file is no whole journal of a write of files that belong together; no file was changed. "
               "It cannot be renamed",
               "Ce fichier n'est pas un journal complet d'une écriture de fichiers liés ; aucun fichier "
               "n'a été modifié. Il ne peut pas être renommé") +
             warum +
             w(".\nKestrix braucht sie nicht: bitte löschen Sie sie, sonst wird sie bei jedem Start gemeldet.",
               ".\nKestrix does not need it: please delete it, or it is reported at every start.",
               ".\nKestrix n'en a pas besoin : veuillez le supprimer, sinon il est signalé à chaque "
               "démarrage.");
    // Refused: the journal names files this program will not touch, so the write is left
    // unfinished and every file stays as it is.
    case Art::Refused:
      // With committed set, the text does not offer deletion; it only says the journal stays and
      // is reported at every start.
      if (n.committed) {
        // Past its commit: some of its files may be new already, and the journal tells which.
        return datei +
               w("Dieses Journal einer unterbrochenen Schreibung nennt Dateien, die Kestrix nicht anrührt; die "
                 "Schreibung wird nicht abgeschlossen, und alle Dateien bleiben, wie sie sind. Einige davon können "
                 "schon neu sein: Das Journal bleibt liegen und wird bei jedem Start gemeldet.",
                 "This journal of a write that was cut off names files Kestrix does not touch; the write is not "
                 "finished, and every file stays as it is. Some of them may be new already: the journal stays and "
                 "is reported at every start.",
                 "Ce journal d'une écriture interrompue nomme des fichiers auxquels Kestrix ne touche pas ; "
                 "l'écriture n'est pas achevée, et tous les fichiers restent tels quels. Certains peuvent être "
                 "déjà nouveaux : le journal reste et il est signalé à chaque démarrage.");
      }
      // Not committed: the text offers deleting the journal or renaming it to a name that does not
      // end in ".pending". Until then it is reported at every start.
      return datei +
             w("Dieses Journal einer unterbrochenen Schreibung nennt Dateien, die Kestrix nicht anrührt; die "
               "Schreibung wird nicht abgeschlossen, und alle Dateien bleiben, wie sie sind.\nWenn Sie die Datei nicht "
               "selbst hierher gelegt haben, löschen Sie sie oder geben Sie ihr einen Namen, der nicht auf "
               "\".pending\" endet; bis dahin wird sie bei jedem Start gemeldet.",
               "This journal of a write that was cut off names files Kestrix does not touch; the write is not "
               "finished, and every file stays as it is.\nIf you did not put the file here yourself, delete it or "
               "give it a name that does not end in \".pending\"; until then it is reported at every start.",
               "Ce journal d'une écriture interrompue nomme des fichiers auxquels Kestrix ne touche pas ; "
               "l'écriture n'est pas achevée, et tous les fichiers restent tels quels.\nSi vous n'avez "
               "pas mis ce fichier ici vous-même, supprimez-le ou donnez-lui un nom qui ne finit pas par "
               "\".pending\" ; jusque-là il est signalé à chaque démarrage.");
    // NeverFinished: a folder stands where one of the write's files belongs, so the write can
    // never be finished and its files stay as they are.
    case Art::NeverFinished:
      // The tail depends on aside: if set, it names where the journal now lies and says it may be
      // deleted; if empty, it asks the user to delete the journal.
      return datei +
             w("Die unterbrochene Schreibung dieses Journals lässt sich nie abschließen: an der Stelle "
               "einer ihrer Dateien liegt ein Ordner. Ihre Dateien bleiben, wie sie sind.",
               "The write this journal tells of, cut off, can never be finished: a folder lies in the place of one "
               "of its files. Its files stay as they are.",
               "L'écriture interrompue de ce journal ne peut jamais être achevée : un dossier se "
               "trouve à la place d'un de ses fichiers. Ses fichiers restent tels quels.") +
             (n.aside.empty()
                  ? w("\nBitte löschen Sie das Journal, sonst wird es bei jedem Start gemeldet.",
                      "\nPlease delete the journal, or it is reported at every start.",
                      "\nVeuillez supprimer le journal, sinon il est signalé à chaque démarrage.")
                  : w("\nDas Journal liegt jetzt als\n", "\nThe journal now lies as\n",
                      "\nLe journal se trouve maintenant sous\n") +
                        n.aside.string() +
                        w("\nSie können es löschen.", "\nYou may delete it.", "\nVous pouvez le supprimer."));
    // Busy: another program is still writing in the folder, so no interrupted write there was
    // finished this time. The text asks the user to end the other programs and restart the menu.
    case Art::Busy:
      // This case uses neither aside nor reason. Its heading is built exactly as datei is.
      return n.journal.string() + w(":\n", ":\n", " :\n") +
             w("Ein anderes Programm von Kestrix schreibt in diesem Ordner und ist nicht fertig geworden; "
               "unterbrochene Schreibungen darin wurden diesmal nicht abgeschlossen.\nBitte beenden Sie die anderen "
               "Programme von Kestrix und starten Sie das Menü neu.",
               "Another Kestrix program is writing in this folder and has not finished; writes cut off there were "
               "not finished this time.\nPlease end the other Kestrix programs and start the menu again.",
               "Un autre programme de Kestrix écrit dans ce dossier et n'a pas terminé ; les écritures "
               "interrompues n'y ont pas été achevées cette fois.\nVeuillez quitter les autres programmes de Kestrix "
               "et relancer le menu.");
    // Lost: some new files were removed before they were in place. Those keep their old contents,
    // while the rest of the write's files are new.
    case Art::Lost:
      // The clause naming where the journal lies, and that it lists the write's files, is added
      // only when aside is set. Otherwise the message ends after its first sentence.
      return datei +
             w("Bei dieser unterbrochenen Schreibung wurden neue Dateien entfernt, bevor sie an ihrem Platz "
               "waren: Diese Dateien behalten ihren alten Inhalt, die übrigen Dateien der Schreibung sind neu.",
               "Of this write that was cut off, new files were removed before they were in place: those files "
               "keep their old contents, the other files of the write are new.",
               "De cette écriture interrompue, des fichiers nouveaux ont été supprimés avant d'être en place : "
               "ces fichiers gardent leur ancien contenu, les autres fichiers de l'écriture sont nouveaux.") +
             (n.aside.empty() ? std::string()
                              : w("\nDas Journal liegt jetzt als\n", "\nThe journal now lies as\n",
                                  "\nLe journal se trouve maintenant sous\n") +
                                    n.aside.string() +
                                    w("\nEs nennt die Dateien der Schreibung.", "\nIt names the files of the write.",
                                      "\nIl nomme les fichiers de l'écriture."));
    // NotNow adds nothing of its own and breaks to the shared text below.
    case Art::NotNow:
      break;
  }
  // The shared text says the write could not be finished now and will be tried again at the next
  // start. The folder stands on a line of its own so the user can check disk space and write
  // access. German ends its sentence after the folder with "schreiben dürfen."; English and French
  // ended the sentence before the folder, hence their empty texts.
  return datei +
         w("Die unterbrochene Schreibung dieses Journals lässt sich jetzt nicht abschließen; Kestrix "
           "versucht es beim nächsten Start wieder.\nBitte prüfen Sie, ob auf dem Datenträger Platz "
           "ist und Sie in den Ordner\n",
           "The write this journal tells of, cut off, cannot be finished now; Kestrix tries again at the next "
           "start.\nPlease check that the disk has room and that you may write in the folder\n",
           "L'écriture interrompue de ce journal ne peut pas être achevée maintenant ; Kestrix "
           "réessaie au prochain démarrage.\nVeuillez vérifier que le disque a de la place et que "
           "vous pouvez écrire dans le dossier\n") +
         ordner + w("\nschreiben dürfen.", "", "");
}
