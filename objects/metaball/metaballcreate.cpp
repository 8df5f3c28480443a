// Creating a sphere with two points: the first click and the drag to the
// radius (or, by diameter, across the sphere).
#include "creationprotocol.h"
#include "metaball.h"

namespace {

class MetaballCreationCallback : public CreationCallback {
 public:
  int HandleMouse(ViewExp* viewport, int msg, int point, int flags, IPoint2 m, Matrix3& tm) override;

  MetaballObject* object = nullptr;

 private:
  IPoint2 sp0;
  Point3 p0;
};

MetaballCreationCallback creationCallback;

// The drag does not touch the typed radius of keyboard entry. The release
// is measured from the first click to the snapped mouse point.
int MetaballCreationCallback::HandleMouse(ViewExp* viewport, int msg, int point, int flags, IPoint2 m, Matrix3& tm) {
  if (msg == MouseAbortMsg) return CreationAbort;
  if (msg != MousePointMsg && msg != MouseMoveMsg) return CreationContinue;
  if (point == 0) {
    sp0 = m;
    p0 = CreationWorldPoint(viewport, m);
    tm.SetTrans(p0);
  } else if (point == 1) {
    tm.IdentityMatrix();
    Point3 p1 = viewport->SnapScreenPoint(m, m, nullptr, 1);
    bool byDiameter = MetaballObject::creationMethod == 0;
    Point3 centre = byDiameter ? (p0 + p1) / 2.0f : p0;
    tm.SetTrans(centre);
    object->paramBlock->PutValue(MetaballRadius, 0, Length(byDiameter ? centre - p0 : p1 - p0));
    MetaballObject::rollups.Refresh();
    TurnTowardMouse(MetaballObject::rollups.editInterface, flags, p0, p1, tm);
    if (msg == MousePointMsg) return FinishCreationClick(sp0, m, 3);
  }
  return CreationContinue;
}

}  // namespace

CreationCallback* MetaballObject::CreationHandler() {
  creationCallback.object = this;
  return &creationCallback;
}
