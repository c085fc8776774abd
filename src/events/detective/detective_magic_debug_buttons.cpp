/*
 * Shows a strip of buttons over the board that runs the detective magic's scoring steps by hand
 * and writes the results on the cards. In development builds a game start attaches the strip to
 * the user's board view through the template registered here, provided the magic is active. The
 * component's Start then fetches the magic manager and the board view, the two pointers that the
 * step methods share. The score map is local to a press and begins with the default values, so
 * points do not carry over from one button to the next.
 */
#include "events/detective/detective_magic_debug_buttons.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "board/aids/magic_manager_and_events_board_v2.h"
#include "board_view/views/card_view.h"
#include "board_view/views/solitaire_board_view.h"
#include "core/app/launch.h"
#include "core/bus/announced_provider.h"
#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/listener_owner.h"
#include "core/bus/sticky_channel.h"
#include "core/util/logger.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/screens/screen_art.h"
#include "platform/maths/color.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "round/game/game_klondike_base.h"
#include "round/game_channel.h"

namespace Quenfold::DashboardEvents {

namespace {

using platform::SceneObject;
using ScoreMap = BoardV2::MagicManagerAndEventsBoardV2::ScoreMap;
constexpr platform::Color kDebugButton = platform::Color::FromBytes(120, 60, 150, 220);

SceneObject* BuildDetectiveDebugButtons(SceneObject* parent) {
  // A strip along the screen's top, over the board.
  SceneObject* strip = platform::CreateUiObject(DetectiveMagicDebugButtons::kResourceSlug, parent);
  auto* rect = platform::RectTransform::Of(strip);
  // The anchors span the parent's full width at its top edge. The zero in the size delta therefore
  // keeps that width, 90 is the height, and the offset of -8 leaves a small gap above the strip.
  rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  rect->SetPivot({0.5f, 1.0f});
  rect->SetSizeDelta({0.0f, 90.0f});
  rect->SetAnchoredPosition({0.0f, -8.0f});
  auto* panel = strip->AddComponent<DetectiveMagicDebugButtons>();
  // The button listeners hold this handle instead of the raw pointer, so a click after the panel
  // is gone does nothing.
  const platform::Handle<DetectiveMagicDebugButtons> live(panel);
  using Operation = void (DetectiveMagicDebugButtons::*)();
  const std::vector<std::pair<const char*, Operation>> operations{
      {"1", &DetectiveMagicDebugButtons::Step1}, {"2", &DetectiveMagicDebugButtons::Step2},
      {"3", &DetectiveMagicDebugButtons::Step3}, {"4", &DetectiveMagicDebugButtons::Step4},
      {"5", &DetectiveMagicDebugButtons::Step5}, {"6", &DetectiveMagicDebugButtons::Step6},
      {"7", &DetectiveMagicDebugButtons::Step7}, {"8", &DetectiveMagicDebugButtons::Step8},
      {"X", &DetectiveMagicDebugButtons::Cancel}};
  const float width = 104.0f;
  for (std::size_t i = 0; i < operations.size(); ++i) {
    // Centres the row: index 4 is the middle of the nine buttons, and neighbours are 104 + 10 =
    // 114 apart. The first lands at -456, the fifth at 0 and the last at 456. Adding or removing
    // an operation means changing the 4 as well.
    const float x = (static_cast<float>(i) - 4.0f) * (width + 10.0f);
    const auto [label, operation] = operations[i];
    platform::Button* button = ScreenArt::MakeButton(std::string("Step") + label, strip, {width, 80.0f}, kDebugButton,
                                                     label, {x, -45.0f});
    // operation is a structured binding, which a plain capture does not accept before C++20; the
    // initialiser copies the member pointer into the lambda.
    button->OnClick().AddListener([live, operation = operation] {
      if (DetectiveMagicDebugButtons* p = live.Get()) (p->*operation)();
    });
  }
  return strip;
}

// In development builds the Orlun game carries the panel while its board's magic is the
// detective's.
void AttachDetectiveDebugButtons(GameChannel::StartGame& e) {
#ifdef QF_DEVELOPMENT_BUILD
  // The event may come without a game, in which case the running instance is used.
  GameKlondikeBase* driver = e.game != nullptr ? e.game : GameKlondikeBase::Instance();
  BoardV2::SolitaireBoardModel* board = driver != nullptr ? driver->GetUserBoard() : nullptr;
  SolitaireBoardView* view = board != nullptr ? driver->GetBoardView(board) : nullptr;
  auto* magic = AnnouncedProvider<BoardV2::MagicManagerAndEventsBoardV2>();
  // A view exists only if driver and board do, so testing it covers the whole chain above.
  if (view == nullptr || magic == nullptr || !magic->IsDetectiveMagicActive()) return;
  // The strip carries the slug as its object name. Finding it means an earlier start already gave
  // this view a panel, and a second one would lie on top of it.
  if (view->GetSceneObject()->Find(DetectiveMagicDebugButtons::kResourceSlug) != nullptr) return;
  // The path has to match what Register passes to AddTemplate: feature, "default" and slug. A
  // change to one side needs the same change on the other.
  platform::TemplateRegistry::Instantiate(
      std::string("DashboardEvents/default/") + DetectiveMagicDebugButtons::kResourceSlug, view->GetSceneObject());
#else
  (void)e;
#endif
}

void InstallDetectiveDebugButtons(Launch& launch) {
  auto owner = std::make_shared<ListenerOwner>();
  EventBus::Instance().AddListener<GameChannel::StartGame>(owner.get(), AttachDetectiveDebugButtons);
  // The launch keeps a share of the owner; otherwise it would be destroyed on return while the bus
  // still had a listener under its name.
  launch.Keep(owner);
}

// The template is registered during static initialisation, whatever the variant. Only the listener
// that uses it is limited to one variant, by the registration below.
[[maybe_unused]] const bool detectiveDebugButtonsRegistered = [] {
  DetectiveMagicDebugButtons::Register(*RuntimeFeatureBundle::InBuild());
  return true;
}();
const VariantAdditionRegistration detectiveDebugButtonsInOrlun{"orlun", InstallDetectiveDebugButtons};

}  // namespace

void DetectiveMagicDebugButtons::Register(RuntimeFeatureBundle& bundle) {
  bundle.AddTemplate("DashboardEvents", "default", kResourceSlug, BuildDetectiveDebugButtons);
}

// The listeners added in Start capture this, so they must leave the bus before the object goes.
DetectiveMagicDebugButtons::~DetectiveMagicDebugButtons() { EventBus::Instance().RemoveAllListeners(this); }

void DetectiveMagicDebugButtons::Start() {
  QFBehaviour::Start();
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<StickyChannel::ProviderRequestAsync<BoardV2::MagicManagerAndEventsBoardV2>>(
      this, [this](StickyChannel::ProviderRequestAsync<BoardV2::MagicManagerAndEventsBoardV2>& e) {
        magicManager = e.Instance();
      });
  // Each new game replaces the view, or clears it when the user has no board, so that texts do not
  // go to the previous game's cards.
  bus.AddListener<GameChannel::StartGame>(this, [this](GameChannel::StartGame& e) {
    GameKlondikeBase* driver = e.game != nullptr ? e.game : GameKlondikeBase::Instance();
    BoardV2::SolitaireBoardModel* board = driver != nullptr ? driver->GetUserBoard() : nullptr;
    boardViewV2 = board != nullptr ? driver->GetBoardView(board) : nullptr;
  });
  // The panel comes with a round that runs already.
  if (GameKlondikeBase* driver = GameKlondikeBase::Instance(); driver != nullptr && boardViewV2 == nullptr) {
    if (BoardV2::SolitaireBoardModel* board = driver->GetUserBoard()) boardViewV2 = driver->GetBoardView(board);
  }
}

// Does nothing without a board view, for an empty card, for a card without a view, or when the
// view is not the debug kind. Callers can therefore pass every scored card unchecked.
void DetectiveMagicDebugButtons::WriteOn(const BoardV2::CardPtr& card, const std::string& text) {
  CardView* view = boardViewV2 != nullptr && card ? boardViewV2->GetCardView(card.get()) : nullptr;
  if (auto* debug = dynamic_cast<DebugPlayingCardView*>(view)) debug->SetCardText(text);
}

// Applies a single step directly to the default values, without the steps that come before it, so
// the cards show that step's own effect. Steps 3 and 8 have their own methods because they also
// return cards.
void DetectiveMagicDebugButtons::ScoreOneStep(int step) {
  Logger::Info("Step " + std::to_string(step) + " pressed!");
  if (magicManager == nullptr) return;
  ScoreMap scores;
  magicManager->GetDefaultCardValues(scores);
  switch (step) {
    case 1: magicManager->DoStep_1_ForMagic(scores); break;
    case 2: magicManager->DoStep_2_ForMagic(scores); break;
    case 4: magicManager->DoStep_4_ForMagic(scores); break;
    case 5: magicManager->DoStep_5_ForMagic(scores); break;
    case 6: magicManager->DoStep_6_ForMagic(scores); break;
    case 7: magicManager->DoStep_7_ForMagic(scores); break;
    // Returns before the loop below, so with any other number the cards keep the texts they had.
    default: return;
  }
  for (const auto& [card, points] : scores) WriteOn(card, std::to_string(points));
}

// Step 3 is run after steps 1 and 2 on the same map. What gets shown is not points but membership:
// "4" on a card that the step returned, "0" on the other scored cards.
void DetectiveMagicDebugButtons::Step3() {
  Logger::Info("Step 3 pressed!");
  if (magicManager == nullptr) return;
  ScoreMap scores;
  magicManager->GetDefaultCardValues(scores);
  magicManager->DoStep_1_ForMagic(scores);
  magicManager->DoStep_2_ForMagic(scores);
  const std::vector<BoardV2::CardPtr> listed = magicManager->DoStep_3_ForMagic(scores);
  for (const auto& [card, points] : scores) {
    const bool inList = std::find(listed.begin(), listed.end(), card) != listed.end();
    WriteOn(card, inList ? "4" : "0");
  }
}

// Runs the whole sequence in order on one map, each step working on the points left by the one
// before, and then labels the three chosen cards.
void DetectiveMagicDebugButtons::Step8() {
  Logger::Info("Step 8 pressed!");
  if (magicManager == nullptr) return;
  ScoreMap scores;
  magicManager->GetDefaultCardValues(scores);
  // Has to stay ahead of the steps: the first two cards are picked while the map still holds the
  // default values. Step 8 then receives them to pick the third.
  const std::vector<BoardV2::CardPtr> firstAndSecond = magicManager->GetFirstAndSecondCardForMagic(scores);
  magicManager->DoStep_1_ForMagic(scores);
  magicManager->DoStep_2_ForMagic(scores);
  magicManager->DoStep_3_ForMagic(scores);
  magicManager->DoStep_4_ForMagic(scores);
  magicManager->DoStep_5_ForMagic(scores);
  magicManager->DoStep_6_ForMagic(scores);
  magicManager->DoStep_7_ForMagic(scores);
  const BoardV2::CardPtr third = magicManager->DoStep_8_ForMagic(scores, firstAndSecond);
  // Looks up a card's final points. A card that is not in the map counts as "0", so its label
  // would read "1st: 0".
  const auto score = [&scores](const BoardV2::CardPtr& card) {
    for (const auto& [scored, points] : scores) {
      if (scored == card) return std::to_string(points);
    }
    return std::string("0");
  };
  // Clears what an earlier press wrote, so that only the chosen cards carry text. It must run
  // before the labels are written.
  for (const auto& [card, points] : scores) WriteOn(card, "");
  const char* const kPlaces[] = {"1st: ", "2nd: "};
  // The list may hold fewer than two cards, and there are only two place names, so both limits are
  // needed.
  for (std::size_t i = 0; i < firstAndSecond.size() && i < 2; ++i) {
    WriteOn(firstAndSecond[i], kPlaces[i] + score(firstAndSecond[i]));
  }
  if (third) WriteOn(third, "3rd: " + score(third));
}

// Only publishes the request to close the modal. The panel itself and the texts on the cards stay.
void DetectiveMagicDebugButtons::Cancel() {
  Logger::Info("Cancel pressed!");
  EventBus::Instance().Publish(DebugChannel::CloseDetectiveMagicModal());
}

}  // namespace Quenfold::DashboardEvents
