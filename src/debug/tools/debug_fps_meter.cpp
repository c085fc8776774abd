/*
 * Shows the frame rate in the text on its own object, coloured by how low it is. Start registers
 * the toggle command and finds the text, Update hands each frame to CountFrame, and LateUpdate
 * applies the on-screen switch. CountFrame gathers frames until updateInterval has run out, then
 * writes their mean and begins anew.
 */
#include "debug/tools/debug_fps_meter.h"

#include <fmt/format.h>

#include <bit>
#include <cstdint>

#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/util/logger.h"
#include "platform/maths/color.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "platform/ui/text.h"

namespace Quenfold::Debug {
namespace {
constexpr platform::Color kSlowRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr platform::Color kLowYellow{1.0f, 0.92f, 0.016f, 1.0f};
}  // namespace

void DebugFPSMeter::Start() {
  if (!platform::Application::IsDebugBuild()) {
    SetEnabled(false);
    return;
  }
  QFBehaviour::Start();
  eventBus->Publish(DebugChannel::AddDebugFunction(kToggleCommand, [] { showOnScreen = !showOnScreen; }));
  uiText = GetSceneObject()->GetComponent<platform::Text>();
  if (uiText == nullptr) {
    Logger::Error("UtilityFramesPerSecond needs a GUIText component!");
    SetEnabled(false);
    return;
  }
  timeleft = updateInterval;
}

void DebugFPSMeter::Update() {
  platform::Time& time = platform::Engine::Current().GetTime();
  CountFrame(time.UnscaledDeltaTime(), time.TimeScale());
}

void DebugFPSMeter::CountFrame(float frameSeconds, float timeScale) {
  // A frame of no length has no rate.
  if (frameSeconds <= 0.0f) return;
  timeleft -= frameSeconds;
  // The result is the mean of the single frames' rates: frames of 0.02 and 0.05 seconds at time
  // scale 1 add 50 and 20 and show 35.00 FPS. At time scale 0 it shows 0.00.
  accum += timeScale / frameSeconds;
  ++frames;
  if (timeleft > 0.0f) return;
  const float rate = accum / static_cast<float>(frames);
  if (uiText != nullptr) {
    // A steady rate reads the same: the text made for it last time is shown again (compared bit
    // for bit, as -0 prints otherwise than 0).
    if (shownText_.empty() || std::bit_cast<std::uint32_t>(rate) != std::bit_cast<std::uint32_t>(shownRate_)) {
      shownText_ = fmt::format("{:.2f} FPS", rate);
      shownRate_ = rate;
    }
    uiText->SetText(shownText_);
    // The unrounded rate picks the colour, so 9.996 reads "10.00 FPS" in red; exactly 30 is white.
    uiText->SetColor(rate < 10.0f ? kSlowRed : rate < 30.0f ? kLowYellow : platform::Color::White());
  }
  accum = 0.0f;
  frames = 0;
  timeleft = updateInterval;
}

void DebugFPSMeter::LateUpdate() {
  if (uiText != nullptr) uiText->SetEnabled(showOnScreen);
}

}  // namespace Quenfold::Debug
