#pragma once

#include <array>
#include <string>

#include "core/util/exceptions.h"

namespace Quenfold {

// The paying classes of a player, in their stored order; `any` only matches in targeting.
enum class PayingStatus { any = 0, nonPayer = 1, regular = 2, dolphin = 3, whale = 4 };

inline const char* ToString(PayingStatus status) {
  switch (status) {
    case PayingStatus::any: return "any";
    case PayingStatus::nonPayer: return "nonPayer";
    case PayingStatus::regular: return "regular";
    case PayingStatus::dolphin: return "dolphin";
    case PayingStatus::whale: return "whale";
  }
  return "Unknown";
}

struct PayingStatusHelper {
  // Every real status, for catalogs that mean all of them.
  static constexpr std::array<PayingStatus, 4> any = {PayingStatus::nonPayer, PayingStatus::regular,
                                                      PayingStatus::dolphin, PayingStatus::whale};

  // The value servers know the status by.
  static int GetPayingStatusAsIntForApi(PayingStatus status) {
    switch (status) {
      case PayingStatus::nonPayer: return 0;
      case PayingStatus::regular: return 1;
      case PayingStatus::dolphin: return 2;
      case PayingStatus::whale: return 3;
      default: throw Exception(std::string("Unknown PayingStatus ") + ToString(status));
    }
  }
};

}  // namespace Quenfold
