#pragma once

#include <functional>

namespace platform::ads {

// The rewarded-ad service of this machine. No ad network is reached: whoever drives it (tests,
// the debug menu) says whether an ad is ready and how the playing one ends.
class LocalAdService {
 public:
  // Ids start at 1; 0 means no ad was started.
  using AdId = int;
  using EndHandler = std::function<void(AdId id, bool rewarded)>;

  void SetAvailable(bool available) { available_ = available; }
  // An ad is ready and none is playing.
  bool HasAd() const { return available_ && playing_ == 0; }
  bool IsPlaying() const { return playing_ != 0; }

  // Starts an ad when one is ready and answers its id; `onEnd` hears how it ended. Answers 0, and
  // never calls `onEnd`, when no ad is ready.
  AdId Show(EndHandler onEnd);
  // Ends the playing ad, paying out or not; does nothing while no ad plays.
  void Finish(bool rewarded);

 private:
  bool available_ = false;
  AdId playing_ = 0;
  AdId lastId_ = 0;
  EndHandler onEnd_;
};

}  // namespace platform::ads
