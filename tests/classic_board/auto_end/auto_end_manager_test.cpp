/*
 * Lays chosen aces on the piles of a dealt Klondike board and checks which cards AutoEndManager
 * sends to the foundations, in what order, and when it holds back. The tests drive it through
 * round events on the global bus, messages on the board's own bus, or direct calls. Finished
 * auto-end moves come back over the board's bus into a list that the tests read. No frames are
 * stepped, so a whole chain of moves ends inside the call that set it off. The manager has to
 * exist before the start is published, or it would not hear it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "classic_board/auto_end/auto_end_manager.h"
#include "classic_board/model/classic_board_fixture.h"
#include "core/base/model_animator.h"
#include "platform/scene/scene_object.h"
#include "round/game_channel.h"
#include "round/players/player.h"

namespace Quenfold::RAVazuruzud {
namespace {

// A dealt board, its player, and the aces laid out where the test puts them; every auto-end move
// is recorded by its card.
class AutoEndManagerTest : public ClassicBoardTest {
 protected:
  void SetUp() override {
    // Board and player are tied to each other before a test builds the manager, which is given
    // only the player. The player gets a bare pointer; the fixture goes on owning the board.
    board = MakeBoard(11);
    board->player = &player;
    player.gameData->board = board.get();
    // Arrivals are heard before the next step starts, so in the order the cards were sent.
    board->myBus->AddListener<BoardChannel::AfterCardsReachedDestination>(
        &recorder, [this](BoardChannel::AfterCardsReachedDestination& e) {
          // Place moves cards with another source, so laying out the aces does not show up here.
          if (e.moveCardSource == Source::AUTO_END) sent.push_back(e.GetLastCard());
        });
  }
  void TearDown() override {
    // The manager goes first, while the board and its bus still stand. The listener goes next, as
    // it holds a pointer to this fixture.
    autoEnd.reset();
    board->myBus->RemoveAllListeners(&recorder);
  }
  Card* Find(CardSuit suit, CardValue value) { return board->GetCardBySuitAndValue(suit, value); }
  void Place(Card* card, CardPileModel* pile) {
    // The card is taken from whichever pile holds it now, so a test can also call this for an ace
    // that has already gone to its foundation.
    board->myBus->Publish(BoardChannel::MoveCardsFromPileToPile(card, board->GetPileForCard(card), pile, Source::MAGIC,
                                                                false, false, false));
    // The deal may have left the card face down, and the manager is to find it face up.
    card->TurnFaceUp(false);
  }
  // Only the named cards, in the order they were sent.
  std::vector<Card*> SentOf(const std::vector<Card*>& named) const {
    std::vector<Card*> order;
    // The deal decides which other cards can follow the aces, so these are left out of the
    // comparison.
    for (Card* card : sent)
      if (std::find(named.begin(), named.end(), card) != named.end()) order.push_back(card);
    return order;
  }
  void Start() {
    // On a repeated call the new manager is built before the old one is destroyed; the start is
    // published only when the old one is gone.
    autoEnd = std::make_unique<AutoEndManager>(&player, true);
    EventBus::Instance().Publish(GameChannel::StartGame({&player}, board->myBus, nullptr));
  }
  // Started with a blocker, so the start's own step sends nothing.
  void StartQuiet() {
    board->powerupBlockers = 1;
    Start();
    // Lifting the blocker takes no step by itself; the test has to set one off.
    board->powerupBlockers = 0;
  }

  Player player;
  std::unique_ptr<SolitaireBoardModelKlondike> board;
  std::unique_ptr<AutoEndManager> autoEnd;
  std::vector<Card*> sent;
};

TEST_F(AutoEndManagerTest, TheDiscardGoesBeforeTheTableausAndTableauZeroBeforeSix) {
  Card* spade = Find(CardSuit::SPADE, CardValue::ACE);
  Card* heart = Find(CardSuit::HEART, CardValue::ACE);
  Card* club = Find(CardSuit::CLUB, CardValue::ACE);
  // The aces are laid out in the reverse of the expected order and before there is a manager, so
  // the order seen comes from the piles they lie on.
  Place(club, board->pilesTableau[6]);
  Place(heart, board->pilesTableau[0]);
  Place(spade, board->pileDiscard);
  Start();
  // One trigger empties the chain.
  EXPECT_EQ(SentOf({spade, heart, club}), (std::vector<Card*>{spade, heart, club}));
  EXPECT_EQ(board->pileFoundations[CardSuit::CLUB]->GetLastCard(), club);
  // The count goes up with each card sent, not with each outside trigger, so it matches the full
  // list and not just the three aces.
  EXPECT_EQ(autoEnd->triggerCount, static_cast<std::int32_t>(sent.size()));
  EXPECT_TRUE(autoEnd->lastSentCards.empty());
  ExpectMapExact(*board);
}

TEST_F(AutoEndManagerTest, TheCardAMessageHandsInGoesFirst) {
  Card* spade = Find(CardSuit::SPADE, CardValue::ACE);
  Card* heart = Find(CardSuit::HEART, CardValue::ACE);
  Place(spade, board->pilesTableau[0]);
  Place(heart, board->pilesTableau[3]);
  autoEnd = std::make_unique<AutoEndManager>(&player, true);
  // Left to itself the manager would take the spade on tableau 0 first; the card handed in
  // overrides that.
  EXPECT_EQ(autoEnd->GetAutoEndMove(heart)->card, heart);
  // Asking for a move already marks its card as on the way, though nothing has been moved. Without
  // this the heart would be passed over in the last check.
  autoEnd->lastSentCards.clear();
  EXPECT_EQ(autoEnd->GetAutoEndMove(nullptr)->card, spade);
  // A card on its way is not chosen again.
  EXPECT_EQ(autoEnd->GetAutoEndMove(nullptr)->card, heart);
}

TEST_F(AutoEndManagerTest, BlockersPausesAndDisableStopIt) {
  Card* spade = Find(CardSuit::SPADE, CardValue::ACE);
  Place(spade, board->pilesTableau[0]);
  struct Case {
    const char* name;
    bool blocked;
    bool paused;
    bool disabled;
  };
  const Case cases[] = {{"a power-up blocker", true, false, false},
                        {"a paused round", false, true, false},
                        {"auto-end switched off", false, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartQuiet();
    sent.clear();
    board->powerupBlockers = c.blocked ? 1 : 0;
    if (c.paused) EventBus::Instance().Publish(GameChannel::PauseGame());
    if (c.disabled) autoEnd->Disable();
    // A step is asked for outright, so an empty list means that it was refused and not that
    // nothing set it off.
    autoEnd->TryDoAutoEndMove(nullptr);
    EXPECT_TRUE(sent.empty());
    board->powerupBlockers = 0;
    if (c.paused) {
      EventBus::Instance().Publish(GameChannel::ResumeGame());
      EXPECT_EQ(SentOf({spade}), std::vector<Card*>{spade}) << "the resume takes a step";
      // Only the paused case gets its ace sent, so only here must it be laid back for the next
      // case. A manager still running could send it off again as soon as it lies face up on top.
      autoEnd->Disable();
      Place(spade, board->pilesTableau[0]);
    }
  }
}

// On the user's board the card views are made a pile a frame after the deal; a card sent home
// before would leave its view behind. The steps wait for them, and while the debug fill sends
// every card itself they stay out of its way.
TEST_F(AutoEndManagerTest, OnTheUsersBoardItWaitsForTheCardViewsAndForTheDebugFill) {
  player.isLocalPlayer = true;
  Card* spade = Find(CardSuit::SPADE, CardValue::ACE);
  Place(spade, board->pilesTableau[0]);
  // The manager is made before the message that card views are coming, so that it knows to wait
  // when the start arrives.
  autoEnd = std::make_unique<AutoEndManager>(&player, true);
  board->myBus->Publish(BoardChannel::GenerateCardsAfterDeal());
  EventBus::Instance().Publish(GameChannel::StartGame({&player}, board->myBus, nullptr));
  EXPECT_TRUE(sent.empty());
  // The flag is up before the views are reported ready. From then on it alone holds the steps
  // back, and the direct call after it is lowered goes through.
  board->debugIsFillingFoundations = true;
  board->myBus->Publish(BoardChannel::BoardGeneratedCards());
  autoEnd->TryDoAutoEndMove(nullptr);
  EXPECT_TRUE(sent.empty());
  board->debugIsFillingFoundations = false;
  autoEnd->TryDoAutoEndMove(nullptr);
  EXPECT_EQ(SentOf({spade}), std::vector<Card*>{spade});

  // Views made with the round running: their arrival takes the step the start could not.
  autoEnd.reset();
  sent.clear();
  Card* heart = Find(CardSuit::HEART, CardValue::ACE);
  Place(heart, board->pilesTableau[2]);
  autoEnd = std::make_unique<AutoEndManager>(&player, true);
  board->myBus->Publish(BoardChannel::GenerateCardsAfterDeal());
  EventBus::Instance().Publish(GameChannel::StartGame({&player}, board->myBus, nullptr));
  EXPECT_TRUE(sent.empty());
  board->myBus->Publish(BoardChannel::BoardGeneratedCards());
  EXPECT_EQ(SentOf({heart}), std::vector<Card*>{heart});
}

TEST_F(AutoEndManagerTest, OnlyATurnedTopCardOfATableauOrTheDiscardTriggers) {
  Card* spade = Find(CardSuit::SPADE, CardValue::ACE);
  Place(spade, board->pilesTableau[2]);
  autoEnd = std::make_unique<AutoEndManager>(&player, true);
  // The message is built by hand, so the pile it names can differ from where the ace lies. The ace
  // stays on tableau 2 throughout; a manager that looked only at the card would send it for the
  // draw, foundation and moving piles too.
  BoardChannel::AfterCardTurnFace turned;
  turned.card = spade;
  turned.board = board.get();
  turned.pile = board->pilesTableau[2];
  board->myBus->Publish(turned);
  EXPECT_TRUE(sent.empty()) << "before the start";
  autoEnd.reset();
  StartQuiet();
  for (CardPileModel* other : {static_cast<CardPileModel*>(board->pileDraw),
                               static_cast<CardPileModel*>(board->pileFoundations[CardSuit::HEART]),
                               static_cast<CardPileModel*>(board->pileMovingFamily.front())}) {
    turned.pile = other;
    board->myBus->Publish(turned);
  }
  // The pile is right again, so the view in transit is the one thing left that stops the step.
  spade->hasViewInTransit = true;
  turned.pile = board->pilesTableau[2];
  board->myBus->Publish(turned);
  EXPECT_TRUE(sent.empty());
  spade->hasViewInTransit = false;
  board->myBus->Publish(turned);
  EXPECT_EQ(SentOf({spade}), std::vector<Card*>{spade});
}

TEST_F(AutoEndManagerTest, AnAnimatedBoardAsksForAnAnimatedMoveThatObeysTheRulesWithAHost) {
  platform::SceneObject::Create(QFModel::kRoutineHostName)->AddComponent<ModelAnimator>();
  Card* spade = Find(CardSuit::SPADE, CardValue::ACE);
  Place(spade, board->pilesTableau[0]);
  board->moveWithAnimations = true;
  std::vector<bool> obeyed;
  // This hears the request for the move, not the arrival, so the test need not wait for the
  // animation.
  board->myBus->AddListener<BoardChannel::MoveCardsFromPileToPileWithAnimation>(
      &recorder, [&obeyed](BoardChannel::MoveCardsFromPileToPileWithAnimation& e) {
        if (e.moveCardSource == Source::AUTO_END) obeyed.push_back(e.obeyTheRules);
      });
  autoEnd = std::make_unique<AutoEndManager>(&player, true);
  // No start was published: a direct call takes a step without it, while a turned card does not.
  autoEnd->TryDoAutoEndMove(nullptr);
  EXPECT_EQ(obeyed, std::vector<bool>{true});
  // A search from the back limited to position 0 can match only at the very start of the text.
  EXPECT_EQ(autoEnd->ToString().rfind("AutoEnd for ", 0), 0u);
  EXPECT_NE(autoEnd->ToString().find(" triggered 1 times"), std::string::npos);
}

TEST_F(AutoEndManagerTest, TheRoundsEndDetachesIt) {
  Start();
  EventBus::Instance().Publish(GameChannel::BeforeStopGame());
  EXPECT_FALSE(autoEnd->isEnabled);
  EXPECT_FALSE(autoEnd->isGameStarted);
  Card* spade = Find(CardSuit::SPADE, CardValue::ACE);
  // The start may already have sent cards, the ace among them; only what follows the round's end
  // counts here.
  sent.clear();
  Place(spade, board->pilesTableau[0]);
  EXPECT_TRUE(sent.empty());
}

}  // namespace
}  // namespace Quenfold::RAVazuruzud
