/*
 * Keeps one avatar object in step with the player it is bound to, from taking a model to going
 * back to the pool. AttachModel shows a default picture first, then a downloaded photo or bundle
 * sprite replaces it if one can be had. The raw image carries downloaded photos and the plain
 * image carries sprites, and showing one hides the other. Downloads and delayed releases remember
 * bindingCount and give up once it has changed, so whatever rebinds or unbinds the avatar has to
 * raise it.
 */
#include "ui/avatars/base_avatar_view.h"

#include <exception>
#include <random>

#include "account/facebook/facebook_manager.h"
#include "core/bus/event_bus.h"
#include "core/util/logger.h"
#include "platform/render/texture.h"
#include "platform/scene/engine.h"
#include "platform/scene/object_pool.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "round/players/player.h"
#include "ui/avatars/avatar_picture.h"

namespace Quenfold {
namespace {

// What an undecodable picture comes out as.
bool IsBlankPicture(const platform::Texture* texture) {
  // Null counts as not blank, so callers test for a missing picture themselves.
  return texture != nullptr && texture->Width() == 8 && texture->Height() == 8;
}

// The count must be at least 1, because the distribution needs a non-empty range; SetDefaultAvatar
// checks that first. A count of 5 draws 0 to 4. One generator, seeded on first use, serves all
// avatars.
std::int32_t DrawDefaultIndex(std::size_t count) {
  static std::mt19937 random{std::random_device{}()};
  return std::uniform_int_distribution<std::int32_t>(0, static_cast<std::int32_t>(count) - 1)(random);
}

}  // namespace

void BaseAvatarView::Awake() {
  // Recorded once, so the names given later by AttachModel and ReturnToPool do not become the base
  // of the recycled name.
  if (originalName.empty()) originalName = GetSceneObject()->Name();
}

void BaseAvatarView::Start() {
  QFBehaviour::Start();
  Init();
}

void BaseAvatarView::OnDestroy() { StopListening(); }

void BaseAvatarView::Init() {
  // A found mask marks the lookup as done. While it is null, the next call searches again.
  if (avatarGO != nullptr) return;
  try {
    platform::SceneObject* self = GetSceneObject();
    avatarGO = self->Find(kPhotoMask);
    if (platform::SceneObject* raw = self->Find(kPhotoRaw)) avatarAsRaw = raw->GetComponent<platform::RawImage>();
    if (platform::SceneObject* image = self->Find(kPhotoImage)) avatarAsImage = image->GetComponent<platform::Image>();
    if (hasMeRibbon) {
      meRibbon = self->Find(kMeRibbon);
      meRibbonBackground = self->Find(kMeRibbonBackground);
      if (meRibbon) meRibbon->SetActive(false);
      if (meRibbonBackground) meRibbonBackground->SetActive(false);
    }
  } catch (const std::exception& e) {
    Logger::Exception(e);
  }
}

void BaseAvatarView::AttachModel(Player* newModel) {
  // A model may be attached before Start has run, so the image components are looked up here too.
  Init();
  // The old listeners go and the count rises before the new player is stored, so neither events
  // nor downloads of the previous player can touch this one.
  StopListening();
  ++bindingCount;
  playerModel = newModel;
  if (playerModel == nullptr) return;
  GetSceneObject()->SetName(kObjectNamePrefix + playerModel->GetFirstName());
  // Gives the avatar a picture while a download runs, and the final one when no photo follows.
  SetDefaultAvatar();
  // The avatar holds the bus itself, so StopListening removes the listeners from the very bus they
  // were added to, even if the player's myBus has changed since.
  listenedBus = playerModel->myBus;
  if (listenedBus) {
    listenedBus->AddListener<PrivateChannel::PropertyUpdate<std::string>>(
        this, [this](PrivateChannel::PropertyUpdate<std::string>& e) { AtPlayerPropertyStringChanged(e); });
    listenedBus->AddListener<PrivateChannel::PropertyUpdate<std::int32_t>>(
        this, [this](PrivateChannel::PropertyUpdate<std::int32_t>& e) { AtPlayerPropertyIntChanged(e); });
  }
  if (playerModel->isLocalPlayer || playerModel->isLdbPlayer) {
    if (playerModel->HasFacebookId() && !playerModel->GetPhotoPath().empty()) {
      photoPath = playerModel->GetPhotoPath();
      StartDownloadingPhoto();
    }
  } else if (!playerModel->GetFacebookId().empty()) {
    SetRealOpponentAvatar();
  }
  if (hasMeRibbon) {
    if (meRibbon) meRibbon->SetActive(playerModel->isLocalPlayer);
    if (meRibbonBackground) meRibbonBackground->SetActive(playerModel->isLocalPlayer);
  }
  SetActualAvatarVisible(true);
}

void BaseAvatarView::SetDefaultAvatar() {
  if (playerModel == nullptr) return;
  try {
    if (defaultAvatars.empty()) {
      Logger::Error("BaseAvatarView: no default pictures on " + GetSceneObject()->Name());
      return;
    }
    if (avatarAsRaw) avatarAsRaw->GetSceneObject()->SetActive(false);
    if (avatarAsImage) avatarAsImage->GetSceneObject()->SetActive(true);
    const auto count = static_cast<std::int32_t>(defaultAvatars.size());
    // The choice is stored on the player, so other avatars of that player use the same index. One
    // outside this avatar's list is drawn again: 7 with 5 pictures becomes something from 0 to 4.
    if (playerModel->defaultPictureAvatarIndex < 0 || playerModel->defaultPictureAvatarIndex >= count) {
      playerModel->defaultPictureAvatarIndex = DrawDefaultIndex(defaultAvatars.size());
    }
    if (avatarAsImage) avatarAsImage->SetSprite(defaultAvatars[static_cast<std::size_t>(playerModel->defaultPictureAvatarIndex)]);
  } catch (const std::exception& e) {
    Logger::Exception(e);
  }
}

void BaseAvatarView::StartDownloadingPhoto() {
  if (photoPath.empty()) return;
  std::string address = photoPath;
  // The size goes on the address only. photoPath stays bare, since the callback compares it with
  // startedFor.
  if (useCustomFBPictureSize) {
    address += FacebookManager::GetFBAvatarUrlSizeParams(AvatarWidth, AvatarHeight);
  }
  // A result that comes after the avatar was reset, rebound or pointed elsewhere is dropped.
  const std::uint64_t binding = bindingCount;
  const std::string startedFor = photoPath;
  platform::LivenessToken alive = Liveness();
  AvatarPicture::Download(address, [this, binding, startedFor, alive](AvatarPicture::TextureRef texture) {
    // Liveness has to be tested first: the other two tests read fields of this object, which may
    // be gone by then.
    if (!platform::IsAlive(alive) || binding != bindingCount || startedFor != photoPath) return;
    if (!texture) couldNotLoadImage = true;
    OnPhotoFinishDownload(texture);
  });
}

void BaseAvatarView::OnPhotoFinishDownload(const TextureRef& tex) {
  if (couldNotLoadImage || !tex || IsBlankPicture(tex.get())) {
    SetDefaultAvatar();
  } else {
    SetRealAvatar(tex);
  }
  // Cleared after each result, or one failed download would make the next good photo fall back to
  // the default.
  couldNotLoadImage = false;
}

void BaseAvatarView::SetRealAvatar(TextureRef tex) {
  if (playerModel == nullptr) return;
  if (!tex) {
    Logger::Error(kNullTextureError);
    return;
  }
  // Init returns early while avatarGO is set, so it is cleared to force a new search for the
  // missing image components.
  if (avatarAsRaw == nullptr || avatarAsImage == nullptr) {
    avatarGO = nullptr;
    Init();
  }
  if (avatarAsRaw) {
    avatarAsRaw->GetSceneObject()->SetActive(true);
    avatarAsRaw->SetTexture(std::move(tex));
  }
  if (avatarAsImage) avatarAsImage->GetSceneObject()->SetActive(false);
}

// Needs a bound player. A name the bundle cannot hold, a missing or blank sprite and an exception
// all end in the default picture.
void BaseAvatarView::SetRealOpponentAvatar() {
  try {
    const std::string& id = playerModel->GetFacebookId();
    if (!AvatarPicture::IsBundleEntryName(id)) {
      Logger::Error("BaseAvatarView: not a picture name: " + id);
      SetDefaultAvatar();
      return;
    }
    SpriteRef sprite = AvatarPicture::BundleSprite(kAvatarsBundle, id, AvatarWidth, AvatarHeight);
    if (!sprite || IsBlankPicture(sprite->GetTexture())) {
      SetDefaultAvatar();
      return;
    }
    if (avatarAsRaw) avatarAsRaw->GetSceneObject()->SetActive(false);
    if (avatarAsImage) {
      avatarAsImage->GetSceneObject()->SetActive(true);
      avatarAsImage->SetSprite(std::move(sprite));
    }
  } catch (const std::exception& e) {
    Logger::Exception(e);
    SetDefaultAvatar();
  }
}

void BaseAvatarView::AtPlayerPropertyStringChanged(PrivateChannel::PropertyUpdate<std::string>& e) {
  if (e.name != kAvatarProperty) return;
  if (e.newValue.empty()) {
    // Clearing the path also makes a download still in flight fail its startedFor test, so it
    // cannot cover the default picture later.
    photoPath.clear();
    SetDefaultAvatar();
    return;
  }
  photoPath = e.newValue;
  StartDownloadingPhoto();
}

void BaseAvatarView::AtPlayerPropertyIntChanged(PrivateChannel::PropertyUpdate<std::int32_t>& /*e*/) {}

void BaseAvatarView::SetActualAvatarVisible(bool newValue) {
  if (playerModel != nullptr && avatarGO != nullptr) avatarGO->SetActive(newValue);
}

void BaseAvatarView::StopListening() {
  if (listenedBus) listenedBus->RemoveAllListeners(this);
  listenedBus.reset();
}

void BaseAvatarView::Unbind() {
  StopListening();
  // Makes the count remembered by pending downloads and countdowns stale, which is how they are
  // cancelled.
  ++bindingCount;
  playerModel = nullptr;
  couldNotLoadImage = false;
}

void BaseAvatarView::Reset() {
  Unbind();
  StopAllRoutines();
  photoPath.clear();
  // A pooled avatar that showed the user may come back for an empty slot.
  if (meRibbon) meRibbon->SetActive(false);
  if (meRibbonBackground) meRibbonBackground->SetActive(false);
  if (avatarAsRaw) {
    avatarAsRaw->SetTexture(nullptr);
    avatarAsRaw->GetSceneObject()->SetActive(false);
  }
  if (avatarAsImage) {
    avatarAsImage->SetSprite(SpriteRef{});
    avatarAsImage->GetSceneObject()->SetActive(false);
  }
  // A screen may have faded the avatar out (the bracket does at a tournament's end); the next one
  // to take it from the pool gets it whole, and a fade still running stops here.
  for (platform::Graphic* graphic : GetSceneObject()->GetComponentsInChildren<platform::Graphic>(true)) {
    graphic->CrossFadeAlpha(1.0f, 0.0f, false);
  }
}

void BaseAvatarView::ReturnToPool() {
  // Fetched outside the try because the handler needs it to destroy the object.
  platform::SceneObject* object = GetSceneObject();
  try {
    Reset();
    // Built from originalName, not from the current name: an object first named "Avatar" and shown
    // as "Avatar Ann" goes back as "Avatar (Recycled)".
    object->SetName(originalName + kRecycledSuffix);
    platform::ObjectPool::Instance().Release(object);
  } catch (const std::exception& e) {
    Logger::Exception(e);
    platform::SceneObject::Destroy(object);
  }
}

void BaseAvatarView::ReleaseObject() { ReturnToPool(); }

void BaseAvatarView::ReleaseObjectDelayed(int delayInFrames) {
  // The player is let go at once, so its changes no longer reach the avatar during the wait; Reset
  // clears the pictures when the frames have passed.
  Unbind();
  platform::ObjectPool& pool = platform::ObjectPool::Instance();
  GetSceneObject()->SetParent(pool.Root());
  if (delayInFrames <= 0) {
    ReturnToPool();
    return;
  }
  // The object now waits inactive, where its own routines do not run: the frames are counted
  // on the engine's dispatcher, which runs posted work once a frame.
  struct Countdown {
    // A delay of 3 runs the posted work with 3, 2 and then 1 frames left, and the last run returns
    // the object. Attaching a model or releasing the avatar in between changes bindingCount and
    // ends the countdown.
    static void Post(BaseAvatarView* view, platform::LivenessToken alive, std::uint64_t binding, int framesLeft) {
      platform::Engine::Current().Dispatcher().Post([view, alive, binding, framesLeft] {
        if (!platform::IsAlive(alive) || view->bindingCount != binding) return;
        if (framesLeft > 1) {
          Post(view, alive, binding, framesLeft - 1);
        } else {
          view->ReturnToPool();
        }
      });
    }
  };
  // bindingCount is read after Unbind has raised it; the earlier value would stop the countdown at
  // its first run.
  Countdown::Post(this, Liveness(), bindingCount, delayInFrames);
}

const platform::Texture* BaseAvatarView::ShownTexture() const {
  if (avatarAsRaw && avatarAsRaw->GetSceneObject()->ActiveSelf() && avatarAsRaw->GetTexture()) {
    return avatarAsRaw->GetTexture().get();
  }
  if (avatarAsImage && avatarAsImage->GetSceneObject()->ActiveSelf() && avatarAsImage->GetSprite()) {
    return avatarAsImage->GetSprite()->GetTexture();
  }
  return nullptr;
}

}  // namespace Quenfold
