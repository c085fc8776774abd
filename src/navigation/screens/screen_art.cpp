/*
 * Small builders for code-made screens, layered on one another: a coloured box is the base, and
 * frames, buttons and the framed modal are composed from it. Each creates its objects under the
 * given parent and returns the piece a caller goes on to use. The only shared state is the
 * installed focus-button maker, which is consulted each time a focusable button is made.
 */
#include "navigation/screens/screen_art.h"

#include <vector>

#include "navigation/core/insertable.h"
#include "navigation/core/modal_insertable.h"
#include "navigation/core/modal_options.h"

#include "platform/render/renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Quenfold::ScreenArt {

platform::SceneObject* Box(const std::string& name, platform::SceneObject* parent, platform::Vector2 size,
                           platform::Color color, platform::Vector2 offset) {
  platform::SceneObject* object = platform::CreateUiObject(name, parent);
  auto* rect = platform::RectTransform::Of(object);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(offset);
  object->AddComponent<platform::Image>()->SetColor(color);
  return object;
}

platform::SceneObject* Framed(const std::string& name, platform::SceneObject* parent, platform::Vector2 size,
                              platform::Color rim, platform::Color fill, platform::Vector2 offset, float border) {
  // The given size is that of the inner face and the frame grows around it: 100 by 50 with a
  // border of 8 makes a frame of 116 by 66.
  platform::SceneObject* frame = Box(name, parent, {size.x + 2 * border, size.y + 2 * border}, rim, offset);
  // The child's name matters, since RibbonViewModel finds it as Face when resizing. It ignores
  // raycasts, which leaves touches to the frame.
  Box("Face", frame, size, fill)->GetComponent<platform::Image>()->SetRaycastTarget(false);
  return frame;
}

platform::Text* Label(const std::string& name, platform::SceneObject* parent, const std::string& text, int size,
                      platform::Color color, bool bold) {
  auto* label = platform::Stretched(name, parent)->AddComponent<platform::Text>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetColor(color);
  label->SetAlignment(platform::TextAnchor::MiddleCenter);
  // The text covers its whole parent, so it must not take the touches meant for a button beneath
  // it.
  label->SetRaycastTarget(false);
  if (bold) label->SetFontStyle(platform::FontStyle::Bold);
  return label;
}

platform::Button* MakeButton(const std::string& name, platform::SceneObject* parent, platform::Vector2 size,
                             platform::Color color, const std::string& text, platform::Vector2 offset) {
  platform::SceneObject* object = Box(name, parent, size, color, offset);
  // The font is 42 percent of the button's height, cut to a whole number: a height of 130 gives
  // 54.
  Label("Label", object, text, static_cast<int>(size.y * 0.42f), platform::Color::FromBytes(255, 255, 255), true);
  return object->AddComponent<platform::Button>();
}

namespace {
// Initialised with a constant, so it is already null before any start-up code can install a maker
// and cannot overwrite one afterwards.
FocusButtonMaker focusButtonMaker = nullptr;
}  // namespace

// Affects only buttons made from now on; passing null brings back the plain button.
void SetFocusButtonMaker(FocusButtonMaker maker) { focusButtonMaker = maker; }

platform::Button* MakeFocusButton(const std::string& name, platform::SceneObject* parent, platform::Vector2 size,
                                  platform::Color color, const std::string& text, platform::Vector2 offset) {
  platform::SceneObject* object = Box(name, parent, size, color, offset);
  Label("Label", object, text, static_cast<int>(size.y * 0.42f), platform::Color::FromBytes(255, 255, 255), true);
  // The maker receives the object with its image and label in place and has to add the button
  // component itself, as its result is returned unchecked.
  if (focusButtonMaker != nullptr) return focusButtonMaker(object);
  return object->AddComponent<platform::Button>();
}

// panelOut is written without a check and must not be null, while titleOut may be.
platform::SceneObject* FramedModal(const std::string& name, platform::SceneObject* parent, float height,
                                   const std::string& title, platform::SceneObject** panelOut,
                                   platform::Text** titleOut) {
  platform::SceneObject* content = platform::Stretched(name, parent);
  auto* insertable = content->AddComponent<Modals::ModalInsertable>();
  insertable->labels = std::vector<std::string>{name};
  Modals::Options& options = insertable->modalOptions;
  options.overlayType = Modals::OverlayType::FullScreen;
  options.overlayColor = kShade;
  options.closeButtonAtShow = true;
  options.inAnimation.type = Modals::AnimationType::FadeIn;
  options.inAnimation.duration = 0.2f;
  options.outAnimation.type = Modals::AnimationType::FadeOut;
  options.outAnimation.duration = 0.2f;
  // The extra 12 in each direction leaves a gold rim 6 wide around the panel.
  platform::SceneObject* frame = Box("Frame", content, {872.0f, height + 12.0f}, kGold);
  platform::SceneObject* panel = Box("Panel", frame, {860.0f, height}, kCream);
  // Half the panel's height less half the ribbon's puts the ribbon flush with the top edge: a
  // height of 620 gives 310 - 75 = 235.
  platform::SceneObject* ribbon = Box("Ribbon", panel, {860.0f, 150.0f}, kFelt, {0.0f, height / 2.0f - 75.0f});
  platform::Text* titleText = Label("Title", ribbon, title, 64, kCream, true);
  if (titleOut != nullptr) *titleOut = titleText;
  platform::SceneObject* close = platform::CreateUiObject("CloseCorner", panel);
  // Both anchors sit on the panel's top right corner, so the object follows that corner whatever
  // the height.
  platform::RectTransform::Of(close)->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
  platform::RectTransform::Of(close)->SetSizeDelta({110.0f, 110.0f});
  // This object draws nothing; it only marks the place for the modal's close button.
  options.customCloseButtonPosition = close;
  *panelOut = panel;
  return content;
}

platform::SceneObject* NamedSlot(const std::string& name, platform::SceneObject* parent, platform::Vector2 size,
                                 platform::Vector2 at) {
  platform::SceneObject* slot = platform::CreateUiObject(name, parent);
  auto* rect = platform::RectTransform::Of(slot);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(at);
  slot->AddComponent<Slot>(std::vector<std::string>{name});
  return slot;
}

}  // namespace Quenfold::ScreenArt
