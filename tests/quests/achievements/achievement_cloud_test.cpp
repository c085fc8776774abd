// The achievements' cloud entry through the real document manager and the loopback document
// service: an unlock reaches the player's document, and a new device merges it back.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "account/dxl/plain_dxl_manager.h"
#include "account/dxl_event_channel.h"
#include "account/dxl_qf_module.h"
#include "account/i_social_login.h"
#include "account/support/fake_social_login.h"
#include "account/user_manager.h"
#include "core/app/qf_module_manager_mockup.h"
#include "core/bus/sticky_channel.h"
#include "core/config/game_utils.h"
#include "core/storage/device_utils.h"
#include "quests/achievement_channel.h"
#include "quests/achievements/achievement_manager_with_dxl.h"
#include "quests/achievements/achievement_qf_module.h"
#include "support/net/document_service.h"
#include "support/net/net_fixture.h"

namespace Quenfold {
namespace {

using C = AchievementCondition;
using S = Achievement::AchievementStatus;

// Builds an id from the condition's name and the amount, such as "floor_reached_10", which the
// short cloud form "fr_10" maps back to. The item reward is there because a record without any
// reward is dropped from the list.
Achievement CloudGoal(C condition, std::int64_t amount) {
  return Achievement(std::string(AchievementConditions::Info(condition).name) + "_" + std::to_string(amount), 0, "TITLE", "",
                     condition, amount, "item", CurrencyName::None, 0);
}

// Keeps the whole chain in one object: the loopback service, the module that syncs the document
// and the achievement manager. A test starts the last two when it needs them.
class AchievementCloudTest : public NetTest {
 protected:
  AchievementCloudTest() {
    UseApiBase(service.BaseUrl());
    UserManager::SetInstance(&users);
    EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<ISocialLogin>>(&social));
    // Counts the syncs begun, which is how SyncNow tells a new sync from an earlier one.
    EventBus::Instance().AddListener<DxlEventChannel::SyncStarted>(this, [this](DxlEventChannel::SyncStarted&) { ++started; });
  }
  // The achievement manager goes first, then the modules, and only then is the user manager
  // withdrawn. The modules may be null if a test never started them. The listeners capture this
  // object, so they have to be off the bus before it is gone.
  ~AchievementCloudTest() override {
    achievements.reset();
    if (modules) modules->Destroy();
    modules.reset();
    UserManager::SetInstance(nullptr);
    EventBus::Instance().RemoveAllListeners(this);
  }
  // The module list owns the module, and the plain pointer kept beside it is valid only as long as
  // that list. The cast is unchecked and relies on the module's chief being a PlainDXLManager.
  PlainDXLManager& StartDocuments() {
    modules = std::make_unique<QFModuleManagerMockup>();
    dxlModule = modules->AddFakeModule(std::make_unique<DXLQFModule>());
    return static_cast<PlainDXLManager&>(*dxlModule->chief);
  }
  // Frames until a sync after those so far has its answer.
  void SyncNow(PlainDXLManager& dxl) {
    // A sync already under way doesn't count, because it may have been sent before the caller's
    // change. A failed assertion here leaves this helper only, not the test that called it.
    const int before = started;
    ASSERT_TRUE(PumpUntil([&] { return started > before; }, std::chrono::seconds(5)));
    ASSERT_TRUE(PumpUntil([&] { return !dxl.syncInProgress; }));
  }
  // Each call starts from the same three goals, so a second call plays another device with the
  // same authored data.
  AchievementManagerWithDXL& StartAchievements() {
    AchievementCollection collection;
    collection.Achievements = {CloudGoal(C::ReachFloor, 10), CloudGoal(C::ReachFloor, 100), CloudGoal(C::RankReached, 10)};
    achievements = std::make_unique<AchievementManagerWithDXL>(&module, std::move(collection));
    return *achievements;
  }
  // Gives null JSON when the document, the game's entry or the achievements key is absent, so the
  // caller checks for an object before it reads fields.
  nlohmann::ordered_json CloudEntry() {
    auto data = service.GuestDocument(DeviceUtils::GetDeviceID());
    if (!data) return {};
    auto entry = qftest::DocumentService::GameEntry(*data, GameUtils::GetGameID());
    return entry ? (*entry)["custom_data"].value(AchievementManagerWithDXL::kCloudKey, nlohmann::ordered_json()) : nlohmann::ordered_json();
  }

  // Declared first and so destroyed last, after the members that send requests to it.
  qftest::DocumentService service;
  std::unique_ptr<QFModuleManagerMockup> modules;
  DXLQFModule* dxlModule = nullptr;
  UserManager users;
  FakeSocialLogin social;
  AchievementQFModule module;
  std::unique_ptr<AchievementManagerWithDXL> achievements;
  int started = 0;
};

// A report of 60 passes the goal at 10 but not the one at 100, so the document holds just "fr_10".
TEST_F(AchievementCloudTest, AnUnlockReachesTheDocumentAndANewDeviceMergesItBack) {
  PlainDXLManager& dxl = StartDocuments();
  SyncNow(dxl);
  ASSERT_TRUE(dxl.HasData());
  StartAchievements();
  EventBus::Instance().Publish(AchievementChannel::AchievementConditionChanged(C::ReachFloor, 60, 0, false));
  // The entry rides with the document's next sync.
  EventBus::Instance().Publish(DxlEventChannel::CustomDataUpdated("nudge", std::string("1"), true));
  SyncNow(dxl);
  const auto entry = CloudEntry();
  ASSERT_TRUE(entry.is_object()) << entry.dump();
  EXPECT_EQ(entry.value("unlocked_ids", ""), "fr_10");
  // The document keeps its custom values as text.
  const auto& version = entry["version"];
  EXPECT_EQ(version.is_string() ? version.get<std::string>() : version.dump(), "1");

  // Another device: no file of its own, the same document.
  achievements.reset();
  // Both the file and its backup go, so the unlock seen afterwards can have come only from the
  // document.
  std::filesystem::remove(DataDir() / "achievementsLocalStorageKey.dat");
  std::filesystem::remove(DataDir() / "achievementsLocalStorageKey.bck");
  AchievementManagerWithDXL& fresh = StartAchievements();
  // The merged goal is Unlocked and not New: an unlock brought in from the cloud isn't presented
  // as a fresh one.
  EXPECT_EQ(fresh.GetAchievements()[0]->status, S::Unlocked);
  EXPECT_EQ(fresh.GetAchievements()[1]->status, S::LockedNotSeen);
}

}  // namespace
}  // namespace Quenfold
