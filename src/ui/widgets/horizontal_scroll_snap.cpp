/*
 * Lays the slides out, measures where the content rests for each of them, and then moves the
 * content between those resting places. Drags, buttons and an application pause only pick a target
 * through GlideTo; Update does the moving and reports the screen once the content is close.
 * CurrentScreen() is worked out from where the content is now, while the field currentScreen holds
 * the screen last recorded by Update or at the start of a drag, so the two can differ during a
 * movement.
 */
#include "ui/widgets/horizontal_scroll_snap.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/toggle.h"
#include "ui/widgets/custom_canvas_scaler.h"

namespace Quenfold {

namespace {

float Distance(platform::Vector3 a, platform::Vector3 b) {
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  const float dz = a.z - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

platform::Vector3 Lerp(platform::Vector3 a, platform::Vector3 b, float t) {
  // Without the clamp a long frame would overshoot: at speed 7.5, a frame of 0.2 s asks for 1.5
  // times the remaining way.
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

}  // namespace

HorizontalScrollSnap::~HorizontalScrollSnap() {
  if (pauseListener_ != 0) platform::Application::RemoveListener(pauseListener_);
}

void HorizontalScrollSnap::OnDestroy() {
  if (pauseListener_ != 0) platform::Application::RemoveListener(pauseListener_);
  // Zero marks the listener as removed, so the destructor does not remove it a second time.
  pauseListener_ = 0;
}

void HorizontalScrollSnap::Start() {
  QFBehaviour::Start();
  platform::SceneObject* object = GetSceneObject();
  scrollRect = object->GetComponent<platform::ScrollRect>();
  platform::ScrollRect* scroll = scrollRect.Get();
  if (screensContainer.Get() == nullptr && scroll != nullptr) screensContainer = scroll->Content();
  // Must come before the measuring below, since the resting places depend on the width given to
  // the content here.
  DistributePages();
  platform::RectTransform* content = screensContainer.Get();
  screens = content != nullptr ? static_cast<std::int32_t>(content->GetSceneObject()->ChildCount()) : 0;
  isLerping = false;
  positions.clear();
  // One slide (or none) has a single resting place.
  const float span = static_cast<float>(std::max(screens - 1, 1));
  // Each resting place is found by scrolling there and reading the content's position: three
  // slides are measured at 0, 0.5 and 1. The scroll is then put back to the starting slide.
  for (std::int32_t i = 0; i < screens; ++i) {
    if (scroll != nullptr) scroll->SetHorizontalNormalizedPosition(screens > 1 ? static_cast<float>(i) / span : 0.0f);
    positions.push_back(ContentPosition());
  }
  if (scroll != nullptr && screens > 1) {
    scroll->SetHorizontalNormalizedPosition(static_cast<float>(std::clamp(startingScreen - 1, 0, screens - 1)) / span);
  }
  containerSize = content != nullptr ? static_cast<std::int32_t>(content->OffsetMax().x) : 0;
  ChangeBulletsInfo(CurrentScreen());
  if (platform::SceneObject* next = nextButton.Get()) {
    if (auto* button = next->GetComponent<platform::Button>()) button->OnClick().AddListener([this] { NextScreen(); });
  }
  if (platform::SceneObject* prev = prevButton.Get()) {
    if (auto* button = prev->GetComponent<platform::Button>()) button->OnClick().AddListener([this] { PreviousScreen(); });
  }
  auto alive = Liveness();
  pauseListener_ = platform::Application::OnPause([this, alive](bool paused) {
    // The token is tested before any member is touched, as the listener captures a bare this.
    // Resuming is ignored; pausing sends a half-moved view to rest on a slide.
    if (!platform::IsAlive(alive) || !paused) return;
    const std::int32_t screen = CurrentScreen();
    GlideTo(PositionOf(screen));
    ChangeBulletsInfo(screen);
  });
  if (screenChangedCallback) screenChangedCallback(currentScreen);
}

// Assumes stretched anchors, where offsets are insets from the parent's edges. Three pages of 1080
// push the content's right edge out by 2160, to 3240 in all; page 1 then gets a left offset of
// 1080 and a right offset of -1080, which leaves it 1080 wide.
void HorizontalScrollSnap::DistributePages() {
  platform::RectTransform* content = screensContainer.Get();
  if (content == nullptr) return;
  float width = 0.0f;
  // With a scaler above, its holder gives the width, since that keeps the reference proportions;
  // the canvas is asked only when there is no scaler.
  if (auto* scaler = GetSceneObject()->GetComponentInParent<UI::CustomCanvasScaler>()) {
    if (platform::SceneObject* holder = scaler->GetScaledHolder()) {
      if (auto* rect = platform::RectTransform::Of(holder)) width = rect->GetRect().width;
    }
  } else if (auto* canvas = GetSceneObject()->GetComponentInParent<platform::Canvas>()) {
    if (auto* rect = platform::RectTransform::Of(canvas->GetSceneObject())) width = rect->GetRect().width;
  }
  const float w = std::trunc(width);
  std::int32_t count = 0;
  for (const auto& child : content->GetSceneObject()->Children()) {
    // The same test as in the loop below, so that count and i number the same children.
    if (child && platform::RectTransform::Of(child.get())) ++count;
  }
  content->SetOffsetMax({static_cast<float>(count - 1) * w, content->OffsetMax().y});
  std::int32_t i = 0;
  for (const auto& child : content->GetSceneObject()->Children()) {
    platform::RectTransform* rect = child ? platform::RectTransform::Of(child.get()) : nullptr;
    if (rect == nullptr) continue;
    rect->SetOffsetMin({static_cast<float>(i) * w, rect->OffsetMin().y});
    rect->SetOffsetMax({static_cast<float>(i + 1 - count) * w, rect->OffsetMax().y});
    ++i;
  }
}

std::int32_t HorizontalScrollSnap::CurrentScreen() const {
  const platform::RectTransform* content = screensContainer.Get();
  if (content == nullptr || containerSize <= 0 || screens <= 1) return 0;
  // The upper clamp keeps the far end inside the last slide. With containerSize 2160 and 3
  // screens, an offset of 1080 gives 1.5, so screen 1, and 2160 is cut to 2159, giving 2.99, so
  // screen 2.
  const float offset = std::clamp(std::abs(content->OffsetMin().x), 1.0f, static_cast<float>(std::max(containerSize - 1, 1)));
  const auto screen = static_cast<std::int32_t>(offset / static_cast<float>(containerSize) * static_cast<float>(screens));
  return std::clamp(screen, 0, screens - 1);
}

void HorizontalScrollSnap::ChangeBulletsInfo(std::int32_t screen) {
  // A button with no slide to go to would do nothing: it shows only where it leads somewhere.
  if (platform::SceneObject* next = nextButton.Get()) next->SetActive(screen < screens - 1);
  if (platform::SceneObject* prev = prevButton.Get()) prev->SetActive(screen > 0);
  platform::SceneObject* bullets = pagination.Get();
  if (bullets == nullptr) return;
  std::int32_t i = 0;
  for (const auto& child : bullets->Children()) {
    if (!child) continue;
    if (auto* toggle = child->GetComponent<platform::Toggle>()) toggle->SetIsOn(i == screen);
    // A child without a toggle still takes up a number.
    ++i;
  }
}

void HorizontalScrollSnap::Update() {
  if (isLerping) {
    platform::RectTransform* content = screensContainer.Get();
    platform::Engine* engine = platform::Engine::CurrentOrNull();
    const float dt = engine != nullptr ? engine->GetTime().DeltaTime() : 0.0f;
    if (content != nullptr) {
      platform::Transform& transform = content->GetSceneObject()->GetTransform();
      // Covers a share of the remaining way each frame, 15% at 0.02 s, so the glide slows towards
      // the end and needs the kSettled cut-off to finish.
      transform.SetLocalPosition(Lerp(transform.LocalPosition(), lerpTarget, dt * kLerpSpeed));
      const float distance = Distance(transform.LocalPosition(), lerpTarget);
      if (distance < kSettled) isLerping = false;
      if (distance < kNearTarget) {
        const std::int32_t screen = CurrentScreen();
        ChangeBulletsInfo(screen);
        if (screen != currentScreen || recenter) {
          // Cleared before the callback, so a request the callback itself makes is kept.
          recenter = false;
          if (screenChangedCallback) screenChangedCallback(screen);
        }
        // Set after the callback, which can still read the former screen here. From then on the
        // remaining near frames report nothing.
        currentScreen = screen;
      }
    } else {
      isLerping = false;
    }
  }
  if (fastSwipeTimer) ++fastSwipeCounter;
}

// Steps from where the content is now, unlike NextScreenCommand, which steps from the recorded
// currentScreen.
void HorizontalScrollSnap::NextScreen() {
  const std::int32_t c = CurrentScreen();
  if (c < screens - 1) {
    GlideTo(PositionOf(c + 1));
    ChangeBulletsInfo(c + 1);
  }
}

void HorizontalScrollSnap::PreviousScreen() {
  const std::int32_t c = CurrentScreen();
  if (c - 1 >= 0 && c - 1 < screens) {
    GlideTo(PositionOf(c - 1));
    ChangeBulletsInfo(c - 1);
  }
}

void HorizontalScrollSnap::NextScreenCommand() {
  if (currentScreen < screens - 1) {
    GlideTo(PositionOf(currentScreen + 1));
    ChangeBulletsInfo(currentScreen + 1);
    if (screenChangeStartedCallback) screenChangeStartedCallback(currentScreen, currentScreen + 1);
  } else {
    // No slide follows: glide back to this one, and let recenter make Update report it although
    // the screen is unchanged.
    recenter = true;
    GlideTo(PositionOf(currentScreen));
  }
}

void HorizontalScrollSnap::PrevScreenCommand() {
  if (currentScreen > 0) {
    GlideTo(PositionOf(currentScreen - 1));
    ChangeBulletsInfo(currentScreen - 1);
    if (screenChangeStartedCallback) screenChangeStartedCallback(currentScreen, currentScreen - 1);
  } else {
    recenter = true;
    GlideTo(PositionOf(0));
  }
}

// Of equally near positions the first wins; an empty list gives the zero vector, so OnEndDrag
// checks for that before calling.
platform::Vector3 HorizontalScrollSnap::FindClosestFrom(platform::Vector3 start,
                                                        const std::vector<platform::Vector3>& positions) {
  platform::Vector3 closest{};
  float best = std::numeric_limits<float>::infinity();
  for (const platform::Vector3& position : positions) {
    const float d = Distance(start, position);
    if (d < best) {
      best = d;
      closest = position;
    }
  }
  return closest;
}

void HorizontalScrollSnap::BeginDrag() {
  if (dragDisabled) return;
  startPosition = ContentPosition();
  fastSwipeCounter = 0;
  fastSwipeTimer = true;
  // Fixes the slide the drag began on, so a fast swipe moves one slide from there even if the
  // content has already passed the halfway point.
  currentScreen = CurrentScreen();
  recenter = false;
}

void HorizontalScrollSnap::OnBeginDrag(platform::PointerEventData& /*eventData*/) {
  // The first event of a drag, whether begin or move, does the set-up; OnEndDrag arms the flag
  // again.
  if (startedDrag) {
    startedDrag = false;
    BeginDrag();
  }
  isLerping = false;
}

void HorizontalScrollSnap::OnDrag(platform::PointerEventData& /*eventData*/) {
  if (startedDrag) {
    startedDrag = false;
    BeginDrag();
  }
  // A running glide would pull the content against the finger.
  isLerping = false;
}

void HorizontalScrollSnap::OnEndDrag(platform::PointerEventData& /*eventData*/) {
  startedDrag = true;
  platform::ScrollRect* scroll = scrollRect.Get();
  if (scroll == nullptr || !scroll->Horizontal()) return;
  // Positive when the content went left, towards the next slide: from x = 0 to -150 gives 150,
  // which passes the default threshold of 100 if the drag also took no more than 30 counted
  // frames.
  const float moved = startPosition.x - ContentPosition().x;
  if (useFastSwipe) {
    fastSwipe = false;
    fastSwipeTimer = false;
    if (fastSwipeCounter <= fastSwipeTarget && std::abs(moved) > static_cast<float>(fastSwipeThreshold)) {
      fastSwipe = true;
      if (moved > 0.0f) {
        NextScreenCommand();
      } else {
        PrevScreenCommand();
      }
      return;
    }
  }
  if (std::abs(moved) > 0.001f && !positions.empty()) {
    GlideTo(FindClosestFrom(ContentPosition(), positions));
    // Lets Update report the screen even when the drag falls back to the slide it came from.
    recenter = true;
  }
}

void HorizontalScrollSnap::GlideTo(platform::Vector3 target) {
  lerpTarget = target;
  isLerping = true;
}

platform::Vector3 HorizontalScrollSnap::ContentPosition() const {
  const platform::RectTransform* content = screensContainer.Get();
  return content != nullptr ? content->GetSceneObject()->GetTransform().LocalPosition() : platform::Vector3{};
}

platform::Vector3 HorizontalScrollSnap::PositionOf(std::int32_t screen) const {
  // Before Start has measured anything, the target is the present place, so a glide goes nowhere.
  if (positions.empty()) return ContentPosition();
  return positions[static_cast<std::size_t>(std::clamp<std::int32_t>(screen, 0, static_cast<std::int32_t>(positions.size()) - 1))];
}

}  // namespace Quenfold
