// The command-line host's scene reader: a scene file's statements loaded into
// a new scene, which is then saved and turned into geometry, as
// `host3d modify --scene ... --save ... --obj ...` runs it. Object
// statements name the modules by their paths in the build.
#include <dlfcn.h>

#include <filesystem>
#include <memory>

#include "fuzzing.h"
#include "interface.h"
#include "plugapi.h"
#include "scenefile.h"

namespace {

const char* const kObjects[] = {"knot.dlo",       "metaball.dlo",  "moebius.dlo",
                                "sampleform.dlo", "studbrick.dlo", "terrain.dlo"};

// The object modules stay loaded for the process's life, so a statement that
// names one does not load it afresh each run. Every other file of the build
// that can be loaded is kept mapped too (a statement may name any path, under
// any name, which is then unloaded): libFuzzer reads each instrumented
// module's coverage counters after every run.
void KeepObjectModulesLoaded() {
  static std::vector<std::unique_ptr<PluginModule>> modules = [] {
    for (const auto& entry : std::filesystem::directory_iterator(MODULE_DIR))
      if (entry.is_regular_file()) dlopen(entry.path().c_str(), RTLD_LAZY | RTLD_LOCAL | RTLD_NODELETE);
    std::vector<std::unique_ptr<PluginModule>> loaded;
    std::string error;
    for (const char* object : kObjects) loaded.push_back(PluginModule::Load(fuzzing::ModulePath(object), &error));
    return loaded;
  }();
}

// Scenes saved by the host's own writer: shapes open and closed, every
// object with a few parameters, moves, transforms, colours and links.
void WriteSeeds(const std::string& folder) {
  KeepObjectModulesLoaded();
  std::string objects;
  for (const char* object : kObjects)
    objects += std::string("object ") + object + " " + fuzzing::ModulePath(object) + "\nmove " + object + " 1,2,3\n";
  const std::string scenes[][2] = {
      {"shapes.scene",
       "shape trunk 0,0,0 0,0,10\nshape leaf closed 0,0,0 1,0,0 1,1,0\ncolour trunk 0x0000FF\n"
       "transform leaf 0,1,0 -1,0,0 0,0,1 7,8,9\nlink leaf trunk\n"},
      {"objects.scene", objects + "link knot.dlo terrain.dlo\n"},
      {"knot.scene", "object k " + fuzzing::ModulePath("knot.dlo") + " Radius=12.5 Segments=20 #3=0.5\n"},
  };
  for (const auto& scene : scenes) {
    IObjParam ip;
    SceneFile file;
    std::string error;
    if (file.LoadText(ip, scene[1], scene[0], &error)) fuzzing::Seed(folder, scene[0], file.Save(ip));
  }
}

}  // namespace

FUZZ_HARNESS(WriteSeeds)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  KeepObjectModulesLoaded();
  IObjParam ip;
  SceneFile file;
  std::string error;
  if (!file.LoadText(ip, std::string(reinterpret_cast<const char*>(data), size), "fuzz", &error)) return 0;
  file.Save(ip);
  SceneObj(ip, 0);
  return 0;
}
