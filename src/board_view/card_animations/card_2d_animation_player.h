/*
 * Declares a player that works on the board's own card objects and adds its own holders around
 * them. The playable animations are a list of scene objects, picked by index. Objects such as the
 * container, the path copy and the scaled holder are kept as handles, while the cards and their
 * recorded parents are plain pointers. Those pointers do not notice a destroyed object, so the
 * cards must outlive the run that collected them.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board_view/card_animations/card_animation_player.h"
#include "board_view/card_animations/path_template.h"
#include "platform/frame/routine.h"
#include "platform/maths/vector.h"
#include "platform/scene/handle.h"
#include "platform/tween/path.h"

namespace platform {
class SceneObject;
}

namespace Quenfold::CardAnimations {

// Takes the real cards of the user's four foundations into the animation layer and flies them
// one after another along a path template's path, fading them as its options say; at the end
// every card goes back, hidden, under the parent it had.
class Card2DAnimationPlayer : public CardAnimationPlayer {
 public:
  static constexpr const char* kNoCardsWarning = "Four king animation did not find any cards!";
  static constexpr const char* kStopMessage = "Card2DAnimationPlayer Stop Not implemented!";

  // Passes -1 in place of an index, so Play(int) has to deal with a negative value before it
  // indexes the list.
  void Play() override { Play(-1); }
  void Play(int index) override;
  void Stop() override;
  void Release() override;
  // Counts handles, not live objects: an index below this number can still give an empty handle.
  int AnimationCount() override { return static_cast<int>(fourKings2DAnimations.size()); }

  std::vector<platform::Handle<platform::SceneObject>> fourKings2DAnimations;
  PathComponent* pathComponent = nullptr;
  std::vector<TweenDescription*> otherAnimations;
  CardAnimationOptions* animationOptions = nullptr;
  std::vector<platform::SceneObject*> cards;
  // Keyed by address, so walking the map gives no useful card order; the order lives in the cards
  // vector.
  std::map<platform::SceneObject*, platform::SceneObject*> originalParents;
  platform::Handle<platform::SceneObject> cardContainer;
  // Red and black alternate, and each suit stands here once.
  static constexpr RAVazuruzud::CardSuit suitOrder[4] = {RAVazuruzud::CardSuit::HEART, RAVazuruzud::CardSuit::CLUB,
                                                         RAVazuruzud::CardSuit::DIAMOND, RAVazuruzud::CardSuit::SPADE};

  void GetCards();
  void GetCardsBoardV2();
  void StartNormalAnimation();
  void StartStopOnWaypointAnimation();
  void AnimateCardOnPath(platform::SceneObject* card, const std::vector<platform::Vector3>& path, float duration,
                         float delay, float fadeDelay, bool hasOnComplete);
  platform::Tween AddFadeScript(platform::SceneObject* card, float delay);
  static void ApplyOtherAnimation(platform::SceneObject* card, const TweenDescription& description, float delay);
  platform::Vector3 ApplyScaling(platform::Vector3 p) const;

 private:
  platform::Routine PlayRoutine(int index);
  void TakeCards();
  void FinishDelayed();

  platform::Handle<platform::SceneObject> pathCopy_;
  platform::Handle<platform::SceneObject> scaledHolder_;
  std::vector<platform::SceneObject*> fadedGroups_;
};

}  // namespace Quenfold::CardAnimations
