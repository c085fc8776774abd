#pragma once

#include <memory>
#include <string>

#include "core/base/qf_behaviour.h"
#include "navigation/core/imodal_event_listener.h"
#include "platform/frame/routine.h"
#include "platform/scene/handle.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {

class RuntimeFeatureBundle;
namespace Modals {
class ModalViewModel;
}
namespace QFIAP {
class ShopModel;
}

// The offer that opens during a round when the player is out of magic: the balances and the
// diamonds-to-magic slider. It closes when the magic display has shown a conversion, when the
// round stops, or on the close and back buttons; while an info bubble is open those buttons only
// close the bubble.
class ConvertDuringRoundModal : public QFBehaviour, public Modals::IModalEventListener {
 public:
  static constexpr const char* kFeatureSlug = "ConvertDuringRound";
  static constexpr const char* kResourceSlug = "ConvertDuringRoundModal";
  static constexpr const char* kTitlePath = "TitleRibbon/RibbonText";
  static constexpr const char* kBalanceFeature = "CurrencyBalance";
  static constexpr const char* kBalanceTemplate = "BalanceHolderPrefab";
  static constexpr const char* kBalanceSlot = "slot_balance";
  static constexpr const char* kSliderFeature = "ShopModals";
  static constexpr const char* kSliderTemplate = "ConversionSlider";
  static constexpr const char* kSliderSlot = "slot_convert_slider";
  static constexpr const char* kConversionTextChild = "ConversionText";

  // The modal's template and those of its balance and slider, in the build's bundle from start-up.
  static void Register(RuntimeFeatureBundle& bundle);

  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalShow(Events::ModalChannel::AtModalShow& e) override;
  void AtModalInAnimationFinished(Events::ModalChannel::AtModalInAnimationFinished& e) override;
  void AtModalClickClose(Events::ModalChannel::AtModalTouchClose& e) override;
  void AtModalClickOverlay(Events::ModalChannel::AtModalClickOverlay& /*e*/) override {}
  void AtModalHide(Events::ModalChannel::AtModalHide& e) override;
  void AtModalExit(Events::ModalChannel::AtModalExit& e) override;

  // Bound to the template's blocker over the balances: it closes the open bubble.
  void OnBlockerClick();

  const std::shared_ptr<QFIAP::ShopModel>& GetShopModel() const { return shopModel; }
  bool InfoBubbleIsOpened() const { return infoBubbleIsOpened; }

  std::string titlei18nKey = "GET_MAGIC";
  // The title's English text, shown while no language is loaded.
  std::string titleText = "Get magic";
  platform::Handle<platform::SceneObject> balanceBlocker;

 private:
  platform::Routine ShowRoutine();
  void Finish(bool ignoreInfoBubble);

  platform::Handle<Modals::ModalViewModel> myModalView;
  bool infoBubbleIsOpened = false;
  bool finished = false;
  std::shared_ptr<QFIAP::ShopModel> shopModel;
};

}  // namespace Quenfold
