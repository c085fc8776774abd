#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/base/solitaire_board_component.h"
#include "board/model/board_component_interfaces.h"
#include "core/base/qf_model.h"
#include "platform/base/liveness.h"
#include "round/iend_game_result.h"
#include "round/shuffle_modifiers.h"

namespace Quenfold {

class BaseTournamentManager;
class GameKlondikeBase;
class IEventBus;
class IRoundPlayer;

// Tells the game server which deal each round played, under which rule modifiers, how the
// single-player helper spent magic on it, and how the round ended with how much of the user's
// own magic: a start report and a finish report per round. The round's record waits in the
// settings while the round runs, so a round continued after a restart finishes with the data of
// its start.
class ShuffleIDUsageManager : public QFModel {
 public:
  static constexpr const char* roundDataPPKey = "shuffleIDUsage_roundData";
  static constexpr const char* firstGameAfterUpdatePPKey = "shuffleIDUsage_firstRun";
  static constexpr const char* lastServerResponseEventParameterPPKey = "shuffleIDUsage_lastServerResponse";
  static constexpr const char* SERVER_RESPONSE_INSERT_ERROR = "no previous event";
  static constexpr int requestTimout = 30000;
  static constexpr int retries = 5;

  struct RoundData {
    static constexpr int currentVersion = 4;
    static constexpr int GetApiVersion() { return 1; }

    RoundData() = default;
    RoundData(int shuffle, int helperMagic, std::vector<int> helperMoves, std::vector<ShuffleModifiers> modifiers)
        : version(currentVersion), shuffleId(shuffle), aiHelperMagicUsed(helperMagic),
          aiHelperMoveMagicUsage(std::move(helperMoves)), shuffleModifiers(std::move(modifiers)) {}

    // The stored form: one JSON object, its keys in declaration order; the result is not stored.
    std::string ToString() const;
    // Raises on text that is not such an object.
    static RoundData Parse(const std::string& text);

    int version = -1;
    int shuffleId = 0;
    int aiHelperMagicUsed = 0;
    int userMagicUsed = 0;
    std::shared_ptr<IEndGameResult> gameResult;
    std::vector<int> aiHelperMoveMagicUsage;
    std::vector<ShuffleModifiers> shuffleModifiers;
  };

  // Counts the user's magic moves on a BoardV2 board for the manager it heard announced.
  class MagicUsedBoardListener : public BoardV2::SolitaireBoardComponent, public BoardV2::IMoveCallbackListener {
   public:
    explicit MagicUsedBoardListener(BoardV2::SolitaireBoardModel* board);
    void AttachListeners(BoardV2::MovePayload& payload) override;
    void CustomRelease() override;

    ShuffleIDUsageManager* manager = nullptr;
  };

  // What sends a report: the address, its parameters, and the outcome with the server's reply
  // body when there is one. Tests replace it.
  using Done = std::function<void(bool success, const std::optional<std::string>& reply)>;
  using Sender = std::function<void(const std::string& url, std::vector<std::pair<std::string, std::string>> params, Done done)>;

  explicit ShuffleIDUsageManager(Sender sender = {});
  ~ShuffleIDUsageManager() override;

  // The scenario letter of the current round's helper magic moves ("A" without round data).
  std::string GetCurrentAiHelperScenario() const;

  // The letter of the move numbers at which the helper used magic.
  static std::string ParseMagicMovesIntoScenario(const std::vector<int>* moves);
  // The finish report's "event": the result and the user's magic; empty (logged) without a result.
  static std::string GetEndResultLabel(const std::shared_ptr<IEndGameResult>& result, int userMagicUsed);
  // The "modifiers" parameter: "{}" without any, else one quoted entry per modifier in order.
  static std::string ModifiersParameter(const std::vector<ShuffleModifiers>& modifiers, const std::vector<int>& helperMoves);
  static std::string Address();
  // The reply's "data.message" (for a finish without a start the server says
  // SERVER_RESPONSE_INSERT_ERROR); none when the reply has none or is not JSON. Never throws.
  static std::optional<std::string> ReplyMessage(const std::optional<std::string>& reply);

  const std::optional<RoundData>& CurrentRoundData() const { return currentRoundData; }
  bool IsFirstGameAfterUpdate() const { return isFirstGameAfterUpdate; }
  bool GameStarted() const { return gameStarted; }

 private:
  friend class MagicUsedBoardListener;

  void LoadFromStorage();
  void Subscribe();
  void AtApplicationPaused();
  void AtStartGame(const std::vector<IRoundPlayer*>& players, const std::shared_ptr<IEventBus>& boardBus, GameKlondikeBase* game);
  void AtBeforeStopGame(const std::shared_ptr<IEndGameResult>& result);
  void AtResetDeviceFlags(bool fromIdentitySwitch);
  void AtFinishedResettingDeviceFlags(bool dataChanged);
  // One valid magic move of the user.
  void CountUserMagic();
  RoundData NewRoundData(int shuffle, int helperMagic, const std::vector<int>& helperMoves, GameKlondikeBase* game) const;
  void ClearFirstGameAfterUpdate();
  void DropStoredRoundData();
  void SendStart();
  void SendFinish();
  void Send(const std::string& label, bool start);
  void AtStartAcknowledged();
  void AtFinishAcknowledged();
  void UnsubscribeBoardBus();

  Sender sender_;
  std::shared_ptr<IEventBus> boardBus;
  std::optional<RoundData> currentRoundData;
  BaseTournamentManager* tournamentManager = nullptr;
  IRoundPlayer* localPlayer = nullptr;
  bool gameStarted = false;
  bool isFirstGameAfterUpdate = true;
  std::optional<std::string> lastServerResponseEventParameter;
  bool resetDeviceFlagsInProgress = false;
  bool dataChangedAfterDeviceFlagsReset = false;
  // Reports outlive the manager on the server's side; their answers then change nothing.
  platform::Liveness liveness_;
};

}  // namespace Quenfold
