#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/aids/auto_win_board_v2.h"
#include "board/aids/auto_win_button_qf_module.h"
#include "board/aids/input_blocker.h"
#include "board/aids/magic_manager_board_v2.h"
#include "board/hints/hint_manager.h"
#include "board/hints/hint_strategy.h"
#include "board/undo/board_state_qf_module.h"
#include "board/undo/board_state_storage.h"
#include "board/undo/klondike_move_history.h"
#include "board/undo/move_history_dealer.h"
#include "board/undo/undo_manager.h"
#include "board/undo/undo_move_payload.h"
#include "board_view/views/board_animator_without_animations.h"
#include "board_view/views/card_view.h"
#include "board_view/views/draw_deck_input.h"
#include "board_view/views/card_view_input.h"
#include "board_view/views/solitaire_board_view.h"
#include "core/bus/sticky_channel.h"
#include "core/storage/key_value_settings.h"
#include "core/storage/qf_player_prefs.h"
#include "economy/support/test_magic_keeper.h"
#include "platform/scene/scene_object.h"
#include "round/board/round_board_fixture.h"
#include "round/game_channel.h"
#include "round/players/player_game_data_board_v2.h"
#include "tournaments/base_tournament_manager.h"
#include "tournaments/itournament.h"

namespace Quenfold::AidsTest {

using namespace Quenfold::BoardTest;
using Suit = PlayingCard::Suit;
using Value = PlayingCard::Value;

// The process-wide state the aids touch, fresh before the board fixture subscribes anything.
struct FreshProcessState {
  FreshProcessState() { Reset(); }
  static void Reset() {
    EventBus::ResetForTests();
    QFModel::ResetForTests();
    QFBehaviour::ResetForTests();
    BoardStateStorage::ResetForTests();
    QFPlayerPrefs::ResetForTests();
    KeyValueSettings::ResetForTests();
  }
};

// A tap on a card view goes to the card's board, as the player's tap does.
class TestCardInput : public BoardV2::SmarterDragAndTouch {
 public:
  void AtTouch(platform::PointerEventData&) override {
    if (board) board->ProcessMovePayload(*MovePayload::CardTap(card));
  }
  SolitaireBoardModel* board = nullptr;
  CardPtr card;
};

class TestCardView : public CardView {
 public:
  BoardViewRect GetRect() const override { return {}; }
  void Init() override {}
  void AttachCard(CardPtr card) override { myCard = std::move(card); }
  void UpdateUI() override {}
  void ForceUIFace(Face) override {}
};

// The click on the empty draw-pile slot: turns the discard pile back and draws.
class TestDrawDeckInput : public DrawDeckInput {
 public:
  void OnPointerClick() override {
    ++clicks;
    if (!board || !board->managers) return;
    auto* blocker = board->managers->GetComponent<InputBlocker>();
    if (!blocker || !blocker->CanClick(InputBlocker::BlockedComponent::DeckDraw)) return;
    if (!board->ProcessMovePayload(*MovePayload::ResetDrawDeck())) return;
    if (CardPtr top = board->boardController->boardState->GetDrawPile().GetLastCard()) {
      board->ProcessMovePayload(*MovePayload::CardTap(top));
    }
  }
  SolitaireBoardModel* board = nullptr;
  int clicks = 0;
};

// A headless board view: one card view per card, made on first request.
class TestBoardView : public SolitaireBoardView {
 public:
  CardView* GetCardView(const Card* card) override {
    for (const CardPtr& c : board->boardController->boardState->GetAllCards()) {
      if (c.get() != card) continue;
      auto it = views_.find(card);
      if (it != views_.end()) return it->second;
      auto* object = platform::SceneObject::Create("Card", GetSceneObject());
      auto* view = object->AddComponent<TestCardView>();
      auto* input = object->AddComponent<TestCardInput>();
      input->board = board;
      input->card = c;
      view->cardViewInput = input;
      views_[card] = view;
      return view;
    }
    return nullptr;
  }
  bool ValidateDragAndDrop(const CardView&, std::vector<PileView*>&) override { return false; }
  DrawDeckInput* GetDrawDeckInput() override { return drawInput; }

  TestDrawDeckInput* drawInput = nullptr;

 private:
  std::map<const Card*, CardView*> views_;
};

// Records every valid payload of its board with the game time it came at.
class PayloadLog : public BoardV2::SolitaireBoardComponent, public BoardV2::IMoveCallbackListener {
 public:
  struct Entry {
    MovePayload::Type type;
    MovePayload::Source source;
    float time;
  };
  using SolitaireBoardComponent::SolitaireBoardComponent;
  void CustomRelease() override {}
  void AttachListeners(MovePayload& payload) override {
    payload.validCallback.Add(this, [this](MovePayload& p) {
      entries.push_back({p.moveCardType, p.moveCardSource, platform::Engine::Current().GetTime().TimeSinceStart()});
    });
  }
  // Valid payloads of that source.
  std::vector<Entry> From(MovePayload::Source source) const {
    std::vector<Entry> out;
    for (const Entry& e : entries) {
      if (e.source == source) out.push_back(e);
    }
    return out;
  }
  std::vector<Entry> entries;
};

class FixedTournament : public ITournament {
 public:
  ShuffleModel GetCurrentShuffle() const override { return shuffle; }
  ShuffleModel shuffle;
};

class TestTournamentManager : public BaseTournamentManager {
 public:
  TestTournamentManager() { tournamentModel = &tournament; }
  FixedTournament tournament;
};

struct AidedBoardOptions {
  bool deal = true;
  bool hintManager = true;
  bool orlunStrategy = false;
  bool magic = true;
  bool autoWin = true;
  // The round's data, which announces the last card home and so ends the round.
  bool roundData = true;
  SolitaireBoardModel::AnimatorType animator = SolitaireBoardModel::AnimatorType::Teleport;
};

// The user's board with the aids in the order the Orlun game registers them and a headless view
// under `root`; the round driver learns it as its user board.
inline std::unique_ptr<SolitaireBoardModel> BuildAidedBoard(std::int32_t dealNumber, AidedBoardOptions options,
                                                            platform::SceneObject& root, FakeGame& game,
                                                            Player& player) {
  auto owned = SolitaireBoardModel::Create(options.animator);
  SolitaireBoardModel& board = *owned;
  board.player = &player;
  board.boardController->cardRules = std::make_unique<BoardV2::KlondikeCardRules>();
  Shuffler<CardPtr> shuffler(dealNumber);
  board.boardController->boardState->AddCards(board.CreateCards(), Pile::Type::Initial, &shuffler);
  board.managers = std::make_unique<BoardV2::SolitaireBoardManagers>();
  auto& managers = *board.managers;
  managers.AddComponent<InputBlocker>(&board);
  managers.AddComponent<KlondikeMoveHistory>(&board);
  managers.AddComponent<BoardV2::Undo::UndoManager>(&board);
  if (options.roundData) managers.AddComponent<BoardV2::PlayerGameDataBoardV2>(&board);
  if (options.magic) managers.AddComponent<BoardV2::MagicManagerBoardV2>(&board);
  auto* dealer = managers.AddComponent<BoardV2::DeckDealer>(&board);
  if (options.autoWin) managers.AddComponent<BoardV2::AutoWinBoardV2>(&board);
  if (options.hintManager) {
    auto* hints = managers.AddComponent<BoardV2::Hint::HintManager>(&board);
    if (options.orlunStrategy) {
      hints->strategy = std::make_unique<HintStrategyOrlun>(&board);
    } else {
      hints->strategy = std::make_unique<BoardV2::Hint::HintStrategy>(&board);
    }
  }
  auto* object = platform::SceneObject::Create("SolitaireBoardUser", &root);
  auto* view = object->AddComponent<TestBoardView>();
  view->board = &board;
  view->drawInput = object->AddComponent<TestDrawDeckInput>();
  view->drawInput->board = &board;
  game.views[&board] = view;
  game.SetUserBoard(&board);
  board.SetDeal(game.Deal());
  if (options.deal) dealer->DealCards();
  return owned;
}

// The deal is done and the round starts, as the Orlun driver does it.
inline void StartAidedRound(SolitaireBoardModel& board, FakeGame& game, Player& player) {
  board.SetDeal(game.Deal());
  game.SetPhase(RoundPhases::Started(game.Phase()));
  board.SetPhase(RoundPhases::Started(board.Phase()));
  GameChannel::StartGame start({&player}, board.myBus, nullptr, &game);
  EventBus::Instance().Publish(start);
  // The button manager registers every input at set-up and opens them when the round starts.
  if (auto* blocker = board.managers->GetComponent<InputBlocker>()) {
    blocker->LockAllItems(&game);
    blocker->UnlockAllItems(&game);
  }
}

// The aids of the user's board in the order the Orlun game registers them, a board view, the
// round driver, the local magic keeper and the saved round's module.
class AidsTest : protected FreshProcessState, public Quenfold::BoardTest::RoundBoardTest {
 protected:
  AidsTest() {
    modules.Add(&autoWinModule);
    modules.Add(&boardStateModule);
    boardStateModule.use_board_v2.OverwriteValue("true");
    player.isLocalPlayer = true;
  }

  void TearDown() override {
    for (auto& board : boards_) board->Release();
    Step(2);
    boards_.clear();
    BoardStateStorage::ResetForTests();
    QFPlayerPrefs::ResetForTests();
    RoundBoardTest::TearDown();
  }

  using Options = AidedBoardOptions;

  SolitaireBoardModel& MakeAidedBoard(std::int32_t dealNumber, Options options) {
    tournamentManager.tournament.shuffle.value = dealNumber;
    boards_.push_back(BuildAidedBoard(dealNumber, options, engine().Root(), game, player));
    return *boards_.back();
  }

  void StartRound(SolitaireBoardModel& board) { StartAidedRound(board, game, player); }

  void AnnounceTournament() {
    game.tournament = &tournamentManager.tournament;
    EventBus::Instance().Publish(
        std::make_shared<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(&tournamentManager));
  }

  template <class T>
  static T* Get(SolitaireBoardModel& board) {
    return board.managers->GetComponent<T>();
  }
  static InputBlocker* Blocker(SolitaireBoardModel& board) { return Get<InputBlocker>(board); }
  static KlondikeMoveHistory& History(SolitaireBoardModel& board) { return *Get<KlondikeMoveHistory>(board); }

  static PayloadLog& AddPayloadLog(SolitaireBoardModel& board) {
    return *static_cast<PayloadLog*>(board.managers->AddComponent(std::make_unique<PayloadLog>(&board)));
  }
  float Now() { return engine().GetTime().TimeSinceStart(); }
  // Frames until the game clock reaches `seconds` since the engine started.
  void RunUntil(float seconds) {
    while (Now() + kFrame / 2 < seconds) Step();
  }

  static bool Undo(SolitaireBoardModel& board) { return board.ProcessMovePayload(*UndoMovePayload::Undo()); }

  // Moves a card between piles by hand, for positions no deal gives.
  static void Place(SolitaireBoardModel& board, Suit suit, Value value, Pile& to, Card::Face face) {
    CardPtr card = FindCard(board, suit, value);
    if (PilePtr from = State(board).GetPileForCard(card.get())) from->RemoveCard(card.get());
    card->face = face;
    to.AddCard(card);
  }
  // Every card of the board back to the Initial pile, face down.
  static void ClearBoard(SolitaireBoardModel& board) {
    for (const auto& [type, piles] : State(board).Piles()) {
      for (const PilePtr& pile : piles) {
        if (type == Pile::Type::Initial) continue;
        for (const CardPtr& card : pile->cards) {
          card->face = Card::Face::Down;
          State(board).GetInitialPile().AddCard(card);
        }
        pile->cards.clear();
      }
    }
  }

  AutoWinButtonQFModule autoWinModule;
  BoardStateQFModule boardStateModule;
  TestTournamentManager tournamentManager;
  TestMagicKeeper magicKeeper{3};

 private:
  std::vector<std::unique_ptr<SolitaireBoardModel>> boards_;
};

}  // namespace Quenfold::AidsTest
