#pragma once
// Unit Tasten, the display, sound, language and option keys: their flags and the actions of their
// entries. The entries themselves stand in the one ordered list of Tasten.cpp, between the flying
// and the view keys; this header gives Tasten.cpp what they call.
#include <cstdint>

#include "Tasten.h"

// ---- Flags and values set by these keys (start values from the flight initialisation) ----------
// CockpitHilfslinien, UhrSimulationszeit and DruckEinstellen live with the panel that reads them
// (Cockpit_Instrumente.h); the others' readers are the navigation page, the map page, the status
// texts, the scenery and the cameras.

extern uint8_t NamenAnzeigen;            // name labels of competitor gliders (with KumpelInfo = 1)
extern uint8_t FramerateAnzeigen;        // the status texts show the frame rate
extern uint8_t Navigationsseite;         // the navigation computer page replaces the view
extern int32_t Navigationsmodus;         // page mode 1 .. 10 of the navigation page
extern uint8_t HoeheUeberGrundAnzeigen;  // the data box shows the height above ground
extern uint8_t DatenboxImCockpit;        // the flight-data band is also drawn in the cockpit view
extern uint8_t NotlandefelderZeigen;     // emergency landing fields drawn and used by the cameras
extern uint8_t FlugplaetzeAufKarte;      // the map page draws the airfields
extern uint8_t FlugwegAufKarte;          // the map page draws the flown track
extern int32_t Ortschaftendichte;        // 4 every village model drawn, 0 villages as ground patches
extern float GespeicherteFramerate;      // Framerate saved while the map page is shown

// ---- Entry actions (in the order of the list) -----------------------------------------------------

namespace optionstasten {
Druck bildschirmfoto();         // F
Druck hilfslinien();            // Ctrl+A
Druck sichtanpassung();         // Ctrl+F8
Druck objekteReduziert();       // Alt+F8
Druck variomodus();             // keypad *
bool freieKameraAus();          // group of the keypad + and - entries without the free camera
Druck macCreadyHoch();          // keypad +
Druck macCreadyRunter();        // keypad -
Druck lauter();                 // Alt+keypad +
Druck leiser();                 // Alt+keypad -
Druck variotonLauter();         // Ctrl+keypad +
Druck variotonLeiser();         // Ctrl+keypad -
Druck kartenseite();            // K, guard Framerate / 2
Druck namen();                  // I
Druck framerateAnzeige();       // Alt+I
Druck uhrzeit();                // Ctrl+T
Druck hrTexturen();             // Ctrl+F12
Druck texturglaettung();        // Ctrl+F11
Druck soundPause();             // S
Druck navigationsseite();       // G
bool navigationsseiteAn();      // group of the digit entries
Druck navigationsmodus0();      // 0 gives mode 10
Druck navigationsmodus1();
Druck navigationsmodus2();
Druck navigationsmodus3();
Druck navigationsmodus4();
Druck navigationsmodus5();
Druck navigationsmodus6();
Druck navigationsmodus7();
Druck navigationsmodus8();
Druck navigationsmodus9();
Druck druckEinstellen();        // Q
bool druckEinstellenAn();       // tested with the altimeter keys like a modifier
Druck druckHoch();              // keypad + while setting the altimeter
Druck druckRunter();            // keypad - while setting the altimeter
Druck diaschau();               // P
Druck thermikhilfe();           // H
Druck deutsch();                // Shift+D
Druck englisch();               // Shift+E
Druck franzoesisch();           // Shift+F
Druck varioton();               // V
Druck datenbox();               // C
Druck cockpitbewegung();        // Ctrl+C
Druck cockpitanzeige();         // Alt+C
Druck flugspur();               // L
Druck landehilfen();            // N and Ctrl+N
Druck hoeheUeberGrund();        // Ctrl+H
Druck luftdruck();              // B
Druck flugplaetze();            // O
Druck smartview();              // Y
Druck variomodusTaste();        // Ctrl+V
Druck kraftEffekte();           // Ctrl+J
Druck flugweg();                // M
Druck video();                  // J
Druck ortschaften();            // minus
Druck logo();                   // Ctrl+L
Druck kanzelreflexionen();      // Ctrl+R
}  // namespace optionstasten

// ---- Pure parts -------------------------------------------------------------------------------------

// A volume step of 2 kept within 1 .. 99, whatever the start value.
int32_t volumeStep(int32_t lautstaerke, int32_t schritt);
// The pressure report: the current airfield's pressure (hPa), false with the reference pressure
// when the index lies outside the airfield table.
bool airfieldPressure(int32_t flugplatz, float& druck);

// Start values of these flags.
void SetzeOptionstastenZurueck();
