/*
 * Tests ParseObj, FormatObj and ReadObj: reading a mixed file into points and polygons, writing a
 * mesh and reading the text back, and the exact message each malformed line raises. Each message
 * starts with the name passed in and the 1-based line number.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "lwhost.h"

namespace lwhost {
namespace {

TEST(ObjFile, ReadsPointsPolygonsCurvesAndSurfaces) {
  // Comment, o and vt lines are passed over; "-1/1" names the last point read so far (index 2),
  // and "l 1 4" can reach the fourth point because that point is read before the line.
  std::istringstream in(
      "# a comment\n"
      "o thing\n"
      "v 0 0 0\nv 1 0 0\nv 1 1 0\n"
      "vt 0 0\n"
      "f 1/1 2/1 -1/1\n"
      "usemtl Rope\n"
      "v 0.5 0.25 -1e-3\n"
      "l 1 4\n");
  Mesh mesh = ParseObj(in, "in.obj");
  ASSERT_EQ(mesh.points.size(), 4u);
  EXPECT_EQ(mesh.points[3].position[2], -1e-3);
  ASSERT_EQ(mesh.polygons.size(), 2u);
  EXPECT_EQ(mesh.polygons[0].points, (std::vector<int>{0, 1, 2}));
  EXPECT_FALSE(mesh.polygons[0].curve);
  EXPECT_EQ(mesh.polygons[0].surface, "Default");
  EXPECT_TRUE(mesh.polygons[1].curve);
  EXPECT_EQ(mesh.polygons[1].surface, "Rope");
}

TEST(ObjFile, WritesWhatItReads) {
  Mesh mesh;
  mesh.points = {MeshPoint{{0.1, -2.5, 1e-7}, 0}, MeshPoint{{3, 4, 5}, 0}, MeshPoint{{1.0 / 3, 0, 0}, 0}};
  mesh.polygons = {MeshPolygon{{0, 1, 2}, "Default", false, 0}, MeshPolygon{{2, 0}, "Default", true, 0}};
  std::ostringstream out;
  FormatObj(mesh, out);
  // %.9g gives 1e-07 and 0.333333333; indices come out 1-based, and usemtl Default is written
  // first because the writer's current surface starts empty.
  EXPECT_EQ(out.str(),
            "v 0.1 -2.5 1e-07\nv 3 4 5\nv 0.333333333 0 0\n"
            "usemtl Default\nf 1 2 3\nl 3 1\n");
  std::istringstream in(out.str());
  Mesh back = ParseObj(in, "out.obj");
  ASSERT_EQ(back.points.size(), 3u);
  EXPECT_EQ(back.points[0].position[0], 0.1);
  EXPECT_EQ(back.polygons[1].points, (std::vector<int>{2, 0}));
  EXPECT_TRUE(back.polygons[1].curve);
}

// With one point, "l -2" gives index 1 + (-2) = -1, and "f 0" is refused as zero, so both report
// that the vertex does not exist.
TEST(ObjFile, MalformedLinesAreErrorsWithTheirPlace) {
  const struct {
    const char* text;
    const char* says;
  } cases[] = {
      {"v 1 2\n", "in.obj:1: a point needs three coordinates"},
      {"v 1 2 x\n", "in.obj:1: bad coordinate \"x\""},
      {"v 1 2 3\nf 1 2\n", "in.obj:2: vertex 2 does not exist"},
      {"v 1 2 3\nf 0\n", "in.obj:2: vertex 0 does not exist"},
      {"v 1 2 3\nl -2\n", "in.obj:2: vertex -2 does not exist"},
      {"v 1 2 3\nf a/1\n", "in.obj:2: bad vertex \"a/1\""},
      {"f\n", "in.obj:1: a polygon without points"},
      {"usemtl\n", "in.obj:1: usemtl without a name"},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.text);
    try {
      ParseObj(in, "in.obj");
      ADD_FAILURE() << c.text;
    } catch (const HostError& error) {
      EXPECT_EQ(std::string(error.what()), c.says);
    }
  }
  EXPECT_THROW(ReadObj("/no/such/file.obj"), HostError);
}

}  // namespace
}  // namespace lwhost
