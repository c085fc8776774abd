/*
 * Tracks the current loader and resolves feature, skin and resource slugs to templates and sound
 * clips. The constructor makes the new loader current, and GetCurrentModuleBundle reads the bundle
 * through it. Template and clip lookups need no loader: they use the template registry and a clip
 * cache shared by the whole process.
 */
#include "core/app/resource_loader.h"

#include <filesystem>
#include <map>
#include <optional>
#include <system_error>

#include "core/app/qf_module_bundle.h"
#include "core/util/exceptions.h"
#include "platform/audio/audio_clip.h"
#include "platform/scene/templates.h"
#include "platform/system/resources.h"

namespace Quenfold {

ResourceLoader::ResourceLoader(std::shared_ptr<QFModuleBundle> bundle) : qfModuleBundle(std::move(bundle)) {
  Current() = this;
}

ResourceLoader::~ResourceLoader() {
  // Clears only its own entry: when B was made after A, destroying A leaves B current.
  if (Current() == this) Current() = nullptr;
}

ResourceLoader*& ResourceLoader::Current() {
  static ResourceLoader* current = nullptr;
  return current;
}

QFModuleBundle* ResourceLoader::GetCurrentModuleBundle() {
  if (Current() == nullptr) throw NullReferenceException();
  return Current()->qfModuleBundle.get();
}

std::string ResourceLoader::GetSkinAsset(const FeatureSkinElementSlugs& slugs) {
  std::string name = slugs.TemplateName();
  if (platform::TemplateRegistry::Has(name)) return name;
  // The lookup has already failed here; the skin slug only decides which message is raised.
  if (!slugs.skinSlug.empty()) {
    throw Exception("Feature skins missing from build (no skin) " + slugs.featureSlug + " " + slugs.skinSlug);
  }
  throw Exception("Template " + name + " missing from build");
}

namespace {

std::map<std::string, std::shared_ptr<const platform::AudioClip>, std::less<>>& AudioClips() {
  static std::map<std::string, std::shared_ptr<const platform::AudioClip>, std::less<>> clips;
  return clips;
}

}  // namespace

std::shared_ptr<const platform::AudioClip> ResourceLoader::LoadAudioClip(const FeatureSkinElementSlugs& slugs) {
  const std::string feature = std::string(kSoundsFolder) + "/" + slugs.featureSlug;
  // Feature magic, skin dark and resource hit give sounds/magic/dark/hit.wav; without a skin the
  // middle folder drops out.
  const std::string path =
      feature + "/" + (slugs.skinSlug.empty() ? "" : slugs.skinSlug + "/") + slugs.resourceSlug + ".wav";
  auto& clips = AudioClips();
  if (auto it = clips.find(path); it != clips.end()) return it->second;
  std::error_code ignored;
  const std::filesystem::path folder = platform::Resources::Root() / feature;
  // An empty feature slug would leave the sounds folder itself, which may exist, so it is refused
  // separately.
  if (slugs.featureSlug.empty() || !std::filesystem::is_directory(folder, ignored)) {
    throw Exception("Feature " + slugs.featureSlug + " missing from build");
  }
  const std::optional<std::filesystem::path> file = platform::Resources::Locate(path);
  if (!file) return nullptr;
  std::shared_ptr<const platform::AudioClip> clip = platform::AudioClip::LoadWav(slugs.resourceSlug, *file);
  // Only loaded clips are cached, so a missing file is looked for again on the next call.
  if (clip) clips.emplace(path, clip);
  return clip;
}

void ResourceLoader::ForgetAudioClipsForTests() { AudioClips().clear(); }

}  // namespace Quenfold
