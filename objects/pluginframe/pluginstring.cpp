/*
 * Loads string resources from the module's instance handle into one static buffer, so each call
 * overwrites the text of the last one.
 */
#include "pluginframe.h"

namespace {
char stringBuffer[256];
}

const char* LoadPluginString(int id) {
  if (!hInstance) return nullptr;
  if (LoadStringA(hInstance, id, stringBuffer, sizeof stringBuffer) == 0) return nullptr;
  return stringBuffer;
}
