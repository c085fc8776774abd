#pragma once

#include "core/base/qf_behaviour.h"

namespace Quenfold {

// Stand-in: the frame pace the game asks for, by the battery saver: 30 frames a second on every second
// display refresh with the saver on, 60 on every refresh with it off. Applied at start and again at
// once when the saver changes; the UI kit grows the other display settings.
class DisplayConfiguration : public QFBehaviour {
 public:
  static void Apply(bool batterySaver);

 protected:
  void Start() override;
};

}  // namespace Quenfold
