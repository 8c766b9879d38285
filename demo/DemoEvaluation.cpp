/*
 * Writes what the evaluation tool reads: a map picture tinted by demoElevation over a fixed
 * latitude and longitude frame, and two earlier flights made from one synthesised demo flight by
 * variant. Each archived flight is written as settings (.ifo), result (.rst) and track (.trs)
 * under Archiv. The map comes first, and the first failing write ends the run with its message.
 */
#include "DemoEvaluation.h"

#include <cmath>
#include <system_error>

#include "AtomicWrite.h"
#include "Buffer.h"
#include "DemoFlight.h"
#include "DemoLandscape.h"
#include "DemoSettings.h"
#include "Ergebnisdatei.h"
#include "Flugwegdatei.h"
#include "Pictures.h"
#include "SetupFile.h"

namespace fs = std::filesystem;

namespace kx::demo {

namespace {

// Same projection constants as the flight synthesis, so metre offsets turn into the same degree
// shifts.
constexpr double kMetresPerDegreeLon = 68530.59675852;
constexpr double kMetresPerDegreeLat = 111312.14072877;

// An earlier flight of the same triangle: the demo flight flown `k` times slower in parts, lower
// and on a track that weaves beside the demo track.
DemoFlight variant(const DemoFlight& base, int k) {
  DemoFlight f = base;
  const double t0 = base.result.Zeiten[0];
  // Only time after the start time t0 is stretched: for k = 1, a sample 1000 s after t0 moves to
  // 1070 s.
  const double stretch = 1.0 + 0.07 * k;
  const auto zeit = [&](double t) { return t <= t0 ? t : t0 + (t - t0) * stretch; };
  for (FlugwegpunktTyp& p : f.track.Punkte) {
    const double t = p.Uhrzeit;
    const double seit = std::max(0.0, t - t0);
    // The weave is zero at t0 and swings ±450 m, on opposite sides for A and B.
    const double quer = (k == 1 ? 1.0 : -1.0) * 450.0 * std::sin(seit / 700.0);  // m
    p.Laengengrad += static_cast<float>(quer / kMetresPerDegreeLon);
    // Half the sideways offset also shifts the latitude, so the track drifts diagonally.
    p.Breitengrad += static_cast<float>(0.5 * quer / kMetresPerDegreeLat);
    // The loss grows over the first 600 s after t0 to 40 m for A and 80 m for B.
    p.Flughoehe -= static_cast<float>(40.0 * k * std::min(1.0, seit / 600.0));
    p.Uhrzeit = static_cast<float>(std::round(zeit(t)));
  }
  for (double& z : f.result.Zeiten)
    if (z != 0) z = std::round(zeit(z));
  if (k == 2) {
    // The second one landed out on the last leg: no finish time, the flown time in line 21.
    f.result.Zeiten[3] = 0;
    f.result.Gelandet = true;
    const double ende = f.track.Punkte.back().Uhrzeit;
    // Flown time is 90 % of the span from the start time to the last sample.
    f.result.Flugdauer = std::round(0.9 * (ende - f.result.Zeiten[0]));
  } else {
    f.result.Flugdauer = f.result.Zeiten[3] - f.result.Zeiten[0];
  }
  return f;
}

}  // namespace

bool writeEvaluationMap(const fs::path& file, std::string& error) {
  const int w = kEvaluationMapWidth, h = kEvaluationMapHeight;
  kx::kit::Buffer karte(w, h);
  for (int j = 0; j < h; ++j) {
    // Rows sample pixel centres from 52.65 deg down through 1.645 deg, matching the frame in the
    // header.
    const double lat = 52.65 - (j + 0.5) / h * 1.645;
    const double y = (kOriginLatitude - lat) * kMetresPerDegreeLat;
    kx::kit::Pixel* zeile = karte.row(j);
    for (int i = 0; i < w; ++i) {
      const double lon = 8.0 + (i + 0.5) / w * 2.92;
      const double x = (lon - kOriginLongitude) * kMetresPerDegreeLon;
      const double e = demoElevation(x, y);
      double r, g, bl;
      if (e < 1.0) {
        r = 70; g = 130; bl = 200;
      } else {
        // Example: 300 m gives s = 0.5 and the colour (135, 135, 75).
        const double s = std::clamp(e / 600.0, 0.0, 1.0);  // green lowland to brown hills
        r = 90 + 90 * s;
        g = 150 - 30 * s;
        bl = 70 + 10 * s;
      }
      zeile[i] = kx::kit::rgb(static_cast<int>(r), static_cast<int>(g), static_cast<int>(bl));
    }
  }
  return files::writeFileAtomic(file, kx::kit::encodeBmp(karte), &error);
}

bool writeDemoEvaluation(const fs::path& root, std::string& error) {
  std::error_code ec;
  fs::create_directories(root / "Daten" / "Menu", ec);
  if (!writeEvaluationMap(root / "Daten" / "Menu" / "HuegellandMAP.bmp", error)) return false;
  const fs::path archiv = root / "Archiv";
  fs::create_directories(archiv, ec);
  // Synthesised once; both variants derive from this same flight.
  const DemoFlight base = synthesiseDemoFlight();
  for (int k = 1; k <= 2; ++k) {
    const DemoFlight f = variant(base, k);
    const std::string name = kArchivedFlights[k - 1];
    std::string fehler;
    // Short-circuit order is settings, result, track; the first failure skips the rest and its
    // text becomes `error`.
    if (!SchreibeSetupDatei(demoSettings(), archiv / (name + ".ifo"), &fehler) ||
        !flightfiles::writeResultFile(archiv / (name + ".rst"), f.result, &fehler) ||
        !flightfiles::writeTrackFile(archiv / (name + ".trs"), f.track.Punkte, f.track.Zusammenfassung, &fehler)) {
      error = fehler;
      return false;
    }
  }
  return true;
}

}  // namespace kx::demo
