#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/base/model_animator.h"
#include "core/bus/event_bus.h"
#include "core/config/config_base_urls.h"
#include "core/config/config_manager.h"
#include "core/config/config_reader.h"
#include "core/config/config_urls.h"
#include "net/web/web_request.h"
#include "net/web_request_channel.h"
#include "platform/net/http_client.h"
#include "platform/net/java_system_properties.h"
#include "platform/scene/scene_object.h"
#include "support/net/loopback_server.h"
#include "support/storage_fixture.h"

// A storage test whose server calls go to loopback servers: the HTTP client on its
// default settings plus the test CA, the routine host of plain models in the scene, and every
// WebRequestComplete recorded in `completions`.
class NetTest : public StorageTest {
 protected:
  static constexpr const char* kDebugCode = "0a1b2c3d4e5f6a7b";

  NetTest() {
    ResetNet();
    platform::HttpClient::Settings settings;
    settings.caFile = qftest::LoopbackServer::CaFile();
    platform::HttpClient::Instance().SetSettings(settings);
    Quenfold::WebRequest::SetDebugAccessCodeForTests(std::string(kDebugCode));
    platform::SceneObject::Create(Quenfold::QFModel::kRoutineHostName)->AddComponent<Quenfold::ModelAnimator>();
    Quenfold::EventBus::Instance().AddListener<Quenfold::WebRequestChannel::WebRequestComplete>(
        this, [this](Quenfold::WebRequestChannel::WebRequestComplete& e) { completions.push_back(e); });
  }

  void TearDown() override {
    // Nothing may keep the engine's workers waiting on a server.
    platform::HttpClient::Instance().CancelAll();
    StorageTest::TearDown();
  }

  ~NetTest() override {
    Quenfold::EventBus::Instance().RemoveAllListeners(this);
    ResetNet();
  }

  static void ResetNet() {
    platform::HttpClient::ResetForTests();
    platform::JavaSystemProperties::ResetForTests();
    Quenfold::WebRequest::SetDebugAccessCodeForTests(std::nullopt);
  }

  // Runs frames until `done` holds, waiting between frames for the HTTP worker (on a condition,
  // never a sleep). False when the real-time limit passes first.
  // The limit only ends a failing wait: a sanitizer build on a busy machine may take many seconds.
  bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(30)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    platform::HttpClient& client = platform::HttpClient::Instance();
    for (;;) {
      const std::uint64_t seen = client.CompletedCount();
      Step();
      if (done()) return true;
      if (std::chrono::steady_clock::now() > deadline) return false;
      client.WaitForCompletion(seen, std::chrono::milliseconds(20));
    }
  }

  // The API base of the configuration points at this address.
  static void UseApiBase(const std::string& base) {
    Quenfold::ConfigReader reader(R"({"class":"ConfigBaseUrls","configType":"Staging","qfapi_base":")" + base + "\"}",
                                  "ConfigBaseUrls.json");
    auto urls = std::make_shared<Quenfold::ConfigBaseUrls>();
    urls->Read(reader);
    Quenfold::ConfigManager::ConfigUrls().SetConfigBaseUrls(urls);
  }

  std::vector<Quenfold::WebRequestChannel::WebRequestComplete> completions;
};
