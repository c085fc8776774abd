#include "round/deals/shuffle_id_distribution.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/random/random_utils.h"
#include "core/storage/durable_file.h"
#include "core/storage/storage_path.h"
#include "core/storage/stored_file.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "platform/frame/routine.h"
#include "platform/scene/engine.h"
#include "platform/scene/worker.h"
#include "platform/system/resources.h"

namespace Quenfold {

namespace {

std::size_t IndexOf(ShuffleModel::ShuffleType type) { return static_cast<std::size_t>(type); }

// A value outside the enumeration (a stored or remote number) has no list.
bool Known(ShuffleModel::ShuffleType type) {
  return static_cast<std::int32_t>(type) >= 0 && IndexOf(type) < ShuffleModel::kTypes.size();
}

std::string_view Trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// The lines of a text as a file reader gives them: a final line break ends the last line, and
// "\r\n" counts as one break.
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// FNV-1a: the same on every machine, so a copy knows the list it came from.
std::string HashOf(std::string_view text) {
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char digits[17];
  for (int i = 15; i >= 0; --i, h >>= 4) digits[i] = "0123456789abcdef"[h & 0xF];
  digits[16] = '\0';
  return digits;
}

// A copy of a shipped list to be made, and the hash that says it is whole.
struct ListCopy {
  std::filesystem::path copy;
  std::filesystem::path hashFile;
  std::string text;
  std::string hash;
};

// The copy lands whole (written aside, then renamed over whatever is there, a link too) before
// its hash does, so a copy cut short or left from another list is never read as this one.
void WriteCopy(const ListCopy& list) {
  StoredFile::RequireFolder(list.copy.parent_path(), true);
  DurableFile::Write(list.copy, list.text);
  DurableFile::Write(list.hashFile, list.hash);
}

// Copies asked for and not yet handed to a worker, with the engine that will hand them over.
// Main thread only.
struct WaitingCopies {
  std::vector<ListCopy> copies;
  const platform::Engine* engine = nullptr;
  platform::RoutineId routine = 0;
};
WaitingCopies& Waiting() {
  static WaitingCopies waiting;
  return waiting;
}

platform::Routine WriteAfterThisFrame() {
  co_await platform::NextFrame();
  std::vector<ListCopy> copies = std::exchange(Waiting().copies, {});
  platform::Engine* engine = platform::Engine::CurrentOrNull();
  if (!copies.empty() && engine != nullptr) {
    platform::MainThreadDispatcher* dispatcher = &engine->Dispatcher();
    platform::StartWorker("DealListCopies", [copies = std::move(copies), dispatcher] {
      for (const ListCopy& list : copies) {
        try {
          WriteCopy(list);
        } catch (const std::exception& e) {
          dispatcher->Post([error = std::string(e.what())] { Logger::Error(error); });
        }
      }
    });
  }
}

// The shipped lists serve the process that copies them, so the copies (a durable write each)
// wait until the frame that read the lists is out and are made on a worker; without an engine,
// at once.
void CopyLater(ListCopy list) {
  platform::Engine* engine = platform::Engine::CurrentOrNull();
  if (engine == nullptr) {
    WriteCopy(list);
    return;
  }
  WaitingCopies& waiting = Waiting();
  // Copies an engine that has gone never handed over are not this engine's to make.
  if (waiting.engine != engine || !engine->IsRoutineRunning(waiting.routine)) waiting.copies.clear();
  waiting.engine = engine;
  const bool first = waiting.copies.empty();
  waiting.copies.push_back(std::move(list));
  // One routine takes every copy asked for in this frame.
  if (first) waiting.routine = engine->StartRoutine(WriteAfterThisFrame());
}

}  // namespace

ShuffleIdDistribution::ShuffleIdDistribution()
    : persistentFolderPath(StoragePath::persistentDataPath() + "/shuffle/") {
  // The copies are read from the folder before any is written: a link standing there goes first.
  try {
    StoredFile::RequireFolder(persistentFolderPath, false);
  } catch (const std::exception& e) {
    Logger::Exception(e);
  }
  for (ShuffleType type : ShuffleModel::kTypes) GetIdCount(type, true);
}

void ShuffleIdDistribution::ReadLines(ShuffleType type) {
  auto& lines = rows[IndexOf(type)];
  if (lines) return;
  lines.emplace();
  const std::string name = ShuffleModel::ListName(type);
  const std::filesystem::path copy = std::filesystem::path(persistentFolderPath) / name;
  std::filesystem::path hashFile = copy;
  hashFile += kHashSuffix;
  // The hash the copy was made from; none when it is missing or cannot be one.
  const auto copiedHash = [&hashFile]() -> std::optional<std::string> {
    try {
      if (std::optional<std::string> text = StoredFile::Read(hashFile, kMaxHashBytes)) return std::string(Trim(*text));
    } catch (const StoredFile::DamagedFileError&) {
    }
    return std::nullopt;
  };

  const std::optional<std::string> shipped = platform::Resources::LoadText(kResourcesPath + name);
  if (!shipped) {
    if (!ShuffleModel::IsCrowdSourced(type)) Logger::Error("cannot find shuffle DB " + (kResourcesPath + name) + " in build");
    // A list an earlier build shipped stays playable from its copy, as long as the copy is the
    // list it copied: nothing can repair it now.
    try {
      std::optional<std::string> copied = StoredFile::Read(copy, kMaxCopyBytes);
      if (!copied) return;
      if (copiedHash() != HashOf(*copied)) throw StoredFile::DamagedFileError("it does not match its hash");
      *lines = SplitLines(*copied);
    } catch (const StoredFile::DamagedFileError& e) {
      Logger::Error("The copy of shuffle DB " + name + " is damaged (" + e.what() + ") and no longer in the build");
    } catch (const std::exception& e) {
      Logger::Exception(e);
    }
    return;
  }
  std::string text = *shipped;
  try {
    const std::string hash = HashOf(*shipped);
    std::optional<std::string> copied;
    if (copiedHash() == hash) {
      // The copy claims to be this list: it is read only when it is. A copy of the list cannot be
      // longer than the list, and a link is never followed.
      try {
        copied = StoredFile::Read(copy, shipped->size());
        if (copied && HashOf(*copied) != hash) throw StoredFile::DamagedFileError("it does not match its hash");
      } catch (const StoredFile::DamagedFileError& e) {
        Logger::Warn("The copy of shuffle DB " + name + " is damaged (" + e.what() + "): copied again from the build");
        copied.reset();
      }
    }
    if (!copied) {
      CopyLater(ListCopy{copy, hashFile, *shipped, hash});
    } else {
      text = std::move(*copied);
    }
  } catch (const std::exception& e) {
    // The shipped list serves this process.
    Logger::Exception(e);
  }
  *lines = SplitLines(text);
}

int ShuffleIdDistribution::GetIdCount(ShuffleType type, bool initBuffers) {
  if (!Known(type)) return 0;
  auto& count = idCount[IndexOf(type)];
  if (!count) {
    ReadLines(type);
    count = static_cast<int>(rows[IndexOf(type)]->size());
    if (initBuffers) {
      idBuffers[IndexOf(type)].emplace();
      idBuffers[IndexOf(type)]->reserve(bufferSize);
    }
  }
  if (*count == 0) Logger::Warn("Cannot read count of shuffle IDS from " + ShuffleModel::ListName(type));
  return *count;
}

std::optional<ShuffleModel> ShuffleIdDistribution::ParseLine(const std::string& line, ShuffleType type) {
  std::string_view text = line;
  std::string_view scenario;
  if (const std::size_t comma = text.find(','); comma != std::string_view::npos) {
    std::string_view rest = text.substr(comma + 1);
    scenario = rest.substr(0, rest.find(','));
    text = text.substr(0, comma);
  }
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::int32_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return ShuffleModel(number, type, std::string(scenario));
}

ShuffleModel ShuffleIdDistribution::ReadShuffleAtLine(int line, ShuffleType type) const {
  const auto fail = [&](const std::string& reason) {
    return InvalidOperationException("Cannot get shuffle at line " + std::to_string(line - 1) + " shuffleType: " +
                                     std::string(ShuffleModel::TypeName(type)) + " - " + reason);
  };
  const auto* lines = Known(type) ? &rows[IndexOf(type)] : nullptr;
  if (!lines || !*lines || line < 1 || static_cast<std::size_t>(line) > (*lines)->size()) {
    throw fail("Index was out of range. Must be non-negative and less than the size of the collection.");
  }
  std::optional<ShuffleModel> model = ParseLine((**lines)[static_cast<std::size_t>(line - 1)], type);
  if (!model) throw fail("Input string was not in a correct format.");
  return *model;
}

void ShuffleIdDistribution::RefillBuffer(ShuffleType type) {
  const int count = GetIdCount(type, false);
  auto& buffer = idBuffers[IndexOf(type)];
  if (!buffer) buffer.emplace();
  if (count == 0) return;
  // Draws are independent, so a buffer may hold the same deal twice.
  for (std::size_t i = 0; i < bufferSize; ++i) buffer->push_back(ReadShuffleAtLine(RandomUtils::Range(1, count + 1, 0), type));
}

ShuffleModel ShuffleIdDistribution::GetRandomShuffleModel(ShuffleType type) {
  try {
    if (!Known(type)) return ShuffleModel(0, ShuffleType::FourK);
    auto& buffer = idBuffers[IndexOf(type)];
    if (!buffer || buffer->empty()) RefillBuffer(type);
    if (buffer->empty()) return ShuffleModel(0, ShuffleType::FourK);
    ShuffleModel next = std::move(buffer->front());
    buffer->erase(buffer->begin());
    return next;
  } catch (const std::exception& e) {
    Logger::Exception(e);
    return ShuffleModel(0, ShuffleType::FourK);
  }
}

ShuffleModel ShuffleIdDistribution::GetRandomShuffleModel(ShuffleType type, std::int32_t seed) {
  if (seed == 0) return GetRandomShuffleModel(type);
  try {
    const int count = GetIdCount(type, false);
    return ReadShuffleAtLine(RandomUtils::Range(1, count + 1, seed), type);
  } catch (const std::exception& e) {
    Logger::Exception(e);
    return ShuffleModel(0, ShuffleType::FourK);
  }
}

ShuffleIdDistribution::Intervals ShuffleIdDistribution::GetRandomIntervalsAutoBasedOnCount(
    const std::vector<ShuffleType>& types) {
  std::int64_t total = 0;
  for (ShuffleType type : types) total += GetIdCount(type, false);
  Intervals intervals;
  if (total == 0) return intervals;
  // Each interval ends at the running count's share, rounded half to even, so rounding never
  // leaves a number between two types or past the last one.
  std::int64_t running = 0;
  int start = 0;
  for (ShuffleType type : types) {
    running += GetIdCount(type, false);
    const int end = static_cast<int>(std::nearbyint(static_cast<float>(running) / static_cast<float>(total) * 100.0f));
    intervals.push_back({{start, end}, type});
    start = end;
  }
  return intervals;
}

ShuffleModel::ShuffleType ShuffleIdDistribution::GetShuffleTypeForRandomWithChance(const Intervals& intervals,
                                                                                  int number) {
  for (const auto& [interval, type] : intervals) {
    if (interval.first <= number && number < interval.second) return type;
  }
  return ShuffleType::FourK;
}

}  // namespace Quenfold
