/*
 * Checks when the rate-us node lets its screen appear, by calling IsValid under different
 * settings, tutorial states and login states. A boolean argument settles the answer by itself; an
 * empty one makes the node weigh the feature switch, the shown flag, the welcome gift and the
 * session-expired login. The shown flag and the manager instance are static, so the fixture resets
 * them around each test.
 */
#include "orlun_view/menu_bar/rate_us_after_welcome_gift_node.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "account/facebook/facebook_qf_module.h"
#include "account/facebook_session_expired_manager.h"
#include "core/storage/qf_player_prefs.h"
#include "menu_bar_fixture.h"
#include "navigation/core/node_factory.h"
#include "services/rate_us/rate_us_stand_ins.h"

namespace Quenfold::MenuBarTest {
namespace {

// Only the "welcome_gift" flow can ever count as finished, so a query for another name gets false.
class WelcomeGiftFtue : public FakeFtue {
 public:
  bool HasFinished(std::string_view flow) const override { return flow == "welcome_gift" && welcomeGiftDone; }
  bool welcomeGiftDone = false;
};

class RateUsNodeTest : public MenuBarFixture {
 protected:
  RateUsNodeTest() {
    modules.Add(&rateUs);
    RateHelper::SetRateModalShown(false, true);
  }
  // The instance points at an object local to a test body, which is gone by now; clearing it keeps
  // the next test from following a dead pointer.
  ~RateUsNodeTest() override { FacebookSessionExpiredManager::SetInstance(nullptr); }
  void AnnounceWelcomeGift() {
    bus().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<IFtueStorage>>(&welcomeGift));
  }

  RateUsScreenQFModule rateUs;
  WelcomeGiftFtue welcomeGift;
  RateUsAfterWelcomeGiftNode node;
};

// The switch is off and the prompt was already shown, both grounds for refusal, so the true result
// can come only from the argument.
TEST_F(RateUsNodeTest, ABooleanArgumentDecidesAlone) {
  rateUs.enabled.OverwriteValue("false");
  RateHelper::SetRateModalShown(true, true);
  EXPECT_TRUE(node.IsValid(true));
  EXPECT_FALSE(node.IsValid(false));
}

TEST_F(RateUsNodeTest, ItAsksOnceTheWelcomeGiftIsOverAndOnlyIfThePromptWasNeverShown) {
  // Before the tutorial storage is announced only the prompt's flag decides.
  EXPECT_TRUE(node.IsValid({}));
  AnnounceWelcomeGift();
  EXPECT_FALSE(node.IsValid({}));
  welcomeGift.welcomeGiftDone = true;
  EXPECT_TRUE(node.IsValid({}));
  // From here one condition at a time is broken while the others hold, so each refusal has a
  // single cause.
  RateHelper::SetRateModalShown(true, true);
  EXPECT_FALSE(node.IsValid({}));
  RateHelper::SetRateModalShown(false, true);
  rateUs.enabled.OverwriteValue("false");
  EXPECT_FALSE(node.IsValid({}));
}

TEST_F(RateUsNodeTest, NotRightAfterALoginFromTheSessionExpiredPrompt) {
  FacebookQFModule facebook;
  modules.Add(&facebook);
  FacebookSessionExpiredManager sessionExpired;
  FacebookSessionExpiredManager::SetInstance(&sessionExpired);
  EXPECT_TRUE(node.IsValid({}));
  sessionExpired.userLoggedInFromSessionExpired = true;
  EXPECT_FALSE(node.IsValid({}));
}

TEST_F(RateUsNodeTest, TheOrlunFlowMakesThisNodeForItsRateUsScreen) {
  std::unique_ptr<Navigation::Node> made = Navigation::NodeFactory::Create(RateUsAfterWelcomeGiftNode::kScreenName);
  EXPECT_NE(dynamic_cast<RateUsAfterWelcomeGiftNode*>(made.get()), nullptr);
  EXPECT_EQ(made->GetFeatureSlug(), "RateUsModal");
}

}  // namespace
}  // namespace Quenfold::MenuBarTest
