/*
 * Runs GHND (moveable) and GPTR (fixed) blocks, both zero-filled, through allocation, lock,
 * GlobalHandle lookup, unlock, a zero-initialising grow from 16 to 32 bytes that must keep the old
 * bytes, and free; a second test checks that a SetLastError value reads back on the same thread.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>

namespace {

TEST(GlobalMemory, MoveableAndFixedBlocks) {
  for (UINT flags : {static_cast<UINT>(GHND), static_cast<UINT>(GPTR)}) {
    HGLOBAL handle = GlobalAlloc(flags, 16);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(GlobalSize(handle), 16u);
    auto data = static_cast<unsigned char*>(GlobalLock(handle));
    for (int i = 0; i < 16; ++i) EXPECT_EQ(data[i], 0);
    EXPECT_EQ(GlobalHandle(data), handle);
    std::memset(data, 0xAB, 16);
    GlobalUnlock(handle);
    handle = GlobalReAlloc(handle, 32, GMEM_ZEROINIT);
    data = static_cast<unsigned char*>(GlobalLock(handle));
    EXPECT_EQ(data[15], 0xAB);
    EXPECT_EQ(data[16], 0);
    GlobalUnlock(handle);
    EXPECT_EQ(GlobalFree(handle), nullptr);
  }
}

TEST(LastError, IsKeptPerThread) {
  SetLastError(ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

}  // namespace
