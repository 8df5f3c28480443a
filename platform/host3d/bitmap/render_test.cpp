/*
 * Renders small meshes into bitmaps and checks RenderMesh's colour, coverage and G-buffer output
 * for four cases: an empty mesh, a flat-shaded cube with ids, a smoothed cube, and faces with
 * indices outside the mesh.
 */
#include "render.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// A cube of side 2 around the origin, two faces a side, counter-clockwise
// seen from outside; every face in smoothing group `group`.
Mesh Cube(DWORD group) {
  Mesh mesh;
  // Bit 0 of i picks x, bit 1 picks y and bit 2 picks z, so vertex 5 is (1, -1, 1).
  for (int i = 0; i < 8; ++i) mesh.verts.emplace_back(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f);
  const int quads[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  for (const auto& q : quads) {
    Face a, b;
    a.setVerts(q[0], q[1], q[2]);
    // Each quad splits along its first-to-third diagonal into two triangles with the same winding.
    b.setVerts(q[0], q[2], q[3]);
    a.setSmGroup(group);
    b.setSmGroup(group);
    mesh.faces.push_back(a);
    mesh.faces.push_back(b);
  }
  return mesh;
}

struct Frame {
  explicit Frame(int width, int height) : bitmap(width, height) {}
  BMM_Color_64 Pixel(int x, int y) {
    BMM_Color_64 p{};
    bitmap.pixelStore->ReadPixels(x, y, 1, &p);
    return p;
  }
  template <class T>
  T Channel(DWORD bit, int x, int y) {
    // Channels are read as row-major arrays of width * height values of T.
    return static_cast<T*>(bitmap.pixelStore->ChannelData(bit, nullptr))[y * bitmap.Width() + x];
  }
  Bitmap bitmap;
};

TEST(RenderMesh, EmptyMeshLeavesTheBackground) {
  Frame frame(4, 3);
  RenderMesh(Mesh(), RenderSettings(), frame.bitmap);
  // Even with nothing drawn, RenderMesh creates every G-buffer channel.
  EXPECT_EQ(frame.bitmap.pixelStore->Channels(), AllGBufferChannels);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(frame.Pixel(x, y).a, 0);
      EXPECT_EQ(frame.Pixel(x, y).r, 0);
      EXPECT_EQ(frame.Channel<float>(DepthChannel, x, y), NoObjectDepth);
      EXPECT_EQ(frame.Channel<WORD>(ObjectIdChannel, x, y), 0);
      EXPECT_EQ(frame.Channel<DWORD>(NormalChannel, x, y), 0u);
    }
}

TEST(RenderMesh, CubeFillsTheMiddleWithItsIdsAndSoftEdges) {
  Frame frame(64, 48);
  RenderSettings settings;
  settings.objectId = 7;
  settings.materialEffectsId = 3;
  RenderMesh(Cube(0), settings, frame.bitmap);

  // The cube is framed at the middle, so the centre pixel is fully covered.
  EXPECT_EQ(frame.Pixel(32, 24).a, 65535);
  EXPECT_GT(frame.Pixel(32, 24).r, 0);
  EXPECT_EQ(frame.Channel<WORD>(ObjectIdChannel, 32, 24), 7);
  EXPECT_EQ(frame.Channel<BYTE>(MaterialEffectsChannel, 32, 24), 3);
  float depth = frame.Channel<float>(DepthChannel, 32, 24);
  // The cube's sphere has radius √3 and the eye sits about 4.75 from its centre. Visible surfaces
  // are therefore a few units in front, at negative z well above -20.
  EXPECT_LT(depth, 0.0f);
  EXPECT_GT(depth, -20.0f);
  EXPECT_EQ(frame.Pixel(0, 0).a, 0);
  EXPECT_EQ(frame.Channel<WORD>(ObjectIdChannel, 0, 0), 0);
  EXPECT_EQ(frame.Channel<float>(DepthChannel, 0, 0), NoObjectDepth);

  int soft = 0;
  std::set<DWORD> normals;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) {
      WORD a = frame.Pixel(x, y).a;
      // Alpha strictly between 0 and 65535 comes from edge pixels that are only partly covered.
      soft += a > 0 && a < 65535;
      if (frame.Channel<WORD>(ObjectIdChannel, x, y) == 7) {
        normals.insert(frame.Channel<DWORD>(NormalChannel, x, y));
        // Normals are computed in camera space, so surfaces in view point toward the eye, with
        // positive z.
        EXPECT_GT(DeCompressNormal(frame.Channel<DWORD>(NormalChannel, x, y)).z, 0.0f) << "faces the camera";
      }
    }
  EXPECT_GT(soft, 0);
  EXPECT_EQ(normals.size(), 3u) << "flat faces: one normal for each of the three faces in view";
}

TEST(RenderMesh, SmoothingGroupsBlendNormals) {
  Frame frame(64, 48);
  // Group 1 on every face blends the normals at each corner, so the interpolated normal changes
  // from sample to sample.
  RenderMesh(Cube(1), RenderSettings(), frame.bitmap);
  std::set<DWORD> normals;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x)
      if (frame.Channel<WORD>(ObjectIdChannel, x, y)) normals.insert(frame.Channel<DWORD>(NormalChannel, x, y));
  EXPECT_GT(normals.size(), 100u);
}

TEST(RenderMesh, FacesWithIndicesOutsideTheMeshAreSkipped) {
  Mesh mesh = Cube(0);
  // Index 99 is past the 8 vertices, so every face is skipped and every pixel stays transparent.
  for (Face& face : mesh.faces) face.v[2] = 99;
  Frame frame(8, 8);
  RenderMesh(mesh, RenderSettings(), frame.bitmap);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(frame.Pixel(x, y).a, 0);
}

}  // namespace
