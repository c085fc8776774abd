#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "support/core_fixture.h"

// Counting replaces the global allocator, which the sanitizers need for themselves.
#if !defined(__SANITIZE_ADDRESS__)

namespace {
thread_local bool counting = false;
thread_local std::size_t allocations = 0;
}  // namespace

[[gnu::noinline]] void* operator new(std::size_t size) {
  if (counting) ++allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace Quenfold {
namespace {

struct Tick : GameEvent {
  int value = 0;
};
struct Kept : StickyChannel {};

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
  auto kept = std::make_shared<Kept>();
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
  counting = true;
  allocations = 0;
  round();
  counting = false;
  EXPECT_EQ(allocations, 0u);
  EXPECT_EQ(received, 2 * 100 * 30);
}

}  // namespace
}  // namespace Quenfold

#endif
