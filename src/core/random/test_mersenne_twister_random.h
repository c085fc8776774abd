#pragma once

#include "core/base/qf_behaviour.h"

namespace Quenfold {

// Checks the seeded generator on a device: logs two draws of seed 4150 when it starts.
class TestMersenneTwisterRandom : public QFBehaviour {
 protected:
  void Start() override;
};

}  // namespace Quenfold
