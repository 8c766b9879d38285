#pragma once
// AVI recording of the graphics kit: one video stream of 24-bit frames in a RIFF file, either
// uncompressed (DIB) or Motion-JPEG (libjpeg-turbo), with an idx1 index.
//
// Frames are handed over in the DIB order: width x height pixels of three bytes blue, green, red,
// the bottom row first, no padding between rows. The file keeps the AVI 1.0 layout, whose size
// fields are 32 bits: a frame that would take the file past the writer's size limit (at most
// kAviMaxFileBytes, index included) is refused, so a written file always stays readable.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace kx::kit {

// Codec numbers: a four-character code packed into an integer, the first character in the top
// byte; 0 is the uncompressed DIB.
inline constexpr int32_t kAviUncompressed = 0;
inline constexpr int32_t kAviMotionJpeg = ('M' << 24) | ('J' << 16) | ('P' << 8) | 'G';

// Largest file the writer makes: signed 32-bit readers still read every size field.
inline constexpr uint64_t kAviMaxFileBytes = 0x7FFFFFFFull;

struct AviSettings {
  int32_t codec = kAviUncompressed;
  int width = 0, height = 0;   // pixels, 1 .. 16384 each
  int framesPerSecond = 0;     // 1 .. 1000
  int32_t quality = 10000;     // 0 .. 10000 (the Motion-JPEG quality, 10000 = best)
};

// True when `path` is a file this writer made: it starts with the header open() lays down (also
// when the recording was cut off before close()).
bool isRecordedAvi(const std::filesystem::path& path);

// JPEG quality 1..100 of a kit quality 0..10000.
int jpegQualityOf(int32_t quality);

class AviWriter {
 public:
  AviWriter() = default;
  ~AviWriter();
  AviWriter(const AviWriter&) = delete;
  AviWriter& operator=(const AviWriter&) = delete;

  // Creates (or truncates) the file and writes its headers. False, with `error` set and nothing
  // open, for an unknown codec, a size or rate out of range or a file that cannot be written.
  bool open(const std::filesystem::path& path, const AviSettings& settings, std::string* error = nullptr);
  bool isOpen() const { return file_ != nullptr; }

  // The file may grow to `bytes` (capped at kAviMaxFileBytes), the index included.
  void setSizeLimit(uint64_t bytes);
  uint64_t sizeLimit() const { return limit_; }

  // Appends one frame (settings.width x settings.height, DIB order). False and nothing written
  // when the frame would take the file past its size limit (limitReached() then holds), when the
  // encoder fails or the disk refuses the bytes.
  bool writeFrame(const uint8_t* bgrBottomUp);
  bool limitReached() const { return limitReached_; }

  int32_t frames() const { return static_cast<int32_t>(index_.size()); }
  // Bytes the file holds once closed (headers, frames and index).
  uint64_t fileBytes() const;
  const AviSettings& settings() const { return settings_; }

  // Writes the index and the final sizes and closes the file; false when a write failed. Safe to
  // call when nothing is open.
  bool close();

 private:
  struct IndexEntry {
    uint32_t offset, size;
  };
  bool writeChunk(const uint8_t* data, uint32_t size);
  std::FILE* file_ = nullptr;
  AviSettings settings_;
  uint64_t limit_ = kAviMaxFileBytes;
  bool limitReached_ = false;
  bool failed_ = false;
  uint64_t moviStart_ = 0;  // file offset of the "movi" list's type code
  uint64_t end_ = 0;        // bytes written so far
  uint32_t largest_ = 0;    // largest chunk payload
  std::vector<IndexEntry> index_;
  std::vector<uint8_t> work_;  // padded DIB rows or the JPEG of one frame
  void* jpeg_ = nullptr;       // TurboJPEG compressor
};

// What a reader needs of a written file (tests, tools): the stream's size, rate and frames.
struct AviInfo {
  bool ok = false;
  std::string error;
  int32_t codec = 0;  // kAviUncompressed or kAviMotionJpeg
  int width = 0, height = 0;
  int framesPerSecond = 0;
  int32_t totalFrames = 0;                 // from the main header
  std::vector<std::string> frames;         // the frame chunks' payloads, in file order
};
AviInfo readAvi(const std::filesystem::path& path);

}  // namespace kx::kit
