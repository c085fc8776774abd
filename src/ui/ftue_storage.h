#pragma once

#include <string_view>

namespace Quenfold {

// Stand-in: the tutorial steps reached per flow, as the Orlun floors read them; the tutorial grows it.
// Announced with StickyChannel::ProviderRequestAsync<IFtueStorage>.
class IFtueStorage {
 public:
  virtual ~IFtueStorage() = default;
  virtual int GetCurrentStep(std::string_view flow) const = 0;
  // Moves the flow to the step; without overwrite a step never goes back.
  virtual void SetStepFor(int /*newValue*/, std::string_view /*flow*/, bool /*isOverwrite*/) {}
  virtual bool HasFinished(std::string_view /*flow*/) const { return false; }
  virtual void SetFinished(std::string_view /*flow*/) {}
};

}  // namespace Quenfold
