#pragma once
// Windows code page 1252, the encoding of every text file of the system.
// Text stays in code page 1252 inside the programs; it is converted only where it is shown.
#include <string>
#include <string_view>

namespace kx::files {

std::string cp1252ToUtf8(std::string_view text);
// The Unicode code point of one code page 1252 byte (unassigned bytes keep their value).
char32_t cp1252ToUnicode(unsigned char byte);
// Characters with no code page 1252 form become "?".
std::string utf8ToCp1252(std::string_view text);

}  // namespace kx::files
