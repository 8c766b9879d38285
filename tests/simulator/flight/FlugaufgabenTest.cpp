#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "Tasten_Optionen.h"
#include "AC.h"
#include "Buffer.h"
#include "Cockpit.h"
#include "DemoInstallation.h"
#include "DemoLandscape.h"
#include "AtomicWrite.h"
#include "Aufgabendateien.h"
#include "DemoSettings.h"
#include "FakeServices.h"
#include "FlightFixture.h"
#include "Flugplatzdatei.h"
#include "Flugaufgaben.h"
#include "Kumpelinfo.h"
#include "Landschafttools.h"
#include "NumberFormat.h"
#include "Paths.h"
#include "Pictures.h"
#include "Tasten_Ansicht.h"
#include "SettingsFixture.h"
#include "Steuerung.h"
#include "Strings.h"
#include "Transformationen.h"
#include "Variablen.h"
#include "Win_Verwaltung_Anzeige.h"
#include "Win_Verwaltung_Einstellungen.h"
#include "Win_Verwaltung_Startszenario.h"
#include "Tasten.h"
#include "Win_Verwaltung_Foto.h"
#include "Win_Verwaltung_Hilfsroutinen.h"

namespace {
namespace fs = std::filesystem;

constexpr float kBoden = -200.0f;  // ground z of the stub terrain: 200 m above sea level

struct P {
  float x, y;
};
// Start point; the turn points and the two airfields (the home field lies at the start point).
constexpr P S{20000, 30000};
constexpr P T1{30000, 30000};       // 10 km east
constexpr P T2{25000, 20000};
constexpr P Ziel{20000, 10000};     // airfield 1, 20 km north
constexpr P FernesZiel{12000, 14000};

class Flugaufgaben : public ::testing::Test {
 protected:
  void SetUp() override {
    SetzeVariablenZurueck();
    SetzeOptionstastenZurueck();
    SetzeAnsichtZurueck();
    SetzeSteuerungZurueck();
    SetzeTransformationenZurueck();
    SetzeLandschafttoolsZurueck();
    SetzeFlugaufgabenZurueck();
    SetzeFotoZurueck();
    SetzeLandschaftsgrenzen(0, 57000, 0, 59000);
    for (auto& spalte : Hoehengitter)
      for (float& z : spalte) z = kBoden;
    Sprache = 2;
    SetzeSprachtexte();
    Framerate = 25;
    Simulationszeit = 40000;
    Ausgeklinkt = 1;
    Abgehoben = 1;
    AmBoden = 0;
    Sichtweite[0] = 9000;
    // The page and the photo folder for the photos.
    Basisverzeichnis = kx::files::basePathWindows();
    Landschaftsname = "Hochwald";
    BaueDatenpfade();
    Datenpfade.Soundordner = sounds_placeholder;
    SoundAn = SoundHoerbar = 1;
    fs::create_directories(inst.daten() / "Fotos");
    kx::files::clearPathCache();
    Bildbreite = 800;
    Bildhoehe = 600;
    Sichtfenster[0] = 0;
    Sichtfenster[1] = 799;
    Sichtfenster[2] = 0;
    Sichtfenster[3] = 599;
    Bildwinkel = 73.74f;  // 90 degrees across the 800 x 600 view
    Bildschirmpuffer = kx::kit::allocateBuffer(800, 600);
    fake.space.bytes = uint64_t(1) << 40;
  }
  void TearDown() override { kx::kit::freeAllBuffers(); }

  // A task of `typ` from S; the finish is airfield 1 at `ziel` for goal and orientation flights and
  // for `zielApart`, else the home airfield at S.
  void aufgabe(int32_t typ, P ziel = Ziel, bool zielApart = false) {
    AnzahlFlugplaetze = 2;
    EigenerFlugplatz = 0;
    Flugplaetze[0].Bezugspunkt = {S.x, S.y, kBoden};
    Flugplaetze[1].Bezugspunkt = {ziel.x, ziel.y, kBoden};
    Zielflugplatz = (typ == 2 || typ == 5 || zielApart) ? 1 : 0;
    Startszenario = 1;
    Aufgabentyp = typ;
    StartpunktLaenge = MeterZuLaenge(S.x);
    StartpunktBreite = MeterZuBreite(S.y);
    Wendepunkt1Laenge = MeterZuLaenge(T1.x);
    Wendepunkt1Breite = MeterZuBreite(T1.y);
    Wendepunkt2Laenge = MeterZuLaenge(T2.x);
    Wendepunkt2Breite = MeterZuBreite(T2.y);
    Abflughoehe = 1000;
    BerechneAufgabe();
  }
  // A departed task (the start values of a valid departure).
  void abgeflogen(int32_t typ, P ziel = Ziel, bool zielApart = false) {
    aufgabe(typ, ziel, zielApart);
    AbflugGueltig = 1;
    Abflugzeit = 39000;
  }
  // One sub-step's checks with the glider at (x, y), `hoehe` m above the ground. The message
  // rows are cleared first, so afterwards they hold what this step said.
  void schritt(float x, float y, float hoehe = 800, int32_t bild = -1) {
    for (MeldungTyp& m : Meldungen) m = MeldungTyp{};
    Bildzaehler = bild >= 0 ? bild : Bildzaehler + 1;
    FlugzeugX = AugeX = x;
    FlugzeugY = AugeY = y;
    FlugzeugZ = AugeZ = kBoden - hoehe;
    HoeheUeberGrund = -hoehe;
    PruefeWendepunkte();
    PruefeAbflug();
    PruefeAnkunft();
  }
  std::string zeile(int r) const { return Meldungen[r].Text.str(); }
  int plays(int slot) const { return klang.audio().slot(slot).plays; }

  kxtest::TempInstallation inst;
  kxtest::FakeServices fake;
  kx::test::SoundFolder klang;
  std::string sounds_placeholder = Datenpfade.Soundordner;
};

TEST_F(Flugaufgaben, TaskLengthsByType) {
  struct Fall {
    int32_t typ;
    bool zielApart;
    float laenge, schenkel1;
  } faelle[] = {
      {2, false, 20000, 20000},
      {3, false, 20000, 10000},
      // 10000 + |T1 T2| + |T2 S|
      {4, false, 10000 + std::hypot(5000.0f, 10000.0f) + std::hypot(5000.0f, 10000.0f), 10000},
      {4, true, 10000 + std::hypot(5000.0f, 10000.0f) + std::hypot(13000.0f, 6000.0f), 10000},
      {5, false, 20000, 0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.typ);
    SetzeFlugaufgabenZurueck();
    Aufgabenlaenge = 0;
    aufgabe(f.typ, f.zielApart ? FernesZiel : Ziel, f.zielApart);
    EXPECT_NEAR(Aufgabenlaenge, f.laenge, 1.0f);
    EXPECT_NEAR(Schenkel1, f.schenkel1, 1.0f);
    EXPECT_NEAR(StartpunktX, S.x, 0.1f);
    EXPECT_NEAR(StartpunktY, S.y, 0.1f);
  }
  // The goal of a goal flight is its turn point 1, with the ground z.
  aufgabe(2);
  EXPECT_NEAR(Wendepunkt1X, Ziel.x, 0.1f);
  EXPECT_NEAR(Wendepunkt1Y, Ziel.y, 0.1f);
  EXPECT_FLOAT_EQ(Wendepunkt1Z, kBoden);
}

TEST_F(Flugaufgaben, DepartureTable) {
  // Out-and-return eastwards: the start line runs north-south through S; p = x - 20000 on the axis.
  struct Fall {
    const char* was;
    P g;
    float hoehe;
    uint8_t ausgeklinkt;
    uint8_t gueltig;
    std::string zeile1, zeile2, klang;
    uint8_t abgehoben = 1, amBoden = 0;
  } faelle[] = {
      {"valid", {20010, 30000}, 800, 1, 1, TxtAbflugRegistriert.str(), TxtZeitLaeuft.str(), "variobeep.wav"},
      {"exactly at the limit", {20010, 30000}, 1000, 1, 0, "", "", ""},
      {"too high", {20010, 30000}, 1200, 1, 0, TxtAbflugUngueltig.str(), TxtHoeheGroesser.str() + " 1000m",
       "tock.wav"},
      // On the line (|p| < 50) but 1.2 km from the start point.
      {"outside the line", {20072, 31200}, 800, 1, 0, TxtAbflugUngueltig.str(), TxtAusserhalbStartlinie.str(),
       "variobeep.wav"},
      {"before release", {20010, 30000}, 800, 0, 0, "", "", ""},
      {"not at the line", {20300, 30000}, 800, 1, 0, "", "", ""},
      // On the ground, released (a self launch, or after a touchdown): nothing, not even a message.
      {"ground roll before lift-off", {20010, 30000}, 0, 1, 0, "", "", "", 0, 1},
      {"rolling after a touchdown", {20010, 30000}, 0, 1, 0, "", "", "", 1, 1},
      {"ground roll outside the line", {20072, 31200}, 0, 1, 0, "", "", "", 0, 1},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    SetzeFlugaufgabenZurueck();
    AbflugGueltig = 0;
    aufgabe(3);
    Abfluganmeldung = 1;
    Ausgeklinkt = f.ausgeklinkt;
    Abgehoben = f.abgehoben;
    AmBoden = f.amBoden;
    Simulationszeit = 41000;
    const int vorher = plays(6);
    schritt(f.g.x, f.g.y, f.hoehe, 1);
    EXPECT_EQ(AbflugGueltig, f.gueltig);
    EXPECT_EQ(zeile(1), f.zeile1);
    EXPECT_EQ(zeile(2), f.zeile2);
    if (f.klang.empty()) {
      EXPECT_EQ(plays(6), vorher);
    } else {
      EXPECT_EQ(plays(6), vorher + 1);
      EXPECT_EQ(klang.fileIn(6), f.klang);
    }
    if (f.gueltig) {
      EXPECT_FLOAT_EQ(Abflugzeit, 41000);
    }
  }
}

TEST_F(Flugaufgaben, StartLineGeometryLiesAcrossTheFirstLegFiveMetresUp) {
  aufgabe(3);
  Abfluganmeldung = 1;
  schritt(10000, 30000);
  ASSERT_EQ(StartlinieBerechnet, 1);
  // Bearing 90 (east): the line runs north-south, the arrow points east.
  EXPECT_NEAR(StartlinieA.x, S.x, 0.5f);
  EXPECT_NEAR(StartlinieA.y, S.y - 1000, 0.5f);
  EXPECT_NEAR(StartlinieB.y, S.y + 1000, 0.5f);
  EXPECT_NEAR(StartpfeilSpitze.x, S.x + 100, 0.5f);
  EXPECT_NEAR(StartpfeilEnde.x, S.x - 100, 0.5f);
  EXPECT_NEAR(StartpfeilLinks.x, S.x + 65, 0.5f);
  EXPECT_NEAR(StartpfeilLinks.y, S.y - 30, 0.5f);
  EXPECT_NEAR(StartpfeilRechts.y, S.y + 30, 0.5f);
  for (const Punkt3D* p : {&StartlinieA, &StartlinieB, &StartpfeilSpitze, &StartpfeilLinks})
    EXPECT_FLOAT_EQ(p->z, kBoden - 5);
}

TEST_F(Flugaufgaben, OrientationFlightDepartsAtTheFirstCheckUnlessADepartureWasRequested) {
  aufgabe(5);
  schritt(5000, 5000);
  EXPECT_EQ(AbflugGueltig, 1);
  EXPECT_EQ(ZielAnflug, 1);
  EXPECT_FLOAT_EQ(Abflugzeit, 40000);

  SetzeFlugaufgabenZurueck();
  AbflugGueltig = ZielAnflug = 0;
  aufgabe(5);
  Abfluganmeldung = 1;
  schritt(S.x, S.y);
  EXPECT_EQ(AbflugGueltig, 0);
  EXPECT_EQ(StartlinieBerechnet, 0);
}

TEST_F(Flugaufgaben, DepartureWarningsFrom5kmRepeatOnlyWhenFartherAndNeverFrom9km) {
  aufgabe(3);
  Abfluganmeldung = 1;
  Ausgeklinkt = 0;  // warnings come before the release too
  struct Fall {
    int32_t bild;
    float e;  // distance west of the start point
    bool warnung;
  } faelle[] = {
      {1, 4900, false}, {2, 5100, true},   {3, 6000, false},  {99, 6000, false}, {100, 6000, true},
      {200, 5500, false}, {300, 9100, false}, {400, 8000, true}, {500, 8000, false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.bild);
    schritt(S.x - f.e, S.y, 800, f.bild);
    EXPECT_EQ(zeile(1), f.warnung ? TxtAchtung.str() : "");
    if (f.warnung) {
      EXPECT_EQ(zeile(2), TxtKeinRegelgerechterAbflug.str());
    }
  }
  EXPECT_FLOAT_EQ(Warnabstand, 8000);
}

TEST_F(Flugaufgaben, PhotoCameraLooksDownNearTheLineBeforeReleaseAndTheStartPhotoRestoresTheCockpit) {
  aufgabe(3);
  WPDokumentation = 1;
  Abfluganmeldung = 1;
  Ausgeklinkt = 0;
  Cockpitansicht = 1;
  KameraElevation = -0.2f;
  Kurswinkel = 0.5f;
  schritt(20150, 30000);  // |p| = 150 < 200
  EXPECT_EQ(Fotoanflug, 1);
  EXPECT_EQ(Fotosucher, 1);
  EXPECT_EQ(Orbitansicht, 1);
  EXPECT_EQ(Cockpitansicht, 0);
  EXPECT_FLOAT_EQ(KameraElevation, -1.5706806f);
  EXPECT_FLOAT_EQ(KameraAbstand, 100);
  EXPECT_EQ(AbflugGueltig, 0);

  Ausgeklinkt = 1;
  schritt(20020, 30000);
  ASSERT_EQ(AbflugGueltig, 1);
  EXPECT_EQ(Startfoto, Datenpfade.Fotoordner + "Hochwald-Start.PCX");
  EXPECT_TRUE(fs::exists(inst.daten() / "Fotos" / "Hochwald-Start.PCX"));
  EXPECT_EQ(klang.fileIn(6), "camera.wav");
  EXPECT_EQ(Cockpitansicht, 1);
  EXPECT_EQ(Orbitansicht, 0);
  EXPECT_EQ(Fotoanflug, 0);
  EXPECT_EQ(Fotosucher, 0);
  EXPECT_FLOAT_EQ(KameraElevation, -0.2f);
  EXPECT_FLOAT_EQ(KameraAbstand, 40);
  EXPECT_FLOAT_EQ(KameraAzimut, 0.5f);
}

TEST_F(Flugaufgaben, OutAndReturnTurnPointCountsAt600mFromTheFarSideOnlyWithin380mFromTheStartSide) {
  struct Fall {
    const char* was;
    float x;  // on the axis y = 30000
    bool erreicht;
  } faelle[] = {
      {"start side 550 m", 29450, false}, {"start side 390 m", 29610, false}, {"start side 370 m", 29630, true},
      {"far side 550 m", 30550, true},    {"far side 650 m", 30650, false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    SetzeFlugaufgabenZurueck();
    Wendepunkt1Erreicht = ZielAnflug = 0;
    abgeflogen(3);
    Simulationszeit = 42000;
    schritt(f.x, 30000);
    EXPECT_EQ(Wendepunkt1Erreicht, f.erreicht);
    EXPECT_EQ(ZielAnflug, f.erreicht);
    EXPECT_EQ(zeile(1), f.erreicht ? TxtWP1Registriert.str() : "");
    if (f.erreicht) {
      EXPECT_FLOAT_EQ(Wendepunkt1Zeit, 42000);
    }
  }
  // The 400 m beep sounds once, on slot 7.
  SetzeFlugaufgabenZurueck();
  Wendepunkt1Erreicht = 0;
  abgeflogen(3);
  const int vorher = plays(7);
  schritt(29610, 30000);
  schritt(29605, 30000);
  EXPECT_EQ(plays(7), vorher + 1);
  EXPECT_EQ(klang.fileIn(7), "5pieps.wav");
}

TEST_F(Flugaufgaben, TriangleTurnPointsInOrderAndTurnPoint2CountsFromTheFarSideAlsoWithTheFinishApart) {
  abgeflogen(4);
  schritt(T2.x, T2.y);
  EXPECT_EQ(Wendepunkt2Erreicht, 0);  // turn point 1 first
  schritt(T1.x, T1.y);
  EXPECT_EQ(Wendepunkt1Erreicht, 1);
  EXPECT_EQ(ZielAnflug, 0);
  schritt(T2.x, T2.y);
  EXPECT_EQ(Wendepunkt2Erreicht, 1);
  EXPECT_EQ(ZielAnflug, 1);
  EXPECT_EQ(zeile(1), TxtWP2Registriert.str());

  // 500 m beyond turn point 2 as seen from the start: farther from the start than turn point 2,
  // though not farther than the last leg (to a finish apart from the start) is long.
  SetzeFlugaufgabenZurueck();
  Wendepunkt1Erreicht = Wendepunkt2Erreicht = ZielAnflug = 0;
  abgeflogen(4, FernesZiel, true);
  ASSERT_GT(Schenkel3, std::hypot(5000.0f, 10000.0f) + 500);
  Wendepunkt1Erreicht = 1;
  const float n = 500 / std::hypot(5000.0f, 10000.0f);
  schritt(T2.x + 5000 * n, T2.y - 10000 * n);
  EXPECT_EQ(Wendepunkt2Erreicht, 1);
}

TEST_F(Flugaufgaben, ArrivalRegistersWithin1kmAndOtherwiseWarnsEvery16thFrame) {
  abgeflogen(2);
  ZielAnflug = 1;
  Simulationszeit = 43000;
  schritt(20000, 9100, 300, 16);  // 0.9 km past the finish point
  EXPECT_EQ(ZiellinieBerechnet, 1);
  EXPECT_EQ(ZielErreicht, 1);
  EXPECT_FLOAT_EQ(Zielzeit, 43000);
  EXPECT_EQ(zeile(1), TxtAnkunftRegistriert.str());
  EXPECT_EQ(zeile(2), TxtZeitAngehalten.str());

  SetzeFlugaufgabenZurueck();
  ZielErreicht = 0;
  abgeflogen(2);
  ZielAnflug = 1;
  const int32_t bilder[] = {16, 17, 31, 32};
  for (int32_t b : bilder) {
    SCOPED_TRACE(b);
    schritt(21500, 9900, 300, b);  // past the finish, 1.5 km beside it
    EXPECT_EQ(zeile(2), b % 16 == 0 ? TxtAusserhalbZiellinie.str() : "");
  }
  EXPECT_EQ(ZielErreicht, 0);
  // Finish line across the last leg (north), 5 m above the ground.
  EXPECT_NEAR(ZiellinieA.y, Ziel.y, 0.5f);
  EXPECT_NEAR(std::abs(ZiellinieA.x - ZiellinieB.x), 2000, 0.5f);
  EXPECT_FLOAT_EQ(ZiellinieA.z, kBoden - 5);
}

TEST_F(Flugaufgaben, FinishPhotoCameraSwitchesOnNearTheLineInEveryTaskType) {
  for (int32_t typ : {2, 3, 4, 5}) {
    SCOPED_TRACE(typ);
    SetzeFlugaufgabenZurueck();
    Orbitansicht = 0;
    abgeflogen(typ);
    WPDokumentation = 1;
    ZielAnflug = 1;
    Wendepunkt1Erreicht = Wendepunkt2Erreicht = 1;
    // 150 m short of the finish point on the last leg.
    P z{ZielX, ZielY};
    P von = typ == 2 || typ == 5 ? S : typ == 3 ? T1 : T2;
    const float l = std::hypot(z.x - von.x, z.y - von.y);
    schritt(z.x + (von.x - z.x) * 150 / l, z.y + (von.y - z.y) * 150 / l, 300, 1);
    EXPECT_EQ(Fotoanflug, 1);
    EXPECT_FLOAT_EQ(KameraElevation, -1.5706806f);
    // 600 m short: not yet.
    SetzeFlugaufgabenZurueck();
    abgeflogen(typ);
    WPDokumentation = 1;
    ZielAnflug = 1;
    schritt(z.x + (von.x - z.x) * 600 / l, z.y + (von.y - z.y) * 600 / l, 300, 1);
    EXPECT_EQ(Fotoanflug, 0);
  }
}

TEST_F(Flugaufgaben, PhotoCheckViewfinderBehindThePilotAndTheTriangles200PixelRule) {
  // 1 km east of turn point 1 (beyond it from the start), 500 m above the ground: looking west
  // the turn point lies 26.6 degrees down, 200 pixels below the view centre.
  struct Fall {
    const char* was;
    int32_t typ;
    float kurs;  // rad, clockwise from east
    bool foto;
    std::string zeile1;
  } faelle[] = {
      {"out-and-return, looking at it", 3, 3.14159265f, true, TxtWP1Registriert.str()},
      {"out-and-return, behind the pilot", 3, 0.0f, false, TxtWPNichtImSucher.str()},
      {"triangle, 200 pixels below the centre", 4, 3.14159265f, false, TxtWPNichtImSucher.str()},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    SetzeFlugaufgabenZurueck();
    Wendepunkt1Erreicht = ZielAnflug = 0;
    abgeflogen(f.typ);
    WPDokumentation = 1;
    Cockpitansicht = 1;
    schritt(T1.x + 1000, T1.y, 500, 1);
    Kurswinkel = f.kurs;
    Drehmatrizen();
    for (MeldungTyp& m : Meldungen) m = MeldungTyp{};
    PruefeFotoWendepunkt();
    EXPECT_EQ(FotoGemacht, f.foto);
    EXPECT_EQ(Wendepunkt1Erreicht, f.foto);
    EXPECT_EQ(zeile(1), f.zeile1);
    EXPECT_EQ(fs::exists(inst.daten() / "Fotos" / "Hochwald-WP1.PCX"), f.foto);
    fs::remove(inst.daten() / "Fotos" / "Hochwald-WP1.PCX");
  }
  // Too far, wrong sector, already taken.
  SetzeFlugaufgabenZurueck();
  abgeflogen(3);
  WPDokumentation = 1;
  schritt(T1.x + 3100, T1.y);
  PruefeFotoWendepunkt();
  EXPECT_EQ(zeile(1), TxtWP1ZuEntfernt.str());
  schritt(T1.x - 1000, T1.y);
  PruefeFotoWendepunkt();
  EXPECT_EQ(zeile(1), TxtFalscherFotosektor.str());
  Wendepunkt1Erreicht = 1;
  PruefeFotoWendepunkt();
  EXPECT_EQ(zeile(1), TxtWP1SchonRegistriert.str());
}

TEST_F(Flugaufgaben, LinePointsVisibilityAndTheHeightGate) {
  Punkt3D p[11];
  Linienpunkte({1000, 2000, 0}, {2000, 4000, 0}, p);
  for (int i = 0; i <= 10; ++i) {
    EXPECT_FLOAT_EQ(p[i].x, 1000 + 100 * i);
    EXPECT_FLOAT_EQ(p[i].y, 2000 + 200 * i);
    EXPECT_FLOAT_EQ(p[i].z, kBoden - 5);
  }

  aufgabe(3);
  Abfluganmeldung = 1;
  float e = 0;
  struct Fall {
    const char* was;
    float augeX;  // west of the start point
    uint8_t zeitzaehlung, gueltig;
    bool sichtbar;
  } faelle[] = {
      {"near", 5900, 0, 0, true}, {"beyond 2/3 of the sight range", 6100, 0, 0, false},
      {"time from program start", 100, 1, 0, false}, {"departed", 100, 0, 1, false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    AugeX = S.x - f.augeX;
    AugeY = S.y;
    ZeitzaehlungAbProgrammstart = f.zeitzaehlung;
    AbflugGueltig = f.gueltig;
    EXPECT_EQ(StartlinieZeigen(e), f.sichtbar);
  }
  AbflugGueltig = 0;
  ZeitzaehlungAbProgrammstart = 0;
  Abfluganmeldung = 0;
  EXPECT_FALSE(StartlinieZeigen(e));

  // The finish line only once computed, on the last leg, before the arrival.
  abgeflogen(2);
  AugeX = Ziel.x;
  AugeY = Ziel.y + 1000;
  EXPECT_FALSE(ZiellinieZeigen(e));
  ZielAnflug = 1;
  EXPECT_FALSE(ZiellinieZeigen(e));
  ZiellinieBerechnet = 1;
  EXPECT_TRUE(ZiellinieZeigen(e));
  EXPECT_NEAR(e, 1000, 0.1f);
  ZielErreicht = 1;
  EXPECT_FALSE(ZiellinieZeigen(e));

  // Arrow always; the height gate with the easy flight model or a navigation model.
  StartlinieA = {0, 0, -205};
  StartlinieB = {0, 2000, -205};
  Aufgabenstrich s[6];
  for (auto [flug, nav, n] : {std::tuple{0, 0, 3}, {1, 0, 6}, {0, 1, 6}}) {
    Flugmodell = flug;
    Navmodell = nav;
    ASSERT_EQ(StartlinieStriche(s), n);
    EXPECT_EQ(s[0].gruen, 255);
    if (n == 6) {
      EXPECT_FLOAT_EQ(s[3].a.z, -205 - 1000);
      EXPECT_EQ(s[3].rot, 255);
    }
  }
}

}  // namespace

namespace {

// The demo installation's tasks, read by the start-up's own readers: for every type the simulator
// flies the task that the planner's last-task file of its scenario names (the file the launcher
// and the planner show): the same points, the airfields by name, the same length.
TEST(DemoAufgaben, TheFlownTaskIsTheTaskThePlannerAndTheLauncherShow) {
  kxtest::TempInstallation inst;
  std::string fehler;
  ASSERT_TRUE(kx::demo::generateDemoInstallation(inst.root(), fehler)) << fehler;
  const auto name = [](int32_t platz) { return Flugplaetze[platz].Flugplatzname; };
  for (int32_t typ : {2, 3, 4, 5}) {
    SCOPED_TRACE(typ);
    ASSERT_TRUE(kx::demo::writeDemoSettings(inst.root(), kx::demo::demoTaskSettings(typ, 1), fehler)) << fehler;
    kx::files::clearPathCache();
    SetzeVariablenZurueck();
    SetzeOptionstastenZurueck();
    SetzeAnsichtZurueck();
    SetzeLandschafttoolsZurueck();
    LeseEinstellungen();
    InitialisiereFlug();
    ASSERT_TRUE(LeseHoehenKopf(fehler)) << fehler;
    ASSERT_TRUE(LeseHoehengitter(fehler)) << fehler;
    ASSERT_TRUE(LeseKumpelInfo(fehler)) << fehler;
    ASSERT_TRUE(LeseAirportInfo(fehler)) << fehler;
    InitStartScenario();
    SetzeFlugaufgabenZurueck();
    BerechneAufgabe();
    EXPECT_EQ(Aufgabentyp, typ);
    EXPECT_EQ(WPDokumentation, 1);
    EXPECT_FLOAT_EQ(Abflughoehe, 1000);

    LetzteStrecke gezeigt;
    ASSERT_TRUE(LeseLetzteStreckeDatei(inst.daten() / "Menu" / LetzteStreckeName(Startszenario), gezeigt, fehler))
        << fehler;
    const auto punkt = [&](size_t i) {
      return P{LaengeZuMeter(static_cast<float>(gezeigt.Laenge[i])), BreiteZuMeter(static_cast<float>(gezeigt.Breite[i]))};
    };
    const auto gleich = [](P a, float x, float y) { return Entfernung2D(a.x, a.y, x, y) < 5; };
    if (typ == 5) {
      // The orientation flight's one point is its goal; the start is drawn at random.
      EXPECT_EQ(gezeigt.Name[0], name(Zielflugplatz));
      EXPECT_TRUE(gleich(punkt(0), ZielX, ZielY));
      EXPECT_EQ(gezeigt.Name[1], "n/a");
      EXPECT_EQ(gezeigt.Entfernung, "n/a");
      continue;
    }
    EXPECT_EQ(gezeigt.Name[0], name(EigenerFlugplatz));
    EXPECT_TRUE(gleich(punkt(0), StartpunktX, StartpunktY));
    if (typ == 2) {
      EXPECT_EQ(gezeigt.Name[1], name(Zielflugplatz));
      EXPECT_TRUE(gleich(punkt(1), ZielX, ZielY));
    } else {
      EXPECT_TRUE(gleich(punkt(1), Wendepunkt1X, Wendepunkt1Y));
    }
    if (typ == 4) {
      EXPECT_TRUE(gleich(punkt(2), Wendepunkt2X, Wendepunkt2Y));
      EXPECT_EQ(name(Zielflugplatz), name(EigenerFlugplatz));
    } else {
      EXPECT_EQ(gezeigt.Name[2], "n/a");
    }
    EXPECT_NEAR(std::stod(gezeigt.Entfernung), Aufgabenlaenge / 1000, 0.051);
    EXPECT_GT(Aufgabenlaenge, 15000);
  }
}

// The planner and the launcher put an airfield's start and goal where the simulator's airfield
// table does, in either wind (either runway block) and whether the file gives runway point 1 or
// has it computed.
TEST(DemoAufgaben, TheTaskFilesReaderPutsStartAndGoalWhereTheSimulatorDoes) {
  kxtest::TempInstallation inst;
  std::string fehler;
  ASSERT_TRUE(kx::demo::generateDemoInstallation(inst.root(), fehler)) << fehler;
  kx::files::clearPathCache();
  SetzeVariablenZurueck();
  SetzeLandschafttoolsZurueck();
  LeseEinstellungen();
  InitialisiereFlug();
  ASSERT_TRUE(LeseHoehenKopf(fehler)) << fehler;
  ASSERT_TRUE(LeseKumpelInfo(fehler)) << fehler;
  const fs::path datei = kx::files::resolve(Datenpfade.Airportinfo);
  for (const char* flag : {"1", "0"}) {
    if (std::string(flag) == "0") {
      // Each airfield: count line, 7 head lines, two blocks of 12 lines whose second line is the flag.
      std::string text;
      ASSERT_TRUE(kx::files::readFile(datei, text));
      std::vector<std::string> zeilen;
      for (size_t anfang = 0, ende; anfang < text.size(); anfang = ende + 2) {
        ende = text.find("\r\n", anfang);
        if (ende == std::string::npos) ende = text.size();
        zeilen.push_back(text.substr(anfang, ende - anfang));
      }
      for (size_t k = 0; 1 + 31 * k + 20 < zeilen.size(); ++k) {
        for (size_t z : {1 + 31 * k + 8, 1 + 31 * k + 20}) {
          ASSERT_EQ(kx::files::trim(zeilen[z]), "1");
          zeilen[z] = "0";
        }
      }
      std::string neu;
      for (const std::string& z : zeilen) neu += z + "\r\n";
      ASSERT_TRUE(kx::files::writeFileAtomic(datei, neu));
    }
    for (float wind : {90.0f, 270.0f}) {
      SCOPED_TRACE(std::string(flag) + " " + std::to_string(wind));
      ASSERT_TRUE(LeseAirportInfo(datei, wind, fehler)) << fehler;
      const Flugplatzdatei f = LeseFlugplatzdatei(datei, 100);
      ASSERT_EQ(static_cast<int32_t>(f.Flugplaetze.size()), AnzahlFlugplaetze);
      for (size_t k = 0; k < f.Flugplaetze.size(); ++k) {
        const FlugplatzOrte o = FlugplatzImWind(f.Flugplaetze[k], wind);
        const FlugplatzTyp& a = Flugplaetze[k];
        EXPECT_LT(Entfernung2D(LaengeZuMeter(static_cast<float>(o.Start.Laenge)),
                               BreiteZuMeter(static_cast<float>(o.Start.Breite)), a.Bahnpunkt1.x, a.Bahnpunkt1.y),
                  0.5f)
            << k;
        EXPECT_LT(Entfernung2D(LaengeZuMeter(static_cast<float>(o.Ziel.Laenge)),
                               BreiteZuMeter(static_cast<float>(o.Ziel.Breite)), a.Bezugspunkt.x, a.Bezugspunkt.y),
                  0.5f)
            << k;
      }
    }
  }
}

// The start-up keeps of each airfield the runway block the rule gives for the wind the settings
// write, whole degrees exactly: winds whose way through radians does not come back to them, and
// headings at 90 degrees to them.
TEST(DemoAufgaben, TheStartUpChoosesTheRunwayInTheSettingsWindByTheRule) {
  kxtest::TempInstallation inst;
  std::string fehler;
  ASSERT_TRUE(kx::demo::writeDemoLandscape(inst.root(), fehler)) << fehler;
  kx::files::clearPathCache();
  const fs::path datei = inst.daten() / "Landschaften" / kx::demo::kLandscapeName / "Airportinfo.txt";
  // The demo's first airfield once per heading, block 1 on the heading, block 2 the opposite way.
  std::string text;
  ASSERT_TRUE(kx::files::readFile(datei, text));
  std::vector<std::string> zeilen;
  for (size_t anfang = 0, ende; anfang < text.size(); anfang = ende + 2) {
    ende = text.find("\r\n", anfang);
    if (ende == std::string::npos) ende = text.size();
    zeilen.push_back(text.substr(anfang, ende - anfang));
  }
  const size_t bahn1 = 7 + (std::stoi(zeilen[6]) > 0 ? 1 : 0), laenge = bahn1 + 24 - 1;
  std::vector<int> richtungen = {0, 89, 90, 91, 179, 180, 181, 269, 270, 271, 359};
  const int winde[] = {235, 237, 239, 241, 243, 245, 247, 249, 251, 253, 255, 0, 1, 90, 180, 270, 359};
  for (int w : winde) {
    for (int h : {w - 90, w + 90}) richtungen.push_back((h + 360) % 360);
  }
  std::string neu = std::to_string(richtungen.size()) + "\r\n";
  for (int h : richtungen) {
    std::vector<std::string> platz(zeilen.begin() + 1, zeilen.begin() + 1 + static_cast<long>(laenge));
    platz[bahn1 - 1] = std::to_string(h);
    platz[bahn1 - 1 + 12] = std::to_string((h + 180) % 360);
    for (const std::string& z : platz) neu += z + "\r\n";
  }
  ASSERT_TRUE(kx::files::writeFileAtomic(datei, neu));
  for (int w : winde) {
    SCOPED_TRACE(w);
    SetupType s = kx::demo::demoSettings();
    s.Windrichtung = w;
    ASSERT_TRUE(kx::demo::writeDemoSettings(inst.root(), s, fehler)) << fehler;
    SetzeVariablenZurueck();
    SetzeLandschafttoolsZurueck();
    LeseEinstellungen();
    InitialisiereFlug();
    ASSERT_TRUE(LeseHoehenKopf(fehler)) << fehler;
    ASSERT_TRUE(LeseKumpelInfo(fehler)) << fehler;
    ASSERT_TRUE(LeseAirportInfo(fehler)) << fehler;
    ASSERT_EQ(AnzahlFlugplaetze, static_cast<int32_t>(richtungen.size()));
    for (size_t k = 0; k < richtungen.size(); ++k) {
      const int h = richtungen[k], d = std::abs(w - h);
      const int geflogen = d >= 90 && d <= 270 ? h : (h + 180) % 360;
      EXPECT_EQ(Flugplaetze[k].Bahnrichtung, static_cast<float>(geflogen) / 57.3f) << "heading " << h;
    }
  }
}

}  // namespace

// With time counted from the program's start, Space starts the flight and the departure at once;
// with photo documentation the start photo is taken once the first flying frame is drawn, so it
// shows the view and not the waiting screen with its start banner.
TEST_F(Flugaufgaben, SpaceTakesTheStartPhotoOfTheFirstFlyingFrameWhenTimeCountsFromTheProgramStart) {
  aufgabe(3);
  WPDokumentation = 1;
  ZeitzaehlungAbProgrammstart = 1;
  SimulationLaeuft = 0;
  Schraeglage = 0;
  kx::kit::Buffer* seite = kx::kit::bufferByHandle(Bildschirmpuffer);
  ASSERT_NE(seite, nullptr);
  const kx::kit::Pixel banner = kx::kit::rgb(255, 0, 0), blick = kx::kit::rgb(40, 120, 200);
  kx::kit::clear(*seite, banner);  // the waiting screen's page
  fake.keys.down = {scan::kSpace};
  VerarbeiteTasten();
  ASSERT_EQ(SimulationLaeuft, 1);
  EXPECT_EQ(AbflugGueltig, 1);
  EXPECT_EQ(klang.fileIn(6), "camera.wav");
  EXPECT_EQ(Startfoto, "");
  EXPECT_FALSE(fs::exists(inst.daten() / "Fotos" / "Hochwald-Start.PCX"));

  kx::kit::clear(*seite, blick);  // the first flying frame drawn
  NimmFaelligesStartfotoAuf();
  EXPECT_EQ(Startfoto, Datenpfade.Fotoordner + "Hochwald-Start.PCX");
  const kx::kit::Picture foto = kx::kit::readPcx(inst.daten() / "Fotos" / "Hochwald-Start.PCX");
  ASSERT_TRUE(foto.ok());
  EXPECT_EQ(foto.image.at(400, 300), blick);
  // Once only.
  fs::remove(inst.daten() / "Fotos" / "Hochwald-Start.PCX");
  NimmFaelligesStartfotoAuf();
  EXPECT_FALSE(fs::exists(inst.daten() / "Fotos" / "Hochwald-Start.PCX"));
}
