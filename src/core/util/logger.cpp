/*
 * Filters log messages by build kind, passes them to the platform's log sink and measures the time
 * between two labelled points. Info, Warn and the timings consult a build flag cached in one
 * process-wide state, which also holds the running measurements. A measurement starts with
 * TimingStart and ends with a TimingEnd that resolves to the same label.
 */
#include "core/util/logger.h"

#include <fmt/format.h>

#include <cstdint>
#include <map>
#include <optional>

#include "core/util/type_name.h"
#include "platform/frame/clock.h"
#include "platform/system/application.h"
#include "platform/system/log_sink.h"

namespace Quenfold {
namespace {

struct LoggerState {
  // Read on first use, not when the state is made: a reset must not fix the flags of whatever
  // build the process pretends to be at that moment.
  std::optional<bool> debugBuild;
  std::map<std::string, std::int64_t, std::less<>> timings;

  // The optional tells "not read yet" from "read as false", so release builds also ask the
  // platform only once.
  bool enabled() {
    if (!debugBuild) debugBuild = platform::Application::IsDebugBuild();
    return *debugBuild;
  }
  bool timingsEnabled() { return enabled(); }
};

// A function-local static is built on first call, so logging also works from the static
// initialisers of other files.
LoggerState& State() {
  static LoggerState state;
  return state;
}

// No label gives the empty name, which all such calls share; an empty label gives the caller's
// name.
std::string LabelFor(std::optional<std::string_view> label, const std::source_location& caller) {
  if (!label) return {};
  if (label->empty()) return Logger::CallerLabel(caller.function_name());
  return std::string(*label);
}

}  // namespace

void Logger::Info(std::string_view message) {
  if (State().enabled()) platform::LogSink::Write(platform::LogLevel::Info, message);
}

void Logger::Warn(std::string_view message) {
  if (State().enabled()) platform::LogSink::Write(platform::LogLevel::Warning, message);
}

void Logger::Error(std::string_view message) {
  platform::LogSink::Write(platform::LogLevel::Error, message);
}

void Logger::Exception(const std::exception& exception) {
  // typeid on a reference to a polymorphic class gives the thrown object's dynamic type, not
  // std::exception.
  platform::LogSink::Write(platform::LogLevel::Exception,
                           fmt::format("{}: {}", FullTypeName(typeid(exception)), exception.what()));
}

void Logger::DebugException(const std::exception& exception) {
  if (platform::Application::IsDebugBuild()) {
    Exception(exception);
  } else {
    Error(exception.what());
  }
}

void Logger::TimingStart(std::optional<std::string_view> label, std::source_location caller) {
  LoggerState& state = State();
  if (!state.timingsEnabled()) return;
  std::string name = LabelFor(label, caller);
  // A repeated start keeps the first time: starts at 1000 and 1200 with an end at 1500 report 500
  // ms.
  auto [it, added] = state.timings.try_emplace(name, platform::Clock::UnixNowMilliseconds());
  if (!added) Warn("Function: " + name + " Already exists");
}

void Logger::TimingEnd(std::optional<std::string_view> label, std::source_location caller) {
  LoggerState& state = State();
  if (!state.timingsEnabled()) return;
  std::string name = LabelFor(label, caller);
  auto it = state.timings.find(name);
  if (it == state.timings.end()) {
    Warn("Function: " + name + " doesn't exist");
    return;
  }
  std::int64_t elapsed = platform::Clock::UnixNowMilliseconds() - it->second;
  // Removing the entry lets the same label be started again without a warning.
  state.timings.erase(it);
  Info(fmt::format("Timings: Function: {}: {} ms", name, elapsed));
}

bool Logger::Enabled() { return State().enabled(); }
bool Logger::TimingsEnabled() { return State().timingsEnabled(); }

// Angle brackets are counted so that spaces and parentheses inside template arguments don't cut
// the name. For "void A::B::Run()" the last space before the parenthesis leaves "A::B::Run";
// taking off "Run" and the two colons leaves "A::B", whose short name is the owner. A name without
// a scope gets an empty owner, as in "::main".
std::string Logger::CallerLabel(std::string_view signature) {
  // Drop the parameter list and the return type, then keep the last two scopes.
  int depth = 0;
  std::size_t nameEnd = signature.size();
  std::size_t nameStart = 0;
  for (std::size_t i = 0; i < signature.size(); ++i) {
    char c = signature[i];
    if (c == '<') {
      ++depth;
    } else if (c == '>') {
      --depth;
    } else if (c == '(' && depth == 0) {
      nameEnd = i;
      break;
    } else if (c == ' ' && depth == 0) {
      nameStart = i + 1;
    }
  }
  std::string name(signature.substr(nameStart, nameEnd - nameStart));
  std::string function = ShortNameOf(name);
  std::string owner;
  if (function.size() < name.size()) {
    owner = ShortNameOf(name.substr(0, name.size() - function.size() - 2));
  }
  return owner + "::" + function;
}

void Logger::ResetForTests() { State() = LoggerState(); }

}  // namespace Quenfold
