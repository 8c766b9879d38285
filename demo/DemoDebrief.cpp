#include "DemoDebrief.h"

#include <cmath>
#include <cstdio>
#include <system_error>

#include "AtomicWrite.h"
#include "Codepage.h"
#include "Ergebnisdatei.h"
#include "Fonts.h"

#include "Buffer.h"
#include "Draw.h"
#include "Pictures.h"

namespace kx::demo {
namespace fs = std::filesystem;
using namespace kx::kit;

namespace {

Pixel mix(Pixel a, Pixel b, double t) {
  auto m = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
  return rgb(m(redOf(a), redOf(b)), m(greenOf(a), greenOf(b)), m(blueOf(a), blueOf(b)));
}

void menuPicture(Buffer& b) {
  // Sky from deep blue to a warm horizon.
  for (int y = 0; y < b.height(); ++y) {
    const Pixel c = mix(rgb(24, 52, 110), rgb(236, 178, 112), y / 420.0 > 1 ? 1 : y / 420.0);
    for (int x = 0; x < b.width(); ++x) b.row(y)[x] = c;
  }
  // Two ranges of hills.
  for (int x = 0; x < b.width(); ++x) {
    const int far = 430 + static_cast<int>(22 * std::sin(x / 90.0) + 12 * std::sin(x / 37.0));
    const int near = 500 + static_cast<int>(30 * std::sin(x / 140.0 + 1.3) + 9 * std::sin(x / 23.0));
    drawLine(b, x, far, x, 599, rgb(70, 92, 96));
    drawLine(b, x, near, x, 599, rgb(38, 64, 44));
  }
  // A barograph trace across the sky, on faint chart lines.
  for (int y = 100; y <= 400; y += 50) drawDashedLine(b, 40, y, 760, y, 0x3333, rgb(150, 160, 190));
  Point trace[73];
  for (int i = 0; i < 73; ++i) {
    const int x = 40 + i * 10;
    const double h = 0.25 + 0.6 * std::sin(i / 72.0 * 3.14159) + 0.08 * std::sin(i * 0.9);
    trace[i] = {x, 400 - static_cast<int>(h * 280)};
  }
  drawPolyline(b, trace, rgb(250, 250, 250));
  // A glider seen from below.
  const Point wing[] = {{560, 88}, {700, 80}, {700, 84}, {560, 92}};
  fillPolygon(b, wing, rgb(20, 20, 24));
  const Point body[] = {{620, 70}, {628, 70}, {632, 118}, {624, 118}};
  fillPolygon(b, body, rgb(20, 20, 24));
  const Point tail[] = {{612, 114}, {644, 113}, {644, 116}, {612, 117}};
  fillPolygon(b, tail, rgb(20, 20, 24));
}

std::string utf8ToCp1252(const char* text);

// A printed competition form: letterhead, ruled rows from y 240 on, a signature line.
void rankingForm(Buffer& b, const char* title, const char* subtitle, const char* footer) {
  clear(b, rgb(250, 248, 240));
  fillRect(b, 0, 0, 799, 95, rgb(32, 70, 120));
  fillRect(b, 0, 96, 799, 99, rgb(200, 160, 60));
  drawFrame(b, 60, 130, 740, 1100, 2, 2, rgb(32, 70, 120));
  for (int y = 249; y < 1080; y += 22) drawLine(b, 70, y, 730, y, rgb(220, 222, 230));
  drawLine(b, 480, 1130, 730, 1130, rgb(60, 60, 60));
  std::string error;
  if (auto big = Font::open("arial20", &error)) {
    drawText(b, *big, 400, 45, rgb(255, 255, 255), utf8ToCp1252(title), AlignX::Centre, AlignY::Centre);
  }
  if (auto small = Font::open("arial12", &error)) {
    drawText(b, *small, 400, 75, rgb(220, 228, 240), utf8ToCp1252(subtitle), AlignX::Centre, AlignY::Centre);
    drawText(b, *small, 730, 1148, rgb(60, 60, 60), utf8ToCp1252(footer), AlignX::Right, AlignY::Bottom);
  }
}

std::string utf8ToCp1252(const char* text) { return kx::files::utf8ToCp1252(text); }

// One line of the high-score file: fixed text columns, then the numbers.
std::string highscoreLine(const char* name, const char* date, const char* aircraft, double distance,
                          double seconds, double speed, int type, int thermal, int wind, int points) {
  char line[256];
  std::snprintf(line, sizeof line, "%-20.20s  %-8.8s  %-20.20s  %6.2f  %6.0f  %6.2f  %d  %7.0f  %d  %d  %d  \r\n",
                name, date, aircraft, distance, seconds, speed, type, 10000.0, thermal, wind, points);
  return line;
}

}  // namespace

bool writeDemoDebrief(const fs::path& root, std::string& error) {
  std::error_code ec;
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
  // stored it when it was started after that flight.
  kx::flightfiles::Ergebnisdatei last;
  const auto report = kx::flightfiles::readResultFile(general / "results.txt", last);
  if (!report.ok()) {
    error = report.error;
    return false;
  }
  const std::string lines =
      highscoreLine("Greta Wolkenreich", "02.06.26", "Merlin 18", 212.4, 9240, 82.75, 4, 9, 2, 14890) +
      highscoreLine(last.Pilotenname.c_str(), last.Datum.c_str(), last.Flugzeugname.c_str(), last.Strecke,
                    last.Flugdauer, last.Schnitt, last.Aufgabentyp, 7, 4, static_cast<int>(last.Punkte)) +
      highscoreLine("Bruno Kamin", "28.05.26", "Kestrel 15", 128.0, 7010, 65.73, 3, 6, 4, 9630) +
      highscoreLine("Jonas Ruhland", "21.05.26", "Tandem 20", 74.6, 4380, 61.32, 2, 5, 0, 5210) +
      highscoreLine("Demo Pilot", "10.05.26", "Kestrel 15", 41.2, 3600, 0, 1, 4, 2, 0);
  if (!kx::files::writeFileAtomic(general / "Highscore.txt", lines, &error)) return false;
  return true;
}

}  // namespace kx::demo
