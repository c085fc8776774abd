#pragma once

#include <any>
#include <optional>
#include <utility>
#include <vector>

#include "crosspromo/xpromo/xpromo_value.h"
#include "crosspromo/xpromo_channel.h"

namespace Quenfold {

// The player parameters that campaign conditions test, kept for the life of the process. Keyed by
// identity, so parameters sharing a number stay apart. Main thread only.
class ValidatorData {
 public:
  static ValidatorData& GetInstance();

  // Replaces an earlier value of the parameter.
  void Set(const QFxPromo::Param& param, std::any value);
  // Nullptr when the parameter was never set.
  const std::any* Get(const QFxPromo::Param& param) const;
  bool Has(const QFxPromo::Param& param) const { return Get(param) != nullptr; }
  // The value as conditions compare it (a number, a version or as it was); nullptr when unset or
  // set to nothing. Made once per Set.
  const XPromoValue* GetCompared(const QFxPromo::Param& param) const;
  // Development builds: one info line listing the parameters in the order they were first set.
  void Log() const;

  // Forgets every value; for tests that start from an empty store.
  void ResetForTests() { values.clear(); }

 private:
  struct Entry {
    const QFxPromo::Param* param;
    std::any value;
    std::optional<XPromoValue> compared;
  };
  std::vector<Entry> values;
};

}  // namespace Quenfold
