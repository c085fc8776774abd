/*
 * Builds the three-line give-up panel and fills it with the numbers the run falls back to. A
 * static initialiser registers the builder as a template; the builder creates the root, puts an
 * OrlunGiveUpInfo on it and hands it the three texts. Start then looks up the score module and
 * listens on the event bus for the storage, whose arrival triggers SetGiveUpInfoText. That method
 * reads the basement storage while a basement runs, and otherwise the score module and the Orlun
 * storage.
 */
#include "orlun_view/floors/orlun_give_up_info.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "basement/basement_qf_module.h"
#include "basement/texts/basement_localizations.h"
#include "basement/storage/basement_player_storage.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/insertable.h"
#include "navigation/screens/screen_art.h"
#include "orlun/score/orlun_score_qf_module.h"
#include "orlun/storage/player_storage_orlun_base.h"
#include "orlun_view/floors/module_or_null.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/localization/localized_string.h"
#include "ui/widgets/ui_text_extension.h"

namespace Quenfold {

namespace {

// The anchors span the parent's width at mid height, so the size delta means the parent's width
// minus 40 and a fixed height of 64: a parent 600 wide gives a line of 560 by 64.
platform::Text* Line(const std::string& name, platform::SceneObject* parent, float y) {
  platform::SceneObject* holder = platform::CreateUiObject(name, parent);
  auto* rect = platform::RectTransform::Of(holder);
  rect->SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
  rect->SetSizeDelta({-40.0f, 64.0f});
  rect->SetAnchoredPosition({0.0f, y});
  return ScreenArt::Label("Text", holder, "", 44, ScreenArt::kInk, true);
}

platform::SceneObject* BuildGiveUpInfo(platform::SceneObject* parent) {
  platform::SceneObject* root = platform::Stretched(OrlunGiveUpInfo::kResourceSlug, parent);
  root->AddComponent<Insertable>(std::vector<std::string>{OrlunGiveUpInfo::kSlot});
  auto* info = root->AddComponent<OrlunGiveUpInfo>();
  // The offsets step by the line height of 64, so the three lines stack without gap or overlap.
  info->floorAfterGiveUp = Line("Floor", root, 64.0f);
  info->scoreAfterGiveUp = Line("Score", root, 0.0f);
  info->multiplierAfterGiveUp = Line("Multiplier", root, -64.0f);
  return root;
}

// The bool exists only to run Register during static initialisation. The order of that across
// source files is not fixed, so InBuild() must already work at this point.
[[maybe_unused]] const bool orlunGiveUpInfoRegistered = [] {
  OrlunGiveUpInfo::Register(*RuntimeFeatureBundle::InBuild());
  return true;
}();

}  // namespace

void OrlunGiveUpInfo::Register(RuntimeFeatureBundle& bundle) {
  bundle.AddTemplate(kFeatureSlug, "default", kResourceSlug, BuildGiveUpInfo);
}

void OrlunGiveUpInfo::Start() {
  QFBehaviour::Start();
  // A module assigned beforehand is kept. The lookup comes before the listener because the
  // callback needs the module to write anything.
  if (scoreModule == nullptr) scoreModule = ModuleOrNull<OrlunScoreQFModule>();
  EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<PlayerStorageOrlunBase>>(
      this, [this](StickyChannel::ProviderRequestAsync<PlayerStorageOrlunBase>& e) {
        storage = e.Instance();
        SetGiveUpInfoText();
      });
}

// The order of the tests matters: Instance() is reached only after HasInstance() has confirmed the
// storage.
bool OrlunGiveUpInfo::BasementRuns() {
  auto* basement = ModuleOrNull<BasementQFModule>();
  return basement != nullptr && basement->enabled.AsBool() && BasementPlayerStorage::HasInstance() &&
         BasementPlayerStorage::Instance().IsActive();
}

void OrlunGiveUpInfo::SetGiveUpInfoText() {
  // Both are required even for the basement texts, although only the Orlun branch below reads
  // them.
  if (scoreModule == nullptr || storage == nullptr) return;
  if (BasementRuns()) {
    const BasementPlayerStorage& basement = BasementPlayerStorage::Instance();
    // The floor comes first because the generator parts left after a loss depend on it.
    const int floor = basement.GetNewFloorAfterLoss();
    UITextExtension::SetLocalizedText(scoreAfterGiveUp, LocalizedString::Get(kScoreLabel) + " " +
                                                            std::to_string(basement.GetScoreAfterLoss()));
    UITextExtension::SetLocalizedText(floorAfterGiveUp, BasementLocalizations::GetFloorGiveUpInfo(floor));
    UITextExtension::SetLocalizedText(multiplierAfterGiveUp,
                                      BasementLocalizations::GetGeneratorGiveUpInfo(basement.GetGeneratorPartsAfterLoss(floor)));
    return;
  }
  // The larger of the two current scores counts: with 1200 cached and 1500 in memory, the reset
  // score is worked out from 1500.
  const std::int64_t score = std::max(storage->ScoreCurrentCache(), storage->ScoreCurrentMemory());
  UITextExtension::SetLocalizedText(floorAfterGiveUp, LocalizedString::Get(kFloorValue) + " " +
                                                          std::to_string(scoreModule->GetFloorAfterReset(storage->RoundCurrent())));
  UITextExtension::SetLocalizedText(scoreAfterGiveUp, LocalizedString::Get(kScoreLabel) + " " +
                                                          std::to_string(scoreModule->GetScoreAfterReset(score)));
  UITextExtension::SetLocalizedText(multiplierAfterGiveUp,
                                    LocalizedString::Get(kMultiplierLabel) + ": " +
                                        std::to_string(scoreModule->GetMultiplierAfterReset(storage->ScoreMultiplier())));
}

}  // namespace Quenfold
