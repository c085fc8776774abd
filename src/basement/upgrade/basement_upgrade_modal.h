/*
 * Declares an upgrade modal that goes through three pages, the node for its screen and the tile
 * used on the second page. The modal passes itself to a page in Init, and a page reports the end
 * of its exit through OnFadeOutFinished. The generator widget travels from the first page to the
 * second by way of the modal's generatorContainer, so the first page has to start its FadeOut
 * before the second page's Init looks there. The second page drives the state of its tiles and, on
 * leaving, tells the modal which upgrade was chosen or that none was.
 */
#pragma once

#include <any>
#include <array>
#include <functional>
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
#include "platform/tween/tween.h"

namespace platform {
class Button;
class SceneObject;
class Text;
}  // namespace platform

class BasementInventoryGeneratorMaker;

namespace Quenfold {

class BaseTournamentManager;
class BasementUpgradeTile;
class DashboardEventsManager;
class RuntimeFeatureBundle;
namespace Modals {
class ModalViewModel;
}

// Open after a lost basement round while the event runs: the upgrade token is set.
class BasementUpgradeNode : public Navigation::Node {
 public:
  static constexpr const char* kScreenName = "UpgradeScreen";
  // Also the feature under which the second page asks for its tile prefabs, so it must match
  // wherever those are found.
  static constexpr const char* kFeatureSlug = "BasementUpgrade";
  static constexpr const char* kResourceSlug = "Modal";

  BasementUpgradeNode();
  ~BasementUpgradeNode() override;

  bool IsValid(const std::any& args) override;
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  void Deattach(const std::shared_ptr<QFScreen>& /*screen*/, const std::any& /*args*/) override {}
  std::optional<NodeResources> GetResourcePaths() override;
  std::string GetFeatureSlug() override { return kFeatureSlug; }

 private:
  DashboardEventsManager* eventsManager = nullptr;
};

// Needed ahead of its definition: the pages take the modal in Init, while the modal itself holds
// handles to the pages.
class BasementUpgradeModal;

// One of the modal's three pages.
class BasementUpgradeModalPage : public QFBehaviour {
 public:
  // May be left empty; the page then ends its exit without telling anyone. Set it before FadeOut,
  // since the final page calls it before FadeOut returns.
  std::function<void()> OnFadeOutFinished;

  // Empty by default. The second page overrides it and calls it from its own FadeIn sequence; the
  // first and final pages do not call it.
  virtual void FadeInAnimationFinished() {}
  virtual void FadeOutAnimationFinished();
  // Runs before FadeIn. It reads the player storage at that moment, so later storage changes do
  // not reach texts that are already set.
  virtual void Init(BasementUpgradeModal* parent) = 0;
  virtual void FadeIn() = 0;
  // Must end in FadeOutAnimationFinished on every path, including those where widgets are absent,
  // or the step to the next page does not come.
  virtual void FadeOut() = 0;

 protected:
  void OnDestroy() override;
  // Holds the page's current animation phase. Each phase assigns a new sequence here, so only the
  // latest one is killed in OnDestroy.
  platform::Sequence sequence;
};

// The lost run's floor and the generator parts it collected.
class BasementUpgradeModalPage_First : public BasementUpgradeModalPage {
 public:
  // With the one second move below, the exit takes 0.1 + 1.0 = 1.1 seconds, also when there is no
  // generator to move.
  static constexpr float generatorAnimationDelay = 0.1f;
  static constexpr float generatorAnimationDuration = 1.0f;
  static constexpr float generatorAnimationFinalScale = 0.6f;

  void Init(BasementUpgradeModal* parent) override;
  void FadeIn() override;
  void FadeOut() override;

  platform::Handle<platform::Text> floorReachedText;
  platform::Handle<platform::Text> generatorLabel;
  platform::Handle<platform::Text> generatorProgressText;
  platform::Handle<platform::Button> claimRewardButton;
  // What moves on to the second page: the "basement_generator_maker" slot, where the generator
  // widget is attached, and the "GeneratorProgressText" count.
  platform::Handle<platform::SceneObject> generator;

 protected:
  // Taken from the modal in Init; FadeOut moves the generator under it for the second page to pick
  // up.
  platform::Handle<platform::SceneObject> generatorContainer;
};

// The parts fly to the lamp, the charger and the battery; the player picks the upgrade.
class BasementUpgradeModalPage_Second : public BasementUpgradeModalPage {
 public:
  using Item = BasementInventoryItem;
  using ItemDetails = BasementInventoryModal::InventoryItemDetails;
  // Start offset between neighbouring tiles: they begin to fade in at 0, 0.2 and 0.4 seconds, so
  // the last is done at 0.8.
  static constexpr float tileFadeInDelay = 0.2f;
  static constexpr float tileFadeInDuration = 0.4f;
  // Flight time of an item image when there are three or more parts, which keeps the longer run of
  // steps short. With fewer parts itemAnimationDuration is used.
  static constexpr float itemAnimationFastDuration = 0.5f;
  static constexpr float itemAnimationDuration = 0.75f;
  static constexpr float itemAnimationDelay = 0.1f;
  static constexpr float tileFadeOutDuration = 0.3f;
  static constexpr float tileCenterDuration = 0.2f;
  // Time the page waits after starting the chosen tile's highlight. It does not set the length of
  // the tile's own animation, so the two have to be kept in step.
  static constexpr float highlightAnimationDuration = 3.0f;
  static constexpr float selectedTileYOffset = 100.0f;
  static constexpr float newValueStartingScale = 1.3f;
  static constexpr float buttonAnimationDuration = 0.5f;
  static constexpr const char* topTextUpgradeKey = "CHOOSE_AN_UPGRADE";
  // Needs a "number" argument, the score bonus; upgradeItemKey below needs "item_name".
  static constexpr const char* topTextPointsKey = "START_GAME_BONUS_POINTS";
  static constexpr const char* upgradeItemKey = "UPGRADE_ITEM";
  static constexpr const char* claimRewardKey = "CLAIM_REWARD";

  void Init(BasementUpgradeModal* parent) override;
  void FadeIn() override;
  void FadeOut() override;
  void FadeInAnimationFinished() override;

  virtual const char* GetTilePrefabSlug() const { return "BasementUpgradeTile"; }
  virtual const char* GetTileSlotName(int index) const;
  virtual std::string GetNotUpgradeTextKey() { return topTextPointsKey; }
  virtual std::string GetUpgradeTextKey() { return topTextUpgradeKey; }
  virtual void UpdateTopText();
  // When false, steps from the fourth on fly the item image again instead of the upgraded value,
  // and the tile is not highlighted.
  virtual bool CanDoubleTheUpgrades() const { return true; }
  // Highest fly-in step that still sends something to a tile. An override below the part count
  // makes the later steps only count the generator down.
  virtual int GeneratorPartsCap() const;
  virtual void SetTileStateAfterFadeIn(BasementUpgradeTile& tile, bool capped, bool highlight);
  virtual void SelectionChanged(BasementUpgradeTile& tile);
  virtual void UpgradeChosen();
  virtual void DoUpgradeAnimation();
  virtual void SelectFirstAvailableTile();

  void FadeInButton();
  void FadeOutButton();
  int IndexOf(const BasementUpgradeTile& tile) const;
  std::vector<BasementUpgradeTile*> Tiles() const;
  BasementUpgradeModal* Parent() const { return parent; }
  int SelectedIndex() const { return selectedIndex; }

  // The left, middle and right tile's item, in the order lamp, charger, battery.
  std::array<ItemDetails, 3> inventoryItems{ItemDetails{Item::Lamp, {}, {}, {}, {}}, ItemDetails{Item::Charger, {}, {}, {}, {}},
                                            ItemDetails{Item::Battery, {}, {}, {}, {}}};
  platform::Handle<platform::SceneObject> myGeneratorSlot;
  platform::Handle<platform::Text> topText;
  platform::Handle<platform::Button> button;
  platform::Handle<platform::Text> buttonText;
  // Covers the page from Init until the fly-in is over and again from FadeOut on, so tiles cannot
  // be tapped while they are animated.
  platform::Handle<platform::SceneObject> inputBlocker;

 protected:
  void AttachTiles();
  // The generator display of step j of the fly-in.
  void ShowGeneratorStep(int step, int parts);
  std::vector<Item> CappedItems() const;
  std::vector<Item> ItemKinds() const;
  // The tiles that can be chosen; the only one, when so, is chosen and cannot be let go.
  std::vector<BasementUpgradeTile*> SelectOnlyCandidate();

  // Indexed by slot, the same index as inventoryItems. An entry stays empty until its prefab is
  // attached, so check each handle before use.
  std::array<platform::Handle<BasementUpgradeTile>, 3> tiles{};
  // Slot of the chosen tile, or -1 for none, in which case leaving the page gives points instead
  // of an upgrade.
  int selectedIndex = -1;
  BasementUpgradeModal* parent = nullptr;
  platform::Handle<platform::SceneObject> generatorObject;
  platform::Handle<platform::Text> generatorText;
  platform::Handle<BasementInventoryGeneratorMaker> generatorComponent;
  // Kept apart from sequence because the button fades in and out with the player's choice,
  // independently of the page's own animation.
  platform::Sequence buttonFade;
};

// Where the new run starts.
class BasementUpgradeModalPage_Final : public BasementUpgradeModalPage {
 public:
  void Init(BasementUpgradeModal* parent) override;
  void FadeIn() override;
  void FadeOut() override;

  platform::Handle<platform::Button> button;
  platform::Handle<platform::Text> detailsText;
};

// One upgradable item on the second page.
class BasementUpgradeTile : public QFBehaviour {
 public:
  using Item = BasementInventoryItem;
  using ItemDetails = BasementInventoryModal::InventoryItemDetails;
  // Locked tiles were not reached by the fly-in and UpgradeCapped ones are held back by the floor;
  // neither can be chosen. Active means free to choose, Selected is the choice, and Disabled marks
  // the others while a choice stands.
  enum class State { Locked = 0, Disabled = 1, Active = 2, Selected = 3, UpgradeCapped = 4 };
  static constexpr const char* powerSymbol = "\u2154";
  static constexpr float upgradeAnimationStepDuration = 0.2f;
  static constexpr float imageGrowFinalScale = 1.2f;
  static constexpr float newValuesGrowFinalScale = 1.4f;
  static constexpr float newValuesYOffset = -30.0f;
  static constexpr float toggleGlowAnimationDuration = 1.0f;
  static constexpr const char* capTextKey = "REACH_FLOOR_TO_UPGRADE";

  // Lamp 0, charger 1, battery 2.
  static int GetRequiredGeneratorParts(Item item);

  // Called before the page stores the tile in its array, so the page's IndexOf would throw for
  // this tile during Init.
  virtual void Init(const ItemDetails& item, BasementUpgradeModalPage_Second* parent);
  virtual void CheckHightlight(bool highlight);
  virtual void AfterStateChange() {}
  virtual void DisableInput() { canClick = false; }
  virtual void EnableInput(bool /*otherInputsEnabled*/) { canClick = true; }
  virtual void ToggleState();
  virtual void DoHighlightAnimation();
  virtual void StartToggleAnimation();
  virtual void StopToggleAnimation();
  // Disabled and Selected tiles count as well, so that letting go of a choice can bring them back
  // to Active.
  virtual bool CanBeMadeActive() const { return state != State::Locked && state != State::UpgradeCapped; }

  void UpdateValues(bool withHighlight);
  void UpdateUI(bool highlight);
  std::string GetUpgradeText() const;
  void TopClick();
  void BottomClick();

  Item MyItem() const { return myItem.itemType; }
  const ItemDetails& MyDetails() const { return myItem; }
  // Written by the page too. A change shows only once UpdateUI is called.
  State state = State::Locked;
  // The page hands this back to UpdateUI when only the state changes, so a redraw keeps the
  // highlight.
  bool highlighted = false;
  // Set to false by the page when this is the only tile that can be chosen.
  bool canToggle = true;
  bool canClick = true;

  platform::Handle<platform::SceneObject> lockedContainer;
  platform::Handle<platform::SceneObject> disabledContainer;
  platform::Handle<platform::SceneObject> selectedContainer;
  platform::Handle<platform::SceneObject> cappedContainer;
  platform::Handle<platform::SceneObject> backgroundHighlight;
  platform::Handle<platform::SceneObject> itemImage;
  platform::Handle<platform::Text> itemName;
  platform::Handle<platform::Text> disabledItemName;
  platform::Handle<platform::Text> currentValueText;
  platform::Handle<platform::Text> upgradedValueText;
  platform::Handle<platform::Text> disabledCurrentValueText;
  platform::Handle<platform::Text> disabledUpgradedValueText;
  platform::Handle<platform::Text> cappedText;
  platform::Handle<platform::Text> partsRequiredText;
  platform::Handle<platform::SceneObject> blankToggle;
  platform::Handle<platform::SceneObject> selectedToggle;
  platform::Handle<platform::SceneObject> blankToggleGlow;
  platform::Handle<platform::SceneObject> arrow;
  platform::Handle<platform::SceneObject> info;

 protected:
  void OnDestroy() override;
  std::string Prefix() const;
  int CurrentValue() const;

  ItemDetails myItem;
  BasementUpgradeModalPage_Second* parent = nullptr;
  platform::Tween toggleAnimation;
  platform::Sequence highlightAnimation;
};

// The upgrade modal: three pages one after the other, in the generator-parts or the scraps style.
class BasementUpgradeModal : public QFBehaviour, public Modals::IModalEventListener {
 public:
  using Item = BasementInventoryItem;
  static constexpr int pageCount = 3;
  // Used by the first and final pages; the second page has a constant of its own with the same
  // name, which hides nothing here but must be changed separately.
  static constexpr float buttonAnimationDuration = 0.5f;
  static constexpr const char* kMissingTournamentManager = "Missing tournament manager!";

  static void Register(RuntimeFeatureBundle& bundle);
  static std::string PageTemplate(bool scraps, int page);
  static std::string PageSlot(bool scraps, int page);

  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalInAnimationFinished(Events::ModalChannel::AtModalInAnimationFinished& e) override;
  void AtModalDetach(Events::ModalChannel::AtModalDetach& e) override;

  // Raises the item's tier by its upgrade value and announces it.
  void UpgradeChosen(Item item, const std::vector<Item>& cappedItems);
  // The points instead of an upgrade, after the storage's reset.
  void UpgradeChosen(const std::vector<Item>& cappedItems, int floor);
  // The second page calls this after storing an upgrade, but before granting points, so it must
  // cope with both orders.
  void ResetPlayerStorage();
  // When true, the second page leaves the chosen tile in view at the end instead of fading it out.
  bool ShouldSkipLastPage() const;
  void Finish();

  BasementUpgradeModalPage* Page(int index) const;
  // Handover point between the first two pages: the second page takes the first child, so nothing
  // else should be placed ahead of the generator.
  platform::Handle<platform::SceneObject> generatorContainer;
  platform::Handle<platform::SceneObject> generatorBackground;
  platform::Handle<platform::SceneObject> scrapsBackground;

 protected:
  void OnDestroy() override;

 private:
  void PageAttached(int index, platform::SceneObject* object);
  void ShowPage(int index);
  void Step1OutAnimationFinished();
  void Step2OutAnimationFinished();

  std::array<platform::Handle<BasementUpgradeModalPage>, pageCount> pages{};
  platform::Handle<Modals::ModalViewModel> myModalViewModel;
  BaseTournamentManager* tournamentManager = nullptr;
  bool inAnimationFinished = false;
  bool finished = false;
};

}  // namespace Quenfold
