#pragma once

#include <any>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "core/util/type_name.h"
#include "navigation/core/qf_screen.h"
#include "navigation/core/screen_type.h"

namespace Quenfold::Navigation {

// One item of a flow's queue: the screen on its layer with its arguments.
template <class Screen>
std::shared_ptr<QFScreen> QueueItem(ScreenType type = ScreenType::Modal, std::any args = {}) {
  // A screen whose parameterless form is a meta-screen is queued through its typed form, as a
  // plain screen of the layer.
  if constexpr (std::is_constructible_v<Screen, ScreenType, std::any>) {
    return std::make_shared<Screen>(type, std::move(args));
  } else if constexpr (!std::is_default_constructible_v<Screen>) {
    auto screen = std::make_shared<Screen>(type);
    screen->args = std::move(args);
    return screen;
  } else {
    auto screen = std::make_shared<Screen>();
    screen->screenType = type;
    screen->args = std::move(args);
    return screen;
  }
}

// A nested meta-screen of a queue, whose own queue runs in its place.
template <class Screen>
std::shared_ptr<QFScreen> QueueMeta() {
  return std::make_shared<Screen>();
}

// The name a flow keys a meta-screen's queue by.
template <class Screen>
std::string ScreenName() {
  return ShortTypeName(typeid(Screen));
}

}  // namespace Quenfold::Navigation
