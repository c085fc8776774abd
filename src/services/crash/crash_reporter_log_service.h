#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "services/crash/crash_reporter.h"

namespace Quenfold {

class StatsManager;
class IFtueStorage;
namespace Navigation {
class NodeTransitionsViewModel;
}  // namespace Navigation
class UserManager;

// Posts each report as a JSON document with the device, user, build and game context to the
// log-collection service. The address ("{TOKEN}" and "{TAG}" in it) comes from the configuration;
// the token from the configuration or QF_LOGSERVICE_TOKEN. A release build posts to https only.
class CrashReporterLogService : public QFBehaviour, public ICrashReporter {
 public:
  using Entries = std::vector<std::pair<std::string, std::string>>;

  static constexpr const char* kTokenVariable = "QF_LOGSERVICE_TOKEN";
  // Development builds: the address template, in place of the configuration's.
  static constexpr const char* kAddressVariable = "QF_LOGSERVICE_URL";
  static constexpr const char* kEngineTag = "engine_error";

  // Chance in percent of a test failure at start.
  std::int8_t generateTestExceptionAtStart = 0;

  void Report(const std::string& errorClass, const std::string& message, const std::string& severity,
              const std::string& stackTrace, Delivered delivered = {}) override;
  std::string GetName() const override { return "LogService"; }

  // The document of one report, as it is posted.
  std::string Document(const std::string& errorClass, const std::string& message, const std::string& severity,
                       const std::string& stackTrace);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  const Entries& DeviceContext();
  const Entries& UserContext();
  const Entries& BuildContext();
  Entries SolitaireContext();
  static std::string Token();
  std::string Address(const std::string& token) const;

  StatsManager* statsManager = nullptr;
  IFtueStorage* ftueManager = nullptr;
  Navigation::NodeTransitionsViewModel* modalManager = nullptr;
  UserManager* userManager = nullptr;
  Entries device;
  Entries build;
  Entries user;
  bool destroyed_ = false;
};

}  // namespace Quenfold
