/*
 * Runs the screen after the practice round and registers its template along with two dummies that
 * only pass the player on. On attach the screen keeps its modal view, announces itself on the bus
 * and wires the start button; once its entrance has played it fills in the reward text and starts
 * the counting routine. The bus listener it adds is owned by the view model and goes at detach.
 * The builders further down create the objects and set the handles that these methods read.
 */
#include "ui/tutorial/after_practice_view_model.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/util/logger.h"
#include "economy/currencies_channel.h"
#include "economy/shop_channel.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/modal_channel.h"
#include "navigation/core/modal_insertable.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/screens/aid_glyphs.h"
#include "navigation/screens/screen_art.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/localization/localized_string.h"
#include "tournaments/tournament_channel.h"
#include "ui/ftue_channel.h"
#include "ui/ftue_qf_module.h"
#include "ui/widgets/shape_sprites.h"
#include "ui/widgets/ui_text_extension.h"

namespace Quenfold {

void AfterPracticeViewModel::AtModalAttach(Events::ModalChannel::AtModalAttach& e) {
  Logger::Info("AtModalAttach");
  myModalView = e.modalViewModel;
  IEventBus& bus = EventBus::Instance();
  bus.Publish(TournamentChannel::TournamentOriginChanged(TournamentStartOrigin::AfterPractice));
  bus.Publish(TournamentChannel::AfterPracticeOpen());
  // The path starts at the object carrying this view model, the panel's parent, and ends in the
  // name that BuildAfterPractice gives the button. If the two disagree, the button stays without a
  // listener.
  if (platform::SceneObject* start = GetSceneObject()->Find("Panel/StartButton")) {
    if (auto* button = start->GetComponent<platform::Button>()) {
      platform::Handle<AfterPracticeViewModel> self = this;
      button->OnClick().AddListener([self] {
        // Listeners run before the view is finished and may close this screen themselves, so the
        // model is looked up through its handle only afterwards.
        EventBus::Instance().Publish(TournamentChannel::AfterPracticeStartTournament());
        if (AfterPracticeViewModel* model = self.Get()) {
          if (Modals::ModalViewModel* view = model->myModalView.Get()) view->Finish();
        }
      });
    }
  }
}

void AfterPracticeViewModel::AtModalInAnimationFinished(Events::ModalChannel::AtModalInAnimationFinished& /*e*/) {
  FtueQFModule* module = GetQFModule<FtueQFModule>();
  // Without the module, or with its flag off, the screen keeps the template's text and counts
  // nothing.
  if (module == nullptr || !module->ftue_v2_enabled.AsBool()) return;
  const int reward = module->ftue_finished_reward.AsInt();
  // Without a reward (the tournament bundles configure none) the template's own text stays:
  // "Here are 0 magic" would promise nothing.
  platform::Text* text = mainText.Get();
  if (text != nullptr && reward > 0) {
    UITextExtension::SetLocalizedText(text, LocalizedString::Get("FTUE_END_REWARD_MAGIC", {{"number", std::to_string(reward)}}));
  }
  // The balance display comes with the shops; until then the blocker follows its info bubble alone.
  EventBus::Instance().AddListener<ShopChannel::BalanceInfoBubbleOpened>(
      static_cast<ListenerOwner*>(this), [this](ShopChannel::BalanceInfoBubbleOpened& e) {
        // The listener holds a plain this, so it has to be removed before the view model goes;
        // AtModalDetach does that.
        if (platform::SceneObject* blocker = infoBubbleBlocker.Get()) blocker->SetActive(e.bubbleOpened);
      });
  // Runs without a reward too; the count then starts and ends at the same balance.
  StartRoutine(RewardAnimation(reward));
}

// Reads the balance, sends the magic flying from the icon, then asks the display to count up. The
// reward should be in the balance by then: with 150 held and a reward of 100 it counts from 50 to
// 150, and with 30 held from 0 to 30.
platform::Routine AfterPracticeViewModel::RewardAnimation(int reward) {
  co_await platform::NextFrame();
  int balance = 0;
  IEventBus& bus = EventBus::Instance();
  // The answer has to arrive within Publish, since the callback writes to a local that is read
  // right after. Without an answer the balance stays 0.
  bus.Publish(CurrenciesChannel::GetAvailableCurrency<Currency::Magic>(
      [&balance](int quantity, std::int64_t /*timestamp*/) { balance = quantity; }));
  // Without an icon the flight starts from the zero vector.
  const platform::Image* icon = magicIcon.Get();
  bus.Publish(ShopChannel::CurrencyPackReceived<Currency::Magic>(
      icon != nullptr ? icon->GetSceneObject()->GetTransform().Position() : platform::Vector3{}));
  // A balance spent below the reward counts up from nothing.
  bus.Publish(CurrenciesChannel::CurrencyQuantityVisualUpdate<Currency::Magic>(std::max(balance - reward, 0), balance,
                                                                              CurrencyUpdateSource::FTUEReward));
}

// The closing is announced before the stack is reset, so listeners hear of it first.
void AfterPracticeViewModel::AtModalClickClose(Events::ModalChannel::AtModalTouchClose& /*e*/) {
  EventBus::Instance().Publish(FtueChannel::AfterPracticeClosed());
  EventBus::Instance().Publish(NavigationChannel::ResetStack());
}

// Removes by owner, so any further listener added under this view model goes as well.
void AfterPracticeViewModel::AtModalDetach(Events::ModalChannel::AtModalDetach& /*e*/) {
  EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this));
}

void AfterPracticeDummyViewModel::AtModalShow(Events::ModalChannel::AtModalShow& /*e*/) { StartRoutine(ResetAfterTwoFrames()); }

// The wait puts the reset on a later frame, outside the show event that started this routine.
platform::Routine AfterPracticeDummyViewModel::ResetAfterTwoFrames() {
  co_await platform::NextFrame();
  co_await platform::NextFrame();
  EventBus::Instance().Publish(NavigationChannel::ResetStack());
}

// Relies on the view stored at attach, and does nothing if that view is already gone.
void DummyTournamentStartViewModel::AtModalInAnimationFinished(Events::ModalChannel::AtModalInAnimationFinished& /*e*/) {
  if (Modals::ModalViewModel* view = myModalView.Get()) view->Finish();
}

// --- Templates ---

namespace {

using platform::Color;
using platform::SceneObject;

// Returns the outer content, while the view model sits on the frame inside it, one level above the
// panel. The title, main text and button label are created empty and then given their localized
// strings.
SceneObject* BuildAfterPractice(SceneObject* parent) {
  SceneObject* panel = nullptr;
  platform::Text* title = nullptr;
  SceneObject* content =
      ScreenArt::FramedModal(AfterPracticeViewModel::kResourceSlug, parent, 1100.0f, "", &panel, &title);
  UITextExtension::SetLocalizedText(title, LocalizedString::Get("FTUE_AFTER_PRACTICE_TITLE"));
  SceneObject* frame = panel->Parent();
  auto* model = frame->AddComponent<AfterPracticeViewModel>();

  SceneObject* icon = platform::CreateUiObject("MagicIcon", panel);
  platform::RectTransform::Of(icon)->SetSizeDelta({260.0f, 260.0f});
  platform::RectTransform::Of(icon)->SetAnchoredPosition({0.0f, 190.0f});
  // The disc is drawn 260 across, the size of the icon's rectangle, so it isn't scaled. This image
  // is also where RewardAnimation takes its starting position from.
  auto* disc = icon->AddComponent<platform::Image>();
  disc->SetSprite(ShapeSprites::Disc("after_practice_magic", 260, 10.0f));
  disc->SetColor(AidGlyphs::kMagicColour);
  ScreenArt::Label("Star", icon, AidGlyphs::kMagic, 150, Color::White(), true);
  model->magicIcon = disc;

  SceneObject* line = platform::CreateUiObject("MainText", panel);
  platform::RectTransform::Of(line)->SetSizeDelta({760.0f, 260.0f});
  platform::RectTransform::Of(line)->SetAnchoredPosition({0.0f, -100.0f});
  platform::Text* text = ScreenArt::Label("Text", line, "", 54, ScreenArt::kInk, false);
  UITextExtension::SetLocalizedText(text, LocalizedString::Get("FTUE_AFTER_PRACTICE_TEXT"));
  // Points at the text inside the line, not at the line's own object, because the reward message
  // replaces this very text.
  model->mainText = text;

  platform::Button* start =
      ScreenArt::MakeButton("StartButton", panel, {700.0f, 150.0f}, ScreenArt::kGo, "", {0.0f, -400.0f});
  UITextExtension::SetLocalizedText(start->GetSceneObject()->GetComponentInChildren<platform::Text>(),
                                    LocalizedString::Get("FTUE_START_TOURNAMENT"));

  // Clear but stretched over the whole content, it shows nothing and can still take touches while
  // active.
  SceneObject* blocker = platform::Stretched("InfoBubbleBlocker", content);
  blocker->AddComponent<platform::Image>()->SetColor(Color::Clear());
  // Starts inactive, or it would lie over the start button before any info bubble has opened.
  blocker->SetActive(false);
  model->infoBubbleBlocker = blocker;
  return content;
}

// An empty stretched object with a label and the view model is enough here, since the dummy's work
// is done by its show event.
SceneObject* BuildDummy(SceneObject* parent) {
  SceneObject* content = platform::Stretched(AfterPracticeViewModel::kDummyResourceSlug, parent);
  content->AddComponent<Modals::ModalInsertable>()->labels =
      std::vector<std::string>{AfterPracticeViewModel::kDummyResourceSlug};
  content->AddComponent<AfterPracticeDummyViewModel>();
  return content;
}

SceneObject* BuildDummyTournamentStart(SceneObject* parent) {
  SceneObject* content = platform::Stretched(DummyTournamentStartViewModel::kResourceSlug, parent);
  content->AddComponent<Modals::ModalInsertable>()->labels =
      std::vector<std::string>{DummyTournamentStartViewModel::kResourceSlug};
  content->AddComponent<DummyTournamentStartViewModel>();
  return content;
}

// The variable exists for its initialiser, which registers the templates during static
// initialisation. InBuild must therefore be able to return its bundle that early.
[[maybe_unused]] const bool afterPracticeViewModelRegistered = [] {
  AfterPracticeViewModel::Register(*RuntimeFeatureBundle::InBuild());
  return true;
}();

}  // namespace

// Templates are filed by feature and resource slug. The first two share this screen's feature; the
// tournament start dummy goes under a feature slug of its own, so it has to be asked for there.
void AfterPracticeViewModel::Register(RuntimeFeatureBundle& bundle) {
  bundle.AddTemplate(kFeatureSlug, "default", kResourceSlug, BuildAfterPractice);
  bundle.AddTemplate(kFeatureSlug, "default", kDummyResourceSlug, BuildDummy);
  bundle.AddTemplate(DummyTournamentStartViewModel::kFeatureSlug, "default", DummyTournamentStartViewModel::kResourceSlug,
                     BuildDummyTournamentStart);
}

}  // namespace Quenfold
