/*
 * Builds the demo glider's cockpit on disk and in shared state, then offers pixel checks on the
 * pictures drawn from it. LadeDemoCockpit writes the files, resets the modules, points the paths
 * at the root, sets the picture size and reads the data. It returns an assertion failure carrying
 * the reader's error at the first step that fails. The remaining functions measure the panel
 * face's share of an area, the mean difference between two pictures, and save a picture on
 * request.
 */
#include "DemoCockpitFixture.h"

#include <cstdlib>
#include <string>

#include "AC.h"
#include "Cockpit.h"
#include "Cockpit_Instrumente.h"
#include "DemoAircraft.h"
#include "DemoFontSheet.h"
#include "DemoInstallation.h"
#include "Pictures.h"
#include "Variablen.h"
#include "Win_Verwaltung_Anzeige.h"

namespace kx::test {
namespace fs = std::filesystem;

::testing::AssertionResult LadeDemoCockpit(const fs::path& root, int breite, int hoehe, bool mitSchrift,
                                           std::initializer_list<void (*)()> weitere) {
  fs::create_directories(root / "Daten" / "AC-Daten" / kx::demo::kGliderType);
  if (mitSchrift) fs::create_directories(root / "Daten" / "Allgemeines" / "Fonts");
  std::string error;
  if (!kx::demo::writeDemoAircraft(root, error)) return ::testing::AssertionFailure() << error;
  if (mitSchrift && !kx::demo::writeDemoFontSheet(root, error)) return ::testing::AssertionFailure() << error;
  // The resets run after the files are written and before any path or size is assigned, and the
  // caller's extra resets run last, so none of them clears the values set below.
  SetzeVariablenZurueck();
  SetzeACZurueck();
  SetzeCockpitZurueck();
  SetzeInstrumenteZurueck();
  for (void (*zuruecksetzen)() : weitere) zuruecksetzen();
  Basisverzeichnis = root.string() + "/";
  Flugzeugtyp = kx::demo::kGliderType;
  BaueDatenpfade();
  // Assigned after BaueDatenpfade, so this is the last value Fontbild receives.
  if (mitSchrift) Datenpfade.Fontbild = (root / "Daten" / "Allgemeines" / "Fonts" / "Font6_12_9.PCX").string();
  Bildbreite = breite;
  Bildhoehe = hoehe;
  // The view rectangle covers the whole picture with inclusive bounds, for example 0..639 by
  // 0..479 for a 640x480 picture.
  Sichtfenster[0] = 0;
  Sichtfenster[1] = breite - 1;
  Sichtfenster[2] = 0;
  Sichtfenster[3] = hoehe - 1;
  if (!LeseFlugzeugdaten(error)) return ::testing::AssertionFailure() << error;
  if (!LeseCockpitdatei(error)) return ::testing::AssertionFailure() << error;
  Bildschirmpuffer = kx::kit::allocateBuffer(breite, hoehe);
  // The instrument sheet's buffer is always 640x480, whatever the picture size.
  Instrumentenbildpuffer = kx::kit::allocateBuffer(640, 480);
  return ::testing::AssertionSuccess();
}

bool Panelflaeche(kx::kit::Pixel p) {
  const int r = kx::kit::redOf(p), g = kx::kit::greenOf(p), b = kx::kit::blueOf(p);
  // Red must be 30..70, green 1..7 above red and blue 7..13 above red; for example (50, 54, 60)
  // passes and (50, 50, 60) fails on green.
  return r >= 30 && r <= 70 && g - r >= 1 && g - r <= 7 && b - r >= 7 && b - r <= 13;
}

double Panelflaechenanteil(const kx::kit::Buffer& b, int ab) {
  int gesicht = 0, flaeche = 0;
  // Columns run from 3/10 to 7/10 of the width, end excluded: for width 640 that is x 192..447,
  // 256 columns per row. flaeche counts every pixel visited.
  for (int y = ab; y < b.height(); ++y)
    for (int x = b.width() * 3 / 10; x < b.width() * 7 / 10; ++x, ++flaeche) gesicht += Panelflaeche(b.at(x, y)) ? 1 : 0;
  // When ab is at or below the last row the area is empty, and the result is 0 rather than a
  // division by zero.
  return flaeche > 0 ? static_cast<double>(gesicht) / flaeche : 0.0;
}

double mittlererUnterschied(const kx::kit::Buffer& a, const kx::kit::Buffer& b) {
  // Sizes come from a alone, so b must be at least as large as a.
  const int w = a.width(), h = a.height();
  double summe = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const kx::kit::Pixel p = a.at(x, y), q = b.at(x, y);
      summe += std::abs(kx::kit::redOf(p) - kx::kit::redOf(q)) + std::abs(kx::kit::greenOf(p) - kx::kit::greenOf(q)) +
               std::abs(kx::kit::blueOf(p) - kx::kit::blueOf(q));
    }
  // Divides by three channels times w*h pixels: identical pictures give 0, black against white
  // gives 255.
  return summe / (3.0 * w * h);
}

void speichereBild(const char* ordnerVariable, const kx::kit::Buffer& b, const char* name) {
  // Nothing is written when the variable is unset.
  if (const char* ordner = std::getenv(ordnerVariable)) kx::kit::writeBmp(fs::path(ordner) / name, b);
}

}  // namespace kx::test
