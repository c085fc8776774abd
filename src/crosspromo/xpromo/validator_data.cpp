/*
 * Holds the player's parameters in one shared instance, each as it was given and in a normalised
 * form for comparing. Set makes both forms at once, so conditions, which read through GetCompared,
 * need no conversion of the player's value per query.
 */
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
  // Has to come before the value is moved into its entry below.
  std::optional<XPromoValue> compared = XPromoValues::FromAny(value);
  if (compared) compared = XPromoValues::Normalised(*compared);
  for (Entry& entry : values) {
    if (entry.param == &param) {
      entry.value = std::move(value);
      entry.compared = std::move(compared);
      return;
    }
  }
  values.push_back(Entry{&param, std::move(value), std::move(compared)});
}

const std::any* ValidatorData::Get(const QFxPromo::Param& param) const {
  for (const Entry& entry : values) {
    if (entry.param == &param) return &entry.value;
  }
  return nullptr;
}

// Null both for a parameter never set and for one whose value has no comparable form. The pointer
// holds until the next Set, which may replace the value or move the entries.
const XPromoValue* ValidatorData::GetCompared(const QFxPromo::Param& param) const {
  for (const Entry& entry : values) {
    if (entry.param == &param) return entry.compared ? &*entry.compared : nullptr;
  }
  return nullptr;
}

void ValidatorData::Log() const {
  if (!Logger::Enabled()) return;
  std::string text = "xpromo params : ";
  for (const Entry& entry : values) {
    // Converted again from the raw value, so the log shows it as it was before normalising.
    const std::optional<XPromoValue> value = XPromoValues::FromAny(entry.value);
    text += "\n" + entry.param->Name() + " : " + (value ? XPromoValues::Text(*value) : std::string("null"));
  }
  Logger::Info(text);
}

}  // namespace Quenfold
