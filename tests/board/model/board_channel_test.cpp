/*
 * Checks the messages that the classic and the newer board send: default fields, the sources they
 * accept, the pile a drag started from and their texts. Small card and pile classes with a fixed
 * text stand in for real ones, so the expected strings are known in full. The messages point at
 * cards and piles without owning them, so the tests keep these as locals for as long as the
 * messages are read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/model/board_channel.h"
#include "board/model/board_channel_classic.h"
#include "board/model/board_v2_channel.h"
#include "classic_board/card.h"
#include "classic_board/moving_pile_model.h"
#include "core/util/exceptions.h"

namespace Quenfold {
namespace {

class TextCard : public RAVazuruzud::Card {
 public:
  explicit TextCard(std::string text) : text_(std::move(text)) {}
  std::string ToString() const override { return text_; }

 private:
  std::string text_;
};

// Says it is not a moving pile, so a lookup of the original pile stops at it.
class TextPile : public CardPileModel {
 public:
  explicit TextPile(std::string text) : text_(std::move(text)) {}
  bool IsMovingPile() const override { return false; }
  std::string ToString() const override { return text_; }

 private:
  std::string text_;
};

// A pile in the middle of a drag, which knows the pile it was taken from. The origin is not owned
// and may be null.
class DraggedPile : public MovingPileModel {
 public:
  explicit DraggedPile(CardPileModel* origin) : origin_(origin) {}
  CardPileModel* OriginalPile() const override { return origin_; }
  std::string ToString() const override { return "Moving"; }

 private:
  CardPileModel* origin_;
};

TEST(BoardChannelTest, ConstructorDefaults) {
  BoardChannel::UserFinishedGame finished(nullptr, true, false);
  EXPECT_FALSE(finished.customResultType.has_value());
  EXPECT_EQ(finished.functionName, "UserFinishedGame");
  EXPECT_EQ(finished.channelName, "BoardChannel");
  EXPECT_TRUE(BoardChannel::EnableNewGameButton().enabled);
  EXPECT_TRUE(BoardChannel::HintAnimationRequestEvent(nullptr).shouldBeTracked);
  // The newer channel's message carries the same channel name as the classic ones, so the name
  // alone does not tell the two apart.
  EXPECT_EQ(BoardV2Channel::AtCardSendFirst(nullptr).channelName, "BoardChannel");
  // The sign comes from comparing the first two numbers: 10 against 4 is positive, while 4 against
  // 4 below is not, so an unchanged score does not count as a gain.
  BoardV2Channel::ScoreUpdateEvent score(10, 4, nullptr, nullptr, false);
  EXPECT_EQ(score.score, 10);
  EXPECT_TRUE(score.isPositive());
  EXPECT_FALSE(BoardV2Channel::ScoreUpdateEvent(4, 4, nullptr, nullptr, false).isPositive());
}

TEST(BoardChannelTest, MagicMessagesNameOnlyMagicMoves) {
  TextCard card("AceSpade");
  TextPile pile("Tableau");
  using Source = BoardChannel::MoveCardSource;
  EXPECT_NO_THROW(BoardChannel::WhichCardWillMoveWithMagic(&card, &pile, CardSuit{}, Source::MAGIC));
  EXPECT_NO_THROW(BoardChannel::MoveCardWithMagic(&card, &pile, CardSuit{}, Source::FREE_MAGIC, nullptr));
  try {
    // The constructor itself refuses the source, so building the message is enough to get the
    // exception.
    BoardChannel::WhichCardWillMoveWithMagic(&card, &pile, CardSuit{}, Source::PLAYER_INPUT);
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_EQ(std::string(e.what()),
              "WhichCardWillMoveWithMagic event only supports MoveCardSource.MAGIC and MoveCardSource.FREE_MAGIC");
  }
}

TEST(BoardChannelTest, ClassicMoveMessagesCopyTheirListAndFindTheOriginalPile) {
  TextCard a("A"), b("B");
  TextPile from("From"), to("To");
  std::vector<RAVazuruzud::Card*> cards = {&a, &b};
  BoardChannel::MoveCardsFromPileToPile move(cards, &from, &to, BoardChannel::MoveCardSource::UNDO, false, false, false);
  // Emptying the caller's list shows that the message took a copy of it: two cards are still
  // there.
  cards.clear();
  ASSERT_EQ(move.sentCards.size(), 2u);
  EXPECT_EQ(move.GetLastCard(), &b);
  // Every card is followed by a bar and a space, the last one too, which is why two spaces come
  // before the word from.
  EXPECT_EQ(move.ToString(), "MoveCard A | B |  from From to To source UNDO");
  EXPECT_EQ(move.GetOriginalFrom(), &from);

  DraggedPile dragged(&from);
  DraggedPile draggedFromNowhere(nullptr);
  BoardChannel::MoveCardsFromPileToPile fromDrag(&a, &dragged, &to, BoardChannel::MoveCardSource::PLAYER_INPUT, false,
                                                 false, false);
  EXPECT_EQ(fromDrag.GetOriginalFrom(), &from);
  // The pile is swapped on the finished message, so the original pile has to be worked out at each
  // call and not kept from construction.
  fromDrag.fromPile = &draggedFromNowhere;
  // With no origin known, the dragged pile itself is the answer, not null.
  EXPECT_EQ(fromDrag.GetOriginalFrom(), &draggedFromNowhere);
  // The list type is spelled out because bare braces would also fit the single-card form, as a
  // null pointer.
  BoardChannel::MoveCardsFromPileToPile empty(std::vector<RAVazuruzud::Card*>{}, &from, &to,
                                              BoardChannel::MoveCardSource::DEALER, false, false, false);
  // An empty list has no last card and gives null, which callers must check for.
  EXPECT_EQ(empty.GetLastCard(), nullptr);

  BoardChannel::AfterCardsReachedDestination arrived({&a}, &dragged, &to, nullptr,
                                                     BoardChannel::MoveCardSource::MAGNET);
  EXPECT_EQ(arrived.GetOriginalFrom(), &from);
  // The text names the pile as it was passed, while GetOriginalFrom looks through the drag to the
  // pile behind it.
  EXPECT_EQ(arrived.ToString(), "Cards A  from Moving to To source MAGNET");
  // No next card is passed, and the text shows that as null.
  BoardChannel::MovingPileAnimateTo animate(&dragged, &a, 0.5f);
  EXPECT_EQ(animate.ToString(),
            "[MovingPileAnimateTo: movingPileModel=Moving, toNextCardInPileModel=null, targetCardModel=A, "
            "animationTime=0.5]");
  EXPECT_TRUE(BoardChannel::MoveCardsFromPileToPileWithAnimation(&a, &from, &to, BoardChannel::MoveCardSource::AUTO_END,
                                                                 true)
                  .alsoMoveCardsBelow);
}

}  // namespace
}  // namespace Quenfold
