#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/base/qf_behaviour.h"
#include "platform/input/event_handlers.h"
#include "platform/scene/handle.h"

namespace platform {
class Image;
class SceneObject;
class Text;
class Transform;
}  // namespace platform

namespace Quenfold {

class BaseTournamentManager;
class ThrottleCallback;

// The tournament top bar of the game screen and of the bracket: places the score, multiplier and
// round widgets into its slots (the bracket's count up from their values before the round won)
// and, when the bracket's winner reaches the cup, flies the score off to the leaderboard and
// slides the bar away.
class GameTopHolderManager : public QFBehaviour {
 public:
  enum class ParentModal : std::int32_t { Game = 0, Tree = 1 };

  static constexpr const char* kFeature = "ScoreText";
  static constexpr const char* kScoreResource = "GameTournamentScoreContainer";
  static constexpr const char* kMultiplierResource = "GameMultiplierContainer";
  static constexpr const char* kRoundResource = "GameRoundContainer";
  static constexpr const char* kScoreSlot = "tournament_score_slot";
  static constexpr const char* kMultiplierSlot = "multiplier_slot";
  static constexpr const char* kRoundSlot = "round_slot";
  static constexpr const char* kScoreName = "GameTournamentScore";
  static constexpr const char* kMultiplierName = "GameMultiplier";
  static constexpr const char* kRoundName = "GameRound";
  static constexpr const char* kScoreCommonId = "tournament_score";

  // "game_" or "tree_" and the name; another parent raises a not-implemented exception.
  static std::string SlotName(ParentModal parent, const std::string& name);

  void StartScoreTransitionAnimation();
  // The manager's last round ended in a draw (raises without a manager or a result).
  bool LastGameWasDraw() const;

  float outOfScreenYOffset = 500.0f;
  float outAnimationDuration = 1.0f;
  float scoreToLeaderboardAnimationDuration = 1.0f;
  platform::Handle<platform::SceneObject> scoreTransitionAnimationDestination;
  platform::Handle<platform::SceneObject> holder;
  BaseTournamentManager* tournamentManager = nullptr;
  ParentModal parentModalType = ParentModal::Game;
  platform::Handle<platform::SceneObject> scoreGO;

 protected:
  void Start() override;

 private:
  bool IsFirstRound() const;
  bool IsLastRound() const;
};

// The tap handler of an info bubble in the top bar: a tap opens or closes it with its tweens,
// touching elsewhere or the screen's blocker closes it. Taps count only while a round runs, and
// taps closer than half a second are dropped.
class GameTopItemsInfoBubbleClickHandler : public QFBehaviour,
                                           public platform::IPointerClickHandler,
                                           public platform::IDeselectHandler {
 public:
  static constexpr const char* kThrottleName = "GameTopInfoBubbleClickHandler";
  static constexpr float kThrottleTime = 0.5f;

  GameTopItemsInfoBubbleClickHandler();
  ~GameTopItemsInfoBubbleClickHandler() override;

  void OnPointerClick(platform::PointerEventData& eventData) override;
  void OnDeselect(platform::BaseEventData& eventData) override;

  platform::Handle<platform::Text> intoText;
  platform::Handle<platform::SceneObject> infoButton;
  platform::Handle<platform::Image> infoIcon;
  std::string infoSpriteOpened;
  std::string infoSpriteClosed;
  std::string tweensIdIn;
  std::string tweensIdOut;
  bool canClick = false;
  bool bubbleIsOpened = false;
  std::unique_ptr<ThrottleCallback> eventTrigger;

 protected:
  void Start() override;

 private:
  void AtTouch();
  void OpenBubble();
  void CloseBubble();
  void ShowIcon(const std::string& sprite);
  bool listeningToBlocker_ = false;
};

}  // namespace Quenfold
