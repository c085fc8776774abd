#include "ui/input/debug_tap_when_shown.h"

#include <string_view>

#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/util/logger.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"

namespace Quenfold {

namespace {

constexpr int kFinger = 7;

// The active object at the path: its first name is a root object's (searched anywhere), the rest
// walk down from it.
platform::SceneObject* FindShown(std::string_view path) {
  const std::size_t slash = path.find('/');
  platform::SceneObject* first = platform::Engine::Current().FindObject(path.substr(0, slash));
  if (first == nullptr || slash == std::string_view::npos) return first;
  platform::SceneObject* found = first->Find(std::string(path.substr(slash + 1)));
  return found != nullptr && found->ActiveInHierarchy() ? found : nullptr;
}

}  // namespace

void DebugTapWhenShown::Start() {
  QFBehaviour::Start();
  DebugChannel::AddDebugFunctionWithParam command;
  command.name = kCommand;
  command.functionWithParam = [this](const std::string& path) { Watch(path); };
  eventBus->Publish(command);
}

void DebugTapWhenShown::Watch(const std::string& path) {
  if (path.empty()) return Logger::Error(std::string(kCommand) + " needs the path of an object");
  watched_.push_back({path, 0, false});
}

void DebugTapWhenShown::Update() {
  platform::EventSystem* events = platform::EventSystem::Current();
  if (events == nullptr) return;
  if (pressing_) {
    pressing_ = false;
    events->PointerUp(kFinger, {x_, y_});
    return;
  }
  for (Watched& watched : watched_) {
    platform::SceneObject* object = FindShown(watched.path);
    if (object == nullptr) {
      watched.shownFrames = 0;
      watched.tapped = false;
      continue;
    }
    if (watched.tapped || ++watched.shownFrames < kSettleFrames) continue;
    auto* rect = platform::RectTransform::Of(object);
    if (rect == nullptr) continue;
    platform::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    x_ = (corners[0].x + corners[2].x) / 2.0f;
    y_ = (corners[0].y + corners[2].y) / 2.0f;
    Logger::Info(std::string(kCommand) + " taps " + watched.path);
    events->PointerDown(kFinger, {x_, y_});
    pressing_ = true;
    watched.tapped = true;
    return;
  }
}

}  // namespace Quenfold
