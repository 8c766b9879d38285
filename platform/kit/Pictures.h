#pragma once
// Picture files of the graphics kit: PCX (8-bit palette and 24-bit), BMP and JPEG.
//
// Every reader decodes into a buffer of the picture's own size and checks every header field and
// length against the file's bytes: a missing, truncated or garbage file gives a failure status,
// never a read or write past a buffer. A caller that gets a failure draws a plain background
// and logs (pictureStatusText names the reason).
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "Buffer.h"

namespace kx::kit {

enum class PictureStatus {
  Ok = 0,
  NotFound,     // the file cannot be opened or read
  BadHeader,    // not a picture of this kind, or a header that contradicts itself
  Unsupported,  // a valid picture of a variant the kit does not read (e.g. 4-bit PCX, RLE BMP)
  TooLarge,     // larger than the kit allocates (kMaxSide, kMaxPixels)
  Truncated,    // the picture data ends early
  WriteFailed,  // a picture could not be written
  FolderBusy,   // nothing written: another program kept writing in the picture's folder past the wait
};
const char* pictureStatusText(PictureStatus status);

struct Picture {
  PictureStatus status = PictureStatus::NotFound;
  Buffer image;  // the decoded picture, its own size; empty on failure
  bool ok() const { return status == PictureStatus::Ok; }
};

// Size from the header alone (no decoding); status Ok when the header is sound.
struct PictureSize {
  PictureStatus status = PictureStatus::NotFound;
  int width = 0, height = 0;
};

// Decoding from bytes in memory.
Picture decodePcx(std::string_view bytes);
Picture decodeBmp(std::string_view bytes);
Picture decodeJpeg(std::string_view bytes);
PictureSize pcxSize(std::string_view bytes);
PictureSize jpegSize(std::string_view bytes);

// Reading a file (a file-system path; resolve Windows paths with kx::files::resolve first).
Picture readPcx(const std::filesystem::path& path);
Picture readBmp(const std::filesystem::path& path);
Picture readJpeg(const std::filesystem::path& path);
PictureSize readPcxSize(const std::filesystem::path& path);
PictureSize readJpegSize(const std::filesystem::path& path);

// The kit's loaders: decode the file and draw it into `target` from its top-left corner, clipped
// to the target's clip rectangle. On failure the target keeps its content. `width`/`height`
// (when given) receive the picture's size, 0 on failure.
PictureStatus loadPcx(Buffer& target, const std::filesystem::path& path, int* width = nullptr, int* height = nullptr);
PictureStatus loadBmp(Buffer& target, const std::filesystem::path& path, int* width = nullptr, int* height = nullptr);
PictureStatus loadJpeg(Buffer& target, const std::filesystem::path& path, int* width = nullptr, int* height = nullptr);

// Draws a picture into a buffer with its top-left corner at (left, top), clipped.
void drawPicture(Buffer& target, const Buffer& picture, int left, int top);

// Encoding. `area` is the part of `source` to write (clipped to the source; the whole buffer
// when empty).
enum class PcxKind { Rgb24, Palette8 };
// PCX version 5, RLE. Rgb24: three planes R, G, B. Palette8: one plane with a 256-colour palette
// at the end (exact when the area holds at most 256 colours, else a fixed 6x7x6 colour cube).
std::string encodePcx(const Buffer& source, Rect area = {}, PcxKind kind = PcxKind::Rgb24);
// BMP, 24 bits per pixel, uncompressed, rows bottom to top.
std::string encodeBmp(const Buffer& source, Rect area = {});
// JPEG of quality 1..100 (4:2:0); empty on failure.
std::string encodeJpeg(const Buffer& source, int quality = 90, Rect area = {});

// Writes a file in place of the old one (temporary file renamed over it).
PictureStatus writePcx(const std::filesystem::path& path, const Buffer& source, Rect area = {},
                       PcxKind kind = PcxKind::Rgb24);
PictureStatus writeBmp(const std::filesystem::path& path, const Buffer& source, Rect area = {});
PictureStatus writeJpeg(const std::filesystem::path& path, const Buffer& source, int quality = 90,
                        Rect area = {});

}  // namespace kx::kit
