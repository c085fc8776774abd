#pragma once

#include <memory>
#include <string>

#include "events/dashboard_event_internal_manager.h"

namespace Quenfold {
class DashboardEventsManager;
class IEndGameResult;
}  // namespace Quenfold

namespace Quenfold::DashboardEvents {

// The rules both cross-promotion challenges share: wins counted while the event is Active, and
// three seen flags that tell the Orlun floors how far the player has come into and out of the
// event. The two directions supply the bundle, goal, reward, storage keys and the app to open.
class CrossPromoDashboardEventManagerBase : public DashboardEventInternalManagerBase {
 public:
  // Where the player pressed the link to the other app.
  enum class Placement {
    XPROMO_EVENT_MENU_WIN = 0,
    XPROMO_EVENT_POPUP_WIN = 1,
    XPROMO_EVENT_MENU_LOSE = 2,
    XPROMO_EVENT_POPUP_LOSE = 3,
    XPROMO_EVENT_LAYOUT = 4,
  };
  static const char* PlacementName(Placement placement);

  // The cross-promotion rules of the active event, or none.
  static CrossPromoDashboardEventManagerBase* OfActiveEvent(DashboardEventsManager* eventsManager);

  void AddListeners() override;
  void RemoveListeners() override;
  std::string GetManagerEventBundle() override { return {}; }
  int GetCurrentProgress() override { return numberOfWins; }
  // The direction-specific operations: NotImplementedException here.
  int GetRequiredProgress() override;
  virtual int GetRewardAmount();
  virtual std::string GetCrossPromoEventWinsKey();
  virtual std::string GetCrossPromoEventSlugKey();
  virtual std::string GetTransitionToEventKey();
  virtual std::string GetTransitionFromEventKey();
  virtual std::string GetPreTransitionFromEventKey();
  virtual void OpenApp(Placement placement);

  bool GetHasSeenTransitionToEvent();
  bool GetHasSeenTransitionFromEvent();
  bool GetHasSeenPreTransitionFromEvent();
  void SetHasSeenTransitionToEvent(bool seen);
  void SetHasSeenTransitionFromEvent(bool seen);
  void SetHasSeenPreTransitionFromEvent(bool seen);

  // Values stored for another event's slug are cleared.
  void CheckIfDifferentSlugToResetValues();
  void ResetValues(bool fullReset = false);
  // "utm_campaign=<placement>&utm_source=<bundle id>", escaped whole as URI data.
  static std::string GetRefferal(Placement placement);

  void DebugDoPoogress(int wins);
  void DebugCompleteEventByUser();

  DashboardEventsManager* eventsManager = nullptr;
  int numberOfWins = 0;
  bool listenersAdded = false;

 protected:
  // Starts the app when installed; otherwise its store page with the referral.
  static void OpenAppInternal(const std::string& packageId, const std::string& iosStoreId, const std::string& storeLink,
                              const std::string& refferal);
  // The made rules hear the sticky announcements and forget another event's values.
  template <class Rules>
  static std::unique_ptr<IDashboardEventInternalManager> Make();

 private:
  void AtRoundEnd(const IEndGameResult* result);
  void SetFlag(const std::string& key, bool seen);
  void StoreActiveSlug();
};

template <class Rules>
std::unique_ptr<IDashboardEventInternalManager> CrossPromoDashboardEventManagerBase::Make() {
  auto made = std::make_unique<Rules>();
  made->AddListeners();
  made->CheckIfDifferentSlugToResetValues();
  return made;
}

}  // namespace Quenfold::DashboardEvents
