/*
 * Runs the update prompt as a real modal in a navigation scene. The fixture publishes a manager as
 * a sticky event, Open creates the node by name and takes it through attaching, showing and the
 * end of its enter animation, and the tests then work on the modal inside. The view count is kept
 * in the player preferences and carries over from one opening to the next, which is what makes the
 * prompt impossible to close after enough views.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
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
#include "platform/ui/text.h"
#include "services/localization/language.h"
#include "services/nagging/nagging_manager.h"
#include "services/nagging/nagging_screen_modal.h"
#include "services/nagging/nagging_screen_node.h"

namespace Quenfold::Testing {
namespace {

class NaggingScreenModalTest : public NavigationTest {
 protected:
  NaggingScreenModalTest() {
    Language::ResetForTests();
    QFPlayerPrefs::ResetForTests();
    KeyValueSettings::ResetForTests();
    platform::UrlOpener::ResetForTests();
    Language::Create<Language>();
    // The template goes into the bundle before the scene is built and before a node is opened, so
    // that the modal's content can be found.
    NaggingScreenNode::RegisterTemplate(*bundle);
    BuildNavigationScene();
    EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<NaggingManager>>(&nagging));
  }
  ~NaggingScreenModalTest() override {
    // The sticky event points at the nagging member. This body runs before the members are
    // destroyed, so the pointer is off the bus in time.
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<NaggingManager>>();
    Language::ResetForTests();
    QFPlayerPrefs::ResetForTests();
    KeyValueSettings::ResetForTests();
    platform::UrlOpener::ResetForTests();
  }

  // Opens the prompt as the start queue or the debug command does; answers its content.
  NaggingScreenModal* Open() {
    // Assigning the new node destroys the one from the previous call, so a modal pointer from an
    // earlier Open must not be used any more.
    node = Navigation::NodeFactory::Create("NaggingScreen");
    node->Attach(std::make_shared<RAVazuruzud::QFNavigationChannel::NaggingScreen>(QFScreen::ScreenType::Popup), true);
    // Without a modal view there is nothing to show; the tests stop at their null check.
    if (node->modalView() == nullptr) return nullptr;
    node->ShowModal();
    node->SetStartEnterAnimationAllowed([] {});
    node->AfterEnterAnimationFinished();
    Step(30);
    return node->modalView()->myContentGO->GetComponentInChildren<NaggingScreenModal>();
  }
  bool CloseButtonShown() const {
    const platform::SceneObject* close = node->modalView()->myCloseButton.Get();
    // A button that is active itself but sits under an inactive parent does not count as shown.
    return close != nullptr && close->ActiveInHierarchy();
  }

  NaggingManager nagging;
  std::unique_ptr<Navigation::Node> node;
};

TEST_F(NaggingScreenModalTest, WithThreeSessionsTheFirstThreeViewsCloseAndTheFourthStays) {
  QFPlayerPrefs::SetPref(NaggingManager::naggingSessionsKey, 3);
  for (int view = 1; view <= 4; ++view) {
    SCOPED_TRACE(view);
    NaggingScreenModal* modal = Open();
    ASSERT_NE(modal, nullptr);
    // With 3 sessions, views 1 to 3 can be closed and view 4 cannot.
    const bool closable = view <= 3;
    EXPECT_EQ(modal->CanClose(), closable);
    EXPECT_EQ(CloseButtonShown(), closable);
    // The back key first, then the close button.
    for (bool backButton : {true, false}) {
      // While closing is allowed, the back key already finishes the modal and the second request
      // must do no harm. On the fourth view both are refused.
      Events::ModalChannel::AtModalTouchClose close(backButton);
      modal->AtModalClickClose(close);
    }
    EXPECT_EQ(node->modalView()->finished, closable);
    // These frames let a closing modal run on before the next pass replaces its node.
    Step(60);
  }
  // The fourth view is counted as well, although it could not be closed.
  EXPECT_EQ(QFPlayerPrefs::GetPref(NaggingManager::naggingKey, 0), 4);
}

TEST_F(NaggingScreenModalTest, ItsButtonOpensTheStorePageAndTheModalStays) {
  NaggingScreenModal* modal = Open();
  ASSERT_NE(modal, nullptr);
  EXPECT_NE(modal->text->GetText().find("A new version of"), std::string::npos);
  // Invoking the click event stands in for a tap. It must open exactly one address, the store
  // page, without finishing the modal.
  modal->button->OnClick().Invoke();
  EXPECT_EQ(platform::UrlOpener::Opened(), std::vector<std::string>{ConfigManager::ConfigStore().GetFullStoreUrl()});
  EXPECT_FALSE(node->modalView()->finished);
}

}  // namespace
}  // namespace Quenfold::Testing
