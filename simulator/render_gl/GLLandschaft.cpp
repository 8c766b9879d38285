/*
 * Draws the sky dome, the flat-coloured far terrain and the textured near terrain.
 * ZeichneGrobgelaendeGL transforms the far grid and fills its cells with the colours that
 * BerechneGitterFarbenGL stores in Grobgitterfarben. ZeichneNahgelaendeGL transforms the near grid
 * into Nahsicht and then calls ZeichneLandschaftGL, which sets the frame's limits and fog. It then
 * walks the order from LandschaftsfolgeGL, drawing cells, cloud shadows and the objects of each
 * line. For each cell, GelaendewahlGL picks an HR texture, an LR texture or none, plus an optional
 * patch. GebundeneTextur holds the LR texture bound last and is set to -1 whenever anything else
 * is bound.
 */
#include "GLLandschaft.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "AC.h"
#include "Bodentexturen.h"
#include "GLAutoGen.h"
#include "GLBodentexturen.h"
#include "GLHimmel.h"
#include "GLKontext.h"
#include "GLObjekte.h"
#include "GLLandeflaechen.h"
#include "GLWolken.h"
#include "Landschafttools.h"
#include "Transformationen.h"
#include "Variablen.h"
#include "fliegen_Bodenkontakt.h"

float HRFerngrenze, Blickwinkelfaktor;
int32_t GebundeneTextur = -1;
float Grobgitterfarben[kGrobpunkte][kGrobpunkte][3];
float FernfarbeGL[3];

namespace {

// Cockpitansicht == 1 uses the cockpit matrix; any other value uses the outside matrix.
const Drehmatrix& sichtmatrix() { return Cockpitansicht == 1 ? Cockpitsichtmatrix : Aussensichtmatrix; }

void vertex(const float* s) { glVertex3f(s[1], -s[2], -s[0]); }

// The fan of near cell (c, r) with the texture coordinates of its north-west corner and a step.
void zellenfacher(int32_t c, int32_t r, float s, float t, float schritt) {
  // Corners go (r+1,c), (r,c), (r,c+1), (r+1,c+1); s grows by schritt along c and t along r.
  glBegin(GL_TRIANGLE_FAN);
  glTexCoord2f(s, t + schritt);
  vertex(Nahsicht[r + 1][c]);
  glTexCoord2f(s, t);
  vertex(Nahsicht[r][c]);
  glTexCoord2f(s + schritt, t);
  vertex(Nahsicht[r][c + 1]);
  glTexCoord2f(s + schritt, t + schritt);
  vertex(Nahsicht[r + 1][c + 1]);
  glEnd();
}

// The haze distance used by the cell and colour tests.
float dunstweite() { return Sichtweite[0]; }

}  // namespace

// Grobzellenfolge decides whether lines are columns (spalten) and the step direction; a shadow is
// keyed to its last line when the step is positive, else to its first. linie is -1 before any
// cell, the current cell line after one, and -2 once the objects have flushed that line's shadows.
std::vector<LandschaftsschrittGL> LandschaftsfolgeGL(float blickkurs, int32_t nx, int32_t ny,
                                                     const std::vector<WolkenschattenTyp>& schatten) {
  std::vector<LandschaftsschrittGL> folge;
  bool spalten = false;
  int32_t erste = 0, schritt = 1;
  Grobzellenfolge(blickkurs, spalten, erste, schritt);
  // Appends, in list order, each valid shadow whose key equals the line. Example: rows with a
  // positive step put a shadow with LetzteZeile 3 after row 3.
  auto schattenVon = [&](int32_t linie) {
    for (size_t k = 0; k < schatten.size(); ++k) {
      const WolkenschattenTyp& s = schatten[k];
      if (s.Gueltig != 1) continue;
      const int32_t schluessel = spalten ? (schritt > 0 ? s.LetzteSpalte : s.ErsteSpalte)
                                         : (schritt > 0 ? s.LetzteZeile : s.ErsteZeile);
      if (schluessel == linie) folge.push_back({LandschaftsschrittGL::Schatten, static_cast<int32_t>(k), 0});
    }
  };
  int32_t linie = -1;
  for (const TraversalSchritt& t : Nahzellenfolge(blickkurs, nx, ny)) {
    if (t.Objekte) {
      // The objects of the line before come after this line's shadows; the last line has none.
      const int32_t vorige = spalten ? t.i : t.j;
      // Dropped when it names the current cell line or when objects came with no cell since.
      if (vorige == linie || linie == -2) continue;
      schattenVon(linie);
      folge.push_back({LandschaftsschrittGL::Objekte, spalten ? vorige : 0, spalten ? 0 : vorige});
      linie = -2;  // shadows of the current line done
      continue;
    }
    const int32_t l = spalten ? t.i : t.j;
    // The previous line's shadows come before the new line's first cell.
    if (linie >= 0 && l != linie) schattenVon(linie);
    linie = l;
    folge.push_back({LandschaftsschrittGL::Zelle, t.i, t.j});
  }
  // The last line's shadows come at the end unless an object step already flushed them.
  if (linie >= 0) schattenVon(linie);
  return folge;
}

void SetzeFernfarbeGL() {
  FernfarbeGL[0] = 248.0f / 255.0f;
  FernfarbeGL[1] = 253.0f / 255.0f;
  FernfarbeGL[2] = 252.0f / 255.0f;
}

// Example: h 1000 m, own view, released and running, HR on gives Nahgrenze 700, HRFerngrenze 2200
// and a factor of 1.2. While not released or not running, Nahgrenze is 1.6; at 200 m or lower, or
// in the outside view, the factor is 0.
GrenzenGL GrenzenFuerGL(float h, bool fremdansicht, bool ausgeklinkt, bool laeuft, bool hrAn) {
  GrenzenGL g{};
  g.Nahgrenze = fremdansicht ? 1.6f : std::max(0.7f * h, 1.6f);
  if (!ausgeklinkt || !laeuft) g.Nahgrenze = 1.6f;
  g.HRFerngrenze = hrAn ? 0.2f * h + 2000.0f : 1.6f;
  g.Sichtkegelfaktor = h <= 200.0f ? 0.0f : std::min(1.7f, h / 1000.0f + 0.2f);
  if (fremdansicht) g.Sichtkegelfaktor = 0.0f;
  return g;
}

// A field of view that is not positive (or NaN) passes every corner; a factor of 0 passes any
// positive depth. Example: quer 100, factor 1.2, 45 degrees needs a depth above about 101.9.
bool SeitlichSichtbarGL(float tiefe, float quer, float sichtkegelfaktor, float sichtwinkel) {
  if (!(sichtwinkel > 0)) return true;
  return std::fabs(57.3f * quer * sichtkegelfaktor / 1.5f / sichtwinkel) < tiefe;
}

WahlGL GelaendewahlGL(const ZelleGL& z, float dw) {
  WahlGL w;
  // Returns nothing when the cell is not 300 m inside the haze distance or no corner lies past
  // Nahgrenze.
  if (!(z.d < dw - 300.0f && z.k > 0)) return w;
  // With HR on within 3300 m, only HR can be chosen, with no LR fallback; beyond 3300 m, LR needs
  // every corner past HRFerngrenze. With HR off, a loaded, unfaded patch within 5900 m replaces
  // the ground.
  if (z.hrAn && z.d < 3300.0f) {
    if ((z.d < 1000.0f || z.seitlich) && z.hrGueltig) w.boden = BodenGL::HR;
  } else if (z.hrAn) {
    if (z.alleHinterFerngrenze && z.seitlich && z.fensterGueltig) w.boden = BodenGL::LR;
  } else if (!(z.patch == PatchGL::Geladen && z.d <= 5900.0f)) {
    // A cell with all four corners deep needs the lateral test; others also pass within 1000 m.
    const bool sicht = z.k == 4 ? z.seitlich : (z.d < 1000.0f || z.seitlich);
    if (sicht && z.fensterGueltig) w.boden = BodenGL::LR;
  }
  w.patch = z.d < 6000.0f && (z.patch == PatchGL::Geladen || z.patch == PatchGL::Verblasst);
  return w;
}

// Haze colour up to 2000 m inside the haze distance, or when the far range does not exceed it.
// Example: dw 10000, far 30000, a 20000 gives u 0.5, halfway to the far colour; u stops at 1.
void GrobfarbeGL(float a, float dw, float fernsichtweite, const float dunst[3], const float fern[3], float farbe[3]) {
  if (a <= dw - 2000.0f || !(fernsichtweite > dw)) {
    for (int k = 0; k < 3; ++k) farbe[k] = dunst[k];
    return;
  }
  const float u = std::max(0.0f, std::fabs(std::min(1.0f, (a - dw) / (fernsichtweite - dw))));
  for (int k = 0; k < 3; ++k) farbe[k] = dunst[k] + (fern[k] - dunst[k]) * u;
}

// Each point's distance is its fourth component, Grobgitter[j][i][3].
void BerechneGitterFarbenGL() {
  for (int32_t j = 0; j < kGrobpunkte; ++j)
    for (int32_t i = 0; i < kGrobpunkte; ++i)
      GrobfarbeGL(Grobgitter[j][i][3], dunstweite(), static_cast<float>(Fernbereich), DunstfarbeGL, FernfarbeGL,
                  Grobgitterfarben[j][i]);
}

void ZeichneHimmelGL() {
  // s is 0.9 at Augenhoehe 0 and grows by 1 for each -9000 of Augenhoehe.
  const float s = Augenhoehe / -9000.0f + 0.9f;
  const float z1 = 2.0f * (Wolkenbasis - AugeZ);
  const float z2 = -7.0f * Wolkenbasis - 0.4f * Augenhoehe;
  static constexpr float kAussen[8][2] = {{100, -40000},  {28800, -28800}, {40000, 100},  {28800, 28800},
                                          {100, 40000},   {-28800, 28800}, {-40000, 100}, {-28800, -28800}};
  static constexpr float kInnen[8][2] = {{100, -36000},  {25400, -25400}, {36000, 100},  {25400, 25400},
                                         {100, 36000},   {-25400, 25400}, {-36000, 100}, {-25400, -25400}};
  Punkt3D welt[17], sicht[17];
  for (int k = 0; k < 8; ++k) {
    welt[k] = {AugeX + kAussen[k][0] * s, AugeY + kAussen[k][1] * s, z1};
    welt[8 + k] = {AugeX + kInnen[k][0] * s, AugeY + kInnen[k][1] * s, z2};
  }
  // Point 16 is the dome's apex, 8000 below AugeZ, with the fan of sky texture around it.
  welt[16] = {AugeX + 100.0f, AugeY + 100.0f, AugeZ - 8000.0f};
  if (Cockpitansicht == 1) {
    WeltpunkteZuCockpitsicht(17, welt, sicht);
  } else {
    WeltpunkteZuAussensicht(17, welt, sicht);
  }
  auto v = [&](int k) { glVertex3f(sicht[k].y, -sicht[k].z, -sicht[k].x); };
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, HorizonttexturGL);
  // Left at GL_FASTEST; ZeichneLandschaftGL sets GL_NICEST again.
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_FASTEST);
  glBegin(GL_QUADS);
  for (int k = 0; k < 8; ++k) {
    const int n = (k + 1) % 8;
    glTexCoord2f(0, 1);
    v(k);
    glTexCoord2f(0, 0);
    v(8 + k);
    glTexCoord2f(1, 0);
    v(8 + n);
    glTexCoord2f(1, 1);
    v(n);
  }
  glEnd();
  glBindTexture(GL_TEXTURE_2D, HimmeltexturGL);
  // The rim repeats point 8 at the end so the fan closes.
  static constexpr int kFolge[9] = {8, 15, 14, 13, 12, 11, 10, 9, 8};
  static constexpr float kTex[9][2] = {{127 / 255.0f, 0},    {76 / 255.0f, 0.2f},  {0, 127 / 255.0f},
                                       {76 / 255.0f, 0.8f},  {127 / 255.0f, 1},    {179 / 255.0f, 0.8f},
                                       {1, 127 / 255.0f},    {179 / 255.0f, 0.2f}, {127 / 255.0f, 0}};
  glBegin(GL_TRIANGLE_FAN);
  glTexCoord2f(127 / 255.0f, 127 / 255.0f);
  v(16);
  for (int k = 0; k < 9; ++k) {
    glTexCoord2f(kTex[k][0], kTex[k][1]);
    v(kFolge[k]);
  }
  glEnd();
  glDisable(GL_TEXTURE_2D);
}

void ZeichneGrobzelleGL(int32_t i, int32_t j) {
  if (i < 0 || j < 0 || i >= kGrobzellen || j >= kGrobzellen) return;
  const float a = Grobgitter[j][i][3];
  // Drawn only between 1000 m inside the haze distance and Fernbereich, and only when all four
  // corners are deeper than 6000 m.
  if (!(a <= static_cast<float>(Fernbereich) && a > dunstweite() - 1000.0f)) return;
  const float* ecken[4] = {Grobsicht[j + 1][i], Grobsicht[j][i], Grobsicht[j][i + 1], Grobsicht[j + 1][i + 1]};
  for (const float* e : ecken)
    if (!(e[0] > 6000.0f)) return;
  glColor3fv(Grobgitterfarben[j][i]);
  glBegin(GL_TRIANGLE_FAN);
  for (const float* e : ecken) vertex(e);
  glEnd();
}

void ZeichneGrobgelaendeGL() {
  farGridToView(sichtmatrix(), &Grobgitter[0][0][0], kGrobpunkte, &Grobsicht[0][0][0], Nahbereich);
  glShadeModel(GL_FLAT);
  bool spalten = false;
  int32_t erste = 0, schritt = 1;
  Grobzellenfolge(Blickkurs, spalten, erste, schritt);
  // A negative start means the line at the far end, kGrobzellen - 1.
  if (erste < 0) erste = kGrobzellen - 1;
  for (int32_t k = 0, l = erste; k < kGrobzellen; ++k, l += schritt)
    for (int32_t m = 0; m < kGrobzellen; ++m) ZeichneGrobzelleGL(spalten ? l : m, spalten ? m : l);
}

void ZeichneLRZelleGL(int32_t c, int32_t r) {
  // The ground under an emergency field (a negative object-cell entry) writes no depth, so the
  // field draped on it later is not hidden by it.
  const NahzelleTyp& zelle = Nahzellen[r][c];
  const bool notlandefeld = ZellobjektindexBei(zelle.Spalte, zelle.Zeile) < 0;
  if (notlandefeld) glDepthMask(GL_FALSE);
  // An LR cell spans 1/32 of its texture; an HR cell in ZeichneHRZelleGL spans 1/16.
  zellenfacher(c, r, NahgitterTextur[r][c][0], NahgitterTextur[r][c][1], 0.03125f);
  if (notlandefeld) glDepthMask(GL_TRUE);
}

void ZeichneHRZelleGL(int32_t c, int32_t r) {
  zellenfacher(c, r, NahgitterTextur[r][c][2], NahgitterTextur[r][c][3], 0.0625f);
}

void ZeichneGelaendezelleGL(int32_t c, int32_t r) {
  const NahzelleTyp& zelle = Nahzellen[r][c];
  const float* ecken[4] = {Nahsicht[r][c], Nahsicht[r][c + 1], Nahsicht[r + 1][c + 1], Nahsicht[r + 1][c]};
  ZelleGL z;
  z.d = zelle.Abstand;
  z.alleHinterFerngrenze = true;
  for (const float* e : ecken) {
    // Counts corners past Nahgrenze; one corner not past HRFerngrenze clears alleHinterFerngrenze.
    if (e[0] > Nahgrenze) ++z.k;
    if (!(e[0] > HRFerngrenze)) z.alleHinterFerngrenze = false;
  }
  // The same test as GelaendewahlGL, made before any patch is loaded.
  if (!(z.d < dunstweite() - 300.0f && z.k > 0)) return;
  z.hrAn = HRTexturenAn == 1;
  // Only the first corner is tested.
  z.seitlich = SeitlichSichtbarGL(ecken[0][0], ecken[0][1], Sichtkegelfaktor, Bildwinkel);
  const float x = Nahgitter[r][c][0], y = Nahgitter[r][c][1];
  // The LR index is counted from the window's first column and row; it is valid from 0 to
  // kFensterseite - 1.
  const int32_t tx = LRKachelNrX(x) - LRFenster.ErsteSpalte, ty = LRKachelNrY(y) - LRFenster.ErsteZeile;
  z.fensterGueltig = tx >= 0 && ty >= 0 && tx < kFensterseite && ty < kFensterseite;
  const bool imHRBlock = x >= HRBlock.x0 && y >= HRBlock.y0 && x < HRBlock.x1 && y < HRBlock.y1;
  const int32_t hx = HRKachelNrX(x), hy = HRKachelNrY(y);
  z.hrGueltig = imHRBlock && hx >= 0 && hy >= 0 && hx < kHRTexturseite && hy < kHRTexturseite;
  const int32_t p = PatchAnZelle(zelle.Spalte, zelle.Zeile);
  // A patch within 6000 m that is not yet loaded is loaded only while slots are free and it is not
  // marked unusable; texturing is switched on after the load.
  if (p >= 0 && z.d < 6000.0f && Patches[p].Geladen == 0 && FreiePatchslots > 0 && Patches[p].Unbrauchbar == 0) {
    LadePatchTexturGL(p, zelle.Spalte, zelle.Zeile);
    glEnable(GL_TEXTURE_2D);
  }
  if (p >= 0) {
    if (Patches[p].Geladen == 1) {
      z.patch = Patches[p].Verblasst == 1 ? PatchGL::Verblasst : PatchGL::Geladen;
    } else {
      z.patch = PatchGL::NichtGeladen;
    }
  }
  const WahlGL w = GelaendewahlGL(z, dunstweite());
  if (w.boden == BodenGL::HR) {
    glBindTexture(GL_TEXTURE_2D, HRTexturen[hx][hy]);
    // HR names are not LR names, so the next LR cell binds again.
    GebundeneTextur = -1;
    ZeichneHRZelleGL(c, r);
  } else if (w.boden == BodenGL::LR) {
    const int32_t name = static_cast<int32_t>(LRTexturen[tx][ty]);
    // With the hi-res textures on every cell binds; off, a repeated texture is not bound again.
    if (z.hrAn || GebundeneTextur != name) glBindTexture(GL_TEXTURE_2D, LRTexturen[tx][ty]);
    GebundeneTextur = name;
    ZeichneLRZelleGL(c, r);
  }
  if (w.patch) {
    const int32_t s = Patches[p].Slot;
    if (s >= 0 && s < kPatchslots) {
      const bool verblasst = Patches[p].Verblasst == 1;
      // A faded patch is blended over the ground with the depth test off, then both are set back.
      if (verblasst) {
        glEnable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
      }
      glBindTexture(GL_TEXTURE_2D, Patchtexturen[s]);
      // With GrafikkartenModus 1, the texture coordinates are pulled in by 0.008 at every edge.
      const float a = GrafikkartenModus == 1 ? 0.008f : 0.0f, b = GrafikkartenModus == 1 ? 0.992f : 1.0f;
      glBegin(GL_TRIANGLE_FAN);
      glTexCoord2f(a, b);
      vertex(Nahsicht[r + 1][c]);
      glTexCoord2f(a, a);
      vertex(Nahsicht[r][c]);
      glTexCoord2f(b, a);
      vertex(Nahsicht[r][c + 1]);
      glTexCoord2f(b, b);
      vertex(Nahsicht[r + 1][c + 1]);
      glEnd();
      if (verblasst) {
        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
      }
    }
    // The patch texture is now bound, so the next LR cell must bind.
    GebundeneTextur = -1;
  }
}

void ZeichneLandschaftGL() {
  const float b = Blickkurs;
  // h is positive upwards; these limits go to the globals read by ZeichneGelaendezelleGL.
  const float h = -Augenhoehe;
  const GrenzenGL g = GrenzenFuerGL(h, Fremdansicht == 1, Ausgeklinkt == 1, SimulationLaeuft == 1, HRTexturenAn == 1);
  Nahgrenze = g.Nahgrenze;
  HRFerngrenze = g.HRFerngrenze;
  Sichtkegelfaktor = g.Sichtkegelfaktor;
  // 0 when the field of view is not positive.
  Blickwinkelfaktor = Bildwinkel > 0 ? 57.3f / Bildwinkel * 1.05f : 0.0f;
  GebundeneTextur = -1;

  glFogi(GL_FOG_MODE, GL_LINEAR);
  glFogfv(GL_FOG_COLOR, Nebelfarbe);
  SetzeNebelGL(1);
  glEnable(GL_FOG);
  glEnable(GL_TEXTURE_2D);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);

  bool spalten = false;
  int32_t erste = 0, schritt = 1;
  Grobzellenfolge(b, spalten, erste, schritt);
  // At most kWolkendatenMax entries, none when AnzahlSichtbare is negative.
  const std::vector<WolkenschattenTyp> schatten(Wolkenschatten, Wolkenschatten + std::clamp(AnzahlSichtbare, 0, kWolkendatenMax));
  for (const LandschaftsschrittGL& s : LandschaftsfolgeGL(b, NahgitterSpalten, NahgitterZeilen, schatten)) {
    switch (s.art) {
      case LandschaftsschrittGL::Zelle:
        ZeichneGelaendezelleGL(s.i, s.j);
        break;
      case LandschaftsschrittGL::Schatten:
        ZeichneWolkenschattenGL(s.i);
        // The shadow binds its own texture.
        GebundeneTextur = -1;
        break;
      case LandschaftsschrittGL::Objekte:
        // The objects of the line: placed objects and emergency fields of their cells, the
        // generated scenery of the cells without them; after them the texturing is on again.
        ZeichneLinienobjekteGL(spalten, spalten ? s.i : s.j);
        ZeichneAutoGenLinieGL(spalten, spalten ? s.i : s.j, NahgitterSpalten, NahgitterZeilen);
        if (!glIsEnabled(GL_TEXTURE_2D)) glEnable(GL_TEXTURE_2D);
        break;
    }
  }

  // Texturing, fog and blending off and the depth test on, as the other routines expect.
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_FOG);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
}

void ZeichneNahgelaendeGL() {
  // Nahsicht has to be filled with (NahgitterZeilen + 1) x (NahgitterSpalten + 1) points before
  // any cell is drawn.
  nearGridToView(sichtmatrix(), &Nahgitter[0][0][0], NahgitterZeilen + 1, NahgitterSpalten + 1, &Nahsicht[0][0][0]);
  ZeichneLandschaftGL();
}

// Start values: no ground texture bound, all colours zero.
void SetzeGLLandschaftZurueck() {
  HRFerngrenze = Blickwinkelfaktor = 0;
  GebundeneTextur = -1;
  for (auto& zeile : Grobgitterfarben)
    for (auto& punkt : zeile)
      for (float& v : punkt) v = 0;
  for (float& v : FernfarbeGL) v = 0;
}
