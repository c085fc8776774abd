#pragma once

#include <cstdint>
#include <string>

#include "ui/avatars/base_avatar_view.h"
#include "ui/i_avatar_view.h"

namespace platform {
class RectMask2D;
}  // namespace platform

namespace Quenfold::RAVazuruzud {

// The avatar with its country flag and decorations ("me" ribbon, highlight, glow, loading).
class AvatarView : public BaseAvatarView, public IAvatarView {
 public:
  static constexpr const char* kFlagMask = "FlagMask";
  static constexpr const char* kLoading = "Loading";
  static constexpr const char* kHightlight = "Hightlight";
  static constexpr const char* kGlow = "Glow";
  static constexpr const char* kFlagsBundle = "flags";
  static constexpr const char* kCountryProperty = "country";

  void Init() override;
  void AttachModel(Player* newModel) override;
  void AtPlayerPropertyIntChanged(PrivateChannel::PropertyUpdate<std::int32_t>& e) override;
  void SetRealAvatar(TextureRef tex) override;
  void SetActualAvatarVisible(bool newValue) override;
  void Reset() override;
  virtual void UpdateFlagWith(std::int32_t newFlag);

  // The face.
  void AttachModelWithDelay(Player* newModel, float loadingTime, AtFinish finishLoadingCallback,
                            bool loadAnimation) override;
  Player* GetModel() const override { return BaseAvatarView::GetModel(); }
  void ReleaseObject() override { BaseAvatarView::ReleaseObject(); }
  void ReleaseObjectDelayed(int delayInFrames) override { BaseAvatarView::ReleaseObjectDelayed(delayInFrames); }
  void SetLoadingVisible(bool isVisible) override;
  void SetHightlight(bool newValue) override;
  void SetGlow(bool newValue) override;
  void SetMask(bool newValue) override;
  void SetFlagVisible(bool newValue) override;

  const platform::RawImage* Flag() const { return ui_flag; }
  bool FlagShown() const;
  bool LoadingShown() const;

  std::int32_t FlagWidth = 14;
  std::int32_t FlagHeight = 22;

 private:
  platform::Routine LoadWithDelay(float loadingTime, AtFinish finishLoadingCallback);

  platform::SceneObject* flagGO = nullptr;
  platform::Image* avatarMaskImage = nullptr;
  SpriteRef avatarMaskDefaultImage;
  platform::RectMask2D* avatarMask = nullptr;
  platform::RawImage* ui_flag = nullptr;
  platform::SceneObject* loadingGO = nullptr;
  platform::SceneObject* hightlightGO = nullptr;
  platform::SceneObject* glowGO = nullptr;
  bool inited = false;
};

// Shifts an avatar sideways by half the spacing of the scene's first grid.
class AvatarCenterPlacement : public QFBehaviour {
 protected:
  void Start() override;
};

}  // namespace Quenfold::RAVazuruzud
