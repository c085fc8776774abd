/*
 * Builds the panel shared by both session views and runs the retry behind their button. Start
 * drives a timed sequence that asks for a room join, while the listeners set up by Listen wait for
 * the document or identity switch that the join brings. Either side can end the attempt through
 * the close hook, and the time-out ends it through idle. Hooks must tolerate repeated close calls
 * and should kill the sequence when closing.
 */
#include "services/session/unique_active_session_retry.h"

#include <utility>

#include "account/dxl_event_channel.h"
#include "core/bus/event_bus.h"
#include "navigation/screens/screen_art.h"
#include "net/persistent_connection_channel.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"

namespace Quenfold::UniqueActiveSession {

SessionPanel BuildSessionPanel(platform::SceneObject* parent) {
  namespace Art = ScreenArt;
  platform::SceneObject* frame = Art::Box("Frame", parent, {872.0f, 572.0f}, Art::kGold);
  platform::SceneObject* panel = Art::Box("Panel", frame, {860.0f, 560.0f}, Art::kCream);
  platform::SceneObject* ribbon = Art::Box("Ribbon", panel, {860.0f, 140.0f}, Art::kFelt, {0.0f, 210.0f});
  Art::Label("Title", ribbon, "Playing elsewhere", 60, Art::kCream, true);
  SessionPanel built;
  // Text and loader have the same size and offset, so swapping their active state changes the
  // message in place.
  built.text = Art::Box("Text", panel, {760.0f, 170.0f}, Art::kCream, {0.0f, 40.0f});
  Art::Label("Text", built.text, "Opened on another device.\nPlay here to take it back.", 38, Art::kInk, true);
  built.loader = Art::Box("Loader", panel, {760.0f, 170.0f}, Art::kCream, {0.0f, 40.0f});
  Art::Label("Text", built.loader, "Taking your game back...", 46, Art::kFelt, true);
  built.loader->SetActive(false);
  built.retry = Art::MakeFocusButton("RetryButton", panel, {420.0f, 130.0f}, Art::kGo, "Play here", {0.0f, -160.0f});
  return built;
}

SessionRetry::SessionRetry(Hooks hooks) : hooks_(std::move(hooks)) {}

SessionRetry::~SessionRetry() {
  Kill();
  StopListening();
}

void SessionRetry::Listen() {
  // Views may call this on every attach; the guard prevents double registration.
  if (listening_) return;
  listening_ = true;
  auto&& bus = EventBus::Instance();
  bus.AddListener<DxlEventChannel::FinishedResettingDeviceFlags>(this, [this](DxlEventChannel::FinishedResettingDeviceFlags& e) {
    if (e.dataChanged) localDeviceFlagGotReset = true;
  });
  bus.AddListener<DxlEventChannel::DocumentUpdate>(this, [this](auto&) {
    // Document updates also occur in normal play and must not close the view unless a retry has
    // asked for a join.
    if (!requestedToJoinRoom) return;
    if (localDeviceFlagGotReset) {
      localDeviceFlagGotReset = false;
      // The document changed on the other device: the game takes the cloud state.
      EventBus::Instance().Publish(DxlEventChannel::IdentitySwitchFinished(false));
    }
    // If the switch was published just above, the listener below closes as well, so close may run
    // twice for one update.
    hooks_.close();
  });
  bus.AddListener<DxlEventChannel::IdentitySwitchFinished>(this, [this](DxlEventChannel::IdentitySwitchFinished& e) {
    if (!e.localIdentitySelected) hooks_.close();
  });
}

void SessionRetry::StopListening() {
  EventBus::Instance().RemoveAllListeners(this);
  listening_ = false;
}

void SessionRetry::Kill() {
  if (retrySequence.IsActive()) retrySequence.Kill();
}

// With the default times, BeforeJoinRoom goes out at 0 s, the room check follows at 0.25 s and
// idle at 3.25 s. A new start first drops the running sequence.
void SessionRetry::Start(std::function<bool()> joined) {
  Kill();
  retrySequence = platform::CreateSequence();
  retrySequence.AppendCallback([] { EventBus::Instance().Publish(PersistentConnectionChannel::BeforeJoinRoom()); });
  retrySequence.AppendInterval(minLoaderDuration);
  retrySequence.AppendCallback([this, joined = std::move(joined)] {
    if (joined()) {
      if (localDeviceFlagGotReset) {
        localDeviceFlagGotReset = false;
        EventBus::Instance().Publish(DxlEventChannel::IdentitySwitchFinished(false));  // its listener closes
      } else {
        hooks_.close();
      }
      // Leaves this callback only. The sequence goes on to the time-out unless the close hook
      // kills it.
      return;
    }
    requestedToJoinRoom = true;
    // Cleared before the request, so only a reset reported after it marks the coming document as
    // changed.
    localDeviceFlagGotReset = false;
    EventBus::Instance().Publish(PersistentConnectionChannel::JoinRoom());
  });
  retrySequence.AppendInterval(retryTimeout);
  retrySequence.AppendCallback([this] {
    requestedToJoinRoom = false;
    localDeviceFlagGotReset = false;
    hooks_.idle();
  });
  retrySequence.SetTarget(this);
}

}  // namespace Quenfold::UniqueActiveSession
