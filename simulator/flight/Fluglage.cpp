// Attitude: bank, sideslip and angle of attack following the controls; stall, spin, stall warning,
// buffet, overspeed and load; turbulence, gusts and the cockpit shake.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "AC.h"
#include "Aufwind.h"
#include "Cockpit.h"
#include "Joysticktools_Effekte.h"
#include "Landschafttools.h"
#include "SoundU.h"
#include "Steuerung.h"
#include "Strings.h"
#include "Win_Verwaltung_Hilfsroutinen.h"
#include "fliegen.h"

float Ruderschieben, SchiebewinkelTrudeln, Trudelgieren, Trudelrollen;
int32_t Trudelphase;
uint8_t TrudelnEntwickelt;
int32_t Trudelbeginn;
float TrudelRichtung, Boeenrollen, Boeenschieben, Boeennicken, Boeensumme, Turbulenz,
    WindenNickversatz, FahrwerkEingezogenWinkel, FahrwerkEingezogenTiefe, Schuettelwert,
    SchuettelKopfversatz;
uint8_t BuffetTonAn, StallVibration;

namespace {

constexpr float kGrad = 57.3f;
constexpr int32_t kEinmalSlot = 6;     // one-shot sounds
constexpr int32_t kKnarrenSlot = 10;   // the overspeed creak, silenced when the structure fails

// One gust disturbance: an accumulator running towards a target and back.
struct Lageboee {
  float summe = 0;
  float ziel = 0;
  int32_t phase = 0;  // 0 idle, 1 active (bank) or rising, 2 falling
};
Lageboee g_rollboee, g_schiebeboee, g_nickboee;

// The cockpit shake.
bool g_schuettelnLaeuft = false;
float g_schuettelSpitze = 0;

// Time the stall yaw needs to grow to the spin rate: 18 sub-steps at 25 frames per second.
constexpr float kTrudelAufbauzeit = 18.0f / 25.0f;  // s
// Seconds since the stall yaw began to build up.
float g_eintrittszeit = 0;

int32_t klappe() { return std::clamp(Klappenstellung, 1, kMaxKlappen); }
float alphaMax() { return CaTabelle[klappe()].AlphaMax; }
float maxFahrt() { return Polarkennwerte[7 * kPolarMaxFahrt + klappe()]; }
bool inDerLuft() { return Abgehoben == 1 && AmBoden == 0; }
bool imStartvorgang() { return FSchlepp == 1 || Windenstart == 1 || SelbststartAktiv == 1; }
bool leichtesModell() { return Flugmodell == 1; }
// The wing stalls only where the angle of attack it needs for the load factor flown lies beyond
// the stall: at or below the stall speed at that load factor (at least 1 g), with a tenth for the
// speed a stall itself loses. A wing pulled to its stall angle at a speed it cannot fly there
// (a spiral dive) has not stalled.
constexpr float kStallFahrtSpanne = 1.1f;
bool stallBeiDiesemLastvielfachen() {
  const float nenner = Luftdichte(-FlugzeugZ) * Flaechengroesse * (1 - Bremsklappen) * CaTabelle[klappe()].CaMax;
  if (!(nenner > 0) || !(Gewicht > 0)) return true;
  const float n = std::max(1.0f, GeflogenesLastvielfaches);
  return Fahrt <= kStallFahrtSpanne * std::sqrt(2 * n * Gewicht / nenner);
}
// Above this share of the stall speed (of the flap setting, weight and air density) the wing
// cannot be spinning. Without the data for the stall speed nothing is too fast.
constexpr float kTrudelFahrtGrenze = 1.2f;
bool zuSchnellZumTrudeln() {
  const float nenner = Luftdichte(-FlugzeugZ) * Flaechengroesse * CaTabelle[klappe()].CaMax;
  if (!(nenner > 0) || !(Gewicht > 0)) return false;
  return Fahrt > kTrudelFahrtGrenze * std::sqrt(2 * Gewicht / nenner);
}

// A message to the pilot, centred and kept: normal (0) or highlighted (1).
void meldung(int32_t zeile, int32_t farbe, std::string_view text) {
  ZeigeMeldung(zeile, 0, farbe, 1, text);
}

// While spinning, rows 2 and 3 tell the recovery of the aircraft's kind of spin (1 to 4).
void trudelHinweise() {
  const ShortText* const hinweise[4][2] = {
      {&TxtKnueppelNachlassen, &TxtSeitenruderNeutral},
      {&TxtKnueppelNachVorne, &TxtSeitenruderNeutral},
      {&TxtSeitenruderGegensteuern, &TxtKnueppelNachVorne},
      {&TxtKnueppelNachlassen, &TxtSeitenruderGegensteuern},
  };
  if (Trudelart < 1 || Trudelart > 4) return;
  meldung(2, 0, *hinweise[Trudelart - 1][0]);
  meldung(3, 0, *hinweise[Trudelart - 1][1]);
}

void strukturversagen(int32_t lautstaerke) {
  SpieleSound("bumm.wav", kEinmalSlot, 1, lautstaerke, lautstaerke, -1);
  Strukturbruch = 1;
  SetzeLautstaerke(kKnarrenSlot, 0);
}

// Angle of attack stepping towards `ziel`, at most NickrateMax / 6 per second, never more than
// 0.05 rad beyond the stall angle.
void stelleAnstellwinkel(float ziel) {
  const float grenze = NickrateMax / Framerate / 6;
  const float d = (ziel - Anstellwinkel) / Framerate;
  Anstellwinkel += Vorzeichen(d) * std::min(grenze, std::fabs(d));
  Anstellwinkel = std::min(alphaMax() + 0.05f, Anstellwinkel);
}

// Runway bumps: a random jitter above 5 m/s over the ground, sized per frame at 25 frames a
// second. Steps drawn afresh each sub-step add up as a random walk: scaled with the root of the
// sub-step's share, the jitter spreads the same in a second at any frame rate.
void zittern(float n) {
  if (Grundgeschwindigkeit > 5) {
    Anstellwinkel += static_cast<float>(RandomReal() - 0.5) * Grundgeschwindigkeit / n *
                     std::sqrt(BezugsbilderJeBild());
  }
}

// Angle of attack while rolling before lift-off: from the resting angle R at 0.6 (or 0.7) of the
// lift-off speed down to 0 at 0.2 of it more. Without a lift-off speed the glider rests.
float rollAnstellwinkel(float r, float anteil) {
  if (Abhebefahrt <= 0) return r;
  return r - (Fahrt - anteil * Abhebefahrt) * r / (0.2f * Abhebefahrt);
}

// Rising and falling gust (sideslip, pitch): `teiler` sets the rate q * target / teiler.
void steigendeFallendeBoee(Lageboee& b, int32_t b_bereich, int32_t ausloeser, float zielteiler,
                           float teiler, float q, int32_t n) {
  if (b.phase == 0) {
    if (b.summe == 0 && b_bereich > 0 && Random(b_bereich) == ausloeser) {
      b.ziel = (Turbulenz - static_cast<float>(Random(n))) / zielteiler;
      if (b.ziel != 0) b.phase = 1;
    }
    return;
  }
  const float schritt = q * b.ziel / teiler;
  if (b.phase == 1) {
    b.summe += schritt;
    if (std::fabs(b.summe) >= std::fabs(b.ziel)) b.phase = 2;
  } else {
    const float neu = b.summe - schritt;
    if (neu == 0 || Vorzeichen(neu) != Vorzeichen(b.summe)) {
      b.summe = 0;
      b.phase = 0;
    } else {
      b.summe = neu;
    }
  }
}

}  // namespace

void SetzeFluglageZurueck() {
  Ruderschieben = SchiebewinkelTrudeln = Trudelgieren = Trudelrollen = 0;
  Trudelphase = 0;
  TrudelnEntwickelt = 0;
  Trudelbeginn = 0;
  TrudelRichtung = Boeenrollen = Boeenschieben = Boeennicken = Boeensumme = Turbulenz = 0;
  WindenNickversatz = FahrwerkEingezogenWinkel = FahrwerkEingezogenTiefe = 0;
  Schuettelwert = SchuettelKopfversatz = 0;
  BuffetTonAn = StallVibration = 0;
  g_rollboee = g_schiebeboee = g_nickboee = Lageboee{};
  g_schuettelnLaeuft = false;
  g_schuettelSpitze = 0;
  g_eintrittszeit = 0;
}

void BerechneFluglage() {
  // 1. After a ground contact the attitude is frozen (a glider broken in the air rolls away).
  if (Landezustand != 0) {
    Anstellwinkel = AufsetzAnstellwinkel;
    if (Strukturbruch == 1 && AmBoden == 0) {
      Schraeglage = wrapAngle(Schraeglage - 0.1f);
    } else {
      Schraeglage = AufsetzSchraeglage;
    }
    return;
  }

  // 2. Controls back to neutral.
  if (AmBoden == 0) {
    if (SimulationLaeuft == 1) {
      StelleSeitenruderZurueck();
      StelleQuerruderZurueck();
      StelleHoehenruderZurueck();
    }
  } else {
    if (Grundgeschwindigkeit > 5) StelleSeitenruderZurueck();
    if (Grundgeschwindigkeit > 10) StelleQuerruderZurueck();
  }

  // 3. Terrain pitch under the glider.
  if (Abgehoben == 0 || AmBoden == 1 || HoeheUeberGrund > -1) Bodenneigung = GelaendeNeigung();

  // 4. Bank and sideslip.
  if (Grundgeschwindigkeit > 5) {
    if (SimulationLaeuft == 1 && Strukturbruch == 0 && Autopilot == 0) {
      Schraeglage = wrapAngle(Schraeglage + Rollrate + Seitenruderrollen + ThermikRollwinkel +
                              Boeenrollen + Trudelrollen + Spiralneigung);
    }
    Schiebewinkel = SchiebewinkelTrudeln + Seitenruder + Wendemoment + Boeenschieben;
    Ruderschieben = Seitenruder + Wendemoment;
  }

  // 5. A retracted retractable undercarriage: the glider rests 3 degrees flatter and 0.3 m lower.
  if (Einziehfahrwerk == 1 && FahrwerkAusgefahren == 0) {
    FahrwerkEingezogenWinkel = -0.05235602f;
    FahrwerkEingezogenTiefe = 0.3f;
  } else {
    FahrwerkEingezogenWinkel = 0;
    FahrwerkEingezogenTiefe = 0;
  }
  const float r = Bodenanstellwinkel + FahrwerkEingezogenWinkel;

  // 6. Angle of attack. k shifts the target with the (blended) flap setting about the middle one.
  const float k = ((static_cast<float>(KlappenwechselVon) + KlappenwechselAnteil) -
                   static_cast<float>(Klappenzahl + 1) / 2) /
                  kGrad;
  if (inDerLuft() || (Abgehoben == 0 && Fahrt > 0.9f * Abhebefahrt) ||
      (AmBoden == 1 && Fahrt > 0.9f * Mindestfahrt)) {
    if (Abgehoben == 1) {
      if (Ausgeklinkt == 1) WindenNickversatz = 0;
      const float trimm = (Windenstart == 1 && Ausgeklinkt == 0) ? Trimmung / 2 : Trimmung;
      stelleAnstellwinkel(1.2f * Boeennicken + trimm - k + Hoehenruder + ThermikNickwinkel +
                          WindenNickversatz);
    } else {
      if (Fahrt <= 0.5f * Mindestfahrt) {
        Anstellwinkel = rollAnstellwinkel(r, 0.6f);
      } else {
        stelleAnstellwinkel(Trimmung - k + Hoehenruder + WindenNickversatz);
      }
      zittern(1000);
      Anstellwinkel = std::max(0.0f, std::min(r, Anstellwinkel));
    }
  } else if (AmBoden == 1) {
    zittern(1000);
    Anstellwinkel = std::max(0.0f, std::min(r, Anstellwinkel));
  } else if (Bildzaehler < Startbild) {
    Anstellwinkel = r;
  } else if (imStartvorgang()) {
    if (Fahrt >= 0.7f * Abhebefahrt) {
      Anstellwinkel = rollAnstellwinkel(r, 0.7f);
      if (SimulationLaeuft == 1) zittern(1000);
    } else {
      Anstellwinkel = r;
      zittern(1200);
    }
  } else {
    Anstellwinkel = r;
  }
}

void checkStallSpinAndLoad() {
  if (!inDerLuft()) return;
  const float amax = alphaMax();
  const float buffetGrenze = amax + Schuettelbeginn / kGrad;

  // A spin needs the wing stalled near its stall speed. Faster, a turn pulled to the stall angle
  // tightens into a spiral dive: a stall yaw building up runs down, a spin that gathered speed
  // has become a spiral dive.
  if (zuSchnellZumTrudeln()) {
    if (ImTrudeln == 1) {
      ImTrudeln = 0;
      Trudelrollen = 0;
    }
    TrudelnEntwickelt = 0;
  }

  // 1.-3. Stall yaw, stall, spin.
  if (ImTrudeln == 0 && !zuSchnellZumTrudeln() &&
      (Anstellwinkel > amax - Abreissreserve / kGrad || TrudelnEntwickelt == 1)) {
    PruefeTrudeleinstieg();
  }
  if (Anstellwinkel > amax && ImTrudeln == 0 && TrudelnEntwickelt == 0 && stallBeiDiesemLastvielfachen()) {
    SetzeUeberzogen();
    meldung(1, 1, TxtUeberzogen);
    meldung(2, 0, TxtKnueppelNachVorne);
  }
  if (ImTrudeln == 1) {
    meldung(1, 1, TxtTrudeln);
    trudelHinweise();
    // Schuettelbeginn is negative: the recovery is looked at once the stick is eased to twice the
    // buffet margin below the stall angle (above the stall the angle of attack is held anyway).
    if (Anstellwinkel < amax + 2 * Schuettelbeginn / kGrad) PruefeTrudelausleitung();
  } else if (Trudelphase > 0 && TrudelnEntwickelt == 0) {
    DaempfeTrudelgieren();
  }

  // 4. Stall warning band.
  const bool warnband =
      Ueberzogen == 0 && ImTrudeln == 0 && Anstellwinkel > buffetGrenze && Anstellwinkel < amax;
  if (warnband) {
    if (leichtesModell()) meldung(1, 1, TxtKnueppelNachlassen);
    if (KraftEffekteAktiv == 1) StallVibration = 1;
  } else if (KraftEffekteAktiv == 1) {
    StallVibration = 0;
  }

  // 5. Stall exit, also once the speed is beyond the stall at the load factor flown: the stall
  // rows are blanked.
  if (Ueberzogen == 1 && (Anstellwinkel < buffetGrenze || !stallBeiDiesemLastvielfachen())) {
    Ueberzogen = 0;
    for (int32_t zeile = 1; zeile <= 3; ++zeile) meldung(zeile, 0, "");
  }

  // 6. Buffet: the view shakes and the buffet noise loops on the roll slot.
  const bool abgerissen = Ueberzogen == 1 || ImTrudeln == 1;
  if (Anstellwinkel > buffetGrenze || abgerissen) {
    if (abgerissen) {
      Schuetteln(std::min(4.0f, std::fabs(2 - (amax - Anstellwinkel) * kGrad)));
    } else if (Anstellwinkel > amax + Schuettelbeginn / kGrad / 2) {
      Schuetteln(std::min(4.0f, std::fabs((amax - Anstellwinkel) * kGrad * 4)));
    }
    if (SoundAn == 1) {
      const float laut =
          abgerissen ? 60.0f
                     : std::clamp(-(Anstellwinkel - buffetGrenze) * kGrad / Schuettelbeginn * 60,
                                  0.0f, 60.0f);
      const auto lautstaerke = static_cast<int32_t>(std::lround(laut));
      if (BuffetTonAn == 0) {
        SpieleSound("airbrake.wav", Rollgeraeuschslot, 0, lautstaerke, lautstaerke, 27000);
        BuffetTonAn = 1;
      } else {
        SetzeLautstaerke(Rollgeraeuschslot, lautstaerke);
      }
    }
  } else {
    if (g_schuettelnLaeuft || Schuettelwert > 0) Schuetteln(0);
    if (BuffetTonAn == 1) {
      StoppeSound(Rollgeraeuschslot);
      BuffetTonAn = 0;
    }
  }

  // 7. Overspeed.
  if (Fahrt > maxFahrt()) {
    PruefeUeberfahrt();
    UeberfahrtVibration = 1;
  } else {
    if (UeberfahrtVibration == 1 && KraftEffekteAktiv == 1) Vibriere(0);
    UeberfahrtVibration = 0;
  }

  // 8. Load.
  if (Strukturbruch == 0 && Autopilot == 0) {
    Lastvielfaches = Auftrieb / Gewicht;
    if (Lastvielfaches > Lastgrenze && Unzerbrechlich == 0) {
      strukturversagen(80);
      Landezustand = 5;
    }
  }
}

void SetzeUeberzogen() {
  Ueberzogen = 1;
  Nickwinkel = wrapAngle(Nickwinkel + Abkippnickrate / Framerate);
  Anstellwinkel += Abkippnickrate / Framerate;
}

void PruefeUeberfahrt() {
  const float vmax = maxFahrt();
  if (leichtesModell()) meldung(1, 0, TxtLangsamerFliegen);
  if (Fahrt < vmax + 8) {
    Schuetteln((Fahrt - vmax) / 2);
  } else if (Strukturbruch == 0) {
    if (Unzerbrechlich == 1) {
      Fahrt = std::min(Fahrt, vmax + 10);
    } else {
      strukturversagen(100);
    }
  }
}

void PruefeTrudeleinstieg() {
  if (TrudelnErlaubt != 1) return;
  const float y = Trudelrate / Framerate;
  // The stall yaw grows to the spin rate in a fixed time, whatever the frame rate.
  const float schritt = y / (kTrudelAufbauzeit * Framerate);
  int32_t variante = 0;
  if (ImTrudeln == 0 && (Trudelphase == 0 || Trudelphase == 1) &&
      (std::fabs(Ruderschieben) >= Trudelschwelle || Trudelphase == 1)) {
    variante = 1;
  } else if (ImTrudeln == 0 && (Trudelphase == 0 || Trudelphase == 3) &&
             (std::fabs(std::cos(Schraeglage)) < 0.9f || Trudelphase == 3)) {
    variante = 3;
  }
  if (variante == 0) return;

  // The yaw is a sum of steps: within half a step of y it has arrived.
  if (std::fabs(Trudelgieren) >= y - schritt / 2) {
    ImTrudeln = 1;
    TrudelnEntwickelt = 0;
    Trudelbeginn = Bildzaehler;
    Ueberzogen = 0;
    Trudelrollen = 0;
    SpieleSound("jipi.wav", kEinmalSlot, 1, 80, 80, -1);
  } else if (Trudelphase == 0 && TrudelnEntwickelt == 0) {
    TrudelRichtung = variante == 1 ? Schiebewinkel : Schraeglage;
    TrudelnEntwickelt = 1;
    Trudelbeginn = Bildzaehler;
    g_eintrittszeit = 0;
    Trudelgieren = 0;
    Trudelrollen = 0;
    Ueberzogen = 0;
  } else {
    // The yaw builds up against the sideslip, or into the bank.
    const float richtung = TrudelRichtung >= 0 ? 1.0f : -1.0f;
    Trudelgieren += (variante == 1 ? -richtung : richtung) * schritt;
    SchiebewinkelTrudeln = 0.6f * Seitenruderausschlag * Trudelgieren / Trudelrate * Framerate;
    // After a quarter of a second the wing drops: the roll rate grows as 3 TrudelRollrate / t.
    // Time counts in sub-steps, so time lapse enters no faster than it flies.
    g_eintrittszeit += 1 / Framerate;
    if (g_eintrittszeit > 0.25f) {
      Trudelrollen += Vorzeichen(Trudelgieren) * TrudelRollrate * 3 / Framerate /
                      (g_eintrittszeit * Framerate + 1);
      Nickwinkel = wrapAngle(Nickwinkel + TrudelNickrate / Framerate * (variante == 1 ? 0.5f : 1.0f));
    }
  }
  Trudelphase = variante;
}

void PruefeTrudelausleitung() {
  const float a = 2 / kGrad;
  const float amax = alphaMax();
  const bool rechts = Trudelgieren >= 0;
  const bool gegen = rechts ? Ruderschieben > Trudelschwelle / 2 : Ruderschieben < -Trudelschwelle / 2;
  bool ausgeleitet = false;
  switch (Trudelart) {
    case 1: ausgeleitet = rechts ? Ruderschieben > -a : Ruderschieben <= a; break;
    case 2: ausgeleitet = Anstellwinkel <= amax - a && Ruderschieben == 0; break;
    case 3: ausgeleitet = Anstellwinkel <= amax - a && gegen; break;
    case 4: ausgeleitet = gegen; break;
    case 99: ausgeleitet = std::fabs(Ruderschieben) < a; break;
    default: break;
  }
  if (ausgeleitet) {
    // The spin yaw is left to DaempfeTrudelgieren (Trudelphase stays): it runs down instead of
    // starting the next spin at once.
    ImTrudeln = 0;
    Trudelrollen = 0;
    TrudelnEntwickelt = 0;
  }
}

void DaempfeTrudelgieren() {
  if (Trudelgieren == 0) {
    // Nothing left to damp: the spin entry is over (the stick's ailerons wait for this).
    Trudelphase = 0;
  } else if (std::fabs(Trudelgieren) <= Seitenruderschritt / 2) {
    if (std::fabs(Trudelgieren) <= Seitenruderschritt / 16) {
      Trudelgieren = 0;
      Trudelphase = 0;
    } else {
      Trudelgieren /= 2;
    }
  } else {
    const float schritt = Seitenruderschritt / (Framerate / 8);
    if (std::fabs(Trudelgieren) <= schritt) {
      Trudelgieren = 0;
      Trudelphase = 0;
    } else {
      Trudelgieren -= Vorzeichen(Trudelgieren) * schritt;
    }
  }
  SchiebewinkelTrudeln = std::fabs(Trudelgieren * Framerate) > 0.01f
                             ? 0.6f * Seitenruderausschlag * Trudelgieren / Trudelrate * Framerate / 25
                             : 0.0f;
}

void BerechneTurbulenz() {
  // Wind turbulence, fading with height over 2500 m and near the ground.
  const float hoehe = std::fabs(HoeheUeberGrund);
  float u = std::max(0.0f, Windstaerke - hoehe * Windstaerke / 2500);
  if (hoehe < 25) {
    u = hoehe * u / 100;
  } else if (hoehe < 100) {
    u = u / 4;
  }
  // The thermal the glider is in: rising towards its edge, fading out to five radii; over its top
  // five times as strong.
  float t = 0;
  if (AktuelleThermik >= 0 && AktuelleThermik < AnzahlThermiken) {
    const ThermikTyp& th = Thermiken[AktuelleThermik];
    const float d = ThermikAbstand(AktuelleThermik, FlugzeugX, FlugzeugY);
    const float r = ThermikRadius(AktuelleThermik, FlugzeugZ);
    if (r > 0 && d < 5 * r) {
      const float s = FlugzeugZ < th.Obergrenze ? th.Staerke * 5 : th.Staerke;
      t = d < r ? s * d / r : (4 - (d - r) / r) * s;
    }
  }
  const float w = MaxWasserballast > 0 ? Wasserballast / MaxWasserballast * 2 : 0.0f;
  Turbulenz = std::clamp(Boeenstaerke * 2 * (u + t) - w, 0.0f, 100.0f);
}

void BerechneLagestoerungen() {
  if (inDerLuft()) {
    // b: one gust start in b sub-steps on average; no range, no gust.
    int32_t b = 0;
    if (Turbulenz > 0 && Boeenstaerke > 0) {
      b = static_cast<int32_t>(std::nearbyint(Framerate * 100 / (Turbulenz * Boeenstaerke)));
    }
    const float q = 15 / Framerate;
    const auto n = std::max<int32_t>(1, static_cast<int32_t>(std::nearbyint(2 * Turbulenz + 1)));

    // 1. Bank gust.
    Lageboee& rb = g_rollboee;
    if (rb.phase == 0) {
      if (rb.summe == 0 && b > 0 && Random(b) == 0) {
        rb.ziel = (Turbulenz - static_cast<float>(Random(n))) / 8;
        if (rb.ziel != 0) rb.phase = 1;
      }
    } else if (std::fabs(rb.summe) >= std::fabs(rb.ziel)) {
      rb = Lageboee{};
      Boeenrollen = 0;
    } else {
      const float schritt = (rb.summe - rb.ziel) * q / 20;
      rb.summe += schritt;
      Boeenrollen = schritt / 50;
    }

    // 2. Sideslip gust. 3. Pitch gust.
    steigendeFallendeBoee(g_schiebeboee, b, 1, 1, 20, q, n);
    Boeenschieben = g_schiebeboee.summe / 800;
    steigendeFallendeBoee(g_nickboee, b, 2, 6, 50, q, n);
    Boeennicken = g_nickboee.summe / 700;
  }
  Boeensumme = (Boeennicken + Boeenrollen + Boeenschieben) * 50;
}

void Schuetteln(float staerke) {
  if (CockpitbewegungAn != 1 || staerke <= 0) {
    g_schuettelnLaeuft = false;
    Schuettelwert = 0;
    SchuettelKopfversatz = 0;
    return;
  }
  const float schritt = staerke * 20 / Framerate;
  if (!g_schuettelnLaeuft && Schuettelwert == 0) {
    g_schuettelnLaeuft = true;
    g_schuettelSpitze = staerke;
  }
  if (g_schuettelnLaeuft) {
    Schuettelwert += schritt;
    if (Schuettelwert >= g_schuettelSpitze) g_schuettelnLaeuft = false;
  } else {
    Schuettelwert = std::max(0.0f, Schuettelwert - schritt);
  }
  SchuettelKopfversatz = Schuettelwert / 400;
}
