/*
 * Declares the basement screens as distinct types, so that navigation code can tell them apart by
 * type alone, as they add no data or behaviour of their own. They are nested in the channel for
 * naming but derive from the catalogue bases, not from the channel.
 */
#pragma once

#include "core/bus/game_event.h"
#include "navigation/flows/catalogue_screen.h"

namespace Quenfold {

// The screens of the basement mode.
struct BasementNavigationChannel : GameEvent {
  struct PowerShopMetaScreen;
  struct InventoryScreen;
  struct InventoryPopupScreen;
  struct ScrapsInfoPopupScreen;
  struct UpgradeScreen;
  struct TransitionPopup;
  struct RewardScreen;
  struct PowerShopScreen;
  struct SecondPowerShopScreen;
  struct TutorialPopup;
};

// The one meta-screen here: its base sets the meta flag, and it can be given a layer but no
// arguments.
struct BasementNavigationChannel::PowerShopMetaScreen : MetaScreen {
  using MetaScreen::MetaScreen;
};
// The inherited constructors allow a layer, or a layer with arguments; built with neither, it goes
// on the Screen layer.
struct BasementNavigationChannel::InventoryScreen : PlainScreen {
  using PlainScreen::PlainScreen;
};
struct BasementNavigationChannel::InventoryPopupScreen : PlainScreen {
  using PlainScreen::PlainScreen;
};
struct BasementNavigationChannel::ScrapsInfoPopupScreen : PlainScreen {
  using PlainScreen::PlainScreen;
};
struct BasementNavigationChannel::UpgradeScreen : PlainScreen {
  using PlainScreen::PlainScreen;
};
struct BasementNavigationChannel::TransitionPopup : PlainScreen {
  using PlainScreen::PlainScreen;
};
struct BasementNavigationChannel::RewardScreen : PlainScreen {
  using PlainScreen::PlainScreen;
};
struct BasementNavigationChannel::PowerShopScreen : PlainScreen {
  using PlainScreen::PlainScreen;
};
struct BasementNavigationChannel::SecondPowerShopScreen : PlainScreen {
  using PlainScreen::PlainScreen;
};
struct BasementNavigationChannel::TutorialPopup : PlainScreen {
  using PlainScreen::PlainScreen;
};

}  // namespace Quenfold
