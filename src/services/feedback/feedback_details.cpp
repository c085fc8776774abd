/*
 * Gathers the facts sent along with the player's own words, turns them into JSON, and decides
 * whether an e-mail address is acceptable. Collect copies what it reads into name and text pairs,
 * so the result no longer depends on the managers; ToJsonText and Find work on those pairs alone.
 * The address check stands apart: it uses an ICU pattern compiled once, and refuses every address
 * when that pattern is unavailable.
 */
#include "services/feedback/feedback_details.h"

#include <memory>
#include <string>
#include <string_view>

#include <unicode/uregex.h>
#include <unicode/ustring.h>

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
#include "core/util/icu_library.h"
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

// Other leaves the switch and takes the platform layer's own name; a new enumerator would go the
// same way until it gets a case.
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

// The cast gives null both for no player and for one of another type, so callers have to test the
// result.
Player* FeedbackLocalPlayer(UserManager* users) {
  return users != nullptr ? dynamic_cast<Player*>(users->userPlayer()) : nullptr;
}

// Prefers the player's automatic controller, then the helper on the user's board in the announced
// game. A count of zero is sent as "0"; an empty text means that neither was found.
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
  // The comma is chosen before the id is appended, so the first gets none: A1 and B2 become
  // "A1,B2".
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
  // The order here is the order of the JSON members, and these names are present even when their
  // text is empty.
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
  // The scenario is the one member that can be absent: it needs data of a current round and magic
  // moves that yield some text.
  if (shuffleUsage != nullptr && shuffleUsage->CurrentRoundData()) {
    std::string scenario = ShuffleIDUsageManager::ParseMagicMovesIntoScenario(&shuffleUsage->CurrentRoundData()->aiHelperMoveMagicUsage);
    if (!scenario.empty()) details.members.emplace_back("ai_helper_scenario", std::move(scenario));
  }
  return details;
}

std::string FeedbackDetails::ToJsonText() const {
  // The ordered object keeps insertion order, where nlohmann's default one would sort the names.
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (const auto& [name, value] : members) object[name] = value;
  // A text that is not UTF-8 (a device name, say) is mended rather than failing the whole form.
  return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// The pointer leads into members, so it holds until the vector changes or the details are
// destroyed. Null means no such name, unlike a name with an empty text.
const std::string* FeedbackDetails::Find(std::string_view name) const {
  for (const auto& [key, value] : members) {
    if (key == name) return &value;
  }
  return nullptr;
}

namespace {

// ICU's regular expressions, looked up at the first address checked; the pattern is compiled once
// and each check works on its own copy of it.
struct EmailPattern {
  // These are filled before the constructor body runs, which can therefore test them together;
  // afterwards a non-null compiled pattern is the sign that they can all be called.
  decltype(&u_strFromUTF8WithSub) fromUtf8 = QF_ICU_FUNCTION(u_strFromUTF8WithSub);
  decltype(&uregex_clone) clone = QF_ICU_FUNCTION(uregex_clone);
  decltype(&uregex_setText) setText = QF_ICU_FUNCTION(uregex_setText);
  decltype(&uregex_findNext) findNext = QF_ICU_FUNCTION(uregex_findNext);
  decltype(&uregex_reset) reset = QF_ICU_FUNCTION(uregex_reset);
  decltype(&uregex_replaceAll) replaceAll = QF_ICU_FUNCTION(uregex_replaceAll);
  decltype(&uregex_close) close = QF_ICU_FUNCTION(uregex_close);
  URegularExpression* compiled = nullptr;

  EmailPattern() {
    const auto open = QF_ICU_FUNCTION(uregex_open);
    if (open == nullptr || fromUtf8 == nullptr || clone == nullptr || setText == nullptr || findNext == nullptr ||
        reset == nullptr || replaceAll == nullptr || close == nullptr) {
      return;
    }
    // \w knows every script.
    static constexpr std::u16string_view kPattern = uR"(\w+([-+.']\w+)*@\w+([-.]\w+)*\.\w+([-.]\w+)*)";
    UErrorCode status = U_ZERO_ERROR;
    compiled = open(kPattern.data(), static_cast<int32_t>(kPattern.size()), 0, nullptr, &status);
    if (U_FAILURE(status)) compiled = nullptr;
  }
};

// UTF-16 as ICU reads it, a broken sequence becoming U+FFFD. Empty when it cannot be converted.
std::u16string AddressAsUtf16(const EmailPattern& icu, std::string_view address) {
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = 0;
  // The first pass has no buffer and just learns the length, so an overflow report is the expected
  // answer.
  icu.fromUtf8(nullptr, 0, &length, address.data(), static_cast<int32_t>(address.size()), 0xFFFD, nullptr, &status);
  if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return {};
  std::u16string text(static_cast<std::size_t>(length), u'\0');
  // ICU functions return at once when handed a failure code, so the overflow must be cleared
  // before the second pass.
  status = U_ZERO_ERROR;
  icu.fromUtf8(text.data(), length, &length, address.data(), static_cast<int32_t>(address.size()), 0xFFFD, nullptr,
               &status);
  // The buffer is exactly as long as the text, with no room for a terminator; ICU answers that
  // with a warning, which U_FAILURE does not count.
  return U_FAILURE(status) ? std::u16string() : text;
}

}  // namespace

bool FeedbackEmailIsValid(std::string_view address) {
  static const EmailPattern icu;
  if (icu.compiled == nullptr) {
    Logger::Error("The e-mail pattern does not compile");
    return false;
  }
  UErrorCode status = U_ZERO_ERROR;
  // The clone has its own text and match position, so calls do not disturb one another, and the
  // pointer closes it on every return.
  const std::unique_ptr<URegularExpression, decltype(icu.close)> matcher(icu.clone(icu.compiled, &status), icu.close);
  if (matcher == nullptr || U_FAILURE(status)) return false;
  const std::u16string text = AddressAsUtf16(icu, address);
  // ICU keeps this pointer instead of copying, so text has to stay alive and unchanged until the
  // matcher's last use.
  icu.setText(matcher.get(), text.data(), static_cast<int32_t>(text.size()), &status);
  // At least one match is required: without this an empty address, or one that failed conversion,
  // would leave nothing over below and pass.
  if (U_FAILURE(status) || !icu.findNext(matcher.get(), &status) || U_FAILURE(status)) return false;
  icu.reset(matcher.get(), 0, &status);
  // The address is nothing but matches: replaced by nothing, nothing is left.
  const int32_t rest = icu.replaceAll(matcher.get(), u"", 0, nullptr, 0, &status);
  return rest == 0 && U_SUCCESS(status);
}

}  // namespace Quenfold
