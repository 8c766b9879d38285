// Both launches flown through the start scenario and the flight model's sub-steps (no drawing) at
// 25, 60 and 200 frames a second over flat ground, the glider left to the launch: the winch releases
// the cable by itself at the top, the tow plane releases the glider 100 m below the cloud base. The
// release height must not depend on the frame rate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "AC.h"
#include "Aufwind.h"
#include "FlightFixture.h"
#include "Kumpelinfo.h"
#include "Landschafttools.h"
#include "Steuerung.h"
#include "Transformationen.h"
#include "Variablen.h"
#include "Win_Verwaltung_Startszenario.h"
#include "fliegen.h"
#include "fliegen_Bodenkontakt.h"
#include "fliegen_Start.h"
#include "moveobjekte.h"

namespace {

constexpr float kGrad = 57.3f;

struct Ausklinken {
  bool ausgeklinkt = false;
  float hoehe = 0;     // m above the ground at the release
  float sekunden = 0;  // from the start key
};

// The demo's airfields as they fly: a winch 700 m up the runway pulling 12000, a tow plane of the
// demo's tow type; flat ground at 0, the runway pointing north-east.
void RichteFlugplatzEin(int32_t startart) {
  AnzahlFlugplaetze = 1;
  EigenerFlugplatz = AktuellerFlugplatz = Schleppflugplatz = 0;
  FlugplatzTyp& a = Flugplaetze[0];
  a = FlugplatzTyp{};
  a.Startart = startart;
  a.Bahnrichtung = 45.0f / kGrad;
  a.Bahnpunkt1 = {20000, 20000, 0};
  a.Bezugspunkt = {20000 + 100 * std::sin(a.Bahnrichtung), 20000 - 100 * std::cos(a.Bahnrichtung), 0};
  a.Startpunkt = {20000 + 700 * std::sin(a.Bahnrichtung), 20000 - 700 * std::cos(a.Bahnrichtung), 0};
  a.Windenzug = 12000;
  a.Schlepptyp = 0;
  AnzahlKumpelDefinitionen = 1;
  KumpelDefinition& d = KumpelDefinitionen[0];
  d = KumpelDefinition{};
  const float polar[3][2] = {{25, 1}, {33, 4}, {45, 2}};
  for (int k = 0; k < 3; ++k) {
    d.Polarpunkte[k][0] = polar[k][0];
    d.Polarpunkte[k][1] = polar[k][1];
  }
  d.Zugwert = 100;
  d.Grundmasse = 900;
  FlugplatzObjekte[0][0] = FlugplatzObjektTyp{};
}

// One frame's simulation sub-step as the frame loop runs it, without the scenery.
void Teilschritt() {
  BerechneFluglage();
  if (Landezustand == 0 && (AmBoden == 0 || Abgehoben == 1 || Fahrt > Abhebefahrt - 5)) {
    BerechneFlugmodell();
    BerechneLagestoerungen();
  } else if (HoeheUeberGrund < -1) {
    BerechneFlugmodell();
  }
  Drehmatrizen();
  BewegeFlugzeugUndKamera();
  ++Bildzaehler;
}

Ausklinken Fliege(int32_t startart, float framerate) {
  kx::test::loadDemoGliderOverFlatGround(0, {SetzeMoveobjekteZurueck, SetzeAufwindZurueck, SetzeSteuerungZurueck});
  kx::test::setUpFreeFlight(0, framerate);
  FramerateGanzzahl = static_cast<int32_t>(framerate);
  RandSeed = 4711;
  Boeenstaerke = 0;
  Windstaerke = 0;
  Wolkenbasis = 400;
  Zeitfaktor = 1;
  Klappenstellung = 1;
  RichteFlugplatzEin(startart);
  Startszenario = 9;  // ground start at the own airfield
  SimulationLaeuft = 0;
  InitStartScenario();
  EXPECT_EQ(Windenstart, startart == 1 ? 1 : 0);
  EXPECT_EQ(FSchlepp, startart == 2 ? 1 : 0);
  Drehmatrizen();
  // The pilot trims nose up for the winch climb (the trim is halved on the cable).
  if (startart == 1) Trimmung = 8 / kGrad;

  // The start key: the launch runs 0.6 s later.
  SimulationLaeuft = 1;
  Bildzaehler = 1;
  LegeStartbilderFest();
  Ausklinken a;
  const int schritte = static_cast<int>(240 * framerate);
  for (int i = 0; i < schritte && Ausgeklinkt == 0 && Landezustand == 0; ++i) Teilschritt();
  a.ausgeklinkt = Ausgeklinkt == 1 && Landezustand == 0 && Schlepperunfall == 0;
  a.hoehe = -HoeheUeberGrund;
  a.sekunden = static_cast<float>(Bildzaehler) / framerate;
  return a;
}

void PruefeAlleRaten(int32_t startart, float mindesthoehe) {
  float niedrigste = 1e9f, hoechste = -1e9f;
  for (const float rate : {25.0f, 60.0f, 200.0f}) {
    SCOPED_TRACE(rate);
    const Ausklinken a = Fliege(startart, rate);
    ASSERT_TRUE(a.ausgeklinkt) << "after " << a.sekunden << " s at " << a.hoehe << " m";
    std::printf("%s at %.0f frames a second: released %.2f m up after %.2f s\n", startart == 1 ? "winch" : "aerotow",
                rate, a.hoehe, a.sekunden);
    EXPECT_GT(a.hoehe, mindesthoehe) << "after " << a.sekunden << " s";
    niedrigste = std::min(niedrigste, a.hoehe);
    hoechste = std::max(hoechste, a.hoehe);
    ::testing::Test::RecordProperty("release_height_" + std::to_string(static_cast<int>(rate)), std::to_string(a.hoehe));
  }
  EXPECT_LT(hoechste - niedrigste, 5.0f) << "release heights from " << niedrigste << " to " << hoechste << " m";
}

TEST(StartFrameraten, WinchReleasesAtTheSameHeightAtEveryFrameRate) { PruefeAlleRaten(1, 100); }

TEST(StartFrameraten, AerotowReleasesAtTheSameHeightAtEveryFrameRate) { PruefeAlleRaten(2, 250); }

}  // namespace
