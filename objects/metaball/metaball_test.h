// The metaball module as the host sees it, for the module's tests.
#pragma once

#include "objecttesting.h"

struct MetaballTag {
  static constexpr const char* file = "metaball.dlo";
};

class MetaballModule : public ObjectModuleTest<MetaballTag> {
 protected:
  // Edits and typed values become the next sphere's defaults: the fixture
  // puts the load-time ones back after each test.
  void TearDown() override;
};

enum { Radius = 0, Segments, Smooth, Hemisphere, Squash, BaseToPivot, Strength };
