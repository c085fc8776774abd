#include "navigation/screens/screen_art.h"

#include "platform/render/renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Quenfold::ScreenArt {

platform::SceneObject* Stretched(const std::string& name, platform::SceneObject* parent) {
  platform::SceneObject* object = platform::CreateUiObject(name, parent);
  platform::RectTransform::Of(object)->Stretch();
  return object;
}

platform::SceneObject* Box(const std::string& name, platform::SceneObject* parent, platform::Vector2 size,
                           platform::Color color, platform::Vector2 offset) {
  platform::SceneObject* object = platform::CreateUiObject(name, parent);
  auto* rect = platform::RectTransform::Of(object);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(offset);
  object->AddComponent<platform::Image>()->SetColor(color);
  return object;
}

platform::Text* Label(const std::string& name, platform::SceneObject* parent, const std::string& text, int size,
                      platform::Color color, bool bold) {
  auto* label = Stretched(name, parent)->AddComponent<platform::Text>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetColor(color);
  label->SetAlignment(platform::TextAnchor::MiddleCenter);
  label->SetRaycastTarget(false);
  if (bold) label->SetFontStyle(platform::FontStyle::Bold);
  return label;
}

platform::Button* MakeButton(const std::string& name, platform::SceneObject* parent, platform::Vector2 size,
                             platform::Color color, const std::string& text, platform::Vector2 offset) {
  platform::SceneObject* object = Box(name, parent, size, color, offset);
  Label("Label", object, text, static_cast<int>(size.y * 0.42f), platform::Color::FromBytes(255, 255, 255), true);
  return object->AddComponent<platform::Button>();
}

}  // namespace Quenfold::ScreenArt
