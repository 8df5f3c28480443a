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

void Convert(HWND dialog) {
  int tooLong = 0;
  bool pathsRead = ReadPathFields(dialog, &tooLong);
  ClampFrameRate(dialog);
  EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
  const char* failure = pathsRead ? ConvertPreviewToAvi(dialog, loadPath, savePath) : TooLongPathMessage(tooLong);
  ReportConversion(dialog, failure, kCaption);
  SetDlgItemTextA(dialog, IDC_STATUS, " ");
  EnableWindow(GetDlgItem(dialog, IDOK), TRUE);
}

INT_PTR Command(HWND dialog, WORD id, WORD notification) {
  switch (id) {
    case IDOK:
      Convert(dialog);
      return TRUE;
    case IDCANCEL:
      SendMessageA(dialog, WM_CLOSE, 0, 0);
      return TRUE;
    case IDC_FRAMERATE:
      if (notification == EN_KILLFOCUS) ClampFrameRate(dialog);
      return TRUE;
    case IDC_LOADBROWSE:
      BrowseForPath(dialog, kOpenChooser);
      return TRUE;
    case IDC_SAVEBROWSE:
      BrowseForPath(dialog, kSaveChooser);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

INT_PTR CALLBACK ConvertPreviewDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      CenterOnDesktop(dialog);
      SetDlgItemInt(dialog, IDC_FRAMERATE, kDefaultRate, TRUE);
      return TRUE;
    case WM_CLOSE:
      EndDialog(dialog, 1);
      return TRUE;
    case WM_COMMAND:
      return Command(dialog, LOWORD(wParam), HIWORD(wParam));
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
      return ConverterColours(reinterpret_cast<HDC>(wParam));
    default:
      return FALSE;
  }
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR, int) {
  return RunConverterDialog(instance, previous, ConvertPreviewDlgProc);
}
