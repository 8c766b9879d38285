// The planner's GPS track reader (*.TRK) on any bytes; the points read are written back as TRK
// lines and drawn on a small map picture, as loading a track does.
#include <QColor>
#include <QImage>

#include "FuzzSupport.h"
#include "Kalibrierung.h"
#include "Spur.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  cairnset::Kalibrierung = {0, 1141, 0, 1186, 9.0, 9.8325993099, 52.0, 51.4671188974};
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto datei = kx::fuzz::scratchFolder() / "TRACK.TRK";
  kx::fuzz::writeBytes(datei, data, size);
  const cairnset::Spurlesung gelesen = cairnset::LeseTRK(datei);
  for (const cairnset::TRKType& p : gelesen.Punkte) cairnset::TRKZeile(p);
  QImage bild(64, 64, QImage::Format_RGB32);
  cairnset::ZeichneSpur(bild, gelesen.Punkte, QColor(255, 255, 255));
  return 0;
}
