#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "core/bus/listener_owner.h"
#include "platform/scene/handle.h"
#include "platform/tween/tween.h"
#include "ui/i_pool_release.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace Quenfold {
class DashboardEvent;
class DashboardEventsManager;
class SmarterCountdown;
}  // namespace Quenfold

namespace Quenfold::DashboardEvents {

// The round's banner of the active event: its name (or the treasure hunt's goal), pressed to open
// the event's popup, shop or inventory, or the extended menu. A light card that lands pulses it.
class DashboardEventLabel : public QFBehaviour, public IPoolRelease {
 public:
  using Replacements = std::vector<std::pair<std::string, std::string>>;
  static constexpr const char* kPopupFailedMessage = "Could not open active event popup from event label!";

  ~DashboardEventLabel() override;

  void ReleaseObject() override;
  virtual void Init(DashboardEvent* e);
  virtual void SetText();
  virtual void CustomRelease() {}
  void AddListeners();
  // The label's button calls it.
  void OnClick();
  void DoEventAction();
  void DoLabelAnimation();

  // The key's text in the player's language with its "##name##" places filled.
  static std::string LabelText(const std::string& key, const Replacements& replacements = {});

  platform::Handle<platform::Text> text;
  platform::Handle<platform::Image> glow;
  bool canClick = false;
  bool listenersAttached = false;
  DashboardEventsManager* eventsManager = nullptr;
  DashboardEvent* currentEvent = nullptr;
  std::optional<platform::Tween> animationSequence;
  float animationDuration = 0.3f;

 protected:
  void ListenForManagerWhenNeeded();

 private:
  void LeaveBus();
  // The manager's announcement outlives a release to the pool.
  ListenerOwner managerListener_;
};

// The banner of a challenge event: the progress toward its goal and the time left on its
// countdown (the speed climber's own set countdown).
class DashboardEventChallengeLabel : public DashboardEventLabel {
 public:
  ~DashboardEventChallengeLabel() override;

  void Init(DashboardEvent* e) override;
  void SetText() override;
  void CustomRelease() override;
  // Raises NotImplementedException for a bundle without progress.
  std::string GetProgressText();
  static std::string GetProgressLabel(const std::string& bundle);
  void SetTimerText();
  void AtTimerUpdate(SmarterCountdown& countdown);

  platform::Handle<platform::Text> progressText;
  platform::Handle<platform::Text> timerText;
  SmarterCountdown* eventCounter = nullptr;
  bool timerTextSet = false;

 private:
  // The countdown the event's time left follows: its own, or the speed climber's set countdown.
  SmarterCountdown* CounterFor(const DashboardEvent* event) const;
  void DropTimerListener();
};

}  // namespace Quenfold::DashboardEvents
