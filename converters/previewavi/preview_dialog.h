// The preview converter's dialog.
#pragma once

#include <windows.h>

// Frames per second of the AVI, from the frame-rate field.
extern int frameRate;

INT_PTR CALLBACK ConvertPreviewDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
