#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {
class SceneObject;
class Text;
}  // namespace platform

namespace Quenfold {
class DashboardEventModal;
}

namespace Quenfold::DashboardEvents {

// The card components of events whose rules build later than the cards: each registers, by
// card id and state prefix ("active_", "completed_"), how it puts its component on the card.
class DashboardEventCardScripts {
 public:
  struct Lines {
    platform::Text* stateLine = nullptr;
    // A further line of the card under its countdown, by name and height.
    std::function<platform::Text*(const char* name, float y)> extra;
    platform::SceneObject* face = nullptr;
  };
  using Maker = std::function<DashboardEventModal*(platform::SceneObject* root, const Lines& lines)>;

  static void Register(std::string id, std::string prefix, Maker maker);
  // None for a card the generic component serves.
  static const Maker* Find(std::string_view id, std::string_view prefix);
};

}  // namespace Quenfold::DashboardEvents
