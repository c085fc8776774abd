#include "platform/system/log_sink.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/system/log_output.h"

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

// A debug line is written as "[Debug] ..."; it has no level of its own in the captures.
constexpr const char* kDebugName = "Debug";

void WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // a full disk or a closed pipe: the log is not worth the game
    done += static_cast<std::size_t>(n);
  }
}

// The text of a line without a leading clock stamp ("12.5: "), which repeats leave out.
std::string_view Unstamped(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && ((text[i] >= '0' && text[i] <= '9') || text[i] == '.' || text[i] == '-')) ++i;
  if (i == 0 || i + 1 >= text.size() || text[i] != ':' || text[i + 1] != ' ') return text;
  return text.substr(i + 2);
}

// Under the sink's lock.
struct Output {
  int terminalFd = STDERR_FILENO;
  std::optional<bool> terminalIsTty;  // read on first use
  int fileFd = -1;
  std::filesystem::path filePath;
  std::size_t fileBytes = 0;
  bool debugLines = false;

  std::string terminalHeld;
  std::string fileHeld;
  std::optional<double> heldSince;  // the frame clock's time a flush first saw lines held

  // The last line written and how many times it came again since.
  const char* lastLevel = nullptr;
  std::string lastText;
  std::size_t repeats = 0;

  // Warnings and errors; every line when stderr is led to a file or a pipe.
  bool TerminalTakes(bool important) {
    if (important) return true;
    if (!terminalIsTty) terminalIsTty = ::isatty(terminalFd) == 1;
    return !*terminalIsTty;
  }

  // The line is made once; a second output copies it whole.
  void Append(const char* level, std::string_view text, bool important) {
    const bool terminal = TerminalTakes(important);
    const bool file = fileFd >= 0;
    if (!terminal && !file) return;
    std::string& to = terminal ? terminalHeld : fileHeld;
    const std::size_t start = to.size();
    to += '[';
    to.append(level, std::strlen(level));
    to.append("] ", 2);
    to += text;
    to += '\n';
    if (terminal && file) fileHeld.append(terminalHeld, start, std::string::npos);
  }

  void WriteRepeats() {
    if (repeats == 0) return;
    const bool important = lastLevel != LogSink::LevelName(LogLevel::Info) && lastLevel != kDebugName;
    Append(lastLevel, repeats == 1 ? std::string("(the line above came once more)")
                                   : "(the line above came " + std::to_string(repeats) + " more times)", important);
    repeats = 0;
  }

  void Line(const char* level, std::string_view text, bool important, bool urgent) {
    if (!urgent && lastLevel == level && Unstamped(lastText) == Unstamped(text)) {
      ++repeats;
      return;
    }
    WriteRepeats();
    Append(level, text, important);
    lastLevel = level;
    lastText.assign(text);
    if (urgent) {
      // An error is never folded into the next one.
      lastLevel = nullptr;
      Write();
    } else {
      // Each output goes on its own block: the terminal takes fewer lines than the file.
      if (terminalHeld.size() >= LogOutput::kBlockBytes) WriteTerminal();
      if (fileHeld.size() >= LogOutput::kBlockBytes) WriteFile();
    }
  }

  void WriteTerminal() {
    if (!terminalHeld.empty()) WriteAll(terminalFd, terminalHeld);
    terminalHeld.clear();
    if (fileHeld.empty()) heldSince.reset();
  }

  void WriteFile() {
    if (fileFd >= 0 && !fileHeld.empty()) {
      if (fileBytes + fileHeld.size() > LogOutput::kMaxFileBytes) StartFileAgain();
      if (fileFd >= 0) WriteAll(fileFd, fileHeld);
      fileBytes += fileHeld.size();
    }
    fileHeld.clear();
    if (terminalHeld.empty()) heldSince.reset();
  }

  void Write() {
    WriteTerminal();
    WriteFile();
    heldSince.reset();
  }

  void FlushAll() {
    WriteRepeats();
    lastLevel = nullptr;
    Write();
  }

  // A long run's file is kept beside its next one, so the log on the disk stays bounded.
  void StartFileAgain() {
    ::close(fileFd);
    std::error_code ignored;
    std::filesystem::rename(filePath, filePath.parent_path() / LogOutput::kOldFileName, ignored);
    fileFd = ::open(filePath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    fileBytes = 0;
  }

  void CloseFile() {
    FlushAll();
    if (fileFd >= 0) ::close(fileFd);
    fileFd = -1;
  }
};

Output& Out() {
  static Output output;
  return output;
}

// Set while LogOutput::WriteDebug hands its line to LogSink::Write.
thread_local bool writingDebug = false;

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

void NotifyLogEvents(LogLevel level, std::string_view text);  // log_events.cpp

void LogSink::Write(LogLevel level, std::string_view message) {
  [&] {
    const bool debug = std::exchange(writingDebug, false);
    std::lock_guard lock(SinkMutex());
    bool echo = Captures().empty();
    for (Capture* capture : Captures()) {
      capture->lines_.push_back(Line{level, std::string(message)});
      capture->size_.store(capture->lines_.size(), std::memory_order_release);
      echo = echo || capture->echo_;
    }
    if (!echo) return;
    Output& out = Out();
    if (debug) {
      if (out.debugLines) out.Line(kDebugName, message, false, false);
      return;
    }
    const bool urgent = level == LogLevel::Error || level == LogLevel::Exception;
    out.Line(LevelName(level), message, level != LogLevel::Info, urgent);
  }();
  // Out of the lock: a listener may write lines of its own.
  NotifyLogEvents(level, message);
}

void LogSink::ResetForTests() {
  std::lock_guard lock(SinkMutex());
  Captures().clear();
}

void LogOutput::WriteDebug(std::string_view message) {
  // Through the sink, so captures record it as an information line.
  writingDebug = true;
  LogSink::Write(LogLevel::Info, message);
}

void LogOutput::SetDebugLines(bool on) {
  std::lock_guard lock(SinkMutex());
  Out().debugLines = on;
}

bool LogOutput::DebugLines() {
  std::lock_guard lock(SinkMutex());
  return Out().debugLines;
}

bool LogOutput::OpenFile(const std::filesystem::path& file, std::string* why) {
  std::lock_guard lock(SinkMutex());
  Output& out = Out();
  out.CloseFile();
  out.fileFd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (out.fileFd < 0) {
    if (why != nullptr) *why = std::system_category().message(errno);
    return false;
  }
  out.filePath = file;
  out.fileBytes = 0;
  return true;
}

void LogOutput::CloseFile() {
  std::lock_guard lock(SinkMutex());
  Out().CloseFile();
}

void LogOutput::Flush() {
  std::lock_guard lock(SinkMutex());
  Out().FlushAll();
}

void LogOutput::FlushTerminal() {
  std::lock_guard lock(SinkMutex());
  Output& out = Out();
  out.WriteRepeats();
  out.lastLevel = nullptr;
  out.WriteTerminal();
}

void LogOutput::FlushWhenDue(double nowSeconds) {
  std::lock_guard lock(SinkMutex());
  Output& out = Out();
  if (out.terminalHeld.empty() && out.fileHeld.empty()) return;
  if (!out.heldSince) {
    out.heldSince = nowSeconds;
  } else if (nowSeconds - *out.heldSince >= kHoldSeconds) {
    out.Write();
  }
}

void LogOutput::FlushAtExit() {
  Out();  // made before the handler is registered, so it is still there when the handler runs
  static bool installed = false;
  if (std::exchange(installed, true)) return;
  std::atexit([] { Flush(); });
  static std::terminate_handler previous = nullptr;
  previous = std::set_terminate([] {
    // The lock may be held by the line that failed: then what is held stays.
    if (SinkMutex().try_lock()) {
      Out().FlushAll();
      SinkMutex().unlock();
    }
    if (previous) previous();
    std::abort();
  });
}

void LogOutput::SetTerminalForTests(int fd, bool isTerminal) {
  std::lock_guard lock(SinkMutex());
  Out().terminalFd = fd;
  Out().terminalIsTty = isTerminal;
}

void LogOutput::ResetForTests() {
  std::lock_guard lock(SinkMutex());
  Output& out = Out();
  if (out.fileFd >= 0) ::close(out.fileFd);
  out = Output();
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
