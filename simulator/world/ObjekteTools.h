#pragma once
// The object models: the DDD model file, the three model tables and their readers.
//
// Every 3D object that is not terrain or sky is a model read from a DDD file (a text file in code
// page 1252, "." as decimal point, one item per line, values separated by blanks, the rest of a
// line ignored):
//
//   title                              (up to 50 characters, trimmed)
//   kind [frames period]               frames and period (ms per cycle) only when kind < 0
//   texture size                       0, 128 or 256 (texels per edge)
//   texture name 1                     read only when the size is above 0; the line is always there
//   texture name 2                     the same; a name of one character or less is "none"
//   flag A flag B                      integers
//   V, then V lines  x y z             m, the model's own axes (x forward, y right, z down)
//   F, then F lines  n i1..in t k s r g b p
//                                      n = 1..3 vertex indexes (n < 3: a line from the first to
//                                      the second), texture number t (0 flat, 1 or 2 the texture),
//                                      reserved k, visibility s, colour r g b, part type p
//   C, then C lines  u v               texture coordinates
//   L, then L lines  m j1..jm          texture-coordinate indexes of face i (list i serves face i)
//   S, then S lines  m i1..im          shadow polygons: vertex indexes
//
// Indexes are 0-based. Texture coordinates are in texels of the declared texture size, as the
// graphics kit's textured polygons take them: u along a picture row, v down the rows, (0, 0) the
// centre of the top-left texel, so a whole picture spans 0..size-1. Every writer, reader and
// renderer of the models uses these units.
//
// Vertex 0 is the model's reference point and vertex 1 the point it rests on: the base offset
// z0 - z1 is what a placed object adds to the terrain z so that vertex 1 stands on the ground.
//
// A file that does not keep to the format or to a table's capacities (counts, three indexes per
// face or list, every index below its count) is refused whole with one console line naming the
// file and line: the record then holds no vertices and no faces and draws nothing; the start-up
// goes on.
#include <cstdint>
#include <string>
#include <string_view>

#include "Variablen.h"

// Capacities of the tables and of the records.
inline constexpr int kObjektModelleMax = 1000;
inline constexpr int kFlugzeugModelleMax = 30;
inline constexpr int kAutoGenModelleMax = 350;
inline constexpr int kEigeneFlugzeugModelle = 2;  // aircraft models 0 and 1: the own glider
inline constexpr int kModellPunkteMax = 300;          // vertices, faces, texture coordinates, lists
inline constexpr int kModellSchattenMax = 40;         // shadow polygons
inline constexpr int kFlugzeugModellPunkteMax = 1500;
inline constexpr int kFlugzeugModellSchattenMax = 50;
inline constexpr size_t kModellNameMax = 50;  // file names, title and texture names are cut here

// One face of a model.
struct ModellFlaecheTyp {
  uint16_t Punktzahl = 0;         // 1..3; below 3 a line from Punkte[0] to Punkte[1]
  uint16_t Punkte[3] = {};        // vertex indexes
  uint16_t Texturnummer = 0;      // 0 flat colour, 1 texture name 1, 2 texture name 2
  int32_t Reserviert = 0;         // 1: both sides visible (the OpenGL renderers cull no side)
  float Sichtbarkeit = 0.0f;      // the own glider's models hide faces below 1.0
  uint8_t Rot = 0, Gruen = 0, Blau = 0;
  // 2 landing gear, 3 hidden after structural failure, 4 second seat occupant, 7 engine,
  // negative: animation frame number; other values always drawn.
  int32_t Teiltyp = 0;
};

// A list of up to three indexes: a face's texture coordinates or a shadow polygon's vertices.
struct IndexlisteTyp {
  uint16_t Anzahl = 0;  // 1..3
  uint16_t Index[3] = {};
};

struct TexturkoordinateTyp {
  float u = 0.0f, v = 0.0f;  // texels of the declared texture size (see the top of this file)
};

// The part every model record shares, with its capacities.
template <int PunkteMax, int SchattenMax>
struct ModellDaten {
  static constexpr int kPunkteMax = PunkteMax;
  static constexpr int kSchattenMax = SchattenMax;

  std::string Dateiname;          // name it was registered under, without folder
  std::string Titel;              // line 1, trimmed
  int32_t Animationsart = 0;      // |value| the object kind 1..5; negative: animated parts
  int32_t Animationsbilder = 0;   // frame count, when Animationsart < 0
  int32_t Animationsdauer = 0;    // ms per full cycle, when Animationsart < 0
  uint8_t TexturflagA = 0, TexturflagB = 0;  // 1 when the file's value is non-zero
  uint16_t Texturgroesse = 0;     // texels per edge: 0 (none), 128 or 256
  std::string Texturname1, Texturname2;  // name 2 in use only when longer than one character
  uint16_t AnzahlPunkte = 0;
  Punkt3D Punkte[PunkteMax];      // m, model axes, z down
  uint16_t AnzahlFlaechen = 0;
  ModellFlaecheTyp Flaechen[PunkteMax];
  uint16_t AnzahlTexturkoordinaten = 0;
  TexturkoordinateTyp Texturkoordinaten[PunkteMax];
  uint16_t AnzahlTexturlisten = 0;
  IndexlisteTyp Texturlisten[PunkteMax];  // list i serves face i
  int32_t AnzahlSchattenpolygone = 0;
  IndexlisteTyp Schattenpolygone[SchattenMax];
  float Basisversatz = 0.0f;      // m, z of vertex 0 minus z of vertex 1
  int32_t Texturslot1 = -1, Texturslot2 = -1;  // TexturCache slots, -1 while not loaded
  std::string Namenspraefix1, Namenspraefix5;  // first one and first five characters of Dateiname

  // Whether texture name 2 names a texture.
  bool hatTextur2() const { return Texturname2.size() > 1; }
};

struct ObjektModellTyp : ModellDaten<kModellPunkteMax, kModellSchattenMax> {
  // Windows folder the model is read from; empty: the objects folder. Registrations of an equal
  // folder and name share one entry.
  std::string Ordner;
};

struct FlugzeugModellTyp : ModellDaten<kFlugzeugModellPunkteMax, kFlugzeugModellSchattenMax> {
  int32_t Fluegelspitzen[2] = {-1, -1};  // right and left wing-tip vertex (model 0); -1 not found
};

struct AutoGenModellTyp : ModellDaten<kModellPunkteMax, kModellSchattenMax> {
  float SkalierungX = 1.0f, SkalierungY = 1.0f, SkalierungZ = 1.0f;  // vertex factors
  float Groessenfaktor = 1.0f;  // multiplies the generated-object range
  float Kurs = 0.0f;            // deg; -1 a random heading for every instance
  float Rollwinkel = 0.0f, Nickwinkel = 0.0f;  // rad
  int32_t Ortschaftsstufe = 0;  // village level 0..3
};

extern ObjektModellTyp ObjektModelle[kObjektModelleMax];
extern int32_t AnzahlObjektModelle;
extern FlugzeugModellTyp FlugzeugModelle[kFlugzeugModelleMax];
extern int32_t AnzahlFlugzeugModelle;
extern AutoGenModellTyp AutoGenModelle[kAutoGenModelleMax];
extern int32_t AnzahlAutoGenModelle;

// Index in ObjektModelle of the approach-aid marker (the last model read whose name begins with
// "M_Diamant"); -1 none.
extern int32_t DiamantModell;
// Offset of the own glider's reference point from the ground when it rests: m along z (down), so
// negative (-0.9: 0.9 m above the ground). 0.04 plus the base offset of aircraft model 0, set when
// that model is read. Every user adds it to the terrain z (resting z = GelaendeZ + Bodenabstand,
// HoeheUeberGrund = z - Bodenabstand - GelaendeZ), the start scenarios' ground starts too.
extern float Bodenabstand;

// Registers an object model name (cut to 50 characters) from `ordner` (Windows form; empty: the
// objects folder) and returns its index; an entry of an equal folder and name is reused. -1, with
// a console line, when the table is full.
int32_t RegistriereObjektModell(std::string_view name, std::string_view ordner = {});
// Registers an aircraft model name (kept whole; aircraft models are never shared) at index
// AnzahlFlugzeugModelle and returns it; -1, with a console line, when the table is full.
int32_t RegistriereFlugzeugModell(std::string_view name);

// Reads `ordner` (Windows form) + the file name of ObjektModelle[index] into that record.
void LeseObjektModell(const std::string& ordner, int32_t index);
// Reads FlugzeugModelle[index]: 0 and 1 from the aircraft folder, the others from the objects
// folder. Index 0 also sets Bodenabstand.
void LeseFlugzeugModell(int32_t index);
// Stores the trimmed `name` in AutoGenModelle[index] and reads `ordner` + name into it.
void LoadDddModel(const std::string& ordner, std::string_view name, int32_t index);
// Reads every registered object model, in index order, from the folder it was registered from.
void LadeObjektModelle();
// Names aircraft models 0 and 1 after AussenModellDatei and InnenModellDatei and reads every
// registered aircraft model.
void LadeFlugzeugModelle();

// Finds the wing-tip vertices of aircraft model 0 into its Fluegelspitzen (-1 when the model has
// no vertex more than 0.2 m above vertex 1).
void SucheFluegelspitzen();
// Whether aircraft model 0 has both wing tips, and tip `seite` (0 right, 1 left) in the body frame
// (x forward, y right, z down), m.
bool wingTipsKnown();
Punkt3D wingTipPoint(int seite);

// Empty tables and their start values.
void SetzeObjektModelleZurueck();
