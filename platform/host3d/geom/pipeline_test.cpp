// What objects tell the pipeline and renderers: channel validity, render
// meshes and vertex normals; the host's growable table.
#include <gtest/gtest.h>

#include <vector>

#include "interface.h"
#include "mesh.h"
#include "object.h"
#include "shape.h"
#include "tab.h"

namespace {

// A minimal geometry object: one triangle on vertices 0, 1 and 2, with vertex 0 left as
// setNumVerts gives it. builds counts GenerateMesh calls, so tests can tell whether the mesh was
// built.
class Plate : public SimpleObject {
 public:
  void GenerateMesh(SceneTime) override {
    meshCache.setNumVerts(3);
    meshCache.setVert(1, 1.0f, 0.0f, 0.0f);
    meshCache.setVert(2, 0.0f, 1.0f, 0.0f);
    meshCache.setNumFaces(1);
    meshCache.faces[0].setVerts(0, 1, 2);
    meshValidity = AlwaysValid;
    ++builds;
  }
  int builds = 0;
};

class AnyView : public View {
 public:
  // Projects by dropping z.
  FloatPoint2 ProjectToScreen(Point3 p) override { return {p.x, p.y}; }
};

TEST(ObjectChannels, HoldForeverUntilSetAndNeverOutOfRange) {
  Plate plate;
  for (int channel = 0; channel < ObjectChannelCount; ++channel)
    EXPECT_EQ(AlwaysValid, plate.ChannelValidity(0, channel));
  // The second call uses ObjectChannelCount, which is out of range. The checks below show it
  // changes nothing, and that reads at -1 or ObjectChannelCount give EmptyInterval.
  plate.SetChannelValidity(GeometryChannel, Interval(0, 10));
  plate.SetChannelValidity(ObjectChannelCount, Interval(0, 10));
  EXPECT_EQ(Interval(0, 10), plate.ChannelValidity(5, GeometryChannel));
  EXPECT_EQ(AlwaysValid, plate.ChannelValidity(5, TopologyChannel));
  EXPECT_EQ(EmptyInterval, plate.ChannelValidity(0, -1));
  EXPECT_EQ(EmptyInterval, plate.ChannelValidity(0, ObjectChannelCount));
}

TEST(RenderMesh, GeometryRendersItsMeshAndOtherObjectsNone) {
  Plate plate;
  AnyView view;
  // needDelete starts TRUE so the test can see the call clear it. The plate hands out its own
  // cached mesh, which the caller must not delete.
  BOOL needDelete = TRUE;
  EXPECT_EQ(1, plate.CanRender());
  Mesh* mesh = plate.GetRenderMesh(0, nullptr, view, needDelete);
  EXPECT_EQ(&plate.meshCache, mesh);
  EXPECT_FALSE(needDelete);
  // Exactly one build shows that GetRenderMesh built the mesh on demand.
  EXPECT_EQ(1, plate.builds);
  ShapeObject shape;
  EXPECT_EQ(0, shape.CanRender());
  needDelete = TRUE;
  EXPECT_EQ(nullptr, shape.GetRenderMesh(0, nullptr, view, needDelete));
  EXPECT_FALSE(needDelete);
}

// Asserts that the vertex has exactly one normal and returns that normal.
Point3 OnlyNormal(const RVertex& v) {
  EXPECT_EQ(DWORD(1), v.rFlags & NormalCountMask);
  return v.rn.getNormal();
}

TEST(MeshNormals, FacesSharingASmoothingGroupShareANormal) {
  // A roof: two faces meeting at the ridge (vertices 0 and 1) at a right
  // angle.
  Mesh mesh;
  mesh.setNumVerts(4);
  mesh.setVert(0, 0, 0, 1);
  mesh.setVert(1, 1, 0, 1);
  mesh.setVert(2, 0, 1, 0);
  mesh.setVert(3, 0, -1, 0);
  mesh.setNumFaces(2);
  mesh.faces[0].setVerts(0, 1, 2);  // normal (0, 1, 1) / sqrt 2
  mesh.faces[1].setVerts(1, 0, 3);  // normal (0, -1, 1) / sqrt 2
  struct Case {
    DWORD groups[2];
    int ridgeNormals;
  } cases[] = {{{1, 1}, 1}, {{1, 2}, 2}, {{0, 0}, 2}, {{3, 2}, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ridgeNormals);
    mesh.faces[0].setSmGroup(c.groups[0]);
    mesh.faces[1].setSmGroup(c.groups[1]);
    // Invalidating resets normalsBuilt, so each case checks a fresh build.
    mesh.InvalidateGeomCache();
    EXPECT_EQ(0, mesh.normalsBuilt);
    mesh.buildNormals();
    EXPECT_EQ(1, mesh.normalsBuilt);
    ASSERT_EQ(4u, mesh.rVerts.size());
    const RVertex& ridge = mesh.rVerts[0];
    ASSERT_EQ(DWORD(c.ridgeNormals), ridge.rFlags & NormalCountMask);
    if (c.ridgeNormals == 1) {
      // Averaging (0,1,1)/√2 and (0,-1,1)/√2 and normalising the result gives (0,0,1).
      EXPECT_EQ(Point3(0, 0, 1), ridge.rn.getNormal());
    } else {
      ASSERT_EQ(2u, ridge.ern.size());
      EXPECT_NEAR(0.70710678f, ridge.ern[0].getNormal().y, 1e-6f);
      EXPECT_NEAR(-0.70710678f, ridge.ern[1].getNormal().y, 1e-6f);
    }
    // Vertices 2 and 3 each touch only one face, so they keep a single normal whatever the groups.
    EXPECT_NEAR(0.70710678f, OnlyNormal(mesh.rVerts[2]).z, 1e-6f);
    EXPECT_NEAR(-0.70710678f, OnlyNormal(mesh.rVerts[3]).y, 1e-6f);
  }
}

TEST(MeshNormals, AVertexNoFaceUsesHasNone) {
  Mesh mesh;
  mesh.setNumVerts(1);
  mesh.buildNormals();
  EXPECT_EQ(DWORD(0), mesh.rVerts[0].rFlags & NormalCountMask);
}

struct Record {
  int id;
  float weight;
};

TEST(GrowableTable, InsertsCopiesAndGrowsByTheReserve) {
  TabHdr* table = nullptr;
  EXPECT_EQ(nullptr, TBRecords(table));
  Record a = {1, 0.5f}, b = {2, 1.5f}, c = {3, 2.5f};
  // The first insert allocates count plus reserve: 1 + 1 = 2. The third insert needs 3, so
  // allocated grows to 3 + 1 = 4. Inserting b at 1 shifts c to slot 2.
  EXPECT_EQ(0, TBInsertAt(&table, 0, 1, &a, sizeof(Record), 1));
  ASSERT_NE(nullptr, table);
  EXPECT_EQ(1, table->count);
  EXPECT_EQ(2, table->allocated);
  EXPECT_EQ(1, TBInsertAt(&table, 1, 1, &c, sizeof(Record), 1));
  EXPECT_EQ(2, table->allocated);
  EXPECT_EQ(1, TBInsertAt(&table, 1, 1, &b, sizeof(Record), 1));
  EXPECT_EQ(3, table->count);
  EXPECT_EQ(4, table->allocated);
  auto* records = static_cast<Record*>(TBRecords(table));
  EXPECT_EQ(1, records[0].id);
  EXPECT_EQ(2, records[1].id);
  EXPECT_EQ(3, records[2].id);
  EXPECT_EQ(2.5f, records[2].weight);
  // Out of range: the table stays as it was.
  EXPECT_EQ(-1, TBInsertAt(&table, 4, 1, &a, sizeof(Record), 1));
  EXPECT_EQ(-1, TBInsertAt(&table, -1, 1, &a, sizeof(Record), 1));
  EXPECT_EQ(-1, TBInsertAt(&table, 0, 1, &a, 0, 1));
  EXPECT_EQ(3, table->count);
  // Emptied, the table keeps its room.
  table->count = 0;
  EXPECT_EQ(0, TBInsertAt(&table, 0, 1, &c, sizeof(Record), 1));
  EXPECT_EQ(4, table->allocated);
  EXPECT_EQ(3, static_cast<Record*>(TBRecords(table))[0].id);
  // zfree also accepts null, as the next line shows.
  zfree(table);
  zfree(nullptr);
}

TEST(Rollups, ThePanelCountsForwardedMouseMessagesAndKeepsTheEditFlag) {
  Interface ip;
  EXPECT_EQ(DWORD(0), ip.EditPanelFlag());
  ip.SetEditPanelFlag(3);
  EXPECT_EQ(DWORD(3), ip.EditPanelFlag());
  ip.ForwardRollupMouse(nullptr, WM_MOUSEMOVE, 0, 0);
  ip.ForwardRollupMouse(nullptr, WM_LBUTTONUP, 0, 0);
  // Both mouse messages are counted even though the window is null.
  EXPECT_EQ(2, ip.ForwardedMouseCount());
}

}  // namespace
