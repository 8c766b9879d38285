/*
 * Builds the demo launcher's files below `root`: EXE/MENU.INI, then under Daten/Menu the scenario
 * list Szenarios2.ini, two generated BMP pictures, short help texts and a keyboard help per
 * language, and finally Daten/readme_patch414.txt. Text goes through writeText (UTF-8 to code page
 * 1252, CR LF) and pictures through writeBmp, and both hand one whole byte string to
 * files::writeFileAtomic. writeDemoLauncher writes the files in a fixed order and returns false
 * with `error` filled at the first failed write, so files written before it stay on disk and later
 * ones are not written. The three-entry text arrays of Scenario, KeyHelp and kLaunchHelp share one
 * language index: 0 German, 1 English, 2 French.
 */
#include "DemoLauncher.h"

#include <cstdint>
#include <vector>

#include "AtomicWrite.h"
#include "Buffer.h"
#include "Codepage.h"
#include "Pictures.h"

namespace kx::demo {
namespace fs = std::filesystem;

namespace {

// UTF-8 lines to a code page 1252 file with CR LF.
bool writeText(const fs::path& path, const std::vector<std::string>& lines, std::string& error) {
  // Every entry of `lines` ends with CR LF, the last one included. Any '\n' left inside an entry
  // after conversion also becomes CR LF, so one multi-line string, such as the keyboard help,
  // turns into many file lines.
  std::string bytes;
  for (const auto& l : lines) {
    // Bytes are appended one by one, so a lone '\n' always becomes the two bytes "\r\n" and every
    // other byte is copied unchanged.
    for (char c : files::utf8ToCp1252(l)) bytes += c == '\n' ? std::string("\r\n") : std::string(1, c);
    bytes += "\r\n";
  }
  // The file is written in a single call with the whole buffer; on failure the message lands in
  // `error` and false is returned.
  return files::writeFileAtomic(path, bytes, &error);
}

// A 24-bit BMP; `pixel(x, y)` gives 0x00RRGGBB, y = 0 at the top.
template <class F>
bool writeBmp(const fs::path& path, int w, int h, F pixel, std::string& error) {
  // Pixel (x, y) of the callback goes to row y, column x of the buffer. The mask clears the top
  // byte, so a callback may return any 32-bit value and only its low 24 bits (RR GG BB) are kept.
  kx::kit::Buffer bild(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) bild.row(y)[x] = pixel(x, y) & 0xFFFFFF;
  return files::writeFileAtomic(path, kx::kit::encodeBmp(bild), &error);
}

// One entry of Szenarios2.ini: the scenario's title in the three languages, then four numbers that
// writeDemoLauncher places into a block of seven values. startGleichZiel is 1 only in the
// out-and-return and triangle rows.
struct Scenario {
  const char* name[3];
  int aufgabenart, startpunktart, zielpunktart, startGleichZiel;
};

// In the simulator's order of start scenarios 1 .. 11.
const Scenario kScenarios[] = {
    {{"Zielflug, Bodenstart", "Goal flight, ground start", "Vol au but, départ au sol"}, 1, 3, 3, 0},
    {{"Zielflug, Luftstart", "Goal flight, air start", "Vol au but, départ en vol"}, 1, 3, 3, 0},
    {{"Ziel/Rückkehr, Bodenstart", "Out and return, ground start", "Aller-retour, départ au sol"}, 2, 3, 0, 1},
    {{"Ziel/Rückkehr, Luftstart", "Out and return, air start", "Aller-retour, départ en vol"}, 2, 3, 0, 1},
    {{"Dreieck, Bodenstart", "Triangle, ground start", "Triangle, départ au sol"}, 3, 3, 0, 1},
    {{"Dreieck, Luftstart", "Triangle, air start", "Triangle, départ en vol"}, 3, 3, 0, 1},
    {{"Orientierungsflug", "Orientation flight", "Vol d'orientation"}, 1, 0, 3, 0},
    {{"Freier Flug, Luftstart", "Free flight, air start", "Vol libre, départ en vol"}, 0, 0, 0, 0},
    {{"Freier Flug, Bodenstart", "Free flight, ground start", "Vol libre, départ au sol"}, 0, 3, 0, 0},
    {{"Platzrunde, Gegenanflug", "Circuit, downwind leg", "Tour de piste, vent arrière"}, 0, 3, 0, 0},
    {{"Endanflug", "Final approach", "Approche finale"}, 0, 3, 0, 0},
};

// The simulator's keys (as the README lists them), for the launcher's keyboard help.
struct KeyHelp {
  // Indexed by the same language number as `text`; keyboardHelp prints this on its own line.
  const char* keys[3];  // German, English (the README's), French key names
  const char* text[3];  // German, English, French
};
// Entries are printed in this order, one key block after another, in each KEYBOARD_*.TXT file.
const KeyHelp kKeyHelp[] = {
    {{"Leertaste", "Space", "Espace"},
     {"Start des Flugs (Flügel waagerecht; gedrückt, während sie noch aufgerichtet werden, sagt die Anzeige, dass der "
      "Start folgt, er kommt, sobald sie waagerecht sind, und E, D, U und H, inzwischen gedrückt, wirken dann, in "
      "dieser Reihenfolge). Im Flug, mit \"vereinfachter Flug\" (Realismus-Seite des Menüs): "
      "zurück in den getrimmten Geradeausflug, solange gehalten; ohne (so in der Demo): richtet die Flügel nur unter "
      "2 Grad Querlage auf, also eine Kurve erst mit dem Knüppel ausleiten",
      "start the flight (wings level; pressed while they are still being levelled, the prompt says the start is "
      "coming, it comes once they are level, and E, D, U and H pressed meanwhile act then, in order). In flight, with \"easy flight\" (the launcher's realism page): back into "
      "trimmed straight flight while held; without it (the demo's default): it levels the wings only below 2 degrees "
      "of bank, so roll out of a turn with the stick first",
      "départ (ailes à plat ; appuyée pendant qu'elles sont encore remises à plat, l'affichage annonce le départ, "
      "il vient dès qu'elles sont à plat, et E, D, U et H appuyées entre-temps agissent alors, dans l'ordre). En vol, avec \"Vol facile\" (page réalisme du menu) : retour au vol rectiligne "
      "compensé tant qu'elle est tenue ; sans (par défaut dans la démo) : remet les ailes à plat seulement à moins "
      "de 2 degrés d'inclinaison, donc sortir d'abord du virage au manche"}},
    {{"Ziffernblock 4 / 6, 2 / 8", "keypad 4 / 6, 2 / 8", "pavé 4 / 6, 2 / 8"}, {"rollen links / rechts, ziehen / drücken", "roll left / right, pull / push", "roulis gauche / droite, tirer / pousser"}},
    {{"Komma / Punkt", "comma / full stop", "virgule / point"}, {"Seitenruder links / rechts", "rudder left / right", "direction gauche / droite"}},
    {{"Ziffernblock 7 / 1", "keypad 7 / 1", "pavé 7 / 1"}, {"Trimmung kopflastig / schwanzlastig", "trim nose down / nose up", "compensateur piqueur / cabreur"}},
    {{"Ziffernblock . / 0", "keypad . / 0", "pavé . / 0"}, {"Bremsklappen aus / ein", "airbrakes out / in", "aérofreins sortis / rentrés"}},
    {{"Ziffernblock 3 / 9", "keypad 3 / 9", "pavé 3 / 9"}, {"Wölbklappen eine Stufe hoch / runter", "flaps up / down a step", "volets un cran vers le haut / le bas"}},
    {{"U, W, E", "U, W, E", "U, W, E"}, {"Fahrwerk, Wasserballast ablassen (gehalten), Motor an / aus", "undercarriage, dump water ballast (held), engine on / off", "train, vidange du water-ballast (maintenue), moteur marche / arrêt"}},
    {{"Umschalt+1 .. Umschalt+9, Umschalt+0", "Shift+1 .. Shift+9, Shift+0", "Maj+1 .. Maj+9, Maj+0"}, {"Motorleistung 10 .. 90 %, 100 % (Motor läuft)", "engine power 10 .. 90 %, 100 % (engine running)", "puissance du moteur 10 .. 90 %, 100 % (moteur en marche)"}},
    {{"Rücktaste", "Backspace", "Retour arrière"}, {"Seil ausklinken (Schlepp oder Winde)", "release the tow rope or winch cable", "larguer le câble (remorquage ou treuil)"}},
    {{"D, Strg+D", "D, Ctrl+D", "D, Ctrl+D"}, {"Abfluganmeldung eines Aufgabenflugs (vor der Startlinie, unter der Abflughöhe); Strg+D nimmt sie zurück", "departure request of a task flight (before the start line, under the start-height limit); Ctrl+D withdraws it", "annonce du départ d'une épreuve (avant la ligne de départ, sous la hauteur de départ) ; Ctrl+D l'annule"}},
    {{"A, R, T", "A, R, T", "A, R, T"}, {"Autopilot, Koordination, Zeitraffer", "autopilot, auto-coordination, time lapse", "pilote automatique, coordination, accéléré"}},
    {{"Ziffernblock *", "keypad *", "pavé *"}, {"Variometer: Gesamtenergie oder Sollfahrt", "variometer: total energy or speed to fly", "variomètre : énergie totale ou vitesse à tenir"}},
    {{"Ziffernblock + / -", "keypad + / -", "pavé + / -"}, {"MacCready hoch / runter (Sollfahrt); mit Alt die Lautstärke, mit Strg die Lautstärke des Variotons", "MacCready up / down (speed-to-fly mode); with Alt the volume, with Ctrl the vario tone volume", "MacCready plus / moins; avec Alt le volume, avec Ctrl le volume du vario"}},
    {{"Q, dann Ziffernblock + / -", "Q, then keypad + / -", "Q, puis pavé + / -"}, {"Höhenmesser einstellen (Q beendet)", "set the altimeter (Q again to finish)", "régler l'altimètre (Q pour finir)"}},
    {{"Strg+V, V, S", "Ctrl+V, V, S", "Ctrl+V, V, S"}, {"reines Steigen am Variometer; Varioton an / aus; Tonpause", "plain climb on the variometer; vario tone on / off; sound pause", "montée pure au variomètre; son du vario; pause du son"}},
    {{"G, dann 0 .. 9", "G, then 0 .. 9", "G, puis 0 .. 9"}, {"Navigationsseite und ihre Betriebsart", "navigation page and its mode", "page de navigation et son mode"}},
    {{"H, Strg+H", "H, Ctrl+H", "H, Ctrl+H"}, {"Thermikhilfe, Höhe über Grund", "thermal aid, height above ground", "aide aux thermiques, hauteur sol"}},
    {{"B", "B", "B"}, {"Luftdruck am Flugplatz", "air pressure at the airfield", "pression à l'aérodrome"}},
    {{"F, J, P", "F, J, P", "F, J, P"}, {"Bildschirmfoto, Videoaufnahme, Diaschau der Fotos", "screenshot, video recording, slide show of the photos", "capture d'écran, vidéo, diaporama des photos"}},
    {{"Umschalt+D / E / F", "Shift+D / E / F", "Maj+D / E / F"}, {"Deutsch / Englisch / Französisch", "German / English / French", "allemand / anglais / français"}},
    {{"C, Alt+C, Strg+C, Strg+A", "C, Alt+C, Ctrl+C, Ctrl+A", "C, Alt+C, Ctrl+C, Ctrl+A"}, {"Datenfeld im Cockpit, Instrumentenbrett an / aus, Cockpitbewegung, Leitpfeile", "data box in the cockpit, panel on / off, cockpit movement, guide arrows", "données dans le cockpit, tableau de bord, mouvement du cockpit, flèches de guidage"}},
    {{"I, Alt+I, Strg+T, L, Strg+L", "I, Alt+I, Ctrl+T, L, Ctrl+L", "I, Alt+I, Ctrl+T, L, Ctrl+L"}, {"Namen, Bildrate, Uhr (simuliert oder echt), Spur, Logo", "names, frame rate, clock (simulated or real time), trail, logo", "noms, images par seconde, horloge (simulée ou réelle), trace, logo"}},
    {{"Strg+F12, Strg+F11, Strg+F8, Alt+F8, Minus", "Ctrl+F12, Ctrl+F11, Ctrl+F8, Alt+F8, minus", "Ctrl+F12, Ctrl+F11, Ctrl+F8, Alt+F8, moins"}, {"hochaufgelöste Texturen, Texturfilter, Sichtweite mit der Höhe, weniger ferne Objekte, Dörfer", "high-resolution textures, texture filtering, sight range with height, fewer distant objects, villages", "textures haute résolution, filtrage, visibilité avec l'altitude, moins d'objets lointains, villages"}},
    {{"F1, Strg+F1", "F1, Ctrl+F1", "F1, Ctrl+F1"}, {"Cockpitsicht (Strg: Blick nach oben)", "cockpit view (Ctrl: looking up)", "vue cockpit (Ctrl : vers le haut)"}},
    {{"F2 / F3, Strg+F2 / Strg+F3", "F2 / F3, Ctrl+F2 / Ctrl+F3", "F2 / F3, Ctrl+F2 / Ctrl+F3"}, {"Blick oder Kreisen links / rechts, hoch / runter", "look or orbit left / right, up / down", "regarder ou tourner gauche / droite, haut / bas"}},
    {{"F4, F6, F7, F8", "F4, F6, F7, F8", "F4, F6, F7, F8"}, {"Kreis-, Verfolger-, Vorbeiflug- und Straßenrandkamera", "orbit, chase, fly-by and roadside cameras", "caméras orbite, poursuite, passage et bord de route"}},
    {{"F11 / F12", "F11 / F12", "F11 / F12"}, {"Kamera näher / weiter; mit Alt Zoom im Cockpit", "camera closer / farther; with Alt zoom in / out in the cockpit", "caméra plus près / plus loin; avec Alt zoom dans le cockpit"}},
    {{"Strg+S, Ziffernblock + / -", "Ctrl+S, keypad + / -", "Ctrl+S, pavé + / -"}, {"freie Kamera (die Maus blickt, Ziffernblock + / - auf / ab)", "free camera (the mouse looks, keypad + / - move it up / down)", "caméra libre (la souris regarde, pavé + / - monter / descendre)"}},
    {{"Strg+I, Umschalt+I", "Ctrl+I, Shift+I", "Ctrl+I, Maj+I"}, {"Mausblick ohne Taste, Kopf zurück in die Mitte", "mouse look without a button, head back to neutral", "vue souris sans bouton, tête au neutre"}},
    {{"F9, F10", "F9, F10", "F9, F10"},
     {"nächsten Konkurrenten (F9) oder nächstes Flugzeug des übrigen Luftverkehrs (F10) wählen, mit Strg den "
      "vorigen; sein Name steht in einem Kasten in der Bildmitte (nur mit einem Fenster)",
      "choose the next competitor (F9) or the next aircraft of the other air traffic (F10), with Ctrl the one "
      "before; its name shows in a box at the centre of the view (one window only)",
      "choisir le concurrent suivant (F9) ou l'appareil suivant du reste du trafic aérien (F10), avec Ctrl le "
      "précédent ; son nom s'affiche dans un cadre au centre de la vue (une seule fenêtre)"}},
    {{"Eingabetaste", "Enter", "Entrée"},
     {"nach F9 oder F10: das gewählte Flugzeug mit der Kreiskamera aus 40 m zeigen; sonst bei Fotoaufgaben: Sucher "
      "im Seitenfenster, die Eingabetaste noch einmal macht das Wendepunktfoto",
      "after F9 or F10: view the chosen aircraft with the orbit camera from 40 m; otherwise, in photo tasks: open the "
      "side-window viewfinder, Enter again takes the turn-point photo",
      "après F9 ou F10 : montrer l'appareil choisi avec la caméra orbite à 40 m ; sinon, épreuves photo : viseur de "
      "la fenêtre latérale, Entrée encore prend la photo du point de virage"}},
    {{"K", "K", "K"},
     {"Kartenseite, K wieder zur 3D-Sicht. Mit \"vereinfachte Navigation\" (Realismus-Seite des Menüs) folgt die "
      "Aufgabenkarte dem Flugzeug, gezeigt durch seinen Kurspfeil, und die rechte oder mittlere Taste holt das "
      "Flugzeug unter den Mauszeiger. Ohne sie (so in der Demo) öffnet die Karte auf dem Zielflugplatz (dem "
      "Heimatflugplatz im freien Flug) und zeigt kein Flugzeug: den geflogenen Weg (M, ein Punkt alle 2 s) und die "
      "Flugplätze (O) einschalten, um zu sehen, wo man ist; die rechte oder mittlere Taste holt den angeklickten Punkt "
      "unter den Mauszeiger. Beide zeigen die Windrose, die Konkurrenten und Position, Entfernung und Richtung des "
      "Mauszeigers vom angeklickten Punkt (die Maus am Bildrand verschiebt die Karte; ein Linksklick setzt den Punkt, "
      "auf den der Endanflug der Navigationsseite, Betriebsarten 7 und 9, zielt)",
      "moving-map page, K again returns to the 3D view. With \"easy navigation\" (the launcher's realism page) the "
      "task map follows the glider, shown by its heading arrow, and the right or middle button brings the glider back "
      "under the cursor. Without it (the demo's default) the map opens on the goal airfield (the home airfield in a "
      "free flight) and shows no glider: switch on the flown track (M, a dot every 2 s) and the airfields (O) to see "
      "where you are, and the right or middle button brings the clicked point under the cursor. Both show the wind "
      "rose, the competitors and a read-out of the cursor's position, distance and bearing from the clicked point "
      "(the mouse at a screen edge scrolls the map; a left click marks the point the navigation page's final glide, "
      "modes 7 and 9, aims at)",
      "page carte, K revient à la vue 3D. Avec \"Navigation facile\" (page réalisme du menu) la carte de l'épreuve "
      "suit le planeur, montré par sa flèche de cap, et le bouton droit ou du milieu ramène le planeur sous le "
      "curseur. Sans elle (par défaut dans la démo) la carte s'ouvre sur l'aérodrome du but (l'aérodrome de départ "
      "en vol libre) et ne montre pas le planeur : afficher le trajet parcouru (M, un point toutes les 2 s) et les "
      "aérodromes (O) pour voir où l'on est ; le bouton droit ou du milieu ramène le point cliqué sous le curseur. "
      "Les deux montrent la rose des vents, les concurrents et la position, la distance et le relèvement du curseur "
      "depuis le point cliqué (la souris au bord de l'écran fait défiler la carte ; un clic gauche marque le point "
      "visé par le plané final de la page de navigation, modes 7 et 9)"}},
    {{"O, M", "O, M", "O, M"}, {"Flugplätze, geflogener Weg auf der Kartenseite", "airfields, flown track on the moving-map page", "aérodromes, trajet parcouru sur la page carte"}},
    {{"Y", "Y", "Y"}, {"kluge Sicht", "smart view", "vue intelligente"}},
    {{"Strg+J", "Ctrl+J", "Ctrl+J"}, {"Force Feedback aus / an (nur Force-Feedback-Joystick)", "force feedback off / on (force-feedback joystick only)", "retour de force arrêt / marche (joystick à retour de force seulement)"}},
    {{"Esc", "Esc", "Échap"}, {"Pause: Esc oder N weiter, Eingabetaste oder 1 .. 4 beendet den Flug", "pause: Esc or N to go on, Enter or 1 .. 4 to end the run", "pause : Échap ou N pour continuer, Entrée ou 1 .. 4 pour finir"}},
};

// How a winch launch and a self-launch are flown, as the README tells it.
const char* const kLaunchHelp[3] = {
    "Windenstart\n"
    "    1. Vor dem Start voll schwanzlastig trimmen: Ziffernblock 1 halten, bis die Trimmung steht.\n"
    "    2. Leertaste: die Winde zieht das Flugzeug über die Wiese, es hebt bei etwa 100 km/h von selbst ab.\n"
    "    3. Eine Sekunde nach dem Abheben mit kurzem Ziehen (Ziffernblock 2) die Nase 30 bis 40 Grad\n"
    "       hochnehmen und den Steigflug so halten; dicht am Boden nicht kräftig ziehen.\n"
    "    4. Oben klinkt die Winde das Seil aus (\"Seil von der Winde ausgeklinkt\"), in etwa 200 bis 240 m;\n"
    "       früher mit der Rücktaste. Dann die Nase senken (Ziffernblock 8) und für den Gleitflug trimmen:\n"
    "       Ziffernblock 7 etwa eine Sekunde halten, das trimmt von voll schwanzlastig auf etwa 95 km/h.\n"
    "       Die Trimmung durchläuft ihren Bereich in etwa zwei Sekunden; drei Sekunden oder länger\n"
    "       trimmt voll kopflastig in einen steilen Sturzflug.\n"
    "Eigenstart des Motorseglers (Motorsegler mit \"Selbststart\" und erlaubtem Motor gewählt)\n"
    "    Vorher voll schwanzlastig trimmen wie für die Winde, Leertaste, E startet den Motor\n"
    "    (13 Sekunden), Umschalt+0 gibt Vollgas; das Flugzeug rollt ohne Seil an und hebt ab. E stoppt\n"
    "    den Motor in der Luft. So getrimmt stieg der Motorsegler der Demo in den ersten 40 Sekunden\n"
    "    nach dem Abheben mit Vollgas 74 m; ohne die Trimmung nur 19,5 m, bei 129 km/h.",
    "Winch launch\n"
    "    1. Before the start, trim fully nose up: hold keypad 1 until the trim stops.\n"
    "    2. Space: the winch pulls the glider along the grass; it lifts off by itself at about 100 km/h.\n"
    "    3. A second after the lift-off, ease the stick back in short presses (keypad 2) until the nose\n"
    "       is 30 to 40 degrees up, and hold that climb; do not pull hard close to the ground.\n"
    "    4. At the top the winch releases the cable (\"Cable released by the winch\"), about 200 to 240 m up;\n"
    "       or release it earlier with Backspace. Then lower the nose (keypad 8) and trim for the glide:\n"
    "       hold keypad 7 for about one second, which trims from fully nose up to about 95 km/h. The\n"
    "       trim crosses its whole range in about two seconds, so a hold of three seconds or more trims\n"
    "       fully nose down into a steep dive.\n"
    "Self-launch (the motor glider with \"take off with engine\" and the engine allowed)\n"
    "    Trim fully nose up first, as for the winch; Space, E starts the engine (13 seconds), Shift+0\n"
    "    gives full power; the glider rolls with no cable and lifts off. E stops the engine in the air.\n"
    "    Trimmed so, the demo's motor glider climbed 74 m in the first 40 seconds after the lift-off,\n"
    "    at full power; without the trim only 19.5 m, at 129 km/h.",
    "Décollage au treuil\n"
    "    1. Avant le départ, compensateur à fond cabreur : tenir pavé 1 jusqu'à ce qu'il s'arrête.\n"
    "    2. Espace : le treuil tire le planeur sur l'herbe ; il décolle seul vers 100 km/h.\n"
    "    3. Une seconde après le décollage, tirer par petits coups (pavé 2) jusqu'à 30 à 40 degrés de\n"
    "       cabré et tenir cette montée ; ne pas tirer fort près du sol.\n"
    "    4. En haut le treuil largue le câble (\"Câble largué par le treuil\"), vers 200 à 240 m ; ou le\n"
    "       larguer plus tôt avec Retour arrière. Puis baisser le nez (pavé 8) et compenser pour le plané :\n"
    "       tenir pavé 7 environ une seconde, ce qui compense de plein cabreur à environ 95 km/h. Le\n"
    "       compensateur parcourt toute sa course en deux secondes environ ; le tenir\n"
    "       trois secondes ou plus le met à fond piqueur, en piqué raide.\n"
    "Décollage autonome (le motoplaneur avec \"Démarrer avec moteur\" et le moteur permis)\n"
    "    D'abord compensateur à fond cabreur comme pour le treuil ; Espace, E démarre le moteur\n"
    "    (13 secondes), Maj+0 plein gaz ; le planeur roule sans câble et décolle. E arrête le moteur\n"
    "    en vol. Ainsi compensé, le motoplaneur de la démo a monté de 74 m dans les 40 secondes après\n"
    "    le décollage, à plein gaz ; sans le compensateur seulement 19,5 m, à 129 km/h.",
};

// The title, then each key and its meaning, then how a launch is flown.
std::string keyboardHelp(int language) {
  // `language` indexes every three-entry array here and in the tables, so it must be 0, 1 or 2.
  static const char* title[3] = {"Tastaturbelegung des Simulators", "Keyboard mapping of the simulator",
                                 "Touches du simulateur"};
  std::string t = title[language];
  t += "\n";
  // Each entry adds a blank line, then the key names, then a line with the meaning indented by
  // four spaces. For English the first entry gives "\nSpace\n    start the flight ...". A long
  // meaning stays on one line.
  for (const KeyHelp& k : kKeyHelp) t += std::string("\n") + k.keys[language] + "\n    " + k.text[language];
  // A blank line separates the key list from the launch help, whose own lines already carry their
  // indentation.
  t += std::string("\n\n") + kLaunchHelp[language];
  // The result is one string with '\n' breaks; writeText turns them into CR LF when it writes the
  // file.
  return t;
}

}  // namespace

// Writes every launcher file in turn and returns at the first failure. The directories are not
// created here, so they must already exist unless writeFileAtomic creates them.
bool writeDemoLauncher(const fs::path& root, std::string& error) {
  const fs::path daten = root / "Daten";
  const fs::path menu = daten / "Menu";
  // MENU.INI has eight lines in a fixed order: a title, two folder paths relative to EXE written
  // with backslashes, three numbers, a web address and a mail address.
  if (!writeText(root / "EXE" / "MENU.INI",
                 {"Kestrix Menu", "..\\Daten\\Menu\\", "..\\Daten\\", "0", "1", "0",
                  "https://kestrix.example.org/", "kestrix@example.org"},
                 error)) {
    return false;
  }

  // The header line is followed by the number of scenarios, std::size(kScenarios), which is 11, so
  // the count always matches the blocks written below.
  std::vector<std::string> s = {"Kestrix Szenarien", std::to_string(std::size(kScenarios))};
  // Numbering starts at 1, so the blocks are "Szenario 1" .. "Szenario 11" in the table's order,
  // which is the simulator's order of start scenarios.
  int k = 1;
  for (const auto& sc : kScenarios) {
    // Each block is a separator, the scenario's number, its three titles (German, English, French)
    // and seven numbers, one per line.
    s.push_back("--------");
    s.push_back("Szenario " + std::to_string(k++));
    for (const char* n : sc.name) s.push_back(n);
    // The seven values are 0, aufgabenart, startpunktart, zielpunktart, 0, 0, startGleichZiel. For
    // example, the third row (out and return, ground start) writes 0, 2, 3, 0, 0, 0, 1.
    for (int v : {0, sc.aufgabenart, sc.startpunktart, sc.zielpunktart, 0, 0, sc.startGleichZiel}) {
      s.push_back(std::to_string(v));
    }
  }
  // All scenario lines go into one file with one atomic write; a failure returns before any
  // picture is written.
  if (!writeText(menu / "Szenarios2.ini", s, error)) return false;

  // Yellow and black diagonal stripes, and a sky over green hills.
  if (!writeBmp(menu / "GelbSchwarz.BMP", 16, 16,
                [](int x, int y) { return ((x + y) / 4) % 2 ? 0x000000u : 0xF0D000u; }, error)) {
    // In the 16 x 16 stripe picture, colours alternate every four diagonals of x + y. At (0, 0),
    // (0 / 4) % 2 is 0, which gives yellow 0xF0D000; at (3, 1), 4 / 4 is 1, which gives black.
    return false;
  }
  if (!writeBmp(menu / "HINTERGRUND.BMP", 320, 240,
                [](int x, int y) {
                  // The horizon is a triangle wave with an 80-pixel period. For x in 0..39 the
                  // term is x; for x in 40..79 it is 40 - (x - 40). Scaled by 20 / 40 in integer
                  // arithmetic, the horizon moves between rows 170 and 190. For example, x = 20
                  // gives 180 and x = 40 gives 190.
                  const int hill = 170 + static_cast<int>(20 * ((x % 80) < 40 ? (x % 40) : 40 - (x % 40)) / 40);
                  // Rows below the horizon are green. The green channel rises by one for every
                  // eight rows under the horizon: at y = 239 with the horizon at 170, (239 - 170)
                  // / 8 = 8 gives 0x3C8030. The channel stays below 256, because at most 69 rows
                  // lie under the horizon.
                  if (y > hill) return 0x3C7830u + static_cast<uint32_t>((y - hill) / 8) * 0x000100u;
                  // In the sky, blue falls from 255 as y grows while red (120 + y / 3) and green
                  // (170 + y / 4) rise. For example, y = 0 gives 0x78AAFF and y = 120 gives red
                  // 160, green 200, blue 215. At the lowest sky row, 190, red 183 and green 217
                  // still fit in one byte.
                  const uint32_t b = 255u - static_cast<uint32_t>(y) / 3;
                  return (static_cast<uint32_t>(120 + y / 3) << 16) | (static_cast<uint32_t>(170 + y / 4) << 8) | b;
                },
                error)) {
    // Both pictures come before the help texts, so a failed picture leaves the menu folder without
    // any help or keyboard files.
    return false;
  }

  // A fixed pair of file name and text. Each text is one string whose '\n' breaks become CR LF
  // lines when it is written.
  struct Help {
    const char* file;
    const char* text;
  };
  // Menu and task-planner help come in three languages, Curvana help only in German and English;
  // each file is written under Daten/Menu with the name exactly as given.
  const Help help[] = {
      {"MENU_D.HLP", "Kestrix Menü\n\nWählen Sie auf den Karteikarten Pilot, Flugzeug, Flugplanung, Wetter, "
                     "Realismus, Grafik und Steuerung/Ton Ihre Einstellungen und starten Sie die Simulation."},
      {"MENU_E.HLP", "Kestrix Menu\n\nChoose your settings on the pages Pilot, Plane, Flight Planning, Weather, "
                     "Realism, Graphics and Control/Sound, then start the simulation."},
      {"MENU_F.HLP", "Menu Kestrix\n\nChoisissez vos réglages sur les pages, puis lancez la simulation."},
      {"CAIRNSET_D.HLP", "Flugplaner\n\nSetzen Sie Start, Wendepunkte und Ziel auf der Karte."},
      {"CAIRNSET_E.HLP", "Task planner\n\nPlace the start, the turn points and the goal on the map."},
      {"CAIRNSET_F.HLP", "Planificateur\n\nPlacez le départ, les points de virage et le but sur la carte."},
      {"curvana_d.txt", "Curvana\n\nBearbeitet die Polaren eines Flugzeugs."},
      {"curvana_e.txt", "Curvana\n\nEdits the polars of an aircraft."},
  };
  // Each help text is passed as a single-entry list, so the file ends with one CR LF after its
  // last line.
  for (const auto& h : help) {
    if (!writeText(menu / h.file, {h.text}, error)) return false;
  }
  // The file names are ordered D, E, F, so the loop index doubles as keyboardHelp's language
  // number.
  const char* keyboardFiles[3] = {"KEYBOARD_D.TXT", "KEYBOARD_E.TXT", "KEYBOARD_F.TXT"};
  for (int language = 0; language < 3; ++language) {
    if (!writeText(menu / keyboardFiles[language], {keyboardHelp(language)}, error)) return false;
  }
  // The readme holds the German notes, then the English ones; each empty string gives a blank
  // line, so a gap of three blank lines separates the languages.
  if (!writeText(daten / "readme_patch414.txt",
                 {"Kestrix: Hinweise zu dieser Version", "",
                  "Diese Demo-Installation wurde aus Programmcode erzeugt: eine Landschaft, ein Segelflugzeug und "
                  "ein Motorsegler, Aufgaben und Wetter zum Ausprobieren.",
                  "Die Kurzbeschreibungen des Menüs und des Flugplaners und die Tastaturbelegung zeigen die Knöpfe "
                  "oben auf dieser Seite.",
                  "", "(English text below)", "", "",
                  "Kestrix: notes on this version", "",
                  "This demo installation was generated from code: a landscape, a glider and a motor glider, tasks "
                  "and weather to try out.",
                  "The buttons at the top of this page show short descriptions of the menu and the task planner "
                  "and the keyboard mapping."},
                 error)) {
    return false;
  }
  // Reached only after every file above has been written.
  return true;
}

}  // namespace kx::demo
