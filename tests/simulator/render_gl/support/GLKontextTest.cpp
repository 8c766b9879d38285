#include "GLKontextTest.h"

#include "GLKontext.h"
#include "Variablen.h"

bool GLKontextTest::opened_ = false;
std::string GLKontextTest::openError_;

void GLKontextTest::BereiteKontextVor(int breite, int hoehe) {
  SetzeVariablenZurueck();
  SetzeGLKontextZurueck();
  Bildbreite = breite;
  Bildhoehe = hoehe;
}

void GLKontextTest::OeffneKontext() {
  SetzeDunstfarbeGL();
  std::string error;
  opened_ = InitialisiereOpenGL(error);
  openError_ = error;
}

void GLKontextTest::TearDownTestSuite() { BeendeOpenGL(); }

void GLKontextTest::SetUp() { ASSERT_TRUE(opened_) << openError_; }
