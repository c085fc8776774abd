/*
 * Builds the scene objects that offer modals are put together from: a modal that can change
 * height, a body layer, centred texts, slots and a pile of coins. GrowingModal comes first,
 * because Body hangs its layer on the content object it returns, and the smaller pieces are then
 * placed by offsets from a parent. Nothing is kept between calls. SlotAt and RegisterMagicPicture
 * are tied by label only: a picture names the slot label it goes into.
 */
#include "economy/offers/offer_art.h"

#include <vector>

#include "navigation/core/feature_inventory.h"
#include "navigation/core/insertable.h"
#include "navigation/screens/screen_art.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/widgets/shape_sprites.h"

namespace Quenfold::OfferArt {

using platform::SceneObject;

SceneObject* GrowingModal(const std::string& name, SceneObject* parent, float height, const std::string& title,
                          SceneObject** frameOut) {
  SceneObject* panel = nullptr;
  SceneObject* content = ScreenArt::FramedModal(name, parent, height, title, &panel);
  SceneObject* frame = content->Find("Frame");
  // The frame hangs from its top edge; the panel and its ribbon follow it.
  auto* frameRect = platform::RectTransform::Of(frame);
  // With the pivot on the top edge, a later change of the frame's height moves only its bottom
  // edge. For height 900 the top edge is put at 450 + 6 = 456.
  frameRect->SetPivot({0.5f, 1.0f});
  frameRect->SetAnchoredPosition({0.0f, height / 2.0f + 6.0f});
  auto* panelRect = platform::RectTransform::Of(panel);
  // Stretched over the whole frame, the panel takes its size from it and stays 12 units smaller
  // both ways, so a caller has to resize the frame alone.
  panelRect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  panelRect->SetSizeDelta({-12.0f, -12.0f});
  panelRect->SetAnchoredPosition({0.0f, 0.0f});
  if (SceneObject* ribbon = panel->Find("Ribbon")) {
    auto* ribbonRect = platform::RectTransform::Of(ribbon);
    // Anchored to the panel's top centre, the ribbon keeps its 75 units below that edge at any
    // height.
    ribbonRect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    ribbonRect->SetAnchoredPosition({0.0f, -75.0f});
  }
  *frameOut = frame;
  return content;
}

SceneObject* Body(SceneObject* content, float height) {
  SceneObject* body = platform::CreateUiObject("Body", content);
  platform::RectTransform::Of(body)->SetSizeDelta({860.0f, height});
  return body;
}

platform::Text* TextAt(const std::string& name, SceneObject* parent, platform::Vector2 size, platform::Vector2 at,
                       const std::string& text, int fontSize, bool bold, platform::Color color) {
  SceneObject* holder = platform::CreateUiObject(name, parent);
  auto* rect = platform::RectTransform::Of(holder);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(at);
  auto* label = holder->AddComponent<platform::Text>();
  label->SetText(text);
  label->SetFontSize(fontSize);
  label->SetColor(color);
  label->SetAlignment(platform::TextAnchor::MiddleCenter);
  // The text takes no pointer events, so it cannot swallow a press meant for something behind it.
  label->SetRaycastTarget(false);
  label->SetLineSpacing(1.2f);
  if (bold) label->SetFontStyle(platform::FontStyle::Bold);
  return label;
}

SceneObject* SlotAt(const std::string& label, SceneObject* parent, platform::Vector2 size, platform::Vector2 at) {
  SceneObject* slot = platform::CreateUiObject(label, parent);
  auto* rect = platform::RectTransform::Of(slot);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(at);
  slot->AddComponent<Slot>(std::vector<std::string>{label});
  return slot;
}

SceneObject* MagicPile(const std::string& name, SceneObject* parent, float coin) {
  SceneObject* pile = platform::CreateUiObject(name, parent);
  // The layout scales with the coin: at 110 the pile is 242 by 154, two coins sit 60.5 to either
  // side and the third is raised between them.
  platform::RectTransform::Of(pile)->SetSizeDelta({coin * 2.2f, coin * 1.4f});
  const platform::Vector2 places[] = {{-coin * 0.55f, -coin * 0.12f}, {coin * 0.55f, -coin * 0.12f}, {0.0f, coin * 0.18f}};
  int index = 0;
  for (const platform::Vector2& at : places) {
    SceneObject* rim = ScreenArt::Box("Coin" + std::to_string(index++), pile, {coin, coin},
                                      platform::Color::FromBytes(176, 124, 28), at);
    rim->GetComponent<platform::Image>()->SetSprite(ShapeSprites::Disc("offer_coin_rim", 96));
    SceneObject* face = ScreenArt::Box("Face", rim, {coin * 0.82f, coin * 0.82f}, ScreenArt::kGold);
    face->GetComponent<platform::Image>()->SetSprite(ShapeSprites::Disc("offer_coin_face", 96));
    face->GetComponent<platform::Image>()->SetRaycastTarget(false);
    ScreenArt::Label("Mark", face, "M", static_cast<int>(coin * 0.45f), platform::Color::FromBytes(140, 92, 16), true);
  }
  return pile;
}

void RegisterMagicPicture(RuntimeFeatureBundle& bundle, const std::string& name, const std::string& slot) {
  // The builder keeps its own copies of name and slot, because it runs when the template is built,
  // after the caller's strings may be gone.
  bundle.AddTemplate("ShopModals", "default", name, [name, slot](SceneObject* parent) {
    SceneObject* pile = MagicPile(name, parent, 110.0f);
    pile->AddComponent<Insertable>(std::vector<std::string>{slot});
    return pile;
  });
}

}  // namespace Quenfold::OfferArt
