/*
 * Plays the round-start ribbon frame by frame and checks its messages, texts, avatars and timing.
 * The fixture turns bus messages into short words in `heard`, so one list shows both what happened
 * and in which order. UntilGo steps the clock until "Go" lands there, collecting the countdown
 * texts on the way. Four tests open the ribbon through the navigation channel after setting up the
 * round; the last one instantiates the prefab and calls the modal's hooks by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "navigation/core/resource_loader.h"
#include "platform/scene/templates.h"
#include "platform/ui/rect_transform.h"
#include "round/game_channel.h"
#include "round/levels/single_player_helper_qf_module.h"
#include "round/screens/game_start_modal.h"
#include "round/screens/round_screens_fixture.h"
#include "tournaments/manager/online_users_manager.h"
#include "tournaments/manager/online_users_qf_module.h"
#include "tournaments/tournament_channel.h"
#include "ui/avatars/avatar_view.h"

namespace Quenfold::Testing {
namespace {

class Online : public OnlineUsersManager {
 public:
  int GetOnlineUsers() override { return 1234; }
};

class GameStartTest : public RoundScreensTest {
 public:
  // Listening starts before a test opens the screen, since "In" has already been heard two frames
  // after opening.
  GameStartTest() {
    using TC = TournamentChannel;
    bus().AddListener<TC::GameStartModalAnimationInStarted>(&owner, [this](auto&) { heard.push_back("In"); });
    bus().AddListener<TC::GameStartModalAnimationOutStarted>(&owner, [this](auto&) { heard.push_back("Out"); });
    bus().AddListener<TC::GameStartModalAnimationExited>(&owner, [this](auto&) { heard.push_back("Exited"); });
    bus().AddListener<TC::StartGameModalCountdownFinished>(&owner, [this](auto&) { heard.push_back("Go"); });
    bus().AddListener<GameChannel::StartRibbonPlay>(&owner, [this](auto&) { heard.push_back("StartRibbonPlay"); });
  }
  // The online-count test publishes a sticky message that holds the address of a local object.
  // Removing it here keeps a later test from being handed that dead address.
  ~GameStartTest() override { EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<OnlineUsersManager>>(); }
  int AvatarsShown() const {
    SceneObject* content = Content(const_cast<Navigation::GameStartNode&>(start));
    return content ? static_cast<int>(content->GetComponentsInChildren<RAVazuruzud::AvatarView>().size()) : 0;
  }
  // Seconds from now until the countdown says go; keeps each text the countdown showed.
  float UntilGo() {
    float waited = 0.0f;
    // The ten-second cap turns a missing "Go" into a failed time check instead of an endless loop.
    // If "Go" was heard already, the result is 0.
    while (std::find(heard.begin(), heard.end(), "Go") == heard.end() && waited < 10.0f) {
      Step();
      waited += kFrame;
      const std::string digit = TextAt(start, "Digit");
      // A text stays up for many frames, so only a change is kept: "3", "3", "2" becomes "3", "2".
      // Empty text is skipped.
      if (!digit.empty() && (countdown.empty() || countdown.back() != digit)) countdown.push_back(digit);
    }
    return waited;
  }
  Strings countdown;
};

TEST_F(GameStartTest, WithoutAnEnterAnimationTheRibbonPlacesTheAvatarsCountsDownAndGoes) {
  AnnounceTournaments();
  Open<QFNavigationChannel::GameStartScreen>();
  Step(2);
  EXPECT_EQ(heard, (Strings{"In", "StartRibbonPlay"}));
  EXPECT_EQ(AvatarsShown(), 2);
  EXPECT_EQ(TextAt(start, "Title"), "Round 2");
  EXPECT_FALSE(GameObjectHelper::FindChildRecursive(Content(start), "OnlineUsers")->ActiveSelf())
      << "no online-users manager";
  const float go = UntilGo();
  // The expected 3.65 seconds is 0.45 for the way in plus 3.2 of countdown. The two frames stepped
  // before UntilGo are not in its count, and the tolerance absorbs them.
  EXPECT_NEAR(go, 0.45f + 3.2f, 0.1f) << "in, then the full countdown";
  EXPECT_EQ(countdown, (Strings{"3", "2", "1", "GO!"}));
  Wait(1.0f);
  // With no round screen to carry the avatars over to, the ribbon fades out without its own out-animation.
  EXPECT_EQ(heard, (Strings{"In", "StartRibbonPlay", "Go", "Exited"}));
  EXPECT_EQ(start.modal(), nullptr);
  // The pool counts by prefab name, so the prefab is loaded just to ask for it. None spawned and
  // two idle means both avatars went back to the pool.
  const std::string avatar = ResourceLoader::LoadPrefab(std::string("Avatar"), std::string("Avatar"))->Name();
  EXPECT_EQ(platform::ObjectPool::Instance().SpawnedCount(avatar), 0);
  EXPECT_EQ(platform::ObjectPool::Instance().IdleCount(avatar), 2);
}

TEST_F(GameStartTest, TheHelpersShortCountdownAndThePracticeTitle) {
  SinglePlayerHelperQFModule helper;
  modules.Add(&helper);
  // With no tournament model and a practice round set, the title changes from "Round 2" to
  // "Practice game".
  tournaments.tournamentModel = nullptr;
  tournaments.practice = &round;
  AnnounceTournaments();
  Open<QFNavigationChannel::GameStartScreen>();
  Step(2);
  EXPECT_EQ(TextAt(start, "Title"), "Practice game");
  EXPECT_EQ(AvatarsShown(), 2) << "the practice match";
  // The helper module halves the countdown from 3.2 to 1.6 seconds, which gives 2.05 in all; the
  // four texts stay the same.
  EXPECT_NEAR(UntilGo(), 0.45f + 1.6f, 0.1f);
  EXPECT_EQ(countdown, (Strings{"3", "2", "1", "GO!"}));
  Wait(1.0f);
  // The module is a local registered by address, so it is taken out before it goes out of scope.
  modules.Clear();
}

TEST_F(GameStartTest, TheOnlineCountShowsOnlyWithItsManagerAndItsModuleOn) {
  Online online;
  OnlineUsersQFModule module;
  modules.Add(&module);
  // The provider has to be on the bus before the screen opens, as the count is checked two frames
  // later.
  bus().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<OnlineUsersManager>>(&online));
  AnnounceTournaments();
  Open<QFNavigationChannel::GameStartScreen>();
  Step(2);
  EXPECT_TRUE(GameObjectHelper::FindChildRecursive(Content(start), "OnlineUsers")->ActiveSelf());
  EXPECT_EQ(TextAt(start, "OnlineUsersCountText"), "1234");
  // "Go" comes after about 3.65 seconds and the ribbon needs up to one more to leave, so five
  // seconds end it while the module and the manager still exist.
  Wait(5.0f);
  modules.Clear();
}

TEST_F(GameStartTest, ARoundThatEndsMeanwhileClosesTheRibbonAndWithoutAMatchNoAvatarsComeUp) {
  round.match = nullptr;
  AnnounceTournaments();
  Open<QFNavigationChannel::GameStartScreen>();
  Step(2);
  EXPECT_EQ(AvatarsShown(), 0);
  EXPECT_TRUE(logs.Contains(GameStartViewModel::kNoMatchMessage));
  // Only two frames have passed, so the countdown is still running. The end of the round must
  // close the ribbon with one "Exited" and no "Go".
  bus().Publish(GameChannel::TheGameHasFinished(nullptr));
  Wait(1.0f);
  EXPECT_EQ(start.modal(), nullptr);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "Go"), 0);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "Exited"), 1);
}

// Opened through a transition the ribbon comes with its own enter animation: the in-animation
// hands over to the node, and the countdown waits for the show; it places no avatars itself.
TEST_F(GameStartTest, WithAnEnterAnimationTheCountdownWaitsForTheShow) {
  AnnounceTournaments();
  // Instantiating the prefab directly bypasses the navigation, so the test itself decides when
  // attach, enter, show and exit happen.
  SceneObject* content = ResourceLoader::LoadPrefab(std::string(Navigation::GameStartNode::kFeatureSlug),
                                                    std::string(Navigation::GameStartNode::kModalResource))
                             ->Instantiate(root);
  auto* modal = content->GetComponent<GameStartModal>();
  Step();
  Events::ModalChannel::AtModalAttach attach(nullptr);
  modal->AtModalAttach(attach);
  Events::ModalChannel::AtModalEnter enter;
  modal->AtModalEnter(enter);
  // One second is well past the 0.45 of the in-animation, so a countdown that did not wait for the
  // show would be visible by now.
  Wait(1.0f);
  EXPECT_EQ(heard, Strings{"In"});
  EXPECT_EQ(GameObjectHelper::FindChildRecursive(content, "Digit")->GetComponent<platform::Text>()->GetText(), "")
      << "no countdown yet";
  EXPECT_EQ(content->GetComponentInChildren<GameStartViewModel>()->ribbonTitle->GetText(), "Round 2");
  Events::ModalChannel::AtModalShow show;
  modal->AtModalShow(show);
  // The way in is already over, so only the 3.2 seconds of countdown count here, with a little
  // slack.
  Wait(3.3f);
  EXPECT_EQ(heard, (Strings{"In", "StartRibbonPlay", "Go"}));
  EXPECT_TRUE(content->GetComponentsInChildren<RAVazuruzud::AvatarView>(true).empty());
  // Closing into the round, the transition lets the ribbon play its own way out.
  Events::ModalChannel::AtModalExit exit;
  modal->AtModalExit(exit);
  Wait(0.5f);
  EXPECT_EQ(heard, (Strings{"In", "StartRibbonPlay", "Go", "Out"}));
  // The band has slid off to the right, so "Out" stands for real movement and not just a message.
  EXPECT_GT(platform::RectTransform::Of(content->Find("RibbonBand"))->AnchoredPosition().x, 1000.0f);
}

}  // namespace
}  // namespace Quenfold::Testing
