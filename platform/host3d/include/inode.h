// Scene nodes: a node places one object in the scene under a name, with a
// transform, a parent and ordered children, a wire colour, a render object
// id and a material. The scene (the Interface that made the node) owns it.
//
// Transforms, decided here once: a node keeps its transform relative to its
// parent, so moving a parent carries its children along; the stand-in has no
// animated transforms and no object offset, so NodeTransform and
// ObjectTransform give the same world transform at every time.
#pragma once

#include <string>
#include <vector>

#include "object.h"

class Mtl;
class SceneNames;

class HOST3D_API INode : public ReferenceTarget {
 public:
  INode();
  ~INode() override;

  SClass_ID SuperClassID() override;
  int NumRefs() override;
  RefTargetHandle GetReference(int i) override;
  void SetReference(int i, RefTargetHandle target) override;

  const char* GetName() const { return name_.c_str(); }
  const char* NameText() const { return name_.c_str(); }
  void AssignName(const char* name);
  // For the scene that holds this node as its root: the names of the nodes
  // below it are kept in names from now on.
  void KeepNamesIn(SceneNames* names) { names_ = names; }

  // The object the node shows (reference 0) and what it is at t.
  Object* ReferencedObject() const { return object_; }
  Object* GetObjectRef() const { return object_; }
  void SetObjectRef(Object* object);
  // The object's evaluation at t (through a derived object's modifiers).
  // evalHidden is accepted for the host's signature; every node evaluates.
  ObjectState WorldStateAt(SceneTime t, BOOL evalHidden = TRUE);

  Matrix3 NodeTransform(SceneTime t, Interval* valid = nullptr);
  Matrix3 ObjectTransform(SceneTime t, Interval* valid = nullptr);
  void SetTransform(SceneTime t, const Matrix3& world);

  // Null for the scene's root node; the root for a top-level node.
  INode* GetParentNode() const { return parent_; }
  int IsRootNode() const { return parent_ == nullptr; }
  int ChildCount() const { return int(children_.size()); }
  INode* ChildAt(int i) const;
  // Makes child the last child of this node. With keepPos the child keeps
  // its world transform, else its transform relative to the new parent.
  void LinkChild(INode* child, int keepPos = 1);

  DWORD GetWireColor() const { return wireColor_; }
  void SetWireframeColor(DWORD colour) { wireColor_ = colour; }
  int GetRenderID() const { return renderId_; }
  void SetRenderObjectID(int id) { renderId_ = id; }
  Mtl* GetMtl() const { return material_; }
  void AssignMaterial(Mtl* material) { material_ = material; }
  int Selected() const { return selected_; }
  void SetSelected(int selected) { selected_ = selected ? 1 : 0; }

 private:
  void Unlink();
  // Whether the name counts among the scene's: the node is below a root.
  bool NameInScene() const { return names_ && parent_; }
  // This node and those below it move to the scene of names (or out of any).
  void MoveNamesTo(SceneNames* names);

  std::string name_;
  SceneNames* names_ = nullptr;
  Object* object_ = nullptr;
  Matrix3 local_;
  INode* parent_ = nullptr;
  std::vector<INode*> children_;
  DWORD wireColor_ = 0x00FFFFFF;
  int renderId_ = 0;
  Mtl* material_ = nullptr;
  int selected_ = 0;
};
