// Creating a super-ellipsoid with two points: the centre and the drag to
// the radius. Snapping to the object itself is suspended while it is sized.
#include <cmath>

#include "creationprotocol.h"
#include "sampleform.h"

namespace {

// One static instance serves every creation; CreationHandler points it at the object being
// created.
class SuperEllipsoidCreationCallback : public CreationCallback {
 public:
  int HandleMouse(ViewExp* viewport, int msg, int point, int flags, IPoint2 m, Matrix3& tm) override;

  SuperEllipsoidObject* object = nullptr;

 private:
  IPoint2 sp0;
  Point3 p0;
};

SuperEllipsoidCreationCallback creationCallback;

int SuperEllipsoidCreationCallback::HandleMouse(ViewExp* viewport, int msg, int point, int, IPoint2 m, Matrix3& tm) {
  // An abort ends creation whatever the point.
  if (msg == MouseAbortMsg) return CreationAbort;
  if (msg != MousePointMsg && msg != MouseMoveMsg) return CreationContinue;
  // The first click fixes the centre in screen and world coordinates and suspends snapping to the
  // object itself.
  if (point == 0) {
    object->snapSuspended = 1;
    sp0 = m;
    p0 = CreationWorldPoint(viewport, m);
    tm.SetTrans(p0);
  } else if (point == 1) {
    // The orientation is reset on each move, so the object never turns toward the mouse.
    tm.IdentityMatrix();
    // The radius is the distance from the centre to the snapped point under the mouse.
    Point3 d = viewport->SnapScreenPoint(m, m, nullptr, 1) - p0;
    float radius = float(std::sqrt(double(d.x * d.x + d.y * d.y + d.z * d.z)));
    tm.SetTrans(p0);
    object->paramBlock->PutValue(SuperRadius, 0, radius);
    // The shared rollup is refreshed so it shows the radius during the drag.
    SuperEllipsoidObject::rollups.Refresh();
    if (msg == MousePointMsg) {
      object->snapSuspended = 0;
      // The release lifts the snap suspension; FinishCreationClick compares it with the first
      // click's screen point, limit 3, to stop or abort.
      return FinishCreationClick(sp0, m, 3);
    }
  }
  return CreationContinue;
}

}  // namespace

CreationCallback* SuperEllipsoidObject::CreationHandler() {
  creationCallback.object = this;
  return &creationCallback;
}
