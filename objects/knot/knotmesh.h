// The knot's sweep: a tube whose cross-section (an ellipse with lumps and a
// twist) is carried along a base curve by the curve's moving frame.
#pragma once

#include "mesh.h"

// The values a build works with, read from the block once per build.
struct KnotBuildValues {
  float radius = 0.0f;   // clamped Radius
  float radius2 = 0.0f;  // clamped Radius2
  float rotation = 0.0f;
  float twist = 0.0f;
  float p = 0.0f;
  float q = 0.0f;
  float ecentricity = 0.0f;
  float lumps = 0.0f;
  float lumpHeight = 0.0f;
  int baseCurve = 0;
  float warpHeight = 0.0f;
  float warpFrequency = 0.0f;
};

// What the mesh layout depends on besides the build values.
struct KnotLayout {
  int segments;  // clamped
  int sides;     // clamped
  int smooth;
  bool generateUV;
  float uTile, vTile, uOffset, vOffset;
};

struct CurveFrame {
  Point3 p, T, N, B;
};

typedef Point3 (*CurveFunction)(float u);
typedef void (*SectionFunction)(float v, float u, float& x, float& y);

// Module-wide during a build.
extern KnotBuildValues knotBuild;

Point3 KnotCurvePoint(float u);
Point3 WarpedCirclePoint(float u);
void SectionPoint(float v, float u, float& x, float& y);
CurveFrame CurveFrameAt(CurveFunction curve, float u, float delta);
Point3 FrameToWorld(CurveFunction curve, SectionFunction section, float u, float delta, float v);

// The closing rule: whether the tube's last segment joins ring 0.
bool KnotIsClosed(const KnotBuildValues& values);
// Fills mesh from knotBuild and layout.
void BuildKnotMesh(Mesh& mesh, const KnotLayout& layout);
