// Mesh edits: the record of functions a module edits the host's mesh with.
// The mode and the other plain arguments the modules pass are recorded; the
// edit sees and visits every point and polygon whatever the mode, and what a
// module adds stays in the mesh.
#include <cmath>
#include <string>

#include "lwhost.h"

namespace lwhost {

namespace {

// Point and polygon ids are 1-based indices, so that 0 is no element.
PointId PointIdOf(int index) { return reinterpret_cast<PointId>(static_cast<uintptr_t>(index) + 1); }

int IndexOfId(const void* id) { return static_cast<int>(reinterpret_cast<uintptr_t>(id)) - 1; }

PolygonId PolygonIdOf(int index) { return reinterpret_cast<PolygonId>(static_cast<uintptr_t>(index) + 1); }

// The edit behind an editState, or null (flagged) when it is not one of the
// host's or was ended already.
MeshEdit* OpenEdit(void* editState, const char* call) {
  Host& host = Host::Current();
  for (MeshEdit& edit : host.edits) {
    if (&edit != editState) continue;
    if (edit.timesEnded > 0) {
      host.Flag(std::string(call) + " after EndMeshEdit");
      return nullptr;
    }
    return &edit;
  }
  host.Flag(std::string(call) + " with an editState that is not the host's");
  return nullptr;
}

bool KnownPoint(const Host& host, PointId id) {
  int index = IndexOfId(id);
  return id && index >= 0 && index < static_cast<int>(host.mesh.points.size());
}

void EndMeshEdit(void* editState, int first, int second) {
  Host& host = Host::Current();
  for (MeshEdit& edit : host.edits) {
    if (&edit != editState) continue;
    if (++edit.timesEnded > 1) host.Flag("EndMeshEdit called again on an ended edit");
    edit.endArguments[0] = first;
    edit.endArguments[1] = second;
    return;
  }
  host.Flag("EndMeshEdit with an editState that is not the host's");
}

// The number of selected polygons.
int CountPolygons(void* editState, int first, int second) {
  MeshEdit* edit = OpenEdit(editState, "CountPolygons");
  if (!edit) return 0;
  edit->countArguments[0] = first;
  edit->countArguments[1] = second;
  int count = 0;
  for (const MeshPolygon& polygon : edit->host.mesh.polygons) count += (polygon.flags & ElementSelected) ? 1 : 0;
  return count;
}

// A failing visit (on request) returns 1 after visiting the records asked
// for; a visitor's non-zero result stops the scan and is returned.
template <typename RecordOf>
int Visit(MeshEdit& edit, ElementVisitor visitor, void* data, std::size_t count, RecordOf recordOf) {
  Host& host = edit.host;
  bool fails = ++host.visitCalls == host.script.failVisit;
  for (std::size_t i = 0; i < count; ++i) {
    if (fails && static_cast<int>(i) == host.script.failVisitAfter) return 1;
    if (int result = visitor(data, recordOf(static_cast<int>(i)))) return result;
  }
  return fails ? 1 : 0;
}

int VisitPoints(void* editState, ElementVisitor visitor, void* data, int) {
  MeshEdit* edit = OpenEdit(editState, "VisitPoints");
  if (!edit || !visitor) return 1;
  return Visit(*edit, visitor, data, edit->host.mesh.points.size(), [edit](int i) { return edit->PointRecordOf(i); });
}

int VisitPolygons(void* editState, ElementVisitor visitor, void* data, int) {
  MeshEdit* edit = OpenEdit(editState, "VisitPolygons");
  if (!edit || !visitor) return 1;
  return Visit(*edit, visitor, data, edit->host.mesh.polygons.size(),
               [edit](int i) { return edit->PolygonRecordOf(i); });
}

const PointRecord* GetPointRecord(void* editState, PointId point) {
  MeshEdit* edit = OpenEdit(editState, "GetPointRecord");
  if (!edit) return nullptr;
  if (!KnownPoint(edit->host, point)) {
    edit->host.Flag("GetPointRecord of an unknown point id");
    return nullptr;
  }
  return edit->PointRecordOf(IndexOfId(point));
}

// The unit normal by Newell's method, facing the side from which the points
// run counter-clockwise (as OBJ faces do); zero for a degenerate polygon.
void GetPolygonNormal(void* editState, PolygonId polygonId, double normal[3]) {
  MeshEdit* edit = OpenEdit(editState, "GetPolygonNormal");
  if (!edit || !normal) return;
  normal[0] = normal[1] = normal[2] = 0;
  const Mesh& mesh = edit->host.mesh;
  int index = IndexOfId(polygonId);
  if (!polygonId || index < 0 || index >= static_cast<int>(mesh.polygons.size())) {
    edit->host.Flag("GetPolygonNormal of an unknown polygon id");
    return;
  }
  const std::vector<int>& points = mesh.polygons[index].points;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const double* a = mesh.points[points[i]].position;
    const double* b = mesh.points[points[(i + 1) % points.size()]].position;
    normal[0] += (a[1] - b[1]) * (a[2] + b[2]);
    normal[1] += (a[2] - b[2]) * (a[0] + b[0]);
    normal[2] += (a[0] - b[0]) * (a[1] + b[1]);
  }
  double length = std::sqrt(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2]);
  if (length == 0) return;
  for (int k = 0; k < 3; ++k) normal[k] /= length;
}

PointId CreatePoint(void* editState, const double xyz[3]) {
  MeshEdit* edit = OpenEdit(editState, "CreatePoint");
  if (!edit) return nullptr;
  Host& host = edit->host;
  if (!xyz) {
    host.Flag("CreatePoint without a position");
    return nullptr;
  }
  if (++host.createPointCalls == host.script.failPoint) return nullptr;
  MeshPoint point;
  for (int k = 0; k < 3; ++k) point.position[k] = xyz[k];
  host.mesh.points.push_back(point);
  return PointIdOf(static_cast<int>(host.mesh.points.size()) - 1);
}

// A curve needs at least one point; the flags are kept as given.
PolygonId CreateCurve(void* editState, const char* surface, int count, const PointId* ids, int flags) {
  MeshEdit* edit = OpenEdit(editState, "CreateCurve");
  if (!edit) return nullptr;
  Host& host = edit->host;
  if (!surface || count < 0 || (count > 0 && !ids)) {
    host.Flag("CreateCurve without a surface, with a negative count or without ids");
    return nullptr;
  }
  for (int i = 0; i < count; ++i)
    if (!KnownPoint(host, ids[i])) {
      host.Flag("CreateCurve with an unknown point id at position " + std::to_string(i));
      return nullptr;
    }
  if (host.script.failCurve || count == 0) return nullptr;
  MeshPolygon curve;
  curve.surface = surface;
  curve.curve = true;
  curve.flags = static_cast<uint32_t>(flags);
  for (int i = 0; i < count; ++i) curve.points.push_back(IndexOfId(ids[i]));
  host.mesh.polygons.push_back(curve);
  return PolygonIdOf(static_cast<int>(host.mesh.polygons.size()) - 1);
}

}  // namespace

MeshEdit::MeshEdit(Host& host, int first, int second, int mode)
    : record{this,
             UnusedSlotFunction(EditSlot4),
             &EndMeshEdit,
             UnusedSlotFunction(EditSlot12),
             &CountPolygons,
             &VisitPoints,
             &VisitPolygons,
             &GetPointRecord,
             UnusedSlotFunction(EditSlot32),
             &GetPolygonNormal,
             &CreatePoint,
             UnusedSlotFunction(EditSlot44),
             &CreateCurve},
      startArguments{first, second, mode},
      host(host) {}

PointRecord* MeshEdit::PointRecordOf(int index) {
  while (pointRecords_.size() <= static_cast<std::size_t>(index)) pointRecords_.push_back(PointRecord());
  PointRecord& record = pointRecords_[index];
  const MeshPoint& point = host.mesh.points[index];
  record.flags = point.flags;
  for (int k = 0; k < 3; ++k) record.position[k] = point.position[k];
  return &record;
}

PolygonRecord* MeshEdit::PolygonRecordOf(int index) {
  while (polygonRecords_.size() <= static_cast<std::size_t>(index)) {
    polygonRecords_.push_back(PolygonRecord());
    polygonPoints_.emplace_back();
  }
  const MeshPolygon& polygon = host.mesh.polygons[index];
  std::vector<PointId>& ids = polygonPoints_[index];
  ids.clear();
  for (int point : polygon.points) ids.push_back(PointIdOf(point));
  PolygonRecord& record = polygonRecords_[index];
  record.id = PolygonIdOf(index);
  record.flags = polygon.flags;
  record.pointCount = static_cast<int>(ids.size());
  record.points = ids.data();
  return &record;
}

// A second edit while one is open is refused: the mesh is already being edited.
MeshEditRecord* StartMeshEdit(int first, int second, int mode) {
  Host& host = Host::Current();
  if (host.script.failStartMeshEdit) return nullptr;
  for (const MeshEdit& edit : host.edits)
    if (edit.timesEnded == 0) return nullptr;
  host.edits.emplace_back(host, first, second, mode);
  return &host.edits.back().record;
}

}  // namespace lwhost
