/*
 * Declares the stored document of waiting reward toasts, its JSON conversions and the file storage
 * that keeps it under a fixed key.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/storage/file_storage.h"
#include "core/util/json.h"
#include "ui/toasts/base_toast_notification.h"

namespace Quenfold {

// The stored document: the reward toasts waiting in the queue.
class TostNotificationDictionary {
 public:
  TostNotificationDictionary() = default;
  // Takes over the list but shares the toasts in it: a change made to one through another pointer
  // shows up in this document too.
  explicit TostNotificationDictionary(std::vector<std::shared_ptr<RewardToastNotification>> toasts)
      : myList(std::move(toasts)) {}
  const std::vector<std::shared_ptr<RewardToastNotification>>& GetNotifications() const { return myList; }

 private:
  // The conversions are friends because myList is otherwise reachable only for reading, through
  // GetNotifications.
  friend void to_json(Json& j, const TostNotificationDictionary& document);
  friend void from_json(const Json& j, TostNotificationDictionary& document);
  std::vector<std::shared_ptr<RewardToastNotification>> myList;
};

void to_json(Json& j, const RewardToastNotification& toast);
void from_json(const Json& j, RewardToastNotification& toast);

// "tostNotificationsPPKey.dat" and its backup.
class ToastNotificationsStorage : public FileStorage<TostNotificationDictionary> {
 public:
  // Files are found by this exact spelling; with another one, toasts already stored would no
  // longer be read.
  static constexpr const char* kKey = "tostNotificationsPPKey";
  std::string GetKey() const override { return kKey; }
};

}  // namespace Quenfold
