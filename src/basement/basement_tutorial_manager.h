#pragma once

#include <functional>
#include <utility>

namespace Quenfold {

namespace BoardV2 {
class LightCard;
}

// Stand-in: the tutorial singleton that light cards report to; the basement mode grows it and installs its instance.
class BasementTutorialManager {
 public:
  virtual ~BasementTutorialManager() = default;
  // Moves the basement tutorial on by the card's type before the card is consumed.
  virtual void BeforeConsumeCard(BoardV2::LightCard& card) = 0;
  // Whether a tutorial or reward screen waits to be shown when the card plays; the screens call back
  // when they are done.
  virtual bool ShouldShowTutorialModal(const BoardV2::LightCard& /*card*/) const { return false; }
  virtual bool ShouldShowRewardModal(const BoardV2::LightCard& /*card*/) const { return false; }
  virtual void ShowTutorialModal(std::function<void()> callback) { callback(); }
  virtual void ShowRewardModal(std::function<void()> callback) { callback(); }

  static BasementTutorialManager* Instance() { return instance_; }
  static void SetInstance(BasementTutorialManager* instance) { instance_ = instance; }

 private:
  static inline BasementTutorialManager* instance_ = nullptr;
};

}  // namespace Quenfold
