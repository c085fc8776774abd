/*
 * Builds the rate-us modal and runs its two questions: first whether the player likes the game,
 * then, after a yes, whether they will rate it. Build() creates the objects, AtModalAttach fills
 * in the texts and returns to the first question, and the button handlers move on or finish. Which
 * question is open is not stored separately but read from whether the second text is active.
 * Showing the modal already marks it as shown, whatever the player answers.
 */
#include "services/rate_us/rate_view_model.h"

#include <string>
#include <utility>

#include "core/bus/event_bus.h"
#include "core/config/config_main.h"
#include "core/config/config_manager.h"
#include "core/config/config_store.h"
#include "core/util/logger.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/modal_channel.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/screens/screen_art.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "platform/system/url_opener.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "services/localization/localized_string.h"
#include "services/rate_us/rate_us_stand_ins.h"
#include "tournaments/navigation_channel_tournament.h"
#include "ui/widgets/ui_text_extension.h"

namespace Quenfold {

namespace {

constexpr float kRatePanelHeight = 640.0f;

// Registers the template during static initialisation; the variable exists only to run the lambda.
[[maybe_unused]] const bool rateViewModelRegistered = [] {
  RateViewModel::RegisterTemplate(*RuntimeFeatureBundle::InBuild());
  return true;
}();

// Passes the configured app name to the localized text under "application_name".
LocalizedString RateText(const char* key) {
  return LocalizedString::Get(key, LocalizationDictionary{std::make_pair(std::string("application_name"),
                                                                         ConfigManager::ConfigMain().App_name())});
}

platform::Button* RateButton(const char* name, platform::SceneObject* panel, platform::Color color, const char* key,
                             float x) {
  // The button is made with an empty caption, and its label then receives a localization key. At x
  // 170 and -170 the two 300-wide buttons stand 340 apart, which leaves a gap of 40.
  platform::Button* button = ScreenArt::MakeFocusButton(name, panel, {300.0f, 96.0f}, color, "", {x, -200.0f});
  if (platform::SceneObject* label = button->GetSceneObject()->Find("Label")) {
    UITextExtension::SetLocalizedKey(label->GetComponent<platform::Text>(), key);
  }
  return button;
}

}  // namespace

void RateViewModel::RegisterTemplate(RuntimeFeatureBundle& bundle) {
  bundle.AddTemplate(kFeatureSlug, "default", kModalResource, Build);
}

platform::SceneObject* RateViewModel::Build(platform::SceneObject* parent) {
  platform::SceneObject* panel = nullptr;
  platform::Text* title = nullptr;
  platform::SceneObject* content = ScreenArt::FramedModal(kModalResource, parent, kRatePanelHeight, "", &panel, &title);
  if (title != nullptr) UITextExtension::SetLocalizedKey(title, "RATE_US_TITLE");
  auto* model = content->AddComponent<RateViewModel>();
  // The save goes to the player's Orlun storage or cloud document as well, so that a new device
  // does not ask again.
  model->shouldSaveInDXLRateUsSeen = true;
  // Both boxes have the same size and position, so only one of them may be active at a time.
  platform::SceneObject* first = ScreenArt::Box("Screen1", panel, {760.0f, 230.0f}, ScreenArt::kCream, {0.0f, 40.0f});
  platform::SceneObject* second = ScreenArt::Box("Screen2", panel, {760.0f, 230.0f}, ScreenArt::kCream, {0.0f, 40.0f});
  model->screen1Transform = first;
  model->screen2Transform = second;
  // The two question texts start empty; AtModalAttach sets them, because they need the app name.
  model->doYouLikeText = ScreenArt::Label("DoYouLikeText", first, "", 44, ScreenArt::kInk);
  model->pleaseRateText = ScreenArt::Label("PleaseRateText", second, "", 40, ScreenArt::kInk);
  model->doYouLikeText->SetLineSpacing(1.2f);
  model->pleaseRateText->SetLineSpacing(1.2f);
  second->SetActive(false);
  model->yesGO = RateButton("yes_button", panel, ScreenArt::kGo, "RATE_US_YES", 170.0f)->GetSceneObject();
  model->noGO = RateButton("no_button", panel, ScreenArt::kStop, "RATE_US_NO", -170.0f)->GetSceneObject();
  return content;
}

void RateViewModel::AtModalAttach(Events::ModalChannel::AtModalAttach& e) {
  if (platform::Application::IsDebugBuild()) Logger::Info("RateUs: attached");
  myModalView = e.modalViewModel;
  // This text's own active flag marks the second step, so it must be off here; otherwise a reused
  // prompt would take its first yes as consent to rate.
  if (platform::Text* please = pleaseRateText.Get()) please->GetSceneObject()->SetActive(false);
  UITextExtension::SetLocalizedText(doYouLikeText.Get(), RateText("DO_YOU_LIKE"));
  UITextExtension::SetLocalizedText(pleaseRateText.Get(), RateText("PLEASE_RATE"));
  if (platform::Text* like = doYouLikeText.Get()) like->GetSceneObject()->SetActive(true);
  if (platform::SceneObject* one = screen1Transform.Get()) one->SetActive(true);
  if (platform::SceneObject* two = screen2Transform.Get()) two->SetActive(false);
  platform::SceneObject* panel = GetSceneObject()->Find("Panel");
  // Falls back to finding the buttons by the names Build() gave them when the stored handles are
  // empty.
  if (yesGO.Get() == nullptr && panel != nullptr) yesGO = panel->Find("yes_button");
  if (noGO.Get() == nullptr && panel != nullptr) noGO = panel->Find("no_button");
  if (wired) return;
  // A pooled prompt comes back attached again: its buttons are wired once.
  wired = true;
  // The listeners hold a handle, not a bare this, so a click after the component is gone does
  // nothing.
  platform::Handle<RateViewModel> self = this;
  if (platform::SceneObject* yes = yesGO.Get()) {
    if (auto* button = yes->GetComponent<platform::Button>()) button->OnClick().AddListener([self] {
        if (RateViewModel* me = self.Get()) me->AtYes();
      });
  }
  if (platform::SceneObject* no = noGO.Get()) {
    if (auto* button = no->GetComponent<platform::Button>()) button->OnClick().AddListener([self] {
        if (RateViewModel* me = self.Get()) me->AtNo();
      });
  }
}

void RateViewModel::AtModalShow(Events::ModalChannel::AtModalShow&) {
  // Stored on show, not on an answer: a player who closes the prompt without choosing counts as
  // having seen it.
  RateHelper::SetRateModalShown(true, shouldSaveInDXLRateUsSeen);
}

// Reads the text's own flag, not that of its parents. A missing text counts as the first step.
bool RateViewModel::OnSecondStep() const {
  const platform::Text* please = pleaseRateText.Get();
  return please != nullptr && please->GetSceneObject()->ActiveSelf();
}

void RateViewModel::Track(RateModalType type, bool yes) {
  EventBus::Instance().Publish(NavigationChannelTournament::RateUsTracking(static_cast<int>(type), yes));
}

// The first yes swaps the texts and boxes and is tracked as likeUs; the modal stays open. The
// second yes is tracked as rateUs, opens the store page and finishes.
void RateViewModel::AtYes() {
  if (OnSecondStep()) {
    Track(RateModalType::rateUs, true);
    platform::UrlOpener::Open(ConfigManager::ConfigStore().GetFullStoreUrl());
    Finish();
    return;
  }
  if (platform::Text* like = doYouLikeText.Get()) like->GetSceneObject()->SetActive(false);
  if (platform::Text* please = pleaseRateText.Get()) please->GetSceneObject()->SetActive(true);
  if (platform::SceneObject* one = screen1Transform.Get()) one->SetActive(false);
  if (platform::SceneObject* two = screen2Transform.Get()) two->SetActive(true);
  Track(RateModalType::likeUs, true);
}

void RateViewModel::AtNo() {
  // A no ends the prompt at either step; the step only decides which question the answer is
  // tracked under.
  Track(OnSecondStep() ? RateModalType::rateUs : RateModalType::likeUs, false);
  Finish();
}

// Closing by touch finishes without publishing a tracking event, unlike a no.
void RateViewModel::AtModalClickClose(Events::ModalChannel::AtModalTouchClose&) { Finish(); }

void RateViewModel::AtModalDetach(Events::ModalChannel::AtModalDetach&) {
  EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this));
}

void RateViewModel::Finish() {
  // The view was kept by AtModalAttach; with an empty handle this does nothing.
  if (Modals::ModalViewModel* view = myModalView.Get()) view->Finish();
}

}  // namespace Quenfold
