#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "core/bus/private_channel.h"
#include "ui/i_avatar_view.h"
#include "ui/i_pool_release.h"

namespace platform {
class Image;
class RawImage;
class Sprite;
class Texture;
}  // namespace platform

namespace Quenfold {

class IEventBus;
class Player;

// The avatar component: binds one player, chooses its picture (downloaded for the user and
// leaderboard players, from the "avatars" bundle for computer opponents, else the player's
// default picture) and follows the player's changes.
class BaseAvatarView : public QFBehaviour, public IPoolRelease {
 public:
  using SpriteRef = std::shared_ptr<const platform::Sprite>;
  using TextureRef = std::shared_ptr<const platform::Texture>;

  // The template's feature and resource (skin "default").
  static constexpr const char* kFeatureSlug = IAvatarView::kFeature;
  static constexpr const char* kResourceSlug = IAvatarView::kResource;
  static constexpr const char* kPhotoMask = "PhotoMask";
  static constexpr const char* kPhotoRaw = "PhotoMask/PhotoRaw";
  static constexpr const char* kPhotoImage = "PhotoMask/PhotoImage";
  static constexpr const char* kMeRibbon = "MeRibbon";
  static constexpr const char* kMeRibbonBackground = "MeRibbonBackground";
  static constexpr const char* kAvatarsBundle = "avatars";
  static constexpr const char* kAvatarProperty = "avatar";
  static constexpr const char* kObjectNamePrefix = "Avatar ";
  static constexpr const char* kRecycledSuffix = " (Recycled)";
  static constexpr const char* kNullTextureError = "SetRealAvatar with a null texture :|";

  virtual void Init();
  virtual void AttachModel(Player* newModel);
  virtual void AtPlayerPropertyStringChanged(PrivateChannel::PropertyUpdate<std::string>& e);
  virtual void AtPlayerPropertyIntChanged(PrivateChannel::PropertyUpdate<std::int32_t>& e);
  virtual void SetRealAvatar(TextureRef tex);
  virtual void SetActualAvatarVisible(bool newValue);
  virtual void Reset();

  Player* GetModel() const { return playerModel; }
  void ReleaseObject() override;
  void ReleaseObjectDelayed(int delayInFrames);

  // What the picture shows now (for the screens' tests): the raw image's texture when it is on,
  // else the image's sprite's.
  const platform::Texture* ShownTexture() const;
  const std::string& PhotoPath() const { return photoPath; }

  std::int32_t AvatarWidth = 134;
  std::int32_t AvatarHeight = 134;
  bool useCustomFBPictureSize = false;
  bool hasMeRibbon = false;
  std::vector<SpriteRef> defaultAvatars;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void SetDefaultAvatar();
  void StartDownloadingPhoto();
  void OnPhotoFinishDownload(const TextureRef& tex);
  void SetRealOpponentAvatar();
  void StopListening();
  // Unbinding shared by Reset and the delayed release.
  void Unbind();
  // Back to the pool after Reset; destroyed instead when that fails.
  void ReturnToPool();

  Player* playerModel = nullptr;
  platform::SceneObject* avatarGO = nullptr;
  platform::RawImage* avatarAsRaw = nullptr;
  platform::Image* avatarAsImage = nullptr;
  platform::SceneObject* meRibbon = nullptr;
  platform::SceneObject* meRibbonBackground = nullptr;
  std::string photoPath;
  bool couldNotLoadImage = false;
  std::string originalName;

 private:
  // Counts bindings and resets, so a download or delayed release that ends later can tell that
  // the avatar moved on.
  std::uint64_t bindingCount = 0;
  std::shared_ptr<IEventBus> listenedBus;
};

}  // namespace Quenfold
