/*
 * Decides on waking whether the current language is in a separated list of codes, and if so fixes
 * the text's font size at start. Awake has to run before Start, which reads the text pointer and
 * the flag it sets.
 */
#include "services/localization/qf_text_localization_resizer.h"

#include <string_view>

#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"
#include "services/localization/language.h"

namespace Quenfold {

void QFTextLocalizationResizer::Awake() {
  textComponent = GetSceneObject()->GetComponent<platform::Text>();
  shouldResize = false;
  if (textComponent == nullptr || language.empty()) return;
  const std::string& current = Language::Instance().CurrentLanguage();
  std::string_view rest = language;
  while (true) {
    const std::size_t cut = rest.find(separator);
    // Whole codes are compared without trimming: "DE, FR" yields " FR", which does not equal "FR".
    if (rest.substr(0, cut) == current) {
      shouldResize = true;
      return;
    }
    if (cut == std::string_view::npos) return;
    rest.remove_prefix(cut + 1);
  }
}

void QFTextLocalizationResizer::Start() {
  QFBehaviour::Start();
  if (!shouldResize || textComponent == nullptr) return;
  textComponent->SetBestFit(false);
  textComponent->SetFontSize(overrideFontSize);
}

}  // namespace Quenfold
