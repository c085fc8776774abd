#pragma once

#include <string>

#include "core/base/qf_behaviour.h"
#include "platform/ui/sprite.h"
#include "quests/quest_model.h"
#include "ui/i_pool_release.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace Quenfold {

// One quest of the quest panel's row; each status has its own pooled template.
class QuestV2ViewModel : public QFBehaviour, public IPoolRelease {
 public:
  static constexpr const char* kStartAnimation = "START";
  static constexpr const char* kStopAnimation = "STOP";

  virtual void Init(const QuestModel& quest, const platform::SpriteRef& backgroundSprite);
  virtual void StartAnimations() {}
  virtual void SetLoadingAnimation(bool /*on*/) {}
  void ReleaseObject() override;
  const QuestModel& GetQuestModel() const { return questModel; }

  platform::Text* questTitle = nullptr;
  platform::Text* questObjective = nullptr;
  platform::Text* rewardQuantity = nullptr;
  platform::Image* background = nullptr;
  platform::Image* rewardIcon = nullptr;
  QuestModel questModel;
};

// A quest given but not yet seen: it pulses.
class QuestV2NewViewModel : public QuestV2ViewModel {
 public:
  static constexpr const char* kTemplate = "QuestV2New";
  void StartAnimations() override;
  void ReleaseObject() override;
};

// A quest in progress: its progress, or a spinner while a report runs.
class QuestV2OpenViewModel : public QuestV2ViewModel {
 public:
  static constexpr const char* kTemplate = "QuestV2Open";
  void Init(const QuestModel& quest, const platform::SpriteRef& backgroundSprite) override;
  void SetLoadingAnimation(bool on) override;

  platform::SceneObject* loadingAnimation = nullptr;
  platform::SceneObject* progressHolder = nullptr;
  platform::Text* progress = nullptr;
};

// A finished quest: a spinner until it is paid, then its ribbon and celebration.
class QuestV2FinishedViewModel : public QuestV2ViewModel {
 public:
  static constexpr const char* kTemplate = "QuestV2Finished";
  void Init(const QuestModel& quest, const platform::SpriteRef& backgroundSprite) override;
  void StartAnimations() override;
  void ReleaseObject() override;
  bool Celebrating() const { return celebrating_; }

  platform::SceneObject* loadingAnimation = nullptr;
  platform::SceneObject* completedRibbon = nullptr;
  platform::SceneObject* celebrationContainer = nullptr;

 private:
  void SetCelebration(bool on);
  bool celebrating_ = false;
};

// Shown instead of the row when there is no quest to show.
class QuestV2FallbackViewModel : public QuestV2ViewModel {
 public:
  static constexpr const char* kTemplate = "QuestV2Fallback";
  void Init(const std::string& fallbackMessage);

  platform::Text* fallbackText = nullptr;
};

}  // namespace Quenfold
