/*
 * Builds a popup panel, places it beside an item container and fills it with the title and
 * progress of one achievement. Init stores what the popup is about and subscribes for the
 * achievement manager; UpdateUI then does the visible work, from icon and arrows to position and,
 * last, the text. The manager arrives through the event bus, possibly after Init, so the text has
 * a fallback for when it is not there yet. Widget and container pointers are tested before use, so
 * a popup with some of them unset still updates the rest.
 */
#include "orlun_view/floors/orlun_item_popup.h"

#include <memory>
#include <string>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/formatting_utils.h"
#include "orlun/level/orlun_level_data.h"
#include "orlun_view/floors/orlun_floor_art.h"
#include "orlun_view/floors/orlun_item.h"
#include "orlun_view/floors/orlun_item_container.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "quests/achievement_manager.h"

namespace Quenfold {

namespace {

constexpr const char* kCulture = "en-US";

std::string Short(double value) { return FormattingUtils::DoubleToShortStringSmallLocalized(value, kCulture); }

platform::Text* AddText(platform::SceneObject* parent, const char* name, float x0, float y0, float x1, float y1, int size,
                        platform::Color color) {
  platform::SceneObject* object = OrlunFloorArt::Patch(parent, name, x0, y0, x1, y1, platform::Color::Clear());
  auto* text = object->AddComponent<platform::Text>();
  text->SetFontSize(size);
  text->SetAlignment(platform::TextAnchor::MiddleCenter);
  text->SetColor(color);
  return text;
}

platform::Image* AddImage(platform::SceneObject* parent, const char* name, float x0, float y0, float x1, float y1,
                          platform::Color color) {
  // Relies on Patch having put an Image on the object it returns.
  return OrlunFloorArt::Patch(parent, name, x0, y0, x1, y1, color)->GetComponent<platform::Image>();
}

}  // namespace

// Children are placed by fractions of their parent, so values below 0 or above 1 lie outside it:
// arrow_down spans -0.12 to 0 and hangs under the board, arrow_up spans 1 to 1.12 and stands on
// top. The arrows belong to the root and not to content, so they keep pointing at the slot when
// UpdateUI shifts the content sideways.
platform::SceneObject* OrlunItemPopup::Build(platform::SceneObject* parent) {
  platform::SceneObject* root = platform::CreateUiObject(kResourceSlug, parent);
  auto* popup = root->AddComponent<OrlunItemPopup>();
  popup->popupRect = platform::RectTransform::Of(root);
  popup->popupRect->SetSizeDelta({360.0f, 150.0f});
  platform::SceneObject* content = platform::CreateUiObject("content", root);
  popup->content = platform::RectTransform::Of(content);
  popup->content->Stretch();
  const platform::Color ink = platform::Color::FromBytes(60, 44, 32);
  AddImage(content, "shadow", 0.02f, -0.05f, 1.02f, 0.95f, {0.0f, 0.0f, 0.0f, 0.25f});
  AddImage(content, "board", 0.0f, 0.0f, 1.0f, 1.0f, platform::Color::FromBytes(255, 246, 222));
  popup->arrowDown = AddImage(root, "arrow_down", 0.44f, -0.12f, 0.56f, 0.0f, platform::Color::FromBytes(255, 246, 222));
  popup->arrowUp = AddImage(root, "arrow_up", 0.44f, 1.0f, 0.56f, 1.12f, platform::Color::FromBytes(255, 246, 222));
  popup->lockedIcon = AddImage(content, "locked", 0.04f, 0.3f, 0.16f, 0.7f, platform::Color::FromBytes(200, 150, 60));
  popup->nameText = AddText(content, "name", 0.18f, 0.52f, 0.98f, 0.95f, 30, ink);
  popup->progressText = AddText(content, "progress", 0.18f, 0.08f, 0.98f, 0.5f, 28, platform::Color::FromBytes(120, 84, 40));
  popup->defaultText = AddText(content, "default", 0.18f, 0.1f, 0.98f, 0.9f, 34, ink);
  return root;
}

// Shows nothing new by itself; UpdateUI has to follow. The templates in the list are held by plain
// pointer and read again at each text update, so they must outlive their use here.
void OrlunItemPopup::Init(OrlunItem* newItem, Container kind, platform::SceneObject* newLayout, OrlunItemContainer* holder,
                          std::vector<const OrlunItemTemplate*> items) {
  item = newItem;
  container = kind;
  layout = newLayout;
  itemContainer = holder;
  allItemsForSlot = std::move(items);
  // A popup taken again from the pool starts with its content centred.
  if (content != nullptr) content->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
  AddListeners();
}

void OrlunItemPopup::AddListeners() {
  // Init runs again for each reuse, and the flag keeps that from adding a second listener. The
  // handler only stores the manager; the text picks it up at the next UpdateUI.
  if (achievementManager != nullptr || subscribed_) return;
  subscribed_ = true;
  EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<AchievementManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<AchievementManager>& e) { achievementManager = e.Instance(); });
}

void OrlunItemPopup::UpdateUI() {
  const bool ground = OrlunConstants::IsGroundContainer(container);
  const bool aboveGround = OrlunConstants::IsAboveGroundContainer(container);
  if (lockedIcon != nullptr) lockedIcon->GetSceneObject()->SetActive(item != nullptr && item->isUnboxingContainer);
  if (arrowDown != nullptr) arrowDown->GetSceneObject()->SetActive(ground);
  if (arrowUp != nullptr) arrowUp->GetSceneObject()->SetActive(aboveGround);
  // For a container that is neither ground nor above ground, both arrows are hidden and the popup
  // stays where it was.
  if (popupRect != nullptr && itemContainer != nullptr && (ground || aboveGround)) {
    platform::Vector3 corners[4];
    platform::RectTransform::Of(itemContainer->GetSceneObject())->GetWorldCorners(corners);
    // Corners 1 and 2 are the top edge, 0 and 3 the bottom one. With an offset of 20, a ground
    // slot whose top is at y 100 puts the popup at 120, and a slot above ground whose bottom is at
    // 300 puts it at 280; x is the middle of the edge.
    const platform::Vector3 a = ground ? corners[1] : corners[0];
    const platform::Vector3 b = ground ? corners[2] : corners[3];
    const float y = ground ? (a.y + b.y) * 0.5f + popupOffset : (a.y + b.y) * 0.5f - popupOffset;
    popupRect->GetTransform().SetPosition({(a.x + b.x) * 0.5f, y, popupRect->GetTransform().Position().z});
    platform::SceneObject* floorArea = layout != nullptr ? layout->Parent() : nullptr;
    if (floorArea != nullptr && content != nullptr) {
      platform::Vector3 edges[4];
      platform::RectTransform::Of(floorArea)->GetWorldCorners(edges);
      const float x = popupRect->GetTransform().Position().x;
      const float left = x - edges[0].x;
      const float right = edges[3].x - x;
      // The nearer the edge, the larger the shift: with the default offsets, a popup 30 from the
      // left edge moves its content 30 to the right, one 50 away moves it 20, and from 60 on it
      // stays.
      auto shift = [this](float distance) { return distance < 40.0f ? mediumPopupContentOffset : smallPopupContentOffset; };
      // Read after the popup has moved, since content is its child and is carried along with it.
      platform::Vector3 at = content->GetTransform().Position();
      if (left < 60.0f) {
        at.x += shift(left);
      } else if (right < 60.0f) {
        at.x -= shift(right);
      }
      content->GetTransform().SetPosition(at);
    }
  }
  SetTextFromAchievement();
}

void OrlunItemPopup::SetTextFromAchievement() {
  std::shared_ptr<Achievement> achievement;
  if (achievementManager != nullptr) {
    // Every template that could fill the slot counts, and the manager picks one achievement for
    // the whole set.
    std::vector<std::string> ids;
    for (const OrlunItemTemplate* candidate : allItemsForSlot) ids.push_back(candidate->item.itemId);
    achievement = achievementManager->GetMostRelevantAchievementForSlot(ids);
  }
  auto set = [](platform::Text* text, std::string value) {
    if (text != nullptr) text->SetText(std::move(value));
  };
  // Either defaultText or the name and progress pair is filled, and the other is emptied, because
  // they share the same area of the board.
  if (achievement == nullptr) {
    set(nameText, "");
    set(progressText, "");
    set(defaultText, kNotAvailable);
    return;
  }
  set(nameText, achievement->GetTitleAsString());
  // An amount still at its default value counts as no progress: if the required amount formats as
  // 50, the line reads "N/A / 50", and once the current amount formats as 10 it reads "10 / 50".
  const std::string required = Short(achievement->GetUIRequiredAmount());
  set(progressText, achievement->GetUICurrentAmount() == achievement->GetDefaultValue()
                        ? std::string(kNotAvailable) + " / " + required
                        : Short(achievement->GetUICurrentAmount()) + " / " + required);
  set(defaultText, "");
}

}  // namespace Quenfold
