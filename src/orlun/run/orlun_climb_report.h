#pragma once

namespace Quenfold {

class Launch;

// The climb followed in the run's report: each step of the ride from round to round
// ("Orlun: BuildLastFloor") and a line for each finished round. The Orlun variant and the Orlun
// scene install it.
struct OrlunClimbReport {
  static void Install(Launch& launch);
};

}  // namespace Quenfold
