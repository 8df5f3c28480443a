// Speed of the object modules' mesh builders. Each object is made through
// its module's class descriptor as the host makes it, and its mesh is built
// again in every iteration, as after a parameter change: once at the values
// a new object starts with ("default") and once at large segment counts
// that the object's rollup still accepts ("large").
//
// Run: build/native/bin/mesh_bench --benchmark_filter=knot
//      (names are <module>/default and <module>/large)
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "benchsupport.h"
#include "object.h"
#include "plugapi.h"

namespace {

struct Setting {
  const char* name;  // as the object names the parameter
  int value;
};

struct MeshCase {
  const char* module;
  std::vector<Setting> large;
};

const MeshCase meshCases[] = {
    {"knot", {{"Segments", 1000}, {"Sides", 100}}},
    {"metaball", {{"Segments", 500}}},
    {"sampleform", {{"Segments", 200}}},
    // The rollup stops both counts at 100.
    {"terrain", {{"Lsegs", 100}, {"Wsegs", 100}}},
    {"moebius", {{"Lsegs", 1000}, {"Wsegs", 100}}},
    {"studbrick", {{"X squares", 40}, {"Y squares", 40}, {"Cyl Segments", 32}}},
};

// Sets a whole-number parameter at time 0; false when the object has no
// parameter of that name or refuses the value.
bool SetParameter(IParamBlock* block, const Setting& setting) {
  for (int i = 0; i < block->NumParams(); ++i)
    if (std::string(block->GetParamName(i).data()) == setting.name) return block->PutValue(i, 0, setting.value);
  return false;
}

void BuildMesh(benchmark::State& state, const MeshCase& meshCase, bool large) {
  std::string error;
  std::unique_ptr<PluginModule> module = PluginModule::Load(ModulePath(std::string(meshCase.module) + ".dlo"), &error);
  if (!module) return state.SkipWithError(error.c_str());
  PluginClassDescriptor* descriptor = module->ClassDesc(0);
  if (descriptor->SuperClassID() != GeometryClass) return state.SkipWithError("class 0 is no procedural object");
  // Geometry classes hand out their instances as Animatable pointers.
  auto* instance = static_cast<Animatable*>(descriptor->NewInstance(FALSE));
  auto* object = dynamic_cast<SimpleObject*>(instance);
  if (!object || !object->paramBlock) {
    if (instance) instance->DeleteThis();
    return state.SkipWithError("class 0 is no procedural object with a parameter block");
  }
  for (const Setting& setting : large ? meshCase.large : std::vector<Setting>())
    if (!SetParameter(object->paramBlock, setting)) {
      object->DeleteThis();
      return state.SkipWithError((std::string("cannot set ") + setting.name).c_str());
    }
  int faces = 0, verts = 0;
  for (auto _ : state) {
    object->meshValidity = EmptyInterval;
    Mesh& mesh = object->GetMesh(0);
    benchmark::DoNotOptimize(mesh.verts.data());
    faces = mesh.getNumFaces();
    verts = mesh.getNumVerts();
  }
  state.counters["faces"] = faces;
  state.counters["verts"] = verts;
  state.SetItemsProcessed(state.iterations() * faces);
  object->DeleteThis();
}

}  // namespace

int main(int argc, char** argv) {
  for (const MeshCase& meshCase : meshCases)
    for (bool large : {false, true})
      benchmark::RegisterBenchmark((std::string(meshCase.module) + (large ? "/large" : "/default")).c_str(),
                                   [&meshCase, large](benchmark::State& state) { BuildMesh(state, meshCase, large); })
          ->Unit(benchmark::kMicrosecond);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
