#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Quenfold {

// One writer per store. Saves are handed over as finished bytes (taken on the main thread) and
// written in order on a worker thread of the current engine; a save asked for while one is being
// written waits, and only the newest waiting save is kept, so the file ends with the last state
// asked for. Without a live engine the write happens at once on the calling thread.
class LatestSaveWriter {
 public:
  // Hands work to the main thread (runs it at once when the write itself runs there).
  using PostFn = std::function<void(std::function<void()>)>;
  // Writes the bytes, on the worker thread; throws on failure. What it posts, and the error
  // handler below, must not refer to the store: they may run after the store is gone.
  using WriteFn = std::function<void(const std::string& bytes, const PostFn& toMainThread)>;
  // Told of a write that threw, on the main thread.
  using ErrorFn = std::function<void(const std::string& error)>;

  LatestSaveWriter(std::string threadName, WriteFn write, ErrorFn onError);
  ~LatestSaveWriter();  // waits for the pending save
  LatestSaveWriter(const LatestSaveWriter&) = delete;
  LatestSaveWriter& operator=(const LatestSaveWriter&) = delete;

  void Submit(std::string bytes);
  // Blocks until every submitted save has been written.
  void Flush();
  bool Busy() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace Quenfold
