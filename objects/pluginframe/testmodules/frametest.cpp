// A module on the plug-in frame whose variant, instance kind and texts are
// chosen by the build (ENTRY, VERSION, STATIC_INSTANCE, ANY_INDEX, PRINTER,
// STRING_TABLE), with a few extra exports through which the tests look at
// what the frame did.
#include "pluginframe.h"
#include "resources/resource.h"
#include "testinstance.h"

namespace {

#ifdef STATIC_INSTANCE
class StaticTestInstance : public TestInstance {
 public:
  void DeleteThis() override {}
};
StaticTestInstance theInstance;
typedef StaticInstanceDescriptor<StaticTestInstance, TestInstance, theInstance> InstanceKind;
#else
typedef NewInstanceDescriptor<TestInstance, TestInstance> InstanceKind;
#endif

#ifdef STRING_TABLE
const char* Text(int id, const char*) { return LoadPluginString(id); }
#else
const char* Text(int, const char* literal) { return literal; }
#endif

class TestDescriptor : public InstanceKind {
 public:
  int IsUserVisible() override { return 1; }
  const char* ClassTitle() override { return Text(IDS_CLASS_TITLE, "Frame Test"); }
  SClass_ID SuperClassID() override { return GeometryClass; }
  Class_ID ClassID() override { return Class_ID(0x1234ABCD, VERSION); }
  const char* CategoryName() override { return Text(IDS_CATEGORY, "Frame Tests"); }
};

TestDescriptor testDescriptor;

#ifdef PRINTER
int printerInits = 0;
int printerFrees = 0;
void InitPrinterData() { ++printerInits; }
void FreePrinterData() { ++printerFrees; }
const PrinterDataHooks printerHooks = {InitPrinterData, FreePrinterData};
#endif

}  // namespace

const PluginModuleInfo thePluginModule = {
    &testDescriptor,
    "Frame test module",
    VERSION,
    ENTRY,
#ifdef STRING_TABLE
    IDS_DESCRIPTION,
#else
    0,
#endif
#ifdef ANY_INDEX
    true,
#else
    false,
#endif
#ifdef PRINTER
    &printerHooks,
#else
    nullptr,
#endif
};

MODULE_EXPORT HINSTANCE StoredHandle() { return hInstance; }
MODULE_EXPORT const char* TestLoadString(int id) { return LoadPluginString(id); }
#ifdef PRINTER
MODULE_EXPORT int PrinterInits() { return printerInits; }
MODULE_EXPORT int PrinterFrees() { return printerFrees; }
#endif
