/*
 * Draws cumulus clouds and their ground shadows. ZeichneWolkenGL sets blend, texture and
 * depth-write state once and walks the visible-thermal list from its last entry to its first. It
 * skips clouds that are too far, not older than their Steigzeit or outside a view cone, fills the
 * shared Wolkenfarben through WolkenfarbenGL, and then draws the cloud's two layers through
 * zeichnePuffs and the ordering of PufffolgeGL. Shadows take two steps: BereiteWolkenVorGL writes
 * ground quads and near-grid cell ranges into Wolkenschattenquads and Wolkenschatten, and
 * ZeichneWolkenschattenGL(i) later draws entry i from them, only once SetzeWolkenschattenGL has
 * set WolkenschattenAn to 1.
 */
#include "GLWolken.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "Aufwind.h"
#include "GLBodentexturen.h"
#include "GLHimmel.h"
#include "Gelaende.h"
#include "Landschafttools.h"
#include "Transformationen.h"
#include "Win_Verwaltung_Hilfsroutinen.h"
#include "fliegen_Bodenkontakt.h"

// Filled by ZeichneWolkenGL just before each ZeichneWolkeGL call; calling ZeichneWolkeGL on its
// own draws with whatever colours the previous cloud left here.
float Wolkenfarben[4][4];
WolkenschattenTyp Wolkenschatten[kWolkendatenMax];
// Ground corners in world coordinates for each list entry and base puff; values are current only
// while that entry's Wolkenschatten record has Gueltig 1.
Punkt3D Wolkenschattenquads[kWolkendatenMax][kPuffsMax][4];
uint8_t WolkenschattenAn;
float Wolkenschattenfarbe[4];

namespace {

const Drehmatrix& sichtmatrix() { return Cockpitansicht == 1 ? Cockpitsichtmatrix : Aussensichtmatrix; }

void welpunktZuSicht(float x, float y, float z, float& f, float& r, float& d) {
  if (Cockpitansicht == 1) {
    WeltpunktZuCockpitsicht(x, y, z, f, r, d);
  } else {
    WeltpunktZuAussensicht(x, y, z, f, r, d);
  }
}

// The thermal of list entry i, or nullptr.
const ThermikTyp* thermikVon(int32_t i) {
  // Both the list index and the thermal index it holds are checked, so an entry naming a slot at
  // or past AnzahlThermiken yields nullptr.
  if (i < 0 || i >= AnzahlSichtbare || i >= kWolkendatenMax) return nullptr;
  const int32_t t = SichtbareThermiken[i];
  return t >= 0 && t < AnzahlThermiken ? &Thermiken[t] : nullptr;
}

void zeichnePuffs(int32_t i, bool kuppe) {
  const ThermikTyp* t = thermikVon(i);
  if (!t) return;
  const WolkenformTyp& form = Wolkenformen[std::clamp(t->Wolkenform, 0, kWolkenformen - 1)];
  const WolkenTyp& w = Wolkendaten[i];
  const int32_t n = std::min(kuppe ? form.AnzahlKuppe : form.AnzahlBasis, kPuffsMax);
  if (n <= 0) return;
  const PuffTyp* puffs = kuppe ? w.Kuppe : w.Basis;
  const int32_t* ordnung = kuppe ? w.KuppenOrdnung : w.BasisOrdnung;
  const int32_t* arten = kuppe ? form.KuppenArt : form.BasisArt;
  // Puffs not deeper than this are skipped: a puff 25 m ahead is dropped from the base set (30 m)
  // but drawn in the cap set (10 m).
  const float mindest = kuppe ? kPuffTiefe2 : kPuffTiefe1;
  Punkt3D welt[kPuffsMax], sicht[kPuffsMax];
  for (int32_t q = 0; q < n; ++q) welt[q] = puffs[q].P;
  cloudPointsToView(sichtmatrix(), n, welt, sicht);
  float tiefen[kPuffsMax];
  int32_t groessen[kPuffsMax];
  for (int32_t q = 0; q < n; ++q) {
    tiefen[q] = sicht[q].x;
    groessen[q] = puffs[q].Groesse;
  }
  for (const PuffschrittGL& schritt : PufffolgeGL(n, ordnung, tiefen, groessen, arten, mindest)) {
    const int32_t k = schritt.Puff, c = schritt.Klasse;
    if (schritt.Farbe) {
      // With Wolkengrafik 0 the environment mode is GL_BLEND, where the texture blends towards the
      // environment colour, so that colour is set as well; glColor4fv carries the class alpha in
      // both modes.
      if (Wolkengrafik == 0) glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, Wolkenfarben[c]);
      glColor4fv(Wolkenfarben[c]);
    }
    // Each puff is a square of half side Groesse in the view plane, so it always faces the eye: a
    // puff 200 m ahead and 10 m right with Groesse 40 spans GL x -30 to 50 at GL z -200.
    const float f = sicht[k].x, s = static_cast<float>(puffs[k].Groesse);
    const float r = sicht[k].y, d = sicht[k].z;
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex3f(r - s, -d - s, -f);
    glTexCoord2f(0, 1);
    glVertex3f(r - s, -d + s, -f);
    glTexCoord2f(1, 1);
    glVertex3f(r + s, -d + s, -f);
    glTexCoord2f(1, 0);
    glVertex3f(r + s, -d - s, -f);
    glEnd();
  }
}

}  // namespace

// Indexes outside 0..n-1 are skipped and classes are clamped to the four rows of Wolkenfarben.
// Skipped puffs leave letzte unchanged, so drawn classes 2, 2, 1 give colour flags true, false,
// true even with a skipped puff between them.
std::vector<PuffschrittGL> PufffolgeGL(int32_t n, const int32_t* ordnung, const float* tiefen, const int32_t* groessen,
                                       const int32_t* klassen, float mindest) {
  std::vector<PuffschrittGL> folge;
  // Each set begins with a colour call: the class colours belong to the cloud being drawn.
  int32_t letzte = -1;
  for (int32_t p = n - 1; p >= 0; --p) {
    const int32_t k = ordnung[p];
    if (k < 0 || k >= n) continue;
    if (tiefen[k] <= mindest || groessen[k] <= 0) continue;
    const int32_t c = std::clamp(klassen[k], 0, 3);
    folge.push_back({k, c != letzte, c});
    letzte = c;
  }
  return folge;
}

void SetzeWolkenschattenGL() {
  WolkenschattenAn = 1;
  for (float& v : Wolkenschattenfarbe) v = 50.0f / 255.0f;
}

// The haze share s darkens the base grey 235 unevenly (s = 1 gives 200, 221, 229), b darkens
// classes 1..3 by their kAbzug rows (class 0's row is zero), and alpha is the smaller of an age
// fade and a range fade.
bool WolkenfarbenGL(float d, float reichweite, float augeZ, float wolkenbasis, float alter, float T, float L,
                    int32_t grafik, float farben[4][4]) {
  if (d >= reichweite || alter <= T) return false;
  float h1 = 0, h2 = 0;
  if (d > 4500.0f) {
    // h1 is a cosine ramp from 0 at 4500 m to 1 at the range: with a 20000 m range, d = 12250 m is
    // half way and gives 0.5 before the 0.7 scaling.
    h1 = 1.0f - (std::cos((d - 4500.0f) / (reichweite - 4500.0f) * 180.0f / 57.3f) + 1.0f) / 2.0f;
    // With wolkenbasis 1400, augeZ 0 gives h2 = 0.25, -700 gives 0 and -1400 gives -0.25; s is
    // clamped at 0, so a negative h2 can cancel h1 but not go below it.
    h2 = wolkenbasis != 0 ? (1.0f - 2.0f * augeZ / -wolkenbasis) / 4.0f : 0.0f;
  }
  h1 *= 0.7f;
  const float s = std::max(0.0f, h1 + h2);
  const float c0[3] = {(235.0f - 35.0f * s) / 255.0f, (235.0f - 14.0f * s) / 255.0f, (235.0f - 6.0f * s) / 255.0f};
  float b = 1.0f;
  // b is 1 up to 5500 m and falls linearly to 0 at 12000 m, e.g. 0.5 at 8750 m; at b = 0 all four
  // classes share c0.
  if (d >= 12000.0f) {
    b = 0.0f;
  } else if (d > 5500.0f) {
    b = 1.0f - (d - 5500.0f) / 6500.0f;
  }
  const float k = 2.0f * b;
  float a1 = 1.0f, a2 = 1.0f;
  // With T = 100 and L = 5, alpha stays 1 up to age 600, is 0.5 at 700 and 0 at 800.
  if (alter >= (L + 1.0f) * T && T > 0) a1 = std::min(1.0f, std::max(0.0f, 1.0f - (alter - (L + 1.0f) * T) / (2.0f * T)));
  // Over the last 3000 m of the range: with a 20000 m range, d = 18500 m gives 0.5.
  if (reichweite - d < 3000.0f) a2 = std::max(0.0f, 1.0f - (d - (reichweite - 3000.0f)) / 3000.0f);
  const float alpha = std::min(1.0f, std::min(a2, a1));
  static constexpr float kAbzug[2][4][3] = {{{0, 0, 0}, {8, 5, 0}, {14, 11, 6}, {20, 16, 9}},
                                            {{0, 0, 0}, {4, 2, 0}, {7, 5, 3}, {10, 8, 4}}};
  const int g = grafik == 1 ? 1 : 0;
  for (int c = 0; c < 4; ++c) {
    for (int j = 0; j < 3; ++j) farben[c][j] = c0[j] - k / 255.0f * kAbzug[g][c][j];
    farben[c][3] = alpha;
  }
  return true;
}

// Depth writes are off while the translucent puffs are drawn, so puffs do not hide each other or
// later clouds through the depth buffer.
void ZeichneWolkenGL() {
  glDisable(GL_FOG);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_FASTEST);
  glEnable(GL_TEXTURE_2D);
  glAlphaFunc(GL_GREATER, 0.0f);
  glEnable(GL_ALPHA_TEST);
  glDisable(GL_BLEND);
  // Mode 0 blends by alpha with the GL_BLEND environment; other modes use modulate with GL
  // blending off and rely on the alpha test alone.
  if (Wolkengrafik == 0) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_BLEND);
  } else {
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  }
  glBindTexture(GL_TEXTURE_2D, Wolkentextur);
  glDepthMask(GL_FALSE);
  for (int32_t i = std::min(AnzahlSichtbare, kWolkendatenMax) - 1; i >= 0; --i) {
    const ThermikTyp* t = thermikVon(i);
    if (!t) continue;
    const WolkenTyp& w = Wolkendaten[i];
    const float d = w.Abstand;
    if (d >= Wolkensichtweite || t->Sichtbar != 1 || t->Alter <= t->Steigzeit) continue;
    float f = 0, r = 0, v = 0;
    welpunktZuSicht(w.X, w.Y, w.Z, f, r, v);
    if (f <= -1000.0f) continue;
    // From 3000 m on, a cloud is also skipped when its sideways offset reaches f / 0.7, about 55
    // degrees off the view axis.
    if (d >= 3000.0f && std::fabs(0.7f * r) >= f) continue;
    if (!WolkenfarbenGL(d, Wolkensichtweite, AugeZ, Wolkenbasis, t->Alter, t->Steigzeit, t->Lebensfaktor, Wolkengrafik,
                        Wolkenfarben))
      continue;
    ZeichneWolkeGL(i);
  }
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_BLEND);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  // The scene's fog stays on after the clouds: they come between the fogged terrain passes.
  glEnable(GL_FOG);
  glDepthMask(GL_TRUE);
}

// With reference Z -1500 and augeZ -2100, -2000 > -2100, so the base layer is drawn first; with
// augeZ -1800 the cap layer goes first.
void ZeichneWolkeGL(int32_t i) {
  if (i < 0 || i >= kWolkendatenMax) return;
  if (BasisZuerstGL(Wolkendaten[i].Z, AugeZ)) {
    ZeichneWolkenpuffs1GL(i);
    ZeichneWolkenpuffs2GL(i);
  } else {
    ZeichneWolkenpuffs2GL(i);
    ZeichneWolkenpuffs1GL(i);
  }
}

void ZeichneWolkenpuffs1GL(int32_t i) { zeichnePuffs(i, false); }
void ZeichneWolkenpuffs2GL(int32_t i) { zeichnePuffs(i, true); }

// Each prepared entry's Gueltig is cleared first. Entries at or past AnzahlSichtbare are not
// touched, but ZeichneWolkenschattenGL refuses those indexes, so their old records are not drawn.
void BereiteWolkenVorGL() {
  if (WolkenschattenAn != 1 || AnzahlSichtbare <= 0) return;
  const float x0 = Nahgitter[0][0][0], y0 = Nahgitter[0][0][1];
  for (int32_t i = 0; i < std::min(AnzahlSichtbare, kWolkendatenMax); ++i) {
    WolkenschattenTyp& s = Wolkenschatten[i];
    s.Gueltig = 0;
    const ThermikTyp* t = thermikVon(i);
    if (!t) continue;
    const WolkenTyp& w = Wolkendaten[i];
    const float T = t->Steigzeit;
    if (t->Alter <= T || w.Abstand >= 0.9f * Sichtweite[0] || t->Alter > 10.0f * T) continue;
    // The shadow lies where the sun's rays through the cloud top meet the ground.
    const float g = GelaendeHoehe(w.X, w.Y) + t->Obergrenze;
    const float dx = Sonnenrichtung[0] * g, dy = Sonnenrichtung[1] * g;
    const WolkenformTyp& form = Wolkenformen[std::clamp(t->Wolkenform, 0, kWolkenformen - 1)];
    const int32_t n = std::min(form.AnzahlBasis, kPuffsMax);
    float qmax = 0, xmin = 9999999.0f, ymin = 9999999.0f, xmax = 0, ymax = 0;
    for (int32_t p = 0; p < n; ++p) {
      const float x = w.Basis[p].P.x + dx, y = w.Basis[p].P.y + dy;
      // Each shadow square has 1.3 times the puff size as its half side. Its corners sit 3 below
      // the terrain height at each corner, so the quad follows the ground only at its corners.
      const float q = w.Basis[p].Groesse * 1.3f;
      const float ecken[4][2] = {{x - q, y - q}, {x + q, y - q}, {x + q, y + q}, {x - q, y + q}};
      for (int e = 0; e < 4; ++e) {
        Wolkenschattenquads[i][p][e] = {ecken[e][0], ecken[e][1], GelaendeHoehe(ecken[e][0], ecken[e][1]) - 3.0f};
        xmin = std::min(xmin, ecken[e][0]);
        xmax = std::max(xmax, ecken[e][0]);
        ymin = std::min(ymin, ecken[e][1]);
        ymax = std::max(ymax, ecken[e][1]);
      }
      qmax = std::max(qmax, q);
    }
    // The base layer's first puff stands for the cloud.
    s.Gueltig = 1;
    s.Abstand = n > 0 ? EntfernungZumAuge2D(w.Basis[0].P.x + dx, w.Basis[0].P.y + dy)
                      : EntfernungZumAuge2D(w.X + dx, w.Y + dy);
    // The corner box is widened by the largest half side and two more cells. std::trunc rounds
    // toward zero, so a box edge 0.4 cells west of the grid origin gives column 0 before the -2.
    s.ErsteZeile = static_cast<int32_t>(std::trunc((ymin - qmax - y0) / kZellhoehe)) - 2;
    s.ErsteSpalte = static_cast<int32_t>(std::trunc((xmin - qmax - x0) / kZellbreite)) - 2;
    s.LetzteZeile = static_cast<int32_t>(std::trunc((ymax + qmax - y0) / kZellhoehe)) + 2;
    s.LetzteSpalte = static_cast<int32_t>(std::trunc((xmax + qmax - x0) / kZellbreite)) + 2;
  }
}

// With T = 100 and L = 6, age 850 gives u = 250 / 300, about 0.83. The distance factor rises from
// 0.6 at the eye to 1 at dunstweite - 4000, then falls to 0 at dunstweite: with 10000, 3000 m
// gives 0.8 and 8000 m gives 0.5. An eye at -75 halves w.
float WolkenschattenalphaGL(float abstand, float dunstweite, float alter, float T, float L, float augeRelativZ) {
  float u = 0;
  if (alter > 8.0f * T && T > 0) u = std::max(0.0f, std::min(1.0f, (alter - L * T) / (3.0f * T)));
  float w = abstand > dunstweite - 4000.0f ? (1.0f - u) * (dunstweite - abstand) / 4000.0f
                                           : (1.0f - u) * (abstand / (dunstweite - 4000.0f) * 0.4f + 0.6f);
  // A low eye sees a shadow edge-on, as a dark line across the ground: far ones too fade with it.
  if (augeRelativZ > -150.0f) w *= augeRelativZ / -150.0f;
  return w;
}

// Only valid shadows nearer than 0.7 of Sichtweite[0] get this far; the GL state below is set and
// restored even when the view test rejects the shadow.
void ZeichneWolkenschattenGL(int32_t i) {
  if (WolkenschattenAn != 1 || i < 0 || i >= std::min(AnzahlSichtbare, kWolkendatenMax)) return;
  const WolkenschattenTyp& s = Wolkenschatten[i];
  const float dunstweite = Sichtweite[0];
  if (s.Gueltig != 1 || !(s.Abstand < 0.7f * dunstweite)) return;
  const ThermikTyp* t = thermikVon(i);
  if (!t) return;
  const WolkenformTyp& form = Wolkenformen[std::clamp(t->Wolkenform, 0, kWolkenformen - 1)];
  const int32_t n = std::min(form.AnzahlBasis, kPuffsMax);
  if (n <= 0) return;
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glBindTexture(GL_TEXTURE_2D, Wolkentextur);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_BLEND);
  // GL_ALWAYS lets every shadow quad pass the depth test against the terrain already drawn, and
  // depth writes are off, so the depth buffer is left as it was.
  glDepthFunc(GL_ALWAYS);
  const Punkt3D* ref = Wolkenschattenquads[i][0];
  float f = 0, r = 0, v = 0;
  // The centre of the first puff's quad (corners 0 and 2 are diagonal) stands for the shadow. The
  // cone is wider than for clouds: |r| up to f / 0.3, about 73 degrees.
  welpunktZuSicht((ref[0].x + ref[2].x) / 2, (ref[0].y + ref[2].y) / 2, (ref[0].z + ref[2].z) / 2, f, r, v);
  const bool sichtbar = !(f <= -1500.0f) && !(s.Abstand >= 1000.0f && std::fabs(0.3f * r) >= f);
  if (sichtbar) {
    const float w = WolkenschattenalphaGL(s.Abstand, dunstweite, t->Alter, t->Steigzeit, t->Lebensfaktor, Augenhoehe);
    glColor4f(0.2f, 0.2f, 0.2f, 0.3f * w);
    Punkt3D sicht[4];
    static constexpr int kFolge[4] = {3, 0, 1, 2};
    static constexpr float kTex[4][2] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    for (int32_t p = 0; p < n; ++p) {
      if (Cockpitansicht == 1) {
        WeltpunkteZuCockpitsicht(4, Wolkenschattenquads[i][p], sicht);
      } else {
        WeltpunkteZuAussensicht(4, Wolkenschattenquads[i][p], sicht);
      }
      if (!(sicht[0].x >= 0 || sicht[1].x >= 0 || sicht[2].x >= 0 || sicht[3].x >= 0)) continue;
      glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, Wolkenschattenfarbe);
      glBegin(GL_TRIANGLE_FAN);
      for (int e = 0; e < 4; ++e) {
        const Punkt3D& q = sicht[kFolge[e]];
        glTexCoord2f(kTex[e][0], kTex[e][1]);
        glVertex3f(q.y, -q.z, -q.x);
      }
      glEnd();
    }
  }
  // The restore sets fixed values: texturing and depth testing are enabled afterwards and the
  // depth function is GL_LEQUAL, whatever they were before.
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_TEXTURE_2D);
  glDisable(GL_BLEND);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
}

void SetzeGLWolkenZurueck() {
  for (auto& farbe : Wolkenfarben)
    for (float& v : farbe) v = 0;
  for (WolkenschattenTyp& s : Wolkenschatten) s = WolkenschattenTyp{};
  for (auto& wolke : Wolkenschattenquads)
    for (auto& puff : wolke)
      for (Punkt3D& p : puff) p = Punkt3D{};
  WolkenschattenAn = 0;
  for (float& v : Wolkenschattenfarbe) v = 0;
}
