#include "Steuerung.h"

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

float Ca;
int32_t Trudelphase;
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

  Ca = 0;
  Trudelphase = 0;
  KopfwinkelGier = 0;
  Platzansicht = Standkamera = Verfolgeransicht = Zielansicht = Platzblick = Zielblick = 0;
}

namespace {
[[maybe_unused]] const bool g_initialised = (SetzeSteuerungZurueck(), true);
}  // namespace
