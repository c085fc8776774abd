#pragma once

namespace Quenfold {

// Stand-in: a pooled object's component that hands its object back to the pool; the UI kit grows the
// pooling helpers around it.
class IPoolRelease {
 public:
  virtual ~IPoolRelease() = default;
  virtual void ReleaseObject() = 0;
};

}  // namespace Quenfold
