// The AVI file layout: RIFF 'AVI ' with the header list ('avih', one 'strl'
// per stream with 'strh', 'strf' and, when named, 'strn'), the data list
// 'movi' and the index 'idx1'. Little-endian throughout; every chunk padded
// to an even size.
#include <algorithm>
#include <cstring>

#include "avi_file.h"

namespace standin::avi {

namespace {

// Written into the flags of every main header, including the placeholder headers that go out
// before any index exists.
constexpr DWORD kHasIndex = 0x10;  // AVIF_HASINDEX

// Appends little-endian values to a vector owned by the caller, which must outlive the writer.
// Writes only ever append; End is the one step that goes back and patches bytes already written.
class RiffWriter {
 public:
  explicit RiffWriter(std::vector<BYTE>& out) : out_(out) {}

  void Word(WORD value) {
    out_.push_back(static_cast<BYTE>(value));
    out_.push_back(static_cast<BYTE>(value >> 8));
  }
  // Low word first, so 0x12345678 goes out as 78 56 34 12.
  void Dword(DWORD value) {
    Word(static_cast<WORD>(value));
    Word(static_cast<WORD>(value >> 16));
  }
  // Copies exactly four bytes, so the id must have at least four characters; the terminator of a C
  // string is not written.
  void Tag(const char* fourcc) { out_.insert(out_.end(), fourcc, fourcc + 4); }
  void Bytes(const BYTE* data, size_t size) { out_.insert(out_.end(), data, data + size); }
  size_t Position() const { return out_.size(); }

  // Starts a chunk (or a list, with its form type); End patches its size.
  size_t Begin(const char* id, const char* form = nullptr) {
    Tag(id);
    size_t sizeAt = Position();
    Dword(0);
    if (form) Tag(form);
    return sizeAt;
  }
  // The size counts everything after the size field, including a list's form type, but not the pad
  // byte. For example, three data bytes give size 3 plus one pad byte. An inner chunk's pad is
  // pushed before the outer End runs, so the outer size includes it.
  void End(size_t sizeAt) {
    DWORD size = static_cast<DWORD>(Position() - sizeAt - 4);
    for (int i = 0; i < 4; ++i) out_[sizeAt + i] = static_cast<BYTE>(size >> (8 * i));
    if (size & 1) out_.push_back(0);
  }

 private:
  std::vector<BYTE>& out_;
};

// Two decimal digits of the stream number, then 'db' for uncompressed or 'dc' for compressed data.
// Stream 1 compressed gives "01dc"; only the last two digits are kept.
void ChunkId(const Chunk& chunk, char id[5]) {
  id[0] = static_cast<char>('0' + chunk.stream / 10 % 10);
  id[1] = static_cast<char>('0' + chunk.stream % 10);
  id[2] = 'd';
  id[3] = chunk.compressed ? 'c' : 'b';
  id[4] = 0;
}

// A negative stream means every chunk in the file is counted; with no chunks the result is 0.
DWORD LargestChunk(const FileData& file, int stream) {
  DWORD largest = 0;
  for (const Chunk& chunk : file.chunks)
    if (stream < 0 || chunk.stream == stream) largest = std::max(largest, chunk.size);
  return largest;
}

// Rate, frame count and frame size come from the first stream only. With dwRate 30000 and dwScale
// 1001 the rate is about 29.97 frames per second, so 1000000 / 29.97 + 0.5 gives 33367
// microseconds per frame.
void MainHeader(RiffWriter& riff, const FileData& file) {
  const AVISTREAMINFOA* video = file.streams.empty() ? nullptr : &file.streams.front().info;
  DWORD largest = LargestChunk(file, -1);
  size_t at = riff.Begin("avih");
  double framesPerSecond = video ? static_cast<double>(video->dwRate) / video->dwScale : 0;
  riff.Dword(video ? static_cast<DWORD>(1000000.0 / framesPerSecond + 0.5) : 0);  // microseconds per frame
  riff.Dword(static_cast<DWORD>(largest * framesPerSecond));                      // max bytes per second
  riff.Dword(0);                                                                  // padding granularity
  riff.Dword(kHasIndex);
  riff.Dword(file.streams.empty() ? 0 : file.streams.front().length);  // total frames
  riff.Dword(0);                                                       // initial frames
  riff.Dword(static_cast<DWORD>(file.streams.size()));
  riff.Dword(largest);
  riff.Dword(video ? video->rcFrame.right - video->rcFrame.left : 0);
  riff.Dword(video ? video->rcFrame.bottom - video->rcFrame.top : 0);
  for (int i = 0; i < 4; ++i) riff.Dword(0);
  riff.End(at);
}

void StreamHeader(RiffWriter& riff, const StreamData& stream, DWORD largest) {
  const AVISTREAMINFOA& info = stream.info;
  size_t at = riff.Begin("strh");
  riff.Dword(info.fccType);
  riff.Dword(info.fccHandler);
  riff.Dword(info.dwFlags);
  riff.Word(info.wPriority);
  riff.Word(info.wLanguage);
  riff.Dword(info.dwInitialFrames);
  riff.Dword(info.dwScale);
  riff.Dword(info.dwRate);
  riff.Dword(info.dwStart);
  riff.Dword(static_cast<DWORD>(stream.length));
  // The suggested buffer is raised to this stream's largest chunk.
  riff.Dword(std::max(info.dwSuggestedBufferSize, largest));
  riff.Dword(info.dwQuality);
  riff.Dword(info.dwSampleSize);
  riff.Word(static_cast<WORD>(info.rcFrame.left));
  riff.Word(static_cast<WORD>(info.rcFrame.top));
  riff.Word(static_cast<WORD>(info.rcFrame.right));
  riff.Word(static_cast<WORD>(info.rcFrame.bottom));
  riff.End(at);
}

void StreamList(RiffWriter& riff, const FileData& file, int index) {
  const StreamData& stream = file.streams[index];
  size_t list = riff.Begin("LIST", "strl");
  StreamHeader(riff, stream, LargestChunk(file, index));
  size_t format = riff.Begin("strf");
  riff.Bytes(stream.format.data(), stream.format.size());
  riff.End(format);
  // The name may fill szName without a terminator; a single NUL is written after it in either
  // case.
  size_t nameLength = strnlen(stream.info.szName, sizeof stream.info.szName);
  if (nameLength) {
    size_t name = riff.Begin("strn");
    riff.Bytes(reinterpret_cast<const BYTE*>(stream.info.szName), nameLength);
    riff.Bytes(reinterpret_cast<const BYTE*>(""), 1);
    riff.End(name);
  }
  riff.End(list);
}

}  // namespace

// The sizes are written as given, so the same layout serves both the placeholder headers and the
// final ones. The output stops just after the 'movi' form type, and the data chunks follow it in
// the file.
std::vector<BYTE> AviHeaders(const FileData& file, DWORD riffSize, DWORD moviSize) {
  std::vector<BYTE> out;
  RiffWriter riff(out);
  riff.Tag("RIFF");
  riff.Dword(riffSize);
  riff.Tag("AVI ");
  size_t header = riff.Begin("LIST", "hdrl");
  MainHeader(riff, file);
  for (size_t i = 0; i < file.streams.size(); ++i) StreamList(riff, file, static_cast<int>(i));
  riff.End(header);
  riff.Tag("LIST");
  riff.Dword(moviSize);
  riff.Tag("movi");
  return out;
}

// An id, a size, the data and a pad byte if the size is odd; five data bytes make 14 bytes.
std::vector<BYTE> DataChunk(const Chunk& chunk, const std::vector<BYTE>& data) {
  std::vector<BYTE> out;
  RiffWriter riff(out);
  char id[5];
  ChunkId(chunk, id);
  size_t at = riff.Begin(id);
  riff.Bytes(data.data(), data.size());
  riff.End(at);
  return out;
}

// Each entry takes 16 bytes, so the index is 8 + 16 per chunk. The offset is the one AppendChunk
// recorded, counted from the 'movi' form type.
std::vector<BYTE> AviIndex(const FileData& file) {
  std::vector<BYTE> out;
  RiffWriter riff(out);
  size_t index = riff.Begin("idx1");
  char id[5];
  for (const Chunk& chunk : file.chunks) {
    ChunkId(chunk, id);
    riff.Tag(id);
    riff.Dword(chunk.flags);
    riff.Dword(chunk.offset);
    riff.Dword(chunk.size);
  }
  riff.End(index);
  return out;
}

}  // namespace standin::avi
