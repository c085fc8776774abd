/*
 * Fills in the event card's text and runs its two light effects. The modal's glow is one endless
 * sequence that flips an image, while the blinker builds a new sequence after every flash so that
 * its timing keeps changing. Their callbacks hold handles, not raw pointers, and look the object
 * up when they fire. Each class kills its sequence in OnDestroy.
 */
#include "basement/inventory/basement_event_card.h"

#include <exception>

#include "basement/basement_transition_manager.h"
#include "basement/storage/basement_player_storage.h"
#include "basement/texts/basement_localizations.h"
#include "core/util/logger.h"
#include "events/cards/dashboard_event_card_scripts.h"
#include "events/dashboard_event.h"
#include "events/dashboard_events_bundles.h"
#include "events/dashboard_events_manager.h"
#include "platform/maths/random.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/widgets/animation_helper.h"
#include "ui/widgets/ui_text_extension.h"


void BasementDashboardEventModal::SetUIContent() {
  DashboardEventModal::SetUIContent();
  UpdateInfoText();
  Quenfold::AnimationHelper::StartAllAnimationsInChildren(GetSceneObject(), kSmokeAnimation);
  // The glow needs both images. The IsActive check keeps a repeated call from starting a second
  // sequence, whose flips would interfere with the first.
  if (generatorComplete.Get() == nullptr || generatorCompleteGlow.Get() == nullptr || glowToggle.IsActive()) return;
  platform::Handle<platform::Image> glow = generatorCompleteGlow;
  glowToggle = platform::CreateSequence();
  glowToggle.AppendInterval(kGlowSeconds).AppendCallback([glow] {
    if (platform::Image* image = glow.Get()) image->GetSceneObject()->SetActive(!image->GetSceneObject()->ActiveSelf());
  });
  // Each pass flips the glow once, so it is on for one second and off for the next until OnDestroy
  // kills it.
  glowToggle.SetLoops(-1);
}

void BasementDashboardEventModal::UpdateInfoText() {
  platform::Text* info = eventInfoText.Get();
  // Cleared before the checks, so that each early return below leaves an empty line and no old
  // text.
  if (info != nullptr) info->SetText("");
  if (info == nullptr || !Quenfold::BasementPlayerStorage::HasInstance() || dashboardEventsManager == nullptr) return;
  const Quenfold::DashboardEvent::Status status = dashboardEventsManager->GetActiveEventStatus();
  const Quenfold::BasementTransitionManager* transition = Quenfold::BasementTransitionManager::Instance();
  const bool movedIn = transition != nullptr && transition->IsTransitionToBasementComplete();
  // After the event the text shows whether or not the player moved in; during it, only once the
  // move is complete. A missing transition manager counts as not moved in.
  if (status != Quenfold::DashboardEvent::Status::PostEvent && !(status == Quenfold::DashboardEvent::Status::Active && movedIn)) return;
  // The best floor is written in the run's skin; a skin without texts leaves the line empty.
  try {
    const Quenfold::LocalizedString text = Quenfold::BasementLocalizations::GetActiveExtraInfo();
    info->SetText(text.ToString());
    Quenfold::UITextExtension::SetLocalizedText(info, text);
  } catch (const std::exception& error) {
    Quenfold::Logger::Error(error.what());
  }
}

void BasementDashboardEventModal::OnDestroy() {
  glowToggle.Kill();
  DashboardEventModal::OnDestroy();
  Quenfold::AnimationHelper::StopAllAnimatorAnimationsInChildren(GetSceneObject(), kSmokeAnimation);
}

void BasementDashboardEventLightBlinker::Start() {
  QFBehaviour::Start();
  if (blinkImage.Get() != nullptr) Blink();
}

// One cycle waits, lights the image for 0.1 to 0.3 seconds, waits again and calls Blink anew. The
// random lengths are drawn while the sequence is built, so looping it would repeat the same
// rhythm. With the default rates the dark gap between two flashes is two waits, 3 to 8 seconds.
void BasementDashboardEventLightBlinker::Blink() {
  platform::Handle<BasementDashboardEventLightBlinker> self(this);
  platform::Handle<platform::Image> image = blinkImage;
  auto light = [image](bool on) {
    if (platform::Image* shown = image.Get()) shown->SetEnabled(on);
  };
  blinkSequence = platform::CreateSequence();
  blinkSequence.AppendInterval(platform::Random::Range(minBlinkRate, maxBlinkRate))
      .AppendCallback([light] { light(true); })
      .AppendInterval(platform::Random::Range(0.1f, 0.3f))
      .AppendCallback([light] { light(false); })
      .AppendInterval(platform::Random::Range(minBlinkRate, maxBlinkRate))
      .AppendCallback([self] {
        if (BasementDashboardEventLightBlinker* blinker = self.Get()) blinker->Blink();
      });
}

void BasementDashboardEventLightBlinker::OnDestroy() {
  blinkSequence.Kill();
  QFBehaviour::OnDestroy();
}
