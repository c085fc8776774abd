#pragma once

#include <string_view>

#include "platform/maths/color.h"

namespace platform {

struct PixelBuffer;

// Playing cards painted by code at the size they are shown, until art exists. A face has the
// rank over the suit in two corners and the pips in their classic places; jacks, queens and
// kings show a framed figure (knight, queen, king) twice, head to head. The back is a lattice
// with a medallion. Corners outside the rounded outline stay clear. Suits: Spade 0, Diamond 1,
// Heart 2, Club 3; ranks 1 (ace) to 13 (king). The whole picture is the card.
void PaintCardFace(PixelBuffer& into, int suit, int rank);
// Without the rank and suit in the corners (a face that a separate rank sign goes on).
void PaintCardFace(PixelBuffer& into, int suit, int rank, bool withIndex);
// The rank alone, as tall as the picture allows, in `ink` on what is there.
void PaintCardRank(PixelBuffer& into, int rank, Color ink);
void PaintCardBack(PixelBuffer& into);

std::string_view CardRankText(int rank);  // "A", "2" ... "10", "J", "Q", "K"; "?" out of range
bool IsRedSuit(int suit);
Color CardSuitColor(int suit);

// Colours a test or a view may look for.
inline constexpr Color kCardFaceColor = Color::FromBytes(252, 250, 244);
inline constexpr Color kCardBackColor = Color::FromBytes(30, 56, 128);

}  // namespace platform
