#pragma once
// The one window and OpenGL context of a test suite (SDL offscreen, EGL + llvmpipe): opened before
// the suite's first test, closed after its last; each test fails at once where it did not open.
#include <gtest/gtest.h>

#include <string>

class GLKontextTest : public ::testing::Test {
 protected:
  // Resets the shared state and the context's own, for a window of `breite` x `hoehe`.
  static void BereiteKontextVor(int breite, int hoehe);
  // Opens the window with the values set so far (the start-up render state is made from them).
  static void OeffneKontext();
  static void OeffneKontext(int breite, int hoehe) {
    BereiteKontextVor(breite, hoehe);
    OeffneKontext();
  }
  static void TearDownTestSuite();

  void SetUp() override;

 private:
  static bool opened_;
  static std::string openError_;
};

// Deviations from the resting render state every drawing routine leaves behind, as one text (empty
// when none); `depthTest` is what the routine leaves (the logo leaves it off).
std::string restingStateFaults(bool depthTest = true);
