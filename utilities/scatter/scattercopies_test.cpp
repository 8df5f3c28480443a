// "Apply": the point table built from the emitter's render mesh, the choice
// of points, the offsets, alignment and scale of the copies, the copy
// methods, and the progress window with its cancel.
#include <cmath>
#include <set>

#include "assert1.h"
#include "modstack.h"
#include "scatter_test.h"
#include "splshape.h"

namespace scattertest {
namespace {

// The draw between from and to as the module makes it.
float Drawn(int r, float from, float to) { return float(to + (double(from) - to) * (r * double(3.0518509e-05f))); }

// Apply opens the page itself, so a case that loops must call StartOver between rounds, letting
// the next picks and the next copy names start clean.
class ScatterApply : public ScatterModule {
 protected:
  // Picks the marker and the emitter, sets the page and presses Apply.
  void Apply(standin::Script settings) {
    Open();
    Run(Picks().Line("# settings"));
    Run(settings.Click(IDC_APPLY));
  }
  // The marker scaled by 2 and turned by half a radian about z.
  void AddTurnedMarker() {
    // Scale, then turn, then place: the marker keeps a scale of 2 on every axis, which
    // decomp_affine gives back as parts.k, and a turn of 0.5 about z.
    Matrix3 tm;
    tm.Scale(Point3(2, 2, 2));
    tm.RotateZ(0.5f);
    tm.SetTrans(Point3(250, 200, 0));
    AddMarker()->SetTransform(0, tm);
  }
  // Closes the page and empties the scene for the next case.
  void StartOver() {
    // Closing drops the picks and resets the page; emptying the scene lets the next round's copies
    // be named from Scatter again.
    panel_->ClosePanel();
    while (ip_.GetRootNode()->ChildCount()) ip_.RemoveNode(ip_.GetRootNode()->ChildAt(0));
  }
  // Centroids and midpoints to the depth, and no copies.
  static standin::Script WholeTableOnly(const std::string& depth) {
    // A count of 0 still reads the settings and builds the table, but the copy loop runs no times.
    // The clicks check the two boxes because a freshly opened page has both cleared.
    return standin::Script()
        .Type(IDC_DEPTH, depth)
        .Key("enter")
        .Click(IDC_USE_CENTROID)
        .Click(IDC_USE_EDGES)
        .Type(IDC_COUNT, "0")
        .Key("enter");
  }
  std::vector<Point3> TablePositions() {
    std::vector<Point3> points;
    // Positions in table order, which is the order in which AddScatterPoint appended them.
    for (int i = 0; i < scatter_->PointCount(); ++i) points.push_back(scatter_->Points()[i].position);
    return points;
  }
};

TEST_F(ScatterApply, TheTableHoldsCornersThenTheSubdivisionsPointsDepthFirst) {
  Point3 a(0, 0, 0), b(30, 0, 0), c(0, 30, 0);
  // The centroid is summed in double and multiplied by the float value 0.33333334, as
  // TessellateFace does, then rounded to float, so the equality check can be exact.
  Point3 g(float((0.0 + 30.0 + 0.0) * double(0.33333334f)), float((0.0 + 0.0 + 30.0) * double(0.33333334f)), 0.0f);
  // Midpoints of edges 0-1, 1-2 and 2-0, which TessellateFace adds after the centroid in that
  // order.
  Point3 m01(15, 0, 0), m12(15, 15, 0), m20(0, 15, 0);
  struct Case {
    const char* what;
    int depth;
    bool centroid, edges;
    std::vector<Point3> points;
  } cases[] = {
      {"corners", 0, true, true, {a, b, c}},
      {"centroid", 1, true, false, {a, b, c, g}},
      {"both", 1, true, true, {a, b, c, g, m01, m12, m20}},
      {"neither, deeper", 2, false, false, {a, b, c}},
  };
  // Depth 0 keeps the subdivision from running even with both boxes checked. At depth 1,
  // TessellateFace adds its points and stops before recursing. With neither box checked, no depth
  // adds a point.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    AddNode("Emitter", Triangle(a, b, c));
    AddMarker();
    standin::Script settings =
        standin::Script().Type(IDC_DEPTH, std::to_string(k.depth)).Key("enter").Click(IDC_NUMBER_IS_VERTS);
    if (k.centroid) settings.Click(IDC_USE_CENTROID);
    if (k.edges) settings.Click(IDC_USE_EDGES);
    Apply(settings);
    EXPECT_EQ(k.points, TablePositions());
    EXPECT_EQ(k.points.size(), Copies().size());
    // ReadSettings stores the two boxes on the utility, where TessellateFace reads them.
    EXPECT_EQ(k.centroid ? 1 : 0, scatter_->useCentroid);
    EXPECT_EQ(k.edges ? 1 : 0, scatter_->useEdges);
    StartOver();
  }
}

TEST_F(ScatterApply, ASecondLevelAddsThePointsOfTheSixSmallerTriangles) {
  AddNode("Emitter", Triangle());
  AddMarker();
  Apply(WholeTableOnly("2"));
  // 3 corners and 4 points of the first level; each of the six triangles of
  // the second adds its centroid and the midpoints not seen before.
  EXPECT_EQ(7 + 6 + 12, scatter_->PointCount());
  // A count of 0 keeps the apply to the table alone.
  EXPECT_TRUE(Copies().empty());
}

TEST_F(ScatterApply, ASharedCornerOrEdgeEntersOnceWithItsFirstFacesNormal) {
  // Two triangles sharing the edge (1, 2), folded along it; smoothing groups
  // apart, so each corner of the edge has two normals.
  auto* emitter = new TestMesh({Point3(0, 0, 0), Point3(10, 0, 0), Point3(0, 10, 0), Point3(10, 10, 10)},
                               {{0, 1, 2}, {1, 3, 2}}, 0);
  AddNode("Emitter", emitter);
  AddMarker();
  // Depth 1 with Use Edges only, so each face adds its three midpoints but no centroid.
  Apply(standin::Script().Type(IDC_DEPTH, "1").Key("enter").Click(IDC_USE_EDGES).Click(IDC_NUMBER_IS_VERTS));
  // Corners 0, 1, 2, the first face's midpoints, corner 3, then the second
  // face's two new midpoints.
  ASSERT_EQ(4 + 5, scatter_->PointCount());
  ScatterPoint* points = scatter_->Points();
  // Record 6 is corner 3: points enter face by face, so the first face's midpoints come before the
  // second face's new corner.
  EXPECT_EQ(Point3(10, 10, 10), points[6].position);
  // Corner 1 is shared: the mean of its two normals.
  Point3 n0(0, 0, 1);
  // The second face's normal, from its edges 1 to 3 and 1 to 2; the first face lies in z = 0, with
  // normal (0, 0, 1).
  Point3 n1 = Normalize(CrossProd(Point3(10, 10, 10) - Point3(10, 0, 0), Point3(0, 10, 0) - Point3(10, 0, 0)));
  Point3 mean((double(n0.x) + n1.x) / 2, (double(n0.y) + n1.y) / 2, (double(n0.z) + n1.z) / 2);
  EXPECT_NEAR(mean.x, points[1].normal.x, 1e-6f);
  EXPECT_NEAR(mean.z, points[1].normal.z, 1e-6f);
  // Corner 0 belongs to one face only, so it keeps that face's single normal.
  EXPECT_EQ(Point3(0, 0, 1), points[0].normal);
  // Number Is Verts makes one copy per record, 9 in all.
  EXPECT_EQ(9u, Copies().size());
}

// Positions are equal as floats are: a corner at -0 and one at 0 are one
// point (the first one met stays), and a corner with a NaN in it equals no
// other, not even one of the same bits.
TEST_F(ScatterApply, PositionsAreOneWhenTheirFloatsCompareEqual) {
  const float nan = std::nanf("");
  auto* emitter = new TestMesh({Point3(-0.0f, 0.0f, 0.0f), Point3(10, 0, 0), Point3(0, 10, 0), Point3(0, 0, 0),
                                Point3(nan, 5.0f, 5.0f), Point3(nan, 5.0f, 5.0f)},
                               {{0, 1, 2}, {3, 1, 2}, {4, 5, 1}, {4, 1, 2}});
  AddNode("Emitter", emitter);
  AddMarker();
  Apply(standin::Script().Type(IDC_COUNT, "0").Key("enter"));
  std::vector<Point3> points = TablePositions();
  // Face (0, 1, 2) adds -0, (10, 0, 0) and (0, 10, 0). Face (3, 1, 2) adds nothing, since 0 equals
  // -0. Face (4, 5, 1) adds both NaN corners. Face (4, 1, 2) adds corner 4 once more, as it equals
  // nothing in the table: 6 in all.
  ASSERT_EQ(6u, points.size());
  // The -0 corner was met first, so its sign bit survives.
  EXPECT_TRUE(std::signbit(points[0].x));
  EXPECT_EQ(Point3(10, 0, 0), points[1]);
  EXPECT_EQ(Point3(0, 10, 0), points[2]);
  for (int i : {3, 4, 5}) EXPECT_TRUE(std::isnan(points[i].x)) << i;
}

// A 100-unit cube, two triangles a side.
TestMesh* Box() {
  std::vector<Point3> verts;
  // Vertex i takes x from bit 0, y from bit 1 and z from bit 2 of i, so vertex 0 is the origin and
  // vertex 7 the far corner.
  for (int i = 0; i < 8; ++i)
    verts.push_back(Point3(float(100 * (i & 1)), float(100 * (i >> 1 & 1)), float(100 * (i >> 2))));
  return new TestMesh(verts, {{0, 2, 3},
                              {0, 3, 1},
                              {4, 5, 7},
                              {4, 7, 6},
                              {0, 1, 5},
                              {0, 5, 4},
                              {2, 6, 7},
                              {2, 7, 3},
                              {0, 4, 6},
                              {0, 6, 2},
                              {1, 3, 7},
                              {1, 7, 5}});
}

// Thousands of points, shared along the cube's edges and between the
// subdivisions: each position once, as many as comparing every point with
// every other finds.
TEST_F(ScatterApply, ADeepTableHoldsEachPositionOnce) {
  AddNode("Emitter", Box());
  AddMarker();
  // Depth 4 with both boxes checked: PointTableBound gives 8 + 12 faces × (1 + 6 + 36 + 216)
  // subdivisions × 4 points = 12440, well under the limit; sharing leaves 7778.
  Apply(WholeTableOnly("4"));
  std::vector<Point3> points = TablePositions();
  std::set<std::vector<float>> distinct;
  // The set orders by float comparison, as the table's equality does, so equal sizes mean no
  // position was stored twice.
  for (const Point3& p : points) distinct.insert({p.x, p.y, p.z});
  EXPECT_EQ(points.size(), distinct.size());
  EXPECT_EQ(7778u, points.size());
}

// A table that could grow past what the host holds (16777216 records) is
// refused before it is built: at depth 10 each face of the cube could add
// over 12 million centroids. The earlier table, the scene and the viewports
// stay as they were.
TEST_F(ScatterApply, ATablePastTheHostsBoundIsRefusedBeforeItIsBuilt) {
  AddNode("Emitter", Box());
  AddMarker();
  // A first apply at the default depth 0 leaves the eight cube corners in the table.
  Apply(standin::Script().Type(IDC_COUNT, "0").Key("enter"));
  ASSERT_EQ(8, scatter_->PointCount());
  int redraws = ip_.RedrawCount();
  // Depth 10 with centroids only: each face has 1 + 6 + … + 6^9 = 12093235 subdivisions. The bound
  // is 8 + 12 × 12093235 = 145118828, past 16777216, and the message box is answered ok.
  Run(standin::Script()
          .Type(IDC_DEPTH, "10")
          .Key("enter")
          .Click(IDC_USE_CENTROID)
          .Type(IDC_COUNT, "3")
          .Key("enter")
          .Click(IDC_APPLY)
          .Message("ok",
                   "The point table could grow past 16777216 points, more than the scatter can hold. "
                   "Lower the Tess. depth, or clear Use Centroid and Use Edges."));
  // The refusal comes before EmptyPointTable and ProgressBegin, so the old table stays, no percent
  // is reported and the viewports are not redrawn.
  EXPECT_EQ(8, scatter_->PointCount());
  EXPECT_TRUE(Copies().empty());
  EXPECT_TRUE(ip_.ProgressPercents().empty());
  EXPECT_EQ(redraws, ip_.RedrawCount());
}

// Ten points in table order: a strip of eight triangles.
TestMesh* Strip(int columns) {
  std::vector<Point3> verts;
  std::vector<std::vector<int>> faces;
  // Vertex i sits at x = 10 × (i / 2), y = 10 × (i % 2): one pair of vertices across the strip
  // every 10 units.
  for (int i = 0; i < 2 * columns; ++i) verts.push_back(Point3(float(10 * (i / 2)), float(10 * (i % 2)), 0.0f));
  for (int i = 0; i + 2 < 2 * columns; i += 2) {
    // Each column adds faces (i, i+1, i+2) and (i+1, i+3, i+2). The first face brings in vertices
    // i to i+2 and the second brings in i+3, so record k of the table is vertex k.
    faces.push_back({i, i + 1, i + 2});
    faces.push_back({i + 1, i + 3, i + 2});
  }
  return new TestMesh(verts, faces);
}

TEST_F(ScatterApply, InOrderTheCopiesStepThroughTheTable) {
  struct Case {
    int columns;
    int count;
    std::vector<int> records;
  } cases[] = {{5, 4, {0, 2, 5, 7}}, {2, 8, {0, 0, 1, 1, 2, 2, 3, 3}}};
  // Ordered copies step f by the table size over the count and take record int(f). A step of 10 /
  // 4 = 2.5 gives 0, 2, 5 and 7; a step of 4 / 8 = 0.5 gives each record twice.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.count);
    // The emitter is moved, so the expected places must go through its transform.
    INode* emitter = AddNode("Emitter", Strip(k.columns), Point3(-100, -50, 0));
    AddMarker();
    Apply(standin::Script().Type(IDC_COUNT, std::to_string(k.count)).Key("enter"));
    std::vector<INode*> copies = Copies();
    ASSERT_EQ(k.records.size(), copies.size());
    for (size_t i = 0; i < copies.size(); ++i) {
      // Offsets default to 0 to 0, so each copy sits exactly on its record's world position.
      Point3 expected = scatter_->Points()[k.records[i]].position * emitter->NodeTransform(0);
      EXPECT_EQ(expected, copies[i]->NodeTransform(0).GetTrans()) << i;
    }
    StartOver();
  }
}

TEST_F(ScatterApply, AtRandomEveryPointIsTakenOnceBeforeAnyTwice) {
  AddNode("Emitter", Strip(5));
  AddMarker();
  // Ten copies on ten points: each draw that lands on a used record probes forward, wrapping to 0,
  // to the next unused one, so no point repeats before all are taken.
  Apply(standin::Script().Type(IDC_COUNT, "10").Key("enter").Click(IDC_RANDOM_DISTRIBUTION));
  std::set<std::vector<float>> places;
  for (INode* copy : Copies()) {
    Point3 p = copy->NodeTransform(0).GetTrans();
    places.insert({p.x, p.y, p.z});
  }
  EXPECT_EQ(10u, places.size());
  // Every record ends marked used: the tenth copy takes the last free one, and the marks are
  // cleared only when a later copy finds all of them used.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(1, scatter_->Points()[i].used) << i;
}

TEST_F(ScatterApply, AtRandomThePointsAreTakenAgainOnlyWhenAllAreUsed) {
  AddNode("Emitter", Triangle());
  AddMarker();
  // Seven copies on three points: the fourth copy finds all three used, its probes reach the count
  // and clear every mark, so copies 3 to 5 again take three distinct points.
  Apply(standin::Script().Type(IDC_COUNT, "7").Key("enter").Click(IDC_RANDOM_DISTRIBUTION));
  std::vector<INode*> copies = Copies();
  ASSERT_EQ(7u, copies.size());
  for (size_t round = 0; round < 2; ++round) {
    std::set<std::vector<float>> places;
    for (size_t i = 3 * round; i < 3 * round + 3; ++i) {
      Point3 p = copies[i]->NodeTransform(0).GetTrans();
      places.insert({p.x, p.y, p.z});
    }
    EXPECT_EQ(3u, places.size()) << round;
  }
}

TEST_F(ScatterApply, DrawsComeInTheirOrderPointTranslateThenScale) {
  // Translate X from 32767 to 0 shows each draw; scale Y from 300 to 100
  // per cent shows its own.
  for (bool random : {false, true}) {
    SCOPED_TRACE(random);
    AddNode("Emitter", Strip(5));
    AddMarker();
    // Translate y and scale x and z keep their fixed defaults, yet each still takes a draw;
    // translate z from -2 to -2 also takes one, though its value is fixed.
    standin::Script settings = standin::Script()
                                   .Type(IDC_COUNT, "3")
                                   .Key("enter")
                                   .Type(IDC_TRANSLATE_X_FROM, "32767")
                                   .Key("enter")
                                   .Type(IDC_TRANSLATE_Z_FROM, "-2")
                                   .Key("enter")
                                   .Type(IDC_TRANSLATE_Z_TO, "-2")
                                   .Key("enter")
                                   .Type(IDC_SCALE_Y_FROM, "300")
                                   .Key("enter");
    if (random) settings.Click(IDC_RANDOM_DISTRIBUTION);
    Apply(settings);
    // Draws repeats the module's generator from its first number, which holds only because each
    // round uses a freshly loaded module.
    Draws draws;
    std::vector<INode*> copies = Copies();
    ASSERT_EQ(3u, copies.size());
    float f = 0.0f;
    std::vector<bool> used(10, false);
    for (INode* copy : copies) {
      if (random) {
        // The random point is (count - 1) times the draw, here 9 times it, then moves forward past
        // used records with a wrap at 10, as MakeCopy probes.
        f = float(9 * (draws.Next() * double(3.0518509e-05f)));
        while (used[int(f)]) f = f + 1.0f < 10 ? f + 1.0f : 0.0f;
      }
      used[int(f)] = true;
      Point3 point = scatter_->Points()[int(f)].position;
      // From 32767 to 0, the offset is 32767 times the draw's unit fraction, so x shows the draw
      // itself.
      float dx = Drawn(draws.Next(), 32767.0f, 0.0f);
      // Translate y's draw here, then scale x's and scale z's below: each axis draws even when its
      // range is fixed.
      draws.Next();
      float dz = Drawn(draws.Next(), -2.0f, -2.0f);
      draws.Next();
      // 300 to 100 per cent becomes 3 to 1 as a factor, times the marker's own scale of 1.
      float sy = float(1.0f * double(Drawn(draws.Next(), 3.0f, 1.0f)));
      draws.Next();
      Matrix3 tm = copy->NodeTransform(0);
      EXPECT_EQ(point.x + dx, tm.GetTrans().x);
      EXPECT_EQ(-2.0f, tm.GetTrans().z);
      EXPECT_EQ(point.z + dz, tm.GetTrans().z);
      // Unaligned, the copy's transform is the marker's times the scale matrix, so row 1's y is
      // the y factor and row 0's x stays 1.
      EXPECT_FLOAT_EQ(sy, tm.GetRow(1).y);
      EXPECT_FLOAT_EQ(1.0f, tm.GetRow(0).x);
      // Ordered copies step by 10 / 3, as the module's step does, taking records 0, 3 and 6.
      if (!random) f = f + 10.0f / 3.0f;
    }
    StartOver();
    // The next module starts its draws afresh.
    panel_.reset();
    // Without this reload, the random round would continue the first round's sequence while its
    // Draws starts over, and every expected value would be off.
    module_.reset();
    SetUp();
  }
}

TEST_F(ScatterApply, TranslateOffsetsRunAlongTheEmittersOwnAxes) {
  INode* emitter = AddNode("Emitter", Triangle());
  Matrix3 tm;
  // A quarter turn about z, then a move to (10, 0, 0): the emitter's own x axis now lies along the
  // world y axis.
  tm.RotateZ(3.14159265f / 2);
  tm.SetTrans(Point3(10, 0, 0));
  emitter->SetTransform(0, tm);
  AddMarker();
  Apply(standin::Script()
            .Type(IDC_COUNT, "3")
            .Key("enter")
            .Type(IDC_TRANSLATE_X_FROM, "5")
            .Key("enter")
            .Type(IDC_TRANSLATE_X_TO, "5")
            .Key("enter"));
  std::vector<INode*> copies = Copies();
  ASSERT_EQ(3u, copies.size());
  Point3 corners[] = {Point3(0, 0, 0), Point3(30, 0, 0), Point3(0, 30, 0)};
  for (int i = 0; i < 3; ++i) {
    // The offset is added to the point in the emitter's object space before emitterTM, so it turns
    // with the emitter. The tolerance covers the float quarter turn not being exact.
    Point3 expected = (corners[i] + Point3(5, 0, 0)) * tm;
    Point3 p = copies[i]->NodeTransform(0).GetTrans();
    EXPECT_NEAR(expected.x, p.x, 1e-4f) << i;
    EXPECT_NEAR(expected.y, p.y, 1e-4f) << i;
  }
}

TEST_F(ScatterApply, AlignedCopiesTurnTheChosenAxisAlongTheNormal) {
  struct Case {
    int axis;
    int radio;
    Point3 normal;
  } cases[] = {{2, IDC_AXIS_Z, Point3(0, 0, 1)},
               {0, IDC_AXIS_X, Normalize(Point3(0, 1, 1))},
               {1, IDC_AXIS_Y, Normalize(Point3(1, 0, 2))},
               {2, IDC_AXIS_Z, Normalize(Point3(1, 1, 1))}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.axis);
    // A triangle facing along the normal.
    Point3 u = Normalize(CrossProd(k.normal, Point3(0.3f, -0.7f, 0.2f)));
    Point3 v = CrossProd(k.normal, u);
    // The corners 0, 40u and 40v give a face whose normal lies along the case's normal; a count of
    // 1 places the copy on corner 0.
    AddNode("Emitter", Triangle(Point3(), u * 40.0f, v * 40.0f));
    AddTurnedMarker();
    Apply(standin::Script().Type(IDC_COUNT, "1").Key("enter").Click(IDC_ALIGN_TO_NORMALS).Click(k.radio));
    ASSERT_EQ(1u, Copies().size());
    Matrix3 tm = Copies()[0]->NodeTransform(0);
    // The row of the chosen axis, numbered as in Settings: 0 x, 1 y, 2 z.
    Point3 axis = tm.GetRow(k.axis);
    // The scatter object's scale enters once; its own turn is gone.
    EXPECT_NEAR(2.0f, axis.Length(), 1e-4f);
    // Its direction must match the normal whatever the marker's 0.5 turn, since the aligned
    // rotation comes only from the normal, through AlignmentMatrix and Quat.
    Point3 direction = Normalize(axis);
    EXPECT_NEAR(k.normal.x, direction.x, 1e-4f);
    EXPECT_NEAR(k.normal.y, direction.y, 1e-4f);
    EXPECT_NEAR(k.normal.z, direction.z, 1e-4f);
    StartOver();
  }
}

TEST_F(ScatterApply, UnalignedCopiesKeepTheTurnAndTakeTheScaleTwice) {
  AddNode("Emitter", Triangle());
  AddTurnedMarker();
  Apply(standin::Script().Type(IDC_COUNT, "1").Key("enter"));
  Matrix3 tm = Copies()[0]->NodeTransform(0);
  // The marker's scale of 2 is in its transform and enters again through the scale matrix: 2 × 2 =
  // 4 along row 0.
  EXPECT_NEAR(4.0f, tm.GetRow(0).Length(), 1e-4f);
  // Row 0 keeps the marker's turn of 0.5 about z.
  EXPECT_NEAR(std::cos(0.5f), Normalize(tm.GetRow(0)).x, 1e-5f);
  // The translation is replaced by the copy's point, the triangle's corner 0 at the origin, not
  // the marker's (250, 200, 0).
  EXPECT_EQ(Point3(0, 0, 0), tm.GetTrans());
}

TEST_F(ScatterApply, TheCopyMethodDecidesWhatTheNewNodesHold) {
  struct Case {
    const char* what;
    int radio;
  } cases[] = {{"copy", IDC_COPY}, {"reference", IDC_REFERENCE}, {"instance", IDC_INSTANCE}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    AddNode("Emitter", Triangle());
    Object* shared = AddMarker()->ReferencedObject();
    Apply(standin::Script().Type(IDC_COUNT, "2").Key("enter").Click(k.radio));
    std::vector<INode*> copies = Copies();
    ASSERT_EQ(2u, copies.size());
    Object* first = copies[0]->ReferencedObject();
    Object* second = copies[1]->ReferencedObject();
    // Instance puts the scatter object's own object into every new node.
    if (k.radio == IDC_INSTANCE) {
      EXPECT_EQ(shared, first);
      EXPECT_EQ(shared, second);
    } else {
      EXPECT_NE(first, second);
      EXPECT_NE(shared, first);
      // Copy and reference give each node an object of its own: reference makes a derived object
      // over the shared one, and copy makes a clone of the TestMesh.
      auto* derived = dynamic_cast<IDerivedObject*>(first);
      EXPECT_EQ(k.radio == IDC_REFERENCE, derived != nullptr);
      if (derived) {
        EXPECT_EQ(shared, derived->GetObjRef());
      } else {
        EXPECT_NE(nullptr, dynamic_cast<TestMesh*>(first));
      }
    }
    StartOver();
  }
}

TEST_F(ScatterApply, NewNodesAreNamedFromScatterAndMadeUnique) {
  AddNode("Emitter", Triangle());
  AddMarker();
  Apply(standin::Script().Type(IDC_COUNT, "3").Key("enter"));
  // A second Apply with the same settings; its names continue from the first apply's.
  Run(standin::Script().Click(IDC_APPLY));
  std::vector<std::string> names;
  for (INode* copy : Copies()) names.push_back(copy->GetName());
  EXPECT_EQ(std::vector<std::string>({"Scatter", "Scatter01", "Scatter02", "Scatter03", "Scatter04", "Scatter05"}),
            names);
  // Each Apply redraws the viewports once.
  EXPECT_EQ(2, ip_.RedrawCount());
}

TEST_F(ScatterApply, TheProgressWindowCountsAndACancelIsAskedAbout) {
  struct Case {
    const char* answer;
    int cancelAt;
    size_t copies;
  } cases[] = {{"yes", 0, 0}, {"yes", 2, 2}, {"no", 1, 4}};
  // Each case's host answers yes at the check numbered cancelAt; the loop checks once per copy,
  // just after reporting that copy's percent.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.cancelAt);
    AddNode("Emitter", Triangle());
    AddMarker();
    ip_.cancelAt = k.cancelAt;
    ip_.checks = 0;
    Open();
    // The Really Cancel box gets the case's answer: yes ends the loop before that copy, while no
    // clears the request and makes the copy.
    Run(Picks().Type(IDC_COUNT, "4").Key("enter").Click(IDC_APPLY).Message(k.answer, "Really Cancel"));
    // Yes at check 0 or 2 leaves 0 or 2 copies; no at check 1 still gives all 4.
    EXPECT_EQ(k.copies, Copies().size());
    // ProgressFinish runs whether the loop ends on its own or breaks.
    EXPECT_FALSE(ip_.ProgressShown());
    if (std::string(k.answer) == "no") {
      // No clears the cancel request, and the host's later checks fall back to that cleared state.
      EXPECT_FALSE(ip_.Interface::CancelRequested());
    }
    std::vector<int> percents = {0, 25, 50, 75};
    // A cancelled run has still reported the percent of the copy it stopped on, one more than the
    // copies made; a full run reports i × 100 / 4 for i from 0 to 3.
    percents.resize(std::min<size_t>(4, k.copies + (k.copies < 4 ? 1 : 0)));
    EXPECT_EQ(percents, ip_.ProgressPercents());
    StartOver();
  }
}

TEST_F(ScatterApply, CountZeroOrAnEmptyMeshOpenAndCloseTheProgressWindowOnly) {
  struct Case {
    const char* what;
    TestMesh* emitter;
    const char* count;
  } cases[] = {{"count 0", Triangle(), "0"}, {"no faces", new TestMesh({Point3(1, 1, 1)}, {}), "5"}};
  // A count of 0 gives a step of 0 and no passes of the loop. The face-less mesh leaves the table
  // empty, so the loop test PointCount() > 0 fails at once; its bound is 0, since min(0, 1)
  // corners is 0.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    AddNode("Emitter", k.emitter);
    AddMarker();
    int redraws = ip_.RedrawCount();
    Apply(standin::Script().Type(IDC_COUNT, k.count).Key("enter"));
    EXPECT_TRUE(Copies().empty());
    // The progress window is opened and closed without a percent, and the viewports are still
    // redrawn once.
    EXPECT_FALSE(ip_.ProgressShown());
    EXPECT_TRUE(ip_.ProgressPercents().empty());
    EXPECT_EQ(redraws + 1, ip_.RedrawCount());
    StartOver();
  }
}

// An emitter that hands the renderer a mesh of its own for each request
// and remembers the view it was asked through.
class ViewedMesh : public TestMesh {
 public:
  ViewedMesh() : TestMesh({Point3(0, 0, 0), Point3(30, 0, 0), Point3(0, 30, 0)}, {{0, 1, 2}}) {}
  // Records what it was asked with, then returns a copy of the test mesh and sets needDelete, so
  // ApplyScatter deletes the copy when done.
  Mesh* GetRenderMesh(SceneTime t, INode* node, View& view, BOOL& needDelete) override {
    screen = {view.screenW, view.screenH};
    // Projecting (3, 4, 5) shows how the view projects a point.
    projected = view.ProjectToScreen(Point3(3, 4, 5));
    worldToView = view.worldToView;
    asked = node;
    Mesh* own = new Mesh(*TestMesh::GetRenderMesh(t, node, view, needDelete));
    needDelete = TRUE;
    return own;
  }
  FloatPoint2 screen, projected;
  Matrix3 worldToView{0};
  INode* asked = nullptr;
};

TEST_F(ScatterApply, TheEmitterIsAskedThroughAFlatViewAndItsOwnMeshIsFreed) {
  auto* emitter = new ViewedMesh;
  INode* node = AddNode("Emitter", emitter);
  AddMarker();
  Apply(standin::Script().Type(IDC_COUNT, "2").Key("enter"));
  EXPECT_EQ(node, emitter->asked);
  // FlatView's screen is 640 by 480.
  EXPECT_EQ(640.0f, emitter->screen.x);
  EXPECT_EQ(480.0f, emitter->screen.y);
  // The point lands at its own x and y; z is dropped.
  EXPECT_EQ(3.0f, emitter->projected.x);
  EXPECT_EQ(4.0f, emitter->projected.y);
  // The view's worldToView equals a default-constructed Matrix3.
  EXPECT_TRUE(emitter->worldToView == Matrix3());
  // The returned copy of the mesh still gives the two copies their points.
  EXPECT_EQ(2u, Copies().size());
}

// Geometry that has no mesh to render.
class Hollow : public GeomObject {
 public:
  ReferenceTarget* Clone(RemapDir&) override { return new Hollow; }
};

TEST_F(ScatterApply, AnEmitterThatIsNoLongerGeometryIsReportedAndLeavesTheTable) {
  INode* emitter = AddNode("Emitter", Triangle());
  AddMarker();
  // A first Apply fills the table with the triangle's three corners and makes one copy, with one
  // redraw.
  Apply(standin::Script().Type(IDC_COUNT, "1").Key("enter"));
  ASSERT_EQ(3, scatter_->PointCount());
  ClearAssertReports();
  auto* shape = new SplineShape;
  shape->shapeData.NewSpline()->AddKnot(SplineKnot(KTYPE_CORNER, LTYPE_LINE, Point3(), Point3(), Point3()));
  // A shape is not GeometryClass: ApplyScatter reports one assert and returns before emptying the
  // table, so the three records, the copy and the single redraw stay.
  emitter->SetObjectRef(shape);
  Run(standin::Script().Click(IDC_APPLY));
  EXPECT_EQ(1u, AssertReports().size());
  EXPECT_EQ(3, scatter_->PointCount());
  EXPECT_EQ(1u, Copies().size());
  EXPECT_EQ(1, ip_.RedrawCount());
  // Geometry without a render mesh ends the apply silently.
  ClearAssertReports();
  // Hollow is geometry but gives no render mesh, so ApplyScatter returns after GetRenderMesh with
  // no report, no new table and no redraw.
  emitter->SetObjectRef(new Hollow);
  Run(standin::Script().Click(IDC_APPLY));
  EXPECT_TRUE(AssertReports().empty());
  EXPECT_EQ(3, scatter_->PointCount());
  EXPECT_EQ(1, ip_.RedrawCount());
}

}  // namespace
}  // namespace scattertest
