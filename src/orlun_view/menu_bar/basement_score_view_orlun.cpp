/*
 * Shows two scores on the menu bar, the basement's live one and the stored Orlun one, and opens
 * the same transition popup from a click on either. The first view writes its number straight from
 * the update event. The second takes the event only as a signal and reads its number from the
 * storage that the bus handed it.
 */
#include "orlun_view/menu_bar/basement_score_view_orlun.h"

#include <exception>
#include <memory>

#include "basement/texts/basement_localizations.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/logger.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/basement_navigation_channel.h"
#include "orlun/storage/player_storage_orlun_base.h"
#include "services/localization/localized_string.h"
#include "ui/widgets/ui_text_extension.h"

namespace Quenfold {

namespace {

void OpenTransitionPopup() {
  EventBus::Instance().Publish(NavigationChannel::Open(
      std::make_shared<BasementNavigationChannel::TransitionPopup>(Navigation::ScreenType::Modal), true));
}

}  // namespace

void BasementScoreViewOrlun::Start() {
  ScoreView::Start();
  // The first title takes the same path as a later language change.
  AtLanguageUpdated();
}

void BasementScoreViewOrlun::AtLanguageUpdated() {
  try {
    UITextExtension::SetLocalizedText(label, BasementLocalizations::GetEventName());
  } catch (const std::exception& e) {
    // A failed text lookup ends in the log, so it cannot break Start, which also comes through
    // here.
    Logger::Exception(e);
  }
}

void BasementScoreViewOrlun::OnScoreClick() { OpenTransitionPopup(); }

void BasementScoreViewOrlun::AddListeners() { ListenToScores(); }

void BasementScoreViewOrlun::AtScoreUpdateEvent(BoardV2Channel::ScoreUpdateEvent& e) {
  SetScoreText(e.score);
  PlayGainAnimation(e);
}

void BasementOldScoreViewOrlun::OnScoreClick() { OpenTransitionPopup(); }

void BasementOldScoreViewOrlun::AddListeners() {
  ListenToScores();
  using StorageAnnounced = StickyChannel::ProviderRequestAsync<PlayerStorageOrlunBase>;
  EventBus::Instance().AddListener<StorageAnnounced>(this, [this](StorageAnnounced& e) { orlunStorage = e.Instance(); });
}

void BasementOldScoreViewOrlun::AtStartGame() { ShowStoredScore(); }

void BasementOldScoreViewOrlun::AtScoreUpdateEvent(BoardV2Channel::ScoreUpdateEvent&) { ShowStoredScore(); }

void BasementOldScoreViewOrlun::ShowStoredScore() {
  if (orlunStorage != nullptr) SetScoreText(orlunStorage->ScoreCurrentCache());
}

}  // namespace Quenfold
