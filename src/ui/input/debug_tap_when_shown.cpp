#include "ui/input/debug_tap_when_shown.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <string_view>
#include <vector>

#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/util/logger.h"
#include "platform/display/canvas_presenter.h"
#include "platform/system/application.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"

namespace Quenfold {

namespace {

constexpr int kFinger = 7;

// Whether the object's name and its ancestors' end with the path's names, the last name the
// object's own.
bool EndsWithPath(const platform::SceneObject& object, const std::vector<std::string_view>& names) {
  const platform::SceneObject* at = &object;
  for (auto name = names.rbegin(); name != names.rend(); ++name) {
    if (at == nullptr || at->Name() != *name) return false;
    at = at->Parent();
  }
  return true;
}

platform::SceneObject* FindUnder(platform::SceneObject& object, const std::vector<std::string_view>& names) {
  if (!object.ActiveSelf()) return nullptr;
  if (EndsWithPath(object, names)) return &object;
  for (const auto& child : object.Children()) {
    if (platform::SceneObject* found = FindUnder(*child, names)) return found;
  }
  return nullptr;
}

}  // namespace

platform::SceneObject* DebugTapWhenShown::FindShown(std::string_view path) {
  std::vector<std::string_view> names;
  for (std::size_t at = 0; at <= path.size();) {
    const std::size_t slash = std::min(path.find('/', at), path.size());
    if (slash > at) names.push_back(path.substr(at, slash - at));
    at = slash + 1;
  }
  if (names.empty()) return nullptr;
  return FindUnder(platform::Engine::Current().Root(), names);
}

void DebugTapWhenShown::Start() {
  QFBehaviour::Start();
  DebugChannel::AddDebugFunctionWithParam command;
  command.name = kCommand;
  command.functionWithParam = [this](const std::string& path) { Watch(path); };
  eventBus->Publish(command);
  DebugChannel::AddDebugFunctionWithParam shot;
  shot.name = kShotCommand;
  shot.functionWithParam = [this](const std::string& path) { Watch(path, true); };
  eventBus->Publish(shot);
}

void DebugTapWhenShown::Watch(const std::string& path, bool screenshot) {
  if (path.empty()) return Logger::Error(std::string(screenshot ? kShotCommand : kCommand) + " needs the path of an object");
  // The command line's commands run again at each round: a tap watched twice may press again,
  // a picture is still taken once per showing.
  for (const Watched& watched : watched_) {
    if (screenshot && watched.screenshot && watched.path == path) return;
  }
  watched_.push_back({path, screenshot, 0, false});
  ResumeUpdates();
}

void DebugTapWhenShown::Screenshot(const Watched& watched) {
  std::string name = watched.path;
  std::replace(name.begin(), name.end(), '/', '_');
  const std::filesystem::path folder = platform::Application::PersistentDataPath() / "screens";
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  const std::filesystem::path file = folder / (name + ".png");
  std::string why;
  if (!platform::SaveCanvasesAsPng(file, &why)) {
    return Logger::Error(std::string(kShotCommand) + " could not save " + file.string() + ": " + why);
  }
  Logger::Info(std::string(kShotCommand) + " saved " + file.string());
}

void DebugTapWhenShown::Update() {
  // Nothing watched and no finger down: nothing to do until a command adds a path.
  if (!pressing_ && watched_.empty()) {
    PauseUpdates();
    return;
  }
  platform::EventSystem* events = platform::EventSystem::Current();
  if (events == nullptr) return;
  if (pressing_) {
    pressing_ = false;
    events->PointerUp(kFinger, {x_, y_});
    return;
  }
  // Pictures are taken before the frame's one tap, so they show the screen the tap then changes.
  Watched* tapping = nullptr;
  platform::RectTransform* target = nullptr;
  for (Watched& watched : watched_) {
    platform::SceneObject* object = FindShown(watched.path);
    if (object == nullptr) {
      watched.shownFrames = 0;
      watched.tapped = false;
      continue;
    }
    if (watched.tapped || ++watched.shownFrames < kSettleFrames) continue;
    if (watched.screenshot) {
      watched.tapped = true;
      Screenshot(watched);
    } else if (tapping == nullptr) {
      target = platform::RectTransform::Of(object);
      if (target != nullptr) tapping = &watched;
    }
  }
  if (tapping == nullptr) return;
  platform::Vector3 corners[4];
  target->GetWorldCorners(corners);
  x_ = (corners[0].x + corners[2].x) / 2.0f;
  y_ = (corners[0].y + corners[2].y) / 2.0f;
  Logger::Info(std::string(kCommand) + " taps " + tapping->path);
  events->PointerDown(kFinger, {x_, y_});
  pressing_ = true;
  tapping->tapped = true;
}

}  // namespace Quenfold
