/*
 * Lofts a picked shape node and its shape descendants into tapered tubes linked as the picked
 * hierarchy is. A pick or a spinner change leads to GenerateLofts, which watches the source node
 * and the root tube as references and builds the tubes through LoftBranch. LoftBranch builds each
 * tube from two circle sections and a cloned path, builds its children first, then records it in
 * tubeList. DeleteLofts removes the recorded tubes, and RegenerateLofts does so before building
 * again from the source node. Closing the page forgets every reference, so the next tubes begin a
 * new list.
 */
#include "lightninglofter.h"

#include "assert1.h"
#include "hostclass.h"
#include "loft.h"
#include "pluginframe.h"
#include "utilitydescriptor.h"
#include "resource.h"
#include "shape.h"

namespace {

// References of the utility: the source node, the root tube, then the tube
// list.
const int SourceRef = 0;
const int RootTubeRef = 1;
// Reference indices from 2 up map onto tubeList, so tubeList[k] is reference 2 + k.
const int FirstTubeRef = 2;

const DWORD TubeColour = 0x0000FFFF;      // yellow
const DWORD RootTubeColour = 0x0000FF00;  // green
// Where every tube below the top ends.
const float TipRadius = 0.01f;

LightningLofterUtility theUtility;

// The spinners, in the order of the page.
enum Spinner { Radius1Spin, Radius2Spin, FalloffSpin, GeomIdSpin, SpinnerCount };
// Filled by SetUpPage and released by ReleasePage; ReadSettings may only run in between.
ISpinnerControl* spinners[SpinnerCount];

// Bound to theUtility's LoftPicked, which receives the picked node.
BuildFromShapePickMode<LightningLofterUtility, theUtility, &LightningLofterUtility::LoftPicked> theShapePickMode;

class LightningLofterDescriptor : public UtilityDescriptor<LightningLofterUtility, theUtility> {
 public:
  const char* ClassTitle() override { return "Lightning Lofter"; }
  Class_ID ClassID() override { return LightningLofterClassID; }
  const char* CategoryName() override { return "Brightwork Tools"; }
};
LightningLofterDescriptor theDescriptor;

// A host circle of this radius, or null (reported) when the host gives
// none or it has no parameters.
ShapeObject* NewCircle(float radius) {
  // Both failures are reported through assert1 and give null, which the caller must handle.
  auto* circle = dynamic_cast<ShapeObject*>(CreateByClassID(ShapeClass, circleClassID));
  if (!circle) {
    assert1(__LINE__, __FILE__);
    return nullptr;
  }
  IParamArray* params = circle->GetParamBlock();
  if (!params) {
    assert1(__LINE__, __FILE__);
    // The circle already made is freed, so a failed call leaves nothing behind.
    circle->DeleteThis();
    return nullptr;
  }
  // Parameter 0 of the circle's block takes the radius.
  params->PutValue(0, 0, radius);
  return circle;
}

int LoftSetSection(LoftObject* loft, ShapeObject* shape, float position, Matrix3* tm) {
  // On refusal ShapesChanged is skipped and 0 returned; LoftBranch ignores the result.
  if (!loft->SetCrossSectionShape(shape, position, tm, 1)) return 0;
  loft->ShapesChanged();
  return 1;
}

int LoftSetPath(LoftObject* loft, ShapeObject* shape) {
  if (!loft->SetPathShape(shape)) return 0;
  loft->ShapesChanged();
  return 1;
}

void ReportStoppedAtFullList(Interface* ip) {
  // The 254 in the text must match TubeListSize.
  MessageBoxA(ip->MainWindow(),
              "The lofter stopped at 254 tubes, the most it keeps while its page is open: "
              "the rest of the hierarchy has no tubes. Close the page to start a new set of tubes.",
              "Lightning Lofter", MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

const PluginModuleInfo thePluginModule = {&theDescriptor, "Default Utilities", 110, EntryInitOnce};

// The nodes outlive the module in the scene: they forget the utility here.
LightningLofterUtility::~LightningLofterUtility() { ForgetNodes(); }

// Always 2 + 254 = 256, whatever tubeCount is; unused tube slots hold null.
int LightningLofterUtility::NumRefs() { return FirstTubeRef + TubeListSize; }

RefTargetHandle LightningLofterUtility::GetReference(int i) {
  if (i == SourceRef) return sourceNode;
  if (i == RootTubeRef) return rootTube;
  return i >= FirstTubeRef && i < NumRefs() ? tubeList[i - FirstTubeRef] : nullptr;
}

void LightningLofterUtility::SetReference(int i, RefTargetHandle target) {
  // Every reference of this utility is a node, so the cast assumes an INode target.
  auto* node = static_cast<INode*>(target);
  if (i == SourceRef)
    sourceNode = node;
  else if (i == RootTubeRef)
    rootTube = node;
  else if (i >= FirstTubeRef && i < NumRefs())
    tubeList[i - FirstTubeRef] = node;
}

// Node fields change only through references, so a node the user deletes can be cleared from them.
void LightningLofterUtility::Watch(int which, INode* node) { ReplaceReference(which, node, FALSE); }

void LightningLofterUtility::ForgetNodes() {
  // Clears all 256 slots, including the source and the root, and resets tubeCount so the next tube
  // goes to slot 0.
  for (int i = 0; i < NumRefs(); ++i) Watch(i, nullptr);
  tubeCount = 0;
}

int LightningLofterUtility::PageTemplate() { return IDD_LIGHTNING_LOFTER; }
DLGPROC LightningLofterUtility::PageProc() { return LightningLofterDialogProc; }
const char* LightningLofterUtility::PageTitle() { return "Lightning Bolt Generator"; }

void LightningLofterUtility::OpenPage() {
  // The material is made once; later openings keep it.
  if (material) return;
  material = NewDefaultStdMat();
  material->SetName("Transparent");
  material->SetMaterialColor1(ColorRGB(0, 0, 0), 0);
  material->SetMaterialColor2(ColorRGB(0, 0, 0), 0);
  material->SetMaterialColor3(ColorRGB(0, 0, 0), 0);
  material->SetMaterialAmount1(0.0f, 0);
  material->SetMaterialAmount2(0.0f, 0);
  material->SetMaterialAmount3(0.0f, 0);
}

// The tubes stay in the scene, but a later regeneration no longer removes them.
void LightningLofterUtility::ClosePage() { ForgetNodes(); }

void LightningLofterUtility::SetUpPage(HWND window) {
  pickButton = SetUpPickButton(window, IDC_PICK_SPLINE);
  spinners[Radius1Spin] = AttachFloatSpinner(window, IDC_RADIUS1_SPIN, IDC_RADIUS1, 0.0f, 100.0f, 0.1f, radius1);
  spinners[Radius2Spin] = AttachFloatSpinner(window, IDC_RADIUS2_SPIN, IDC_RADIUS2, 0.0f, 100.0f, 0.1f, radius2);
  // Falloff is at least 1, so a child never starts wider than its parent's two radii together.
  spinners[FalloffSpin] = AttachFloatSpinner(window, IDC_FALLOFF_SPIN, IDC_FALLOFF, 1.0f, 10.0f, 0.1f, falloff);
  spinners[GeomIdSpin] = AttachIntSpinner(window, IDC_GEOM_ID_SPIN, IDC_GEOM_ID, 0.0f, 1024.0f, 1.0f, geomId);
}

void LightningLofterUtility::ReleasePage() {
  ReleaseICustButton(pickButton);
  pickButton = nullptr;
  ReleaseSpinners(spinners, SpinnerCount);
}

void LightningLofterUtility::ReadSettings() {
  radius1 = spinners[Radius1Spin]->FloatValue();
  radius2 = spinners[Radius2Spin]->FloatValue();
  falloff = spinners[FalloffSpin]->FloatValue();
  geomId = spinners[GeomIdSpin]->IntValue();
}

void LightningLofterUtility::PageCommand(int id) {
  switch (id) {
    case IDC_PICK_SPLINE:
      // Read before the pick, so the tubes use the values now on the page.
      ReadSettings();
      ip->EnterPickMode(&theShapePickMode);
      break;
    case IDC_MAKE_TRANSPARENT:
      MakeTransparent();
      break;
  }
}

void LightningLofterUtility::SettingsChanged() {
  ReadSettings();
  // A generation exists only while rootTube is set.
  if (rootTube) RegenerateLofts();
}

void LightningLofterUtility::MakeTransparent() {
  // The material reaches the root tube and every node linked below it.
  if (rootTube) AssignMaterialTree(rootTube);
  ip->RedrawViewports(ip->CurrentTime(), 8, FALSE);
}

void LightningLofterUtility::LoftPicked(INode* node) {
  GenerateLofts(node);
  // Only picks report a full list; SettingsChanged goes through RegenerateLofts instead.
  if (stoppedAtFullList_) ReportStoppedAtFullList(ip);
}

void LightningLofterUtility::GenerateLofts(INode* node) {
  stoppedAtFullList_ = false;
  // A pick does not delete earlier tubes: they stay recorded and count towards the 254, and a
  // later regeneration removes them too but rebuilds only this source.
  Watch(SourceRef, node);
  // Null when the picked object is no shape or the list is already full.
  Watch(RootTubeRef, LoftBranch(node, radius1, radius2));
  if (rootTube) rootTube->SetWireframeColor(RootTubeColour);
  ip->RedrawViewports(ip->CurrentTime(), 8, FALSE);
}

void LightningLofterUtility::DeleteLofts() {
  for (int i = 0; i < tubeCount; ++i) {
    // A tube the user deleted is null by now.
    INode* tube = tubeList[i];
    // The slot is cleared before its node is removed, so it never holds a removed node.
    Watch(FirstTubeRef + i, nullptr);
    if (tube) ip->RemoveNode(tube);
  }
  tubeCount = 0;
}

void LightningLofterUtility::RegenerateLofts() {
  DeleteLofts();
  // The source is watched again with the same node.
  if (sourceNode) GenerateLofts(sourceNode);
}

void LightningLofterUtility::AssignMaterialTree(INode* node) {
  if (!node) return;
  node->AssignMaterial(material);
  for (int i = 0; i < node->ChildCount(); ++i) AssignMaterialTree(node->ChildAt(i));
}

INode* LightningLofterUtility::LoftBranch(INode* node, float startRadius, float endRadius) {
  SceneTime t = ip->CurrentTime();
  ObjectState state = node->WorldStateAt(t, TRUE);
  // A node that is no shape ends its branch, and the shape nodes below it get no tubes.
  if (!state.obj || state.obj->SuperClassID() != ShapeClass) return nullptr;
  // Every tube built is recorded once its children are, so a tube is only
  // begun while the list has a place for it besides those of the tubes
  // still being built above it; past that the generation stops.
  if (tubeCount + tubesUnderWay_ == TubeListSize) {
    stoppedAtFullList_ = true;
    return nullptr;
  }
  // A tube whose host objects cannot be made is left out, with its
  // branch; what was made for it goes.
  ShapeObject* startCircle = NewCircle(startRadius);
  ShapeObject* endCircle = startCircle ? NewCircle(endRadius) : nullptr;
  auto* loft = endCircle ? dynamic_cast<LoftObject*>(CreateByClassID(GeometryClass, loftObjectClassID)) : nullptr;
  if (!loft) {
    // Only a loft failure is reported here, since NewCircle reports its own.
    if (endCircle) assert1(__LINE__, __FILE__);
    if (startCircle) startCircle->DeleteThis();
    if (endCircle) endCircle->DeleteThis();
    return nullptr;
  }
  auto* path = dynamic_cast<ShapeObject*>(state.obj->Clone(NoRemap()));
  // The path is in object space, so the tube takes the node's object transform to lie where the
  // source shape does.
  Matrix3 transform = node->ObjectTransform(t);
  // The loft copies the sections' matrix, so one on the stack serves.
  Matrix3 sectionTm(1);
  INode* tube = ip->NewNodeForObject(loft);
  // Counted from now until the tube is recorded, below.
  ++tubesUnderWay_;
  LoftSetSection(loft, startCircle, 0.0f, &sectionTm);
  LoftSetSection(loft, endCircle, 1.0f, &sectionTm);
  LoftSetPath(loft, path);

  CStr name("Lightning Bolt");
  ip->EnsureUniqueName(name);
  tube->SetTransform(t, transform);
  tube->AssignName(name);
  tube->SetRenderObjectID(geomId);
  tube->SetWireframeColor(TubeColour);

  // Radii 1 and 1 with falloff 3 give children 0.667, tapering to 0.01; their children start at
  // (0.667 + 0.01) / 3 ≈ 0.226.
  float childRadius = (startRadius + endRadius) / falloff;
  for (int i = 0; i < node->ChildCount(); ++i) {
    INode* child = LoftBranch(node->ChildAt(i), childRadius, TipRadius);
    // Children that give null (no shape, or a full list) are not linked.
    if (child) tube->LinkChild(child, 1);
  }
  --tubesUnderWay_;
  // Recorded after its children, so the root tube takes the last slot of its generation.
  Watch(FirstTubeRef + tubeCount++, tube);
  return tube;
}

INT_PTR CALLBACK LightningLofterDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM) {
  // A spinner change rebuilds the tubes at once; every other message goes to ClosablePageMessage.
  if (message != SpinnerChangedMsg) return theUtility.ClosablePageMessage(window, message, wParam);
  theUtility.SettingsChanged();
  return TRUE;
}
