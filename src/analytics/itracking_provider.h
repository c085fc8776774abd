#pragma once

namespace Quenfold {

// A receiver of tracking events (an own tracker or a forwarder to an outside service): a scene
// component under the object "TrackingManager", initialised once at start-up.
class ITrackingProvider {
 public:
  virtual ~ITrackingProvider() = default;
  virtual void Init() = 0;
};

}  // namespace Quenfold
