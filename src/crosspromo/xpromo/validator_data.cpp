#include "crosspromo/xpromo/validator_data.h"

#include <string>

#include "core/util/logger.h"
#include "crosspromo/xpromo/xpromo_value.h"

namespace Quenfold {

ValidatorData& ValidatorData::GetInstance() {
  static ValidatorData instance;
  return instance;
}

void ValidatorData::Set(const QFxPromo::Param& param, std::any value) {
  for (auto& [key, stored] : values) {
    if (key == &param) {
      stored = std::move(value);
      return;
    }
  }
  values.emplace_back(&param, std::move(value));
}

const std::any* ValidatorData::Get(const QFxPromo::Param& param) const {
  for (const auto& [key, stored] : values) {
    if (key == &param) return &stored;
  }
  return nullptr;
}

void ValidatorData::Log() const {
  if (!Logger::Enabled()) return;
  std::string text = "xpromo params : ";
  for (const auto& [key, stored] : values) {
    const std::optional<XPromoValue> value = XPromoValues::FromAny(stored);
    text += "\n" + key->Name() + " : " + (value ? XPromoValues::Text(*value) : std::string("null"));
  }
  Logger::Info(text);
}

}  // namespace Quenfold
