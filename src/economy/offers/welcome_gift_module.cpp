/*
 * Turns the welcome gift's module properties into settings and makes the gift's manager from them.
 * AtStartApp creates the manager, subscribes for the Orlun storage and reports the module as
 * loaded; AtCloseApp drops the subscriptions and the manager. The storage and debug callbacks test
 * the manager again when they run, because closing resets it.
 */
#include "economy/offers/welcome_gift_module.h"

#include <exception>
#include <memory>

#include "account/dxl_qf_module.h"
#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/modules/module_registry.h"
#include "core/util/logger.h"
#include "economy/gifts/welcome_gift_manager.h"
#include "orlun/storage/player_storage_orlun_base.h"
#include "platform/system/application.h"
#include "ui/ftue_qf_module.h"

namespace Quenfold {

namespace {
const ModuleRegistration<WelcomeGiftModule> welcomeGiftModuleRegistration;
using OrlunStorageProvider = StickyChannel::ProviderRequestAsync<PlayerStorageOrlunBase>;
}  // namespace

WelcomeGiftModule::WelcomeGiftModule() = default;
WelcomeGiftModule::~WelcomeGiftModule() { AtCloseApp(); }

std::vector<ModuleClass> WelcomeGiftModule::GetDependencies() const {
  return {ModuleClassOf<FtueQFModule>(), ModuleClassOf<DXLQFModule>()};
}

void WelcomeGiftModule::AtStartApp() {
  WelcomeGiftSettings settings;
  // An unknown currency name raises; it is logged, settings.currency keeps its default, and the
  // manager is still made.
  try {
    settings.currency = GetCurrencyName();
  } catch (const std::exception& exception) {
    Logger::Exception(exception);
  }
  settings.currencyQuantity = currency_quantity.AsInt();
  settings.maxHoursAfterRegister = max_hours_after_register.AsFloat();
  settings.minimumFinishedRounds = minimum_finished_rounds.AsInt();
  settings.useOrlunStorage = use_orlun_storage.AsBool();
  settings.enabled = enabled.AsBool();
  manager = std::make_unique<WelcomeGiftManager>(settings);
  EventBus::Instance().AddListener<OrlunStorageProvider>(this, [this](OrlunStorageProvider& e) {
    PlayerStorageOrlunBase* storage = e.Instance();
    // The manager gets a function, not a number, so each call reads the storage's current total.
    // The captured pointer must stay valid for as long as the manager may call it.
    if (manager != nullptr && storage != nullptr) manager->SetOrlunRounds([storage] { return storage->TotalRoundsPlayed(); });
  });
  if (platform::Application::IsDebugBuild()) {
    EventBus::Instance().Publish(DebugChannel::AddDebugFunction("Welcome Gift/Reset", [this] {
      if (manager != nullptr) manager->Reset();
    }));
  }
  ModuleLoaded(true);
}

void WelcomeGiftModule::AtCloseApp() {
  // The listeners capture this, so they go first. The destructor runs this again after a normal
  // close and then finds nothing left to release.
  EventBus::Instance().RemoveAllListeners(this);
  manager.reset();
}

}  // namespace Quenfold
