// The knot module as the host sees it, for the module's tests.
#pragma once

#include "objecttesting.h"

struct KnotTag {
  static constexpr const char* file = "knot.dlo";
};
using KnotModule = ObjectModuleTest<KnotTag>;
