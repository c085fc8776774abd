/*
 * Keeps a chosen index within the options and builds the unfolded list from scene objects made on
 * each Show and destroyed on Hide. Value changes pass through Set, which clamps, refreshes the
 * caption and then reports. The handle to the list doubles as the expanded state, so a list
 * destroyed elsewhere counts as folded.
 */
#include "platform/ui/dropdown.h"

#include <algorithm>
#include <utility>

#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace platform {

void Dropdown::SetOptions(std::vector<std::string> options) {
  options_ = std::move(options);
  // Clamps the old value to the new options without reporting: value 4 with three options left
  // becomes 2.
  Set(value_, false);
}

void Dropdown::SetCaption(Text* caption) {
  caption_ = caption;
  ShowCaption();
}

void Dropdown::Set(int value, bool notify) {
  // No options gives 0, so value_ stays 0 and ShowCaption's bounds check shows an empty text.
  const int last = std::max(0, static_cast<int>(options_.size()) - 1);
  value = std::clamp(value, 0, last);
  const bool changed = value != value_;
  value_ = value;
  ShowCaption();
  if (notify && changed) onValueChanged_.Invoke(value_);
}

void Dropdown::ShowCaption() {
  Text* caption = caption_.Get();
  if (caption == nullptr) return;
  caption->SetText(value_ < static_cast<int>(options_.size()) ? options_[static_cast<std::size_t>(value_)] : std::string());
}

void Dropdown::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  IsExpanded() ? Hide() : Show();
}

void Dropdown::Show() {
  if (IsExpanded() || options_.empty()) return;
  RectTransform* own = RectTransform::Of(GetSceneObject());
  const Vector2 size = own != nullptr ? own->Size() : Vector2{200.0f, 40.0f};
  SceneObject* list = CreateUiObject("Dropdown List", GetSceneObject());
  // The list hangs over whatever is drawn after the control, and takes the pointer there.
  auto* layer = list->AddComponent<Canvas>();
  layer->SetOverrideSorting(true);
  layer->SetSortingOrder(kListSortingOrder);
  auto* rt = RectTransform::Of(list);
  // Spans the control's bottom edge and hangs down from it by the top pivot; three options at
  // height 40 make it 120 high.
  rt->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
  rt->SetPivot({0.5f, 1.0f});
  rt->SetSizeDelta({0.0f, size.y * static_cast<float>(options_.size())});
  rt->SetAnchoredPosition({0.0f, 0.0f});
  for (std::size_t i = 0; i < options_.size(); ++i) {
    SceneObject* row = CreateUiObject("Item " + std::to_string(i) + ": " + options_[i], list);
    auto* r = RectTransform::Of(row);
    r->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    r->SetPivot({0.5f, 1.0f});
    r->SetSizeDelta({0.0f, size.y});
    // Rows stack down from the list's top: at height 40, row 2 starts at -80.
    r->SetAnchoredPosition({0.0f, -size.y * static_cast<float>(i)});
    row->AddComponent<Image>()->SetColor(static_cast<int>(i) == value_ ? Color::FromBytes(90, 110, 160) : Color::FromBytes(50, 56, 72));
    SceneObject* label = CreateUiObject("Text", row);
    RectTransform::Of(label)->Stretch();
    auto* text = label->AddComponent<Text>();
    text->SetText(options_[i]);
    // A row 40 high gives size 22, shrinking to 7 at the least.
    const int fontSize = static_cast<int>(size.y * 0.55f);
    text->SetFontSize(fontSize);
    // A long option shrinks to its row rather than running out of it.
    text->SetBestFit(true);
    text->SetBestFitSizes(std::max(1, fontSize / 3), fontSize);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetColor(Color::White());
    const int pick = static_cast<int>(i);
    // Folds first, so value listeners already see IsExpanded() false.
    row->AddComponent<Button>()->OnClick().AddListener([this, pick] {
      Hide();
      SetValue(pick);
    });
  }
  list_ = list;
}

void Dropdown::Hide() {
  if (SceneObject* list = list_.Get()) SceneObject::Destroy(list);
  // Reset at once, so IsExpanded() does not depend on when the destruction takes effect.
  list_.Reset();
}

void Dropdown::OnDisable() {
  Hide();
  Selectable::OnDisable();
}

}  // namespace platform
