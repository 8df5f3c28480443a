// The shell of the converter programs: the program entry's dialog, the file
// choosers, centring, the dialog colours and the reporting of a conversion.
#pragma once

#include <windows.h>

#include "converter_ids.h"

// Characters of a path buffer, the terminator included.
constexpr int kPathChars = 256;

// The program's statics: the file to convert and the file to write.
extern char loadPath[kPathChars];
extern char savePath[kPathChars];

enum ChooserMode { kOpenChooser = 0, kSaveChooser = 1 };

struct ChooserTexts {
  const char* title;
  const char* filter;  // description and pattern pairs, each ended by a zero, the list by another
  const char* defaultExtension;
};

// Each program's chooser texts by mode; the program defines them.
extern const ChooserTexts conversionChoosers[2];

// The program entry's work: the modal dialog "convertdlg" with proc, unless
// an earlier instance runs. Gives 0 whatever the dialog's result.
int RunConverterDialog(HINSTANCE instance, HINSTANCE previous, DLGPROC proc);

void CenterOnDesktop(HWND window);

// Non-zero when the user confirmed; path then holds the chosen full path.
int ChooseConversionFile(int mode, char* path);

// Browse: the chooser of mode, and the chosen path into its field.
void BrowseForPath(HWND dialog, int mode);

// Black on light grey for the dialog and its static and button controls;
// gives the brush a WM_CTLCOLORBTN, WM_CTLCOLORDLG or WM_CTLCOLORSTATIC
// answer returns.
INT_PTR ConverterColours(HDC dc);

// Reads both path fields into the statics. A field whose text does not fit
// its buffer is not cut short: false, and the paths stay as they were, and
// tooLong tells which field it was.
bool ReadPathFields(HWND dialog, int* tooLong);

// The outcome's message box: "Conversion complete." for a null failure,
// else the failure's text.
void ReportConversion(HWND dialog, const char* failure, const char* caption);

// What a program adds to the dialog procedure that both programs share; the
// shell itself centres the dialog, answers Browse, runs Convert's steps and
// gives the colours.
struct ConverterDialog {
  const char* caption;          // of the outcome's message box
  void (*opened)(HWND dialog);  // at WM_INITDIALOG, once the dialog is centred
  // Convert: the program's own fields, read after the paths; may be null.
  void (*readFields)(HWND dialog);
  // Convert's conversion, run with Convert disabled: null on success, else
  // the text to show. tooLong is 0 when both path fields were read, else the
  // id of the one whose text did not fit (see ReadPathFields).
  const char* (*convert)(HWND dialog, int tooLong);
  // Convert: after the outcome was shown, before Convert is enabled again;
  // may be null.
  void (*converted)(HWND dialog);
  void (*quit)(HWND dialog);  // Quit, also Esc
  // Any other message or command: non-zero when the program handled it; may
  // be null.
  INT_PTR (*other)(HWND dialog, UINT message, WPARAM wParam);
};

// The body of each program's dialog procedure: what the message gives, or
// 0 for a message neither the shell nor the program handles.
INT_PTR ConverterDialogProc(const ConverterDialog& program, HWND dialog, UINT message, WPARAM wParam);
