/*
 * Turns a move source into its printable name and refuses to build a magic card message for a
 * source that isn't magic.
 */
#include "board/model/board_channel.h"

#include "core/util/exceptions.h"

namespace Quenfold {

namespace {

// Indexed by the enum's value, so the order here must follow the enum: UNDO is 3 and sits fourth.
constexpr const char* kMoveCardSourceNames[] = {"DEALER", "PLAYER_INPUT", "MAGIC",      "UNDO",      "HINT",
                                                "AUTO_END", "MAGNET",     "CONTROLLER", "FREE_MAGIC"};

}  // namespace

const char* BoardChannel::MoveCardSourceName(MoveCardSource source) {
  auto i = static_cast<std::size_t>(source);
  // Nine names cover 0 to 8; a negative value wraps to a huge index and also ends as "UNKNOWN".
  return i < std::size(kMoveCardSourceNames) ? kMoveCardSourceNames[i] : "UNKNOWN";
}

BoardChannel::WhichCardWillMoveWithMagic::WhichCardWillMoveWithMagic(RAVazuruzud::Card* card, CardPileModel* pile,
                                                                     CardSuit suit, MoveCardSource moveSource)
    : cardToMoveWithMagic(card), fromPile(pile), cardsuit(suit), source(moveSource) {
  if (moveSource != MoveCardSource::MAGIC && moveSource != MoveCardSource::FREE_MAGIC) {
    throw Exception(kSourceError);
  }
}

}  // namespace Quenfold
