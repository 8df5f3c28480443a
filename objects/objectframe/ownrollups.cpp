/*
 * Gives objects their own parameters and about rollups for the length of an edit, and a
 * corner-drag creation callback that writes the object's Length and Width. BeginEditParams and
 * EndEditParams must pair up: the second nulls both rollup fields so the next edit makes them
 * anew. CreationHandler re-aims one module-wide callback at the asking object. Its HandleMouse
 * takes the first corner at point 0 and the opposite corner at point 1.
 */
#include "ownrollups.h"

#include <cmath>

#include "creationprotocol.h"
#include "pluginframe.h"

namespace {
TerrainCreationCallback creationCallback;
}  // namespace

void OwnRollupsObject::BeginEditParams(IObjParam* ip, DWORD flags, Animatable* previous) {
  SimpleObject::BeginEditParams(ip, flags, previous);
  // A map still present means the last edit was not ended, so only its value source moves to this
  // block and no second about rollup is added.
  if (paramMap) {
    paramMap->SetValueSource(paramBlock);
    return;
  }
  paramMap = CreateCPParamMap(parameters_.desc, parameters_.count, paramBlock, ip, hInstance,
                              MAKEINTRESOURCE(parameters_.templateId), parameters_.title, parameters_.flags);
  aboutRollup = ip->AddRollup(hInstance, MAKEINTRESOURCE(aboutTemplate_), nullptr, aboutTitle_, 0, 0);
}

void OwnRollupsObject::EndEditParams(IObjParam* ip, DWORD flags, Animatable* next) {
  SimpleObject::EndEditParams(ip, flags, next);
  if (paramMap) DestroyCPParamMap(paramMap);
  if (aboutRollup) ip->RemoveRollup(aboutRollup);
  paramMap = nullptr;
  aboutRollup = nullptr;
}

CreationCallback* OwnRollupsObject::CreationHandler() {
  creationCallback.object = this;
  return &creationCallback;
}

void TerrainCreationCallback::FirstCorner(ViewExp* viewport, IPoint2 m, Matrix3& tm) {
  // Set for the whole drag; only the second click, in HandleMouse, clears it.
  object->snapSuspended = 1;
  p0 = CreationWorldPoint(viewport, m);
  tm.SetTrans(p0);
}

// The base stands 0.01 above the first click unless the drag goes toward
// +x and +y, where the first corner is the object's own.
void TerrainCreationCallback::OppositeCorner(ViewExp* viewport, IPoint2 m, Matrix3& tm) {
  tm.IdentityMatrix();
  p1 = CreationWorldPoint(viewport, m);
  p1.z = p0.z + 0.01f;
  float dx = p1.x - p0.x, dy = p1.y - p0.y;
  // For p0 (10, 20, 0) and a drag to (4, 25): dx is -6 and dy is 5, so the object stands at (4,
  // 20, 0.01) with Length 6 and Width 5.
  if (dx >= 0.0f && dy >= 0.0f)
    tm.SetTrans(p0);
  else
    tm.SetTrans(Point3(dx < 0.0f ? p1.x : p0.x, dy < 0.0f ? p1.y : p0.y, p1.z));
  object->paramBlock->PutValue(0, 0, std::fabs(dx));
  object->paramBlock->PutValue(1, 0, std::fabs(dy));
  if (object->paramMap) object->paramMap->RefreshControls();
}

int TerrainCreationCallback::HandleMouse(ViewExp* viewport, int msg, int point, int, IPoint2 m, Matrix3& tm) {
  if (msg == MouseAbortMsg) return CreationAbort;
  if (msg != MousePointMsg && msg != MouseMoveMsg) return CreationContinue;
  if (point == 0) {
    FirstCorner(viewport, m, tm);
  } else if (point == 1) {
    OppositeCorner(viewport, m, tm);
    if (msg == MousePointMsg) {
      object->snapSuspended = 0;
      return CreationStop;
    }
  }
  return CreationContinue;
}
