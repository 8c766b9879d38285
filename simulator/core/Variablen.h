#pragma once
// The simulator's shared state block.
//
// This is the one documented exception to "nothing is global": the simulator's core, flight and
// world units work on one statically allocated block of state, as plain globals with the names the
// rest of the code uses. Scalars that several of them read live here; each fixed table of records
// lives in the unit that owns it, declared in that unit's header. Conventions: positions in metres in the landscape
// frame (x east, y south, z down; altitude = -z); angles in radians unless noted; flags are 0/1.
#include <cstdint>
#include <string>

// Punkt3D: a point or vector of three singles; the frame is the one its user names (landscape:
// x east, y south, z down; glider body: x forward, y right, z down). Metres.
#include "Punkt3D.h"

// ---- Settings (filled by LeseEinstellungen from the settings file) ---------------------------------

extern std::string Basisverzeichnis;      // installation folder, Windows form with a trailing "\"
extern std::string Pilotenname;           // at most 20 characters
extern std::string Verein;                // at most 35 characters
extern std::string Flugzeugkennung;       // at most 20 characters
extern int32_t Bildbreite, Bildhoehe;     // screen size, pixels
extern std::string Landschaftsname;       // landscape folder (a plain name)
extern std::string Flugzeugtyp;           // glider type: aircraft folder and data-file prefix
extern int32_t Thermikstaerke;            // 1 (poor) .. 10
extern float Windstaerke;                 // m/s (settings 0..10, 0 read as 0.1)
extern float Windrichtung;                // rad, 0 = wind blowing towards north
extern float WindrichtungGrad;            // degrees as the settings give them; chooses the runways
extern float Boeenstaerke;                // gust strength (halved on reading)
extern int64_t Startzeit;                 // s after midnight
extern float Wasserballast;               // kg
extern uint8_t SoundAn;                   // sound switched on
extern int32_t Zufallssteuerung;          // -1 different weather each run, >= 0 reproducible
extern int32_t Flugmodell;                // 0 realistic, 1 easy
extern int32_t Navmodell;                 // 0 no map entry, 1 simplified
extern int32_t WPDokumentation;           // 0 GPS, 1 photos, 2 two-window mode
extern int32_t Startszenario;             // 0..11
extern int32_t EigenerFlugplatz;          // home airfield number
extern int32_t Zielflugplatz;             // destination airfield number
extern int32_t AktuellerFlugplatz;        // airfield in use (starts as EigenerFlugplatz)
extern float VorherigerFlugplatz;         // airfield index as a Single, for the nearest-airfield search
extern float StartortBreite, StartortLaenge;          // degrees
extern float StartpunktBreite, StartpunktLaenge;      // degrees
extern float Wendepunkt1Breite, Wendepunkt1Laenge;    // degrees
extern float Wendepunkt2Breite, Wendepunkt2Laenge;    // degrees
extern float Abflughoehe;                 // m, departure height limit
extern float MindestAnkunftshoehe;        // m
extern int32_t Eingabegeraet;             // 0 keyboard .. 4 force-feedback joystick + rudder
extern int32_t Mogelfaktor;               // cheat factor; kMogelfaktorEntwickler keeps exceptions visible
extern int32_t AnzahlKonkurrenten;        // competitors in use (0..kMaxKonkurrenten)
extern int32_t AussenansichtErlaubt, KumpelInfo, Wolkenhilfe, Landestoss, TrudelnErlaubt,
    Unzerbrechlich;
extern int32_t Grafiktreiber;             // 1 OpenGL, 2 hardware kit path, 3 software
extern int32_t Lautstaerke;               // 0..100
extern int32_t Sprache;                   // 1 German, 2 English, 3 French
extern uint8_t Einheitenflag;             // 0 metric, 1 US units
// Display factors: height m->ft, speed km/h->kt, climb, distance km->NM, pressure.
extern float Einheitenfaktoren[5];
extern uint8_t ZeitzaehlungAbProgrammstart;
extern uint8_t WendepunkteEinzeichnen;
extern int32_t DokuKamera, Copilot, SeilrissWahrscheinlichkeit, Wolkengrafik;
extern int32_t Animationen, SichtweitenFaktor;
extern float SichtweiteObjekte;           // settings factor 0..10, then a range in m
extern int32_t Objektdichte;
extern uint8_t BremsklappenAufGashebel;   // inverted on reading: 1 = airbrakes on the throttle axis
extern int32_t JoystickKennung, ZeitrafferSperre;
extern float SeitenruderEmpfindlichkeit;  // 0.1 .. 1.0
extern float AutoGenDichte1, AutoGenDichte2;  // settings 1..10, AutoGenDichte1 then a range in m
extern int32_t AviBreite, AviHoehe, AviBildrate, AviKompression;
extern int64_t AviGroesse;                // MB
extern int32_t AviCodec;
extern uint8_t SichtweiteMitHoehe;
extern std::string Videodatei;
extern uint8_t ObjekteReduziert;
extern float Cockpitbewegung;
extern uint8_t Kanzelreflexionen, MotorErlaubt, SelbststartErlaubt;
extern int32_t Texturfarbtiefe;           // 16 or 32
extern int32_t MaxFramerate;              // Hz, 0 = no cap
extern int32_t GrafikkartenModus;
extern int32_t ZweiFensterEinstellung;    // 0 off, 1 on, 2 on with cockpit adjustment
extern int32_t Grasbueschel;
extern uint8_t ZweiFensterModus;          // derived: OpenGL driver and ZweiFensterEinstellung > 0
extern uint8_t WindVorhanden;
extern int64_t VideoSpeicherFrei;         // bytes free for video capture, never negative
extern uint8_t Texturfilterung;           // OpenGL build: linear texture filtering (1 from the flight start, key toggles)
extern uint8_t MipmapsAn;                 // OpenGL build: mipmap chains are built (the settings reader sets 1)

// The cheat-factor value that keeps exceptions visible (the same in every program).
inline constexpr int32_t kMogelfaktorEntwickler = 99;
inline constexpr int kMaxKonkurrenten = 20;

// ---- Frame and time ------------------------------------------------------------------------------

extern int32_t Bildzaehler;               // frames that advanced the simulation
extern int32_t Aufrufzaehler;             // frame steps since start
extern int32_t Zeitfaktor;                // sub-steps per frame, 1 or 4 (time lapse)
extern float Framerate;                   // frames/s, at least 2
extern int32_t FramerateGanzzahl;
extern float MittlereFramerate;
extern double FramerateMesszeit;          // ms
extern uint8_t FramerateNeustart;
extern double Simulationszeit;            // s, time of day; double so it advances at any frame rate
extern float Motorlaufzeit;               // s
extern int64_t Bildanfang, Bildende, Bilddauer;  // µs, frame-rate cap

// ---- Glider state (flight/) ----------------------------------------------------------------------

extern float FlugzeugX, FlugzeugY, FlugzeugZ;     // m
extern float FlugzeugBreite, FlugzeugLaenge;      // degrees
extern float Kurswinkel;                  // rad; compass degrees = value * 57.3 + 90
extern float Nickwinkel, Schraeglage, Anstellwinkel;  // rad
extern float Fahrt;                       // airspeed, m/s
extern float Steigen;                     // m/s, up positive
extern float Grundgeschwindigkeit;        // m/s
extern float Kompasskurs;                 // degrees 0..360
extern float HoeheUeberGrund;             // m, stored negative
extern float GelaendeZ;                   // terrain z under the glider, m
extern float Vertikalwind;                // vertical air speed at the glider, m/s
extern float Aufwaermkurs;                // heading the warm-up frames turn from, rad
extern float Abhebefahrt;                 // m/s
extern float Bremsklappen;                // airbrake extension, 0 at start

// ---- Flight flags --------------------------------------------------------------------------------

extern uint8_t SimulationLaeuft, Abgehoben, AmBoden, Ausgerollt, Bruch, Flugende, Aussenlandung;
extern int32_t Landezustand;              // code of a faulty ground contact, 0 = none
extern uint8_t Ueberzogen, ImTrudeln, PositionEingefroren, Autopilot, Zeitraffer, FSchlepp,
    Windenstart, Ausgeklinkt, Seilriss, SelbststartAktiv, MotorLaeuft, MotorEingeschaltet,
    LuftstartAmStartpunkt, LaufZuEnde, BeendenGewaehlt;
extern uint8_t StartVorgemerkt;           // Space pressed before the wings were level: start once they are
extern float Motordrehzahl;               // 10.0 at start

// ---- View and camera -----------------------------------------------------------------------------

extern uint8_t Cockpitansicht, Fremdansicht, Orbitansicht, Vorbeiflugansicht, FreieKamera,
    Kartenseite, Landehilfe, CockpitAnzeigeAn;
extern float AugeX, AugeY, AugeZ;         // eye point, m
extern float KameraAzimut, KameraElevation;  // rad
extern float KameraAbstand;               // orbit camera, m
extern float KameraEntfernung;            // eye to glider, m
extern float Blickkurs;                   // degrees
extern float Kopfwinkel, KopfwinkelNeutral, Kopfdrehung;  // head look, rad
extern int32_t MausX, MausY;
extern uint8_t MausLinks, MausRechts, MausblickOhneTaste;

// ---- Task ----------------------------------------------------------------------------------------

extern int32_t Aufgabentyp;  // 1 free flight, 2 goal, 3 out-and-return, 4 triangle, 5 orientation
extern uint8_t AbflugGueltig, Wendepunkt1Erreicht, Wendepunkt2Erreicht, ZielAnflug, ZielErreicht;
extern float Abflugzeit, Wendepunkt1Zeit, Wendepunkt2Zeit, Zielzeit;  // s
extern double Aufsetzzeit;    // s, time of day of the last touchdown (the glider came onto the ground)
extern float Aufgabenlaenge;  // m

// ---- Environment ---------------------------------------------------------------------------------

extern float Wolkenbasis, WolkenbasisMax, WolkenbasisZeit;  // m, m, s
extern float WindgeschwX, WindgeschwY;    // wind velocity east and south, m/s
extern float GrundgeschwX, GrundgeschwY;  // ground velocity east and south, m/s
extern float Hangaufwind;                 // ridge lift at the glider, m/s, up positive
extern float Sichtweite[2];               // sight range and sight range + 3000, m
extern float Bezugsdruck, Hoehenmesserdruck, Hoehenmesserversatz;  // hPa
extern float DunstBasis, DunstNah, DunstFern;  // m
extern float AutoGenSichtweiteHalb;       // m
extern int32_t NahgitterSpalten, NahgitterZeilen;  // near-terrain grid size
extern int32_t FerngitterSpalten, FerngitterZeilen;
extern float Bildseitenverhaeltnis;       // view aspect, width / height
extern int32_t NaechsteNotlandeflaeche;

// ---- Devices and output --------------------------------------------------------------------------

extern int32_t Bildschirmpuffer, Hintergrundpuffer, Tiefenpuffer3D;  // kit buffer handles
extern int32_t Sichtfenster[4];           // left, right, top, bottom of the 3D view
extern uint8_t HRTexturenAn, KraftEffekteAktiv, JoystickAktiv, SoundHoerbar,
    VideoaufnahmeLaeuft, LogoAnzeigen, KavirAusgabe;

// ---- Flight-model, aircraft and instrument values the sound reads --------------------------------
// (owned by the flight model, the aircraft data, the cockpit definition, the polar characteristics,
// the variometer and the auxiliary engine; kept here until those units hold them)

extern float Schiebewinkel;               // sideslip, rad
extern float Lastvielfaches;              // load factor, g
extern uint8_t UeberfahrtVibration;       // above the current flap setting's maximum speed
extern uint8_t Strukturbruch;             // the structure has failed
extern uint8_t FahrwerkAusgefahren;       // undercarriage extended
extern int32_t Klappenstellung;           // current flap setting, 1..6
extern float Windgeraeuschfaktor;         // aircraft data: wind-noise loudness factor
extern float Lastgrenze;                  // aircraft data: load limit, g
extern float BremsklappenMax;             // aircraft data: full airbrake extension
extern uint8_t Einziehfahrwerk;           // cockpit definition: retractable undercarriage
// Polar characteristics, nine groups of seven: group g, flap f at 7 * g + f; group 7 holds the
// maximum permitted speed (m/s).
extern float Polarkennwerte[63];
extern int32_t Variomodus;                // 0 total energy, 1 plain climb on the main variometer
extern float VarioMittel;                 // climb averaged over 70 frames, m/s
extern float EnergievarioMittel;          // total-energy climb averaged, m/s
extern float Motortonhoehe;               // auxiliary engine's pitch value

// ---- Data paths (Windows form, built by InitialisiereFlug; resolve with kx::files::resolve) ------

struct DatenpfadeTyp {
  std::string Landschaftsordner, Fotoordner, Soundordner, Flugzeugordner, Allgemeinordner,
      Objektordner;
  std::string Patchbilder, HRBilder, LRBilder, Fontordner;
  std::string Notlandeplaetze, AutoGenDefinition, AutoGenKarte, AutoGenObjekte;
  std::string Hoehen, Patchinfo, PlatzierteObjekte, Airportinfo, LRKachelindex, HRKachelindex;
  std::string Horizontbild, Himmelbild, Aufgabenkarte, Kumpelinfo, MoveObjects;
  std::string Flugwegdatei, Ergebnisdatei, Flugplatzobjekte, Logo, Hintergrundbild;
  std::string Fontbild, Sonnenbild;
};
extern DatenpfadeTyp Datenpfade;

// The 27 sound files, looked up in Datenpfade.Soundordner.
inline constexpr const char* kSounddateien[27] = {
    "5pieps.wav", "windnoise.wav", "variodauer.wav", "variobeep.wav", "button.wav", "UC.wav",
    "UCUP.wav", "UCDOWN.wav", "airbrake.wav", "knarren.wav", "bumm.wav", "jipi.wav",
    "camera.wav", "rollen.wav", "rumps.wav", "jubel.wav", "ausein.wav", "ausklin.wav",
    "voegel.wav", "blip.wav", "tock.wav", "motor.wav", "kreisch.wav", "gong.wav",
    "hilfsmotor_an_13s.wav", "hilfsmotor_aus_13s.wav", "Hilfsmotor.wav"};

// ---- The run's random generator ------------------------------------------------------------------
// 32-bit linear congruential: seed := seed * 134775813 + 1 (mod 2^32); a draw in 0..n-1 is the high
// 32 bits of seed * n. Every random choice of the flight uses it, so a fixed seed repeats the weather.

extern uint32_t RandSeed;
extern int32_t Zufallsstartwert;
int32_t Random(int32_t n);   // 0..n-1; n <= 0 gives 0 (the generator still advances)
double RandomReal();         // [0, 1)
void Randomize();            // seeds from the clock

// ---- Routines ------------------------------------------------------------------------------------

// Builds the data paths from Basisverzeichnis, Landschaftsname and Flugzeugtyp.
void BaueDatenpfade();
// Puts the per-flight state into its start-of-flight values; once per run, after the settings are
// read and the display is set up.
void InitialisiereFlug();
// The object and generated-scenery ranges from their settings factors 0..10: `schritt` m a step
// from 2000 m (objects) and from `autoGenBasis` m (generated scenery); the half range follows.
void SkaliereObjektsichtweiten(float schritt, float autoGenBasis);
// Sets every variable of this unit to its program-start value (tests start from here).
void SetzeVariablenZurueck();
