// The terrain converter's dialog.
#pragma once

#include <windows.h>

INT_PTR CALLBACK ConvertDemDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
