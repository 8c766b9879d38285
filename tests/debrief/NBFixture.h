#pragma once
// A small installation for the debriefing's readers: settings with two competitors, a triangle
// result, a three-sample track, two airfields, the landscape header and the demo glider.
#include <filesystem>
#include <string>

#include "Ergebnisdatei.h"
#include "Flugwegdatei.h"
#include "SetupFile.h"

namespace nbtest {

struct Airfield {
  std::string name, code;
  int launchKind = 1;
  double heading1 = 70, heading2 = 250;
  double lon1 = 9.10, lat1 = 51.40, lon2 = 9.11, lat2 = 51.41;  // reference points of the blocks
};

std::string airportInfo(const std::vector<Airfield>& fields);

class Installation {
 public:
  Installation();
  ~Installation();
  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path landscape() const { return root_ / "Daten/Landschaften/Testland"; }
  std::filesystem::path general() const { return root_ / "Daten/Allgemeines"; }

  SetupType settings;
  kx::flightfiles::Ergebnisdatei result;
  std::vector<FlugwegpunktTyp> track;
  std::vector<Airfield> airfields;

  // Writes every file from the members above.
  void write() const;
  // Runs the readers in the start-up order (without the window).
  static void readAll();

 private:
  std::filesystem::path root_;
};

void writeText(const std::filesystem::path& file, const std::string& text);

}  // namespace nbtest
