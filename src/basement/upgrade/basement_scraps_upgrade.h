#pragma once

#include <string>

#include "basement/upgrade/basement_upgrade_modal.h"

namespace Quenfold {

class BasementPlayerStorage;
class ScrapsBalance;

// The scraps style's first page: the lost run's score is paid out in scraps, once a run.
class BasementScrapsUpgradeModalPage_First : public BasementUpgradeModalPage_First {
 public:
  static constexpr float payoutStartDelay = 0.5f;
  static constexpr float payoutAnimationDuration = 1.5f;

  void Init(BasementUpgradeModal* parent) override;
  void FadeIn() override;
  void FadeInAnimationFinished() override;
  void FadeOut() override;
  bool HasScrapsForScore() const;

  platform::Handle<platform::Text> scrapsRewardText;
  // Where the inventory's scraps balance is attached; the balance once it is.
  platform::Handle<platform::SceneObject> scrapsBalanceHolder;
  platform::Handle<ScrapsBalance> scrapsBalance;

 protected:
  void OnDestroy() override;

 private:
  BasementPlayerStorage* basementstorage = nullptr;
  platform::Sequence payout;
};

// The scraps style's second page: any number of upgrades bought while the scraps last.
class BasementScrapsUpgradeModalPage_Second : public BasementUpgradeModalPage_Second {
 public:
  static constexpr const char* topTextBuyUpgradeKey = "PURCHASE_AN_UPGRADE";
  static constexpr const char* continueTextKey = "CONTINUE_TEXT";

  void Init(BasementUpgradeModal* parent) override;
  void FadeOut() override;
  const char* GetTilePrefabSlug() const override { return "BasementScrapsUpgradeTile"; }
  const char* GetTileSlotName(int index) const override;
  std::string GetUpgradeTextKey() override;
  std::string GetNotUpgradeTextKey() override;
  bool CanDoubleTheUpgrades() const override { return false; }
  int GeneratorPartsCap() const override { return 2; }
  void SetTileStateAfterFadeIn(BasementUpgradeTile& tile, bool capped, bool highlight) override;
  void SelectionChanged(BasementUpgradeTile& tile) override;
  void UpgradeChosen() override;
  void DoUpgradeAnimation() override;
  void SelectFirstAvailableTile() override;

  // A tile's buy button: pays and raises its tier.
  void Buy(BasementUpgradeTile& tile);
  bool UserHasUpgrades() const { return userHasUpgrades; }

  platform::Handle<platform::SceneObject> scrapsBalanceHolder;
  platform::Handle<ScrapsBalance> scrapsBalance;

 private:
  void ContinueAnimation();
  bool userHasUpgrades = false;
};

class BasementScrapsUpgradeTileButton;

// A tile of the scraps page, bought with its buy button instead of toggled.
class BasementScrapsUpgradeTile : public BasementUpgradeTile {
 public:
  void Init(const ItemDetails& item, BasementUpgradeModalPage_Second* parent) override;
  void CheckHightlight(bool highlight) override { BasementUpgradeTile::CheckHightlight(highlight); }
  void AfterStateChange() override;
  void DisableInput() override;
  void EnableInput(bool otherInputsEnabled) override;
  void ToggleState() override {}
  void DoHighlightAnimation() override;
  void StartToggleAnimation() override {}
  void StopToggleAnimation() override {}
  bool CanBeMadeActive() const override;
  void BuyUpgradeAction();
  bool UpgradePossibleAndAffordable() const;

  platform::Handle<BasementScrapsUpgradeTileButton> button;
};

// The cost of a scraps tile's upgrade, or its free text.
class BasementScrapsUpgradeTileButton : public QFBehaviour {
 public:
  void UpdateUI(BasementInventoryItem item);
  void SetInteractable(bool on);
  bool Interactable() const;

  platform::Handle<platform::Button> myButton;
  platform::Handle<platform::Text> costText;
  platform::Handle<platform::SceneObject> defaultTextHolder;
  platform::Handle<platform::SceneObject> freeTextHolder;
  platform::Handle<platform::SceneObject> defaultIconHolder;
  platform::Handle<platform::SceneObject> animatedIconHolder;
  platform::Handle<platform::SceneObject> attractAnimationHolder;
};

}  // namespace Quenfold
