#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform::notifications {

// One local notification as the game hands it over.
struct NotificationRequest {
  int id = 0;
  std::int64_t delaySeconds = 0;
  std::string title;
  std::string message;
  std::string ticker;
  bool sound = true;
  bool vibrate = true;
  bool lights = true;
  std::array<float, 4> smallIconColor{1.0f, 1.0f, 1.0f, 1.0f};
  std::string largeIcon;
  // Handed back unchanged when a tap on the notification opens the app.
  std::string callbackData;
  std::string customLayout;
};

// What a notification that opened the app carries.
struct OpenedNotification {
  int id = 0;
  std::string data;
};

// The device's local notifications on a machine without a notification centre: what is pending
// is kept in a file of the data folder (so it survives a restart; the changes of a frame are
// written once, at its end, and a change outside a frame at once), the permission is granted
// unless a test refuses it, and tests tap a notification to open the app from it.
class LocalNotificationService {
 public:
  LocalNotificationService() = default;
  ~LocalNotificationService();
  LocalNotificationService(const LocalNotificationService&) = delete;
  LocalNotificationService& operator=(const LocalNotificationService&) = delete;

  static constexpr const char* kFileName = "local_notifications.json";
  // Far above what a game keeps pending: a larger file is not one this wrote.
  static constexpr std::size_t kMaxFileBytes = 256u * 1024u;

  struct Pending {
    NotificationRequest request;
    std::int64_t fireAtUnix = 0;
  };

  // A second request under a pending id replaces it.
  void Schedule(const NotificationRequest& request);
  void Cancel(int id);
  // Pending notifications whose time has not come, in scheduling order; those due are delivered.
  std::vector<Pending> PendingNotifications() const;
  // The notification whose tap brought the app up last, until another tap; none before a tap.
  std::optional<OpenedNotification> NotificationThatOpenedApp() const { return opened_; }

  // Asks the user; answers whether notifications may be shown.
  bool RequestPermission();
  bool PermissionGranted() const { return permissionGranted_; }

  // --- For tests ---
  void SetPermissionForTests(bool granted) { permissionGranted_ = granted; }
  // The user taps the pending notification `id` (pending or not): it leaves the pending list and
  // the app is opened from it. The app hears of it at its next focus gain.
  void TapForTests(int id);
  // Every schedule and cancel request, in order: the id, negative for a cancel.
  const std::vector<int>& RequestsForTests() const { return requests_; }
  int PermissionRequestsForTests() const { return permissionRequests_; }
  // Forgets what was read from the file, the tap and the requests, as a restart does; the
  // user's permission stays.
  void Restart();
  // A restart that also grants the permission again.
  static void ResetForTests();

  // The build's service: the local one unless another was set.
  static LocalNotificationService& Instance();
  static void SetInstance(LocalNotificationService* service);

 private:
  static std::filesystem::path FilePath();
  std::vector<Pending>& Loaded() const;
  // Writes the list at the end of the frame, or now outside one.
  void Store() const;
  void WriteStore() const;
  // The machine shows nothing: a notification whose time has come is logged as shown, once, and
  // leaves the list.
  void DeliverDue() const;

  mutable bool loaded_ = false;
  mutable bool storeWaiting_ = false;
  // What this process wrote to the file last, and where; none before its first write.
  mutable std::optional<std::string> written_;
  mutable std::filesystem::path writtenTo_;
  mutable std::vector<Pending> pending_;
  std::optional<OpenedNotification> opened_;
  bool permissionGranted_ = true;
  int permissionRequests_ = 0;
  std::vector<int> requests_;
};

}  // namespace platform::notifications
