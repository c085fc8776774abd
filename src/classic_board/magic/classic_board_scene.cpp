// A development scene (`--scene classic-board [--deal N]`): the user's classic board and an
// opponent's, each built by the attach messages as a round builds them. The user's board is
// played with the game's own card input and pile controller: a tap sends a card where it fits,
// a drag drops or rolls back, a tap on the empty draw pile turns the deck over, the magic button
// lifts a buried card and sends it home (free here). The opponent plays by itself, one move
// every little while. Both boards score, with floating numbers flying to their score labels.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/model/board_channel_classic.h"
#include "classic_board/card.h"
#include "classic_board/foundation_pile_model.h"
#include "classic_board/model/card_rules_klondike.h"
#include "classic_board/model/solitaire_board_model_klondike.h"
#include "board_view/views/card_star_trail.h"
#include "classic_board/magic/board_magic_manager.h"
#include "classic_board/magic/solitaire_board_card_animator.h"
#include "classic_board/solitaire_board_model.h"
#include "classic_board/views/board_widgets.h"
#include "classic_board/views/card_pile_view_model.h"
#include "classic_board/views/magic_button.h"
#include "classic_board/views/scoring_effects.h"
#include "economy/magic/magic_qf_module.h"
#include "navigation/core/insertable.h"
#include "navigation/core/slot_channel.h"
#include "platform/animation/particle_system.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "round/players/player_game_data.h"
#include "round/score/bonus_manager.h"
#include "round/score/player_score.h"
#include "ui/widgets/shape_sprites.h"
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

// Piles are 140 wide, so a step of 152 leaves 12 units between columns. Seven of them reach 3 *
// 152 + 70 = 526 to either side, just inside half of the 1080 wide board.
constexpr float kColumn = 152.0f;
constexpr float kTopRow = 250.0f;
// Row centres lie 250 - 30 = 220 apart, which leaves 24 units between the 196 high places of the
// two rows.
constexpr float kTableau = 30.0f;

// Column 3 is the middle one at x = 0; column 0 lies at -456 and column 6 at 456.
float ColumnX(int i) { return (static_cast<float>(i) - 3.0f) * kColumn; }

SceneObject* Place(const std::string& name, SceneObject* parent, Vector2 at) {
  SceneObject* object = platform::CreateUiObject(name, parent);
  auto* rect = platform::RectTransform::Of(object);
  rect->SetSizeDelta({140.0f, 196.0f});
  rect->SetAnchoredPosition(at);
  return object;
}

// Keeps the object at its place below the top edge of a screen of any height.
void PinToTop(SceneObject* object) {
  // Expects an object placed from the centre of the 1920 high reference canvas, as Place and Label
  // leave it. The position is read before the anchors change and written back after them. A second
  // call on the same object would take off another 960, so pin each object once.
  auto* rect = platform::RectTransform::Of(object);
  const Vector2 at = rect->AnchoredPosition();
  rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  // The top edge is 960 above the centre, so y = 425 becomes -535, that is 535 below the top. The
  // opponent's band at 710 becomes -250 and, being 500 high, touches the edge.
  rect->SetAnchoredPosition({at.x, at.y - 960.0f});
}

// The text is centred in a wide fixed box, so the given position is the middle of the text
// whatever its length.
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
  // The box is far wider than most texts, so it must not catch taps meant for what lies under it.
  label->SetRaycastTarget(false);
  return label;
}

// One board: its model, its object with the view model, and the containers the round driver
// would place.
struct SceneBoard {
  // Members are destroyed in reverse order: magic and score go before the model, and the model
  // before the player it was built with. Keep that order when adding a member that points to
  // another.
  std::unique_ptr<Player> player;
  std::unique_ptr<SolitaireBoardModelKlondike> model;
  std::unique_ptr<PlayerScore> score;
  std::unique_ptr<BoardMagicManager> magic;
  // Not owned: the component belongs to its scene object.
  SolitaireBoardViewModel* view = nullptr;
};

// A simple player: every `interval` seconds a card that fits goes, else a draw. The opponent's
// moves land at once; the user's (with the debug command "ClassicBoard/Autoplay") fly.
class ScenePlayer : public QFBehaviour {
 public:
  void Update() override {
    // Returning here also stops the clock below, so the wait counts idle time only: a flight does
    // not use up the pause before the next move.
    if (model == nullptr || view == nullptr || !view->viewsCreated || model->IsBoardBusyWithAnimation()) return;
    platform::Engine* engine = platform::Engine::CurrentOrNull();
    wait -= engine != nullptr ? engine->GetTime().DeltaTime() : 0.0f;
    if (wait > 0.0f) return;
    // Reset before a move is looked for, so a turn on which nothing can be done costs a full
    // interval too.
    wait = interval;
    // A copy, so that the discard pile can be put in front without touching the model's own list.
    // Being first, the discard pile is tried before the tableau.
    std::vector<CardPileModel*> sources = model->pilesTableau;
    sources.insert(sources.begin(), model->pileDiscard);
    for (CardPileModel* pile : sources) {
      for (Card* card : pile->cards) {
        // Cards are tried from the front of the pile, so of a movable run the deepest card comes
        // up first and the run goes as a whole when it fits.
        if (!card->IsInteractable()) continue;
        CardPileModel* to = PileViewFinder::GetPileSolutionForCardView(*model, pile, card);
        if (to == nullptr || !Worthwhile(*pile, card, *to)) continue;
        if (animated) {
          BoardChannel::MoveCardsFromPileToPileWithAnimation move(card, pile, to, Source::PLAYER_INPUT, true);
          model->myBus->Publish(move);
          // Leaves both loops at once: the move may change the very list being walked, and one
          // turn makes one move.
          return;
        }
        model->myBus->Publish(BoardChannel::MoveCardsFromPileToPile(pile->GetVisibleCardsAfter(card), pile, to,
                                                                    Source::PLAYER_INPUT, false, false, false));
        // A direct move needs this follow-up from the player itself. The uncovered card is turned
        // up first, so the rules already see it face up when they refresh which cards of the two
        // piles can be taken.
        pile->TurnFaceUpLastCard(true);
        model->cardRules->UpdateCardsInteractableProperty(pile, Source::PLAYER_INPUT);
        model->cardRules->UpdateCardsInteractableProperty(to, Source::PLAYER_INPUT);
        return;
      }
    }
    // Reached only when no card had a worthwhile place to go.
    if (animated) {
      Draw(*model);
      return;
    }
    // The direct draw turns the card up before it moves, then refreshes the discard pile so that
    // the new top card can be played on a later turn.
    if (Card* top = model->pileDraw->GetLastCard()) {
      top->TurnFaceUp(false);
      model->myBus->Publish(BoardChannel::MoveCardsFromPileToPile(top, model->pileDraw, model->pileDiscard,
                                                                  Source::PLAYER_INPUT, false, false, false));
      model->cardRules->UpdateCardsInteractableProperty(model->pileDiscard, Source::PLAYER_INPUT);
    } else if (model->CanDoDeckReset(true)) {
      // Reversed, so that the deck comes out in the same order again: a discard pile of A, B, C
      // goes back as C, B, A, and A, now last, is the next card drawn. The list is also a copy,
      // independent of the pile that the message empties.
      std::vector<Card*> back(model->pileDiscard->cards.rbegin(), model->pileDiscard->cards.rend());
      for (Card* card : back) card->TurnFaceDown();
      model->myBus->Publish(BoardChannel::MoveCardsFromPileToPile(back, model->pileDiscard, model->pileDraw,
                                                                  Source::PLAYER_INPUT, false, false, false));
    }
  }

  // The animated counterpart of the direct draw in Update. An empty draw pile turns the same call
  // into a request to reset the deck.
  static void Draw(SolitaireBoardModelKlondike& board) {
    if (Card* top = board.pileDraw->GetLastCard()) {
      BoardChannel::MoveCardsFromPileToPileWithAnimation move(top, board.pileDraw, board.pileDiscard,
                                                              Source::PLAYER_INPUT, false);
      board.myBus->Publish(move);
    } else {
      board.myBus->Publish(BoardChannel::DeckReset(Source::PLAYER_INPUT, false));
    }
  }

  // Neither pointer is owned. Update does nothing while either is null, so they can be set after
  // the component has been added.
  SolitaireBoardModelKlondike* model = nullptr;
  SolitaireBoardKlondikeVM* view = nullptr;
  // Home, out of the discard pile, or a run that uncovers a card; never shuffling runs around.
  static bool Worthwhile(const CardPileModel& from, const Card* card, const CardPileModel& to) {
    if (to.pileType == CardPileType::Foundation || from.pileType == CardPileType::Deck_Discard) return true;
    const CardPileModel::CardList& cards = from.cards;
    // The card must belong to the pile. In a pile with a face-down nine and then an open eight and
    // seven, moving the eight uncovers the nine and counts; moving the seven would only bare the
    // eight and does not. The test against the front card comes first because that card has
    // nothing before it to look at, and it also keeps a king from wandering between empty columns.
    return cards.front() != card && cards[static_cast<std::size_t>(
                                        std::find(cards.begin(), cards.end(), card) - cards.begin() - 1)]->IsFaceDown();
  }

  // Decides how a move is sent: true asks for a flight, false publishes the finished move and does
  // the follow-up in Update.
  bool animated = false;
  float interval = 1.6f;
  // Seconds left until the next move. The first pause is longer than the later ones, 2.5 against
  // 1.6 by default.
  float wait = 2.5f;
};

// Owns both boards for the scene's life; the views let go of the cards before the models go.
class SceneBoards : public QFBehaviour {
 public:
  // The views are released while the boards are still held below, so the models are certain to
  // exist during the release.
  void OnDisable() override {
    for (const auto& board : boards)
      if (board->view != nullptr) board->view->ReleaseObjectsToPools();
  }
  // These references keep the boards alive once the building function has returned. A listener on
  // the canvas holds plain pointers to the user's magic manager and bus, so the list must not be
  // emptied while the scene runs.
  std::vector<std::shared_ptr<SceneBoard>> boards;
  std::shared_ptr<BonusManager> bonus;
};

// Builds model first, then view, then containers, then the deal. The result is handed out by
// moving the unique pointers, so the addresses that the parts took of each other stay valid.
SceneBoard MakeBoard(SceneObject* canvas, const std::string& name, std::int32_t deal, bool local, Vector2 at,
                     float scale) {
  SceneBoard board;
  board.player = std::make_unique<Player>(name);
  board.player->isLocalPlayer = local;
  board.model = std::make_unique<SolitaireBoardModelKlondike>(
      deal, board.player.get(), nullptr, std::make_shared<RAVazuruzud::CardRulesKlondike>(false), 8);
  // One flag tells the user's board from the opponent's. Without moveWithAnimations,
  // BoardMagicManager sends its cards directly and the move lands at once.
  board.model->moveWithAnimations = local;
  board.model->canDrag = local;
  board.model->shouldHandleNewGameButton = local;
  board.player->gameData = std::make_unique<PlayerGameData>(board.player.get());
  board.player->gameData->board = board.model.get();
  SceneObject* object = platform::CreateUiObject(local ? "SolitaireBoardUser" : "SolitaireBoardOpponent", canvas);
  auto* rect = platform::RectTransform::Of(object);
  rect->SetSizeDelta({1080.0f, 1300.0f});
  rect->SetAnchoredPosition(at);
  object->GetTransform().SetLocalScale({scale, scale, 1.0f});
  object->AddComponent<SolitaireBoardViewPrefabs>();
  object->AddComponent<SolitaireBoardPileAnimator>();
  // The card animator belongs only on a board with animations: its SendMove throws on any other.
  if (local) {
    object->AddComponent<SolitaireBoardPileController>();
    object->AddComponent<DeckDrawAfterReset>();
    object->AddComponent<SolitaireBoardCardAnimator>();
  }
  board.view = object->AddComponent<SolitaireBoardViewModel>();
  board.view->Init();
  board.view->AttachModel(board.model.get());

  // All places below are in the board's own units and shrink with it: at the opponent's scale of
  // 0.55 the columns are 83.6 apart instead of 152.
  SceneObject* foundations = platform::CreateUiObject("Foundations", object);
  const char* homes[] = {"Pile_spade", "Pile_diamond", "Pile_heart", "Pile_club"};
  // The foundations take columns 0 to 3. Column 4 stays empty in the top row, with the discard
  // pile in 5 and the draw pile in 6.
  for (int i = 0; i < 4; ++i) Place(homes[i], foundations, {ColumnX(i), kTopRow});
  SceneObject* tableau = platform::CreateUiObject("Tableau", object);
  for (int i = 0; i < 7; ++i) Place("Pile" + std::to_string(i), tableau, {ColumnX(i), kTableau});
  SceneObject* deck = platform::CreateUiObject("DrawAndDiscard", object);
  Place("Discard", deck, {ColumnX(5), kTopRow});
  Place("Draw", deck, {ColumnX(6), kTopRow});
  // Created after the other containers, so as the later sibling it is drawn over them and a moving
  // card passes above the piles.
  SceneObject* moving = platform::CreateUiObject("MovingLayer", object);

  // The order of messages matters: the containers are announced before the deal starts, so the
  // piles have their places by then, and the card objects are asked for only after the deal.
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
  board.score = std::make_unique<PlayerScore>(board.player.get(), nullptr);
  board.score->SetGameStarted(true);
  return board;
}

// The score label of a board, its player's name and the place its floating numbers fly to.
void PlayerWidgets(SceneObject* canvas, SceneBoard& board, Vector2 at) {
  // The given point is the middle of the row, with the name 300 units to its left and the score
  // 300 to its right. The name label starts empty.
  platform::Text* name = Label(canvas, "", 36, {at.x - 300.0f, at.y});
  PinToTop(name->GetSceneObject());
  name->GetSceneObject()->AddComponent<PlayerNameView>()->playerName = name;
  platform::Text* score = Label(canvas, "0", 40, {at.x + 300.0f, at.y});
  PinToTop(score->GetSceneObject());
  score->SetColor(platform::Color::FromBytes(255, 226, 120));
  score->GetSceneObject()->AddComponent<RAVazuruzud::ScoreView>()->scoreText = score;
  SceneObject* target = platform::CreateUiObject("ScoreAnimationGenerator", canvas);
  // Same spot as the score label, so the numbers end where the total stands. It must be set before
  // PinToTop, which reads it.
  platform::RectTransform::Of(target)->SetAnchoredPosition({at.x + 300.0f, at.y});
  PinToTop(target);
  target->AddComponent<ScoringAnimationsViewModel>();

  // Everything goes out on this board's own bus, which ties the widgets to this player and leaves
  // the other board alone.
  IEventBus& bus = *board.model->myBus;
  SolitaireChannel::AttachedNameViewToPlayer attachedName;
  attachedName.player = board.player.get();
  attachedName.textViewObject = name->GetSceneObject();
  bus.Publish(attachedName);
  SolitaireChannel::AttachedScoreViewToPlayer attachedScore;
  attachedScore.board = board.model.get();
  attachedScore.textViewObject = score->GetSceneObject();
  bus.Publish(attachedScore);
  SolitaireChannel::AttachedScoreAnimations attachedNumbers;
  attachedNumbers.prefabInstance = target;
  bus.Publish(attachedNumbers);
}

// The in-round magic button: a purple disc with a star, the star that flies to the card, and the
// stars it bursts into when pressed.
SceneObject* MagicButtonObject(SceneObject* canvas) {
  SceneObject* root = platform::CreateUiObject("UseMagic", canvas);
  auto* rect = platform::RectTransform::Of(root);
  rect->SetSizeDelta({170.0f, 170.0f});
  // Anchored to the bottom right corner, so it stays there on a screen of any height. Its centre
  // is 130 from the side and half its width is 85, which leaves a margin of 45.
  rect->SetAnchors({1.0f, 0.0f}, {1.0f, 0.0f});
  rect->SetAnchoredPosition({-130.0f, 150.0f});
  auto* plate = root->AddComponent<platform::Image>();
  plate->SetSprite(ShapeSprites::Disc("classic_magic_plate", 170, 6.0f));
  plate->SetColor(platform::Color::FromBytes(128, 64, 176));
  SceneObject* icon = platform::CreateUiObject("Icon", root);
  platform::RectTransform::Of(icon)->SetSizeDelta({110.0f, 110.0f});
  auto* star = icon->AddComponent<platform::Image>();
  star->SetSprite(CardStarTrail::SparkleSprite());
  // The star must not take the press: the plate under it is the image that receives it.
  star->SetRaycastTarget(false);
  SceneObject* flying = platform::CreateUiObject("MovingStar", root);
  platform::RectTransform::Of(flying)->SetSizeDelta({90.0f, 90.0f});
  auto* flyingImage = flying->AddComponent<platform::Image>();
  flyingImage->SetSprite(CardStarTrail::SparkleSprite());
  flyingImage->SetRaycastTarget(false);
  // Hidden at first, since it is not part of the resting button.
  flying->SetActive(false);
  auto* stars = root->AddComponent<platform::ParticleSystem>();
  // No loop and no steady emission: each play gives one burst of twelve stars and ends.
  stars->loop = false;
  stars->burstCount = 12;
  stars->emissionRate = 0.0f;
  root->AddComponent<platform::Button>();
  auto* button = root->AddComponent<MagicPowerUp::MagicButton>();
  button->movingStar = flying;
  button->animatedStars = stars;
  button->shouldSetButtonInteractable = false;
  return root;
}

void CreateClassicBoardScene(Launch& launch) {
  SceneObject* canvas = platform::CreateUiObject("ClassicBoardCanvas");
  canvas->AddComponent<platform::Canvas>();
  auto* scaler = canvas->AddComponent<platform::CanvasScaler>();
  scaler->SetUiScaleMode(platform::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1080.0f, 1920.0f});
  // Zero matches the width alone, so the canvas is 1080 units wide on any screen and only its
  // height varies. That is why the boards are pinned to the top edge: on a 1080 by 2400 screen the
  // centre would lie 240 units lower than on the reference.
  scaler->SetMatchWidthOrHeight(0.0f);
  SceneObject* background = platform::CreateUiObject("Background", canvas);
  platform::RectTransform::Of(background)->Stretch();
  background->AddComponent<platform::Image>()->SetColor(platform::Color::FromBytes(24, 96, 64));
  SceneObject* band = platform::CreateUiObject("OpponentBand", canvas);
  auto* bandRect = platform::RectTransform::Of(band);
  bandRect->SetSizeDelta({1080.0f, 500.0f});
  bandRect->SetAnchoredPosition({0.0f, 710.0f});
  band->AddComponent<platform::Image>()->SetColor(platform::Color::FromBytes(16, 70, 48));
  PinToTop(band);

  const std::int32_t deal = launch.options.deal;
  // Made before the boards, which find it as they start; stretched, so flights cross the screen.
  SceneObject* animationLayer = platform::CreateUiObject("AnimationLayer", canvas);
  platform::RectTransform::Of(animationLayer)->Stretch();
  PinToTop(Label(canvas, "deal " + std::to_string(deal), 30, {0.0f, 425.0f})->GetSceneObject());
  // Both boards are built from the same deal number. Pinning comes after MakeBoard, which places
  // the board from the centre.
  auto opponent = std::make_shared<SceneBoard>(MakeBoard(canvas, "Opponent", deal, false, {0.0f, 690.0f}, 0.55f));
  PinToTop(opponent->view->GetSceneObject());
  auto user = std::make_shared<SceneBoard>(MakeBoard(canvas, "You", deal, true, {0.0f, 20.0f}, 1.0f));
  PinToTop(user->view->GetSceneObject());
  animationLayer->SetAsLastSibling();  // drawn over both boards
  // Once pinned, the opponent's row is 40 below the top edge, inside its band, and the user's is
  // 535 below, level with the deal label.
  PlayerWidgets(canvas, *opponent, {0.0f, 920.0f});
  PlayerWidgets(canvas, *user, {0.0f, 425.0f});

  // Magic, free here: the button follows whether a buried card is left.
  user->magic = std::make_unique<BoardMagicManager>();
  user->magic->init(user->player.get());
  user->magic->AttachListeners();
  // The message binds the button object to the user's board only, by going out on that board's
  // bus.
  SolitaireChannel::ConnectPowerUpToBoardBus<GameBoardInsertable::UseMagic> connectMagic;
  connectMagic.prefabInstance = MagicButtonObject(canvas);
  user->model->myBus->Publish(connectMagic);
  BoardMagicManager* magic = user->magic.get();
  IEventBus* userBus = user->model->myBus.get();
  // Runs after arrivals rather than at the press, when the answer can have changed. It asks for
  // the next card instead of CanUseMagic, which also counts cards in transit, so the button is
  // enabled only when a press would find a card.
  userBus->AddListener<BoardChannel::AfterCardsReachedDestination>(canvas, [magic, userBus](auto&) {
    userBus->Publish(BoardChannel::MagicStateEvent(magic->GetNextCardForMagic() != nullptr
                                                       ? MagicPowerUp::MagicState::Enabled
                                                       : MagicPowerUp::MagicState::Disabled));
  });

  SolitaireBoardModelKlondike* userModel = user->model.get();
  // Keeps the defaults: direct moves, one every 1.6 seconds.
  auto* play = opponent->view->GetSceneObject()->AddComponent<ScenePlayer>();
  play->model = opponent->model.get();
  play->view = opponent->view;
  // The debug function can be called after the scene has gone, so it holds a handle that yields
  // null then. The plain model pointer beside it is used only once the handle has proved alive.
  platform::Handle<SolitaireBoardViewModel> liveUser = user->view;
  EventBus::Instance().Publish(DebugChannel::AddDebugFunction("ClassicBoard/Autoplay", [liveUser, userModel] {
    SolitaireBoardViewModel* board = liveUser.Get();
    // A second call finds the player already there and changes nothing; two of them would play
    // against each other on one board.
    if (board == nullptr || board->GetSceneObject()->GetComponent<ScenePlayer>() != nullptr) return;
    auto* self = board->GetSceneObject()->AddComponent<ScenePlayer>();
    self->model = userModel;
    self->view = board;
    self->animated = true;
    self->interval = 0.7f;
    self->wait = 0.5f;
  }));
  // The round's slots for the new-game button and the countdown, held by the scene itself.
  SceneObject* newGameSlot = platform::CreateUiObject("slot_new_game", canvas);
  auto* newGameRect = platform::RectTransform::Of(newGameSlot);
  // Bottom left, at the same height as the magic button on the right; the countdown's slot sits
  // between them at the bottom centre.
  newGameRect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  newGameRect->SetAnchoredPosition({130.0f, 150.0f});
  SceneObject* timerSlot = platform::CreateUiObject("slot_end_game_timer", canvas);
  auto* timerRect = platform::RectTransform::Of(timerSlot);
  timerRect->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  timerRect->SetAnchoredPosition({0.0f, 150.0f});
  platform::Handle<SceneObject> liveNewGame = newGameSlot, liveTimer = timerSlot;
  EventBus::Instance().AddListener<SlotChannel::AttachGameObject>(canvas, [liveNewGame, liveTimer](SlotChannel::AttachGameObject& e) {
    SceneObject* slot = e.slotName == "slot_new_game" ? liveNewGame.Get()
                        : e.slotName == "slot_end_game_timer" ? liveTimer.Get() : nullptr;
    // Other slot names are none of this scene's business, and a request may come without an object
    // to place.
    if (slot == nullptr || e.insertable == nullptr) return;
    // The false drops the old world position, and zeroing the local one then puts the object right
    // on its slot.
    e.insertable->GetSceneObject()->SetParent(slot, false);
    e.insertable->GetSceneObject()->GetTransform().SetLocalPosition({});
  });
  platform::Handle<MagicPowerUp::MagicButton> liveMagic =
      connectMagic.prefabInstance->GetComponent<MagicPowerUp::MagicButton>();
  platform::Handle<SolitaireBoardViewModel> dealt = user->view;
  EventBus::Instance().Publish(DebugChannel::AddDebugFunction("ClassicBoard/Use magic", [liveMagic, dealt] {
    // Pressed once the cards are on the table, as a player would.
    auto tryPress = std::make_shared<std::function<void()>>();
    *tryPress = [liveMagic, dealt, weak = std::weak_ptr<std::function<void()>>(tryPress)] {
      // Both are looked up again on each try, since the scene can close between two of them; the
      // retries end there.
      SolitaireBoardViewModel* board = dealt.Get();
      MagicPowerUp::MagicButton* button = liveMagic.Get();
      if (board == nullptr || button == nullptr) return;
      if (!board->viewsCreated || !button->canPressButton()) {
        // Tries again every tenth of a second. The function knows itself only through a weak
        // pointer, because a strong one would be a cycle that is never freed; the waiting call
        // holds the strong reference that keeps it alive until the next try.
        if (auto again = weak.lock()) platform::DelayedCall(0.1f, [again] { (*again)(); });
        return;
      }
      platform::PointerEventData click;
      // Goes through the button's own click handler, so the command follows the same path as a
      // real press.
      button->OnPointerClick(click);
    };
    (*tryPress)();
  }));
  platform::Handle<SolitaireBoardViewModel> userView = user->view;
  EventBus::Instance().Publish(DebugChannel::AddDebugFunction("ClassicBoard/Offer new game", [userView] {
    if (SolitaireBoardViewModel* board = userView.Get())
      board->getModel()->myBus->Publish(BoardChannel::EnableNewGameButton(true));
  }));
  // Starts the countdown by message alone, without looking at whether the user has moves left.
  EventBus::Instance().Publish(DebugChannel::AddDebugFunction("ClassicBoard/Stuck", [userView] {
    if (SolitaireBoardViewModel* board = userView.Get())
      board->getModel()->myBus->Publish(BoardChannel::StartEndGameTimer(board->getModel()->player));
  }));

  auto* owner = canvas->AddComponent<SceneBoards>();
  owner->boards = {opponent, user};
  // Both players score; the first to send a card gets its bonus.
  owner->bonus = std::make_shared<BonusManager>();
  owner->bonus->Init({opponent->player.get(), user->player.get()});
  // Both scores get the same manager: a bonus for being first can be settled only where both
  // players' moves are known.
  for (const auto& board : owner->boards) board->score->SetBonusManager(owner->bonus.get());
}

// Constructed during static initialization, which enters the scene under its name before it can be
// asked for. The magic module is listed as one that the scene needs.
const SceneRegistration scene{"classic-board", CreateClassicBoardScene, {ModuleClassOf<MagicQFModule>()}};

}  // namespace
}  // namespace Quenfold
