/*
 * Turns each typed default into invariant text and sends it through one constructor, the single
 * place where a property registers with its owner.
 */
#include "core/modules/qf_module_property.h"

#include "core/modules/qf_module.h"
#include "core/util/invariant_text.h"

namespace Quenfold {

QFModuleProperty::QFModuleProperty(QFModule* owner, std::string key, std::string_view value)
    : SplitTestResource(std::move(key), value, true) {
  // The base is complete by now, so the owner can already read the name and the trimmed value.
  if (owner != nullptr) owner->RegisterProperty(this);
}

QFModuleProperty::QFModuleProperty(QFModule* owner, std::string key, int value)
    : QFModuleProperty(owner, std::move(key), InvariantText::FormatInt32(value)) {}

QFModuleProperty::QFModuleProperty(QFModule* owner, std::string key, bool value)
    : QFModuleProperty(owner, std::move(key), InvariantText::FormatBool(value)) {}

QFModuleProperty::QFModuleProperty(QFModule* owner, std::string key, float value)
    : QFModuleProperty(owner, std::move(key), InvariantText::FormatSingle(value)) {}

// Writes the field directly, so the constructor's trimming does not apply.
void QFModuleProperty::OverwriteValue(std::string newValue) {
  Value = std::move(newValue);
  SetIsDefaultValue(false);
}

}  // namespace Quenfold
