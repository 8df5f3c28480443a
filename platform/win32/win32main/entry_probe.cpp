// A program for the entry's test: prints what its WinMain was given, asks a
// question when told to, and gives the first argument as its result.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
  printf("%s|%d|%d|%d\n", commandLine, previous == nullptr, instance == GetModuleHandleA(nullptr), show);
  if (strcmp(commandLine, "ask") == 0) return MessageBoxA(nullptr, "Go on?", "Probe", MB_YESNO);
  return atoi(commandLine);
}
