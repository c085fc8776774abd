/*
 * Draws the message bubble and its spawner in code, registers both as templates, and turns show
 * and hide events on a board bus into pooled bubbles. Init subscribes and warms the pool. Each
 * show event spawns a bubble under the spawner and hands it the message id and the optional
 * background id. From there the bubble runs its own timed sequence and gives itself back to the
 * pool. The spawner keeps just a handle to the bubble shown last, which a hide event uses to cut
 * it short.
 */
#include "classic_board/board_messages/board_message_spawner.h"

#include <vector>

#include "classic_board/board_messages_channel.h"
#include "core/base/game_object_helper.h"
#include "core/bus/event_bus.h"
#include "core/config/config_main.h"
#include "core/config/config_manager.h"
#include "core/util/logger.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/insertable.h"
#include "navigation/core/resource_loader.h"
#include "platform/animation/transform_tweens.h"
#include "platform/maths/color.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "round/game_channel.h"
#include "services/localization/localized_string.h"
#include "ui/widgets/shape_sprites.h"
#include "ui/widgets/ui_text_extension.h"

namespace Quenfold {

namespace {

using platform::Color;
using platform::SceneObject;

constexpr float kBubbleWidth = 760.0f;
constexpr float kBubbleHeight = 150.0f;

// The cheering bubble (our own good moves) and the taunting one (the opponent pulls ahead).
SceneObject* Background(SceneObject* images, const char* name, Color fill, Color rim) {
  SceneObject* object = platform::CreateUiObject(name, images);
  platform::RectTransform::Of(object)->Stretch();
  auto* image = object->AddComponent<platform::Image>();
  // The sprite name includes the background's name, so the two backgrounds, which differ in rim
  // colour, do not share one name.
  image->SetSprite(ShapeSprites::RoundedBox(std::string("board_message_") + name, static_cast<int>(kBubbleWidth),
                                            static_cast<int>(kBubbleHeight), 60.0f, Color::White(), 8.0f, rim));
  image->SetColor(fill);
  image->SetRaycastTarget(false);
  // Backgrounds start switched off. Show turns on the one it is asked for and ReleaseObject turns
  // it off again, so a message without an image id appears as text alone.
  object->SetActive(false);
  return object;
}

SceneObject* BuildBubble(SceneObject* parent) {
  SceneObject* bubble = platform::CreateUiObject("BoardMessage", parent);
  platform::RectTransform::Of(bubble)->SetSizeDelta({kBubbleWidth, kBubbleHeight});
  SceneObject* images = platform::CreateUiObject("Images", bubble);
  platform::RectTransform::Of(images)->Stretch();
  // The object names double as image ids: Show finds a background by comparing the event's imageId
  // with them, so a rename here must also be made where the ids are sent.
  Background(images, "BOARD_MESSAGE_IMAGE_1", Color::FromBytes(255, 246, 214), Color::FromBytes(240, 176, 48));
  Background(images, "BOARD_MESSAGE_IMAGE_2", Color::FromBytes(255, 226, 222), Color::FromBytes(206, 60, 52));
  SceneObject* label = platform::CreateUiObject("Text", bubble);
  auto* rect = platform::RectTransform::Of(label);
  rect->Stretch();
  // The insets leave the text 700 by 130 units inside the 760 by 150 bubble.
  rect->SetOffsetMin({30.0f, 10.0f});
  rect->SetOffsetMax({-30.0f, -10.0f});
  auto* text = label->AddComponent<platform::Text>();
  text->SetFontSize(52);
  text->SetColor(Color::FromBytes(70, 44, 20));
  text->SetAlignment(platform::TextAnchor::MiddleCenter);
  text->SetRaycastTarget(false);
  auto* view = bubble->AddComponent<BoardMessageViewModel>();
  view->messageText = text;
  return bubble;
}

SceneObject* BuildSpawner(SceneObject* parent) {
  SceneObject* spawner = platform::CreateUiObject("MessageSpawner", parent);
  platform::RectTransform::Of(spawner)->SetSizeDelta({kBubbleWidth, kBubbleHeight});
  spawner->AddComponent<Insertable>()->labels = std::vector<std::string>{"board_message_spawner"};
  spawner->AddComponent<BoardMessageSpawner>();
  return spawner;
}

// Runs during static initialization. The constant exists to force the call, and InBuild must
// already return a bundle at that point because the result is dereferenced.
[[maybe_unused]] const bool boardMessageSpawnerRegistered = [] {
  BoardMessageSpawner::Register(*RuntimeFeatureBundle::InBuild());
  return true;
}();

// Loads the bubble prefab and returns its name, which is the key the pool works with. An empty
// string means the load failed, and both callers check for it.
std::string BubbleTemplate() {
  auto asset = ResourceLoader::LoadPrefab(BoardMessageSpawner::kFeature, BoardMessageSpawner::kBubbleResource);
  return asset ? asset->Name() : std::string();
}

}  // namespace

void BoardMessageSpawner::Register(RuntimeFeatureBundle& bundle) {
  bundle.AddTemplate(kFeature, "default", kSpawnerResource, BuildSpawner);
  bundle.AddTemplate(kFeature, "default", kBubbleResource, BuildBubble);
}

// Accepts a null bus; the spawner then listens for the end of the game and shows nothing.
void BoardMessageSpawner::Init(std::shared_ptr<IEventBus> bus) {
  boardBus = std::move(bus);
  // Listeners are added and removed under this same base pointer. LeaveBoard has to use the
  // identical cast to find them again.
  auto* self = static_cast<ListenerOwner*>(this);
  if (boardBus) {
    boardBus->AddListener<BoardMessagesChannel::ShowMessage>(
        self, [this](BoardMessagesChannel::ShowMessage& e) { AtShowMessage(e.messageId, e.imageId); });
    boardBus->AddListener<BoardMessagesChannel::HideMessage>(self, [this](auto&) { AtHideMessage(); });
  }
  EventBus::Instance().AddListener<GameChannel::TheGameHasFinished>(self, [this](auto&) { LeaveBoard(); });
  // The flag is static, so one warm-up serves all spawners. It stays false when the template did
  // not load, and the next Init tries again.
  if (!poolCreated) {
    if (const std::string bubble = BubbleTemplate(); !bubble.empty()) {
      platform::ObjectPool::Instance().WarmUp(bubble, 2);
      poolCreated = true;
    }
  }
}

// Spawns a new bubble for each event without hiding an earlier one. The handle then moves to the
// new bubble, so a later hide event no longer reaches the earlier one, which ends on its own
// timer.
void BoardMessageSpawner::AtShowMessage(const std::string& messageId, const std::optional<std::string>& imageId) {
  const std::string bubbleTemplate = BubbleTemplate();
  SceneObject* bubble =
      bubbleTemplate.empty() ? nullptr : platform::ObjectPool::Instance().Spawn(bubbleTemplate, GetSceneObject());
  if (bubble == nullptr) {
    Logger::Error(kNoBubbleMessage);
    return;
  }
  bubble->SetParent(GetSceneObject(), false);
  GameObjectHelper::ResetLocalPositionScaleRotation(bubble);
  auto* view = bubble->GetComponent<BoardMessageViewModel>();
  if (view == nullptr) {
    Logger::Error(std::string(kNoViewModelMessage) + bubble->Name());
    // Without a view model nothing would run the sequence that ends in a release, so the bubble
    // goes back here.
    platform::ObjectPool::Instance().Release(bubble);
    return;
  }
  view->Show(messageId, imageId);
  currentActiveMessage = view;
}

void BoardMessageSpawner::AtHideMessage() {
  BoardMessageViewModel* view = currentActiveMessage.Get();
  if (view != nullptr && view->GetSceneObject()->ActiveInHierarchy()) view->Hide();
}

// Runs at the end of the game and again from OnDestroy. The board bus is dropped after its
// listeners are removed, so the second run skips it.
void BoardMessageSpawner::LeaveBoard() {
  auto* self = static_cast<ListenerOwner*>(this);
  if (boardBus) boardBus->RemoveAllListeners(self);
  EventBus::Instance().RemoveAllListeners(self);
  boardBus.reset();
}

void BoardMessageSpawner::OnDestroy() {
  LeaveBoard();
  currentActiveMessage = nullptr;
}

// --- the bubble ---

void BoardMessageViewModel::Show(const std::string& messageId, const std::optional<std::string>& imageId) {
  SceneObject* object = GetSceneObject();
  // The background sits at "Images/<image id>".
  if (imageId) {
    // The search is limited to the "Images" child. An unknown id finds nothing and leaves the
    // bubble without a background.
    SceneObject* images = GameObjectHelper::FindChildRecursive(object, "Images");
    if (SceneObject* image = images ? GameObjectHelper::FindChildRecursive(images, *imageId) : nullptr) {
      image->SetActive(true);
      messageImage = image;
    }
  }
  if (!messageText) messageText = object->GetComponentInChildren<platform::Text>(true);
  // Arms ReleaseObject, which does nothing while this flag is false.
  used = true;
  if (platform::Text* text = messageText.Get()) {
    const std::string sheet = ConfigMain::ProjectCodeName(ConfigManager::ConfigMain().projectCode);
    // The message id is the localization key, looked up in the sheet named after the project's
    // code name.
    UITextExtension::SetLocalizedText(text, LocalizedString(messageId, sheet));
  }
  platform::Transform& transform = object->GetTransform();
  transform.SetLocalScale({0.0f, 0.0f, 1.0f});
  // A sequence still running from earlier must stop first, or its callback could release the
  // bubble during the new message.
  sequence.Kill();
  sequence = platform::CreateSequence();
  sequence.Append(platform::ScaleTo(transform, 1.0f, animDuration).SetEase(platform::Ease::Linear));
  sequence.AppendInterval(timeOnScreen);
  sequence.Append(platform::ScaleTo(transform, 0.0f, animDuration).SetEase(platform::Ease::Linear));
  // With the default times this comes after 0.25 + 2.0 + 0.25 = 2.5 seconds. The raw this is
  // covered by OnDestroy, which kills the sequence.
  sequence.AppendCallback([this] { ReleaseObject(); });
  sequence.Play();
}

// Replaces the whole timeline with a scale-out, so the bubble is released after animDuration
// instead of waiting out its time on screen.
void BoardMessageViewModel::Hide() {
  sequence.Kill();
  sequence = platform::CreateSequence();
  sequence.Append(platform::ScaleTo(GetSceneObject()->GetTransform(), 0.0f, animDuration).SetEase(platform::Ease::Linear));
  sequence.AppendCallback([this] { ReleaseObject(); });
  sequence.Play();
}

void BoardMessageViewModel::ReleaseObject() {
  if (!used) return;
  // Cleared before the pool is called, so a repeated or nested call returns at the check above.
  used = false;
  sequence.Kill();
  sequence = platform::Sequence();
  if (SceneObject* image = messageImage.Get()) image->SetActive(false);
  messageImage = nullptr;
  platform::ObjectPool::Instance().Release(GetSceneObject());
}

}  // namespace Quenfold
