/*
 * Builds the boot scene over an empty module bundle and checks, step by step, that loading ends on
 * the first frame and the database opens only afterwards. The opening runs on a worker, so the
 * test joins the workers and steps once more before it looks for the announcement.
 */
#include "core/app/boot_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <vector>

#include "core/bus/db_channel.h"
#include "core/bus/event_bus.h"
#include "core/app/qf_module_bundle.h"
#include "core/modules/qf_module_channel.h"
#include "core/app/qf_module_manager_async.h"
#include "core/storage/qf_db_manager.h"
#include "platform/scene/scene_object.h"
#include "support/bundle_loader.h"
#include "support/storage_fixture.h"

namespace Quenfold {
namespace {

class BootSceneTest : public StorageTest {};

// Loading ends on the first frame; the boot scene opens the database after it, on a worker, and
// announces it.
TEST_F(BootSceneTest, TheFirstFrameFinishesLoadingAndTheDatabaseOpensAfterIt) {
  std::vector<const char*> heard;
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<DBChannel::InitDone>(this, [&](DBChannel::InitDone&) { heard.push_back("db"); });
  bus.AddListener<QFModuleChannel::ModulesLoadFinished>(
      this, [&](QFModuleChannel::ModulesLoadFinished&) { heard.push_back("loaded"); });

  auto* boot = platform::SceneObject::Create("Boot");
  // With no module to wait for, loading can end within a single frame.
  boot->AddComponent<BundleLoader>(QFModuleBundle::FromJson(R"({"modules": []})", "empty.json"));
  BootScene scene = BootScene::Build(boot);
  EXPECT_TRUE(heard.empty());
  Step();
  EXPECT_EQ(heard, std::vector<const char*>{"loaded"});
  EXPECT_FALSE(std::filesystem::exists(DataDir() / "db" / "qfdb"));
  Step();
  engine().JoinWorkers();
  Step();
  EXPECT_EQ(heard.size(), 2u);
  // Counting against a string_view compares the text; two plain char pointers would be compared by
  // address.
  EXPECT_EQ(std::count(heard.begin(), heard.end(), std::string_view("db")), 1);
  EXPECT_NE(QFDBManager::dbHelperInstance, nullptr);
  EXPECT_TRUE(std::filesystem::exists(DataDir() / "db" / "qfdb"));
  EXPECT_EQ(scene.boot->GetComponent<QFModuleManagerAsync>(), scene.manager);
  // The listeners hold references to the local list, so they must go before it does.
  bus.RemoveAllListeners(static_cast<const void*>(this));
}

}  // namespace
}  // namespace Quenfold
