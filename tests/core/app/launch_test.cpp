// The variants and development scenes the entry point opens by name, and the modules a scene runs
// out of its variant's bundle.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/app/launch.h"
#include "core/app/qf_module_bundle.h"
#include "core/modules/module_registry.h"
#include "core/modules/qf_module.h"

namespace Quenfold {
namespace {

class LampSceneQFModule : public QFModule {
 public:
  QFModuleProperty brightness{this, "brightness", 1};
};

// Needs the lamp to have started first.
class SwitchSceneQFModule : public QFModule {
 public:
  std::vector<ModuleClass> GetDependencies() const override { return {ModuleClassOf<LampSceneQFModule>()}; }
};

class SplashSceneQFModule : public QFModule {};

class ClockSceneQFModule : public QFModule {
 public:
  QFModuleProperty hours{this, "hours", 12};
};

const ModuleRegistration<LampSceneQFModule> lampRegistration;
const ModuleRegistration<SwitchSceneQFModule> switchRegistration;
const ModuleRegistration<SplashSceneQFModule> splashRegistration;
const ModuleRegistration<ClockSceneQFModule> clockRegistration;

std::unique_ptr<QFModuleBundle> Variant() {
  return QFModuleBundle::FromJson(R"({"bundleSlug": "lamps", "modules": [
      {"class": "SplashSceneQFModule"}, null,
      {"class": "LampSceneQFModule", "properties": {"brightness": "7"}},
      {"class": "SwitchSceneQFModule"}]})",
                                  "modules/lamps.json");
}

std::vector<std::string> Slugs(const QFModuleBundle& bundle) {
  std::vector<std::string> slugs;
  for (const auto& module : bundle.Modules()) slugs.push_back(module ? module->Slug() : "null");
  return slugs;
}

TEST(LaunchTest, AVariantAndAScenesAreFoundByTheirNames) {
  int installed = 0;
  Launches::AddVariant("lamps-variant", [&installed](Launch&) { ++installed; });
  Launches::AddScene("lamps-scene", [&installed](Launch&) { installed += 10; });
  // Modules given for a scene no feature registers make no scene.
  Launches::AddSceneModules("lamps-ghost", {ModuleClassOf<LampSceneQFModule>()});

  LaunchOptions options;
  Launch launch(options, nullptr);
  ASSERT_NE(Launches::FindVariant("lamps-variant"), nullptr);
  (*Launches::FindVariant("lamps-variant"))(launch);
  ASSERT_NE(Launches::FindScene("lamps-scene"), nullptr);
  (*Launches::FindScene("lamps-scene"))(launch);
  EXPECT_EQ(installed, 11);
  EXPECT_EQ(Launches::FindVariant("lamps-scene"), nullptr);
  EXPECT_EQ(Launches::FindScene("lamps-ghost"), nullptr);
  const std::vector<std::string> names = Launches::SceneNames();
  EXPECT_NE(std::find(names.begin(), names.end(), "lamps-scene"), names.end());
  EXPECT_EQ(std::find(names.begin(), names.end(), "lamps-ghost"), names.end());
}

// A later layer's hooks run after the variant's own, also when they came before the variant.
TEST(LaunchTest, AdditionsToAVariantRunAfterItsOwnHooks) {
  // The registry lives as long as the process and additions pile up by design, so each run of
  // this test takes a variant of its own (an earlier run's hooks would speak to its dead list).
  static int run = 0;
  const std::string name = "lamps-late-" + std::to_string(++run);
  std::vector<std::string> order;
  Launches::AddToVariant(name, [&order](Launch&) { order.push_back("early addition"); });
  EXPECT_EQ(Launches::FindVariant(name), nullptr);
  Launches::AddVariant(name, [&order](Launch&) { order.push_back("own"); });
  Launches::AddToVariant(name, [&order](Launch&) { order.push_back("addition"); });

  LaunchOptions options;
  Launch launch(options, nullptr);
  ASSERT_NE(Launches::FindVariant(name), nullptr);
  (*Launches::FindVariant(name))(launch);
  EXPECT_EQ(order, (std::vector<std::string>{"own", "early addition", "addition"}));
}

TEST(LaunchTest, AScenesBundleHoldsTheModulesItNamesWithWhatTheyNeedAndNoneOfTheRest) {
  // Named by two layers, in either order: the switch by the scene, the clock by a later feature.
  Launches::AddSceneModules("switch-scene", {ModuleClassOf<ClockSceneQFModule>()});
  Launches::AddScene("switch-scene", [](Launch&) {}, {ModuleClassOf<SwitchSceneQFModule>()});

  std::unique_ptr<QFModuleBundle> variant = Variant();
  std::unique_ptr<QFModuleBundle> scene = Launches::SceneBundle("switch-scene", *variant);
  // The variant's modules keep its order and its settings; the one it lacks comes with its defaults.
  EXPECT_EQ(scene->BundleSlug(), "lamps");
  EXPECT_EQ(Slugs(*scene), (std::vector<std::string>{"LampSceneQFModule", "SwitchSceneQFModule", "ClockSceneQFModule"}));
  EXPECT_EQ(scene->Modules()[0]->GetPropertyByName("brightness")->AsInt(), 7);
  EXPECT_EQ(scene->Modules()[2]->GetPropertyByName("hours")->AsInt(), 12);
  EXPECT_TRUE(scene->CheckBundleIntegrity());
  EXPECT_EQ(Slugs(*variant), (std::vector<std::string>{"SplashSceneQFModule", "null"}));

  // A scene that names nothing runs no module.
  Launches::AddScene("empty-scene", [](Launch&) {});
  EXPECT_TRUE(Launches::SceneBundle("empty-scene", *Variant())->Modules().empty());
}

}  // namespace
}  // namespace Quenfold
