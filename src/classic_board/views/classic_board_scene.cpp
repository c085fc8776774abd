// A development scene (`--scene classic-board [--deal N]`): the user's classic board and an
// opponent's, each built by the attach messages as a round builds them. The user's board is
// played with the game's own card input and pile controller: a tap sends a card where it fits,
// a drag drops or rolls back, a tap on the empty draw pile turns the deck over. The opponent
// plays by itself, one move every little while.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "board/model/board_channel_classic.h"
#include "classic_board/card.h"
#include "classic_board/foundation_pile_model.h"
#include "classic_board/model/card_rules_klondike.h"
#include "classic_board/model/solitaire_board_model_klondike.h"
#include "classic_board/views/card_pile_view_model.h"
#include "classic_board/views/card_view_model.h"
#include "classic_board/views/deck_draw_after_reset.h"
#include "classic_board/views/pile_view_finder.h"
#include "classic_board/views/solitaire_board_pile_controller.h"
#include "classic_board/views/solitaire_board_pile_animator.h"
#include "classic_board/views/solitaire_board_view_model.h"
#include "core/app/launch.h"
#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "platform/input/event_handlers.h"
#include "platform/input/pointer_event_data.h"
#include "platform/maths/color.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "classic_board/moving_pile_model.h"
#include "round/players/player.h"
#include "round/solitaire_channel.h"

namespace Quenfold {
namespace {

using platform::SceneObject;
using platform::Vector2;
using RAVazuruzud::Card;
using RAVazuruzud::SolitaireBoardModelKlondike;
using Source = BoardChannel::MoveCardSource;

// Seven columns of 140-wide cards leave a gap of 12 between neighbours. The top row sits 220 above
// the tableau, so 196-high cards keep 24 free between the rows.
constexpr float kColumn = 152.0f;
constexpr float kTopRow = 250.0f;
constexpr float kTableau = 30.0f;

// Column 3 is the middle. Column 0 gives -456 and column 6 gives 456; with half a card added the
// row ends at 526 on either side, inside the board's half width of 540.
float ColumnX(int i) { return (static_cast<float>(i) - 3.0f) * kColumn; }

// The size has to agree with the card size used by the pile and card templates, or cards will not
// cover their places.
SceneObject* Place(const std::string& name, SceneObject* parent, Vector2 at) {
  SceneObject* object = platform::CreateUiObject(name, parent);
  auto* rect = platform::RectTransform::Of(object);
  rect->SetSizeDelta({140.0f, 196.0f});
  rect->SetAnchoredPosition(at);
  return object;
}

// Keeps the object at its place below the top edge of a screen of any height.
void PinToTop(SceneObject* object) {
  auto* rect = platform::RectTransform::Of(object);
  // Read before the anchors change, because the position is measured from the anchors in force.
  const Vector2 at = rect->AnchoredPosition();
  rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  // The layout numbers are measured from the middle of a 1920-high canvas, whose top edge is 960
  // up. The opponent band at 710 becomes -250, that is 250 below the top edge. Call this once per
  // object: a second call would take off another 960.
  rect->SetAnchoredPosition({at.x, at.y - 960.0f});
}

platform::Text* Label(SceneObject* parent, const std::string& text, int size, Vector2 at) {
  SceneObject* object = platform::CreateUiObject("Label", parent);
  auto* rect = platform::RectTransform::Of(object);
  rect->SetSizeDelta({1000.0f, 80.0f});
  rect->SetAnchoredPosition(at);
  auto* label = object->AddComponent<platform::Text>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetColor(platform::Color::FromBytes(236, 244, 232));
  label->SetAlignment(platform::TextAnchor::MiddleCenter);
  // Labels lie over the play area, so they must not catch taps.
  label->SetRaycastTarget(false);
  return label;
}

// One board: its model, its object with the view model, and the containers the round driver
// would place.
struct SceneBoard {
  // Declared before the model, which is given a raw pointer to this player. Members are destroyed
  // in reverse order, so the model goes first.
  std::unique_ptr<Player> player;
  std::unique_ptr<SolitaireBoardModelKlondike> model;
  // Not owned: the view is a component of the board's scene object.
  SolitaireBoardViewModel* view = nullptr;
};

// A simple player: every `interval` seconds a card that fits goes, else a draw. The opponent's
// moves land at once; the user's (with the debug command "ClassicBoard/Autoplay") fly.
class ScenePlayer : public QFBehaviour {
 public:
  void Update() override {
    // This return comes before the countdown, so time spent on animations does not count and the
    // next move comes a full wait after the board is idle.
    if (model == nullptr || view == nullptr || !view->viewsCreated || model->IsBoardBusyWithAnimation()) return;
    platform::Engine* engine = platform::Engine::CurrentOrNull();
    wait -= engine != nullptr ? engine->GetTime().DeltaTime() : 0.0f;
    if (wait > 0.0f) return;
    // Reset before looking for a move, so a turn that finds nothing to do also waits a whole
    // interval before the next search.
    wait = interval;
    // A copy, so putting the discard pile in front does not alter the model's own list. The
    // discard pile is searched before the tableau.
    std::vector<CardPileModel*> sources = model->pilesTableau;
    sources.insert(sources.begin(), model->pileDiscard);
    for (CardPileModel* pile : sources) {
      // The search runs from the front of the pile, so a longer run is tried before the shorter
      // runs inside it.
      for (Card* card : pile->cards) {
        if (!card->IsInteractable()) continue;
        CardPileModel* to = PileViewFinder::GetPileSolutionForCardView(*model, pile, card);
        if (to == nullptr || !Worthwhile(*pile, card, *to)) continue;
        if (animated) {
          // Here the message names the chosen card alone, while the landing branch below passes
          // the whole run and does the follow-up work itself.
          BoardChannel::MoveCardsFromPileToPileWithAnimation move({card}, pile, to, Source::PLAYER_INPUT, true);
          model->myBus->Publish(move);
          return;
        }
        // The order matters: the run has to leave the pile first, or the last card turned face up
        // would be one of the moved cards. The interactable marks are refreshed last, when both
        // piles and the new face are settled.
        model->myBus->Publish(BoardChannel::MoveCardsFromPileToPile(pile->GetVisibleCardsAfter(card), pile, to,
                                                                    Source::PLAYER_INPUT, false, false, false));
        pile->TurnFaceUpLastCard(true);
        model->cardRules->UpdateCardsInteractableProperty(pile, Source::PLAYER_INPUT);
        model->cardRules->UpdateCardsInteractableProperty(to, Source::PLAYER_INPUT);
        // Leaving at once keeps it to one move per interval, and the loop must not go on over a
        // card list that the move has just changed.
        return;
      }
    }
    if (animated) {
      Draw(*model);
      return;
    }
    // With no card worth moving, one card is drawn. It is turned face up before the move, so it
    // arrives in the discard pile already open.
    if (Card* top = model->pileDraw->GetLastCard()) {
      top->TurnFaceUp(false);
      model->myBus->Publish(BoardChannel::MoveCardsFromPileToPile(top, model->pileDraw, model->pileDiscard,
                                                                  Source::PLAYER_INPUT, false, false, false));
      model->cardRules->UpdateCardsInteractableProperty(model->pileDiscard, Source::PLAYER_INPUT);
    } else if (model->CanDoDeckReset(true)) {
      // A separate reversed list, since the move empties the pile it was read from. Discards A, B,
      // C become C, B, A: A, which was drawn first, is again at the end, where the next draw takes
      // its card.
      std::vector<Card*> back(model->pileDiscard->cards.rbegin(), model->pileDiscard->cards.rend());
      for (Card* card : back) card->TurnFaceDown();
      model->myBus->Publish(BoardChannel::MoveCardsFromPileToPile(back, model->pileDiscard, model->pileDraw,
                                                                  Source::PLAYER_INPUT, false, false, false));
    }
  }

  static void Draw(SolitaireBoardModelKlondike& board) {
    if (Card* top = board.pileDraw->GetLastCard()) {
      BoardChannel::MoveCardsFromPileToPileWithAnimation move({top}, board.pileDraw, board.pileDiscard,
                                                              Source::PLAYER_INPUT, false);
      board.myBus->Publish(move);
    } else {
      board.myBus->Publish(BoardChannel::DeckReset(Source::PLAYER_INPUT, false));
    }
  }

  // Neither pointer is owned. Both are set after the component is added, and until then Update
  // does nothing.
  SolitaireBoardModelKlondike* model = nullptr;
  SolitaireBoardKlondikeVM* view = nullptr;
  // Home, out of the discard pile, or a run that uncovers a card; never shuffling runs around.
  static bool Worthwhile(const CardPileModel& from, const Card* card, const CardPileModel& to) {
    if (to.pileType == CardPileType::Foundation || from.pileType == CardPileType::Deck_Discard) return true;
    const CardPileModel::CardList& cards = from.cards;
    // The first test also protects the index: a front card has nothing before it. In a pile of
    // down, down, K, Q, the K looks at a face-down card and may go, while the Q looks at the open
    // K and stays. A run that starts at the front is refused too, so a king does not wander
    // between empty columns. The card must be in the pile.
    return cards.front() != card && cards[static_cast<std::size_t>(
                                        std::find(cards.begin(), cards.end(), card) - cards.begin() - 1)]->IsFaceDown();
  }

  bool animated = false;
  float interval = 1.6f;
  // The delay before the first move, counted from when the views exist and the board is idle.
  // Autoplay shortens it to 0.5 and the interval to 0.7.
  float wait = 2.5f;
};

// Owns both boards for the scene's life; the views let go of the cards before the models go.
class SceneBoards : public QFBehaviour {
 public:
  void OnDisable() override {
    for (const auto& board : boards)
      if (board->view != nullptr) board->view->ReleaseObjectsToPools();
  }
  // Once the scene is built these are the owners that remain. ScenePlayer and the autoplay
  // function hold raw model pointers, so the models have to live as long as this component.
  std::vector<std::shared_ptr<SceneBoard>> boards;
};

// Builds the model, then the view, then the containers, and at last announces them and starts the
// deal. Returning the board by value is fine for the raw pointers taken from it, since player and
// model sit on the heap and do not move.
SceneBoard MakeBoard(SceneObject* canvas, const std::string& name, std::int32_t deal, bool local, Vector2 at,
                     float scale) {
  SceneBoard board;
  board.player = std::make_unique<Player>(name);
  board.player->isLocalPlayer = local;
  board.model = std::make_unique<SolitaireBoardModelKlondike>(
      deal, board.player.get(), nullptr, std::make_shared<RAVazuruzud::CardRulesKlondike>(false), 8);
  // The opponent's moves land at once and its cards refuse drags, as CardViewInput::CanDrag reads
  // canDrag.
  board.model->moveWithAnimations = local;
  board.model->canDrag = local;
  SceneObject* object = platform::CreateUiObject(local ? "SolitaireBoardUser" : "SolitaireBoardOpponent", canvas);
  auto* rect = platform::RectTransform::Of(object);
  rect->SetSizeDelta({1080.0f, 1300.0f});
  rect->SetAnchoredPosition(at);
  object->GetTransform().SetLocalScale({scale, scale, 1.0f});
  object->AddComponent<SolitaireBoardViewPrefabs>();
  object->AddComponent<SolitaireBoardPileAnimator>();
  // Only the user's board gets the components that answer input. They are added before the view
  // model is initialised and bound.
  if (local) {
    object->AddComponent<SolitaireBoardPileController>();
    object->AddComponent<DeckDrawAfterReset>();
  }
  board.view = object->AddComponent<SolitaireBoardViewModel>();
  board.view->Init();
  board.view->AttachModel(board.model.get());

  SceneObject* foundations = platform::CreateUiObject("Foundations", object);
  const char* homes[] = {"Pile_spade", "Pile_diamond", "Pile_heart", "Pile_club"};
  // The foundations take columns 0 to 3, the discard pile column 5 and the draw pile column 6, so
  // column 4 stays free in the top row.
  for (int i = 0; i < 4; ++i) Place(homes[i], foundations, {ColumnX(i), kTopRow});
  SceneObject* tableau = platform::CreateUiObject("Tableau", object);
  for (int i = 0; i < 7; ++i) Place("Pile" + std::to_string(i), tableau, {ColumnX(i), kTableau});
  SceneObject* deck = platform::CreateUiObject("DrawAndDiscard", object);
  Place("Discard", deck, {ColumnX(5), kTopRow});
  Place("Draw", deck, {ColumnX(6), kTopRow});
  SceneObject* moving = platform::CreateUiObject("MovingLayer", object);

  // The containers are announced on the model's bus, and the two deal messages come last, when
  // each place a card can go to has been attached.
  IEventBus& bus = *board.model->myBus;
  SolitaireChannel::AttachedFoundation attachedFoundation;
  attachedFoundation.view = foundations;
  bus.Publish(attachedFoundation);
  SolitaireChannel::AttachedTableau attachedTableau;
  attachedTableau.view = tableau;
  bus.Publish(attachedTableau);
  SolitaireChannel::AttachedDrawAndDiscard attachedDeck;
  attachedDeck.view = deck;
  bus.Publish(attachedDeck);
  SolitaireChannel::AttachedMovingLayer attachedMoving;
  attachedMoving.view = moving;
  bus.Publish(attachedMoving);
  bus.Publish(SolitaireChannel::StartDeal{});
  bus.Publish(BoardChannel::GenerateCardsAfterDeal{});
  return board;
}

void CreateClassicBoardScene(Launch& launch) {
  SceneObject* canvas = platform::CreateUiObject("ClassicBoardCanvas");
  canvas->AddComponent<platform::Canvas>();
  auto* scaler = canvas->AddComponent<platform::CanvasScaler>();
  scaler->SetUiScaleMode(platform::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1080.0f, 1920.0f});
  // Matching the width keeps the canvas 1080 wide and lets its height follow the screen. On a 1080
  // by 2400 screen it is 2400 high, which is why the parts are pinned to the top edge instead of
  // the middle.
  scaler->SetMatchWidthOrHeight(0.0f);
  SceneObject* background = platform::CreateUiObject("Background", canvas);
  platform::RectTransform::Of(background)->Stretch();
  background->AddComponent<platform::Image>()->SetColor(platform::Color::FromBytes(24, 96, 64));
  SceneObject* band = platform::CreateUiObject("OpponentBand", canvas);
  auto* bandRect = platform::RectTransform::Of(band);
  bandRect->SetSizeDelta({1080.0f, 500.0f});
  // Centred at 710 and 500 high, the band covers 460 to 960, right up to the top edge of the
  // reference canvas.
  bandRect->SetAnchoredPosition({0.0f, 710.0f});
  band->AddComponent<platform::Image>()->SetColor(platform::Color::FromBytes(16, 70, 48));
  PinToTop(band);

  const std::int32_t deal = launch.options.deal;
  PinToTop(Label(canvas, "Opponent", 36, {0.0f, 920.0f})->GetSceneObject());
  PinToTop(Label(canvas, "You  -  deal " + std::to_string(deal), 36, {0.0f, 425.0f})->GetSceneObject());
  // At scale 0.55 the opponent's top row is centred at 690 + 250 * 0.55 = 827.5. Both boards get
  // the same deal number.
  auto opponent = std::make_shared<SceneBoard>(MakeBoard(canvas, "Opponent", deal, false, {0.0f, 690.0f}, 0.55f));
  PinToTop(opponent->view->GetSceneObject());
  auto user = std::make_shared<SceneBoard>(MakeBoard(canvas, "You", deal, true, {0.0f, 20.0f}, 1.0f));
  PinToTop(user->view->GetSceneObject());
  // Created after both boards, so what is put in it is drawn over them.
  platform::CreateUiObject("AnimationLayer", canvas);

  SolitaireBoardModelKlondike* userModel = user->model.get();
  auto* play = opponent->view->GetSceneObject()->AddComponent<ScenePlayer>();
  play->model = opponent->model.get();
  play->view = opponent->view;
  // The debug function can be called after the board view is gone; the handle then gives nullptr,
  // and the raw model pointer is not used.
  platform::Handle<SolitaireBoardViewModel> liveUser = user->view;
  EventBus::Instance().Publish(DebugChannel::AddDebugFunction("ClassicBoard/Autoplay", [liveUser, userModel] {
    SolitaireBoardViewModel* board = liveUser.Get();
    // A player already on the board means autoplay is running, so a repeated command does nothing.
    if (board == nullptr || board->GetSceneObject()->GetComponent<ScenePlayer>() != nullptr) return;
    auto* self = board->GetSceneObject()->AddComponent<ScenePlayer>();
    self->model = userModel;
    self->view = board;
    self->animated = true;
    self->interval = 0.7f;
    self->wait = 0.5f;
  }));
  auto* owner = canvas->AddComponent<SceneBoards>();
  owner->boards = {opponent, user};
}

// Building this object at program start registers the scene under the name given to `--scene`.
const SceneRegistration scene{"classic-board", CreateClassicBoardScene};

}  // namespace
}  // namespace Quenfold
