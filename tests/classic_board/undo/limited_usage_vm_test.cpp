/*
 * Checks that a usage counter's view follows its model: the label shows the quantity, the buttons
 * can lock when it runs out, and a replaced or destroyed view stops listening. The view either
 * makes its own model on the first Step, from the fields set before it, or gets one through
 * AttachModel. The fixture therefore builds the objects but does not step.
 */
#include "classic_board/undo/limited_usage_vm.h"

#include <gtest/gtest.h>

#include <memory>

#include "classic_board/undo/limited_usage_model.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/rect_transform.h"
#include "support/core_fixture.h"

namespace Quenfold {
namespace {

// A counter with a label and two buttons under it, one of them inactive.
class LimitedUsageVMTest : public CoreTest {
 protected:
  LimitedUsageVMTest() {
    platform::SceneObject* root = platform::CreateUiObject("Undos");
    label = platform::CreateUiObject("Count", root)->AddComponent<platform::Text>();
    active = platform::CreateUiObject("Button", root)->AddComponent<platform::Button>();
    platform::SceneObject* hidden = platform::CreateUiObject("Hidden", root);
    inactive = hidden->AddComponent<platform::Button>();
    // Made inactive after its button is added, so that the depletion test can show that the search
    // for controls includes inactive objects.
    hidden->SetActive(false);
    view = root->AddComponent<LimitedUsageVM>();
    view->textsToUpdateQuantity = {label};
  }

  platform::Text* label = nullptr;
  platform::Button* active = nullptr;
  platform::Button* inactive = nullptr;
  LimitedUsageVM* view = nullptr;
};

TEST_F(LimitedUsageVMTest, ItsOwnModelCountsDownInTheLabels) {
  // Both fields are set before Step, because the model is built from them there.
  view->defaultQuantity = 2;
  view->ID = "undo";
  Step();
  ASSERT_NE(view->model, nullptr);
  EXPECT_EQ(view->model->debugName, "undo");
  EXPECT_EQ(label->GetText(), "2");
  view->model->Use();
  EXPECT_EQ(label->GetText(), "1");
  view->model->Use();
  EXPECT_EQ(label->GetText(), "0");
  EXPECT_TRUE(active->Interactable()) << "controls stay unless asked";
  view->model->Reset();
  EXPECT_EQ(label->GetText(), "2");
}

TEST_F(LimitedUsageVMTest, DepletionLocksEveryControlUnderItInactiveOnesTooWhenAsked) {
  view->autoCreateModel = false;
  view->disableSelectablesAtDepletion = true;
  Step();
  // A quantity of 1, so that a single Use runs it out.
  auto model = std::make_shared<LimitedUsageModel>(1, "undo");
  view->AttachModel(model);
  EXPECT_TRUE(active->Interactable());
  model->Use();
  EXPECT_FALSE(active->Interactable());
  EXPECT_FALSE(inactive->Interactable());
}

// A model let go of, by a new one or by the view going, no longer reaches the view.
TEST_F(LimitedUsageVMTest, AModelLetGoOfNoLongerReachesTheView) {
  view->autoCreateModel = false;
  Step();
  EXPECT_EQ(view->model, nullptr);
  auto first = std::make_shared<LimitedUsageModel>(5, "first");
  // A listener that is not the view's. Detaching must take away the view's own entry and leave
  // this one, so the list ends at size 1 and not 0.
  first->AtQuantityUpdate.push_back([] {});
  view->AttachModel(first);
  EXPECT_EQ(label->GetText(), "5");
  auto second = std::make_shared<LimitedUsageModel>(3, "second");
  view->AttachModel(second);
  EXPECT_EQ(first->AtQuantityUpdate.size(), 1u) << "the model's other listener stays";
  EXPECT_TRUE(first->AtDepletion.empty());
  // This takes the first model from 5 to 4, yet the label must keep the 3 of the second.
  first->Use();
  EXPECT_EQ(label->GetText(), "3");

  platform::SceneObject::Destroy(view->GetSceneObject());
  // Lets the destruction take effect. The test still holds the second model, so a listener left in
  // it would call into a view that is gone.
  Step();
  EXPECT_TRUE(second->AtQuantityUpdate.empty());
  EXPECT_NO_THROW(second->Use());
}

}  // namespace
}  // namespace Quenfold
