/*
 * Builds the two modals of the hunt, a tutorial and a reward claim, out of simple boxes and
 * labels, and runs them from attach to close. A static initializer registers both builders as
 * templates; a builder hands its objects to the modal component through handles before it returns.
 * On attach a modal looks up the board and subscribes to the events manager, and the end of its
 * entry animation starts its own show. The tutorial closes itself when the card has landed, while
 * the claim waits for a button that its chest animation enables. Both end in a guarded Finish that
 * drops the bus listeners before closing the view.
 */
#include "events/treasure_hunt/the_treasure_hunt_modals.h"

#include <exception>
#include <memory>
#include <string>

#include "board/cards/board_state.h"
#include "board/cards/pile.h"
#include "board/cards/treasure_hunt_card.h"
#include "board/model/board_controller.h"
#include "board/model/solitaire_board_model.h"
#include "board_view/views/solitaire_board_view.h"
#include "board_view/views/treasure_hunt_card_view.h"
#include "core/base/qf_model.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/logger.h"
#include "economy/currencies_channel.h"
#include "economy/currency.h"
#include "economy/currency_texts.h"
#include "economy/shop_channel.h"
#include "events/dashboard_event.h"
#include "events/dashboard_events_manager.h"
#include "events/manager/dashboard_events_manager_qf_module.h"
#include "events/treasure_hunt/the_treasure_hunt_event_rules.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/modal_insertable.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/screens/screen_art.h"
#include "platform/animation/animation_controller.h"
#include "platform/animation/tween_animation.h"
#include "platform/maths/color.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "round/game/game_klondike_base.h"
#include "ui/widgets/animation_helper.h"

namespace Quenfold::DashboardEvents {

namespace {

using platform::SceneObject;
using platform::Vector3;
constexpr float kHuntModalHeight = 860.0f;
constexpr platform::Color kHuntWood = platform::Color::FromBytes(150, 88, 40);
constexpr platform::Color kHuntLid = platform::Color::FromBytes(112, 62, 26);
constexpr platform::Color kHuntLock = platform::Color::FromBytes(255, 214, 92);
// These names serve as animator states and are compared again in the state callback, so the lid
// and glow follow whatever is spelled here.
constexpr const char* kChestClosed = "Closed";
constexpr const char* kChestOpen = "Open";

// The events manager and the hunt's rules, as the modal's provider subscription keeps them.
template <class Modal>
void KeepHuntManagers(Modal& modal) {
  using Provider = StickyChannel::ProviderRequestAsync<DashboardEventsManager>;
  // The lambda holds the modal by reference, so the subscription must not outlive it. The modal
  // itself is the listener's owner, which lets Finish and OnDestroy drop it with
  // RemoveAllListeners(this).
  EventBus::Instance().AddListener<Provider>(&modal, [&modal](Provider& e) {
    modal.dashboardEventsManager = e.Instance();
    // The cast gives null when the bundle's manager is of another type, and a null provider clears
    // both pointers. RewardAmount then yields 0, so nothing may use these pointers without a
    // check.
    modal.treasureHuntEventManager =
        e.Instance() != nullptr
            ? dynamic_cast<TheTreasureHuntEventRules*>(e.Instance()->GetEventInternalManager(TheTreasureHuntEventRules::kFunctionalityBundle))
            : nullptr;
  });
}

// Null when no game is running.
BoardV2::SolitaireBoardModel* HuntUserBoard() {
  GameKlondikeBase* game = GameKlondikeBase::Instance();
  return game != nullptr ? game->GetUserBoard() : nullptr;
}

// The view of the treasure card lying face down in the tableau, or none.
TreasureHuntCardView* HiddenTreasureCardView() {
  GameKlondikeBase* game = GameKlondikeBase::Instance();
  BoardV2::SolitaireBoardModel* board = game != nullptr ? game->GetUserBoard() : nullptr;
  // Null stands for every failure here: no game, board, controller, state or view, no treasure
  // card among the blocked ones, or a card view of another type. PlayCardAnimation treats them
  // alike and closes the tutorial.
  if (board == nullptr || !board->boardController || !board->boardController->boardState) return nullptr;
  SolitaireBoardView* view = game->GetBoardView(board);
  if (view == nullptr) return nullptr;
  for (const BoardV2::PilePtr& pile : board->boardController->boardState->GetTableauPiles()) {
    // Only blocked cards are searched, so a treasure card outside those lists is not found. The
    // first match ends the search.
    for (const BoardV2::CardPtr& hidden : pile->GetBlockedCards()) {
      if (hidden->AsTreasureHuntCard() != nullptr) return dynamic_cast<TreasureHuntCardView*>(view->GetCardView(hidden.get()));
    }
  }
  return nullptr;
}

// The given name goes to an outer box that carries size and position, while the text itself is a
// child called "Text". The English string is drawn first and is also handed over with the key for
// localization.
platform::Text* HuntLabel(const std::string& name, SceneObject* parent, const std::string& key, const std::string& english,
                          int size, platform::Vector2 boxSize, platform::Vector2 at) {
  SceneObject* box = platform::CreateUiObject(name, parent);
  platform::RectTransform::Of(box)->SetSizeDelta(boxSize);
  platform::RectTransform::Of(box)->SetAnchoredPosition(at);
  platform::Text* text = ScreenArt::Label("Text", box, english, size, ScreenArt::kInk);
  CurrencyTexts::SetLocalizedText(text, key, english);
  return text;
}

// A chest of boxes: wood, a lid that lifts when it opens, a gold band and lock.
SceneObject* HuntChest(SceneObject* parent, platform::Vector2 at, float scale, SceneObject** lidOut = nullptr) {
  SceneObject* chest = ScreenArt::Box("Chest", parent, {330.0f * scale, 230.0f * scale}, kHuntWood, at);
  // The lid is a child of the chest and the lock a child of the lid, so moving the lid takes the
  // lock along. At scale 1 the chest's top edge is at 115 and the lid spans 105 to 195, so the two
  // overlap by 10 while closed.
  SceneObject* lid = ScreenArt::Box("Lid", chest, {330.0f * scale, 90.0f * scale}, kHuntLid, {0.0f, 150.0f * scale});
  ScreenArt::Box("Band", chest, {44.0f * scale, 230.0f * scale}, ScreenArt::kGold);
  ScreenArt::Box("Lock", lid, {76.0f * scale, 76.0f * scale}, kHuntLock, {0.0f, -40.0f * scale});
  // Only a caller that animates the lid asks for it; the tutorial's small chest leaves this null.
  if (lidOut != nullptr) *lidOut = lid;
  return chest;
}

// Neither modal closes by its overlay or close corner.
void WithoutCloseCorner(SceneObject* content) {
  // Content without a ModalInsertable is left as it is.
  if (auto* insertable = content->GetComponent<Modals::ModalInsertable>()) insertable->modalOptions.closeButtonAtShow = false;
}

// The modal component is added before the card exists, so its three handles are filled at the end.
// PlayCardAnimation depends on them.
SceneObject* BuildHuntTutorial(SceneObject* parent) {
  SceneObject* panel = nullptr;
  platform::Text* title = nullptr;
  SceneObject* content =
      ScreenArt::FramedModal(TheTreasureHuntFTUEModal::kResourceSlug, parent, kHuntModalHeight, "The Treasure Hunt", &panel, &title);
  CurrencyTexts::SetLocalizedText(title, "THE_TREASURE_HUNT", "The Treasure Hunt");
  WithoutCloseCorner(content);
  auto* modal = content->AddComponent<TheTreasureHuntFTUEModal>();
  // The ribbon under the title fades once the card starts to fly.
  SceneObject* ribbon = ScreenArt::Box("TreasureRibbon", panel, {760.0f, 150.0f}, ScreenArt::kCream, {0.0f, 200.0f});
  auto* ribbonGroup = ribbon->AddComponent<platform::CanvasGroup>();
  HuntLabel("Info", ribbon, "TREASURE_HUNT_FTUE_TEXT", "A chest is hidden under the cards. Find it, then find its key!", 40,
            {740.0f, 150.0f}, {});
  auto* fade = ribbon->AddComponent<platform::TweenAnimation>();
  // PlayCardAnimation starts the fade by this id, so the tween must sit somewhere below the
  // modal's own object.
  fade->id = TheTreasureHuntFTUEModal::kRibbonAnimation;
  fade->kind = platform::TweenAnimation::Kind::Float;
  fade->duration = 0.4f;
  fade->endFloat = 0.0f;
  // With autoplay on, the text would begin to fade before the entry animation has ended.
  fade->autoPlay = false;
  // The accessors hold the canvas group by plain pointer; group and tween are components of the
  // same ribbon object. Moving the tween elsewhere would break that pairing.
  fade->SetFloatAccessor([ribbonGroup] { return ribbonGroup->Alpha(); }, [ribbonGroup](float alpha) { ribbonGroup->SetAlpha(alpha); });
  // A card showing the chest; its back shows once it has turned over.
  SceneObject* card = ScreenArt::Box("Card", panel, {190.0f, 266.0f}, ScreenArt::kGold, {0.0f, -130.0f});
  // The face is 12 units smaller than the card both ways, which leaves a gold border of 6 on each
  // side.
  SceneObject* face = ScreenArt::Box("CardFace", card, {178.0f, 254.0f}, platform::Color::FromBytes(252, 244, 224));
  HuntChest(face, {0.0f, -10.0f}, 0.42f);
  SceneObject* back = ScreenArt::Box("CardBack", card, {190.0f, 266.0f}, platform::Color::White());
  if (auto* image = back->GetComponent<platform::Image>()) image->SetSprite(platform::Sprite::CardBack());
  // The back has the card's full size and would cover the face, so it stays off until the card
  // stands edge-on in the turn.
  back->SetActive(false);
  modal->card = card;
  modal->cardFace = face;
  modal->cardBack = back;
  return content;
}

// Chest, animator, button and modal component are tied together here. The trigger moves the
// animator from Closed to Open, entering Open lifts the lid, and an event in that state enables
// the button through the modal.
SceneObject* BuildHuntClaim(SceneObject* parent) {
  SceneObject* panel = nullptr;
  platform::Text* title = nullptr;
  SceneObject* content = ScreenArt::FramedModal(TheTreasureHuntClaimRewardModal::kResourceSlug, parent, kHuntModalHeight,
                                                "The Treasure Hunt", &panel, &title);
  CurrencyTexts::SetLocalizedText(title, "THE_TREASURE_HUNT", "The Treasure Hunt");
  WithoutCloseCorner(content);
  auto* modal = content->AddComponent<TheTreasureHuntClaimRewardModal>();
  HuntLabel("Info", panel, "TREASURE_HUNT_CLAIM_TEXT", "You found the key! The chest is yours.", 40, {760.0f, 120.0f},
            {0.0f, 200.0f});
  SceneObject* lid = nullptr;
  SceneObject* chest = HuntChest(panel, {0.0f, -90.0f}, 1.0f, &lid);
  SceneObject* glow = ScreenArt::Box("Magic", chest, {200.0f, 50.0f}, kHuntLock, {0.0f, 100.0f});
  glow->SetActive(false);
  // The payout: the lid lifts, the magic shows, and the claim button wakes.
  auto* animator = content->AddComponent<platform::AnimationController>();
  animator->AddParameter(TheTreasureHuntClaimRewardModal::kPayoutAnimation, platform::AnimatorParameterType::Trigger);
  animator->AddState(kChestClosed);
  animator->AddState(kChestOpen, 0.6f);
  // The trigger parameter and the name PlayPayoutAnimation starts are the same constant; if they
  // differed, the chest would stay shut and the button disabled.
  animator->AddTransition(kChestClosed, kChestOpen, TheTreasureHuntClaimRewardModal::kPayoutAnimation);
  // The callbacks keep handles instead of pointers because the lid, the glow or the modal may be
  // destroyed before an animator callback runs.
  const platform::Handle<SceneObject> lidHandle(lid), glowHandle(glow);
  animator->OnStateEntered([lidHandle, glowHandle](const std::string& state) {
    const bool open = state == kChestOpen;
    // 150 is the closed height HuntChest uses at scale 1, so a chest of another scale would need
    // other numbers. At 190 the lid's lower edge is at 145, which leaves a gap of 30 above the
    // chest's top at 115 where the glow can show.
    if (SceneObject* top = lidHandle.Get()) platform::RectTransform::Of(top)->SetAnchoredPosition({0.0f, open ? 190.0f : 150.0f});
    if (SceneObject* magic = glowHandle.Get()) magic->SetActive(open);
  });
  const platform::Handle<TheTreasureHuntClaimRewardModal> self(modal);
  // This event is the only thing here that enables the claim button. If it were removed, the modal
  // could not be left, since it has no close corner either.
  animator->AddEvent(kChestOpen, 0.5f, [self] {
    if (TheTreasureHuntClaimRewardModal* claim = self.Get()) claim->ChestUnlockedInAnimation();
  });
  platform::Button* button =
      ScreenArt::MakeFocusButton("ClaimButton", panel, {420.0f, 130.0f}, ScreenArt::kGo, "Claim", {0.0f, -330.0f});
  if (auto* label = button->GetSceneObject()->GetComponentInChildren<platform::Text>()) {
    CurrencyTexts::SetLocalizedText(label, "SHOP_CLAIM", "Claim");
  }
  button->OnClick().AddListener([self] {
    if (TheTreasureHuntClaimRewardModal* claim = self.Get()) claim->OnClaimButtonPressed();
  });
  modal->chestGO = chest;
  modal->claimButton = button;
  return content;
}

// The initializer runs for its side effect when this translation unit's statics are set up; the
// bool only gives it something to initialize. It relies on InBuild() being usable that early.
[[maybe_unused]] const bool treasureHuntModalsRegistered = [] {
  RuntimeFeatureBundle& bundle = *RuntimeFeatureBundle::InBuild();
  TheTreasureHuntFTUEModal::Register(bundle);
  TheTreasureHuntClaimRewardModal::Register(bundle);
  return true;
}();

// Closing is the last step of a tween callback or a button press, so a standard exception is
// logged here instead of unwinding through them. A view that is already gone is skipped.
void CloseHuntModal(platform::Handle<Modals::ModalViewModel>& view) {
  try {
    if (Modals::ModalViewModel* modal = view.Get()) modal->Finish();
  } catch (const std::exception& ex) {
    Logger::Exception(ex);
  }
}

}  // namespace

void TheTreasureHuntFTUEModal::Register(RuntimeFeatureBundle& bundle) {
  bundle.AddTemplate("DashboardEvents", "default", kResourceSlug, BuildHuntTutorial);
}

// The view is stored first because Finish closes through it. The subscription comes last, when the
// other fields have been set.
void TheTreasureHuntFTUEModal::AtModalAttach(Events::ModalChannel::AtModalAttach& e) {
  myModalView = e.modalViewModel;
  myBoard = HuntUserBoard();
  QFModel::TryGetQFModule(dashboardEventModule);
  KeepHuntManagers(*this);
}

void TheTreasureHuntFTUEModal::AtModalInAnimationFinished(Events::ModalChannel::AtModalInAnimationFinished&) {
  PlayCardAnimation();
}

void TheTreasureHuntFTUEModal::AtModalOutAnimationFinished(Events::ModalChannel::AtModalOutAnimationFinished&) {
  // The highlight is put on when the card lands and has to outlast the closing animation, so it is
  // taken off here and not in Finish. An empty handle, as when no card was found, needs nothing.
  if (TreasureHuntCardView* view = huntCardView.Get()) view->SetHighlight(false);
}

// Timeline: the ribbon starts to fade at 0 and takes 0.4. At 1.0 the card begins to turn, shrink
// and fly at once; it is edge-on at 1.2, fully turned at 1.4, and reaches the target at zero size
// at 2.0, when the completion callback highlights the real card and closes the modal.
void TheTreasureHuntFTUEModal::PlayCardAnimation() {
  TreasureHuntCardView* target = HiddenTreasureCardView();
  huntCardView = target;
  SceneObject* picture = card.Get();
  // Without a target or picture there is no sequence whose completion could close the modal, so it
  // has to be closed here.
  if (target == nullptr || picture == nullptr) {
    Logger::Error(kNoCardMessage);
    Finish();
    return;
  }
  const platform::Handle<SceneObject> flying(picture), face(cardFace), back(cardBack);
  const platform::Handle<TreasureHuntCardView> destination(target);
  const Vector3 turned = picture->GetTransform().LocalEulerAngles();
  const auto angles = [flying] { return flying.Get() ? flying.Get()->GetTransform().LocalEulerAngles() : Vector3{}; };
  const auto turn = [flying](Vector3 degrees) {
    if (SceneObject* object = flying.Get()) object->GetTransform().SetLocalEulerAngles(degrees);
  };
  platform::Sequence sequence = platform::CreateSequence();
  const platform::Handle<TheTreasureHuntFTUEModal> self(this);
  sequence.InsertCallback(0.0f, [self] {
    if (TheTreasureHuntFTUEModal* modal = self.Get()) AnimationHelper::StartAllAnimationsInChildren(modal->GetSceneObject(), kRibbonAnimation);
  });
  sequence.AppendInterval(1.0f);
  // At -90 degrees around y the card is seen edge-on, so face and back can be swapped without a
  // visible jump. The x and z angles keep their starting values for this half.
  sequence.Append(platform::To<Vector3>(angles, turn, Vector3{turned.x, -90.0f, turned.z}, 0.2f).SetEase(platform::Ease::Linear));
  sequence.AppendCallback([face, back] {
    if (SceneObject* shown = face.Get()) shown->SetActive(false);
    if (SceneObject* hidden = back.Get()) hidden->SetActive(true);
  });
  sequence.Append(platform::To<Vector3>(angles, turn, Vector3{}, 0.2f).SetEase(platform::Ease::Linear));
  // Insert places the tween at an absolute time, so it runs beside the turn. Append would start it
  // only after the turn, at 1.4, and lengthen the whole show.
  sequence.Insert(1.0f, platform::To<Vector3>(
                            [flying] { return flying.Get() ? flying.Get()->GetTransform().LocalScale() : Vector3{}; },
                            [flying](Vector3 scale) {
                              if (SceneObject* object = flying.Get()) object->GetTransform().SetLocalScale(scale);
                            },
                            Vector3{}, 1.0f)
                            .SetEase(platform::Ease::Linear));
  sequence.Insert(1.0f, platform::To<Vector3>(
                            [flying] { return flying.Get() ? flying.Get()->GetTransform().Position() : Vector3{}; },
                            [flying](Vector3 at) {
                              if (SceneObject* object = flying.Get()) object->GetTransform().SetPosition(at);
                            },
                            target->GetTransform().Position(), 1.0f)
                            .SetEase(platform::Ease::Linear));
  sequence.OnComplete([self, destination] {
    if (TreasureHuntCardView* view = destination.Get()) view->SetHighlight(true);
    if (TheTreasureHuntFTUEModal* modal = self.Get()) modal->Finish();
  });
  // Kept so that OnDestroy can stop a sequence that has not finished.
  sequence_ = sequence;
}

// Reached from the sequence's end and from the missing-card path; the flag lets only the first
// call close the view.
void TheTreasureHuntFTUEModal::Finish() {
  if (finished_) return;
  finished_ = true;
  EventBus::Instance().RemoveAllListeners(this);
  CloseHuntModal(myModalView);
}

void TheTreasureHuntFTUEModal::OnDestroy() {
  // The sequence is killed first so that no tween or callback of it runs on while the modal is
  // torn down. It is empty when PlayCardAnimation never ran or found no card.
  if (sequence_) sequence_->Kill();
  sequence_.reset();
  EventBus::Instance().RemoveAllListeners(this);
  QFBehaviour::OnDestroy();
}

void TheTreasureHuntClaimRewardModal::Register(RuntimeFeatureBundle& bundle) {
  bundle.AddTemplate("DashboardEvents", "default", kResourceSlug, BuildHuntClaim);
}

void TheTreasureHuntClaimRewardModal::AtModalAttach(Events::ModalChannel::AtModalAttach& e) {
  // The button is disabled before the modal is shown, so a press cannot come ahead of the opening
  // chest. ChestUnlockedInAnimation reverses this.
  if (platform::Button* button = claimButton.Get()) button->SetInteractable(false);
  myModalView = e.modalViewModel;
  myBoard = HuntUserBoard();
  QFModel::TryGetQFModule(dashboardEventModule);
  KeepHuntManagers(*this);
}

void TheTreasureHuntClaimRewardModal::AtModalInAnimationFinished(Events::ModalChannel::AtModalInAnimationFinished&) {
  PlayPayoutAnimation();
}

void TheTreasureHuntClaimRewardModal::PlayPayoutAnimation() {
  // The search starts at the modal's own object, where the builder also put the animator.
  AnimationHelper::StartAllAnimatorAnimationsInChildren(GetSceneObject(), kPayoutAnimation);
}

void TheTreasureHuntClaimRewardModal::ChestUnlockedInAnimation() {
  if (platform::Button* button = claimButton.Get()) button->SetInteractable(true);
}

// Checks from the outside in: module and manager known, an active event that is this hunt, and a
// reward still kept for the player. Any miss gives 0, so the module is asked for an amount only
// when all of them hold.
int TheTreasureHuntClaimRewardModal::RewardAmount() const {
  if (dashboardEventModule == nullptr || dashboardEventsManager == nullptr) return 0;
  const DashboardEvent* active = dashboardEventsManager->GetActiveEvent();
  if (active == nullptr || active->functionalityBundle != TheTreasureHuntEventRules::kFunctionalityBundle) return 0;
  // Only a reward the hunt still keeps is paid.
  if (treasureHuntEventManager == nullptr || !treasureHuntEventManager->HasRewardForUser()) return 0;
  return dashboardEventModule->GetRewardForEvent(*active);
}

void TheTreasureHuntClaimRewardModal::OnClaimButtonPressed() {
  if (finished_) return;
  // The amount is read before RewardClaimedByUser is called, because RewardAmount depends on
  // HasRewardForUser. An amount of 0 is still published, and the modal closes as usual.
  const int amount = RewardAmount();
  IEventBus& bus = EventBus::Instance();
  bus.Publish(CurrenciesChannel::UpdateCurrencyQuantity<Currency::Magic>(amount, CurrencyUpdateSource::EventReward));
  const SceneObject* chest = chestGO.Get();
  // The position tells listeners where the received magic starts; without a chest the zero vector
  // is sent.
  bus.Publish(ShopChannel::CurrencyPackReceived<Currency::Magic>(chest != nullptr ? chest->GetTransform().Position() : Vector3{}));
  if (treasureHuntEventManager != nullptr) treasureHuntEventManager->RewardClaimedByUser();
  // Comes last, since it sets the flag that turns away further presses and closes the view.
  Finish();
}

void TheTreasureHuntClaimRewardModal::Finish() {
  if (finished_) return;
  finished_ = true;
  EventBus::Instance().RemoveAllListeners(this);
  // Stops a payout still in progress, so the chest does not go on opening while the modal closes.
  AnimationHelper::StopAllAnimatorAnimationsInChildren(GetSceneObject(), kPayoutAnimation);
  CloseHuntModal(myModalView);
}

void TheTreasureHuntClaimRewardModal::OnDestroy() {
  // Repeats the removal in Finish for a modal that is destroyed without having been finished; the
  // subscription's lambda would otherwise refer to a dead object.
  EventBus::Instance().RemoveAllListeners(this);
  QFBehaviour::OnDestroy();
}

}  // namespace Quenfold::DashboardEvents
