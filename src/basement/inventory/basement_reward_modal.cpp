/*
 * Pays out the finished generator's reward in a two-page modal and explains scraps in a small
 * popup. When the reward modal attaches, it publishes the payment, asks for the skin's reward item
 * to be put in its slot and fills the texts. The claim starts the magic's flight, and either the
 * end of that flight or a timer turns to the second page, which is what unlocks closing. Views are
 * held through handles and tested before use, because a view may be missing or gone by the time a
 * callback runs.
 */
#include "basement/inventory/basement_reward_modal.h"

#include <exception>
#include <string>

#include "basement/basement_qf_module.h"
#include "basement/storage/basement_player_storage.h"
#include "basement/texts/basement_localizations.h"
#include "core/bus/event_bus.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "economy/currencies_channel.h"
#include "economy/currency.h"
#include "economy/shop_channel.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/node_factory.h"
#include "navigation/core/slot_channel.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"
#include "ui/widgets/ui_text_extension.h"

namespace Quenfold {

using platform::SceneObject;

namespace {

// These constants register both nodes under their screen names during static initialisation,
// before main runs.
const Navigation::NodeRegistration<BasementRewardNode> basementRewardNodeRegistration{BasementRewardNode::kScreenName};
const Navigation::NodeRegistration<ScrapsInfoPopupNode> scrapsInfoPopupNodeRegistration{ScrapsInfoPopupNode::kScreenName};

using Skin = BasementPlayerStorage::EventSkin;

// The plain string shows at once, and the second call hands the widget the localized value itself.
void SetRewardText(platform::Text* text, const LocalizedString& value) {
  if (text == nullptr) return;
  text->SetText(value.ToString());
  UITextExtension::SetLocalizedText(text, value);
}

void ShowRewardPart(SceneObject* object, bool shown) {
  if (object != nullptr) object->SetActive(shown);
}

BasementPlayerStorage& RewardStorage() { return BasementPlayerStorage::Instance(); }

}  // namespace

// --- Reward node ---

bool BasementRewardNode::IsValid(const std::any& args) {
  // A bool argument settles the matter both ways: false refuses the modal even when the generator
  // is complete. The pointer form of any_cast gives null for an empty or differently typed
  // argument instead of throwing, so those cases fall through to the part count.
  if (const bool* flag = std::any_cast<bool>(&args)) return *flag;
  // Tested first so that asking about validity does not call Instance() while there is no storage.
  if (!BasementPlayerStorage::HasInstance()) return false;
  const BasementPlayerStorage& storage = BasementPlayerStorage::Instance();
  return storage.GetGeneratorParts() == storage.GetMaxGeneratorParts();
}

void BasementRewardNode::Attach(const std::shared_ptr<QFScreen>& screen, const std::any& /*args*/) {
  AttachModalWithCallback(GetResourceSlug(kResourceSlug), screen);
}

std::optional<NodeResources> BasementRewardNode::GetResourcePaths() {
  return NodeResources({ResourceOptions(GetResourceSlug(kResourceSlug), ResourceType::Required, 1, true)});
}

// --- Reward item ---

void BasementRewardItem::ShowOnly(int index) {
  // An index outside the list hides every picture; empty handles are skipped by ShowRewardPart.
  for (std::size_t i = 0; i < generatorImages.size(); ++i) ShowRewardPart(generatorImages[i].Get(), static_cast<int>(i) == index);
}

void BasementRewardItem::Animate() {
  // Ends an earlier run first, so calling Animate twice does not leave two sequences advancing the
  // same index.
  generatorAnimation.Kill();
  ShowOnly(currentGeneratorImage);
  // With no pictures the modulo in the callback would divide by zero, so no sequence is started.
  if (generatorImages.empty()) return;
  platform::Handle<BasementRewardItem> self(this);
  generatorAnimation = platform::CreateSequence();
  // One loop is a 0.75 second wait followed by one step. With three pictures the index runs 0, 1,
  // 2, 0, so a full round takes 2.25 seconds.
  generatorAnimation.AppendInterval(kStepSeconds).AppendCallback([self] {
    BasementRewardItem* item = self.Get();
    if (item == nullptr) return;
    item->currentGeneratorImage = (item->currentGeneratorImage + 1) % static_cast<int>(item->generatorImages.size());
    item->ShowOnly(item->currentGeneratorImage);
  });
  // Minus one repeats without end; StopAnimation or OnDestroy has to kill the sequence.
  generatorAnimation.SetLoops(-1);
}

void BasementRewardItem::StopAnimation() {
  if (generatorAnimation.IsPlaying()) generatorAnimation.Kill();
}

void BasementRewardItem::OnDestroy() {
  generatorAnimation.Kill();
  QFBehaviour::OnDestroy();
}

// --- Reward modal ---

void BasementRewardModal::AtModalAttach(Events::ModalChannel::AtModalAttach& e) {
  myView = e.modalViewModel;
  // Subscribed ahead of the try block, so the page can still turn when the set-up below fails. The
  // listener captures a bare this and must therefore be removed before the modal dies, which
  // AtModalDetach and OnDestroy both do.
  EventBus::Instance().AddListener<ShopChannel::CurrencyAnimationFinished<Currency::Magic>>(this, [this](auto&) { ShowSecondPage(); });
  // A reward or skin the game cannot show ends only this set-up; the modal still opens.
  try {
    // Must come first, since PayReward and FillTexts dereference module. If this throws, module
    // stays null and ClaimReward goes straight to the second page.
    module = &RewardStorage().Module();
    PayReward();
    ShowRewardPart(firstPage.Get(), true);
    ShowRewardPart(secondPage.Get(), false);
    AttachRewardItem();
    FillTexts();
  } catch (const std::exception& error) {
    Logger::Error(error.what());
  }
}

void BasementRewardModal::PayReward() {
  const int amount = module->generator_part_reward();
  // Checked before publishing, so a reward in another currency pays nothing. The exception also
  // skips the rest of the set-up in AtModalAttach.
  if (module->GetGeneratorPartRewardCurrency() != CurrencyName::Magic) throw NotImplementedException();
  EventBus::Instance().Publish(CurrenciesChannel::UpdateCurrencyQuantity<Currency::Magic>(amount, CurrencyUpdateSource::EventReward));
}

// Picks the item template and the slot as a pair. The names must match the templates and slots
// built for this modal, or the item has nowhere to go.
void BasementRewardModal::AttachRewardItem() {
  const char* item = nullptr;
  const char* slot = nullptr;
  switch (RewardStorage().GetEventSkin()) {
    case Skin::Basement:
      item = kGeneratorItem;
      slot = kGeneratorSlot;
      break;
    case Skin::TrickOrTreat:
      item = kCostumeItem;
      slot = kCostumeSlot;
      break;
    default: throw NotImplementedException();
  }
  platform::Handle<BasementRewardModal> self(this);
  EventBus::Instance().Publish(SlotChannel::AttachPrefab(
      BasementRewardNode::kFeatureSlug, item, slot,
      [self](SceneObject* instance) {
        // Works through a handle because the modal may be gone when the instance arrives. A null
        // instance, or one without a BasementRewardItem, leaves the modal without a picture but
        // otherwise working.
        BasementRewardModal* modal = self.Get();
        auto* found = instance != nullptr ? instance->GetComponentInChildren<BasementRewardItem>() : nullptr;
        if (modal == nullptr || found == nullptr) return;
        modal->rewardItem = found;
        found->Animate();
      },
      GetSceneObject(), false));
}

void BasementRewardModal::FillTexts() {
  const BasementPlayerStorage& storage = RewardStorage();
  const std::string parts = std::to_string(storage.GetMaxGeneratorParts());
  SetRewardText(titleText.Get(), BasementLocalizations::GetGeneratorName());
  // Both numbers are the maximum, as this modal presents a finished generator: with a maximum of 8
  // it reads "8/8 " and then the localized word, even if the node was opened by a true argument
  // with fewer parts found.
  SetRewardText(partsText.Get(), LocalizedString(parts + "/" + parts + " ") + LocalizedString::Get("BASEMENT_PARTS"));
  SetRewardText(rewardText.Get(), BasementLocalizations::GetBasementRewardPage1Text(*module));
  SetRewardText(checkpointText1.Get(), BasementLocalizations::GetBasementRewardPage2Text1());
  SetRewardText(checkpointText2.Get(), BasementLocalizations::GetBasementRewardPage2Text2());
}

void BasementRewardModal::ClaimReward() {
  // A second press must not start another flight or another timer.
  if (claimed) return;
  claimed = true;
  if (module != nullptr && module->GetGeneratorPartRewardCurrency() == CurrencyName::Magic) {
    platform::Text* from = rewardText.Get();
    // The magic flies from the reward text, or from the zero vector if that text is missing.
    const platform::Vector3 at = from != nullptr ? from->GetSceneObject()->GetTransform().Position() : platform::Vector3{};
    // Only the flight is requested here; the amount was already published by PayReward.
    EventBus::Instance().Publish(ShopChannel::CurrencyPackReceived<Currency::Magic>(at));
    // A screen without a magic balance never reports the landing; the player must not be held.
    platform::Handle<BasementRewardModal> self(this);
    landingFallback = DelayedCall(kMagicLandingSeconds, [self] {
      BasementRewardModal* modal = self.Get();
      // When the flight ended within the 3 seconds, canClose is already true and the timer does
      // nothing.
      if (modal != nullptr && !modal->canClose) modal->ShowSecondPage();
    });
    return;
  }
  // Reached without a module or with another currency, where no flight would ever turn the page.
  ShowSecondPage();
}

// Can run twice, when the flight ends after the timer has fired. Each step only sets a final
// state, so repeating it changes nothing.
void BasementRewardModal::ShowSecondPage() {
  if (BasementRewardItem* item = rewardItem.Get()) item->StopAnimation();
  ShowRewardPart(firstPage.Get(), false);
  ShowRewardPart(secondPage.Get(), true);
  if (Modals::ModalViewModel* view = myView.Get()) view->ShowCloseButton();
  canClose = true;
}

// Needs no canClose test, because its button sits on the second page, which ShowSecondPage reveals
// in the same call that sets the flag.
void BasementRewardModal::Play() { Close(); }

void BasementRewardModal::AtModalClickOverlay(Events::ModalChannel::AtModalClickOverlay&) {
  // Clicks beside the modal are ignored until the second page has been shown.
  if (canClose) Close();
}

void BasementRewardModal::AtModalClickClose(Events::ModalChannel::AtModalTouchClose&) {
  if (canClose) Close();
}

void BasementRewardModal::AtModalDetach(Events::ModalChannel::AtModalDetach&) { EventBus::Instance().RemoveAllListeners(this); }

void BasementRewardModal::Close() {
  if (Modals::ModalViewModel* view = myView.Get()) view->Finish();
}

void BasementRewardModal::OnDestroy() {
  // Stops a pending page turn; the listeners are removed again here in case the modal is destroyed
  // without a detach.
  landingFallback.Kill();
  EventBus::Instance().RemoveAllListeners(this);
  QFBehaviour::OnDestroy();
}

// --- Scraps info popup ---

void ScrapsInfoPopupNode::Attach(const std::shared_ptr<QFScreen>& screen, const std::any& /*args*/) {
  AttachModalWithCallback(GetResourceSlug(kResourceSlug), screen);
}

std::optional<NodeResources> ScrapsInfoPopupNode::GetResourcePaths() {
  return NodeResources({ResourceOptions(GetResourceSlug(kResourceSlug), ResourceType::Required, 1, true)});
}

void ScrapsInfoPopupModal::AtModalAttach(Events::ModalChannel::AtModalAttach& e) {
  modalViewModel = e.modalViewModel;
  try {
    if (platform::Text* title = modalTitle.Get()) title->SetText(BasementLocalizations::GetScrapsText(true));
    SetRewardText(modalText.Get(), BasementLocalizations::GetScrapsInfoText());
    // One flag drives both icons, so exactly one is shown: candy for TrickOrTreat, scraps for any
    // other skin.
    const bool candy = RewardStorage().GetEventSkin() == Skin::TrickOrTreat;
    ShowRewardPart(scrapsIconContainer.Get(), !candy);
    ShowRewardPart(candyIconContainer.Get(), candy);
  } catch (const std::exception& error) {
    Logger::Error(error.what());
  }
}

// The close button and the OK button share one way out.
void ScrapsInfoPopupModal::AtModalClickClose(Events::ModalChannel::AtModalTouchClose&) { OnOKButtonClick(); }

void ScrapsInfoPopupModal::OnOKButtonClick() {
  if (Modals::ModalViewModel* view = modalViewModel.Get()) view->Finish();
}

}  // namespace Quenfold
