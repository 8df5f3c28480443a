/*
 * Builds the knot's tube mesh: a base curve, either the torus-knot curve or a warped circle, is
 * sampled at segments + 1 rings, each holding sides + 1 section points placed in the curve's
 * moving frame. The curve and section functions read the shared knotBuild, so it must be filled
 * before BuildKnotMesh runs. BuildKnotMesh sizes the arrays, writes the vertices, then stitches
 * two triangles per quad.
 */
#include "knotmesh.h"

#include <cmath>

KnotBuildValues knotBuild;

namespace {
const float TwoPi = 6.2831855f;
const float InvTwoPi = 0.15915494f;
const float FrameDelta = 0.00062831852f;  // 2 pi / 10000

float Sin(float x) { return float(std::sin(double(x))); }
float Cos(float x) { return float(std::cos(double(x))); }

// Whole within 1e-5, by truncation toward zero (2.99999 is not whole).
bool WholeBelow(float x) { return std::fabs(x - std::trunc(x)) < 1e-5f; }
bool WholeAtMost(float x) { return std::fabs(x - std::trunc(x)) <= 1e-5f; }

Point3 NormalizeIfNonZero(const Point3& v) {
  float length = v.Length();
  // A zero vector comes back unchanged instead of being divided by zero, so a degenerate frame has
  // zero N and B.
  return length != 0.0f ? v / length : v;
}

// Smoothing groups by side: alternating 2 and 1 so neighbours differ, 4 for
// the last side of an odd count (it meets side 0, which is 2).
DWORD SmoothingOfSide(int smooth, int side, int sides) {
  // Smooth 0 gives no group, and 2 or more puts every face in group 1; only 1 reaches the per-side
  // pattern, so 5 sides give 2, 1, 2, 1, 4.
  if (smooth <= 0) return 0;
  if (smooth > 1) return 1;
  if (side == sides - 1 && sides % 2 == 1) return 4;
  return side % 2 == 0 ? 2 : 1;
}
}  // namespace

Point3 KnotCurvePoint(float u) {
  const KnotBuildValues& k = knotBuild;
  // The denominator stays within [1.2, 3.2], so d is never infinite; at u = 0, d = 4 / 2.2 and
  // radius 40 give the point (36.4, 0, 36.4).
  float d = 4.0f / (2.2f - Sin(k.q * u));
  float s = 0.5f * k.radius * d;
  return Point3(s * Cos(k.p * u), s * Sin(k.p * u), s * Cos(k.q * u));
}

Point3 WarpedCirclePoint(float u) {
  const KnotBuildValues& k = knotBuild;
  // The warp factor runs from 0 to 1, so the radius swings between radius and radius * (1 +
  // warpHeight); warp height 0.5 with frequency 3 gives 1.5 * radius at u = pi / 3.
  float w = k.radius * (1.0f + k.warpHeight * (0.5f - 0.5f * Cos(k.warpFrequency * u)));
  return Point3(w * Cos(u), w * Sin(u), 0.0f);
}

// An ecentricity of 0 would divide by zero; the section's second coordinate
// is then 0 (its first is 0 too), so the ring collapses onto the curve.
void SectionPoint(float v, float u, float& x, float& y) {
  const KnotBuildValues& k = knotBuild;
  float h = k.radius2 * (1.0f + k.lumpHeight * (0.5f - 0.5f * Cos((u + k.rotation) * k.lumps)));
  // An ellipse with semi-axes h * ecentricity and h / ecentricity, turned by twist * u radians
  // along the curve.
  float x0 = h * k.ecentricity * Sin(v);
  float y0 = k.ecentricity != 0.0f ? h * Cos(v) / k.ecentricity : 0.0f;
  float theta = k.twist * u;
  x = x0 * Cos(theta) - y0 * Sin(theta);
  y = x0 * Sin(theta) + y0 * Cos(theta);
}

CurveFrame CurveFrameAt(CurveFunction curve, float u, float delta) {
  CurveFrame frame;
  frame.p = curve(u);
  Point3 q = curve(u + delta);
  // T is the raw forward difference and is never normalized; B is perpendicular to T and to q + p,
  // and N = B x T lies in their plane.
  frame.T = q - frame.p;
  Point3 B = CrossProd(frame.T, q + frame.p);
  Point3 N = CrossProd(B, frame.T);
  frame.B = NormalizeIfNonZero(B);
  frame.N = NormalizeIfNonZero(N);
  return frame;
}

Point3 FrameToWorld(CurveFunction curve, SectionFunction section, float u, float delta, float v) {
  CurveFrame frame = CurveFrameAt(curve, u, delta);
  float x, y;
  section(v, u, x, y);
  return frame.p + x * frame.N + y * frame.B;
}

bool KnotIsClosed(const KnotBuildValues& values) {
  // p and q must be whole for either base curve; the warp frequency is checked only for the
  // circle.
  bool closed = WholeBelow(values.p) && WholeBelow(values.q);
  if (values.baseCurve == 1) closed = closed && WholeAtMost(values.warpFrequency);
  return closed;
}

namespace {

void BuildVertices(Mesh& mesh, const KnotLayout& layout) {
  CurveFunction curve = knotBuild.baseCurve == 1 ? WarpedCirclePoint : KnotCurvePoint;
  int n = layout.segments, s = layout.sides;
  float segStep = TwoPi / float(n), sideStep = TwoPi / float(s);
  float u = 0.0f;
  // The inclusive bounds give n + 1 rings of s + 1 points, the last ring and column sitting near 2
  // pi for the texture seam; 120 segments and 12 sides give 1573 vertices.
  for (int i = 0; i <= n; ++i) {
    float v = 0.0f;
    for (int k = 0; k <= s; ++k) {
      int vertex = i * (s + 1) + k;
      mesh.setVert(vertex, FrameToWorld(curve, SectionPoint, u, FrameDelta, v));
      if (layout.generateUV)
        mesh.setTVert(vertex, layout.uTile * u * InvTwoPi + layout.uOffset,
                      layout.vTile * v * InvTwoPi + layout.vOffset, 0.0f);
      v += sideStep;
    }
    u += segStep;
  }
}

void BuildFaces(Mesh& mesh, const KnotLayout& layout, bool closed) {
  int n = layout.segments, s = layout.sides;
  int f = 0;
  for (int i = 0; i < n; ++i) {
    int base = i * (s + 1);
    for (int j = 0; j < s; ++j) {
      int a = base + j;
      // When closed, the last segment's next ring is ring 0 itself; the last side wraps to side 0,
      // so geometry never uses the repeated column, while the texture faces (c, e, h) do.
      int b = closed && i == n - 1 ? j : a + s + 1;
      int d = j == s - 1 ? base : a + 1;
      int g = b + (d - a);
      int c = a + s + 1, e = a + 1, h = a + s + 2;
      DWORD group = SmoothingOfSide(layout.smooth, j, s);
      Face& first = mesh.faces[f];
      first.setVerts(a, b, g);
      first.setEdgeVisFlags(1, 1, 0);
      first.setSmGroup(group);
      Face& second = mesh.faces[f + 1];
      second.setVerts(a, g, d);
      second.setEdgeVisFlags(0, 1, 1);
      second.setSmGroup(group);
      if (layout.generateUV) {
        mesh.tvFace[f].setTVerts(a, c, h);
        mesh.tvFace[f + 1].setTVerts(a, h, e);
      }
      f += 2;
    }
  }
}

}  // namespace

// Without texture coordinates the texture arrays are emptied, so that none
// are left over from an earlier build that no longer match the faces.
void BuildKnotMesh(Mesh& mesh, const KnotLayout& layout) {
  int n = layout.segments, s = layout.sides;
  int vertexCount = (n + 1) * (s + 1), faceCount = 2 * n * s;
  mesh.setNumVerts(vertexCount, FALSE);
  mesh.setNumFaces(faceCount, FALSE);
  mesh.setNumTVerts(layout.generateUV ? vertexCount : 0, FALSE);
  mesh.setNumTVFaces(layout.generateUV ? faceCount : 0, FALSE, 0);
  BuildVertices(mesh, layout);
  BuildFaces(mesh, layout, KnotIsClosed(knotBuild));
  mesh.InvalidateGeomCache();
}
