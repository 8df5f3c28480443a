// Creating a knot with three points: the centre, the major radius, the
// minor radius.
#include <cmath>

#include "creationprotocol.h"
#include "knot.h"

namespace {

class KnotCreationCallback : public CreationCallback {
 public:
  int HandleMouse(ViewExp* viewport, int msg, int point, int flags, IPoint2 m, Matrix3& tm) override;

  KnotObject* object = nullptr;

 private:
  void FirstPoint(ViewExp* viewport, IPoint2 m, Matrix3& tm);
  void SecondPoint(ViewExp* viewport, int flags, IPoint2 m, Matrix3& tm);
  void ThirdPoint(ViewExp* viewport, int flags, IPoint2 m, Matrix3& tm);
  void WriteRadius(int index, float value);

  IPoint2 sp0, sp1;
  Point3 p0, p1, p2;
};

KnotCreationCallback creationCallback;

void KnotCreationCallback::WriteRadius(int index, float value) { object->paramBlock->PutValue(index, 0, value); }

void KnotCreationCallback::FirstPoint(ViewExp* viewport, IPoint2 m, Matrix3& tm) {
  sp0 = m;
  p0 = CreationWorldPoint(viewport, m);
  tm.SetTrans(p0);
}

// The radius is measured to the tube's centre line: the drag reaches the
// outside of the tube, so the minor radius is taken off (the result may be
// negative; the builder then uses 0).
void KnotCreationCallback::SecondPoint(ViewExp* viewport, int flags, IPoint2 m, Matrix3& tm) {
  tm.IdentityMatrix();
  sp1 = m;
  p1 = CreationWorldPoint(viewport, m);
  Point3 centre = KnotObject::creationMethod == 0 ? (p0 + p1) / 2.0f : p0;
  float radius = Length(p1 - centre) - KnotObject::keyedRadius2;
  tm.SetTrans(centre);
  WriteRadius(KnotRadius, radius);
  KnotObject::rollups.Refresh();
  TurnTowardMouse(KnotObject::rollups.editInterface, flags, p0, p1, tm);
}

// The major radius lies half way between the two distances from p0, the
// minor radius is half their difference.
void KnotCreationCallback::ThirdPoint(ViewExp* viewport, int flags, IPoint2 m, Matrix3& tm) {
  Point3 centre = tm.GetTrans();
  tm.IdentityMatrix();
  tm.SetTrans(centre);
  p2 = CreationWorldPoint(viewport, m);
  float d1 = Length(p1 - p0), d2 = Length(p2 - p0);
  KnotObject::keyedRadius2 = std::fabs(d1 - d2) / 2.0f;
  WriteRadius(KnotRadius, (d1 + d2) / 2.0f);
  WriteRadius(KnotRadius2, KnotObject::keyedRadius2);
  KnotObject::rollups.Refresh();
  TurnTowardMouse(KnotObject::rollups.editInterface, flags, p0, p2, tm);
}

int KnotCreationCallback::HandleMouse(ViewExp* viewport, int msg, int point, int flags, IPoint2 m, Matrix3& tm) {
  if (msg == MouseAbortMsg) return CreationAbort;
  if (msg != MousePointMsg && msg != MouseMoveMsg) return CreationContinue;
  switch (point) {
    case 0:
      FirstPoint(viewport, m, tm);
      break;
    case 1:
      SecondPoint(viewport, flags, m, tm);
      break;
    case 2:
      ThirdPoint(viewport, flags, m, tm);
      if (msg == MousePointMsg) return FinishCreationClick(sp0, sp1, 3);
      break;
  }
  return CreationContinue;
}

}  // namespace

CreationCallback* KnotObject::CreationHandler() {
  creationCallback.object = this;
  return &creationCallback;
}
