#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "platform/scene/handle.h"

namespace platform {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace platform

namespace Quenfold {

class DashboardEvent;
class DashboardEventsManager;
class SmarterCountdown;
class ThrottleCallback;
struct GameChannel;

// The base of every event card: the countdown line and the throttled action, popup and expand
// buttons. The event's own texts come from the subclasses.
class DashboardEventModal : public QFBehaviour {
 public:
  static constexpr float kExpandThrottleSeconds = 0.3f;
  static constexpr const char* kPreCountdownKey = "PRE_EVENT_COUNTDOWN";
  static constexpr const char* kActiveCountdownKey = "ACTIVE_EVENT_COUNTDOWN";

  DashboardEventModal();
  ~DashboardEventModal() override;

  virtual void InitModalWithEvent(DashboardEvent* event, DashboardEventsManager* manager);
  virtual void AddListeners();
  virtual void AtLanguageUpdated();
  virtual void SetUIContent();
  virtual void SetEventTimer();
  virtual void ExecuteActionButtonClick();
  virtual void ExecutePopupActionButtonClick();
  // Called by the card's expand animation when it ends.
  void ExpandAnimationComplete();
  void ToggleExpand();

  // The countdown key for the event's status now, empty when the status shows no countdown.
  static std::string TimeFormatKeyFor(const DashboardEvent& event);

  std::string eventNameKey;
  platform::Handle<platform::Text> eventTimer;
  bool expandableContent = false;
  platform::Handle<platform::Button> expandButton;
  platform::Handle<platform::SceneObject> expandButtonIcon;
  platform::Handle<platform::SceneObject> expandContent;
  platform::Handle<platform::Button> actionButton;
  platform::Handle<platform::Button> popupActionButton;
  DashboardEvent* dashboardEvent = nullptr;
  DashboardEventsManager* dashboardEventsManager = nullptr;
  std::unique_ptr<ThrottleCallback> expandButtonClick;
  std::unique_ptr<ThrottleCallback> actionButtonClick;
  std::unique_ptr<ThrottleCallback> popupActionButtonClick;
  bool eventExpanded = false;
  std::string timeFormatKey;

  // Called when the card leaves its slot: it stops hearing the countdown and the bus.
  void ReleaseEvent();

  // The key's text in the player's language with its "##name##" places filled.
  static std::string LocalizedText(const std::string& key,
                                   const std::vector<std::pair<std::string, std::string>>& replacements = {});
  static void WriteText(platform::Text* text, const std::string& value);
  // The countdown's current step in short form ("2d 5h").
  static std::string CountdownText(const SmarterCountdown& countdown);

 protected:
  void OnDestroy() override;
  void UpdateTimerCountdown(SmarterCountdown& countdown);

 private:
  struct CountdownListener;
  void DropCountdownListener();
  bool buttonsWired_ = false;
};

}  // namespace Quenfold
