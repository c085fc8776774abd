#pragma once

#include "platform/scene/component.h"

namespace Quenfold {

// Stand-in: the view model of an ad banner slot; the cross-promotion grows it.
class RandomBannerVM : public platform::Component {
 public:
  virtual void Init() {}
  virtual void Show() { shown = true; }
  virtual void Hide() { shown = false; }
  virtual void Release() { shown = false; }
  bool shown = false;
};

}  // namespace Quenfold
