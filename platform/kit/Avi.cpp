/*
 * Writes and reads AVI 1.0 files with one video stream. open() lays down a fixed 224-byte header
 * whose sizes and counts are zero. writeFrame() turns each frame into padded DIB rows or a JPEG
 * and passes it to writeChunk(), which appends one chunk and records its offset and size. close()
 * appends the idx1 index and patches the header fields at the offsets below. end_ tracks the file
 * length throughout, so the size limit is checked before any bytes are written. readAvi() walks
 * the chunk tree into an AviInfo.
 */
#include "Avi.h"

#include <turbojpeg.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include <unistd.h>

namespace kx::kit {

namespace {

// Fixed offsets of the header this writer lays down (RIFF, hdrl with avih, strl with strh and
// strf, then the movi list).
constexpr long kRiffSize = 4;
// Each offset follows from the sizes open() writes: the avih body starts at byte 32, so max bytes
// per second sits at 32 + 4 = 36 and total frames at 32 + 16 = 48.
constexpr long kAvihMaxBytesPerSec = 36;
constexpr long kAvihTotalFrames = 48;
constexpr long kAvihBufferSize = 60;
constexpr long kStrhLength = 140;
constexpr long kStrhBufferSize = 144;
constexpr long kMoviSize = 216;
constexpr uint64_t kMoviType = 220;  // "movi"; index offsets count from here
// The first frame chunk starts here, right after the "movi" type code.
constexpr uint64_t kHeaderBytes = 224;

// Little-endian, low byte first, as RIFF requires.
void put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void putCode(std::vector<uint8_t>& out, const char* code) { out.insert(out.end(), code, code + 4); }

// Reads a little-endian 32-bit value. Every caller passes an offset whose four bytes lie inside s.
uint32_t get32(const std::string& s, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(s[at + static_cast<size_t>(i)]);
  return v;
}

// The codec's four-character code as it stands in the file (first character first).
uint32_t fileCode(int32_t codec) {
  const auto c = static_cast<uint32_t>(codec);
  // Reverses the byte order. kAviMotionJpeg holds 'M' in its top byte and put32 writes the low
  // byte first, so after the swap the file reads 'M','J','P','G'. The swap is its own inverse, so
  // readAvi uses it to unpack the code again.
  return ((c >> 24) & 0xFF) | (((c >> 16) & 0xFF) << 8) | (((c >> 8) & 0xFF) << 16) | ((c & 0xFF) << 24);
}

// DIB rows are padded to a multiple of four bytes: a width of 5 gives 15 bytes, rounded up to 16.
uint32_t dibRowBytes(int width) { return (static_cast<uint32_t>(width) * 3 + 3) & ~3u; }

bool patch32(std::FILE* f, long at, uint32_t v) {
  uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                  static_cast<uint8_t>(v >> 24)};
  // Overwrites four bytes in place and returns false if either the seek or the write fails.
  return std::fseek(f, at, SEEK_SET) == 0 && std::fwrite(b, 1, 4, f) == 4;
}

}  // namespace

int jpegQualityOf(int32_t quality) {
  // Rounds 0..10000 to a percent: 7449 gives (7449 + 50) / 100 = 74 and 7450 gives 75. The second
  // clamp lifts any result below 1 up to 1.
  const int32_t q = (std::clamp<int32_t>(quality, 0, 10000) + 50) / 100;
  return std::clamp<int32_t>(q, 1, 100);
}

bool isRecordedAvi(const std::filesystem::path& path) {
  // RIFF, size, "AVI ", then the hdrl list of 192 bytes with its 56-byte avih, as open() writes it.
  static constexpr char kHead[] = "RIFF????AVI LIST\xC0\0\0\0hdrlavih\x38\0\0\0";
  // sizeof counts the terminating zero, so n is 32, the header length, and the embedded zero bytes
  // still take part in the compare.
  constexpr size_t n = sizeof kHead - 1;
  std::ifstream in(path, std::ios::binary);
  char b[n];
  // Files shorter than the header fail here.
  if (!in.read(b, n)) return false;
  // '?' marks the RIFF size, which differs from file to file and stays 0 until close().
  for (size_t i = 0; i < n; ++i)
    if (kHead[i] != '?' && b[i] != kHead[i]) return false;
  return true;
}

AviWriter::~AviWriter() {
  // The file is closed first, while the compressor is still alive.
  close();
  if (jpeg_) tjDestroy(static_cast<tjhandle>(jpeg_));
}

bool AviWriter::open(const std::filesystem::path& path, const AviSettings& s, std::string* error) {
  // Any earlier recording is finished, with its index, before the new file is created.
  close();
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (s.codec != kAviUncompressed && s.codec != kAviMotionJpeg) return fail("codec not supported");
  if (s.width < 1 || s.height < 1 || s.width > 16384 || s.height > 16384) return fail("frame size out of range");
  if (s.framesPerSecond < 1 || s.framesPerSecond > 1000) return fail("frame rate out of range");
  // The compressor is created once and reused by later opens.
  if (s.codec == kAviMotionJpeg && !jpeg_) {
    jpeg_ = tjInitCompress();
    if (!jpeg_) return fail("JPEG encoder not available");
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return fail("cannot create " + path.string());

  settings_ = s;
  const auto w = static_cast<uint32_t>(s.width), h = static_cast<uint32_t>(s.height);
  // With width 5 and height 3 this is 16 * 3 = 48, the image size stored in strf.
  const uint32_t imageBytes = dibRowBytes(s.width) * h;
  std::vector<uint8_t> head;
  head.reserve(kHeaderBytes);
  putCode(head, "RIFF");
  put32(head, 0);
  putCode(head, "AVI ");
  putCode(head, "LIST");
  put32(head, 192);
  putCode(head, "hdrl");
  putCode(head, "avih");
  put32(head, 56);
  // Microseconds per frame, truncated: 30 fps gives 33333.
  put32(head, 1000000u / static_cast<uint32_t>(s.framesPerSecond));
  put32(head, 0);      // max bytes per second, at close
  put32(head, 0);      // padding granularity
  put32(head, 0x10);   // AVIF_HASINDEX
  put32(head, 0);      // total frames, at close
  put32(head, 0);      // initial frames
  put32(head, 1);      // streams
  put32(head, 0);      // suggested buffer size, at close
  put32(head, w);
  put32(head, h);
  for (int i = 0; i < 4; ++i) put32(head, 0);
  putCode(head, "LIST");
  put32(head, 116);
  putCode(head, "strl");
  putCode(head, "strh");
  put32(head, 56);
  putCode(head, "vids");
  if (s.codec == kAviMotionJpeg) putCode(head, "MJPG");
  else putCode(head, "DIB ");
  put32(head, 0);      // flags
  put32(head, 0);      // priority, language
  put32(head, 0);      // initial frames
  put32(head, 1);      // scale
  put32(head, static_cast<uint32_t>(s.framesPerSecond));  // rate: frames per second = rate / scale
  put32(head, 0);      // start
  put32(head, 0);      // length, at close
  put32(head, 0);      // suggested buffer size, at close
  put32(head, 0xFFFFFFFFu);  // quality: default
  put32(head, 0);      // sample size: varies
  put16(head, 0);
  put16(head, 0);
  // The frame rectangle's right and bottom are 16-bit fields, and the 16384 limit fits in them.
  put16(head, w);
  put16(head, h);
  putCode(head, "strf");
  put32(head, 40);
  // The first 40 is the chunk size, the second is the bitmap header's own size field.
  put32(head, 40);
  put32(head, w);
  put32(head, h);  // positive: bottom row first
  put16(head, 1);
  put16(head, 24);
  // Uncompressed frames store compression 0.
  put32(head, s.codec == kAviMotionJpeg ? fileCode(s.codec) : 0);
  put32(head, imageBytes);
  for (int i = 0; i < 4; ++i) put32(head, 0);
  putCode(head, "LIST");
  // Until close() patches it, the size counts only the 4-byte "movi" type code.
  put32(head, 4);  // movi size, at close
  putCode(head, "movi");

  if (std::fwrite(head.data(), 1, head.size(), f) != head.size()) {
    // On failure the handle is closed and file_ stays null, so the writer reports nothing open.
    std::fclose(f);
    return fail("cannot write " + path.string());
  }
  // limit_ is not reset here, so a limit set before open() stays in force.
  file_ = f;
  end_ = kHeaderBytes;
  moviStart_ = kMoviType;
  largest_ = 0;
  limitReached_ = false;
  failed_ = false;
  index_.clear();
  return true;
}

void AviWriter::setSizeLimit(uint64_t bytes) { limit_ = std::min(bytes, kAviMaxFileBytes); }

// Adds the idx1 chunk header and 16 bytes per entry: with 10 frames this is end_ + 168.
uint64_t AviWriter::fileBytes() const { return end_ + 8 + 16 * static_cast<uint64_t>(index_.size()); }

bool AviWriter::writeChunk(const uint8_t* data, uint32_t size) {
  // Odd payloads get one pad byte, so 1001 bytes take 1002. The check adds the 8-byte chunk
  // header, the 8-byte idx1 header and 16 bytes for every entry, this frame's included.
  const uint64_t padded = size + (size & 1u);
  // The frame's chunk and its index entry must fit under the limit.
  if (end_ + 8 + padded + 8 + 16 * (static_cast<uint64_t>(index_.size()) + 1) > limit_) {
    limitReached_ = true;
    return false;
  }
  std::vector<uint8_t> head;
  // "00dc" marks compressed frames and "00db" uncompressed ones, both for stream 0.
  putCode(head, settings_.codec == kAviMotionJpeg ? "00dc" : "00db");
  put32(head, size);
  const uint8_t zero = 0;
  if (std::fwrite(head.data(), 1, 8, file_) != 8 || std::fwrite(data, 1, size, file_) != size ||
      ((size & 1u) && std::fwrite(&zero, 1, 1, file_) != 1) || std::fflush(file_) != 0) {
    // A full disk: the partial chunk is cut off again, so that the file still closes readable
    // with the frames before it.
    std::clearerr(file_);
    // Truncating to end_ and seeking there means the next chunk or the index starts where the last
    // complete chunk ended. If either step fails, failed_ blocks further frames and keeps close()
    // from writing the index.
    if (::ftruncate(::fileno(file_), static_cast<off_t>(end_)) != 0 ||
        std::fseek(file_, static_cast<long>(end_), SEEK_SET) != 0) {
      failed_ = true;
    }
    return false;
  }
  // Offsets count from the "movi" type code at 220, so the first chunk at 224 gets offset 4.
  index_.push_back({static_cast<uint32_t>(end_ - moviStart_), size});
  end_ += 8 + padded;
  // largest_ feeds the buffer-size and bytes-per-second fields at close.
  largest_ = std::max(largest_, size);
  return true;
}

bool AviWriter::writeFrame(const uint8_t* frame) {
  if (!file_ || failed_ || !frame) return false;
  const int w = settings_.width, h = settings_.height;
  const size_t rowIn = static_cast<size_t>(w) * 3;
  if (settings_.codec == kAviMotionJpeg) {
    // tjBufSize is the worst-case JPEG size, so work_ can take the output in place under
    // TJFLAG_NOREALLOC.
    unsigned long capacity = tjBufSize(w, h, TJSAMP_420);
    work_.resize(capacity);
    unsigned char* out = work_.data();
    unsigned long size = capacity;
    // The input is bottom row first; the JPEG is upright.
    if (tjCompress2(static_cast<tjhandle>(jpeg_), frame, w, static_cast<int>(rowIn), h, TJPF_BGR, &out, &size,
                    TJSAMP_420, jpegQualityOf(settings_.quality), TJFLAG_BOTTOMUP | TJFLAG_NOREALLOC) != 0) {
      // An encoder failure writes nothing and leaves limitReached() unchanged.
      return false;
    }
    return writeChunk(work_.data(), static_cast<uint32_t>(size));
  }
  const uint32_t rowOut = dibRowBytes(w);
  // When the width is a multiple of 4, rows need no padding and the caller's frame is written
  // directly.
  if (rowOut == rowIn) return writeChunk(frame, rowOut * static_cast<uint32_t>(h));
  // Zero-filled, so the pad bytes at each row's end are zero.
  work_.assign(static_cast<size_t>(rowOut) * h, 0);
  for (int y = 0; y < h; ++y) std::memcpy(work_.data() + static_cast<size_t>(y) * rowOut, frame + y * rowIn, rowIn);
  return writeChunk(work_.data(), static_cast<uint32_t>(work_.size()));
}

bool AviWriter::close() {
  if (!file_) return true;
  std::vector<uint8_t> idx;
  putCode(idx, "idx1");
  // 16 bytes per entry: code, flags, offset and size.
  put32(idx, static_cast<uint32_t>(16 * index_.size()));
  for (const IndexEntry& e : index_) {
    putCode(idx, settings_.codec == kAviMotionJpeg ? "00dc" : "00db");
    put32(idx, 0x10);  // AVIIF_KEYFRAME: every frame stands alone
    put32(idx, e.offset);
    put32(idx, e.size);
  }
  // After a failed write, failed_ skips the index and all the patches, but the file is still
  // closed below.
  bool ok = !failed_ && std::fseek(file_, static_cast<long>(end_), SEEK_SET) == 0 &&
            std::fwrite(idx.data(), 1, idx.size(), file_) == idx.size();
  const uint64_t total = end_ + idx.size();
  const auto frames = static_cast<uint32_t>(index_.size());
  // Worst case of the largest chunk, with its header, at every frame: 100000-byte frames at 25 fps
  // give 100008 * 25 = 2500200.
  const uint64_t perSecond = static_cast<uint64_t>(largest_ + 8) * static_cast<uint64_t>(settings_.framesPerSecond);
  // The RIFF size leaves out the 8-byte RIFF header. The movi size runs from the type code: one
  // 100-byte chunk gives end_ = 332 and a size of 112.
  ok = ok && patch32(file_, kRiffSize, static_cast<uint32_t>(total - 8)) &&
       patch32(file_, kMoviSize, static_cast<uint32_t>(end_ - moviStart_)) &&
       patch32(file_, kAvihMaxBytesPerSec, static_cast<uint32_t>(std::min<uint64_t>(perSecond, 0xFFFFFFFFu))) &&
       patch32(file_, kAvihTotalFrames, frames) && patch32(file_, kAvihBufferSize, largest_ + 8) &&
       patch32(file_, kStrhLength, frames) && patch32(file_, kStrhBufferSize, largest_ + 8);
  ok = (std::fclose(file_) == 0) && ok;
  file_ = nullptr;
  // The buffers are released, but the compressor is kept for the next open().
  index_.clear();
  work_.clear();
  work_.shrink_to_fit();
  return ok;
}

AviInfo readAvi(const std::filesystem::path& path) {
  AviInfo info;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    info.error = "cannot open";
    return info;
  }
  // The whole file is read into memory.
  const std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (s.size() < 12 || s.compare(0, 4, "RIFF") != 0 || s.compare(8, 4, "AVI ") != 0) {
    info.error = "not an AVI file";
    return info;
  }
  // The declared RIFF size is trusted only as far as the file actually reaches.
  const size_t riffEnd = std::min<size_t>(s.size(), 8 + static_cast<size_t>(get32(s, 4)));
  bool header = false, format = false;
  // Walks the chunks of a list body [from, to); lists are entered.
  auto walk = [&](auto&& self, size_t from, size_t to) -> bool {
    size_t at = from;
    // A trailing fragment shorter than a chunk header is ignored.
    while (at + 8 <= to) {
      const std::string id = s.substr(at, 4);
      const size_t size = get32(s, at + 4);
      // Written as a subtraction, because at + 8 <= to here, so the test cannot overflow.
      if (size > to - at - 8) {
        info.error = "chunk " + id + " runs past its list";
        return false;
      }
      const size_t body = at + 8;
      // The list body starts with its 4-byte type code, which is skipped.
      if (id == "LIST" && size >= 4) {
        if (!self(self, body + 4, body + size)) return false;
      } else if (id == "avih" && size >= 40) {
        // Rounds microseconds per frame to a rate: 33333 gives 1016666 / 33333 = 30. A zero field
        // leaves the rate at 0.
        info.framesPerSecond = get32(s, body) ? static_cast<int>((1000000 + get32(s, body) / 2) / get32(s, body)) : 0;
        info.totalFrames = static_cast<int32_t>(get32(s, body + 16));
        header = true;
      } else if (id == "strh" && size >= 32) {
        const uint32_t scale = get32(s, body + 20), rate = get32(s, body + 24);
        // strh follows avih in the file, so its rate / scale wins: 30 / 1 gives 30.
        if (scale) info.framesPerSecond = static_cast<int>(rate / scale);
      } else if (id == "strf" && size >= 40) {
        info.width = static_cast<int>(get32(s, body + 4));
        info.height = static_cast<int>(get32(s, body + 8));
        const uint32_t c = get32(s, body + 16);
        // Compression 0 means uncompressed; otherwise the swap turns the file order back into the
        // packed codec number.
        info.codec = c == 0 ? kAviUncompressed : static_cast<int32_t>(fileCode(static_cast<int32_t>(c)));
        format = true;
      } else if (id == "00db" || id == "00dc") {
        // Frames are collected from the chunks in file order; the idx1 index is not consulted.
        info.frames.push_back(s.substr(body, size));
      }
      // Odd-sized chunks are followed by a pad byte, which is skipped.
      at = body + size + (size & 1u);
    }
    return true;
  };
  // walk has already set the error.
  if (!walk(walk, 12, riffEnd)) return info;
  if (!header || !format) {
    info.error = "no stream header";
    return info;
  }
  info.ok = true;
  return info;
}

}  // namespace kx::kit
