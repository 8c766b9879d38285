/*
 * Reads DDD model files into three fixed-size global tables (object, aircraft and generated-object
 * models) and keeps their counts, the marker-model index and the glider's ground offset.
 * Registration appends names to the object and aircraft tables; object models are shared by name
 * and folder. The Lade functions then read every index below the counts, so registration must come
 * first. Each read goes through readModel, which checks the name, parses with parseModel and
 * derives the base offset and name prefixes. SucheFluegelspitzen works on aircraft model 0's
 * vertices, so it is useful only after that model is read.
 */
#include "ObjekteTools.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "AC.h"
#include "LineFile.h"
#include "NumberFormat.h"
#include "Paths.h"
#include "SimulatorServices.h"

ObjektModellTyp ObjektModelle[kObjektModelleMax];
int32_t AnzahlObjektModelle = 0;
FlugzeugModellTyp FlugzeugModelle[kFlugzeugModelleMax];
int32_t AnzahlFlugzeugModelle = 0;
AutoGenModellTyp AutoGenModelle[kAutoGenModelleMax];
int32_t AnzahlAutoGenModelle = 0;
int32_t DiamantModell = -1;
float Bodenabstand = 0.0f;

namespace {

using kx::files::LineFields;
using kx::files::LineFile;

// A name from a data file is a plain name inside its folder.
bool plainName(std::string_view name) {
  // Rejects empty names, any slash or backslash, and the "." and ".." entries, so the name joined
  // to the folder names a file directly inside it.
  return !name.empty() && name.find('/') == std::string_view::npos &&
         name.find('\\') == std::string_view::npos && name != "." && name != "..";
}

std::string cutTrimmed(std::string_view text) {
  // Cut to kModellNameMax characters before trimming, so leading blanks count towards the 50.
  return kx::files::trim(text.substr(0, std::min(text.size(), kModellNameMax)));
}

// A count line: 0..max.
bool readCount(LineFile& f, int32_t max, int32_t& n, const char* what) {
  if (!f.ints(&n, 1)) return false;
  // The maximum passed in is the record's array capacity, so a count that passes keeps every later
  // write into that array in bounds.
  if (n < 0 || n > max) {
    return f.fail(f.line(), std::to_string(n) + " " + what + ", at most " + std::to_string(max));
  }
  return true;
}

// "m j1..jm" with 1 <= m <= 3 and every index below `limit`.
bool readIndexList(LineFile& f, int32_t limit, const char* what, IndexlisteTyp& liste) {
  const std::string zeile = f.text();
  if (!f.ok()) return false;
  LineFields felder(zeile);
  int32_t m = 0;
  if (!felder.readInt(m)) return f.fail(f.line(), "not a whole number");
  // At most three, because IndexlisteTyp::Index has three slots.
  if (m < 1 || m > 3) return f.fail(f.line(), std::to_string(m) + " indexes, 1 to 3 allowed");
  liste.Anzahl = static_cast<uint16_t>(m);
  for (int32_t j = 0; j < m; ++j) {
    int32_t i = 0;
    if (!felder.readInt(i)) return f.fail(f.line(), "missing or malformed index");
    // `limit` is the count of what the list refers to (texture coordinates or vertices), so every
    // stored index names an entry that was read.
    if (i < 0 || i >= limit) {
      return f.fail(f.line(), std::string(what) + " index " + std::to_string(i) + " beyond the " +
                                  std::to_string(limit) + " given");
    }
    liste.Index[j] = static_cast<uint16_t>(i);
  }
  return true;
}

bool readFace(LineFile& f, int32_t punktzahl, ModellFlaecheTyp& fl) {
  const std::string zeile = f.text();
  if (!f.ok()) return false;
  LineFields felder(zeile);
  int32_t n = 0;
  if (!felder.readInt(n)) return f.fail(f.line(), "not a whole number");
  if (n < 1 || n > 3) return f.fail(f.line(), std::to_string(n) + " vertexes in a face, 1 to 3 allowed");
  // Reset first, so unused Punkte slots are zero when a face has fewer than three vertices.
  fl = ModellFlaecheTyp{};
  fl.Punktzahl = static_cast<uint16_t>(n);
  for (int32_t j = 0; j < n; ++j) {
    int32_t i = 0;
    if (!felder.readInt(i)) return f.fail(f.line(), "missing or malformed vertex index");
    if (i < 0 || i >= punktzahl) {
      return f.fail(f.line(), "vertex index " + std::to_string(i) + " beyond the " +
                                  std::to_string(punktzahl) + " vertices");
    }
    fl.Punkte[j] = static_cast<uint16_t>(i);
  }
  // After the indexes come seven values in this order: texture, reserved, visibility, red, green,
  // blue, part type.
  int32_t t = 0, k = 0, r = 0, g = 0, b = 0, p = 0;
  float s = 0;
  if (!felder.readInt(t) || !felder.readInt(k) || !felder.readReal(s) || !felder.readInt(r) ||
      !felder.readInt(g) || !felder.readInt(b) || !felder.readInt(p)) {
    return f.fail(f.line(), "a face needs texture, reserved value, visibility, colour and part type");
  }
  if (t < 0 || t > 0xFFFF) return f.fail(f.line(), "texture number " + std::to_string(t));
  fl.Texturnummer = static_cast<uint16_t>(t);
  fl.Reserviert = k;
  fl.Sichtbarkeit = s;
  // Colours are clamped instead of refused: 300 becomes 255 and -5 becomes 0.
  fl.Rot = static_cast<uint8_t>(std::clamp(r, 0, 255));
  fl.Gruen = static_cast<uint8_t>(std::clamp(g, 0, 255));
  fl.Blau = static_cast<uint8_t>(std::clamp(b, 0, 255));
  fl.Teiltyp = p;
  return true;
}

// Parses an open DDD file into `m`, checking every count against the record's capacities and
// every index against its count; false at the first fault, kept in `f`. The file name and the
// derived values are the caller's.
template <class M>
bool parseModel(LineFile& f, M& m) {
  m.Titel = cutTrimmed(f.text());
  int32_t art[3] = {};
  {
    const std::string zeile = f.text();
    if (!f.ok()) return false;
    LineFields felder(zeile);
    if (!felder.readInt(art[0])) return f.fail(f.line(), "not a whole number");
    // Frame count and period are read only for a negative kind; otherwise art[1] and art[2] stay 0
    // and are not stored.
    if (art[0] < 0 && (!felder.readInt(art[1]) || !felder.readInt(art[2]))) {
      return f.fail(f.line(), "an animated model needs its frame count and period");
    }
  }
  m.Animationsart = art[0];
  m.Animationsbilder = art[0] < 0 ? art[1] : 0;
  m.Animationsdauer = art[0] < 0 ? art[2] : 0;

  int32_t groesse = 0;
  if (!f.ints(&groesse, 1)) return false;
  if (groesse < 0 || groesse > 0xFFFF) return f.fail(f.line(), "texture size " + std::to_string(groesse));
  m.Texturgroesse = static_cast<uint16_t>(groesse);
  // Both name lines are always consumed, even for size 0, so the lines after them stay in place.
  const std::string name1 = f.text();
  const std::string name2 = f.text();
  m.Texturname1 = groesse > 0 ? cutTrimmed(name1) : std::string();
  m.Texturname2 = groesse > 0 ? cutTrimmed(name2) : std::string();
  int32_t flags[2] = {};
  if (!f.ints(flags, 2)) return false;
  m.TexturflagA = flags[0] != 0 ? 1 : 0;
  m.TexturflagB = flags[1] != 0 ? 1 : 0;

  int32_t v = 0;
  if (!readCount(f, M::kPunkteMax, v, "vertices")) return false;
  for (int32_t i = 0; i < v; ++i) {
    float xyz[3] = {};
    if (!f.reals(xyz, 3)) return false;
    m.Punkte[i] = Punkt3D{xyz[0], xyz[1], xyz[2]};
  }
  m.AnzahlPunkte = static_cast<uint16_t>(v);

  int32_t n = 0;
  // Faces share kPunkteMax with vertices because Flaechen has that capacity too.
  if (!readCount(f, M::kPunkteMax, n, "faces")) return false;
  for (int32_t i = 0; i < n; ++i) {
    // Faces are checked against v, so a file must list its vertices before its faces.
    if (!readFace(f, v, m.Flaechen[i])) return false;
  }
  m.AnzahlFlaechen = static_cast<uint16_t>(n);

  int32_t c = 0;
  if (!readCount(f, M::kPunkteMax, c, "texture coordinates")) return false;
  for (int32_t i = 0; i < c; ++i) {
    float uv[2] = {};
    if (!f.reals(uv, 2)) return false;
    m.Texturkoordinaten[i] = TexturkoordinateTyp{uv[0], uv[1]};
  }
  m.AnzahlTexturkoordinaten = static_cast<uint16_t>(c);

  int32_t l = 0;
  if (!readCount(f, M::kPunkteMax, l, "texture-coordinate lists")) return false;
  for (int32_t i = 0; i < l; ++i) {
    if (!readIndexList(f, c, "texture-coordinate", m.Texturlisten[i])) return false;
  }
  m.AnzahlTexturlisten = static_cast<uint16_t>(l);

  int32_t s = 0;
  // Shadow polygons have the smaller capacity kSchattenMax and index vertices, not texture
  // coordinates.
  if (!readCount(f, M::kSchattenMax, s, "shadow polygons")) return false;
  for (int32_t i = 0; i < s; ++i) {
    if (!readIndexList(f, v, "shadow vertex", m.Schattenpolygone[i])) return false;
  }
  m.AnzahlSchattenpolygone = s;
  return true;
}

template <class M>
void clearGeometry(M& m) {
  // Only the counts are zeroed; old array contents stay but lie beyond the counts.
  m.AnzahlPunkte = m.AnzahlFlaechen = m.AnzahlTexturkoordinaten = m.AnzahlTexturlisten = 0;
  m.AnzahlSchattenpolygone = 0;
}

// The reader every table shares: `ordner` (Windows form) + m.Dateiname into m. A missing file
// leaves the record without geometry; a malformed one is refused whole. Either way one console line.
template <class M>
bool readModel(const std::string& ordner, M& m) {
  // Every read, successful or not, marks both texture slots as not loaded.
  m.Texturslot1 = m.Texturslot2 = -1;
  // Taken from Dateiname even when the file can't be read; a name shorter than five characters
  // gives the whole name.
  m.Namenspraefix1 = m.Dateiname.substr(0, 1);
  m.Namenspraefix5 = m.Dateiname.substr(0, 5);
  const std::string anzeige = ordner + m.Dateiname;
  bool gelesen = false;
  if (!plainName(m.Dateiname)) {
    kx::sim::warn(kx::files::resolve(anzeige).string() + ": not a plain file name; Data not found !!??");
  } else {
    LineFile f;
    if (!f.open(kx::files::resolve(anzeige))) {
      kx::sim::warn(f.name() + " Data not found !!??");
    } else {
      f.setEndText("the model file ends early");
      // Cleared before parsing and again on failure, so a file refused halfway leaves no partial
      // geometry.
      clearGeometry(m);
      // Success needs both the parse and the file to be without fault.
      gelesen = parseModel(f, m) && f.ok();
      if (!gelesen) {
        kx::sim::warn(f.error() + "; model not loaded");
        clearGeometry(m);
      }
    }
  }
  // Fewer than two vertices: the missing ones count as zero.
  const float z0 = m.AnzahlPunkte > 0 ? m.Punkte[0].z : 0.0f;
  const float z1 = m.AnzahlPunkte > 1 ? m.Punkte[1].z : 0.0f;
  // Example: vertex 0 at z -1.0 and vertex 1 at z 0.0 give -1.0. A model with no vertices gives 0.
  m.Basisversatz = z0 - z1;
  return gelesen;
}

template <class M>
void resetModel(M& m) {
  m.Dateiname.clear();
  m.Titel.clear();
  m.Animationsart = m.Animationsbilder = m.Animationsdauer = 0;
  m.TexturflagA = m.TexturflagB = 0;
  m.Texturgroesse = 0;
  m.Texturname1.clear();
  m.Texturname2.clear();
  clearGeometry(m);
  m.Basisversatz = 0.0f;
  m.Texturslot1 = m.Texturslot2 = -1;
  m.Namenspraefix1.clear();
  m.Namenspraefix5.clear();
}

const std::string& objektordner(const ObjektModellTyp& m) {
  return m.Ordner.empty() ? Datenpfade.Objektordner : m.Ordner;
}

}  // namespace

int32_t RegistriereObjektModell(std::string_view name, std::string_view ordner) {
  const std::string n = cutTrimmed(name);
  // The default objects folder is stored as empty, so naming it explicitly and leaving it out
  // register the same entry.
  const std::string o(ordner == Datenpfade.Objektordner ? std::string_view{} : ordner);
  for (int32_t k = 0; k < AnzahlObjektModelle; ++k) {
    // Linear search; the first entry matching both name and folder is reused.
    if (ObjektModelle[k].Dateiname == n && ObjektModelle[k].Ordner == o) return k;
  }
  if (AnzahlObjektModelle >= kObjektModelleMax) {
    kx::sim::warn("object model \"" + n + "\" not registered: the table holds " +
                  std::to_string(kObjektModelleMax) + " models");
    return -1;
  }
  ObjektModellTyp& m = ObjektModelle[AnzahlObjektModelle];
  resetModel(m);
  m.Dateiname = n;
  m.Ordner = o;
  // Returns the new index, then counts it.
  return AnzahlObjektModelle++;
}

int32_t RegistriereFlugzeugModell(std::string_view name) {
  if (AnzahlFlugzeugModelle >= kFlugzeugModelleMax) {
    kx::sim::warn("aircraft model \"" + std::string(name) + "\" not registered: the table holds " +
                  std::to_string(kFlugzeugModelleMax) + " models");
    return -1;
  }
  FlugzeugModellTyp& m = FlugzeugModelle[AnzahlFlugzeugModelle];
  resetModel(m);
  // Both wing tips are set to not found until SucheFluegelspitzen runs.
  m.Fluegelspitzen[0] = m.Fluegelspitzen[1] = -1;
  m.Dateiname = kx::files::trim(name);
  return AnzahlFlugzeugModelle++;
}

void LeseObjektModell(const std::string& ordner, int32_t index) {
  if (index < 0 || index >= kObjektModelleMax) return;
  ObjektModellTyp& m = ObjektModelle[index];
  readModel(ordner, m);
  // Set whether or not the read succeeded. A later matching model overwrites it. A name shorter
  // than nine characters never matches.
  if (m.Dateiname.compare(0, 9, "M_Diamant") == 0) DiamantModell = index;
}

void LeseFlugzeugModell(int32_t index) {
  if (index < 0 || index >= kFlugzeugModelleMax) return;
  FlugzeugModellTyp& m = FlugzeugModelle[index];
  // Indices below kEigeneFlugzeugModelle (the own glider) come from the aircraft folder.
  readModel(index < kEigeneFlugzeugModelle ? Datenpfade.Flugzeugordner : Datenpfade.Objektordner, m);
  // Example: a base offset of -0.94 gives Bodenabstand -0.9, 0.9 m above the ground.
  if (index == 0) Bodenabstand = 0.04f + m.Basisversatz;
}

void LoadDddModel(const std::string& ordner, std::string_view name, int32_t index) {
  if (index < 0 || index >= kAutoGenModelleMax) return;
  AutoGenModellTyp& m = AutoGenModelle[index];
  m.Dateiname = kx::files::trim(name);
  readModel(ordner, m);
}

void LadeObjektModelle() {
  // The count is cut to the table size before the loop indexes the table.
  AnzahlObjektModelle = std::min(AnzahlObjektModelle, kObjektModelleMax);
  for (int32_t k = 0; k < AnzahlObjektModelle; ++k) LeseObjektModell(objektordner(ObjektModelle[k]), k);
}

void LadeFlugzeugModelle() {
  FlugzeugModelle[0].Dateiname = kx::files::trim(AussenModellDatei);
  FlugzeugModelle[1].Dateiname = kx::files::trim(InnenModellDatei);
  // Raised to at least two so both of the glider's own models are always read, and capped at the
  // table size.
  AnzahlFlugzeugModelle = std::clamp(AnzahlFlugzeugModelle, kEigeneFlugzeugModelle, kFlugzeugModelleMax);
  for (int32_t k = 0; k < AnzahlFlugzeugModelle; ++k) LeseFlugzeugModell(k);
}

void SucheFluegelspitzen() {
  FlugzeugModellTyp& m = FlugzeugModelle[0];
  m.Fluegelspitzen[0] = m.Fluegelspitzen[1] = -1;
  const float z1 = m.AnzahlPunkte > 1 ? m.Punkte[1].z : 0.0f;
  // A vertex counts as high when its z is more than 0.2 m below vertex 1's z, which with z down
  // means more than 0.2 m above it.
  auto hoch = [&](int i) { return m.Punkte[i].z < z1 - 0.2f; };
  bool gefunden = false;
  float r = 0, l = 0;
  for (int i = 0; i < m.AnzahlPunkte; ++i) {
    if (!hoch(i)) continue;
    const float y = m.Punkte[i].y;
    // The first pass finds the extreme y among high vertices: r the largest (right), l the
    // smallest (left).
    r = gefunden ? std::max(r, y) : y;
    l = gefunden ? std::min(l, y) : y;
    gefunden = true;
  }
  if (!gefunden) return;
  // The lowest (largest z) of the vertices near each extreme; on equal z the later one.
  for (int i = 0; i < m.AnzahlPunkte; ++i) {
    if (!hoch(i)) continue;
    const Punkt3D& p = m.Punkte[i];
    int32_t& rechts = m.Fluegelspitzen[0];
    int32_t& links = m.Fluegelspitzen[1];
    // Among high vertices within 0.2 m of each extreme, the one with the largest z wins. For
    // example, with r = 7.5 a vertex at y 7.4 qualifies.
    if (p.y > r - 0.2f && (rechts < 0 || p.z >= m.Punkte[rechts].z)) rechts = i;
    if (p.y < l + 0.2f && (links < 0 || p.z >= m.Punkte[links].z)) links = i;
  }
}

bool wingTipsKnown() {
  const FlugzeugModellTyp& m = FlugzeugModelle[0];
  for (int32_t i : m.Fluegelspitzen) {
    // Both indices must also lie below the current vertex count, which can shrink after a reread.
    if (i < 0 || i >= m.AnzahlPunkte) return false;
  }
  return true;
}

Punkt3D wingTipPoint(int seite) {
  const FlugzeugModellTyp& m = FlugzeugModelle[0];
  // Any side other than 0 selects the left tip.
  const int32_t i = m.Fluegelspitzen[seite == 0 ? 0 : 1];
  // An unknown or out-of-range tip gives the zero point.
  return i >= 0 && i < m.AnzahlPunkte ? m.Punkte[i] : Punkt3D{};
}

void SetzeObjektModelleZurueck() {
  for (ObjektModellTyp& m : ObjektModelle) {
    resetModel(m);
    // Ordner is cleared only here, because registration sets it right after resetModel.
    m.Ordner.clear();
  }
  for (FlugzeugModellTyp& m : FlugzeugModelle) {
    resetModel(m);
    m.Fluegelspitzen[0] = m.Fluegelspitzen[1] = -1;
  }
  for (AutoGenModellTyp& m : AutoGenModelle) {
    resetModel(m);
    // Generated-object models also get back their unit scale, zero angles and village level 0.
    m.SkalierungX = m.SkalierungY = m.SkalierungZ = m.Groessenfaktor = 1.0f;
    m.Kurs = m.Rollwinkel = m.Nickwinkel = 0.0f;
    m.Ortschaftsstufe = 0;
  }
  AnzahlObjektModelle = AnzahlAutoGenModelle = 0;
  AnzahlFlugzeugModelle = 0;
  DiamantModell = -1;
  Bodenabstand = 0.0f;
}
