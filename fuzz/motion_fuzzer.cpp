// The curve module's motion-to-path server reading a motion file the user
// chose, through the stand-in LW host as the host runs it.
#include "fuzzing.h"
#include "lwhost.h"

namespace {

const lwhost::Module& CurveModule() {
  static lwhost::Module module(fuzzing::ModulePath("curvekeys.p"));
  return module;
}

lwhost::Script ChooseFile(const std::string& path) {
  lwhost::Script script;
  script.files = {{true, path}};
  return script;
}

// Motion files written by the module's own path-to-motion server from a
// selection of points, with the default and with a wide key spacing.
void WriteSeeds(const std::string& folder) {
  lwhost::Mesh mesh;
  const double positions[4][3] = {{1.5, -2, 0.25}, {0, 0, 0}, {-1e-7, 123456.789, 3}, {7, 7, 7}};
  for (const auto& position : positions) {
    lwhost::MeshPoint point;
    for (int k = 0; k < 3; ++k) point.position[k] = position[k];
    point.flags = ElementSelected;
    mesh.points.push_back(point);
  }
  for (const char* spacing : {"5", "300"}) {
    lwhost::Script script = ChooseFile(folder + "/keys" + spacing + ".mot");
    script.panels = {{true, {spacing}}};
    lwhost::Host host(script, mesh);
    host.Activate(CurveModule(), "MeshDataEdit", "Quillons_PathToMotion", 1);
  }
}

}  // namespace

FUZZ_HARNESS(WriteSeeds)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  lwhost::Host host(ChooseFile(fuzzing::InputFile(data, size, "input.mot")));
  host.Activate(CurveModule(), "MeshDataEdit", "Quillons_MotionToPath", 1);
  fuzzing::RequireNoProblems(host.problems);
  return 0;
}
