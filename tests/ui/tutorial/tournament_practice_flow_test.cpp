#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "navigation/core/manager.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "navigation/navigation_fixture.h"
#include "navigation/nodes/feature_nodes.h"
#include "navigation/screens/screen_templates.h"
#include "navigation/tournament/qf_screen_flow.h"
#include "round/game_channel.h"
#include "round/iend_game_result.h"
#include "round/result_type.h"
#include "support/test_module_manager.h"
#include "tournaments/manager/tournament_manager.h"
#include "tournaments/manager/tournament_model.h"
#include "tournaments/navigation_channel_tournament.h"
#include "ui/ftue_qf_module.h"
#include "ui/tutorial/ftue_storage_default_mobile.h"
#include "ui/tutorial/practice_nodes.h"

namespace Quenfold::Testing {
namespace {

using QF = RAVazuruzud::QFNavigationChannel;

// The classic manager as far as the practice round needs it: a practice once it is started.
class PracticeManager : public TournamentManager {
 public:
  void StartPracticeMatch() override { practiceModel = std::make_unique<PracticeGameModel>(ShuffleModel(1, true)); }
};

class Lost : public IEndGameResult {
 public:
  ResultType GetResult() const override { return ResultType::Lost; }
  std::int64_t GetLocalUserScore() const override { return 0; }
  std::int32_t GetLocalUserCardsSent() const override { return 0; }
  std::int32_t GetLocalUserCardsSentFirst() const override { return 0; }
  bool IsAnyWin() const override { return false; }
  bool IsAnyLose() const override { return true; }
};

// The practice nodes as the flow has them, writing their attachments into the journal; their
// modals belong to the round screens, which this test leaves out.
class Practice : public PracticeGameNode {
 public:
  explicit Practice(Journal journal) : journal_(std::move(journal)) {}
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override {
    journal_->push_back("Attach:practice");
    try {
      PracticeGameNode::Attach(screen, args);
    } catch (const std::exception&) {
    }
  }

 private:
  Journal journal_;
};

class AfterPractice : public AfterPracticeNode {
 public:
  explicit AfterPractice(Journal journal) : journal_(std::move(journal)) {}
  void Attach(const std::shared_ptr<QFScreen>&, const std::any&) override { journal_->push_back("Attach:after practice"); }

 private:
  Journal journal_;
};

class TournamentPracticeFlowTest : public NavigationTest {
 protected:
  TournamentPracticeFlowTest() {
    modules.Add(&ftue);
    ScreenTemplates::Register(*bundle);
    BuildNavigationScene();
    IEventBus& bus = EventBus::Instance();
    bus.Publish(std::make_shared<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(&manager));
    bus.Publish(std::make_shared<StickyChannel::ProviderRequestAsync<IFtueStorage>>(&storage));
    // Registered before the flow's own, these take their screens' places.
    for (const auto& [name, node] : std::vector<std::pair<std::string, Navigation::Node*>>{
             {"PracticeGameScreen", &practice}, {"AfterPracticeScreen", &afterPractice},
             {"GameResultsScreen", &results}, {"XPromoInterstitialScreen", &interstitial}}) {
      bus.Publish(std::make_shared<StickyChannel::RegisterNode>(name, node));
    }
  }
  long Count(const std::string& entry) const { return std::count(journal->begin(), journal->end(), entry); }

  TestModuleManager modules;
  FtueQFModule ftue;
  PracticeManager manager;
  FtueStorageDefaultMobileMemory storage;
  Practice practice{journal};
  AfterPractice afterPractice{journal};
  RecordingNode results{"results", journal};
  Navigation::XPromoInterstitialNode interstitial;
};

// A new player's tournament game: the splash, then the practice round; the round's end (the
// tournament stand-in scripted to it) runs the game-end queue to the after-practice screen.
TEST_F(TournamentPracticeFlowTest, ANewPlayerPlaysThePracticeRoundAndReachesTheAfterPracticeScreen) {
  auto flow = std::make_shared<RAVazuruzud::QFScreenFlow>();
  Navigation::Manager navigation(flow);
  navigation.Setup();
  bus().Publish(NavigationChannel::Open(std::make_shared<QF::ApplicationRoot>()));
  Step(60);
  ASSERT_EQ(Count("Attach:practice"), 1);
  EXPECT_NE(manager.practiceModel, nullptr);
  // As a round ends: the game's finish, then the tournament's round end.
  auto lost = std::make_shared<Lost>();
  bus().Publish(GameChannel::TheGameHasFinished(lost));
  bus().Publish(NavigationChannelTournament::TournamentRoundEnd(lost, 0, nullptr));
  Step();
  ASSERT_EQ(Count("Attach:results"), 1) << "a lost round has no four-kings animation";
  EXPECT_EQ(Count("Attach:after practice"), 0);
  bus().Publish(NavigationChannel::Close(flow->GetScreens().at("GameEndMetaScreen")[1]));
  Step();
  EXPECT_EQ(Count("Attach:after practice"), 1);
}

}  // namespace
}  // namespace Quenfold::Testing
