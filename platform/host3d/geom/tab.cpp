/*
 * Inserts fixed-size records into a growable block: a TabHdr with count and allocated, followed by
 * the records TBRecords locates. A null table starts empty, and each failure returns -1 before the
 * table changes.
 */
#include "tab.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

int TBInsertAt(TabHdr** table, int at, int count, const void* records, int recordSize, int reserve) {
  int used = *table ? (*table)->count : 0;
  int room = *table ? (*table)->allocated : 0;
  if (at < 0 || at > used || count < 0 || recordSize <= 0 || reserve < 0) return -1;
  if (count > INT_MAX - used) return -1;
  if (used + count > room) {
    long long wanted = (long long)used + count + reserve;
    // Dropping the reserve keeps the size within int; the earlier check already keeps used + count
    // there.
    if (wanted > INT_MAX) wanted = used + count;
    if (size_t(wanted) > (SIZE_MAX - sizeof(TabHdr)) / size_t(recordSize)) return -1;
    auto* grown = static_cast<TabHdr*>(std::realloc(*table, sizeof(TabHdr) + size_t(wanted) * size_t(recordSize)));
    if (!grown) return -1;
    if (!*table) grown->count = 0;
    grown->allocated = int(wanted);
    *table = grown;
  }
  char* base = static_cast<char*>(TBRecords(*table));
  size_t size = size_t(recordSize);
  // Shifts the tail up by count records; the ranges overlap, hence memmove, and nothing moves when
  // at equals used.
  std::memmove(base + (at + count) * size, base + at * size, (used - at) * size);
  if (count) std::memcpy(base + at * size, records, count * size);
  (*table)->count = used + count;
  return at;
}

void zfree(void* block) { std::free(block); }
