/*
 * Fills the achievements modal and keeps its paging, its cells and the seen marks in step. The
 * view model waits for the achievement manager, sets up the scroll view and the page buttons, and
 * ties their change events together so that either one moves the other. A page collects its
 * providers from the event bus, asks the manager for its achievements and hands them to its cells,
 * one a frame. A cell shows either a currency picture attached through a named slot or a pooled
 * item drawing, and must give it back before it is filled again. Closing the modal saves what the
 * manager has changed, such as the marks for pages seen.
 */
#include "quests/achievements/screens/achievement_screens.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/formatting_utils.h"
#include "core/util/logger.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/slot_channel.h"
#include "orlun/floors/orlun_manager_office.h"
#include "orlun/items/collectible_item_storage.h"
#include "orlun/items/orlun_item_storage.h"
#include "orlun/level/orlun_level_data.h"
#include "orlun/validators/orlun_item_validators.h"
#include "orlun_view/floors/orlun_color_palette_brush.h"
#include "orlun_view/floors/orlun_floor_art.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "quests/achievement_channel.h"
#include "quests/achievement_manager.h"
#include "quests/achievements/achievement_manager_with_dxl.h"
#include "services/localization/localized_string.h"
#include "ui/paging/horizontal_scroll_snap_pagination.h"
#include "ui/paging/horizontal_scroll_snap_recycled.h"
#include "ui/widgets/ui_text_extension.h"

namespace Quenfold {

namespace {

using Status = Achievement::AchievementStatus;
// Amounts are formatted by this one culture, whatever language the titles are in.
constexpr const char* kCellCulture = "en-US";

std::string ShortAmount(std::int64_t value) {
  return FormattingUtils::DoubleToShortStringSmallLocalized(static_cast<double>(value), kCellCulture);
}

// A cell's item drawing as a pooled template: the slot's size, drawn once when made. A locked
// reward without a box of its own kind in the boxes collection is drawn as a closed box of its shape.
std::string CellItemTemplate(const std::string& itemId, Container kind, bool closedBox) {
  // Item cravel_a1_a shown open becomes AchievementCellItem/cravel_a1_a/item. The kind is left out
  // of the name because PlaceItem takes it from the item's own template, so one id comes with one
  // kind.
  std::string name = "AchievementCellItem/" + itemId + (closedBox ? "/box" : "/item");
  if (platform::TemplateRegistry::Has(name)) return name;
  // Captured by value, since the maker is kept in the registry and runs after this call has
  // returned.
  platform::TemplateRegistry::Register(name, [itemId, kind, closedBox](platform::SceneObject* parent) {
    platform::SceneObject* view = platform::CreateUiObject(closedBox ? itemId + "_closed" : itemId, parent);
    platform::RectTransform::Of(view)->SetSizeDelta(OrlunFloorArt::SlotPlace(kind, FloorStairPosition::A).size);
    OrlunFloorArt::DrawItem(view, itemId, kind, closedBox);
    return view;
  });
  return name;
}

// Gives null both for no manager and for a manager of another kind, so callers need a single null
// check.
AchievementManagerWithDXL* AsAchievementManager(AchievementManager* announced) {
  return dynamic_cast<AchievementManagerWithDXL*>(announced);
}

void SetShown(const platform::Handle<platform::Image>& image, bool shown) {
  if (platform::Image* i = image.Get()) i->GetSceneObject()->SetActive(shown);
}

}  // namespace

// --- Cell ---

std::string AchievementCell::TopText(const Achievement& a) {
  // Once unlocked, progress no longer matters and the goal stands alone.
  if (a.IsUnlocked()) return ShortAmount(a.GetUIRequiredAmount());
  // The two ends of the 32-bit range stand for no value, as does the default value of a basement
  // floor goal. These show a dash, where the plain number would read as huge or meaningless
  // progress.
  const bool noValue = a.currentAmount == -2147483648LL || a.currentAmount == 2147483647LL ||
                       (a.condition == AchievementCondition::BasementFloor && a.currentAmount == a.GetDefaultValue());
  if (noValue) return "- / " + ShortAmount(a.GetUIRequiredAmount());
  return ShortAmount(a.GetUICurrentAmount()) + " / " + ShortAmount(a.GetUIRequiredAmount());
}

// Builds the names under which the currency pictures are registered: a locked magic reward gives
// currency_reward_magic_locked. New is told from unlocked only after the lock test, so a locked
// achievement not yet seen still counts as locked.
std::string AchievementCell::CurrencyTemplateSlug(const Achievement& a) {
  std::string currency = ToString(a.rewardCurrencyName);
  // The cast to unsigned char is needed because tolower is undefined for negative char values.
  for (char& c : currency) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const char* state = !a.IsUnlocked() ? "locked" : a.status == Status::New ? "new" : "unlocked";
  return std::string("currency_reward_") + currency + "_" + state;
}

// Picks the item drawn together with a reward from the collection the shown item belongs to. For a
// box it depends on the collections the box is for, and a collection not named here gets no extra.
std::optional<std::string> AchievementCell::ExtraItemFor(const std::string& collectionSlug, const std::vector<std::string>& boxFor) {
  if (collectionSlug == "DefaultCollection" || collectionSlug == "FusionCollection") return std::string("cravel_a1_a");
  if (collectionSlug == "CafeCollection") return std::string("cravel_a1_h");
  if (collectionSlug == "CravelBoxesCollection") {
    if (boxFor == std::vector<std::string>{"CafeCollection"}) return std::string("cravel_a1_h");
    // The vectors are compared by length and order, so the same two slugs the other way round give
    // no extra item.
    if (boxFor == std::vector<std::string>{"DefaultCollection", "FusionCollection"}) return std::string("cravel_a1_a");
  }
  return std::nullopt;
}

void AchievementCell::InitCell(std::shared_ptr<Achievement> shown, OrlunItemStorage* storage, const OrlunColorPalette* palette,
                               const OrlunCollectionKeeper* boxes) {
  // Must come first: it returns the last achievement's drawings to the pool and detaches its
  // currency picture while the cell still holds them.
  ReleaseItemObject();
  hasDataSet = false;
  if (platform::SceneObject* l = loader.Get()) l->SetActive(true);
  lockedItem = false;
  achievement = std::move(shown);
  itemStorage = storage;
  blueprintPalette = palette;
  boxesCollection = boxes;
  // Without an achievement the cell stays empty with its loader on and hasDataSet false.
  if (!achievement) return;

  if (platform::Text* title = titleText.Get()) {
    // Bound to its key, so a change of language reads it again.
    if (achievement->title.empty()) {
      // Written even when empty, or a reused cell would keep the title of its last achievement.
      title->SetText("");
    } else {
      UITextExtension::SetLocalizedText(title, LocalizedString::Get(achievement->title));
    }
    title->SetColor(achievement->IsUnlocked() ? kDarkColor : lockedTitleColor);
  }
  platform::Text* top = topText.Get();
  // Both branches set the background, padlock, ribbon and top colour, because the cell may last
  // have shown the opposite state.
  if (achievement->IsUnlocked()) {
    if (platform::Image* b = background.Get()) b->SetColor(unlockedBackground);
    SetShown(lockedIcon, false);
    SetShown(newRibbon, achievement->status == Status::New);
    if (top != nullptr) top->SetColor(kDarkColor);
  } else {
    lockedItem = true;
    if (platform::Image* b = background.Get()) b->SetColor(lockedBackground);
    SetShown(lockedIcon, true);
    // A locked achievement can carry the ribbon as well, until it has been seen.
    SetShown(newRibbon, achievement->status == Status::LockedNotSeen);
    if (top != nullptr) top->SetColor(kYellowColor);
  }
  if (top != nullptr) top->SetText(TopText(*achievement));

  if (achievement->HasCurrencyReward()) {
    // The picture may arrive after the cell has been destroyed. The callback therefore holds a
    // handle and not the bare pointer, and does nothing once the handle is empty.
    platform::Handle<AchievementCell> self = this;
    try {
      EventBus::Instance().Publish(SlotChannel::AttachPrefab(
          kRewardFeature, CurrencyTemplateSlug(*achievement), kCurrencySlot,
          [self](platform::SceneObject* attached) {
            AchievementCell* me = self.Get();
            if (me == nullptr) return;
            // Remembered so that ReleaseItemObject knows there is a picture to detach. The loader
            // goes off here and not after Publish, as the request alone does not mean the picture
            // is in place.
            me->currencyRewardPrefab = attached;
            if (platform::SceneObject* l = me->loader.Get()) l->SetActive(false);
            me->hasDataSet = true;
          },
          currencyHolder.Get(), false));
    } catch (const std::exception& e) {
      Logger::Exception(e);
    }
    // A currency reward takes precedence, so a cell never shows an item beside it.
    return;
  }
  if (itemStorage != nullptr) ShowItem();
}

// Finds the box that hides a locked reward: the first one, in the keeper's order, that fits the
// reward's first slot and accepts its collection. Null means there is none, and ShowItem then
// draws the reward's own shape as a closed box.
const OrlunItemTemplate* AchievementCell::BoxFor(const OrlunItemTemplate& reward) const {
  if (boxesCollection == nullptr || itemStorage == nullptr || reward.insertable.slots.empty()) return nullptr;
  const std::optional<std::string> slug = itemStorage->GetCollectionSlugForItem(reward.item.itemId);
  for (const OrlunItemTemplate* box : boxesCollection->GetAllItemsFor(reward.insertable.slots.front(), 0)) {
    // A box without a validator takes any reward. The collection is passed as null when the reward
    // belongs to none.
    if (box->validator == nullptr || box->validator->IsValid(0, slug ? &*slug : nullptr)) return box;
  }
  return nullptr;
}

// Takes a drawing from the pool and fits it to the cell. Returns null when the holder is gone, the
// shape has no slot or the pool gives nothing.
platform::SceneObject* AchievementCell::PlaceItem(const std::string& itemId, const OrlunItemTemplate& shape, bool closedBox, float x) {
  platform::SceneObject* holder = itemHolder.Get();
  if (holder == nullptr || shape.insertable.slots.empty()) return nullptr;
  const Container kind = shape.insertable.slots.front();
  const platform::Vector2 size = OrlunFloorArt::SlotPlace(kind, FloorStairPosition::A).size;
  platform::SceneObject* view = platform::ObjectPool::Instance().Spawn(CellItemTemplate(itemId, kind, closedBox), holder);
  if (view == nullptr) return nullptr;
  // Position, scale and palette are set on every spawn, since a pooled view may still have those
  // of its last use.
  platform::RectTransform::Of(view)->SetAnchoredPosition({x, 0.0f});
  // Fit the slot's drawing into the holder, its proportions kept.
  const platform::Vector2 room = platform::RectTransform::Of(holder)->SizeDelta();
  // The smaller ratio wins: in a holder of 200 by 190, a slot of 400 by 300 gets 0.5, and one of
  // 100 by 100 is enlarged to 1.9. The lower bound of 1 keeps an empty size from dividing by zero.
  const float scale = std::min(room.x / std::max(size.x, 1.0f), room.y / std::max(size.y, 1.0f));
  view->GetTransform().SetLocalScale({scale, scale, 1.0f});
  for (OrlunColorPaletteBrush* brush : view->GetComponentsInChildren<OrlunColorPaletteBrush>(true)) brush->Apply(blueprintPalette);
  return view;
}

// Relies on InitCell having checked that both the achievement and the storage are there.
void AchievementCell::ShowItem() {
  try {
    const OrlunItemTemplate* reward = itemStorage->GetItemPrefab(achievement->itemRewardId);
    if (reward == nullptr) return;  // no template, no item
    const OrlunItemTemplate* shown = reward;
    std::string shownId = reward->item.itemId;
    if (lockedItem) {
      // With no fitting box the reward's own id and shape stay, and lockedItem still has it drawn
      // closed, so a locked reward is not given away.
      if (const OrlunItemTemplate* box = BoxFor(*reward)) {
        shown = box;
        shownId = box->item.itemId;
      }
    }
    item = PlaceItem(shownId, *shown, lockedItem, 0.0f);
    // What fits an A2 container gets a second item drawn at the same place. It is chosen by the
    // collection of the item shown, which for a locked reward may be the box.
    if (shown->insertable.FitsInContainer(Container::A2)) {
      if (const std::optional<std::string> slug = itemStorage->GetCollectionSlugForItem(shown->item.itemId)) {
        std::vector<std::string> boxFor;
        // Stays empty when the validator is missing or of another kind.
        if (auto* validator = dynamic_cast<const CollectionBoxItemValidator*>(shown->validator.get())) boxFor = validator->itemCollectionSlug;
        if (const std::optional<std::string> extra = ExtraItemFor(*slug, boxFor)) {
          if (const OrlunItemTemplate* extraShape = itemStorage->GetItemPrefab(*extra)) {
            // Drawn open even when the reward is locked.
            extraItem = PlaceItem(*extra, *extraShape, false, 0.0f);
          }
        }
      } else {
        Logger::Error("Item is not found in any collection!");
      }
    }
  } catch (const std::exception& e) {
    Logger::Exception(e);
  }
  // Reached after an exception too, so a failed drawing still ends the loading state.
  if (platform::SceneObject* l = loader.Get()) l->SetActive(false);
  hasDataSet = true;
}

// Returns the cell to its loading state. It can be called on an empty cell, as empty handles are
// passed over.
void AchievementCell::ReleaseItemObject() {
  for (platform::Handle<platform::SceneObject>* view : {&item, &extraItem}) {
    if (platform::SceneObject* object = view->Get()) platform::ObjectPool::Instance().Release(object);
    *view = nullptr;
  }
  // Set only when a picture has been attached, so a cell that showed an item sends no detach
  // request.
  if (currencyRewardPrefab.Get() != nullptr) {
    try {
      EventBus::Instance().Publish(SlotChannel::DetachPrefab(kCurrencySlot, currencyHolder.Get()));
    } catch (const std::exception& e) {
      Logger::Exception(e);
    }
  }
  currencyRewardPrefab = nullptr;
  if (platform::SceneObject* l = loader.Get()) l->SetActive(true);
  hasDataSet = false;
}

// --- Page ---

void AchievementsPage::Init(std::int32_t newPageNumber) {
  // The office and the storage are asked for before the manager, because Fill hands the cells
  // whatever palette, boxes and storage the page holds by then. Providers already known are not
  // asked for again.
  if (orlunManagerOffice == nullptr) {
    EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<OrlunManagerOffice>>(
        this, [this](StickyChannel::ProviderRequestAsync<OrlunManagerOffice>& e) {
          orlunManagerOffice = e.Instance();
          if (orlunManagerOffice == nullptr) return;
          // The same seed on every page: every page draws the same palette and boxes.
          blueprintPalette = orlunManagerOffice->GetRandomColorPaletteBasedOnWeight(slots, OrlunType::Default);
          boxesCollection = orlunManagerOffice->GetRandomBoxesCollectionBasedOnWeight(slots, nullptr);
        });
  }
  if (itemStorage == nullptr) {
    EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<CollectibleItemStorage<OrlunCollectibleItem>>>(
        this, [this](StickyChannel::ProviderRequestAsync<CollectibleItemStorage<OrlunCollectibleItem>>& e) {
          if (auto* storage = dynamic_cast<OrlunItemStorage*>(e.Instance())) itemStorage = storage;
        });
  }
  if (achievementManager != nullptr) {
    // With the manager known there is no need for the loader or the first wait.
    SetData(newPageNumber, false);
    return;
  }
  EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<AchievementManager>>(
      this, [this, newPageNumber](StickyChannel::ProviderRequestAsync<AchievementManager>& e) {
        achievementManager = AsAchievementManager(e.Instance());
        if (achievementManager != nullptr) SetData(newPageNumber, true);
      });
}

void AchievementsPage::ShowLoader(bool show) {
  if (platform::SceneObject* object = loader.Get()) object->SetActive(show);
  if (platform::SceneObject* object = achievementsContainer.Get()) object->SetActive(!show);
}

void AchievementsPage::SetData(std::int32_t page, bool wait) {
  if (isDataLoaded) return;
  ShowLoader(wait);
  DelayedCall(wait ? kFirstWait : 0.0f, [this, page] {
    pageNumber = page;
    StartRoutine(Fill());
  });
}

platform::Routine AchievementsPage::Fill() {
  if (achievementManager == nullptr) co_return;
  achievements = achievementManager->GetAchievementsForPage(pageNumber, false);
  // A full page shows its cells at once. With 4 achievements for 6 cells all are hidden first,
  // four come on one a frame, and the last two stay hidden instead of showing old content.
  const bool full = achievements.size() >= achievementCells.size();
  for (auto& cell : achievementCells) {
    if (AchievementCell* c = cell.Get()) c->GetSceneObject()->SetActive(full);
  }
  for (std::size_t i = 0; i < achievements.size() && i < achievementCells.size(); ++i) {
    if (AchievementCell* c = achievementCells[i].Get()) {
      c->GetSceneObject()->SetActive(true);
      c->InitCell(achievements[i], itemStorage, blueprintPalette, boxesCollection);
    }
    // One cell a frame spreads the cost of making the drawings.
    co_await platform::NextFrame();
  }
  // Set after the last cell, so until then Clear leaves the page alone.
  isDataLoaded = true;
  ShowLoader(false);
}

void AchievementsPage::Clear(std::int32_t newPageNumber) {
  if (!isDataLoaded) return;
  pageNumber = newPageNumber;
  Release();
}

// The page counts as unloaded at once, while its cells give up their drawings one a frame.
// Clearing the list is harmless to them, as each cell shares ownership of its achievement.
void AchievementsPage::Release() {
  achievements.clear();
  isDataLoaded = false;
  StartRoutine(ReleaseCells());
}

platform::Routine AchievementsPage::ReleaseCells() {
  for (auto& cell : achievementCells) {
    if (AchievementCell* c = cell.Get()) c->ReleaseItemObject();
    co_await platform::NextFrame();
  }
}

// Fills without the delay or the loader of SetData, for a page that is to be ready before it is
// needed.
void AchievementsPage::FillWithDataIfNotLoaded(std::int32_t newPageNumber) {
  if (isDataLoaded) return;
  pageNumber = newPageNumber;
  StartRoutine(Fill());
}

// --- View model ---

void AchievementViewModel::Start() {
  QFBehaviour::Start();
  eventBus->AddListener<StickyChannel::ProviderRequestAsync<AchievementManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<AchievementManager>& e) {
        achievementManager = AsAchievementManager(e.Instance());
        if (achievementManager == nullptr) return;
        // The same flag goes to GetAchievementsForPage and MarkAchievementsAsSeenFromPage, so that
        // a page number means the same page in all three calls.
        const std::int32_t pages = achievementManager->GetNumberOfPages(false);
        HorizontalScrollSnapPagination* pagination = pagesHandler.Get();
        HorizontalScrollSnapRecycled* view = scrollSnap.Get();
        if (pagination == nullptr || view == nullptr) return;
        pagination->InitPages(startPage, pages);
        view->SetScrollPosition(startPage, pages);
        // Called directly because the listeners are added further down, and so hear nothing of the
        // setup above.
        PageBecameVisible(startPage);
        // The handles die with the objects, so the connections end with the view.
        platform::Handle<HorizontalScrollSnapPagination> livePagination = pagination;
        platform::Handle<HorizontalScrollSnapRecycled> liveView = view;
        platform::Handle<AchievementViewModel> self = this;
        view->onPageChanged.AddListener([livePagination, self](std::int32_t page) {
          if (auto* p = livePagination.Get()) p->ChangePageTo(page, false, false, true);
          // The scroll view counts pages from 1, the manager and the page buttons' event from 0: a
          // view report of 3 is page 2. If button 2 started the slide, page 2 is already the
          // visible one and this call does nothing.
          if (auto* me = self.Get()) me->PageBecameVisible(page - 1);
        });
        view->scrollLerping.AddListener([livePagination](bool lerping) {
          if (auto* p = livePagination.Get()) p->SetScrollLerpingStatus(lerping);
        });
        // The page count is captured by value, so it stays as it was when the manager was
        // announced.
        pagination->onPageChanged.AddListener([liveView, pages, self](std::int32_t page) {
          if (auto* v = liveView.Get()) v->ScrollToPositionFromPages(page, pages);
          if (auto* me = self.Get()) me->PageBecameVisible(page);
        });
      });
}

void AchievementViewModel::PageBecameVisible(std::int32_t page) {
  // A page button and the slide it starts both name the page.
  if (achievementManager == nullptr || page == visiblePage_) return;
  // Stored before the manager and the bus are called, so a repeated report of this page during
  // those calls is ignored.
  visiblePage_ = page;
  achievementManager->MarkAchievementsAsSeenFromPage(page, false);
  EventBus::Instance().Publish(AchievementChannel::AchievementPageBecameVisible(page));
}

// --- Modal ---

void AchievementModal::AtModalAttach(Events::ModalChannel::AtModalAttach& e) {
  myModalView = e.modalViewModel;
  if (Modals::ModalViewModel* view = myModalView.Get()) view->ShowCloseButton();
  EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<AchievementManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<AchievementManager>& announced) {
        achievementManager = AsAchievementManager(announced.Instance());
      });
}

void AchievementModal::AtModalClickClose(Events::ModalChannel::AtModalTouchClose&) { Finish(); }

void AchievementModal::Finish() {
  // Saved before the view is told to finish, so an exception while closing cannot lose the seen
  // marks.
  if (achievementManager != nullptr) achievementManager->SaveChanges();
  try {
    if (Modals::ModalViewModel* view = myModalView.Get()) view->Finish();
  } catch (const std::exception& ex) {
    Logger::Exception(ex);
  }
}

// The manager listener captures this object's bare pointer, so it has to be gone from the bus
// before the object is.
void AchievementModal::AtModalDetach(Events::ModalChannel::AtModalDetach&) { EventBus::Instance().RemoveAllListeners(this); }

}  // namespace Quenfold
