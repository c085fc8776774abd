#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "platform/frame/routine.h"
#include "platform/maths/vector.h"
#include "platform/tween/tween.h"

namespace platform {
class SceneObject;
class Text;
}  // namespace platform

namespace Quenfold {

// Shows one currency's balance. A receipt counts the shown number up to the new balance while
// icons fly from where the currency came from into the display; subclasses hear their currency
// and decide when to animate.
class BaseCurrencyBalanceVM : public QFBehaviour {
 public:
  static constexpr const char* noContainerMessage = "Could not find empty icon animation parent. Increase iconParentsMaxCount!";
  static constexpr const char* startAnimationId = "StartAnimation";
  static constexpr const char* fadeAnimationId = "FadeAnimationID";

  // One receipt of currencyToAdd units that ends at allCurrency.
  platform::Routine AddToQuantityText(int currencyToAdd, int allCurrency, bool waitForStartPosition);
  // Stops the count-up where it stands, drops the icons and every listener.
  void RemoveListeners();
  void SetIconRandomPositions(bool enabled) { randomIconPositions = enabled; }
  void SetIconStep(int step) { animationIconStep = step; }
  void ForceSetCurrentAmount(int value) { currentAmount = value; }

  int CurrentAmount() const { return currentAmount; }
  int RunningAnimations() const { return runningAnimations; }
  // Icons of the pool that are flying now.
  int FlyingIcons() const;

  platform::Vector3 startPosition{};
  // The template of a flying icon; it carries a TweenPositionAnimator.
  std::string iconAnimated;
  platform::SceneObject* parentForIcon = nullptr;
  platform::SceneObject* icon = nullptr;
  std::int32_t iconPoolSize = 10;
  std::int32_t animationIconStep = 5;
  std::int32_t currentAmount = -1;
  std::vector<platform::SceneObject*> iconsGO;
  bool isFromDailyFree = false;
  bool isFromConversion = false;
  float maxLeftOffsetFromCenter = -150.0f;
  float maxRightOffsetFromCenter = 90.0f;
  platform::Text* amount = nullptr;
  float maxRandomIconsOffset = 50.0f;
  float individualIconAnimationDuration = 0.5f;
  float totalAnimationDuration = 1.0f;
  float animationFinishedDelay = 1.0f;
  bool purchaseInprogress = false;
  std::int32_t iconParentsMaxCount = 3;
  std::vector<std::pair<platform::SceneObject*, bool>> iconParents;
  std::int32_t runningAnimations = 0;
  bool randomIconPositions = true;
  platform::Sequence addToQuantityTextSequence;

 protected:
  void Start() override;
  void OnDestroy() override;
  virtual void AttachListenersAndGetAmount() {}
  virtual void AnimationForIconsFinished() {}
  virtual void UpdateTheCurrencyUI(bool /*waitForStartPosition*/) {}
  void ShowAmount(int value);

 private:
  void BuildIconPool();
  platform::Vector3 TakeStartPoint() const;
  void FlyIcon(platform::SceneObject* container);

  // The balance of the newest receipt: the count ends there whatever order receipts finish in.
  int latestBalance_ = -1;
  // A receipt found no free container and showed its balance at once: the running counts keep
  // their hands off the number until they are all done.
  bool shownAtOnce_ = false;
};

}  // namespace Quenfold
