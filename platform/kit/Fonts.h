#pragma once
// Fonts of the graphics kit: the kit's font names mapped to FreeType faces at fixed pixel sizes.
//
// Names (with or without ".fgf", any case): ff9x11, ff12, arial8, arial10, arial12, arial14,
// arial16, arial18, arial20, digi13, digi20 (simulator); smf14, ocra10, ocra11f, ocra14, ocra16,
// ocra16f, ocra20 (debriefing). A face file is looked for in the installation's fonts folder
// Daten\Allgemeines\Fonts\ first ("<name>.ttf" replaces one kit font, or the table's file name),
// then anywhere under /usr/share/fonts (fonts-dejavu-core, fonts-dseg).
//
// Text is code page 1252. Glyphs missing in a face (the digit faces have few letters) come from
// DejaVu Sans at the same size.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Buffer.h"

namespace kx::kit {

// Horizontal justification: the text starts at x, is centred on x, or ends at x.
enum class AlignX { Left = -1, Centre = 0, Right = 1 };
// Vertical justification: the lower edge of the text cell at y, the cell centred on y, or its
// upper edge at y.
enum class AlignY { Bottom = -1, Centre = 0, Top = 1 };

struct FontFace {
  std::string faceFile;  // file name of the TrueType face, e.g. "DejaVuSans.ttf"
  int pixelSize = 0;     // em size in pixels
};
// The face and size standing in for a kit font name; false for an unknown name.
bool fontFaceFor(std::string_view kitName, FontFace& face);
// Every kit font name of the table (without extension).
const std::vector<std::string>& kitFontNames();

// Where a face file is found: the installation's fonts folder, then /usr/share/fonts. Empty when
// nowhere.
std::filesystem::path findFontFile(std::string_view fileName);

class Font {
 public:
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Opens a kit font by name; nullptr (and `error` set) when the name is unknown or no face file
  // is found.
  static std::unique_ptr<Font> open(std::string_view kitName, std::string* error = nullptr);
  // Opens a face file at a pixel size.
  static std::unique_ptr<Font> openFile(const std::filesystem::path& file, int pixelSize,
                                        std::string* error = nullptr);

  const std::string& name() const { return name_; }
  int pixelSize() const { return pixelSize_; }
  // Pixels above and below the baseline of the text cell; height = ascent + descent.
  int ascent() const { return ascent_; }
  int descent() const { return descent_; }
  int height() const { return ascent_ + descent_; }
  // Width of a code page 1252 text in pixels (sum of the advances).
  int textWidth(std::string_view text) const;

  struct Impl;

 private:
  Font() = default;
  std::unique_ptr<Impl> impl_;
  std::string name_;
  int pixelSize_ = 0, ascent_ = 0, descent_ = 0;
  friend void drawText(Buffer&, const Font&, int, int, Pixel, std::string_view, AlignX, AlignY);
};

// Draws a code page 1252 text (anti-aliased over what is there), clipped to the clip rectangle.
void drawText(Buffer& buffer, const Font& font, int x, int y, Pixel colour, std::string_view text,
              AlignX alignX = AlignX::Left, AlignY alignY = AlignY::Bottom);

// The kit's font table: fonts addressed by handle (>= 0) and one current font.
// Loads a kit font; -1 when it cannot be loaded (`error` says why).
int loadFont(std::string_view kitName, std::string* error = nullptr);
bool selectFont(int handle);
int currentFontHandle();
// The current font; nullptr when none is selected.
const Font* currentFont();
const Font* fontByHandle(int handle);
void freeAllFonts();
// Draws with the current font; does nothing when none is selected.
void drawText(Buffer& buffer, int x, int y, Pixel colour, std::string_view text,
              AlignX alignX = AlignX::Left, AlignY alignY = AlignY::Bottom);

}  // namespace kx::kit
