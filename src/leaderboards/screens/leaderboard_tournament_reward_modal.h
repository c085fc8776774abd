/*
 * Declares two reward modals that share one claim flow: a base that pays and closes, and a
 * subclass that puts two more slides between the payout and the closing. The base handles the
 * modal events and calls virtual steps for setup, close tap, animation end, finish and release,
 * and the subclass overrides those steps. SetReward must supply the result before the modal is
 * attached. Claiming and closing are guarded by rewardClaimed and canClose, which both classes
 * read and write.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "core/base/qf_behaviour.h"
#include "economy/currency.h"
#include "leaderboards/i_leaderboard_modal_setup.h"
#include "navigation/core/imodal_event_listener.h"
#include "platform/scene/handle.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

namespace Quenfold {

class LeaderboardBase;
class PiggyBankPackageVM;

namespace QFIAP {
class ShopModel;
}
namespace Modals {
class ModalViewModel;
}

// The first place's reward of the ended tournament board, paid in magic; the modal closes once the
// magic has flown into the balance.
class LeaderboardTournamentRewardModalFirstPlace : public QFBehaviour,
                                                  public Modals::IModalEventListener,
                                                  public ILeaderboardRewardModalSetup {
 public:
  static constexpr const char* kBalanceSlot = "slot_balance_ldb";
  // A prefix: ClaimReward appends the amount and the currency's numeric value.
  static constexpr const char* kUnpayable = "Leaderboard reward cannot be paid, dropped: ";

  void SetReward(int rank, std::int64_t points, int reward, CurrencyName currency, std::function<void()> claim) override;

  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalShow(Events::ModalChannel::AtModalShow& e) override;
  void AtModalClickClose(Events::ModalChannel::AtModalTouchClose& e) override;
  void AtModalDetach(Events::ModalChannel::AtModalDetach& e) override;

  void ClaimReward();
  void OnBlockerClicked();
  virtual void InitComponents();
  virtual void AtClickClose();
  virtual void Release();
  // Runs for Magic, PiggyBank and Diamonds alike, whether or not the claim caused the animation,
  // so an override must check the state itself.
  virtual void AfterCurrencyAnimationFinished();
  virtual void Finish();

  platform::Text* rewardText = nullptr;
  platform::Text* rewardQuantityText = nullptr;
  platform::SceneObject* currencyAnimationStartPosition = nullptr;
  platform::SceneObject* blocker = nullptr;
  platform::Button* claimButton = nullptr;
  // Borrowed from the bus message, not owned; may be null.
  LeaderboardBase* ldbManager = nullptr;
  int lastRank = 0;
  std::int64_t lastPoints = 0;
  int lastReward = 0;
  // This value, not the class, decides what is paid. None can't be paid, so claiming without
  // SetReward takes the drop path.
  CurrencyName lastRewardCurrency = CurrencyName::None;
  std::function<void()> claimCallback;
  // Goes up once and isn't lowered by either class, so one modal object pays one reward.
  bool rewardClaimed = false;
  // Starts true so that a close tap can reach AtClickClose() and claim.
  bool canClose = true;
  bool infoBubbleOpened = false;
  // True between a piggy-bank purchase and the next finished animation, which uses it up.
  bool purchasedInfoBubblePiggyBank = false;
  platform::Handle<Modals::ModalViewModel> myModalView;

 protected:
  IEventBus& Bus();
  void UpdateText();
  void AddBalanceHolder();
  void SetClaimInteractable(bool interactable);

 private:
  bool wired_ = false;
};

// Any other rank's reward, paid into the piggy bank; then the piggy-bank offer, then, after a
// purchase, the conversion slider.
class LeaderboardTournamentRewardModal : public LeaderboardTournamentRewardModalFirstPlace {
 public:
  // The order is fixed: the slides run forward and don't go back.
  enum class State { Slide1, Slide2, Slide3 };
  static constexpr const char* kWrongCount = "Leaderboard Reward shop has incorrect number of packages! Skipping shop!";
  static constexpr const char* kNoPiggyBank = "Leaderboard Reward piggy bank package missing! Skipping shop!";
  static constexpr const char* kNoShop = "Shop model is null in leaderboard reward modal step 2, closing now!";

  void InitComponents() override;
  void AtClickClose() override;
  void AfterCurrencyAnimationFinished() override;
  void Finish() override;
  void Release() override;

  platform::SceneObject* slide1Container = nullptr;
  platform::SceneObject* slide2Container = nullptr;
  platform::SceneObject* slide3Container = nullptr;
  platform::SceneObject* packageContainer = nullptr;
  // Added to a panel's height when it slides out, to take it further down than its own size.
  float notchScreenDif = 400.0f;
  State currentState = State::Slide1;
  // Shared with the shop events that carry it. Null until the first slide is out, and null again
  // if the offer can't be shown.
  std::shared_ptr<QFIAP::ShopModel> shopModel;
  bool packagesLoaded = false;
  // Part of a pooled cell that Release() gives back, so don't use it after that.
  PiggyBankPackageVM* packageVM = nullptr;

 private:
  void MoveSlide(platform::SceneObject* slide, bool in, std::function<void()> then);
  void Slide1Out();
  void Slide2In();
  void Slide2Out();
};

}  // namespace Quenfold
