#include "Flugwerte.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "SetupFile.h"
#include "TextReader.h"

namespace kx::settings {

std::string WertText(double wert) { return files::zahlText(wert); }

kx::files::Lesefehler Ausserhalb(const Flugwertbereich& b, double wert) {
  return groessen::Bereichsfehler({b.groesse, b.min, b.max}, WertText(wert), b.zeile);
}

std::string AusserhalbText(const Flugwertbereich& b, double wert) { return Ausserhalb(b, wert).detail; }

std::optional<Flugwertfehler> PruefeFlugwerte(std::string_view bytes) {
  files::TextReader r{std::string(bytes)};
  for (int i = 1; i < kThermikBereich.zeile; ++i) r.skipLine();
  // The simulator reads the thermal strength and the start time as integers, the rest as Singles.
  const auto single = [&r] { return static_cast<double>(static_cast<float>(r.readRealLine())); };
  // Clamped to the 32-bit range, so a huge integer is reported as 2147483647, which lies outside
  // 0..20.
  const double thermik = static_cast<double>(std::clamp<int64_t>(r.readIntLine(), INT32_MIN, INT32_MAX));
  const double wind = single();
  const double richtung = single();
  const double boeen = single();
  const double startzeit = static_cast<double>(r.readIntLine());
  const double ballast = single();
  for (int i = kBallastBereich.zeile + 1; i < kSzenarioBereich.zeile; ++i) r.skipLine();
  const double szenario = static_cast<double>(r.readIntLine());
  const double werte[] = {thermik, wind, richtung, boeen, startzeit, ballast, szenario};
  const Flugwertbereich* bereiche[] = {&kThermikBereich,   &kWindBereich,    &kWindrichtungBereich, &kBoeenBereich,
                                       &kStartzeitBereich, &kBallastBereich, &kSzenarioBereich};
  for (size_t i = 0; i < std::size(werte); ++i) {
    // The first value in file order outside its range is returned; a thermal strength of 25 is
    // reported even when the wind is out of range as well.
    if (!bereiche[i]->enthaelt(werte[i])) return Flugwertfehler{bereiche[i], werte[i]};
  }
  return std::nullopt;
}

bool LeseKonkurrentenzahlen(const std::string& zeile, int32_t& typ, int32_t& koennen) {
  typ = koennen = 0;
  constexpr size_t namensbreite = kSetupCompetitorNameWidth;
  // The name takes the first kSetupCompetitorNameWidth characters, so a line no longer than that
  // holds no numbers.
  std::string rest = zeile.size() > namensbreite ? zeile.substr(namensbreite) : std::string();
  // Everything from the comment marker " !" on is dropped before the words are split.
  if (const size_t c = rest.find(" !"); c != std::string::npos) rest.resize(c);
  std::vector<std::string> teile;
  size_t p = 0;
  while ((p = rest.find_first_not_of(" \t", p)) != std::string::npos) {
    const size_t ende = rest.find_first_of(" \t", p);
    teile.push_back(rest.substr(p, ende == std::string::npos ? std::string::npos : ende - p));
    p = ende;
  }
  // A line with no numbers at all is accepted with type and skill 0; one number alone is refused.
  if (teile.size() < 2) return teile.empty();
  // Only the last two words count. With the 15-character name column, "Max Mustermann-Lang  3 7"
  // leaves "Lang  3 7", whose last two words give type 3 and skill 7.
  files::TextReader zahlen(teile[teile.size() - 2] + " " + teile.back());
  typ = static_cast<int32_t>(zahlen.readInt());
  koennen = static_cast<int32_t>(zahlen.readInt());
  return !zahlen.failed();
}

std::optional<Konkurrentenfehler> PruefeKonkurrenten(std::string_view bytes, int32_t definitionen) {
  files::TextReader r{std::string(bytes)};
  for (int i = 1; i < kSetupCompetitorCountLine; ++i) r.skipLine();
  const int64_t n = r.readIntLine();
  // At most kSetupMaxCompetitors lines are checked, and none past the end of the bytes; a negative
  // or zero count checks none.
  for (int64_t i = 0; i < std::min<int64_t>(n, kSetupMaxCompetitors) && !r.eof(); ++i) {
    const std::string zeile = r.readLine();
    int32_t typ = 0, koennen = 0;
    // Competitor i (from 0) stands on the line after the count line plus i.
    const int nummer = kSetupCompetitorCountLine + 1 + static_cast<int>(i);
    if (!LeseKonkurrentenzahlen(zeile, typ, koennen)) return Konkurrentenfehler{nummer, 0, true};
    if (typ < 0 || typ >= definitionen) return Konkurrentenfehler{nummer, typ, false};
  }
  return std::nullopt;
}

int32_t KumpelDefinitionenIn(std::string_view bytes, int32_t hoechstens) {
  files::TextReader r{std::string(bytes)};
  r.skipLine();
  const int64_t n = r.readIntLine();
  // An unreadable or negative count gives 0; a larger one is cut to `hoechstens`.
  if (r.failed() || n < 0) return 0;
  return static_cast<int32_t>(std::min<int64_t>(n, hoechstens));
}

}  // namespace kx::settings
