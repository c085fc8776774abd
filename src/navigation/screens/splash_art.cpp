/*
 * Builds the start-up picture from UI objects under one parent: a dark band, five fanned cards,
 * two title lines, a progress bar and a text label. Draw makes it in one pass and returns the bar
 * and the label, the two parts that the caller drives later. Positions are offsets with y growing
 * upwards, so the cards at 420 to 490 sit above the title at 40, and the bar at -620 below it.
 */
#include "navigation/screens/splash_art.h"

#include "navigation/screens/screen_art.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"

namespace Quenfold {

namespace {

using platform::SceneObject;

// A negative suit gives the card back and ignores the rank.
void Card(SceneObject* parent, int suit, int rank, float x, float y, float degrees) {
  SceneObject* card = platform::CreateUiObject("Card", parent);
  auto* rect = platform::RectTransform::Of(card);
  rect->SetSizeDelta({platform::Sprite::kCardSize.x * 1.9f, platform::Sprite::kCardSize.y * 1.9f});
  rect->SetAnchoredPosition({x, y});
  card->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
  auto* image = card->AddComponent<platform::Image>();
  image->SetSprite(suit < 0 ? platform::Sprite::CardBack() : platform::Sprite::CardFace(suit, rank));
  image->SetRaycastTarget(false);
}

}  // namespace

SplashArt::Parts SplashArt::Draw(SceneObject* parent) {
  Parts parts;
  SceneObject* band = ScreenArt::Box("Band", parent, {1080.0f, 520.0f}, ScreenArt::kFeltDark, {0.0f, -700.0f});
  // With anchors at the parent's left and right edges, the size delta's x is added to the parent's
  // width. It must therefore become 0 instead of 1080, while 520 stays a fixed height.
  platform::RectTransform::Of(band)->SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
  platform::RectTransform::Of(band)->SetSizeDelta({0.0f, 520.0f});

  SceneObject* fan = platform::Stretched("Cards", parent);
  // The tilt falls by 12 degrees and x grows by 150 from card to card, which keeps the fan
  // symmetrical.
  Card(fan, -1, 0, -300.0f, 420.0f, 24.0f);
  Card(fan, 3, 1, -150.0f, 470.0f, 12.0f);
  Card(fan, 0, 1, 0.0f, 490.0f, 0.0f);
  Card(fan, 2, 1, 150.0f, 470.0f, -12.0f);
  Card(fan, 1, 1, 300.0f, 420.0f, -24.0f);

  SceneObject* title = ScreenArt::Box("Title", parent, {1000.0f, 200.0f}, platform::Color::Clear(), {0.0f, 40.0f});
  ScreenArt::Label("Text", title, "QUENFOLD", 160, ScreenArt::kGold, true);
  SceneObject* subtitle = ScreenArt::Box("Subtitle", parent, {1000.0f, 100.0f}, platform::Color::Clear(), {0.0f, -100.0f});
  ScreenArt::Label("Text", subtitle, "S O L I T A I R E", 64, ScreenArt::kCream, true);

  SceneObject* track = ScreenArt::Box("Progress", parent, {720.0f, 40.0f}, platform::Color::FromBytes(6, 38, 24),
                                      {0.0f, -620.0f});
  SceneObject* fill = platform::Stretched("Fill", track);
  fill->AddComponent<platform::Image>()->SetColor(ScreenArt::kGold);
  parts.bar = track->AddComponent<platform::Slider>();
  parts.bar->SetFillRect(platform::RectTransform::Of(fill));
  parts.bar->SetInteractable(false);

  // The splash modal finds this label by the object's name, so both must change together.
  SceneObject* funny = platform::CreateUiObject("Funny", parent);
  platform::RectTransform::Of(funny)->SetSizeDelta({1000.0f, 90.0f});
  platform::RectTransform::Of(funny)->SetAnchoredPosition({0.0f, -710.0f});
  parts.funny = funny->AddComponent<platform::Text>();
  parts.funny->SetFontSize(42);
  parts.funny->SetColor(ScreenArt::kCream);
  parts.funny->SetAlignment(platform::TextAnchor::MiddleCenter);
  parts.funny->SetRaycastTarget(false);
  return parts;
}

}  // namespace Quenfold
