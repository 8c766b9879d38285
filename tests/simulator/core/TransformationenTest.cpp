// 3D transforms: known rotations, partial evaluation, wing bending and round trips.
#include <gtest/gtest.h>

#include <cmath>

#include "Transformationen.h"
#include "Variablen.h"

namespace {

constexpr float kPi = 3.14159265f;

class Transforms : public ::testing::Test {
 protected:
  void SetUp() override {
    SetzeVariablenZurueck();
    SetzeTransformationenZurueck();
    AugeX = 1000;
    AugeY = 2000;
    AugeZ = -500;
  }
  void prepare(const ViewInputs& e) {
    setViewInputs(e);
    BerechneWinkelfunktionen();
    BerechneDrehmatrizen();
  }
  static void expectNear(const Punkt3D& p, float x, float y, float z, float tol = 1e-3f) {
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
    EXPECT_NEAR(p.z, z, tol);
  }
};

TEST_F(Transforms, KnownCameraRotations) {
  struct Case {
    const char* what;
    float azimut, elevation, roll;
    Punkt3D offset;  // world point minus eye
    Punkt3D view;    // depth, right, down
  } cases[] = {
      {"at the eye", 0.7f, 0.2f, 0.1f, {0, 0, 0}, {0, 0, 0}},
      {"east, unrotated", 0, 0, 0, {10, 0, 0}, {10, 0, 0}},
      {"north, unrotated", 0, 0, 0, {0, -10, 0}, {0, -10, 0}},
      {"below, unrotated", 0, 0, 0, {0, 0, 4}, {0, 0, 4}},
      {"south, looking south", kPi / 2, 0, 0, {0, 10, 0}, {10, 0, 0}},
      {"east, looking south", kPi / 2, 0, 0, {10, 0, 0}, {0, -10, 0}},
      {"ahead and up, looking 45 degrees up", 0, kPi / 4, 0, {10, 0, -10}, {14.1421f, 0, 0}},
      {"east, looking up", 0, kPi / 4, 0, {10, 0, 0}, {7.0711f, 0, 7.0711f}},
      {"right wing level point, rolled right 90", 0, 0, kPi / 2, {0, 10, 0}, {0, 0, -10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ViewInputs e;
    e.KameraAzimut = c.azimut;
    e.KameraElevation = c.elevation;
    e.KameraRollwinkel = c.roll;
    prepare(e);
    const Punkt3D welt{AugeX + c.offset.x, AugeY + c.offset.y, AugeZ + c.offset.z};
    Punkt3D sicht;
    WeltpunkteZuAussensicht(1, &welt, &sicht);
    expectNear(sicht, c.view.x, c.view.y, c.view.z);
    float sx, sy, sz;
    WeltpunktZuAussensicht(welt.x, welt.y, welt.z, sx, sy, sz);
    expectNear({sx, sy, sz}, c.view.x, c.view.y, c.view.z);
  }
}

TEST_F(Transforms, MatricesAndProducts) {
  // Unrotated camera: identity.
  prepare({});
  EXPECT_FLOAT_EQ(Aussensichtmatrix.m00, 1);
  EXPECT_FLOAT_EQ(Aussensichtmatrix.m11, 1);
  EXPECT_FLOAT_EQ(Aussensichtmatrix.m01, 0);
  // The fuselage axis of a level glider with angle of attack points up by the angle; the
  // sideslip turns it the other way than the heading.
  ViewInputs e;
  e.Anstellwinkel = 0.08f;
  e.Einstellwinkel = 0.02f;
  e.Schiebewinkel = 0.3f;
  e.Kurswinkel = 0.5f;
  prepare(e);
  Punkt3D nase;
  RumpfpunktInWelt(1, 0, 0, nase.x, nase.y, nase.z);
  expectNear(nase, std::cos(0.1f) * std::cos(0.2f), std::cos(0.1f) * std::sin(0.2f), -std::sin(0.1f));
  // Cockpitsichtmatrix = Lagematrix x Blickmatrix: a view yawed by 0.3 on a heading of 0.5 looks
  // along 0.8.
  e = {};
  e.Kurswinkel = 0.5f;
  e.Sichtgier = 0.3f;
  prepare(e);
  EXPECT_NEAR(Cockpitsichtmatrix.m00, std::cos(0.8f), 1e-6);
  EXPECT_NEAR(Cockpitsichtmatrix.m10, std::sin(0.8f), 1e-6);
  // The head yaw enters negated.
  e = {};
  e.KopfdrehungGier = 0.4f;
  prepare(e);
  EXPECT_NEAR(Kopfmatrix.m10, -std::sin(0.4f), 1e-6);
  // Box matrices take degrees in file order (roll, pitch, yaw), negated, divided by 57.3.
  BerechneBremsklappenkastenMatrix(0, 0, 57.3f);
  EXPECT_NEAR(Bremsklappenkastenmatrix.m10, -std::sin(1.0f), 1e-6);
  BerechneWoelbklappenkastenMatrix(0, 57.3f, 0);
  EXPECT_NEAR(Woelbklappenkastenmatrix.m20, std::sin(1.0f), 1e-6);
}

TEST_F(Transforms, ObjectPointsUseTheMatrixAndStickPointsItsTranspose) {
  SetzeObjektwinkel(kPi / 2, 0, 0);
  BerechneObjektmatrix();
  const Punkt3D vorn{1, 0, 0};
  Punkt3D p;
  DreheObjektpunkte(1, &vorn, &p);
  expectNear(p, 0, 1, 0);
  ViewInputs e;
  e.KnueppelNeutral[2] = -90.0f * 57.3f / (180.0f / kPi);  // third neutral angle: yaw of +pi/2
  prepare(e);
  DreheKnueppelpunkte(1, &vorn, &p);
  expectNear(p, 0, -1, 0);
  // Stick deflection: forward stick (KnueppelLaengs) against the neutral angle pitches it.
  e = {};
  e.KnueppelLaengs = 20;
  e.KnueppelNeutral[0] = 20;
  prepare(e);
  DreheKnueppelpunkte(1, &vorn, &p);
  expectNear(p, 1, 0, 0);
  // A count of 0 or less touches nothing.
  Punkt3D untouched{7, 7, 7};
  DreheObjektpunkte(0, &vorn, &untouched);
  DreheKnueppelpunkte(-3, &vorn, &untouched);
  WeltpunkteZuCockpitsicht(-1, &vorn, &untouched);
  expectNear(untouched, 7, 7, 7);
}

TEST_F(Transforms, RoundTripsThroughTheWorld) {
  ViewInputs e;
  e.Kurswinkel = 1.1f;
  e.Nickwinkel = -0.2f;
  e.Schraeglage = 0.6f;
  e.Anstellwinkel = 0.05f;
  e.Schiebewinkel = -0.04f;
  e.Sichtnick = -0.1f;
  e.Sichtgier = 0.7f;
  prepare(e);
  FlugzeugX = AugeX;
  FlugzeugY = AugeY;
  FlugzeugZ = AugeZ;
  const Punkt3D koerper[] = {{3, -1, 0.5f}, {-7.5f, 7.5f, 0}, {0, 0, -2}};
  for (const Punkt3D& k : koerper) {
    Punkt3D w, r;
    RumpfpunktInWelt(k.x, k.y, k.z, w.x, w.y, w.z);
    WeltpunktZuRumpfachsen(w.x, w.y, w.z, r.x, r.y, r.z);
    expectNear(r, k.x, k.y, k.z);
    SichtpunktInWelt(k.x, k.y, k.z, w.x, w.y, w.z);
    WeltpunktZuCockpitsicht(w.x, w.y, w.z, r.x, r.y, r.z);
    expectNear(r, k.x, k.y, k.z);
  }
}

TEST_F(Transforms, PartialEvaluationKeepsTheOldLateralValues) {
  prepare({});
  const Punkt3D wolke[2] = {{AugeX + 5, AugeY + 3, AugeZ + 1}, {AugeX + 20, AugeY + 3, AugeZ + 1}};
  Punkt3D ziel[2] = {{-1, -1, -1}, {-1, -1, -1}};
  cloudPointsToView(Aussensichtmatrix, 2, wolke, ziel);
  expectNear(ziel[0], 5, -1, -1);
  expectNear(ziel[1], 20, 3, 1);

  // Near tiles: threshold -336.25357 m.
  std::vector<float> gitter(131 * 4 * 1, 0), aus(131 * 3, -9);
  gitter[0] = AugeX - 300; gitter[1] = AugeY; gitter[2] = AugeZ + 2;  // behind but within
  gitter[4] = AugeX - 400; gitter[5] = AugeY; gitter[6] = AugeZ + 2;  // beyond
  nearGridToView(Aussensichtmatrix, gitter.data(), 1, 2, aus.data());
  EXPECT_FLOAT_EQ(aus[0], -300);
  EXPECT_FLOAT_EQ(aus[2], 2);
  EXPECT_FLOAT_EQ(aus[3], -400);
  EXPECT_FLOAT_EQ(aus[5], -9);
}

TEST_F(Transforms, FarGridSinksWithDistanceAndNearRange) {
  prepare({});
  Sichtweite[0] = 9000;
  const float nahbereich = 9000;
  // One row of three points: beyond the near range + 1000, inside it, and behind the eye.
  std::vector<float> gitter(48 * 4 * 3, 0), aus(131 * 3 * 3, -9);
  auto setze = [&](int i, float x, float z, float entfernung) {
    gitter[i * 4] = x; gitter[i * 4 + 1] = AugeY; gitter[i * 4 + 2] = z; gitter[i * 4 + 3] = entfernung;
  };
  setze(0, AugeX + 15000, -100, 15000);
  setze(1, AugeX + 6000, -100, 6000);
  setze(2, AugeX - 2000, -100, 2000);
  farGridToView(Aussensichtmatrix, gitter.data(), 3, aus.data(), nahbereich);
  // dz = (z - AugeZ) - (d - 9000) * AugeZ / 30000 [- (d - 10000) * 0.1]
  EXPECT_NEAR(aus[2], 400 - 6000 * -500 / 30000.0f, 1e-2);
  EXPECT_NEAR(aus[5], 400 - (-3000) * -500 / 30000.0f - (-4000) * 0.1f, 1e-2);
  EXPECT_FLOAT_EQ(aus[6], -2000);
  EXPECT_FLOAT_EQ(aus[8], -9);  // behind the -1000 m threshold
}

TEST_F(Transforms, WingBendsWithLoadBeyondTwoMetres) {
  struct Case {
    float last, biegung, y;
    float dz;  // down in the view: z - eye z + Cockpitversatz - bending
  } cases[] = {
      {0.0f, 10, 7.5f, -0.1f},              // no load: not bent
      {1.8f, 10, 2.0f, -0.1f},              // at 2 m: never bent
      {1.8f, 10, 4.0f, -0.1f - 4 * 0.1f},   // e = 2, k = 0.1: 0.4 up
      {1.8f, 10, -4.0f, -0.1f - 4 * 0.1f},  // both wings
  };
  for (const Case& c : cases) {
    ViewInputs e;
    e.Augenversatz = {1, 0, -0.5f};
    e.Cockpitversatz = -0.2f;
    e.Lastvielfaches = c.last;
    e.Fluegelbiegung = c.biegung;
    prepare(e);
    const Punkt3D punkt{0, c.y, -0.4f};
    Punkt3D sicht;
    FlugzeugpunkteZuCockpitsicht(1, &punkt, &sicht);
    expectNear(sicht, -1, c.y, c.dz, 1e-5f);
    float sx, sy, sz;  // the panel routine never bends
    CockpitpunktZuSicht(punkt.x, punkt.y, punkt.z, sx, sy, sz);
    expectNear({sx, sy, sz}, -1, c.y, -0.1f, 1e-5f);
  }
}

}  // namespace
