#include "DemoFontSheet.h"

#include <cmath>
#include <memory>

#include "Buffer.h"
#include "Fonts.h"
#include "Pictures.h"
#include "Zeichenroutinen.h"

namespace kx::demo {

namespace {

// The degree sign as an open ring about half the cell wide, at the top of the cell: the faces'
// own sign is a dot or two at these sizes.
void degreeRing(kit::Buffer& sheet, int32_t links, int32_t oben, int32_t rechts) {
  const int32_t breite = rechts - links + 1, d = (breite / 2 + 1) / 2 * 2;  // even, as the cells
  const double r = (d - 1) / 2.0, cx = links + (breite - 1) / 2.0, cy = oben + 1 + r;
  for (int32_t y = oben + 1; y < oben + 1 + d; ++y)
    for (int32_t x = links; x <= rechts; ++x)
      if (std::fabs(std::hypot(x - cx, y - cy) - r) < 0.5) sheet.row(y)[x] = 0xFFFFFF;
}

}  // namespace

bool writeDemoFontSheet(const std::filesystem::path& root, std::string& error) {
  kit::Buffer sheet(256, 256, 0x000000);
  // One style code of each cell layout, with the face that fills it.
  struct Layout {
    int32_t stil;
    const char* face;
    int pixelSize;
  } const layouts[] = {{6, "DejaVuSans.ttf", 8}, {12, "DejaVuSans.ttf", 14}, {8, "DejaVuSansMono.ttf", 12}};
  for (const Layout& l : layouts) {
    const std::filesystem::path file = kit::findFontFile(l.face);
    std::unique_ptr<kit::Font> font = file.empty() ? nullptr : kit::Font::openFile(file, l.pixelSize, &error);
    if (!font) {
      error = std::string("font sheet: face ") + l.face + " not found" + (error.empty() ? "" : ": " + error);
      return false;
    }
    for (int c = 1; c < 256; ++c) {
      int32_t links, oben, rechts, unten;
      if (!glyphCell(l.stil, static_cast<unsigned char>(c), links, oben, rechts, unten)) continue;
      sheet.setClip({links, rechts, oben, unten});
      if (c == 0xB0) {
        degreeRing(sheet, links, oben, rechts);
        continue;
      }
      const std::string zeichen(1, static_cast<char>(c));
      kit::drawText(sheet, *font, (links + rechts + 1) / 2, unten, 0xFFFFFF, zeichen, kit::AlignX::Centre,
                    kit::AlignY::Bottom);
    }
  }
  sheet.resetClip();
  const std::filesystem::path path = root / "Daten" / "Allgemeines" / "Fonts" / "Font6_12_9.PCX";
  if (kit::writePcx(path, sheet) != kit::PictureStatus::Ok) {
    error = path.string() + ": not written";
    return false;
  }
  return true;
}

}  // namespace kx::demo
