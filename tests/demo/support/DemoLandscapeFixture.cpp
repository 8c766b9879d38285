/*
 * Builds one demo installation per test suite and process in SetUpTestSuite and removes it in
 * TearDownTestSuite. Before each test it resets the simulator's globals, points their paths at
 * that installation and reads the height file's header; TearDown clears the installation root
 * again.
 */
#include "DemoLandscapeFixture.h"

#include <string>
#include <system_error>

#include <unistd.h>

#include "DemoInstallation.h"
#include "Landschafttools.h"
#include "Paths.h"
#include "Variablen.h"

namespace fs = std::filesystem;

fs::path DemoLandscapeFixture::root_;

void DemoLandscapeFixture::SetUpTestSuite() {
  // One installation per test process: CTest runs the tests side by side.
  root_ = fs::path(KX_BUILD_DIR) / "test_tmp" /
          (std::string(::testing::UnitTest::GetInstance()->current_test_suite()->name()) + "_" +
           std::to_string(getpid()));
  fs::remove_all(root_);
  std::string error;
  ASSERT_TRUE(kx::demo::generateDemoInstallation(root_, error)) << error;
}

void DemoLandscapeFixture::TearDownTestSuite() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of teardown.
  fs::remove_all(root_, ec);
}

void DemoLandscapeFixture::SetUp() {
  kx::files::setInstallationRoot(root_);
  SetzeVariablenZurueck();
  SetzeLandschafttoolsZurueck();
  Basisverzeichnis = kx::files::basePathWindows();
  Landschaftsname = kx::demo::kLandscapeName;
  BaueDatenpfade();
  std::string fehler;
  ASSERT_TRUE(LeseHoehenKopf(fehler)) << fehler;
}

void DemoLandscapeFixture::TearDown() { kx::files::setInstallationRoot({}); }
