// The 3D host's basic value types: points, transforms, times, validity
// intervals, class ids and its string class.
#pragma once

#include <windows.h>

#include <cmath>
#include <cstdint>
#include <string>

// Times are signed 32-bit, so INT32_MIN and INT32_MAX bound every Interval.
typedef int32_t SceneTime;
typedef DWORD SClass_ID;

// Super-class ids.
const SClass_ID GeometryClass = 0x10;
const SClass_ID ShapeClass = 0x40;
const SClass_ID ModifierClass = 0x810;
const SClass_ID UtilityClass = 0x1020;
const SClass_ID ImageFilterClass = 0xE00;
const SClass_ID BitmapIOClass = 0xB30;

// Two 32-bit parts that match only when both parts are equal; a default one has both parts
// 0xFFFFFFFF.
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

// A closed range of times. Only the pair (INT32_MIN, INT32_MIN) counts as empty, so AlwaysValid,
// which ends at INT32_MAX, is not empty.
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
  // Valid at t alone, except that t = INT32_MIN yields the empty interval.
  void SetInstant(SceneTime t) { start_ = end_ = t; }
  bool Empty() const { return start_ == INT32_MIN && end_ == INT32_MIN; }
  // Both ends count: [0,10] holds 0 and 10. A pair set with start after end holds no time.
  bool InInterval(SceneTime t) const { return !Empty() && start_ <= t && t <= end_; }
  // Intersection; an empty result is EmptyInterval.
  Interval& operator&=(const Interval& other) {
    if (Empty() || other.Empty()) return *this = Interval();
    // E.g. [0,10] & [5,20] takes the later start 5 and the earlier end 10, giving [5,10].
    SceneTime s = start_ > other.start_ ? start_ : other.start_;
    SceneTime e = end_ < other.end_ ? end_ : other.end_;
    // Disjoint ranges such as [0,3] and [5,8] give s = 5 > e = 3, so the result is empty.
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

// Holds every SceneTime.
const Interval AlwaysValid(INT32_MIN, INT32_MAX);
// The same pair as a default-constructed Interval.
const Interval EmptyInterval(INT32_MIN, INT32_MIN);

class Point3 {
 public:
  float x = 0.0f, y = 0.0f, z = 0.0f;
  Point3() = default;
  Point3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  Point3(double x_, double y_, double z_) : x(float(x_)), y(float(y_)), z(float(z_)) {}
  // With float, double and int versions, Point3(3, 4, 5) picks the int one instead of being
  // ambiguous.
  Point3(int x_, int y_, int z_) : x(float(x_)), y(float(y_)), z(float(z_)) {}
  // Index 0, 1, 2 selects x, y, z; the index is not checked.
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
  // Right-handed: (1,0,0) × (0,1,0) = (0,0,1).
  return Point3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}
inline float Length(const Point3& p) { return p.Length(); }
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

struct Quat {
  // The default quaternion, w = 1 with zero vector part, is the identity rotation.
  float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;
  Quat() = default;
  Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
};

// A 4x3 transform: three axis rows and a translation row. Points transform
// as row vectors: p * M.
class Matrix3 {
 public:
  Matrix3() { IdentityMatrix(); }
  // Matrix3(0) is all zeros; any non-zero argument gives the identity.
  explicit Matrix3(int init) {
    if (init) IdentityMatrix();
    else Zero();
  }
  void IdentityMatrix() {
    // Zeroes the translation row as well, so the identity has no translation.
    Zero();
    m[0][0] = m[1][1] = m[2][2] = 1.0f;
    flags = 0;
  }
  void Zero() {
    for (auto& row : m) row[0] = row[1] = row[2] = 0.0f;
    flags = 0;
  }
  // Rows 0 to 2 are where the x, y and z axes go; row 3 is the translation.
  Point3 GetRow(int i) const { return Point3(m[i][0], m[i][1], m[i][2]); }
  void SetRow(int i, const Point3& p) {
    m[i][0] = p.x;
    m[i][1] = p.y;
    m[i][2] = p.z;
  }
  Point3 GetTrans() const { return GetRow(3); }
  void SetTrans(const Point3& p) { SetRow(3, p); }
  // Adds p to the translation in parent space, untouched by the axes.
  void Translate(const Point3& p) { SetTrans(GetTrans() + p); }
  void NoTrans() { SetTrans(Point3()); }
  // Rotation about z applied before this transform (in local space).
  void PreRotateZ(float angle) {
    // On the identity, pi/2 makes row 0 (0,1,0) and row 1 (-1,0,0), so x turns onto y. The
    // translation row is left alone, unlike RotateZ.
    float c = std::cos(angle), s = std::sin(angle);
    Point3 r0 = GetRow(0), r1 = GetRow(1);
    SetRow(0, r0 * c + r1 * s);
    SetRow(1, r1 * c - r0 * s);
  }
  // Multiplies on the right, so the rotation comes after this transform and turns the translation
  // too. E.g. translation (1,0,0) becomes (0,1,0) for pi/2.
  void RotateZ(float angle) {
    Matrix3 r;
    r.m[0][0] = std::cos(angle);
    r.m[0][1] = std::sin(angle);
    r.m[1][0] = -std::sin(angle);
    r.m[1][1] = std::cos(angle);
    *this = *this * r;
  }
  // E.g. the identity with translation (10,0,0) maps (1,2,3) to (11,2,3).
  Point3 PointTransform(const Point3& p) const {
    return Point3(p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0] + m[3][0],
                  p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1] + m[3][1],
                  p.x * m[0][2] + p.y * m[1][2] + p.z * m[2][2] + m[3][2]);
  }
  // Like PointTransform but without the translation, for directions and offsets.
  Point3 VectorTransform(const Point3& p) const {
    return Point3(p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0], p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1],
                  p.x * m[0][2] + p.y * m[1][2] + p.z * m[2][2]);
  }
  // p * (A * B) equals (p * A) * B: this matrix applies first, then b.
  Matrix3 operator*(const Matrix3& b) const {
    Matrix3 r(0);
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 3; ++j) {
        float sum = m[i][0] * b.m[0][j] + m[i][1] * b.m[1][j] + m[i][2] * b.m[2][j];
        // Each matrix acts as 4x4 with a last column of (0,0,0,1), so only the result's row 3
        // picks up b's translation.
        r.m[i][j] = i == 3 ? sum + b.m[3][j] : sum;
      }
    return r;
  }
  Matrix3& operator*=(const Matrix3& b) { return *this = *this * b; }
  // Exact float comparison of all twelve entries; flags are ignored.
  bool operator==(const Matrix3& b) const {
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 3; ++j)
        if (m[i][j] != b.m[i][j]) return false;
    return true;
  }
  // The inverse of an affine transform (identity rows if it is singular).
  friend Matrix3 Inverse(const Matrix3& a) {
    Point3 r0 = a.GetRow(0), r1 = a.GetRow(1), r2 = a.GetRow(2);
    // Each c is a cross product of the other two rows, so r_i · c_k is det when i = k and 0
    // otherwise; c / det are therefore the inverse's columns.
    Point3 c0 = CrossProd(r1, r2), c1 = CrossProd(r2, r0), c2 = CrossProd(r0, r1);
    float det = DotProd(r0, c0);
    Matrix3 r;
    // A singular matrix returns the identity, and its translation is ignored.
    if (det == 0.0f) return r;
    for (int j = 0; j < 3; ++j) {
      r.m[j][0] = c0[j] / det;
      r.m[j][1] = c1[j] / det;
      r.m[j][2] = c2[j] / det;
    }
    // The inverse moves by -(t * A⁻¹), so p * M * Inverse(M) = p; a pure translation (10,0,0)
    // inverts to (-10,0,0).
    r.SetTrans(-r.VectorTransform(a.GetTrans()));
    return r;
  }

  // Indexed m[row][column], rows as GetRow describes.
  float m[4][3];
  // The operations shown only clear it; products start from Matrix3(0), so their flags are 0.
  DWORD flags = 0;
};

inline Point3 operator*(const Point3& p, const Matrix3& m) { return m.PointTransform(p); }
inline Point3 VectorTransform(const Matrix3& m, const Point3& p) { return m.VectorTransform(p); }

// The host's string class, used for names handed back to the host.
class CStr {
 public:
  CStr() = default;
  // A null pointer becomes the empty string, here and in operator=.
  CStr(const char* s) : s_(s ? s : "") {}
  CStr(const std::string& s) : s_(s) {}
  CStr& operator=(const char* s) {
    s_ = s ? s : "";
    return *this;
  }
  const char* data() const { return s_.c_str(); }
  // The pointer follows std::string::c_str: it stays valid until this CStr is changed or
  // destroyed.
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
