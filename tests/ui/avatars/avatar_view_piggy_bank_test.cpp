/*
 * Checks the reward badge on a bracket avatar. SetPiggyBank writes the round's reward into the
 * text and shows the badge for the local player only, and a message on the event bus saying that
 * the avatar animation has finished hides it again. The constructor wires module, badge and text
 * by hand before the first frame.
 */
#include "ui/avatars/avatar_view_piggy_bank.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/bus/event_bus.h"
#include "economy/piggy_bank/piggy_bank_qf_module.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "round/players/player.h"
#include "support/core_fixture.h"
#include "tournaments/tournament_tree_channel.h"

namespace Quenfold::RAVazuruzud {
namespace {

// A bracket avatar with its badge, over the piggy bank's default round rewards.
class AvatarViewPiggyBankTest : public CoreTest {
 protected:
  AvatarViewPiggyBankTest() {
    platform::SceneObject* object = platform::CreateUiObject("Avatar");
    avatar = object->AddComponent<AvatarViewPiggyBank>();
    avatar->module = &module;
    platform::SceneObject* badge = platform::CreateUiObject("PiggyBank", object);
    avatar->piggyBank = badge;
    avatar->piggyBankReward = platform::CreateUiObject("Reward", badge)->AddComponent<platform::Text>();
    // Hidden at the start, so that the first case proves that SetPiggyBank switches the badge on.
    badge->SetActive(false);
    user.isLocalPlayer = true;
    Step();
  }

  PiggyBankQFModule module;
  AvatarViewPiggyBank* avatar = nullptr;
  Player user{"Ann"};
  Player opponent{"Bob"};
};

TEST_F(AvatarViewPiggyBankTest, TheUsersBadgeShowsWhatTheRoundAddsToThePiggyBank) {
  struct Case {
    int round;
    const char* text;
  };
  // Round 4 adds nothing, yet the badge stays visible and reads +0: a zero reward does not hide
  // it.
  for (const Case& c : {Case{2, "+2"}, Case{4, "+0"}}) {
    SCOPED_TRACE(c.round);
    avatar->SetPiggyBank(true, &user, c.round);
    EXPECT_EQ(avatar->piggyBankReward->GetText(), c.text);
    EXPECT_TRUE(avatar->piggyBank->ActiveSelf());
  }
  EventBus::Instance().Publish(TournamentTreeChannel::LocalPlayerAvatarAnimationFinished({}, 2));
  EXPECT_FALSE(avatar->piggyBank->ActiveSelf());

  avatar->SetPiggyBank(true, &opponent, 1);
  EXPECT_FALSE(avatar->piggyBank->ActiveSelf()) << "an opponent's avatar has no badge";
  EXPECT_EQ(avatar->piggyBankReward->GetText(), "+0");
}

}  // namespace
}  // namespace Quenfold::RAVazuruzud
