#include "dxf/geometry/spline_flattening.h"

#include <cmath>
#include <cstddef>
#include <vector>

namespace vectrail {
namespace {

// Halvings of one knot span: a piece 2^-40 of a span that is still not
// flat asks for more than any point budget; the cap bounds the recursion.
constexpr int kMaxDepth = 40;

struct THomogeneous {
  double X = 0.0, Y = 0.0, Z = 0.0, W = 1.0;
};

THomogeneous Lerp(const THomogeneous& a, const THomogeneous& b, double t) {
  const double s = 1.0 - t;
  return {s * a.X + t * b.X, s * a.Y + t * b.Y, s * a.Z + t * b.Z, s * a.W + t * b.W};
}

TVector3 Project(const THomogeneous& h) {
  const double inverse = 1.0 / h.W;
  return {h.X * inverse, h.Y * inverse, h.Z * inverse};
}

class TSplineFlattener {
 public:
  TSplineFlattener(const TNurbs& nurbs, double tolerance, std::vector<TVector3>& points,
                   std::vector<double>* parameters)
      : nurbs_(nurbs),
        degree_(nurbs.Degree),
        tolerance_(tolerance),
        points_(points),
        parameters_(parameters),
        deBoor_(static_cast<std::size_t>(degree_) + 1),
        pool_(static_cast<std::size_t>(kMaxDepth + 2) * 2 *
              (static_cast<std::size_t>(degree_) + 1)) {}

  bool Run() {
    const int count = static_cast<int>(nurbs_.ControlPoints.size());
    bool first = true;
    for (int span = degree_; span < count && !overflow_; ++span) {
      const double a = nurbs_.Knots[span];
      const double b = nurbs_.Knots[span + 1];
      if (!(a < b)) continue;
      THomogeneous* bezier = Level(0, 0);
      for (int i = 0; i <= degree_; ++i) bezier[i] = Blossom(span, a, b, degree_ - i);
      if (first) {
        points_.push_back(Project(bezier[0]));
        if (parameters_) parameters_->push_back(a);
        first = false;
      }
      Flatten(bezier, 0, a, b);
    }
    return !overflow_;
  }

 private:
  THomogeneous* Level(int depth, int side) {
    return &pool_[(static_cast<std::size_t>(depth) * 2 + static_cast<std::size_t>(side)) *
                  (static_cast<std::size_t>(degree_) + 1)];
  }

  THomogeneous ControlPoint(int index) const {
    const TVector3& p = nurbs_.ControlPoints[index];
    const double w = nurbs_.Weights.empty() ? 1.0 : nurbs_.Weights[index];
    return {w * p.X, w * p.Y, w * p.Z, w};
  }

  // The blossom of knot span `span` at `countA` arguments `a` and the rest
  // `b`: de Boor's triangle with its own argument on each level.
  THomogeneous Blossom(int span, double a, double b, int countA) {
    const int p = degree_;
    for (int i = 0; i <= p; ++i) deBoor_[i] = ControlPoint(span - p + i);
    for (int r = 1; r <= p; ++r) {
      const double u = r <= countA ? a : b;
      for (int i = span; i >= span - p + r; --i) {
        const double t0 = nurbs_.Knots[i];
        const double t1 = nurbs_.Knots[i + p + 1 - r];
        const double alpha = (u - t0) / (t1 - t0);
        const int local = i - (span - p);
        deBoor_[local] = Lerp(deBoor_[local - 1], deBoor_[local], alpha);
      }
    }
    return deBoor_[p];
  }

  bool IsFlat(const THomogeneous* bezier) const {
    const TVector3 start = Project(bezier[0]);
    const TVector3 end = Project(bezier[degree_]);
    for (int i = 1; i < degree_; ++i) {
      if (!(DistanceToSegment(Project(bezier[i]), start, end) <= tolerance_)) return false;
    }
    return true;
  }

  void Flatten(const THomogeneous* bezier, int depth, double u0, double u1) {
    if (overflow_) return;
    const bool flat = IsFlat(bezier);
    if (flat || depth >= kMaxDepth) {
      // Past the depth cap the tolerance cannot be kept within any budget.
      if (!flat || points_.size() >= kMaxCurvePoints) {
        overflow_ = true;
        return;
      }
      points_.push_back(Project(bezier[degree_]));
      if (parameters_) parameters_->push_back(u1);
      return;
    }
    THomogeneous* left = Level(depth + 1, 0);
    THomogeneous* right = Level(depth + 1, 1);
    const int p = degree_;
    for (int i = 0; i <= p; ++i) right[i] = bezier[i];
    // de Casteljau at the middle, in place: left takes the first point of
    // each level, right keeps the last.
    for (int level = 0; level <= p; ++level) {
      left[level] = right[0];
      for (int i = 0; i < p - level; ++i) right[i] = Lerp(right[i], right[i + 1], 0.5);
    }
    // The last point of level k stays at index p - k: right is in order.
    const double middle = u0 + 0.5 * (u1 - u0);
    Flatten(left, depth + 1, u0, middle);
    Flatten(right, depth + 1, middle, u1);
  }

  const TNurbs& nurbs_;
  const int degree_;
  const double tolerance_;
  std::vector<TVector3>& points_;
  std::vector<double>* parameters_;
  std::vector<THomogeneous> deBoor_;
  std::vector<THomogeneous> pool_;
  bool overflow_ = false;
};

}  // namespace

TCurvePoints FlattenNurbs(const TNurbs& nurbs, double tolerance,
                          std::vector<double>* parameters) {
  TCurvePoints result;
  result.Fault = CheckNurbs(nurbs);
  if (result.Fault == TCurveFault::None && !IsUsableTolerance(tolerance)) {
    result.Fault = TCurveFault::InvalidInput;
  }
  if (result.Fault != TCurveFault::None) return result;
  if (parameters) parameters->clear();
  TSplineFlattener flattener(nurbs, tolerance, result.Points, parameters);
  if (!flattener.Run()) {
    result.Points.clear();
    if (parameters) parameters->clear();
    result.Fault = TCurveFault::TooManyPoints;
  }
  return result;
}

}  // namespace vectrail
