// The host's growable table: a header followed by the records, in one block
// of the host's heap. A module keeps a pointer to the header (null: an
// empty table) and hands its address to the table calls, which may move
// the block.
#pragma once

#include "host3dexport.h"

struct TabHdr {
  int count;      // records in use
  int allocated;  // records there is room for
};

// Inserts count records of recordSize bytes, copied from records, before
// position at (0 to the table's count; the count appends). A table without
// room grows to hold them and reserve records more. Returns at, or -1 when
// at, count or recordSize is out of range or memory is short; the table
// then stays as it was.
HOST3D_API int TBInsertAt(TabHdr** table, int at, int count, const void* records, int recordSize, int reserve);

// The table's first record (null for a null table).
inline void* TBRecords(TabHdr* table) { return table ? static_cast<void*>(table + 1) : nullptr; }

// Frees a block of the host's heap, such as a table; null is ignored.
HOST3D_API void zfree(void* block);
