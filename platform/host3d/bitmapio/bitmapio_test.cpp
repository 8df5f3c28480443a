/*
 * Tests the host's bitmap device base, the shared bitmap manager and the register of modeless
 * dialogs. A device that supplies only the required operations shows the base's default answers. A
 * 3 by 2 frame then checks the byte layout of the 24-bit DIB. The manager test works on the one
 * global TheManager, so it clears the log before and after and puts back the directory slot it
 * changed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "bitmapio.h"
#include "interface.h"

namespace {

// The least device a host can hold: every required operation, nothing else.
class PlainDevice : public BitmapIO {
 public:
  int ExtensionCount() override { return 0; }
  const char* Extension(int) override { return ""; }
  const char* LongDescription() override { return "plain"; }
  const char* ShortDescription() override { return "plain"; }
  const char* AuthorText() override { return ""; }
  const char* CopyrightText() override { return ""; }
  DWORD VersionNumber() override { return 1; }
  DWORD CapabilityFlags() override { return 0; }
};

// Reads a little-endian 32-bit value; the top byte is widened to DWORD before its shift so that a
// value of 128 or more does not shift into the sign of an int. For example, bytes 40, 0, 0, 0 give
// 40.
DWORD Dword(const BYTE* at) { return at[0] | at[1] << 8 | at[2] << 16 | DWORD(at[3]) << 24; }

TEST(BitmapIO, DefaultsOfTheHost) {
  PlainDevice device;
  EXPECT_EQ(device.openMode, 0);
  EXPECT_EQ(device.outputBitmap, nullptr);
  EXPECT_EQ(device.OpenOutput(nullptr, nullptr), 1);
  EXPECT_EQ(device.Write(0), 1);
  EXPECT_EQ(device.CloseOutput(0), 0);
  EXPECT_EQ(device.ReadImage(nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(device.EvaluateConfigure(), 0u);
  EXPECT_EQ(device.GetPaviFile(), nullptr);
  // With no outputBitmap set, no DIB is made even at the supported depth of 24.
  EXPECT_EQ(device.GetDitheredOutputDib(24), nullptr);
}

TEST(BitmapIO, TheDitheredFrameIsABottomUpDib) {
  PlainDevice device;
  Bitmap frame(3, 2);
  // Line 0: full red, mid grey, black; line 1: white, blue, green.
  BMM_Color_64 line0[3] = {{65535, 0, 0, 65535}, {32768, 32768, 32768, 65535}, {0, 0, 0, 65535}};
  // The zero alpha on this line leaves no trace in the expected bytes below, so the DIB does not
  // use alpha.
  BMM_Color_64 line1[3] = {{65535, 65535, 65535, 0}, {0, 0, 65535, 0}, {0, 65535, 0, 0}};
  frame.PutPixels(0, 0, 3, line0);
  frame.PutPixels(0, 1, 3, line1);
  device.outputBitmap = &frame;
  // Only depth 24 yields a block; depth 8 gives null.
  EXPECT_EQ(device.GetDitheredOutputDib(8), nullptr);
  HGLOBAL dib = device.GetDitheredOutputDib(24);
  ASSERT_NE(dib, nullptr);
  const BYTE* bytes = static_cast<const BYTE*>(GlobalLock(dib));
  // The header: its size 40 at offset 0, width at 4, a positive height at 8 (bottom-up), bit count
  // at 14 and image size at 20.
  EXPECT_EQ(Dword(bytes), 40u);
  EXPECT_EQ(Dword(bytes + 4), 3u);
  EXPECT_EQ(Dword(bytes + 8), 2u);
  EXPECT_EQ(bytes[14], 24);
  EXPECT_EQ(Dword(bytes + 20), 24u);  // two lines of 12 bytes (9 and padding)
  // The pixels follow the 40-byte header with no colour table, and the first stored line is the
  // frame's last one.
  const BYTE* bottom = bytes + 40;    // line 1 of the frame
  const BYTE* top = bytes + 40 + 12;  // line 0
  // Bytes are in blue, green, red order: full red gives 0, 0, 255, and 32768 of 65535 scales to
  // 128.
  const BYTE expectedTop[9] = {0, 0, 255, 128, 128, 128, 0, 0, 0};
  // White, then blue as 255, 0, 0, then green as 0, 255, 0.
  const BYTE expectedBottom[9] = {255, 255, 255, 255, 0, 0, 0, 255, 0};
  EXPECT_EQ(std::memcmp(top, expectedTop, 9), 0);
  EXPECT_EQ(std::memcmp(bottom, expectedBottom, 9), 0);
  GlobalUnlock(dib);
  // The next call frees the block before it makes another.
  EXPECT_NE(device.GetDitheredOutputDib(24), nullptr);
}

TEST(BitmapManager, LogsDirectoriesAndTheMainWindow) {
  // TheManager is shared by every test in the program, so the log may already hold lines from
  // earlier ones.
  TheManager->ClearLog();
  TheManager->SysLog(SYSLOG_INFO, "Document %s printed", "frame");
  TheManager->SysLog(SYSLOG_ERROR, "plain");
  ASSERT_EQ(TheManager->Log().size(), 2u);
  // The level is stored as passed: SYSLOG_INFO shows as 2 and SYSLOG_ERROR as 1.
  EXPECT_EQ(TheManager->Log()[0].level, 2);
  EXPECT_EQ(TheManager->Log()[0].text, "Document frame printed");
  EXPECT_EQ(TheManager->Log()[1].level, 1);
  TheManager->ClearLog();

  // An index that was never set gives an empty string and not an error.
  EXPECT_STREQ(TheManager->GetDir(9), "");
  TheManager->SetDir(9, "/tmp/plugcfg");
  EXPECT_STREQ(TheManager->GetDir(9), "/tmp/plugcfg");
  // Clearing the slot again leaves index 9 empty for the tests that follow.
  TheManager->SetDir(9, "");

  // The window is made on the first call and the same handle comes back while it still exists.
  HWND window = TheManager->AppWnd();
  ASSERT_TRUE(IsWindow(window));
  EXPECT_EQ(TheManager->AppWnd(), window);
  char title[64];
  GetWindowTextA(window, title, sizeof title);
  EXPECT_STREQ(title, "host3d");
  EXPECT_NE(TheManager->hostInterface, nullptr);
  EXPECT_EQ(TheManager->silentMode, 0);
}

TEST(Interface, RegistersModelessDialogsOnce) {
  Interface host;
  // These handles are arbitrary values; registering only compares them and never uses them as
  // windows.
  HWND a = reinterpret_cast<HWND>(0x10), b = reinterpret_cast<HWND>(0x20);
  host.RegisterDialogWindow(a);
  host.RegisterDialogWindow(b);
  // A second registration of the same handle is ignored, so two entries remain.
  host.RegisterDialogWindow(a);
  ASSERT_EQ(host.DialogWindows().size(), 2u);
  // Unregistering removes the handle and keeps the remaining ones in order.
  host.UnregisterDialogWindow(a);
  ASSERT_EQ(host.DialogWindows().size(), 1u);
  EXPECT_EQ(host.DialogWindows()[0], b);
}

}  // namespace
