/*
 * Draws a navigation stack that arrives as text, one line an entry in the form
 * "title:screen|screen". In debug builds Start listens for that text and runs Draw as a routine,
 * first stopping the one started before. Draw clears the old boxes, splits the text and has
 * AddChild place each box relative to the last child of its parent, so boxes must be added in
 * display order. The root handle remembers the drawing so that Clear can destroy it.
 */
#include "navigation/screens/debug_navigation.h"

#include <regex>
#include <utility>
#include <vector>

#include "core/bus/event_bus.h"
#include "navigation/core/navigation_channel.h"
#include "platform/maths/color.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Quenfold::Navigation {

namespace {

// Cuts at every character found in separators and skips empty pieces, so "a||b" cut at "|" gives
// "a" and "b". A trailing separator is harmless: for "a|" start becomes 2, which equals the size,
// the search finds nothing, the piece is empty and the loop ends.
std::vector<std::string> SplitDroppingEmpty(const std::string& text, const std::string& separators) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = text.find_first_of(separators, start);
    const std::size_t stop = end == std::string::npos ? text.size() : end;
    if (stop > start) pieces.push_back(text.substr(start, stop - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return pieces;
}

// Text of nothing but whitespace has no first match and gives an empty string. Otherwise both
// searches succeed: for " ab " first is 1 and last is 2, so two characters are kept.
std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// The local position of the last child that is not on its way out; zero without one.
platform::Vector2 LastChildPosition(const platform::SceneObject* parent) {
  const auto& children = parent->Children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (*it == nullptr || (*it)->IsPendingDestroy()) continue;
    const platform::Vector3 position = (*it)->GetTransform().LocalPosition();
    return {position.x, position.y};
  }
  return {};
}

}  // namespace

void DebugNavigation::Start() {
  if (!platform::Application::IsDebugBuild()) return;
  QFBehaviour::Start();
  font = kBuiltinFont;
  eventBus->AddListener<NavigationChannel::DebugFullNavStack>(this, [this](NavigationChannel::DebugFullNavStack& e) {
    // Zero means that no drawing was started yet. The id is not reset when Draw ends, so it can
    // also name a routine that has already finished.
    if (drawing_ != 0) StopRoutine(drawing_);
    drawing_ = StartRoutine(Draw(e.fullNavStackAsString));
  });
}

// The text is taken by value so that the coroutine owns its copy and does not depend on the event
// that carried it.
platform::Routine DebugNavigation::Draw(std::string fullNavStack) {
  Clear();
  const std::vector<std::string> lines = SplitDroppingEmpty(fullNavStack, "\n");
  platform::SceneObject* drawing = CreateEmpty(GetSceneObject(), false);
  root = drawing;
  for (const std::string& line : lines) {
    // "Main: A | B" makes a row named Main holding the boxes A and B, while "Main" alone makes
    // just the row. Anything after a second colon is ignored.
    const std::vector<std::string> parts = SplitDroppingEmpty(line, ":");
    if (parts.empty()) continue;
    platform::SceneObject* row = AddChild(parts[0], drawing, true);
    if (parts.size() < 2) continue;
    for (const std::string& piece : SplitDroppingEmpty(parts[1], "|")) {
      const std::string name = Trimmed(piece);
      if (!name.empty()) AddChild(name, row, false);
    }
  }
  co_return;
}

void DebugNavigation::Clear() {
  if (platform::SceneObject* old = root.Get()) platform::SceneObject::Destroy(old);
  root = nullptr;
}

platform::SceneObject* DebugNavigation::CreateEmpty(platform::SceneObject* parent, bool hasText) {
  platform::SceneObject* box = platform::CreateUiObject("Empty", parent);
  box->GetTransform().SetLocalPosition({});
  platform::RectTransform::Of(box)->SetSizeDelta(cellSize);
  box->AddComponent<platform::Image>();
  if (hasText) {
    platform::SceneObject* label = platform::CreateUiObject("Text", box);
    platform::RectTransform::Of(label)->SetSizeDelta(cellSize);
    auto* text = label->AddComponent<platform::Text>();
    if (!font.empty()) text->SetFont(font);
    text->SetColor(platform::Color::Black());
    text->SetAlignment(platform::TextAnchor::MiddleCenter);
  }
  return box;
}

// The last child's position is read before the new box is created, since that box would otherwise
// be the last child itself. The drawing starts without children, so its rows land at y -60, -120
// and so on. Within a row the first screen steps right from the row's own text label, which is the
// row's first child.
platform::SceneObject* DebugNavigation::AddChild(const std::string& name, platform::SceneObject* parent, bool vertical) {
  platform::Vector2 position = LastChildPosition(parent);
  const platform::Vector2 step = vertical ? kVerticalStep : kHorizontalStep;
  position = {position.x + step.x, position.y + step.y};
  platform::SceneObject* box = CreateEmpty(parent, true);
  box->SetName(name);
  box->GetTransform().SetLocalPosition({position.x, position.y, 0.0f});
  // CreateEmpty adds the label as the box's only child, so the last child is the text to fill.
  if (platform::SceneObject* label = box->Children().empty() ? nullptr : box->Children().back().get()) {
    if (auto* text = label->GetComponent<platform::Text>()) text->SetText(SplitCamelCase(name));
  }
  return box;
}

// The space put before a leading capital is trimmed again: "MagicShop" becomes " Magic Shop" and
// then "Magic Shop". Capitals in a row are split as well, so "VM" reads "V M".
std::string DebugNavigation::SplitCamelCase(const std::string& text) {
  static const std::regex capital("([A-Z])");
  return Trimmed(std::regex_replace(text, capital, " $1"));
}

}  // namespace Quenfold::Navigation
