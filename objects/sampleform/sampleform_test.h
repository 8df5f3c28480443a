// The sampleform module as the host sees it, for the module's tests.
#pragma once

#include "objecttesting.h"

struct SuperEllipsoidTag {
  static constexpr const char* file = "sampleform.dlo";
};

class SuperEllipsoidModule : public ObjectModuleTest<SuperEllipsoidTag> {
 protected:
  // Every edit leaves its values as the next object's defaults: the fixture
  // puts the load-time ones back after each test.
  void TearDown() override;
};

enum { Radius = 0, S1, S2, Segments };
