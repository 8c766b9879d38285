/*
 * Fills an INIType from the CAIRNSET.INI text file, line by line in a fixed order, after first
 * resetting it to its presets so that a file that cannot be opened leaves the defaults.
 */
#include "CairnsetIni.h"

#include "TextReader.h"

namespace cairnset {

bool LeseCairnsetIni(const std::filesystem::path& datei, INIType& ini) {
  ini = INIType{};
  kx::files::TextReader r;
  if (!r.open(datei)) return false;
  r.skipLine();
  ini.Menupfad = r.readLine();
  ini.Datenpfad = r.readLine();
  ini.Kartendatei = r.readLine();
  ini.Satellitendatei = r.readLine();
  ini.Kalibrierdatei = r.readLine();
  ini.Maximieren = static_cast<int32_t>(r.readIntLine());
  ini.Flugplatzpfad = r.readLine();
  return true;
}

}  // namespace cairnset
