#pragma once
// The import's refusal of a *.KX41 archive in the launcher's language: the archive, its part and
// line, the value and what is allowed there, that nothing was imported, and the step that mends it.
#include <cstdint>
#include <string>

#include "Resultfile.h"

// `e` is the import's refusal of the archive `archiv` (UTF-8 path), `typ` the type name it holds.
// UTF-8, for Sprache 1 German, 2 English, 3 French (German for other values).
std::string ImportAbgelehntText(int32_t Sprache, const kx::resultfile::Ergebnis& e, const std::string& archiv,
                                const std::string& typ);

