/*
 * Runs the tournament's start and win modals and moves the shared element between the nodes around
 * them. A modal keeps the view handle it gets on attach; the win modal then advances in steps,
 * where the end of one animation calls the method that starts the next, and the last step tells
 * the node that its exit is over. Virtual hooks in that chain let the quest version add its panel
 * and balances and replace the timed close. The transitions are registered as factories during
 * static initialisation, and those that finish later hold handles, since either element may be
 * gone by then.
 */
#include "tournaments/tree/tournament_transitions.h"

#include <exception>
#include <memory>
#include <stdexcept>

#include "core/bus/event_bus.h"
#include "core/util/kind_registry.h"
#include "core/util/logger.h"
#include "economy/shop_channel.h"
#include "economy/views/balance_holder.h"
#include "navigation/core/slot_channel.h"
#include "quests/quest_channel.h"
#include "quests/views/quests_v2_view_model.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/node.h"
#include "navigation/core/node_transition_common_element.h"
#include "navigation/core/node_transitions_view_model.h"
#include "navigation/core/resource_loader.h"
#include "platform/animation/transform_tweens.h"
#include "platform/maths/vector.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/canvas.h"
#include "ui/avatars/avatar_view.h"
#include "ui/widgets/animation_helper.h"

namespace Quenfold {

// Tracking names this modal by its kind.
const KindRegistration<QFBehaviour, TournamentWinTransitionModalWithQuests> kTournamentWinTransitionModalWithQuestsKind{
    "TournamentWinTransitionModalWithQuests"};

namespace {

using Navigation::NodeTransitionCommonElement;
using Element = platform::Handle<NodeTransitionCommonElement>;

// The object of the canvas that holds the element, or none.
platform::SceneObject* CanvasObjectOf(NodeTransitionCommonElement* element) {
  auto* canvas = element->GetSceneObject()->GetComponentInParent<platform::Canvas>();
  return canvas != nullptr ? canvas->GetSceneObject() : nullptr;
}

// An entering element outside any canvas leaves the other one where it is.
void MoveUnderCanvasOf(NodeTransitionCommonElement* leaving, NodeTransitionCommonElement* entering) {
  if (platform::SceneObject* canvas = CanvasObjectOf(entering)) leaving->GetSceneObject()->SetParent(canvas, true);
}

// Flies the leaving element onto the entering one; `land` runs at the end only while the leaving
// element still exists, with the entering one when that still exists too.
template <class Land>
void Fly(NodeTransitionCommonElement* fromElement, NodeTransitionCommonElement* toElement, float seconds, bool glow,
         Land land) {
  platform::SceneObject* travelling = fromElement->GetSceneObject();
  // The change of canvas comes before the flight, so the element already travels under the
  // entering canvas.
  MoveUnderCanvasOf(fromElement, toElement);
  if (glow) {
    if (auto* avatar = travelling->GetComponent<RAVazuruzud::AvatarView>()) avatar->SetGlow(true);
  }
  Element from(fromElement);
  Element to(toElement);
  platform::TweenSystem::Current()
      .CreateSequence()
      .Append(platform::MoveTo(travelling->GetTransform(), toElement->GetSceneObject()->GetTransform().Position(), seconds))
      .AppendCallback([from, to, land] {
        // An exception from the landing step is logged here and does not reach the tween system.
        try {
          if (NodeTransitionCommonElement* leaving = from.Get()) land(leaving, to.Get());
        } catch (const std::exception& error) {
          Logger::Exception(error);
        }
      })
      .SetTarget(travelling);
}

// The lambda is called on the spot, so the factories are added while the program's statics are
// initialised; the bool exists only to give that call a place. Each factory makes a new transition
// whenever it is called.
[[maybe_unused]] const bool tournamentTransitionsRegistered = [] {
  using Navigation::NodeTransitionsViewModel;
  NodeTransitionsViewModel::AddTransitionFactory([] { return std::make_shared<NodeTransitionTreeToStart>(); });
  NodeTransitionsViewModel::AddTransitionFactory([] { return std::make_shared<NodeTransitionTreeToTWin>(); });
  NodeTransitionsViewModel::AddTransitionFactory([] { return std::make_shared<NodeTransitionTWinToLWin>(); });
  NodeTransitionsViewModel::AddTransitionFactory([] { return std::make_shared<NodeTransitionTWinToLTournament>(); });
  return true;
}();

}  // namespace

// ---- The start screen's empty modal ----

void DummyTournamentStartModal::AtModalAttach(Events::ModalChannel::AtModalAttach& e) { myModalView = e.modalViewModel; }

void DummyTournamentStartModal::AtModalShow(Events::ModalChannel::AtModalShow& /*e*/) {
  if (Modals::ModalViewModel* view = myModalView.Get()) view->Finish();
}

// ---- The win transition ----

void TournamentWinTransitionModal::AtModalAttach(Events::ModalChannel::AtModalAttach& e) {
  myModalView = e.modalViewModel;
  AtAfterModalAttach();
}

// The node hears at once that entering is done, without waiting for the in animation. Leaving
// differs: there the node is told only at the end of the whole out chain.
void TournamentWinTransitionModal::AtModalEnter(Events::ModalChannel::AtModalEnter& /*e*/) {
  Modals::ModalViewModel* view = myModalView.Get();
  if (Navigation::Node* node = view ? view->node() : nullptr) node->AfterEnterAnimationFinished();
}

// First link of the chain in: AnimationIN, then CupIN, then CongratsIN, each started by the method
// called at the end of the one before.
void TournamentWinTransitionModal::AtModalShow(Events::ModalChannel::AtModalShow& /*e*/) {
  AnimationHelper::StartAllAnimationsInChildren(GetSceneObject(), kAnimationIn);
}

void TournamentWinTransitionModal::OnAnimationInFinished() {
  // The hook runs before the cup starts. In the base form it starts the 2.5 s countdown, so that
  // time also covers the cup and the congratulations and is not extended by them.
  AfterInAnimationFinished();
  AnimationHelper::StartAllAnimationsInChildren(GetSceneObject(), kCupIn);
}

void TournamentWinTransitionModal::AfterInAnimationFinished() { DelayedCall(kFinishDelay, [this] { FinishModal(); }); }

void TournamentWinTransitionModal::OnCupAnimationInFinished() {
  AfterCupAnimationInFinished();
  AnimationHelper::StartAllAnimationsInChildren(GetSceneObject(), kCongratsIn);
}

// First link of the chain out: CupOUT, then AnimationOUT, then a 0.3 s wait, and only then is the
// node told. A template that fails to call one of the finish methods stops the chain, and the
// node's exit is never reported from here.
void TournamentWinTransitionModal::AtModalExit(Events::ModalChannel::AtModalExit& /*e*/) {
  AnimationHelper::StartAllAnimationsInChildren(GetSceneObject(), kCupOut);
}

void TournamentWinTransitionModal::OnCupAnimationOutFinished() {
  // Called before AnimationOUT starts, so whatever a derived modal starts in this hook leaves
  // together with the screen.
  AfterCupOutAnimationFinished();
  AnimationHelper::StartAllAnimationsInChildren(GetSceneObject(), kAnimationOut);
}

void TournamentWinTransitionModal::OnAnimationOutFinished() {
  AfterOutAnimationFinished();
  DelayedCall(kFadeOutDelay, [this] { OnFadeOutFinished(); });
}

// Last step of leaving. The view and its node are looked up again here, and if either is missing
// nothing is reported.
void TournamentWinTransitionModal::OnFadeOutFinished() {
  AfterFadeOutAnimationFinished();
  Modals::ModalViewModel* view = myModalView.Get();
  if (Navigation::Node* node = view ? view->node() : nullptr) node->AfterExitAnimationFinished();
}

// The event form only forwards to the virtual form without arguments, so a derived modal changes
// what a touch does by overriding that one.
void TournamentWinTransitionModal::AtModalClickClose(Events::ModalChannel::AtModalTouchClose& /*e*/) { AtModalClickClose(); }

void TournamentWinTransitionModal::AtModalClickClose() { FinishModal(); }

// Shared end for the countdown and the close touch; it does nothing once the view is gone.
void TournamentWinTransitionModal::FinishModal() {
  if (Modals::ModalViewModel* view = myModalView.Get()) view->Finish();
}

// ---- The win transition with quests ----

void TournamentWinTransitionModalWithQuests::AtAfterModalAttach() {
  platform::SceneObject* root = GetSceneObject();
  // The prefab callbacks capture this handle instead of the modal itself, so a prefab delivered
  // after the modal is gone finds null and stops.
  platform::Handle<TournamentWinTransitionModalWithQuests> self(this);
  IEventBus& bus = EventBus::Instance();
  // The quest panel comes with the quests feature; a build without it shows the win alone.
  if (ResourceLoader::HasFeatureInBuild(FeatureSkinElementSlugs("QuestsV2", "MainPrefab"))) {
    // The panel and the balances are requested in separate try blocks, so an exception while
    // publishing the first request is logged and the second is still made.
    try {
      bus.Publish(SlotChannel::AttachPrefab(
          "QuestsV2", "MainPrefab", "slot_quests_v2_prefab",
          [self](platform::SceneObject* panel) {
            TournamentWinTransitionModalWithQuests* modal = self.Get();
            auto* quests = panel->GetComponentInChildren<QuestsV2ViewModel>();
            if (modal == nullptr || quests == nullptr) return;
            // Set only when the panel really holds a quest view model; otherwise it stays null,
            // and the later steps check for that.
            modal->questViewModel = quests;
            quests->Init(false, false);
          },
          root));
    } catch (const std::exception& error) {
      Logger::Exception(error);
    }
  }
  try {
    bus.Publish(SlotChannel::AttachPrefab(
        "CurrencyBalance", "BalanceHolderPrefab", "slot_balance",
        [self](platform::SceneObject* balance) {
          TournamentWinTransitionModalWithQuests* modal = self.Get();
          if (modal == nullptr) return;
          if (platform::SceneObject* text = balance->Find("ConversionText")) text->SetActive(false);
          auto* holder = balance->GetComponent<BalanceHolder>();
          // A balance display without its holder counts as an error, while a quest panel without
          // its view model is passed over quietly.
          if (holder == nullptr) throw std::runtime_error("TournamentWinTransitionModalWithQuests: no BalanceHolder on the balance display");
          holder->AddComponentsInHolders(modal->GetSceneObject(), nullptr, true, modal);
          holder->SetAdditionalOptions(false, 1);
        },
        root));
  } catch (const std::exception& error) {
    Logger::Exception(error);
  }
  // Keeps the flag and the blocker in step with the bubble: on opening, the flag turns true and
  // the blocker appears; on closing, both go back. The flag is kept even when no blocker is set,
  // because the close touch depends on it.
  bus.AddListener<ShopChannel::BalanceInfoBubbleOpened>(this, [this](ShopChannel::BalanceInfoBubbleOpened& e) {
    infoBubbleIsOpened = e.bubbleOpened;
    if (balanceBlocker != nullptr) balanceBlocker->SetActive(e.bubbleOpened);
  });
}

void TournamentWinTransitionModalWithQuests::OnBlockerClick() { EventBus::Instance().Publish(ShopChannel::ShopBlockerPressed()); }

// Does not call the base version, which is what leaves out the 2.5 s countdown.
void TournamentWinTransitionModalWithQuests::AfterInAnimationFinished() {
  // Only the player's touch closes it, once the quest panel is in.
  if (questsHolder != nullptr) AnimationHelper::StartAllAnimationsInChildren(questsHolder, kQuestsIn);
  EventBus::Instance().Publish(QuestChannel::QuestModalOpened(this));
}

// The view model is told first, then the close button appears. The button does not depend on the
// panel: it is shown even when no quest view model was attached.
void TournamentWinTransitionModalWithQuests::AtFinishedQuestsInAnimation() {
  if (questViewModel != nullptr) questViewModel->InAnimationFinished();
  EnableCloseButton();
}

void TournamentWinTransitionModalWithQuests::EnableCloseButton() {
  if (Modals::ModalViewModel* view = myModalView.Get()) view->ShowCloseButton();
}

void TournamentWinTransitionModalWithQuests::AtModalClickClose() {
  // The flag is not cleared here but by the bubble's own closing event, so a further touch closes
  // the modal only after that event has arrived.
  if (infoBubbleIsOpened) {
    EventBus::Instance().Publish(ShopChannel::ShopBlockerPressed());
    return;
  }
  FinishModal();
}

// Starts the quest panel's way out and the other out animations beside AnimationOUT. The node's
// exit waits for AnimationOUT and the 0.3 s after it, not for these.
void TournamentWinTransitionModalWithQuests::AfterCupOutAnimationFinished() {
  if (questsHolder != nullptr) AnimationHelper::StartAllAnimationsInChildren(questsHolder, kQuestsOut);
  EventBus::Instance().Publish(QuestChannel::QuestModalClosed(this));
  for (platform::SceneObject* other : otherOutAnimationsContainer) {
    // Empty entries in the list are allowed and skipped.
    if (other != nullptr) AnimationHelper::StartAllAnimationsInChildren(other, kOtherOut);
  }
}

// Undoes the attach: the bubble listener goes, and the quest view model is released. Clearing the
// pointer makes a second call skip the release.
void TournamentWinTransitionModalWithQuests::AtFinishedQuestsOutAnimation() {
  EventBus::Instance().RemoveAllListeners(this);
  if (questViewModel != nullptr) questViewModel->Release();
  questViewModel = nullptr;
}

// ---- Node transitions ----

NodeTransitionTreeToStart::NodeTransitionTreeToStart() : NodeTransition("TournamentTreeNode", "GameStartNode", true) {}

void NodeTransitionTreeToStart::StartExitAnimationElement(NodeTransitionCommonElement* fromElement,
                                                          NodeTransitionCommonElement* toElement) {
  Fly(fromElement, toElement, kSeconds, true, [](NodeTransitionCommonElement* leaving, NodeTransitionCommonElement* entering) {
    // With the entering element gone, the avatar simply stays under the canvas it was moved to
    // before the flight.
    if (entering != nullptr) leaving->GetSceneObject()->SetParent(entering->GetSceneObject(), true);
  });
}

NodeTransitionTreeToTWin::NodeTransitionTreeToTWin()
    : NodeTransition("TournamentTreeNode", "TournamentWinTransitionNode", true) {}

void NodeTransitionTreeToTWin::StartExitAnimationElement(NodeTransitionCommonElement* fromElement,
                                                         NodeTransitionCommonElement* toElement) {
  Fly(fromElement, toElement, kSeconds, true, [](NodeTransitionCommonElement* leaving, NodeTransitionCommonElement* entering) {
    // Without the entering element there is no place to take over, so parent and scale are left
    // alone.
    if (entering == nullptr) return;
    platform::SceneObject* place = entering->GetSceneObject();
    platform::SceneObject* moving = leaving->GetSceneObject();
    // The winner becomes a sibling of the old avatar, not its child; as a child it would be
    // destroyed along with it below.
    moving->SetParent(place->Parent(), true);
    moving->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    // The winner takes the place of the win screen's own avatar.
    platform::SceneObject::Destroy(place);
  });
}

NodeTransitionTWinToLWin::NodeTransitionTWinToLWin()
    : NodeTransition("TournamentWinTransitionNode", "LeaderboardWinNode", true) {}

void NodeTransitionTWinToLWin::StartExitAnimationElement(NodeTransitionCommonElement* fromElement,
                                                         NodeTransitionCommonElement* toElement) {
  // No flight and no delay here: the element changes canvas at once and stays a child of that
  // canvas.
  MoveUnderCanvasOf(fromElement, toElement);
}

NodeTransitionTWinToLTournament::NodeTransitionTWinToLTournament()
    : NodeTransition("TournamentWinTransitionNode", "LeaderboardTournamentNode", true) {}

void NodeTransitionTWinToLTournament::StartExitAnimationElement(NodeTransitionCommonElement* fromElement,
                                                                NodeTransitionCommonElement* toElement) {
  // Both elements are held by handle through the 1.6 s, and the move happens only if both still
  // exist when it ends.
  Element from(fromElement);
  Element to(toElement);
  platform::TweenSystem::Current().DelayedCall(kDelay, [from, to] {
    NodeTransitionCommonElement* leaving = from.Get();
    NodeTransitionCommonElement* entering = to.Get();
    if (leaving != nullptr && entering != nullptr) MoveUnderCanvasOf(leaving, entering);
  });
}

}  // namespace Quenfold
