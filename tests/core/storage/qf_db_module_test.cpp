#include <gtest/gtest.h>

#include "core/bus/db_channel.h"
#include "core/bus/event_bus.h"
#include "core/storage/db_helper.h"
#include "core/storage/qf_db_manager.h"
#include "core/storage/qf_db_module.h"
#include "platform/scene/scene_object.h"
#include "support/storage_fixture.h"

namespace Quenfold {
namespace {

class QFDBModuleTest : public StorageTest {};

TEST_F(QFDBModuleTest, ModuleAndSceneManagerShareOneDatabase) {
  QFDBModule module;
  bool loaded = false;
  module.OnReady = [&](bool ok) { loaded = ok; };
  module.AtStartApp();
  EXPECT_TRUE(loaded);
  EXPECT_EQ(QFDBModule::dbHelperInstance, &DBHelper::GetInstance("qfdb"));

  int initDone = 0;
  EventBus::Instance().AddListener<DBChannel::InitDone>(this, [&](DBChannel::InitDone&) { ++initDone; });
  platform::SceneObject::Create("DB")->AddComponent<QFDBManager>();
  Step();
  EXPECT_EQ(initDone, 1);
  EXPECT_EQ(QFDBManager::dbHelperInstance, QFDBModule::dbHelperInstance);
  EXPECT_EQ(QFDBModule::GetHelper(), QFDBManager::GetHelper());
  EXPECT_EQ(QFDBModule::GetHelper()->Path(), (DataDir() / "db" / "qfdb").string());
  EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this));
}

}  // namespace
}  // namespace Quenfold
