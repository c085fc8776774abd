/*
 * Checks the debug panel that decides which item collections floors may draw. Its toggles and
 * force methods write weights, 0 for off and 100 for on, into the collections that OrlunResources
 * hands out, and the office reads those weights when it draws. The tests therefore change the
 * panel and then look at the weights or at the draws. A last test covers the panel's slot popup,
 * which passes the chosen kind to a callback.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "orlun/level/orlun_resources.h"
#include "orlun_view/floors/orlun_debug_collection_selector.h"
#include "orlun_view_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/toggle.h"

namespace Quenfold::OrlunViewTest {
namespace {

class OptionsPanelTest : public ViewTest {
 protected:
  OrlunDebugCollectionSelector* Panel() {
    auto* panel = OrlunDebugCollectionSelector::Create(canvas);
    Step();
    return panel;
  }
  static int WeightOf(const std::string& slug) {
    for (OrlunCollectionKeeper* c : OrlunResources::GetCollections(OrlunResources::kItemCollections)) {
      if (c->slug == slug) return c->GetWeight();
    }
    // An unknown slug gives -1, so a misspelt name cannot pass for a collection switched off,
    // whose weight is 0.
    return -1;
  }
};

TEST_F(OptionsPanelTest, ACollectionSwitchedOffIsNeverDrawnAgain) {
  OrlunDebugCollectionSelector* panel = Panel();
  ASSERT_TRUE(panel->toggles.contains("ModernCollection"));
  EXPECT_TRUE(panel->toggles.contains(OrlunDebugCollectionSelector::kOverrideSkin));
  // What floors 1 to 60 draw: with the panel in the scene, every collection that has a weight.
  auto drawn = [this] {
    std::set<std::string> slugs;
    // Floors and second argument are the same on each call, so a difference between two results
    // comes from the weights.
    for (int floor = 1; floor <= 60; ++floor) slugs.insert(::Quenfold::OrlunTest::SlugOf(office->GetRandomCollectionBasedOnWeight(floor, 4242)));
    return slugs;
  };
  EXPECT_TRUE(drawn().contains("ModernCollection"));
  panel->toggles["ModernCollection"]->SetIsOn(false);
  EXPECT_EQ(WeightOf("ModernCollection"), 0);
  const std::set<std::string> without = drawn();
  EXPECT_FALSE(without.contains("ModernCollection"));
  EXPECT_FALSE(without.contains("-")) << "every floor draws a collection";
  // Guards against the draws collapsing onto one or two collections once one is switched off.
  EXPECT_GT(without.size(), 2u);
  panel->toggles["ModernCollection"]->SetIsOn(true);
  EXPECT_EQ(WeightOf("ModernCollection"), 100);
  EXPECT_TRUE(drawn().contains("ModernCollection"));
}

TEST_F(OptionsPanelTest, ForcingAVariantLeavesOnlyItsCollections) {
  OrlunDebugCollectionSelector* panel = Panel();
  panel->ForceBasementCollections();
  for (OrlunCollectionKeeper* c : OrlunResources::GetCollections(OrlunResources::kItemCollections)) {
    const bool chosen = c->slug == OrlunDebugCollectionSelector::kBasementCollection;
    EXPECT_EQ(c->GetWeight(), chosen ? 100 : 0) << c->slug;
    // The toggles have to follow the forced weights too, or the panel would show a state that is
    // not in force.
    EXPECT_EQ(panel->toggles[c->slug]->IsOn(), chosen) << c->slug;
  }
  // Called straight after the basement was forced, so it must undo that choice: ModernCollection
  // goes from 0 back to 100 and the basement collection from 100 to 0.
  panel->ForceDefaultCollections();
  EXPECT_EQ(WeightOf(OrlunDebugCollectionSelector::kBasementCollection), 0);
  EXPECT_EQ(WeightOf(OrlunDebugCollectionSelector::kTrickOrTreatCollection), 0);
  EXPECT_EQ(WeightOf("ModernCollection"), 100);
}

TEST_F(OptionsPanelTest, TheSlotPopupHandsOnTheChosenKindAndHides) {
  OrlunDebugCollectionSelector* panel = Panel();
  std::vector<Container> chosen;
  // The callback holds chosen by reference and runs during the click below, while the vector is
  // still alive.
  panel->ShowSlotSelectionPopup({Container::A1, Container::B2}, [&chosen](Container kind) { chosen.push_back(kind); });
  ASSERT_TRUE(panel->slotSelectionContainer->ActiveSelf());
  ASSERT_EQ(panel->slotSelectionContainer->ChildCount(), 2u);
  // The buttons follow the order of the list, so child 1 stands for B2. One click both reports the
  // kind and hides the popup.
  panel->slotSelectionContainer->Child(1)->GetComponent<platform::Button>()->OnClick().Invoke();
  EXPECT_EQ(chosen, std::vector<Container>{Container::B2});
  EXPECT_FALSE(panel->slotSelectionContainer->ActiveSelf());
}

}  // namespace
}  // namespace Quenfold::OrlunViewTest
