/*
 * Keeps one OpenGL context per test suite in static state. BereiteKontextVor resets the shared
 * variables and the context module's own state, then sets the picture size. OeffneKontext opens
 * the context and stores its success and error text, which SetUp checks before every test, and
 * TearDownTestSuite closes it. restingStateFaults queries the live context's flags, masks and
 * modes and lists each deviation from the resting state as one text.
 */
#include "GLKontextTest.h"

#include <GL/gl.h>

#include <sstream>

#include "GLKontext.h"
#include "Variablen.h"

// Static, so the result of opening once per suite reaches every test's SetUp; it is false until
// OeffneKontext succeeds.
bool GLKontextTest::opened_ = false;
std::string GLKontextTest::openError_;

void GLKontextTest::BereiteKontextVor(int breite, int hoehe) {
  SetzeVariablenZurueck();
  // The size is assigned after both resets, so neither reset can change it.
  SetzeGLKontextZurueck();
  Bildbreite = breite;
  Bildhoehe = hoehe;
}

void GLKontextTest::OeffneKontext() {
  // The haze colour is set before opening, because the start-up render state is built from the
  // values set so far.
  SetzeDunstfarbeGL();
  std::string error;
  opened_ = InitialisiereOpenGL(error);
  openError_ = error;
}

void GLKontextTest::TearDownTestSuite() { BeendeOpenGL(); }

// Ends each test at once when the suite's context did not open, and prints the error OeffneKontext
// kept.
void GLKontextTest::SetUp() { ASSERT_TRUE(opened_) << openError_; }

std::string restingStateFaults(bool depthTest) {
  std::ostringstream out;
  // Writes the name and the actual state, such as "fog on; ", only on a mismatch, so a fully
  // correct state gives an empty string.
  auto expect = [&](const char* name, bool actual, bool wanted) {
    if (actual != wanted) out << name << (actual ? " on; " : " off; ");
  };
  expect("texturing", glIsEnabled(GL_TEXTURE_2D), false);
  expect("blending", glIsEnabled(GL_BLEND), false);
  expect("alpha test", glIsEnabled(GL_ALPHA_TEST), false);
  expect("fog", glIsEnabled(GL_FOG), false);
  expect("point smoothing", glIsEnabled(GL_POINT_SMOOTH), false);
  expect("line smoothing", glIsEnabled(GL_LINE_SMOOTH), false);
  expect("depth test", glIsEnabled(GL_DEPTH_TEST), depthTest);
  expect("culling", glIsEnabled(GL_CULL_FACE), true);
  GLboolean mask = GL_FALSE;
  glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
  // Depth writes must stay on whether or not the routine leaves the depth test on.
  expect("depth writes", mask == GL_TRUE, true);
  GLint v = 0;
  glGetIntegerv(GL_FRONT_FACE, &v);
  if (v != GL_CW) out << "front faces not clockwise; ";
  glGetIntegerv(GL_CULL_FACE_MODE, &v);
  if (v != GL_BACK) out << "not culling back faces; ";
  glGetIntegerv(GL_SHADE_MODEL, &v);
  if (v != GL_FLAT) out << "not flat shading; ";
  glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &v);
  if (v != GL_REPLACE) out << "texture environment not GL_REPLACE; ";
  glGetIntegerv(GL_MATRIX_MODE, &v);
  if (v != GL_PROJECTION) out << "projection matrix not current; ";
  // Read last, so it reports an error raised by any query above or left by earlier drawing;
  // reading it also clears that flag.
  const GLenum e = glGetError();
  if (e != GL_NO_ERROR) out << "OpenGL error 0x" << std::hex << e << "; ";
  return out.str();
}
