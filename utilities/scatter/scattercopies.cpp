// "Apply": the point table from the emitter's render mesh and the copies of
// the scatter object placed at its points. The order of the random draws is
// fixed: per copy the point (random distribution only), then the translate
// offsets x, y, z, then the scale factors x, y, z.

#include <algorithm>
#include <string>

#include "assert1.h"
#include "decomp.h"
#include "modstack.h"
#include "randomgen.h"
#include "resource.h"
#include "scatter.h"

namespace {

// The single-precision value nearest 1 / 32767: a draw times it runs from
// 0 to 1.
const float UnitDrawScale = 3.0518509e-05f;
// Percent to fraction, in single precision.
const float PercentToFraction = 0.01f;
const float Third = 0.33333334f;

// The renderer's view the emitter is asked through: a flat 640 by 480
// screen on which a point lands where its x and y are.
class FlatView : public View {
 public:
  FlatView() {
    screenW = 640.0f;
    screenH = 480.0f;
  }
  FloatPoint2 ProjectToScreen(Point3 p) override { return {p.x, p.y}; }
};

// A draw between from and to: to at 0, from at 1. The sum is left wide;
// the caller rounds it where it stores it.
double RangeDraw(float from, float to) {
  double u = RandomNumber() * double(UnitDrawScale);
  return to + (double(from) - to) * u;
}

DWORD WINAPI ProgressFunction(LPVOID) { return 0; }

// The most records the table can get from mesh: each distinct corner
// position, and at depth d, in each face, the points (per subdivision, 0 to
// 4) that each of its (6^d - 1) / 5 subdivisions adds. The count of
// subdivisions stops once past the host's bound.
long long PointTableBound(const Mesh& mesh, int depth, int perSubdivision) {
  long long faces = mesh.getNumFaces();
  long long corners = std::min(3 * faces, static_cast<long long>(mesh.getNumVerts()));
  long long subdivisions = 0;
  for (long long level = 1; depth > 0 && subdivisions <= MeshElementLimit; --depth, level *= 6) subdivisions += level;
  return corners + faces * subdivisions * perSubdivision;
}

void RefuseLargeTable(Interface* ip) {
  std::string text = "The point table could grow past " + std::to_string(MeshElementLimit) +
                     " points, more than the scatter can hold. "
                     "Lower the Tess. depth, or clear Use Centroid and Use Edges.";
  MessageBoxA(ip->MainWindow(), text.c_str(), "Scatter", MB_OK | MB_ICONEXCLAMATION);
}

bool Checked(HWND page, int id) { return IsDlgButtonChecked(page, id) == BST_CHECKED; }

// The alignment rows: the chosen axis along the normal, the others from
// cross products with a fixed axis (not made unit length).
Matrix3 AlignmentMatrix(Point3 n, int axis) {
  Matrix3 a;
  switch (axis) {
    case 1:
      a.SetRow(1, n);
      a.SetRow(2, CrossProd(Point3(1, 0, 0), a.GetRow(1)));
      a.SetRow(0, CrossProd(a.GetRow(1), a.GetRow(2)));
      break;
    case 2:
      a.SetRow(2, n);
      a.SetRow(0, CrossProd(Point3(0, 1, 0), a.GetRow(2)));
      a.SetRow(1, CrossProd(a.GetRow(2), a.GetRow(0)));
      break;
    default:
      a.SetRow(0, n);
      a.SetRow(1, CrossProd(Point3(0, 0, 1), a.GetRow(0)));
      a.SetRow(2, CrossProd(a.GetRow(0), a.GetRow(1)));
  }
  return a;
}

// Halfway between two points, or the mean of two normals (halving is exact,
// so a product by 0.5 and a division by 2 agree).
Point3 Halfway(const Point3& a, const Point3& b) {
  return Point3((double(a.x) + b.x) * 0.5, (double(a.y) + b.y) * 0.5, (double(a.z) + b.z) * 0.5);
}

}  // namespace

enum CopyMethod { CopyObject, ReferenceObject, InstanceObject };

struct ScatterUtility::Settings {
  int count;
  int depth;
  int random;
  int align;
  int axis;  // 0 x, 1 y, 2 z
  CopyMethod method;
  float translateFrom[3], translateTo[3];
  float scaleFrom[3], scaleTo[3];
  // Read with the others; the copies do not turn by them, so that every
  // copy draws the same numbers whatever the page says.
  float rotateFrom[3], rotateTo[3];
};

ScatterUtility::Settings ScatterUtility::ReadSettings() {
  Settings s;
  s.count = countSpinner->IntValue();
  s.depth = depthSpinner->IntValue();
  useEdges = Checked(page, IDC_USE_EDGES);
  useCentroid = Checked(page, IDC_USE_CENTROID);
  s.random = Checked(page, IDC_RANDOM_DISTRIBUTION);
  s.align = Checked(page, IDC_ALIGN_TO_NORMALS);
  s.axis = Checked(page, IDC_AXIS_Z) ? 2 : Checked(page, IDC_AXIS_Y) ? 1 : 0;
  s.method = Checked(page, IDC_INSTANCE) ? InstanceObject : Checked(page, IDC_REFERENCE) ? ReferenceObject : CopyObject;
  for (int axis = 0; axis < 3; ++axis) {
    s.translateFrom[axis] = offsetSpinners[TranslateXFrom + 2 * axis]->FloatValue();
    s.translateTo[axis] = offsetSpinners[TranslateXTo + 2 * axis]->FloatValue();
  }
  for (int axis = 0; axis < 3; ++axis) {
    s.scaleFrom[axis] = offsetSpinners[ScaleXFrom + 2 * axis]->FloatValue() * PercentToFraction;
    s.scaleTo[axis] = offsetSpinners[ScaleXTo + 2 * axis]->FloatValue() * PercentToFraction;
  }
  for (int axis = 0; axis < 3; ++axis) {
    s.rotateFrom[axis] = offsetSpinners[RotateXFrom + 2 * axis]->FloatValue();
    s.rotateTo[axis] = offsetSpinners[RotateXTo + 2 * axis]->FloatValue();
  }
  return s;
}

Point3 AverageVertexNormal(const RVertex& vertex) {
  DWORD n = vertex.rFlags & NormalCountMask;
  if (n == 1) return vertex.rn.getNormal();
  double sum[3] = {0.0, 0.0, 0.0};
  for (DWORD i = 0; i < n && i < vertex.ern.size(); ++i)
    for (int c = 0; c < 3; ++c) sum[c] += vertex.ern[i].getNormal()[c];
  return Point3(sum[0] / n, sum[1] / n, sum[2] / n);
}

void ScatterUtility::EmptyPointTable() {
  if (pointTable) pointTable->count = 0;
  pointIndex_.Clear();
}

void ScatterUtility::AddScatterPoint(Point3 position, Point3 normal) {
  size_t slot;
  if (pointIndex_.Find(Points(), position, slot)) return;
  ScatterPoint record = {position, normal, 0};
  int at = TBInsertAt(&pointTable, PointCount(), 1, &record, sizeof record, 1);
  if (at >= 0) pointIndex_.Insert(Points(), slot, at);
}

void ScatterUtility::TessellateFace(Point3 p0, Point3 n0, Point3 p1, Point3 n1, Point3 p2, Point3 n2, int depth) {
  Point3 g(((double(p1.x) + p0.x) + p2.x) * Third, ((double(p1.y) + p0.y) + p2.y) * Third,
           ((double(p1.z) + p0.z) + p2.z) * Third);
  Point3 ng(((double(n0.x) + n1.x) + n2.x) / 3.0, ((double(n0.y) + n1.y) + n2.y) / 3.0,
            ((double(n0.z) + n1.z) + n2.z) / 3.0);
  Point3 m01 = Halfway(p1, p0), n01 = Halfway(n0, n1);
  Point3 m12 = Halfway(p2, p1), n12 = Halfway(n1, n2);
  Point3 m20 = Halfway(p2, p0), n20 = Halfway(n0, n2);
  if (useCentroid) AddScatterPoint(g, ng);
  if (useEdges) {
    AddScatterPoint(m01, n01);
    AddScatterPoint(m12, n12);
    AddScatterPoint(m20, n20);
  }
  if (depth - 1 == 0) return;
  TessellateFace(p0, n0, m01, n01, g, ng, depth - 1);
  TessellateFace(m01, n01, p1, n1, g, ng, depth - 1);
  TessellateFace(p1, n1, m12, n12, g, ng, depth - 1);
  TessellateFace(m12, n12, p2, n2, g, ng, depth - 1);
  TessellateFace(p2, n2, m20, n20, g, ng, depth - 1);
  TessellateFace(m20, n20, p0, n0, g, ng, depth - 1);
}

void ScatterUtility::ApplyScatter() {
  Settings settings = ReadSettings();
  SceneTime t = ip->CurrentTime();
  ObjectState state = emitterNode->WorldStateAt(t, TRUE);
  if (!state.obj || state.obj->SuperClassID() != GeometryClass) {
    assert1(__LINE__, __FILE__);
    return;
  }
  FlatView view;
  BOOL needDelete = FALSE;
  Mesh* mesh = state.obj->GetRenderMesh(t, emitterNode, view, needDelete);
  if (!mesh) return;
  // The table is sized from the mesh before it is built, so that one past
  // what the host can hold is refused before the long build starts.
  if (PointTableBound(*mesh, settings.depth, useCentroid + 3 * useEdges) > MeshElementLimit) {
    RefuseLargeTable(ip);
    if (needDelete) delete mesh;
    return;
  }
  Matrix3 emitterTM = emitterNode->NodeTransform(t);
  EmptyPointTable();
  if (!mesh->normalsBuilt) mesh->buildNormals();
  for (const Face& face : mesh->faces) {
    Point3 p[3], n[3];
    for (int corner = 0; corner < 3; ++corner) {
      p[corner] = mesh->verts[face.v[corner]];
      n[corner] = AverageVertexNormal(mesh->rVerts[face.v[corner]]);
    }
    for (int corner = 0; corner < 3; ++corner) AddScatterPoint(p[corner], n[corner]);
    // Without centroids or midpoints the subdivision adds nothing, so it
    // is not run: at the deepest settings it would take hours for no point.
    if (settings.depth >= 1 && (useCentroid || useEdges))
      TessellateFace(p[0], n[0], p[1], n[1], p[2], n[2], settings.depth);
  }
  if (Checked(page, IDC_NUMBER_IS_VERTS)) settings.count = PointCount();
  float f = 0.0f;
  float step = settings.count > 0 ? float(double(PointCount()) / settings.count) : 0.0f;
  ip->ProgressBegin("Building Meshes", TRUE, ProgressFunction, nullptr);
  for (int i = 0; PointCount() > 0 && i < settings.count; ++i) {
    ip->ProgressPercent(int(static_cast<long long>(i) * 100 / settings.count), TRUE, nullptr);
    if (ip->CancelRequested()) {
      if (MessageBoxA(ip->MainWindow(), "Really Cancel", "Question", MB_YESNO | MB_ICONQUESTION) == IDYES) break;
      ip->SetCancelRequest(FALSE);
    }
    MakeCopy(settings, emitterTM, step, f);
  }
  ip->ProgressFinish();
  if (needDelete) delete mesh;
  ip->RedrawViewports(t, 8, FALSE);
}

void ScatterUtility::MakeCopy(const Settings& settings, const Matrix3& emitterTM, float step, float& f) {
  SceneTime t = ip->CurrentTime();
  Matrix3 scatterTM = scatterNode->NodeTransform(t);
  Object* shared = scatterNode->ReferencedObject();
  Object* object = shared;
  if (settings.method == CopyObject) object = static_cast<Object*>(shared->Clone(NoRemap()));
  if (settings.method == ReferenceObject) object = CreateDerivedObject(shared);

  int count = PointCount();
  ScatterPoint* points = Points();
  if (settings.random) {
    f = float((count - 1) * (RandomNumber() * double(UnitDrawScale)));
    for (int probes = 0; points[int(f)].used;) {
      f = f + 1.0f;
      if (!(f < count)) f = 0.0f;
      if (++probes >= count)
        for (int r = 0; r < count; ++r) points[r].used = 0;
    }
  }
  if (!(f < count)) f = float(count - 1);
  ScatterPoint& point = points[int(f)];
  point.used = 1;

  Point3 p = point.position;
  for (int axis = 0; axis < 3; ++axis) {
    float offset = float(RangeDraw(settings.translateFrom[axis], settings.translateTo[axis]));
    p[axis] += offset;
  }
  p = p * emitterTM;

  // The scatter object's own scale, times a draw per axis.
  AffineParts parts;
  decomp_affine(scatterTM, &parts);
  Point3 s = parts.k;
  for (int axis = 0; axis < 3; ++axis)
    s[axis] = float(s[axis] * RangeDraw(settings.scaleFrom[axis], settings.scaleTo[axis]));
  Matrix3 scale;
  scale.Scale(s, FALSE);
  // Aligned, the copy's rotation is the normal's turned by the emitter and
  // its scale enters once; otherwise it keeps the scatter object's rotation
  // and scale, and is scaled again.
  Matrix3 tm;
  if (settings.align) {
    Matrix3 rotation;
    Quat(AlignmentMatrix(Normalize(point.normal), settings.axis) * emitterTM).MakeMatrix(rotation);
    tm = tm * scale;
    tm = tm * rotation;
  } else {
    tm = scatterTM * scale;
  }
  tm.SetTrans(p);

  CStr name("Scatter");
  ip->EnsureUniqueName(name);
  INode* node = ip->NewNodeForObject(object);
  node->AssignName(name);
  node->SetTransform(t, tm);
  if (!settings.random) f = f + step;
}
