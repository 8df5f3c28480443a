// The host's own classes that modules reach by id: the noise modifier, the
// circle shape, the loft object and the others the host registers.
#pragma once

#include "animatable.h"

// The noise modifier's parameter block, by index (others are the host's):
// 0 seed (int), 1 scale (float, 100), 2 fractal (int, 0 or 1),
// 3 roughness (float, 0 to 1), 4 iterations (float, 6), 5 to 7 unused by the
// displacement, 8 strength (Point3: the largest displacement along each axis).
const Class_ID noiseModClassID(0xF997B124, 0);

// The circle shape (super-class ShapeClass): one closed curve round its
// local z axis, starting on +x and running counter-clockwise. Parameter 0
// radius (float, 25).
const Class_ID circleClassID(0x1999, 0);

// The loft object (super-class GeometryClass), a LoftObject (loft.h).
const Class_ID loftObjectClassID(0x10B0, 0);

// A new instance of the host class, or null when the host has none.
HOST3D_API Animatable* CreateByClassID(SClass_ID superClass, Class_ID classID);

typedef Animatable* (*HostClassFactory)();
// Makes CreateByClassID use factory for the class (null takes the class
// away) and returns the factory it replaces, so a test can wrap a class and
// restore it.
HOST3D_API HostClassFactory RegisterHostClass(SClass_ID superClass, Class_ID classID, HostClassFactory factory);
