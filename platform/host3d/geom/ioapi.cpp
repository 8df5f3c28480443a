/*
 * Writes and reads a nested chunk format. Each chunk is a 6-byte header (a 2-byte id and a 4-byte
 * body length, both little-endian) followed by a body that may hold further chunks. ISave appends
 * to a byte vector and patches each length when its chunk ends. ILoad walks the same bytes with a
 * stack of open chunk ends, so every read stops at the innermost chunk. SaveReferenceMaker stores
 * an object as a maker chunk holding a class chunk, a data chunk and one reference chunk per
 * non-null reference; LoadReferenceMaker reads it back and then runs the queued post-load
 * callbacks.
 */
#include "ioapi.h"

#include <cstring>

#include "chunkio.h"
#include "iparamb.h"

namespace {
const size_t ChunkHeaderSize = 6;
// Chunks of a saved reference maker.
const USHORT MakerChunk = 0x2000;
const USHORT ClassChunk = 0x2001;
const USHORT DataChunk = 0x2002;
const USHORT ReferenceChunk = 0x2003;

// Writes the low count bytes of value, least significant first; 0x2001 with count 2 gives 0x01
// then 0x20.
void PutBytesAt(std::vector<BYTE>& bytes, size_t at, DWORD value, int count) {
  for (int i = 0; i < count; ++i) bytes[at + i] = BYTE(value >> (8 * i));
}
}  // namespace

void ISave::BeginChunk(USHORT id) {
  open_.push_back(bytes_.size());
  bytes_.resize(bytes_.size() + ChunkHeaderSize);
  PutBytesAt(bytes_, open_.back(), id, 2);
}

void ISave::EndChunk() {
  size_t start = open_.back();
  open_.pop_back();
  // The length is everything written since the header: a header at 10 with 30 bytes now written
  // gives 30 - 10 - 6 = 14.
  PutBytesAt(bytes_, start + 2, DWORD(bytes_.size() - start - ChunkHeaderSize), 4);
}

IOResult ISave::Write(const void* data, ULONG bytes, ULONG* written) {
  const BYTE* from = static_cast<const BYTE*>(data);
  bytes_.insert(bytes_.end(), from, from + bytes);
  if (written) *written = bytes;
  return IoOk;
}

PostLoadCallback::~PostLoadCallback() = default;

ILoad::ILoad(std::vector<BYTE> bytes) : bytes_(std::move(bytes)) {}

ILoad::~ILoad() {
  for (PostLoadCallback* callback : afterLoad_) delete callback;
}

IOResult ILoad::OpenChunk() {
  // end is the innermost open chunk's end, or the whole buffer at top level. Being exactly at end
  // means there are no more sibling chunks (IoEnd); a partial header, or a length running past
  // end, gives IoError.
  size_t end = open_.empty() ? bytes_.size() : open_.back().end;
  if (pos_ == end) return IoEnd;
  if (end - pos_ < ChunkHeaderSize) return IoError;
  const BYTE* p = &bytes_[pos_];
  USHORT id = USHORT(p[0] | p[1] << 8);
  DWORD length = DWORD(p[2]) | DWORD(p[3]) << 8 | DWORD(p[4]) << 16 | DWORD(p[5]) << 24;
  // The length is compared with the room left after the header, so pos_ + length cannot pass the
  // parent's end.
  if (length > end - pos_ - ChunkHeaderSize) return IoError;
  pos_ += ChunkHeaderSize;
  open_.push_back({id, pos_ + length});
  return IoOk;
}

USHORT ILoad::CurChunkID() { return open_.empty() ? 0 : open_.back().id; }

IOResult ILoad::CloseChunk() {
  if (open_.empty()) return IoError;
  // Jumping to the chunk's end skips whatever the reader left unread, so callers need not consume
  // every byte.
  pos_ = open_.back().end;
  open_.pop_back();
  return IoOk;
}

IOResult ILoad::Read(void* data, ULONG bytes, ULONG* read) {
  size_t end = open_.empty() ? bytes_.size() : open_.back().end;
  size_t available = end - pos_;
  size_t count = bytes < available ? bytes : available;
  if (count) std::memcpy(data, &bytes_[pos_], count);
  pos_ += count;
  if (read) *read = ULONG(count);
  // A short read still copies and consumes what the chunk has left, then reports IoError.
  return count == bytes ? IoOk : IoError;
}

void ILoad::RegisterAfterLoad(PostLoadCallback* callback) { afterLoad_.push_back(callback); }

void ILoad::RunAfterLoad() {
  std::vector<PostLoadCallback*> callbacks;
  // Swapping first means callbacks registered while these run stay in afterLoad_, for a later run
  // or for the destructor to delete.
  callbacks.swap(afterLoad_);
  for (PostLoadCallback* callback : callbacks) {
    callback->proc(this);
    delete callback;
  }
}

namespace chunkio {

void PutU32(ISave* isave, DWORD value) {
  BYTE bytes[4] = {BYTE(value), BYTE(value >> 8), BYTE(value >> 16), BYTE(value >> 24)};
  isave->Write(bytes, 4, nullptr);
}

void PutFloat(ISave* isave, float value) {
  DWORD bits;
  std::memcpy(&bits, &value, 4);
  PutU32(isave, bits);
}

bool GetU32(ILoad* iload, DWORD& value) {
  BYTE bytes[4];
  if (iload->Read(bytes, 4, nullptr) != IoOk) return false;
  value = DWORD(bytes[0]) | DWORD(bytes[1]) << 8 | DWORD(bytes[2]) << 16 | DWORD(bytes[3]) << 24;
  return true;
}

bool GetFloat(ILoad* iload, float& value) {
  DWORD bits;
  if (!GetU32(iload, bits)) return false;
  std::memcpy(&value, &bits, 4);
  return true;
}

}  // namespace chunkio

IOResult SaveReferenceMaker(ISave* isave, ReferenceMaker* maker) {
  isave->BeginChunk(MakerChunk);
  isave->BeginChunk(ClassChunk);
  chunkio::PutU32(isave, maker->ClassID().PartA());
  chunkio::PutU32(isave, maker->ClassID().PartB());
  chunkio::PutU32(isave, maker->SuperClassID());
  isave->EndChunk();
  isave->BeginChunk(DataChunk);
  IOResult result = maker->Save(isave);
  isave->EndChunk();
  // The loop stops at the first failed save and skips null references. Any target that is not a
  // parameter block ends the save with IoError.
  for (int i = 0; i < maker->NumRefs() && result == IoOk; ++i) {
    ReferenceTarget* target = maker->GetReference(i);
    if (!target) continue;
    if (target->ClassID() != ParamBlockClassID) return IoError;
    isave->BeginChunk(ReferenceChunk);
    // The slot index is stored so that the loader puts the target back in the same slot.
    chunkio::PutU32(isave, DWORD(i));
    result = SaveReferenceMaker(isave, target);
    isave->EndChunk();
  }
  isave->EndChunk();
  return result;
}

namespace {

IOResult Fail(std::string* error, const std::string& reason) {
  if (error) *error = reason;
  return IoError;
}

IOResult LoadMaker(ILoad* iload, ReferenceMaker* maker, std::string* error);

IOResult LoadClassHeader(ILoad* iload, Class_ID& id, std::string* error) {
  DWORD a, b, sclass;
  if (iload->OpenChunk() != IoOk || iload->CurChunkID() != ClassChunk)
    return Fail(error, "a saved object does not start with its class");
  if (!chunkio::GetU32(iload, a) || !chunkio::GetU32(iload, b) || !chunkio::GetU32(iload, sclass))
    return Fail(error, "the class of a saved object is cut short");
  id = Class_ID(a, b);
  return iload->CloseChunk();
}

// A reference chunk: its index and the target, made fresh by the host.
IOResult LoadReference(ILoad* iload, ReferenceMaker* maker, std::string* error) {
  DWORD index;
  if (!chunkio::GetU32(iload, index)) return Fail(error, "a saved reference is cut short");
  if (index >= DWORD(maker->NumRefs())) return Fail(error, "a saved reference has no place in its object");
  if (iload->OpenChunk() != IoOk || iload->CurChunkID() != MakerChunk)
    return Fail(error, "a saved reference holds no object");
  Class_ID id;
  if (LoadClassHeader(iload, id, error) != IoOk) return IoError;
  if (id != ParamBlockClassID) return Fail(error, "a saved reference is of a class the host cannot make");
  // Parameter blocks are the only class the loader makes itself; a block that fails to load is
  // freed with DeleteThis.
  IParamBlock* block = new IParamBlock();
  if (LoadMaker(iload, block, error) != IoOk) {
    block->DeleteThis();
    return IoError;
  }
  maker->ReplaceReference(int(index), block, TRUE);
  return iload->CloseChunk();
}

// The chunks of a maker after its class header, up to the end of its chunk.
IOResult LoadMaker(ILoad* iload, ReferenceMaker* maker, std::string* error) {
  IOResult result;
  // Chunks with other ids are opened and then skipped by CloseChunk. The loop ends at IoEnd once
  // the maker's chunk is used up.
  while ((result = iload->OpenChunk()) == IoOk) {
    if (iload->CurChunkID() == DataChunk && maker->Load(iload) != IoOk)
      return Fail(error, "an object could not read its saved data");
    if (iload->CurChunkID() == ReferenceChunk && LoadReference(iload, maker, error) != IoOk) return IoError;
    iload->CloseChunk();
  }
  if (result == IoError) return Fail(error, "a chunk runs past the end of its parent");
  return IoOk;
}

}  // namespace

IOResult LoadReferenceMaker(ILoad* iload, ReferenceMaker* maker, std::string* error) {
  if (iload->OpenChunk() != IoOk || iload->CurChunkID() != MakerChunk)
    return Fail(error, "the data does not start with a saved object");
  Class_ID id;
  if (LoadClassHeader(iload, id, error) != IoOk) return IoError;
  if (id != maker->ClassID()) return Fail(error, "the saved object is of another class");
  if (LoadMaker(iload, maker, error) != IoOk) return IoError;
  iload->CloseChunk();
  // Callbacks run only after the whole object has loaded. On any earlier failure they stay queued
  // and the ILoad destructor deletes them.
  iload->RunAfterLoad();
  return IoOk;
}
