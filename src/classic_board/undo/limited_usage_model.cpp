/*
 * Counts down the uses of a power-up and calls one listener list after each use or reset, and
 * another when a use takes the last one.
 */
#include "classic_board/undo/limited_usage_model.h"

#include <exception>

#include "core/util/logger.h"

namespace Quenfold {
namespace {

// A listener that throws must not stop the count.
void Raise(const std::vector<LimitedUsageModel::Listener>& listeners) {
  for (const auto& listener : listeners) {
    try {
      if (listener) listener();
    } catch (const std::exception& e) {
      Logger::Exception(e);
    }
  }
}

}  // namespace

void LimitedUsageModel::Use() {
  if (IsDepleted()) {
    Logger::Warn("LimitedUsageModel " + debugName + " used but is depleted!!");
    return;
  }
  --quantityLeft;
  Raise(AtQuantityUpdate);
  // Read again after the quantity listeners ran: going from 1 to 0 calls them first, then the
  // depletion listeners, unless one of the first has refilled the count.
  if (quantityLeft <= 0) {
    Logger::Info("LimitedUsageModel " + debugName + " depleted");
    Raise(AtDepletion);
  }
  Logger::Info("LimitedUsageModel " + debugName + " used, remaining " + std::to_string(quantityLeft));
}

void LimitedUsageModel::Reset() {
  quantityLeft = quantityOriginal;
  Raise(AtQuantityUpdate);
}

}  // namespace Quenfold
