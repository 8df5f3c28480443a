#include <gtest/gtest.h>
#include <stdlib.h>
#include <windows.h>

#include <string>
#include <vector>

#include "standin/display.h"
#include "standin/printing.h"
#include "testtools.h"

namespace {

using standin::printing::Printer;

// What ImageMagick says of an image: "WIDTHxHEIGHT" or a pixel's colour.
std::string Magick(const std::vector<std::string>& arguments) { return RunTool(Concat({"convert"}, arguments)).out; }

// Each fx expression scales a channel from 0..1 to 0..255 and truncates, so the answer reads
// "r,g,b".
std::string PixelOf(const std::string& file, int x, int y) {
  std::string at = "p{" + std::to_string(x) + "," + std::to_string(y) + "}";
  return Magick({file, "-format", "%[fx:int(255*" + at + ".r)],%[fx:int(255*" + at + ".g)],%[fx:int(255*" + at + ".b)]",
                 "info:"});
}

// A small bottom-up 24-bit DIB made here: width 2, height 2, the top line
// red then green, the bottom line blue then white.
struct TestDib {
  BITMAPINFOHEADER header{};
  // The height is positive, so the bottom line comes first; each line is 6 bytes of blue, green,
  // red, padded to the 8-byte stride.
  BYTE bits[16] = {0xFF, 0, 0,    0xFF, 0xFF, 0xFF, 0, 0,   // bottom line: blue, white, padding
                   0,    0, 0xFF, 0,    0xFF, 0,    0, 0};  // top line: red, green, padding
  // Compression and biClrUsed stay 0, so the reader takes it as BI_RGB with no colour table at 24
  // bits.
  TestDib() {
    header.biSize = sizeof header;
    header.biWidth = 2;
    header.biHeight = 2;
    header.biPlanes = 1;
    header.biBitCount = 24;
  }
  const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(&header); }
};

class Printing : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = NewScratchFolder();
    Printer small{"Small", "LPT1:", "SMALLDRV", 200, 300, 20, 30};
    Printer failing{"Failing", "LPT2:", "SMALLDRV", 200, 300, 20, 30};
    // Only StartPage fails on this printer; StartDoc still succeeds on it.
    failing.failingCall = "StartPage";
    standin::printing::SetPrinters({small, failing});
    standin::printing::SetPageFolder(folder_);
    standin::printing::ClearPrintRecords();
    standin::printing::ClearDrawings();
  }
  // A hook may capture a test's locals by reference, so it must not outlive the test.
  void TearDown() override { standin::printing::SetSpoolHook(nullptr); }

  DOCINFOA Document(const char* name) {
    DOCINFOA document{};
    document.cbSize = sizeof document;
    document.lpszDocName = name;
    return document;
  }

  std::string folder_;
};

TEST_F(Printing, PrinterDcsReportTheirPage) {
  EXPECT_EQ(CreateDCA("SMALLDRV", "Missing", "LPT1:", nullptr), nullptr);
  HDC dc = CreateDCA("SMALLDRV", "Small", "LPT1:", nullptr);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(GetObjectType(reinterpret_cast<HGDIOBJ>(dc)), static_cast<DWORD>(OBJ_DC));
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 200);
  EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 300);
  EXPECT_EQ(GetDeviceCaps(dc, HORZSIZE), 20);
  EXPECT_EQ(GetDeviceCaps(dc, VERTSIZE), 30);
  // 300 pixels on 30 mm: 300 × 254 / (30 × 10) = 254 dots per inch.
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 254);
  EXPECT_TRUE(DeleteDC(dc));

  DEVMODEA landscape{};
  landscape.dmSize = sizeof landscape;
  landscape.dmFields = DM_ORIENTATION;
  landscape.dmOrientation = DMORIENT_LANDSCAPE;
  dc = CreateDCA("SMALLDRV", "Small", "LPT1:", &landscape);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 300);
  EXPECT_EQ(GetDeviceCaps(dc, VERTSIZE), 20);
  DeleteDC(dc);
}

TEST_F(Printing, APageBecomesABmpThatImageMagickReads) {
  HDC dc = CreateDCA("SMALLDRV", "Small", "LPT1:", nullptr);
  DOCINFOA document = Document("Frame 1");
  ASSERT_GT(StartDocA(dc, &document), 0);
  ASSERT_GT(StartPage(dc), 0);
  TestDib dib;
  // Twice the size: every source pixel becomes a 2 x 2 block at (10, 20).
  EXPECT_EQ(StretchDIBits(dc, 10, 20, 4, 4, 0, 0, 2, 2, dib.bits, dib.Info(), DIB_RGB_COLORS, SRCCOPY), 4);
  // One to one at (50, 60).
  EXPECT_EQ(SetDIBitsToDevice(dc, 50, 60, 2, 2, 0, 0, 0, 2, dib.bits, dib.Info(), DIB_RGB_COLORS), 2);
  HBRUSH green = CreateSolidBrush(RGB(0, 128, 0));
  RECT area{100, 100, 110, 105};
  // Right and bottom are excluded, so 109, 104 is filled and 110, 104 keeps the white the page
  // starts with.
  EXPECT_EQ(FillRect(dc, &area, green), 1);
  DeleteObject(green);
  MoveToEx(dc, 120, 150, nullptr);
  // The end point 130, 150 is not drawn; the test expects the default pen to draw black.
  LineTo(dc, 130, 150);
  ASSERT_GT(EndPage(dc), 0);
  ASSERT_GT(EndDoc(dc), 0);
  DeleteDC(dc);

  ASSERT_EQ(standin::printing::PrintedPages().size(), 1u);
  const standin::printing::PrintedPage& page = standin::printing::PrintedPages()[0];
  EXPECT_EQ(page.document, "Frame 1");
  EXPECT_EQ(page.path, folder_ + "/page1.bmp");
  EXPECT_EQ(Magick({page.path, "-format", "%wx%h", "info:"}), "200x300");
  struct Expected {
    int x, y;
    const char* rgb;
  } cases[] = {
      {10, 20, "255,0,0"},     {11, 21, "255,0,0"},       {12, 20, "0,255,0"},       {10, 22, "0,0,255"},
      {13, 23, "255,255,255"}, {50, 60, "255,0,0"},       {51, 60, "0,255,0"},       {50, 61, "0,0,255"},
      {100, 100, "0,128,0"},   {109, 104, "0,128,0"},     {110, 104, "255,255,255"}, {120, 150, "0,0,0"},
      {129, 150, "0,0,0"},     {130, 150, "255,255,255"}, {0, 0, "255,255,255"},
  };
  for (const Expected& c : cases) EXPECT_EQ(PixelOf(page.path, c.x, c.y), c.rgb) << c.x << "," << c.y;
  ASSERT_EQ(standin::printing::Jobs().size(), 1u);
  EXPECT_TRUE(standin::printing::Jobs()[0].ended);
  EXPECT_EQ(standin::printing::Jobs()[0].pages, 1);
}

TEST_F(Printing, TextStandsWhereItsAlignmentSays) {
  HDC dc = CreateDCA("SMALLDRV", "Small", "LPT1:", nullptr);
  DOCINFOA document = Document("Text");
  ASSERT_GT(StartDocA(dc, &document), 0);
  ASSERT_GT(StartPage(dc), 0);
  // 254 dots per inch: a 12-point cell is 42 pixels high, cut to 8 units
  // of 5 pixels: 40 high, 30 wide.
  SIZE size;
  ASSERT_TRUE(GetTextExtentPoint32A(dc, "ab", 2, &size));
  EXPECT_EQ(size.cx, 60);
  EXPECT_EQ(size.cy, 40);
  // The call returns the previous alignment, the TA_TOP | TA_LEFT a DC's state starts with.
  EXPECT_EQ(SetTextAlign(dc, TA_BOTTOM), static_cast<UINT>(TA_TOP | TA_LEFT));
  EXPECT_TRUE(TextOutA(dc, 10, 100, "H", 1));
  // TA_BASELINE contains TA_BOTTOM's bit, so it is tested whole first. The baseline is 7 of the 8
  // cell rows down, 35 pixels, so the top is 65. TA_RIGHT puts the left at 150 − 60 = 90.
  SetTextAlign(dc, TA_BASELINE | TA_RIGHT);
  EXPECT_TRUE(TextOutA(dc, 150, 100, "Hi", 2));
  SetTextAlign(dc, TA_TOP | TA_LEFT);
  EXPECT_TRUE(TextOutA(dc, 10, 200, "F F", 3));
  // An empty string succeeds but records nothing, which leaves three drawings.
  EXPECT_TRUE(TextOutA(dc, 10, 250, "", 0));
  EndPage(dc);
  EndDoc(dc);
  DeleteDC(dc);

  const auto& drawings = standin::printing::Drawings();
  ASSERT_EQ(drawings.size(), 3u);
  EXPECT_EQ(drawings[0].text, "H");
  EXPECT_EQ(drawings[0].rect.top, 60);
  EXPECT_EQ(drawings[0].rect.bottom, 100);
  EXPECT_EQ(drawings[1].rect.left, 90);
  EXPECT_EQ(drawings[1].rect.top, 65);
  EXPECT_EQ(drawings[2].rect.top, 200);
  EXPECT_EQ(drawings[2].rect.right, 10 + 3 * 30);
  std::string path = standin::printing::PrintedPages()[0].path;
  // The glyphs in units of 5 pixels: F's top bar, the blank between, the
  // second F; H's stems and its bar, the gap between them.
  struct {
    int x, y;
    const char* rgb;
  } pixels[] = {{12, 202, "0,0,0"},       {32, 202, "0,0,0"}, {37, 202, "255,255,255"},
                {50, 210, "255,255,255"}, {72, 202, "0,0,0"}, {12, 62, "0,0,0"},
                {17, 62, "255,255,255"},  {17, 77, "0,0,0"},  {12, 97, "255,255,255"}};
  // Glyph units are 5 pixels, so x 37 is the sixth column of the 6-wide cell, which is always
  // blank, and y 97 is cell row 7, below the seven glyph rows.
  for (const auto& p : pixels) EXPECT_EQ(PixelOf(path, p.x, p.y), p.rgb) << p.x << "," << p.y;
}

TEST_F(Printing, TheAbortProcedureCanCancelThePage) {
  // These are statics because ABORTPROC is a plain function pointer, and only a lambda with no
  // captures converts to one.
  static int asked = 0;
  static BOOL answer = TRUE;
  ABORTPROC proc = [](HDC, int) -> BOOL {
    ++asked;
    return answer;
  };
  int hooked = 0;
  // EndPage calls the hook before the abort procedure, so the procedure already sees FALSE on its
  // one call.
  standin::printing::SetSpoolHook([&](HDC) {
    ++hooked;
    answer = FALSE;
  });
  HDC dc = CreateDCA("SMALLDRV", "Small", "LPT1:", nullptr);
  EXPECT_EQ(SetAbortProc(dc, proc), 1);
  DOCINFOA document = Document("Cancelled");
  ASSERT_GT(StartDocA(dc, &document), 0);
  ASSERT_GT(StartPage(dc), 0);
  EXPECT_EQ(EndPage(dc), SP_APPABORT);
  EXPECT_EQ(hooked, 1);
  EXPECT_EQ(asked, 1);
  // An aborted job no longer counts as running, so EndDoc fails.
  EXPECT_LE(EndDoc(dc), 0);
  DeleteDC(dc);
  EXPECT_TRUE(standin::printing::PrintedPages().empty());
  ASSERT_EQ(standin::printing::Jobs().size(), 1u);
  EXPECT_TRUE(standin::printing::Jobs()[0].aborted);
}

TEST_F(Printing, JobCallsOutOfOrderOrRefusedFail) {
  HDC dc = CreateDCA("SMALLDRV", "Small", "LPT1:", nullptr);
  EXPECT_LE(StartPage(dc), 0);
  EXPECT_LE(EndPage(dc), 0);
  EXPECT_LE(EndDoc(dc), 0);
  DOCINFOA document = Document("Twice");
  ASSERT_GT(StartDocA(dc, &document), 0);
  // A second StartDoc fails while a job runs; a second AbortDoc fails once the job is gone.
  EXPECT_LE(StartDocA(dc, &document), 0);
  EXPECT_GT(AbortDoc(dc), 0);
  EXPECT_LE(AbortDoc(dc), 0);
  DeleteDC(dc);

  dc = CreateDCA("SMALLDRV", "Failing", "LPT2:", nullptr);
  ASSERT_GT(StartDocA(dc, &document), 0);
  EXPECT_LE(StartPage(dc), 0);
  DeleteDC(dc);
  HDC window = GetDC(nullptr);
  EXPECT_LE(StartDocA(window, &document), 0);
  ReleaseDC(nullptr, window);
}

TEST_F(Printing, WindowDcsRecordWhatIsDrawnOnThem) {
  HDC dc = GetDC(nullptr);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
  standin::SetDisplayBitsPerPixel(8);
  EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 8);
  standin::SetDisplayBitsPerPixel(24);
  HBRUSH brush = CreateSolidBrush(RGB(0, 128, 0));
  RECT area{1, 2, 30, 40};
  EXPECT_EQ(FillRect(dc, &area, brush), 1);
  // The test expects the null brush to have no colour, so FillRect returns 0 before anything is
  // recorded.
  EXPECT_EQ(FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))), 0);
  MoveToEx(dc, 3, 4, nullptr);
  LineTo(dc, 9, 4);
  DeleteObject(brush);
  ReleaseDC(nullptr, dc);
  const auto& drawings = standin::printing::Drawings();
  ASSERT_EQ(drawings.size(), 2u);
  EXPECT_EQ(drawings[0].kind, "fill");
  EXPECT_EQ(drawings[0].color, RGB(0, 128, 0));
  EXPECT_EQ(drawings[0].rect.bottom, 40);
  EXPECT_EQ(drawings[1].kind, "line");
  EXPECT_EQ(drawings[1].rect.left, 3);
  EXPECT_EQ(drawings[1].rect.right, 9);
}

TEST_F(Printing, PalettedAndCoreHeaderBitmapsDraw) {
  // A 4-bit core-header bitmap, one line of two pixels: colours 1 and 0.
  struct {
    // Width 2, height 1, one plane, 4 bits a pixel; the reader takes the three-byte table straight
    // after the 12-byte header.
    BITMAPCOREHEADER header{sizeof(BITMAPCOREHEADER), 2, 1, 1, 4};
    // RGBTRIPLE is blue, green, red, so colour 1 is pure red.
    RGBTRIPLE colours[16] = {{0, 0, 0}, {0, 0, 255}};
  } core;
  // The high nibble is the first pixel, so 0x10 gives colour 1 and then colour 0, in a 4-byte
  // line.
  BYTE bits[4] = {0x10, 0, 0, 0};
  HDC dc = CreateDCA("SMALLDRV", "Small", "LPT1:", nullptr);
  DOCINFOA document = Document("Core");
  StartDocA(dc, &document);
  StartPage(dc);
  EXPECT_EQ(SetDIBitsToDevice(dc, 5, 5, 2, 1, 0, 0, 0, 1, bits, reinterpret_cast<BITMAPINFO*>(&core), DIB_RGB_COLORS),
            1);
  EndPage(dc);
  EndDoc(dc);
  DeleteDC(dc);
  std::string path = standin::printing::PrintedPages()[0].path;
  EXPECT_EQ(PixelOf(path, 5, 5), "255,0,0");
  EXPECT_EQ(PixelOf(path, 6, 5), "0,0,0");
}

}  // namespace
