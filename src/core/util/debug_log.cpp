#include "core/util/debug_log.h"

#include "core/util/invariant_text.h"
#include "core/util/logger.h"
#include "platform/scene/engine.h"
#include "platform/system/application.h"
#include "platform/system/log_output.h"

namespace Quenfold::DebugLog {

std::string Line(std::string_view what, const std::string* texts, std::size_t count) {
  platform::Engine* engine = platform::Engine::CurrentOrNull();
  float clock = engine ? engine->GetTime().TimeSinceStart() : 0.0f;
  const std::string time = InvariantText::FormatSingle(clock);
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
