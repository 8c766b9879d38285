/*
 * Generates the demo pictures twice into a fresh folder. It checks that the desk picture reads
 * back as a 1024 by 768 JPEG and the logo as a 128 by 128 PCX, and that the desk picture's bytes
 * are the same in both runs.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "AtomicWrite.h"
#include "DemoPictures.h"
#include "Pictures.h"

namespace kx::demo {
namespace {
namespace fs = std::filesystem;

TEST(DemoPicturesTest, WritesReadablePicturesDeterministically) {
  const fs::path root = fs::temp_directory_path() / ("kx_demo_pictures_" + std::to_string(::getpid()));
  std::string bytes[2];
  for (int run = 0; run < 2; ++run) {
    // Each run starts from an empty folder, so the second run's bytes cannot be the first run's
    // file.
    fs::remove_all(root);
    fs::create_directories(root / "Daten" / "Allgemeines");
    std::string error;
    ASSERT_TRUE(writeDemoPictures(root, error)) << error;
    const auto desk = kx::kit::readJpeg(root / "Daten" / "Allgemeines" / "schreibtisch.jpg");
    ASSERT_TRUE(desk.ok());
    EXPECT_EQ(desk.image.width(), 1024);
    EXPECT_EQ(desk.image.height(), 768);
    const auto logo = kx::kit::readPcx(root / "Daten" / "Allgemeines" / "Logo.pcx");
    ASSERT_TRUE(logo.ok());
    EXPECT_EQ(logo.image.width(), 128);
    EXPECT_EQ(logo.image.height(), 128);
    ASSERT_TRUE(kx::files::readFile(root / "Daten" / "Allgemeines" / "schreibtisch.jpg", bytes[run]));
  }
  EXPECT_EQ(bytes[0], bytes[1]);
  fs::remove_all(root);
}

}  // namespace
}  // namespace kx::demo
