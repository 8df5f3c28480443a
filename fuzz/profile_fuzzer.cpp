// The stand-in's private profile (ini) files: a file read and rewritten the
// way the printer device keeps its stretch setting (an int read, a value
// written back), plus a text read into a short buffer and the key and its
// section removed.
#include <windows.h>

#include "fuzzing.h"

namespace {

const char kSection[] = "defaults";
const char kKey[] = "stretchtofit";

// Files written by the stand-in's own writer.
void WriteSeeds(const std::string& folder) {
  const std::string path = folder + "/printer.ini";
  WritePrivateProfileStringA(kSection, kKey, "1", path.c_str());
  WritePrivateProfileStringA("other", "name", "\"quoted value\"", path.c_str());
  WritePrivateProfileStringA(kSection, "margin", " 12 ", path.c_str());
}

}  // namespace

FUZZ_HARNESS(WriteSeeds)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzzing::InputFile(data, size, "inkwell.ini");
  UINT stretch = GetPrivateProfileIntA(kSection, kKey, 0, path.c_str());
  char text[4];
  GetPrivateProfileStringA(kSection, "margin", "none", text, sizeof text, path.c_str());
  WritePrivateProfileStringA(kSection, kKey, stretch ? "0" : "1", path.c_str());
  GetPrivateProfileIntA(kSection, kKey, 0, path.c_str());
  WritePrivateProfileStringA(kSection, kKey, nullptr, path.c_str());
  WritePrivateProfileStringA(kSection, nullptr, nullptr, path.c_str());
  return 0;
}
