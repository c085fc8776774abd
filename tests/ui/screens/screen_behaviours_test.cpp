/*
 * Drives two screen behaviours through the event bus and frame steps: one shifts its object when a
 * view lands in a watched slot, the other toggles a help bubble on pointer clicks. Both suites
 * build on a fixture that clears the static bus and behaviour state, then makes a canvas. The
 * attach suite publishes the slot message itself and reads back local positions. The bubble suite
 * calls the handler directly, then compares collected bus messages, the tweens' playing state and
 * the close button. New components get a Step before a test relies on them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "core/bus/event_bus.h"
#include "economy/shop_channel.h"
#include "navigation/core/insertable.h"
#include "navigation/core/modal_close_button.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/slot_channel.h"
#include "navigation/core/slot_manager.h"
#include "platform/animation/tween_animation.h"
#include "platform/input/pointer_event_data.h"
#include "support/ui_fixture.h"
#include "tournaments/tournament_channel.h"
#include "ui/screens/change_position_after_attach.h"
#include "ui/screens/info_bubble_click_handler.h"

namespace Quenfold {
namespace {

using platform::SceneObject;
using platform::Vector3;
using Strings = std::vector<std::string>;

class ScreenBehavioursTest : public UiTest {
 protected:
  ScreenBehavioursTest() {
    // Both resets act on static state, so they come before the canvas and its components: a
    // listener left by an earlier test must not hear this one.
    EventBus::ResetForTests();
    QFBehaviour::ResetForTests();
    canvas = MakeCanvas(SlotManager::kNavManagerName);
  }
  ~ScreenBehavioursTest() override { EventBus::ResetForTests(); }

  SceneObject* canvas = nullptr;
};

class ChangePositionAfterAttachTest : public ScreenBehavioursTest {
 protected:
  ChangePositionAfterAttachTest() {
    banner = platform::CreateUiObject("Banner", canvas);
    banner->AddComponent<Slot>()->labels = Strings{kSlot};
    other = platform::CreateUiObject("Other", canvas);
    other->AddComponent<Slot>()->labels = Strings{"slot_other"};
  }
  // Fills in label, offset and look-back flag before a frame runs; callers must still Step before
  // they expect a reaction.
  ChangePositionAfterAttach* MakeBadge(bool retroactive) {
    SceneObject* object = platform::CreateUiObject("Badge", canvas);
    object->GetTransform().SetLocalPosition(kStart);
    auto* badge = object->AddComponent<ChangePositionAfterAttach>();
    badge->watchSlotLabel = kSlot;
    badge->addLocalOffset = kOffset;
    badge->searchRetroactive = retroactive;
    return badge;
  }
  void StartSlotManager() { platform::CreateUiObject("Slots", canvas)->AddComponent<SlotManager>(); }
  // Parents a real view under the slot before publishing, so a listener that inspects the slot
  // finds it occupied. The label follows the object's name: "Banner" gives kSlot, another name
  // gives slot_other.
  static void Attach(SceneObject* slot) {
    SceneObject* view = platform::CreateUiObject("View", slot);
    EventBus::Instance().Publish(SlotChannel::AfterAttach(view, slot->Name() == "Banner" ? kSlot : "slot_other", {}));
  }
  static Vector3 Position(const ChangePositionAfterAttach* badge) {
    return badge->GetSceneObject()->GetTransform().LocalPosition();
  }

  static constexpr const char* kSlot = "slot_banner";
  static constexpr Vector3 kStart{10.0f, 20.0f, 0.0f};
  static constexpr Vector3 kOffset{0.0f, -50.0f, 0.0f};
  // kStart plus kOffset once: y is 20 - 50 = -30. A second application on top would show as -80.
  static constexpr Vector3 kMoved{10.0f, -30.0f, 0.0f};
  SceneObject* banner = nullptr;
  SceneObject* other = nullptr;
};

TEST_F(ChangePositionAfterAttachTest, EveryAttachToTheWatchedSlotLeavesTheObjectOneOffsetAway) {
  ChangePositionAfterAttach* badge = MakeBadge(false);
  StartSlotManager();
  Step();
  Attach(other);
  EXPECT_EQ(Position(badge), kStart);
  // If the offset piled up, y would go -30, -80, -130. Checking after each attach catches that on
  // the second round.
  for (int i = 0; i < 3; ++i) {
    Attach(banner);
    EXPECT_EQ(Position(badge), kMoved);
  }
  badge->Revert();
  EXPECT_EQ(Position(badge), kStart);
  // ApplyOffset must also be idempotent when called directly, and must work again after a Revert.
  badge->ApplyOffset();
  badge->ApplyOffset();
  EXPECT_EQ(Position(badge), kMoved);
}

TEST_F(ChangePositionAfterAttachTest, AViewAttachedBeforeItStartedCountsWhenAskedToLookBack) {
  struct Case {
    const char* name;
    bool retroactive;
    bool slotHoldsAView;
    bool managerFirst;
    Vector3 expected;
  };
  for (const Case& c : {Case{"manager announced before", true, true, true, kMoved},
                        Case{"manager announced after", true, true, false, kMoved},
                        Case{"the slot is empty", true, false, true, kStart},
                        Case{"not looking back", false, true, true, kStart}}) {
    SCOPED_TRACE(c.name);
    EventBus::ResetForTests();
    // The view is parented without an AfterAttach message, so the badge can learn of it only by
    // looking into the slot.
    if (c.slotHoldsAView) platform::CreateUiObject("Earlier", banner);
    if (c.managerFirst) {
      StartSlotManager();
      Step();
    }
    ChangePositionAfterAttach* badge = MakeBadge(c.retroactive);
    Step();
    // Here the badge has already lived through a frame without a manager, so the look back has to
    // wait for the manager to turn up.
    if (!c.managerFirst) {
      StartSlotManager();
      Step();
    }
    EXPECT_EQ(Position(badge), c.expected);
    // Banner and other are shared by the cases. A leftover "Earlier" view would make the third
    // case, which needs an empty slot, find one.
    for (SceneObject* slot : {banner, other}) {
      for (const auto& child : slot->Children()) SceneObject::Destroy(child.get());
    }
    SceneObject::Destroy(badge->GetSceneObject());
    if (SceneObject* slots = canvas->Find("Slots")) SceneObject::Destroy(slots);
    Step();
  }
}

// A shop's help bubble with its in and out tweens, the modal's close button, and a journal of
// what it says on the master bus.
class InfoBubbleTest : public ScreenBehavioursTest {
 protected:
  InfoBubbleTest() {
    // The fixture never hands this button to the bubble; the handler has to reach it by itself.
    close = platform::CreateUiObject(Modals::ModalViewModel::kCloseButtonName, canvas)
                ->AddComponent<Modals::ModalCloseButton>();
    SceneObject* object = platform::CreateUiObject("InfoBubble", canvas);
    bubbleIn = Tween(object, InfoBubbleClickHandler::kInAnimation);
    bubbleOut = Tween(object, InfoBubbleClickHandler::kOutAnimation);
    bubble = object->AddComponent<InfoBubbleClickHandler>();
    bubble->SetParentShop(shop);
    IEventBus& bus = EventBus::Instance();
    bus.AddListener<TournamentChannel::ShopHelpBubbleClicked>(this, [this](TournamentChannel::ShopHelpBubbleClicked& e) {
      heard.push_back(std::string(e.open ? "open" : "close") + (e.playSound ? " with sound" : ""));
    });
    bus.AddListener<ShopChannel::ShopHelpBubbleOpened>(this, [this](ShopChannel::ShopHelpBubbleOpened& e) {
      heard.push_back(e.shopModel == shop ? "opened this shop" : "opened another shop");
    });
    Step();
  }
  // The listeners capture this fixture, so they are removed before its members go; the base
  // destructor resets the bus only afterwards.
  ~InfoBubbleTest() override { EventBus::Instance().RemoveAllListeners(this); }

  // Makes a tween of 0.25 s, which is 15 frames at 60 a second. With autoPlay off, IsPlaying turns
  // true only when something starts it.
  static platform::TweenAnimation* Tween(SceneObject* on, const char* id) {
    auto* tween = on->AddComponent<platform::TweenAnimation>();
    tween->id = id;
    tween->endValue = {0.0f, 40.0f, 0.0f};
    tween->isRelative = true;
    tween->duration = 0.25f;
    tween->autoPlay = false;
    return tween;
  }
  void Tap() { bubble->OnPointerClick(pointer); }
  // Hands over the journal and empties it, so each check sees just the messages since the previous
  // call.
  Strings Heard() { return std::exchange(heard, {}); }

  // The bubble only passes its shop on and never looks inside, so any distinct address serves.
  char shopTag = 0;
  // The aliasing constructor with an empty owner gives a non-null pointer that owns nothing, so
  // shopTag is never deleted through it.
  std::shared_ptr<QFIAP::ShopModel> shop{std::shared_ptr<void>(), reinterpret_cast<QFIAP::ShopModel*>(&shopTag)};
  Modals::ModalCloseButton* close = nullptr;
  platform::TweenAnimation* bubbleIn = nullptr;
  platform::TweenAnimation* bubbleOut = nullptr;
  InfoBubbleClickHandler* bubble = nullptr;
  platform::PointerEventData pointer;
  Strings heard;
};

TEST_F(InfoBubbleTest, ATapOpensTheBubbleAndTheNextClosesItWhileTheCloseButtonWaits) {
  Tap();
  EXPECT_EQ(Heard(), (Strings{"open with sound", "opened this shop"}));
  EXPECT_TRUE(bubble->bubbleIsOpened);
  EXPECT_TRUE(bubbleIn->GetTween().IsPlaying());
  EXPECT_FALSE(close->Enabled());
  // 40 frames are about 0.67 s, past both the half-second tap limit and the opening tween.
  Step(40);
  Tap();
  EXPECT_EQ(Heard(), (Strings{"close with sound"}));
  EXPECT_FALSE(bubble->bubbleIsOpened);
  EXPECT_TRUE(bubbleOut->GetTween().IsPlaying());
  EXPECT_FALSE(close->Enabled());
  // 20 frames outlast the 15 of the closing tween; the close button comes back after it, not at
  // the tap.
  Step(20);
  EXPECT_TRUE(close->Enabled());
}

TEST_F(InfoBubbleTest, TapsCloserThanHalfASecondToTheLastAreDropped) {
  struct Case {
    int framesAfter;
    bool taken;
  };
  // At 60 frames a second these gaps are about 0.02 s, 0.45 s and 0.55 s, so the last two straddle
  // the limit.
  for (const Case& c : {Case{1, false}, Case{27, false}, Case{33, true}}) {
    SCOPED_TRACE(c.framesAfter);
    const bool wasOpen = bubble->bubbleIsOpened;
    Tap();  // taken: the first tap, or one well after the last
    Step(c.framesAfter);
    Tap();
    // A taken second tap toggles twice and ends where it began; a dropped one leaves the single
    // toggle of the first tap.
    EXPECT_EQ(bubble->bubbleIsOpened, c.taken ? wasOpen : !wasOpen);
    Step(60);
    // Closes a bubble left open by a dropped tap. The 60 frames on either side keep this tap and
    // the next case's first one clear of the limit.
    if (bubble->bubbleIsOpened) Tap();
    Step(60);
    Heard();
  }
}

TEST_F(InfoBubbleTest, LosingTheSelectionClosesAnOpenBubbleSilently) {
  platform::BaseEventData data;
  // Deselecting a bubble that is already closed must publish nothing.
  bubble->OnDeselect(data);
  EXPECT_TRUE(Heard().empty());
  Tap();
  Heard();
  bubble->OnDeselect(data);
  EXPECT_EQ(Heard(), (Strings{"close"}));
  EXPECT_FALSE(bubble->bubbleIsOpened);
  EXPECT_TRUE(bubbleOut->GetTween().IsPlaying());
}

}  // namespace
}  // namespace Quenfold
