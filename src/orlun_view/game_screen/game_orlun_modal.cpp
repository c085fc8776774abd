#include "orlun_view/game_screen/game_orlun_modal.h"

#include <memory>
#include <string>
#include <vector>

#include "board/debug/test_game.h"
#include "core/bus/event_bus.h"
#include "core/util/logger.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/modal_insertable.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/screen_type.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace Quenfold {

namespace {

platform::SceneObject* BuildGameModal(platform::SceneObject* parent) {
  platform::SceneObject* content = platform::CreateUiObject(GameOrlunModal::kResourceSlug, parent);
  platform::RectTransform::Of(content)->Stretch();
  content->AddComponent<Modals::ModalInsertable>()->labels = std::vector<std::string>{GameOrlunModal::kResourceSlug};
  content->AddComponent<GameOrlunModal>();
  return content;
}

[[maybe_unused]] const bool registered = [] {
  GameOrlunModal::Register(*RuntimeFeatureBundle::InBuild());
  return true;
}();

}  // namespace

void GameOrlunModal::Register(RuntimeFeatureBundle& bundle) {
  bundle.AddTemplate(kFeatureSlug, kSkin, kResourceSlug, BuildGameModal);
}

void GameOrlunModal::Start() {
  QFBehaviour::Start();
  // The board has its own canvas, fitted to its columns, under the navigation's popups.
  platform::SceneObject* canvas = BoardV2::Test::Game::CreateScene(deal);
  if (auto* c = canvas->GetComponent<platform::Canvas>()) c->SetSortingOrder(-1);
  board = canvas;
  Logger::Info("Round set up: deal " + std::to_string(deal));
}

void GameOrlunModal::OnDestroy() {
  if (platform::SceneObject* canvas = board.Get()) platform::SceneObject::Destroy(canvas);
}

void GameOrlunModal::AtModalClickClose(Events::ModalChannel::AtModalTouchClose&) {
  if (!canClose) return;
  EventBus::Instance().Publish(NavigationChannel::Open(
      std::make_shared<RAVazuruzud::QFNavigationChannel::QuitMenuScreen>(Navigation::ScreenType::Popup)));
}

}  // namespace Quenfold
