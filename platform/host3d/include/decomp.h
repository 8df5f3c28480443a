// Taking a transform apart: translation, rotation and the stretch between
// them, as the host's tools and modules read a node's scale.
#pragma once

#include "host3dexport.h"
#include "host3dtypes.h"

// A transform M is t after q after u^-1 k u after the sign f: points are
// stretched by k along the axes that u turns to, mirrored when f is -1,
// turned by q and moved by t.
struct AffineParts {
  Point3 t;        // translation
  Quat q;          // the rotation
  Quat u;          // the axes of the stretch
  Point3 k;        // the stretch along those axes
  float f = 1.0f;  // -1 when the transform mirrors, else 1
};

// The polar decomposition of the transform's axis rows (their nearest
// rotation and the symmetric stretch left over) with the stretch's axes
// found by Jacobi rotations. A transform that scales along its own axes
// without shear gives those scales in k, in x, y, z order, and u the
// identity. A singular transform gives its translation and leaves the rest
// at identity and zero stretch.
HOST3D_API void decomp_affine(const Matrix3& m, AffineParts* parts);
