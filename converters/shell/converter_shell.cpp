/*
 * Holds the load and save paths that the dialog's fields, the file choosers and Convert share, and
 * runs the dialog procedure that each converter program hands its messages to. ConverterDialogProc
 * centres the dialog at WM_INITDIALOG and colours the dialog and its statics and buttons. It
 * routes OK, Cancel and both Browse buttons through SharedCommand and passes everything else to
 * the program's other hook. Browse runs the chooser straight into the path buffer of its mode and
 * sets the field only when the user confirmed. Convert reads the path fields, then the program's
 * fields, and keeps OK disabled until the converted hook returns.
 */
#include "converter_shell.h"

#include <commdlg.h>

#include <cstring>

// Globals start zeroed, so both paths begin as empty strings; the chooser also starts from their
// text.
char loadPath[kPathChars];
char savePath[kPathChars];

namespace {

constexpr COLORREF kTextColour = RGB(0, 0, 0);
constexpr COLORREF kBackColour = RGB(0xC0, 0xC0, 0xC0);

// Any mode but kSaveChooser maps to the load field and buffer.
int FieldOf(int mode) { return mode == kSaveChooser ? IDC_SAVEPATH : IDC_LOADPATH; }

char* PathOf(int mode) { return mode == kSaveChooser ? savePath : loadPath; }

// GetWindowTextLength leaves out the terminator, so a text of kPathChars - 1 characters fits and
// one of kPathChars does not.
bool FieldFits(HWND dialog, int id) { return GetWindowTextLengthA(GetDlgItem(dialog, id)) < kPathChars; }

void Convert(const ConverterDialog& program, HWND dialog) {
  // Stays 0 when both fields fit; ReadPathFields' result is dropped, and convert gets the failing
  // id to decide what to report.
  int tooLong = 0;
  ReadPathFields(dialog, &tooLong);
  if (program.readFields) program.readFields(dialog);
  // OK stays disabled through the conversion, its report and the converted hook, so Convert cannot
  // start again meanwhile.
  EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
  ReportConversion(dialog, program.convert(dialog, tooLong), program.caption);
  if (program.converted) program.converted(dialog);
  EnableWindow(GetDlgItem(dialog, IDOK), TRUE);
}

// FALSE for the commands of the program's own controls.
INT_PTR SharedCommand(const ConverterDialog& program, HWND dialog, WORD id) {
  switch (id) {
    case IDOK:
      Convert(program, dialog);
      return TRUE;
    case IDCANCEL:
      program.quit(dialog);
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

int RunConverterDialog(HINSTANCE instance, HINSTANCE previous, DLGPROC proc) {
  // A non-null previous instance means no dialog runs, yet the entry still gives 0.
  if (previous) return 0;
  DialogBoxParamA(instance, "convertdlg", nullptr, proc, 0);
  return 0;
}

void CenterOnDesktop(HWND window) {
  RECT own;
  RECT desktop;
  GetWindowRect(window, &own);
  GetWindowRect(GetDesktopWindow(), &desktop);
  LONG width = own.right - own.left;
  LONG height = own.bottom - own.top;
  // Integer division truncates toward zero: a 300-wide dialog on a 1023-wide desktop gets x = 723
  // / 2 = 361, and a 1100-wide one gets -77 / 2 = -38.
  SetWindowPos(window, nullptr, (desktop.left + desktop.right - width) / 2, (desktop.top + desktop.bottom - height) / 2,
               0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW);
}

int ChooseConversionFile(int mode, char* path) {
  // mode indexes the two-entry table directly, so it must be kOpenChooser or kSaveChooser.
  const ChooserTexts& texts = conversionChoosers[mode];
  OPENFILENAMEA chooser;
  memset(&chooser, 0, sizeof chooser);
  chooser.lStructSize = sizeof chooser;
  chooser.hwndOwner = nullptr;
  chooser.lpstrFilter = texts.filter;
  chooser.nFilterIndex = 1;
  // The chooser starts from path's current text and writes the choice back into the same buffer.
  chooser.lpstrFile = path;
  chooser.nMaxFile = kPathChars;
  chooser.lpstrTitle = texts.title;
  chooser.lpstrDefExt = texts.defaultExtension;
  // Saving needs only an existing folder; opening needs an existing file.
  if (mode == kSaveChooser) {
    chooser.Flags = OFN_EXPLORER | OFN_PATHMUSTEXIST;
    return GetSaveFileNameA(&chooser);
  }
  chooser.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST;
  return GetOpenFileNameA(&chooser);
}

void BrowseForPath(HWND dialog, int mode) {
  if (ChooseConversionFile(mode, PathOf(mode))) SetDlgItemTextA(dialog, FieldOf(mode), PathOf(mode));
}

INT_PTR ConverterColours(HDC dc) {
  SetTextColor(dc, kTextColour);
  SetBkColor(dc, kBackColour);
  // A stock brush, so nothing has to delete it.
  return reinterpret_cast<INT_PTR>(GetStockObject(LTGRAY_BRUSH));
}

bool ReadPathFields(HWND dialog, int* tooLong) {
  // Both fields are checked before either is read, so a save field that is too long also leaves
  // loadPath unchanged.
  const int fields[] = {IDC_LOADPATH, IDC_SAVEPATH};
  for (int id : fields)
    if (!FieldFits(dialog, id)) {
      *tooLong = id;
      return false;
    }
  GetDlgItemTextA(dialog, IDC_LOADPATH, loadPath, kPathChars);
  GetDlgItemTextA(dialog, IDC_SAVEPATH, savePath, kPathChars);
  return true;
}

void ReportConversion(HWND dialog, const char* failure, const char* caption) {
  if (failure)
    MessageBoxA(dialog, failure, caption, MB_OK | MB_ICONEXCLAMATION);
  else
    MessageBoxA(dialog, "Conversion complete.", caption, MB_OK | MB_ICONINFORMATION);
}

INT_PTR ConverterDialogProc(const ConverterDialog& program, HWND dialog, UINT message, WPARAM wParam) {
  switch (message) {
    case WM_INITDIALOG:
      CenterOnDesktop(dialog);
      program.opened(dialog);
      return TRUE;
    case WM_COMMAND:
      // Commands the shell does not handle fall through to the program's other hook, as do
      // messages not named here.
      if (SharedCommand(program, dialog, LOWORD(wParam))) return TRUE;
      break;
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
      return ConverterColours(reinterpret_cast<HDC>(wParam));
    default:
      break;
  }
  return program.other ? program.other(dialog, message, wParam) : FALSE;
}
