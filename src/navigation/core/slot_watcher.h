#pragma once

#include <string>

#include "core/base/qf_behaviour.h"
#include "navigation/core/slot_channel.h"
#include "platform/scene/handle.h"

namespace Quenfold {
class Insertable;
class Slot;
}  // namespace Quenfold

namespace Quenfold::RAVazuruzud {

// Fills a sub-slot of every freshly attached view with a new instance of a fixed template.
class SlotWatcher : public QFBehaviour {
 public:
  virtual void AtAfterAttach(SlotChannel::AfterAttach& e);
  virtual bool shouldAttach(Slot& /*slot*/) { return true; }
  virtual void AtAfterAttachMyWatchedSLot(Slot& slot);

  std::string featureSlug;
  std::string prefabSlug;
  // The template's insertable; found by the two slugs on first use when not set.
  platform::Handle<Insertable> prefabToAutoInstantiate;

 protected:
  void Start() override;
};

}  // namespace Quenfold::RAVazuruzud
