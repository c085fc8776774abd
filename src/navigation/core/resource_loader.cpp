/*
 * Turns slugs into asset references through the feature inventories, and paths into assets through
 * a cache. Awake settles which loader is the live one; Start then lets only that one collect node
 * resources and announce itself on the bus. The static calls reach the inventories through the
 * live loader, so they depend on Awake having run. Sound clips take another way: they are read
 * from files into a map shared by the whole process, which needs no loader.
 */
#include "navigation/core/resource_loader.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "core/util/debug_log.h"
#include "core/util/logger.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/app/qf_module_bundle.h"
#include "core/util/exceptions.h"
#include "navigation/core/node.h"
#include "platform/audio/audio_clip.h"
#include "platform/scene/engine.h"
#include "platform/scene/handle.h"
#include "platform/scene/scene_object.h"
#include "platform/system/resources.h"

namespace Quenfold {
namespace {

platform::Handle<ResourceLoader>& LiveHandle() {
  static platform::Handle<ResourceLoader> live;
  return live;
}

std::map<std::string, std::shared_ptr<const platform::AudioClip>, std::less<>>& AudioClips() {
  static std::map<std::string, std::shared_ptr<const platform::AudioClip>, std::less<>> clips;
  return clips;
}

}  // namespace

ResourceLoader::ResourceLoader(std::shared_ptr<QFModuleBundle> moduleBundle,
                               std::shared_ptr<RuntimeFeatureBundle> features)
    : assetBundle(std::move(features)), qfModuleBundle(std::move(moduleBundle)) {}

ResourceLoader::~ResourceLoader() = default;

ResourceLoader* ResourceLoader::instance() { return LiveHandle().Get(); }

void ResourceLoader::Awake() {
  ResourceLoader* live = instance();
  // A loader already waiting for destruction does not count as a rival, so its replacement can
  // take over before it is gone.
  if (live != nullptr && live != this && !live->IsPendingDestroy()) {
    if (enabledLogging) Logger::Warn("ResourceLoader instance already available! Destroying new one!");
    platform::SceneObject::Destroy(GetSceneObject());
    return;
  }
  LiveHandle() = this;
  MakeCurrent();
}

void ResourceLoader::Start() {
  QFBehaviour::Start();
  // A loader that lost in Awake may still be started; without this check it would subscribe and
  // announce itself too.
  if (instance() != this) return;
  eventBus->AddListener<StickyChannel::RegisterNode>(this, [this](StickyChannel::RegisterNode& e) {
    if (e.node == nullptr) return;
    std::optional<NodeResources> paths = e.node->GetResourcePaths();
    if (paths) nodeResourcePaths.Append(&*paths);
  });
  // Published last, so the node listener is in place before anyone reacts to the announcement.
  eventBus->Publish(std::make_shared<StickyChannel::ProviderRequestAsync<ResourceLoader>>(this));
}

// The gate for calls that cannot work without a loader; LoadPath and HasFeatureInBuild ask
// instance() instead and cope with nullptr.
ResourceLoader& ResourceLoader::Live() {
  ResourceLoader* live = instance();
  if (live == nullptr) throw NullReferenceException();
  return *live;
}

FeatureInventory& ResourceLoader::FeatureOf(const FeatureSkinElementSlugs& slugs) const {
  // An unset feature slug is looked up as an empty string but rejected below whatever the lookup
  // finds. A missing bundle ends in the same exception.
  FeatureInventory* feature = assetBundle ? assetBundle->Find(slugs.featureSlug.value_or("")) : nullptr;
  if (feature == nullptr || !slugs.featureSlug) {
    throw Exception("Feature skins missing from build (no SO) " + slugs.ToString());
  }
  return *feature;
}

platform::AssetRef ResourceLoader::Resolve(const FeatureSkinElementSlugs& slugs) const {
  if (slugs.directReference) return slugs.directReference;
  FeatureInventory& feature = FeatureOf(slugs);
  const std::string resource = slugs.resourceSlug.value_or("");
  // Only an unset skin slug means any skin. An empty string that is set counts as a named skin and
  // raises when the feature has no skin of that name.
  if (!slugs.skinSlug) return feature.GetResourceReferenceFromFirstSkin(resource);
  const FeatureSkinInventory* skin = feature.GetSkin(*slugs.skinSlug);
  if (skin == nullptr) {
    throw Exception("Feature skins missing from build (no skin) " + slugs.featureSlug.value_or("") + " " +
                    *slugs.skinSlug);
  }
  return skin->GetResourceReference(resource);
}

platform::AssetRef ResourceLoader::GetAsset(const FeatureSkinElementSlugs& slugs) const { return Resolve(slugs); }

platform::AssetRef ResourceLoader::GetSkinAsset(const FeatureSkinElementSlugs& slugs) {
  // A direct reference needs no inventory, hence no loader.
  if (slugs.directReference) return slugs.directReference;
  return Live().Resolve(slugs);
}

std::shared_ptr<const platform::TemplateAsset> ResourceLoader::LoadPrefab(const FeatureSkinElementSlugs& slugs) {
  return GetSkinAsset<platform::TemplateAsset>(slugs);
}

std::shared_ptr<const platform::TemplateAsset> ResourceLoader::LoadPrefab(std::optional<std::string> featureSlug,
                                                                          std::optional<std::string> resourceSlug,
                                                                          std::optional<std::string> skinSlug) {
  return LoadPrefab(FeatureSkinElementSlugs(std::move(featureSlug), std::move(resourceSlug), std::move(skinSlug)));
}

FeatureInventory& ResourceLoader::GetFeatureInBuild(const FeatureSkinElementSlugs& slugs) {
  return Live().FeatureOf(slugs);
}

bool ResourceLoader::HasFeatureInBuild(const FeatureSkinElementSlugs& slugs) {
  if (slugs.directReference) return true;
  // Answers false where FeatureOf would raise: no loader, no bundle, or no feature slug. That lets
  // callers probe before they load.
  const ResourceLoader* live = instance();
  return live != nullptr && live->assetBundle && slugs.featureSlug &&
         live->assetBundle->Find(*slugs.featureSlug) != nullptr;
}

platform::AssetRef ResourceLoader::LoadPath(std::string_view path) {
  // The two ways differ on failure: CachedLoad swallows standard exceptions and returns null,
  // while the direct load lets them reach the caller.
  if (ResourceLoader* live = instance()) return live->CachedLoad(path);
  return platform::LoadAsset(path);
}

platform::AssetRef ResourceLoader::CachedLoad(std::string_view path) {
  if (auto it = resourceCache.find(path); it != resourceCache.end()) {
    if (enabledLogging) Logger::Info("Loading " + std::string(path) + " from cache!");
    return it->second;
  }
  platform::AssetRef asset;
  try {
    asset = platform::LoadAsset(path);
    // Stored before the null check, so a path that gave null is remembered and not tried again. If
    // LoadAsset throws, nothing is stored and the next call tries afresh.
    resourceCache.emplace(std::string(path), asset);
    if (enabledLogging) {
      // Caught just below: it only turns a missing asset into a log entry, and the caller still
      // gets null.
      if (asset == nullptr) throw Exception("Could not find asset at " + std::string(path));
      Logger::Info("Found asset at " + std::string(path) + " => " + asset->ToString());
    }
  } catch (const std::exception& e) {
    if (enabledLogging) Logger::Exception(e);
  }
  return asset;
}

QFModuleBundle* ResourceLoader::GetCurrentModuleBundle() { return Live().qfModuleBundle.get(); }

platform::Routine ResourceLoader::UnloadUnusedAssetsAsync() {
  // The time covers the wait for the next frame as well, so it is never just the cost of the
  // unload call.
  const double started = platform::Engine::Current().GetTime().TimeSinceStartPrecise();
  UnloadUnusedAssets();
  co_await platform::NextFrame();
  const double elapsed = platform::Engine::Current().GetTime().TimeSinceStartPrecise() - started;
  DebugLog::Text("UnloadUnusedAssets finished in " + std::to_string(elapsed));
}

std::shared_ptr<const platform::AudioClip> ResourceLoader::LoadAudioClip(const FeatureSkinElementSlugs& slugs) {
  const std::string featureSlug = slugs.featureSlug.value_or("");
  const std::string skinSlug = slugs.skinSlug.value_or("");
  const std::string resourceSlug = slugs.resourceSlug.value_or("");
  const std::string feature = std::string(kSoundsFolder) + "/" + featureSlug;
  // Feature "shop", skin "dark" and resource "coin" give "sounds/shop/dark/coin.wav"; without a
  // skin it is "sounds/shop/coin.wav". Here an empty skin slug and an unset one mean the same,
  // unlike in Resolve.
  const std::string path = feature + "/" + (skinSlug.empty() ? "" : skinSlug + "/") + resourceSlug + ".wav";
  auto& clips = AudioClips();
  if (auto it = clips.find(path); it != clips.end()) return it->second;
  std::error_code ignored;
  const std::filesystem::path folder = platform::Resources::Root() / feature;
  // An empty slug is refused by itself, because the path would then name the sounds folder, which
  // can exist. The error code overload makes a file system error count as a missing folder instead
  // of throwing.
  if (featureSlug.empty() || !std::filesystem::is_directory(folder, ignored)) {
    throw Exception("Feature " + featureSlug + " missing from build");
  }
  const std::optional<std::filesystem::path> file = platform::Resources::Locate(path);
  // A miss is not remembered, so the file is looked for again on the next call.
  if (!file) return nullptr;
  std::shared_ptr<const platform::AudioClip> clip = platform::AudioClip::LoadWav(resourceSlug, *file);
  if (clip) clips.emplace(path, clip);
  return clip;
}

// Drops only the map's own references; a clip still held elsewhere stays alive through its shared
// pointer.
void ResourceLoader::ForgetAudioClipsForTests() { AudioClips().clear(); }

}  // namespace Quenfold
