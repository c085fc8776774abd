/*
 * Declares the module that owns the running leaderboard manager and its kind provider. The
 * setting's accepted values and the start-up error texts sit beside the properties that the module
 * reads, and callers reach the two objects through plain pointers that they do not own.
 */
#pragma once

#include <memory>
#include <vector>

#include "core/modules/qf_module.h"

namespace Quenfold {

class ILeaderboardTypes;
class LeaderboardBase;

// The leaderboard feature's module: at start it makes the variant's kind provider and
// leaderboard manager, chosen by `leaderboard_type`.
class LeaderboardManagerQFModule : public QFModule {
 public:
  static constexpr const char* kDefaultType = "default";
  static constexpr const char* kOrlunType = "orlun";
  static constexpr const char* kTournamentType = "tournament";
  static constexpr const char* kInstantType = "instant";
  static constexpr const char* kInstantRetired = "instant leaderboard manager no longer supported!";
  static constexpr const char* kUnknownType = "Unknown leaderboard type!";
  static constexpr const char* kNoTypesManager = "Cound not create instance of LeaderboardTypesManager!";
  static constexpr const char* kNoManager = "Could not create LeaderboardManager!";

  LeaderboardManagerQFModule();
  // Defined in the source file, because destroying the unique_ptr members needs the full types
  // that are only forward-declared here.
  ~LeaderboardManagerQFModule() override;

  void AtStartApp() override;
  void AtCloseApp() override;
  std::vector<ModuleClass> GetDependencies() const override;
  std::vector<ModuleClass> GetOptionalDependencies() const override;

  // Null before AtStartApp and after AtCloseApp. The module keeps ownership, so a caller must not
  // delete the result or keep it past close.
  LeaderboardBase* GetLeaderboardManager() const { return leaderboardManager.get(); }
  ILeaderboardTypes* GetLeaderboardTypes() const { return ldbTypesManager.get(); }

  // Read once in AtStartApp, so a later change does not swap a manager that is already running.
  QFModuleProperty leaderboard_type{this, "leaderboard_type", "default"};
  QFModuleProperty use_facebook_avatar{this, "use_facebook_avatar", "false"};
  QFModuleProperty clear_data_on_new_request{this, "clear_data_on_new_request", "false"};

 private:
  // The manager goes before the provider it may hold.
  std::unique_ptr<ILeaderboardTypes> ldbTypesManager;
  std::unique_ptr<LeaderboardBase> leaderboardManager;
};

}  // namespace Quenfold
