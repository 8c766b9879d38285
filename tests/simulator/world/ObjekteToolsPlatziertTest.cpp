/*
 * Tests how placed objects come into the simulator's global tables: parsing placedobjects.txt,
 * adding turn-point markers and airfield objects, the 400-slot instance pool, per-instance vertex
 * placement, and the rules for drawing, animation, face thinning and per-cell object lists. The
 * Platziert fixture resets every shared global, lays a flat landscape at kBoden around the origin
 * 9°/52°, builds the data paths and writes the demo models plus two hand-made ones. lade() then
 * writes the file and runs collect, load-models and load-objects in that order, because objects
 * find their model by name in the table the first two calls fill. The PlatziertRegeln tests call
 * the rule functions directly, without the fixture.
 */
#include "Tasten_Optionen.h"
#include "ObjekteTools_Platziert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DemoModels.h"
#include "Gelaende.h"
#include "Kumpelinfo.h"
#include "Landschafttools.h"
#include "NumberFormat.h"
#include "Paths.h"
#include "moveobjekte.h"
#include "SettingsFixture.h"
#include "Transformationen.h"
#include "Variablen.h"

namespace {

namespace fs = std::filesystem;

constexpr float kBoden = -200.0f;  // ground z of the flat test landscape

// Creates the parent folders first, so a file can go into a landscape folder that does not exist
// yet. Binary mode keeps the "\r\n" line ends exactly as the text gives them.
void schreibe(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

std::string zahl(double v) { return kx::files::formatReal(v, 0, 7); }

// An object line of placedobjects.txt at (x, y) of the local frame.
std::string zeile(int index, float roll, float nick, float gier, float sx, float sy, float sz, float x, float y,
                  float versatz, float sicht, float ueberlagerung, const std::string& modell) {
  // Turns local metres into the file's geographic form: x adds to the origin's longitude and y
  // subtracts from its latitude. For example, x = 20000 gives LandschaftUrsprung.Laenge + 20000 /
  // kMeterProGradLaenge.
  const double laenge = LandschaftUrsprung.Laenge + x / kMeterProGradLaenge;
  const double breite = LandschaftUrsprung.Breite - y / kMeterProGradBreite;
  // Field order is index, three angles in degrees, three scales, latitude before longitude, height
  // offset, sight, overlay distance, then the model name, closed with "\r\n".
  return std::to_string(index) + " " + zahl(roll) + " " + zahl(nick) + " " + zahl(gier) + " " + zahl(sx) + " " +
         zahl(sy) + " " + zahl(sz) + " " + zahl(breite) + " " + zahl(laenge) + " " + zahl(versatz) + " " + zahl(sicht) +
         " " + zahl(ueberlagerung) + " " + modell + "\r\n";
}

// A model standing on a foot 1.5 m below its reference point (base offset -1.5 m).
std::string modellMitSockel() {
  kx::demo::DddModel m;
  m.title = "Mast";
  // The -1.5 in vertex 0 is the value the first test reads back as Basisversatz. Vertex 3 at (1,
  // 0, -10) is the point the instance test scales and turns.
  m.vertices = {{0, 0, -1.5f}, {0, 0, 0}, {0, 0, -10}, {1, 0, -10}};
  m.faces = {{{0, 2, 3}, 0, 1.0f, {100, 100, 100}, 0, {}}};
  return kx::demo::writeDdd(m);
}

// A flat model of kind 2 (draped on the terrain), 40 m square.
std::string flachesModell() {
  kx::demo::DddModel m;
  m.title = "Platz";
  m.kind = 2;
  // The four corners ±20 m sit at indices 2 to 5, and these are the vertices the instance test
  // checks against the terrain.
  m.vertices = {{0, 0, 0}, {0, 0, 0}, {20, -20, 0}, {20, 20, 0}, {-20, 20, 0}, {-20, -20, 0}};
  m.faces = {{{2, 3, 4}, 0, 1.0f, {100, 100, 100}, 0, {}}};
  return kx::demo::writeDdd(m);
}

class Platziert : public ::testing::Test {
 protected:
  // Provides the root() and daten() folders that every model file and placedobjects.txt are
  // written under.
  kxtest::TempInstallation inst;

  void SetUp() override {
    // The simulator keeps all of this state in globals shared by every test, so each table is
    // cleared before anything is written.
    SetzeVariablenZurueck();
    SetzeOptionstastenZurueck();
    SetzeLandschafttoolsZurueck();
    SetzeTransformationenZurueck();
    SetzeObjektModelleZurueck();
    SetzeKumpelinfoZurueck();
    SetzePlatzierteObjekteZurueck();
    SetzeGelaendeZurueck();
    LandschaftUrsprung = {9.0f, 52.0f};
    // The landscape spans 0..57000 m in x and 0..59000 m in y, so an object at x = -500 falls
    // outside it.
    SetzeLandschaftsgrenzen(0, 57000, 0, 59000);
    for (auto& spalte : Hoehengitter)
      for (float& z : spalte) z = kBoden;
    Basisverzeichnis = kx::files::basePathWindows();
    Landschaftsname = "Hochwald";
    // The data paths are built from the base folder and Landschaftsname, so placedobjects() must
    // use the same "Hochwald" folder.
    BaueDatenpfade();
    std::string fehler;
    const fs::path objekte = inst.daten() / "Objekte";
    fs::create_directories(objekte);
    fs::create_directories(inst.root() / "ac");
    ASSERT_TRUE(kx::demo::writeDemoModels(inst.root() / "ac", objekte, fehler)) << fehler;
    schreibe(objekte / "Mast.DDD", modellMitSockel());
    schreibe(objekte / "Platz.DDD", flachesModell());
    // Clears the path cache after the model files are written, so later lookups find them.
    kx::files::clearPathCache();
    // This settings value is what test 1 expects in place of the file's own sight distance.
    SichtweiteObjekte = 5000;
  }

  fs::path placedobjects() const { return inst.daten() / "Landschaften" / "Hochwald" / "placedobjects.txt"; }

  // Writes placedobjects.txt, registers its models, reads them and the objects.
  void lade(const std::string& text) {
    schreibe(placedobjects(), text);
    // The cache is cleared again because placedobjects.txt has only just been created.
    kx::files::clearPathCache();
    SammleObjektModelle();
    LadeObjektModelle();
    LadePlatzierteObjekte();
  }
};

TEST_F(Platziert, FileObjectsAtTheirIndexWithAnglesPositionHeightAndSightAndBadLinesRefused) {
  // The first line gives N = 6 object slots, and the header line is skipped.
  std::string text = "6\r\nheader\r\n";
  // Angles are in degrees here and arrive in radians: 11.46 / 57.3 = 0.2, -5.73 / 57.3 = -0.1,
  // 57.3 / 57.3 = 1.
  text += zeile(2, 11.46f, -5.73f, 57.3f, 2, 1, 3, 20000, 30000, 0.5f, 9000, 300, "Mast.DDD");
  text += zeile(0, 0, 0, 0, 1, 1, 1, 21000, 30500, 0, 100, 400, "B_Haus1.DDD");
  text += zeile(6, 0, 0, 0, 1, 1, 1, 21000, 30000, 0, 100, 400, "B_Haus1.DDD");       // index beyond N - 1
  text += zeile(2, 0, 0, 0, 1, 1, 1, 22000, 30000, 0, 100, 400, "B_Haus1.DDD");       // index given twice
  text += zeile(3, 0, 0, 0, 1, 1, 1, 23000, 30000, 0, 100, 400, "Nirgends.DDD");      // no file: draws nothing
  text += zeile(4, 0, 0, 0, 1, 1, 1, -500, 30000, 0, 100, 400, "B_Haus2.DDD");        // west of the landscape
  lade(text);

  // The count is the N from the first line, not the number of lines accepted.
  EXPECT_EQ(AnzahlPlatzierteObjekte, 6);
  const PlatziertesObjektTyp& mast = PlatzierteObjekte[2];
  ASSERT_EQ(mast.Modellname, "Mast.DDD");
  EXPECT_EQ(ObjektModelle[mast.Modell].Dateiname, "Mast.DDD");
  EXPECT_NEAR(mast.Roll, 0.2f, 1e-5);
  EXPECT_NEAR(mast.Nick, -0.1f, 1e-5);
  EXPECT_NEAR(mast.Gier, 1.0f, 1e-5);
  EXPECT_FLOAT_EQ(mast.SkalierungX, 2);
  EXPECT_FLOAT_EQ(mast.SkalierungZ, 3);
  // The position survives the round trip through latitude and longitude to within 0.1 m.
  EXPECT_NEAR(mast.X, 20000, 0.1);
  EXPECT_NEAR(mast.Y, 30000, 0.1);
  EXPECT_FLOAT_EQ(ObjektModelle[mast.Modell].Basisversatz, -1.5f);
  // Flat ground at -200 plus the base offset -1.5 gives -201.5. The 0.5 height offset is kept
  // apart in Hoehenversatz.
  EXPECT_NEAR(mast.Z, kBoden - 1.5f, 1e-3);  // ground + base offset
  EXPECT_FLOAT_EQ(mast.Hoehenversatz, 0.5f);
  EXPECT_FLOAT_EQ(mast.Sichtweite, 5000);  // the settings' object sight distance replaces the file's
  EXPECT_FLOAT_EQ(mast.Ueberlagerungsweite, 300);
  // The prefixes hold the first 1 and the first 5 characters of the model name.
  EXPECT_EQ(mast.Namenspraefix1, "M");
  EXPECT_EQ(mast.Namenspraefix5, "Mast.");
  EXPECT_EQ(PlatzierteObjekte[0].Modellname, "B_Haus1.DDD");
  // Slot 1 is never named, slot 4's line lies west of the landscape, and slot 5 is never named
  // because index 6 was refused. The duplicate index 2 leaves the first line's Mast in place.
  for (int leer : {1, 4, 5}) EXPECT_TRUE(PlatzierteObjekte[leer].Modellname.empty()) << leer;
  // Nirgends.DDD keeps its slot and name but points at a model with no faces.
  EXPECT_EQ(ObjektModelle[PlatzierteObjekte[3].Modell].AnzahlFlaechen, 0);
  // The model of a refused line was registered once and shares the table entry of its name.
  int haeuser = 0;
  // Each bool comparison adds 0 or 1.
  for (int m = 0; m < AnzahlObjektModelle; ++m) haeuser += ObjektModelle[m].Dateiname == "B_Haus1.DDD";
  EXPECT_EQ(haeuser, 1);

  // The OpenGL build keeps the file's sight distance below the settings' value.
  ASSERT_TRUE(LesePlatzierteObjekte(Datenpfade.PlatzierteObjekte, 5000, true));
  EXPECT_FLOAT_EQ(PlatzierteObjekte[2].Sichtweite, 5000);
  EXPECT_FLOAT_EQ(PlatzierteObjekte[0].Sichtweite, 100);

  // A name no model was registered for: the object is left out.
  SetzeObjektModelleZurueck();
  RegistriereObjektModell("Mast.DDD");
  ASSERT_TRUE(LesePlatzierteObjekte(Datenpfade.PlatzierteObjekte, 5000, false));
  EXPECT_EQ(PlatzierteObjekte[2].Modellname, "Mast.DDD");
  EXPECT_EQ(PlatzierteObjekte[2].Modell, 0);
  EXPECT_TRUE(PlatzierteObjekte[0].Modellname.empty());
}

TEST_F(Platziert, WithFiftyAirfieldsTheFileGives6738Objects) {
  // With 50 airfields set, the count stays below the file's 7000. The test pins the exact figure
  // of 6738.
  AnzahlFlugplaetze = 50;
  std::string text = "7000\r\nheader\r\n";
  // x steps through 100 m so the objects stay inside the landscape.
  for (int k = 0; k < 7000; ++k) text += zeile(k, 0, 0, 0, 1, 1, 1, 20000 + k % 100, 30000, 0, 100, 400, "B_Haus1.DDD");
  lade(text);
  EXPECT_EQ(AnzahlPlatzierteObjekte, 6738);
  // The last slot kept, 6737, still holds a model read from the file.
  EXPECT_EQ(PlatzierteObjekte[6737].Modellname, "B_Haus1.DDD");
}

TEST_F(Platziert, TurnPointMarkersByTaskTypeAndPhotoDocumentation) {
  struct Fall {
    int32_t typ, doku;
    uint8_t einzeichnen;
    bool datei;
    std::vector<std::string> marken;
  };
  // In these cases type 4 gives two markers and type 3 one, while type 2 gives none. Documentation
  // 1 picks WP1Mark/WP2Mark, 0 picks the cylinder, and drawing switched off gives none.
  const Fall faelle[] = {
      {4, 1, 1, true, {"WP1Mark.DDD", "WP2Mark.DDD"}},
      {4, 0, 1, true, {"WP-ZylinderD3D.DDD", "WP-ZylinderD3D.DDD"}},
      {3, 0, 1, true, {"WP-ZylinderD3D.DDD"}},
      {3, 1, 1, true, {"WP1Mark.DDD"}},
      {2, 0, 1, true, {}},
      {4, 0, 0, true, {}},
      {4, 0, 1, false, {}},  // markers only with placedobjects.txt
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::to_string(f.typ) + " " + std::to_string(f.doku) + " " + std::to_string(f.datei));
    SetzeObjektModelleZurueck();
    SetzePlatzierteObjekteZurueck();
    // Removing the file lets the last case run without placedobjects.txt and stops an earlier
    // case's file from leaking in.
    fs::remove(placedobjects());
    Aufgabentyp = f.typ;
    WPDokumentation = f.doku;
    WendepunkteEinzeichnen = f.einzeichnen;
    Wendepunkt1Laenge = 9.3f;
    Wendepunkt1Breite = 51.8f;
    Wendepunkt2Laenge = 9.5f;
    Wendepunkt2Breite = 51.7f;
    if (f.datei) {
      // The one file object takes slot 0, so the markers follow at slots 1 and 2.
      lade("1\r\nheader\r\n" + zeile(0, 0, 0, 0, 1, 1, 1, 20000, 30000, 0, 100, 400, "B_Haus1.DDD"));
    } else {
      kx::files::clearPathCache();
      LadePlatzierteObjekte();
    }
    ASSERT_EQ(AnzahlPlatzierteObjekte, (f.datei ? 1 : 0) + static_cast<int>(f.marken.size()));
    EXPECT_EQ(AnzahlWendepunktmarken, static_cast<int>(f.marken.size()));
    // The marker globals hold slot numbers, or -1 when there is no such marker.
    EXPECT_EQ(Wendepunktmarke1, f.marken.empty() ? -1 : 1);
    EXPECT_EQ(Wendepunktmarke2, f.marken.size() < 2 ? -1 : 2);
    for (size_t k = 0; k < f.marken.size(); ++k) {
      const PlatziertesObjektTyp& p = PlatzierteObjekte[1 + k];
      EXPECT_EQ(p.Modellname, f.marken[k]);
      EXPECT_EQ(ObjektModelle[p.Modell].Dateiname, f.marken[k]);
      EXPECT_GT(ObjektModelle[p.Modell].AnzahlFlaechen, 0);  // read at once
      // Each marker stands at its turn point's longitude and latitude, converted to metres.
      EXPECT_NEAR(p.X, LaengeZuMeter(k == 0 ? 9.3f : 9.5f), 0.01);
      EXPECT_NEAR(p.Y, BreiteZuMeter(k == 0 ? 51.8f : 51.7f), 0.01);
      EXPECT_FLOAT_EQ(p.Z, kBoden - 0.5f);
      // Markers get a fixed sight of 7000 and overlay of 4000, regardless of SichtweiteObjekte =
      // 5000.
      EXPECT_FLOAT_EQ(p.Sichtweite, 7000);
      EXPECT_FLOAT_EQ(p.Ueberlagerungsweite, 4000);
    }
  }
}

TEST_F(Platziert, AirfieldObjectsAlongAndAcrossTheRunwayTheWinchItsTurnedCableAnchorAndTheObserver) {
  // After the header come the object names: Bahnmarke.DDD twice, for the two boards, and
  // Landekreuz.DDD for the cross.
  schreibe(inst.daten() / "Objekte" / "airportobjects.txt", "header\r\nBahnmarke.DDD\r\nLandekreuz.DDD\r\nBahnmarke.DDD\r\n");
  AnzahlKumpelDefinitionen = 1;
  KumpelDefinitionen[0].Modelldatei = "winde.DDD";
  AnzahlFlugplaetze = 3;
  // 0: runway to the north, circuit to the right, computed points, winch 200 m along.
  // 1: runway to the east, circuit left, winch, points from the file.
  // 2: runway to the south-west, aerotow.
  const float richtung[3] = {0.0f, 90.0f / 57.3f, 225.0f / 57.3f};
  for (int a = 0; a < 3; ++a) {
    FlugplatzTyp& f = Flugplaetze[a];
    f.Bezugspunkt = {20000.0f + 5000 * a, 30000, kBoden};
    f.Bahnrichtung = richtung[a];
    f.Bahnbreite = 30;
    f.Platzrundenseite = a == 1 ? -1 : 1;
    f.PunkteBerechnet = a == 1 ? 0 : 1;
    f.Startart = a == 2 ? 2 : 1;
    f.Windentyp = 0;
    // The start point lies 200 m along the runway. Heading 0 gives (20000, 29800); heading 90°
    // gives about (25200, 30000), which is airfield 1's winch row.
    f.Startpunkt = {f.Bezugspunkt.x + 200 * std::sin(f.Bahnrichtung), f.Bezugspunkt.y - 200 * std::cos(f.Bahnrichtung),
                    kBoden};
  }
  kx::files::clearPathCache();
  PlatziereFlugplatzObjekte();

  // Airfield 0: two boards, the cross, the winch; airfield 1: the winch only; airfield 2: 3 objects.
  ASSERT_EQ(AnzahlPlatzierteObjekte, 4 + 1 + 3);
  struct Erwartet {
    int objekt;
    const char* modell;
    float x, y, z, versatz, sicht, ueberlagerung;
  };
  const float b0x = 20000, b0y = 30000;
  // Across the runway the boards sit at 0.172 × 30 = 5.16 m and -0.18 × 30 = -5.4 m, 55 m along
  // it. The cross sits at -3.6 m, 4 m along and 0.2 lower.
  const Erwartet tabelle[] = {
      {0, "Bahnmarke.DDD", b0x + 0.172f * 30, b0y - 55, kBoden, 0.1f, 2000, 400},
      {1, "Bahnmarke.DDD", b0x - 0.18f * 30, b0y - 55, kBoden, 0.1f, 2000, 400},
      {2, "Landekreuz.DDD", b0x - 0.12f * 30, b0y - 4, kBoden - 0.2f, 0, 4000, 1000},
      {3, "winde.DDD", b0x, b0y - 200, kBoden, 0, 3500, 3500},
      {4, "winde.DDD", 25200, 30000, kBoden, 0, 3500, 3500},
  };
  for (const Erwartet& e : tabelle) {
    SCOPED_TRACE(e.objekt);
    const PlatziertesObjektTyp& p = PlatzierteObjekte[e.objekt];
    EXPECT_EQ(p.Modellname, e.modell);
    EXPECT_NEAR(p.X, e.x, 0.05);
    EXPECT_NEAR(p.Y, e.y, 0.05);
    EXPECT_NEAR(p.Z, e.z, 1e-3);
    EXPECT_FLOAT_EQ(p.Hoehenversatz, e.versatz);
    EXPECT_FLOAT_EQ(p.Sichtweite, e.sicht);
    EXPECT_FLOAT_EQ(p.Ueberlagerungsweite, e.ueberlagerung);
  }
  // The boards of the north runway are turned -90°. Airfield 1's winch keeps yaw 0 even though its
  // runway points east.
  EXPECT_NEAR(PlatzierteObjekte[0].Gier, -90.0f / 57.3f, 1e-6);
  EXPECT_NEAR(PlatzierteObjekte[4].Gier, 0.0f, 1e-6);
  // Runway 225: the boards on the circuit side (right, to the north-west) and beyond.
  const PlatziertesObjektTyp& brett = PlatzierteObjekte[5];
  // q is the direction across the runway. The board is 55 m along the runway and 5.16 m across it.
  const float h = richtung[2], q = h + 90.0f / 57.3f;
  EXPECT_NEAR(brett.X, 30000 + 55 * std::sin(h) + 5.16f * std::sin(q), 0.01);
  EXPECT_NEAR(brett.Y, 30000 - 55 * std::cos(h) - 5.16f * std::cos(q), 0.01);

  // The cable leaves the winch at its front (vertex 1, 3 m ahead), whatever the runway's heading.
  const Punkt3D austritt = ObjektModelle[PlatzierteObjekte[3].Modell].Punkte[1];
  ASSERT_FLOAT_EQ(austritt.x, 3.0f);
  for (int a = 0; a < 2; ++a) {
    const FlugplatzTyp& f = Flugplaetze[a];
    // Only airfields 0 and 1 use a winch. For heading 0 the anchor is the start point moved 3 m
    // along, to (20000, 29797).
    EXPECT_NEAR(f.Seilanker.x, f.Startpunkt.x + 3 * std::sin(f.Bahnrichtung), 1e-3) << a;
    EXPECT_NEAR(f.Seilanker.y, f.Startpunkt.y - 3 * std::cos(f.Bahnrichtung), 1e-3) << a;
    EXPECT_NEAR(f.Seilanker.z, kBoden, 1e-3);
  }
  // The observer: 4 m along, 0.4 w to the left, 2.5 m up.
  EXPECT_NEAR(Flugplaetze[0].Beobachterpunkt.x, b0x - 12, 0.01);
  EXPECT_NEAR(Flugplaetze[0].Beobachterpunkt.y, b0y - 4, 0.01);
  EXPECT_NEAR(Flugplaetze[0].Beobachterpunkt.z, kBoden - 2.5f, 1e-3);
  EXPECT_NEAR(Flugplaetze[1].Beobachterpunkt.x, 25004, 0.01);
  EXPECT_NEAR(Flugplaetze[1].Beobachterpunkt.y, 30000 - 12, 0.01);

  // Every airfield's objects share one model entry per name.
  int bretter = 0, winden = 0;
  // Each bool comparison counts one matching table entry.
  for (int m = 0; m < AnzahlObjektModelle; ++m) {
    bretter += ObjektModelle[m].Dateiname == "Bahnmarke.DDD";
    winden += ObjektModelle[m].Dateiname == "winde.DDD";
  }
  EXPECT_EQ(bretter, 1);
  EXPECT_EQ(winden, 1);
}

TEST_F(Platziert, InstancePoolFullFreedAndReusedAndFarObjectsUnloadedButNotTheMarkers) {
  lade("1\r\nheader\r\n" + zeile(0, 0, 0, 0, 1, 1, 1, 20000, 30000, 0, 100, 400, "B_Haus1.DDD"));
  // Copies of object 0 fill 402 slots, so the pool can be overrun.
  for (int k = 1; k < 402; ++k) PlatzierteObjekte[k] = PlatzierteObjekte[0];
  AnzahlPlatzierteObjekte = 402;
  // 401 requests against a 400-slot pool: object k takes slot k, and object 400 finds none.
  for (int k = 0; k < 401; ++k) BelegeObjektInstanz(k);
  EXPECT_EQ(AnzahlObjektInstanzen, 400);
  EXPECT_EQ(PlatzierteObjekte[399].Instanzslot, 399);
  EXPECT_EQ(PlatzierteObjekte[400].HatInstanz, 0);  // no free slot: not drawn this frame
  EXPECT_EQ(PlatzierteObjekte[400].Instanzslot, -1);
  // Slot 5 belongs to object 5, so freeing it also clears that object's flag.
  GibObjektInstanzFrei(5);
  EXPECT_EQ(ObjektInstanzen[5].Zustand, -1);
  EXPECT_EQ(PlatzierteObjekte[5].HatInstanz, 0);
  GibObjektInstanzFrei(5);  // twice changes nothing
  EXPECT_EQ(AnzahlObjektInstanzen, 399);
  // Object 400 takes the freed slot 5.
  BelegeObjektInstanz(400);
  EXPECT_EQ(PlatzierteObjekte[400].Instanzslot, 5);
  EXPECT_EQ(ObjektInstanzen[5].Objekt, 400);

  // The eye 20 km away: one slot per call; the marker's slot stays.
  Wendepunktmarke1 = 7;
  // With the eye at x = 0, every object lies 20 km away, beyond the 9000 m sight.
  Sichtweite[0] = 9000;
  AugeX = 0;
  AugeY = 30000;
  // Each call looks at one slot. After 399 calls slots 0 to 398 are done, leaving only the
  // marker's slot 7 and the unvisited slot 399.
  for (int k = 0; k < 399; ++k) EntladeFerneObjekte();
  EXPECT_EQ(AnzahlObjektInstanzen, 2);
  EXPECT_EQ(PlatzierteObjekte[7].HatInstanz, 1);
  EXPECT_EQ(PlatzierteObjekte[399].HatInstanz, 1);  // slot 399 not looked at yet
  // The 400th call reaches slot 399, and the pointer wraps back to 0.
  EntladeFerneObjekte();
  EXPECT_EQ(PlatzierteObjekte[399].HatInstanz, 0);
  EXPECT_EQ(EntladeObjektZeiger, 0);
}

TEST_F(Platziert, InstanceVerticesScaledTurnedPlacedDrapedAndTheWindsockTailToTheWind) {
  // A slope rising 1 m per cell eastwards.
  for (int i = 0; i < kHoehengitterSpalten; ++i)
    for (float& z : Hoehengitter[i]) z = kBoden - static_cast<float>(i);
  std::string text = "3\r\nheader\r\n";
  text += zeile(0, 0, 0, 30, 1, 1, 1, 20000, 30000, 0, 100, 400, "Platz.DDD");
  text += zeile(1, 0, 0, 0, 1, 1, 1, 20100, 30000, 0, 100, 400, "Windsack.DDD");
  // Mast scaled (2, 1, 3), with yaw 57.3° = 1 rad and height offset 0.5.
  text += zeile(2, 0, 0, 57.3f, 2, 1, 3, 20200, 30000, 0.5f, 100, 400, "Mast.DDD");
  lade(text);
  Windstaerke = 5;
  Windrichtung = 1.0f;
  // Slots are taken only after the wind is set, because the windsock's yaw follows the wind.
  for (int k = 0; k < 3; ++k) BelegeObjektInstanz(k);

  // Kind 2 lies on the slope at every vertex.
  const PlatziertesObjektTyp& platz = PlatzierteObjekte[0];
  const ObjektInstanzTyp& flach = ObjektInstanzen[platz.Instanzslot];
  for (int i = 2; i < 6; ++i) EXPECT_NEAR(flach.Punkte[i].z, GelaendeHoehe(flach.Punkte[i].x, flach.Punkte[i].y), 1e-3);
  // Two corners differ in height, so the square really follows the slope instead of lying flat.
  EXPECT_GT(std::fabs(flach.Punkte[2].z - flach.Punkte[4].z), 0.1f);

  // Kind 3 turned by the wind direction + 180 degrees, whatever its file yaw.
  auto erwartet = [](float gier, Punkt3D v, const PlatziertesObjektTyp& p) {
    SetzeObjektwinkel(gier, p.Roll, p.Nick);
    BerechneObjektmatrix();
    Punkt3D w;
    DreheObjektpunkte(1, &v, &w);
    return Punkt3D{w.x + p.X, w.y + p.Y, w.z + p.Z - p.Hoehenversatz};
  };
  const PlatziertesObjektTyp& sack = PlatzierteObjekte[1];
  const ObjektModellTyp& sackModell = ObjektModelle[sack.Modell];
  ASSERT_EQ(Objektart(sackModell), 3);
  const int spitze = sackModell.AnzahlPunkte - 1;
  // 180 / 57.3 = 3.141361, so the yaw is the wind direction 1.0 plus half a turn.
  const Punkt3D s = erwartet(1.0f + 3.141361f, sackModell.Punkte[spitze], sack);
  EXPECT_NEAR(ObjektInstanzen[sack.Instanzslot].Punkte[spitze].x, s.x, 1e-3);
  EXPECT_NEAR(ObjektInstanzen[sack.Instanzslot].Punkte[spitze].y, s.y, 1e-3);

  // Kind 1: scaled per axis, turned by the yaw, lifted by the height offset.
  const PlatziertesObjektTyp& mast = PlatzierteObjekte[2];
  const Punkt3D v = ObjektModelle[mast.Modell].Punkte[3];
  // Vertex 3 (1, 0, -10) scaled by (2, 1, 3) gives (2, 0, -30) before turning by 1 rad.
  const Punkt3D m = erwartet(1.0f, {v.x * 2, v.y, v.z * 3}, mast);
  const Punkt3D& ist = ObjektInstanzen[mast.Instanzslot].Punkte[3];
  EXPECT_NEAR(ist.x, m.x, 1e-3);
  EXPECT_NEAR(ist.y, m.y, 1e-3);
  EXPECT_NEAR(ist.z, m.z, 1e-3);
}

TEST(PlatziertRegeln, KindsAnimationAndTheThinningOfDistantFaces) {
  ObjektModellTyp m;
  // In these cases a negative kind maps to its absolute value, 2 stays 2, and 0 and 7 fall back to
  // 1.
  for (auto [art, erwartet] : {std::pair{-3, 3}, {2, 2}, {0, 1}, {7, 1}, {-5, 5}}) {
    m.Animationsart = art;
    EXPECT_EQ(Objektart(m), erwartet) << art;
  }
  // With neither wind nor cable, only kinds 1 and 2 run. Kinds 3 and 5 run once both are set, and
  // kind 4 runs in neither case.
  WindVorhanden = 0;
  SeilImBild = 0;
  EXPECT_TRUE(AnimationLaeuft(1));
  EXPECT_TRUE(AnimationLaeuft(2));
  EXPECT_FALSE(AnimationLaeuft(3));
  EXPECT_FALSE(AnimationLaeuft(4));
  EXPECT_FALSE(AnimationLaeuft(5));
  WindVorhanden = SeilImBild = 1;
  EXPECT_TRUE(AnimationLaeuft(3));
  EXPECT_FALSE(AnimationLaeuft(4));
  EXPECT_TRUE(AnimationLaeuft(5));

  // Faces kept of the first 14 at distance d, sight 7000 m: the kit's 0.35 / 0.7 and the OpenGL
  // build's 0.5 / 0.7.
  auto behalten = [](float d, float anfang, const char* praefix) {
    std::vector<int> k;
    for (int i = 0; i < 14; ++i)
      if (!FlaecheAusgeduennt(i, 0, d, 7000, praefix, anfang, 0.7f)) k.push_back(i);
    return k;
  };
  const std::vector<int> alle = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
  // 0.35 × 7000 = 2450, so 2400 keeps every face and 2500 drops 0, 3, 6, 9 and 12. With a start of
  // 0.5 the same cut begins at 3500.
  EXPECT_EQ(behalten(2400, 0.35f, "B_Hau"), alle);
  EXPECT_EQ(behalten(2500, 0.35f, "B_Hau"), (std::vector<int>{1, 2, 4, 5, 7, 8, 10, 11, 13}));
  EXPECT_EQ(behalten(3600, 0.5f, "B_Hau"), (std::vector<int>{1, 2, 4, 5, 7, 8, 10, 11, 13}));
  // At 5000, beyond 0.7 × 7000 = 4900, only 1, 5, 7, 11 and 13 remain.
  EXPECT_EQ(behalten(5000, 0.5f, "B_Hau"), (std::vector<int>{1, 5, 7, 11, 13}));
  // These two prefixes are never thinned in these cases.
  EXPECT_EQ(behalten(5000, 0.35f, "G_4_L"), alle);
  EXPECT_EQ(behalten(5000, 0.35f, "G_6_T"), alle);
  // Part type 10 goes beyond 0.4 of the sight distance, for every model.
  EXPECT_FALSE(FlaecheAusgeduennt(1, 10, 2800, 7000, "G_4_L", 0.35f, 0.7f));
  EXPECT_TRUE(FlaecheAusgeduennt(1, 10, 2801, 7000, "G_4_L", 0.35f, 0.7f));
}

TEST(PlatziertRegeln, CellObjectChoiceByDensityKindGrassAndMarkers) {
  // Object 17 is the first marker, and there is no second one.
  Wendepunktmarke1 = 17;
  Wendepunktmarke2 = -1;
  struct Fall {
    int32_t o;
    const char *p1, *p5;
    int32_t dichte, gras;
    bool gezeichnet;
  };
  // Density decides for B and H houses, the marker shows at any density unless its prefix is "*",
  // "*" alone hides an object, and grass needs the grass flag.
  const Fall faelle[] = {
      {7, "B", "B_Hau", 4, 0, true},    // 7 / 2 = 3.5 < 4
      {7, "B", "B_Hau", 3, 0, false},
      {7, "H", "Halle", 7, 0, false},
      {7, "H", "Halle", 8, 0, true},
      {17, "W", "WP-Zy", 0, 0, true},   // the marker at any density
      {17, "*", "WP-Zy", 10, 0, false}, // reached: hidden
      {3, "*", "Haus.", 10, 0, false},
      {3, "G", "G_Gra", 10, 0, false},
      {3, "G", "G_Gra", 2, 1, true},
      {3, "H", "Halle", 10, 0, true},
  };
  for (const Fall& f : faelle) {
    EXPECT_EQ(ZellobjektGewaehlt(f.o, f.p1, f.p5, f.dichte, f.gras), f.gezeichnet)
        << f.o << " " << f.p1 << " " << f.dichte << " " << f.gras;
  }
  // Clears the marker global so later tests start without one.
  Wendepunktmarke1 = -1;
}

TEST_F(Platziert, ObjectCellsListTheObjectsOfEachLandscapeCellUpTo61) {
  std::string text = "65\r\nheader\r\n";
  // 63 objects in one cell, one in the next cell east, one in another cell.
  for (int k = 0; k < 63; ++k) text += zeile(k, 0, 0, 0, 1, 1, 1, 20010 + k, 30010, 0, 100, 400, "B_Haus1.DDD");
  // The 223.08 m shift puts object 63 in the cell one column east.
  text += zeile(63, 0, 0, 0, 1, 1, 1, 20010 + 223.08f, 30010, 0, 100, 400, "B_Haus1.DDD");
  text += zeile(64, 0, 0, 0, 1, 1, 1, 40000, 10000, 0, 100, 400, "B_Haus2.DDD");
  lade(text);
  OrdneObjekteZu();
  int32_t c, r;
  GelaendeZelle(20010, 30010, c, r);
  const int32_t n = ZellobjektindexBei(c, r);
  ASSERT_GT(n, 0);
  // The list stops at 61 entries, so objects 61 and 62 are dropped, and entries keep file order.
  EXPECT_EQ(Objektlisten[n].Anzahl, 61);
  EXPECT_EQ(Objektlisten[n].Objekte[60], 60);
  const int32_t daneben = ZellobjektindexBei(c + 1, r);
  ASSERT_GT(daneben, 0);
  EXPECT_NE(daneben, n);
  EXPECT_EQ(Objektlisten[daneben].Anzahl, 1);
  EXPECT_EQ(Objektlisten[daneben].Objekte[0], 63);
  GelaendeZelle(40000, 10000, c, r);
  EXPECT_EQ(Objektlisten[ZellobjektindexBei(c, r)].Objekte[0], 64);
  // Index 0 means that a cell has no list, including cells off the grid such as column -1.
  EXPECT_EQ(ZellobjektindexBei(c, r + 1), 0);
  EXPECT_EQ(ZellobjektindexBei(-1, 0), 0);
}

}  // namespace
