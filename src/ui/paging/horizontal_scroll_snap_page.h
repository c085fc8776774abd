#pragma once

#include <cstdint>

#include "core/base/qf_behaviour.h"

namespace Quenfold {

// One cell of a snapping page view: the view tells it which page to show as it lays its cells out
// (Clear then Init) and as it recycles one for another page (Clear then FillWithDataIfNotLoaded).
// A feature's page overrides what it needs; the base shows nothing.
class HorizontalScrollSnapPage : public QFBehaviour {
 public:
  virtual void Init(std::int32_t /*newPageNumber*/) {}
  virtual void Clear(std::int32_t /*newPageNumber*/) {}
  virtual void Release() {}
  virtual void FillWithDataIfNotLoaded(std::int32_t /*newPageNumber*/) {}

  std::int32_t pageNumber = 0;  // zero-based
};

}  // namespace Quenfold
