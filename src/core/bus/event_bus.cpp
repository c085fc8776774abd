#include "core/bus/event_bus.h"

#include "core/bus/event_bus_weak.h"
#include "core/util/exceptions.h"

namespace Quenfold {

void IEventBus::ThrowNullMessage() { throw ArgumentNullException("e"); }

namespace {
// Never destroyed: the master bus lives as long as the process, and subscribers that outlive
// main() must still find it.
std::shared_ptr<EventBusWeak>& MasterHolder() {
  static auto* holder = new std::shared_ptr<EventBusWeak>();
  return *holder;
}
}  // namespace

IEventBus& EventBus::Instance() {
  auto& master = MasterHolder();
  if (!master) {
    master = EventBusWeak::Create();
    master->SetNameForDebug(kMasterName);
  }
  return *master;
}

std::shared_ptr<IEventBus> EventBus::BusFactory() { return EventBusWeak::Create(); }

void EventBus::ResetForTests() { MasterHolder().reset(); }

}  // namespace Quenfold
