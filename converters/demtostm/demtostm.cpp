#include "converter_shell.h"
#include "dem_dialog.h"
#include "terrain.h"

namespace {

constexpr char kCaption[] = "DEM to STM";
constexpr char kDialogTitle[] = "Vistapro DEM to Simple Terrain Map";
constexpr char kFailure[] = "An error occurred during conversion.";

// A path too long for its buffer is refused rather than cut short, which
// could name another file.
const char* ConvertPaths(HWND, int tooLong) {
  return !tooLong && ConvertDemToStm(loadPath, savePath) ? nullptr : kFailure;
}

void SetDialogTitle(HWND dialog) { SetWindowTextA(dialog, kDialogTitle); }

// There is no close box: Quit ends the dialog itself.
void EndAtOnce(HWND dialog) { EndDialog(dialog, 1); }

const ConverterDialog kDemDialog = {kCaption, SetDialogTitle, nullptr, ConvertPaths, nullptr, EndAtOnce, nullptr};

}  // namespace

INT_PTR CALLBACK ConvertDemDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  return ConverterDialogProc(kDemDialog, dialog, message, wParam);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR, int) {
  return RunConverterDialog(instance, previous, ConvertDemDlgProc);
}
