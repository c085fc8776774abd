#pragma once

#include <memory>
#include <string>

#include "core/base/qf_behaviour.h"
#include "core/modules/feature_skin_element_slugs.h"

namespace platform {
struct AudioClip;
}

namespace Quenfold {

class QFModuleBundle;

// The boot scene's holder of the build's module bundle and its lookup of object templates. One
// instance is live at a time; the latest one made is current.
class ResourceLoader : public QFBehaviour {
 public:
  explicit ResourceLoader(std::shared_ptr<QFModuleBundle> bundle = nullptr);
  ~ResourceLoader() override;

  // The bundle of the current loader (nullptr when it holds none). Raises NullReferenceException
  // when no loader exists yet.
  static QFModuleBundle* GetCurrentModuleBundle();

  // The registered template name for the slugs. A named skin the feature lacks raises
  // "Feature skins missing from build (no skin) <feature> <skin>"; an unknown template raises
  // "Template <name> missing from build".
  static std::string GetSkinAsset(const FeatureSkinElementSlugs& slugs);

  static constexpr const char* kSoundsFolder = "sounds";

  // The sound clip of the slugs: resources/sounds/<feature>[/<skin>]/<resource>.wav, read once and
  // kept. nullptr when the feature has no such clip; a feature without a sounds folder raises
  // "Feature <feature> missing from build".
  static std::shared_ptr<const platform::AudioClip> LoadAudioClip(const FeatureSkinElementSlugs& slugs);
  static void ForgetAudioClipsForTests();

  std::shared_ptr<QFModuleBundle> qfModuleBundle;

 private:
  static ResourceLoader*& Current();
};

}  // namespace Quenfold
