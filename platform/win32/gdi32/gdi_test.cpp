/*
 * Checks the GDI handle table through its Win32 entry points alone. It covers stock objects shared
 * and kept through DeleteObject, and created brushes freed exactly once. It also covers a memory
 * DC's colours, mode and selection with their defaults, and window DCs and system colours.
 */
#include <gtest/gtest.h>
#include <windows.h>

namespace {

TEST(Gdi, StockObjectsAreSharedAndSurviveDeletion) {
  HGDIOBJ white = GetStockObject(WHITE_BRUSH);
  ASSERT_NE(white, nullptr);
  EXPECT_EQ(GetStockObject(WHITE_BRUSH), white);
  EXPECT_EQ(GetObjectType(white), static_cast<DWORD>(OBJ_BRUSH));
  EXPECT_EQ(GetObjectType(GetStockObject(BLACK_PEN)), static_cast<DWORD>(OBJ_PEN));
  EXPECT_EQ(GetObjectType(GetStockObject(DEFAULT_GUI_FONT)), static_cast<DWORD>(OBJ_FONT));
  // Deleting a stock object succeeds, yet the handle keeps its type afterwards.
  EXPECT_TRUE(DeleteObject(white));
  EXPECT_EQ(GetObjectType(white), static_cast<DWORD>(OBJ_BRUSH));
  // 9 is no stock id in the table.
  EXPECT_EQ(GetStockObject(9), nullptr);
}

TEST(Gdi, BrushesAreDeletedOnce) {
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  EXPECT_EQ(GetObjectType(brush), static_cast<DWORD>(OBJ_BRUSH));
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_EQ(GetObjectType(brush), 0u);
  EXPECT_FALSE(DeleteObject(brush));
}

TEST(Gdi, DeviceContextKeepsItsStateAndSelection) {
  HDC dc = CreateCompatibleDC(nullptr);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(GetObjectType(reinterpret_cast<HGDIOBJ>(dc)), static_cast<DWORD>(OBJ_MEMDC));
  // Each setter returns the previous value, so the defaults of black text on white show here.
  EXPECT_EQ(SetTextColor(dc, RGB(255, 0, 0)), RGB(0, 0, 0));
  EXPECT_EQ(GetTextColor(dc), RGB(255, 0, 0));
  EXPECT_EQ(SetBkColor(dc, RGB(0, 0, 255)), RGB(255, 255, 255));
  EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
  EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
  // An unknown mode is refused with 0.
  EXPECT_EQ(SetBkMode(dc, 7), 0);

  HBRUSH brush = CreateSolidBrush(RGB(9, 9, 9));
  HGDIOBJ previous = SelectObject(dc, brush);
  EXPECT_EQ(previous, GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(SelectObject(dc, previous), brush);
  // Selecting a DC into itself is refused.
  EXPECT_EQ(SelectObject(dc, reinterpret_cast<HGDIOBJ>(dc)), nullptr);
  DeleteObject(brush);
  EXPECT_TRUE(DeleteDC(dc));
  // After DeleteDC the handle is unknown, so setters give CLR_INVALID.
  EXPECT_EQ(SetTextColor(dc, 0), CLR_INVALID);
}

TEST(Gdi, WindowDcsAndSystemColours) {
  HDC screen = GetDC(nullptr);
  EXPECT_EQ(GetObjectType(reinterpret_cast<HGDIOBJ>(screen)), static_cast<DWORD>(OBJ_DC));
  EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
  // The record is gone after the first release.
  EXPECT_EQ(ReleaseDC(nullptr, screen), 0);
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(192, 192, 192));
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
  HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
  EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE), face);
  EXPECT_EQ(GetSysColorBrush(99), nullptr);
}

}  // namespace
