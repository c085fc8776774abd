#pragma once

#include <string>
#include <utility>

namespace Quenfold::QFIAP {

// Stand-in: the content of one shop, as its help bubble names it; the shops grow it.
struct ShopModel {
  explicit ShopModel(std::string shopType = {}) : type(std::move(shopType)) {}
  std::string type;
};

}  // namespace Quenfold::QFIAP
