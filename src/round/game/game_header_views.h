#pragma once

#include <cstdint>
#include <memory>

#include "core/base/qf_behaviour.h"
#include "platform/scene/handle.h"
#include "platform/tween/tween.h"

namespace platform {
class SceneObject;
class Text;
}  // namespace platform

namespace Quenfold {

class GameSDR1BoardV2;
class IEventBus;
class LeaderboardTournamentScore;
class LeaderboardTournamentScoreQFModule;
namespace BoardV2 {
class SolitaireBoardModel;
}

// What the tournament header's views share: the tournament score's module, found when they start.
class GameHeaderViewBase : public QFBehaviour {
 public:
  static constexpr const char* kMissingModuleMessage = "Cound not find LeaderboardTournamentScoreQFModule!";

  LeaderboardTournamentScoreQFModule* scoreModule = nullptr;
  LeaderboardTournamentScore* tournamentScore = nullptr;

 protected:
  // Takes the master bus and the module; raises without the module.
  void Start() override;
};

// A header value shown as text that may count over from the value before the last round win: the
// twins below. The component placing the view sets the two flags before it starts.
class GameHeaderValueView : public GameHeaderViewBase {
 public:
  float updateDelay = 1.0f;
  platform::Tween delaySequence;
  bool animateAtStart = false;
  bool useOldValue = false;

 protected:
  void Start() override;
  void OnDestroy() override;
  virtual int CurrentValue() const = 0;
  virtual int OldValue() const = 0;
  virtual void ShowValue(int value, bool animated) = 0;
  // The label gets prefix and the value, never below 1; animated, the view's animations of that
  // id start first.
  void Show(platform::Text* label, const char* prefix, const char* animationId, int value, bool animated);
};

// The tournament score multiplier, "x" and the number.
class GameMultiplierView : public GameHeaderValueView {
 public:
  static constexpr const char* kUpdateAnimation = "MULTIPLIER_UPDATE";

  void SetTournamentMultiplier(int multiplierValue, bool animated);

  platform::Handle<platform::Text> multiplierText;

 protected:
  int CurrentValue() const override;
  int OldValue() const override;
  void ShowValue(int value, bool animated) override { SetTournamentMultiplier(value, animated); }
};

// The tournament's round number.
class GameRoundView : public GameHeaderValueView {
 public:
  static constexpr const char* kUpdateAnimation = "ROUND_UPDATE";

  void SetTournamentRound(int round, bool animated);

  platform::Handle<platform::Text> roundText;

 protected:
  int CurrentValue() const override;
  int OldValue() const override;
  void ShowValue(int value, bool animated) override { SetTournamentRound(value, animated); }
};

// The tournament score, counted on live with the user's board during a head-to-head round: the
// score before the round plus the round's score times the multiplier.
class GameTournamentScoreView : public GameHeaderViewBase {
 public:
  static constexpr const char* kUpdateAnimation = "SCORE_UPDATE";

  void SetTournamentScore(std::int64_t score);

  platform::Handle<platform::Text> tournamentScoreText;
  platform::Handle<platform::Text> tournamentScoreTextForLeaderboard;
  platform::Handle<platform::SceneObject> containerForLeaderboard;
  GameSDR1BoardV2* game = nullptr;
  bool listenersAttached = false;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void AttachOnce();
  void AtStartGame();
  void AtScoreUpdate(std::int64_t score);

  BoardV2::SolitaireBoardModel* userBoard_ = nullptr;
  std::weak_ptr<IEventBus> boardBus_;
};

}  // namespace Quenfold
