#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/base/qf_behaviour.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {

class AutoEndManager;
class BasementPlayerStorage;
class BasementPowerManager;
class BasementTutorialManager;
class Player;
class PlayerStorageOrlunBase;
class ShuffleManager;
class SolitaireBoardView;
class ThrottleCallback;
namespace BoardV2 {
class SolitaireBoardModel;
}
namespace RAVazuruzud {
class SolitaireBoardModel;
}

// The Orlun game screen's debug commands: win the round, show the last leaderboard result, force
// deals and seeds, add points, move the Orlun a floor up, the floor generator, auto-win and the
// autoplay. Development builds only;
// other builds add nothing and listen to nothing.
class DebugGameOrlun : public QFBehaviour {
 public:
  static constexpr const char* kTemplateName = "GameModal/DebugGameOrlun";
  static constexpr const char* kForceOrlunSeedKey = "debug_force_orlun_seed";
  static constexpr const char* kTriggeredErrorMessage = "Triggered an error on purpose!";
  static constexpr int kMinForcedSeed = 1;
  static constexpr int kMaxForcedSeed = 10000;
  // Once on, every time the user's board comes to rest its views are checked against its model:
  // "View check: ok" or one error line naming what disagrees.
  static constexpr const char* kViewCheckOn = "Game/View Check/ON";
  static constexpr const char* kViewCheckOff = "Game/View Check/OFF";
  // Once on, every time the user's board comes to rest the next card move a hint would make is
  // logged with the card's and its destination's points on the screen, top-left origin:
  // "Next move: ClubTen 420,290 -> 495,300 (Tableau 6)".
  static constexpr const char* kNextMoveLogOn = "Game/Next Move Log/ON";
  // Once on, each frame that changed the moves of the user's round that a save keeps logs
  // their count: "Moves: 12 of deal 4711 at 3.42 s", the count a restart replays.
  static constexpr const char* kMoveCountLogOn = "Game/Move Count Log/ON";

  // The template the game screen nests: these commands and the board's autoplay player.
  static void RegisterTemplate();

  ~DebugGameOrlun() override;

  void WinGame();
  void IncreaseScore(std::int64_t amount);
  void OrlunMoveUp();
  // The seed text as a whole number kept within 1..10000; false (nothing stored) when it is not one.
  static bool SetForcedOrlunSeed(const std::string& text);
  bool IsBasementActive() const;

  platform::SceneObject* floorMode = nullptr;
  platform::SceneObject* elevatorMode = nullptr;
  bool gameRunning = false;
  std::vector<Player*> currentGamePlayers;
  Player* localPlayer = nullptr;
  PlayerStorageOrlunBase* storage = nullptr;
  ShuffleManager* shuffleManager = nullptr;
  BoardV2::SolitaireBoardModel* boardModel = nullptr;
  BasementPlayerStorage* basementPlayerStorage = nullptr;
  BasementPowerManager* basementPowerManager = nullptr;
  BasementTutorialManager* basementTutorialManager = nullptr;
  std::unique_ptr<ThrottleCallback> winGameThrottle;

 protected:
  void Start() override;
  void Update() override;

 private:
  void AddCommands();
  // A command that acts on this component only while it lives; the menu may outlive it.
  void Add(std::string path, std::function<void(DebugGameOrlun&)> action);
  void AddWithParam(std::string path, std::string defaultValue,
                    std::function<void(DebugGameOrlun&, const std::string&)> action);
  void ConsumeBasementLightCards(const std::function<void()>& callback);
  // The local player's classic auto-end and board during a round, none otherwise.
  AutoEndManager* ClassicAutoEnd() const;
  RAVazuruzud::SolitaireBoardModel* ClassicBoard() const;
  // The watches the commands turn on; with all off the component leaves the frame's updates.
  bool viewCheckOn = false;
  bool nextMoveLogOn = false;
  bool moveCountLogOn = false;
  void SetWatch(bool& watch, bool on);
  void CheckViewsOnceSettled();
  void LogNextMove(SolitaireBoardView& view);
  void LogMoveCount();
  int loggedMoves_ = -1;
  bool boardWasSettled_ = false;
  void SetModes(bool floors);
};

}  // namespace Quenfold
