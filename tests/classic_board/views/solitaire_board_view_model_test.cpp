/*
 * Builds Klondike models with their scene views, sends board events over each model's bus and
 * checks that the views end up matching the model. MakeBoard leaves a board with pile views but no
 * cards. Generate then asks for the card views, which the local board creates over several frames,
 * so tests step before they rely on them. The view keeps two lookups, pile to view and card to
 * view, and ExpectViewsFollowModel compares the first with the model's piles. The remaining tests
 * cover flights, the small opponent board, release to the pool and configuration errors.
 */
#include "classic_board/views/solitaire_board_view_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "board/model/board_channel_classic.h"
#include "classic_board/card.h"
#include "classic_board/foundation_pile_model.h"
#include "classic_board/model/card_rules_klondike.h"
#include "classic_board/model/solitaire_board_model_klondike.h"
#include "classic_board/moving_pile_model.h"
#include "classic_board/views/card_pile_view_model.h"
#include "classic_board/views/card_view_model.h"
#include "classic_board/views/pile_view_finder.h"
#include "classic_board/views/solitaire_board_pile_animator.h"
#include "classic_board/undo_button.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "round/players/player.h"
#include "round/solitaire_channel.h"
#include "classic_board/support/board_places.h"
#include "support/core_fixture.h"

namespace Quenfold {
namespace {

using RAVazuruzud::Card;
using RAVazuruzud::CardSuit;
using RAVazuruzud::CardValue;
using RAVazuruzud::SolitaireBoardModelKlondike;
using Source = BoardChannel::MoveCardSource;

// Owns the models while the views live in the scene. The templates are registered once per test,
// before any board spawns from them.
class BoardViewModelTest : public CoreTest {
 protected:
  BoardViewModelTest() {
    SolitaireBoardViewPrefabs::RegisterTemplates();
    player.isLocalPlayer = true;
  }

  // The order matters: prefabs and animator are on the object before the view starts, the view is
  // attached before the places are built, and the places exist before StartDeal goes out. With
  // local false the model gets no player.
  template <class View = SolitaireBoardViewModel>
  View* MakeBoard(std::int32_t deal, bool local = true) {
    boards.push_back(std::make_unique<SolitaireBoardModelKlondike>(
        deal, local ? &player : nullptr, nullptr, std::make_shared<RAVazuruzud::CardRulesKlondike>(false), 8));
    // The plain pointer stays good when a second board makes the vector grow, because only the
    // owning pointers are moved.
    SolitaireBoardModelKlondike* model = boards.back().get();
    platform::SceneObject* object = platform::CreateUiObject("Board");
    object->AddComponent<SolitaireBoardViewPrefabs>();
    object->AddComponent<SolitaireBoardPileAnimator>();
    auto* view = object->AddComponent<View>();
    view->Init();
    view->AttachModel(model);
    IEventBus& bus = *model->myBus;
    qftest::BoardPlaces::Build(object, bus, {}, local);
    bus.Publish(SolitaireChannel::StartDeal{});
    return view;
  }
  static void Generate(SolitaireBoardKlondikeVM& view) { view.getModel()->myBus->Publish(BoardChannel::GenerateCardsAfterDeal{}); }

  // Every card of every pile has its view in that pile's view, in model order.
  static void ExpectViewsFollowModel(const SolitaireBoardKlondikeVM& view) {
    for (const auto& [pile, pileView] : view.pileModelToViewModel) {
      SCOPED_TRACE(pile->ToString());
      // The sizes must agree before the loop, which indexes both lists with the same i. A mismatch
      // leaves this helper but not the calling test.
      ASSERT_EQ(pileView->GetCardViewCount(), pile->GetCardsCount());
      for (std::size_t i = 0; i < pile->cards.size(); ++i) {
        EXPECT_EQ(pileView->cardViews[i]->GetCard(), pile->cards[i]);
        // A view can be listed in the right pile and still hang under another one in the scene, so
        // the parent is checked too.
        EXPECT_EQ(pileView->cardViews[i]->GetSceneObject()->Parent(), pileView->container());
      }
    }
  }

  // Declared before the boards, which point to it, so it is destroyed after them.
  Player player{"You"};
  std::vector<std::unique_ptr<SolitaireBoardModelKlondike>> boards;
};

TEST_F(BoardViewModelTest, CardViewsAppearOnePilePerFrameThenTheBoardSaysSo) {
  SolitaireBoardViewModel* view = MakeBoard(3);
  SolitaireBoardModelKlondike& model = *boards.back();
  // Four foundations, seven tableau piles, draw and discard, then the moving piles.
  ASSERT_EQ(view->pileModelToViewModel.size(), 4u + 7u + 2u + model.pileMovingFamily.size());
  // This order decides which pile is filled in which frame, and the frame counts below depend on
  // it.
  EXPECT_EQ(view->pileModelToViewModel.front().first, model.pileFoundations.at(CardSuit::SPADE));
  EXPECT_EQ(view->pileModelToViewModel[4].first, model.pilesTableau[0]);
  EXPECT_EQ(view->pileDrawView->GetSceneObject()->Parent()->Name(), "Draw");
  int generated = 0;
  model.myBus->AddListener<BoardChannel::BoardGeneratedCards>(view, [&generated](auto&) { ++generated; });
  Generate(*view);
  // The four empty foundations take the first frames; the first tableau comes in the fifth.
  EXPECT_EQ(view->pilesTableauView[0]->GetCardViewCount(), 0);
  // Generate itself accounts for the first pile. Four more frames reach the fifth, at index 4, and
  // stop short of the second tableau.
  Step(4);
  EXPECT_EQ(view->pilesTableauView[0]->GetCardViewCount(), 1);
  EXPECT_EQ(view->pilesTableauView[1]->GetCardViewCount(), 0);
  EXPECT_FALSE(view->viewsCreated);
  // One frame per pile is more than the remaining piles need, and the surplus also shows that the
  // event is not sent twice.
  Step(static_cast<int>(view->pileModelToViewModel.size()));
  EXPECT_EQ(generated, 1);
  EXPECT_TRUE(view->viewsCreated);
  EXPECT_EQ(view->cardModelToViewModel.size(), 52u);
  ExpectViewsFollowModel(*view);
}

TEST_F(BoardViewModelTest, MovesBeforeTheViewsExistChangeNothing) {
  SolitaireBoardViewModel* view = MakeBoard(5);
  SolitaireBoardModelKlondike& model = *boards.back();
  Card* top = model.pilesTableau[6]->GetLastCard();
  // Generate has not been called, so the card has no view to move and the event must pass without
  // effect.
  model.myBus->Publish(BoardChannel::UpdateMoveCardViewsFromPileToPile(top, model.pilesTableau[6], model.pileDiscard,
                                                                       Source::PLAYER_INPUT));
  EXPECT_EQ(view->pileDiscardView->GetCardViewCount(), 0);
  BoardChannel::MoveCardsFromPileToPileStart start;
  start.sentCards = {top};
  start.fromPile = model.pilesTableau[6];
  start.toPile = model.pileDiscard;
  // The event is a named object because listeners write the card views into it. Here there are
  // none to write.
  model.myBus->Publish(start);
  EXPECT_TRUE(start.sentCardsVM.empty());
}

TEST_F(BoardViewModelTest, AfterRandomMovesOnTwoBoardsEveryViewSitsInItsPile) {
  SolitaireBoardViewModel* first = MakeBoard(7);
  SolitaireBoardViewModel* second = MakeBoard(8);
  Generate(*first);
  Generate(*second);
  // Both boards fill their piles during the same 30 frames.
  Step(30);
  // The fixed seed gives the same series of moves on every run.
  std::mt19937 random(1234);
  for (SolitaireBoardViewModel* view : {first, second}) {
    auto* model = static_cast<SolitaireBoardModelKlondike*>(view->getModel());
    for (int move = 0; move < 120; ++move) {
      // This is a copy, so adding the discard pile does not touch the model's tableau.
      std::vector<CardPileModel*> sources = model->pilesTableau;
      sources.push_back(model->pileDiscard);
      CardPileModel* pile = sources[random() % sources.size()];
      bool moved = false;
      // Goes from the bottom up, so the longest free run that fits somewhere is moved first.
      for (Card* card : pile->cards) {
        if (!card->IsInteractable()) continue;
        CardPileModel* to = PileViewFinder::GetPileSolutionForCardView(*model, pile, card);
        if (to == nullptr) continue;
        model->myBus->Publish(BoardChannel::MoveCardsFromPileToPile(pile->GetVisibleCardsAfter(card), pile, to,
                                                                    Source::PLAYER_INPUT, false, false, false));
        // The move may have bared a face-down card. It is turned up and the free cards of both
        // piles are worked out again, since later rounds choose by IsInteractable.
        pile->TurnFaceUpLastCard(false);
        model->cardRules->UpdateCardsInteractableProperty(pile, Source::PLAYER_INPUT);
        model->cardRules->UpdateCardsInteractableProperty(to, Source::PLAYER_INPUT);
        moved = true;
        // The move has changed pile->cards, so the loop over it must not go on.
        break;
      }
      // A pile without a move costs one card from the draw pile instead. Once that is empty, such
      // a round does nothing.
      if (!moved && model->pileDraw->GetLastCard() != nullptr) {
        Card* top = model->pileDraw->GetLastCard();
        top->TurnFaceUp(false);
        model->myBus->Publish(BoardChannel::MoveCardsFromPileToPile(top, model->pileDraw, model->pileDiscard,
                                                                    Source::PLAYER_INPUT, false, false, false));
        model->cardRules->UpdateCardsInteractableProperty(model->pileDiscard, Source::PLAYER_INPUT);
      }
    }
    ExpectViewsFollowModel(*view);
  }
}

TEST_F(BoardViewModelTest, AMagicMoveIntoAMovingPilePutsTheFirstCardAtItsOrigin) {
  SolitaireBoardViewModel* view = MakeBoard(9);
  SolitaireBoardModelKlondike& model = *boards.back();
  Generate(*view);
  Step(30);
  // Both sources run on the same card, which is put back at the end of each round.
  for (Source source : {Source::PLAYER_INPUT, Source::MAGIC}) {
    SCOPED_TRACE(static_cast<int>(source));
    CardPileModel* from = model.pilesTableau[3];
    Card* top = from->GetLastCard();
    MovingPileModel* moving = model.pileMovingFamily[2];
    CardViewModel* cardView = view->ViewOf(top);
    // 7 is a marker: a card still at 7 was left alone, and one at 0 was put at the origin.
    cardView->GetSceneObject()->GetTransform().SetLocalPosition({7.0f, 7.0f, 0.0f});
    // Otherwise the pile's own layout could move the card and hide the difference between the two
    // sources.
    view->ViewOf(moving)->canArrangeCards = false;
    // The model is changed by hand first, as the event that follows concerns the views only.
    from->RemoveCard(top);
    moving->AddCard(top);
    model.myBus->Publish(BoardChannel::UpdateMoveCardViewsFromPileToPile(top, from, moving, source));
    EXPECT_EQ(cardView->GetSceneObject()->GetTransform().LocalPosition().x, source == Source::MAGIC ? 0.0f : 7.0f);
    moving->RemoveCard(top);
    from->AddCard(top);
    model.myBus->Publish(BoardChannel::UpdateMoveCardViewsFromPileToPile(top, moving, from, source));
  }
}

TEST_F(BoardViewModelTest, AFlyingCardLandsWhereItsPileLaysItOut) {
  SolitaireBoardViewModel* view = MakeBoard(3);
  auto& model = *boards.back();
  model.moveWithAnimations = true;
  Generate(*view);
  Step(30);
  // Deal 3 has a free red three on column 3 that goes onto the black four of column 1.
  CardPileModel* from = model.pilesTableau[3];
  Card* card = from->GetLastCard();
  CardPileModel* to = PileViewFinder::GetPileSolutionForCardView(model, from, card);
  ASSERT_NE(to, nullptr);
  // The target must be a tableau pile, not a foundation.
  ASSERT_TRUE(to->pileType == CardPileType::Pile);
  BoardChannel::MoveCardsFromPileToPileWithAnimation move({card}, from, to, Source::PLAYER_INPUT, true);
  model.myBus->Publish(move);
  CardViewModel* cardView = view->ViewOf(card);
  platform::Vector3 last{}, beforeLast{};
  int frames = 0;
  // The card counts as landed when its parent view is the target's. The limit of 120 frames turns
  // a flight that never ends into a failure instead of a hang.
  while (cardView->GetCardPileParentView() != view->ViewOf(to) && frames < 120) {
    // While in the air the card belongs to a moving pile.
    EXPECT_TRUE(cardView->GetCardPileParentView()->GetModel()->IsMovingPile());
    // Keeps the two latest positions, so after the loop their distance is the last full frame of
    // flight.
    beforeLast = last;
    last = cardView->GetSceneObject()->GetTransform().Position();
    Step();
    ++frames;
  }
  ASSERT_LT(frames, 120);
  // Also makes sure that both stored positions are real ones and not the initial zeros.
  EXPECT_GT(frames, 3);
  // The flight is even: landing moves the card no further than one frame of its flight did.
  const platform::Vector3 landed = cardView->GetSceneObject()->GetTransform().Position();
  const float step = std::hypot(last.x - beforeLast.x, last.y - beforeLast.y);
  // A larger jump would mean that the flight aimed at a different spot from the one where the pile
  // lays the card out. Half a unit is allowed for rounding.
  EXPECT_LE(std::hypot(landed.x - last.x, landed.y - last.y), step + 0.5f);
  ExpectViewsFollowModel(*view);
}

TEST_F(BoardViewModelTest, TheSmallOpponentBoardShowsEachFoundationsTopCard) {
  auto* view = MakeBoard<SolitaireBoardOpponentViewModel>(4, false);
  SolitaireBoardModelKlondike& model = *boards.back();
  Generate(*view);
  // No frame was stepped, so this board creates its views at once.
  EXPECT_TRUE(view->viewsCreated);
  CardViewModel* spade = view->suitFoundations.at(CardSuit::SPADE)->GetFirstCardView();
  ASSERT_NE(spade, nullptr);
  // The foundation has a card view even while it is empty, only hidden.
  EXPECT_FALSE(spade->GetSceneObject()->ActiveSelf());
  CardPileModel* home = model.pileFoundations.at(CardSuit::SPADE);
  CardPileModel* from = model.pilesTableau[0];
  // Puts the card straight onto the foundation, with no rule asked and its old pile left as it is.
  // The view hears of it only through the event.
  auto send = [&](CardValue value) {
    Card* card = model.GetCardBySuitAndValue(CardSuit::SPADE, value);
    home->cards.push_back(card);
    model.myBus->Publish(BoardChannel::UpdateMoveCardViewsFromPileToPile(card, from, home, Source::PLAYER_INPUT));
  };
  send(CardValue::ACE);
  EXPECT_TRUE(spade->GetSceneObject()->ActiveSelf());
  EXPECT_EQ(spade->GetCard()->Value(), CardValue::ACE);
  // The same view object is checked after five cards: it is given the new top card each time
  // instead of being joined by further views.
  for (CardValue v : {CardValue::TWO, CardValue::THREE, CardValue::FOUR, CardValue::FIVE}) send(v);
  EXPECT_EQ(spade->GetCard()->Value(), CardValue::FIVE);
  // The label is read only after a frame has passed.
  Step();
  EXPECT_EQ(spade->ui_txt.Get()->GetText(), "5");
  Card* five = home->GetLastCard();
  // The whole foundation is emptied, not just the five, so the undo leaves no card to show and the
  // view must hide again.
  home->cards.clear();
  model.myBus->Publish(BoardChannel::UpdateMoveCardViewsFromPileToPile(five, home, from, Source::UNDO));
  EXPECT_FALSE(spade->GetSceneObject()->ActiveSelf());
  view->ReleaseObjectsToPools();
  EXPECT_TRUE(view->cardModelToViewModel.empty());
}

TEST_F(BoardViewModelTest, TheReleaseReturnsEveryViewToThePool) {
  SolitaireBoardViewModel* view = MakeBoard(2);
  Generate(*view);
  Step(30);
  // Counted beforehand, because the release empties the list.
  const std::size_t piles = view->pileModelToViewModel.size();
  view->ReleaseObjectsToPools();
  EXPECT_TRUE(view->cardModelToViewModel.empty());
  EXPECT_TRUE(view->pileModelToViewModel.empty());
  platform::ObjectPool& pool = platform::ObjectPool::Instance();
  // The idle counts show that the views went back to the pool and were not merely dropped from the
  // lookups.
  EXPECT_EQ(pool.IdleCount(SolitaireBoardViewPrefabs::kCardTemplate), 52);
  EXPECT_EQ(pool.IdleCount(SolitaireBoardViewPrefabs::kPileTemplate), static_cast<int>(piles));
}

TEST_F(BoardViewModelTest, PowerUpsConnectToTheirBoard) {
  SolitaireBoardViewModel* view = MakeBoard(2);
  IEventBus& bus = *view->getModel()->myBus;
  platform::SceneObject* undo = platform::CreateUiObject("Undo");
  // The button sits on a child of the power-up object, so the view has to search below the object
  // it is given.
  auto* button = platform::CreateUiObject("Button", undo)->AddComponent<IUndoButton>();
  SolitaireChannel::ConnectPowerUpToBoardBus<GameBoardInsertable::UseUndo> connectUndo;
  connectUndo.prefabInstance = undo;
  bus.Publish(connectUndo);
  EXPECT_EQ(button->boardBus, view->getModel()->myBus);
  // An undo power-up without its button is a configuration error.
  try {
    // Called directly and not through the bus, so the exception comes straight to this test.
    view->AtConnectPowerUp(platform::CreateUiObject("Empty"), "UseUndo");
    ADD_FAILURE() << "no exception";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "UseUndo prefab is missing UndoTouchInput component.");
  }
}

TEST_F(BoardViewModelTest, ConfigurationErrorsRaise) {
  SolitaireBoardViewModel* view = MakeBoard(2);
  platform::SceneObject* empty = platform::CreateUiObject("Empty");
  // Each message names the first child that the handler looks for, so one empty object serves all
  // three cases.
  const std::pair<std::function<void()>, const char*> cases[] = {
      {[&] { view->AtAttachedFoundation(empty); }, "Cannot find Pile_spade child in AttachedFoundationInsertableGO"},
      {[&] { view->AtAttachedTableau(empty); }, "Cannot find Pile0 child in AttachedTableauInsertableGO"},
      {[&] { view->AtAttachedDrawAndDiscard(empty); }, "Cannot find Draw child in drawAndDiscardInsertableGO"},
  };
  for (const auto& [call, message] : cases) {
    SCOPED_TRACE(message);
    try {
      call();
      // Reached only when the call returns normally. It records a failure without throwing, so the
      // handler below does not catch it.
      ADD_FAILURE() << "no exception";
    } catch (const std::exception& e) {
      EXPECT_STREQ(e.what(), message);
    }
  }
  // This view has been started but has neither a model nor the prefabs component, so the deal
  // cannot begin.
  auto* bare = platform::CreateUiObject("Bare")->AddComponent<SolitaireBoardViewModel>();
  bare->Init();
  EXPECT_THROW(bare->AtStartDeal(), std::exception);
}

}  // namespace
}  // namespace Quenfold
