/*
 * Boots a scene from a two-module JSON bundle, steps three frames, and checks that loading
 * finishes without a failed module. The listed order puts the connection module second, yet the
 * queue must hold it first. No server is set up here, so the timestamp singleton has to answer
 * with its default time.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/app/qf_module_bundle.h"
#include "core/app/qf_module_manager_async.h"
#include "core/bus/event_bus.h"
#include "core/modules/qf_module_channel.h"
#include "core/time/timestamp_manager.h"
#include "platform/scene/scene_object.h"
#include "support/bundle_loader.h"
#include "support/core_fixture.h"

namespace Quenfold {
namespace {

// A bundle that lists the time source boots it: its connection module registers, reports ready
// and is started first, whatever the listed order.
class TimeSourceBootTest : public CoreTest {};

TEST_F(TimeSourceBootTest, ABundleWithTheTimeSourceFinishesLoadingWithALocalClock) {
  auto bundle = std::shared_ptr<QFModuleBundle>(QFModuleBundle::FromJson(
      R"({"modules": [{"class": "TimestampQFModule"}, {"class": "PersistentConnectionQFModule"}]})", "time.json"));
  bool finished = false;
  // Registered before the boot object exists so the event cannot be missed. The lambda writes to a
  // local by reference, hence the removal under the same owner at the end.
  EventBus::Instance().AddListener<QFModuleChannel::ModulesLoadFinished>(
      this, [&](QFModuleChannel::ModulesLoadFinished&) { finished = true; });
  auto* boot = platform::SceneObject::Create("Boot");
  boot->AddComponent<BundleLoader>(bundle);
  auto* manager = boot->AddComponent<QFModuleManagerAsync>();
  Step(3);
  EXPECT_TRUE(finished);
  EXPECT_FALSE(manager->DidFailAnyModuleLoad());
  // Asserted rather than expected, because the next line indexes the queue.
  ASSERT_EQ(manager->LoadQueue().size(), 2u);
  EXPECT_EQ(manager->LoadQueue()[0]->Slug(), "PersistentConnectionQFModule");
  ASSERT_TRUE(TimestampManager::HasInstance());
  EXPECT_EQ(TimestampManager::Instance().GetServerTimestamp(), kDefaultUnixTime);
  EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this));
}

}  // namespace
}  // namespace Quenfold
