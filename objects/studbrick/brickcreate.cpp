// Creating a brick with one drag: the first click is the brick's corner,
// the drag gives the number of cells each way.
#include "creationprotocol.h"
#include "studbrick.h"

namespace {

// The drag is measured in cells of the default size, whatever the brick's
// own size is.
const double DragCellSize = 10.0;

class BrickCreationCallback : public CreationCallback {
 public:
  int HandleMouse(ViewExp* viewport, int msg, int point, int flags, IPoint2 m, Matrix3& tm) override;

  BrickObject* object = nullptr;

 private:
  void FirstPoint(ViewExp* viewport, IPoint2 m, Matrix3& tm);
  void Drag(ViewExp* viewport, IPoint2& m, Matrix3& tm);

  IPoint2 sp0;
  Point3 p0, p1;
};

BrickCreationCallback creationCallback;

void BrickCreationCallback::FirstPoint(ViewExp* viewport, IPoint2 m, Matrix3& tm) {
  sp0 = m;
  p0 = CreationWorldPoint(viewport, m);
  tm.SetTrans(p0);
}

// A drag toward -x or -y, or one shorter than a cell, stores zero or a
// negative count; the builder draws one cell then.
void BrickCreationCallback::Drag(ViewExp* viewport, IPoint2& m, Matrix3& tm) {
  tm.IdentityMatrix();
  p1 = viewport->SnapScreenPoint(m, m, nullptr, 1);
  tm.SetTrans(p0);
  object->paramBlock->PutValue(BrickXSquares, 0, int((p1.x - p0.x) / DragCellSize));
  object->paramBlock->PutValue(BrickYSquares, 0, int((p1.y - p0.y) / DragCellSize));
  BrickObject::rollups.Refresh();
}

int BrickCreationCallback::HandleMouse(ViewExp* viewport, int msg, int point, int, IPoint2 m, Matrix3& tm) {
  if (msg == MouseAbortMsg) return CreationAbort;
  if (msg != MousePointMsg && msg != MouseMoveMsg) return CreationContinue;
  if (point == 0) {
    FirstPoint(viewport, m, tm);
  } else if (point == 1) {
    Drag(viewport, m, tm);
    if (msg == MousePointMsg) return FinishCreationClick(sp0, m, 1);
  }
  return CreationContinue;
}

}  // namespace

CreationCallback* BrickObject::CreationHandler() {
  creationCallback.object = this;
  return &creationCallback;
}
