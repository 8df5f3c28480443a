// The page layout and the three dialogs the host opens through the device:
// the setup dialog with its page preview, the choice of another local
// printer, and the about box.
#include <cstdio>
#include <cstring>
#include <string>

#include "custcont.h"
#include "dialogcontrols.h"
#include "inkwell.h"
#include "resources/resource.h"

namespace {

// The device of the open setup dialog. ForwardToDevice sets it from WM_INITDIALOG and clears it on
// WM_DESTROY, and one pointer serves every setup dialog of the module.
PrinterOutput* setupDevice = nullptr;
PrinterOutput* chooseDevice = nullptr;

// The margin spinners of the open setup dialog. DrawPreviewFromSpinners draws nothing while any of
// them is null.
ISpinnerControl* topSpinner = nullptr;
ISpinnerControl* bottomSpinner = nullptr;
ISpinnerControl* leftSpinner = nullptr;
ISpinnerControl* rightSpinner = nullptr;

// Margins are centimetres, kept within 0 to 100 by UsableMargin and by the spinners' range.
const float kMaximumMargin = 100.0f;
const float kSpinnerScale = 0.1f;
// COLORREF holds 0x00BBGGRR, so the paper is white and the page is a mid green (green byte 0x80).
const COLORREF kPreviewPaper = 0xFFFFFF;
const COLORREF kPreviewPage = 0x008000;

// Releases the margin spinners that are still held; each exactly once.
void ReleaseMarginSpinners() {
  for (ISpinnerControl** spinner : {&topSpinner, &bottomSpinner, &leftSpinner, &rightSpinner}) ReleaseSpinner(*spinner);
}

// A margin in device pixels: centimetres to millimetres, then by the
// device's pixels per millimetre, truncated toward zero.
int MarginPixels(float centimetres, int pixels, int millimetres) {
  // With Laser's 2400 pixels over 200 mm, 1.5 cm gives 1.5 * 10 * 2400 / 200 = 180 pixels.
  return static_cast<int>(centimetres * 10 * pixels / millimetres);
}

// The dialog procedure of a device's dialog: the device comes with
// WM_INITDIALOG and hears every message until its dialog is destroyed.
template <PrinterOutput*& device, BOOL (PrinterOutput::*handle)(HWND, UINT, WPARAM, LPARAM)>
INT_PTR ForwardToDevice(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // lParam of WM_INITDIALOG is the device passed to DialogBoxParamA. Messages that come before it
  // find no device and return FALSE, so they get the default handling.
  if (message == WM_INITDIALOG) device = reinterpret_cast<PrinterOutput*>(lParam);
  if (!device) return FALSE;
  BOOL result = (device->*handle)(dialog, message, wParam, lParam);
  // Cleared only after the handler runs, so WM_DESTROY still reaches the device and it can release
  // its spinners.
  if (message == WM_DESTROY) device = nullptr;
  return result;
}

}  // namespace

float UsableMargin(float centimetres) {
  if (!(centimetres > 0.0f)) return 0.0f;
  return centimetres < kMaximumMargin ? centimetres : kMaximumMargin;
}

INT_PTR CALLBACK SetupDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return ForwardToDevice<setupDevice, &PrinterOutput::HandleSetupMessage>(dialog, message, wParam, lParam);
}

INT_PTR CALLBACK ChoosePrinterDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return ForwardToDevice<chooseDevice, &PrinterOutput::HandleChooseMessage>(dialog, message, wParam, lParam);
}

INT_PTR CALLBACK PrinterAboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      char version[32];
      // %g prints 1.0 as "1", so the control reads "Version: 1".
      std::snprintf(version, sizeof version, "Version: %g", 1.0);
      SetDlgItemTextA(dialog, IDC_VERSION, version);
      CenterWithArrow(dialog);
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) EndDialog(dialog, 1);
      return TRUE;
  }
  return FALSE;
}

// page is always the whole printable area. The result is the bottom margin in pixels, or 0 when
// the driver reports no millimetre size. On every early return destination is left untouched. With
// Laser (2400 x 3300 px, 200 x 275 mm), 1 cm margins and a 1080 x 1530 source, each margin is 120
// px; stretching gives s = min(2160/1080, 3060/1530) = 2 and destination {120, 120, 2280, 3180}.
int PrinterOutput::LayoutPage(HDC dc, RECT* destination, RECT* page, RECT* source) {
  int w = GetDeviceCaps(dc, HORZRES), h = GetDeviceCaps(dc, VERTRES);
  int wmm = GetDeviceCaps(dc, HORZSIZE), hmm = GetDeviceCaps(dc, VERTSIZE);
  *page = RECT{0, 0, w, h};
  // Pixels per millimetre cannot be derived without a millimetre size.
  if (wmm == 0 || hmm == 0) return 0;
  int left = MarginPixels(UsableMargin(config.leftMargin), w, wmm);
  int right = MarginPixels(UsableMargin(config.rightMargin), w, wmm);
  int top = MarginPixels(UsableMargin(config.topMargin), h, hmm);
  int bottom = MarginPixels(UsableMargin(config.bottomMargin), h, hmm);
  // The margins do not leave room on the page, or the source is empty, so there is nothing to
  // place.
  if (left + right > w || top + bottom > h || source->right == 0 || source->bottom == 0) return bottom;
  *destination = RECT{left, top, w - right, h - bottom};
  int imageWidth = source->right, imageHeight = source->bottom;
  if (stretchToFit) {
    float sx = static_cast<float>(w - right - left) / imageWidth;
    float sy = static_cast<float>(h - bottom - top) / imageHeight;
    // The smaller of the two ratios keeps the image's aspect and fits it in both directions.
    float s = sy < sx ? sy : sx;
    // The single-precision scale times the size, taken exactly, then cut.
    destination->right = left + static_cast<int>(static_cast<double>(s) * imageWidth);
    destination->bottom = top + static_cast<int>(static_cast<double>(s) * imageHeight);
  } else {
    // Unstretched, the image keeps its own pixel size from the top-left margin corner. Nothing
    // here limits it to the right or bottom margin.
    destination->right = left + imageWidth;
    destination->bottom = top + imageHeight;
  }
  return bottom;
}

void PrinterOutput::RefreshPrinterInfo() {
  HDC dc = CreatePrinterDC();
  if (!dc) {
    // Without a DC all four are 1, so the divisions that use them stay defined.
    pageWidthPixels = pageHeightPixels = pageWidthMM = pageHeightMM = 1;
    return;
  }
  pageWidthPixels = GetDeviceCaps(dc, HORZRES);
  pageHeightPixels = GetDeviceCaps(dc, VERTRES);
  pageWidthMM = GetDeviceCaps(dc, HORZSIZE);
  pageHeightMM = GetDeviceCaps(dc, VERTSIZE);
  DeleteDC(dc);
}

void PrinterOutput::ShowPrinterInfo(HWND dialog) {
  char resolution[64];
  std::snprintf(resolution, sizeof resolution, "%d x %d", pageWidthPixels, pageHeightPixels);
  SetDlgItemTextA(dialog, IDC_RESOLUTION, resolution);
  SetDlgItemTextA(dialog, IDC_PRINTER_NAME, printerName);
  CheckDlgButton(dialog, IDC_STRETCH, stretchToFit);
}

// The page's proportions are fitted into the preview control and centred there. With a 200 x 150
// control and a 200 x 275 mm page, the page is portrait: pw = 150 * 200 / 275 = 109, placed from x
// = 45 to 154. The margins are then scaled by the preview's own pixels per millimetre.
void PrinterOutput::DrawPagePreview(HWND dialog, float left, float top, float right, float bottom) {
  if (pageWidthMM == 0 || pageHeightMM == 0) return;
  HWND control = GetDlgItem(dialog, IDC_PREVIEW);
  RECT client;
  GetClientRect(control, &client);
  int cw = client.right, ch = client.bottom;
  RECT page;
  // A landscape page fills the control's width; otherwise the page fills its height.
  if (pageHeightMM < pageWidthMM) {
    int ph = cw * pageHeightMM / pageWidthMM;
    page = RECT{0, (ch - ph) / 2, cw, (ch - ph) / 2 + ph};
  } else {
    int pw = ch * pageWidthMM / pageHeightMM;
    page = RECT{(cw - pw) / 2, 0, (cw - pw) / 2 + pw, ch};
  }
  HDC dc = GetDC(control);
  HBRUSH paper = CreateSolidBrush(kPreviewPaper);
  HBRUSH sheet = CreateSolidBrush(kPreviewPage);
  FillRect(dc, &client, paper);
  FillRect(dc, &page, sheet);
  int pw = page.right - page.left, ph = page.bottom - page.top;
  int dl = MarginPixels(left, pw, pageWidthMM), dr = MarginPixels(right, pw, pageWidthMM);
  int dt = MarginPixels(top, ph, pageHeightMM), db = MarginPixels(bottom, ph, pageHeightMM);
  MoveToEx(dc, page.left + dl, page.top + dt, nullptr);
  // The -1 keeps the right and bottom lines inside the filled page, whose RECT excludes its right
  // and bottom edges.
  LineTo(dc, page.right - dr - 1, page.top + dt);
  LineTo(dc, page.right - dr - 1, page.bottom - db - 1);
  LineTo(dc, page.left + dl, page.bottom - db - 1);
  LineTo(dc, page.left + dl, page.top + dt);
  DeleteObject(paper);
  DeleteObject(sheet);
  ReleaseDC(control, dc);
}

// The preview with the margins the spinners show; nothing once the
// spinners are released.
void PrinterOutput::DrawPreviewFromSpinners(HWND dialog) {
  if (!topSpinner || !bottomSpinner || !leftSpinner || !rightSpinner) return;
  DrawPagePreview(dialog, leftSpinner->FloatValue(), topSpinner->FloatValue(), rightSpinner->FloatValue(),
                  bottomSpinner->FloatValue());
}

// The order matters. The printer info and the ini stretch setting must be read before
// ShowPrinterInfo shows the resolution and checks the stretch box.
void PrinterOutput::InitSetupDialog(HWND dialog) {
  RefreshPrinterInfo();
  ReadSettings();
  CenterWithArrow(dialog);
  topSpinner = SetupFloatSpinner(dialog, IDC_TOP_SPIN, IDC_TOP_EDIT, 0.0f, kMaximumMargin,
                                 UsableMargin(config.topMargin), kSpinnerScale);
  bottomSpinner = SetupFloatSpinner(dialog, IDC_BOTTOM_SPIN, IDC_BOTTOM_EDIT, 0.0f, kMaximumMargin,
                                    UsableMargin(config.bottomMargin), kSpinnerScale);
  leftSpinner = SetupFloatSpinner(dialog, IDC_LEFT_SPIN, IDC_LEFT_EDIT, 0.0f, kMaximumMargin,
                                  UsableMargin(config.leftMargin), kSpinnerScale);
  rightSpinner = SetupFloatSpinner(dialog, IDC_RIGHT_SPIN, IDC_RIGHT_EDIT, 0.0f, kMaximumMargin,
                                   UsableMargin(config.rightMargin), kSpinnerScale);
  SetDlgItemTextA(dialog, IDC_HEADER, FieldText(config.header).c_str());
  SetDlgItemTextA(dialog, IDC_FOOTER, FieldText(config.footer).c_str());
  ShowPrinterInfo(dialog);
}

// Only stretchToFit goes to the ini file. Header, footer and margins go into config, and
// GetDlgItemTextA bounds the texts by their buffers.
void PrinterOutput::ReadSetupDialog(HWND dialog) {
  stretchToFit = IsDlgButtonChecked(dialog, IDC_STRETCH);
  WriteSettings();
  GetDlgItemTextA(dialog, IDC_HEADER, config.header, sizeof config.header);
  GetDlgItemTextA(dialog, IDC_FOOTER, config.footer, sizeof config.footer);
  config.topMargin = topSpinner->FloatValue();
  config.bottomMargin = bottomSpinner->FloatValue();
  config.leftMargin = leftSpinner->FloatValue();
  config.rightMargin = rightSpinner->FloatValue();
}

void PrinterOutput::AfterPrinterChange(HWND dialog) {
  RefreshPrinterInfo();
  ShowPrinterInfo(dialog);
  DrawPreviewFromSpinners(dialog);
}

BOOL PrinterOutput::HandleSetupMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      InitSetupDialog(dialog);
      return FALSE;
    case WM_PAINT:
    case SpinnerChangedMsg:
      DrawPreviewFromSpinners(dialog);
      return FALSE;
    case WM_DESTROY:
      // A dialog that goes without OK or Cancel still gives its spinners
      // back.
      ReleaseMarginSpinners();
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          ReadSetupDialog(dialog);
          ReleaseMarginSpinners();
          EndDialog(dialog, 1);
          break;
        case IDCANCEL:
          ReleaseMarginSpinners();
          EndDialog(dialog, 0);
          break;
        // The resolution and the preview are refreshed only when the driver's own dialog was
        // confirmed with OK.
        case IDC_SETUP_PRINTER:
          if (SetupPrinter(dialog)) AfterPrinterChange(dialog);
          break;
        case IDC_OTHER_PRINTER:
          // The chooser gets this device through lParam. It returns nonzero only when
          // ChooseSelectedPrinter ended it with 1.
          if (DialogBoxParamA(hInstance, MAKEINTRESOURCEA(IDD_CHOOSE_PRINTER), dialog, ChoosePrinterDialogProc,
                              reinterpret_cast<LPARAM>(this)) != 0)
            AfterPrinterChange(dialog);
          break;
      }
      return TRUE;
  }
  return FALSE;
}

// Takes the selected line's printer; with no usable line the dialog stays.
void PrinterOutput::ChooseSelectedPrinter(HWND dialog) {
  LRESULT selected = SendDlgItemMessageA(dialog, IDC_PRINTER_LIST, LB_GETCURSEL, 0, 0);
  if (selected == LB_ERR) return;
  char line[256];
  LRESULT length = SendDlgItemMessageA(dialog, IDC_PRINTER_LIST, LB_GETTEXTLEN, selected, 0);
  // LB_GETTEXT writes the text and its terminator, so a line of 256 characters or more would
  // overrun line.
  if (length < 0 || length >= LRESULT(sizeof line)) return;
  SendDlgItemMessageA(dialog, IDC_PRINTER_LIST, LB_GETTEXT, selected, reinterpret_cast<LPARAM>(line));
  // Each buffer has the size of its global name, so SwitchPrinter's strcpy fits. SplitPrinterLine
  // refuses any field that does not.
  char name[sizeof printerName], port[sizeof portName], driver[sizeof driverName];
  if (!SplitPrinterLine(line, name, port, driver)) return;
  SwitchPrinter(dialog, name, port, driver);
  // The dialog ends with 1 even when SwitchPrinter kept the old printer; AfterPrinterChange then
  // only shows that printer again.
  EndDialog(dialog, 1);
}

// The new names go together with the new printer's own settings block or
// not at all: the previous printer's block on another printer would print
// with settings its driver never gave.
void PrinterOutput::SwitchPrinter(HWND dialog, const char* name, const char* port, const char* driver) {
  // The old names are saved first because GetDevMode reads the new printerName from the globals.
  std::string previous[3] = {printerName, portName, driverName};
  std::strcpy(printerName, name);
  std::strcpy(portName, port);
  std::strcpy(driverName, driver);
  if (GetDevMode(dialog)) return;
  std::strcpy(printerName, previous[0].c_str());
  std::strcpy(portName, previous[1].c_str());
  std::strcpy(driverName, previous[2].c_str());
  TheManager->SysLog(SYSLOG_ERROR, "Other Printer: no settings from %s, the printer stays as it was", name);
}

BOOL PrinterOutput::HandleChooseMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      // ListLocalPrinters also selects the current printer's line when there is one.
      ListLocalPrinters(dialog, IDC_PRINTER_LIST);
      return FALSE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) ChooseSelectedPrinter(dialog);
      if (LOWORD(wParam) == IDCANCEL) EndDialog(dialog, 0);
      return TRUE;
  }
  return FALSE;
}
