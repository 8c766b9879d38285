// The keyboard: the ordered entry list, its repeat guard, and the flying keys.
#include "Tasten.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>
#include <vector>

#include "AC.h"
#include "Cockpit.h"
#include "Flugaufgaben.h"
#include "Kumpelinfo.h"
#include "moveobjekte.h"
#include "moveobjekte_Staub.h"
#include "SimulatorServices.h"
#include "Sollfahrttools.h"
#include "SoundU.h"
#include "Steuerung.h"
#include "Tasten_Optionen.h"
#include "Strings.h"
#include "Tasten_Ansicht.h"
#include "Variablen.h"
#include "Win_Verwaltung_Hilfsroutinen.h"
#include "Win_Verwaltung_Startszenario.h"
#include "fliegen.h"
#include "fliegen_Bodenkontakt.h"
#include "fliegen_Hilfsmotor.h"
#include "fliegen_Start.h"

float SchlepperKurvenrate;
bool TasteGehalten[kTastensperren];

namespace {
// A press kept for the start, with the modifiers held at the press.
struct GemerkterDruck {
  const Tasteneintrag* eintrag;
  bool strg, umschalt, alt;
};
std::vector<GemerkterDruck> g_gemerkt;
// While a kept press acts: its modifiers, which its action reads in place of the keyboard's.
const GemerkterDruck* g_druckImNachholen = nullptr;
}  // namespace

void SetzeTastenZurueck() {
  for (int32_t& s : Tastensperre) s = 0;
  for (bool& g : TasteGehalten) g = false;
  g_gemerkt.clear();
  SchlepperKurvenrate = 0;
  FahrwerkWarAusgefahren = 0;
}

namespace {
[[maybe_unused]] const bool g_initialised = (SetzeTastenZurueck(), true);

constexpr float kGrad = 57.3f;
constexpr int32_t kEinmalSlot = 6;  // clicks and one-shot sounds

// Trim step of one frame held: 0.25 degrees at 25 frames a second, so 6.25 degrees a second at
// any frame rate.
float trimmschritt() { return 0.25f / kGrad * 25.0f / std::max(Framerate, 1.0f); }

bool unten(int taste) {
  if (const GemerkterDruck* d = g_druckImNachholen) {
    if (taste == scan::kCtrl) return d->strg;
    if (taste == scan::kShift) return d->umschalt;
    if (taste == scan::kAlt) return d->alt;
  }
  return kx::sim::services().keys->isDown(taste);
}

bool passt(Halten h, int taste) {
  switch (h) {
    case Halten::gedrueckt: return unten(taste);
    case Halten::los: return !unten(taste);
    case Halten::egal: break;
  }
  return true;
}

void klick() { SpieleSound("tock.wav", kEinmalSlot, 1, 50, 50, -1); }
void meldung(int32_t zeile, int32_t farbe, std::string_view text) {
  ZeigeMeldung(zeile, 0, farbe, 1, text);
}

bool laeuft() { return SimulationLaeuft == 1; }
// The entries from U to E act only while the flight runs and the glider has not rolled out.
bool imFlug() { return SimulationLaeuft == 1 && Ausgerollt == 0; }
bool imFlugMitEntwicklerwert() { return imFlug() && Mogelfaktor == kMogelfaktorEntwickler; }

// ---- Guard slots ----------------------------------------------------------------------------------
// One slot per guarded entry, numbered in the order of the list; the view and option keys' entries
// take the numbers between (listed where their entries go). Keypad . shares its slot with Ctrl+C.
enum Sperre : int32_t {
  kSperreF = 0,
  kSperreA = 1,
  kSperreStrgA = 2,
  kSperreT = 3,
  // 4 F1, 5 Ctrl+F1, 6 F4, 7 F5, 8 Ctrl+F5, 9 F6, 10 Ctrl+F6, 11 Ctrl+7, 12 Alt+7, 13 Ctrl+3,
  // 14 Alt+3, 15 Ctrl+4, 16 Alt+4, 17 Ctrl+2, 18 Alt+2, 19 F7, 20 F8
  kSperreStrgF8 = 21,
  kSperreAltF8 = 22,
  // 23 F9, 24 F10, 25 Alt+F11, 26 Alt+F12, 27 Enter
  kSperreNumMal = 28,
  kSperreR = 29,
  kSperreNum3 = 30,
  kSperreNum9 = 31,
  kSperreK = 32,
  kSperreI = 33,
  kSperreAltI = 34,
  kSperreStrgT = 35,
  kSperreStrgF12 = 36,
  kSperreStrgF11 = 37,
  kSperreS = 38,
  kSperreG = 39,
  kSperreQ = 40,
  kSperreDruckHoch = 41,
  kSperreDruckRunter = 42,
  kSperreNumKomma = 43,  // shared with Ctrl+C
  kSperreNum0 = 44,
  kSperreU = 45,
  kSperreH = 46,
  kSperreTab = 47,
  kSperreD = 48,
  kSperreE = 49,
  kSperreShiftD = 50,
  kSperreShiftE = 51,
  kSperreShiftF = 52,
  kSperreV = 53,
  kSperreC = 54,
  kSperreAltC = 55,
  kSperreL = 56,
  kSperreN = 57,  // N and Ctrl+N
  kSperreStrgH = 58,
  kSperreB = 59,
  kSperreO = 60,
  kSperreY = 61,
  kSperreStrgV = 62,
  kSperreStrgJ = 63,
  kSperreM = 64,
  kSperreJ = 65,
  kSperreMinus = 66,
  // 67 Ctrl+S
  kSperreStrgL = 68,
  kSperreStrgR = 69,
  kSperreShiftZiffer = 70,
  // 71 Ctrl+I, 72 Shift+I
  kSperreMacCreadyHoch = 73,
  kSperreMacCreadyRunter = 74,
  kSperreLauter = 75,
  kSperreLeiser = 76,
  kSperreVariotonLauter = 77,
  kSperreVariotonLeiser = 78,
};

// ---- Flying keys ----------------------------------------------------------------------------------

Druck rolleLinks() {
  if (laeuft()) RolleLinks();
  return Druck::verbraucht;
}
Druck rolleRechts() {
  if (laeuft()) RolleRechts();
  return Druck::verbraucht;
}
Druck ziehen() {
  if (laeuft()) ZieheKnueppel();
  return Druck::verbraucht;
}
Druck druecken() {
  if (laeuft()) DrueckeKnueppel();
  return Druck::verbraucht;
}
Druck seitenruderLinks() {
  if (Autopilot == 0) TreteSeitenruderLinks();
  return Druck::verbraucht;
}
Druck seitenruderRechts() {
  if (Autopilot == 0) TreteSeitenruderRechts();
  return Druck::verbraucht;
}

Druck autopilot() {
  Autopilot = Autopilot == 1 ? 0 : 1;
  klick();
  return Druck::verbraucht;
}

Druck zeitraffer() {
  if (ZeitrafferSperre == 0) {
    Zeitraffer = Zeitraffer == 1 ? 0 : 1;
    Zeitfaktor = Zeitraffer == 1 ? 4 : 1;
  }
  klick();
  return Druck::verbraucht;
}

Druck trimmungKopflastig() {
  // The trim ends at its limit, not a frame's step beyond it.
  if (Trimmung > TrimmungMin) {
    Trimmung = std::max(TrimmungMin, Trimmung - trimmschritt());
    klick();
  }
  return Druck::verbraucht;
}
Druck trimmungSchwanzlastig() {
  if (Trimmung < TrimmungMax) {
    Trimmung = std::min(TrimmungMax, Trimmung + trimmschritt());
    klick();
  }
  return Druck::verbraucht;
}

Druck autokoordination() {
  Autokoordination = Autokoordination == 1 ? 0 : 1;
  meldung(1, 0, Autokoordination == 1 ? TxtAutokoordinationEin : TxtAutokoordinationAus);
  klick();
  return Druck::verbraucht;
}

// A flap step; while the glider waits on an aerotow the lift-off speed follows the new setting.
void klappenGesetzt() {
  if (SimulationLaeuft == 0 && FSchlepp == 1 && Ausgeklinkt == 0) BerechneMindestgeschwindigkeit();
}
Druck klappeHoch() {
  if (Klappenstellung < Klappenzahl) {
    Klappenstellung += 1;
    KlappenwechselNach = Klappenstellung;
    klick();
  }
  klappenGesetzt();
  return Druck::verbraucht;
}
Druck klappeRunter() {
  if (Klappenstellung > 1) {
    Klappenstellung -= 1;
    KlappenwechselNach = Klappenstellung;
    klick();
  }
  klappenGesetzt();
  return Druck::verbraucht;
}

// Water dump, 5 kg per second; the polar follows the lighter glider.
Druck wasserAblassen() {
  if (Wasserballast > 1) {
    Wasserballast -= 5 / Framerate;
  } else {
    Wasserballast = 0;
  }
  BerechnePolarkennwerte();
  if (FlugspurAn == 0 && WasserAblassen == 0) {
    for (Punkt3D& p : Flugspurpunkte) p = Punkt3D{FlugzeugX, FlugzeugY, FlugzeugZ};
    WasserAblassen = 1;
  }
  return Druck::verbraucht;
}

// The last step out may pass BremsklappenMax by up to one step.
Druck bremsklappenAus() {
  if (Bremsklappen < BremsklappenMax) {
    Bremsklappen += BremsklappenSchritt;
    BremsklappenVoll = 0;
    klick();
  } else {
    BremsklappenVoll = 1;
  }
  return Druck::verbraucht;
}
Druck bremsklappenEin() {
  if (Bremsklappen > 0) {
    Bremsklappen -= BremsklappenSchritt;
    klick();
  }
  if (Bremsklappen < 0) Bremsklappen = 0;
  if (Bremsklappen < BremsklappenMax) BremsklappenVoll = 0;
  return Druck::verbraucht;
}

// Undercarriage: only a retractable one, in the air. Otherwise the press is tried again.
Druck fahrwerk() {
  if (Einziehfahrwerk != 1 || AmBoden != 0 || Abgehoben != 1) return Druck::behalten;
  FahrwerkWarAusgefahren = FahrwerkAusgefahren;
  FahrwerkAusgefahren = FahrwerkAusgefahren == 1 ? 0 : 1;
  const int32_t laut =
      Cockpitansicht == 1 ? 70 : static_cast<int32_t>(std::nearbyint(70 - KameraEntfernung / 4));
  if (FahrwerkAusgefahren == 1) {
    meldung(1, 1, TxtFahrwerkAusgefahren);
    SpieleSound("UCDOWN.wav", kEinmalSlot, 1, laut, laut, -1);
  } else {
    meldung(1, 0, TxtFahrwerkEingefahren);
    SpieleSound("UCUP.wav", kEinmalSlot, 1, laut, laut, -1);
  }
  return Druck::verbraucht;
}

Druck positionEinfrieren() {
  PositionEingefroren = PositionEingefroren == 1 ? 0 : 1;
  return Druck::verbraucht;
}

// The tow plane turns at 15 degrees per second while the key is held (and until no key is).
Druck schlepperLinks() {
  SchlepperKurvenrate = -(15 / kGrad) / Framerate;
  return Druck::verbraucht;
}
Druck schlepperRechts() {
  SchlepperKurvenrate = (15 / kGrad) / Framerate;
  return Druck::verbraucht;
}

// Departure request of a task (Ctrl cancels it).
Druck abflugAnmelden() {
  if (Aufgabentyp < 2 || Aufgabentyp > 4 || AbflugGueltig != 0) return Druck::verbraucht;
  const bool strg = unten(scan::kCtrl);
  if (Abfluganmeldung == 0 && !strg) {
    Abfluganmeldung = 1;
    meldung(1, 0, TxtAbflugAnmeldung);
    meldung(2, 0, TxtZeitstartHinweis1);
    meldung(3, 0, TxtZeitstartHinweis2);
  } else if (Abfluganmeldung == 1 && strg) {
    Abfluganmeldung = 0;
    meldung(1, 0, TxtAbfluganmeldungGeloescht);
  }
  klick();
  return Druck::verbraucht;
}

// Engine on or off; the engine unit runs the 13-second sequence and clears MotorAnlassen.
Druck motor() {
  if (Motorwert <= 0 || MotorErlaubt != 1 || !laeuft()) return Druck::verbraucht;
  Gasstellung = 10;
  Motordrehzahl = 10;
  if (MotorLaeuft == 0) {
    if (Fahrt >= MotorstartMaxFahrt) {
      meldung(1, 0, TxtZuSchnellMotorstart);
      klick();
    } else if (MotorAnlassen == 0) {
      MotorEingeschaltet = 1;
      MotorAnlassen = 1;
      SpieleSound("hilfsmotor_an_13s.wav", kHilfsmotorSlot, 1, 70, 70, -1);
    }
  } else if (MotorAnlassen == 0) {
    StoppeSound(kHilfsmotorSlot);
    MotorEingeschaltet = 0;
    MotorLaeuft = 0;
    MotorAnlassen = 1;
    SpieleSound("hilfsmotor_aus_13s.wav", kHilfsmotorSlot, 1, 70, 70, -1);
  }
  return Druck::verbraucht;
}

// Back into trimmed straight flight (easy flight model), every frame while Space is held.
void getrimmterGeradeausflug() {
  Startbild = Bildzaehler;
  AktuelleLuftdichte = Luftdichte(-FlugzeugZ);
  Trimmung = 0;
  Ca = Auftriebsbeiwert(Klappenstellung, 0);
  // A wing that carries nothing at trim angle 0 has no trimmed speed: the speeds stay as they are.
  const float v = Ca > 0 ? std::sqrt(Gewicht / Flaechengroesse / Ca * 2 / AktuelleLuftdichte) : 0.0f;
  if (std::isfinite(v) && v > 0) {
    const int32_t f = std::clamp(Klappenstellung, 1, kMaxKlappen);
    Abhebefahrt = v;
    Fahrt = v;
    Steigen = PolarKoeffizienten[f] * v * v + PolarKoeffizienten[7 + f] * v + PolarKoeffizienten[14 + f];
  }
  Nickwinkel = 0;
  Schraeglage = 0;
  ImTrudeln = 0;
}

bool fluegelWaagerecht() { return std::fabs(Schraeglage) < 0.2f / kGrad; }

// The presses kept for the start act, in the order they were made, as if made now.
void gemerkteDrueckeAusfuehren() {
  const std::vector<GemerkterDruck> drucke = std::move(g_gemerkt);
  g_gemerkt.clear();
  for (const GemerkterDruck& d : drucke) {
    const Tasteneintrag& t = *d.eintrag;
    if (t.Gruppe && !t.Gruppe()) continue;
    g_druckImNachholen = &d;
    const Druck ergebnis = t.Aktion();
    g_druckImNachholen = nullptr;
    // A press that counted for nothing leaves a still held key to be tried again.
    if (ergebnis == Druck::verbraucht) Tastensperre[t.Sperre] = Bildzaehler;
    else TasteGehalten[t.Sperre] = false;
  }
}

// The start of the flight (the wings level).
void starteFlug() {
  StartVorgemerkt = 0;
  Seitenruder = 0;
  SimulationLaeuft = 1;
  Bildzaehler = 1;
  FramerateMesszeit = static_cast<double>(LiesMillisekunden());
  StoppeSound(kEinmalSlot);
  // The launch begins 0.6 s later. From now on the airfield's own gliders wait for the winch;
  // a winch launch shows its cable at once.
  if (Windenstart == 1 || FSchlepp == 1 || SelbststartAktiv == 1) {
    LegeStartbilderFest();
    if (validAirfield(AktuellerFlugplatz)) Flugplaetze[AktuellerFlugplatz].WindeBelegt = 1;
    if (Windenstart == 1) SeilImBild = 1;
  }
  if (ZeitzaehlungAbProgrammstart == 1 && Aufgabentyp >= 2 && Aufgabentyp <= 5) {
    AbflugGueltig = 1;
    Abflugzeit = static_cast<float>(Simulationszeit);
    meldung(1, 0, TxtAbflugRegistriert);
    meldung(2, 0, TxtZeitLaeuft);
    if (WPDokumentation == 1) {
      // The page still shows the start banner: the photo waits for the first flying frame.
      StartfotoFaellig = 1;
      SpieleSound("camera.wav", kEinmalSlot, 1, 70, 70, -1);
    }
  }
  gemerkteDrueckeAusfuehren();
}

// Start of the flight; pressed while the start-up still levels the wings, the start follows on
// the first frame they are level. In flight the level-off.
Druck leertaste() {
  if (SimulationLaeuft == 0) {
    if (fluegelWaagerecht()) starteFlug();
    else StartVorgemerkt = 1;
    return Druck::verbraucht;
  }
  if (Bildzaehler > 10 && Abgehoben == 1 && AmBoden == 0) {
    if (Flugmodell == 1) {
      getrimmterGeradeausflug();
    } else if (std::fabs(Schraeglage) < 2 / kGrad) {
      Schraeglage = 0;
      Rollrate = 0;
      Seitenruder = 0;
    }
  }
  return Druck::verbraucht;
}

// Release of the rope or cable once lifted off.
Druck ausklinken() {
  if (Abgehoben != 1 || Ausgeklinkt != 0) return Druck::verbraucht;
  KlinkeAus();
  return Druck::verbraucht;
}

// Engine power by digit with Shift: 1 .. 9 give 10 .. 90 %, 0 gives 100 %; the last held wins.
Druck gasstellung() {
  if (MotorLaeuft != 1) return Druck::verbraucht;
  for (int taste = scan::kZiffer1; taste <= scan::kZiffer0; ++taste) {
    if (unten(taste)) Gasstellung = static_cast<float>(10 * (taste - scan::kZiffer1 + 1));
  }
  if (Gasstellung > 20 && AmBoden == 1) Abgehoben = 0;
  return Druck::verbraucht;
}

// Scan code of digit d (1 .. 9).
constexpr int ziffer(int d) { return scan::kZiffer1 + d - 1; }

using H = Halten;
constexpr H egal = H::egal, gedrueckt = H::gedrueckt, los = H::los;
namespace o = optionstasten;

// The whole keyboard in the order of testing. Rows: key, Ctrl, Shift, Alt, slot, divisor,
// group condition (before the key), condition tested with the key, action, repeats while held.
const Tasteneintrag kEintraege[] = {
    {scan::kNum4, los, egal, egal, kKeineSperre, 4, nullptr, nullptr, rolleLinks},
    {scan::kNum6, los, egal, egal, kKeineSperre, 4, nullptr, nullptr, rolleRechts},
    {scan::kNum2, los, egal, egal, kKeineSperre, 4, nullptr, nullptr, ziehen},
    {scan::kNum8, los, egal, egal, kKeineSperre, 4, nullptr, nullptr, druecken},
    {scan::kKomma, egal, egal, egal, kKeineSperre, 4, nullptr, nullptr, seitenruderLinks},
    {scan::kPunkt, egal, egal, egal, kKeineSperre, 4, nullptr, nullptr, seitenruderRechts},
    {scan::kF, los, los, los, kSperreF, 4, nullptr, nullptr, o::bildschirmfoto},
    {scan::kA, los, egal, los, kSperreA, 4, nullptr, nullptr, autopilot},
    {scan::kA, gedrueckt, egal, los, kSperreStrgA, 4, nullptr, nullptr, o::hilfslinien},
    {scan::kT, los, egal, egal, kSperreT, 4, nullptr, nullptr, zeitraffer},
    {scan::kF1, los, egal, egal, ansicht::kF1, 4, nullptr, nullptr, ansicht::f1},
    {scan::kF1, gedrueckt, egal, egal, ansicht::kStrgF1, 4, nullptr, nullptr, ansicht::strgF1},
    {scan::kF2, los, egal, egal, kKeineSperre, 4, nullptr, nullptr, ansicht::f2},
    {scan::kF3, los, egal, egal, kKeineSperre, 4, nullptr, nullptr, ansicht::f3},
    {scan::kF2, gedrueckt, egal, egal, kKeineSperre, 4, nullptr, nullptr, ansicht::strgF2},
    {scan::kF3, gedrueckt, egal, egal, kKeineSperre, 4, nullptr, nullptr, ansicht::strgF3},
    {scan::kF4, egal, egal, egal, ansicht::kF4, 4, nullptr, nullptr, ansicht::f4},
    {scan::kF5, los, egal, los, ansicht::kF5, 4, nullptr, nullptr, ansicht::f5},
    {scan::kF5, gedrueckt, egal, los, ansicht::kStrgF5, 4, nullptr, nullptr, ansicht::strgF5},
    {scan::kF6, los, egal, egal, ansicht::kF6, 4, nullptr, nullptr, ansicht::f6},
    {scan::kF6, gedrueckt, egal, los, ansicht::kStrgF6, 4, nullptr, nullptr, ansicht::strgF6},
    {ziffer(7), gedrueckt, egal, los, ansicht::kStrg7, 4, nullptr, nullptr, ansicht::strg7},
    {ziffer(7), los, egal, gedrueckt, ansicht::kAlt7, 4, nullptr, nullptr, ansicht::alt7},
    {ziffer(3), gedrueckt, egal, los, ansicht::kStrg3, 4, nullptr, nullptr, ansicht::strg3},
    {ziffer(3), los, egal, gedrueckt, ansicht::kAlt3, 4, nullptr, nullptr, ansicht::alt3},
    {ziffer(4), gedrueckt, egal, los, ansicht::kStrg4, 4, nullptr, nullptr, ansicht::strg4},
    {ziffer(4), los, egal, gedrueckt, ansicht::kAlt4, 4, nullptr, nullptr, ansicht::alt4},
    {ziffer(2), gedrueckt, egal, los, ansicht::kStrg2, 4, nullptr, nullptr, ansicht::strg2},
    {ziffer(2), los, egal, gedrueckt, ansicht::kAlt2, 4, nullptr, nullptr, ansicht::alt2},
    {scan::kF7, egal, egal, egal, ansicht::kF7, 4, nullptr, nullptr, ansicht::f7},
    {scan::kF8, los, egal, los, ansicht::kF8, 4, nullptr, nullptr, ansicht::f8},
    {scan::kF1 + 7, gedrueckt, egal, los, kSperreStrgF8, 4, nullptr, nullptr, o::sichtanpassung},
    {scan::kF1 + 7, los, egal, gedrueckt, kSperreAltF8, 4, nullptr, nullptr, o::objekteReduziert},
    {scan::kF9, egal, egal, egal, ansicht::kF9, 4, nullptr, nullptr, ansicht::f9},
    {scan::kF10, egal, egal, egal, ansicht::kF10, 4, nullptr, nullptr, ansicht::f10},
    {scan::kF11, los, egal, egal, kKeineSperre, 4, nullptr, nullptr, ansicht::f11},
    {scan::kF11, egal, egal, gedrueckt, ansicht::kAltF11, 8, nullptr, nullptr, ansicht::altF11, true},
    {scan::kF12, egal, egal, gedrueckt, ansicht::kAltF12, 8, nullptr, nullptr, ansicht::altF12, true},
    {scan::kF12, los, egal, egal, kKeineSperre, 4, nullptr, nullptr, ansicht::f12},
    {scan::kEnter, egal, egal, egal, ansicht::kEnter, 4, nullptr, nullptr, ansicht::enter},
    {scan::kNum7, los, egal, egal, kKeineSperre, 4, nullptr, nullptr, trimmungKopflastig},
    {scan::kNum1, los, egal, egal, kKeineSperre, 4, nullptr, nullptr, trimmungSchwanzlastig},
    {scan::kNumMal, los, egal, egal, kSperreNumMal, 4, nullptr, nullptr, o::variomodus},
    // One step per press whatever the frame rate; held, about four steps a second.
    {scan::kNumPlus, egal, egal, egal, kSperreMacCreadyHoch, 4, o::freieKameraAus, nullptr, o::macCreadyHoch, true},
    {scan::kNumMinus, egal, egal, egal, kSperreMacCreadyRunter, 4, o::freieKameraAus, nullptr, o::macCreadyRunter,
     true},
    {scan::kNumPlus, egal, egal, gedrueckt, kSperreLauter, 4, o::freieKameraAus, nullptr, o::lauter, true},
    {scan::kNumMinus, egal, egal, gedrueckt, kSperreLeiser, 4, o::freieKameraAus, nullptr, o::leiser, true},
    {scan::kNumPlus, gedrueckt, egal, egal, kSperreVariotonLauter, 4, o::freieKameraAus, nullptr, o::variotonLauter,
     true},
    {scan::kNumMinus, gedrueckt, egal, egal, kSperreVariotonLeiser, 4, o::freieKameraAus, nullptr, o::variotonLeiser,
     true},
    // With the free camera keypad + and - move it.
    {scan::kNumPlus, egal, egal, egal, kKeineSperre, 4, ansicht::freieKamera, nullptr,
     ansicht::freieKameraHoch},
    {scan::kNumMinus, egal, egal, egal, kKeineSperre, 4, ansicht::freieKamera, nullptr,
     ansicht::freieKameraRunter},
    {scan::kR, los, egal, los, kSperreR, 4, nullptr, nullptr, autokoordination},
    {scan::kNum3, los, egal, egal, kSperreNum3, 4, nullptr, nullptr, klappeHoch, true},
    {scan::kNum9, los, egal, egal, kSperreNum9, 4, nullptr, nullptr, klappeRunter, true},
    {scan::kK, egal, egal, egal, kSperreK, 2, nullptr, nullptr, o::kartenseite},
    {scan::kI, los, los, los, kSperreI, 4, nullptr, nullptr, o::namen},
    {scan::kI, los, los, gedrueckt, kSperreAltI, 4, nullptr, nullptr, o::framerateAnzeige},
    {scan::kT, gedrueckt, egal, egal, kSperreStrgT, 4, nullptr, nullptr, o::uhrzeit},
    {scan::kF12, gedrueckt, egal, egal, kSperreStrgF12, 4, nullptr, nullptr, o::hrTexturen},
    {scan::kF11, gedrueckt, egal, egal, kSperreStrgF11, 4, nullptr, nullptr, o::texturglaettung},
    {scan::kS, los, egal, los, kSperreS, 4, nullptr, nullptr, o::soundPause},
    {scan::kG, los, los, los, kSperreG, 4, nullptr, nullptr, o::navigationsseite},
    // The digits of the navigation page in the order 0, 1 .. 9: the last held wins.
    {scan::kZiffer0, egal, egal, egal, kKeineSperre, 4, o::navigationsseiteAn, nullptr, o::navigationsmodus0},
    {scan::kZiffer1, egal, egal, egal, kKeineSperre, 4, o::navigationsseiteAn, nullptr, o::navigationsmodus1},
    {scan::kZiffer1 + 1, egal, egal, egal, kKeineSperre, 4, o::navigationsseiteAn, nullptr, o::navigationsmodus2},
    {scan::kZiffer1 + 2, egal, egal, egal, kKeineSperre, 4, o::navigationsseiteAn, nullptr, o::navigationsmodus3},
    {scan::kZiffer1 + 3, egal, egal, egal, kKeineSperre, 4, o::navigationsseiteAn, nullptr, o::navigationsmodus4},
    {scan::kZiffer1 + 4, egal, egal, egal, kKeineSperre, 4, o::navigationsseiteAn, nullptr, o::navigationsmodus5},
    {scan::kZiffer1 + 5, egal, egal, egal, kKeineSperre, 4, o::navigationsseiteAn, nullptr, o::navigationsmodus6},
    {scan::kZiffer1 + 6, egal, egal, egal, kKeineSperre, 4, o::navigationsseiteAn, nullptr, o::navigationsmodus7},
    {scan::kZiffer1 + 7, egal, egal, egal, kKeineSperre, 4, o::navigationsseiteAn, nullptr, o::navigationsmodus8},
    {scan::kZiffer1 + 8, egal, egal, egal, kKeineSperre, 4, o::navigationsseiteAn, nullptr, o::navigationsmodus9},
    {scan::kQ, egal, egal, egal, kSperreQ, 4, nullptr, nullptr, o::druckEinstellen},
    {scan::kNumPlus, egal, egal, egal, kSperreDruckHoch, 4, nullptr, o::druckEinstellenAn, o::druckHoch, true},
    {scan::kNumMinus, egal, egal, egal, kSperreDruckRunter, 4, nullptr, o::druckEinstellenAn, o::druckRunter, true},
    {scan::kP, egal, egal, egal, kKeineSperre, 4, nullptr, nullptr, o::diaschau},
    {scan::kW, egal, egal, egal, kKeineSperre, 4, nullptr, nullptr, wasserAblassen},
    {scan::kNumKomma, egal, egal, egal, kSperreNumKomma, 4, nullptr, nullptr, bremsklappenAus, true},
    {scan::kNum0, egal, egal, egal, kSperreNum0, 4, nullptr, nullptr, bremsklappenEin, true},
    // U, H, D and E pressed while the start is coming act as it comes.
    {scan::kU, egal, egal, los, kSperreU, 4, imFlug, nullptr, fahrwerk, false, true},
    {scan::kH, los, egal, egal, kSperreH, 4, imFlug, nullptr, o::thermikhilfe, false, true},
    {scan::kTab, egal, egal, egal, kSperreTab, 4, imFlugMitEntwicklerwert, nullptr,
     positionEinfrieren},
    {scan::kZ, egal, egal, egal, kKeineSperre, 4, imFlug, nullptr, schlepperLinks},
    {scan::kX, egal, egal, egal, kKeineSperre, 4, imFlug, nullptr, schlepperRechts},
    {scan::kD, egal, los, los, kSperreD, 4, imFlug, nullptr, abflugAnmelden, false, true},
    // Shift up: Shift+E switches the language and never the engine.
    {scan::kE, los, los, los, kSperreE, 4, imFlug, nullptr, motor, false, true},
    {scan::kD, egal, gedrueckt, los, kSperreShiftD, 4, nullptr, nullptr, o::deutsch},
    {scan::kE, egal, gedrueckt, los, kSperreShiftE, 4, nullptr, nullptr, o::englisch},
    {scan::kF, los, gedrueckt, los, kSperreShiftF, 4, nullptr, nullptr, o::franzoesisch},
    {scan::kV, los, egal, egal, kSperreV, 4, nullptr, nullptr, o::varioton},
    {scan::kC, los, egal, los, kSperreC, 4, nullptr, nullptr, o::datenbox},
    {scan::kC, gedrueckt, egal, egal, kSperreNumKomma, 4, nullptr, nullptr, o::cockpitbewegung},
    {scan::kC, egal, egal, gedrueckt, kSperreAltC, 4, nullptr, nullptr, o::cockpitanzeige},
    {scan::kSpace, egal, egal, egal, kKeineSperre, 4, nullptr, nullptr, leertaste},
    {scan::kBackspace, egal, egal, egal, kKeineSperre, 4, nullptr, nullptr, ausklinken},
    {scan::kL, los, egal, los, kSperreL, 4, nullptr, nullptr, o::flugspur},
    {scan::kN, egal, egal, egal, kSperreN, 4, nullptr, nullptr, o::landehilfen},
    {scan::kH, gedrueckt, egal, egal, kSperreStrgH, 4, nullptr, nullptr, o::hoeheUeberGrund},
    {scan::kB, egal, egal, egal, kSperreB, 4, nullptr, nullptr, o::luftdruck},
    {scan::kO, egal, egal, egal, kSperreO, 4, nullptr, nullptr, o::flugplaetze},
    {scan::kY, egal, egal, egal, kSperreY, 4, nullptr, nullptr, o::smartview},
    {scan::kV, gedrueckt, egal, egal, kSperreStrgV, 4, nullptr, nullptr, o::variomodusTaste},
    {scan::kJ, gedrueckt, egal, los, kSperreStrgJ, 4, nullptr, nullptr, o::kraftEffekte},
    {scan::kM, egal, egal, egal, kSperreM, 4, nullptr, nullptr, o::flugweg},
    {scan::kJ, los, egal, los, kSperreJ, 4, nullptr, nullptr, o::video},
    {scan::kMinus, egal, egal, los, kSperreMinus, 4, nullptr, nullptr, o::ortschaften},
    {scan::kS, gedrueckt, egal, los, ansicht::kStrgS, 4, nullptr, nullptr, ansicht::strgS},
    {scan::kL, gedrueckt, egal, los, kSperreStrgL, 4, nullptr, nullptr, o::logo},
    {scan::kR, gedrueckt, egal, los, kSperreStrgR, 4, nullptr, nullptr, o::kanzelreflexionen},
    {scan::kShift, los, egal, los, kSperreShiftZiffer, 4, nullptr, nullptr, gasstellung, true},
    {scan::kI, gedrueckt, egal, los, ansicht::kStrgI, 4, nullptr, nullptr, ansicht::strgI},
    {scan::kI, egal, gedrueckt, los, ansicht::kUmschaltI, 4, nullptr, nullptr, ansicht::umschaltI},
};

// The flight has not started, but will: a Space waits for the wings, or is held in this frame.
bool startKommt() { return SimulationLaeuft == 0 && (StartVorgemerkt == 1 || unten(scan::kSpace)); }

bool kombinationGedrueckt(const Tasteneintrag& t) {
  return unten(t.Taste) && passt(t.Strg, scan::kCtrl) && passt(t.Umschalt, scan::kShift) &&
         passt(t.Alt, scan::kAlt) && (!t.Mitbedingung || t.Mitbedingung());
}

// The guard measures the time since the entry last acted. A slot ahead of the frame count dates
// from before the count restarted at the flight start: the guard is open.
bool sperreOffen(const Tasteneintrag& t) {
  const int32_t abstand = Bildzaehler - Tastensperre[t.Sperre];
  return abstand < 0 || static_cast<float>(abstand) > Framerate / static_cast<float>(t.Teiler);
}

// A press of an in-flight toggle while the start is coming: kept, with its modifiers, until it comes.
void merkeFuerStart(const Tasteneintrag& t) {
  if (!kombinationGedrueckt(t)) {
    TasteGehalten[t.Sperre] = false;
  } else if (sperreOffen(t) && !TasteGehalten[t.Sperre]) {
    g_gemerkt.push_back({&t, unten(scan::kCtrl), unten(scan::kShift), unten(scan::kAlt)});
    Tastensperre[t.Sperre] = Bildzaehler;
    TasteGehalten[t.Sperre] = true;
  }
}

}  // namespace

void verarbeiteEintraege(const Tasteneintrag* eintraege, int anzahl) {
  for (int i = 0; i < anzahl; ++i) {
    const Tasteneintrag& t = eintraege[i];
    if (t.Gruppe && !t.Gruppe()) {
      if (t.NachStart && t.Sperre != kKeineSperre && startKommt()) merkeFuerStart(t);
      continue;
    }
    const bool gedrueckt = kombinationGedrueckt(t);
    if (t.Sperre == kKeineSperre) {
      if (gedrueckt) t.Aktion();
      continue;
    }
    if (!gedrueckt) {
      if (!t.Wiederholen) TasteGehalten[t.Sperre] = false;
    } else if (sperreOffen(t) && (t.Wiederholen || !TasteGehalten[t.Sperre])) {
      if (t.Aktion() == Druck::verbraucht) {
        Tastensperre[t.Sperre] = Bildzaehler;
        if (!t.Wiederholen) TasteGehalten[t.Sperre] = true;
      }
    }
  }
}

void HalteTastenNachPause() { TasteGehalten[kSperreN] = true; }

void VerarbeiteTasten() {
  computeControlRates();
  if (StartVorgemerkt == 1 && SimulationLaeuft == 0 && fluegelWaagerecht()) starteFlug();
  if (unten(0)) {
    verarbeiteEintraege(kEintraege, static_cast<int>(std::size(kEintraege)));
    return;
  }
  // No key at all: every toggle may act again, the controls return to neutral and the held-key
  // effects end.
  for (bool& g : TasteGehalten) g = false;
  if (JoystickAktiv == 0) {
    QuerruderAktiv = HoehenruderAktiv = SeitenruderAktiv = WendemomentAktiv = 0;
    SeitenruderrollenAktiv = 0;
  }
  SchlepperKurvenrate = 0;
  WasserAblassen = 0;
}
