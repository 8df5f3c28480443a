// The mesh builders' shared pieces: quads, materials by normal, the grid
// pair's faces, the checks and the bound on a build.
#include "meshbuild.h"

#include <gtest/gtest.h>

#include "assert1.h"
#include "objecttesting.h"

namespace {

TEST(QuadFaces, TwoWindingsHideTheDiagonal) {
  struct Case {
    int flip;
    DWORD first[3], second[3];
    DWORD edges;
  };
  // Flip 0 hides edge C, the c-a diagonal; flip 1 hides edge B, which is a-c in its (b, a, c)
  // face.
  const Case cases[] = {{0, {10, 11, 12}, {12, 13, 10}, EdgeA | EdgeB}, {1, {11, 10, 12}, {13, 12, 10}, EdgeA | EdgeC}};
  for (const Case& c : cases) {
    Face out[2];
    // Set beforehand so the check below shows MakeQuadFaces leaves the material alone.
    out[0].setMatID(7);
    ClearAssertReports();
    MakeQuadFaces(14, out, 10, 11, 12, 13, 1, c.flip);
    EXPECT_TRUE(AssertReports().empty());
    EXPECT_EQ(Corners(out[0]), (std::vector<DWORD>{c.first[0], c.first[1], c.first[2]})) << c.flip;
    EXPECT_EQ(Corners(out[1]), (std::vector<DWORD>{c.second[0], c.second[1], c.second[2]})) << c.flip;
    for (const Face& face : out) {
      EXPECT_EQ(face.getSmGroup(), 2u);
      EXPECT_EQ(face.getEdgeVisBits(), c.edges);
    }
    EXPECT_EQ(out[0].getMatID(), 7);  // the material is left to the builder
  }
  Face out[2];
  // Smoothing bit 3 gives the word 1 << 3 = 8.
  MakeQuadFaces(4, out, 0, 1, 2, 3, 3, 0);
  EXPECT_EQ(out[1].getSmGroup(), 8u);
}

TEST(QuadFaces, CornersPastTheVerticesAreReported) {
  Face out[2];
  ClearAssertReports();
  // Corners 4 and 9 are not below the 4 vertices, so two reports; 0 and 2 pass.
  MakeQuadFaces(4, out, 0, 4, 2, 9, 1, 0);
  ASSERT_EQ(AssertReports().size(), 2u);
  // The report carries the builder's own source path, since MakeQuadFaces passes __FILE__.
  EXPECT_NE(AssertReports()[0].file.find("meshbuild.cpp"), std::string::npos);
}

TEST(FaceMaterial, DominantAxisAndSignOfTheNormal) {
  struct Case {
    Point3 p0, p1, p2;
    int side;
  };
  // Each normal is (p0 - p2) x (p1 - p0). For the steep case that is (-1,0,-5) x (0,1,0) =
  // (5,0,-1), so x dominates.
  const Case cases[] = {
      {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 2},                                        // looks up
      {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, 5},                                        // down
      {{0, 0, 0}, {0, 1, 0}, {0, 0, 1}, 0},                                        // +x
      {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}, 3}, {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 1},  // +y
      {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, 4}, {{0, 0, 0}, {0, 1, 0}, {1, 0, 5}, 0},  // steep: (5, 0, -1), x dominates
      {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, 0},                                        // zero area: the host's first axis
      {{0, 0, 0}, {0, 0, 0}, {0, 1, 0}, 0},                                        // (-0, 0, 0): -0 counts as positive
  };
  for (const Case& c : cases) EXPECT_EQ(FaceMtlFromNormal(c.p0, c.p1, c.p2), c.side);

  Mesh mesh;
  mesh.setNumVerts(3);
  mesh.setVert(1, 1.0f, 0.0f, 0.0f);
  mesh.setVert(2, 0.0f, 1.0f, 0.0f);
  mesh.setNumFaces(2);
  mesh.faces[0].setVerts(0, 1, 2);
  // The reversed winding looks down (-z, side 5), which SetMaterialsFromNormals turns into
  // material 1.
  mesh.faces[1].setVerts(0, 2, 1);
  SetMaterialsFromNormals(mesh);
  EXPECT_EQ(mesh.faces[0].getMatID(), 0);  // the side looking up
  EXPECT_EQ(mesh.faces[1].getMatID(), 1);
}

TEST(GridPair, LayersThenLongSides) {
  Mesh mesh;
  // Two grids of (3+1) x (2+1) = 12 vertices, and 4(W+1)L = 4 x 3 x 3 = 36 faces for L 3, W 2.
  mesh.setNumVerts(2 * 3 * 4);
  mesh.setNumFaces(4 * 3 * 3);
  GridPairFaces faces(mesh, 3, 2);
  // Row 2, column 3 is 2 x (3+1) + 3 = 11; the second grid starts right after it, at 12.
  EXPECT_EQ(faces.First(2, 3), 11);
  EXPECT_EQ(faces.Second(0, 0), 12);
  ClearAssertReports();
  faces.LayersAndLongSides();
  EXPECT_TRUE(AssertReports().empty());
  // The sections start at faces 0, 2LW = 12, 4LW = 24 and (4W+2)L = 30, the indices checked below.
  EXPECT_EQ(faces.count, 36);
  // First grid, cell (0, 0), flip 1: (b, a, c) = (4, 0, 5).
  EXPECT_EQ(Corners(mesh.faces[0]), (std::vector<DWORD>{4, 0, 5}));
  // Second grid's first cell, flip 0: (12, 16, 17).
  EXPECT_EQ(Corners(mesh.faces[12]), (std::vector<DWORD>{12, 16, 17}));
  // Row 0's strip, flip 0: first(0, 0), second(0, 0), second(0, 1).
  EXPECT_EQ(Corners(mesh.faces[24]), (std::vector<DWORD>{0, 12, 13}));
  // Row W's strip, flip 1: (second(2, 0), first(2, 0), second(2, 1)).
  EXPECT_EQ(Corners(mesh.faces[30]), (std::vector<DWORD>{20, 8, 21}));
}

TEST(BuildBounds, TotalsAndChecks) {
  EXPECT_TRUE(MeshTotalsFit(0, 0));
  // The limit itself still fits; one past it, a count reaching 2^40, or a negative count does not.
  EXPECT_TRUE(MeshTotalsFit(MeshElementLimit, MeshElementLimit));
  EXPECT_FALSE(MeshTotalsFit(MeshElementLimit + int64_t(1), 0));
  EXPECT_FALSE(MeshTotalsFit(0, int64_t(1) << 40));
  EXPECT_FALSE(MeshTotalsFit(-1, 0));
  ClearAssertReports();
  CheckCount(5, 5, 10, "here.cpp");
  EXPECT_TRUE(AssertReports().empty());
  // A mismatch is reported with the caller's line and file, not the checker's.
  CheckCount(5, 6, 11, "here.cpp");
  ASSERT_EQ(AssertReports().size(), 1u);
  EXPECT_EQ(AssertReports()[0].line, 11);
  EXPECT_EQ(AssertReports()[0].file, "here.cpp");

  Mesh mesh;
  mesh.setNumVerts(3);
  mesh.setNumFaces(1);
  DWORD before = mesh.GeomCacheCount();
  EmptyMesh(mesh);
  EXPECT_EQ(mesh.getNumVerts(), 0);
  EXPECT_EQ(mesh.getNumFaces(), 0);
  // EmptyMesh invalidates the geometry cache once.
  EXPECT_EQ(mesh.GeomCacheCount(), before + 1);
}

}  // namespace
