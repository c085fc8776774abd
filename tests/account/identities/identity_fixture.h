#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "account/dxl/dxl_document.h"
#include "account/dxl_event_channel.h"
#include "account/dxl_qf_module.h"
#include "account/identities/dxl_manager_multiple_identities.h"
#include "account/i_social_login.h"
#include "account/support/fake_social_login.h"
#include "account/user_manager.h"
#include "core/app/qf_module_manager_mockup.h"
#include "core/bus/sticky_channel.h"
#include "core/config/game_utils.h"
#include "core/storage/device_utils.h"
#include "core/storage/qf_player_prefs.h"
#include "core/time/persistent_connection.h"
#include "navigation/screens/retry_blocker_channel.h"
#include "support/net/document_service.h"
#include "support/net/net_fixture.h"

// The connection as the document manager asks it.
class FakeConnection : public Quenfold::IPersistentConnectionManager {
 public:
  Quenfold::PersistentConnectionStatus GetCurrentStatus() const override { return status; }
  std::int64_t GetServerTimestampOffset() const override { return 0; }
  Quenfold::PersistentConnectionStatus status = Quenfold::PersistentConnectionStatus::Connected;
};

// The identity-aware document manager started through its module against the loopback document
// service, with a social login the test logs in and out.
class IdentityTest : public NetTest {
 protected:
  using ojson = nlohmann::ordered_json;
  using Reply = qftest::LoopbackServer::Reply;

  IdentityTest() {
    UseApiBase(service.BaseUrl());
    Quenfold::UserManager::SetInstance(&users);
    Quenfold::IPersistentConnectionManager::SetInstance(&connection);
    Quenfold::IEventBus& bus = Quenfold::EventBus::Instance();
    bus.Publish(std::make_shared<Quenfold::StickyChannel::ProviderRequestAsync<Quenfold::ISocialLogin>>(&social));
    bus.AddListener<Quenfold::DxlEventChannel::ResetDeviceFlags>(
        this, [this](Quenfold::DxlEventChannel::ResetDeviceFlags& e) { resets.push_back(e.isFromIdentitySwitch); });
    bus.AddListener<Quenfold::RetryBlockerChannel::ShowRetryBlocker>(
        this, [this](Quenfold::RetryBlockerChannel::ShowRetryBlocker& e) { retries.push_back(e.callbackOnPress); });
  }
  ~IdentityTest() override {
    Stop();
    Quenfold::IPersistentConnectionManager::SetInstance(nullptr);
    Quenfold::UserManager::SetInstance(nullptr);
  }

  // Starts the module with multiple identities; `migrated` stores the device's migration flag.
  Quenfold::DXLManagerMultipleIdentitiesSimplified& Start(bool migrated = true,
                                                          std::vector<std::pair<std::string, std::string>> properties = {}) {
    Stop();
    if (migrated) Quenfold::QFPlayerPrefs::SetPref(Quenfold::DXLManagerMultipleIdentitiesSimplified::kMigrateAccountToNewDXLKey, true);
    modules = std::make_unique<Quenfold::QFModuleManagerMockup>();
    auto module = std::make_unique<Quenfold::DXLQFModule>();
    module->GetPropertyByName("multiple_identities")->OverwriteValue("true");
    for (auto& [key, value] : properties) module->GetPropertyByName(key)->OverwriteValue(value);
    module->OnReady = [this](bool success) { loaded.push_back(success); };
    module_ = modules->AddFakeModule(std::move(module));
    return manager();
  }
  void Stop() {
    if (modules) modules->Destroy();
    modules.reset();
  }
  Quenfold::DXLManagerMultipleIdentitiesSimplified& manager() {
    return static_cast<Quenfold::DXLManagerMultipleIdentitiesSimplified&>(*module_->chief);
  }
  // Frames until the requests so far are answered.
  bool Settle() {
    return PumpUntil([&] {
      return service.Server().RequestCount() == completions.size() && !manager().blankRequestRunning && !manager().syncInProgress;
    });
  }
  bool LiveAndSettled() { return PumpUntil([&] { return manager().isActive; }) && Settle(); }

  static std::string Device() { return Quenfold::DeviceUtils::GetDeviceID(); }
  static std::string GameV2() { return Quenfold::GameUtils::GetGameIDDXL(); }
  static std::string GameV1() { return Quenfold::GameUtils::GetGameID(); }
  // A stored document's entry of the game.
  ojson Guest(int version = 2) {
    auto data = service.GuestDocument(Device(), version);
    return data ? qftest::DocumentService::GameEntry(*data, version == 2 ? GameV2() : GameV1()).value_or(ojson()) : ojson();
  }
  ojson Social(const std::string& token, int version = 2) {
    auto data = service.SocialDocument(token, version);
    return data ? qftest::DocumentService::GameEntry(*data, version == 2 ? GameV2() : GameV1()).value_or(ojson()) : ojson();
  }
  // A document with progress in the game's entry.
  static ojson WithEntry(const std::string& gameId, ojson fields) {
    fields["game_id"] = gameId;
    fields["register_date"] = "1600000000";
    return {{"globals", {{"device_id", ojson::array()}}}, {"games", ojson::array({fields})}};
  }
  // The entry's "custom_data"."round"; 0 when absent.
  static int Round(const ojson& entry) {
    if (!entry.is_object() || !entry.contains("custom_data") || !entry["custom_data"].is_object()) return 0;
    const ojson& round = entry["custom_data"].value("round", ojson());
    if (round.is_number()) return round.get<int>();
    return round.is_string() ? std::stoi(round.get<std::string>()) : 0;
  }
  std::string Btoken() {
    const std::string* token = manager().queryParams.Find("btoken");
    return token == nullptr ? std::string() : *token;
  }

  qftest::DocumentService service;
  std::unique_ptr<Quenfold::QFModuleManagerMockup> modules;
  Quenfold::DXLQFModule* module_ = nullptr;
  Quenfold::UserManager users;
  FakeSocialLogin social;
  FakeConnection connection;
  std::vector<bool> resets;
  std::vector<bool> loaded;
  std::vector<std::function<void()>> retries;
};
