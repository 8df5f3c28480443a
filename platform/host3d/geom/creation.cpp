// The host's creation driver, and the viewport's and the interface's snaps.
#include <cmath>

#include "creation.h"
#include "interface.h"
#include "object.h"
#include "viewexp.h"

namespace {
// A step of zero or less leaves the value as it is. For example, 13 with a step of 10 gives 10,
// and -0.4 with a step of 0.25 gives round(-1.6) * 0.25 = -0.5.
float SnapTo(float value, float step) { return step > 0.0f ? std::round(value / step) * step : value; }
}  // namespace

Point3 ViewExp::SnapScreenPoint(IPoint2 in, IPoint2& out, Matrix3*, DWORD) {
  // The screen centre maps to the world origin, with y flipped. With the centre at (320, 240), as
  // the tests expect, (333, 200) becomes (13, 40, 0).
  Point3 world(float(in.x - kWidth / 2), float(kHeight / 2 - in.y), 0.0f);
  world.x = SnapTo(world.x, snapSpacing_);
  world.y = SnapTo(world.y, snapSpacing_);
  // out is the snapped world point mapped back, so it differs from in only when snapping moved it.
  out = WorldToScreen(world);
  return world;
}

float Interface::SnapAngleOf(float angle) { return SnapTo(angle, angleSnap_); }

void Interface::BeginCreation(Object* object) {
  auto* ip = dynamic_cast<IObjParam*>(this);
  if (!ip || !object) return;
  if (created_) EndCreation(0);  // the next creation takes the rollups over
  created_ = object;
  createdTransform_.IdentityMatrix();
  // The flag stays set until CreateAtTransform clears it. EndCreation leaves it as it is.
  object->animFlags |= AnimFlagBeingCreated;
  object->BeginEditParams(ip, EditFlagCreating, nullptr);
}

void Interface::CreateAtTransform(Matrix3 tm) {
  if (!created_) return;
  createdTransform_ = tm;
  created_->animFlags &= ~AnimFlagBeingCreated;
  // Counts commits. Only CreateAtTransform changes it, and it does nothing without an object in
  // creation.
  ++commits_;
}

void Interface::EndCreation(DWORD flags) {
  auto* ip = dynamic_cast<IObjParam*>(this);
  if (!ip || !created_) return;
  created_->EndEditParams(ip, flags, nullptr);
  // Only releases the rollups. Deleting an aborted object is left to the caller, as
  // CreateWithMouse does.
  created_ = nullptr;
}

namespace {
// One event to the callback; the point number moves on after a point that
// the callback continues from.
int Send(CreationCallback* callback, ViewExp* viewport, int msg, int& point, int flags, IPoint2 m, Matrix3& tm) {
  int result = callback->HandleMouse(viewport, msg, point, flags, m, tm);
  if (msg == MousePointMsg && result == CreationContinue) ++point;
  return result;
}
}  // namespace

// The first point is sent as a click, and each later point as a move and then a click, for as long
// as the callback continues. If it is still continuing at the end, an abort at the last point ends
// it. Stop commits the object, and Abort ends and deletes it.
int Interface::CreateWithMouse(const std::vector<IPoint2>& points, int flags) {
  CreationCallback* callback = created_ ? created_->CreationHandler() : nullptr;
  if (!callback || points.empty()) return CreationAbort;
  ViewExp* viewport = GetActiveViewport();
  Matrix3 tm;
  int point = 0;
  int result = Send(callback, viewport, MousePointMsg, point, flags, points[0], tm);
  for (size_t i = 1; i < points.size() && result == CreationContinue; ++i) {
    result = Send(callback, viewport, MouseMoveMsg, point, flags, points[i], tm);
    if (result == CreationContinue) result = Send(callback, viewport, MousePointMsg, point, flags, points[i], tm);
  }
  if (result == CreationContinue) result = Send(callback, viewport, MouseAbortMsg, point, flags, points.back(), tm);
  if (result == CreationStop) {
    CreateAtTransform(tm);
  } else if (result == CreationAbort) {
    // Kept before EndCreation clears created_, so the object can still be deleted after the
    // rollups close.
    Object* discarded = created_;
    EndCreation(0);
    discarded->DeleteThis();
  }
  return result;
}
