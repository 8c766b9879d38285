/*
 * Converts text between Windows code page 1252 and UTF-8. The table kHigh supplies the code points
 * of 0x80..0x9F, and every other byte's code point is its own value. cp1252ToUtf8 writes each
 * byte's code point through appendUtf8. utf8ToCp1252 decodes one sequence at a time and maps it
 * back through toCp1252, which gives "?" for anything it cannot place.
 */
#include "Codepage.h"

#include <cstdint>

namespace kx::files {
namespace {

// 0x80..0x9F of code page 1252; 0 marks the five unassigned bytes.
constexpr char32_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Picks 1 to 4 bytes by the code point's range: 0xE9 gives 0xC0|(0xE9>>6) = 0xC3, then
// 0x80|(0xE9&0x3F) = 0xA9.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

char toCp1252(char32_t cp) {
  // ASCII and 0xA0..0xFF are the same number in both encodings; only 0x80..0x9F needs the table.
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
  for (int i = 0; i < 32; ++i) {
    // Zero slots are skipped, so nothing maps onto an unassigned byte here.
    if (kHigh[i] != 0 && kHigh[i] == cp) return static_cast<char>(0x80 + i);
  }
  return '?';
}

}  // namespace

// A zero table slot falls through, and that byte keeps its own value.
char32_t cp1252ToUnicode(unsigned char byte) {
  if (byte >= 0x80 && byte < 0xA0 && kHigh[byte - 0x80] != 0) return kHigh[byte - 0x80];
  return byte;
}

std::string cp1252ToUtf8(std::string_view text) {
  std::string out;
  // Extra room for bytes that grow to two or three in UTF-8.
  out.reserve(text.size() + text.size() / 8);
  for (unsigned char c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0xA0) {
      // Unassigned bytes map to the C1 control of the same value, as Windows does.
      appendUtf8(out, kHigh[c - 0x80] ? kHigh[c - 0x80] : char32_t(c));
    } else {
      appendUtf8(out, c);
    }
  }
  return out;
}

std::string utf8ToCp1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3 and
    // 11110xxx is 4. A stray continuation byte or 0xF8..0xFF gives 0.
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // A bad lead byte or a sequence cut off at the end costs one "?". Only one byte is skipped, so
    // the bytes after it are read again as leads.
    if (len == 0 || i + len > text.size()) {
      out += '?';
      ++i;
      continue;
    }
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    bool valid = true;
    for (int k = 1; k < len; ++k) {
      const auto cc = static_cast<unsigned char>(text[i + k]);
      // Each following byte must be 10xxxxxx. On failure the lead alone becomes "?", and the byte
      // that broke the sequence is examined on the next pass.
      if ((cc & 0xC0) != 0x80) valid = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!valid) {
      out += '?';
      ++i;
      continue;
    }
    // Code points 0x80..0x9F go back to the same byte, which undoes cp1252ToUtf8's C1 mapping of
    // unassigned bytes. C3 A9 decodes to 0xE9 and becomes byte 0xE9.
    if (cp >= 0x80 && cp < 0xA0) {
      out += static_cast<char>(cp);  // C1 control: the unassigned byte it came from
    } else {
      out += toCp1252(cp);
    }
    i += len;
  }
  return out;
}

}  // namespace kx::files
