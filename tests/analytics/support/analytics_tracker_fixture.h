#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/bus/event_bus.h"
#include "core/bus/tracking_channel.h"
#include "core/config/config_base_urls.h"
#include "core/config/config_manager.h"
#include "core/config/config_reader.h"
#include "core/config/config_urls.h"
#include "platform/frame/clock.h"
#include "platform/frame/clock_wait.h"
#include "support/net/analytics_service.h"
#include "support/net/net_fixture.h"

// A server-call test with the analytics service on a loopback server and the configuration's
// analytics address pointing at it.
class AnalyticsTrackerTest : public NetTest {
 protected:
  AnalyticsTrackerTest() { UseAnalyticsBase(service.Server().BaseUrl() + "/collect/{project}"); }

  static void UseAnalyticsBase(const std::string& base) {
    Quenfold::ConfigReader reader(
        R"({"class":"ConfigBaseUrls","configType":"Staging","qfanalytics_base":")" + base + "\"}",
        "ConfigBaseUrls.json");
    auto urls = std::make_shared<Quenfold::ConfigBaseUrls>();
    urls->Read(reader);
    Quenfold::ConfigManager::ConfigUrls().SetConfigBaseUrls(urls);
  }

  // An event as a tracking source publishes it, stamped with the test clock.
  static Quenfold::TrackingChannel::LogEvent MakeEvent(const std::string& label, const std::string& category = "Session",
                                                      const std::string& action = "Start") {
    Quenfold::TrackingChannel::LogEvent e;
    e.category = category;
    e.action = action;
    e.label = label;
    e.timestamp = platform::Clock::UnixNowMilliseconds();
    return e;
  }
  static void Log(const std::string& label, const std::string& category = "Session", const std::string& action = "Start") {
    Quenfold::TrackingChannel::LogEvent e = MakeEvent(label, category, action);
    Quenfold::EventBus::Instance().Publish(e);
  }

  // The labels of events as the service read them ("l"), in order.
  static std::vector<std::string> Labels(const std::vector<nlohmann::ordered_json>& events) {
    std::vector<std::string> labels;
    for (const auto& e : events) labels.push_back(e.at("l").get<std::string>());
    return labels;
  }
  static std::vector<std::string> Numbered(const std::string& prefix, int from, int to) {
    std::vector<std::string> labels;
    for (int i = from; i < to; ++i) labels.push_back(prefix + std::to_string(i));
    return labels;
  }

  qftest::AnalyticsService service;
};
