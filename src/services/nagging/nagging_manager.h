#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/qf_model.h"
#include "core/config/config_version.h"
#include "core/modules/qf_module.h"

namespace Quenfold {

// The version document as read: the latest version, the views that may be closed, the switch.
struct NaggingCDNJsonStruct {
  NaggingCDNJsonStruct(std::string version, int sessionCount, bool enabled);

  std::string latestVersion;
  std::int64_t timestamp = 0;  // Unix seconds of the parse
  int availableSessionCount = 0;
  bool isEnabled = false;
};

// Fetches the version document from the content server.
class NaggingJsonHelper : public QFModel {
 public:
  using Callback = std::function<void(const NaggingCDNJsonStruct&)>;
  static constexpr const char* kUrlLog = "Nagging CallCDNServer url is ";
  static constexpr const char* kFailedLog = "NaggingJsonHelper failed to load with error ";
  static constexpr const char* kInsecure = "Nagging: the version document is fetched over https only";

  // Calls the handler once, on success; a failure is logged and changes nothing.
  void CallCDNServer(Callback handler);
  // A document's record, or none when the text is not a JSON object.
  static std::optional<NaggingCDNJsonStruct> ParseDocument(const std::string& text);

  Callback jsonHandler;
};

// Asks the player to update when the game is older than the latest version it knows: from the
// last document at once, and from the document fetched at this start for the next one. The
// prompt can be closed only while views remain. Announced with
// StickyChannel::ProviderRequestAsync<NaggingManager>.
class NaggingManager : public QFModel {
 public:
  static constexpr const char* lastSavedAppVersion = "lastSavedAppVersion";
  static constexpr const char* naggingKey = "naggingScreenCount";
  static constexpr const char* naggingSessionsKey = "naggingSessionsAvailable";
  static constexpr int defaultNaggingSessionsCount = 10;

  // A manager that checks nothing (the prompt's node tests set its answer).
  NaggingManager() = default;
  ~NaggingManager() override;
  // The checks of a start: the local one, the fetch and the announcement.
  void StartChecks();

  // "a.b[.c[.d]]" of non-negative numbers; none for any other text (logged in debug builds).
  static std::optional<VersionNumber> ParseVersion(const std::string& text);
  // Component by component; an absent component counts below any present one.
  static bool IsNewer(const VersionNumber& candidate, const VersionNumber& current);

  bool shouldShowNaggingScreenCloseButtton() const;
  void IncreaseNaggingScreenViewCount();
  void AtDocument(const NaggingCDNJsonStruct& document);

  bool shouldShowNaggingScreen = false;
  std::unique_ptr<NaggingJsonHelper> helper;

 private:
  std::optional<VersionNumber> gameVersion;
  bool announced = false;
  // The document may answer after the manager is gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Makes the new-version manager at start-up.
class NaggingManagerQFModule : public QFModule {
 public:
  static constexpr const char* kCouldNotCreate = "Could not create NaggingManager!";

  NaggingManagerQFModule();
  ~NaggingManagerQFModule() override;
  std::vector<ModuleClass> GetOptionalDependencies() const override;
  void AtStartApp() override;

  std::unique_ptr<NaggingManager> naggingManager;
};

}  // namespace Quenfold
