/*
 * Builds a loft mesh by sweeping cross-section shapes along a path shape. Sections stay sorted by
 * their position along the path in [0, 1] and are held as references 2 onward, with the path as
 * reference 1; any change to them empties meshValidity. GenerateMesh samples curve 0 of each
 * section into a ring, blends the rings around each step, and places the result in a frame carried
 * along the path's tangent. It then stitches neighbouring rings into quads and caps closed
 * sections.
 */
#include "loft.h"

#include <algorithm>
#include <cmath>

#include "hostclass.h"
#include "splshape.h"

namespace {

// References: 0 the parameter block (none), 1 the path, 2... the sections.
const int kPathRef = 1;
const int kFirstSectionRef = 2;

// Points of curve 0 of a section, in the section's plane.
typedef std::vector<Point3> Ring;

Ring SampleSection(ShapeObject* shape, const Matrix3& tm, SceneTime t) {
  Ring ring;
  int n = LoftObject::kSectionSamples;
  bool closed = shape->CurveClosed(t, 0) != 0;
  for (int j = 0; j < n; ++j) {
    // A closed curve skips u = 1, which would repeat its start. With 4 samples, closed gives 0,
    // .25, .5, .75 and open gives 0, 1/3, 2/3, 1.
    float u = closed ? float(j) / n : float(j) / (n - 1);
    ring.push_back(shape->PointOnCurve(t, 0, u) * tm);
  }
  return ring;
}

Ring Blend(const Ring& a, const Ring& b, float w) {
  Ring ring;
  // Linear per point. Both rings come from SampleSection, so their sizes match.
  for (size_t j = 0; j < a.size(); ++j) ring.push_back(a[j] + (b[j] - a[j]) * w);
  return ring;
}

// The axis least in line with v, for the first frame along the path.
Point3 LeastAlignedAxis(const Point3& v) {
  Point3 size(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z));
  // The smallest absolute component wins, with the lower index on a tie: (0, 0, 1) gives the x
  // axis.
  int k = size.y < size.x ? 1 : 0;
  if (size.z < size[k]) k = 2;
  Point3 axis;
  axis[k] = 1.0f;
  return axis;
}

// A frame along the path: the tangent and two axes across it, carried from
// place to place with as little twist as possible.
struct Frame {
  Point3 n, b, t;
};

Frame NextFrame(const Frame* previous, Point3 tangent) {
  Frame frame;
  frame.t = Normalize(tangent);
  // When the tangent has no length, the previous direction or z is used instead.
  if (frame.t.LengthSquared() == 0.0f) frame.t = previous ? previous->t : Point3(0.0f, 0.0f, 1.0f);
  // The previous normal, with its part along the new tangent removed, which keeps twist between
  // steps to a minimum.
  if (previous) frame.n = Normalize(previous->n - frame.t * DotProd(previous->n, frame.t));
  // The first frame, or a normal that projected to nothing, takes one across the tangent from the
  // least aligned axis.
  if (frame.n.LengthSquared() == 0.0f) frame.n = Normalize(CrossProd(frame.t, LeastAlignedAxis(frame.t)));
  frame.b = CrossProd(frame.t, frame.n);
  return frame;
}

void AddFace(Mesh& mesh, int a, int b, int c, DWORD group, int ab, int bc, int ca) {
  Face face;
  face.setVerts(a, b, c);
  face.setSmGroup(group);
  face.setEdgeVisFlags(ab, bc, ca);
  mesh.faces.push_back(face);
}

}  // namespace

LoftObject::~LoftObject() { DeleteAllRefsFromMe(); }

Class_ID LoftObject::ClassID() { return loftObjectClassID; }
CStr LoftObject::ObjectTitle() { return CStr("Loft"); }

ReferenceTarget* LoftObject::Clone(RemapDir& remap) {
  auto* copy = new LoftObject;
  copy->SetPathShape(dynamic_cast<ShapeObject*>(remap.CloneRef(path_)));
  for (Section& section : sections_)
    copy->SetCrossSectionShape(dynamic_cast<ShapeObject*>(remap.CloneRef(section.shape)), section.position, &section.tm,
                               FALSE);
  return copy;
}

int LoftObject::NumRefs() { return kFirstSectionRef + SectionCount(); }

RefTargetHandle LoftObject::GetReference(int i) {
  if (i < kPathRef) return SimpleObject::GetReference(i);
  if (i == kPathRef) return path_;
  return i - kFirstSectionRef < SectionCount() ? sections_[i - kFirstSectionRef].shape : nullptr;
}

void LoftObject::SetReference(int i, RefTargetHandle target) {
  if (i < kPathRef) return SimpleObject::SetReference(i, target);
  auto* shape = dynamic_cast<ShapeObject*>(target);
  if (i == kPathRef)
    path_ = shape;
  else if (i - kFirstSectionRef < SectionCount())
    sections_[i - kFirstSectionRef].shape = shape;
  meshValidity = EmptyInterval;
}

int LoftObject::SetCrossSectionShape(ShapeObject* shape, float position, Matrix3* tm, BOOL replace) {
  // The negated range test also rejects a NaN position.
  if (!shape || shape->NumberOfCurves() < 1 || !(position >= 0.0f && position <= 1.0f)) return 0;
  Matrix3 placed = tm ? *tm : Matrix3();
  int k = 0;
  while (k < SectionCount() && sections_[k].position < position) ++k;
  if (replace && k < SectionCount() && sections_[k].position == position) {
    sections_[k].tm = placed;
    ReplaceReference(kFirstSectionRef + k, shape, TRUE);
  } else {
    while (k < SectionCount() && sections_[k].position == position) ++k;
    sections_.insert(sections_.begin() + k, Section{nullptr, position, placed});
    // The slot is inserted empty so that reference index kFirstSectionRef + k exists when
    // MakeRefByID sets it.
    MakeRefByID(AlwaysValid, kFirstSectionRef + k, shape);
  }
  meshValidity = EmptyInterval;
  return 1;
}

int LoftObject::SetPathShape(ShapeObject* shape) {
  if (!shape || shape->NumberOfCurves() < 1) return 0;
  ReplaceReference(kPathRef, shape, TRUE);
  return 1;
}

void LoftObject::ShapesChanged() {
  meshValidity = EmptyInterval;
  NotifyDependents(AlwaysValid, PartAll, RefMsgChange);
}

// Rings of section points along the path, joined by quads of two faces
// (smoothing group 1); a closed section gets a flat cap at each end.
void LoftObject::GenerateMesh(SceneTime t) {
  meshCache = Mesh();
  // The mesh is valid for time t alone.
  meshValidity.SetInstant(t);
  std::vector<std::pair<float, Ring>> rings;
  bool closed = false;
  for (Section& section : sections_) {
    if (!section.shape) continue;
    // The first section with a shape decides whether the loft is closed and capped.
    if (rings.empty()) closed = section.shape->CurveClosed(t, 0) != 0;
    rings.emplace_back(section.position, SampleSection(section.shape, section.tm, t));
  }
  if (!path_ || rings.empty()) return;

  auto* spline = dynamic_cast<SplineShape*>(path_);
  int steps = spline && spline->shapeData.GetSpline(0)
                  ? std::max(1, spline->shapeData.GetSpline(0)->Segments()) * kStepsPerSegment
                  : kPathSamples;
  const int n = kSectionSamples;
  Frame frame;
  for (int i = 0; i <= steps; ++i) {
    float u = float(i) / steps;
    frame = NextFrame(i > 0 ? &frame : nullptr, path_->TangentOnCurve(t, 0, u));
    size_t k = 0;
    while (k + 1 < rings.size() && rings[k + 1].first <= u) ++k;
    Ring ring = rings[k].second;
    if (k + 1 < rings.size() && u > rings[k].first)
      ring = Blend(ring, rings[k + 1].second, (u - rings[k].first) / (rings[k + 1].first - rings[k].first));
    Point3 p = path_->PointOnCurve(t, 0, u);
    // Section x runs along the normal, y along the binormal, and z along the path.
    for (const Point3& s : ring) meshCache.verts.push_back(p + frame.n * s.x + frame.b * s.y + frame.t * s.z);
  }

  int around = closed ? n : n - 1;
  for (int i = 0; i < steps; ++i)
    for (int j = 0; j < around; ++j) {
      // Ring i holds vertices i*n to i*n + n - 1. With n = 4 and a closed section, j = 3 wraps to
      // a = 3, b = 0, c = 4, d = 7. The edge flags hide each quad's diagonal.
      int a = i * n + j, b = i * n + (j + 1) % n, c = b + n, d = a + n;
      AddFace(meshCache, a, b, c, 1, 1, 1, 0);
      AddFace(meshCache, c, d, a, 1, 1, 1, 0);
    }
  if (!closed) return;
  for (int end = 0; end < 2; ++end) {
    int first = end ? steps * n : 0;
    Point3 centre;
    for (int j = 0; j < n; ++j) centre += meshCache.verts[first + j] / float(n);
    int middle = meshCache.getNumVerts();
    meshCache.verts.push_back(centre);
    for (int j = 0; j < n; ++j) {
      int a = first + j, b = first + (j + 1) % n;
      // The start cap winds the other way, so the two caps face opposite directions. Group 0 keeps
      // the caps out of the sides' smoothing.
      if (end)
        AddFace(meshCache, middle, a, b, 0, 0, 1, 0);
      else
        AddFace(meshCache, middle, b, a, 0, 0, 1, 0);
    }
  }
}

namespace {

Animatable* MakeLoft() { return new LoftObject; }

// Registers the loft's factory during static initialisation.
const bool registered = (RegisterHostClass(GeometryClass, loftObjectClassID, MakeLoft), true);

}  // namespace
