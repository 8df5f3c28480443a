// The focus calculator's host side and dialogs, shared by its sources.
#pragma once

#include <windows.h>
#include <lwrecords.h>

// The host records of the current activate, looked up afresh on each one.
struct FocusHost {
  const DisplayInfoRecord* display = nullptr;
  const CameraInfoTable* camera = nullptr;
  const SceneInfoRecord* scene = nullptr;
  ItemId cameraItem = nullptr;
  HINSTANCE instance = nullptr;  // this module, whose templates the dialogs use
};

extern FocusHost focusHost;

void FetchHostServices(GlobalLookup lookup);
void GrabCamera(double time);
void CenterOverHost(HWND window);
// The time in seconds of the frame the user chose, or -1.
double RunFrameDialog(HWND parent);
int ReadSceneRange();

INT_PTR CALLBACK FocusDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK FrameDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The dialogs' colour answers: black text on light grey for the dialog, its
// statics and (when asked) its buttons, the grey stock brush for scroll
// bars; FALSE, the system's colours, for every other message.
INT_PTR DialogColours(UINT message, WPARAM wParam, bool greyButtons);
// Float to int as the processor truncates: toward zero, and the integer
// indefinite value for what does not fit (infinity, not a number).
int TruncateToInt(double value);
