#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "platform/frame/routine.h"
#include "platform/scene/handle.h"
#include "platform/ui/sprite.h"
#include "round/result_type.h"

namespace platform {
class Image;
class SceneObject;
class Text;
}  // namespace platform

namespace Quenfold {

class BaseTournamentManager;
class IEndGameResult;
class Player;

// What the results modal asks of its view model.
class IGameResultsVM {
 public:
  virtual ~IGameResultsVM() = default;
  virtual void Init() = 0;
  virtual void SpeedUpAnimations() = 0;
};

// The results screen of a tournament or practice round: outcome art, both players, and a score
// breakdown that counts up in three steps (cards sent, cards sent first, kings bonus) before the
// screen plays its out-animation. This one reads the classic round data; the head-to-head screen
// derives from it and reads its boards' scores instead.
class GameResultsViewModel : public QFBehaviour, public IGameResultsVM {
 public:
  static constexpr const char* kNoManagerMessage = "GameResultsViewModel init missing Tournament manager";
  static constexpr const char* kOutAnimation = "OutAnim";
  static constexpr const char* kRibbonFeature = "TopRibbon";
  static constexpr const char* kRibbonResource = "Ribbon";
  static constexpr float DEFAUlT_TIME_BETWEEN_ANIMATION_UPDATE = 0.03f;

  // One count-up of a label from a value to another over a time.
  struct CountUp {
    platform::Text* label;
    std::int64_t start;
    std::int64_t reach;
    float time;
  };

  void Init() override;
  void SpeedUpAnimations() override {}
  virtual ResultType GetGameResult() const;
  virtual void SetCommonGFX();
  virtual void SetRibbonText();
  // Called by the template when its in-animation ends.
  virtual void DoScoreBreakdownAnimation();
  virtual void InitView();
  virtual void TriggerStartScoringEvents();
  virtual std::int64_t GetKingsBonus(Player* player);
  virtual std::int64_t GetNumberOfCardsSendFirst(Player* player);
  virtual std::int64_t GetNumberOfCardsSendWithPoints(Player* player);
  virtual std::int64_t GetPointsForCardsSend(Player* player);
  virtual std::int64_t GetPointsForCardsSendFirst(Player* player);
  virtual float GetTimeToWaitToRead() const { return timeToWaitToRead; }
  virtual void AtTimerFinished();
  // Called by the template when its out-animation ends.
  void OnAllAnimationsCompleted();

  // The time of one count-up from the timing table by the difference; raises for a table too short.
  float GetScoreAnimationDuration(std::int64_t start, std::int64_t reach);
  // The counting of several labels at once, over game time: a label's k-th value shows k steps
  // after its start, so each lasts its time whatever the frame rate.
  platform::Routine DoScoreAnimation(std::vector<CountUp> countUps);
  // The part of a first name a label shows: up to the first blank, else up to the first hyphen.
  static std::string TrimName(const std::string& name);

  std::vector<platform::SpriteRef> winMascots, loseMascots, drawMascots;
  platform::SpriteRef winBackground, loseBackground, drawBackground, winRays, normalRays;
  platform::SpriteRef winSeparator, loseSeparator, drawSeparator;
  platform::Handle<platform::SceneObject> backgroundPlaceholder, raysPlaceholder, mascotPlaceholder, ribbonPlaceholder;
  platform::Handle<platform::SceneObject> userAvatarPlaceholder, userNamePlaceholder;
  platform::Handle<platform::SceneObject> opponentAvatarPlaceholder, opponentNamePlaceholder;
  platform::Handle<platform::Text> userTotalScorePlaceholder, userCardsSentPlaceholder, userSentFirstPlaceholder,
      userKingsBonusPlaceholder;
  platform::Handle<platform::Text> opponentTotalScorePlaceholder, opponentCardsSentPlaceholder,
      opponentSentFirstPlaceholder, opponentKingsBonusPlaceholder;
  platform::Handle<platform::Text> ribbonText;
  std::vector<platform::Handle<platform::Image>> scoreBreakdownSeparators;
  bool pauseDebugs = false;

  std::vector<float> ANIMATION_TOTAL_TIMINGS{0.7f, 1.1f, 1.4f};
  std::vector<float> ANIMATION_TOTAL_TIMINGS_FAST{0.35f, 0.55f, 0.7f};
  float timeToWaitToRead = 2.0f;

  BaseTournamentManager* tournamentManager = nullptr;
  Player* user = nullptr;
  Player* opponent = nullptr;
  std::shared_ptr<IEndGameResult> gameResult;

 private:
  platform::Routine ScoreBreakdown();
};

}  // namespace Quenfold
