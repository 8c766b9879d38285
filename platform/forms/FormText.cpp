/*
 * Converts between the system's code page 1252 files and Qt's texts and pictures. Text passes
 * through UTF-8 on its way in and out.
 */
#include "FormText.h"

#include <QImageReader>

#include "AtomicWrite.h"
#include "Codepage.h"

namespace kx::forms {

QString fromCp1252(std::string_view text) {
  return QString::fromStdString(files::cp1252ToUtf8(text));
}

std::string toCp1252(const QString& text) { return files::utf8ToCp1252(text.toStdString()); }

bool loadTextFile(const std::filesystem::path& path, QString& text) {
  std::string bytes;
  if (!files::readFile(path, bytes)) {
    text.clear();
    return false;
  }
  std::string clean;
  clean.reserve(bytes.size());
  for (char c : bytes) {
    // Every CR byte is dropped, so CR LF line ends become the plain LF a memo uses.
    if (c != '\r') clean += c;
  }
  text = fromCp1252(clean);
  return true;
}

QImage loadPicture(const std::filesystem::path& path) {
  QImageReader reader(QString::fromStdString(path.string()));
  // The format is taken from the bytes, not the file extension, so a JPEG named .bmp still loads.
  reader.setDecideFormatFromContent(true);
  return reader.read();
}

}  // namespace kx::forms
