/*
 * Fills a text once, at start, with three localized scoring rules, taking the numbers from the
 * score module's settings. The middle rule depends on whether the basement is active at that
 * moment; a later change doesn't rewrite the text.
 */
#include "orlun_view/game_screen/orlun_score_rules.h"

#include <vector>

#include "basement/basement_qf_module.h"
#include "basement/storage/basement_player_storage.h"
#include "events/dashboard_events_bundles.h"
#include "orlun/score/orlun_score_qf_module.h"
#include "services/localization/localized_string.h"
#include "ui/widgets/ui_text_extension.h"

namespace Quenfold {

namespace {

bool BasementActive() {
  // A build may come without the basement: not finding it is no error.
  BasementQFModule* basement = nullptr;
  QFBehaviour::TryGetQFModule(basement);
  // The order matters: the module must exist and be enabled, and the storage must have an
  // instance, before that instance is asked for its state.
  return basement && basement->enabled.AsBool() && BasementPlayerStorage::HasInstance() &&
         BasementPlayerStorage::Instance().IsActive();
}

}  // namespace

void OrlunScoreRules::Start() {
  QFBehaviour::Start();
  module = GetQFModule<OrlunScoreQFModule>();
  // Without the score module there are no values to fill in, so the container keeps the text it
  // had.
  if (!module) return;
  LocalizationDictionary replacements{{"points", module->fundation_base_score.AsString()}};
  const LocalizedString foundation = LocalizedString::Get(sendToFoundationKey, replacements);
  std::string multiplierKey = kMultiplierKey;
  if (BasementActive()) {
    // The table already holds "points" from the first rule; the second rule adds just the one name
    // its own key needs, the event's or the multiplier.
    replacements.emplace_back(
        "event_name", LocalizedString::Get(DashboardEventsBundles::GetNameLocalizationKey(kBasementEventBundle)).ToString());
    multiplierKey = kMultiplierDuringEventKey;
  } else {
    replacements.emplace_back("multiplier", module->rounds_multiplier.AsString());
  }
  const LocalizedString multiplier = LocalizedString::Get(multiplierKey, replacements);
  const LocalizedString loseScore = LocalizedString::Get(loseScoreKey);
  // A blank line between the rules.
  if (textContainer) UITextExtension::SetLocalizedText(textContainer, LocalizedString::Join("\n\n", {foundation, multiplier, loseScore}));
}

}  // namespace Quenfold
