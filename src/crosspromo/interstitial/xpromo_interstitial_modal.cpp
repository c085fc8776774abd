/*
 * Drives an interstitial from its showing to its detach, whether it displays a banner of its own
 * or hands over to an ad network. Banners, versions and callbacks must be received first, since
 * ShowInterstitial picks its path by the class of the first banner. AdMob callbacks are posted to
 * the engine's dispatcher and reach the modal through a handle. CloseInterstitial ends a screen
 * closed by the user, by a resume or by a failed AdMob ad, while AdClosed ends one whose ad has
 * finished. The detach then stops the error timer and drops the listeners.
 */
#include "crosspromo/interstitial/xpromo_interstitial_modal.h"

#include <exception>
#include <functional>

#include "core/bus/application_channel.h"
#include "core/bus/event_bus.h"
#include "core/util/logger.h"
#include "crosspromo/ads/admob_manager.h"
#include "crosspromo/ads/admob_rewarded_manager.h"
#include "crosspromo/rewarded_ad_channel.h"
#include "crosspromo/xpromo_channel.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/node.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween.h"

namespace Quenfold {

namespace {

// Network threads only post; the work finds the modal alive or does nothing.
void postToModal(const platform::Handle<XPromoInterstitialModal>& modal, std::function<void(XPromoInterstitialModal&)> work) {
  platform::Engine* engine = platform::Engine::CurrentOrNull();
  // Without a current engine the work is dropped, not run on the calling thread.
  if (engine == nullptr) return;
  engine->Dispatcher().Post([modal, work = std::move(work)] {
    if (XPromoInterstitialModal* live = modal.Get()) work(*live);
  });
}

// Logs a std::exception instead of passing it on, so that one failing step of CloseInterstitial
// does not keep the next ones from running.
template <class F>
void guardedStep(F&& step) {
  try {
    step();
  } catch (const std::exception& error) {
    Logger::Exception(error);
  }
}

}  // namespace

// The detach kills the timer too; this covers a modal destroyed without one.
XPromoInterstitialModal::~XPromoInterstitialModal() { showErrorMessageWithDelay.Kill(); }

void XPromoInterstitialModal::ReceiveBanners(std::vector<std::shared_ptr<Banner>> given,
                                             std::vector<std::shared_ptr<QFBannerVersion>> givenVersions,
                                             std::shared_ptr<QFxPromoCallback> givenCallbacks) {
  // Banners and versions belong together by index: the view and close callbacks get banners[i]
  // with versions[i].
  banners = std::move(given);
  versions = std::move(givenVersions);
  callbacks = std::move(givenCallbacks);
}

void XPromoInterstitialModal::ReceiveAdBanners(std::vector<std::shared_ptr<Banner>> given,
                                               std::shared_ptr<QFxPromoCallback> givenCallbacks) {
  // Versions are left untouched. If none were received, the onView and onClose loops do not run,
  // and the ad is reported through the onAd callbacks instead.
  banners = std::move(given);
  callbacks = std::move(givenCallbacks);
}

void XPromoInterstitialModal::AtModalAttach(Events::ModalChannel::AtModalAttach& e) {
  myModalView = e.modalViewModel;
  // The button is shown by default on attach; ShowInterstitial hides it again for network ads and
  // miss-out versions.
  if (Modals::ModalViewModel* view = myModalView.Get()) view->ShowCloseButton();
  isAttached = true;
}

void XPromoInterstitialModal::AtModalEnter(Events::ModalChannel::AtModalEnter& /*e*/) {
  if (Modals::ModalViewModel* view = myModalView.Get()) {
    if (Navigation::Node* node = view->node()) node->AfterEnterAnimationFinished();
  }
}

void XPromoInterstitialModal::AtModalExit(Events::ModalChannel::AtModalExit& /*e*/) {
  if (Modals::ModalViewModel* view = myModalView.Get()) {
    if (Navigation::Node* node = view->node()) node->AfterExitAnimationFinished();
  }
}

void XPromoInterstitialModal::AtModalShow(Events::ModalChannel::AtModalShow& /*e*/) { ShowInterstitial(); }

bool XPromoInterstitialModal::FirstIsSale() const {
  // Types are compared by address, so a banner must point at the shared type object and not at a
  // copy.
  return !banners.empty() && banners.front()->type == &QFxPromo::Type::MOBILE_SALE;
}

void XPromoInterstitialModal::ShowInterstitial() {
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<ApplicationChannel::ApplicationResumed>(static_cast<ListenerOwner*>(this),
                                                         [this](ApplicationChannel::ApplicationResumed&) {
                                                           if (banners.empty()) return;
                                                           const auto* type = banners.front()->type;
                                                           // Returning to the app closes a plain interstitial
                                                           // or a sale. Banners of other types, such as a
                                                           // network's ad, stay open.
                                                           if (type == &QFxPromo::Type::INTERSTITIAL || FirstIsSale()) Close();
                                                         });
  bool markedMissOut = false;
  for (const auto& version : versions) {
    if (version == nullptr) continue;
    for (const auto& zone : version->zones) {
      // One zone with closeModal is enough to mark its version, and one marked version hides the
      // close button for the whole modal.
      if (zone && zone->closeModal) {
        version->isMissOut = true;
        markedMissOut = true;
        break;
      }
    }
  }
  Modals::ModalViewModel* view = myModalView.Get();
  if (markedMissOut && view != nullptr) view->HideCloseButton();
  if (banners.empty()) {
    Logger::Info(kNoBanners);
  } else {
    bus.Publish(XPromoChannel::XPromoOpened());
    const Banner* first = banners.front().get();
    // For these two classes no show call is made here: the modal hides its close button and starts
    // the error timer. AppLovin's progress comes in through AtAppLovinEvent.
    if (dynamic_cast<const AppLovinBanner*>(first) != nullptr || dynamic_cast<const AdFANInterstitial*>(first) != nullptr) {
      if (view != nullptr) view->HideCloseButton();
      StartErrorMessageTimer();
    } else if (dynamic_cast<const AdMobInterstitial*>(first) != nullptr) {
      if (view != nullptr) view->HideCloseButton();
      StartErrorMessageTimer();
      ShowAdMobInterstitial();
    } else if (dynamic_cast<const AdMobRewarded*>(first) != nullptr) {
      if (view != nullptr) view->HideCloseButton();
      StartErrorMessageTimer();
      ShowAdMobRewarded();
    }
  }
  if (!banners.empty() && !versions.empty() && callbacks != nullptr && callbacks->onView) {
    platform::Handle<XPromoInterstitialModal> self = this;
    DelayedCall(0.1f, [self] {
      XPromoInterstitialModal* modal = self.Get();
      // Checked again because the modal may have gone or its callbacks changed during the 0.1 s
      // delay.
      if (modal == nullptr || modal->callbacks == nullptr || !modal->callbacks->onView) return;
      // Stops at the shorter list: three banners with two versions give two calls.
      for (std::size_t i = 0; i < modal->banners.size() && i < modal->versions.size(); ++i) {
        modal->callbacks->onView(modal->banners[i].get(), modal->versions[i].get(), nullptr);
      }
    });
  }
}

void XPromoInterstitialModal::StartErrorMessageTimer() {
  platform::SceneObject* message = GetSceneObject()->Find(kErrorMessage);
  if (message == nullptr) return;
  // An earlier timer is stopped first, so at most one is pending.
  showErrorMessageWithDelay.Kill();
  // The timer holds a handle to the message object alone, so it does nothing if that object is
  // gone when it fires.
  platform::Handle<platform::SceneObject> target = message;
  showErrorMessageWithDelay = DelayedCall(nativeInterstitialAdShowErrorMessageDelay, [target] {
    if (platform::SceneObject* shown = target.Get()) shown->SetActive(true);
  });
}

void XPromoInterstitialModal::FinishView() {
  if (Modals::ModalViewModel* view = myModalView.Get()) view->Finish();
}

// Ends a screen whose ad was closed by the network. onAdClose comes first, then the view is
// finished, and XPromoClosed goes out last, with a null version. A sale publishes no XPromoClosed
// from here.
void XPromoInterstitialModal::AdClosed() {
  if (callbacks != nullptr && callbacks->onAdClose && !banners.empty()) callbacks->onAdClose(banners.front().get());
  FinishView();
  if (!banners.empty() && !FirstIsSale()) EventBus::Instance().Publish(XPromoChannel::XPromoClosed(banners.front(), nullptr));
}

void XPromoInterstitialModal::ShowAdMobInterstitial() {
  platform::Handle<XPromoInterstitialModal> self = this;
  AdMobManager* manager = AdMobManager::InstanceOrNull();
  // The callbacks are told apart by position: after the unused first one come fail, view, close
  // and click.
  const bool accepted = manager != nullptr && manager->AddInterstitialCallbacks(
      nullptr,
      [self] {
        postToModal(self, [](XPromoInterstitialModal& modal) {
          if (modal.callbacks && modal.callbacks->onAdFail && !modal.banners.empty()) modal.callbacks->onAdFail(modal.banners.front().get());
          // Before the attach, or after the detach, a failure is only reported through onAdFail,
          // as there is no modal on screen to close.
          if (modal.isAttached) {
            Logger::Info(kFailedAfterShown);
            modal.Close();
          }
        });
      },
      [self] {
        postToModal(self, [](XPromoInterstitialModal& modal) {
          if (modal.callbacks && modal.callbacks->onAdView && !modal.banners.empty()) modal.callbacks->onAdView(modal.banners.front().get());
        });
      },
      [self] { postToModal(self, [](XPromoInterstitialModal& modal) { modal.AdClosed(); }); },
      [self] {
        postToModal(self, [](XPromoInterstitialModal& modal) {
          if (modal.callbacks && modal.callbacks->onAdClick && !modal.banners.empty()) modal.callbacks->onAdClick(modal.banners.front().get());
        });
      });
  // accepted can be true only with a non-null manager, which makes the call through the pointer
  // valid.
  if (accepted) return manager->ShowInterstitial();
  // With no manager, or with the callbacks refused, no ad will report back, so the view is
  // finished here.
  FinishView();
  Logger::Error(kNoInterstitialCallbacks);
}

void XPromoInterstitialModal::ShowAdMobRewarded() {
  platform::Handle<XPromoInterstitialModal> self = this;
  AdMobRewardedManager* manager = AdMobRewardedManager::InstanceOrNull();
  const bool accepted = manager != nullptr && manager->AddRewardedVideoCallbacks(
      nullptr,
      [self] {
        postToModal(self, [](XPromoInterstitialModal& modal) {
          if (modal.callbacks && modal.callbacks->onAdFail && !modal.banners.empty()) modal.callbacks->onAdFail(modal.banners.front().get());
          if (modal.isAttached) {
            Logger::Info(kFailedAfterShown);
            modal.Close();
          }
        });
      },
      [self] {
        postToModal(self, [](XPromoInterstitialModal& modal) {
          if (modal.callbacks && modal.callbacks->onAdView && !modal.banners.empty()) modal.callbacks->onAdView(modal.banners.front().get());
        });
      },
      [self](const RewardedAdResultEventArgs& args) {
        // The result is copied out because args is a reference and the posted work runs later,
        // when it may no longer be valid.
        const bool rewarded = args.result;
        postToModal(self, [rewarded](XPromoInterstitialModal& modal) {
          // The reward is paid only when its finish comes before the close.
          EventBus::Instance().Publish(RewardedAdChannel::RewardedAdFinished(rewarded));
          // For XPromoRewardedAdProvider a finish with true has ended the watch as WatchEnd(true,
          // 1), so the XPromoClosed sent from here merely drops its listeners. In the other order
          // the watch would end as (false, 0), and the late result would just be logged.
          modal.AdClosed();
        });
      },
      [self] {
        postToModal(self, [](XPromoInterstitialModal& modal) {
          if (modal.callbacks && modal.callbacks->onAdClick && !modal.banners.empty()) modal.callbacks->onAdClick(modal.banners.front().get());
        });
      });
  if (accepted) return manager->ShowRewardedVideo();
  // FinishView publishes no XPromoClosed, so this false result is what ends a provider's pending
  // watch.
  EventBus::Instance().Publish(RewardedAdChannel::RewardedAdFinished(false));
  FinishView();
  Logger::Error(kNoRewardedCallbacks);
}

void XPromoInterstitialModal::AtAppLovinEvent(const std::string& text) {
  if (banners.empty()) return;
  const Banner* first = banners.front().get();
  // Calls the handler chosen by a member pointer with the first banner, and skips it if there are
  // no callbacks or that one is unset.
  auto call = [&](const QFxPromoCallback::AdEvent QFxPromoCallback::*handler) {
    if (callbacks != nullptr && callbacks.get()->*handler) (callbacks.get()->*handler)(first);
  };
  // The texts are matched by substring and the first match wins, except for the load failure,
  // which must be equal. A LOADEDINTER text is recognised but needs no action.
  if (text.find("DISPLAYEDINTER") != std::string::npos) {
    call(&QFxPromoCallback::onAdView);
  } else if (text.find("HIDDENINTER") != std::string::npos) {
    AdClosed();
  } else if (text.find("CLICKED") != std::string::npos) {
    call(&QFxPromoCallback::onAdClick);
  } else if (text.find("LOADEDINTER") != std::string::npos) {
  } else if (text == "LOADINTERFAILED") {
    // A failed load finishes the view before onAdFail is told and publishes no XPromoClosed.
    FinishView();
    call(&QFxPromoCallback::onAdFail);
  }
}

void XPromoInterstitialModal::AtModalClickOverlay(Events::ModalChannel::AtModalClickOverlay& /*e*/) { Close(); }

void XPromoInterstitialModal::AtModalClickClose(Events::ModalChannel::AtModalTouchClose& /*e*/) { Close(); }

void XPromoInterstitialModal::Close() { CloseInterstitial(); }

// Closes in three guarded steps: announce the close on the bus, finish the view, then tell onClose
// about each banner and version pair. A std::exception from a bus listener is logged, and the view
// is still finished, so the player is not left with a stuck screen.
void XPromoInterstitialModal::CloseInterstitial() {
  guardedStep([this] {
    // Without a banner there is nothing to name in the event, so none is sent, but the view is
    // still finished by the next step.
    if (banners.empty()) return;
    EventBus::Instance().Publish(
        XPromoChannel::XPromoClosed(banners.front(), versions.empty() ? nullptr : versions.front()));
  });
  guardedStep([this] {
    // The out animation ends the screen; its exit then tells the node (AtModalExit).
    FinishView();
  });
  guardedStep([this] {
    if (banners.empty() || versions.empty() || callbacks == nullptr || !callbacks->onClose) return;
    for (std::size_t i = 0; i < banners.size() && i < versions.size(); ++i) {
      callbacks->onClose(banners[i].get(), versions[i].get(), nullptr);
    }
  });
}

void XPromoInterstitialModal::AtModalDetach(Events::ModalChannel::AtModalDetach& /*e*/) {
  // Work posted by a network may still arrive after this; with the flag down, a late failure no
  // longer closes the modal.
  isAttached = false;
  showErrorMessageWithDelay.Kill();
  // Removes the resume listener from ShowInterstitial along with any others that a derived modal
  // added under this owner.
  EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this));
}

void XPromoInterstitialViewModel::Start() {
  QFBehaviour::Start();
  // The modal is looked up on the same scene object, so both components must sit together there.
  modal = GetSceneObject()->GetComponent<XPromoInterstitialModal>();
}

void XPromoInterstitialViewModel::Close() {
  // Does nothing before Start has found the modal or after the modal is destroyed.
  if (XPromoInterstitialModal* shown = modal.Get()) shown->Close();
}

}  // namespace Quenfold
