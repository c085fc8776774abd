#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "core/bus/db_channel.h"
#include "core/bus/event_bus.h"
#include "core/storage/db_helper.h"
#include "core/storage/qf_db_manager.h"
#include "core/storage/qf_db_module.h"
#include "platform/scene/scene_object.h"
#include "platform/system/log_sink.h"
#include "support/storage_fixture.h"

namespace Quenfold {
namespace {

class QFDBModuleTest : public StorageTest {
 protected:
  // The frame that asked ends, the next hands the open to a worker, and the one after that
  // reports what the worker found.
  void OpenOnWorker() {
    Step();
    engine().JoinWorkers();
    Step();
  }
};

TEST_F(QFDBModuleTest, ModuleAndSceneManagerShareOneDatabaseOpenedAfterTheFrame) {
  QFDBModule module;
  std::optional<bool> loaded;
  module.OnReady = [&](bool ok) { loaded = ok; };
  module.AtStartApp();
  // The load goes on at once, and nothing touches the disk during the frame that starts it.
  EXPECT_EQ(loaded, std::optional<bool>(true));
  EXPECT_FALSE(std::filesystem::exists(DataDir() / "db" / "qfdb"));
  OpenOnWorker();
  EXPECT_TRUE(std::filesystem::exists(DataDir() / "db" / "qfdb"));
  EXPECT_EQ(QFDBModule::dbHelperInstance, &DBHelper::GetInstance("qfdb"));

  int initDone = 0;
  EventBus::Instance().AddListener<DBChannel::InitDone>(this, [&](DBChannel::InitDone&) { ++initDone; });
  platform::SceneObject::Create("DB")->AddComponent<QFDBManager>();
  Step();
  EXPECT_EQ(initDone, 0);
  OpenOnWorker();
  EXPECT_EQ(initDone, 1);
  EXPECT_EQ(QFDBManager::dbHelperInstance, QFDBModule::dbHelperInstance);
  EXPECT_EQ(QFDBModule::GetHelper(), QFDBManager::GetHelper());
  EXPECT_EQ(QFDBModule::GetHelper()->Path(), (DataDir() / "db" / "qfdb").string());
  EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this));
}

// A database that cannot be made (a file stands where its folder goes) is logged by both, and the
// manager announces nothing.
TEST_F(QFDBModuleTest, AFolderThatCannotBeMadeIsLoggedAndNotAnnounced) {
  std::ofstream(DataDir() / "db") << "not a folder";
  QFDBModule::dbHelperInstance = nullptr;  // what an earlier test opened
  platform::LogSink::Capture log;
  QFDBModule module;
  std::optional<bool> loaded;
  module.OnReady = [&](bool ok) { loaded = ok; };
  module.AtStartApp();
  EXPECT_EQ(loaded, std::optional<bool>(true));
  int initDone = 0;
  EventBus::Instance().AddListener<DBChannel::InitDone>(this, [&](DBChannel::InitDone&) { ++initDone; });
  platform::SceneObject::Create("DB")->AddComponent<QFDBManager>();
  Step();
  OpenOnWorker();
  EXPECT_EQ(initDone, 0);
  EXPECT_EQ(QFDBModule::dbHelperInstance, nullptr);
  EXPECT_EQ(log.Count(platform::LogLevel::Exception), 2u);
  EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this));
}

// A manager gone before its database opened announces nothing.
TEST_F(QFDBModuleTest, AManagerGoneBeforeTheOpenAnnouncesNothing) {
  int initDone = 0;
  EventBus::Instance().AddListener<DBChannel::InitDone>(this, [&](DBChannel::InitDone&) { ++initDone; });
  auto* object = platform::SceneObject::Create("DB");
  object->AddComponent<QFDBManager>();
  Step();
  platform::SceneObject::DestroyImmediate(object);
  OpenOnWorker();
  EXPECT_EQ(initDone, 0);
  EXPECT_TRUE(std::filesystem::exists(DataDir() / "db" / "qfdb"));
  EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this));
}

}  // namespace
}  // namespace Quenfold
