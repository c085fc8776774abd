// The leaderboards' stored records of any bytes: "orlun_ldb_last_data" as the settings keep it, and
// the cloud document's leaderboard members ("leaderboard_data", "ldb_last_reward_v" and the
// tournament multipliers) when the input is a custom-data object. The last data is taken whole,
// and then writes back to itself, or refused with an error that names where it broke; the
// document's members never raise and never give a viewed version below 0.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

#include "account/dxl/dxl_document.h"
#include "account/dxl_manager.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "fuzz/fuzz_support.h"
#include "leaderboards/leaderboard_tournament_score.h"
#include "leaderboards/manager/leaderboard_manager_tournament.h"
#include "leaderboards/manager/orlun_leaderboard_dxl_data.h"
#include "leaderboards/manager/orlun_leaderboard_manager.h"
#include "platform/scene/engine.h"

namespace {

using namespace Quenfold;

void LastData(const std::string& text) {
  LastLeaderboardDataDictionary data;
  try {
    data = OrlunLeaderboardManager::LastDataFromJson(text);
  } catch (const Json::parse_error&) {
    return;  // not JSON at all
  } catch (const std::invalid_argument& e) {
    const std::string why = e.what();
    QuenfoldFuzz::Check(why.find("keys") != std::string::npos || why.find("values") != std::string::npos ||
                            why.find("object") != std::string::npos,
                        "a refusal names where the last data broke");
    return;
  }
  for (const auto& [type, record] : data) {
    QuenfoldFuzz::Check(LeaderboardTypes::IsORLType(type), "only Orlun kinds are taken");
  }
  const std::string written = OrlunLeaderboardManager::LastDataToJson(data);
  const LastLeaderboardDataDictionary again = OrlunLeaderboardManager::LastDataFromJson(written);
  QuenfoldFuzz::Check(OrlunLeaderboardManager::LastDataToJson(again) == written, "the last data writes back to itself");
}

class Cloud : public DXLManager {};

void DocumentMembers(const Json& custom) {
  Json game = Json::object({{"game_id", "ORL1"}, {"custom_data", custom}});
  Json data = Json::object({{"globals", Json::object({{"device_id", "device-1"}})},
                            {"games", Json::array({game})},
                            {"now", 1700000000},
                            {"new_user", false},
                            {"dxlId", "doc-1"}});
  DXLDocument document(Json::object({{"data", data}}), "ORL1");
  Cloud cloud;
  cloud.currentDocument = &document;
  OrlunLeaderboardDXLData records;
  records.dxlManager = &cloud;
  for (LeaderboardTypes::Types type : LeaderboardTypes::kAll) {
    QuenfoldFuzz::Check(records.GetLdbLastRewardVersionViewed(type) >= -1, "a viewed version is -1 or more");
    records.GetLastActiveEventBundleFromDXL(type);
  }
  records.GetCurrentDataFromDXL();
  LeaderboardManagerTournament tournament;
  tournament.dxl = &cloud;
  QuenfoldFuzz::Check(tournament.GetLastViewedRewardVersion() >= 0, "the weekly viewed version is never below 0");
  EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<DXLManager>>(&cloud));
  {
    LeaderboardTournamentScore score;
    QuenfoldFuzz::Check(score.scoreMultiplier != 0, "a document always loads a multiplier");
  }
  EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<DXLManager>>();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  QuenfoldFuzz::Run run;
  auto engine = std::make_unique<platform::Engine>();
  const std::string text(QuenfoldFuzz::Text(data, size));
  LastData(text);
  const Json custom = Json::parse(text, nullptr, false);
  if (!custom.is_discarded() && custom.is_object()) DocumentMembers(custom);
  return 0;
}
