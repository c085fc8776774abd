/*
 * Exercises an event bus from outside: tests subscribe handlers under a sender's address, publish
 * messages, and compare the log the handlers wrote, the number the publish returned and the text
 * record the bus keeps. The fixture gives each test a new bus, that log and three sender
 * addresses. Handlers of one sender for one message type form one entry, and most expectations
 * turn on the difference between entries and handlers. Plain messages are delivered and forgotten,
 * while sticky ones are also kept and replayed to later subscribers. Table-driven suites cover
 * frame times in the record and subscriber changes made in the middle of a delivery.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/bus/event_bus_weak.h"
#include "core/bus/message_type.h"
#include "core/bus/sticky_channel.h"
#include "core/util/exceptions.h"
#include "platform/frame/time.h"
#include "platform/system/crash_reporter.h"
#include "support/core_fixture.h"

namespace Quenfold {
namespace {

// The messages are declared inside the channel but defined after it, because they derive from it
// and a class is incomplete within its own body.
struct TestChannel : GameEvent {
  struct Ping;
  struct LoudPing;
  struct Pong;
};
struct TestChannel::Ping : TestChannel {
  explicit Ping(int v = 0) : value(v) {}
  int value;
};
// Derives from Ping so that one object can be published under either static type.
struct TestChannel::LoudPing : TestChannel::Ping {};
struct TestChannel::Pong : TestChannel {};

// Leaves the buffer length at what StickyChannel gives; the replay tests below need room for at
// least three messages.
struct Kept : StickyChannel {
  explicit Kept(int v) : value(v) {}
  int value;
};
// Takes its buffer length per object, so two messages of this one type can ask for different
// lengths.
struct KeptOne : StickyChannel {
  explicit KeptOne(int v, std::int8_t length = 1) : value(v), length(length) {}
  std::int8_t GetStickyBufferLength() const override { return length; }
  int value;
  std::int8_t length;
};

class EventBusTest : public CoreTest {
 protected:
  // Created anew for each test, so neither entries nor the record carry over. Handlers that
  // capture the fixture stay valid as long as the test runs.
  std::shared_ptr<IEventBus> bus = EventBus::BusFactory();
  std::vector<std::string> calls;
  // Just the addresses matter, and the values are not read. Being separate members, the three have
  // distinct addresses.
  int a = 0, b = 0, c = 0;  // sender identities

  // The handler appends its label followed by the message value, so Record("b") hearing Ping(1)
  // logs "b1". The label is captured by value because the argument is gone by the time the handler
  // runs.
  IEventBus::EventDelegate<TestChannel::Ping> Record(std::string label) {
    return [this, label](TestChannel::Ping& ping) { calls.push_back(label + std::to_string(ping.value)); };
  }
  // The text methods belong to EventBusWeak and not to the interface; the unchecked cast relies on
  // BusFactory making that type. The text lists the newest message first, as "|Type[entries
  // reached]".
  std::string Record_() const { return static_cast<EventBusWeak&>(*bus).LastPublishedEventsAsString(); }
};

TEST_F(EventBusTest, PublishReachesEachSenderOnceInFirstSubscriptionOrder) {
  bus->AddListener<TestChannel::Ping>(&b, Record("b"));
  bus->AddListener<TestChannel::Ping>(&a, Record("a"));
  // Joins the entry b already has, so this handler runs straight after b's first one and ahead of
  // a, although a subscribed earlier than this.
  bus->AddListener<TestChannel::Ping>(&b, Record("b'"));

  TestChannel::Ping ping(1);
  // The answer counts entries, not handlers: b with its two handlers counts once, a once, which
  // gives 2.
  EXPECT_EQ(bus->PublishWithFeedback(ping), 2);
  EXPECT_EQ(calls, (std::vector<std::string>{"b1", "b'1", "a1"}));
  // This count goes by handler, so the same subscriptions that answered 2 above give 3 here.
  EXPECT_EQ(bus->GetNumberOfListeners<TestChannel::Ping>(), 3);

  bus->RemoveListener<TestChannel::Ping>(&b, Record("unused"));  // takes the whole entry
  calls.clear();
  // Both handlers of b are gone although the handler passed to the removal was neither of them:
  // the sender and the type decide.
  EXPECT_EQ(bus->PublishWithFeedback(ping), 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1"}));
  EXPECT_EQ(bus->GetNumberOfListeners<TestChannel::Pong>(), 0);
}

TEST_F(EventBusTest, MessagesAreFiledUnderTheStaticTypeOfThePublish) {
  bus->AddListener<TestChannel::Ping>(&a, Record("base"));
  bus->AddListener<TestChannel::LoudPing>(&b, [this](TestChannel::LoudPing&) { calls.push_back("loud"); });

  TestChannel::LoudPing loud;
  // The explicit template argument files the LoudPing under Ping, so the LoudPing subscriber hears
  // nothing. Its value is the default 0, hence "base0".
  EXPECT_EQ(bus->PublishWithFeedback<TestChannel::Ping>(loud), 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"base0"}));
  calls.clear();
  // Here the type is deduced as LoudPing. Delivery does not climb to the base class, so the Ping
  // handler stays silent.
  EXPECT_EQ(bus->PublishWithFeedback(loud), 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"loud"}));
  // The record names the run-time class.
  EXPECT_EQ(Record_(), "|LoudPing[1]|LoudPing[1]");
}

TEST_F(EventBusTest, PublishWithoutSubscribersIsRecordedAndAnswersZero) {
  EXPECT_EQ(bus->PublishWithFeedback(TestChannel::Pong()), 0);
  // A message nobody hears still enters the record, with a count of 0.
  EXPECT_EQ(Record_(), "|Pong[0]");
}

// Types whose numbers are learned before the ones a test publishes, so those land past the
// table a publish asks first (1,024 types). Only their type ids are made: cheap to compile.
template <int N>
struct Filler {};

// The fold expression asks for the number of Filler<N> once per N; each N is a distinct type and
// so takes a number of its own.
template <int... N>
void LearnFillerTypes(std::integer_sequence<int, N...>) {
  (MessageTypeIndexOf(typeid(Filler<N>)), ...);
}

// Used by no other test here, because a number learned earlier in the same process could fall
// inside the quick table.
struct FarPing : GameEvent {};
struct FarPong : GameEvent {};

TEST_F(EventBusTest, TypesPastTheQuickTableAreDeliveredTheLongWay) {
  // 1,100 fillers are more than the 1,024 types of the table, so types first met after this call
  // land past it. It has to run before FarPing and FarPong are asked for.
  LearnFillerTypes(std::make_integer_sequence<int, 1100>());
  // Asserted rather than expected: with a smaller number the rest of the test would pass without
  // touching the slower path.
  ASSERT_GT(MessageTypeIndexOf<FarPing>(), 1024u);
  ASSERT_GT(MessageTypeIndexOf<FarPong>(), 1024u);
  int pings = 0;
  bus->AddListener<FarPing>(&a, [&pings](FarPing&) { ++pings; });
  EXPECT_EQ(bus->PublishWithFeedback(FarPing()), 1);
  EXPECT_EQ(bus->PublishWithFeedback(FarPong()), 0);
  EXPECT_EQ(pings, 1);
  EXPECT_EQ(bus->GetNumberOfListeners<FarPing>(), 1);

  // Removal by sender alone must also find entries of types past the table.
  bus->RemoveAllListeners(&a);
  EXPECT_EQ(bus->PublishWithFeedback(FarPing()), 0);
  EXPECT_EQ(pings, 1);
  // Read from the right: the delivered FarPing, the FarPong without subscribers, then the FarPing
  // after the removal.
  EXPECT_EQ(Record_(), "|FarPing[0]|FarPong[0]|FarPing[1]");

  // A clear reaches every type the bus met, far and near, in whatever order it met them.
  bus->AddListener<FarPong>(&a, [&pings](FarPong&) { ++pings; });
  bus->AddListener<TestChannel::Ping>(&a, Record("a"));
  bus->AddListener<FarPing>(&b, [&pings](FarPing&) { ++pings; });
  bus->ClearAllEventListeners();
  EXPECT_EQ(bus->PublishWithFeedback(FarPong()), 0);
  EXPECT_EQ(bus->PublishWithFeedback(FarPing()), 0);
  EXPECT_EQ(bus->PublishWithFeedback(TestChannel::Ping()), 0);
  // The counter is still at the 1 from the first delivery, so none of the three handlers
  // subscribed before the clear ran.
  EXPECT_EQ(pings, 1);
  EXPECT_TRUE(calls.empty());
}

TEST_F(EventBusTest, DeliveryWalksACopyOfTheEntries) {
  // a removes b (still alive: it is called) and adds c (not called in this delivery).
  bus->AddListener<TestChannel::Ping>(&a, [this](TestChannel::Ping&) {
    calls.push_back("a");
    bus->RemoveAllListeners(&b);
    bus->AddListener<TestChannel::Ping>(&c, Record("c"));
  });
  bus->AddListener<TestChannel::Ping>(&b, Record("b"));
  // The answer is 2 for a and b. c joined while the delivery ran and is neither called nor
  // counted.
  EXPECT_EQ(bus->PublishWithFeedback(TestChannel::Ping(5)), 2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b5"}));
  calls.clear();
  // Without this, a would run again on the next publish and give c a second handler, which would
  // change the log.
  bus->RemoveAllListeners(&a);
  bus->Publish(TestChannel::Ping(6));
  EXPECT_EQ(calls, (std::vector<std::string>{"c6"}));
}

TEST_F(EventBusTest, NestedPublishIsDeliveredAtOnceAndRecordedFirst) {
  bus->AddListener<TestChannel::Ping>(&a, [this](TestChannel::Ping&) {
    calls.push_back("ping");
    // The nested message goes through its whole delivery before this call returns; it is not
    // queued behind the Ping.
    bus->Publish(TestChannel::Pong());
    calls.push_back("ping done");
  });
  bus->AddListener<TestChannel::Pong>(&a, [this](TestChannel::Pong&) { calls.push_back("pong"); });
  bus->Publish(TestChannel::Ping());
  EXPECT_EQ(calls, (std::vector<std::string>{"ping", "pong", "ping done"}));
  // With the newest first, Ping on the left means it was recorded after Pong: a message enters the
  // record when its delivery ends, since the count is known by then.
  EXPECT_EQ(Record_(), "|Ping[1]|Pong[1]");
}

TEST_F(EventBusTest, AThrowingEntryIsLoggedAndSkippedInTheCount) {
  bus->AddListener<TestChannel::Ping>(&a, [this](TestChannel::Ping&) {
    calls.push_back("a1");
    throw std::runtime_error("boom");
  });
  bus->AddListener<TestChannel::Ping>(&a, Record("a2"));  // same entry: not reached after the throw
  bus->AddListener<TestChannel::Ping>(&b, Record("b"));
  // Two entries were tried, but the one that threw is left out of the count, so b alone makes 1.
  // The exception does not leave the publish.
  EXPECT_EQ(bus->PublishWithFeedback(TestChannel::Ping(1)), 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1"}));
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Exception, "boom"));
}

TEST_F(EventBusTest, ALoneThrowingEntryCountsNoneAndTheBusGoesOn) {
  bool fail = true;
  // Captures by reference so that clearing the flag below changes what the already subscribed
  // handler does.
  bus->AddListener<TestChannel::Ping>(&a, [&](TestChannel::Ping& ping) {
    calls.push_back("a" + std::to_string(ping.value));
    if (fail) throw std::runtime_error("boom");
  });
  EXPECT_EQ(bus->PublishWithFeedback(TestChannel::Ping(1)), 0);
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Exception, "boom"));
  // The delivery is over: subscribing goes straight into the list and the next publish reaches both.
  fail = false;
  // Had the bus still believed itself inside the failed delivery, this entry might be held back,
  // and the next publish would answer 1 instead of 2.
  bus->AddListener<TestChannel::Ping>(&b, Record("b"));
  EXPECT_EQ(bus->PublishWithFeedback(TestChannel::Ping(2)), 2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "a2", "b2"}));
  // The failed delivery is recorded too, with the 0 its publisher was given.
  EXPECT_EQ(Record_(), "|Ping[2]|Ping[0]");
}

TEST_F(EventBusTest, TheRecordShowsHowManyEntriesEachMessageReached) {
  bus->Publish(TestChannel::Ping());
  bus->AddListener<TestChannel::Ping>(&a, Record("a"));
  bus->Publish(TestChannel::Ping());
  bus->AddListener<TestChannel::Ping>(&b, Record("b"));
  bus->AddListener<TestChannel::Ping>(&c, Record("c"));
  bus->Publish(TestChannel::Ping());
  bus->RemoveAllListeners(&a);
  bus->RemoveAllListeners(&b);
  bus->RemoveAllListeners(&c);
  bus->Publish(TestChannel::Ping());
  // From oldest to newest, which is right to left: no entries, then a, then a, b and c, then none.
  // The counts are those at each publish and do not change with later subscriptions.
  EXPECT_EQ(Record_(), "|Ping[0]|Ping[3]|Ping[1]|Ping[0]");
}

TEST_F(EventBusTest, RemovalCallsCoverTheirScope) {
  bus->AddListener<TestChannel::Ping>(&a, Record("a"));
  bus->AddListener<TestChannel::Pong>(&a, [this](TestChannel::Pong&) { calls.push_back("pong"); });
  bus->AddListener<TestChannel::Ping>(&b, Record("b"));

  // Naming the type limits the removal to it, so a keeps its Ping entry.
  bus->RemoveAllListeners<TestChannel::Pong>(&a);
  EXPECT_EQ(bus->GetNumberOfListeners<TestChannel::Pong>(), 0);
  EXPECT_EQ(bus->GetNumberOfListeners<TestChannel::Ping>(), 2);
  // Without a type, the removal covers whatever this sender still has; b's entry remains.
  bus->RemoveAllListeners(&a);
  EXPECT_EQ(bus->GetNumberOfListeners<TestChannel::Ping>(), 1);
  bus->ClearAllEventListeners();
  EXPECT_EQ(bus->GetNumberOfListeners<TestChannel::Ping>(), 0);
}

TEST_F(EventBusTest, OnlyANullStickyMessageIsRefused) {
  bus->AddListener<Kept>(&a, [this](Kept& k) {
    calls.push_back("kept" + std::to_string(k.value));
    k.value *= 10;  // what a handler writes is what the bus keeps
  });
  try {
    // The null is rejected before anything else happens: the checks below find no handler called
    // and nothing in the record.
    bus->Publish(std::shared_ptr<Kept>());
    FAIL() << "expected an error";
  } catch (const ArgumentNullException& error) {
    EXPECT_EQ(error.ParamName(), "e");
  }
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(Record_(), "");

  // Not owned by a shared_ptr: on the stack, a temporary, or owned and passed by reference.
  {
    Kept onStack(1);
    EXPECT_EQ(bus->PublishWithFeedback(onStack), 1);
    // The handler worked on the caller's own object, not on a copy, so its write shows here.
    EXPECT_EQ(onStack.value, 10);
  }
  bus->Publish(Kept(2));
  auto owned = std::make_shared<Kept>(3);
  bus->Publish(*owned);
  EXPECT_EQ(calls, (std::vector<std::string>{"kept1", "kept2", "kept3"}));

  std::vector<int> replayed;
  bus->AddListener<Kept>(&b, [&](Kept& k) { replayed.push_back(k.value); });
  // The stack object and the temporary no longer exist, so 10 and 20 come from copies held by the
  // bus, and those copies include what the handler wrote.
  EXPECT_EQ(replayed, (std::vector<int>{10, 20, 30}));
  owned->value = 4;  // the owned one is kept itself, not a copy
  replayed.clear();
  bus->AddListener<Kept>(&c, [&](Kept& k) { replayed.push_back(k.value); });
  // The new value 4 shows up because the bus shares the object with its owner, although it was
  // handed a plain reference. The first two are independent copies and stay as they were.
  EXPECT_EQ(replayed, (std::vector<int>{10, 20, 4}));
}

TEST_F(EventBusTest, StickyMessagesReplayOldestFirstToEachNewHandlerOnly) {
  // There are no subscribers yet; sticky messages are kept all the same.
  for (int i = 1; i <= 3; ++i) bus->Publish(std::make_shared<Kept>(i));
  std::vector<int> first, second;
  bus->AddListener<Kept>(&a, [&](Kept& k) { first.push_back(k.value); });
  EXPECT_EQ(first, (std::vector<int>{1, 2, 3}));
  // The same sender again: only the new handler hears the replay.
  bus->AddListener<Kept>(&a, [&](Kept& k) { second.push_back(k.value); });
  // If the replay went to the whole entry, the first handler would now hold 1, 2, 3 twice.
  EXPECT_EQ(first, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(second, (std::vector<int>{1, 2, 3}));
  // Both hear the next one, as one entry.
  EXPECT_EQ(bus->PublishWithFeedback(std::make_shared<Kept>(4)), 1);
  EXPECT_EQ(first.back(), 4);
  EXPECT_EQ(second.back(), 4);
}

TEST_F(EventBusTest, TheFirstKeptMessageFixesTheBufferLength) {
  struct Case {
    std::vector<std::int8_t> lengths;  // one message per entry, values 1, 2, ...
    std::vector<int> replayed;
  };
  // Message values count from 1. For lengths 2, 1, 1 the first message sets room for two, so 1 is
  // dropped when 3 arrives and 2, 3 are replayed. For 1, 5, 5 the room stays at one and 3 alone is
  // left.
  const Case cases[] = {
      {{1, 1, 1}, {3}},
      {{2, 1, 1}, {2, 3}},  // later messages do not shrink the buffer
      {{1, 5, 5}, {3}},
  };
  for (const Case& c : cases) {
    // Needs a new bus per case, because the first message of a type settles the length for the bus
    // it is published on.
    auto fresh = EventBus::BusFactory();
    for (std::size_t i = 0; i < c.lengths.size(); ++i) {
      fresh->Publish(std::make_shared<KeptOne>(static_cast<int>(i) + 1, c.lengths[i]));
    }
    std::vector<int> replayed;
    fresh->AddListener<KeptOne>(&a, [&](KeptOne& k) { replayed.push_back(k.value); });
    EXPECT_EQ(replayed, c.replayed);
  }
}

TEST_F(EventBusTest, RemovingStickyEventsLetsTheNextMessageSetANewLength) {
  // Sets the length to 1; had this survived the removal, a single message would be replayed at the
  // end.
  bus->Publish(std::make_shared<KeptOne>(1, 1));
  bus->RemoveStickyEvents<KeptOne>();
  std::vector<int> replayed;
  bus->AddListener<KeptOne>(&a, [&](KeptOne& k) { replayed.push_back(k.value); });
  EXPECT_TRUE(replayed.empty());
  // Otherwise a would hear the coming messages live and write into the same vector that checks b's
  // replay.
  bus->RemoveAllListeners(&a);
  bus->Publish(std::make_shared<KeptOne>(2, 3));
  bus->Publish(std::make_shared<KeptOne>(3, 1));
  bus->AddListener<KeptOne>(&b, [&](KeptOne& k) { replayed.push_back(k.value); });
  // Message 2 asked for a length of 3 and fixed it. Message 3 asks for 1 but is too late to shrink
  // the buffer, so both are there.
  EXPECT_EQ(replayed, (std::vector<int>{2, 3}));
}

TEST_F(EventBusTest, ASubscriberAddedDuringAStickyDeliveryGetsOnlyOlderMessages) {
  bus->Publish(std::make_shared<Kept>(1));
  std::vector<int> late;
  bus->AddListener<Kept>(&a, [&](Kept& k) {
    // Subscribes b while message 2 is being delivered. b gets its replay at once, inside this
    // handler.
    if (k.value == 2) bus->AddListener<Kept>(&b, [&](Kept& m) { late.push_back(m.value); });
  });
  bus->Publish(std::make_shared<Kept>(2));
  // Message 2 appears in neither way: the replay holds just what was kept before it, and the
  // running delivery does not reach an entry added after it began.
  EXPECT_EQ(late, (std::vector<int>{1}));
  bus->Publish(std::make_shared<Kept>(3));
  EXPECT_EQ(late, (std::vector<int>{1, 3}));
}

TEST_F(EventBusTest, AThrowDuringReplayReachesTheSubscriberAndKeepsTheSubscription) {
  bus->Publish(std::make_shared<Kept>(1));
  bus->Publish(std::make_shared<Kept>(2));
  std::vector<int> seen;
  // Unlike in a publish, where a handler's exception is logged, one thrown during the replay comes
  // out of AddListener.
  EXPECT_THROW(bus->AddListener<Kept>(&a,
                                      [&](Kept& k) {
                                        seen.push_back(k.value);
                                        throw std::runtime_error("replay");
                                      }),
               std::runtime_error);
  // The replay stops at the first throw, so message 2 is not handed over.
  EXPECT_EQ(seen, (std::vector<int>{1}));
  // The entry is in place before the replay starts and is not rolled back, so a caller that
  // catches the exception is still subscribed.
  EXPECT_EQ(bus->GetNumberOfListeners<Kept>(), 1);
}

TEST_F(EventBusTest, AProviderAnnouncementReachesEarlyAndLateConsumers) {
  struct Provider {};
  using Announce = StickyChannel::ProviderRequestAsync<Provider>;
  Provider first, second;
  Provider* early = nullptr;
  bus->AddListener<Announce>(&a, [&](Announce& m) { early = m.Instance(); });
  // Nothing has been announced, so subscribing replays nothing.
  EXPECT_EQ(early, nullptr);
  bus->Publish(std::make_shared<Announce>(&first));
  EXPECT_EQ(early, &first);
  bus->Publish(std::make_shared<Announce>(&second));

  int replays = 0;
  Provider* late = nullptr;
  bus->AddListener<Announce>(&b, [&](Announce& m) {
    ++replays;
    late = m.Instance();
  });
  EXPECT_EQ(late, &second);  // only the latest is kept
  // Counting the calls rules out a replay of both announcements, which would leave the same final
  // pointer.
  EXPECT_EQ(replays, 1);
}

TEST_F(EventBusTest, OnlyTheLastFiftyRegistrationsReachALateSubscriber) {
  // One message more than the 50 kept, so exactly the oldest, "screen1", falls out.
  for (int i = 1; i <= 51; ++i) {
    bus->Publish(std::make_shared<StickyChannel::RegisterNode>("screen" + std::to_string(i), nullptr));
  }
  std::vector<std::string> names;
  bus->AddListener<StickyChannel::RegisterNode>(
      &a, [&](StickyChannel::RegisterNode& r) { names.push_back(r.screenName); });
  // Asserted because front and back below may not be called on an empty vector.
  ASSERT_EQ(names.size(), 50u);
  EXPECT_EQ(names.front(), "screen2");
  EXPECT_EQ(names.back(), "screen51");
}

// A subscriber that takes its entries with it.
struct Listener : ListenerOwner {
  // The log is captured by reference and must outlive the entry; the name is copied into the
  // handler.
  Listener(IEventBus& bus, std::vector<std::string>& calls, std::string name) {
    // The object itself is the sender, which ties the entry to the lifetime of this ListenerOwner.
    bus.AddListener<TestChannel::Ping>(this, [&calls, name](TestChannel::Ping&) { calls.push_back(name); });
  }
  // Virtual because the tests delete derived listeners through a pointer to Listener.
  virtual ~Listener() = default;
};

TEST_F(EventBusTest, AListenerOwnerLeavesEveryBusItUsedWhenDestroyed) {
  auto other = EventBus::BusFactory();
  bus->AddListener<TestChannel::Ping>(&a, Record("a"));
  auto listener = std::make_unique<Listener>(*bus, calls, "x");
  bus->AddListener<TestChannel::Ping>(&b, Record("b"));
  // The listener now has entries on two buses and for two types, and its destruction has to clear
  // both.
  other->AddListener<TestChannel::Pong>(listener.get(), [](TestChannel::Pong&) {});
  listener.reset();
  EXPECT_EQ(bus->GetNumberOfListeners<TestChannel::Ping>(), 2);
  EXPECT_EQ(other->GetNumberOfListeners<TestChannel::Pong>(), 0);
  bus->Publish(TestChannel::Ping(1));
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1"}));

  // A bus that went first is simply skipped.
  auto survivor = std::make_unique<Listener>(*other, calls, "y");
  // Reverses the usual order: the bus goes while the listener still has an entry on it, and the
  // listener's destructor must then cope with a bus that no longer exists.
  other.reset();
  survivor.reset();
}

// Takes its entries off by itself on the way out, as some managers do, before the base class.
struct SelfRemovingListener : Listener {
  using Listener::Listener;
  // The ListenerOwner part is destroyed after this, when the entries are already gone, so removal
  // must tolerate having nothing left to do.
  ~SelfRemovingListener() override { RemoveListenersFromAllBuses(); }
};

TEST_F(EventBusTest, AListenerDestroyedDuringADeliveryIsNotCalled) {
  using Make = std::function<std::unique_ptr<Listener>()>;
  const Make makers[] = {
      [&] { return std::make_unique<Listener>(*bus, calls, "victim"); },
      [&] { return std::make_unique<SelfRemovingListener>(*bus, calls, "victim"); },
  };
  for (const Make& make : makers) {
    calls.clear();
    // Needed between rounds: the earlier round's handler refers to its own victim variable, which
    // no longer exists, and would reset it on the next publish.
    bus->ClearAllEventListeners();
    std::unique_ptr<Listener> victim;
    // Subscribed before the victim exists, so it runs first and the victim's entry is still ahead
    // in the same delivery.
    bus->AddListener<TestChannel::Ping>(&a, [&](TestChannel::Ping&) {
      calls.push_back("a");
      victim.reset();
    });
    victim = make();
    // A sender that was merely removed would still be called in this delivery. A destroyed owner
    // is skipped and not counted, because its handler could touch a dead object.
    EXPECT_EQ(bus->PublishWithFeedback(TestChannel::Ping()), 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
  }
}

// Destroyed in a delivery nested in another, of another type: neither delivery calls it.
TEST_F(EventBusTest, AListenerDestroyedInANestedDeliveryIsCalledByNeither) {
  std::unique_ptr<Listener> victim;
  bus->AddListener<TestChannel::Ping>(&a, [&](TestChannel::Ping&) {
    calls.push_back("a");
    bus->Publish(TestChannel::Pong());
  });
  bus->AddListener<TestChannel::Pong>(&b, [&](TestChannel::Pong&) {
    calls.push_back("b");
    victim.reset();
  });
  // Subscribes to Ping behind a, so the outer delivery would come to it after the nested one
  // returns.
  victim = std::make_unique<Listener>(*bus, calls, "victim");
  // Also places the victim behind b in the inner delivery, so both deliveries have an entry of it
  // ahead of them when it dies.
  bus->AddListener<TestChannel::Pong>(victim.get(), [&](TestChannel::Pong&) { calls.push_back("victim pong"); });
  bus->Publish(TestChannel::Ping());
  // The order is Ping to a, nested Pong to b, which destroys the victim. The inner delivery then
  // skips "victim pong" and the outer one skips "victim".
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(bus->GetNumberOfListeners<TestChannel::Ping>(), 1);
  EXPECT_EQ(bus->GetNumberOfListeners<TestChannel::Pong>(), 1);
}

TEST_F(EventBusTest, AHandlerMayReleaseTheBusItIsCalledFrom) {
  // The fixture's pointer is the sole owner here, so this drops the last outside reference while
  // the bus is still running the handler. The publish must keep the bus alive until it is
  // finished.
  bus->AddListener<TestChannel::Ping>(&a, [&](TestChannel::Ping&) { bus.reset(); });
  std::weak_ptr<IEventBus> watch = bus;
  IEventBus& raw = *bus;
  raw.Publish(TestChannel::Ping());
  // Whatever kept the bus alive during the call has let go of it by the time the publish returns.
  EXPECT_TRUE(watch.expired());
}

TEST_F(EventBusTest, NamedBusesWriteTheirRecordToTheCrashReport) {
  // Returns nothing when the key is absent, so that a missing key can be told from one with an
  // empty value.
  auto crashValue = [](const std::string& key) -> std::optional<std::string> {
    for (const auto& [k, v] : platform::CrashReporter::Tab("events")) {
      if (k == key) return v;
    }
    return std::nullopt;
  };
  bus->Publish(TestChannel::Ping());
  // Without a name the bus adds no key at all, not even one ending in an empty name.
  EXPECT_FALSE(crashValue("last_events_").has_value());

  bus->SetNameForDebug("Board Ann");
  bus->Publish(TestChannel::Pong());
  // The Ping published before the bus had a name is listed too: the record runs from the start and
  // naming just exposes it.
  EXPECT_EQ(crashValue("last_events_Board Ann"), "|Pong[0]|Ping[0]");
  // A newer bus of the same name takes the key; when it goes, the older one has it again.
  auto twin = EventBus::BusFactory();
  twin->SetNameForDebug("Board Ann");
  twin->Publish(TestChannel::Ping());
  // Shows the twin's own record alone; the two records are not merged under the shared name.
  EXPECT_EQ(crashValue("last_events_Board Ann"), "|Ping[0]");
  twin.reset();
  EXPECT_EQ(crashValue("last_events_Board Ann"), "|Pong[0]|Ping[0]");
  // An empty name takes the bus out of the report again.
  bus->SetNameForDebug("");
  EXPECT_FALSE(crashValue("last_events_Board Ann").has_value());

  EventBus::Instance().Publish(TestChannel::Ping());
  // The expected text holds a single message, so the shared bus must come into this test with an
  // empty record.
  EXPECT_EQ(crashValue("last_events_Master(Jedi)"), "|Ping[0]");
  EXPECT_EQ(EventBus::Instance().GetNameForDebug(), "Master(Jedi)");
}

// Many senders coming and going, in and out of deliveries: the ones left are called in the order
// they first subscribed, each once, and a sender that comes back goes to the end.
TEST_F(EventBusTest, SendersLeavingInAnyOrderKeepTheOthersInTheirOrder) {
  // The element addresses are the sender identities, so the vector must not grow once a sender has
  // subscribed.
  std::vector<int> senders(40);
  std::vector<int> heard;
  auto subscribe = [&](int i) {
    bus->AddListener<TestChannel::Ping>(&senders[static_cast<std::size_t>(i)], [&heard, i](TestChannel::Ping&) { heard.push_back(i); });
  };
  for (int i = 0; i < 40; ++i) subscribe(i);
  std::vector<int> expected;
  for (int i = 0; i < 40; ++i) {
    // Mixes the two removal calls: 0, 3, 6 and so on leave by sender, 1, 4, 7 and so on by sender
    // and type. That leaves 2, 5 and so on up to 38, which is 13 senders.
    if (i % 3 == 0) {
      bus->RemoveAllListeners(&senders[static_cast<std::size_t>(i)]);
    } else if (i % 3 == 1) {
      bus->RemoveListener<TestChannel::Ping>(&senders[static_cast<std::size_t>(i)], Record("unused"));
    } else {
      expected.push_back(i);
    }
  }
  // A sender that left gets no claim to its old place: 0 now comes after 38, for 14 entries in
  // all.
  subscribe(0);
  expected.push_back(0);
  EXPECT_EQ(bus->PublishWithFeedback(TestChannel::Ping()), static_cast<int>(expected.size()));
  EXPECT_EQ(heard, expected);

  // During a delivery: the first takes the next ten away and brings one back.
  heard.clear();
  bus->AddListener<TestChannel::Pong>(&a, [&](TestChannel::Pong&) {
    // Takes away 2, 5 and so on up to 29, ten senders, in the middle of a Pong delivery, although
    // the list being changed is the one for Ping.
    for (int i = 2; i < 32; i += 3) bus->RemoveAllListeners(&senders[static_cast<std::size_t>(i)]);
    subscribe(3);
  });
  bus->Publish(TestChannel::Pong());
  bus->Publish(TestChannel::Ping());
  // 32, 35 and 38 remain from the original order, 0 had come back earlier, and 3 returned last.
  EXPECT_EQ(heard, (std::vector<int>{32, 35, 38, 0, 3}));
  EXPECT_EQ(bus->GetNumberOfListeners<TestChannel::Ping>(), 5);
}

TEST_F(EventBusTest, EntriesASqueezeMovesOrLeavesInPlaceAreStillFoundByTheirSenders) {
  // Removing 1, 2, 4 and 5 of six squeezes the list: 0 stays first, 3 moves next to it.
  std::vector<int> senders(7);
  std::vector<int> heard;
  auto subscribe = [&](int i) {
    bus->AddListener<TestChannel::Ping>(&senders[static_cast<std::size_t>(i)], [&heard, i](TestChannel::Ping&) { heard.push_back(i); });
  };
  for (int i = 0; i < 6; ++i) subscribe(i);
  for (int i : {1, 2, 4, 5}) bus->RemoveListener<TestChannel::Ping>(&senders[static_cast<std::size_t>(i)], Record("unused"));
  // Subscribes after the squeeze, so it has to land directly behind 3.
  subscribe(6);
  bus->Publish(TestChannel::Ping());
  EXPECT_EQ(heard, (std::vector<int>{0, 3, 6}));

  heard.clear();
  // 3 has changed its position in the list, so a position remembered from before the squeeze would
  // now miss it or hit 6.
  bus->RemoveListener<TestChannel::Ping>(&senders[3], Record("unused"));
  bus->Publish(TestChannel::Ping());
  EXPECT_EQ(heard, (std::vector<int>{0, 6}));
  heard.clear();
  // 0 never moved; its lookup must have survived the squeeze around it as well.
  bus->RemoveAllListeners(&senders[0]);
  bus->Publish(TestChannel::Ping());
  EXPECT_EQ(heard, (std::vector<int>{6}));
  EXPECT_EQ(bus->GetNumberOfListeners<TestChannel::Ping>(), 1);
}

TEST_F(EventBusTest, TheRecordKeepsTheFrameTimeOfEachMessage) {
  Step(30);
  bus->Publish(TestChannel::Ping());
  Step(30);
  bus->Publish(TestChannel::Pong());
  // Thirty steps advance the frame time by half a second. The newest message comes first, and the
  // times stand in the same order as the names in the other text.
  EXPECT_EQ(static_cast<EventBusWeak&>(*bus).LastPublishedTimesAsString(), "|1.000|0.500");
}

// Messages published over several frames, by how many each frame had: every message shown keeps
// the time of its own frame, however many came in one frame or how many frames there were.
struct FrameTimesCase {
  std::string name;
  std::vector<int> perFrame;
  friend std::ostream& operator<<(std::ostream& os, const FrameTimesCase& c) { return os << c.name; }
};

// Joins the bus fixture with gtest's parameter interface, so a parameterised test has the same
// bus, log and Step.
class RecordFrameTimesTest : public EventBusTest, public ::testing::WithParamInterface<FrameTimesCase> {};

TEST_P(RecordFrameTimesTest, EachMessageShowsItsFramesTime) {
  std::vector<std::string> times;  // oldest first
  for (int count : GetParam().perFrame) {
    // Steps even when the frame publishes nothing, so each frame has its own time. By the rate in
    // the test above, seven steps are about 0.117 seconds.
    Step(7);
    char text[32];
    // Formats the time as the record does, bar and three decimals included, so the expected text
    // can be built by joining strings.
    std::snprintf(text, sizeof text, "|%.3f", static_cast<double>(platform::Time::FrameStamp()));
    for (int i = 0; i < count; ++i) {
      bus->Publish(TestChannel::Ping());
      times.emplace_back(text);
    }
  }
  std::string expected;
  // Walks back from the newest message and stops at 50. For frames of 80, 1 and 2 messages that is
  // the last 2, then 1, then 47 of the 80.
  for (std::size_t i = 0; i < times.size() && i < 50; ++i) expected += times[times.size() - 1 - i];
  EXPECT_EQ(static_cast<EventBusWeak&>(*bus).LastPublishedTimesAsString(), expected);
}

// The cases set the number of messages against the number of frames: more messages than are shown
// in one frame, more frames than messages shown, and long gaps between messages.
INSTANTIATE_TEST_SUITE_P(Frames, RecordFrameTimesTest,
                         ::testing::Values(FrameTimesCase{"SeveralInAFrame", {3, 1, 2}},
                                           FrameTimesCase{"OldestShownFromALongFrame", {80, 1, 2}},
                                           FrameTimesCase{"OneFramePerMessage", std::vector<int>(90, 1)},
                                           FrameTimesCase{"FramesWithoutMessagesBetween", {2, 0, 0, 3, 0, 1}},
                                           // More empty frames than the record keeps marks.
                                           FrameTimesCase{"ManyFramesWithoutMessages", [] {
                                             // Four messages over 150 frames, far below the limit
                                             // of 50. None may be dropped or given a wrong time,
                                             // however many empty frames lie between them.
                                             std::vector<int> frames(150, 0);
                                             frames[0] = 2;
                                             frames[70] = 1;
                                             frames[149] = 1;
                                             return frames;
                                           }()}),
                         [](const auto& info) { return info.param.name; });

// The crash report is written again after a named bus published, and only then: the bus raises
// no flag of its own, the report sees its record move.
TEST_F(EventBusTest, ANamedBusPublishingIsAChangeForTheCrashReport) {
  bus->SetNameForDebug("Board Ann");
  // Gets the naming itself out of the way, so that the next flush has nothing to report and
  // answers false.
  platform::CrashReporter::Flush();
  EXPECT_FALSE(platform::CrashReporter::Flush());
  bus->Publish(TestChannel::Ping());
  EXPECT_TRUE(platform::CrashReporter::Flush());
  // The flush before this one has taken up the change, so the same record does not count twice.
  EXPECT_FALSE(platform::CrashReporter::Flush());

  auto unnamed = EventBus::BusFactory();
  unnamed->Publish(TestChannel::Ping());
  // A bus without a name has no key in the report, so its publishing changes nothing there.
  EXPECT_FALSE(platform::CrashReporter::Flush());

  bus->SetNameForDebug("");
  // Removing the name changed the report by dropping the key. That change is flushed here so that
  // the last check sees the publish alone.
  platform::CrashReporter::Flush();
  bus->Publish(TestChannel::Ping());
  EXPECT_FALSE(platform::CrashReporter::Flush());
  platform::CrashReporter::WaitForWrites();
}

// Handlers small enough to live in their entry and ones kept on the heap, moved as the entries
// grow and squeezed together: each runs as subscribed and is destroyed once, when its entry goes.
TEST_F(EventBusTest, HandlersMovedWithTheirEntriesRunAndAreDestroyedOnce) {
  // Copies held by handlers raise the use count, which makes it possible to see at the end whether
  // all of them were destroyed.
  auto token = std::make_shared<int>(0);
  std::vector<int> senders(24);
  int small = 0;
  for (std::size_t i = 0; i < senders.size(); ++i) {
    // Even senders get a handler holding a single reference; odd ones get a shared pointer plus a
    // string, which makes it much larger. Both kinds sit alternately in the list and move
    // together.
    if (i % 2 == 0) {
      bus->AddListener<TestChannel::Ping>(&senders[i], [&small](TestChannel::Ping&) { ++small; });
    } else {
      bus->AddListener<TestChannel::Ping>(&senders[i], [token, label = std::string(40, 'x')](TestChannel::Ping&) { ++*token; });
    }
  }
  // Gives sender 1 a second handler, so one entry carries a combined pair through the moves.
  bus->AddListener<TestChannel::Ping>(&senders[1], [token](TestChannel::Ping&) { *token += 100; });
  EXPECT_EQ(bus->PublishWithFeedback(TestChannel::Ping()), 24);
  EXPECT_EQ(small, 12);
  // Twelve odd senders add 1 each, and the second handler of sender 1 adds 100.
  EXPECT_EQ(*token, 112);
  // Takes out the first 16 entries, the pair of sender 1 included. Of the 8 left, 4 are small and
  // 4 large, so the next publish moves the counters from 12 to 16 and from 112 to 116.
  for (std::size_t i = 0; i < 16; ++i) bus->RemoveAllListeners(&senders[i]);
  EXPECT_EQ(bus->PublishWithFeedback(TestChannel::Ping()), 8);
  EXPECT_EQ(small, 16);
  EXPECT_EQ(*token, 116);
  bus->ClearAllEventListeners();
  // Just the test's own pointer is left, so no copy was leaked while handlers were moved, combined
  // or removed.
  EXPECT_EQ(token.use_count(), 1);
  EXPECT_EQ(bus->PublishWithFeedback(TestChannel::Ping()), 0);
}

TEST_F(EventBusTest, TheRecordKeepsTheLastFiftyMessages) {
  for (int i = 0; i < 60; ++i) bus->Publish(TestChannel::Ping());
  bus->Publish(TestChannel::Pong());
  std::string record = Record_();
  // A search limited to position 0 is a test for the start of the text: the newest message is in
  // front.
  EXPECT_EQ(record.rfind("|Pong[0]", 0), 0u);
  // Each message contributes one bar, so 61 published messages leave 50 in the record.
  EXPECT_EQ(std::count(record.begin(), record.end(), '|'), 50);
}

// What a handler changes about the subscribers of the type being delivered: the delivery under
// way calls the entries subscribed when it began (unless their owner is gone), the next publish
// sees the change.
struct DuringDeliveryCase {
  std::string name;
  // Subscribes a, b and c to Ping; called once before the first publish.
  std::function<void(IEventBus& bus, std::vector<std::string>& calls, int& a, int& b, int& c)> subscribe;
  // Expected log for Ping(1), the publish during which the handlers make their changes; the next
  // field is the log for Ping(2), which shows the lasting effect.
  std::vector<std::string> first;
  std::vector<std::string> second;
  friend std::ostream& operator<<(std::ostream& os, const DuringDeliveryCase& c) { return os << c.name; }
};

class DuringDeliveryTest : public EventBusTest, public ::testing::WithParamInterface<DuringDeliveryCase> {};

TEST_P(DuringDeliveryTest, TheDeliveryUnderWayCallsWhatWasSubscribedWhenItBegan) {
  const DuringDeliveryCase& t = GetParam();
  // The handlers keep references to these fixture members after this call returns, which is fine
  // because the members live as long as the test.
  t.subscribe(*bus, calls, a, b, c);
  bus->Publish(TestChannel::Ping(1));
  EXPECT_EQ(calls, t.first);
  calls.clear();
  bus->Publish(TestChannel::Ping(2));
  EXPECT_EQ(calls, t.second);
}

using Ping = TestChannel::Ping;
INSTANTIATE_TEST_SUITE_P(
    Cases, DuringDeliveryTest,
    ::testing::Values(
        DuringDeliveryCase{"ARemovedEntryNotYetReachedIsStillCalled",
                           [](IEventBus& bus, std::vector<std::string>& calls, int& a, int& b, int&) {
                             bus.AddListener<Ping>(&a, [&](Ping&) {
                               calls.push_back("a");
                               // On the second publish b has no entry any more and this call finds
                               // nothing to remove.
                               bus.RemoveAllListeners(&b);
                             });
                             bus.AddListener<Ping>(&b, [&](Ping&) { calls.push_back("b"); });
                           },
                           {"a", "b"},
                           {"a"}},
        DuringDeliveryCase{"AnEntryRemovingItselfGoesOnToTheEnd",
                           [](IEventBus& bus, std::vector<std::string>& calls, int& a, int& b, int&) {
                             bus.AddListener<Ping>(&a, [&](Ping&) {
                               bus.RemoveAllListeners(&a);
                               // Uses a captured reference after the handler's own entry was
                               // removed, so the bus must not destroy a handler that is still
                               // running.
                               calls.push_back("a after removing itself");
                             });
                             bus.AddListener<Ping>(&b, [&](Ping&) { calls.push_back("b"); });
                           },
                           {"a after removing itself", "b"},
                           {"b"}},
        DuringDeliveryCase{"AnEntryReaddedDuringTheDeliveryWaitsForTheNext",
                           [](IEventBus& bus, std::vector<std::string>& calls, int& a, int& b, int&) {
                             bus.AddListener<Ping>(&a, [&](Ping& p) {
                               calls.push_back("a" + std::to_string(p.value));
                               if (p.value != 1) return;
                               bus.RemoveAllListeners(&a);
                               // The old entry is gone, so this makes a new one at the end of the
                               // list. That is why the second publish calls b before a.
                               bus.AddListener<Ping>(&a, [&](Ping& q) { calls.push_back("a again" + std::to_string(q.value)); });
                             });
                             bus.AddListener<Ping>(&b, [&](Ping&) { calls.push_back("b"); });
                           },
                           {"a1", "b"},
                           {"b", "a again2"}},
        DuringDeliveryCase{"AHandlerCombinedDuringItsEntrysCallWaitsForTheNext",
                           [](IEventBus& bus, std::vector<std::string>& calls, int& a, int&, int&) {
                             bus.AddListener<Ping>(&a, [&](Ping& p) {
                               calls.push_back("a" + std::to_string(p.value));
                               // The sender stays subscribed here, so the new handler joins the
                               // entry being called. The call under way does not pick it up, and
                               // the order of entries is unchanged.
                               if (p.value == 1) bus.AddListener<Ping>(&a, [&](Ping&) { calls.push_back("a combined"); });
                             });
                           },
                           {"a1"},
                           {"a2", "a combined"}},
        DuringDeliveryCase{"ClearingDuringTheDeliveryEndsOnlyLaterOnes",
                           [](IEventBus& bus, std::vector<std::string>& calls, int& a, int& b, int&) {
                             bus.AddListener<Ping>(&a, [&](Ping&) {
                               calls.push_back("a");
                               bus.ClearAllEventListeners();
                             });
                             bus.AddListener<Ping>(&b, [&](Ping&) { calls.push_back("b"); });
                           },
                           {"a", "b"},
                           {}},
        DuringDeliveryCase{"ANestedPublishSkipsWhatWasRemovedBeforeIt",
                           [](IEventBus& bus, std::vector<std::string>& calls, int& a, int& b, int& c) {
                             bus.AddListener<Ping>(&a, [&](Ping& p) {
                               calls.push_back("a" + std::to_string(p.value));
                               if (p.value != 1) return;
                               bus.RemoveAllListeners(&b);
                               bus.AddListener<Ping>(&c, [&](Ping& q) { calls.push_back("c" + std::to_string(q.value)); });
                               // The nested delivery starts from the list as it is now, a and c,
                               // and logs a10 and c10. Then the outer one goes on with its own
                               // list and logs b1, but not c. The value 10 keeps a from publishing
                               // again.
                               bus.Publish(Ping(10));
                             });
                             bus.AddListener<Ping>(&b, [&](Ping& p) { calls.push_back("b" + std::to_string(p.value)); });
                           },
                           {"a1", "a10", "c10", "b1"},
                           {"a2", "c2"}},
        DuringDeliveryCase{"ALoneEntryRemovingItselfIsNotCalledAgain",
                           [](IEventBus& bus, std::vector<std::string>& calls, int& a, int&, int&) {
                             bus.AddListener<Ping>(&a, [&](Ping& p) {
                               calls.push_back("a" + std::to_string(p.value));
                               // With one entry there is nothing else to deliver to, yet the
                               // removal in mid-call must still hold for the next publish.
                               bus.RemoveAllListeners(&a);
                             });
                           },
                           {"a1"},
                           {}},
        DuringDeliveryCase{"ASenderJoiningALoneEntryDuringItsCallWaitsForTheNext",
                           [](IEventBus& bus, std::vector<std::string>& calls, int& a, int& b, int&) {
                             bus.AddListener<Ping>(&a, [&](Ping& p) {
                               calls.push_back("a" + std::to_string(p.value));
                               if (p.value == 1) {
                                 // The list grows from one entry to two while that one entry is
                                 // being called; b must wait even so.
                                 bus.AddListener<Ping>(&b, [&](Ping& q) { calls.push_back("b" + std::to_string(q.value)); });
                               }
                             });
                           },
                           {"a1"},
                           {"a2", "b2"}},
        // b and c leave before the publish: a is left alone in a list squeezed to it.
        DuringDeliveryCase{"AnEntryLeftAloneByOthersLeavingIsCalledAlone",
                           [](IEventBus& bus, std::vector<std::string>& calls, int& a, int& b, int& c) {
                             bus.AddListener<Ping>(&b, [&](Ping& p) { calls.push_back("b" + std::to_string(p.value)); });
                             bus.AddListener<Ping>(&a, [&](Ping& p) { calls.push_back("a" + std::to_string(p.value)); });
                             bus.AddListener<Ping>(&c, [&](Ping& p) { calls.push_back("c" + std::to_string(p.value)); });
                             bus.RemoveAllListeners(&b);
                             bus.RemoveAllListeners(&c);
                           },
                           {"a1"},
                           {"a2"}},
        // c leaves before the publish and stays in the list, marked; b has two handlers.
        DuringDeliveryCase{"AnEntryRemovedBeforeThePublishIsSkippedByItAndByANestedOne",
                           [](IEventBus& bus, std::vector<std::string>& calls, int& a, int& b, int& c) {
                             bus.AddListener<Ping>(&a, [&](Ping& p) {
                               calls.push_back("a" + std::to_string(p.value));
                               if (p.value != 1) return;
                               // Removed before the nested publish, so that one calls a alone. The
                               // outer delivery began with b in its list and still calls both of
                               // b's handlers, giving a1, a10, b1, b'1.
                               bus.RemoveAllListeners(&b);
                               bus.Publish(Ping(10));
                             });
                             bus.AddListener<Ping>(&b, [&](Ping& p) { calls.push_back("b" + std::to_string(p.value)); });
                             bus.AddListener<Ping>(&b, [&](Ping& p) { calls.push_back("b'" + std::to_string(p.value)); });
                             bus.AddListener<Ping>(&c, [&](Ping& p) { calls.push_back("c" + std::to_string(p.value)); });
                             bus.RemoveAllListeners(&c);
                           },
                           {"a1", "a10", "b1", "b'1"},
                           {"a2"}}),
    [](const auto& info) { return info.param.name; });

TEST_F(EventBusTest, AHandlerRemovingItselfDuringItsReplayEndsTheSubscription) {
  bus->Publish(std::make_shared<Kept>(1));
  bus->Publish(std::make_shared<Kept>(2));
  std::vector<int> seen;
  bus->AddListener<Kept>(&a, [&](Kept& k) {
    seen.push_back(k.value);
    // Runs during the replay, before AddListener has returned, so the entry being removed is the
    // one just being set up.
    bus->RemoveAllListeners(&a);
  });
  // The replay goes on to the end: it is one call of the subscription.
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
  // AddListener must not bring the entry back once the replay is over.
  EXPECT_EQ(bus->GetNumberOfListeners<Kept>(), 0);
  bus->Publish(std::make_shared<Kept>(3));
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace Quenfold
