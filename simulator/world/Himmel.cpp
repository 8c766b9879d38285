/*
 * Draws the sky dome, a band of eight quads between two octagon rings topped by an eight-triangle
 * cap, with the horizon and sky pictures, then the sun as a textured square on a daily arc that
 * also sets the shadow direction. Haze is a precomputed square table of blend weights by distance
 * from a centre point, mixed into the LR working array from its untouched copy. WendeDunstAn fogs
 * the whole table at once and recuts every LR texture; AktualisiereDunst then reapplies 1 +
 * DunstVorlauf table rows per frame and recuts one LR texture every third frame, cycling over the
 * LR window. BerechneDunstTabelle must have filled Dunsttabelle, and the working arrays must be
 * sized, or the haze steps do nothing.
 */
#include "Himmel.h"

#include <algorithm>
#include <cmath>

#include "Bodentexturen.h"
#include "Paths.h"
#include "Pictures.h"
#include "NumberFormat.h"
#include "SimulatorServices.h"
#include "Transformationen.h"
#include "Variablen.h"
#include "fliegen_Bodenkontakt.h"

kx::kit::TextureHandle Horizonttextur, Himmeltextur, Sonnentextur;
float Schattenrichtung[2];
FarbeTyp Dunstfarbe, Fernfarbe;
kx::kit::Pixel DunstfarbeKit;
// kDunsttabelle x kDunsttabelle weights, row-major; 0 leaves a pixel as it is, 255 or more (or a
// negative value) replaces it with the haze colour.
std::vector<int32_t> Dunsttabelle;
float DunstmitteX, DunstmitteY;
// DunstNaechsteZeile is the next table row to apply; DunstVorlauf is both the extra rows per frame
// and how many frames ahead of the eye the haze centre is placed.
int32_t DunstmitteSpalte, DunstmitteZeile, DunstNaechsteZeile, DunstVorlauf, DunstCursorSpalte, DunstCursorZeile;

namespace {

using kx::kit::Pixel;

constexpr float kSuedneigung = 0.1745f;  // rad: the sun stands 10 degrees towards the south
constexpr float kSonnenweite = 1200000.0f;

// A picture file as a texture of `seite` x `seite` (its top-left part, or padded black).
kx::kit::TextureHandle ladeTextur(const std::string& datei, int seite, std::optional<uint32_t> transparent) {
  kx::kit::Renderer3D* r = kx::kit::renderer3D();
  if (!r) return kx::kit::kNoTexture;
  kx::kit::Buffer puffer(seite, seite, 0);
  const kx::kit::PictureStatus status = kx::kit::loadPcx(puffer, kx::files::resolve(datei));
  if (status != kx::kit::PictureStatus::Ok) kx::sim::warn(kx::files::resolve(datei).string() + ": " + kx::kit::pictureStatusText(status));
  return r->createTexture(puffer.pixels(), seite, seite, transparent);
}

// Reorders a view point (depth, right, down) into the kit's right, up (negated down), depth.
kx::kit::TexPoint3 texpunkt(const Punkt3D& s, double u, double v) { return {s.y, -s.z, s.x, u, v}; }

// The dome's texture pairs count the picture's rows from its bottom first, then its columns: the
// lower ring takes the bottom row, the upper ring the top row, as in the OpenGL build, so one
// picture with the sky at its top serves every build.
kx::kit::TexPoint3 kuppelpunkt(const Punkt3D& s, double a, double b) { return texpunkt(s, b, 255.0 - a); }

// Both LR arrays must be one full block and the table fully built; otherwise haze is skipped
// rather than indexing short vectors.
bool hatArbeitsfeld() {
  const size_t n = static_cast<size_t>(kLRBlockseite) * kLRBlockseite;
  return LRArbeitsfeld.size() == n && LRArbeitsfeldKopie.size() == n &&
         Dunsttabelle.size() == static_cast<size_t>(kDunsttabelle) * kDunsttabelle;
}

// The centre leads the eye by half of DunstVorlauf frames of ground speed and is converted to LR
// block pixels: with the block from 0 to 10000 m and a centre at 2500 m, the column is a quarter
// of kLRBlockseite. An empty block gives 0.
void setzeDunstmitte() {
  DunstmitteX = DunstVorlauf * GrundgeschwX / 2.0f + AugeX;
  DunstmitteY = DunstVorlauf * GrundgeschwY / 2.0f + AugeY;
  const double breite = LRBlock.x1 - LRBlock.x0, hoehe = LRBlock.y1 - LRBlock.y0;
  DunstmitteSpalte = breite > 0 ? static_cast<int32_t>(std::trunc((DunstmitteX - LRBlock.x0) / breite * kLRBlockseite)) : 0;
  DunstmitteZeile = hoehe > 0 ? static_cast<int32_t>(std::trunc((DunstmitteY - LRBlock.y0) / hoehe * kLRBlockseite)) : 0;
}

}  // namespace

void SetzeHimmelsfarben() {
  Dunstfarbe = {225, 235, 235};
  DunstfarbeKit = kx::kit::rgb(Dunstfarbe.Rot, Dunstfarbe.Gruen, Dunstfarbe.Blau);
  Fernfarbe = {248, 253, 252};
}

void LadeHimmelTexturen() {
  if (kx::kit::Renderer3D* r = kx::kit::renderer3D()) {
    r->releaseTexture(Horizonttextur);
    r->releaseTexture(Himmeltextur);
  }
  Horizonttextur = ladeTextur(Datenpfade.Landschaftsordner + "horizont.PCX", 256, std::nullopt);
  Himmeltextur = ladeTextur(Datenpfade.Landschaftsordner + "himmel_hell.PCX", 256, std::nullopt);
  kx::kit::selectBuffer(Bildschirmpuffer);
}

void LadeSonnenTextur() {
  if (kx::kit::Renderer3D* r = kx::kit::renderer3D()) r->releaseTexture(Sonnentextur);
  // The disc's black surroundings are not drawn.
  Sonnentextur = ladeTextur(Datenpfade.Allgemeinordner + "Sonne.PCX", 128, 0u);
  kx::kit::selectBuffer(Bildschirmpuffer);
}

void ZeichneHimmel() {
  kx::kit::Renderer3D* r = kx::kit::renderer3D();
  if (!r) return;
  const float X = AugeX, Y = AugeY, h = Augenhoehe;
  const float s = h / -9000.0f + 0.9f;
  const float z1 = (Wolkenbasis - AugeZ) * 2.0f;
  const float z2 = -7.0f * Wolkenbasis - 0.4f * h;
  // Octagons from north through east: the axis points and the diagonals.
  auto ring = [&](float achse, float diagonale, float z, Punkt3D* p) {
    const float a = achse * s, d = diagonale * s, e = 100.0f * s;
    const float xy[8][2] = {{e, -a}, {d, -d}, {a, e}, {d, d}, {e, a}, {-d, d}, {-a, e}, {-d, -d}};
    for (int k = 0; k < 8; ++k) p[k] = {X + xy[k][0], Y + xy[k][1], z};
  };
  Punkt3D welt[17], sicht[17];
  ring(40000.0f, 28800.0f, z1, welt);
  ring(36000.0f, 25400.0f, z2, welt + 8);
  // Apex of the cap, 8000 m from the eye in z, mapped to the picture centre (127, 127).
  welt[16] = {X + 100.0f, Y + 100.0f, AugeZ - 8000.0f};
  if (Cockpitansicht == 1) {
    WeltpunkteZuCockpitsicht(17, welt, sicht);
  } else {
    WeltpunkteZuAussensicht(17, welt, sicht);
  }
  r->setRenderState(8);
  r->selectTexture(Horizonttextur);
  // Each band quad runs its texture u from 255 to 0 over one octagon side, so every side shows the
  // whole picture width.
  for (int k = 0; k < 8; ++k) {
    const int n = (k + 1) % 8;
    const kx::kit::TexPoint3 q[4] = {kuppelpunkt(sicht[k], 0, 255), kuppelpunkt(sicht[n], 0, 0),
                                     kuppelpunkt(sicht[8 + n], 255, 0), kuppelpunkt(sicht[8 + k], 255, 255)};
    r->drawTexturedPolygon(q, 4);
  }
  // The octagon's corners on the 256-pixel sky picture, in the same north-through-east order as
  // the ring points.
  static constexpr double kOben[8][2] = {{127, 0},   {179, 51}, {255, 127}, {179, 204},
                                         {127, 255}, {76, 204}, {0, 127},   {76, 51}};
  r->selectTexture(Himmeltextur);
  for (int k = 0; k < 8; ++k) {
    const int n = (k + 1) % 8;
    const kx::kit::TexPoint3 t[3] = {kuppelpunkt(sicht[8 + k], kOben[k][0], kOben[k][1]),
                                     kuppelpunkt(sicht[8 + n], kOben[n][0], kOben[n][1]),
                                     kuppelpunkt(sicht[16], 127, 127)};
    r->drawTexturedPolygon(t, 3);
  }
}

// (tageszeit / 60 - 720) units of 1/6 degree: tageszeit 43200 gives 0 rad (sun highest); 64800
// gives 360 / 6 = 60 degrees, about 1.047 rad.
float Sonnenwinkel(double tageszeit) {
  return static_cast<float>((tageszeit / 60.0 - 720.0) * 180.0 / 1080.0 / 57.3);
}

// The sun keeps a fixed sideways offset of kSonnenweite * sin(kSuedneigung), about 208000 m, from
// the eye; its height depends only on the angle, with z = -1200000 at angle 0.
void Sonnenpunkt(double tageszeit, float augeX, float augeY, float& x, float& y, float& z) {
  const float a = Sonnenwinkel(tageszeit);
  x = augeX + kSonnenweite * std::cos(kSuedneigung) * std::sin(a);
  y = augeY + kSonnenweite * std::sin(kSuedneigung);
  z = -kSonnenweite * std::cos(a);
}

// Only the east-west part follows the hour; the south part is the constant sine of the tilt.
void SetzeSchattenrichtung(double tageszeit) {
  const float a = Sonnenwinkel(tageszeit);
  Schattenrichtung[0] = std::sin(a) * std::cos(kSuedneigung);
  Schattenrichtung[1] = std::sin(kSuedneigung);
}

void ZeichneSonne(double tageszeit) {
  // Set before the renderer check, so shadows follow the time even when nothing is drawn.
  SetzeSchattenrichtung(tageszeit);
  kx::kit::Renderer3D* r = kx::kit::renderer3D();
  if (!r) return;
  Punkt3D welt, s;
  Sonnenpunkt(tageszeit, AugeX, AugeY, welt.x, welt.y, welt.z);
  if (Cockpitansicht == 1) {
    WeltpunkteZuCockpitsicht(1, &welt, &s);
  } else {
    WeltpunkteZuAussensicht(1, &welt, &s);
  }
  // Drawn only beyond 100000 m depth; the negated test also rejects a NaN depth.
  if (!(s.x > 100000.0f)) return;
  // A square facing the eye with the transformed point as its corner.
  constexpr float kSeite = 200000.0f;
  // The square extends 200000 m right and down from the transformed point, which stays its
  // top-left corner.
  const Punkt3D ecken[4] = {s, {s.x, s.y + kSeite, s.z}, {s.x, s.y + kSeite, s.z + kSeite}, {s.x, s.y, s.z + kSeite}};
  const kx::kit::TexPoint3 q[4] = {texpunkt(ecken[0], 0, 0), texpunkt(ecken[1], 127, 0), texpunkt(ecken[2], 127, 127),
                                   texpunkt(ecken[3], 0, 127)};
  r->setRenderState(0);
  r->selectTexture(Sonnentextur);
  r->drawTexturedPolygon(q, 4);
}

// ---- Haze ---------------------------------------------------------------------------------------

int32_t Dunstgewicht(float b, float nah, float fern) {
  if (b <= nah) return 0;
  if (b > fern || !(fern > nah)) return kVollerDunst;
  return static_cast<int32_t>(std::trunc(std::min(1.0f, (b - nah) / (fern - nah)) * 255.0f));
}

Pixel Dunstmischung(Pixel pixel, Pixel dunst, int32_t gewicht) {
  if (gewicht == 0) return pixel;
  if (gewicht < 0 || gewicht >= 255) return dunst;
  // Rounded blend: pixel 100, haze 200, weight 127 gives (25400 + 12800 + 127) / 255 = 150.
  auto kanal = [gewicht](int p, int d) { return (d * gewicht + p * (255 - gewicht) + 127) / 255; };
  return kx::kit::rgb(kanal(kx::kit::redOf(pixel), kx::kit::redOf(dunst)),
                      kanal(kx::kit::greenOf(pixel), kx::kit::greenOf(dunst)),
                      kanal(kx::kit::blueOf(pixel), kx::kit::blueOf(dunst)));
}

// Weights depend on DunstNah and DunstFern, so the table must be rebuilt when they change; the
// sign of each offset drops out in the square root.
void BerechneDunstTabelle() {
  Dunsttabelle.assign(static_cast<size_t>(kDunsttabelle) * kDunsttabelle, 0);
  for (int i = 0; i < kDunsttabelle; ++i) {
    for (int j = 0; j < kDunsttabelle; ++j) {
      const float dx = static_cast<float>(kDunstmitte - j) * kDunstpixelX;
      const float dy = static_cast<float>(kDunstmitte - i) * kDunstpixelY;
      const float b = std::sqrt(dx * dx + dy * dy);
      Dunsttabelle[static_cast<size_t>(i) * kDunsttabelle + j] = Dunstgewicht(b, DunstNah, DunstFern);
    }
  }
}

// Table row r lands on y = cy + kDunstmitte - r and column j on x = cx + j - kDunstmitte. Reading
// from kopie keeps repeated passes from stacking haze. With klemmen, positions off the array are
// drawn onto the nearest edge pixel; otherwise they are skipped.
void WendeDunstzeileAn(const std::vector<int32_t>& tabelle, int32_t r, int32_t cx, int32_t cy, Pixel* feld,
                       const Pixel* kopie, int seite, Pixel dunst, bool klemmen) {
  int32_t y = cy + kDunstmitte - r;
  if (klemmen) {
    y = std::clamp(y, 0, seite - 1);
  } else if (y < 0 || y >= seite) {
    return;
  }
  const int32_t* zeile = tabelle.data() + static_cast<size_t>(r) * kDunsttabelle;
  const size_t basis = static_cast<size_t>(y) * seite;
  for (int32_t j = 0; j < kDunsttabelle; ++j) {
    int32_t x = cx + j - kDunstmitte;
    if (klemmen) {
      x = std::clamp(x, 0, seite - 1);
    } else if (x < 0 || x >= seite) {
      continue;
    }
    feld[basis + x] = Dunstmischung(kopie[basis + x], dunst, zeile[j]);
  }
}

// Rounds fahrt / framerate * 5: fahrt 60 at 30 frames gives 10. A zero, negative or NaN frame rate
// gives 0.
int32_t DunstVorlaufFuer(float fahrt, float framerate) {
  if (!(framerate > 0)) return 0;
  return std::max<int32_t>(0, static_cast<int32_t>(kx::files::pascalRound(fahrt / framerate * 5.0f)));
}

void WendeDunstAn() {
  DunstVorlauf = DunstVorlaufFuer(Fahrt, Framerate);
  // A build without the kit's LR working array (the OpenGL one) fogs at drawing time instead.
  if (!hatArbeitsfeld()) return;
  setzeDunstmitte();
  for (int32_t i = 0; i < kDunsttabelle; ++i) {
    WendeDunstzeileAn(Dunsttabelle, i, DunstmitteSpalte, DunstmitteZeile, LRArbeitsfeld.data(),
                      LRArbeitsfeldKopie.data(), kLRBlockseite, DunstfarbeKit, true);
  }
  // The whole array changed, so every LR texture is recut before the row-by-row passes start over.
  SchneideLRTexturen();
  DunstNaechsteZeile = 0;
  DunstCursorSpalte = LRFenster.ErsteSpalte;
  DunstCursorZeile = LRFenster.ErsteZeile;
}

void AktualisiereDunst() {
  if (hatArbeitsfeld()) {
    // Applies rows DunstNaechsteZeile through DunstNaechsteZeile + DunstVorlauf: with Vorlauf 10
    // from row 0, rows 0..10 this frame and row 11 next.
    const int32_t bis = std::min(kDunsttabelle - 1, DunstNaechsteZeile + DunstVorlauf);
    for (int32_t r = DunstNaechsteZeile; r <= bis; ++r) {
      WendeDunstzeileAn(Dunsttabelle, r, DunstmitteSpalte, DunstmitteZeile, LRArbeitsfeld.data(),
                        LRArbeitsfeldKopie.data(), kLRBlockseite, DunstfarbeKit, false);
    }
    DunstNaechsteZeile = bis + 1;
    // The cursor walks the window row by row. The clamps pull it back in when the window has
    // shrunk since the last step. After the window's last cell is cut, the backend picks a new LR
    // window.
    if (Bildzaehler % 3 == 0) {
      if (++DunstCursorSpalte > LRFenster.LetzteSpalte) {
        DunstCursorSpalte = LRFenster.ErsteSpalte;
        if (++DunstCursorZeile > LRFenster.LetzteZeile) DunstCursorZeile = LRFenster.ErsteZeile;
      }
      DunstCursorSpalte = std::clamp(DunstCursorSpalte, LRFenster.ErsteSpalte, LRFenster.LetzteSpalte);
      DunstCursorZeile = std::clamp(DunstCursorZeile, LRFenster.ErsteZeile, LRFenster.LetzteZeile);
      SchneideLRTextur(DunstCursorSpalte, DunstCursorZeile);
      if (DunstCursorSpalte == LRFenster.LetzteSpalte && DunstCursorZeile == LRFenster.LetzteZeile) {
        kx::sim::backend::chooseLowResWindow();
      }
    }
    // The centre moves only after a complete sweep, so all rows of one sweep share the same
    // centre.
    if (DunstNaechsteZeile > kDunsttabelle - 1) {
      DunstNaechsteZeile = 0;
      setzeDunstmitte();
    }
  }
  // Kept current even without a working array, since setzeDunstmitte reads it for the next centre.
  DunstVorlauf = DunstVorlaufFuer(Fahrt, Framerate);
}

void SetzeHimmelZurueck() {
  Horizonttextur = Himmeltextur = Sonnentextur = kx::kit::kNoTexture;
  Schattenrichtung[0] = Schattenrichtung[1] = 0;
  Dunstfarbe = Fernfarbe = {};
  DunstfarbeKit = 0;
  Dunsttabelle.clear();
  DunstmitteX = DunstmitteY = 0;
  DunstmitteSpalte = DunstmitteZeile = DunstNaechsteZeile = DunstVorlauf = 0;
  DunstCursorSpalte = DunstCursorZeile = 0;
}
