#pragma once

#include <memory>

namespace Quenfold {

class QFBehaviour;
namespace QFIAP {
class ShopModel;
}

// What a balance holder tells the info bubble of each counter it attaches: the shop (or other
// modal) the counter shows in, and whether its info button shows.
class InfoBubbleTarget {
 public:
  virtual ~InfoBubbleTarget() = default;
  virtual void SetComponents(std::shared_ptr<QFIAP::ShopModel> shopModel, bool infoButtonShown,
                             const QFBehaviour* otherModal) = 0;
};

}  // namespace Quenfold
