#include "services/feedback/feedback_details.h"

#include <memory>

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <nlohmann/json.hpp>

#include "account/dxl/dxl_document.h"
#include "account/dxl_manager.h"
#include "account/facebook/facebook_manager.h"
#include "account/facebook_user_data.h"
#include "account/user_manager.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "board/player_helper/player_helper.h"
#include "core/bus/announced_provider.h"
#include "core/config/config_main.h"
#include "core/config/config_manager.h"
#include "core/config/config_version.h"
#include "core/storage/device_facts.h"
#include "core/storage/device_utils.h"
#include "core/util/logger.h"
#include "economy/store/order_id_history_manager.h"
#include "orlun/storage/player_storage_orlun_base.h"
#include "platform/render/screen.h"
#include "platform/system/application.h"
#include "round/deals/shuffle_id_usage_manager.h"
#include "round/game/game_klondike_base.h"
#include "round/i_player_auto_controller.h"
#include "round/players/player.h"
#include "round/players/player_managers.h"

namespace Quenfold {

namespace {

constexpr std::size_t kFeedbackOrderIds = 10;

std::string FeedbackPlatformName() {
  switch (DeviceFacts::Current().Platform()) {
    case DeviceFacts::RuntimePlatform::Android: return "Android";
    case DeviceFacts::RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
    case DeviceFacts::RuntimePlatform::WebGLPlayer: return "WebGLPlayer";
    case DeviceFacts::RuntimePlatform::tvOS: return "tvOS";
    case DeviceFacts::RuntimePlatform::Other: break;
  }
  return platform::Application::Platform();
}

std::string FeedbackBusinessToken() {
  if (!FacebookManager::HasInstance()) return {};
  const FacebookManager& facebook = FacebookManager::Instance();
  if (!facebook.isLoggedInAndHasData()) return {};
  std::shared_ptr<const FacebookUserData> user = facebook.GetUserData();
  return user != nullptr ? user->TokenForBusiness() : std::string();
}

Player* FeedbackLocalPlayer(UserManager* users) {
  return users != nullptr ? dynamic_cast<Player*>(users->userPlayer()) : nullptr;
}

std::string FeedbackHelperMagic(Player* player) {
  if (player != nullptr && player->managers && player->managers->playerAutoController != nullptr) {
    return std::to_string(player->managers->playerAutoController->GetMagicUsed());
  }
  GameKlondikeBase* game = AnnouncedProvider<GameKlondikeBase>();
  BoardV2::SolitaireBoardModel* board = game != nullptr ? game->GetUserBoard() : nullptr;
  BoardV2::PlayerHelper* helper =
      board != nullptr && board->managers ? board->managers->GetComponent<BoardV2::PlayerHelper>() : nullptr;
  return helper != nullptr ? std::to_string(helper->GetMagicUsed()) : std::string();
}

std::string FeedbackOrderIds() {
  const QFIAP::OrderIDHistoryManager* history = QFIAP::OrderIDHistoryManager::Instance();
  if (history == nullptr) return {};
  std::string joined;
  for (const std::string& id : history->GetLastOrderIds(kFeedbackOrderIds)) joined += (joined.empty() ? "" : ",") + id;
  return joined;
}

}  // namespace

FeedbackDetails FeedbackDetails::Collect(const DXLManager* dxl, UserManager* users, PlayerStorageOrlunBase* storage,
                                         const ShuffleIDUsageManager* shuffleUsage) {
  const DeviceFacts& device = DeviceFacts::Current();
  const DXLDocument* document = dxl != nullptr ? dxl->currentDocument : nullptr;
  Player* player = FeedbackLocalPlayer(users);
  FeedbackDetails details;
  details.members = {
      {"app_name", ConfigManager::ConfigMain().App_name()},
      {"app_version", ConfigManager::ConfigVersion().GetFullVersion()},
      {"platform", FeedbackPlatformName()},
      {"dxl_id", document != nullptr ? document->dxlID : std::string()},
      {"btoken", FeedbackBusinessToken()},
      {"device_id", QFDeviceID::deviceUniqueIdentifier()},
      {"device_model", device.DeviceModel()},
      {"device_name", device.DeviceName()},
      {"os_version", device.OperatingSystem()},
      {"screen_resolution", std::to_string(platform::Screen::Width()) + " x " + std::to_string(platform::Screen::Height())},
      {"shuffle_id", storage != nullptr ? std::to_string(storage->ShuffleID()) : std::string()},
      {"ai_helper_level", player != nullptr ? std::to_string(player->GetLevel(false)) : std::string()},
      {"ai_helper_magic", FeedbackHelperMagic(player)},
      {"order_id_history", FeedbackOrderIds()},
  };
  if (shuffleUsage != nullptr && shuffleUsage->CurrentRoundData()) {
    std::string scenario = ShuffleIDUsageManager::ParseMagicMovesIntoScenario(&shuffleUsage->CurrentRoundData()->aiHelperMoveMagicUsage);
    if (!scenario.empty()) details.members.emplace_back("ai_helper_scenario", std::move(scenario));
  }
  return details;
}

std::string FeedbackDetails::ToJsonText() const {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (const auto& [name, value] : members) object[name] = value;
  // A text that is not UTF-8 (a device name, say) is mended rather than failing the whole form.
  return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

const std::string* FeedbackDetails::Find(std::string_view name) const {
  for (const auto& [key, value] : members) {
    if (key == name) return &value;
  }
  return nullptr;
}

bool FeedbackEmailIsValid(std::string_view address) {
  UErrorCode status = U_ZERO_ERROR;
  static const std::unique_ptr<icu::RegexPattern> pattern(icu::RegexPattern::compile(
      icu::UnicodeString::fromUTF8(R"(\w+([-+.']\w+)*@\w+([-.]\w+)*\.\w+([-.]\w+)*)"), 0, status));
  if (pattern == nullptr || U_FAILURE(status)) {
    Logger::Error("The e-mail pattern does not compile");
    return false;
  }
  status = U_ZERO_ERROR;
  const icu::UnicodeString text = icu::UnicodeString::fromUTF8(icu::StringPiece(address.data(), static_cast<int32_t>(address.size())));
  std::unique_ptr<icu::RegexMatcher> matcher(pattern->matcher(text, status));
  if (matcher == nullptr || U_FAILURE(status)) return false;
  if (!matcher->find()) return false;
  matcher->reset();
  const icu::UnicodeString rest = matcher->replaceAll(icu::UnicodeString(), status);
  return U_SUCCESS(status) && rest.isEmpty();
}

}  // namespace Quenfold
