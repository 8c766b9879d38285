#pragma once
// Generated scenery: the land-class map of the landscape, its classes and models, and the one
// decision per landscape cell (made at start-up) whether a generated model stands there and which.
// The drawing of the chosen models, their instances and the village ground patches is
// Autogen_Zeichnen.h.
//
// Files, all in the landscape folder ("." decimal point, blanks between values):
//   AutoGenObjekte.txt     N; a header line; N lines "index roll pitch heading sx sy sz size name"
//                          (index ignored: a model's index is its line order; angles in degrees,
//                          heading -1 = random per instance; name = rest of the line, a DDD file of
//                          the objects folder)
//   AutoGenDefinition.txt  K; per class: its colour value (16-bit pixel value, or 9999 = filler);
//                          "n m edge rarity"; n lines of m model indexes
//   AutoGenKarte.PCX       one pixel per landscape cell, column 0 west, row 0 north; a pixel's
//                          value is its RGB565 colour (red 5, green 6, blue 5 bits from the top)
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Variablen.h"

inline constexpr int kAutoGenKlassenMax = 20;
inline constexpr int kAutoGenListenMax = 41;        // model lists per class
inline constexpr int kAutoGenListenlaengeMax = 21;  // model indexes per list
inline constexpr int kAutoGenSpalten = 985;         // landscape cells west to east
inline constexpr int kAutoGenZeilen = 852;          // landscape cells north to south
inline constexpr int kAutoGenInstanzenRaum = 4000;  // the table's room; the build's count below
inline constexpr int32_t kRotmarke = 63488;         // pure red: the cell stays empty
inline constexpr int32_t kFuellklasse = 9999;       // colour value of filler classes
inline constexpr float kFlugplatzfreiraum = 1000.0f;  // m around an airfield centre without models

struct AutoGenKlasseTyp {
  int32_t Farbwert;      // 16-bit pixel value of the class, or kFuellklasse
  int32_t Listenzahl;    // n, 1..41
  int32_t Listenlaenge;  // m, 1..21
  int32_t Randklasse;    // 1: edge class (neighbour-dependent pieces, transitions)
  int32_t Seltenheit;    // one draw in this many places a model, at least 1
  // Indexes into AutoGenModelle; in an edge class entry 0 full cell, 1..4 corners, 5 a lone
  // cell, 6..9 edges.
  int32_t Listen[kAutoGenListenMax][kAutoGenListenlaengeMax];
};

struct AutoGenZelleTyp {
  int32_t Modell;     // index into AutoGenModelle, -1 none
  int32_t Instanz;    // index into AutoGenInstanzen, -1 none
  uint8_t Belegt;     // 1 while the cell holds an instance
  int32_t Animationsphase;             // -1 .. -frame count
  int32_t NaechsterAnimationsschritt;  // Aufrufzaehler at which the frame advances
};

// One drawn generated object: its model's vertices scaled, turned and set on the terrain.
struct AutoGenInstanzTyp {
  int32_t Zustand;  // -1 free, else the slot's own index
  int32_t Modell;   // -1 when free
  Punkt3D Punkte[300];  // world, m
  float MitteX, MitteY;  // cell centre, m
  float BodenZ;          // GelaendeHoehe at the centre
  int32_t Spalte, Zeile;  // the landscape cell holding it
};

extern AutoGenKlasseTyp AutoGenKlassen[kAutoGenKlassenMax];
extern int32_t AnzahlAutoGenKlassen;
// [column][row] of the landscape cells.
extern AutoGenZelleTyp AutoGenZellen[kAutoGenSpalten][kAutoGenZeilen];
// Per landscape cell [column][row]: 0 no class, the pixel's colour value when a class matched it
// or a transition model was chosen, 9999 red marker or filler model. Read once by the emergency
// field placement after the generation.
extern int32_t AutoGenKlassenkarte[kAutoGenSpalten][kAutoGenZeilen];
extern AutoGenInstanzTyp AutoGenInstanzen[kAutoGenInstanzenRaum];
extern int32_t AnzahlAutoGenInstanzen;  // occupied slots
// Slots of this build's instance table: 3000 in the kit builds, 4000 in the OpenGL build.
extern int32_t AutoGenInstanzenGrenze;

// The land-class map as 16-bit pixel values; a pixel outside it (or of a missing map) is -1, a
// value no class has.
class AutoGenKarte {
 public:
  AutoGenKarte() = default;
  AutoGenKarte(int breite, int hoehe, std::vector<uint16_t> werte);
  // Reads a PCX file; false (an empty map) when it cannot be read.
  bool lade(const std::filesystem::path& datei);
  int32_t pixel(int32_t spalte, int32_t zeile) const;
  int breite() const { return breite_; }
  int hoehe() const { return hoehe_; }

 private:
  int breite_ = 0, hoehe_ = 0;
  std::vector<uint16_t> werte_;
};

// RGB565 value of a colour.
int32_t Farbwert16(int rot, int gruen, int blau);

// Reads the three files of the landscape folder, loads the models and fills AutoGenZellen and
// AutoGenKlassenkarte; all instances free. Once at start-up, after the object cells are built.
void ErzeugeAutoGenObjekte();
// The same on a given map (tests; the files give models and classes).
void ErzeugeAutoGenZellen(const AutoGenKarte& karte);
// Model for cell (c, r) of class k with list length 2 or more, by its neighbours for edge classes.
int32_t WaehleKlassenModell(const AutoGenKarte& karte, int32_t k, int32_t c, int32_t r);
// Model for a cell of no class between the first two edge classes, or -1.
int32_t WaehleUebergangsModell(const AutoGenKarte& karte, int32_t c, int32_t r);

// Readers of the two text files; false when the file is missing (nothing read).
bool LeseAutoGenObjekte(const std::filesystem::path& datei);
bool LeseAutoGenDefinition(const std::filesystem::path& datei);

// Every cell without a model or an instance, no classes, all instances free.
void SetzeAutoGenZurueck();
