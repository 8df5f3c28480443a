// The spooler: the machine's list of printers, their handles, enumeration
// and the driver's settings block with its settings dialog.
#include <winspool.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "standin/printing.h"
#include "standin/uiscript.h"

namespace standin::printing {

namespace {

// The word that opens the script lines that answer driver dialogs; it is registered below and
// looked for by DriverDialog.
constexpr char kDriverKind[] = "driver";

// All of the spooler's state. handles maps each open handle to a printer name, so each use looks
// the printer up again by that name.
struct Spooler {
  std::vector<Printer> printers;
  // The orientation each printer's driver keeps as its own setting.
  std::map<std::string, short> orientations;
  std::map<HANDLE, std::string> handles;
  // Raised by 4 before each use, so the first handle is 0x7104 and no handle is given out twice in
  // a run.
  uintptr_t nextHandle = 0x7100;
};

// Built on first use, so it exists whenever static objects are initialised.
Spooler& TheSpooler() {
  static Spooler spooler;
  return spooler;
}

// Accepts "cancel", "ok", "ok portrait" and "ok landscape"; anything else gets back the message
// that lists those forms.
std::string CheckDriverAnswer(const ScriptAction& action) {
  const std::vector<std::string>& w = action.words;
  bool ok = !w.empty() &&
            ((w[0] == "cancel" && w.size() == 1) ||
             (w[0] == "ok" && (w.size() == 1 || (w.size() == 2 && (w[1] == "portrait" || w[1] == "landscape")))));
  return ok ? std::string() : "expected driver ok [portrait|landscape] or driver cancel";
}

// A static object whose constructor registers the driver kind during static initialisation.
struct Registration {
  Registration() { RegisterActionKind(kDriverKind, CheckDriverAnswer); }
} registration;

// Null for an unknown or closed handle, and for an open handle whose printer is gone from the list
// since SetPrinters.
const Printer* PrinterOf(HANDLE handle) {
  auto found = TheSpooler().handles.find(handle);
  return found == TheSpooler().handles.end() ? nullptr : FindPrinter(found->second);
}

// A printer with no entry in orientations reports portrait.
short Orientation(const Printer& printer) {
  auto found = TheSpooler().orientations.find(printer.name);
  return found == TheSpooler().orientations.end() ? short(DMORIENT_PORTRAIT) : found->second;
}

// A driver's settings: the printer's name (cut to the record's field, as
// drivers do), A4 paper, one copy, its resolution in dots per inch.
DEVMODEA SettingsOf(const Printer& printer) {
  DEVMODEA settings;
  // Zeroing the whole record first sets every unused field and byte to 0, so two copies compare
  // equal byte for byte.
  std::memset(&settings, 0, sizeof settings);
  // Copies at most CCHDEVICENAME - 1 bytes, so the last byte stays 0 and the name is always
  // terminated.
  std::strncpy(reinterpret_cast<char*>(settings.dmDeviceName), printer.name.c_str(), CCHDEVICENAME - 1);
  settings.dmSpecVersion = 0x0320;
  settings.dmSize = sizeof(DEVMODEA);
  settings.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_PRINTQUALITY;
  settings.dmOrientation = Orientation(printer);
  settings.dmPaperSize = DMPAPER_A4;
  settings.dmCopies = 1;
  // Pixels per tenth of a millimetre times 254 gives dots per inch: the test plotter's 6600 pixels
  // over 279 mm gives 6600 * 254 / 2790 = 600. A height of 0 mm gives 0 instead of dividing by
  // zero.
  settings.dmPrintQuality =
      static_cast<short>(printer.heightMM ? printer.heightPixels * 254 / (printer.heightMM * 10) : 0);
  return settings;
}

// What the driver takes from a settings block handed in: the orientation.
void TakeSettings(const DEVMODEA& in, DEVMODEA& settings) {
  // Takes an orientation only when its flag is set and the value is portrait or landscape; every
  // other field in the block is ignored.
  if ((in.dmFields & DM_ORIENTATION) &&
      (in.dmOrientation == DMORIENT_PORTRAIT || in.dmOrientation == DMORIENT_LANDSCAPE))
    settings.dmOrientation = in.dmOrientation;
}

// The driver's dialog: false when the user cancels it.
bool DriverDialog(const Printer& printer, DEVMODEA& settings) {
  ScriptAction action;
  // With no driver answer from the script, or a cancel, the settings are left as they are and the
  // caller treats the dialog as cancelled.
  if (!TakeAction(kDriverKind, "printer driver dialog \"" + printer.name + " Properties\"", &action) ||
      action.words[0] == "cancel")
    return false;
  // A plain "ok" keeps the orientation already in settings.
  if (action.words.size() == 2)
    settings.dmOrientation = action.words[1] == "landscape" ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
  return true;
}

size_t TextSize(const Printer& printer) {
  // Each of the three strings takes a terminating NUL, hence the 3.
  return printer.name.size() + printer.port.size() + printer.driver.size() + 3;
}

// Copies the text with its NUL at the cursor, moves the cursor past it and returns where the text
// starts.
char* PutText(char*& texts, const std::string& text) {
  char* start = texts;
  std::memcpy(texts, text.c_str(), text.size() + 1);
  texts += text.size() + 1;
  return start;
}

}  // namespace

void SetPrinters(const std::vector<Printer>& printers) {
  // A new list drops every kept orientation; open handles keep their names and find their printer
  // again only if one with that name is in the new list.
  TheSpooler().printers = printers;
  TheSpooler().orientations.clear();
}

const std::vector<Printer>& Printers() { return TheSpooler().printers; }

// The first printer with that exact name; the pointer points into the list and is good only until
// SetPrinters replaces it.
const Printer* FindPrinter(const std::string& name) {
  for (const Printer& printer : TheSpooler().printers)
    if (printer.name == name) return &printer;
  return nullptr;
}

}  // namespace standin::printing

using standin::printing::Printer;
using standin::printing::TheSpooler;

extern "C" BOOL WINAPI OpenPrinterA(LPSTR printerName, LPHANDLE printer, LPPRINTER_DEFAULTSA) {
  if (!printer) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *printer = nullptr;
  const Printer* found = printerName ? standin::printing::FindPrinter(printerName) : nullptr;
  if (!found) {
    SetLastError(ERROR_INVALID_PRINTER_NAME);
    return FALSE;
  }
  // failingCall lets a printer in the list refuse to open.
  if (found->failingCall == "OpenPrinter") {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  HANDLE handle = reinterpret_cast<HANDLE>(TheSpooler().nextHandle += 4);
  TheSpooler().handles[handle] = printerName;
  *printer = handle;
  return TRUE;
}

extern "C" BOOL WINAPI ClosePrinter(HANDLE printer) {
  // erase returns the number of entries removed, so an unknown or already closed handle fails.
  if (TheSpooler().handles.erase(printer)) return TRUE;
  SetLastError(ERROR_INVALID_HANDLE);
  return FALSE;
}

extern "C" BOOL WINAPI EnumPrintersA(DWORD flags, LPSTR, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed,
                                     LPDWORD returned) {
  // Only level 2 is served, and both counters must be given.
  if (level != 2 || !needed || !returned) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::vector<Printer>& printers =
      flags & (PRINTER_ENUM_LOCAL | PRINTER_ENUM_DEFAULT) ? TheSpooler().printers : std::vector<Printer>();
  // The buffer holds every PRINTER_INFO_2A first, then every DEVMODEA, then all the strings. The
  // test's two printers need 5 + 5 + 8 + 3 = 21 and 7 + 5 + 7 + 3 = 22 bytes of text.
  size_t records = printers.size() * (sizeof(PRINTER_INFO_2A) + sizeof(DEVMODEA));
  size_t total = records;
  for (const Printer& printer : printers) total += standin::printing::TextSize(printer);
  *needed = static_cast<DWORD>(total);
  *returned = 0;
  // With no printers total is 0, so a null buffer of size 0 succeeds.
  if (size < total || (!buffer && total)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  auto* info = reinterpret_cast<PRINTER_INFO_2A*>(buffer);
  auto* settings = reinterpret_cast<DEVMODEA*>(buffer + printers.size() * sizeof(PRINTER_INFO_2A));
  char* texts = reinterpret_cast<char*>(buffer + records);
  for (size_t i = 0; i < printers.size(); ++i) {
    std::memset(&info[i], 0, sizeof info[i]);
    info[i].pPrinterName = standin::printing::PutText(texts, printers[i].name);
    info[i].pPortName = standin::printing::PutText(texts, printers[i].port);
    info[i].pDriverName = standin::printing::PutText(texts, printers[i].driver);
    settings[i] = standin::printing::SettingsOf(printers[i]);
    // The record's settings pointer points into the caller's buffer, so it stays valid only as
    // long as that buffer does.
    info[i].pDevMode = &settings[i];
  }
  *returned = static_cast<DWORD>(printers.size());
  return TRUE;
}

// Mode 0 asks only for the size. Otherwise the printer's settings are the start, an input block is
// merged in, the dialog may change them, and the result is written out. A cancelled dialog returns
// before writing, so the output block is left untouched.
extern "C" LONG WINAPI DocumentPropertiesA(HWND, HANDLE printer, LPSTR, PDEVMODEA out, PDEVMODEA in, DWORD mode) {
  const Printer* found = standin::printing::PrinterOf(printer);
  if (!found) {
    SetLastError(ERROR_INVALID_HANDLE);
    return -1;
  }
  if (mode == 0) return sizeof(DEVMODEA);
  DEVMODEA settings = standin::printing::SettingsOf(*found);
  if ((mode & DM_IN_BUFFER) && in) standin::printing::TakeSettings(*in, settings);
  if ((mode & DM_IN_PROMPT) && !standin::printing::DriverDialog(*found, settings)) return IDCANCEL;
  if ((mode & DM_OUT_BUFFER) && out) *out = settings;
  return IDOK;
}
