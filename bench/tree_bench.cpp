// Speed of the host's scene as a utility fills it: the fractal spline
// generator grows a tree of depth 4 with 20 sub-branches and detail 20 from
// a straight line (every branch grows at each of its 20 positions: 8,421
// nodes, each named uniquely by the host). Each iteration is the whole run:
// a fresh scene, the page opened and driven as the user would, the tree
// grown, the page closed and the scene freed.
//
// Run: build/native/bin/tree_bench
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "benchsupport.h"
#include "inode.h"
#include "interface.h"
#include "plugapi.h"
#include "resource.h"
#include "splshape.h"
#include "standin/uiscript.h"
#include "utilapi.h"

namespace {

INode* Line(IObjParam& ip, const char* name, const Point3& from, const Point3& to) {
  auto* shape = new SplineShape;
  Spline3D* spline = shape->shapeData.NewSpline();
  for (const Point3& p : {from, to}) spline->AddKnot(SplineKnot(KTYPE_CORNER, LTYPE_LINE, p, Point3(), Point3()));
  INode* node = ip.NewNodeForObject(shape);
  node->AssignName(name);
  return node;
}

int CountBelow(INode* parent) {
  int count = parent->ChildCount();
  for (int i = 0; i < parent->ChildCount(); ++i) count += CountBelow(parent->ChildAt(i));
  return count;
}

void GrowTree(benchmark::State& state) {
  std::string error;
  std::unique_ptr<PluginModule> module = PluginModule::Load(ModulePath("branchcurve.dlu"), &error);
  if (!module) return state.SkipWithError(error.c_str());
  auto* utility = static_cast<UtilityPlugin*>(module->ClassDesc(0)->NewInstance(FALSE));
  standin::Script script;
  script.Type(IDC_BRANCH_DEPTH, "4").Key("enter");
  script.Type(IDC_SUB_BRANCHES, "20").Key("enter");
  script.Type(IDC_DETAIL, "20").Key("enter");
  script.Click(IDC_PICK_REFERENCE).Line("pick Trunk");
  int nodes = 0;
  for (auto _ : state) {
    IObjParam ip;
    Line(ip, "Trunk", Point3(0, 0, 0), Point3(0, 100, 0));
    UtilityPanel panel(&ip);
    panel.Open(utility);
    standin::StartScript(script);
    standin::RunScript(ip.FindRollup("Fractal Spline Generator"));
    error = standin::FinishScript();
    panel.ClosePanel();
    if (!error.empty()) return state.SkipWithError(error.c_str());
    nodes = CountBelow(ip.GetRootNode()) - 1;
  }
  state.counters["nodes"] = nodes;
}

BENCHMARK(GrowTree)->Name("branchcurve/depth4x20x20")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
