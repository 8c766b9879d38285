// Unit AC, second half: the cockpit definition file.
#include <cstdlib>

#include "AC.h"
#include "Paths.h"

namespace kx::aircraft {

int screenWidthClass(int32_t width) {
  // The listed widths and their classes; 1600 shares class 5 with 1400.
  static constexpr int32_t kBreiten[] = {640, 800, 1024, 1280, 1400, 1600};
  static constexpr int kKlassen[] = {1, 2, 3, 4, 5, 5};
  int best = 0;
  for (int i = 1; i < 6; ++i) {
    if (std::abs(width - kBreiten[i]) < std::abs(width - kBreiten[best])) best = i;
  }
  return kKlassen[best];
}

}  // namespace kx::aircraft

namespace {

// Guide arrowheads relative to the eye: tip, base 1, base 2 as (dx forward, dy sideways, dz up), m.
constexpr float kHilfslinien[10][3][3] = {
    {{0.1f, 0, 0.5f}, {0.05f, 0.05f, 0.5f}, {0.05f, -0.05f, 0.5f}},
    {{0.2f, 0, 0.49f}, {0.15f, 0.05f, 0.5f}, {0.15f, -0.05f, 0.5f}},
    {{0.31f, 0, 0.44f}, {0.26f, 0.05f, 0.45f}, {0.26f, -0.05f, 0.45f}},
    {{0.43f, 0, 0.41f}, {0.38f, 0.05f, 0.42f}, {0.38f, -0.05f, 0.42f}},
    {{0.1f, 0.4f, 0.2f}, {0.05f, 0.4f, 0.23f}, {0.04f, 0.4f, 0.17f}},
    {{0.2f, 0.38f, 0.19f}, {0.15f, 0.37f, 0.21f}, {0.13f, 0.37f, 0.16f}},
    {{0, 0.4f, 0.2f}, {-0.05f, 0.4f, 0.225f}, {-0.05f, 0.4f, 0.165f}},
    {{0.1f, -0.4f, 0.2f}, {0.05f, -0.4f, 0.23f}, {0.04f, -0.4f, 0.17f}},
    {{0.2f, -0.38f, 0.19f}, {0.15f, -0.37f, 0.21f}, {0.13f, -0.37f, 0.16f}},
    {{0, -0.4f, 0.2f}, {-0.05f, -0.4f, 0.225f}, {-0.05f, -0.4f, 0.165f}},
};

}  // namespace

bool LeseCockpitdatei(std::string& error) {
  return kx::files::alsText(error, [&](kx::files::Lesefehler& f) { return LeseCockpitdatei(f); });
}

bool LeseCockpitdatei(kx::files::Lesefehler& error) {
  if (!kx::files::isPlainName(CockpitdateiName)) {
    // The name comes from the aircraft data file.
    error = {};
    error.art = kx::files::Fehlerart::KeinName;
    error.datei =
        kx::files::resolve(Datenpfade.Flugzeugordner + kx::aircraft::aircraftDataFileName(Flugzeugtyp)).string();
    error.wert = CockpitdateiName;
    error.detail = "the cockpit file name \"" + CockpitdateiName + "\" is not a plain name in the aircraft folder";
    return false;
  }
  const std::filesystem::path datei = kx::files::resolve(Datenpfade.Flugzeugordner + CockpitdateiName);
  CockpitdatenTyp d = Cockpitdaten;
  float massstab = 0;
  if (!kx::aircraft::readCockpitFile(datei, Motorwert > 0, ZweiFensterModus == 1, d, massstab,
                                     error)) {
    return false;
  }
  Cockpitdaten = d;
  Panelmassstab = massstab;

  // View set of the screen-width class; a width outside the list takes the nearest class.
  const float* klasse = Cockpitdaten.Sichtklassen[kx::aircraft::screenWidthClass(Bildbreite)];
  Cockpitauge = Cockpitdaten.Auge;
  Cockpitauge.x += klasse[2];
  Cockpitauge.z += klasse[3];
  Bildwinkel = klasse[0];
  KopfwinkelNeutral = klasse[1] / 57.3f;

  Einziehfahrwerk = Cockpitdaten.Schalter[11] == 1 ? 1 : 0;
  FahrwerkslampeSichtbar = (Cockpitdaten.Fahrwerkslampe.Breite > 0 && Einziehfahrwerk == 1) ? 1 : 0;

  for (int i = 0; i < 10; ++i) {
    for (int j = 0; j < 3; ++j) {
      const float* p = kHilfslinien[i][j];
      Hilfslinienpunkte[i][j] = Punkt3D{Cockpitauge.x + p[0], p[1], Cockpitauge.z - p[2]};
    }
  }
  return true;
}
