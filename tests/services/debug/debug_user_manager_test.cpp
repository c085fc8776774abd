#include "services/debug/debug_user_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "account/dxl_event_channel.h"
#include "account/dxl_qf_module.h"
#include "account/player_properties_channel.h"
#include "account/stats/player_days_played.h"
#include "account/user_manager.h"
#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/modules/iqf_module_manager.h"
#include "core/modules/qf_module_channel.h"
#include "core/storage/qf_player_prefs.h"
#include "platform/scene/scene_object.h"
#include "round/players/player.h"
#include "support/storage_fixture.h"

namespace Quenfold {
namespace {

// Answers module lookups with the document module alone, when it is given.
class DocumentModules : public IQFModuleManager, public ListenerOwner {
 public:
  DocumentModules() {
    EventBus::Instance().AddListener<QFModuleChannel::GetModuleManager>(
        static_cast<ListenerOwner*>(this), [this](QFModuleChannel::GetModuleManager& e) { e.SetModuleManager(this); });
  }
  ~DocumentModules() override {
    EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this));
    QFBehaviour::ForgetModuleManager(this);
  }
  QFModule* FindModuleBySlug(const std::string& slug) override { return TryFindModuleBySlug(slug); }
  QFModule* TryFindModuleBySlug(const std::string& slug) override {
    return withDocuments && slug == documents.Slug() ? &documents : nullptr;
  }
  DXLQFModule documents;
  bool withDocuments = false;
};

class DebugUserManagerTest : public StorageTest {
 protected:
  DebugUserManagerTest() {
    UserManager::SetInstance(&users);
    auto& bus = EventBus::Instance();
    bus.AddListener<DebugChannel::AddDebugFunction>(this, [this](DebugChannel::AddDebugFunction& e) {
      names.push_back(e.name);
      commands.push_back([f = e.function](const std::string&) { f(); });
    });
    bus.AddListener<DebugChannel::AddDebugFunctionWithParam>(this, [this](DebugChannel::AddDebugFunctionWithParam& e) {
      names.push_back(e.name);
      commands.push_back(e.functionWithParam);
    });
    bus.AddListener<PlayerPropertiesChannel::AiLevelPropertyUpdate>(
        this, [this](PlayerPropertiesChannel::AiLevelPropertyUpdate& e) { published.push_back("level " + std::to_string(e.level)); });
    bus.AddListener<DxlEventChannel::SyncDXLNow>(this, [this](DxlEventChannel::SyncDXLNow&) { published.push_back("sync"); });
    bus.AddListener<PlayerPropertiesChannel::PayingStatusPropertyUpdate>(
        this, [this](PlayerPropertiesChannel::PayingStatusPropertyUpdate& e) {
          published.push_back(std::string("status ") + ToString(e.newValue));
        });
  }
  ~DebugUserManagerTest() override {
    EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this));
    UserManager::SetInstance(nullptr);
    PlayerDaysPlayedDXL::useLocalTimeInsteadOfServerTime = false;
  }
  void Make() {
    platform::SceneObject::Create("Debug")->AddComponent<DebugUserManager>();
    Step();
  }
  void Run(const std::string& name, const std::string& text = {}) {
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (names[i] == name) commands[i](text);
    }
  }

  DocumentModules modules;
  UserManager users;
  std::vector<std::string> names;
  std::vector<std::function<void(const std::string&)>> commands;
  std::vector<std::string> published;
};

TEST_F(DebugUserManagerTest, TheCommandsComeInOrderAndTheDocumentOnesOnlyWithItsModule) {
  const std::vector<std::string> always = {"UserManager/Reset ai level (default)", "UserManager/Reset ai level (min)",
                                           "UserManager/Reset ai level (max)", "UserManager/Reset ai level (custom)",
                                           "UserManager/Set paying status nonPayer", "UserManager/Set paying status regular",
                                           "UserManager/Set paying status dolphin", "UserManager/Set paying status whale",
                                           "UserManager/FB Session Expired Popup", "UserManager/FB refresh Token",
                                           "UserManager/FB local LoggedIn", "UserManager/FB local LoggedOut"};
  Make();
  std::vector<std::string> expected = always;
  expected.push_back("UserManager/Clear ALL local data");
  EXPECT_EQ(names, expected);

  names.clear();
  modules.withDocuments = true;
  Make();
  ASSERT_EQ(names.size(), always.size() + 10);
  EXPECT_EQ(names[always.size()], "UserManager/DXL/DXL sync now");
  EXPECT_EQ(names[always.size() + 8], "UserManager/MagicBalance/Use server time");
  EXPECT_EQ(names.back(), "UserManager/Clear ALL local data");
}

TEST_F(DebugUserManagerTest, TheCustomLevelTakesOnlyAWholeNumberOtherThanMinusOne) {
  Make();
  for (const char* text : {"-1", "abc", "", "7.5"}) Run("UserManager/Reset ai level (custom)", text);
  EXPECT_TRUE(published.empty());
  Run("UserManager/Reset ai level (custom)", "12");
  EXPECT_EQ(published, (std::vector<std::string>{"level 12", "sync"}));
  EXPECT_EQ(UserPlayerOf(users)->GetLevel(false), 12);
  published.clear();
  Run("UserManager/Reset ai level (max)");
  EXPECT_EQ(published, (std::vector<std::string>{"level 50", "sync"}));
}

TEST_F(DebugUserManagerTest, TheDaysPlayedAndOrderDataSwitchesAreStored) {
  modules.withDocuments = true;
  Make();
  Run("UserManager/DaysPlayed/Use local time");
  EXPECT_TRUE(PlayerDaysPlayedDXL::useLocalTimeInsteadOfServerTime);
  EXPECT_TRUE(QFPlayerPrefs::GetPref(PlayerDaysPlayedDXL::kDebugLocalTimeKey, false));
  Run("UserManager/DaysPlayed/Use server time");
  EXPECT_FALSE(PlayerDaysPlayedDXL::useLocalTimeInsteadOfServerTime);
  Run("UserManager/OrderData/Delete after 5 minutes");
  EXPECT_TRUE(QFPlayerPrefs::GetPref(DebugUserManager::kOrderDataMinutesReset, false));
  Run("UserManager/DXL/DXL sync now");
  EXPECT_EQ(published, (std::vector<std::string>{"sync"}));
}

TEST_F(DebugUserManagerTest, APayingStatusIsStoredAndOnlyAChangeIsAnnounced) {
  Make();
  Run("UserManager/Set paying status whale");
  Run("UserManager/Set paying status whale");
  Run("UserManager/Set paying status regular");
  EXPECT_EQ(published, (std::vector<std::string>{"status whale", "status regular"}));
  EXPECT_EQ(QFPlayerPrefs::GetPref(UserManager::userPayingStatusKey, 0), static_cast<int>(PayingStatus::regular));
}

// The account's credentials live in files of their own; they go with the settings, nothing else does.
TEST_F(DebugUserManagerTest, ClearingAllLocalDataTakesTheSettingsAndTheCredentialFiles) {
  Make();
  Run("UserManager/Set paying status dolphin");
  const std::vector<std::string> credentials = {"social_session", "localUserDataKey", "fb_me_123", "dxl_backup"};
  for (const std::string& name : credentials) std::ofstream(DataDir() / name) << "x";
  std::ofstream(DataDir() / "kept.dat") << "x";
  Run("UserManager/Clear ALL local data");
  for (const std::string& name : credentials) EXPECT_FALSE(std::filesystem::exists(DataDir() / name)) << name;
  EXPECT_TRUE(std::filesystem::exists(DataDir() / "kept.dat"));
  EXPECT_EQ(QFPlayerPrefs::GetPref(UserManager::userPayingStatusKey, -1), -1);
}

}  // namespace
}  // namespace Quenfold
