#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "platform/maths/vector.h"

namespace Quenfold {

namespace BoardV2 {
class Card;
class Pile;
}  // namespace BoardV2

// Where the cards of a pile sit in its pile view and how tall the view is. Results are kept per
// pile and worked out again only when the board marks the pile dirty, since the animators ask on
// every move.
class PileViewHeightCalculator {
 public:
  PileViewHeightCalculator(float cardHeight, float defaultPileHeight, float maxPileHeight);
  virtual ~PileViewHeightCalculator() = default;

  void UpdateMaxPileHeight(float height);
  float GetPileHeight(BoardV2::Pile& pile);
  // One local position per card, bottom card first; the array stays valid until the pile is laid
  // out again.
  const std::vector<platform::Vector3>& GetCardPositions(BoardV2::Pile& pile);
  // The same, with the pile's height as GetPileHeight has just given it.
  const std::vector<platform::Vector3>& GetCardPositions(BoardV2::Pile& pile, float pileHeight);
  const std::vector<platform::Vector3>& GetCardPositionsRestricted(BoardV2::Pile& pile);
  void ClearCache();
  // Drops what is kept for `pile` (a move's passing copy of a pile), keeping the entry's room,
  // so the caches hold the board's piles only and stay short to search.
  void Forget(const BoardV2::Pile* pile);
  static bool ShouldShowCard(const BoardV2::Card& card);

  float cardHeight;
  float defaultPileHeight;
  float maxPileHeight;
  bool restrictPileHeight;
  float zOffset = 10.0f;
  float cardDownYOffset = 0.0f;
  float cardUpYOffset = 0.0f;
  float secondUpCardYOffset = 0.0f;
  float minimumCardDownYOffset = 0.0f;
  float minimumSecondUpCardYOffset = 0.0f;

 protected:
  virtual void SetCardsOffset();
  // Called by the constructors of this class and of derived ones, which set their own offsets.
  void Setup() { SetCardsOffset(); }

 private:
  // Room for the piles of a board (the event decks included) and the cards of the tallest pile.
  static constexpr std::size_t kRoomForPiles = 16;
  static constexpr std::size_t kRoomForCards = 32;

  std::vector<platform::Vector3>& PositionsOf(const BoardV2::Pile* pile);
  // The positions of a pile within its limit.
  const std::vector<platform::Vector3>& GetCardPositionsUnrestricted(BoardV2::Pile& pile);
  // Fills `positions`, the pile's own entry.
  void Layout(BoardV2::Pile& pile, std::vector<platform::Vector3>& positions, float downStep, float secondUpStep,
              float upStep);

  std::vector<std::pair<const BoardV2::Pile*, std::vector<platform::Vector3>>> positionCache;
  std::vector<std::pair<const BoardV2::Pile*, float>> heightCache;
};

// Developer boards spread face-down cards as far as face-up ones, so every card can be read.
class DebugPileViewHeightCalculator : public PileViewHeightCalculator {
 public:
  DebugPileViewHeightCalculator(float cardHeight, float defaultPileHeight, float maxPileHeight);

 protected:
  void SetCardsOffset() override;
};

}  // namespace Quenfold
