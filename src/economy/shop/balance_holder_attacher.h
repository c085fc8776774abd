#pragma once

#include "core/base/qf_behaviour.h"
#include "navigation/core/imodal_event_listener.h"
#include "platform/scene/handle.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {

struct ShopChannel;

// Shows the balances on its modal, and takes them away while a shop covers them; the piggy-bank
// info bubble's own shop leaves them, as it explains what they show.
class BalanceHolderAttacher : public QFBehaviour, public Modals::IModalEventListener {
 public:
  static constexpr const char* kHolderTemplate = "BalanceHolderPrefab";
  static constexpr const char* kHolderSlot = "slot_balance_game";
  static constexpr const char* kConversionText = "ConversionText";
  static constexpr const char* missingHolderMessage = "BalanceHolder prefab missing the BalanceHolder!";

  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalDetach(Events::ModalChannel::AtModalDetach& e) override;

  platform::Handle<platform::SceneObject> currentBalanceHolder;

 protected:
  void OnDestroy() override;

 private:
  void AddHolder();
  void RemoveHolder();
  void HolderAttached(platform::SceneObject* attached);
};

}  // namespace Quenfold
