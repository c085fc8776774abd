/*
 * Drives the results screen from attach to closing. Attaching finds the view model among the
 * children and subscribes to the tournament manager's announcement and to the finished event;
 * showing starts the view model, and a click on the overlay hurries it. The finished event then
 * decides, in this order, on the interstitial, the closing and the after-loss screens.
 */
#include "round/screens/game_results_modal.h"

#include <cstdint>
#include <exception>
#include <memory>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/logger.h"
#include "crosspromo/qf_cross_promo.h"
#include "economy/currencies_channel.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/qf_screen.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "platform/scene/scene_object.h"
#include "round/iend_game_result.h"
#include "round/screens/game_results_view_model.h"
#include "round/screens/round_screen_avatars.h"
#include "tournaments/itournament.h"
#include "tournaments/manager/tournament_manager.h"
#include "tournaments/tournament_channel.h"

namespace Quenfold {

void GameResultsModal::AtModalAttach(Events::ModalChannel::AtModalAttach& e) {
  myModalView = e.modalViewModel;
  viewModel = GetSceneObject()->GetComponentInChildren<IGameResultsVM>(true);
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<BaseTournamentManager>& announced) {
        // A manager of another type leaves this null, and the round then counts neither as
        // practice nor as a played final.
        tm = dynamic_cast<TournamentManager*>(announced.Instance());
      });
  bus.AddListener<TournamentChannel::GameResultsModalFinished>(
      this, [this](TournamentChannel::GameResultsModalFinished& finished) { AtResultsFinished(finished.result.get()); });
}

void GameResultsModal::AtModalShow(Events::ModalChannel::AtModalShow&) {
  if (viewModel != nullptr) viewModel->Init();
}

void GameResultsModal::AtModalClickOverlay(Events::ModalChannel::AtModalClickOverlay&) {
  if (viewModel != nullptr) viewModel->SpeedUpAnimations();
}

void GameResultsModal::AtModalDetach(Events::ModalChannel::AtModalDetach&) { EventBus::Instance().RemoveAllListeners(this); }

void GameResultsModal::OnDestroy() {
  // Repeats the removal made at detach, for an object destroyed without one.
  EventBus::Instance().RemoveAllListeners(this);
  QFBehaviour::OnDestroy();
}

void GameResultsModal::AtResultsFinished(const IEndGameResult* result) {
  IEventBus& bus = EventBus::Instance();
  // Practice needs a practice model and no tournament model; with both present the round is a
  // tournament one.
  const bool practice = tm != nullptr && tm->tournamentModel == nullptr && tm->GetPracticeGameModel() != nullptr;
  const bool lost = result != nullptr && result->IsAnyLose();
  const bool finalPlayed = tm != nullptr && tm->tournamentModel != nullptr && tm->tournamentModel->IsFinishedWithFinalePlayed();
  // A null result counts as not lost, so it does not hold the interstitial back.
  if (!practice && !lost && !finalPlayed && QFCrossPromo::GetInstance().HasValidInterstitial(kInterstitialZone)) {
    QFCrossPromo::GetInstance().ShowAnyInterstitialType(kInterstitialZone);
  }
  int magic = 0;
  // The callback writes into a local, so the test below relies on an answer during Publish; with
  // none, the amount stays 0 and no after-loss screen opens.
  bus.Publish(CurrenciesChannel::GetAvailableCurrency<Currency::Magic>(
      [&magic](int quantity, std::int64_t) { magic = quantity; }));
  try {
    RoundScreenAvatars::ReleaseAll(GetSceneObject());
    if (Modals::ModalViewModel* view = myModalView.Get()) view->Finish();
  } catch (const std::exception& error) {
    Logger::Exception(error);
  }
  // From here only locals and the bus are used, so no field is read after Finish.
  if (!lost || magic < 1 || practice) return;
  try {
    std::shared_ptr<QFScreen> afterLoss = std::make_shared<RAVazuruzud::QFNavigationChannel::AfterLoseTournamentMetaScreen>();
    bus.Publish(NavigationChannel::ResetStack(afterLoss));
  } catch (const std::exception& error) {
    Logger::Exception(error);
  }
}

}  // namespace Quenfold
