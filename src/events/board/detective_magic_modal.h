#pragma once

#include <string>
#include <vector>

#include "board/aids/magic_manager_and_events_board_v2.h"
#include "core/base/qf_behaviour.h"
#include "navigation/core/imodal_event_listener.h"
#include "platform/scene/handle.h"

namespace platform {
class Button;
class Image;
class SceneObject;
}  // namespace platform
namespace Quenfold {
class DashboardEventsManager;
class RuntimeFeatureBundle;
}  // namespace Quenfold
namespace Quenfold::Modals {
class ModalViewModel;
}

namespace Quenfold::DashboardEvents {

// The card choice of the detective-magic event: up to three face-down tableau cards the magic
// proposes, shown face up in a random order; the one the player picks is played by magic. It ends
// only by its own flow: a pick, no card to propose, or the debug close.
class DetectiveMagicModal : public QFBehaviour, public Modals::IModalEventListener {
 public:
  static constexpr const char* kResourceSlug = "detective_magic_modal";
  static constexpr const char* kNoCardsMessage = "No cards for magic during Detective Magic event!";
  static constexpr const char* kCardsInAnimation = "CARDS_IN_ANIMATION";
  static constexpr const char* kCardsGlowPulse = "CARDS_GLOW_PULSE";
  static constexpr const char* kCardsOutAnimation = "CARDS_OUT_ANIMATION";
  static constexpr const char* kSelectedCardFadeOut = "SELECTED_CARD_FADE_OUT";
  static constexpr float kButtonsDelay = 0.4f;
  static constexpr int kMostCards = 3;

  struct DetectiveMagicCard {
    enum class CardType { DefaultMagicCard = 0, CardByAlgorithm = 1 };
    BoardV2::CardPtr card;
    int points = 0;
    int rank = 0;
    CardType type = CardType::DefaultMagicCard;
  };

  // The template "DashboardEvents/detective_magic_modal".
  static void Register(RuntimeFeatureBundle& bundle);

  ~DetectiveMagicModal() override;

  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalShow(Events::ModalChannel::AtModalShow& e) override;
  void AtModalInAnimationFinished(Events::ModalChannel::AtModalInAnimationFinished& e) override;

  // Called by the template's animations and buttons.
  void CardsInAnimationComplete();
  void Card_0_Selected() { DoSelectionAction(0); }
  void Card_1_Selected() { DoSelectionAction(1); }
  void Card_2_Selected() { DoSelectionAction(2); }
  void SelectedCardFadeOutComplete() { Finish(true); }
  void CardsOutAnimationComplete() {}

  void DoSelectionAction(int index);
  void Finish(bool useMagic);
  void SetOrlunUIDisabled(bool disable);

  // 1 for the highest points; equal points share a rank and ranks leave no gaps. 0 for a card
  // that is not a candidate.
  static int GetRankForCard(const BoardV2::MagicManagerAndEventsBoardV2::ScoreMap& candidates,
                            const BoardV2::CardPtr& card);
  // The rank of the algorithm's card in display order; 3 when fewer than three are offered.
  int GetUsefulRank() const;

  // The board card view copies come from the pool by this template.
  std::string cardViewTemplate = "Card/Card";
  platform::Handle<platform::SceneObject> ribbon;
  platform::Handle<platform::SceneObject> cardNewParent;
  std::vector<platform::Handle<platform::SceneObject>> cardContainers;
  std::vector<platform::Handle<platform::SceneObject>> cardSlots;
  std::vector<platform::Handle<platform::SceneObject>> animationCards;
  std::vector<platform::Handle<platform::Image>> cardsGlow;
  std::vector<platform::Handle<platform::Button>> cardsButton;

  int selectedIdex = 0;
  BoardV2::SolitaireBoardModel* myBoard = nullptr;
  platform::Handle<Modals::ModalViewModel> myModalView;
  BoardV2::MagicManagerAndEventsBoardV2* magicManager = nullptr;
  DashboardEventsManager* dashboardEventsManager = nullptr;
  std::vector<DetectiveMagicCard> magicCards;

 private:
  void BuildCards();
  void SetButtonsInteractable(bool interactable);
  void ReleaseCardViews();
  bool finished_ = false;
};

}  // namespace Quenfold::DashboardEvents
