#pragma once
// Printing a window's picture: the default printer, or a PDF file in its place (tests).
#include <QImage>
#include <QRectF>
#include <QString>

class QPrinter;

namespace kx::forms {

// Draws `picture` on the printer's current page: scaled to the page width (or height, where that
// is narrower) keeping its aspect, from the top left of the printable area.
void printPicture(QPrinter& printer, const QImage& picture);
// Draws `picture` into `target`, a rectangle in millimetres from the top left of the printable
// area, stretched to fill it.
void printPicture(QPrinter& printer, const QImage& picture, const QRectF& targetMm);

// Prints `picture` on one page of the default printer without a dialog. False, with `error`,
// when there is no printer or printing fails.
bool printOnDefaultPrinter(const QImage& picture, QString* error = nullptr);
// Sends what printOnDefaultPrinter prints to a PDF file instead; an empty path restores the
// default printer.
void setPrintToPdf(const QString& pdfPath);

}  // namespace kx::forms
