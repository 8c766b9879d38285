/*
 * Builds the demo installation's debriefing material and writes it under the given root: a menu
 * picture, ranking forms in three languages, the high-score file, the task map and its
 * description, two documentation forms per language and four turn-point photos. Each picture is
 * drawn by an anonymous helper into a Buffer, which writeDemoDebrief then stores as JPEG or PCX.
 * The high-score file depends on the demo's results.txt, which must already be readable. The first
 * failure stops the run with a message in `error`, and files written before it stay in place.
 */
#include "DemoDebrief.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <cstdio>
#include <string>
#include <system_error>
#include <vector>

#include "AtomicWrite.h"
#include "Codepage.h"
#include "Ergebnisdatei.h"
#include "DemoInstallation.h"
#include "DemoLandscape.h"
#include "DemoMap.h"
#include "Fonts.h"
#include "Kartenbeschreibung.h"

#include "Buffer.h"
#include "Draw.h"
#include "Pictures.h"

namespace kx::demo {
namespace fs = std::filesystem;
using namespace kx::kit;

namespace {

// Blends each channel linearly from a (t = 0) to b (t = 1) and rounds, e.g. red 24 to 236 at t =
// 0.5 gives 24 + 106 = 130.
Pixel mix(Pixel a, Pixel b, double t) {
  auto m = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
  return rgb(m(redOf(a), redOf(b)), m(greenOf(a), greenOf(b)), m(blueOf(a), blueOf(b)));
}

void menuPicture(Buffer& b) {
  // Sky from deep blue to a warm horizon.
  for (int y = 0; y < b.height(); ++y) {
    // The fraction is capped at 1, so rows below 420 keep the horizon colour instead of
    // extrapolating past it.
    const Pixel c = mix(rgb(24, 52, 110), rgb(236, 178, 112), y / 420.0 > 1 ? 1 : y / 420.0);
    for (int x = 0; x < b.width(); ++x) b.row(y)[x] = c;
  }
  // Two ranges of hills.
  for (int x = 0; x < b.width(); ++x) {
    // The far ridge varies by up to 34 pixels around row 430 and the near one by up to 39 around
    // row 500. Both are drawn down to row 599, the bottom of the 800 x 600 menu buffer, and the
    // near range goes second so it covers the far one.
    const int far = 430 + static_cast<int>(22 * std::sin(x / 90.0) + 12 * std::sin(x / 37.0));
    const int near = 500 + static_cast<int>(30 * std::sin(x / 140.0 + 1.3) + 9 * std::sin(x / 23.0));
    drawLine(b, x, far, x, 599, rgb(70, 92, 96));
    drawLine(b, x, near, x, 599, rgb(38, 64, 44));
  }
  // A barograph trace across the sky, on faint chart lines.
  for (int y = 100; y <= 400; y += 50) drawDashedLine(b, 40, y, 760, y, 0x3333, rgb(150, 160, 190));
  // 73 points step 10 pixels from x 40 to 760, spanning the chart lines. The height h maps to y =
  // 400 - h * 280; at i = 0, h = 0.25 gives y 330.
  Point trace[73];
  for (int i = 0; i < 73; ++i) {
    const int x = 40 + i * 10;
    const double h = 0.25 + 0.6 * std::sin(i / 72.0 * 3.14159) + 0.08 * std::sin(i * 0.9);
    trace[i] = {x, 400 - static_cast<int>(h * 280)};
  }
  drawPolyline(b, trace, rgb(250, 250, 250));
  // A glider seen from below.
  const Point wing[] = {{560, 88}, {700, 80}, {700, 84}, {560, 92}};
  // Wing, fuselage and tailplane are three filled quadrilaterals in the same near-black.
  fillPolygon(b, wing, rgb(20, 20, 24));
  const Point body[] = {{620, 70}, {628, 70}, {632, 118}, {624, 118}};
  fillPolygon(b, body, rgb(20, 20, 24));
  const Point tail[] = {{612, 114}, {644, 113}, {644, 116}, {612, 117}};
  fillPolygon(b, tail, rgb(20, 20, 24));
}

// Declared here so rankingForm can use it; the definition follows the form.
std::string utf8ToCp1252(const char* text);

// A printed competition form: letterhead, ruled rows from y 240 on, a signature line.
void rankingForm(Buffer& b, const char* title, const char* subtitle, const char* footer) {
  clear(b, rgb(250, 248, 240));
  // Blue letterhead over rows 0 to 95, then a gold band over rows 96 to 99.
  fillRect(b, 0, 0, 799, 95, rgb(32, 70, 120));
  fillRect(b, 0, 96, 799, 99, rgb(200, 160, 60));
  drawFrame(b, 60, 130, 740, 1100, 2, 2, rgb(32, 70, 120));
  // Ruled rows every 22 pixels from 249, stopping before the frame's lower area at 1080.
  for (int y = 249; y < 1080; y += 22) drawLine(b, 70, y, 730, y, rgb(220, 222, 230));
  drawLine(b, 480, 1130, 730, 1130, rgb(60, 60, 60));
  std::string error;
  // A font that cannot be opened only drops its text; the form is still drawn and written, and the
  // font error is not reported.
  if (auto big = Font::open("arial20", &error)) {
    drawText(b, *big, 400, 45, rgb(255, 255, 255), utf8ToCp1252(title), AlignX::Centre, AlignY::Centre);
  }
  if (auto small = Font::open("arial12", &error)) {
    drawText(b, *small, 400, 75, rgb(220, 228, 240), utf8ToCp1252(subtitle), AlignX::Centre, AlignY::Centre);
    drawText(b, *small, 730, 1148, rgb(60, 60, 60), utf8ToCp1252(footer), AlignX::Right, AlignY::Bottom);
  }
}

// Converts a UTF-8 literal with kx::files::utf8ToCp1252 before it is drawn, so titles with
// accented letters such as the French ones can be rendered.
std::string utf8ToCp1252(const char* text) { return kx::files::utf8ToCp1252(text); }

// One line of the high-score file: fixed text columns, then the numbers.
std::string highscoreLine(const char* name, const char* date, const char* aircraft, double distance,
                          double seconds, double speed, int type, int thermal, int wind, int points) {
  char line[256];
  // Name and aircraft are cut or padded to 20 characters and the date to 8. The fixed 10000 fills
  // the column between type and thermal, and every line ends in CR LF. The widths total far below
  // 256, and snprintf would truncate rather than overrun.
  std::snprintf(line, sizeof line, "%-20.20s  %-8.8s  %-20.20s  %6.2f  %6.0f  %6.2f  %d  %7.0f  %d  %d  %d  \r\n",
                name, date, aircraft, distance, seconds, speed, type, 10000.0, thermal, wind, points);
  return line;
}

// The task map: the demo terrain in height colours, a grid every 0.1 degree, the airfields. It is
// larger than the largest screen (1600 x 1200), so the map page is filled at every screen size.
constexpr int kMapWidth = 1600, kMapHeight = 1664;

// Describes the picture's extent: the landscape's width and height in metres divided by these
// factors give degrees of longitude and latitude, measured east and south from the origin.
kx::landscape::Kartenbeschreibung mapDescription() {
  kx::landscape::Kartenbeschreibung m;
  m.Bildname = std::string(kLandscapeName) + "Karte.PCX";
  m.West = kOriginLongitude;
  m.Ost = kOriginLongitude + kLandscapeWidth / 68527.1704;
  m.Nord = kOriginLatitude;
  m.Sued = kOriginLatitude - kLandscapeHeight / 111306.5754;
  m.Breite = kMapWidth;
  m.Hoehe = kMapHeight;
  return m;
}

void taskMap(Buffer& b) {
  // Landscape metres per map pixel in each direction.
  const double mx = kLandscapeWidth / kMapWidth, my = kLandscapeHeight / kMapHeight;
  // The terrain at half the resolution, each of its pixels drawn as two by two: the terrain has
  // no finer detail, and the demo is generated often.
  DemoMapArea area;
  area.left = mx / 2;
  area.top = my / 2;
  area.metresPerPixelX = 2 * mx;
  area.metresPerPixelY = 2 * my;
  const Buffer terrain = renderDemoMap(kMapWidth / 2, kMapHeight / 2, area, DemoMapStyle::Map);
  // Row y and column x read half-resolution pixel y / 2 and x / 2, so each terrain pixel fills a 2
  // x 2 block.
  for (int y = 0; y < kMapHeight; ++y) {
    const Pixel* quelle = terrain.row(y / 2);
    Pixel* ziel = b.row(y);
    for (int x = 0; x < kMapWidth; ++x) ziel[x] = quelle[x / 2];
  }
  const kx::landscape::Kartenbeschreibung m = mapDescription();
  std::string error;
  auto font = Font::open("arial10", &error);
  // Meridians at 9.1 to 9.8 degrees east. The first one that falls at or beyond the right edge
  // ends the loop, since later ones lie further east.
  for (int i = 1; i < 9; ++i) {
    const double lon = 9.0 + 0.1 * i;
    const int x = static_cast<int>(std::lround((lon - m.West) / (m.Ost - m.West) * kMapWidth));
    if (x >= kMapWidth) break;
    drawDashedLine(b, x, 0, x, kMapHeight - 1, 0xF0F0, rgb(90, 90, 130));
    // The label is built as a byte string and does not pass through utf8ToCp1252.
    if (font) drawText(b, *font, x + 3, 14, rgb(60, 60, 110), std::to_string(9) + "." + std::to_string(i) + "\xB0 E");
  }
  for (int i = 1; i < 6; ++i) {
    // Parallels from 51.9 degrees down to 51.5. The label digit 10 - i matches the latitude, e.g.
    // i = 3 gives 51.7 and the text "51.7".
    const double lat = 52.0 - 0.1 * i;
    const int y = static_cast<int>(std::lround((m.Nord - lat) / (m.Nord - m.Sued) * kMapHeight));
    if (y >= kMapHeight) break;
    drawDashedLine(b, 0, y, kMapWidth - 1, y, 0xF0F0, rgb(90, 90, 130));
    if (font) drawText(b, *font, 4, y - 3, rgb(60, 60, 110), "51." + std::to_string(10 - i) + "\xB0 N");
  }
  for (const DemoAirfield& a : kDemoAirfields) {
    // Airfield metres become pixels. The heading turns from degrees to radians, and the
    // half-runway vector uses -cos because y grows downward; heading 90 gives dy 0, a horizontal
    // runway.
    const int x = static_cast<int>(std::lround(a.x / mx)), y = static_cast<int>(std::lround(a.y / my));
    const double r = a.heading / 57.3;
    const int dx = static_cast<int>(std::lround(std::sin(r) * a.length / 2 / mx));
    const int dy = static_cast<int>(std::lround(-std::cos(r) * a.length / 2 / my));
    // Three one-pixel lines offset vertically by -1, 0 and +1 give the runway a thickness of
    // three.
    for (int o = -1; o <= 1; ++o) drawLine(b, x - dx, y - dy + o, x + dx, y + dy + o, rgb(70, 70, 70));
    drawCircle(b, x, y, 14, rgb(30, 30, 160));
    // The name right of the circle and clear of the debriefing's start disc (radius 12) at either
    // runway end.
    if (font) drawText(b, *font, x + std::max(18, std::abs(dx) + 18), y + 4, rgb(30, 30, 160), a.name);
  }
  drawFrame(b, 0, 0, kMapWidth - 1, kMapHeight - 1, 2, 2, rgb(40, 40, 40));
}

// A printed form: a letterhead, labelled fields and boxes for the crosses.
struct FormField {
  // Positions are in pixels on the 800-wide form page.
  int x, y;            // where the entry is written (its lower edge)
  const char* label[3];
  bool above = false;  // the label over the entry's start, where a box leaves no room before it
};

// A box for a cross, with its caption under it.
struct FormBox {
  int x, y;  // where the cross is centred (its text's lower edge at y + 7)
  const char* label[3];
};

// `language` indexes every three-entry label array: 0 German, 1 English, 2 French. Each field gets
// an underline up to 150 pixels long, ending at most at x 790. Its label sits right-aligned 6
// pixels before the entry or, with `above`, 17 pixels above its start.
void formPage(Buffer& b, const char* const title[3], int language, const FormField* fields, int count,
              const FormBox* boxes, int boxCount) {
  clear(b, rgb(252, 250, 243));
  fillRect(b, 0, 0, 799, 60, rgb(32, 70, 120));
  std::string error;
  auto big = Font::open("arial18", &error);
  auto small = Font::open("arial8", &error);
  // The title in the letterhead's lower half: the debriefing's buttons lie over its top rows.
  if (big) drawText(b, *big, 400, 45, rgb(255, 255, 255), utf8ToCp1252(title[language]), AlignX::Centre, AlignY::Centre);
  for (int i = 0; i < count; ++i) {
    const FormField& f = fields[i];
    drawLine(b, f.x - 4, f.y + 3, std::min(f.x + 150, 790), f.y + 3, rgb(160, 160, 170));
    if (small && f.above) {
      drawText(b, *small, f.x, f.y - 17, rgb(70, 70, 90), utf8ToCp1252(f.label[language]));
    } else if (small) {
      drawText(b, *small, f.x - 6, f.y - 2, rgb(70, 70, 90), utf8ToCp1252(f.label[language]), AlignX::Right);
    }
  }
  for (int i = 0; i < boxCount; ++i) {
    const FormBox& k = boxes[i];
    // A 17 x 16 frame around where the cross goes, with its caption centred 26 pixels below the
    // box's reference row.
    drawFrame(b, k.x - 8, k.y - 3, k.x + 8, k.y + 12, 1, 1, rgb(40, 40, 40));
    if (small) drawText(b, *small, k.x, k.y + 26, rgb(70, 70, 90), utf8ToCp1252(k.label[language]), AlignX::Centre);
  }
}

// A turn-point photo: sky, hills, a field with the marker, as the cockpit camera saw it.
void photo(Buffer& b, int seed) {
  // Sky blends down to row 260, then grass darkens down to row 599. The loops assume an 800 x 600
  // buffer.
  for (int y = 0; y < 600; ++y) {
    const Pixel c = y < 260 ? mix(rgb(90, 140, 210), rgb(200, 220, 240), y / 260.0)
                            : mix(rgb(110, 150, 80), rgb(70, 110, 50), (y - 260) / 340.0);
    for (int x = 0; x < 800; ++x) b.row(y)[x] = c;
  }
  for (int x = 0; x < 800; ++x) {
    // The seed shifts the hills' period and phase, so each of the four photos differs.
    const int top = 260 - static_cast<int>(25 + 20 * std::sin(x / (60.0 + 10 * seed) + seed));
    drawLine(b, x, top, x, 270, rgb(80, 110, 90));
  }
  // The marker's base and post share the x 340 + 40 * seed: 340, 380, 420 and 460 for seeds 0 to
  // 3. The sun moves by 120 per seed, from 150 to 510.
  fillEllipse(b, 400 + 40 * seed - 60, 430, 90, 30, rgb(225, 225, 215));
  fillRect(b, 394 + 40 * seed - 60, 360, 406 + 40 * seed - 60, 430, rgb(230, 60, 40));
  fillCircle(b, 150 + 120 * seed, 80, 30, rgb(250, 250, 250));
}

}  // namespace

bool writeDemoDebrief(const fs::path& root, std::string& error) {
  std::error_code ec;
  // The photo folder is created first, and a failure ends the run with the system message.
  const fs::path shots = root / "Daten" / "Fotos" / "ShootsDebrief";
  fs::create_directories(shots, ec);
  if (ec) {
    error = shots.string() + ": " + ec.message();
    return false;
  }
  Buffer menu(800, 600);
  menuPicture(menu);
  const fs::path file = root / "Daten" / "Menu" / "Nachbesprechung.jpg";
  if (writeJpeg(file, menu, 88) != PictureStatus::Ok) {
    error = file.string() + ": cannot be written";
    return false;
  }

  const fs::path general = root / "Daten" / "Allgemeines";
  struct Form {
    const char* file;
    const char* title;
    const char* subtitle;
    const char* footer;
  };
  // One ranking form per language; the file names' suffixes "", "_e" and "_f" are the same ones
  // the documentation forms use.
  const Form forms[] = {
      {"Wettkampfliste.jpg", "Wettbewerbsergebnis", "Segelflug-Wettbewerb  -  Ergebnisliste", "Wettbewerbsleitung"},
      {"Wettkampfliste_e.jpg", "Competition Results", "Gliding contest  -  final ranking", "Contest director"},
      {"Wettkampfliste_f.jpg", "Résultats de la Compétition", "Concours de vol à voile  -  classement",
       "Directeur de la compétition"},
  };
  for (const Form& f : forms) {
    Buffer page(800, 1162);
    rankingForm(page, f.title, f.subtitle, f.footer);
    if (writeJpeg(general / f.file, page, 85) != PictureStatus::Ok) {
      error = (general / f.file).string() + ": cannot be written";
      return false;
    }
  }

  // The high-score list: a few earlier flights and the demo's last flight, as the debriefing
  // stored it when it was started after that flight: in descending order of points, and only
  // flights that went in (a flight without points never does).
  kx::flightfiles::Ergebnisdatei last;
  // The last flight is read from results.txt; a read failure ends the run with that report's
  // message.
  const auto report = kx::flightfiles::readResultFile(general / "results.txt", last);
  if (!report.ok()) {
    error = report.error;
    return false;
  }
  struct Entry {
    int points;
    std::string line;
  };
  std::vector<Entry> entries = {
      {14890, highscoreLine("Greta Wolkenreich", "02.06.26", "Merlin 18", 212.4, 9240, 82.75, 4, 9, 2, 14890)},
      {9630, highscoreLine("Bruno Kamin", "28.05.26", "Kestrel 15", 128.0, 7010, 65.73, 3, 6, 4, 9630)},
      {5210, highscoreLine("Jonas Ruhland", "21.05.26", "Tandem 20", 74.6, 4380, 61.32, 2, 5, 0, 5210)},
      {1697, highscoreLine("Lisa Aufwind", "10.05.26", "Kestrel 15", 41.2, 3600, 41.2, 2, 4, 2, 1697)},
  };
  // Points are rounded, and a flight with zero or fewer points is not listed.
  const int lastPoints = static_cast<int>(std::lround(last.Punkte));
  if (lastPoints > 0) {
    // Below the entries with as many points or more.
    auto at = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.points < lastPoints; });
    // Thermal and wind are fixed at 7 and 4 for the last flight rather than taken from the result
    // file.
    entries.insert(at, {lastPoints, highscoreLine(last.Pilotenname.c_str(), last.Datum.c_str(),
                                                  last.Flugzeugname.c_str(), last.Strecke, last.Flugdauer,
                                                  last.Schnitt, last.Aufgabentyp, 7, 4, lastPoints)});
  }
  std::string lines;
  for (const Entry& e : entries) lines += e.line;
  // writeFileAtomic sets `error` itself on failure.
  if (!kx::files::writeFileAtomic(general / "Highscore.txt", lines, &error)) return false;

  // The task map and its description.
  const fs::path landscape = root / "Daten" / "Landschaften" / kLandscapeName;
  const kx::landscape::Kartenbeschreibung m = mapDescription();
  Buffer map(kMapWidth, kMapHeight);
  taskMap(map);
  // The map picture goes into the landscape folder under the name given in its description, and
  // the description is written next to it as "<landscape>ICAO.inf".
  if (writePcx(landscape / m.Bildname, map) != PictureStatus::Ok ||
      !kx::files::writeFileAtomic(landscape / (std::string(kLandscapeName) + "ICAO.inf"),
                                  kx::landscape::formatMapDescription(m), &error)) {
    error = landscape.string() + ": the task map cannot be written " + error;
    return false;
  }

  // The documentation forms.
  static const char* const confirmationTitle[3] = {"Flugbestätigung", "Flight Confirmation", "Confirmation de vol"};
  static const char* const photoTitle[3] = {"Fotodokumentation", "Photo Documentation", "Documentation photo"};
  // Coordinates are each entry's lower edge on the 800 x 1162 page; only the task field sets
  // `above`.
  static const FormField confirmation[] = {
      {504, 97, {"Flug-Nr.", "Flight no.", "Vol no."}},
      {174, 153, {"Pilot", "Pilot", "Pilote"}},
      {174, 182, {"Verein", "Club", "Club"}},
      {643, 182, {"Datum", "Date", "Date"}},
      {174, 210, {"Flugzeug", "Aircraft", "Planeur"}},
      {456, 210, {"Kennz.", "Reg.", "Immat."}},
      {643, 210, {"Faktor", "Factor", "Facteur"}},
      // The Orientation box lies right before the task length.
      {620, 393, {"Aufgabe", "Task", "Epreuve"}, true},
      {230, 465, {"Startplatz", "Airfield", "Terrain"}},
      {230, 495, {"Abflug", "Start", "Départ"}},
      {230, 523, {"WP 1", "TP 1", "PV 1"}},
      {230, 553, {"WP 2", "TP 2", "PV 2"}},
      {250, 583, {"Ziel", "Finish", "Arrivée"}},
      {205, 660, {"Landschaft", "Landscape", "Paysage"}},
      {248, 688, {"Thermik", "Thermals", "Thermique"}},
      {448, 688, {"Wind", "Wind", "Vent"}},
      {657, 689, {"Flugmodell", "Flight model", "Modèle"}},
      {205, 719, {"Startart", "Launch", "Lancement"}},
      {490, 719, {"Navigation", "Navigation", "Navigation"}},
      {677, 719, {"Mogeln", "Cheat", "Triche"}},
      {252, 796, {"Strecke", "Distance", "Distance"}},
      {612, 795, {"Landung", "Landing", "Atterrissage"}},
      {252, 824, {"Schnitt", "Speed", "Vitesse"}},
      {612, 825, {"Punkte", "Points", "Points"}},
      {426, 912, {"Datei", "File", "Fichier"}},
  };
  static const FormBox confirmationBoxes[] = {
      {192, 311, {"Klasse 5", "Class 5", "Classe 5"}},
      {369, 311, {"Klasse 6", "Class 6", "Classe 6"}},
      {538, 312, {"Klasse 7", "Class 7", "Classe 7"}},
      {715, 312, {"Klasse 8", "Class 8", "Classe 8"}},
      {160, 389, {"Zielflug", "Goal flight", "Vol au but"}},
      {326, 387, {"Ziel/Rückkehr", "Out and return", "Aller-retour"}},
      {437, 388, {"Dreieck", "Triangle", "Triangle"}},
      {586, 387, {"Orientierung", "Orientation", "Orientation"}},
      {576, 936, {"Fotos", "Photos", "Photos"}},
      {207, 907, {"Flugweg-Datei", "Track file", "Fichier de trace"}}};
  static const FormField photoPage[] = {
      {503, 125, {"Flug-Nr.", "Flight no.", "Vol no."}}, {178, 167, {"Pilot", "Pilot", "Pilote"}},
      {178, 197, {"Verein", "Club", "Club"}},             {654, 192, {"Datum", "Date", "Date"}},
      {178, 226, {"Flugzeug", "Aircraft", "Planeur"}},    {457, 224, {"Kennz.", "Reg.", "Immat."}},
      {654, 221, {"Faktor", "Factor", "Facteur"}},
  };
  static const FormBox photoBoxes[] = {{193, 307, {"Zielflug", "Goal flight", "Vol au but"}},
                                       {370, 304, {"Ziel/Rückkehr", "Out and return", "Aller-retour"}},
                                       {538, 303, {"Dreieck", "Triangle", "Triangle"}},
                                       {717, 303, {"Orientierung", "Orientation", "Orientation"}}};
  static const char* const photoCaptions[4][3] = {
      {"Abflug", "Start", "Départ"}, {"WP 1", "TP 1", "PV 1"}, {"WP 2", "TP 2", "PV 2"}, {"Ziel", "Finish", "Arrivée"}};
  // Lower-left corners of the four photo frames, each about 352 x 265 pixels, with the caption
  // drawn 266 pixels above the corner.
  static const int photoCorners[][2] = {{66, 633}, {418, 632}, {68, 922}, {421, 921}};
  const char* const suffix[3] = {"", "_e", "_f"};
  for (int language = 0; language < 3; ++language) {
    Buffer page(800, 1162);
    formPage(page, confirmationTitle, language, confirmation, std::size(confirmation), confirmationBoxes,
             std::size(confirmationBoxes));
    const fs::path c = general / (std::string("Flugbestaetigung") + suffix[language] + ".JPG");
    Buffer photos(800, 1162);
    formPage(photos, photoTitle, language, photoPage, std::size(photoPage), photoBoxes, std::size(photoBoxes));
    std::string fontError;
    auto caption = Font::open("arial8", &fontError);
    for (int i = 0; i < 4; ++i) {
      const auto& corner = photoCorners[i];
      drawFrame(photos, corner[0] - 3, corner[1] - 262, corner[0] + 349, corner[1] + 3, 2, 2, rgb(60, 60, 60));
      if (caption) {
        drawText(photos, *caption, corner[0], corner[1] - 266, rgb(70, 70, 90), utf8ToCp1252(photoCaptions[i][language]));
      }
    }
    const fs::path p = general / (std::string("Fotodokumentation") + suffix[language] + ".JPG");
    // Both forms of one language are written together, and either failure is reported under the
    // confirmation file's name.
    if (writeJpeg(c, page, 85) != PictureStatus::Ok || writeJpeg(p, photos, 85) != PictureStatus::Ok) {
      error = c.string() + ": the documentation forms cannot be written";
      return false;
    }
  }

  // The turn-point photos of the last flight.
  const char* const photoNames[4] = {"-Start.PCX", "-WP1.PCX", "-WP2.PCX", "-Finish.PCX"};
  // Photo i uses seed i, and each name is the landscape's name followed by the point's suffix,
  // e.g. "-WP1.PCX" for seed 1.
  for (int i = 0; i < 4; ++i) {
    Buffer shot(800, 600);
    photo(shot, i);
    const fs::path f = root / "Daten" / "Fotos" / (std::string(kLandscapeName) + photoNames[i]);
    if (writePcx(f, shot) != PictureStatus::Ok) {
      error = f.string() + ": cannot be written";
      return false;
    }
  }
  return true;
}

}  // namespace kx::demo
