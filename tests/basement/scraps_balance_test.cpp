/*
 * Drives a balance widget through storage setters, score values and bus events, then reads back
 * its texts and which objects are active. The fixture wires the widget's text and icon handles by
 * hand, and that has to happen before a test calls Init. Init takes one flag that decides whether
 * the score's earnings are shown next to the balance. Later balance changes and the two payout
 * events reach the widget without another Init.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "basement/basement_fixture.h"
#include "basement/views/scraps_balance.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/basement_navigation_channel.h"
#include "platform/input/pointer_event_data.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace {

using namespace BasementTesting;

// The widget with its three value texts, their animated copies and both icons, on an active run.
class ScrapsBalanceTest : public BasementTest {
 protected:
  ScrapsBalanceTest() {
    Start();
    root = platform::CreateUiObject("ScrapsBalance");
    widget = root->AddComponent<ScrapsBalance>();
    auto text = [this](const char* name) {
      return platform::Handle<platform::Text>(platform::CreateUiObject(name, root)->AddComponent<platform::Text>());
    };
    widget->balanceText = text("Balance");
    widget->balanceTextAnimated = text("BalanceAnimated");
    widget->currentBalanceText = text("Current");
    widget->currentBalanceTextAnimated = text("CurrentAnimated");
    widget->toGetText = text("ToGet");
    widget->toGetTextAnimated = text("ToGetAnimated");
    widget->scrapsIcon = platform::Handle<platform::SceneObject>(platform::CreateUiObject("Scraps", root));
    widget->candyIcon = platform::Handle<platform::SceneObject>(platform::CreateUiObject("Candy", root));
    // The cast gives null for other screens, so an unrelated opening leaves the count alone.
    EventBus::Instance().AddListener<NavigationChannel::Open>(&records, [this](NavigationChannel::Open& e) {
      if (dynamic_cast<BasementNavigationChannel::ScrapsInfoPopupScreen*>(e.screen.get())) ++infoPopups;
    });
  }

  // Reads the object's own flag and ignores its parents, so a text's state does not depend on
  // whether the root is active.
  static bool Shown(const platform::Handle<platform::Text>& text) { return text->GetSceneObject()->ActiveSelf(); }

  platform::SceneObject* root = nullptr;
  ScrapsBalance* widget = nullptr;
  int infoPopups = 0;
};

TEST_F(ScrapsBalanceTest, ItShowsTheBalanceAndWhatTheScoreWouldEarn) {
  struct Case {
    const char* name;
    bool fromScore;
    std::int64_t running;
    std::string toGet;
    bool toGetShown;
  };
  const Case cases[] = {
      {"the running score earns three", true, 1600, "+3", true},
      {"the basement score earns one", true, 700, "+1", true},
      {"nothing to earn", true, 300, "+0", false},
      {"the balance alone", false, 1600, "+3", false},
  };
  // The stored score stays 700 in all four cases while the expected amounts follow the running
  // score: 1600 gives +3, 700 gives +1 and 300 gives +0.
  storage->score = 700;
  storage->SetScraps(12);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scores.running = c.running;
    // One widget goes through all the cases, so Init must undo the visibility the previous case
    // left; the third case hides what the second showed.
    widget->Init(c.fromScore);
    EXPECT_EQ(widget->balanceText->GetText(), "12");
    EXPECT_EQ(widget->currentBalanceText->GetText(), "12");
    EXPECT_EQ(widget->toGetText->GetText(), c.toGet);
    // The two balance texts take turns: the plain one shows when there are no earnings to display,
    // the other one beside the earnings.
    EXPECT_EQ(Shown(widget->balanceText), !c.toGetShown);
    EXPECT_EQ(Shown(widget->currentBalanceText), c.toGetShown);
    EXPECT_EQ(Shown(widget->toGetText), c.toGetShown);
  }
  // A new balance reaches the widget while it is enabled.
  storage->SetScraps(15);
  EXPECT_EQ(widget->balanceText->GetText(), "15");
  root->SetActive(false);
  storage->SetScraps(16);
  EXPECT_EQ(widget->balanceText->GetText(), "15");
}

TEST_F(ScrapsBalanceTest, TheIconFollowsTheSkinAndATapOpensTheInfo) {
  widget->Init(false);
  EXPECT_TRUE(widget->scrapsIcon->ActiveSelf());
  EXPECT_FALSE(widget->candyIcon->ActiveSelf());
  storage->SetEventSkin(BasementPlayerStorage::EventSkin::TrickOrTreat);
  // The icons are checked after a second Init, so nothing here promises that a skin change alone
  // swaps them.
  widget->Init(false);
  EXPECT_FALSE(widget->scrapsIcon->ActiveSelf());
  EXPECT_TRUE(widget->candyIcon->ActiveSelf());

  platform::PointerEventData tap;
  widget->OnPointerClick(tap);
  EXPECT_EQ(infoPopups, 1);
}

TEST_F(ScrapsBalanceTest, ThePayoutHidesTheValuesOnlyWhenScrapsAreDue) {
  storage->score = 1000;
  scores.running = 1000;
  storage->SetScraps(4);
  widget->Init(true);
  // Prepare decides whether the payout may play and Play acts on it, so the two are published in
  // this order.
  EventBus::Instance().Publish(std::make_shared<BasementChannel::PrepareForScrapsPayoutAnimation>());
  EXPECT_TRUE(widget->canPlayPayoutAnimation);
  EventBus::Instance().Publish(std::make_shared<BasementChannel::PlayScrapsPayoutAnimation>());
  EXPECT_FALSE(Shown(widget->balanceText));
  EXPECT_FALSE(Shown(widget->currentBalanceText));
  EXPECT_FALSE(Shown(widget->toGetText));
  // Called directly in place of waiting for an animation to end; it brings the balance back.
  widget->AnimationPayoutComplete();
  EXPECT_TRUE(Shown(widget->balanceText));

  // With nothing to earn the payout plays nothing.
  storage->score = 0;
  scores.running = 0;
  widget->Init(true);
  EventBus::Instance().Publish(std::make_shared<BasementChannel::PrepareForScrapsPayoutAnimation>());
  // The flag was true in the first half on the same widget, so this also shows that it does not
  // stick.
  EXPECT_FALSE(widget->canPlayPayoutAnimation);
  EventBus::Instance().Publish(std::make_shared<BasementChannel::PlayScrapsPayoutAnimation>());
  EXPECT_TRUE(Shown(widget->balanceText));
}

}  // namespace
