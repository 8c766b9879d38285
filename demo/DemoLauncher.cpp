#include "DemoLauncher.h"

#include <cstdint>
#include <vector>

#include "AtomicWrite.h"
#include "Buffer.h"
#include "Codepage.h"
#include "Pictures.h"

namespace kx::demo {
namespace fs = std::filesystem;

namespace {

// UTF-8 lines to a code page 1252 file with CR LF.
bool writeText(const fs::path& path, const std::vector<std::string>& lines, std::string& error) {
  std::string bytes;
  for (const auto& l : lines) {
    for (char c : files::utf8ToCp1252(l)) bytes += c == '\n' ? std::string("\r\n") : std::string(1, c);
    bytes += "\r\n";
  }
  return files::writeFileAtomic(path, bytes, &error);
}

// A 24-bit BMP; `pixel(x, y)` gives 0x00RRGGBB, y = 0 at the top.
template <class F>
bool writeBmp(const fs::path& path, int w, int h, F pixel, std::string& error) {
  kx::kit::Buffer bild(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) bild.row(y)[x] = pixel(x, y) & 0xFFFFFF;
  return files::writeFileAtomic(path, kx::kit::encodeBmp(bild), &error);
}

struct Scenario {
  const char* name[3];
  int aufgabenart, startpunktart, zielpunktart, startGleichZiel;
};

// In the simulator's order of start scenarios 1 .. 11.
const Scenario kScenarios[] = {
    {{"Zielflug, Bodenstart", "Goal flight, ground start", "Vol au but, départ au sol"}, 1, 3, 3, 0},
    {{"Zielflug, Luftstart", "Goal flight, air start", "Vol au but, départ en vol"}, 1, 3, 3, 0},
    {{"Ziel/Rückkehr, Bodenstart", "Out and return, ground start", "Aller-retour, départ au sol"}, 2, 3, 0, 1},
    {{"Ziel/Rückkehr, Luftstart", "Out and return, air start", "Aller-retour, départ en vol"}, 2, 3, 0, 1},
    {{"Dreieck, Bodenstart", "Triangle, ground start", "Triangle, départ au sol"}, 3, 3, 0, 1},
    {{"Dreieck, Luftstart", "Triangle, air start", "Triangle, départ en vol"}, 3, 3, 0, 1},
    {{"Orientierungsflug", "Orientation flight", "Vol d'orientation"}, 1, 0, 3, 0},
    {{"Freier Flug, Luftstart", "Free flight, air start", "Vol libre, départ en vol"}, 0, 0, 0, 0},
    {{"Freier Flug, Bodenstart", "Free flight, ground start", "Vol libre, départ au sol"}, 0, 3, 0, 0},
    {{"Platzrunde, Gegenanflug", "Circuit, downwind leg", "Tour de piste, vent arrière"}, 0, 3, 0, 0},
    {{"Endanflug", "Final approach", "Approche finale"}, 0, 3, 0, 0},
};

}  // namespace

bool writeDemoLauncher(const fs::path& root, std::string& error) {
  const fs::path daten = root / "Daten";
  const fs::path menu = daten / "Menu";
  if (!writeText(root / "EXE" / "MENU.INI",
                 {"Kestrix Menu", "..\\Daten\\Menu\\", "..\\Daten\\", "0", "1", "0",
                  "https://kestrix.example.org/", "kestrix@example.org"},
                 error)) {
    return false;
  }

  std::vector<std::string> s = {"Kestrix Szenarien", std::to_string(std::size(kScenarios))};
  int k = 1;
  for (const auto& sc : kScenarios) {
    s.push_back("--------");
    s.push_back("Szenario " + std::to_string(k++));
    for (const char* n : sc.name) s.push_back(n);
    for (int v : {0, sc.aufgabenart, sc.startpunktart, sc.zielpunktart, 0, 0, sc.startGleichZiel}) {
      s.push_back(std::to_string(v));
    }
  }
  if (!writeText(menu / "Szenarios2.ini", s, error)) return false;

  // Yellow and black diagonal stripes, and a sky over green hills.
  if (!writeBmp(menu / "GelbSchwarz.BMP", 16, 16,
                [](int x, int y) { return ((x + y) / 4) % 2 ? 0x000000u : 0xF0D000u; }, error)) {
    return false;
  }
  if (!writeBmp(menu / "HINTERGRUND.BMP", 320, 240,
                [](int x, int y) {
                  const int hill = 170 + static_cast<int>(20 * ((x % 80) < 40 ? (x % 40) : 40 - (x % 40)) / 40);
                  if (y > hill) return 0x3C7830u + static_cast<uint32_t>((y - hill) / 8) * 0x000100u;
                  const uint32_t b = 255u - static_cast<uint32_t>(y) / 3;
                  return (static_cast<uint32_t>(120 + y / 3) << 16) | (static_cast<uint32_t>(170 + y / 4) << 8) | b;
                },
                error)) {
    return false;
  }

  struct Help {
    const char* file;
    const char* text;
  };
  const Help help[] = {
      {"MENU_D.HLP", "Kestrix Menü\n\nWählen Sie auf den Karteikarten Pilot, Flugzeug, Flugplanung, Wetter, "
                     "Realismus, Grafik und Steuerung/Ton Ihre Einstellungen und starten Sie die Simulation."},
      {"MENU_E.HLP", "Kestrix Menu\n\nChoose your settings on the pages Pilot, Plane, Flight Planning, Weather, "
                     "Realism, Graphics and Control/Sound, then start the simulation."},
      {"MENU_F.HLP", "Menu Kestrix\n\nChoisissez vos réglages sur les pages, puis lancez la simulation."},
      {"CAIRNSET_D.HLP", "Flugplaner\n\nSetzen Sie Start, Wendepunkte und Ziel auf der Karte."},
      {"CAIRNSET_E.HLP", "Task planner\n\nPlace the start, the turn points and the goal on the map."},
      {"CAIRNSET_F.HLP", "Planificateur\n\nPlacez le départ, les points de virage et le but sur la carte."},
      {"KEYBOARD_D.TXT", "Tastaturbelegung\n\nLeertaste  Start\nEsc        Pause"},
      {"KEYBOARD_E.TXT", "Keyboard mapping\n\nSpace  start\nEsc    pause"},
      {"KEYBOARD_F.TXT", "Touches\n\nEspace  départ\nEsc     pause"},
      {"curvana_d.txt", "Curvana\n\nBearbeitet die Polaren eines Flugzeugs."},
      {"curvana_e.txt", "Curvana\n\nEdits the polars of an aircraft."},
  };
  for (const auto& h : help) {
    if (!writeText(menu / h.file, {h.text}, error)) return false;
  }
  if (!writeText(daten / "readme_patch414.txt",
                 {"Kestrix demo installation.", "", "Diese Installation wurde aus Programmcode erzeugt.",
                  "This installation was generated from code."},
                 error)) {
    return false;
  }
  return true;
}

}  // namespace kx::demo
