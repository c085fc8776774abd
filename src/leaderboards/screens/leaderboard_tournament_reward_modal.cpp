/*
 * Pays out a tournament reward and closes the modal when the currency animation has ended.
 * SetReward stores the result, AtModalAttach subscribes to the bus and fills the texts, and
 * ClaimReward publishes the payout; CurrencyAnimationFinished events then drive the next step. The
 * first-place modal finishes right after that animation, while its subclass goes on through a
 * piggy-bank offer and a conversion slide. Two flags hold the flow together: rewardClaimed stops a
 * second payout, and canClose blocks closing while something is still moving. SetReward has to
 * come before the attach, because the texts are built there.
 */
#include "leaderboards/screens/leaderboard_tournament_reward_modal.h"

#include <exception>
#include <string>

#include "account/user_manager.h"
#include "core/base/game_object_helper.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/formatting_utils.h"
#include "core/util/kind_registry.h"
#include "core/util/logger.h"
#include "economy/currencies_channel.h"
#include "economy/iap_channel.h"
#include "economy/packages/packages.h"
#include "economy/shop/shop_model.h"
#include "economy/shop_channel.h"
#include "economy/views/balance_holder.h"
#include "economy/views/shop_cells.h"
#include "leaderboards/base/leaderboard_base.h"
#include "leaderboards/manager/leaderboard_manager_tournament.h"
#include "leaderboards/leaderboard_channel.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/resource_loader.h"
#include "navigation/core/slot_channel.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/ease.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_tweens.h"
#include "platform/ui/text.h"
#include "services/localization/localized_string.h"

namespace Quenfold {

// Tracking names the modals that host its bubbles and panels by their kind.
const KindRegistration<QFBehaviour, LeaderboardTournamentRewardModalFirstPlace> kFirstPlaceRewardModalKind{
    "LeaderboardTournamentRewardModalFirstPlace"};
// The derived modal registers its own name, so it is told apart from its base class.
const KindRegistration<QFBehaviour, LeaderboardTournamentRewardModal> kLeaderboardTournamentRewardModalKind{
    "LeaderboardTournamentRewardModal"};

namespace {

// The currency's name in the player's language; none for a currency that is never shown by name.
std::string CurrencyText(CurrencyName currency, bool plural) {
  // A failed label lookup ends as an empty string, so a currency without a name costs the player a
  // word and not the whole modal.
  try {
    return LocalizedString::Get(Currency::GetCurrencyLabel(currency, plural)).ToString();
  } catch (const std::exception&) {
    return {};
  }
}

// ClaimReward relies on this check: what passes is either PiggyBank or Magic, so its else branch
// can pay Magic untested. An amount of 1 in Magic passes; 0 in Magic, or 50 in Diamonds, does not.
bool Payable(CurrencyName currency, int amount) {
  return amount >= 1 && (currency == CurrencyName::Magic || currency == CurrencyName::PiggyBank);
}

}  // namespace

// --- First place ---

IEventBus& LeaderboardTournamentRewardModalFirstPlace::Bus() { return eventBus != nullptr ? *eventBus : EventBus::Instance(); }

// Just stores the values and takes over the callback; no text is refreshed. Call it before the
// modal is attached, or the lines show the defaults: rank 0, reward 0 and currency None.
void LeaderboardTournamentRewardModalFirstPlace::SetReward(int rank, std::int64_t points, int reward, CurrencyName currency,
                                                            std::function<void()> claim) {
  lastRank = rank;
  lastPoints = points;
  lastReward = reward;
  lastRewardCurrency = currency;
  claimCallback = std::move(claim);
}

// Subscribes first and calls InitComponents() last, so an event raised while the components are
// set up already finds its listener. InitComponents() is virtual, which is how the derived modal
// adds its own setup to the same attach.
void LeaderboardTournamentRewardModalFirstPlace::AtModalAttach(Events::ModalChannel::AtModalAttach& e) {
  myModalView = e.modalViewModel;
  IEventBus& bus = Bus();
  // The manager comes in through the request's message. If it is still null when the text is
  // built, UpdateText() falls back to the weekly line.
  bus.AddListener<StickyChannel::ProviderRequestAsync<LeaderboardBase>>(
      this, [this](StickyChannel::ProviderRequestAsync<LeaderboardBase>& m) { ldbManager = m.Instance(); });
  // Opening and finishing the diamonds piggy-bank shop keep one flag up to date: it is lowered on
  // opening and takes the purchase result on finishing. AfterCurrencyAnimationFinished() reads it
  // to tell the animation of such a purchase from that of the claim.
  bus.AddListener<ShopChannel::ShopModalOpened>(this, [this](ShopChannel::ShopModalOpened& m) {
    if (m.shopModel != nullptr && m.shopModel->GetShopType() == QFIAP::ShopType::diamondsPiggyBankCurrencyInfoShop())
      purchasedInfoBubblePiggyBank = false;
  });
  bus.AddListener<ShopChannel::ShopModalFinished>(this, [this](ShopChannel::ShopModalFinished& m) {
    if (m.shopModel != nullptr && m.shopModel->GetShopType() == QFIAP::ShopType::diamondsPiggyBankCurrencyInfoShop())
      purchasedInfoBubblePiggyBank = m.userPurchased;
  });
  // The claim button is off during a purchase. A cancelled or failed one turns it on again here;
  // after other results it stays off until a currency animation ends.
  bus.AddListener<IAPChannel::PurchaseStart>(this, [this](IAPChannel::PurchaseStart&) { SetClaimInteractable(false); });
  bus.AddListener<IAPChannel::PurchaseEnd>(this, [this](IAPChannel::PurchaseEnd& m) {
    if (m.result == PurchaseResult::canceled || m.result == PurchaseResult::failed) SetClaimInteractable(true);
  });
  // The three currencies share one handler that isn't told which currency flew, so it must judge
  // by the flags alone.
  bus.AddListener<ShopChannel::CurrencyAnimationFinished<Currency::Magic>>(
      this, [this](auto&) { AfterCurrencyAnimationFinished(); });
  bus.AddListener<ShopChannel::CurrencyAnimationFinished<Currency::PiggyBank>>(
      this, [this](auto&) { AfterCurrencyAnimationFinished(); });
  bus.AddListener<ShopChannel::CurrencyAnimationFinished<Currency::Diamonds>>(
      this, [this](auto&) { AfterCurrencyAnimationFinished(); });
  // While the bubble is open, a tap on close dismisses the bubble and leaves the reward unclaimed.
  bus.AddListener<ShopChannel::BalanceInfoBubbleOpened>(this, [this](ShopChannel::BalanceInfoBubbleOpened& m) {
    infoBubbleOpened = m.bubbleOpened;
    if (blocker != nullptr) blocker->SetActive(m.bubbleOpened);
  });
  // Release() takes off the bus listeners but not this click handler, so wired_ keeps a second
  // attach from adding another. The handle covers a click that comes after the modal has gone.
  if (claimButton != nullptr && !wired_) {
    wired_ = true;
    platform::Handle<LeaderboardTournamentRewardModalFirstPlace> self = this;
    claimButton->OnClick().AddListener([self] {
      if (auto* me = self.Get()) me->ClaimReward();
    });
  }
  InitComponents();
}

void LeaderboardTournamentRewardModalFirstPlace::UpdateText() {
  if (rewardText != nullptr) {
    // The cast yields null both for another kind of manager and for a manager that hasn't arrived,
    // so both cases take the generic line below.
    if (auto* tournament = dynamic_cast<LeaderboardManagerTournament*>(ldbManager)) {
      LeaderboardResultText text = tournament->GetLastResultText(lastPoints, lastRank, lastReward, lastRewardCurrency);
      // The manager names the currency by its label key; the line shows the label itself.
      for (auto& [name, value] : text.replacements) {
        // The plural form starts at 2: a reward of 1 asks for the singular label, a reward of 5
        // for the plural.
        if (name == "currency") value = CurrencyText(lastRewardCurrency, lastReward > 1);
      }
      rewardText->SetText(LocalizedString::Get(text.key, text.replacements).ToString());
    } else {
      // Another board's manager has no result text of its own: the weekly line says the same.
      rewardText->SetText(LocalizedString::Get("LEADERBOARD_LAST_RESULT",
                                               LocalizationDictionary{{"rank", std::to_string(lastRank)},
                                                                      {"points", FormattingUtils::GetFormattedNumberLocalized(lastPoints)},
                                                                      {"number", std::to_string(lastReward)},
                                                                      {"currency", CurrencyText(lastRewardCurrency, lastReward > 1)}})
                              .ToString());
    }
  }
  // A reward of 5 gives "5 " followed by the plural name; if the name can't be found, the number
  // stands alone.
  if (rewardQuantityText != nullptr)
    rewardQuantityText->SetText(std::to_string(lastReward) + " " + CurrencyText(lastRewardCurrency, lastReward > 1));
}

// Asks the slot system to attach the balance display and finishes its setup in the callback, which
// does nothing if the modal is gone or no object was attached. An exception caught here is logged,
// and the modal carries on without the balance.
void LeaderboardTournamentRewardModalFirstPlace::AddBalanceHolder() {
  platform::Handle<LeaderboardTournamentRewardModalFirstPlace> self = this;
  try {
    Bus().Publish(SlotChannel::AttachPrefab(
        "CurrencyBalance", "BalanceHolderPrefab", kBalanceSlot,
        [self](platform::SceneObject* attached) {
          auto* me = self.Get();
          if (me == nullptr || attached == nullptr) return;
          if (platform::SceneObject* conversion = attached->Find("ConversionText")) conversion->SetActive(true);
          auto* holder = attached->GetComponent<BalanceHolder>();
          if (holder == nullptr) throw Exception("BalanceHolder prefab missing the BalanceHolder!");
          holder->AddComponentsInHolders(me->GetSceneObject(), nullptr, true, me);
        },
        GetSceneObject()));
  } catch (const std::exception& error) {
    Logger::Error(error.what());
  }
}

// The derived override repeats these two calls instead of calling this method, so a step added
// here must be added there as well.
void LeaderboardTournamentRewardModalFirstPlace::InitComponents() {
  UpdateText();
  AddBalanceHolder();
}

// The matching LeaderboardRewardClosed goes out in AtModalDetach.
void LeaderboardTournamentRewardModalFirstPlace::AtModalShow(Events::ModalChannel::AtModalShow&) {
  Bus().Publish(LeaderboardChannel::LeaderboardRewardOpened());
}

void LeaderboardTournamentRewardModalFirstPlace::SetClaimInteractable(bool interactable) {
  if (claimButton != nullptr) claimButton->SetInteractable(interactable);
}

// Reached from the claim button and from the close tap, so the first line lets just one payout
// through. A payable reward leaves the modal open: AfterCurrencyAnimationFinished() takes over
// once the currency has flown.
void LeaderboardTournamentRewardModalFirstPlace::ClaimReward() {
  if (rewardClaimed) return;
  if (!Payable(lastRewardCurrency, lastReward)) {
    // A reward this modal cannot pay is dropped from the cache, and the modal can close.
    Logger::Error(std::string(kUnpayable) + std::to_string(lastReward) + " of currency " +
                  std::to_string(static_cast<int>(lastRewardCurrency)));
    // No currency will fly here, so no animation event would come to close the modal, and this
    // branch must do it itself. With a reward of 0 it logs the error, marks the reward claimed,
    // runs the callback and finishes the view.
    rewardClaimed = true;
    canClose = true;
    if (claimCallback) claimCallback();
    if (Modals::ModalViewModel* view = myModalView.Get()) view->Finish();
    return;
  }
  // Closing is blocked until the animation handler allows it again, so a tap can't remove the
  // modal while the currency is flying.
  canClose = false;
  SetClaimInteractable(false);
  // Without a start marker the currency flies from the modal's own position.
  const platform::Vector3 from = currencyAnimationStartPosition != nullptr ? currencyAnimationStartPosition->GetTransform().Position()
                                                                          : GetSceneObject()->GetTransform().Position();
  if (lastRewardCurrency == CurrencyName::PiggyBank) {
    Bus().Publish(ShopChannel::CurrencyPackReceived<Currency::PiggyBank>(from));
    Bus().Publish(CurrenciesChannel::UpdateCurrencyQuantity<Currency::PiggyBank>(lastReward, CurrencyUpdateSource::LeaderboardReward));
  } else {
    Bus().Publish(ShopChannel::CurrencyPackReceived<Currency::Magic>(from));
    Bus().Publish(CurrenciesChannel::UpdateCurrencyQuantity<Currency::Magic>(lastReward, CurrencyUpdateSource::LeaderboardReward));
  }
  // Raised after both events are published: an animation end handled before this point counts as
  // unrelated to the claim and moves nothing on.
  rewardClaimed = true;
  if (claimCallback) claimCallback();
}

void LeaderboardTournamentRewardModalFirstPlace::OnBlockerClicked() { Bus().Publish(ShopChannel::ShopBlockerPressed()); }

void LeaderboardTournamentRewardModalFirstPlace::AtModalClickClose(Events::ModalChannel::AtModalTouchClose&) {
  if (canClose) AtClickClose();
}

// A close tap counts as a claim, so a player who skips the button still gets the reward. With the
// bubble open, the first tap closes the bubble and a second one claims.
void LeaderboardTournamentRewardModalFirstPlace::AtClickClose() {
  if (infoBubbleOpened) {
    Bus().Publish(ShopChannel::ShopBlockerPressed());
    return;
  }
  ClaimReward();
}

// Sorts out whose animation has ended. After a piggy-bank purchase the first call clears the flag
// and stops; a call before the claim stops too; a call after the claim closes the modal. The
// button comes back in all three cases, which also ends the lock left by a successful purchase.
void LeaderboardTournamentRewardModalFirstPlace::AfterCurrencyAnimationFinished() {
  SetClaimInteractable(true);
  if (purchasedInfoBubblePiggyBank) {
    purchasedInfoBubblePiggyBank = false;
    return;
  }
  if (!rewardClaimed) return;
  canClose = true;
  Finish();
}

// Does nothing while canClose is false, so callers must raise it first.
void LeaderboardTournamentRewardModalFirstPlace::Finish() {
  if (!canClose) return;
  if (Modals::ModalViewModel* view = myModalView.Get()) view->Finish();
}

void LeaderboardTournamentRewardModalFirstPlace::Release() { RemoveListenersFromAllBuses(); }

// Release() is virtual, so the derived modal also hands back its pooled cells here.
void LeaderboardTournamentRewardModalFirstPlace::AtModalDetach(Events::ModalChannel::AtModalDetach&) {
  Bus().Publish(LeaderboardChannel::LeaderboardRewardClosed());
  Release();
}

// --- Other ranks ---

void LeaderboardTournamentRewardModal::InitComponents() {
  UpdateText();
  AddBalanceHolder();
  platform::Handle<LeaderboardTournamentRewardModal> self = this;
  // packagesLoaded stays false until this callback runs, and the shop events report a failure
  // until then. The handle guards against an answer that comes after the modal is gone.
  Bus().Publish(IAPChannel::PackagesStatus(this, [self] {
    if (auto* me = self.Get()) me->packagesLoaded = true;
  }));
  // The slider is attached at the start, well before its slide comes in. If that fails, the error
  // is logged and the earlier slides still work.
  if (slide3Container != nullptr) {
    try {
      Bus().Publish(SlotChannel::AttachPrefab("ShopModals", "ConversionSlider", "slot_convert_slider", nullptr, slide3Container));
    } catch (const std::exception& error) {
      Logger::Error(error.what());
    }
  }
}

// On the first slide the tap claims the reward; on the later ones it leaves, which Finish()
// refuses while a slide is moving.
void LeaderboardTournamentRewardModal::AtClickClose() {
  if (infoBubbleOpened) {
    Bus().Publish(ShopChannel::ShopBlockerPressed());
    return;
  }
  if (currentState == State::Slide1) {
    ClaimReward();
  } else {
    Finish();
  }
}

// Steps the slides on, one per finished currency animation. The claim's animation takes Slide1 to
// Slide2, the next one Slide2 to Slide3, and one more closes the modal. The state changes as soon
// as the move starts, so it names the slide that is coming in, not the one still on screen.
void LeaderboardTournamentRewardModal::AfterCurrencyAnimationFinished() {
  SetClaimInteractable(true);
  if (purchasedInfoBubblePiggyBank) {
    purchasedInfoBubblePiggyBank = false;
    // A purchase through the balance bubble moves nothing on while the claim waits.
    if (currentState == State::Slide1) return;
  }
  switch (currentState) {
    case State::Slide3:
      canClose = true;
      Finish();
      break;
    case State::Slide2:
      Slide2Out();
      currentState = State::Slide3;
      break;
    case State::Slide1:
      if (!rewardClaimed) return;
      Slide1Out();
      currentState = State::Slide2;
      break;
  }
}

// Slides a panel to y 0 or down out of view, then runs `then`. Out is the panel's height plus
// notchScreenDif: a height of 1200 with the default 400 gives -1600. A missing panel runs `then`
// at once, so the sequence doesn't stall. After a tween `then` is skipped if the modal is gone,
// which is why callers may capture a bare `this`.
void LeaderboardTournamentRewardModal::MoveSlide(platform::SceneObject* slide, bool in, std::function<void()> then) {
  if (slide == nullptr) {
    if (then) then();
    return;
  }
  auto* rect = platform::RectTransform::Of(slide);
  const float out = -(rect->SizeDelta().y + notchScreenDif);
  platform::Handle<LeaderboardTournamentRewardModal> self = this;
  platform::AnchoredPositionTo(*rect, {0.0f, in ? 0.0f : out}, 0.2f)
      .SetEase(platform::Ease::OutCubic)
      .OnComplete([self, then] {
        if (self.Get() != nullptr && then) then();
      });
}

// Builds the offer once the first slide is out. The shop must hold exactly one package, and that
// must be a PiggyBankPackage. With none or two, `package` stays null, no cell is spawned, and the
// modal closes through the branch for a missing cell.
void LeaderboardTournamentRewardModal::Slide1Out() {
  canClose = false;
  MoveSlide(slide1Container, false, [this] {
    const PayingStatus paying = UserManager::HasInstance() ? UserManager::Instance().UserPayingStatus() : PayingStatus::nonPayer;
    shopModel = std::make_shared<QFIAP::ShopModel>(QFIAP::ShopType::leaderboardRewardShop(), OfferType::none, paying, std::nullopt, true);
    const std::vector<CurrencyPackage*>& packages = shopModel->GetPackages();
    CurrencyPackage* package = packages.size() == 1 ? packages.front() : nullptr;
    if (packages.size() != 1) Logger::Error(kWrongCount);
    else if (dynamic_cast<PiggyBankPackage*>(package) == nullptr) Logger::Error(kNoPiggyBank);
    platform::SceneObject* cell = nullptr;
    if (dynamic_cast<PiggyBankPackage*>(package) != nullptr && packageContainer != nullptr) {
      try {
        auto prefab = ResourceLoader::LoadPrefab("ShopModals", "PiggyBankProductPrefab");
        cell = prefab ? platform::ObjectPool::Instance().Spawn(prefab->Name(), packageContainer) : nullptr;
      } catch (const std::exception& error) {
        Logger::Error(error.what());
      }
    }
    packageVM = cell != nullptr ? cell->GetComponent<PiggyBankPackageVM>() : nullptr;
    // The failures above all meet here: wrong package, missing container, failed load, or a cell
    // without its view. The model is dropped so that Finish() can't report the end of a shop that
    // was not opened.
    if (packageVM == nullptr) {
      Logger::Error(kNoShop);
      shopModel = nullptr;
      canClose = true;
      if (Modals::ModalViewModel* view = myModalView.Get()) view->Finish();
      return;
    }
    // The parent is set before the reset, because local position, scale and rotation are relative
    // to it.
    cell->SetParent(packageContainer);
    GameObjectHelper::ResetLocalPositionScaleRotation(cell);
    cell->SetName("PiggyBankProductPrefab");
    packageVM->AttachPackage(package);
    Slide2In();
  });
}

void LeaderboardTournamentRewardModal::Slide2In() {
  // With the one package in place, the result depends on packagesLoaded: if the status hasn't come
  // yet, the opening is reported as failed, yet the slide still moves in.
  const bool failed = !packagesLoaded || shopModel == nullptr || shopModel->GetNumberOfPackages() == 0;
  Bus().Publish(ShopChannel::ShopModalOpened(shopModel, &GetSceneObject()->GetTransform(), failed));
  canClose = false;
  MoveSlide(slide2Container, true, [this] {
    // The offer may be declined: once the slide has arrived, the close button shows and a tap goes
    // to Finish().
    if (Modals::ModalViewModel* view = myModalView.Get()) view->ShowCloseButton();
    canClose = true;
  });
}

// Ends the offer and opens the same model again for the conversion slide. `failed` is worked out
// before the move, so both events carry the same value even if the package status arrives
// meanwhile. Finish() later reports the end of this second opening.
void LeaderboardTournamentRewardModal::Slide2Out() {
  canClose = false;
  const bool failed = !packagesLoaded || shopModel == nullptr || shopModel->GetNumberOfPackages() == 0;
  MoveSlide(slide2Container, false, [this, failed] {
    Bus().Publish(ShopChannel::ShopModalFinished(shopModel, true, failed));
    Bus().Publish(ShopChannel::ShopModalOpened(shopModel, &GetSceneObject()->GetTransform(), failed));
    MoveSlide(slide3Container, true, [this] { canClose = true; });
  });
}

void LeaderboardTournamentRewardModal::Finish() {
  if (!canClose) return;
  // No model means that no shop was opened, so there is no ending to report.
  if (shopModel != nullptr) {
    const bool failed = !packagesLoaded || shopModel->GetNumberOfPackages() == 0;
    Bus().Publish(ShopChannel::ShopModalFinished(shopModel, true, failed));
  }
  if (Modals::ModalViewModel* view = myModalView.Get()) view->Finish();
}

void LeaderboardTournamentRewardModal::Release() {
  if (packageContainer != nullptr) {
    // The children are copied first, because releasing a cell may change the list being walked.
    // Objects that the pool didn't spawn are left alone.
    std::vector<platform::SceneObject*> cells;
    for (const auto& child : packageContainer->Children()) cells.push_back(child.get());
    for (platform::SceneObject* cell : cells) {
      if (platform::ObjectPool::Instance().IsSpawned(cell)) platform::ObjectPool::Instance().Release(cell);
    }
  }
  LeaderboardTournamentRewardModalFirstPlace::Release();
}

}  // namespace Quenfold
