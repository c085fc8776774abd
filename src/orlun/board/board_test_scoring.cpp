// The board test scene scores its moves as an Orlun round does: foundation cards earn points shown
// by a score label at the top and floating numbers over the foundations.
#include <cstdint>
#include <memory>

#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "board_view/views/solitaire_board_view.h"
#include "core/app/launch.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "orlun/board/player_score_orlun.h"
#include "orlun/score/orlun_score_qf_module.h"
#include "orlun/storage/player_storage_orlun_base.h"
#include "orlun/storage/player_storage_orlun_cache_and_dxl.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "round/debug/board_test_scene_game.h"
#include "round/players/player_game_data_board_v2.h"
#include "round/score/player_score_bonus_cards_board_v2.h"
#include "round/score/score_view.h"
#include "round/score/scoring_animations_vm.h"
#include "round/tracking/tracking_events_manager.h"

namespace Quenfold {
namespace {

using StorageAnnounced = StickyChannel::ProviderRequestAsync<PlayerStorageOrlunBase>;

// The scene's Orlun score when the game announced no storage of its own: the score is kept in memory.
class SceneOrlunStorage : public PlayerStorageOrlunCacheAndDXL {
 public:
  std::int64_t ScoreCurrentMemory() override { return memory_; }
  void SetScoreCurrentMemory(std::int64_t value) override { memory_ = value; }
  std::int64_t ScoreCurrentCache() override { return cache_; }
  void SetScoreCurrentCache(std::int64_t value) override { cache_ = value; }
  std::int64_t ScoreLifetimeSumCache() override { return lifetime_; }
  void SetScoreLifetimeSumCache(std::int64_t value) override { lifetime_ = value; }
  int RoundCurrent() override { return 1; }
  void SetRoundCurrent(int) override {}
  int ScoreMultiplier() override { return 1; }
  void SetScoreMultiplier(int) override {}
  std::int64_t ScoreThisRound() override { return thisRound_; }
  void SetScoreThisRound(std::int64_t value) override { thisRound_ = value; }

 private:
  std::int64_t memory_ = 0;
  std::int64_t cache_ = 0;
  std::int64_t lifetime_ = 0;
  std::int64_t thisRound_ = 0;
};

// Lives with the scene's board object, so the storage goes with the scene.
class SceneScoring : public platform::Component {
 public:
  std::unique_ptr<SceneOrlunStorage> storage;
  void OnDestroy() override {
    if (storage) EventBus::Instance().RemoveStickyEvents<StorageAnnounced>();
  }
};

void SetUpScoring(BoardV2::Test::BoardTestSceneGame& game, BoardV2::SolitaireBoardModel& board, SolitaireBoardView& view) {
  platform::SceneObject* root = game.GetSceneObject();
  auto* scoring = root->AddComponent<SceneScoring>();
  bool announced = false;
  const int probe = 0;
  EventBus::Instance().AddListener<StorageAnnounced>(&probe, [&announced](StorageAnnounced& e) {
    announced = e.Instance() != nullptr;
  });
  EventBus::Instance().RemoveAllListeners(static_cast<const void*>(&probe));
  if (!announced) {
    scoring->storage = std::make_unique<SceneOrlunStorage>();
    EventBus::Instance().Publish(std::make_shared<StorageAnnounced>(scoring->storage.get()));
  }
  auto& managers = *board.managers;
  managers.AddComponent<BoardV2::PlayerGameDataBoardV2>(&board);
  managers.AddComponent<BoardV2::PlayerScoreBonusCardsBoardV2>(&board)->CalculateMissingCards();
  managers.AddComponent<BoardV2::Score::PlayerScoreOrlun>(&board);
  managers.AddComponent<BoardV2::TrackingEvents::TrackingEventsManager>(&board);

  platform::SceneObject* label = platform::CreateUiObject("TextPlayerScore", root);
  auto* rect = label->GetComponent<platform::RectTransform>();
  rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  rect->SetPivot({0.5f, 1.0f});
  rect->SetSizeDelta({600.0f, 110.0f});
  rect->SetAnchoredPosition({0.0f, 0.0f});
  auto* text = label->AddComponent<platform::Text>();
  text->SetFontSize(72);
  text->SetFontStyle(platform::FontStyle::Bold);
  text->SetAlignment(platform::TextAnchor::MiddleCenter);
  text->SetColor(platform::Color{1.0f, 1.0f, 1.0f, 0.92f});
  text->SetRaycastTarget(false);
  label->AddComponent<BoardV2::Score::ScoreViewOrlun>()->AttachToBoardBus(&board);

  if (platform::SceneObject* layer = view.animationContainer.Get()) {
    auto* numbers = layer->AddComponent<BoardV2::Score::SinglePlayerScoringAnimationsVM>();
    // The scene's foundations stand at the top of the screen: the numbers rise from the card's middle.
    numbers->foundationYOffset = -60.0f;
    numbers->Init(&board);
  }
}

const bool boardTestScoringRegistered = (BoardV2::Test::BoardTestSceneGame::AddBoardSetUp(SetUpScoring), true);
// The points a card earns are the variant's.
const SceneModulesRegistration scoringModules{"board-test", {ModuleClassOf<OrlunScoreQFModule>()}};
const SceneModulesRegistration debugScoringModules{"debug-board", {ModuleClassOf<OrlunScoreQFModule>()}};

}  // namespace
}  // namespace Quenfold
