/*
 * Builds the score, multiplier and round widgets as templates, places them in the top bar's slots,
 * and runs the info bubble's taps. Static initialization puts the three builders into the build's
 * feature bundle; the bar's Start later asks for them by the same feature, resource and slot
 * names, so both sides must agree. The score widget's placement callback also stores the object
 * that the end-of-tournament flight moves. The bubble handler keeps its own open flag and takes
 * its tweens by id, passing its state to the rest of the game through bus notices.
 */
#include "tournaments/top_bar/game_top_holder_manager.h"

#include <cmath>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "core/bus/announced_provider.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/time/throttle_callback.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "economy/shop_channel.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/insertable.h"
#include "navigation/core/node_transition_common_element.h"
#include "navigation/core/slot_channel.h"
#include "navigation/screens/screen_art.h"
#include "platform/animation/transform_tweens.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "round/game/game_header_views.h"
#include "round/game_channel.h"
#include "round/iend_game_result.h"
#include "round/result_type.h"
#include "services/localization/localized_string.h"
#include "tournaments/base_tournament_manager.h"
#include "tournaments/itournament.h"
#include "tournaments/tournament_channel.h"

namespace Quenfold {

namespace {

using platform::Color;
using platform::SceneObject;
namespace Art = ScreenArt;

constexpr const char* kSkin = "default";

// A rounded-looking pill of the bar: a dark plate with a gold rim and a caption above the value.
// The text of the key in the player's language; none where the build has no language yet.
std::string Caption(const char* key) {
  // A failed lookup ends here: the error is logged and the pill is built with an empty caption.
  try {
    return LocalizedString::Get(key).ToString();
  } catch (const std::exception& error) {
    Logger::Exception(error);
    return {};
  }
}

// It fits its slot on the game screen and on the bracket.
SceneObject* Pill(const char* name, const char* slot, SceneObject* parent, float width, const std::string& caption,
                  platform::Text** value) {
  // The pill's value label starts empty and is handed back through the out parameter, so each
  // builder can wire it to its own view component on the returned root.
  SceneObject* root = platform::CreateUiObject(name, parent);
  platform::RectTransform::Of(root)->SetSizeDelta({width, 96.0f});
  using Parent = GameTopHolderManager::ParentModal;
  // One template serves both screens because it names both slots: for "round_slot" these are
  // "game_round_slot" and "tree_round_slot".
  root->AddComponent<Insertable>(std::vector<std::string>{GameTopHolderManager::SlotName(Parent::Game, slot),
                                                          GameTopHolderManager::SlotName(Parent::Tree, slot)});
  SceneObject* plate = Art::Framed("Plate", root, {width, 96.0f}, Art::kGold, Color::FromBytes(20, 40, 64), {}, 4.0f);
  // Caption and value are 16 units narrower than the pill, so a 280 wide pill gives them 264.
  SceneObject* captionBox = Art::Box("Caption", plate, {width - 16.0f, 30.0f}, Color::Clear(), {0.0f, 26.0f});
  Art::Label("Text", captionBox, caption, 22, Color::FromBytes(170, 196, 220));
  SceneObject* valueBox = Art::Box("Value", plate, {width - 16.0f, 52.0f}, Color::Clear(), {0.0f, -14.0f});
  *value = Art::Label("Text", valueBox, "", 40, Art::kCream, true);
  return root;
}

SceneObject* BuildScore(SceneObject* parent) {
  platform::Text* value = nullptr;
  SceneObject* root = Pill(GameTopHolderManager::kScoreResource, GameTopHolderManager::kScoreSlot, parent, 280.0f, "\u2605", &value);
  // The view must sit on the root itself, since Start looks it up on the placed object and not
  // among its children.
  auto* view = root->AddComponent<GameTournamentScoreView>();
  view->tournamentScoreText = value;
  // The copy that flies to the leaderboard once the tournament is won.
  SceneObject* flying = Art::Box("ScoreForLeaderboard", root, {240.0f, 60.0f}, Art::kGold, {0.0f, 0.0f});
  // The flying copy has a text of its own, so it can leave the pill while the normal score text
  // stays behind.
  view->tournamentScoreTextForLeaderboard = Art::Label("Text", flying, "", 40, Art::kInk, true);
  view->containerForLeaderboard = flying;
  return root;
}

SceneObject* BuildMultiplier(SceneObject* parent) {
  platform::Text* value = nullptr;
  SceneObject* root = Pill(GameTopHolderManager::kMultiplierResource, GameTopHolderManager::kMultiplierSlot, parent,
                           150.0f, Caption("TOP_BAR_MULTIPLIER"), &value);
  root->AddComponent<GameMultiplierView>()->multiplierText = value;
  return root;
}

SceneObject* BuildRound(SceneObject* parent) {
  platform::Text* value = nullptr;
  SceneObject* root = Pill(GameTopHolderManager::kRoundResource, GameTopHolderManager::kRoundSlot, parent, 150.0f,
                           Caption("TOP_BAR_ROUND"), &value);
  root->AddComponent<GameRoundView>()->roundText = value;
  return root;
}

// The lambda runs once during static initialization, and the constant exists just to trigger it. A
// new widget needs its template added here before Start can ask for it by name.
[[maybe_unused]] const bool gameTopHolderManagerRegistered = [] {
  RuntimeFeatureBundle& bundle = *RuntimeFeatureBundle::InBuild();
  bundle.AddTemplate(GameTopHolderManager::kFeature, kSkin, GameTopHolderManager::kScoreResource, BuildScore);
  bundle.AddTemplate(GameTopHolderManager::kFeature, kSkin, GameTopHolderManager::kMultiplierResource, BuildMultiplier);
  bundle.AddTemplate(GameTopHolderManager::kFeature, kSkin, GameTopHolderManager::kRoundResource, BuildRound);
  return true;
}();

}  // namespace

// ---- The bar ----

std::string GameTopHolderManager::SlotName(ParentModal parent, const std::string& name) {
  switch (parent) {
    case ParentModal::Game:
      return "game_" + name;
    case ParentModal::Tree:
      return "tree_" + name;
  }
  // Reached only by a value outside the enum, such as one cast from a number; the message carries
  // that number.
  throw NotImplementedException("GameTopHolderManager has no slots for parent modal " +
                                std::to_string(static_cast<int>(parent)));
}

void GameTopHolderManager::Start() {
  QFBehaviour::Start();
  // The manager arrives through this listener, so it has to be added before the round checks below
  // read tournamentManager. While the pointer is still null, both checks answer false and the
  // widgets are set up as for a middle round.
  eventBus->AddListener<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<BaseTournamentManager>& e) { tournamentManager = e.Instance(); });
  // A holder that was already set is kept; otherwise the bar slides its own object away.
  if (!holder) holder = GetSceneObject();
  const bool tree = parentModalType == ParentModal::Tree;
  const bool first = IsFirstRound();
  const bool last = IsLastRound();
  // The placement callback goes through a handle because the bar may be gone by the time the
  // widget is placed.
  platform::Handle<GameTopHolderManager> self(this);
  eventBus->Publish(SlotChannel::AttachPrefab(kFeature, kScoreResource, SlotName(parentModalType, kScoreSlot),
                                              [self](SceneObject* placed) {
                                                placed->SetName(kScoreName);
                                                auto* view = placed->GetComponent<GameTournamentScoreView>();
                                                if (GameTopHolderManager* bar = self.Get(); bar && view) {
                                                  bar->scoreGO = view->containerForLeaderboard;
                                                }
                                              }));
  eventBus->Publish(SlotChannel::AttachPrefab(kFeature, kMultiplierResource, SlotName(parentModalType, kMultiplierSlot),
                                              [tree, first, last](SceneObject* placed) {
                                                placed->SetName(kMultiplierName);
                                                auto* view = placed->GetComponent<GameMultiplierView>();
                                                if (!tree || view == nullptr) return;
                                                // On the bracket, round 1 animates without an old
                                                // value, rounds 2 and 3 animate from the old one,
                                                // and a finished tournament shows no animation but
                                                // still asks for the old value. On the game screen
                                                // the view keeps its own defaults.
                                                view->animateAtStart = !last;
                                                view->useOldValue = last || !first;
                                              }));
  eventBus->Publish(SlotChannel::AttachPrefab(kFeature, kRoundResource, SlotName(parentModalType, kRoundSlot),
                                              [tree, last](SceneObject* placed) {
                                                placed->SetName(kRoundName);
                                                auto* view = placed->GetComponent<GameRoundView>();
                                                if (!tree || view == nullptr) return;
                                                view->animateAtStart = !last;
                                                // Unlike the multiplier, the round number uses its
                                                // old value in round 1 too, and drops it once the
                                                // final has been played.
                                                view->useOldValue = !last;
                                              }));
}

bool GameTopHolderManager::IsFirstRound() const {
  ITournament* model = tournamentManager ? tournamentManager->GetCurrentTournamentModel() : nullptr;
  // No manager or no model counts as not the first round, so callers need no check of their own.
  return model != nullptr && model->GetRoundNumber() == 1;
}

bool GameTopHolderManager::IsLastRound() const {
  ITournament* model = tournamentManager ? tournamentManager->GetCurrentTournamentModel() : nullptr;
  return model != nullptr && model->IsFinishedWithFinalePlayed();
}

bool GameTopHolderManager::LastGameWasDraw() const {
  // Missing data raises instead of returning false, which a caller would take for a round that was
  // won or lost.
  if (tournamentManager == nullptr) throw InvalidOperationException("GameTopHolderManager has no tournament manager");
  std::shared_ptr<IEndGameResult> result = tournamentManager->GetGameResult();
  if (!result) throw InvalidOperationException("GameTopHolderManager has no game result");
  return result->GetResult() == ResultType::Draw;
}

void GameTopHolderManager::StartScoreTransitionAnimation() {
  SceneObject* score = scoreGO.Get();
  SceneObject* destination = scoreTransitionAnimationDestination.Get();
  // The flight needs both ends. Without them only a warning is logged, and the bar below still
  // slides away.
  if (score != nullptr && destination != nullptr) {
    // The shared-element id is added once, so a repeated call does not stack a second component on
    // the score.
    if (score->GetComponent<Navigation::NodeTransitionCommonElement>() == nullptr) {
      score->AddComponent<Navigation::NodeTransitionCommonElement>(kScoreCommonId);
    }
    // Under its new parent the score no longer moves with the old one, which matters because the
    // bar starts sliding in this same call.
    score->SetParent(destination, true);
    score->SetActive(true);
    const platform::Vector3 to = destination->GetTransform().Position();
    // Only x and y are animated; the destination's depth is not copied.
    platform::MoveXY(score->GetTransform(), {to.x, to.y}, scoreToLeaderboardAnimationDuration)
        .SetEase(platform::Ease::Linear)
        .SetTarget(score);
  } else {
    Logger::Warn("GameTopHolderManager has no score or destination to fly to");
  }
  if (SceneObject* bar = holder.Get()) {
    // The offset is relative to where the bar stands now, and the target is rounded: from 12.4
    // with an offset of 500 it goes to 512.
    const float y = std::round(bar->GetTransform().LocalPosition().y + outOfScreenYOffset);
    platform::LocalMoveY(bar->GetTransform(), y, outAnimationDuration, true).SetTarget(bar);
  }
}

// ---- The info bubble ----

GameTopItemsInfoBubbleClickHandler::GameTopItemsInfoBubbleClickHandler() = default;
GameTopItemsInfoBubbleClickHandler::~GameTopItemsInfoBubbleClickHandler() = default;

void GameTopItemsInfoBubbleClickHandler::Start() {
  QFBehaviour::Start();
  eventTrigger = std::make_unique<ThrottleCallback>([this] { AtTouch(); }, kThrottleName);
  eventTrigger->throttleTime = kThrottleTime;
  // Taps are ignored until the first StartGame, since canClick begins false. StopGame blocks taps
  // but does not close an open bubble; OnDeselect does not ask for canClick and can still close
  // it.
  eventBus->AddListener<GameChannel::StartGame>(this, [this](GameChannel::StartGame&) { canClick = true; });
  eventBus->AddListener<GameChannel::StopGame>(this, [this](GameChannel::StopGame&) { canClick = false; });
}

void GameTopItemsInfoBubbleClickHandler::OnPointerClick(platform::PointerEventData& /*eventData*/) {
  // The trigger exists only after Start, hence the null check.
  if (canClick && eventTrigger) eventTrigger->Trigger();
}

void GameTopItemsInfoBubbleClickHandler::AtTouch() {
  // Sent before the state changes, so the negated flag is the state this tap asks for: a closed
  // bubble announces true.
  EventBus::Instance().Publish(TournamentChannel::ShopHelpBubbleClicked(!bubbleIsOpened, true));
  if (bubbleIsOpened) {
    CloseBubble();
  } else {
    OpenBubble();
  }
}

void GameTopItemsInfoBubbleClickHandler::OnDeselect(platform::BaseEventData& /*eventData*/) {
  // A bubble that is already closed sends no second notice. The one sent here asks for no sound,
  // unlike a tap's.
  if (!bubbleIsOpened) return;
  EventBus::Instance().Publish(TournamentChannel::ShopHelpBubbleClicked(false, false));
  CloseBubble();
}

void GameTopItemsInfoBubbleClickHandler::ShowIcon(const std::string& sprite) {
  // An empty sprite name leaves the current picture in place.
  if (platform::Image* icon = infoIcon.Get(); icon != nullptr && !sprite.empty()) icon->SetSprite(sprite);
}

void GameTopItemsInfoBubbleClickHandler::OpenBubble() {
  // Without opening tweens nothing happens at all: the flag and the icon stay as they were.
  if (tweensIdIn.empty()) return;
  IEventBus& bus = EventBus::Instance();
  // Tells any other bubble that listens to the blocker to close. This handler begins listening
  // only when its own opening tween has completed.
  bus.Publish(ShopChannel::ShopBlockerPressed());
  platform::Handle<GameTopItemsInfoBubbleClickHandler> self(this);
  for (platform::Tween tween : platform::TweenSystem::Current().Find(tweensIdIn)) {
    tween.Restart(true);
    // The id can match several tweens and each one runs this callback, so listeningToBlocker_ lets
    // only the first add the listener. The opened notice is sent once per tween.
    tween.OnComplete([self] {
      GameTopItemsInfoBubbleClickHandler* handler = self.Get();
      if (handler == nullptr) return;
      if (!handler->listeningToBlocker_) {
        handler->listeningToBlocker_ = true;
        handler->eventBus->AddListener<ShopChannel::ShopBlockerPressed>(
            handler, [handler](ShopChannel::ShopBlockerPressed&) { handler->CloseBubble(); });
      }
      EventBus::Instance().Publish(ShopChannel::BalanceInfoBubbleOpened(true));
    });
  }
  // The flag flips as the tween starts, not when it ends, so a tap during the animation already
  // takes the opposite path.
  bubbleIsOpened = true;
  ShowIcon(infoSpriteOpened);
}

void GameTopItemsInfoBubbleClickHandler::CloseBubble() {
  if (tweensIdOut.empty()) return;
  platform::Handle<GameTopItemsInfoBubbleClickHandler> self(this);
  for (platform::Tween tween : platform::TweenSystem::Current().Find(tweensIdOut)) {
    tween.Restart(true);
    tween.OnComplete([self] {
      // Only the listener cleanup needs the handler; the closed notice goes out even if the
      // handler is gone by then, whereas the opening callback stops in that case. Clearing the
      // flag lets the next opening listen again.
      if (GameTopItemsInfoBubbleClickHandler* handler = self.Get()) {
        handler->eventBus->RemoveAllListeners<ShopChannel::ShopBlockerPressed>(handler);
        handler->listeningToBlocker_ = false;
      }
      EventBus::Instance().Publish(ShopChannel::BalanceInfoBubbleOpened(false));
    });
  }
  bubbleIsOpened = false;
  ShowIcon(infoSpriteClosed);
}

}  // namespace Quenfold
