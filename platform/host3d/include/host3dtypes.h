// The 3D host's basic value types: points, transforms, times, validity
// intervals, class ids and its string class.
#pragma once

#include <windows.h>

#include <cmath>
#include <cstdint>
#include <string>

typedef int32_t SceneTime;
typedef DWORD SClass_ID;

// Super-class ids.
const SClass_ID GeometryClass = 0x10;
const SClass_ID ShapeClass = 0x40;
const SClass_ID ModifierClass = 0x810;
const SClass_ID UtilityClass = 0x1020;
const SClass_ID ImageFilterClass = 0xE00;
const SClass_ID BitmapIOClass = 0xB30;

class Class_ID {
 public:
  Class_ID() = default;
  Class_ID(DWORD a, DWORD b) : a_(a), b_(b) {}
  DWORD PartA() const { return a_; }
  DWORD PartB() const { return b_; }
  bool operator==(const Class_ID& other) const { return a_ == other.a_ && b_ == other.b_; }
  bool operator!=(const Class_ID& other) const { return !(*this == other); }

 private:
  DWORD a_ = 0xFFFFFFFF;
  DWORD b_ = 0xFFFFFFFF;
};

class Interval {
 public:
  Interval() : start_(INT32_MIN), end_(INT32_MIN) {}
  Interval(SceneTime start, SceneTime end) : start_(start), end_(end) {}
  SceneTime Start() const { return start_; }
  SceneTime End() const { return end_; }
  void Set(SceneTime start, SceneTime end) {
    start_ = start;
    end_ = end;
  }
  void SetInstant(SceneTime t) { start_ = end_ = t; }
  bool Empty() const { return start_ == INT32_MIN && end_ == INT32_MIN; }
  bool InInterval(SceneTime t) const { return !Empty() && start_ <= t && t <= end_; }
  // Intersection; an empty result is EmptyInterval.
  Interval& operator&=(const Interval& other) {
    if (Empty() || other.Empty()) return *this = Interval();
    SceneTime s = start_ > other.start_ ? start_ : other.start_;
    SceneTime e = end_ < other.end_ ? end_ : other.end_;
    if (s > e) return *this = Interval();
    start_ = s;
    end_ = e;
    return *this;
  }
  Interval operator&(const Interval& other) const {
    Interval result = *this;
    return result &= other;
  }
  bool operator==(const Interval& other) const { return start_ == other.start_ && end_ == other.end_; }
  bool operator!=(const Interval& other) const { return !(*this == other); }

 private:
  SceneTime start_;
  SceneTime end_;
};

const Interval AlwaysValid(INT32_MIN, INT32_MAX);
const Interval EmptyInterval(INT32_MIN, INT32_MIN);

class Point3 {
 public:
  float x = 0.0f, y = 0.0f, z = 0.0f;
  Point3() = default;
  Point3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  Point3(double x_, double y_, double z_) : x(float(x_)), y(float(y_)), z(float(z_)) {}
  Point3(int x_, int y_, int z_) : x(float(x_)), y(float(y_)), z(float(z_)) {}
  float& operator[](int i) { return (&x)[i]; }
  const float& operator[](int i) const { return (&x)[i]; }
  Point3 operator-() const { return Point3(-x, -y, -z); }
  Point3 operator+(const Point3& p) const { return Point3(x + p.x, y + p.y, z + p.z); }
  Point3 operator-(const Point3& p) const { return Point3(x - p.x, y - p.y, z - p.z); }
  Point3 operator*(float f) const { return Point3(x * f, y * f, z * f); }
  Point3 operator/(float f) const { return Point3(x / f, y / f, z / f); }
  Point3& operator+=(const Point3& p) { return *this = *this + p; }
  Point3& operator-=(const Point3& p) { return *this = *this - p; }
  Point3& operator*=(float f) { return *this = *this * f; }
  Point3& operator/=(float f) { return *this = *this / f; }
  bool operator==(const Point3& p) const { return x == p.x && y == p.y && z == p.z; }
  bool operator!=(const Point3& p) const { return !(*this == p); }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  float LengthSquared() const { return x * x + y * y + z * z; }
};

inline Point3 operator*(float f, const Point3& p) { return p * f; }
inline float DotProd(const Point3& a, const Point3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Point3 CrossProd(const Point3& a, const Point3& b) {
  return Point3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}
inline float Length(const Point3& p) { return p.Length(); }
// The index (0 x, 1 y, 2 z) of the component of largest magnitude; of equal
// magnitudes the first wins, so a zero vector gives 0.
inline int MaxComponent(const Point3& p) {
  int k = std::fabs(p.y) > std::fabs(p.x) ? 1 : 0;
  return std::fabs(p.z) > std::fabs(p[k]) ? 2 : k;
}
// A zero vector stays zero rather than turning into NaNs.
inline Point3 Normalize(const Point3& p) {
  float length = p.Length();
  return length == 0.0f ? p : p / length;
}

struct IPoint2 {
  int x = 0, y = 0;
  IPoint2() = default;
  IPoint2(int x_, int y_) : x(x_), y(y_) {}
  bool operator==(const IPoint2& p) const { return x == p.x && y == p.y; }
  bool operator!=(const IPoint2& p) const { return !(*this == p); }
};

class Matrix3;

struct Quat {
  float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;
  Quat() = default;
  Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  // The rotation of a transform (below Matrix3).
  explicit Quat(const Matrix3& m);
  // The rotation as a transform without translation.
  void MakeMatrix(Matrix3& m) const;
};

// A 4x3 transform: three axis rows and a translation row. Points transform
// as row vectors: p * M.
class Matrix3 {
 public:
  Matrix3() { IdentityMatrix(); }
  explicit Matrix3(int init) {
    if (init)
      IdentityMatrix();
    else
      Zero();
  }
  void IdentityMatrix() {
    Zero();
    m[0][0] = m[1][1] = m[2][2] = 1.0f;
    flags = 0;
  }
  void Zero() {
    for (auto& row : m) row[0] = row[1] = row[2] = 0.0f;
    flags = 0;
  }
  Point3 GetRow(int i) const { return Point3(m[i][0], m[i][1], m[i][2]); }
  void SetRow(int i, const Point3& p) {
    m[i][0] = p.x;
    m[i][1] = p.y;
    m[i][2] = p.z;
  }
  Point3 GetTrans() const { return GetRow(3); }
  void SetTrans(const Point3& p) { SetRow(3, p); }
  void Translate(const Point3& p) { SetTrans(GetTrans() + p); }
  // Rotation about z applied before this transform (in local space).
  void PreRotateZ(float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    Point3 r0 = GetRow(0), r1 = GetRow(1);
    SetRow(0, r0 * c + r1 * s);
    SetRow(1, r1 * c - r0 * s);
  }
  void RotateZ(float angle) {
    Matrix3 r;
    r.m[0][0] = std::cos(angle);
    r.m[0][1] = std::sin(angle);
    r.m[1][0] = -std::sin(angle);
    r.m[1][1] = std::cos(angle);
    *this = *this * r;
  }
  // Scales the transform's result along x, y and z by s (a scale applied
  // after it); the translation row is scaled too when trans is set.
  void Scale(const Point3& s, BOOL trans = FALSE) {
    for (int i = 0; i < (trans ? 4 : 3); ++i)
      for (int j = 0; j < 3; ++j) m[i][j] *= s[j];
  }
  Point3 PointTransform(const Point3& p) const {
    return Point3(p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0] + m[3][0],
                  p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1] + m[3][1],
                  p.x * m[0][2] + p.y * m[1][2] + p.z * m[2][2] + m[3][2]);
  }
  Point3 VectorTransform(const Point3& p) const {
    return Point3(p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0], p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1],
                  p.x * m[0][2] + p.y * m[1][2] + p.z * m[2][2]);
  }
  Matrix3 operator*(const Matrix3& b) const {
    Matrix3 r(0);
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 3; ++j) {
        float sum = m[i][0] * b.m[0][j] + m[i][1] * b.m[1][j] + m[i][2] * b.m[2][j];
        r.m[i][j] = i == 3 ? sum + b.m[3][j] : sum;
      }
    return r;
  }
  Matrix3& operator*=(const Matrix3& b) { return *this = *this * b; }
  bool operator==(const Matrix3& b) const {
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 3; ++j)
        if (m[i][j] != b.m[i][j]) return false;
    return true;
  }
  // The inverse of an affine transform (identity rows if it is singular).
  friend Matrix3 Inverse(const Matrix3& a) {
    Point3 r0 = a.GetRow(0), r1 = a.GetRow(1), r2 = a.GetRow(2);
    Point3 c0 = CrossProd(r1, r2), c1 = CrossProd(r2, r0), c2 = CrossProd(r0, r1);
    float det = DotProd(r0, c0);
    Matrix3 r;
    if (det == 0.0f) return r;
    for (int j = 0; j < 3; ++j) {
      r.m[j][0] = c0[j] / det;
      r.m[j][1] = c1[j] / det;
      r.m[j][2] = c2[j] / det;
    }
    r.SetTrans(-r.VectorTransform(a.GetTrans()));
    return r;
  }

  float m[4][3];
  DWORD flags = 0;
};

inline Point3 operator*(const Point3& p, const Matrix3& m) { return m.PointTransform(p); }

// The rotation of a transform, decided here once: its axis rows are made
// unit length (a zero row stays zero), so uniform scale and translation drop
// out, and the quaternion is read from them and made unit length; one read
// from a degenerate transform (all zero) is the identity.
inline Quat::Quat(const Matrix3& tm) {
  double r[3][3];
  bool degenerate = true;
  for (int i = 0; i < 3; ++i) {
    Point3 row = Normalize(tm.GetRow(i));
    r[i][0] = row.x;
    r[i][1] = row.y;
    r[i][2] = row.z;
    degenerate = degenerate && row == Point3();
  }
  if (degenerate) return;
  // Rows are the images of the axes (p * M), so r[i][j] is the transposed
  // rotation matrix of the column convention.
  double q[4];  // x, y, z, w
  double trace = r[0][0] + r[1][1] + r[2][2];
  if (trace > 0.0) {
    double s = std::sqrt(trace + 1.0) * 2.0;
    q[3] = 0.25 * s;
    q[0] = (r[1][2] - r[2][1]) / s;
    q[1] = (r[2][0] - r[0][2]) / s;
    q[2] = (r[0][1] - r[1][0]) / s;
  } else {
    int i = r[1][1] > r[0][0] ? 1 : 0;
    if (r[2][2] > r[i][i]) i = 2;
    int j = (i + 1) % 3, k = (i + 2) % 3;
    double s = std::sqrt(1.0 + r[i][i] - r[j][j] - r[k][k]) * 2.0;
    q[i] = 0.25 * s;
    q[3] = s == 0.0 ? 0.0 : (r[j][k] - r[k][j]) / s;
    q[j] = s == 0.0 ? 0.0 : (r[i][j] + r[j][i]) / s;
    q[k] = s == 0.0 ? 0.0 : (r[i][k] + r[k][i]) / s;
  }
  double length = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
  if (!(length > 0.0)) return;
  x = float(q[0] / length);
  y = float(q[1] / length);
  z = float(q[2] / length);
  w = float(q[3] / length);
}

inline void Quat::MakeMatrix(Matrix3& tm) const {
  tm.IdentityMatrix();
  tm.SetRow(0, Point3(1.0f - 2.0f * (y * y + z * z), 2.0f * (x * y + w * z), 2.0f * (x * z - w * y)));
  tm.SetRow(1, Point3(2.0f * (x * y - w * z), 1.0f - 2.0f * (x * x + z * z), 2.0f * (y * z + w * x)));
  tm.SetRow(2, Point3(2.0f * (x * z + w * y), 2.0f * (y * z - w * x), 1.0f - 2.0f * (x * x + y * y)));
}
inline Point3 VectorTransform(const Matrix3& m, const Point3& p) { return m.VectorTransform(p); }

// The host's string class, used for names handed back to the host.
class CStr {
 public:
  CStr() = default;
  CStr(const char* s) : s_(s ? s : "") {}
  CStr(const std::string& s) : s_(s) {}
  CStr& operator=(const char* s) {
    s_ = s ? s : "";
    return *this;
  }
  const char* data() const { return s_.c_str(); }
  operator const char*() const { return s_.c_str(); }
  int Length() const { return static_cast<int>(s_.size()); }
  bool operator==(const CStr& other) const { return s_ == other.s_; }
  CStr& operator+=(const char* s) {
    s_ += s;
    return *this;
  }

 private:
  std::string s_;
};
