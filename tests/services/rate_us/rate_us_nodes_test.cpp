#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "round/iend_game_result.h"
#include "round/result_type.h"
#include "services/rate_us/rate_us_stand_ins.h"
#include "services/services_fixture.h"
#include "support/test_module_manager.h"
#include "tournaments/base_tournament_manager.h"
#include "tournaments/itournament.h"

namespace Quenfold {
namespace {

using Navigation::RateUsAfterWinNode;
using Navigation::RateUsNode;

class Result : public IEndGameResult {
 public:
  explicit Result(ResultType r) : result(r) {}
  ResultType GetResult() const override { return result; }
  std::int64_t GetLocalUserScore() const override { return 0; }
  std::int32_t GetLocalUserCardsSent() const override { return 0; }
  std::int32_t GetLocalUserCardsSentFirst() const override { return 0; }
  bool IsAnyWin() const override { return IsWin(result); }
  bool IsAnyLose() const override { return IsLose(result); }
  ResultType result;
};

class Round : public ITournament {
 public:
  ShuffleModel GetCurrentShuffle() const override { return {}; }
  int GetRoundNumber() const override { return number; }
  int number = 1;
};

class Tournaments : public BaseTournamentManager {
 public:
  std::shared_ptr<IEndGameResult> GetGameResult() override { return result; }
  std::shared_ptr<IEndGameResult> result;
};

class RateUsNodesTest : public ServicesTest {
 protected:
  RateUsNodesTest() {
    modules.Add(&rateUs);
    tournaments.tournamentModel = &round;
  }
  ~RateUsNodesTest() override {
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>();
  }
  void Announce() {
    EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(&tournaments));
  }

  TestModuleManager modules;
  RateUsScreenQFModule rateUs;
  Round round;
  Tournaments tournaments;
};

TEST_F(RateUsNodesTest, ThePromptAskedForOpensWhileSwitchedOnAndNeverShownOnThisDevice) {
  struct Case {
    const char* name;
    bool inBuild;
    const char* enabled;
    bool shown;
    bool valid;
  };
  const std::vector<Case> cases{{"on, never shown", true, "true", false, true},
                                {"on, shown before", true, "true", true, false},
                                {"switched off", true, "false", false, false},
                                {"not in the build", false, "true", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    modules.Clear();
    if (c.inBuild) modules.Add(&rateUs);
    rateUs.enabled.OverwriteValue(c.enabled);
    RateHelper::SetRateModalShown(c.shown, false);
    RateUsNode node;
    EXPECT_EQ(node.IsValid({}), c.valid);
    EXPECT_TRUE(node.IsValid(true));
    EXPECT_FALSE(node.IsValid(false));
  }
}

TEST_F(RateUsNodesTest, AfterAWonRoundOnceTheRoundNumberPassesTheSetting) {
  struct Case {
    const char* name;
    bool announced;
    std::optional<ResultType> result;
    int roundNumber;
    const char* showAfterWins;
    bool shown;
    const char* enabled;
    bool valid;
  };
  const std::vector<Case> cases{
      {"won round 1, default setting", true, ResultType::Won, 1, "0", false, "true", true},
      {"won with four kings", true, ResultType::Won4K, 1, "0", false, "true", true},
      {"lost", true, ResultType::Lost, 1, "0", false, "true", false},
      {"draw", true, ResultType::Draw, 3, "0", false, "true", false},
      {"no result, round 1", true, std::nullopt, 1, "0", false, "true", true},
      {"no result, round 0", true, std::nullopt, 0, "0", false, "true", false},
      {"won, round not past the setting", true, ResultType::Won, 2, "2", false, "true", false},
      {"won, round past the setting", true, ResultType::Won, 3, "2", false, "true", true},
      {"won, shown before", true, ResultType::Won, 1, "0", true, "true", false},
      {"switched off", true, ResultType::Won, 1, "0", false, "false", false},
      {"no tournament manager", false, std::nullopt, 0, "0", false, "true", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>();
    if (c.announced) Announce();
    tournaments.result = c.result ? std::make_shared<Result>(*c.result) : nullptr;
    round.number = c.roundNumber;
    rateUs.show_after_round.OverwriteValue(c.showAfterWins);
    rateUs.enabled.OverwriteValue(c.enabled);
    RateHelper::SetRateModalShown(c.shown, true);
    RateUsAfterWinNode node;
    EXPECT_EQ(node.IsValid({}), c.valid);
    EXPECT_EQ(node.IsValid(true), true);
  }
}

TEST_F(RateUsNodesTest, TheAfterWinPromptKeepsItsTournamentManagerAndSubscribesOnce) {
  Announce();
  RateUsAfterWinNode node;
  const int subscribers = EventBus::Instance().GetNumberOfListeners<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>();
  tournaments.result = std::make_shared<Result>(ResultType::Won);
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(node.IsValid({}));
  EXPECT_EQ(EventBus::Instance().GetNumberOfListeners<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(),
            subscribers);
  // The result is read afresh at each test.
  tournaments.result = std::make_shared<Result>(ResultType::Lost);
  EXPECT_FALSE(node.IsValid({}));
}

}  // namespace
}  // namespace Quenfold
