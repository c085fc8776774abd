/*
 * Builds two toast banner views as scene trees in code and connects them, their manager and the
 * reward messages to the program during static initialisation. Both views come from BuildParts and
 * BindCommon, so they share one layout and one close-button path; they differ in the view
 * component and in how they move. The sliding view is handed distances and sizes to work with,
 * while the animated one gets four tween sequences that are started by id and report back to the
 * view at set moments. Those sequences share a single holder, so starting one ends the one before
 * it.
 */
#include "orlun_view/game_screen/orlun_toast_templates.h"

#include <memory>
#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "economy/currency.h"
#include "economy/shop_channel.h"
#include "leaderboards/leaderboard_channel.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/insertable.h"
#include "orlun_view/game_screen/orlun_toast_notifications_manager.h"
#include "platform/maths/rect.h"
#include "platform/render/pixel_buffer.h"
#include "platform/render/raster.h"
#include "platform/render/texture.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_group_tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_tweens.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "ui/toasts/animated_toast_notification_view_model.h"
#include "ui/toasts/debug_toast_notifications.h"
#include "ui/toasts/toast_notifications_qf_module.h"
#include "ui/toasts/toast_reward_messages.h"
#include "ui/widgets/trigger_custom.h"

namespace Quenfold {

namespace {

constexpr const char* kSkin = "default";
// Also the height of the panel's sprite and the base of the sliding view's distances, so a change
// here carries through to all of them.
constexpr float kPanelHeight = 168.0f;
constexpr float kPanelMargin = 36.0f;
// How far above its place the animated panel starts and ends.
constexpr float kSlideDistance = 260.0f;
constexpr float kInSeconds = 0.35f;
constexpr float kOutSeconds = 0.3f;
// Length of one fade, out or in; the whole change from one message to the next takes two of them,
// 0.4 s.
constexpr float kNextHalfSeconds = 0.2f;

constexpr platform::Color kPanelColour = platform::Color::FromBytes(28, 36, 58, 240);
constexpr platform::Color kRimColour = platform::Color::FromBytes(232, 184, 64);
constexpr platform::Color kTextColour = platform::Color::FromBytes(250, 246, 236);
constexpr platform::Color kBadgeColour = platform::Color::FromBytes(232, 184, 64);
constexpr platform::Color kBadgeInk = platform::Color::FromBytes(60, 40, 12);
constexpr platform::Color kCloseColour = platform::Color::FromBytes(255, 255, 255, 40);

// A rounded box drawn at the size it is shown, so its corners stay round.
platform::SpriteRef RoundedSprite(const std::string& name, int width, int height, float radius, platform::Color fill,
                                  float rim = 0.0f, platform::Color rimColour = {}) {
  // The name alone is the key: a second call with a known name gets the first sprite back,
  // whatever size, radius or colours it passes. A new shape therefore needs a new name.
  if (platform::SpriteRef known = platform::SpriteRegistry::Find(name)) return known;
  // Painted on demand, so a window's renderer keeps only its own copy of the banner's pixels.
  auto paint = [width, height, radius, fill, rim, rimColour](platform::PixelBuffer& pixels) {
    const platform::Rect outer{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
    // The rim is no stroke: the full box is filled in the rim colour first and the body is laid
    // over it, so this must come before the body.
    if (rim > 0.0f) {
      platform::Outline border;
      border.AddRoundedRect(outer, radius);
      platform::FillOutline(pixels, border, rimColour);
    }
    platform::Outline body;
    // Inset by the rim on each side, with the radius cut by the same amount to keep the two curves
    // concentric. The panel, 1000 by 168 with radius 36 and rim 5, gets a body of 990 by 158 with
    // radius 31. With no rim the body is the whole box.
    body.AddRoundedRect({rim, rim, width - 2.0f * rim, height - 2.0f * rim}, radius - rim);
    platform::FillOutline(pixels, body, fill);
  };
  platform::SpriteRef sprite =
      platform::Sprite::FromTexture(name, platform::Texture::CreatePainted(width, height, std::move(paint)));
  platform::SpriteRegistry::Register(sprite);
  return sprite;
}

platform::SceneObject* Child(const std::string& name, platform::SceneObject* parent) {
  return platform::CreateUiObject(name, parent);
}

platform::Text* Label(platform::SceneObject* parent, const std::string& name, int size, platform::TextAnchor anchor,
                      platform::FontStyle style) {
  platform::SceneObject* object = Child(name, parent);
  platform::RectTransform::Of(object)->Stretch();
  auto* text = object->AddComponent<platform::Text>();
  text->SetFontSize(size);
  text->SetColor(kTextColour);
  text->SetAlignment(anchor);
  text->SetFontStyle(style);
  // Text takes no pointer hits, so the cross drawn over the close button does not get in the way
  // of its taps.
  text->SetRaycastTarget(false);
  return text;
}

// Plain pointers into the tree that BuildParts has just made. They own nothing and hold only while
// that tree lives.
struct ToastParts {
  platform::SceneObject* root = nullptr;
  platform::SceneObject* panel = nullptr;
  platform::SceneObject* content = nullptr;
  platform::Text* text = nullptr;
  platform::SceneObject* closeButton = nullptr;
  platform::SceneObject* badge = nullptr;
};

// A dark rounded banner across the top with a gold rim, a gold star badge on the left, the
// message in the middle and a round close button on the right.
ToastParts BuildParts(platform::SceneObject* parent, const char* name) {
  ToastParts parts;
  parts.root = Child(name, parent);
  platform::RectTransform::Of(parts.root)->Stretch();
  // Both views carry the same slot name, the one the toast manager declares.
  parts.root->AddComponent<Insertable>(std::vector<std::string>{ToastNotificationsManager::kSlotName});

  parts.panel = Child("Panel", parts.root);
  auto* panelRect = platform::RectTransform::Of(parts.panel);
  // Anchored along the parent's top edge with the pivot on the panel's own top edge. The offsets
  // then leave 36 at the left, right and top, and put the bottom at -36 - 168 = -204, so the width
  // follows the parent while the height stays 168.
  panelRect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  panelRect->SetPivot({0.5f, 1.0f});
  panelRect->SetOffsetMin({kPanelMargin, -kPanelMargin - kPanelHeight});
  panelRect->SetOffsetMax({-kPanelMargin, -kPanelMargin});
  // AddAnimations looks this group up to fade the whole banner, so it has to be here before that
  // runs. The content has a second group of its own, which lets the message fade while panel,
  // badge and button stay visible.
  parts.panel->AddComponent<platform::CanvasGroup>();
  auto* background = parts.panel->AddComponent<platform::Image>();
  background->SetSprite(RoundedSprite("toast_panel", 1000, static_cast<int>(kPanelHeight), 36.0f, kPanelColour, 5.0f,
                                      kRimColour));

  parts.badge = Child("Badge", parts.panel);
  auto* badgeRect = platform::RectTransform::Of(parts.badge);
  badgeRect->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
  badgeRect->SetSizeDelta({104.0f, 104.0f});
  badgeRect->SetAnchoredPosition({84.0f, 0.0f});
  // A radius of half the side, 52 of 104, makes the rounded box a circle; the close button does
  // the same with 42 of 84.
  parts.badge->AddComponent<platform::Image>()->SetSprite(RoundedSprite("toast_badge", 104, 104, 52.0f, kBadgeColour));
  platform::Text* star = Label(parts.badge, "Star", 64, platform::TextAnchor::MiddleCenter, platform::FontStyle::Bold);
  star->SetText("\u2605");
  star->SetColor(kBadgeInk);

  parts.content = Child("Content", parts.panel);
  auto* contentRect = platform::RectTransform::Of(parts.content);
  contentRect->Stretch();
  // Keeps the message clear of the badge on the left and the close button on the right. Of the
  // panel's height of 168, 12 go at the top and at the bottom, which leaves 144 for text.
  contentRect->SetOffsetMin({160.0f, 12.0f});
  contentRect->SetOffsetMax({-132.0f, -12.0f});
  parts.content->AddComponent<platform::CanvasGroup>();
  parts.text = Label(parts.content, "Message", 40, platform::TextAnchor::MiddleLeft, platform::FontStyle::Bold);
  // Lets a long message shrink from 40 down to 24 to fit its box.
  parts.text->SetBestFit(true);
  parts.text->SetBestFitSizes(24, 40);

  parts.closeButton = Child("CloseButton", parts.panel);
  auto* closeRect = platform::RectTransform::Of(parts.closeButton);
  closeRect->SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
  closeRect->SetSizeDelta({84.0f, 84.0f});
  closeRect->SetAnchoredPosition({-76.0f, 0.0f});
  parts.closeButton->AddComponent<platform::Image>()->SetSprite(RoundedSprite("toast_close", 84, 84, 42.0f, kCloseColour));
  Label(parts.closeButton, "X", 46, platform::TextAnchor::MiddleCenter, platform::FontStyle::Bold)->SetText("\u00D7");
  parts.closeButton->AddComponent<platform::Button>();
  return parts;
}

// A template because it relies only on both view types having these same members. The panel needs
// its rect, and the close button its Button component, before this is called.
template <class View>
void BindCommon(View* view, const ToastParts& parts) {
  view->text = parts.text;
  view->closeButton = parts.closeButton;
  view->animationObject = parts.badge;
  view->backgroundRect = platform::RectTransform::Of(parts.panel);
  // The listener keeps a plain pointer to the view. That holds because the button sits in the tree
  // under the very root that carries the view.
  parts.closeButton->GetComponent<platform::Button>()->OnClick().AddListener([view] { view->AtClosePressed(); });
}

// Stops the running toast animation with the template, so no step calls into a destroyed view.
class ToastAnimationsLifetime : public platform::Component {
 public:
  // Shared with the animation closures. They replace the sequence inside this object and never the
  // pointer, so the kill on destroy reaches whichever animation was started last.
  std::shared_ptr<platform::Sequence> running = std::make_shared<platform::Sequence>();

 protected:
  void OnDestroy() override { running->Kill(); }
};

// The animated view's four animations, played by id, calling back at their moments.
void AddAnimations(AnimatedToastNotificationViewModel* view, const ToastParts& parts) {
  platform::SceneObject* panel = parts.panel;
  auto* panelRect = platform::RectTransform::Of(panel);
  auto* panelGroup = panel->GetComponent<platform::CanvasGroup>();
  auto* contentGroup = parts.content->GetComponent<platform::CanvasGroup>();
  // Invisible until the in animation runs, so the banner does not flash at its resting place when
  // it is built.
  panelGroup->SetAlpha(0.0f);
  // Read once, before any animation has moved the panel. Reading it later could take a halfway
  // position for the resting one. With the layout above it is -36, and the off-screen position is
  // -36 + 260 = 224.
  const float shownY = panelRect->AnchoredPosition().y;
  std::shared_ptr<platform::Sequence> running = parts.root->AddComponent<ToastAnimationsLifetime>()->running;
  // Captures by reference, which is fine only because it is used within this function. The
  // closures handed to it outlive the call and so capture by value.
  auto trigger = [&](const char* id, std::function<void()> play) {
    auto* custom = parts.root->AddComponent<TriggerCustom>();
    custom->ID = id;
    custom->CustomEvent.AddListener(std::move(play));
  };
  // Ends the current animation before a new one starts, so two never drive the same panel and the
  // steps left in the old one, callbacks included, are dropped.
  auto restart = [running, panel] {
    running->Kill();
    *running = platform::CreateSequence();
    running->SetTarget(panel);
    return running;
  };
  trigger(AnimatedToastNotificationViewModel::kInAnimation, [=] {
    auto seq = restart();
    // Sets position and both alphas outright, since an earlier animation may have ended or been
    // cut off anywhere; a next animation stopped midway, for one, leaves the content dimmed.
    panelRect->SetAnchoredPosition({panelRect->AnchoredPosition().x, shownY + kSlideDistance});
    panelGroup->SetAlpha(0.0f);
    contentGroup->SetAlpha(1.0f);
    seq->Append(platform::AnchoredPositionY(*panelRect, shownY, kInSeconds).SetEase(platform::Ease::OutBack));
    // Runs beside the slide but takes 0.35 * 0.6 = 0.21 s, so the banner is opaque before it
    // settles.
    seq->Join(platform::FadeTo(*panelGroup, 1.0f, kInSeconds * 0.6f));
    seq->AppendCallback([view] { view->InAnimationComplete(); });
    seq->Play();
  });
  trigger(AnimatedToastNotificationViewModel::kNextAnimation, [=] {
    auto seq = restart();
    seq->Append(platform::FadeTo(*contentGroup, 0.0f, kNextHalfSeconds));
    // Called while the content is fully faded, between the two fades, so the message can be
    // exchanged unseen. Moving it would show the text changing.
    seq->AppendCallback([view] { view->NextAnimationContentOut(); });
    seq->Append(platform::FadeTo(*contentGroup, 1.0f, kNextHalfSeconds));
    seq->AppendCallback([view] { view->NextAnimationComplete(); });
    seq->Play();
  });
  trigger(AnimatedToastNotificationViewModel::kOutAnimation, [=] {
    auto seq = restart();
    // Gives no start values, so it leaves from wherever the panel stands, even partway through an
    // interrupted entrance.
    seq->Append(platform::AnchoredPositionY(*panelRect, shownY + kSlideDistance, kOutSeconds).SetEase(platform::Ease::InBack));
    seq->Join(platform::FadeTo(*panelGroup, 0.0f, kOutSeconds));
    seq->AppendCallback([view] { view->OutAnimationComplete(); });
    seq->Play();
  });
  // Idle: whatever runs stops where it stands.
  trigger(AnimatedToastNotificationViewModel::kIdleAnimation, [running] { running->Kill(); });
}

void InstallRewardMessages() {
  ToastRewardMessages::currencyPackReceived = [](CurrencyName currency, platform::Vector3 from) {
    // The message type takes its currency as a template argument, so the runtime value has to be
    // matched by hand. Any currency other than these two publishes nothing.
    if (currency == CurrencyName::Multiplier) {
      EventBus::Instance().Publish(ShopChannel::CurrencyPackReceived<Currency::Multiplier>(from));
    } else if (currency == CurrencyName::Magic) {
      EventBus::Instance().Publish(ShopChannel::CurrencyPackReceived<Currency::Magic>(from));
    }
  };
  ToastRewardMessages::payedOutLeaderboardRewards = [](CurrencyName currency, int quantity, CurrencyUpdateSource source,
                                                       int rank) {
    EventBus::Instance().Publish(LeaderboardChannel::PayedOutLeaderboardRewards(currency, quantity, source, rank));
  };
}

// The variable exists for its initialiser, which runs during static initialisation. The manager
// itself is not made here: only a function that makes it is stored.
[[maybe_unused]] const bool orlunToastTemplatesRegistered = [] {
  OrlunToastTemplates::Register(*RuntimeFeatureBundle::InBuild());
  ToastNotificationsQFModule::CreateManager() = [] { return OrlunToastTemplates::CreateManager(); };
  InstallRewardMessages();
  return true;
}();

}  // namespace

// Both views go under the same feature and skin, and the resource slug alone tells them apart.
void OrlunToastTemplates::Register(RuntimeFeatureBundle& bundle) {
  bundle.AddTemplate(ToastNotificationsManager::kFeatureSlug, kSkin, ToastNotificationsManager::kResourceSlug,
                     BuildToastView);
  bundle.AddTemplate(ToastNotificationsManager::kFeatureSlug, kSkin,
                     OrlunAnimatedToastNotificationsManager::kAnimatedResourceSlug, BuildAnimatedToastView);
}

// The off-screen distance comes to 168 + 2 * 36 = 240, the banner with a margin above and below;
// the scaled background size is 168 * 0.9 = 151.2.
platform::SceneObject* OrlunToastTemplates::BuildToastView(platform::SceneObject* parent) {
  ToastParts parts = BuildParts(parent, ToastNotificationsManager::kResourceSlug);
  auto* view = parts.root->AddComponent<ToastNotificationViewModel>();
  BindCommon(view, parts);
  // The whole banner slides down from above the screen.
  view->offScreenYPosition = static_cast<int>(kPanelHeight + 2.0f * kPanelMargin);
  view->backgroundSizeRegular = kPanelHeight;
  view->backgroundSizeScaled = kPanelHeight * 0.9f;
  return parts.root;
}

platform::SceneObject* OrlunToastTemplates::BuildAnimatedToastView(platform::SceneObject* parent) {
  ToastParts parts = BuildParts(parent, OrlunAnimatedToastNotificationsManager::kAnimatedResourceSlug);
  auto* view = parts.root->AddComponent<AnimatedToastNotificationViewModel>();
  BindCommon(view, parts);
  AddAnimations(view, parts);
  return parts.root;
}

// The manager made is the animated one, with the debug component beside it on the same object.
platform::SceneObject* OrlunToastTemplates::CreateManager() {
  platform::SceneObject* object = platform::SceneObject::Create("ToastNotificationsManager");
  object->AddComponent<OrlunAnimatedToastNotificationsManager>();
  object->AddComponent<DebugToastNotifications>();
  return object;
}

}  // namespace Quenfold
