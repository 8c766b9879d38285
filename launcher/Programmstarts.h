#pragma once
// The command lines of the programs the launcher starts.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Programmaufruf {
  std::string Programm;                // name in the EXE folder, as the system writes it
  std::vector<std::string> Argumente;  // passed as they stand, no shell
  bool operator==(const Programmaufruf&) const = default;
};

// The simulator build of `Grafiktreiber` 1 OpenGL, 2 Direct3D, 3 software with its two flags;
// nothing for another driver number.
std::optional<Programmaufruf> SimulatorAufruf(int32_t Grafiktreiber, int32_t FramerateUnbegrenzt,
                                              int32_t KavirAusgabe);

Programmaufruf PlanerAufruf();
Programmaufruf NachbesprechungAufruf();

// The polar tool with the type's aircraft data file and the ballast as one argument
// "<data file>,<ballast>"; nothing in French (the tool has no French build) or for a type name
// that is not a plain folder name.
std::optional<Programmaufruf> CurvanaAufruf(int32_t Sprache, const std::string& Datenpfad,
                                            const std::string& Flugzeugtyp, int32_t Wasserballast);
