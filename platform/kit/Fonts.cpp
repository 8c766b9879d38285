/*
 * Maps the kit's font names to TrueType faces, opens them with FreeType at a fixed pixel size and
 * draws text with them into buffers. Font::open turns a kit name into a face file and size through
 * the table, and looks for the file first in the fonts folder, then under /usr/share/fonts.
 * openFile loads that face and, where it can, a sans fallback face. Glyphs are rendered per byte
 * on first use, read as cp1252 and cached in the font's Impl, so textWidth and drawText share one
 * cache. A process-wide table hands out font handles and keeps a current font, which the drawText
 * overload without a font argument uses.
 */
#include "Fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <optional>
#include <system_error>
#include <vector>

#include "Codepage.h"
#include "Paths.h"

namespace kx::kit {
namespace fs = std::filesystem;

namespace {

constexpr const char* kSans = "DejaVuSans.ttf";
constexpr const char* kSansBold = "DejaVuSans-Bold.ttf";
constexpr const char* kMono = "DejaVuSansMono.ttf";
constexpr const char* kMonoBold = "DejaVuSansMono-Bold.ttf";
constexpr const char* kSerif = "DejaVuSerif.ttf";
constexpr const char* kDigits = "DSEG14Classic-Regular.ttf";

// One kit font: its lower-case name without ".fgf", the face file and the pixel size.
struct Entry {
  const char* name;
  const char* face;
  int size;
};

// The kit's fonts and their stand-ins. ff*: fixed-pitch system fonts; ocra*: the OCR-A look, a
// monospaced face ("f" = bold); digi*: segment displays; smf14: the form font of the debriefing.
constexpr Entry kFonts[] = {
    {"ff9x11", kMono, 11},   {"ff12", kMono, 12},       {"arial8", kSans, 8},      {"arial10", kSans, 10},
    {"arial12", kSans, 12},  {"arial14", kSans, 14},    {"arial16", kSans, 16},    {"arial18", kSans, 18},
    {"arial20", kSans, 20},  {"digi13", kDigits, 13},   {"digi20", kDigits, 20},   {"smf14", kSerif, 14},
    {"ocra10", kMono, 10},   {"ocra11f", kMonoBold, 11}, {"ocra14", kMono, 14},    {"ocra16", kMono, 16},
    {"ocra16f", kMonoBold, 16}, {"ocra20", kMono, 20},
};

// Casts to unsigned char before tolower, because passing a negative char is undefined.
std::string lower(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = char(std::tolower(static_cast<unsigned char>(c)));
  return r;
}

// "ARIAL12.FGF" becomes "arial12"; a name that is only ".fgf" (size 4) keeps its extension.
std::string baseName(std::string_view kitName) {
  std::string n = lower(kitName);
  if (n.size() > 4 && n.ends_with(".fgf")) n.resize(n.size() - 4);
  return n;
}

// One library for the process, started on first use; a failed start stays null, and openFile
// reports it.
FT_Library library() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) l = nullptr;
    return l;
  }();
  return lib;
}

// Every file below /usr/share/fonts by lower-case name (scanned once).
const std::map<std::string, fs::path>& systemFonts() {
  // An error stops the scan and keeps what was collected so far; emplace keeps the first path when
  // two files share a lower-case name.
  static const std::map<std::string, fs::path> files = [] {
    std::map<std::string, fs::path> m;
    std::error_code ec;
    for (fs::recursive_directory_iterator it("/usr/share/fonts", fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
      if (it->is_regular_file(ec)) m.emplace(lower(it->path().filename().string()), it->path());
    }
    return m;
  }();
  return files;
}

// Empty path unless a regular file exists at the resolved path.
fs::path inFontsFolder(std::string_view fileName) {
  const fs::path p = kx::files::resolve(std::string("..\\Daten\\Allgemeines\\Fonts\\") + std::string(fileName));
  std::error_code ec;
  return fs::is_regular_file(p, ec) ? p : fs::path();
}

}  // namespace

// Exact match on the normalised name; `face` is left untouched on false.
bool fontFaceFor(std::string_view kitName, FontFace& face) {
  const std::string n = baseName(kitName);
  for (const Entry& e : kFonts) {
    if (n == e.name) {
      face = {e.face, e.size};
      return true;
    }
  }
  return false;
}

const std::vector<std::string>& kitFontNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    for (const Entry& e : kFonts) v.push_back(e.name);
    return v;
  }();
  return names;
}

// The fonts folder wins and is searched with the name as given; the system map is searched
// lower-cased.
fs::path findFontFile(std::string_view fileName) {
  if (fs::path p = inFontsFolder(fileName); !p.empty()) return p;
  const auto& sys = systemFonts();
  auto it = sys.find(lower(fileName));
  return it == sys.end() ? fs::path() : it->second;
}

// Offsets place the bitmap against the pen and the baseline (`top` counts upwards); coverage rows
// are packed with stride `width`.
struct Glyph {
  int left = 0, top = 0, width = 0, rows = 0, advance = 0;
  std::vector<uint8_t> coverage;
};

struct Font::Impl {
  FT_Face face = nullptr;
  FT_Face fallback = nullptr;
  std::array<std::optional<Glyph>, 256> glyphs;

  ~Impl() {
    if (face) FT_Done_Face(face);
    if (fallback) FT_Done_Face(fallback);
  }

  // The slot is filled before loading, so a missing or failed glyph is cached as empty (no bitmap,
  // advance 0) and is never retried. The fallback face is used only when the primary face has no
  // index for the code point.
  const Glyph& glyph(unsigned char byte) {
    auto& slot = glyphs[byte];
    if (slot) return *slot;
    slot.emplace();
    const char32_t cp = kx::files::cp1252ToUnicode(byte);
    FT_Face f = face;
    FT_UInt index = FT_Get_Char_Index(f, cp);
    if (index == 0 && fallback) {
      const FT_UInt other = FT_Get_Char_Index(fallback, cp);
      if (other != 0) {
        f = fallback;
        index = other;
      }
    }
    // Bytes below 0x20 always give the empty glyph.
    if (cp < 0x20 || FT_Load_Glyph(f, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) return *slot;
    const FT_GlyphSlot g = f->glyph;
    Glyph& out = *slot;
    // The advance is 26.6 fixed point; adding 32 before the shift rounds: 608 (9.5 px) gives 10.
    out.advance = static_cast<int>((g->advance.x + 32) >> 6);
    out.left = g->bitmap_left;
    out.top = g->bitmap_top;
    // Other pixel modes keep width and rows at 0: nothing is drawn, but the pen still advances.
    if (g->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
      out.width = static_cast<int>(g->bitmap.width);
      out.rows = static_cast<int>(g->bitmap.rows);
      out.coverage.resize(size_t(out.width) * out.rows);
      // Copied row by row because the bitmap pitch may be wider than the glyph.
      for (int r = 0; r < out.rows; ++r)
        std::copy_n(g->bitmap.buffer + r * g->bitmap.pitch, out.width, out.coverage.begin() + size_t(r) * out.width);
    }
    return out;
  }
};

Font::~Font() = default;

// On failure it returns null and fills *error when one is given; the half-built font is destroyed,
// and ~Impl closes whichever faces are open.
std::unique_ptr<Font> Font::openFile(const fs::path& file, int pixelSize, std::string* error) {
  auto setError = [&](const std::string& e) {
    if (error) *error = e;
    return nullptr;
  };
  if (!library()) return setError("FreeType cannot be started");
  if (pixelSize <= 0 || pixelSize > 512) return setError("bad font size");
  std::unique_ptr<Font> font(new Font());
  font->impl_ = std::make_unique<Impl>();
  if (FT_New_Face(library(), file.c_str(), 0, &font->impl_->face) != 0) {
    // Reset so that ~Impl does not free a face that was never opened.
    font->impl_->face = nullptr;
    return setError(file.string() + ": not a font file");
  }
  if (FT_Set_Pixel_Sizes(font->impl_->face, 0, FT_UInt(pixelSize)) != 0)
    return setError(file.string() + ": size not available");
  // There is no fallback when the file is the sans face itself or when the sans face cannot be
  // opened.
  if (lower(file.filename().string()) != lower(kSans)) {
    const fs::path fb = findFontFile(kSans);
    if (!fb.empty() && FT_New_Face(library(), fb.c_str(), 0, &font->impl_->fallback) == 0) {
      FT_Set_Pixel_Sizes(font->impl_->fallback, 0, FT_UInt(pixelSize));
    } else {
      font->impl_->fallback = nullptr;
    }
  }
  const FT_Size_Metrics& m = font->impl_->face->size->metrics;
  font->pixelSize_ = pixelSize;
  // Rounded up to whole pixels: an ascender of 700 (10.9375 px) gives 11.
  font->ascent_ = static_cast<int>((m.ascender + 63) >> 6);
  font->descent_ = static_cast<int>((-m.descender + 63) >> 6);
  font->name_ = file.filename().string();
  return font;
}

std::unique_ptr<Font> Font::open(std::string_view kitName, std::string* error) {
  FontFace face;
  if (!fontFaceFor(kitName, face)) {
    if (error) *error = "unknown font " + std::string(kitName);
    return nullptr;
  }
  const std::string base = baseName(kitName);
  // A file named after the kit font, such as "ocra14.ttf", overrides the table's face.
  fs::path file = inFontsFolder(base + ".ttf");
  if (file.empty()) file = findFontFile(face.faceFile);
  if (file.empty()) {
    if (error) *error = "font " + base + ": face " + face.faceFile + " not found";
    return nullptr;
  }
  auto font = openFile(file, face.pixelSize, error);
  if (font) font->name_ = base;
  return font;
}

int Font::textWidth(std::string_view text) const {
  int w = 0;
  for (unsigned char c : text) w += impl_->glyph(c).advance;
  return w;
}

void drawText(Buffer& buffer, const Font& font, int x, int y, Pixel colour, std::string_view text,
              AlignX alignX, AlignY alignY) {
  const Rect& clip = buffer.clip();
  if (clip.empty() || text.empty()) return;
  const int width = font.textWidth(text);
  int penX = x;
  // Right alignment puts the last column of the advance on x.
  if (alignX == AlignX::Centre) penX = x - width / 2;
  else if (alignX == AlignX::Right) penX = x - width + 1;
  // Pixel rows of the cell: baseline - ascent .. baseline + descent - 1.
  int baseline = y - font.descent() + 1;
  // Top puts the first cell row on y; the default puts the last cell row on y: y 100 with descent
  // 3 gives baseline 98 and rows down to 100.
  if (alignY == AlignY::Top) baseline = y + font.ascent();
  else if (alignY == AlignY::Centre) baseline = y + font.ascent() - font.height() / 2;
  const int cr = redOf(colour), cg = greenOf(colour), cb = blueOf(colour);
  for (unsigned char c : text) {
    const Glyph& g = font.impl_->glyph(c);
    const int gx = penX + g.left, gy = baseline - g.top;
    // Only the part of the glyph inside the clip is visited; an empty glyph gives an empty
    // rectangle.
    const Rect area = intersect({gx, gx + g.width - 1, gy, gy + g.rows - 1}, clip);
    for (int py = area.top; py <= area.bottom; ++py) {
      const uint8_t* cov = g.coverage.data() + size_t(py - gy) * g.width;
      Pixel* row = buffer.row(py);
      for (int px = area.left; px <= area.right; ++px) {
        const int a = cov[px - gx];
        if (a == 0) continue;
        if (a == 255) {
          row[px] = colour;
          continue;
        }
        const Pixel d = row[px];
        // Rounded blend by coverage: a 128 with s 255 and t 0 gives (32640 + 127) / 255 = 128.
        auto mix = [a](int s, int t) { return (s * a + t * (255 - a) + 127) / 255; };
        row[px] = rgb(mix(cr, redOf(d)), mix(cg, greenOf(d)), mix(cb, blueOf(d)));
      }
    }
    penX += g.advance;
  }
}

namespace {

// Handles come from `next` and are not reused until freeAllFonts; a `current` of -1 means that no
// font is selected.
struct FontTable {
  std::map<int, std::unique_ptr<Font>> fonts;
  int next = 0;
  int current = -1;
};

FontTable& fontTable() {
  static FontTable t;
  return t;
}

}  // namespace

// A failed load uses up no handle.
int loadFont(std::string_view kitName, std::string* error) {
  auto font = Font::open(kitName, error);
  if (!font) return -1;
  FontTable& t = fontTable();
  const int handle = t.next++;
  t.fonts[handle] = std::move(font);
  return handle;
}

// An unknown handle leaves the current font as it is.
bool selectFont(int handle) {
  if (!fontByHandle(handle)) return false;
  fontTable().current = handle;
  return true;
}

int currentFontHandle() { return fontTable().current; }

const Font* currentFont() { return fontByHandle(fontTable().current); }

const Font* fontByHandle(int handle) {
  auto& f = fontTable().fonts;
  auto it = f.find(handle);
  return it == f.end() ? nullptr : it->second.get();
}

// Every Font pointer handed out becomes invalid, and handles start again at 0.
void freeAllFonts() {
  FontTable& t = fontTable();
  t.fonts.clear();
  t.current = -1;
  t.next = 0;
}

// Draws nothing when no font is selected.
void drawText(Buffer& buffer, int x, int y, Pixel colour, std::string_view text, AlignX alignX, AlignY alignY) {
  if (const Font* f = currentFont()) drawText(buffer, *f, x, y, colour, text, alignX, alignY);
}

}  // namespace kx::kit
