// A module that only carries the dialog templates of the window manager's
// tests, as a module's resources reach the stand-in.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
