#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Quenfold {

// One writer per store. Saves are handed over as finished bytes, or as a maker of them that runs
// on the main thread when the save is due, and written in order on a worker thread of the current
// engine; a save asked for while one is being written waits, and only the newest waiting save is
// kept, so the file ends with the last state asked for. With an interval, a save starts at most
// once per interval of the disk's clock (platform::DiskClock: the wall's, whatever the game's time
// scale): the first one of a quiet spell at once, the rest folded into one at the end of the
// interval.
// Without a live engine the write happens at once on the calling thread.
class LatestSaveWriter {
 public:
  // Hands work to the main thread (runs it at once when the write itself runs there).
  using PostFn = std::function<void(std::function<void()>)>;
  // Writes the bytes, on the worker thread; throws on failure. What it posts, and the error
  // handler below, must not refer to the store: they may run after the store is gone.
  using WriteFn = std::function<void(const std::string& bytes, const PostFn& toMainThread)>;
  // Told of a write that threw, on the main thread.
  using ErrorFn = std::function<void(const std::string& error)>;
  // Makes the bytes of a save when it is due, on the main thread; none when there is nothing to
  // write after all.
  using MakeFn = std::function<std::optional<std::string>()>;

  LatestSaveWriter(std::string threadName, WriteFn write, ErrorFn onError, double intervalSeconds = 0.0);
  ~LatestSaveWriter();  // writes what waits and waits for it
  LatestSaveWriter(const LatestSaveWriter&) = delete;
  LatestSaveWriter& operator=(const LatestSaveWriter&) = delete;

  void Submit(std::string bytes);
  // As Submit, with the bytes made only when the save is due; a later request replaces it.
  void Request(MakeFn make);
  // Drops a request still waiting (its maker's owner goes away).
  void Discard();
  // Starts the save waiting, if any, now instead of at the end of its interval, without waiting
  // for the disk.
  void StartNow();
  // Writes the save waiting, if any, on this thread, and blocks until every save is written.
  void Flush();
  // Writes the save waiting, if any, on this thread with the quick write (see SetQuickWrite), after
  // every save already started, and leaves its durable write to the interval as usual. Without a
  // quick write this is Flush.
  void FlushQuickly();
  // How FlushQuickly writes: bytes that outlive the process at once but may wait for the disk.
  void SetQuickWrite(WriteFn write);
  // Blocks until the saves already started are written; a request still waiting stays.
  void WaitForWrites();
  bool Busy() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace Quenfold
