/*
 * Plays a celebration by lifting the foundation cards off their piles and sending them along an
 * authored path, one after another. The play routine picks the animation, gathers the cards from
 * whichever kind of board is there, copies the path and its extra tweens to a temporary object and
 * launches one of two flight styles. The last card to fly carries the callback that ends the run.
 * Release then undoes the setup: it ends the tweens, returns the cards to their old parents and
 * destroys the copy.
 */
#include "board_view/card_animations/card_2d_animation_player.h"

#include <algorithm>
#include <stdexcept>

#include "board/cards/board_state.h"
#include "board/cards/pile.h"
#include "board/model/board_controller.h"
#include "board/model/solitaire_board_model.h"
#include "board_view/views/card_view.h"
#include "board_view/views/solitaire_board_view.h"
#include "classic_board/views/card_pile_view_model.h"
#include "classic_board/views/card_view_model.h"
#include "classic_board/views/solitaire_board_klondike_vm.h"
#include "classic_board/views/solitaire_board_view_model.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/logger.h"
#include "platform/animation/transform_tweens.h"
#include "platform/maths/random.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_group_tweens.h"
#include "round/game/game_klondike_base.h"
#include "ui/widgets/custom_canvas_scaler.h"

namespace Quenfold::CardAnimations {

using platform::SceneObject;
using platform::Vector3;

void Card2DAnimationPlayer::Play(int index) {
  if (!IsActiveAndEnabled()) return;
  StartRoutine(PlayRoutine(index));
}

// Throws on every call, so it cannot be used to cut a celebration short.
void Card2DAnimationPlayer::Stop() { throw std::logic_error(kStopMessage); }

// Index -1 picks at random. An index out of range, an empty slot, a lack of cards or a path
// without waypoints all lead straight to Finished, so whoever waits for the end still hears of it.
platform::Routine Card2DAnimationPlayer::PlayRoutine(int index) {
  co_await platform::NextFrame();
  scaledHolder_ = nullptr;
  if (auto* scaler = GetMyCustomCanvasScaler()) scaledHolder_ = scaler->GetScaledHolder();
  // Creates a fresh, empty list. AnimateCardOnPath pushes into this optional without checking it,
  // so it must be set before a flight starts.
  animationTweens.emplace();
  const int count = AnimationCount();
  // The range check on the next line also covers a player that has no animations.
  if (index == -1) index = platform::Random::Range(0, count);
  SceneObject* chosen = index >= 0 && index < count ? fourKings2DAnimations[static_cast<std::size_t>(index)].Get() : nullptr;
  if (chosen != nullptr) {
    animationOptions = chosen->GetComponent<CardAnimationOptions>();
    cardContainer = platform::Engine::Current().FindObject("AnimationLayer");
    GetCards();
    // Runs second on purpose: if the game has a BoardV2 board, it clears the list and fills it
    // again from there. Otherwise it returns early and keeps what GetCards found.
    GetCardsBoardV2();
    PathComponent* source = chosen->GetComponent<PathComponent>();
    if (!cards.empty() && animationOptions != nullptr && source != nullptr && !source->waypoints.empty()) {
      chosen->GetTransform().SetPosition(source->waypoints.front());
      SceneObject* copy = SceneObject::Create(chosen->Name() + " (Copy)", chosen->Parent());
      // The handle lets Release destroy the copy. pathComponent and otherAnimations point into
      // that copy, so they are valid for this run alone.
      pathCopy_ = copy;
      pathComponent = copy->AddComponent<PathComponent>();
      pathComponent->CopyFrom(*source);
      otherAnimations.clear();
      for (TweenDescription* d : chosen->GetComponents<TweenDescription>()) {
        TweenDescription* made = copy->AddComponent<TweenDescription>();
        made->CopyFrom(*d);
        otherAnimations.push_back(made);
      }
      if (animationOptions->stopCardsOnPath) {
        StartStopOnWaypointAnimation();
      } else {
        StartNormalAnimation();
      }
      // Leaves without calling Finished, because the tweens just started will do so when they end.
      co_return;
    }
    if (cards.empty()) LogWithClassName(kNoCardsWarning);
  }
  Finished();
}

void Card2DAnimationPlayer::GetCards() {
  SolitaireBoardKlondikeVM* view = nullptr;
  if (eventBus != nullptr) {
    // The lambda writes to a local variable by reference, so it may run only during this call. The
    // listener is therefore removed straight after it is added, and just a reply given during the
    // add can reach it.
    eventBus->AddListener<StickyChannel::ProviderRequestAsync<GameKlondikeBase>>(
        this, [&view](StickyChannel::ProviderRequestAsync<GameKlondikeBase>& e) {
          if (e.Instance() != nullptr && e.Instance()->userSolitaireBoardViewModel != nullptr) {
            view = e.Instance()->userSolitaireBoardViewModel;
          }
        });
    eventBus->RemoveListener<StickyChannel::ProviderRequestAsync<GameKlondikeBase>>(this, {});
  }
  if (view == nullptr) {
    // Without a game, as in the test scene, the board is found by its object name.
    if (SceneObject* o = platform::Engine::Current().FindObject("SolitaireBoardUser")) view = o->GetComponent<SolitaireBoardViewModel>();
  }
  if (view == nullptr) {
    Logger::Info("SolitaireBoardViewModel is null!");
    return;
  }
  if (view->pileFoundationsView.empty()) {
    Logger::Info("Could not find piles view model!");
    return;
  }
  cards.clear();
  cards.reserve(52);
  std::vector<std::vector<SceneObject*>> bySuit;
  for (RAVazuruzud::CardSuit suit : suitOrder) {
    std::vector<SceneObject*> list;
    auto it = view->pileFoundationsView.find(suit);
    if (it != view->pileFoundationsView.end() && it->second != nullptr) {
      for (CardViewModel* c : it->second->GetAllCardViews()) {
        if (c != nullptr) list.push_back(c->GetSceneObject());
      }
    }
    bySuit.push_back(std::move(list));
  }
  // By value, place 12 of each suit comes first, then place 11, so the four kings lead. In the
  // other order the suits are joined and reversed, so the last suit of suitOrder flies first, from
  // its top card down.
  if (animationOptions != nullptr && animationOptions->cardOrder == CardAnimationOptions::CardOrder::Value) {
    // A foundation short of a rank is skipped at that rank.
    for (int i = 12; i >= 0; --i) {
      for (const auto& list : bySuit) {
        if (i < static_cast<int>(list.size())) cards.push_back(list[static_cast<std::size_t>(i)]);
      }
    }
  } else {
    for (const auto& list : bySuit) cards.insert(cards.end(), list.begin(), list.end());
    std::reverse(cards.begin(), cards.end());
  }
  TakeCards();
}

// Gathers the cards in the same two orders as GetCards, but from the board state of the game's
// BoardV2 board, and finds the scene object through the board view. Cards without a view are left
// out.
void Card2DAnimationPlayer::GetCardsBoardV2() {
  GameKlondikeBase* game = GameKlondikeBase::Instance();
  BoardV2::SolitaireBoardModel* board = game != nullptr ? game->GetUserBoard() : nullptr;
  if (board == nullptr || !board->boardController || !board->boardController->boardState) return;
  SolitaireBoardView* view = game->GetBoardView(board);
  if (view == nullptr) {
    Logger::Info("Could not find user board view");
    return;
  }
  const auto& foundations = board->boardController->boardState->GetFoundations();
  cards.clear();
  cards.reserve(52);
  auto objectOf = [view](const BoardV2::Card* card) -> SceneObject* {
    CardView* v = view->GetCardView(card);
    return v != nullptr ? v->GetSceneObject() : nullptr;
  };
  if (animationOptions != nullptr && animationOptions->cardOrder == CardAnimationOptions::CardOrder::Value) {
    // Ranks are counted from the height of the first foundation: with 13 cards, i runs from 12
    // down to 0.
    const int n = foundations.empty() ? 0 : foundations.front()->Count();
    for (int i = n - 1; i >= 0; --i) {
      for (const auto& pile : foundations) {
        if (i >= pile->Count()) continue;  // a shorter foundation has no card of this rank
        if (SceneObject* o = objectOf(pile->cards[static_cast<std::size_t>(i)].get())) cards.push_back(o);
      }
    }
  } else {
    for (const auto& pile : foundations) {
      for (const auto& card : pile->cards) {
        if (SceneObject* o = objectOf(card.get())) cards.push_back(o);
      }
    }
    std::reverse(cards.begin(), cards.end());
  }
  TakeCards();
}

// Moves the cards to the container and remembers where each came from, which has to be noted
// before the parent changes. Going backwards makes cards[0], the first to fly, the last child of
// the container.
void Card2DAnimationPlayer::TakeCards() {
  originalParents.clear();
  for (auto it = cards.rbegin(); it != cards.rend(); ++it) {
    SceneObject* card = *it;
    originalParents[card] = card->Parent();
    if (cardContainer.Get() != nullptr) card->SetParent(cardContainer.Get(), true);
    card->SetActive(true);
  }
}

// Scales a waypoint about the centre of the canvas scaler, so the path fits the scaled board. With
// a centre at x 540 and a scale of 0.8, x 1040 becomes 540 + 500 * 0.8 = 940. Without a scaled
// holder the point is returned unchanged.
Vector3 Card2DAnimationPlayer::ApplyScaling(Vector3 p) const {
  SceneObject* holder = scaledHolder_.Get();
  if (holder == nullptr) return p;
  const SceneObject* scalerObject = holder->Parent();
  const Vector3 c = scalerObject != nullptr ? scalerObject->GetTransform().Position() : Vector3{};
  const float s = holder->GetTransform().LocalScale().x;
  return {c.x + (p.x - c.x) * s, c.y + (p.y - c.y) * s, c.z + (p.z - c.z) * s};
}

// Sends the cards along the same full path, each starting delayBetweenCards after the one before.
void Card2DAnimationPlayer::StartNormalAnimation() {
  std::vector<Vector3> path;
  for (const Vector3& p : pathComponent->waypoints) path.push_back(ApplyScaling(p));
  const CardAnimationOptions& o = *animationOptions;
  const int n = std::min(o.cardCount, static_cast<int>(cards.size()));
  const float d = pathComponent->duration;
  float fade = o.fadeDelay;
  // In All mode the cards share one fade time, set after the last landing. With a fade delay of
  // 0.5, 52 cards 0.1 apart and a flight of 2 seconds, the last lands at 7.1 and the fade starts
  // at 7.7.
  if (o.fadeMode == CardAnimationOptions::FadeMode::All) fade = o.fadeDelay + o.delayBetweenCards * static_cast<float>(n) + d;
  float delay = 0.0f;
  for (int i = 0; i < o.cardCount && i < static_cast<int>(cards.size()); ++i) {
    SceneObject* card = cards[static_cast<std::size_t>(i)];
    AnimateCardOnPath(card, path, d, delay, fade, i + 1 == n);
    for (TweenDescription* t : otherAnimations) ApplyOtherAnimation(card, *t, delay);
    // In Single mode the fade moves along with the card's own start, so each card fades at the
    // same point of its flight.
    if (o.fadeMode == CardAnimationOptions::FadeMode::Single) fade += o.delayBetweenCards;
    delay += o.delayBetweenCards;
  }
}

// Spreads the cards along the path: the first flies to its end and later ones stop earlier. With a
// cardCount of 4 the stops lie at 1, 0.75, 0.5 and 0 of the path, the last being forced to the
// start.
void Card2DAnimationPlayer::StartStopOnWaypointAnimation() {
  const CardAnimationOptions& o = *animationOptions;
  const platform::Path whole = pathComponent->MakePath();
  const Vector3 first = pathComponent->waypoints.front();
  const Vector3 at = cards.front()->GetTransform().Position();
  const float dx = at.x - first.x;
  const float dy = at.y - first.y;
  const float distance = std::sqrt(dx * dx + dy * dy);
  const float length = whole.Length();
  // Compares the way from the first card to the path start with the path's length. A path of zero
  // length gives 0 and avoids the division.
  const float r = length > 0.0f ? distance / length : 0.0f;
  const float d = pathComponent->duration;
  const int m = std::max(0, o.cardCount);
  float fade = o.fadeDelay;
  std::vector<Vector3> points;
  std::vector<float> times(static_cast<std::size_t>(m), 0.0f);
  for (int i = 0; i < m; ++i) {
    const float p = i == m - 1 ? 0.0f : 1.0f - static_cast<float>(i) / static_cast<float>(m);
    const Vector3 point = whole.PointAt(p);
    // A point exactly at the origin is left out, so there can be fewer points than cards to fly.
    if (!(point.x == 0.0f && point.y == 0.0f && point.z == 0.0f)) points.push_back(ApplyScaling(point));
    // The share r of the duration pays for reaching the path and the rest for the part travelled
    // on it. With r 0.2 and a duration of 2, a card going to the end takes 2 seconds, one stopping
    // halfway 1.2 and one stopping at the start 0.4.
    times[static_cast<std::size_t>(i)] = r * d + (1.0f - r) * p * d;
    if (o.fadeMode == CardAnimationOptions::FadeMode::All) {
      fade += o.delayBetweenCards;
      if (i == m - 1) fade += times[static_cast<std::size_t>(i)];
    }
  }
  // The points were gathered from the end of the path backwards, while the cards travel from its
  // start.
  std::reverse(points.begin(), points.end());
  const int flying = std::min(m, static_cast<int>(cards.size()));
  float delay = 0.0f;
  for (int i = 0; i < flying; ++i) {
    // Each card stops one point earlier; the range is cut to the points there are.
    const int take = std::clamp(m - i, 0, static_cast<int>(points.size()));
    std::vector<Vector3> range(points.begin(), points.begin() + take);
    SceneObject* card = cards[static_cast<std::size_t>(i)];
    AnimateCardOnPath(card, range, times[static_cast<std::size_t>(i)], delay, fade, i + 1 == flying);
    for (TweenDescription* t : otherAnimations) ApplyOtherAnimation(card, *t, delay);
    if (o.fadeMode == CardAnimationOptions::FadeMode::Single) fade += o.delayBetweenCards;
    delay += o.delayBetweenCards;
  }
}

// Starts one card's move and, if the options ask for it, its fade. hasOnComplete is set for the
// last card alone, so the run ends once.
void Card2DAnimationPlayer::AnimateCardOnPath(SceneObject* card, const std::vector<Vector3>& path, float duration,
                                              float delay, float fadeDelay, bool hasOnComplete) {
  platform::Handle<SceneObject> cardHandle = card;
  platform::Handle<Card2DAnimationPlayer> self = this;
  platform::Tween move;
  if (path.empty()) {
    // No point to go to: the card waits where it is for its time.
    move = platform::DelayedCall(duration, [] {});
  } else {
    move = platform::PathMove(card->GetTransform(), platform::Path(path, pathComponent->pathType, pathComponent->resolution),
                              duration);
    move.SetEase(pathComponent->ease);
    move.SetLoops(pathComponent->loops, pathComponent->loopType);
  }
  move.SetDelay(delay);
  move.OnStart([cardHandle] {
    if (SceneObject* c = cardHandle.Get(); c != nullptr && !c->ActiveSelf()) c->SetActive(true);
  });
  animationTweens->push_back(move);
  const CardAnimationOptions& o = *animationOptions;
  if (o.fadeMode != CardAnimationOptions::FadeMode::None) {
    platform::Tween fade = AddFadeScript(card, fadeDelay);
    animationTweens->push_back(fade);
    if (hasOnComplete) {
      // If the fade ends first, the card is already invisible and the run can end there: a fade
      // over at 1.5 seconds beats a move over at 2.3. Otherwise the end follows half a second
      // after the move.
      if (o.fadeDuration + fadeDelay < duration + delay) {
        fade.OnComplete([self] {
          if (Card2DAnimationPlayer* me = self.Get()) me->Finished();
        });
      } else {
        move.OnComplete([self] {
          if (Card2DAnimationPlayer* me = self.Get()) me->FinishDelayed();
        });
      }
    }
  } else if (hasOnComplete) {
    move.OnComplete([self] {
      if (Card2DAnimationPlayer* me = self.Get()) me->FinishDelayed();
    });
  }
}

// Fades the card through a canvas group, adding one if needed. A CardView with an animation
// container is faded on that container and not on the card itself.
platform::Tween Card2DAnimationPlayer::AddFadeScript(SceneObject* card, float delay) {
  SceneObject* groupObject = card;
  if (CardView* view = card->GetComponent<CardView>(); view != nullptr && view->animationContainer.Get() != nullptr) {
    groupObject = view->animationContainer.Get();
  }
  platform::CanvasGroup* group = groupObject->GetComponent<platform::CanvasGroup>();
  if (group == nullptr) group = groupObject->AddComponent<platform::CanvasGroup>();
  // Ending the card's tweens does not reach this other object, so it is noted for Release.
  if (groupObject != card) fadedGroups_.push_back(groupObject);
  // An earlier celebration may have left the group at alpha 0.
  group->SetAlpha(1.0f);
  platform::Tween fade = platform::FadeTo(*group, 0.0f, animationOptions->fadeDuration);
  fade.SetDelay(delay);
  return fade;
}

void Card2DAnimationPlayer::ApplyOtherAnimation(SceneObject* card, const TweenDescription& d, float delay) {
  platform::Tween t;
  switch (d.kind) {
    case TweenDescription::Kind::Scale: {
      const Vector3 end = d.uniform ? Vector3{d.endValueFloat, d.endValueFloat, d.endValueFloat} : d.endValueV3;
      t = platform::ScaleTo(card->GetTransform(), end, d.duration);
      break;
    }
    case TweenDescription::Kind::Rotate:
      t = platform::LocalRotate(card->GetTransform(), d.endValueV3, d.duration, d.rotationMode);
      break;
    default:
      // Other kinds have no tween here, so this returns before the settings below touch an empty
      // one.
      return;
  }
  // This tween is not kept in animationTweens; Release ends it through its target, the card.
  t.SetDelay(delay).SetEase(d.ease).SetLoops(d.loops, d.loopType);
}

void Card2DAnimationPlayer::FinishDelayed() {
  platform::Handle<Card2DAnimationPlayer> self = this;
  // Leaves the last card in view for a moment. The handle covers a player destroyed during that
  // wait.
  DelayedCall(0.5f, [self] {
    if (Card2DAnimationPlayer* me = self.Get()) me->Finished();
  });
}

// Ends a card's tweens before returning it, so none keeps moving it in its pile. Cards come back
// inactive and with their world position kept, so the board must show and place them again, as the
// test scene does in AfterAnimation.
void Card2DAnimationPlayer::Release() {
  for (SceneObject* card : cards) {
    if (card == nullptr) continue;
    platform::KillTarget(card);
    card->SetActive(false);
    auto it = originalParents.find(card);
    if (it != originalParents.end() && it->second != nullptr) card->SetParent(it->second, true);
  }
  for (SceneObject* group : fadedGroups_) platform::KillTarget(group);
  fadedGroups_.clear();
  originalParents.clear();
  cards.clear();
  if (SceneObject* copy = pathCopy_.Get()) SceneObject::Destroy(copy);
  pathCopy_ = nullptr;
  if (animationTweens) animationTweens->clear();
  // Pointed into the copy destroyed above, like the entries of otherAnimations, so both are
  // cleared with it.
  pathComponent = nullptr;
  otherAnimations.clear();
  if (eventBus != nullptr) eventBus->RemoveAllListeners(this);
}

}  // namespace Quenfold::CardAnimations
