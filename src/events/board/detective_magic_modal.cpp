#include "events/board/detective_magic_modal.h"

#include <exception>
#include <string>

#include "board/aids/magic_manager_and_events_board_v2.h"
#include "core/bus/announced_provider.h"
#include "core/bus/event_bus.h"
#include "core/util/logger.h"
#include "events/dashboard_events_channel.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/screens/screen_art.h"
#include "platform/maths/color.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"

namespace Quenfold::DashboardEvents {

namespace {

using platform::SceneObject;
constexpr float kPanelHeight = 760.0f;
constexpr int kMostCards = 3;
constexpr platform::Color kCardBack = platform::Color::FromBytes(36, 64, 150);

SceneObject* BuildChoice(SceneObject* parent) {
  SceneObject* panel = nullptr;
  SceneObject* content = ScreenArt::FramedModal(DetectiveMagicModal::kResourceSlug, parent, kPanelHeight,
                                                "Detective Magic", &panel);
  SceneObject* body = ScreenArt::Box("Body", panel, {760.0f, 100.0f}, ScreenArt::kCream, {0.0f, 180.0f});
  ScreenArt::Label("Text", body, "Pick a hidden card: magic plays it.", 40, ScreenArt::kInk);
  auto* modal = content->AddComponent<DetectiveMagicModal>();
  for (int i = 0; i < kMostCards; ++i) {
    const float x = (static_cast<float>(i) - 1.0f) * 240.0f;
    platform::Button* card = ScreenArt::MakeFocusButton("Card" + std::to_string(i + 1), panel, {190.0f, 266.0f},
                                                        kCardBack, "", {x, -90.0f});
    // The button wears a card back.
    if (auto* image = card->GetSceneObject()->GetComponent<platform::Image>()) {
      image->SetSprite(platform::Sprite::CardBack());
      image->SetColor(platform::Color::White());
    }
    card->OnClick().AddListener([self = platform::Handle<DetectiveMagicModal>(modal), i] {
      if (DetectiveMagicModal* choice = self.Get()) choice->Pick(i);
    });
    modal->cardButtons.emplace_back(card);
  }
  return content;
}

[[maybe_unused]] const bool detectiveMagicModalRegistered = [] {
  DetectiveMagicModal::Register(*RuntimeFeatureBundle::InBuild());
  return true;
}();

}  // namespace

void DetectiveMagicModal::Register(RuntimeFeatureBundle& bundle) {
  bundle.AddTemplate("DashboardEvents", "default", kResourceSlug, BuildChoice);
}

void DetectiveMagicModal::AtModalAttach(Events::ModalChannel::AtModalAttach& e) {
  viewModel_ = e.modalViewModel;
  cards_.clear();
  if (auto* magic = AnnouncedProvider<BoardV2::MagicManagerAndEventsBoardV2>()) {
    for (const auto& [card, points] : magic->GetCardsForMagic()) {
      if (card && static_cast<int>(cards_.size()) < kMostCards) cards_.push_back(card);
    }
  }
  for (std::size_t i = 0; i < cardButtons.size(); ++i) {
    if (platform::Button* button = cardButtons[i].Get()) button->GetSceneObject()->SetActive(i < cards_.size());
  }
}

void DetectiveMagicModal::AtModalInAnimationFinished(Events::ModalChannel::AtModalInAnimationFinished&) {
  if (!cards_.empty()) return;
  Logger::Warn(kNoCardsMessage);
  Finish();
}

void DetectiveMagicModal::AtModalClickClose(Events::ModalChannel::AtModalTouchClose&) { Finish(); }

void DetectiveMagicModal::Pick(int index) {
  if (finished_ || index < 0 || index >= static_cast<int>(cards_.size())) return;
  if (auto* magic = AnnouncedProvider<BoardV2::MagicManagerAndEventsBoardV2>()) {
    magic->UserMagicForCardSelectedByUser(cards_[static_cast<std::size_t>(index)]);
  }
  EventBus::Instance().Publish(DashboardEventsChannel::DetectiveMagicCardSelected());
  Finish();
}

void DetectiveMagicModal::Finish() {
  if (finished_) return;
  finished_ = true;
  try {
    if (Modals::ModalViewModel* view = viewModel_.Get()) view->Finish();
  } catch (const std::exception& ex) {
    Logger::Exception(ex);
  }
}

}  // namespace Quenfold::DashboardEvents
