// The stand-in's resource parser: a module's compiled resources (.res bytes)
// parsed, and every dialog template among them parsed as a dialog is built
// from it.
#include <stdexcept>

#include "dialog_template.h"
#include "fuzzing.h"
#include "standin/resources.h"

namespace {

const WORD kDialogType = 5;

// The resources windres compiled for the build's modules and programs.
void WriteSeeds(const std::string& folder) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(BUILD_DIR))
    if (entry.path().extension() == ".res")
      fuzzing::Seed(folder, entry.path().filename().string(), fuzzing::ReadBytes(entry.path().string()));
}

}  // namespace

FUZZ_HARNESS(WriteSeeds)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    for (const standin::Resource& resource : standin::ParseResourceFile(data, size))
      if (resource.type.isId && resource.type.id == kDialogType) {
        try {
          standin::ParseDialogTemplate(resource.data, resource.size);
        } catch (const std::runtime_error&) {
        }
      }
  } catch (const std::runtime_error&) {
  }
  return 0;
}
