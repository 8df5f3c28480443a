// Area and volume: sums the area of the polygons being edited (only the
// selected ones when any are selected) and the signed volume of the pyramids
// they make with the origin, and shows both in one message.
#include <cmath>
#include <cstdio>

#include "lwframe.h"

namespace {

// Reset by every run.
double totalArea;
double totalVolume;
int selectedOnly;

// Polygon flags of elements the measurement passes over.
enum { SkippedPolygonFlags = 0x10 | 0x20 };

typedef double Vector[3];

double DotProduct(const Vector a, const Vector b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

double* CrossProduct(const Vector a, const Vector b, Vector out) {
  out[0] = a[1] * b[2] - a[2] * b[1];
  out[1] = a[2] * b[0] - a[0] * b[2];
  out[2] = a[0] * b[1] - a[1] * b[0];
  return out;
}

bool IsMeasured(const PolygonRecord& polygon) {
  if (polygon.pointCount < 3 || (polygon.flags & SkippedPolygonFlags)) return false;
  return !selectedOnly || (polygon.flags & ElementSelected);
}

void PositionOf(MeshEditRecord* edit, PointId point, Vector out) {
  const PointRecord* record = edit->GetPointRecord(edit->editState, point);
  for (int k = 0; k < 3; ++k) out[k] = record->position[k];
}

// Adds one polygon's area, projected on the plane of the host's normal, and
// the volume of the pyramid it makes with the origin.
int AccumulatePolygon(void* data, const void* record) {
  auto edit = static_cast<MeshEditRecord*>(data);
  const PolygonRecord& polygon = *static_cast<const PolygonRecord*>(record);
  if (!IsMeasured(polygon)) return 0;
  Vector first, current, next, cross;
  PositionOf(edit, polygon.points[0], first);
  Vector sum = {0, 0, 0};
  for (int k = 0; k < 3; ++k) current[k] = first[k];
  for (int i = 0; i < polygon.pointCount; ++i) {
    PositionOf(edit, polygon.points[(i + 1) % polygon.pointCount], next);
    CrossProduct(current, next, cross);
    for (int k = 0; k < 3; ++k) {
      sum[k] += cross[k];
      current[k] = next[k];
    }
  }
  Vector normal;
  edit->GetPolygonNormal(edit->editState, polygon.id, normal);
  double area = std::fabs(DotProduct(normal, sum)) * 0.5;
  totalArea += area;
  totalVolume += DotProduct(first, normal) * area / 3;
  return 0;
}

void ShowTotals(GlobalLookup lookup) {
  char areaLine[128], volumeLine[128];
  std::snprintf(areaLine, sizeof areaLine, "Area:  %lg square meters", totalArea);
  std::snprintf(volumeLine, sizeof volumeLine, "Volume:  %lg cubic meters", std::fabs(totalVolume));
  if (auto messages = static_cast<MessageTable*>(lookup("Info Messages", 0))) messages->ShowInfo(areaLine, volumeLine);
}

int ActivateAreaVolume(int version, GlobalLookup lookup, void* local) {
  if (version != 1) return ActivateWrongVersion;
  totalArea = 0.0;
  totalVolume = 0.0;
  MeshEditRecord* edit = StartCommandMeshEdit(local, 1);
  if (!edit) {
    // Said the way the other mesh commands say it, so the user knows why
    // nothing was measured.
    ReportError(static_cast<MessageTable*>(lookup("Info Messages", 0)), "Couldn't edit mesh");
    return ActivateDone;
  }
  selectedOnly = edit->CountPolygons(edit->editState, 1, 1);
  edit->VisitPolygons(edit->editState, &AccumulatePolygon, edit, 1);
  EndMeshEdit(edit);
  ShowTotals(lookup);
  return ActivateDone;
}

}  // namespace

const ServerEntry moduleServers[] = {
    {"CommandSequence", "AreaVolume", &ActivateAreaVolume},
    {nullptr, nullptr, nullptr},
};
