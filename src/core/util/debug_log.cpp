#include "core/util/debug_log.h"

#include <cstdint>
#include <cstring>

#include "core/util/invariant_text.h"
#include "core/util/logger.h"
#include "platform/scene/engine.h"
#include "platform/system/application.h"
#include "platform/system/log_output.h"

namespace Quenfold::DebugLog {

namespace {

// The game clock as lines show it. The lines of a frame share one clock: its text is made once.
const std::string& DebugClockText() {
  platform::Engine* engine = platform::Engine::CurrentOrNull();
  const float clock = engine ? engine->GetTime().TimeSinceStart() : 0.0f;
  std::uint32_t bits = 0;
  std::memcpy(&bits, &clock, sizeof bits);
  thread_local std::uint32_t textBits = 0;
  thread_local std::string text;
  if (text.empty() || bits != textBits) {
    text = InvariantText::FormatSingle(clock);
    textBits = bits;
  }
  return text;
}

}  // namespace

void AppendLineStart(std::string& out) {
  out += DebugClockText();
  out += ": ";
}

std::string Line(std::string_view what, const std::string* texts, std::size_t count) {
  const std::string& time = DebugClockText();
  // Made at its length at once: lines are written many times a round.
  std::size_t size = time.size() + 3 + what.size();
  for (std::size_t i = 0; i < count; ++i) size += texts[i].size() + 2;
  std::string line;
  line.reserve(size);
  line += time;
  line += ": ";
  line += what;
  line += ' ';
  for (std::size_t i = 0; i < count; ++i) {
    line += '<';
    line += texts[i];
    line += '>';
  }
  return line;
}

std::string Line(std::string_view what, std::initializer_list<std::string> texts) {
  return Line(what, texts.begin(), texts.size());
}

// The parts' routine lines: at the debug level of the log, which writes them out only when asked.
void Write(std::string_view what, std::initializer_list<std::string> texts) {
  if (Logger::Enabled()) platform::LogOutput::WriteDebug(Line(what, texts));
}

void Text(std::string_view message) {
  if (Logger::Enabled()) platform::LogOutput::WriteDebug(message);
}

void WriteLater(std::string what, std::vector<std::string> texts) {
  platform::Engine::Current().Dispatcher().Post([what = std::move(what), texts = std::move(texts)] {
    if (platform::Application::IsDebugBuild()) platform::LogOutput::WriteDebug(Line(what, texts.data(), texts.size()));
  });
}

}  // namespace Quenfold::DebugLog
