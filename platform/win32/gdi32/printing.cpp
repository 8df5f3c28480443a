// Printer DCs and what the system draws with: device capabilities, print
// jobs whose pages become BMP files, device-independent bitmaps, text in the
// stand-in's one font, lines and rectangle fills. A printer DC draws into an image of its page; a
// window DC has no pixels here, so what is drawn on it is only recorded.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dc_table.h"
#include "font.h"
#include "hostfiles.h"
#include "standin/display.h"
#include "standin/journal.h"
#include "standin/display.h"
#include "standin/printing.h"

namespace standin::printing {

namespace {

struct Page {
  int width = 0, height = 0;
  std::vector<BYTE> rgb;  // line 0 first, three bytes a pixel (red, green, blue)
};

struct DrawState : gdi::DcExtension {
  // Printer DCs only.
  bool printer = false;
  std::string printerName;
  int widthPixels = 0, heightPixels = 0, widthMM = 0, heightMM = 0;
  ABORTPROC abortProc = nullptr;
  int job = -1;  // index in the jobs, while one runs
  bool pageOpen = false;
  Page page;
  // Every DC.
  UINT textAlign = TA_TOP | TA_LEFT;
  int stretchMode = BLACKONWHITE;
  HPALETTE palette = nullptr;
  POINT position{0, 0};
};

struct Records {
  std::vector<PrintedPage> pages;
  std::vector<Job> jobs;
  std::vector<Drawing> drawings;
  std::string folder;
  std::function<void(HDC)> spoolHook;
  int pageNumber = 0;
};

Records& TheRecords() {
  static Records records;
  return records;
}

// The DC's drawing state, made on first use; null when dc is no DC.
DrawState* StateOf(HDC dc) {
  if (!gdi::DcWindow(dc, nullptr)) return nullptr;
  auto* state = dynamic_cast<DrawState*>(gdi::Extension(dc));
  if (!state) {
    gdi::SetExtension(dc, std::make_unique<DrawState>());
    state = static_cast<DrawState*>(gdi::Extension(dc));
  }
  return state;
}

DrawState* PrinterStateOf(HDC dc) {
  DrawState* state = StateOf(dc);
  return state && state->printer ? state : nullptr;
}

Drawing& Record(HDC dc, const char* kind, RECT rect, COLORREF color, const std::string& text = std::string()) {
  Drawing drawing;
  gdi::DcWindow(dc, &drawing.window);
  drawing.kind = kind;
  drawing.rect = rect;
  drawing.color = color;
  drawing.text = text;
  TheRecords().drawings.push_back(drawing);
  return TheRecords().drawings.back();
}

void PutPixel(Page& page, int x, int y, COLORREF color) {
  if (x < 0 || y < 0 || x >= page.width || y >= page.height) return;
  BYTE* pixel = &page.rgb[(size_t(y) * page.width + x) * 3];
  pixel[0] = GetRValue(color);
  pixel[1] = GetGValue(color);
  pixel[2] = GetBValue(color);
}

void FillPage(Page& page, RECT rect, COLORREF color) {
  for (int y = rect.top; y < rect.bottom; ++y)
    for (int x = rect.left; x < rect.right; ++x) PutPixel(page, x, y, color);
}

Page* PageOf(DrawState* state) { return state->pageOpen ? &state->page : nullptr; }

// ---- Page files ----

void PutLittle(std::string& out, DWORD value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A 24-bit bottom-up BMP of the page; a page that cannot be written whole
// leaves no file.
bool WriteBmp(const std::string& path, const Page& page) {
  DWORD stride = (DWORD(page.width) * 3 + 3) & ~3u;
  DWORD imageSize = stride * DWORD(page.height);
  std::string header = "BM";
  PutLittle(header, 54 + imageSize, 4);
  PutLittle(header, 0, 4);
  PutLittle(header, 54, 4);
  PutLittle(header, 40, 4);
  PutLittle(header, DWORD(page.width), 4);
  PutLittle(header, DWORD(page.height), 4);
  PutLittle(header, 1, 2);
  PutLittle(header, 24, 2);
  PutLittle(header, BI_RGB, 4);
  PutLittle(header, imageSize, 4);
  PutLittle(header, 11811, 4);  // 300 dots per inch, in dots per metre
  PutLittle(header, 11811, 4);
  PutLittle(header, 0, 4);
  PutLittle(header, 0, 4);
  auto write = [&](std::FILE* file) {
    if (std::fwrite(header.data(), 1, header.size(), file) != header.size()) return false;
    std::vector<char> line(stride, 0);
    for (int y = page.height - 1; y >= 0; --y) {
      const BYTE* pixel = &page.rgb[size_t(y) * page.width * 3];
      for (int x = 0; x < page.width; ++x) {
        line[x * 3] = static_cast<char>(pixel[x * 3 + 2]);
        line[x * 3 + 1] = static_cast<char>(pixel[x * 3 + 1]);
        line[x * 3 + 2] = static_cast<char>(pixel[x * 3]);
      }
      if (std::fwrite(line.data(), 1, stride, file) != stride) return false;
    }
    return true;
  };
  std::string error;
  return hostfiles::WriteOutput(path, write, &error);
}

std::string PagePath(int number) {
  std::string folder = TheRecords().folder.empty() ? "." : TheRecords().folder;
  return folder + "/page" + std::to_string(number) + ".bmp";
}

bool Fails(const DrawState& state, const char* call) {
  const Printer* printer = FindPrinter(state.printerName);
  return !printer || printer->failingCall == call;
}

// Only a printer's driver fails a drawing call; other DCs draw.
bool DrawingFails(const DrawState& state, const char* call) { return state.printer && Fails(state, call); }

Job* RunningJob(DrawState* state) {
  return state && state->job >= 0 && !TheRecords().jobs[state->job].aborted ? &TheRecords().jobs[state->job] : nullptr;
}

// ---- Device-independent bitmaps ----

class DibReader {
 public:
  // False for a header this reader does not know (compressed or an odd
  // depth).
  bool Open(const BITMAPINFO* info, const void* bits) {
    if (!info || !bits) return false;
    const BYTE* header = reinterpret_cast<const BYTE*>(info);
    DWORD size = info->bmiHeader.biSize;
    DWORD used = 0;
    if (size == sizeof(BITMAPCOREHEADER)) {
      const auto* core = reinterpret_cast<const BITMAPCOREHEADER*>(info);
      width_ = core->bcWidth;
      height_ = core->bcHeight;
      depth_ = core->bcBitCount;
    } else if (size >= sizeof(BITMAPINFOHEADER) && info->bmiHeader.biCompression == BI_RGB) {
      width_ = info->bmiHeader.biWidth;
      topDown_ = info->bmiHeader.biHeight < 0;
      height_ = topDown_ ? -info->bmiHeader.biHeight : info->bmiHeader.biHeight;
      depth_ = info->bmiHeader.biBitCount;
      used = info->bmiHeader.biClrUsed;
    } else {
      return false;
    }
    if (depth_ != 1 && depth_ != 4 && depth_ != 8 && depth_ != 24 && depth_ != 32) return false;
    int colours = depth_ <= 8 ? (used ? int(used) : 1 << depth_) : 0;
    int entry = size == sizeof(BITMAPCOREHEADER) ? 3 : 4;
    for (int i = 0; i < colours; ++i) {
      const BYTE* c = header + size + i * entry;
      table_.push_back(RGB(c[2], c[1], c[0]));
    }
    bits_ = static_cast<const BYTE*>(bits);
    stride_ = ((width_ * depth_ + 31) / 32) * 4;
    return width_ > 0 && height_ > 0;
  }

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool TopDown() const { return topDown_; }

  // The pixel at column x of the row stored at index row of the bits.
  COLORREF Pixel(int x, int row) const {
    const BYTE* line = bits_ + size_t(row) * stride_;
    switch (depth_) {
      case 24:
      case 32: {
        const BYTE* p = line + x * (depth_ / 8);
        return RGB(p[2], p[1], p[0]);
      }
      default: {
        int bit = x * depth_;
        int index = (line[bit / 8] >> (8 - depth_ - bit % 8)) & ((1 << depth_) - 1);
        return index < int(table_.size()) ? table_[index] : 0;
      }
    }
  }

 private:
  int width_ = 0, height_ = 0, depth_ = 0, stride_ = 0;
  bool topDown_ = false;
  std::vector<COLORREF> table_;
  const BYTE* bits_ = nullptr;
};

// ---- Text ----

// The default font's cell is 12 points high on a printer (16 pixels on a
// window DC), cut to whole units of the stand-in's 6 x 8 font.
int FontUnit(const DrawState* state) {
  int height = state && state->printer && state->heightMM ? state->heightPixels * 254 / (state->heightMM * 10) / 6 : 16;
  return height / gdi::kCellRows > 0 ? height / gdi::kCellRows : 1;
}

SIZE TextSize(const DrawState* state, int length) {
  int unit = FontUnit(state);
  return SIZE{LONG(length * gdi::kCellColumns * unit), LONG(gdi::kCellRows * unit)};
}

void DrawGlyphs(Page& page, RECT box, const char* text, int length, int unit, COLORREF color) {
  for (int i = 0; i < length; ++i) {
    const BYTE* rows = gdi::GlyphRows(text[i]);
    int left = box.left + i * gdi::kCellColumns * unit;
    for (int row = 0; row < gdi::kGlyphRows; ++row)
      for (int column = 0; column < gdi::kGlyphColumns; ++column)
        if (rows[row] & (0x10 >> column)) {
          LONG x = left + column * unit, y = box.top + row * unit;
          FillPage(page, RECT{x, y, x + unit, y + unit}, color);
        }
  }
}

// An image of rect's size whose pixel (i, j), counted from rect's top left,
// is source(i, j) (false where the source has none): painted on an open
// page, and kept with the drawing where the DC has no pixels of its own.
void DrawImage(HDC dc, DrawState* state, RECT rect, const std::function<bool(int, int, COLORREF*)>& source) {
  Drawing& drawing = Record(dc, "image", rect, 0);
  Page* page = PageOf(state);
  int width = rect.right - rect.left, height = rect.bottom - rect.top;
  if (!page) drawing.pixels.assign(size_t(width) * height, 0);
  for (int j = 0; j < height; ++j)
    for (int i = 0; i < width; ++i) {
      COLORREF color;
      if (!source(i, j, &color)) continue;
      if (page)
        PutPixel(*page, rect.left + i, rect.top + j, color);
      else
        drawing.pixels[size_t(j) * width + i] = color;
    }
}

}  // namespace

void SetPageFolder(const std::string& folder) { TheRecords().folder = folder; }
const std::vector<PrintedPage>& PrintedPages() { return TheRecords().pages; }
const std::vector<Job>& Jobs() { return TheRecords().jobs; }
void SetSpoolHook(std::function<void(HDC)> hook) { TheRecords().spoolHook = std::move(hook); }
const std::vector<Drawing>& Drawings() { return TheRecords().drawings; }
void ClearDrawings() { TheRecords().drawings.clear(); }

void ClearPrintRecords() {
  TheRecords().pages.clear();
  TheRecords().jobs.clear();
}

}  // namespace standin::printing

namespace printing = standin::printing;
using printing::DrawState;

extern "C" HDC WINAPI CreateDCA(LPCSTR, LPCSTR device, LPCSTR, const DEVMODEA* settings) {
  const printing::Printer* printer = device ? printing::FindPrinter(device) : nullptr;
  if (!printer) return nullptr;
  auto state = std::make_unique<DrawState>();
  state->printer = true;
  state->printerName = printer->name;
  state->widthPixels = printer->widthPixels;
  state->heightPixels = printer->heightPixels;
  state->widthMM = printer->widthMM;
  state->heightMM = printer->heightMM;
  if (settings && (settings->dmFields & DM_ORIENTATION) && settings->dmOrientation == DMORIENT_LANDSCAPE) {
    std::swap(state->widthPixels, state->heightPixels);
    std::swap(state->widthMM, state->heightMM);
  }
  return standin::gdi::NewDeviceDc(std::move(state));
}

// A window DC reports the stand-in's screen: 1024 x 768 pixels at 96 dots
// per inch, in the display's depth.
extern "C" int WINAPI GetDeviceCaps(HDC dc, int index) {
  DrawState* state = printing::StateOf(dc);
  if (!state) return 0;
  bool p = state->printer;
  switch (index) {
    case HORZRES:
      return p ? state->widthPixels : 1024;
    case VERTRES:
      return p ? state->heightPixels : 768;
    case HORZSIZE:
      return p ? state->widthMM : 271;
    case VERTSIZE:
      return p ? state->heightMM : 203;
    case LOGPIXELSX:
      return p ? (state->widthMM ? state->widthPixels * 254 / (state->widthMM * 10) : 0) : 96;
    case LOGPIXELSY:
      return p ? (state->heightMM ? state->heightPixels * 254 / (state->heightMM * 10) : 0) : 96;
    case BITSPIXEL:
      return p ? 24 : standin::DisplayBitsPerPixel();
  }
  return 0;
}

extern "C" int WINAPI SetAbortProc(HDC dc, ABORTPROC proc) {
  DrawState* state = printing::PrinterStateOf(dc);
  if (!state) return SP_ERROR;
  state->abortProc = proc;
  return 1;
}

extern "C" int WINAPI StartDocA(HDC dc, const DOCINFOA* document) {
  DrawState* state = printing::PrinterStateOf(dc);
  if (!state || !document || state->job >= 0 || printing::Fails(*state, "StartDoc")) return SP_ERROR;
  printing::Job job;
  job.printer = state->printerName;
  job.document = document->lpszDocName ? document->lpszDocName : "";
  printing::TheRecords().jobs.push_back(job);
  state->job = int(printing::TheRecords().jobs.size()) - 1;
  return state->job + 1;
}

extern "C" int WINAPI StartPage(HDC dc) {
  DrawState* state = printing::PrinterStateOf(dc);
  if (!printing::RunningJob(state) || state->pageOpen || printing::Fails(*state, "StartPage")) return SP_ERROR;
  state->page.width = state->widthPixels;
  state->page.height = state->heightPixels;
  state->page.rgb.assign(size_t(state->widthPixels) * state->heightPixels * 3, 0xFF);
  state->pageOpen = true;
  return 1;
}

// The driver asks the abort procedure before it spools the page; a FALSE
// answer cancels the job and the page is not printed.
extern "C" int WINAPI EndPage(HDC dc) {
  DrawState* state = printing::PrinterStateOf(dc);
  printing::Job* job = printing::RunningJob(state);
  if (!job || !state->pageOpen) return SP_ERROR;
  if (printing::TheRecords().spoolHook) printing::TheRecords().spoolHook(dc);
  state->pageOpen = false;
  if (state->abortProc && !state->abortProc(dc, 0)) {
    job->aborted = true;
    return SP_APPABORT;
  }
  if (printing::Fails(*state, "EndPage")) return SP_ERROR;
  printing::PrintedPage page{job->printer, job->document, printing::PagePath(++printing::TheRecords().pageNumber),
                             state->page.width, state->page.height};
  bool written = printing::WriteBmp(page.path, state->page);
  state->page.rgb.clear();
  if (!written) return SP_ERROR;
  printing::TheRecords().pages.push_back(page);
  standin::AppendJournal(standin::JournalEntry{"printed page", nullptr, page.path, page.document, 0, 0});
  ++job->pages;
  return 1;
}

extern "C" int WINAPI EndDoc(HDC dc) {
  DrawState* state = printing::PrinterStateOf(dc);
  printing::Job* job = printing::RunningJob(state);
  if (!job || printing::Fails(*state, "EndDoc")) return SP_ERROR;
  job->ended = true;
  state->job = -1;
  state->pageOpen = false;
  return 1;
}

extern "C" int WINAPI AbortDoc(HDC dc) {
  DrawState* state = printing::PrinterStateOf(dc);
  if (!state || state->job < 0) return SP_ERROR;
  printing::TheRecords().jobs[state->job].aborted = true;
  state->job = -1;
  state->pageOpen = false;
  return 1;
}

extern "C" HPALETTE WINAPI SelectPalette(HDC dc, HPALETTE palette, BOOL) {
  DrawState* state = printing::StateOf(dc);
  if (!state || !palette) return nullptr;
  HPALETTE previous = state->palette ? state->palette : GetStockObject(DEFAULT_PALETTE);
  state->palette = palette;
  return previous;
}

// Every DC here has true colour: there is nothing to map.
extern "C" UINT WINAPI RealizePalette(HDC dc) { return printing::StateOf(dc) ? 0 : UINT(-1); }

extern "C" int WINAPI SetStretchBltMode(HDC dc, int mode) {
  DrawState* state = printing::StateOf(dc);
  if (!state || mode < BLACKONWHITE || mode > HALFTONE) return 0;
  int previous = state->stretchMode;
  state->stretchMode = mode;
  return previous;
}

// Each destination pixel takes the source pixel under its centre.
extern "C" int WINAPI StretchDIBits(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY,
                                    int sourceWidth, int sourceHeight, const void* bits, const BITMAPINFO* info, UINT,
                                    DWORD) {
  DrawState* state = printing::StateOf(dc);
  printing::DibReader dib;
  if (!state || width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0 || !dib.Open(info, bits) ||
      printing::DrawingFails(*state, "StretchDIBits"))
    return 0;
  printing::DrawImage(dc, state, RECT{x, y, x + width, y + height}, [&](int i, int j, COLORREF* color) {
    int offset = int((2LL * j + 1) * sourceHeight / (2LL * height));
    int row = dib.TopDown() ? sourceY + offset : sourceY + sourceHeight - 1 - offset;
    int column = sourceX + int((2LL * i + 1) * sourceWidth / (2LL * width));
    if (row < 0 || row >= dib.Height() || column < 0 || column >= dib.Width()) return false;
    *color = dib.Pixel(column, row);
    return true;
  });
  return height;
}

extern "C" int WINAPI SetDIBitsToDevice(HDC dc, int x, int y, DWORD width, DWORD height, int sourceX, int sourceY,
                                        UINT startScan, UINT scanLines, const void* bits, const BITMAPINFO* info,
                                        UINT) {
  DrawState* state = printing::StateOf(dc);
  printing::DibReader dib;
  if (!state || !dib.Open(info, bits) || printing::DrawingFails(*state, "SetDIBitsToDevice")) return 0;
  printing::DrawImage(dc, state, RECT{x, y, x + LONG(width), y + LONG(height)}, [&](int i, int j, COLORREF* color) {
    // The source rectangle counts its lines from the bitmap's bottom in a
    // bottom-up bitmap, from its top in a top-down one.
    int line = dib.TopDown() ? sourceY + j : sourceY + int(height) - 1 - j;
    int row = line - int(startScan);
    int column = sourceX + i;
    if (row < 0 || row >= int(scanLines) || line >= dib.Height() || column < 0 || column >= dib.Width()) return false;
    *color = dib.Pixel(column, row);
    return true;
  });
  return int(scanLines);
}

extern "C" UINT WINAPI SetTextAlign(HDC dc, UINT align) {
  DrawState* state = printing::StateOf(dc);
  if (!state) return UINT(-1);
  UINT previous = state->textAlign;
  state->textAlign = align;
  return previous;
}

extern "C" BOOL WINAPI GetTextExtentPoint32A(HDC dc, LPCSTR, int length, SIZE* size) {
  DrawState* state = printing::StateOf(dc);
  if (!state || !size || length < 0) return FALSE;
  *size = printing::TextSize(state, length);
  return TRUE;
}

// The reference point is the box's left, right or centre and its top,
// bottom or baseline (the glyphs' bottom row), as the alignment says.
extern "C" BOOL WINAPI TextOutA(HDC dc, int x, int y, LPCSTR text, int length) {
  DrawState* state = printing::StateOf(dc);
  if (!state || length < 0 || (length > 0 && !text)) return FALSE;
  if (length == 0) return TRUE;
  SIZE size = printing::TextSize(state, length);
  int left = (state->textAlign & TA_CENTER) == TA_CENTER ? x - size.cx / 2
             : (state->textAlign & TA_RIGHT)             ? x - size.cx
                                                         : x;
  int top = (state->textAlign & TA_BASELINE) == TA_BASELINE
                ? y - size.cy * standin::gdi::kGlyphRows / standin::gdi::kCellRows
            : (state->textAlign & TA_BOTTOM) ? y - size.cy
                                             : y;
  RECT box{left, top, left + size.cx, top + size.cy};
  printing::Record(dc, "text", box, GetTextColor(dc), std::string(text, size_t(length)));
  if (printing::Page* page = printing::PageOf(state)) {
    if (GetBkMode(dc) == OPAQUE) printing::FillPage(*page, box, GetBkColor(dc));
    printing::DrawGlyphs(*page, box, text, length, printing::FontUnit(state), GetTextColor(dc));
  }
  return TRUE;
}

extern "C" BOOL WINAPI MoveToEx(HDC dc, int x, int y, POINT* previous) {
  DrawState* state = printing::StateOf(dc);
  if (!state) return FALSE;
  if (previous) *previous = state->position;
  state->position = POINT{x, y};
  return TRUE;
}

// Draws with the selected pen up to, not including, the end point, which
// becomes the current position.
extern "C" BOOL WINAPI LineTo(HDC dc, int x, int y) {
  DrawState* state = printing::StateOf(dc);
  if (!state) return FALSE;
  POINT from = state->position;
  COLORREF color = standin::gdi::SelectedColor(dc, OBJ_PEN);
  printing::Record(dc, "line", RECT{from.x, from.y, x, y}, color);
  printing::Page* page = printing::PageOf(state);
  if (page && color != CLR_INVALID) {
    int dx = std::abs(x - from.x), dy = -std::abs(y - from.y);
    int sx = from.x < x ? 1 : -1, sy = from.y < y ? 1 : -1, error = dx + dy;
    for (int px = from.x, py = from.y; px != x || py != y;) {
      printing::PutPixel(*page, px, py, color);
      int twice = 2 * error;
      if (twice >= dy) error += dy, px += sx;
      if (twice <= dx) error += dx, py += sy;
    }
  }
  state->position = POINT{x, y};
  return TRUE;
}

// A brush handle of 1 to 31 stands for a system colour plus one, as in the
// window class brushes.
extern "C" int WINAPI FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  DrawState* state = printing::StateOf(dc);
  if (!state || !rect) return 0;
  uintptr_t value = reinterpret_cast<uintptr_t>(brush);
  COLORREF color = value >= 1 && value <= 31 ? GetSysColor(int(value) - 1) : standin::gdi::BrushColor(brush);
  if (color == CLR_INVALID) return 0;
  printing::Record(dc, "fill", *rect, color);
  if (printing::Page* page = printing::PageOf(state)) printing::FillPage(*page, *rect, color);
  return 1;
}
