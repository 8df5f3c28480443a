// Creating objects with the mouse: the messages the host sends an object
// class's creation callback, and what the callback answers.
#pragma once

#include "host3dtypes.h"

class ViewExp;

// Mouse messages.
const int MouseAbortMsg = 0;  // the user cancelled (right button)
const int MousePointMsg = 1;  // a press or release that ends a point
const int MouseMoveMsg = 2;

// Results of HandleMouse.
const int CreationContinue = 1;
const int CreationStop = 0;    // the object is complete
const int CreationAbort = -1;  // the host discards the object

class CreationCallback {
 public:
  // m: the mouse point in the viewport; tm: the transform of the object
  // being created, which the callback sets.
  virtual int HandleMouse(ViewExp* viewport, int msg, int point, int flags, IPoint2 m, Matrix3& tm) = 0;
  virtual int OverrideMode(int mode) { return mode; }

 protected:
  ~CreationCallback() = default;
};
