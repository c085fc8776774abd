#include "board/debug/pile_view_debug_count.h"

#include <algorithm>
#include <vector>

#include "board/cards/pile.h"
#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "platform/ui/text.h"

namespace Quenfold::BoardV2::Test {

namespace {

std::vector<PileViewDebugCount*>& Labels() {
  static std::vector<PileViewDebugCount*> labels;
  return labels;
}

}  // namespace

PileViewDebugCount::PileViewDebugCount() { Labels().push_back(this); }

PileViewDebugCount::~PileViewDebugCount() { std::erase(Labels(), this); }

void PileViewDebugCount::ToggleAll() {
  for (PileViewDebugCount* label : Labels()) label->SetToggle();
}

void PileViewDebugCount::Start() {
  QFBehaviour::Start();
  myText = GetSceneObject()->GetComponent<platform::Text>();
  // Once a run: a command registered again would run again from the command line.
  static bool registered = false;
  if (!registered && platform::Application::IsDebugBuild()) {
    registered = true;
    EventBus::Instance().Publish(DebugChannel::AddDebugFunction(kToggleCommand, [] { ToggleAll(); }));
  }
  LateUpdate();
}

void PileViewDebugCount::Init(Pile* pile) {
  myPile = pile;
  toggleEnabled = true;
}

void PileViewDebugCount::LateUpdate() {
  platform::Text* text = myText.Get();
  if (!text) return;
  const int count = toggleEnabled && myPile ? static_cast<int>(myPile->Count()) : kNothingShown;
  if (count == shownCount_ && text == shownOn_) return;
  shownCount_ = count;
  shownOn_ = text;
  const std::string shown = count == kNothingShown ? std::string() : std::to_string(count);
  if (text->GetText() != shown) text->SetText(shown);
}

std::string PileViewDebugCount::Shown() const {
  const platform::Text* text = myText.Get();
  return text ? text->GetText() : std::string();
}

}  // namespace Quenfold::BoardV2::Test
