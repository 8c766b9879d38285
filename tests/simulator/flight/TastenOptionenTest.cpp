// The display, sound, language and option keys in the one key pass: each entry changes exactly
// its own flag, the guards, the altimeter setting, the volumes, the language switch, the
// navigation digits and the pressure report.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "AC.h"
#include "Aufwind_Wolken.h"
#include "Cockpit.h"
#include "Cockpit_Instrumente.h"
#include "FakeServices.h"
#include "FlightFixture.h"
#include "Gelaende.h"
#include "Himmel.h"
#include "KeysFixture.h"
#include "Flugaufgaben.h"
#include "Kumpelinfo.h"
#include "moveobjekte_Staub.h"
#include "Sollfahrttools.h"
#include "SoundU.h"
#include "Steuerung.h"
#include "Strings.h"
#include "Tasten.h"
#include "Tasten_Optionen.h"
#include "fliegen_Kamera.h"
#include "Variablen.h"
#include "fliegen.h"
#include "fliegen_Hilfsmotor.h"

namespace {

using Schnappschuss = std::map<std::string, double>;

// The state the keys of the list may change.
Schnappschuss schnappschuss() {
  // Every key here is a name the case tables below use in `aendert` or `flagge`, and every value
  // is widened to double so that flags, counters and float settings compare alike; a flag left out
  // of this map would make `at` throw in the toggle test and would hide its changes from the
  // single-entry test.
  return {
      {"CockpitHilfslinien", CockpitHilfslinien}, {"SichtweiteMitHoehe", SichtweiteMitHoehe},
      {"ObjekteReduziert", ObjekteReduziert}, {"Sollfahrtmodus", Sollfahrtmodus}, {"MacCready", MacCready},
      {"Lautstaerke", Lautstaerke}, {"Variolautstaerke", Variolautstaerke}, {"Kartenseite", Kartenseite},
      {"NamenAnzeigen", NamenAnzeigen}, {"FramerateAnzeigen", FramerateAnzeigen},
      {"UhrSimulationszeit", UhrSimulationszeit}, {"HRTexturenAn", HRTexturenAn},
      {"Texturfilterung", Texturfilterung}, {"SoundHoerbar", SoundHoerbar}, {"Navigationsseite", Navigationsseite},
      {"Navigationsmodus", Navigationsmodus}, {"DruckEinstellen", DruckEinstellen},
      {"Hoehenmesserdruck", Hoehenmesserdruck}, {"Hoehenmesserversatz", Hoehenmesserversatz},
      {"Thermikhilfe", Thermikhilfe}, {"Sprache", Sprache}, {"VarioTonAn", VarioTonAn},
      {"DatenboxImCockpit", DatenboxImCockpit}, {"CockpitbewegungAn", CockpitbewegungAn},
      {"CockpitAnzeigeAn", CockpitAnzeigeAn}, {"FlugspurAn", FlugspurAn},
      {"NotlandefelderZeigen", NotlandefelderZeigen}, {"Landehilfe", Landehilfe},
      {"HoeheUeberGrundAnzeigen", HoeheUeberGrundAnzeigen}, {"FlugplaetzeAufKarte", FlugplaetzeAufKarte},
      {"Smartview", Smartview}, {"Variomodus", Variomodus}, {"KraftEffekteAktiv", KraftEffekteAktiv},
      {"FlugwegAufKarte", FlugwegAufKarte}, {"VideoaufnahmeLaeuft", VideoaufnahmeLaeuft},
      {"Ortschaftendichte", Ortschaftendichte}, {"LogoAnzeigen", LogoAnzeigen},
      {"Kanzelreflexionen", Kanzelreflexionen}, {"Autopilot", Autopilot}, {"Zeitraffer", Zeitraffer},
      {"Autokoordination", Autokoordination}, {"MotorAnlassen", MotorAnlassen},
      {"Abfluganmeldung", Abfluganmeldung}, {"Trimmung", Trimmung}, {"Bremsklappen", Bremsklappen},
  };
}

// Iterates `a` and looks each name up in `b` with `at`, so both snapshots need the same keys; they
// do, since both come from `schnappschuss()`. The comparison is exact, so even a tiny float change
// to a setting counts as a difference.
std::set<std::string> unterschiede(const Schnappschuss& a, const Schnappschuss& b) {
  std::set<std::string> d;
  for (const auto& [name, wert] : a)
    if (b.at(name) != wert) d.insert(name);
  return d;
}

class OptionKeys : public kx::test::KeysFixture {
 protected:
  // The tests call this again before every case, so each case starts from a fresh free flight with
  // the option keys, the instruments and the messages reset, and from the fixed values set below.
  void SetUp() override {
    StarteFreienFlug({SetzeOptionstastenZurueck, SetzeInstrumenteZurueck, SetzeMeldungenZurueck});
    // The old sound folder is destroyed before the new one is made, so two folders never exist at
    // once.
    sounds.reset();
    sounds = std::make_unique<kx::test::SoundFolder>();
    // Language 2 with its texts loaded gives the English texts that the Shift+E test expects after
    // switching from language 1.
    Sprache = 2;
    SetzeSprachtexte();
    SoundAn = 1;
    SoundHoerbar = 1;
    // One volume starts odd and the other even; the step test expects 51 to become 49 and 50 to
    // become 52, a step of 2.
    Lautstaerke = 51;
    Variolautstaerke = 50;
    Cockpitdaten.Schalter[9] = 1;
    Wolkenhilfe = 1;
    Eingabegeraet = 3;
  }
  std::unique_ptr<kx::test::SoundFolder> sounds;
};

TEST_F(OptionKeys, EachEntryChangesItsOwnFlagAndNothingWithAModifierThatMustBeUp) {
  struct Fall {
    std::vector<int> tasten;
    std::set<std::string> aendert;
    int sperrt = 0;                      // a modifier that must be up: held, nothing changes
    // The default does nothing, so only the cases that need a state first, such as the
    // speed-to-fly mode for the MacCready keys, set one.
    std::function<void()> vorher = [] {};
  };
  using namespace scan;
  // The keypad plus and minus keys appear three times: they change MacCready in the speed-to-fly
  // mode, the volumes with Alt or Ctrl, and the altimeter pressure and offset while
  // DruckEinstellen is 1. The NumMinus case starts at MacCready 2 so there is room to step down,
  // and Shift+E starts from language 1 because SetUp leaves language 2.
  const Fall faelle[] = {
      {{kCtrl, kA}, {"CockpitHilfslinien"}, kAlt},
      {{kCtrl, kF1 + 7}, {"SichtweiteMitHoehe"}, kAlt},
      {{kAlt, kF1 + 7}, {"ObjekteReduziert"}, kCtrl},
      {{kNumMal}, {"Sollfahrtmodus"}, kCtrl},
      {{kNumPlus}, {"MacCready"}, 0, [] { Sollfahrtmodus = 1; }},
      {{kNumMinus}, {"MacCready"}, 0, [] { Sollfahrtmodus = 1; MacCready = 2; }},
      {{kAlt, kNumPlus}, {"Lautstaerke"}},
      {{kAlt, kNumMinus}, {"Lautstaerke"}},
      {{kCtrl, kNumPlus}, {"Variolautstaerke"}},
      {{kCtrl, kNumMinus}, {"Variolautstaerke"}},
      {{kK}, {"Kartenseite"}},
      {{kI}, {"NamenAnzeigen"}, kCtrl},
      {{kAlt, kI}, {"FramerateAnzeigen"}, kShift},
      {{kCtrl, kT}, {"UhrSimulationszeit"}},
      {{kCtrl, kF12}, {"HRTexturenAn"}},
      {{kCtrl, kF11}, {"Texturfilterung"}},
      {{kS}, {"SoundHoerbar"}, kCtrl},
      {{kG}, {"Navigationsseite"}, kShift},
      {{kZiffer1 + 4}, {"Navigationsmodus"}, 0, [] { Navigationsseite = 1; }},
      {{kQ}, {"DruckEinstellen"}},
      {{kNumPlus}, {"Hoehenmesserdruck", "Hoehenmesserversatz"}, 0, [] { DruckEinstellen = 1; }},
      {{kNumMinus}, {"Hoehenmesserdruck", "Hoehenmesserversatz"}, 0, [] { DruckEinstellen = 1; }},
      {{kH}, {"Thermikhilfe"}},
      {{kShift, kD}, {"Sprache"}, kAlt},
      {{kShift, kE}, {"Sprache"}, kAlt, [] { Sprache = 1; }},
      {{kShift, kF}, {"Sprache"}, kCtrl},
      {{kV}, {"VarioTonAn"}},
      {{kC}, {"DatenboxImCockpit"}},
      {{kCtrl, kC}, {"CockpitbewegungAn"}},
      {{kAlt, kC}, {"CockpitAnzeigeAn"}},
      {{kL}, {"FlugspurAn"}, kAlt},
      {{kN}, {"Landehilfe"}},
      {{kCtrl, kN}, {"NotlandefelderZeigen"}},
      {{kCtrl, kH}, {"HoeheUeberGrundAnzeigen"}},
      {{kO}, {"FlugplaetzeAufKarte"}},
      {{kY}, {"Smartview"}},
      {{kCtrl, kV}, {"Variomodus"}},
      {{kCtrl, kJ}, {"KraftEffekteAktiv"}, kAlt},
      {{kM}, {"FlugwegAufKarte"}},
      {{kJ}, {"VideoaufnahmeLaeuft"}, kAlt},
      {{kMinus}, {"Ortschaftendichte"}, kAlt},
      {{kCtrl, kL}, {"LogoAnzeigen"}, kAlt},
      {{kCtrl, kR}, {"Kanzelreflexionen"}, kAlt},
  };
  for (const Fall& f : faelle) {
    std::string name;
    // Builds the trace label from the raw scan codes, so a failure names the keys of its case.
    for (int t : f.tasten) name += std::to_string(t) + " ";
    SCOPED_TRACE("keys " + name);
    // A case with a blocking modifier runs twice: pass 0 with its own keys, which must change
    // exactly `aendert`, and pass 1 with the modifier added, which must change nothing.
    for (int mitSperre = 0; mitSperre < (f.sperrt ? 2 : 1); ++mitSperre) {
      // Resets before each pass, so the second pass is not stopped by the first pass's repeat
      // guard and does not start from the flag that the first pass changed.
      SetUp();
      f.vorher();
      const Schnappschuss vorher = schnappschuss();
      // A set, because `fake.keys.down` holds the keys that are down with no order; the blocking
      // modifier is simply added to it.
      std::set<int> tasten(f.tasten.begin(), f.tasten.end());
      if (mitSperre) tasten.insert(f.sperrt);
      fake.keys.down = tasten;
      VerarbeiteTasten();
      if (mitSperre) {
        EXPECT_TRUE(unterschiede(vorher, schnappschuss()).empty()) << "with the modifier " << f.sperrt;
      } else {
        EXPECT_EQ(unterschiede(vorher, schnappschuss()), f.aendert);
      }
    }
  }
}

TEST_F(OptionKeys, EveryToggleActsOncePerPressHeldOrTappedWhateverTheFrameRate) {
  struct Fall {
    std::vector<int> tasten;
    const char* flagge;
  };
  using namespace scan;
  const Fall faelle[] = {
      {{kA}, "Autopilot"}, {{kCtrl, kA}, "CockpitHilfslinien"}, {{kT}, "Zeitraffer"},
      {{kCtrl, kF1 + 7}, "SichtweiteMitHoehe"}, {{kAlt, kF1 + 7}, "ObjekteReduziert"},
      {{kNumMal}, "Sollfahrtmodus"}, {{kR}, "Autokoordination"}, {{kK}, "Kartenseite"},
      {{kI}, "NamenAnzeigen"}, {{kAlt, kI}, "FramerateAnzeigen"}, {{kCtrl, kT}, "UhrSimulationszeit"},
      {{kCtrl, kF12}, "HRTexturenAn"}, {{kCtrl, kF11}, "Texturfilterung"}, {{kS}, "SoundHoerbar"},
      {{kG}, "Navigationsseite"}, {{kQ}, "DruckEinstellen"}, {{kH}, "Thermikhilfe"}, {{kV}, "VarioTonAn"},
      {{kC}, "DatenboxImCockpit"}, {{kCtrl, kC}, "CockpitbewegungAn"}, {{kAlt, kC}, "CockpitAnzeigeAn"},
      {{kL}, "FlugspurAn"}, {{kN}, "Landehilfe"}, {{kCtrl, kN}, "NotlandefelderZeigen"},
      {{kCtrl, kH}, "HoeheUeberGrundAnzeigen"}, {{kO}, "FlugplaetzeAufKarte"}, {{kY}, "Smartview"},
      {{kCtrl, kV}, "Variomodus"}, {{kCtrl, kJ}, "KraftEffekteAktiv"}, {{kM}, "FlugwegAufKarte"},
      {{kJ}, "VideoaufnahmeLaeuft"}, {{kMinus}, "Ortschaftendichte"}, {{kCtrl, kL}, "LogoAnzeigen"},
      {{kCtrl, kR}, "Kanzelreflexionen"},
  };
  // At 10 frames a second one frame lasts 0.1 s, so a repeat guard counted in frames rather than
  // in time would show up here.
  for (const float rate : {10.0f, 18.0f, 60.0f}) {
    for (const Fall& f : faelle) {
      SCOPED_TRACE(std::string(f.flagge) + " at " + std::to_string(rate) + " frames a second");
      SetUp();
      Framerate = rate;
      int wechsel = 0;
      // The starting value of the flag; every frame in which the flag differs from the value of
      // the frame before counts as one change.
      double wert = schnappschuss().at(f.flagge);
      // Holds the keys for `sekunden`, then lets go for half a second.
      const auto druck = [&](double sekunden) {
        const std::set<int> tasten(f.tasten.begin(), f.tasten.end());
        // Holds for the rounded number of frames, at least one: 0.15 s is lround(1.5) = 2 frames
        // at 10 per second and lround(2.7) = 3 at 18, and 0.2 s is 2 frames at 10.
        for (int i = 0; i < std::max(1, static_cast<int>(std::lround(sekunden * rate))); ++i) {
          fake.keys.down = tasten;
          VerarbeiteTasten();
          ++Bildzaehler;
          const double neu = schnappschuss().at(f.flagge);
          wechsel += neu != wert ? 1 : 0;
          wert = neu;
        }
        // At 10 frames a second this releases the keys for 5 frames, long enough for the next tap
        // to count as a new press.
        frames(static_cast<int>(rate / 2));
      };
      druck(1.0);
      // Held for a whole second the flag flips once, so holding a key does not make it repeat.
      EXPECT_EQ(wechsel, 1) << "held for a second";
      for (const double tap : {0.15, 0.2}) druck(tap);
      // Each of the two short taps flips the flag once more, which brings the count to 3.
      EXPECT_EQ(wechsel, 3) << "two taps";
    }
  }
}

// Ctrl+F12 and Ctrl+F11 reload the ground textures with the near grid around the eye; Ctrl+F12
// also hazes the new ground at once.
TEST_F(OptionKeys, TextureKeysRebuildTheNearGridAndCtrlF12TheHaze) {
  for (const int taste : {scan::kF12, scan::kF11}) {
    SCOPED_TRACE(taste == scan::kF12 ? "Ctrl+F12" : "Ctrl+F11");
    SetUp();
    // -7 is a marker that a rebuild must overwrite; the haze marker must stay unchanged after
    // Ctrl+F11.
    NahgitterMitteSpalte = NahgitterMitteZeile = -7;
    DunstVorlauf = -7;
    frame({scan::kCtrl, taste});
    EXPECT_NE(NahgitterMitteSpalte, -7) << "the near grid was built";
    EXPECT_EQ(DunstVorlauf != -7, taste == scan::kF12) << "the haze applied";
  }
}

TEST_F(OptionKeys, AltimeterSettingStepsOneHectopascalPerGuardAndStopsAtItsLimits) {
  Bezugsdruck = 1013;
  // Starts 2 hPa below the upper limit of 1100, so a single step and the stop at the limit are
  // both seen.
  Hoehenmesserdruck = 1098;
  frame({scan::kQ});
  // The empty frame releases Q, so the next NumPlus is a new press.
  frame();
  ASSERT_EQ(DruckEinstellen, 1);
  frame({scan::kNumPlus});
  EXPECT_FLOAT_EQ(Hoehenmesserdruck, 1099);
  frame({scan::kNumPlus});
  // The second NumPlus comes in the very next frame, inside the guard period, so the value stays
  // at 1099.
  EXPECT_FLOAT_EQ(Hoehenmesserdruck, 1099);  // the guard holds it back
  // Sixty frames would be enough for several more steps, but the value stops at 1100.
  frames(60, {scan::kNumPlus});
  EXPECT_FLOAT_EQ(Hoehenmesserdruck, 1100);
  // The offset is the pressure difference divided by 0.1142: (1100 - 1013) / 0.1142 is about
  // 761.8.
  EXPECT_NEAR(Hoehenmesserversatz, 87 / 0.1142f, 1e-2);
  Hoehenmesserdruck = 752;
  frames(120, {scan::kNumMinus});
  EXPECT_FLOAT_EQ(Hoehenmesserdruck, 750);
  // At the lower limit, (750 - 1013) / 0.1142 is about -2303.
  EXPECT_NEAR(Hoehenmesserversatz, (750 - 1013) / 0.1142f, 1e-2);
  // Without the setting mode the keys are MacCready's again.
  frame({scan::kQ});
  frames(60, {scan::kNumMinus});
  EXPECT_FLOAT_EQ(Hoehenmesserdruck, 750);
}

TEST_F(OptionKeys, VolumesStayWithinOneAndNinetyNine) {
  struct Fall {
    int start;
    int taste;
    int ende;
  };
  // The starts cover an odd value, an even value and the out-of-range values 100 and 0; with steps
  // of 2 every case must still end exactly on 99 or 1.
  const Fall faelle[] = {{51, scan::kNumPlus, 99}, {50, scan::kNumPlus, 99}, {100, scan::kNumPlus, 99},
                         {51, scan::kNumMinus, 1},  {50, scan::kNumMinus, 1}, {0, scan::kNumMinus, 1}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::to_string(f.start) + " " + std::to_string(f.taste));
    SetUp();
    Lautstaerke = f.start;
    Variolautstaerke = f.start;
    // 400 held frames are enough to step the whole range in either direction.
    frames(400, {scan::kAlt, f.taste});
    frames(400, {scan::kCtrl, f.taste});
    EXPECT_EQ(Lautstaerke, f.ende);
    EXPECT_EQ(Variolautstaerke, f.ende);
  }
  // S with sound off in the settings does nothing.
  SetUp();
  SoundAn = 0;
  SoundHoerbar = 0;
  frame({scan::kS});
  EXPECT_EQ(SoundHoerbar, 0);
}

// A press steps MacCready and the volumes once whatever the frame rate; a key held on steps about
// four times a second.
TEST_F(OptionKeys, MacCreadyAndVolumeKeysStepOncePerPress) {
  for (const float fps : {30.0f, 200.0f}) {
    SCOPED_TRACE(fps);
    SetUp();
    Framerate = fps;
    Sollfahrtmodus = 1;
    // Truncated, this is 4 frames at 30 per second (4.5) and 30 frames at 200 per second.
    const int pressFrames = static_cast<int>(fps * 0.15f);  // a press of 0.15 s
    frames(pressFrames, {scan::kNumPlus});
    // The empty frame ends the press before the next key.
    frame();
    // One press steps MacCready by 0.1, at either frame rate.
    EXPECT_NEAR(MacCready, 0.1f, 1e-4f);
    frames(pressFrames, {scan::kAlt, scan::kNumMinus});
    frame();
    EXPECT_EQ(Lautstaerke, 49);
    frames(pressFrames, {scan::kCtrl, scan::kNumPlus});
    frame();
    EXPECT_EQ(Variolautstaerke, 52);
    // Held for 2 s: a step every quarter second.
    MacCready = 0;
    frames(static_cast<int>(fps * 2), {scan::kNumPlus});
    // Two seconds at four steps a second make 8 steps of 0.1, which is 0.8; the tolerance allows
    // one step more or fewer.
    EXPECT_NEAR(MacCready, 0.8f, 0.15f);
  }
}

// N that answered the pause screen does not switch the landing aids, even when it is still seen
// down in the first frame after it; the next press of N does.
TEST_F(OptionKeys, NResumingFromThePauseLeavesTheLandingAids) {
  Landehilfe = 0;
  HalteTastenNachPause();
  // N is seen down in three frames right after the pause, but none of them may count as a press.
  frames(3, {scan::kN});
  EXPECT_EQ(Landehilfe, 0);
  // Ten empty frames release N, so the next N is a fresh press.
  frames(10);
  frame({scan::kN});
  EXPECT_EQ(Landehilfe, 1);
}

TEST_F(OptionKeys, ShiftESwitchesToEnglishAndNeverTheEngine) {
  // Makes a start of the engine possible, so that if Shift+E were also taken as E, MotorAnlassen
  // would show it.
  Motorwert = 1;
  MotorErlaubt = 1;
  MotorstartMaxFahrt = 100;
  Sprache = 1;
  SetzeSprachtexte();
  EinheitZeit.clear();  // the unit labels are filled again with the texts (by the units flag)
  frame({scan::kShift, scan::kE});
  EXPECT_EQ(Sprache, 2);
  EXPECT_EQ(EinheitZeit.view(), "sek");
  EXPECT_EQ(std::string(TxtSeilAusgeklinkt.view()), "Towing released");
  EXPECT_EQ(MotorAnlassen, 0);
  frames(10);
  frame({scan::kE});
  // Plain E after a release does start the engine, which shows that the setup allowed a start.
  EXPECT_EQ(MotorAnlassen, 1);
}

TEST_F(OptionKeys, TheLastHeldDigitChoosesThePageMode) {
  frame({scan::kZiffer1 + 2});
  // Navigationsmodus stays at 1 while the navigation page is off.
  EXPECT_EQ(Navigationsmodus, 1);  // not without the page
  Navigationsseite = 1;
  frame({scan::kZiffer0, scan::kZiffer1 + 2, scan::kZiffer1 + 6});
  // With 0, 3 and 7 held the mode becomes 7.
  EXPECT_EQ(Navigationsmodus, 7);
  frame({scan::kZiffer0});
  // 0 alone chooses mode 10.
  EXPECT_EQ(Navigationsmodus, 10);
}

TEST_F(OptionKeys, PressureReportWithoutACurrentAirfieldGivesTheReferencePressure) {
  Bezugsdruck = 1013;
  Einheitenfaktoren[4] = 1;
  AnzahlFlugplaetze = 1;
  // Together with the reference pressure of 1013, this elevation gives the reported 978.7.
  Flugplaetze[0].Bezugspunkt.z = -300;
  Flugplaetze[0].Flugplatzname = "Kestrix Nord";
  // Task type 1 is used as "no task", so the report is not tied to a task's airfield.
  Aufgabentyp = 1;
  AktuellerFlugplatz = 0;
  frame({scan::kB});
  EXPECT_EQ(std::string(Meldungen[2].Text.view()), "Kestrix Nord");
  EXPECT_EQ(std::string(Meldungen[3].Text.view()), "978.7" + std::string(EinheitDruck.view()));
  // The messages are cleared and B is released for 10 frames, so the second B is a new press and
  // rewrites the messages.
  SetzeMeldungenZurueck();
  frames(10);
  // 9999 is far past the one airfield defined, so no current airfield exists and the report falls
  // back to the reference pressure.
  AktuellerFlugplatz = 9999;
  frame({scan::kB});
  EXPECT_EQ(Meldungen[2].Ablauf, -1);  // no name
  EXPECT_EQ(std::string(Meldungen[3].Text.view()), "1013.0" + std::string(EinheitDruck.view()));
}

}  // namespace
