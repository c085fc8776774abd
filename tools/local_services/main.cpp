// The loopback document, leaderboard, quest, event-list and cross-promotion campaign services on one address, for
// trying a development build by hand (`quenfold --server URL --server-ca FILE`). It prints those two flags, then reads one
// command a line from its input:
//   landmarks [KIND]          landmark players on the board (default orlun_daily): a leader far
//                             ahead, three players, the landmark Lena and two players under her
//   seed KIND N               N players with N, N-1, ... 1 points
//   end KIND REWARD [SECONDS] the board's version ends now, its players owed REWARD; the new one
//                             lasts SECONDS (a week by default)
//   event [BUNDLE]            the event list holds one event of that bundle ("speed_climber"),
//                             running for two days from now; none without a bundle
//   sale | adbanner | rewarded [off]
//                             a magic sale in the start's interstitial, an ad network's banner in the
//                             rounds' strip, the ad network's rewarded video in the diamond shop
//   quit                      (or the end of the input)
// Boards are those of the shipped configuration's game; KIND is a board such as orlun_daily,
// tournament_weekly or global_weekly.
#include <atomic>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/render/png.h"
#include "platform/render/pixel_buffer.h"

#include "support/net/document_service.h"
#include "support/net/events_service.h"
#include "support/net/leaderboard_service.h"
#include "support/net/quest_service.h"
#include "qf_build_paths.h"

namespace {

nlohmann::json ShippedConfig(const std::string& resources) {
  std::ifstream in(resources + "/config/ConfigMain.json");
  return nlohmann::json::parse(in, nullptr, false);
}

std::string ShippedGame(const std::string& resources) {
  const nlohmann::json config = ShippedConfig(resources);
  return config.is_object() ? config.value("leaderboard_game", "") : "";
}

// The event list's address names the project in lower case.
std::string ShippedProject(const std::string& resources) {
  const nlohmann::json config = ShippedConfig(resources);
  std::string project = config.is_object() ? config.value("projectCode", "") : "";
  for (char& c : project) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return project;
}

// One event of the bundle, running for two days from a minute ago on the real clock.
qftest::EventsService::Event LocalEvent(const std::string& bundle) {
  qftest::EventsService::Event event;
  event.slug = bundle + "_local";
  event.bundle = bundle;
  event.start = static_cast<std::int64_t>(std::time(nullptr)) - 60;
  event.end = event.start + 48 * 3600;
  event.hasCompleted = true;
  event.challenge = true;
  event.rewardNotification = true;
  // A popup nobody closes would hold a run without a window.
  event.activePopup = false;
  return event;
}

nlohmann::ordered_json LocalQuest(const char* id, const char* event, const char* difficulty, int required, const char* title,
                                  const char* objective) {
  return {{"project", "QF"},          {"reward_type", "diamonds"}, {"reward_value", 2},
          {"event_type", event},      {"multiplier", 1},          {"required_value", required},
          {"difficulty", difficulty}, {"event_reset_type", "daily"}, {"title", {{"en", title}}},
          {"objective", {{"en", objective}}}, {"id", id}};
}

// A picture of a campaign: a vertical gradient with a round badge, as PNG bytes.
std::string CampaignPicture(int width, int height, platform::Color top, platform::Color bottom, platform::Color badge) {
  platform::PixelBuffer picture(width, height);
  for (int y = 0; y < height; ++y) {
    const float t = static_cast<float>(y) / static_cast<float>(height > 1 ? height - 1 : 1);
    const platform::Color row{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t, top.b + (bottom.b - top.b) * t, 1};
    for (int x = 0; x < width; ++x) {
      const float dx = static_cast<float>(x) - width * 0.5f, dy = static_cast<float>(y) - height * 0.36f;
      const float r = 0.22f * static_cast<float>(width < height ? width : height);
      picture.Set(x, y, dx * dx + dy * dy < r * r ? badge : row);
    }
  }
  const std::string path = "/tmp/local-services-campaign-" + std::to_string(width) + "x" + std::to_string(height) + ".png";
  platform::SavePng(path, picture);
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

nlohmann::json CampaignZone(const char* name, const char* type, float left, float top, float width, float height,
                            const char* text, float fontSize) {
  return {{"name", name}, {"type", type}, {"position", {{"left", left}, {"top", top}}},
          {"size", {{"width", width}, {"height", height}}}, {"clickable", 1}, {"text", text}, {"fontSize", fontSize}};
}

// A magic sale at the start of the app, of a package no shop of the game offers.
nlohmann::json SaleCampaign(const nlohmann::json& always) {
  nlohmann::json sale = {
      {"type", "MOBILE_SALE"}, {"chance", 5}, {"slug", "magic_sale"}, {"placeholders", {"MOBILE_INTERSTITIAL_START_APP"}},
      {"conditions", always},
      {"versions", {{{"slug", "m1"}, {"background_color", "#301018"},
                     {"image", {{"short", "interstitial.png"}, {"size", {{"width", 640}, {"height", 960}}}}},
                     {"packages", {{"nonpayer", "60_magic_5"}, {"regular", "60_magic_5"}, {"dolphin", "60_magic_5"}}},
                     {"zones", {CampaignZone("title", "ribbon", 10, 8, 80, 12, "##package_quantity## magic!", 6),
                                CampaignZone("buy", "button", 15, 76, 70, 11, "Buy for ##package_price##", 5)}}}}}};
  return sale;
}

// The campaigns: a sibling game's interstitial at the start of the app and its banner strip in
// rounds; with `sale`, a magic sale takes the interstitial's place, with `adbanner` an ad network's
// banner the strip's; with `rewarded` the diamond shop's free package plays the ad network's
// rewarded video.
std::string CampaignDocument(const std::string& pictureBase, bool sale, bool adBanner, bool rewarded) {
  const nlohmann::json always = {{"AND", {{{"param", "sdk_version"}, {"op", "="}, {"val", "2.7"}}}}};
  nlohmann::json interstitial = {
      {"type", "MOBILE_INTERSTITIAL"}, {"chance", 5}, {"slug", "cravel_spring"}, {"bundle_id", "com.maker.cravel"},
      {"placeholders", {"MOBILE_INTERSTITIAL_START_APP"}}, {"conditions", always},
      {"versions", {{{"slug", "v1"}, {"background_color", "#101830"},
                     {"image", {{"short", "interstitial.png"}, {"size", {{"width", 640}, {"height", 960}}}}},
                     {"zones", {CampaignZone("play", "button", 15, 76, 70, 11, "Play now", 5)}}}}}};
  interstitial["versions"][0]["zones"][0]["other_text"] = "Get it free";
  nlohmann::json strip = {
      {"type", "MOBILE_BANNER"}, {"chance", 5}, {"slug", "sedrin_strip"}, {"bundle_id", "com.maker.sedrin"},
      {"placeholders", {"MOBILE_BANNER_IN_GAME_ROUND_SP"}}, {"conditions", always},
      {"versions", {{{"slug", "s1"}, {"image", {{"short", "strip.png"}, {"size", {{"width", 1080}, {"height", 150}}}}},
                     {"zones", {CampaignZone("get", "button", 62, 20, 34, 60, "Play Sedrin", 30)}}}}}};
  if (sale) interstitial = SaleCampaign(always);
  if (adBanner) {
    strip = {{"type", "MOBILE_ADMOB_BANNER"}, {"chance", 5}, {"slug", "ad_strip"},
             {"placeholders", {"MOBILE_BANNER_IN_GAME_ROUND_SP"}}, {"conditions", always}};
  }
  nlohmann::json banners = {interstitial, strip};
  if (rewarded) {
    banners.push_back({{"type", "MOBILE_ADMOB_REWARDED"}, {"chance", 5}, {"slug", "shop_video"},
                       {"placeholders", {"MOBILE_REWARDED_IN_SHOP"}}, {"conditions", always}});
  }
  const std::string hash = std::string("local-1") + (sale ? "-sale" : "") + (adBanner ? "-ad" : "") + (rewarded ? "-video" : "");
  return nlohmann::json{{"data", {{"banners", banners}, {"baseUrls", {pictureBase}}}}, {"hash", hash}}.dump();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string resources = argc > 1 ? argv[1] : QF_RESOURCES_DIR;
  const std::string game = ShippedGame(resources);
  if (game.empty()) {
    std::fprintf(stderr, "local-services: no leaderboard game in %s/config/ConfigMain.json\n", resources.c_str());
    return 1;
  }
  qftest::DocumentService documents(qftest::LoopbackServer::Tls::On);
  qftest::LeaderboardService leaderboards;
  leaderboards.AlsoServeOn(documents.Server());
  // A few daily quests of each difficulty, on the real clock.
  qftest::QuestService quests;
  quests.UseClock([] { return static_cast<std::int64_t>(std::time(nullptr)); });
  quests.SetCatalogue({LocalQuest("win4k", "win_4k", "Easy", 1, "Four kings", "Win a round with the four kings"),
                       LocalQuest("rounds", "round_won", "Easy", 3, "Winner", "Win 3 rounds"),
                       LocalQuest("cards", "cards_sent_to_foundation", "Easy", 100, "Builder", "Send 100 cards home"),
                       LocalQuest("magic", "magic_used", "Medium", 2, "Magician", "Use magic 2 times"),
                       LocalQuest("undo", "first_undo_in_round", "Medium", 3, "Second thoughts", "Undo in 3 rounds"),
                       LocalQuest("champion", "tournament_won", "Hard", 1, "Champion", "Win a tournament")});
  quests.AlsoServeOn(documents.Server());
  using Reply = qftest::LoopbackServer::Reply;
  const std::string pictureBase = documents.BaseUrl().substr(std::string("https:").size()) + "/xpromo/pictures/";
  auto sale = std::make_shared<std::atomic<bool>>(false);
  auto adBanner = std::make_shared<std::atomic<bool>>(false);
  auto rewarded = std::make_shared<std::atomic<bool>>(false);
  documents.Server().Route("/xpromo/Get", [pictureBase, sale, adBanner, rewarded](const qftest::LoopbackServer::Request&, int) {
    return Reply::Ok(CampaignDocument(pictureBase, sale->load(), adBanner->load(), rewarded->load()));
  });
  const std::string interstitialPicture = CampaignPicture(640, 960, platform::Color::FromBytes(40, 90, 170),
                                                          platform::Color::FromBytes(10, 30, 80), platform::Color::FromBytes(230, 80, 60));
  const std::string stripPicture = CampaignPicture(1080, 150, platform::Color::FromBytes(30, 120, 70),
                                                   platform::Color::FromBytes(10, 60, 30), platform::Color::FromBytes(250, 200, 60));
  documents.Server().Route("/xpromo/pictures/interstitial.png",
                           [interstitialPicture](const qftest::LoopbackServer::Request&, int) { return Reply::Ok(interstitialPicture); });
  documents.Server().Route("/xpromo/pictures/strip.png",
                           [stripPicture](const qftest::LoopbackServer::Request&, int) { return Reply::Ok(stripPicture); });
  // No event runs until a line asks for one ("event speed_climber").
  qftest::EventsService events(ShippedProject(resources));
  events.AlsoServeOn(documents.Server());
  std::printf("--server %s --server-ca %s\n", documents.BaseUrl().c_str(), qftest::LoopbackServer::CaFile().c_str());
  std::fflush(stdout);

  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream words(line);
    std::string command, kind;
    words >> command >> kind;
    if (command == "quit") break;
    if (command == "landmarks") {
      if (kind.empty()) kind = "orlun_daily";
      leaderboards.AddLandmark(game, kind, "lm-leader", "Queen Mab", 1'000'000);
      for (int i = 0; i < 3; ++i)
        leaderboards.AddPlayer(game, kind, "above-" + std::to_string(i), "Player " + std::to_string(i + 1), 8 - i);
      leaderboards.AddLandmark(game, kind, "lm-lena", "Lena", 5);
      for (int i = 0; i < 2; ++i)
        leaderboards.AddPlayer(game, kind, "below-" + std::to_string(i), "Player " + std::to_string(i + 4), 3 - i);
    } else if (command == "seed") {
      int count = 0;
      words >> count;
      leaderboards.Seed(game, kind, count);
    } else if (command == "end") {
      int reward = 0;
      long long length = 0;
      words >> reward;
      if (!(words >> length) || length <= 0) length = 604800;
      leaderboards.EndVersion(game, kind, reward, length);
    } else if (command == "event") {
      if (kind.empty()) {
        events.SetEvents({});
      } else {
        events.SetEvents({LocalEvent(kind)});
      }
    } else if (command == "sale") {
      sale->store(kind != "off");
    } else if (command == "adbanner") {
      adBanner->store(kind != "off");
    } else if (command == "rewarded") {
      rewarded->store(kind != "off");
    } else if (!command.empty()) {
      std::fprintf(stderr, "local-services: unknown command \"%s\"\n", command.c_str());
      continue;
    }
    if (!command.empty()) std::printf("ok %s\n", command.c_str());
    std::fflush(stdout);
  }
  documents.Server().Stop();
  return 0;
}
