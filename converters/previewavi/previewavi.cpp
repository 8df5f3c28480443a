#include "converter_shell.h"
#include "preview_dialog.h"
#include "preview_file.h"
#include "resources/resource.h"

int frameRate;

const ChooserTexts conversionChoosers[2] = {
    {"Open LW Wireframe Preview", "All (*.*)\0*.*\0", "lwp"},
    {"Save AVI", "AVI (*.avi)\0*.avi\0All (*.*)\0*.*\0", "avi"},
};

namespace {

constexpr char kCaption[] = "LWWF to AVI";
constexpr int kDefaultRate = 30;
constexpr int kLowestRate = 1;
constexpr int kHighestRate = 30;

// Also run by Convert itself: Enter in the field starts the conversion
// without taking the focus away, and the stream needs a rate of at least 1.
void ClampFrameRate(HWND dialog) {
  frameRate = static_cast<int>(GetDlgItemInt(dialog, IDC_FRAMERATE, nullptr, TRUE));
  if (frameRate < kLowestRate) frameRate = kLowestRate;
  if (frameRate > kHighestRate) frameRate = kHighestRate;
  SetDlgItemInt(dialog, IDC_FRAMERATE, static_cast<UINT>(frameRate), TRUE);
}

// A path too long for its buffer is refused rather than cut short, which
// could name another file; the message is the one for a file that cannot
// be opened.
const char* TooLongPathMessage(int field) {
  return field == IDC_LOADPATH ? "Couldn't open preview file." : "A disk error occurred while opening the AVI file.";
}

const char* ConvertPaths(HWND dialog, int tooLong) {
  return tooLong ? TooLongPathMessage(tooLong) : ConvertPreviewToAvi(dialog, loadPath, savePath);
}

void SetRateField(HWND dialog) { SetDlgItemInt(dialog, IDC_FRAMERATE, kDefaultRate, TRUE); }

void ClearStatusLine(HWND dialog) { SetDlgItemTextA(dialog, IDC_STATUS, " "); }

void Close(HWND dialog) { SendMessageA(dialog, WM_CLOSE, 0, 0); }

// The close box, and the frame-rate field: the shell knows neither.
INT_PTR OwnMessage(HWND dialog, UINT message, WPARAM wParam) {
  if (message == WM_CLOSE) {
    EndDialog(dialog, 1);
    return TRUE;
  }
  if (message != WM_COMMAND || LOWORD(wParam) != IDC_FRAMERATE) return FALSE;
  if (HIWORD(wParam) == EN_KILLFOCUS) ClampFrameRate(dialog);
  return TRUE;
}

const ConverterDialog kPreviewDialog = {
    kCaption, SetRateField, ClampFrameRate, ConvertPaths, ClearStatusLine, Close, OwnMessage,
};

}  // namespace

INT_PTR CALLBACK ConvertPreviewDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  return ConverterDialogProc(kPreviewDialog, dialog, message, wParam);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR, int) {
  return RunConverterDialog(instance, previous, ConvertPreviewDlgProc);
}
