/*
 * Plays the modal's pages: the first shows the reached floor and parts, the second spends the
 * parts on tiles and takes the choice, the final one shows where the next run starts. All three
 * read the shared player storage, and it is changed through the modal while the second page fades
 * out, so the final page's Init has to come after that. Each page builds a sequence of tweens and
 * callbacks and ends by calling FadeOutAnimationFinished. Delayed callbacks capture handles
 * instead of raw pointers and check them, because a page or tile may be destroyed before its step
 * comes.
 */
#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "basement/basement_channel.h"
#include "basement/storage/basement_player_storage.h"
#include "basement/storage/basement_upgrade.h"
#include "basement/texts/basement_localizations.h"
#include "basement/inventory/basement_inventory_generator_maker.h"
#include "basement/upgrade/basement_upgrade_view_parts.h"
#include "basement/upgrade/basement_upgrade_modal.h"
#include "core/bus/event_bus.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/slot_channel.h"
#include "navigation/flows/basement_navigation_channel.h"
#include "platform/animation/transform_tweens.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_group_tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/outline_effect.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/widgets/animation_helper.h"

namespace Quenfold {

using platform::SceneObject;

namespace {

// Does nothing when the button is gone, so callers need no check of their own.
void SetUpgradeButton(platform::Handle<platform::Button>& button, bool interactable) {
  if (platform::Button* b = button.Get()) b->SetInteractable(interactable);
}

BasementPlayerStorage& UpgradeStorage() { return BasementPlayerStorage::Instance(); }

}  // namespace

// --- Page base ---

void BasementUpgradeModalPage::FadeOutAnimationFinished() {
  if (OnFadeOutFinished) OnFadeOutFinished();
}

void BasementUpgradeModalPage::OnDestroy() {
  // Stops the pending steps before the base class tears the page down.
  sequence.Kill();
  QFBehaviour::OnDestroy();
}

// --- First page ---

void BasementUpgradeModalPage_First::Init(BasementUpgradeModal* parent) {
  generatorContainer = parent->generatorContainer;
  // Stays off until FadeIn, so the page cannot be left before it is shown.
  SetUpgradeButton(claimRewardButton, false);
  const BasementPlayerStorage& storage = UpgradeStorage();
  UpgradeViewParts::SetText(floorReachedText, BasementLocalizations::GetMadeItToFloorText().ToString());
  UpgradeViewParts::SetText(generatorLabel, BasementLocalizations::GetGeneratorName().ToString());
  UpgradeViewParts::SetText(generatorProgressText,
                     std::to_string(storage.GetGeneratorParts()) + " / " + std::to_string(storage.GetMaxGeneratorParts()));
  SceneObject* holder = generator.Get();
  // Without a holder the widget is attached to the page itself. FadeOut then finds nothing to move
  // and the second page gets no generator display.
  BasementPrefabHelper::AttachGeneratorPrefab(holder != nullptr ? holder : GetSceneObject(), storage.GetGeneratorParts(), false);
}

void BasementUpgradeModalPage_First::FadeIn() { SetUpgradeButton(claimRewardButton, true); }

void BasementUpgradeModalPage_First::FadeOut() {
  SceneObject* moved = generator.Get();
  SceneObject* container = generatorContainer.Get();
  SetUpgradeButton(claimRewardButton, false);
  if (platform::Button* claim = claimRewardButton.Get()) {
    UpgradeViewParts::Fade(claim->GetSceneObject(), 0.0f, BasementUpgradeModal::buttonAnimationDuration);
  }
  if (platform::Text* floor = floorReachedText.Get()) AnimationHelper::StartAllAnimationsInChildren(floor->GetSceneObject(), "FADE_OUT");
  platform::Handle<BasementUpgradeModalPage_First> self(this);
  sequence = platform::CreateSequence();
  if (moved != nullptr && container != nullptr) {
    // Reparented before the tween is made, so the local target of zero is the container's origin
    // and the second page's Init can find the widget there.
    moved->SetParent(container, true);
    sequence.Insert(generatorAnimationDelay,
                    platform::LocalMoveTo(moved->GetTransform(), {0.0f, 0.0f, 0.0f}, generatorAnimationDuration));
    sequence.Insert(generatorAnimationDelay,
                    platform::ScaleTo(moved->GetTransform(), generatorAnimationFinalScale, generatorAnimationDuration));
  } else {
    // Nothing to move, but the exit keeps its length of 1.1 seconds, so the next page comes at the
    // same time either way.
    sequence.AppendInterval(generatorAnimationDelay + generatorAnimationDuration);
  }
  sequence.OnComplete([self] {
    if (auto* page = self.Get()) page->FadeOutAnimationFinished();
  });
}

// --- Second page ---

const char* BasementUpgradeModalPage_Second::GetTileSlotName(int index) const {
  static constexpr const char* kSlots[] = {"basement_upgrade_tile_left", "basement_upgrade_tile_middle", "basement_upgrade_tile_right"};
  // Out of range values fall back to the nearest slot: -1 gives the left one and 7 the right one.
  return kSlots[std::clamp(index, 0, 2)];
}

// Equal to the number of parts, and the fly-in runs from step 0 to that number, so here no step
// lies beyond the cap. Only an override with a smaller value changes the fly-in.
int BasementUpgradeModalPage_Second::GeneratorPartsCap() const { return UpgradeStorage().GetGeneratorParts(); }

void BasementUpgradeModalPage_Second::Init(BasementUpgradeModal* modal) {
  parent = modal;
  UpgradeViewParts::SetActive(inputBlocker, true);
  SetUpgradeButton(button, false);
  SceneObject* container = modal->generatorContainer.Get();
  // An empty container is accepted: the generator handles stay empty, and ShowGeneratorStep skips
  // what is not there.
  if (container != nullptr && container->ChildCount() > 0) {
    SceneObject* moved = container->Child(0);
    generatorObject = moved;
    // Looked up inside the moved object because the count travels with the widget from the first
    // page.
    if (SceneObject* text = moved->Find("GeneratorProgressText")) generatorText = text->GetComponentInChildren<platform::Text>(true);
    generatorComponent = moved->GetComponentInChildren<BasementInventoryGeneratorMaker>(true);
    if (SceneObject* slot = myGeneratorSlot.Get()) {
      moved->SetParent(slot, true);
      moved->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    }
  }
  AttachTiles();
  UpdateTopText();
}

void BasementUpgradeModalPage_Second::AttachTiles() {
  platform::Handle<BasementUpgradeModalPage_Second> self(this);
  for (int i = 0; i < 3; ++i) {
    // Caught for each tile, so a slot that fails to attach does not keep the others from being
    // filled.
    try {
      EventBus::Instance().Publish(SlotChannel::AttachPrefab(
          BasementUpgradeNode::kFeatureSlug, GetTilePrefabSlug(), GetTileSlotName(i),
          [self, i](SceneObject* attached) {
            BasementUpgradeModalPage_Second* page = self.Get();
            auto* tile = attached != nullptr ? attached->GetComponentInChildren<BasementUpgradeTile>(true) : nullptr;
            // The page may be gone by the time the prefab arrives, or the prefab may hold no tile;
            // the slot then stays empty.
            if (page == nullptr || tile == nullptr) return;
            const ItemDetails& item = page->inventoryItems[static_cast<std::size_t>(i)];
            const Item kind = item.itemType;
            attached->SetName(std::string("Tile ") + (kind == Item::Lamp ? "Lamp" : kind == Item::Charger ? "Charger" : "Battery"));
            tile->Init(item, page);
            // Stored only after Init, so Tiles and IndexOf do not hand out a tile without its
            // item.
            page->tiles[static_cast<std::size_t>(i)] = tile;
          },
          GetSceneObject(), false));
    } catch (const std::exception& error) {
      Logger::Error(error.what());
    }
  }
}

void BasementUpgradeModalPage_Second::UpdateTopText() {
  const BasementPlayerStorage& storage = UpgradeStorage();
  const std::vector<Item> items = ItemKinds();
  // Checked for the three items together: one that can be upgraded is a matter for the storage,
  // and the tile states play no part in this text.
  if (storage.Upgrades().CanUpgradeAndHasEnoughCurrency(items)) {
    UpgradeViewParts::SetText(topText, LocalizedString::Get(GetUpgradeTextKey()).ToString());
  } else {
    const std::string key = GetNotUpgradeTextKey();
    UpgradeViewParts::SetText(topText, LocalizedString::Get(key, {{"number", std::to_string(storage.GetScoreBonusForNoUpgrades(storage.GetRound()))}}).ToString());
  }
}

std::vector<BasementInventoryItem> BasementUpgradeModalPage_Second::ItemKinds() const {
  std::vector<Item> kinds;
  for (const ItemDetails& item : inventoryItems) kinds.push_back(item.itemType);
  return kinds;
}

// Leaves out empty slots, so a position in the result is not a slot number. With the middle slot
// empty the battery is at 1 here but still at 2 in tiles; use IndexOf for selectedIndex.
std::vector<BasementUpgradeTile*> BasementUpgradeModalPage_Second::Tiles() const {
  std::vector<BasementUpgradeTile*> out;
  for (const auto& tile : tiles) {
    if (BasementUpgradeTile* t = tile.Get()) out.push_back(t);
  }
  return out;
}

int BasementUpgradeModalPage_Second::IndexOf(const BasementUpgradeTile& tile) const {
  for (int i = 0; i < 3; ++i) {
    if (tiles[static_cast<std::size_t>(i)].Get() == &tile) return i;
  }
  // Thrown rather than returning -1, since -1 in selectedIndex means that nothing is chosen.
  throw ArgumentException("Index was outside the bounds of the array: the tile is not on the upgrade page");
}

void BasementUpgradeModalPage_Second::FadeIn() {
  for (BasementUpgradeTile* tile : Tiles()) {
    tile->GetSceneObject()->SetActive(true);
    // Active but transparent: the tiles are in place, ready for the staggered fade that
    // FadeInAnimationFinished builds.
    UpgradeViewParts::SetAlpha(tile->GetSceneObject(), 0.0f);
  }
  // Hidden, the button takes no tap until it fades in.
  if (platform::Button* b = button.Get()) {
    UpgradeViewParts::SetAlpha(b->GetSceneObject(), 0.0f);
    b->GetSceneObject()->SetActive(false);
  }
  platform::Handle<BasementUpgradeModalPage_Second> self(this);
  sequence = platform::CreateSequence();
  sequence.AppendInterval(0.05f).AppendCallback([self] {
    if (auto* page = self.Get()) page->FadeInAnimationFinished();
  });
}

// Shows what is left as a part takes off. With 3 parts, step 0 shows 2, step 1 shows 1 and step 2
// shows 0; step 3 has no part to spend and hides the count and the slot.
void BasementUpgradeModalPage_Second::ShowGeneratorStep(int step, int parts) {
  if (step < parts) {
    const int left = parts - step - 1;
    UpgradeViewParts::SetText(generatorText, std::to_string(left) + " / " + std::to_string(UpgradeStorage().GetMaxGeneratorParts()));
    if (BasementInventoryGeneratorMaker* widget = generatorComponent.Get()) widget->MakeGenerator(left, false, false);
  } else {
    if (platform::Text* text = generatorText.Get()) text->GetSceneObject()->SetActive(false);
    UpgradeViewParts::SetActive(myGeneratorSlot, false);
  }
}

// Builds the whole fly-in as one sequence, going round the tiles from the left. With 4 parts the
// steps 0 to 4 go to lamp, charger, battery, lamp and charger: the first three open the tiles, the
// last two raise their values.
void BasementUpgradeModalPage_Second::FadeInAnimationFinished() {
  const BasementPlayerStorage& storage = UpgradeStorage();
  const int parts = storage.GetGeneratorParts();
  const int floor = storage.GetRound();
  const float flight = parts < 3 ? itemAnimationDuration : itemAnimationFastDuration;
  platform::Handle<BasementUpgradeModalPage_Second> self(this);
  sequence = platform::CreateSequence();
  const std::vector<BasementUpgradeTile*> shown = Tiles();
  for (std::size_t i = 0; i < shown.size(); ++i) {
    sequence.Insert(tileFadeInDelay * static_cast<float>(i), UpgradeViewParts::Fade(shown[i]->GetSceneObject(), 1.0f, tileFadeInDuration));
  }
  sequence.AppendInterval(0.0f);
  // Runs one step more than there are parts, as the first tile needs none. With 0 parts the lamp
  // is still opened, and with 1 part the lamp and the charger, while the battery stays Locked.
  for (int j = 0; j <= parts; ++j) {
    BasementUpgradeTile* tile = tiles[static_cast<std::size_t>(j % 3)].Get();
    if (tile == nullptr) continue;
    // An item is capped while the floor is below its cap. For a cap of 10, floor 9 is capped and
    // floor 10 is not.
    const bool capped = floor < storage.Upgrades().GetFloorCap(tile->MyItem());
    const bool highlight = j >= 3 && CanDoubleTheUpgrades();
    if (highlight && capped) {
      ShowGeneratorStep(j, parts);
      continue;
    }
    // Steps past the cap fly nothing and leave the tile as it is, but still use up a part on the
    // display.
    if (GeneratorPartsCap() < j) {
      sequence.AppendCallback([self, j, parts] {
        if (auto* page = self.Get()) page->ShowGeneratorStep(j, parts);
      });
      sequence.AppendInterval(itemAnimationDelay);
      continue;
    }
    // The clone is made when its step comes: the tile's look then is the one copied.
    const float duration = highlight ? itemAnimationDuration : flight;
    platform::Handle<BasementUpgradeTile> target(tile);
    // Shared by the two callbacks of a step: the first fills it, the second destroys the object.
    // It stays empty if the first one returns early, and the second then has nothing to destroy.
    auto clone = std::make_shared<platform::Handle<SceneObject>>();
    sequence.AppendCallback([self, target, clone, j, parts, highlight, duration] {
      BasementUpgradeModalPage_Second* page = self.Get();
      BasementUpgradeTile* to = target.Get();
      if (page == nullptr || to == nullptr) return;
      page->ShowGeneratorStep(j, parts);
      // A first visit copies the item's image, a repeat visit the upgraded value's text. If the
      // tile lacks that widget nothing flies, but the step keeps its time and the tile still gets
      // its state.
      SceneObject* source = highlight ? (to->upgradedValueText.Get() ? to->upgradedValueText->GetSceneObject() : nullptr) : to->itemImage.Get();
      SceneObject* from = page->myGeneratorSlot.Get();
      if (source == nullptr) return;
      SceneObject* copy = platform::CreateUiObject("FlyingClone", page->GetSceneObject());
      *clone = copy;
      // Starts at the generator slot, or at the page's own position when there is no slot.
      copy->GetTransform().SetPosition(from != nullptr ? from->GetTransform().Position() : page->GetSceneObject()->GetTransform().Position());
      if (highlight) {
        auto* text = copy->AddComponent<platform::Text>();
        const platform::Text* model = to->upgradedValueText.Get();
        text->SetText(to->GetUpgradeText());
        text->SetFontSize(model->FontSize());
        text->SetColor(model->GetColor());
        text->SetAlignment(model->Alignment());
        copy->AddComponent<platform::OutlineEffect>();
        platform::RectTransform::Of(copy)->SetSizeDelta(platform::RectTransform::Of(source)->SizeDelta());
        copy->GetTransform().SetLocalScale({newValueStartingScale, newValueStartingScale, 1.0f});
      } else {
        auto* image = copy->AddComponent<platform::Image>();
        if (const platform::Image* model = source->GetComponent<platform::Image>()) image->SetColor(model->GetColor());
        platform::RectTransform::Of(copy)->SetSizeDelta(platform::RectTransform::Of(source)->SizeDelta());
        copy->GetTransform().SetLocalScale({0.0f, 0.0f, 1.0f});
      }
      // The clone ends at the scale of what it copies: an image grows from 0, a value shrinks from
      // 1.3.
      const platform::Vector3 end = source->GetTransform().LocalScale();
      platform::MoveTo(copy->GetTransform(), source->GetTransform().Position(), duration);
      platform::ScaleTo(copy->GetTransform(), end, duration);
    });
    // The move and scale tweens above start on their own when the callback runs and are not part
    // of this sequence, so it has to wait out the flight here before the clone is destroyed.
    sequence.AppendInterval(duration);
    sequence.AppendCallback([self, target, clone, capped, highlight] {
      if (SceneObject* copy = clone->Get()) SceneObject::Destroy(copy);
      BasementUpgradeModalPage_Second* page = self.Get();
      BasementUpgradeTile* to = target.Get();
      if (page == nullptr || to == nullptr) return;
      page->SetTileStateAfterFadeIn(*to, capped, highlight);
    });
    sequence.AppendInterval(itemAnimationDelay);
  }
  sequence.AppendCallback([self] {
    if (auto* page = self.Get()) {
      if (platform::Text* top = page->topText.Get()) AnimationHelper::StartAllAnimationsInChildren(top->GetSceneObject(), "FADE_IN");
    }
  });
  sequence.AppendInterval(buttonAnimationDuration);
  sequence.AppendCallback([self] {
    BasementUpgradeModalPage_Second* page = self.Get();
    if (page == nullptr) return;
    // Lifted only now, when every tile has its final state, so a tap cannot meet a tile that is
    // still being opened.
    UpgradeViewParts::SetActive(page->inputBlocker, false);
    try {
      page->SelectFirstAvailableTile();
    } catch (const std::exception& error) {
      Logger::Error(error.what());
    }
  });
}

// Also runs on a repeat visit, where the state comes out the same and only the highlight is new.
void BasementUpgradeModalPage_Second::SetTileStateAfterFadeIn(BasementUpgradeTile& tile, bool capped, bool highlight) {
  tile.state = capped ? BasementUpgradeTile::State::UpgradeCapped : BasementUpgradeTile::State::Active;
  tile.UpdateUI(highlight);
}

std::vector<BasementUpgradeTile*> BasementUpgradeModalPage_Second::SelectOnlyCandidate() {
  std::vector<BasementUpgradeTile*> candidates;
  for (BasementUpgradeTile* tile : Tiles()) {
    if (tile->CanBeMadeActive()) candidates.push_back(tile);
  }
  // With none or several candidates no tile is touched, and the caller decides by the size of the
  // result.
  if (candidates.size() != 1) return candidates;
  BasementUpgradeTile* only = candidates.front();
  selectedIndex = IndexOf(*only);
  only->state = BasementUpgradeTile::State::Selected;
  // The choice is forced: without this the player could let go of the only tile and be left with
  // no button.
  only->canToggle = false;
  only->UpdateUI(only->highlighted);
  return candidates;
}

void BasementUpgradeModalPage_Second::SelectFirstAvailableTile() {
  const std::vector<BasementUpgradeTile*> candidates = SelectOnlyCandidate();
  if (candidates.size() == 1) {
    BasementUpgradeTile* only = candidates.front();
    UpgradeViewParts::SetText(buttonText, LocalizedString::Get(upgradeItemKey, {{"item_name", BasementLocalizations::GetInventoryItemTitle(only->MyItem()).ToString()}}).ToString());
    FadeInButton();
  } else if (candidates.size() > 1) {
    // Several candidates: the player has to pick, so the button stays hidden until
    // SelectionChanged reports a choice.
    selectedIndex = -1;
    for (BasementUpgradeTile* tile : candidates) {
      tile->state = BasementUpgradeTile::State::Active;
      tile->UpdateUI(tile->highlighted);
      tile->StartToggleAnimation();
    }
  } else {
    // Nothing can be upgraded. selectedIndex stays at -1, so pressing the button leads
    // UpgradeChosen to the points.
    UpgradeViewParts::SetText(buttonText, LocalizedString::Get(claimRewardKey).ToString());
    FadeInButton();
  }
}

// Expects the tile's new state to be set already: Selected for a pick, Disabled for letting go.
// Other states change only the button's text. The tile passed in is not redrawn here, only the
// others are.
void BasementUpgradeModalPage_Second::SelectionChanged(BasementUpgradeTile& tile) {
  // Looked up first because it throws for a tile that is not on the page, before any text or state
  // has changed.
  const int index = IndexOf(tile);
  UpgradeViewParts::SetText(buttonText, LocalizedString::Get(upgradeItemKey, {{"item_name", BasementLocalizations::GetInventoryItemTitle(tile.MyItem()).ToString()}}).ToString());
  if (UpgradeStorage().GetGeneratorParts() <= 0) return;
  if (tile.state == BasementUpgradeTile::State::Selected) {
    FadeInButton();
    selectedIndex = index;
    // Locked and capped tiles keep their look; the other choosable ones turn Disabled and stop
    // their toggle animation.
    for (BasementUpgradeTile* other : Tiles()) {
      if (other == &tile || !other->CanBeMadeActive()) continue;
      other->state = BasementUpgradeTile::State::Disabled;
      other->StopToggleAnimation();
      other->UpdateUI(other->highlighted);
    }
  } else if (tile.state == BasementUpgradeTile::State::Disabled) {
    FadeOutButton();
    selectedIndex = -1;
    // Includes the tile that was let go, which goes from Disabled back to Active, so the choice is
    // fully open again.
    for (BasementUpgradeTile* other : Tiles()) {
      if (!other->CanBeMadeActive()) continue;
      other->state = BasementUpgradeTile::State::Active;
      other->StartToggleAnimation();
      if (other != &tile) other->UpdateUI(other->highlighted);
    }
  }
}

void BasementUpgradeModalPage_Second::FadeInButton() {
  platform::Button* b = button.Get();
  if (b == nullptr) return;
  platform::Handle<BasementUpgradeModalPage_Second> self(this);
  b->GetSceneObject()->SetActive(true);
  // Ends a fade-out still under way, whose last step would hide the button again after a quick
  // change of mind.
  buttonFade.Kill();
  buttonFade = platform::CreateSequence();
  buttonFade.Append(UpgradeViewParts::Fade(b->GetSceneObject(), 1.0f, buttonAnimationDuration)).AppendCallback([self] {
    if (auto* page = self.Get()) SetUpgradeButton(page->button, true);
  });
}

void BasementUpgradeModalPage_Second::FadeOutButton() {
  platform::Button* b = button.Get();
  if (b == nullptr) return;
  // Turned off at once, not after the fade, so a tap on the fading button cannot confirm a choice
  // that was just let go.
  b->SetInteractable(false);
  buttonFade.Kill();
  buttonFade = platform::CreateSequence();
  platform::Handle<SceneObject> object(b->GetSceneObject());
  buttonFade.Append(UpgradeViewParts::Fade(b->GetSceneObject(), 0.0f, buttonAnimationDuration)).AppendCallback([object] {
    if (SceneObject* o = object.Get()) o->SetActive(false);
  });
}

void BasementUpgradeModalPage_Second::FadeOut() {
  SetUpgradeButton(button, false);
  UpgradeViewParts::SetActive(inputBlocker, true);
  // A failure while storing the choice is logged and the animation still runs, since only its last
  // step reports the page as finished.
  try {
    UpgradeChosen();
  } catch (const std::exception& error) {
    Logger::Error(error.what());
  }
  DoUpgradeAnimation();
}

std::vector<BasementInventoryItem> BasementUpgradeModalPage_Second::CappedItems() const {
  std::vector<Item> capped;
  for (BasementUpgradeTile* tile : Tiles()) {
    if (tile->state == BasementUpgradeTile::State::UpgradeCapped) capped.push_back(tile->MyItem());
  }
  return capped;
}

void BasementUpgradeModalPage_Second::UpgradeChosen() {
  // Read from the tile states set during the fly-in, before the storage changes.
  const std::vector<Item> capped = CappedItems();
  BasementUpgradeTile* selected = selectedIndex >= 0 ? tiles[static_cast<std::size_t>(selectedIndex)].Get() : nullptr;
  if (selected == nullptr) {
    // Read before the reset, so that the points are based on the floor of the lost run.
    const int floor = UpgradeStorage().GetRound();
    parent->ResetPlayerStorage();
    parent->UpgradeChosen(capped, floor);
  } else {
    // The reverse order of the branch above: the upgrade is stored first, then the storage is
    // reset.
    parent->UpgradeChosen(selected->MyItem(), capped);
    parent->ResetPlayerStorage();
  }
}

void BasementUpgradeModalPage_Second::DoUpgradeAnimation() {
  SceneObject* middle = tiles[1].Get() != nullptr ? tiles[1]->GetSceneObject() : nullptr;
  // Taken before anything moves, as the place where a chosen side tile will slide to.
  const platform::Vector3 middlePosition = middle != nullptr ? middle->GetTransform().Position() : platform::Vector3{};
  for (BasementUpgradeTile* tile : Tiles()) {
    tile->GetSceneObject()->SetParent(GetSceneObject(), true);
    tile->DisableInput();
  }
  // Done after the tiles were moved under the page, which makes them its newest children; the
  // blocker then goes to the end of its own siblings.
  if (SceneObject* blocker = inputBlocker.Get()) blocker->SetAsLastSibling();
  if (platform::Text* top = topText.Get()) AnimationHelper::StartAllAnimationsInChildren(top->GetSceneObject(), "FADE_OUT");
  FadeOutButton();
  BasementUpgradeTile* selected = selectedIndex >= 0 ? tiles[static_cast<std::size_t>(selectedIndex)].Get() : nullptr;
  platform::Handle<BasementUpgradeModalPage_Second> self(this);
  sequence = platform::CreateSequence();
  sequence.AppendInterval(buttonAnimationDuration);
  if (selected != nullptr) {
    // For a side tile: the others fade from 0.5 to 0.8 seconds, it slides to the middle until 1.0
    // and its highlight starts there. The middle tile needs no slide, so its highlight starts at
    // 0.8.
    float at = buttonAnimationDuration;
    for (BasementUpgradeTile* tile : Tiles()) {
      if (tile != selected) sequence.Insert(at, UpgradeViewParts::Fade(tile->GetSceneObject(), 0.0f, tileFadeOutDuration));
    }
    at += tileFadeOutDuration;
    if (selected->GetSceneObject() != middle) {
      sequence.Insert(at, platform::MoveTo(selected->GetSceneObject()->GetTransform(), middlePosition, tileCenterDuration));
      at += tileCenterDuration;
    }
    platform::Handle<BasementUpgradeTile> chosen(selected);
    sequence.InsertCallback(at, [chosen] {
      if (BasementUpgradeTile* tile = chosen.Get()) tile->DoHighlightAnimation();
    });
    sequence.AppendInterval(highlightAnimationDuration);
  }
  if (parent == nullptr || !parent->ShouldSkipLastPage()) {
    if (selected == nullptr) {
      // Measured once, so that all tiles fade together; reading the duration inside the loop would
      // put each fade after the one before.
      const float at = sequence.Duration();
      for (BasementUpgradeTile* tile : Tiles()) sequence.Insert(at, UpgradeViewParts::Fade(tile->GetSceneObject(), 0.0f, tileFadeOutDuration));
    } else {
      SceneObject* object = selected->GetSceneObject();
      const float at = sequence.Duration();
      sequence.Insert(at, UpgradeViewParts::Fade(object, 0.0f, 0.4f));
      // The target height is fixed now, from the tile's position before it slides to the middle,
      // and is reached while the tile fades.
      sequence.Insert(at, platform::LocalMoveY(object->GetTransform(), object->GetTransform().LocalPosition().y + selectedTileYOffset, 0.4f));
    }
  }
  // Appended last on every path, so the page reports its end after all fades, with or without a
  // chosen tile.
  sequence.AppendCallback([self] {
    if (auto* page = self.Get()) page->FadeOutAnimationFinished();
  });
}

// --- Final page ---

void BasementUpgradeModalPage_Final::Init(BasementUpgradeModal* /*parent*/) {
  // Read when Init runs, so the second page must already have stored the choice and reset the
  // storage, or the old run's floor and score would be shown.
  const BasementPlayerStorage& storage = UpgradeStorage();
  // Where the next run starts, for a headless run to follow.
  Logger::Info("Basement upgrade: the next run starts on floor " + std::to_string(storage.GetRound()) + " with score " +
               std::to_string(storage.GetScore()));
  if (platform::Text* text = detailsText.Get()) {
    text->SetText(BasementLocalizations::GetUpdgradeModalCheckpointInfo(storage.GetRound(), storage.GetScore()).ToString());
  }
}

void BasementUpgradeModalPage_Final::FadeIn() {
  platform::Button* b = button.Get();
  if (b != nullptr) {
    // Off and hidden until its own fade is over, which is 1.0 + 0.5 = 1.5 seconds after the page
    // starts to fade in.
    b->SetInteractable(false);
    UpgradeViewParts::SetAlpha(b->GetSceneObject(), 0.0f);
    b->GetSceneObject()->SetActive(false);
  }
  AnimationHelper::StartAllAnimationsInChildren(GetSceneObject(), "FADE_IN");
  platform::Handle<BasementUpgradeModalPage_Final> self(this);
  platform::Handle<SceneObject> shown(b != nullptr ? b->GetSceneObject() : nullptr);
  sequence = platform::CreateSequence();
  sequence.AppendInterval(1.0f);
  sequence.AppendCallback([shown] {
    if (SceneObject* o = shown.Get()) o->SetActive(true);
  });
  // Without a button the sequence still runs, and its callbacks find empty handles and do nothing.
  if (b != nullptr) sequence.Append(UpgradeViewParts::Fade(b->GetSceneObject(), 1.0f, BasementUpgradeModal::buttonAnimationDuration));
  sequence.AppendCallback([self] {
    if (auto* page = self.Get()) SetUpgradeButton(page->button, true);
  });
}

void BasementUpgradeModalPage_Final::FadeOut() {
  SetUpgradeButton(button, false);
  // There is no exit animation, so OnFadeOutFinished runs inside this call; code after it should
  // not count on the page still being there.
  FadeOutAnimationFinished();
}

}  // namespace Quenfold
