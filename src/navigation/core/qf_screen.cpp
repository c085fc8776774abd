/*
 * Names a screen after its runtime class and compares screens by that name alone, so layer,
 * arguments and closing mark play no part.
 */
#include "navigation/core/qf_screen.h"

#include <typeinfo>

#include "core/util/type_name.h"

namespace Quenfold {

const char* Navigation::ScreenTypeName(ScreenType type) {
  switch (type) {
    case ScreenType::Screen: return "Screen";
    case ScreenType::Modal: return "Modal";
    case ScreenType::Popup: return "Popup";
  }
  return "Screen";
}

const std::string& QFScreen::name() const {
  // Inside a base constructor typeid would give the base class, and that name would then be kept.
  if (name_.empty()) name_ = ShortTypeName(typeid(*this));
  return name_;
}

bool QFScreen::Equals(const GameEvent* other) const {
  const auto* screen = dynamic_cast<const QFScreen*>(other);
  return screen != nullptr && screen->name() == name();
}

bool QFScreen::Same(const QFScreen* a, const QFScreen* b) {
  if (a == b) return true;
  if (a == nullptr || b == nullptr) return false;
  return a->name() == b->name();
}

}  // namespace Quenfold
