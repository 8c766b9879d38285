// The language texts: the language and units the settings file names (any value), then a text of
// any bytes through the conversion every text takes, cut at its variable's capacity.
#include <cstring>
#include <string>

#include "Codepage.h"
#include "FuzzSupport.h"
#include "Strings.h"
#include "Variablen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 6) return 0;
  int32_t sprache = 0;
  std::memcpy(&sprache, data, sizeof sprache);
  Sprache = sprache;
  Einheitenflag = data[4];
  SetzeSprachtexte();

  const auto zeilen = Meldungstexte();
  const Sprachtext& zeile = zeilen[data[5] % zeilen.size()];
  const std::string_view text = kx::fuzz::asText(data + 6, size - 6);
  zeile.assign(text);
  volatile size_t laenge = kx::files::cp1252ToUtf8(kx::files::utf8ToCp1252(text)).size();
  (void)laenge;
  return 0;
}
