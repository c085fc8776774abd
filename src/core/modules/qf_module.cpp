/*
 * Derives a module's slug and remote keys from its runtime class, and answers look-ups over its
 * properties and dependencies. GetPropertyByName searches the list that GetAllProperties filters
 * from declaredProperties_ on first use. ModuleLoaded hands the start's result to OnReady, or
 * drops it when none is set.
 */
#include "core/modules/qf_module.h"

#include <algorithm>

#include "core/util/invariant_text.h"
#include "core/util/type_name.h"

namespace Quenfold {

// Goes by the dynamic type, so call it only once the derived object is built; a base constructor
// would get the base's name.
std::string QFModule::Slug() const { return ShortTypeName(typeid(*this)); }

void QFModule::SetDescription(std::string value) {
  RejectChange();
  description_ = std::move(value);
}

std::string QFModule::GetSplitTestKeyFor(const QFModuleProperty& property) const {
  return GetSplitTestKeyFor(property.Name());
}

std::string QFModule::GetSplitTestKeyFor(std::string_view propertyName) const {
  std::string property = InvariantText::ToLower(propertyName);
  // Only spaces are replaced: "Install Quantity" becomes "install_quantity", while other
  // punctuation stays.
  std::replace(property.begin(), property.end(), ' ', '_');
  return InvariantText::ToLower(Slug()) + "_" + property;
}

const std::vector<QFModuleProperty*>& QFModule::GetAllProperties() {
  // A property registered after the first call would not appear in the kept list.
  if (!allProperties) {
    allProperties.emplace();
    for (QFModuleProperty* property : declaredProperties_) {
      // Members of a type derived from the property class are not properties.
      if (typeid(*property) == typeid(QFModuleProperty)) allProperties->push_back(property);
    }
  }
  return *allProperties;
}

QFModuleProperty* QFModule::GetPropertyByName(std::string_view name) {
  for (QFModuleProperty* property : GetAllProperties()) {
    if (property->Name() == name) return property;
  }
  return nullptr;
}

void QFModule::ModuleLoaded(bool success) {
  if (OnReady) {
    // The callback may replace OnReady; call a copy.
    auto callback = OnReady;
    callback(success);
  }
}

bool QFModule::HasDependency(const QFModule& module) const {
  auto dependencies = GetDependencies();
  // Compares exact classes: naming a base class does not match a module derived from it.
  return std::find(dependencies.begin(), dependencies.end(), ModuleClass(typeid(module))) !=
         dependencies.end();
}

bool QFModule::HasOptionalDependency(const QFModule& module) const {
  auto dependencies = GetOptionalDependencies();
  return std::find(dependencies.begin(), dependencies.end(), ModuleClass(typeid(module))) !=
         dependencies.end();
}

}  // namespace Quenfold
