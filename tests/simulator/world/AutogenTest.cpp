// Generated scenery at start-up: the cell outcomes on a small synthetic map with a seeded
// generator, the edge-class and transition choices by neighbourhood, the readers and the map's
// RGB565 values.
#include "Tasten_Optionen.h"
#include "Autogen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Buffer.h"
#include "Gelaende.h"
#include "Kumpelinfo.h"
#include "Landschafttools.h"
#include "ObjekteTools.h"
#include "Pictures.h"
#include "SettingsFixture.h"
#include "Variablen.h"

namespace {

namespace fs = std::filesystem;

void SetzeKlasse(int k, int32_t farbe, std::vector<std::vector<int32_t>> listen, int32_t rand = 0,
                 int32_t seltenheit = 1) {
  AutoGenKlasseTyp& kl = AutoGenKlassen[k];
  kl = AutoGenKlasseTyp{};
  kl.Farbwert = farbe;
  kl.Listenzahl = static_cast<int32_t>(listen.size());
  kl.Listenlaenge = static_cast<int32_t>(listen[0].size());
  kl.Randklasse = rand;
  kl.Seltenheit = seltenheit;
  for (size_t l = 0; l < listen.size(); ++l)
    for (size_t e = 0; e < listen[l].size(); ++e) kl.Listen[l][e] = listen[l][e];
  AnzahlAutoGenKlassen = std::max(AnzahlAutoGenKlassen, k + 1);
}

// A 3 x 3 map: the cell (1, 1) and its neighbours N1..N8 (NW, N, NE, E, SE, S, SW, W).
AutoGenKarte Nachbarschaft(int32_t mitte, std::array<int32_t, 8> n) {
  return AutoGenKarte(3, 3,
                      {static_cast<uint16_t>(n[0]), static_cast<uint16_t>(n[1]), static_cast<uint16_t>(n[2]),
                       static_cast<uint16_t>(n[7]), static_cast<uint16_t>(mitte), static_cast<uint16_t>(n[3]),
                       static_cast<uint16_t>(n[6]), static_cast<uint16_t>(n[5]), static_cast<uint16_t>(n[4])});
}

class AutogenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetzeVariablenZurueck();
    SetzeObjektModelleZurueck();
    SetzeAutoGenZurueck();
    SetzeOptionstastenZurueck();
    SetzeKumpelinfoZurueck();
    AnzahlAutoGenModelle = 300;
    RandSeed = 12345;
    AutoGenDichte2 = 10;
    Zellobjektindex.clear();
    ZellobjektSpalten = ZellobjektZeilen = 0;
  }
};

// Cells of a 12 x 10 map with classes A (single entry, two lists), B (three entries, not an edge
// class), two classes of colour C, E (rarity too high to win), a filler class; an airfield centre
// near cell (0, 0), a cell holding placed objects, a red cell.
class AutogenZellenTest : public AutogenTest {
 protected:
  static constexpr int32_t A = 100, B = 200, C = 300, E = 500, D = 400;
  void SetUp() override {
    AutogenTest::SetUp();
    SetzeLandschaftsgrenzen(0.0f, static_cast<float>(12.5 * kZellbreite), 0.0f, static_cast<float>(10.5 * kZellhoehe));
    SetzeKlasse(0, A, {{1}, {2}});
    SetzeKlasse(1, B, {{3, 4, 5}, {6, 7, 8}});
    SetzeKlasse(2, C, {{10}});
    SetzeKlasse(3, C, {{9}});
    SetzeKlasse(4, E, {{12}}, 0, 1000000000);
    SetzeKlasse(5, kFuellklasse, {{11}});
    AnzahlFlugplaetze = 1;
    Flugplaetze[0].Flugplatzzentrum = {-700.0f, -700.0f, 0.0f};  // 990 m from cell (0, 0)'s corner
    ZellobjektSpalten = 12;
    ZellobjektZeilen = 10;
    Zellobjektindex.assign(120, 0);
    Zellobjektindex[2 * 10 + 0] = 5;
    AutoGenZellen[2][0].Modell = 7;
    AutoGenKlassenkarte[2][0] = 777;
    std::vector<uint16_t> werte(120);
    const int32_t zeilen[5] = {A, B, C, E, D};
    for (int r = 0; r < 10; ++r)
      for (int c = 0; c < 12; ++c) werte[r * 12 + c] = static_cast<uint16_t>(zeilen[r % 5]);
    werte[3] = static_cast<uint16_t>(kRotmarke);
    karte_ = AutoGenKarte(12, 10, std::move(werte));
  }
  AutoGenKarte karte_;
};

TEST_F(AutogenZellenTest, FullDensityFillsEveryClassCell) {
  ErzeugeAutoGenZellen(karte_);
  struct Fall {
    int c, r;
    std::vector<int32_t> modelle;  // any of them
    int32_t klasse;
  };
  const Fall faelle[] = {
      {0, 0, {-1}, 0},            // near the airfield centre
      {2, 0, {7}, 777},           // placed objects: left as it was
      {3, 0, {-1}, kFuellklasse}, // red
      {5, 0, {1, 2}, A},          // single entry of a random list
      {5, 1, {3, 6}, B},          // entry 0 of a random list, no density draw
      {5, 2, {9}, C},             // both classes of one colour drew; the later wins
      {5, 3, {-1}, E},            // the rarity draw lost: no model, the class value stays
      {5, 4, {11}, kFuellklasse}, // no class: a filler model
      {11, 9, {11}, kFuellklasse},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::to_string(f.c) + "," + std::to_string(f.r));
    EXPECT_NE(std::find(f.modelle.begin(), f.modelle.end(), AutoGenZellen[f.c][f.r].Modell), f.modelle.end())
        << AutoGenZellen[f.c][f.r].Modell;
    EXPECT_EQ(AutoGenKlassenkarte[f.c][f.r], f.klasse);
    EXPECT_EQ(AutoGenZellen[f.c][f.r].Instanz, -1);
  }
  // Every A cell away from the airfield has a model; both lists are drawn.
  int a1 = 0, a2 = 0;
  for (int r = 0; r < 10; r += 5)
    for (int c = 1; c < 12; ++c) {
      if (c == 2 || c == 3) continue;
      a1 += AutoGenZellen[c][r].Modell == 1;
      a2 += AutoGenZellen[c][r].Modell == 2;
    }
  EXPECT_EQ(a1 + a2, 18);
  EXPECT_GT(a1, 0);
  EXPECT_GT(a2, 0);
  // Cells beyond the landscape's cell grid stay empty.
  EXPECT_EQ(AutoGenZellen[12][0].Modell, -1);
}

TEST_F(AutogenZellenTest, DensityZeroPlacesNothingAndAboveTenCountsAsTen) {
  AutoGenDichte2 = 0;
  ErzeugeAutoGenZellen(karte_);
  for (int r = 0; r < 10; ++r)
    for (int c = 0; c < 12; ++c) {
      if (c == 2 && r == 0) continue;
      EXPECT_EQ(AutoGenZellen[c][r].Modell, -1) << c << "," << r;
    }
  EXPECT_EQ(AutoGenKlassenkarte[5][0], A);
  EXPECT_EQ(AutoGenKlassenkarte[5][4], 0);  // no filler drawn
  AutoGenDichte2 = 25;
  ErzeugeAutoGenZellen(karte_);
  EXPECT_GE(AutoGenZellen[5][0].Modell, 1);
}

TEST_F(AutogenTest, EdgeClassPiecesByNeighbours) {
  constexpr int32_t F = 600, G = 700, O = 50;
  SetzeKlasse(0, F, {{20, 21, 22, 23, 24, 25, 26, 27, 28, 29}}, 1);
  struct Fall {
    const char* name;
    std::array<int32_t, 8> n;
    int32_t modell;
  };
  const Fall faelle[] = {
      {"all own", {F, F, F, F, F, F, F, F}, 20},
      {"none", {O, O, O, O, O, O, O, O}, 25},
      {"south", {O, O, O, O, O, F, O, O}, 26},
      {"north", {O, F, O, O, O, O, O, O}, 27},
      {"west", {O, O, O, O, O, O, O, F}, 28},
      {"east", {O, O, O, F, O, O, O, O}, 29},
      {"south and north: the later", {O, F, O, O, O, F, O, O}, 27},
      {"east returns at once", {O, O, O, F, O, F, O, F}, 29},
      {"a corner neighbour alone keeps entry 0", {F, O, O, O, O, O, O, O}, 20},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(WaehleKlassenModell(Nachbarschaft(F, f.n), 0, 1, 1), f.modell);
  }
  // With a second edge class the corner pieces: own class to the north (south) and not to the west
  // or south (north).
  SetzeKlasse(1, G, {{30}}, 1);
  EXPECT_EQ(WaehleKlassenModell(Nachbarschaft(F, {F, F, F, F, O, O, O, O}), 0, 1, 1), 21);
  EXPECT_EQ(WaehleKlassenModell(Nachbarschaft(F, {O, O, F, F, F, F, O, O}), 0, 1, 1), 23);
  // Neighbours of the other edge class count as edge neighbours too.
  EXPECT_EQ(WaehleKlassenModell(Nachbarschaft(F, {G, G, G, G, G, G, G, G}), 0, 1, 1), 20);
  // A list shorter than the piece asked for gives no model.
  SetzeKlasse(0, F, {{20, 21, 22, 23, 24, 25}}, 1);
  EXPECT_EQ(WaehleKlassenModell(Nachbarschaft(F, {O, O, O, O, O, F, O, O}), 0, 1, 1), -1);
  // A class that is not an edge class takes entry 0 whatever its neighbours.
  SetzeKlasse(0, F, {{20, 21, 22, 23, 24, 25, 26, 27, 28, 29}}, 0);
  EXPECT_EQ(WaehleKlassenModell(Nachbarschaft(F, {O, O, O, O, O, F, O, O}), 0, 1, 1), 20);
  // A cell on the map's border: the neighbours outside match nothing.
  SetzeKlasse(0, F, {{20, 21, 22, 23, 24, 25, 26, 27, 28, 29}}, 1);
  EXPECT_EQ(WaehleKlassenModell(AutoGenKarte(1, 1, {F}), 0, 0, 0), 25);
}

TEST_F(AutogenTest, TransitionsBetweenTheFirstTwoEdgeClasses) {
  constexpr int32_t E1 = 600, E2 = 700, O = 50;
  SetzeKlasse(0, E1, {{1, 1}}, 1);
  SetzeKlasse(1, 900, {{1}}, 0);
  SetzeKlasse(2, E2, {{1, 1}}, 1);
  struct Fall {
    const char* name;
    std::array<int32_t, 8> n;
    int32_t modell;
  };
  const Fall faelle[] = {
      {"all E1", {E1, E1, E1, E1, E1, E1, E1, E1}, 92},
      {"more E2", {E1, E2, E2, E1, E2, E2, E1, E2}, 91},
      {"odd south, N2 E1", {E1, E1, E1, E1, E1, O, E1, E1}, 213},
      {"odd south, N2 E2", {E1, E2, E1, E1, E1, O, E1, E1}, 209},
      {"odd north, N6 E1", {E1, O, E1, E1, E1, E1, E1, E1}, 214},
      {"odd west, N4 E1", {E1, E1, E1, E1, E1, E1, E1, O}, 215},
      {"odd east, N8 E2", {E1, E1, E1, O, E1, E1, E1, E2}, 212},
      {"odd corner", {E1, E1, O, E1, E1, E1, E1, E1}, -1},
      {"N1 no edge colour", {O, E1, E1, E1, E1, E1, E1, E1}, -1},
      {"two odd", {E1, O, E1, E1, E1, O, E1, E1}, -1},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(WaehleUebergangsModell(Nachbarschaft(O, f.n), 1, 1), f.modell);
  }
  // A landscape that lists fewer models has no transition models.
  AnzahlAutoGenModelle = 100;
  EXPECT_EQ(WaehleUebergangsModell(Nachbarschaft(O, {E1, E1, E1, E1, E1, O, E1, E1}), 1, 1), -1);
  EXPECT_EQ(WaehleUebergangsModell(Nachbarschaft(O, {E1, E1, E1, E1, E1, E1, E1, E1}), 1, 1), 92);
}

TEST_F(AutogenTest, MapPixelsAreRgb565OfPaletteAndTrueColourPictures) {
  kxtest::TempInstallation inst;
  kx::kit::Buffer bild(3, 2);
  const uint32_t farben[6] = {0x008000, 0xFF0000, 0x00FF00, 0xFFFFFF, 0x808080, 0x0A0B0C};
  const int32_t werte[6] = {1024, 63488, 2016, 65535, 33808, (1 << 11) | (2 << 5) | 1};
  for (int k = 0; k < 6; ++k) bild.plot(k % 3, k / 3, farben[k]);
  for (kx::kit::PcxKind art : {kx::kit::PcxKind::Rgb24, kx::kit::PcxKind::Palette8}) {
    const fs::path datei = inst.root() / "karte.pcx";
    ASSERT_EQ(kx::kit::writePcx(datei, bild, {}, art), kx::kit::PictureStatus::Ok);
    AutoGenKarte karte;
    ASSERT_TRUE(karte.lade(datei));
    for (int k = 0; k < 6; ++k) EXPECT_EQ(karte.pixel(k % 3, k / 3), werte[k]) << k;
    EXPECT_EQ(karte.pixel(3, 0), -1);
    EXPECT_EQ(karte.pixel(0, -1), -1);
  }
  AutoGenKarte fehlt;
  EXPECT_FALSE(fehlt.lade(inst.root() / "fehlt.pcx"));
  EXPECT_EQ(fehlt.pixel(0, 0), -1);
}

TEST_F(AutogenTest, ReadersCutAtTheCapacitiesAndAMissingDefinitionPlacesNothing) {
  kxtest::TempInstallation inst;
  const fs::path land = inst.daten() / "Landschaften" / "Test";
  fs::create_directories(land);
  fs::create_directories(inst.daten() / "Objekte");
  auto schreibe = [](const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; };
  std::string objekte = "2\r\nNr ...\r\n0 90 -45 -1 2 3 4 0.5  T_Baum.DDD \r\n1 0 0 30 1 1 1 1 B_Haus.DDD\r\n";
  schreibe(land / "AutoGenObjekte.txt", objekte);
  Datenpfade.Objektordner = (inst.daten() / "Objekte").string() + "/";
  Datenpfade.AutoGenObjekte = (land / "AutoGenObjekte.txt").string();
  Datenpfade.AutoGenDefinition = (land / "AutoGenDefinition.txt").string();
  Datenpfade.AutoGenKarte = (land / "AutoGenKarte.PCX").string();
  SetzeLandschaftsgrenzen(0.0f, 2000.0f, 0.0f, 2000.0f);
  ErzeugeAutoGenObjekte();
  ASSERT_EQ(AnzahlAutoGenModelle, 2);
  const AutoGenModellTyp& m = AutoGenModelle[0];
  EXPECT_EQ(m.Dateiname, "T_Baum.DDD");
  EXPECT_NEAR(m.Rollwinkel, 90 / 57.3f, 1e-6);
  EXPECT_NEAR(m.Nickwinkel, -45 / 57.3f, 1e-6);
  EXPECT_EQ(m.Kurs, -1.0f);
  EXPECT_EQ(m.SkalierungZ, 4.0f);
  EXPECT_EQ(m.Groessenfaktor, 0.5f);
  EXPECT_GE(m.Ortschaftsstufe, 0);
  EXPECT_LE(m.Ortschaftsstufe, 3);
  EXPECT_EQ(AutoGenModelle[1].Kurs, 30.0f);
  // No definition: no cell has a model, not even model 0.
  EXPECT_EQ(AnzahlAutoGenKlassen, 0);
  EXPECT_EQ(AutoGenZellen[0][0].Modell, -1);
  EXPECT_EQ(AutoGenZellen[984][851].Modell, -1);

  // 25 classes, one of 50 lists of 30 entries, rarity 0.
  std::string def = "25\r\n100\r\n50 30 0 0\r\n";
  for (int l = 0; l < 50; ++l) {
    for (int e = 0; e < 30; ++e) def += std::to_string(l == 0 && e == 0 ? 1 : 0) + " ";
    def += "\r\n";
  }
  for (int k = 1; k < 25; ++k) def += std::to_string(1000 + k) + "\r\n1 1 0 3\r\n0\r\n";
  schreibe(land / "AutoGenDefinition.txt", def);
  // A map of class 100 with no airfield: the kept first list holds model 1.
  kx::kit::Buffer bild(9, 9, 0);
  const uint32_t farbe = (100 >> 11 << 19) | (((100 >> 5) & 63) << 10) | ((100 & 31) << 3);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x) bild.plot(x, y, farbe);
  ASSERT_EQ(kx::kit::writePcx(land / "AutoGenKarte.PCX", bild), kx::kit::PictureStatus::Ok);
  ErzeugeAutoGenObjekte();
  ASSERT_EQ(AnzahlAutoGenKlassen, kAutoGenKlassenMax);
  EXPECT_EQ(AutoGenKlassen[0].Listenzahl, kAutoGenListenMax);
  EXPECT_EQ(AutoGenKlassen[0].Listenlaenge, kAutoGenListenlaengeMax);
  EXPECT_EQ(AutoGenKlassen[0].Seltenheit, 1);
  EXPECT_EQ(AutoGenKlassen[19].Farbwert, 1019);
  EXPECT_EQ(AutoGenKlassenkarte[0][0], 100);
  EXPECT_EQ(AutoGenZellen[1][1].Modell >= 0, true);
}

}  // namespace
