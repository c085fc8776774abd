/*
 * Works out a pile's height and the local position of each card, and keeps both per pile, keyed by
 * the pile's address. GetCardPositions compares the height with the limit and picks the normal or
 * the squeezed layout; both end in Layout, which writes the pile's one cache entry and clears its
 * position dirty flag. Only tableau piles fan out downwards; other piles differ from card to card
 * in depth alone. Whoever changes a pile has to mark it dirty, or the kept results are returned.
 */
#include "board_view/views/pile_view_height_calculator.h"

#include <cmath>

#include "board/cards/card.h"
#include "board/cards/pile.h"

namespace Quenfold {

using BoardV2::Card;
using BoardV2::Pile;

PileViewHeightCalculator::PileViewHeightCalculator(float cardHeight_, float defaultPileHeight_, float maxPileHeight_)
    : cardHeight(cardHeight_),
      defaultPileHeight(defaultPileHeight_),
      maxPileHeight(maxPileHeight_),
      restrictPileHeight(maxPileHeight_ > 0.0f) {
  // A virtual call in a constructor runs this class's version, not an override, which is why a
  // derived constructor has to call Setup again.
  Setup();
  // Free entries with room for any pile of a board, so the first moves of a round allocate nothing.
  positionCache.resize(kRoomForPiles);
  for (auto& entry : positionCache) entry.second.reserve(kRoomForCards);
  heightCache.reserve(kRoomForPiles);
}

// Offsets are negative because cards fan downwards. A card height of 100 gives -10 after a
// face-down card, -50 after the first face-up card and -30 after later ones; the squeezed minimums
// are -5 and -40.
void PileViewHeightCalculator::SetCardsOffset() {
  const float h = cardHeight;
  cardDownYOffset = -0.1f * h;
  cardUpYOffset = -0.3f * h;
  secondUpCardYOffset = -0.5f * h;
  minimumCardDownYOffset = -0.05f * h;
  minimumSecondUpCardYOffset = -0.4f * h;
}

DebugPileViewHeightCalculator::DebugPileViewHeightCalculator(float cardHeight_, float defaultPileHeight_,
                                                             float maxPileHeight_)
    : PileViewHeightCalculator(cardHeight_, defaultPileHeight_, maxPileHeight_) {
  Setup();
}

void DebugPileViewHeightCalculator::SetCardsOffset() {
  PileViewHeightCalculator::SetCardsOffset();
  // Only the normal layout is widened; the squeezed one still uses the base class's minimum for
  // face-down cards.
  cardDownYOffset = -0.5f * cardHeight;
}

void PileViewHeightCalculator::UpdateMaxPileHeight(float height) {
  maxPileHeight = height;
  // A limit of zero or less means no limit.
  restrictPileHeight = height > 0.0f;
}

bool PileViewHeightCalculator::ShouldShowCard(const Card& card) { return card.IsValid(); }

namespace {

struct Counts {
  int faceDown = 0;
  int valid = 0;
};

// Cards that aren't valid still sit in the pile's list but take no space, so the list's size can't
// be used for the layout.
Counts CountValid(const Pile& pile) {
  Counts counts;
  for (const auto& card : pile.cards) {
    if (!PileViewHeightCalculator::ShouldShowCard(*card)) continue;
    ++counts.valid;
    if (card->face == Card::Face::Down) ++counts.faceDown;
  }
  return counts;
}

}  // namespace

float PileViewHeightCalculator::GetPileHeight(Pile& pile) {
  // A pile has one entry at most: the walk stops at it.
  std::pair<const Pile*, float>* entry = nullptr;
  for (auto& kept : heightCache) {
    if (kept.first != &pile) continue;
    entry = &kept;
    break;
  }
  if (entry && !pile.heightIsDirty) return entry->second;
  float height = defaultPileHeight;
  if (pile.type == Pile::Type::Tableau && pile.Count() >= 2) {
    const Counts counts = CountValid(pile);
    height += std::fabs(cardDownYOffset) * static_cast<float>(counts.faceDown);
    const int up = counts.valid - counts.faceDown;
    // Mirrors the steps in Layout. With a card height and default height of 100, three face-down
    // and four face-up cards give 100 + 3 * 10 + 50 + 2 * 30 = 240. A single face-up card adds
    // nothing, as the default height already covers one card.
    if (up > 1) height += std::fabs(secondUpCardYOffset) + std::fabs(cardUpYOffset) * static_cast<float>(up - 2);
  }
  if (entry) {
    entry->second = height;
  } else {
    heightCache.emplace_back(&pile, height);
  }
  return height;
}

std::vector<platform::Vector3>& PileViewHeightCalculator::PositionsOf(const Pile* pile) {
  std::pair<const Pile*, std::vector<platform::Vector3>>* free = nullptr;
  for (auto& entry : positionCache) {
    if (entry.first == pile) return entry.second;
    // A free entry has a null key. It is only remembered here, since the pile's own entry may come
    // later in the list.
    if (!free && !entry.first) free = &entry;
  }
  if (free) {
    free->first = pile;
    free->second.clear();
    return free->second;
  }
  return positionCache.emplace_back(pile, std::vector<platform::Vector3>{}).second;
}

const std::vector<platform::Vector3>& PileViewHeightCalculator::GetCardPositions(Pile& pile) {
  if (restrictPileHeight && GetPileHeight(pile) > maxPileHeight) return GetCardPositionsRestricted(pile);
  return GetCardPositionsUnrestricted(pile);
}

const std::vector<platform::Vector3>& PileViewHeightCalculator::GetCardPositions(Pile& pile, float pileHeight) {
  if (restrictPileHeight && pileHeight > maxPileHeight) return GetCardPositionsRestricted(pile);
  return GetCardPositionsUnrestricted(pile);
}

const std::vector<platform::Vector3>& PileViewHeightCalculator::GetCardPositionsUnrestricted(Pile& pile) {
  std::vector<platform::Vector3>& positions = PositionsOf(&pile);
  // The size check also catches a clean pile whose entry is new and still empty.
  if (!pile.localCardPositionsAreDirty && positions.size() == pile.cards.size()) return positions;
  Layout(pile, positions, cardDownYOffset, secondUpCardYOffset, cardUpYOffset);
  return positions;
}

const std::vector<platform::Vector3>& PileViewHeightCalculator::GetCardPositionsRestricted(Pile& pile) {
  std::vector<platform::Vector3>& positions = PositionsOf(&pile);
  if (!pile.localCardPositionsAreDirty && positions.size() == pile.cards.size()) return positions;
  // With a card height of 100, a limit of 200, three face-down and four face-up cards, the step is
  // -(200 - 15 - 40 - 100) / 3 = -15. The last card starts at -85 and ends at -185. Layout uses
  // this step only from the third face-up card on, so with fewer of them no position depends on
  // it.
  const Counts counts = CountValid(pile);
  // The divisor is one more than the steps taken, so the pile ends one step short of the limit.
  const float step = -(maxPileHeight - std::fabs(minimumCardDownYOffset) * static_cast<float>(counts.faceDown) -
                       std::fabs(minimumSecondUpCardYOffset) - cardHeight) /
                     static_cast<float>(counts.valid - counts.faceDown - 1);
  Layout(pile, positions, minimumCardDownYOffset, minimumSecondUpCardYOffset, step);
  return positions;
}

void PileViewHeightCalculator::Layout(Pile& pile, std::vector<platform::Vector3>& positions, float downStep,
                                      float secondUpStep, float upStep) {
  positions.resize(pile.cards.size());
  const bool fans = pile.type == Pile::Type::Tableau;
  // Only a fan steps by face: a stacked pile needs no count.
  const int faceDown = fans ? CountValid(pile).faceDown : 0;
  float y = 0.0f;
  float z = 0.0f;
  int seen = 0;
  for (std::size_t j = 0; j < pile.cards.size(); ++j) {
    // Written before the validity check, so the array keeps one position per card; a hidden card
    // shares its place with the next visible one.
    positions[j] = platform::Vector3{0.0f, y, z};
    const Card& card = *pile.cards[j];
    if (!ShouldShowCard(card)) continue;
    if (fans) {
      if (card.face == Card::Face::Down) {
        y += downStep;
      } else {
        // `seen` counts the visible cards already placed, so it equals `faceDown` exactly at the
        // first face-up card. This relies on face-down cards lying before all face-up ones.
        y += seen == faceDown ? secondUpStep : upStep;
      }
    }
    ++seen;
    z -= zOffset;
  }
  pile.localCardPositionsAreDirty = false;
}

void PileViewHeightCalculator::ClearCache() {
  // The entries stay, freed, with their room.
  for (auto& [key, positions] : positionCache) {
    key = nullptr;
    positions.clear();
  }
  heightCache.clear();
}

// Keys are bare addresses, so a pile that goes away should be forgotten first: a new pile at the
// same address would otherwise find the old results.
void PileViewHeightCalculator::Forget(const Pile* pile) {
  for (auto& [key, positions] : positionCache) {
    if (key != pile) continue;
    key = nullptr;
    positions.clear();
    break;
  }
  for (std::size_t i = 0; i < heightCache.size(); ++i) {
    if (heightCache[i].first != pile) continue;
    // The last entry fills the gap, as the order of entries doesn't matter.
    heightCache[i] = heightCache.back();
    heightCache.pop_back();
    break;
  }
}

}  // namespace Quenfold
