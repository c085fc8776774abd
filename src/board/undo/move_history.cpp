#include "board/undo/move_history.h"

#include <algorithm>

namespace Quenfold::BoardV2::Undo {

int MoveHistory::MoveSet::MovesCount(MovePayload::Type moveType) const {
  return static_cast<int>(std::count_if(atomicMoves.begin(), atomicMoves.end(),
                                        [moveType](const MovePtr& m) { return m->moveCardType == moveType; }));
}

namespace {

// Shared by every board's history; the game runs its boards on one thread.
struct Spares {
  std::vector<std::unique_ptr<MoveHistory::MoveSet>> steps;
  // Every copy ever made: one that only this list holds is free.
  std::vector<MoveHistory::MovePtr> copies;
  std::size_t nextCopy = 0;
  // The copies that may hold a move, by index, and whether each is among them: forgetting walks
  // these instead of every copy, as histories are cleared many times a round.
  std::vector<std::size_t> filled;
  std::vector<char> isFilled;

  void MarkFilled(std::size_t at) {
    if (isFilled[at]) return;
    isFilled[at] = 1;
    filled.push_back(at);
  }
};

// Never destroyed: copies still in some history at exit must not go after the statics they use.
Spares& spares() {
  static Spares* kept = new Spares;
  return *kept;
}

// Room for a round's moves, so the lists do not grow while it is played.
constexpr std::size_t kRoundMoves = 256;
// Room in a step for its move and the card turns that join it: a deck reset turns 24 cards.
constexpr std::size_t kStepMoves = 32;

std::unique_ptr<MoveHistory::MoveSet> MakeStep() {
  auto step = std::make_unique<MoveHistory::MoveSet>();
  step->atomicMoves.reserve(kStepMoves);
  return step;
}

// The histories alive, and the steps made for them so far (every one is in a history or spare).
std::size_t liveHistories = 0;
std::size_t stepsMade = 0;

}  // namespace

MoveHistory::MoveHistory(SolitaireBoardModel* board) : SolitaireBoardComponent(board) {
  history.reserve(kRoundMoves);
  rawHistory.reserve(kRoundMoves);
  // Copies and steps for a round's moves on every board alive, made while the round is set up
  // rather than move by move while it is played.
  ++liveHistories;
  Spares& s = spares();
  const std::size_t wanted = liveHistories * kRoundMoves;
  s.copies.reserve(wanted);
  while (s.copies.size() < wanted) s.copies.push_back(std::make_shared<MovePayload>());
  s.isFilled.resize(s.copies.size(), 0);
  s.filled.reserve(s.copies.size());
  s.steps.reserve(wanted);
  for (; stepsMade < wanted; ++stepsMade) s.steps.push_back(MakeStep());
}

MoveHistory::~MoveHistory() {
  --liveHistories;
  for (auto& step : history) GiveBack(std::move(step));
  history.clear();
  rawHistory.clear();
  ForgetFreeCopies();
}

MoveHistory::MovePtr MoveHistory::CopyOf(const MovePayload& move) {
  Spares& s = spares();
  for (std::size_t tried = 0; tried < s.copies.size(); ++tried) {
    const std::size_t at = (s.nextCopy + tried) % s.copies.size();
    if (s.copies[at].use_count() != 1) continue;
    s.nextCopy = at + 1;
    move.CopyForMoveHistoryInto(*s.copies[at]);
    s.MarkFilled(at);
    return s.copies[at];
  }
  MovePtr made = move.GetCopyForMoveHistory();
  s.copies.push_back(made);
  s.isFilled.push_back(0);
  s.MarkFilled(s.copies.size() - 1);
  return made;
}

std::unique_ptr<MoveHistory::MoveSet> MoveHistory::NewStep() {
  std::vector<std::unique_ptr<MoveSet>>& steps = spares().steps;
  if (steps.empty()) {
    ++stepsMade;
    return MakeStep();
  }
  std::unique_ptr<MoveSet> step = std::move(steps.back());
  steps.pop_back();
  return step;
}

void MoveHistory::GiveBack(std::unique_ptr<MoveSet> step) {
  if (!step) return;
  step->atomicMoves.clear();
  spares().steps.push_back(std::move(step));
}

void MoveHistory::ForgetFreeCopies() {
  Spares& s = spares();
  // In the copies' own order, as a walk of them all would forget them.
  if (!std::is_sorted(s.filled.begin(), s.filled.end())) std::sort(s.filled.begin(), s.filled.end());
  std::size_t kept = 0;
  for (const std::size_t at : s.filled) {
    const MovePtr& copy = s.copies[at];
    // A copy holds only what CopyForMoveHistoryInto gave it; one already forgotten holds nothing.
    const bool holds = copy->source || copy->destination || !copy->cards.empty();
    if (holds && copy.use_count() != 1) {
      s.filled[kept++] = at;
      continue;
    }
    if (holds) copy->ForgetHistoryCopy();
    s.isFilled[at] = 0;
  }
  s.filled.resize(kept);
}

bool MoveHistory::IsLastHistoryMoveMagic() const {
  const MovePayload* first = currentMoveSet ? currentMoveSet->GetFirstMove() : nullptr;
  return first && first->IsMagicMove();
}

bool MoveHistory::IsLastHistoryMoveToFoundation() const {
  const MovePayload* first = currentMoveSet ? currentMoveSet->GetFirstMove() : nullptr;
  return first && first->destination && first->destination->type == Pile::Type::Foundation;
}

void MoveHistory::Clear() {
  for (auto& step : history) GiveBack(std::move(step));
  history.clear();
  currentMoveSet = nullptr;
  ForgetFreeCopies();
}

void MoveHistory::ClearAll() {
  Clear();
  rawHistory.clear();
  ForgetFreeCopies();
}

}  // namespace Quenfold::BoardV2::Undo
