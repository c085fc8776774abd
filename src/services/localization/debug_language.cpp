/*
 * Publishes the language commands of the debug panel on the bus, in debug builds only. The two
 * text commands set a shared static flag and announce the change. The third steps a shared static
 * index through the language service.
 */
#include "services/localization/debug_language.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "platform/system/application.h"
#include "services/localization/language.h"
#include "services/localization/language_selector.h"

namespace Quenfold {
namespace {

void AddCommand(IEventBus& bus, const char* name, std::function<void()> function) {
  bus.Publish(DebugChannel::AddDebugFunction(name, std::move(function)));
}

}  // namespace

void DebugLanguage::Start() {
  QFBehaviour::Start();
  if (!platform::Application::IsDebugBuild()) return;
  AddCommand(*eventBus, kKeysOn, [] {
    // The flag is set before the event, so a listener that reads it while handling the event sees
    // the new state.
    localizationKeysEnabled = true;
    EventBus::Instance().Publish(DebugChannel::ToggleLocalizationKeys(true));
  });
  AddCommand(*eventBus, kKeysOff, [] {
    localizationKeysEnabled = false;
    EventBus::Instance().Publish(DebugChannel::ToggleLocalizationKeys(false));
  });
  AddCommand(*eventBus, kCycle, [] {
    Language& service = Language::Instance();
    auto* selector = dynamic_cast<LanguageSelector*>(&service);
    const std::vector<std::string> codes = selector ? selector->GetOrderedLanguages() : service.AvailableLanguages();
    if (codes.empty()) return;
    // The index starts at -1, so with three languages the taps give 0, 1, 2 and then 0 again. The
    // upper check also covers a list that has become shorter since.
    lastSelectedLanguageIndex = lastSelectedLanguageIndex + 1 < 0 ? 0 : lastSelectedLanguageIndex + 1;
    if (lastSelectedLanguageIndex >= static_cast<int>(codes.size())) lastSelectedLanguageIndex = 0;
    // The stored choice stays: this only looks at the other languages.
    service.SwitchLanguage(codes[lastSelectedLanguageIndex]);
  });
}

}  // namespace Quenfold
