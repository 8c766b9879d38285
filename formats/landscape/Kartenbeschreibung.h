#pragma once
// The map description "<landscape>ICAO.inf" in the landscape folder: the task map picture and the
// longitudes and latitudes of its edges. The debriefing's flight-path page and the simulator's
// task map read it through this module.
//
// Text, one value per line (code page 1252, CR LF): 1 the picture's file name (a plain name in the
// landscape folder), 2 west edge longitude, 3 east edge longitude, 4 south edge latitude,
// 5 north edge latitude (degrees, "." as decimal point), 6 picture width, 7 picture height (pixels).
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "Lesefehler.h"

namespace kx::landscape {

struct Kartenbeschreibung {
  std::string Bildname;  // trimmed
  double West = 0, Ost = 0, Sued = 0, Nord = 0;  // deg
  int32_t Breite = 0, Hoehe = 0;                 // pixels
};

// Reads the file. False with `error` ("file:line: what") when it is missing, short or malformed,
// names no plain picture file, has no positive size, or has equal west and east longitudes or
// equal south and north latitudes (the map conversion would divide by zero).
bool readMapDescription(const std::filesystem::path& path, Kartenbeschreibung& map, std::string& error);
bool parseMapDescription(std::string_view bytes, const std::string& name, Kartenbeschreibung& map,
                         std::string& error);
// The same with the fault as data.
bool readMapDescription(const std::filesystem::path& path, Kartenbeschreibung& map, kx::files::Lesefehler& error);
bool parseMapDescription(std::string_view bytes, const std::string& name, Kartenbeschreibung& map,
                         kx::files::Lesefehler& error);
// The file's bytes.
std::string formatMapDescription(const Kartenbeschreibung& map);

}  // namespace kx::landscape
