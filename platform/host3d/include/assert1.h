// The host's assertion routine: modules call it with the source line and path
// when a host creation call or an internal consistency check fails. The host
// records the report and returns, so the module goes on as it was written to.
#pragma once

#include <string>
#include <vector>

#include "host3dexport.h"

HOST3D_API void assert1(int line, const char* file);

struct AssertReport {
  int line;
  std::string file;
};

// Reports since the last clear, oldest first (for tests and host3d).
HOST3D_API const std::vector<AssertReport>& AssertReports();
HOST3D_API void ClearAssertReports();
