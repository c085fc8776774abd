/*
 * Announces the reshuffle balance keeper on the bus for as long as it lives, and supplies the
 * starting amount and the shop redirect that its base class asks for.
 */
#include "economy/reshuffle/reshuffle_manager.h"

#include <memory>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "economy/reshuffle/reshuffle_qf_module.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/qf_navigation_channel.h"

namespace Quenfold {

ReshuffleManager::ReshuffleManager(ReshuffleQFModule* module) : module(module) {
  AttachListeners();
  // Published after the listeners are attached, so the manager can already react when others
  // receive it.
  EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<ReshuffleManager>>(this));
}

ReshuffleManager::~ReshuffleManager() {
  EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<ReshuffleManager>>();
}

// A manager made without a module starts at 0.
int ReshuffleManager::GetStartingAmount() const { return module != nullptr ? module->install_quantity.AsInt() : 0; }

void ReshuffleManager::CheckAvailableCurrencyFailed() {
  EventBus::Instance().Publish(
      NavigationChannel::Open(std::make_shared<RAVazuruzud::QFNavigationChannel::MagicShopMetaScreen>()));
}

}  // namespace Quenfold
