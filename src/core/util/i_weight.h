#pragma once

namespace Quenfold {

// An entry chosen by integer weight.
class IWeight {
 public:
  virtual ~IWeight() = default;
  virtual int GetWeight() const = 0;
  virtual void SetWeight(int newValue) = 0;
};

}  // namespace Quenfold
