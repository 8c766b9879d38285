// Kestrix_GL without a usable OpenGL context: a message and a non-zero status, never a run that
// draws nothing. (The normal run of the program is the simulator programs' end-to-end test.)
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {
namespace fs = std::filesystem;

TEST(KestrixGLE2ETest, NoContextMeansAMessageAndAFailureStatus) {
  const fs::path root = fs::temp_directory_path() / ("kx_gl_e2e_" + std::to_string(::getpid()));
  fs::remove_all(root);
  const std::string demo = std::string(KX_BUILD_DIR) + "/bin/kestrix_demo '" + root.string() + "'";
  ASSERT_EQ(std::system(demo.c_str()), 0) << demo;
  const fs::path log = root / "stderr.txt";
  // Mesa cannot make a compatibility context of version 1.1: the context creation fails.
  const std::string command = "cd '" + (root / "EXE").string() + "' && KESTRIX_ROOT='" + root.string() +
                              "' SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy "
                              "MESA_GL_VERSION_OVERRIDE=1.1 KESTRIX_KEY_SCRIPT='28@0-60000' timeout 60 '" +
                              std::string(KX_EXE_DIR) + "/Kestrix_GL' 2> '" + log.string() + "'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_NE(WEXITSTATUS(status), 0);
  EXPECT_NE(WEXITSTATUS(status), 124) << "the program ran on until the timeout";
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("cannot be opened"), std::string::npos) << text.str();
  std::error_code ec;
  fs::remove_all(root, ec);
}

}  // namespace
