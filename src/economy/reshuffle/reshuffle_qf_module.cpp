/*
 * Registers the reshuffle module, which creates the balance manager at app start and destroys it
 * at close. In debug builds the start also adds a command that grants reshuffles and opens their
 * conversion screen.
 */
#include "economy/reshuffle/reshuffle_qf_module.h"

#include <memory>

#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/modules/module_registry.h"
#include "economy/currencies_channel.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/orlun_navigation_channel.h"
#include "platform/system/application.h"
#include "core/time/timestamp_qf_module.h"

namespace Quenfold {

namespace {
const ModuleRegistration<ReshuffleQFModule> reshuffleQfModuleRegistration;

// Debug builds give three reshuffles and open their conversion, as a round's start would.
void AddDebugCommand() {
  // Other builds return here, so the command is never published in them.
  if (!platform::Application::IsDebugBuild()) return;
  // The function captures nothing, so it does not depend on the module still being alive when the
  // command is run.
  EventBus::Instance().Publish(DebugChannel::AddDebugFunction("Shops/Open reshuffle conversion", [] {
    IEventBus& bus = EventBus::Instance();
    // The grant is published before the screen is opened.
    bus.Publish(CurrenciesChannel::UpdateCurrencyQuantity<Currency::Reshuffle>(3, CurrencyUpdateSource::Debug));
    bus.Publish(NavigationChannel::Open(std::make_shared<Orlun::OrlunNavigationChannel::ReshuffleConversionScreen>(QFScreen::ScreenType::Modal)));
  }));
}
}  // namespace

ReshuffleQFModule::ReshuffleQFModule() = default;
ReshuffleQFModule::~ReshuffleQFModule() = default;

std::vector<ModuleClass> ReshuffleQFModule::GetDependencies() const { return {ModuleClassOf<TimestampQFModule>()}; }

void ReshuffleQFModule::AtStartApp() {
  // Created before ModuleLoaded reports success, so the manager has announced itself by then.
  reshuffleManager = std::make_unique<ReshuffleManager>(this);
  AddDebugCommand();
  ModuleLoaded(true);
}

// Destroying the manager also withdraws its sticky announcement.
void ReshuffleQFModule::AtCloseApp() { reshuffleManager.reset(); }

}  // namespace Quenfold
