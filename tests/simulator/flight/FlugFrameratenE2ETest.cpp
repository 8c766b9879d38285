// The same launches and the same glide at any frame rate: the demo flown through the whole
// simulator with the same keys at 25, 60 and 150 frames a second (a fast machine with no frame
// cap). A hands-off aerotow ends with the tow plane's release at the same height, and the tow plane
// banks in the rough air as at 25; the README's winch launch (trim fully nose up, Space) releases at
// the same height; the motor glider's self launch (trim nose up, Space, engine, full power) climbs
// as high after its lift-off; a trimmed glide hands off loses as much height, and in gusty wind
// the gusts bank the glider as at 25.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "AC.h"
#include "Cockpit.h"
#include "DemoLauf.h"
#include "DemoMotorGlider.h"
#include "Kumpelinfo.h"
#include "Steuerung.h"
#include "Strings.h"
#include "Tasten.h"
#include "Variablen.h"
#include "fliegen_Start.h"

namespace {

using kxtest::DemoLauf;

struct Ergebnis {
  float wert = 0;         // the figure compared across the frame rates
  float ausschlag = 0;    // the greatest bank seen, rad (rows that compare it)
  std::string wie;        // how the flight ended
};

// Trim fully nose up (keypad 1 held until it stops), then Space: the flight has begun.
void TrimmeUndStarte(DemoLauf& l) {
  for (int i = 0; i < l.bilder(5) && Trimmung < TrimmungMax; ++i) l.pilot().frame({scan::kNum1});
  EXPECT_GE(Trimmung, TrimmungMax);
  l.pilot().frames(3, {scan::kSpace});
  EXPECT_EQ(SimulationLaeuft, 1);
}

// The map page (K, once its key guard lets it act after the start): the same flight, cheaper frames.
void Kartenseite(DemoLauf& l) {
  l.pilot().frames(l.bilder(2.0));
  l.pilot().frame({scan::kK});
}

float HoeheUeberPlatz(float platzHoehe) { return -FlugzeugZ - platzHoehe; }

// Space only; the map page; until the tow plane releases the glider: the height then, and the tow
// plane's greatest bank on the way.
Ergebnis Schlepp(DemoLauf& l) {
  Ergebnis e;
  const float platz = -FlugzeugZ;
  l.pilot().frames(3, {scan::kSpace});
  Kartenseite(l);
  for (int i = 0; i < l.bilder(300) && Ausgeklinkt == 0; ++i) {
    l.pilot().frame();
    if (Abgehoben == 1)
      e.ausschlag = std::max(e.ausschlag, std::fabs(FlugplatzObjekte[Schleppflugplatz][0].Querneigung));
  }
  e.wert = HoeheUeberPlatz(platz);
  e.wie = std::string(Meldungen[1].Text.view());
  EXPECT_NE(e.wie.find("Bye bye"), std::string::npos) << e.wie << " at " << e.wert << " m";
  return e;
}

// The README's winch launch, hands off: the height at the cable's release.
Ergebnis Winde(DemoLauf& l) {
  Ergebnis e;
  const float platz = -FlugzeugZ;
  TrimmeUndStarte(l);
  Kartenseite(l);
  l.pilot().until([] { return Ausgeklinkt == 1; }, l.bilder(120));
  EXPECT_EQ(Ausgeklinkt, 1);
  EXPECT_EQ(Abgehoben, 1);
  e.wert = HoeheUeberPlatz(platz);
  e.wie = std::string(Meldungen[1].Text.view());
  return e;
}

// The self launch: trim, Space, the engine key, full power once it runs; the height 40 s after the
// lift-off.
Ergebnis Eigenstart(DemoLauf& l) {
  Ergebnis e;
  const float platz = -FlugzeugZ;
  TrimmeUndStarte(l);
  l.pilot().frames(l.bilder(1.0));
  l.pilot().frame({scan::kE});
  l.pilot().until([] { return MotorLaeuft == 1; }, l.bilder(20));
  EXPECT_EQ(MotorLaeuft, 1);
  l.pilot().frames(3, {scan::kShift, scan::kZiffer0});
  Kartenseite(l);
  l.pilot().until([] { return Abgehoben == 1; }, l.bilder(60));
  EXPECT_EQ(Abgehoben, 1);
  l.pilot().frames(l.bilder(40));
  EXPECT_EQ(Landezustand, 0);
  e.wert = HoeheUeberPlatz(platz);
  return e;
}

// The air start, hands off in the trim it starts with: the height lost in a minute, and the
// greatest bank the gusts gave the glider.
Ergebnis Gleiten(DemoLauf& l) {
  Ergebnis e;
  l.pilot().frames(3, {scan::kSpace});
  EXPECT_EQ(SimulationLaeuft, 1);
  Kartenseite(l);
  const float hoehe = -FlugzeugZ;
  for (int i = 0; i < l.bilder(60); ++i) {
    l.pilot().frame();
    e.ausschlag = std::max(e.ausschlag, std::fabs(Schraeglage));
  }
  EXPECT_EQ(Landezustand, 0);
  e.wert = hoehe + FlugzeugZ;
  return e;
}

SetupType Schleppeinstellungen() {
  SetupType e = kx::demo::demoSettings();
  e.EigenerFlugplatz = 1;  // the tow airfield
  e.Windstaerke = 0;
  e.Thermikstaerke = 0;
  e.Boeenstaerke = 1;
  e.Startzeit = 9 * 3600;  // a low cloud base: the tow ends with the release below it
  e.Sprache = 2;
  return e;
}

// Calm air: the climb is the engine's and the wing's, not the weather's.
SetupType Eigenstarteinstellungen() {
  SetupType e = kx::demo::demoSettings();
  e.Flugzeugtyp = kx::demo::kMotorGliderType;
  e.MotorErlaubt = 1;
  e.Selbststart = 1;
  e.Windstaerke = 0;
  e.Thermikstaerke = 0;
  e.Boeenstaerke = 1;
  return e;
}

// The air start in calm air (`wind` 0, no gusts) or in gusty wind.
SetupType Gleitflugeinstellungen(int32_t wind, int32_t boeen) {
  SetupType e = kx::demo::demoAirStartSettings();
  e.Windstaerke = wind;
  e.Thermikstaerke = 0;
  e.Boeenstaerke = boeen;
  return e;
}

struct Fall {
  const char* name;
  SetupType (*einstellungen)();
  Ergebnis (*fliege)(DemoLauf&);
  float spanne;                // the figure's share it may differ from 25 frames a second's
  bool ausschlagVergleichen;   // the greatest bank at least a third of 25 frames a second's
};

SetupType Windeneinstellungen() { return kx::demo::demoSettings(); }
SetupType Gleitflug() { return Gleitflugeinstellungen(0, 0); }
SetupType GleitflugInBoeen() { return Gleitflugeinstellungen(5, 3); }

const Fall kFaelle[] = {
    {"Aerotow", Schleppeinstellungen, Schlepp, 0.03f, true},
    {"WinchLaunch", Windeneinstellungen, Winde, 0.03f, false},
    {"SelfLaunch", Eigenstarteinstellungen, Eigenstart, 0.03f, false},
    {"Glide", Gleitflug, Gleiten, 0.02f, false},
    // The gusts' sequence differs with the frame rate: the height lost spreads about as much by
    // the weather's seed.
    {"GlideInGustyWind", GleitflugInBoeen, Gleiten, 0.08f, true},
};

void PrintTo(const Fall& f, std::ostream* os) { *os << f.name; }

class FlugFrameratenE2ETest : public ::testing::TestWithParam<Fall> {};

TEST_P(FlugFrameratenE2ETest, TheSameAt25And60And150FramesASecond) {
  const Fall& f = GetParam();
  kxtest::TempInstallation inst;
  std::string fehler;
  ASSERT_TRUE(kxtest::ErzeugeDemo(inst, f.einstellungen(), fehler)) << fehler;
  Ergebnis bei25;
  for (int rate : {25, 60, 150}) {
    SCOPED_TRACE(rate);
    Ergebnis e;
    {
      DemoLauf lauf(rate);
      ASSERT_TRUE(lauf.warteAufWaagerechteFluegel());
      e = f.fliege(lauf);
    }
    if (rate == 25) {
      bei25 = e;
      EXPECT_GT(e.wert, 20.0f);
      if (f.ausschlagVergleichen) {
        EXPECT_GT(e.ausschlag, 0.01f);
      }
    } else {
      EXPECT_NEAR(e.wert, bei25.wert, f.spanne * bei25.wert) << e.wie;
      if (f.ausschlagVergleichen) {
        EXPECT_GT(e.ausschlag, bei25.ausschlag / 3) << "at 25 frames a second " << bei25.ausschlag;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Flights, FlugFrameratenE2ETest, ::testing::ValuesIn(kFaelle),
                         [](const ::testing::TestParamInfo<Fall>& i) { return std::string(i.param.name); });

}  // namespace
