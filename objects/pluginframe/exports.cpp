// The four exports through which the host discovers the module.
#include "pluginframe.h"

MODULE_EXPORT const char* LibDescription() {
  if (thePluginModule.descriptionId) return LoadPluginString(thePluginModule.descriptionId);
  return thePluginModule.description;
}

MODULE_EXPORT int LibNumberClasses() { return 1; }

MODULE_EXPORT PluginClassDescriptor* LibClassDesc(int index) {
  return index == 0 || thePluginModule.anyIndex ? thePluginModule.descriptor : nullptr;
}

MODULE_EXPORT ULONG LibVersion() { return thePluginModule.version; }
