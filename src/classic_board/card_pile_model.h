#pragma once

#include <string>

namespace Quenfold {

// Stand-in: the classic pile as board messages read it; the classic board grows it into its pile model.
class CardPileModel {
 public:
  virtual ~CardPileModel() = default;
  // True for the pile of dragged cards (pile type Moving).
  virtual bool IsMovingPile() const = 0;
  virtual std::string ToString() const = 0;
};

}  // namespace Quenfold
