/*
 * Builds the two currency converters from their modules' settings when the app starts and drops
 * them when it closes. Each module owns its converter through a unique_ptr and lends it to the
 * base class as the plain pointer currencyConverter, which the base uses to reach the analytics
 * buckets. The diamonds-to-magic module also adds the shop commands to the debug menu.
 */
#include "economy/converters/converter_modules.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/modules/module_registry.h"
#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "economy/shop_type.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "platform/system/application.h"

namespace Quenfold {

namespace {
const ModuleRegistration<ConverterDiamondsToMagicQFModule> diamondsToMagic;
const ModuleRegistration<ConverterPiggyToDiamondsQFModule> piggyToDiamonds;

// Debug builds open the in-round offer and the magic shop from the menu, whatever the balances.
void AddConvertDuringRoundDebugCommand() {
  if (!platform::Application::IsDebugBuild()) return;
  EventBus::Instance().Publish(DebugChannel::AddDebugFunction("Shops/Open convert in round", [] {
    EventBus::Instance().Publish(NavigationChannel::Open(
        std::make_shared<RAVazuruzud::QFNavigationChannel::ConvertDuringRoundScreen>(QFScreen::ScreenType::Modal),
        QFIAP::ShopType::TypeName(QFIAP::ShopType::Type::convertDuringRound)));
  }));
  // The way an empty magic balance opens the shop.
  EventBus::Instance().Publish(DebugChannel::AddDebugFunction("Shops/Open magic shop", [] {
    EventBus::Instance().Publish(
        NavigationChannel::Open(std::make_shared<RAVazuruzud::QFNavigationChannel::MagicShopMetaScreen>()));
  }));
}
}  // namespace

ConverterDiamondsToMagicQFModule::ConverterDiamondsToMagicQFModule() = default;
// Repeats the closing step in case the app never ran it; a second run finds a null pointer and an
// empty owner and changes nothing.
ConverterDiamondsToMagicQFModule::~ConverterDiamondsToMagicQFModule() { AtCloseApp(); }

void ConverterDiamondsToMagicQFModule::AtStartApp() {
  // The constructor announces the converter on the bus, so listeners hear of it before
  // currencyConverter is set. ModuleLoaded comes last, when both are in place.
  converter = std::make_unique<ConverterDiamondsToMagic>(
      conversion_rate.AsFloat(), CurrencyConverterLoggingDictionary(conversion_tracking_steps_dictionary.AsString()));
  currencyConverter = converter.get();
  AddConvertDuringRoundDebugCommand();
  ModuleLoaded(true);
}

void ConverterDiamondsToMagicQFModule::AtCloseApp() {
  // Cleared before the converter is destroyed, so the base class is never left with a dangling
  // pointer.
  currencyConverter = nullptr;
  converter.reset();
}

ConverterPiggyToDiamondsQFModule::ConverterPiggyToDiamondsQFModule() = default;
ConverterPiggyToDiamondsQFModule::~ConverterPiggyToDiamondsQFModule() { AtCloseApp(); }

// Whales have no table of their own.
void ConverterPiggyToDiamondsQFModule::AtStartApp() {
  // The keys come from the same ToString that GetLabel applies to a status, so the two must stay
  // in step. With the default tables, an amount of 7 is "6-10" for a regular payer and "0-49" for
  // a dolphin. No table is named "default" here, so a lookup without a status finds none.
  const std::vector<std::pair<std::string, std::string>> steps = {
      {ToString(PayingStatus::nonPayer), conversion_tracking_steps_dictionary.AsString()},
      {ToString(PayingStatus::regular), conversion_tracking_steps_regular_dictionary.AsString()},
      {ToString(PayingStatus::dolphin), conversion_tracking_steps_dolphin_dictionary.AsString()},
  };
  converter = std::make_unique<ConverterPiggyToDiamonds>(conversion_rate.AsFloat(), CurrencyConverterLoggingDictionary(steps));
  currencyConverter = converter.get();
  ModuleLoaded(true);
}

void ConverterPiggyToDiamondsQFModule::AtCloseApp() {
  currencyConverter = nullptr;
  converter.reset();
}

}  // namespace Quenfold
