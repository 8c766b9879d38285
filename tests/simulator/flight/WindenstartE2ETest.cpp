// The winch launch flown through the whole simulator as the README tells a new pilot to fly it:
// the demo installation with its own start, a ground start at the home airfield (the demo winch
// airfield). Trim fully nose up, Space, the ground roll behind the cable and the lift-off by
// itself, then after a second the stick eased back into a steep climb held there. Either the winch
// releases the cable at the top, or the pilot releases it with Backspace; the message line says
// which, in words of a winch launch, and the flight goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "AC.h"
#include "Cockpit.h"
#include "DemoLauf.h"
#include "Kumpelinfo.h"
#include "Steuerung.h"
#include "Tasten.h"
#include "Variablen.h"
#include "fliegen.h"
#include "fliegen_Start.h"

namespace {

using kxtest::Pilot;

class WindenstartE2ETest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string fehler;
    SetupType s = kx::demo::demoSettings();  // the demo's start
    ASSERT_EQ(s.SeilrissWahrscheinlichkeit, 0);
    ASSERT_TRUE(kxtest::ErzeugeDemo(inst_, s, fehler)) << fehler;
    lauf_.emplace();
    ASSERT_EQ(Windenstart, 1);
    ASSERT_EQ(Flugplaetze[AktuellerFlugplatz].Startart, 1);
    platzHoehe_ = -FlugzeugZ;
  }
  void TearDown() override { lauf_.reset(); }

  Pilot& pilot() { return lauf_->pilot(); }

  float hoehe() const { return -FlugzeugZ - platzHoehe_; }

  // One frame; the message line's first row is remembered.
  void bild(std::initializer_list<int> tasten = {}) {
    pilot().frame(tasten);
    if (Meldungen[1].Ablauf > Bildzaehler) meldungen_.insert(std::string(Meldungen[1].Text.view()));
    hoechste_ = std::max(hoechste_, hoehe());
  }

  // The README's launch up to the climb on the cable: the trim fully nose up (keypad 1 held until
  // it stops), Space, the roll and the lift-off by itself.
  void bisZumAbheben() {
    pilot().frames(40);  // start-up frames; the wings are levelled
    pilot().until([] { return std::fabs(Schraeglage) < 0.1f / 57.3f; }, 10 * 25);
    for (int i = 0; i < 5 * 25 && Trimmung < TrimmungMax; ++i) bild({scan::kNum1});
    ASSERT_GE(Trimmung, TrimmungMax - 0.001f);
    bild({scan::kSpace});
    bild({scan::kSpace});
    ASSERT_EQ(SimulationLaeuft, 1);
    for (int i = 0; i < 20 * 25 && Abgehoben == 0; ++i) bild();
    ASSERT_EQ(Abgehoben, 1) << "no lift-off at " << Fahrt * 3.6f << " km/h";
    EXPECT_EQ(Flugplaetze[AktuellerFlugplatz].WindeBelegt, 1);
  }

  // A second after the lift-off the stick is eased back, a frame at a time, until the nose is 35
  // degrees up, and the climb is held there until `ende` holds.
  template <class Ende>
  void steigen(Ende ende) {
    for (int i = 0; i < 25; ++i) bild();
    for (int i = 0; i < 60 * 25 && !ende(); ++i) {
      if (Nickwinkel < 35 / 57.3f) {
        bild({scan::kNum2});
      } else {
        bild();
      }
    }
  }

  kxtest::TempInstallation inst_;
  std::optional<kxtest::DemoLauf> lauf_;
  float platzHoehe_ = 0, hoechste_ = 0;
  std::set<std::string> meldungen_;
};

TEST_F(WindenstartE2ETest, TheReadmeLaunchClimbsAndTheWinchReleasesTheCableAtTheTop) {
  bisZumAbheben();
  steigen([] { return Ausgeklinkt == 1; });
  ASSERT_EQ(Ausgeklinkt, 1) << "still on the cable at " << hoehe() << " m";
  EXPECT_GE(hoechste_, 150.0f);
  EXPECT_EQ(meldungen_.count("Cable released by the winch"), 1u);
  EXPECT_EQ(meldungen_.count("Towing released"), 0u);

  // Free flight: nose down a little and hands off; the glider flies on.
  pilot().frames(15, {scan::kNum8});
  for (int i = 0; i < 8 * 25; ++i) bild();
  EXPECT_EQ(Landezustand, 0);
  EXPECT_EQ(Abgehoben, 1);
  EXPECT_GT(hoehe(), 100.0f);
}

TEST_F(WindenstartE2ETest, BackspaceReleasesTheCableAndTheFlightGoesOn) {
  bisZumAbheben();
  const FlugplatzTyp& platz = Flugplaetze[AktuellerFlugplatz];
  steigen([this] { return hoehe() >= 150 || Ausgeklinkt == 1; });
  ASSERT_EQ(Ausgeklinkt, 0) << "released at " << hoehe() << " m";
  EXPECT_GT(Seilwinkel, 0.3f);
  EXPECT_GT(Fahrt * 3.6f, 80.0f);
  EXPECT_LT(Fahrt * 3.6f, 150.0f);

  // Backspace: released, the cable end sinks towards the winch.
  bild({scan::kBackspace});
  ASSERT_EQ(Ausgeklinkt, 1);
  EXPECT_EQ(meldungen_.count("Cable released"), 1u);
  EXPECT_EQ(meldungen_.count("Towing released"), 0u);
  const FlugplatzObjektTyp& seilende = FlugplatzObjekte[AktuellerFlugplatz][0];
  EXPECT_EQ(seilende.SeilendeFaellt, 1);
  EXPECT_TRUE(lauf_->audio().isPlaying(6));
  const float ausklinkhoehe = hoehe();
  const float endeVorher = std::hypot(seilende.X - platz.Startpunkt.x, seilende.Y - platz.Startpunkt.y);

  // Free flight: the glider settles, then a turn to the right with the stick.
  pilot().frames(15, {scan::kNum8});
  pilot().frames(5 * 25);
  EXPECT_LT(std::hypot(seilende.X - platz.Startpunkt.x, seilende.Y - platz.Startpunkt.y), endeVorher);
  const float kurs = Kurswinkel;
  pilot().frames(25, {scan::kNum6});
  pilot().frames(8 * 25);
  EXPECT_GT(std::fabs(wrapAngle(Kurswinkel - kurs)), 20 / 57.3f);
  EXPECT_EQ(Landezustand, 0);
  EXPECT_EQ(Abgehoben, 1);
  EXPECT_GT(hoehe(), ausklinkhoehe - 80);
  EXPECT_GT(Fahrt * 3.6f, 60.0f);

  // After 20 s the cable end is down at the winch.
  pilot().frames(10 * 25);
  EXPECT_EQ(seilende.SeilendeFaellt, 0);
}

}  // namespace
