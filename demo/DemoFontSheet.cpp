#include "DemoFontSheet.h"

#include <memory>

#include "Buffer.h"
#include "Fonts.h"
#include "Pictures.h"
#include "Zeichenroutinen.h"

namespace kx::demo {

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
