// A process that queues tracking events with one of the own trackers, makes sure they are stored
// (the own tracker saves its queue as at a pause, the older one writes its table), says "saved"
// and waits to be killed. The analytics tests kill it with SIGKILL and deliver what it left.
//   analytics_kill_child <own|older> <data folder> <events>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "analytics/trackers/qf_analytics_tracker.h"
#include "analytics/trackers/qf_analytics_tracker_v2.h"
#include "core/bus/application_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/tracking_channel.h"
#include "core/config/config_base_urls.h"
#include "core/config/config_manager.h"
#include "core/config/config_reader.h"
#include "core/config/config_urls.h"
#include "core/storage/db_helper.h"
#include "core/storage/qf_db_manager.h"
#include "platform/frame/clock.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"

namespace {

void LogKillChildEvent(int i) {
  Quenfold::TrackingChannel::LogEvent e;
  e.category = "Round";
  e.action = "Won";
  e.label = "e" + std::to_string(i);
  e.timestamp = platform::Clock::UnixNowMilliseconds();
  Quenfold::EventBus::Instance().Publish(e);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: analytics_kill_child <own|older> <data folder> <events>\n");
    return 2;
  }
  const std::string_view mode = argv[1];
  platform::Application::SetPersistentDataPath(argv[2]);
  const int count = std::atoi(argv[3]);
  platform::Engine engine;
  if (mode == "own") {
    // An address, or the tracker keeps nothing; the child is killed long before its first upload.
    Quenfold::ConfigReader reader(R"({"class":"ConfigBaseUrls","configType":"Staging","qfanalytics_base":"http://127.0.0.1:9/{project}"})",
                                  "ConfigBaseUrls.json");
    auto urls = std::make_shared<Quenfold::ConfigBaseUrls>();
    urls->Read(reader);
    Quenfold::ConfigManager::ConfigUrls().SetConfigBaseUrls(urls);
    auto* tracker = platform::SceneObject::Create("TrackingManager")->AddComponent<Quenfold::QFAnalyticsTrackerV2>();
    tracker->Init();
    for (int i = 0; i < count; ++i) LogKillChildEvent(i);
    Quenfold::ApplicationChannel::AfterApplicationPaused paused;
    Quenfold::EventBus::Instance().Publish(paused);
    tracker->Storage()->Flush();
  } else {
    Quenfold::QFDBManager::dbHelperInstance = &Quenfold::DBHelper::GetInstance(Quenfold::QFDBManager::DB_FILE);
    platform::SceneObject::Create("QFAnalytics")->AddComponent<Quenfold::QFAnalyticsTracker>();
    engine.Tick(1.0f / 60.0f);
    for (int i = 0; i < count; ++i) LogKillChildEvent(i);
    // The writes' debounce runs out.
    for (int frame = 0; frame < 60; ++frame) engine.Tick(1.0f / 60.0f);
    const int rows = Quenfold::DBHelper::GetInstance(Quenfold::QFDBManager::DB_FILE)
                         .ExecuteScalar<int>("SELECT COUNT(1) FROM QFAnalyticsSchema");
    if (rows != count) {
      std::fprintf(stderr, "analytics_kill_child: %d rows written of %d\n", rows, count);
      return 1;
    }
  }
  std::printf("saved\n");
  std::fflush(stdout);
  for (;;) ::pause();
}
