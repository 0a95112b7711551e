// A point or direction in three dimensions, for the curve geometry.
#pragma once

#include <cmath>

namespace vectrail {

struct TVector3 {
  double X = 0.0;
  double Y = 0.0;
  double Z = 0.0;
};

constexpr TVector3 operator+(const TVector3& a, const TVector3& b) {
  return {a.X + b.X, a.Y + b.Y, a.Z + b.Z};
}
constexpr TVector3 operator-(const TVector3& a, const TVector3& b) {
  return {a.X - b.X, a.Y - b.Y, a.Z - b.Z};
}
constexpr TVector3 operator-(const TVector3& a) { return {-a.X, -a.Y, -a.Z}; }
constexpr TVector3 operator*(double s, const TVector3& a) {
  return {s * a.X, s * a.Y, s * a.Z};
}
constexpr TVector3 operator*(const TVector3& a, double s) { return s * a; }
constexpr bool operator==(const TVector3& a, const TVector3& b) {
  return a.X == b.X && a.Y == b.Y && a.Z == b.Z;
}

constexpr double Dot(const TVector3& a, const TVector3& b) {
  return a.X * b.X + a.Y * b.Y + a.Z * b.Z;
}
constexpr TVector3 Cross(const TVector3& a, const TVector3& b) {
  return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}
inline double Length(const TVector3& a) { return std::sqrt(Dot(a, a)); }
inline bool IsFinite(const TVector3& a) {
  return std::isfinite(a.X) && std::isfinite(a.Y) && std::isfinite(a.Z);
}
// The unit vector along `a`; `a` must not be zero.
inline TVector3 Normalised(const TVector3& a) { return (1.0 / Length(a)) * a; }

// Distance of `p` from the segment from `a` to `b`.
inline double DistanceToSegment(const TVector3& p, const TVector3& a, const TVector3& b) {
  const TVector3 ab = b - a;
  const double lengthSquared = Dot(ab, ab);
  double t = lengthSquared > 0.0 ? Dot(p - a, ab) / lengthSquared : 0.0;
  t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
  return Length(p - (a + t * ab));
}

}  // namespace vectrail
