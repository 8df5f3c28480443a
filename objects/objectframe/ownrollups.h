// Objects that hold their rollups themselves: each object makes its
// "Parameters" rollup and an about rollup when its edit begins and takes
// both down when it ends, so nothing is kept between objects. Such objects
// are created by dragging a rectangle from one corner to the other.
#pragma once

#include "creation.h"
#include "objectframe.h"
#include "viewexp.h"

class OwnRollupsObject : public SimpleObject {
 public:
  // The rollups, both null outside the object's edit.
  IParamMap* paramMap = nullptr;
  HWND aboutRollup = nullptr;

  // A map kept from an edit not ended is pointed at the block again;
  // otherwise the parameters rollup is made, then the about rollup (a plain
  // template without a dialog procedure). The flags do not matter: creation
  // and modification show the same two rollups.
  void BeginEditParams(IObjParam* ip, DWORD flags, Animatable* previous) override;
  // Both rollups go, whatever the flags.
  void EndEditParams(IObjParam* ip, DWORD flags, Animatable* next) override;
  // The module's one corner-drag callback, pointed at this object.
  CreationCallback* CreationHandler() override;

 protected:
  // The class's parameters rollup, and its about rollup's template and title.
  OwnRollupsObject(const RollupTable& parameters, int aboutTemplate, const char* aboutTitle)
      : parameters_(parameters), aboutTemplate_(aboutTemplate), aboutTitle_(aboutTitle) {}

 private:
  const RollupTable& parameters_;
  int aboutTemplate_;
  const char* aboutTitle_;
};

// The corner drag: the first point fixes one corner, the drag the opposite
// one; Length (parameter 0) and Width (parameter 1) take the rectangle's
// sides, and the object stands at the corner with the smaller x and y. The
// creation never aborts, whatever the drag's size.
class TerrainCreationCallback : public CreationCallback {
 public:
  int HandleMouse(ViewExp* viewport, int msg, int point, int flags, IPoint2 m, Matrix3& tm) override;

  OwnRollupsObject* object = nullptr;

 private:
  void FirstCorner(ViewExp* viewport, IPoint2 m, Matrix3& tm);
  void OppositeCorner(ViewExp* viewport, IPoint2 m, Matrix3& tm);

  Point3 p0, p1;
};
