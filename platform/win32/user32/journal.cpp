// The ordered log of what was shown to the user.
#include "standin/journal.h"

namespace standin {

namespace {

std::vector<JournalEntry>& Entries() {
  static std::vector<JournalEntry> entries;
  return entries;
}

}  // namespace

void AppendJournal(const JournalEntry& entry) { Entries().push_back(entry); }

const std::vector<JournalEntry>& Journal() { return Entries(); }

void ClearJournal() { Entries().clear(); }

}  // namespace standin
