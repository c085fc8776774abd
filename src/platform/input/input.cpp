/*
 * Holds the state of keys, mouse, touches and controllers in one process-wide record, which
 * reports write and queries read. A report stamps a press, release or touch change with the number
 * of the coming frame, and a query compares that stamp with the frame being run. Stamps therefore
 * go stale by themselves, and nothing has to be cleared when a frame ends. Held flags, positions
 * and axes carry no such delay: they give the latest report.
 */
#include "platform/input/input.h"

#include <array>
#include <cstddef>
#include <utility>

#include "platform/scene/engine.h"
#include "platform/scene/input_reports.h"
#include "platform/scene/scene_changes.h"

namespace platform {
namespace {

// Frame numbers here start at 0, so this stamp matches none of them.
constexpr std::int64_t kNever = -1;

// Down and up have separate stamps, so a quick tap is not lost: pressed and released during frame
// 7, a button is no longer held in frame 8, yet answers both down and up there.
struct ButtonState {
  bool held = false;
  std::int64_t downFrame = kNever;
  std::int64_t upFrame = kNever;
};

// A slot outlives its touch: it stays used after the end, so that the end can still be shown,
// until BeginTouch takes it for another.
struct TouchSlot {
  bool used = false;
  int fingerId = 0;
  Vector2 position;
  Vector2 frameStart;  // where the touch was before this frame's moves
  std::int64_t beganFrame = kNever;
  std::int64_t movedFrame = kNever;
  std::int64_t endedFrame = kNever;
  bool canceled = false;
  std::uint64_t sequence = 0;  // order of beginning
};

struct State {
  std::array<ButtonState, static_cast<std::size_t>(Key::Count)> keys{};
  std::array<ButtonState, 3> mouse{};
  Vector2 mousePosition;
  std::array<TouchSlot, Input::kMaxTouches> touches{};
  std::array<ButtonState, Input::kMaxJoystickButtons> joystick{};
  float horizontal = 0.0f;
  float vertical = 0.0f;
  std::vector<std::string> joystickNames;
  std::uint64_t nextSequence = 1;
  // The last two frames a button went down or up in. Reports made during a frame show in the
  // next one, so the frame under way is always one of them when it has a change.
  std::array<std::int64_t, 2> changeFrames{kNever, kNever};
};

State& S() {
  static State state;
  return state;
}

// The frame being run; reports made now show in the next one.
std::int64_t Frame() {
  Engine* engine = Engine::CurrentOrNull();
  // Without an engine the frame is 0, so reports made then are stamped 1.
  return engine != nullptr ? engine->GetTime().FrameCount() : 0;
}
std::int64_t ReportFrame() { return Frame() + 1; }

// Every report passes here, whether or not it changes a state.
void NoteReport() { InputReports::lastFrame = ReportFrame(); }

void NoteChange(std::int64_t frame) {
  auto& frames = S().changeFrames;
  // A second change for the same frame must not push out the older entry: with changes for 7 and
  // then 8 the pair is {8, 7}, and frame 7, still being run, finds its own.
  if (frames[0] == frame) return;
  frames[1] = frames[0];
  frames[0] = frame;
}

void Press(ButtonState& b) {
  // A repeated press of a held button is dropped, so downFrame keeps the first press and
  // GetKeyDown does not fire again.
  if (b.held) return;
  b.held = true;
  b.downFrame = ReportFrame();
  NoteChange(b.downFrame);
}

void Release(ButtonState& b) {
  if (!b.held) return;
  b.held = false;
  b.upFrame = ReportFrame();
  NoteChange(b.upFrame);
}

ButtonState* KeyState(Key key) {
  // A key outside the table, a negative one included, becomes an index too large for it and gives
  // null, which queries read as not pressed and reports skip.
  const auto i = static_cast<std::size_t>(key);
  return i < S().keys.size() ? &S().keys[i] : nullptr;
}

ButtonState* MouseState(int button) {
  return button >= 0 && button < 3 ? &S().mouse[static_cast<std::size_t>(button)] : nullptr;
}

ButtonState* JoystickState(int button) {
  return button >= 0 && button < Input::kMaxJoystickButtons ? &S().joystick[static_cast<std::size_t>(button)] : nullptr;
}

float Clamped(float v) { return v < -1.0f ? -1.0f : (v > 1.0f ? 1.0f : v); }

bool Visible(const TouchSlot& t, std::int64_t frame) {
  // Both ends count: a touch stamped as begun in 8 and ended in 10 shows in frames 8, 9 and 10,
  // and not yet in 7, when it was reported.
  return t.used && t.beganFrame <= frame && (t.endedFrame == kNever || t.endedFrame >= frame);
}

TouchSlot* ActiveTouch(int fingerId) {
  for (auto& t : S().touches) {
    // Ended touches are passed over, as the same finger id may be in an older slot that is still
    // showing its end.
    if (t.used && t.fingerId == fingerId && t.endedFrame == kNever) return &t;
  }
  return nullptr;
}

void MoveTo(TouchSlot& t, Vector2 position) {
  const std::int64_t next = ReportFrame();
  // Only the first move for a frame saves the starting point, so the delta covers them all: x
  // going from 10 to 14 to 20 leaves frameStart at 10 and gives a delta of 10.
  if (t.movedFrame != next) {
    t.frameStart = t.position;
    t.movedFrame = next;
  }
  t.position = position;
}

}  // namespace

bool Input::GetKey(Key key) {
  const ButtonState* b = KeyState(key);
  return b != nullptr && b->held;
}

bool Input::GetKeyDown(Key key) {
  const ButtonState* b = KeyState(key);
  return b != nullptr && b->downFrame == Frame();
}

bool Input::GetKeyUp(Key key) {
  const ButtonState* b = KeyState(key);
  return b != nullptr && b->upFrame == Frame();
}

bool Input::GetMouseButton(int button) {
  const ButtonState* b = MouseState(button);
  return b != nullptr && b->held;
}

bool Input::GetMouseButtonDown(int button) {
  const ButtonState* b = MouseState(button);
  return b != nullptr && b->downFrame == Frame();
}

bool Input::GetMouseButtonUp(int button) {
  const ButtonState* b = MouseState(button);
  return b != nullptr && b->upFrame == Frame();
}

bool Input::GetJoystickButton(int button) {
  const ButtonState* b = JoystickState(button);
  return b != nullptr && b->held;
}

bool Input::GetJoystickButtonDown(int button) {
  const ButtonState* b = JoystickState(button);
  return b != nullptr && b->downFrame == Frame();
}

bool Input::GetJoystickButtonUp(int button) {
  const ButtonState* b = JoystickState(button);
  return b != nullptr && b->upFrame == Frame();
}

bool Input::AnyButtonChange() {
  const std::int64_t frame = Frame();
  const auto& frames = S().changeFrames;
  return frames[0] == frame || frames[1] == frame;
}

float Input::GetAxis(std::string_view name) {
  if (name == "Horizontal" || name == "LeftStickX") return S().horizontal;
  if (name == "Vertical" || name == "LeftStickY") return S().vertical;
  return 0.0f;
}

std::int64_t Input::LastReportFrame() { return InputReports::lastFrame; }

const std::vector<std::string>& Input::GetJoystickNames() { return S().joystickNames; }

void Input::PressJoystickButton(int button) {
  NoteReport();
  if (ButtonState* b = JoystickState(button)) Press(*b);
}

void Input::ReleaseJoystickButton(int button) {
  NoteReport();
  if (ButtonState* b = JoystickState(button)) Release(*b);
}

void Input::SetStick(float horizontal, float vertical) {
  NoteReport();
  S().horizontal = Clamped(horizontal);
  S().vertical = Clamped(vertical);
}

void Input::SetJoystickNames(std::vector<std::string> names) {
  NoteReport();
  // What a part keeps in step with the controllers connected can sleep while the scene stands.
  if (names != S().joystickNames) SceneChanges::Note();
  // Moved only after the comparison above, which needs both the old and the new list.
  S().joystickNames = std::move(names);
  // A controller gone takes its held buttons with it.
  if (S().joystickNames.empty()) {
    // Released the usual way rather than reset, so the next frame sees each held button go up.
    for (auto& b : S().joystick) Release(b);
    S().horizontal = S().vertical = 0.0f;
  }
}

Vector2 Input::MousePosition() { return S().mousePosition; }

int Input::TouchCount() {
  const std::int64_t frame = Frame();
  int count = 0;
  for (const auto& t : S().touches) count += Visible(t, frame) ? 1 : 0;
  return count;
}

Touch Input::GetTouch(int index) {
  const std::int64_t frame = Frame();
  // Visible touches in the order they began.
  std::array<const TouchSlot*, kMaxTouches> order{};
  int n = 0;
  for (const auto& t : S().touches) {
    if (!Visible(t, frame)) continue;
    // Slots are reused, so their order is not that of beginning; each touch is inserted by its
    // sequence. With sequences 5 and 3 in the first two slots, the second moves ahead and index 0
    // answers 3.
    int j = n++;
    while (j > 0 && order[static_cast<std::size_t>(j - 1)]->sequence > t.sequence) {
      order[static_cast<std::size_t>(j)] = order[static_cast<std::size_t>(j - 1)];
      --j;
    }
    order[static_cast<std::size_t>(j)] = &t;
  }
  if (index < 0 || index >= n) return {};
  const TouchSlot& t = *order[static_cast<std::size_t>(index)];
  Touch out;
  out.fingerId = t.fingerId;
  out.position = t.position;
  // The order of these tests matters: EndTouch also moves the touch, so a test for Moved ahead of
  // Ended would hide every end.
  if (t.beganFrame == frame) {
    out.phase = TouchPhase::Began;
  } else if (t.endedFrame == frame) {
    out.phase = t.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
  } else if (t.movedFrame == frame) {
    out.phase = TouchPhase::Moved;
  } else {
    out.phase = TouchPhase::Stationary;
  }
  // Kept apart from the phase, so a touch that began or ended in this frame also gives its
  // movement.
  if (t.movedFrame == frame) out.deltaPosition = {t.position.x - t.frameStart.x, t.position.y - t.frameStart.y};
  return out;
}

void Input::PressKey(Key key) {
  NoteReport();
  if (ButtonState* b = KeyState(key)) Press(*b);
}

void Input::ReleaseKey(Key key) {
  NoteReport();
  if (ButtonState* b = KeyState(key)) Release(*b);
}

void Input::SetMousePosition(Vector2 position) {
  NoteReport();
  S().mousePosition = position;
}

void Input::PressMouseButton(int button) {
  NoteReport();
  if (ButtonState* b = MouseState(button)) Press(*b);
}

void Input::ReleaseMouseButton(int button) {
  NoteReport();
  if (ButtonState* b = MouseState(button)) Release(*b);
}

void Input::BeginTouch(int fingerId, Vector2 position) {
  NoteReport();
  // A finger reported down twice has its old touch canceled where it last was. That slot still has
  // its end to show, so the new touch goes into another one.
  if (TouchSlot* old = ActiveTouch(fingerId)) EndTouch(fingerId, old->position, true);
  const std::int64_t frame = Frame();
  // With no slot free the touch is dropped, and later moves and the end for that finger find no
  // active touch and do nothing.
  for (auto& t : S().touches) {
    // A slot is free once its end has been seen.
    if (t.used && (t.endedFrame == kNever || t.endedFrame > frame)) continue;
    t = TouchSlot{};
    t.used = true;
    t.fingerId = fingerId;
    t.position = t.frameStart = position;
    t.beganFrame = ReportFrame();
    t.sequence = S().nextSequence++;
    return;
  }
}

void Input::MoveTouch(int fingerId, Vector2 position) {
  NoteReport();
  if (TouchSlot* t = ActiveTouch(fingerId)) MoveTo(*t, position);
}

void Input::EndTouch(int fingerId, Vector2 position, bool canceled) {
  NoteReport();
  TouchSlot* t = ActiveTouch(fingerId);
  if (t == nullptr) return;
  MoveTo(*t, position);
  t->endedFrame = ReportFrame();
  t->canceled = canceled;
}

void Input::ResetForTests() {
  S() = State{};
  // This stamp lives outside State, so the new State above does not reset it.
  InputReports::lastFrame = kNever;
}

}  // namespace platform
