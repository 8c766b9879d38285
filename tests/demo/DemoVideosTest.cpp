/*
 * Writes the three end videos and reads each back as 160 by 120 Motion JPEG at 10 frames per
 * second. Each must have 20 frames, be under 100000 bytes, and have a last frame that decodes and
 * differs from its first. The first frames of neighbouring clips must differ, so each clip shows
 * its own scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "Avi.h"
#include "DemoVideos.h"
#include "Pictures.h"

namespace fs = std::filesystem;

TEST(DemoVideos, TheThreeEndVideosAreShortMotionJpegClipsOfDifferentScenes) {
  const fs::path root = fs::temp_directory_path() / ("kx_demo_videos_" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "Daten" / "Anim");
  std::string error;
  ASSERT_TRUE(kx::demo::writeDemoVideos(root, error)) << error;
  std::string firstFrames[3];
  int i = 0;
  for (const char* name : {"absturz.avi", "aussenlandung.avi", "geschafft.avi"}) {
    SCOPED_TRACE(name);
    const kx::kit::AviInfo info = kx::kit::readAvi(root / "Daten" / "Anim" / name);
    ASSERT_TRUE(info.ok) << info.error;
    EXPECT_EQ(info.codec, kx::kit::kAviMotionJpeg);
    EXPECT_EQ(info.width, 160);
    EXPECT_EQ(info.height, 120);
    EXPECT_EQ(info.framesPerSecond, 10);
    ASSERT_EQ(info.frames.size(), 20u);
    EXPECT_TRUE(kx::kit::decodeJpeg(info.frames.back()).ok());
    EXPECT_NE(info.frames.front(), info.frames.back());  // it moves
    EXPECT_LT(fs::file_size(root / "Daten" / "Anim" / name), 100000u);
    firstFrames[i++] = info.frames.front();
  }
  // Only neighbouring pairs are compared, not the first clip with the third.
  EXPECT_NE(firstFrames[0], firstFrames[1]);
  EXPECT_NE(firstFrames[1], firstFrames[2]);
  fs::remove_all(root);
}
