/*
 * A scene node owns its children, holds one object reference and a transform local to its parent,
 * and registers its name in the scene's name set while it is under a scene. LinkChild moves a
 * whole subtree under a new parent and into that parent's name set, optionally keeping its world
 * placement.
 */
#include "inode.h"

#include <algorithm>

#include "scenenames.h"

INode::INode() = default;

// The node goes with its remaining children; the scene moves the children
// elsewhere first when they are to stay (Interface::RemoveNode).
INode::~INode() {
  // Copied because each deleted child unlinks itself, which erases it from children_ while the
  // loop would still be walking it.
  std::vector<INode*> children = children_;
  for (INode* child : children) delete child;
  if (NameInScene()) names_->Remove(name_);
  Unlink();
  DeleteAllRefsFromMe();
}

// Nodes are not objects; the host knows them by this super-class.
SClass_ID INode::SuperClassID() { return 0x1; }

void INode::AssignName(const char* name) {
  if (NameInScene()) names_->Remove(name_);
  name_ = name ? name : "";
  if (NameInScene()) names_->Add(name_);
}

void INode::MoveNamesTo(SceneNames* names) {
  // Same set means nothing to move, and children linked through LinkChild already share it.
  if (names_ == names) return;
  if (names_) names_->Remove(name_);
  names_ = names;
  if (names_) names_->Add(name_);
  for (INode* child : children_) child->MoveNamesTo(names);
}

int INode::NumRefs() { return 1; }
RefTargetHandle INode::GetReference(int) { return object_; }
void INode::SetReference(int, RefTargetHandle target) { object_ = static_cast<Object*>(target); }

void INode::SetObjectRef(Object* object) { ReplaceReference(0, object, TRUE); }

ObjectState INode::WorldStateAt(SceneTime t, BOOL) { return object_ ? object_->Eval(t) : ObjectState(); }

Matrix3 INode::NodeTransform(SceneTime t, Interval* valid) {
  if (valid) *valid = AlwaysValid;
  // Row vectors: the local transform, then the parent's world transform. A parent at x 10 with a
  // local x of -7 gives a world x of 3.
  return parent_ ? local_ * parent_->NodeTransform(t) : local_;
}

Matrix3 INode::ObjectTransform(SceneTime t, Interval* valid) { return NodeTransform(t, valid); }

void INode::SetTransform(SceneTime t, const Matrix3& world) {
  // This is the inverse of the same product. The test's child at world x 3 under a parent at x 10
  // keeps local x -7, so moving the parent to 20 puts the child at 13.
  local_ = parent_ ? world * Inverse(parent_->NodeTransform(t)) : world;
}

INode* INode::ChildAt(int i) const { return i >= 0 && i < ChildCount() ? children_[i] : nullptr; }

void INode::LinkChild(INode* child, int keepPos) {
  if (!child || child == this) return;
  // A node cannot become a child of its own descendant.
  for (INode* up = parent_; up; up = up->parent_)
    if (up == child) return;
  // Taken before Unlink, since the world transform depends on the old parent.
  Matrix3 world = child->NodeTransform(0);
  child->Unlink();
  child->parent_ = this;
  children_.push_back(child);
  child->MoveNamesTo(names_);
  if (keepPos) child->SetTransform(0, world);
}

void INode::Unlink() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  parent_ = nullptr;
}
