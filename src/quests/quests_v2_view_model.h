#pragma once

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

  bool showCloseButton = true;
  bool hasOwnCloseButton = true;
  bool inAnimationFinished = false;
  bool released = false;
};

}  // namespace Quenfold
