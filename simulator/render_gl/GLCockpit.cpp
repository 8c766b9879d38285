/*
 * Draws the cockpit layer of the OpenGL view. This covers the panel and compass strip as textured
 * quads cut from kit picture buffers, the yaw string, lamps, readouts and ballast bar on the panel
 * plane, the guide lines, the 2D status texts, and the kit's message and navigation pages copied
 * in as pixel rectangles. Panel positions are millimetres from Cockpitdaten.Panelursprung, turned
 * into sight coordinates by CockpitpunktZuSicht and into GL axes by vertex. The texture loaders
 * must run before the panel is drawn, because the draw functions bind the names left in
 * InstrumentenbretttexturenGL and Instrumententextur. RichteCockpitGLEin hooks the draw functions
 * into Szenenteile.
 */
#include "GLCockpit.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "AC.h"
#include "Cockpit.h"
#include "Cockpit_Instrumente.h"
#include "Flugverkehr.h"
#include "GLBild.h"
#include "GLKontext.h"
#include "GLLinien.h"
#include "GLText.h"
#include "Navigationsanzeige.h"
#include "NumberFormat.h"
#include "Tasten_Ansicht.h"
#include "Sollfahrttools.h"
#include "Steuerung.h"
#include "Strings.h"
#include "Tasten_Optionen.h"
#include "Transformationen.h"
#include "Win_Verwaltung_Foto.h"
#include "Win_Verwaltung_Hilfsroutinen.h"
#include "fliegen_Hilfsmotor.h"
#include "fliegen_Kamera.h"

uint32_t InstrumentenbretttexturenGL[2][2];

// Yaw-string shapes for low speeds, picked by FadenformGL: four offsets from the attachment point,
// the first always zero. Row 0, for a rounded speed of 5 or more, trails furthest back (x -0.15),
// and row 5 trails least (-0.09).
const float Fadenformen[6][4][3] = {
    {{0, 0, 0}, {-0.06f, 0, -0.02f}, {-0.11f, 0, -0.035f}, {-0.15f, 0, -0.05f}},
    {{0, 0, 0}, {-0.06f, -0.005f, -0.018f}, {-0.1f, 0.005f, -0.03f}, {-0.14f, -0.003f, -0.042f}},
    {{0, 0, 0}, {-0.05f, -0.005f, -0.016f}, {-0.09f, 0.006f, -0.025f}, {-0.13f, -0.005f, -0.04f}},
    {{0, 0, 0}, {-0.04f, -0.006f, -0.014f}, {-0.08f, 0.007f, -0.021f}, {-0.12f, -0.006f, -0.035f}},
    {{0, 0, 0}, {-0.03f, -0.005f, -0.012f}, {-0.065f, 0.007f, -0.02f}, {-0.1f, -0.005f, -0.03f}},
    {{0, 0, 0}, {-0.03f, -0.005f, -0.01f}, {-0.05f, 0.004f, -0.018f}, {-0.09f, -0.003f, -0.025f}},
};

namespace {

int32_t runde(double x) { return static_cast<int32_t>(std::nearbyint(x)); }

// A switch counts as on only when it is exactly 1.
bool schalter(int k) { return Cockpitdaten.Schalter[k] == 1; }

Punkt3D sicht(const Punkt3D& p) {
  Punkt3D s;
  CockpitpunktZuSicht(p.x, p.y, p.z, s.x, s.y, s.z);
  return s;
}

// Sight (x, y, z) becomes GL (y, -z, -x): positive sight x goes to the GL camera's -z, in front of
// it, and sight z turns into -GL y.
void vertex(const Punkt3D& v) { glVertex3f(v.y, -v.z, -v.x); }

// A point of the panel plane, millimetres sideways and down from the panel origin.
Punkt3D panelpunkt(float querMm, float tiefMm) {
  const Punkt3D& o = Cockpitdaten.Panelursprung;
  // The panel is a plane of constant x; millimetres are divided by 1000, sideways along y and
  // downward along z.
  return {o.x, o.y + querMm / 1000, o.z + tiefMm / 1000};
}

// A sheet cell on the panel with its reference pixel at (querMm, tiefMm) from the panel origin.
void texturelement(const TexturelementTyp& t, float querMm, float tiefMm) {
  const Punkt3D p = panelpunkt(querMm, tiefMm);
  ZeichneTexturflaecheGL(t.BezugX, t.BezugY, t.QuadX, p.x, p.y, p.z, querMm, tiefMm, t.QuadY, t.Breite, t.Hoehe);
}

void paneltext(int32_t stil, std::string_view text, float quer, float tief, float breite, float hoehe, float r,
               float g, float b) {
  const Punkt3D& o = Cockpitdaten.Panelursprung;
  // Position and size arrive in millimetres and are divided by 1000 like panelpunkt.
  ZeichneText3DGL(stil, text, o.x, o.y + quer / 1000, o.z + tief / 1000, breite / 1000, hoehe / 1000, r, g, b);
}

// Blending and point smoothing are switched off again afterwards, and texturing stays off; pos
// holds millimetres sideways and down.
void lampe(const int32_t pos[2], float groesse, float r, float g, float b) {
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_POINT_SMOOTH);
  glDisable(GL_TEXTURE_2D);
  glPointSize(groesse);
  glColor3f(r, g, b);
  glBegin(GL_POINTS);
  vertex(sicht(panelpunkt(static_cast<float>(pos[0]), static_cast<float>(pos[1]))));
  glEnd();
  glDisable(GL_BLEND);
  glDisable(GL_POINT_SMOOTH);
}

// A kit buffer's top-left w x h rectangle drawn with its lower-left corner at window pixel (x, y),
// in the buffer's own colours. The rows are laid out here, so the row length is exactly w.
void zeichneKitpuffer(const kx::kit::Buffer& puffer, int32_t w, int32_t h, int32_t x, int32_t y) {
  // A request larger than the buffer is cut to its size, and an empty rectangle draws nothing.
  w = std::min(w, puffer.width());
  h = std::min(h, puffer.height());
  if (w <= 0 || h <= 0) return;
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  for (int32_t zeile = 0; zeile < h; ++zeile) {
    // Memory row 0 is the rectangle's bottom row.
    const kx::kit::Pixel* quelle = puffer.row(h - 1 - zeile);
    uint8_t* ziel = rgb.data() + static_cast<size_t>(zeile) * w * 3;
    for (int32_t s = 0; s < w; ++s) {
      ziel[s * 3 + 0] = static_cast<uint8_t>(kx::kit::redOf(quelle[s]));
      ziel[s * 3 + 1] = static_cast<uint8_t>(kx::kit::greenOf(quelle[s]));
      ziel[s * 3 + 2] = static_cast<uint8_t>(kx::kit::blueOf(quelle[s]));
    }
  }
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_FOG);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // A projection in window pixels; it stays in place after the call.
  gluOrtho2D(0, Bildbreite - 1, 0, Bildhoehe - 1);
  // The window lies over whatever depth the frame left there.
  glPushAttrib(GL_ENABLE_BIT);
  glDisable(GL_DEPTH_TEST);
  // A raster position left of or below the window would be invalid and draw nothing: start
  // inside and skip the rows and columns that lie outside.
  const int32_t sx = std::max(0, -x), sy = std::max(0, -y);
  // Example: x = -10 puts the raster at column 0, and SKIP_PIXELS 10 drops the ten columns left of
  // the window; ROW_LENGTH w keeps the row stride at the full rectangle width while fewer pixels
  // are drawn.
  glRasterPos2i(x + sx, y + sy);
  // The 3-byte pixel rows are unpadded, so byte alignment is needed when w x 3 is not a multiple
  // of 4.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, w);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, sx);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, sy);
  if (w > sx && h > sy) glDrawPixels(w - sx, h - sy, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  // The unpack state goes back to its defaults, so later pixel and texture uploads read tightly
  // packed data from its start.
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPopAttrib();
}

// The codes with a verdict text: 0 (none) and 5 (broken in the air) show nothing.
bool hatLandeurteil(int32_t code) { return code >= 2 && code <= 7; }

}  // namespace

// ---- Textures ---------------------------------------------------------------------------------

std::vector<uint8_t> BlattTexelGL(const kx::kit::Buffer& bild, int32_t left, int32_t top) {
  // Cuts the 256 x 256 area at (left, top) of a kit picture into RGBA. Pure black gets alpha 0 and
  // every other colour is opaque, so black acts as the transparent colour that the GL_GREATER 0
  // alpha test in ZeichneInstrumentenbrettGL discards.
  std::vector<uint8_t> texel(256 * 256 * 4);
  for (int32_t y = 0; y < 256; ++y) {
    for (int32_t x = 0; x < 256; ++x) {
      const kx::kit::Pixel p = bild.at(left + x, top + y);
      uint8_t* t = &texel[(static_cast<size_t>(y) * 256 + x) * 4];
      t[0] = static_cast<uint8_t>(kx::kit::redOf(p));
      t[1] = static_cast<uint8_t>(kx::kit::greenOf(p));
      t[2] = static_cast<uint8_t>(kx::kit::blueOf(p));
      t[3] = (p & 0xFFFFFFu) == 0 ? 0 : 255;
    }
  }
  return texel;
}

void LadeInstrumententexturGL() {
  const kx::kit::Buffer* blatt = kx::kit::bufferByHandle(Instrumentenbildpuffer);
  if (!blatt) return;
  // The old name is deleted before the new texture is made, so repeated loads do not pile up
  // textures.
  if (Instrumententextur != 0) glDeleteTextures(1, &Instrumententextur);
  // The instrument sheet starts at row 224 of its picture buffer, the origin that the compass
  // strip coordinates subtract.
  const std::vector<uint8_t> texel = BlattTexelGL(*blatt, 0, 224);
  ErzeugeTexturGL(256, 256, 0, 0, GL_RGBA, GL_RGBA, texel.data(), Instrumententextur);
}

void LadeInstrumentenbretttexturenGL() {
  const kx::kit::Buffer* bild = kx::kit::bufferByHandle(Instrumentenbrettpuffer);
  if (!bild) return;
  // The panel picture is split into 2 x 2 squares of 256 pixels, [c][r] taking the square at (256
  // c, 256 r); unlike the instrument sheet, these get the mipmap and filter arguments 1.
  for (int c = 0; c < 2; ++c) {
    for (int r = 0; r < 2; ++r) {
      uint32_t& t = InstrumentenbretttexturenGL[c][r];
      if (t != 0) glDeleteTextures(1, &t);
      const std::vector<uint8_t> texel = BlattTexelGL(*bild, 256 * c, 256 * r);
      ErzeugeTexturGL(256, 256, 1, 1, GL_RGBA, GL_RGBA, texel.data(), t);
    }
  }
}

// ---- Panel ------------------------------------------------------------------------------------

void ZeichneInstrumentenbrettGL() {
  // Nothing is drawn when the panel origin lies 0.2 or less ahead of the eye.
  if (sicht(Cockpitdaten.Panelursprung).x <= 0.2f) return;
  // With GrafikkartenModus 1 the texture coordinates are inset to 0.002..0.998, so the quads'
  // edges stay inside the texture.
  const float a = GrafikkartenModus == 1 ? 0.002f : 0.0f, b = GrafikkartenModus == 1 ? 0.998f : 1.0f;
  const float s[4] = {a, b, b, a}, t[4] = {a, a, b, b};
  Punkt3D p[9];
  for (int k = 0; k < 9; ++k) p[k] = sicht(Panelpunkte[k]);
  glAlphaFunc(GL_GREATER, 0);
  glEnable(GL_ALPHA_TEST);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  for (int r = 0; r < 2; ++r) {
    for (int c = 0; c < 2; ++c) {
      // Panelpunkte is a row-major 3 x 3 grid, and quad (c, r) takes corners k, k+1, k+4, k+3
      // around its cell. Example: c 1, r 0 gives 1, 2, 5, 4.
      const int k = c + 3 * r;
      const int ecke[4] = {k, k + 1, k + 4, k + 3};
      glBindTexture(GL_TEXTURE_2D, InstrumentenbretttexturenGL[c][r]);
      glBegin(GL_QUADS);
      for (int i = 0; i < 4; ++i) {
        glTexCoord2f(s[i], t[i]);
        vertex(p[ecke[i]]);
      }
      glEnd();
    }
  }
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_BLEND);
  glDisable(GL_ALPHA_TEST);
}

float KompassFlatterfaktorGL(uint8_t simulationLaeuft, double zufall) {
  // Before the start the strip stands at the heading without flutter.
  if (simulationLaeuft != 1) return 1.0f;
  // The flutter factor comes from the random value: zufall 0.5 gives (0.5 - 2) x 0.01 + 1 = 0.985.
  return static_cast<float>((zufall - 2.0) * 0.01 + 1.0);
}

KompassbandGL KompassbandKoordinatenGL(int32_t texturX, int32_t texturY, float breite, float hoehe, float massstab,
                                        float kompasskurs, float schiebewinkel, float faktor) {
  KompassbandGL k;
  // The window is breite / massstab texels wide, centred on the heading column u, and hoehe /
  // massstab high from texturY. Example: u 128, breite 40, massstab 2 gives s0 = 118/255 and s1 =
  // 138/255.
  const int32_t u = compassStripColumn(texturX, kompasskurs, schiebewinkel, faktor);
  k.s0 = (static_cast<float>(u) - breite / 2 / massstab) / 255;
  k.s1 = k.s0 + breite / massstab / 255;
  // The texture starts at sheet row 224 (LadeInstrumententexturGL), so that row is t = 0.
  k.t0 = static_cast<float>(texturY - 224) / 255;
  k.t1 = k.t0 + hoehe / massstab / 255;
  return k;
}

void ZeichneInstrumentbildGL() {
  const CockpitdatenTyp& c = Cockpitdaten;
  // The strip size in texels is divided by Panelmassstab, so a zero or negative scale draws
  // nothing.
  if (Panelmassstab <= 0) return;
  const Punkt3D& o = c.Panelursprung;
  // The compass rectangle on the panel plane is centred sideways at KompassQuer and is
  // KompassBreite wide; it reaches KompassHoehe down from KompassTief, all in millimetres.
  const float y0 = o.y + c.KompassQuer / 1000 - c.KompassBreite / 2000, y1 = y0 + c.KompassBreite / 1000;
  const float z0 = o.z + c.KompassTief / 1000, z1 = z0 + c.KompassHoehe / 1000;
  const Punkt3D ecken[4] = {{o.x, y0, z0}, {o.x, y1, z0}, {o.x, y1, z1}, {o.x, y0, z1}};
  // RandomReal is drawn only while the simulation runs; before the start the factor is 1 in any
  // case.
  const float faktor = KompassFlatterfaktorGL(SimulationLaeuft, SimulationLaeuft == 1 ? RandomReal() : 0.0);
  const KompassbandGL k = KompassbandKoordinatenGL(c.KompassTexturX, c.KompassTexturY, c.KompassBreite,
                                                   c.KompassHoehe, Panelmassstab, Kompasskurs, Schiebewinkel, faktor);
  const float s[4] = {k.s0, k.s1, k.s1, k.s0}, t[4] = {k.t0, k.t0, k.t1, k.t1};
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_ALPHA_TEST);
  glBindTexture(GL_TEXTURE_2D, Instrumententextur);
  glBegin(GL_QUADS);
  for (int i = 0; i < 4; ++i) {
    glTexCoord2f(s[i], t[i]);
    vertex(sicht(ecken[i]));
  }
  glEnd();
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_ALPHA_TEST);
}

// Example: fahrt 2.3 rounds to 2 and takes shape 3; 7 gives -2, which is clamped to 0; a negative
// speed gives 5.
int32_t FadenformGL(float fahrt) { return std::clamp(5 - runde(fahrt), 0, 5); }

FadenGL FadenGeometrieGL(const Punkt3D& A, float fahrt, float schiebewinkel, float amplitude) {
  FadenGL f;
  // Above 5.5 the string becomes three points bent by the sideslip. The angle is five times the
  // sideslip, capped at 65 degrees either way in radians, and the sag m1, m2 grows with the
  // amplitude and with fahrt / 40. Example: sideslip 0.1 gives a = 0.5.
  if (fahrt > 5.5f) {
    const float a = std::min(65 / 57.3f, std::max(-65 / 57.3f, schiebewinkel * 5));
    const float s = std::sin(a), c = std::cos(a);
    const float m1 = amplitude / 3 * fahrt / 40, m2 = amplitude * fahrt / 40;
    const Punkt3D B{A.x - 0.15f * c, A.y - 0.03f * s - m1, A.z - 0.04f * c};
    const Punkt3D C{B.x - 0.01f * c, B.y - 0.02f * s - m2, B.z - 0.02f * c};
    f.anzahl = 3;
    f.punkte[0] = A;
    f.punkte[1] = B;
    f.punkte[2] = C;
    return f;
  }
  // At 5.5 or less a table shape of four points is used, which ignores sideslip and amplitude.
  const float (&form)[4][3] = Fadenformen[FadenformGL(fahrt)];
  f.anzahl = 4;
  for (int i = 0; i < 4; ++i) f.punkte[i] = {A.x + form[i][0], A.y + form[i][1], A.z + form[i][2]};
  return f;
}

void ZeichneFadenGL() {
  CockpitdatenTyp& c = Cockpitdaten;
  const Punkt3D& A = c.Fadenpunkt;
  auto plus = [&](float x, float y, float z) { return sicht(Punkt3D{A.x + x, A.y + y, A.z + z}); };
  // The patch the string is taped on.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glColor4f(0.3f, 0.3f, 0.3f, 0.2f);
  // Fadenbefestigung 1 draws a triangular patch and any other value a quad, both translucent grey.
  if (c.Fadenbefestigung == 1) {
    glBegin(GL_TRIANGLES);
    vertex(plus(0.02f, 0, 0.01f));
    vertex(plus(-0.02f, -0.02f, -0.01f));
    vertex(plus(-0.02f, 0.02f, -0.01f));
  } else {
    glBegin(GL_QUADS);
    vertex(plus(0.02f, -0.02f, 0.01f));
    vertex(plus(-0.02f, -0.022f, -0.01f));
    vertex(plus(-0.02f, 0.022f, -0.01f));
    vertex(plus(0.02f, 0.02f, 0.01f));
  }
  glEnd();
  glDisable(GL_BLEND);

  const FadenGL f = FadenGeometrieGL(A, Fahrt, Schiebewinkel, c.Fadenamplitude);
  const float r = static_cast<float>(c.Fadenfarbe[0]) / 255, g = static_cast<float>(c.Fadenfarbe[1]) / 255,
              b = static_cast<float>(c.Fadenfarbe[2]) / 255;
  // Each pair of consecutive points becomes a line of width 3: two segments when fast, three when
  // slow.
  for (int i = 0; i + 1 < f.anzahl; ++i) {
    const Punkt3D p = sicht(f.punkte[i]), q = sicht(f.punkte[i + 1]);
    ZeichneLinie3DGL(p.x, p.y, p.z, q.x, q.y, q.z, 3, r, g, b);
  }
  // The amplitude's sign flips every frame while flying fast and running, so the sag swings from
  // side to side.
  if (Fahrt > 5.5f && SimulationLaeuft == 1) c.Fadenamplitude = -c.Fadenamplitude;
}

// ---- Lamps, readouts, guide lines -------------------------------------------------------------

bool BallastbalkenGL(const Punkt3D& o, const int32_t e[4], float wasserballast, float maxWasserballast,
                     Punkt3D (&q)[4]) {
  // No ballast leaves q unset and returns false, so no bar is drawn. e holds millimetres (left,
  // top, right, bottom); the bar's bottom stays at e[3], and its top comes from ballastBarTop for
  // the fill level.
  if (wasserballast <= 0) return false;
  const float links = o.y + static_cast<float>(e[0]) / 1000, rechts = o.y + static_cast<float>(e[2]) / 1000;
  const float z0 = static_cast<float>(e[1]), z1 = static_cast<float>(e[3]);
  const float oben = o.z + ballastBarTop(z0, z1, wasserballast, maxWasserballast) / 1000, unten = o.z + z1 / 1000;
  q[0] = {o.x, links, oben};
  q[1] = {o.x, rechts, oben};
  q[2] = {o.x, rechts, unten};
  q[3] = {o.x, links, unten};
  return true;
}

void ZeichneCockpitAnzeigenGL() {
  const CockpitdatenTyp& c = Cockpitdaten;
  // 1.-4. Trim indicator, undercarriage lever, rpm indicator, engine switch.
  ZeichneBewegteCockpitelemente(texturelement);
  // 5. MacCready readout in its own colour.
  if (schalter(9) && Panelmassstab > 0) {
    // The letter size in sheet pixels is the readout's letter height over Panelmassstab,
    // truncated.
    const TextanzeigeTyp& m = c.MacCreadyAnzeige;
    paneltext(static_cast<int32_t>(std::trunc(m.Buchstabenhoehe / Panelmassstab)),
              macCreadyText(Sollfahrtmodus, MacCready, Einheitenfaktoren[2]), m.Quer, m.Tief, m.Textbreite,
              m.Buchstabenhoehe, c.MacCreadyFarbe[0] / 255, c.MacCreadyFarbe[1] / 255, c.MacCreadyFarbe[2] / 255);
  }
  // 6. Water ballast bar, translucent.
  Punkt3D q[4];
  // Drawing the bar leaves face culling on and texturing and the alpha test off.
  if (schalter(16) && BallastbalkenGL(c.Panelursprung, c.Ballastbalken, Wasserballast, MaxWasserballast, q)) {
    glEnable(GL_CULL_FACE);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_ALPHA_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(static_cast<float>(c.BallastbalkenFarbe[0]) / 255, static_cast<float>(c.BallastbalkenFarbe[1]) / 255,
              static_cast<float>(c.BallastbalkenFarbe[2]) / 255, 0.8f);
    glBegin(GL_QUADS);
    for (const Punkt3D& p : q) vertex(sicht(p));
    glEnd();
    glDisable(GL_BLEND);
  }
  // 7.-9. Engine lamps.
  if (schalter(19)) {
    // The ignition lamp is lit while the engine runs or is starting; the run and starter lamps
    // each follow one state.
    if (MotorEingeschaltet == 1 || MotorAnlassen == 1) lampe(c.Zuendlampe, 9, 0.4f, 0, 0);
    if (MotorEingeschaltet == 1) lampe(c.Motorlampe, 8, 0.3f, 1, 0.3f);
    if (MotorAnlassen == 1) lampe(c.Anlasserlampe, 8, 1, 0.85f, 0.3f);
  }
  // 10.-11. rpm and fuel readouts.
  if (schalter(20)) {
    auto text = [](const int32_t f[4], const std::string& t) {
      paneltext(8, t, static_cast<float>(f[0]), static_cast<float>(f[1]), static_cast<float>(f[2]),
                static_cast<float>(f[3]), 0.2f, 0.2f, 0.2f);
    };
    // The rpm readout shows --- unless the engine runs; fuel is always shown, rounded.
    text(c.DrehzahlText, MotorLaeuft == 1 ? std::to_string(runde(Motordrehzahl)) : "---");
    text(c.KraftstoffText, std::to_string(runde(Kraftstoff)));
  }
}

void ZeichneCockpitHilfslinienGL() {
  if (CockpitHilfslinien != 1) return;
  glLineWidth(4);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Ten guide lines in three colour groups: 0-3 blue, 4-6 green, 7-9 red.
  for (int k = 0; k < 10; ++k) {
    if (k < 4) glColor4f(0, 0, 1, 0.3f);
    else if (k < 7) glColor4f(0, 1, 0, 0.4f);
    else glColor4f(1, 0, 0, 0.3f);
    Punkt3D v[3];
    FlugzeugpunkteZuCockpitsicht(3, Hilfslinienpunkte[k], v);
    // Each line is drawn v1, v0, v2, so point 0 is the bend between the other two.
    glBegin(GL_LINE_STRIP);
    vertex(v[1]);
    vertex(v[0]);
    vertex(v[2]);
    glEnd();
  }
  glDisable(GL_BLEND);
}

// ---- Status texts -----------------------------------------------------------------------------

StatustextMasseGL StatustextMasse(int32_t bildbreite) {
  // One of five size sets picked by the screen width class; the default serves any class other
  // than 1 to 4.
  switch (kx::aircraft::screenWidthClass(bildbreite)) {
    case 1: return {12, 8, 13};
    case 2: return {15, 12, 17};
    case 3: return {19, 12, 17};
    case 4: return {23, 12, 20};
    default: return {23, 16, 21};
  }
}

DatenleisteGL DatenleistePositionen(int32_t k) {
  // Every position is a multiple of the size k, and the fractional factors are rounded. Example: k
  // 12 gives 45.4 x 12 = 544.8, hence 545.
  const auto r = [k](double f) { return runde(f * k); };
  return {k,       14 * k,   32 * k,   r(45.4), 9 * k,     24 * k,
          r(40.7), r(51.7),  r(9.6),   r(24.4), r(41.2),   52 * k};
}

// Integer division: k 15 and m 12 give min(12, 10) = 10, and the band font never exceeds m.
int32_t DatenleisteSchriftGL(const StatustextMasseGL& g) { return std::min(g.m, 8 * g.k / 12); }

int32_t DatenleisteAbstandGL(const StatustextMasseGL& g) {
  // The band is at least one pixel taller than its letters' quad, so a larger font makes it
  // taller.
  return std::max(g.n, SchriftbandTextGL(DatenleisteSchriftGL(g)).quadhoehe + 1);
}

FremdleisteGL FremdleisteZeilen(int32_t m) {
  // The values sit at y 2, the name at least a quad plus 3 above them, and the band's top at least
  // a quad plus 1 above the name, never below 22 and 38. Example: quad 20 gives a name at 25 and a
  // top at 46, while quad 10 keeps 22 and 38.
  const int32_t q = SchriftbandTextGL(m).quadhoehe;
  FremdleisteGL f;
  f.werte = 2;
  f.name = std::max(22, f.werte + q + 3);
  f.oben = std::max(38, f.name + q + 1);
  return f;
}

std::vector<StatusteilGL> SichtbareStatusteileGL() {
  // The vector's order is the drawing order. A free camera hides every part but the video marks
  // and S, and a running recording hides the messages; the index checks keep the reads of
  // Verkehrsobjekte in ZeichneStatustexteGL in range.
  std::vector<StatusteilGL> teile;
  if (FreieKamera == 0) {
    if (Fotosucher == 1) teile.push_back(StatusteilGL::Fotosucher);
    if (Objektwahl == 1 && GewaehltesObjekt >= 0 && GewaehltesObjekt < AnzahlVerkehrsobjekte) {
      teile.push_back(StatusteilGL::Objektname);
    }
    if (Fremdansicht == 0 && (DatenboxImCockpit == 1 || Cockpitansicht == 0)) teile.push_back(StatusteilGL::Datenleiste);
    if (Fremdansicht == 1 && FremdobjektNr >= 0 && FremdobjektNr < AnzahlVerkehrsobjekte) {
      teile.push_back(StatusteilGL::Fremdleiste);
    }
    if (VideoaufnahmeLaeuft == 0) {
      if (FramerateAnzeigen == 1) teile.push_back(StatusteilGL::Framerate);
      if (Zeitraffer == 1) teile.push_back(StatusteilGL::Zeitraffer);
      if (Flugende == 1) teile.push_back(StatusteilGL::BeendenDurchEsc);
      if (Fremdansicht == 0 && PositionEingefroren == 1) teile.push_back(StatusteilGL::PositionEingefroren);
      if (Fremdansicht == 0 && Autopilot == 1) teile.push_back(StatusteilGL::Autopilot);
      if (Fremdansicht == 0 && hatLandeurteil(Landezustand)) teile.push_back(StatusteilGL::Landeurteil);
      // The prompt with the wings level, or the start coming once they are.
      if (Bildzaehler > 10 && SimulationLaeuft == 0 &&
          (std::fabs(Schraeglage) < 0.2f / 57.3f || StartVorgemerkt == 1)) {
        teile.push_back(StatusteilGL::StartHinweis);
        if (Bremsklappen > 0) teile.push_back(StatusteilGL::BremsklappenWarnung);
      }
    }
  }
  if (VideospeicherVoll == 1 && VideoaufnahmeLaeuft == 1) teile.push_back(StatusteilGL::VideoBeendet);
  if (VideoaufnahmeLaeuft == 1) teile.push_back(StatusteilGL::VideoR);
  if (FreieKamera == 1) teile.push_back(StatusteilGL::FreieKameraS);
  return teile;
}

void ZeichneStatustexteGL() {
  // Overlays pass the depth test whatever lies beneath them, and GL_LEQUAL is restored at the end.
  glDepthFunc(GL_ALWAYS);
  // The translucent bars blend with the build's one blend function, whatever drew before.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  const StatustextMasseGL g = StatustextMasse(Bildbreite);
  const int32_t X = Bildbreite / 2, Y = Bildhoehe - 1, m = g.m;
  for (const StatusteilGL teil : SichtbareStatusteileGL()) {
    switch (teil) {
      case StatusteilGL::Fotosucher: ZeichneFotoRahmenGL(); break;
      case StatusteilGL::Objektname: {
        const float gelb[3] = {241 / 255.0f, 246 / 255.0f, 186 / 255.0f};
        const int32_t H = Bildhoehe;
        FuelleRechteck2DGL(X - 25 * m, H / 2 + m, X + 25 * m, H / 2 - m, gelb[0], gelb[1], gelb[2], 1);
        ZeichneRahmen2DGL(X - 25 * m, H / 2 + m, X + 25 * m, H / 2 - m, 1, 1, 0, 0, 0, 1);
        ZeichneTextGL(X, H / 2 - m / 2, 12, 0, 0.05f, 0.05f, 0.05f, Verkehrsobjekte[GewaehltesObjekt].Name);
        break;
      }
      case StatusteilGL::Fremdleiste: {
        const VerkehrsobjektTyp& o = Verkehrsobjekte[FremdobjektNr];
        const int32_t rechts = Sichtfenster[1];
        const auto r = [&g](double f) { return runde(f * g.k); };
        const FremdleisteGL f = FremdleisteZeilen(m);
        FuelleRechteck2DGL(0, f.oben, rechts, 0, 241 / 255.0f, 246 / 255.0f, 186 / 255.0f, 0.8f);
        ZeichneTextGL(X, f.name, m, 0, 0.05f, 0.05f, 0.05f, o.Name);
        // Dark letters on the pale band, as on the data band; the heading ends a text size from
        // the right edge, so that it is whole at every width.
        constexpr float G = kBandLabelgrau / 255.0f;
        // Columns of the four value lines: three are left-aligned, from the left edge and around
        // the centre, and the heading is right-aligned at the right edge.
        const int32_t x[4] = {m, X - r(12.7), X + r(3.1), rechts - m};
        const int32_t ausrichtung[4] = {-1, -1, -1, 1};
        const std::array<std::string, 4> zeilen = Fremdleistenzeilen(o.Z, o.Fahrt, o.Steigrate, o.Kurs);
        for (size_t i = 0; i < zeilen.size(); ++i) ZeichneTextGL(x[i], f.werte, m, ausrichtung[i], G, G, G, zeilen[i]);
        break;
      }
      case StatusteilGL::Datenleiste: {
        const DatenleisteGL d = DatenleistePositionen(g.k);
        const int32_t mb = DatenleisteSchriftGL(g), nb = DatenleisteAbstandGL(g), y = Y - nb;
        // The grey band spans the full width, from the top down to two pixels below the text line.
        FuelleRechteck2DGL(0, Y, Bildbreite, Y - nb - 2, 0.66f, 0.66f, 0.66f, 0.8f);
        // Dark letters on the light band: labels and units dark grey, the readings black.
        ZeichneTextGL(d.fahrtLabel, y, mb, -1, 0.1f, 0.1f, 0.1f, TxtFahrt);
        ZeichneTextGL(d.varioLabel, y, mb, -1, 0.1f, 0.1f, 0.1f, TxtVario);
        ZeichneTextGL(d.hoeheLabel, y, mb, -1, 0.1f, 0.1f, 0.1f, HoeheUeberGrundAnzeigen == 1 ? TxtHueG : TxtHoehe);
        ZeichneTextGL(d.kursLabel, y, mb, -1, 0.1f, 0.1f, 0.1f, TxtKurs);
        const float vario = Variomodus == 0 ? EnergievarioMittel : VarioMittel;
        // Height above ground is shown negated; otherwise the reading is Hoehenmesserversatz minus
        // FlugzeugZ.
        const float hoehe = HoeheUeberGrundAnzeigen == 1 ? -HoeheUeberGrund : Hoehenmesserversatz - FlugzeugZ;
        // Speed times 3.6, then times the unit factor: 10 gives 36 when the factor is 1.
        ZeichneTextGL(d.fahrtWert, y, mb, 1, 0, 0, 0, Anzeigewert(Fahrt * 3.6f * Einheitenfaktoren[1], 5, 1));
        ZeichneTextGL(d.varioWert, y, mb, 1, 0, 0, 0, Anzeigewert(vario * Einheitenfaktoren[2], 5, 2));
        ZeichneTextGL(d.hoeheWert, y, mb, 1, 0, 0, 0, Anzeigewert(hoehe * Einheitenfaktoren[0], 5, 0));
        ZeichneTextGL(d.kursWert, y, mb, 1, 0, 0, 0, Anzeigewert(Kompasskurs, 4, 0));
        ZeichneTextGL(d.fahrtEinheit, y, mb, -1, 0.1f, 0.1f, 0.1f, EinheitFahrt);
        ZeichneTextGL(d.steigenEinheit, y, mb, -1, 0.1f, 0.1f, 0.1f, EinheitSteigen);
        ZeichneTextGL(d.hoeheEinheit, y, mb, -1, 0.1f, 0.1f, 0.1f, EinheitHoehe);
        ZeichneTextGL(d.gradEinheit, y, mb, -1, 0.1f, 0.1f, 0.1f, EinheitGrad);
        break;
      }
      case StatusteilGL::Framerate:
        ZeichneTextGL(X, Y - 11 * m, m, 0, 1, 0, 0,
                      std::string(TxtFramerate) + kx::files::formatReal(Framerate, 0, 1) + "  KSX4 Version 4.14a");
        break;
      case StatusteilGL::Zeitraffer: ZeichneTextGL(X, Y - 5 * m, m, 0, 1, 0, 0, TxtZeitrafferEin); break;
      case StatusteilGL::BeendenDurchEsc: ZeichneTextGL(X, Y - g.n - 25, 12, 0, 1, 0, 0, TxtBeendenDurchEsc); break;
      case StatusteilGL::PositionEingefroren:
        ZeichneTextGL(X, Y - 7 * m, m, 0, 1, 0, 0, TxtPositionEingefroren);
        break;
      case StatusteilGL::Autopilot: ZeichneTextGL(X, Y - 9 * m, m, 0, 1, 0, 0, TxtAutopilotEin); break;
      case StatusteilGL::Landeurteil:
        ZeichneTextGL(X, Bildhoehe / 2 - 130, 14, 0, 1, 1, 1, Landeurteil(Landezustand));
        break;
      case StatusteilGL::StartHinweis: {
        // Red on a black band a little larger than the letters, readable over any sky; narrower
        // letters where the band would not keep clear of the window's edges.
        const std::string_view t = StartVorgemerkt == 1 ? TxtStartFolgt : TxtStartDurchLeertaste;
        const int32_t n = static_cast<int32_t>(t.size()), rand = 4, abstand = 8;
        // The size starts at 14 and drops by one until the band keeps abstand from both window
        // edges; at 6 the loop stops whether it fits or not.
        int32_t s = 14;
        const auto frei = [&](int32_t groesse) {
          const int32_t a = TextanfangGL(X, 0, n, groesse);
          return a - rand >= abstand && a + n * groesse + rand <= Bildbreite - 1 - abstand;
        };
        while (s > 6 && !frei(s)) --s;
        const int32_t y = Bildhoehe - 60, x0 = TextanfangGL(X, 0, n, s);
        const int32_t x1 = x0 + n * s, q = SchriftbandTextGL(s).quadhoehe;
        FuelleRechteck2DGL(x0 - rand, y - 3, x1 + rand, y + q + 2, 0, 0, 0, 1);
        ZeichneTextGL(X, y, s, 0, 1, 0, 0, t);
        break;
      }
      case StatusteilGL::BremsklappenWarnung:
        // A black copy two pixels right and two pixels lower, drawn under the white text, gives it
        // a shadow.
        ZeichneTextGL(X + 2, Bildhoehe - 102, 12, 0, 0, 0, 0, TxtBremsklappenDraussen);
        ZeichneTextGL(X, Bildhoehe - 100, 12, 0, 1, 1, 1, TxtBremsklappenDraussen);
        break;
      case StatusteilGL::VideoBeendet:
        ZeichneTextGL(X, Bildhoehe - 60, 14, 0, 1, 0, 0, TxtVideoaufnahmeBeendet);
        ZeichneTextGL(X, Bildhoehe - 80, 14, 0, 1, 0, 0, TxtVideogroesseErreicht);
        break;
      // R marks a running recording and S the free camera, both at the same height.
      case StatusteilGL::VideoR: ZeichneTextGL(20, Sichtfenster[3] - 47, 16, 1, 1, 0, 0, "R"); break;
      case StatusteilGL::FreieKameraS: ZeichneTextGL(Sichtfenster[1], Sichtfenster[3] - 47, 16, 1, 1, 0, 0, "S"); break;
    }
  }
  glDepthFunc(GL_LEQUAL);
}

void ZeichneFotoRahmenGL() {
  glLineWidth(1);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  ZeichneRahmen2DGL(50, 50, Bildbreite - 50, Bildhoehe - 50, 1, 1, 247.0f / 255, 239.0f / 255, 115.0f / 255, 0.4f);
  ZeichneTextGL(Bildbreite / 2, 60, 24, 0, 0.9f, 0.9f, 0.9f, KurzesDatum() + "   " + FotoUhrzeit(Simulationszeit));
  Navigationsseite = 0;
}

// ---- Pages of the kit -------------------------------------------------------------------------

void ErneuereMeldungenGL() {
  // Nothing is drawn when the message window is not prepared or its buffer is missing. The page is
  // placed 360 pixels from the right edge, with its top 30 pixels below the window's top.
  if (!BereiteMeldungsfensterVor()) return;
  const kx::kit::Buffer* fenster = kx::kit::bufferByHandle(Meldungspuffer);
  if (!fenster) return;
  const int32_t w = Cockpitdaten.Meldungsbereich[2], h = Cockpitdaten.Meldungsbereich[3];
  zeichneKitpuffer(*fenster, w, h, Bildbreite - 360, Bildhoehe - 30 - h);
  kx::kit::selectBuffer(Bildschirmpuffer);
}

void ZeichneNavigationsanzeigeGL() {
  if (!FuelleNavigationspuffer()) return;
  const kx::kit::Buffer* seite = kx::kit::bufferByHandle(Navigationspuffer);
  if (!seite) return;
  const int32_t w = Cockpitdaten.Navigationsseite[2], h = Cockpitdaten.Navigationsseite[3];
  // The navigation page sits 8 pixels from the left, with its top 25 pixels below the window's
  // top.
  zeichneKitpuffer(*seite, w, h, 8, Bildhoehe - 25 - h);
  kx::kit::selectBuffer(Bildschirmpuffer);
}

void RichteCockpitGLEin() {
  // The scene draws the cockpit through these hooks, so this must run before the first frame that
  // uses them.
  Szenenteile.ZeichneInstrumentenbrettGL = ZeichneInstrumentenbrettGL;
  Szenenteile.ZeichneInstrumente = ZeichneInstrumente;
  Szenenteile.ZeichneCockpitHilfslinienGL = ZeichneCockpitHilfslinienGL;
  Szenenteile.ZeichneCockpitAnzeigenGL = ZeichneCockpitAnzeigenGL;
  Szenenteile.ZeichneStatustexteGL = ZeichneStatustexteGL;
  Szenenteile.ErneuereMeldungenGL = ErneuereMeldungenGL;
  Szenenteile.ZeichneNavigationsanzeige = ZeichneNavigationsanzeigeGL;
}

void SetzeGLCockpitZurueck() {
  // Forgets the panel names without deleting them; Instrumententextur is left as it is.
  for (auto& spalte : InstrumentenbretttexturenGL)
    for (uint32_t& t : spalte) t = 0;
}
