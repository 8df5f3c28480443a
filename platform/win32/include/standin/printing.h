// Test and host view of the stand-in's printers (winspool, gdi32, comdlg32).
//
// The machine's printers are a list the program or test sets up; the first
// one marked default is the system's default printer. A printer DC draws
// into an image of the printer's printable area (white, 24 bits); every page
// that EndPage ends becomes a BMP file "page<N>.bmp" in the page folder (N
// counts the pages of the run from 1), which outside tools open, and joins
// the journal (kind "printed page", the path as text, the document as
// caption). A job that is cancelled or fails leaves no file for its
// unfinished page.
//
// The driver's own settings dialog (DocumentPropertiesA with DM_IN_PROMPT)
// is answered by the UI script:
//   driver ok [portrait|landscape]   confirm it, optionally turning the page
//   driver cancel                    cancel it
// and the print chooser (PrintDlgA without PD_RETURNDEFAULT) by
//   printer NAME                     choose the printer NAME of the list
//   printer cancel                   cancel it
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace standin::printing {

struct Printer {
  Printer() = default;
  Printer(std::string name, std::string port, std::string driver, int widthPixels = 2400, int heightPixels = 3300,
          int widthMM = 200, int heightMM = 275)
      : name(std::move(name)),
        port(std::move(port)),
        driver(std::move(driver)),
        widthPixels(widthPixels),
        heightPixels(heightPixels),
        widthMM(widthMM),
        heightMM(heightMM) {}

  std::string name, port, driver;
  // The printable area in portrait: pixels and millimetres.
  int widthPixels = 2400, heightPixels = 3300;
  int widthMM = 200, heightMM = 275;
  bool isDefault = false;
  // For tests of failing printers: the call ("OpenPrinter", "StartDoc",
  // "StartPage", "StretchDIBits", "SetDIBitsToDevice", "EndPage", "EndDoc")
  // that this printer fails. A printer that fails "OpenPrinter" is listed
  // and takes device contexts, but the spooler does not open it.
  std::string failingCall;
};

void SetPrinters(const std::vector<Printer>& printers);
const std::vector<Printer>& Printers();
// The printer of that name, or null.
const Printer* FindPrinter(const std::string& name);

// Where pages are written; the current folder until set.
void SetPageFolder(const std::string& folder);

struct PrintedPage {
  std::string printer, document, path;
  int width = 0, height = 0;
};
struct Job {
  std::string printer, document;
  int pages = 0;
  bool ended = false;    // EndDoc succeeded
  bool aborted = false;  // cancelled by the abort procedure or AbortDoc
};
const std::vector<PrintedPage>& PrintedPages();
const std::vector<Job>& Jobs();
void ClearPrintRecords();

// Called whenever the driver is about to ask the job's abort procedure
// whether to go on (once per EndPage): the place where a test plays the
// user who presses a Cancel button while the page spools.
void SetSpoolHook(std::function<void(HDC)> hook);

// What was drawn on a DC that has no pixels of its own (a window's) and the
// texts and rectangles drawn on printer pages, in order.
struct Drawing {
  HWND window = nullptr;  // null for a printer DC
  std::string kind;       // "fill", "line", "text", "image"
  RECT rect{};            // fill, image and text box; a line's two ends
  COLORREF color = 0;
  std::string text;
  // An image drawn on a DC without pixels of its own: the colour of each
  // pixel of rect, row by row from its top (0 where the source has none).
  std::vector<COLORREF> pixels;
};
const std::vector<Drawing>& Drawings();
void ClearDrawings();

}  // namespace standin::printing
