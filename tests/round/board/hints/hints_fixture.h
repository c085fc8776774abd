#pragma once

#include <string>
#include <vector>

#include "board/hints/hint.h"
#include "round/board/aids/aids_fixture.h"

namespace Quenfold::AidsTest {

// Positions built by hand on an undealt board: every tableau pile holds a black low card face
// down under a red low card face up, so no card can move unless a test adds one.
class HintsTest : public AidsTest {
 protected:
  using HintType = HintPowerUp::HintType;

  SolitaireBoardModel& InertBoard(bool orlun = false, int drawCards = 0, int discardCards = 0, bool started = true) {
    SolitaireBoardModel& board = MakeAidedBoard(1, {.deal = false, .orlunStrategy = orlun, .autoWin = false});
    ClearBoard(board);
    static constexpr Suit kBlack[] = {Suit::Spade, Suit::Club};
    static constexpr Suit kRed[] = {Suit::Heart, Suit::Diamond};
    for (int i = 0; i < 7; ++i) {
      Place(board, kBlack[i % 2], static_cast<Value>(i / 2), Tableau(board, i), Card::Face::Down);
      Place(board, kRed[i % 2], static_cast<Value>(1 + i / 2), Tableau(board, i), Card::Face::Up);
    }
    // Cards that fit neither a foundation nor a red Two to Five: black and red Sixes and up.
    std::vector<std::pair<Suit, Value>> inert;
    for (int v = static_cast<int>(Value::Six); v <= static_cast<int>(Value::King); ++v) {
      for (Suit s : {Suit::Spade, Suit::Heart, Suit::Club, Suit::Diamond}) inert.emplace_back(s, static_cast<Value>(v));
    }
    std::size_t next = 0;
    for (int i = 0; i < drawCards; ++i, ++next) {
      Place(board, inert[next].first, inert[next].second, State(board).GetDrawPile(), Card::Face::Down);
    }
    for (int i = 0; i < discardCards; ++i, ++next) {
      Place(board, inert[next].first, inert[next].second, State(board).GetDiscardPile(), Card::Face::Up);
    }
    if (started) StartRound(board);
    return board;
  }

  static BoardV2::Hint::HintStrategy& Strategy(SolitaireBoardModel& board) {
    return *Get<BoardV2::Hint::HintManager>(board)->strategy;
  }

  // The proposal's kind and move as text ("CardMove Tableau 0>Tableau 1 HeartNine"), then back to
  // its pool; "none" when there is none.
  static std::string Describe(BoardV2::Hint::Hint* hint) {
    if (!hint) return "none";
    static constexpr const char* kKinds[] = {"CardMove", "DrawCard", "ResetDeck", "Magic"};
    std::string text = kKinds[static_cast<int>(hint->type)];
    if (hint->source && hint->destination) text += " " + hint->source->ToString() + ">" + hint->destination->ToString();
    if (hint->HasCards()) text += " " + hint->cards.front()->ToString();
    hint->ReleaseNow();
    return text;
  }
};

}  // namespace Quenfold::AidsTest
