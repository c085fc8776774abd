/*
 * Checks how campaign conditions are decided, from one comparison up to nested nodes. A leaf looks
 * up its parameter in the shared ValidatorData store and compares it with a text value; a node
 * joins its items with AND or OR. Comparison errors are exceptions that a node turns into one
 * logged line and a false result. Values must therefore be stored before a node is evaluated, and
 * the fixture empties the store around each test so that unset parameters really are unset.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/util/exceptions.h"
#include "crosspromo/xpromo/condition.h"
#include "crosspromo/xpromo/validator_data.h"
#include "crosspromo/xpromo/xpromo_utils.h"
#include "crosspromo/xpromo_exception.h"
#include "support/core_fixture.h"

namespace Quenfold {
namespace {

using Op = ConditionParam::Operation;
using QFxPromo::Param;

class XPromoConditionsTest : public CoreTest {
 protected:
  XPromoConditionsTest() {
    platform::Application::SetDebugBuildForTests(true);
    Logger::ResetForTests();
    ValidatorData::GetInstance().ResetForTests();
  }
  ~XPromoConditionsTest() override { ValidatorData::GetInstance().ResetForTests(); }

  // Unknown names are not refused here: they only show when the leaf is evaluated, an unknown
  // parameter as false and an unknown operator as a logged error. A missing value is also allowed
  // and differs from an empty text.
  static std::unique_ptr<IConditionValidator> Leaf(const char* param, const char* op, std::optional<std::string> value) {
    return std::make_unique<ConditionParam>(Param::GetEnum(param), Op::GetEnum(op), std::move(value));
  }
  // A node over leaves.
  static std::unique_ptr<Condition> Node(const Condition::Operation* op, std::vector<std::unique_ptr<IConditionValidator>> leaves) {
    // The node takes ownership of the leaves. Its type must be PARAM, or evaluation would not look
    // at conditionParams; op may be null to test a node without an operation.
    auto node = std::make_unique<Condition>();
    node->op = op;
    node->type = Condition::Type::PARAM;
    node->conditionParams = std::move(leaves);
    return node;
  }
  // Wraps the leaf in an AND node, which has the leaf's own result as its answer but also catches
  // and logs comparison errors.
  static bool One(const char* param, const char* op, std::optional<std::string> value) {
    std::vector<std::unique_ptr<IConditionValidator>> leaves;
    leaves.push_back(Leaf(param, op, std::move(value)));
    return Node(&Condition::Operation::AND, std::move(leaves))->IsValid();
  }
};

TEST_F(XPromoConditionsTest, LeavesCompareNumbersVersionsAndTexts) {
  ValidatorData& data = ValidatorData::GetInstance();
  // The type stored here decides how the text is compared, so the explicit types matter. As a
  // number, 3 equals " 3 " and "+3"; paying_status is stored as text, and "2" does not equal
  // "2.0".
  data.Set(Param::lifetime, std::int32_t{3});
  data.Set(Param::app_version, VersionNumber{2, 9, 1});
  // "c" and "nc" ignore case while "=" does not, so "android" is contained in "AnDroid OS" without
  // being equal to it. An empty text is contained in any text.
  data.Set(Param::os, std::string("AnDroid OS"));
  data.Set(Param::paying_status, std::string("2"));
  // Stored as text, yet "<" works on it: 1.2 against 1.2.0 is ordered as versions are, the shorter
  // one first.
  data.Set(Param::os_version, std::string("1.2"));
  data.Set(Param::device_model, std::string("Pixel"));
  // A bool is not equal to the text "True", but "c" compares its text form and finds "true".
  data.Set(Param::has_facebook, true);
  struct Case {
    const char* param;
    const char* op;
    const char* value;
    bool expected;
  } cases[] = {
      {"lifetime", "<", "5", true},       {"lifetime", ">=", "3", true},     {"lifetime", ">", "3", false},
      {"lifetime", "<=", " 3 ", true},    {"lifetime", "=", "+3", true},     {"lifetime", "<>", "3", false},
      {"app_version", ">=", "2.10", false}, {"app_version", "<", "2.10", true}, {"app_version", "=", "2.9.1", true},
      {"app_version", "=", "2.9.1.0", false},
      {"os", "c", "android", true},       {"os", "=", "android", false},     {"os", "nc", "ios", true},
      {"os", "c", "", true},              {"os", "=", "AnDroid OS", true},   {"os", "nc", "ANDROID", false},
      {"paying_status", "=", "2", true},  {"paying_status", "=", "2.0", false},
      {"os_version", "=", "1.2.0", false}, {"os_version", "<", "1.2.0", true}, {"os_version", "<>", "1.2", false},
      {"device_model", "c", "pix", true}, {"has_facebook", "=", "True", false}, {"has_facebook", "c", "true", true},
      // A parameter no one set, and one no parameter is named, are false without an error.
      {"magic", "=", "0", false},         {"no_such_param", "=", "0", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(One(c.param, c.op, c.value), c.expected) << c.param << ' ' << c.op << ' ' << c.value;
  }
  EXPECT_EQ(logs.Count(platform::LogLevel::Error), 0u);
}

// Each of these fails its node with one error line, naming the cause.
TEST_F(XPromoConditionsTest, ComparisonErrorsFailTheirNodeWithALoggedError) {
  ValidatorData& data = ValidatorData::GetInstance();
  // An ordering needs a value that reads as the stored kind. "1.5" is no whole number and "3" has
  // too few parts for a version, so both fail the cast instead of giving a plain false.
  data.Set(Param::magic, std::int32_t{3});
  data.Set(Param::app_version, VersionNumber{2, 9});
  data.Set(Param::os, std::string("android"));
  struct Case {
    const char* param;
    const char* op;
    std::optional<std::string> value;
    const char* message;
  } cases[] = {
      {"magic", ">", "1.5", "QFXP Error: Specified cast is not valid."},
      {"app_version", "<", "3", "QFXP Error: Specified cast is not valid."},
      {"os", ">", "a", "QFXP Error: QFXP: Invalid operator '>' for object type 'String' with value android"},
      {"magic", "like", "3", "QFXP Error: QFXP: Invalid operator object!"},
      {"magic", "=", std::nullopt, "QFXP Error: QFXP: Invalid comparable object value!"},
  };
  for (const Case& c : cases) {
    // The check below compares the complete list of error lines, so lines from the previous case
    // must be gone.
    logs.Clear();
    EXPECT_FALSE(One(c.param, c.op, c.value)) << c.message;
    EXPECT_EQ(logs.Texts(platform::LogLevel::Error), std::vector<std::string>{c.message});
  }
}

TEST_F(XPromoConditionsTest, CompareParamRaisesForMissingOperands) {
  const XPromoValue number = std::int32_t{1};
  // Called directly, without a node around it, the comparison lets its exception reach the caller.
  EXPECT_THROW(XPromoUtils::ComparaParam(nullptr, &Op::eq, &number), XPromoException);
  EXPECT_THROW(XPromoUtils::ComparaParam(&number, nullptr, &number), XPromoException);
  EXPECT_THROW(XPromoUtils::ComparaParam(&number, &Op::eq, nullptr), XPromoException);
  const XPromoValue text = std::string("5");
  EXPECT_FALSE(XPromoUtils::ComparaParam(&number, &Op::eq, &text));  // kinds differ: never equal
}

TEST_F(XPromoConditionsTest, VersionsParseTwoToFourNonNegativeParts) {
  struct Case {
    const char* text;
    bool version;
  } cases[] = {{"1.2", true}, {"1.2.3.4", true}, {"1", false}, {"1.2.3.4.5", false}, {"1.a", false},
               {"1.-2", false}, {"", false},     {"1..2", false}};
  for (const Case& c : cases) EXPECT_EQ(XPromoUtils::TryParseVersion(c.text).has_value(), c.version) << c.text;
  // The number of parts is kept: 1.2 prints as "1.2" and sorts below 1.2.0.
  EXPECT_EQ(XPromoUtils::TryParseVersion("1.2")->ToString(), "1.2");
  EXPECT_LT(*XPromoUtils::TryParseVersion("1.2"), *XPromoUtils::TryParseVersion("1.2.0"));
}

TEST_F(XPromoConditionsTest, AndStopsAtFirstFalseOrAtFirstTrueEmptyIsFalse) {
  ValidatorData::GetInstance().Set(Param::magic, std::int32_t{3});
  auto leaves = [this](std::vector<std::pair<const char*, const char*>> items) {
    std::vector<std::unique_ptr<IConditionValidator>> out;
    for (auto [op, value] : items) out.push_back(Leaf("magic", op, value));
    return out;
  };
  // An empty list is false under AND too, so a condition without items blocks its banner instead
  // of letting it through.
  EXPECT_FALSE(Node(&Condition::Operation::AND, {})->IsValid());
  EXPECT_FALSE(Node(&Condition::Operation::OR, {})->IsValid());
  EXPECT_TRUE(Node(&Condition::Operation::AND, leaves({{"=", "3"}, {">", "1"}}))->IsValid());
  logs.Clear();
  // With magic at 3, the first item holds (3 = 3) and the second fails (3 = 4), which settles the
  // AND. The third would raise an error if it were evaluated.
  EXPECT_FALSE(Node(&Condition::Operation::AND, leaves({{"=", "3"}, {"=", "4"}, {">", "x.y"}}))->IsValid());
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Info,
                            "Condition failed at [ConditionParam] param_name:\"magic\" op:\"=\" value:\"4\""));
  EXPECT_EQ(logs.Count(platform::LogLevel::Error), 0u);  // the faulty third item is never asked
  // Here 3 = 4 is false and 3 = 3 is true, which settles the OR before "1.5" can fail its cast.
  EXPECT_TRUE(Node(&Condition::Operation::OR, leaves({{"=", "4"}, {"=", "3"}, {">", "1.5"}}))->IsValid());
  EXPECT_EQ(logs.Count(platform::LogLevel::Error), 0u);
  // An error before the deciding item fails the node although a later item would hold.
  EXPECT_FALSE(Node(&Condition::Operation::OR, leaves({{">", "1.5"}, {"=", "3"}}))->IsValid());
  // Without an operation every item is asked and the node is false.
  EXPECT_FALSE(Node(nullptr, leaves({{"=", "3"}}))->IsValid());
  // An unset parameter under OR leaves the decision to the other items.
  std::vector<std::unique_ptr<IConditionValidator>> mixed;
  mixed.push_back(Leaf("lifetime", "=", "1"));
  mixed.push_back(Leaf("magic", "=", "3"));
  EXPECT_TRUE(Node(&Condition::Operation::OR, std::move(mixed))->IsValid());
  std::vector<std::unique_ptr<IConditionValidator>> withNull;
  // A null entry makes the node false although the item after it would hold under OR.
  withNull.push_back(nullptr);
  withNull.push_back(Leaf("magic", "=", "3"));
  EXPECT_FALSE(Node(&Condition::Operation::OR, std::move(withNull))->IsValid());
}

// A node evaluates only the list of the kind it read last; a nested error stays in its node.
TEST_F(XPromoConditionsTest, NodeEvaluatesTheListOfItsTypeAndNestedErrorsStayInside) {
  ValidatorData::GetInstance().Set(Param::magic, std::int32_t{3});
  std::vector<std::unique_ptr<IConditionValidator>> failing;
  failing.push_back(Leaf("magic", "=", "4"));
  std::vector<std::unique_ptr<IConditionValidator>> erroring;
  // 3 > "1.5" raises an error, while the leaf above is merely false (3 = 4). The two nodes give
  // the root the same answer but differ in the log.
  erroring.push_back(Leaf("magic", ">", "1.5"));
  Condition root;
  root.op = &Condition::Operation::OR;
  root.conditionParams.push_back(Leaf("magic", "=", "3"));  // ignored: the last item was a node
  root.conditions.push_back(Node(&Condition::Operation::AND, std::move(erroring)));
  root.conditions.push_back(Node(&Condition::Operation::AND, std::move(failing)));
  root.type = Condition::Type::OPERATOR;
  EXPECT_FALSE(root.IsValid());
  // The one error line comes from the inner node; the root sees just a false item and logs no
  // error itself.
  EXPECT_EQ(logs.Count(platform::LogLevel::Error), 1u);
  // Only the type changes, yet the answer flips: the root now reads conditionParams, where 3 = 3
  // holds. A type outside the known kinds gives false.
  root.type = Condition::Type::PARAM;
  EXPECT_TRUE(root.IsValid());
  root.type = static_cast<Condition::Type>(7);
  EXPECT_FALSE(root.IsValid());
}

TEST_F(XPromoConditionsTest, StoreReplacesValuesAndLogsThemInFirstSetOrder) {
  ValidatorData& data = ValidatorData::GetInstance();
  EXPECT_FALSE(data.Has(Param::os));
  data.Set(Param::os, std::string("android"));
  data.Set(Param::platform, std::string("ios"));
  data.Set(Param::magic, std::int32_t{1});
  // Setting os again replaces its value but keeps its place, so the log still starts with os, now
  // "linux".
  data.Set(Param::os, std::string("linux"));
  // An empty any counts as set: Has is true and the log prints null, but a comparison with it is
  // false.
  data.Set(Param::diamond, std::any());
  EXPECT_TRUE(data.Has(Param::diamond));
  // any_cast needs the exact stored type, so texts are stored as std::string and not as bare
  // literals, which would be kept as const char*.
  EXPECT_EQ(std::any_cast<std::string>(*data.Get(Param::platform)), "ios");
  data.Log();
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Info,
                            "xpromo params : \nos : linux\nplatform : ios\nmagic : 1\ndiamonds : null"));
  EXPECT_FALSE(One("diamonds", "=", "0"));
}

}  // namespace
}  // namespace Quenfold
