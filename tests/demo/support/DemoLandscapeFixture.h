#pragma once
// A demo installation generated once per test process, with the simulator's paths pointing into
// its landscape and the height file's header read.
#include <gtest/gtest.h>

#include <filesystem>

class DemoLandscapeFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  static std::filesystem::path root_;
};
