#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/util/json.h"

namespace Quenfold {

// The flows a storage knows, in their listed order, each with its maximum step.
using FtueMaxSteps = std::vector<std::pair<std::string, int>>;

// How far the player has come in each first-time tutorial flow: one step and one finished flag per
// flow, kept on the device. Announced with StickyChannel::ProviderRequestAsync<IFtueStorage>.
class IFtueStorage {
 public:
  virtual ~IFtueStorage() = default;
  virtual int GetStepFor(std::string_view progressKey) const = 0;
  // Clamped to the flow's steps; unknown flows are not written. isOverwrite: from the cloud.
  virtual void SetStepFor(int newValue, std::string_view progressKey, bool isOverwrite) = 0;
  virtual std::uint8_t GetVersion() const = 0;
  virtual bool HasFinished(std::string_view progressKey) const = 0;
  virtual void SetFinished(bool newValue, std::string_view progressKey) = 0;
  // -1 when no flag was ever stored.
  virtual int GetVersionInWhichFinished(std::string_view progressKey) const = 0;
  virtual void Reset(std::string_view progressKey) = 0;
  virtual const FtueMaxSteps& GetMaxSteps() const = 0;
  // Applies the cloud document's "ftue" field; ftueData may be null (no field).
  virtual void OverrideFtueDataWithDXLdata(bool isFreshInstallThisSession, const Json* ftueData) = 0;
};

}  // namespace Quenfold
