// The command-line host's scene reader: a scene file's statements loaded into
// a new scene, which is then saved and turned into geometry, as
// `host3d modify --scene ... --save ... --obj ...` runs it. Object
// statements name the modules by their paths in the build.
#include <dlfcn.h>

#include <cstring>
#include <filesystem>
#include <memory>

#include "fuzzing.h"
#include "interface.h"
#include "plugapi.h"
#include "scenefile.h"

namespace {

std::string RealPath(const char* path) {
  std::error_code error;
  std::filesystem::path real = std::filesystem::canonical(path, error);
  return error ? std::string() : real.string();
}

bool InOwnBuild(const char* path) {
  static const std::string bin = RealPath(MODULE_DIR) + "/";
  return RealPath(path).compare(0, bin.size(), bin) == 0;
}

}  // namespace

// A statement may name any module file on the disk, but a module of another
// build can bring a runtime that cannot live in this process (the other
// sanitizer build's, say), so the harness keeps to its own build: a module
// whose real place is outside this build's bin folder is refused before it is
// mapped, and the host's loader sees the load fail as for a file it cannot
// open.
extern "C" void* dlopen(const char* file, int flags) {
  // The next dlopen is the shared sanitizer runtime's, loaded first, whose
  // wrapper lets its reports name the modules opened later.
  static void* (*const systemOpen)(const char*, int) =
      reinterpret_cast<void* (*)(const char*, int)>(dlsym(RTLD_NEXT, "dlopen"));
  // A null name opens the program itself, and a name without a folder one of
  // the system's libraries; the host's loader names every module by its path.
  if (file && strchr(file, '/') && !InOwnBuild(file)) return nullptr;
  return systemOpen(file, flags);
}

// libFuzzer reads every instrumented module's coverage counters after each
// run, so no module may be unmapped once loaded, and the host unloads every
// module that makes no object. Closing is therefore left undone for the
// process's life: the host's loader calls this in place of the system's.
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
    objects += std::string("object ") + object + " " + SceneWord(fuzzing::ModulePath(object)) + "\nmove " + object +
               " 1,2,3\n";
  const std::string scenes[][2] = {
      {"shapes.scene",
       "shape trunk 0,0,0 0,0,10\nshape leaf closed 0,0,0 1,0,0 1,1,0\ncolour trunk 0x0000FF\n"
       "transform leaf 0,1,0 -1,0,0 0,0,1 7,8,9\nlink leaf trunk\n"},
      {"objects.scene", objects + "link knot.dlo terrain.dlo\n"},
      {"knot.scene", "object k " + SceneWord(fuzzing::ModulePath("knot.dlo")) + " Radius=12.5 Segments=20 #3=0.5\n"},
  };
  for (const auto& scene : scenes) {
    IObjParam ip;
    SceneFile file;
    std::string error;
    // A seed the reader refuses would leave the corpus without it unseen.
    if (!file.LoadText(ip, scene[1], scene[0], &error)) {
      fprintf(stderr, "scene seed refused: %s\n", error.c_str());
      exit(1);
    }
    fuzzing::Seed(folder, scene[0], file.Save(ip));
  }
  // A module the host loads, refuses and unloads again, which is never one
  // of those kept loaded.
  fuzzing::Seed(folder, "refused.scene",
                "object broken " + SceneWord(fuzzing::ModulePath("testmodules/nolibclassdesc.dlo")) + "\n");
  // A module of another build, named through this build's bin folder: the
  // harness refuses it, and mapping it would end the process.
  fuzzing::Seed(folder, "outsider.scene",
                "object far " +
                    SceneWord(fuzzing::ModulePath(std::filesystem::relative(OUTSIDER_MODULE, MODULE_DIR).string())) +
                    "\n");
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
