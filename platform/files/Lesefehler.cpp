/*
 * Builds the English text of a Lesefehler and finds the system's reason why a file cannot be read.
 */
#include "Lesefehler.h"

#include "Codepage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace kx::files {

std::string zahlText(double wert) {
  char b[40];
  // "%.10g" needs far fewer than 40 bytes for any double.
  std::snprintf(b, sizeof b, "%.10g", wert);
  return b;
}

std::string Lesefehler::text() const {
  // The value is converted only here, so the stored one keeps the file's code page 1252 bytes.
  const std::string wert = cp1252ToUtf8(this->wert);
  std::string was = detail;
  // The reader's own detail replaces the generic wording, so it must say all of it.
  if (was.empty()) {
    switch (art) {
      case Fehlerart::Keiner: break;
      case Fehlerart::NichtLesbar: was = "cannot be read"; break;
      case Fehlerart::Dateiende: was = "the file ends here, but more lines are needed"; break;
      case Fehlerart::KeineZahl: was = "not a number: \"" + wert + "\""; break;
      case Fehlerart::KeineGanzeZahl: was = "not a whole number: \"" + wert + "\""; break;
      case Fehlerart::ZuWenigeWerte:
        was = "expected " + std::to_string(a) + (a == 1 ? " value" : " values") + ", found " + std::to_string(b);
        break;
      case Fehlerart::Bereich:
        was = "\"" + wert + "\" outside " + zahlText(von) + ".." + zahlText(bis);
        break;
      case Fehlerart::KeinName: was = "not a plain file name: \"" + wert + "\""; break;
      case Fehlerart::Fehlerhaft: was = "the line cannot be used"; break;
    }
  }
  return datei + (zeile > 0 ? ":" + std::to_string(zeile) : std::string()) + ": " + was;
}

Lesefehler nichtLesbar(const std::filesystem::path& datei, std::string detail) {
  Lesefehler f;
  f.art = Fehlerart::NichtLesbar;
  f.datei = datei.string();
  f.grund = systemGrund(datei);
  f.detail = std::move(detail);
  return f;
}

std::string systemGrund(const std::filesystem::path& datei) {
  // errno is read right after the failed open, before any other call can change it.
  const int fd = ::open(datei.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  struct stat st{};
  // open with O_RDONLY succeeds on a folder, so fstat is needed to tell a folder from a readable
  // file.
  const bool ordner = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
  ::close(fd);
  return ordner ? std::strerror(EISDIR) : std::string();
}

}  // namespace kx::files
