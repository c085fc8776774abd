/*
 * Plays the part of a device's package service with two lists in memory, installed and started,
 * which share one mutex. SetInstalled decides what HasLaunchIntent finds, and StartApplication
 * adds to the started list only what passes that check. The install referrer is separate: it lives
 * in a file and takes no lock.
 */
#include "platform/system/package_manager.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <system_error>

#include "platform/system/application.h"
#include "platform/system/log_sink.h"

namespace platform {

namespace {

struct DevicePackages {
  std::mutex mutex;
  std::vector<std::string> installed;
  std::vector<std::string> started;
};

DevicePackages& Packages() {
  static DevicePackages packages;
  return packages;
}

std::filesystem::path ReferrerFile() { return Application::PersistentDataPath() / InstallReferrerReceiver::kFileName; }

}  // namespace

bool PackageManager::HasLaunchIntent(const std::string& bundleId) {
  DevicePackages& packages = Packages();
  std::lock_guard lock(packages.mutex);
  return std::find(packages.installed.begin(), packages.installed.end(), bundleId) != packages.installed.end();
}

bool PackageManager::StartApplication(const std::string& bundleId) {
  // Asked before the lock below is taken: HasLaunchIntent locks the same mutex, which a thread
  // can't lock twice. The log line is written outside the lock too, since log listeners run within
  // that call.
  if (!HasLaunchIntent(bundleId)) return false;
  LogSink::Write(LogLevel::Info, "Starting the application " + bundleId);
  DevicePackages& packages = Packages();
  std::lock_guard lock(packages.mutex);
  // Repeated starts are kept: starting one id twice records it twice.
  packages.started.push_back(bundleId);
  return true;
}

void PackageManager::SetInstalled(std::vector<std::string> bundleIds) {
  DevicePackages& packages = Packages();
  std::lock_guard lock(packages.mutex);
  packages.installed = std::move(bundleIds);
}

std::vector<std::string> PackageManager::Started() {
  DevicePackages& packages = Packages();
  std::lock_guard lock(packages.mutex);
  return packages.started;
}

void PackageManager::ResetForTests() {
  DevicePackages& packages = Packages();
  std::lock_guard lock(packages.mutex);
  packages.installed.clear();
  packages.started.clear();
}

std::string InstallReferrerReceiver::getRef() {
  std::ifstream in(ReferrerFile(), std::ios::binary);
  if (!in) return {};
  // The whole file is read, then line ends are dropped from its end only, so "abc\r\n" gives
  // "abc".
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

void InstallReferrerReceiver::clearRef() {
  std::error_code ignored;
  // With an error code the call doesn't throw on a file system error, and a file already gone is
  // no error.
  std::filesystem::remove(ReferrerFile(), ignored);
}

}  // namespace platform
