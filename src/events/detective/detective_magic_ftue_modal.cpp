/*
 * Builds and runs a tutorial modal that borrows the menu bar's magic button and waits for a magic
 * action on the board. Attaching stores the modal view and the board, subscribes to the buses and
 * locks some inputs. Once the opening animation has ended, the gift display, the repeated hint and
 * the move of the button begin. The board's magic event leads to Finish, which gives the button
 * back, drops the listeners and closes the view. The modalClosing flag makes that happen once and
 * stops a pending button move.
 */
#include "events/detective/detective_magic_ftue_modal.h"

#include <exception>
#include <string>
#include <vector>

#include "board/aids/input_blocker.h"
#include "board/model/board_v2_channel.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "core/bus/event_bus.h"
#include "core/bus/listener_owner.h"
#include "core/bus/sticky_channel.h"
#include "core/util/logger.h"
#include "economy/currencies_channel.h"
#include "economy/currency_texts.h"
#include "economy/shop_channel.h"
#include "events/dashboard_events_manager.h"
#include "events/detective_magic_event_manager.h"
#include "events/rules/detective_magic_event_rules.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/modal_insertable.h"
#include "navigation/core/modal_options.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/screens/screen_art.h"
#include "orlun_view/game_screen/game_orlun_board_v2.h"
#include "orlun_view/menu_bar/menu_bar_orlun.h"
#include "platform/maths/color.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "round/game/game_klondike_base.h"
#include "platform/ui/image.h"
#include "ui/widgets/animation_helper.h"
#include "ui/widgets/shape_sprites.h"

namespace Quenfold::DashboardEvents {

namespace {

using platform::SceneObject;
using Blocked = InputBlocker::BlockedComponent;

constexpr platform::Color kTutorialPanel = platform::Color::FromBytes(28, 36, 58, 245);
constexpr platform::Color kTutorialText = platform::Color::FromBytes(250, 246, 236);
constexpr platform::Color kTutorialInk = platform::Color::FromBytes(60, 40, 12);

// Null when no game runs or the running game is not a GameOrlunBoardV2, so each caller tests the
// result.
MenuBarOrlun* OrlunMenuBar() {
  auto* orlun = dynamic_cast<BoardV2::GameOrlunBoardV2*>(GameKlondikeBase::Instance());
  return orlun != nullptr ? orlun->GetMenuBar() : nullptr;
}

// Gives null without an events manager, and also when the bundle's rules are of another type.
DetectiveMagicEventManager* TutorialRules(DashboardEventsManager* events) {
  if (events == nullptr) return nullptr;
  return dynamic_cast<DetectiveMagicEventManager*>(
      events->GetEventInternalManager(DetectiveMagicEventManager::kFunctionalityBundle));
}

SceneObject* BuildDetectiveTutorial(SceneObject* parent) {
  SceneObject* content = platform::Stretched(DetectiveMagicFTUEModal::kResourceSlug, parent);
  auto* insertable = content->AddComponent<Modals::ModalInsertable>();
  insertable->labels = std::vector<std::string>{DetectiveMagicFTUEModal::kResourceSlug};
  Modals::Options& options = insertable->modalOptions;
  options.overlayType = Modals::OverlayType::FullScreen;
  options.overlayColor = ScreenArt::kShade;
  options.inAnimation.type = Modals::AnimationType::FadeIn;
  options.inAnimation.duration = 0.2f;
  options.outAnimation.type = Modals::AnimationType::FadeOut;
  options.outAnimation.duration = 0.2f;
  auto* modal = content->AddComponent<DetectiveMagicFTUEModal>();

  SceneObject* rim = ScreenArt::Framed("Panel", content, {900.0f, 500.0f}, ScreenArt::kGold, kTutorialPanel, {0.0f, 80.0f});
  SceneObject* ribbon = ScreenArt::Box("Ribbon", rim, {640.0f, 116.0f}, ScreenArt::kGold, {0.0f, 250.0f});
  CurrencyTexts::SetLocalizedText(ScreenArt::Label("Title", ribbon, "", 58, kTutorialInk, true), "DETECTIVE_MAGIC",
                                  "Detective Magic");
  // Kept because GiveUserMagic uses the ribbon's position as the place the gift comes from.
  modal->ribbonGO = ribbon;
  SceneObject* body = ScreenArt::Box("Body", rim, {800.0f, 200.0f}, platform::Color::Clear(), {0.0f, 70.0f});
  platform::Text* text = ScreenArt::Label("Text", body, "", 44, kTutorialText);
  CurrencyTexts::SetLocalizedText(text, "DETECTIVE_MAGIC_FTUE_TEXT",
                                  "Magic lets you choose now! Tap your magic and pick the hidden card it plays.");
  SceneObject* gift = ScreenArt::Box("Gift", rim, {600.0f, 100.0f}, ScreenArt::kGold, {0.0f, -130.0f});
  CurrencyTexts::SetLocalizedText(ScreenArt::Label("Text", gift, "", 40, kTutorialInk, true), "DETECTIVE_MAGIC_FTUE_GIFT",
                                  "A free magic to try it!");
  // Points the player down to the magic button, which stays where it is but above the modal.
  SceneObject* arrow = ScreenArt::Box("Arrow", content, {110.0f, 80.0f}, ScreenArt::kGold, {0.0f, -250.0f});
  arrow->GetComponent<platform::Image>()->SetSprite(ShapeSprites::DownArrow("detective_magic_arrow", 110, 80));
  // The holder fills the content and starts empty; GiveUserMagic passes it to the menu bar as the
  // button's temporary parent.
  modal->newMagicHolder = platform::Stretched("MagicHolder", content);
  return content;
}

// Registers the template during static initialisation, so it is known before any code asks for the
// modal.
[[maybe_unused]] const bool detectiveTutorialRegistered = [] {
  DetectiveMagicFTUEModal::Register(*RuntimeFeatureBundle::InBuild());
  return true;
}();

}  // namespace

void DetectiveMagicFTUEModal::Register(RuntimeFeatureBundle& bundle) {
  bundle.AddTemplate("DashboardEvents", "default", kResourceSlug, BuildDetectiveTutorial);
}

// Covers a modal destroyed without Finish. The hint loop and the delayed button move both have
// this object as their target, so KillTarget stops whichever is still pending. After a Finish,
// RemoveListeners finds the board's bus already released.
DetectiveMagicFTUEModal::~DetectiveMagicFTUEModal() {
  loopTimer.Kill();
  platform::KillTarget(this);
  RemoveListeners();
}

void DetectiveMagicFTUEModal::AtModalAttach(Events::ModalChannel::AtModalAttach& e) {
  myModalView = e.modalViewModel;
  GameKlondikeBase* driver = GameKlondikeBase::Instance();
  myBoard = driver != nullptr ? driver->GetUserBoard() : nullptr;
  // A repeated attach refreshes the view and the board but does not subscribe again, so one magic
  // action does not call the handler twice.
  if (!listenersAdded) {
    listenersAdded = true;
    if (myBoard != nullptr && myBoard->myBus) {
      // The board's bus is held weakly, so the modal does not keep it alive after its board.
      // RemoveListeners has to lock it first.
      boardBus_ = myBoard->myBus;
      // The board's bus gets an owner object of its own, while the global bus uses this as the
      // key.
      boardListener_ = std::make_unique<ListenerOwner>();
      // Any magic action on this board ends the tutorial; the event's content is not looked at.
      myBoard->myBus->AddListener<BoardV2Channel::MagicActionEvent>(boardListener_.get(), [this](auto&) { Finish(); });
    }
    // The locking below reads this pointer in the same call, so inputs are locked only if the
    // manager has been delivered by then.
    EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>(
        this, [this](StickyChannel::ProviderRequestAsync<DashboardEventsManager>& m) { dashboardEventsManager = m.Instance(); });
  }
  InputBlocker* blocker = myBoard != nullptr && myBoard->managers ? myBoard->managers->GetComponent<InputBlocker>() : nullptr;
  // The card choice that the tutorial's magic opens lets these go for the same owner.
  if (DetectiveMagicEventManager* rules = TutorialRules(dashboardEventsManager); rules != nullptr && blocker != nullptr) {
    // The locks are taken in the name of the rules object, not of this modal. Nothing in this
    // class releases them, so the owner passed here must stay the one that the card choice uses.
    for (Blocked item : {Blocked::Undo, Blocked::NewGame, Blocked::Menu}) blocker->LockItem(item, rules);
  }
}

// The gift waits for the fade-in, so its effects play over a modal that is fully visible.
void DetectiveMagicFTUEModal::AtModalInAnimationFinished(Events::ModalChannel::AtModalInAnimationFinished&) {
  GiveUserMagic();
}

void DetectiveMagicFTUEModal::GiveUserMagic() {
  IEventBus& bus = EventBus::Instance();
  // Only the displays show the gift: the tutorial's magic is free, the balance stays.
  const int gift = amountOfMagic;
  // Asks for the balance and reports a purely visual change: with a balance of 5 and the default
  // gift of 1, the displays go from 5 to 6. The callback copies the amount and refers to the
  // global bus, not to this modal, so a late answer does not depend on the modal still existing.
  bus.Publish(CurrenciesChannel::GetAvailableCurrency<Currency::Magic>([&bus, gift](int balance, std::int64_t) {
    bus.Publish(CurrenciesChannel::CurrencyQuantityVisualUpdate<Currency::Magic>(balance, balance + gift,
                                                                                CurrencyUpdateSource::FTUEReward));
  }));
  // If the ribbon no longer exists, the effect starts from the zero position instead.
  const SceneObject* ribbon = ribbonGO.Get();
  bus.Publish(ShopChannel::CurrencyPackReceived<Currency::Magic>(ribbon != nullptr ? ribbon->GetTransform().Position()
                                                                                   : platform::Vector3{}));
  // A second call repeats the gift display but must not start a second hint loop beside the first.
  if (!loopRunning) {
    loopRunning = true;
    const platform::Handle<DetectiveMagicFTUEModal> self(this);
    loopTimer = platform::CreateSequence();
    // The callback stands before the interval, so the first hint comes at once and the next ones
    // after 3 and 6 seconds. With -1 the sequence repeats until it is killed.
    loopTimer.AppendCallback([self] {
      if (DetectiveMagicFTUEModal* m = self.Get()) m->PlayButtonHint();
    });
    loopTimer.AppendInterval(kLoopSeconds);
    loopTimer.SetLoops(-1);
    // The target is what lets the destructor's KillTarget find this sequence.
    loopTimer.SetTarget(this);
    loopTimer.Play();
  }
  const platform::Handle<DetectiveMagicFTUEModal> self(this);
  platform::DelayedCall(kMoveButtonDelay, [self] {
    DetectiveMagicFTUEModal* m = self.Get();
    // The player may use the magic within the 0.2 seconds of delay. Finish has then already put
    // the button back, and moving it now would leave it in a closing modal.
    if (m == nullptr || m->modalClosing) return;
    if (MenuBarOrlun* bar = OrlunMenuBar()) bar->MoveMagicButtonTo(m->newMagicHolder.Get());
  }).SetTarget(this);
  // The tutorial counts as seen from the moment of the gift, not from the player's tap. The cast
  // gives null for rules of another type, and the mark is then left out.
  if (auto* rules = dynamic_cast<DetectiveMagicEventRules*>(TutorialRules(dashboardEventsManager))) rules->MarkPopupSeen();
}

void DetectiveMagicFTUEModal::PlayButtonHint() {
  // The loop keeps running while the modal is inactive or no game exists; those rounds just pass
  // without a hint.
  if (!IsActiveAndEnabled() || GameKlondikeBase::Instance() == nullptr) return;
  MenuBarOrlun* bar = OrlunMenuBar();
  if (SceneObject* button = bar != nullptr ? bar->GetMagicButton() : nullptr) {
    AnimationHelper::StartAllAnimationsInChildren(button, kHintAnimation);
  }
}

// Called from both Finish and the destructor. If the board's bus has already gone, the lock gives
// null and there is nothing to remove from it.
void DetectiveMagicFTUEModal::RemoveListeners() {
  EventBus::Instance().RemoveAllListeners(this);
  if (std::shared_ptr<IEventBus> bus = boardBus_.lock(); bus != nullptr && boardListener_ != nullptr) {
    bus->RemoveAllListeners(boardListener_.get());
  }
  boardBus_.reset();
  // Lets a later attach subscribe again.
  listenersAdded = false;
}

void DetectiveMagicFTUEModal::Finish() {
  if (modalClosing) return;
  // Set before anything else, so that a second magic action, or a call back into Finish while the
  // view closes, returns at once.
  modalClosing = true;
  loopTimer.Kill();
  // Replaces the killed sequence with an empty one, so the Kill in the destructor does not touch
  // the old loop.
  loopTimer = platform::Sequence();
  try {
    // The button goes back before the view is finished, because until then it sits in a holder
    // that belongs to the modal's content.
    if (MenuBarOrlun* bar = OrlunMenuBar()) bar->MoveMagicButtonBack();
    RemoveListeners();
    if (Modals::ModalViewModel* view = myModalView.Get()) view->Finish();
  } catch (const std::exception& ex) {
    // Finish runs inside the board bus's event delivery; logging here keeps an exception from
    // passing into it.
    Logger::Exception(ex);
  }
}

}  // namespace Quenfold::DashboardEvents
