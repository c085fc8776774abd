#pragma once

#include <string>

#include "core/base/qf_behaviour.h"
#include "events/cards/dashboard_event_modal.h"
#include "events/rules/cross_promo_dashboard_event_manager_base.h"
#include "platform/scene/handle.h"

namespace Quenfold::DashboardEvents {

// The running cross-promotion challenge's card: the rounds won of the goal and the reward.
class CrossPromoDashboardEventModal : public DashboardEventModal {
 public:
  void SetUIContent() override;

  platform::Handle<platform::Text> subTitle;
  std::string subTitleKey = "XPROMO_CARD_PROGRESS";
  platform::Handle<platform::Text> extraInfo;
  std::string extraInfoKey = "XPROMO_CARD_REWARD";
};

// The completed challenge's card; its buttons also open the other app.
class CrossPromoDashboardEventCompleteModal : public DashboardEventModal {
 public:
  void SetUIContent() override;
  void ExecuteActionButtonClick() override;
  void ExecutePopupActionButtonClick() override;

  platform::Handle<platform::Text> subTitle;
  std::string subTitleKey = "XPROMO_CARD_COMPLETE";
};

// The card after the challenge's end, not completed: the floors that were missing.
class CrossPromoDashboardEventPostModal : public DashboardEventModal {
 public:
  void SetUIContent() override;
  void ExecuteActionButtonClick() override;
  void ExecutePopupActionButtonClick() override;

  platform::Handle<platform::Text> subTitle;
  std::string subTitleKey = "XPROMO_CARD_POST";
};

// Bound to the button of the challenge's floors: opens the other app for the active challenge.
class CrossPromoDashboardEventClickHandler : public QFBehaviour {
 public:
  void OnClick();
};

}  // namespace Quenfold::DashboardEvents
