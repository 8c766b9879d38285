#pragma once
#include <filesystem>
#include <string>

namespace kx::demo {

// The end videos the simulator plays after a run, in Daten/Anim: "absturz.avi" (crash),
// "aussenlandung.avi" (outlanding) and "geschafft.avi" (success). Each is a short Motion-JPEG AVI
// of 160 x 120 at 10 frames per second (2 s), drawn from simple shapes. Returns false and sets
// `error` when a file cannot be written.
bool writeDemoVideos(const std::filesystem::path& root, std::string& error);

}  // namespace kx::demo
