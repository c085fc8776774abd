/*
 * Builds the card-choice modal as a scene tree in code and runs it in one direction. Attaching
 * fetches the candidates, shuffles them and fills the slots with pooled copies; the in animations
 * then lead to the buttons being unlocked; a tap singles out one card and starts the out
 * animations; the end of that card's fade plays the magic and closes the modal. Tween callbacks
 * and button clicks drive the steps, so they reach the modal through a handle that may have gone
 * empty. Finish is the common exit, and finished_ turns later steps into no-ops.
 */
#include "events/board/detective_magic_modal.h"

#include <algorithm>
#include <exception>
#include <map>
#include <string>
#include <utility>

#include "board/aids/input_blocker.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "board_view/views/card_view.h"
#include "core/bus/announced_provider.h"
#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/logger.h"
#include "economy/currency_texts.h"
#include "events/dashboard_events_channel.h"
#include "events/dashboard_events_manager.h"
#include "events/detective_magic_event_manager.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/modal_insertable.h"
#include "navigation/core/modal_options.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/screens/screen_art.h"
#include "platform/animation/tween_animation.h"
#include "platform/maths/color.h"
#include "platform/maths/random.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/widgets/animation_helper.h"
#include "ui/widgets/shape_sprites.h"

namespace Quenfold::DashboardEvents {

namespace {

using platform::SceneObject;
using Blocked = InputBlocker::BlockedComponent;
using ScoreMap = BoardV2::MagicManagerAndEventsBoardV2::ScoreMap;

// The Orlun screen's night panel with its gold rim.
constexpr platform::Color kChoicePanel = platform::Color::FromBytes(28, 36, 58, 245);
// Alpha 0 keeps the glow unseen until the pulse tween or a selection raises it.
constexpr platform::Color kChoiceGlow = platform::Color::FromBytes(255, 214, 102, 0);
constexpr platform::Color kChoiceText = platform::Color::FromBytes(250, 246, 236);
constexpr platform::Color kChoiceInk = platform::Color::FromBytes(60, 40, 12);
// At scale 1.4 the card is drawn 196 by 274.4, which stays inside the 210 by 284 button and leaves
// a border of the 236 by 312 glow showing around it.
constexpr platform::Vector2 kChoiceCard{140.0f, 196.0f};
constexpr float kChoiceCardScale = 1.4f;
// Containers are 240 wide, so neighbours stand 20 apart and three of them span 760 of the row's
// 980.
constexpr float kChoiceSpacing = 260.0f;

// Adds a tween that does not start by itself. The modal's steps start it later, by its id through
// AnimationHelper or directly on the component, so several tweens may share one id to run
// together.
platform::TweenAnimation* ChoiceTween(SceneObject* object, const char* id, platform::TweenAnimation::Kind kind,
                                      float duration, float delay = 0.0f) {
  auto* tween = object->AddComponent<platform::TweenAnimation>();
  tween->id = id;
  tween->kind = kind;
  tween->duration = duration;
  tween->delay = delay;
  tween->autoGenerate = false;
  tween->autoPlay = false;
  return tween;
}

// Connects a float tween to the group's alpha. The accessors keep a handle instead of a pointer
// because they are called long after this function returns; with the group gone the getter answers
// 1 and the setter does nothing.
void FadeGroup(platform::TweenAnimation* tween, platform::Handle<platform::CanvasGroup> group) {
  tween->SetFloatAccessor([group] { return group ? group->Alpha() : 1.0f; },
                          [group](float alpha) {
                            if (platform::CanvasGroup* g = group.Get()) g->SetAlpha(alpha);
                          });
}

// Each place is nested as container, holder, animated card, then glow, slot and button. The levels
// are separate because each moves for its own reason: the container scales in and out, the holder
// changes parent when picked, and the animated card is lifted with its glow and button.
SceneObject* BuildDetectiveChoice(SceneObject* parent) {
  SceneObject* content = platform::Stretched(DetectiveMagicModal::kResourceSlug, parent);
  auto* insertable = content->AddComponent<Modals::ModalInsertable>();
  insertable->labels = std::vector<std::string>{DetectiveMagicModal::kResourceSlug};
  Modals::Options& options = insertable->modalOptions;
  options.overlayType = Modals::OverlayType::FullScreen;
  options.overlayColor = ScreenArt::kShade;
  options.inAnimation.type = Modals::AnimationType::FadeIn;
  options.inAnimation.duration = 0.2f;
  options.outAnimation.type = Modals::AnimationType::FadeOut;
  options.outAnimation.duration = 0.2f;
  auto* modal = content->AddComponent<DetectiveMagicModal>();
  // The callbacks below capture this handle, not the raw pointer, so one that fires after the
  // modal is destroyed finds null and returns.
  const platform::Handle<DetectiveMagicModal> live(modal);

  SceneObject* rim = ScreenArt::Framed("Panel", content, {980.0f, 700.0f}, ScreenArt::kGold, kChoicePanel, {0.0f, 20.0f});
  SceneObject* ribbon = ScreenArt::Box("Ribbon", rim, {700.0f, 120.0f}, ScreenArt::kGold, {0.0f, 350.0f});
  CurrencyTexts::SetLocalizedText(ScreenArt::Label("Title", ribbon, "", 60, kChoiceInk, true), "DETECTIVE_MAGIC",
                                  "Detective Magic");
  modal->ribbon = ribbon;
  SceneObject* hint = ScreenArt::Box("Hint", rim, {900.0f, 90.0f}, platform::Color::Clear(), {0.0f, 215.0f});
  CurrencyTexts::SetLocalizedText(ScreenArt::Label("Text", hint, "", 44, kChoiceText), "DETECTIVE_MAGIC_PICK_CARD",
                                  "Pick the card your magic plays!");

  SceneObject* row = ScreenArt::Box("Cards", rim, {980.0f, 400.0f}, platform::Color::Clear(), {0.0f, -70.0f});
  // The chosen card leaves its place for this one, which the others' out animation leaves alone.
  SceneObject* chosen = ScreenArt::Box("Chosen", rim, {980.0f, 400.0f}, platform::Color::Clear(), {0.0f, -70.0f});
  platform::Handle<platform::CanvasGroup> chosenGroup(chosen->AddComponent<platform::CanvasGroup>());
  // Over the row, yet never in the way of the places' buttons.
  chosenGroup->SetBlocksRaycasts(false);
  // DoSelectionAction moves the picked card's holder under this object.
  modal->cardNewParent = chosen;
  // The 0.9 s delay lets the 0.35 s lift finish and the card stay in view before it fades for 0.3
  // s. Its completion, about 1.2 s after the pick, is what calls Finish(true), so without this
  // tween a pick would neither play the magic nor close the modal.
  auto* fade = ChoiceTween(chosen, DetectiveMagicModal::kSelectedCardFadeOut, platform::TweenAnimation::Kind::Float,
                           0.3f, 0.9f);
  fade->endFloat = 0.0f;
  FadeGroup(fade, chosenGroup);
  fade->onComplete.push_back([live] {
    if (DetectiveMagicModal* m = live.Get()) m->SelectedCardFadeOutComplete();
  });

  // The handles are appended in the same order to all five lists, so index i means the same place
  // in each of them and in magicCards. Keep the appends together.
  for (int i = 0; i < DetectiveMagicModal::kMostCards; ++i) {
    // Index 1 is the middle place: the three centres come out at -260, 0 and 260. The subtracted 1
    // fits three places and must change with kMostCards.
    const float x = (static_cast<float>(i) - 1.0f) * kChoiceSpacing;
    const std::string n = std::to_string(i);
    SceneObject* container = ScreenArt::Box("Container" + n, row, {240.0f, 320.0f}, platform::Color::Clear(), {x, 0.0f});
    // The cards pop up one after another, with delays of 0, 0.12 and 0.24 s. With isFrom set, the
    // end value 0 is where the scale starts, and the container grows to its normal size.
    auto* cardIn = ChoiceTween(container, DetectiveMagicModal::kCardsInAnimation, platform::TweenAnimation::Kind::Scale,
                               0.35f, 0.12f * static_cast<float>(i));
    cardIn->isFrom = true;
    cardIn->endFloat = 0.0f;
    cardIn->ease = platform::Ease::OutBack;
    // This shrinks the whole container. The picked card escapes it because its holder has been
    // moved elsewhere by then.
    auto* cardOut = ChoiceTween(container, DetectiveMagicModal::kCardsOutAnimation, platform::TweenAnimation::Kind::Scale,
                                0.25f);
    cardOut->endFloat = 0.0f;
    cardOut->ease = platform::Ease::InBack;
    SceneObject* holder = ScreenArt::Box("Holder", container, {240.0f, 320.0f}, platform::Color::Clear());
    SceneObject* animated = ScreenArt::Box("AnimationCard", holder, {240.0f, 320.0f}, platform::Color::Clear());
    // DoSelectionAction finds this tween with GetComponent on the animated object, not by id, so
    // it should stay the only TweenAnimation there. That is also why the pulse sits on the glow
    // object.
    auto* lift = ChoiceTween(animated, "SELECTED_CARD", platform::TweenAnimation::Kind::Scale, 0.35f);
    lift->endFloat = 1.25f;
    lift->ease = platform::Ease::OutBack;
    auto* glow = ScreenArt::Box("Glow", animated, {236.0f, 312.0f}, kChoiceGlow)->GetComponent<platform::Image>();
    glow->SetSprite(ShapeSprites::RoundedBox("detective_magic_glow", 236, 312, 26.0f));
    auto* pulse = ChoiceTween(glow->GetSceneObject(), DetectiveMagicModal::kCardsGlowPulse,
                              platform::TweenAnimation::Kind::Float, 0.6f);
    // Endless loops swing the alpha between 0 and 0.75, so this tween has no completion to wait
    // for; DoSelectionAction kills it before it sets the final glow.
    pulse->loops = -1;
    pulse->loopType = platform::LoopType::Yoyo;
    pulse->endFloat = 0.75f;
    const platform::Handle<platform::Image> glowHandle(glow);
    pulse->SetFloatAccessor([glowHandle] { return glowHandle ? glowHandle->GetColor().a : 0.0f; },
                            [glowHandle](float alpha) {
                              if (platform::Image* g = glowHandle.Get()) g->SetColor(g->GetColor().WithAlpha(alpha));
                            });
    SceneObject* slot = ScreenArt::Box("Slot", animated, kChoiceCard, platform::Color::Clear());
    slot->GetTransform().SetLocalScale({kChoiceCardScale, kChoiceCardScale, 1.0f});
    // The card copy is only shown: the player's tap goes to the place's button, not to the card.
    slot->AddComponent<platform::CanvasGroup>()->SetBlocksRaycasts(false);
    // The button is a child of the animated card, clear and without a label, so it covers the card
    // face and follows it when it is lifted.
    platform::Button* button =
        ScreenArt::MakeFocusButton("Card" + n + "Button", animated, {210.0f, 284.0f}, platform::Color::Clear(), "");
    // The place number is captured by value, since the loop variable is gone by the time of the
    // click.
    button->OnClick().AddListener([live, i] {
      DetectiveMagicModal* m = live.Get();
      if (m == nullptr) return;
      if (i == 0) m->Card_0_Selected();
      if (i == 1) m->Card_1_Selected();
      if (i == 2) m->Card_2_Selected();
    });
    modal->cardContainers.emplace_back(container);
    modal->cardSlots.emplace_back(slot);
    modal->animationCards.emplace_back(animated);
    modal->cardsGlow.emplace_back(glow);
    modal->cardsButton.emplace_back(button);
  }
  // The cards' in animation ends with the last one's.
  auto* cardsIn = ChoiceTween(row, DetectiveMagicModal::kCardsInAnimation, platform::TweenAnimation::Kind::Float, 0.6f);
  // The accessors do nothing: the tween on the row serves as a timer. Its 0.6 s just outlasts the
  // last container, which ends at 0.24 + 0.35 = 0.59 s, so changes to the stagger or the duration
  // above must be matched here.
  cardsIn->SetFloatAccessor([] { return 0.0f; }, [](float) {});
  cardsIn->endFloat = 1.0f;
  cardsIn->onComplete.push_back([live] {
    if (DetectiveMagicModal* m = live.Get()) m->CardsInAnimationComplete();
  });
  // Another timer, a little longer than the containers' 0.25 s. The modal does not close on it;
  // closing waits for the picked card's fade.
  auto* cardsOut = ChoiceTween(row, DetectiveMagicModal::kCardsOutAnimation, platform::TweenAnimation::Kind::Float, 0.3f);
  cardsOut->SetFloatAccessor([] { return 0.0f; }, [](float) {});
  cardsOut->endFloat = 1.0f;
  cardsOut->onComplete.push_back([live] {
    if (DetectiveMagicModal* m = live.Get()) m->CardsOutAnimationComplete();
  });
  return content;
}

// The initializer runs during static initialization, so the template is registered without anyone
// calling Register. The variable exists just for that side effect.
[[maybe_unused]] const bool detectiveMagicModalRegistered = [] {
  DetectiveMagicModal::Register(*RuntimeFeatureBundle::InBuild());
  return true;
}();

}  // namespace

// The builder is handed over as a function, so no scene object is created until the template is
// asked for.
void DetectiveMagicModal::Register(RuntimeFeatureBundle& bundle) {
  bundle.AddTemplate("DashboardEvents", "default", kResourceSlug, BuildDetectiveChoice);
}

// Covers a modal destroyed before Finish ran: the delayed unlocking of the buttons, which has this
// as its target, is cancelled, and the bus keeps no listener that captures a dead this.
DetectiveMagicModal::~DetectiveMagicModal() {
  platform::KillTarget(this);
  EventBus::Instance().RemoveAllListeners(this);
}

// The order matters. BuildCards needs magicManager, and with no candidates it calls Finish at
// once, which removes the listeners; adding them after it would leave a finished modal subscribed.
// The buttons are disabled first because the cards are not yet in view.
void DetectiveMagicModal::AtModalAttach(Events::ModalChannel::AtModalAttach& e) {
  myModalView = e.modalViewModel;
  magicManager = AnnouncedProvider<BoardV2::MagicManagerAndEventsBoardV2>();
  myBoard = magicManager != nullptr ? magicManager->myBoard : nullptr;
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<DebugChannel::CloseDetectiveMagicModal>(this, [this](auto&) { Finish(false); });
  bus.AddListener<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<DashboardEventsManager>& m) { dashboardEventsManager = m.Instance(); });
  SetButtonsInteractable(false);
  BuildCards();
}

// Fills magicCards with the candidates in random display order, hides the places left over and
// puts a face-up copy into each used slot. A missing manager is treated like an empty candidate
// list.
void DetectiveMagicModal::BuildCards() {
  magicCards.clear();
  const ScoreMap candidates = magicManager != nullptr ? magicManager->GetCardsForMagic() : ScoreMap{};
  if (candidates.empty()) {
    Logger::Error(kNoCardsMessage);
    Finish(false);
    return;
  }
  std::vector<std::pair<float, DetectiveMagicCard>> drawn;
  // The type depends on the position in the candidate list, so it has to be set before the
  // shuffle: entries 0 and 1 are default cards, entry 2 and later are the algorithm's. Rank is
  // also taken here, from the full list.
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    DetectiveMagicCard entry;
    entry.card = candidates[i].first;
    entry.points = candidates[i].second;
    entry.rank = GetRankForCard(candidates, entry.card);
    entry.type = i < 2 ? DetectiveMagicCard::CardType::DefaultMagicCard : DetectiveMagicCard::CardType::CardByAlgorithm;
    // Sorting by a random key drawn for each entry is what shuffles them. Points play no part in
    // the order, and rank and type travel with their entry.
    drawn.emplace_back(platform::Random::Range(0.0f, 1.0f), std::move(entry));
  }
  // The algorithm's card is not always in the same place.
  std::stable_sort(drawn.begin(), drawn.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [order, entry] : drawn) magicCards.push_back(std::move(entry));

  // With two cards the third container is hidden; with three or more the loop does not run.
  for (std::size_t i = magicCards.size(); i < cardContainers.size(); ++i) {
    if (SceneObject* container = cardContainers[i].Get()) container->SetActive(false);
  }
  for (std::size_t j = 0; j < magicCards.size() && j < cardSlots.size(); ++j) {
    SceneObject* slot = cardSlots[j].Get();
    if (slot == nullptr) continue;
    SceneObject* object = platform::ObjectPool::Instance().Spawn(cardViewTemplate, slot);
    auto* view = object != nullptr ? object->GetComponent<CardView>() : nullptr;
    if (view == nullptr) continue;
    // The view gets a clone turned face up, so the card on the board keeps its own face.
    // magicCards holds on to the original, which is the one Finish passes to the magic.
    BoardV2::CardPtr copy = magicCards[j].card->Clone();
    copy->face = BoardV2::Card::Face::Up;
    view->AttachCard(std::move(copy));
    // A view from the pool can still carry the position, scale and rotation of its last use, so
    // all three are reset under the new slot.
    platform::Transform& transform = object->GetTransform();
    transform.SetLocalPosition({});
    transform.SetLocalScale({1.0f, 1.0f, 1.0f});
    transform.SetLocalEulerAngles({});
    if (auto* rect = platform::RectTransform::Of(object)) {
      // A UI view's place is its anchored position: at its anchor, as big as the slot, it fills it.
      rect->SetAnchoredPosition({});
      const bool stretched = rect->AnchorMin().x != rect->AnchorMax().x || rect->AnchorMin().y != rect->AnchorMax().y;
      if (stretched) {
        rect->SetOffsetMin({});
        rect->SetOffsetMax({});
      }
    }
  }
}

void DetectiveMagicModal::AtModalShow(Events::ModalChannel::AtModalShow&) { SetOrlunUIDisabled(true); }

// The cards start to grow after the modal's own fade-in, not during it. The row's timer shares the
// id with the containers, so both begin together, which its 0.6 s relies on. The modal may already
// be finished here, as it is when there were no candidates.
void DetectiveMagicModal::AtModalInAnimationFinished(Events::ModalChannel::AtModalInAnimationFinished&) {
  if (finished_) return;
  AnimationHelper::StartAllAnimationsInChildren(GetSceneObject(), kCardsInAnimation);
}

// Taps are accepted kButtonsDelay, 0.4 s, after the last card has landed. The state is checked
// again inside the delayed call because the debug close can come in between.
void DetectiveMagicModal::CardsInAnimationComplete() {
  if (finished_) return;
  AnimationHelper::StartAllAnimationsInChildren(GetSceneObject(), kCardsGlowPulse);
  const platform::Handle<DetectiveMagicModal> self(this);
  platform::DelayedCall(kButtonsDelay, [self] {
    if (DetectiveMagicModal* m = self.Get(); m != nullptr && !m->finished_) m->SetButtonsInteractable(true);
  }).SetTarget(this);
}

void DetectiveMagicModal::SetButtonsInteractable(bool interactable) {
  for (const auto& button : cardsButton) {
    if (platform::Button* b = button.Get()) b->SetInteractable(interactable);
  }
}

// Counts distinct scores from the top. For points 50, 30, 50 and 10 the list shrinks to 50, 30,
// 10, so both cards with 50 rank 1, the 30 ranks 2 and the 10 ranks 3. Cards are matched by
// pointer, so a clone would not be found.
int DetectiveMagicModal::GetRankForCard(const ScoreMap& candidates, const BoardV2::CardPtr& card) {
  std::vector<int> points;
  int own = 0;
  bool found = false;
  for (const auto& [candidate, score] : candidates) {
    points.push_back(score);
    if (candidate == card) {
      own = score;
      found = true;
    }
  }
  if (!found) return 0;
  std::sort(points.begin(), points.end(), std::greater<>());
  // std::unique drops only neighbouring duplicates, so the sort has to come first.
  points.erase(std::unique(points.begin(), points.end()), points.end());
  return 1 + static_cast<int>(std::find(points.begin(), points.end(), own) - points.begin());
}

// BuildCards marks a card as the algorithm's from the third candidate on, so with three or more
// the loop finds one. The final 0 is reached only if magicCards was filled in some other way.
int DetectiveMagicModal::GetUsefulRank() const {
  if (magicCards.size() < 3) return 3;
  for (const DetectiveMagicCard& entry : magicCards) {
    if (entry.type == DetectiveMagicCard::CardType::CardByAlgorithm) return entry.rank;
  }
  return 0;
}

// Publishes the overlay change, then locks or unlocks input items. The owner is worked out anew on
// each call, so the unlock names the owner that locked only while IsFTUEComplete answers as it did
// at the lock. Without a board or a blocker just the overlay changes.
void DetectiveMagicModal::SetOrlunUIDisabled(bool disable) {
  EventBus::Instance().Publish(
      DashboardEventsChannel::SetOrlunOverlayForEvent(disable, true, platform::Color::FromBytes(0, 0, 0, 160)));
  InputBlocker* blocker = myBoard != nullptr && myBoard->managers ? myBoard->managers->GetComponent<InputBlocker>() : nullptr;
  if (blocker == nullptr) return;
  DetectiveMagicEventManager* detective = magicManager != nullptr ? magicManager->GetDetectiveMagicManager() : nullptr;
  // During the tutorial the manager owns the locks, the tutorial's among them.
  const bool tutorial = detective != nullptr && !detective->IsFTUEComplete();
  const void* owner = tutorial ? static_cast<const void*>(detective) : static_cast<const void*>(this);
  if (disable) {
    // In the tutorial only Magic is locked here, in the manager's name.
    if (tutorial) {
      blocker->LockItem(Blocked::Magic, owner);
      return;
    }
    for (Blocked item : {Blocked::Magic, Blocked::Undo, Blocked::NewGame, Blocked::Menu}) blocker->LockItem(item, owner);
    return;
  }
  // All four items are unlocked even in the tutorial, where this function locked just one, so
  // locks the manager holds on the other three are given up too.
  for (Blocked item : {Blocked::Magic, Blocked::Undo, Blocked::NewGame, Blocked::Menu}) blocker->UnlockItem(item, owner);
}

// Turns a tap into the closing sequence. An index without a card is refused, since a hidden place
// still has its button. Finish reads selectedIdex later, when the fade has ended.
void DetectiveMagicModal::DoSelectionAction(int index) {
  if (finished_ || index < 0 || index >= static_cast<int>(magicCards.size())) return;
  selectedIdex = index;
  if (SceneObject* r = ribbon.Get()) r->SetActive(false);
  SetButtonsInteractable(false);
  // The pulse has to be stopped before the glow is set below, or its next step would overwrite the
  // alpha. It must also come before the tweens started further down, which it would otherwise
  // kill.
  AnimationHelper::KillTweenAnimationsInChildren(GetSceneObject(), true);
  for (std::size_t i = 0; i < cardsGlow.size(); ++i) {
    platform::Image* glow = cardsGlow[i].Get();
    if (glow == nullptr) continue;
    glow->SetColor(glow->GetColor().WithAlpha(static_cast<int>(i) == index ? 1.0f : 0.0f));
  }
  if (static_cast<std::size_t>(index) < animationCards.size()) {
    if (SceneObject* animated = animationCards[static_cast<std::size_t>(index)].Get()) {
      // The holder moves before the out animation starts, so the container that shrinks is already
      // empty of the picked card.
      if (SceneObject* holder = animated->Parent(); holder != nullptr && cardNewParent.Get() != nullptr) {
        holder->SetParent(cardNewParent.Get(), true);
      }
      // Played on this one object because all three lift tweens have the same id; starting them by
      // id would lift every card.
      if (auto* tween = animated->GetComponent<platform::TweenAnimation>()) tween->CreateTween().Play();
    }
  }
  AnimationHelper::StartAllAnimationsInChildren(GetSceneObject(), kCardsOutAnimation);
  AnimationHelper::StartAllAnimationsInChildren(GetSceneObject(), kSelectedCardFadeOut);
}

// The views are gathered before any is released, since a release can take the view out of the
// child list being walked.
void DetectiveMagicModal::ReleaseCardViews() {
  for (const auto& slot : cardSlots) {
    SceneObject* s = slot.Get();
    if (s == nullptr) continue;
    std::vector<SceneObject*> views;
    for (const auto& child : s->Children()) {
      if (child->GetComponent<CardView>() != nullptr) views.push_back(child.get());
    }
    for (SceneObject* view : views) platform::ObjectPool::Instance().Release(view);
  }
}

// Runs once: the flag is set before anything else, so a call that comes back in through the magic
// or the published event returns at once. The interface is unlocked first, then the magic is
// played, and the views return to the pool while their slots still exist, ahead of closing the
// modal.
void DetectiveMagicModal::Finish(bool useMagic) {
  if (finished_) return;
  finished_ = true;
  EventBus::Instance().RemoveAllListeners(this);
  try {
    SetOrlunUIDisabled(false);
    if (useMagic && selectedIdex >= 0 && selectedIdex < static_cast<int>(magicCards.size())) {
      // This is the board's own card, not the clone shown in the slot. The event after it reports
      // how many cards were offered, the algorithm card's rank and the rank of the pick.
      const DetectiveMagicCard& chosen = magicCards[static_cast<std::size_t>(selectedIdex)];
      if (magicManager != nullptr) magicManager->UserMagicForCardSelectedByUser(chosen.card);
      EventBus::Instance().Publish(DashboardEventsChannel::DetectiveMagicCardSelected(
          static_cast<int>(magicCards.size()), GetUsefulRank(), chosen.rank));
    }
    ReleaseCardViews();
    if (Modals::ModalViewModel* view = myModalView.Get()) view->Finish();
  } catch (const std::exception& ex) {
    Logger::Exception(ex);
  }
}

}  // namespace Quenfold::DashboardEvents
