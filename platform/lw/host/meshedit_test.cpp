/*
 * Tests the mesh edit record against a small scripted mesh. StartMeshEdit hands out a record whose
 * slots take its editState back, and that state leads to the MeshEdit in host.edits. Visits walk
 * points and polygons in mesh order, and normals come from the same mesh. Created elements stay in
 * host.mesh, scripted failures return null or non-zero without a flag, and misuse is recorded in
 * host.problems in call order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "lwhost.h"

namespace lwhost {
namespace {

// A unit square in z = 0 (counter-clockwise from +z), its second point and
// the polygon selected, and a triangle marked 0x10.
Mesh SquareAndTriangle() {
  Mesh mesh;
  // Points 0 to 3 are the square's corners; point 4 rises to z = 2 so the triangle stands upright
  // in the y = 0 plane.
  const double corners[5][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 2}};
  for (const auto& corner : corners) {
    MeshPoint point;
    for (int k = 0; k < 3; ++k) point.position[k] = corner[k];
    mesh.points.push_back(point);
  }
  // The visit test expects this flag to arrive as the flag word 1.
  mesh.points[1].flags = ElementSelected;
  MeshPolygon square;
  square.points = {0, 1, 2, 3};
  square.flags = ElementSelected;
  MeshPolygon triangle;
  triangle.points = {0, 4, 1};
  triangle.flags = 0x10;
  mesh.polygons = {square, triangle};
  return mesh;
}

// Points and polygons share the flags vector, so each visit gets a Seen of its own.
struct Seen {
  std::vector<std::vector<double>> points;
  std::vector<uint32_t> flags;
  std::vector<int> counts;
  std::vector<std::vector<PointId>> polygonPoints;
};

int SeePoint(void* data, const void* record) {
  auto point = static_cast<const PointRecord*>(record);
  auto seen = static_cast<Seen*>(data);
  seen->points.push_back({point->position[0], point->position[1], point->position[2]});
  seen->flags.push_back(point->flags);
  return 0;
}

int SeePolygon(void* data, const void* record) {
  auto polygon = static_cast<const PolygonRecord*>(record);
  auto seen = static_cast<Seen*>(data);
  seen->flags.push_back(polygon->flags);
  seen->counts.push_back(polygon->pointCount);
  // Copies the ids while the record is current, since PolygonRecordOf refills the vector that
  // record.points points into.
  seen->polygonPoints.emplace_back(polygon->points, polygon->points + polygon->pointCount);
  return 0;
}

TEST(MeshEditService, VisitsPointsAndPolygonsInOrder) {
  Host host(Script(), SquareAndTriangle());
  MeshEditRecord* edit = StartMeshEdit(0, 0, 1);
  ASSERT_NE(edit, nullptr);
  Seen points, polygons;
  EXPECT_EQ(edit->VisitPoints(edit->editState, &SeePoint, &points, 1), 0);
  EXPECT_EQ(points.points.size(), 5u);
  // Point 2 is the corner (1, 1, 0), copied unchanged by PointRecordOf.
  EXPECT_EQ(points.points[2], (std::vector<double>{1, 1, 0}));
  EXPECT_EQ(points.flags, (std::vector<uint32_t>{0, 1, 0, 0, 0}));
  EXPECT_EQ(edit->VisitPolygons(edit->editState, &SeePolygon, &polygons, 1), 0);
  EXPECT_EQ(polygons.counts, (std::vector<int>{4, 3}));
  EXPECT_EQ(polygons.flags, (std::vector<uint32_t>{1, 0x10}));
  // The triangle's third id is PointIdOf(1), which is 2 because ids are 1-based; it leads back to
  // point 1 at x = 1.
  const PointRecord* second = edit->GetPointRecord(edit->editState, polygons.polygonPoints[1][2]);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->position[0], 1.0);
  // The arguments are only recorded; the count is the number of polygons flagged ElementSelected,
  // which here is only the square.
  EXPECT_EQ(edit->CountPolygons(edit->editState, 1, 1), 1);
  edit->EndMeshEdit(edit->editState, 0, 0);
  const MeshEdit& logged = host.edits[0];
  EXPECT_EQ(logged.startArguments[2], 1);
  EXPECT_EQ(logged.countArguments[0], 1);
  EXPECT_EQ(logged.countArguments[1], 1);
  EXPECT_EQ(logged.endArguments[0], 0);
  EXPECT_EQ(logged.timesEnded, 1);
  EXPECT_TRUE(host.problems.empty());
}

TEST(MeshEditService, PolygonNormalsAreUnitAndFollowTheWinding) {
  Host host(Script(), SquareAndTriangle());
  // The added polygon {0, 1} is a segment, so every Newell sum cancels to zero.
  host.mesh.polygons.push_back(MeshPolygon{{0, 1}, "Default", false, 0});
  MeshEditRecord* edit = StartMeshEdit(0, 0, 1);
  const struct {
    int polygon;
    double normal[3];
  } cases[] = {{1, {0, 0, 1}}, {2, {0, 1, 0}}, {3, {0, 0, 0}}};
  for (const auto& c : cases) {
    // Pre-filled with 9s to show the output is zeroed even when no normal can be found.
    double normal[3] = {9, 9, 9};
    edit->GetPolygonNormal(edit->editState, reinterpret_cast<PolygonId>(c.polygon), normal);
    for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(normal[k], c.normal[k]) << c.polygon;
  }
  edit->EndMeshEdit(edit->editState, 0, 0);
}

TEST(MeshEditService, AddsPointsAndCurves) {
  Host host;
  MeshEditRecord* edit = StartMeshEdit(0, 0, 0);
  const double a[3] = {1, 2, 3}, b[3] = {4, 5, 6};
  // In an empty mesh the two points get ids 1 and 2, for indices 0 and 1.
  PointId ids[2] = {edit->CreatePoint(edit->editState, a), edit->CreatePoint(edit->editState, b)};
  ASSERT_NE(ids[0], nullptr);
  EXPECT_NE(edit->CreateCurve(edit->editState, "Default", 2, ids, 0), nullptr);
  // A count of 0 passes every check but is refused silently, as the empty problems list confirms.
  EXPECT_EQ(edit->CreateCurve(edit->editState, "Default", 0, ids, 0), nullptr);
  edit->EndMeshEdit(edit->editState, 0, 0);
  ASSERT_EQ(host.mesh.points.size(), 2u);
  EXPECT_EQ(host.mesh.points[1].position[2], 6.0);
  ASSERT_EQ(host.mesh.polygons.size(), 1u);
  EXPECT_TRUE(host.mesh.polygons[0].curve);
  EXPECT_EQ(host.mesh.polygons[0].surface, "Default");
  EXPECT_EQ(host.mesh.polygons[0].points, (std::vector<int>{0, 1}));
  EXPECT_TRUE(host.problems.empty());
}

TEST(MeshEditService, FailuresOnRequest) {
  Script script;
  // failPoint counts CreatePoint calls over the host's life, so only the second returns null and
  // the third adds a point.
  script.failPoint = 2;
  // Visits count from 1: the first VisitPoints sees all seven points (five plus two created),
  // while the second stops after three records and returns 1.
  script.failVisit = 2;
  script.failVisitAfter = 3;
  script.failCurve = true;
  Host host(script, SquareAndTriangle());
  MeshEditRecord* edit = StartMeshEdit(0, 0, 0);
  // A second StartMeshEdit is refused, without a flag, while the first has timesEnded 0.
  EXPECT_EQ(StartMeshEdit(0, 0, 0), nullptr);  // one edit at a time
  const double xyz[3] = {0, 0, 0};
  PointId first = edit->CreatePoint(edit->editState, xyz);
  EXPECT_NE(first, nullptr);
  EXPECT_EQ(edit->CreatePoint(edit->editState, xyz), nullptr);
  EXPECT_NE(edit->CreatePoint(edit->editState, xyz), nullptr);
  // failCurve refuses after the id checks pass, so nothing is flagged.
  EXPECT_EQ(edit->CreateCurve(edit->editState, "Default", 1, &first, 0), nullptr);
  Seen seen;
  EXPECT_EQ(edit->VisitPoints(edit->editState, &SeePoint, &seen, 1), 0);
  EXPECT_EQ(seen.points.size(), 7u);
  seen = Seen();
  EXPECT_NE(edit->VisitPoints(edit->editState, &SeePoint, &seen, 1), 0);
  EXPECT_EQ(seen.points.size(), 3u);
  edit->EndMeshEdit(edit->editState, 0, 0);
  // This refuses even though no edit is open any more.
  host.script.failStartMeshEdit = true;
  EXPECT_EQ(StartMeshEdit(0, 0, 0), nullptr);
  EXPECT_TRUE(host.problems.empty());
}

TEST(MeshEditService, FlagsMisuse) {
  Host host(Script(), SquareAndTriangle());
  MeshEditRecord* edit = StartMeshEdit(0, 0, 0);
  // Id 99 is index 98, far past the mesh's five points.
  PointId bogus[1] = {reinterpret_cast<PointId>(99)};
  EXPECT_EQ(edit->CreateCurve(edit->editState, "Default", 1, bogus, 0), nullptr);
  EXPECT_EQ(edit->GetPointRecord(edit->editState, nullptr), nullptr);
  edit->unused32();
  edit->EndMeshEdit(edit->editState, 0, 0);
  // The repeat still counts and records its arguments, but it is flagged.
  edit->EndMeshEdit(edit->editState, 0, 0);
  const double xyz[3] = {0, 0, 0};
  // OpenEdit finds the edit already ended, so CreatePoint is flagged and returns null.
  EXPECT_EQ(edit->CreatePoint(edit->editState, xyz), nullptr);
  EXPECT_EQ(host.problems, (std::vector<std::string>{
                               "CreateCurve with an unknown point id at position 0",
                               "GetPointRecord of an unknown point id",
                               "the module called the unused slot at offset 32 of the mesh edit record",
                               "EndMeshEdit called again on an ended edit",
                               "CreatePoint after EndMeshEdit",
                           }));
}

}  // namespace
}  // namespace lwhost
