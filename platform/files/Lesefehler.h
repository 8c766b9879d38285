#pragma once
// What a reader found wrong in a data file, kept as data: the program that reports it puts it
// into its user's words, and text() gives the English line for logs and tools.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace kx::files {

enum class Fehlerart {
  Keiner,
  NichtLesbar,     // the file cannot be opened or read; `grund` holds the system's reason
  Dateiende,       // the file ends before line `zeile`
  KeineZahl,       // `wert` is not a number
  KeineGanzeZahl,  // `wert` is not a whole number
  ZuWenigeWerte,   // the line holds `b` of the `a` values it needs
  Bereich,         // `wert` lies outside `von`..`bis`; `groesse` names the quantity
  KeinName,        // `wert` is not a plain file name
  Fehlerhaft,      // the line does not hold what belongs there
};

struct Lesefehler {
  Fehlerart art = Fehlerart::Keiner;
  std::string datei;  // the path as the system gives it (bytes, "/" separators)
  int zeile = 0;      // 1-based; 0 for the file as a whole
  std::string wert;   // as the file holds it (code page 1252)
  int64_t a = 0, b = 0;
  // Bereich: the quantity (a number the data formats' quantity table names; 0 for none) and the
  // values allowed, `von` to `bis` (the one value `von` when both are equal).
  int32_t groesse = 0;
  double von = 0, bis = 0;
  std::string grund;   // the system's reason, in its own words; may be empty
  std::string detail;  // the reader's own English words for text(), where it has them

  explicit operator bool() const { return art != Fehlerart::Keiner; }
  // "file:line: what" in English, UTF-8: the file as the system gives it, the value converted.
  std::string text() const;
};

// A number as the messages show it: "2147483648", "-1", "0.001" (at most 10 significant digits).
std::string zahlText(double wert);

Lesefehler nichtLesbar(const std::filesystem::path& datei, std::string detail = {});
// The system's reason why `datei` cannot be read ("No such file or directory", ...); empty when
// it can be opened.
std::string systemGrund(const std::filesystem::path& datei);

// Runs `lesen` (a reader reporting a Lesefehler) for a caller that wants the English text.
template <typename Lesen>
bool alsText(std::string& text, Lesen&& lesen) {
  Lesefehler f;
  const bool ok = lesen(f);
  if (!ok) text = f.text();
  return ok;
}

}  // namespace kx::files
