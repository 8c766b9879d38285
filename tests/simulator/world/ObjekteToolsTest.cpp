/*
 * Tests the loader for the text model files and its registration tables, using a checked-in
 * fixture and per-process scratch folders. Each test starts from reset model tables, with the
 * objects folder pointing at the fixtures and the aircraft folder at scratch space. A model is
 * first registered to get its index, then read with LeseObjektModell or LadeObjektModelle, and its
 * fields are checked. Failures are checked through captured standard error, which must hold
 * exactly one line per refused file. Other tests cover the registration caps, loading the own
 * glider from the aircraft folder, and the wing-tip search on hand-set vertices.
 */
#include "ObjekteTools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

#include "AC.h"
#include "AtomicWrite.h"
#include "Variablen.h"

namespace {

namespace fs = std::filesystem;

// Built from a compile definition, so the fixtures are found wherever the build runs from.
const fs::path kFixtures = fs::path(KX_TEST_SOURCE_DIR) / "world" / "fixtures";

fs::path tempFolder() {
  // The process id keeps parallel test processes apart. The folder is created on every call, so
  // TearDown's call creates it just before removing it.
  const fs::path p = fs::path(KX_BUILD_DIR) / "test_tmp" / ("ObjekteTools_" + std::to_string(getpid()));
  fs::create_directories(p);
  return p;
}

std::string fixtureText() {
  std::string text;
  // EXPECT rather than ASSERT, because an ASSERT cannot be used in a function that returns a
  // value. If the read fails, the test goes on with whatever text holds.
  EXPECT_TRUE(kx::files::readFile(kFixtures / "B_Fab_Sack.DDD", text));
  return text;
}

// The text with line `n` (1-based) replaced.
std::string replaceLine(const std::string& text, int n, const std::string& by) {
  size_t begin = 0;
  // Lines end in "\r\n", so each step moves past one terminator (+2). For n = 1 the loop does
  // nothing and begin stays 0. Line n must exist and must end with "\r\n".
  for (int k = 1; k < n; ++k) begin = text.find("\r\n", begin) + 2;
  const size_t end = text.find("\r\n", begin);
  // The tail starts at line n's own "\r\n", so the replacement keeps its terminator.
  return text.substr(0, begin) + by + text.substr(end);
}

void write(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  // Binary mode writes the "\r\n" endings byte for byte.
  std::ofstream(p, std::ios::binary) << text;
}

// Folder strings end with a separator, the form used both for Datenpfade and for the second
// argument of the registration call.
std::string folderOf(const fs::path& p) { return p.string() + "/"; }

class ObjekteToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Resets the tables, so registration indexes start at 0 in every test; the registration test
    // relies on this.
    SetzeObjektModelleZurueck();
    Datenpfade.Objektordner = folderOf(kFixtures);
    Datenpfade.Flugzeugordner = folderOf(tempFolder() / "ac");
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code overload keeps a removal failure from throwing in TearDown.
    fs::remove_all(tempFolder(), ec);
  }
};

TEST_F(ObjekteToolsTest, ReadsEveryLineKindOfTheFixture) {
  const int32_t i = RegistriereObjektModell("B_Fab_Sack.DDD");
  // Captured standard error must stay empty: a well-formed file gives no diagnostics.
  testing::internal::CaptureStderr();
  LeseObjektModell(Datenpfade.Objektordner, i);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  const ObjektModellTyp& m = ObjektModelle[i];
  EXPECT_EQ(m.Titel, "Windsack am Platz");
  EXPECT_EQ(m.Animationsart, -3);
  EXPECT_EQ(m.Animationsbilder, 4);
  EXPECT_EQ(m.Animationsdauer, 2000);
  EXPECT_EQ(m.Texturgroesse, 128);
  EXPECT_EQ(m.Texturname1, "sack.bmp");
  EXPECT_EQ(m.Texturname2, "x");
  EXPECT_FALSE(m.hatTextur2());  // one character: no second texture
  EXPECT_EQ(m.TexturflagA, 0);
  EXPECT_EQ(m.TexturflagB, 1);

  ASSERT_EQ(m.AnzahlPunkte, 4);
  EXPECT_FLOAT_EQ(m.Punkte[1].x, 0.5f);
  EXPECT_FLOAT_EQ(m.Punkte[1].z, 0.75f);
  EXPECT_FLOAT_EQ(m.Punkte[3].y, 2.5f);

  ASSERT_EQ(m.AnzahlFlaechen, 3);
  const ModellFlaecheTyp& f0 = m.Flaechen[0];
  EXPECT_EQ(f0.Punktzahl, 3);
  EXPECT_EQ(f0.Punkte[0], 0);
  EXPECT_EQ(f0.Punkte[1], 2);
  EXPECT_EQ(f0.Punkte[2], 3);
  EXPECT_EQ(f0.Texturnummer, 1);
  EXPECT_EQ(f0.Reserviert, 7);
  EXPECT_FLOAT_EQ(f0.Sichtbarkeit, 0.5f);
  EXPECT_EQ(f0.Rot, 10);
  EXPECT_EQ(f0.Gruen, 20);
  EXPECT_EQ(f0.Blau, 30);
  EXPECT_EQ(f0.Teiltyp, -2);
  const ModellFlaecheTyp& linie = m.Flaechen[1];  // two vertices: a line
  EXPECT_EQ(linie.Punktzahl, 2);
  EXPECT_EQ(linie.Punkte[0], 2);
  EXPECT_EQ(linie.Punkte[1], 3);
  EXPECT_EQ(linie.Rot, 255);
  EXPECT_EQ(linie.Teiltyp, 2);
  EXPECT_FLOAT_EQ(m.Flaechen[2].Sichtbarkeit, 0.99f);

  ASSERT_EQ(m.AnzahlTexturkoordinaten, 3);
  EXPECT_FLOAT_EQ(m.Texturkoordinaten[1].u, 128.0f);
  EXPECT_FLOAT_EQ(m.Texturkoordinaten[2].v, 127.5f);
  ASSERT_EQ(m.AnzahlTexturlisten, 2);
  EXPECT_EQ(m.Texturlisten[0].Anzahl, 3);
  EXPECT_EQ(m.Texturlisten[0].Index[2], 2);
  EXPECT_EQ(m.Texturlisten[1].Anzahl, 1);
  EXPECT_EQ(m.Texturlisten[1].Index[0], 2);
  ASSERT_EQ(m.AnzahlSchattenpolygone, 1);
  EXPECT_EQ(m.Schattenpolygone[0].Anzahl, 3);
  EXPECT_EQ(m.Schattenpolygone[0].Index[2], 3);

  EXPECT_FLOAT_EQ(m.Basisversatz, -0.75f);  // z0 - z1
  EXPECT_EQ(m.Namenspraefix1, "B");
  EXPECT_EQ(m.Namenspraefix5, "B_Fab");
  EXPECT_EQ(m.Texturslot1, -1);
  EXPECT_EQ(m.Texturslot2, -1);
  // Neither file name here has the M_Diamant_ form, and DiamantModell stays -1. The next test
  // shows such names setting it.
  EXPECT_EQ(DiamantModell, -1);
}

TEST_F(ObjekteToolsTest, TextureSizeZeroSkipsTheNameLinesAndFewVerticesCountAsZero) {
  // Texture size 0 with its two name lines; one vertex at z 3 (vertex 1 counts as zero).
  const std::string text =
      "Landehilfe\r\n2\r\n0\r\nnot a name\r\ny\r\n1 0\r\n1\r\n0 0 3\r\n0\r\n0\r\n0\r\n0\r\n";
  write(tempFolder() / "obj" / "M_Diamant_1.DDD", text);
  write(tempFolder() / "obj" / "M_Diamant_2.DDD", text);
  const std::string ordner = folderOf(tempFolder() / "obj");
  // The second argument replaces Datenpfade.Objektordner as the folder to read from.
  const int32_t a = RegistriereObjektModell("M_Diamant_1.DDD", ordner);
  const int32_t b = RegistriereObjektModell("M_Diamant_2.DDD", ordner);
  testing::internal::CaptureStderr();
  LadeObjektModelle();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  const ObjektModellTyp& m = ObjektModelle[a];
  EXPECT_EQ(m.Animationsart, 2);
  EXPECT_EQ(m.Animationsbilder, 0);
  EXPECT_EQ(m.Texturgroesse, 0);
  EXPECT_EQ(m.Texturname1, "");
  EXPECT_EQ(m.Texturname2, "");
  EXPECT_EQ(m.AnzahlPunkte, 1);
  // With only one vertex, vertex 1 counts as z 0, so the offset is 3 - 0 = 3.
  EXPECT_FLOAT_EQ(m.Basisversatz, 3.0f);
  EXPECT_EQ(DiamantModell, b);  // the last one read
}

TEST_F(ObjekteToolsTest, BadModelsAreRefusedWithOneLineAndTheNextStillLoads) {
  const std::string gut = fixtureText();
  struct Case {
    const char* what;
    std::string text;  // empty: no file
    std::string message;
  };
  const Case cases[] = {
      {"missing file", "", "Data not found !!??"},
      {"non-numeric", replaceLine(gut, 9, "0.5 x 0.75"), ":9:"},
      {"kind without frames", replaceLine(gut, 2, "-3"), ":2:"},
      {"vertices over capacity", replaceLine(gut, 7, "301"), "301 vertices, at most 300"},
      {"four indexes in a face", replaceLine(gut, 13, "4 0 1 2 3 1 7 0.5 10 20 30 -2"), ":13:"},
      {"vertex index beyond the count", replaceLine(gut, 14, "2 2 4 0 0 1.0 255 0 0 2"), ":14:"},
      {"list index beyond the coordinates", replaceLine(gut, 22, "1 3"), ":22:"},
      {"shadow index beyond the vertices", replaceLine(gut, 24, "3 1 2 4"), ":24:"},
      {"shadow polygons over capacity", replaceLine(gut, 23, "41"), "41 shadow polygons, at most 40"},
      {"four indexes in a list", replaceLine(gut, 21, "4 0 1 2 2"), ":21:"},
      {"file ends early", gut.substr(0, gut.find("2\r\n3 0 1 2")), "ends early"},
  };
  const std::string ordner = folderOf(tempFolder() / "bad");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetzeObjektModelleZurueck();
    // Removing the folder keeps an earlier case's Bad.DDD from being read in the missing-file
    // case.
    fs::remove_all(tempFolder() / "bad");
    if (!c.text.empty()) write(tempFolder() / "bad" / "Bad.DDD", c.text);
    write(tempFolder() / "bad" / "Good.DDD", gut);
    const int32_t bad = RegistriereObjektModell("Bad.DDD", ordner);
    // Good.DDD is registered after the bad one, to show that a refusal does not stop later models
    // from loading.
    const int32_t good = RegistriereObjektModell("Good.DDD", ordner);
    testing::internal::CaptureStderr();
    LadeObjektModelle();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find("Bad.DDD"), std::string::npos) << log;
    EXPECT_NE(log.find(c.message), std::string::npos) << log;
    // A refused model is left with zero vertices, faces and shadow polygons.
    EXPECT_EQ(ObjektModelle[bad].AnzahlPunkte, 0);
    EXPECT_EQ(ObjektModelle[bad].AnzahlFlaechen, 0);
    EXPECT_EQ(ObjektModelle[bad].AnzahlSchattenpolygone, 0);
    EXPECT_EQ(ObjektModelle[good].AnzahlFlaechen, 3);
  }
}

TEST_F(ObjekteToolsTest, RegistrationReusesEqualFolderAndNameAndHoldsTheCap) {
  EXPECT_EQ(RegistriereObjektModell("Haus.DDD"), 0);
  EXPECT_EQ(RegistriereObjektModell("haus.DDD"), 1);  // names compare exactly
  EXPECT_EQ(RegistriereObjektModell("Haus.DDD", Datenpfade.Objektordner), 0);
  EXPECT_EQ(RegistriereObjektModell("Haus.DDD", "C:\\anderer\\"), 2);
  // The 60-character name is stored cut to 50 characters.
  EXPECT_EQ(RegistriereObjektModell(std::string(60, 'a')), 3);
  EXPECT_EQ(ObjektModelle[3].Dateiname, std::string(50, 'a'));
  while (AnzahlObjektModelle < kObjektModelleMax) {
    RegistriereObjektModell("m" + std::to_string(AnzahlObjektModelle));
  }
  testing::internal::CaptureStderr();
  // At the cap a new name gets -1 and one message naming it, and the count does not grow.
  EXPECT_EQ(RegistriereObjektModell("Neu.DDD"), -1);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Neu.DDD"), std::string::npos);
  EXPECT_EQ(AnzahlObjektModelle, kObjektModelleMax);
  EXPECT_EQ(RegistriereObjektModell("Haus.DDD"), 0);  // a known name still resolves

  // Aircraft registration starts after the reserved own-glider slots. The loop ends only because
  // each call adds a slot, even for a name already registered.
  AnzahlFlugzeugModelle = kEigeneFlugzeugModelle;
  while (AnzahlFlugzeugModelle < kFlugzeugModelleMax) RegistriereFlugzeugModell("segler.DDD");
  testing::internal::CaptureStderr();
  EXPECT_EQ(RegistriereFlugzeugModell("segler.DDD"), -1);
  EXPECT_NE(testing::internal::GetCapturedStderr(), "");
}

TEST_F(ObjekteToolsTest, OwnGliderModelsComeFromTheAircraftFolderAndSetTheRestingOffset) {
  const std::string gut = fixtureText();
  // The same long name in both folders: the objects folder's copy has no vertex 1 below.
  const std::string name = "Ein_sehr_langer_Modellname_Aussen.DDD";  // more than 25 characters
  write(tempFolder() / "ac" / name, gut);
  write(tempFolder() / "obj" / name, replaceLine(gut, 9, "0.5 0 -3"));
  write(tempFolder() / "obj" / "Schlepper.DDD", gut);
  Datenpfade.Objektordner = folderOf(tempFolder() / "obj");
  AussenModellDatei = name;
  InnenModellDatei = "Innen.DDD";  // missing: reported, the start-up goes on
  // Slots 0 and 1 stay reserved for the own glider's outside and inside models, taken from
  // AussenModellDatei and InnenModellDatei.
  AnzahlFlugzeugModelle = kEigeneFlugzeugModelle;
  const int32_t schlepper = RegistriereFlugzeugModell("Schlepper.DDD");
  testing::internal::CaptureStderr();
  LadeFlugzeugModelle();
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("Innen.DDD Data not found !!??"), std::string::npos) << log;
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
  EXPECT_EQ(FlugzeugModelle[0].Dateiname, name);
  // The fixture's -0.75, not the altered copy's value, shows that the aircraft folder's copy was
  // read.
  EXPECT_FLOAT_EQ(FlugzeugModelle[0].Basisversatz, -0.75f);
  // The resting offset is 0.04 plus the outside model's base offset.
  EXPECT_FLOAT_EQ(Bodenabstand, 0.04f - 0.75f);
  EXPECT_EQ(FlugzeugModelle[1].AnzahlPunkte, 0);
  // The tow plane is not in the aircraft folder and is loaded from the objects folder.
  EXPECT_EQ(FlugzeugModelle[schlepper].AnzahlFlaechen, 3);
}

TEST_F(ObjekteToolsTest, WingTipsAreTheLowestVerticesAtTheSpanEnds) {
  FlugzeugModellTyp& m = FlugzeugModelle[0];
  // Vertex 1 at z 1: only vertices above z 0.8 count. The fuselage bottom (index 2) does not; the
  // tips are the lower of two vertices 0.1 m apart at each end; the left tip ties on z.
  const Punkt3D punkte[] = {{0, 0, 0},      {0, 0, 1},       {0, 7.6f, 0.9f}, {0, 7.5f, -0.3f},
                            {0.5f, 7.4f, -0.2f}, {0, -7.5f, -0.3f}, {0.5f, -7.4f, -0.3f}, {1, 3, 0}};
  m.AnzahlPunkte = 8;
  for (int i = 0; i < 8; ++i) m.Punkte[i] = punkte[i];
  SucheFluegelspitzen();
  // Here a larger z is lower. At one span end vertex 4 (z -0.2) beats vertex 3 (z -0.3). At the
  // other end vertices 5 and 6 share z -0.3, and the later index, 6, is kept.
  EXPECT_EQ(m.Fluegelspitzen[0], 4);
  EXPECT_EQ(m.Fluegelspitzen[1], 6);
  EXPECT_TRUE(wingTipsKnown());
  EXPECT_FLOAT_EQ(wingTipPoint(1).y, -7.4f);

  // Vertices 0 and 2 are at z 0.9, only 0.1 above vertex 1, so no vertex qualifies.
  m.AnzahlPunkte = 3;  // nothing 0.2 m above vertex 1
  m.Punkte[0].z = 0.9f;
  SucheFluegelspitzen();
  EXPECT_FALSE(wingTipsKnown());
}

}  // namespace
