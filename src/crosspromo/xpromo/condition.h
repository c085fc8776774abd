#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/enum_base.h"
#include "crosspromo/xpromo/xpromo_value.h"
#include "crosspromo/xpromo_channel.h"

namespace Quenfold {

// A node of a campaign entry's condition tree.
class IConditionValidator {
 public:
  virtual ~IConditionValidator() = default;
  virtual bool IsValid() const = 0;
  virtual std::string ToString() const = 0;
};

// A leaf: one player parameter compared with a value from the document.
class ConditionParam : public IConditionValidator {
 public:
  class Operation : public EnumBase<Operation, int> {
   public:
    using EnumBase::EnumBase;
    static const Operation eq, neq, gt, lt, gte, lte, contains, not_contains;
    // Exact names: "c" is known, "C" is not.
    static const Operation* GetEnum(std::string_view text) { return Parse(text); }
  };

  ConditionParam() = default;
  ConditionParam(const QFxPromo::Param* name, const Operation* op, std::optional<std::string> value)
      : name(name), op(op), value(std::move(value)) {}

  // False for an unknown or unset parameter; the comparison's errors pass to the node above.
  bool IsValid() const override;
  std::string ToString() const override;

  const QFxPromo::Param* name = nullptr;
  const Operation* op = nullptr;
  std::optional<std::string> value;

 private:
  // The value as compared, made once per text: conditions are asked on every zone query.
  mutable std::optional<std::string> comparedText_;
  mutable std::shared_ptr<const XPromoValue> compared_;
};

// An inner node: its parameter items or its nested nodes, whichever kind it read last, combined
// by AND or OR.
class Condition : public IConditionValidator {
 public:
  enum class Type { OPERATOR = 0, PARAM = 1 };
  class Operation : public EnumBase<Operation, int> {
   public:
    using EnumBase::EnumBase;
    static const Operation AND, OR;
    // Upper-cased first.
    static const Operation* GetEnum(std::string_view text) { return Parse(XPromoText::Upper(text)); }
  };

  // Never raises: an error inside is logged and makes this node false.
  bool IsValid() const override;
  std::string ToString() const override { return "CrossPromo.Condition"; }

  Type type = Type::OPERATOR;
  const Operation* op = nullptr;
  std::vector<std::unique_ptr<IConditionValidator>> conditionParams;
  std::vector<std::unique_ptr<IConditionValidator>> conditions;

 private:
  bool Evaluate(const std::vector<std::unique_ptr<IConditionValidator>>& items) const;
};

inline const ConditionParam::Operation ConditionParam::Operation::eq{1, "="};
inline const ConditionParam::Operation ConditionParam::Operation::neq{2, "<>"};
inline const ConditionParam::Operation ConditionParam::Operation::gt{3, ">"};
inline const ConditionParam::Operation ConditionParam::Operation::lt{4, "<"};
inline const ConditionParam::Operation ConditionParam::Operation::gte{5, ">="};
inline const ConditionParam::Operation ConditionParam::Operation::lte{6, "<="};
inline const ConditionParam::Operation ConditionParam::Operation::contains{7, "c"};
inline const ConditionParam::Operation ConditionParam::Operation::not_contains{8, "nc"};
inline const Condition::Operation Condition::Operation::AND{1, "AND"};
inline const Condition::Operation Condition::Operation::OR{2, "OR"};

}  // namespace Quenfold
