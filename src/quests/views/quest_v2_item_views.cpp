/*
 * Fills the pooled quest cards and switches their visible parts. Init copies a quest into the card
 * and sets its resting state, StartAnimations begins the effects of the cards that have them, and
 * ReleaseObject returns the object to the pool. Because a card can be reused for another quest,
 * the Init overrides also reset the parts an earlier use may have switched.
 */
#include "quests/views/quest_v2_item_views.h"

#include "platform/scene/object_pool.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/widgets/animation_helper.h"

namespace Quenfold {

namespace {

void ShowQuestPart(platform::SceneObject* object, bool on) {
  if (object != nullptr) object->SetActive(on);
}

}  // namespace

void QuestV2ViewModel::Init(const QuestModel& quest, const platform::SpriteRef& backgroundSprite) {
  questModel = quest;
  if (questTitle != nullptr) questTitle->SetText(quest.title);
  if (questObjective != nullptr) questObjective->SetText(quest.objective);
  if (rewardQuantity != nullptr) rewardQuantity->SetText(std::to_string(quest.rewardValue));
  // An empty sprite reference leaves the current background in place.
  if (background != nullptr && backgroundSprite) background->SetSprite(backgroundSprite);
}

void QuestV2ViewModel::ReleaseObject() {
  if (platform::SceneObject* object = GetSceneObject()) platform::ObjectPool::Instance().Release(object);
}

void QuestV2NewViewModel::StartAnimations() {
  AnimationHelper::StartAllAnimationsInChildren(GetSceneObject(), kStartAnimation);
}

void QuestV2NewViewModel::ReleaseObject() {
  // Stopped before the release, since afterwards the object belongs to the pool.
  AnimationHelper::StartAllAnimationsInChildren(GetSceneObject(), kStopAnimation);
  QuestV2ViewModel::ReleaseObject();
}

void QuestV2OpenViewModel::Init(const QuestModel& quest, const platform::SpriteRef& backgroundSprite) {
  QuestV2ViewModel::Init(quest, backgroundSprite);
  if (progress != nullptr) progress->SetText(std::to_string(quest.progress) + " / " + std::to_string(quest.requiredValue));
  // A reused card may still show its spinner; this brings back the progress text, such as "3 /
  // 10".
  SetLoadingAnimation(false);
}

void QuestV2OpenViewModel::SetLoadingAnimation(bool on) {
  ShowQuestPart(loadingAnimation, on);
  ShowQuestPart(progressHolder, !on);
}

void QuestV2FinishedViewModel::Init(const QuestModel& quest, const platform::SpriteRef& backgroundSprite) {
  QuestV2ViewModel::Init(quest, backgroundSprite);
  SetCelebration(false);
}

void QuestV2FinishedViewModel::StartAnimations() { SetCelebration(true); }

void QuestV2FinishedViewModel::ReleaseObject() {
  AnimationHelper::StartAllAnimationsInChildren(GetSceneObject(), kStopAnimation);
  QuestV2ViewModel::ReleaseObject();
}

void QuestV2FinishedViewModel::SetCelebration(bool on) {
  celebrating_ = on;
  ShowQuestPart(loadingAnimation, !on);
  ShowQuestPart(completedRibbon, on);
  ShowQuestPart(celebrationContainer, on);
  // START is played in both states, and after the parts are switched, so it runs on the set now
  // shown.
  AnimationHelper::StartAllAnimationsInChildren(GetSceneObject(), kStartAnimation);
}

// A separate overload, not an override: it sets only the message and leaves questModel untouched.
void QuestV2FallbackViewModel::Init(const std::string& fallbackMessage) {
  if (fallbackText != nullptr) fallbackText->SetText(fallbackMessage);
}

}  // namespace Quenfold
