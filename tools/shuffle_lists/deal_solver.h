#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace Quenfold::ShuffleLists {

// A card as value * 4 + suit, in the board's enum orders (Ace 0 .. King 12; Spade, Diamond,
// Heart, Club).
using Code = std::uint8_t;

// The cards of a deal as the board lays them out: seven tableau piles (bottom first, pile i with i
// face-down cards under one face-up card) and the draw pile (top last).
struct Layout {
  std::array<std::vector<Code>, 7> tableau;
  std::vector<Code> stock;
};

// The layout of a deal number, made with the board's own shuffle and deal order.
Layout DealLayout(std::int32_t dealNumber);

// What an exhaustive search of a deal found.
struct Verdict {
  enum class Outcome { Won, Lost, Unknown } outcome = Outcome::Unknown;
  // Positions searched: for a won deal, how hard the win was to find.
  std::int64_t nodes = 0;
  // The most cards any reachable position has on the foundations (52 for a won deal).
  int mostCardsHome = 0;
};

// Klondike as the board plays it: one card drawn at a time, unlimited deck resets, runs moved
// between tableau piles, cards back from the foundations. Since the deck may be turned any number
// of times and drawing never reorders it, every card left in the deck is always reachable; a
// position keeps the deck as the set of cards still in it. Tableau piles are compared without
// their order, so swapped piles count as one position.
// One move of a winning line, on the layout's piles: tableau piles by index, deck cards by code.
struct Move {
  enum class Kind : std::uint8_t { TableauToFoundation, DeckToFoundation, TableauToTableau, DeckToTableau, FoundationToTableau };
  Kind kind = Kind::TableauToFoundation;
  int from = -1;   // the source tableau, or the suit of a foundation
  int index = -1;  // a run's lowest card, counted from the bottom of its pile
  int to = -1;     // the target tableau
  Code card = 0;   // the card that moves (a run's lowest)
};

class DealSolver {
 public:
  // Searches at most `nodeBudget` positions; past it the verdict is Unknown.
  Verdict Solve(const Layout& layout, std::int64_t nodeBudget);
  // After a won verdict: the moves that win, in order, ending with all 52 cards home.
  const std::vector<Move>& WinningLine() const { return line_; }

 private:
  struct Position {
    std::array<std::array<Code, 20>, 7> pile{};  // bottom first
    std::array<std::uint8_t, 7> size{};
    std::array<std::uint8_t, 7> hidden{};      // face-down cards at the bottom of each pile
    std::array<std::uint8_t, 4> foundation{};  // cards home, by suit
    std::uint32_t deck = 0;                    // bit i: card i of deckOrder_ still in the deck
  };

  // What the next move must do: lay a card on pile `pile` while `top` is its top card, or (with
  // homeToo) send that card home instead. No duty when pile is -1.
  struct Duty {
    int pile = -1;
    Code top = 0;
    bool homeToo = false;
  };

  bool Search(Position& position, Duty duty);
  bool SearchStep(Position& position, Duty duty);
  // Plays out a position whose tableau cards all show: the lowest card a suit needs is always
  // on a pile's top or in the deck.
  void FinishLine(Position position);
  void SendSafeCardsHome(Position& position);
  std::uint64_t Hash(const Position& position) const;
  static int CardsHome(const Position& position);

  std::array<Code, 24> deckOrder_{};
  int deckSize_ = 0;
  // Hashes of the positions searched, open addressing (0 marks a free slot).
  bool Remember(std::uint64_t hash);
  std::vector<std::uint64_t> seen_;
  std::size_t seenCount_ = 0;
  std::int64_t nodes_ = 0;
  std::int64_t budget_ = 0;
  bool outOfBudget_ = false;
  int mostCardsHome_ = 0;
  std::vector<Move> line_;
  Position finalPosition_{};
  bool lineNeedsFinish_ = false;
};

}  // namespace Quenfold::ShuffleLists
