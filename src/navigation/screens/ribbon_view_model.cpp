#include "navigation/screens/ribbon_view_model.h"

#include "core/base/game_object_helper.h"
#include "core/util/exceptions.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"

namespace Quenfold {

void RibbonViewModel::Init(const std::optional<std::string>& text, const std::string& background) {
  platform::SceneObject* self = GetSceneObject();
  platform::SceneObject* chosen = self->Find("Background" + background);
  if (chosen == nullptr) throw Exception(std::string(kMalformedMessage) + background);
  for (const auto& child : self->Children()) {
    if (child->Name().rfind("Background", 0) == 0) child->SetActive(child.get() == chosen);
  }
  if (!text) return;
  platform::SceneObject* title = GameObjectHelper::FindChildRecursive(self, "TitleText");
  if (auto* label = title ? title->GetComponent<platform::Text>() : nullptr) label->SetText(*text);
}

}  // namespace Quenfold
