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
  // Nothing touches the disk during the frame that starts the module.
  EXPECT_FALSE(loaded.has_value());
  EXPECT_FALSE(std::filesystem::exists(DataDir() / "db" / "qfdb"));
  OpenOnWorker();
  ASSERT_EQ(loaded, std::optional<bool>(true));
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

// A database that cannot be made (a file stands where its folder goes) fails the module's load
// and is logged, and the manager announces nothing.
TEST_F(QFDBModuleTest, AFolderThatCannotBeMadeFailsTheLoadAndIsLogged) {
  std::ofstream(DataDir() / "db") << "not a folder";
  platform::LogSink::Capture log;
  QFDBModule module;
  std::optional<bool> loaded;
  module.OnReady = [&](bool ok) { loaded = ok; };
  module.AtStartApp();
  int initDone = 0;
  EventBus::Instance().AddListener<DBChannel::InitDone>(this, [&](DBChannel::InitDone&) { ++initDone; });
  platform::SceneObject::Create("DB")->AddComponent<QFDBManager>();
  Step();
  OpenOnWorker();
  EXPECT_EQ(loaded, std::optional<bool>(false));
  EXPECT_EQ(initDone, 0);
  EXPECT_EQ(log.Count(platform::LogLevel::Exception), 2u);
  EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this));
}

// A module gone before its database opened is told nothing.
TEST_F(QFDBModuleTest, AModuleGoneBeforeTheOpenIsNotTold) {
  bool told = false;
  {
    QFDBModule module;
    module.OnReady = [&](bool) { told = true; };
    module.AtStartApp();
  }
  OpenOnWorker();
  EXPECT_FALSE(told);
}

}  // namespace
}  // namespace Quenfold
