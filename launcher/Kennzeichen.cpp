/*
 * Reads the glider type's mark positions from its .POS file, paints the registration text at each
 * mark onto the two template bitmaps, and adds the pilot picture to the second. MaleKennzeichen
 * checks the type name, reads the marks and loads both templates before painting. It encodes both
 * images in memory before writing either, so a failure while reading, loading or encoding leaves
 * the targets untouched. RaeumeKennzeichenAuf is a separate pass that removes leftover temporaries
 * from every type folder.
 */
#include "Kennzeichen.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>

#include "AtomicWrite.h"
#include "Codepage.h"
#include "FormText.h"
#include "NumberFormat.h"
#include "Paths.h"
#include "TextReader.h"

namespace {

// The separators are Windows-style; every path built from this goes through resolve before use.
std::string typOrdner(const std::string& Datenpfad, const std::string& Typ) {
  return Datenpfad + "AC-DATEN\\" + Typ + "\\";
}

// The font of the registration: Arial bold, or the bold sans face the system has in its place.
QFont kennzeichenSchrift(int hoehe) {
  QFont f(QStringLiteral("Arial"));
  f.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  f.setStyleHint(QFont::SansSerif);
  f.setBold(true);
  // The height from the .POS file may be negative or zero. Its absolute value is used, with a
  // floor of one pixel, so -14 gives 14 and 0 gives 1.
  f.setPixelSize(std::max(1, std::abs(hoehe)));
  return f;
}

}  // namespace

bool LeseKennzeichen(const std::string& Datenpfad, KennzeichenTyp& k) {
  kx::files::TextReader r;
  // The name is checked first, so a type that is not a plain name is never joined into a path.
  if (!kx::files::isPlainName(k.Typ) || !r.open(kx::files::resolve(typOrdner(Datenpfad, k.Typ) + k.Typ + ".POS"))) return false;
  r.skipLine();
  r.skipLine();
  // The count is clamped to 0..kMaxKennzeichen, so a count of 25 reads only the first 10 marks and
  // a negative count reads none. The arrays are never overrun.
  const int64_t anzahl = r.readIntLine();
  k.Anzahl = static_cast<int32_t>(std::clamp<int64_t>(anzahl, 0, kMaxKennzeichen));
  r.skipLine();
  // Colour values outside 0..255 are clamped, so 300 becomes 255 and -5 becomes 0.
  auto byte = [](int64_t v) { return static_cast<uint8_t>(std::clamp<int64_t>(v, 0, 255)); };
  for (int i = 0; i < k.Anzahl; ++i) {
    const auto i_ = static_cast<size_t>(i);
    k.PosX[i_] = static_cast<int32_t>(r.readInt());
    k.PosY[i_] = static_cast<int32_t>(r.readInt());
    k.Schrifthoehe[i_] = static_cast<int32_t>(r.readInt());
    k.Texturnummer[i_] = static_cast<int32_t>(r.readInt());
    k.Rot[i_] = byte(r.readInt());
    k.Gruen[i_] = byte(r.readInt());
    k.Blau[i_] = byte(r.readIntLine());
  }
  return true;
}

KennzeichenErgebnis MaleKennzeichen(const std::string& Datenpfad, const std::string& Menupfad,
                                    const std::string& Flugzeugtyp, const std::string& Kennung) {
  KennzeichenErgebnis e;
  KennzeichenTyp k;
  k.Typ = kx::files::trim(Flugzeugtyp);
  k.Kennung = Kennung;
  const std::string ordner = typOrdner(Datenpfad, k.Typ);
  // The type names a folder in AC-DATEN: nothing is read or written for any other name.
  if (!kx::files::isPlainName(k.Typ)) {
    e.Fehler = "the glider type \"" + kx::files::cp1252ToUtf8(k.Typ) + "\" is not a plain folder name";
    return e;
  }
  if (!LeseKennzeichen(Datenpfad, k)) {
    e.Fehler = "Error reading " + kx::files::resolve(ordner + k.Typ + ".POS").string();
    return e;
  }
  QImage bild[2];
  for (int t = 0; t < 2; ++t) {
    const std::string vorlage = ordner + k.Typ + "_256_" + std::to_string(t + 1) + ".OK.BMP";
    bild[t] = kx::forms::loadPicture(kx::files::resolve(vorlage));
    if (bild[t].isNull()) {
      e.Fehler = "Error reading " + kx::files::resolve(vorlage).string();
      return e;
    }
    // Converting to RGB32 gives QPainter a format it can draw into, whatever format the template
    // was stored in.
    bild[t] = bild[t].convertToFormat(QImage::Format_RGB32);
  }
  const QString text = kx::forms::fromCp1252(k.Kennung);
  for (int i = 0; i < k.Anzahl; ++i) {
    const auto i_ = static_cast<size_t>(i);
    const int t = k.Texturnummer[i_];
    // Marks with a texture number other than 1 or 2 are skipped; 1 and 2 select bild[0] and
    // bild[1].
    if (t != 1 && t != 2) continue;
    QPainter p(&bild[t - 1]);
    p.setFont(kennzeichenSchrift(k.Schrifthoehe[i_]));
    p.setPen(QColor(k.Rot[i_], k.Gruen[i_], k.Blau[i_]));
    // PosY is taken as the top of the text. Adding the ascent turns it into the baseline that
    // drawText expects.
    p.drawText(QPoint(k.PosX[i_], k.PosY[i_] + p.fontMetrics().ascent()), text);
  }
  const QImage pilot = kx::forms::loadPicture(kx::files::resolve(Menupfad + "PILOT.BMP"));
  if (!pilot.isNull()) {
    QPainter p(&bild[1]);
    // The picture is scaled into the 64 x 64 corner whatever its own size. Without PILOT.BMP the
    // texture keeps only the text and Pilotbild stays false.
    p.drawImage(QRect(bild[1].width() - 64, bild[1].height() - 64, 64, 64), pilot);
    e.Pilotbild = true;
  }
  // Both encoded before either is written.
  QByteArray bytes[2];
  for (int t = 0; t < 2; ++t) {
    QBuffer puffer(&bytes[t]);
    puffer.open(QIODevice::WriteOnly);
    if (!bild[t].save(&puffer, "BMP")) {
      e.Fehler = "Error writing " + kx::files::resolve(ordner + k.Typ + "_256_" + std::to_string(t + 1) + ".BMP").string();
      return e;
    }
  }
  for (int t = 0; t < 2; ++t) {
    const std::string ziel = ordner + k.Typ + "_256_" + std::to_string(t + 1) + ".BMP";
    if (!kx::files::writeFileAtomic(kx::files::resolve(ziel),
                                    std::string_view(bytes[t].constData(), static_cast<size_t>(bytes[t].size())))) {
      e.Fehler = "Error writing " + kx::files::resolve(ziel).string();
      return e;
    }
  }
  e.Gespeichert = true;
  return e;
}

void RaeumeKennzeichenAuf(const std::string& Datenpfad) {
  std::error_code ec;
  // Errors from opening or advancing the iterator end the loop quietly, so a missing AC-DATEN
  // folder means nothing is cleaned.
  for (std::filesystem::directory_iterator it(kx::files::resolve(Datenpfad + "AC-DATEN"), ec), end; !ec && it != end;
       it.increment(ec)) {
    std::error_code typ;
    // Only subfolders are cleaned; an error from is_directory counts as not a folder.
    if (it->is_directory(typ)) kx::files::removeStaleTemporaries(it->path());
  }
}
