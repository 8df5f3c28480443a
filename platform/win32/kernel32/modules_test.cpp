/*
 * Loads testres.dll from the MODULE_DIR folder and checks the loader and the resource functions
 * against it. The loader tests cover reference counting, lookup by name, a refused attach, missing
 * files and truncated file names. The Resources fixture loads the module around each test, so
 * LoadStringA and FindResourceA get a loaded handle. A last test feeds raw bytes straight to
 * ParseResourceFile.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>

#include "resources/resource.h"
#include "standin/resources.h"

namespace {

const std::string kModule = std::string(MODULE_DIR) + "/testres.dll";

typedef int (*AttachCountFn)();

TEST(ModuleLoader, LoadsOnceAndCountsReferences) {
  HMODULE first = LoadLibraryA(kModule.c_str());
  ASSERT_NE(first, nullptr);
  HMODULE second = LoadLibraryA(kModule.c_str());
  EXPECT_EQ(first, second);
  auto count = reinterpret_cast<AttachCountFn>(reinterpret_cast<void (*)()>(GetProcAddress(first, "AttachCount")));
  ASSERT_NE(count, nullptr);
  // One attach is expected though the module was loaded twice: a second LoadLibraryA of the same
  // path only adds a reference.
  EXPECT_EQ(count(), 1);
  EXPECT_EQ(GetProcAddress(first, "NoSuchExport"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));

  EXPECT_EQ(GetModuleHandleA("TESTRES.DLL"), first);
  // Names match without case and a bare name gets ".dll" added, so both find the loaded module.
  EXPECT_EQ(GetModuleHandleA("testres"), first);
  char path[MAX_PATH];
  DWORD length = GetModuleFileNameA(first, path, sizeof path);
  EXPECT_EQ(std::string(path, length).substr(std::string(path).rfind('/') + 1), "testres.dll");

  EXPECT_TRUE(FreeLibrary(second));
  // Two loads need two frees: after the first the module is still found, after the second it is
  // gone.
  EXPECT_EQ(GetModuleHandleA("testres.dll"), first);
  EXPECT_TRUE(FreeLibrary(first));
  EXPECT_EQ(GetModuleHandleA("testres.dll"), nullptr);
}

TEST(ModuleLoader, RefusedAttachFailsTheLoad) {
  // With TESTRES_REFUSE set the attach is expected to be refused; the failed load must leave no
  // module registered.
  setenv("TESTRES_REFUSE", "1", 1);
  EXPECT_EQ(LoadLibraryA(kModule.c_str()), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DLL_INIT_FAILED));
  unsetenv("TESTRES_REFUSE");
  EXPECT_EQ(GetModuleHandleA("testres.dll"), nullptr);
}

// Names the file system cannot even look up (a part longer than a file name
// may be) are not found either, by bare name or by path.
TEST(ModuleLoader, MissingFileIsNotFound) {
  const std::string longPart(300, 'x');
  for (const std::string& name : {std::string("no-such-module.dll"), longPart + ".dll", "./" + longPart + "/a.dll"}) {
    // The error is cleared before each call so the check sees only that call's code.
    SetLastError(0);
    EXPECT_EQ(LoadLibraryA(name.c_str()), nullptr) << name;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND)) << name;
  }
}

TEST(ModuleLoader, GetModuleFileNameTruncates) {
  HMODULE module = LoadLibraryA(kModule.c_str());
  char small[8];
  // An 8-byte buffer gets 7 characters and a zero, and the return is the buffer size, 8.
  EXPECT_EQ(GetModuleFileNameA(module, small, sizeof small), sizeof small);
  EXPECT_EQ(small[7], '\0');
  FreeLibrary(module);
}

class Resources : public ::testing::Test {
 protected:
  void SetUp() override { module = LoadLibraryA(kModule.c_str()); }
  void TearDown() override { FreeLibrary(module); }
  HMODULE module = nullptr;
};

TEST_F(Resources, LoadStringFindsTruncatesAndMisses) {
  char buffer[64];
  EXPECT_EQ(LoadStringA(module, IDS_HELLO, buffer, sizeof buffer), 5);
  EXPECT_STREQ(buffer, "Hello");
  EXPECT_EQ(LoadStringA(module, IDS_LONG, buffer, sizeof buffer), 33);
  EXPECT_STREQ(buffer, "A longer text of the second block");
  // A 4-byte buffer holds 3 characters and the zero, so "Hello" comes back as "Hel".
  EXPECT_EQ(LoadStringA(module, IDS_HELLO, buffer, 4), 3);
  EXPECT_STREQ(buffer, "Hel");
  EXPECT_EQ(LoadStringA(module, IDS_EMPTY_NEIGHBOUR, buffer, sizeof buffer), 0);
  EXPECT_EQ(LoadStringA(module, 999, buffer, sizeof buffer), 0);
}

TEST_F(Resources, FindsDialogsByIdAndByNameWithoutCase) {
  HRSRC byId = FindResourceA(module, MAKEINTRESOURCEA(IDD_SAMPLE), RT_DIALOG);
  ASSERT_NE(byId, nullptr);
  EXPECT_GT(SizeofResource(module, byId), 18u);
  EXPECT_NE(LockResource(LoadResource(module, byId)), nullptr);
  EXPECT_NE(FindResourceA(module, "named_dialog", RT_DIALOG), nullptr);
  // "#100" is read as the numeric id 100 rather than as a name.
  EXPECT_NE(FindResourceA(module, "#100", RT_DIALOG), nullptr);
  EXPECT_EQ(FindResourceA(module, MAKEINTRESOURCEA(101), RT_DIALOG), nullptr);
}

TEST(ResourceFile, MalformedEntryIsRefused) {
  const BYTE bytes[] = {0xFF, 0xFF, 0xFF, 0x7F, 0x20, 0, 0, 0, 0xFF, 0xFF, 5, 0, 0xFF, 0xFF, 1, 0,
                        0,    0,    0,    0,    0,    0, 0, 0, 0,    0,    0, 0, 0,    0,    0, 0};
  // Bytes that do not form a valid entry must raise std::runtime_error rather than yield entries.
  EXPECT_THROW(standin::ParseResourceFile(bytes, sizeof bytes), std::runtime_error);
}

}  // namespace
