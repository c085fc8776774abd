#pragma once

namespace Quenfold::QFIAP {

// Stand-in: the one shop name the magic aid passes; the packages grow it into the shop identity.
struct ShopType {
  static constexpr const char* convertDuringRound = "convertDuringRound";
};

}  // namespace Quenfold::QFIAP
