#pragma once

namespace Quenfold {

// A pooled object's component that hands its object back to the pool.
class IPoolRelease {
 public:
  virtual ~IPoolRelease() = default;
  virtual void ReleaseObject() = 0;
};

}  // namespace Quenfold
