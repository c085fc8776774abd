#pragma once

#include <string>

namespace Quenfold::RAVazuruzud {

// Stand-in: the classic card as board messages carry it; the classic board grows it into its card model.
class Card {
 public:
  virtual ~Card() = default;
  virtual std::string ToString() const = 0;
};

}  // namespace Quenfold::RAVazuruzud
