/*
 * Runs the scraps style of the upgrade flow after a lost run: the first page credits the run's
 * score as scraps, the second sells upgrades until the player continues. A tile's buy button leads
 * through BuyUpgradeAction to the page's Buy, which takes the scraps, has the modal raise the tier
 * and starts the animations that end by opening the tiles again. Balance and tiers live in
 * BasementPlayerStorage and are read afresh at each check, so a purchase changes what is
 * affordable next. Leaving the second page resets that storage. Delayed callbacks hold handles,
 * since their page or tile may be gone.
 */
#include "basement/upgrade/basement_upgrade_view_parts.h"
#include "basement/upgrade/basement_scraps_upgrade.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "basement/basement_channel.h"
#include "basement/inventory/basement_inventory_modal.h"
#include "basement/storage/basement_player_storage.h"
#include "basement/storage/basement_upgrade.h"
#include "basement/texts/basement_localizations.h"
#include "basement/views/scraps_balance.h"
#include "core/bus/event_bus.h"
#include "core/util/logger.h"
#include "navigation/core/slot_channel.h"
#include "platform/animation/transform_tweens.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_group_tweens.h"
#include "platform/ui/text.h"
#include "ui/widgets/animation_helper.h"

namespace Quenfold {

using platform::SceneObject;

namespace {

BasementPlayerStorage& ScrapsStorage() { return BasementPlayerStorage::Instance(); }

// The inventory's scraps balance, from the pool, into its slot under the page's holder.
ScrapsBalance* AttachUpgradeScrapsBalance(SceneObject* holder, bool displayScrapsFromScore) {
  // Without a holder there is no slot to fill, so the page goes on with no balance.
  if (holder == nullptr) return nullptr;
  ScrapsBalance* attached = nullptr;
  try {
    EventBus::Instance().Publish(SlotChannel::AttachPrefab(
        BasementInventoryNode::kFeatureSlug, BasementInventoryModal::kScrapsBalanceTemplate, BasementInventoryModal::kScrapsBalanceSlot,
        [&attached, displayScrapsFromScore](SceneObject* instance) {
          // Writes into a local of this function, so the slot has to be filled while Publish runs;
          // the result is read right after it.
          attached = instance != nullptr ? instance->GetComponentInChildren<ScrapsBalance>(true) : nullptr;
          if (attached != nullptr) attached->Init(displayScrapsFromScore);
        },
        holder, true));
  } catch (const std::exception& error) {
    // A failed attach costs the page its balance display and nothing else; the caller gets null.
    Logger::Error(error.what());
  }
  return attached;
}

}  // namespace

// --- First page ---

void BasementScrapsUpgradeModalPage_First::Init(BasementUpgradeModal* parent) {
  BasementUpgradeModalPage_First::Init(parent);
  basementstorage = BasementPlayerStorage::HasInstance() ? &BasementPlayerStorage::Instance() : nullptr;
  // The balance is told to display scraps from the score only while the payout is still due; once
  // paid, they are already part of the stored scraps.
  scrapsBalance = AttachUpgradeScrapsBalance(scrapsBalanceHolder.Get(), basementstorage != nullptr && !basementstorage->GetScrapsPayedOut());
  // HasScrapsForScore also covers a null storage, so the dereference is reached only with a
  // storage. With nothing to pay, the text is built for 0 scraps.
  const int scraps = HasScrapsForScore() ? basementstorage->GetScrapsForScore(basementstorage->score) : 0;
  if (platform::Text* text = scrapsRewardText.Get()) text->SetText(BasementLocalizations::GetScrapsStartOverText(scraps).ToString());
}

// True while a payout is due. SetScrapsPayedOut(true) turns it false, which keeps the same score
// from being credited twice when the page is shown again.
bool BasementScrapsUpgradeModalPage_First::HasScrapsForScore() const {
  return basementstorage != nullptr && basementstorage->GetScrapsForScore(basementstorage->score) > 0 && !basementstorage->GetScrapsPayedOut();
}

// Skips the base page's fade and goes straight to the payout step.
void BasementScrapsUpgradeModalPage_First::FadeIn() { FadeInAnimationFinished(); }

void BasementScrapsUpgradeModalPage_First::FadeInAnimationFinished() {
  // Nothing to pay out, so there is no animation to wait for and the claim button opens at once.
  if (!HasScrapsForScore()) {
    if (platform::Button* claim = claimRewardButton.Get()) claim->SetInteractable(true);
    return;
  }
  // Claiming stays blocked until the payout has run: 0.5 s delay plus 1.5 s animation, so the
  // button opens after 2 s.
  if (platform::Button* claim = claimRewardButton.Get()) claim->SetInteractable(false);
  platform::Handle<BasementScrapsUpgradeModalPage_First> self(this);
  // A second call restarts the timeline instead of running two payouts side by side.
  payout.Kill();
  payout = platform::CreateSequence();
  payout.AppendInterval(payoutStartDelay);
  payout.AppendCallback([self] {
    BasementScrapsUpgradeModalPage_First* page = self.Get();
    if (page == nullptr || page->basementstorage == nullptr) return;
    BasementPlayerStorage& storage = *page->basementstorage;
    IEventBus& bus = EventBus::Instance();
    // Goes out before the balance changes, so views can still take the old amount as their
    // starting point; the play event follows once the new amount is stored.
    bus.Publish(BasementChannel::PrepareForScrapsPayoutAnimation());
    storage.SetScrapsPayedOut(true);
    // Adds to the scraps already held: 20 held and 15 for the score give 35.
    storage.SetScraps(storage.GetScraps() + storage.GetScrapsForScore(storage.score));
    bus.Publish(BasementChannel::PlayScrapsPayoutAnimation());
  });
  payout.AppendInterval(payoutAnimationDuration);
  payout.AppendCallback([self] {
    if (auto* page = self.Get()) {
      if (platform::Button* claim = page->claimRewardButton.Get()) claim->SetInteractable(true);
    }
  });
}

void BasementScrapsUpgradeModalPage_First::FadeOut() {
  // The base call comes first, so the text's fade is inserted into the sequence as the base leaves
  // it, and runs alongside the rest instead of after it.
  BasementUpgradeModalPage_First::FadeOut();
  if (platform::Text* text = scrapsRewardText.Get()) {
    sequence.Insert(generatorAnimationDelay, UpgradeViewParts::Fade(text->GetSceneObject(), 0.0f, generatorAnimationDuration));
  }
}

void BasementScrapsUpgradeModalPage_First::OnDestroy() {
  // Stops a pending payout step from firing after the page is gone.
  payout.Kill();
  EventBus::Instance().RemoveAllListeners(this);
  BasementUpgradeModalPage_First::OnDestroy();
}

// --- Second page ---

const char* BasementScrapsUpgradeModalPage_Second::GetTileSlotName(int index) const {
  static constexpr const char* kScrapsSlots[] = {"basement_scraps_upgrade_tile_left", "basement_scraps_upgrade_tile_middle",
                                                 "basement_scraps_upgrade_tile_right"};
  // An index out of range takes the nearest slot: -1 gives the left one, 5 the right one.
  return kScrapsSlots[std::clamp(index, 0, 2)];
}

// Asking for this key also records that upgrades can be bought. FadeOut reads the flag to choose
// how the run ends, so the key asked for last decides.
std::string BasementScrapsUpgradeModalPage_Second::GetUpgradeTextKey() {
  userHasUpgrades = true;
  return topTextBuyUpgradeKey;
}

// The counterpart of GetUpgradeTextKey: clears the flag, which sends FadeOut down the path that
// grants the score bonus for taking no upgrade.
std::string BasementScrapsUpgradeModalPage_Second::GetNotUpgradeTextKey() {
  userHasUpgrades = false;
  return topTextPointsKey;
}

void BasementScrapsUpgradeModalPage_Second::Init(BasementUpgradeModal* modal) {
  BasementUpgradeModalPage_Second::Init(modal);
  // Passes false because the first page has dealt with the score; this balance is for spending.
  scrapsBalance = AttachUpgradeScrapsBalance(scrapsBalanceHolder.Get(), false);
}

// The capped argument is not used: what the storage says about the item alone decides between
// Active and Disabled.
void BasementScrapsUpgradeModalPage_Second::SetTileStateAfterFadeIn(BasementUpgradeTile& tile, bool /*capped*/, bool highlight) {
  tile.state = ScrapsStorage().Upgrades().CanUpgradeAndHasEnoughCurrency(tile.MyItem()) ? BasementUpgradeTile::State::Active
                                                                                       : BasementUpgradeTile::State::Disabled;
  tile.UpdateUI(highlight);
}

void BasementScrapsUpgradeModalPage_Second::SelectFirstAvailableTile() {
  SelectOnlyCandidate();
  // The button reads as "continue" because buying happens on the tiles; it may be used without any
  // purchase.
  if (platform::Text* text = buttonText.Get()) text->SetText(LocalizedString::Get(continueTextKey).ToString());
  FadeInButton();
}

// Marks one tile as the current purchase and closes the others. Locked and UpgradeCapped tiles
// keep their state, since UpgradeChosen and DoUpgradeAnimation still tell them apart;
// DoUpgradeAnimation later reopens the ones closed here.
void BasementScrapsUpgradeModalPage_Second::SelectionChanged(BasementUpgradeTile& tile) {
  selectedIndex = IndexOf(tile);
  tile.state = BasementUpgradeTile::State::Selected;
  for (BasementUpgradeTile* other : Tiles()) {
    if (other == &tile) continue;
    if (other->state == BasementUpgradeTile::State::Selected || other->state == BasementUpgradeTile::State::Active) {
      other->state = BasementUpgradeTile::State::Disabled;
      other->UpdateUI(other->highlighted);
    }
  }
  tile.UpdateUI(tile.highlighted);
}

void BasementScrapsUpgradeModalPage_Second::Buy(BasementUpgradeTile& tile) {
  // The continue button stays away during the purchase; the tile's highlight animation brings it
  // back at its end.
  FadeOutButton();
  // Has to precede UpgradeChosen, which finds the bought tile through selectedIndex.
  SelectionChanged(tile);
  BasementPlayerStorage& storage = ScrapsStorage();
  // The price is read and taken before the tier goes up, so the player pays the amount for the
  // current tier. With 30 scraps and a price of 12, 18 remain, and UpgradeChosen judges the other
  // tiles by those 18.
  storage.SetScraps(storage.GetScraps() - storage.Upgrades().GetRequiredCurrency(tile.MyItem()));
  UpgradeChosen();
  if (auto* scrapsTile = dynamic_cast<BasementScrapsUpgradeTile*>(&tile)) {
    if (BasementScrapsUpgradeTileButton* buy = scrapsTile->button.Get()) {
      buy->SetInteractable(false);
      // Hidden for the length of the animation; the tile's AfterStateChange shows it again.
      buy->GetSceneObject()->SetActive(false);
    }
  }
  DoUpgradeAnimation();
}

// Reports the purchase, or the choice of none when selectedIndex is -1, together with the items
// that could not be bought.
void BasementScrapsUpgradeModalPage_Second::UpgradeChosen() {
  std::vector<Item> capped;
  for (BasementUpgradeTile* tile : Tiles()) {
    // SelectionChanged has just disabled the other tiles, so Disabled alone proves nothing; only
    // those that also fail the storage check count. With 18 scraps left, a disabled tile costing
    // 25 is listed and one costing 10 is not, provided its item can still be upgraded.
    const bool stuck = tile->state == BasementUpgradeTile::State::Disabled &&
                       !ScrapsStorage().Upgrades().CanUpgradeAndHasEnoughCurrency(tile->MyItem());
    if (tile->state == BasementUpgradeTile::State::UpgradeCapped || stuck) capped.push_back(tile->MyItem());
  }
  BasementUpgradeTile* selected = selectedIndex >= 0 ? tiles[static_cast<std::size_t>(selectedIndex)].Get() : nullptr;
  if (selected != nullptr) {
    parent->UpgradeChosen(selected->MyItem(), capped);
    return;
  }
  // Taken before the reset, so the bonus is worked out from the floor of the lost run. The bonus
  // itself is added by the parent's UpgradeChosen after the reset, which therefore cannot wipe it.
  const int floor = ScrapsStorage().GetRound();
  parent->ResetPlayerStorage();
  parent->UpgradeChosen(capped, floor);
}

void BasementScrapsUpgradeModalPage_Second::DoUpgradeAnimation() {
  // No further purchase may start until the callback at the end of this sequence has worked out
  // the states again.
  for (BasementUpgradeTile* tile : Tiles()) tile->DisableInput();
  if (SceneObject* blocker = inputBlocker.Get()) blocker->SetAsLastSibling();
  BasementUpgradeTile* selected = selectedIndex >= 0 ? tiles[static_cast<std::size_t>(selectedIndex)].Get() : nullptr;
  platform::Handle<BasementScrapsUpgradeModalPage_Second> self(this);
  platform::Handle<BasementUpgradeTile> chosen(selected);
  sequence.Kill();
  sequence = platform::CreateSequence();
  sequence.AppendInterval(0.5f);
  // The highlight and its waiting time belong to a bought tile; without one the states are
  // refreshed after 0.5 s.
  if (selected != nullptr) {
    sequence.AppendCallback([chosen] {
      if (BasementUpgradeTile* tile = chosen.Get()) tile->DoHighlightAnimation();
    });
    sequence.AppendInterval(highlightAnimationDuration);
  }
  sequence.AppendCallback([self] {
    BasementScrapsUpgradeModalPage_Second* page = self.Get();
    if (page == nullptr) return;
    // Scraps and tier have both changed, so each tile that is not locked is judged anew. The tile
    // just bought can become Active again, which is how one visit allows several purchases of the
    // same item.
    for (BasementUpgradeTile* tile : page->Tiles()) {
      if (tile->state == BasementUpgradeTile::State::Locked) continue;
      const bool open = ScrapsStorage().Upgrades().CanUpgradeAndHasEnoughCurrency(tile->MyItem());
      tile->state = open ? BasementUpgradeTile::State::Active : BasementUpgradeTile::State::Disabled;
      tile->UpdateUI(tile->highlighted);
      // Clicks are accepted again on every unlocked tile, but the buy button is usable only where
      // the upgrade is open.
      tile->EnableInput(open);
    }
  });
}

// Ends the page: reports how the player left the tiles, closes the run in the storage, then plays
// the closing animation.
void BasementScrapsUpgradeModalPage_Second::FadeOut() {
  if (platform::Button* b = button.Get()) b->SetInteractable(false);
  UpgradeViewParts::SetActive(inputBlocker, true);
  // The first flag is set by one tile that is Active or Selected, the second survives only if all
  // tiles are. Active, Disabled, Disabled gives true and false; three Active tiles give true and
  // true.
  bool unused = false;
  bool hoarding = true;
  for (BasementUpgradeTile* tile : Tiles()) {
    using S = BasementUpgradeTile::State;
    if (tile->state == S::Active || tile->state == S::Selected) unused = true;
    if (tile->state != S::Selected && tile->state != S::Active) hoarding = false;
  }
  // Published before the reset below, so listeners that read the storage still find the lost run.
  EventBus::Instance().Publish(BasementChannel::ScrapsStartOverFlow(unused, hoarding));
  try {
    if (userHasUpgrades) {
      parent->ResetPlayerStorage();
    } else {
      // Clearing the index makes UpgradeChosen take its branch without a purchase, which does the
      // reset itself; hence no separate reset here.
      selectedIndex = -1;
      UpgradeChosen();
    }
  } catch (const std::exception& error) {
    // An error is logged and the page still closes, so the player is not held here.
    Logger::Error(error.what());
  }
  ContinueAnimation();
}

void BasementScrapsUpgradeModalPage_Second::ContinueAnimation() {
  for (BasementUpgradeTile* tile : Tiles()) {
    // Puts the tiles directly under the page before the blocker is moved to the end, so that the
    // blocker stays behind none of them in sibling order.
    tile->GetSceneObject()->SetParent(GetSceneObject(), true);
    tile->DisableInput();
  }
  if (SceneObject* blocker = inputBlocker.Get()) blocker->SetAsLastSibling();
  if (platform::Text* top = topText.Get()) AnimationHelper::StartAllAnimationsInChildren(top->GetSceneObject(), "FADE_OUT");
  FadeOutButton();
  platform::Handle<BasementScrapsUpgradeModalPage_Second> self(this);
  sequence.Kill();
  sequence = platform::CreateSequence();
  sequence.AppendInterval(buttonAnimationDuration);
  // When the last page is skipped the modal finishes next, so the tiles stay visible instead of
  // leaving an empty modal.
  if (parent == nullptr || !parent->ShouldSkipLastPage()) {
    // One shared start time lets the tiles fade together once the button is gone; appending them
    // would fade them one after another.
    const float at = sequence.Duration();
    for (BasementUpgradeTile* tile : Tiles()) sequence.Insert(at, UpgradeViewParts::Fade(tile->GetSceneObject(), 0.0f, tileFadeOutDuration));
  }
  sequence.AppendCallback([self] {
    if (auto* page = self.Get()) page->FadeOutAnimationFinished();
  });
}

// --- Tile ---

void BasementScrapsUpgradeTile::Init(const ItemDetails& item, BasementUpgradeModalPage_Second* page) {
  platform::Handle<BasementScrapsUpgradeTile> self(this);
  const bool candy = BasementPlayerStorage::Instance().GetEventSkin() == BasementPlayerStorage::EventSkin::TrickOrTreat;
  try {
    EventBus::Instance().Publish(SlotChannel::AttachPrefab(
        BasementUpgradeNode::kFeatureSlug, candy ? "TrickOrTreatCandyUpgradeTileButton" : "BasementScrapsUpgradeTileButton",
        "basement_scraps_tile_button_slot",
        [self](SceneObject* attached) {
          BasementScrapsUpgradeTile* tile = self.Get();
          auto* buy = attached != nullptr ? attached->GetComponentInChildren<BasementScrapsUpgradeTileButton>(true) : nullptr;
          if (tile == nullptr || buy == nullptr) return;
          // Stored before the base Init below, so state changes made there already find the
          // button.
          tile->button = buy;
          if (platform::Button* b = buy->myButton.Get()) {
            b->OnClick().AddListener([self] {
              if (BasementScrapsUpgradeTile* t = self.Get()) t->BuyUpgradeAction();
            });
          }
          // Starts hidden, as the tile's state is not settled yet.
          attached->SetActive(false);
        },
        GetSceneObject(), false));
  } catch (const std::exception& error) {
    Logger::Error(error.what());
  }
  BasementUpgradeTile::Init(item, page);
  // Needs both the attached button and the item, hence last.
  if (BasementScrapsUpgradeTileButton* buy = button.Get()) buy->UpdateUI(item.itemType);
}

bool BasementScrapsUpgradeTile::UpgradePossibleAndAffordable() const {
  return BasementPlayerStorage::Instance().Upgrades().CanUpgradeAndHasEnoughCurrency(myItem.itemType);
}

// Locked and capped tiles are ruled out first; the rest depends on the storage.
bool BasementScrapsUpgradeTile::CanBeMadeActive() const {
  return state != State::Locked && state != State::UpgradeCapped && UpgradePossibleAndAffordable();
}

// A Disabled or capped tile keeps its button in view, price included, but unusable; a Locked one
// shows no button.
void BasementScrapsUpgradeTile::AfterStateChange() {
  BasementScrapsUpgradeTileButton* buy = button.Get();
  if (buy == nullptr) return;
  buy->GetSceneObject()->SetActive(state != State::Locked);
  buy->SetInteractable(state == State::Active || state == State::Selected);
}

void BasementScrapsUpgradeTile::DisableInput() {
  // BuyUpgradeAction tests this flag too, so a click that still arrives is dropped.
  canClick = false;
  if (BasementScrapsUpgradeTileButton* buy = button.Get()) buy->SetInteractable(false);
}

// The argument governs the button alone; canClick becomes true either way.
void BasementScrapsUpgradeTile::EnableInput(bool otherInputsEnabled) {
  canClick = true;
  if (BasementScrapsUpgradeTileButton* buy = button.Get()) buy->SetInteractable(otherInputsEnabled);
}

void BasementScrapsUpgradeTile::BuyUpgradeAction() {
  // Buying exists only on the scraps page, so under any other parent the click does nothing.
  auto* page = dynamic_cast<BasementScrapsUpgradeModalPage_Second*>(parent);
  if (page == nullptr || !canClick) return;
  try {
    page->Buy(*this);
  } catch (const std::exception& error) {
    Logger::Error(error.what());
  }
}

// The new value takes the current value's place; the old one steps aside meanwhile.
void BasementScrapsUpgradeTile::DoHighlightAnimation() {
  // With every part present the animation takes five steps of upgradeAnimationStepDuration plus
  // 2.2 s of pauses: fade out, grow the new value, grow and shrink the image, shrink the value. A
  // step of 0.2 s would make 3.2 s.
  highlightAnimation.Kill();
  highlightAnimation = platform::CreateSequence();
  std::vector<SceneObject*> aside;
  for (auto* part : {&arrow, &info}) {
    if (SceneObject* object = part->Get()) aside.push_back(object);
  }
  if (platform::Text* current = currentValueText.Get()) aside.push_back(current->GetSceneObject());
  // All inserted at 0, so the old parts leave together.
  for (SceneObject* object : aside) highlightAnimation.Insert(0.0f, UpgradeViewParts::Fade(object, 0.0f, upgradeAnimationStepDuration));
  highlightAnimation.AppendInterval(0.5f);
  if (platform::Text* upgraded = upgradedValueText.Get()) {
    platform::Transform& t = upgraded->GetSceneObject()->GetTransform();
    highlightAnimation.Append(platform::ScaleTo(t, newValuesGrowFinalScale, upgradeAnimationStepDuration));
  }
  highlightAnimation.AppendInterval(0.5f);
  if (SceneObject* image = itemImage.Get()) {
    highlightAnimation.Append(platform::ScaleTo(image->GetTransform(), imageGrowFinalScale, upgradeAnimationStepDuration));
    highlightAnimation.Append(platform::ScaleTo(image->GetTransform(), 1.0f, upgradeAnimationStepDuration));
  }
  highlightAnimation.AppendInterval(0.5f);
  if (platform::Text* upgraded = upgradedValueText.Get()) {
    highlightAnimation.Append(platform::ScaleTo(upgraded->GetSceneObject()->GetTransform(), 1.0f, upgradeAnimationStepDuration));
  }
  platform::Handle<BasementScrapsUpgradeTile> self(this);
  highlightAnimation.AppendInterval(0.2f);
  // The values are swapped while the current value is still faded out, so the change is not seen
  // on it.
  highlightAnimation.AppendCallback([self] {
    if (BasementScrapsUpgradeTile* tile = self.Get()) tile->UpdateValues(false);
  });
  highlightAnimation.AppendInterval(0.5f);
  highlightAnimation.AppendCallback([self, aside] {
    BasementScrapsUpgradeTile* tile = self.Get();
    if (tile == nullptr) return;
    for (SceneObject* object : aside) {
      if (object != tile->currentValueText->GetSceneObject()) UpgradeViewParts::Fade(object, 1.0f, upgradeAnimationStepDuration);
    }
    // Shown at once, while the other parts fade back in.
    if (platform::Text* current = tile->currentValueText.Get()) UpgradeViewParts::GroupOf(current->GetSceneObject())->SetAlpha(1.0f);
    if (auto* page = dynamic_cast<BasementUpgradeModalPage_Second*>(tile->parent)) page->FadeInButton();
    // The tier was raised in Buy, so the price is read again here for the next purchase.
    if (BasementScrapsUpgradeTileButton* buy = tile->button.Get()) buy->UpdateUI(tile->MyItem());
    // Brings back the button that Buy had hidden, usable or not by the state the tile has now.
    tile->AfterStateChange();
  });
}

// --- Buy button ---

void BasementScrapsUpgradeTileButton::UpdateUI(BasementInventoryItem item) {
  const int cost = BasementPlayerStorage::Instance().Upgrades().GetRequiredCurrency(item);
  if (platform::Text* text = costText.Get()) text->SetText(std::to_string(cost));
  // The two conditions exclude each other for whole numbers: a cost of 0 shows the free text, a
  // cost of 1 or more the price.
  UpgradeViewParts::SetActive(freeTextHolder, cost < 1);
  UpgradeViewParts::SetActive(defaultTextHolder, cost > 0);
}

void BasementScrapsUpgradeTileButton::SetInteractable(bool on) {
  // The icons below follow the same switch, so the animated one marks a usable button and the
  // plain one an unusable button.
  if (platform::Button* b = myButton.Get()) b->SetInteractable(on);
  UpgradeViewParts::SetActive(attractAnimationHolder, on);
  UpgradeViewParts::SetActive(animatedIconHolder, on);
  UpgradeViewParts::SetActive(defaultIconHolder, !on);
}

bool BasementScrapsUpgradeTileButton::Interactable() const {
  // A tile button without its inner button counts as not interactable.
  const platform::Button* b = myButton.Get();
  return b != nullptr && b->Interactable();
}

}  // namespace Quenfold
