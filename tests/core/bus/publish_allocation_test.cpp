#include <gtest/gtest.h>

#include <memory>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "support/allocation_counter.h"
#include "support/core_fixture.h"

#if QF_COUNTS_ALLOCATIONS

namespace Quenfold {
namespace {

struct Tick : GameEvent {
  int value = 0;
};
struct KeptMessage : StickyChannel {};

using PublishAllocationTest = CoreTest;

// Hot models publish on every change; once the bus has warmed up, a publish must not touch the
// heap, nested or not, named bus (crash record) or not.
TEST_F(PublishAllocationTest, SteadyPublishesDoNotAllocate) {
  IEventBus& master = EventBus::Instance();
  auto privateBus = EventBus::BusFactory();
  int senders[10];
  int received = 0;
  for (int& sender : senders) {
    master.AddListener<Tick>(&sender, [&](Tick& t) { received += t.value; });
    privateBus->AddListener<Tick>(&sender, [&](Tick& t) {
      received += t.value;
      if (&sender == &senders[0]) master.Publish(t);  // nested publish on another bus
    });
  }
  auto kept = std::make_shared<KeptMessage>();
  Tick tick;
  tick.value = 1;
  auto round = [&] {
    for (int i = 0; i < 100; ++i) {
      master.Publish(tick);
      privateBus->Publish(tick);
      master.Publish(kept);
    }
  };
  round();  // buffers and snapshots reach their size
  const auto before = AllocationCounter::OnThisThread();
  round();
  EXPECT_EQ(AllocationCounter::OnThisThread() - before, 0);
  EXPECT_EQ(received, 2 * 100 * 30);
}

}  // namespace
}  // namespace Quenfold

#endif
