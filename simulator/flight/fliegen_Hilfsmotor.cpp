// Auxiliary engine: state machine, speed, fuel, sound pitch, thrust and the self-launch roll.
#include "fliegen_Hilfsmotor.h"

#include <algorithm>
#include <cmath>

#include "AC.h"
#include "Kumpelinfo.h"
#include "NumberFormat.h"
#include "ObjekteTools.h"
#include "SoundU.h"
#include "fliegen.h"
#include "fliegen_Bodenkontakt.h"

float Gasstellung;
uint8_t MotorAnlassen;

namespace {

constexpr int32_t kEinmalSlot = 6;  // one-shot sounds
constexpr float kLeerlauf = 10;     // %, the engine speed at every press of the engine key

void SetzeMotortonhoehe() {
  Motortonhoehe = std::max(0.0f, Fahrt - 25) + (Motordrehzahl - kLeerlauf) * 5.6666666f + 120;
}

}  // namespace

void SetzeHilfsmotorZurueck() {
  Gasstellung = 0;
  MotorAnlassen = 0;
}

void UpdateAuxEngine() {
  if (Motorwert <= 0) return;
  const float F = Framerate;
  if (MotorAnlassen == 1) {
    // The sequence lasts as long as its sound; with sound off the slot counts as finished at once.
    if (!SoundFertig(kHilfsmotorSlot)) return;
    MotorAnlassen = 0;
    if (MotorEingeschaltet == 1) {
      SpieleSound("Hilfsmotor.wav", kHilfsmotorSlot, 0, 0, 0, -1);
      SetzeHilfsmotorKlang();
      MotorLaeuft = 1;
    }
  } else if (MotorEingeschaltet == 1 && MotorLaeuft == 1) {
    // 40 % per second towards the setting, stopping exactly at it.
    if (Motordrehzahl < Gasstellung) {
      Motordrehzahl = std::min(Gasstellung, Motordrehzahl + 40 / F);
    } else if (Motordrehzahl > Gasstellung) {
      Motordrehzahl = std::max(Gasstellung, Motordrehzahl - 40 / F);
    }
    SetzeMotortonhoehe();
    SetzeHilfsmotorKlang();
    // 0.0043 units a second at full speed.
    Kraftstoff -= Motordrehzahl / 100 * 0.0043f / F;
    if (Kraftstoff <= 0) MotorEingeschaltet = 0;
  } else if (MotorEingeschaltet == 0 && MotorLaeuft == 1) {
    // Out of fuel: the engine winds down at 30 % a second, then the stop sequence plays.
    if (Motordrehzahl > kLeerlauf) {
      Motordrehzahl -= 30 / F;
      SetzeHilfsmotorKlang();
    } else {
      StoppeSound(kHilfsmotorSlot);
      MotorEingeschaltet = 0;
      MotorLaeuft = 0;
      MotorAnlassen = 1;
      SpieleSound("hilfsmotor_aus_13s.wav", kHilfsmotorSlot, 1, 70, 70, -1);
    }
  }
}

void BerechneMotorschub() {
  const float v = Fahrt;
  const float M = Motorwert;
  const float n = Motordrehzahl;
  const float schubMax = 1.3f * M;

  // Ground roll of a self launch: on the wheel until the pitch rises above the terrain's.
  if (Abgehoben == 0) {
    Nickwinkel = std::max(Bodenneigung, Nickwinkel);
    float w = std::sqrt(std::fabs(v) * 60) + 50;
    if (Cockpitansicht != 1) w -= KameraEntfernung / 4;
    StelleSoundEin(Rollgeraeuschslot, 17000,
                   static_cast<int32_t>(kx::files::pascalRound(std::min(100.0f, w))));
    Bodenrumpeln = 1;
    if (Nickwinkel <= Bodenneigung + 0.01f) {
      HoeheUeberGrund = 0;
      Schuetteln(std::min(1.0f, v / 40));
    } else {
      // Lift-off, 10 cm above the resting height.
      Abgehoben = 1;
      Ausgeklinkt = 1;
      AmBoden = 0;
      HoeheUeberGrund = -0.1f;
      FlugzeugZ = GelaendeZ + Bodenabstand + HoeheUeberGrund;
      StoppeSound(Rollgeraeuschslot);
      SpieleSound("rumps.wav", kEinmalSlot, 1, 70, 70, -1);
      Bodenrumpeln = 0;
    }
  }

  // Thrust: full at rest, none at 45 m/s and a drag of at most 100 N above; with the square of
  // the engine speed; falling linearly with height to nothing at 4000 m (z = -4000).
  float t = std::max(-100.0f, schubMax * (45 - v) / 45);
  t = std::min(schubMax, t * n * n / 10000);
  Schub = std::min(schubMax, std::max(-100.0f, (FlugzeugZ + 4000) * t / 4000));

  // The airfield's own gliders wait while the own engine runs.
  if (validAirfield(AktuellerFlugplatz)) Flugplaetze[AktuellerFlugplatz].WindeBelegt = 1;
}
