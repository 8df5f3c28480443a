/*
 * Exercises the clipboard: data can be set and read only between OpenClipboard and CloseClipboard,
 * availability can be asked at any time, and EmptyClipboard frees the blocks the clipboard holds.
 * Block copies a string's bytes, without a terminator, into a new movable global block. Read turns
 * the block stored for a format back into a string of its whole GlobalSize, or "(none)" when
 * GetClipboardData gives nothing.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>

namespace {

HGLOBAL Block(const std::string& text) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size());
  std::memcpy(GlobalLock(block), text.data(), text.size());
  GlobalUnlock(block);
  return block;
}

std::string Read(UINT format) {
  HANDLE data = GetClipboardData(format);
  if (!data) return "(none)";
  std::string text(static_cast<const char*>(GlobalLock(data)), GlobalSize(data));
  GlobalUnlock(data);
  return text;
}

TEST(Clipboard, OneOpenerAtATimeSetsAndReadsData) {
  EXPECT_FALSE(EmptyClipboard());  // not open
  HGLOBAL refused = Block("x");
  EXPECT_EQ(SetClipboardData(CF_DIB, refused), nullptr);
  // A refused block still belongs to the caller, so the test frees it itself.
  GlobalFree(refused);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_FALSE(OpenClipboard(nullptr));  // already open
  EXPECT_TRUE(EmptyClipboard());
  HGLOBAL first = Block("first");
  EXPECT_EQ(SetClipboardData(CF_DIB, first), first);
  EXPECT_EQ(Read(CF_DIB), "first");
  EXPECT_EQ(Read(CF_TEXT), "(none)");
  EXPECT_TRUE(CloseClipboard());
  EXPECT_FALSE(CloseClipboard());
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB));
  EXPECT_EQ(GetClipboardData(CF_DIB), nullptr);  // only while open

  // Emptying frees what the clipboard owned (a leak check sees it otherwise).
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_EQ(Read(CF_DIB), "first");
  EXPECT_TRUE(EmptyClipboard());
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));
  // Once handed over, the block is the clipboard's. It is freed by the EmptyClipboard that
  // follows, which is why no handle is kept here.
  SetClipboardData(CF_DIB, Block("second"));
  EXPECT_EQ(Read(CF_DIB), "second");
  EXPECT_TRUE(EmptyClipboard());
  EXPECT_TRUE(CloseClipboard());
}

}  // namespace
