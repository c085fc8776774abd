/*
 * Searches depth first for taps and deck resets that win a dealt board. The constructor packs the
 * board into a Position of one-byte card codes, and Solve hands it to Search, which takes
 * candidates from Moves, tries them with Apply on a copy of the position and recurses. A tap names
 * a card and no target, so Apply works out the destination itself. Two members are shared by the
 * whole recursion: budget_ limits the visits, and seen_ holds hashes of positions already
 * expanded.
 */
#include "board/support/klondike_solver.h"

#include <algorithm>

#include "board/cards/playing_card.h"

namespace Quenfold::BoardTest {

namespace {

using Code = KlondikeSolver::Code;

int ValueOf(Code c) { return c / 4; }
int SuitOf(Code c) { return c % 4; }
bool IsRed(Code c) { return SuitOf(c) == 1 || SuitOf(c) == 2; }  // Diamond, Heart

// Foundations in board order: Heart, Club, Diamond, Spade.
constexpr std::array<int, 4> kFoundationOrder = {2, 3, 1, 0};

// An empty pile takes value 12 alone. Otherwise the top must be one higher and of the other
// colour: code 21 (value 5, suit 1, red) goes on code 24 (value 6, suit 0, black) but not on 25,
// which is red too.
bool OnTableau(Code placed, const std::vector<Code>& pile) {
  if (pile.empty()) return ValueOf(placed) == 12;
  Code top = pile.back();
  return ValueOf(top) == ValueOf(placed) + 1 && IsRed(top) != IsRed(placed);
}

}  // namespace

KlondikeSolver::Code KlondikeSolver::CodeOf(const BoardV2::Card& card) {
  const auto* p = card.AsPlayingCard();
  return static_cast<Code>(static_cast<int>(p->value) * 4 + static_cast<int>(p->suit));
}

KlondikeSolver::KlondikeSolver(const BoardV2::BoardState& state) {
  const auto& tableaus = state.GetTableauPiles();
  for (std::size_t i = 0; i < 7; ++i) {
    for (const auto& card : tableaus[i]->cards) {
      start_.tableau[i].push_back(CodeOf(*card));
      if (card->face == BoardV2::Card::Face::Down) ++start_.hidden[i];
    }
  }
  for (const auto& card : state.GetDrawPile().cards) start_.stock.push_back(CodeOf(*card));
  for (const auto& card : state.GetDiscardPile().cards) start_.waste.push_back(CodeOf(*card));
  for (const auto& pile : state.GetFoundations()) {
    const auto& foundation = static_cast<const BoardV2::Pile::Foundation&>(*pile);
    start_.foundation[static_cast<std::size_t>(foundation.suit)] = foundation.Count();
  }
}

// Budget and hashes are reset for each call; with old hashes kept, a second call would find its
// start position already seen and fail at once. A nullopt does not prove the deal unsolvable, as
// the budget and the depth limit also end a search.
std::optional<std::vector<KlondikeSolver::Move>> KlondikeSolver::Solve(int nodeBudget) {
  budget_ = nodeBudget;
  seen_.clear();
  Position position = start_;
  std::vector<Move> line;
  if (Search(position, line, 0)) return line;
  return std::nullopt;
}

std::uint64_t KlondikeSolver::Hash(const Position& p) {
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&h](std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  };
  for (std::size_t i = 0; i < 7; ++i) {
    // Keeps neighbouring piles apart. Card codes reach 51 at most, so 0xF0 plus the hidden count
    // cannot be taken for a card. Without it, a card ending one pile or starting the next would
    // feed the same sequence.
    mix(0xF0 + static_cast<std::uint64_t>(p.hidden[i]));
    for (Code c : p.tableau[i]) mix(c);
  }
  for (int f : p.foundation) mix(0x100 + static_cast<std::uint64_t>(f));
  mix(0x200);
  for (Code c : p.stock) mix(c);
  mix(0x300);
  for (Code c : p.waste) mix(c);
  return h;
}

// Settles source and destination before changing anything, so a refused move leaves p as it was.
bool KlondikeSolver::Apply(Position& p, const Move& move) {
  if (move.kind == Move::Kind::ResetDeck) {
    if (!p.stock.empty() || p.waste.empty()) return false;
    // The oldest discard ends up on top again: waste {a, b, c} becomes stock {c, b, a}, and a is
    // drawn first.
    p.stock.assign(p.waste.rbegin(), p.waste.rend());
    p.waste.clear();
    return true;
  }
  const Code card = move.card;
  // The draw pile's top goes to the discard pile, without asking the rules.
  if (!p.stock.empty() && p.stock.back() == card) {
    p.stock.pop_back();
    p.waste.push_back(card);
    return true;
  }
  // Where the tapped card lies, and the run it takes with it.
  std::vector<Code> run;
  int fromTableau = -1;
  int fromFoundation = -1;
  if (!p.waste.empty() && p.waste.back() == card) {
    run.push_back(card);
  } else if (p.foundation[static_cast<std::size_t>(SuitOf(card))] == ValueOf(card) + 1) {
    fromFoundation = SuitOf(card);
    run.push_back(card);
  } else {
    for (int i = 0; i < 7 && fromTableau < 0; ++i) {
      const auto& pile = p.tableau[static_cast<std::size_t>(i)];
      for (std::size_t k = static_cast<std::size_t>(p.hidden[static_cast<std::size_t>(i)]); k < pile.size(); ++k) {
        if (pile[k] == card) {
          fromTableau = i;
          run.assign(pile.begin() + static_cast<std::ptrdiff_t>(k), pile.end());
          break;
        }
      }
    }
    if (fromTableau < 0) return false;
  }

  // Foundations in board order first (single cards only), then tableau piles left to right.
  int toFoundation = -1;
  int toTableau = -1;
  if (run.size() == 1) {
    for (int suit : kFoundationOrder) {
      // A foundation of n cards takes value n next. A card tapped on its foundation has value n -
      // 1, so it must find a tableau pile.
      if (suit == SuitOf(card) && p.foundation[static_cast<std::size_t>(suit)] == ValueOf(card)) {
        toFoundation = suit;
        break;
      }
    }
  }
  if (toFoundation < 0) {
    for (int i = 0; i < 7; ++i) {
      if (i == fromTableau) {
        const auto& own = p.tableau[static_cast<std::size_t>(i)];
        if (own.size() == run.size()) continue;  // its own pile holds only the run
        if (OnTableau(card, own)) {
          toTableau = i;
          break;
        }
        continue;
      }
      if (OnTableau(card, p.tableau[static_cast<std::size_t>(i)])) {
        toTableau = i;
        break;
      }
    }
  }
  if (toFoundation < 0 && toTableau < 0) return false;

  if (fromTableau >= 0) {
    auto& pile = p.tableau[static_cast<std::size_t>(fromTableau)];
    pile.resize(pile.size() - run.size());
    auto& hidden = p.hidden[static_cast<std::size_t>(fromTableau)];
    // With 3 hidden and a run of 2 taken from 5 cards, 3 remain, all face-down, so the count drops
    // to 2. A shorter run leaves a face-up card on top and the count stands.
    if (hidden > 0 && hidden == static_cast<int>(pile.size())) --hidden;  // the uncovered card turns
  } else if (fromFoundation >= 0) {
    --p.foundation[static_cast<std::size_t>(fromFoundation)];
  } else {
    p.waste.pop_back();
  }
  if (toFoundation >= 0) {
    ++p.foundation[static_cast<std::size_t>(toFoundation)];
  } else {
    auto& pile = p.tableau[static_cast<std::size_t>(toTableau)];
    pile.insert(pile.end(), run.begin(), run.end());
  }
  return true;
}

// Lists candidates without checking that they have a target; Search skips those Apply refuses. The
// order matters because the first line that wins is returned: foundation moves, whole runs, other
// cards, the deck, then cards taken back from foundations.
std::vector<KlondikeSolver::Move> KlondikeSolver::Moves(const Position& p) const {
  std::vector<Move> toFoundation, revealing, others, fromFoundation;
  auto tap = [](Code c) { return Move{Move::Kind::Tap, c}; };
  auto goesToFoundation = [&p](Code c) { return p.foundation[static_cast<std::size_t>(SuitOf(c))] == ValueOf(c); };

  for (std::size_t i = 0; i < 7; ++i) {
    const auto& pile = p.tableau[i];
    for (std::size_t k = static_cast<std::size_t>(p.hidden[i]); k < pile.size(); ++k) {
      const Code c = pile[k];
      const bool top = k + 1 == pile.size();
      if (top && goesToFoundation(c)) {
        toFoundation.push_back(tap(c));
      } else if (k == static_cast<std::size_t>(p.hidden[i]) && (k > 0 || ValueOf(c) != 12)) {
        // Moving a whole face-up run uncovers a card or empties a pile; a King alone at the
        // bottom gains nothing.
        revealing.push_back(tap(c));
      } else if (top || k > static_cast<std::size_t>(p.hidden[i])) {
        others.push_back(tap(c));
      }
    }
  }
  if (!p.waste.empty()) {
    const Code c = p.waste.back();
    (goesToFoundation(c) ? toFoundation : others).push_back(tap(c));
  }
  for (int suit = 0; suit < 4; ++suit) {
    const int n = p.foundation[static_cast<std::size_t>(suit)];
    // A full foundation is left alone. With n = 3 and suit 2 the top card has value 2, so its code
    // is 10.
    if (n > 0 && n < 13) fromFoundation.push_back(tap(static_cast<Code>((n - 1) * 4 + suit)));
  }
  std::vector<Move> all;
  all.insert(all.end(), toFoundation.begin(), toFoundation.end());
  all.insert(all.end(), revealing.begin(), revealing.end());
  all.insert(all.end(), others.begin(), others.end());
  if (!p.stock.empty()) {
    all.push_back(tap(p.stock.back()));
  } else if (!p.waste.empty()) {
    all.push_back(Move{Move::Kind::ResetDeck, 0});
  }
  all.insert(all.end(), fromFoundation.begin(), fromFoundation.end());
  return all;
}

bool KlondikeSolver::Search(Position& position, std::vector<Move>& line, int depth) {
  if (std::all_of(position.foundation.begin(), position.foundation.end(), [](int f) { return f == 13; })) return true;
  if (--budget_ < 0 || depth > 600) return false;
  const std::uint64_t h = Hash(position);
  // Deck resets and cards taken back from foundations can lead to an earlier position again, so
  // without this the search could go round in circles until a limit stopped it.
  if (!seen_.insert(h).second) return false;
  for (const Move& move : Moves(position)) {
    Position next = position;
    if (!Apply(next, move)) continue;
    line.push_back(move);
    if (Search(next, line, depth + 1)) return true;
    line.pop_back();
    // Once the budget is spent, the levels above drop their remaining moves and the whole search
    // unwinds.
    if (budget_ < 0) return false;
  }
  return false;
}

}  // namespace Quenfold::BoardTest
