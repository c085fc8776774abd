#pragma once

#include <optional>
#include <string>

#include "core/base/qf_behaviour.h"
#include "services/localization/localized_string.h"

namespace platform {
class Text;
}

namespace Quenfold {

// Binds the interface text on its object to a LocalizedString (or to a key and sheet set on the
// object) and renders it again whenever the language changes or, in debug builds, the debug view
// of keys is switched.
class QFTextLocalization : public QFBehaviour {
 public:
  // Stores the recipe, finds the text when not yet known and renders at once.
  void SetLocalizedString(LocalizedString ls);
  // The rendering step; `debug` shows keys instead of texts.
  void UpdateTextWithLocalizedString(bool debug);

  // Lets UITextExtension::SetLocalizedText bind texts through this component (added to the text's
  // object when it has none). The localization service installs it when it starts.
  static void InstallTextBinder();

  std::string localizationSheet;
  std::string localizationKey;
  platform::Text* textComponent = nullptr;
  std::optional<LocalizedString> localizedString;

 protected:
  void Start() override;
  void OnDestroy() override;
};

}  // namespace Quenfold
