/*
 * Runs the animated side of a magic move on a full board with views: the card lifts, turns over,
 * pauses and flies to its target on a moving pile reserved for magic. UseMagic() publishes the
 * request, Step() advances the frames, and the tests look at the card, the animator's lists and
 * the sent moves in between. Other tests cover refused and interrupted moves, the input lock, the
 * button's own animation, plain pile flights and the end-of-game countdown. The listeners on the
 * two buses are registered under the fixture and must be gone before it is.
 */
#include "classic_board/magic/solitaire_board_card_animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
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
#include "classic_board/views/solitaire_board_pile_animator.h"
#include "classic_board/views/solitaire_board_view_model.h"
#include "core/bus/event_bus.h"
#include "orlun_view/menu_bar_channel.h"
#include "platform/scene/engine.h"
#include "platform/input/pointer_event_data.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "round/end_game_views/end_game_timer_manager.h"
#include "round/game_channel.h"
#include "round/players/player.h"
#include "round/solitaire_channel.h"
#include "classic_board/support/board_places.h"
#include "support/core_fixture.h"

namespace Quenfold {
namespace {

using RAVazuruzud::Card;
using RAVazuruzud::CardSuit;
using RAVazuruzud::SolitaireBoardModelKlondike;
using Source = BoardChannel::MoveCardSource;
using Style = SolitaireBoardCardAnimator::AnimationStyle;

// The user's board with its views dealt and the magic card animator on its object.
class CardAnimatorTest : public CoreTest {
 protected:
  CardAnimatorTest() {
    // The templates are registered before any view component is created or initialised.
    SolitaireBoardViewPrefabs::RegisterTemplates();
    player.isLocalPlayer = true;
    platform::CreateUiObject("AnimationLayer");
    model = std::make_unique<SolitaireBoardModelKlondike>(
        7, &player, nullptr, std::make_shared<RAVazuruzud::CardRulesKlondike>(false), 8);
    // With this off the board would make its moves at once, and there would be no flight to
    // observe.
    model->moveWithAnimations = true;
    object = platform::CreateUiObject("Board");
    object->AddComponent<SolitaireBoardViewPrefabs>();
    object->AddComponent<SolitaireBoardPileAnimator>();
    animator = object->AddComponent<SolitaireBoardCardAnimator>();
    view = object->AddComponent<SolitaireBoardViewModel>();
    view->Init();
    view->AttachModel(model.get());
    IEventBus& bus = *model->myBus;
    // The places get a height of 196, which is the distance the lift test expects a card to rise.
    qftest::BoardPlaces::Build(object, bus,
                               [](platform::RectTransform& rect, int, int) { rect.SetSizeDelta({140.0f, 196.0f}); });
    bus.Publish(SolitaireChannel::StartDeal{});
    bus.Publish(BoardChannel::GenerateCardsAfterDeal{});
    Step(40);  // one pile view a frame
    // Later tests ask for the view of a card, so the views have to exist before any of them
    // starts.
    EXPECT_TRUE(view->viewsCreated);
    // Keeps the moves that name a reserved pile. Ordinary animated moves carry null there and are
    // skipped, so the list counts magic flights.
    bus.AddListener<BoardChannel::MoveCardsFromPileToPileWithAnimation>(
        this, [this](BoardChannel::MoveCardsFromPileToPileWithAnimation& e) {
          if (e.useReservedMovingPile != nullptr) sentMoves.push_back(e.useReservedMovingPile);
        });
  }
  // Before the engine, and the views with it, go.
  void TearDown() override {
    // The callbacks capture this, and the global bus lives on after the fixture. A listener left
    // behind would be called on a destroyed object.
    model->myBus->RemoveAllListeners(this);
    EventBus::Instance().RemoveAllListeners(this);
    view->ReleaseObjectsToPools();
    CoreTest::TearDown();
  }

  // The bottom, face-down card of a tableau pile.
  Card* Buried(int pile) const { return model->pilesTableau[static_cast<std::size_t>(pile)]->cards.front(); }

  // The answer is written through the pointer when the sequence ends, perhaps many frames later,
  // so the caller's optional must still exist then. Until that moment it stays empty, which tells
  // "not finished" from "failed".
  void UseMagic(Card* card, CardPileModel* from, std::optional<bool>* result = nullptr) {
    // Two separate suit enums are in use here. The cast carries the number across, so their orders
    // must agree.
    BoardChannel::MoveCardWithMagic move(card, from, static_cast<Quenfold::CardSuit>(card->Suit()), Source::MAGIC, [result](bool success) {
      if (result != nullptr) *result = success;
    });
    model->myBus->Publish(move);
  }
  // Adding a half rounds to the nearest frame, so a product that falls just under a whole number
  // is not cut down: 0.25 s gives 15 frames, 0.4 s 24 and 0.7 s 42.
  static int Frames(float seconds) { return static_cast<int>(seconds * 60.0f + 0.5f); }

  Player player{"You"};
  std::unique_ptr<SolitaireBoardModelKlondike> model;
  platform::SceneObject* object = nullptr;
  SolitaireBoardCardAnimator* animator = nullptr;
  SolitaireBoardViewModel* view = nullptr;
  std::vector<MovingPileModel*> sentMoves;
};

TEST_F(CardAnimatorTest, RevealLiftsTurnsWaitsThenFliesOnTheFirstMagicPile) {
  // Two piles are set aside for magic, which is what limits the number of overlapping moves.
  ASSERT_EQ(animator->reservedMovingPiles.size(), 2u);
  EXPECT_EQ(animator->reservedMovingPiles[0]->reserved, std::optional<std::string>("magic0"));
  EXPECT_EQ(animator->reservedMovingPiles[1]->reserved, std::optional<std::string>("magic1"));
  Card* card = Buried(6);
  CardPileModel* from = model->pilesTableau[6];
  CardViewModel* cardView = view->ViewOf(card);
  const float startY = cardView->GetSceneObject()->GetTransform().LocalPosition().y;
  std::optional<bool> result;
  UseMagic(card, from, &result);
  // The flag goes up with the request and comes down however the sequence ends. The other tests
  // check that for refused, failed and stopped moves.
  EXPECT_TRUE(card->ignoreArrangeCardForMagicCard);
  EXPECT_TRUE(card->IsFaceDown());

  // The lift: half a second up by one card height, still face down.
  Step(Frames(0.25f));
  EXPECT_GT(cardView->GetSceneObject()->GetTransform().LocalPosition().y, startY);
  EXPECT_TRUE(card->IsFaceDown());
  // Together with the 15 frames above this makes 31, one past the 30 frames of the lift, so the
  // card has arrived and turned.
  Step(Frames(0.25f) + 1);
  EXPECT_NEAR(cardView->GetSceneObject()->GetTransform().LocalPosition().y, startY + 196.0f, 0.5f);
  EXPECT_TRUE(card->IsFaceUp());
  EXPECT_TRUE(card->HasStarsTrail());
  EXPECT_TRUE(animator->magicAnimationOngoing);
  // The pile is claimed from the start, long before the card flies on it, so a second request in
  // the meantime gets the other one.
  EXPECT_EQ(animator->inUseMovingPiles, std::vector<MovingPileModel*>{animator->reservedMovingPiles[0]});

  // The pause, then the move on magic0.
  Step(Frames(0.4f) - 2);
  EXPECT_TRUE(sentMoves.empty());
  // The test stops two frames before the pause's 24 are over and then steps three more. The move
  // is thus pinned to a narrow window and not just to some later time.
  Step(3);
  ASSERT_EQ(sentMoves.size(), 1u);
  EXPECT_EQ(sentMoves[0], animator->reservedMovingPiles[0]);

  // The board's magic flight, then the finish.
  Step(Frames(0.7f) + 2);
  // The optional is compared as a whole, so an answer that has not come yet fails the test just as
  // a false one does.
  ASSERT_EQ(result, std::optional<bool>(true));
  EXPECT_NE(model->cardModelToPileModel.at(card), from);
  EXPECT_FALSE(card->HasStarsTrail());
  EXPECT_FALSE(card->ignoreArrangeCardForMagicCard);
  EXPECT_FALSE(animator->magicAnimationOngoing);
  EXPECT_TRUE(animator->inUseMovingPiles.empty());
}

TEST_F(CardAnimatorTest, TwoMagicMovesOverlapOnBothPilesAndAThirdFails) {
  UseMagic(Buried(6), model->pilesTableau[6]);
  UseMagic(Buried(5), model->pilesTableau[5]);
  // Both requests come in the same frame, and the piles are handed out in the order of the
  // requests.
  EXPECT_EQ(animator->inUseMovingPiles,
            (std::vector<MovingPileModel*>{animator->reservedMovingPiles[0], animator->reservedMovingPiles[1]}));
  Card* third = Buried(4);
  UseMagic(third, model->pilesTableau[4]);
  EXPECT_TRUE(logs.Contains("Could not get a reserved pile for magic!"));
  // The refusal comes at once, without a frame passing, and leaves no mark on the card.
  EXPECT_FALSE(third->ignoreArrangeCardForMagicCard);
  // Lift, pause and flight add up to 1.6 s or 96 frames. Four more leave room for the steps
  // between the stages.
  Step(Frames(0.5f + 0.4f + 0.7f) + 4);
  EXPECT_EQ(sentMoves.size(), 2u);
  EXPECT_TRUE(animator->inUseMovingPiles.empty());
  EXPECT_TRUE(third->IsFaceDown());
}

TEST_F(CardAnimatorTest, AFailedMoveLeavesTheCardFaceDownAndItsPileFree) {
  // A card already on the discard pile that its foundation refuses goes nowhere.
  animator->animationStyle = Style::Direct;
  Card* card = nullptr;
  // Keeps the last match. An ace is ruled out because an empty foundation would accept it and the
  // move would succeed.
  for (Card* candidate : model->pileDraw->cards)
    if (candidate->Value() != RAVazuruzud::CardValue::ACE) card = candidate;
  ASSERT_NE(card, nullptr);
  model->myBus->Publish(BoardChannel::MoveCardsFromPileToPile(card, model->pileDraw, model->pileDiscard,
                                                             Source::PLAYER_INPUT, false, false, false));
  // Turned down again so that the check below can tell whether the failed move left it that way.
  card->TurnFaceDown();
  std::optional<bool> result;
  UseMagic(card, model->pileDiscard, &result);
  // The answer is already there without a Step(), since the Direct style has no lift or pause to
  // wait for.
  EXPECT_EQ(result, std::optional<bool>(false));
  EXPECT_TRUE(card->IsFaceDown());
  EXPECT_FALSE(card->HasStarsTrail());
  EXPECT_FALSE(card->ignoreArrangeCardForMagicCard);
  EXPECT_TRUE(animator->inUseMovingPiles.empty());
}

TEST_F(CardAnimatorTest, InputLockFollowsTheSettingAndIsAlwaysReleased) {
  struct Case {
    const char* name;
    bool lock;
    bool stopMidLift;
  };
  // The stopped round has to come last, because the animator does not serve the board after it.
  for (const Case& c : {Case{"lock off", false, false}, Case{"lock on", true, false}, Case{"round ends mid-lift", true, true}}) {
    SCOPED_TRACE(c.name);
    animator->lockInputAtMagicUse = c.lock;
    std::vector<std::pair<bool, std::string>> touchLocks;
    std::vector<bool> menuDisabled, afterMagic;
    // These callbacks write into vectors local to this turn of the loop, so they are removed at
    // its end, before the vectors go.
    model->myBus->AddListener<BoardChannel::SetInputTouchLocked>(
        this, [&touchLocks](BoardChannel::SetInputTouchLocked& e) { touchLocks.emplace_back(e.locked, e.sender); });
    EventBus::Instance().AddListener<MenuBarChannel::SetButtonsEnabled>(this, [&](MenuBarChannel::SetButtonsEnabled& e) {
      menuDisabled.push_back(e.disabled);
      afterMagic.push_back(e.afterMagicUsage);
    });
    // The earlier cases have taken their card away, so this is a different bottom card each time.
    Card* card = Buried(6);
    UseMagic(card, model->pilesTableau[6]);
    if (c.stopMidLift) {
      // Twelve frames into a lift of thirty: the card is moving but has not been turned yet.
      Step(Frames(0.2f));
      GameChannel::BeforeStopGame stop;
      EventBus::Instance().Publish(stop);
      EXPECT_TRUE(card->IsFaceDown());
      EXPECT_FALSE(card->ignoreArrangeCardForMagicCard);
      EXPECT_TRUE(animator->inUseMovingPiles.empty());
      // Longer than lift and pause together, so a move still waiting in the stopped sequence would
      // have shown up by now.
      Step(Frames(1.5f));
      EXPECT_TRUE(sentMoves.empty());
    } else {
      Step(Frames(0.5f + 0.4f + 0.7f) + 4);
    }
    if (!c.lock) {
      EXPECT_TRUE(touchLocks.empty());
      EXPECT_TRUE(menuDisabled.empty());
    } else {
      ASSERT_EQ(touchLocks.size(), 2u);
      EXPECT_TRUE(touchLocks[0].first);
      EXPECT_FALSE(touchLocks[1].first);
      // Searching backwards from position 0 can match only at the start, so this tests the prefix
      // and leaves the rest of the sender's name open.
      EXPECT_EQ(touchLocks[0].second.rfind("card_magic_", 0), 0u);
      // Lock and release carry the same sender, so a release can be matched to its own lock.
      EXPECT_EQ(touchLocks[0].second, touchLocks[1].second);
      EXPECT_EQ(menuDisabled, (std::vector<bool>{true, false}));
      // The release says whether it follows a finished magic move: true after a full sequence,
      // false when the round was stopped during the lift.
      EXPECT_EQ(afterMagic, (std::vector<bool>{false, !c.stopMidLift}));
    }
    model->myBus->RemoveAllListeners(this);
    EventBus::Instance().RemoveAllListeners(this);
    if (c.stopMidLift) break;  // the animator has left the board
    // Removing all listeners under this also dropped the one from the constructor, so the record
    // of magic flights is set up again for the next case.
    model->myBus->AddListener<BoardChannel::MoveCardsFromPileToPileWithAnimation>(
        this, [this](BoardChannel::MoveCardsFromPileToPileWithAnimation& e) {
          if (e.useReservedMovingPile != nullptr) sentMoves.push_back(e.useReservedMovingPile);
        });
    // Starts the next case with an empty list, which the check after the stopped lift depends on.
    sentMoves.clear();
  }
}

TEST_F(CardAnimatorTest, FromMagicButtonWaitsForTheButtonsAnimation) {
  animator->animationStyle = Style::FromMagicButton;
  std::function<void()> done;
  platform::Vector3 towards;
  // The request goes out on the global bus and not on the board's. The callback is kept here, so
  // the test decides when the button's animation ends.
  EventBus::Instance().AddListener<BoardChannel::StartMagicButtonUseMagicAnimation>(
      this, [&](BoardChannel::StartMagicButtonUseMagicAnimation& e) {
        towards = e.toPosition;
        done = e.callback;
      });
  Card* card = Buried(6);
  std::optional<bool> result;
  UseMagic(card, model->pilesTableau[6], &result);
  // Stops the test if no request came, since calling an empty std::function throws.
  ASSERT_TRUE(done);
  EXPECT_EQ(towards, view->ViewOf(card)->GetSceneObject()->GetTransform().Position());
  EXPECT_TRUE(card->IsFaceDown());
  EXPECT_TRUE(sentMoves.empty());
  done();  // the listener's own animation ended: the Direct style runs
  EXPECT_TRUE(card->IsFaceUp());
  // Sent as soon as done() returns, with no lift or pause, so the 0.7 s flight is all that is left
  // to wait for.
  ASSERT_EQ(sentMoves.size(), 1u);
  Step(Frames(0.7f) + 2);
  EXPECT_EQ(result, std::optional<bool>(true));
}

TEST_F(CardAnimatorTest, APileFlightOfNoTimeLandsAtOnceAndOneWithoutDestinationFails) {
  auto* piles = object->GetComponent<SolitaireBoardPileAnimator>();
  MovingPileModel* moving = model->pileMovingFamily.back();
  CardPileViewModel* movingView = view->ViewOf(moving);
  CardPileModel* target = model->pilesTableau[3];
  // A duration of zero must not leave a running entry behind: the pile is at its destination when
  // Publish() returns.
  model->myBus->Publish(BoardChannel::MovingPileAnimateTo(moving, target, 0.0f));
  EXPECT_TRUE(piles->movingPileRunningAnimations.empty());
  EXPECT_EQ(movingView->GetSceneObject()->GetTransform().Position(), piles->movingPileDestin);
  // The flying pile has also become the last child of its parent, even though its flight took no
  // time.
  EXPECT_EQ(movingView->GetSceneObject(), movingView->GetSceneObject()->Parent()->Children().back().get());
  // A flight of some time runs until it lands, then lets go of its tween.
  model->myBus->Publish(BoardChannel::MovingPileAnimateTo(moving, model->pilesTableau[0], 0.3f));
  EXPECT_EQ(piles->movingPileRunningAnimations.size(), 1u);
  Step(Frames(0.3f) + 2);
  EXPECT_TRUE(piles->movingPileRunningAnimations.empty());
  EXPECT_EQ(movingView->GetSceneObject()->GetTransform().Position(), piles->movingPileDestin);
  model->myBus->Publish(BoardChannel::MovingPileAnimateTo(moving, static_cast<CardPileModel*>(nullptr), 0.3f));
  EXPECT_TRUE(logs.Contains("Do not know where to move the moving pile!"));
}

TEST_F(CardAnimatorTest, AStuckPlayersCountdownReplacesTheNewGameButton) {
  model->shouldHandleNewGameButton = true;
  // Set before the countdown starts, because the timer is later expected to hold this same bus.
  model->endGameManagerBus = EventBus::BusFactory();
  model->myBus->Publish(BoardChannel::EnableNewGameButton(true));
  ASSERT_NE(platform::Engine::Current().FindObject("NewGameButton"), nullptr);
  model->myBus->Publish(BoardChannel::StartEndGameTimer(&player));
  Step();
  EXPECT_EQ(platform::Engine::Current().FindObject("NewGameButton"), nullptr);
  // The static_cast does no check at run time, so it relies on the handle holding this type of
  // component. The null check that follows covers an empty handle.
  auto* timer = static_cast<RAVazuruzud::EndGameTimerManager*>(view->endGameTimerGO.Get());
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->GetSceneObject()->Name(), "EndGameTimer");
  EXPECT_TRUE(timer->GetSceneObject()->ActiveSelf());
  EXPECT_EQ(timer->endManagerBus, model->endGameManagerBus);
  // Minutes bought after a narrow loss go to the same countdown.
  model->myBus->Publish(BoardChannel::StartNarrowLossTimer(1));
  EXPECT_EQ(view->endGameTimerGO.Get(), timer);
  // Searches the whole scene from its root, so a second countdown created anywhere would be found.
  EXPECT_EQ(platform::Engine::Current().Root().GetComponentsInChildren<RAVazuruzud::EndGameTimerManager>(true).size(), 1u);
}

}  // namespace
}  // namespace Quenfold
