/*
 * Splits the item details popup into a navigation node that carries the item, a modal that picks
 * the page, and page classes that write the text. The base page fixes the sequence of loading the
 * storage, building the text and filling the label, while subclasses supply the item type and the
 * wording. A further kind of item therefore needs a subclass here and an instance of it in the
 * modal's page list. The item travels as the details struct of the inventory modal, which is why
 * that header is included.
 */
#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "basement/basement_kinds.h"
#include "basement/inventory/basement_inventory_modal.h"
#include "core/base/qf_behaviour.h"
#include "navigation/core/imodal_event_listener.h"
#include "navigation/core/node.h"
#include "platform/scene/handle.h"
#include "services/localization/localized_string.h"

namespace platform {
class SceneObject;
class Text;
}  // namespace platform

namespace Quenfold {

class BasementPlayerStorage;
class BasementQFModule;
class RuntimeFeatureBundle;
namespace Modals {
class ModalViewModel;
}

// The details of one inventory item; its argument is the item's details.
class BasementInventoryPopupNode : public Navigation::Node {
 public:
  static constexpr const char* kScreenName = "InventoryPopupScreen";
  static constexpr const char* kFeatureSlug = "BasementInventory";
  static constexpr const char* kResourceSlug = "Popup";
  // Used alone for an empty argument, and with the received type's name appended for a wrong one.
  static constexpr const char* kMissingArgument = "BasementInventoryPopupNode missing BasementInventoryModal.InventoryItemDetails arg!";

  // Raises without the details or with an argument of another type.
  bool IsValid(const std::any& args) override;
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  // Empty because the node's one member is a plain value with nothing to undo.
  void Deattach(const std::shared_ptr<QFScreen>& /*screen*/, const std::any& /*args*/) override {}
  void CustomModalSetup(platform::SceneObject* content) override;
  std::optional<NodeResources> GetResourcePaths() override;
  std::string GetFeatureSlug() override { return kFeatureSlug; }

 private:
  // Written by IsValid and read by CustomModalSetup; before that it holds the struct's defaults,
  // with Lamp as its type.
  BasementInventoryModal::InventoryItemDetails item;
};

// One item's text page of the details popup.
class BasementInventoryPopupPage : public QFBehaviour {
 public:
  using Item = BasementInventoryItem;
  static constexpr const char* powerSymbol = "\u2154";
  // The text behind this key is given the placeholders number, item_name, power_value and
  // power_icon.
  static constexpr LocalizationKey capTextKey = "REACH_FLOOR_TO_UPGRADE";
  // Two line breaks, which leave one blank line between paragraphs.
  static constexpr const char* paragraphSeparator = "\n\n";

  // Virtual because a page may have more than text to refresh; an override should call this
  // version first, since it loads the storage.
  virtual void UpdateUI();
  // Decides when the page is shown and which item the upgrade checks ask about, so two pages of
  // one popup should not return the same type.
  virtual Item GetItemType() const = 0;
  // The page's text for the run as it stands; raises where the page must not show.
  virtual LocalizedString BuildText() const = 0;

  // May be unset: UpdateUI then still builds the text but writes it nowhere.
  platform::Handle<platform::Text> text;

 protected:
  void GetStorage();
  bool CanUpgrade() const;
  bool HasGeneratorParts() const;
  // "Reach floor -N to upgrade": the item's floor cap, its name and value.
  LocalizedString ReachFloorText(LocalizationKey itemName, int powerValue) const;

  // Not owned; points at the storage singleton and is null until GetStorage has run.
  BasementPlayerStorage* basementstorage = nullptr;
  // Not owned; taken from the storage, and null for as long as that pointer is.
  const BasementQFModule* module = nullptr;
};

// Its value is the maximum health points.
class BasementInventoryPopupPageLamp : public BasementInventoryPopupPage {
 public:
  Item GetItemType() const override { return Item::Lamp; }
  LocalizedString BuildText() const override;
};

// The one page whose wording changes with the floor, and which refuses to be built on the first
// floors.
class BasementInventoryPopupPageBattery : public BasementInventoryPopupPage {
 public:
  static constexpr const char* kTooEarly = "Do not show battery popup before floor 3";
  Item GetItemType() const override { return Item::Battery; }
  LocalizedString BuildText() const override;
};

// Besides its text it carries a generator widget, which it replaces at each refresh.
class BasementInventoryPopupPageGenerator : public BasementInventoryPopupPage {
 public:
  void UpdateUI() override;
  Item GetItemType() const override { return Item::Generator; }
  LocalizedString BuildText() const override;
};

// Its value is the health point regeneration.
class BasementInventoryPopupPageCharger : public BasementInventoryPopupPage {
 public:
  Item GetItemType() const override { return Item::Charger; }
  LocalizedString BuildText() const override;
};

class BasementInventoryPopupPagePowerLoss : public BasementInventoryPopupPage {
 public:
  Item GetItemType() const override { return Item::PowerLoss; }
  LocalizedString BuildText() const override;
};

class BasementInventoryPopupPageCheckpoint : public BasementInventoryPopupPage {
 public:
  Item GetItemType() const override { return Item::Checkpoint; }
  LocalizedString BuildText() const override;
};

// The popup: the item's page shown, the others hidden, the item's name as title.
class BasementInventoryPopupModal : public QFBehaviour, public Modals::IModalEventListener {
 public:
  static void Register(RuntimeFeatureBundle& bundle);

  void SetInventoryItem(const BasementInventoryModal::InventoryItemDetails& item);
  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalClickClose(Events::ModalChannel::AtModalTouchClose& e) override;
  void OnOKButtonClick();

  // Handles to pages that live under the modal's content; their order does not matter, because the
  // page is chosen by item type.
  std::vector<platform::Handle<BasementInventoryPopupPage>> pages;
  platform::Handle<platform::Text> modalTitle;

 private:
  void Close();

  // Set when the modal is attached; Close ends the popup through it.
  platform::Handle<Modals::ModalViewModel> modalViewModel;
};

}  // namespace Quenfold
