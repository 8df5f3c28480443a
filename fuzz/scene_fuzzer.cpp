// The command-line host's scene reader: a scene file's statements loaded into
// a new scene, which is then saved and turned into geometry, as
// `host3d modify --scene ... --save ... --obj ...` runs it. Object
// statements name the modules by their paths in the build.
#include <memory>

#include "fuzzing.h"
#include "interface.h"
#include "plugapi.h"
#include "scenefile.h"

// libFuzzer reads every instrumented module's coverage counters after each
// run, so no module may be unmapped once loaded, and a statement may name any
// module file on the disk, this build's or another's. Closing is therefore
// left undone for the process's life: the host's loader calls this in place
// of the system's.
extern "C" int dlclose(void*) { return 0; }

namespace {

const char* const kObjects[] = {"knot.dlo",       "metaball.dlo",  "moebius.dlo",
                                "sampleform.dlo", "studbrick.dlo", "terrain.dlo"};

// The object modules stay loaded for the process's life, so a statement that
// names one does not load it afresh each run.
void KeepObjectModulesLoaded() {
  static std::vector<std::unique_ptr<PluginModule>> modules = [] {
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
  // A module the host loads, refuses and unloads again, which is never one
  // of those kept loaded.
  fuzzing::Seed(folder, "refused.scene",
                "object broken " + fuzzing::ModulePath("testmodules/nolibclassdesc.dlo") + "\n");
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
