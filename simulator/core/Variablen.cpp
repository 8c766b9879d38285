/*
 * Defines the program-wide settings, glider state, flags and environment values that the other
 * units share, and prepares them in two stages. SetzeVariablenZurueck gives each value its
 * program-start default and runs during this unit's static initialisation. Once the settings are
 * loaded, InitialisiereFlug derives the per-flight values in numbered steps: seed, file paths,
 * flag and control reset, view window, sight range and grids, counters, cloud base, wind,
 * altimeter, ranges and frame-rate cap. Random, RandomReal and Randomize form one linear
 * congruential generator over RandSeed, so all callers draw from the same sequence.
 */
#include "Variablen.h"

#include "Steuerung.h"
#include "fliegen_Bodenkontakt.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "AnzeigeBackend.h"
#include "Cockpit.h"

// ---- Settings ----
std::string Basisverzeichnis, Pilotenname, Verein, Flugzeugkennung, Landschaftsname, Flugzeugtyp;
int32_t Bildbreite, Bildhoehe, Thermikstaerke;
float Windstaerke, Windrichtung, WindrichtungGrad, Boeenstaerke;
int64_t Startzeit;
float Wasserballast;
uint8_t SoundAn;
int32_t Zufallssteuerung, Flugmodell, Navmodell, WPDokumentation, Startszenario, EigenerFlugplatz,
    Zielflugplatz, AktuellerFlugplatz;
float VorherigerFlugplatz;
float StartortBreite, StartortLaenge, StartpunktBreite, StartpunktLaenge, Wendepunkt1Breite,
    Wendepunkt1Laenge, Wendepunkt2Breite, Wendepunkt2Laenge;
float Abflughoehe, MindestAnkunftshoehe;
int32_t Eingabegeraet, Mogelfaktor, AnzahlKonkurrenten;
int32_t AussenansichtErlaubt, KumpelInfo, Wolkenhilfe, Landestoss, TrudelnErlaubt, Unzerbrechlich;
int32_t Grafiktreiber, Lautstaerke, Sprache;
uint8_t Einheitenflag;
float Einheitenfaktoren[5];
uint8_t ZeitzaehlungAbProgrammstart, WendepunkteEinzeichnen;
int32_t DokuKamera, Copilot, SeilrissWahrscheinlichkeit, Wolkengrafik, Animationen, SichtweitenFaktor;
float SichtweiteObjekte;
int32_t Objektdichte;
uint8_t BremsklappenAufGashebel;
int32_t JoystickKennung, ZeitrafferSperre;
float SeitenruderEmpfindlichkeit, AutoGenDichte1, AutoGenDichte2;
int32_t AviBreite, AviHoehe, AviBildrate, AviKompression;
int64_t AviGroesse;
int32_t AviCodec;
uint8_t SichtweiteMitHoehe;
std::string Videodatei;
uint8_t ObjekteReduziert;
float Cockpitbewegung;
uint8_t Kanzelreflexionen, MotorErlaubt, SelbststartErlaubt;
int32_t Texturfarbtiefe, MaxFramerate, GrafikkartenModus, ZweiFensterEinstellung, Grasbueschel;
uint8_t ZweiFensterModus, WindVorhanden;
int64_t VideoSpeicherFrei;
uint8_t Texturfilterung, MipmapsAn;

// ---- Frame and time ----
int32_t Bildzaehler, Aufrufzaehler, Zeitfaktor;
float Framerate;
int32_t FramerateGanzzahl;
float MittlereFramerate;
double FramerateMesszeit;
uint8_t FramerateNeustart;
double Simulationszeit;
float Motorlaufzeit;
int64_t Bildanfang, Bildende, Bilddauer;

// ---- Glider state ----
float FlugzeugX, FlugzeugY, FlugzeugZ, FlugzeugBreite, FlugzeugLaenge;
float Kurswinkel, Nickwinkel, Schraeglage, Anstellwinkel, Fahrt, Steigen, Grundgeschwindigkeit,
    Kompasskurs, HoeheUeberGrund, GelaendeZ, Vertikalwind, Abhebefahrt, Bremsklappen;

// ---- Flight flags ----
uint8_t SimulationLaeuft, Abgehoben, AmBoden, Ausgerollt, Bruch, Flugende, Aussenlandung;
uint8_t StartVorgemerkt;
int32_t Landezustand;
uint8_t Ueberzogen, ImTrudeln, PositionEingefroren, Autopilot, Zeitraffer, FSchlepp, Windenstart,
    Ausgeklinkt, Seilriss, SelbststartAktiv, MotorLaeuft, MotorEingeschaltet, LuftstartAmStartpunkt,
    LaufZuEnde, BeendenGewaehlt;
float Motordrehzahl;

// ---- View and camera ----
uint8_t Cockpitansicht, Fremdansicht, Orbitansicht, Vorbeiflugansicht, FreieKamera, Kartenseite,
    Landehilfe, CockpitAnzeigeAn;
float AugeX, AugeY, AugeZ, KameraAzimut, KameraElevation, KameraAbstand, KameraEntfernung, Blickkurs;
float Kopfwinkel, KopfwinkelNeutral, Kopfdrehung;
int32_t MausX, MausY;
uint8_t MausLinks, MausRechts, MausblickOhneTaste;

// ---- Task ----
int32_t Aufgabentyp;
uint8_t AbflugGueltig, Wendepunkt1Erreicht, Wendepunkt2Erreicht, ZielAnflug, ZielErreicht;
float Abflugzeit, Wendepunkt1Zeit, Wendepunkt2Zeit, Zielzeit, Aufgabenlaenge;
double Aufsetzzeit;

// ---- Environment ----
float Wolkenbasis, WolkenbasisMax, WolkenbasisZeit, WindgeschwX, WindgeschwY;
float GrundgeschwX, GrundgeschwY, Hangaufwind, Aufwaermkurs;
// [0] is the sight range, 9000 m plus 400 m per SichtweitenFaktor step, and [1] lies 3000 m beyond
// it.
float Sichtweite[2];
float Bezugsdruck, Hoehenmesserdruck, Hoehenmesserversatz, DunstBasis, DunstNah, DunstFern;
float AutoGenSichtweiteHalb;
int32_t NahgitterSpalten, NahgitterZeilen, FerngitterSpalten, FerngitterZeilen;
float Bildseitenverhaeltnis;
int32_t NaechsteNotlandeflaeche;

// ---- Devices and output ----
int32_t Bildschirmpuffer, Hintergrundpuffer, Tiefenpuffer3D;
int32_t Sichtfenster[4];
uint8_t HRTexturenAn, KraftEffekteAktiv, JoystickAktiv, SoundHoerbar, VideoaufnahmeLaeuft,
    LogoAnzeigen, KavirAusgabe;

// ---- Values of later units read by the sound ----
float Schiebewinkel, Lastvielfaches;
uint8_t UeberfahrtVibration, Strukturbruch, FahrwerkAusgefahren;
// Declared with the keys that set it (Tasten.h), kept here beside FahrwerkAusgefahren: the force
// feedback reads it too, and a program that uses the state block without the keys (the demo
// generator draws with the simulator's glyph table) must not have to link them.
uint8_t FahrwerkWarAusgefahren;
int32_t Klappenstellung;
float Windgeraeuschfaktor, Lastgrenze, BremsklappenMax;
uint8_t Einziehfahrwerk;
float Polarkennwerte[63];
int32_t Variomodus;
float VarioMittel, EnergievarioMittel, Motortonhoehe;

DatenpfadeTyp Datenpfade;

// Generator state shared by Random, RandomReal and Randomize. SetzeVariablenZurueck sets it to 0.
uint32_t RandSeed;
int32_t Zufallsstartwert;

namespace {

double timeOfDayMilliseconds() {
  using namespace std::chrono;
  const auto now = system_clock::now().time_since_epoch();
  return static_cast<double>(duration_cast<milliseconds>(now).count() % 86400000LL);
}

// Resets the per-flight flags, view, task and counters (step 3 of InitialisiereFlug).
void SetzeFlugZurueck() {
  // Reads the settings Eingabegeraet and SoundAn, so it must run after they are set. Every other
  // value here is fixed.
  SimulationLaeuft = Abgehoben = AmBoden = Ausgerollt = Bruch = Flugende = Aussenlandung = 0;
  StartVorgemerkt = 0;
  Landezustand = 0;
  Ueberzogen = ImTrudeln = PositionEingefroren = Autopilot = Zeitraffer = FSchlepp = Windenstart = 0;
  Ausgeklinkt = Seilriss = SelbststartAktiv = MotorLaeuft = MotorEingeschaltet = 0;
  LuftstartAmStartpunkt = LaufZuEnde = BeendenGewaehlt = 0;
  Motordrehzahl = 10.0f;
  Motorlaufzeit = 0;
  Bremsklappen = 0;

  Cockpitansicht = 1;
  Fremdansicht = Orbitansicht = Vorbeiflugansicht = FreieKamera = Kartenseite = Landehilfe = 0;
  CockpitAnzeigeAn = 1;
  MausX = MausY = 0;
  MausLinks = MausRechts = MausblickOhneTaste = 0;

  AbflugGueltig = Wendepunkt1Erreicht = Wendepunkt2Erreicht = ZielAnflug = ZielErreicht = 0;
  Abflugzeit = Wendepunkt1Zeit = Wendepunkt2Zeit = Zielzeit = Aufgabenlaenge = 0;
  Aufsetzzeit = 0;

  Aufrufzaehler = 0;
  NaechsteNotlandeflaeche = 1;

  HRTexturenAn = 1;
  Texturfilterung = 1;
  // Only input devices 3 and 4 start with force effects; every other device starts without them.
  KraftEffekteAktiv = (Eingabegeraet == 3 || Eingabegeraet == 4) ? 1 : 0;
  JoystickAktiv = 0;
  SoundHoerbar = SoundAn;
  VideoaufnahmeLaeuft = LogoAnzeigen = KavirAusgabe = 0;
  SetzeMeldungenZurueck();
}

}  // namespace

// Steps RandSeed = RandSeed * 134775813 + 1 modulo 2^32, then scales it to 0..n-1 by taking the
// high 32 bits of RandSeed * n. For example, a seed of 2^31 with n = 50 gives 25.
int32_t Random(int32_t n) {
  RandSeed = RandSeed * 134775813u + 1u;
  // The seed advances even when n <= 0, and that case always yields 0.
  if (n <= 0) return 0;
  return static_cast<int32_t>((static_cast<uint64_t>(RandSeed) * static_cast<uint64_t>(n)) >> 32);
}

double RandomReal() {
  // Takes the same step; dividing by 2^32 gives a value in [0, 1).
  RandSeed = RandSeed * 134775813u + 1u;
  return static_cast<double>(RandSeed) / 4294967296.0;
}

void Randomize() {
  // Mixes the steady and system clock counts with XOR, then folds the high 32 bits onto the low
  // ones.
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count() ^
                     std::chrono::system_clock::now().time_since_epoch().count();
  RandSeed = static_cast<uint32_t>(ticks ^ (ticks >> 32));
}

void BaueDatenpfade() {
  // Each path is plain concatenation with backslashes, so Basisverzeichnis must already end in a
  // separator. Landschaftsordner is built first because the landscape files below derive from it.
  // A Landschaftsname of Alpen, for example, gives LRAlpen.tei and HRAlpen.tei in that folder.
  DatenpfadeTyp& p = Datenpfade;
  const std::string& b = Basisverzeichnis;
  p.Landschaftsordner = b + "daten\\Landschaften\\" + Landschaftsname + "\\";
  p.Fotoordner = b + "daten\\Fotos\\";
  p.Soundordner = b + "daten\\Sound\\";
  p.Flugzeugordner = b + "Daten\\AC-Daten\\" + Flugzeugtyp + "\\";
  p.Allgemeinordner = b + "Daten\\Allgemeines\\";
  p.Objektordner = b + "Daten\\Objekte\\";
  const std::string& l = p.Landschaftsordner;
  p.Patchbilder = l + "HiRespatches\\";
  p.HRBilder = l + "HRSat\\";
  p.LRBilder = l + "LRSat\\";
  // Fontbild below depends on this entry, so it has to be built before Fontbild.
  p.Fontordner = p.Allgemeinordner + "Fonts\\";
  p.Notlandeplaetze = l + "Notlandeplaetze.txt";
  p.AutoGenDefinition = l + "AutoGenDefinition.txt";
  p.AutoGenKarte = l + "AutoGenKarte.PCX";
  p.AutoGenObjekte = l + "AutoGenObjekte.txt";
  p.Hoehen = l + "heights.txh";
  p.Patchinfo = l + "patchinfo.txt";
  p.PlatzierteObjekte = l + "placedobjects.txt";
  p.Airportinfo = l + "Airportinfo.txt";
  p.LRKachelindex = l + "LR" + Landschaftsname + ".tei";
  p.HRKachelindex = l + "HR" + Landschaftsname + ".tei";
  p.Horizontbild = l + "horizont.PCX";
  p.Himmelbild = l + "himmel_hell.PCX";
  p.Aufgabenkarte = l + Landschaftsname + "ICAO.inf";
  p.Kumpelinfo = p.Objektordner + "Kumpelinfo.txt";
  p.MoveObjects = l + "MoveObjects.txt";
  p.Flugwegdatei = p.Allgemeinordner + "flightpath.trs";
  p.Ergebnisdatei = p.Allgemeinordner + "results.txt";
  p.Flugplatzobjekte = p.Objektordner + "airportobjects.txt";
  p.Logo = p.Allgemeinordner + "Logo.pcx";
  p.Hintergrundbild = p.Allgemeinordner + "schreibtisch.jpg";
  p.Fontbild = p.Fontordner + "Font6_12_9.PCX";
  p.Sonnenbild = p.Allgemeinordner + "Sonne.PCX";
}

void SkaliereObjektsichtweiten(float schritt, float autoGenBasis) {
  // Takes the settings 0..10 in SichtweiteObjekte and AutoGenDichte1 and overwrites them in place
  // with metres, so each call scales whatever the previous one left. A schritt of 450 maps 0..10
  // to 2000..6500 m.
  SichtweiteObjekte = 2000.0f + schritt * SichtweiteObjekte;
  AutoGenDichte1 = autoGenBasis + schritt * AutoGenDichte1;
  AutoGenSichtweiteHalb = AutoGenDichte1 / 2.0f;
}

// Expects the settings to be loaded. At the end it sets Bilddauer to 1000000 / MaxFramerate, which
// is 20000 for a cap of 50, and leaves Bilddauer untouched when the cap is 0 or less.
void InitialisiereFlug() {
  // 1. Random seed.
  if (Zufallssteuerung < 0) {
    // A negative Zufallssteuerung seeds the generator from the clocks and records that seed in
    // Zufallsstartwert.
    Randomize();
    Zufallsstartwert = static_cast<int32_t>(RandSeed);
  } else {
    // Otherwise the setting is only recorded. Random steps the generator once from its current
    // RandSeed, and the drawn value is dropped.
    Zufallsstartwert = Zufallssteuerung;
    Random(Zufallssteuerung);
  }

  // 2. Paths.
  BaueDatenpfade();

  // 3. The flight's flags, view, task and counters; the pilot's controls at neutral.
  SetzeFlugZurueck();
  SetzeSteuerungZurueck();
  setLandingSinkLimit();

  // 4. View window.
  Sichtfenster[0] = 0;
  // Bounds are inclusive, so 800 x 600 gives 0..799 and 0..599.
  Sichtfenster[1] = Bildbreite - 1;
  Sichtfenster[2] = 0;
  Sichtfenster[3] = Bildhoehe - 1;
  // A zero height falls back to a ratio of 1 instead of dividing by zero.
  Bildseitenverhaeltnis = Bildhoehe > 0 ? static_cast<float>(Bildbreite) / Bildhoehe : 1.0f;

  // 5. Sight range and the near-terrain grid; odd counts keep the viewer's cell in the middle.
  Sichtweite[0] = 9000.0f + 400.0f * SichtweitenFaktor;
  Sichtweite[1] = Sichtweite[0] + 3000.0f;
  // With SichtweitenFaktor 0 the range is 9000 m. 18000 / 223.080215 = 80.7 truncates to 80
  // columns, which becomes 79 to make it odd. 18000 / 231.899023 = 77.6 gives 77 rows, which is
  // already odd.
  NahgitterSpalten = static_cast<int32_t>(std::trunc(2.0 * Sichtweite[0] / 223.080215));
  NahgitterZeilen = static_cast<int32_t>(std::trunc(2.0 * Sichtweite[0] / 231.899023));
  if (NahgitterSpalten % 2 == 0) --NahgitterSpalten;
  if (NahgitterZeilen % 2 == 0) --NahgitterZeilen;
  // The far grid is always 40 x 40, whatever the sight range.
  FerngitterSpalten = FerngitterZeilen = 40;

  // 6. Counters and rates.
  Bildzaehler = 1;
  Zeitfaktor = 1;
  Framerate = 15.0f;
  FramerateGanzzahl = 15;
  MittlereFramerate = 15.0f;
  FramerateMesszeit = timeOfDayMilliseconds();

  // 7. Cloud base: rises towards its peak time, falls after it.
  WolkenbasisMax = 1000.0f + 100.0f * Thermikstaerke + Random(50 * Thermikstaerke);
  // With Thermikstaerke 1, the peak base is 1100..1149 m and its time is 50001..58000. Both come
  // from Random, so the seed chosen above fixes them.
  WolkenbasisZeit = 58000.0f - Random(8000);
  Simulationszeit = static_cast<double>(Startzeit);
  // Before the peak time the base rises linearly from 0; after it, the base falls as
  // WolkenbasisZeit / Startzeit. Startzeit is above 50000 on that branch, so the division is
  // defined. Example: Max 1100, peak 56000 and start 28000 give 550, which the clamp raises to
  // 700.
  if (Simulationszeit < WolkenbasisZeit) {
    Wolkenbasis = WolkenbasisMax * static_cast<float>(Startzeit) / WolkenbasisZeit;
  } else {
    Wolkenbasis = WolkenbasisMax * WolkenbasisZeit / static_cast<float>(Startzeit);
  }
  Wolkenbasis = std::clamp(Wolkenbasis, 700.0f, 3200.0f);

  // 8. Wind; direction 0 blows towards north (y points south).
  WindgeschwX = Windstaerke * std::sin(Windrichtung);
  // Windrichtung is in radians. 0 gives (0, -Windstaerke), air moving north, and pi/2 gives
  // (+Windstaerke, 0), air moving east.
  WindgeschwY = -Windstaerke * std::cos(Windrichtung);

  // 9. Altimeter.
  Bezugsdruck = 1020.0f;
  Hoehenmesserdruck = Bezugsdruck;

  // 10. Haze and object ranges: settings 0..10 become 2000..6500 m (450 m a step). DunstFern
  // follows the near-terrain range, which the terrain grid sets. The OpenGL build's step grows
  // with the sight range, 200 m at 9000 m, and its generated scenery starts at 3000 m.
  DunstBasis = 5000.0f;
  // DunstNah is 5500 m, so the second branch's step is (5500 + 1000 - 2000) / 10 = 450 m.
  DunstNah = DunstBasis + 500.0f;
  if (kx::sim::backend::scalesRangesWithSight()) {
    // At Sichtweite[0] = 9000 the step is (9000 - 7000) / 10 = 200 m. Each SichtweitenFaktor step
    // adds 400 m of range, which adds 40 m to the step.
    SkaliereObjektsichtweiten((Sichtweite[0] - 5000.0f - 2000.0f) / 10.0f, 3000.0f);
  } else {
    SkaliereObjektsichtweiten((DunstNah + 1000.0f - 2000.0f) / 10.0f, 2000.0f);
  }

  // 12. Frame-rate cap.
  if (MaxFramerate > 0) Bilddauer = 1000000 / MaxFramerate;
}

// Program-start defaults. It clears the text settings, sets most values to 0 and gives a few fixed
// starts: 800 x 600, Grafiktreiber 3, Sprache 2, texture colour depth 16, Aufgabentyp 1,
// Klappenstellung 1 and unit factors of 1. Lastvielfaches starts at 0 here, while the ViewInputs
// default is 1.
void SetzeVariablenZurueck() {
  Basisverzeichnis.clear();
  Pilotenname.clear();
  Verein.clear();
  Flugzeugkennung.clear();
  Landschaftsname.clear();
  Flugzeugtyp.clear();
  Videodatei.clear();
  Bildbreite = 800;
  Bildhoehe = 600;
  Thermikstaerke = 1;
  Windstaerke = Windrichtung = WindrichtungGrad = Boeenstaerke = 0;
  Startzeit = 0;
  Wasserballast = 0;
  SoundAn = 0;
  Zufallssteuerung = Flugmodell = Navmodell = WPDokumentation = Startszenario = 0;
  EigenerFlugplatz = Zielflugplatz = AktuellerFlugplatz = 0;
  VorherigerFlugplatz = 0;
  StartortBreite = StartortLaenge = StartpunktBreite = StartpunktLaenge = 0;
  Wendepunkt1Breite = Wendepunkt1Laenge = Wendepunkt2Breite = Wendepunkt2Laenge = 0;
  Abflughoehe = MindestAnkunftshoehe = 0;
  Eingabegeraet = Mogelfaktor = AnzahlKonkurrenten = 0;
  AussenansichtErlaubt = KumpelInfo = Wolkenhilfe = Landestoss = TrudelnErlaubt = Unzerbrechlich = 0;
  Grafiktreiber = 3;
  Lautstaerke = 0;
  Sprache = 2;
  Einheitenflag = 0;
  for (float& f : Einheitenfaktoren) f = 1.0f;
  ZeitzaehlungAbProgrammstart = WendepunkteEinzeichnen = 0;
  DokuKamera = Copilot = SeilrissWahrscheinlichkeit = Wolkengrafik = Animationen = 0;
  SichtweitenFaktor = 0;
  SichtweiteObjekte = 0;
  Objektdichte = 0;
  BremsklappenAufGashebel = 0;
  JoystickKennung = ZeitrafferSperre = 0;
  SeitenruderEmpfindlichkeit = AutoGenDichte1 = AutoGenDichte2 = 0;
  AviBreite = AviHoehe = AviBildrate = AviKompression = 0;
  AviGroesse = 0;
  AviCodec = 0;
  SichtweiteMitHoehe = ObjekteReduziert = 0;
  Cockpitbewegung = 0;
  Kanzelreflexionen = MotorErlaubt = SelbststartErlaubt = 0;
  Texturfarbtiefe = 16;
  MaxFramerate = GrafikkartenModus = ZweiFensterEinstellung = Grasbueschel = 0;
  ZweiFensterModus = WindVorhanden = 0;
  VideoSpeicherFrei = 0;
  Texturfilterung = MipmapsAn = 0;

  Bildzaehler = Aufrufzaehler = 0;
  Zeitfaktor = 1;
  Framerate = 15.0f;
  FramerateGanzzahl = 15;
  MittlereFramerate = 15.0f;
  FramerateMesszeit = 0;
  FramerateNeustart = 0;
  Simulationszeit = 0;
  Bildanfang = Bildende = Bilddauer = 0;

  FlugzeugX = FlugzeugY = FlugzeugZ = FlugzeugBreite = FlugzeugLaenge = 0;
  Kurswinkel = Nickwinkel = Schraeglage = Anstellwinkel = Fahrt = Steigen = 0;
  Grundgeschwindigkeit = Kompasskurs = HoeheUeberGrund = GelaendeZ = Vertikalwind = Abhebefahrt = 0;

  AugeX = AugeY = AugeZ = KameraAzimut = KameraElevation = KameraAbstand = KameraEntfernung = 0;
  Blickkurs = Kopfwinkel = KopfwinkelNeutral = Kopfdrehung = 0;
  Aufgabentyp = 1;

  Wolkenbasis = WolkenbasisMax = WolkenbasisZeit = WindgeschwX = WindgeschwY = 0;
  GrundgeschwX = GrundgeschwY = Hangaufwind = Aufwaermkurs = 0;
  Sichtweite[0] = Sichtweite[1] = 0;
  // Both pressures start at 1020, the same value InitialisiereFlug sets.
  Bezugsdruck = Hoehenmesserdruck = 1020.0f;
  Hoehenmesserversatz = 0;
  DunstBasis = DunstNah = DunstFern = AutoGenSichtweiteHalb = 0;
  NahgitterSpalten = NahgitterZeilen = FerngitterSpalten = FerngitterZeilen = 0;
  Bildseitenverhaeltnis = 1.0f;

  Bildschirmpuffer = Hintergrundpuffer = Tiefenpuffer3D = 0;
  for (int32_t& v : Sichtfenster) v = 0;

  Schiebewinkel = Lastvielfaches = 0;
  UeberfahrtVibration = Strukturbruch = FahrwerkAusgefahren = 0;
  Klappenstellung = 1;
  Windgeraeuschfaktor = Lastgrenze = BremsklappenMax = 0;
  Einziehfahrwerk = 0;
  for (float& v : Polarkennwerte) v = 0;
  Variomodus = 0;
  VarioMittel = EnergievarioMittel = Motortonhoehe = 0;

  // With RandSeed 0 the sequence is the same on every start until Randomize runs.
  RandSeed = 0;
  Zufallsstartwert = 0;
  Datenpfade = DatenpfadeTyp{};
  // Runs last because it reads Eingabegeraet and SoundAn, both set to 0 above, so force effects
  // and sound start off.
  SetzeFlugZurueck();
}

namespace {
// Program-start values before anything else runs.
[[maybe_unused]] const bool g_initialised = (SetzeVariablenZurueck(), true);
}  // namespace
