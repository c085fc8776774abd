#pragma once

#include <functional>
#include <vector>

#include "core/base/qf_behaviour.h"

namespace Quenfold {

// Stand-in: the quest panel embedded in other screens; the quests grow it.
class QuestsV2ViewModel : public QFBehaviour {
 public:
  virtual void Init(bool showCloseButton, bool hasOwnCloseButton) {
    this->showCloseButton = showCloseButton;
    this->hasOwnCloseButton = hasOwnCloseButton;
  }
  // The panel is in: finished quests pay out.
  virtual void InAnimationFinished() { inAnimationFinished = true; }
  virtual void Release() { released = true; }
  // The panel's own close button was pressed; the screen showing it closes it.
  void CloseButtonClicked() {
    for (const auto& listener : onCloseButtonClicked) listener();
  }

  std::vector<std::function<void()>> onCloseButtonClicked;

  bool showCloseButton = true;
  bool hasOwnCloseButton = true;
  bool inAnimationFinished = false;
  bool released = false;
};

}  // namespace Quenfold
