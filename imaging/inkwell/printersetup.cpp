// Which printer the module prints on and with which driver settings, and
// the stretch setting kept in the ini file. Every device of the module
// shares them.
#include <windows.h>

#include <commdlg.h>
#include <winspool.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "inkwell.h"

char printerName[260] = "";
char portName[80] = "";
char driverName[80] = "";
HGLOBAL devModeBlock = nullptr;
int stretchToFit = 0;

#if defined(_WIN32) && !defined(_WIN64)
static_assert(sizeof(PRINTDLGA) == 66, "the print chooser's record is 66 bytes on i386");
#endif

namespace {

const char kIniName[] = "inkwell.ini";
const char kSection[] = "defaults";
const char kStretchKey[] = "stretchtofit";
// The host directory that holds the ini file.
const int kIniDirectory = 9;

// Copies text into a buffer of size characters; FALSE, leaving the buffer
// alone, when it does not fit: a printer name cut short would name another
// printer or none.
BOOL CopyName(char* buffer, size_t size, const char* text) {
  size_t length = std::strlen(text);
  if (length >= size) return FALSE;
  std::memcpy(buffer, text, length + 1);
  return TRUE;
}

void ForgetPrinterNames() {
  printerName[0] = 0;
  portName[0] = 0;
  driverName[0] = 0;
}

BOOL NamesFit(const char* device, const char* port, const char* driver) {
  return std::strlen(device) < sizeof printerName && std::strlen(port) < sizeof portName &&
         std::strlen(driver) < sizeof driverName;
}

void FreeChooserBlocks(PRINTDLGA& chooser) {
  if (chooser.hDevNames) GlobalFree(chooser.hDevNames);
  if (chooser.hDevMode) GlobalFree(chooser.hDevMode);
}

// Lets the driver complete the settings block in place.
void CompleteDevMode(const char* device, DEVMODEA* settings) {
  HANDLE printer = nullptr;
  if (!OpenPrinterA(const_cast<LPSTR>(device), &printer, nullptr)) return;
  DocumentPropertiesA(nullptr, printer, const_cast<LPSTR>(device), settings, settings, DM_IN_BUFFER | DM_OUT_BUFFER);
  ClosePrinter(printer);
}

}  // namespace

BOOL IniFilePath(char* path) {
  const char* directory = TheManager->GetDir(kIniDirectory);
  size_t length = std::strlen(directory);
  bool separator = length > 0 && directory[length - 1] != '\\';
  path[0] = 0;
  // A path longer than the buffer is refused, not cut: a cut path would
  // name another file.
  if (length + (separator ? 1 : 0) + std::strlen(kIniName) >= MAX_PATH) return FALSE;
  std::snprintf(path, MAX_PATH, "%s%s%s", directory, separator ? "\\" : "", kIniName);
  return TRUE;
}

int ReadSettings() {
  char path[MAX_PATH];
  stretchToFit = IniFilePath(path) ? static_cast<int>(GetPrivateProfileIntA(kSection, kStretchKey, 0, path)) : 0;
  return 1;
}

void WriteSettings() {
  char path[MAX_PATH];
  if (IniFilePath(path)) WritePrivateProfileStringA(kSection, kStretchKey, stretchToFit ? "1" : "0", path);
}

BOOL InitPrinterData() {
  devModeBlock = nullptr;
  ForgetPrinterNames();
  PRINTDLGA chooser;
  std::memset(&chooser, 0, sizeof chooser);
  chooser.lStructSize = sizeof chooser;
  chooser.Flags = PD_RETURNDEFAULT;
  SetLastError(0);
  if (!PrintDlgA(&chooser)) return FALSE;
  auto* names = static_cast<DEVNAMES*>(GlobalLock(chooser.hDevNames));
  auto* settings = static_cast<DEVMODEA*>(GlobalLock(chooser.hDevMode));
  if (!names || !settings) {
    FreeChooserBlocks(chooser);
    return FALSE;
  }
  const char* base = reinterpret_cast<const char*>(names);
  const char* driver = base + names->wDriverOffset;
  const char* device = base + names->wDeviceOffset;
  const char* port = base + names->wOutputOffset;
  if (!NamesFit(device, port, driver)) {
    TheManager->SysLog(SYSLOG_ERROR, "InitPrinterData: printer names too long");
    FreeChooserBlocks(chooser);
    return FALSE;
  }
  CompleteDevMode(device, settings);
  devModeBlock = chooser.hDevMode;
  CopyName(driverName, sizeof driverName, driver);
  CopyName(printerName, sizeof printerName, device);
  CopyName(portName, sizeof portName, port);
  GlobalUnlock(chooser.hDevNames);
  GlobalUnlock(chooser.hDevMode);
  GlobalFree(chooser.hDevNames);
  TheManager->SysLog(SYSLOG_INFO, "InitPrinterData: OK");
  return TRUE;
}

void FreePrinterData() {
  if (devModeBlock) GlobalFree(devModeBlock);
  devModeBlock = nullptr;
  ForgetPrinterNames();
}

HDC CreatePrinterDC() {
  auto* settings = static_cast<DEVMODEA*>(devModeBlock ? GlobalLock(devModeBlock) : nullptr);
  if (!settings) {
    TheManager->SysLog(SYSLOG_ERROR, "CreatePrinterDC: no devmode block");
    return nullptr;
  }
  HDC dc = CreateDCA(driverName, printerName, portName, settings);
  GlobalUnlock(devModeBlock);
  return dc;
}

// On any failure the block in use stays as it was, so the module always
// holds a valid block (or none).
BOOL GetDevMode(HWND dialog) {
  HANDLE printer = nullptr;
  LONG size = 0;
  if (OpenPrinterA(printerName, &printer, nullptr))
    size = DocumentPropertiesA(dialog, printer, printerName, nullptr, nullptr, 0);
  if (size <= 0) {
    TheManager->SysLog(SYSLOG_ERROR, "GetDevMode: could not open printer");
    if (printer) ClosePrinter(printer);
    return FALSE;
  }
  HGLOBAL block = GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, static_cast<SIZE_T>(size));
  if (!block) {
    TheManager->SysLog(SYSLOG_ERROR, "GetDevMode: out of memory");
    ClosePrinter(printer);
    return FALSE;
  }
  auto* settings = static_cast<DEVMODEA*>(GlobalLock(block));
  if (!settings) {
    TheManager->SysLog(SYSLOG_ERROR, "GetDevMode: could not lock memory");
    ClosePrinter(printer);
    GlobalFree(block);
    return FALSE;
  }
  LONG filled = DocumentPropertiesA(dialog, printer, printerName, settings, nullptr, DM_OUT_BUFFER);
  GlobalUnlock(block);
  ClosePrinter(printer);
  if (filled < 0) {
    TheManager->SysLog(SYSLOG_ERROR, "GetDevMode: could not open printer");
    GlobalFree(block);
    return FALSE;
  }
  if (devModeBlock) GlobalFree(devModeBlock);
  devModeBlock = block;
  return TRUE;
}

// Every way out releases the printer and the block's lock.
BOOL SetupPrinter(HWND dialog) {
  auto* settings = static_cast<DEVMODEA*>(devModeBlock ? GlobalLock(devModeBlock) : nullptr);
  if (!settings) return FALSE;
  HANDLE printer = nullptr;
  BOOL confirmed = FALSE;
  if (OpenPrinterA(printerName, &printer, nullptr)) {
    confirmed = DocumentPropertiesA(dialog, printer, printerName, settings, settings,
                                    DM_IN_BUFFER | DM_IN_PROMPT | DM_OUT_BUFFER) == IDOK;
    ClosePrinter(printer);
  }
  GlobalUnlock(devModeBlock);
  if (confirmed) TheManager->SysLog(SYSLOG_INFO, "SetupPrinter: OK");
  return confirmed;
}

// A printer whose names would not fit the configuration, or whose line
// would not fit its 255 characters, is left out: choosing it could only
// give cut names.
int ListLocalPrinters(HWND dialog, int listId) {
  SendDlgItemMessageA(dialog, listId, LB_RESETCONTENT, 0, 0);
  int tabStops[2] = {100, 200};
  SendDlgItemMessageA(dialog, listId, LB_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(tabStops));
  DWORD needed = 0, count = 0;
  EnumPrintersA(PRINTER_ENUM_LOCAL, nullptr, 2, nullptr, 0, &needed, &count);
  HLOCAL block = LocalAlloc(LPTR, needed + 4);
  if (!block) {
    TheManager->SysLog(SYSLOG_ERROR, "EnumPrinters: out of memory");
    return 0;
  }
  if (!EnumPrintersA(PRINTER_ENUM_LOCAL, nullptr, 2, static_cast<LPBYTE>(block), needed, &needed, &count)) {
    TheManager->SysLog(SYSLOG_ERROR, "EnumPrinters: enum error");
    LocalFree(block);
    return 0;
  }
  auto* printers = static_cast<PRINTER_INFO_2A*>(block);
  for (DWORD i = 0; i < count; ++i) {
    const char* name = printers[i].pPrinterName ? printers[i].pPrinterName : "";
    const char* port = printers[i].pPortName ? printers[i].pPortName : "";
    const char* driver = printers[i].pDriverName ? printers[i].pDriverName : "";
    char line[256];
    int length = std::snprintf(line, sizeof line, "%s\t%s\t%s\t", name, port, driver);
    if (!NamesFit(name, port, driver) || length < 0 || length >= int(sizeof line)) continue;
    SendDlgItemMessageA(dialog, listId, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
  }
  // The current printer's line begins with its whole name and a tab: a
  // name alone would also find a longer name that begins with it.
  std::string current = std::string(printerName) + '\t';
  if (count > 0) SendDlgItemMessageA(dialog, listId, LB_SELECTSTRING, 0, reinterpret_cast<LPARAM>(current.c_str()));
  LocalFree(block);
  return static_cast<int>(count);
}

BOOL SplitPrinterLine(const char* line, char* name, char* port, char* driver) {
  char* fields[3] = {name, port, driver};
  const size_t sizes[3] = {sizeof printerName, sizeof portName, sizeof driverName};
  int found = 0;
  for (const char* at = line; *at && found < 3;) {
    size_t length = std::strcspn(at, "\t");
    if (length > 0) {
      if (length >= sizes[found]) return FALSE;
      std::memcpy(fields[found], at, length);
      fields[found][length] = 0;
      ++found;
    }
    at += length;
    at += std::strspn(at, "\t");
  }
  return found == 3;
}
