/*
 * Builds the read report for the track and result readers. A Zeilenleser walks a file held in
 * memory, counts its lines from 1 and keeps only the first fault in its ReadReport. loadFile fills
 * a missing-file report before any line is read. The helpers write each fault in German, English
 * and French at once, so ReadReport::text can later pick a language while `error` keeps the
 * English form.
 */
#include <filesystem>
#include <system_error>

#include "AtomicWrite.h"
#include "Lesefehler.h"
#include "Zeilenleser.h"

namespace kx::flightfiles {

std::string ReadReport::text(int language) const {
  // Languages outside 1..3 fall to index 0, German: language 2 gives index 1, language 7 gives 0.
  const size_t l = language >= 1 && language <= 3 ? static_cast<size_t>(language - 1) : 0;
  switch (status) {
    case ReadStatus::kRead: return {};
    case ReadStatus::kMissing: {
      static const Dreisprachig nichtLesbar = {"die Datei kann nicht gelesen werden", "the file cannot be read",
                                               "le fichier ne peut pas être lu"};
      // The system's reason comes first; the fixed sentence is used only when no reason was found.
      return reason.empty() ? nichtLesbar[l] : reason;
    }
    case ReadStatus::kFaulty: {
      static const Dreisprachig zeile = {"Zeile ", "line ", "ligne "}, nach = {": ", ": ", " : "};
      return zeile[l] + std::to_string(line) + nach[l] + what[l];
    }
  }
  return {};
}

namespace detail {

Dreisprachig satz(const Dreisprachig& vor, const Dreisprachig& sache, const Dreisprachig& nach) {
  Dreisprachig t;
  for (size_t i = 0; i < 3; ++i) t[i] = vor[i] + sache[i] + nach[i];
  return t;
}

Dreisprachig keineGanzeZahl(const Dreisprachig& what) {
  return satz({}, what, {" fehlt oder ist keine ganze Zahl", " is missing or not a whole number",
                         " manque ou n'est pas un nombre entier"});
}

Dreisprachig keineZahl(const Dreisprachig& what) {
  return satz({}, what, {" fehlt oder ist keine Zahl", " is missing or not a number", " manque ou n'est pas un nombre"});
}

Dreisprachig ausserhalb(int nummer, const Dreisprachig& name, const std::string& wert, const std::string& grenze) {
  const std::string n = std::to_string(nummer), bereich = "-" + grenze + " .. " + grenze;
  return {"Wert " + n + " (" + name[0] + ") ist " + wert + ", außerhalb von " + bereich,
          "value " + n + " (" + name[1] + ") is " + wert + ", outside " + bereich,
          "la valeur " + n + " (" + name[2] + ") est " + wert + ", hors de " + bereich};
}

Dreisprachig zuWenigeZahlen(const Dreisprachig& zeile, int anzahl, int nummer) {
  const std::string a = std::to_string(anzahl), n = std::to_string(nummer);
  return {zeile[0] + " braucht " + a + " Zahlen, Wert " + n + " fehlt oder ist keine Zahl",
          zeile[1] + " needs " + a + " numbers, value " + n + " is missing or malformed",
          zeile[2] + " exige " + a + " nombres, la valeur " + n + " manque ou n'est pas un nombre"};
}

bool Zeilenleser::next(std::string_view& line, const Dreisprachig& what) {
  // take counts the line itself; only when no line is left does failAtEnd record a fault.
  return take(line) || failAtEnd(what);
}

bool Zeilenleser::failAtEnd(const Dreisprachig& what) {
  ++line_;
  return fail(satz({"die Datei endet hier, aber es fehlt noch ", "the file ends here, but ",
                    "le fichier s'arrête ici, mais il manque encore "},
                   what, {"", " is needed", ""}));
}

bool Zeilenleser::take(std::string_view& line) {
  if (atEnd()) return false;
  // Either CR or LF ends a line, so "a\n\nb" yields an empty middle line. For "a\r\nb" the LF
  // right after the CR is swallowed below, so CR LF counts as one end.
  const size_t end = bytes_.find_first_of("\r\n", pos_);
  if (end == std::string_view::npos) {
    line = bytes_.substr(pos_);
    pos_ = bytes_.size();
  } else {
    line = bytes_.substr(pos_, end - pos_);
    pos_ = end + 1;
    if (bytes_[end] == '\r' && pos_ < bytes_.size() && bytes_[pos_] == '\n') ++pos_;
  }
  ++line_;
  return true;
}

bool Zeilenleser::skip() {
  std::string_view unused;
  return take(unused);
}

bool Zeilenleser::fail(const Dreisprachig& what) {
  // Only the first fault is kept, so a later call cannot move the reported place. The constant
  // false lets a caller write return fail(...).
  if (report_.status == ReadStatus::kRead) {
    report_.status = ReadStatus::kFaulty;
    report_.error = name_ + ":" + std::to_string(line_) + ": " + what[1];
    report_.line = line_;
    report_.what = what;
  }
  return false;
}

void Zeilenleser::warn(std::string_view what) {
  // Warnings are added whatever the status and carry the current line count.
  report_.warnings.push_back(name_ + ":" + std::to_string(line_) + ": " + std::string(what));
}

bool loadFile(const std::filesystem::path& path, std::string& bytes, ReadReport& report) {
  if (!kx::files::readFile(path, bytes)) {
    report.status = ReadStatus::kMissing;
    report.error = path.string() + ": cannot be read";
    report.reason = kx::files::systemGrund(path);
    return false;
  }
  return true;
}

}  // namespace detail

}  // namespace kx::flightfiles
