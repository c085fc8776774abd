#include "platform/system/crash_reporter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

#include "platform/base/json_plain_text.h"
#include "platform/system/application.h"
#include "platform/system/file_write.h"
#include "platform/system/log_sink.h"
#include "platform/system/unique_fd.h"

namespace platform {
namespace {

struct Value {
  std::string key;
  std::string text;
  std::function<std::string()> producer;  // set for lazy values
};

struct TabData {
  std::string name;
  std::vector<Value> values;
};

// One report made on the main thread, waiting to be written.
struct Report {
  std::filesystem::path target;
  nlohmann::ordered_json doc;
};

// The writer thread runs while reports wait and ends when none is left; the next flush starts it
// again. The thread only touches the report it was handed.
struct Writer {
  std::mutex mutex;
  std::condition_variable idle;
  std::optional<Report> pending;
  std::thread thread;
  bool running = false;
  bool lastOk = true;

  ~Writer() {
    std::unique_lock lock(mutex);
    idle.wait(lock, [this] { return !running; });
    if (thread.joinable()) thread.join();
  }
};

struct TabsState {
  std::mutex mutex;
  std::vector<TabData> tabs;
  Writer writer;
};

TabsState& Tabs() {
  static TabsState state;
  return state;
}

// A watched change counter and the count Flush saw last. Never freed, and linked in before they
// are published, so Flush walks them without a lock while watches come and go.
struct CounterWatch {
  std::atomic<const std::atomic<std::uint64_t>*> counter{nullptr};  // null while unused
  std::atomic<std::uint64_t> seen{0};
  CounterWatch* next = nullptr;
};

// Set before any code runs and never destroyed (Flush may run while the program exits), so the
// look every frame pays no guard.
constinit std::atomic<CounterWatch*> firstWatch{nullptr};

// For watching and unwatching; Flush takes none.
std::mutex& WatchMutex() {
  static auto* mutex = new std::mutex();  // never destroyed, as the watches
  return *mutex;
}

// Whether any watched counter moved since the last look; every one is looked at.
bool CountersMoved() {
  bool moved = false;
  for (CounterWatch* w = firstWatch.load(std::memory_order_acquire); w != nullptr; w = w->next) {
    const std::atomic<std::uint64_t>* counter = w->counter.load(std::memory_order_acquire);
    if (counter == nullptr) continue;
    const std::uint64_t now = counter->load(std::memory_order_relaxed);
    if (w->seen.load(std::memory_order_relaxed) != now) {
      w->seen.store(now, std::memory_order_relaxed);
      moved = true;
    }
  }
  return moved;
}

bool CountersMovedSinceLook() {
  for (CounterWatch* w = firstWatch.load(std::memory_order_acquire); w != nullptr; w = w->next) {
    const std::atomic<std::uint64_t>* counter = w->counter.load(std::memory_order_acquire);
    if (counter != nullptr && w->seen.load(std::memory_order_relaxed) != counter->load(std::memory_order_relaxed)) {
      return true;
    }
  }
  return false;
}

TabData* FindTab(std::vector<TabData>& tabs, std::string_view name) {
  auto it = std::find_if(tabs.begin(), tabs.end(), [&](const TabData& t) { return t.name == name; });
  return it == tabs.end() ? nullptr : &*it;
}

Value& ValueSlot(std::string_view tab, std::string_view key) {
  auto& tabs = Tabs().tabs;
  TabData* data = FindTab(tabs, tab);
  if (data == nullptr) data = &tabs.emplace_back(TabData{std::string(tab), {}});
  auto it = std::find_if(data->values.begin(), data->values.end(),
                         [&](const Value& v) { return v.key == key; });
  if (it != data->values.end()) return *it;
  return data->values.emplace_back(Value{std::string(key), {}, {}});
}

// A throwing producer must not take the report down with it.
std::string Render(const Value& v) {
  if (!v.producer) return v.text;
  try {
    return v.producer();
  } catch (const std::exception& e) {
    return std::string("<unavailable: ") + e.what() + ">";
  } catch (...) {
    return "<unavailable>";
  }
}


}  // namespace

void CrashReporter::ClearTab(std::string_view tab) {
  TabsState& s = Tabs();
  std::lock_guard lock(s.mutex);
  if (TabData* data = FindTab(s.tabs, tab)) data->values.clear();
  MarkChanged();
}

void CrashReporter::AddToTab(std::string_view tab, std::string_view key, std::string value) {
  TabsState& s = Tabs();
  std::lock_guard lock(s.mutex);
  Value& slot = ValueSlot(tab, key);
  slot.text = std::move(value);
  slot.producer = nullptr;
  MarkChanged();
}

void CrashReporter::AddLazyToTab(std::string_view tab, std::string_view key,
                                 std::function<std::string()> producer) {
  TabsState& s = Tabs();
  std::lock_guard lock(s.mutex);
  Value& slot = ValueSlot(tab, key);
  slot.text.clear();
  slot.producer = std::move(producer);
  MarkChanged();
}

void CrashReporter::RemoveFromTab(std::string_view tab, std::string_view key) {
  TabsState& s = Tabs();
  std::lock_guard lock(s.mutex);
  if (TabData* data = FindTab(s.tabs, tab)) {
    std::erase_if(data->values, [&](const Value& v) { return v.key == key; });
  }
  MarkChanged();
}

void CrashReporter::WatchChangeCounter(const std::atomic<std::uint64_t>& counter) {
  std::lock_guard lock(WatchMutex());
  CounterWatch* w = firstWatch.load(std::memory_order_relaxed);
  while (w != nullptr && w->counter.load(std::memory_order_relaxed) != nullptr) w = w->next;
  if (w == nullptr) {
    w = new CounterWatch();
    w->next = firstWatch.load(std::memory_order_relaxed);
    firstWatch.store(w, std::memory_order_release);
  }
  w->seen.store(counter.load(std::memory_order_relaxed), std::memory_order_relaxed);
  w->counter.store(&counter, std::memory_order_release);
}

void CrashReporter::UnwatchChangeCounter(const std::atomic<std::uint64_t>& counter) {
  std::lock_guard lock(WatchMutex());
  for (CounterWatch* w = firstWatch.load(std::memory_order_relaxed); w != nullptr; w = w->next) {
    if (w->counter.load(std::memory_order_relaxed) == &counter) {
      w->counter.store(nullptr, std::memory_order_release);
      return;
    }
  }
}

CrashReporter::Entries CrashReporter::Tab(std::string_view tab) {
  TabsState& s = Tabs();
  // Producers run outside the lock: they may add to tabs themselves.
  std::vector<Value> values;
  {
    std::lock_guard lock(s.mutex);
    if (TabData* data = FindTab(s.tabs, tab)) values = data->values;
  }
  Entries out;
  out.reserve(values.size());
  for (const Value& v : values) out.emplace_back(v.key, Render(v));
  return out;
}

std::vector<std::string> CrashReporter::TabNames() {
  TabsState& s = Tabs();
  std::lock_guard lock(s.mutex);
  std::vector<std::string> names;
  for (const TabData& t : s.tabs) names.push_back(t.name);
  return names;
}

std::filesystem::path CrashReporter::FilePath() {
  return Application::PersistentDataPath() / kFileName;
}

void CrashReporter::LookAtLastReport() {
  constexpr off_t kMaxBytes = 4 << 20;  // tabs of a few hundred short lines
  const std::filesystem::path path = FilePath();
  std::string problem;
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat st {};
  std::string text;
  if (fd.get() < 0) {
    if (errno == ENOENT) return;
    problem = errno == ELOOP ? "it is a link" : std::string("it cannot be read (") + std::strerror(errno) + ")";
  } else if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    problem = "it is not a plain file";
  } else if (st.st_size > kMaxBytes) {
    problem = "it is larger than the " + std::to_string(kMaxBytes) + " bytes a report ever takes";
  } else {
    text.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    while (got < text.size()) {
      const ssize_t n = ::read(fd.get(), text.data() + got, text.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    text.resize(got);
    // Tabs of texts nest two deep: anything deeper is no report, and is not built in memory.
    int depth = 0;
    int deepest = 0;
    bool inText = false;
    for (std::size_t i = 0; i < text.size() && deepest <= 2; ++i) {
      const char c = text[i];
      if (inText) {
        if (c == '\\') ++i;
        else if (c == '"') inText = false;
      } else if (c == '"') {
        inText = true;
      } else if (c == '{' || c == '[') {
        deepest = std::max(deepest, ++depth);
      } else if (c == '}' || c == ']') {
        --depth;
      }
    }
    const nlohmann::json report = deepest > 2 ? nlohmann::json(nullptr) : nlohmann::json::parse(text, nullptr, false);
    const auto tabOfTexts = [](const nlohmann::json& tab) {
      return tab.is_object() && std::all_of(tab.begin(), tab.end(), [](const nlohmann::json& v) { return v.is_string(); });
    };
    if (report.is_discarded()) {
      problem = "it is not JSON";
    } else if (!report.is_object() || !std::all_of(report.begin(), report.end(), tabOfTexts)) {
      problem = "it is not a report of tabs";
    }
  }
  if (problem.empty()) return;
  LogSink::Write(LogLevel::Warning, "The crash tabs an earlier run left in " + path.string() + " are damaged: " + problem +
                                        "; they are written anew");
}

namespace {

std::string CrashReportDump(const nlohmann::ordered_json& doc) {
  return doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AppendCrashText(std::string& out, const std::string& text) {
  if (!IsPlainJsonText(text)) {
    out += CrashReportDump(nlohmann::ordered_json(text));
    return;
  }
  out += '"';
  out += text;
  out += '"';
}

// The report as the library writes it with an indent of two, made by hand for its shape (tabs of
// texts): the library looks at every character's encoding, which took most of a write.
std::string CrashReportText(const nlohmann::ordered_json& doc) {
  const auto tabOfTexts = [](const nlohmann::ordered_json& tab) {
    return tab.is_object() && std::all_of(tab.begin(), tab.end(), [](const auto& v) { return v.is_string(); });
  };
  if (!doc.is_object() || doc.empty() || !std::all_of(doc.begin(), doc.end(), tabOfTexts)) return CrashReportDump(doc);
  std::size_t size = 2;
  for (auto tab = doc.begin(); tab != doc.end(); ++tab) {
    size += tab.key().size() + 16;
    for (auto entry = tab->begin(); entry != tab->end(); ++entry) {
      size += entry.key().size() + entry->get_ref<const std::string&>().size() + 12;
    }
  }
  std::string out;
  out.reserve(size);
  out += "{\n";
  for (auto tab = doc.begin(); tab != doc.end(); ++tab) {
    if (tab != doc.begin()) out += ",\n";
    out += "  ";
    AppendCrashText(out, tab.key());
    out += ": ";
    if (tab->empty()) {
      out += "{}";
      continue;
    }
    out += "{\n";
    for (auto entry = tab->begin(); entry != tab->end(); ++entry) {
      if (entry != tab->begin()) out += ",\n";
      out += "    ";
      AppendCrashText(out, entry.key());
      out += ": ";
      AppendCrashText(out, entry->get_ref<const std::string&>());
    }
    out += "\n  }";
  }
  out += "\n}";
  return out;
}

// Written durably as the stores are (a temporary of its own, flushed, renamed over, the folder
// flushed), so a crash or a power cut mid-write keeps the previous report.
bool WriteReport(const Report& report) {
  const std::string error = FileWrite::WriteDurably(report.target, CrashReportText(report.doc));
  if (!error.empty()) {
    LogSink::Write(LogLevel::Error, "Could not write the crash tabs to " + report.target.string() + ": " + error);
    return false;
  }
  return true;
}

void WriterLoop(Writer& w) {
  std::unique_lock lock(w.mutex);
  while (w.pending) {
    Report report = std::move(*w.pending);
    w.pending.reset();
    lock.unlock();
    const bool ok = WriteReport(report);
    lock.lock();
    w.lastOk = ok;
  }
  w.running = false;
  w.idle.notify_all();
}

}  // namespace

bool CrashReporter::HasChanges() {
  return changed_.load(std::memory_order_relaxed) || CountersMovedSinceLook();
}

bool CrashReporter::Flush(bool force) {
  TabsState& s = Tabs();
  // Both are looked at, so that neither reports the same change twice.
  const bool moved = CountersMoved();
  if (!changed_.exchange(false, std::memory_order_relaxed) && !moved && !force) return false;
  std::vector<TabData> tabs;
  {
    std::lock_guard lock(s.mutex);
    tabs = s.tabs;
  }
  // Lazy values are made here, on the caller's thread, as their producers expect.
  Report report{FilePath(), nlohmann::ordered_json::object()};
  for (const TabData& t : tabs) {
    nlohmann::ordered_json tab = nlohmann::ordered_json::object();
    for (const Value& v : t.values) tab[v.key] = Render(v);
    report.doc[t.name] = std::move(tab);
  }
  Writer& w = s.writer;
  std::lock_guard lock(w.mutex);
  w.pending = std::move(report);
  if (!w.running) {
    if (w.thread.joinable()) w.thread.join();  // it has finished: running is cleared last
    try {
      w.thread = std::thread(WriterLoop, std::ref(w));
      w.running = true;
    } catch (const std::system_error& e) {
      // No thread to be had: write here rather than lose the report.
      LogSink::Write(LogLevel::Error, std::string("No crash tab writer thread: ") + e.what());
      Report now = std::move(*w.pending);
      w.pending.reset();
      w.lastOk = WriteReport(now);
    }
  }
  return true;
}

bool CrashReporter::WaitForWrites() {
  Writer& w = Tabs().writer;
  std::unique_lock lock(w.mutex);
  w.idle.wait(lock, [&w] { return !w.running; });
  return w.lastOk;
}

void CrashReporter::WriteAtCrash() {
  // Once: a failure while writing must not write again.
  static std::atomic<bool> written{false};
  if (written.exchange(true)) return;
  try {
    Flush(true);
    WaitForWrites();
  } catch (...) {
    // The program is ending anyway.
  }
}

void CrashReporter::WriteAtTerminate() {
  static std::terminate_handler previous = nullptr;
  previous = std::set_terminate([] {
    WriteAtCrash();
    if (previous) previous();
    std::abort();
  });
}

void CrashReporter::ResetForTests() {
  WaitForWrites();
  TabsState& s = Tabs();
  std::lock_guard lock(s.mutex);
  s.tabs.clear();
  changed_.store(false, std::memory_order_relaxed);
}

}  // namespace platform
