#pragma once
// Name labels of the computer-flown competitors, drawn by BewegeUndZeichneObjekte right after a
// competitor's model: its trimmed name 10 m above it, in a colour of its own, in a font that shrinks
// with distance. Shown while NamenAnzeigen (I key) and KumpelInfo (settings) are both 1.
#include <cstdint>
#include <string>

// Whether labels are shown at all.
bool NamensschilderAn();
// Colour of competitor c (the table repeats after 10); false for numbers outside 0..19, which get
// no label.
bool Namensfarbe(int32_t c, int32_t& rot, int32_t& gruen, int32_t& blau);
// The kit font (arial20 .. arial8 handle) for a label at eye distance `abstand` (m, rounded to whole
// metres); beyond 7000 m the smallest.
int32_t Namensschrift(float abstand);
// The label text of competitor c: its Konkurrentenname without leading and trailing blanks.
std::string Namenstext(int32_t c);

// Kit builds: the label of traffic record k (nothing unless k is a competitor in front of the eye,
// more than 10 m away), with the kit's font at the projected point, centred.
void ZeichneNamensschild(int32_t k);

// The same label taken apart: where, in which font and colour it is written. False when record k
// gets none in this view.
struct Namensschild {
  int32_t schrift = -1;  // kit font handle
  int x = 0, y = 0;      // page pixel of the text's lower edge, centred
  int32_t rot = 0, gruen = 0, blau = 0;
  std::string text;
};
bool NamensschildFuer(int32_t k, Namensschild& schild);
void ZeichneNamensschild(const Namensschild& schild);
