#include "decomp.h"

#include <cmath>

namespace {

typedef double M33[3][3];

void Multiply(const M33 a, const M33 b, M33 out) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) out[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
}

double Determinant(const M33 a) {
  return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
         a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
}

// The transposed inverse of a (whose determinant is det, not zero).
void InverseTranspose(const M33 a, double det, M33 out) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      int i1 = (i + 1) % 3, i2 = (i + 2) % 3, j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      out[i][j] = (a[i1][j1] * a[i2][j2] - a[i1][j2] * a[i2][j1]) / det;
    }
}

// The rotation nearest a (with positive determinant), by averaging it with
// its transposed inverse until it settles.
void NearestRotation(const M33 a, M33 q) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) q[i][j] = a[i][j];
  for (int step = 0; step < 100; ++step) {
    M33 inverse;
    InverseTranspose(q, Determinant(q), inverse);
    double change = 0.0;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        double next = 0.5 * (q[i][j] + inverse[i][j]);
        change += std::fabs(next - q[i][j]);
        q[i][j] = next;
      }
    if (change < 1e-12) return;
  }
}

// The eigenvalues of the symmetric s into k and its eigenvectors as the
// rows of v, by cyclic Jacobi rotations.
void SymmetricEigen(M33 s, double k[3], M33 v) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) v[i][j] = i == j ? 1.0 : 0.0;
  // The transforms hold single-precision numbers: off-diagonal terms below
  // a millionth of the diagonal are their rounding, not a turn of the axes
  // (which would otherwise turn them at random where scales are equal).
  double diagonal = std::fabs(s[0][0]) + std::fabs(s[1][1]) + std::fabs(s[2][2]);
  for (int sweep = 0; sweep < 50; ++sweep) {
    double off = std::fabs(s[0][1]) + std::fabs(s[0][2]) + std::fabs(s[1][2]);
    if (off <= 1e-6 * diagonal) break;
    for (int p = 0; p < 2; ++p)
      for (int q = p + 1; q < 3; ++q) {
        if (s[p][q] == 0.0) continue;
        double theta = (s[q][q] - s[p][p]) / (2.0 * s[p][q]);
        double t = (theta >= 0.0 ? 1.0 : -1.0) / (std::fabs(theta) + std::sqrt(theta * theta + 1.0));
        double c = 1.0 / std::sqrt(t * t + 1.0), sn = t * c;
        for (int r = 0; r < 3; ++r) {
          double a = s[r][p], b = s[r][q];
          s[r][p] = c * a - sn * b;
          s[r][q] = sn * a + c * b;
        }
        for (int r = 0; r < 3; ++r) {
          double a = s[p][r], b = s[q][r];
          s[p][r] = c * a - sn * b;
          s[q][r] = sn * a + c * b;
        }
        for (int r = 0; r < 3; ++r) {
          double a = v[p][r], b = v[q][r];
          v[p][r] = c * a - sn * b;
          v[q][r] = sn * a + c * b;
        }
      }
  }
  for (int i = 0; i < 3; ++i) k[i] = s[i][i];
}

Matrix3 RowsOf(const M33 a) {
  Matrix3 m;
  for (int i = 0; i < 3; ++i) m.SetRow(i, Point3(a[i][0], a[i][1], a[i][2]));
  return m;
}

}  // namespace

// With rows as axis images, m = stretch * rotation: the stretch acts first.
void decomp_affine(const Matrix3& m, AffineParts* parts) {
  *parts = AffineParts();
  parts->t = m.GetTrans();
  M33 a;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) a[i][j] = m.m[i][j];
  double det = Determinant(a);
  if (det == 0.0 || !std::isfinite(det)) return;
  if (det < 0.0) {
    parts->f = -1.0f;
    for (auto& row : a)
      for (double& x : row) x = -x;
  }
  M33 q, qt, stretch, v;
  NearestRotation(a, q);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) qt[i][j] = q[j][i];
  Multiply(a, qt, stretch);
  double k[3];
  SymmetricEigen(stretch, k, v);
  // Eigenvectors mirrored among themselves make no rotation: keep u proper.
  if (Determinant(v) < 0.0)
    for (double& x : v[2]) x = -x;
  parts->q = Quat(RowsOf(q));
  parts->u = Quat(RowsOf(v));
  parts->k = Point3(k[0], k[1], k[2]);
}
