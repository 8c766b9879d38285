// The panel's pure parts (value-to-angle rules with jitter 0, compass strip, yaw string, readouts),
// the running averages, and the instruments left out when the panel is too close to the eye.
#include <gtest/gtest.h>

#include <cmath>

#include "Tasten_Optionen.h"
#include "AC.h"
#include "Aufwind.h"
#include "Buffer.h"
#include "Cockpit_Instrumente.h"
#include "Kit3DSoftware.h"
#include "Transformationen.h"
#include "Variablen.h"
#include "fliegen.h"
#include "fliegen_Bodenkontakt.h"

namespace {

constexpr float kTurn = 6.28329f, kVarioTurn = 6.28272251f;

InstrumentTyp instrument(int einheit, float nullwinkel, float skala, float minimum, float maximum,
                         float kruemmung = 0) {
  InstrumentTyp i;
  i.Einheit = einheit;
  i.Nullwinkel = nullwinkel;
  i.Skala = skala;
  i.Minimum = minimum;
  i.Maximum = maximum;
  i.Kruemmung = kruemmung;
  return i;
}

TEST(Instrumente, AirspeedInItsThreeUnits) {
  struct Fall {
    int einheit;
    float fahrt, erwartet;
  };
  // Skala 0.02 rad per unit, zero angle -3, curvature 1e-5, nothing below 40.
  const auto winkel = [](float v) { return 0.02f * v - 3 + 1e-5f * v * v; };
  const Fall faelle[] = {{1, 30, winkel(108)}, {2, 30, winkel(108 * 0.5396f)}, {3, 30, winkel(108 * 0.6214f)},
                         {1, 5, winkel(40)}};
  for (const Fall& f : faelle) {
    EXPECT_NEAR(airspeedAngle(instrument(f.einheit, -3, 0.02f, 40, 300, 1e-5f), f.fahrt, 50, 0.1f, 0, 0), f.erwartet, 1e-5)
        << "unit " << f.einheit << " at " << f.fahrt;
  }
}

TEST(Instrumente, AltimeterTurnsOncePerThousandAndPerTenThousand) {
  EXPECT_NEAR(altimeterAngle(1000, 0.2f, 1000, 40, 0), kTurn + 0.2f, 1e-5);
  EXPECT_NEAR(altimeterAngle(1000, 0, 10000, 40, 0), kTurn / 10, 1e-6);
  EXPECT_NEAR(altimeterValue(1, 50, -1000), 1050, 1e-3);
  EXPECT_NEAR(altimeterValue(2, 0, -1000), 3281, 1e-2);
}

TEST(Instrumente, VariometersClampAndScale) {
  // +-5 (display units) over 13 display units a turn, zero at nine o'clock.
  const float null = -1.5708f;
  const InstrumentTyp metrisch = instrument(1, null, 13, -5, 5, 0.01f);
  const InstrumentTyp fuss = instrument(2, null, 13, -5, 5, 0.01f);
  const float k = kVarioTurn / 13;
  const float vk = 2 * k;
  EXPECT_NEAR(varioAngle(metrisch, 2, false, 0), vk + null - 0.01f * vk * vk, 1e-5);
  EXPECT_NEAR(varioAngle(metrisch, 2, true, 0), vk + null, 1e-5);  // the command: no quadratic term
  EXPECT_NEAR(varioAngle(metrisch, 9, true, 0), 5 * k + null, 1e-5);
  EXPECT_NEAR(varioAngle(metrisch, -9, true, 0), -5 * k + null, 1e-5);
  // In ft/min / 100 the clamp is 5 / 3.281 m/s, shown as 5 on the scale.
  EXPECT_NEAR(varioAngle(fuss, 3, true, 0), 5 * k + null, 1e-4);
  EXPECT_NEAR(varioAngle(fuss, 1, true, 0), 3.281f * k + null, 1e-4);
  // The third variometer drops the quadratic term in speed-to-fly mode only.
  EXPECT_NEAR(thirdVarioAngle(metrisch, 2, true, 0), vk + null, 1e-5);
  EXPECT_NEAR(thirdVarioAngle(metrisch, 2, false, 0), vk + null - 0.01f * vk * vk, 1e-5);
  // The second variometer clamps to the file's values as they stand; the averager to them / f.
  EXPECT_NEAR(secondVarioAngle(metrisch, 7), 5 * k + null, 1e-5);
  EXPECT_NEAR(averagerAngle(metrisch, -1.5f), -1.5f * k + null, 1e-5);
  EXPECT_NEAR(averagerAngle(fuss, 4), 5 * k + null, 1e-4);
  // A record without its scale (0) leaves every variometer needle at its zero angle.
  const InstrumentTyp ohneSkala = instrument(1, null, 0, -5, 5);
  for (float w : {varioAngle(ohneSkala, 2, false, 0), thirdVarioAngle(ohneSkala, 2, true, 0),
                  secondVarioAngle(ohneSkala, 2), averagerAngle(ohneSkala, 2)})
    EXPECT_EQ(w, null);
}

TEST(Instrumente, ClockAndCompass) {
  const Uhrzeiger u = clockAngles(14 * 3600 + 30 * 60 + 10);
  EXPECT_NEAR(std::fmod(u.Stunde, kTurn), (2.5f + 10 / 3600.0f) / 12 * kTurn, 1e-4);
  EXPECT_NEAR(std::fmod(u.Minute, kTurn), (30 + 10 / 60.0f) / 60 * kTurn, 1e-4);
  EXPECT_NEAR(std::fmod(u.Sekunde, kTurn), 10.0f / 60 * kTurn, 1e-3);
  EXPECT_NEAR(compassAngle(90, 0, 0), 90 / 57.3f, 1e-6);
  EXPECT_NEAR(compassAngle(90, 0.1f, 0), (90 - 5.73f) / 57.3f, 1e-5);
}

TEST(Instrumente, CompassStripColumnYawStringMacCreadyAndBallast) {
  const struct {
    float kurs;
    int spalte;
  } streifen[] = {{0, 200}, {90, 164}, {180, 128}, {359, 56}};
  for (const auto& s : streifen) EXPECT_EQ(compassStripColumn(128, s.kurs, 0, 1), s.spalte) << s.kurs;

  EXPECT_EQ(yawStringShape(3.0f), 5);
  EXPECT_EQ(yawStringShape(2.0f), 5);
  EXPECT_EQ(yawStringShape(4.0f), 4);
  EXPECT_EQ(yawStringShape(6.3f), 0);

  EXPECT_EQ(macCreadyText(0, 2.5f, 1), "X.X");
  EXPECT_EQ(macCreadyText(1, 2.5f, 1), "2.5");

  EXPECT_FLOAT_EQ(ballastBarTop(100, 200, 0, 180), 200);
  EXPECT_FLOAT_EQ(ballastBarTop(100, 200, 90, 180), 150);
  EXPECT_FLOAT_EQ(ballastBarTop(100, 200, 180, 180), 100);
}

class Mittelwerte : public ::testing::Test {
 protected:
  void SetUp() override {
    SetzeVariablenZurueck();
    SetzeACZurueck();
    SetzeFliegenZurueck();
    SetzeOptionstastenZurueck();
    SetzeInstrumenteZurueck();
    Abgehoben = 1;
    AmBoden = 0;
    Ausgeklinkt = 1;
    Ca = 0.8f;
    Cw = 0.02f;  // L/D 40
    Fahrt = 30;
    Vertikalwind = 1;
    Boee = 0;
    Hangaufwind = 0;
    Schraeglage = 0;
  }
};

TEST_F(Mittelwerte, AConstantInputGivesItsMeanAfterNFrames) {
  Steigen = 2;
  for (int i = 0; i < 69; ++i) BerechneVariomittelwerte();
  EXPECT_LT(VarioMittel, 2);
  BerechneVariomittelwerte();
  EXPECT_NEAR(VarioMittel, 2, 1e-5);
  // Total energy: the polar sink Fahrt / (L/D) in the air mass's lift, over 50 frames.
  EXPECT_NEAR(EnergievarioMittel, -30.0f / 40 + 1, 1e-5);
  // Without switch 8 the long average stands still.
  EXPECT_EQ(Mittelsteigen, 0);
}

TEST_F(Mittelwerte, TheLongAverageNeedsSwitchEightAndIsClamped) {
  Cockpitdaten.Schalter[8] = 1;
  Steigen = 3;
  for (int i = 0; i < 300; ++i) BerechneVariomittelwerte();
  EXPECT_NEAR(Mittelsteigen, 1.5f, 1e-4);
  for (int i = 0; i < 300; ++i) BerechneVariomittelwerte();
  EXPECT_NEAR(Mittelsteigen, 3, 1e-4);
  Steigen = 8;
  for (int i = 0; i < 600; ++i) BerechneVariomittelwerte();
  EXPECT_EQ(Mittelsteigen, 5);
}

TEST_F(Mittelwerte, TotalEnergyOnTheGroundInTheStallAndOnTow) {
  AmBoden = 1;
  EXPECT_EQ(energievarioWert(), 0);
  AmBoden = 0;
  Ca = 0.5f;
  Cw = 0.5f;  // L/D 1: the sink is half the airspeed
  EXPECT_NEAR(energievarioWert(), -15 + 1, 1e-5);
  FSchlepp = 1;
  Ausgeklinkt = 0;
  Bahnsteigen = 4;
  Boee = 0.5f;
  EXPECT_NEAR(energievarioWert(), 4 + 1 + 0.5f, 1e-5);
}

TEST(Instrumente, APanelTooCloseToTheEyeHasNoInstrumentsButItsLamps) {
  SetzeVariablenZurueck();
  SetzeACZurueck();
  SetzeOptionstastenZurueck();
  SetzeInstrumenteZurueck();
  SetzeTransformationenZurueck();
  const int handle = kx::kit::addBuffer(kx::kit::Buffer(200, 200));
  kx::kit::Buffer& ziel = *kx::kit::bufferByHandle(handle);
  Bildschirmpuffer = handle;
  kx::kit::selectBuffer(handle);
  kx::kit::SoftwareRenderer3D r;
  r.setTarget({ziel.pixels(), 200, 200, 200});
  r.setView({0, 199, 0, 199}, 1.0);
  r.setDepthRange(0.05, 30);
  kx::kit::setRenderer3D(&r);

  Cockpitauge = {0, 0, 0};
  Cockpitdaten.Panelursprung = {0.3f, 0, 0};
  Cockpitdaten.Schalter[1] = 1;
  Cockpitdaten.Schalter[19] = 1;
  InstrumentTyp& fahrt = Cockpitdaten.Instrumente[0];
  fahrt = instrument(1, 0, 0.02f, 0, 300);
  fahrt.Zeigerform = 2;
  fahrt.Zeigerlaenge = 40;
  fahrt.Zeigerbreite = 4;
  fahrt.Zeigerfarbe[0] = 255;
  Cockpitdaten.Motorlampe[0] = 100;  // mm to the right of the ignition lamp
  MotorEingeschaltet = 1;
  Drehmatrizen();

  ZeichneInstrumente();
  int gezeichnet = 0;
  for (int i = 0; i < 200 * 200; ++i) gezeichnet += ziel.pixels()[i] != 0 ? 1 : 0;
  EXPECT_EQ(gezeichnet, 0);
  ZeichneCockpitAnzeigen();
  EXPECT_EQ(ziel.at(100, 100), kx::kit::rgb(150, 0, 0));  // the ignition lamp

  // A little further away the needle is drawn.
  Cockpitdaten.Panelursprung = {0.31f, 0, 0};
  kx::kit::clear(ziel, 0);
  ZeichneInstrumente();
  gezeichnet = 0;
  for (int i = 0; i < 200 * 200; ++i) gezeichnet += ziel.pixels()[i] != 0 ? 1 : 0;
  EXPECT_GT(gezeichnet, 0);
  kx::kit::setRenderer3D(nullptr);
  kx::kit::freeBuffer(handle);
}

}  // namespace
