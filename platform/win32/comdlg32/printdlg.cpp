// The print chooser. With PD_RETURNDEFAULT it shows nothing and hands back
// the default printer of the stand-in's list; otherwise the UI script
// answers it: "printer NAME" chooses the printer NAME, "printer cancel"
// cancels. The chosen printer comes back as a DEVNAMES and a DEVMODEA block
// in movable global memory, which the caller frees.
#include <commdlg.h>
#include <winspool.h>

#include <cstring>
#include <string>

#include "standin/comdlg32.h"
#include "standin/printing.h"
#include "standin/uiscript.h"

namespace standin::comdlg {

namespace {

// The action kind, as in "printer Office".
constexpr char kKind[] = "printer";

// A printer line needs a word after it; empty text accepts the line, leaving the name to be
// checked when the chooser runs.
std::string CheckAnswer(const ScriptAction& action) {
  return action.rest.empty() ? "expected printer NAME or printer cancel" : std::string();
}

// Registers the kind at static initialization.
struct Registration {
  Registration() { RegisterActionKind(kKind, CheckAnswer); }
} registration;

// First printer marked default, in list order; null when none is.
const printing::Printer* DefaultPrinter() {
  for (const printing::Printer& printer : printing::Printers())
    if (printer.isDefault) return &printer;
  return nullptr;
}

const printing::Printer* ChosenPrinter() {
  ScriptAction action;
  // No printer action, or printer cancel, makes PrintDlgA return FALSE with extended error 0.
  if (!TakeAction(kKind, "print chooser", &action) || action.rest == "cancel") return nullptr;
  const printing::Printer* printer = printing::FindPrinter(action.rest);
  // An unknown name is reported against its script line and fails the call like a cancel.
  if (!printer) ReportScriptError(&action, "the print chooser has no printer \"" + action.rest + "\"");
  return printer;
}

HGLOBAL NamesOf(const printing::Printer& printer) {
  const std::string* texts[] = {&printer.driver, &printer.name, &printer.port};
  // For OFFICEDRV, Office and LPT1: the size is 8 + 10 + 7 + 6 = 31 bytes, and the offsets are 8,
  // 18 and 25.
  size_t size = sizeof(DEVNAMES);
  for (const std::string* text : texts) size += text->size() + 1;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  auto* names = static_cast<DEVNAMES*>(GlobalLock(block));
  if (!names) return block;
  WORD* offsets[] = {&names->wDriverOffset, &names->wDeviceOffset, &names->wOutputOffset};
  size_t offset = sizeof(DEVNAMES);
  for (int i = 0; i < 3; ++i) {
    *offsets[i] = static_cast<WORD>(offset);
    std::memcpy(reinterpret_cast<char*>(names) + offset, texts[i]->c_str(), texts[i]->size() + 1);
    offset += texts[i]->size() + 1;
  }
  names->wDefault = printer.isDefault ? DN_DEFAULTPRN : 0;
  GlobalUnlock(block);
  return block;
}

// The driver's current settings.
HGLOBAL SettingsOf(const printing::Printer& printer) {
  // Zeroed, so a printer that cannot be opened yields an all-zero DEVMODEA.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVMODEA));
  HANDLE handle = nullptr;
  auto* settings = static_cast<DEVMODEA*>(GlobalLock(block));
  if (settings && OpenPrinterA(const_cast<LPSTR>(printer.name.c_str()), &handle, nullptr)) {
    DocumentPropertiesA(nullptr, handle, const_cast<LPSTR>(printer.name.c_str()), settings, nullptr, DM_OUT_BUFFER);
    ClosePrinter(handle);
  }
  GlobalUnlock(block);
  return block;
}

// Frees the caller's block from an earlier call so reusing one PRINTDLGA strands nothing.
void Replace(HGLOBAL& field, HGLOBAL block) {
  if (field) GlobalFree(field);
  field = block;
}

}  // namespace

}  // namespace standin::comdlg

extern "C" BOOL WINAPI PrintDlgA(LPPRINTDLGA chooser) {
  namespace comdlg = standin::comdlg;
  // Cleared first so a cancel reads back as 0.
  comdlg::SetExtendedError(0);
  if (!chooser || chooser->lStructSize != sizeof(PRINTDLGA)) {
    comdlg::SetExtendedError(CDERR_STRUCTSIZE);
    return FALSE;
  }
  const standin::printing::Printer* printer =
      chooser->Flags & PD_RETURNDEFAULT ? comdlg::DefaultPrinter() : comdlg::ChosenPrinter();
  if (!printer) {
    if (chooser->Flags & PD_RETURNDEFAULT) comdlg::SetExtendedError(PDERR_NODEFAULTPRN);
    return FALSE;
  }
  // Replaced only once a printer is found, so a failed call leaves the caller's handles alone.
  comdlg::Replace(chooser->hDevNames, comdlg::NamesOf(*printer));
  comdlg::Replace(chooser->hDevMode, comdlg::SettingsOf(*printer));
  if (chooser->Flags & PD_RETURNDC) {
    // The DC, owned by the caller, gets the settings just written to hDevMode.
    auto* settings = static_cast<DEVMODEA*>(GlobalLock(chooser->hDevMode));
    chooser->hDC = CreateDCA(printer->driver.c_str(), printer->name.c_str(), printer->port.c_str(), settings);
    GlobalUnlock(chooser->hDevMode);
  }
  return TRUE;
}
