// The Sedrin diamond shop's free package on the shipped binary, against the loopback document
// service serving a campaign that puts the local ad network's rewarded video in the shop: each
// watched video pays one diamond, five a run and ten a UTC day, and the next UTC day offers it again.
// The runs start their wall clock on a day of their own (QF_CLOCK_START), so the day's limit is
// tried across midnight without waiting for one.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "game_run.h"
#include "support/net/document_service.h"
#include "qf_build_paths.h"

namespace {

using qftest::DocumentService;
using qftest::GameRun;
using qftest::LoopbackServer;

constexpr std::int64_t kDay = 86400;

std::size_t CountOf(const std::string& log, const std::string& line) {
  std::size_t count = 0;
  for (std::size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + line.size())) ++count;
  return count;
}

// One campaign: the ad network's rewarded video in the diamond shop's placement.
std::string RewardedInShopDocument() {
  const nlohmann::json always = {{"AND", {{{"param", "sdk_version"}, {"op", "="}, {"val", "2.7"}}}}};
  const nlohmann::json video = {{"type", "MOBILE_ADMOB_REWARDED"}, {"chance", 5}, {"slug", "shop_video"},
                                {"placeholders", {"MOBILE_REWARDED_IN_SHOP"}}, {"conditions", always}};
  return nlohmann::json{{"data", {{"banners", {video}}, {"baseUrls", nlohmann::json::array()}}}, {"hash", "shop-video-1"}}.dump();
}

class RewardedAdAppTest : public ::testing::Test {
 protected:
  RewardedAdAppTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qf-rewarded-ad-XXXXXX").string();
    if (char* made = ::mkdtemp(pattern.data())) dir_ = made;
    documents.Server().Route("/xpromo/Get", [](const LoopbackServer::Request&, int) {
      return LoopbackServer::Reply::Ok(RewardedInShopDocument());
    });
  }
  ~RewardedAdAppTest() override {
    ::unsetenv("QF_CLOCK_START");
    documents.Server().Stop();
    std::error_code ignored;
    if (!dir_.empty() && dir_.filename().string().starts_with("qf-rewarded-ad-")) std::filesystem::remove_all(dir_, ignored);
  }

  // One run on the same data folder, its wall clock starting at `clock`: the shop opens again after
  // each claim or watched ad, and its free cells are tapped as they come up.
  std::string RunAt(std::int64_t clock) {
    ::setenv("QF_CLOCK_START", std::to_string(clock).c_str(), 1);
    const std::vector<std::string> args = {"--variant", "sedrin", "--headless", "--frames", "1500", "--time-scale", "100",
                                           "--data-dir", (dir_ / "data").string(), "--server", documents.BaseUrl(),
                                           "--server-ca", LoopbackServer::CaFile(),
                                           "--debug", "Shops/Keep the shop open",
                                           "--debug", "UI/Tap when shown=FreePackage daily_free_nonPayer/Button",
                                           "--debug", "UI/Tap when shown=FreePackage ads_free_nonPayer/Button"};
    const GameRun run = qftest::RunGame(QF_APP_BINARY, args, dir_);
    EXPECT_EQ(run.exitCode, 0) << run.Tail();
    const std::string log = run.Log();
    EXPECT_EQ(log.find("[Exception]"), std::string::npos) << Tail(log);
    return log;
  }
  static std::string Tail(const std::string& log) { return log.substr(log.size() > 6000 ? log.size() - 6000 : 0); }

  DocumentService documents{LoopbackServer::Tls::On};
  std::filesystem::path dir_;
};

TEST_F(RewardedAdAppTest, FiveVideosARunTenADayAndTheNextUtcDayOffersThemAgain) {
  // A day of the runs' own, a few days ahead of the real one, so nothing stored belongs to it.
  const std::int64_t day = (static_cast<std::int64_t>(std::time(nullptr)) / kDay + 3) * kDay;
  struct Case {
    const char* when;
    std::int64_t clock;
    std::size_t videos;
    const char* lastCount;  // the limits after the run's last video
  };
  const Case runs[] = {
      {"the first run of the day", day + 10 * 3600, 5, "session:5/5 daily:5/10"},
      {"a second run the same day", day + 11 * 3600, 5, "session:5/5 daily:10/10"},
      {"a minute before the next UTC midnight", day + kDay - 60, 0, nullptr},
      {"a minute after it", day + kDay + 60, 5, "session:5/5 daily:5/10"},
  };
  for (const Case& c : runs) {
    SCOPED_TRACE(c.when);
    const std::string log = RunAt(c.clock);
    // The shop came up once more after the run's last video, without it.
    const std::size_t lastVideo = log.rfind("Ads free cooldown increased");
    EXPECT_NE(log.find("NTVM NodeEnter MagicShopNode", lastVideo == std::string::npos ? 0 : lastVideo), std::string::npos)
        << Tail(log);
    EXPECT_EQ(CountOf(log, "taps FreePackage ads_free_nonPayer/Button"), c.videos) << Tail(log);
    EXPECT_EQ(CountOf(log, "AdMobRewardedManager <Received both events>"), c.videos) << "each tap plays one rewarded video";
    EXPECT_EQ(CountOf(log, "AddDiamonds 1\n"), c.videos) << "one diamond a rewarded video";
    EXPECT_EQ(CountOf(log, "Ads free cooldown increased"), c.videos);
    if (c.lastCount != nullptr) {
      EXPECT_NE(log.find(std::string("Ads free cooldown increased [AdsFreeCooldownDiamonds: ") + c.lastCount), std::string::npos)
          << Tail(log);
    }
  }
}

}  // namespace
