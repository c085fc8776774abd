/*
 * Drives a single upgrade tile: it fills the texts from the item and the player's storage, keeps
 * the tile's state and handles its clicks and animations. Init ties the tile to an item and a page
 * and leaves it Locked. After a state change UpdateUI has to run, since it alone matches the
 * containers and toggles to the state. A toggle click passes through BottomClick and ToggleState
 * to the page's SelectionChanged, and then to UpdateUI.
 */
#include <any>
#include <string>

#include "basement/basement_channel.h"
#include "basement/storage/basement_player_storage.h"
#include "basement/storage/basement_upgrade.h"
#include "basement/texts/basement_localizations.h"
#include "basement/upgrade/basement_upgrade_view_parts.h"
#include "basement/upgrade/basement_upgrade_modal.h"
#include "core/bus/event_bus.h"
#include "core/util/exceptions.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/basement_navigation_channel.h"
#include "platform/animation/transform_tweens.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_group_tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace Quenfold {

using platform::SceneObject;

namespace {

std::string NotUpgradableItem(BasementInventoryItem item) {
  return "Inventory item " + std::to_string(static_cast<int>(item)) + " has no upgrade tile";
}

// Each item's own colour on its picture.
platform::Color UpgradeItemColor(BasementInventoryItem item) {
  switch (item) {
    case BasementInventoryItem::Lamp: return platform::Color::FromBytes(214, 160, 44);
    case BasementInventoryItem::Charger: return platform::Color::FromBytes(64, 120, 196);
    // Battery lands here, as would any other item. An unsupported item gets no error from this
    // function; the ones that read values throw instead.
    default: return platform::Color::FromBytes(58, 150, 82);
  }
}

}  // namespace

// Lamp needs 0 parts, Charger 1 and Battery 2. Init calls this for its first text, so an item
// without a tile throws there, after myItem and parent have already been set.
int BasementUpgradeTile::GetRequiredGeneratorParts(Item item) {
  switch (item) {
    case Item::Lamp: return 0;
    case Item::Charger: return 1;
    case Item::Battery: return 2;
    default: throw NotImplementedException(NotUpgradableItem(item));
  }
}

void BasementUpgradeTile::Init(const ItemDetails& details, BasementUpgradeModalPage_Second* page) {
  myItem = details;
  const Item item = details.itemType;
  parent = page;
  UpgradeViewParts::SetText(partsRequiredText, BasementLocalizations::GetNeedGeneratorParts(GetRequiredGeneratorParts(item)).ToString());
  const std::string title = BasementLocalizations::GetInventoryItemTitle(item).ToString();
  UpgradeViewParts::SetText(itemName, title);
  UpgradeViewParts::SetText(disabledItemName, title);
  if (SceneObject* image = itemImage.Get()) {
    SceneObject* face = image->Find("Face");
    if (auto* picture = face != nullptr ? face->GetComponent<platform::Image>() : nullptr) picture->SetColor(UpgradeItemColor(item));
  }
  // Plain values and a hidden highlight are restored by hand because UpdateUI(false) merely clears
  // the highlighted flag and would leave doubled values on screen.
  UpdateValues(false);
  UpgradeViewParts::SetActive(backgroundHighlight, false);
  state = State::Locked;
  UpdateUI(false);
}

// Lamp's value is a total, the maximum health, and stands without a sign; the others are shown as
// gains with a plus.
std::string BasementUpgradeTile::Prefix() const { return myItem.itemType == Item::Lamp ? "" : "+"; }

int BasementUpgradeTile::CurrentValue() const {
  const BasementPlayerStorage& storage = BasementPlayerStorage::Instance();
  switch (myItem.itemType) {
    case Item::Lamp: return storage.GetMaxHealthPoints();
    case Item::Charger: return storage.GetHealthPointRegeneration();
    case Item::Battery: return storage.GetHealthPointsFromItem();
    default: throw NotImplementedException(NotUpgradableItem(myItem.itemType));
  }
}

void BasementUpgradeTile::UpdateValues(bool withHighlight) {
  const BasementPlayerStorage& storage = BasementPlayerStorage::Instance();
  const int v = CurrentValue();
  // The upgrade is counted once, or twice when highlighted. With a current value of 100 and an
  // upgrade of 20, the upgraded text reads 120 normally and 140 with the highlight.
  const int u = storage.Upgrades().GetUpgradeValueForGeneratorParts(myItem.itemType);
  const std::string current = Prefix() + std::to_string(v) + powerSymbol;
  const std::string upgraded = Prefix() + std::to_string(withHighlight ? v + u * 2 : v + u) + powerSymbol;
  UpgradeViewParts::SetText(currentValueText, current);
  UpgradeViewParts::SetText(disabledCurrentValueText, current);
  UpgradeViewParts::SetText(upgradedValueText, upgraded);
  UpgradeViewParts::SetText(disabledUpgradedValueText, upgraded);
  // The cap floor is shown with a minus in front, so 12 becomes "-12". The text is rewritten at
  // each refresh, whether or not the tile is capped.
  UpgradeViewParts::SetText(cappedText, LocalizedString::Get(capTextKey, {{"number", "-" + std::to_string(storage.Upgrades().GetFloorCap(myItem.itemType))},
                                                            {"item_name", BasementLocalizations::GetInventoryItemTitle(myItem.itemType).ToString()},
                                                            {"power_value", std::to_string(v)},
                                                            {"power_icon", powerSymbol}})
                              .ToString());
}

// Gives the gain alone, not the resulting total, and does not double it for a highlighted tile.
std::string BasementUpgradeTile::GetUpgradeText() const {
  return Prefix() + std::to_string(BasementPlayerStorage::Instance().Upgrades().GetUpgradeValueForGeneratorParts(myItem.itemType)) + powerSymbol;
}

// Acts only on a change. Switching on rewrites the values doubled and shows the rim; switching off
// clears the flag and leaves the screen as it is.
void BasementUpgradeTile::CheckHightlight(bool highlight) {
  if (highlight == highlighted) return;
  highlighted = highlight;
  if (!highlight) return;
  UpdateValues(true);
  UpgradeViewParts::SetActive(backgroundHighlight, true);
}

void BasementUpgradeTile::UpdateUI(bool highlight) {
  CheckHightlight(highlight);
  UpgradeViewParts::SetActive(lockedContainer, state == State::Locked);
  UpgradeViewParts::SetActive(disabledContainer, state == State::Disabled);
  // Active and Selected share a container and differ by the toggle shown on it. In the other
  // states both toggles are hidden.
  UpgradeViewParts::SetActive(selectedContainer, state == State::Active || state == State::Selected);
  UpgradeViewParts::SetActive(cappedContainer, state == State::UpgradeCapped);
  UpgradeViewParts::SetActive(blankToggle, state == State::Active);
  UpgradeViewParts::SetActive(selectedToggle, state == State::Selected);
  // Runs last, so whatever it changes is not overwritten by the switches above.
  AfterStateChange();
}

void BasementUpgradeTile::TopClick() {
  if (!canClick) return;
  IEventBus& bus = EventBus::Instance();
  bus.Publish(BasementChannel::InventoryPopupOpened(myItem.itemType, false));
  // The details popup's node takes the item's whole record, as the inventory's tiles hand it.
  bus.Publish(NavigationChannel::Open(std::make_shared<BasementNavigationChannel::InventoryPopupScreen>(QFScreen::ScreenType::Modal),
                                      std::any(myItem)));
}

void BasementUpgradeTile::BottomClick() {
  if (canClick && canToggle) ToggleState();
}

// Active or Disabled becomes Selected, and Selected becomes Disabled, so once clicked a tile does
// not return to Active here. Locked and UpgradeCapped tiles leave early, without telling the page.
void BasementUpgradeTile::ToggleState() {
  if (state == State::Active || state == State::Disabled) {
    state = State::Selected;
    StopToggleAnimation();
  } else if (state == State::Selected) {
    state = State::Disabled;
  } else {
    return;
  }
  // The page is told after the state has changed but before the redraw, so it sees the new state,
  // and anything it alters on the tile is picked up by UpdateUI.
  if (parent != nullptr) parent->SelectionChanged(*this);
  UpdateUI(highlighted);
}

void BasementUpgradeTile::StartToggleAnimation() {
  SceneObject* glow = blankToggleGlow.Get();
  if (glow == nullptr) return;
  // The tween is built once and reused: it loops without end between alpha 0 and 1, and with auto
  // kill off it survives for later restarts.
  if (!toggleAnimation.IsActive()) {
    UpgradeViewParts::GroupOf(glow)->SetAlpha(0.0f);
    toggleAnimation = platform::FadeTo(*UpgradeViewParts::GroupOf(glow), 1.0f, toggleGlowAnimationDuration);
    toggleAnimation.SetLoops(-1, platform::LoopType::Yoyo).SetAutoKill(false);
  }
  toggleAnimation.Restart();
}

void BasementUpgradeTile::StopToggleAnimation() {
  // Rewound rather than killed, so StartToggleAnimation can restart the same tween. The alpha is
  // then set to 0 even if no tween was ever made.
  if (toggleAnimation.IsActive()) toggleAnimation.Rewind();
  if (SceneObject* glow = blankToggleGlow.Get()) UpgradeViewParts::GroupOf(glow)->SetAlpha(0.0f);
}

void BasementUpgradeTile::DoHighlightAnimation() {
  // An earlier run is dropped first, otherwise two sequences would pull at the same objects.
  highlightAnimation.Kill();
  highlightAnimation = platform::CreateSequence();
  for (auto* part : {&arrow, &info, &selectedToggle}) {
    if (SceneObject* object = part->Get()) highlightAnimation.Insert(0.0f, platform::FadeTo(*UpgradeViewParts::GroupOf(object), 0.0f, upgradeAnimationStepDuration));
  }
  if (platform::Text* current = currentValueText.Get()) {
    highlightAnimation.Insert(0.0f, platform::FadeTo(*UpgradeViewParts::GroupOf(current->GetSceneObject()), 0.0f, upgradeAnimationStepDuration));
  }
  // Steps follow one another from here: fade out, pause, move and grow the new value, pause, then
  // swell and shrink the picture. With all parts present and a step of 0.3 seconds that is 4 * 0.3
  // + 2 * 0.5 = 2.2 seconds.
  highlightAnimation.AppendInterval(0.5f);
  if (platform::Text* upgraded = upgradedValueText.Get()) {
    platform::Transform& t = upgraded->GetSceneObject()->GetTransform();
    // The target height is worked out now, from the text's present position inside its box, not
    // when the step starts playing. Join makes the growth run alongside the move.
    highlightAnimation.Append(platform::LocalMoveTo(t, {0.0f, t.LocalPosition().y + newValuesYOffset, 0.0f}, upgradeAnimationStepDuration));
    highlightAnimation.Join(platform::ScaleTo(t, newValuesGrowFinalScale, upgradeAnimationStepDuration));
  }
  highlightAnimation.AppendInterval(0.5f);
  if (SceneObject* image = itemImage.Get()) {
    highlightAnimation.Append(platform::ScaleTo(image->GetTransform(), imageGrowFinalScale, upgradeAnimationStepDuration));
    highlightAnimation.Append(platform::ScaleTo(image->GetTransform(), 1.0f, upgradeAnimationStepDuration));
  }
}

void BasementUpgradeTile::OnDestroy() {
  // The toggle tween loops forever and both animations act on this tile's objects, so they are
  // stopped before the base class finishes the teardown.
  toggleAnimation.Kill();
  highlightAnimation.Kill();
  QFBehaviour::OnDestroy();
}

}  // namespace Quenfold
