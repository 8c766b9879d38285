// Writes a KX41 result file built from a demo installation's three files, as the seed of the
// result-file target: kx41_seed <installation root> <type name> <output file>.
#include <cstdio>
#include <filesystem>

#include "Paths.h"
#include "Resultfile.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: kx41_seed ROOT TYPE OUTPUT\n");
    return 2;
  }
  kx::files::setInstallationRoot(argv[1]);
  const kx::resultfile::Ergebnis e = kx::resultfile::Exportiere("..\\Daten\\", argv[2], argv[3]);
  if (!e.ok()) {
    std::fprintf(stderr, "kx41_seed: cannot export %s\n", e.datei.c_str());
    return 1;
  }
  return 0;
}
