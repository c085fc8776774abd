/*
 * Keeps one record of the deal being played, with the magic used by the player and by the AI
 * helper, and reports it to the server when a game starts and ends. AtStartGame builds the record
 * or carries on a stored one, CountUserMagic raises its count during play, and AtBeforeStopGame
 * sends the result and drops it. AtApplicationPaused saves the record so that LoadFromStorage can
 * bring it back on a later run. The last acknowledged report is remembered too, so a start or
 * finish without its partner publishes a tracking error.
 */
#include "round/deals/shuffle_id_usage_manager.h"

#include <algorithm>
#include <exception>
#include <nlohmann/json.hpp>

#include "account/dxl_event_channel.h"
#include "board/model/board_channel_classic.h"
#include "board/model/move_payload.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "board/player_helper/player_helper.h"
#include "core/bus/application_channel.h"
#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/config/config_manager.h"
#include "core/config/config_urls.h"
#include "core/storage/qf_player_prefs.h"
#include "core/util/debug_log.h"
#include "core/util/logger.h"
#include "net/web/server_reply.h"
#include "net/web/web_request.h"
#include "round/game/game_klondike_base.h"
#include "round/game_channel.h"
#include "round/i_player_auto_controller.h"
#include "round/players/player.h"
#include "round/players/player_managers.h"
#include "round/shuffle_id_usage_channel.h"
#include "tournaments/base_tournament_manager.h"
#include "tournaments/itournament.h"

namespace Quenfold {

namespace {

constexpr const char* kNotInitialized =
    "ShuffleIDUsageManager : Current round data is not initialized! Not tracking magic usage!";
constexpr const char* kFinishedUninitialized = "ShuffleIDUsageManager : Current round data not initialized when game finished!";

// The server's report call: over the persistent connection, encrypted, retried.
void SendOverWebRequest(const std::string& url, std::vector<std::pair<std::string, std::string>> params,
                        ShuffleIDUsageManager::Done done) {
  StringDictionary parameters;
  // Only the value is moved out; the key is still needed as the name it is set under.
  for (auto& [key, value] : params) parameters.Set(key, std::move(value));
  WebRequest::Options options(ShuffleIDUsageManager::requestTimout);
  options.retryRequestOnFail = true;
  options.maxRetries = ShuffleIDUsageManager::retries;
  options.requestType = WebRequest::RequestType::WebSocket;
  WebRequest::WebRequestCallback callbacks;
  // Each callback holds its own copy of done, since either may be the one that runs. Both pass the
  // response on, so the caller tells the outcomes apart by the flag alone.
  callbacks.onSuccess = [done](const WebRequest::Result& result) { done(true, result.response); };
  callbacks.onFail = [done](const WebRequest::Result& result) { done(false, result.response); };
  WebRequest::Create()->Execute(url, parameters, std::move(callbacks), options);
}

}  // namespace

// ---- RoundData ----

std::string ShuffleIDUsageManager::RoundData::ToString() const {
  // Parse reads this text back under the same keys. The game result is not written, so a restored
  // round has none until AtBeforeStopGame sets it. Modifiers are stored as their enum numbers, so
  // renumbering ShuffleModifiers changes the meaning of records already saved.
  nlohmann::ordered_json json;
  json["version"] = version;
  json["shuffleId"] = shuffleId;
  json["aiHelperMagicUsed"] = aiHelperMagicUsed;
  json["userMagicUsed"] = userMagicUsed;
  json["aiHelperMoveMagicUsage"] = aiHelperMoveMagicUsage;
  nlohmann::ordered_json modifiers = nlohmann::ordered_json::array();
  for (ShuffleModifiers modifier : shuffleModifiers) modifiers.push_back(static_cast<int>(modifier));
  json["shuffleModifiers"] = std::move(modifiers);
  return json.dump();
}

// Throws on text that is not JSON, on a non-object, on a field of the wrong kind and on an unknown
// modifier. LoadFromStorage catches all of these and deletes the stored text.
ShuffleIDUsageManager::RoundData ShuffleIDUsageManager::RoundData::Parse(const std::string& text) {
  const nlohmann::json json = nlohmann::json::parse(text);
  if (!json.is_object()) throw std::runtime_error("round data is not an object");
  RoundData data;
  // Missing fields keep their defaults, as the platform's reader does; a field of the wrong kind
  // is damage, named by its path.
  auto read = [&json](const char* key, auto& into) {
    auto it = json.find(key);
    // An explicit null counts as missing, so the default stays in that case as well.
    if (it == json.end() || it->is_null()) return;
    try {
      it->get_to(into);
    } catch (const nlohmann::json::exception&) {
      throw std::runtime_error(std::string("round data ") + key + " has the wrong kind: " + it->dump());
    }
  };
  read("version", data.version);
  read("shuffleId", data.shuffleId);
  read("aiHelperMagicUsed", data.aiHelperMagicUsed);
  read("userMagicUsed", data.userMagicUsed);
  read("aiHelperMoveMagicUsage", data.aiHelperMoveMagicUsage);
  // Modifiers are read as plain integers first, because a cast would accept a number that names no
  // modifier. The range test relies on AIHelper being the lowest enum value and
  // FoundationUndoEnabled the highest.
  std::vector<int> modifiers;
  read("shuffleModifiers", modifiers);
  for (std::size_t i = 0; i < modifiers.size(); ++i) {
    const int value = modifiers[i];
    if (value < static_cast<int>(ShuffleModifiers::AIHelper) || value > static_cast<int>(ShuffleModifiers::FoundationUndoEnabled)) {
      throw std::runtime_error("round data shuffleModifiers[" + std::to_string(i) + "] is no known modifier: " +
                               std::to_string(value));
    }
    data.shuffleModifiers.push_back(static_cast<ShuffleModifiers>(value));
  }
  return data;
}

// ---- The board listener ----

ShuffleIDUsageManager::MagicUsedBoardListener::MagicUsedBoardListener(BoardV2::SolitaireBoardModel* board)
    : SolitaireBoardComponent(board) {
  // The pointer comes with the event that the manager's constructor publishes. Until it arrives,
  // AttachListeners leaves every move alone.
  EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<ShuffleIDUsageManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<ShuffleIDUsageManager>& e) { manager = e.Instance(); });
}

// Counting waits for the move's valid callback, so a magic move is not counted merely for being
// attached. The conditions are tested again there because they can change in between:
// CustomRelease clears the manager, and a device flag reset can drop the round data, after which
// CountUserMagic would have no record to raise.
void ShuffleIDUsageManager::MagicUsedBoardListener::AttachListeners(BoardV2::MovePayload& payload) {
  if (manager == nullptr || !payload.IsMagicMove()) return;
  payload.validCallback.Add(this, [this](BoardV2::MovePayload& p) {
    if (manager != nullptr && p.IsMagicMove() && !manager->dataChangedAfterDeviceFlagsReset) manager->CountUserMagic();
  });
}

void ShuffleIDUsageManager::MagicUsedBoardListener::CustomRelease() {
  RemoveListenersFromAllBuses();
  manager = nullptr;
}

// ---- The manager ----

ShuffleIDUsageManager::ShuffleIDUsageManager(Sender sender) : sender_(sender ? std::move(sender) : Sender(SendOverWebRequest)) {
  isFirstGameAfterUpdate = true;
  LoadFromStorage();
  Subscribe();
  // Published last, so whoever receives the pointer gets a manager that has already loaded its
  // state and subscribed.
  EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<ShuffleIDUsageManager>>(this));
}

ShuffleIDUsageManager::~ShuffleIDUsageManager() {
  // Ended first, so a reply that arrives later finds the watch dead and does not touch this
  // object. Removing the sticky event keeps later subscribers from being handed a pointer to a
  // destroyed manager.
  liveness_.End();
  UnsubscribeBoardBus();
  EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<ShuffleIDUsageManager>>();
}

void ShuffleIDUsageManager::LoadFromStorage() {
  const std::string stored = QFPlayerPrefs::GetPref(roundDataPPKey, std::string());
  if (!stored.empty()) {
    try {
      currentRoundData = RoundData::Parse(stored);
    } catch (const std::exception& error) {
      Logger::Error(std::string("Could not load round data from storage. Error : ") + error.what());
      // Damaged data would fail the same way on every start.
      QFPlayerPrefs::DeletePref(roundDataPPKey);
    }
  }
  // A record of another version is dropped, not converted. A continued game then finds no record,
  // just as after damaged data.
  if (currentRoundData && currentRoundData->version != RoundData::currentVersion) {
    currentRoundData.reset();
    QFPlayerPrefs::DeletePref(roundDataPPKey);
  }
  // With nothing stored the flag is true, so a fresh install is treated like the first game after
  // an update until ClearFirstGameAfterUpdate stores false.
  isFirstGameAfterUpdate = QFPlayerPrefs::GetPref(firstGameAfterUpdatePPKey, true);
  // The key is tested first to keep "nothing acknowledged yet" (no value) apart from a stored
  // answer; AtFinishAcknowledged treats the two differently.
  if (QFPlayerPrefs::HasKey(lastServerResponseEventParameterPPKey)) {
    lastServerResponseEventParameter = QFPlayerPrefs::GetPref(lastServerResponseEventParameterPPKey, std::string());
  }
}

void ShuffleIDUsageManager::Subscribe() {
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<BaseTournamentManager>& e) { tournamentManager = e.Instance(); });
  bus.AddListener<ApplicationChannel::ApplicationPaused>(this, [this](ApplicationChannel::ApplicationPaused&) { AtApplicationPaused(); });
  bus.AddListener<GameChannel::StartGame>(this, [this](GameChannel::StartGame& e) { AtStartGame(e.players, e.boardBus, e.game); });
  bus.AddListener<GameChannel::BeforeStopGame>(this, [this](GameChannel::BeforeStopGame& e) { AtBeforeStopGame(e.gameResult); });
  bus.AddListener<DxlEventChannel::ResetDeviceFlags>(
      this, [this](DxlEventChannel::ResetDeviceFlags& e) { AtResetDeviceFlags(e.isFromIdentitySwitch); });
  bus.AddListener<DxlEventChannel::FinishedResettingDeviceFlags>(
      this, [this](DxlEventChannel::FinishedResettingDeviceFlags& e) { AtFinishedResettingDeviceFlags(e.dataChanged); });
}

// Counting changes only the record in memory and this is where it reaches storage, so magic used
// after the last pause is lost if the process ends without another one.
void ShuffleIDUsageManager::AtApplicationPaused() {
  if (!gameStarted || !currentRoundData) return;
  try {
    QFPlayerPrefs::SetPref(roundDataPPKey, currentRoundData->ToString());
  } catch (const std::exception& error) {
    Logger::Error(std::string("Could not save round data from storage. Error : ") + error.what());
  }
}

void ShuffleIDUsageManager::AtStartGame(const std::vector<IRoundPlayer*>& players, const std::shared_ptr<IEventBus>& bus,
                                        GameKlondikeBase* game) {
  gameStarted = true;
  localPlayer = nullptr;
  for (IRoundPlayer* player : players) {
    if (player != nullptr && player->IsLocalPlayer()) {
      localPlayer = player;
      break;
    }
  }
  // The previous game's bus is left before the new one is taken; otherwise its card moves would go
  // on raising the count of the new round.
  UnsubscribeBoardBus();
  boardBus = bus;
  if (boardBus) {
    boardBus->AddListener<BoardChannel::AfterCardsReachedDestination>(this, [this](BoardChannel::AfterCardsReachedDestination& e) {
      if (e.moveCardSource == BoardChannel::MoveCardSource::MAGIC || e.moveCardSource == BoardChannel::MoveCardSource::FREE_MAGIC) {
        CountUserMagic();
      }
    });
  }

  ITournament* model = tournamentManager ? tournamentManager->GetCurrentTournamentModel() : nullptr;
  // The practice model is asked for only when there is no current tournament model.
  if (model == nullptr && tournamentManager != nullptr) model = tournamentManager->GetPracticeGameModel();
  if (model == nullptr) {
    // Every round has a model; without one there is no deal to report.
    Logger::Error("ShuffleIDUsageManager : no tournament model at round start");
    return;
  }
  ShuffleModel shuffle = model->GetCurrentShuffle();
  const bool continued = model->CurrentRoundIsContinue();

  int helperMagic = 0;
  std::vector<int> helperMoves;
  auto* local = dynamic_cast<Player*>(localPlayer);
  if (local != nullptr && local->managers && local->managers->playerAutoController != nullptr) {
    const IPlayerAutoController& controller = *local->managers->playerAutoController;
    helperMagic = controller.GetMagicUsed();
    helperMoves.assign(controller.GetMoveMagicUsage().begin(), controller.GetMoveMagicUsage().end());
  }
  // The board's helper is read second and replaces both values from the auto controller, even when
  // its own count is zero.
  if (game != nullptr) {
    BoardV2::SolitaireBoardModel* board = game->GetUserBoard();
    BoardV2::PlayerHelper* helper = board && board->managers ? board->managers->GetComponent<BoardV2::PlayerHelper>() : nullptr;
    if (helper != nullptr) {
      helperMagic = helper->GetMagicUsed();
      helperMoves.assign(helper->GetMoveMagicUsage().begin(), helper->GetMoveMagicUsage().end());
    }
  }

  // The scenario is set before the deal is published and before GetValue is read, so debug
  // listeners and the record both see the updated deal.
  shuffle.UpdateScenario(ParseMagicMovesIntoScenario(&helperMoves));
  DebugChannel::ShuffleModelData deal;
  deal.value = std::make_shared<const ShuffleModel>(shuffle);
  EventBus::Instance().Publish(deal);

  // Only a new round sends a start report. A continued round either resumes its record or gets a
  // new one without a report, since its start belongs to an earlier moment.
  if (!continued) {
    if (isFirstGameAfterUpdate) ClearFirstGameAfterUpdate();
    currentRoundData = NewRoundData(shuffle.GetValue(), helperMagic, helperMoves, game);
    SendStart();
    return;
  }
  if (!currentRoundData) {
    // A game carried over an update without a record stays untracked: CountUserMagic ignores it
    // while the flag is set, and the flag is cleared when the game stops.
    if (isFirstGameAfterUpdate) return;
    currentRoundData = NewRoundData(shuffle.GetValue(), helperMagic, helperMoves, game);
    return;
  }
  // A different shuffle id is only logged and the stored record stays in use, while different
  // modifiers below replace the record.
  if (currentRoundData->shuffleId != shuffle.GetValue()) Logger::Error("ShuffleIDUsageManager : Shuffle id mismatch!");
  const std::vector<ShuffleModifiers> current = game ? game->GetModifiers() : std::vector<ShuffleModifiers>{};
  const std::vector<ShuffleModifiers>& stored = currentRoundData->shuffleModifiers;
  // Order does not matter: {Magnet, Basement} matches a stored {Basement, Magnet}. Without the
  // size test, a current list that had lost a modifier would still match.
  const bool same = current.size() == stored.size() &&
                    std::all_of(current.begin(), current.end(), [&stored](ShuffleModifiers m) {
                      return std::find(stored.begin(), stored.end(), m) != stored.end();
                    });
  if (!same) {
    Logger::Error("ShuffleIDUsageManager : modifiers mismatch!");
    currentRoundData = NewRoundData(shuffle.GetValue(), helperMagic, helperMoves, game);
  }
}

// Without a game the modifier list is empty, which ModifiersParameter reports as "{}".
ShuffleIDUsageManager::RoundData ShuffleIDUsageManager::NewRoundData(int shuffle, int helperMagic,
                                                                     const std::vector<int>& helperMoves,
                                                                     GameKlondikeBase* game) const {
  return RoundData(shuffle, helperMagic, helperMoves, game ? game->GetModifiers() : std::vector<ShuffleModifiers>{});
}

// Reached from the board bus for cards moved by MAGIC or FREE_MAGIC, and from the board listener
// for valid magic moves. Magic used outside a started game is ignored without a log entry.
void ShuffleIDUsageManager::CountUserMagic() {
  if (!gameStarted || isFirstGameAfterUpdate) return;
  if (!currentRoundData) {
    Logger::Error(kNotInitialized);
    return;
  }
  ++currentRoundData->userMagicUsed;
}

void ShuffleIDUsageManager::AtBeforeStopGame(const std::shared_ptr<IEndGameResult>& result) {
  UnsubscribeBoardBus();
  // A stop caused by a device flag reset is not a played-out game, so nothing is reported. Each
  // flag is used up by the stop it suppresses.
  if (resetDeviceFlagsInProgress) {
    resetDeviceFlagsInProgress = false;
    return;
  }
  if (dataChangedAfterDeviceFlagsReset) {
    dataChangedAfterDeviceFlagsReset = false;
    return;
  }
  gameStarted = false;
  if (isFirstGameAfterUpdate) {
    ClearFirstGameAfterUpdate();
    return;
  }
  if (!currentRoundData) {
    Logger::Error(kFinishedUninitialized);
    return;
  }
  // The report has to go out before the record is dropped, because Send reads from it. Without a
  // result no finish is sent, but the record is dropped all the same.
  if (result) {
    currentRoundData->gameResult = result;
    SendFinish();
  }
  DropStoredRoundData();
}

void ShuffleIDUsageManager::AtResetDeviceFlags(bool fromIdentitySwitch) {
  if (fromIdentitySwitch) resetDeviceFlagsInProgress = true;
}

// A reset that left the data unchanged keeps the current round. Otherwise the record goes at once,
// and the flag makes the next stop skip its report.
void ShuffleIDUsageManager::AtFinishedResettingDeviceFlags(bool dataChanged) {
  if (!dataChanged) return;
  currentRoundData.reset();
  QFPlayerPrefs::SetPref(roundDataPPKey, std::string());
  dataChangedAfterDeviceFlagsReset = true;
}

// Memory and storage change together, so a restart does not bring the flag back.
void ShuffleIDUsageManager::ClearFirstGameAfterUpdate() {
  isFirstGameAfterUpdate = false;
  QFPlayerPrefs::SetPref(firstGameAfterUpdatePPKey, false);
}

void ShuffleIDUsageManager::DropStoredRoundData() {
  currentRoundData.reset();
  QFPlayerPrefs::DeletePref(roundDataPPKey);
}

void ShuffleIDUsageManager::UnsubscribeBoardBus() {
  if (boardBus) boardBus->RemoveAllListeners<BoardChannel::AfterCardsReachedDestination>(this);
  boardBus.reset();
}

std::string ShuffleIDUsageManager::Address() {
  return ConfigManager::ConfigUrls().Qfapi_base() + "/shuffleUsage/v" + std::to_string(RoundData::GetApiVersion()) + "/Update";
}

void ShuffleIDUsageManager::SendStart() { Send("start", true); }

// Needs a current record with its result already set; AtBeforeStopGame sees to both before
// calling.
void ShuffleIDUsageManager::SendFinish() {
  Send(GetEndResultLabel(currentRoundData->gameResult, currentRoundData->userMagicUsed), false);
}

// The current record must exist. Everything the request needs is copied into strings here, so the
// caller may drop the record while the reply is still pending.
void ShuffleIDUsageManager::Send(const std::string& label, bool start) {
  const RoundData& data = *currentRoundData;
  const std::string url = Address();
  DebugLog::Text("ShuffleIDUsage sending: " + url + " " + data.ToString() + (start ? "" : " label=" + label));
  std::vector<std::pair<std::string, std::string>> params{
      {"shuffleId", std::to_string(data.shuffleId)},
      {"modifiers", ModifiersParameter(data.shuffleModifiers, data.aiHelperMoveMagicUsage)},
      {"event", label}};
  platform::LivenessWatch alive = liveness_.Watch();
  sender_(url, std::move(params), [this, alive, start](bool success, const std::optional<std::string>& reply) {
    // A failed report leaves the last acknowledged answer as it was, so the next acknowledged one
    // is compared with the last report that did get through. The watch is tested before any member
    // is used.
    if (!success || !platform::IsAlive(alive)) return;
    // The server's word is kept in the log only; the acknowledgement alone counts.
    if (std::optional<std::string> message = ReplyMessage(reply)) Logger::Info("ShuffleIDUsage server message: " + *message);
    if (start) {
      AtStartAcknowledged();
    } else {
      AtFinishAcknowledged();
    }
  });
}

// Takes the text at data.message. An absent or unreadable reply, or a null message, gives none,
// and the acknowledgement still counts.
std::optional<std::string> ShuffleIDUsageManager::ReplyMessage(const std::optional<std::string>& reply) {
  if (!reply) return std::nullopt;
  const std::optional<Json> json = ReadServerReply(*reply);
  const Json* message = json ? ReplyMember(ReplyMember(&*json, "data"), "message") : nullptr;
  if (message == nullptr || message->is_null()) return std::nullopt;
  return ReplyText(message);
}

void ShuffleIDUsageManager::AtStartAcknowledged() {
  // An empty last answer means the previous acknowledged report was a start: its finish was lost.
  if (lastServerResponseEventParameter && lastServerResponseEventParameter->empty()) {
    EventBus::Instance().Publish(ShuffleIDUsageChannel::ShuffleIDUsageTrackingError(true));
  }
  lastServerResponseEventParameter = std::string();
  QFPlayerPrefs::SetPref(lastServerResponseEventParameterPPKey, std::string());
}

void ShuffleIDUsageManager::AtFinishAcknowledged() {
  // A finish should follow an acknowledged start. No answer at all, or a previous finish, means
  // that start was never acknowledged; the event then carries false, where a lost finish carries
  // true.
  if (!lastServerResponseEventParameter || *lastServerResponseEventParameter == "event") {
    EventBus::Instance().Publish(ShuffleIDUsageChannel::ShuffleIDUsageTrackingError(false));
  }
  lastServerResponseEventParameter = std::string("event");
  QFPlayerPrefs::SetPref(lastServerResponseEventParameterPPKey, std::string("event"));
}

std::string ShuffleIDUsageManager::GetCurrentAiHelperScenario() const {
  if (!currentRoundData) return "A";
  return ParseMagicMovesIntoScenario(&currentRoundData->aiHelperMoveMagicUsage);
}

// Values from 50 to 99 count as mid and from 100 up as late; lower ones are ignored. {12, 63, 104}
// gives one mid and one late, so "D". Combinations without a letter of their own, such as two
// mids, fall back to "A", as does an empty list.
std::string ShuffleIDUsageManager::ParseMagicMovesIntoScenario(const std::vector<int>* moves) {
  if (moves == nullptr) return "A";
  int mid = 0;
  int late = 0;
  for (int move : *moves) {
    if (move >= 100) {
      ++late;
    } else if (move >= 50) {
      ++mid;
    }
  }
  if (mid == 1 && late == 0) return "B";
  if (mid == 0 && late == 1) return "C";
  if (mid == 1 && late == 1) return "D";
  if (mid == 0 && late == 2) return "E";
  if (mid == 1 && late == 2) return "F";
  return "A";
}

// Wins give the exact count up to 5 and share one label from 6 on: Won with 3 gives
// "win_points_3_magic", with 8 "win_points_6p_magic". Other results only tell none from some.
std::string ShuffleIDUsageManager::GetEndResultLabel(const std::shared_ptr<IEndGameResult>& result, int n) {
  if (!result) {
    Logger::Error("Game result not set yet!");
    return "";
  }
  const std::string count = std::to_string(n);
  switch (result->GetResult()) {
    case ResultType::Won: return n <= 5 ? "win_points_" + count + "_magic" : "win_points_6p_magic";
    case ResultType::Won4K: return n <= 5 ? "win_" + count + "_magic" : "win_6p_magic";
    case ResultType::LosePower: return n == 0 ? "lose_event_0_magic" : "lose_event_1p_magic";
    case ResultType::Lost4K: return n == 0 ? "lose_4k_0_magic" : "lose_4k_1p_magic";
    default: return n == 0 ? "lose_0_magic" : "lose_1p_magic";
  }
}

// Builds the object by hand in the order of the list, with every value a quoted string, even true
// and false. {AIHelper, Magnet} with helper moves {63} gives { "scenario":"B", "magnet":"true"}.
std::string ShuffleIDUsageManager::ModifiersParameter(const std::vector<ShuffleModifiers>& modifiers,
                                                      const std::vector<int>& helperMoves) {
  if (modifiers.empty()) return "{}";
  std::string entries;
  for (ShuffleModifiers modifier : modifiers) {
    const char* key = nullptr;
    std::string value = "true";
    switch (modifier) {
      case ShuffleModifiers::AIHelper:
        key = "scenario";
        value = ParseMagicMovesIntoScenario(&helperMoves);
        break;
      case ShuffleModifiers::Puzzle_v1: key = "puzzle_v1"; break;
      case ShuffleModifiers::Basement: key = "basement_event"; break;
      case ShuffleModifiers::CantMoveCardsFromFoundation:
        key = "foundation";
        value = "false";
        break;
      case ShuffleModifiers::Magnet: key = "magnet"; break;
      case ShuffleModifiers::FoundationUndoEnabled: key = "foundation_undo"; break;
    }
    // A value outside the list has no key on the server; it is left out.
    if (key == nullptr) continue;
    if (!entries.empty()) entries += ", ";
    entries += nlohmann::json(key).dump() + ":" + nlohmann::json(value).dump();
  }
  return "{ " + entries + "}";
}

}  // namespace Quenfold
