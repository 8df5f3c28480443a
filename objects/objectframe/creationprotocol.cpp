/*
 * Turns mouse points into snapped world points, turns an object toward the drag, decides whether
 * the closing click ends or aborts a creation, and handles the keyboard-entry rollup's Create
 * button for the object whose edit is open.
 */
#include "creationprotocol.h"

#include <cmath>

Point3 CreationWorldPoint(ViewExp* viewport, IPoint2 m) { return viewport->SnapScreenPoint(m, m, nullptr, 1); }

void TurnTowardMouse(IObjParam* ip, int flags, const Point3& p0, const Point3& p, Matrix3& tm) {
  // Only the flag with value 2 turns the transform; with a null ip nothing turns.
  if (!(flags & 2) || !ip) return;
  float angle = std::atan2(p.y - p0.y, p.x - p0.x);
  tm.PreRotateZ(ip->SnapAngleOf(angle));
}

int FinishCreationClick(IPoint2 first, IPoint2 second, int minimumPixels) {
  double dx = second.x - first.x, dy = second.y - first.y;
  // The distance is cut to whole pixels: clicks at (0, 0) and (3, 4) are 5 apart, and against a
  // minimum of 6 that aborts.
  int distance = int(std::sqrt(dx * dx + dy * dy));
  return distance < minimumPixels ? CreationAbort : CreationStop;
}

BOOL KeyboardEntryHandler::HandleMessage(SceneTime, IParamMap*, HWND, UINT msg, WPARAM wParam, LPARAM) {
  if (msg != WM_COMMAND || LOWORD(wParam) != KeyboardCreateButton) return FALSE;
  // The message still counts as handled (TRUE) when nothing is done, here and for a zero radius
  // below.
  if (rollups_.editObject != object || !rollups_.editInterface) return TRUE;
  if (TypedRadius() == 0.0f) return TRUE;
  if (object->animFlags & AnimFlagBeingCreated) WriteTypedSize();
  Matrix3 tm(1);
  tm.SetTrans(TypedPosition());
  rollups_.editInterface->CreateAtTransform(tm);
  return TRUE;
}
