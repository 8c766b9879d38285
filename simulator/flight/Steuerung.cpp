#include "Steuerung.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "AC.h"
#include "Joysticktools.h"
#include "NumberFormat.h"
#include "SoundU.h"
#include "Tasten_Ansicht.h"
#include "Variablen.h"
#include "Win_Verwaltung_Hilfsroutinen.h"
#include "fliegen.h"

float Rollrate, Hoehenruder, Trimmung, Seitenruder, Wendemoment, Seitenruderrollen, Spiralneigung,
    Pedalgeschwindigkeit;
uint8_t BremsklappenVoll;
float Knueppelrest, KnueppelQuer, KnueppelLaengs;

float Fahrtfaktor, Bildzeit, Steuerzeit, RollrateMax, Rollbeschleunigung, HoehenruderMax,
    Hoehenruderschritt, SeitenruderMax, Seitenruderschritt;

uint8_t QuerruderAktiv, HoehenruderAktiv, SeitenruderAktiv, WendemomentAktiv,
    SeitenruderrollenAktiv, Autokoordination;

int32_t JoystickX, JoystickY, JoystickGas, JoystickRuder, JoystickHat, JoystickKnopf1,
    JoystickKnopf2;
int32_t JoystickMitteX, JoystickMitteY, JoystickMitteZ, JoystickMitteRuder;
int32_t TotzoneX, TotzoneY, TotzoneGas, AchsbereichX, AchsbereichY, AchsbereichRuder;

float KopfwinkelGier;
uint8_t Platzansicht, Standkamera, Verfolgeransicht, Zielansicht, Platzblick, Zielblick;

void SetzeSteuerungZurueck() {
  Rollrate = Hoehenruder = Trimmung = Seitenruder = Wendemoment = Seitenruderrollen = 0;
  Spiralneigung = Pedalgeschwindigkeit = 0;
  BremsklappenVoll = 0;
  Knueppelrest = 1;
  KnueppelQuer = KnueppelLaengs = 0;

  Fahrtfaktor = Bildzeit = Steuerzeit = RollrateMax = Rollbeschleunigung = 0;
  HoehenruderMax = Hoehenruderschritt = SeitenruderMax = Seitenruderschritt = 0;

  QuerruderAktiv = HoehenruderAktiv = SeitenruderAktiv = WendemomentAktiv = 0;
  SeitenruderrollenAktiv = 0;
  Autokoordination = 1;

  JoystickX = JoystickY = JoystickGas = JoystickRuder = JoystickHat = 0;
  JoystickKnopf1 = JoystickKnopf2 = 0;
  JoystickMitteX = JoystickMitteY = JoystickMitteZ = JoystickMitteRuder = 0;
  TotzoneX = TotzoneY = 70;
  TotzoneGas = 100;
  AchsbereichX = AchsbereichY = AchsbereichRuder = 1000;

  KopfwinkelGier = 0;
  Platzansicht = Standkamera = Verfolgeransicht = Zielansicht = Platzblick = Zielblick = 0;
}

namespace {
[[maybe_unused]] const bool g_initialised = (SetzeSteuerungZurueck(), true);

constexpr float kGrad = 57.3f;
constexpr float kBlickschritt = 5.0f / kGrad;  // head and camera step of the hat and button 1, rad
// The greatest bank whose cosine (in float) exceeds 0.9999999, rad.
constexpr float kWaagerecht = 0x1.bb67aep-12f;

int32_t flap() { return std::clamp<int32_t>(Klappenstellung, 1, kMaxKlappen); }

// Angle of attack at the highest lift coefficient of the current flap setting, rad.
float alphaMax() { return CaTabelle[flap()].AlphaMax; }

// One step up (down) toward `limit` while short of it, so the last step may pass it; the limit
// itself once at or beyond it.
void stepUp(float& value, float step, float limit) {
  if (value < limit) value += step; else value = limit;
}
void stepDown(float& value, float step, float limit) {
  if (value > limit) value -= step; else value = limit;
}

// Moves `value` toward `target` by at most `step`.
void approach(float& value, float target, float step) {
  const float d = target - value;
  value = std::fabs(d) <= step ? target : value + Vorzeichen(d) * step;
}

// Adverse yaw of a roll key: c = 0.5 rolling left, 0.6 rolling right.
void rollKeyAdverseYaw(float c) {
  const float target =
      c * std::fabs(Rollrate) * Rollrate * Wendemomentfaktor * std::max(0.1f, std::fabs(Ca));
  float step = 0;
  if (RollrateMax != 0 && SeitenruderMax > 0) {
    const float m = 300.0f / Flugzeugmasse;
    step = std::fabs(Rollrate / RollrateMax) * 2.5f * Seitenruderschritt * m * m *
           (1.0f - std::fabs(Schiebewinkel) / SeitenruderMax);
  }
  approach(Wendemoment, target, std::max(0.0f, step));
  const float grenze = std::fabs(SeitenruderMax);
  Wendemoment = std::clamp(Wendemoment, -grenze, grenze);
  WendemomentAktiv = 1;
}

// Rudder roll of a rudder key. One step per call: the limit only stops further growth.
void rudderKeyRoll() {
  const float c = std::cos(Schiebewinkel);
  const float r = c * c * Seitenruder * Rollbeschleunigung * Seitenruderrollfaktor / 180.0f;
  if (std::fabs(Seitenruderrollen) < Seitenruderrollfaktor / Framerate / 32.0f) {
    Seitenruderrollen -= r;
  }
  SeitenruderrollenAktiv = 1;
}

// Decay toward 0 by `factor` per call, exactly 0 below 0.001.
void decay(float& value, float factor) {
  if (std::fabs(value) < 0.001f) value = 0; else value -= value * factor;
}

void clearViewFlags() {
  Orbitansicht = Verfolgeransicht = Platzansicht = Vorbeiflugansicht = Standkamera = 0;
  Zielansicht = Platzblick = Zielblick = FreieKamera = Fremdansicht = 0;
}

// Head steps while the head is short of a limit. The limits lie on the grid of steps; kRand keeps
// the rounding of the summed steps from allowing one step too many.
constexpr float kRand = 1e-4f;
void headPitchUp() {
  if (Kopfwinkel < 15 * kBlickschritt - kRand) Kopfwinkel += kBlickschritt;
}
void headPitchDown(float lowest) {
  if (Kopfwinkel > lowest + kRand) Kopfwinkel -= kBlickschritt;
}
void headYawLeft() {
  if (KopfwinkelGier < 30 * kBlickschritt - kRand) KopfwinkelGier += kBlickschritt;
}
void headYawRight() {
  if (KopfwinkelGier > -30 * kBlickschritt + kRand) KopfwinkelGier -= kBlickschritt;
}

}  // namespace

// ---- Control rates ------------------------------------------------------------------------------

void computeControlRates() {
  // Over the stall speed of the flap setting (group 0 of Polarkennwerte, BerechnePolarkennwerte).
  Fahrtfaktor = std::clamp(Fahrt / Polarkennwerte[flap()], 0.4f, 2.0f);
  Bildzeit = 1.0f / Framerate;
  Steuerzeit = Bildzeit * Fahrtfaktor;
  HoehenruderMax = alphaMax() - Trimmung + 4.0f / kGrad;
  Hoehenruderschritt = Ueberzogen ? Nickratenfaktor * Bildzeit : HoehenruderMax / Framerate;
  RollrateMax = Rollratenfaktor * Steuerzeit;
  Rollbeschleunigung = Rollbeschleunigungsfaktor * Steuerzeit;
  // Full water ballast makes the roll response 40 % slower.
  if (MaxWasserballast > 0) Rollbeschleunigung *= 1.0f - 0.4f * Wasserballast / MaxWasserballast;
  SeitenruderMax = Seitenruderausschlag;
  Seitenruderschritt = Seitenruderrate * Steuerzeit;
}

// ---- Joystick -----------------------------------------------------------------------------------

void VerarbeiteJoystick() {
  if (!JoystickAktiv) return;
  LiesJoystick(JoystickX, JoystickY, JoystickGas, JoystickKnopf1, JoystickKnopf2, JoystickHat,
               JoystickRuder);
  if (!JoystickKnopf1 && !JoystickKnopf2) {
    if (Fahrt > 4) SteuereMitKnueppel();
  } else {
    VerarbeiteJoystickKnoepfe(JoystickX, JoystickY, JoystickKnopf1, JoystickKnopf2);
  }
  if (CoolieHatVorhanden && JoystickHat != -1) SchwenkeBlickMitHat();
  const bool pedale = Eingabegeraet == 2 || Eingabegeraet == 4;
  if (SimulationLaeuft && Fahrt > 5 && RuderVorhanden && pedale) SteuereSeitenruderpedal();
  if (ZAchseVorhanden && BremsklappenAufGashebel) SteuereBremsklappenhebel();
}

void SteuereMitKnueppel() {
  JoystickX -= JoystickMitteX;
  JoystickY -= JoystickMitteY;
  SeitenruderAktiv = QuerruderAktiv = HoehenruderAktiv = SeitenruderrollenAktiv = 0;
  WendemomentAktiv = 0;
  KnueppelQuer = KnueppelLaengs = 0;

  // Ailerons: square law after the dead zone; the roll rate follows with a time constant of 1/3 s
  // when close to the target and slews by half the roll acceleration per frame when far.
  float q = 0;
  if (std::abs(JoystickX) > TotzoneX && !Ueberzogen && Trudelphase == 0) {
    const int32_t x = JoystickX > 0 ? JoystickX - TotzoneX : JoystickX + TotzoneX;
    q = std::clamp(static_cast<float>(x) / static_cast<float>(AchsbereichX), -1.0f, 1.0f);
    const float target = Vorzeichen(static_cast<float>(x)) * q * q * RollrateMax;
    const float d = target - Rollrate;
    if (std::fabs(d) < 2 * Rollbeschleunigung) {
      Rollrate += d * 3 / Framerate;
    } else {
      Rollrate += Vorzeichen(d) * 0.5f * Rollbeschleunigung;
    }
    QuerruderAktiv = 1;
    KnueppelQuer = Vorzeichen(static_cast<float>(x)) * q * q * Cockpitdaten.KnueppelwegQuer;
  }

  // Adverse yaw follows the signed stick deflection.
  if (!Autopilot && !Autokoordination) {
    const float m = 300.0f / Flugzeugmasse;
    const float target = 0.7f * SeitenruderMax * q * Wendemomentfaktor / 100.0f * m *
                         std::max(0.6f, std::fabs(Ca));
    Wendemoment += (target - Wendemoment) * m / Framerate;
    if (std::fabs(Wendemoment) <= 0.01f / kGrad) {
      Wendemoment = 0;
    } else {
      WendemomentAktiv = 1;
    }
  }

  // Elevator: square law after the dead zone, nose up up to 4 degrees past the stall angle, nose
  // down to half the trim + 12 degrees, softened near full deflection.
  static constexpr float kKennlinie[11] = {1.0f,  1.0f,  1.0f,  1.0f,  1.0f, 0.99f,
                                           0.98f, 0.95f, 0.91f, 0.88f, 0.85f};
  Knueppelrest = 1;
  Hoehenruder = 0;
  float p = 0;
  if (std::abs(JoystickY) > TotzoneY) {
    const int32_t y = JoystickY > 0 ? JoystickY - TotzoneY : JoystickY + TotzoneY;
    p = std::clamp(static_cast<float>(y) / static_cast<float>(AchsbereichY), -1.0f, 1.0f);
    p = Vorzeichen(p) * p * p;
    if (p > 0) {
      Hoehenruder = (alphaMax() - Trimmung + 4.0f / kGrad) * p;
    } else {
      Hoehenruder = (Trimmung / 2 + 12.0f / kGrad) * p;
    }
    const auto k = std::clamp<int64_t>(kx::files::pascalRound(std::fabs(p) * 10.0), 0, 10);
    Hoehenruder *= kKennlinie[k];
    HoehenruderAktiv = 1;
    Knueppelrest = 1 - std::fabs(p);
  }
  KnueppelLaengs = -p * Cockpitdaten.KnueppelwegLaengs;
}

void SteuereSeitenruderpedal() {
  float p = -std::clamp(static_cast<float>(JoystickRuder) / static_cast<float>(AchsbereichRuder),
                        -1.0f, 1.0f) *
            SeitenruderEmpfindlichkeit;
  if (Autopilot) p = 0;
  const float target = p * SeitenruderMax;
  const float d = target - Seitenruder;

  // Follower constants: k accelerates the pedal speed, v brakes it.
  float k = 2.0f / Framerate;
  float v = 2.0f;
  if (std::fabs(p) > 0.01f) {
    if (Framerate <= 15) k = 0.1f;
  } else if (Framerate <= 15) {
    k = 0.2f;
    v = 1.0f;
  }

  if (std::fabs(d) > std::fabs(10 * Seitenruderschritt * Pedalgeschwindigkeit)) {
    if (d > 0) {
      Pedalgeschwindigkeit = std::min(1.0f, Pedalgeschwindigkeit + k);
    } else {
      Pedalgeschwindigkeit = std::max(-1.0f, Pedalgeschwindigkeit - k);
    }
    Seitenruder += Seitenruderschritt * Pedalgeschwindigkeit;
  } else if (std::fabs(d) > 0.2f / kGrad) {
    // Brake without reversing: v shrinks until one braking step fits into the speed left.
    if (d > 0 && Pedalgeschwindigkeit > 0) {
      while (v / Framerate > Pedalgeschwindigkeit && v > 0) v /= 4;
      Pedalgeschwindigkeit = std::max(0.0f, Pedalgeschwindigkeit - v / Framerate);
    } else if (d < 0 && Pedalgeschwindigkeit < 0) {
      while (v / Framerate > -Pedalgeschwindigkeit && v > 0) v /= 4;
      Pedalgeschwindigkeit = std::min(0.0f, Pedalgeschwindigkeit + v / Framerate);
    }
    Seitenruder += Seitenruderschritt * Pedalgeschwindigkeit;
  } else {
    Seitenruder = target;
    Pedalgeschwindigkeit = 0;
  }

  if (!Autokoordination && std::fabs(p) > 0.02f) {
    const float r = std::fabs(std::sin(Schiebewinkel)) * p * Seitenruderrollfaktor / Framerate /
                    2000.0f * std::fabs(Ca);
    // One step per call: the limit only stops further growth.
    if (std::fabs(Seitenruderrollen) < std::fabs(Seitenruderrollfaktor / Framerate / 600.0f)) {
      Seitenruderrollen -= r;
    }
    SeitenruderrollenAktiv = 1;
  }
  SeitenruderAktiv = 1;
}

void SteuereBremsklappenhebel() {
  if (std::abs(JoystickGas) <= TotzoneGas) return;  // the airbrakes keep their last position
  const float a = (static_cast<float>(JoystickGas) / 1000.0f + 1) / 2;
  Bremsklappen = a * BremsklappenMax;
  if (Bremsklappen < 0.05f * BremsklappenMax) Bremsklappen = 0;
  if (Bremsklappen > 0.95f * BremsklappenMax) Bremsklappen = BremsklappenMax;
  BremsklappenVoll = Bremsklappen >= BremsklappenMax ? 1 : 0;
}

void VerarbeiteJoystickKnoepfe(int32_t x, int32_t y, int32_t Knopf1, int32_t Knopf2) {
  if (Knopf1) {
    const int32_t dx = x - JoystickMitteX;
    const int32_t dy = y - JoystickMitteY;
    if (std::abs(dx) > 8 * TotzoneX) {
      if (dx < 0) {
        if (Cockpitansicht) headYawLeft(); else KameraAzimut -= kBlickschritt;
      } else {
        if (Cockpitansicht) headYawRight(); else KameraAzimut += kBlickschritt;
      }
    }
    if (std::abs(dy) > 8 * TotzoneY) {
      if (dy > 0) {  // stick back
        if (Cockpitansicht) headPitchUp(); else KameraElevation -= kBlickschritt;
      } else {
        // While at least -10 degrees: it can reach -15.
        if (Cockpitansicht) {
          headPitchDown(-3 * kBlickschritt);
        } else {
          KameraElevation += kBlickschritt;
        }
      }
    }
  } else if (Knopf2) {
    SetzeCockpitsicht();
  } else {
    return;
  }
  GeraeuschFahrt = 9999;  // the flight sounds are recomputed on the next frame
}

void SchwenkeBlickMitHat() {
  if (JoystickHat < 0 || JoystickHat >= 36000 || JoystickHat % 4500 != 0) return;
  if (Cockpitansicht) {
    // A hat press leaves the cockpit views turned toward the airfield or a task point.
    if (Platzblick || Zielblick) {
      clearViewFlags();
      Orbitansicht = 1;  // for the next outside view
    }
  } else if (!FreieKamera && !Fremdansicht && AussenansichtErlaubt == 1 &&
             (Platzansicht || Standkamera || Vorbeiflugansicht || Verfolgeransicht ||
              Zielansicht)) {
    clearViewFlags();
    Orbitansicht = 1;
  }

  // Per direction (0, 45, ... 315 degrees): head pitch (+ up) and head yaw (+ left) steps. The
  // orbit camera moves its elevation against the head pitch; the free camera mirrors the yaw.
  static constexpr int8_t kKopf[8][2] = {{1, 0},  {1, -1}, {0, -1}, {-1, -1},
                                         {-1, 0}, {-1, 1}, {0, 1},  {1, 1}};
  const int i = JoystickHat / 4500;
  const int nick = kKopf[i][0];
  const int gier = kKopf[i][1];
  if (Cockpitansicht) {
    if (nick > 0) headPitchUp();
    // Straight down stops 10 degrees below the neutral pitch, the diagonals at -10 degrees.
    if (nick < 0) {
      headPitchDown(i == 4 ? KopfwinkelNeutral - 2 * kBlickschritt : -2 * kBlickschritt);
    }
    if (gier > 0) headYawLeft();
    if (gier < 0) headYawRight();
  } else if (FreieKamera) {
    KameraElevation += nick * kBlickschritt;
    KameraAzimut -= gier * kBlickschritt;
  } else {
    KameraElevation -= nick * kBlickschritt;
    KameraAzimut += gier * kBlickschritt;
  }
}

// ---- Keyboard steps -----------------------------------------------------------------------------

void RolleLinks() {
  if (Fahrt <= 6) return;
  QuerruderAktiv = 1;
  stepDown(Rollrate, Rollbeschleunigung, -RollrateMax);
  if (!Autokoordination) rollKeyAdverseYaw(0.5f);
  if (RollrateMax != 0) KnueppelQuer = -12;
}

void RolleRechts() {
  if (Fahrt <= 6) return;
  QuerruderAktiv = 1;
  stepUp(Rollrate, Rollbeschleunigung, RollrateMax);
  if (!Autokoordination) rollKeyAdverseYaw(0.6f);
  if (RollrateMax != 0) KnueppelQuer = 12;
}

namespace {
// The keys leave the elevator ratio as the stick's rest: 1 neutral, 0 at full deflection.
void knueppelrestFromElevator() {
  if (HoehenruderMax != 0) {
    Knueppelrest = 1 - std::min(1.0f, std::fabs(Hoehenruder / HoehenruderMax));
  }
}
}  // namespace

void ZieheKnueppel() {
  HoehenruderAktiv = 1;
  const float schritt = 0.5f * Hoehenruderschritt;
  if (Ausgeklinkt) {
    stepUp(Hoehenruder, schritt, HoehenruderMax);
  } else {
    // Still on the rope or cable the pull is damped: at 25 frames a second a frame adds one step
    // and keeps 0.8 of the elevator, which settles at four steps. At any frame rate the elevator
    // moves towards the same value by the same share per second.
    constexpr float kBehalten = 0.8f;
    const float je = 25.0f / std::max(Framerate, 1.0f);  // frames at 25 a second in this frame
    const float f = std::pow(kBehalten, je);
    const float ziel = schritt / je * kBehalten / (1 - kBehalten);
    Hoehenruder = Hoehenruder >= HoehenruderMax ? HoehenruderMax * f : ziel + (Hoehenruder - ziel) * f;
  }
  if (HoehenruderMax != 0) KnueppelLaengs = -15;
  knueppelrestFromElevator();
}

void DrueckeKnueppel() {
  HoehenruderAktiv = 1;
  stepDown(Hoehenruder, 0.5f * Hoehenruderschritt, -HoehenruderMax);
  if (HoehenruderMax != 0) KnueppelLaengs = 15;
  knueppelrestFromElevator();
}

void TreteSeitenruderLinks() {
  const float step = Seitenruderschritt * std::min(1.0f, Fahrt / 25.0f);
  Seitenruder = std::min(SeitenruderMax, Seitenruder + step);
  if (!Autokoordination) rudderKeyRoll();
  SeitenruderAktiv = 1;
}

void TreteSeitenruderRechts() {
  const float step = Seitenruderschritt * std::min(1.0f, Fahrt / 25.0f);
  Seitenruder = std::max(-SeitenruderMax, Seitenruder - step);
  if (!Autokoordination) rudderKeyRoll();
  SeitenruderAktiv = 1;
}

// ---- Return to neutral --------------------------------------------------------------------------

void StelleSeitenruderZurueck() {
  const float factor = ((SeitenruderAktiv != 0) != (WendemomentAktiv != 0)) ? 2.0f / Framerate
                                                                            : 1.0f / Framerate;
  const bool pedale = JoystickAktiv && Eingabegeraet != 1 && Eingabegeraet != 3;
  if (!SeitenruderAktiv && !pedale) decay(Seitenruder, factor);
  if (!WendemomentAktiv) decay(Wendemoment, factor);
}

// The roll rates are bank changes per sub-step. Their thresholds and the rudder roll's halving were
// sized per frame at 25 frames a second; scaled with the sub-step, they act after the same time at
// any frame rate.
void StelleQuerruderZurueck() {
  const float je = BezugsbilderJeBild();
  if (!ImTrudeln) {
    if (!QuerruderAktiv) {
      if (std::fabs(Rollrate) <= Rollbeschleunigungsfaktor / 256.0f * je) {
        Rollrate = 0;
      } else {
        Rollrate -= Rollrate * 3 / Framerate;
      }
      if (RollrateMax != 0) KnueppelQuer = 0;
    }
    if (!SeitenruderrollenAktiv) Seitenruderrollen *= std::pow(0.5f, je);

    // Spiral stability: a steep bank steepens by itself, a shallow one flattens out; between the
    // two bands nothing happens.
    if (!Autopilot) {
      Spiralneigung = 0;
      const float a = Vorzeichen(std::sin(Schraeglage));
      const float b = Vorzeichen(std::cos(Nickwinkel));
      const float cb = std::cos(Schraeglage);
      const float cpb = std::cos(Nickwinkel) * cb;
      if (std::fabs(cb) < Spiralkosinus - 0.05f || cpb < 0) {
        Spiralneigung = a * b * Bildzeit / 20.0f;
      } else if (cpb > 0 && std::fabs(cb) > Spiralkosinus && !SeitenruderrollenAktiv &&
                 Spiralfaktor != 0) {
        const float t =
            (std::cos(std::fabs(Schraeglage) * 360.0f / kGrad / Spiralfaktor + 3.14136f) + 1) / 6;
        Spiralneigung = -a * b * t * Bildzeit / Traegheitsfaktor * Spiralkosinus;
        if (std::fabs(Spiralneigung) < 0.0001f / Framerate) Spiralneigung = 0;
      }
    }
  }
  // Wings level: at 25 frames a second below the bank whose cosine exceeds 0.9999999; scaled with
  // the sub-step, so that a gust's first small roll steps are not taken back at a high frame rate.
  if (!SeitenruderrollenAktiv && !AmBoden && std::fabs(Schraeglage) <= kWaagerecht * je) Schraeglage = 0;
}

// Half an elevator step per sub-step down to one step at 25 frames a second, then a 64th of what is
// left per frame at 25 frames a second, 0 below a 16th of that step: the same in a second at any
// frame rate.
void StelleHoehenruderZurueck() {
  if (HoehenruderAktiv) return;
  const float je = BezugsbilderJeBild();
  const float schritt25 = Hoehenruderschritt / je;
  if (std::fabs(Hoehenruder) >= schritt25) {
    Hoehenruder -= Vorzeichen(Hoehenruder) * 0.5f * Hoehenruderschritt;
  } else if (std::fabs(Hoehenruder) > schritt25 / 16) {
    Hoehenruder *= std::pow(63.0f / 64, je);
  } else {
    Hoehenruder = 0;
  }
  if (HoehenruderMax != 0) KnueppelLaengs = -Hoehenruder / HoehenruderMax * 15;
}
