#pragma once

#include <string>

#include "core/base/qf_behaviour.h"
#include "platform/maths/vector.h"

namespace Quenfold {

class SlotManager;

// Moves its object aside while a view sits in the watched slot (a badge that makes room for a
// banner): the object stands at its own position plus the offset, however many views attach.
class ChangePositionAfterAttach : public QFBehaviour {
 public:
  // Places the object at its start position plus the offset.
  void ApplyOffset();
  // Puts the object back at its start position.
  void Revert();

  std::string watchSlotLabel;
  platform::Vector3 addLocalOffset{};
  // Also looks at the slot when the slot manager is announced: a view attached earlier counts.
  bool searchRetroactive = true;
  platform::Vector3 originalLocalPosition{};

 protected:
  void Start() override;

 private:
  void AtSlotManager(SlotManager* manager);
};

}  // namespace Quenfold
