// The AVI file services. Opening creates the file empty; the headers and
// the first frame go to the file with the first frame, each further frame
// when it is written, and the index with the final sizes at the last
// release. A compressed stream is a wrapper that codes each frame and hands
// it to the file stream it was made from, holding a reference to it as every
// stream holds one to its file.
#include <strings.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <new>
#include <string>

#include "avi_file.h"
#include "standin/avifil32.h"

using standin::avi::Chunk;
using standin::avi::FileData;
using standin::avi::StreamData;

struct IAVIFile {
  int refs = 1;
  std::string path;
  FILE* out = nullptr;
  FileData data;
  uint64_t moviTag = 0;  // where the data list's form type stands, once the headers are in the file
  uint64_t end = 0;      // where the next chunk goes
};

struct IAVIStream {
  int refs = 1;
  IAVIFile* file = nullptr;      // a file stream: its file
  int index = 0;                 // a file stream: its number in the file
  IAVIStream* target = nullptr;  // a compressed stream: the file stream its frames go to
  FOURCC compressor = 0;         // a compressed stream: comptypeDIB or kRle8
  BITMAPINFOHEADER input{};      // the frames it takes, once its format is set
};

namespace standin::avi {

namespace {

constexpr DWORD kDefaultVersion = 0x010A0000;  // Video for Windows 1.10
constexpr FOURCC kRle8 = mmioFOURCC('M', 'R', 'L', 'E');
constexpr uint64_t kRiffLimit = 0xFFFFFFFFull + 8;

struct State {
  DWORD version = kDefaultVersion;
  int sessions = 0;
  int live = 0;
  std::map<std::string, HRESULT> failNext;
  std::map<LONG, HRESULT> failFrame;
  std::string releaseError;
  Journal journal;
};

State& Current() {
  static State state;
  return state;
}

bool Injected(const char* function, HRESULT* result) {
  auto& failures = Current().failNext;
  auto it = failures.find(function);
  if (it == failures.end()) return false;
  *result = it->second;
  failures.erase(it);
  return true;
}

bool InjectedFrame(LONG position, HRESULT* result) {
  auto& failures = Current().failFrame;
  auto it = failures.find(position);
  if (it == failures.end()) return false;
  *result = it->second;
  failures.erase(it);
  return true;
}

// Compressor codes compare without regard to case, as the codec registry does.
FOURCC LowerCase(FOURCC code) {
  FOURCC lower = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    BYTE c = static_cast<BYTE>(code >> shift);
    if (c >= 'A' && c <= 'Z') c = static_cast<BYTE>(c - 'A' + 'a');
    lower |= static_cast<FOURCC>(c) << shift;
  }
  return lower;
}

FOURCC KnownCompressor(FOURCC code) {
  if (LowerCase(code) == LowerCase(comptypeDIB)) return comptypeDIB;
  if (LowerCase(code) == LowerCase(kRle8)) return kRle8;
  return 0;
}

bool HasAviExtension(const char* path) {
  const char* dot = strrchr(path, '.');
  const char* slash = strrchr(path, '/');
  return dot && (!slash || dot > slash) && strcasecmp(dot, ".avi") == 0;
}

uint64_t Stride(const BITMAPINFOHEADER& header) {
  return (static_cast<uint64_t>(header.biWidth) * header.biBitCount + 31) / 32 * 4;
}

uint64_t FrameBytes(const BITMAPINFOHEADER& header) { return Stride(header) * header.biHeight; }

// Frames are taken as uncompressed bottom-up DIBs of 8 bits with a palette
// or of 24 bits, no larger than one AVI chunk can hold.
HRESULT ReadFrameFormat(const void* format, LONG size, BITMAPINFOHEADER* header) {
  if (size < static_cast<LONG>(sizeof(BITMAPINFOHEADER))) return AVIERR_BADFORMAT;
  memcpy(header, format, sizeof *header);
  if (header->biSize < sizeof(BITMAPINFOHEADER) || header->biPlanes != 1 || header->biWidth <= 0 ||
      header->biHeight <= 0 || header->biCompression != BI_RGB)
    return AVIERR_BADFORMAT;
  if (header->biBitCount != 8 && header->biBitCount != 24) return AVIERR_BADFORMAT;
  uint64_t colours = header->biClrUsed ? header->biClrUsed : (header->biBitCount == 8 ? 256 : 0);
  if (colours > 256 || static_cast<uint64_t>(size) < header->biSize + 4 * colours) return AVIERR_BADFORMAT;
  if (FrameBytes(*header) > 0x7FFFFFFF) return AVIERR_BADFORMAT;
  return AVIERR_OK;
}

IAVIStream* FileStreamOf(IAVIStream* stream) { return stream->target ? stream->target : stream; }

StreamData& DataOf(IAVIStream* fileStream) { return fileStream->file->data.streams[fileStream->index]; }

// What the file stores: a compressed stream's coded format, else the frames'.
void StoreFormat(IAVIStream* stream, const void* format, LONG size, StreamData& data) {
  const BYTE* bytes = static_cast<const BYTE*>(format);
  data.format.assign(bytes, bytes + size);
  if (stream->compressor != kRle8) return;
  BITMAPINFOHEADER coded = stream->input;
  coded.biCompression = BI_RLE8;
  memcpy(data.format.data(), &coded, sizeof coded);
}

Chunk CodeFrame(IAVIStream* stream, const BYTE* frame, DWORD flags, std::vector<BYTE>* data) {
  const BITMAPINFOHEADER& input = stream->input;
  Chunk chunk{FileStreamOf(stream)->index, false, flags & static_cast<DWORD>(AVIIF_KEYFRAME), 0, 0};
  // Both compressors code every frame whole.
  if (stream->target) chunk.flags = AVIIF_KEYFRAME;
  if (stream->compressor == kRle8) {
    chunk.compressed = true;
    *data = EncodeRle8(frame, input.biWidth, input.biHeight, static_cast<LONG>(Stride(input)));
  } else {
    data->assign(frame, frame + FrameBytes(input));
  }
  chunk.size = static_cast<DWORD>(data->size());
  return chunk;
}

HRESULT CheckFrame(IAVIStream* stream, LONG start, LONG samples, LPVOID buffer, LONG size) {
  if (!stream->input.biSize) return AVIERR_BADFORMAT;
  // Frames are written one at a time at the stream's end, without gaps.
  if (samples != 1 || start != DataOf(FileStreamOf(stream)).length || !buffer) return AVIERR_BADPARAM;
  if (size < 0 || static_cast<uint64_t>(size) < FrameBytes(stream->input)) return AVIERR_BADSIZE;
  return AVIERR_OK;
}

// Each write reaches the file before the call returns, so that a full disk
// fails the call that could not write.
bool WriteAt(IAVIFile* file, uint64_t at, const std::vector<BYTE>& bytes) {
  return fseeko(file->out, static_cast<off_t>(at), SEEK_SET) == 0 &&
         fwrite(bytes.data(), 1, bytes.size(), file->out) == bytes.size() && fflush(file->out) == 0;
}

bool WriteHeaders(IAVIFile* file, DWORD riffSize, DWORD moviSize) {
  std::vector<BYTE> headers = AviHeaders(file->data, riffSize, moviSize);
  if (!WriteAt(file, 0, headers)) return false;
  file->moviTag = headers.size() - 4;
  if (!file->end) file->end = headers.size();
  return true;
}

// Cuts off what part of a failed chunk reached the file. Should that fail
// too, the sizes written at the release still end the AVI before it.
void CutBackTo(IAVIFile* file, uint64_t size) {
  clearerr(file->out);
  if (ftruncate(fileno(file->out), static_cast<off_t>(size)) != 0) return;
}

HRESULT AppendChunk(IAVIFile* file, Chunk chunk, const std::vector<BYTE>& data) {
  if (!file->moviTag && !WriteHeaders(file, 0, 0)) return AVIERR_FILEWRITE;
  std::vector<BYTE> bytes = DataChunk(chunk, data);
  uint64_t indexSize = 8 + 16 * (file->data.chunks.size() + 1);
  // A disk error is what a real file would give at the RIFF size limit.
  if (file->end + bytes.size() + indexSize > kRiffLimit) return AVIERR_FILEWRITE;
  if (!WriteAt(file, file->end, bytes)) {
    CutBackTo(file, file->end);
    return AVIERR_FILEWRITE;
  }
  chunk.offset = static_cast<DWORD>(file->end - file->moviTag);
  file->data.chunks.push_back(chunk);
  file->end += bytes.size();
  return AVIERR_OK;
}

// The index after the last chunk, then the headers again with the final
// sizes and lengths.
bool FinishFile(IAVIFile* file) {
  if (!file->moviTag && !WriteHeaders(file, 0, 0)) return false;
  std::vector<BYTE> index = AviIndex(file->data);
  return WriteAt(file, file->end, index) && WriteHeaders(file, static_cast<DWORD>(file->end + index.size() - 8),
                                                         static_cast<DWORD>(file->end - file->moviTag));
}

// A file that cannot be finished is no AVI: it is removed, and the failure
// kept for ReleaseError, since the release has no result to carry it.
void CloseFile(IAVIFile* file) {
  errno = 0;
  bool finished = FinishFile(file);
  int number = errno;
  if (fclose(file->out) != 0 && finished) {
    finished = false;
    number = errno;
  }
  if (finished) return;
  remove(file->path.c_str());
  Current().releaseError = file->path + ": the AVI file could not be finished (" +
                           (number ? strerror(number) : "write error") + ") and was removed";
}

}  // namespace

void SetVersion(DWORD version) { Current().version = version; }

void FailNextCall(const std::string& function, HRESULT result) { Current().failNext[function] = result; }

void FailFrameWrite(LONG position, HRESULT result) { Current().failFrame[position] = result; }

const Journal& Calls() { return Current().journal; }

int OpenSessions() { return Current().sessions; }

int LiveObjects() { return Current().live; }

std::string ReleaseError() {
  std::string error;
  std::swap(error, Current().releaseError);
  return error;
}

void Reset() {
  State& state = Current();
  state.version = kDefaultVersion;
  state.releaseError.clear();
  state.failNext.clear();
  state.failFrame.clear();
  state.journal = Journal();
}

}  // namespace standin::avi

using namespace standin::avi;

extern "C" {

DWORD WINAPI VideoForWindowsVersion(void) { return Current().version; }

void WINAPI AVIFileInit(void) { ++Current().sessions; }

void WINAPI AVIFileExit(void) { --Current().sessions; }

// Only new files are written here: opening an existing AVI to read or edit
// it is something the system never does, so it is unsupported.
HRESULT WINAPI AVIFileOpenA(PAVIFILE* file, LPCSTR fileName, UINT mode, LPCLSID handler) {
  if (!file || !fileName) return AVIERR_BADPARAM;
  *file = nullptr;
  HRESULT result;
  if (Injected("AVIFileOpenA", &result)) return result;
  if (handler || !HasAviExtension(fileName)) return REGDB_E_CLASSNOTREG;
  if (!(mode & OF_CREATE) || !(mode & OF_WRITE)) return AVIERR_UNSUPPORTED;
  FILE* created = fopen(fileName, "wb");
  if (!created) return AVIERR_FILEOPEN;
  // Unbuffered: what a failed write leaves is on the disk, to be cut off.
  setvbuf(created, nullptr, _IONBF, 0);
  *file = new IAVIFile{1, fileName, created, {}};
  ++Current().live;
  return AVIERR_OK;
}

HRESULT WINAPI AVIFileCreateStreamA(PAVIFILE file, PAVISTREAM* stream, AVISTREAMINFOA* info) {
  if (!file || !stream || !info) return AVIERR_BADPARAM;
  *stream = nullptr;
  HRESULT result;
  if (Injected("AVIFileCreateStreamA", &result)) return result;
  // The headers in the file have no room for a stream made after the first frame.
  if (info->fccType != streamtypeVIDEO || file->moviTag) return AVIERR_UNSUPPORTED;
  if (!info->dwScale || !info->dwRate) return AVIERR_BADPARAM;
  StreamData data;
  data.info = *info;
  file->data.streams.push_back(data);
  auto created = new IAVIStream;
  created->file = file;
  created->index = static_cast<int>(file->data.streams.size() - 1);
  ++file->refs;
  ++Current().live;
  *stream = created;
  return AVIERR_OK;
}

ULONG WINAPI AVIFileRelease(PAVIFILE file) {
  if (!file) return 0;
  if (--file->refs > 0) return file->refs;
  CloseFile(file);
  delete file;
  --Current().live;
  return 0;
}

INT_PTR WINAPI AVISaveOptions(HWND owner, UINT flags, int streamCount, PAVISTREAM* streams,
                              LPAVICOMPRESSOPTIONS* options) {
  Current().journal.saveOptions.push_back({owner, flags, streamCount});
  if (streamCount < 1 || !streams || !options) return FALSE;
  std::optional<FOURCC> compressor = AskCompressor();
  if (!compressor) return FALSE;
  for (int i = 0; i < streamCount; ++i) {
    options[i]->fccType = streamtypeVIDEO;
    options[i]->fccHandler = *compressor;
    options[i]->dwFlags |= AVICOMPRESSF_VALID;
  }
  return TRUE;
}

HRESULT WINAPI AVIMakeCompressedStream(PAVISTREAM* compressed, PAVISTREAM source, AVICOMPRESSOPTIONS* options,
                                       CLSID* handler) {
  if (!compressed || !source || !options) return AVIERR_BADPARAM;
  *compressed = nullptr;
  HRESULT result;
  if (Injected("AVIMakeCompressedStream", &result)) return result;
  if (handler) return REGDB_E_CLASSNOTREG;
  if (source->target) return AVIERR_UNSUPPORTED;
  FOURCC compressor = KnownCompressor(options->fccHandler);
  if (!compressor) return AVIERR_NOCOMPRESSOR;
  auto made = new IAVIStream;
  made->target = source;
  made->compressor = compressor;
  ++source->refs;
  ++Current().live;
  DataOf(source).info.fccHandler = compressor;
  *compressed = made;
  return AVIERR_OK;
}

// The format is set once, before the stream's first frame.
HRESULT WINAPI AVIStreamSetFormat(PAVISTREAM stream, LONG position, LPVOID format, LONG formatSize) {
  if (!stream || !format || formatSize < 0) return AVIERR_BADPARAM;
  auto bytes = static_cast<const BYTE*>(format);
  Current().journal.formats.push_back({position, std::vector<BYTE>(bytes, bytes + formatSize)});
  HRESULT result;
  if (Injected("AVIStreamSetFormat", &result)) return result;
  StreamData& data = DataOf(FileStreamOf(stream));
  // Nor for a format set after it.
  if (position != 0 || data.length > 0 || FileStreamOf(stream)->file->moviTag) return AVIERR_UNSUPPORTED;
  BITMAPINFOHEADER header;
  result = ReadFrameFormat(format, formatSize, &header);
  if (result != AVIERR_OK) return result;
  if (stream->compressor == kRle8 && header.biBitCount != 8) return AVIERR_BADFORMAT;
  stream->input = header;
  StoreFormat(stream, format, formatSize, data);
  return AVIERR_OK;
}

HRESULT WINAPI AVIStreamWrite(PAVISTREAM stream, LONG start, LONG samples, LPVOID buffer, LONG bufferSize, DWORD flags,
                              LONG* samplesWritten, LONG* bytesWritten) {
  if (!stream) return AVIERR_BADPARAM;
  Current().journal.writes.push_back({start, samples, bufferSize, flags});
  HRESULT result;
  if (Injected("AVIStreamWrite", &result) || InjectedFrame(start, &result)) return result;
  result = CheckFrame(stream, start, samples, buffer, bufferSize);
  if (result != AVIERR_OK) return result;
  IAVIFile* file = FileStreamOf(stream)->file;
  std::vector<BYTE> data;
  try {
    result = AppendChunk(file, CodeFrame(stream, static_cast<const BYTE*>(buffer), flags, &data), data);
  } catch (const std::bad_alloc&) {
    return AVIERR_MEMORY;
  }
  if (result != AVIERR_OK) return result;
  ++DataOf(FileStreamOf(stream)).length;
  if (samplesWritten) *samplesWritten = 1;
  if (bytesWritten) *bytesWritten = static_cast<LONG>(data.size());
  return AVIERR_OK;
}

ULONG WINAPI AVIStreamRelease(PAVISTREAM stream) {
  if (!stream) return 0;
  if (--stream->refs > 0) return stream->refs;
  if (stream->target) AVIStreamRelease(stream->target);
  if (stream->file) AVIFileRelease(stream->file);
  delete stream;
  --Current().live;
  return 0;
}

}  // extern "C"
