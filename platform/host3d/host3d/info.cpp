// host3d info MODULE...: what the host reads from each module, one
// "key: value" line each, a blank line between modules.
#include <cinttypes>
#include <cstdio>
#include <string>
#include <vector>

#include "commands.h"
#include "plugapi.h"

namespace {

const char* TextOrNull(const char* text) { return text ? text : "(null)"; }

// Shows one module; *shown counts the modules shown, which a blank line
// separates.
bool ShowModule(const std::string& path, int* shown) {
  std::string error;
  std::unique_ptr<PluginModule> module = PluginModule::Load(path, &error);
  if (!module) {
    // The error goes to standard error in its place among the lines shown.
    Fail(error);
    return false;
  }
  if ((*shown)++ > 0) std::printf("\n");
  std::printf("module: %s\n", path.c_str());
  std::printf("LibDescription: %s\n", TextOrNull(module->Description()));
  std::printf("LibVersion: %" PRIu32 "\n", static_cast<uint32_t>(module->Version()));
  std::printf("LibNumberClasses: %d\n", module->NumberClasses());
  PluginClassDescriptor* descriptor = module->ClassDesc(0);
  Class_ID id = descriptor->ClassID();
  std::printf("ClassTitle: %s\n", TextOrNull(descriptor->ClassTitle()));
  std::printf("CategoryName: %s\n", TextOrNull(descriptor->CategoryName()));
  std::printf("SuperClassID: 0x%" PRIX32 "\n", static_cast<uint32_t>(descriptor->SuperClassID()));
  std::printf("ClassID: (0x%08" PRIX32 ", 0x%08" PRIX32 ")\n", static_cast<uint32_t>(id.PartA()),
              static_cast<uint32_t>(id.PartB()));
  return true;
}

}  // namespace

int RunInfo(const std::vector<std::string>& args) {
  if (args.empty()) {
    std::fprintf(stderr, "usage: host3d info MODULE...\n");
    return kExitUsage;
  }
  bool ok = true;
  int shown = 0;
  for (const std::string& path : args) ok = ShowModule(path, &shown) && ok;
  return ok ? 0 : kExitFailure;
}
