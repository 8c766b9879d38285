// The planner's readers (CAIRNSET.INI, the map calibration, WPListe.txt, UserWPListe.txt and its
// airfield list) on any bytes: the input stands in every one of those files, and each reader
// takes it in turn. The lists are read against the demo map's calibration (a calibration read
// from the input is checked but not used, so the lists keep points); the airfields are drawn on a
// small map.
#include <QImage>
#include <string>
#include <vector>

#include "CairnsetIni.h"
#include "FuzzSupport.h"
#include "Kalibrierung.h"
#include "Karte.h"
#include "Listen.h"
#include "Paths.h"

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> dateien() {
  const fs::path root = kx::fuzz::scratchFolder();
  return {root / "EXE" / "CAIRNSET.INI", root / "Daten" / "Menu" / "HochwaldMAP.cal",
          root / "Daten" / "Menu" / "WPListe.txt", root / "Daten" / "Menu" / "UserWPListe.txt",
          root / "Daten" / "Landschaften" / "Hochwald" / "AIRPORTINFO.TXT"};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  for (const fs::path& datei : dateien()) {
    fs::create_directories(datei.parent_path());
    kx::fuzz::writeBytes(datei, nullptr, 0);
  }
  kx::files::setInstallationRoot(kx::fuzz::scratchFolder());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (const fs::path& datei : dateien()) kx::fuzz::writeBytes(datei, data, size);
  const auto melde = [](const std::string&) {};
  cairnset::INIType ini;
  cairnset::LeseCairnsetIni(kx::files::resolve("CAIRNSET.INI"), ini);
  cairnset::KalibrierungTyp k;
  std::string fehler;
  if (cairnset::LeseKalibrierung(kx::files::resolve("..\\Daten\\Menu\\HochwaldMAP.cal"), k, fehler)) {
    cairnset::Kalibrierung = k;
    cairnset::ErlaubterBereich();
    cairnset::PixelProKm();
  }
  cairnset::Kalibrierung = {0, 1141, 0, 1186, 9.0, 9.8325993099, 52.0, 51.4671188974};
  cairnset::SetzeListenZurueck();
  cairnset::LeseWPListe("..\\Daten\\Menu\\", melde);
  cairnset::LeseUserWPListe("..\\Daten\\Menu\\", melde);
  cairnset::LeseFlugplatzListe("..\\Daten\\Landschaften\\Hochwald\\", melde);
  cairnset::NaechsterListenpunkt(600, 600);
  QImage karte(64, 64, QImage::Format_RGB32);
  cairnset::ZeichneFlugplatzKreise(karte);
  return 0;
}
