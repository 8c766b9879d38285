/*
 * Provides the ground textures. It reads the low- and high-resolution tile indexes and picks a 2 x
 * 2 tile block around the eye. It loads that block's JPEG pictures into a working field and cuts
 * the field into square textures for the kit renderer. The low-resolution side keeps every cut
 * texture in a store and turns only a window of them into handles. The high-resolution side turns
 * all of its cut textures into handles at once. Patches are read from a list, assigned to
 * landscape cells in a column-major map, and their BMP pictures loaded into a fixed number of
 * texture slots. LeseLRKachelindex sets the landscape bounds that OrdnePatchesZu needs, and each
 * block must be chosen before its textures are loaded.
 */
#include "Bodentexturen.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "KAVIR_Unit.h"
#include "Landschafttools.h"
#include "LineFile.h"
#include "NumberFormat.h"
#include "Paths.h"
#include "Pictures.h"
#include "SimulatorServices.h"
#include "Variablen.h"
#include "Win_Verwaltung_Hilfsroutinen.h"

KachelTyp LRKacheln[kLRKachelnMax][kLRKachelnMax];
int32_t LRKachelSpalten, LRKachelZeilen, LRBildpixel;
KachelTyp HRKacheln[kHRKachelnMax][kHRKachelnMax];
int32_t HRKachelSpalten, HRKachelZeilen, HRBildpixel;
int32_t LRKachelSpalte, LRKachelZeile, HRKachelSpalte, HRKachelZeile;
BlockTyp LRBlock, HRBlock;
FensterTyp LRFenster;

std::vector<kx::kit::Pixel> LRArbeitsfeld, LRArbeitsfeldKopie;
std::vector<kx::kit::Pixel> LRSpeichertexturen[kLRSpeicherseite][kLRSpeicherseite];
kx::kit::TextureHandle LRTexturHandles[kFensterseite][kFensterseite];
std::vector<kx::kit::Pixel> HRArbeitsfeld;
kx::kit::TextureHandle HRTexturHandles[kHRTexturseite][kHRTexturseite];
kx::kit::TextureHandle Nahtextur;

patchtexinfo Patches[kPatchesMax];
int32_t AnzahlPatches;
PatchslotTyp PatchTexturSlots[kPatchslots];
int32_t FreiePatchslots, GeladenePatches;
int32_t PatchkarteSpalten, PatchkarteZeilen;
std::vector<int32_t> Patchkarte;

int32_t GeladeneHRSpalte = -1, GeladeneHRZeile = -1;
int32_t EntladeCursorPatches;

namespace {

using kx::files::LineFields;
using kx::files::LineFile;
using kx::kit::Pixel;

// More landscape cells per side than any height grid holds.
constexpr int kPatchkarteMax = 4096;

// Picture paths already warned about; each picture is reported once until the start values are set
// again.
std::set<std::string> g_gemeldeteBilder;

// The tiles are stored column by column: with 3 columns, tile 4 goes to [1][1]. Tiles read before
// a failure are copied in, but the column, row and pixel counts change only on success.
template <int N>
bool readIndex(const std::string& datei, bool hochaufloesend, KachelTyp (&kacheln)[N][N], int32_t& spalten,
               int32_t& zeilen, int32_t& bildpixel, int32_t sollpixel, kx::files::Lesefehler& fehler) {
  kx::landscape::Kachelindex index;
  const bool ok =
      kx::landscape::readTileIndex(kx::files::resolve(datei), hochaufloesend, N, sollpixel, index, fehler);
  for (size_t i = 0; i < index.Kacheln.size(); ++i) {
    const kx::landscape::Kachel& g = index.Kacheln[i];
    KachelTyp k;
    k.Name = g.Name;
    k.xWest = LaengeZuMeter(g.West);
    k.xOst = LaengeZuMeter(g.Ost);
    k.yNord = BreiteZuMeter(g.Nord);
    k.ySued = BreiteZuMeter(g.Sued);
    k.MitteX = (k.xWest + k.xOst) / 2.0f;
    k.MitteY = (k.yNord + k.ySued) / 2.0f;
    kacheln[i % static_cast<size_t>(index.Spalten)][i / static_cast<size_t>(index.Spalten)] = k;
  }
  if (!ok) return false;
  spalten = index.Spalten;
  zeilen = index.Zeilen;
  bildpixel = index.Bildpixel;
  return true;
}

// Block choice over a tile table: the nearest tile (the first in row order among equals), then
// the block row and column on the eye's side of its centre, kept inside the table.
template <int N>
void chooseBlock(KachelTyp (&kacheln)[N][N], int32_t spalten, int32_t zeilen, int32_t& spalte, int32_t& zeile) {
  // Centres and distances are recomputed for every tile before the nearest is chosen. The strict <
  // keeps the first of equal tiles in row order.
  int bc = 0, br = 0;
  float naechster = 0.0f;
  bool erster = true;
  for (int r = 0; r < zeilen; ++r) {
    for (int c = 0; c < spalten; ++c) {
      KachelTyp& k = kacheln[c][r];
      k.MitteX = (k.xWest + k.xOst) / 2.0f;
      k.MitteY = (k.yNord + k.ySued) / 2.0f;
      k.Abstand = Entfernung2D(k.MitteX, k.MitteY, AugeX, AugeY);
      if (erster || k.Abstand < naechster) {
        naechster = k.Abstand;
        bc = c;
        br = r;
        erster = false;
      }
    }
  }
  const KachelTyp& n = kacheln[bc][br];
  // The block's first tile for one axis. East of or south of the nearest tile's centre, the block
  // starts at that tile, or one before it if it is the last. Otherwise it starts one before, or at
  // 0 for the first. With 4 columns: nearest 3 with the eye east gives 2, and nearest 2 with the
  // eye west gives 1.
  auto waehle = [](float auge, float mitte, int nr, int anzahl) {
    if (auge > mitte) return nr == anzahl - 1 ? nr - 1 : nr;
    return nr == 0 ? 0 : nr - 1;
  };
  // The max keeps a single-tile axis (0 - 1) at 0.
  spalte = std::max(0, waehle(AugeX, n.MitteX, bc, spalten));
  zeile = std::max(0, waehle(AugeY, n.MitteY, br, zeilen));
}

// Tile number = block pixel position / step. Example: width 2000, side 1024, step 256 and v - v0 =
// 1000 give 512 / 256 = 2. A zero, negative or NaN width gives 0.
int32_t kachelNr(float v, float v0, float breite, int seite, int schritt) {
  if (!(breite > 0.0f)) return 0;
  // Saturated: a point far off the block (a camera far away, a damaged index) gets the first or
  // last number an int32 holds, NaN gets 0; callers clamp the number to their table anyway.
  return kx::files::saturateInt32((static_cast<double>(v) - v0) / breite * seite / schritt);
}

// Pixel inside its tile. Example: with the numbers above and v - v0 = 1100, the pixel is
// trunc(563.2) = 563 in tile 2, so 563 - 512 = 51.
float texturPixel(float v, float v0, float breite, int seite, int schritt) {
  if (!(breite > 0.0f)) return 0.0f;
  const double p = std::trunc((static_cast<double>(v) - v0) / breite * seite);
  return static_cast<float>(p - static_cast<double>(kachelNr(v, v0, breite, seite, schritt)) * schritt);
}

// Square textures only; without a renderer the handle is kNoTexture.
kx::kit::TextureHandle defineTexture(const Pixel* texel, int seite) {
  kx::kit::Renderer3D* r = kx::kit::renderer3D();
  return r ? r->createTexture(texel, seite, seite, std::nullopt) : kx::kit::kNoTexture;
}

// The handle is set to kNoTexture even when no renderer exists, so a later release sees an empty
// handle.
void releaseTexture(kx::kit::TextureHandle& h) {
  if (kx::kit::Renderer3D* r = kx::kit::renderer3D()) r->releaseTexture(h);
  h = kx::kit::kNoTexture;
}

}  // namespace

// Only the first report for a path warns; the set's insert tells whether it is new.
void MeldeBild(const std::string& pfad, const std::string& grund) {
  if (g_gemeldeteBilder.insert(pfad).second) kx::sim::warn(kx::files::resolve(pfad).string() + ": " + grund);
}

// ---- Tile indexes and blocks ------------------------------------------------------------------

bool LeseLRKachelindex(const std::string& datei, kx::files::Lesefehler& fehler) {
  // On success the landscape bounds run from the west and north edges of tile [0][0] to the east
  // and south edges of the last tile.
  if (!readIndex(datei, false, LRKacheln, LRKachelSpalten, LRKachelZeilen, LRBildpixel, kLRBildgroesse, fehler))
    return false;
  const KachelTyp& nw = LRKacheln[0][0];
  const KachelTyp& so = LRKacheln[LRKachelSpalten - 1][LRKachelZeilen - 1];
  SetzeLandschaftsgrenzen(nw.xWest, so.xOst, nw.yNord, so.ySued);
  return true;
}

// The overloads read the configured index path, or turn the read fault into text through alsText.
bool LeseLRKachelindex(kx::files::Lesefehler& fehler) { return LeseLRKachelindex(Datenpfade.LRKachelindex, fehler); }
bool LeseLRKachelindex(std::string& fehler) { return LeseLRKachelindex(Datenpfade.LRKachelindex, fehler); }
bool LeseLRKachelindex(const std::string& datei, std::string& fehler) {
  return kx::files::alsText(fehler, [&](kx::files::Lesefehler& f) { return LeseLRKachelindex(datei, f); });
}

bool LeseHRKachelindex(const std::string& datei, kx::files::Lesefehler& fehler) {
  return readIndex(datei, true, HRKacheln, HRKachelSpalten, HRKachelZeilen, HRBildpixel, kHRBildgroesse, fehler);
}

bool LeseHRKachelindex(kx::files::Lesefehler& fehler) { return LeseHRKachelindex(Datenpfade.HRKachelindex, fehler); }
bool LeseHRKachelindex(std::string& fehler) { return LeseHRKachelindex(Datenpfade.HRKachelindex, fehler); }
bool LeseHRKachelindex(const std::string& datei, std::string& fehler) {
  return kx::files::alsText(fehler, [&](kx::files::Lesefehler& f) { return LeseHRKachelindex(datei, f); });
}

void WaehleLRBlock() {
  // Needs at least 2 x 2 tiles; otherwise the previous block stays.
  if (LRKachelSpalten < 2 || LRKachelZeilen < 2) return;
  chooseBlock(LRKacheln, LRKachelSpalten, LRKachelZeilen, LRKachelSpalte, LRKachelZeile);
  const int c = LRKachelSpalte, r = LRKachelZeile;
  LRBlock.x0 = LRKacheln[c][r].xWest;
  // The block spans tiles c and c + 1 across and r and r + 1 down.
  LRBlock.x1 = LRKacheln[c + 1][r].xOst;
  LRBlock.y0 = LRKacheln[c][r].yNord;
  LRBlock.y1 = LRKacheln[c][r + 1].ySued;
  LRBlock.Breite = LRBlock.x1 - LRBlock.x0;
  LRBlock.Hoehe = LRBlock.y1 - LRBlock.y0;
}

void WaehleHRBlock() {
  if (HRKachelSpalten < 2 || HRKachelZeilen < 2) return;
  chooseBlock(HRKacheln, HRKachelSpalten, HRKachelZeilen, HRKachelSpalte, HRKachelZeile);
  const int c = HRKachelSpalte, r = HRKachelZeile;
  HRBlock.x0 = HRKacheln[c][r].xWest;
  // Unlike the low-resolution block, the east and south edges are taken one metre inside.
  HRBlock.x1 = HRKacheln[c + 1][r].xOst - 1.0f;
  HRBlock.y0 = HRKacheln[c][r].yNord;
  HRBlock.y1 = HRKacheln[c][r + 1].ySued - 1.0f;
  HRBlock.Breite = HRBlock.x1 - HRBlock.x0;
  HRBlock.Hoehe = HRBlock.y1 - HRBlock.y0;
}

// World x or y to tile number and to pixel inside that tile within the current block, using that
// side's block size and step.
int32_t LRKachelNrX(float x) { return kachelNr(x, LRBlock.x0, LRBlock.Breite, kLRBlockseite, kLRSchritt); }
int32_t LRKachelNrY(float y) { return kachelNr(y, LRBlock.y0, LRBlock.Hoehe, kLRBlockseite, kLRSchritt); }
float LRTexturPixelX(float x) { return texturPixel(x, LRBlock.x0, LRBlock.Breite, kLRBlockseite, kLRSchritt); }
float LRTexturPixelY(float y) { return texturPixel(y, LRBlock.y0, LRBlock.Hoehe, kLRBlockseite, kLRSchritt); }
int32_t HRKachelNrX(float x) { return kachelNr(x, HRBlock.x0, HRBlock.Breite, kHRBlockseite, kHRSchritt); }
int32_t HRKachelNrY(float y) { return kachelNr(y, HRBlock.y0, HRBlock.Hoehe, kHRBlockseite, kHRSchritt); }
float HRTexturPixelX(float x) { return texturPixel(x, HRBlock.x0, HRBlock.Breite, kHRBlockseite, kHRSchritt); }
float HRTexturPixelY(float y) { return texturPixel(y, HRBlock.y0, HRBlock.Hoehe, kHRBlockseite, kHRSchritt); }

// ---- Pictures and cutting -----------------------------------------------------------------------

void LadeBildblock(bool hochaufloesend, int32_t c, int32_t r, std::vector<Pixel>& block) {
  // The block is 2p x 2p pixels filled with the neutral colour. Picture (j, i) of the 2 x 2 goes
  // to the quadrant at x = j * p, y = i * p. Tiles outside the table, and unreadable or wrongly
  // sized pictures, stay neutral; the pictures are reported.
  const int p = hochaufloesend ? kHRBildgroesse : kLRBildgroesse;
  const int seite = 2 * p;
  block.assign(static_cast<size_t>(seite) * seite, kNeutralfarbe);
  const std::string& ordner = hochaufloesend ? Datenpfade.HRBilder : Datenpfade.LRBilder;
  const int32_t spalten = hochaufloesend ? HRKachelSpalten : LRKachelSpalten;
  const int32_t zeilen = hochaufloesend ? HRKachelZeilen : LRKachelZeilen;
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 2; ++j) {
      const int tc = c + j, tr = r + i;
      if (tc < 0 || tr < 0 || tc >= spalten || tr >= zeilen) continue;
      const KachelTyp& k = hochaufloesend ? HRKacheln[tc][tr] : LRKacheln[tc][tr];
      const std::string pfad = ordner + k.Name;
      const kx::kit::Picture bild = kx::kit::readJpeg(kx::files::resolve(pfad));
      if (!bild.ok()) {
        MeldeBild(pfad, kx::kit::pictureStatusText(bild.status));
        continue;
      }
      if (bild.image.width() != p || bild.image.height() != p) {
        MeldeBild(pfad, std::to_string(bild.image.width()) + " x " + std::to_string(bild.image.height()) +
                            " pixels, " + std::to_string(p) + " x " + std::to_string(p) + " expected");
        continue;
      }
      for (int y = 0; y < p; ++y) {
        std::copy_n(bild.image.row(y), p, block.data() + static_cast<size_t>(i * p + y) * seite + j * p);
      }
    }
  }
}

void SchneideTextur(const Pixel* block, int seite, int links, int oben, bool letzteSpalte, bool letzteZeile,
                    Pixel* textur) {
  // Copies one texture-sized square from (links, oben). In the last column or row, u / 4 stretches
  // a quarter-wide strip over the whole texture, repeating each pixel four times. Example: links
  // 768 gives pixels 768, 768, 768, 768, 769 and so on. Reads are clamped to the block's last row
  // and column.
  for (int v = 0; v < kTexturseite; ++v) {
    const int y = std::min(seite - 1, oben + (letzteZeile ? v / 4 : v));
    const Pixel* zeile = block + static_cast<size_t>(y) * seite;
    Pixel* ziel = textur + static_cast<size_t>(v) * kTexturseite;
    for (int u = 0; u < kTexturseite; ++u) ziel[u] = zeile[std::min(seite - 1, links + (letzteSpalte ? u / 4 : u))];
  }
}

// Clamped so the whole window fits in the store.
int32_t LRFensterAnfang(int32_t kachelNr) {
  return std::clamp(kachelNr, 0, kLRSpeicherseite - kFensterseite);
}

// The window starts at the tile under the point rand metres west and north of the eye.
void WaehleLRFensterlage(float rand) {
  LRFenster.ErsteSpalte = LRFensterAnfang(LRKachelNrX(AugeX - rand));
  LRFenster.LetzteSpalte = LRFenster.ErsteSpalte + kFensterseite - 1;
  LRFenster.ErsteZeile = LRFensterAnfang(LRKachelNrY(AugeY - rand));
  LRFenster.LetzteZeile = LRFenster.ErsteZeile + kFensterseite - 1;
}

// ---- Kit textures -------------------------------------------------------------------------------

void ErzeugeTexturHandles() {
  // Every handle is released and replaced by a neutral-coloured texture.
  const std::vector<Pixel> leer(static_cast<size_t>(kTexturseite) * kTexturseite, kNeutralfarbe);
  for (auto& spalte : LRTexturHandles)
    for (auto& h : spalte) {
      releaseTexture(h);
      h = defineTexture(leer.data(), kTexturseite);
    }
  for (auto& spalte : HRTexturHandles)
    for (auto& h : spalte) {
      releaseTexture(h);
      h = defineTexture(leer.data(), kTexturseite);
    }
  releaseTexture(Nahtextur);
  Nahtextur = defineTexture(leer.data(), kTexturseite);
}

void LadeLRTexturen(int32_t c, int32_t r) {
  // The position output's timer rests while the pictures load.
  if (KavirAusgabe == 1) SetzeTimer1(false);
  LadeBildblock(false, c, r, LRArbeitsfeld);
  // A copy of the uncut working field is kept next to it.
  LRArbeitsfeldKopie = LRArbeitsfeld;
  SchneideLRTexturen();
  kx::kit::selectBuffer(Bildschirmpuffer);
  FramerateNeustart = 1;
  if (KavirAusgabe == 1) SetzeTimer1(true);
}

void SchneideLRTextur(int32_t spalte, int32_t zeile) {
  // Does nothing for a store position out of range or before a full-size working field is loaded.
  if (spalte < 0 || zeile < 0 || spalte >= kLRSpeicherseite || zeile >= kLRSpeicherseite) return;
  if (LRArbeitsfeld.size() != static_cast<size_t>(kLRBlockseite) * kLRBlockseite) return;
  std::vector<Pixel>& t = LRSpeichertexturen[spalte][zeile];
  t.resize(static_cast<size_t>(kTexturseite) * kTexturseite);
  SchneideTextur(LRArbeitsfeld.data(), kLRBlockseite, spalte * kLRSchritt, zeile * kLRSchritt,
                 spalte == kLRSpeicherseite - 1, zeile == kLRSpeicherseite - 1, t.data());
}

void SchneideLRTexturen() {
  if (LRArbeitsfeld.size() != static_cast<size_t>(kLRBlockseite) * kLRBlockseite) return;
  for (int i = 0; i < kLRSpeicherseite; ++i) {
    // Rows run in the outer loop; the arguments are (column, row).
    for (int j = 0; j < kLRSpeicherseite; ++j) SchneideLRTextur(j, i);
  }
  // The window is chosen again after every cut, so the handles show the new pictures.
  WaehleLRTexturfenster();
}

void WaehleLRTexturfenster() {
  // The margin is kNahbereichsrand + 500 m.
  WaehleLRFensterlage(kNahbereichsrand + 500.0f);
  for (int i = 0; i < kFensterseite; ++i) {
    for (int j = 0; j < kFensterseite; ++j) {
      releaseTexture(LRTexturHandles[i][j]);
      const std::vector<Pixel>& t = LRSpeichertexturen[LRFenster.ErsteSpalte + i][LRFenster.ErsteZeile + j];
      // Store entries never cut stay empty and leave the released handle as kNoTexture.
      if (!t.empty()) LRTexturHandles[i][j] = defineTexture(t.data(), kTexturseite);
    }
  }
}

void LadeHRTexturen(int32_t c, int32_t r) {
  LadeBildblock(true, c, r, HRArbeitsfeld);
  std::vector<Pixel> textur(static_cast<size_t>(kTexturseite) * kTexturseite);
  // No store is kept here: each cut texture becomes a handle at once, at [column][row].
  for (int i = 0; i < kHRTexturseite; ++i) {
    for (int j = 0; j < kHRTexturseite; ++j) {
      SchneideTextur(HRArbeitsfeld.data(), kHRBlockseite, j * kHRSchritt, i * kHRSchritt, j == kHRTexturseite - 1,
                     i == kHRTexturseite - 1, textur.data());
      releaseTexture(HRTexturHandles[j][i]);
      HRTexturHandles[j][i] = defineTexture(textur.data(), kTexturseite);
    }
  }
  // Records which block is loaded.
  GeladeneHRSpalte = c;
  GeladeneHRZeile = r;
  kx::kit::selectBuffer(Bildschirmpuffer);
  FramerateNeustart = 1;
}

// ---- Patches ------------------------------------------------------------------------------------

bool LesePatchInfo(const std::string& datei, kx::files::Lesefehler& fehler) {
  // The layout is one skipped line, the patch count, another skipped line, then one line per
  // patch. Each patch line holds id, pixel width, height, latitude, longitude, a real and a name.
  // Every patch is cleared before it is read.
  LineFile lines;
  lines.setEndText("the file ends early");
  int32_t anzahl = 0;
  if (lines.open(kx::files::resolve(datei))) {
    lines.text();
    anzahl = lines.integer();
    // A negative count fails the read; a count above kPatchesMax is cut down with a warning.
    if (lines.ok() && anzahl < 0) lines.fail(lines.line(), "a negative patch count");
    lines.text();
  }
  if (lines.ok() && anzahl > kPatchesMax) {
    kx::sim::warn(lines.name() + ": " + std::to_string(anzahl) + " patches; only the first 1000 are read");
    anzahl = kPatchesMax;
  }
  for (int p = 0; lines.ok() && p < anzahl; ++p) {
    const std::string text = lines.text();
    if (!lines.ok()) break;
    LineFields f(text);
    patchtexinfo& q = Patches[p];
    q = patchtexinfo{};
    if (!(f.readInt(q.Kennung) && f.readInt(q.Pixelbreite) && f.readInt(q.Pixelhoehe) && f.readReal(q.Breitengrad) &&
          f.readReal(q.Laengengrad) && f.readReal(q.Wert))) {
      lines.fail(lines.line(), "expected three whole numbers, latitude, longitude, a real and a name");
      break;
    }
    q.Name = kx::files::trim(f.rest());
    if (!kx::files::isPlainName(q.Name)) {
      lines.fail(lines.line(), kx::files::Fehlerart::KeinName, q.Name);
      break;
    }
    // A wrong recorded size only warns; the patch is still read.
    if (q.Pixelbreite != kPatchseite || q.Pixelhoehe != kPatchseite) {
      kx::sim::warn(lines.name() + ":" + std::to_string(lines.line()) + ": patch of " + std::to_string(q.Pixelbreite) +
                    " x " + std::to_string(q.Pixelhoehe) + " recorded; patches are 128 x 128");
    }
    q.X = LaengeZuMeter(q.Laengengrad);
    q.Y = BreiteZuMeter(q.Breitengrad);
  }
  // On any fault the count goes to 0 and the fault is handed out. Entries already overwritten keep
  // their new values.
  if (!lines.ok()) {
    fehler = lines.fault();
    AnzahlPatches = 0;
    return false;
  }
  AnzahlPatches = anzahl;
  // A successful read marks every slot free.
  FreiePatchslots = kPatchslots;
  return true;
}

bool LesePatchInfo(kx::files::Lesefehler& fehler) { return LesePatchInfo(Datenpfade.Patchinfo, fehler); }
bool LesePatchInfo(std::string& fehler) { return LesePatchInfo(Datenpfade.Patchinfo, fehler); }
bool LesePatchInfo(const std::string& datei, std::string& fehler) {
  return kx::files::alsText(fehler, [&](kx::files::Lesefehler& f) { return LesePatchInfo(datei, f); });
}

void OrdnePatchesZu() {
  const BereichTyp& g = Landschaftsgrenzen;
  // Cell counts are ceil(extent / cell - 0.001), clamped to 0 .. 4096. An extent a hair over a
  // whole number of cells adds none: 5000.5 m with 1000 m cells gives ceil(4.9995) = 5.
  auto zellen = [](double weite, double zelle) {
    return std::clamp(static_cast<int>(std::ceil(weite / zelle - 1e-3)), 0, kPatchkarteMax);
  };
  PatchkarteSpalten = zellen(static_cast<double>(g.xmax) - g.xmin, kZellbreite);
  PatchkarteZeilen = zellen(static_cast<double>(g.ymax) - g.ymin, kZellhoehe);
  Patchkarte.assign(static_cast<size_t>(PatchkarteSpalten) * PatchkarteZeilen, -1);
  for (int p = 0; p < AnzahlPatches; ++p) {
    const double c = std::floor((static_cast<double>(Patches[p].X) - g.xmin) / kZellbreite);
    const double r = std::floor((static_cast<double>(Patches[p].Y) - g.ymin) / kZellhoehe);
    // Later patches in file order take the cell; one outside every cell is never drawn.
    if (c >= 0 && r >= 0 && c < PatchkarteSpalten && r < PatchkarteZeilen) {
      // The map is column-major: column c, row r is at c * rows + r, the same order PatchAnZelle
      // reads.
      Patchkarte[static_cast<size_t>(c) * PatchkarteZeilen + static_cast<size_t>(r)] = p;
    }
  }
  // Every slot and every patch's loaded state is cleared, so patches load again after a new
  // assignment.
  for (PatchslotTyp& s : PatchTexturSlots) s.Patch = -1;
  for (int p = 0; p < kPatchesMax; ++p) {
    Patches[p].Geladen = 0;
    Patches[p].Slot = -1;
  }
  FreiePatchslots = kPatchslots;
  GeladenePatches = 0;
}

int32_t PatchAnZelle(int32_t spalte, int32_t zeile) {
  // -1 outside the map, the same value as a cell without a patch.
  if (spalte < 0 || zeile < 0 || spalte >= PatchkarteSpalten || zeile >= PatchkarteZeilen) return -1;
  return Patchkarte[static_cast<size_t>(spalte) * PatchkarteZeilen + static_cast<size_t>(zeile)];
}

// Takes the first free slot for patch p. With no slot free, the free count becomes 0 and -1 is
// returned. Taking the last slot also sets the count to 0; otherwise it drops by one, never below
// 0.
int32_t BelegePatchslot(int32_t p) {
  int32_t s = 0;
  while (s < kPatchslots && PatchTexturSlots[s].Patch != -1) ++s;
  if (s == kPatchslots) {
    FreiePatchslots = 0;
    return -1;
  }
  PatchTexturSlots[s].Patch = p;
  FreiePatchslots = s == kPatchslots - 1 ? 0 : std::max(0, FreiePatchslots - 1);
  return s;
}

// Returns the slot for patch p, or -1. A patch already loaded or marked unusable is skipped. With
// no free slot, nothing is read.
int32_t LesePatchbild(int32_t p, kx::kit::Buffer& puffer) {
  if (p < 0 || p >= AnzahlPatches) return -1;
  patchtexinfo& q = Patches[p];
  if (q.Geladen == 1 || q.Unbrauchbar == 1) return -1;
  const bool frei = std::any_of(std::begin(PatchTexturSlots), std::end(PatchTexturSlots),
                                [](const PatchslotTyp& s) { return s.Patch == -1; });
  if (!frei) {
    q.Slot = -1;
    FreiePatchslots = 0;
    return -1;
  }
  const std::string pfad = Datenpfade.Patchbilder + q.Name;
  const kx::kit::Picture bild = kx::kit::readBmp(kx::files::resolve(pfad));
  if (!bild.ok()) {
    // Drawn with the satellite textures from now on, never tried again.
    MeldeBild(pfad, kx::kit::pictureStatusText(bild.status));
    q.Unbrauchbar = 1;
    return -1;
  }
  if (bild.image.width() != kPatchseite || bild.image.height() != kPatchseite) {
    // A picture of another size still loads; it is drawn from the top-left corner of the 128 x 128
    // buffer.
    MeldeBild(pfad, "not 128 x 128 pixels; its top-left 128 x 128 are used");
  }
  // The slot is taken only after the picture has been read.
  const int32_t s = BelegePatchslot(p);
  kx::kit::drawPicture(puffer, bild.image, 0, 0);
  return s;
}

void LadePatch(int32_t p) {
  // The buffer starts neutral, so pixels a smaller picture leaves uncovered stay neutral.
  kx::kit::Buffer puffer(kPatchseite, kPatchseite, kNeutralfarbe);
  const int32_t s = LesePatchbild(p, puffer);
  if (s < 0) return;
  PatchslotTyp& slot = PatchTexturSlots[s];
  // The slot keeps its own copy of the texels, and the old handle is released before the new one
  // is made.
  slot.Texel.assign(puffer.pixels(), puffer.pixels() + kPatchseite * kPatchseite);
  releaseTexture(slot.Textur);
  slot.Textur = defineTexture(slot.Texel.data(), kPatchseite);
  ++GeladenePatches;
  Patches[p].Geladen = 1;
  Patches[p].Slot = s;
}

// ---- Start values -------------------------------------------------------------------------------

void SetzeBodentexturenZurueck() {
  // Restores the start values of all tile, texture and patch state, including the reported-picture
  // set.
  for (auto& spalte : LRKacheln)
    for (KachelTyp& k : spalte) k = KachelTyp{};
  for (auto& spalte : HRKacheln)
    for (KachelTyp& k : spalte) k = KachelTyp{};
  LRKachelSpalten = LRKachelZeilen = LRBildpixel = 0;
  HRKachelSpalten = HRKachelZeilen = HRBildpixel = 0;
  LRKachelSpalte = LRKachelZeile = HRKachelSpalte = HRKachelZeile = 0;
  GeladeneHRSpalte = GeladeneHRZeile = -1;
  LRBlock = HRBlock = BlockTyp{};
  LRFenster = FensterTyp{};
  LRArbeitsfeld.clear();
  LRArbeitsfeldKopie.clear();
  HRArbeitsfeld.clear();
  for (auto& spalte : LRSpeichertexturen)
    for (auto& t : spalte) t.clear();
  // Handles belong to the kit's renderer, which frees them all at the end of a run.
  for (auto& spalte : LRTexturHandles)
    for (auto& h : spalte) h = kx::kit::kNoTexture;
  for (auto& spalte : HRTexturHandles)
    for (auto& h : spalte) h = kx::kit::kNoTexture;
  Nahtextur = kx::kit::kNoTexture;
  for (patchtexinfo& p : Patches) p = patchtexinfo{};
  AnzahlPatches = 0;
  for (PatchslotTyp& s : PatchTexturSlots) s = PatchslotTyp{};
  // Every slot counts as free again, and the cursor restarts at 0.
  FreiePatchslots = kPatchslots;
  GeladenePatches = 0;
  PatchkarteSpalten = PatchkarteZeilen = 0;
  Patchkarte.clear();
  EntladeCursorPatches = 0;
  g_gemeldeteBilder.clear();
}
