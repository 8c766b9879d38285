// kestrix_demo ROOT [TASK [PHOTOS]]: generates the demo installation below ROOT. With TASK (2 goal
// flight, 3 out-and-return, 4 triangle, 5 orientation flight) the settings hold that task; with
// PHOTOS 1 its turn points are documented by photo.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "DemoInstallation.h"
#include "DemoSettings.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 4) {
    std::fprintf(stderr, "usage: %s ROOT [TASK [PHOTOS]]\n", argv[0]);
    return 2;
  }
  std::string error;
  if (!kx::demo::generateDemoInstallation(argv[1], error)) {
    std::fprintf(stderr, "kestrix_demo: %s\n", error.c_str());
    return 1;
  }
  if (argc >= 3) {
    const int task = std::atoi(argv[2]);
    const int photos = argc == 4 ? std::atoi(argv[3]) : 0;
    if (task < 2 || task > 5) {
      std::fprintf(stderr, "kestrix_demo: TASK must be 2, 3, 4 or 5\n");
      return 2;
    }
    if (!kx::demo::writeDemoSettings(argv[1], kx::demo::demoTaskSettings(task, photos), error)) {
      std::fprintf(stderr, "kestrix_demo: %s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}
