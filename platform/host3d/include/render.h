// The stand-in host's renderer: a small software rasterizer that draws one
// mesh into a frame with its G-buffer, so that image filters have rendered
// frames to work on.
//
// The camera looks at the mesh's bounding sphere from the front, right and
// above (direction (0.5, -1, 0.8) from the centre), with a 45 degree
// vertical field of view, framing the whole sphere. Camera space has x to
// the right, y up and the camera looking down -z, so depths in front of the
// camera are negative and normals facing the camera have z > 0. One
// directional light comes from the upper left of the camera.
//
// Each pixel takes 2 x 2 samples: colour is premultiplied by coverage and
// alpha is the covered share, so edges come out soft. The G-buffer holds,
// per pixel, the nearest covered sample's camera-space depth and smoothed
// normal (compressed), the object id and the material effects id; pixels
// without the mesh keep the empty background.
#pragma once

#include "bitmap.h"
#include "host3dexport.h"
#include "mesh.h"

struct RenderSettings {
  WORD objectId = 1;
  BYTE materialEffectsId = 0;
  // The surface colour, each channel 0 to 1.
  float red = 0.75f, green = 0.75f, blue = 0.8f;
};

// Draws the mesh over every pixel of the frame's storage and gives the
// storage all four G-buffer channels. Faces whose vertex indices lie
// outside the mesh are skipped.
HOST3D_API void RenderMesh(const Mesh& mesh, const RenderSettings& settings, Bitmap& frame);
