#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/base/qf_model.h"

namespace Quenfold {

// A count of uses of a power-up; listeners hear each use and the last one.
class LimitedUsageModel : public QFModel {
 public:
  using Listener = std::function<void()>;

  LimitedUsageModel(std::int32_t quantity, std::string name)
      : quantityOriginal(quantity), quantityLeft(quantity), debugName(std::move(name)) {}

  // Nothing left: warns and changes nothing.
  void Use();
  bool IsDepleted() const { return quantityLeft < 1; }
  void OverwriteOriginalQuantity(std::int32_t quantity) { quantityOriginal = quantity; }
  void Reset();

  std::int32_t quantityOriginal;
  std::int32_t quantityLeft;
  std::vector<Listener> AtQuantityUpdate;
  std::vector<Listener> AtDepletion;
  std::string debugName;
};

}  // namespace Quenfold
