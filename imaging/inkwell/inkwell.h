// The printer output device: every frame the host hands it is printed on
// the configured Windows printer, one job and one page per frame, inside
// the configured margins, with a header above the image and a footer below
// the bottom margin.
#pragma once

#include <windows.h>

#include <algorithm>
#include <string>

#include "bitmapio.h"
#include "pluginframe.h"

// The stored configuration block: 276 bytes, little-endian, in this order.
struct PrinterConfig {
  DWORD version = 100;
  float topMargin = 0.0f;  // centimetres
  float bottomMargin = 0.0f;
  float leftMargin = 0.0f;
  float rightMargin = 0.0f;
  char header[128] = {};
  char footer[128] = {};
};
const DWORD PrinterConfigVersion = 100;
const DWORD PrinterConfigSize = 276;

// A text field of the block: its characters up to the first zero, or all
// of them when the field has none.
template <size_t size>
std::string FieldText(const char (&field)[size]) {
  return std::string(field, std::find(field, field + size, '\0'));
}

// A margin of the block as it is used: held to the setup dialog's range of
// 0 to 100 cm, not a number as 0. A loaded block may hold any float.
float UsableMargin(float centimetres);

class PrinterOutput : public BitmapIO {
 public:
  PrinterOutput();

  int ExtensionCount() override;
  const char* Extension(int index) override;
  const char* LongDescription() override;
  const char* ShortDescription() override;
  const char* AuthorText() override;
  const char* CopyrightText() override;
  DWORD VersionNumber() override;
  DWORD CapabilityFlags() override;
  void ShowAboutBox(HWND parent) override;
  int ShowControl(HWND parent, DWORD flags) override;
  DWORD EvaluateConfigure() override;
  BOOL LoadConfigure(void* block) override;
  BOOL SaveConfigure(void* block) override;
  WORD ReadImageInfo(BitmapInfo* info) override;
  PixelStore* ReadImage(BitmapInfo* info, Bitmap* map, WORD* status) override;
  WORD OpenOutput(BitmapInfo* info, Bitmap* map) override;
  WORD Write(int frame) override;
  WORD CloseOutput(int flag) override;

  // The image's place on the page: page becomes the printable area,
  // destination the image's rectangle on it; returns the bottom margin in
  // printer pixels.
  int LayoutPage(HDC dc, RECT* destination, RECT* page, RECT* source);

  BOOL HandleSetupMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  BOOL HandleChooseMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

  PrinterConfig config;
  int pageWidthPixels = 0;
  int pageHeightPixels = 0;
  int pageWidthMM = 0;
  int pageHeightMM = 0;

 private:
  BOOL PrintPage(HDC dc, HGLOBAL dib);
  void RefreshPrinterInfo();
  void ShowPrinterInfo(HWND dialog);
  void DrawPagePreview(HWND dialog, float left, float top, float right, float bottom);
  void DrawPreviewFromSpinners(HWND dialog);
  void InitSetupDialog(HWND dialog);
  void ReadSetupDialog(HWND dialog);
  void AfterPrinterChange(HWND dialog);
  void ChooseSelectedPrinter(HWND dialog);
  void SwitchPrinter(HWND dialog, const char* name, const char* port, const char* driver);
};

// ---- The printer configuration, shared by every device of the module ----
extern char printerName[260];
extern char portName[80];
extern char driverName[80];
extern HGLOBAL devModeBlock;
extern int stretchToFit;

// The ini file's path in a buffer of MAX_PATH characters; FALSE (path
// empty) when the host directory and the name do not fit.
BOOL IniFilePath(char* path);
int ReadSettings();
void WriteSettings();

BOOL InitPrinterData();
void FreePrinterData();
HDC CreatePrinterDC();
BOOL GetDevMode(HWND dialog);
BOOL SetupPrinter(HWND dialog);
int ListLocalPrinters(HWND dialog, int listId);
// Splits a list line into its three names; FALSE when one is missing or
// does not fit its buffer.
BOOL SplitPrinterLine(const char* line, char* name, char* port, char* driver);

int PaintDib(HDC dc, RECT* destination, HGLOBAL dib, RECT* source, HPALETTE palette);

INT_PTR CALLBACK SetupDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK ChoosePrinterDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK PrinterAboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK PrintingDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK PrintAbortProc(HDC dc, int error);
