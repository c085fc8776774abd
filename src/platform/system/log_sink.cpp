#include "platform/system/log_sink.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace platform {
namespace {

std::mutex& SinkMutex() {
  static std::mutex m;
  return m;
}

std::vector<LogSink::Capture*>& Captures() {
  static std::vector<LogSink::Capture*> captures;
  return captures;
}

}  // namespace

const char* LogSink::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "Info";
    case LogLevel::Warning: return "Warning";
    case LogLevel::Error: return "Error";
    case LogLevel::Exception: return "Exception";
  }
  return "Unknown";
}

void LogSink::Write(LogLevel level, std::string_view message) {
  std::lock_guard lock(SinkMutex());
  bool echo = Captures().empty();
  for (Capture* capture : Captures()) {
    capture->lines_.push_back(Line{level, std::string(message)});
    capture->size_.store(capture->lines_.size(), std::memory_order_release);
    echo = echo || capture->echo_;
  }
  if (echo) {
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()),
                 message.data());
  }
}

void LogSink::ResetForTests() {
  std::lock_guard lock(SinkMutex());
  Captures().clear();
}

LogSink::Capture::Capture(bool echo) : echo_(echo) {
  std::lock_guard lock(SinkMutex());
  Captures().push_back(this);
}

LogSink::Capture::~Capture() {
  std::lock_guard lock(SinkMutex());
  std::erase(Captures(), this);
}

std::vector<LogSink::Line> LogSink::Capture::Lines() const {
  std::lock_guard lock(SinkMutex());
  return lines_;
}

std::vector<std::string> LogSink::Capture::Texts(LogLevel level) const {
  std::lock_guard lock(SinkMutex());
  std::vector<std::string> out;
  for (const Line& line : lines_) {
    if (line.level == level) out.push_back(line.text);
  }
  return out;
}

bool LogSink::Capture::Contains(std::string_view fragment) const {
  std::lock_guard lock(SinkMutex());
  return std::any_of(lines_.begin(), lines_.end(), [&](const Line& line) {
    return line.text.find(fragment) != std::string::npos;
  });
}

bool LogSink::Capture::Contains(LogLevel level, std::string_view fragment) const {
  std::lock_guard lock(SinkMutex());
  return std::any_of(lines_.begin(), lines_.end(), [&](const Line& line) {
    return line.level == level && line.text.find(fragment) != std::string::npos;
  });
}

std::size_t LogSink::Capture::CountLines(LogLevel level) const {
  std::lock_guard lock(SinkMutex());
  return static_cast<std::size_t>(std::count_if(
      lines_.begin(), lines_.end(), [&](const Line& line) { return line.level == level; }));
}

void LogSink::Capture::ClearLines() {
  std::lock_guard lock(SinkMutex());
  lines_.clear();
  size_.store(0, std::memory_order_release);
}

}  // namespace platform
