/*
 * Thin helpers: the time text comes from the flight-file formatter, the planar distance is the
 * Euclidean one, and the file check resolves the name through kx::files::resolve and then requires
 * a regular file that opens.
 */
#include "Hilfsroutinen.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "Ergebnisdatei.h"
#include "Paths.h"

namespace fs = std::filesystem;

std::string SekundenZuZeittext(float Sekunden) { return kx::flightfiles::formatTimeText(Sekunden); }

float Entfernung2D(float x1, float y1, float x2, float y2) {
  const float dx = x1 - x2, dy = y1 - y2;
  return std::sqrt(dx * dx + dy * dy);
}

bool DateiVorhanden(const std::string& Dateiname) {
  if (Dateiname.empty()) return false;
  const fs::path p = kx::files::resolve(Dateiname);
  std::error_code ec;
  // Passing `ec` keeps is_regular_file from throwing, so an error reaching the path counts as not
  // present.
  if (!fs::is_regular_file(p, ec)) return false;
  std::ifstream in(p, std::ios::binary);
  return static_cast<bool>(in);
}
