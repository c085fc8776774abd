/*
 * Adds country flag, loading sign, highlight, glow and mask handling to the base avatar, and
 * builds the object trees the views run on. Init finds the parts by the names BuildAvatarParts
 * gave them, and a part that was not found is left alone by the code that would switch it. The
 * country reaches the flag when a model is attached or when its country property changes.
 * AvatarCenterPlacement is separate and only shifts its own object to suit a grid's spacing.
 */
#include "ui/avatars/avatar_view.h"

#include <exception>
#include <string>
#include <vector>

#include "core/assets/image_util.h"
#include "core/util/logger.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/screens/screen_art.h"
#include "platform/frame/routine.h"
#include "platform/scene/engine.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "round/players/player.h"
#include "ui/avatars/avatar_picture.h"
#include "ui/avatars/avatar_view_piggy_bank.h"

namespace Quenfold::RAVazuruzud {
namespace {

// The default pictures ship in the avatars bundle beside the opponents' portraits, under names
// player data can never ask for (those are digits only).
const std::vector<BaseAvatarView::SpriteRef>& DefaultPictures() {
  // Loaded once, on the first call, and kept from then on. Names count up from default_0 until one
  // yields null; if the bundle throws instead, the error is logged and the pictures loaded so far
  // are kept. An empty result is kept too, so later calls do not try again.
  static const std::vector<BaseAvatarView::SpriteRef> pictures = [] {
    std::vector<BaseAvatarView::SpriteRef> loaded;
    try {
      for (int i = 0;; ++i) {
        auto sprite = ImageUtil::LoadSpriteFromAssetBundleBytes(BaseAvatarView::kAvatarsBundle,
                                                                "default_" + std::to_string(i), 8, 8);
        if (!sprite) break;
        loaded.push_back(std::move(sprite));
      }
    } catch (const std::exception& e) {
      Logger::Exception(e);
    }
    return loaded;
  }();
  return pictures;
}

}  // namespace

void AvatarView::Init() {
  BaseAvatarView::Init();
  // The base Init runs on every call, the part lookup below only until it has succeeded once.
  if (inited) return;
  // Taken when an avatar is first used, not when the pool is warmed up at start.
  if (defaultAvatars.empty()) defaultAvatars = DefaultPictures();
  try {
    platform::SceneObject* self = GetSceneObject();
    flagGO = self->Find(kFlagMask);
    if (avatarGO) {
      avatarMaskImage = avatarGO->GetComponent<platform::Image>();
      // Remembered so that Reset can put this sprite back.
      if (avatarMaskImage) avatarMaskDefaultImage = avatarMaskImage->GetSprite();
      avatarMask = avatarGO->GetComponent<platform::RectMask2D>();
    }
    if (flagGO) ui_flag = flagGO->GetComponentInChildren<platform::RawImage>(true);
    loadingGO = self->Find(kLoading);
    hightlightGO = self->Find(kHightlight);
    glowGO = self->Find(kGlow);
    // Set last: an exception on the way leaves it false, and the next Init looks for the parts
    // again.
    inited = true;
  } catch (const std::exception& e) {
    Logger::Exception(e);
  }
}

void AvatarView::AttachModel(Player* newModel) {
  BaseAvatarView::AttachModel(newModel);
  if (playerModel != nullptr) UpdateFlagWith(playerModel->GetCountry());
}

void AvatarView::AtPlayerPropertyIntChanged(PrivateChannel::PropertyUpdate<std::int32_t>& e) {
  if (e.name == kCountryProperty) UpdateFlagWith(e.newValue);
}

void AvatarView::SetRealAvatar(TextureRef tex) {
  // Without a model or a texture the base handles the call alone. With both, the mask image and
  // the clipping are switched on as well, undoing an earlier SetMask(false).
  if (playerModel == nullptr || !tex) {
    BaseAvatarView::SetRealAvatar(std::move(tex));
    return;
  }
  BaseAvatarView::SetRealAvatar(std::move(tex));
  if (avatarMaskImage) avatarMaskImage->SetEnabled(true);
  if (avatarMask) avatarMask->SetEnabled(true);
}

void AvatarView::SetActualAvatarVisible(bool newValue) {
  BaseAvatarView::SetActualAvatarVisible(newValue);
  SetFlagVisible(newValue);
}

void AvatarView::SetFlagVisible(bool newValue) {
  // Country 0 means no flag: UpdateFlagWith has already hidden the frame, so showing the avatar
  // must not bring it back.
  if (flagGO != nullptr && playerModel != nullptr && playerModel->GetCountry() != 0) flagGO->SetActive(newValue);
}

void AvatarView::UpdateFlagWith(std::int32_t newFlag) {
  if (newFlag == 0) {
    if (flagGO) flagGO->SetActive(false);
    return;
  }
  if (flagGO) flagGO->SetActive(true);
  if (ui_flag == nullptr) {
    platform::SceneObject* self = GetSceneObject();
    platform::SceneObject* parent = self->Parent();
    Logger::Error("av-- UpdateFlagWith cannot find GO flag " + self->Name() + " in " +
                  (parent ? parent->Name() : std::string()));
    return;
  }
  TextureRef texture;
  const std::string name = std::to_string(newFlag);
  // A negative country fails the digits test: -5 becomes "-5", the bundle is not asked, and the
  // flag picture is cleared with an error logged.
  if (AvatarPicture::IsBundleEntryName(name)) {
    try {
      texture = AvatarPicture::BundleTexture(kFlagsBundle, name, FlagWidth, FlagHeight);
    } catch (const std::exception& e) {
      Logger::Exception(e);
    }
  }
  // Set even when null, so that a failed load does not leave the previous flag standing.
  ui_flag->SetTexture(texture);
  if (!texture) Logger::Error("av-- Flag texture is null for country " + name);
}

void AvatarView::SetLoadingVisible(bool isVisible) {
  if (loadingGO == nullptr) loadingGO = GetSceneObject()->Find(kLoading);
  if (loadingGO) loadingGO->SetActive(isVisible);
}

void AvatarView::SetHightlight(bool newValue) {
  if (hightlightGO) hightlightGO->SetActive(newValue);
}

void AvatarView::SetGlow(bool newValue) {
  if (glowGO) glowGO->SetActive(newValue);
}

void AvatarView::SetMask(bool newValue) {
  if (avatarMaskImage == nullptr && avatarGO != nullptr) avatarMaskImage = avatarGO->GetComponent<platform::Image>();
  if (avatarMaskImage) avatarMaskImage->SetEnabled(newValue);
}

// Clears what the last player left behind: extras and flag off, mask and clipping on, the sprite
// kept by Init back in place and the flag texture let go.
void AvatarView::Reset() {
  BaseAvatarView::Reset();
  SetGlow(false);
  SetHightlight(false);
  SetLoadingVisible(false);
  SetMask(true);
  if (avatarMask) avatarMask->SetEnabled(true);
  if (flagGO) flagGO->SetActive(false);
  if (avatarMaskImage) avatarMaskImage->SetSprite(avatarMaskDefaultImage);
  if (ui_flag) ui_flag->SetTexture(nullptr);
}

void AvatarView::AttachModelWithDelay(Player* newModel, float loadingTime, AtFinish finishLoadingCallback,
                                      bool loadAnimation) {
  // AttachModel comes first because it may show the flag; hiding afterwards takes flag and picture
  // away together until the delay ends.
  AttachModel(newModel);
  SetActualAvatarVisible(false);
  if (loadAnimation) SetLoadingVisible(true);
  StartRoutine(LoadWithDelay(loadingTime, std::move(finishLoadingCallback)));
}

platform::Routine AvatarView::LoadWithDelay(float loadingTime, AtFinish finishLoadingCallback) {
  // The parameters are taken by value, so the callback lives in the routine and outlasts the
  // caller during the wait.
  co_await platform::Seconds(loadingTime);
  // The callback runs before the avatar is shown. If the model is gone by now it is skipped, but
  // the loading sign is still hidden and the avatar made visible.
  if (finishLoadingCallback && playerModel != nullptr) finishLoadingCallback(true);
  SetLoadingVisible(false);
  SetActualAvatarVisible(true);
}

bool AvatarView::FlagShown() const { return flagGO != nullptr && flagGO->ActiveSelf(); }
bool AvatarView::LoadingShown() const { return loadingGO != nullptr && loadingGO->ActiveSelf(); }

void AvatarCenterPlacement::Start() {
  QFBehaviour::Start();
  platform::Engine* engine = platform::Engine::CurrentOrNull();
  if (engine == nullptr) return;
  std::vector<platform::GridLayoutGroup*> gridGroups =
      engine->Root().GetComponentsInChildren<platform::GridLayoutGroup>(true);
  if (gridGroups.empty()) return;
  if (auto* rect = platform::RectTransform::Of(GetSceneObject())) {
    // The first grid found under the engine's root counts: a horizontal spacing of 20 puts the
    // object at x = 10, and y stays.
    rect->SetAnchoredPosition({gridGroups.front()->Spacing().x / 2.0f, rect->AnchoredPosition().y});
  }
}

namespace {

constexpr float kSide = 134.0f;
constexpr float kInset = 6.0f;

platform::SceneObject* Inset(const std::string& name, platform::SceneObject* parent, float inset) {
  platform::SceneObject* object = platform::Stretched(name, parent);
  auto* rect = platform::RectTransform::Of(object);
  rect->SetOffsetMin({inset, inset});
  rect->SetOffsetMax({-inset, -inset});
  return object;
}

// The avatar's parts; the caller adds its view.
platform::SceneObject* BuildAvatarParts(platform::SceneObject* parent) {
  platform::SceneObject* root = platform::CreateUiObject("Avatar", parent);
  platform::RectTransform::Of(root)->SetSizeDelta({kSide, kSide});
  // Glow and highlight are larger than the 134 photo box, so they show around it: 158 leaves 12 on
  // each side, 144 leaves 5. Both begin hidden until SetGlow or SetHightlight.
  ScreenArt::Box(AvatarView::kGlow, root, {kSide + 24.0f, kSide + 24.0f}, {1.0f, 0.85f, 0.35f, 0.45f})->SetActive(false);
  ScreenArt::Box(AvatarView::kHightlight, root, {kSide + 10.0f, kSide + 10.0f}, ScreenArt::kGold)->SetActive(false);

  platform::SceneObject* mask = ScreenArt::Box(BaseAvatarView::kPhotoMask, root, {kSide, kSide}, ScreenArt::kCream);
  mask->AddComponent<platform::RectMask2D>();
  Inset("PhotoRaw", mask, kInset)->AddComponent<platform::RawImage>();
  Inset("PhotoImage", mask, kInset)->AddComponent<platform::Image>();

  // Centred 47 to the right and 53 below the middle, the 37 by 26 frame reaches 65.5 and 66, just
  // inside the photo box's 67.
  platform::SceneObject* flagFrame =
      ScreenArt::Box(AvatarView::kFlagMask, root, {37.0f, 26.0f}, ScreenArt::kCream, {kSide / 2.0f - 20.0f, -kSide / 2.0f + 14.0f});
  flagFrame->AddComponent<platform::RectMask2D>();
  Inset("Flag", flagFrame, 2.0f)->AddComponent<platform::RawImage>();
  flagFrame->SetActive(false);

  // At y = 73 and 30 high, the ribbon spans 58 to 88 and so straddles the photo box's top edge at
  // 67.
  ScreenArt::Box(BaseAvatarView::kMeRibbonBackground, root, {kSide * 0.7f, 30.0f}, ScreenArt::kGo,
                 {0.0f, kSide / 2.0f + 6.0f});
  platform::SceneObject* ribbon =
      ScreenArt::Box(BaseAvatarView::kMeRibbon, root, {kSide * 0.7f, 30.0f}, platform::Color::Clear(), {0.0f, kSide / 2.0f + 6.0f});
  ScreenArt::Label("Star", ribbon, "\u2605", 24, ScreenArt::kGold, true);

  platform::SceneObject* loading = ScreenArt::Box(AvatarView::kLoading, root, {kSide, kSide}, ScreenArt::kShade);
  ScreenArt::Label("Dots", loading, "\u2022 \u2022 \u2022", 28, platform::Color::White(), true);
  loading->SetActive(false);
  return root;
}

platform::SceneObject* BuildAvatar(platform::SceneObject* parent) {
  platform::SceneObject* root = BuildAvatarParts(parent);
  root->AddComponent<AvatarView>()->hasMeRibbon = true;
  return root;
}

// The bracket's avatar with the piggy-bank badge just below its photo, clear of the user's avatar
// flying in on top of it; hidden until the user flies.
platform::SceneObject* BuildPiggyBankAvatar(platform::SceneObject* parent) {
  constexpr float kBadgeHeight = 44.0f;
  platform::SceneObject* root = BuildAvatarParts(parent);
  // The badge's centre is at -67 - 22 - 6 = -95, which puts its top edge at -73, 6 below the photo
  // box.
  platform::SceneObject* badge =
      ScreenArt::Framed(AvatarViewPiggyBank::kBadge, root, {112.0f, kBadgeHeight}, ScreenArt::kCream,
                        platform::Color::FromBytes(236, 128, 160), {0.0f, -kSide / 2.0f - kBadgeHeight / 2.0f - 6.0f}, 4.0f);
  platform::Text* reward = ScreenArt::Label("Reward", badge, "+0", 30, platform::Color::White(), true);
  badge->SetActive(false);
  auto* view = root->AddComponent<AvatarViewPiggyBank>();
  view->hasMeRibbon = true;
  view->piggyBank = badge;
  view->piggyBankReward = reward;
  return root;
}

// Runs during static initialisation, so no other code has to call it; each resource name gets its
// own builder.
[[maybe_unused]] const bool avatarViewRegistered = [] {
  RuntimeFeatureBundle& bundle = *RuntimeFeatureBundle::InBuild();
  bundle.AddTemplate(BaseAvatarView::kFeatureSlug, "default", BaseAvatarView::kResourceSlug, BuildAvatar);
  bundle.AddTemplate(BaseAvatarView::kFeatureSlug, "default", AvatarViewPiggyBank::kPiggyBankResource, BuildPiggyBankAvatar);
  return true;
}();

}  // namespace

}  // namespace Quenfold::RAVazuruzud
