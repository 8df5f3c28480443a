// The frame every 3D host module is built on: the entry routine, the four
// exports the host discovers a module by, and the module's string loader.
//
// A module links this frame (FRAMES pluginframe) and says who it is in one
// definition of thePluginModule:
//
//   static KnotDescriptor knotDescriptor;
//   const PluginModuleInfo thePluginModule = {&knotDescriptor, "Knot object", 100, EntryInitOnce};
//
// and its .def gives the exports these ordinals (the linker would otherwise
// number them in name order):
//
//   LIBRARY knot.dlo
//   EXPORTS
//     LibDescription @1
//     LibNumberClasses @2
//     LibClassDesc @3
//     LibVersion @4
#pragma once

#include <windows.h>

#include <new>

#include "host3dexport.h"
#include "plugapi.h"

// What the entry routine does with each call (reason codes 0 to 3).
enum EntryVariant {
  // Store the handle; the first call initialises the custom controls, then
  // the common controls.
  EntryInitOnce = 1,
  // Store the handle; the first call initialises the custom controls only.
  EntryInitOnceCustomOnly = 2,
  // Store the handle and initialise both kinds of controls on every call.
  EntryInitEveryCall = 3,
  // The printer device: custom controls on every call; one process attach,
  // which sets up the printer data; detach forgets handle and printer data.
  EntryPrinterDevice = 4,
  // The image filters: one process attach, nothing initialised (their
  // settings dialogs do that); detach forgets the handle.
  EntryExclusive = 5,
};

// The printer data a printer-device module keeps, set up at its process
// attach and released at its detach.
struct PrinterDataHooks {
  void (*InitPrinterData)();
  void (*FreePrinterData)();
};

struct PluginModuleInfo {
  PluginClassDescriptor* descriptor;
  // LibDescription: the literal, or entry descriptionId of the module's
  // string table when that is not 0.
  const char* description;
  ULONG version;
  EntryVariant entry;
  int descriptionId = 0;
  // LibClassDesc answers every index, not only 0, with the descriptor.
  bool anyIndex = false;
  // Required with EntryPrinterDevice, unused otherwise.
  const PrinterDataHooks* printer = nullptr;
};

// Defined once by each module.
extern const PluginModuleInfo thePluginModule;

// The module handle, stored by the entry routine; null before the attach and,
// in the exclusive variants, after the detach.
extern HINSTANCE hInstance;

// Entry `id` of the module's string table in one static 256-byte buffer that
// every call overwrites; null without a module handle or when the entry is
// missing or empty.
const char* LoadPluginString(int id);

// The two kinds of NewInstance. A descriptor of modules that make a new
// instance per call derives from NewInstanceDescriptor<Instance, HostBase>;
// one whose class has a single static instance from
// StaticInstanceDescriptor<Instance, HostBase, instance>.
template <class Instance, class HostBase>
class NewInstanceDescriptor : public PluginClassDescriptor {
 public:
  // The host owns the instance and deletes it through its DeleteThis; a
  // failed allocation gives null.
  void* NewInstance(BOOL) override {
    try {
      return static_cast<HostBase*>(new Instance);
    } catch (const std::bad_alloc&) {
      return nullptr;
    }
  }
};

template <class Instance, class HostBase, Instance& instance>
class StaticInstanceDescriptor : public PluginClassDescriptor {
 public:
  void* NewInstance(BOOL) override { return static_cast<HostBase*>(&instance); }
};

// The exports, declared for the module's own tests and hosts in-process.
MODULE_EXPORT const char* LibDescription();
MODULE_EXPORT int LibNumberClasses();
MODULE_EXPORT PluginClassDescriptor* LibClassDesc(int index);
MODULE_EXPORT ULONG LibVersion();
