/*
 * Offers debug commands that end, win, lose, pause or otherwise steer the current round. Listeners
 * for the round's start and end keep the state these commands read: whether a round runs, its
 * players, the local player and one opponent. An ending command first lets a one-board round close
 * itself; otherwise it marks the round's own end manager as finished, sets scores if it has any,
 * and publishes the closing events itself. Without a running GameKlondikeBase the commands work on
 * the classic board's player data.
 */
#include "round/debug/debug_game.h"

#include <charconv>
#include <exception>
#include <memory>
#include <string_view>
#include <system_error>
#include <utility>

#include "board/aids/auto_win_board_v2.h"
#include "board/aids/magnet_board_v2.h"
#include "board/cards/board_state.h"
#include "board/model/board_channel.h"
#include "board/model/board_controller.h"
#include "board/model/board_v2_channel.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "classic_board/solitaire_board_model.h"
#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "platform/input/input.h"
#include "platform/input/key.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/system/application.h"
#include "round/deals/shuffle_manager.h"
#include "round/end_game/end_game_manager_board_v2.h"
#include "round/game/game_sdr1_board_v2.h"
#include "round/end_game/multiple_board_end_game_manager.h"
#include "round/game/game_klondike_base.h"
#include "round/game_channel.h"
#include "round/i_player_auto_controller.h"
#include "round/players/player.h"
#include "round/players/player_game_data.h"
#include "round/players/player_game_data_board_v2.h"
#include "round/players/player_managers.h"
#include "round/results/end_game_result.h"
#include "round/results/round_result_base.h"
#include "round/results/end_game_result_board_v2.h"
#include "round/score/multiple_solitaire_board_managers.h"

namespace Quenfold {

namespace {

// From this score on a board counts as having sent every card.
constexpr std::int64_t kFourKingsPoints = 154;
constexpr std::int32_t kClassicDeckCards = 52;

// Succeeds only when the number fills the whole text: "12" gives 12, while "12a", " 12", "+12" and
// an empty text fail, as does a number too large for T. A failed call may still have written the
// value, as "12a" leaves 12 in it, so callers must go by the answer.
template <class T>
bool ParseWhole(std::string_view text, T& value) {
  const char* end = text.data() + text.size();
  auto [at, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && at == end && !text.empty();
}

// The player's board from the running driver; a driver that refuses raises its error.
BoardV2::SolitaireBoardModel* BoardOf(GameKlondikeBase& game, Player* player) {
  try {
    return game.GetPlayerBoard(player);
  } catch (const std::exception& e) {
    // Whatever standard exception the driver threw, callers see one type, with the driver's own
    // text after the prefix.
    throw InvalidOperationException(std::string(DebugGame::kNoPlayerBoardMessage) + e.what());
  }
}

// A one-board driver (the Orlun one) refuses the players' boards; its user's board is its only
// one. None when the driver has no such board either.
BoardV2::SolitaireBoardModel* LoneUserBoard(GameKlondikeBase& game) {
  try {
    return game.GetUserBoard();
  } catch (const std::exception&) {
    return nullptr;
  }
}

// A refusal is an exception. A driver that returns a null board without throwing counts as
// accepting.
bool RefusesPlayerBoards(GameKlondikeBase& game, Player* player) {
  try {
    game.GetPlayerBoard(player);
    return false;
  } catch (const std::exception&) {
    return true;
  }
}

std::int32_t PlayingCards(BoardV2::SolitaireBoardModel& board) {
  if (!board.boardController || !board.boardController->boardState) return 0;
  return static_cast<std::int32_t>(board.boardController->boardState->GetAllCards(BoardV2::Card::Type::PlayingCard).size());
}

// At 154 points and above the cards sent are raised to the board's full count of playing cards, so
// score and cards agree; at 153 they stay as they were. The score event goes out even when the
// board has no score data, as long as it has a bus.
void SetBoardScore(BoardV2::SolitaireBoardModel& board, Player* player, std::int64_t points) {
  BoardV2::PlayerGameDataBoardV2* data =
      board.managers ? board.managers->GetComponent<BoardV2::PlayerGameDataBoardV2>() : nullptr;
  if (data) {
    data->SetScore(points);
    if (points >= kFourKingsPoints) data->CardsSent = PlayingCards(board);
  }
  if (board.myBus) board.myBus->Publish(BoardV2Channel::ScoreUpdateEvent(points, 0, player, nullptr, false));
}

platform::SceneObject* BuildDebugGame(platform::SceneObject* parent) {
  platform::SceneObject* object = platform::SceneObject::Create("DebugGame", parent);
  object->AddComponent<DebugGame>();
  return object;
}

#if QF_DEVELOPMENT_BUILD
// The variable exists for its initializer, which registers the template during static
// initialization; nothing reads it afterwards.
[[maybe_unused]] const bool debugGameRegistered = [] {
  DebugGame::RegisterTemplate();
  return true;
}();
#endif

}  // namespace

void DebugGame::RegisterTemplate() { platform::TemplateRegistry::Register(kTemplateName, BuildDebugGame); }

void DebugGame::Start() {
  // Outside a debug build neither the listeners nor the commands are set up.
  if (!platform::Application::IsDebugBuild()) return;
  QFBehaviour::Start();
  // The channel is sticky, so a manager announced before this object started is delivered as well.
  // Until one arrives the pointer is unset, which is why the shuffle commands check it.
  eventBus->AddListener<StickyChannel::ProviderRequestAsync<ShuffleManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<ShuffleManager>& e) { shuffleManager = e.Instance(); });
  eventBus->AddListener<GameChannel::StartGame>(this, [this](GameChannel::StartGame& e) {
    // Rebuilt in full at each start, so no player of the previous round is left behind. With
    // several opponents the last one in the list is kept: the user, then A, then B leaves B.
    currentGamePlayers = AsPlayers(e.players);
    localPlayer = nullptr;
    otherRandomPlayer = nullptr;
    for (Player* player : currentGamePlayers) {
      if (!player) continue;
      if (player->isLocalPlayer) {
        localPlayer = player;
      } else {
        otherRandomPlayer = player;
      }
    }
    gameRunning = true;
  });
  // The round stops counting as running here, but the players stay known until TheGameHasFinished.
  // In between, the commands that check gameRunning do nothing, which also keeps a second end
  // command from closing the round again.
  eventBus->AddListener<GameChannel::BeforeStopGame>(this, [this](GameChannel::BeforeStopGame&) { gameRunning = false; });
  eventBus->AddListener<GameChannel::TheGameHasFinished>(this, [this](GameChannel::TheGameHasFinished&) {
    currentGamePlayers.clear();
    localPlayer = nullptr;
    otherRandomPlayer = nullptr;
  });
  AddCommands();
}

// A release of N is all it looks for, so it sleeps until input comes.
void DebugGame::Update() {
  if (platform::Input::GetKeyUp(platform::Key::N)) {
    EnableNewGameButton();
  } else {
    PauseUntilInput();
  }
}

// The path is the event's own: registered again at every opening, it is built once.
void DebugGame::Add(std::string path, std::function<void(DebugGame&)> action) {
  // The published function can outlive this object, so it checks the liveness token before it
  // touches self. The action receives the object as an argument and needs no pointer of its own.
  eventBus->Publish(DebugChannel::AddDebugFunction(std::move(path), [alive = Liveness(), self = this, action = std::move(action)] {
    if (platform::IsAlive(alive)) action(*self);
  }));
}

void DebugGame::AddWithParam(std::string path, std::string defaultValue,
                             std::function<void(DebugGame&, const std::string&)> action) {
  DebugChannel::AddDebugFunctionWithParam command;
  command.name = std::move(path);
  command.defaultParamvalue = std::move(defaultValue);
  command.functionWithParam = [alive = Liveness(), self = this, action = std::move(action)](const std::string& text) {
    if (platform::IsAlive(alive)) action(*self, text);
  };
  eventBus->Publish(command);
}

void DebugGame::AddCommands() {
  Add("Game/End game", [](DebugGame& d) { d.EndGame(); });
  // The opponent's points come first and the user's second, so 100 and 101 is a win by one point.
  Add("Game/Win game", [](DebugGame& d) { d.EndGameWithScores(100, 101); });
  Add("Game/Win game 4K", [](DebugGame& d) { d.WinGame4K(); });
  Add("Game/Lose game", [](DebugGame& d) { d.EndGameWithScores(100, 90); });
  for (int points = 1; points <= 5; ++points) {
    const std::string label = std::to_string(points) + (points == 1 ? " Point" : " Points");
    // Gives the user 99 down to 95 points against 100. The loop variable is captured by value
    // because the command runs long after the loop has ended.
    Add("Game/Lose game narrow/" + label, [points](DebugGame& d) { d.EndGameWithScores(100, 100 - points); });
  }
  // The opponent stands exactly on the four-kings mark, which makes this a four-kings loss and not
  // a plain one.
  Add("Game/Lose game 4K", [](DebugGame& d) { d.EndGameWithScores(kFourKingsPoints, 100); });
  Add("Game/Draw game", [](DebugGame& d) { d.EndGameWithScores(100, 100); });
  Add("Game/Stop AI", [](DebugGame& d) { d.SetOpponentPlaying(false); });
  Add("Game/Start AI", [](DebugGame& d) { d.SetOpponentPlaying(true); });
  Add("Game/Enable NewGame Button", [](DebugGame& d) { d.EnableNewGameButton(); });
  Add("Game/Pause game", [](DebugGame& d) { d.eventBus->Publish(GameChannel::PauseGame()); });
  Add("Game/Resume game", [](DebugGame& d) { d.eventBus->Publish(GameChannel::ResumeGame()); });
  // Draws the user's whole draw pile, a tap a frame, in a head-to-head round.
  Add("Game/Fast draw clicker", [](DebugGame&) {
    if (auto* game = dynamic_cast<GameSDR1BoardV2*>(GameKlondikeBase::Instance())) game->StartFastDrawClicker();
  });
  Add("Various/Magic button anim START", [](DebugGame& d) { d.eventBus->Publish(BoardChannel::AnimateBeingBehind(true)); });
  Add("Various/Magic button anim STOP", [](DebugGame& d) { d.eventBus->Publish(BoardChannel::AnimateBeingBehind(false)); });
  AddWithParam("Shuffle ID/Set forced shuffle ID", "-1", [](DebugGame& d, const std::string& text) {
    std::int32_t id = 0;
    // Not a deal number: the override stays as it was.
    if (!ParseWhole(text, id)) throw FormatException("Input string was not in a correct format: \"" + text + "\"");
    // Any whole number is stored, but ShuffleManager treats only those from 1 up as an override,
    // so 0 or a negative number switches it off. The text is parsed before the manager is checked,
    // so bad text raises even when there is no manager.
    if (d.shuffleManager) d.shuffleManager->forceShuffleId = id;
  });
  Add("Shuffle ID/Reset shuffle ID", [](DebugGame& d) {
    if (d.shuffleManager) d.shuffleManager->forceShuffleId = -1;
  });
  // The flag is static: it needs no instance and keeps its value from one round to the next until
  // it is set again.
  Add("Game/Go To Last Round : TRUE", [](DebugGame&) { goToLastRound = true; });
  Add("Game/Go To Last Round : FALSE", [](DebugGame&) { goToLastRound = false; });
}

// Answers whether the caller may close the round itself, and marks the round's own end manager as
// finished so that it does not close it a second time. False means no round is running or that
// manager has already ended it. True without any marking means there was no driver, board or
// manager to mark.
bool DebugGame::TakeOverTheEnd() {
  if (!gameRunning) return false;
  GameKlondikeBase* game = GameKlondikeBase::Instance();
  BoardV2::SolitaireBoardModel* userBoard = game ? game->GetUserBoard() : nullptr;
  if (!userBoard) return true;
  // A shared manager with an end manager takes precedence; the board's own one is looked up only
  // when there is none.
  if (auto* shared = dynamic_cast<BoardV2::MultipleSolitaireBoardManagers*>(userBoard->sharedManagers);
      shared && shared->endgameManager) {
    MultipleBoardEndGameManager& manager = *shared->endgameManager;
    // Either flag alone is enough to refuse, and neither is changed in that case.
    if (manager.gameFinished || manager.gameStopped) return false;
    // The real closing stops at both.
    manager.gameFinished = true;
    manager.gameStopped = true;
    return true;
  }
  if (auto* manager = userBoard->managers ? userBoard->managers->GetComponent<BoardV2::EndGameManagerBoardV2>() : nullptr) {
    if (manager->Finished()) return false;
    manager->MarkFinished();
  }
  return true;
}

void DebugGame::PublishEnd() {
  // Without a running driver the round is the classic board's, whose players carry their scores.
  std::shared_ptr<RoundResultBase> result;
  if (GameKlondikeBase::Instance() == nullptr) {
    result = std::make_shared<RAVazuruzud::EndGameResult>(currentGamePlayers, fullTimeElapsed, false, 0);
  } else {
    result = std::make_shared<BoardV2::EndGameResultBoardV2>(currentGamePlayers, fullTimeElapsed);
  }
  // The result is built before the first event because the listeners set up in Start react to
  // these events too: this one ends gameRunning, and the last one empties currentGamePlayers. The
  // first and last event share the same result object.
  eventBus->Publish(GameChannel::BeforeStopGame(result));
  eventBus->Publish(GameChannel::StopGame());
  eventBus->Publish(GameChannel::TheGameHasFinished(result));
}

// Answers a board only when a round runs under a driver, there is no opponent, and the driver
// throws when asked for the local player's board. A single-player driver that does answer, as
// BoardTestSceneGame does, is not counted here and goes the ordinary way.
BoardV2::SolitaireBoardModel* DebugGame::OneBoardRoundsBoard() {
  GameKlondikeBase* game = GameKlondikeBase::Instance();
  if (!gameRunning || game == nullptr || otherRandomPlayer != nullptr || !RefusesPlayerBoards(*game, localPlayer))
    return nullptr;
  return LoneUserBoard(*game);
}

// The board's own end-of-round manager closes the round with the result its game keeps (the
// Orlun climb reads only its own), told by the finish message what the round came to.
bool DebugGame::FinishOneBoardRound(std::optional<ResultType> result) {
  BoardV2::SolitaireBoardModel* board = OneBoardRoundsBoard();
  // False means nothing was published and the caller has to close the round itself. Callers try
  // this before TakeOverTheEnd, since that would mark as finished the very manager that is meant
  // to act on this message.
  if (board == nullptr || !board->myBus) return false;
  board->myBus->Publish(BoardChannel::UserFinishedGame(localPlayer, false, true, result));
  return true;
}

void DebugGame::EndGame() {
  if (!gameRunning) return;
  // No outcome is given, so the finish message leaves the result open.
  if (FinishOneBoardRound(std::nullopt)) return;
  // The result is read from the players' boards: a driver that refuses them gets nothing closed.
  if (GameKlondikeBase* game = GameKlondikeBase::Instance()) BoardOf(*game, localPlayer);
  // Comes after the board check because the marking is not undone: had BoardOf raised afterwards,
  // the round would be marked finished with no end published.
  if (!TakeOverTheEnd()) return;
  PublishEnd();
}

// Ends the round as if these scores had been reached. For a lone board the points only choose the
// outcome: 100 against 101 is Won, 100 against 100 is Draw, 100 against 90 is Lost, and 154
// against 100 is Lost4K. The comparison runs in that order, so the four-kings mark matters only
// once the user is behind.
void DebugGame::EndGameWithScores(std::int64_t opponentPoints, std::int64_t userPoints) {
  if (!gameRunning) return;
  // Alone on its board the user wins, draws or loses (against a four-kings score, a four-kings
  // loss) by the scores given.
  const ResultType alone = userPoints > opponentPoints    ? ResultType::Won
                           : userPoints == opponentPoints ? ResultType::Draw
                           : opponentPoints >= kFourKingsPoints ? ResultType::Lost4K
                                                                : ResultType::Lost;
  if (FinishOneBoardRound(alone)) return;
  GameKlondikeBase* game = GameKlondikeBase::Instance();
  if (game) {
    // Both boards first, so a refusing driver changes neither.
    BoardV2::SolitaireBoardModel* userBoard = BoardOf(*game, localPlayer);
    BoardV2::SolitaireBoardModel* opponentBoard = otherRandomPlayer ? BoardOf(*game, otherRandomPlayer) : nullptr;
    // Done before the scores are written, so the round's own manager already counts as finished
    // when the score events go out.
    if (!TakeOverTheEnd()) return;
    // Without an opponent the given points are not written, and the result is built from the
    // boards as they stand.
    if (otherRandomPlayer) {
      if (opponentBoard) SetBoardScore(*opponentBoard, otherRandomPlayer, opponentPoints);
      if (userBoard) SetBoardScore(*userBoard, localPlayer, userPoints);
    }
  } else {
    if (!TakeOverTheEnd()) return;
    // Both players need their data or neither score is changed, so the two stay comparable. The
    // end is published in either case.
    if (otherRandomPlayer && otherRandomPlayer->gameData && localPlayer && localPlayer->gameData) {
      otherRandomPlayer->gameData->SetPlayerScore(opponentPoints);
      localPlayer->gameData->SetPlayerScore(userPoints);
      // The classic result reads the cards sent: an opponent past the mark sent its whole deck.
      if (opponentPoints >= kFourKingsPoints) otherRandomPlayer->gameData->CardsSent = kClassicDeckCards;
    }
  }
  PublishEnd();
}

// Wins by really sending the cards home, not by setting a score. It publishes no end and does not
// call TakeOverTheEnd, which leaves the round's own manager free to close the round.
void DebugGame::WinGame4K() {
  if (!gameRunning) return;
  GameKlondikeBase* game = GameKlondikeBase::Instance();
  if (!game) {
    // The classic driver: the user's board sends its cards home and its own end-of-round manager
    // closes the round once the last one lands.
    if (localPlayer && localPlayer->gameData && localPlayer->gameData->board) {
      localPlayer->gameData->board->FillFoundations();
    }
    return;
  }
  // The one-board case is tried first because BoardOf would raise for such a driver.
  BoardV2::SolitaireBoardModel* userBoard = OneBoardRoundsBoard();
  if (userBoard == nullptr) userBoard = BoardOf(*game, localPlayer);
  if (!userBoard || !userBoard->managers) return;
  // Paused before the fill begins, so the magnet is not at work while the cards go home.
  if (auto* magnet = userBoard->managers->GetComponent<BoardV2::MagnetBoardV2>()) magnet->Pause();
  if (auto* autoWin = userBoard->managers->GetComponent<BoardV2::AutoWinBoardV2>()) autoWin->FillFoundations();
}

// The opponent's engine sits in a different place for each kind of board: among the board's
// managers under a driver, in the player's managers on the classic board. With no opponent or no
// engine nothing happens, while a driver that refuses the opponent's board raises from BoardOf.
void DebugGame::SetOpponentPlaying(bool playing) {
  if (!gameRunning || otherRandomPlayer == nullptr) return;
  IPlayerAutoController* engine = nullptr;
  if (GameKlondikeBase* game = GameKlondikeBase::Instance()) {
    BoardV2::SolitaireBoardModel* board = BoardOf(*game, otherRandomPlayer);
    engine = board && board->managers ? board->managers->GetComponent<IPlayerAutoController>() : nullptr;
  } else if (otherRandomPlayer->managers) {
    engine = otherRandomPlayer->managers->playerAutoController;
  }
  if (engine == nullptr) return;
  if (playing) {
    engine->Start();
  } else {
    engine->Stop();
  }
}

// Does not ask whether a round is running, so it also works once play has stopped. When a driver
// exists the classic board is not tried, even if the driver has no board to offer; after
// TheGameHasFinished the classic way finds no local player and does nothing.
void DebugGame::EnableNewGameButton() {
  GameKlondikeBase* game = GameKlondikeBase::Instance();
  if (game) {
    if (BoardV2::SolitaireBoardModel* board = game->GetUserBoard(); board && board->myBus) {
      board->myBus->Publish(BoardChannel::EnableNewGameButton());
    }
    return;
  }
  if (localPlayer && localPlayer->gameData && localPlayer->gameData->board && localPlayer->gameData->board->myBus) {
    localPlayer->gameData->board->myBus->Publish(BoardChannel::EnableNewGameButton());
  }
}

}  // namespace Quenfold
