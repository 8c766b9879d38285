// The text and needle routines that transform their points into the view frame.
#include <GL/gl.h>

#include "AC.h"
#include "GLLinien.h"
#include "GLText.h"
#include "Transformationen.h"
#include "Win_Verwaltung_Hilfsroutinen.h"

namespace {

// Maps a view-frame point to GL coordinates: view y becomes GL x, view z negated becomes GL y and
// view x negated becomes GL z, so a point with positive view x lies in front of a camera looking
// down GL's negative z axis.
void vertex(const Punkt3D& v) { glVertex3f(v.y, -v.z, -v.x); }

// Modulate mode multiplies the glyph texture by the colour set here, so one font texture serves
// every text colour. The alpha test drops texels at or below 0.95 instead of blending them. Each
// call needs a textEnde after its quads.
void textBeginn(uint32_t textur, float red, float green, float blue) {
  glBindTexture(GL_TEXTURE_2D, textur);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_GREATER, 0.95f);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  glColor3f(red, green, blue);
}

// Undoes textBeginn by setting fixed values, not the earlier ones: the environment mode is
// GL_REPLACE afterwards, whatever it was before.
void textEnde() {
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_ALPHA_TEST);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_FASTEST);
}

// One glyph quad whose corners are already in the view frame.
void glyphe(const Punkt3D (&v)[4], const GlyphenzelleGL& z) {
  // Corners v[0] to v[3] take the cell's left-top, right-top, right-bottom and left-bottom texture
  // coordinates, so callers must pass the corners in that order.
  glBegin(GL_QUADS);
  glTexCoord2f(z.sLinks, z.tOben);
  vertex(v[0]);
  glTexCoord2f(z.sRechts, z.tOben);
  vertex(v[1]);
  glTexCoord2f(z.sRechts, z.tUnten);
  vertex(v[2]);
  glTexCoord2f(z.sLinks, z.tUnten);
  vertex(v[3]);
  glEnd();
}

}  // namespace

void ZeichneText3DGL(int32_t style, std::string_view text, float depth, float centreY, float centreZ, float width,
                     float height, float red, float green, float blue) {
  // Fog is switched off for panel text and is not switched back on here.
  glDisable(GL_FOG);
  textBeginn(ZweiFensterModus == 1 ? Schrifttextur2 : Schrifttextur1, red, green, blue);
  for (const Textquad3DGL& q : Text3DQuadsGL(style, text, depth, centreY, centreZ, width, height)) {
    Punkt3D v[4];
    // These corners are cockpit-frame points, each converted into the view frame before drawing.
    for (int i = 0; i < 4; ++i) CockpitpunktZuSicht(q.ecken[i].x, q.ecken[i].y, q.ecken[i].z, v[i].x, v[i].y, v[i].z);
    glyphe(v, q.zelle);
  }
  textEnde();
}

void ZeichneText3DGedrehtGL(int32_t style, std::string_view text, float x, float y, float z, float charWidth,
                            float height, float red, float green, float blue) {
  // Fog stays as the scene set it.
  textBeginn(Schrifttextur1, red, green, blue);
  // Peilung's bearing from the eye to the text point, divided by 57.3 to turn degrees into
  // radians, is the angle passed to the quad builder.
  const float winkel = Peilung(AugeX, AugeY, x, y) / 57.3f;
  for (const Textquad3DGL& q : Text3DGedrehtQuadsGL(style, text, x, y, z, charWidth, height, winkel)) {
    Punkt3D v[4];
    for (int i = 0; i < 4; ++i) {
      // Here the corners are world points. Cockpitansicht 0 selects the outside view and every
      // other value the cockpit view.
      if (Cockpitansicht == 0) WeltpunktZuAussensicht(q.ecken[i].x, q.ecken[i].y, q.ecken[i].z, v[i].x, v[i].y, v[i].z);
      else WeltpunktZuCockpitsicht(q.ecken[i].x, q.ecken[i].y, q.ecken[i].z, v[i].x, v[i].y, v[i].z);
    }
    glyphe(v, q.zelle);
  }
  textEnde();
}

void ZeichneZeigerGL(int32_t shape, float centreY, float centreZ, float innerLength, float length, float width,
                     float red, float green, float blue, float angle) {
  glEnable(GL_BLEND);
  glEnable(GL_LINE_SMOOTH);
  glEnable(GL_POINT_SMOOTH);
  const ZeigerGeometrieGL g =
      ZeigerGeometrie(shape, Cockpitdaten.Panelursprung, centreY, centreZ, innerLength, length, width, angle);
  // The colour arguments are 0..255 and are scaled to GL's 0..1 range, e.g. 128 gives about 0.502.
  const float r = red / 255.0f, gr = green / 255.0f, b = blue / 255.0f;
  if (g.art == ZeigerartGL::Linie || g.art == ZeigerartGL::LinieUndPunkt) {
    Punkt3D a, e;
    CockpitpunktZuSicht(g.punkte[0].x, g.punkte[0].y, g.punkte[0].z, a.x, a.y, a.z);
    CockpitpunktZuSicht(g.punkte[1].x, g.punkte[1].y, g.punkte[1].z, e.x, e.y, e.z);
    // Shape 1 is one pixel wide; shape 5 takes its width argument as the line width in pixels.
    const float breite = g.art == ZeigerartGL::Linie ? 1.0f : width;
    ZeichneLinie3DGL(a.x, a.y, a.z, e.x, e.y, e.z, breite, r, gr, b);
  }
  if (g.art == ZeigerartGL::LinieUndPunkt) {
    Punkt3D c;
    CockpitpunktZuSicht(g.punkt.x, g.punkt.y, g.punkt.z, c.x, c.y, c.z);
    glPointSize(static_cast<float>(ZeigerpunktGroesse(Bildbreite)));
    glColor3f(r, gr, b);
    glBegin(GL_POINTS);
    vertex(c);
    glEnd();
  }
  if (g.art == ZeigerartGL::Polygon) {
    Punkt3D v[5];
    // v holds five corners, so g.anzahl must not exceed 5 here.
    FlugzeugpunkteZuCockpitsicht(g.anzahl, g.punkte, v);
    // Flat shading with one glColor fills the needle in a single colour; the shade model stays
    // flat after this function returns.
    glShadeModel(GL_FLAT);
    glColor3f(r, gr, b);
    glBegin(GL_POLYGON);
    for (int32_t i = 0; i < g.anzahl; ++i) vertex(v[i]);
    glEnd();
  }
  glDisable(GL_BLEND);
  glDisable(GL_LINE_SMOOTH);
  glDisable(GL_POINT_SMOOTH);
}
