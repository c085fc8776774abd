/*
 * Draws the local ad network's showings and banners as plain UI objects. Install hands the network
 * two pairs of callbacks, one to put up and take down a full-screen sheet and one to do the same
 * for a banner strip. The sheet is found again by its fixed name, so there is one at a time, while
 * strips are tracked per banner in a map of weak handles. The sheet's component only counts down;
 * reaching zero does not remove it, the network's end callback does.
 */
#include "platform/ads/ad_placeholder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>

#include "platform/ads/local_ad_network.h"
#include "platform/render/screen.h"
#include "platform/scene/engine.h"
#include "platform/scene/handle.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace platform::ads {

namespace {

// Adds one centred line of text as wide as its parent. The anchors span the width, so a size delta
// of 0 means full width, and y is the offset from the parent's middle, positive upwards. Raycasts
// are off so that a touch falls through to the image behind.
Text* Line(const char* name, SceneObject* parent, const std::string& text, int size, float y) {
  SceneObject* holder = CreateUiObject(name, parent);
  RectTransform* rect = RectTransform::Of(holder);
  rect->SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
  rect->SetSizeDelta({0.0f, static_cast<float>(size) * 1.6f});
  rect->SetAnchoredPosition({0.0f, y});
  auto* label = holder->AddComponent<Text>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetColor(Color::White());
  label->SetAlignment(TextAnchor::MiddleCenter);
  label->SetRaycastTarget(false);
  return label;
}

void PutUp(const Showing& showing) {
  Engine* engine = Engine::CurrentOrNull();
  if (engine == nullptr) return;
  // A leftover sheet is destroyed at once rather than later, because the new one takes the same
  // name and TakeDown searches by that name.
  if (SceneObject* old = engine->FindObject(AdPlaceholder::kObjectName)) SceneObject::DestroyImmediate(old);
  SceneObject* root = CreateUiObject(AdPlaceholder::kObjectName);
  auto* canvas = root->AddComponent<Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(AdPlaceholder::kSortingOrder);
  RectTransform::Of(root)->Stretch();
  // Opaque, as a video ad owns the whole screen: the game's texts must not show through the countdown.
  root->AddComponent<Image>()->SetColor(Color::FromBytes(14, 16, 24));
  // Text scales with the short side and never drops below 12. On a 1080 by 1920 screen the unit is
  // 90: the kind is written at size 90, centred 90 above the middle, and the countdown at size
  // 180, centred 90 below it.
  const int unit = std::max(12, std::min(Screen::Width(), Screen::Height()) / 12);
  Line("Kind", root, showing.kind == "rewarded" ? "Rewarded video" : "Advertisement", unit, static_cast<float>(unit));
  auto* placeholder = root->AddComponent<AdPlaceholder>();
  placeholder->secondsLeft = showing.seconds;
  placeholder->countdown = Line("Countdown", root, "", unit * 2, -static_cast<float>(unit));
}

void TakeDown() {
  Engine* engine = Engine::CurrentOrNull();
  if (engine == nullptr) return;
  if (SceneObject* placeholder = engine->FindObject(AdPlaceholder::kObjectName)) SceneObject::Destroy(placeholder);
}

// Sizes in the ad kits' points, which are a 360th of the screen's short side here.
Vector2 BannerPoints(const BannerView& banner) {
  switch (banner.Size()) {
    case BannerSize::Banner: return {320.0f, 50.0f};
    case BannerSize::MediumRectangle: return {300.0f, 250.0f};
    case BannerSize::IABBanner: return {468.0f, 60.0f};
    case BannerSize::Leaderboard: return {728.0f, 90.0f};
    case BannerSize::SmartBanner: break;
  }
  // A width of 0 tells PutUpBanner to stretch the strip across the screen instead of giving it a
  // fixed width.
  return {0.0f, 50.0f};  // the screen's width
}

// The stand-ins up, by banner; held weakly, as the scene may take them down first.
std::map<const BannerView*, Handle<SceneObject>>& BannersUp() {
  static std::map<const BannerView*, Handle<SceneObject>> up;
  return up;
}

void PutUpBanner(const BannerView& banner) {
  if (Engine::CurrentOrNull() == nullptr) return;
  // Creates an empty entry on first use. A banner whose strip is still alive is left alone, while
  // a handle whose object the scene has removed reads as null and the strip is built again.
  Handle<SceneObject>& up = BannersUp()[&banner];
  if (up.Get() != nullptr) return;
  SceneObject* root = CreateUiObject(AdPlaceholder::BannerObjectName(banner));
  up = root;
  auto* canvas = root->AddComponent<Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(AdPlaceholder::kBannerSortingOrder);
  RectTransform::Of(root)->Stretch();
  // With a short side of 1080 a point is 3 pixels, so a 320 by 50 banner becomes 960 by 150 and
  // its label gets font size 54.
  const float point = static_cast<float>(std::min(Screen::Width(), Screen::Height())) / 360.0f;
  const Vector2 size = {BannerPoints(banner).x * point, BannerPoints(banner).y * point};
  float x = 0.5f;
  float y = 0.0f;
  switch (banner.Position()) {
    case BannerPosition::Top: y = 1.0f; break;
    case BannerPosition::Bottom: break;
    case BannerPosition::TopLeft: x = 0.0f; y = 1.0f; break;
    case BannerPosition::TopRight: x = 1.0f; y = 1.0f; break;
    case BannerPosition::BottomLeft: x = 0.0f; break;
    case BannerPosition::BottomRight: x = 1.0f; break;
  }
  SceneObject* strip = CreateUiObject("Strip", root);
  RectTransform* rect = RectTransform::Of(strip);
  if (size.x <= 0.0f) {
    rect->SetAnchors({0.0f, y}, {1.0f, y});
  } else {
    rect->SetAnchors({x, y}, {x, y});
  }
  // The pivot uses the same fractions as the anchor, so the strip lies inside the screen at its
  // edge or corner: at the top, y is 1 for both and the strip hangs down from the edge.
  rect->SetPivot({x, y});
  rect->SetSizeDelta({size.x, size.y});
  strip->AddComponent<Image>()->SetColor(Color::FromBytes(236, 236, 228));
  Text* label = Line("Label", strip, "Ad \u00B7 " + banner.UnitId(), static_cast<int>(size.y * 0.36f), 0.0f);
  label->SetColor(Color::FromBytes(40, 40, 48));
}

// Also called while the scene goes away with the banner's owner: nothing is looked up in it.
void TakeDownBanner(const BannerView& banner) {
  auto up = BannersUp().find(&banner);
  if (up == BannersUp().end()) return;
  // The object is read out before the erase, which invalidates the iterator. The entry goes even
  // if the scene has already removed the strip, since its key is an address that a later banner
  // could reuse.
  SceneObject* strip = up->second.Get();
  BannersUp().erase(up);
  if (strip != nullptr) SceneObject::Destroy(strip);
}

}  // namespace

// LocalAdNetwork::ResetForTests drops the showing callbacks, so a test that wants the sheet after
// a reset has to call this again.
void AdPlaceholder::Install() {
  LocalAdNetwork& network = LocalAdNetwork::Instance();
  network.SetShowingPresenter(PutUp, TakeDown);
  network.SetBannerPresenter(PutUpBanner, TakeDownBanner);
}

std::string AdPlaceholder::BannerObjectName(const BannerView& banner) {
  // The banner's address makes the name unique among living banners.
  return kBannerObjectPrefix + std::to_string(reinterpret_cast<std::uintptr_t>(&banner));
}

void AdPlaceholder::Update() {
  Engine& engine = Engine::Current();
  secondsLeft = std::max(0.0f, secondsLeft - engine.GetTime().DeltaTime());
  // Rounded up, so 4.2 seconds left reads 5 and 0 appears only once the time has run out. The text
  // is rewritten only when this number changes; shown_ starts at -1, which no countdown value
  // equals, so the first update always writes.
  const int shown = static_cast<int>(std::ceil(secondsLeft));
  if (shown == shown_) return;
  shown_ = shown;
  if (Text* text = countdown.Get()) text->SetText(std::to_string(shown));
}

}  // namespace platform::ads
