#pragma once

namespace Quenfold {

// Stand-in: the paying classes of a player, in their stored order.
enum class PayingStatus { any = 0, nonPayer = 1, regular = 2, dolphin = 3, whale = 4 };

}  // namespace Quenfold
