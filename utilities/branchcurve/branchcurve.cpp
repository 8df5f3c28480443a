/*
 * Grows a tree of noise-displaced spline nodes from the first and last points of a picked shape. A
 * pick runs GenerateFromReference, which seeds the random generator from the seed setting.
 * CountBranches then sizes the tree, and the tree is built by BuildBranch only when it fits
 * TreeNodeBudget, after seeding again. BuildBranch makes a straight spline, displaces it with a
 * noise modifier and makes it a node. At positions chosen by random draws it recursively builds
 * child branches along the curve's tangent. Counting and building draw one number per position in
 * the same depth-first order, so the count describes the tree built.
 */
#include "branchcurve.h"

#include <cstdlib>
#include <ctime>
#include <string>

#include "assert1.h"
#include "hostclass.h"
#include "modstack.h"
#include "pluginframe.h"
#include "utilitydescriptor.h"
#include "randomgen.h"
#include "resource.h"
#include "splshape.h"

namespace {

// The noise modifier's parameters the generator writes.
const int NoiseSeed = 0;
// Parameter indices in the noise modifier's block; only these four are written.
const int NoiseFractal = 2;
const int NoiseRoughness = 3;
const int NoiseStrength = 8;

FractalSplineUtility theUtility;

// The spinners, in the order of the page.
enum Spinner { NoiseSpin, TurbulenceSpin, DepthSpin, SubBranchSpin, DetailSpin, SizeSpin, SeedSpin, SpinnerCount };
ISpinnerControl* spinners[SpinnerCount];

// The largest float that converts to an int: the seed spinner's upper
// limit. 2^31 itself, one more than the largest int, would overflow the
// conversion when the user took the spinner to its top.
const float SeedLimit = 2147483520.0f;

// Bound to GenerateFromReference, which receives the picked node.
BuildFromShapePickMode<FractalSplineUtility, theUtility, &FractalSplineUtility::GenerateFromReference> theShapePickMode;

class FractalSplineDescriptor : public UtilityDescriptor<FractalSplineUtility, theUtility> {
 public:
  const char* ClassTitle() override { return "Fractal Spline Generator"; }
  Class_ID ClassID() override { return FractalSplineClassID; }
  const char* CategoryName() override { return "Brightwork Tools"; }
};
FractalSplineDescriptor theDescriptor;

// The positions along a branch, as the generation visits them: u runs in
// single precision, so some details try one position more than detail.
template <typename Visit>
void ForEachPosition(int detail, Visit visit) {
  // The step is added in double and rounded to float. For detail 4, u takes 0, 0.25, 0.5 and 0.75
  // exactly and stops at 1.0, so a branch may start at the very beginning but never at the end.
  for (float u = 0.0f; u < 1.0; u = static_cast<float>(u + 1.0 / detail)) visit(u);
}

// Whether a sub-branch grows where the generator gave r; equality admits.
bool GrowsAt(int r, float p) { return r / 32767.0 <= p; }

void RefuseLargeTree(Interface* ip) {
  std::string text = "This tree would have more than " + std::to_string(TreeNodeBudget) +
                     " branches. Lower the Branch Depth or the Sub-Branches.";
  MessageBoxA(ip->MainWindow(), text.c_str(), "Fractal Spline Generator", MB_OK | MB_ICONEXCLAMATION);
}

// The straight spline of detail + 1 corner knots from start to end.
SplineShape* StraightBranch(Point3 start, Point3 end, int detail) {
  // Detail is at least 1 on the page. From (0,0,0) to (8,0,0) at detail 4 the knots fall at x = 0,
  // 2, 4, 6, 8.
  Point3 step = (end - start) / float(detail);
  auto* shape = new SplineShape;
  shape->shapeData.Init();
  Spline3D* spline = shape->shapeData.NewSpline(KTYPE_CORNER, KTYPE_BEZIER, PARM_UNIFORM);
  for (int i = 0; i <= detail; ++i)
    spline->AddKnot(SplineKnot(KTYPE_CORNER, LTYPE_LINE, start + step * float(i), Point3(), Point3()), -1);
  return shape;
}

}  // namespace

const PluginModuleInfo thePluginModule = {&theDescriptor, "Default Utilities", 110, EntryInitOnce};

FractalSplineUtility::FractalSplineUtility() {
  // llabs keeps a negative clock value from wrapping, and the first draw becomes the session's
  // starting seed.
  SeedRandomNumbers(static_cast<unsigned int>(std::llabs(static_cast<long long>(std::time(nullptr)))));
  seed = RandomNumber();
}

int FractalSplineUtility::PageTemplate() { return IDD_FRACTAL_SPLINE; }
DLGPROC FractalSplineUtility::PageProc() { return FractalSplineDialogProc; }
const char* FractalSplineUtility::PageTitle() { return "Fractal Spline Generator"; }

void FractalSplineUtility::SetUpPage(HWND window) {
  pickButton = SetUpPickButton(window, IDC_PICK_REFERENCE);
  spinners[NoiseSpin] =
      AttachFloatSpinner(window, IDC_NOISE_PERCENT_SPIN, IDC_NOISE_PERCENT, 0.0f, 200.0f, 1.0f, noisePercent);
  spinners[TurbulenceSpin] =
      AttachFloatSpinner(window, IDC_TURBULENCE_SPIN, IDC_TURBULENCE, 0.0f, 1.0f, 0.05f, turbulence);
  spinners[DepthSpin] =
      AttachIntSpinner(window, IDC_BRANCH_DEPTH_SPIN, IDC_BRANCH_DEPTH, 1.0f, 10.0f, 1.0f, branchDepth);
  spinners[SubBranchSpin] =
      AttachIntSpinner(window, IDC_SUB_BRANCHES_SPIN, IDC_SUB_BRANCHES, 0.0f, 25.0f, 1.0f, subBranches);
  spinners[DetailSpin] = AttachIntSpinner(window, IDC_DETAIL_SPIN, IDC_DETAIL, 1.0f, 255.0f, 1.0f, detail);
  spinners[SizeSpin] = AttachFloatSpinner(window, IDC_BRANCH_SIZE_SPIN, IDC_BRANCH_SIZE, 0.0f, 1.0f, 0.05f, branchSize);
  // Seeds run from 1 up to SeedLimit, every one an int.
  spinners[SeedSpin] = AttachIntSpinner(window, IDC_SEED_SPIN, IDC_SEED, 1.0f, SeedLimit, 1.0f, seed);
}

void FractalSplineUtility::ReleasePage() {
  ReleaseICustButton(pickButton);
  pickButton = nullptr;
  ReleaseSpinners(spinners, SpinnerCount);
}

void FractalSplineUtility::ReadSettings() {
  noisePercent = spinners[NoiseSpin]->FloatValue();
  turbulence = spinners[TurbulenceSpin]->FloatValue();
  branchDepth = spinners[DepthSpin]->IntValue();
  subBranches = spinners[SubBranchSpin]->IntValue();
  detail = spinners[DetailSpin]->IntValue();
  branchSize = spinners[SizeSpin]->FloatValue();
  seed = spinners[SeedSpin]->IntValue();
}

void FractalSplineUtility::NewSeed() {
  seed = RandomNumber();
  spinners[SeedSpin]->SetIntValue(seed, FALSE);
}

long FractalSplineUtility::CountBranches(int depth) {
  // With branchDepth 2, depths 1 and 2 count and depth 3 gives 0.
  if (branchDepth < depth) return 0;
  float p = float(subBranches) / float(detail);
  long count = 1;
  ForEachPosition(detail, [&](float) {
    // Once count passes the budget, recursion stops but the draws go on. The total can overshoot
    // by one subtree, which is enough to refuse.
    if (GrowsAt(RandomNumber(), p) && count <= TreeNodeBudget) count += CountBranches(depth + 1);
  });
  return count;
}

void FractalSplineUtility::GenerateFromReference(INode* reference) {
  SceneTime t = ip->CurrentTime();
  SeedRandomNumbers(static_cast<unsigned int>(seed));
  ObjectState state = reference->WorldStateAt(t, TRUE);
  if (!state.obj || state.obj->SuperClassID() != ShapeClass) {
    assert1(__LINE__, __FILE__);
    return;
  }
  // The tree follows from the seed alone, so its size is known before any
  // branch is built; counting draws the same numbers, so the generator is
  // seeded again for the generation itself.
  if (CountBranches(1) > TreeNodeBudget) {
    SeedRandomNumbers(static_cast<unsigned int>(seed));
    RefuseLargeTree(ip);
    return;
  }
  // Built from the start of the seed's sequence, so BuildBranch draws the numbers the count saw.
  SeedRandomNumbers(static_cast<unsigned int>(seed));
  auto* clone = dynamic_cast<ShapeObject*>(state.obj->Clone(NoRemap()));
  if (!clone) {
    assert1(__LINE__, __FILE__);
    return;
  }
  Matrix3 transform = reference->ObjectTransform(t);
  // Only curve 0's points at fractions 0 and 1 are used; the rest of the reference's shape is
  // ignored.
  Point3 start = clone->PointOnCurve(t, 0, 0.0f);
  Point3 end = clone->PointOnCurve(t, 0, 1.0f);
  clone->DeleteThis();
  INode* root = BuildBranch(start, end, 1, transform);
  // Overrides the depth colour BuildBranch gave the root.
  if (root) root->SetWireframeColor(0x000000FF);
  ip->RedrawViewports(t, 8, FALSE);
}

INode* FractalSplineUtility::BuildBranch(Point3 start, Point3 end, int depth, Matrix3 transform) {
  if (branchDepth < depth) return nullptr;
  SceneTime t = ip->CurrentTime();
  SplineShape* shape = StraightBranch(start, end, detail);
  IDerivedObject* derived = CreateDerivedObject(shape);
  auto* noise = dynamic_cast<Modifier*>(CreateByClassID(ModifierClass, noiseModClassID));
  IParamArray* params = noise ? noise->GetParamBlock() : nullptr;
  if (!params) {
    assert1(__LINE__, __FILE__);
    if (noise) noise->DeleteThis();
    derived->DeleteThis();
    return nullptr;
  }
  params->PutValue(NoiseFractal, 0, 1);
  params->PutValue(NoiseRoughness, 0, turbulence);
  float length = shape->CurveLength(t, 0);
  // A branch 10 long at 50% gets a strength of 5 on each axis.
  params->PutValue(NoiseStrength, 0, Point3(length, length, length) * (noisePercent / 100.0f));
  // Every branch uses the tree's seed for its noise.
  params->PutValue(NoiseSeed, 0, seed);
  derived->PushModifier(noise, nullptr, 0);

  auto* displaced = static_cast<ShapeObject*>(derived->Eval(t).obj);
  Point3 first = displaced->PointOnCurve(0, 0, 0.0f);
  INode* node = ip->NewNodeForObject(displaced);
  // The node holds the displaced curve; the derived object, the straight
  // spline and the modifier have served.
  derived->DeleteThis();
  CStr name("Fractal Spline");
  ip->EnsureUniqueName(name);
  Matrix3 tm = transform;
  // The noise can move the first knot, so the node is shifted to put it back on start. With an
  // identity transform, first at (1,0,0) and start at the origin, it moves by (-1,0,0).
  tm.Translate(start * transform - first * transform);
  node->SetTransform(t, tm);
  node->AssignName(name);

  float p = float(subBranches) / float(detail);
  ForEachPosition(detail, [&](float u) {
    if (!GrowsAt(RandomNumber(), p)) return;
    Point3 s = displaced->PointOnCurve(t, 0, u);
    // A child runs along the tangent scaled by branchSize times this curve's length: a length of
    // 20 at size 0.5 scales it by 10.
    Point3 e = s + displaced->TangentOnCurve(t, 0, u) * (displaced->CurveLength(t, 0) * branchSize);
    // The child starts in this node's object space, so transforms compound down the tree.
    INode* child = BuildBranch(s, e, depth + 1, node->ObjectTransform(t));
    if (child) node->LinkChild(child, 1);
  });
  // Integer division: depth 1 gives 255, 2 gives 127 and 3 gives 85, placed in bits 16 to 23.
  node->SetWireframeColor(DWORD((255 / depth) & 0xFF) << 16);
  return node;
}

void FractalSplineUtility::PageCommand(int id) {
  if (id == IDC_PICK_REFERENCE) {
    ReadSettings();
    ip->EnterPickMode(&theShapePickMode);
  } else if (id == IDC_NEW_SEED) {
    NewSeed();
  }
}

INT_PTR CALLBACK FractalSplineDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM) {
  // Spinner changes are not acted on here; settings are read only when a pick starts.
  return theUtility.ClosablePageMessage(window, message, wParam);
}
