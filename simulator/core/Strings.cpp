/*
 * Defines every text the simulator shows as a global fixed-capacity variable and fills them all
 * from three tables whose rows each pair one variable with its German, English and French words,
 * written in UTF-8. SetzeSprachtexte reads the globals Sprache and Einheitenflag, takes each row's
 * column for that language, converts it to code page 1252 through utf8ToCp1252 and stores it, then
 * chooses the metric or US unit labels the same way. SetzeTexteZurueck walks the same three tables
 * and empties every variable and unit label again. The rows hold pointers to the variables, so
 * both routines reach every text without naming it. Adding a text takes a variable here, its
 * extern in the header and one row in a table.
 */
#include "Strings.h"

#include "Codepage.h"
#include "Variablen.h"

// The variables, zero-filled (empty) at program start.
ShortText TxtFahrwerkAusgefahren, TxtFahrwerkEingefahren, TxtAutokoordinationEin,
    TxtAutokoordinationAus, TxtVarioSollfahrtModus, TxtVarioVarioModus, TxtCockpitbewegungErlaubt,
    TxtCockpitFixiert, TxtTrudeln, TxtThermikhilfenEin, TxtThermikhilfenAus, TxtLangsamerFliegen,
    TxtKnueppelNachlassen, TxtSeitenruderGegensteuern, TxtUeberzogen, TxtKnueppelNachVorne,
    TxtUmschaltdistanz, TxtSeitenruderNeutral, TxtStartZiel, TxtWP1, TxtWP2, TxtAbflugUngueltig,
    TxtHoeheGroesser, TxtAbflugRegistriert, TxtZeitLaeuft, TxtAchtung, TxtKeinRegelgerechterAbflug,
    TxtWP1Registriert, TxtWP2Registriert, TxtAnkunftRegistriert, TxtZeitAngehalten, TxtStart,
    TxtZiel, TxtWoIstFahrwerk, TxtSeilAusgeklinkt, TxtSchlepperunfall, TxtSofortLanden,
    TxtFlugbahnKorrigieren, TxtSchleppAbgebrochen, TxtPositionHinterSchlepper, TxtTschuess,
    TxtFlugbahnFalsch, TxtKonkurrent, TxtHatWPNr, TxtErreicht, TxtAussenlandungMeldung,
    TxtHatZielErreicht, TxtAbflugVon, TxtAbflugAnmeldung, TxtZeitstartHinweis1,
    TxtZeitstartHinweis2, TxtFlugzeitMin, TxtKonkurrentName, TxtAussenlandungListe, TxtIstAmZiel,
    TxtRestartVon, TxtGegenwaertigePosition, TxtRichtung, TxtEntfernung, TxtWegpunkt1, TxtFlugziel,
    TxtWegpunkt2, TxtDurchschnitt, TxtKeinAbflug, TxtFahrt, TxtVario, TxtHoehe, TxtKurs,
    TxtWPNichtImSucher, TxtWP2ZuEntfernt, TxtFalscherFotosektor, TxtWP1SchonRegistriert,
    TxtWertungspunkte, TxtFreierFlug, TxtZielflug, TxtZielRueckkehr, TxtDreieck, TxtOrientierung,
    TxtWP2SchonRegistriert, TxtNochUnterwegs, TxtWP1ZuEntfernt, TxtStatus, TxtAktuelleReichweite,
    TxtOhneThermik, TxtWindBeruecksichtigt, TxtAbfluganmeldungGeloescht, TxtLandeplaetzeAn,
    TxtLandeplaetzeAus, TxtLandebereichAn, TxtLandebereichAus, TxtWP1OK, TxtWP2OK, TxtImZiel,
    TxtKursGrad, TxtWirdGeladen, TxtSeilriss, TxtMaxAbflughoehe, TxtKursKorrektur, TxtHueG,
    TxtLuftdruck, TxtDHoehe, TxtKursZeile, TxtFahrtZeile, TxtSinkenZeile, TxtZielAusserReichweite,
    TxtUeberGleitpfad, TxtKlappeZeile, TxtSteigenZeile, TxtAnflugMit, TxtReferenzpunkt, TxtKraftEffekteAn,
    TxtKraftEffekteAus, TxtAusserhalbStartlinie, TxtAnkunftUngueltig, TxtAusserhalbZiellinie,
    TxtSichtanpassungEin, TxtSichtanpassungAus, TxtSmartviewEin, TxtSmartviewAus,
    TxtObjekteReduziert, TxtObjekteNormal, TxtOrtschaftenReduziert, TxtOrtschaftenAlle,
    TxtLatitude, TxtLongitude, TxtDeltakurs, TxtZuSchnellMotorstart, TxtWindenseilAusgeklinkt,
    TxtWindeKlinktAus;

// The longer texts, such as the quit dialog, the pause line and the landing warnings, are
// LongText. Their rows in kMeldungstexte are built through the same template constructor, which
// records this larger type's capacity from its N, so one table can mix both sizes.
LongText TxtFramerate, TxtPause, TxtZeitrafferEin, TxtBeendenFrage, TxtBeendenJa, TxtBeendenNein,
    TxtBeendenOhNein, TxtPositionEingefroren, TxtSchraeglageZuGross, TxtSinkrateZuGross,
    TxtUeberPlatzgrenze, TxtAutopilotEin, TxtBeendenDurchEsc, TxtBodenkontaktFluegel,
    TxtFlugzeugGeschreddert, TxtStartDurchLeertaste, TxtLadeLandschaft, TxtBremsklappenDraussen;

// These are filled from kVideotexte, a table of their own, so callers can reach the recording
// notices through Videotexte() apart from the message table. Both routines still walk that table,
// so these texts are set and cleared together with all the others.
LongText TxtVideoaufnahmeBeendet, TxtVideogroesseErreicht, TxtVideoOhneBild;
// Filled only from the single row of kStarttexte, the last table the two routines walk.
LongText TxtStartFolgt;

// SetzeSprachtexte fills entries 1 to 10, and the Einheit* references in the header point at those
// same entries. Index 0 is never written, so it keeps the empty state it has at program start.
// SetzeTexteZurueck clears all eleven entries, index 0 included.
ShortText Einheitentexte[11];

namespace {

// The texts, written here in UTF-8 and converted to code page 1252 when they are assigned.
// Leading and trailing blanks are part of the texts (column labels are padded to line up).
// Columns: variable, German, English, French.
const Sprachtext kMeldungstexte[] = {
    {"TxtFahrwerkAusgefahren", TxtFahrwerkAusgefahren,
     "Fahrwerk AUSGEFAHREN", "Undercarriage DOWN", "Train SORTI"},
    {"TxtFahrwerkEingefahren", TxtFahrwerkEingefahren,
     "Fahrwerk EINGEFAHREN", "Undercarriage UP", "Train RENTRÉ"},
    {"TxtAutokoordinationEin", TxtAutokoordinationEin,
     "Autokoordination ein", "Autocoordination enabled", "Autocoordination activée"},
    {"TxtAutokoordinationAus", TxtAutokoordinationAus,
     "Autokoordination aus", "Autocoordination disabled", "Autocoordination désactivée"},
    {"TxtVarioSollfahrtModus", TxtVarioSollfahrtModus,
     "Vario-Modus: SOLLFAHRT", "Vario mode: TARGET SPEED", "Mode vario: VITESSE CIBLE"},
    {"TxtVarioVarioModus", TxtVarioVarioModus,
     "Vario-Modus: E-VARIO", "Vario mode: E-VARIO", "Mode vario: E-VARIO"},
    {"TxtCockpitbewegungErlaubt", TxtCockpitbewegungErlaubt,
     "Cockpitbewegungen erlaubt", "Cockpit movement enabled", "Mouvement cockpit activé"},
    {"TxtCockpitFixiert", TxtCockpitFixiert,
     "Cockpit fixiert", "Cockpit fixed", "Cockpit fixe"},
    {"TxtTrudeln", TxtTrudeln, "TRUDELN!!", "SPINNING!!", "VRILLE!!"},
    {"TxtThermikhilfenEin", TxtThermikhilfenEin,
     "Thermikhilfen AN", "Thermal indicator ON", "Aide thermique MARCHE"},
    {"TxtThermikhilfenAus", TxtThermikhilfenAus,
     "Thermikhilfen AUS", "Thermal indicator OFF", "Aide thermique ARRET"},
    {"TxtLangsamerFliegen", TxtLangsamerFliegen,
     "LANGSAMER FLIEGEN!!", "SLOW DOWN!!", "RALENTISSEZ!!"},
    {"TxtKnueppelNachlassen", TxtKnueppelNachlassen,
     "KNÜPPEL NACHLASSEN!!", "RELEASE STICK!!", "RELÂCHEZ LE MANCHE!!"},
    {"TxtSeitenruderGegensteuern", TxtSeitenruderGegensteuern,
     "Seitenruder gegensteuern!!", "Apply opposite rudder!!", "Palonnier opposé!!"},
    {"TxtUeberzogen", TxtUeberzogen, "ÜBERZOGEN!!", "STALL!!", "DÉCROCHAGE!!"},
    {"TxtKnueppelNachVorne", TxtKnueppelNachVorne,
     "Knüppel nach vorne", "Push stick forward", "Manche en avant"},
    {"TxtUmschaltdistanz", TxtUmschaltdistanz,
     "Umschaltdistanz:", "Switch distance:", "Distance de bascule:"},
    {"TxtSeitenruderNeutral", TxtSeitenruderNeutral,
     "SEITENRUDER NEUTRAL!!", "STRAIGHT RUDDER!!", "PALONNIER AU NEUTRE!!"},
    {"TxtStartZiel", TxtStartZiel, "START/ZIEL", "START/FINISH", "DÉPART/ARRIVÉE"},
    {"TxtWP1", TxtWP1, "WP1", "WP1", "WP1"},
    {"TxtWP2", TxtWP2, "WP2", "WP2", "WP2"},
    {"TxtAbflugUngueltig", TxtAbflugUngueltig,
     "* ABFLUG UNGÜLTIG *", "* DEPARTURE NOT VALID *", "* DÉPART NON VALIDE *"},
    {"TxtHoeheGroesser", TxtHoeheGroesser,
     "Höhe größer ", "Heigth larger ", "Hauteur supérieure à "},
    {"TxtAbflugRegistriert", TxtAbflugRegistriert,
     "Abflug registriert", "Departure notified", "Départ enregistré"},
    {"TxtZeitLaeuft", TxtZeitLaeuft, "Zeit läuft!", "Time started!", "Chrono lancé!"},
    {"TxtAchtung", TxtAchtung, "ACHTUNG:", "WARNING:", "ATTENTION:"},
    {"TxtKeinRegelgerechterAbflug", TxtKeinRegelgerechterAbflug,
     "kein regelgerechter Abflug!", "no valid departure registrated!",
     "pas de départ valide enregistré!"},
    {"TxtWP1Registriert", TxtWP1Registriert,
     "Wendepunkt 1 registriert!", "Waypoint 1 registered!", "Point de virage 1 enregistré!"},
    {"TxtWP2Registriert", TxtWP2Registriert,
     "Wendepunkt 2 registriert!", "Waypoint 2 registered!", "Point de virage 2 enregistré!"},
    {"TxtAnkunftRegistriert", TxtAnkunftRegistriert,
     "ANKUNFT REGISTRIERT", "ARRIVAL NOTIFIED", "ARRIVÉE ENREGISTRÉE"},
    {"TxtZeitAngehalten", TxtZeitAngehalten, "Zeit angehalten", "Time stopped", "Chrono arrêté"},
    {"TxtStart", TxtStart, "START", "START", "DÉPART"},
    {"TxtZiel", TxtZiel, "ZIEL", "FINISH", "ARRIVÉE"},
    {"TxtWoIstFahrwerk", TxtWoIstFahrwerk,
     "He, wo ist denn Dein Fahrwerk?!", "He, what about your undercarriage?!",
     "Hé, et votre train d'atterrissage?!"},
    {"TxtSeilAusgeklinkt", TxtSeilAusgeklinkt, "Seil ausgeklinkt", "Towing released", "Câble largué"},
    {"TxtSchlepperunfall", TxtSchlepperunfall,
     "!!!!!  SCHLEPPERUNFALL !!!!!!!!!", "!!!!!  TOWPLANE CRASH !!!!!!!!!",
     "!!!!!  ACCIDENT REMORQUEUR !!!!!"},
    {"TxtSofortLanden", TxtSofortLanden,
     "!!!!  SOFORT LANDEN  !!!!", "!!!!  LAND IMMIDATELY  !!!!", "!!!!  ATTERRISSEZ VITE  !!!!"},
    {"TxtFlugbahnKorrigieren", TxtFlugbahnKorrigieren,
     "FLUGBAHN KORRIGIEREN!!", "CORRECT YOUR FLIGHTPATH!!", "CORRIGEZ VOTRE TRAJECTOIRE!!"},
    {"TxtSchleppAbgebrochen", TxtSchleppAbgebrochen,
     "SCHLEPP ABGEBROCHEN:", "TOWING ABANDONED:", "REMORQUAGE INTERROMPU:"},
    // The French text is longer than the capacity and is kept cut after "REMOQUEU".
    {"TxtPositionHinterSchlepper", TxtPositionHinterSchlepper,
     "Position hinter Schlepper falsch!", "WRONG POSITION BEHIND TOWPLANE!",
     "MAUVAISE POSITION DERRIERE LE REMOQUEUR!"},
    {"TxtTschuess", TxtTschuess,
     "Tschüss.. Guten Flug!!", "Bye bye.. Have a nice flight!!", "Au revoir.. Bon vol!!"},
    {"TxtFlugbahnFalsch", TxtFlugbahnFalsch,
     "Deine Flugbahn ist falsch..", "Your flightpath is incorrect..",
     "Votre trajectoire est incorrecte.."},
    {"TxtKonkurrent", TxtKonkurrent, "Konkurrent ", "Competitor ", "Compétiteur "},
    {"TxtHatWPNr", TxtHatWPNr, "hat WP-No. ", "at WP-No. ", "au point de virage "},
    {"TxtErreicht", TxtErreicht, "erreicht!!", "", ""},
    {"TxtAussenlandungMeldung", TxtAussenlandungMeldung,
     "ist außengelandet!!", "has surendered!!", "s'est posé dehors!!"},
    {"TxtHatZielErreicht", TxtHatZielErreicht,
     "hat das Ziel erreicht!!", "has finished!!", "a terminé!!"},
    {"TxtAbflugVon", TxtAbflugVon, "Abflug von ", "Departure of ", "Départ de "},
    {"TxtAbflugAnmeldung", TxtAbflugAnmeldung,
     "Abflug angemeldet", "Departure requested", "Départ demandé"},
    {"TxtZeitstartHinweis1", TxtZeitstartHinweis1,
     "Die Zeit läuft ab Überfliegen", "Time starts with passing", "Le chrono démarre au passage"},
    {"TxtZeitstartHinweis2", TxtZeitstartHinweis2,
     "der Startlinie", "the starting line", "de la ligne de départ"},
    {"TxtFlugzeitMin", TxtFlugzeitMin,
     "Flugzeit (min)       : ", "Flighttime (min)     : ", "Temps de vol (min)   : "},
    {"TxtKonkurrentName", TxtKonkurrentName, "Konkurrent ", "Competition ", "Competition "},
    {"TxtAussenlandungListe", TxtAussenlandungListe,
     " ist außengelandet", " landed outside", " atterri en dehors"},
    {"TxtIstAmZiel", TxtIstAmZiel, " ist im Ziel(", " has finished(", " a terminé("},
    {"TxtRestartVon", TxtRestartVon, "Neustart von ", "Restart from ", "Redémarrage de "},
    {"TxtGegenwaertigePosition", TxtGegenwaertigePosition,
     "gegenwärtige Position:", "current position:", "position actuelle:"},
    {"TxtRichtung", TxtRichtung, "Richtung    ", "Bearing     ", "Relèvement  "},
    {"TxtEntfernung", TxtEntfernung, "Entfernung  ", "Distance    ", "Distance    "},
    {"TxtWegpunkt1", TxtWegpunkt1, "Wegpunkt 1: ", "Waypoint 1: ", "Point 1   : "},
    {"TxtFlugziel", TxtFlugziel, "Ziel      : ", "Finish    : ", "Arrivée   : "},
    {"TxtWegpunkt2", TxtWegpunkt2, "Wegpunkt 2: ", "Waypoint 2: ", "Point 2   : "},
    {"TxtDurchschnitt", TxtDurchschnitt, "Schnitt:", "Average:", "Moyenne:"},
    {"TxtKeinAbflug", TxtKeinAbflug,
     " noch nicht abgeflogen!?", " not yet departed!?", " pas encore parti!?"},
    {"TxtFahrt", TxtFahrt, "Fahrt: ", "Speed: ", "Vit. : "},
    {"TxtVario", TxtVario, "Vario: ", "Vario: ", "Vario: "},
    {"TxtHoehe", TxtHoehe, "Höhe : ", "Height:", "Alt. : "},
    {"TxtKurs", TxtKurs, "Kurs : ", "Hdg  : ", "Cap  : "},
    {"TxtWPNichtImSucher", TxtWPNichtImSucher,
     "Wendepunkt nicht im Sucher!", "Waypoint not in viewfinder!", "Point pas dans le viseur!"},
    {"TxtWP2ZuEntfernt", TxtWP2ZuEntfernt,
     "Wendepunkt 2 zu weit entfernt!", "Waypoint 2 too far away!", "Point de virage 2 trop loin!"},
    {"TxtFalscherFotosektor", TxtFalscherFotosektor,
     "Falscher Fotosektor!", "Wrong Photo-sector!", "Mauvais secteur photo!"},
    {"TxtWP1SchonRegistriert", TxtWP1SchonRegistriert,
     "WP1 ist schon registriert!", "WP1 is already registrated!", "WP1 déjà enregistré!"},
    {"TxtWertungspunkte", TxtWertungspunkte, "Wertungspunkte", "Points          ", "Points"},
    {"TxtFreierFlug", TxtFreierFlug, "freier Flug  ", "free flight  ", "Vol libre    "},
    {"TxtZielflug", TxtZielflug, "Zielflug     ", "Target       ", "cible        "},
    {"TxtZielRueckkehr", TxtZielRueckkehr, "Ziel/Rueckkehr", "Out/In       ", "entré/sortie"},
    {"TxtDreieck", TxtDreieck, "Dreieck      ", "Triangle     ", "Triangle     "},
    {"TxtOrientierung", TxtOrientierung, "Orientierung ", "Orientation  ", "Orientation  "},
    {"TxtWP2SchonRegistriert", TxtWP2SchonRegistriert,
     "WP2 ist schon registriert!", "WP2 is already registrated!", "WP2 déjà enregistré!"},
    {"TxtNochUnterwegs", TxtNochUnterwegs, "noch unterwegs", "still on course", "bon cap"},
    {"TxtWP1ZuEntfernt", TxtWP1ZuEntfernt,
     "Wendepunkt 1 zu weit entfernt!", "Waypoint 1 too far away!", "Point de virage 1 trop loin!"},
    {"TxtStatus", TxtStatus, "Status:", "Status:", "Statut:"},
    {"TxtAktuelleReichweite", TxtAktuelleReichweite,
     "aktuelle Reichweite", "current range", "portée actuelle"},
    {"TxtOhneThermik", TxtOhneThermik, "- ohne Thermik", "- no thermals", "- sans thermiques"},
    {"TxtWindBeruecksichtigt", TxtWindBeruecksichtigt,
     "- Wind berücksichtigt", "- wind corrected", "- vent corrigé"},
    {"TxtAbfluganmeldungGeloescht", TxtAbfluganmeldungGeloescht,
     "Abfluganmeldung gelöscht!!", "Departure request deleted!!", "Demande de départ annulée!!"},
    {"TxtLandeplaetzeAn", TxtLandeplaetzeAn,
     "mögliche Landeplätze zeigen", "show possible landing areas", "montrer les champs posables"},
    {"TxtLandeplaetzeAus", TxtLandeplaetzeAus,
     "mögliche Landeplätze ausblenden", "hide possible landing areas",
     "cacher les champs posables"},
    {"TxtLandebereichAn", TxtLandebereichAn,
     "gültigen Platzbereich zeigen", "show valid airfield area", "montrer la zone du terrain"},
    {"TxtLandebereichAus", TxtLandebereichAus,
     "gültigen Platzbereich ausblenden", "hide valid airfield area", "cacher la zone du terrain"},
    {"TxtWP1OK", TxtWP1OK, "WP1 o.k.", "WP1 o.k.", "WP1 o.k."},
    {"TxtWP2OK", TxtWP2OK, "WP2 o.k.", "WP2 o.k.", "WP2 o.k."},
    {"TxtImZiel", TxtImZiel, "im Ziel", "did finish", "Terminé"},
    {"TxtKursGrad", TxtKursGrad, "Kurs [°]:", "Hdg [°]:", "Cap [°]:"},
    {"TxtWirdGeladen", TxtWirdGeladen, "KSX wird geladen..", "loading KSX...", "Chargement de KSX.."},
    {"TxtSeilriss", TxtSeilriss, "Seilriss!!!", "Rope break!!!", "Rupture du câble!!!"},
    {"TxtMaxAbflughoehe", TxtMaxAbflughoehe,
     "Abflughöhe:", "departure height:", "hauteur de départ:"},
    {"TxtKursKorrektur", TxtKursKorrektur, "Kurskorr.   ", "Heading corr", "Corr. cap   "},
    {"TxtHueG", TxtHueG, "H.ü.G.:", "H.a.g.:", "H.sol :"},
    {"TxtLuftdruck", TxtLuftdruck,
     "Luftdruck           : ", "Barometric pressure : ", "Pression            : "},
    {"TxtDHoehe", TxtDHoehe, "dHöhe       ", "dHeight     ", "dHauteur    "},
    {"TxtKursZeile", TxtKursZeile, "Kurs        ", "Heading     ", "Cap         "},
    {"TxtFahrtZeile", TxtFahrtZeile, "Fahrt       ", "Speed       ", "Vitesse     "},
    {"TxtSinkenZeile", TxtSinkenZeile, "Sinken      ", "Sink        ", "Chute       "},
    {"TxtZielAusserReichweite", TxtZielAusserReichweite,
     "ZIEL AUSSER REICHWEITE!!", "TARGET NOT IN RANGE!!", "CIBLE HORS DE PORTÉE!!"},
    {"TxtUeberGleitpfad", TxtUeberGleitpfad,
     "Höhe reicht bei jeder Fahrt", "height to spare at any speed", "hauteur suffit à toute vitesse"},
    {"TxtKlappeZeile", TxtKlappeZeile, "Klappe      ", "flap pos    ", "volets      "},
    {"TxtSteigenZeile", TxtSteigenZeile, "Steigen     ", "climbrate   ", "montée      "},
    {"TxtAnflugMit", TxtAnflugMit, "Anflug mit  ", "approach    ", "approche    "},
    {"TxtReferenzpunkt", TxtReferenzpunkt, "Referenzpunkt", "reference point", "point de référence"},
    {"TxtKraftEffekteAn", TxtKraftEffekteAn,
     "Force-Feedback Effekts AN!", "Force feedback effects ON!", "Force feedback MARCHE!"},
    {"TxtKraftEffekteAus", TxtKraftEffekteAus,
     "Force-Feedback Effekts AUS", "Force feedback effects OFF", "Force feedback ARRET"},
    {"TxtAusserhalbStartlinie", TxtAusserhalbStartlinie,
     "außerhalb der Startlinie!!", "outside starting line!!", "hors de la ligne de départ!!"},
    {"TxtAnkunftUngueltig", TxtAnkunftUngueltig,
     "ANKUNFT UNGÜLTIG", "ARRIVAL NOT VALID", "ARRIVÉE NON VALIDE"},
    {"TxtAusserhalbZiellinie", TxtAusserhalbZiellinie,
     "außerhalb der Zielzone", "outside arrival zone", "hors de la zone d'arrivée"},
    {"TxtSichtanpassungEin", TxtSichtanpassungEin,
     "automatische Sichtanpassung AN", "automatic view reduction ON", "réduction auto de vue MARCHE"},
    {"TxtSichtanpassungAus", TxtSichtanpassungAus,
     "automatische Sichtanpassung AUS", "automatic view reduction OFF",
     "réduction auto de vue ARRET"},
    {"TxtSmartviewEin", TxtSmartviewEin, "Smartview AN", "smartview ON", "smartview MARCHE"},
    {"TxtSmartviewAus", TxtSmartviewAus, "Smartview AUS", "smartview OFF", "smartview ARRET"},
    {"TxtObjekteReduziert", TxtObjekteReduziert,
     "entfernte Objekte reduziert", "distant objects reduced", "objets lointains réduits"},
    {"TxtObjekteNormal", TxtObjekteNormal,
     "entfernte Objekte normal", "distant objects normal", "objets lointains normaux"},
    {"TxtOrtschaftenReduziert", TxtOrtschaftenReduziert,
     "weniger Ortschaften ", "reduced village occurance ", "moins de villages "},
    {"TxtOrtschaftenAlle", TxtOrtschaftenAlle,
     "alle Ortschaften", "all villages shown", "tous les villages"},
    {"TxtLatitude", TxtLatitude, "Breite      ", "Latitude    ", "Latitude    "},
    {"TxtLongitude", TxtLongitude, "Länge       ", "Longitude   ", "Longitude   "},
    {"TxtDeltakurs", TxtDeltakurs, "Delta Kurs  ", "rel bearing ", "cap relatif "},
    {"TxtZuSchnellMotorstart", TxtZuSchnellMotorstart,
     "ZU SCHNELL für Motorstart", "TOO FAST for engine start", "TROP VITE pour le moteur"},
    // The winch cable's releases: by the pilot, and by the winch at the top of the launch.
    {"TxtWindenseilAusgeklinkt", TxtWindenseilAusgeklinkt, "Seil ausgeklinkt", "Cable released", "Câble largué"},
    {"TxtWindeKlinktAus", TxtWindeKlinktAus,
     "Seil von der Winde ausgeklinkt", "Cable released by the winch", "Câble largué par le treuil"},

    {"TxtFramerate", TxtFramerate, "Bildrate[1/s]: ", "Frame-Rate[1/s]: ", "Images[1/s]: "},
    {"TxtPause", TxtPause,
     "Pause!   Weiter durch > p <", "Paused! Press > p < to continue",
     "Pause ! Appuyez sur > p < pour continuer"},
    {"TxtZeitrafferEin", TxtZeitrafferEin,
     "Zeitraffer * 4!!", "Time accelerated * 4!!", "Temps accéléré * 4!!"},
    {"TxtBeendenFrage", TxtBeendenFrage,
     "Wollen Sie dieses schöne Programm wirklich verlassen???",
     "Will you definitely exit this nice programme???",
     "Vous voulez vraiment quitter ce programme???"},
    {"TxtBeendenJa", TxtBeendenJa, "Ja leider...:   ENTER", "Sure...:  ENTER", "Oui...  :    ENTER"},
    {"TxtBeendenNein", TxtBeendenNein, "Nein !!!", "NO !!!", "NON !!!"},
    {"TxtBeendenOhNein", TxtBeendenOhNein,
     "Oh no  :  n / ESC", "Oh no  :  n / ESC", "Oh non  :  n / ESC"},
    {"TxtPositionEingefroren", TxtPositionEingefroren,
     "Position eingefroren!", "Position frozen!", "Position eingefroren!"},
    {"TxtSchraeglageZuGross", TxtSchraeglageZuGross,
     "*** SCHRÄGLAGE ZU GROSS ***", "*** BANK ANGLE TOO LARGE ***",
     "*** INCLINAISON TROP FORTE ***"},
    {"TxtSinkrateZuGross", TxtSinkrateZuGross,
     "*** SINKRATE ZU GROSS ***", "*** UNACEPTABLE SINKRATE ***",
     "*** TAUX DE CHUTE TROP FORT ***"},
    {"TxtUeberPlatzgrenze", TxtUeberPlatzgrenze,
     "*** PLATZGRENZE ÜBERSCHRITTEN ***", "*** OVERSHOT VALID FIELD BOUNDARIES ***",
     "*** LIMITES DU TERRAIN DÉPASSÉES ***"},
    {"TxtAutopilotEin", TxtAutopilotEin,
     "*** Autopilot aktiv ***", "*** Autopilot active ***", "*** Pilote automatique actif ***"},
    {"TxtBeendenDurchEsc", TxtBeendenDurchEsc,
     "Programm beenden mit  >ESC<", "Exit program by pressing  >ESC<",
     "Quitter le programme avec  >ESC<"},
    {"TxtBodenkontaktFluegel", TxtBodenkontaktFluegel,
     "*** BODENBERÜHRUNG DES FLÜGELS ***", "*** GROUND CONTACT OF WING ***",
     "*** CONTACT DE L'AILE AU SOL ***"},
    {"TxtFlugzeugGeschreddert", TxtFlugzeugGeschreddert,
     "*** FLUGZEUG BESCHÄDIGT ***", "*** GLIDER DAMAGED ***", "*** PLANEUR ENDOMMAGÉ ***"},
    {"TxtStartDurchLeertaste", TxtStartDurchLeertaste,
     "*** Programmstart mit > LEERTASTE < ***", "*** Start programme by pressing > SPACE < ***",
     "*** Démarrez le programme avec > ESPACE < ***"},
    {"TxtLadeLandschaft", TxtLadeLandschaft,
     "*** lade Landschaftsdaten... ***", "*** loading landscape... ***",
     "*** chargement du terrain... ***"},
    {"TxtBremsklappenDraussen", TxtBremsklappenDraussen,
     "ACHTUNG: BREMSKLAPPEN SIND DRAUSSEN!!!", "CAUTION: SPOILERS ARE DEPLOYED!!!",
     "ATTENTION: AÉROFREINS SORTIS!!!"},
};

// Rows for the recording notices. Both routines walk this table right after kMeldungstexte, with
// the same rules for conversion and capacity.
const Sprachtext kVideotexte[] = {
    {"TxtVideoaufnahmeBeendet", TxtVideoaufnahmeBeendet,
     "*** Videoaufnahme beendet ***", "*** Video recording finished ***",
     "*** Enregistrement vidéo terminé ***"},
    {"TxtVideogroesseErreicht", TxtVideogroesseErreicht,
     "(maximale Videogröße erreicht)", "(maximum video size reached)",
     "(taille maximale de la vidéo atteinte)"},
    {"TxtVideoOhneBild", TxtVideoOhneBild, "Video: kein Bild aufgenommen", "Video: no frame recorded",
     "Vidéo : aucune image enregistrée"},
};

// A table with a single row for the prompt shown while the start waits for level wings. Both
// routines walk it last.
const Sprachtext kStarttexte[] = {
    {"TxtStartFolgt", TxtStartFolgt,
     "*** Start folgt bei waagerechten Flügeln ***", "*** Starting once the wings are level ***",
     "*** Départ dès que les ailes sont à plat ***"},
};

// Index 1..10 of Einheitentexte: metric label, US label.
struct Einheitentext {
  // The label chosen when Einheitenflag is 0.
  const char* metric;
  // The label chosen for any non-zero Einheitenflag.
  const char* us;
};
// Row 0 is an empty placeholder that keeps these indices matched to Einheitentexte. Both loops
// start at 1, so it is never read. For example, Einheitenflag 1 stores "nm" in Einheitentexte[2]
// and "Torr" in Einheitentexte[10]. The degree sign is the same in both columns and is converted
// like every other label.
const Einheitentext kEinheitentexte[11] = {
    {"", ""},
    {"sek", "sec"},         {"km", "nm"},          {"km/h", "kts"},  {"H[m]", "H[ft]"},
    {"v[km/h]", "v[kts]"},  {"w[m/s]", "w[ft/s]"}, {"m", "ft"},      {"°", "°"},
    {"m/s", "ft/s"},        {"hPa", "Torr"},
};

}  // namespace

// The span covers the whole array, and its length comes from the array's type. A row added to
// kMeldungstexte is therefore walked by SetzeSprachtexte and SetzeTexteZurueck with no other
// change.
std::span<const Sprachtext> Meldungstexte() { return kMeldungstexte; }
// The same for the recording notices: all three rows of kVideotexte, in their written order.
std::span<const Sprachtext> Videotexte() { return kVideotexte; }
// The same for the start prompt: one row, the span's length taken from kStarttexte.
std::span<const Sprachtext> Starttexte() { return kStarttexte; }

// Converts first, then stores the one resulting byte string in whichever type of variable the row
// points at. The stored text is cut at that variable's capacity, as the French row of
// TxtPositionHinterSchlepper shows.
void Sprachtext::assign(std::string_view utf8) const {
  // The conversion is done once, outside the visit, so either alternative of the variant receives
  // the same bytes. SetzeSprachtexte calls this only for Sprache 1 to 3, where text() returns one
  // of the row's strings rather than nullptr.
  const std::string bytes = kx::files::utf8ToCp1252(utf8);
  // The generic lambda is instantiated for both ShortText* and LongText*. std::visit runs the one
  // that matches the pointer the row's constructor stored, so each row writes only its own
  // variable.
  std::visit([&](auto* text) { *text = bytes; }, variable);
}

// Chooses the row's column by language number and is the source SetzeSprachtexte hands to assign.
const char* Sprachtext::text(int32_t sprache) const {
  switch (sprache) {
    case 1: return german;
    case 2: return english;
    case 3: return french;
    // nullptr marks a language number outside 1 to 3. SetzeSprachtexte checks that range before it
    // calls, so this value never reaches assign from there.
    default: return nullptr;
  }
}

// Reads the globals Sprache and Einheitenflag at the time of the call, so it must run after they
// are set. Calling it again after a change overwrites every text. For example, switching Sprache
// from 1 to 2 turns TxtTrudeln from "TRUDELN!!" into "SPINNING!!", and switching Einheitenflag
// alone changes only the labels.
void SetzeSprachtexte() {
  // Any other language assigns nothing: the texts keep what they held.
  if (Sprache >= 1 && Sprache <= 3) {
    // The initializer list fixes the order: message texts first, then recording notices, then the
    // start prompt. Each row is visited once per call.
    for (const std::span<const Sprachtext> table : {Meldungstexte(), Videotexte(), Starttexte()}) {
      // For example, with Sprache 3 the TxtUeberzogen row yields "DÉCROCHAGE!!", which assign
      // converts to code page 1252 before storing it in TxtUeberzogen.
      for (const Sprachtext& row : table) row.assign(row.text(Sprache));
    }
  }
  // The unit labels are set whatever Sprache holds. An unknown language therefore keeps its old
  // message texts but still gets the labels for the current Einheitenflag.
  for (int i = 1; i <= 10; ++i) {
    // Only 0 selects the metric column; any other value selects US. For example, index 3 becomes
    // "km/h" with Einheitenflag 0 and "kts" with 1 or 2.
    const char* label = Einheitenflag == 0 ? kEinheitentexte[i].metric : kEinheitentexte[i].us;
    // Converted like the message texts, so labels and messages are in one encoding when a reader
    // joins them on the display.
    Einheitentexte[i] = kx::files::utf8ToCp1252(label);
  }
}

// Walks the same three tables as SetzeSprachtexte and returns every text to the empty state it had
// at program start. A later SetzeSprachtexte fills them all again.
void SetzeTexteZurueck() {
  for (const std::span<const Sprachtext> table : {Meldungstexte(), Videotexte(), Starttexte()}) {
    // The same kind of generic visit as in assign, here emptying the variable whatever its type,
    // without touching the row's language columns.
    for (const Sprachtext& row : table) std::visit([](auto* text) { text->clear(); }, row.variable);
  }
  // Clears all eleven labels, including index 0, which SetzeSprachtexte never writes.
  for (ShortText& label : Einheitentexte) label.clear();
}
