#include "PolarDatei.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <vector>

#include "NumberFormat.h"

namespace kx::aircraft {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Fixed-point text of x with halves rounded away from zero. The value is first printed three
// places further, which rounds away the noise of a single-precision table value (0.01235f is
// 0.0123499997...), then the decimal digits are rounded as text.
std::string halvesAway(double x, int decimals) {
  char buf[400];
  const auto [ende, ec] = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::fixed, decimals + 3);
  if (ec != std::errc()) return kx::files::formatReal(x, 0, decimals);
  std::string s(buf, ende);
  const size_t dot = s.find('.');
  const char next = s[dot + 1 + static_cast<size_t>(decimals)];
  std::string keep = s.substr(0, dot + 1 + static_cast<size_t>(decimals));
  if (next >= '5') {
    int i = static_cast<int>(keep.size()) - 1;
    for (; i >= 0; --i) {
      if (keep[static_cast<size_t>(i)] == '.') continue;
      if (keep[static_cast<size_t>(i)] == '9') {
        keep[static_cast<size_t>(i)] = '0';
      } else {
        ++keep[static_cast<size_t>(i)];
        break;
      }
    }
    if (i < 0) keep.insert(keep.begin(), '1');
  }
  if (decimals == 0) keep.pop_back();
  if (x < 0 && keep.find_first_not_of("0.") != std::string::npos) keep.insert(keep.begin(), '-');
  return keep;
}

// The number at the start of `text` ("." as decimal mark); 0 when it does not start with one.
double leadingNumber(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double v = 0;
  const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || !std::isfinite(v)) return 0;
  return v;
}

// The lines of a file without their line ends (CR LF, LF or CR). A last line end closes the last
// line; it does not open an empty one.
std::vector<std::string_view> splitLines(std::string_view s) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  size_t i = 0;
  while (i < s.size()) {
    if (s[i] == '\r' || s[i] == '\n') {
      lines.push_back(s.substr(start, i - start));
      if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
      start = ++i;
    } else {
      ++i;
    }
  }
  if (start < s.size()) lines.push_back(s.substr(start));
  return lines;
}

// Puts `numbers` in place of the first `count` blank-separated words of `line`. Whatever follows
// them keeps its column when the new numbers leave room (and is at least one blank away), and no
// character of the keyword at `keyword` is ever overwritten.
std::string ersetzeZahlen(std::string_view line, size_t keyword, int count, const std::string& numbers) {
  size_t pos = 0;
  for (int i = 0; i < count; ++i) {
    while (pos < keyword && isBlank(line[pos])) ++pos;
    while (pos < keyword && !isBlank(line[pos])) ++pos;
  }
  while (pos < keyword && isBlank(line[pos])) ++pos;
  std::string out = numbers;
  if (out.size() < pos) {
    out.append(pos - out.size(), ' ');
  } else {
    out += ' ';
  }
  out.append(line.substr(pos));
  return out;
}

}  // namespace

std::string ZahlText1(double x) { return halvesAway(x, 1); }
std::string ZahlText4(double x) { return halvesAway(x, 4); }

std::string ZahlFeld(double x, int width, int decimals) {
  int64_t scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  // Beyond what the integer arithmetic below holds (or not a number): plain fixed point.
  if (!(std::fabs(x * static_cast<double>(scale)) < 1e15)) return kx::files::formatReal(x, width, decimals);
  const int64_t n = kx::files::pascalRound(x * static_cast<double>(scale));
  const int64_t ganz = n / scale;
  const int64_t rest = n < 0 ? -(n % scale) : n % scale;
  std::string text = std::to_string(ganz);
  if (n < 0 && ganz == 0) text = "-0";
  if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
  if (decimals == 0) return text;
  std::string digits = std::to_string(rest);
  digits.insert(0, static_cast<size_t>(decimals) - digits.size(), '0');
  return text + "." + digits;
}

bool parsePolarDaten(std::string content, const std::string& name, PolarDaten& data,
                     std::string& error) {
  const std::vector<std::string_view> probe = splitLines(content);
  std::vector<std::string> rest;
  for (size_t i = kTabellenZeilen; i < probe.size(); ++i) rest.emplace_back(probe[i]);

  Flugzeugdaten f;
  if (!parsePolarTables(std::move(content), name, f, error)) return false;

  PolarDaten d;
  d.Flugzeugname = f.Flugzeugname;
  d.KlappenAnzahl = f.Klappenzahl;
  const int n = f.Klappenzahl;
  for (int r = 0; r < kPolarZeilen; ++r) {
    d.CaCwTabelle[r][0] = f.CwTabelle[1].Ca[r];
    for (int k = 1; k <= n; ++k) d.CaCwTabelle[r][k] = f.CwTabelle[k].Cw[r];
  }
  for (int a = -20; a <= 20; ++a) {
    d.CaAlfa(a, 0) = f.CaTabelleGrad[1].Alpha[a + 20];
    for (int k = 1; k <= n; ++k) d.CaAlfa(a, k) = f.CaTabelleGrad[k].Ca[a + 20];
  }
  for (int k = 1; k <= n; ++k) {
    d.CaAlfa(21, k) = f.CaTabelleGrad[k].AlphaMax;
    d.CaAlfa(22, k) = f.CaTabelleGrad[k].CaMax;
  }

  for (const std::string& line : rest) {
    const size_t trimm = line.find("trimm region");
    if (trimm != std::string::npos) {
      const std::string vorn = kx::files::trim(std::string_view(line).substr(0, trimm));
      const size_t blank = vorn.find(' ');
      d.TrimmKopf = static_cast<float>(leadingNumber(vorn.substr(0, blank)));
      d.TrimmSchwanz =
          blank == std::string::npos ? 0.0f : static_cast<float>(leadingNumber(vorn.substr(blank)));
    }
    if (line.find("dcl/dc") != std::string::npos) d.CaAnstieg = leadingNumber(line);
    const double wert = leadingNumber(line);
    if (line.find("reference area") != std::string::npos) {
      d.Bezugsflaeche = wert;
    } else if (line.find("K-factor") != std::string::npos) {
      d.KFaktor = wert;
    } else if (line.find("Aspect ratio") != std::string::npos) {
      d.Streckung = wert;
    } else if (line.find("Takeoff weight") != std::string::npos) {
      d.Startgewicht = wert;
    } else if (line.find("dCDmax") != std::string::npos) {
      d.DCwMax = static_cast<float>(wert);
    } else if (line.find("dCDsteps") != std::string::npos) {
      d.DCwStufe = static_cast<float>(wert);
    } else if (line.find("maximum possible waterballast") != std::string::npos) {
      d.MaxBallast = wert;
    }
  }
  data = std::move(d);
  return true;
}

bool schreibePolarDaten(std::string_view original, const PolarDaten& data, std::string& out,
                        std::string& error) {
  const std::vector<std::string_view> lines = splitLines(original);
  if (lines.size() < static_cast<size_t>(kTabellenZeilen)) {
    error = "the file has " + std::to_string(lines.size()) + " lines; the tables need " +
            std::to_string(kTabellenZeilen);
    return false;
  }
  const int n = data.KlappenAnzahl;
  std::string s;
  auto endLine = [&s] { s += "\r\n"; };
  for (int i = 0; i <= 5; ++i) {
    s.append(lines[static_cast<size_t>(i)]);
    endLine();
  }
  for (int r = 0; r < kPolarZeilen; ++r) {
    s += ZahlText1(data.CaCwTabelle[r][0]);
    for (int k = 1; k <= n; ++k) s += "\t" + ZahlText4(data.CaCwTabelle[r][k]);
    endLine();
  }
  for (int k = 1; k <= n; ++k) s += "\t" + ZahlFeld(data.CaAlfa(21, k), 2, 0);
  endLine();
  for (int k = 1; k <= n; ++k) s += "\t" + ZahlFeld(data.CaAlfa(22, k), 2, 2);
  endLine();
  for (int a = -20; a <= 20; ++a) {
    s += ZahlFeld(data.CaAlfa(a, 0), 3, 0);
    for (int k = 1; k <= n; ++k) s += "\t" + ZahlFeld(data.CaAlfa(a, k), 2, 2);
    endLine();
  }

  // The four rewritten keywords, in the order they are tested on each line.
  struct Schluessel {
    const char* wort;
    bool gefunden = false;
  };
  Schluessel schluessel[4] = {{"dcl/d"}, {"trimm region"}, {"dCDmax"}, {"dCDsteps"}};
  for (size_t i = kTabellenZeilen; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    int treffer = -1;
    size_t spalte = std::string_view::npos;
    for (int j = 0; j < 4 && treffer < 0; ++j) {
      spalte = line.find(schluessel[j].wort);
      if (spalte != std::string_view::npos) treffer = j;
    }
    switch (treffer) {
      case 0:
        s += ersetzeZahlen(line, spalte, 1, ZahlFeld(data.CaAnstieg, 5, 2));
        break;
      case 1:
        s += ersetzeZahlen(line, spalte, 2,
                           ZahlFeld(data.TrimmKopf, 4, 1) + ZahlFeld(data.TrimmSchwanz, 8, 1));
        break;
      case 2:
        s += ersetzeZahlen(line, spalte, 1, ZahlFeld(data.DCwMax, 5, 2));
        break;
      case 3:
        s += ersetzeZahlen(line, spalte, 1, ZahlFeld(data.DCwStufe, 5, 2));
        break;
      default:
        s.append(line);
    }
    if (treffer >= 0) schluessel[treffer].gefunden = true;
    endLine();
  }
  for (const Schluessel& k : schluessel) {
    if (!k.gefunden) {
      error = std::string("no line holds the keyword \"") + k.wort + "\"";
      return false;
    }
  }

  // The simulator reads the same file: a copy it could not read never replaces one it could.
  Flugzeugdaten vorher, nachher;
  std::string fehlerVorher, fehlerNachher;
  if (parseAircraftData(std::string(original), "old", vorher, fehlerVorher) &&
      !parseAircraftData(s, "new", nachher, fehlerNachher)) {
    error = "the new file would not be readable: " + fehlerNachher;
    return false;
  }
  PolarDaten probe;
  if (!parsePolarDaten(s, "new", probe, fehlerNachher)) {
    error = "the new file would not be readable: " + fehlerNachher;
    return false;
  }
  out = std::move(s);
  return true;
}

}  // namespace kx::aircraft
