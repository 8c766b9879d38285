#pragma once
// The demo landscape for the scene benchmarks: the installation generated under `root`, the
// settings and flight set-up read, and the landscape's heights, tiles, airfields and patches
// loaded, as the simulator's start-up does before it draws. Reports a failure on stderr.
#include <filesystem>

bool LadeBenchLandschaft(const std::filesystem::path& root);
