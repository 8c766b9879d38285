// The demo installation's models and textures as the start-up reads them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

#include "AC.h"
#include "DemoAircraft.h"
#include "DemoInstallation.h"
#include "DemoModels.h"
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
  // Canopy faces are see-through in the own glider's view, the wheel is landing gear.
  bool canopy = false, gear = false;
  for (int i = 0; i < FlugzeugModelle[0].AnzahlFlaechen; ++i) {
    canopy = canopy || FlugzeugModelle[0].Flaechen[i].Sichtbarkeit < 1.0f;
    gear = gear || FlugzeugModelle[0].Flaechen[i].Teiltyp == 2;
  }
  EXPECT_TRUE(canopy);
  EXPECT_TRUE(gear);
}

}  // namespace
