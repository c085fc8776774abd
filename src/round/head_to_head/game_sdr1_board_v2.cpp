// The head-to-head driver builds on the round's deals, countdown, scores and end of round, so its code
// sits above them; its header stays with the other drivers'.
#include "round/game/game_sdr1_board_v2.h"

#include <exception>
#include <string>
#include <utility>

#include "account/dxl_event_channel.h"
#include "account/user_manager.h"
#include "board/aids/auto_win_board_v2.h"
#include "board/aids/magic_manager_board_v2.h"
#include "board/aids/magnet_board_v2.h"
#include "board/cards/board_state.h"
#include "board/cards/shuffler.h"
#include "board/hints/auto_hint.h"
#include "board/hints/hint_manager.h"
#include "board/hints/hint_strategy.h"
#include "board/model/board_controller.h"
#include "board/model/deck_dealer.h"
#include "board/new_game/new_game_button_manager.h"
#include "board/rules/klondike_card_rules.h"
#include "board/undo/klondike_move_history.h"
#include "board/undo/undo_manager.h"
#include "board/aids/input_blocker.h"
#include "board/model/board_channel.h"
#include "board/model/board_channel_classic.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "board_view/views/board_animator_without_animations.h"
#include "board_view/views/solitaire_board_view.h"
#include "core/base/game_object_helper.h"
#include "core/util/logger.h"
#include "economy/shop_channel.h"
#include "platform/scene/engine.h"
#include "platform/ui/image.h"
#include "round/deals/shuffle_id_usage_manager.h"
#include "round/end_game/end_game_timer.h"
#include "round/end_game/multiple_board_end_game_manager.h"
#include "round/game_channel.h"
#include "round/players/player.h"
#include "round/players/player_game_data_board_v2.h"
#include "round/score/bonus_manager_board_v2.h"
#include "round/score/multiple_solitaire_board_managers.h"
#include "round/score/player_score_bonus_cards_board_v2.h"
#include "round/score/player_score_sdr1.h"
#include "round/score/players_score_manager.h"
#include "round/tracking/tracking_events_manager.h"

namespace Quenfold {

using BoardV2::SolitaireBoardModel;

GameSDR1BoardV2::GameSDR1BoardV2() : GameKlondikeBase(RegisterAtAwake{}) {}

GameSDR1BoardV2::~GameSDR1BoardV2() { ReleaseBoards(); }

IEventBus& GameSDR1BoardV2::Bus() const { return eventBus ? *eventBus : EventBus::Instance(); }

void GameSDR1BoardV2::Start() {
  GameKlondikeBase::Start();
  IEventBus& bus = *eventBus;
  platform::SceneObject* layer = GameObjectHelper::FindChildRecursive(GetSceneObject(), kTouchInputLayerName);
  if (!layer) layer = platform::Engine::Current().FindObject(kTouchInputLayerName);
  touchInputLayer = layer;

  bus.AddListener<GameChannel::PauseGame>(this, [this](GameChannel::PauseGame&) {
    gamePaused = true;
    SetPhase(RoundPhases::WithPause(phase_, true));
    SetTouchInputLocked(true);
  });
  bus.AddListener<GameChannel::ResumeGame>(this, [this](GameChannel::ResumeGame&) {
    gamePaused = false;
    SetPhase(RoundPhases::WithPause(phase_, false));
    SetTouchInputLocked(false);
  });
  bus.AddListener<GameChannel::BeforeStopGame>(
      this, [this](GameChannel::BeforeStopGame&) { eventBus->Publish(ShopChannel::ShopBlockerPressed()); });
  bus.AddListener<GameChannel::StopGame>(this, [this](GameChannel::StopGame&) {
    // The stop goes on whatever the touch layer does.
    try {
      SetTouchInputLocked(true);
    } catch (const std::exception& error) {
      Logger::Exception(error);
    }
  });
  bus.AddListener<GameChannel::TheGameHasFinished>(this, [this](GameChannel::TheGameHasFinished&) { AtGameFinished(); });
  bus.AddListener<ShopChannel::BalanceInfoBubbleOpened>(
      this, [this](ShopChannel::BalanceInfoBubbleOpened& e) { ShowBalanceBlocker(e.bubbleOpened); });
}

void GameSDR1BoardV2::OnDestroy() { ReleaseBoards(); }

void GameSDR1BoardV2::ReleaseBoards() {
  if (released_) return;
  released_ = true;
  if (SolitaireBoardModel* board = subscribedBoard_) {
    if (board->managers) {
      if (auto* blocker = board->managers->GetComponent<InputBlocker>()) blocker->RemoveStatusChangedListener(this);
    }
    if (board->myBus) board->myBus->RemoveAllListeners(static_cast<ListenerOwner*>(this));
    subscribedBoard_ = nullptr;
  }
  if (sharedManagers) sharedManagers->Release();
  for (auto& board : boardModels) {
    if (board) board->Release();
  }
}

void GameSDR1BoardV2::UserForfeit() {
  SolitaireBoardModel* board = GetUserBoard();
  auto* shared = dynamic_cast<BoardV2::MultipleSolitaireBoardManagers*>(board->sharedManagers);
  if (shared && shared->endgameManager) shared->endgameManager->UserForfeit();
}

std::vector<ShuffleModifiers> GameSDR1BoardV2::GetModifiers() const { return {ShuffleModifiers::Magnet}; }

void GameSDR1BoardV2::SetPhase(RoundPhase phase) {
  phase_ = phase;
  for (auto& board : boardModels) board->SetPhase(phase);
}

SolitaireBoardView* GameSDR1BoardV2::GetBoardView(SolitaireBoardModel* board) {
  for (std::size_t i = 0; i < boardModels.size() && i < boardViews.size(); ++i) {
    if (boardModels[i].get() != board) continue;
    if (SolitaireBoardView* view = boardViews[i].Get()) return view;
  }
  throw Exception(kNoBoardViewMessage);
}

SolitaireBoardModel* GameSDR1BoardV2::GetUserBoard() {
  for (auto& board : boardModels) {
    if (board->player && board->player->IsLocalPlayer()) return board.get();
  }
  throw Exception(kNoUserBoardMessage);
}

SolitaireBoardModel* GameSDR1BoardV2::GetOpponentBoard() {
  for (auto& board : boardModels) {
    if (board->player && !board->player->IsLocalPlayer()) return board.get();
  }
  throw Exception(kNoOpponentBoardMessage);
}

SolitaireBoardModel* GameSDR1BoardV2::GetPlayerBoard(Player* player) {
  for (auto& board : boardModels) {
    if (player && board->player == player) return board.get();
  }
  throw Exception(std::string(kNoPlayerBoardMessage) + (player ? player->ToString() : "null"));
}

std::vector<SolitaireBoardModel*> GameSDR1BoardV2::GetAllBoardModels() const {
  std::vector<SolitaireBoardModel*> boards;
  boards.reserve(boardModels.size());
  for (const auto& board : boardModels) boards.push_back(board.get());
  return boards;
}

std::vector<Player*> GameSDR1BoardV2::GetAllPlayers() const {
  std::vector<Player*> all = opponents;
  if (user) all.push_back(user);
  if (all.empty()) Logger::Error(kNoPlayersMessage);
  return all;
}

GameSDR1BoardV2::BoardKit& GameSDR1BoardV2::Kit() {
  static BoardKit kit;
  return kit;
}

std::unique_ptr<SolitaireBoardModel> GameSDR1BoardV2::BuildBoard(Player* player, std::int32_t deal) {
  const bool opponentBoard = player && !player->isLocalPlayer && player->isUsingOpponentBoard;
  auto owned = SolitaireBoardModel::Create(opponentBoard ? SolitaireBoardModel::AnimatorType::Opponent
                                                         : SolitaireBoardModel::AnimatorType::Animated);
  SolitaireBoardModel& board = *owned;
  if (!opponentBoard) {
    if (auto* animator = BoardV2::Animations::BoardAnimatorWithoutAnimations::Of(&board)) {
      animator->revealMagicCardAnimation = true;
    }
  }
  board.player = player;
  board.SetPhase(phase_);
  if (board.OneWayFoundationsEnabled()) {
    board.boardController->cardRules = std::make_unique<BoardV2::KlondikeCardRulesOneWayFoundations>();
  } else {
    board.boardController->cardRules = std::make_unique<BoardV2::KlondikeCardRules>();
  }
  // Every board of the round is shuffled from the same deal, so both hold the same cards in order.
  Shuffler<BoardV2::CardPtr> shuffler(deal);
  board.boardController->boardState->AddCards(board.CreateCards(), BoardV2::Pile::Type::Initial, &shuffler);

  board.managers = std::make_unique<BoardV2::SolitaireBoardManagers>();
  BoardV2::SolitaireBoardManagers& managers = *board.managers;
  managers.AddComponent<InputBlocker>(&board);
  managers.AddComponent<BoardV2::PlayerScoreBonusCardsBoardV2>(&board)->CalculateMissingCards();
  managers.AddComponent<PlayerScoreSDR1>(&board);
  managers.AddComponent<KlondikeMoveHistory>(&board);
  managers.AddComponent<BoardV2::Undo::UndoManager>(&board);
  managers.AddComponent<BoardV2::MagicManagerBoardV2>(&board);
  managers.AddComponent<BoardV2::DeckDealer>(&board);
  auto* hints = managers.AddComponent<BoardV2::Hint::HintManager>(&board);
  hints->strategy = std::make_unique<BoardV2::Hint::HintStrategy>(&board);

  // The opponent plays at the user's own level; only the user's level is stored.
  if (player && UserManager::HasInstance()) {
    player->SetLevel(UserPlayerOf(UserManager::Instance())->GetLevel(false), true);
  }

  BoardKit& kit = Kit();
  if (board.isLocalUser()) {
    managers.AddComponent<BoardV2::AutoWinBoardV2>(&board);
    managers.AddComponent<BoardV2::MagnetBoardV2>(&board);
    managers.AddComponent<BoardV2::Hint::AutoHint>(&board);
    if (kit.userSound) kit.userSound(board);
    managers.AddComponent<EndGameTimer>(&board);
    managers.AddComponent<BoardV2::NewGameButtonManager>(&board);
    managers.AddComponent<BoardV2::TrackingEvents::TrackingEventsManager>(&board);
    managers.AddComponent<ShuffleIDUsageManager::MagicUsedBoardListener>(&board);
  } else {
    if (kit.opponentEngine) kit.opponentEngine(board);
    if (kit.opponentSound) kit.opponentSound(board);
  }
  managers.AddComponent<BoardV2::PlayerGameDataBoardV2>(&board);
  return owned;
}

void GameSDR1BoardV2::AddBoard(std::unique_ptr<SolitaireBoardModel> board, SolitaireBoardView* view, Player* player) {
  if (player && player->isLocalPlayer) {
    user = player;
  } else if (player) {
    opponents.push_back(player);
  }
  board->player = player;
  board->SetPhase(phase_);
  boardModels.push_back(std::move(board));
  boardViews.emplace_back(view);
  if (player) players.push_back(player);
}

void GameSDR1BoardV2::ShareManagers() {
  const std::vector<SolitaireBoardModel*> boards = GetAllBoardModels();
  sharedManagers = std::make_unique<BoardV2::MultipleSolitaireBoardManagers>();
  sharedManagers->bonusManager = std::make_unique<BoardV2::BonusManagerBoardV2>(boards);
  sharedManagers->endgameManager = std::make_unique<MultipleBoardEndGameManager>(boards);
  sharedManagers->scoresManager = std::make_unique<PlayersScoreManager>(boards);
  for (SolitaireBoardModel* board : boards) board->sharedManagers = sharedManagers.get();
}

void GameSDR1BoardV2::SubscribeToUserBoard() {
  SolitaireBoardModel* board = GetUserBoard();
  subscribedBoard_ = board;
  if (board->managers) {
    if (auto* blocker = board->managers->GetComponent<InputBlocker>()) {
      blocker->AddStatusChangedListener(this, [this](InputBlocker::BlockedComponent component, InputBlocker::State state) {
        if (component != InputBlocker::BlockedComponent::Cards) return;
        SetTouchInputLocked(state == InputBlocker::State::Locked);
      });
    }
  }
  if (!board->myBus) return;
  auto* owner = static_cast<ListenerOwner*>(this);
  board->myBus->AddListener<BoardChannel::SetInputTouchLocked>(
      owner, [this](BoardChannel::SetInputTouchLocked& e) { SetTouchInputLocked(e.locked); });
  board->myBus->AddListener<BoardChannel::AutoWin>(owner, [this](BoardChannel::AutoWin&) {
    // Open bubbles close, and the screen stays covered until a bubble says it closed.
    Bus().Publish(ShopChannel::ShopBlockerPressed());
    ShowBalanceBlocker(true);
  });
}

void GameSDR1BoardV2::StartGame() {
  gameModalReady = true;
  TryStartGame();
}

void GameSDR1BoardV2::InAnimationFinished() {
  playersAndBoardReady = true;
  TryStartGame();
}

void GameSDR1BoardV2::TryStartGame() {
  if (gameStarted || !gameModalReady || !playersAndBoardReady) return;
  SolitaireBoardModel* board = GetUserBoard();
  if (auto* animator = BoardV2::Animations::BoardAnimatorWithoutAnimations::Of(board)) animator->OptimizeAllPiles();
  std::vector<IRoundPlayer*> roundPlayers(players.begin(), players.end());
  SetPhase(RoundPhases::Started(phase_));
  Bus().Publish(GameChannel::StartGame(std::move(roundPlayers), board->myBus, nullptr, this));
  gameStarted = true;
}

void GameSDR1BoardV2::AtGameFinished() {
  gameStarted = false;
  SetPhase(RoundPhases::Over(phase_));
  SetTouchInputLocked(true);
  IEventBus& bus = Bus();
  // The user board's own subscriptions stay until the board is released.
  bus.RemoveAllListeners(static_cast<ListenerOwner*>(this));
  bus.RemoveStickyEvents<StickyChannel::ProviderRequestAsync<GameKlondikeBase>>();
  bus.Publish(DxlEventChannel::SyncDXLNow());
}

void GameSDR1BoardV2::OnBalanceHolderBlockerClick() { Bus().Publish(ShopChannel::ShopBlockerPressed()); }

void GameSDR1BoardV2::ShowBalanceBlocker(bool shown) {
  if (platform::SceneObject* blocker = balanceInfoBubbleBlocker.Get()) blocker->SetActive(shown);
}

void GameSDR1BoardV2::SetTouchInputLocked(bool locked) {
  platform::SceneObject* layer = touchInputLayer.Get();
  if (!layer) return;
  if (auto* image = layer->GetComponent<platform::Image>()) image->SetEnabled(locked);
}

bool GameSDR1BoardV2::TouchInputLocked() const {
  platform::SceneObject* layer = touchInputLayer.Get();
  auto* image = layer ? layer->GetComponent<platform::Image>() : nullptr;
  return image && image->Enabled();
}

std::vector<platform::SceneObject*> GameSDR1BoardV2::GetGOToRelease() {
  std::vector<platform::SceneObject*> objects;
  for (const auto& object : goToRelease) {
    if (platform::SceneObject* live = object.Get()) objects.push_back(live);
  }
  return objects;
}

void GameSDR1BoardV2::RecycleBoardV2() {
  ReleaseBoards();
  for (auto& view : boardViews) {
    if (SolitaireBoardView* live = view.Get()) live->ReleasePooledObjects();
  }
}

}  // namespace Quenfold
