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

 protected:
  // BeginEditParams: a map kept from an edit not ended is pointed at the
  // block again; otherwise the parameters rollup is made, then the about
  // rollup (a plain template without a dialog procedure). The flags do not
  // matter: creation and modification show the same two rollups.
  void BeginOwnRollups(IObjParam* ip, const RollupTable& parameters, int aboutTemplate, const char* aboutTitle);
  // EndEditParams: both rollups go, whatever the flags.
  void EndOwnRollups(IObjParam* ip);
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
