/*
 * Records each failed assertion as a line and file pair, with a null file kept as empty, and
 * echoes it to stderr; tests read or clear the list.
 */
#include "assert1.h"

#include <cstdio>

namespace {
std::vector<AssertReport>& Reports() {
  static std::vector<AssertReport> reports;
  return reports;
}
}  // namespace

void assert1(int line, const char* file) {
  Reports().push_back({line, file ? file : ""});
  std::fprintf(stderr, "assertion failed: %s(%d)\n", file ? file : "?", line);
}

const std::vector<AssertReport>& AssertReports() { return Reports(); }
void ClearAssertReports() { Reports().clear(); }
