#pragma once
// The demo's DDD models and their textures, built from simple shapes with real proportions: the
// demo glider seen from outside and from the cockpit, its cockpit parts, the competitor gliders,
// the tow plane, the winch and its cable end, the traffic's car and balloon, houses, a factory,
// trees, a windsock, the turn-point and approach-aid markers and the village ground patches.
//
// Model axes: x forward, y right, z down, metres. Vertex 0 is the model's reference point and
// vertex 1 the point it rests on. Texture coordinates are in texels of the declared size (u along
// a picture row, v down the rows, (0, 0) the centre of the top-left texel). Every texture is a BMP
// of 128 or 256 texels whose corner texel holds the colour drawn transparent.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace kx::demo {

// A model as the DDD file holds it; the writer numbers the texture coordinates and lists. A
// triangle's corners run clockwise as seen from the side it shows (the side Kestrix_GL draws); a
// face to be seen from both sides is two-sided.
struct DddFace {
  std::vector<int> vertices;   // 1..3 indexes (2: a line)
  int texture = 0;             // 0 flat, 1 or 2
  float visibility = 1.0f;
  std::array<int, 3> colour = {200, 200, 200};
  int part = 0;
  std::vector<std::array<float, 2>> uv;  // per vertex, texels; for textured faces
  bool twoSided = false;       // the file's double-sided flag
};

struct DddModel {
  std::string title;
  int kind = 1, frames = 0, periodMs = 0;  // frames and period written when kind < 0
  int textureSize = 0;
  std::string texture1 = "-", texture2 = "-";
  std::vector<std::array<float, 3>> vertices;
  std::vector<DddFace> faces;
  std::vector<std::vector<int>> shadows;  // vertex indexes, 1..3 each
};

// The DDD text of a model (code page 1252, CR LF).
std::string writeDdd(const DddModel& model);

// Half span (m) of the demo glider's exterior model, and its height of vertex 1 below vertex 0.
inline constexpr float kDemoGliderHalfSpan = 7.5f;
inline constexpr float kDemoGliderWheelDepth = 0.94f;

// The model files below the aircraft folder and Daten/Objekte (names relative to those folders).
std::vector<std::string> demoAircraftModelFiles();
std::vector<std::string> demoObjectModelFiles();

// Writes the demo glider's models and textures into `aircraftFolder` and the objects' into
// `objectsFolder`; false with `error` set on failure.
bool writeDemoModels(const std::filesystem::path& aircraftFolder,
                     const std::filesystem::path& objectsFolder, std::string& error);

// Writes the motor glider's models (outside with its engine, inside, cockpit parts) and their
// textures into its type folder `folder`; false with `error` set on failure.
bool writeDemoMotorGliderModels(const std::filesystem::path& folder, std::string& error);

}  // namespace kx::demo
