#pragma once

namespace Quenfold {

// Stand-in: the names of the Orlun screens the board's magic opens and watches; the Orlun game grows them
// into screen classes.
struct OrlunNavigationChannel {
  static constexpr const char* DetectiveMagicScreen = "DetectiveMagicScreen";
  static constexpr const char* DetectiveMagicFTUEScreen = "DetectiveMagicFTUEScreen";
};

}  // namespace Quenfold
