// Modules the host must refuse: built with NULL_CLASS_DESC, LibClassDesc
// gives no descriptor for class 0; without it, LibClassDesc is missing.
#include <windows.h>

#include "host3dexport.h"

class PluginClassDescriptor;

MODULE_EXPORT const char* LibDescription() { return "Incomplete module"; }
MODULE_EXPORT int LibNumberClasses() { return 1; }
#ifdef NULL_CLASS_DESC
MODULE_EXPORT PluginClassDescriptor* LibClassDesc(int) { return nullptr; }
#endif
MODULE_EXPORT ULONG LibVersion() { return 100; }
