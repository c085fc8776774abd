/*
 * Runs a single Klondike board without a full round around it. CreateScene builds the canvas, view
 * and driver; Start then makes the player and the board model, and StartGameRoutine deals and lays
 * out the cards over several frames before it announces the round. The players, boards and views
 * lists run in parallel, with the user at index 0. The driver owns the players and board models,
 * while the views belong to the scene.
 */
#include "round/debug/board_test_scene_game.h"

#include "board/cards/board_state.h"
#include "board/cards/shuffler.h"
#include "board/model/board_controller.h"
#include "board/model/board_v2_channel.h"
#include "board/model/deck_dealer.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "board/rules/klondike_card_rules.h"
#include "board/rules/klondike_card_rules_qf_module.h"
#include "board_view/views/board_templates.h"
#include "board_view/views/debug_solitaire_board_view.h"
#include "board_view/views/pile_view_holders.h"
#include "board_view/views/solitaire_board_view.h"
#include "core/app/launch.h"
#include "core/bus/event_bus.h"
#include "core/util/exceptions.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "round/game_channel.h"
#include "round/players/player.h"

namespace Quenfold::BoardV2::Test {

BoardTestSceneGame::BoardTestSceneGame() = default;

platform::SceneObject* BoardTestSceneGame::CreateScene(std::int32_t deal, bool debugBoard) {
  platform::SceneObject* canvas = platform::CreateUiObject("BoardTestCanvas");
  canvas->AddComponent<platform::Canvas>();
  auto* scaler = canvas->AddComponent<platform::CanvasScaler>();
  scaler->SetUiScaleMode(platform::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({BoardLayout::kReferenceWidth, BoardLayout::kReferenceHeight});
  scaler->SetMatchWidthOrHeight(0.0f);  // the seven columns always fit across
  platform::SceneObject* root = platform::TemplateRegistry::Instantiate(kBoardTemplate, canvas);
  if (!root) throw Exception("Template " + std::string(kBoardTemplate) + " missing from build");
  // The view has to be on the object before the driver starts, because Build looks it up there
  // with GetComponent.
  SolitaireBoardView* view = debugBoard ? root->AddComponent<DebugSolitaireBoardView>() : root->AddComponent<SolitaireBoardView>();
  view->animationContainer = root->Find("AnimationLayer");
  if (platform::SceneObject* tableau = root->Find("Tableau")) {
    view->tableauContainer = tableau->GetComponent<platform::RectTransform>();
  }
  auto* game = root->AddComponent<BoardTestSceneGame>();
  // Set after the component is added, which is early enough: the routine reads the number only
  // after its first frame wait.
  game->dealNumber = deal;
  return canvas;
}

BoardTestSceneGame::~BoardTestSceneGame() {
  // Repeats the check of OnDestroy, so instance() does not dangle when the driver is destroyed
  // without that call. The comparison keeps one driver from clearing another's entry.
  if (instance_ == this) instance_ = nullptr;
}

void BoardTestSceneGame::Start() {
  // The base refused a second driver when this one was made.
  GameKlondikeBase::Start();
  instance_ = this;
  Build();
}

void BoardTestSceneGame::OnDestroy() {
  ReleaseBoards();
  if (instance_ == this) instance_ = nullptr;
}

void BoardTestSceneGame::ReleaseBoards() {
  // The views go with the scene; only the boards need their end, once.
  if (boardsReleased_) return;
  // Set before the loop, so a Release that leads back here finds nothing to do. The released
  // models stay in the list, which keeps the plain pointers to them valid until the driver itself
  // goes.
  boardsReleased_ = true;
  for (auto& board : boards) board->Release();
}

void BoardTestSceneGame::Build() {
  players.push_back(std::make_unique<Player>());
  players.back()->isLocalPlayer = true;
  // Without a view the board is still made, but StartGameRoutine then ends before it deals
  // anything.
  if (auto* view = GetSceneObject()->GetComponent<SolitaireBoardView>()) boardViews.push_back(view);
  for (std::size_t i = 0; i < players.size(); ++i) {
    auto board = SolitaireBoardModel::Create(SolitaireBoardModel::AnimatorType::Animated);
    board->player = players[i].get();
    board->boardController->cardRules = std::make_unique<KlondikeCardRules>();
    board->managers = std::make_unique<SolitaireBoardManagers>();
    // The plain pointer stays good after the move below: moving the unique_ptr into the list does
    // not move the model it owns.
    if (i < boardViews.size()) boardToBoardView.emplace_back(board.get(), boardViews[i]);
    if (i == 0) SolitaireBoardModel::SetRunningUserBoard(board.get());
    boards.push_back(std::move(board));
  }
  StartRoutine(StartGameRoutine());
}

void BoardTestSceneGame::SetPhase(RoundPhase phase) {
  // Stored first, so a board that asks the driver during its own SetPhase already gets the new
  // phase.
  phase_ = phase;
  for (auto& board : boards) board->SetPhase(phase);
}

// Answers null for a board that is not this scene's, or for one made without a view.
SolitaireBoardView* BoardTestSceneGame::GetBoardView(SolitaireBoardModel* board) {
  for (const auto& [known, view] : boardToBoardView) {
    if (known == board) return view;
  }
  return nullptr;
}

// A pile group missing from the template is skipped. Each group found gets its board through Init
// before its piles are handed to the view.
void BoardTestSceneGame::AttachPileViews(SolitaireBoardView& view, SolitaireBoardModel& board) {
  platform::SceneObject* root = GetSceneObject();
  if (auto* foundations = root->GetComponentInChildren<PlayerFoundationView>()) {
    foundations->Init(&board);
    foundations->CopyGridLayoutValuesFromParent();
    view.AttachFoundationPileViews(foundations->GetPiles());
  }
  if (auto* tableau = root->GetComponentInChildren<PlayerTableauView>()) {
    tableau->Init(&board);
    tableau->CopyGridLayoutValuesFromParent();
    view.AttachTableauPileViews(tableau->GetPiles());
  }
  if (auto* discard = root->GetComponentInChildren<PlayerDiscardView>()) {
    discard->Init(&board);
    view.AttachDiscard(discard->GetPile());
  }
  if (auto* draw = root->GetComponentInChildren<PlayerDrawView>()) {
    draw->Init(&board);
    view.AttachDraw(draw->GetPile());
  }
}

platform::Routine BoardTestSceneGame::StartGameRoutine() {
  co_await platform::NextFrame();
  if (boards.empty() || boardViews.empty()) co_return;
  SolitaireBoardModel& board = *boards.front();
  SolitaireBoardView& view = *boardViews.front();
  // The deal number picks the order of the cards before the deal.
  Shuffler<CardPtr> shuffler(dealNumber);
  // The cards only go into the Initial pile here, in the shuffler's order; the deal itself waits
  // until the views are attached.
  board.boardController->boardState->AddCards(board.CreateCards(), Pile::Type::Initial, &shuffler);
  view.board = &board;
  AttachPileViews(view, board);
  view.CreateCardViews();
  co_await platform::NextFrame();
  // Caching and the waits after it come before the deal, so the pile views are in place for some
  // frames before any card is distributed to them.
  view.CachePileViews();
  co_await platform::NextFrame();
  co_await platform::NextFrame();
  co_await platform::NextFrame();
  // The model is dealt before the views are distributed, so the card views are laid out for the
  // dealt piles and not for Initial.
  board.managers->AddComponent<DeckDealer>(&board)->DealCards();
  view.DistributeCardsToPiles();
  SetPhase(RoundPhase::Started);
  // The steps run in the order they were added and before the events below, so listeners find
  // their additions on the board. A step added after this point does not reach this board.
  for (const BoardSetUp& step : BoardSetUps()) step(*this, board, view);
  // The round starts as a driver starts one: the board is ready, then the game.
  IEventBus& bus = eventBus ? *eventBus : EventBus::Instance();
  bus.Publish(BoardV2Channel::BoardReadyAfterInitPlayer(&board));
  std::vector<IRoundPlayer*> roundPlayers;
  for (const auto& player : players) roundPlayers.push_back(player.get());
  // The event carries plain pointers to the players; the driver's own list keeps owning them.
  bus.Publish(GameChannel::StartGame(roundPlayers, board.myBus, nullptr, this));
}

namespace {

// Opened from the command line: one dealt board to play, without the rest of the game. Its moves
// follow the variant's card rules.
const SceneRegistration scene{"board-test", [](Launch& launch) { BoardTestSceneGame::CreateScene(launch.options.deal); },
                              {ModuleClassOf<KlondikeCardRulesQFModule>()}};
// The same board on the developers' debug board view: every card's face shown, face-down ones
// darkened, for reading a deal.
const SceneRegistration debugScene{"debug-board",
                                   [](Launch& launch) { BoardTestSceneGame::CreateScene(launch.options.deal, true); },
                                   {ModuleClassOf<KlondikeCardRulesQFModule>()}};

}  // namespace

}  // namespace Quenfold::BoardV2::Test
