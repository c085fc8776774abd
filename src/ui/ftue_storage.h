#pragma once

#include <string_view>

namespace Quenfold {

// Stand-in: the tutorial steps reached per flow, as the Orlun floors read them; the tutorial grows it.
// Announced with StickyChannel::ProviderRequestAsync<IFtueStorage>.
class IFtueStorage {
 public:
  virtual ~IFtueStorage() = default;
  virtual int GetCurrentStep(std::string_view flow) const = 0;
  virtual void SetStepFor(int step, std::string_view flow) = 0;
};

}  // namespace Quenfold
