#pragma once

#include <string>
#include <utility>

#include "core/bus/game_event.h"

namespace Quenfold {

// The build's shop manager, announced with StickyChannel::ProviderRequestAsync<IShopManager>.
class IShopManager {
 public:
  virtual ~IShopManager() = default;
  // True when the diamonds shop may turn diamonds into magic during a round.
  virtual bool CanOpenConvertShopDuringRound() = 0;
};

// The screens the board's aids ask for; the navigation layer opens them by name.
namespace QFNavigationChannel {
inline constexpr const char* ConvertDuringRoundScreen = "ConvertDuringRoundScreen";
inline constexpr const char* MagicShopMetaScreen = "MagicShopMetaScreen";
}  // namespace QFNavigationChannel

namespace ShopType {
inline constexpr const char* convertDuringRound = "convertDuringRound";
}  // namespace ShopType

// Screen layers.
namespace Manager {
enum class ScreenType { Screen = 0, Modal = 1, Popup = 2 };
}  // namespace Manager

// A request on the master bus to open a screen.
struct NavigationChannel : GameEvent {
  struct Open;
};

struct NavigationChannel::Open : NavigationChannel {
  Open(std::string screenName, Manager::ScreenType type, std::string arguments = {})
      : screen(std::move(screenName)), screenType(type), args(std::move(arguments)) {}
  std::string screen;
  Manager::ScreenType screenType;
  std::string args;
};

}  // namespace Quenfold
