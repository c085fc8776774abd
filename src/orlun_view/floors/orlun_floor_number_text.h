#pragma once

#include "core/base/qf_behaviour.h"

namespace platform {
class Text;
}

namespace Quenfold {

class PlayerStorageOrlunBase;

// A floor's number plate: writes the floor number into the text on its own object. Both plates are
// final: each floor built searches its subtree for them.
class OrlunFloorNumberText final : public QFBehaviour {
 public:
  void Apply(int floorNumber);
};

// The second plate of a basement floor: the Orlun floor the player left to enter the basement.
// Shows nothing until the Orlun storage is announced.
class OrlunBasementOldFloorNumberText final : public QFBehaviour {
 public:
  void Apply();

  PlayerStorageOrlunBase* orlunStorage = nullptr;
  platform::Text* myText = nullptr;

 private:
  void Init();
  bool subscribed_ = false;
};

}  // namespace Quenfold
