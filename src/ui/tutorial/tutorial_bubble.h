#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "platform/scene/component.h"
#include "platform/input/event_handlers.h"
#include "platform/maths/vector.h"
#include "platform/scene/handle.h"
#include "platform/tween/tween.h"

namespace platform {
class SceneObject;
class Text;
}  // namespace platform

namespace Quenfold {

class RuntimeFeatureBundle;

// A place a bubble is shown in: where along its bottom edge the bubble's tail points (from the
// place's centre), or no tail at all.
class TutorialBubbleSlot : public platform::Component {
 public:
  float tailX = 0.0f;
  bool tail = true;
};

// A pooled speech bubble of the in-round tutorial. Taps count only after the in animation plus
// tapEnableDelay; with autoHide it goes by itself after autoCloseDelay.
class TutorialBubble : public QFBehaviour, public platform::IPointerClickHandler {
 public:
  static constexpr const char* kTemplate = "TutorialModal/default/TutorialBubble";
  // The frame's size; the places bubbles are shown in are made this size.
  static constexpr platform::Vector2 kSize{760.0f, 180.0f};

  static void RegisterTemplates(RuntimeFeatureBundle& bundle);
  static TutorialBubble* Create(const std::string& textKey, platform::Vector3 position, platform::SceneObject* parent,
                                bool closeAtClick, std::function<void()> clickCallback, bool autoHide,
                                std::function<void()> hideCallback);

  void Show();
  void Hide();
  // Called by the template's animations at their ends.
  void ShowAnimationFinished();
  void HideAnimationFinished();
  void OnPointerClick(platform::PointerEventData& eventData) override;
  void Click();
  // Once; back to the pool.
  void Release();

  float autoCloseDelay = 7.0f;
  float tapEnableDelay = 1.0f;
  platform::Handle<platform::Text> textComponent;
  platform::Handle<platform::SceneObject> tailObject;
  std::string inAnimationKey = "BubbleIn";
  std::string outAnimationKey = "BubbleOut";
  bool closeOnClick = false;
  bool autoHide = false;
  std::vector<std::function<void()>> clickCallback;
  std::vector<std::function<void()>> hideCallback;
  bool canClick = false;
  std::vector<platform::Tween> timers;
  bool released = true;
  // Counts Show calls, so a late timer can tell this showing from a later one of the same pooled object.
  int showings = 0;

 private:
  void PlayAnimation(const std::string& key);
};

}  // namespace Quenfold
