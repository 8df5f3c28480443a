// A module for the loader's tests: counts the entry calls it hears and can be
// told through the environment to refuse its attach.
#include <windows.h>

#include <cstdlib>

namespace {
int attaches = 0;
}

extern "C" __attribute__((visibility("default"))) int AttachCount() { return attaches; }

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  if (reason != DLL_PROCESS_ATTACH) return TRUE;
  if (std::getenv("TESTRES_REFUSE")) return FALSE;
  ++attaches;
  return TRUE;
}
