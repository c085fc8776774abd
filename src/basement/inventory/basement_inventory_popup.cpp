/*
 * Shows one inventory item's details in a popup and keeps its text in step with the current run.
 * IsValid stores the item it is given, Attach opens the modal, and CustomModalSetup passes the
 * stored item to the modal component, so validation has to come first. The component turns on the
 * page whose type matches, and that page loads the player storage before it builds its text. The
 * BuildText methods that need run data read the storage pointer set in that step. An exception
 * from a page is caught in CustomModalSetup and logged; both ways of closing end in Close.
 */
#include "basement/inventory/basement_inventory_popup.h"

#include <exception>
#include <string>
#include <typeinfo>

#include "basement/inventory/basement_inventory_generator_maker.h"
#include "basement/storage/basement_player_storage.h"
#include "basement/storage/basement_upgrade.h"
#include "basement/texts/basement_localizations.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "core/util/type_name.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/node_factory.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"
#include "ui/widgets/ui_text_extension.h"

namespace Quenfold {

using platform::SceneObject;

namespace {

// Works through its constructor, which ties the node class to its screen name; no other line here
// refers to the object.
const Navigation::NodeRegistration<BasementInventoryPopupNode> basementInventoryPopupRegistration{
    BasementInventoryPopupNode::kScreenName};

using PopupDetails = BasementInventoryModal::InventoryItemDetails;

// Inclusive: floor 17 still gets the paragraph about the next battery, floor 18 does not.
constexpr int kLastFloorWithBatteryNews = 17;

// Wrapped as a LocalizedString so that + can join it between two localized pieces.
LocalizedString PopupParagraph() { return LocalizedString(BasementInventoryPopupPage::paragraphSeparator); }

// Placeholder name and value in one pair, ready to drop into the argument lists of
// LocalizedString::Get.
std::pair<std::string, std::string> PopupPowerIcon() { return {"power_icon", BasementInventoryPopupPage::powerSymbol}; }

// The pages' storage pointer stays null until GetStorage has run, so reading a page before its
// UpdateUI throws here instead of dereferencing null.
BasementPlayerStorage& PopupStorage(BasementPlayerStorage* storage) {
  if (storage == nullptr) throw Exception("Wait for instance init!");
  return *storage;
}

}  // namespace

// --- Node ---

bool BasementInventoryPopupNode::IsValid(const std::any& args) {
  // An empty argument throws, as does a wrong type below, so this method never returns false: a
  // caller gets true or an exception.
  if (!args.has_value()) throw Exception(kMissingArgument);
  // The pointer form of any_cast returns null on a mismatch instead of throwing, which lets the
  // message name the type that came in. The match is exact, so a pointer to the details is refused
  // too.
  const PopupDetails* details = std::any_cast<PopupDetails>(&args);
  if (details == nullptr) throw Exception(std::string(kMissingArgument) + " Current type " + ShortTypeName(args.type()));
  // Copied into the node because CustomModalSetup receives no arguments and reads the item from
  // here.
  item = *details;
  return true;
}

// The arguments are ignored since IsValid has already stored the item.
void BasementInventoryPopupNode::Attach(const std::shared_ptr<QFScreen>& screen, const std::any& /*args*/) {
  AttachModalWithCallback(GetResourceSlug(kResourceSlug), screen);
}

void BasementInventoryPopupNode::CustomModalSetup(SceneObject* content) {
  // Missing content and content without the popup component take the same quiet exit, leaving the
  // modal as it was built.
  auto* modal = content != nullptr ? content->GetComponentInChildren<BasementInventoryPopupModal>() : nullptr;
  if (modal == nullptr) return;
  // A page that cannot be written leaves its text; the popup still shows and closes.
  try {
    modal->SetInventoryItem(item);
  } catch (const std::exception& error) {
    // Reached, for example, when the battery page refuses a floor below 3.
    Logger::Error(error.what());
  }
}

// Uses the same slug as Attach, so the resource listed here is the one the modal is opened with;
// change both together.
std::optional<NodeResources> BasementInventoryPopupNode::GetResourcePaths() {
  return NodeResources({ResourceOptions(GetResourceSlug(kResourceSlug), ResourceType::Required, 1, true)});
}

// --- Pages ---

void BasementInventoryPopupPage::GetStorage() {
  // Both pointers are set together and again at each UpdateUI, so module always belongs to the
  // storage next to it.
  basementstorage = &BasementPlayerStorage::Instance();
  module = &basementstorage->Module();
}

void BasementInventoryPopupPage::UpdateUI() {
  GetStorage();
  // Built before the label is looked up, so a page that refuses to show throws even when it has no
  // label.
  const LocalizedString value = BuildText();
  if (platform::Text* view = text.Get()) {
    view->SetText(value.ToString());
    UITextExtension::SetLocalizedText(view, value);
  }
}

// The item type comes from the subclass, so one check serves each page; the answer depends on the
// current round.
bool BasementInventoryPopupPage::CanUpgrade() const {
  const BasementPlayerStorage& storage = PopupStorage(basementstorage);
  return storage.Upgrades().CanUpgrade(GetItemType(), storage.GetRound());
}

bool BasementInventoryPopupPage::HasGeneratorParts() const {
  const BasementPlayerStorage& storage = PopupStorage(basementstorage);
  // Equality is enough: 5 parts against a requirement of 5 gives true.
  return storage.GetGeneratorParts() >= storage.Upgrades().GetRequiredCurrency(GetItemType());
}

LocalizedString BasementInventoryPopupPage::ReachFloorText(LocalizationKey itemName, int powerValue) const {
  const BasementPlayerStorage& storage = PopupStorage(basementstorage);
  // The cap is stored as a plain number and gets its minus sign here, so a cap of 8 reads "-8".
  // The item name is turned into a string first because the placeholders take string values.
  return LocalizedString::Get(capTextKey, {{"number", "-" + std::to_string(storage.Upgrades().GetFloorCap(GetItemType()))},
                                           {"item_name", LocalizedString::Get(itemName).ToString()},
                                           {"power_value", std::to_string(powerValue)},
                                           PopupPowerIcon()});
}

LocalizedString BasementInventoryPopupPageLamp::BuildText() const {
  const int maxPower = PopupStorage(basementstorage).GetMaxHealthPoints();
  // The second paragraph is either the upgrade hint or, once upgrading is not possible, the floor
  // to reach; the cap text repeats the same power value as the first paragraph.
  LocalizedString upgrade = CanUpgrade() ? LocalizedString::Get("INVENTORY_LAMP_2", {PopupPowerIcon()}) : ReachFloorText("LAMP", maxPower);
  return LocalizedString::Get("INVENTORY_LAMP_1", {{"max_power_number", std::to_string(maxPower)}, PopupPowerIcon()}) +
         PopupParagraph() + upgrade;
}

LocalizedString BasementInventoryPopupPageCharger::BuildText() const {
  const int regeneration = PopupStorage(basementstorage).GetHealthPointRegeneration();
  // Same two-way choice as on the lamp page, but the upgrade hint also names the generator.
  LocalizedString upgrade =
      CanUpgrade() ? LocalizedString::Get("INVENTORY_CHARGER_2",
                                          {{"generator_name", BasementLocalizations::GetGeneratorName().ToString()}, PopupPowerIcon()})
                   : ReachFloorText("CHARGER", regeneration);
  return LocalizedString::Get("INVENTORY_CHARGER_1", {{"charger_power", std::to_string(regeneration)}, PopupPowerIcon()}) +
         PopupParagraph() + upgrade;
}

LocalizedString BasementInventoryPopupPageBattery::BuildText() const {
  const BasementPlayerStorage& storage = PopupStorage(basementstorage);
  const int floor = storage.GetRound();
  // Floors 1 and 2 have no battery text. The throw comes before any text is put together, so the
  // label keeps what it had.
  if (floor < 3) throw Exception(kTooEarly);
  const std::string power = std::to_string(storage.GetHealthPointsFromItem());
  LocalizedString upgrade =
      CanUpgrade() ? LocalizedString::Get("INVENTORY_BATTERY_4",
                                          {{"generator_name", BasementLocalizations::GetGeneratorName().ToString()}, PopupPowerIcon()})
                   : ReachFloorText("BATTERY", storage.GetHealthPointsFromItem());
  // Floors 3 and 4 use the short text; from floor 5 on the text also gives the number of batteries
  // for the round. Floor 4 therefore yields BATTERY_1, the next battery floor and the upgrade
  // paragraph, while floor 20 yields BATTERY_2 and the upgrade paragraph alone.
  LocalizedString first =
      floor < 5 ? LocalizedString::Get("INVENTORY_BATTERY_1", {{"battery_power_number", power}, PopupPowerIcon()})
                : LocalizedString::Get("INVENTORY_BATTERY_2",
                                       {{"number", std::to_string(storage.GetNumberOfTypesForRound(BasementPlayerStorage::LightType::Battery))},
                                        {"battery_power_number", power},
                                        PopupPowerIcon()});
  first = first + PopupParagraph();
  if (floor <= kLastFloorWithBatteryNews) {
    first = first + BasementLocalizations::GetNextBatteryFloor(storage.GetFloorForAditionalBattery()) + PopupParagraph();
  }
  return first + upgrade;
}

void BasementInventoryPopupPageGenerator::UpdateUI() {
  // Has to run first: it loads the storage that the widget below reads its part count from.
  BasementInventoryPopupPage::UpdateUI();
  // Widgets from an earlier call are destroyed before a new one is attached; without this, each
  // refresh would add another generator to the page.
  for (BasementInventoryGeneratorMaker* old : GetSceneObject()->GetComponentsInChildren<BasementInventoryGeneratorMaker>(true)) {
    SceneObject::Destroy(old->GetSceneObject());
  }
  BasementPrefabHelper::AttachGeneratorPrefab(GetSceneObject(), PopupStorage(basementstorage).GetGeneratorParts(), false);
}

LocalizedString BasementInventoryPopupPageGenerator::BuildText() const {
  const BasementPlayerStorage& storage = PopupStorage(basementstorage);
  // The trailing space separates the count from the word after it, as in "3/6 " followed by the
  // localized parts label.
  LocalizedString out = LocalizedString(std::to_string(storage.GetGeneratorParts()) + "/" + std::to_string(storage.GetMaxGeneratorParts()) + " ") +
                        LocalizedString::Get("BASEMENT_PARTS") + PopupParagraph();
  // The reward paragraph is dropped once the checkpoint has been passed.
  if (!storage.GetPassedCheckpoint()) out = out + BasementLocalizations::GetGeneratorRewardInfo() + PopupParagraph();
  return out + LocalizedString::Get("INVENTORY_GENERATOR_2");
}

// Reads nothing from the run, so this text works without a loaded storage.
LocalizedString BasementInventoryPopupPagePowerLoss::BuildText() const {
  return LocalizedString::Get("INVENTORY_POWER_LOSS_1", {PopupPowerIcon()}) + PopupParagraph() +
         LocalizedString::Get("INVENTORY_POWER_LOSS_2", {PopupPowerIcon()});
}

LocalizedString BasementInventoryPopupPageCheckpoint::BuildText() const {
  const BasementPlayerStorage& storage = PopupStorage(basementstorage);
  // Three paragraphs; the first is built from the floor the player would return to after a loss.
  return BasementLocalizations::GetInventoryCheckpointInfo(storage.GetNewFloorAfterLoss()) + PopupParagraph() +
         BasementLocalizations::GetBasementRewardPage2Text1() + PopupParagraph() + BasementLocalizations::GetBasementRewardPage2Text2();
}

// --- Popup ---

void BasementInventoryPopupModal::SetInventoryItem(const BasementInventoryModal::InventoryItemDetails& item) {
  for (const platform::Handle<BasementInventoryPopupPage>& handle : pages) {
    BasementInventoryPopupPage* page = handle.Get();
    // Handles that no longer resolve are skipped, so one lost page does not stop the others from
    // being switched.
    if (page == nullptr) continue;
    const bool shown = page->GetItemType() == item.itemType;
    page->GetSceneObject()->SetActive(shown);
    // Hidden pages are not refreshed, which keeps the battery page's floor check from firing while
    // another item is open.
    if (shown) page->UpdateUI();
  }
  // Comes after the pages, so when the shown page throws, the title is left untouched as well.
  if (platform::Text* title = modalTitle.Get()) {
    const LocalizedString name = BasementLocalizations::GetInventoryItemTitle(item.itemType);
    title->SetText(name.ToString());
    UITextExtension::SetLocalizedText(title, name);
  }
}

void BasementInventoryPopupModal::AtModalAttach(Events::ModalChannel::AtModalAttach& e) { modalViewModel = e.modalViewModel; }

void BasementInventoryPopupModal::AtModalClickClose(Events::ModalChannel::AtModalTouchClose&) { Close(); }

void BasementInventoryPopupModal::OnOKButtonClick() { Close(); }

void BasementInventoryPopupModal::Close() {
  // Does nothing while no view is attached or once the view is gone, so a late click is harmless.
  if (Modals::ModalViewModel* view = modalViewModel.Get()) view->Finish();
}

}  // namespace Quenfold
