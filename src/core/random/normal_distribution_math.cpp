/*
 * Computes the standard normal distribution function and its inverse from ratios of polynomials
 * evaluated by Horner. The range of the argument decides which coefficient set applies. The
 * inverse makes a first estimate, then calls stdnormal_cdf once to measure and correct its error,
 * so a change to the distribution function also shifts the inverse.
 */
#include "core/random/normal_distribution_math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Quenfold {
namespace {

constexpr double kSqrt2 = 1.41421356237309504880;
constexpr double kOneOverSqrtPi = 0.5641895835477563;

// W. J. Cody's coefficients.
constexpr double a[5] = {1.161110663653770e-002, 3.951404679838207e-001, 2.846603853776254e+001,
                         1.887426188426510e+002, 3.209377589138469e+003};
constexpr double b[5] = {1.767766952966369e-001, 8.344316438579620e+000, 1.725514762600375e+002,
                         1.813893686502485e+003, 8.044716608901563e+003};
constexpr double c[9] = {2.15311535474403846e-8, 5.64188496988670089e-1, 8.88314979438837594e00,
                         6.61191906371416295e01, 2.98635138197400131e02, 8.81952221241769090e02,
                         1.71204761263407058e03, 2.05107837782607147e03, 1.23033935479799725e03};
constexpr double d[9] = {1.00000000000000000e00, 1.57449261107098347e01, 1.17693950891312499e02,
                         5.37181101862009858e02, 1.62138957456669019e03, 3.29079923573345963e03,
                         4.36261909014324716e03, 3.43936767414372164e03, 1.23033935480374942e03};
constexpr double p[6] = {1.63153871373020978e-2, 3.05326634961232344e-1, 3.60344899949804439e-1,
                         1.25781726111229246e-1, 1.60837851487422766e-2, 6.58749161529837803e-4};
constexpr double q[6] = {1.00000000000000000e00, 2.56852019228982242e00, 1.87295284992346047e00,
                         5.27905102951428412e-1, 6.05183413124413191e-2, 2.33520497626869185e-3};

// P. J. Acklam's coefficients.
constexpr double ia[6] = {-3.969683028665376e+01, 2.209460984245205e+02, -2.759285104469687e+02,
                          1.383577518672690e+02,  -3.066479806614716e+01, 2.506628274631000e+00};
constexpr double ib[5] = {-5.447609879822406e+01, 1.615858368580409e+02, -1.556989798598866e+02,
                          6.680131188771972e+01, -1.328068155288572e+01};
constexpr double ic[6] = {-7.784894002430293e-03, -3.223964580411365e-01, -2.400758277161838e+00,
                          -2.549732539343734e+00, 4.374664141464968e+00,  2.938163982698783e+00};
constexpr double id[4] = {7.784695709041462e-03, 3.224671290700398e-01, 2.445134137142996e+00,
                          3.754408661907416e+00};
constexpr double kLow = 0.02425;

// Coefficients run from the highest power down: {2, 3} at x = 4 gives 2 * 4 + 3 = 11.
template <std::size_t N>
double Horner(const double (&coefficients)[N], double x) {
  double sum = 0.0;
  for (double k : coefficients) sum = sum * x + k;
  return sum;
}

}  // namespace

double NormalDistributionMath::stdnormal_cdf(double u) {
  if (std::isnan(u)) return std::numeric_limits<double>::quiet_NaN();
  if (std::isinf(u)) return u < 0 ? 0.0 : 1.0;
  double y = std::fabs(u);
  if (y <= 0.6629126073623883) {
    double z = y * y;
    return 0.5 + u * Horner(a, z) / Horner(b, z);
  }
  // From here y turns into the tail area beyond |u|. Both branches scale the same exponential, and
  // the far one divides by y before y is overwritten.
  double z = std::exp(-y * y / 2) / 2;
  if (y <= 4.0) {
    double x = y / kSqrt2;
    y = z * Horner(c, x) / Horner(d, x);
  } else {
    z = z * kSqrt2 / y;
    double x = 2 / (y * y);
    y = z * (kOneOverSqrtPi - x * Horner(p, x) / Horner(q, x));
  }
  // A negative u returns the tail itself, so small values keep their digits instead of losing them
  // in a subtraction from 1: u = -2 gives about 0.0228, u = 2 about 0.9772.
  return u < 0.0 ? y : 1 - y;
}

double NormalDistributionMath::stdnormal_inv(double probability) {
  if (std::isnan(probability) || probability < 0 || probability > 1) return std::numeric_limits<double>::quiet_NaN();
  if (probability == 0) return -std::numeric_limits<double>::infinity();
  if (probability == 1) return std::numeric_limits<double>::infinity();
  // Symmetry lets the rest work on the lower half alone: 0.975 becomes 0.025, which is just above
  // kLow and gives x near -1.96, and the last line flips the sign.
  double lower = std::min(probability, 1 - probability);
  double x;
  if (lower > kLow) {
    double centred = lower - 0.5;
    double r = centred * centred;
    // The denominators here and in the tail branch end in a constant 1 that the tables leave out,
    // hence the extra multiplication and the + 1.
    x = Horner(ia, r) * centred / (Horner(ib, r) * r + 1);
  } else {
    double t = std::sqrt(-2 * std::log(lower));
    x = Horner(ic, t) / (Horner(id, t) * t + 1);
  }
  // One Halley step: e is the error in probability divided by the density at x, where 2.5066 is
  // the square root of 2 pi.
  double e = (stdnormal_cdf(x) - lower) * 2.506628274631 * std::exp(x * x / 2);
  x = x - e / (1 + x * e / 2);
  return probability > 0.5 ? -x : x;
}

}  // namespace Quenfold
