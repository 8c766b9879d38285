#pragma once
// The registration painting: the registration text and the pilot picture painted into copies of
// the glider type's two texture bitmaps, which the simulator shows on the glider.
#include <array>
#include <cstdint>
#include <string>

inline constexpr int kMaxKennzeichen = 10;

struct KennzeichenTyp {
  std::string Typ;      // the glider type (trimmed Flugzeugtyp)
  std::string Kennung;  // the registration text
  int32_t Anzahl = 0;   // marks, at most 10
  std::array<int32_t, kMaxKennzeichen> PosX{}, PosY{}, Schrifthoehe{}, Texturnummer{};
  std::array<uint8_t, kMaxKennzeichen> Rot{}, Gruen{}, Blau{};
};

// What a painting did.
struct KennzeichenErgebnis {
  bool Gespeichert = false;  // both textures written
  bool Pilotbild = false;    // PILOT.BMP was found and drawn
  std::string Fehler;        // the message of a failure ("Error reading " + the file as on disk), UTF-8
};

// Reads the marks of Datenpfad + "AC-DATEN\" + Flugzeugtyp + "\" + Typ + ".POS"; false when the
// file cannot be opened. Marks beyond 10 are not read.
bool LeseKennzeichen(const std::string& Datenpfad, KennzeichenTyp& k);

// Paints `Kennung` at every mark into copies of Typ + "_256_1.OK.BMP" and Typ + "_256_2.OK.BMP",
// draws Menupfad + "PILOT.BMP" (when there) stretched into the bottom-right 64 x 64 pixels of the
// second, and saves them as Typ + "_256_1.BMP" and Typ + "_256_2.BMP" in the type folder. The
// templates are never changed; on any failure nothing is written.
KennzeichenErgebnis MaleKennzeichen(const std::string& Datenpfad, const std::string& Menupfad,
                                    const std::string& Flugzeugtyp, const std::string& Kennung);

// Removes what paintings cut off by a crash left in the type folders of Datenpfad + "AC-DATEN\"
// (the temporaries of the two textures); the launcher calls it when it starts.
void RaeumeKennzeichenAuf(const std::string& Datenpfad);
