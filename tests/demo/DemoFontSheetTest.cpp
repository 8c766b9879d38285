/*
 * Writes the demo font sheet twice into a fresh tree, requires the bytes to match, and checks that
 * the 256 by 256 PCX has ink in every glyph cell of styles 6, 12 and 8. It then points the
 * installation at that tree and loads the panel font texture through a software renderer.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "AtomicWrite.h"
#include "DemoFontSheet.h"
#include "Kit3DSoftware.h"
#include "Paths.h"
#include "Pictures.h"
#include "Variablen.h"
#include "Zeichenroutinen.h"

namespace kx::demo {
namespace {
namespace fs = std::filesystem;

TEST(DemoFontSheetTest, WritesTheSheetDeterministicallyAndThePanelFontLoadsIt) {
  const fs::path root = fs::temp_directory_path() / ("kx_demo_fonts_" + std::to_string(::getpid()));
  const fs::path file = root / "Daten" / "Allgemeines" / "Fonts" / "Font6_12_9.PCX";
  std::string bytes[2];
  for (int run = 0; run < 2; ++run) {
    // Each run clears the tree, so the second run cannot reuse the first run's file.
    fs::remove_all(root);
    fs::create_directories(file.parent_path());
    std::string error;
    ASSERT_TRUE(writeDemoFontSheet(root, error)) << error;
    ASSERT_TRUE(kx::files::readFile(file, bytes[run]));
  }
  EXPECT_EQ(bytes[0], bytes[1]);
  const auto sheet = kx::kit::readPcx(file);
  ASSERT_TRUE(sheet.ok());
  ASSERT_EQ(sheet.image.width(), 256);
  ASSERT_EQ(sheet.image.height(), 256);
  // Every glyph cell of the three layouts holds some ink ("." and "," are small but not empty).
  for (int32_t stil : {6, 12, 8}) {
    for (int c = 1; c < 256; ++c) {
      int32_t l, o, r, u;
      // glyphCell returns false for characters that have no cell in this layout; l, o, r and u are
      // inclusive bounds.
      if (!glyphCell(stil, static_cast<unsigned char>(c), l, o, r, u)) continue;
      int ink = 0;
      for (int y = o; y <= u; ++y)
        for (int x = l; x <= r; ++x) ink += sheet.image.at(x, y) != 0;
      EXPECT_GT(ink, 0) << "style " << stil << " character " << c;
    }
  }

  // The panel font texture loads from the installation's data paths.
  kx::files::setInstallationRoot(root);
  // The variables, the base path and the data paths are set before the texture loads, because the
  // load finds the sheet through them.
  SetzeVariablenZurueck();
  Basisverzeichnis = kx::files::basePathWindows();
  BaueDatenpfade();
  kx::kit::SoftwareRenderer3D renderer;
  // The renderer is installed before LadeSchrifttextur so that the texture is created in it, which
  // leaves one live texture.
  kx::kit::setRenderer3D(&renderer);
  SetzeZeichenroutinenZurueck();
  LadeSchrifttextur();
  EXPECT_NE(Schrifttextur, kx::kit::kNoTexture);
  EXPECT_EQ(renderer.liveTextures(), 1);
  // The renderer hook is cleared before the local renderer goes out of scope.
  kx::kit::setRenderer3D(nullptr);
  kx::files::setInstallationRoot({});
  fs::remove_all(root);
}

}  // namespace
}  // namespace kx::demo
