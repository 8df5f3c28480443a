// Saving and loading scene data. The host's scene stream is a tree of
// chunks: each chunk is a 16-bit id and a 32-bit payload length (both
// little-endian) followed by the payload, which is raw data or further
// chunks. Makers save their own data through ISave and read it back through
// ILoad; after a load the host runs the post-load callbacks that were
// registered during it (the parameter-block version converters).
#pragma once

#include <string>
#include <vector>

#include "animatable.h"

const IOResult IoOk = 0;
const IOResult IoEnd = 1;    // no further chunk at this level
const IOResult IoError = 2;  // malformed or short data

class HOST3D_API ISave {
 public:
  void BeginChunk(USHORT id);
  void EndChunk();
  IOResult Write(const void* data, ULONG bytes, ULONG* written);
  const std::vector<BYTE>& Bytes() const { return bytes_; }

 private:
  std::vector<BYTE> bytes_;
  std::vector<size_t> open_;  // where each open chunk's length field is
};

class HOST3D_API PostLoadCallback {
 public:
  virtual ~PostLoadCallback();
  virtual void proc(ILoad* iload) = 0;
};

class HOST3D_API ILoad {
 public:
  explicit ILoad(std::vector<BYTE> bytes);
  ~ILoad();
  ILoad(const ILoad&) = delete;
  ILoad& operator=(const ILoad&) = delete;

  // Enters the next chunk at the current level: IoEnd when none is left,
  // IoError when its header is short or its length runs past its parent.
  IOResult OpenChunk();
  USHORT CurChunkID();
  // Leaves the current chunk, skipping what was not read of it.
  IOResult CloseChunk();
  // Reads from the current chunk; IoError (with *read the bytes there were)
  // when the chunk holds fewer than asked.
  IOResult Read(void* data, ULONG bytes, ULONG* read);

  // The callback is run after the load and then belongs to the host.
  void RegisterAfterLoad(PostLoadCallback* callback);
  // Runs the registered callbacks in registration order and frees them.
  void RunAfterLoad();

 private:
  struct Open {
    USHORT id;
    size_t end;
  };
  std::vector<BYTE> bytes_;
  size_t pos_ = 0;
  std::vector<Open> open_;
  std::vector<PostLoadCallback*> afterLoad_;
};

// Writes maker with its references, depth first, as one chunk. References
// that are parameter blocks are saved with their layout, version, values and
// keys; any other kind of target cannot be saved (IoError).
HOST3D_API IOResult SaveReferenceMaker(ISave* isave, ReferenceMaker* maker);
// Reads a chunk written by SaveReferenceMaker into maker (a fresh instance of
// the saved class): its own data through its Load, its references through
// ReplaceReference; then runs the post-load callbacks. A malformed stream
// gives IoError with the reason in *error.
HOST3D_API IOResult LoadReferenceMaker(ILoad* iload, ReferenceMaker* maker, std::string* error = nullptr);
