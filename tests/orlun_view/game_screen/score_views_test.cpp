/*
 * Checks the score labels, the multiplier label with its event backgrounds, and the rules text
 * against stored values and published events. Most tests build a view object, add the component
 * under test, call Step so that it starts, then publish events and compare the text and the
 * animation ids gathered in played. Score updates go over the board's own bus, which a view is
 * attached to by AttachToBoardBus, while the other events go over the global EventBus. Stored
 * values and flags come from the fixture and are set before the Step or event that makes a view
 * read them.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <typeinfo>
#include <utility>
#include <string>
#include <vector>

#include "basement/basement_qf_module.h"
#include "basement/storage/basement_player_storage.h"
#include "board/model/board_channel.h"
#include "board/model/board_v2_channel.h"
#include "core/bus/sticky_channel.h"
#include "events/dashboard_events_channel.h"
#include "events/dashboard_events_manager.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/basement_navigation_channel.h"
#include "orlun/orlun_channel.h"
#include "orlun/storage/player_storage_orlun_base.h"
#include "orlun_view/game_screen/game_screen_fixture.h"
#include "orlun_view/game_screen/orlun_multiplier_view.h"
#include "orlun_view/game_screen/orlun_score_rules.h"
#include "orlun_view/menu_bar/basement_score_view_orlun.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "round/game_channel.h"
#include "round/score/score_view.h"
#include "services/localization/localized_string.h"
#include "ui/widgets/trigger_custom.h"
#include "ui/widgets/ui_text_extension.h"

namespace Quenfold::GameScreenTest {
namespace {

using Strings = std::vector<std::string>;

class ScoreViewsTest : public GameScreenTest {
 protected:
  // A view object whose animations, by id, are recorded.
  platform::SceneObject* View(const Strings& animations) {
    platform::SceneObject* object = platform::CreateUiObject("View");
    for (const std::string& id : animations) {
      auto* trigger = platform::CreateUiObject(id, object)->AddComponent<TriggerCustom>();
      trigger->ID = id;
      // The id is copied into the listener, because the list of animations is usually a temporary
      // that is gone when a view fires the trigger.
      trigger->CustomEvent.AddListener([this, id] { played.push_back(id); });
    }
    return object;
  }
  // Ids in the order they fired, from every object View has made in the test. Tests compare the
  // whole list, so an extra animation fails as surely as a missing one.
  Strings played;
};

// The Orlun label and the basement's running label answer a score alike, and neither follows the
// being-behind highlight.
TEST_F(ScoreViewsTest, TheOrlunAndBasementLabelsPlayCorrectMoveOnlyForAGain) {
  using Attach = BoardV2::Score::ScoreView* (*)(platform::SceneObject*);
  // Lambdas without captures convert to a plain function pointer, so two unrelated component types
  // can run through one loop as their common base.
  const std::pair<const char*, Attach> labels[] = {
      {"Orlun", [](platform::SceneObject* o) -> BoardV2::Score::ScoreView* {
         return o->AddComponent<BoardV2::Score::ScoreViewOrlun>();
       }},
      {"basement", [](platform::SceneObject* o) -> BoardV2::Score::ScoreView* {
         return o->AddComponent<BasementScoreViewOrlun>();
       }},
  };
  for (const auto& [name, attach] : labels) {
    SCOPED_TRACE(name);
    platform::SceneObject* object = View({"CorrectMove", "WrongMove", "RedScore"});
    // The view is not handed this Text, yet the score is read from it below, so it has to sit on
    // the view's own object.
    auto* label = object->AddComponent<platform::Text>();
    BoardV2::Score::ScoreView* view = attach(object);
    Step();
    view->AttachToBoardBus(board.get());
    struct Case {
      std::int64_t from, to;
      const char* animation;
      const char* text;
    };
    // An equal score is no gain: 120 to 120 plays WrongMove, as the fall from 1500 to 1000 does.
    // The last two cases also pin the thousands separator.
    const Case cases[] = {{100, 120, "CorrectMove", "120"}, {120, 120, "WrongMove", "120"},
                          {1500, 1000, "WrongMove", "1,000"}, {0, 12345, "CorrectMove", "12,345"}};
    for (const Case& c : cases) {
      played.clear();
      // The event takes the new score first and the old one second, the reverse of the order in
      // Case.
      board->myBus->Publish(BoardV2Channel::ScoreUpdateEvent(c.to, c.from, &player, nullptr, false));
      EXPECT_EQ(played, (Strings{c.animation}));
      EXPECT_EQ(label->GetText(), c.text);
    }
    played.clear();
    // The object has a RedScore trigger, so a view that answered this event with it would put a
    // second id in played. The score event that follows has no player and must still count 0 to 5
    // as a gain.
    EventBus::Instance().Publish(BoardChannel::AnimateBeingBehind(true));
    board->myBus->Publish(BoardV2Channel::ScoreUpdateEvent(5, 0, nullptr, nullptr, false));
    EXPECT_EQ(played, (Strings{"CorrectMove"}));
    // Both passes share the board and played, and nothing here destroys the first object. If its
    // label still answered scores in the second pass, each score would record two animations and
    // the comparison would fail.
    EventBus::Instance().Publish(GameChannel::StopGame());
  }
}

TEST_F(ScoreViewsTest, TheBasementLabelIsTitledWithTheEventsNameInItsSkin) {
  struct Case {
    BasementPlayerStorage::EventSkin skin;
    const char* title;
  };
  const Case cases[] = {{BasementPlayerStorage::EventSkin::Basement, "The Basement"},
                        {BasementPlayerStorage::EventSkin::TrickOrTreat, "Trick or Treat"},
                        // A skin without a name of its own leaves the title and logs.
                        {BasementPlayerStorage::EventSkin::Winter, "Title"}};
  // The skin is read in a running basement only.
  basement.active = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // Set before the view's first Step, during which the title is written. A new view for each
    // case gives every skin a first Step of its own.
    basement.eventSkin = c.skin;
    platform::SceneObject* object = View({});
    auto* view = object->AddComponent<BasementScoreViewOrlun>();
    view->label = platform::CreateUiObject("Label", object)->AddComponent<platform::Text>();
    view->label->SetText("Title");
    // Cleared so that the check below sees the messages of this case alone.
    logs.Clear();
    Step();
    EXPECT_EQ(view->label->GetText(), c.title);
    // Checked both ways: the message must appear for Winter and must be absent for the two skins
    // that have a name.
    EXPECT_EQ(logs.Contains("not implemented"), c.skin == BasementPlayerStorage::EventSkin::Winter);
  }
}

TEST_F(ScoreViewsTest, BothBasementLabelsOpenTheTransitionPopupAsAModalWithTheArgumentTrue) {
  std::vector<NavigationChannel::Open> opened;
  EventBus::Instance().AddListener<NavigationChannel::Open>(this, [&opened](NavigationChannel::Open& e) { opened.push_back(e); });
  platform::SceneObject* object = View({});
  object->AddComponent<BasementScoreViewOrlun>()->OnScoreClick();
  object->AddComponent<BasementOldScoreViewOrlun>()->OnScoreClick();
  // Removed before the assertions, since a failed ASSERT returns at once and would leave a
  // listener that refers to the dead local vector.
  EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this));
  ASSERT_EQ(opened.size(), 2u);
  for (const NavigationChannel::Open& open : opened) {
    EXPECT_NE(dynamic_cast<BasementNavigationChannel::TransitionPopup*>(open.screen.get()), nullptr);
    EXPECT_EQ(open.screen->screenType, Navigation::ScreenType::Modal);
    // The type is asserted first because any_cast throws when the value holds another type.
    ASSERT_EQ(open.args.type(), typeid(bool));
    EXPECT_TRUE(std::any_cast<bool>(open.args));
  }
}

// The older label shows the Orlun score stored at the end of the last round, not the basement's.
TEST_F(ScoreViewsTest, TheOlderBasementLabelShowsTheStoredOrlunScoreOnceTheStorageIsKnown) {
  // Differs from the 90 and 100 in the events below, so the text shows which source the label
  // used.
  storage->SetScoreCurrentCache(3456);
  // Takes the storage provider off the bus before the view exists, so that the first part runs
  // with the storage unknown.
  EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<PlayerStorageOrlunBase>>();
  platform::SceneObject* object = View({"CorrectMove", "WrongMove"});
  auto* label = object->AddComponent<platform::Text>();
  label->SetText("-");
  auto* view = object->AddComponent<BasementOldScoreViewOrlun>();
  Step();
  view->AttachToBoardBus(board.get());
  StartRound();
  board->myBus->Publish(BoardV2Channel::ScoreUpdateEvent(90, 80, &player, nullptr, false));
  EXPECT_EQ(label->GetText(), "-");
  EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<PlayerStorageOrlunBase>>(storage.get()));
  // The storage's arrival alone writes nothing. The next score event does, and shows the stored
  // 3456 instead of its own 100.
  EXPECT_EQ(label->GetText(), "-");
  board->myBus->Publish(BoardV2Channel::ScoreUpdateEvent(100, 90, &player, nullptr, false));
  EXPECT_EQ(label->GetText(), "3,456");
  storage->SetScoreCurrentCache(7);
  StartRound();
  EXPECT_EQ(label->GetText(), "7");
  // Both score events were gains, 80 to 90 and 90 to 100, and both triggers were there, yet this
  // label animates nothing.
  EXPECT_TRUE(played.empty());
}

class MultiplierTest : public ScoreViewsTest {
 protected:
  // Returns a view whose first Step has already run, so a multiplier that should show from the
  // start must be stored before the call.
  template <class V = OrlunMultiplierView>
  V& Multiplier(bool icon) {
    platform::SceneObject* object = View({"UpdateMultiplier"});
    auto* view = object->AddComponent<V>();
    view->hasMultiplierIcon = icon;
    view->roundNumberText = object->AddComponent<platform::Text>();
    Step();
    return *view;
  }
};

TEST_F(MultiplierTest, TheMultiplierReadsXThreeOrThreeBesideItsIconAndAnimatesOnlyANewValue) {
  storage->SetScoreMultiplier(3);
  for (bool icon : {false, true}) {
    played.clear();
    OrlunMultiplierView& view = Multiplier(icon);
    EXPECT_EQ(view.roundNumberText->GetText(), icon ? "3" : "x3");
    // The first value a view shows counts as new and animates once. The round start below reads 3
    // again and must leave the list at one entry.
    EXPECT_EQ(played, (Strings{"UpdateMultiplier"}));
    StartRound();  // the same value again
    EXPECT_EQ(played, (Strings{"UpdateMultiplier"}));
  }
}

TEST_F(MultiplierTest, ANewMultiplierShowsAtTheNextRoundOrWhenForced) {
  storage->SetScoreMultiplier(2);
  OrlunMultiplierView& view = Multiplier(false);
  storage->SetScoreMultiplier(4);
  // The first argument forces the update. With false the label keeps x2 although 4 is already
  // stored; with true it changes at once.
  EventBus::Instance().Publish(OrlunChannel::MultiplierUpdated(false, 2, 4));
  EXPECT_EQ(view.roundNumberText->GetText(), "x2");
  EventBus::Instance().Publish(OrlunChannel::MultiplierUpdated(true, 2, 4));
  EXPECT_EQ(view.roundNumberText->GetText(), "x4");
  storage->SetScoreMultiplier(6);
  StartRound();
  EXPECT_EQ(view.roundNumberText->GetText(), "x6");
  // One entry each for the first x2, the forced x4 and the x6 at the round start; the unforced
  // event adds none.
  EXPECT_EQ(played, (Strings{"UpdateMultiplier", "UpdateMultiplier", "UpdateMultiplier"}));
}

class FakeEvents : public DashboardEventsManager {
 public:
  IDashboardEventInternalManager* GetEventInternalManager(std::string_view) override { return nullptr; }
  // An empty bundle name stands for no event at all, which gives the last case below its null.
  const DashboardEvent* GetActiveEvent() const override { return bundle.functionalityBundle.empty() ? nullptr : &bundle; }
  DashboardEvent::Status GetActiveEventStatus() const override { return status; }
  DashboardEvent bundle;
  DashboardEvent::Status status = DashboardEvent::Status::Inactive;
};

TEST_F(MultiplierTest, TheEventBackgroundShowsOnlyWhileTheMultiplierEventIsActive) {
  FakeEvents events;
  auto& view = Multiplier<OrlunMultiplierViewWithEvents>(false);
  view.noEventBackground = platform::CreateUiObject("Plain");
  view.activeEventBackground = platform::CreateUiObject("Event");
  EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>(&events));
  struct Case {
    const char* bundle;
    DashboardEvent::Status status;
    bool on;
  };
  // Both the bundle and the Active status must match. The last two cases are Active, but with
  // another bundle and with no event.
  const Case cases[] = {{"mighty_multiplier", DashboardEvent::Status::PreEvent, false},
                        {"mighty_multiplier", DashboardEvent::Status::Active, true},
                        {"mighty_multiplier", DashboardEvent::Status::PostEvent, false},
                        {"magic_almighty", DashboardEvent::Status::Active, false},
                        {"", DashboardEvent::Status::Active, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bundle);
    events.bundle.functionalityBundle = c.bundle;
    events.status = c.status;
    // The event carries no data, so the fake is changed first and the view has to ask the manager
    // again.
    EventBus::Instance().Publish(DashboardEventsChannel::EventStatusChanged());
    EXPECT_EQ(view.activeEventBackground->ActiveSelf(), c.on);
    EXPECT_EQ(view.noEventBackground->ActiveSelf(), !c.on);
  }
}

// The rules text names the points per card, then the multiplier or the basement event in its
// place, then the loss of half the score, separated by blank lines.
TEST_F(ScoreViewsTest, TheRulesTextNamesTheBasementEventInsteadOfTheMultiplierWhileTheBasementRuns) {
  using Part = LocalizedString::AtomicLocalizedString;
  BasementQFModule basementModule;
  modules.Add(&basementModule);
  score.fundation_base_score.OverwriteValue("15");
  score.rounds_multiplier.OverwriteValue("2");
  for (bool basementOn : {false, true}) {
    SCOPED_TRACE(basementOn);
    basement.active = basementOn;
    platform::SceneObject* object = platform::CreateUiObject("Rules");
    auto* rules = object->AddComponent<OrlunScoreRules>();
    rules->textContainer = object->AddComponent<platform::Text>();
    LocalizedString written;
    // Catches the localized string before it becomes plain text, so that keys and arguments can be
    // compared.
    UITextExtension::SetBinder([&written](platform::Text&, const LocalizedString& value) { written = value; });
    Step();
    // Cleared before the assertions can return early, as the binder refers to a local of this
    // pass.
    UITextExtension::SetBinder(nullptr);
    const auto& parts = written.Parts();
    ASSERT_EQ(parts.size(), 5u);
    // The cast gives null for another kind of part, and the ASSERT below stops the test before a
    // null is read.
    auto* foundation = dynamic_cast<const Part*>(parts[0].get());
    auto* multiplier = dynamic_cast<const Part*>(parts[2].get());
    auto* loss = dynamic_cast<const Part*>(parts[4].get());
    ASSERT_TRUE(foundation && multiplier && loss);
    EXPECT_EQ(parts[1]->myString, "\n\n");
    EXPECT_EQ(parts[3]->myString, "\n\n");
    EXPECT_EQ(foundation->key, "SCORING_SEND_TO_FOUNDATION");
    EXPECT_EQ(foundation->dict, (LocalizationDictionary{{"points", "15"}}));
    EXPECT_EQ(multiplier->key, basementOn ? "SCORING_MULTIPLIER_DURING_EVENT" : "SCORING_MULTIPLIER");
    EXPECT_EQ(multiplier->dict, basementOn ? (LocalizationDictionary{{"points", "15"},
                                                                     {"event_name", LocalizedString::Get("BASEMENT").ToString()}})
                                           : (LocalizationDictionary{{"points", "15"}, {"multiplier", "2"}}));
    EXPECT_EQ(loss->key, "SCORING_LOSE_SCORE_HALF_ORLUN");
    // Accepts a missing dictionary as well as an empty one.
    EXPECT_FALSE(loss->dict.has_value() && !loss->dict->empty());
  }
}

}  // namespace
}  // namespace Quenfold::GameScreenTest
