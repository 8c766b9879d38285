/*
 * Tests how the debriefing draws the scenery map, the flown track, the height strip and the
 * documentation pages, and how it reads the map description file. The NBPlotTest fixture writes a
 * fixture installation with a 1000 x 800 map description and a matching green BMP. It reads every
 * file before it starts graphics and fonts, then turns on the drawing protocol and collects user
 * messages. Most tests then check the recorded drawing elements, filtered by kind, rather than
 * pixels. NBDokuTest builds on that fixture to fill the confirmation and photo pages and look up
 * their texts by position.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>

#include "Buffer.h"
#include "Fonts.h"
#include "Kartenbeschreibung.h"
#include "NBAllgemeines.h"
#include "NBDoku.h"
#include "NBFixture.h"
#include "NBLandschafttools.h"
#include "NBVariablen.h"
#include "NBWegplot.h"
#include "NBZeichnen.h"
#include "NBgrafik.h"
#include "NBstrings.h"
#include "Pictures.h"
#include "DiskSpace.h"

namespace {
namespace fs = std::filesystem;
using Art = nb::Zeichenelement::Art;

// The window is always 800 x 440 on a 2000 x 1500 map. Its left edge is d - 400 and its top is h -
// 220, clamped into the map. The arrow sits at d - left - 1 and h - top. For example, d = 1950
// clamps left to 2000 - 800 = 1200, so the arrow is at 1950 - 1200 - 1 = 749.
TEST(NBKartenausschnitt, WindowAndArrowAtTheEdges) {
  struct Case {
    int d, h;
    int left, top;
    int arrowX, arrowY;
  };
  // A map of 2000 x 1500.
  const Case cases[] = {
      {1000, 700, 600, 480, 399, 220},   // centre
      {150, 700, 0, 480, 149, 220},      // left edge: the arrow moves left
      {1950, 700, 1200, 480, 749, 220},  // right edge: right
      {1000, 100, 600, 0, 399, 100},     // top edge: up
      {1000, 1450, 600, 1060, 399, 390}, // bottom edge: down
  };
  for (const Case& c : cases) {
    const nb::KartenausschnittTyp k = nb::BerechneKartenausschnitt(c.d, c.h, 2000, 1500);
    EXPECT_EQ(k.links, c.left) << c.d << "," << c.h;
    EXPECT_EQ(k.rechts, c.left + 800);
    EXPECT_EQ(k.oben, c.top) << c.d << "," << c.h;
    EXPECT_EQ(k.unten, c.top + 440);
    EXPECT_EQ(k.flugzeugX, c.arrowX) << c.d << "," << c.h;
    EXPECT_EQ(k.flugzeugY, c.arrowY) << c.d << "," << c.h;
  }
}

// Spaces around the picture name are trimmed, and the third, fourth and seventh lines become Ost,
// Sued and Hoehe. The text that formatMapDescription writes must parse back to the same values.
// The bad inputs are: equal longitudes, equal latitudes, a name that climbs out with "..", a
// missing last line and a value that is not a number.
TEST(NBMapDescription, ReaderRefusesWhatItCannotUse) {
  kx::landscape::Kartenbeschreibung m;
  std::string error;
  ASSERT_TRUE(kx::landscape::parseMapDescription(" Karte.PCX \r\n9.0\r\n9.8\r\n51.4\r\n52.0\r\n1000\r\n1040\r\n", "d", m, error));
  EXPECT_EQ(m.Bildname, "Karte.PCX");
  EXPECT_DOUBLE_EQ(m.Ost, 9.8);
  EXPECT_EQ(m.Hoehe, 1040);
  kx::landscape::Kartenbeschreibung back;
  ASSERT_TRUE(kx::landscape::parseMapDescription(kx::landscape::formatMapDescription(m), "d", back, error));
  EXPECT_EQ(back.Bildname, m.Bildname);
  EXPECT_NEAR(back.Sued, 51.4, 1e-9);
  for (const char* bad : {"Karte.PCX\r\n9.0\r\n9.0\r\n51.4\r\n52.0\r\n1000\r\n1040\r\n",  // no width
                          "Karte.PCX\r\n9.0\r\n9.8\r\n52.0\r\n52.0\r\n1000\r\n1040\r\n",  // no height
                          "../Karte.PCX\r\n9.0\r\n9.8\r\n51.4\r\n52.0\r\n1000\r\n1040\r\n",
                          "Karte.PCX\r\n9.0\r\n9.8\r\n51.4\r\n52.0\r\n1000\r\n",
                          "Karte.PCX\r\n9.0\r\nabc\r\n51.4\r\n52.0\r\n1000\r\n1040\r\n"}) {
    // Clearing the error first means the non-empty check below can only pass if this refusal wrote
    // its own reason.
    error.clear();
    EXPECT_FALSE(kx::landscape::parseMapDescription(bad, "d", m, error)) << bad;
    EXPECT_FALSE(error.empty());
  }
}

// The fixture installation with a small task map (1000 x 800 pixels over 0.5 x 0.3 degrees).
class NBPlotTest : public ::testing::Test {
 protected:
  // The description names Karte.PCX, but only Karte.BMP is written. PictureFallbackAndUnknownKind
  // relies on that gap. The files must exist before readAll, or the reader would see no map.
  void SetUp() override {
    inst.write();
    writeMap("Karte.PCX");
    kx::kit::Buffer picture(1000, 800, kx::kit::rgb(20, 120, 40));
    ASSERT_EQ(kx::kit::writeBmp(inst.landscape() / "Karte.BMP", picture), kx::kit::PictureStatus::Ok);
    nbtest::Installation::readAll();
    nb::InitialisiereGrafikNB(16);
    nb::LoadFonts();
    nb::ProtokollAn(true);
    nb::SetzeMeldungsAusgabe([this](const std::string& t) { messages.push_back(t); });
  }
  // The handles are set back to -1 after the buffers are freed, so the next test never sees stale
  // handles; UnusableDescriptionsSaySo checks KartenPuffer for -1.
  void TearDown() override {
    nb::ProtokollAn(false);
    nb::GibKartenpufferFrei();
    nb::GibDokupufferFrei();
    nb::GibGrafikFrei();
    nb::KartenPuffer = nb::Spurpuffer = nb::Bestaetigungspuffer = nb::Fotopuffer = -1;
    nb::SetzeMeldungsAusgabe({});
  }
  // The map spans longitude 9.0 to 9.5 and latitude 51.3 to 51.6 over 1000 x 800 pixels.
  void writeMap(const std::string& picture) {
    nbtest::writeText(inst.landscape() / "TestlandICAO.inf",
                      picture + "\r\n9.0\r\n9.5\r\n51.3\r\n51.6\r\n1000\r\n800\r\n");
  }
  // Keeps the protocol's order, so indices into the result follow drawing order.
  static std::vector<nb::Zeichenelement> items(Art art) {
    std::vector<nb::Zeichenelement> v;
    for (const auto& e : nb::Zeichenprotokoll()) {
      if (e.art == art) v.push_back(e);
    }
    return v;
  }
  nbtest::Installation inst;
  std::vector<std::string> messages;
};

// Task types 1 and 5 draw no task markers at all. Type 4 draws three labels, three legs, three
// boxes and nine discs.
TEST_F(NBPlotTest, MarkersByTaskType) {
  for (int type : {1, 5}) {
    nb::Aufgabentyp = type;
    nb::LeereZeichenprotokoll();
    ASSERT_TRUE(nb::DrawSceneryMap());
    EXPECT_TRUE(nb::Zeichenprotokoll().empty()) << type;
  }
  nb::Aufgabentyp = 4;
  nb::LeereZeichenprotokoll();
  ASSERT_TRUE(nb::DrawSceneryMap());
  const auto labels = items(Art::Text);
  ASSERT_EQ(labels.size(), 3u);
  EXPECT_EQ(labels[0].text, "START/FINISH");
  EXPECT_EQ(labels[1].text, "WP1");
  EXPECT_EQ(labels[2].text, "WP2");
  EXPECT_EQ(labels[0].schrift, "arial10");
  // Converts a position to a map pixel by the same path the drawing uses: degrees to metres, then
  // metres to pixels.
  auto pixel = [](float lat, float lon) {
    return std::pair{nb::MeterZuKartenX(nb::LaengeZuMeterNB(lon)), nb::MeterZuKartenY(nb::BreiteZuMeterNB(lat))};
  };
  const auto s = pixel(nb::StartlinieBreite, nb::StartlinieLaenge);
  const auto w1 = pixel(nb::Wendepunkt1Breite, nb::Wendepunkt1Laenge);
  const auto w2 = pixel(nb::Wendepunkt2Breite, nb::Wendepunkt2Laenge);
  EXPECT_EQ(labels[0].x1, s.first);
  // The start label is placed 25 pixels above the start point.
  EXPECT_EQ(labels[0].y1, s.second - 25);
  // Lines 1 -> 2 -> 3 -> 1, each five times (a three-pixel line).
  const auto lines = items(Art::Linie);
  // Three legs drawn five times each give 15 lines, so only the first line of each group of five
  // is checked for its endpoints.
  ASSERT_EQ(lines.size(), 15u);
  const std::pair<std::pair<int, int>, std::pair<int, int>> expected[3] = {{s, w1}, {w1, w2}, {w2, s}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(std::pair(lines[5 * i].x1, lines[5 * i].y1), expected[i].first);
    EXPECT_EQ(std::pair(lines[5 * i].x2, lines[5 * i].y2), expected[i].second);
  }
  const auto boxes = items(Art::Rechteck);
  ASSERT_EQ(boxes.size(), 3u);
  // The first box begins 67 pixels left of the start point.
  EXPECT_EQ(boxes[0].x1, s.first - 67);
  EXPECT_EQ(boxes[0].g, 240);
  EXPECT_EQ(items(Art::Scheibe).size(), 9u);
}

// A track position or height far off the map (a file's float) once converted beyond int.
TEST_F(NBPlotTest, PointsFarOffTheMapStayOffIt) {
  // The map is loaded first so that the pixel conversions use its scale. Values near 1e30 are
  // clamped to plus or minus 1000000 instead of overflowing int. The strip row shows the clamp as
  // 595 minus 1000000.
  ASSERT_TRUE(nb::DrawSceneryMap());
  EXPECT_EQ(nb::MeterZuKartenX(1e30), 1000000);
  EXPECT_EQ(nb::MeterZuKartenX(-1e30), -1000000);
  EXPECT_EQ(nb::MeterZuKartenY(1e30), 1000000);
  EXPECT_EQ(nb::StreifenZeile(1e30), 600 - 1000000 - 5);
}

// With Karte.PCX absent, the BMP of the same name is used, so the pixel at (500, 10) is the
// fixture's green.
TEST_F(NBPlotTest, PictureFallbackAndUnknownKind) {
  // Karte.PCX is missing; Karte.BMP is there.
  ASSERT_TRUE(nb::DrawSceneryMap());
  EXPECT_EQ(kx::kit::bufferByHandle(nb::KartenPuffer)->at(500, 10), kx::kit::rgb(20, 120, 40));
  // An unknown picture kind still counts as success but leaves the map buffer black.
  writeMap("Karte.GIF");
  ASSERT_TRUE(nb::DrawSceneryMap());
  EXPECT_EQ(kx::kit::bufferByHandle(nb::KartenPuffer)->at(500, 10), 0u);
  nb::PlotFlightPath();  // the track is still drawn
  EXPECT_FALSE(items(Art::Kreis).empty());
}

// Both a missing description and one with zero width fail. Each gives exactly one message, the
// first naming the file, and the map buffer handle stays -1.
TEST_F(NBPlotTest, UnusableDescriptionsSaySo) {
  fs::remove(inst.landscape() / "TestlandICAO.inf");
  EXPECT_FALSE(nb::DrawSceneryMap());
  nbtest::writeText(inst.landscape() / "TestlandICAO.inf", "Karte.PCX\r\n9.0\r\n9.0\r\n51.3\r\n51.6\r\n1000\r\n800\r\n");
  EXPECT_FALSE(nb::DrawSceneryMap());
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_NE(messages[0].find("TestlandICAO.inf"), std::string::npos);
  EXPECT_EQ(nb::KartenPuffer, -1);
}

// The description claims only 300 x 200 pixels. The screen gets the map at its top left (green at
// 100, 100) and black outside it (at 700, 100).
TEST_F(NBPlotTest, SmallMapIsCopiedWithBlackAround) {
  nbtest::writeText(inst.landscape() / "TestlandICAO.inf", "Karte.BMP\r\n9.0\r\n9.5\r\n51.3\r\n51.6\r\n300\r\n200\r\n");
  ASSERT_TRUE(nb::DrawSceneryMap());
  nb::PlotFlightPath();
  const kx::kit::Buffer& screen = *kx::kit::bufferByHandle(nb::Bildschirmpuffer);
  EXPECT_EQ(screen.at(100, 100), kx::kit::rgb(20, 120, 40));
  EXPECT_EQ(screen.at(700, 100), 0u);
}

// A long track (1588 samples) gets a strip factor of 0.5 and a short one (300) gets 1.0.
TEST_F(NBPlotTest, ProfileStrip) {
  struct Case {
    int samples;
    double r;
  };
  for (const Case c : {Case{1588, 0.5}, Case{300, 1.0}}) {
    nb::Flugwegpunkte = c.samples;
    EXPECT_DOUBLE_EQ(nb::StreifenFaktor(), c.r) << c.samples;
  }
  // With 301 samples, column 10 maps to sample 10. The sample is drawn in column 13, and height
  // 1000 m lies in row 545, that is 50 rows above 595.
  nb::Flugwegpunkte = 301;
  nb::Flugweg.resize(301);
  EXPECT_EQ(nb::StreifenProbe(10), 10);
  EXPECT_EQ(nb::StreifenSpalte(10), 13);
  EXPECT_EQ(nb::StreifenZeile(1000), 545);
  // Short tracks: the sample is kept inside 1..N-1; none for an empty track.
  nb::Flugwegpunkte = 2;
  // With two samples the only usable index is 1, so both 3 and 700 clamp to it. With three
  // samples, 700 clamps to 2.
  EXPECT_EQ(nb::StreifenProbe(3), 1);
  EXPECT_EQ(nb::StreifenProbe(700), 1);
  nb::Flugwegpunkte = 3;
  EXPECT_EQ(nb::StreifenProbe(700), 2);
  nb::Flugwegpunkte = 0;
  EXPECT_EQ(nb::StreifenProbe(10), 0);
}

// The fixture track has four entries, so 4 clamps to sample 3, whose height shows as " 380 m".
TEST_F(NBPlotTest, ReadOutInTheStrip) {
  ASSERT_TRUE(nb::DrawSceneryMap());
  nb::PlotFlightPath();
  nb::LeereZeichenprotokoll();
  nb::ShowTrackSample(4);  // r = 1: sample 3 of the three... kept at N-1 = 3
  // The altitude with its unit, centred in a white box that holds it, inside the strip's frame.
  const auto texte = nb::TexteImProtokoll(" 380 m");
  ASSERT_EQ(texte.size(), 1u);
  const auto kasten = items(Art::Rechteck);
  ASSERT_FALSE(kasten.empty());
  const nb::Zeichenelement& k = kasten.back();
  const kx::kit::Font* schrift = nb::SchriftNachName("arial10");
  ASSERT_NE(schrift, nullptr);
  // The text is centred in its white box. The box is at least two pixels wider than the text and
  // starts at x 3 or later, inside the strip's frame.
  EXPECT_EQ(texte[0].x1, (k.x1 + k.x2) / 2);
  EXPECT_GE(k.x2 - k.x1, schrift->textWidth(" 380 m") + 2);
  EXPECT_GE(k.x1, 3);
  const std::vector<FlugwegpunktTyp> full = inst.track;
  // The track is cut to 0, 1 and 2 samples and read again. Each length must show its last height,
  // or nothing and no box for an empty track.
  for (int samples : {0, 1, 2}) {
    inst.track.assign(full.begin(), full.begin() + samples);
    inst.write();
    nb::LeseFlugwegDatei();
    nb::LeereZeichenprotokoll();
    nb::ShowTrackSample(100);  // kept at the last sample
    const char* shown = samples == 2 ? " 360 m" : " 340 m";
    EXPECT_EQ(nb::TexteImProtokoll(shown).size(), samples >= 1 ? 1u : 0u) << samples;
    EXPECT_EQ(items(Art::Rechteck).empty(), samples == 0);
    nb::PlotFlightPath();
  }
}

// Two replay steps are made and the protocol is cleared before the end. This way the count of 3
// dots proves that BeendeWiedergabe redraws the whole track, not just the steps left.
TEST_F(NBPlotTest, ReplayStoppedAfterKSteps) {
  ASSERT_TRUE(nb::DrawSceneryMap());
  nb::BeginneWiedergabe();
  nb::WiedergabeSchritt(1);
  nb::WiedergabeSchritt(2);
  nb::LeereZeichenprotokoll();
  nb::BeendeWiedergabe(2);
  // Every dot drawn, the window at sample 2 with its arrow.
  EXPECT_EQ(items(Art::Kreis).size(), 3u);
  const auto arrows = items(Art::Pfeil);
  ASSERT_EQ(arrows.size(), 1u);
  const FlugwegpunktTyp& p = nb::Flugweg[2];
  // The expected window is computed from sample 2's map pixel with the map's 1000 x 800 size, the
  // same as the replay's own window.
  const nb::KartenausschnittTyp k = nb::BerechneKartenausschnitt(
      nb::MeterZuKartenX(nb::LaengeZuMeterNB(p.Laengengrad)), nb::MeterZuKartenY(nb::BreiteZuMeterNB(p.Breitengrad)),
      1000, 800);
  EXPECT_EQ(nb::Kartenausschnitt.links, k.links);
  EXPECT_EQ(nb::Kartenausschnitt.oben, k.oben);
  EXPECT_EQ(arrows[0].x1, k.flugzeugX);
  // The arrow's second x field carries the sample's heading, 160, rather than a coordinate.
  EXPECT_EQ(arrows[0].x2, 160);  // the compass heading
}

// The flown area reaches 100 pixels beyond the track position at 9.25 / 51.5 on each side. The
// bounds are inclusive, which gives the saved 201 x 201 picture.
TEST_F(NBPlotTest, FlownAreaAndItsScreenshot) {
  ASSERT_TRUE(nb::DrawSceneryMap());
  nb::PlotFlightPath();
  const int x = nb::MeterZuKartenX(nb::LaengeZuMeterNB(9.25)), y = nb::MeterZuKartenY(nb::BreiteZuMeterNB(51.5));
  const kx::kit::Rect area = nb::Flugbereich();
  EXPECT_EQ(area.left, x - 100);
  EXPECT_EQ(area.right, x + 100);
  EXPECT_EQ(area.top, y - 100);
  EXPECT_EQ(area.bottom, y + 100);
  // Fake disk space is set to 50 MB so the save goes ahead, then removed so later tests use the
  // real query.
  kx::system::FakeDiskSpace disk;
  disk.bytes = 50'000'000;
  kx::system::setDiskSpace(&disk);
  nb::SpeichereFlugbereich();
  kx::system::setDiskSpace(nullptr);
  // The file name carries flight number 123 padded to five characters.
  const kx::kit::Picture pcx = kx::kit::readPcx(inst.root() / "Daten/Fotos/ShootsDebrief/  123_track.PCX");
  ASSERT_TRUE(pcx.ok());
  EXPECT_EQ(pcx.image.width(), 201);
  EXPECT_EQ(pcx.image.height(), 201);
  // Near the map's corner the area is kept inside the map.
  nb::Flugweg[1].Laengengrad = 9.0f;
  nb::Flugweg[1].Breitengrad = 51.6f;
  EXPECT_EQ(nb::Flugbereich().left, 0);
  EXPECT_EQ(nb::Flugbereich().top, 0);
}

// ---- documentation pages ----

class NBDokuTest : public NBPlotTest {
 protected:
  // operator[] inserts an empty string for an absent position, so a missing text compares equal to
  // "".
  static std::string at(std::map<std::pair<int, int>, std::string>& m, int x, int y) { return m[{x, y}]; }
  // Keys texts by their start point. If two texts share a point, the later one wins.
  std::map<std::pair<int, int>, std::string> entries() {
    std::map<std::pair<int, int>, std::string> m;
    for (const auto& e : items(Art::Text)) m[{e.x1, e.y1}] = e.text;
    return m;
  }
  // The protocol is cleared after the backgrounds load, so entries() sees only the page's own
  // texts.
  void fill() {
    nb::LadeDokuHintergruende();
    nb::LeereZeichenprotokoll();
    nb::FillConfirmationPage();
  }
};

// Field positions on the confirmation page for the fixture's triangle flight. All four times are
// valid, so the photo page is allowed.
TEST_F(NBDokuTest, TriangleConfirmation) {
  fill();
  auto e = entries();
  EXPECT_EQ(at(e, 504, 97), "  123");
  EXPECT_EQ(at(e, 174, 153), "Anna B.");
  EXPECT_EQ(at(e, 643, 210), "1.00");
  EXPECT_EQ(at(e, 437, 395), "X");  // triangle
  EXPECT_EQ(at(e, 620, 393), "  91.8 km");
  EXPECT_EQ(at(e, 230, 495), "  51.7844   9.3575");
  EXPECT_EQ(at(e, 618, 553), "13 :00 :04");
  EXPECT_EQ(at(e, 250, 583), "Eulenheide");
  EXPECT_EQ(at(e, 248, 688), " 6/10");
  EXPECT_EQ(at(e, 205, 719), "Winch  ");
  EXPECT_EQ(at(e, 612, 795), "yes  ");
  EXPECT_EQ(at(e, 576, 943), "X");  // photos
  EXPECT_EQ(nb::ZeitGueltig, (std::array<bool, 4>{true, true, true, true}));
  EXPECT_TRUE(nb::FotoseiteErlaubt());
  EXPECT_EQ(items(Art::Text)[0].schrift, "smf14");
}

// A start time of "0 :00 :00" on a goal flight leaves the start and both turn point times
// unreached. They show as dashes, and only the fourth time and photo stay valid.
TEST_F(NBDokuTest, GoalFlightAndUnreachedTimes) {
  nb::Aufgabentyp = 2;
  nb::Startzeittext = "0 :00 :00";
  fill();
  auto e = entries();
  EXPECT_EQ(at(e, 618, 495), "  ----  ");
  for (int y : {523, 553}) {
    EXPECT_EQ((e[{230, y}]), "  ----  ");
    EXPECT_EQ((e[{618, y}]), "  ----  ");
  }
  EXPECT_EQ(nb::ZeitGueltig, (std::array<bool, 4>{false, false, false, true}));
  EXPECT_EQ(nb::GezeigteFotos(), (std::array<bool, 4>{false, false, false, true}));
  EXPECT_TRUE(nb::FotoseiteErlaubt());
  // With WPDokumentation at 0 the photo page is refused.
  nb::WPDokumentation = 0;
  EXPECT_FALSE(nb::FotoseiteErlaubt());
  fill();
  EXPECT_EQ((entries()[{426, 912}]), "Flightpath.trs");
}

// The start line lies on the landscape origin, so it is at 0 m. The goal airfield at (3000, 4000)
// m is hypot(3000, 4000) = 5000 m away, printed as "   5.0 km".
TEST_F(NBDokuTest, OrientationFlightShowsTheStraightDistance) {
  nb::Aufgabentyp = 5;
  nb::StartlinieBreite = 51.5f;
  nb::StartlinieLaenge = 9.0f;
  nb::LandschaftUrsprung = {9.0, 51.5};
  nb::Flugplaetze[1].X = 3000;
  nb::Flugplaetze[1].Y = 4000;
  EXPECT_NEAR(nb::BestaetigteAufgabenlaenge(), 5.0, 1e-3);
  fill();
  EXPECT_EQ((entries()[{620, 393}]), "   5.0 km");
  EXPECT_EQ(nb::GezeigteFotos(), (std::array<bool, 4>{false, false, false, true}));
  EXPECT_FALSE(nb::FotoseiteErlaubt());
  // A goal index outside the airfield table gives a length of 0 rather than reading past the
  // table.
  nb::Zielflugplatz = 7;  // not in the table
  EXPECT_DOUBLE_EQ(nb::BestaetigteAufgabenlaenge(), 0);
}

// Only crosses above y 500 are collected, which leaves out the photo cross lower on the page.
// Class 4 with a free flight marks nothing.
TEST_F(NBDokuTest, CrossesForClassAndTask) {
  struct Case {
    int klasse, typ;
    std::vector<std::pair<int, int>> crosses;
  };
  const Case cases[] = {{5, 2, {{192, 318}, {160, 396}}}, {8, 5, {{715, 319}, {586, 394}}}, {4, 1, {}}};
  for (const Case& c : cases) {
    nb::Flugzeugklasse = c.klasse;
    nb::Aufgabentyp = c.typ;
    nb::WPDokumentation = 1;
    fill();
    std::vector<std::pair<int, int>> found;
    for (const auto& item : items(Art::Text)) {
      if (item.text == "X" && item.y1 < 500) found.push_back({item.x1, item.y1});
    }
    EXPECT_EQ(found, c.crosses) << c.klasse << "/" << c.typ;
  }
}

// Shown photos are the valid times combined with a mask per task type. Type 4 keeps all four, 3
// drops the third, 2 keeps the first and fourth, and 5 keeps only the fourth.
TEST_F(NBDokuTest, PhotoSelectionGreyGammaAndMissingPhotos) {
  // Photo x valid time x task type.
  struct Case {
    int typ;
    std::array<bool, 4> valid, shown;
  };
  const Case cases[] = {
      {4, {true, true, true, true}, {true, true, true, true}},
      {3, {true, true, true, true}, {true, true, false, true}},
      {2, {true, true, true, true}, {true, false, false, true}},
      {5, {true, true, true, true}, {false, false, false, true}},
      {4, {false, true, false, true}, {false, true, false, true}},
  };
  for (const Case& c : cases) {
    nb::Aufgabentyp = c.typ;
    nb::ZeitGueltig = c.valid;
    EXPECT_EQ(nb::GezeigteFotos(), c.shown) << c.typ;
  }
  // Grey, then gamma 0.6 on a 2 x 2 picture.
  const int h = kx::kit::allocateBuffer(2, 2);
  kx::kit::Buffer& b = *kx::kit::bufferByHandle(h);
  b.row(0)[0] = kx::kit::rgb(255, 0, 0);
  b.row(0)[1] = kx::kit::rgb(0, 0, 0);
  b.row(1)[0] = kx::kit::rgb(255, 255, 255);
  b.row(1)[1] = kx::kit::rgb(64, 64, 64);
  nb::GrauUndGamma(h);
  // Pure red turns grey as round(0.299 * 255) = 76. Gamma 0.6 then gives 255 * (76 / 255)^0.6,
  // about 123, with one step of tolerance for rounding.
  const int red = static_cast<int>(std::nearbyint(255 * std::pow(std::nearbyint(0.299 * 255) / 255.0, 0.6)));
  EXPECT_NEAR(kx::kit::redOf(b.at(0, 0)), red, 1);
  EXPECT_EQ(kx::kit::greenOf(b.at(0, 0)), kx::kit::redOf(b.at(0, 0)));
  // Black and white are fixed points of the gamma curve, so they must come out unchanged.
  EXPECT_EQ(b.at(1, 0), 0u);
  EXPECT_EQ(b.at(0, 1), kx::kit::rgb(255, 255, 255));
  EXPECT_EQ(kx::kit::redOf(b.at(1, 1)), static_cast<int>(std::nearbyint(255 * std::pow(64 / 255.0, 0.6))));

  // Photos on the page: only where a file exists; Aufloesung 7 shows none.
  kx::kit::Buffer shot(800, 600, kx::kit::rgb(200, 100, 50));
  // Only the start photo is written. Its frame must show a grey picture (equal red and blue) and
  // the WP1 frame stays white.
  fs::create_directories(inst.root() / "Daten/Fotos");
  ASSERT_EQ(kx::kit::writePcx(inst.root() / "Daten/Fotos/Testland-Start.PCX", shot), kx::kit::PictureStatus::Ok);
  nb::Aufloesung = 2;
  fill();
  nb::FillPhotoPage();
  const kx::kit::Buffer& page = *kx::kit::bufferByHandle(nb::Fotopuffer);
  const kx::kit::Pixel startPhoto = page.at(66 + 170, 633 - 130);
  EXPECT_EQ(kx::kit::redOf(startPhoto), kx::kit::blueOf(startPhoto));
  EXPECT_GT(kx::kit::redOf(startPhoto), 100);
  EXPECT_EQ(page.at(418 + 170, 632 - 130), kx::kit::rgb(255, 255, 255));  // no WP1 photo: frame empty
  // Resolution 7 gives a photo buffer width of 0, so even the existing start photo is not drawn.
  nb::Aufloesung = 7;
  int w = -1, hh = -1;
  nb::FotopufferGroesse(7, w, hh);
  EXPECT_EQ(w, 0);
  fill();
  nb::FillPhotoPage();
  EXPECT_EQ(kx::kit::bufferByHandle(nb::Fotopuffer)->at(66 + 170, 633 - 130), kx::kit::rgb(255, 255, 255));
}

}  // namespace
