/*
 * Draws images onto QPrinter pages and runs print jobs, through the print dialog or on the default
 * printer, or into the PDF file whose path setPrintToPdf keeps in g_pdfPath. Each job function
 * sets up the printer, draws, then reads the printer's state to report a failure.
 */
#include "Printing.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace kx::forms {

namespace {
QString g_pdfPath;
}  // namespace

void printPicture(QPrinter& printer, const QImage& picture, const QRectF& targetMm) {
  QPainter painter(&printer);
  // Printer dots per millimetre: at 1200 dpi this is 1200 / 25.4 ≈ 47.24, so a 10 mm offset lands
  // at about 472 dots.
  const double dotsPerMm = printer.resolution() / 25.4;
  const QRectF target(targetMm.left() * dotsPerMm, targetMm.top() * dotsPerMm,
                      targetMm.width() * dotsPerMm, targetMm.height() * dotsPerMm);
  painter.drawImage(target, picture);
}

void printPicture(QPrinter& printer, const QImage& picture) {
  if (picture.isNull()) return;
  QPainter painter(&printer);
  const QRectF page = printer.pageRect(QPrinter::DevicePixel);
  // The smaller ratio makes both sides fit: a 2000 x 1000 picture on a 4800 x 6800 page gives
  // min(2.4, 6.8) = 2.4, which fills the width.
  const double scale = std::min(page.width() / picture.width(), page.height() / picture.height());
  painter.drawImage(QRectF(0, 0, picture.width() * scale, picture.height() * scale), picture);
}

void printPictureStretched(QPrinter& printer, const QImage& picture) {
  if (picture.isNull()) return;
  QPainter painter(&printer);
  const QRectF page = printer.pageRect(QPrinter::DevicePixel);
  painter.drawImage(QRectF(0, 0, page.width(), page.height()), picture);
}

bool printWithDialog(const std::function<void(QPrinter&)>& draw, QWidget* parent, QString* error) {
  QPrinter printer(QPrinter::HighResolution);
  if (!g_pdfPath.isEmpty()) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(g_pdfPath);
  } else {
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
  }
  draw(printer);
  // A cancelled dialog has already returned false above with `error` untouched; only a printer
  // error state sets it.
  if (printer.printerState() == QPrinter::Error) {
    if (error) *error = QStringLiteral("the printer reports an error");
    return false;
  }
  return true;
}

bool printOnDefaultPrinter(const QImage& picture, QString* error) {
  QPrinter printer(QPrinter::HighResolution);
  if (!g_pdfPath.isEmpty()) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(g_pdfPath);
  } else if (QPrinterInfo::defaultPrinter().isNull()) {
    if (error) *error = QStringLiteral("no default printer");
    return false;
  }
  printPicture(printer, picture);
  if (printer.printerState() == QPrinter::Error) {
    if (error) *error = QStringLiteral("the printer reports an error");
    return false;
  }
  return true;
}

void setPrintToPdf(const QString& pdfPath) { g_pdfPath = pdfPath; }

}  // namespace kx::forms
