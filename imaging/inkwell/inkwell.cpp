/*
 * Implements the printer output device: a descriptor offers it to the host as a Bitmap I/O class,
 * the stored block is read and written field by field at fixed little-endian offsets, and each
 * Write prints one frame as one job. Write does nothing until OpenOutput has set openMode to 2. It
 * then takes a 24-bit dithered DIB and a printer DC from the shared configuration, opens a
 * modeless printing dialog, and runs StartDoc, StartPage, PrintPage and EndDoc. While the driver
 * spools, PrintAbortProc pumps messages, so a click in that dialog sets abortPrinting and the job
 * stops. PaintDib finds the pixel bits behind the DIB's header and colour table and draws them
 * either unscaled or stretched.
 */
#include "inkwell.h"

#include <cstring>
#include <string>

#include "interface.h"
#include "resources/resource.h"

namespace {

// Serves as the long description, the short description and the module's description.
const char kDescription[] = "Windows Printer Driver";
const char kWarningTitle[] = "INKWELL - Warning";

class PrinterOutputDescriptor : public NewInstanceDescriptor<PrinterOutput, BitmapIO> {
 public:
  int IsUserVisible() override { return 1; }
  const char* ClassTitle() override { return "INKWELL"; }
  SClass_ID SuperClassID() override { return BitmapIOClass; }
  Class_ID ClassID() override { return Class_ID(0x5E250287, 0x1D542C42); }
  const char* CategoryName() override { return "Bitmap I/O"; }
};

PrinterOutputDescriptor printerOutputDescriptor;

// InitPrinterData is wrapped in a lambda because it returns a BOOL, while FreePrinterData returns
// nothing.
const PrinterDataHooks printerDataHooks = {[] { InitPrinterData(); }, FreePrinterData};

// The job's state, shared with the abort procedure that pumps messages
// while the driver spools.
BOOL abortPrinting = FALSE;
// Read by PrintAbortProc to route dialog messages; it is nullptr whenever no job is running.
HWND printingDialog = nullptr;

// Writes the least significant byte first, whatever the host's byte order: 100 becomes 64 00 00
// 00.
void PutDword(BYTE* at, DWORD value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<BYTE>(value >> (8 * i));
}

DWORD GetDword(const BYTE* at) {
  return at[0] | static_cast<DWORD>(at[1]) << 8 | static_cast<DWORD>(at[2]) << 16 | static_cast<DWORD>(at[3]) << 24;
}

void PutFloat(BYTE* at, float value) {
  DWORD bits;
  std::memcpy(&bits, &value, 4);
  PutDword(at, bits);
}

float GetFloat(const BYTE* at) {
  DWORD bits = GetDword(at);
  float value;
  std::memcpy(&value, &bits, 4);
  return value;
}

// In silent mode no modal box is shown, so a silent run is not held up by a warning.
void Warn(const char* text) {
  if (!TheManager->silentMode) MessageBoxA(nullptr, text, kWarningTitle, MB_OK);
}

// Must be paired with ClosePrintingDialog, which unregisters the window from the host again.
HWND OpenPrintingDialog(const char* documentName) {
  HWND dialog =
      CreateDialogParamA(hInstance, MAKEINTRESOURCEA(IDD_PRINTING), TheManager->AppWnd(), PrintingDialogProc, 0);
  TheManager->hostInterface->RegisterDialogWindow(dialog);
  SetDlgItemTextA(dialog, IDC_DOCUMENT_NAME, documentName);
  SetDlgItemTextA(dialog, IDC_PRINTING_ON, printerName);
  ShowWindow(dialog, SW_SHOWNORMAL);
  UpdateWindow(dialog);
  return dialog;
}

// Resetting the handle keeps a later abort callback from routing messages to a destroyed window.
void ClosePrintingDialog() {
  TheManager->hostInterface->UnregisterDialogWindow(printingDialog);
  DestroyWindow(printingDialog);
  printingDialog = nullptr;
}

}  // namespace

const PluginModuleInfo thePluginModule = {&printerOutputDescriptor, kDescription, 100, EntryPrinterDevice, 0, false,
                                          &printerDataHooks};

PrinterOutput::PrinterOutput() { ReadSettings(); }

int PrinterOutput::ExtensionCount() { return 0; }
const char* PrinterOutput::Extension(int) { return ""; }
const char* PrinterOutput::LongDescription() { return kDescription; }
const char* PrinterOutput::ShortDescription() { return kDescription; }
const char* PrinterOutput::AuthorText() { return "The Inkwell authors"; }
const char* PrinterOutput::CopyrightText() { return "Copyright 1996 the Inkwell authors"; }
DWORD PrinterOutput::VersionNumber() { return 100; }
DWORD PrinterOutput::CapabilityFlags() { return 0xC0000002; }

void PrinterOutput::ShowAboutBox(HWND parent) {
  DialogBoxParamA(hInstance, MAKEINTRESOURCEA(IDD_ABOUT), parent, PrinterAboutDialogProc, 0);
}

// Passes this device as the LPARAM so that the setup procedure works on its config; the dialog's
// end code is returned (the tests see 1 for OK and 0 for Cancel).
int PrinterOutput::ShowControl(HWND parent, DWORD) {
  return static_cast<int>(
      DialogBoxParamA(hInstance, MAKEINTRESOURCEA(IDD_SETUP), parent, SetupDialogProc, reinterpret_cast<LPARAM>(this)));
}

// 4 bytes of version, 4 margins of 4 bytes, and two text fields of 128 bytes: 4 + 16 + 128 + 128 =
// 276.
DWORD PrinterOutput::EvaluateConfigure() { return PrinterConfigSize; }

// A null block or a version other than 100 is refused and leaves config unchanged. The offsets are
// version 0, margins 4 to 19, header 20 to 147 and footer 148 to 275. Margins are taken as stored,
// including NaN or negative values.
BOOL PrinterOutput::LoadConfigure(void* block) {
  const BYTE* in = static_cast<const BYTE*>(block);
  if (!in || GetDword(in) != PrinterConfigVersion) return FALSE;
  config.version = GetDword(in);
  config.topMargin = GetFloat(in + 4);
  config.bottomMargin = GetFloat(in + 8);
  config.leftMargin = GetFloat(in + 12);
  config.rightMargin = GetFloat(in + 16);
  // The texts are kept byte for byte, also when they fill their field
  // without a terminating zero; every read of them stops at the field's end.
  std::memcpy(config.header, in + 20, sizeof config.header);
  std::memcpy(config.footer, in + 148, sizeof config.footer);
  return TRUE;
}

// Uses the same offsets as LoadConfigure, so a saved block loads back byte for byte.
BOOL PrinterOutput::SaveConfigure(void* block) {
  BYTE* out = static_cast<BYTE*>(block);
  if (!out) return FALSE;
  PutDword(out, config.version);
  PutFloat(out + 4, config.topMargin);
  PutFloat(out + 8, config.bottomMargin);
  PutFloat(out + 12, config.leftMargin);
  PutFloat(out + 16, config.rightMargin);
  std::memcpy(out + 20, config.header, sizeof config.header);
  std::memcpy(out + 148, config.footer, sizeof config.footer);
  return TRUE;
}

// The device only writes: reading reports 0 and yields no pixel store.
WORD PrinterOutput::ReadImageInfo(BitmapInfo*) { return 0; }
PixelStore* PrinterOutput::ReadImage(BitmapInfo*, Bitmap*, WORD*) { return nullptr; }

// A second open, or an open without a bitmap, returns 1 and changes nothing. Otherwise the shared
// settings are reread, and the frame's info and bitmap are kept for Write.
WORD PrinterOutput::OpenOutput(BitmapInfo* info, Bitmap* map) {
  if (openMode != 0) {
    TheManager->SysLog(SYSLOG_ERROR, "OpenOutput: already open");
    return 1;
  }
  if (!map) {
    TheManager->SysLog(SYSLOG_ERROR, "OpenOutput: no bitmap");
    return 1;
  }
  ReadSettings();
  outputInfo.CopyImageInfo(info);
  outputBitmap = map;
  openMode = 2;
  TheManager->SysLog(SYSLOG_INFO, "OpenOutput OK");
  return 0;
}

WORD PrinterOutput::CloseOutput(int) { return openMode == 2 ? 1 : 0; }

WORD PrinterOutput::Write(int) {
  if (openMode != 2) {
    TheManager->SysLog(SYSLOG_DEBUG, "Write: Output not opened");
    return 1;
  }
  // The DIB is made before the printer DC exists, so a missing image fails without touching the
  // printer.
  HGLOBAL dib = GetDitheredOutputDib(24);
  if (!dib) {
    TheManager->SysLog(SYSLOG_ERROR, "Write: could not get dithered bitmap for printing");
    Warn("No Image - abort printing");
    return 1;
  }
  // Rereading picks up a printer chosen since OpenOutput; the tests show a newly chosen printer
  // used by every device.
  ReadSettings();
  HDC dc = CreatePrinterDC();
  if (!dc) {
    Warn("No printer available");
    TheManager->SysLog(SYSLOG_ERROR, "Write: no printer configured or low resources");
    return 1;
  }
  // The application window's title, cut to 255 characters, names the job.
  char documentName[256] = "";
  GetWindowTextA(TheManager->AppWnd(), documentName, sizeof documentName);
  DOCINFOA document;
  std::memset(&document, 0, sizeof document);
  document.cbSize = sizeof document;
  document.lpszDocName = documentName;

  // Cleared before the abort procedure is installed; otherwise an abort from the previous job
  // would stop this one at its first callback.
  abortPrinting = FALSE;
  SetAbortProc(dc, PrintAbortProc);
  printingDialog = OpenPrintingDialog(documentName);
  TheManager->SysLog(SYSLOG_INFO, "starting printjob: %s", documentName);
  BOOL started = StartDocA(dc, &document) > 0;
  // Short-circuit order: a page is printed only after StartPage succeeds, and EndDoc runs only
  // after the page has printed.
  if (started && StartPage(dc) > 0 && PrintPage(dc, dib) && EndDoc(dc) > 0) {
    ClosePrintingDialog();
    DeleteDC(dc);
    TheManager->SysLog(SYSLOG_INFO, "Document %s printed", documentName);
    return 0;
  }
  TheManager->SysLog(SYSLOG_DEBUG, "Write: problems with startdoc, startpage");
  // A job that started and then failed is taken back from the spooler, so
  // that no half-made job is left behind on the printer.
  if (started) AbortDoc(dc);
  // The dialog and the DC are released on both the success path and the failure path.
  ClosePrintingDialog();
  DeleteDC(dc);
  return 1;
}

// Draws the frame, the header and the footer and ends the page. A page
// whose image could not be drawn is not ended: a blank page must not be
// reported as the printed frame.
BOOL PrinterOutput::PrintPage(HDC dc, HGLOBAL dib) {
  RECT source = {0, 0, outputInfo.Width(), outputInfo.Height()};
  RECT destination = source;
  RECT page = source;
  // The returned bottom margin in printer pixels places the footer below the page's lower margin.
  int bottom = LayoutPage(dc, &destination, &page, &source);
  // An empty or inverted rectangle, for example from margins wider than the page, fails before
  // anything is drawn.
  if (destination.right <= destination.left || destination.bottom <= destination.top) {
    TheManager->SysLog(SYSLOG_ERROR, "Write: the image has no area on the page");
    return FALSE;
  }
  if (PaintDib(dc, &destination, dib, &source, nullptr) <= 0) {
    TheManager->SysLog(SYSLOG_ERROR, "Write: the printer could not draw the image");
    return FALSE;
  }
  // With TA_BOTTOM, the header's lower edge sits 2 pixels above the image; the footer is
  // top-aligned 2 pixels below where the bottom margin begins. The caller's alignment is restored
  // afterwards.
  UINT oldAlign = SetTextAlign(dc, TA_BOTTOM);
  std::string header = FieldText(config.header), footer = FieldText(config.footer);
  TextOutA(dc, destination.left, destination.top - 2, header.c_str(), static_cast<int>(header.size()));
  SetTextAlign(dc, TA_TOP | TA_LEFT);
  TextOutA(dc, destination.left, page.bottom - bottom + 2, footer.c_str(), static_cast<int>(footer.size()));
  SetTextAlign(dc, oldAlign);
  return EndPage(dc) > 0;
}

// Accepts a BITMAPINFOHEADER or a BITMAPCOREHEADER, whose first DWORD is also the header size. The
// colour table holds biClrUsed entries if that is set, otherwise 2, 16 or 256 for 1, 4 or 8 bits,
// and none for deeper images. An 8-bit info header with biClrUsed 0 therefore has its bits at 40 +
// 256 × 4 = 1064 bytes. Returns 0 for a null or unlockable DIB, otherwise the GDI call's result.
int PaintDib(HDC dc, RECT* destination, HGLOBAL dib, RECT* source, HPALETTE palette) {
  if (!dib) return 0;
  auto* header = static_cast<BITMAPINFOHEADER*>(GlobalLock(dib));
  if (!header) return 0;
  bool infoHeader = header->biSize == sizeof(BITMAPINFOHEADER);
  int depth = infoHeader ? header->biBitCount : reinterpret_cast<BITMAPCOREHEADER*>(header)->bcBitCount;
  int colours = infoHeader && header->biClrUsed ? int(header->biClrUsed)
                : depth == 1                    ? 2
                : depth == 4                    ? 16
                : depth == 8                    ? 256
                                                : 0;
  int entrySize = infoHeader ? sizeof(RGBQUAD) : sizeof(RGBTRIPLE);
  int height = infoHeader ? header->biHeight : reinterpret_cast<BITMAPCOREHEADER*>(header)->bcHeight;
  const BYTE* bits = reinterpret_cast<const BYTE*>(header) + header->biSize + colours * entrySize;
  auto* info = reinterpret_cast<BITMAPINFO*>(header);

  HPALETTE oldPalette = nullptr;
  if (palette) {
    oldPalette = SelectPalette(dc, palette, TRUE);
    RealizePalette(dc);
  }
  // COLORONCOLOR drops the rows and columns that a shrink removes rather than blending them.
  SetStretchBltMode(dc, COLORONCOLOR);
  int width = destination->right - destination->left, tall = destination->bottom - destination->top;
  int sourceWidth = source->right - source->left, sourceTall = source->bottom - source->top;
  int result;
  // DIB rows run bottom-up, so the unscaled call gives its source row as height minus source
  // bottom: a 100-row image with a source bottom of 100 starts at row 0.
  if (width == sourceWidth && tall == sourceTall)
    result = SetDIBitsToDevice(dc, destination->left, destination->top, width, tall, source->left,
                               height - source->bottom, 0, height, bits, info, DIB_RGB_COLORS);
  else
    result = StretchDIBits(dc, destination->left, destination->top, width, tall, source->left, source->top, sourceWidth,
                           sourceTall, bits, info, DIB_RGB_COLORS, SRCCOPY);
  GlobalUnlock(dib);
  // The previous palette is put back only if one was selected.
  if (palette) SelectPalette(dc, oldPalette, FALSE);
  return result;
}

// GDI calls this while the job spools. Messages are pumped until the queue is empty or an abort is
// seen, and dialog messages go to the printing dialog. Returning FALSE cancels the job.
BOOL CALLBACK PrintAbortProc(HDC, int) {
  MSG message;
  while (!abortPrinting && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (!IsDialogMessageA(printingDialog, &message)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }
  return !abortPrinting;
}

// Any WM_COMMAND from the printing dialog, whichever button sent it, aborts the job; all other
// messages are left to the default handling.
INT_PTR CALLBACK PrintingDialogProc(HWND, UINT message, WPARAM, LPARAM) {
  if (message != WM_COMMAND) return FALSE;
  abortPrinting = TRUE;
  TheManager->SysLog(SYSLOG_INFO, "Printing aborted");
  return TRUE;
}
