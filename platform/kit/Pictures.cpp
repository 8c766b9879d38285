/*
 * Reads and writes PCX, BMP and JPEG pictures, converting between byte strings or files and the
 * kit's Buffer of pixels. Each decoder checks its header, refuses sizes beyond kMaxSide and
 * kMaxPixels through sizeStatus, and reports a failure as a Picture that has only its status set.
 * Each encoder first clips the requested area to the source, where an empty area means the whole
 * source, and returns an empty string when it produces nothing. The file wrappers build on these:
 * readWith reads a whole file into memory, loadInto copies a decoded picture to a target's
 * top-left corner, and writeBytes hands encoded bytes to an atomic file write, so no file is
 * touched when encoding fails. libjpeg-turbo does the JPEG work; PCX and BMP are handled by hand
 * with little-endian helpers.
 */
#include "Pictures.h"

#include <turbojpeg.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>

#include "AtomicWrite.h"

namespace kx::kit {
namespace {

// Little-endian: for example, bytes 0x34 0x12 at `at` give 0x1234; the caller must ensure at + 1
// is inside b.
uint32_t u16(std::string_view b, size_t at) {
  return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8;
}
// Two little-endian halves, with the low half first, so bytes 78 56 34 12 give 0x12345678.
uint32_t u32(std::string_view b, size_t at) { return u16(b, at) | u16(b, at + 2) << 16; }

// Appends the low byte first, matching u16 and the byte order of both PCX and BMP.
void put16(std::string& s, uint32_t v) {
  s += char(v & 0xFF);
  s += char((v >> 8) & 0xFF);
}
void put32(std::string& s, uint32_t v) {
  put16(s, v & 0xFFFF);
  put16(s, v >> 16);
}

// An empty area means the whole source; any other area is cut down to the source's bounds, so
// encoders never read outside the buffer.
Rect areaOf(const Buffer& source, Rect area) {
  if (area.empty()) return source.bounds();
  return intersect(area, source.bounds());
}

// Only the status is set; the image stays as a default Picture leaves it.
Picture fail(PictureStatus s) {
  Picture p;
  p.status = s;
  return p;
}

// Widths and heights arrive as int64_t, so the w * h product cannot overflow even with 32-bit BMP
// sizes.
PictureStatus sizeStatus(int64_t w, int64_t h) {
  if (w <= 0 || h <= 0) return PictureStatus::BadHeader;
  if (w > kMaxSide || h > kMaxSide || w * h > kMaxPixels) return PictureStatus::TooLarge;
  return PictureStatus::Ok;
}

template <typename Decoder>
Picture readWith(const std::filesystem::path& path, Decoder decode) {
  std::string bytes;
  // A file that cannot be read is reported as NotFound, whatever the cause.
  if (!kx::files::readFile(path, bytes)) return fail(PictureStatus::NotFound);
  return decode(bytes);
}

// ---- PCX ----

constexpr size_t kPcxHeader = 128;

struct PcxHeader {
  int width = 0, height = 0, planes = 0, bitsPerPixel = 0, bytesPerLine = 0;
};

PictureStatus parsePcxHeader(std::string_view b, PcxHeader& h) {
  // A missing 0x0A marker means the bytes are not PCX at all (BadHeader); a marked file shorter
  // than the 128-byte header is Truncated.
  if (b.empty() || uint8_t(b[0]) != 0x0A) return PictureStatus::BadHeader;
  if (b.size() < kPcxHeader) return PictureStatus::Truncated;
  // Byte 2 is the encoding (0 raw, 1 run-length) and byte 1 the version, which may be at most 5.
  if (uint8_t(b[0]) != 0x0A || uint8_t(b[2]) > 1 || uint8_t(b[1]) > 5) return PictureStatus::BadHeader;
  const int64_t xmin = u16(b, 4), ymin = u16(b, 6), xmax = u16(b, 8), ymax = u16(b, 10);
  if (xmax < xmin || ymax < ymin) return PictureStatus::BadHeader;
  // The bounds are inclusive, so xmin 0 and xmax 639 give a width of 640.
  h.width = int(xmax - xmin + 1);
  h.height = int(ymax - ymin + 1);
  h.bitsPerPixel = uint8_t(b[3]);
  h.planes = uint8_t(b[65]);
  h.bytesPerLine = int(u16(b, 66));
  if (const auto s = sizeStatus(h.width, h.height); s != PictureStatus::Ok) return s;
  // Only 8 bits per plane are read: one plane indexes the 256-colour palette, three planes hold
  // red, green and blue.
  if (h.bitsPerPixel != 8 || (h.planes != 1 && h.planes != 3)) return PictureStatus::Unsupported;
  // Each plane's line must hold at least one byte per pixel; any extra bytes are padding that is
  // skipped.
  if (h.bytesPerLine < h.width) return PictureStatus::BadHeader;
  return PictureStatus::Ok;
}

}  // namespace

// Returns fixed English text for logs and messages; a value outside the enum gives "unknown".
const char* pictureStatusText(PictureStatus status) {
  switch (status) {
    case PictureStatus::Ok: return "ok";
    case PictureStatus::NotFound: return "file not found or not readable";
    case PictureStatus::BadHeader: return "not a valid picture";
    case PictureStatus::Unsupported: return "unsupported picture variant";
    case PictureStatus::TooLarge: return "picture too large";
    case PictureStatus::Truncated: return "picture data truncated";
    case PictureStatus::WriteFailed: return "picture could not be written";
    case PictureStatus::FolderBusy: return "another program kept writing in the folder; picture not written";
  }
  return "unknown";
}

// The width and height are filled only when the header is accepted, so a caller tests status
// first.
PictureSize pcxSize(std::string_view bytes) {
  PcxHeader h;
  PictureSize r;
  r.status = parsePcxHeader(bytes, h);
  if (r.status == PictureStatus::Ok) {
    r.width = h.width;
    r.height = h.height;
  }
  return r;
}

Picture decodePcx(std::string_view b) {
  PcxHeader h;
  if (const auto s = parsePcxHeader(b, h); s != PictureStatus::Ok) return fail(s);
  const bool rle = uint8_t(b[2]) == 1;
  // Each scan line holds every plane in turn, each plane bytesPerLine long, padding included.
  const size_t lineBytes = size_t(h.planes) * h.bytesPerLine;
  const size_t total = lineBytes * h.height;
  size_t pos = kPcxHeader, out = 0;
  // A run of two bytes expands to at most 63: a header asking for more than the file can hold
  // is refused before anything is allocated for it.
  if (total / 63 > b.size() - pos) return fail(PictureStatus::Truncated);
  // Expanded image data, scan line after scan line; runs may cross line ends.
  std::vector<uint8_t> data(total);
  // A byte with its top two bits set is a count (its low 6 bits) for the byte that follows; any
  // other byte stands for itself once.
  if (rle) {
    while (out < total) {
      if (pos >= b.size()) return fail(PictureStatus::Truncated);
      uint8_t c = uint8_t(b[pos++]);
      size_t count = 1;
      if ((c & 0xC0) == 0xC0) {
        count = c & 0x3F;
        if (pos >= b.size()) return fail(PictureStatus::Truncated);
        c = uint8_t(b[pos++]);
      }
      // A run that would go past the image is cut short, so the memset below never writes beyond
      // `data`.
      count = std::min(count, total - out);
      std::memset(data.data() + out, c, count);
      out += count;
    }
  } else {
    // Raw data needs the full size to be present.
    if (b.size() - pos < total) return fail(PictureStatus::Truncated);
    std::memcpy(data.data(), b.data() + pos, total);
    pos += total;
  }
  Picture p;
  p.image = Buffer(h.width, h.height);
  // Plane order in each line is red, then green, then blue; only the first width bytes of each
  // plane are used.
  if (h.planes == 3) {
    for (int y = 0; y < h.height; ++y) {
      const uint8_t* line = data.data() + size_t(y) * lineBytes;
      Pixel* row = p.image.row(y);
      for (int x = 0; x < h.width; ++x)
        row[x] = rgb(line[x], line[h.bytesPerLine + x], line[2 * h.bytesPerLine + x]);
    }
  } else {
    // The 256-colour palette: the marker 12 and 768 bytes at the very end of the file.
    if (b.size() < pos + 769 || uint8_t(b[b.size() - 769]) != 0x0C) return fail(PictureStatus::Truncated);
    // The palette is 256 entries of red, green and blue bytes, so index i begins at pal + 3 * i.
    const uint8_t* pal = reinterpret_cast<const uint8_t*>(b.data() + b.size() - 768);
    for (int y = 0; y < h.height; ++y) {
      const uint8_t* line = data.data() + size_t(y) * lineBytes;
      Pixel* row = p.image.row(y);
      for (int x = 0; x < h.width; ++x) {
        const uint8_t* c = pal + 3 * line[x];
        row[x] = rgb(c[0], c[1], c[2]);
      }
    }
  }
  p.status = PictureStatus::Ok;
  return p;
}

namespace {

// Encodes one plane line: a repeated byte, or a single byte with its top two bits set, becomes a
// count byte 0xC0 | run followed by the value. Runs stop at 63, the largest count 6 bits can hold;
// for example, 100 zeros become C0|63, 0, then C0|37, 0.
void rleLine(std::string& out, const uint8_t* data, int n) {
  int i = 0;
  while (i < n) {
    const uint8_t v = data[i];
    int run = 1;
    while (i + run < n && run < 63 && data[i + run] == v) ++run;
    // A lone byte such as 0xC5 would read back as a count, so it too gets a prefix (0xC1).
    if (run > 1 || (v & 0xC0) == 0xC0) out += char(0xC0 | run);
    out += char(v);
    i += run;
  }
}

// Writes a version 5 header with run-length encoding and 8 bits per plane; xmin and ymin stay
// zero, so xmax and ymax are w - 1 and h - 1. Bytes 12 and 14 give 72 dpi, and byte 68 is set to
// 1.
std::string pcxHeader(int w, int h, int planes, int bytesPerLine) {
  std::string s(kPcxHeader, '\0');
  s[0] = 0x0A;
  s[1] = 5;
  s[2] = 1;
  s[3] = 8;
  auto set16 = [&](size_t at, uint32_t v) {
    s[at] = char(v & 0xFF);
    s[at + 1] = char((v >> 8) & 0xFF);
  };
  set16(8, uint32_t(w - 1));
  set16(10, uint32_t(h - 1));
  set16(12, 72);
  set16(14, 72);
  s[65] = char(planes);
  set16(66, uint32_t(bytesPerLine));
  set16(68, 1);
  return s;
}

}  // namespace

std::string encodePcx(const Buffer& source, Rect area, PcxKind kind) {
  area = areaOf(source, area);
  // The header stores w - 1 and h - 1 in 16 bits, so a side of at most 65536 is the most that
  // fits.
  if (area.empty() || area.width() > 65536 || area.height() > 65536) return {};
  const int w = area.width(), h = area.height();
  // For example, w = 5 gives bpl = 6; the padding byte stays 0 because `line` is zeroed once and
  // only the first w entries are written.
  const int bpl = w + (w & 1);  // even, as the format asks
  std::vector<uint8_t> line(size_t(bpl) * 3, 0);
  if (kind == PcxKind::Rgb24) {
    std::string out = pcxHeader(w, h, 3, bpl);
    for (int y = area.top; y <= area.bottom; ++y) {
      const Pixel* row = source.row(y) + area.left;
      for (int x = 0; x < w; ++x) {
        line[x] = uint8_t(redOf(row[x]));
        line[bpl + x] = uint8_t(greenOf(row[x]));
        line[2 * bpl + x] = uint8_t(blueOf(row[x]));
      }
      // Each plane is run-length encoded on its own, so runs never cross from one colour plane
      // into the next.
      for (int p = 0; p < 3; ++p) rleLine(out, line.data() + p * bpl, bpl);
    }
    return out;
  }
  // Palette: the area's own colours when there are at most 256, else a 6 x 7 x 6 cube.
  std::map<Pixel, uint8_t> exact;
  bool fits = true;
  // Colours are numbered in the order first met; the 257th distinct colour stops the scan, and the
  // outer loop then ends through `fits`.
  for (int y = area.top; y <= area.bottom && fits; ++y) {
    const Pixel* row = source.row(y) + area.left;
    for (int x = 0; x < w; ++x) {
      if (exact.count(row[x])) continue;
      if (exact.size() == 256) {
        fits = false;
        break;
      }
      exact.emplace(row[x], uint8_t(exact.size()));
    }
  }
  std::array<Pixel, 256> palette{};
  if (fits) {
    for (auto& [c, i] : exact) palette[i] = c;
  } else {
    // 6 x 7 x 6 gives 252 entries; r, g and b are spread evenly over 0..255, and the last four
    // entries stay black.
    for (int r = 0; r < 6; ++r)
      for (int g = 0; g < 7; ++g)
        for (int b = 0; b < 6; ++b) palette[r * 42 + g * 6 + b] = rgb(r * 51, g * 255 / 6, b * 51);
  }
  auto index = [&](Pixel p) -> uint8_t {
    if (fits) return exact[p];
    // Rounds each channel to its nearest step: red 200 gives (1000 + 127) / 255 = 4, which is
    // palette red 204; green 128 gives (768 + 127) / 255 = 3, which is 127.
    const int r = (redOf(p) * 5 + 127) / 255, g = (greenOf(p) * 6 + 127) / 255, b = (blueOf(p) * 5 + 127) / 255;
    return uint8_t(r * 42 + g * 6 + b);
  };
  std::string out = pcxHeader(w, h, 1, bpl);
  for (int y = area.top; y <= area.bottom; ++y) {
    const Pixel* row = source.row(y) + area.left;
    for (int x = 0; x < w; ++x) line[x] = index(row[x]);
    rleLine(out, line.data(), bpl);
  }
  // The 0x0C marker and the 768-byte palette come after the image data, which is where decodePcx
  // looks for them.
  out += char(0x0C);
  for (Pixel c : palette) {
    out += char(redOf(c));
    out += char(greenOf(c));
    out += char(blueOf(c));
  }
  return out;
}

// ---- BMP ----

Picture decodeBmp(std::string_view b) {
  // Both the BM signature and the 26 bytes holding the offsets and the smaller core header must be
  // present.
  if (b.size() < 2 || b[0] != 'B' || b[1] != 'M') return fail(PictureStatus::BadHeader);
  if (b.size() < 26) return fail(PictureStatus::Truncated);
  const uint32_t dataOffset = u32(b, 10);
  const uint32_t infoSize = u32(b, 14);
  int64_t w = 0, h = 0;
  int bpp = 0;
  uint32_t compression = 0, colours = 0;
  // Palette entries start right after the info header, which itself follows the 14-byte file
  // header.
  size_t paletteAt = 14 + size_t(infoSize);
  int paletteEntry = 4;
  // The 12-byte core header stores 16-bit sizes with no compression or colour count, and its
  // palette entries are three bytes (blue, green, red) instead of four.
  if (infoSize == 12) {  // OS/2 core header
    w = u16(b, 18);
    h = int16_t(u16(b, 20));
    bpp = int(u16(b, 24));
    paletteEntry = 3;
  } else if (infoSize >= 40) {
    if (b.size() < 54) return fail(PictureStatus::Truncated);
    w = int32_t(u32(b, 18));
    h = int32_t(u32(b, 22));
    if (u16(b, 26) != 1) return fail(PictureStatus::BadHeader);
    bpp = int(u16(b, 28));
    compression = u32(b, 30);
    colours = u32(b, 46);
  } else {
    return fail(PictureStatus::BadHeader);
  }
  // A negative height means rows are stored top to bottom; the usual positive height stores the
  // bottom row first.
  const bool topDown = h < 0;
  if (topDown) h = -h;
  if (const auto s = sizeStatus(w, h); s != PictureStatus::Ok) return fail(s);
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return fail(PictureStatus::Unsupported);
  // Bit fields are accepted for 32 bits only in the usual 8-8-8 layout.
  if (compression == 3 && bpp == 32 && infoSize >= 52 && b.size() >= 66 && u32(b, 54) == 0xFF0000 &&
      u32(b, 58) == 0xFF00 && u32(b, 62) == 0xFF) {
    if (infoSize == 40) paletteAt += 12;
  } else if (compression != 0) {
    return fail(PictureStatus::Unsupported);
  }
  std::array<Pixel, 256> palette{};
  if (bpp <= 8) {
    const uint32_t maxColours = 1u << bpp;
    // A colour count of 0, or one above what the bit depth allows, is taken as the full 2^bpp
    // entries.
    if (colours == 0 || colours > maxColours) colours = maxColours;
    if (paletteAt + size_t(colours) * paletteEntry > b.size()) return fail(PictureStatus::Truncated);
    for (uint32_t i = 0; i < colours; ++i) {
      const size_t at = paletteAt + size_t(i) * paletteEntry;
      // Entries are stored blue, green, red, so they are reversed into rgb.
      palette[i] = rgb(uint8_t(b[at + 2]), uint8_t(b[at + 1]), uint8_t(b[at]));
    }
  }
  // Rows are padded to 4 bytes: with w = 5 at 24 bits, (120 + 31) / 32 * 4 gives 16 bytes per row,
  // of which rowBytes is 15.
  const size_t stride = ((size_t(w) * bpp + 31) / 32) * 4;
  // The last row may lack its padding in files written carelessly; anything shorter is truncated.
  const size_t rowBytes = (size_t(w) * bpp + 7) / 8;
  // Every row but the last needs its full stride; the last needs only its pixel bytes.
  if (dataOffset > b.size() || b.size() - dataOffset < stride * (size_t(h) - 1) + rowBytes)
    return fail(PictureStatus::Truncated);
  Picture p;
  p.image = Buffer(int(w), int(h));
  for (int64_t r = 0; r < h; ++r) {
    const uint8_t* src = reinterpret_cast<const uint8_t*>(b.data() + dataOffset + size_t(r) * stride);
    Pixel* row = p.image.row(int(topDown ? r : h - 1 - r));
    for (int64_t x = 0; x < w; ++x) {
      switch (bpp) {
        case 32: row[x] = rgb(src[4 * x + 2], src[4 * x + 1], src[4 * x]); break;
        case 24: row[x] = rgb(src[3 * x + 2], src[3 * x + 1], src[3 * x]); break;
        case 8: row[x] = palette[src[x]]; break;
        // Two pixels per byte, the left one in the high nibble.
        case 4: row[x] = palette[(src[x / 2] >> ((x & 1) ? 0 : 4)) & 0x0F]; break;
        // One bit per pixel, the leftmost pixel in the most significant bit.
        default: row[x] = palette[(src[x / 8] >> (7 - (x & 7))) & 1]; break;
      }
    }
  }
  p.status = PictureStatus::Ok;
  return p;
}

// Always writes an uncompressed 24-bit bottom-up BMP with a 40-byte info header, so the pixel data
// starts at byte 54.
std::string encodeBmp(const Buffer& source, Rect area) {
  area = areaOf(source, area);
  if (area.empty()) return {};
  const int w = area.width(), h = area.height();
  const size_t stride = ((size_t(w) * 3 + 3) / 4) * 4;
  const size_t size = 54 + stride * h;
  // The size field in the file header is 32 bits, so larger files cannot be described.
  if (size > 0xFFFFFFFFull) return {};
  std::string s;
  s.reserve(size);
  s += "BM";
  put32(s, uint32_t(size));
  put32(s, 0);
  put32(s, 54);
  put32(s, 40);
  put32(s, uint32_t(w));
  // A positive height marks bottom-up rows, which is why the loop below starts at area.bottom.
  put32(s, uint32_t(h));
  put16(s, 1);
  put16(s, 24);
  put32(s, 0);
  put32(s, uint32_t(stride * h));
  // The resolution is given in pixels per metre: 2835 is about 72 per inch.
  put32(s, 2835);  // 72 dpi
  put32(s, 2835);
  put32(s, 0);
  put32(s, 0);
  for (int y = area.bottom; y >= area.top; --y) {
    const Pixel* row = source.row(y) + area.left;
    for (int x = 0; x < w; ++x) {
      s += char(blueOf(row[x]));
      s += char(greenOf(row[x]));
      s += char(redOf(row[x]));
    }
    // Pads each row with zeros up to the 4-byte stride.
    s.append(stride - size_t(w) * 3, '\0');
  }
  return s;
}

// ---- JPEG ----

namespace {

// Owns a libjpeg-turbo handle and destroys it on every return path; a null handle, which means
// creation failed, is left alone.
struct TjHandle {
  tjhandle h;
  explicit TjHandle(tjhandle handle) : h(handle) {}
  ~TjHandle() {
    if (h) tjDestroy(h);
  }
  TjHandle(const TjHandle&) = delete;
  TjHandle& operator=(const TjHandle&) = delete;
};

}  // namespace

PictureSize jpegSize(std::string_view bytes) {
  PictureSize r;
  TjHandle tj(tjInitDecompress());
  int w = 0, h = 0, sub = 0, space = 0;
  if (!tj.h || bytes.size() < 4 ||
      tjDecompressHeader3(tj.h, reinterpret_cast<const unsigned char*>(bytes.data()),
                          static_cast<unsigned long>(bytes.size()), &w, &h, &sub, &space) != 0) {
    // Input shorter than 4 bytes counts as truncated; any other failure to read a header counts as
    // not a picture.
    r.status = bytes.size() < 4 ? PictureStatus::Truncated : PictureStatus::BadHeader;
    return r;
  }
  r.status = sizeStatus(w, h);
  if (r.status == PictureStatus::Ok) {
    r.width = w;
    r.height = h;
  }
  return r;
}

Picture decodeJpeg(std::string_view bytes) {
  // Reading the header first applies the same size limits before the image buffer is allocated.
  const PictureSize size = jpegSize(bytes);
  if (size.status != PictureStatus::Ok) return fail(size.status);
  TjHandle tj(tjInitDecompress());
  if (!tj.h) return fail(PictureStatus::BadHeader);
  Picture p;
  p.image = Buffer(size.width, size.height);
  // BGRX bytes are 0xXXRRGGBB as little-endian 32-bit pixels.
  const int rc = tjDecompress2(tj.h, reinterpret_cast<const unsigned char*>(bytes.data()),
                               static_cast<unsigned long>(bytes.size()),
                               reinterpret_cast<unsigned char*>(p.image.pixels()), size.width,
                               size.width * 4, size.height, TJPF_BGRX, TJFLAG_STOPONWARNING);
  // TJFLAG_STOPONWARNING makes warnings, such as those from damaged or short data, fail too; every
  // failure here is reported as Truncated.
  if (rc != 0) return fail(PictureStatus::Truncated);
  Pixel* px = p.image.pixels();
  // Clears the padding byte that BGRX fills, so each pixel holds only its colour in the low 24
  // bits.
  for (size_t i = 0, n = size_t(size.width) * size.height; i < n; ++i) px[i] &= 0x00FFFFFFu;
  p.status = PictureStatus::Ok;
  return p;
}

std::string encodeJpeg(const Buffer& source, int quality, Rect area) {
  area = areaOf(source, area);
  if (area.empty()) return {};
  TjHandle tj(tjInitCompress());
  if (!tj.h) return {};
  unsigned char* out = nullptr;
  unsigned long outSize = 0;
  // The rows are read straight from the source, with the pitch set to a full source row of 4-byte
  // pixels so that only the area's columns are taken.
  const unsigned char* start = reinterpret_cast<const unsigned char*>(source.row(area.top) + area.left);
  const int rc = tjCompress2(tj.h, start, area.width(), source.width() * 4, area.height(), TJPF_BGRX, &out,
                             &outSize, TJSAMP_420, std::clamp(quality, 1, 100), 0);
  std::string s;
  if (rc == 0 && out) s.assign(reinterpret_cast<const char*>(out), outSize);
  // The output buffer is allocated by libjpeg-turbo, so it is freed with tjFree once it has been
  // copied.
  if (out) tjFree(out);
  return s;
}

// ---- files ----

Picture readPcx(const std::filesystem::path& path) { return readWith(path, decodePcx); }
// Same path as readPcx: a missing file gives NotFound, otherwise the decoder's result.
Picture readBmp(const std::filesystem::path& path) { return readWith(path, decodeBmp); }
Picture readJpeg(const std::filesystem::path& path) { return readWith(path, decodeJpeg); }

PictureSize readPcxSize(const std::filesystem::path& path) {
  std::string bytes;
  // An unreadable file returns a default PictureSize, with no NotFound status set.
  if (!kx::files::readFile(path, bytes)) return {};
  return pcxSize(bytes);
}

PictureSize readJpegSize(const std::filesystem::path& path) {
  std::string bytes;
  if (!kx::files::readFile(path, bytes)) return {};
  return jpegSize(bytes);
}

// Copies row by row into the part of the target's clip rectangle that the picture covers. For
// example, a picture placed at left = -3 over a clip starting at 0 starts copying at its column 3.
void drawPicture(Buffer& target, const Buffer& picture, int left, int top) {
  if (picture.empty()) return;
  const Rect dst = intersect({left, left + picture.width() - 1, top, top + picture.height() - 1}, target.clip());
  for (int y = dst.top; y <= dst.bottom; ++y)
    std::memcpy(target.row(y) + dst.left, picture.row(y - top) + (dst.left - left), dst.width() * sizeof(Pixel));
}

namespace {

// On failure the width and height come back as 0 and the target is left untouched; on success the
// picture is drawn at 0,0, clipped to the target.
PictureStatus loadInto(Buffer& target, const Picture& p, int* width, int* height) {
  if (width) *width = p.ok() ? p.image.width() : 0;
  if (height) *height = p.ok() ? p.image.height() : 0;
  if (p.ok()) drawPicture(target, p.image, 0, 0);
  return p.status;
}

PictureStatus writeBytes(const std::filesystem::path& path, const std::string& bytes) {
  // Empty bytes mean the encoder produced nothing (an empty area, a size it cannot store, or a
  // failed compression), so no file is written.
  if (bytes.empty()) return PictureStatus::WriteFailed;
  kx::files::WriteFault fault = kx::files::WriteFault::None;
  if (kx::files::writeFileAtomic(path, bytes, nullptr, &fault)) return PictureStatus::Ok;
  // A Busy fault from the atomic write is reported as FolderBusy; every other failure is reported
  // as WriteFailed.
  return fault == kx::files::WriteFault::Busy ? PictureStatus::FolderBusy : PictureStatus::WriteFailed;
}

}  // namespace

PictureStatus loadPcx(Buffer& target, const std::filesystem::path& path, int* width, int* height) {
  return loadInto(target, readPcx(path), width, height);
}
PictureStatus loadBmp(Buffer& target, const std::filesystem::path& path, int* width, int* height) {
  return loadInto(target, readBmp(path), width, height);
}
PictureStatus loadJpeg(Buffer& target, const std::filesystem::path& path, int* width, int* height) {
  return loadInto(target, readJpeg(path), width, height);
}

PictureStatus writePcx(const std::filesystem::path& path, const Buffer& source, Rect area, PcxKind kind) {
  return writeBytes(path, encodePcx(source, area, kind));
}
PictureStatus writeBmp(const std::filesystem::path& path, const Buffer& source, Rect area) {
  return writeBytes(path, encodeBmp(source, area));
}
PictureStatus writeJpeg(const std::filesystem::path& path, const Buffer& source, int quality, Rect area) {
  return writeBytes(path, encodeJpeg(source, quality, area));
}

}  // namespace kx::kit
