#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/analytics/analytics_sdk.h"
#include "platform/analytics/app_events_sdk.h"

namespace platform {
namespace {

// The stand-ins record what the game sends them for the whole session: each record must keep its
// newest entries only, or a long session's memory grows with every event.
TEST(AnalyticsSdkRecords, KeepOnlyTheNewestEntries) {
  struct Case {
    const char* record;
    std::size_t kept;
    std::function<void(int)> log;
    std::function<std::vector<std::string>()> read;
  };
  const Case cases[] = {
      {"analytics events", AnalyticsSdk::kKeptEvents,
       [](int i) { AnalyticsSdk::Instance().LogEvent("e" + std::to_string(i), {}); },
       [] {
         std::vector<std::string> names;
         for (const auto& e : AnalyticsSdk::Instance().Logged()) names.push_back(e.name);
         return names;
       }},
      {"app events", AppEventsSdk::kKept,
       [](int i) { AppEventsSdk::Instance().LogAppEvent("e" + std::to_string(i), std::nullopt, {}); },
       [] {
         std::vector<std::string> names;
         for (const auto& e : AppEventsSdk::Instance().Events()) names.push_back(e.name);
         return names;
       }},
      {"purchases", AppEventsSdk::kKept,
       [](int i) { AppEventsSdk::Instance().LogPurchase(1.0f, "e" + std::to_string(i), {}); },
       [] {
         std::vector<std::string> names;
         for (const auto& p : AppEventsSdk::Instance().Purchases()) names.push_back(p.currency);
         return names;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    AnalyticsSdk::ResetForTests();
    AppEventsSdk::ResetForTests();
    const int logged = static_cast<int>(c.kept) * 3 + 7;
    for (int i = 0; i < logged; ++i) c.log(i);
    const std::vector<std::string> names = c.read();
    EXPECT_GE(names.size(), c.kept);
    EXPECT_LT(names.size(), 2 * c.kept);
    // The newest, in order, the last one logged at the end.
    for (std::size_t i = 0; i < names.size(); ++i) {
      EXPECT_EQ(names[i], "e" + std::to_string(logged - static_cast<int>(names.size() - i)));
    }
  }
  AnalyticsSdk::ResetForTests();
  AppEventsSdk::ResetForTests();
}

}  // namespace
}  // namespace platform
