// The launcher's settings reader (SetupFile) on any bytes, then the file it writes from what it
// read: that one must read back without a fault and write the same bytes again.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "AtomicWrite.h"
#include "FuzzSupport.h"
#include "SetupFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto folder = kx::fuzz::scratchFolder();
  const auto input = folder / "KSXInfo.txt";
  const auto written = folder / "written.txt";
  kx::fuzz::writeBytes(input, data, size);

  const SetupWarning quiet = [](const std::string&) {};
  SetupType setup;
  LeseSetupDatei(setup, input, quiet);
  if (!SchreibeSetupDatei(setup, written)) return 0;

  std::string fault;
  SetupType again;
  if (!LeseSetupDatei(again, written, [&](const std::string& m) { fault = m; })) {
    std::fprintf(stderr, "the written settings file reads with a fault:\n%s\n", fault.c_str());
    std::abort();
  }
  std::string first, second;
  kx::files::readFile(written, first);
  if (!SchreibeSetupDatei(again, written) || !kx::files::readFile(written, second) ||
      first != second) {
    std::fprintf(stderr, "writing the settings read back gives another file\n");
    std::abort();
  }
  return 0;
}
