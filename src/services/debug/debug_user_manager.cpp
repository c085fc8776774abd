/*
 * In debug builds, publishes named commands for testing the user's level, paying status, login
 * state and stored time settings, and for wiping local data. Start registers them and returns
 * early in other builds. The commands run later, so those that depend on a manager test for it
 * when they are called. Commands tied to the document module are added only when that module is
 * found and enabled.
 */
#include "services/debug/debug_user_manager.h"

#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

#include "account/dxl/dxl_backup_file.h"
#include "account/dxl_event_channel.h"
#include "account/dxl_manager.h"
#include "account/dxl_qf_module.h"
#include "account/player_properties_channel.h"
#include "account/stats/player_days_played.h"
#include "account/facebook/facebook_manager.h"
#include "account/facebook/facebook_storage.h"
#include "account/user_manager.h"
#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/storage/qf_player_prefs.h"
#include "core/util/invariant_text.h"
#include "core/util/logger.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/qf_screen.h"
#include "navigation/core/screen_type.h"
#include "navigation/flows/orlun_navigation_channel.h"
#include "platform/social/local_social_sdk.h"
#include "platform/system/application.h"
#include "round/players/player.h"
#include "round/players/player_ai_level_helper.h"

namespace Quenfold {

using Navigation::ScreenType;

namespace {

// What the account keeps outside the settings, in files of its own: the social session, the last
// user's record and "/me" answers, and the document backup. They go with the settings.
void DeleteCredentialFiles() {
  const std::filesystem::path folder = platform::Application::PersistentDataPath();
  // With an empty folder the joined names would be relative and the removals would hit the working
  // directory.
  if (folder.empty()) return;
  // The overloads taking an error code report file errors there instead of throwing, so a missing
  // or locked file does not stop the remaining deletions. A folder that cannot be opened gives an
  // end iterator and the loop is skipped.
  std::error_code ignored;
  std::filesystem::remove(folder / platform::social::LocalSocialSdk::kSessionFileName, ignored);
  std::filesystem::remove(folder / FacebookStorage::kLocalUserDataFile, ignored);
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
    if (entry.path().filename().string().starts_with(FacebookStorage::kMeCachePrefix)) {
      std::filesystem::remove(entry.path(), ignored);
    }
  }
  DXLBackupFile::Delete();
}

}  // namespace

void DebugUserManager::Add(const std::string& name, std::function<void()> command) {
  eventBus->Publish(DebugChannel::AddDebugFunction(name, std::move(command)));
}

// The level is set on the player first and announced afterwards, so that listeners and the
// requested sync find the new value. Without a user manager nothing is changed or published.
void DebugUserManager::SetLevel(int level) {
  if (userManager == nullptr) return;
  UserPlayerOf(*userManager)->SetLevel(level, true);
  eventBus->Publish(std::make_shared<PlayerPropertiesChannel::AiLevelPropertyUpdate>(level));
  eventBus->Publish(std::make_shared<DxlEventChannel::SyncDXLNow>());
}

void DebugUserManager::Start() {
  QFBehaviour::Start();
  if (!platform::Application::IsDebugBuild()) return;
  // Looked up once at start; while it is null, the level and paying-status commands do nothing.
  userManager = UserManager::HasInstance() ? &UserManager::Instance() : nullptr;

  // The helper is created inside the command, so the level is asked for when the command runs and
  // not at registration.
  Add("UserManager/Reset ai level (default)", [this] { SetLevel(PlayerAILevelHelper().GetDefaultLevel()); });
  Add("UserManager/Reset ai level (min)", [this] { SetLevel(PlayerAILevelHelper().minLevel()); });
  Add("UserManager/Reset ai level (max)", [this] { SetLevel(PlayerAILevelHelper().maxLevel()); });
  DebugChannel::AddDebugFunctionWithParam custom;
  custom.name = "UserManager/Reset ai level (custom)";
  custom.functionWithParam = [this](const std::string& text) {
    const std::optional<std::int32_t> level = InvariantText::ParseInt32(text);
    // Text that yields no number is ignored, and so is -1; any other number goes on as it stands,
    // so "7" sets level 7.
    if (!level || *level == -1) return;
    SetLevel(*level);
  };
  eventBus->Publish(custom);
  for (PayingStatus status : {PayingStatus::nonPayer, PayingStatus::regular, PayingStatus::dolphin, PayingStatus::whale}) {
    // The status is captured by value because the loop variable is gone by the time the command
    // runs.
    Add(std::string("UserManager/Set paying status ") + ToString(status), [this, status] {
      if (userManager != nullptr) userManager->SetUserPayingStatus(status);
    });
  }
  // Captures nothing and asks for the bus when run, so the command does not depend on this object
  // still existing.
  Add("UserManager/FB Session Expired Popup", [] {
    EventBus::Instance().Publish(NavigationChannel::Open(
        std::make_shared<Orlun::OrlunNavigationChannel::FacebookSessionExpiredScreen>(ScreenType::Modal), true));
  });
  Add("UserManager/FB refresh Token", [] {
    if (FacebookManager::HasInstance()) FacebookManager::Instance().RefreshUserAccessToken();
  });
  // Both login commands go through a static function and need no FacebookManager instance.
  Add("UserManager/FB local LoggedIn", [] { FacebookManager::SaveUserFBLoginStatusOnStorage(true); });
  Add("UserManager/FB local LoggedOut", [] { FacebookManager::SaveUserFBLoginStatusOnStorage(false); });

  DXLQFModule* documents = nullptr;
  // A null result and an InvalidOperationException are treated alike, as no module; the commands
  // below are then skipped while the wipe command is still added.
  try {
    TryGetQFModule(documents);
  } catch (const InvalidOperationException&) {
    documents = nullptr;
  }
  if (documents != nullptr && documents->enabled.AsBool()) {
    eventBus->AddListener<StickyChannel::ProviderRequestAsync<DXLManager>>(
        this, [this](StickyChannel::ProviderRequestAsync<DXLManager>& e) { dxlManager = e.Instance(); });
    Add("UserManager/DXL/DXL sync now", [] { EventBus::Instance().Publish(std::make_shared<DxlEventChannel::SyncDXLNow>()); });
    // Sets the static switch for the running game and the stored preference together, so the two
    // agree. The commands copy this local lambda, as they outlive Start.
    auto daysPlayedTime = [](bool local) {
      PlayerDaysPlayedDXL::useLocalTimeInsteadOfServerTime = local;
      QFPlayerPrefs::SetPref(PlayerDaysPlayedDXL::kDebugLocalTimeKey, local);
    };
    Add("UserManager/DaysPlayed/Use local time", [daysPlayedTime] { daysPlayedTime(true); });
    Add("UserManager/DaysPlayed/Use server time", [daysPlayedTime] { daysPlayedTime(false); });
    Add("UserManager/MagicBalance/Use local time", [] {
      QFPlayerPrefs::SetPref(kMagicBalanceLocalTime, true);
      // The tracking reports the magic balance again.
      EventBus::Instance().Publish(std::make_shared<DxlEventChannel::CustomDataUpdated>("mb_asap", Json("0"), true));
    });
    Add("UserManager/OrderData/Use server time", [] { QFPlayerPrefs::SetPref(kOrderDataLocalTime, false); });
    Add("UserManager/OrderData/Use local time", [] { QFPlayerPrefs::SetPref(kOrderDataLocalTime, true); });
    // Both deletion commands write the same preference, true for 5 minutes and false for 30 days,
    // so the last one used decides.
    Add("UserManager/OrderData/Delete after 5 minutes", [] { QFPlayerPrefs::SetPref(kOrderDataMinutesReset, true); });
    Add("UserManager/OrderData/Delete after 30 days", [] { QFPlayerPrefs::SetPref(kOrderDataMinutesReset, false); });
    Add("UserManager/MagicBalance/Use server time", [] { QFPlayerPrefs::SetPref(kMagicBalanceLocalTime, false); });
  }
  Add("UserManager/Clear ALL local data", [] {
    // The order matters: the emptied settings are saved before the quit, and the account files,
    // which lie outside the settings, are removed separately. Quitting comes last so that the game
    // does not carry on with values still held in memory.
    QFPlayerPrefs::ClearAll();
    QFPlayerPrefs::Save(true);
    DeleteCredentialFiles();
    Logger::Info("UserManager: every stored setting was deleted; quitting");
    platform::Application::Quit();
  });
}

}  // namespace Quenfold
