/*
 * Declares the conversion modal with the slugs its template is registered under and the references
 * that template fills in. Control enters through AtModalAttach, passes through SetUI and
 * ConvertMagicToReshuffle, and leaves through Finish.
 */
#pragma once

#include <string>

#include "core/base/qf_behaviour.h"
#include "navigation/core/imodal_event_listener.h"
#include "platform/scene/handle.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

namespace Quenfold {

class MagicManager;
class MagicQFModule;
class ReshuffleManager;
class ReshuffleQFModule;
class RuntimeFeatureBundle;
namespace Modals {
class ModalViewModel;
}

// Turns every reshuffle the player holds into one magic each, on claim or on close.
class ReshuffleConversionModal : public QFBehaviour, public Modals::IModalEventListener {
 public:
  static constexpr const char* kFeatureSlug = "ReshuffleConversionModal";
  static constexpr const char* kResourceSlug = "ReshuffleConversionModal";
  static constexpr const char* missingMessage = "Module or manager missing for conversion!";
  static constexpr const char* ribbonKey = "CURRENCY_CONVESION_TEXT";
  static constexpr const char* infoKey = "CURRENCY_INFO_CONVESION_TEXT";
  static void Register(RuntimeFeatureBundle& bundle);

  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalClickClose(Events::ModalChannel::AtModalTouchClose& e) override;

  void SetUI();
  // The direction is reshuffles to magic. It returns without effect while no reshuffle manager is
  // set.
  void ConvertMagicToReshuffle();
  void Finish();

  // Set by the template builder. The handles are checked before use, so a missing widget is
  // skipped.
  platform::Handle<platform::Button> claimButton;
  platform::Handle<platform::Text> ribbonText;
  platform::Handle<platform::Text> infoText;
  platform::Handle<platform::Text> reshuffleText;
  platform::Handle<platform::Text> magicText;

  // Set by AtModalAttach from the module manager; a test may set them first.
  ReshuffleQFModule* reshuffleQFModule = nullptr;
  MagicQFModule* magicQFModule = nullptr;
  ReshuffleManager* reshuffleManager = nullptr;
  MagicManager* magicManager = nullptr;

 protected:
  void OnDestroy() override;

 private:
  // Stored on attach; Finish closes the modal through it.
  platform::Handle<Modals::ModalViewModel> myModalView;
  // Set on the first conversion and never reset, so one modal object converts at most once.
  bool converted = false;
  bool finished = false;
};

}  // namespace Quenfold
