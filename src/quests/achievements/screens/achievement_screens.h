#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "navigation/core/imodal_event_listener.h"
#include "platform/frame/routine.h"
#include "platform/maths/color.h"
#include "platform/scene/handle.h"
#include "quests/achievement.h"
#include "ui/paging/horizontal_scroll_snap_page.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace Quenfold {

class AchievementManagerWithDXL;
class HorizontalScrollSnapPagination;
class HorizontalScrollSnapRecycled;
class OrlunCollectionKeeper;
class OrlunColorPalette;
class OrlunItemStorage;
class OrlunManagerOffice;
struct OrlunItemTemplate;
namespace Modals {
class ModalViewModel;
}

// One achievement on its page: title, progress or goal, the "new" ribbon and the reward, drawn as
// the Orlun item (a closed box while locked) or a currency picture.
class AchievementCell : public QFBehaviour {
 public:
  static constexpr const char* kCurrencySlot = "currency_reward";
  static constexpr const char* kRewardFeature = "AchievementReward";
  static constexpr platform::Color kYellowColor = platform::Color::FromBytes(243, 194, 54);
  static constexpr platform::Color kDarkColor = platform::Color::FromBytes(85, 81, 90);

  virtual void InitCell(std::shared_ptr<Achievement> achievement, OrlunItemStorage* itemStorage,
                        const OrlunColorPalette* palette, const OrlunCollectionKeeper* boxes);
  void ReleaseItemObject();

  // The line above the reward: the goal once unlocked; "current / goal" while locked, "- / goal"
  // while nothing is counted yet.
  static std::string TopText(const Achievement& achievement);
  // "currency_reward_magic_locked", "..._new" or "..._unlocked".
  static std::string CurrencyTemplateSlug(const Achievement& achievement);
  // The second item an A2 item of the Cravel collections brings; none for the others.
  static std::optional<std::string> ExtraItemFor(const std::string& collectionSlug, const std::vector<std::string>& boxFor);

  platform::Handle<platform::SceneObject> loader;
  platform::Handle<platform::SceneObject> itemHolder;
  platform::Handle<platform::SceneObject> currencyHolder;
  platform::Handle<platform::Text> titleText;
  platform::Handle<platform::Text> topText;
  platform::Handle<platform::Image> background;
  platform::Handle<platform::Image> newRibbon;
  platform::Handle<platform::Image> lockedIcon;
  platform::Color lockedBackground = platform::Color::FromBytes(92, 84, 104);
  platform::Color unlockedBackground = platform::Color::FromBytes(246, 236, 210);
  platform::Color lockedTitleColor = platform::Color::FromBytes(236, 228, 214);
  bool lockedItem = false;
  bool hasDataSet = false;
  std::shared_ptr<Achievement> achievement;
  OrlunItemStorage* itemStorage = nullptr;
  const OrlunColorPalette* blueprintPalette = nullptr;
  const OrlunCollectionKeeper* boxesCollection = nullptr;
  platform::Handle<platform::SceneObject> item;
  platform::Handle<platform::SceneObject> extraItem;
  platform::Handle<platform::SceneObject> currencyRewardPrefab;

 private:
  void ShowItem();
  const OrlunItemTemplate* BoxFor(const OrlunItemTemplate& reward) const;
  platform::SceneObject* PlaceItem(const std::string& itemId, const OrlunItemTemplate& shape, bool closedBox, float x);
};

// One recycled page of the achievements screen.
class AchievementsPage : public HorizontalScrollSnapPage {
 public:
  static constexpr float kFirstWait = 1.2f;

  void Init(std::int32_t newPageNumber) override;
  void Clear(std::int32_t newPageNumber) override;
  void Release() override;
  void FillWithDataIfNotLoaded(std::int32_t newPageNumber) override;
  bool IsDataLoaded() const { return isDataLoaded; }

  platform::Handle<platform::SceneObject> achievementsContainer;
  platform::Handle<platform::SceneObject> loader;
  int slots = 6;
  std::vector<platform::Handle<AchievementCell>> achievementCells;
  const OrlunCollectionKeeper* boxesCollection = nullptr;
  const OrlunColorPalette* blueprintPalette = nullptr;
  OrlunManagerOffice* orlunManagerOffice = nullptr;
  OrlunItemStorage* itemStorage = nullptr;
  AchievementManagerWithDXL* achievementManager = nullptr;
  std::vector<std::shared_ptr<Achievement>> achievements;

 private:
  void SetData(std::int32_t page, bool wait);
  platform::Routine Fill();
  platform::Routine ReleaseCells();
  void ShowLoader(bool show);

  bool isDataLoaded = false;
  bool subscribed_ = false;
};

// Binds the page count to the scroll view and the page buttons, and marks each page that comes
// into view as seen.
class AchievementViewModel : public QFBehaviour {
 public:
  platform::Handle<HorizontalScrollSnapPagination> pagesHandler;
  platform::Handle<HorizontalScrollSnapRecycled> scrollSnap;
  std::int32_t startPage = 0;
  AchievementManagerWithDXL* achievementManager = nullptr;

  void PageBecameVisible(std::int32_t page);

 protected:
  void Start() override;

 private:
  std::int32_t visiblePage_ = -1;
};

// The achievements modal: only its close button closes it, and closing applies the seen marks.
class AchievementModal : public QFBehaviour, public Modals::IModalEventListener {
 public:
  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalClickClose(Events::ModalChannel::AtModalTouchClose& e) override;
  void AtModalDetach(Events::ModalChannel::AtModalDetach& e) override;
  void Finish();

  AchievementManagerWithDXL* achievementManager = nullptr;

 private:
  platform::Handle<Modals::ModalViewModel> myModalView;
};

}  // namespace Quenfold
