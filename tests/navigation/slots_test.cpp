/*
 * Covers putting views into slots of the scene through messages on the bus. A Slot and an
 * Insertable each carry labels, and a shared one makes them fit; the slot is searched for, filled,
 * and the result announced with AfterAttach. SlotsTest registers templates, builds the navigation
 * scene and records those announcements in order. Objects given to Destroy stay in the tree until
 * Step ends the frame, so many checks read the child list before that. Modals and forced
 * attachments differ in that their slots are made when needed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/exceptions.h"
#include "navigation/core/insertable.h"
#include "navigation/core/modal_options.h"
#include "navigation/core/qf_screen.h"
#include "navigation/core/slot_channel.h"
#include "navigation/core/slot_manager.h"
#include "navigation/core/slot_watcher.h"
#include "navigation/navigation_fixture.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"

namespace Quenfold::Testing {
namespace {

using platform::LogLevel;
using Labels = std::vector<std::string>;

// Stands in the modal messages below as the screen that owns the modal.
struct ModalScreen : QFScreen {
  ModalScreen() : QFScreen(false, ScreenType::Modal) {}
};

class SlotsTest : public NavigationTest {
 public:
  // The templates differ in where they fit: badge goes to b, card to a or b, sub_item to sub.
  // view_with_subslot goes to main and brings a sub slot of its own.
  SlotsTest() {
    AddInsertable("badge", {"b"});
    AddInsertable("card", {"a", "b"});
    AddInsertable("sub_item", {"sub"});
    bundle->AddTemplate("test_feature", "default", "view_with_subslot", [](SceneObject* parent) {
      SceneObject* view = platform::CreateUiObject("view_with_subslot", parent);
      view->AddComponent<Insertable>()->labels = Labels{"main"};
      platform::CreateUiObject("Sub", view)->AddComponent<Slot>()->labels = Labels{"sub"};
      return view;
    });
    AddContentTemplate("modal", "slot_modal", {});
    AddContentTemplate("other_modal", "slot_other", {});
    BuildNavigationScene();
    screens = root->Find("CanvasScaledHolder/CanvasScreen");
    // Writes one line per announcement, such as "badge in b", where the second name is the label
    // asked for and not the name of the slot object.
    bus().AddListener<SlotChannel::AfterAttach>(this, [this](SlotChannel::AfterAttach& e) {
      attached.push_back(e.parentView->Name() + " in " + e.parentSlotName);
    });
  }

  void AddInsertable(const std::string& name, Labels labels) {
    // The template function outlives this call, so name and labels are captured by value.
    bundle->AddTemplate("test_feature", "default", name, [=](SceneObject* parent) {
      SceneObject* object = platform::CreateUiObject(name, parent);
      object->AddComponent<Insertable>()->labels = labels;
      return object;
    });
  }

  // nullopt leaves the slot with no label list at all, as opposed to an empty list. Without a
  // parent the slot goes on the screen layer.
  Slot* MakeSlot(const std::string& name, std::optional<Labels> labels, SceneObject* parent = nullptr) {
    auto* slot = platform::CreateUiObject(name, parent ? parent : screens)->AddComponent<Slot>();
    slot->labels = std::move(labels);
    return slot;
  }

  // Gives the component on the template's prototype, not one on a copy placed in the scene.
  Insertable* Prototype(const std::string& resource) {
    return ResourceLoader::LoadPrefab("test_feature", resource)->Prototype()->GetComponent<Insertable>();
  }

  // Lists the direct children in order, each followed by a blank, with "~" before those waiting to
  // be destroyed. A card just replaced by a badge reads "~card badge ".
  std::string Children(SceneObject* object) const {
    std::string out;
    for (const auto& child : object->Children()) out += (child->IsPendingDestroy() ? "~" : "") + child->Name() + " ";
    return out;
  }

  SceneObject* screens = nullptr;
  std::vector<std::string> attached;
};

TEST_F(SlotsTest, LabelsFitExactly) {
  struct Case {
    std::optional<Labels> insertable;
    std::optional<Labels> slot;
    bool fits;
  };
  // One common label is enough and case counts: {a, b} fits {b} but not {B}. An absent or empty
  // list fits nothing.
  const Case cases[] = {
      {Labels{"a", "b"}, Labels{"b"}, true},
      {Labels{"a", "b"}, Labels{"B"}, false},
      {Labels{"a"}, Labels{"x", "a"}, true},
      {std::nullopt, Labels{"a"}, false},
      {Labels{"a"}, std::nullopt, false},
      {Labels{}, Labels{"a"}, false},
  };
  auto* object = platform::CreateUiObject("object");
  auto* insertable = object->AddComponent<Insertable>();
  // The braces give an empty optional here, not an empty list; the loop sets the labels for each
  // case.
  Slot* slot = MakeSlot("slot", {});
  for (const Case& c : cases) {
    insertable->labels = c.insertable;
    slot->labels = c.slot;
    // The question can be put from either side and must get the same answer.
    EXPECT_EQ(slot->Fits(*insertable), c.fits);
    EXPECT_EQ(insertable->Fits(*slot), c.fits);
  }
  EXPECT_TRUE(logs.Contains(LogLevel::Info, "labels are null"));
  insertable->labels = Labels{"a", "b"};
  EXPECT_EQ(insertable->ToString(), "object labels : a b ");
}

TEST_F(SlotsTest, TheLaterOfTwoSlotsOfOneLabelTakesTheObjectAndTheDuplicateIsReported) {
  MakeSlot("First", Labels{"b"});
  MakeSlot("Unlabelled", Labels{});
  Slot* second = MakeSlot("Second", Labels{"x", "b"});
  // First and Second both carry b. The later one takes the badge and is named first in the report,
  // while Unlabelled adds a warning to the search.
  bus().Publish(SlotChannel::AttachPrefab(Prototype("badge"), "b"));
  EXPECT_EQ(Children(second->GetSceneObject()), "badge ");
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "Duplicate slot found on scene: b, a bug will certainly occur.Second&First"));
  EXPECT_TRUE(logs.Contains(LogLevel::Warning, "Found Slot without labels on Unlabelled"));
  EXPECT_EQ(attached, (std::vector<std::string>{"badge in b"}));
}

TEST_F(SlotsTest, APrefabThatDoesNotFitIsDestroyedAndTheSlotKeepsItsContent) {
  Slot* slot = MakeSlot("Holder", Labels{"sub"});
  bus().Publish(SlotChannel::AttachPrefab(Prototype("sub_item"), "sub"));
  // Both a plain and a pooled copy are tried, since a rejected pooled one must also not stay
  // counted as spawned.
  for (bool pooled : {false, true}) {
    SlotChannel::AttachPrefab request("test_feature", "badge", "sub", nullptr, nullptr, pooled);
    bus().Publish(request);
    EXPECT_TRUE(logs.Contains(LogLevel::Exception, "Slot with labels: Holder labels : sub  does not fit badge labels : b "));
  }
  // Ends the frame, so that copies marked for destruction are gone and the list shows the original
  // content alone.
  Step();
  EXPECT_EQ(Children(slot->GetSceneObject()), "sub_item ");
  EXPECT_EQ(platform::ObjectPool::Instance().SpawnedCount("test_feature/default/badge"), 0);
  // Nothing is published here: an unknown resource already throws while the message is being
  // built.
  EXPECT_THROW(SlotChannel::AttachPrefab("test_feature", "nothing", "sub"), Exception);
}

TEST_F(SlotsTest, AttachingReplacesTheContentNamesItAndCallsBack) {
  Slot* slot = MakeSlot("Holder", Labels{"b"});
  int atAttached = 0;
  slot->AtAttached.AddListener([&] { ++atAttached; });
  SceneObject* built = nullptr;
  bus().Publish(SlotChannel::AttachPrefab("test_feature", "card", "b", [&](SceneObject* o) { built = o; }));
  bus().Publish(SlotChannel::AttachPrefab(FeatureSkinElementSlugs("test_feature", "badge"), "b"));
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(built->Name(), "card");
  // No Step has run, so the replaced card is still a child, marked as going.
  EXPECT_EQ(Children(slot->GetSceneObject()), "~card badge ");
  // Fired once per attachment, here for card and then for badge.
  EXPECT_EQ(atAttached, 2);
  bus().Publish(SlotChannel::DetachPrefab("b"));
  EXPECT_EQ(Children(slot->GetSceneObject()), "~card ~badge ");
  // An unknown slot is logged as an exception and not thrown to the publisher.
  bus().Publish(SlotChannel::DetachPrefab("nowhere"));
  EXPECT_TRUE(logs.Contains(LogLevel::Exception, "Missing slot GO nowhere"));
}

TEST_F(SlotsTest, AnExistingObjectMovesIntoItsSlotOrIsDestroyed) {
  Slot* slot = MakeSlot("Holder", Labels{"b"});
  auto* object = platform::CreateUiObject("live");
  auto* insertable = object->AddComponent<Insertable>();
  insertable->labels = Labels{"b"};
  object->GetTransform().SetLocalPosition({5.0f, 5.0f, 0.0f});
  bus().Publish(SlotChannel::AttachGameObject(insertable, "b"));
  EXPECT_EQ(object->Parent(), slot->GetSceneObject());
  // The live object itself is moved, not copied, and its earlier offset of 5 is reset to 0 inside
  // the slot.
  EXPECT_EQ(object->GetTransform().LocalPosition().x, 0.0f);
  auto* stranger = platform::CreateUiObject("stranger")->AddComponent<Insertable>();
  stranger->labels = Labels{"z"};
  bus().Publish(SlotChannel::AttachGameObject(stranger, "nowhere"));
  EXPECT_FALSE(stranger->GetSceneObject()->IsPendingDestroy());  // no slot: left alone
  MakeSlot("Plain", Labels{"p"});
  // This time a slot is found, but its label p does not match z, so the object is destroyed.
  bus().Publish(SlotChannel::AttachGameObject(stranger, "p"));
  EXPECT_TRUE(stranger->GetSceneObject()->IsPendingDestroy());
}

TEST_F(SlotsTest, ModalSlotsAreMadeOnDemandAndTheNewestIsDrawnInFront) {
  SceneObject* modalLayer = root->Find("CanvasScaledHolder/CanvasModal");
  RecordingNode node("modal", journal);
  auto attach = [&](const char* resource, const char* slotName) {
    auto* insertable = ResourceLoader::LoadPrefab("test_feature", resource)->Prototype()->GetComponent<Modals::ModalInsertable>();
    bus().PublishWithFeedback(SlotChannel::AttachModal(insertable, slotName, resource, std::make_shared<ModalScreen>(),
                                                       &node, [](auto, auto*) {}, [](SceneObject*) {}));
  };
  attach("modal", "slot_modal");
  attach("other_modal", "slot_other");
  EXPECT_EQ(Children(modalLayer), "slot_modal slot_other ");
  SceneObject* made = modalLayer->Find("slot_modal");
  // A slot made on demand gets its name as its label too; without it the modal would not fit.
  EXPECT_EQ(made->GetComponent<Slot>()->labels, Labels{"slot_modal"});
  attach("modal", "slot_modal");
  // Using slot_modal again keeps the same slot but moves it after slot_other, and the last child
  // is drawn in front.
  EXPECT_EQ(Children(modalLayer), "slot_other slot_modal ");
  EXPECT_EQ(Children(made), "~ModalBase ModalBase ");

  bus().Publish(SlotChannel::DetachModal("slot_missing", std::make_shared<ModalScreen>(), true));
  EXPECT_TRUE(logs.Contains(LogLevel::Exception, "atDetachModal Missing modal in slot slot_missing from scene"));
  // Detaching from an unknown slot reports it, yet leaves a slot of that name in the layer.
  EXPECT_NE(modalLayer->Find("slot_missing"), nullptr);
  bus().Publish(SlotChannel::DetachModal("slot_modal", std::make_shared<ModalScreen>(), true));
  // The list is empty without a Step and without a "~", so this detach removes the content at
  // once.
  EXPECT_EQ(Children(made), "");
}

TEST_F(SlotsTest, ASlotFoundByNameWithoutLabelsFitsNothing) {
  SceneObject* modalLayer = root->Find("CanvasScaledHolder/CanvasModal");
  // The object has the right name but no labels. Being found by name, it is used as it is, and the
  // modal then does not fit.
  platform::CreateUiObject("slot_modal", modalLayer)->AddComponent<Slot>()->labels = Labels{};
  RecordingNode node("modal", journal);
  auto* insertable = ResourceLoader::LoadPrefab("test_feature", "modal")->Prototype()->GetComponent<Modals::ModalInsertable>();
  bus().Publish(SlotChannel::AttachModal(insertable, "slot_modal", "modal", std::make_shared<ModalScreen>(), &node,
                                         [](auto, auto*) {}, [](SceneObject*) {}));
  EXPECT_TRUE(logs.Contains(LogLevel::Exception, "Slot with labels: slot_modal labels :  does not fit modal labels : slot_modal "));
}

TEST_F(SlotsTest, AForcedAttachMakesASlotNamedAfterTheLabel) {
  SceneObject* popupLayer = root->Find("CanvasScaledHolder/CanvasPopup");
  // This slot has the label b under another object name. The forced attach goes by name and makes
  // a slot called "b" beside it, after which two slots share the label and the duplicate is
  // reported.
  MakeSlot("Differently", Labels{"b"}, popupLayer);
  SceneObject* copy = nullptr;
  bus().Publish(SlotChannel::ForceAttachGameObject("b", Navigation::ScreenType::Popup, "test_feature", "badge",
                                                   [&](SceneObject* o) { copy = o; }));
  ASSERT_NE(copy, nullptr);
  SceneObject* made = popupLayer->Find("b");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(copy->Parent(), made);
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "Duplicate slot found on scene: b"));
}

TEST_F(SlotsTest, AWatcherFillsTheSubSlotOfEveryAttachedView) {
  MakeSlot("Main", Labels{"main"});
  auto* watcher = services->AddComponent<RAVazuruzud::SlotWatcher>();
  watcher->featureSlug = "test_feature";
  watcher->prefabSlug = "sub_item";
  Step();
  // Each view brings a new sub slot, and the watcher answers its announcement by attaching
  // sub_item there. The chain ends at sub_item, whose template holds no slot.
  for (int i = 0; i < 2; ++i) bus().Publish(SlotChannel::AttachPrefab(Prototype("view_with_subslot"), "main"));
  EXPECT_EQ(attached, (std::vector<std::string>{"view_with_subslot in main", "sub_item in sub", "view_with_subslot in main",
                                                "sub_item in sub"}));
}

// Searches by name look at the list of every slot; what happens to a slot after it was made must
// show in the next search as a walk of the scene would see it.
TEST_F(SlotsTest, ASearchByNameSeesEachChangeToTheSlots) {
  struct Case {
    // A plain function pointer, so the lambdas capture nothing and receive the fixture and the
    // slot as parameters.
    const char* name;
    // Changes the scene; returns the object the search for "b" under `screens` must find.
    SceneObject* (*change)(SlotsTest& t, Slot* slot);
    const char* log = nullptr;  // a report the search must make
  };
  const Case cases[] = {
      {"as it was made", [](SlotsTest&, Slot* slot) { return slot->GetSceneObject(); }},
      {"destroyed",
       [](SlotsTest&, Slot* slot) -> SceneObject* {
         SceneObject::DestroyImmediate(slot->GetSceneObject());
         return nullptr;
       }},
      {"being destroyed at the end of the frame",
       [](SlotsTest&, Slot* slot) {
         // Destroy is deferred, so the search still returns the slot within this frame, unlike
         // after DestroyImmediate.
         SceneObject::Destroy(slot->GetSceneObject());
         return slot->GetSceneObject();
       }},
      {"given another label",
       [](SlotsTest&, Slot* slot) -> SceneObject* {
         // Labels can change after creation, so the search must go by the current ones.
         slot->labels = Labels{"c"};
         return nullptr;
       }},
      {"moved out from under the parent searched",
       [](SlotsTest& t, Slot* slot) -> SceneObject* {
         slot->GetSceneObject()->SetParent(t.root->Find("CanvasScaledHolder/CanvasPopup"));
         return nullptr;
       }},
      {"with a second slot of the label",
       [](SlotsTest& t, Slot*) { return t.MakeSlot("Later", Labels{"b"})->GetSceneObject(); },
       "Duplicate slot found on scene: b, a bug will certainly occur.Later&Kept"},
      {"with a slot without labels",
       [](SlotsTest& t, Slot* slot) {
         t.MakeSlot("Bare", std::nullopt);
         return slot->GetSceneObject();
       },
       "Found Slot without labels on Bare"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Slot* slot = MakeSlot("Kept", Labels{"a", "b"});
    // Searching before the change proves the slot could be found and gives any remembered result
    // the chance to go stale.
    ASSERT_EQ(slots->FindSlotByName("b", screens), slot->GetSceneObject());
    SceneObject* want = c.change(*this, slot);
    EXPECT_EQ(slots->FindSlotByName("b", screens), want);
    if (c.log != nullptr) {
      EXPECT_TRUE(logs.Contains(c.log)) << c.log;
    }
    // Clears the layer for the next case. Destroy defers the removal, so the child list does not
    // change under the loop.
    for (const auto& child : screens->Children()) {
      if (child != nullptr && !child->IsPendingDestroy()) SceneObject::Destroy(child.get());
    }
    // One case moved its slot to the popup layer, which the loop above does not reach.
    if (SceneObject* moved = root->Find("CanvasScaledHolder/CanvasPopup/Kept")) SceneObject::Destroy(moved);
    // Without this frame the old "Kept" would still be found beside the one the next case makes.
    Step();
  }
}

TEST_F(SlotsTest, TheManagerAnnouncesItself) {
  SlotManager* announced = nullptr;
  // Nothing is published in this test. The manager's announcement is kept on the bus, so a
  // listener added later receives it during AddListener.
  bus().AddListener<StickyChannel::ProviderRequestAsync<SlotManager>>(
      this, [&](StickyChannel::ProviderRequestAsync<SlotManager>& e) { announced = e.Instance(); });
  EXPECT_EQ(announced, slots);
  // With a null parent, a name that no slot carries still gives null.
  EXPECT_EQ(slots->FindSlotByName("nothing", nullptr), nullptr);
}

}  // namespace
}  // namespace Quenfold::Testing
