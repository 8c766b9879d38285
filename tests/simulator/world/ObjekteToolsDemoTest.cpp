// The demo installation's models and textures as the start-up reads them.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "AC.h"
#include "DemoAircraft.h"
#include "DemoInstallation.h"
#include "DemoModels.h"
#include "DemoMotorGlider.h"
#include "Kit3DSoftware.h"
#include "Kumpelinfo.h"
#include "ObjekteTools.h"
#include "ObjekteTools_Texturen.h"
#include "Variablen.h"

namespace {

namespace fs = std::filesystem;

class DemoModelsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root_ = fs::path(KX_BUILD_DIR) / "test_tmp" / ("DemoModels_" + std::to_string(getpid()));
    std::string error;
    ASSERT_TRUE(kx::demo::generateDemoInstallation(root_, error)) << error;
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  void SetUp() override {
    SetzeObjektModelleZurueck();
    SetzeTexturCacheZurueck();
    Datenpfade.Objektordner = (root_ / "Daten" / "Objekte").string() + "/";
    Datenpfade.Flugzeugordner = (root_ / "Daten" / "AC-Daten" / kx::demo::kGliderType).string() + "/";
    kx::kit::setRenderer3D(&renderer_);
  }
  void TearDown() override { kx::kit::setRenderer3D(nullptr); }

  template <class M>
  void loadTextures(const M& m, const std::string& ordner) {
    if (m.Texturgroesse == 0) return;
    SCOPED_TRACE(m.Dateiname);
    EXPECT_TRUE(m.Texturgroesse == 128 || m.Texturgroesse == 256);
    const std::string namen[] = {m.Texturname1, m.hatTextur2() ? m.Texturname2 : std::string()};
    for (const std::string& name : namen) {
      if (name.empty()) continue;
      const int32_t slot = SucheTextur(ordner + name) >= 0
                               ? SucheTextur(ordner + name)
                               : ErzeugeTextur(m.Texturgroesse, m.TexturflagA, m.TexturflagB, ordner, name);
      EXPECT_GE(slot, 0) << name;
    }
  }

  static fs::path root_;
  kx::kit::SoftwareRenderer3D renderer_;
};

fs::path DemoModelsTest::root_;

TEST_F(DemoModelsTest, EveryModelAndTextureReadsBackWithoutAConsoleLine) {
  std::string fehler;
  ASSERT_TRUE(LeseKumpelInfo(root_ / "Daten" / "Objekte" / "Kumpelinfo.txt", fehler)) << fehler;
  for (const std::string& name : kx::demo::demoObjectModelFiles()) RegistriereObjektModell(name);
  const int32_t ersterCockpitteil = AnzahlObjektModelle;
  for (const char* name : {"stick.DDD", "spoilerbox.DDD", "spoilerlever.DDD"}) {
    RegistriereObjektModell(name, Datenpfade.Flugzeugordner);
  }
  AussenModellDatei = kx::demo::kAircraftExteriorModel;
  InnenModellDatei = kx::demo::kAircraftInteriorModel;

  testing::internal::CaptureStderr();
  LadeObjektModelle();
  LadeFlugzeugModelle();
  for (int32_t k = 0; k < AnzahlObjektModelle; ++k) {
    loadTextures(ObjektModelle[k], k >= ersterCockpitteil ? Datenpfade.Flugzeugordner : Datenpfade.Objektordner);
  }
  for (int32_t k = 0; k < AnzahlFlugzeugModelle; ++k) {
    loadTextures(FlugzeugModelle[k], k < kEigeneFlugzeugModelle ? Datenpfade.Flugzeugordner : Datenpfade.Objektordner);
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

  // Every definition's model was found and holds faces.
  for (int32_t d = 0; d < AnzahlKumpelDefinitionen; ++d) {
    const KumpelDefinition& k = KumpelDefinitionen[d];
    const int faces = k.IstFlugzeug != 0 ? FlugzeugModelle[k.Modell].AnzahlFlaechen : ObjektModelle[k.Modell].AnzahlFlaechen;
    EXPECT_GT(faces, 0) << k.Modelldatei;
  }
  for (int32_t k = 0; k < AnzahlObjektModelle; ++k) EXPECT_GT(ObjektModelle[k].AnzahlFlaechen, 0) << k;
  EXPECT_GT(FlugzeugModelle[1].AnzahlFlaechen, 0);
  EXPECT_GE(DiamantModell, 0);
  EXPECT_EQ(ObjektModelle[DiamantModell].Dateiname, "M_Diamant1.DDD");
  const ObjektModellTyp& windsack = ObjektModelle[RegistriereObjektModell("Windsack.DDD")];
  EXPECT_EQ(windsack.Animationsart, -3);
  EXPECT_EQ(windsack.Animationsbilder, 4);
  EXPECT_EQ(ObjektModelle[RegistriereObjektModell("T_Tanne1.DDD")].Namenspraefix1, "T");
  EXPECT_EQ(ObjektModelle[RegistriereObjektModell("B_Fabrik1.DDD")].Namenspraefix5, "B_Fab");

  // The own glider rests 0.9 m up; its wing tips lie at the span's ends, the lower vertex of each.
  EXPECT_NEAR(Bodenabstand, 0.04f - kx::demo::kDemoGliderWheelDepth, 1e-5f);
  SucheFluegelspitzen();
  ASSERT_TRUE(wingTipsKnown());
  EXPECT_FLOAT_EQ(wingTipPoint(0).y, kx::demo::kDemoGliderHalfSpan);
  EXPECT_FLOAT_EQ(wingTipPoint(1).y, -kx::demo::kDemoGliderHalfSpan);
  EXPECT_LT(wingTipPoint(0).z, FlugzeugModelle[0].Punkte[1].z - 0.2f);
  // The canopy closes the fuselage's top and is drawn in every build (the kit builds leave out the
  // own glider's faces of a visibility below 1); the wheel is landing gear.
  int canopy = 0, unsichtbar = 0;
  bool gear = false;
  for (int i = 0; i < FlugzeugModelle[0].AnzahlFlaechen; ++i) {
    const ModellFlaecheTyp& f = FlugzeugModelle[0].Flaechen[i];
    canopy += f.Rot == 90 && f.Gruen == 110 && f.Blau == 140;
    unsichtbar += f.Sichtbarkeit < 1.0f;
    gear = gear || f.Teiltyp == 2;
  }
  EXPECT_EQ(canopy, 4);
  EXPECT_EQ(unsichtbar, 0);
  EXPECT_TRUE(gear);
}

// Face sides. A one-sided face shows only the side from which its corners run clockwise (the side
// its right-hand normal points away from): that side must look out of the model, and the other
// must lie inside a closed part of it (or in the ground the part stands on), else a viewer sees
// through the model or misses the face. Counted by the crossings of a ray from the face's middle
// with the faces of its part.
using Vek = std::array<double, 3>;
Vek minus(const Vek& a, const Vek& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vek kreuz(const Vek& a, const Vek& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double punkt(const Vek& a, const Vek& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

template <class M>
Vek ecke(const M& m, const ModellFlaecheTyp& f, int k) {
  const Punkt3D& p = m.Punkte[f.Punkte[k]];
  return {p.x, p.y, p.z};
}

// The parts of a model: faces joined by corners at one place. part[i] is face i's part.
template <class M>
std::vector<int> Teile(const M& m) {
  std::vector<int> teil(m.AnzahlFlaechen);
  for (int i = 0; i < m.AnzahlFlaechen; ++i) teil[i] = i;
  std::function<int(int)> wurzel = [&](int i) { return teil[i] == i ? i : teil[i] = wurzel(teil[i]); };
  std::map<std::array<long, 3>, int> orte;
  for (int i = 0; i < m.AnzahlFlaechen; ++i) {
    for (int k = 0; k < m.Flaechen[i].Punktzahl; ++k) {
      const Punkt3D& p = m.Punkte[m.Flaechen[i].Punkte[k]];
      const std::array<long, 3> ort = {std::lround(p.x * 1000), std::lround(p.y * 1000), std::lround(p.z * 1000)};
      auto [it, neu] = orte.emplace(ort, i);
      if (!neu) teil[wurzel(i)] = wurzel(it->second);
    }
  }
  for (int i = 0; i < m.AnzahlFlaechen; ++i) teil[i] = wurzel(i);
  return teil;
}

// Crossings of the ray o + t d (t > 0) with the triangles of part `teil`, and, when `boden`, with
// the ground (z of vertex 1) under that part's footprint where the part stands open on it.
template <class M>
int Kreuzungen(const M& m, const std::vector<int>& teile, int teil, const Vek& o, const Vek& d, bool boden) {
  int n = 0;
  double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9, unten = -1e9, oben = 1e9;
  const double grund = m.Punkte[1].z;
  bool sohle = false;  // a face lies on the ground
  for (int i = 0; i < m.AnzahlFlaechen; ++i) {
    const ModellFlaecheTyp& f = m.Flaechen[i];
    if (f.Punktzahl < 3 || teile[i] != teil) continue;
    int amBoden = 0;
    for (int k = 0; k < 3; ++k) {
      const Vek e = ecke(m, f, k);
      x0 = std::min(x0, e[0]), x1 = std::max(x1, e[0]), y0 = std::min(y0, e[1]), y1 = std::max(y1, e[1]);
      unten = std::max(unten, e[2]), oben = std::min(oben, e[2]);
      amBoden += std::fabs(e[2] - grund) < 0.01;
    }
    sohle = sohle || amBoden == 3;
    const Vek a = ecke(m, f, 0), e1 = minus(ecke(m, f, 1), a), e2 = minus(ecke(m, f, 2), a);
    const Vek p = kreuz(d, e2);
    const double det = punkt(e1, p);
    if (std::fabs(det) < 1e-12) continue;
    const Vek s = minus(o, a);
    const double u = punkt(s, p) / det;
    const Vek q = kreuz(s, e1);
    const double v = punkt(d, q) / det, t = punkt(e2, q) / det;
    if (u >= 0 && v >= 0 && u + v <= 1 && t > 0) ++n;
  }
  // A part lying flat on the ground (a little above it, too) has the ground under it.
  const bool offen = (!sohle && std::fabs(unten - grund) < 0.01) || (unten - oben < 0.01 && grund - unten < 1);
  if (boden && offen && d[2] > 0) {
    const double t = (m.Punkte[1].z - o[2]) / d[2];
    const double x = o[0] + t * d[0], y = o[1] + t * d[1];
    if (t > -1e-3 && x >= x0 && x <= x1 && y >= y0 && y <= y1) ++n;
  }
  return n;
}

// The faces whose sides are wrong, as text: "face i shows its inside" or "face i hides a side seen
// from outside". With `auge` the model is seen from that point only (the airframe from inside).
template <class M>
std::string FalscheSeiten(const M& m, bool boden, const Vek* auge = nullptr) {
  std::string fehler;
  const std::vector<int> teile = Teile(m);
  for (int i = 0; i < m.AnzahlFlaechen; ++i) {
    const ModellFlaecheTyp& f = m.Flaechen[i];
    if (f.Punktzahl < 3 || f.Reserviert == 1) continue;
    const Vek a = ecke(m, f, 0), b = ecke(m, f, 1), c = ecke(m, f, 2);
    Vek n = kreuz(minus(b, a), minus(c, a));
    const double l = std::sqrt(punkt(n, n));
    if (l < 1e-9) continue;
    // The shown side's direction, a little askew so that no ray runs along an edge.
    const Vek zeigt = {-n[0] / l + 0.0123, -n[1] / l + 0.0217, -n[2] / l + 0.0311};
    const Vek mitte = {(a[0] + b[0] + c[0]) / 3, (a[1] + b[1] + c[1]) / 3, (a[2] + b[2] + c[2]) / 3};
    auto start = [&](const Vek& d) { return Vek{mitte[0] + 1e-4 * d[0], mitte[1] + 1e-4 * d[1], mitte[2] + 1e-4 * d[2]}; };
    const Vek weg = {-zeigt[0], -zeigt[1], -zeigt[2]};
    if (auge) {
      if (punkt(zeigt, minus(*auge, mitte)) <= 0) fehler += " face " + std::to_string(i) + " turns from the eye;";
      continue;
    }
    if (Kreuzungen(m, teile, teile[i], start(zeigt), zeigt, false) % 2 != 0) fehler += " face " + std::to_string(i) + " shows its inside;";
    if (Kreuzungen(m, teile, teile[i], start(weg), weg, boden) % 2 == 0)
      fehler += " face " + std::to_string(i) + " hides a side seen from outside;";
  }
  return fehler;
}

TEST_F(DemoModelsTest, EveryOneSidedFaceShowsTheSideAViewerSees) {
  AussenModellDatei = kx::demo::kAircraftExteriorModel;
  InnenModellDatei = kx::demo::kAircraftInteriorModel;
  LadeFlugzeugModelle();
  EXPECT_EQ(FalscheSeiten(FlugzeugModelle[0], false), "") << "exterior";
  const Vek auge = {0.75, 0.0, -0.55};  // the demo cockpit's eye point
  EXPECT_EQ(FalscheSeiten(FlugzeugModelle[1], false, &auge), "") << "interior";
  // The motor glider's, its engine and propeller (part type 7) with them.
  Datenpfade.Flugzeugordner = (root_ / "Daten" / "AC-Daten" / kx::demo::kMotorGliderType).string() + "/";
  AussenModellDatei = kx::demo::kMotorGliderExteriorModel;
  InnenModellDatei = kx::demo::kMotorGliderInteriorModel;
  testing::internal::CaptureStderr();
  LadeFlugzeugModelle();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(FalscheSeiten(FlugzeugModelle[0], false), "") << "motor glider exterior";
  EXPECT_EQ(FalscheSeiten(FlugzeugModelle[1], false, &auge), "") << "motor glider interior";
  int motor = 0;
  for (int i = 0; i < FlugzeugModelle[0].AnzahlFlaechen; ++i) motor += FlugzeugModelle[0].Flaechen[i].Teiltyp == 7;
  EXPECT_GE(motor, 30);
  Datenpfade.Flugzeugordner = (root_ / "Daten" / "AC-Daten" / kx::demo::kGliderType).string() + "/";

  // Models that fly, and the cockpit parts, are closed without the ground.
  const std::set<std::string> fliegen = {"kestrel15.DDD", "merlin18.DDD", "tandem20.DDD", "zugvogel.DDD",
                                         "ballon.DDD",    "seilende.DDD", "stick.DDD",    "spoilerbox.DDD",
                                         "spoilerlever.DDD"};
  for (const std::string& name : kx::demo::demoObjectModelFiles()) RegistriereObjektModell(name);
  for (const char* name : {"stick.DDD", "spoilerbox.DDD", "spoilerlever.DDD"})
    RegistriereObjektModell(name, Datenpfade.Flugzeugordner);
  LadeObjektModelle();
  for (int32_t k = 0; k < AnzahlObjektModelle; ++k) {
    const ObjektModellTyp& m = ObjektModelle[k];
    EXPECT_EQ(FalscheSeiten(m, !fliegen.count(m.Dateiname)), "") << m.Dateiname;
  }
  const std::string ordner = (root_ / "Daten" / "Objekte").string() + "/";
  for (const char* name : {"T_Wald_Voll.DDD", "T_Wald_Ecke1.DDD", "B_Dorf1.DDD", "B_Dorf2.DDD"}) {
    LoadDddModel(ordner, name, 0);
    EXPECT_EQ(FalscheSeiten(AutoGenModelle[0], true), "") << name;
  }
}


// Shadows. The renderers project a shadow triangle straight down (shifted away from the sun by the
// model's height) and Kestrix_GL culls the triangles it sees wound the other way, as every shadow
// is seen from above: each triangle of every demo model, the glider types' own ones included, runs
// clockwise seen from above and covers ground.
template <class M>
std::string FalscheSchatten(const M& m) {
  std::string fehler;
  for (int32_t s = 0; s < m.AnzahlSchattenpolygone; ++s) {
    const IndexlisteTyp& l = m.Schattenpolygone[s];
    if (l.Anzahl < 3) {
      fehler += " shadow " + std::to_string(s) + " has fewer than three corners;";
      continue;
    }
    const Punkt3D &a = m.Punkte[l.Index[0]], &b = m.Punkte[l.Index[1]], &c = m.Punkte[l.Index[2]];
    // z points down: a positive z of the normal is clockwise seen from above.
    const double flaeche = ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
    if (flaeche < 0.01) fehler += " shadow " + std::to_string(s) + " area " + std::to_string(flaeche) + ";";
  }
  return fehler;
}

TEST_F(DemoModelsTest, EveryShadowTriangleCoversGroundAndRunsClockwiseSeenFromAbove) {
  int schatten = 0;
  std::set<std::string> mitSchatten;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(root_ / "Daten")) {
    std::string endung = e.path().extension().string();
    for (char& ch : endung) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (endung != ".ddd") continue;
    SCOPED_TRACE(e.path().string());
    // The aircraft table holds the largest models.
    SetzeObjektModelleZurueck();
    AnzahlFlugzeugModelle = kEigeneFlugzeugModelle;
    Datenpfade.Objektordner = e.path().parent_path().string() + "/";
    const int32_t k = RegistriereFlugzeugModell(e.path().filename().string());
    ASSERT_GE(k, kEigeneFlugzeugModelle);
    testing::internal::CaptureStderr();
    LeseFlugzeugModell(k);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    const FlugzeugModellTyp& m = FlugzeugModelle[k];
    EXPECT_EQ(FalscheSchatten(m), "");
    schatten += m.AnzahlSchattenpolygone;
    if (m.AnzahlSchattenpolygone > 0) mitSchatten.insert(e.path().filename().string());
  }
  EXPECT_GT(schatten, 50);
  // The models that cast the shadows at issue: both glider types, the standing gliders, the tow
  // plane and the trees.
  for (const std::string& name : {std::string(kx::demo::kAircraftExteriorModel), std::string(kx::demo::kMotorGliderExteriorModel),
                                 std::string("kestrel15.DDD"), std::string("zugvogel.DDD"), std::string("T_Laubbaum1.DDD"),
                                 std::string("T_Tanne1.DDD")})
    EXPECT_TRUE(mitSchatten.count(name)) << name;
}

}  // namespace
