#include "shuffle_lists/deal_solver.h"

#include <algorithm>

#include "board/cards/shuffler.h"

namespace Quenfold::ShuffleLists {

namespace {

int ValueOf(Code c) { return c / 4; }
int SuitOf(Code c) { return c % 4; }
bool IsRed(Code c) { return SuitOf(c) == 1 || SuitOf(c) == 2; }  // Diamond, Heart

// A run may lie on `below` in a tableau pile.
bool Fits(Code placed, Code below) { return ValueOf(below) == ValueOf(placed) + 1 && IsRed(below) != IsRed(placed); }

std::uint64_t Mix(std::uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ull;
  h ^= h >> 33;
  return h;
}

}  // namespace

Layout DealLayout(std::int32_t dealNumber) {
  // The board makes its cards value by value, each value in suit order, then shuffles them.
  std::vector<Code> cards;
  cards.reserve(52);
  for (int value = 0; value < 13; ++value) {
    for (int suit = 0; suit < 4; ++suit) cards.push_back(static_cast<Code>(value * 4 + suit));
  }
  Shuffler<Code> shuffler(dealNumber);
  shuffler.ShuffleList(cards);

  // Pile i takes the next i + 1 cards from the front; the rest go to the draw pile in order.
  Layout layout;
  std::size_t next = 0;
  for (std::size_t i = 0; i < 7; ++i) {
    layout.tableau[i].assign(cards.begin() + static_cast<std::ptrdiff_t>(next),
                             cards.begin() + static_cast<std::ptrdiff_t>(next + i + 1));
    next += i + 1;
  }
  layout.stock.assign(cards.begin() + static_cast<std::ptrdiff_t>(next), cards.end());
  return layout;
}

Verdict DealSolver::Solve(const Layout& layout, std::int64_t nodeBudget) {
  Position start;
  for (std::size_t i = 0; i < 7; ++i) {
    const auto& cards = layout.tableau[i];
    start.size[i] = static_cast<std::uint8_t>(cards.size());
    start.hidden[i] = static_cast<std::uint8_t>(cards.empty() ? 0 : cards.size() - 1);
    std::copy(cards.begin(), cards.end(), start.pile[i].begin());
  }
  // The deck in the order the cards come up: the draw pile's top first.
  deckSize_ = static_cast<int>(layout.stock.size());
  std::copy(layout.stock.rbegin(), layout.stock.rend(), deckOrder_.begin());
  start.deck = deckSize_ >= 32 ? ~0u : (1u << deckSize_) - 1u;

  seen_.assign(std::size_t{1} << 16, 0);
  seenCount_ = 0;
  nodes_ = 0;
  budget_ = nodeBudget;
  outOfBudget_ = false;
  mostCardsHome_ = 0;
  line_.clear();
  lineNeedsFinish_ = false;
  const bool won = Search(start, Duty{});
  if (won && lineNeedsFinish_) FinishLine(finalPosition_);

  Verdict verdict;
  verdict.nodes = nodes_;
  verdict.mostCardsHome = won ? 52 : mostCardsHome_;
  verdict.outcome = won ? Verdict::Outcome::Won : outOfBudget_ ? Verdict::Outcome::Unknown : Verdict::Outcome::Lost;
  return verdict;
}

bool DealSolver::Remember(std::uint64_t hash) {
  if (hash == 0) hash = 1;
  if ((seenCount_ + 1) * 2 > seen_.size()) {
    std::vector<std::uint64_t> old(seen_.size() * 2, 0);
    old.swap(seen_);
    for (std::uint64_t h : old) {
      if (h == 0) continue;
      std::size_t slot = h & (seen_.size() - 1);
      while (seen_[slot] != 0) slot = (slot + 1) & (seen_.size() - 1);
      seen_[slot] = h;
    }
  }
  std::size_t slot = hash & (seen_.size() - 1);
  while (seen_[slot] != 0) {
    if (seen_[slot] == hash) return false;
    slot = (slot + 1) & (seen_.size() - 1);
  }
  seen_[slot] = hash;
  ++seenCount_;
  return true;
}

int DealSolver::CardsHome(const Position& p) {
  return p.foundation[0] + p.foundation[1] + p.foundation[2] + p.foundation[3];
}

// A card goes home for good when no card that could still need it as a base is left out: both
// foundations of the other colour already hold the cards one below it.
void DealSolver::SendSafeCardsHome(Position& p) {
  auto safe = [&p](Code c) {
    const int v = ValueOf(c);
    if (p.foundation[static_cast<std::size_t>(SuitOf(c))] != v) return false;
    if (v <= 1) return true;
    const int otherA = IsRed(c) ? 0 : 1;  // Spade or Diamond
    const int otherB = IsRed(c) ? 3 : 2;  // Club or Heart
    return p.foundation[static_cast<std::size_t>(otherA)] >= v && p.foundation[static_cast<std::size_t>(otherB)] >= v;
  };
  for (bool moved = true; moved;) {
    moved = false;
    for (std::size_t i = 0; i < 7; ++i) {
      if (p.size[i] == 0) continue;
      const Code top = p.pile[i][p.size[i] - 1u];
      if (!safe(top)) continue;
      ++p.foundation[static_cast<std::size_t>(SuitOf(top))];
      --p.size[i];
      if (p.hidden[i] > 0 && p.hidden[i] == p.size[i]) --p.hidden[i];
      line_.push_back(Move{Move::Kind::TableauToFoundation, static_cast<int>(i), p.size[i], -1, top});
      moved = true;
    }
    for (int k = 0; k < deckSize_; ++k) {
      if ((p.deck >> k & 1u) && safe(deckOrder_[static_cast<std::size_t>(k)])) {
        ++p.foundation[static_cast<std::size_t>(SuitOf(deckOrder_[static_cast<std::size_t>(k)]))];
        p.deck &= ~(1u << k);
        line_.push_back(Move{Move::Kind::DeckToFoundation, -1, -1, -1, deckOrder_[static_cast<std::size_t>(k)]});
        moved = true;
      }
    }
  }
}

std::uint64_t DealSolver::Hash(const Position& p) const {
  // Piles add up without their order; each pile mixes its face-down count and its cards.
  std::uint64_t piles = 0;
  for (std::size_t i = 0; i < 7; ++i) {
    std::uint64_t h = 0x9e3779b97f4a7c15ull ^ p.hidden[i];
    for (std::size_t k = 0; k < p.size[i]; ++k) h = Mix(h ^ (p.pile[i][k] + 1u));
    piles += Mix(h + p.size[i]);
  }
  std::uint64_t h = Mix(piles ^ (static_cast<std::uint64_t>(p.deck) << 20));
  for (std::uint8_t f : p.foundation) h = Mix(h ^ f);
  return h;
}

// The line keeps the moves of the path being searched: a failed branch takes its own back.
bool DealSolver::Search(Position& p, Duty duty) {
  const std::size_t mark = line_.size();
  if (SearchStep(p, duty)) return true;
  line_.resize(mark);
  return false;
}

void DealSolver::FinishLine(Position p) {
  for (bool moved = true; moved && CardsHome(p) < 52;) {
    moved = false;
    for (int suit = 0; suit < 4 && !moved; ++suit) {
      const int need = p.foundation[static_cast<std::size_t>(suit)];
      if (need == 13) continue;
      const auto c = static_cast<Code>(need * 4 + suit);
      for (std::size_t i = 0; i < 7 && !moved; ++i) {
        if (p.size[i] == 0 || p.pile[i][p.size[i] - 1u] != c) continue;
        --p.size[i];
        ++p.foundation[static_cast<std::size_t>(suit)];
        line_.push_back(Move{Move::Kind::TableauToFoundation, static_cast<int>(i), p.size[i], -1, c});
        moved = true;
      }
      for (int k = 0; k < deckSize_ && !moved; ++k) {
        if (!(p.deck >> k & 1u) || deckOrder_[static_cast<std::size_t>(k)] != c) continue;
        p.deck &= ~(1u << k);
        ++p.foundation[static_cast<std::size_t>(suit)];
        line_.push_back(Move{Move::Kind::DeckToFoundation, -1, -1, -1, c});
        moved = true;
      }
    }
  }
}

bool DealSolver::SearchStep(Position& p, Duty duty) {
  SendSafeCardsHome(p);
  const int home = CardsHome(p);
  mostCardsHome_ = std::max(mostCardsHome_, home);
  if (home == 52) {
    lineNeedsFinish_ = false;
    return true;
  }
  if (std::all_of(p.hidden.begin(), p.hidden.end(), [](std::uint8_t h) { return h == 0; })) {
    // Every tableau card shows, in alternating runs, and every deck card is within reach: the
    // lowest card any suit still needs is then always on top of a pile or in the deck, so the
    // deal plays out.
    mostCardsHome_ = 52;
    finalPosition_ = p;
    lineNeedsFinish_ = true;
    return true;
  }
  if (duty.pile >= 0) {
    const auto j = static_cast<std::size_t>(duty.pile);
    if (p.size[j] == 0 || p.pile[j][p.size[j] - 1u] != duty.top) {
      // Only the card a split uncovered may have gone home meanwhile.
      if (!duty.homeToo) return false;
      duty = Duty{};
    }
  }
  // A position reached under a duty is searched with fewer moves: it is remembered apart.
  std::uint64_t key = Hash(p);
  if (duty.pile >= 0) key = Mix(key ^ (0x5bd1e995ull * (static_cast<std::uint64_t>(duty.pile) * 2 + duty.homeToo + 1)));
  if (!Remember(key)) return false;
  if (++nodes_ > budget_) {
    outOfBudget_ = true;
    return false;
  }

  auto toFoundation = [](Position& q, Code c) {
    if (q.foundation[static_cast<std::size_t>(SuitOf(c))] != ValueOf(c)) return false;
    ++q.foundation[static_cast<std::size_t>(SuitOf(c))];
    return true;
  };
  auto dropFrom = [](Position& q, std::size_t i, int count) {
    q.size[i] = static_cast<std::uint8_t>(q.size[i] - count);
    if (q.hidden[i] > 0 && q.hidden[i] == q.size[i]) --q.hidden[i];
  };
  auto canTake = [](const Position& q, std::size_t j, Code c) {
    return q.size[j] == 0 ? ValueOf(c) == 12 : Fits(c, q.pile[j][q.size[j] - 1u]);
  };
  auto mayLandOn = [&duty](std::size_t j) { return duty.pile < 0 || static_cast<std::size_t>(duty.pile) == j; };
  // Moves that leave a card where it only helps once something else follows carry that duty
  // to the next move; any such move can wait until its follower is played, so nothing is lost.
  auto coverNext = [](const Position& q, std::size_t j, bool homeToo) {
    return Duty{static_cast<int>(j), q.pile[j][q.size[j] - 1u], homeToo};
  };

  // Tableau tops to the foundations.
  for (std::size_t i = 0; i < 7; ++i) {
    if (p.size[i] == 0 || !(duty.pile < 0 || (duty.homeToo && static_cast<std::size_t>(duty.pile) == i))) continue;
    Position q = p;
    const Code top = q.pile[i][q.size[i] - 1u];
    if (!toFoundation(q, top)) continue;
    dropFrom(q, i, 1);
    line_.push_back(Move{Move::Kind::TableauToFoundation, static_cast<int>(i), q.size[i], -1, top});
    if (Search(q, Duty{})) return true;
    line_.pop_back();
    if (outOfBudget_) return false;
  }
  // Deck cards to the foundations.
  for (int k = 0; k < deckSize_ && duty.pile < 0; ++k) {
    if (!(p.deck >> k & 1u)) continue;
    Position q = p;
    if (!toFoundation(q, deckOrder_[static_cast<std::size_t>(k)])) continue;
    q.deck &= ~(1u << k);
    line_.push_back(Move{Move::Kind::DeckToFoundation, -1, -1, -1, deckOrder_[static_cast<std::size_t>(k)]});
    if (Search(q, Duty{})) return true;
    line_.pop_back();
    if (outOfBudget_) return false;
  }
  bool kingWantsRoom = false;
  for (int suit = 0; suit < 4 && !kingWantsRoom && duty.pile < 0; ++suit) {
    const auto king = static_cast<Code>(12 * 4 + suit);
    for (int k = 0; k < deckSize_; ++k) {
      if ((p.deck >> k & 1u) && deckOrder_[static_cast<std::size_t>(k)] == king) kingWantsRoom = true;
    }
    for (std::size_t i = 0; i < 7; ++i) {
      for (std::size_t k = std::max<std::size_t>(p.hidden[i], 1); k < p.size[i]; ++k) {
        if (p.pile[i][k] == king) kingWantsRoom = true;
      }
      if (p.hidden[i] > 0 && p.size[i] > p.hidden[i] && p.pile[i][p.hidden[i]] == king) kingWantsRoom = true;
    }
  }
  // Runs between tableau piles; whole face-up runs (which turn a card or empty a pile) first.
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t i = 0; i < 7; ++i) {
      for (std::size_t k = p.hidden[i]; k < p.size[i]; ++k) {
        const bool whole = k == p.hidden[i];
        if (whole != (pass == 0)) continue;
        const Code c = p.pile[i][k];
        if (whole && k == 0 && ValueOf(c) == 12) continue;  // a King already at the bottom gains nothing
        // Emptying a pile only helps a King that does not lie at the bottom of one already.
        if (whole && k == 0 && duty.pile < 0 && !kingWantsRoom) continue;
        for (std::size_t j = 0; j < 7; ++j) {
          if (j == i || !mayLandOn(j) || !canTake(p, j, c)) continue;
          Position q = p;
          const int count = p.size[i] - static_cast<int>(k);
          std::copy_n(p.pile[i].begin() + static_cast<std::ptrdiff_t>(k), count,
                      q.pile[j].begin() + q.size[j]);
          q.size[j] = static_cast<std::uint8_t>(q.size[j] + count);
          dropFrom(q, i, count);
          line_.push_back(Move{Move::Kind::TableauToTableau, static_cast<int>(i), static_cast<int>(k),
                               static_cast<int>(j), c});
          // A split run helps only when the card it uncovers goes home or takes the other card
          // of the moved one's value and colour next.
          if (Search(q, whole ? Duty{} : coverNext(q, i, true))) return true;
          line_.pop_back();
          if (outOfBudget_) return false;
          if (p.size[j] == 0) break;  // every empty pile is the same
        }
      }
    }
  }
  // Deck cards to the tableau, to be built on next.
  for (int k = 0; k < deckSize_; ++k) {
    if (!(p.deck >> k & 1u)) continue;
    const Code c = deckOrder_[static_cast<std::size_t>(k)];
    if (ValueOf(c) == 0) continue;
    for (std::size_t j = 0; j < 7; ++j) {
      if (!mayLandOn(j) || !canTake(p, j, c)) continue;
      Position q = p;
      q.pile[j][q.size[j]++] = c;
      q.deck &= ~(1u << k);
      line_.push_back(Move{Move::Kind::DeckToTableau, -1, -1, static_cast<int>(j), c});
      if (Search(q, coverNext(q, j, false))) return true;
      line_.pop_back();
      if (outOfBudget_) return false;
      if (p.size[j] == 0) break;
    }
  }
  // Cards back from the foundations, to be built on next.
  for (int suit = 0; suit < 4; ++suit) {
    const int n = p.foundation[static_cast<std::size_t>(suit)];
    if (n < 2) continue;
    const auto c = static_cast<Code>((n - 1) * 4 + suit);
    for (std::size_t j = 0; j < 7; ++j) {
      if (!mayLandOn(j) || !canTake(p, j, c)) continue;
      Position q = p;
      q.pile[j][q.size[j]++] = c;
      --q.foundation[static_cast<std::size_t>(suit)];
      line_.push_back(Move{Move::Kind::FoundationToTableau, suit, -1, static_cast<int>(j), c});
      if (Search(q, coverNext(q, j, false))) return true;
      line_.pop_back();
      if (outOfBudget_) return false;
      if (p.size[j] == 0) break;
    }
  }
  return false;
}

}  // namespace Quenfold::ShuffleLists
