// Speed of the scatter utility's point table: "Apply" on a 12-face box
// emitter with "Use Centroid" and "Use Edges" ticked, at subdivision depth 6
// (about 280 thousand points), and with the object count at 0, so that
// every iteration builds the table and makes no copy. The utility is driven
// through its page as the host shows it.
//
// Run: build/native/bin/scatter_bench
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "benchsupport.h"
#include "interface.h"
#include "plugapi.h"
#include "resource.h"
#include "scatter.h"
#include "standin/uiscript.h"
#include "utilapi.h"

namespace {

// A cube of side 100: eight corners, two triangles a side.
class Box : public SimpleObject {
 public:
  Class_ID ClassID() override { return Class_ID(0xB0C5, 1); }
  void GenerateMesh(SceneTime) override {
    meshCache.setNumVerts(8);
    for (int i = 0; i < 8; ++i)
      meshCache.setVert(i, Point3(float(100 * (i & 1)), float(100 * (i >> 1 & 1)), float(100 * (i >> 2))));
    const int sides[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    meshCache.setNumFaces(12);
    for (int side = 0; side < 6; ++side) {
      const int* c = sides[side];
      meshCache.faces[2 * side].setVerts(c[0], c[1], c[2]);
      meshCache.faces[2 * side + 1].setVerts(c[0], c[2], c[3]);
      meshCache.faces[2 * side].setSmGroup(1u << side);
      meshCache.faces[2 * side + 1].setSmGroup(1u << side);
    }
    meshCache.InvalidateGeomCache();
    meshValidity = AlwaysValid;
  }
  ReferenceTarget* Clone(RemapDir&) override { return new Box; }
};

// Runs a UI script on the page; its error, or "".
std::string RunOnPage(HWND page, const standin::Script& script) {
  standin::StartScript(script);
  standin::RunScript(page);
  return standin::FinishScript();
}

void BuildPointTable(benchmark::State& state) {
  std::string error;
  std::unique_ptr<PluginModule> module = PluginModule::Load(ModulePath("scatter.dlu"), &error);
  if (!module) return state.SkipWithError(error.c_str());
  auto* utility = static_cast<ScatterUtility*>(module->ClassDesc(0)->NewInstance(FALSE));
  IObjParam ip;
  ip.NewNodeForObject(new Box)->AssignName("Emitter");
  INode* marker = ip.NewNodeForObject(new Box);
  marker->AssignName("Marker");
  Matrix3 aside;
  aside.SetTrans(Point3(500, 500, 0));
  marker->SetTransform(0, aside);
  UtilityPanel panel(&ip);
  panel.Open(utility);
  HWND page = ip.FindRollup("Scatter Main");
  error = RunOnPage(page, standin::Script()
                              .Click(IDC_PICK_SCATTER_OBJECT)
                              .Line("pick Marker")
                              .Click(IDC_PICK_EMITTER)
                              .Line("pick Emitter")
                              .Type(IDC_DEPTH, "6")
                              .Key("enter")
                              .Type(IDC_COUNT, "0")
                              .Key("enter")
                              .Click(IDC_USE_CENTROID)
                              .Click(IDC_USE_EDGES));
  if (!error.empty()) return state.SkipWithError(error.c_str());
  for (auto _ : state) {
    error = RunOnPage(page, standin::Script().Click(IDC_APPLY));
    if (!error.empty()) return state.SkipWithError(error.c_str());
  }
  state.counters["points"] = utility->PointCount();
  panel.ClosePanel();
}

BENCHMARK(BuildPointTable)->Name("scatter/depth6box")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
