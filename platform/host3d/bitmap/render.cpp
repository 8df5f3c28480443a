/*
 * Renders a triangle mesh into a bitmap from a fixed view and light, with 2 x 2 samples per pixel,
 * and fills the bitmap's G-buffer channels. RenderMesh frames the mesh's bounding sphere and moves
 * the vertices into camera space. It drops faces whose indices are out of range and computes
 * corner normals by smoothing group. It then rasterizes each face into a SampleGrid with a depth
 * test. Resolve averages each pixel's samples into colour and coverage and copies the nearest
 * sample's depth and normal into the G-buffer.
 */
#include "render.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Each pixel is resolved from 4 samples, so coverage comes in steps of a quarter.
const int kSamples = 2;                   // per pixel along each axis
const float kFieldOfView = 0.785398163f;  // 45 degrees, vertical
const Point3 kViewDirection(0.5f, -1.0f, 0.8f);
const Point3 kLight(-0.4f, 0.5f, 1.0f);
const float kAmbient = 0.15f;

// zAxis points from the mesh toward the eye, so points in front of the camera have negative camera
// z. focal is measured in samples.
struct Camera {
  Point3 eye, xAxis, yAxis, zAxis;
  float focal, centreX, centreY, nearZ;

  Point3 ToCamera(const Point3& p) const {
    Point3 d = p - eye;
    return Point3(DotProd(d, xAxis), DotProd(d, yAxis), DotProd(d, zAxis));
  }
};

// Frames the mesh's bounding sphere in a grid of width x height samples.
Camera FrameMesh(const Mesh& mesh, int width, int height) {
  Point3 low(0.0f, 0.0f, 0.0f), high(0.0f, 0.0f, 0.0f);
  // Seeding the box with the first vertex keeps the origin out of it for a mesh placed far away.
  // An empty mesh leaves the box at the origin.
  if (!mesh.verts.empty()) low = high = mesh.verts[0];
  for (const Point3& v : mesh.verts)
    for (int i = 0; i < 3; ++i) {
      low[i] = std::min(low[i], v[i]);
      high[i] = std::max(high[i], v[i]);
    }
  Point3 centre = (low + high) * 0.5f;
  float radius = 0.0f;
  for (const Point3& v : mesh.verts) radius = std::max(radius, Length(v - centre));
  // A single point or an empty mesh gives radius 0. Using 1 instead keeps the eye off the centre
  // and nearZ below zero.
  if (radius == 0.0f) radius = 1.0f;

  Camera camera;
  camera.zAxis = Normalize(kViewDirection);
  // Crossing world up with the view axis gives a horizontal x axis, so world z shows upward in the
  // image.
  camera.xAxis = Normalize(CrossProd(Point3(0.0f, 0.0f, 1.0f), camera.zAxis));
  camera.yAxis = CrossProd(camera.zAxis, camera.xAxis);
  float halfAngle = kFieldOfView / 2;
  // A sphere of radius r just fills a half-angle θ at distance r / sin θ, and 1.05 adds a margin.
  // With r = 1 and θ = 22.5°, the eye sits about 2.74 from the centre.
  camera.eye = centre + camera.zAxis * (radius / std::sin(halfAngle) * 1.05f);
  // The shorter side sets the focal length, so the field of view fits it. A 128 x 96 grid gives 48
  // / tan 22.5° ≈ 115.9.
  camera.focal = std::min(width, height) / 2.0f / std::tan(halfAngle);
  camera.centreX = width / 2.0f;
  camera.centreY = height / 2.0f;
  camera.nearZ = -radius * 1e-3f;
  return camera;
}

// Each face corner's normal: the face's own without smoothing group, else
// the area-weighted sum of the normals of the faces around the vertex that
// share a group with it.
std::vector<Point3> CornerNormals(const Mesh& mesh, const std::vector<Point3>& verts, const std::vector<bool>& usable) {
  size_t faceCount = mesh.faces.size();
  std::vector<Point3> faceNormals(faceCount);
  std::vector<std::vector<size_t>> around(verts.size());
  for (size_t f = 0; f < faceCount; ++f) {
    // Unusable faces keep a zero normal and are never listed around a vertex, so they add nothing
    // to a neighbour's normal.
    if (!usable[f]) continue;
    const DWORD* v = mesh.faces[f].v;
    // This cross product is left unnormalized, and its length is twice the triangle's area, which
    // weights the later sums by area.
    faceNormals[f] = CrossProd(verts[v[1]] - verts[v[0]], verts[v[2]] - verts[v[0]]);
    for (int k = 0; k < 3; ++k) around[v[k]].push_back(f);
  }
  std::vector<Point3> corners(faceCount * 3);
  for (size_t f = 0; f < faceCount; ++f) {
    if (!usable[f]) continue;
    const Face& face = mesh.faces[f];
    for (int k = 0; k < 3; ++k) {
      Point3 sum = faceNormals[f];
      // Groups are bit masks, so two faces share a group when any bit overlaps. Group 0 keeps the
      // flat face normal.
      if (face.smGroup)
        for (size_t g : around[face.v[k]])
          if (g != f && (mesh.faces[g].smGroup & face.smGroup)) sum += faceNormals[g];
      corners[f * 3 + k] = Normalize(sum);
    }
  }
  return corners;
}

struct Sample {
  float depth = -HUGE_VALF;  // camera z of the nearest surface; larger is nearer
  Point3 normal;
  float shade = 0.0f;
  bool Covered() const { return depth != -HUGE_VALF; }
};

class SampleGrid {
 public:
  SampleGrid(int width, int height) : width_(width), height_(height), samples_(size_t(width) * height) {}

  void DrawFace(const Camera& camera, const Point3 (&corner)[3], const Point3 (&normal)[3]) {
    float sx[3], sy[3], w[3];
    for (int k = 0; k < 3; ++k) {
      // A face with any corner at or behind the near plane is skipped whole, not clipped.
      if (corner[k].z >= camera.nearZ) return;
      // w is 1 / distance in front of the camera. Projection multiplies by it, and w varies
      // linearly across the screen.
      w[k] = -1.0f / corner[k].z;
      sx[k] = camera.centreX + camera.focal * corner[k].x * w[k];
      // Screen y is flipped, so image rows grow downward while camera y points up.
      sy[k] = camera.centreY - camera.focal * corner[k].y * w[k];
    }
    // Edge gives twice the signed screen area. Dividing by it makes the weights positive inside
    // for either winding, so no face is culled by facing.
    float area = Edge(sx[0], sy[0], sx[1], sy[1], sx[2], sy[2]);
    if (area == 0.0f) return;
    int left = std::max(0, int(std::floor(std::min({sx[0], sx[1], sx[2]}))));
    int right = std::min(width_ - 1, int(std::ceil(std::max({sx[0], sx[1], sx[2]}))));
    int top = std::max(0, int(std::floor(std::min({sy[0], sy[1], sy[2]}))));
    int bottom = std::min(height_ - 1, int(std::ceil(std::max({sy[0], sy[1], sy[2]}))));
    for (int j = top; j <= bottom; ++j)
      for (int i = left; i <= right; ++i) {
        float px = i + 0.5f, py = j + 0.5f;
        float b0 = Edge(sx[1], sy[1], sx[2], sy[2], px, py) / area;
        float b1 = Edge(sx[2], sy[2], sx[0], sy[0], px, py) / area;
        float b2 = 1.0f - b0 - b1;
        if (b0 < 0.0f || b1 < 0.0f || b2 < 0.0f) continue;
        // Perspective-correct weights from the screen-space ones.
        float pw = b0 * w[0] + b1 * w[1] + b2 * w[2];
        // Example: with corners at z -2 and -4 (w 0.5 and 0.25), the screen midpoint gives pw
        // 0.375 and depth ≈ -2.67, not -3.
        float depth = -1.0f / pw;
        Sample& sample = samples_[size_t(j) * width_ + i];
        // Larger z is nearer. On equal depth the face drawn first keeps the sample.
        if (depth <= sample.depth) continue;
        sample.depth = depth;
        // The normal is interpolated with the same perspective-correct weights, b·w / pw.
        sample.normal = Normalize((normal[0] * (b0 * w[0]) + normal[1] * (b1 * w[1]) + normal[2] * (b2 * w[2])) / pw);
        // Ambient 0.15 plus 0.85 times the cosine to the light, so faces turned away still get
        // 0.15.
        sample.shade = kAmbient + (1.0f - kAmbient) * std::max(0.0f, DotProd(sample.normal, Normalize(kLight)));
      }
  }

  const Sample& At(int i, int j) const { return samples_[size_t(j) * width_ + i]; }

 private:
  static float Edge(float ax, float ay, float bx, float by, float px, float py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
  }
  int width_, height_;
  std::vector<Sample> samples_;
};

// Clamps to [0, 1] and rounds onto 0 to 65535; 0.5 gives 32768.
WORD Channel(float value) { return WORD(std::lround(std::clamp(value, 0.0f, 1.0f) * 65535.0f)); }

// Averages each pixel's samples into the frame and its G-buffer.
void Resolve(const SampleGrid& grid, const RenderSettings& settings, Bitmap& frame) {
  PixelStore& store = *frame.pixelStore;
  store.CreateChannels(AllGBufferChannels);
  auto* depth = static_cast<float*>(store.ChannelData(DepthChannel, nullptr));
  auto* effects = static_cast<BYTE*>(store.ChannelData(MaterialEffectsChannel, nullptr));
  auto* ids = static_cast<WORD*>(store.ChannelData(ObjectIdChannel, nullptr));
  auto* normals = static_cast<DWORD*>(store.ChannelData(NormalChannel, nullptr));
  int width = frame.Width(), height = frame.Height();
  std::vector<BMM_Color_64> line(width);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Sample* nearest = nullptr;
      float shade = 0.0f;
      int covered = 0;
      for (int b = 0; b < kSamples; ++b)
        for (int a = 0; a < kSamples; ++a) {
          const Sample& sample = grid.At(x * kSamples + a, y * kSamples + b);
          if (!sample.Covered()) continue;
          ++covered;
          shade += sample.shade;
          // Depth and normal come from the nearest sample alone and are not averaged.
          if (!nearest || sample.depth > nearest->depth) nearest = &sample;
        }
      // Shade and coverage are divided by all four samples, so edge colour fades with alpha. Three
      // covered samples give an alpha of round(0.75 * 65535) = 49151.
      float share = 1.0f / (kSamples * kSamples);
      line[x] = {Channel(settings.red * shade * share), Channel(settings.green * shade * share),
                 Channel(settings.blue * shade * share), Channel(covered * share)};
      size_t index = size_t(y) * width + x;
      // Uncovered pixels get NoObjectDepth and zero ids and normal, which marks them as
      // background.
      if (!nearest) {
        depth[index] = NoObjectDepth;
        effects[index] = 0;
        ids[index] = 0;
        normals[index] = 0;
        continue;
      }
      depth[index] = nearest->depth;
      effects[index] = settings.materialEffectsId;
      ids[index] = settings.objectId;
      normals[index] = CompressNormal(nearest->normal);
    }
    frame.PutPixels(0, y, width, line.data());
  }
}

}  // namespace

void RenderMesh(const Mesh& mesh, const RenderSettings& settings, Bitmap& frame) {
  if (!frame.pixelStore) return;
  int width = frame.Width() * kSamples, height = frame.Height() * kSamples;
  // The max with 1 keeps the framing well defined for a frame of zero size.
  Camera camera = FrameMesh(mesh, std::max(width, 1), std::max(height, 1));
  std::vector<Point3> verts(mesh.verts.size());
  for (size_t i = 0; i < verts.size(); ++i) verts[i] = camera.ToCamera(mesh.verts[i]);
  std::vector<bool> usable(mesh.faces.size());
  for (size_t f = 0; f < usable.size(); ++f) {
    const DWORD* v = mesh.faces[f].v;
    // Faces with any index past the vertex list are skipped both in the normal computation and in
    // drawing.
    usable[f] = v[0] < verts.size() && v[1] < verts.size() && v[2] < verts.size();
  }
  std::vector<Point3> normals = CornerNormals(mesh, verts, usable);

  // Sample (x * 2 + a, y * 2 + b) belongs to pixel (x, y).
  SampleGrid grid(width, height);
  for (size_t f = 0; f < usable.size(); ++f) {
    if (!usable[f]) continue;
    const DWORD* v = mesh.faces[f].v;
    Point3 corner[3] = {verts[v[0]], verts[v[1]], verts[v[2]]};
    Point3 normal[3] = {normals[f * 3], normals[f * 3 + 1], normals[f * 3 + 2]};
    grid.DrawFace(camera, corner, normal);
  }
  Resolve(grid, settings, frame);
}
