// A viewport as the modules see it during mouse modes.
//
// The stand-in host has one viewport, the active one: a top view 640 by 480
// pixels whose centre shows the world origin, one pixel per world unit, x to
// the right and y up the screen. It has no window of its own (its handle is
// null). A hit test looks for the node whose geometry comes nearest the
// mouse point, within kHitRadius pixels, and the viewport remembers it.
#pragma once

#include <windows.h>

#include "host3dexport.h"
#include "host3dtypes.h"

class INode;

class HOST3D_API ViewExp {
 public:
  static const int kWidth = 640;
  static const int kHeight = 480;
  static const int kHitRadius = 4;

  // The node found by the last hit test, or null.
  INode* ClosestHitNode() const { return hitNode_; }
  void SetClosestHitNode(INode* node) { hitNode_ = node; }
  HWND GetHWnd() const { return nullptr; }
  // Where a world point shows in the viewport, in pixels (rounded).
  IPoint2 WorldToScreen(const Point3& p) const;
  // The point of the construction plane (z = 0) under screen point in,
  // snapped to the grid when snapping is on; out gets the screen point of
  // the result. The stand-in has one construction plane, so plane and flags
  // change nothing.
  Point3 SnapScreenPoint(IPoint2 in, IPoint2& out, Matrix3* plane = nullptr, DWORD flags = 0);
  // Snapping to a grid of this spacing in world units; 0, the start, is off.
  void SetSnapSpacing(float spacing) { snapSpacing_ = spacing; }

 private:
  INode* hitNode_ = nullptr;
  float snapSpacing_ = 0.0f;
};
