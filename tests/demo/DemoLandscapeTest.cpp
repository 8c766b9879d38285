// The demo landscape read back through the simulator's own readers.
#include "DemoLandscape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>


#include "DemoInstallation.h"
#include "DemoLandscapeFixture.h"
#include "Kumpelinfo.h"
#include "Landschafttools.h"
#include "Paths.h"
#include "SetupFile.h"
#include "Variablen.h"

namespace {

namespace fs = std::filesystem;

// Extends the shared fixture: it clears the buddy info, sets landscape bounds that span the whole
// demo landscape, and reads the height grid that both tests sample.
class DemoLandscapeTest : public DemoLandscapeFixture {
 protected:
  void SetUp() override {
    DemoLandscapeFixture::SetUp();
    if (HasFatalFailure()) return;
    SetzeKumpelinfoZurueck();
    SetzeLandschaftsgrenzen(0.0f, static_cast<float>(kx::demo::kLandscapeWidth), 0.0f,
                            static_cast<float>(kx::demo::kLandscapeHeight));
    std::string fehler;
    ASSERT_TRUE(LeseHoehengitter(fehler)) << fehler;
  }
};

TEST_F(DemoLandscapeTest, TerrainHasHillsValleysAndFlatLand) {
  EXPECT_FLOAT_EQ(LandschaftUrsprung.Laenge, 9.0f);
  EXPECT_FLOAT_EQ(LandschaftUrsprung.Breite, 52.0f);
  float lowest = 1e9f, highest = -1e9f;
  int flat = 0, cells = 0;
  for (int i = kGitterrand; i < kGitterrand + kx::demo::kLandscapeCells; ++i) {
    for (int j = kGitterrand; j < kGitterrand + kx::demo::kLandscapeCells; ++j) {
      // The grid holds heights negated, so e is the terrain elevation.
      const float e = -Hoehengitter[i][j];
      lowest = std::min(lowest, e);
      highest = std::max(highest, e);
      // Forward differences over one cell give the slope as rise per unit, and a hypot below 0.02
      // counts the cell as flat; for example, a rise of 1 over a cell 100 wide gives 0.01.
      const double sx = (Hoehengitter[i + 1][j] - Hoehengitter[i][j]) / kZellbreite;
      const double sy = (Hoehengitter[i][j + 1] - Hoehengitter[i][j]) / kZellhoehe;
      flat += std::hypot(sx, sy) < 0.02 ? 1 : 0;
      ++cells;
    }
  }
  // Elevations must span more than 350 between a floor above 30 and a top below 1000, and over a
  // third of the cells must be flat.
  EXPECT_GT(lowest, 30.0f);
  EXPECT_GT(highest - lowest, 350.0f);
  EXPECT_LT(highest, 1000.0f);
  EXPECT_GT(flat, cells / 3) << "cells with a slope below 2 %";
  // The same call gives the same bytes.
  EXPECT_EQ(kx::demo::demoHeightFile(), kx::demo::demoHeightFile());
}

TEST_F(DemoLandscapeTest, AirfieldsLieOnLevelGroundInsideTheFlyableArea) {
  std::string fehler;
  ASSERT_TRUE(LeseKumpelInfo(fehler)) << fehler;
  EXPECT_EQ(AnzahlKumpelDefinitionen, kx::demo::kDefinitionCount);
  EXPECT_EQ(KumpelDefinitionen[kx::demo::kDefinitionFirstGlider].Typname, "Kestrel15 ");
  // The own two, then every definition but the winch, the cable end, the car and the balloon.
  EXPECT_EQ(AnzahlFlugzeugModelle, 2 + kx::demo::kDefinitionCount - 4);
  EXPECT_EQ(AnzahlObjektModelle, 4);
  // The launcher's built-in competitors fly glider types that the file defines.
  for (const SetupCompetitor& k : kSetupBuiltInCompetitors) {
    SCOPED_TRACE(k.Name);
    // Asserted first, so an out-of-range index stops this competitor's checks before
    // KumpelDefinitionen is indexed with it.
    ASSERT_LT(k.Definition, AnzahlKumpelDefinitionen);
    EXPECT_EQ(KumpelDefinitionen[k.Definition].Auswahl, 0);
    EXPECT_NE(KumpelDefinitionen[k.Definition].IstFlugzeug, 0);
    EXPECT_GT(KumpelDefinitionen[k.Definition].Polarpunkte[0][1], 0.0f);
    EXPECT_NE(k.Definition, kx::demo::kDefinitionTowPlane);
  }
  for (float windGrad : {0.0f, 90.0f, 180.0f, 270.0f}) {
    // The airport info is read again for each wind direction, because the runway heading it keeps
    // depends on the wind, as the last loop checks.
    WindrichtungGrad = windGrad;
    ASSERT_TRUE(LeseAirportInfo(fehler)) << fehler;
    ASSERT_EQ(AnzahlFlugplaetze, 2);
    for (int k = 0; k < AnzahlFlugplaetze; ++k) {
      const FlugplatzTyp& a = Flugplaetze[k];
      EXPECT_EQ(a.Startart, kx::demo::kDemoAirfields[k].launch);
      // The reference point's height is the level that every runway point and every terrain sample
      // below must match within 0.15.
      const float level = a.Bezugspunkt.z;
      for (const Punkt3D& p : {a.Bahnpunkt1, a.Bahnpunkt2, a.Bahnpunkt3, a.Startpunkt,
                               a.Flugplatzzentrum}) {
        EXPECT_NEAR(p.z, level, 0.15f) << a.Flugplatzname;
        EXPECT_GT(p.x, Flugbereich.xmin);
        EXPECT_LT(p.x, Flugbereich.xmax);
        EXPECT_GT(p.y, Flugbereich.ymin);
        EXPECT_LT(p.y, Flugbereich.ymax);
      }
      // The whole runway, end to end and edge to edge, is level.
      const float h = a.Bahnrichtung;
      // Bahnrichtung is in radians; laengs is the unit vector along the runway and quer the one
      // across it, so h = 0 gives laengs (0, -1) and quer (1, 0).
      const float laengs[2] = {std::sin(h), -std::cos(h)}, quer[2] = {std::cos(h), std::sin(h)};
      const double mx = kx::demo::kDemoAirfields[k].x, my = kx::demo::kDemoAirfields[k].y;
      // s walks the runway from end to end in steps of a twentieth of its length, and q takes both
      // edges and the centre line.
      for (float s = -0.5f; s <= 0.5f; s += 0.05f) {
        for (float q : {-0.5f, 0.0f, 0.5f}) {
          const float px = static_cast<float>(mx) + s * a.Bahnlaenge * laengs[0] +
                           q * a.Bahnbreite * quer[0];
          const float py = static_cast<float>(my) + s * a.Bahnlaenge * laengs[1] +
                           q * a.Bahnbreite * quer[1];
          EXPECT_NEAR(GelaendeHoehe(px, py), level, 0.15f) << a.Flugplatzname << " " << s << " " << q;
        }
      }
      // The centre is the runway's middle.
      EXPECT_NEAR(a.Flugplatzzentrum.x, kx::demo::kDemoAirfields[k].x, 1.0);
      EXPECT_NEAR(a.Flugplatzzentrum.y, kx::demo::kDemoAirfields[k].y, 1.0);
    }
    // Aerotow and winch launch into the wind: the kept heading is against the wind.
    for (int k = 0; k < AnzahlFlugplaetze; ++k) {
      // Converts the heading to degrees at 57.3 per radian; a difference between 90 and 270 puts
      // the heading at least a right angle from the wind direction. With wind 0, a heading of pi
      // gives d near 180 and passes, while a heading of 0 gives d = 0 and fails.
      const float d = std::fabs(windGrad - Flugplaetze[k].Bahnrichtung * 57.3f);
      EXPECT_TRUE(d >= 89.9f && d <= 270.1f) << windGrad << " " << Flugplaetze[k].Flugplatzname;
    }
  }
}

}  // namespace
