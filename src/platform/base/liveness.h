#pragma once

#include <memory>

namespace platform {

// What an object hands out so others learn when it has gone: a token keeps the flag and reads
// false from then on; a watch keeps nothing, so it also expires once no token is left.
using LivenessToken = std::shared_ptr<const bool>;
using LivenessWatch = std::weak_ptr<const bool>;

inline bool IsAlive(const LivenessToken& token) { return token && *token; }
inline bool IsAlive(const LivenessWatch& watch) { return IsAlive(watch.lock()); }

// The flag an object clears when it goes away. Owners call End() first thing in their
// destructor, so nothing that reads the flag during the rest of the teardown takes them for live.
// Main thread only.
class Liveness {
 public:
  // The flag exists from the start.
  Liveness() : alive_(std::make_shared<bool>(true)) {}
  // No flag until the first Token() or Watch(), for owners that are seldom watched.
  struct OnFirstUse {};
  explicit Liveness(OnFirstUse) {}
  ~Liveness() { End(); }
  Liveness(const Liveness&) = delete;
  Liveness& operator=(const Liveness&) = delete;

  LivenessToken Token() const { return Flag(); }
  LivenessWatch Watch() const { return Flag(); }
  void End() {
    ended_ = true;
    if (alive_) *alive_ = false;
  }

 private:
  const std::shared_ptr<bool>& Flag() const {
    if (!alive_) alive_ = std::make_shared<bool>(!ended_);
    return alive_;
  }

  mutable std::shared_ptr<bool> alive_;
  bool ended_ = false;
};

}  // namespace platform
