// Time from program start to the first frame of each simulator build on the demo installation.
// Each program runs under the offscreen video driver with a key script that ends the run through
// the pause screen; the program reports the time to its first frame when KESTRIX_STARTUP_TIMING
// is set. Prints the median of a few alternating runs per build and the ratios to the software
// build.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "DemoInstallation.h"

namespace fs = std::filesystem;

namespace {

// Runs one program and returns its reported milliseconds to the first frame, or -1.
long firstFrameMs(const fs::path& program, const fs::path& root) {
  const std::string command = "SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null KESTRIX_STARTUP_TIMING=1 "
                              "KESTRIX_KEY_SCRIPT='1@0-300,28@600-900' KESTRIX_ROOT='" +
                              root.string() + "' timeout 120 '" + program.string() + "' 0 0 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return -1;
  long ms = -1;
  char line[512];
  while (std::fgets(line, sizeof line, pipe)) {
    long value = 0;
    if (std::sscanf(line, "Kestrix: first frame after %ld ms", &value) == 1) ms = value;
  }
  const int status = pclose(pipe);
  return status == 0 ? ms : -1;
}

}  // namespace

int main() {
  const fs::path root = fs::temp_directory_path() / "kestrix_startup_bench";
  fs::remove_all(root);
  std::string error;
  if (!kx::demo::generateDemoInstallation(root, error)) {
    std::fprintf(stderr, "demo installation: %s\n", error.c_str());
    return 1;
  }
  const fs::path exe = KX_EXE_DIR;
  std::map<std::string, long> median;
  const char* const names[] = {"Kestrix_Soft", "Kestrix_D3D", "Kestrix_GL"};
  // The builds take turns, so a slow spell of the machine falls on all of them alike.
  std::map<std::string, std::vector<long>> times;
  for (int i = 0; i < 3; ++i)
    for (const char* name : names) times[name].push_back(firstFrameMs(exe / name, root));
  for (const char* name : names) {
    std::vector<long>& runs = times[name];
    std::sort(runs.begin(), runs.end());
    median[name] = runs[1];
    std::printf("%-13s start to first frame: %5ld ms (runs %ld, %ld, %ld)\n", name, runs[1], runs[0],
                runs[1], runs[2]);
  }
  const long soft = median["Kestrix_Soft"];
  if (soft > 0) {
    for (const char* name : {"Kestrix_D3D", "Kestrix_GL"}) {
      if (median[name] > 0) std::printf("%s / Kestrix_Soft: %.2f\n", name, double(median[name]) / soft);
    }
  }
  fs::remove_all(root);
  return 0;
}
