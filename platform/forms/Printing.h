#pragma once
// Printing a window's picture: the default printer, or a PDF file in its place (tests).
#include <QImage>
#include <QRectF>
#include <QString>
#include <functional>

class QPrinter;
class QWidget;

namespace kx::forms {

// Draws `picture` on the printer's current page: scaled to the page width (or height, where that
// is narrower) keeping its aspect, from the top left of the printable area.
void printPicture(QPrinter& printer, const QImage& picture);
// Draws `picture` into `target`, a rectangle in millimetres from the top left of the printable
// area, stretched to fill it.
void printPicture(QPrinter& printer, const QImage& picture, const QRectF& targetMm);

// Draws `picture` stretched over the whole printable area (its aspect is not kept).
void printPictureStretched(QPrinter& printer, const QImage& picture);

// Runs one print job: the print dialog (with `parent`), or the PDF file set by setPrintToPdf
// without a dialog; then `draw` on its first page. False when the user cancelled (no error) or
// printing failed (`error` says why).
bool printWithDialog(const std::function<void(QPrinter&)>& draw, QWidget* parent = nullptr,
                     QString* error = nullptr);

// Prints `picture` on one page of the default printer without a dialog. False, with `error`,
// when there is no printer or printing fails.
bool printOnDefaultPrinter(const QImage& picture, QString* error = nullptr);
// Sends what printOnDefaultPrinter prints to a PDF file instead; an empty path restores the
// default printer.
void setPrintToPdf(const QString& pdfPath);

}  // namespace kx::forms
