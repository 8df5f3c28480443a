/*
 * Checks the plugin frame through small test modules loaded from the testmodules folder: each
 * module's four exports and its descriptor, the controls its entry routine initialises per
 * variant, its answer to a second process attach, the printer data of the printer-device variant,
 * and the shared string buffer. The parameterised suites take one case per module file and are
 * named after the file's stem. The test modules' extra exports (StoredHandle, PrinterInits,
 * PrinterFrees, TestLoadString) are found by name and called directly. DllMain is called the same
 * way, to drive the entry routine with chosen reasons.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include "custcont.h"
#include "standin/windows_state.h"
#include "plugapi.h"
#include "testmodules/testinstance.h"

namespace {

typedef BOOL(WINAPI* DllMainProc)(HINSTANCE, DWORD, LPVOID);
typedef HINSTANCE (*StoredHandleProc)();
typedef const char* (*LoadStringProc)(int);
typedef int (*CounterProc)();

// Looks up an export by name; it gives null when the module lacks that export, and each caller
// asserts against that.
template <class Proc>
Proc Export(const PluginModule& module, const char* name) {
  return reinterpret_cast<Proc>(reinterpret_cast<void (*)()>(GetProcAddress(module.Handle(), name)));
}

// The failure message carries the loader's error, and the caller stops on the null this returns.
std::unique_ptr<PluginModule> LoadTestModule(const std::string& file) {
  std::string error;
  auto module = PluginModule::Load(std::string(MODULE_DIR) + "/testmodules/" + file, &error);
  EXPECT_TRUE(module) << error;
  return module;
}

// Test names from the cases' module files.
template <class Case>
std::string FileStem(const ::testing::TestParamInfo<Case>& info) {
  // frametest1.dlo gives frametest1, since a dot is not allowed in a gtest test name.
  std::string name = info.param.file;
  return name.substr(0, name.find('.'));
}

// One test module per case; its version is also part B of its class ID.
struct ExportCase {
  const char* file;
  ULONG version;
  const char* description;
  const char* title;
  bool anyIndex;
  bool staticInstance;
};

void PrintTo(const ExportCase& c, std::ostream* out) { *out << c.file; }

class Exports : public ::testing::TestWithParam<ExportCase> {};

TEST_P(Exports, AnswerAsTheHostExpects) {
  const ExportCase& c = GetParam();
  auto module = LoadTestModule(c.file);
  ASSERT_TRUE(module);
  EXPECT_STREQ(module->Description(), c.description);
  EXPECT_EQ(module->NumberClasses(), 1);
  EXPECT_EQ(module->Version(), c.version);
  PluginClassDescriptor* descriptor = module->ClassDesc(0);
  ASSERT_NE(descriptor, nullptr);
  EXPECT_EQ(module->ClassDesc(0), descriptor);
  // Indexes 1 and -1 give the descriptor only in anyIndex modules and null otherwise.
  PluginClassDescriptor* other = c.anyIndex ? descriptor : nullptr;
  EXPECT_EQ(module->ClassDesc(1), other);
  EXPECT_EQ(module->ClassDesc(-1), other);

  EXPECT_EQ(descriptor->IsUserVisible(), 1);
  EXPECT_STREQ(descriptor->ClassTitle(), c.title);
  EXPECT_EQ(descriptor->ClassID(), Class_ID(0x1234ABCD, c.version));
  EXPECT_EQ(descriptor->SuperClassID(), GeometryClass);
}

TEST_P(Exports, KeepTheHostDefaults) {
  auto module = LoadTestModule(GetParam().file);
  ASSERT_TRUE(module);
  PluginClassDescriptor* descriptor = module->ClassDesc(0);
  // The descriptor keeps the base class's answers wherever the modules do not override them; the
  // void calls only have to return.
  EXPECT_EQ(descriptor->StartCreation(nullptr), 0);
  EXPECT_EQ(descriptor->FinishCreation(nullptr), 0);
  EXPECT_EQ(descriptor->CanCreate(nullptr), 1);
  EXPECT_EQ(descriptor->HasClassSettings(), 0);
  descriptor->EditClassSettings(nullptr);
  descriptor->ResetClassSettings(1);
  EXPECT_EQ(descriptor->OptionalQuery1(), 0);
  EXPECT_EQ(descriptor->OptionalQuery2(nullptr), 0);
  EXPECT_EQ(descriptor->OptionalQuery3(nullptr), 0);
}

TEST_P(Exports, NewInstanceMakesObjectsOrGivesTheStaticOne) {
  const ExportCase& c = GetParam();
  auto module = LoadTestModule(c.file);
  ASSERT_TRUE(module);
  PluginClassDescriptor* descriptor = module->ClassDesc(0);
  auto* first = static_cast<TestInstance*>(descriptor->NewInstance(FALSE));
  auto* second = static_cast<TestInstance*>(descriptor->NewInstance(TRUE));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // The two calls give one object exactly when the module has a static instance; otherwise each
  // DeleteThis frees its own object.
  EXPECT_EQ(first == second, c.staticInstance);
  first->DeleteThis();
  second->DeleteThis();
  // The static instance outlives its DeleteThis.
  if (c.staticInstance) {
    EXPECT_EQ(descriptor->NewInstance(FALSE), static_cast<void*>(first));
  }
}

// frametest3 and frametestany hold a static instance, only frametestany answers every index, and
// only the filter module has its own description and title.
INSTANTIATE_TEST_SUITE_P(
    TestModules, Exports,
    ::testing::Values(ExportCase{"frametest1.dlo", 100, "Frame test module", "Frame Test", false, false},
                      ExportCase{"frametest2.dlo", 110, "Frame test module", "Frame Test", false, false},
                      ExportCase{"frametest3.dlu", 100, "Frame test module", "Frame Test", false, true},
                      ExportCase{"frametest4.bmi", 100, "Frame test module", "Frame Test", false, false},
                      ExportCase{"frametest5.flt", 100, "Frame test filter module", "Frame Test Filter", false, false},
                      ExportCase{"frametestany.dlu", 110, "Frame test module", "Frame Test", true, true}),
    FileStem<ExportCase>);

// How many times each variant initialises the custom controls and the
// common controls: at the process attach, then at a thread attach and a
// thread detach.
struct EntryCase {
  const char* file;
  int initsAtLoad;
  // Counted for the module's handle across one thread attach and one thread detach, so it is 2 for
  // a variant that initialises at every call.
  int initsAtThreadCalls;
  int commonInitsAtLoad;
  int commonInitsAtThreadCalls;
  // Whether a process attach made while a handle is stored returns FALSE.
  bool refusesSecondAttach;
};

void PrintTo(const EntryCase& c, std::ostream* out) { *out << c.file; }

class EntryVariants : public ::testing::TestWithParam<EntryCase> {};

// frametest4, the printer device, initialises the custom controls at both thread calls but never
// the common controls; frametest5 initialises nothing.
TEST_P(EntryVariants, InitialiseControlsAsTheVariantSays) {
  const EntryCase& c = GetParam();
  int before = InitCustomControlsTotal();
  int commonBefore = standin::InitCommonControlsCalls();
  auto module = LoadTestModule(c.file);
  ASSERT_TRUE(module);
  EXPECT_EQ(InitCustomControlsTotal() - before, c.initsAtLoad);
  EXPECT_EQ(standin::InitCommonControlsCalls() - commonBefore, c.commonInitsAtLoad);

  auto entry = Export<DllMainProc>(*module, "DllMain");
  auto stored = Export<StoredHandleProc>(*module, "StoredHandle");
  ASSERT_TRUE(entry && stored);
  // The process attach at load stored the handle.
  EXPECT_EQ(stored(), module->Handle());
  // The controls are initialised for the module's own handle.
  before = InitCustomControlsCount(module->Handle());
  commonBefore = standin::InitCommonControlsCalls();
  EXPECT_TRUE(entry(module->Handle(), DLL_THREAD_ATTACH, nullptr));
  EXPECT_TRUE(entry(module->Handle(), DLL_THREAD_DETACH, nullptr));
  EXPECT_EQ(InitCustomControlsCount(module->Handle()) - before, c.initsAtThreadCalls);
  EXPECT_EQ(standin::InitCommonControlsCalls() - commonBefore, c.commonInitsAtThreadCalls);
  // The thread calls leave the stored handle as it was.
  EXPECT_EQ(stored(), module->Handle());
}

TEST_P(EntryVariants, SecondProcessAttach) {
  const EntryCase& c = GetParam();
  auto module = LoadTestModule(c.file);
  ASSERT_TRUE(module);
  auto entry = Export<DllMainProc>(*module, "DllMain");
  auto stored = Export<StoredHandleProc>(*module, "StoredHandle");
  ASSERT_TRUE(entry && stored);
  // The refusing variants must not take the other handle; the others store
  // whatever handle they are given, so they get their own back.
  HINSTANCE other = c.refusesSecondAttach ? reinterpret_cast<HINSTANCE>(0x1000) : module->Handle();
  // The refusing variants already hold a handle, so they answer FALSE and keep it.
  EXPECT_EQ(entry(other, DLL_PROCESS_ATTACH, nullptr), c.refusesSecondAttach ? FALSE : TRUE);
  EXPECT_EQ(stored(), module->Handle());
}

INSTANTIATE_TEST_SUITE_P(TestModules, EntryVariants,
                         ::testing::Values(EntryCase{"frametest1.dlo", 1, 0, 1, 0, false},
                                           EntryCase{"frametest2.dlo", 1, 0, 0, 0, false},
                                           EntryCase{"frametest3.dlu", 1, 2, 1, 2, false},
                                           EntryCase{"frametest4.bmi", 1, 2, 0, 0, true},
                                           EntryCase{"frametest5.flt", 0, 0, 0, 0, true}),
                         FileStem<EntryCase>);

TEST(PrinterDeviceEntry, SetsUpPrinterDataOnceAndReleasesItAtDetach) {
  auto module = LoadTestModule("frametest4.bmi");
  ASSERT_TRUE(module);
  auto entry = Export<DllMainProc>(*module, "DllMain");
  auto inits = Export<CounterProc>(*module, "PrinterInits");
  auto frees = Export<CounterProc>(*module, "PrinterFrees");
  auto stored = Export<StoredHandleProc>(*module, "StoredHandle");
  ASSERT_TRUE(entry && inits && frees && stored);
  // One setup so far, from the process attach at load.
  EXPECT_EQ(inits(), 1);

  // Neither a thread attach nor a refused attach touches the printer data.
  int controls = InitCustomControlsCount(module->Handle());
  EXPECT_TRUE(entry(module->Handle(), DLL_THREAD_ATTACH, nullptr));
  EXPECT_FALSE(entry(module->Handle(), DLL_PROCESS_ATTACH, nullptr));
  // The printer variant initialises the custom controls at every call, the refused attach
  // included, so the count rises by 2.
  EXPECT_EQ(InitCustomControlsCount(module->Handle()), controls + 2);
  EXPECT_EQ(inits(), 1);
  EXPECT_EQ(frees(), 0);

  EXPECT_TRUE(entry(module->Handle(), DLL_PROCESS_DETACH, nullptr));
  // Detach clears the handle and releases the printer data once.
  EXPECT_EQ(stored(), nullptr);
  EXPECT_EQ(frees(), 1);
  // With the handle forgotten, a new attach is accepted again.
  EXPECT_TRUE(entry(module->Handle(), DLL_PROCESS_ATTACH, nullptr));
  // The accepted attach sets up the printer data a second time.
  EXPECT_EQ(inits(), 2);
}

// Uses the filter module's string table (entry 1 its class title, 2 its category, 4 a long text)
// through the string loader the module exports for the tests.
class PluginStrings : public ::testing::Test {
 protected:
  void SetUp() override {
    module = LoadTestModule("frametest5.flt");
    ASSERT_TRUE(module);
    loadString = Export<LoadStringProc>(*module, "TestLoadString");
    ASSERT_TRUE(loadString);
  }
  std::unique_ptr<PluginModule> module;
  LoadStringProc loadString = nullptr;
};

TEST_F(PluginStrings, ShareOneBufferThatEachCallOverwrites) {
  const char* category = loadString(2);
  ASSERT_NE(category, nullptr);
  EXPECT_STREQ(category, "Image Filter");
  const char* title = loadString(1);
  // The same buffer pointer comes back, so loading entry 1 overwrote the category text that the
  // first pointer still shows.
  EXPECT_EQ(title, category);
  EXPECT_STREQ(category, "Frame Test Filter");
}

TEST_F(PluginStrings, KeepAtMost255Characters) {
  // Entry 4 holds 300 letters running through the alphabet.
  std::string expected;
  // The buffer holds 256 bytes with the terminator, so only the first 255 letters of entry 4 come
  // back, running a to z over and over.
  for (int i = 0; i < 255; ++i) expected += char('a' + i % 26);
  const char* text = loadString(4);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text, expected);
}

TEST_F(PluginStrings, NullForAMissingEntryOrWithoutAHandle) {
  EXPECT_EQ(loadString(99), nullptr);
  auto entry = Export<DllMainProc>(*module, "DllMain");
  ASSERT_TRUE(entry);
  // The exclusive variant's detach clears the handle, so every string load after it gives null.
  EXPECT_TRUE(entry(module->Handle(), DLL_PROCESS_DETACH, nullptr));
  EXPECT_EQ(loadString(1), nullptr);
  // The class title and the description come from the string table, so they are null as well.
  EXPECT_EQ(module->ClassDesc(0)->ClassTitle(), nullptr);
  EXPECT_EQ(module->Description(), nullptr);
}

}  // namespace
