/*
 * Holds the host's scene and answers its scene, selection, pick-mode, viewport and progress calls,
 * with the scene state made on first use through Scene(). Hit testing projects each node's outline
 * onto a fixed screen, one world unit per pixel with y up, and the nearest node within the hit
 * radius wins. ClickNode turns that into a click on a point no other node covers and passes it to
 * the running pick mode. Progress calls run the work at once and record the percentages.
 */
#include <algorithm>
#include <cmath>

#include "inode.h"
#include "interface.h"
#include "pickmode.h"
#include "plugapi.h"
#include "scenenames.h"
#include "shape.h"
#include "scenewalk.h"
#include "viewexp.h"

// Pre-order and depth-first: each node is visited before its children, and the parent itself is
// not visited.
void ForEachNode(INode* parent, const std::function<void(INode*)>& visit) {
  for (int i = 0; i < parent->ChildCount(); ++i) {
    INode* child = parent->ChildAt(i);
    visit(child);
    ForEachNode(child, visit);
  }
}

namespace {
// The host with a running pick mode, if any. It is set on entering a mode and cleared on leaving
// it, or when that host's scene state goes.
Interface* pickingHost = nullptr;
}

Interface* PickingHost() { return pickingHost; }

struct Interface::SceneState {
  explicit SceneState(Interface* owner) : owner(owner) { root.KeepNamesIn(&names); }
  // A host that goes while picking takes its viewports' clicks with it.
  ~SceneState() {
    if (pickingHost == owner) pickingHost = nullptr;
  }
  Interface* owner;
  // Before the nodes, so the modules go after the objects of their classes.
  std::vector<std::unique_ptr<PluginModule>> modules;
  // Before the root, so the nodes leave it as they go.
  SceneNames names;
  INode root;
  ViewExp viewport;
};

Interface::SceneState& Interface::Scene() {
  // Made on first use, so any member that calls Scene() may create it.
  if (!scene_) scene_ = std::make_shared<SceneState>(this);
  return *scene_;
}

namespace {

// Curves are hit-tested as polylines of this many pieces.
const int kCurveSamples = 128;

struct ScreenPoint {
  float x, y;
};
typedef std::vector<ScreenPoint> ScreenLine;

ScreenPoint Project(const Point3& world) {
  // z is dropped, so world (5, 3) lands 5 pixels right of and 3 pixels above the screen's centre.
  return {ViewExp::kWidth / 2.0f + world.x, ViewExp::kHeight / 2.0f - world.y};
}

// What the node shows in the viewport: its curves, its mesh's edges, or for
// any other object its pivot.
std::vector<ScreenLine> Outline(INode* node, SceneTime t) {
  std::vector<ScreenLine> outline;
  Matrix3 tm = node->ObjectTransform(t);
  Object* object = node->WorldStateAt(t).obj;
  if (auto* shape = dynamic_cast<ShapeObject*>(object)) {
    for (int c = 0; c < shape->NumberOfCurves(); ++c) {
      ScreenLine line;
      // kCurveSamples + 1 points, so u runs from 0 to 1 inclusive.
      for (int i = 0; i <= kCurveSamples; ++i)
        line.push_back(Project(shape->PointOnCurve(t, c, float(i) / kCurveSamples) * tm));
      outline.push_back(line);
    }
  } else if (auto* simple = dynamic_cast<SimpleObject*>(object)) {
    const Mesh& mesh = simple->GetMesh(t);
    for (const Face& face : mesh.faces) {
      ScreenLine line;
      // Four points close the triangle, the fourth landing back on the first vertex.
      for (int k = 0; k <= 3; ++k) line.push_back(Project(mesh.verts[face.v[k % 3]] * tm));
      outline.push_back(line);
    }
  }
  // This also covers a shape without curves or a mesh without faces.
  if (outline.empty()) outline.push_back({Project(tm.GetTrans())});
  return outline;
}

float DistanceToSegment(ScreenPoint p, ScreenPoint a, ScreenPoint b) {
  float dx = b.x - a.x, dy = b.y - a.y;
  float lengthSquared = dx * dx + dy * dy;
  // s is where p projects onto the segment, clamped to its ends. A segment of zero length gives
  // its start, which is how a single point is measured.
  float s = lengthSquared > 0.0f ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared : 0.0f;
  s = std::min(std::max(s, 0.0f), 1.0f);
  return std::hypot(p.x - (a.x + s * dx), p.y - (a.y + s * dy));
}

float Distance(const std::vector<ScreenLine>& outline, ScreenPoint p) {
  float best = INFINITY;
  for (const ScreenLine& line : outline) {
    if (line.size() == 1) best = std::min(best, DistanceToSegment(p, line[0], line[0]));
    for (size_t i = 1; i < line.size(); ++i) best = std::min(best, DistanceToSegment(p, line[i - 1], line[i]));
  }
  return best;
}

// The node nearest the point among those the filter admits, within the hit
// radius; the first in depth-first order wins a tie.
INode* NearestNode(INode* root, IPoint2 point, NodePickFilter* filter, SceneTime t) {
  ScreenPoint p = {float(point.x), float(point.y)};
  INode* nearest = nullptr;
  // Starting at the radius means a node counts only when strictly nearer, except the first, which
  // may sit exactly on the radius.
  float best = float(ViewExp::kHitRadius);
  ForEachNode(root, [&](INode* node) {
    if (filter && !filter->Accepts(node)) return;
    float d = Distance(Outline(node, t), p);
    if (d < best || (d == best && !nearest)) {
      best = d;
      nearest = node;
    }
  });
  return nearest;
}

}  // namespace

IPoint2 ViewExp::WorldToScreen(const Point3& p) const {
  ScreenPoint s = Project(p);
  return IPoint2(int(std::lround(s.x)), int(std::lround(s.y)));
}

INode* Interface::GetRootNode() { return &Scene().root; }

INode* Interface::NewNodeForObject(Object* object) {
  INode* node = new INode;
  node->SetObjectRef(object);
  GetRootNode()->LinkChild(node, 1);
  return node;
}

void Interface::KeepModule(std::unique_ptr<PluginModule> module) { Scene().modules.push_back(std::move(module)); }

INode* Interface::GetINodeByName(const char* name) {
  INode* found = nullptr;
  ForEachNode(GetRootNode(), [&](INode* node) {
    if (!found && std::string(node->GetName()) == name) found = node;
  });
  return found;
}

void Interface::EnsureUniqueName(CStr& name) {
  std::string unique = Scene().names.Unique(name.data());
  // Assigned only when the name set changed the name.
  if (unique != name.data()) name = unique.c_str();
}

void Interface::RemoveNode(INode* node) {
  if (!node || node == GetRootNode()) return;
  INode* parent = node->GetParentNode();
  while (node->ChildCount() > 0) parent->LinkChild(node->ChildAt(0), 1);
  // Cleared so the viewport keeps no pointer to the deleted node.
  if (Scene().viewport.ClosestHitNode() == node) Scene().viewport.SetClosestHitNode(nullptr);
  // The destructor removes the node's name and unlinks it from its parent.
  delete node;
}

void Interface::SelectSingleNode(INode* node, int) {
  // Every node is set, so any earlier selection is cleared.
  ForEachNode(GetRootNode(), [&](INode* each) { each->SetSelected(each == node); });
}

int Interface::GetSelNodeCount() {
  int count = 0;
  ForEachNode(GetRootNode(), [&](INode* node) { count += node->Selected(); });
  return count;
}

INode* Interface::GetSelNode(int i) {
  INode* found = nullptr;
  ForEachNode(GetRootNode(), [&](INode* node) {
    // Counts down through the selected nodes in pre-order; an index past the end gives null.
    if (node->Selected() && i-- == 0) found = node;
  });
  return found;
}

void Interface::RedrawViewports(SceneTime, DWORD, BOOL) { ++redraws_; }

HWND Interface::MainWindow() { return nullptr; }

ViewExp* Interface::GetActiveViewport() { return &Scene().viewport; }

// The host is an IObjParam: pick modes get it as such.
void Interface::EnterPickMode(NodePickMode* mode) {
  if (mode == pickMode_) return;
  // The old mode gets ModeEnded before the new one starts.
  LeavePickMode();
  pickMode_ = mode;
  if (!mode) return;
  // Makes sure the scene state exists, since its destructor clears pickingHost if this host goes
  // while picking.
  Scene();
  pickingHost = this;
  mode->ModeStarted(dynamic_cast<IObjParam*>(this));
}

void Interface::LeavePickMode() {
  NodePickMode* mode = pickMode_;
  if (!mode) return;
  // Cleared before ModeEnded, so a call back into the host during it finds no mode running.
  pickMode_ = nullptr;
  if (pickingHost == this) pickingHost = nullptr;
  mode->ModeEnded(dynamic_cast<IObjParam*>(this));
}

INode* Interface::FindNodeAt(HWND, IPoint2 point, NodePickFilter* filter) {
  INode* node = NearestNode(GetRootNode(), point, filter, CurrentTime());
  Scene().viewport.SetClosestHitNode(node);
  return node;
}

bool Interface::ClickNode(INode* node, std::string* error) {
  if (!pickMode_) {
    *error = "no pick mode is running";
    return false;
  }
  // The first point of the node's outline where no other node lies nearer.
  IPoint2 target;
  bool found = false;
  for (const ScreenLine& line : Outline(node, CurrentTime())) {
    for (const ScreenPoint& s : line) {
      IPoint2 candidate(int(std::lround(s.x)), int(std::lround(s.y)));
      // A point counts only when the full hit test would give back this node.
      if (NearestNode(GetRootNode(), candidate, nullptr, CurrentTime()) == node) {
        target = candidate;
        found = true;
        break;
      }
    }
    if (found) break;
  }
  if (!found) {
    *error = std::string("node ") + node->GetName() + " is covered by other nodes in the viewport";
    return false;
  }
  IObjParam* ip = dynamic_cast<IObjParam*>(this);
  ViewExp* vpt = GetActiveViewport();
  NodePickMode* mode = pickMode_;
  // A missed hit test still counts as a click made.
  if (!mode->HitTest(ip, vpt->GetHWnd(), vpt, target, 0)) return true;
  // AcceptPick may have entered another mode, so only the mode that accepted is left.
  if (mode->AcceptPick(ip, vpt) && pickMode_ == mode) LeavePickMode();
  return true;
}

bool Interface::RightClickViewport(std::string* error) {
  if (!pickMode_) {
    *error = "no pick mode is running";
    return false;
  }
  NodePickMode* mode = pickMode_;
  if (mode->RightButtonPressed(dynamic_cast<IObjParam*>(this), GetActiveViewport()) && pickMode_ == mode)
    LeavePickMode();
  return true;
}

// The window opens and runs the caller's function once; the caller then
// reports its own progress and polls for a cancel.
void Interface::ProgressBegin(const char*, BOOL, LPTHREAD_START_ROUTINE fn, void* argument) {
  progressShown_ = true;
  cancelRequested_ = FALSE;
  progressPercents_.clear();
  // Runs synchronously; the percents from this run replace those of earlier runs.
  if (fn) fn(argument);
}

void Interface::ProgressPercent(int percent, BOOL, const char*) { progressPercents_.push_back(percent); }

void Interface::ProgressFinish() { progressShown_ = false; }

BOOL Interface::CancelRequested() { return cancelRequested_; }

void Interface::SetCancelRequest(BOOL cancel) { cancelRequested_ = cancel; }
