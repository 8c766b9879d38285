// kestrix_demo ROOT: generates the demo installation below ROOT.
#include <cstdio>
#include <string>

#include "DemoInstallation.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s ROOT\n", argv[0]);
    return 2;
  }
  std::string error;
  if (!kx::demo::generateDemoInstallation(argv[1], error)) {
    std::fprintf(stderr, "kestrix_demo: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
