// How the host discovers a module and its class: the class descriptor every
// module implements once, the four exports the host looks up, and the host's
// side of module loading.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "host3dexport.h"
#include "host3dtypes.h"

class Interface;

// The operations in the order of the host's table. The defaults are the
// host's; the pure ones every module supplies.
class PluginClassDescriptor {
 public:
  virtual int IsUserVisible() = 0;
  // A new instance (or the module's one static instance), handed out as a
  // pointer to the host base class of the super-class (Animatable* for
  // objects and modifiers, UtilityPlugin*, ImageFilter*, BitmapIO*); null
  // when it cannot be made.
  virtual void* NewInstance(BOOL loading = FALSE) = 0;
  virtual int StartCreation(Interface*) { return 0; }
  virtual int FinishCreation(Interface*) { return 0; }
  virtual const char* ClassTitle() = 0;
  virtual SClass_ID SuperClassID() = 0;
  virtual Class_ID ClassID() = 0;
  virtual const char* CategoryName() = 0;
  virtual int CanCreate(Interface*) { return 1; }
  virtual int HasClassSettings() { return 0; }
  virtual void EditClassSettings(HWND) {}
  virtual void ResetClassSettings(int) {}
  virtual int OptionalQuery1() { return 0; }
  virtual int OptionalQuery2(void*) { return 0; }
  virtual int OptionalQuery3(void*) { return 0; }

 protected:
  // Descriptors are static objects of their module, never copied or
  // destroyed through this interface.
  ~PluginClassDescriptor() = default;
};

// The module's four exports, by the names the host looks them up with.
typedef const char* (*LibDescriptionProc)();
typedef int (*LibNumberClassesProc)();
typedef PluginClassDescriptor* (*LibClassDescProc)(int index);
typedef ULONG (*LibVersionProc)();

// A module loaded the way the host loads it: LoadLibraryA, then the four
// exports. The module is freed with the object.
class HOST3D_API PluginModule {
 public:
  // Null with a message in *error when the file cannot be loaded, lacks one
  // of the four exports or gives no class descriptor for class 0.
  static std::unique_ptr<PluginModule> Load(const std::string& path, std::string* error);
  ~PluginModule();
  PluginModule(const PluginModule&) = delete;
  PluginModule& operator=(const PluginModule&) = delete;

  HMODULE Handle() const { return module_; }
  const std::string& Path() const { return path_; }
  const char* Description() const { return description_(); }
  int NumberClasses() const { return numberClasses_(); }
  PluginClassDescriptor* ClassDesc(int index) const { return classDesc_(index); }
  ULONG Version() const { return version_(); }

 private:
  PluginModule() = default;

  HMODULE module_ = nullptr;
  std::string path_;
  LibDescriptionProc description_ = nullptr;
  LibNumberClassesProc numberClasses_ = nullptr;
  LibClassDescProc classDesc_ = nullptr;
  LibVersionProc version_ = nullptr;
};
