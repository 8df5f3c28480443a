// The class descriptor of a utility module: visible, of UtilityClass, the
// module's one static utility for each NewInstance. The module adds its
// title, category and ClassID.
#pragma once

#include "pluginframe.h"
#include "utilapi.h"

template <class Utility, Utility& instance>
class UtilityDescriptor : public StaticInstanceDescriptor<Utility, UtilityPlugin, instance> {
 public:
  int IsUserVisible() override { return 1; }
  SClass_ID SuperClassID() override { return UtilityClass; }
};
