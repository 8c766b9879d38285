// Printing a picture: to a PDF in place of the default printer, whole or into a rectangle.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPrinter>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "FormsTestApp.h"
#include "Printing.h"

namespace fs = std::filesystem;

namespace {

// Makes sure the shared QApplication exists before any print job is made.
QApplication& app() { return kxtest::formsApp(); }

// Reads the whole file as bytes. A file that cannot be opened gives an empty string.
std::string lies(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(Printing, DefaultPrinterRedirectedToAPdfAndARectangleInMillimetres) {
  app();
  QImage bild(200, 100, QImage::Format_RGB32);
  bild.fill(Qt::red);
  // The process id keeps the folders of parallel runs apart.
  const fs::path ordner = fs::temp_directory_path() / ("kx_print_" + std::to_string(::getpid()));
  fs::create_directories(ordner);

  const fs::path ganz = ordner / "ganz.pdf";
  // Redirects the default printer to this PDF. The empty string at 546 ends the redirection.
  kx::forms::setPrintToPdf(QString::fromStdString(ganz.string()));
  QString fehler;
  EXPECT_TRUE(kx::forms::printOnDefaultPrinter(bild, &fehler)) << fehler.toStdString();
  kx::forms::setPrintToPdf({});
  const std::string pdf = lies(ganz);
  EXPECT_EQ(pdf.substr(0, 4), "%PDF");
  // A page tree with "/Count 1" means the PDF has exactly one page.
  EXPECT_NE(pdf.find("/Count 1"), std::string::npos);  // one page

  const fs::path teil = ordner / "teil.pdf";
  QPrinter drucker(QPrinter::HighResolution);
  drucker.setOutputFormat(QPrinter::PdfFormat);
  drucker.setOutputFileName(QString::fromStdString(teil.string()));
  // Prints into the rectangle 20,30 of size 180 x 90, given in millimetres.
  kx::forms::printPicture(drucker, bild, QRectF(20, 30, 180, 90));
  EXPECT_EQ(lies(teil).substr(0, 4), "%PDF");
  // Removes the test folder and both PDFs in it.
  fs::remove_all(ordner);
}
