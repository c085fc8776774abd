/*
 * Plays the rate prompt through a real navigation node: Open() builds and shows it, Press() clicks
 * its buttons. The prompt asks two questions in one modal, first whether the player likes the game
 * and then for a rating. Answers are heard as tracking events collected in one list, and the store
 * page shows up among the opened addresses. Language, prefs, settings and opened addresses are
 * static state, so the fixture resets them before and after each test.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/config/config_manager.h"
#include "core/config/config_store.h"
#include "core/storage/key_value_settings.h"
#include "core/storage/qf_player_prefs.h"
#include "navigation/core/modal_channel.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/node_factory.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "navigation/navigation_fixture.h"
#include "platform/system/url_opener.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/localization/language.h"
#include "services/rate_us/rate_us_stand_ins.h"
#include "services/rate_us/rate_view_model.h"
#include "tournaments/navigation_channel_tournament.h"

namespace Quenfold::Testing {
namespace {

using Tracked = std::pair<int, bool>;
// Cast once here, because the tracked pairs hold the modal type as a plain int.
constexpr int kLikeUs = static_cast<int>(RateViewModel::RateModalType::likeUs);
constexpr int kRateUs = static_cast<int>(RateViewModel::RateModalType::rateUs);

class RateViewModelTest : public NavigationTest {
 protected:
  RateViewModelTest() {
    // The resets come first, since a reset after Create would throw the new language away again.
    // The template is registered before any test can ask the node factory for the prompt.
    Language::ResetForTests();
    QFPlayerPrefs::ResetForTests();
    KeyValueSettings::ResetForTests();
    platform::UrlOpener::ResetForTests();
    Language::Create<Language>();
    RateViewModel::RegisterTemplate(*bundle);
    BuildNavigationScene();
    EventBus::Instance().AddListener<NavigationChannelTournament::RateUsTracking>(
        this, [this](NavigationChannelTournament::RateUsTracking& e) { tracked.emplace_back(e.modalType, e.pressedYes); });
  }
  ~RateViewModelTest() override {
    EventBus::Instance().RemoveAllListeners(this);
    Language::ResetForTests();
    QFPlayerPrefs::ResetForTests();
    KeyValueSettings::ResetForTests();
    platform::UrlOpener::ResetForTests();
  }

  // Makes by hand the calls that bring a node on screen, in their order, then steps 30 times so
  // the entry can settle. Returns null if the node got no modal view. Opening again replaces the
  // previous node, so a view model from an earlier call must not be used afterwards.
  RateViewModel* Open() {
    node = Navigation::NodeFactory::Create("RateUsNode");
    node->Attach(std::make_shared<RAVazuruzud::QFNavigationChannel::RateUsScreen>(QFScreen::ScreenType::Popup), true);
    if (node->modalView() == nullptr) return nullptr;
    node->ShowModal();
    node->SetStartEnterAnimationAllowed([] {});
    node->AfterEnterAnimationFinished();
    Step(30);
    return node->modalView()->myContentGO->GetComponentInChildren<RateViewModel>();
  }
  static void Press(const platform::Handle<platform::SceneObject>& object) {
    // Runs the click handlers directly, without going through pointer input.
    object->GetComponent<platform::Button>()->OnClick().Invoke();
  }
  bool Finished() const { return node->modalView()->finished; }

  std::unique_ptr<Navigation::Node> node;
  std::vector<Tracked> tracked;
};

TEST_F(RateViewModelTest, YesThenYesAsksForTheRatingAndOpensTheStorePage) {
  RateViewModel* rate = Open();
  ASSERT_NE(rate, nullptr);
  // Shown counts as asked, whatever the answer.
  EXPECT_TRUE(RateHelper::WasRateModalShown(false));
  EXPECT_TRUE(rate->screen1Transform->ActiveSelf());
  EXPECT_NE(rate->doYouLikeText->GetText().find("Do you like"), std::string::npos);

  // One yes button serves both questions. The first press only swaps the screens, so the modal
  // stays open and no address has been opened; the second one finishes it.
  Press(rate->yesGO);
  EXPECT_TRUE(rate->OnSecondStep());
  EXPECT_FALSE(rate->screen1Transform->ActiveSelf());
  EXPECT_TRUE(rate->screen2Transform->ActiveSelf());
  EXPECT_FALSE(Finished());
  EXPECT_TRUE(platform::UrlOpener::Opened().empty());

  Press(rate->yesGO);
  EXPECT_TRUE(Finished());
  EXPECT_EQ(tracked, (std::vector<Tracked>{{kLikeUs, true}, {kRateUs, true}}));
  EXPECT_EQ(platform::UrlOpener::Opened(), std::vector<std::string>{ConfigManager::ConfigStore().GetFullStoreUrl()});
}

TEST_F(RateViewModelTest, NoOnEitherStepClosesWithItsStepTracked) {
  struct Case {
    const char* name;
    bool yesFirst;
    std::vector<Tracked> tracked;
  };
  // Each answer is tracked under the question it belongs to: yes then no gives likeUs with true,
  // followed by rateUs with false.
  const std::vector<Case> cases{{"no at once", false, {{kLikeUs, false}}},
                                {"yes, then no", true, {{kLikeUs, true}, {kRateUs, false}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tracked.clear();
    RateViewModel* rate = Open();
    ASSERT_NE(rate, nullptr);
    // A pooled prompt starts again at its first step.
    EXPECT_FALSE(rate->OnSecondStep());
    if (c.yesFirst) Press(rate->yesGO);
    Press(rate->noGO);
    EXPECT_TRUE(Finished());
    EXPECT_EQ(tracked, c.tracked);
    // Gives the finished prompt time to leave before the next case opens one.
    Step(60);
  }
  // Saying yes to the first question alone must not lead to the store.
  EXPECT_TRUE(platform::UrlOpener::Opened().empty());
}

TEST_F(RateViewModelTest, TheCloseAndBackButtonsCloseItUntracked) {
  for (bool backButton : {false, true}) {
    SCOPED_TRACE(backButton);
    RateViewModel* rate = Open();
    ASSERT_NE(rate, nullptr);
    // False stands for the close button, true for the back button; neither counts as an answer.
    Events::ModalChannel::AtModalTouchClose close(backButton);
    rate->AtModalClickClose(close);
    EXPECT_TRUE(Finished());
    Step(60);
  }
  EXPECT_TRUE(tracked.empty());
}

TEST_F(RateViewModelTest, ThePromptDimsTheScreenBehindIt) {
  RateViewModel* rate = Open();
  ASSERT_NE(rate, nullptr);
  const platform::SceneObject* dim = node->modalView()->myOverlayGO->Find(Modals::ModalViewModel::kFullscreenName);
  ASSERT_NE(dim, nullptr);
  EXPECT_TRUE(dim->ActiveInHierarchy());
  // Alpha runs from 0 to 1, so the overlay has to be more than half opaque, not merely present.
  EXPECT_GT(dim->GetComponent<platform::Image>()->GetColor().a, 0.5f);
}

}  // namespace
}  // namespace Quenfold::Testing
