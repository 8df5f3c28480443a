#include "hostclass.h"

#include <vector>

namespace {

struct HostClass {
  SClass_ID superClass;
  Class_ID classID;
  HostClassFactory factory;
};

// The host's own classes register themselves here at load (see the class's
// source file); a test may put its own factory in place of one.
std::vector<HostClass>& HostClasses() {
  static std::vector<HostClass> classes;
  return classes;
}

HostClass* Find(SClass_ID superClass, Class_ID classID) {
  for (HostClass& entry : HostClasses())
    if (entry.superClass == superClass && entry.classID == classID) return &entry;
  return nullptr;
}

}  // namespace

Animatable* CreateByClassID(SClass_ID superClass, Class_ID classID) {
  HostClass* entry = Find(superClass, classID);
  return entry && entry->factory ? entry->factory() : nullptr;
}

HostClassFactory RegisterHostClass(SClass_ID superClass, Class_ID classID, HostClassFactory factory) {
  HostClass* entry = Find(superClass, classID);
  if (!entry) {
    HostClasses().push_back({superClass, classID, factory});
    return nullptr;
  }
  HostClassFactory previous = entry->factory;
  entry->factory = factory;
  return previous;
}
