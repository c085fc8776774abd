#pragma once

#include "events/cards/dashboard_event_modal.h"
#include "platform/scene/handle.h"

namespace Quenfold {

// The shared climb's card while it runs: the shared progress, the player's part and the reward.
class ZenithOrlunDashboardEventModal : public DashboardEventModal {
 public:
  void SetUIContent() override;
  platform::Handle<platform::Text> eventProgressText;
  platform::Handle<platform::Text> eventContributionText;
  platform::Handle<platform::Text> eventRewardText;
};

class ZenithOrlunDashboardEventCompleteModal : public DashboardEventModal {
 public:
  void SetUIContent() override;
  platform::Handle<platform::Text> eventContributionText;
};

// After the climb: how far the goal was missed by, and the player's part.
class ZenithOrlunDashboardEventPostModal : public DashboardEventModal {
 public:
  void SetUIContent() override;
  platform::Handle<platform::Text> eventProgressText;
  platform::Handle<platform::Text> eventContributionText;
};

class MakeYourFameDashboardEventModal : public DashboardEventModal {
 public:
  void SetUIContent() override;
  platform::Handle<platform::Text> expandEventInfoText;
};

// The limited sale's card: how many packages are left for everyone.
class SpecialSaleLimitedDashboardEventModal : public DashboardEventModal {
 public:
  void SetUIContent() override;
  platform::Handle<platform::Text> subTitle;
};

}  // namespace Quenfold

namespace Quenfold::DashboardEvents {

// Written as plain text, again at every change of language.
class MightyMultiplierDashboardEventModal : public DashboardEventModal {
 public:
  void SetUIContent() override;
  void AtLanguageUpdated() override;
  platform::Handle<platform::Text> descriptionText;

 private:
  void WriteDescription();
};

}  // namespace Quenfold::DashboardEvents
