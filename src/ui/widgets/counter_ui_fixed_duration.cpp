/*
 * Drives a number label with an integer tween from startValue to endValue. StartCount makes sure
 * there is a label, finishes an active count and builds a tween whose setter stores each value and
 * shows it through FormatNumber. The end actions hang on the tween's completion, so StopCount,
 * which completes the tween, runs them as well.
 */
#include "ui/widgets/counter_ui_fixed_duration.h"

#include <cstdlib>
#include <vector>

#include "core/util/exceptions.h"
#include "platform/scene/scene_object.h"
#include "ui/widgets/animation_helper.h"

namespace Quenfold {

std::string CounterUIFixedDuration::FormatNumber(int value, std::string_view format) {
  std::vector<std::string_view> sections;
  for (std::size_t start = 0;;) {
    std::size_t end = format.find(';', start);
    sections.push_back(format.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  // With "+#;-#;0", 5 gives "+5", -5 gives "-5" and 0 gives "0". A format without a negative
  // section uses the first one for -5 and gets a '-' put in front.
  std::string_view section = sections[0];
  bool signWritten = false;
  if (value < 0 && sections.size() > 1) {
    section = sections[1];
    signWritten = true;  // the negative section writes its own sign
  } else if (value == 0 && sections.size() > 2) {
    section = sections[2];
  }
  // Widened first, because the magnitude of the smallest int does not fit in an int.
  const long long magnitude = std::llabs(static_cast<long long>(value));
  // Zero has no digits of its own, so a run of only '#' prints nothing for it.
  std::string digits = magnitude == 0 ? std::string() : std::to_string(magnitude);
  std::string out;
  if (value < 0 && !signWritten) out += '-';
  bool placed = false;
  bool anyZero = false;
  for (std::size_t i = 0; i < section.size(); ++i) {
    const char c = section[i];
    if (c == '#' || c == '0') {
      if (c == '0') anyZero = true;
      // The whole run of placeholders takes the digits once.
      std::size_t j = i;
      while (j + 1 < section.size() && (section[j + 1] == '#' || section[j + 1] == '0')) {
        if (section[j + 1] == '0') anyZero = true;
        ++j;
      }
      // Only the first run gets the digits; later runs are dropped.
      if (!placed) out += digits.empty() && anyZero ? std::string("0") : digits;
      placed = true;
      i = j;
    } else {
      out += c;
    }
  }
  return out;
}

void CounterUIFixedDuration::Start() {
  QFBehaviour::Start();
  Init();
  if (autoStart) StartCount();
}

void CounterUIFixedDuration::Init() {
  // Makes repeated calls harmless to a label already showing a count, since StartCount calls Init
  // each time.
  if (txt_) return;
  platform::Text* label = GetSceneObject()->GetComponent<platform::Text>();
  if (label == nullptr) throw Exception("GO" + GetSceneObject()->Name() + " needs a Text component for CounterUI");
  txt_ = label;
  label->SetText(defaultValue);
}

void CounterUIFixedDuration::Show(std::int32_t shown) {
  if (platform::Text* label = txt_.Get()) label->SetText(FormatNumber(shown, numberFormat));
}

void CounterUIFixedDuration::StartCount() {
  Init();
  StopCount();
  // StopCount clears the flag when it ends an active tween; a speed-up asked for with no active
  // tween carries into this count.
  const float time = animationSpeedUp && startValue == endValue ? 0.0f : duration;
  value_ = startValue;
  tween = platform::To<int>([this] { return value_; },
                            [this](int next) {
                              value_ = next;
                              Show(next);
                            },
                            endValue, time)
              .SetTarget(this)
              .SetDelay(delay);
  tween.OnStart([this] {
    OnStart.Invoke();
    AnimationHelper::StartAllAnimationsInChildren(GetSceneObject(), startTrigger);
  });
  tween.OnComplete([this] {
    OnComplete.Invoke();
    AnimationHelper::StartAllAnimationsInChildren(GetSceneObject(), endTrigger);
    Show(endValue);
  });
  Log("CountUI", GetSceneObject()->Name(), "from", startValue, "to", endValue);
  tween.Play();
  if (animationSpeedUp) tween.SetTimeScale(timeScaleSpeedUp);
}

void CounterUIFixedDuration::StopCount() {
  if (!tween.IsActive()) return;
  animationSpeedUp = false;
  // The member is emptied before Complete, which runs the listeners. A listener that calls
  // StartCount then finds no active tween, and the Kill below hits the old count, not the new one.
  platform::Tween running = tween;
  tween = platform::Tween();
  running.Complete();
  running.Kill();
}

void CounterUIFixedDuration::SpeedUpAnimation(float factor) {
  timeScaleSpeedUp = factor;
  animationSpeedUp = true;
  if (tween.IsActive()) tween.SetTimeScale(factor);
}

}  // namespace Quenfold
