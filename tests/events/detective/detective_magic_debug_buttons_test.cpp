/*
 * Presses the detective debug panel's buttons against a real board and magic manager and reads the
 * result back from the card labels. The fixture builds five face-down clubs, each under a face-up
 * heart, and gives the panel a view that creates labelled cards on demand. The expected scores and
 * picks come from calling the same magic manager directly, so the tests compare the panel with the
 * manager and not with fixed numbers.
 */
#include "events/detective/detective_magic_debug_buttons.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/aids/magic_manager_and_events_board_v2.h"
#include "core/bus/debug_channel.h"
#include "core/bus/listener_owner.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"
#include "round/board/aids/aids_fixture.h"

namespace Quenfold::AidsTest {
namespace {

using ScoreMap = BoardV2::MagicManagerAndEventsBoardV2::ScoreMap;

// A board view whose cards are the debug board's, each with its label.
class DebugLabelBoardView : public SolitaireBoardView {
 public:
  // Creates the view on the first request for a card and returns the same one afterwards, so a
  // label written by one step can still be read or cleared by a later one.
  CardView* GetCardView(const Card* card) override {
    auto it = views_.find(card);
    if (it != views_.end()) return it->second;
    auto* object = platform::SceneObject::Create("Card", GetSceneObject());
    auto* view = object->AddComponent<DebugPlayingCardView>();
    view->debugCardText = platform::SceneObject::Create("Label", object)->AddComponent<platform::Text>();
    views_[card] = view;
    return view;
  }
  // Returns "-" for a card whose view was never requested, which differs from "", the text of a
  // view whose label was cleared. The tests rely on that difference.
  std::string Label(const CardPtr& card) {
    auto it = views_.find(card.get());
    return it == views_.end() ? "-" : it->second->debugCardText->GetText();
  }

 private:
  std::map<const Card*, DebugPlayingCardView*> views_;
};

class DetectiveDebugButtonsTest : public AidsTest {
 protected:
  // Five face-down clubs under face-up hearts; the detective's magic on the board.
  SolitaireBoardModel& Board() {
    SolitaireBoardModel& board = MakeAidedBoard(9, Options{.deal = false, .magic = false, .autoWin = false});
    auto& state = State(board);
    // Iterates over a copy of the list, because the loop body removes cards from the pile itself.
    // With dealing off, the cards are moved to the draw pile by hand.
    for (const CardPtr& card : CardList(state.GetInitialPile().cards)) {
      state.GetInitialPile().RemoveCard(card.get());
      state.GetDrawPile().AddCard(card);
    }
    magic = board.managers->AddComponent<BoardV2::MagicManagerAndEventsBoardV2>(&board);
    SetDealt(board);
    // Pile 0 gets club value 2 under heart value 3, and pile 4 gets club 6 under heart 7. The club
    // goes first so that the heart lies on top.
    for (int pile = 0; pile < 5; ++pile) {
      Place(board, Suit::Club, static_cast<Value>(pile + 2), Tableau(board, pile), Card::Face::Down);
      Place(board, Suit::Heart, static_cast<Value>(pile + 3), Tableau(board, pile), Card::Face::Up);
    }
    StartRound(board);
    auto* object = platform::SceneObject::Create("DebugView", &engine().Root());
    view = object->AddComponent<DebugLabelBoardView>();
    panel = platform::SceneObject::Create("Panel", &engine().Root())->AddComponent<DashboardEvents::DetectiveMagicDebugButtons>();
    Step();
    panel->boardViewV2 = view;
    return board;
  }
  // Takes the cards from the magic's default scores, so the list holds whatever the manager scores
  // at that moment.
  std::vector<CardPtr> FaceDown() {
    ScoreMap scores;
    magic->GetDefaultCardValues(scores);
    std::vector<CardPtr> cards;
    for (const auto& [card, points] : scores) cards.push_back(card);
    return cards;
  }

  BoardV2::MagicManagerAndEventsBoardV2* magic = nullptr;
  DebugLabelBoardView* view = nullptr;
  DashboardEvents::DetectiveMagicDebugButtons* panel = nullptr;
};

TEST_F(DetectiveDebugButtonsTest, EachStepWritesItsScoresOnTheFaceDownCards) {
  Board();
  ASSERT_EQ(panel->magicManager, magic) << "the magic announces itself";
  ASSERT_EQ(FaceDown().size(), 5u);
  panel->Step4();
  ScoreMap four;
  magic->GetDefaultCardValues(four);
  // Step 4 adjusts the map in place on top of the default values, so both calls are needed to get
  // the scores the button should have written.
  magic->DoStep_4_ForMagic(four);
  for (const auto& [card, points] : four) EXPECT_EQ(view->Label(card), std::to_string(points)) << card->ToString();

  panel->Step3();
  for (const CardPtr& card : FaceDown()) {
    const std::string label = view->Label(card);
    EXPECT_TRUE(label == "4" || label == "0") << card->ToString() << ": " << label;
  }

  panel->Step8();
  const ScoreMap picks = magic->GetCardsForMagic();
  ASSERT_EQ(picks.size(), 3u);
  const char* const kPlaces[] = {"1st: ", "2nd: ", "3rd: "};
  for (std::size_t i = 0; i < picks.size(); ++i) {
    EXPECT_EQ(view->Label(picks[i].first), kPlaces[i] + std::to_string(picks[i].second));
  }
  // Step 3 has already labelled these cards, so an empty text here shows that step 8 wiped the
  // cards it did not pick.
  for (const CardPtr& card : FaceDown()) {
    bool picked = false;
    for (const auto& [pick, points] : picks) picked = picked || pick == card;
    if (!picked) {
      EXPECT_EQ(view->Label(card), "") << "cleared";
    }
  }
}

TEST_F(DetectiveDebugButtonsTest, CancelClosesTheChoiceAndStepsWithoutMagicOnlyLog) {
  Board();
  int closes = 0;
  ListenerOwner owner;
  EventBus::Instance().AddListener<DebugChannel::CloseDetectiveMagicModal>(&owner, [&closes](auto&) { ++closes; });
  panel->Cancel();
  EXPECT_EQ(closes, 1);
  // Clears just the panel's pointer. The fixture's own magic pointer stays valid, which is why
  // FaceDown() still works below.
  panel->magicManager = nullptr;
  panel->Step1();
  panel->Step8();
  for (const CardPtr& card : FaceDown()) EXPECT_EQ(view->Label(card), "-") << "nothing written";
  EXPECT_TRUE(logs.Contains("Step 8 pressed!"));
  // The listener captures a local counter by reference, so it has to leave the global bus before
  // the test returns.
  EventBus::Instance().RemoveAllListeners(&owner);
}

}  // namespace
}  // namespace Quenfold::AidsTest
