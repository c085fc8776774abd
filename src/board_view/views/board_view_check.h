#pragma once

#include <string>
#include <vector>

namespace Quenfold {

class SolitaireBoardView;

// Compares what a settled board shows with what its model holds. Each line names one card whose
// view is missing, hidden, in another pile, at another index, turned the other way or away from
// its laid-out place, or one input or pile lock still held. Run it only once every animation has
// ended: a card in flight is, rightly, elsewhere.
std::vector<std::string> CheckBoardViewAgainstModel(SolitaireBoardView& view);

// True once no card of the board moves: no card animation registered or waiting to start, no pile
// locked and no board work queued for a later frame.
bool BoardViewSettled(SolitaireBoardView& view);

// The lines joined for a log or a test message; "ok" when there are none.
std::string DescribeBoardViewCheck(const std::vector<std::string>& problems);

}  // namespace Quenfold
