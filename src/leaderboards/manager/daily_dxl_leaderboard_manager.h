#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "leaderboards/base/leaderboard_base.h"

namespace Quenfold {

class DXLManager;
class IEndGameResult;
struct DxlEventChannel;
struct NavigationChannelTournament;

// The leaderboards whose identity is the cloud player document and which send a round's score
// instead of a count: it connects once the document is there, keeps one ranks request per kind in
// flight, and fills the reward amounts of the rows the screens show. Built by a factory, since
// the construction calls the listeners' virtual set-up.
class DailyDXLLeaderboardManager : public LeaderboardBase {
 public:
  using RanksCallback = std::function<void(bool)>;

  template <class T, class... Args>
  static std::unique_ptr<T> Create(Args&&... args) {
    auto manager = std::make_unique<T>(std::forward<Args>(args)...);
    manager->Init();
    return manager;
  }
  ~DailyDXLLeaderboardManager() override;

  void SendUserDataToServer(bool sendCurrentScore) override;
  int GetLeaderboardApiVersion() const override { return 2; }
  void FetchRankDataFromServer(LeaderboardTypes::Types type) override;
  void FetchRankDataFromServerWithoutScore(LeaderboardTypes::Types type) override;
  int GetRewardAmountForRank(int) override { return 0; }
  CurrencyName GetRewardCurrencyNameForRank(int) override { return CurrencyName::Magic; }
  int GetSecondaryRewardAmountForRank(int, LeaderboardTypes::Types) override { return 0; }

  virtual void AddListeners();
  virtual void AtRoundEnd(const std::shared_ptr<IEndGameResult>& gameResult);
  virtual void UpdateLeaderboardWithCurrentScore();
  virtual void UpdateLeaderboardWithCurrentScore(LeaderboardTypes::Types type);
  virtual void AtDxlUpdate(DXLManager* manager);
  virtual std::shared_ptr<LeaderboardRanksServerData> ParseServerData(LeaderboardTypes::Types type,
                                                                      const Json& serverResponse);
  virtual void AfterRankUpdated(LeaderboardTypes::Types, const std::shared_ptr<LeaderboardRanksServerData>&) {}
  virtual void LogLeaderboardRanks(const LeaderboardRanksServerData& newData);

  // One ranks request with these points; `callback` learns whether a reply was parsed.
  void GetRankDataFromServer(std::int64_t currentScore, LeaderboardTypes::Types type, RanksCallback callback = {});
  void SendUserDataAtStartApp(DXLManager* manager) { AtDxlUpdate(manager); }
  LeaderboardTypes::Types GetLdbType() const;
  static bool ShouldWaitForFacebook();
  // Debug: numberOfUsers fake players on the server's board of the current kind, player i with
  // i * 1000 points.
  static constexpr const char* kFakeUserTag = "qftest";
  void MakeFakeUsersForOrlunLdb(int numberOfUsers);

  bool dataRequestInProgress = false;
  DXLManager* dxl = nullptr;
  ILeaderboardTypes* ldbTypesManager = nullptr;
  std::int64_t scoreBeforeRequest = 0;
  std::shared_ptr<IEndGameResult> lastGameresult;
  bool roundStarted = false;
  bool roundEnded = false;
  std::vector<LeaderboardTypes::Types> rankRequestInProgressTypes;
  bool switchingLeaderboardType = false;

 protected:
  DailyDXLLeaderboardManager() = default;
  // Clean-up, listeners and the announcement.
  virtual void Init();
  void MakeFakePlayer(const std::string& ldbId, const std::string& session, const std::string& name,
                      const std::string& fbid, std::int64_t points);

 private:
  bool InFlight(LeaderboardTypes::Types type) const;
  void Release(LeaderboardTypes::Types type);
  void OnRanksReply(LeaderboardTypes::Types type, std::int64_t currentScore, const RanksCallback& callback,
                    const WebRequest::Result& result);
  void OnRanksFailed(LeaderboardTypes::Types type, std::int64_t currentScore, const RanksCallback& callback,
                     const WebRequest::Result& result);
  static void FillWebRequestTab(const WebRequest::Result& result);
  WebRequest::Options SocketOptions() const;
};

}  // namespace Quenfold
