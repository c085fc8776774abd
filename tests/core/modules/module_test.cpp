/*
 * Exercises modules, their properties and the bundles that own them. Three small module classes
 * are registered so that bundle JSON can name them, and BundleOf wraps a list of module entries
 * into a complete bundle text. The tests follow a module from its declared properties through its
 * remote keys and start report, then a bundle from its JSON through the integrity check to the
 * errors for bad input. Messages are compared as exact text, so their odd spacing counts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/qf_module_bundle.h"
#include "core/modules/module_registry.h"
#include "core/modules/qf_module.h"
#include "core/modules/qf_module_extensions.h"
#include "support/core_fixture.h"

namespace Quenfold {
namespace {

using platform::LogLevel;

// Adds nothing to its base on purpose: a member of this type must stay out of the property list,
// which shows that the lookup goes by exact type and not by inheritance.
class NotAProperty : public QFModuleProperty {
 public:
  using QFModuleProperty::QFModuleProperty;
};

// Has two members the property list must hold and one it must leave out. The text given to each
// property, not the C++ member name, is what lookups and keys use, so maxLevel is found as "Max
// Level".
class MagicQFModule : public QFModule {
 public:
  QFModuleProperty install_quantity{this, "install_quantity", 3};
  QFModuleProperty maxLevel{this, "Max Level", 10};
  NotAProperty hidden{this, "hidden", "x"};
};

class AutoOpponentQFModule : public QFModule {
 public:
  // Shares its property name with MagicQFModule; the slug at the front of a remote key keeps the
  // two apart.
  QFModuleProperty level{this, "Max Level", "2"};
};

class NeedsMagicQFModule : public QFModule {
 public:
  // Names both other modules, so a bundle holding this one passes the integrity check just when it
  // holds those two as well.
  std::optional<std::vector<ModuleClass>> GetDependenciesSlugs() const override {
    return std::vector<ModuleClass>{ModuleClassOf<MagicQFModule>(), ModuleClassOf<AutoOpponentQFModule>()};
  }
};

// Namespace-scope objects, set up before the tests run, so the "class" texts in the bundles below
// can be resolved to these types.
const ModuleRegistration<MagicQFModule> magicRegistration;
const ModuleRegistration<AutoOpponentQFModule> opponentRegistration;
const ModuleRegistration<NeedsMagicQFModule> needsRegistration;

class ModuleTest : public CoreTest {};

TEST_F(ModuleTest, PropertiesAreTheExactPropertyMembersInDeclarationOrder) {
  MagicQFModule module;
  std::vector<std::string> names;
  for (QFModuleProperty* property : module.GetAllProperties()) names.push_back(property->Name());
  // ENABLED is inherited, and base members are constructed before those of the derived class, so
  // it comes first; "hidden" is absent because of its type.
  EXPECT_EQ(names, (std::vector<std::string>{"ENABLED", "install_quantity", "Max Level"}));
  EXPECT_EQ(module.GetPropertyByName("ENABLED"), &module.enabled);
  // The lookup matches case, and "enabled" is only the C++ member's name.
  EXPECT_EQ(module.GetPropertyByName("enabled"), nullptr);
  EXPECT_EQ(module.GetPropertyByName("hidden"), nullptr);
  EXPECT_TRUE(module.enabled.AsBool());
  EXPECT_EQ(module.Slug(), "MagicQFModule");
}

TEST_F(ModuleTest, RemoteKeysAreLowerCaseWithBlanksAsUnderscores) {
  MagicQFModule magic;
  AutoOpponentQFModule opponent;
  EXPECT_EQ(magic.GetSplitTestKeyFor(magic.install_quantity), "magicqfmodule_install_quantity");
  EXPECT_EQ(magic.GetSplitTestKeyFor(magic.enabled), "magicqfmodule_enabled");
  // The key is the slug, an underscore and the property name, all in lower case: "Max Level"
  // becomes max_level.
  EXPECT_EQ(opponent.GetSplitTestKeyFor(opponent.level), "autoopponentqfmodule_max_level");
  // Only a space turns into an underscore. The hyphen and the tab stay as they are, while the
  // letters are still lowered.
  EXPECT_EQ(opponent.GetSplitTestKeyFor("A-b\tC"), "autoopponentqfmodule_a-b\tc");
}

TEST_F(ModuleTest, ADefaultModuleReportsSuccessAtOnceAndIgnoresAMissingCallback) {
  MagicQFModule module;
  module.AtStartApp();  // no OnReady: nothing happens
  std::vector<bool> reports;
  module.OnReady = [&](bool ok) { reports.push_back(ok); };
  module.AtStartApp();
  module.ModuleLoaded(false);
  // The first report comes from AtStartApp, before it returns; the second is the argument of
  // ModuleLoaded handed on. The earlier call without a callback leaves no report to catch up on.
  EXPECT_EQ(reports, (std::vector<bool>{true, false}));
  EXPECT_THROW(module.SetDescription("x"), InvalidOperationException);
}

TEST_F(ModuleTest, ExtensionsGiveOneTypedValuePerProperty) {
  std::vector<QFModuleProperty> properties{{nullptr, "a", "3"}, {nullptr, "b", "x"}, {nullptr, "c", " 7 "}};
  // Text that is no number still fills its place, as 0, so results line up with the properties by
  // index. The blanks around 7 are already gone from the stored text.
  EXPECT_EQ(QFModuleExtensions::AsIntArray(properties), (std::vector<int>{3, 0, 7}));
  EXPECT_EQ(QFModuleExtensions::AsStringArray(properties), (std::vector<std::string>{"3", "x", "7"}));
  // "x" counts as true, since a text is false only if it matches one of the few false forms.
  EXPECT_EQ(QFModuleExtensions::AsBoolArray(properties), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(QFModuleExtensions::AsFloatArray(properties), (std::vector<float>{3, 0, 7}));
}

// The list is pasted in unparsed, so a test can also pass broken text. The second argument is the
// file name that errors quote.
std::unique_ptr<QFModuleBundle> BundleOf(const std::string& modulesJson) {
  return QFModuleBundle::FromJson(R"({"bundleSlug": "test", "modules": )" + modulesJson + "}", "modules/test.json");
}

TEST_F(ModuleTest, TheIntegrityCheckReportsEmptyEntriesAndRemovesDuplicates) {
  auto bundle = BundleOf(R"([{"class": "MagicQFModule"}, null, {"class": "AutoOpponentQFModule"},
                             {"class": "MagicQFModule"}])");
  EXPECT_FALSE(bundle->CheckBundleIntegrity());
  // Four entries go in and three remain. The null keeps its place at index 1, and of the two
  // MagicQFModule entries the later one goes.
  ASSERT_EQ(bundle->Modules().size(), 3u);
  EXPECT_EQ(bundle->Modules()[0]->Slug(), "MagicQFModule");
  EXPECT_EQ(bundle->Modules()[1], nullptr);
  EXPECT_EQ(bundle->Modules()[2]->Slug(), "AutoOpponentQFModule");
  EXPECT_EQ(logs.Texts(LogLevel::Warning), (std::vector<std::string>{"One module from  test is null"}));
  EXPECT_EQ(logs.Texts(LogLevel::Error),
            (std::vector<std::string>{"Module Bundle test contains a duplicate Module MagicQFModule"}));
}

TEST_F(ModuleTest, TheIntegrityCheckReadsOnlyDeclaredSlugs) {
  auto bundle = BundleOf(R"([{"class": "MagicQFModule"}, {"class": "NeedsMagicQFModule"}])");
  EXPECT_FALSE(bundle->CheckBundleIntegrity());
  // MagicQFModule is present, so only the other dependency is reported.
  EXPECT_EQ(logs.Texts(LogLevel::Error),
            (std::vector<std::string>{"Module Bundle test must contain the module AutoOpponentQFModule because  "
                                      "NeedsMagicQFModule needs it"}));
  auto complete = BundleOf(R"([{"class": "MagicQFModule"}, {"class": "AutoOpponentQFModule"},
                               {"class": "NeedsMagicQFModule"}])");
  EXPECT_TRUE(complete->CheckBundleIntegrity());
}

// The fields a module and a bundle store with their assets are written by the bundle reader
// alone: nothing else reaches them, and the setters beside them refuse.
template <class T>
concept DescriptionInReach = requires(T& module) { module.description; };
// True as soon as either field can be reached, so its negation proves that both are closed.
// Because T is a template parameter, a refused access makes the concept false instead of stopping
// the build.
template <class T>
concept BundleFieldsInReach = requires(T& bundle) { bundle.bundleSlug; } || requires(T& bundle) { bundle.modules; };
static_assert(!DescriptionInReach<QFModule>, "a module's description is its asset's");
static_assert(!BundleFieldsInReach<QFModuleBundle>, "a bundle's slug and modules are its file's");

TEST_F(ModuleTest, TheStoredFieldsChangeOnlyThroughTheBundleFile) {
  auto bundle = BundleOf(R"([{"class": "MagicQFModule", "description": "magic aid"}])");
  QFModule& magic = *bundle->Modules().at(0);
  EXPECT_THROW(magic.SetDescription("x"), InvalidOperationException);
  EXPECT_THROW(bundle->SetBundleSlug("x"), InvalidOperationException);
  // An empty list would clear the bundle if it were taken; the size check below shows that the
  // module is still there.
  EXPECT_THROW(bundle->SetModules({}), InvalidOperationException);
  EXPECT_EQ(magic.Description(), "magic aid");
  EXPECT_EQ(bundle->BundleSlug(), "test");
  EXPECT_EQ(bundle->Modules().size(), 1u);
  // A bundle made in code takes its slug and modules from its constructor.
  std::vector<std::unique_ptr<QFModule>> modules;
  // The bundle owns its modules through unique_ptr, so the list is filled by hand and then moved
  // into the constructor.
  modules.push_back(std::make_unique<MagicQFModule>());
  const QFModuleBundle made("made", std::move(modules));
  EXPECT_EQ(made.BundleSlug(), "made");
  ASSERT_EQ(made.Modules().size(), 1u);
  // The description a module carries when no bundle entry has given it one.
  EXPECT_EQ(made.Modules()[0]->Description(), "noname");
}

TEST_F(ModuleTest, ABundleFileSetsTheStoredValues) {
  // Property values come in three forms here: a string, an object with value and description, and
  // a bare number. Each ends up as the property's text, which the typed views then read.
  auto bundle = BundleOf(R"([{"class": "MagicQFModule", "name": "Magic", "description": "magic aid",
      "managerFeatureSlug": "magic", "managerResourceSlug": "MagicManager",
      "properties": {"install_quantity": "5", "ENABLED": {"value": "FALSE", "description": "switch"},
                     "Max Level": 12}}])");
  // The cast shows that the class name produced the real type, and it gives access to that type's
  // own members. The assertion after it ends the test before a null could be dereferenced.
  auto* magic = dynamic_cast<MagicQFModule*>(bundle->Modules().at(0).get());
  ASSERT_NE(magic, nullptr);
  EXPECT_EQ(bundle->BundleSlug(), "test");
  EXPECT_EQ(magic->AssetName(), "Magic");
  EXPECT_EQ(magic->Description(), "magic aid");
  EXPECT_EQ(magic->managerFeatureSlug, "magic");
  EXPECT_EQ(magic->managerResourceSlug, "MagicManager");
  EXPECT_EQ(magic->install_quantity.AsInt(), 5);
  EXPECT_EQ(magic->maxLevel.AsInt(), 12);
  EXPECT_FALSE(magic->enabled.AsBool());
  EXPECT_EQ(magic->enabled.Description, "switch");
}

TEST_F(ModuleTest, BrokenBundleFilesNameTheFileAndTheFault) {
  // Each pair holds the text for "modules" and the detail expected after the fixed prefix.
  // "install quantity" fails because property names must match exactly, blanks included, and "["
  // breaks the document as a whole.
  const std::pair<const char*, const char*> cases[] = {
      {"[{\"class\": \"NoSuchQFModule\"}]", "modules[0] names the unknown module class NoSuchQFModule"},
      {"[{\"class\": \"MagicQFModule\", \"properties\": {\"install quantity\": \"1\"}}]",
       "modules[0] has no property \"install quantity\""},
      {"[{\"name\": \"x\"}]", "modules[0] needs a \"class\""},
      {"[3]", "modules[0] must be an object or null"},
      {"{}", "\"modules\" must be a list"},
      {"[", "not valid JSON"},
  };
  for (const auto& [modules, detail] : cases) {
    try {
      BundleOf(modules);
      // Reached only if nothing was thrown; without it, a file that was wrongly accepted would
      // pass unnoticed.
      ADD_FAILURE() << "no error for " << modules;
    } catch (const Exception& error) {
      EXPECT_EQ(std::string(error.what()), std::string("Module bundle modules/test.json is malformed: ") + detail);
    }
  }
}

TEST_F(ModuleTest, AMissingVariantGivesTheNoBundleError) {
  platform::Resources::SetRoot(DataDir());
  // The first name is looked up and not found, while the second is turned down as a name. Both
  // messages start alike, and only the part in brackets tells them apart.
  const std::pair<const char*, const char*> cases[] = {
      {"nowhere", "No current QFModule in build, something is wrong!! (modules/nowhere.json not found)"},
      {"../etc", "No current QFModule in build, something is wrong!! (modules/../etc.json: not a variant name)"},
  };
  for (const auto& [variant, message] : cases) {
    try {
      QFModuleBundle::LoadVariant(variant);
      ADD_FAILURE() << variant;
    } catch (const Exception& error) {
      EXPECT_STREQ(error.what(), message);
    }
  }
}

}  // namespace
}  // namespace Quenfold
