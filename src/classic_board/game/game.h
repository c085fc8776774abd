#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/frame/routine.h"
#include "platform/scene/handle.h"
#include "round/game/game_klondike_base.h"
#include "round/game/igame_recycler.h"
#include "round/game/igame_starter.h"
#include "round/round_phase.h"
#include "round/shuffle_model.h"

namespace Quenfold {
class BaseTournamentManager;
class BonusManager;
class FtueStorageDefaultMobile;
class IEventBus;
class ITournament;
class Player;
class PlayerMatch;
class RuntimeFeatureBundle;
class UserManager;
namespace SplitTests {
class SplitTestsManager;
}
}  // namespace Quenfold

namespace Quenfold::RAVazuruzud {

class EndGameManager;
class IDeckDealer;
class SolitaireBoardModelKlondike;

// Drives one round of the plain tournament game on the classic board: the user against one
// computer opponent on the same deal. It builds a board per player over several frames, places
// their views and aids in the screen's slots, gives the opponent's board to the opponent's move
// engine, starts the round once both boards are ready and the screen shows, and lets everything
// go when the round has finished. The end-of-round manager it makes decides who wins.
class Game : public GameKlondikeBase, public IGameRecycler, public IGameStarter {
 public:
  static constexpr const char* kNoShuffleMessage = "Shuffle Model is null.";
  static constexpr const char* kNoMovingLayerMessage = "MovingLayer not present";
  static constexpr const char* kNoMatchMessage = "Game: the tournament has no current match or deal; no round starts";
  static constexpr const char* kMovingLayerName = "MovingLayer";
  static constexpr const char* kTouchInputLayerName = "TouchInputLayer";
  static constexpr const char* kFirstShuffleKey = "ftue_first_shuffle";
  static constexpr const char* kGameModalFeature = "GameModal";
  static constexpr const char* kGameModalResource = "GameModal";

  // The game screen's template and its board pieces, which the tournament variant uses in place
  // of the Orlun game's.
  static void RegisterTemplates(RuntimeFeatureBundle& bundle);

  Game();
  ~Game() override;

  void StartGame() override;
  void UserForfeit() override;
  std::vector<ShuffleModifiers> GetModifiers() const override;
  RoundPhase Phase() const override { return phase_; }
  void SetPhase(RoundPhase phase) override { phase_ = phase; }
  SolitaireBoardView* GetBoardView(BoardV2::SolitaireBoardModel* board) override;
  BoardV2::SolitaireBoardModel* GetUserBoard() override;
  BoardV2::SolitaireBoardModel* GetPlayerBoard(Player* player) override;

  std::vector<platform::SceneObject*> GetGOToRelease() override;
  void ClearGOToReleaseList() override { goToRelease.clear(); }
  void RecycleBoardV2() override {}

  // The single-player helper's module is in the build and on.
  static bool HelperOn();
  bool TouchInputLocked() const;

  bool isAutoEndEnabled = true;
  bool isDragEnabled = true;
  bool withAnimations = true;
  platform::Handle<platform::SceneObject> solitaireBoardUser;
  platform::Handle<platform::SceneObject> solitaireBoardOpponent;
  platform::Handle<platform::SceneObject> movingLayer;
  platform::Handle<platform::SceneObject> touchInputLayer;
  std::vector<Player*> players;
  std::unique_ptr<EndGameManager> endManager;
  UserManager* userManager = nullptr;
  Player* user = nullptr;
  SplitTests::SplitTestsManager* splitTestsManager = nullptr;
  FtueStorageDefaultMobile* ftueManager = nullptr;
  float fixedDelayHintStrategy = -1.0f;
  std::int32_t movingPileCount = 12;
  std::optional<ShuffleModel> shuffleModel;
  bool playersInitialized = false;
  // The dealer a player's board deals with; none gives the shuffled deal. A test helper on the
  // screen sets it before the boards are built.
  std::function<std::shared_ptr<IDeckDealer>(Player*)> dealerFor;
  bool modalIsReady = false;
  ITournament* tournamentModel = nullptr;
  BaseTournamentManager* tournamentManager = nullptr;
  std::vector<Player*> opponents;
  ITournament* practiceGameModel = nullptr;
  std::vector<platform::Handle<platform::SceneObject>> goToRelease;
  bool hasMagicButton = true;
  // Frames the set-up waited, counted for the benchmarks and tests.
  int setUpFrames = 0;

 protected:
  void Start() override;
  void OnDestroy() override;
  void ReleaseBoards() override;

 private:
  struct Seat;

  void AtTournamentManager(BaseTournamentManager* manager);
  void AtInitSingleGame();
  platform::Routine SetUp(std::shared_ptr<PlayerMatch> match);
  void InitPlayers(const ShuffleModel& deal, const std::shared_ptr<PlayerMatch>& match);
  platform::Routine InitPlayer(Player* player);
  void BuildBoard(Player* player);
  platform::Routine InitBoardViews(Player* player);
  platform::Routine InitPowerUpsUser(Player* player);
  platform::Routine InitPowerUpsOpponent(Player* player);
  bool RunSinglePlayerHelper(Player* player, std::int32_t seed);
  void PlaceAvatar(Player* player);
  void FinishSetUp();
  void PublishStartGame();
  void SetTouchInputLocked(bool locked);
  void AtTheGameHasFinished();
  Seat& SeatOf(Player* player);
  platform::SceneObject* Pooled(const std::string& feature, const std::string& resource, const std::string& name);
  void AttachInto(platform::SceneObject* object, const std::string& slot);
  void AttachTemplate(const std::string& feature, const std::string& resource, const std::string& slot,
                      std::function<void(platform::SceneObject*)> onAttached, bool pooled = true);
  IEventBus& Bus() const;

  std::vector<std::unique_ptr<Seat>> seats_;
  std::unique_ptr<BonusManager> bonusManager_;
  std::shared_ptr<PlayerMatch> singleMatch_;
  std::unique_ptr<Player> singleOpponent_;
  RoundPhase phase_{};
  bool started_ = false;
  // Until the user's card views exist a move would change the model behind views that never
  // see it, so the touch layer stays on; an unlock asked for meanwhile waits for them.
  bool userCardViewsMade_ = false;
  bool unlockWaiting_ = false;
  bool finished_ = false;
  bool released_ = false;
};

}  // namespace Quenfold::RAVazuruzud
