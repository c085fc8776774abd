#pragma once

#include <array>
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
  Liveness() : alive_(NewBlock(true)), used_(1) {}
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

  // Gives `part`, which has no flag yet, one in this owner's block while the block has room: an
  // owner and its first few parts take one allocation between them. Each flag still ends alone.
  void Share(Liveness& part) {
    if (part.alive_ || part.ended_) return;
    Flag();
    if (used_ == kFlagsPerBlock) {
      part.Flag();
      return;
    }
    bool* flag = alive_.get() + used_++;
    *flag = true;
    part.alive_ = std::shared_ptr<bool>(alive_, flag);
    part.used_ = kFlagsPerBlock;  // the block is not the part's to share
  }

 private:
  // A block of one flag takes as much room as one of eight.
  static constexpr unsigned char kFlagsPerBlock = 8;

  static std::shared_ptr<bool> NewBlock(bool alive) {
    auto block = std::make_shared<std::array<bool, kFlagsPerBlock>>();
    bool* first = block->data();
    *first = alive;
    return std::shared_ptr<bool>(std::move(block), first);
  }

  const std::shared_ptr<bool>& Flag() const {
    if (!alive_) {
      alive_ = NewBlock(!ended_);
      used_ = 1;
    }
    return alive_;
  }

  // The first flag of a block, or one handed out of another owner's.
  mutable std::shared_ptr<bool> alive_;
  mutable unsigned char used_ = 0;  // flags of alive_'s block taken, its own first
  bool ended_ = false;
};

}  // namespace platform
