#pragma once

#include <memory>

#include "core/base/qf_behaviour.h"
#include "platform/input/event_handlers.h"
#include "platform/scene/handle.h"

namespace Quenfold {

class ThrottleCallback;
namespace RAVazuruzud {
class IShopManager;
}

// The main menu's shop button. Its badge says a free package waits in the shop; it stays hidden
// until a shop manager is known.
class ExtrasButton : public QFBehaviour, public platform::IPointerClickHandler {
 public:
  static constexpr const char* kFreeIconName = "DailyFreeIcon";
  static constexpr const char* kFreeAnimation = "DAILY_FREE_ANIMATION";
  static constexpr float kFirstRefresh = 1.0f;
  static constexpr float kRefreshEvery = 5.0f;

  ExtrasButton();
  ~ExtrasButton() override;

  void UpdateIcon();
  void OnPointerClick(platform::PointerEventData& eventData) override;

  platform::Handle<platform::SceneObject> freeIcon;
  std::unique_ptr<ThrottleCallback> callback;
  bool pointerDownCalled = false;
  RAVazuruzud::IShopManager* shopManager = nullptr;

 protected:
  void Start() override;
  void OnDestroy() override;
};

}  // namespace Quenfold

namespace Quenfold::RAVazuruzud {

// A button that opens the settings screen.
class SettingsButtonViewModel : public QFBehaviour {
 public:
  static constexpr const char* kButtonName = "Button";

  SettingsButtonViewModel();
  ~SettingsButtonViewModel() override;

  void ReleaseObject() {}

  std::unique_ptr<ThrottleCallback> callback;

 protected:
  void Start() override;
};

}  // namespace Quenfold::RAVazuruzud
