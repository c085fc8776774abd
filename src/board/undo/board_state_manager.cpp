#include "board/undo/board_state_manager.h"

#include "account/dxl_event_channel.h"
#include "basement/basement_channel.h"
#include "board/model/board_channel.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "board/undo/board_state_qf_module.h"
#include "board/undo/board_state_storage.h"
#include "board/undo/move_history.h"
#include "board/undo/qf_move_history.h"
#include "core/bus/application_channel.h"
#include "core/bus/event_bus.h"
#include "economy/currencies_channel.h"
#include "navigation/quit_screen_channel.h"
#include "round/game_channel.h"
#include "round/iround_player.h"

namespace Quenfold {

BoardStateManager::BoardStateManager(BoardStateQFModule* module) : boardStateModule(module) {
  if (!boardStateModule || !boardStateModule->enabled.AsBool()) return;
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<GameChannel::StartGame>(this, [this](GameChannel::StartGame& e) {
    Detach();
    solitaireBoardBus = e.boardBus;
    if (UseBoardV2()) {
      boardV2 = BoardV2::SolitaireBoardModel::RunningUserBoard();
    } else {
      for (IRoundPlayer* candidate : e.players) {
        if (candidate && candidate->IsLocalPlayer()) {
          player = candidate;
          break;
        }
      }
    }
    if (auto boardBus = e.boardBus) {
      boardBus->AddListener<BoardChannel::AutoWin>(this, [this](BoardChannel::AutoWin&) {
        LogWithClassName("auto win started : SaveBoardState");
        SaveBoardState();
      });
    }
  });
  bus.AddListener<CurrenciesChannel::CurrencyQuantityHasBeenUpdated<Currency::Magic>>(this, [this](auto& e) {
    if (e.GetDifference() < 0 && e.source == CurrencyUpdateSource::InGame) {
      LogWithClassName("magic used : SaveBoardState");
      // Made when the store writes next, from the moves there are then: a move that follows
      // before that replaces it without the round being formatted twice.
      RequestBoardStateSave();
    }
  });
  bus.AddListener<ApplicationChannel::ApplicationPaused>(this, [this](auto&) {
    LogWithClassName("application paused : SaveBoardState");
    SaveBoardState();
    // A paused app may be ended without another word: the round is on the disk first.
    BoardStateStorage::Instance().Flush();
  });
  bus.AddListener<ApplicationChannel::ApplicationWillQuit>(this, [this](auto&) {
    SaveBoardState();
    BoardStateStorage::Instance().Flush();
  });
  bus.AddListener<QuitScreenChannel::QuitAppMenuClosed>(this, [this](QuitScreenChannel::QuitAppMenuClosed& e) {
    if (!e.exitingApp) return;
    LogWithClassName("application quit : SaveBoardState");
    SaveBoardState();
    BoardStateStorage::Instance().Flush();
  });
  bus.AddListener<GameChannel::BeforeStopGame>(this, [this](auto&) {
    ClearBoardState();
    Detach();
    // The round's end is written at once, not at the end of the save interval.
    BoardStateStorage::Instance().StartRequestedSave();
  });
  bus.AddListener<BasementChannel::StartBasementTransition>(this, [this](auto&) {
    ClearBoardState();
    Detach();
  });
  bus.AddListener<DxlEventChannel::IdentitySwitchFinished>(this, [this](DxlEventChannel::IdentitySwitchFinished& e) {
    if (!e.localIdentitySelected) ClearBoardState();
  });
  bus.AddListener<DxlEventChannel::FinishedResettingDeviceFlags>(
      this, [this](DxlEventChannel::FinishedResettingDeviceFlags& e) {
        if (!e.dataChanged) return;
        ClearBoardState();
        BoardStateStorage::Instance().SaveBoardStateOnStorage(nullptr);
      });
}

BoardStateManager::~BoardStateManager() = default;

bool BoardStateManager::UseBoardV2() const { return boardStateModule && boardStateModule->use_board_v2.AsBool(); }

BoardV2::SolitaireBoardModel* BoardStateManager::LiveBoard() const {
  // The board is owned by the round driver; once it is gone it must not be touched.
  if (!boardV2 || BoardV2::SolitaireBoardModel::RunningUserBoard() != boardV2) return nullptr;
  return boardV2;
}

void BoardStateManager::SaveBoardState() {
  // The classic board keeps its own document; this build has live boards only.
  if (!UseBoardV2()) return;
  BoardV2::SolitaireBoardModel* board = LiveBoard();
  if (!board || !board->managers) return;
  if (auto* history = board->managers->GetComponent<BoardV2::Undo::MoveHistory>()) history->SaveOnStorage();
}

void BoardStateManager::RequestBoardStateSave() {
  if (!UseBoardV2()) return;
  BoardV2::SolitaireBoardModel* board = LiveBoard();
  if (!board || !board->managers) return;
  if (auto* history = board->managers->GetComponent<BoardV2::Undo::MoveHistory>()) history->RequestSave();
}

void BoardStateManager::ClearBoardState() {
  if (!UseBoardV2()) return;
  BoardV2::SolitaireBoardModel* board = LiveBoard();
  if (!board || !board->managers) return;
  auto* history = board->managers->GetComponent<BoardV2::Undo::MoveHistory>();
  if (!history) return;
  history->ClearAll();
  if (auto document = history->moveHistoryForStorage()) {
    document->Clear();
    history->SaveOnStorage();
  }
}

void BoardStateManager::Detach() {
  player = nullptr;
  if (auto bus = solitaireBoardBus.lock()) bus->RemoveAllListeners(this);
  solitaireBoardBus.reset();
}

}  // namespace Quenfold
