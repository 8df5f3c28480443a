// The creation protocol the objects' creation callbacks and keyboard-entry
// rollups share: screen points to world points, turning the object toward
// the mouse, the too-short-drag test, and the Create button.
#pragma once

#include <windows.h>

#include "creation.h"
#include "objectframe.h"
#include "viewexp.h"

// The Create button of the keyboard-entry rollups.
const int KeyboardCreateButton = 3023;

// The world point of mouse point m in the active construction plane, with
// snapping applied.
Point3 CreationWorldPoint(ViewExp* viewport, IPoint2 m);
// With flags bit 2: turns tm about its local z axis toward p, by the angle
// of p - p0 after the host's angle snap.
void TurnTowardMouse(IObjParam* ip, int flags, const Point3& p0, const Point3& p, Matrix3& tm);
// The answer to the click that ends the last point: CreationAbort when the
// first two clicks are less than minimumPixels apart on screen (the distance
// truncated to whole pixels), else CreationStop.
int FinishCreationClick(IPoint2 first, IPoint2 second, int minimumPixels);

// The keyboard-entry rollup's handler: on Create it writes the typed size
// into the object while it is still being created and has the host create
// it at the typed position. Nothing happens with a typed radius of zero, or
// when the object is not the one being edited.
class KeyboardEntryHandler : public ParamMapDialogHandler {
 public:
  KeyboardEntryHandler(Object* object, ClassRollups& rollups) : object(object), rollups_(rollups) {}
  BOOL HandleMessage(SceneTime t, IParamMap* map, HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) override;
  void DeleteThis() override { delete this; }

  Object* object;

 protected:
  virtual ~KeyboardEntryHandler() = default;
  virtual float TypedRadius() = 0;
  virtual Point3 TypedPosition() = 0;
  // Writes the typed radius or radii into the block at time 0.
  virtual void WriteTypedSize() = 0;

 private:
  ClassRollups& rollups_;
};
