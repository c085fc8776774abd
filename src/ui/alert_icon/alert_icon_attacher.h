#pragma once

#include <memory>

#include "core/base/qf_behaviour.h"
#include "platform/scene/handle.h"
#include "ui/alert_icon/alert_icon_view.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {
class DashboardEventsManager;
class DashboardEventsManagerQFModule;
class IEventBus;
class WelcomeGiftManager;
class WelcomePackageManager;
}  // namespace Quenfold

namespace Quenfold::AlertIcon {

// Sits on a screen's template and shows the badge of the offer waiting for the player, if any:
// the welcome gift, else the welcome package, else a running special sale. The badge goes into
// the slot "alert_icon_slot" below alertIconContainer; pressing it opens the offer.
class AlertIconAttacher : public QFBehaviour {
 public:
  static constexpr const char* kFeatureSlug = "AlertIcon";
  static constexpr const char* kSlotName = "alert_icon_slot";
  static constexpr const char* kDefaultTemplate = "Default";
  static constexpr const char* kSpecialSaleTemplate = "SpecialSale";
  static constexpr const char* kMissingViewError = "Missing AlertIconView component from prefab!";

  AlertIconAttacher();
  ~AlertIconAttacher() override;

  // Decides the badge again.
  void CheckActiveAlerts();
  void AttachAlertIcon(AlertIconType type);
  void RemoveExistingIcon();
  void AlertIconClickCallback(AlertIconType type);
  // The template slug of a badge type.
  static const char* TemplateFor(AlertIconType type);

  AlertIconView* currentIcon() const { return currentIcon_.Get(); }
  AlertIconType lastAttachedType() const { return lastAttachedType_; }

  platform::Handle<platform::SceneObject> alertIconContainer;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void AddListeners();
  void AtStartGame(const std::shared_ptr<IEventBus>& boardBus);
  void StopListeningToBoard();
  bool SpecialSaleIsOn() const;
  void SetupIcon(platform::SceneObject* made);

  DashboardEventsManagerQFModule* dashboardEventModule_ = nullptr;
  DashboardEventsManager* eventsManager_ = nullptr;
  WelcomeGiftManager* welcomeGiftManager_ = nullptr;
  WelcomePackageManager* welcomePackageManager_ = nullptr;
  platform::Handle<AlertIconView> currentIcon_;
  AlertIconType lastAttachedType_ = AlertIconType::WelcomeGift;
  std::shared_ptr<IEventBus> boardBus_;
  bool listening_ = false;
};

}  // namespace Quenfold::AlertIcon
