/*
 * Evaluates a campaign entry's condition tree against the player's parameters. A Condition asks
 * its items through IsValid and joins the answers by its operation. A ConditionParam fetches the
 * player's value from ValidatorData and hands it, as the left side, to XPromoUtils::ComparaParam
 * with the document's value.
 */
#include "crosspromo/xpromo/condition.h"

#include <exception>

#include "core/util/logger.h"
#include "crosspromo/xpromo/validator_data.h"
#include "crosspromo/xpromo/xpromo_utils.h"
#include "crosspromo/xpromo/xpromo_value.h"

namespace Quenfold {

bool ConditionParam::IsValid() const {
  if (name == nullptr) return false;
  const XPromoValue* left = ValidatorData::GetInstance().GetCompared(*name);
  if (left == nullptr) return false;
  if (!value) return XPromoUtils::ComparaParam(left, op, nullptr);
  // The value is a public field and may change between calls, so the text behind the cached form
  // is compared as well; the same text skips the conversion.
  if (!compared_ || comparedText_ != value) {
    compared_ = std::make_shared<const XPromoValue>(XPromoValues::Normalised(XPromoValue(*value)));
    comparedText_ = value;
  }
  return XPromoUtils::ComparaParam(left, op, compared_.get());
}

std::string ConditionParam::ToString() const {
  return "[ConditionParam] param_name:\"" + (name ? name->Name() : std::string("null")) + "\" op:\"" +
         (op ? op->Name() : std::string("null")) + "\" value:\"" + value.value_or("") + "\"";
}

bool Condition::IsValid() const {
  switch (type) {
    case Type::PARAM:
      return Evaluate(conditionParams);
    case Type::OPERATOR:
      return Evaluate(conditions);
  }
  return false;
}

// An empty list or an unset operation gives false, even for AND. OR stops at the first true item
// and AND at the first false one; a null item reached before that makes the node false.
bool Condition::Evaluate(const std::vector<std::unique_ptr<IConditionValidator>>& items) const {
  try {
    std::size_t passed = 0;
    for (const auto& item : items) {
      if (item == nullptr) return false;
      const bool valid = item->IsValid();
      if (op == &Operation::OR) {
        if (valid) return true;
      } else if (op == &Operation::AND) {
        if (!valid) {
          Logger::Info("Condition failed at " + item->ToString());
          return false;
        }
        if (++passed == items.size()) return true;
      }
    }
    return false;
  } catch (const std::exception& error) {
    Logger::Error(std::string("QFXP Error: ") + error.what());
    return false;
  }
}

}  // namespace Quenfold
