// Flight model step: polar lookups, forces, the heading and pitch rates, lift-off, pitch relaxation
// and the thermal moments.
#include "fliegen.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "AC.h"
#include "SoundU.h"
#include "Steuerung.h"
#include "Win_Verwaltung_Hilfsroutinen.h"
#include "fliegen_Bodenkontakt.h"
#include "fliegen_Hilfsmotor.h"
#include "Kumpelinfo.h"
#include "fliegen_Start.h"

float GeflogenesLastvielfaches = 1;
float EchteFramerate, AktuelleLuftdichte, Ca, Cw, Cq, Auftrieb, Widerstand, Querkraft, Schub,
    Gewicht, Gesamtmasse, Gierinkrement, Nickinkrement, NickwinkelVorher, NickwinkelNorm,
    ThermikNickwinkel, ThermikRollwinkel, Mindestfahrt;
int32_t Startbild, Windenbild;
float WindversatzX, WindversatzY, Bodenneigung;
float AufsetzAnstellwinkel, AufsetzSchraeglage;
uint8_t CockpitbewegungAn;

namespace {

constexpr float kG = 9.81f;
constexpr float kGrad = 57.3f;
constexpr float kPi = 3.14159265358979f;
constexpr int32_t kEinmalSlot = 6;  // one-shot sounds
constexpr float kGierTotband = 0.05f / kGrad;  // rad/s, heading rates below it are dropped
// Drag coefficient (on the wing area) of the tumbling wreck after a structural failure: the
// demo glider's 350 kg fall at about 50 m/s, as a broken airframe does.
constexpr float kWrackWiderstand = 0.2f;

int64_t realClock() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

FlightModelClock g_uhr = realClock;
int64_t g_vorherigerZaehler = 0;
LiftSource g_auftrieb = nullptr;

int32_t klappeImBereich(int32_t f) { return std::clamp(f, 1, kMaxKlappen); }

// Lookup with end clamping in a table of n points, x ascending: linear between the neighbours
// around x, their mean where two neighbouring abscissae are equal.
float tabelle(const float* xs, const float* ys, int n, float x) {
  if (x <= xs[0]) return ys[0];
  if (x >= xs[n - 1]) return ys[n - 1];
  int k = 1;
  while (k < n - 1 && !(xs[k] > x)) ++k;
  const float dx = xs[k] - xs[k - 1];
  if (dx == 0) return (ys[k - 1] + ys[k]) / 2;
  return ys[k - 1] + (ys[k] - ys[k - 1]) * (x - xs[k - 1]) / dx;
}

float stallSpeed() { return Polarkennwerte[klappeImBereich(Klappenstellung)]; }

bool inDerLuft() { return Abgehoben == 1 && AmBoden == 0; }
bool amSchleppseil() { return FSchlepp == 1 && Ausgeklinkt == 0; }
bool amWindenseil() { return Windenstart == 1 && Ausgeklinkt == 0; }

// Pitch change towards the glide path angle g (nose down by g), per sub-step.
float relaxationTowardsGlidePath(float g) {
  const float t = Traegheitsfaktor > 0 ? Traegheitsfaktor : 1.0f;
  return std::clamp((NickwinkelNorm + g) * std::cos(NickwinkelNorm), -0.2f, 0.2f) /
         (EchteFramerate * t);
}

// Glide-path angle from a pair of coefficients; |ca| is kept off zero as in the lift guard.
float glidePathAngle(float cw, float ca) {
  if (std::fabs(ca) < 0.01f) ca = ca < 0 ? -0.01f : 0.01f;
  return std::atan(cw / ca);
}

}  // namespace

void SetzeFliegenZurueck() {
  EchteFramerate = Framerate;
  AktuelleLuftdichte = Luftdichte(0);
  Ca = Cw = Cq = Auftrieb = Widerstand = Querkraft = Schub = Gewicht = Gesamtmasse = 0;
  Gierinkrement = Nickinkrement = NickwinkelVorher = NickwinkelNorm = 0;
  GeflogenesLastvielfaches = 1;
  ThermikNickwinkel = ThermikRollwinkel = Mindestfahrt = 0;
  Startbild = Windenbild = 0;
  WindversatzX = WindversatzY = Bodenneigung = 0;
  AufsetzAnstellwinkel = AufsetzSchraeglage = 0;
  CockpitbewegungAn = 1;
  g_vorherigerZaehler = 0;
  SetzeFluglageZurueck();
  SetzeHilfsmotorZurueck();
  SetzeStartZurueck();
}

namespace {
[[maybe_unused]] const bool g_initialised = (SetzeFliegenZurueck(), true);
}  // namespace

float wrapAngle(float a) {
  if (!std::isfinite(a)) return a;
  a = std::remainder(a, 2 * kPi);
  return a <= -kPi ? a + 2 * kPi : a;
}

float BezugsbilderJeBild() { return kBezugsFramerate / std::max(Framerate, 1.0f); }

int32_t BilderIn(float sekunden) {
  return std::max<int32_t>(1, static_cast<int32_t>(std::lround(sekunden * std::max(Framerate, 1.0f))));
}

void useFlightModelClock(FlightModelClock clock) { g_uhr = clock ? clock : realClock; }

void resetFlightModelClock() { g_vorherigerZaehler = g_uhr(); }

void useLiftSource(LiftSource source) { g_auftrieb = source; }

float AuftriebAmPunkt(float x, float y, float z) { return g_auftrieb ? g_auftrieb(x, y, z) : 0.0f; }

float Luftdichte(float hoehe) { return 1.225f - 0.0001170917f * hoehe + 3.9e-9f * hoehe * hoehe; }

float Auftriebsbeiwert(int32_t klappe, float alpha) {
  const CaTabelleTyp& t = CaTabelle[klappeImBereich(klappe)];
  return tabelle(t.Alpha, t.Ca, kCaPunkte, alpha);
}

float Widerstandsbeiwert(int32_t klappe, float ca) {
  const CwTabelleTyp& t = CwTabelle[klappeImBereich(klappe)];
  return tabelle(t.Ca, t.Cw, kCwPunkte, ca);
}

void BerechneFlugmodell() {
  // 1. Real frame rate. A counter that has not moved (coarse clock, back-to-back time-lapse
  // sub-steps) gives no rate: Framerate stands in.
  const int64_t zaehler = g_uhr();
  const int64_t differenz = zaehler - g_vorherigerZaehler;
  EchteFramerate = differenz > 0 ? 1000000.0f / static_cast<float>(differenz) : Framerate;
  if (std::fabs(EchteFramerate - Framerate) > 3) EchteFramerate = Framerate;
  g_vorherigerZaehler = g_uhr();

  // 2. Wind drift per sub-step.
  WindversatzX = WindgeschwX / EchteFramerate;
  WindversatzY = WindgeschwY / EchteFramerate;

  // 3.
  Schleppphase();

  // 4.-5.
  NickwinkelVorher = Nickwinkel;
  AktuelleLuftdichte = Luftdichte(-FlugzeugZ);
  const float q = Flaechengroesse * Fahrt * Fahrt * AktuelleLuftdichte / 2;

  // 6. Lift coefficient; a flap change blends it over one second per flap step.
  if (KlappenwechselVon == KlappenwechselNach) {
    Ca = Auftriebsbeiwert(Klappenstellung, Anstellwinkel);
  } else {
    const float spanne = static_cast<float>(KlappenwechselNach - KlappenwechselVon);
    KlappenwechselAnteil += (spanne > 0 ? 1.0f : -1.0f) / Framerate;
    const float c1 = Auftriebsbeiwert(KlappenwechselVon, Anstellwinkel);
    const float c2 = Auftriebsbeiwert(KlappenwechselNach, Anstellwinkel);
    Ca = c1 + (c2 - c1) * KlappenwechselAnteil / spanne;
    // The share is a sum of 1/Framerate steps: it ends on the sub-step that reaches the span
    // within rounding, not one sub-step later with the lift beyond the new setting's.
    if (std::fabs(KlappenwechselAnteil) >= std::fabs(spanne) - 0.5f / Framerate) {
      KlappenwechselVon = KlappenwechselNach;
      KlappenwechselAnteil = 0;
    }
  }
  if (std::fabs(Ca) < 0.01f) Ca = 0.01f;

  // 7. Side force.
  Cq = Seitenkraftfaktor * Schiebewinkel * 5;

  // 8. Drag.
  Cw = Widerstandsbeiwert(Klappenstellung, Ca);
  if (Ueberzogen == 1) Cw *= 8;
  if (ImTrudeln == 1) {
    // The spinning wing is stalled: its drag is at least its greatest lift, so that the glider
    // comes down at about its stall speed and does not gather speed as in a dive.
    Cw = std::max(Cw * 12, CaTabelle[klappeImBereich(Klappenstellung)].CaMax);
    Ca *= 0.5f;
  }
  if (Fahrt <= 0) Fahrt = 0.1f;
  Cw += Bremsklappen / (Fahrt / stallSpeed()) + std::fabs((Schiebewinkel - SchiebewinkelTrudeln) / 2);
  if (ImTrudeln == 1) {
    const float s = Schiebewinkel - SchiebewinkelTrudeln;
    Cw += std::fabs(s * s * 10);
  } else {
    Cw += std::fabs(Schiebewinkel * Schiebewinkel * Schiebewiderstand);
  }
  if (Einziehfahrwerk == 1 && FahrwerkAusgefahren == 1) Cw += 0.007f;
  // A broken glider has no polar left: the wreck tumbles.
  if (Strukturbruch == 1) Cw = std::max(Cw, kWrackWiderstand);

  // 9. Forces.
  Auftrieb = (1 - Bremsklappen) * q * Ca;
  Querkraft = q * Cq;
  Widerstand = q * Cw;
  Gewicht = (Flugzeugmasse + Wasserballast + Zusatzmasse) * kG;
  Gesamtmasse = Gewicht / kG;

  // 10. Ground effect below 5 m: f = 1 at the ground, 0 at 5 m.
  if (HoeheUeberGrund > -5) {
    const float f = (5 + HoeheUeberGrund) / 5;
    Auftrieb += 0.15f * Auftrieb * f;
    Widerstand -= 0.2f * Widerstand * f;
  }

  // 11.
  Windenphase();

  // 12. Engine. The extended engine's drag (switched on, or its stop sequence still playing)
  // comes after the drag force: it enters only the glide-path angle and the readers of Cw.
  Schub = 0;
  if (Motorwert > 0) {
    if (MotorLaeuft == 1 && Kraftstoff > 0 && Motordrehzahl > 10) BerechneMotorschub();
    if (MotorEingeschaltet == 1 || MotorAnlassen == 1) Cw += 0.07f;
  }

  // 13.
  if (Strukturbruch == 1 || std::fabs(Auftrieb) < 100) Auftrieb = 100;

  // 14. Tangential acceleration and the two centripetal balances:
  //   a11 r + a12 p = b1 (sideways), a21 r + a22 p = b2 (normal to the path).
  const float m = Gesamtmasse;
  const float v = Fahrt;
  const float ct = std::cos(Nickwinkel), st = std::sin(Nickwinkel);
  const float cp = std::cos(Schraeglage), sp = std::sin(Schraeglage);
  const float ca = std::cos(Anstellwinkel + Einstellwinkel);
  const float cb = std::cos(-Schiebewinkel), sb = std::sin(-Schiebewinkel);
  const float a11 = m * cp * v * ct, a12 = -m * v * sp;
  const float b1 = m * sp * kG * ct + Querkraft - Schub * ca * sb;
  const float a21 = -m * sp * v * ct, a22 = -m * v * cp;
  const float b2 = m * cp * kG * ct - Auftrieb;
  float n = a11 * a22 - a21 * a12;
  if (std::fabs(n) < 0.0001f) n = n < 0 ? -0.0001f : 0.0001f;
  const float r = (b1 * a22 - b2 * a12) / n;
  const float p = (a11 * b2 - a21 * b1) / n;
  float a = (Schub * cb * ca - Widerstand - kG * m * st) / m;

  // 15. Airspeed.
  if (SelbststartAktiv == 1 && Abgehoben == 0 && Motordrehzahl <= 10) a = 0;
  if (Windenstart == 1 && Abgehoben == 0 && a < 0 && Bildzaehler < Windenbild + BilderIn(0.24f)) a = 0;
  // A glider broken in the air (5) falls on with its wreck drag.
  if (Landezustand == 0 || Landezustand == 5 || Landezustand == 7) Fahrt += a / Framerate;
  if (inDerLuft()) Fahrt = std::max(3.0f, Fahrt);

  // 16. Heading.
  // At most 0.04 rad a frame at 25 frames a second, the same turn rate at any frame rate.
  const float gierGrenze = 0.04f * BezugsbilderJeBild() * std::fabs(ct);
  Gierinkrement = std::clamp(r / Framerate, -gierGrenze, gierGrenze);
  if (AmBoden == 1 || Abgehoben == 0) Gierinkrement *= 10;
  // A dead band of 0.05 degrees per second: at any frame rate a 1 degree bank still turns.
  if (std::fabs(Gierinkrement) < kGierTotband / Framerate) Gierinkrement = 0;
  if (Abgehoben != AmBoden || Grundgeschwindigkeit > 5) Kurswinkel += Gierinkrement + Trudelgieren;

  // 17. Pitch increment.
  const auto nickAusKraeften = [&] {
    const float grenze = NickrateMax / EchteFramerate;
    float d = std::clamp((p - std::fabs(Schiebewinkel / 5)) / EchteFramerate, -grenze, grenze);
    if (amSchleppseil()) d /= 2;
    return d;
  };
  if (inDerLuft()) {
    Nickinkrement = nickAusKraeften();
  } else if (Abgehoben == 0 && (FSchlepp == 1 || SelbststartAktiv == 1)) {
    Nickinkrement = Fahrt > Mindestfahrt / 2 ? nickAusKraeften() : 0.0f;
  } else {
    Nickinkrement = p / EchteFramerate;
  }
  Nickwinkel += Nickinkrement;

  // 18. Lift-off.
  if (Ausgeklinkt == 1 && Abgehoben == 0 && AmBoden == 1 && Nickwinkel > Bodenneigung + 0.01f) {
    StoppeSound(Rollgeraeuschslot);
    SpieleSound("rumps.wav", kEinmalSlot, 1, 70, 70, -1);
    Bodenrumpeln = 0;  // the stick stops rumbling with the wheel
    Abgehoben = 1;
  }

  // 19. Pitch relaxation towards the flight path; on the rope towards the tow plane's climb, on
  // the cable towards 20 degrees under the cable.
  if (Landezustand == 0 && Abgehoben == 1 && AmBoden == 0 && Strukturbruch == 0) {
    NickwinkelNorm = std::asin(std::clamp(std::sin(Nickwinkel), -1.0f, 1.0f));
    const float s = Vorzeichen(std::cos(Schraeglage));
    const float t = EchteFramerate * (Traegheitsfaktor > 0 ? Traegheitsfaktor : 1.0f);
    const bool steil = std::fabs(std::cos(NickwinkelNorm)) > 0.5f;
    if (JoystickAktiv == 1) {
      if (amSchleppseil()) {
        if (steil) {
          Nickinkrement = (NickwinkelNorm - SchleppNicksoll / 2) / t;
          Nickwinkel -= Nickinkrement * Knueppelrest * s;
        }
      } else if (SelbststartAktiv == 1 && Ausgeklinkt == 0) {
        Nickinkrement = 0;
      } else if (amWindenseil()) {
        Nickinkrement = (NickwinkelNorm - (Seilwinkel - 20 / kGrad) * std::cos(Seilwinkel)) / t;
        Nickwinkel -= Nickinkrement * Knueppelrest * s;
      } else {
        Nickinkrement = relaxationTowardsGlidePath(glidePathAngle(Cw, Ca));
        Nickwinkel -= s * Nickinkrement;
      }
    } else if (HoehenruderAktiv == 0 && amSchleppseil()) {
      if (steil) {
        Nickinkrement = (NickwinkelNorm - SchleppNicksoll) / t;
        Nickwinkel -= s * Nickinkrement;
      }
    } else if (HoehenruderAktiv == 0) {
      const float c = Auftriebsbeiwert(Klappenstellung, Anstellwinkel);
      Nickinkrement =
          relaxationTowardsGlidePath(glidePathAngle(Widerstandsbeiwert(Klappenstellung, c), c));
      Nickwinkel -= s * Nickinkrement;
    }
  }

  // 20.
  if (amSchleppseil() && validAirfield(Schleppflugplatz)) {
    const FlugplatzObjektTyp& schlepper = FlugplatzObjekte[Schleppflugplatz][0];
    applyAerotowCoupling(schlepper.X, schlepper.Y, schlepper.Z);
  }

  // 21. On the ground.
  if (Abgehoben == 0 || AmBoden == 1) Nickwinkel = std::max(Nickwinkel, Bodenneigung);

  // 22.
  BerechneThermikmomente();

  // The load factor flown: what the turn and the pitch change of this step ask of the wing, with
  // gravity across the path, in g.
  if (inDerLuft()) {
    const float cosNick = std::cos(Nickwinkel);
    const float quer = Fahrt * cosNick * Gierinkrement * Framerate;
    const float hoch = Fahrt * wrapAngle(Nickwinkel - NickwinkelVorher) * EchteFramerate + kG * cosNick;
    GeflogenesLastvielfaches = std::hypot(quer, hoch) / kG;
  } else {
    GeflogenesLastvielfaches = 1;
  }

  // Angles stay in (-pi, pi]: an unwrapped single loses the small increments after hours of
  // circling, and loops and rolls would pile up turns.
  Kurswinkel = wrapAngle(Kurswinkel);
  Nickwinkel = wrapAngle(Nickwinkel);
}

void applyAerotowCoupling(float towX, float towY, float towZ) {
  if (FSchlepp != 1 || Ausgeklinkt != 0) return;
  if (std::fabs(Seitenruder) < 0.01f) {
    // From the compass heading to the bearing of the tow plane, wrapped into (-pi, pi].
    const float peilung = Peilung(FlugzeugX, FlugzeugY, towX, towY);
    const float d = wrapAngle(peilung / kGrad - Kompasskurs / kGrad);
    const float cp = std::cos(Schraeglage);
    Kurswinkel += d / 50 / Framerate * cp * cp;
  }
  if (inDerLuft()) {
    // Above one rope length the rope is taut: the arcsine takes at most +-1.
    const float s = std::clamp((FlugzeugZ - towZ) / 50, -1.0f, 1.0f);
    Nickwinkel += std::asin(s) / 6 / Framerate * std::cos(Schraeglage);
  }
}

void BerechneThermikmomente() {
  if (Flugmodell != 0) return;
  const float w0 = g_auftrieb ? g_auftrieb(FlugzeugX, FlugzeugY, FlugzeugZ) : 0.0f;
  if (w0 == 0) {
    ThermikNickwinkel = 0;
    ThermikRollwinkel = 0;
    return;
  }
  const float h = Kompasskurs / kGrad;
  const float sh = std::sin(h), ch = std::cos(h);
  const float l = 10 * std::cos(Nickwinkel);
  const float wNase = g_auftrieb(FlugzeugX + sh * l, FlugzeugY - ch * l, FlugzeugZ);
  const float wHeck = g_auftrieb(FlugzeugX - sh * l, FlugzeugY + ch * l, FlugzeugZ);
  // An offset of the angle of attack's target, not a change per sub-step: it is sized as at 25
  // frames a second, so that the same lift field pitches the glider the same at any frame rate.
  const float nickGrenze = 3 * std::fabs(Hoehenruderschritt) / BezugsbilderJeBild();
  ThermikNickwinkel =
      std::clamp((wNase - wHeck) / 4 * Nickratenfaktor / kBezugsFramerate, -nickGrenze, nickGrenze);
  const float b = 10 * std::cos(Schraeglage);
  const float wRechts = g_auftrieb(FlugzeugX + ch * b, FlugzeugY + sh * b, FlugzeugZ);
  const float wLinks = g_auftrieb(FlugzeugX - ch * b, FlugzeugY - sh * b, FlugzeugZ);
  const float rollGrenze = 4 * std::fabs(Rollbeschleunigung);
  ThermikRollwinkel =
      std::clamp((wLinks - wRechts) / 2 * Rollratenfaktor / Framerate, -rollGrenze, rollGrenze);
}
