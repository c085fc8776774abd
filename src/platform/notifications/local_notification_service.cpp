/*
 * Keeps a list of timed notifications in memory, mirrored in a JSON file, and logs those that come
 * due instead of showing them. The list is read lazily on first use. Scheduling, cancelling and
 * listing first deliver what is due, then work on what is left. Changes mark the list for a single
 * write at the end of the frame, which is skipped when the text matches the last one written.
 */
#include "platform/notifications/local_notification_service.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/base/recent_entries.h"
#include "platform/frame/clock.h"
#include "platform/scene/frame_end.h"
#include "platform/system/application.h"
#include "platform/system/bounded_read.h"
#include "platform/system/file_write.h"
#include "platform/system/log_sink.h"

namespace platform::notifications {

namespace {

// Stores the absolute fire time rather than the requested delay, so time spent with the app closed
// still counts.
nlohmann::json PendingToJson(const LocalNotificationService::Pending& entry) {
  const NotificationRequest& r = entry.request;
  return {{"id", r.id},           {"fire_at", entry.fireAtUnix}, {"title", r.title},
          {"message", r.message}, {"ticker", r.ticker},          {"data", r.callbackData},
          {"layout", r.customLayout}};
}

// An entry needs an integer id and fire time to be kept; a text that is missing or not a string
// just reads as empty.
std::optional<LocalNotificationService::Pending> PendingFromJson(const nlohmann::json& node) {
  if (!node.is_object()) return std::nullopt;
  const auto id = node.find("id");
  const auto fireAt = node.find("fire_at");
  if (id == node.end() || !id->is_number_integer() || fireAt == node.end() || !fireAt->is_number_integer()) {
    return std::nullopt;
  }
  const auto text = [&node](const char* key) {
    const auto it = node.find(key);
    return it != node.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  LocalNotificationService::Pending entry;
  entry.request.id = id->get<int>();
  entry.fireAtUnix = fireAt->get<std::int64_t>();
  entry.request.title = text("title");
  entry.request.message = text("message");
  entry.request.ticker = text("ticker");
  entry.request.callbackData = text("data");
  entry.request.customLayout = text("layout");
  return entry;
}

// Returns a reference to the pointer, so that one function serves both to read the replacement and
// to set it. Null means the local service is used.
LocalNotificationService*& Override() {
  static LocalNotificationService* service = nullptr;
  return service;
}

}  // namespace

// An empty path means there is no data folder: the list then lives in memory only.
std::filesystem::path LocalNotificationService::FilePath() {
  const std::filesystem::path folder = Application::PersistentDataPath();
  return folder.empty() ? std::filesystem::path() : folder / kFileName;
}

std::vector<LocalNotificationService::Pending>& LocalNotificationService::Loaded() const {
  if (loaded_) return pending_;
  // Set before reading, so a missing or unreadable file gives an empty list and is not read again
  // until a restart.
  loaded_ = true;
  pending_.clear();
  const std::filesystem::path path = FilePath();
  if (path.empty()) return pending_;
  std::string why;
  const std::optional<std::string> text = ReadBounded(path, kMaxFileBytes, &why);
  if (!text) {
    if (!why.empty()) LogSink::Write(LogLevel::Error, "Local notifications: the pending list is unreadable: " + why);
    return pending_;
  }
  // With exceptions off, malformed text gives a discarded value, which fails the array check
  // below.
  const nlohmann::json node = nlohmann::json::parse(*text, nullptr, false);
  if (!node.is_array()) {
    LogSink::Write(LogLevel::Error, "Local notifications: the pending list is unreadable");
    return pending_;
  }
  for (const nlohmann::json& item : node) {
    if (std::optional<Pending> entry = PendingFromJson(item)) pending_.push_back(std::move(*entry));
  }
  return pending_;
}

LocalNotificationService::~LocalNotificationService() {
  // The queued work captures this object and must not run after it is gone.
  if (storeWaiting_) DropFrameEndWork(this);
}

// A round start cancels and schedules again in one frame: one durable write covers both.
void LocalNotificationService::Store() const {
  if (storeWaiting_) return;
  // Set before queueing: outside a frame the write runs at once and clears the flag, which would
  // otherwise stay set and block later writes.
  storeWaiting_ = true;
  AtFrameEnd(this, [this] { WriteStore(); });
}

void LocalNotificationService::WriteStore() const {
  storeWaiting_ = false;
  const std::filesystem::path path = FilePath();
  if (path.empty()) return;
  nlohmann::json node = nlohmann::json::array();
  for (const Pending& entry : pending_) node.push_back(PendingToJson(entry));
  std::string text = node.dump();
  // Scheduled again within the same second, a reminder reads as it did: the file holds it already.
  if (written_ && text == *written_ && path == writtenTo_) return;
  const std::string failure = FileWrite::WriteDurably(path, text, FileWrite::kPrivateMode);
  if (!failure.empty()) {
    // After a failed write the file's content is uncertain, so the next store must write even if
    // the text is the same.
    written_.reset();
    LogSink::Write(LogLevel::Error, "Local notifications: the pending list was not saved: " + failure);
    return;
  }
  written_ = std::move(text);
  writtenTo_ = path;
}

// An entry is due once its time is reached: scheduled at 1000 with a delay of 60, it stays at 1059
// and goes at 1060.
void LocalNotificationService::DeliverDue() const {
  const std::int64_t now = Clock::UnixNow();
  const std::size_t delivered = std::erase_if(Loaded(), [now](const Pending& entry) {
    if (entry.fireAtUnix > now) return false;
    LogSink::Write(LogLevel::Info, "Local notification " + std::to_string(entry.request.id) + " shown: " +
                                       entry.request.title + ": " + entry.request.message);
    return true;
  });
  if (delivered > 0) Store();
}

void LocalNotificationService::Schedule(const NotificationRequest& request) {
  DeliverDue();
  AppendRecent(requests_, request.id);
  std::vector<Pending>& pending = Loaded();
  std::erase_if(pending, [&request](const Pending& entry) { return entry.request.id == request.id; });
  // A negative delay counts as zero, so the entry is due at the next delivery. A replaced id moves
  // to the end of the list.
  pending.push_back({request, Clock::UnixNow() + std::max<std::int64_t>(0, request.delaySeconds)});
  Store();
}

// An entry already due is logged as shown before the cancel can remove it. The request is recorded
// even if nothing matches.
void LocalNotificationService::Cancel(int id) {
  DeliverDue();
  AppendRecent(requests_, -id);
  if (std::erase_if(Loaded(), [id](const Pending& entry) { return entry.request.id == id; }) > 0) Store();
}

std::vector<LocalNotificationService::Pending> LocalNotificationService::PendingNotifications() const {
  DeliverDue();
  return Loaded();
}

bool LocalNotificationService::RequestPermission() {
  ++permissionRequests_;
  return permissionGranted_;
}

void LocalNotificationService::TapForTests(int id) {
  std::vector<Pending>& pending = Loaded();
  std::string data;
  for (const Pending& entry : pending) {
    // Copied out before the entry is erased below; an id that isn't pending opens the app with
    // empty data.
    if (entry.request.id == id) data = entry.request.callbackData;
  }
  if (std::erase_if(pending, [id](const Pending& entry) { return entry.request.id == id; }) > 0) Store();
  opened_ = OpenedNotification{id, data};
}

void LocalNotificationService::Restart() {
  // As a kill in the middle of a frame: its changes never reach the file.
  if (storeWaiting_) DropFrameEndWork(this);
  storeWaiting_ = false;
  written_.reset();
  loaded_ = false;
  pending_.clear();
  opened_.reset();
  requests_.clear();
  permissionRequests_ = 0;
}

void LocalNotificationService::ResetForTests() {
  LocalNotificationService& service = Instance();
  service.Restart();
  service.permissionGranted_ = true;
}

LocalNotificationService& LocalNotificationService::Instance() {
  static LocalNotificationService local;
  return Override() != nullptr ? *Override() : local;
}

// Keeps the bare pointer without taking ownership, so the service must outlive its use here; null
// brings the local one back.
void LocalNotificationService::SetInstance(LocalNotificationService* service) { Override() = service; }

}  // namespace platform::notifications
