#pragma once

namespace Quenfold {

// Standard normal helpers: Cody's rational approximation of the distribution function and
// Acklam's inverse with one refinement step.
class NormalDistributionMath {
 public:
  static double stdnormal_cdf(double u);
  static double stdnormal_inv(double p);
  static void toNormalDistribution() {}
};

}  // namespace Quenfold
