// Stand-in for the Windows SDK's <windows.h> in the native build: only what
// the system uses, with Win32's own names, types and values (ANSI functions).
#pragma once

#include "win32/base.h"
#include "win32/kernel32.h"
#include "win32/user32.h"
#include "win32/gdi32.h"
