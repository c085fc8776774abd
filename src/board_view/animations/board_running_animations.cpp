/*
 * Keeps two separate lists of card tweens: the running ones, which are checked for conflicts,
 * counted and killed, and a wider one that is read for the longest duration. Callers add to and
 * remove from each list on their own, so an entry in one says nothing about the other. Completion
 * steps may call back into this object and shrink the lists, which is why killing and clearing
 * first copy the tweens they are going to stop.
 */
#include "board_view/animations/board_running_animations.h"

#include <algorithm>
#include <utility>

#include "board/model/move_payload.h"
#include "core/util/exceptions.h"
#include "platform/scene/scene_object.h"

namespace Quenfold::BoardV2::Animations {

namespace {

std::string NameOf(const platform::SceneObject* object) { return object ? object->Name() : "null"; }

}  // namespace

const char* BoardRunningAnimations::ToString(AnimationType type) {
  switch (type) {
    case AnimationType::Flip: return "Flip";
    case AnimationType::Drag: return "Drag";
    case AnimationType::Move: return "Move";
    case AnimationType::DeckReset: return "DeckReset";
    case AnimationType::WrongMove: return "WrongMove";
  }
  return "Unknown";
}

// True for the main target and for linked ones, so a card carried along by another card's tween
// counts as held.
bool BoardRunningAnimations::RunningAnimation::Holds(const platform::SceneObject* object) const {
  return target == object || std::find(linkedTargets.begin(), linkedTargets.end(), object) != linkedTargets.end();
}

std::string BoardRunningAnimations::RunningAnimation::ToString() const {
  std::string text = "RunningAnimation " + std::string(BoardRunningAnimations::ToString(type)) + " " + NameOf(target) + " ";
  for (const platform::SceneObject* linked : linkedTargets) text += NameOf(linked) + ",";
  text += " ";
  text += animation.Id();
  return text;
}

// Looks at main targets only. A card that is merely linked to a tween gives false here, while
// GetAnimationCount gives at least 1 for it.
bool BoardRunningAnimations::IsAnimating(const platform::SceneObject* target) const {
  return std::any_of(runningAnimations_.begin(), runningAnimations_.end(),
                     [target](const RunningAnimation& a) { return a.target == target; });
}

bool BoardRunningAnimations::IsAnimating(const platform::SceneObject* target, AnimationType type) const {
  return std::any_of(runningAnimations_.begin(), runningAnimations_.end(),
                     [target, type](const RunningAnimation& a) { return a.target == target && a.type == type; });
}

int BoardRunningAnimations::GetAnimationCount(const platform::SceneObject* target) const {
  return static_cast<int>(std::count_if(runningAnimations_.begin(), runningAnimations_.end(),
                                        [target](const RunningAnimation& a) { return a.Holds(target); }));
}

int BoardRunningAnimations::GetAnimationCount(const platform::SceneObject* target, AnimationType type) const {
  return GetAnimationCount(target, {type});
}

int BoardRunningAnimations::GetAnimationCount(const platform::SceneObject* target,
                                              std::initializer_list<AnimationType> types) const {
  // Counts entries, not types: a card that is the target of a Flip and linked to a Move gives 2
  // for {Flip, Move} and 1 for {Flip}.
  return static_cast<int>(std::count_if(runningAnimations_.begin(), runningAnimations_.end(), [&](const RunningAnimation& a) {
    return std::find(types.begin(), types.end(), a.type) != types.end() && a.Holds(target);
  }));
}

float BoardRunningAnimations::GetMaxAnimationsDuration() const {
  float longest = 0.0f;
  for (const RunningAnimation& a : allAnimations_) longest = std::max(longest, a.animation.FullDuration());
  return longest;
}

void BoardRunningAnimations::AddAnimation(platform::SceneObject* target, AnimationType type, platform::Tween tween) {
  AddAnimation(target, {}, type, tween);
}

void BoardRunningAnimations::AddAnimation(platform::SceneObject* target, std::vector<platform::SceneObject*> linkedTargets,
                                          AnimationType type, platform::Tween tween) {
  // The conflict is per target and type: a card with a running Move may still take a Flip, but a
  // second Move throws before anything is stored. Linked targets are not checked.
  if (IsAnimating(target, type)) {
    const platform::SceneObject* parent = target ? target->Parent() : nullptr;
    throw Exception(NameOf(parent) + "/" + NameOf(target) + " is already running a " + ToString(type) +
                    " animation. Kill it before starting a new one!");
  }
  runningAnimations_.push_back(RunningAnimation{target, std::move(linkedTargets), type, tween});
}

void BoardRunningAnimations::AddAnimationInAllAnimations(platform::SceneObject* target, AnimationType type,
                                                         platform::Tween tween) {
  AddAnimationInAllAnimations(target, {}, type, tween);
}

void BoardRunningAnimations::AddAnimationInAllAnimations(platform::SceneObject* target,
                                                         std::vector<platform::SceneObject*> linkedTargets,
                                                         AnimationType type, platform::Tween tween) {
  // No conflict check here, so the same target and type may appear several times.
  allAnimations_.push_back(RunningAnimation{target, std::move(linkedTargets), type, tween});
}

// The entry must match both target and tween, so a late completion of an old tween can't drop a
// newer one of the same target. The callback runs even when nothing matched, and after the erase,
// so its count no longer includes the removed entry. If the target is still linked to another
// tween, it hears false.
void BoardRunningAnimations::RemoveAnimation(const platform::SceneObject* target, const platform::Tween& tween,
                                             const std::function<void(bool)>& callback) {
  auto it = std::find_if(runningAnimations_.begin(), runningAnimations_.end(),
                         [&](const RunningAnimation& a) { return a.target == target && a.animation == tween; });
  if (it != runningAnimations_.end()) runningAnimations_.erase(it);
  if (callback) callback(GetAnimationCount(target) == 0);
}

void BoardRunningAnimations::RemoveAnimationFromAllAnimations(const platform::SceneObject* target,
                                                              const platform::Tween& tween) {
  auto it = std::find_if(allAnimations_.begin(), allAnimations_.end(),
                         [&](const RunningAnimation& a) { return a.target == target && a.animation == tween; });
  if (it != allAnimations_.end()) allAnimations_.erase(it);
}

// Takes the scratch vector out of the member while it works. A completion step that calls this
// method again then fills a vector of its own and leaves this loop's tweens alone.
int BoardRunningAnimations::KillRunningAnimations(const platform::SceneObject* target, AnimationType type) {
  // Collected first: the completion steps remove entries from the list.
  std::vector<platform::Tween> tweens = std::move(collected_);
  tweens.clear();
  for (const RunningAnimation& a : runningAnimations_) {
    // A tween stored in several matching entries is collected once, so its completion step is
    // invoked once and it adds 1 to the result.
    if (a.target == target && a.type == type && std::find(tweens.begin(), tweens.end(), a.animation) == tweens.end()) {
      tweens.push_back(a.animation);
    }
  }
  for (platform::Tween& tween : tweens) {
    // The completion step is invoked by hand, then the tween is killed without completing, so the
    // step runs but the tween does not jump to its end.
    tween.InvokeOnComplete();
    tween.Kill(false);
  }
  const int stopped = static_cast<int>(tweens.size());
  tweens.clear();
  // Hands the emptied vector back so that its capacity serves the next kill.
  collected_ = std::move(tweens);
  return stopped;
}

BoardRunningAnimations::AnimationType BoardRunningAnimations::GetAnimationTypeForMovePayload(const MovePayload& payload) {
  // Validity comes before the type: a refused PileToPile gives WrongMove, and so does a refused
  // payload of a type the switch would throw for.
  if (!payload.isValid) return AnimationType::WrongMove;
  using Type = MovePayload::Type;
  switch (payload.moveCardType) {
    case Type::PileToPile:
    case Type::Magic:
    case Type::FreeMagic:
    case Type::DragEnd:
    case Type::CardTap: return AnimationType::Move;
    case Type::FaceUp:
    case Type::FaceDown: return AnimationType::Flip;
    case Type::DrawDeckReset: return AnimationType::DeckReset;
    case Type::DragStart: return AnimationType::Drag;
    // Reached by valid payloads of the remaining types, for example Undo. A new type that moves
    // cards needs its own case above.
    default: throw NotImplementedException();
  }
}

void BoardRunningAnimations::Clear() {
  std::vector<platform::Tween> tweens;
  for (const RunningAnimation& a : runningAnimations_) tweens.push_back(a.animation);
  for (const RunningAnimation& a : allAnimations_) tweens.push_back(a.animation);
  // Completing runs callbacks that shrink the lists; the copies above stay put.
  for (platform::Tween& tween : tweens) tween.Kill(true);
  // Drops entries whose completion steps did not remove them.
  runningAnimations_.clear();
  allAnimations_.clear();
}

}  // namespace Quenfold::BoardV2::Animations
