/*
 * Exercises how resources are addressed, loaded and collected for preloading. An address names a
 * feature, an optional skin and a resource, or holds a direct reference; the loader resolves it
 * against the bundle's features and their skins. ResourcesTest gives each of its tests a small
 * bundle and a live loader, reached mostly through static calls. Nodes announce themselves over
 * the bus, and the loader gathers the resources they ask for into one list. The plain tests at the
 * end check the value types behind this without a loader.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/exceptions.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/node_resources.h"
#include "navigation/core/resource_loader.h"
#include "navigation/navigation_fixture.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"

namespace Quenfold::Testing {
namespace {

using platform::LogLevel;
using platform::TextAsset;

// Name and content come from the same string. Every call makes a new object, so two assets of one
// name are still different references.
platform::AssetRef Text(const std::string& name) { return std::make_shared<const TextAsset>(name, name); }

class ResourcesTest : public NavigationTest {
 public:
  // Two features share the slug "cards", and the second has just the skin "other". Lookups must
  // stop at the first, whose skins are searched in the order they were added: classic, then neon.
  ResourcesTest() {
    auto cards = std::make_shared<FeatureInventory>();
    cards->slug = "cards";
    cards->AddSkin("classic");
    cards->AddSkin("neon");
    cards->GetSkin("classic")->AddResource("back", back);
    cards->GetSkin("neon")->AddResource("back", neonBack);
    cards->GetSkin("neon")->AddResource("glow", glow);
    bundle->features.push_back(cards);
    auto shadowed = std::make_shared<FeatureInventory>();
    shadowed->slug = "cards";
    shadowed->AddSkin("other");
    bundle->features.push_back(shadowed);
    object = platform::SceneObject::Create("Loader");
    loader = object->AddComponent<ResourceLoader>(nullptr, bundle);
  }

  platform::AssetRef back = Text("back");
  platform::AssetRef neonBack = Text("neon back");
  platform::AssetRef glow = Text("glow");
  platform::SceneObject* object = nullptr;
};

TEST_F(ResourcesTest, AnAddressResolvesThroughTheSkins) {
  struct Case {
    const char* name;
    FeatureSkinElementSlugs slugs;
    platform::AssetRef expected;
    const char* warning;  // logged on the way, or nullptr
  };
  // With no skin given, {"cards", "glow"} asks classic, which logs a warning, and then finds the
  // asset in neon. Naming classic for the same resource ends there with null.
  const Case cases[] = {
      {"the first skin that has it", {"cards", "back"}, back, nullptr},
      {"found in the second skin", {"cards", "glow"}, glow, "classic: Searching for resource slug glow returned null!"},
      {"a named skin", {"cards", "back", std::string("neon")}, neonBack, nullptr},
      {"a named skin without it, no fallback",
       {"cards", "glow", std::string("classic")},
       nullptr,
       "classic: Searching for resource slug glow returned null!"},
      {"nothing anywhere", {"cards", "front"}, nullptr, "neon: Searching for resource slug front returned null!"},
      {"a direct reference", FeatureSkinElementSlugs(glow), glow, nullptr},
  };
  for (const Case& c : cases) {
    // The glow warning from classic is expected in two cases, so the log is emptied first to keep
    // an earlier message from satisfying a later check.
    logs.Clear();
    EXPECT_EQ(ResourceLoader::GetSkinAsset(c.slugs), c.expected) << c.name;
    // A null warning means the case asserts nothing about the log.
    if (c.warning) {
      EXPECT_TRUE(logs.Contains(LogLevel::Warning, c.warning)) << c.name;
    }
  }
}

TEST_F(ResourcesTest, AMissingFeatureOrSkinIsAnError) {
  struct Case {
    FeatureSkinElementSlugs slugs;
    const char* error;
  };
  // An empty skin string still counts as a named skin, so the last case fails on the skin instead
  // of searching them all, and its message ends in a blank.
  const Case cases[] = {
      {{"chips", "back"},
       "Feature skins missing from build (no SO) [FeatureSkinElementSlugs: featureSlug=chips, skinSlug=, "
       "resourceSlug=back, reference=null]"},
      {{"cards", "back", std::string("gold")}, "Feature skins missing from build (no skin) cards gold"},
      {{"cards", "back", std::string("")}, "Feature skins missing from build (no skin) cards "},
  };
  for (const Case& c : cases) {
    try {
      ResourceLoader::GetSkinAsset(c.slugs);
      // Reached when the call returns without throwing, which would otherwise let the case pass
      // unnoticed.
      ADD_FAILURE() << c.error;
    } catch (const Exception& e) {
      EXPECT_EQ(std::string(e.what()), c.error);
    }
  }
  // A skin may have the empty slug.
  bundle->Find("cards")->AddSkin("");
  bundle->Find("cards")->GetSkin("")->AddResource("back", glow);
  EXPECT_EQ(ResourceLoader::GetSkinAsset({"cards", "back", std::string("")}), glow);
}

TEST_F(ResourcesTest, OnlyTemplatesLoadAsPrefabs) {
  bundle->AddTemplate("cards", "classic", "pile", [](platform::SceneObject* parent) {
    return platform::SceneObject::Create("Pile", parent);
  });
  auto pile = ResourceLoader::LoadPrefab("cards", "pile");
  ASSERT_NE(pile, nullptr);
  // The prefab's name is the resolved address, including the skin that supplied it although none
  // was given. "Pile" is the name of the object the template builds.
  EXPECT_EQ(pile->Name(), "cards/classic/pile");
  EXPECT_EQ(ResourceLoader::LoadPrefab("cards", "back"), nullptr);  // a text asset
  // The address does resolve, as this typed load shows, so the null above comes from the asset
  // being no template.
  EXPECT_EQ(ResourceLoader::Load<TextAsset>(FeatureSkinElementSlugs("cards", "back")), back);
}

TEST_F(ResourcesTest, PathLoadsAreRemembered) {
  loader->enabledLogging = true;
  EXPECT_EQ(ResourceLoader::LoadPath("nothing/here"), nullptr);
  EXPECT_TRUE(logs.Contains(LogLevel::Exception, "Could not find asset at nothing/here"));
  // A failed load is remembered too: the second request for the path returns null again, this time
  // from the cache.
  EXPECT_EQ(ResourceLoader::LoadPath("nothing/here"), nullptr);
  EXPECT_TRUE(logs.Contains(LogLevel::Info, "Loading nothing/here from cache!"));
  auto config = ResourceLoader::Load<TextAsset>("config/ConfigMain");
  ASSERT_NE(config, nullptr);
  EXPECT_NE(config->Text().find("default_screen_to_start"), std::string::npos);
}

TEST_F(ResourcesTest, OneLoaderAtATime) {
  EXPECT_EQ(ResourceLoader::instance(), loader);
  auto* second = platform::SceneObject::Create("Second");
  second->AddComponent<ResourceLoader>()->enabledLogging = true;
  // A second loader does not replace the first; its object is marked for destruction and
  // instance() stays as it was.
  EXPECT_TRUE(second->IsPendingDestroy());
  EXPECT_EQ(ResourceLoader::instance(), loader);
  EXPECT_EQ(&IResourceLoader::Current(), static_cast<IResourceLoader*>(loader));
  platform::SceneObject::Destroy(object);
  // Destroy is deferred, so the instance is checked after a Step.
  Step();
  EXPECT_EQ(ResourceLoader::instance(), nullptr);
  EXPECT_THROW(ResourceLoader::GetCurrentModuleBundle(), NullReferenceException);
  // A direct reference needs no bundle, so it still resolves after the loader has gone.
  EXPECT_EQ(ResourceLoader::GetSkinAsset(FeatureSkinElementSlugs(glow)), glow);
}

class ResourceNode : public RecordingNode {
 public:
  ResourceNode(Journal journal, std::vector<ResourceOptions> wanted)
      : RecordingNode("ResourceNode", std::move(journal)), wanted_(std::move(wanted)) {}
  // An empty list is reported as nullopt, so one class covers nodes that preload something and
  // nodes that name nothing.
  std::optional<NodeResources> GetResourcePaths() override {
    if (wanted_.empty()) return std::nullopt;
    return NodeResources(wanted_);
  }

 private:
  std::vector<ResourceOptions> wanted_;
};

TEST_F(ResourcesTest, RegisteredNodesAddWhatTheyPreloadAndTheFirstEntryOfAnAddressWins) {
  ResourceNode early(journal, {{{"cards", "back"}, ResourceType::Pooled, 3}});
  ResourceNode late(journal, {{{"cards", "back"}, ResourceType::Optional, 1}, {{"cards", "glow"}, ResourceType::Required}});
  ResourceNode none(journal, {});
  bus().Publish(std::make_shared<StickyChannel::RegisterNode>("Early", &early));
  Step();  // the loader starts and hears the kept registration
  bus().Publish(std::make_shared<StickyChannel::RegisterNode>("Meta", nullptr));
  bus().Publish(std::make_shared<StickyChannel::RegisterNode>("None", &none));
  bus().Publish(std::make_shared<StickyChannel::RegisterNode>("Late", &late));
  std::vector<ResourceOptions> gathered = loader->GetNodePaths().GetResources();
  // Early gives back, Meta has no node, None gives nothing, and Late repeats back before adding
  // glow. Two entries remain, with back keeping Early's Pooled type and count of 3.
  ASSERT_EQ(gathered.size(), 2u);
  EXPECT_EQ(gathered[0].ToString(),
            "[ResourceOptions: path=[FeatureSkinElementSlugs: featureSlug=cards, skinSlug=, resourceSlug=back, "
            "reference=null], type=Pooled, count=3]");
  EXPECT_EQ(gathered[1].path, FeatureSkinElementSlugs("cards", "glow"));
}

TEST(NodeResourcesTest, AnAddressIsListedOnce) {
  NodeResources resources;
  resources.AddResource({"a", "b"}, ResourceType::Required, 1);
  resources.AddResource(ResourceOptions({"a", "b"}, ResourceType::Pooled, 5));
  EXPECT_EQ(resources.Count(), 1);
  NodeResources other({ResourceOptions({"a", "b"}, ResourceType::Optional), ResourceOptions({"a", "c"}, ResourceType::Optional),
                       ResourceOptions({"a", "c"}, ResourceType::Pooled)});
  EXPECT_EQ(other.Count(), 3);  // a list is taken as it is
  resources.Append(&other);
  resources.Append(nullptr);
  // Append skips addresses already listed: a/b is present, the first a/c goes in as Optional and
  // the Pooled one after it is dropped, giving two. Appending null changes nothing.
  ASSERT_EQ(resources.Count(), 2);
  EXPECT_EQ(resources.GetResources()[1].type, ResourceType::Optional);
}

TEST(FeatureSkinElementSlugsTest, EqualityHashAndTextForm) {
  const auto reference = Text("r");
  struct Case {
    FeatureSkinElementSlugs a;
    FeatureSkinElementSlugs b;
    bool equal;
  };
  // References compare by object and not by name, so two separate assets called "r" are unequal.
  const Case cases[] = {
      {{"f", "r"}, {"f", "r"}, true},
      {{"f", "r"}, {"f", "r", std::string("")}, false},  // a missing skin is not an empty one
      {{"f", "r", std::string("s")}, {"f", "r", std::string("s")}, true},
      {FeatureSkinElementSlugs(reference), FeatureSkinElementSlugs(reference), true},
      {FeatureSkinElementSlugs(reference), FeatureSkinElementSlugs(Text("r")), false},
      {{}, {}, true},
      {{}, {"f", "r"}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.a == c.b, c.equal) << c.a.ToString() << " / " << c.b.ToString();
    EXPECT_EQ(c.a != c.b, !c.equal);
  }
  const std::hash<std::string> h;
  // The hash is the XOR of the parts' hashes, and an absent skin adds no term.
  EXPECT_EQ(FeatureSkinElementSlugs("f", "r").Hash(), h("f") ^ h("r"));
  EXPECT_EQ(FeatureSkinElementSlugs("f", "r", std::string("s")).Hash(), h("f") ^ h("r") ^ h("s"));
  EXPECT_EQ(FeatureSkinElementSlugs(reference).ToString(),
            "[FeatureSkinElementSlugs: featureSlug=, skinSlug=, resourceSlug=, reference=r (TextAsset)]");
}

TEST(FeatureInventoryTest, SkinsKeywordsAndRuntimeChanges) {
  FeatureInventory inventory;
  inventory.slug = "Cards";
  inventory.Description = "Pictures of the deck";
  inventory.AddSkin("Neon");
  inventory.AddSkin("Neon");
  EXPECT_EQ(inventory.Skins.size(), 1u);
  // Matching ignores case and accepts parts of words: "card" is in the slug, "DECK" in the
  // description and "neo" in the skin name.
  for (const char* term : {"card", "DECK", "neo"}) EXPECT_TRUE(inventory.HasKeyword(term)) << term;
  EXPECT_FALSE(inventory.HasKeyword("gold"));
  // One skin exists, so index 3 is out of range and must be ignored.
  inventory.RemoveSkin(3);
  EXPECT_EQ(inventory.Skins.size(), 1u);
  EXPECT_THROW(inventory.SetSlug("x"), Exception);
  FeatureSkinInventory skin;
  skin.SetSlug("  padded ");
  EXPECT_EQ(skin.Slug(), "padded");
}

}  // namespace
}  // namespace Quenfold::Testing
