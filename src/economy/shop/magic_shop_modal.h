#pragma once

#include <string>

#include "core/base/qf_behaviour.h"
#include "economy/shop_type.h"
#include "navigation/core/imodal_event_listener.h"
#include "platform/scene/handle.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {

class RuntimeFeatureBundle;
namespace Modals {
class ModalViewModel;
}

// The magic shop in one of its variants: the packages of its shop type, each with its buy
// button; the close button closes it.
class MagicShopModal : public QFBehaviour, public Modals::IModalEventListener {
 public:
  static constexpr const char* kListPath = "Products";
  static constexpr int kMaxRows = 5;

  // The templates of every variant the magic shop node opens, in the build's bundle from start-up.
  static void Register(RuntimeFeatureBundle& bundle);
  // A game whose zero-magic sale shop is another shop builds it here; an answer of nullptr
  // keeps this modal's look.
  using SaleZeroShopBuilder = platform::SceneObject* (*)(platform::SceneObject* parent);
  static void SetSaleZeroShopBuilder(SaleZeroShopBuilder builder);
  // The player's magic at the ribbon's left; purchases count it up with coins flying in, and the
  // end of the count tells the modal waiting for it.
  static void BuildMagicCounter(platform::SceneObject* ribbon);

  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalShow(Events::ModalChannel::AtModalShow& e) override;
  void AtModalClickClose(Events::ModalChannel::AtModalTouchClose& e) override;

  QFIAP::ShopType shopType = QFIAP::ShopType::defaultShop();
  platform::Handle<platform::SceneObject> list;
  int shownPackages = 0;

 private:
  platform::Handle<Modals::ModalViewModel> myModalView;
  bool filled = false;
  bool finished = false;
};

}  // namespace Quenfold
