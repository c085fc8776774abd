#pragma once

#include <string>
#include <string_view>

#include "core/modules/split_test_resource.h"

namespace Quenfold {

class QFModule;

// A module's tunable setting. Declared as a member of its module, it registers itself with the
// module, in declaration order:
//   QFModuleProperty install_quantity{this, "install_quantity", 3};
// A property made with no owner, and any copy, belongs to no module. Every constructor marks
// the value as the default; remote values replace it through OverwriteValue.
class QFModuleProperty : public SplitTestResource {
 public:
  QFModuleProperty(QFModule* owner, std::string key, std::string_view value);
  QFModuleProperty(QFModule* owner, std::string key, const char* value)
      : QFModuleProperty(owner, std::move(key), value ? std::string_view(value) : std::string_view()) {}
  QFModuleProperty(QFModule* owner, std::string key, int value);
  QFModuleProperty(QFModule* owner, std::string key, bool value);
  QFModuleProperty(QFModule* owner, std::string key, float value);
  QFModuleProperty(const QFModuleProperty& other) = default;
  QFModuleProperty& operator=(const QFModuleProperty& other) = default;

  // Takes the text as it comes (not trimmed) and marks the value as no longer the default.
  void OverwriteValue(std::string newValue);

  // Free text stored with the module; nothing reads it.
  std::string Description;
};

}  // namespace Quenfold
