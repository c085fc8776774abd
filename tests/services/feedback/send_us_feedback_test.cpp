#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "account/dxl/dxl_document.h"
#include "account/dxl_manager.h"
#include "core/app/qf_module_manager_mockup.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/config/config_base_urls.h"
#include "core/config/config_manager.h"
#include "core/config/config_reader.h"
#include "core/config/config_urls.h"
#include "core/storage/key_value_settings.h"
#include "core/storage/qf_player_prefs.h"
#include "core/time/persistent_connection.h"
#include "navigation/core/modal.h"
#include "navigation/core/modal_channel.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/node_factory.h"
#include "navigation/flows/orlun_navigation_channel.h"
#include "navigation/navigation_fixture.h"
#include "net/persistent_connection_channel.h"
#include "net/persistent_connection_qf_module.h"
#include "net/web/web_request_qf_module.h"
#include "platform/system/application.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "round/deals/shuffle_id_usage_manager.h"
#include "services/feedback/feedback_details.h"
#include "services/feedback/send_us_feedback_modal.h"
#include "services/feedback/send_us_feedback_view_model.h"
#include "services/localization/language.h"
#include "services/send_us_feedback_channel.h"
#include "support/net/loopback_server.h"

namespace Quenfold::Testing {
namespace {

TEST(FeedbackEmailTest, TheWholeAddressMustBeMadeOfNames) {
  struct Case {
    const char* address;
    bool valid;
  };
  const std::vector<Case> cases{
      {"player@example.com", true},
      {"first.last+cards@mail.example.co.uk", true},
      {"o'brien@example.ie", true},
      {"player@localhost", false},                  // no dot after the at sign
      {" player@example.com", false},               // a leading blank
      {"player@example.com ", false},               // a trailing blank
      {"player@example.com, other@example.org", false},
      // Two written together: the first name swallows the second's, and "@example.org" is left.
      {"player@example.comother@example.org", false},
      {"игрок@пример.рф", true},                      // letters of any script
      {"プレイヤー@例え.日本", true},
      {"player@@example.com", false},
      {"@example.com", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(SendUsFeedbackViewModel::EmailIsValid(c.address), c.valid);
  }
}

// The socket side of the persistent connection: keeps each call for the test to answer.
class HeldSocketCalls : public IPersistentConnectionManager {
 public:
  struct Call {
    std::string url;
    StringDictionary parameters;
    float timeout;
    WebRequestResponse onSuccess;
    WebRequestResponse onFail;
  };

  PersistentConnectionStatus GetCurrentStatus() const override { return PersistentConnectionStatus::Connected; }
  std::int64_t GetServerTimestampOffset() const override { return 0; }
  void WebRequest(const std::string& url, const StringDictionary& parameters, WebRequestResponse onSuccess,
                  WebRequestResponse onFail, float timeout) override {
    calls.push_back({url, parameters, timeout, std::move(onSuccess), std::move(onFail)});
  }

  // The call's parameters as the service reads them out of the envelope.
  static nlohmann::json Opened(const Call& call) {
    const std::string stamp = *call.parameters.Find("__zqkt");
    const qftest::OpenedEnvelope opened =
        qftest::OpenEnvelope(*call.parameters.Find("__zqkq"), stamp.substr(stamp.size() - 3));
    return nlohmann::json::parse(opened.innerText);
  }

  std::vector<Call> calls;
};

class SendUsFeedbackTest : public NavigationTest {
 protected:
  static constexpr const char* kApiBase = "https://api.test";

  SendUsFeedbackTest() {
    Language::ResetForTests();
    QFPlayerPrefs::ResetForTests();
    KeyValueSettings::ResetForTests();
    Language::Create<Language>();
    platform::Application::SetDebugBuildForTests(false);
    modules.AddFakeModule(std::make_unique<PersistentConnectionQFModule>());
    modules.AddFakeModule(std::make_unique<WebRequestQFModule>());
    IPersistentConnectionManager::SetInstance(&socket);
    ConfigReader reader(std::string(R"({"class":"ConfigBaseUrls","configType":"Staging","qfapi_base":")") + kApiBase + "\"}",
                        "ConfigBaseUrls.json");
    auto urls = std::make_shared<ConfigBaseUrls>();
    urls->Read(reader);
    ConfigManager::ConfigUrls().SetConfigBaseUrls(urls);
    SendUsFeedbackModal::RegisterTemplate(*bundle);
    BuildNavigationScene();
    EventBus::Instance().AddListener<SendUsFeedbackChannel::SendUsFeedbackSend>(this, [this](auto&) { ++sends; });
    EventBus::Instance().AddListener<PersistentConnectionChannel::Disconnect>(this, [this](auto&) { ++disconnects; });
  }
  ~SendUsFeedbackTest() override {
    EventBus::Instance().RemoveAllListeners(this);
    IPersistentConnectionManager::SetInstance(nullptr);
    modules.Destroy();
    platform::Application::SetDebugBuildForTests(wasDebugBuild);
    Language::ResetForTests();
    QFPlayerPrefs::ResetForTests();
    KeyValueSettings::ResetForTests();
  }

  // Opens the form as the settings' entry does; answers its view model.
  SendUsFeedbackViewModel* Open() {
    node = Navigation::NodeFactory::Create("SendUsFeedbackScreen");
    if (node == nullptr || !node->IsValid({})) return nullptr;
    node->Attach(std::make_shared<Orlun::SinglePlayerNavigationChannel::SendUsFeedbackScreen>(), {});
    if (node->modalView() == nullptr) return nullptr;
    node->ShowModal();
    node->SetStartEnterAnimationAllowed([] {});
    node->AfterEnterAnimationFinished();
    Step(30);
    return node->modalView()->myContentGO->GetComponentInChildren<SendUsFeedbackViewModel>();
  }
  static void Fill(SendUsFeedbackViewModel* form, const std::string& email, const std::string& message) {
    form->inputFieldEmail->SetText(email);
    form->inputFieldMessage->SetText(message);
  }
  // A tap on send, a second of game time later than the last one.
  void TapSend(SendUsFeedbackViewModel* form) {
    form->buttonSendFeedback->OnClick().Invoke();
    Step(70);
  }
  bool Finished() const { return node->modalView()->finished; }
  // The close button or the back key, as the modal's frame reports them.
  void Close(bool backButton) {
    Events::ModalChannel::AtModalTouchClose close(backButton);
    node->modalView()->GetModel()->myBus().Publish(close);
  }
  bool CloseButtonShown() const {
    const platform::SceneObject* close = node->modalView()->myCloseButton.Get();
    return close != nullptr && close->ActiveInHierarchy();
  }
  static bool BlockerShown(SendUsFeedbackViewModel* form) { return form->loadingBlocker->ActiveSelf(); }
  static void Answer(HeldSocketCalls::Call& call, bool success, int status, const char* body) {
    (success ? call.onSuccess : call.onFail)(success ? std::nullopt : std::optional<std::string>("failed"), status,
                                               std::string(body));
  }

  const bool wasDebugBuild = platform::Application::IsDebugBuild();
  QFModuleManagerMockup modules;
  HeldSocketCalls socket;
  std::unique_ptr<Navigation::Node> node;
  int sends = 0;
  int disconnects = 0;
};

TEST_F(SendUsFeedbackTest, ASendPostsTheAddressMessageAndDetailsOverTheSocketAndSuccessCloses) {
  SendUsFeedbackViewModel* form = Open();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(CloseButtonShown());
  Fill(form, "player@example.com", "The cards stick.");
  TapSend(form);

  ASSERT_EQ(socket.calls.size(), 1u);
  EXPECT_EQ(sends, 1);
  EXPECT_EQ(socket.calls[0].url, SendUsFeedbackViewModel::GetFeedbackApiUrl(1, "Feedback"));
  EXPECT_EQ(socket.calls[0].url.rfind(std::string(kApiBase) + "/", 0), 0u);
  EXPECT_FLOAT_EQ(socket.calls[0].timeout, 20000.0f);
  const nlohmann::json sent = HeldSocketCalls::Opened(socket.calls[0]);
  EXPECT_EQ(sent.at("email"), "player@example.com");
  EXPECT_EQ(sent.at("message"), "The cards stick.");
  const nlohmann::json details = nlohmann::json::parse(sent.at("params").get<std::string>());
  EXPECT_TRUE(details.contains("device_id"));
  EXPECT_TRUE(BlockerShown(form));
  EXPECT_FALSE(CloseButtonShown());
  EXPECT_FALSE(Finished());

  Answer(socket.calls[0], true, 200, "{}");
  Step();
  EXPECT_FALSE(BlockerShown(form));
  EXPECT_TRUE(Finished());
  EXPECT_EQ(disconnects, 0);
  // The closed form no longer resends at a connect.
  EventBus::Instance().Publish(PersistentConnectionChannel::OnConnectRequestFinished(true, false));
  EXPECT_EQ(socket.calls.size(), 1u);
}

TEST_F(SendUsFeedbackTest, AWrongAddressOrAnEmptyMessageShakesItsTitleAndSendsNothing) {
  struct Case {
    const char* name;
    const char* email;
    const char* message;
  };
  const std::vector<Case> cases{{"empty address", "", "Hello"},
                                {"address without a dot", "player@example", "Hello"},
                                {"address with a blank", "player@example.com ", "Hello"},
                                {"empty message", "player@example.com", ""}};
  SendUsFeedbackViewModel* form = Open();
  ASSERT_NE(form, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fill(form, c.email, c.message);
    const platform::SceneObject* shaken =
        (std::string(c.message).empty() ? form->messageTitle : form->emailTitle)->GetSceneObject();
    const float restX = shaken->GetTransform().LocalPosition().x;
    form->buttonSendFeedback->OnClick().Invoke();
    Step(3);
    EXPECT_NE(shaken->GetTransform().LocalPosition().x, restX) << "the title shakes";
    Step(70);
    EXPECT_FLOAT_EQ(shaken->GetTransform().LocalPosition().x, restX) << "and comes back";
    EXPECT_FALSE(BlockerShown(form));
  }
  EXPECT_TRUE(socket.calls.empty());
  EXPECT_EQ(sends, 0);
}

TEST_F(SendUsFeedbackTest, ASecondTapWithinASecondStartsNoSecondRequest) {
  SendUsFeedbackViewModel* form = Open();
  ASSERT_NE(form, nullptr);
  form->hasErrorPopup = false;  // the form stays open to taps after a failure
  Fill(form, "player@example.com", "Hello");
  form->buttonSendFeedback->OnClick().Invoke();
  Step();
  ASSERT_EQ(socket.calls.size(), 1u);
  Answer(socket.calls[0], false, 500, "refused");
  Step(10);
  form->buttonSendFeedback->OnClick().Invoke();
  Step();
  EXPECT_EQ(socket.calls.size(), 1u);
  EXPECT_EQ(sends, 1);
  Step(60);
  form->buttonSendFeedback->OnClick().Invoke();
  EXPECT_EQ(socket.calls.size(), 2u);
}

TEST_F(SendUsFeedbackTest, AnUnansweredRequestDropsTheConnectionAndIsSentAgainAtTheNextConnect) {
  SendUsFeedbackViewModel* form = Open();
  ASSERT_NE(form, nullptr);
  Fill(form, "player@example.com", "First words");
  TapSend(form);
  ASSERT_EQ(socket.calls.size(), 1u);
  Answer(socket.calls[0], false, 408, "Local Time Out");
  Step();
  EXPECT_TRUE(form->failedToSendFeedback);
  EXPECT_EQ(disconnects, 1);
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "Send us feedback FAIL: 408 : "));
  // The error popup shows inside the blocker; the close button stays hidden.
  EXPECT_TRUE(BlockerShown(form));
  EXPECT_FALSE(form->loadingObject->ActiveSelf());
  EXPECT_FALSE(CloseButtonShown());

  // A connect that failed changes nothing; the next good one sends the fields as they are now.
  EventBus::Instance().Publish(PersistentConnectionChannel::OnConnectRequestFinished(false, false));
  EXPECT_EQ(socket.calls.size(), 1u);
  form->inputFieldMessage->SetText("Edited words");
  EventBus::Instance().Publish(PersistentConnectionChannel::OnConnectRequestFinished(true, false));
  ASSERT_EQ(socket.calls.size(), 2u);
  EXPECT_EQ(sends, 2);
  EXPECT_EQ(HeldSocketCalls::Opened(socket.calls[1]).at("message"), "Edited words");
  Answer(socket.calls[1], true, 200, "{}");
  Step();
  EXPECT_TRUE(Finished());
}

TEST_F(SendUsFeedbackTest, AServerErrorIsShownForThePlayerToRetryWithoutDroppingTheConnection) {
  SendUsFeedbackViewModel* form = Open();
  ASSERT_NE(form, nullptr);
  Fill(form, "player@example.com", "Hello");
  TapSend(form);
  ASSERT_EQ(socket.calls.size(), 1u);
  Answer(socket.calls[0], false, 500, "refused");
  Step();
  EXPECT_FALSE(form->failedToSendFeedback);
  EXPECT_EQ(disconnects, 0);
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "Send us feedback FAIL: 500 : refused"));
  // The details never reach the log.
  EXPECT_FALSE(logs.Contains("device_id"));
  EventBus::Instance().Publish(PersistentConnectionChannel::OnConnectRequestFinished(true, false));
  EXPECT_EQ(socket.calls.size(), 1u);

  // The popup's button takes it away and gives the form and its close button back.
  platform::Button* ok = form->loadingBlocker->Find("ErrorPopup")->Find("ErrorPopupButton")->GetComponent<platform::Button>();
  ok->OnClick().Invoke();
  Step(30);
  EXPECT_FALSE(BlockerShown(form));
  EXPECT_TRUE(form->loadingObject->ActiveSelf());
  EXPECT_TRUE(CloseButtonShown());
  TapSend(form);
  EXPECT_EQ(socket.calls.size(), 2u);
}

TEST_F(SendUsFeedbackTest, WithoutAPopupAFailureOnlyHidesTheBlocker) {
  SendUsFeedbackViewModel* form = Open();
  ASSERT_NE(form, nullptr);
  form->hasErrorPopup = false;
  Fill(form, "player@example.com", "Hello");
  TapSend(form);
  ASSERT_EQ(socket.calls.size(), 1u);
  Answer(socket.calls[0], false, -1, "");
  Step();
  EXPECT_FALSE(BlockerShown(form));
  EXPECT_FALSE(CloseButtonShown());
  EXPECT_EQ(disconnects, 1);
  // The back key still closes the form.
  Close(true);
  EXPECT_TRUE(Finished());
}

TEST_F(SendUsFeedbackTest, TheCloseButtonAndTheBackKeyCloseTheForm) {
  for (bool backButton : {false, true}) {
    SCOPED_TRACE(backButton);
    SendUsFeedbackViewModel* form = Open();
    ASSERT_NE(form, nullptr);
    Close(backButton);
    EXPECT_TRUE(Finished());
    Step(60);
  }
  EXPECT_TRUE(socket.calls.empty());
}

// The details: every member a text, in order; missing sources give empty texts.
class FeedbackDetailsTest : public NavigationTest {};

TEST_F(FeedbackDetailsTest, MissingSourcesGiveEmptyTextsAndNoScenario) {
  const FeedbackDetails details = FeedbackDetails::Collect(nullptr, nullptr, nullptr, nullptr);
  std::vector<std::string> names;
  for (const auto& [name, value] : details.members) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"app_name", "app_version", "platform", "dxl_id", "btoken", "device_id",
                                             "device_model", "device_name", "os_version", "screen_resolution",
                                             "shuffle_id", "ai_helper_level", "ai_helper_magic", "order_id_history"}));
  for (const char* empty : {"dxl_id", "btoken", "shuffle_id", "ai_helper_level", "ai_helper_magic", "order_id_history"}) {
    SCOPED_TRACE(empty);
    ASSERT_NE(details.Find(empty), nullptr);
    EXPECT_EQ(*details.Find(empty), "");
  }
  const nlohmann::ordered_json object = nlohmann::ordered_json::parse(details.ToJsonText());
  ASSERT_EQ(object.size(), names.size());
  EXPECT_EQ(object.begin().key(), "app_name");
  for (const auto& [name, value] : object.items()) EXPECT_TRUE(value.is_string()) << name;
}

TEST_F(FeedbackDetailsTest, TheDocumentAndTheRoundsHelperMovesAreSent) {
  DXLManager cloud;
  DXLDocument document{std::nullopt, "ORL1"};
  document.dxlID = "doc-42";
  cloud.currentDocument = &document;
  QFPlayerPrefs::ResetForTests();
  {
    ShuffleIDUsageManager usage;
    const FeedbackDetails withoutRound = FeedbackDetails::Collect(&cloud, nullptr, nullptr, &usage);
    EXPECT_EQ(*withoutRound.Find("dxl_id"), "doc-42");
    EXPECT_EQ(withoutRound.Find("ai_helper_scenario"), nullptr);
  }
  // A round under way (kept from the last start): one mid-round and one late magic move of the helper.
  QFPlayerPrefs::SetPref(ShuffleIDUsageManager::roundDataPPKey,
                         ShuffleIDUsageManager::RoundData(7, 2, {60, 120}, {}).ToString());
  ShuffleIDUsageManager usage;
  const FeedbackDetails inRound = FeedbackDetails::Collect(&cloud, nullptr, nullptr, &usage);
  ASSERT_NE(inRound.Find("ai_helper_scenario"), nullptr);
  EXPECT_EQ(*inRound.Find("ai_helper_scenario"), "D");
  EXPECT_EQ(inRound.members.back().first, "ai_helper_scenario");
  QFPlayerPrefs::ResetForTests();
}

}  // namespace
}  // namespace Quenfold::Testing
