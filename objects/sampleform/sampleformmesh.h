// The super-ellipsoid's mesh from its (clamped) parameters.
#pragma once

#include "mesh.h"

struct SuperEllipsoidShape {
  float radius;
  float s1, s2;  // latitude and longitude exponents
  int segments;  // steps per quarter turn, 1 or more
};

void BuildSuperEllipsoidMesh(Mesh& mesh, const SuperEllipsoidShape& shape);
