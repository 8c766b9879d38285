/*
 * Tests MaleKennzeichen, which paints a registration onto the demo glider's two textures, against
 * a demo tree written under the temp directory. SetUp writes the tree, points the installation
 * root at it and clears the path cache, so the backslash paths given to MaleKennzeichen resolve
 * inside it. The checks compare the painted BMPs pixel by pixel with their .OK.BMP templates. They
 * also confirm that a missing input or a type that is no plain name writes nothing, and that a
 * kill during writing leaves nothing once RaeumeKennzeichenAuf has run.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "DemoInstallation.h"
#include "DemoPreview.h"
#include "FormText.h"
#include "KillAtEachStep.h"
#include "Kennzeichen.h"
#include "Paths.h"

namespace fs = std::filesystem;

namespace {

// Builds one QApplication on the first call and keeps it for the whole process; argc and argv are
// static because QApplication keeps referring to them after construction.
QApplication& app() {
  static int argc = 1;
  static char name[] = "test_launcher_preview_gui";
  static char* argv[] = {name, nullptr};
  static QApplication* a = new QApplication(argc, argv);
  return *a;
}

// Reads the whole file as raw bytes; a file that cannot be opened yields an empty string.
std::string bytesOf(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The demo's registration data in a tree of its own.
class KennzeichenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app();
    // The process id in the name keeps concurrent runs apart, and the tree is removed first in
    // case an earlier run left it behind.
    root_ = fs::temp_directory_path() / ("kx_kennzeichen_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "Daten" / "Menu");
    fs::create_directories(folder());
    std::string error;
    ASSERT_TRUE(kx::demo::writeDemoPreview(root_, error)) << error;
    kx::files::setInstallationRoot(root_);
    // The cache is cleared after the root changes so that no lookup still resolves to a previous
    // root.
    kx::files::clearPathCache();
  }
  void TearDown() override {
    kx::files::setInstallationRoot({});
    fs::remove_all(root_);
  }
  fs::path folder() const { return root_ / "Daten" / "AC-Daten" / kx::demo::kGliderType; }
  // Builds a file name from the type plus a suffix, e.g. "_256_1.BMP" gives
  // folder()/<kGliderType>_256_1.BMP.
  fs::path datei(const std::string& endung) const { return folder() / (std::string(kx::demo::kGliderType) + endung); }
  KennzeichenErgebnis male(const std::string& kennung) {
    // The type is passed with two trailing spaces, so the padded name must still find the demo
    // folder.
    return MaleKennzeichen("..\\Daten\\", "..\\Daten\\Menu\\", std::string(kx::demo::kGliderType) + "  ", kennung);
  }
  fs::path root_;
};

TEST_F(KennzeichenTest, PaintsTheMarksAndThePictureAndLeavesTheTemplates) {
  const std::string vorlage1 = bytesOf(datei("_256_1.OK.BMP")), vorlage2 = bytesOf(datei("_256_2.OK.BMP"));
  const std::string kennung = "D-KX15";
  // The second pass removes PILOT.BMP and keeps it removed, so the two passes cover painting with
  // and without the picture.
  for (const bool mitBild : {true, false}) {
    SCOPED_TRACE(mitBild ? "with PILOT.BMP" : "without PILOT.BMP");
    if (!mitBild) fs::remove(root_ / "Daten" / "Menu" / "PILOT.BMP");
    // Earlier outputs are deleted so that each pass checks a fresh write.
    fs::remove(datei("_256_1.BMP"));
    fs::remove(datei("_256_2.BMP"));
    const KennzeichenErgebnis e = male(kennung);
    EXPECT_TRUE(e.Fehler.empty()) << e.Fehler;
    EXPECT_TRUE(e.Gespeichert);
    EXPECT_EQ(e.Pilotbild, mitBild);
    EXPECT_EQ(bytesOf(datei("_256_1.OK.BMP")), vorlage1);
    EXPECT_EQ(bytesOf(datei("_256_2.OK.BMP")), vorlage2);

    for (int t = 1; t <= 2; ++t) {
      const QImage vor = kx::forms::loadPicture(datei("_256_" + std::to_string(t) + ".OK.BMP")).convertToFormat(QImage::Format_RGB32);
      const QImage nach = kx::forms::loadPicture(datei("_256_" + std::to_string(t) + ".BMP")).convertToFormat(QImage::Format_RGB32);
      ASSERT_EQ(nach.size(), vor.size());
      // Where each mark may write: its height and a cell of that height per character.
      std::vector<QRect> bereiche;
      for (const kx::demo::DemoMark& m : kx::demo::kDemoMarks) {
        // For height 20 and the six characters of "D-KX15", the allowed rectangle is 120 by 30
        // pixels from the mark's corner.
        if (m.texture == t) bereiche.emplace_back(m.x, m.y, m.height * static_cast<int>(kennung.size()), m.height * 3 / 2);
      }
      // The bottom-right 64 by 64 corner of texture 2 is where the pilot picture may land.
      const QRect bild(nach.width() - 64, nach.height() - 64, 64, 64);
      std::vector<int> geaendert(bereiche.size(), 0);
      int imBild = 0;
      for (int y = 0; y < nach.height(); ++y) {
        for (int x = 0; x < nach.width(); ++x) {
          if (nach.pixel(x, y) == vor.pixel(x, y)) continue;
          bool erlaubt = false;
          for (size_t i = 0; i < bereiche.size(); ++i) {
            if (bereiche[i].contains(x, y)) {
              ++geaendert[i];
              erlaubt = true;
            }
          }
          if (t == 2 && bild.contains(x, y)) {
            ++imBild;
            erlaubt = true;
          }
          EXPECT_TRUE(erlaubt) << "texture " << t << " changed at " << x << "," << y;
          // Returning at the first stray pixel ends the whole test rather than reporting every
          // pixel of a wrong image.
          if (!erlaubt) return;
        }
      }
      for (size_t i = 0; i < bereiche.size(); ++i) EXPECT_GT(geaendert[i], 50) << "mark " << i << " of texture " << t;
      if (t == 2) {
        // More than 500 changed pixels in that corner must occur exactly when PILOT.BMP existed.
        EXPECT_EQ(imBild > 500, mitBild);
      }
    }
  }
}

TEST_F(KennzeichenTest, AMissingFileIsReportedAndNothingIsWritten) {
  for (const char* fehlt : {".POS", "_256_1.OK.BMP", "_256_2.OK.BMP"}) {
    SCOPED_TRACE(fehlt);
    // SetUp runs again for each case so that only the one named file is missing.
    SetUp();
    fs::remove(datei(fehlt));
    fs::remove(datei("_256_1.BMP"));
    fs::remove(datei("_256_2.BMP"));
    const KennzeichenErgebnis e = male("D-KX15");
    EXPECT_EQ(e.Fehler, "Error reading " + datei(fehlt).string());
    EXPECT_FALSE(e.Gespeichert);
    EXPECT_FALSE(fs::exists(datei("_256_1.BMP")));
    EXPECT_FALSE(fs::exists(datei("_256_2.BMP")));
  }
}

// A type from the settings that is no plain name: nothing is read or written, even where a
// crafted folder holds everything a painting needs.
TEST_F(KennzeichenTest, ATypeThatIsNoPlainNameWritesNothing) {
  // Fills Daten/x with a complete set of inputs, which a type such as "../x" would reach if it
  // were accepted.
  const fs::path fremd = root_ / "Daten" / "x";
  fs::create_directories(fremd);
  for (const char* endung : {".POS", "_256_1.OK.BMP", "_256_2.OK.BMP"})
    fs::copy_file(datei(endung), fremd / (std::string("x") + endung));
  // Lists every path in the tree in sorted order, so two listings compare equal only if nothing
  // was added or removed.
  const auto alles = [&] {
    std::vector<fs::path> dateien;
    for (const auto& e : fs::recursive_directory_iterator(root_)) dateien.push_back(e.path());
    std::sort(dateien.begin(), dateien.end());
    return dateien;
  };
  const std::vector<fs::path> vorher = alles();
  for (const char* typ : {"../x", "..\\x", "..", "a/../../x"}) {
    SCOPED_TRACE(typ);
    const KennzeichenErgebnis e = MaleKennzeichen("..\\Daten\\", "..\\Daten\\Menu\\", typ, "D-KX15");
    EXPECT_FALSE(e.Gespeichert);
    EXPECT_NE(e.Fehler.find("plain"), std::string::npos) << e.Fehler;
    EXPECT_EQ(alles(), vorher);
  }
}

// Killed at any step of writing the textures, the next start leaves no temporary behind.
TEST_F(KennzeichenTest, APaintingKilledAtAnyStepLeavesNothingAfterTheNextStart) {
  const std::vector<std::string> schritte = kxtest::killAtEachStep(
      [&] {
        if (!male("D-KX15").Gespeichert) std::abort();
      },
      [&] { RaeumeKennzeichenAuf("..\\Daten\\"); },
      [&](int) { EXPECT_TRUE(kxtest::leftovers(root_).empty()) << kxtest::leftovers(root_).front(); });
  // At least two kill points must have been exercised.
  EXPECT_GE(schritte.size(), 2u);
}

}  // namespace
